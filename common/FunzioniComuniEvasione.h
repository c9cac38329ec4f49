#pragma once
// The evasion of supplier orders ("O") and customer commitments ("I"): the
// rows that a load from an order, an unload from a commitment or a sales
// document made from commitments deliver, and the evaded quantity ("Quantità
// Evasa") those deliveries raise on them. One rule for every evasion: the
// warehouse's and the sales documents'.
//
// A delivering line names its origin row by the order's or commitment's
// number, series and the row's identity ("Numero Orim", "Serie Orim", "Riga
// Orim"). A row keeps its identity in its own "Riga Orim" (with its own
// number and series in "Numero Orim" and "Serie Orim") through every re-save,
// which renumbers the rows 0, 1, ...; rows of older files without it are
// known by their row number. An identity is never given out twice under the
// document's letter, number and series: a row added, or a document deleted
// and typed again under its number, takes identities above every one given
// before (UltimaIdentitaData), so that a delivery never names a row it did
// not deliver. The origin row is found by its identity and its article: a
// row removed, or another article where it was, is gone.
//
// The evasion releases at most what is still open: a row's evaded quantity
// never goes above its quantity, and what a line delivers beyond it is an
// ordinary load or sale. The evasion row a line leaves (under the evasion
// causal) carries the quantity released, so that taking it back gives back
// exactly that.
//
// What a row leaves on order or committed in value ("Valore Ordinato",
// "Valore Impegnato") is its own value for the quantity not evaded: every row
// under the evasion causal (a load's, an unload's, a document's, a lot
// variation's) and every compensating movement of a row gone takes off the
// row's own value in proportion to the evaded quantity it moves, never the
// delivering line's (its price, the header discounts applied to it, its
// expenses), which goes into the stock as it is. The part of the evaded
// quantity e stands for is the row's posted value x e / its quantity rounded
// once to the account's decimals (ValoreEvaso); a row moving e from a to b
// takes off the difference of the two, so that a row evaded in any number of
// steps, corrected, given back and evaded again leaves nothing when nothing
// is left on order. What the evasion of a row took stays the row's own value
// for its evaded quantity when the row changes: the save of an order or
// commitment whose row keeps an evaded quantity at another value reprices
// it (RiprezzaEvasione), and so does taking back a delivery whose stored
// row holds another figure than that value would give back.
#include "variant.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace dao { class Recordset; }

namespace FunzioniComuni {

// What an order's or commitment's row is worth as posted: its amount, VAT
// flag and code, rate, and quantity (in its own unit).
struct ValoreRigaOrdine {
    vb::Currency importo;
    bool scorporo = false;
    QString codiceIva = {};
    double cambio = 0;
    double quantita = 0;
};
// The row's fields by name, Null read as 0 or empty.
ValoreRigaOrdine LeggiValoreRigaOrdine(const std::function<vb::Variant(const QString &)> &campo);

// The part of the row's posted value (FunzioniComuni::ValorePostato) that
// its evaded quantity `evasa` (its unit, taken between 0 and the quantity)
// stands for, in the account currency: value x evasa / quantity on their
// digits, rounded once to the account's decimals. 0 for a row of no
// quantity.
vb::Currency ValoreEvaso(const ValoreRigaOrdine &riga, double evasa);

// The amount ("Importo") of a row posted under the evasion causal that moves
// the evaded quantity of `riga` from `prima` to `dopo`: posted with its own
// VAT flag and code and rate (`scorporo`, `codiceIva`, `cambio`) it takes
// ValoreEvaso(dopo) - ValoreEvaso(prima) off the ordered or committed value;
// a row that gives back (the evaded quantity falling, the row reversed) holds
// the opposite.
vb::Currency ImportoEvasione(const ValoreRigaOrdine &riga, double prima, double dopo, bool scorporo, const QString &codiceIva,
                             double cambio);

// The amount a row (its VAT flag and code, its rate) holds for posting to
// take `valore` (account currency, at its decimals): the value back in the
// row's currency, VAT added when it includes it. The nearest found when no
// amount gives it.
vb::Currency ImportoPerValore(vb::Currency valore, bool scorporo, const QString &codiceIva, double cambio);

// Moves what the evasion of an order's or commitment's row takes off its
// ordered or committed value from `reso` to `preso` (account currency),
// leaving its quantities as they are: two rows under the evasion causal,
// each a movement of its own registered today, copies of the row `sorgente`
// stands on (the order's or commitment's row, or a row that names it as its
// origin) under the document's number `numero`, series `serie` and
// `numeroRiga`, both of `quantita` (the source's unit). The first, reversed,
// gives back `reso`; the second takes `preso`. Nothing when the two are
// equal or there is no quantity. Raises on a failed posting.
void RiprezzaEvasione(const dao::Recordset &sorgente, qint64 numero, const QString &serie, int numeroRiga,
                      const QString &causaleEvasione, double quantita, vb::Currency reso, vb::Currency preso, long hwnd);

// A line's quantity in the unit of its origin row: quantity x the origin
// row's multiplier / the line's (a multiplier of 0 counting as 1). Stock
// units are quantity / multiplier on both rows.
double QuantitaEvasaDaRiga(double quantitaRiga, double moltiplicatoreRiga, double moltiplicatoreOrigine);

// The identity of a stored order or commitment row (number, series, row
// number and its origin columns): its "Riga Orim" when those name the row's
// own document, else its row number.
int IdentitaRigaOrdine(qint64 numero, const QString &serie, int numeroRiga, qint64 numeroOrim, const QString &serieOrim,
                       int rigaOrim);

// The highest identity given out to the rows of the order ("O") or
// commitment ("I") under its number and series, deleted documents of that
// number included: the mark kept in "Riferimenti standard"; without one
// (a document of an older file, or never saved), the highest "Riga Orim" that
// any stored row names under that number and series. -1 when none.
int UltimaIdentitaData(const QString &tipoDocumento, qint64 numero, const QString &serie);
// Keeps `ultima` as that mark, inside the caller's transaction (never
// lowered).
void RegistraUltimaIdentita(const QString &tipoDocumento, qint64 numero, const QString &serie, int ultima);
// The highest identity a row can take ("Riga Orim" is a 16-bit number).
constexpr int kIdentitaMassima = 32767;

// An order or commitment as the user is told of it: "n. 300", "n. 300/B".
QString NomeOrdine(qint64 numero, const QString &serie);

// The orders ("O") or commitments ("I") a delivery is stored without
// evading, as NomeOrdine names them: each only once.
struct OrdiniNonEvasi {
    QStringList cancellati;   // deleted meanwhile: the lines from them stored as ordinary rows
    QStringList variati;      // on file, without the rows the lines came from (removed or replaced meanwhile)
    void Cancellato(qint64 numero, const QString &serie);
    void Variato(qint64 numero, const QString &serie);
    bool isEmpty() const { return cancellati.isEmpty() && variati.isEmpty(); }
    // What the user is told once the delivery is stored; empty when nothing.
    QString Avviso(const QString &tipoDocumento) const;
};

// The order and commitment rows a save or a deletion evades or gives back,
// each document read once (by one statement) and its changed evaded
// quantities written once at the end, inside the caller's transaction.
class RigheDaEvadere {
public:
    struct Riga {
        qint64 movimento = 0;       // the document's "Numero Movimento"
        int numeroRiga = 0;
        int identita = 0;
        bool propria = false;       // the identity is its own "Riga Orim", not its row number
        QString articolo;
        double quantita = 0;
        double evasa = 0;
        double moltiplicatore = 0;
        bool variata = false;
        ValoreRigaOrdine valore;    // what the row is worth, for its evasion rows' amounts
    };

    // The row of the document (letter "O" or "I", number, series) whose
    // identity is `identita` and whose article is `articolo`; nullptr when it
    // is gone (the document, the row, or its article).
    Riga *Trova(const QString &tipoDocumento, qint64 numero, const QString &serie, int identita, const QString &articolo);
    // The document holds a row of that identity, whatever its article.
    bool HaIdentita(const QString &tipoDocumento, qint64 numero, const QString &serie, int identita);
    // The causal of the document's row 0 (empty when it has no rows).
    QString Causale(const QString &tipoDocumento, qint64 numero, const QString &serie);
    // The letter ("O" or "I") of the order or commitment under `numero` and
    // `serie` whose evasion causal ("Causali Evasione") is `causaleEvasione`:
    // the one a row under that causal delivers. Empty when neither.
    QString TipoEvaso(qint64 numero, const QString &serie, const QString &causaleEvasione);
    // The row a stored delivery row delivers: the row (plain movement, "M")
    // an evasion left under its order's or commitment's evasion causal, whose
    // origin columns name that row. nullptr when the row `rs` stands on is no
    // such row, or the row it delivers is gone. Loads, unloads and documents
    // that come from a row, and the compensating movements of a row gone,
    // deliver none.
    Riga *Consegnata(const dao::Recordset &rs);
    // The row `rs` stands on is one that the evasion of an order's or
    // commitment's row left for a row no longer on file (the document
    // deleted, the row removed from it): a plain movement ("M") naming that
    // row as its origin, under an evasion causal (the evasion rows of its
    // loads, unloads, lot variations and repricings), or under an order or
    // commitment causal in the number and series it names (the compensating
    // movements its save or deletion wrote). With the rows they compensate
    // they leave nothing on order or committed; only taking back what
    // delivers the row (TogliRigaEvasione) takes them away in step.
    bool LasciataDaRigaTolta(const dao::Recordset &rs);

    // A line's quantity (its unit and multiplier) delivered against the row:
    // the evaded quantity rises by it, up to the row's quantity (never above,
    // never below 0). The quantity released, in the line's unit.
    static double Evadi(Riga &riga, double quantita, double moltiplicatore);
    // What an evasion row released (its unit and multiplier) given back: the
    // evaded quantity falls by it, not below 0. What was given back, in the
    // evasion row's unit.
    static double Restituisci(Riga &riga, double quantita, double moltiplicatore);

    // Stores the evaded quantity of every row changed.
    void Scrivi();

    // Takes back the evasion row `rs` stands on (a row under an evasion
    // causal that a delivering line left, table-type or dynaset): what it
    // released goes back to its origin row `origine` (nullptr when that is
    // gone), as far as the row holds it; what is left goes back to the
    // compensating movements that the order's or commitment's save or
    // deletion wrote for its row gone (their quantities lowered, a movement
    // brought to 0 deleted). Only what was given back is posted reversed:
    // the row is deleted when all of it was; otherwise the part given back to
    // nothing stays, posted as it was, in a movement of its own under the
    // order's or commitment's number and series, so that no row names the
    // delivering document any more. The ordered or committed value moves by
    // the row's own value for the evaded quantity given back, as the row
    // stands now (ValoreEvaso), and not at all for what went back to a
    // compensating movement: where the stored row held another figure (a
    // price changed since, a share rounded otherwise) RiprezzaEvasione
    // settles the difference. Raises on a failed posting.
    static void TogliRigaEvasione(dao::Recordset &rs, Riga *origine, long hwnd);

private:
    struct Documento {
        QString causale;
        QVector<Riga> righe;
    };
    Documento &documento(const QString &tipoDocumento, qint64 numero, const QString &serie);
    QHash<QString, Documento> documenti_;
    QHash<QString, QString> causaliEvasione_;   // by the causal of an order or commitment
    // What a causal is in "Causali Evasione": an evasion causal, an order's
    // or commitment's causal, or neither.
    enum class RuoloCausale { Nessuno, Evasione, Origine };
    RuoloCausale ruolo(const QString &causale);
    QHash<QString, RuoloCausale> ruoli_;   // by the trimmed code
};

} // namespace FunzioniComuni
