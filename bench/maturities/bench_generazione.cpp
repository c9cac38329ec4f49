// The maturity generator against the same work done with raw SQL, on two
// copies of one company file, in one run:
//   2,000 customers (one in ten without maturities in August, moved to the
//   10th of September), 10,000 invoices in ten payment terms that mix the
//   first-instalment flags "NO", "CI" and "SS", 1 to 6 instalments, bank
//   receipts with their fee and bills of exchange with their stamp duty,
//   due dates "DF", "FM" and "GF"; a down payment on one invoice in five.
// The library side is FunzioniComuni::GeneraScadenze, once per invoice, as
// the maturity windows call it. The raw side runs prepared statements for
// the same reads (the fixed amounts, the payment term, the customer, the
// currency's decimals, the last number) and the same inserts, one
// transaction per invoice, with the same instalment computation. The two
// files must end with the same rows.
// Then the window of a document's maturities loads a document among
// 200,000 maturities (CaricaScadenze), a hundred times.
// Prints the times, the ratio library/raw, the rows per second, the time per
// invoice and the load times.
//   build/bench/maturities/bench_generazione [invoices]
#include "Contesto.h"
#include "FunzioniComuniRate.h"
#include "FunzioniComuniScadenze.h"
#include "forms.h"
#include "frmScadenzeDocumento.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <random>
#include <sqlcipher/sqlite3.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace FunzioniComuni;
using vb::Currency;

// Invoices draw their customer from 1 to this figure and preparaArchivio files the same range, so
// each invoice finds its customer.
constexpr int kClienti = 2000;
constexpr long kScadenzeCaricate = 200000;

// Pads with zeros on the left: codice(42) gives "000042" and codice(42, 5) gives "00042". A number
// longer than the width is not cut.
QString codice(int i, int cifre = 6) { return u"%1"_s.arg(i, cifre, 10, QLatin1Char('0')); }

// One payment term as preparaArchivio files it: `rate` goes to "Numero Rate", `primo` to "Numero
// Giorni Inizio Scadenza", `periodo` to "Periodicità" and `giorno` to "Giorno Fisso".
struct Termine {
    const char *codice, *tipo, *inizio, *prima;
    int rate, primo, periodo, giorno;
};

// The codes are both the keys filed in "Pagamenti" and the ones fatture() draws, so a term added
// here enters the mix by itself. Only the "GF" rows carry a fixed day; the others leave it at 0.
const Termine kTermini[] = {
    {"101", "RD", "DF", "NO", 1, 0, 0, 0},   {"102", "RB", "FM", "NO", 2, 30, 30, 0},
    {"103", "RB", "FM", "CI", 3, 30, 30, 0}, {"104", "TR", "FM", "NO", 1, 60, 0, 0},
    {"105", "RB", "DF", "SS", 4, 30, 30, 0}, {"106", "RD", "GF", "NO", 6, 30, 30, 10},
    {"107", "TR", "GF", "CI", 3, 60, 30, 15}, {"108", "RB", "DF", "NO", 5, 45, 30, 0},
    {"109", "BO", "FM", "SS", 2, 30, 30, 0}, {"110", "RB", "GF", "CI", 6, 0, 30, 5},
};

// The total is gross: it includes the VAT and has neither the down payment nor the gifts taken
// off. Each side subtracts those on its own, so they must stay separate here.
struct Fattura {
    QString cliente, pagamento;
    QDate data;
    long numero;
    Currency totale, iva, spese, acconto, omaggi;
};

std::vector<Fattura> fatture(int quante)
{
    // The fixed seed makes each run with the same standard library draw the same invoices. The
    // order of the draws is part of the data: adding one in the middle changes all the figures
    // after it.
    std::mt19937 caso(20250401);
    std::uniform_int_distribution<int> cliente(1, kClienti), giorno(0, 364), centesimi(5000, 500000), cento(0, 99),
        termine(0, int(std::size(kTermini)) - 1);
    std::vector<Fattura> f;
    f.reserve(quante);
    for (int n = 1; n <= quante; ++n) {
        const Currency totale = Currency(centesimi(caso) / 100.0);
        // The VAT is taken out of the gross total at 22% and rounded to cents: a total of 122.00
        // contains 22.00, and one of 100.00 gives 18.0327, kept as 18.03.
        const Currency iva = Currency(std::round(totale.toDouble() * 22 / 122 * 100) / 100);
        // A braced list is evaluated from left to right, so the draws keep a defined order. The
        // three tests on `cento` are separate draws: 30 in 100 invoices get a fee, 20 a down
        // payment and 5 gifts, in any combination. The running number is unique and identifies the
        // invoice in both files.
        f.push_back({codice(cliente(caso)), QString::fromLatin1(kTermini[termine(caso)].codice),
                     QDate(2025, 1, 1).addDays(giorno(caso)), long(n), totale, iva,
                     Currency(cento(caso) < 30 ? 5.0 : 0.0), Currency(cento(caso) < 20 ? 100.0 : 0.0),
                     Currency(cento(caso) < 5 ? 10.0 : 0.0)});
    }
    return f;
}

void preparaArchivio(const QString &file)
{
    dao::Database db = CopiaPrototipo(file);
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    // The whole fill runs between this and CommitTrans, and the database is closed after it,
    // because main copies the file as soon as this function returns.
    ws.BeginTrans();
    // Emptying the table leaves the row inserted next as the only one. The raw side reads it with
    // LIMIT 1 and no ORDER BY, so a second row would make its choice arbitrary.
    db.Execute(u"DELETE FROM [Importi Fissi]"_s);
    db.Execute(u"INSERT INTO [Importi Fissi] ([Fino a 1], [Importo 1], [Fino a 2], [Importo 2], [Fino a 3], "
               "[Importo 3], [Fino a 4], [Importo 4], [Fino a 5], [Importo 5], [Fino a 6], [Importo 6], [Fino a 7], "
               "[Importo 7], [Fino a 8], [Importo 8], [Bollo tratta italiana], [Arrotondamento bollo tratta], "
               "[Valore minimo bollo tratta]) VALUES (100, 1, 250, 1.5, 500, 2, 1000, 2.5, 1500, 3, 2000, 3.5, "
               "3000, 4, 10000, 5, 12, 0.5, 1)"_s);
    // The one currency the invoices use. Its two decimals are what the raw side reads back for the
    // split, and they agree with DecimaliImporti set in main.
    db.Execute(u"INSERT INTO Valute ([Codice valuta], [Descrizione Valuta], [Numero decimali valuta], Cambio) "
               "VALUES ('01', 'Euro', 2, 1)"_s);
    dao::Recordset rs = db.OpenRecordset(u"Pagamenti"_s, dao::dbOpenTable);
    for (const Termine &t : kTermini) {
        rs.AddNew();
        rs(u"Codice Pagamento"_s) = QString::fromLatin1(t.codice);
        rs(u"Descrizione Pagamento"_s) = u"Termine %1"_s.arg(QLatin1String(t.codice));
        rs(u"Tipo Pagamento"_s) = QString::fromLatin1(t.tipo);
        rs(u"Numero Rate"_s) = t.rate;
        rs(u"Numero Giorni Inizio Scadenza"_s) = t.primo;
        rs(u"Periodicità"_s) = t.periodo;
        rs(u"Flag Inizio Scadenza"_s) = QString::fromLatin1(t.inizio);
        rs(u"Giorno Fisso"_s) = t.giorno;
        rs(u"Flag prima rata"_s) = QString::fromLatin1(t.prima);
        rs.Update();
    }
    // The customers' bank and its agencies, on file as in a company: the
    // generation seeks the codes it writes.
    rs = db.OpenRecordset(u"Banche clienti"_s, dao::dbOpenTable);
    // Number 0 files the bank itself, with an empty agency code; 1 to 90 file the agencies "00001"
    // to "00090".
    for (int a = 0; a <= 90; ++a) {
        rs.AddNew();
        rs(u"Codice Banca"_s) = u"01234"_s;
        rs(u"Codice Agenzia"_s) = a ? codice(a, 5) : QString();
        rs(u"Descrizione"_s) = a ? u"AGENZIA %1"_s.arg(a) : u"BANCA DI PROVA"_s;
        rs.Update();
    }
    rs = db.OpenRecordset(u"Anagrafica Clienti"_s, dao::dbOpenTable);
    for (int i = 1; i <= kClienti; ++i) {
        rs.AddNew();
        rs(u"Codice Cliente"_s) = codice(i);
        rs(u"Ragione Sociale"_s) = u"CLIENTE %1 SPA"_s.arg(i);
        rs(u"Indirizzo"_s) = u"VIA ROMA %1"_s.arg(i);
        rs(u"CAP"_s) = u"00100"_s;
        rs(u"Località"_s) = u"ROMA"_s;
        rs(u"Provincia"_s) = u"RM"_s;
        rs(u"Codice Banca"_s) = u"01234"_s;
        rs(u"Descrizione Banca"_s) = u"BANCA DI PROVA"_s;
        // The remainder plus one stays between 1 and 90, the agencies filed above: customer 89
        // gets agency 90 and customer 90 gets agency 1.
        rs(u"Codice Agenzia"_s) = codice(i % 90 + 1, 5);
        rs(u"Descrizione Agenzia"_s) = u"AGENZIA %1"_s.arg(i % 90 + 1);
        // conSql reads this field, the second excluded month and "Scadenza al" in that order into
        // MesiEsclusi, so the three must be kept together.
        rs(u"1 Mese Escluso"_s) = i % 10 == 0 ? 8 : 0;
        rs(u"2 Mese Escluso"_s) = 0;
        rs(u"Scadenza al"_s) = i % 10 == 0 ? 10 : 0;
        rs.Update();
    }
    rs.Close();
    ws.CommitTrans();
    db.Close();
}

// --- The library

Cronometro::Tempi conLibreria(const std::vector<Fattura> &elenco)
{
    // The database is already open in the context and the invoices are built, so the clock sees
    // only the generation. The total goes in net of the down payment, which is also passed on its
    // own; the gifts are passed separately and not subtracted here.
    Cronometro t;
    for (const Fattura &f : elenco)
        if (!GeneraScadenze(u"C"_s, f.cliente, f.data, f.numero, QString(), f.totale - f.acconto, f.iva, f.spese,
                            f.acconto, f.omaggi, u"01"_s, 1, f.pagamento, QString(), QString())) {
            // One refused invoice ends the run, since times over a partial list could not be set
            // against the raw side.
            std::fprintf(stderr, "the generator failed on invoice %ld\n", f.numero);
            std::exit(1);
        }
    return t.tempi();
}

// --- Raw SQL

// Every column of "Scadenziario", as the record writes it.
const char *const kColonne[] = {
    "Numero progressivo", "Tipo", "Codice Cliente", "Ragione Sociale", "Indirizzo", "CAP", "Località", "Provincia",
    "Codice Banca", "Codice Agenzia", "Descrizione Banca", "Descrizione Agenzia", "Nostra Banca", "Numero Documento",
    "Serie", "Data Documento", "Importo Documento", "Data Scadenza", "Tipo di Effetto", "Importo Scadenza",
    "Importo Pagato", "Importo Bollo", "Codice valuta", "Cambio", "Descrizione", "Conto corrente", "Distinta",
    "Emesso", "Sospeso", "Insoluto", "Contabilizzato", "Flag Unificata", "Codice recap", "Note", "Tipo presentazione",
    "Codice Banca presentazione", "Codice Agenzia presentazione", "Data Pagamento", "Data presentazione",
    "Progressivo Distinta",
};

// Applies `colonna` to each quoted name in the order of kColonne and joins the results. The column
// list, the placeholders and the shifted SELECT of riempi all come from here, so their positions
// agree. The quotes are needed because many names contain spaces.
QString colonneScadenziario(const std::function<QString(const QString &)> &colonna)
{
    QStringList l;
    for (const char *c : kColonne)
        l << colonna(u"\""_s + QString::fromUtf8(c) + u"\""_s);
    return l.join(u", "_s);
}

Cronometro::Tempi conSql(const QString &file, const std::vector<Fattura> &elenco)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    // SQLite resolves function names when a statement is prepared, so the functions are registered
    // before the first Istruzione is built.
    dao::sqlfunctions::registerAll(db);
    int n = 0;
    const QString colonne = colonneScadenziario([](const QString &c) { return c; });
    // The counter runs through the names in order, giving ?1 to ?40. The bindings below rely on
    // it: parameter 1 is the first name of kColonne, parameter 40 the last.
    const QString segnaposto = colonneScadenziario([&n](const QString &) { return u"?"_s + QString::number(++n); });

    // Started before the statements are prepared, so their preparation counts in the raw time,
    // while opening the file does not.
    Cronometro t;
    // The column order fixes the indexes used below: 0 to 7 are the thresholds, 8 to 15 the
    // amounts that go with them, 16 to 18 the stamp duty figures.
    Istruzione fissi(db, "SELECT \"Fino a 1\", \"Fino a 2\", \"Fino a 3\", \"Fino a 4\", \"Fino a 5\", \"Fino a 6\", "
                         "\"Fino a 7\", \"Fino a 8\", \"Importo 1\", \"Importo 2\", \"Importo 3\", \"Importo 4\", "
                         "\"Importo 5\", \"Importo 6\", \"Importo 7\", \"Importo 8\", \"Bollo tratta italiana\", "
                         "\"Arrotondamento bollo tratta\", \"Valore minimo bollo tratta\" FROM \"Importi Fissi\" LIMIT 1");
    Istruzione pagamento(db, "SELECT \"Tipo Pagamento\", \"Numero Giorni Inizio Scadenza\", \"Flag Inizio Scadenza\", "
                             "\"Periodicità\", \"Giorno Fisso\", \"Flag prima rata\", \"Numero Rate\" "
                             "FROM \"Pagamenti\" WHERE \"Codice Pagamento\" = ?1");
    Istruzione cliente(db, "SELECT \"Ragione Sociale\", \"Indirizzo\", \"CAP\", \"Località\", \"Provincia\", "
                           "\"Codice Banca\", \"Codice Agenzia\", \"Descrizione Banca\", \"Descrizione Agenzia\", "
                           "\"1 Mese Escluso\", \"2 Mese Escluso\", \"Scadenza al\" "
                           "FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" = ?1");
    Istruzione valuta(db, "SELECT \"Numero decimali valuta\" FROM \"Valute\" WHERE \"Codice valuta\" = ?1");
    // An aggregate without GROUP BY returns one row even on an empty table, so the loop steps it
    // without testing. On the first invoice the maximum is NULL; read as 0, it makes the numbering
    // start at 1.
    Istruzione massimo(db, "SELECT max(\"Numero progressivo\") FROM \"Scadenziario\"");
    // IMMEDIATE takes the write lock at the start, so no other connection can insert between the
    // reading of the last number and the rows numbered from it.
    Istruzione inizio(db, "BEGIN IMMEDIATE"), fine(db, "COMMIT");
    Istruzione inserisci(db, u"INSERT INTO \"Scadenziario\" ("_s + colonne + u") VALUES ("_s + segnaposto + u")"_s);

    // One transaction per invoice: its reads and its rows.
    for (const Fattura &f : elenco) {
        inizio.esegui();
        inizio.reset();
        ImportiFissi importi;
        if (fissi.riga()) {
            // Threshold i sits in column i and its amount eight columns further on: the third pair
            // comes from columns 2 and 10.
            for (int i = 0; i < ImportiFissi::Scaglioni; ++i) {
                importi.FinoA[i] = Currency(fissi.d(i));
                importi.Importo[i] = Currency(fissi.d(8 + i));
            }
            importi.BolloTrattaItaliana = fissi.d(16);
            importi.ArrotondamentoBolloTratta = Currency(fissi.d(17));
            importi.ValoreMinimoBolloTratta = Currency(fissi.d(18));
        }
        // Only the first row is taken, so the statement is still open here. Without the reset the
        // next invoice would step past that row and be left with default amounts.
        fissi.reset();
        CondizioniPagamento termine;
        pagamento.testo(1, f.pagamento);
        // An unknown code leaves the term at its defaults and skips the instalments below; a down
        // payment would still get its row.
        const bool conTermine = pagamento.riga();
        if (conTermine) {
            termine.TipoPagamento = pagamento.t(0);
            termine.GiorniInizio = int(pagamento.i(1));
            termine.FlagInizio = pagamento.t(2);
            termine.Periodicita = int(pagamento.i(3));
            termine.GiornoFisso = int(pagamento.i(4));
            termine.FlagPrimaRata = pagamento.t(5);
            termine.NumeroRate = int(pagamento.i(6));
        }
        pagamento.reset();
        // The nine texts follow the order of the SELECT, which is also that of columns 4 to 12 of
        // kColonne. This is why one loop can bind them later.
        QString dati[9];
        MesiEsclusi mesi;
        cliente.testo(1, f.cliente);
        if (cliente.riga()) {
            for (int i = 0; i < 9; ++i)
                dati[i] = cliente.t(i);
            mesi = {int(cliente.i(9)), int(cliente.i(10)), int(cliente.i(11))};
        }
        cliente.reset();
        valuta.testo(1, u"01"_s);
        // Two decimals are assumed when the currency is not on file.
        const int decimali = valuta.riga() ? int(valuta.i(0)) : 2;
        valuta.reset();

        // One maturity before it is numbered. `documento` differs by kind: the down payment row
        // carries the full total, the instalments the amount left to split.
        struct Riga {
            QDate scadenza;
            QString tipo;
            Currency documento, importo, pagato, bollo;
        };
        std::vector<Riga> righe;
        // The down payment is a "CO" row due on the invoice date and already paid in full. It is
        // pushed first and so takes the lowest number. With a total of 600 and 100 down, it
        // carries document 600, amount 100 and paid 100, and the instalments share 500.
        if (f.acconto != Currency())
            righe.push_back({f.data, u"CO"_s, f.totale, f.acconto, f.acconto, Currency()});
        if (conTermine) {
            const Currency daRateizzare = f.totale - f.acconto - f.omaggi;
            const PianoRate piano =
                CalcolaRate(termine, {daRateizzare, f.iva, f.spese}, f.data, mesi, {decimali, true});
            RegoleSpese spese;
            // Totals start at 50.00 and a down payment is 100.00, so small invoices can go below
            // zero: 60 less 100 leaves -40, and the fee rules are told so.
            spese.DocumentoNegativo = daRateizzare < Currency();
            for (const Rata &r : piano.Rate)
                righe.push_back({r.Scadenza, termine.TipoPagamento, daRateizzare, r.Importo, Currency(),
                                 SpesaRata(termine.TipoPagamento, r.Importo, importi, spese)});
        }

        // Read inside the transaction and only once per invoice; the rows then count on from it.
        // impronta compares these numbers, so the order of `righe` must match the order in which
        // the library writes its rows.
        massimo.riga();
        qint64 numero = massimo.i(0) + 1;
        massimo.reset();
        for (const Riga &r : righe) {
            inserisci.intero(1, numero++).testo(2, u"CL"_s).testo(3, f.cliente);
            // Parameters 4 to 12, from "Ragione Sociale" to "Descrizione Agenzia".
            for (int i = 0; i < 9; ++i)
                inserisci.testo(4 + i, dati[i]);
            inserisci.testo(13, QString()).intero(14, f.numero).testo(15, QString());
            inserisci.testo(16, f.data.toString(Qt::ISODate)).numero(17, r.documento.toDouble());
            inserisci.testo(18, r.scadenza.toString(Qt::ISODate)).testo(19, r.tipo);
            inserisci.numero(20, r.importo.toDouble()).numero(21, r.pagato.toDouble()).numero(22, r.bollo.toDouble());
            inserisci.testo(23, u"01"_s).numero(24, 1).testo(25, QString()).testo(26, QString());
            // Parameters 27 to 32 are the flags from "Distinta" to "Flag Unificata", written as 0.
            // The five after them are empty text, and the last three, two dates and the list
            // number, are NULL: the three loops keep these kinds of emptiness apart.
            for (int i = 27; i <= 32; ++i)
                inserisci.intero(i, 0);
            for (int i = 33; i <= 37; ++i)
                inserisci.testo(i, QString());
            for (int i = 38; i <= 40; ++i)
                inserisci.nullo(i);
            inserisci.esegui();
            inserisci.reset();
        }
        fine.esegui();
        fine.reset();
    }
    const Cronometro::Tempi ms = t.tempi();
    sqlite3_close(db);
    return ms;
}

// The rows both sides wrote, as one text to compare.
QString impronta(const QString &file, long &righe)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    // Sorting by progressive number makes the text independent of how the rows are stored. Since
    // the number is also part of the text, a pair of rows written in swapped order counts as a
    // difference.
    Istruzione s(db, "SELECT \"Numero progressivo\", \"Numero Documento\", \"Tipo di Effetto\", \"Data Scadenza\", "
                     "\"Importo Scadenza\", \"Importo Pagato\", \"Importo Bollo\", \"Importo Documento\", "
                     "\"Ragione Sociale\" FROM \"Scadenziario\" ORDER BY 1");
    QString tutto;
    righe = 0;
    while (s.riga()) {
        ++righe;
        // Numbers go through arg(double), which writes up to six significant digits. That covers
        // the totals drawn here, at most 5000.00: 1234.56 appears whole.
        tutto += u"%1|%2|%3|%4|%5|%6|%7|%8|%9\n"_s.arg(s.i(0)).arg(s.i(1)).arg(s.t(2), s.t(3)).arg(s.d(4)).arg(s.d(5))
                     .arg(s.d(6)).arg(s.d(7)).arg(s.t(8));
    }
    s.reset();
    sqlite3_close(db);
    return tutto;
}

// Copies of the generated rows under new numbers until the table holds
// `quante` maturities.
void riempi(const QString &file, long quante)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    Istruzione inizio(db, "BEGIN IMMEDIATE"), fine(db, "COMMIT");
    Istruzione conta(db, "SELECT count(*), max(\"Numero progressivo\") FROM \"Scadenziario\"");
    conta.riga();
    long righe = long(conta.i(0));
    // The highest number before copying starts. It serves both as the step between rounds and as
    // the bound that tells the generated rows from their copies.
    const qint64 base = conta.i(1);
    conta.reset();
    inizio.esegui();
    // Each round copies the generated rows once and the last one is cut by LIMIT. From 30,000 rows
    // numbered 1 to 30,000, five rounds reach 180,000 and the sixth adds the remaining 20,000.
    for (int giro = 1; righe < quante; ++giro) {
        // Shifting by a multiple of `base` gives each round its own range: with a base of 30,000,
        // round 1 fills 30,001 to 60,000 and round 2 goes on from 60,001. The document number
        // moves by a million a round, so that the copies belong to other documents and a generated
        // invoice of fewer than a million keeps just its own rows.
        const QString scelte = colonneScadenziario([giro, base](const QString &c) {
            if (c == u"\"Numero progressivo\""_s)
                return c + u" + "_s + QString::number(base * giro);
            if (c == u"\"Numero Documento\""_s)
                return c + u" + "_s + QString::number(1000000 * giro);
            return c;
        });
        Istruzione copia(db, u"INSERT INTO \"Scadenziario\" ("_s + colonneScadenziario([](const QString &c) { return c; })
                                 + u") SELECT "_s + scelte + u" FROM \"Scadenziario\" WHERE \"Numero progressivo\" <= "_s
                                 + QString::number(base) + u" LIMIT "_s + QString::number(quante - righe));
        copia.esegui();
        // The rows just inserted, which in the last round may be fewer than a full copy.
        righe += sqlite3_changes(db);
    }
    fine.esegui();
    sqlite3_close(db);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the QApplication is built, so the variable must be set
    // first. The window can then be loaded without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, which becomes one invoice; later divisions by
    // `quante` therefore have a divisor of at least 1.
    const int quante = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    QTemporaryDir cartella;
    const QString libreria = cartella.filePath(u"LIBARCHI.MDB"_s), grezzo = cartella.filePath(u"SQLARCHI.MDB"_s);
    preparaArchivio(libreria);
    // Copied after the fill is closed and before the first invoice, so that both sides start from
    // the same file.
    QFile::copy(libreria, grezzo);
    const std::vector<Fattura> elenco = fatture(quante);

    // The library takes its database and decimals from this shared context, so it must be filled
    // before the first GeneraScadenze.
    auto &c = Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(libreria);
    c.DecimaliImporti = 2;
    c.DecimaliCambi = 7;
    forms::ScriptedPrompter messaggi;
    const Cronometro::Tempi lib = conLibreria(elenco);
    // A message during generation stops the run before anything is compared or printed.
    if (!messaggi.shown.isEmpty()) {
        std::fprintf(stderr, "the generator spoke: %s\n", qPrintable(messaggi.prompts().join(u" / "_s)));
        return 1;
    }
    // Closed before impronta and riempi open the same file on connections of their own.
    c.DbAzienda.Close();
    const Cronometro::Tempi raw = conSql(grezzo, elenco);

    long righeLib = 0, righeRaw = 0;
    bench::Esiti esiti;
    // The comparison comes before any figure is printed: times are reported only for two sides
    // that did the same work.
    if (!esiti.Confronta("the maturities written", impronta(libreria, righeLib) == impronta(grezzo, righeRaw))) {
        std::fprintf(stderr, "the two files differ (%ld and %ld rows)\n", righeLib, righeRaw);
        return esiti.Uscita();
    }
    std::printf("GeneraScadenze, %d invoices, %ld maturities\n", quante, righeLib);
    std::printf("  library: %9.1f ms (cpu %9.1f ms)  %8.0f rows/s  %.3f ms an invoice (cpu %.3f)\n", lib.wall, lib.cpu,
                righeLib / (lib.wall / 1000), lib.wall / quante, lib.cpu / quante);
    std::printf("  raw SQL: %9.1f ms (cpu %9.1f ms)  %8.0f rows/s  %.3f ms an invoice (cpu %.3f)\n", raw.wall, raw.cpu,
                righeRaw / (raw.wall / 1000), raw.wall / quante, raw.cpu / quante);
    bench::StampaRapporto("  library/raw", lib, raw, 3.0);
    bench::StampaLimite("  one invoice, wall clock", lib.wall / quante, "ms", 5);
    bench::StampaLimite("  one invoice, processor time", lib.cpu / quante, "ms", 5);

    // A document's maturities among 200,000.
    riempi(libreria, kScadenzeCaricate);
    // Opened again only after riempi has committed, so the window reads the enlarged table.
    c.DbAzienda = c.WsAzienda.OpenDatabase(libreria);
    auto *finestra = new frmScadenzeDocumento;
    // Loaded once, outside the clock: the loop times CaricaScadenze alone on a window that is
    // already up.
    finestra->Load();
    std::mt19937 caso(7);
    // Picks among the generated invoices, whose numbers riempi left as they were. The same one may
    // come up more than once.
    std::uniform_int_distribution<int> quale(0, quante - 1);
    double totale = 0, peggiore = 0, cpu = 0;
    long lette = 0;
    constexpr int kCaricamenti = 100;
    for (int i = 0; i < kCaricamenti; ++i) {
        const Fattura &f = elenco[size_t(quale(caso))];
        Cronometro t;
        finestra->CaricaScadenze(u"CL"_s, f.cliente, f.data, f.numero, QString(), true);
        const Cronometro::Tempi tempi = t.tempi();
        const double ms = tempi.wall;
        cpu += tempi.cpu;
        totale += ms;
        peggiore = std::max(peggiore, ms);
        // The rows are counted by a separate read after the clock has been taken, so it adds
        // nothing to the load times. The total shows that the loads had maturities to find.
        lette += long(ScadenzeDocumento({u"CL"_s, f.cliente, f.data, f.numero, QString()}).size());
    }
    std::printf("CaricaScadenze among %ld maturities, %d documents (%ld rows): %.2f ms on average (cpu %.2f), %.2f ms at "
                "most\n",
                kScadenzeCaricate, kCaricamenti, lette, totale / kCaricamenti, cpu / kCaricamenti, peggiore);
    // The slowest load is measured against the limit, not the average, so one slow document is
    // enough to show.
    bench::StampaLimite("  one document's maturities, at most", peggiore, "ms", 20);
    finestra->Unload();
    c.DbAzienda.Close();
    return esiti.Uscita();
}
