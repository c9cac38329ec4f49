// The maturity and commission prints against the same work done raw, on two
// copies of one company file, in one run:
//   1. 100,000 maturities of 5,000 customers and suppliers: the maturities
//      print sorted by code (open amounts, ageing headings, counterparty and
//      final totals) to a saved print, against a prepared statement with the
//      same selection whose lines are drawn with QPainter into a PDF.
//   2. 50,000 commission lines of 200 agents: a definitive commission
//      statement (printed to a saved print, the lines marked, the agents'
//      totals raised), against the same reads drawn with QPainter and the
//      same updates in one transaction. Both files must end alike.
//   3. The statement of account of a customer with 2,000 documents.
// Prints the times and the ratios.
//   build/bench/maturities/bench_stampe_scadenze
#include "Contesto.h"
#include "EstrattoConto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniStampa.h"
#include "StampaProvvigioni.h"
#include "StampaScadenzario.h"
#include "clsTiplex.h"
#include "forms.h"
#include "prompter.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;

// The generator draws this many rows at random; the 6,000 rows of the statement customer (2,000
// documents of three maturities) come on top, so the ledger holds 106,000.
constexpr int kScadenze = 100000;
constexpr int kControparti = 5000;   // 4,000 customers, 1,000 suppliers
constexpr int kTestate = 10000;      // 5 lines each
constexpr int kAgenti = 200;
constexpr int kDocumentiEstratto = 2000;
// A fixed day, handed both to the library's filter and to the raw side's ageing, so that the
// headings of the two prints do not move with the day of the run. The page headings drawn by the
// raw side still show the current date.
const QDate kDataStampa(2025, 6, 30);

// Pads with zeros to six digits, so 42 becomes "000042" and codes sorted as text keep the order of
// their numbers.
QString codice(int i) { return u"%1"_s.arg(i, 6, 10, QLatin1Char('0')); }

// For statements without parameters or results. A failure prints the SQLite message with the
// statement and ends the program, so callers go on without checking anything.
void esegui(sqlite3 *db, const char *sql)
{
    char *errore = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", errore, sql);
        std::exit(1);
    }
}

// Builds the file that both sides start from: the prototype is copied, then filled through a plain
// SQLite connection. The library's handle is closed before that connection opens the same file.
void riempi(const QString &file)
{
    {
        dao::Database db = CopiaPrototipo(file);
        if (!db.isOpen()) {
            std::fprintf(stderr, "The prototype is not in %s: build first.\n", KN_BUILT_PROGRAM_DIR);
            std::exit(1);
        }
        db.Close();
    }
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    // One transaction holds all the inserts, some 175,000 rows. Without it SQLite would commit
    // after each row and the filling would take far longer.
    esegui(db, "BEGIN");
    esegui(db, "INSERT INTO \"Valute\" (\"Codice valuta\", \"Descrizione Valuta\", \"Numero decimali valuta\", \"Cambio\", "
               "\"Simbolo valuta\") VALUES ('01', 'Euro', 2, 1, 'EUR')");
    // Emptied first, so that the company table ends with exactly one row. Its 26140 is the same
    // ceiling that the library's options and the raw statement use further on; the three must
    // change together.
    esegui(db, "DELETE FROM \"Tabella Azienda\"");
    esegui(db, "INSERT INTO \"Tabella Azienda\" (\"Gestione provvigioni\", \"Mass Enasarco\") VALUES (1, 26140)");
    // A fixed seed repeats the same data at each run with the same standard library. The blocks
    // below share this one generator, so an extra draw anywhere changes all the rows that follow
    // it.
    std::mt19937 caso(20250630);
    {
        Istruzione c(db, u"INSERT INTO \"Anagrafica Clienti\" (\"Codice Cliente\", \"Ragione Sociale\") VALUES (?1, ?2)"_s);
        for (int i = 1; i <= 4000; ++i) {
            c.testo(1, codice(i)).testo(2, u"CLIENTE %1 SPA"_s.arg(i));
            c.esegui();
            // SQLite wants a reset between running a statement and binding its next values; the
            // same holds for the other insert loops.
            c.reset();
        }
        Istruzione f(db, u"INSERT INTO \"Anagrafica Fornitori\" (\"Codice Cliente\", \"Ragione Sociale\") VALUES (?1, ?2)"_s);
        // Supplier codes start again from 000001, so the codes up to 001000 belong both to a
        // customer and to a supplier. Only the type, CL or FO, tells their maturities apart.
        for (int i = 1; i <= 1000; ++i) {
            f.testo(1, codice(i)).testo(2, u"FORNITORE %1 SRL"_s.arg(i));
            f.esegui();
            f.reset();
        }
        // The agents share the same rates, and their two totals start from 0: what these columns
        // hold at the end comes from the commission statement alone.
        Istruzione a(db, u"INSERT INTO \"Anagrafica Agenti\" (\"Codice Agente\", \"Ragione Sociale\", \"Aliquota\", "
                         "\"Perc Ritenuta\", \"Perc Imponibile Ritenuta\", \"Perc Enasarco\", \"Imponibile provvigioni\", "
                         "\"Provvigioni maturate\") VALUES (?1, ?2, 22, 23, 50, 8.5, 0, 0)"_s);
        for (int i = 1; i <= kAgenti; ++i) {
            a.testo(1, codice(i)).testo(2, u"AGENTE %1"_s.arg(i));
            a.esegui();
            a.reset();
        }
    }
    {
        Istruzione s(db, u"INSERT INTO \"Scadenziario\" (\"Numero progressivo\", \"Tipo\", \"Codice Cliente\", "
                         "\"Ragione Sociale\", \"Numero Documento\", \"Serie\", \"Data Documento\", \"Importo Documento\", "
                         "\"Data Scadenza\", \"Tipo di Effetto\", \"Importo Scadenza\", \"Importo Pagato\", \"Codice valuta\", "
                         "\"Cambio\", \"Distinta\", \"Tipo presentazione\", \"Insoluto\", \"Flag Unificata\") "
                         "VALUES (?1, ?2, ?3, ?4, ?5, '', ?6, ?7, ?8, ?9, ?10, ?11, '01', 1, 0, '', ?12, ?13)"_s);
        // RB stands twice, so it is drawn for about a third of the rows. CO, about a sixth, is
        // left out by the raw print's selection.
        const char *const tipi[] = {"RB", "RB", "TR", "RD", "BO", "CO"};
        std::uniform_int_distribution<int> controparte(1, kControparti), giorno(0, 729), centesimi(1000, 500000),
            cento(0, 99), tipo(0, 5);
        // Counts through both loops below, so the progressive number stays unique and the
        // statement customer's rows follow the random ones.
        long numero = 1;
        // Writes one maturity. The caller gives the amount with its sign, negative for a supplier;
        // the document amount is set equal to the maturity's. The type of payment and the
        // unification flag are drawn here, flag 2 for about 2 rows in 100, which the raw print
        // skips.
        auto aggiungi = [&](const QString &t, const QString &c, long documento, const QDate &data, double importo,
                            const QDate &scadenza, double pagato, bool insoluto) {
            s.intero(1, numero++).testo(2, t).testo(3, c).testo(4, u"RAGIONE SOCIALE %1"_s.arg(c)).intero(5, documento);
            s.testo(6, data.toString(Qt::ISODate)).numero(7, importo).testo(8, scadenza.toString(Qt::ISODate));
            s.testo(9, QString::fromLatin1(tipi[tipo(caso)])).numero(10, importo).numero(11, pagato);
            s.intero(12, insoluto ? 1 : 0).intero(13, cento(caso) < 2 ? 2 : 0);
            s.esegui();
            s.reset();
        };
        for (int i = 0; i < kScadenze; ++i) {
            // Numbers above 4000 are suppliers, counted again from 1: 4321 becomes supplier
            // 000321, while 321 is customer 000321.
            const int n = controparte(caso);
            const bool fornitore = n > 4000;
            const double segno = fornitore ? -1 : 1;
            const double importo = segno * centesimi(caso) / 100.0;
            // One draw settles the payment: 0 to 29 fully paid, 30 to 39 half paid, the others
            // unpaid, with 99 also marked "Insoluto". A fully paid row stores the same number in
            // both amount columns, so the difference taken in SQL is exactly 0 and the row drops
            // out of the print.
            const int p = cento(caso);
            // Due dates run from 1 July 2024 to 30 June 2026, about half of them on each side of
            // the print date; the document is dated 30 days earlier.
            const QDate data = QDate(2024, 7, 1).addDays(giorno(caso));
            aggiungi(fornitore ? u"FO"_s : u"CL"_s, codice(fornitore ? n - 4000 : n), i + 1, data.addDays(-30), importo,
                     data, p < 30 ? importo : p < 40 ? importo / 2 : 0, p == 99);
        }
        // The customer of the statement of account: 2,000 documents of three maturities.
        for (int d = 0; d < kDocumentiEstratto; ++d) {
            // Three documents a day. Code 009999 lies outside the random customers, so no other
            // rows mix with its documents. Each one leaves 800 open: 200 on the first maturity,
            // where 100 of 300 is paid, and 300 on each of the other two.
            const QDate data = QDate(2023, 1, 1).addDays(d / 3);
            for (int r = 1; r <= 3; ++r)
                aggiungi(u"CL"_s, u"009999"_s, 900000 + d, data, 300, data.addDays(30 * r), r == 1 ? 100 : 0, false);
        }
    }
    {
        // The fixed header totals match the lines written below: five lines of 200 make the
        // taxable 1000, and five commissions of 10 make 50.
        Istruzione t(db, u"INSERT INTO \"Provvigioni Testate\" (\"Numero Provvigione\", \"Codice Agente\", \"Tipo documento\", "
                         "\"Numero Doc\", \"Serie Doc\", \"Data Documento\", \"Codice Cliente\", \"Totale Documento\", "
                         "\"Totale Imponibile\", \"Totale Provvigione\") VALUES (?1, ?2, ?3, ?4, '', ?5, ?6, 1220, 1000, 50)"_s);
        Istruzione r(db, u"INSERT INTO \"Provvigioni Righe\" (\"Numero Provvigione\", \"Numero Riga\", \"Data Scadenza\", "
                         "\"imponibile\", \"Provvigione\", \"Tipo di Pagamento\", \"Numero Effetto\", \"Maturata\", \"Stampata\", "
                         "\"Descrizione\") VALUES (?1, ?2, ?3, 200, 10, 'RB', ?4, ?5, 0, '')"_s);
        std::uniform_int_distribution<int> agente(1, kAgenti), cliente(1, 4000), giorno(0, 364), cento(0, 99);
        for (int n = 1; n <= kTestate; ++n) {
            const QDate data = QDate(2025, 1, 1).addDays(giorno(caso));
            // About one document in ten is of type N, whose amounts the raw statement subtracts.
            t.intero(1, n).testo(2, codice(agente(caso))).testo(3, cento(caso) < 10 ? u"N"_s : u"F"_s).intero(4, n);
            t.testo(5, data.toString(Qt::ISODate)).testo(6, codice(cliente(caso)));
            t.esegui();
            t.reset();
            // Lines are numbered from 0 without gaps, as the raw reader expects. They fall due 30
            // days apart, so documents late in 2025 have lines due in 2026, outside the period of
            // the statement. The effect number n * 5 + i never repeats: document 1 ends at 9,
            // document 2 starts at 10.
            for (int i = 0; i < 5; ++i) {
                r.intero(1, n).intero(2, i).testo(3, data.addDays(30 * i).toString(Qt::ISODate)).intero(4, n * 5 + i);
                r.intero(5, cento(caso) < 80 ? 1 : 0);
                r.esegui();
                r.reset();
            }
        }
    }
    esegui(db, "COMMIT");
    sqlite3_close(db);
}

// --- QPainter pages, as the raw side draws them

class PaginePdf {
public:
    // Draws text lines downwards from a cursor, y_, kept in device dots. Resolution and page
    // layout are set before the painter begins, so that they hold from the first page. Call
    // intestazione() once before the first riga(): it places the cursor and starts the page count.
    explicit PaginePdf(const QString &pdf) : w_(pdf)
    {
        w_.setResolution(600);
        w_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        p_.begin(&w_);
        corpo_ = QFont(u"Liberation Mono"_s);
        corpo_.setPointSizeF(10);
        grassetto_ = corpo_;
        grassetto_.setBold(true);
        titolo_ = grassetto_;
        titolo_.setPointSizeF(14);
        // The metrics are taken on the PDF writer, which gives the height in its 600 dpi dots
        // rather than in screen pixels. Nine tenths of it is the step for every line, the larger
        // title included.
        interlinea_ = QFontMetricsF(corpo_, &w_).height() * 0.9;
    }
    // Ending the painter completes the PDF, and it must happen while the writer still exists.
    ~PaginePdf() { p_.end(); }
    // Starts a page with its two boxes and resets the line count. The heading texts go through
    // testo(), so they do not count towards the page's limit.
    void intestazione(const QString &titolo)
    {
        // Beginning to paint already opens the first page; a new one is asked for only from the
        // second heading on, or the document would start with a blank sheet.
        if (pagine_++)
            w_.newPage();
        // The width works out at 4 * 15 / 56.7, about 1.06 mm; the second box has half of that.
        p_.setPen(QPen(Qt::black, 4 * 15 / 56.7 * mm_));
        p_.drawRect(QRectF(7 * mm_, 12 * mm_, 270 * mm_, 9 * mm_));
        p_.setPen(QPen(Qt::black, 2 * 15 / 56.7 * mm_));
        p_.drawRect(QRectF(7 * mm_, 21 * mm_, 270 * mm_, 9 * mm_));
        y_ = 14 * mm_;
        testo(titolo_, 3, titolo);
        // The title has moved the cursor down, so it is set back to put date and page number in
        // the same box, at the right.
        y_ = 16 * mm_;
        testo(corpo_, 224, QDate::currentDate().toString(u"dd/MM/yyyy"_s) + u"  Pag. "_s + QString::number(pagine_).rightJustified(4));
        y_ = 22 * mm_;
        testo(corpo_, 0, u"Tipo Pres.:Tutti  Tipo Pag.:Tutti  Periodo:Tutti"_s);
        testo(corpo_, 0, u"Ti. Cod. Ragione Sociale           Descrizione"_s);
        y_ = 31.5 * mm_;
        conta_ = 0;
    }
    // Writes one line, breaking the page first when more than limite lines are already on it: with
    // 43 a page takes 44 lines. A smaller limit breaks earlier. An ageing heading, with 41, thus
    // leaves room for at least two maturity lines below it.
    void riga(const QString &t, bool grassetto, int limite, const QString &titolo)
    {
        if (conta_ > limite) {
            // The closing lines use testo() and not riga(), which would find the page still full
            // and start another break from inside this one. They appear only on pages that
            // continue.
            testo(corpo_, 0, QString(124, u'-'));
            testo(grassetto_, 0, u"ELABORATA PRESSO: "_s + u"Segue ---> "_s);
            intestazione(titolo);
        }
        testo(grassetto ? grassetto_ : corpo_, 0, t);
        ++conta_;
    }
    int pagine() const { return pagine_; }

private:
    // x is in millimetres from the 7 mm left margin. drawText() wants the baseline, so the ascent
    // is added and y_ stays the top of the line; it then moves down one step.
    void testo(const QFont &f, double x, const QString &t)
    {
        p_.setFont(f);
        p_.drawText(QPointF((7 + x) * mm_, y_ + QFontMetricsF(f, &w_).ascent()), t);
        y_ += interlinea_;
    }
    QPdfWriter w_;
    QPainter p_;
    QFont corpo_, grassetto_, titolo_;
    // Dots per millimetre, about 23.6. The 600 must stay equal to the resolution set in the
    // constructor, or boxes and text would be misplaced.
    double mm_ = 600 / 25.4, y_ = 0, interlinea_ = 0;
    int pagine_ = 0, conta_ = 0;
};

// Two decimals, right-aligned in 15 characters; a longer amount is not cut and pushes the rest of
// its line to the right.
QString importo15(double v) { return FunzioniComuni::FormattaDecimali(v, 2).rightJustified(15); }

// 1. The maturities print done raw: the same selection, lines and totals.
int scadenzeRaw(const QString &file, const QString &pdf)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    // A missing paid amount or flag counts as 0, so such rows stay in. The order brings each
    // counterparty's rows together, customer before supplier when they share a code, and by due
    // date so that the ageing headings follow one another.
    Istruzione s(db, u"SELECT \"Tipo\", \"Codice Cliente\", \"Ragione Sociale\", \"Data Scadenza\", \"Tipo di Effetto\", "
                     "\"Numero progressivo\", \"Numero Documento\", \"Data Documento\", "
                     "\"Importo Scadenza\" - ifnull(\"Importo Pagato\", 0), \"Cambio\" FROM \"Scadenziario\" "
                     "WHERE \"Tipo di Effetto\" <> 'CO' AND ifnull(\"Flag Unificata\", 0) <> 2 "
                     "AND \"Importo Scadenza\" - ifnull(\"Importo Pagato\", 0) <> 0 "
                     "ORDER BY \"Codice Cliente\", \"Tipo\", \"Data Scadenza\", \"Numero progressivo\""_s);
    const QString titolo = u" STAMPA SCADENZARIO - Scadenze non pagate o parzialmente pagate"_s;
    PaginePdf pagine(pdf);
    pagine.intestazione(titolo);
    QString chiave, classe;
    double attivo = 0, passivo = 0, totAttivo = 0, totPassivo = 0;
    int stampate = 0;
    // Reads the running sums by reference, so it must be called before they are set back to zero
    // for the next counterparty.
    auto totali = [&] {
        pagine.riga(QString(127, u'-'), false, 39, titolo);
        pagine.riga(u"SALDO "_s + (attivo - passivo >= 0 ? u"ATTIVO "_s : u"PASSIVO"_s) + u" = EUR  "_s
                        + importo15(attivo - passivo) + QString(53, u' ') + u"TOTALI "_s + importo15(attivo) + u' '
                        + importo15(passivo),
                    true, 39, titolo);
        pagine.riga(QString(), false, 39, titolo);
    };
    while (s.riga()) {
        // Type and code together, since the code alone would join customer 000321 with supplier
        // 000321.
        const QString nuova = s.t(0) + s.t(1);
        // The count keeps totals from being printed ahead of the very first counterparty.
        if (stampate > 0 && nuova != chiave) {
            totali();
            attivo = passivo = 0;
        }
        // Forgetting the class gives the new counterparty its own heading even when its first
        // maturity has the same age as the last one of the previous.
        if (nuova != chiave)
            classe.clear();
        chiave = nuova;
        const double importo = s.d(8);
        // A zero rate would divide by zero, so it counts as 1. The sign then picks the column and
        // the absolute value is added: -150 at rate 1 adds 150 to the passive sums.
        const double cambio = s.d(9) == 0 ? 1 : s.d(9);
        (importo > 0 ? attivo : passivo) += std::abs(importo) / cambio;
        (importo > 0 ? totAttivo : totPassivo) += std::abs(importo) / cambio;
        const QDate scadenza = QDate::fromString(s.t(3).left(10), Qt::ISODate);
        // The age class comes from the library's own function, so the raw side needs no copy of
        // its rules.
        const QString c = Scadenzario::ClasseEta(scadenza, kDataStampa);
        if (c != classe) {
            pagine.riga(c, true, 41, titolo);
            classe = c;
        }
        // Type padded to 9, date 8 and " N." 3 make 20 characters. The 26 kept below leave six
        // digits for the progressive number, just enough for 106000.
        const QString descrizione = (s.t(4) + u"       "_s).left(9) + scadenza.toString(u"dd/MM/yy"_s) + u" N."_s + s.t(5);
        const QString valore = importo15(std::abs(importo));
        pagine.riga(s.t(0).left(1) + u' ' + s.t(1) + u' ' + s.t(2).left(25).leftJustified(25) + u' '
                        + descrizione.left(26).leftJustified(26) + u' ' + s.t(6).rightJustified(5) + u"   "_s
                        + QDate::fromString(s.t(7).left(10), Qt::ISODate).toString(u"dd/MM/yyyy"_s) + QString(10, u' ')
                        + u"EUR   "_s + (importo > 0 ? valore + QString(16, u' ') : QString(16, u' ') + valore),
                    false, 43, titolo);
        ++stampate;
    }
    // The loop closes a counterparty only when the next one arrives, so the last is closed here,
    // before the final totals. With no rows nothing is added to the heading.
    if (stampate > 0) {
        totali();
        pagine.riga(QString(127, u'-'), false, 40, titolo);
        pagine.riga(u"SALDO FINALE "_s + importo15(totAttivo - totPassivo) + u"TOTALI FINALI "_s + importo15(totAttivo)
                        + importo15(totPassivo),
                    true, 40, titolo);
    }
    s.reset();
    sqlite3_close(db);
    return stampate;
}

// 2. The definitive commission statement done raw.
int provvigioniRaw(const QString &file, const QString &pdf)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    // Sorted by agent, so that a change of code marks the end of an agent's documents. The outer
    // join keeps a document whose customer has no record.
    Istruzione testate(db, u"SELECT t.\"Numero Provvigione\", t.\"Codice Agente\", t.\"Tipo documento\", t.\"Numero Doc\", "
                           "t.\"Data Documento\", t.\"Codice Cliente\", c.\"Ragione Sociale\" FROM \"Provvigioni Testate\" t "
                           "LEFT JOIN \"Anagrafica Clienti\" c ON c.\"Codice Cliente\" = t.\"Codice Cliente\" "
                           "ORDER BY t.\"Codice Agente\", t.\"Tipo documento\", t.\"Numero Doc\", t.\"Serie Doc\", t.\"Data Documento\""_s);
    Istruzione righe(db, u"SELECT \"Numero Riga\", \"Data Scadenza\", \"imponibile\", \"Provvigione\", \"Tipo di Pagamento\", "
                         "\"Numero Effetto\", \"Maturata\", \"Stampata\" FROM \"Provvigioni Righe\" WHERE \"Numero Provvigione\" = ?1 "
                         "ORDER BY \"Numero Riga\""_s);
    Istruzione agente(db, u"SELECT \"Ragione Sociale\", \"Aliquota\", \"Perc Ritenuta\", \"Perc Imponibile Ritenuta\", "
                          "\"Perc Enasarco\" FROM \"Anagrafica Agenti\" WHERE \"Codice Agente\" = ?1"_s);
    const QString titolo = u" STAMPA PROVVIGIONI "_s;
    PaginePdf pagine(pdf);
    pagine.intestazione(titolo);
    // The key of a printed line, kept until the update after the document.
    struct Marca {
        qint64 numero, riga;
    };
    std::vector<Marca> marche;
    // Taxable and commission per agent for the final update; i and t hold the same sums for the
    // printed totals but start again with each agent.
    QMap<QString, std::pair<double, double>> totali;
    QString corrente;
    double i = 0, t = 0;
    int stampate = 0;
    // Prints the current agent's totals and net, so it must run before corrente, i and t change.
    // With commissions of 1000 and the rates of the test data: VAT 220, withholding 23% of half,
    // 115, Enasarco 85, net 1000 + 220 - 115 - 85 = 1020.
    auto chiudiAgente = [&] {
        pagine.riga(QString(92, u' ') + QString(14, u'-') + u' ' + QString(14, u'-'), false, 41, titolo);
        pagine.riga(QString(85, u' ') + u"Totali "_s + importo15(i) + importo15(t) + u" +"_s, true, 41, titolo);
        agente.testo(1, corrente);
        // If the agent has no record the rates stay 0 and the net equals the commissions.
        double aliquota = 0, ritenuta = 0, quota = 0, enasarco = 0;
        if (agente.riga()) {
            aliquota = agente.d(1);
            ritenuta = agente.d(2);
            quota = agente.d(3);
            enasarco = agente.d(4);
        }
        agente.reset();
        const double iva = aliquota * t / 100, rit = ritenuta * (quota * t / 100) / 100,
                     ena = std::min(t / 100 * enasarco, 26140.0);
        pagine.riga(QString(93, u' ') + u"Iva al "_s + importo15(iva), false, 41, titolo);
        pagine.riga(QString(71, u' ') + u"Ritenuta d'acconto "_s + importo15(rit), false, 41, titolo);
        pagine.riga(QString(91, u' ') + u"Enasarco "_s + importo15(ena), false, 41, titolo);
        pagine.riga(QString(107, u' ') + QString(14, u'-'), false, 41, titolo);
        pagine.riga(QString(94, u' ') + u"NETTO DOVUTO "_s + importo15(t + iva - rit - ena), true, 41, titolo);
    };
    while (testate.riga()) {
        const QString codiceAgente = testate.t(1);
        if (codiceAgente != corrente) {
            // The first agent uses the page opened before the loop; later ones close the previous
            // agent and begin a new page.
            if (!corrente.isEmpty()) {
                chiudiAgente();
                pagine.intestazione(titolo);
            }
            corrente = codiceAgente;
            i = t = 0;
            pagine.riga(QString(), false, 41, titolo);
            pagine.riga(u" Cod. Agente : "_s + codiceAgente, true, 41, titolo);
            pagine.riga(QString(), false, 41, titolo);
        }
        const bool nota = testate.t(2) == u"N"_s;
        righe.intero(1, testate.i(0));
        qint64 atteso = 0;
        while (righe.riga() && righe.i(0) == atteso++) {
            const QDate data = QDate::fromString(righe.t(1).left(10), Qt::ISODate);
            // Takes matured lines not yet printed and due within 2025, both ends included. These
            // are the dates and the type of statement that main gives the library, so the two must
            // change together.
            if (righe.i(7) != 0 || data < QDate(2025, 1, 1) || data > QDate(2025, 12, 31) || righe.i(6) == 0)
                continue;
            const double imponibile = nota ? -righe.d(2) : righe.d(2), provvigione = nota ? -righe.d(3) : righe.d(3);
            i += imponibile;
            t += provvigione;
            marche.push_back({testate.i(0), righe.i(0)});
            // An entry arises only with a printed line, so agents without any are left out of the
            // update.
            auto &tot = totali[codiceAgente];
            tot.first += imponibile;
            tot.second += provvigione;
            pagine.riga(u' ' + testate.t(5) + u' ' + testate.t(6).leftJustified(40) + u' ' + data.toString(u"dd/MM/yyyy"_s)
                            + u' ' + righe.t(4) + u"   "_s + righe.t(5).rightJustified(5) + u' ' + testate.t(2) + u' '
                            + testate.t(3).rightJustified(5) + u"   "_s + testate.t(4).left(10) + u' ' + importo15(imponibile)
                            + importo15(provvigione) + u" Si"_s,
                        false, 41, titolo);
            ++stampate;
        }
        // Needed before the next document's number is bound, also when the loop has stopped with a
        // row still at hand.
        righe.reset();
    }
    if (!corrente.isEmpty())
        chiudiAgente();
    // After the document: the marks and the totals in one transaction.
    esegui(db, "BEGIN IMMEDIATE");
    // A line already marked does not match the condition and is left as it is.
    Istruzione marca(db, u"UPDATE \"Provvigioni Righe\" SET \"Stampata\" = 1 WHERE \"Numero Provvigione\" = ?1 AND "
                         "\"Numero Riga\" = ?2 AND (\"Stampata\" = 0 OR \"Stampata\" IS NULL)"_s);
    for (const Marca &m : marche) {
        marca.intero(1, m.numero).intero(2, m.riga);
        marca.esegui();
        marca.reset();
    }
    // A null total counts as 0; without ifnull the sum would be null and the commission lost.
    Istruzione alza(db, u"UPDATE \"Anagrafica Agenti\" SET \"Imponibile provvigioni\" = ifnull(\"Imponibile provvigioni\", 0) + ?1, "
                        "\"Provvigioni maturate\" = ifnull(\"Provvigioni maturate\", 0) + ?2 WHERE \"Codice Agente\" = ?3"_s);
    for (auto it = totali.cbegin(); it != totali.cend(); ++it) {
        alza.numero(1, it->first).numero(2, it->second).testo(3, it.key());
        alza.esegui();
        alza.reset();
    }
    esegui(db, "COMMIT");
    testate.reset();
    sqlite3_close(db);
    return stampate;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform when the application object is built, so this has to come first; the
    // run then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir cartella;
    const QString libreria = cartella.filePath(u"LIBARCHI.MDB"_s), grezzo = cartella.filePath(u"SQLARCHI.MDB"_s);
    std::printf("Filling the company file...\n");
    riempi(libreria);
    // Copied before the library opens the file, so both sides start from the same data and their
    // results can be compared.
    QFile::copy(libreria, grezzo);

    // The library's prints find the open company file, the decimals and the currency symbol in
    // this shared context, which must be filled before they are called.
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(libreria);
    c.DecimaliImporti = 2;
    c.DecimaliCambi = 7;
    c.SimboloValutaConto = u"EUR"_s;
    forms::ScriptedPrompter messaggi;

    // 1. The maturities print.
    Scadenzario::Filtro f;
    f.PerCodice = true;
    f.DataStampa = kDataStampa;
    Cronometro tl;
    int stampateLib = 0, pagineLib = 0;
    {
        clsTiplex t;
        t.setPrintDestination(3);
        t.setFileName(cartella.filePath(u"scadenzario.ant"_s));
        t.setOrientation(2);
        FunzioniComuni::IniziaStampa(t);
        stampateLib = Scadenzario::Stampa(t, f);
        pagineLib = t.Documento().pageCount();
    }
    const Cronometro::Tempi lib1 = tl.tempi();
    Cronometro tr;
    const int stampateRaw = scadenzeRaw(grezzo, cartella.filePath(u"scadenzario.pdf"_s));
    const Cronometro::Tempi raw1 = tr.tempi();
    std::printf("Maturities print by code, %d maturities of %d counterparties: %d printed (raw %d), %d pages\n", kScadenze,
                kControparti, stampateLib, stampateRaw, pagineLib);
    std::printf("  library (saved print): %9.1f ms (cpu %9.1f ms)\n", lib1.wall, lib1.cpu);
    std::printf("  raw SQL + QPainter PDF: %8.1f ms (cpu %9.1f ms)\n", raw1.wall, raw1.cpu);
    bench::StampaRapporto("  library/raw", lib1, raw1, 3.0);
    bench::Esiti esiti;
    // The result is recorded and the run goes on to the other parts; the exit code is taken from
    // these checks at the end.
    esiti.Confronta("  maturities printed", stampateLib == stampateRaw);

    // 2. The definitive commission statement.
    Provvigioni::OpzioniStampa o;
    // Period, matured lines only and the 26140 ceiling repeat what the raw statement has written
    // into its code.
    o.Da = QDate(2025, 1, 1);
    o.A = QDate(2025, 12, 31);
    o.DataStampa = kDataStampa.toString(u"dd/MM/yyyy"_s);
    o.Definitiva = true;
    o.Tipo = Provvigioni::TipoProvvigioni::SoloMaturate;
    o.Netto = true;
    o.MassEnasarco = Currency(26140);
    Cronometro tl2;
    int provvLib = 0;
    {
        clsTiplex t;
        t.setPrintDestination(3);
        t.setFileName(cartella.filePath(u"provvigioni.ant"_s));
        t.setOrientation(2);
        FunzioniComuni::IniziaStampa(t);
        provvLib = Provvigioni::Stampa(t, o);
    }
    const Cronometro::Tempi lib2 = tl2.tempi();
    // The library lets go of its file before the summary below reads it; closing it here keeps
    // that work out of both times.
    c.DbAzienda.Close();
    Cronometro tr2;
    const int provvRaw = provvigioniRaw(grezzo, cartella.filePath(u"provvigioni.pdf"_s));
    const Cronometro::Tempi raw2 = tr2.tempi();
    // The sums are rounded to cents because the two sides may add the amounts in different ways,
    // and tiny differences in the last binary digits would make the compared texts differ.
    const auto riepilogo = {"SELECT count(*) FROM \"Provvigioni Righe\" WHERE \"Stampata\" <> 0",
                            "SELECT round(sum(\"Imponibile provvigioni\"), 2), round(sum(\"Provvigioni maturate\"), 2) "
                            "FROM \"Anagrafica Agenti\""};
    const QString a = RiepilogoFile(libreria, riepilogo), b = RiepilogoFile(grezzo, riepilogo);
    std::printf("Definitive commission statement, %d lines of %d agents: %d printed (raw %d); files: %s| %s\n",
                kTestate * 5, kAgenti, provvLib, provvRaw, qPrintable(a), qPrintable(b));
    std::printf("  library: %9.1f ms (cpu %9.1f ms)\n", lib2.wall, lib2.cpu);
    std::printf("  raw SQL: %9.1f ms (cpu %9.1f ms)\n", raw2.wall, raw2.cpu);
    bench::StampaRapporto("  library/raw", lib2, raw2, 3.0);
    // Equal summaries mean the same number of marked lines and the same agents' totals in both
    // files; the printed counts are compared besides.
    esiti.Confronta("  lines printed, marks and agents' totals", a == b && provvLib == provvRaw);

    // 3. The statement of account.
    c.DbAzienda = c.WsAzienda.OpenDatabase(libreria);
    Cronometro te;
    const EstrattoConto::Estratto e =
        EstrattoConto::CaricaEstrattoConto({.Tipo = u"CL"_s, .Codice = u"009999"_s, .Aperte = false, .ConEmissione = true});
    const Cronometro::Tempi est = te.tempi();
    std::printf("Statement of account, %d documents (%lld rows): %.1f ms (cpu %.1f ms)\n", e.Documenti,
                qlonglong(e.Righe.size()), est.wall, est.cpu);
    bench::StampaLimite("  the statement of account", est.wall, "ms", 1000);
    c.DbAzienda.Close();
    // Messages raised by the library during the run were collected instead of answered by a user;
    // they are printed here but do not change the exit code.
    if (!messaggi.shown.isEmpty())
        std::printf("messages: %s\n", qPrintable(messaggi.prompts().join(u" / "_s)));
    return esiti.Uscita();
}
