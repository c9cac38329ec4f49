#pragma once
// User-defined ("parametric") document layouts: their storage in five tables
// of the company database, copying, deleting and importing them, and the run
// time that prints a document through one. A layout places variables (the
// document's data, by name) and graphic elements (pictures, filled regions,
// boxes, lines, fixed texts) at positions in millimetres from its origin;
// its page size is in centimetres. Layout names are bound into the
// statements as parameters, so any name can be stored; they compare as the
// engine compares keys, without letter case and trailing blanks.
//
// A document print reads its layout once (`StampaParametrica`), keeps it for
// the whole print and fills it through `StampaParametrica::Compila`, giving
// only the values: the header variables of each page, the body lines and the
// closing variables. Changes made in the designer take effect at the next print.
#include "clsCampoParametrico.h"
#include "dao.h"
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

class clsTiplex;

namespace modStampeParametriche {

// The tables.
QString TabellaElenco();            // "Stampe parametriche elenco"
QString TabellaCampi();             // "Stampe parametriche campi"
QString TabellaGrafica();           // "Stampe parametriche grafica"
QString TabellaCampiDisponibili();  // "Stampe parametriche campi disponibili"
QString TabellaOggetti();           // "Stampe parametriche oggetti"

// The layouts the document prints look for: "DDT", "FATTURA_IMM",
// "FATTURA_ACC", "ORDINE", "IMPEGNO".
const QStringList &NomiRiservati();
// Two layout names are the same key: equal without letter case and trailing blanks.
bool StessoNome(const QString &a, const QString &b);
bool NomeRiservato(const QString &nome);

// The text a document print places at a page break: " Segue --->".
QString TestoSegue();

// --- Storage (the company database unless one is passed)

// The prototype KestroNova.mdb of the program folder, where the standard
// layouts and the catalogues come from, opened read-only in a workspace of
// its own: a read-only file cannot take part in the company's transactions.
// A closed database when the file is not there.
dao::Database ApriPrototipo();

bool EsisteStampaParametrica(const QString &nome);
// The field of the layout's record; `predefinito` when it is Null;
// "STAMPA_ASSENTE" when the layout does not exist.
vb::Variant LeggiAttributoStampa(const QString &nome, const QString &campo, const vb::Variant &predefinito);
bool ElencoStampeVuoto(dao::Database &db);
// Deletes the layout with its variables and graphic elements, in one
// transaction: true when done, false (nothing deleted) on an engine error.
bool EliminaStampa(const QString &nome);
// Appends every layout of the source, with its variables and elements, to
// the target, in one transaction: a failure (a name the target has already,
// a missing table) leaves the target as it was and reaches the caller.
void CopiaStampeStandard(dao::Database &origine, dao::Database &destinazione);
// The same for one layout, under `nuovoNome` when it is given. Source and
// target may be the same database.
void CopiaStampa(dao::Database &origine, dao::Database &destinazione, const QString &nome,
                 const std::optional<QString> &nuovoNome = std::nullopt);
// Copies one layout over the target's layout of the same name (of
// `nuovoNome` when given): the old one deleted with its variables and
// elements, then the copy made, in one transaction that a failure rolls back
// whole. Source and target may be the same database.
void SovrascriviStampa(dao::Database &origine, dao::Database &destinazione, const QString &nome,
                       const std::optional<QString> &nuovoNome = std::nullopt);
// Replaces the target's catalogues of variables and element kinds by the
// source's, in one transaction (a failure keeps the target's and reaches the
// caller). Returns true.
bool AggiornaCampiDisponibili(dao::Database &origine, dao::Database &destinazione);
// The standard layouts "FATTURA_IMM", "FATTURA_ACC", "ORDINE" and "IMPEGNO"
// of the company database as the previous version shipped them, brought to
// this version's: the rows it changed (the reference on a row of its own
// under the bank's and the currency's, and the rows above it) take this
// version's values where they still hold every value the previous version
// gave them; a row the user changed, moved or deleted stays as it is, and so
// does every other row and layout. Read first; when a row is to change, read
// again and written in one transaction. True when a row was changed.
bool AggiornaStampeStandard();

// --- Run time, each call reading the layout again

void StampaGrafica(clsTiplex &stampa, const QString &nome);
void StampaCampoTestata(clsTiplex &stampa, const QString &nome, const QString &variabile, const QString &valore);
void StampaCampoCorpo(clsTiplex &stampa, const QString &nome, const QString &variabile, const QString &valore, double y);

// A placement from the current record of "Stampe parametriche campi", with
// the defaults for empty fields: font "Courier New", size 9, bold.
void CaricaCampo(clsCampoParametrico &campo, const dao::Recordset &rs);
// Prints one placement at its x and Y plus the origin: its font, the value
// masked when the placement has a mask, then aligned in `Lunghezza`
// characters (any alignment but 0 to 3 prints nothing); a number longer than
// the length of its right alignment is printed whole, in the size that fits
// it there (FunzioniComuni::StampaCifre).
void StampaCampo(clsCampoParametrico &campo, clsTiplex &stampa, const QString &valore, double origineX, double origineY);
// The value formatted with the mask when it holds only digits, ",", "-" and
// "." (the empty value included); any other value comes back unchanged.
QString FormattaValore(const QString &valore, const QString &maschera);

// --- What a layout holds

// A variable placed on a layout.
struct Collocazione {
    long Contatore = 0;
    bool CampoCorpo = false;                 // printed on every body row (the designer's knowledge only)
    bool NomeNullo = false;                  // the stored name is Null
    clsCampoParametrico Campo;
};

// A graphic element, with the defaults for empty fields: text font "Courier
// New", size 8, not bold. For a picture, X2 and Y2 are its width and height.
struct ElementoGrafico {
    long Contatore = 0;
    QString TipoOggetto;                     // "IMMAGINE", "REGIONE", "RETTANGOLO", "LINEA", "TESTO"
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    long Colore = 0;
    long ColoreRiempimento = 0;              // &HBBGGRR
    QString Testo;                           // the text, or the picture file
    QString NomeCarattere = QStringLiteral("Courier New");
    float Dimensione = 8;
    bool Grassetto = false, Italico = false;
};
void CaricaElemento(ElementoGrafico &elemento, const dao::Recordset &rs);

// The kinds in the order they are drawn: later kinds lie over earlier ones.
const QStringList &OrdineTipiOggetto();

// The file of a picture element: the stored path when a file is there, else
// the file of that name in <company archives>/GraficaStampe/<company code>/;
// empty when neither exists.
QString FileImmagine(const QString &testo);

// One variable's value as a document print gives it.
struct ValoreVariabile {
    QString NomeCampo;
    QString Valore;
};
using ValoriVariabili = QVector<ValoreVariabile>;

// What a document print gives its layout. Variables the layout does not
// place print nothing; a variable placed twice prints twice.
struct DatiDocumento {
    // The header variables of a page (1, 2, ...), printed on every page.
    std::function<ValoriVariabili(int pagina)> Testata;
    // The body lines in order; a line of the second description is a line of
    // its own (usually "Descrizione" alone).
    QVector<ValoriVariabili> Righe;
    // The body line kept on the page of the line after it (a heading with
    // its first line); -1 for none.
    qsizetype Intestazione = -1;
    // The closing variables, printed once after the last line.
    ValoriVariabili Piede;
};

// A layout read once from the tables.
class StampaParametrica {
public:
    // Reads the layout `nome` of the company database (or of `db`).
    explicit StampaParametrica(const QString &nome);
    StampaParametrica(dao::Database db, const QString &nome);

    bool Esiste() const { return esiste_; }
    QString Nome() const { return nome_; }
    // The record's fields, 0 when empty (or when the layout does not exist).
    double AltezzaPagina = 0, LarghezzaPagina = 0;   // centimetres
    double OrigineX = 0, OrigineY = 0;               // millimetres
    int RigheCorpo = 0;
    double InizioCorpo = 0, IncrementoCorpo = 0;     // millimetres
    int TipoStampa = 0;

    const QVector<Collocazione> &Campi() const { return campi_; }          // by Contatore
    const QVector<ElementoGrafico> &Grafica() const { return grafica_; }   // by Contatore

    // Draws the graphic elements on the current page, kind by kind, each
    // kind in Contatore order; `primaDi` runs before each element (the
    // designer sets its highlight there). A picture whose file is missing or
    // unreadable is left out.
    void StampaGrafica(clsTiplex &stampa, const std::function<void(const ElementoGrafico &)> &primaDi = {}) const;
    // The value at every placement of the variable, at its stored Y or at
    // `y`, as StampaCampo prints it; a text that would cross a line of the
    // layout is kept in its cell: the header's wrapped down to the line
    // under it, then smaller, then cut; a body line's on its line, smaller,
    // then cut; a number smaller, never cut.
    void StampaCampoTestata(clsTiplex &stampa, const QString &variabile, const QString &valore) const;
    void StampaCampoCorpo(clsTiplex &stampa, const QString &variabile, const QString &valore, double y) const;

    // Prints a document through the layout on the job, in millimetres: on
    // page 1 the graphics and the header; the body lines from one step below
    // `InizioCorpo`, `IncrementoCorpo` apart; a line past `RigheCorpo` first
    // places TestoSegue() on the page being left, starts a new page with the
    // graphics and the header of the new page number, and starts the body
    // again (a heading line that would end a page goes to the next with the
    // line after it); then the closing variables on the last page. Returns the number
    // of pages printed.
    int Compila(clsTiplex &stampa, const DatiDocumento &dati) const;

private:
    void leggi(dao::Database &db);
    const QImage &immagine(const QString &file) const;
    // A placement (the `indice`-th) printed at its place; a text that would
    // cross a line of the layout is kept in the cell that line closes (one
    // line for a body line's value); a number is never cut, and takes the
    // room its line leaves it, up to the next line of the layout or the
    // next element drawn or placed on it, before it is set below 6 points.
    void stampaNellaCella(clsCampoParametrico &campo, clsTiplex &stampa, const QString &valore, bool corpo, int indice) const;

    // A line of the page at `a` (X of a vertical one, Y of a horizontal
    // one), from `da` to `fino` along it, millimetres.
    struct Regola {
        double a, da, fino;
    };
    std::vector<Regola> verticali_, orizzontali_;
    // What a caption or a placement takes of its line, on the page: from
    // `x` to `fine` (a placement without a length: not known), from `y`
    // (a body variable's: its line's) down `altezza`.
    struct Ingombro {
        double x;
        std::optional<double> fine;
        double y, altezza;
    };
    std::vector<Ingombro> didascalie_, collocazioni_;   // the latter by placement

    QString nome_;
    bool esiste_ = false;
    QVector<Collocazione> campi_;
    QHash<QString, QVector<int>> perNome_;           // placements of each variable, in Contatore order
    QVector<ElementoGrafico> grafica_;
    mutable QHash<QString, QImage> immagini_;
};

} // namespace modStampeParametriche
