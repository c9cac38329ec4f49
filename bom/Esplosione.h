#pragma once
// The explosion of a bill of materials: one walk, depth first, that
// multiplies the quantities down the levels and hands every row it meets to
// the visitor of the window running it (the tree editor, the valuation, the
// production load, the requirements, the explosion print). The walk keeps
// its levels on a stack of its own (code, last row read, multiplier), so a bill
// that contains itself ends at the level limit as a failure instead of
// running out of stack. What differs between the windows is data
// (VarianteEsplosione); the unit cost of a node by valuation type is one
// reader (CostiNodi) shared by the visitors that value.
#include "FunzioniComuniDistinte.h"
#include "dao.h"
#include <QSet>
#include <QString>

namespace bom {

// Every variant reads a bill's rows in number order, past a gap in the
// numbers too (an older file or a statement may leave one): a walk that
// ended at a gap would leave components out of a copy, a load or a value.
struct VarianteEsplosione {
    int righeMassime = 5000;            // rows read per bill
    bool saltaCodiceNull = false;       // a row with a Null component is skipped instead of read as an empty code
    bool quantitaNullUno = false;       // a Null quantity is 1 and not multiplied (instead of 0)
    bool tipiForzati = true;            // the forced types replace the row's own
    bool passaTipiEffettivi = false;    // below a semi-finished row the forced types are its effective ones (else as received)
    enum class RegolaN { Foglia, NodoS, Nessuna };
    // Effective discharge "N": a "C" leaf, an "S" node without components, or not tested.
    RegolaN regolaN = RegolaN::Foglia;
    int livelloMassimo = 5000;          // a descent from a deeper level is a failure
    bool radice = true;                 // the visitor first receives the root node
    bool erroreAlChiamante = false;     // errors reach the caller instead of ending the walk as a failure
};

VarianteEsplosione VarianteStampa();            // explosion print: 1000 rows, no forced types, errors thrown
VarianteEsplosione VarianteValorizzazione();    // valuation: 2000 rows, effective types passed down
VarianteEsplosione VarianteFabbisogno();        // requirements: 2000 rows, "N" an "S" node without components
VarianteEsplosione VarianteCaricoProduzione();  // production load: 5000 rows and levels, effective types passed down
VarianteEsplosione VarianteManipolazione();     // tree editor: 5000 rows and levels

// One node handed to the visitor.
struct NodoEsploso {
    QString tipo = {};                 // "S" descended into (or, requirements, an "N" row with a bill), "C" not
    int livello = 0;              // 0 the root, 1 the rows of the exploded bill ...
    QString codice = {};               // the component (the article for the root)
    double quantita = 0;          // cumulated: the multiplier times the row's quantity
    QString tipoValorizzazione = {};   // effective types
    QString tipoScarico = {};
    QString sfrido = {};               // as read
    double ricarico = 0;          // "Percentuale ricarico" as read
    QString distinta = {};             // the bill walked (empty for the root)
    int riga = 1;                 // "Numero Riga"; 1 for the root
    int padre = 0;                // what the visitor answered for the parent node
};

class VisitatoreEsplosione {
public:
    virtual ~VisitatoreEsplosione() = default;
    // What the node's own components receive as `padre` (a tree node's index).
    virtual int Visita(const NodoEsploso &nodo) = 0;
};

struct EsitoEsplosione {
    bool fallita = false;   // ended by an error or the level limit: the visitor has part of the bill
    int errore = 0;         // the engine's error number, 28 for the level limit
    int nodi = 0;           // nodes handed over, the root included
};

// Explodes `codice` for `quantita`: the root node (kind "S" when the article
// has a bill, else "C", with the forced types; its `padre` is `padreRadice`),
// then its rows. A failure beeps and ends the walk: the visitor keeps what it
// received and the result says so, so that a caller can refuse to use it.
// With `erroreAlChiamante` errors are thrown instead (a level limit as error 28).
EsitoEsplosione Esplodi(const QString &codice, const VarianteEsplosione &variante, VisitatoreEsplosione &visitatore,
                        double quantita = 1, const QString &valorizzazioneForzata = {}, const QString &scaricoForzato = {},
                        int padreRadice = 0);

// The article behind a node and its unit cost by valuation type.
struct ArticoloNodo {
    bool esiste = false;
    QString descrizione = {};   // "Articolo non codificato..." for an article that does not exist
    QString um = {};            // "NR" for an article that does not exist
    QString fornitore = {};     // "Codice Fornitore 1"
    double costo = 0;
};

// Reads articles on one recordset for a whole explosion. Valuation "S"
// standard cost, "U" last purchase cost, "M" the average cost of loads with
// the company's amount decimals, "F" supplier 1's last purchase amount when
// the article has a supplier 1; any other type (a list number, or empty) the
// price in that list (0 when none).
class CostiNodi {
public:
    CostiNodi();
    ~CostiNodi();
    CostiNodi(const CostiNodi &) = delete;
    CostiNodi &operator=(const CostiNodi &) = delete;
    ArticoloNodo Leggi(const QString &codice, const QString &tipoValorizzazione);

private:
    dao::Recordset articoli_;
    dao::Field descrizione_, um_, fornitore_, costoStandard_, ultimoCosto_, ultimoAcquisto_;
};

// The loop check of every writer of bill rows.
using FunzioniComuni::FormaCiclo;

} // namespace bom
