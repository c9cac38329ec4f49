// The deferred-invoicing selection through its run without a window, against
// the same work done with raw SQL, on two copies of one company file:
//   10,000 transport documents of 1,000 customers, half of them allowing a
//   summary invoice (each customer's in groups of 2 to 10 sharing their header
//   values), 500 invoice numbers of the series already used.
// The library side is FattureDifferite::Pianifica and the plan writer, as the
// dialog runs them. The raw side reads the range with one ordered SELECT,
// groups the summary candidates by their header values in one pass, tests the
// numbers with a prepared statement and writes the same plan. Prints both
// times, the ratio library/raw and whether both plans are the same bytes.
//   build/bench/salesruns/bench_fattdiff [documents]
#include "Contesto.h"
#include "FattureDifferite.h"
#include "PianiGenerazione.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sqlcipher/sqlite3.h>

namespace {

using namespace Qt::Literals::StringLiterals;
namespace fd = FattureDifferite;

constexpr int kClienti = 1000;
constexpr int kUsati = 500;

// conSql turns these six-digit codes back into numbers for the customer range: "000042" is
// compared as 42.
QString codice(int i) { return u"%1"_s.arg(i, 6, 10, QLatin1Char('0')); }

// Fills the archive in one transaction. The seed is fixed, so runs with the same count build the
// same data; adding or moving a draw from caso changes all the values drawn after it.
void preparaArchivio(dao::Database &db, int documenti)
{
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    std::mt19937 caso(20250131);
    std::uniform_int_distribution<int> cliente(1, kClienti), gruppo(2, 10), giorno(0, 30), numero(1, documenti);
    std::vector<int> dimensione(kClienti + 1), contati(kClienti + 1, 0);
    for (int c = 1; c <= kClienti; ++c)
        dimensione[c] = gruppo(caso);
    dao::Recordset rs = db.OpenRecordset(u"Documenti di trasporto"_s, dao::dbOpenTable);
    for (int n = 1; n <= documenti; ++n) {
        const int c = cliente(caso);
        // Even document numbers allow the summary invoice, odd ones do not, which gives the exact
        // half.
        const bool riepilogo = n % 2 == 0;
        rs.AddNew();
        rs(u"Numero"_s) = qint64(n);
        rs(u"Serie"_s) = u" "_s;
        rs(u"Tipo cli/for"_s) = u"C"_s;
        rs(u"Codice Cliente"_s) = codice(c);
        rs(u"Ragione Sociale"_s) = u"CLIENTE %1 SPA"_s.arg(c);
        rs(u"Partita Iva"_s) = u"%1"_s.arg(c, 11, 10, QLatin1Char('0'));
        rs(u"Data"_s) = QDate(2025, 1, 1).addDays(giorno(caso));
        // The payment code is what splits a customer's documents into groups. With a size of 3,
        // the integer division gives P0 three times, then P1 three times; the last group may stay
        // shorter.
        rs(u"Codice Pagamento"_s) = riepilogo ? u"P%1"_s.arg(contati[c]++ / dimensione[c]) : u"RB1"_s;
        rs(u"Descrizione Pagamento"_s) = u"Pagamento"_s;
        rs(u"Cambio"_s) = 1.0;
        rs(u"Sconto Pagamento %"_s) = 2.0;
        rs(u"Spese di incasso"_s) = vb::Currency(1.5);
        rs(u"Emessa fattura"_s) = qint64(0);
        rs(u"Fattura riepilogativa"_s) = qint64(riepilogo ? 1 : 0);
        rs.Update();
    }
    rs = db.OpenRecordset(u"Fatture"_s, dao::dbOpenTable);
    std::set<int> usati;
    // The set drops repeated draws, so the loop runs until there are 500 different numbers. With
    // 10,000 documents they fall between 1 and 6,001, in the way of the numbers the plan hands out
    // from 1.
    while (int(usati.size()) < kUsati)
        usati.insert(numero(caso) * 3 / 5 + 1);
    for (int n : usati) {
        rs.AddNew();
        rs(u"Numero"_s) = qint64(n);
        // The same blank series as in selezione; with another one the lookup of used numbers would
        // find none of these.
        rs(u"Serie"_s) = u" "_s;
        rs(u"Data"_s) = QDate(2025, 1, 1);
        rs.Update();
    }
    rs.Close();
    ws.CommitTrans();
}

// Shared by both sides, so they answer the same request. The dates cover the 31 days the generator
// draws from, and the document and customer ranges keep the defaults of the type.
fd::Selezione selezione()
{
    fd::Selezione s;
    s.daData = {2025, 1, 1};
    s.aData = {2025, 1, 31};
    s.numero = 1;
    s.serie = u" "_s;
    s.data = u"31/01/2025"_s;
    s.causale = u"010"_s;
    s.descrizioneCausale = u"Vendita differita"_s;
    return s;
}

Cronometro::Tempi conLibreria(const QString &file, const QString &piano, int &fatture)
{
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.DecimaliImporti = 2;
    // Stands ready for messages during the planning, so it is created before Pianifica and lives
    // until the function ends.
    forms::ScriptedPrompter messaggi;
    // Opening the company stays outside the clock; the planning and the writing of the plan are
    // inside, as in conSql.
    Cronometro t;
    const fd::Risultato r = fd::Pianifica(selezione());
    FunzioniComuni::ScriviPiano(piano, r.righe);
    const Cronometro::Tempi ms = t.tempi();
    fatture = r.fatture;
    c.DbAzienda.Close();
    // Resets the shared context to a fresh one, so that no database object of this run stays in
    // it.
    c = FunzioniComuni::ContestoAzienda();
    return ms;
}

// "1.234": the number with its thousands grouped.
QString raggruppato(qint64 n)
{
    QString s = QString::number(n);
    // Works from the right and stops before position 0, so no dot leads the number: "1234567"
    // becomes "1234.567", then "1.234.567", while "123" is left as it is.
    for (int i = int(s.size()) - 3; i > 0; i -= 3)
        s.insert(i, u'.');
    return s;
}

// gruppo is an index into membri, -1 for a document outside any group. apre is set for a summary
// flag of exactly 1, whereas any nonzero flag joins a group, so a document that opens one has a
// valid index.
struct Candidato {
    qint64 numero;
    QString serie, data;
    bool apre;
    int gruppo = -1;
    bool preso = false;
};

Cronometro::Tempi conSql(const QString &file, const QString &piano)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    const fd::Selezione s = selezione();
    Cronometro t;
    Istruzione ddt(db, "SELECT \"Numero\", coalesce(\"Serie\", ''), coalesce(\"Tipo cli/for\", 'C'), \"Codice Cliente\", "
                       "\"Data\", coalesce(\"Emessa fattura\", 0), coalesce(\"Fattura riepilogativa\", 0), "
                       "\"Ragione Sociale\", \"Codice recap\", \"Indirizzo recap\", \"Partita Iva\", \"Codice Pagamento\", "
                       "\"Descrizione Pagamento\", \"Codice Banca\", \"Descrizione Banca\", \"Codice Agenzia\", "
                       "\"Descrizione Agenzia\", \"Cod Agente\", \"Cod SubAgente\", \"Numero Listino\", \"Codice valuta\", "
                       "coalesce(\"Cambio\", 1), \"Sconto Pagamento %\", \"Sconto (cliente)%\", \"Sconto2 (cliente)%\", "
                       "\"Spese di incasso\", \"Bolli\", coalesce(\"Scorporo iva\", 0) "
                       "FROM \"Documenti di trasporto\" WHERE \"Numero\" BETWEEN ?1 AND ?2 ORDER BY \"Numero\", \"Serie\"");
    // The query limits the document numbers; the remaining conditions are tested row by row below.
    ddt.intero(1, s.daNumero).intero(2, s.aNumero);
    std::vector<Candidato> candidati;
    std::map<QString, int> gruppi;
    std::vector<std::vector<int>> membri;
    // Dates as yyyy-MM-dd text sort in calendar order, so the range test can compare strings.
    const QString da = s.daData.toString(Qt::ISODate), a = s.aData.toString(Qt::ISODate);
    while (ddt.riga()) {
        if (ddt.t(2).trimmed() == u"F"_s)
            continue;
        const qint64 cliente = ddt.t(3).toLongLong();
        if (cliente < s.daCliente || cliente > s.aCliente)
            continue;
        // Ten characters hold the date and drop any time after it. A null date arrives empty and
        // the row is skipped.
        const QString data = ddt.t(4).left(10);
        if (data.isEmpty() || data < da || data > a)
            continue;
        const qint64 emessa = ddt.i(5);
        // States 1 to 3 are left out; the query's coalesce turns a null into 0, which passes.
        if (emessa >= 1 && emessa <= 3)
            continue;
        Candidato c{ddt.i(0), ddt.t(1), QDate::fromString(data, Qt::ISODate).toString(u"dd/MM/yyyy"_s), ddt.i(6) == 1};
        if (ddt.i(6) != 0) {
            QString chiave = ddt.t(3);
            // Adds the header values, columns 7 to 27, to the customer code. The separator keeps
            // "ab" and "c" apart from "a" and "bc". Number and date are not in the key, so
            // documents of different days can share an invoice.
            for (int k = 7; k <= 27; ++k)
                chiave += u'\x1f' + ddt.t(k);
            // The value offered is the next free index of membri, stored only if the key is new;
            // the emplace_back that follows keeps map and vector in step.
            const auto [it, nuovo] = gruppi.try_emplace(chiave, int(membri.size()));
            if (nuovo)
                membri.emplace_back();
            c.gruppo = it->second;
            // The size before the push below is this document's own position. Indices stay valid
            // while the vector grows, where pointers would not.
            membri[c.gruppo].push_back(int(candidati.size()));
        }
        candidati.push_back(c);
    }
    Istruzione esiste(db, "SELECT 1 FROM \"Fatture\" WHERE \"Numero\" = ?1 AND \"Serie\" = ?2");
    // Gives the first number from n upwards that the series has not used: with 7 and 8 taken, 7
    // leads to 9. The reset on each pass allows the next binding.
    auto libero = [&](qint64 n) {
        for (;; ++n) {
            esiste.intero(1, n).testo(2, s.serie);
            const bool c = esiste.riga();
            esiste.reset();
            if (!c)
                return n;
        }
    };
    qint64 numero = libero(s.numero);
    QByteArray testo;
    // Captures numero by reference, so the lines of one group carry the same invoice number until
    // the main loop moves it on.
    auto riga = [&](Candidato &c) {
        c.preso = true;
        testo += FunzioniComuni::CodificaRiga(FunzioniComuni::RigaFatturaDifferita{
            QString::number(numero), s.serie, s.data, raggruppato(c.numero), c.serie.isEmpty() ? u" "_s : c.serie, c.data,
            s.causale, s.descrizioneCausale.left(20)});
    };
    // Follows document order. A group is written whole where its first opening document stands,
    // and preso makes the loop skip its members later on.
    for (Candidato &c : candidati) {
        if (c.preso)
            continue;
        if (c.apre) {
            for (int i : membri[c.gruppo])
                if (!candidati[i].preso)
                    riga(candidati[i]);
        } else {
            riga(c);
        }
        // Moves on once per invoice, not per line: a group of five documents uses a single number.
        numero = libero(numero + 1);
    }
    QFile f(piano);
    f.open(QIODevice::WriteOnly);
    f.write(testo);
    f.close();
    const Cronometro::Tempi ms = t.tempi();
    sqlite3_close(db);
    return ms;
}

// An unreadable file gives an empty array, the same as an empty one, so main also demands that the
// plan is not empty before it calls the two equal.
QByteArray contenuto(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int documenti = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir cartella;
    const QString libreria = cartella.filePath(u"libreria.mdb"_s), grezzo = cartella.filePath(u"grezzo.mdb"_s);
    std::printf("preparing %d transport documents of %d customers...\n", documenti, kClienti);
    // Each side gets its own file with the same contents, and neither reads the other's.
    if (!AziendaEdCopia(libreria, grezzo, [documenti](dao::Database &db) { preparaArchivio(db, documenti); }))
        return 1;
    const QString pianoLibreria = cartella.filePath(u"FATTDIFF.TXT"_s), pianoGrezzo = cartella.filePath(u"grezzo.txt"_s);
    int fatture = 0;
    // Each side runs once, so these are single times and not medians.
    const Cronometro::Tempi l = conLibreria(libreria, pianoLibreria, fatture);
    const Cronometro::Tempi r = conSql(grezzo, pianoGrezzo);
    const bool uguali = contenuto(pianoLibreria) == contenuto(pianoGrezzo) && !contenuto(pianoLibreria).isEmpty();
    std::printf("deferred selection of %d transport documents: %d invoices\n", documenti, fatture);
    std::printf("  library: %8.3f s  (cpu %8.3f s)\n", l.wall / 1000, l.cpu / 1000);
    std::printf("  raw SQL: %8.3f s  (cpu %8.3f s)\n", r.wall / 1000, r.cpu / 1000);
    // The ratio's target is 3.0 and the library's own limit 2 seconds; the times are in
    // milliseconds, hence the division by 1000. The check handed to esiti is the comparison of the
    // plans.
    bench::StampaRapporto("  library/raw", l, r, 3.0);
    bench::StampaLimite("  the selection through the library", l.wall / 1000, "s", 2);
    bench::Esiti esiti;
    esiti.Confronta("  the plan written", uguali);
    return esiti.Uscita();
}
