/*
 * Prints reports and paginates text files, and fits texts and numbers into the room a form leaves
 * them. Text reports pass through impagina, which asks for a heading at each page start and so
 * drives the shared page counter; framed reports send their lines through
 * ReportConCornice::Gruppo, which opens pages when needed. The fitting routines first measure with
 * the current font, then print through stampaRiga, which puts the size back. Long fields travel
 * beside the line's text as CampoRiga entries until StampaRigaConCampi prints them over the blanks
 * kept for them.
 */
#include "FunzioniComuniStampa.h"
#include "Contesto.h"
#include "FunzioniComuniFile.h"
#include "SupportoStampa.h"
#include "fonts.h"
#include "prompter.h"
#include <QDate>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace printing;
using namespace printing::supporto;

namespace FunzioniComuni {

namespace {

// Shared by all paginated reports: RigaNumeroPagina resets and advances it, and after a run it
// still holds the last page number, which PaginaReport returns.
int paginaReport = 0;

const QString kTitoloTestArea = QStringLiteral("[kestro nova] - Funzione TestAreaStampa");

// The pointer shown while a routine runs, put back when it ends however it ends.
class Puntatore {
public:
    explicit Puntatore(int nuovo) : prima_(PuntatoreMouse()) { ImpostaPuntatoreMouse(nuovo); }
    ~Puntatore() { ImpostaPuntatoreMouse(prima_); }
private:
    int prima_;
};

QStringList leggiReport(const QString &file)
{
    bool ok = false;
    QStringList righe = LeggiRighe(file, &ok);
    if (!ok)
        SollevaErrore(errFileNonTrovato, QStringLiteral("File non trovato: ") + file);
    return righe;
}

void scriviReport(const QString &file, const QStringList &righe)
{
    if (!ScriviRighe(file, righe))
        SollevaErrore(errAccessoFile, QStringLiteral("Impossibile scrivere il file ") + file);
}

// The two paginators share their page rule: every page holds `lunghezza`
// lines, the heading and the body counted together up to lunghezza minus
// the footer lines; a page takes at least one body line.
void impagina(const QString &fileInput, const QString &fileOutput, int righePerPagina,
              const std::function<QStringList()> &intestazione, const QStringList &piede, bool barra)
{
    const QStringList input = leggiReport(fileInput);
    const int lunghezza = qMax(5, righePerPagina);
    // With 10 lines a page, a heading of 4 and a footer of 2, the limit is 8 and each full page
    // takes 4 body lines. The minimum of 5 applies to the page length, not to the room left for
    // the body.
    const int limite = lunghezza - int(piede.size());
    QStringList out;
    QStringList testa = intestazione();
    out << testa;
    int conta = int(testa.size());
    int corpo = 0;
    for (const QString &riga : input) {
        ++conta;
        // The line just read is already counted, so the page closes before it is written.
        // Requiring a body line first lets a heading that fills the page by itself still take one
        // line, instead of opening pages without end.
        if (conta > limite && corpo > 0) {
            out << piede;
            testa = intestazione();
            out << testa;
            // The extra one is the line that caused the break, written just below on the new page.
            conta = int(testa.size()) + 1;
            corpo = 0;
        }
        out << riga;
        ++corpo;
    }
    // Only the last page is filled up, so that its footer falls on the same line as on the others.
    // An empty input still gives one page: heading, filling and footer.
    const int riempimento = qMax(0, limite - conta);
    if (barra)
        out << RigheBarratura(riempimento);
    else
        for (int i = 0; i < riempimento; ++i)
            out << QString();
    out << piede;
    scriviReport(fileOutput, out);
}

} // namespace

void AccostaRighe(clsTiplex &Stampante, int Righe)
{
    printer::Surface &s = Stampante.Superficie();
    // Normal spacing comes first, because both the test and the measures below depend on it and an
    // earlier call may have left it reduced.
    s.setLineSpacing(1);
    if (Righe < 2 || s.linesFit(Righe))
        return;
    const double altezza = s.lineAdvance();
    // The last line needs its whole height, so only the advances between lines are squeezed. With
    // 51 lines of 4 mm in 196 mm the factor is (196 - 4) / (50 * 4) = 0.96. Under 0.9 the spacing
    // stays normal and the caller breaks the page earlier.
    const double fattore = (s.spaceBelow() - altezza) / ((Righe - 1) * altezza);
    // The tiny reduction keeps rounding from pushing the last line just past the space it was
    // calculated for.
    if (fattore >= 0.9)
        s.setLineSpacing(fattore * (1 - 1e-9));
}

void IniziaStampa(clsTiplex &Stampante)
{
    Stampante.StartDoc();
    Stampante.setCurrentX(0);
    Stampante.setCurrentY(0);
    Stampante.setScaleMode(6);
    Stampante.setOffsetX(7);
    Stampante.setOffsetY(5);
    Stampante.setFontName(QStringLiteral("Courier New"));
    Stampante.setFontSize(10);
}

void ReimpostaStampa(clsTiplex &Stampante)
{
    // Meant for after NewPage: position, scale and font are set again, while the offsets given by
    // IniziaStampa are left alone. Callers with another font must set it after this call.
    Stampante.setCurrentX(0);
    Stampante.setCurrentY(0);
    Stampante.setScaleMode(6);
    Stampante.setFontName(QStringLiteral("Courier New"));
    Stampante.setFontSize(10);
}

void TestAreaStampa(clsTiplex &Stampante, double Altezza, double Larghezza)
{
    // The questions below need a normal pointer; the destructor puts back the earlier one even
    // when the refusal leaves by exception.
    Puntatore normale(vbDefault);
    const double altezzaPagina = Stampante.Height() / 567;
    const double larghezzaPagina = Stampante.Width() / 567;
    if (larghezzaPagina >= Larghezza && altezzaPagina >= Altezza)
        return;
    // The page would do if turned, so only the orientation is asked about. Answering no here goes
    // on with the page as it is; only a no to the second question stops the print.
    if (larghezzaPagina > Altezza && altezzaPagina > Larghezza) {
        const int r = forms::MsgBox(QStringLiteral("L'orientamento della pagina e' errato.\n\nLo modifico automaticamente?"),
                                    forms::vbYesNo | forms::vbQuestion, kTitoloTestArea);
        if (r == forms::vbYes)
            Stampante.setOrientation(Stampante.Orientation() == 1 ? 2 : 1);
        return;
    }
    const int r = forms::MsgBox(QStringLiteral("Dimensioni della pagina inferiori a quelle necessarie per il documento.\n"
                                               "Continuare ugualmente la stampa?"),
                                forms::vbYesNo | forms::vbQuestion, kTitoloTestArea);
    // Raised with the user's cancel number, which ErroreReport handles without a message.
    if (r != forms::vbYes)
        SollevaErrore(errAnnullatoDallUtente);
}

bool TrasferisciFileSuStampante(const QString &Percorso, int RighePerPagina, const QString &NomeFont,
                                float DimensioneFont)
{
    clsTiplex stampante;
    if (stampante.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
        return false;
    IniziaStampa(stampante);
    stampante.setFontName(NomeFont);
    stampante.setFontSize(DimensioneFont);
    stampante.setFontBold(true);
    if (!EsisteFile(Percorso)) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Impossibile trovare il file ") + Percorso, forms::vbExclamation,
                      QStringLiteral("Tarvino"));
        return false;
    }
    QStringList righe;
    {
        Puntatore attesa(vbHourglass);
        // Called after font, size and bold are set, since the spacing is worked out from the
        // current line height.
        AccostaRighe(stampante, RighePerPagina);
        righe = LeggiRighe(Percorso);
        int nellaPagina = 0;
        for (const QString &riga : righe) {
            // RighePerPagina of 0 or less turns the count off, leaving only the paper to decide.
            // The paper test waits for a line on the page, so a line that does not fit even on an
            // empty page is printed instead of causing one new page after another.
            const bool piena = RighePerPagina > 0 && nellaPagina == RighePerPagina;
            if (piena || (nellaPagina > 0 && !stampante.Superficie().linesFit(1))) {
                stampante.NewPage();
                ReimpostaStampa(stampante);
                stampante.setFontName(NomeFont);
                stampante.setFontSize(DimensioneFont);
                nellaPagina = 0;
            }
            stampante.DrawText(riga);
            ++nellaPagina;
        }
    }
    ImpostaPuntatoreMouse(vbDefault);
    if (righe.isEmpty()) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Nessun dato da stampare"), forms::vbExclamation,
                      QStringLiteral("Funzione TrasferisciFileSuStampante"));
        // An empty file drops the document but returns true: false is for no destination, a
        // missing file or an ErroreStampa while closing.
        stampante.KillDoc();
        return true;
    }
    try {
        stampante.EndDoc();
    } catch (const ErroreStampa &e) {
        ErroreReport(stampante, e.Number(), QStringLiteral("Funzione TrasferisciFileSuStampante"));
        return false;
    }
    return true;
}

void ImpostaSfondoStampa(printing::Printer &Stampante, bool Trasparente)
{
    Stampante.setModoSfondo(Trasparente ? printing::Printer::SfondoTrasparente : printing::Printer::SfondoOpaco);
}

void ImpostaFontStampante()
{
    printing::Printer &stampante = printing::StampanteDiSistema();
    stampante.setScaleMode(6);
    stampante.Print(QStringLiteral(" "), false);
    bool cambiato = false;
    // Looks at indexes 1 to 3 for the first font that differs from the current one. When none
    // does, the routine ends after the background setting, with position and font as they were.
    for (int i = 1; i <= 3 && i < stampante.FontCount(); ++i) {
        if (stampante.Fonts(i) != stampante.FontName()) {
            stampante.setFontName(stampante.Fonts(i));
            cambiato = true;
            break;
        }
    }
    ImpostaSfondoStampa(stampante, true);
    if (!cambiato)
        return;
    stampante.Print(QStringLiteral(" "), false);
    stampante.setCurrentX(0);
    stampante.setCurrentY(0);
    stampante.setFontName(QStringLiteral("Courier New"));
    stampante.setFontSize(10);
}

QStringList RigheBarratura(int righe)
{
    QStringList r;
    // The stars go down one column to the right per line and end at column 131: for 3 lines they
    // stand at 129, 130 and 131. Above 131 lines the first star is at column 1 and the last ones
    // go past 131.
    for (int k = 1; k <= righe; ++k)
        r << QString(qMax(131 - righe, 0) + k - 1, QLatin1Char(' ')) + QLatin1Char('*');
    return r;
}

void ImpaginaReportSemplice(const QString &FileInput, const QString &FileOutput, int RighePerPagina,
                            const QString &H1, const QString &H2, const QString &H3, const QString &H4,
                            const QString &F1, const QString &F2, bool Barra)
{
    // Seven heading lines and two footer lines are counted on every page even when their texts are
    // empty: at 66 lines a page 57 are left for the body.
    const QStringList testa{QString(), QString(), QString(), H1, H2, H3, H4};
    impagina(FileInput, FileOutput, RighePerPagina, [&] { return testa; }, {F1, F2}, Barra);
}

void ImpaginaReport(const QString &FileInput, const QString &FileOutput, int RighePerPagina,
                    const QStringList &Intestazioni, const QStringList &PieDiPagina, int N, bool Barra)
{
    // The counter must restart before impagina asks for the first heading, otherwise numbering
    // goes on from the previous report.
    RigaNumeroPagina(QString(), true);
    // Gives the position of the last line that is not blank, so trailing blank lines are dropped
    // and those in between kept: "A", "", "B", "" gives 3. At most nine headings and four footers
    // are considered.
    auto ultimaPiena = [](const QStringList &righe, int quante) {
        int n = 0;
        for (int i = 0; i < qMin(quante, int(righe.size())); ++i)
            if (!righe[i].trimmed().isEmpty())
                n = i + 1;
        return n;
    };
    QStringList testa = Intestazioni.mid(0, ultimaPiena(Intestazioni, 9));
    const QStringList piede = PieDiPagina.mid(0, ultimaPiena(PieDiPagina, 4));
    auto intestazione = [&] {
        // N counts from 1 and refers to the headings without the blank line put before them. The
        // numbered line is stored back in testa, so the next page starts from it. If N points
        // outside the lines kept, no number is printed and the counter stays at 0.
        if (N >= 1 && N <= testa.size())
            testa[N - 1] = RigaNumeroPagina(testa[N - 1]);
        return QStringList{QString()} + testa;
    };
    impagina(FileInput, FileOutput, RighePerPagina, intestazione, piede, Barra);
}

QString RigaNumeroPagina(const QString &Riga, bool Azzera)
{
    if (Azzera) {
        paginaReport = 0;
        return {};
    }
    ++paginaReport;
    // The tail is 14 characters, 5 for the label, 5 for the number and 4 for the end, and takes
    // the place of the last 14 of the line. Applied again to its own result it replaces the old
    // number and keeps the length, which ImpaginaReport relies on.
    return Riga.left(qMax(0, int(Riga.size()) - 14)) + QStringLiteral("Pag: ")
           + QString::number(paginaReport).rightJustified(5, u' ') + QStringLiteral(" ===");
}

int PaginaReport() { return paginaReport; }

// ---- report page frame -----------------------------------------------------------

QString RigaElaborataPresso(bool Segue)
{
    const ContestoAzienda &c = Contesto();
    // leftJustified pads but does not cut: a name over 40 characters is printed whole and moves
    // the rest to the right.
    return QStringLiteral("ELABORATA PRESSO: ") + c.NomeInstallazione.leftJustified(40, QLatin1Char(' '))
           + QStringLiteral(" P.I.") + c.PartitaIvaInstallazione.leftJustified(11, QLatin1Char(' '))
           + (Segue ? QStringLiteral(" Segue ---> ") : QString());
}

ReportConCornice::ReportConCornice(clsTiplex &stampante, CorniceReport cornice)
    : t_(stampante), c_(std::move(cornice))
{
}

void ReportConCornice::cornice()
{
    // The previous page may have ended with reduced spacing, which would otherwise carry over to
    // the title and the headings.
    t_.Superficie().setLineSpacing(1);
    t_.setDrawWidth(4);
    t_.DrawLine(0, 7, c_.Larghezza, 16, {}, QStringLiteral("B"));
    t_.setDrawWidth(2);
    t_.DrawLine(0, 16, c_.Larghezza, c_.FondoIntestazioni, {}, QStringLiteral("B"));
    t_.setCurrentX(3);
    t_.setCurrentY(9);
    t_.setFontSize(c_.DimensioneTitolo);
    t_.setFontBold(true);
    t_.DrawText(c_.Titolo);
    t_.setFontBold(false);
    t_.setDrawWidth(1);
    t_.setFontName(QStringLiteral("Courier New"));
    t_.setFontSize(9);
    t_.setCurrentX(float(c_.XData));
    t_.setCurrentY(float(c_.YData));
    const QString data = c_.DataStampa.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) : c_.DataStampa;
    t_.DrawText(c_.EtichettaData + data + QStringLiteral("  Pag. ")
                + QString::number(t_.Page()).rightJustified(4, u' '));
    t_.setCurrentX(0);
    t_.setCurrentY(float(c_.YIntestazioni));
    for (const QString &i : c_.Intestazioni)
        t_.DrawText(i);
    // Body size and starting Y have to be set before AccostaRighe, which measures the space below
    // the current position with the current font.
    t_.setFontSize(c_.DimensioneCorpo);
    t_.setCurrentX(0);
    t_.setCurrentY(float(c_.YCorpo));
    AccostaRighe(t_, qMax(c_.RighePerPagina, c_.RigheFisiche) + 2);   // the body and the footer's two lines
    // Only the page counters restart; righe_ goes on over the whole report, because Gruppo and
    // Termina use it to tell whether anything was printed.
    righePagina_ = 0;
    stampatePagina_ = 0;
}

void ReportConCornice::piede(bool segue)
{
    const printer::Font font = t_.Superficie().font();
    // Without a fixed number the dashes fill the frame's width. The small addition guards the
    // truncation: a quotient that comes out as 94.9999999 instead of 95 would lose a dash.
    const int trattini = c_.Trattini > 0 ? c_.Trattini
                                         : int(c_.Larghezza / printer::textWidthMm(font, QStringLiteral("-")) + 1e-6);
    t_.DrawText(QString(trattini, QLatin1Char('-')));
    t_.setFontBold(true);
    t_.DrawText(RigaElaborataPresso(segue));
    t_.setFontBold(false);
}

void ReportConCornice::Riga(const QString &testo) { Gruppo({RigaReport{testo}}); }

void ReportConCornice::Riga(const RigaReport &riga) { Gruppo({riga}); }

void ReportConCornice::Gruppo(const QVector<RigaReport> &righe, bool intero)
{
    if (righe.isEmpty())
        return;
    const auto contate = int(std::count_if(righe.begin(), righe.end(), [](const RigaReport &r) { return r.Contata; }));
    // The first frame waits for the first line, so a report without data has drawn nothing when
    // Termina cancels it.
    if (righe_ == 0) {
        // A page ends when its counted lines are used up, when a group to be kept whole would pass
        // the limit, or when the paper cannot take the group and the footer's two lines. At 60
        // lines a page, with 58 used, a whole group of 3 moves on; otherwise it starts here. The
        // last two tests need something already on the page, so an oversized group does not leave
        // an empty one behind.
        cornice();
    } else if (righePagina_ >= c_.RighePerPagina || (intero && righePagina_ > 0 && righePagina_ + contate > c_.RighePerPagina)
               || (stampatePagina_ > 0 && !t_.Superficie().linesFit(int(righe.size()) + 2))) {
        // Blank spacing lines that no longer fit are not carried to the top of
        // the next page.
        if (std::all_of(righe.begin(), righe.end(), [](const RigaReport &r) { return !r.Contata && r.Testo.isEmpty(); }))
            return;
        piede(true);
        t_.NewPage();
        ReimpostaStampa(t_);
        cornice();
    }
    for (const RigaReport &r : righe) {
        if (r.Grassetto)
            t_.setFontBold(true);
        StampaRigaConCampi(t_, r.Testo, r.Campi);
        if (r.Grassetto)
            t_.setFontBold(false);
        // Lines that are not counted still mark the report and the page as begun; only counted
        // ones use up RighePerPagina.
        ++righe_;
        ++stampatePagina_;
        if (r.Contata)
            ++righePagina_;
    }
}

bool ReportConCornice::Termina(const QString &Titolo)
{
    // Gruppo has had no line to print, so the document is dropped and false tells the caller that
    // nothing went out. Otherwise the footer of the last page, if wanted, must be drawn before
    // EndDoc.
    if (righe_ == 0) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Nessun dato da stampare"), forms::vbExclamation, Titolo);
        t_.KillDoc();
        return false;
    }
    if (c_.PiedeUltimaPagina)
        piede(false);
    t_.EndDoc();
    return true;
}

void ErroreReport(clsTiplex &Stampante, int Numero, const QString &Titolo, const QString &Messaggio)
{
    // The document is dropped and the pointer restored for every error, the user's cancel
    // included; only the message is left out for a cancel.
    Stampante.KillDoc();
    ImpostaPuntatoreMouse(vbDefault);
    if (Numero != errAnnullatoDallUtente) {
        forms::Beep();
        forms::MsgBox(Messaggio, forms::vbExclamation, Titolo);
    }
}

TestoAdattato AdattaTesto(const printer::Font &font, const QString &testo, double larghezza, double minima, bool intero)
{
    // The blanks a text is padded with on the right take no room on paper.
    qsizetype fine = testo.size();
    while (fine > 0 && testo[fine - 1] == u' ')
        --fine;
    const QString visibile = testo.left(fine);
    printer::Font f = font;
    // A text exactly as wide as its room fits it, whatever the rounding of
    // the sums the room comes from.
    constexpr double kTolleranza = 1e-6;
    // At full size the text comes back with its padding, though only the visible part was
    // measured.
    if (printer::textWidthMm(f, visibile) <= larghezza + kTolleranza)
        return {testo, f.size};
    // Goes down by whole points: from 10 with a minimum of 6 it tries 9, 8, 7 and 6, and from 9.5
    // it starts at 9. Taking 0.01 off before rounding down keeps a whole size from being tried
    // twice.
    for (double size = std::floor(f.size - 0.01); size >= minima; size -= 1) {
        f.size = size;
        if (printer::textWidthMm(f, visibile) <= larghezza + kTolleranza)
            return {testo, size};
    }
    f.size = minima;
    QString tagliato = visibile;
    // At the smallest size a text that may be cut loses characters from the right until it fits.
    // One to be kept whole is returned even if it is still too wide, so the caller cannot take the
    // width for granted.
    while (!intero && !tagliato.isEmpty() && printer::textWidthMm(f, tagliato) > larghezza)
        tagliato.chop(1);
    return {tagliato, minima};
}

namespace {

// What is left between a text and the line that closes its box.
constexpr double kAriaRiquadro = 0.5;
// The smallest size a number is set in to keep it whole (the smallest the
// engine takes), and a text to keep it legible.
constexpr double kSizeMinimaCifre = 4;
constexpr double kSizeMinimaTesto = 6;

// Prints one line at (x, y) in `size`, on the baseline the current size
// gives it; the current size is set again afterwards.
void stampaRiga(clsTiplex &t, double x, double y, const QString &testo, double size)
{
    const printer::Font prima = t.Superficie().font();
    // A smaller font has less ascent, so from the same top its baseline would lie higher than that
    // of the text beside it. With ascents of 3 mm and 2.1 mm the line starts 0.9 mm lower.
    if (size < prima.size) {
        printer::Font f = prima;
        f.size = size;
        y += printer::ascentMm(prima) - printer::ascentMm(f);
    }
    t.setFontSize(float(size));
    t.setCurrentX(float(x));
    t.setCurrentY(float(y));
    t.DrawText(testo);
    t.setFontSize(float(prima.size));
}

// The lines of a text in a font at a width: its own line breaks kept.
QStringList righeDelTesto(const QString &testo, const printer::Font &f, double larghezza)
{
    QString unito = testo;
    // The pair is replaced before the single carriage return, or one Windows line break would
    // become two and leave an empty line between paragraphs.
    unito.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList righe;
    for (const QString &paragrafo : unito.split(u'\n'))
        righe += paragrafo.isEmpty() ? QStringList{QString()} : printer::Surface::wrap(paragrafo, f, larghezza);
    return righe;
}

} // namespace

void StampaAdattata(clsTiplex &Stampante, double x, double y, const QString &testo, double destra, bool intero)
{
    // Both choices leave half a millimetre before destra. With intero the text shrinks as far as 4
    // points and is not cut; without it, it stops at 6 and then loses characters.
    const printer::Font f = Stampante.Superficie().font();
    const TestoAdattato a = intero ? AdattaTesto(f, testo, destra - kAriaRiquadro - x, kSizeMinimaCifre, true)
                                   : AdattaTesto(f, testo, destra - kAriaRiquadro - x, kSizeMinimaTesto);
    stampaRiga(Stampante, x, y, a.testo, a.size);
}

namespace {

// Where StampaCifre prints a number: the text (padded to its columns, or the
// number alone), its X and size, and where its characters begin.
struct CifreCollocate {
    QString testo;
    double x = 0, size = 0, inizio = 0;
};
CifreCollocate collocaCifre(const printer::Font &f, double x, const QString &cifre, int colonne, std::optional<double> sinistra)
{
    const QString numero = cifre.trimmed();
    colonne = std::max(colonne, 0);
    // Where the columns end: in a font of fixed pitch every character, a
    // blank included, takes the room of a digit.
    const double fine = x + printer::textWidthMm(f, QString(colonne, u'0'));
    // A left bound given by the caller replaces the start of the columns: the number may then use
    // blank room before x, or must keep clear of something that reaches past it.
    const double limite = sinistra ? *sinistra + kAriaRiquadro : x;
    // At full size the number stays padded in its columns if its first character clears the limit.
    // With ten columns of 2 mm from x = 100, six characters begin at 108, which passes when
    // sinistra is 107 (limit 107.5) but not when it is 109 (limit 109.5).
    if (numero.size() <= colonne) {
        const QString allineato = QString(colonne - numero.size(), u' ') + numero;
        const double inizio = x + printer::textWidthMm(f, allineato) - printer::textWidthMm(f, numero);
        if (inizio >= limite - 1e-9)
            return {allineato, x, f.size, inizio};
    }
    const TestoAdattato a = AdattaTesto(f, numero, fine - limite, kSizeMinimaCifre, true);
    printer::Font g = f;
    g.size = a.size;
    // The reduced number is printed without padding and placed from its right end, so its last
    // digit stays in line with the full-size numbers above and below.
    const double inizio = fine - printer::textWidthMm(g, numero);
    return {numero, inizio, a.size, inizio};
}

} // namespace

double StampaCifre(clsTiplex &Stampante, double x, double y, const QString &cifre, int colonne, std::optional<double> sinistra)
{
    const CifreCollocate c = collocaCifre(Stampante.Superficie().font(), x, cifre, colonne, sinistra);
    stampaRiga(Stampante, c.x, y, c.testo, c.size);
    // The X of the first digit, not of the blanks before it, so that a caller can end another text
    // there.
    return c.inizio;
}

void StampaCifreNellaCella(clsTiplex &Stampante, double x, double y, const QString &cifre, double sinistra, double destra)
{
    const printer::Font f = Stampante.Superficie().font();
    const QString numero = cifre.trimmed();
    const double larghezza = printer::textWidthMm(f, cifre);
    // The digits keep their place and size when their visible part starts inside the cell and
    // their columns end inside it; blanks on the left may pass the border.
    if (x + larghezza - printer::textWidthMm(f, numero) >= sinistra - 1e-9 && x + larghezza <= destra + 1e-9) {
        Stampante.setCurrentX(float(x));
        Stampante.setCurrentY(float(y));
        Stampante.DrawText(cifre);
        return;
    }
    // Otherwise the columns are moved so that they end half a millimetre before the right border,
    // and StampaCifre shrinks the number if the left border still gets in the way.
    StampaCifre(Stampante, destra - kAriaRiquadro - larghezza, y, cifre, int(cifre.size()), sinistra);
}

void StampaCifreNelloSpazio(clsTiplex &Stampante, double x, double y, const QString &cifre, int colonne, double sinistra,
                            double destra)
{
    const printer::Font f = Stampante.Superficie().font();
    const double larghezza = printer::textWidthMm(f, QString(std::max(colonne, 0), u'0'));
    // Columns that would pass destra are moved left as a block. With x = 50, ten columns of 2 mm
    // and destra = 66 they run from 46 to 66, but the bound passed below keeps the digits from
    // starting before 50.
    const double fine = std::min(x + larghezza, destra);
    const CifreCollocate c =
        collocaCifre(f, fine - larghezza, cifre, colonne, fine < x + larghezza ? std::optional<double>(x - kAriaRiquadro) : std::nullopt);
    // Good enough at 6 points, or at the current size if that is smaller. Below that the number is
    // laid out again with the wider room from sinistra to destra.
    if (c.size >= std::min(kSizeMinimaTesto, f.size) - 1e-9) {
        stampaRiga(Stampante, c.x, y, c.testo, c.size);
        return;
    }
    StampaCifreInFila(Stampante, y, {{x, cifre, colonne}}, sinistra, destra);
}

void StampaInteroNelloSpazio(clsTiplex &Stampante, double x, double y, const QString &testo, double fine, double destra)
{
    const printer::Font f = Stampante.Superficie().font();
    // A trial only: the text keeps to its own end when it stays legible there, and takes the room
    // up to destra when it would have to go under 6 points.
    const bool leggibile = AdattaTesto(f, testo, fine - kAriaRiquadro - x, kSizeMinimaCifre, true).size >= std::min(kSizeMinimaTesto, f.size) - 1e-9;
    StampaAdattata(Stampante, x, y, testo, leggibile ? fine : std::max(fine, destra), true);
}

void StampaCifreInFila(clsTiplex &Stampante, double y, const QVector<CifraInFila> &numeri, double sinistra, double destra)
{
    // What a number keeps from the one before: a millimetre, and the half
    // StampaCifre leaves after what it is given as its left bound.
    constexpr double kStacco = 1;
    const printer::Font f = Stampante.Superficie().font();
    printer::Font sei = f;
    sei.size = kSizeMinimaTesto;
    const qsizetype n = numeri.size();
    QVector<double> colonne(n), minima(n), fine(n);
    // Each as far left as it may end, at 6 points at least after the one
    // before; then, from the last, none beyond the room the next leaves.
    double prima = sinistra - kStacco;
    // For example, with sinistra 0, two columns 10 mm wide start at 10 and 20, and the numbers
    // need 8 and 12 mm at 6 points. The first ends at 20; the second cannot end at 30 and moves to
    // 20 + 1 + 0.5 + 12 = 33.5.
    for (qsizetype i = 0; i < n; ++i) {
        colonne[i] = printer::textWidthMm(f, QString(numeri[i].colonne, u'0'));
        minima[i] = printer::textWidthMm(sei, numeri[i].testo.trimmed());
        fine[i] = std::max(numeri[i].x + colonne[i], prima + kStacco + kAriaRiquadro + minima[i]);
        prima = fine[i];
    }
    double limite = destra;
    // With destra at 32 in the same example, the second end comes back to 32 and leaves the first
    // a limit of 32 - 12 - 0.5 - 1 = 18.5. Going from last to first lets a shortage on the right
    // be shared by the numbers before it.
    for (qsizetype i = n - 1; i >= 0; --i) {
        fine[i] = std::min(fine[i], limite);
        limite = fine[i] - minima[i] - kAriaRiquadro - kStacco;
    }
    // Each number is bounded by the end of the one before plus a millimetre. In the example the
    // second may start at 18.5 + 1 + 0.5 = 20, which leaves exactly its 12 mm.
    for (qsizetype i = 0; i < n; ++i)
        StampaCifre(Stampante, fine[i] - colonne[i], y, numeri[i].testo, numeri[i].colonne,
                    i == 0 ? sinistra : fine[i - 1] + kStacco);
}

void StampaTestoECifre(clsTiplex &Stampante, double x, double y, const QString &testo, double xCifre, const QString &cifre,
                       int colonne)
{
    const printer::Font f = Stampante.Superficie().font();
    printer::Font minima = f;
    minima.size = kSizeMinimaTesto;
    qsizetype n = testo.size();
    while (n > 0 && testo[n - 1] == u' ')
        --n;
    // The number is placed first, bounded by where the text would end at 6 points; the text then
    // gets what is left. If the text starts at 10 and takes 30 mm at that size, the number keeps
    // from 40.5 on, and the text can grow again when the number begins further right.
    const CifreCollocate c = collocaCifre(f, xCifre, cifre, colonne, x + printer::textWidthMm(minima, testo.left(n)));
    StampaAdattata(Stampante, x, y, testo, c.inizio, true);
    stampaRiga(Stampante, c.x, y, c.testo, c.size);
}

void StampaACapo(clsTiplex &Stampante, double x, double y, const QString &testo, double destra, double fondo)
{
    const printer::Font f = Stampante.Superficie().font();
    const double riga = printer::lineHeightMm(f);
    for (const QString &linea : righeDelTesto(testo, f, destra - kAriaRiquadro - x)) {
        // Stops at the first line that would pass the bottom, so no line is printed in part; the
        // small tolerance lets a line that ends exactly there pass.
        if (y + riga > fondo + 1e-6)
            break;
        stampaRiga(Stampante, x, y, linea, f.size);
        y += riga;
    }
}

namespace {

// The size StampaNelRiquadro sets a text in, and whether the box holds it
// whole there.
std::pair<double, bool> sizeNelRiquadro(const printer::Font &corrente, double x, double y, const QString &testo,
                                        double destra, double fondo)
{
    printer::Font f = corrente;
    // The text is wrapped again at each size, because a smaller font gains twice: lower lines and
    // often fewer of them. From 10 points it tries 10, 9, 8, 7 and 6; if 6 is still too large the
    // answer is 6 and false, and the printing stops where the box ends.
    for (double size = corrente.size; size >= kSizeMinimaTesto - 1e-6; size = std::floor(size - 0.01)) {
        f.size = size;
        const qsizetype righe = righeDelTesto(testo, f, destra - kAriaRiquadro - x).size();
        if (y + righe * printer::lineHeightMm(f) <= fondo + 1e-6)
            return {size, true};
        if (size - 1 < kSizeMinimaTesto - 1e-6)
            return {size, false};
    }
    return {f.size, false};
}

} // namespace

bool EntraNelRiquadro(clsTiplex &Stampante, double x, double y, const QString &testo, double destra, double fondo)
{
    return sizeNelRiquadro(Stampante.Superficie().font(), x, y, testo, destra, fondo).second;
}

qsizetype CaratteriNelRiquadro(const printer::Font &font, double x, double y, const QString &testo, double destra,
                               double fondo)
{
    const auto [size, intero] = sizeNelRiquadro(font, x, y, testo, destra, fondo);
    if (intero)
        return testo.size();
    printer::Font f = font;
    f.size = size;
    const double riga = printer::lineHeightMm(f);
    // The lines StampaACapo prints, found in the text one after the other.
    qsizetype fine = 0;
    // Size, wrapping and bottom test match those of StampaNelRiquadro, so the count agrees with
    // what is printed; change them together.
    for (const QString &linea : righeDelTesto(testo, f, destra - kAriaRiquadro - x)) {
        if (y + riga > fondo + 1e-6)
            break;
        y += riga;
        // Searching from the end of the previous line finds repeated lines in their own place and
        // steps over line breaks. If the lines are "aaa", "bbb" and "ccc" of "aaa bbb ccc" and two
        // fit, the result is 7, the position after "bbb".
        const qsizetype dove = testo.indexOf(linea, fine);
        if (dove < 0)
            break;
        fine = dove + linea.size();
    }
    return fine;
}

void StampaNelRiquadro(clsTiplex &Stampante, double x, double y, const QString &testo, double destra, double fondo)
{
    const double prima = Stampante.FontSize();
    // The size must be set before StampaACapo, which wraps and measures with the current font.
    Stampante.setFontSize(float(sizeNelRiquadro(Stampante.Superficie().font(), x, y, testo, destra, fondo).first));
    StampaACapo(Stampante, x, y, testo, destra, fondo);
    Stampante.setFontSize(float(prima));
}

PagineCorpo::PagineCorpo(int righe, int perPagina, int sullUltima)
    : righe_(righe), perPagina_(perPagina), sullUltima_(std::clamp(sullUltima, 1, std::max(1, perPagina)))
{
}

bool PagineCorpo::NuovaPagina(int i, bool legataAllaSeguente)
{
    // A page that holds no line: every line, the first too, is past it.
    if (perPagina_ < 1)
        return true;
    // The lines on this page and those still to come are the same sum from
    // line to line of a page: when the page can hold them all it is the last.
    const int restanti = righe_ - i;
    // The last page has its own limit, as it may need room for something else. With 19 lines, 10 a
    // page and 8 on the last, the second page would hold the 9 left but may take only 8, so the
    // pages get 10, 8 and 1. Call this once per line and in order, since it counts the line as
    // placed.
    const int limite = sullaPagina_ + restanti <= perPagina_ ? sullUltima_ : perPagina_;
    // A line tied to the next asks for two places, so the pair is not split across pages; the very
    // last line has nothing to be tied to.
    const int servono = legataAllaSeguente && restanti > 1 ? 2 : 1;
    if (sullaPagina_ > 0 && sullaPagina_ + servono > limite) {
        sullaPagina_ = 1;
        return true;
    }
    ++sullaPagina_;
    return false;
}

void AggiungiCifre(RigaReport &riga, const QString &cifre, int colonne)
{
    // A number too long for its columns is not cut: the line gets blanks and the number goes into
    // Campi with its position. After 12 characters, a 12-digit number in 10 columns is recorded at
    // column 12, and the line still grows by 10, so the following columns stay aligned.
    const QString numero = cifre.trimmed();
    if (numero.size() <= colonne) {
        riga.Testo += QString(colonne - numero.size(), u' ') + numero;
        return;
    }
    riga.Campi << CampoRiga{int(riga.Testo.size()), colonne, numero, true};
    riga.Testo += QString(colonne, u' ');
}

void AggiungiIntero(RigaReport &riga, const QString &testo, int colonne)
{
    colonne = std::max(colonne, 0);
    if (testo.size() <= colonne) {
        riga.Testo += testo.leftJustified(colonne, u' ');
        return;
    }
    const QString intero = testo.trimmed();
    // Fits once its outer blanks are gone. A leading blank is taken as right alignment and kept
    // so: three blanks and "12,5" in 5 columns become one blank and "12,5".
    if (intero.size() <= colonne) {
        riga.Testo += testo.startsWith(u' ') ? intero.rightJustified(colonne, u' ') : intero.leftJustified(colonne, u' ');
        return;
    }
    riga.Campi << CampoRiga{int(riga.Testo.size()), colonne, intero, false};
    riga.Testo += QString(colonne, u' ');
}

RigaReport ComponiRiga(const QVector<PezzoRiga> &pezzi, const QString &separatore)
{
    RigaReport r;
    for (qsizetype i = 0; i < pezzi.size(); ++i) {
        // The separator goes into the text before the piece is added, so the column recorded for a
        // long field already takes it into account.
        if (i > 0)
            r.Testo += separatore;
        const PezzoRiga &p = pezzi[i];
        switch (p.tipo) {
        case PezzoRiga::Testo: r.Testo += p.testo; break;
        case PezzoRiga::Cifre: AggiungiCifre(r, p.testo, p.colonne); break;
        case PezzoRiga::Intero: AggiungiIntero(r, p.testo, p.colonne); break;
        }
    }
    return r;
}

void StampaRigaConCampi(clsTiplex &Stampante, const QString &riga, const QVector<CampoRiga> &campi)
{
    printer::Surface &superficie = Stampante.Superficie();
    // Read before DrawText, which moves the position; the fields need the top of this line.
    const double x0 = superficie.currentX(), y0 = superficie.currentY();
    Stampante.DrawText(riga);
    if (campi.isEmpty())
        return;
    const double dopo = superficie.currentY();
    // The engine's position of the line: the surface's less the offsets.
    Stampante.setCurrentX(0);
    Stampante.setCurrentY(0);
    const double dx = superficie.currentX(), dy = superficie.currentY();
    const printer::Font f = superficie.font();
    // Turns a column into an X by the width of as many blanks, so the fields match the line only
    // in a font of fixed pitch.
    const auto colonnaX = [&](int colonna) { return x0 - dx + printer::textWidthMm(f, QString(colonna, u' ')); };
    // A column of the line that prints something: a character that is not a
    // blank, or the columns of another field.
    int ultima = int(riga.size());
    for (const CampoRiga &c : campi)
        ultima = std::max(ultima, c.colonna + c.colonne);
    // The field being placed is left out of the test, or its own columns would block it; the other
    // fields count as occupied although the line shows blanks there.
    const auto occupata = [&](int k, qsizetype escluso) {
        if (k < riga.size() && riga[k] != u' ')
            return true;
        for (qsizetype j = 0; j < campi.size(); ++j)
            if (j != escluso && k >= campi[j].colonna && k < campi[j].colonna + campi[j].colonne)
                return true;
        return false;
    };
    // With nothing after it on the line, a field may reach the paper's margin.
    const double bordo = superficie.pageSize().width() - std::max(superficie.marginRight(), 0.0) - dx;
    for (qsizetype i = 0; i < campi.size(); ++i) {
        const CampoRiga &c = campi[i];
        const double x = colonnaX(c.colonna);
        // Its room: its columns, and the blanks around them but the one
        // next to what the line prints before and after them.
        int inizio = c.colonna, fine = c.colonna + c.colonne;
        // For a field at columns 12 to 21, with text ending at column 9 and starting again at 25,
        // the free run is 10 to 24. One blank is kept on each side, so the room goes from the
        // start of column 11 to the start of column 24.
        while (inizio > 0 && !occupata(inizio - 1, i))
            --inizio;
        while (fine < ultima && !occupata(fine, i))
            ++fine;
        const double fineColonne = colonnaX(c.colonna + c.colonne);
        // The min and the max on the next line matter when there are no blanks around the field:
        // keeping one free would otherwise take room from its own columns. The half millimetre
        // taken off here is added back by collocaCifre.
        const double sinistra = std::min(colonnaX(inizio > 0 ? inizio + 1 : 0), x) - kAriaRiquadro;
        const double destra = std::max(fine < ultima ? colonnaX(fine - 1) : bordo, fineColonne);
        // Numbers may spread to both sides, while texts keep their start and grow to the right
        // only. The half millimetre added to the text's bounds makes up for the one StampaAdattata
        // takes off.
        if (c.cifre)
            StampaCifreNelloSpazio(Stampante, x, y0 - dy, c.testo, c.colonne, sinistra, destra);
        else
            StampaInteroNelloSpazio(Stampante, x, y0 - dy, c.testo, fineColonne + kAriaRiquadro, destra + kAriaRiquadro);
    }
    // The fields have moved the position, so it is put back to the line's left edge and just under
    // it, as if only the line had been drawn; the offsets are taken off because the setters add
    // them again.
    Stampante.setCurrentX(float(x0 - dx));
    Stampante.setCurrentY(float(dopo - dy));
}

} // namespace FunzioniComuni
