#pragma once
// The row line: one document row as the fixed-width text line that
// lstRigheDoc holds, 299 characters, 23 fields at fixed columns each followed
// by one blank except the last (an origin number of six digits takes the
// blank its five columns leave before the series: cut, it would name
// another document). It is the only code that knows the columns:
// the totals, the save, the load, the maturities and every document print
// read and write rows through it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace documents {

// The fields of a row line, in the order of their columns.
enum class Colonna {
    Codice,          // article code, or "-D", "-M", "-F"
    Descrizione,
    UnitaMisura,
    Quantita,
    Prezzo,
    CodiceIva,
    Importo,         // blank when 0
    Sconto1,
    Sconto2,
    Provvigione,
    Colli,
    Moltiplicatore,
    DataEvasione,    // "dd/mm/yyyy", or "__/__/____" for none
    QuantitaEvasa,
    PesoNetto,       // unit net weight
    PesoLordo,       // unit gross weight
    Descrizione2,
    NumeroOrim,      // origin row: document number, series, row number
    SerieOrim,
    RigaOrim,
    Volume,          // unit volume
    Lotto,
    Contropartita,
};
inline constexpr int NumeroColonne = 23;

struct PosizioneColonna {
    int inizio;      // 1-based
    int larghezza;
    bool destra;     // right-aligned (blanks in front), else left
    bool troncabile; // a longer value is cut; otherwise it is an overflow
    bool cifre;      // a number: longer, it first goes without the points between
                     // its thousands and the zeros ending its decimals
                     // (FunzioniComuni::NumeroEntro), and is cut only when still longer
};
const PosizioneColonna &Posizione(Colonna c);

class RigaDocumento {
public:
    static constexpr int Lunghezza = 299;
    static constexpr auto DataVuota = u"__/__/____";

    RigaDocumento();
    QString &operator[](Colonna c) { return campi_[int(c)]; }
    const QString &operator[](Colonna c) const { return campi_[int(c)]; }
    // The field converted as every reader converts it: trimmed, blank is 0.
    double Numero(Colonna c) const;

    // The 299-character line. A quantity, price or amount longer than its
    // column raises the overflow (vb::Errore 6): cutting it would change the
    // number. Any other field is cut to its width.
    QString Linea() const;
    // The fields of a line, each trimmed; a short line reads blank fields.
    static RigaDocumento DaLinea(const QString &linea);

    // One field of a line, trimmed, and its number (blank is 0), without
    // reading the others.
    static QString Campo(const QString &linea, Colonna c);
    static double Valore(const QString &linea, Colonna c);

private:
    std::array<QString, NumeroColonne> campi_;
};

// A row line written field by field: each value goes straight to its
// columns as RigaDocumento::Linea() places it (trimmed, aligned, cut or the
// overflow), with no field kept on the way. A field not written is blank,
// the evasion date "__/__/____".
class ScritturaRiga {
public:
    ScritturaRiga();
    ScritturaRiga(const ScritturaRiga &) = delete;
    ScritturaRiga &operator=(const ScritturaRiga &) = delete;
    void Scrivi(Colonna c, QStringView valore);
    QString Linea() && { return std::move(linea_); }

private:
    QString linea_;
    char16_t *testo_;      // linea_'s characters, its own copy
    quint32 scritte_ = 0;  // the columns written, one bit each
    static_assert(NumeroColonne <= 32, "one bit a column");
};

// A stored figure (quantity, price, amount, evaded quantity) written into its
// column by the load.
//
// CifreInColonna: the text `mostrato` (the figure at the decimals of the
// moment) when it fits the column, else the same number without the points
// between its thousands and the zeros ending its decimals
// (FunzioniComuni::NumeroEntro); none when still longer: cut, it would be
// another number.
//
// FiguraMemorizzata: when the text shown rounds the stored `valore` (fewer
// decimals now than when it was stored), the text that gives it back whole in
// the column: every decimal it holds, or as many as the column has room for;
// none when the text shown is the stored figure already.
std::optional<QString> CifreInColonna(Colonna c, const QString &mostrato);
std::optional<QString> FiguraMemorizzata(Colonna c, double valore, const QString &mostrato);

// Raised by a load meeting a stored figure that no text of its column's
// width shows: which figure, its value and the row (from 1, in the order of
// the document's rows).
struct FiguraNonMostrabile {
    Colonna colonna;
    double valore = 0;
    int riga = 0;
};

// A "dd/mm/yyyy" text as a date (read from its digits: every stored row
// has one); any other text as the date format reads it; invalid when it is
// none ("__/__/____" too).
QDate DataDaColonna(const QString &testo);

// The plain text of a unit measure in the line: the number's digits with a
// decimal comma, no grouping, as many decimals as it has, up to ten and to
// the fifteen digits a double holds.
QString TestoSemplice(double valore);

} // namespace documents
