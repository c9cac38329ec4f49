// The movement inquiry and the movement print, against the same work done
// raw, in one run:
//   (a) the inquiry's search over 1,000,000 movement rows (200 articles of
//       5,000 rows, one transport document of discounts in ten rows, and
//       each article's opening movements of two closings): one article, and
//       every article with the values net of the document's discounts;
//       against one raw SELECT in the same order with the same arithmetic
//       (VAT separated, discounts in cascade, the rate), the same balance
//       (started again by each opening movement) and the same texts of the
//       grid's cells;
//   (b) the movement print of 100,000 rows to PDF through clsTiplex and the
//       PDF renderer, against the same lines drawn with QPainter straight
//       into a QPdfWriter from one raw SELECT;
//   (c) the inquiry's window filled with 2,000 and 6,000 rows of one
//       article, while a second station saves a movement, asked to as the
//       fill reads its first row: the seconds until the grid shows every row (target 2 s
//       for 6,000), and how long the other station's save took (target 1 s).
// Prints the seconds and the ratios service / raw.
//   build/bench/warehouse/bench_interrogazione [movement rows] [printed rows] [rows of the window's article...]
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniStampa.h"
#include "MovimentiArticolo.h"
#include "StampaMovimenti.h"
#include "clsTiplex.h"
#include "frmMovimentiArticolo.h"
#include "modRete.h"
#include "prompter.h"
#include "render.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include "support/Ripetizioni.h"
#include "vb.h"
#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Qt::Literals::StringLiterals;

// With the default million rows, row i goes to article i % 200, so an article gets 5,000 rows. The
// label "one article (5,000 rows)" in main is fixed text that matches that default count.
constexpr int kArticoli = 200;
// Transport rows name document movimento % kDocumenti + 1, which stays within 1 to 1000, so a
// header with discounts exists for every one of them.
constexpr int kDocumenti = 1000;

// The number is padded with zeros to six digits, so 7 gives ART000007 and the text order of the
// codes is also their numeric order.
QString codiceArticolo(int i) { return u"ART%1"_s.arg(i, 6, 10, QLatin1Char('0')); }

// `righe` rows spread over `articoli` articles; every tenth row a transport-document row.
void prepara(const QString &file, int righe, int articoli = kArticoli)
{
    // The copy of the prototype is closed at once, because the filling goes through a plain SQLite
    // connection to the same file.
    CopiaPrototipo(file).Close();
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    // SQLite keeps registered functions per connection, so each raw connection of the bench needs
    // this call of its own after it is opened.
    dao::sqlfunctions::registerAll(db);
    // One transaction covers all the inserts; without it each row would be a commit of its own.
    // The statements live in the inner block, so they are gone before COMMIT and sqlite3_close.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    {
        Istruzione causali(db, u"INSERT INTO \"Causali di Magazzino\" (\"Codice Causale\", \"Descrizione Causale\", \"Controparte\", "
                               "\"Qta Carichi\", \"Qta Scarichi\", \"Funzionamento\") VALUES (?, ?, ?, ?, ?, 'N')"_s);
        // A "+" under Qta Carichi makes 011 a load, and below it a "+" under Qta Scarichi makes
        // 003 an unload. conSql derives its classes from these same columns.
        causali.testo(1, u"011"_s).testo(2, u"CARICO DA FORNITORE"_s).testo(3, u"F"_s).testo(4, u"+"_s).testo(5, QString()).esegui();
        causali.reset();
        causali.testo(1, u"003"_s).testo(2, u"D.D.T. DI VENDITA"_s).testo(3, u"C"_s).testo(4, QString()).testo(5, u"+"_s).esegui();
        causali.reset();
        // The opening movements of a year-end closing set the stock.
        Istruzione apertura(db, u"INSERT INTO \"Causali di Magazzino\" (\"Codice Causale\", \"Descrizione Causale\", \"Controparte\", "
                                "\"Qta Giacenza Iniziale\", \"Valore Giacenza Iniziale\", \"Qta Carichi\", \"Qta altri Carichi\", "
                                "\"Valore Carichi\", \"Qta Scarichi\", \"Qta altri Scarichi\", \"Valore Scarichi\", \"Funzionamento\") "
                                "VALUES ('007', 'GIACENZA INIZIALE', 'N', '=', '=', '0', '0', '0', '0', '0', '0', 'N')"_s);
        apertura.esegui();
        Istruzione iva(db, u"INSERT INTO \"Codici Iva\" (\"Codice Iva\", \"Descrizione Iva\", \"Aliquota\") VALUES ('022', 'Iva 22%', 22)"_s);
        iva.esegui();
        Istruzione testate(db, u"INSERT INTO \"Documenti di trasporto\" (\"Numero\", \"Serie\", \"Sconto (cliente)%\", "
                               "\"Sconto2 (cliente)%\", \"Sconto Pagamento %\") VALUES (?, 'A', ?, ?, ?)"_s);
        for (int d = 1; d <= kDocumenti; ++d) {
            // The three discounts vary with the number: document 7 gets 7 %, 2 % and 1 %, while
            // document 30 gets none at all.
            testate.intero(1, d).numero(2, d % 10).numero(3, d % 5).numero(4, d % 3).esegui();
            testate.reset();
        }
        Istruzione s(db, u"INSERT INTO \"Movimenti Magazzino\" (\"Numero Movimento\", \"Numero Riga\", \"Numero\", \"Serie\", "
                         "\"Tipo documento\", \"Flag Storno\", \"Data Registrazione\", \"Data Documento\", \"Causale Magazzino\", "
                         "\"Descrizione Causale\", \"Tipo cli/for\", \"Codice Cliente\", \"Ragione Sociale\", \"Codice Articolo\", "
                         "\"Descrizione articolo\", \"Unita Misura\", \"Moltiplicatore\", \"Quantità\", \"Importo\", \"Codice Iva\", "
                         "\"Scorporo iva\", \"Cambio\", \"Lotto\") "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'NR', 1, ?, ?, '022', ?, 1, '')"_s);
        for (int i = 0; i < righe; ++i) {
            // Ten consecutive rows share a movement number: rows 0 to 9 are movement 1, with row
            // numbers 0 to 9.
            const int movimento = i / 10 + 1;
            // Only the first row of each movement is a transport row. With 200 articles these rows
            // therefore fall on articles whose index is a multiple of ten, and ART000007 has none.
            const bool documento = i % 10 == 0;
            // The dates run from 1 January 2022 over 1,000 days to 26 September 2024, so there are
            // movements before, between and after the two openings written below.
            const QString data = QDate(2022, 1, 1).addDays(i % 1000).toString(Qt::ISODate);
            // Rows without a document carry number 0 and an empty series. Every 97th row is a
            // reversal and every 13th holds its amount with VAT included, both flagged with -1;
            // conSql tests these flags for being other than zero.
            s.intero(1, movimento).intero(2, i % 10).intero(3, documento ? movimento % kDocumenti + 1 : 0)
                .testo(4, documento ? u"A"_s : QString()).testo(5, documento ? u"D"_s : u"M"_s).intero(6, i % 97 == 0 ? -1 : 0)
                .testo(7, data).testo(8, data).testo(9, documento ? u"003"_s : u"011"_s)
                .testo(10, documento ? u"D.D.T. DI VENDITA"_s : u"CARICO DA FORNITORE"_s).testo(11, documento ? u"C"_s : u"F"_s)
                .testo(12, u"%1"_s.arg(movimento % 500 + 1, 6, 10, QLatin1Char('0'))).testo(13, u"Controparte %1"_s.arg(movimento % 500))
                .testo(14, codiceArticolo(i % articoli)).testo(15, u"Articolo di prova %1"_s.arg(i % articoli))
                .numero(16, 1 + i % 9).numero(17, 10 + i % 50).intero(18, i % 13 == 0 ? -1 : 0);
            s.esegui();
            s.reset();
        }
        // Two closings: every article's opening movement on the first day of
        // 2023 and of 2024, after the rows of that day.
        for (int anno = 2023, movimento = righe / 10 + 2; anno <= 2024; ++anno)
            for (int a = 0; a < articoli; ++a, ++movimento) {
                const QString data = QDate(anno, 1, 1).toString(Qt::ISODate);
                // The opening has series A and number 1 or 2. It is of type M, so the discounts
                // never touch its value, and its causal 007 replaces the balance instead of adding
                // to it.
                s.intero(1, movimento).intero(2, 0).intero(3, anno - 2022).testo(4, u"A"_s).testo(5, u"M"_s).intero(6, 0)
                    .testo(7, data).testo(8, data).testo(9, u"007"_s).testo(10, u"GIACENZA INIZIALE"_s).testo(11, QString())
                    .testo(12, QString()).testo(13, QString()).testo(14, codiceArticolo(a))
                    .testo(15, u"Articolo di prova %1"_s.arg(a)).numero(16, 100 + a).numero(17, 1000 + a).intero(18, 0);
                s.esegui();
                s.reset();
            }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Sets up the shared context that the inquiry, the print and the window work in. It has to run
// before them, since their calls here are given no database.
void apriAzienda(const QString &file)
{
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.NomeStazione = u"BENCH"_s;
    c.DecimaliImporti = 2;
    c.DecimaliQuantita = 3;
}

// The database is closed before the context is replaced by a fresh one, so no station name or
// number of decimals carries over to the next company opened.
void chiudiAzienda()
{
    auto &c = FunzioniComuni::Contesto();
    c.DbAzienda.Close();
    c = FunzioniComuni::ContestoAzienda();
}

// What one side of the comparison yields. main requires the row counts to match and the balances
// to agree within a small tolerance, so a fast but different result shows up.
struct Esito {
    Cronometro::Tempi tempi;
    long righe = 0;
    double totale = 0;
};

// The callback only counts the rows it is handed, so the time measured is the service's own work
// on search, arithmetic and texts. The balance is copied after the clock has been read.
Esito conServizio(const QString &articolo, bool netto)
{
    Esito e;
    warehouse::TotaliMovimentiArticolo t;
    Cronometro cr;
    warehouse::CercaMovimentiArticolo({.articolo = articolo, .nettoSconti = netto}, t, [&e](const QStringList &) { ++e.righe; });
    e.tempi = cr.tempi();
    e.totale = t.ValSaldo();
    return e;
}

// The same rows, values, cell texts and balances from one raw statement: the
// classes of the causals read once, each article's balance started again by
// its opening movements (a row of an opening's day after it counts before it).
Esito conSql(sqlite3 *db, const QString &articolo, bool netto)
{
    Esito e;
    Cronometro cr;
    // Read inside the timed part, because the raw side has to pay for finding the discounts too.
    // The number alone is enough as a key, since all the headers made by prepara have series A.
    QHash<qint64, std::array<double, 3>> sconti;
    if (netto) {
        Istruzione s(db, u"SELECT \"Numero\", \"Sconto (cliente)%\", \"Sconto2 (cliente)%\", \"Sconto Pagamento %\" FROM \"Documenti di trasporto\""_s);
        while (s.riga())
            sconti.insert(s.i(0), {s.d(1), s.d(2), s.d(3)});
    }
    // 'C' loads, 'S' unloads, '=' sets the stock, '\0' none.
    QHash<QString, char> classi;
    {
        Istruzione c(db, u"SELECT \"Codice Causale\", \"Qta Giacenza Iniziale\", \"Qta Carichi\", \"Qta altri Carichi\", "
                         "\"Qta Scarichi\", \"Qta altri Scarichi\" FROM \"Causali di Magazzino\""_s);
        while (c.riga()) {
            // Tells whether one of the columns da to a holds the given sign. In this SELECT
            // columns 1 to 3 are the initial stock and the loads, 4 and 5 the unloads.
            const auto ha = [&](int da, int a, const QString &codice) {
                for (int k = da; k <= a; ++k)
                    if (c.t(k) == codice)
                        return true;
                return false;
            };
            // The test for "=" comes first because it overrides the others. After it, more loads
            // or fewer unloads count as a load, and the opposite signs as an unload.
            classi.insert(c.t(0), c.t(1) == u"="_s                                       ? '='
                                  : ha(1, 3, u"+"_s) || ha(4, 5, u"-"_s) ? 'C'
                                  : ha(1, 3, u"-"_s) || ha(4, 5, u"+"_s) ? 'S'
                                                                          : '\0');
        }
    }
    const QString campi = u"SELECT \"Numero Movimento\", \"Data Registrazione\", \"Numero\", \"Serie\", \"Data Documento\", "
                          "\"Causale Magazzino\", \"Flag Storno\", \"Descrizione Causale\", \"Codice Cliente\", \"Tipo cli/for\", "
                          "\"Ragione Sociale\", \"Descrizione articolo\", \"Unita Misura\", \"Quantità\", \"Moltiplicatore\", \"Importo\", "
                          "\"Scorporo iva\", \"Cambio\", \"Tipo documento\", \"Lotto\", \"Codice Articolo\" FROM \"Movimenti Magazzino\" "_s;
    const QString ordine = u" ORDER BY \"Codice Articolo\", \"Data Registrazione\", \"Serie\", \"Numero\", \"Tipo documento\", "
                           "\"Numero Riga\", \"Tipo cli/for\""_s;
    // An empty article means all of them, so the condition is left out and there is nothing to
    // bind. The order begins with the article, which the balance loop below depends on.
    Istruzione s(db, campi + (articolo.isEmpty() ? QString() : u"WHERE \"Codice Articolo\" = ?"_s) + ordine);
    if (!articolo.isEmpty())
        s.testo(1, articolo);
    // The finished articles' balances, and the current one's.
    double saldi = 0, iniziale = 0, carichi = 0, scarichi = 0;
    QString corrente, giornoApertura;
    bool aperto = false;
    const auto data = [](const QString &iso) { return QDate::fromString(iso.left(10), Qt::ISODate).toString(u"dd/MM/yyyy"_s); };
    while (s.riga()) {
        const bool storno = s.i(6) != 0;
        // A causal missing from the table yields '\0', the default of a char, and its row is shown
        // without affecting the balance.
        const char effetto = classi.value(s.t(5));
        // A reversal swaps loads and unloads: 'C' with the flag set becomes 'S', and 'S' becomes
        // 'C'. The classes '=' and '\0' pass through unchanged.
        const char classe = effetto == 'C' || effetto == 'S' ? ((effetto == 'C') != storno ? 'C' : 'S') : effetto;
        // The rate can be fixed at 22 % because prepara writes code 022 on every row. An amount of
        // 122 with VAT included becomes 100.
        double v = s.d(16) != 0 ? s.d(15) / 1.22 : s.d(15);
        if (netto && s.t(18) == u"D"_s) {
            const auto d = sconti.value(s.i(2));
            // Each discount applies to what the previous one left: 100 less 7 %, 2 % and 1 % goes
            // to 93, then 91.14, then 90.2286. A document that is not found gives three zeros and
            // leaves the value alone.
            for (double x : d)
                v -= v * x / 100;
        }
        // The value as the row shows it: the balances add the figures shown.
        v = FunzioniComuni::ArrotondaValuta(v / (s.d(17) == 0 ? 1 : s.d(17)));
        // A new article closes the account of the one before. On the first row this adds only
        // zeros, as nothing has been gathered yet.
        if (s.t(20) != corrente) {
            saldi += iniziale + carichi - scarichi;
            iniziale = carichi = scarichi = 0;
            aperto = false;
            corrente = s.t(20);
        }
        // An opening replaces whatever was there: earlier loads and unloads are dropped and its
        // value becomes the start. Its day is kept for the test in the next branch.
        if (classe == '=') {
            iniziale = storno ? -v : v;
            carichi = scarichi = 0;
            aperto = true;
            giornoApertura = s.t(1);
        } else if (classe != '\0' && !(aperto && s.t(1) == giornoApertura)) {
            (classe == 'C' ? carichi : scarichi) += v;
        }
        const QStringList celle = {vb::Format(s.i(0), u"##,###,###,###,##0"_s), data(s.t(1)), vb::Format(s.i(2), u"##,###,###,###,##0"_s) + s.t(3),
                                   data(s.t(4)), s.t(5), storno ? u"1"_s : u"0"_s, s.t(7), s.t(8), s.t(9), s.t(10), s.t(11), s.t(12),
                                   vb::Format(s.d(13), u"##,###,###,##0.000######"_s), FunzioniComuni::FormattaImportoValuta(v),
                                   classe == '\0' ? QString() : QString(QLatin1Char(classe)), s.t(19)};
        // The list has sixteen cells, so each row adds one. Counting through it also makes the
        // result depend on the texts having been built.
        e.righe += celle.size() == 16;
    }
    // No change of article follows the last row, so the last balance has to be added here.
    saldi += iniziale + carichi - scarichi;
    e.tempi = cr.tempi();
    e.totale = saldi;
    return e;
}

// (b) the print through the engine, without the destination dialog.
Cronometro::Tempi stampaConMotore(const QString &pdf, long &pagine)
{
    Cronometro cr;
    clsTiplex t;
    FunzioniComuni::IniziaStampa(t);
    t.setOffsetY(2);
    warehouse::PagineMovimenti(t, {.totaleQuantita = true, .totaleValore = true});
    // The document is ended before it is rendered, and the page count is read from the finished
    // document. The rendering to PDF lies within the measured time, as it does for stampaDiretta.
    t.Superficie().endDoc();
    printer::writePdf(t.Documento(), pdf);
    pagine = t.Documento().pageCount();
    return cr.tempi();
}

// The same lines drawn straight with QPainter from one raw statement.
Cronometro::Tempi stampaDiretta(sqlite3 *db, const QString &pdf, long &pagine)
{
    Cronometro cr;
    QPdfWriter w(pdf);
    w.setResolution(1200);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    // Positions below are written in millimetres and scaled by this factor, about 47.24 units each
    // at 1200 dpi. The page margins are zero, so they are measured from the edge of the sheet.
    const double mm = 1200 / 25.4;
    QPainter p(&w);
    QFont corpo(u"Liberation Mono"_s);
    corpo.setPointSizeF(10);
    QFont grassetto = corpo;
    grassetto.setBold(true);
    // drawText takes the baseline, so the ascent is added to the top of a line to place its text.
    const double asc = QFontMetricsF(corpo, &w).ascent(), interlinea = QFontMetricsF(corpo, &w).height() * 0.92;
    Istruzione s(db, u"SELECT \"Codice Articolo\", \"Descrizione articolo\", \"Data Registrazione\", \"Serie\", \"Numero\", "
                     "\"Data Documento\", \"Causale Magazzino\", \"Descrizione Causale\", \"Tipo cli/for\", \"Codice Cliente\", "
                     "\"Ragione Sociale\", \"Unita Misura\", \"Quantità\", \"Importo\", \"Cambio\", \"Flag Storno\" "
                     "FROM \"Movimenti Magazzino\" ORDER BY \"Codice Articolo\", \"Data Registrazione\", \"Serie\", \"Numero\", "
                     "\"Tipo documento\", \"Numero Riga\", \"Tipo cli/for\""_s);
    int righe = 0;
    pagine = 1;
    // Draws the frames and headings of a page and sets the line count back to zero. It leaves the
    // normal font selected and reads pagine, which must be raised before the call.
    const auto testata = [&] {
        p.setPen(QPen(Qt::black, 4 * 15 / 56.7 * mm));
        p.drawRect(QRectF(7 * mm, 7 * mm, 276 * mm, 6 * mm));
        p.setPen(QPen(Qt::black, 2 * 15 / 56.7 * mm));
        p.drawRect(QRectF(7 * mm, 13 * mm, 276 * mm, 6 * mm));
        p.drawRect(QRectF(7 * mm, 19 * mm, 276 * mm, 6 * mm));
        p.setFont(grassetto);
        p.drawText(QPointF(8 * mm, 7.5 * mm + asc), u"STAMPA MOVIMENTI DI MAGAZZINO"_s);
        p.drawText(QPointF(213 * mm, 8 * mm + asc), u"Data: "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s) + u"  Pag. %1"_s.arg(pagine, 4));
        p.setFont(corpo);
        p.drawText(QPointF(8 * mm, 14 * mm + asc), u"Da articolo:Primo  Ad articolo:Ultimo  Da data reg.:Inizio  A data reg.:Ultima  Causale:Tutte"_s);
        p.drawText(QPointF(7 * mm, 21 * mm + asc), u" Data reg. Num.doc. Data doc.  Causale"_s);
        righe = 0;
    };
    const auto riga = [&](const QString &t, bool b = false) {
        if (++righe > 44) {
            p.drawText(QPointF(7 * mm, 25 * mm + asc + 45 * interlinea), QString(128, u'-'));
            w.newPage();
            ++pagine;
            testata();
            righe = 1;
        }
        p.setFont(b ? grassetto : corpo);
        p.drawText(QPointF(7 * mm, 25 * mm + asc + righe * interlinea), t);
    };
    testata();
    QString corrente;
    const auto data = [](const QString &iso) { return QDate::fromString(iso.left(10), Qt::ISODate).toString(u"dd/MM/yyyy"_s); };
    while (s.riga()) {
        // The article's heading goes through riga like any other line, so it uses up one of the 44
        // and can itself start a new page.
        if (s.t(0) != corrente) {
            corrente = s.t(0);
            riga(u"Articolo:"_s + corrente + u' ' + s.t(1), true);
        }
        const double v = s.d(13) / (s.d(14) == 0 ? 1 : s.d(14));
        // Fixed widths joined by single spaces keep the columns aligned: 119 characters of fields,
        // 8 separators and the leading space make 128, the length of the dashed line. The causal
        // and the customer are cut to fit, the other fields are only padded.
        riga(u' ' + QStringList{data(s.t(2)).leftJustified(10), (s.t(3).isEmpty() ? u"  "_s : s.t(3) + u'/') + QString::number(s.i(4)).rightJustified(5),
                                data(s.t(5)).leftJustified(10), (s.t(6) + u' ' + s.t(7)).leftJustified(22, u' ', true),
                                (s.t(8) + u' ' + s.t(9) + u' ' + s.t(10)).leftJustified(39, u' ', true), s.t(11).leftJustified(2),
                                vb::Format(s.d(12), u"##,###,###,##0.000######"_s).rightJustified(14),
                                FunzioniComuni::FormattaImportoValuta(v).rightJustified(14), s.i(15) ? u"X"_s : u" "_s}
                         .join(u' '));
    }
    // Ending the painter completes the PDF, so it must happen before the clock is read; otherwise
    // the raw side would be spared that work.
    p.end();
    return cr.tempi();
}

// (c) A second station: a process of its own with the company open, that
// saves one movement when told to and answers how long the save took (ms),
// or 100000 + the engine's error number.
class StazioneCheSalva {
public:
    explicit StazioneCheSalva(const QString &file)
    {
        if (pipe(domanda_) != 0 || pipe(risposta_) != 0)
            std::exit(1);
        // Text still buffered would be copied into the child by fork and could then be printed
        // twice.
        std::fflush(nullptr);
        pid_ = fork();
        if (pid_ != 0)
            return;
        dao::DBEngine::setUserName(u"ALTRA"_s);
        dao::Database db = dao::DBEngine::OpenDatabase(file);
        char c;
        int esito = 0;
        if (read(domanda_[0], &c, 1) == 1) {
            QElapsedTimer t;
            // The clock starts before the transaction is opened, so any wait for a lock held by
            // the window's fill counts as part of the save.
            t.start();
            try {
                dao::Workspace ws = dao::DBEngine::Workspaces(0);
                ws.BeginTrans();
                // The article ALTRO is not the one the window searches for, so this row cannot
                // change the number of rows the grid shows.
                db.Execute(u"INSERT INTO [Movimenti Magazzino] ([Numero Movimento], [Numero Riga], [Tipo documento], [Codice Articolo], "
                           "[Quantità]) VALUES (9000000, 0, 'M', 'ALTRO', 1)"_s, dao::dbFailOnError);
                ws.CommitTrans();
                esito = int(t.elapsed());
            } catch (const dao::DaoError &e) {
                esito = 100000 + e.Number();
            }
        }
        db.Close();
        (void)!write(risposta_[1], &esito, sizeof esito);
        // _exit leaves without running the exit handlers and static destructors inherited from the
        // parent, which belong to the parent's own state.
        _exit(0);
    }
    void Via() { (void)!write(domanda_[1], "x", 1); }
    // Blocks until the child has answered, which it does only after Via, so Via must have been
    // called. It returns -1 when the answer does not arrive whole, then reaps the child and closes
    // both pipes.
    int Esito()
    {
        int esito = -1;
        if (read(risposta_[0], &esito, sizeof esito) != sizeof esito)
            esito = -1;
        waitpid(pid_, nullptr, 0);
        for (int fd : {domanda_[0], domanda_[1], risposta_[0], risposta_[1]})
            close(fd);
        return esito;
    }

private:
    int domanda_[2] = {-1, -1}, risposta_[2] = {-1, -1};
    pid_t pid_ = -1;
};

// (c) The window filled with the rows of one article, a second station
// saving in the middle of it.
void finestraMovimenti(const QString &cartella, int righe)
{
    const QString file = cartella + u"/FIN%1ARCHI.MDB"_s.arg(righe);
    prepara(file, righe, 1);
    // The station is forked before this process opens the company, because a SQLite connection
    // must not be carried across a fork. The child opens one of its own.
    StazioneCheSalva altra(file);
    apriAzienda(file);
    auto *f = new frmMovimentiArticolo;
    f->Show();
    // Lets the window finish opening before the clock starts, so that only the search and the
    // filling are measured.
    QApplication::processEvents();
    f->txtCodiceArticolo->setText(codiceArticolo(0));
    // The other station starts saving as the fill reads its first row.
    modRete::EventiTraLeRighe::PrimaRiga = [&altra] { altra.Via(); };
    Cronometro cr;
    f->cmdOk_Click();
    // The hook captures altra, a local of this function, so it must not outlive it.
    modRete::EventiTraLeRighe::PrimaRiga = nullptr;
    QApplication::processEvents();   // the columns widened once the fill is in
    const Cronometro::Tempi t = cr.tempi();
    const int mostrate = f->grdMovimenti->rowCount();
    // Called after the clock was read, so waiting for the other process does not add to the time
    // of the fill.
    const int salvataggio = altra.Esito();
    f->Unload();
    QApplication::processEvents();
    chiudiAzienda();
    std::printf("%-44s %10.3f %10.3f %8d\n", qPrintable(u"%1 rows of one article"_s.arg(righe)), t.wall / 1000, t.cpu / 1000, mostrate);
    // Values from 100000 up are errors: 103197 would mean the save failed with error 3197.
    // Anything below is the duration in milliseconds.
    if (salvataggio >= 100000)
        std::printf("%-44s failed with %d\n", "  the other station's save", salvataggio - 100000);
    else
        bench::StampaLimite("  the other station's save", salvataggio / 1000.0, "s", 1);
    if (righe >= 6000)
        bench::StampaLimite("  the grid filled", t.wall / 1000, "s", 2);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application is created, so the variable has to be set before
    // that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::ScriptedPrompter silenzioso;
    const int righe = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int stampate = argc > 2 ? std::atoi(argv[2]) : 100000;
    QTemporaryDir dir;
    FunzioniComuni::ImpostaCartellaProgramma(dir.path());

    const QString file = dir.filePath(u"INTARCHI.MDB"_s);
    prepara(file, righe);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    apriAzienda(file);
    std::printf("(a) the inquiry over %d movement rows (%d articles)\n", righe, kArticoli);
    bool uguali = true;
    // Each case holds its label, the article (empty for all), whether discounts are taken off, and
    // the target for the ratio service / raw.
    for (const auto &[nome, articolo, netto, obiettivo] : {std::tuple{"one article (5,000 rows)", codiceArticolo(7), false, 2.0},
                                                            std::tuple{"all articles, net of the discounts", QString(), true, 3.0}}) {
        Esito s, g;
        // Both lambdas write their result to s and g by reference, so after the repetitions these
        // hold the last run of each side and can be compared.
        const auto [servizio, grezzo] = bench::Alterna(
            [&] {
                s = conServizio(articolo, netto);
                return s.tempi;
            },
            [&] {
                g = conSql(db, articolo, netto);
                return g.tempi;
            });
        std::printf("%s: %ld rows\n", nome, s.righe);
        bench::StampaSerie("  service", servizio);
        bench::StampaSerie("  raw", grezzo);
        bench::StampaRapporto("  service/raw", servizio, grezzo, obiettivo);
        // Allows for the rounding of long sums: one cent plus a hundred-millionth of the balance,
        // so 0.11 on a balance of 10,000,000. The flag stays false once a case has differed and
        // decides the exit code.
        uguali &= s.righe == g.righe && std::abs(s.totale - g.totale) < 0.01 * std::max(1.0, std::abs(g.totale)) * 1e-6 + 0.01;
        if (!uguali)
            std::printf("  the two sides differ: rows %ld / %ld, balance %.4f / %.4f\n", s.righe, g.righe, s.totale, g.totale);
    }
    // The context and the raw connection are both released here, as db and the context are used
    // again for the print's own file.
    chiudiAzienda();
    sqlite3_close(db);

    const QString stampa = dir.filePath(u"STMARCHI.MDB"_s);
    prepara(stampa, stampate);
    sqlite3_open(QFile::encodeName(stampa).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    apriAzienda(stampa);
    long pm = 0, pd = 0;
    const auto [motore, diretta] = bench::Alterna([&] { return stampaConMotore(dir.filePath(u"motore.pdf"_s), pm); },
                                                  [&] { return stampaDiretta(db, dir.filePath(u"diretto.pdf"_s), pd); });
    chiudiAzienda();
    sqlite3_close(db);
    std::printf("(b) the movement print of %d rows to PDF: %ld pages, QPainter %ld\n", stampate, pm, pd);
    bench::StampaSerie("  clsTiplex", motore);
    bench::StampaSerie("  QPainter", diretta);
    bench::StampaRapporto("  clsTiplex/QPainter", motore, diretta, 2.0);
    std::printf("(c) the inquiry's window, a second station saving during the fill\n");
    std::printf("%-44s %10s %10s %8s\n", "", "wall s", "cpu s", "rows");
    std::vector<int> righeFinestra;
    // The third argument onwards gives row counts for the window, each run on a file of its own.
    // Without them the two counts of the default are used.
    for (int i = 3; i < argc; ++i)
        righeFinestra.push_back(std::atoi(argv[i]));
    if (righeFinestra.empty())
        righeFinestra = {2000, 6000};
    for (const int n : righeFinestra)
        finestraMovimenti(dir.path(), n);
    // The prompter has collected what would have been message boxes. A message means that some
    // step did not go as planned, so the run fails even if the figures agree.
    if (!silenzioso.shown.isEmpty()) {
        std::printf("a message was shown: %s\n", qPrintable(silenzioso.shown.first().prompt));
        return 1;
    }
    return uguali ? 0 : 1;
}
