#pragma once
// The common print routines: preparing a clsTiplex for a text listing, the
// page-size check, the report page frame, printing a text file, and the
// paginators that cut a text report into pages with headings and footers.
#include "Printer.h"
#include "clsTiplex.h"
#include <QString>
#include <QStringList>
#include <QVector>

namespace FunzioniComuni {

// StartDoc, position (0, 0), millimetres, offsets 7 and 5, "Courier New" 10.
void IniziaStampa(clsTiplex &Stampante);
// After NewPage: position (0, 0), millimetres, "Courier New" 10; the offsets stay.
void ReimpostaStampa(clsTiplex &Stampante);

// A page keeps the number of lines its report gives it: when `Righe` lines
// of the current font, from the print position down, would end below the
// paper at the font's own line height, they are brought closer, by a tenth of
// that height at most (the glyphs still clear each other); a count that needs
// more is left as it is, and the report ends its page where the paper ends
// (Superficie().linesFit). The lines keep that distance until it is called
// again; Righe 0 restores the font's own.
void AccostaRighe(clsTiplex &Stampante, int Righe);

// Checks that the page offers `Altezza` x `Larghezza` centimetres; offers
// to turn it when the report fits the other way round. Throws
// printing::ErroreStampa 32755 (the user's silent cancel) when the user
// refuses to print on a page that is too small.
void TestAreaStampa(clsTiplex &Stampante, double Altezza, double Larghezza);

// A text fitted to the width (millimetres) its box leaves it, in `font`:
// in the font's size when it fits, else in the largest smaller whole size
// down to `minima` in which it fits, else in `minima`, cut to the width
// unless `intero` (a number is never cut: it stays whole in the smallest
// size). The blanks a text is padded with on the right take no room.
struct TestoAdattato {
    QString testo;
    double size = 0;
};
TestoAdattato AdattaTesto(const printer::Font &font, const QString &testo, double larghezza, double minima = 6,
                          bool intero = false);

// ---- texts and numbers kept in their place ----------------------------------
// Positions in millimetres as CurrentX and CurrentY take them (the engine's
// offsets are added), in the engine's current font. A text set smaller than
// the current size keeps the baseline it had in that size; the size set
// before is set again afterwards. Half a millimetre is left between a text
// and the line that closes its box.

// A text from (x, y) kept left of `destra`: in the current size when it
// fits, else as AdattaTesto fits it (down to 6 points, then cut); a number
// (`intero`) is never cut: it is set smaller, down to 4 points.
void StampaAdattata(clsTiplex &Stampante, double x, double y, const QString &testo, double destra, bool intero = false);

// A number right-aligned in `colonne` characters from `x`, as AllineaDestra
// pads it, and printed whole: when it has more characters than its columns,
// or when its characters would begin left of `sinistra` (a rule before the
// column), it is set in the largest smaller size, down to 4 points, in which
// it fits between `sinistra` (`x` when not given) and the right end of its
// columns, where it ends. Never cut. Returns where its characters begin.
double StampaCifre(clsTiplex &Stampante, double x, double y, const QString &cifre, int colonne,
                   std::optional<double> sinistra = std::nullopt);

// A number right-aligned as `cifre` holds it (padded with blanks) from `x`,
// kept between the lines of its cell, `sinistra` and `destra`: as it is when
// it stays between them, else whole and smaller, ending half a millimetre
// before `destra` (StampaCifre).
void StampaCifreNellaCella(clsTiplex &Stampante, double x, double y, const QString &cifre, double sinistra, double destra);

// A number right-aligned in `colonne` characters from `x`, and printed whole
// at 6 points or more while its line has room: in its columns as StampaCifre
// sets it (ending half a millimetre before `destra` when that comes before
// their end, a line across them), when that is 6 points or more; else, its
// columns too short, as StampaCifreInFila sets it alone in the room between
// `sinistra` and `destra` (the blanks of its line, up to the next text or
// line): it begins further left, then ends further right, below 6 points
// only where even that room is too small.
void StampaCifreNelloSpazio(clsTiplex &Stampante, double x, double y, const QString &cifre, int colonne, double sinistra,
                            double destra);

// A text that holds a number (a number of another alignment, a document's
// number with its series) from `x`, whole: kept left of `fine` (its columns'
// end) as StampaAdattata keeps a number, when that is 6 points or more; else
// left of `destra`, the room its line leaves after its columns.
void StampaInteroNelloSpazio(clsTiplex &Stampante, double x, double y, const QString &testo, double fine, double destra);

// Numbers side by side on a line, each right-aligned in `colonne`
// characters from its `x` (on some forms the columns of one begin before the
// end of the one before: their values are short). Each keeps a millimetre
// from the one before, smaller where it would reach it; not below 6 points
// while the line has room: it ends further right, or the one before it ends
// sooner, within `sinistra` (where the first may begin, half a millimetre
// after it) and `destra` (where the last ends at the latest).
struct CifraInFila {
    double x;
    QString testo;
    int colonne;
};
void StampaCifreInFila(clsTiplex &Stampante, double y, const QVector<CifraInFila> &numeri, double sinistra, double destra);

// A text from `x` (a discount chain) and after it on the line a number
// right-aligned in `colonne` characters from `xCifre` (StampaCifre): the
// text ends before the number's characters, smaller where it needs, never
// cut; when it has no room there at 6 points the number is set smaller too,
// to leave it that room.
void StampaTestoECifre(clsTiplex &Stampante, double x, double y, const QString &testo, double xCifre, const QString &cifre,
                       int colonne);

// A text broken at blanks (and at its own line breaks) into lines no wider
// than the box up to `destra`, one below the other from `y`; the lines that
// would end below `fondo` are left out.
void StampaACapo(clsTiplex &Stampante, double x, double y, const QString &testo, double destra, double fondo);

// A text kept in its box, from `x`, `y` to `destra`, `fondo`: broken into
// the lines the box holds in the current size, or in the largest smaller
// size (down to 6 points) in which it holds them all; at 6 points the lines
// the box does not hold are left out.
void StampaNelRiquadro(clsTiplex &Stampante, double x, double y, const QString &testo, double destra, double fondo);

// Whether StampaNelRiquadro prints the whole text in its box (at 6 points
// or more), in the engine's current font.
bool EntraNelRiquadro(clsTiplex &Stampante, double x, double y, const QString &testo, double destra, double fondo);
// How many characters of `testo`, from its start, StampaNelRiquadro prints
// in its box with `font` as the current font: all of them when the box holds
// it whole, else those of the lines the box holds at 6 points.
qsizetype CaratteriNelRiquadro(const printer::Font &font, double x, double y, const QString &testo, double destra,
                               double fondo);

// ---- a document's body on its pages -------------------------------------------

// Where the pages of a document's body break. A page holds `perPagina`
// lines, the last page (the one the foot closes, when the foot comes up
// into the body's area) `sullUltima`; so the page that would hold the last
// lines ends sooner when they are more, and the foot's page takes them. A
// line bound to the one after it (a heading) never ends a page alone. With
// `perPagina` 0 every line opens a page, the first too.
class PagineCorpo {
public:
    PagineCorpo(int righe, int perPagina, int sullUltima);
    // Before line `i` (from 0, in order): true when it opens a new page.
    bool NuovaPagina(int i, bool legataAllaSeguente = false);

private:
    int righe_, perPagina_, sullUltima_;
    int sullaPagina_ = 0;
};

// A field of a text listing's line printed by itself, over the blanks the
// line leaves in its columns: a number right-aligned in them, a text from
// their start kept within them (StampaAdattata, never cut); so a value
// longer than its columns prints whole, in a smaller size. Where its columns
// would set it below 6 points, it takes the blanks the line leaves around
// them, a blank kept next to what the line prints before and after
// (StampaCifreNelloSpazio; a text up to the room's end).
struct CampoRiga {
    int colonna = 0;                        // its first column, 0 the line's first character
    int colonne = 0;
    QString testo = {};
    bool cifre = false;
};
// A listing line printed at the print position as DrawText prints it, its
// fields over it in the line's font; the position then stands one line
// below, as after DrawText.
void StampaRigaConCampi(clsTiplex &Stampante, const QString &riga, const QVector<CampoRiga> &campi);

// The background mode of a printer's texts: transparent (true) or opaque.
void ImpostaSfondoStampa(printing::Printer &Stampante, bool Trasparente);
// Prepares the system printer for a listing that prints on it directly:
// millimetres, a blank, the font switched to the first of the printer's
// fonts from the second that differs from the current one, transparent
// texts, a blank, position (0, 0), "Courier New" 10. When the second, third
// and fourth fonts are all the current one, it stops after the background.
void ImpostaFontStampante();

// Prints a text file line by line in the given font, bold, a new page every
// `RighePerPagina` lines, to the destination the user chooses. Lines that
// would not fit the paper at the font's line height are brought closer, by a
// tenth of it at most; beyond that a line that would end below the paper
// opens the next page too, so that none is lost. False when the destination
// was cancelled or the file is missing, and when the printer could not take
// the pages: then, after a beep, "Errore sulla stampante!" is shown.
bool TrasferisciFileSuStampante(const QString &Percorso, int RighePerPagina, const QString &NomeFont,
                                float DimensioneFont);

// Copies a text report into another, cut into pages of `RighePerPagina`
// lines (at least 5): three empty lines and H1..H4 open each page, F1 and F2
// close it; the last page is filled with empty lines, or with a diagonal
// stroke of "*" when `Barra` is true. Missing input or an unwritable output
// throws printing::ErroreStampa.
void ImpaginaReportSemplice(const QString &FileInput, const QString &FileOutput, int RighePerPagina,
                            const QString &H1, const QString &H2, const QString &H3, const QString &H4,
                            const QString &F1, const QString &F2, bool Barra = false);

// As above with an empty line and up to nine headings (up to the last one
// that is not blank) opening each page and up to four footers (likewise)
// closing it; the heading at position `N` (1-based) carries the page number
// in its last 14 characters (RigaNumeroPagina).
void ImpaginaReport(const QString &FileInput, const QString &FileOutput, int RighePerPagina,
                    const QStringList &Intestazioni, const QStringList &PieDiPagina, int N = 0, bool Barra = false);

// The line with its last 14 characters replaced by "Pag: ", the next page
// number in 5 characters and " ===". With `Azzera` the counter restarts and
// the result is empty.
QString RigaNumeroPagina(const QString &Riga, bool Azzera = false);
int PaginaReport();

// The filler lines of a barred last page.
QStringList RigheBarratura(int righe);

// ---- the report page frame ---------------------------------------------------

// "ELABORATA PRESSO: " + owner name (40) + " P.I." + owner VAT number (11),
// followed by " Segue ---> " on a page that another one follows.
QString RigaElaborataPresso(bool Segue);

// The frame of a list report; the defaults are the standard portrait frame.
struct CorniceReport {
    QString Titolo;                         // with its leading blank: " STAMPA LINEE PRODOTTI"
    double Larghezza = 190;                 // 270 to 280 in landscape
    float DimensioneTitolo = 16;
    QString EtichettaData = QStringLiteral("Data di stampa: ");
    double XData = 110;                     // 224 in landscape
    double YData = 11;
    QStringList Intestazioni;               // column headings, one line each
    double YIntestazioni = 19;
    double FondoIntestazioni = 25;          // the bottom of the headings' box
    double YCorpo = 26.5;
    float DimensioneCorpo = 9;
    int RighePerPagina = 70;                // counted lines a page holds; it also ends where the paper would
    int RigheFisiche = 0;                   // all lines a page holds, blank separators too; 0: RighePerPagina
    int Trattini = 0;                       // the rule's "-" above the owner line; 0: as many as the width takes
    bool PiedeUltimaPagina = false;         // the owner line (without " Segue ---> ") on the last page
    QString DataStampa = {};                // the print date shown; empty: today's
};

// A body line: bold or not, counted or not against the lines a page holds
// (blank separators of some reports are not).
struct RigaReport {
    QString Testo = {};
    bool Grassetto = false;
    bool Contata = true;
    QVector<CampoRiga> Campi = {};          // values printed whole over blanks of the line
};
// A number added to a body line being built, right-aligned in `colonne`
// characters; a longer one leaves them blank and goes into the line's fields,
// to be printed whole over them.
void AggiungiCifre(RigaReport &riga, const QString &cifre, int colonne);
// A text that holds a number (a document's number and its series, a
// description that ends with a number) added to a body line in `colonne`
// characters, never cut: padded on the right when it fits; else without the
// blanks it is padded with, on the side it leans to (right when it begins
// with a blank); else it leaves its columns blank and goes into the line's
// fields, to be printed whole over them, smaller.
void AggiungiIntero(RigaReport &riga, const QString &testo, int colonne);
// A piece of a body line: a text as it is (a slot padded or cut by the
// caller, a separator), a figure right-aligned in its columns and whole
// (AggiungiCifre), or a text that holds a number left-aligned in its columns
// and whole (AggiungiIntero).
struct PezzoRiga {
    enum Tipo { Testo, Cifre, Intero };
    PezzoRiga(const QString &t) : testo(t) {}   // a text piece is written as the text itself
    PezzoRiga(const QString &t, int c, Tipo k) : testo(t), colonne(c), tipo(k) {}
    QString testo;
    int colonne = 0;
    Tipo tipo = Testo;
};
inline PezzoRiga Cifre(const QString &testo, int colonne) { return {testo, colonne, PezzoRiga::Cifre}; }
inline PezzoRiga Intero(const QString &testo, int colonne) { return {testo, colonne, PezzoRiga::Intero}; }
// The pieces one after the other, `separatore` between two of them.
RigaReport ComponiRiga(const QVector<PezzoRiga> &pezzi, const QString &separatore = {});

// Draws a list report's body lines inside the frame: the frame at the first
// line, and when a page is full the rule, the owner line with " Segue ---> ",
// a new page and the frame again before the line that did not fit. A page is
// full after RighePerPagina lines; when they and the footer's two lines would
// not fit the paper at the font's line height, the body lines are brought
// closer, by a tenth of it at most, and beyond that the page ends sooner,
// where the line and the footer still end on the paper.
class ReportConCornice {
public:
    ReportConCornice(clsTiplex &stampante, CorniceReport cornice);
    void Riga(const QString &testo);
    void Riga(const RigaReport &riga);
    // Lines that go together: the page is checked once, before the first;
    // with `intero` the group also opens a new page when its counted lines
    // would not fit on this one.
    void Gruppo(const QVector<RigaReport> &righe, bool intero = false);
    int Righe() const { return righe_; }
    // At the end: EndDoc when a line was printed and true; otherwise a beep,
    // "Nessun dato da stampare" titled `Titolo` and KillDoc, and false.
    bool Termina(const QString &Titolo);

private:
    void cornice();
    void piede(bool segue);

    clsTiplex &t_;
    CorniceReport c_;
    int righe_ = 0;
    int righePagina_ = 0;
    int stampatePagina_ = 0;                // counted or not
};

// A report's error handler: KillDoc, the normal pointer and, unless the user
// cancelled (32755), a beep and the message ("Errore sulla stampante!" unless
// the report spells it otherwise) titled `Titolo`.
void ErroreReport(clsTiplex &Stampante, int Numero, const QString &Titolo,
                  const QString &Messaggio = QStringLiteral("Errore sulla stampante!"));

} // namespace FunzioniComuni
