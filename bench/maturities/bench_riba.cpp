// The RiBa emission of one large presentation list, against the same work
// done with raw SQL in the same run:
//   10,000 "RB" bills of 2,000 customers (each with its bank among 50 of
//   "Banche Clienti"), first free, then queued in list 1 at one company bank.
// First the bills a list may take (10,000 eligible) are read as the
// selection window reads them. Then the definitive emission: the list read
// and checked, the file written, the bills marked "Emesso", the queue
// emptied and the stamps counted in one transaction. The raw side reads the
// same rows joined in one statement, builds the same 120-byte records,
// writes them and does the same updates in one transaction; both files must
// be the same bytes and both databases hold the same emitted bills. Each side
// emits three times, the sides in turn, each time from the same listed file;
// the best and median times are printed.
//   build/bench/maturities/bench_riba [bills]
#include "Contesto.h"
#include "Distinte.h"
#include "Riba.h"
#include "prompter.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include "support/Ripetizioni.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

using namespace Qt::Literals::StringLiterals;

// Customers are numbered from 1 to 2000 and banks from 5001 to 5050. scadenze draws from the same
// ranges, so each bill finds its customer and its bank in the joins.
constexpr int kClienti = 2000, kBanche = 50;

QString codice(int i) { return u"%1"_s.arg(i, 6, 10, QLatin1Char('0')); }
QString cinque(int i) { return u"%1"_s.arg(i, 5, 10, QLatin1Char('0')); }

// Fills the company tables and closes the handle it was given, so the caller must not go on using
// it.
void riempi(dao::Database &db)
{
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    db.Execute(u"UPDATE [Tabella Azienda] SET [Ragione Sociale] = 'KESTRO NOVA COMMERCIO SRL', "
               "Indirizzo = 'VIA ROMA 1', Citta = 'MILANO', [Partita Iva] = '01234567890'"_s);
    // The UPDATE has no WHERE and changes whatever company row is there. When it touches none, the
    // row is inserted, so the same data is on file either way.
    if (db.RecordsAffected() == 0)
        db.Execute(u"INSERT INTO [Tabella Azienda] ([Ragione Sociale], Indirizzo, Citta, [Partita Iva]) "
                   "VALUES ('KESTRO NOVA COMMERCIO SRL', 'VIA ROMA 1', 'MILANO', '01234567890')"_s);
    // conSql repeats these bank codes, the sender's code, the account, the signature and the
    // authorisation as literals in its records. A value changed here must be changed there too, or
    // the two files stop matching.
    db.Execute(u"INSERT INTO [Banche Azienda] ([Codice Banca], [Codice Agenzia], Descrizione, [Codice ABI], "
               "[Codice CAB], [Codice SIA], [Riferimento mittente], [Conto ordinante], [Firma azienda], "
               "Intendenza, [Numero autorizzazione]) VALUES ('03069', '01600', 'INTESA', '03069', '01600', "
               "'A7K2M', 'KESTRO NOVA', '000010012345', 'KESTRO NOVA SRL', 'MILANO', '12345')"_s);
    // The raw side only updates this row, so it must exist beforehand. It starts from 0, and its
    // value of 2 is the stamp that scadenze puts on each bill.
    db.Execute(u"INSERT INTO [Bolli utilizzati] ([Codice Banca], [Codice Agenzia], [Valore bollo], [Qta bollo]) "
               "VALUES ('03069', '01600', 2, 0)"_s);
    // One agency per bank, "11101", the same that scadenze writes on the bills. The bank code
    // doubles as its ABI code: "05001" to "05050".
    for (int b = 1; b <= kBanche; ++b)
        db.Execute(u"INSERT INTO [Banche Clienti] ([Codice Banca], [Codice Agenzia], [Codice ABI], [Codice CAB]) "
                   "VALUES ('%1', '11101', '%1', '11101')"_s.arg(cinque(5000 + b)));
    // The VAT number is just the customer number padded to eleven digits, so customer 7 has
    // "00000000007".
    for (int c = 1; c <= kClienti; ++c)
        db.Execute(u"INSERT INTO [Anagrafica Clienti] ([Codice Cliente], [Ragione Sociale], [Partita Iva]) "
                   "VALUES ('%1', 'CLIENTE %2 SRL', '%3')"_s.arg(codice(c)).arg(c).arg(c, 11, 10, QLatin1Char('0')));
    ws.CommitTrans();
    db.Close();
}

void scadenze(const QString &file, long quante)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    Istruzione inizio(db, u"BEGIN IMMEDIATE"_s), fine(db, u"COMMIT"_s);
    // The fixed values make each bill free to be listed: nothing paid, not in a list, not emitted,
    // not suspended. The agency's description is not written, so its field in record 40 comes out
    // blank.
    Istruzione metti(db, u"INSERT INTO Scadenziario (\"Numero progressivo\", \"Tipo\", \"Codice Cliente\", "
                         "\"Ragione Sociale\", \"Indirizzo\", \"CAP\", \"Località\", \"Provincia\", "
                         "\"Codice Banca\", \"Codice Agenzia\", \"Descrizione Banca\", \"Numero Documento\", "
                         "\"Serie\", \"Data Documento\", \"Importo Documento\", \"Data Scadenza\", "
                         "\"Tipo di Effetto\", \"Importo Scadenza\", \"Importo Pagato\", \"Importo Bollo\", "
                         "\"Distinta\", \"Emesso\", \"Sospeso\", \"Flag Unificata\") VALUES (?1, 'CL', ?2, ?3, "
                         "'VIA VERDI 2', '20100', 'MILANO', 'MI', ?4, '11101', 'BANCA', ?5, ?6, '2025-02-15', ?7, "
                         "?8, 'RB', ?9, 0, 2, 0, 0, 0, 0)"_s);
    // A fixed seed, so repeated runs with the same standard library work on the same bills.
    // Amounts run from 10.00 to 20,000.00 and due dates cover the 180 days after the 1st of March.
    std::mt19937 caso(20251214);
    std::uniform_int_distribution<int> cliente(1, kClienti), centesimi(1000, 2000000), giorno(0, 180);
    inizio.esegui();
    for (long n = 1; n <= quante; ++n) {
        const int c = cliente(caso);
        const double importo = centesimi(caso) / 100.0;
        metti.intero(1, n).testo(2, codice(c)).testo(3, u"CLIENTE %1 SRL"_s.arg(c));
        // The remainder keeps the bank between 5001 and 5050: customer 49 gets 05050 and customer
        // 50 gets 05001. One bill in five has the series "A", so that both forms of the invoice
        // reference in record 50 occur.
        metti.testo(4, cinque(5000 + 1 + c % kBanche)).intero(5, 1000 + n).testo(6, n % 5 ? QString() : u"A"_s);
        metti.numero(7, importo * 3).testo(8, QDate(2025, 3, 1).addDays(giorno(caso)).toString(Qt::ISODate));
        metti.numero(9, importo);
        metti.esegui();
        metti.reset();
    }
    fine.esegui();
    sqlite3_close(db);
}

// The bills listed: what a definitive confirmation leaves behind.
void inDistinta(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    // Neither statement has a WHERE: all the bills in the table go into list 1. Flags use -1 for
    // true, as Access does.
    Istruzione(db, u"UPDATE Scadenziario SET Distinta = -1, \"Progressivo Distinta\" = 1"_s).esegui();
    // No column names are given, so the SELECT must follow the order in which the queue table
    // declares its columns.
    Istruzione(db, u"INSERT INTO \"Effetti da emettere\" SELECT 1, '03069', '01600', \"Numero progressivo\", 'RB', "
                   "'2 - S.B.F.     ' FROM Scadenziario"_s)
        .esegui();
    sqlite3_close(db);
}

// A text field of exactly `w` bytes, cut or filled with spaces on the right. Latin-1 keeps one
// byte per character; in UTF-8 an "à" would take two and push the fields after it out of place.
QByteArray campo(const QString &t, int w) { return t.left(w).leftJustified(w, u' ').toLatin1(); }
// Zeros on the left: cifre(42, 7) is "0000042". A number with more digits than the width is not
// cut and would lengthen the record.
QByteArray cifre(qint64 v, int w) { return QByteArray::number(v).rightJustified(w, '0'); }

// The document amount as record 50 shows it: "1234,5".
QByteArray importo(double v)
{
    // Works in ten-thousandths, rounded to drop binary residue. 1234.05 becomes 12340500, split
    // into "1234" and "0500"; without the trailing zeros that is "1234,05". The padding to four
    // digits keeps the zero after the comma. A whole amount loses all its decimals, and the comma
    // with them.
    const qint64 decimi = std::llround(v * 10000);
    QByteArray t = QByteArray::number(decimi / 10000), d = cifre(decimi % 10000, 4);
    while (d.endsWith('0'))
        d.chop(1);
    return d.isEmpty() ? t : t + ',' + d;
}

// Raw: one joined read, the records, the file, the updates; one transaction.
long conSql(const QString &file, const QString &uscita, Cronometro::Tempi &tempi)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    // Started with the file already open, so it covers the span from BEGIN to COMMIT, including
    // the preparation of the statements.
    Cronometro t;
    Istruzione(db, u"BEGIN IMMEDIATE"_s).esegui();
    // The LEFT JOINs keep a bill whose customer or bank is not on file, with blanks in those
    // fields. The ORDER BY decides the number each bill gets in the file, so the bytes depend on
    // it. The columns are read by position below: adding one in the middle moves the rest.
    Istruzione s(db, u"SELECT s.\"Numero progressivo\", s.\"Importo Scadenza\", s.\"Data Scadenza\", "
                     "s.\"Codice Cliente\", s.\"Ragione Sociale\", c.\"Partita Iva\", s.\"Indirizzo\", s.\"CAP\", "
                     "s.\"Località\", s.\"Provincia\", s.\"Descrizione Banca\", s.\"Descrizione Agenzia\", "
                     "b.\"Codice ABI\", b.\"Codice CAB\", s.\"Numero Documento\", s.\"Serie\", "
                     "s.\"Data Documento\", s.\"Importo Documento\", s.\"Importo Bollo\", s.\"Emesso\" "
                     "FROM \"Effetti da emettere\" q JOIN Scadenziario s ON s.\"Numero progressivo\" = "
                     "q.\"Numero progressivo\" LEFT JOIN \"Anagrafica Clienti\" c ON c.\"Codice Cliente\" = "
                     "s.\"Codice Cliente\" LEFT JOIN \"Banche Clienti\" b ON b.\"Codice Banca\" = s.\"Codice Banca\" "
                     "AND b.\"Codice Agenzia\" = s.\"Codice Agenzia\" WHERE q.\"Tipo effetto\" = 'RB' AND "
                     "q.\"Numero Distinta\" = 1 ORDER BY q.\"Numero progressivo\""_s);
    // The condition on Emesso leaves alone a bill that is already marked.
    Istruzione emesso(db, u"UPDATE Scadenziario SET Emesso = -1 WHERE \"Numero progressivo\" = ?1 AND Emesso = 0"_s);
    Istruzione bollo(db, u"UPDATE \"Bolli utilizzati\" SET \"Qta bollo\" = \"Qta bollo\" + ?1 WHERE "
                         "\"Codice Banca\" = '03069' AND \"Codice Agenzia\" = '01600' AND \"Valore bollo\" = 2"_s);
    QByteArray byte;
    // The support's name: the sender reference, then the list's number in the company's sequence.
    const QByteArray supporto = campo(u"KESTRO NOVA"_s, 14) + "000001      ";
    // The record adds up to 120 bytes: 19 for the opening, 26 for the support's name, 68 spaces
    // and 7 at the end. The date 100325 is the emission date set in main, written out here, in
    // record 14 and in the closing record; the three must follow it.
    const QByteArray ib = " IBA7K2M03069100325" + supporto + QByteArray(68, ' ') + "E      ";
    byte += ib + "\r\n";
    qint64 totale = 0;
    long n = 0, bolli = 0;
    // Only the first ten characters are read, so a time after the date is ignored: "2025-03-10"
    // gives "100325".
    auto data = [](const QString &iso) { return QDate::fromString(iso.left(10), Qt::ISODate).toString(u"ddMMyy"_s).toLatin1(); };
    while (s.riga()) {
        // The seven records of a bill share this number, which counts from 1 in the order of the
        // read.
        const QByteArray num = cifre(++n, 7);
        // Rounded, not truncated: 19.99 * 100 is slightly under 1999 in binary and would lose a
        // cent. The sum is kept in whole cents for the same reason.
        const qint64 cent = std::llround(s.d(1) * 100);
        totale += cent;
        if (s.i(18) != 0)
            ++bolli;
        byte += " 14" + num + "100325      " + data(s.t(2)) + "30000" + cifre(cent, 13) + "-0306901600000010012345"
                + campo(s.t(12), 5) + campo(s.t(13), 5) + QByteArray(12, ' ') + "A7K2M4" + campo(s.t(3), 16)
                + "      E\r\n";
        byte += " 20" + num + campo(u"KESTRO NOVA COMMERCIO SRL"_s, 24) + campo(u"L"_s, 24) + campo(u"VIA ROMA 1"_s, 24)
                + campo(u"MILANO"_s, 24) + QByteArray(14, ' ') + "\r\n";
        byte += " 30" + num + campo(s.t(4), 30) + QByteArray(30, ' ') + campo(s.t(5), 16) + QByteArray(34, ' ') + "\r\n";
        // Town and province are trimmed before being padded, so leading spaces in the archive do
        // not use up the field's width.
        byte += " 40" + num + campo(s.t(6), 30) + campo(s.t(7), 5) + campo(s.t(8).trimmed(), 23)
                + campo(s.t(9).trimmed(), 2) + campo(s.t(10), 15) + campo(s.t(11), 15) + QByteArray(20, ' ')
                + "\r\n";
        // Bill 5 has document 1005 and series "A", which gives "1005/A"; bill 6 has no series and
        // gives "1006".
        QString rif = QString::number(s.i(14));
        if (!s.t(15).trimmed().isEmpty())
            rif += u'/' + s.t(15);
        // The slashes go in from the right, so the first does not move the place of the second:
        // "150225" becomes "1502/25" and then "15/02/25".
        byte += " 50" + num + campo(u"PER LA FATTURA N."_s + rif, 40) + "DEL " + data(s.t(16)).insert(4, '/').insert(2, '/')
                + " DI IMPORTO:" + importo(s.d(17)).rightJustified(16, ' ')
                + QByteArray(10, ' ') + campo(u"01234567890"_s, 16) + "    \r\n";
        byte += " 51" + num + cifre(s.i(0), 10) + campo(u"KESTRO NOVA SRL"_s, 20) + campo(u"MILANO"_s, 15)
                + "     12345" + QByteArray(55, ' ') + "\r\n";
        byte += " 70" + num + QByteArray(110, ' ') + "\r\n";
        emesso.intero(1, s.i(0));
        emesso.esegui();
        emesso.reset();
    }
    // The closing record counts itself, the opening one and seven for each bill: 10,000 bills make
    // 70,002. The total is in cents, like the amounts in the records 14.
    byte += " EFA7K2M03069100325" + supporto + cifre(n, 7) + cifre(totale, 15)
            + "000000000000000" + cifre(2 + 7 * n, 7) + QByteArray(24, ' ') + "E      \r\n";
    // The stamps are added once for the whole list, on top of the quantity already there.
    bollo.intero(1, bolli);
    bollo.esegui();
    Istruzione(db, u"DELETE FROM \"Effetti da emettere\" WHERE \"Tipo effetto\" = 'RB' AND \"Numero Distinta\" = 1"_s)
        .esegui();
    // The file is written and flushed before the COMMIT. If that fails the process ends with the
    // transaction open, so the bills are not left marked as emitted without their file.
    QFile f(uscita);
    if (!f.open(QIODevice::WriteOnly) || f.write(byte) != byte.size() || !f.flush())
        std::exit(1);
    f.close();
    Istruzione(db, u"COMMIT"_s).esegui();
    tempi = t.tempi();
    sqlite3_close(db);
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number reads as 0 and becomes one bill.
    const long quante = argc > 1 ? std::max(1L, std::atol(argv[1])) : 10000;
    QTemporaryDir cartella;
    const QString file = cartella.filePath(u"BENARCHI.MDB"_s), copia = cartella.filePath(u"SQLARCHI.MDB"_s);
    // Ends the run if the two archives cannot be prepared. The bills go only into the first: the
    // second is replaced by a copy of the listed file before each raw round.
    if (!AziendaEdCopia(file, copia, [](dao::Database &db) { riempi(db); }))
        return 1;
    scadenze(file, quante);

    auto &c = FunzioniComuni::Contesto();
    // The library works on the database and settings held in this context, so they are set before
    // its first call.
    c.ValutaConto = u"E"_s;
    c.DecimaliImporti = 2;
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.FileArchivioAzienda = file;
    forms::ScriptedPrompter messaggi;

    Cronometro ts;
    // Must run before inDistinta, which puts all the bills in a list and so leaves none of them
    // free.
    const QVector<Scadenze::EffettoSelezionabile> liberi = Scadenze::EffettiSelezionabili(u"RB"_s, {}, {});
    const Cronometro::Tempi selezione = ts.tempi();
    std::printf("Selection list: %lld eligible bills in %.1f ms (cpu %.1f ms)\n", qlonglong(liberi.size()), selezione.wall,
                selezione.cpu);
    bench::StampaLimite("  the selection list", selezione.wall, "ms", 2000);

    // The library's connection is closed before inDistinta writes to the same file on its own, and
    // before the file is copied.
    c.DbAzienda.Close();
    inDistinta(file);
    // Each round emits the list from the same file: the listed bills copied
    // back before it (untimed).
    const QString listata = cartella.filePath(u"LISTARCHI.MDB"_s);
    QFile::copy(file, listata);
    // An emission marks the bills and empties the queue, so a second one on the same file would
    // find nothing to do. The old archive is removed first because QFile::copy does not overwrite,
    // and the output folder is emptied so that no file of an earlier round remains.
    const auto daCapo = [&](const QString &archivio, const QString &uscita) {
        QFile::remove(archivio);
        QFile::copy(listata, archivio);
        QDir(uscita).removeRecursively();
        QDir().mkpath(uscita);
    };

    Scadenze::OpzioniRiba o;
    o.emissione = QDate(2025, 3, 10);
    o.definitiva = true;
    Scadenze::EsitoRiba esito;
    long righe = 0;
    // Copying, opening and closing stay outside the clock on the library side, as copying and
    // opening do on the raw side. The database is opened after daCapo, which replaces the file,
    // and closed before the next round replaces it again. `esito` and `righe` keep the values of
    // the last round, which the checks below use.
    const auto [libreria, grezza] = bench::Alterna(
        [&] {
            daCapo(file, cartella.filePath(u"lib"_s));
            c.DbAzienda = c.WsAzienda.OpenDatabase(file);
            Cronometro tl;
            esito = Scadenze::EmettiDistintaRiba(1, cartella.filePath(u"lib"_s), o);
            const Cronometro::Tempi t = tl.tempi();
            c.DbAzienda.Close();
            return t;
        },
        [&] {
            daCapo(copia, cartella.filePath(u"raw"_s));
            Cronometro::Tempi t{};
            righe = conSql(copia, cartella.filePath(u"raw/RIB00001.001"_s), t);
            return t;
        });
    // Without a written file there is nothing to compare, so the first three errors are shown and
    // the run ends.
    if (!esito.scritto) {
        std::fprintf(stderr, "the emission refused: %s\n", qPrintable(esito.errori.mid(0, 3).join(u" / "_s)));
        return 1;
    }
    const qint64 dimLib = QFileInfo(esito.percorso).size(), dimRaw = QFileInfo(cartella.filePath(u"raw/RIB00001.001"_s)).size();
    const char *conta[] = {"SELECT Count(*) FROM Scadenziario WHERE Emesso <> 0",
                           "SELECT Count(*) FROM \"Effetti da emettere\"",
                           "SELECT Sum(\"Qta bollo\") FROM \"Bolli utilizzati\""};
    // The same three queries run on both databases: bills marked, rows left in the queue, stamps
    // used. Equal texts mean that the updates had the same effect.
    const QString rl = RiepilogoFile(file, {conta[0], conta[1], conta[2]}),
                  rr = RiepilogoFile(copia, {conta[0], conta[1], conta[2]});
    auto leggi = [](const QString &nome) {
        QFile f(nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray bl = leggi(esito.percorso), br = leggi(cartella.filePath(u"raw/RIB00001.001"_s));
    bench::Esiti esiti;
    if (!esiti.Confronta("the RiBa file", bl == br)) {
        qsizetype i = 0;
        while (i < bl.size() && i < br.size() && bl[i] == br[i])
            ++i;
        // A record takes 122 bytes with its line end, so this steps back to the start of the one
        // that differs: byte 300 is 56 bytes into the third record, which starts at 244. That
        // record is printed from both files.
        std::fprintf(stderr, "the files differ at byte %lld:\n%s\n%s\n", qlonglong(i), bl.mid(i - i % 122, 122).constData(),
                     br.mid(i - i % 122, 122).constData());
        return esiti.Uscita();
    }
    // Reached only when the bytes are equal; this adds the state of the databases, which the file
    // cannot show.
    if (!esiti.Confronta("the bills emitted, the queue, the stamps", dimLib == dimRaw && rl == rr)) {
        std::fprintf(stderr, "the two sides differ: files of %lld and %lld bytes; %s and %s\n", dimLib, dimRaw,
                     qPrintable(rl), qPrintable(rr));
        return esiti.Uscita();
    }
    std::printf("Definitive RiBa emission of one list of %ld bills (%lld bytes; emitted, queue, stamps: %s)\n", righe,
                dimLib, qPrintable(rl));
    bench::StampaSerie("  library (read, check, write, mark, stamps)", libreria);
    bench::StampaSerie("  raw SQL (one joined read, same bytes, updates)", grezza);
    bench::StampaRapporto("  library/raw", libreria, grezza, 3.0);
    bench::StampaLimite("  the emission through the library", libreria.migliore().wall, "ms", 10000);
    // Messages are reported at the end and do not change the exit code.
    if (!messaggi.shown.isEmpty())
        std::fprintf(stderr, "the emission spoke: %s\n", qPrintable(messaggi.prompts().join(u" / "_s)));
    return esiti.Uscita();
}
