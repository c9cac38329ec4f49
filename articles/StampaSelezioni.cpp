/*
 * Prints two kinds of report: article stock on landscape pages and price lists on portrait ones.
 * StampaScorte and StampaListini fill a ReportArticoli and pass it to EseguiReport, with
 * DisegnaScorte or DisegnaListini as the callback that queries, filters, breaks pages and returns
 * how many lines it drew. Both keep a vertical offset `r`, set to 0 on a new page and raised by 4
 * for each line, from which texts and column lines are placed. A print by group needs
 * AggiornaGruppiPrezzi to have copied each article's group into its price rows first, because the
 * query sorts on those copies.
 */
#include "StampaSelezioni.h"
#include "DisegnoStampa.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniStampa.h"
#include "GiacenzaEsatta.h"
#include "LetturaRecord.h"
#include "clsTiplex.h"
#include "dao.h"
#include "modRete.h"
#include "vb.h"
#include <QHash>

namespace articles {

namespace {

namespace fcStampaSelezioni = FunzioniComuni;

// Null reads as 0 here and as an empty text in testo(), so a missing stock figure or threshold
// takes part in the comparisons of DaStampare as zero.
double numeroStampaSelezioni(const vb::Variant &v) { return v.isNull() ? 0 : v.toDouble(); }
QString testo(const vb::Variant &v) { return v.isNull() ? QString() : v.toString(); }
QString sinistraStampaSelezioni(const QString &s, int n) { return disegno::Sinistra(s, n, false); }
// A number right-aligned in `n` characters, never cut: drawn between the
// lines of its cell (cifreInCella), smaller when it is longer.
QString destraStampaSelezioni(const QString &s, int n) { return s.trimmed().rightJustified(n, QLatin1Char(' ')); }
void cifreInCella(clsTiplex &t, double x, double y, const QString &s, double sinistra, double destra)
{
    fcStampaSelezioni::StampaCifreNellaCella(t, x, y, s, sinistra, destra);
}
void scriviStampaSelezioni(clsTiplex &t, double x, double y, const QString &s) { disegno::Scrivi(t, x, y, s); }
void lineaStampaSelezioni(clsTiplex &t, double x1, double y1, double x2, double y2) { disegno::Linea(t, x1, y1, x2, y2); }
void riquadroStampaSelezioni(clsTiplex &t, double x1, double y1, double x2, double y2) { disegno::Riquadro(t, x1, y1, x2, y2); }
// Taken from the system clock at each page header. It is not `s.oggi`, the day from which
// DaStampare counts the unsold days.
QString oggi() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
QString gruppoSotto(const QString &g, const QString &s)
{
    return (g.trimmed() + (s.trimmed().isEmpty() ? QString() : QLatin1Char('/') + s.trimmed())).left(6);
}
QString quantita(double q) { return vb::Format(q, QStringLiteral("###,###,##0.00")); }

// --- Stock reports

struct ColonnaScorta {
    const char *testo;
    double x;
};
// The left edge and the lines up to the end of the stock column are the same in all the stock
// reports; from 175 on each report has its own, given by separatori().
const double kSepComuni[] = {5, 39, 108, 120, 140, 175};

// Each list closes with 275, the right edge of the frame. Header and page end both take their
// lines from here, while labels and values have an x of their own and must be moved by hand.
QVector<double> separatori(int modo)
{
    switch (modo) {
    case Invenduto:
    case InvendutoDallaData: return {212, 240, 268, 275};
    case SottoScorta:
    case SopraScorta: return {205, 234, 263, 275};
    default: return {208, 241, 275};
    }
}

QString titoloScorte(const SceltaScorte &s)
{
    switch (s.modo) {
    case Invenduto: return QStringLiteral("INVENDUTO");
    case InvendutoDallaData: return QStringLiteral("INVENDUTO DAL ") + s.dallaData.toString(QStringLiteral("dd/MM/yyyy"));
    case SottoScorta: return QStringLiteral("SOTTO SCORTA MINIMA ");
    case SopraScorta: return QStringLiteral("SOPRA SCORTA MASSIMA");
    default: return QStringLiteral("STAMPA ORDINATO/IMPEGNATO");
    }
}

void intestazioneScorte(clsTiplex &t, const SceltaScorte &s, int pagina, const QString &azienda)
{
    t.setDrawWidth(4);
    riquadroStampaSelezioni(t, 5, 7, 275, 18);
    t.setDrawWidth(1);
    riquadroStampaSelezioni(t, 5, 20, 275, 25);
    t.setFontBold(true);
    t.setFontSize(20);
    scriviStampaSelezioni(t, 7, 10, titoloScorte(s));
    t.setFontSize(10);
    QVector<ColonnaScorta> proprie;
    switch (s.modo) {
    case Invenduto:
    case InvendutoDallaData:
        proprie = {{"Qta Scarichi", 178}, {"Ul.Vend.", 214}, {"Gg trasc.", 242}, {"MM", 270}};
        break;
    case SottoScorta:
    case SopraScorta:
        proprie = {{"Disponibilità", 176}, {s.modo == SottoScorta ? "Scorta min" : "Scorta max", 206}, {"Lotto", 235}, {"Forn.", 264}};
        break;
    default:
        proprie = {{"Impegnato", 177}, {"Ordinato", 210}, {"Disponibilità", 243}};
    }
    for (const ColonnaScorta &c : proprie)
        scriviStampaSelezioni(t, c.x, 20.5, QString::fromUtf8(c.testo));
    for (double x : separatori(s.modo))
        lineaStampaSelezioni(t, x, 20, x, 25);
    scriviStampaSelezioni(t, 217, 8, QStringLiteral("Data: ") + oggi() + QStringLiteral("  Pag. ") + QString::number(pagina).rightJustified(4, QLatin1Char(' ')));
    t.setFontSize(7);
    scriviStampaSelezioni(t, 202, 14, QStringLiteral("Azienda: ") + azienda);
    t.setFontSize(9);
    for (const ColonnaScorta &c : {ColonnaScorta{"Codice", 7}, {"Descrizione", 41}, {"UM", 110}, {"Gr.Merc.", 122}, {"Esistenza", 142}})
        scriviStampaSelezioni(t, c.x, 20.5, QString::fromUtf8(c.testo));
    t.setFontBold(false);
    for (double x : kSepComuni)
        lineaStampaSelezioni(t, x, 20, x, 25);
}

// Draws the column lines of a whole page in one go, so it runs only when the page is complete and
// `r` stands one line past the last text. After 42 lines `r` is 168 and the lines end at 195. It
// has to come before NewPage and before `r` goes back to 0.
void righeColonne(clsTiplex &t, int modo, double r)
{
    QVector<double> xs(std::begin(kSepComuni), std::end(kSepComuni));
    xs += separatori(modo);
    for (double x : xs)
        lineaStampaSelezioni(t, x, 25, x, r + 27);
    lineaStampaSelezioni(t, 5, r + 27, 275, r + 27);
}

// --- Price lists

struct Listino {
    QString descrizione, valuta;
};

// Called for each new page. The reset comes first and the offsets after it, so the offsets in
// force while the page is drawn are the ones set here.
void intestazioneListini(clsTiplex &t, const SceltaListini &s, int pagina)
{
    fcStampaSelezioni::ReimpostaStampa(t);
    t.setOffsetX(2);
    t.setOffsetY(0);
    t.setDrawWidth(4);
    riquadroStampaSelezioni(t, 5, 7, 202, 18);
    t.setDrawWidth(1);
    riquadroStampaSelezioni(t, 5, 20, 202, 25);
    t.setFontBold(true);
    t.setFontSize(16);
    scriviStampaSelezioni(t, 7, 9, s.completa ? QStringLiteral("STAMPA LISTINI COMPLETA") : QStringLiteral("STAMPA LISTINI SINTETICA"));
    t.setFontSize(10);
    scriviStampaSelezioni(t, 148, 10, QStringLiteral("Data ") + oggi() + QStringLiteral("  Pag. ") + QString::number(pagina));
    // Each block below adds the lines of the columns it prints, so a column left out gets none.
    // 153.8 and 177.5 can be added twice, which just draws the same line again.
    QVector<double> sep;
    if (s.ordine == PerListino) {
        scriviStampaSelezioni(t, 5.5, 20.5, QStringLiteral("Listino"));
        scriviStampaSelezioni(t, 35, 20.5, QStringLiteral("Articolo"));
        scriviStampaSelezioni(t, 63, 20.5, QStringLiteral("Descrizione"));
        scriviStampaSelezioni(t, 119, 20.5, QStringLiteral("Val."));
        sep = {32.5, 62.5, 118};
    } else {
        scriviStampaSelezioni(t, 5.5, 20.5, QStringLiteral("Articolo"));
        scriviStampaSelezioni(t, 34, 20.5, QStringLiteral("Descrizione"));
        scriviStampaSelezioni(t, 90, 20.5, QStringLiteral("Listino"));
        scriviStampaSelezioni(t, 120, 20.5, QStringLiteral("Val."));
        sep = {32.5, 89, 119};
    }
    if (!s.soloScontati) {
        scriviStampaSelezioni(t, 130, 20.5, s.secondaUnita ? QStringLiteral("Prezzo 2^UM") : QStringLiteral("Prezzo"));
        sep << 129 << 153.8;
    }
    if (s.sconti) {
        scriviStampaSelezioni(t, 154, 20.5, QStringLiteral("Sc.1"));
        scriviStampaSelezioni(t, 166, 20.5, QStringLiteral("Sc.2"));
        sep << 153.8 << 165.5 << 177.5;
    }
    if (s.completa) {
        scriviStampaSelezioni(t, 178, 20.5, s.soloScontati ? QStringLiteral("Prezzo") : QStringLiteral("Prezzo Sc."));
        sep << 177.5;
    }
    for (double x : sep)
        lineaStampaSelezioni(t, x, 20, x, 26);
    t.setFontBold(false);
}

} // namespace

// ---------------------------------------------------------------- stock reports

namespace {
// The braces fill QuantitaContabile by position, so this order has to match the order of its
// fields. Two figures swapped would still compile and give wrong stock.
FunzioniComuni::QuantitaContabile quantitaScorta(const ScortaArticolo &a)
{
    return {a.giacenzaIniziale, a.carichi, a.altriCarichi, a.scarichi, a.altriScarichi, a.impegnato, a.ordinato};
}
} // namespace

double ScortaArticolo::Esistenza() const { return quantitaScorta(*this).Esistenza(); }
double ScortaArticolo::Disponibilita() const { return quantitaScorta(*this).Disponibilita(); }

bool DaStampare(const SceltaScorte &s, const ScortaArticolo &a)
{
    switch (s.modo) {
    // A limit of 0 means no limit, and the article is left out. Months are counted as 30 days and
    // must exceed the limit: with a limit of 3, 90 days are not enough and 120 are.
    case Invenduto: return a.maxMesi != 0 && a.Giorni(s.oggi) / 30 > a.maxMesi;
    // An article never sold has no valid date and is left out; so is one last sold on `dallaData`
    // itself.
    case InvendutoDallaData: return a.ultimaVendita.isValid() && a.ultimaVendita < s.dallaData;
    case SottoScorta:
    case SopraScorta: {
        // Any other `controllo` takes the smaller of the two figures. With stock 10, availability
        // 4 and a minimum of 5 the article is listed, since 4 is under 5. Against a maximum the
        // same choice means that both figures must be over it: 120 and 80 do not pass a maximum of
        // 100.
        const double q = s.controllo == ControlloEsistenza       ? a.Esistenza()
                         : s.controllo == ControlloDisponibilita ? a.Disponibilita()
                                                                 : std::min(a.Esistenza(), a.Disponibilita());
        // A quantity equal to the threshold is not listed, on either side.
        return s.modo == SottoScorta ? q < a.scortaMinima : q > a.scortaMassima;
    }
    default: return s.ancheZero || a.impegnato != 0 || a.ordinato != 0;
    }
}

int DisegnaScorte(clsTiplex &t, const SceltaScorte &s, const Avanzamento &avanzamento)
{
    const QString azienda = fcStampaSelezioni::RecordLetto(QStringLiteral("Tabella Azienda")).testo(QStringLiteral("Ragione Sociale"));
    const CondizioneSql c = CondizioneArticoli(s.filtri);
    // The inner join leaves out articles without a row in Contabile Articoli. The article filters
    // go into the SQL, while the test on stock runs afterwards in DaStampare, since it works on
    // computed figures.
    dao::Recordset rs = fcStampaSelezioni::Contesto().DbAzienda.OpenRecordset(
        QStringLiteral("SELECT c.*, a.[Descrizione articolo] AS DescrizioneAnagrafica, a.[Unità di Misura], a.[Codice Gruppo], a.[Codice Sottogruppo], "
                       "a.[Codice Fornitore 1], a.[Max Mesi Invenduto], a.[Scorta Minima], a.[Scorta Massima], a.[Lotto Riordino] "
                       "FROM [Contabile Articoli] AS c INNER JOIN [Anagrafica Articoli] AS a ON a.[Codice Articolo] = c.[Codice Articolo] WHERE ")
            + c.sql + QStringLiteral(" ORDER BY c.[Codice Articolo]"),
        dao::dbOpenSnapshot, 0, c.parametri);
    int n = 0, sullaPagina = 0, pagina = 0;
    double r = 0;
    const auto v = [&rs](const char *campo) { return rs(QString::fromUtf8(campo)).Value(); };
    for (; !rs.Eof(); rs.MoveNext()) {
        // A new object for each record: when the stored date is null `ultimaVendita` stays
        // invalid, and the previous article's date cannot carry over.
        ScortaArticolo a;
        a.giacenzaIniziale = numeroStampaSelezioni(v("Quantità Giacenza Iniziale"));
        a.carichi = numeroStampaSelezioni(v("Quantità Carichi"));
        a.altriCarichi = numeroStampaSelezioni(v("Quantità altri Carichi"));
        a.scarichi = numeroStampaSelezioni(v("Quantità Scarichi"));
        a.altriScarichi = numeroStampaSelezioni(v("Quantità altri Scarichi"));
        a.impegnato = numeroStampaSelezioni(v("Quantità Impegnato"));
        a.ordinato = numeroStampaSelezioni(v("Quantità Ordinato"));
        // The stored date itself: no century to rebuild.
        if (!v("Data Ultima Vendita").isNull())
            a.ultimaVendita = v("Data Ultima Vendita").toDate();
        a.maxMesi = numeroStampaSelezioni(v("Max Mesi Invenduto"));
        a.scortaMinima = numeroStampaSelezioni(v("Scorta Minima"));
        a.scortaMassima = numeroStampaSelezioni(v("Scorta Massima"));
        // Skipped before the page check, so articles that do not qualify use no line, open no page
        // and are not reported to `avanzamento`.
        if (!DaStampare(s, a))
            continue;
        const QString codice = testo(v("Codice Articolo"));
        if (pagina == 0 || sullaPagina == 42) {
            // A new page only when a line follows a full one.
            if (pagina > 0) {
                righeColonne(t, s.modo, r);
                t.NewPage();
            }
            intestazioneScorte(t, s, ++pagina, azienda);
            sullaPagina = 0;
            r = 0;
        }
        t.setFontSize(9);
        const double y = r + 26;
        scriviStampaSelezioni(t, 7, y, sinistraStampaSelezioni(codice, 13));
        scriviStampaSelezioni(t, 41, y, sinistraStampaSelezioni(testo(v("DescrizioneAnagrafica")), 30));
        scriviStampaSelezioni(t, 110, y, sinistraStampaSelezioni(testo(v("Unità di Misura")), 2));
        scriviStampaSelezioni(t, 122, y, gruppoSotto(testo(v("Codice Gruppo")), testo(v("Codice Sottogruppo"))));
        scriviStampaSelezioni(t, 142, y, quantita(a.Esistenza()));
        switch (s.modo) {
        case Invenduto:
        case InvendutoDallaData:
            scriviStampaSelezioni(t, 178, y, quantita(a.scarichi));
            scriviStampaSelezioni(t, 214, y, a.ultimaVendita.isValid() ? a.ultimaVendita.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("__/__/____"));
            cifreInCella(t, 242, y, destraStampaSelezioni(QString::number(a.Giorni(s.oggi)), 10), 240, 268);
            cifreInCella(t, 270, y, destraStampaSelezioni(QString::number(a.maxMesi), 2), 268, 275);
            break;
        case SottoScorta:
        case SopraScorta:
            scriviStampaSelezioni(t, 175.5, y, quantita(a.Disponibilita()));
            scriviStampaSelezioni(t, 205.5, y, quantita(s.modo == SottoScorta ? a.scortaMinima : a.scortaMassima));
            scriviStampaSelezioni(t, 235, y, quantita(numeroStampaSelezioni(v("Lotto Riordino"))));
            scriviStampaSelezioni(t, 262.8, y, sinistraStampaSelezioni(testo(v("Codice Fornitore 1")), 6));
            break;
        default:
            scriviStampaSelezioni(t, 177, y, quantita(a.impegnato));
            scriviStampaSelezioni(t, 210, y, quantita(a.ordinato));
            scriviStampaSelezioni(t, 243, y, quantita(a.Disponibilita()));
        }
        r += 4;
        ++sullaPagina;
        ++n;
        if (avanzamento)
            avanzamento(codice);
    }
    rs.Close();
    // The loop closes a page only when a further line follows, so the last one is closed here.
    // With no line drawn `pagina` is still 0 and there is nothing to close.
    if (pagina > 0)
        righeColonne(t, s.modo, r);
    return n;
}

EsitoReport StampaScorte(const SceltaScorte &s, const QString &caption, const Avanzamento &avanzamento)
{
    ReportArticoli r;
    r.altezza = 20.96;
    r.larghezza = 29.66;
    r.tabella = QStringLiteral("Contabile Articoli");
    r.vuota = r.nessunDato = QStringLiteral("Nessun dato da stampare.");
    r.titoloVuota = QStringLiteral("STAMPA - Comando stampa");
    r.titoloNessunDato = caption;
    r.disegna = [&](clsTiplex &t) { return DisegnaScorte(t, s, avanzamento); };
    r.errore = [](int n) {
        return n == 28 ? QStringLiteral("Memoria esaurita per completare l'elaborazione!")
               : n == 482 ? QStringLiteral("Errore sulla stampante!")
                          : QStringLiteral("Errore non gestito!");
    };
    r.titoloErrore = caption;
    return EseguiReport(r);
}

// ---------------------------------------------------------------- price lists

double PrezzoSecondaUnita(double prezzo, double moltiplicatore) { return moltiplicatore == 0 ? prezzo : prezzo / moltiplicatore; }

// The second discount applies to what the first one leaves: 100 with discounts of 10 and 5 gives
// 90, then 85.5, not 85. Nothing is rounded here; that is left to the formatting.
double PrezzoScontato(double prezzo, double sconto1, double sconto2)
{
    const double d1 = prezzo - prezzo * sconto1 / 100;
    return d1 - d1 * sconto2 / 100;
}

// The description of a group itself is looked up with a sub-group of one blank; the sub-group's
// own text is then added after a slash. An engine error is shown to the user, the locks are
// released and the answer is an empty text, so the print goes on without the description.
QString GetDesGruppi(const QString &gruppo, const QString &sottogruppo)
{
    try {
        QString r = fcStampaSelezioni::TestoRecord(QStringLiteral("Gruppi Merceologici"), {gruppo.trimmed(), QStringLiteral(" ")}, QStringLiteral("Descrizione"));
        if (!sottogruppo.trimmed().isEmpty())
            r += QLatin1Char('/')
                 + fcStampaSelezioni::TestoRecord(QStringLiteral("Gruppi Merceologici"), {gruppo.trimmed(), sottogruppo.trimmed()}, QStringLiteral("Descrizione"));
        return r;
    } catch (const dao::DaoError &e) {
        fcStampaSelezioni::Avviso(QStringLiteral("Errore non gestito. Codice: ") + QString::number(e.Number()), forms::vbExclamation,
                   QStringLiteral("Funzione GETDESGRUPPI"));
        modRete::RilasciaBlocchiDB();
        return {};
    }
}

// Brings the copies of group, sub-group and description in the price rows in line with the article
// register. Both steps run in one transaction, and dbFailOnError makes a failed update raise an
// error instead of passing unnoticed.
void AggiornaGruppiPrezzi()
{
    modRete::InUnaTransazione([](dao::Database &db) {
        // Rows whose article is gone get empty group fields; the others their article's.
        db.Execute(QStringLiteral("UPDATE [Prezzi Di Listino] SET [Codice Gruppo] = '', [Codice Sottogruppo] = '', [Descrizione articolo] = '' "
                                  "WHERE [Codice Articolo] NOT IN (SELECT [Codice Articolo] FROM [Anagrafica Articoli])"),
                   dao::dbFailOnError);
        dao::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT [Codice Articolo], [Codice Gruppo], [Codice Sottogruppo], [Descrizione articolo] FROM [Anagrafica Articoli]"),
            dao::dbOpenSnapshot);
        struct A {
            QString codice;
            vb::Variant g, s, d;
        };
        QVector<A> articoli;
        // The whole register is read into memory and the recordset closed before the first update,
        // so this read is not open while rows are written. The copied fields stay variants, which
        // keeps a null apart from an empty text.
        for (; !rs.Eof(); rs.MoveNext())
            articoli << A{rs.Fields(0).Value().toString(), rs.Fields(1).Value(), rs.Fields(2).Value(), rs.Fields(3).Value()};
        rs.Close();
        for (const A &a : articoli)
            db.Execute(QStringLiteral("UPDATE [Prezzi Di Listino] SET [Codice Gruppo] = ?, [Codice Sottogruppo] = ?, [Descrizione articolo] = ? "
                                      "WHERE [Codice Articolo] = ?"),
                       dao::dbFailOnError, {a.g, a.s, a.d, a.codice});
    });
}

int DisegnaListini(clsTiplex &t, const SceltaListini &s, const Avanzamento &avanzamento)
{
    QHash<QString, Listino> listini;
    {
        dao::Recordset l = fcStampaSelezioni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT [Numero Listino], [Descrizione Listino], [Codice valuta] FROM [Anagrafica Listini]"), dao::dbOpenSnapshot);
        for (; !l.Eof(); l.MoveNext())
            listini.insert(l.Fields(0).Value().toString(), Listino{testo(l.Fields(1).Value()), testo(l.Fields(2).Value())});
        l.Close();
    }
    // Not const, because the list bounds are added to its parameters. They are bound by position,
    // so each value must be appended together with its `?` and after those of the condition.
    CondizioneSql c = CondizioneArticoli(s.filtri);
    QString sql = QStringLiteral("SELECT p.[Codice Articolo], p.[Numero Listino], p.Prezzo, p.[Sconto 1], p.[Sconto 2], a.[Descrizione articolo], "
                                 "a.Moltiplicatore, a.[Codice Gruppo], a.[Codice Sottogruppo], a.Obsoleto "
                                 "FROM [Prezzi Di Listino] AS p INNER JOIN [Anagrafica Articoli] AS a ON a.[Codice Articolo] = p.[Codice Articolo] WHERE ")
                  + c.sql;
    if (!s.daListino.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND p.[Numero Listino] >= ?");
        c.parametri << CodiceListino(s.daListino);
    }
    if (!s.aListino.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND p.[Numero Listino] <= ?");
        c.parametri << CodiceListino(s.aListino);
    }
    // The order by group sorts on the copies held in `p`, not on the register, so
    // AggiornaGruppiPrezzi has to run before. The loop below compares the group read from `a`:
    // with copies out of date, one group could come up under several headings.
    sql += s.ordine == PerListino ? QStringLiteral(" ORDER BY p.[Numero Listino], p.[Codice Articolo]")
           : s.ordine == PerGruppo
               ? QStringLiteral(" ORDER BY p.[Codice Gruppo], p.[Codice Sottogruppo], p.[Descrizione articolo], p.[Codice Articolo], p.[Numero Listino]")
               : QStringLiteral(" ORDER BY p.[Codice Articolo], p.[Numero Listino]");
    dao::Recordset rs = fcStampaSelezioni::Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot, 0, c.parametri);
    int n = 0, sullaPagina = 0, pagina = 0;
    double r = 0;
    QString gruppoPrecedente;
    bool primo = true;
    // The page is checked before each line: a new one only when a line follows a full one.
    const auto riga = [&] {
        // The first page takes 61 lines and the later ones 60. Group headings count as lines too,
        // since they also go through riga().
        if (pagina == 0 || sullaPagina == (pagina == 1 ? 61 : 60)) {
            if (pagina > 0)
                t.NewPage();
            intestazioneListini(t, s, ++pagina);
            sullaPagina = 0;
            r = 0;
        }
        ++sullaPagina;
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        // Fields go by position in the SELECT: 0 and 1 are the article and list codes, 2 the
        // price, 3 and 4 the discounts, 5 the description, 6 the multiplier, 7 and 8 the group and
        // sub-group, 9 the obsolete flag. A column inserted there shifts those after it.
        const auto v = [&rs](int i) { return rs.Fields(i).Value(); };
        // Null counts as not obsolete. The test comes before the heading, so a group with only
        // obsolete articles gets none when they are left out.
        if (!s.obsoleti && !v(9).isNull() && v(9).toBool())
            continue;
        const QString codice = testo(v(0)), numeroListino = testo(v(1));
        const Listino l = listini.value(numeroListino);
        // A list missing from the register gives an empty Listino. With no currency, or one whose
        // symbol is blank, the symbol of the account currency is printed instead.
        QString simbolo = l.valuta.trimmed().isEmpty() ? QString() : fcStampaSelezioni::SimboloValuta(l.valuta.trimmed());
        if (simbolo.trimmed().isEmpty())
            simbolo = fcStampaSelezioni::Contesto().SimboloValutaConto;
        double p = numeroStampaSelezioni(v(2));
        // The price goes to the second unit before the discounts: 12 with a multiplier of 6
        // becomes 2, and 10 per cent off that gives 1.80. A multiplier of 0 or null leaves the
        // price as it is.
        if (s.secondaUnita)
            p = PrezzoSecondaUnita(p, numeroStampaSelezioni(v(6)));
        // Without `sconti` both are 0, so PrezzoScontato gives back `p` and the last column shows
        // the undiscounted price.
        const double sc1 = s.sconti ? numeroStampaSelezioni(v(3)) : 0, sc2 = s.sconti ? numeroStampaSelezioni(v(4)) : 0;
        const QString valuta = l.valuta.trimmed();
        const auto prezzo = [&valuta](double x) { return destraStampaSelezioni(fcStampaSelezioni::FormattaImportoValuta(x, valuta, true), 14); };
        if (s.ordine == PerGruppo) {
            const QString g = testo(v(7)), sg = testo(v(8));
            // The tab keeps the two parts apart: without it 1 and 23 would give the same key as 12
            // and 3.
            const QString chiave = g + QLatin1Char('\t') + sg;
            if (primo || chiave != gruppoPrecedente) {
                riga();
                const double y = r + 26;
                lineaStampaSelezioni(t, 5, r + 20, 5, r + 29);
                t.setFontSize(9);
                t.setFontBold(true);
                scriviStampaSelezioni(t, 5.5, y, gruppoSotto(g, sg));
                lineaStampaSelezioni(t, 32.5, r + 20, 32.5, r + 29);
                scriviStampaSelezioni(t, 33, y, GetDesGruppi(g, sg));
                t.setFontBold(false);
                lineaStampaSelezioni(t, 129, r + 20, 129, r + 29);
                lineaStampaSelezioni(t, 153.8, r + 20, 153.8, r + 29);
                r += 4;
                gruppoPrecedente = chiave;
                primo = false;
            }
        }
        // This may open a page and set `r` to 0, so `y` has to be worked out after it. The group
        // heading is not repeated on the new page.
        riga();
        const double y = r + 26;
        t.setFontSize(9);
        // With braces this is a list holding the one value 5, the left edge; round brackets would
        // make five zeros.
        QVector<double> sep{5};
        if (s.ordine == PerListino) {
            scriviStampaSelezioni(t, 5.5, y, numeroListino);
            scriviStampaSelezioni(t, 11, y, sinistraStampaSelezioni(l.descrizione, 12));
            scriviStampaSelezioni(t, 35, y, sinistraStampaSelezioni(codice, 13));
            scriviStampaSelezioni(t, 63, y, sinistraStampaSelezioni(testo(v(5)), 28));
            scriviStampaSelezioni(t, 119, y, sinistraStampaSelezioni(simbolo, 5));
            sep << 34.5 << 62.5 << 118;
        } else {
            scriviStampaSelezioni(t, 5.5, y, sinistraStampaSelezioni(codice, 13));
            scriviStampaSelezioni(t, 33, y, sinistraStampaSelezioni(testo(v(5)), 28));
            scriviStampaSelezioni(t, 90, y, numeroListino);
            scriviStampaSelezioni(t, 95, y, sinistraStampaSelezioni(l.descrizione, 12));
            scriviStampaSelezioni(t, 121, y, sinistraStampaSelezioni(simbolo, 5));
            sep << 32.5 << 89 << 119;
        }
        if (!s.soloScontati) {
            cifreInCella(t, 125.5, y, prezzo(p), 129, 153.8);
            sep << 129 << 153.8;
        }
        if (s.sconti) {
            cifreInCella(t, 153, y, destraStampaSelezioni(vb::Format(sc1, QStringLiteral("##0.00")), 6), 153.8, 165.5);
            cifreInCella(t, 165, y, destraStampaSelezioni(vb::Format(sc2, QStringLiteral("##0.00")), 6), 165.5, 177.5);
            sep << 153.8 << 165.5 << 177.5;
        }
        if (s.completa) {
            cifreInCella(t, 174, y, prezzo(PrezzoScontato(p, sc1, sc2)), 177.5, 202);
            sep << 177.5;
        }
        sep << 202;
        // The lines are 9 long while rows step by 4, so they overlap from row to row and make one
        // unbroken column line.
        for (double x : sep)
            lineaStampaSelezioni(t, x, r + 20, x, r + 29);
        r += 4;
        ++n;
        if (avanzamento)
            avanzamento(codice);
    }
    rs.Close();
    // `r` already stands one step past the last line, so this rule falls below its text and closes
    // the table.
    if (pagina > 0)
        lineaStampaSelezioni(t, 5, r + 26, 202, r + 26);
    return n;
}

EsitoReport StampaListini(const SceltaListini &s, const Avanzamento &avanzamento)
{
    ReportArticoli r;
    r.altezza = 29.66;
    r.larghezza = 20.96;
    r.tabella = QStringLiteral("Prezzi Di Listino");
    r.vuota = r.nessunDato = QStringLiteral("Nessun dato da stampare!");
    r.titoloVuota = r.titoloNessunDato = QStringLiteral("STAMPA LISTINI - Comando STAMPA");
    // Only the order by group reads the copied fields, so the other orders print without writing
    // to the archive.
    if (s.ordine == PerGruppo)
        r.prima = [&avanzamento] {
            if (avanzamento)
                avanzamento(QStringLiteral("Elab. gruppi merceologici in archivio"));
            AggiornaGruppiPrezzi();
        };
    r.disegna = [&](clsTiplex &t) { return DisegnaListini(t, s, avanzamento); };
    r.errore = [](int) { return QStringLiteral("Errore sulla stampante!"); };
    r.titoloErrore = QStringLiteral("STAMPA");
    return EseguiReport(r);
}

} // namespace articles
