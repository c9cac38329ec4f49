/*
 * Draws the article register on a clsTiplex page in one of three layouts. StampaArticoli fills a
 * ReportArticoli whose `disegna` callback runs DisegnaArticoli; that queries the articles, starts
 * the pages and passes one record at a time, wrapped in an Articolo, to the drawing function of
 * the layout. They share the vertical offset `r`, 0 at the start of a page and advanced after each
 * article, and the font and draw width set on the page object. Column positions are plain numbers
 * written in both the header and the row functions, so moving a column means changing both.
 */
#include "StampaArticoli.h"
#include "DisegnoStampa.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "clsTiplex.h"
#include "dao.h"
#include "fonts.h"
#include "modRete.h"
#include "vb.h"
#include <QDate>

namespace articles {

namespace {

namespace fcStampaArticoli = FunzioniComuni;

using disegno::Riquadro;
QString sinistra(const QString &s, int n) { return disegno::Sinistra(s, n); }
// A number right-aligned in `n` characters, never cut: one that is longer
// keeps every digit, and is printed between its cell's lines
// (cifreEntro).
QString destra(const QString &s, int n) { return s.trimmed().rightJustified(n, QLatin1Char(' ')); }

// One article as the layouts print it.
class Articolo {
public:
    // Holds a reference to the recordset and copies nothing, so each getter reads whatever record
    // is current when it is called. DisegnaArticoli builds a new one in each turn of its loop;
    // none may be used after the recordset has moved on or closed.
    explicit Articolo(dao::Recordset &rs) : rs_(rs) {}
    vb::Variant v(const char *campo) const { return rs_(QString::fromUtf8(campo)).Value(); }
    QString t(const char *campo, int n) const
    {
        const vb::Variant x = v(campo);
        return sinistra(x.isNull() ? QString() : x.toString(), n);
    }
    QString peso(const char *campo) const { return destra(vb::Format(numero(campo), QStringLiteral("#,###,##0.0#")), 12); }
    QString quantita(const char *campo) const { return destra(vb::Format(numero(campo), QStringLiteral("###,###,##0.0#")), 14); }
    QString importo(const char *campo, int n = 14) const { return destra(fcStampaArticoli::FormattaImportoValuta(numero(campo)), n); }
    // `n` is the width of the amount alone: with a three-character symbol and `n` at 12 the text
    // is 15 characters long. The blanks of the padding fall between the symbol and the digits.
    QString simbolo(const char *campo, int n) const { return fcStampaArticoli::Contesto().SimboloValutaConto.left(3) + importo(campo, n); }
    QString data(const char *campo, int n) const
    {
        const vb::Variant x = v(campo);
        return sinistra(x.isNull() ? QString() : x.toDate().toString(QStringLiteral("dd/MM/yyyy")), n);
    }
    // The units and the multiplier, in 12 characters before the second unit:
    // a longer multiplier whole, a blank and the second unit after it
    // (scriviEntro keeps them in their cell).
    QString unita() const
    {
        const QString prima = t("Unità di Misura", 2).trimmed() + QStringLiteral(" = ") + vb::Format(numero("Moltiplicatore"));
        // The test is `<` and not `<=`: "PZ = 1234567" has exactly 12 characters, and padding it
        // to 12 would leave the second unit stuck to the last digit. After "PZ = 6" come six
        // blanks, and the second unit starts at the thirteenth character.
        return (prima.size() < 12 ? prima.leftJustified(12, QLatin1Char(' ')) : prima + QLatin1Char(' ')) + t("Unità di Misura 2", 2);
    }
    QString iva() const { return t("Codice Iva", 3).trimmed() + QLatin1Char('-') + t("Descrizione Iva", 20); }
    QString gruppo() const
    {
        const QString s = t("Codice Sottogruppo", 3).trimmed();
        // Two characters, the slash and three more make the limit of 6, so 12 and 034 come out
        // whole as 12/034. Without a sub-group the slash goes too.
        return sinistra(t("Codice Gruppo", 2).trimmed() + (s.isEmpty() ? QString() : QLatin1Char('/') + s), 6);
    }
    // Null counts as 0, so a cost or quantity that was never filled in is printed as a formatted
    // zero, not as an empty cell.
    double numero(const char *campo) const
    {
        const vb::Variant x = v(campo);
        return x.isNull() ? 0 : x.toDouble();
    }

private:
    dao::Recordset &rs_;
};

void scrivi(clsTiplex &t, double x, double y, const QString &s) { disegno::Scrivi(t, x, y, s); }
// A value kept left of `regola`, the line that closes its column: smaller
// where the column is too narrow for it, never cut.
void scriviEntro(clsTiplex &t, double x, double y, const QString &s, double regola)
{
    fcStampaArticoli::StampaAdattata(t, x, y, s, regola, true);
}
// A number between the lines of its cell (FunzioniComuni::StampaCifreNellaCella).
void cifreEntro(clsTiplex &t, double x, double y, const QString &s, double sinistra, double destra)
{
    fcStampaArticoli::StampaCifreNellaCella(t, x, y, s, sinistra, destra);
}
void linea(clsTiplex &t, double x1, double y1, double x2, double y2) { disegno::Linea(t, x1, y1, x2, y2); }
void riquadro(clsTiplex &t, double x1, double y1, double x2, double y2) { Riquadro(t, x1, y1, x2, y2); }

// Indexed by `tipo`, so the order must follow TipoStampaArticoli, and `tipo` must be one of its
// three values, 0 to 2.
const char *const kTitoli[] = {"STAMPA ARTICOLI SINTETICA", "STAMPA ARTICOLI ANALITICA", "STAMPA DATI CONTABILI"};

struct ColonnaStampa {
    const char *testo;
    double x;
};
// Each label stands 0.5 to the right of the line that opens its column (the first one, of the
// frame at 5), and sintetica() repeats the same x for the values.
const ColonnaStampa kSintetica[] = {{"C.Art", 5.5}, {"Descrizione Articolo", 30.5}, {"UM", 88.5}, {"Cod e Desc. Iva", 121.5}, {"Gr/Sot", 165.5},
                              {"Peso N/L", 178.5}};
const double kSepSintetica[] = {30, 88, 121, 165, 178};
const ColonnaStampa kContabili[] = {{"C.Art", 6},          {"Descrizione Articolo", 31}, {"Data U.Acq", 85},   {"Ul.Cos.Acq.", 106},
                              {"Pen.Cos.Acq.", 136}, {"Tot Qta Car.", 166},        {"Tot Val.Car.", 191}, {"Qta Ul.Mese", 220.5},
                              {"Val.Ul.Mese", 245}};
const double kSepContabili[] = {30, 84, 105, 135, 165, 189.5, 219.5, 244};

// Called once for each page, before its first article. It leaves size 9, not bold, and draw width
// 1; the layouts then set the size they need.
void intestazione(clsTiplex &t, int tipo, int pagina)
{
    const bool sintetica = tipo == StampaSintetica;
    const double destro = sintetica ? 203 : 275;
    t.setDrawWidth(4);
    riquadro(t, 5, 7, destro, 18);
    t.setDrawWidth(1);
    t.setFontBold(true);
    t.setFontSize(20);
    scrivi(t, 7, 10, QString::fromLatin1(kTitoli[tipo]));
    t.setFontSize(9);
    if (tipo != StampaAnalitica) {
        riquadro(t, 5, 20, destro, 25);
        if (sintetica) {
            for (const ColonnaStampa &c : kSintetica)
                scrivi(t, c.x, 20.5, QString::fromUtf8(c.testo));
            for (double x : kSepSintetica)
                linea(t, x, 20, x, 25);
        } else {
            for (const ColonnaStampa &c : kContabili)
                scrivi(t, c.x, 20.5, QString::fromUtf8(c.testo));
            for (double x : kSepContabili)
                linea(t, x, 20, x, 25);
        }
    }
    scrivi(t, sintetica ? 150 : 217, 11,
           QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  Pag. ")
               + QString::number(pagina).rightJustified(4, QLatin1Char(' ')));
    t.setFontBold(false);
}

// One article takes 8 units: texts at r + 27 and r + 30, cell lines from r + 25 to r + 33. At r =
// 0 the lines start at 25, where the header's strip ends, and the bottom of a row is the top of
// the next, so the columns run unbroken down the page.
void sintetica(clsTiplex &t, const Articolo &a, double r)
{
    t.setFontSize(8);
    scrivi(t, 5.5, r + 27, a.t("Codice Articolo", 13));
    scrivi(t, 30.5, r + 27, a.t("Descrizione articolo", 30));
    scrivi(t, 30.5, r + 30, a.t("Descrizione articolo 2", 30));
    scriviEntro(t, 88.5, r + 27, a.unita(), 121);
    scrivi(t, 121.5, r + 27, a.iva());
    scrivi(t, 165.5, r + 27, a.gruppo());
    cifreEntro(t, 178.5, r + 27, a.peso("Peso Netto"), 178, 203);
    cifreEntro(t, 178.5, r + 30, a.peso("Peso Lordo"), 178, 203);
    for (double x : {5.0, 30.0, 88.0, 121.0, 165.0, 178.0, 203.0})
        linea(t, x, r + 25, x, r + 33);
    linea(t, 5, r + 33, 203, r + 33);
}

// Same row height as sintetica(). The pairs of limits given to cifreEntro are the x of the lines
// drawn at the end, so the two must be changed together.
void contabile(clsTiplex &t, const Articolo &a, double r)
{
    t.setFontSize(8);
    scrivi(t, 6, r + 27, a.t("Codice Articolo", 13));
    scrivi(t, 31, r + 27, a.t("Descrizione articolo", 30));
    scrivi(t, 31, r + 30, a.t("Descrizione articolo 2", 30));
    scrivi(t, 85, r + 27, a.data("Data ultimo acquisto", 10));
    // The figures whole within their cells.
    cifreEntro(t, 106, r + 27, a.simbolo("Ultimo costo acquisto", 14), 105, 135);
    cifreEntro(t, 136, r + 27, a.simbolo("Penultimo costo acquisto", 14), 135, 165);
    cifreEntro(t, 165, r + 27, a.quantita("Tot fiscale qta car"), 165, 189.5);
    cifreEntro(t, 190, r + 27, a.simbolo("Tot fiscale val car", 14), 189.5, 219.5);
    cifreEntro(t, 220, r + 27, a.quantita("Qta car ultimo mese"), 219.5, 244);
    cifreEntro(t, 245, r + 27, a.simbolo("Val car ultimo mese", 14), 244, 275);
    for (double x : {5.0, 30.0, 84.0, 105.0, 135.0, 165.0, 189.5, 219.5, 244.0, 275.0})
        linea(t, x, r + 25, x, r + 33);
    linea(t, 5, r + 33, 275, r + 33);
}

// Called twice for each supplier by scheda(): first for the labels, then 5 lower for the values.
// `n` becomes part of the field names, so 2 reads `Codice Fornitore 2`, `Ragione Sociale Fornitore
// 2` and so on.
void fornitore(clsTiplex &t, const Articolo &a, int n, double y, bool etichette)
{
    const QByteArray k = QByteArray::number(n);
    if (etichette) {
        t.setFontBold(true);
        scrivi(t, 5.5, y, QStringLiteral("Co.For."));
        scrivi(t, 19, y, QStringLiteral("Ragione Sociale"));
        scrivi(t, 99.5, y, QStringLiteral("Ult.Acq."));
        scrivi(t, 116.5, y, QStringLiteral("Imp.Ult.Acq."));
        t.setFontBold(false);
        return;
    }
    // The joined name is a temporary QByteArray that lives to the end of the whole statement, so
    // the pointer from constData() is good while the getter runs; kept in a variable for later,
    // that pointer would dangle.
    scrivi(t, 5.5, y, a.t(("Codice Fornitore " + k).constData(), 6));
    scrivi(t, 19, y, a.t(("Ragione Sociale Fornitore " + k).constData(), 40));
    scriviEntro(t, 99.5, y, a.data(("Data Ultimo Acquisto " + k).constData(), n == 1 ? 10 : 12), 114);
    cifreEntro(t, 118, y, a.importo(("Importo Ultimo Acquisto " + k).constData()), 114, 143);
}

// A card fills r + 20 to r + 65. Frames come first, in width 2, then the inner lines in width 1,
// then the texts. Each band of 10 from r + 30 to r + 60 is split into a label strip and a value
// strip of 5 each.
void scheda(clsTiplex &t, const Articolo &a, double r)
{
    t.setDrawWidth(2);
    riquadro(t, 5, r + 20, 114, r + 30);
    riquadro(t, 5, r + 30, 275, r + 60);
    riquadro(t, 5, r + 40, 275, r + 50);
    riquadro(t, 5, r + 60, 275, r + 65);
    linea(t, 143, r + 30, 143, r + 60);
    t.setDrawWidth(1);
    linea(t, 5, r + 25, 114, r + 25);
    for (double y : {35.0, 45.0, 55.0})
        linea(t, 5, r + y, 275, r + y);
    linea(t, 32, r + 20, 32, r + 30);
    for (double x : {18.0, 99.0, 114.0})
        linea(t, x, r + 30, x, r + 60);
    // The right half, from 143 on, has different columns in each band, so this loop and the next
    // two each cover one band of 10. The limits given to scriviEntro and cifreEntro further down
    // are these same numbers.
    for (double x : {176.0, 193.0, 210.0, 223.0})
        linea(t, x, r + 30, x, r + 40);
    for (double x : {148.5, 165.0, 182.0, 199.0, 211.0, 237.0, 251.0})
        linea(t, x, r + 40, x, r + 50);
    for (double x : {170.0, 191.0, 218.0, 239.0, 263.0})
        linea(t, x, r + 50, x, r + 60);
    linea(t, 18, r + 60, 18, r + 65);

    t.setFontSize(8);
    const auto etichetta = [&t](double x, double y, const char *s) {
        t.setFontBold(true);
        scrivi(t, x, y, QString::fromUtf8(s));
        t.setFontBold(false);
    };
    etichetta(5.5, r + 20.5, "Codice articolo");
    etichetta(32.5, r + 20.5, "Descrizione articolo");
    t.setFontBold(true);
    scrivi(t, 5.5, r + 25.5, a.t("Codice Articolo", 13));
    scrivi(t, 32.5, r + 25.5, a.t("Descrizione articolo", 30));
    scrivi(t, 91, r + 25.5, a.t("Descrizione articolo 2", 30));
    t.setFontBold(false);
    for (int n = 1; n <= 3; ++n) {
        const double y = r + 30.5 + (n - 1) * 10;
        fornitore(t, a, n, y, true);
        fornitore(t, a, n, y + 5, false);
    }
    // Data 1: units, weights, group, VAT.
    etichetta(143.5, r + 30.5, "U.M.");
    etichetta(176.5, r + 30.5, "Peso Lor.");
    etichetta(193.5, r + 30.5, "Peso Net.");
    etichetta(210.5, r + 30.5, "Gr/Sot");
    etichetta(223.5, r + 30.5, "Cod e Desc. Iva");
    scriviEntro(t, 143.5, r + 35.5, a.unita(), 176);
    // Weights and quantities in the millions within their cells.
    cifreEntro(t, 172, r + 35.5, a.peso("Peso Lordo"), 176, 193);
    cifreEntro(t, 189, r + 35.5, a.peso("Peso Netto"), 193, 210);
    scrivi(t, 210.5, r + 35.5, a.gruppo());
    scrivi(t, 223.5, r + 35.5, a.iva());
    // Data 2: stock levels and costs.
    etichetta(143.5, r + 40.5, "MMI");
    etichetta(149, r + 40.5, "Lotto R.");
    etichetta(165.5, r + 40.5, "Scor.Min.");
    etichetta(182.5, r + 40.5, "Scor.Max");
    etichetta(199.5, r + 40.5, "GG App.");
    etichetta(211.5, r + 40.5, "Costo ST.");
    etichetta(237.5, r + 40.5, "Ult.Acq.");
    etichetta(251.5, r + 40.5, "Ul.Cos.Acq.");
    cifreEntro(t, 144.5, r + 45.5, destra(a.v("Max Mesi Invenduto").toString(), 2), 143, 148.5);
    // The x of 140.5 lies left of the cell, which goes from 148.5 to 165, because the text begins
    // with the blanks that pad it to 14 characters; the last two arguments say where the digits
    // belong.
    cifreEntro(t, 140.5, r + 45.5, a.quantita("Lotto Riordino"), 148.5, 165);
    cifreEntro(t, 157.5, r + 45.5, a.quantita("Scorta Minima"), 165, 182);
    cifreEntro(t, 174.5, r + 45.5, a.quantita("Scorta Massima"), 182, 199);
    cifreEntro(t, 203, r + 45.5, destra(a.v("Giorni Approvvigionamento").toString(), 4), 199, 211);
    cifreEntro(t, 211.5, r + 45.5, a.simbolo("Costo Standard", 12), 211, 237);
    scriviEntro(t, 237.5, r + 45.5, a.data("Data ultimo acquisto", 12), 251);
    cifreEntro(t, 251.5, r + 45.5, a.importo("Ultimo costo acquisto"), 251, 275);
    // Data 3: purchase and load totals, commission band.
    etichetta(143.5, r + 50.5, "Pen.Cos.Acq.");
    etichetta(170.5, r + 50.5, "Tot Qta Car.");
    etichetta(191.5, r + 50.5, "Tot Val.Car.");
    etichetta(218.5, r + 50.5, "Qta Ul.Mese");
    etichetta(239.5, r + 50.5, "Val.Ul.Mese");
    etichetta(263.5, r + 50.5, "Sc.Pro.");
    cifreEntro(t, 143.5, r + 55.5, a.simbolo("Penultimo costo acquisto", 12), 143, 170);
    cifreEntro(t, 166.5, r + 55.5, a.quantita("Tot fiscale qta car"), 170, 191);
    cifreEntro(t, 191.5, r + 55.5, a.importo("Tot fiscale val car"), 191, 218);
    cifreEntro(t, 214.5, r + 55.5, a.quantita("Qta car ultimo mese"), 218, 239);
    cifreEntro(t, 238, r + 55.5, a.importo("Val car ultimo mese"), 239, 263);
    scrivi(t, 270.5, r + 55.5, disegno::Destra(a.v("Scaglione provvigioni").toString(), 2));
    etichetta(5.5, r + 60.5, "Note");
    // The notes' 177 characters reach past the card's edge at 275 in size
    // 7: smaller where they would.
    t.setFontSize(7);
    scriviEntro(t, 18.5, r + 60.5, a.t("Note", 177), 275);
}

} // namespace

// The rows must fit the height: 32 rows of 8 starting at 25 end at 281 on a page 29.66 cm high, 22
// rows end at 201 on one of 20.96 cm, and the third card ends at 174. Check these sums before
// raising a count or a row height.
PaginaStampaArticoli PaginaArticoli(int tipo)
{
    switch (tipo) {
    case StampaAnalitica: return {20.96, 29.66, 3};
    case StampaDatiContabili: return {20.96, 29.66, 22};
    default: return {29.66, 20.96, 32};
    }
}

int DisegnaArticoli(clsTiplex &t, const SceltaStampaArticoli &s, const Avanzamento &avanzamento)
{
    // The condition follows WHERE directly, so it has to be a complete one even when the filters
    // are open. Its values travel apart, in `parametri`, and are bound to the query.
    const CondizioneSql c = CondizioneArticoli(s.filtri);
    dao::Recordset rs = fcStampaArticoli::Contesto().DbAzienda.OpenRecordset(
        QStringLiteral("SELECT a.* FROM [Anagrafica Articoli] AS a WHERE ") + c.sql
            + (s.perDescrizione ? QStringLiteral(" ORDER BY a.[Descrizione articolo], a.[Codice Articolo]") : QStringLiteral(" ORDER BY a.[Codice Articolo]")),
        dao::dbOpenSnapshot, 0, c.parametri);
    const int perPagina = PaginaArticoli(s.tipo).perPagina;
    int n = 0, sullaPagina = 0, pagina = 0;
    double r = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const Articolo a(rs);
        if (avanzamento)
            avanzamento(a.t("Codice Articolo", 13).trimmed());
        // A new page only when an article follows a full one.
        if (pagina == 0 || sullaPagina == perPagina) {
            if (pagina > 0)
                t.NewPage();
            // `pagina` is 0 until the first article, so an empty selection draws no header, and
            // the first page of the started document is used without a NewPage.
            intestazione(t, s.tipo, ++pagina);
            sullaPagina = 0;
            r = 0;
        }
        switch (s.tipo) {
        case StampaSintetica:
            sintetica(t, a, r);
            r += 8;
            break;
        case StampaDatiContabili:
            contabile(t, a, r);
            r += 8;
            break;
        default:
            // Cards step by 53, so `r` is 3, 56 and 109 when they are drawn. A card is 45 high,
            // which leaves 8 free between one and the next.
            r += 3;
            scheda(t, a, r);
            r += 50;
            break;
        }
        ++sullaPagina;
        ++n;
    }
    rs.Close();
    return n;
}

EsitoReport StampaArticoli(const SceltaStampaArticoli &s, const QString &caption, const Avanzamento &avanzamento)
{
    const PaginaStampaArticoli p = PaginaArticoli(s.tipo);
    ReportArticoli r;
    r.altezza = p.altezza;
    r.larghezza = p.larghezza;
    r.tabella = QStringLiteral("Anagrafica Articoli");
    r.vuota = r.nessunDato = QStringLiteral("Nessun dato da stampare!");
    r.titoloVuota = r.titoloNessunDato = QStringLiteral("STAMPA - Comando stampa");
    r.disegna = [&](clsTiplex &t) { return DisegnaArticoli(t, s, avanzamento); };
    // Only 380 has a text of its own; for the others the message carries the number itself.
    r.errore = [](int n) {
        return n == 380 ? QStringLiteral("Utilizzato FONT/CARATTERE non supportato dalla STAMPANTE!")
                        : QStringLiteral("Errore non gestito. Codice: ") + QString::number(n);
    };
    r.titoloErrore = caption + QStringLiteral(" - Errore!");
    r.stileErrore = forms::vbCritical;
    return EseguiReport(r);
}

} // namespace articles
