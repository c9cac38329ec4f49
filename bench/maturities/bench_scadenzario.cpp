// The maturities ledger on a large company, against the same work done with
// raw SQL in the same run:
//   50,000 maturities of 5,000 customers and suppliers (suppliers' amounts
//   negative), in four currencies (euro, lire at 1936,27, dollars, francs),
//   types "RB", "TR", "RD" and "BO", some partly or fully paid, some in a
//   presentation list or emitted, some unified (flag 1) or cancelled by a
//   unification (flag 2), a few without a due date.
// The library side is the data pass of CaricaListaScadenze without a filter
// (rows read and kept for the grid, the eleven totals; the sixteen texts of a
// row are made when the grid shows it) on a loaded ledger window. The raw side reads the same columns with one
// prepared statement and computes the same eleven totals; both must agree.
// Then the whole opening of the window offscreen (load, list, view shown)
// and a filter by one customer.
// Prints the times and the ratio library/raw.
//   build/bench/maturities/bench_scadenzario [maturities]
#include "Contesto.h"
#include "FunzioniComuniScadenze.h"
#include "Scadenzario.h"
#include "forms.h"
#include "frmGestioneScadenze.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sqlcipher/sqlite3.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Currency;

constexpr int kParti = 5000;   // customers 1..2500, suppliers 2501..5000

struct Valuta {
    const char *codice, *simbolo;
    int decimali;
    double cambio;
};
const Valuta kValute[] = {{"01", "EUR", 2, 1}, {"02", "LIT", 0, 1936.27}, {"03", "USD", 2, 1.0832},
                          {"04", "CHF", 2, 0.9415}};

QString codice(int i) { return u"%1"_s.arg(i, 6, 10, QLatin1Char('0')); }

void riempi(dao::Database &db)
{
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    db.Execute(u"DELETE FROM Valute"_s);
    for (const Valuta &v : kValute)
        db.Execute(u"INSERT INTO Valute ([Codice valuta], [Descrizione Valuta], [Simbolo valuta], "
                   "[Numero decimali valuta], Cambio) VALUES ('%1', 'Valuta %1', '%2', %3, %4)"_s
                       .arg(QLatin1String(v.codice), QLatin1String(v.simbolo))
                       .arg(v.decimali)
                       .arg(v.cambio));
    ws.CommitTrans();
    db.Close();
}

// The maturities, written raw (the generator is measured elsewhere).
void scadenze(const QString &file, long quante)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    Istruzione inizio(db, u"BEGIN IMMEDIATE"_s), fine(db, u"COMMIT"_s);
    Istruzione metti(db, u"INSERT INTO Scadenziario (\"Numero progressivo\", \"Tipo\", \"Codice Cliente\", "
                         "\"Ragione Sociale\", \"Numero Documento\", \"Serie\", \"Data Documento\", "
                         "\"Data Scadenza\", \"Tipo di Effetto\", \"Importo Scadenza\", \"Importo Pagato\", "
                         "\"Codice valuta\", \"Cambio\", \"Distinta\", \"Emesso\", \"Sospeso\", \"Insoluto\", "
                         "\"Flag Unificata\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
                         "?14, ?15, ?16, ?17, ?18)"_s);
    std::mt19937 caso(20251214);
    std::uniform_int_distribution<int> parte(1, kParti), giorno(0, 729), centesimi(1000, 2000000), cento(0, 99),
        valuta(0, 3);
    const char *const tipi[] = {"RB", "TR", "RD", "BO"};
    inizio.esegui();
    for (long n = 1; n <= quante; ++n) {
        const int p = parte(caso);
        const bool fornitore = p > kParti / 2;
        const Valuta &v = kValute[cento(caso) < 70 ? 0 : valuta(caso)];
        double importo = centesimi(caso) / 100.0;
        if (v.decimali == 0)
            importo = std::round(importo * 100);
        if (fornitore)
            importo = -importo;
        const int stato = cento(caso);
        const double pagato = stato < 30 ? importo : stato < 40 ? std::round(importo * 40) / 100 : 0;
        const int flag = cento(caso);
        metti.intero(1, n).testo(2, fornitore ? u"FO"_s : u"CL"_s).testo(3, codice(p));
        metti.testo(4, u"DITTA %1 SRL"_s.arg(p)).intero(5, 1000 + n % 90000).testo(6, n % 7 == 0 ? u"A"_s : QString());
        const QDate documento = QDate(2025, 1, 1).addDays(giorno(caso));
        metti.testo(7, documento.toString(Qt::ISODate));
        if (flag == 99)
            metti.nullo(8);
        else
            metti.testo(8, documento.addDays(30 * (1 + flag % 4)).toString(Qt::ISODate));
        metti.testo(9, QString::fromLatin1(tipi[n % 4])).numero(10, importo).numero(11, pagato);
        metti.testo(12, QString::fromLatin1(v.codice));
        if (flag == 98)
            metti.nullo(13);
        else
            metti.numero(13, v.cambio);
        metti.intero(14, flag < 10 ? -1 : 0).intero(15, flag >= 10 && flag < 20 ? -1 : 0);
        metti.intero(16, flag == 20 ? -1 : 0).intero(17, flag == 21 ? -1 : 0);
        metti.intero(18, flag >= 90 && flag < 94 ? 2 : flag >= 94 && flag < 96 ? 1 : 0);
        metti.esegui();
        metti.reset();
    }
    fine.esegui();
    sqlite3_close(db);
}

// --- Raw SQL: the same columns, the same eleven totals (ten-thousandths, as
// the currency type keeps them).

struct Totali {
    qint64 scadenze = 0, pagato = 0, attive = 0, scadutoAttive = 0, passive = 0, scadutoPassive = 0, rb = 0, tr = 0;
    long numeroRB = 0, numeroTR = 0;
    long righe = 0;
};

qint64 decimillesimi(double v) { return qint64(std::llround(v * 10000)); }

// An amount in the account currency to its two decimals, halves away from
// zero, as the ledger adds it.
qint64 aiCentesimi(qint64 decimillesimi) { return (decimillesimi + (decimillesimi < 0 ? -50 : 50)) / 100 * 100; }

Totali conSql(const QString &file, const QString &oggi, Cronometro::Tempi &tempi)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    Cronometro t;
    Istruzione s(db, u"SELECT \"Numero progressivo\", \"Tipo di Effetto\", \"Tipo\", \"Codice Cliente\", "
                     "\"Ragione Sociale\", \"Data Scadenza\", \"Codice valuta\", \"Importo Scadenza\", "
                     "\"Importo Pagato\", \"Numero Documento\", \"Serie\", \"Data Documento\", \"Distinta\", "
                     "\"Emesso\", \"Sospeso\", \"Insoluto\", \"Flag Unificata\", \"Cambio\" "
                     "FROM Scadenziario ORDER BY \"Numero progressivo\""_s);
    const QByteArray oggi8 = oggi.toUtf8();
    Totali tot;
    while (s.riga()) {
        ++tot.righe;
        if (sqlite3_column_int(s.get(), 16) == 2)
            continue;
        double cambio = sqlite3_column_type(s.get(), 17) == SQLITE_NULL ? 1 : s.d(17);
        if (cambio == 0)
            cambio = 1;
        const qint64 importo = decimillesimi(s.d(7)), pagato = decimillesimi(s.d(8));
        const qint64 scadenza = aiCentesimi(decimillesimi(importo / 10000.0 / cambio));
        const qint64 paga = aiCentesimi(decimillesimi(pagato / 10000.0 / cambio));
        const qint64 residuo = scadenza - paga;
        tot.scadenze += scadenza;
        tot.pagato += paga;
        const char *data = reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 5));
        const bool scaduta = !data || std::strncmp(data, oggi8.constData(), 10) < 0;
        if (importo > 0) {
            tot.attive += residuo;
            if (scaduta)
                tot.scadutoAttive += residuo;
        } else {
            tot.passive += residuo;
            if (scaduta)
                tot.scadutoPassive += residuo;
        }
        const char *tipo = reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 2));
        const char *effetto = reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 1));
        if (tipo && std::strcmp(tipo, "CL") == 0 && sqlite3_column_int(s.get(), 13) == 0 && residuo > 0 && effetto) {
            if (std::strcmp(effetto, "RB") == 0) {
                tot.rb += residuo;
                ++tot.numeroRB;
            } else if (std::strcmp(effetto, "TR") == 0) {
                tot.tr += residuo;
                ++tot.numeroTR;
            }
        }
    }
    tempi = t.tempi();
    sqlite3_close(db);
    return tot;
}

Cronometro::Tempi migliore(Cronometro::Tempi a, Cronometro::Tempi b)
{
    return {std::min(a.wall, b.wall), std::min(a.cpu, b.cpu)};
}

bool uguali(const Scadenze::TotaliScadenzario &l, const Totali &r)
{
    auto eq = [](Currency c, qint64 v) { return std::llabs(qint64(std::llround(c.toDouble() * 10000)) - v) <= 1; };
    return eq(l.Scadenze, r.scadenze) && eq(l.Pagato, r.pagato) && eq(l.Attive, r.attive)
           && eq(l.ScadutoAttive, r.scadutoAttive) && eq(l.Passive, r.passive) && eq(l.ScadutoPassive, r.scadutoPassive)
           && eq(l.TotaleRB, r.rb) && eq(l.TotaleTR, r.tr) && l.NumeroRB == r.numeroRB && l.NumeroTR == r.numeroTR;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long quante = argc > 1 ? std::max(1L, std::atol(argv[1])) : 50000;
    QTemporaryDir cartella;
    const QString file = cartella.filePath(u"BENARCHI.MDB"_s), copia = cartella.filePath(u"SQLARCHI.MDB"_s);
    if (!AziendaEdCopia(file, copia, [](dao::Database &db) { riempi(db); }))
        return 1;
    scadenze(file, quante);
    QFile::remove(copia);
    QFile::copy(file, copia);

    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.FileArchivioAzienda = file;
    c.DecimaliImporti = 2;
    c.DecimaliCambi = 7;
    forms::ScriptedPrompter messaggi;

    // The data pass, on a window loaded but not shown.
    auto *finestra = new frmGestioneScadenze;
    // Each side runs three times; the best run counts (the first one pays
    // for the memory and the file's pages).
    Cronometro::Tempi lib{1e12, 1e12};
    for (int i = 0; i < 3; ++i) {
        Cronometro tl;
        finestra->CaricaListaScadenze();
        lib = migliore(lib, tl.tempi());
    }
    const Scadenze::TotaliScadenzario totali = finestra->Totali();
    const long righeLib = finestra->Modello().rowCount();
    delete finestra;

    Cronometro::Tempi raw{1e12, 1e12};
    Totali tot;
    for (int i = 0; i < 3; ++i) {
        Cronometro::Tempi t{};
        tot = conSql(copia, QDate::currentDate().toString(Qt::ISODate), t);
        raw = migliore(raw, t);
    }
    bench::Esiti esiti;
    if (!esiti.Confronta("the rows and the eleven totals", righeLib == tot.righe && uguali(totali, tot))) {
        std::fprintf(stderr, "the two sides differ: %ld and %ld rows, listed %s and %.4f\n", righeLib, tot.righe,
                     qPrintable(totali.Scadenze.toPlainString()), tot.scadenze / 10000.0);
        return esiti.Uscita();
    }
    std::printf("CaricaListaScadenze, %ld maturities, no filter (best of 3 each)\n", righeLib);
    std::printf("  library: %8.1f ms (cpu %8.1f ms)  rows read and kept for the grid, totals\n", lib.wall, lib.cpu);
    std::printf("  raw SQL: %8.1f ms (cpu %8.1f ms)  the same columns, the same totals\n", raw.wall, raw.cpu);
    bench::StampaRapporto("  library/raw", lib, raw, 3.0);

    // The whole opening, as the menu item does it: load, list, view shown.
    Cronometro ta;
    auto *aperta = new frmGestioneScadenze;
    aperta->Show();
    aperta->vsScadenze->viewport()->repaint();
    QApplication::processEvents();
    const Cronometro::Tempi apertura = ta.tempi();
    std::printf("Opening the ledger offscreen with %d rows: %.1f ms (cpu %.1f ms)\n", aperta->Modello().rowCount(),
                apertura.wall, apertura.cpu);
    bench::StampaLimite("  the opening", apertura.wall, "ms", 2000);

    // One customer's maturities.
    Scadenze::FiltroScadenze filtro;
    filtro.Tipo = u"CL"_s;
    filtro.CliFor = codice(1234);
    Cronometro::Tempi peggiore{};
    for (int i = 0; i < 5; ++i) {
        Cronometro tf;
        aperta->CaricaListaScadenze(filtro);
        aperta->vsScadenze->viewport()->repaint();
        const Cronometro::Tempi t = tf.tempi();
        peggiore = {std::max(peggiore.wall, t.wall), std::max(peggiore.cpu, t.cpu)};
    }
    std::printf("Filter by one customer (%d rows): %.1f ms (cpu %.1f ms) at most of 5\n", aperta->Modello().rowCount(),
                peggiore.wall, peggiore.cpu);
    bench::StampaLimite("  the filter, at most", peggiore.wall, "ms", 200);
    aperta->Unload();
    if (!messaggi.shown.isEmpty())
        std::fprintf(stderr, "the ledger spoke: %s\n", qPrintable(messaggi.prompts().join(u" / "_s)));
    c.DbAzienda.Close();
    return esiti.Uscita();
}
