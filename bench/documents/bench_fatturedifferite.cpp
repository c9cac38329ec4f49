// Deferred invoicing on a large company: 1,000 transport documents of 5 rows
// made into 500 invoices (two DDTs each) by the sales-document window's run,
// offscreen, on a company of 200,000 movement rows, against the same reads
// and writes as raw SQL on a copy of the file, one transaction an invoice
// (the DDTs and their rows read, the invoice's header and rows written with
// every column the save writes, each row posted to its stock and last price,
// the movement number, the numbering and the DDTs' mark). Both files must
// then hold the same invoices, stock, last prices and numbering; the program
// says so, and ends with 1 when they differ. Each side runs three times, the
// sides in turn, each time on a fresh copy of the generated company; the best
// and median times are printed.
//   build/bench/documents/bench_fatturedifferite [transport documents] [movement rows]
#include "Contesto.h"
#include "Documenti.h"
#include "FunzioniComuniMagazzino.h"
#include "Generazione.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "dao.h"
#include "forms.h"
#include "frmDocumentiVendita.h"
#include "prompter.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include "support/Ripetizioni.h"
#include "support/Dimostrativa.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;

// The movement rows of the company's history: 200,000, or the number given.
int kMovimenti = 200000;
// The transport documents (two an invoice): 1,000, or the even number given.
int kDdt = 1000;
// Rows of one unit at 10.0, so a DDT is worth 50 and an invoice of two DDTs 100 before expenses.
// With the references row put before them, a DDT fills six rows of its invoice, twelve in all.
constexpr int kRighe = 5;
// The first invoice number. The history's numbers must stay below it: scritto tells the run's
// invoices from the older type F rows by Numero >= 900000, a figure written out in its SQL, to be
// changed together with this one. The 200,000 rows of the default reach document 100,000.
constexpr int kPrimaFattura = 900000;
// The one article of all rows generated here. The queries of scritto spell its code out too, so a
// change here needs the same change there.
const QString kArticolo = u"VT0435TC"_s;

// Fills the open company with the history and the DDTs to invoice, in one transaction, so that
// hundreds of thousands of rows do not each pay for a commit.
void generaAzienda(dao::Database &db)
{
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    dao::Recordset m = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    // Adds one movement row through the recordset m, which stays open for both the history and the
    // DDTs. The document number serves as movement number too, and spreads the dates over 2024:
    // number 2 falls on 3 January, number 365 on 1 January again.
    auto riga = [&](int numero, int k, const QString &tipo) {
        m.AddNew();
        m(u"Numero"_s) = numero;
        m(u"Serie"_s) = QString();
        m(u"Numero Riga"_s) = k;
        m(u"Tipo documento"_s) = tipo;
        m(u"Numero Movimento"_s) = numero;
        m(u"Causale Magazzino"_s) = u"003"_s;
        m(u"Codice Articolo"_s) = kArticolo;
        m(u"Descrizione articolo"_s) = u"Articolo"_s;
        m(u"Unita Misura"_s) = u"NR"_s;
        m(u"Quantità"_s) = 1.0;
        m(u"Prezzo Unitario"_s) = 10.0;
        m(u"Codice Iva"_s) = u"022"_s;
        m(u"Moltiplicatore"_s) = 1.0;
        m(u"Data Registrazione"_s) = QDate(2024, 1, 1).addDays(numero % 365);
        m.Update();
    };
    // Two rows a document: i = 0 and 1 give rows 0 and 1 of document 1, i = 2 and 3 those of
    // document 2.
    for (int i = 0; i < kMovimenti; ++i)
        riga(1 + i / 2, i % 2, u"F"_s);
    dao::Recordset d = db.OpenRecordset(u"Documenti di trasporto"_s, dao::dbOpenTable);
    for (int n = 1; n <= kDdt; ++n) {
        d.AddNew();
        d(u"Tipo documento"_s) = u"DDT"_s;
        d(u"Numero"_s) = n;
        d(u"Serie"_s) = QString();
        d(u"Data"_s) = QDate(2024, 5, 31);
        d(u"Tipo cli/for"_s) = u"C"_s;
        d(u"Causale Magazzino"_s) = u"003"_s;
        // One customer, one payment and one date for all DDTs, so that any two of them can share
        // an invoice, and the header fields copied from the first DDT hold for the second as well.
        d(u"Codice Cliente"_s) = u"000001"_s;
        d(u"Ragione Sociale"_s) = u"Elettroforniture Lombarde S.p.A."_s;
        d(u"Codice Pagamento"_s) = u"001"_s;
        // The expenses add up over the DDTs of an invoice: two of them bring 10 to its taxable
        // amount.
        d(u"Spese di trasporto"_s) = 5.0;
        // Not invoiced yet. Both sides set this to 1 in their runs, and scritto counts the DDTs
        // marked.
        d(u"Emessa fattura"_s) = 0;
        // Summary ones, sharing their values: two to an invoice, as the selection joins them.
        d(u"Fattura riepilogativa"_s) = 1;
        d.Update();
        for (int k = 0; k < kRighe; ++k)
            riga(n, k, u"D"_s);
    }
    d.Close();
    m.Close();
    // A history of 2024: the stock taken as opened by a closing of 2023, the
    // demonstration company's own openings with it.
    StoriaDal(db, QDate(2023, 12, 31));
    // The rows and what StoriaDal did become permanent together, after both recordsets are closed.
    ws.CommitTrans();
}

// The plan the window's run takes in place of one chosen by the user: a line for each DDT, saying
// which invoice it goes into. Lines of the same invoice stand next to each other, and the pairing
// must stay the one the raw side works out from its loop counter.
QVector<documents::LineaPiano> piano()
{
    QVector<documents::LineaPiano> linee;
    for (int n = 1; n <= kDdt; ++n) {
        documents::LineaPiano l;
        // The integer division pairs the DDTs: n = 1 and 2 give 900000, n = 3 and 4 give 900001.
        // The raw side gets the same pairs the other way round, from invoice f to DDTs 1 + 2f and
        // 2 + 2f.
        l.numero = QString::number(kPrimaFattura + (n - 1) / 2);
        l.serie = u" "_s;
        l.data = u"31/05/2024"_s;
        l.numeroOrigine = QString::number(n);
        l.serieOrigine = u" "_s;
        l.dataOrigine = u"31/05/2024"_s;
        // The invoice has its own causal, 001, not the 003 of the DDTs; the raw side binds the
        // same code and description.
        l.causale = u"001"_s;
        l.descrizioneCausale = u"VENDITA"_s;
        linee << l;
    }
    return linee;
}

// The columns of an invoice header and of an invoice row as the window's
// save writes them.
const char *const kColonneTestata[] = {
    "Tipo documento", "Numero", "Serie", "Data", "Causale Magazzino", "Descrizione Causale", "Numero DDT", "Serie DDT",
    "Data DDT", "Tipo cli/for", "Codice Cliente", "Ragione Sociale", "Indirizzo", "CAP", "Località", "Provincia",
    "Codice dest", "Indirizzo dest", "Cap dest", "Località dest", "Provincia dest", "Numero doc controp",
    "Data doc controp", "Codice recap", "Indirizzo recap", "Cap recap", "Località recap", "Provincia recap",
    "Partita Iva", "Codice Fiscale", "Codice Iva Cliente", "Persona Fisica", "Codice Pagamento",
    "Descrizione Pagamento", "Data Diversa Inizio", "Codice Banca", "Descrizione Banca", "Codice Agenzia",
    "Descrizione Agenzia", "Codice Zona", "Codice SottoZona", "Descrizione Zona", "Descrizione Sottozona",
    "Cod Agente", "Rag agente", "Cod SubAgente", "Rag Subagente", "Scaglione provvigioni",
    "Scaglione provvigioni subagente", "Commesso", "Rag Commesso", "Numero Listino", "Descrizione Listino",
    "Codice valuta", "Descrizione Valuta", "Cambio", "Sconto Pagamento %", "Sconto (cliente)%",
    "Sconto2 (cliente)%", "Addebito bolli", "Addebito spese", "Scorporo iva", "Spese di trasporto",
    "Spese di incasso", "Spese accessorie", "Spese varie", "Bolli", "Scadenze", "Totale Righe", "Totale Imponibile",
    "Totale Imposta iva", "TabellaIva", "Regola totali", "Decimali totali", "Iva standard totali", "Iva art 15 totali", "Iva spese incasso totali", "Esenzioni iva totali", "Dichiarazione intento totali", "Totale Documento", "Omaggi", "Acconto", "Totale da Pagare", "Annotazioni",
    "Riferimenti", "Cod Aspetto Beni", "Des Aspetto Beni", "Cod Causale Trasporto", "Des Causale Trasporto",
    "Cod Porto", "Des Porto", "Cod Mezzo", "Des Mezzo", "Mezzo di trasporto", "Cod Vettore", "Rag Vettore",
    "Numero Colli", "Tot peso lordo", "Tot peso netto", "Tot volume", "Data partenza", "Ora partenza",
    "Emessa fattura", "Fattura riepilogativa", "hwnd", "ClientName"};
// The order of the names has no meaning of its own: insertDi writes the column list from this
// array and indice finds the parameter's place in it, so the two agree as long as both use the
// same array. A column added here and bound nowhere else is stored as empty text.
const char *const kColonneRiga[] = {
    "Numero", "Serie", "Numero Riga", "Tipo documento", "Flag Storno", "Data Documento", "Data Registrazione",
    "Causale Magazzino", "Descrizione Causale", "Numero Movimento", "Tipo cli/for", "Codice Cliente",
    "Ragione Sociale", "Codice valuta", "Cambio", "Codice Articolo", "Descrizione articolo", "Descrizione articolo 2",
    "Unita Misura", "Moltiplicatore", "Quantità", "Prezzo Unitario", "Codice Iva", "Importo", "1°sconto", "2°sconto",
    "Scorporo iva", "Perc Provvigioni", "Numero Colli", "Commesso", "Data Evasione", "Quantità Evasa", "Numero Orim",
    "Serie Orim", "Riga Orim", "Lotto", "Contropartita", "HWnd", "ClientName"};
// The header fields an invoice takes from its first DDT as they are.
const char *const kCopiati[] = {
    "Tipo cli/for", "Codice Cliente", "Ragione Sociale", "Indirizzo", "CAP", "Località", "Provincia", "Codice recap",
    "Indirizzo recap", "Cap recap", "Località recap", "Provincia recap", "Partita Iva", "Codice Fiscale",
    "Codice Iva Cliente", "Codice Pagamento", "Descrizione Pagamento", "Codice Banca", "Descrizione Banca",
    "Codice Agenzia", "Descrizione Agenzia", "Codice Zona", "Codice SottoZona", "Descrizione Zona",
    "Descrizione Sottozona", "Cod Agente", "Rag agente", "Cod SubAgente", "Rag Subagente", "Scaglione provvigioni",
    "Scaglione provvigioni subagente", "Commesso", "Rag Commesso", "Numero Listino", "Descrizione Listino",
    "Codice valuta", "Descrizione Valuta"};

// Builds an INSERT with one unnumbered placeholder a column; SQLite numbers these from 1 in the
// order written, which is what indice counts on. The array comes in by reference, so its length
// stays known to the loop.
QString insertDi(const char *tabella, const auto &colonne)
{
    QStringList nomi, segnaposti;
    for (const char *c : colonne) {
        // Quoted because the names hold spaces, percent signs, slashes and accents.
        nomi << u"\"%1\""_s.arg(QString::fromUtf8(c));
        segnaposti << u"?"_s;
    }
    // The three strings go in with one call, which replaces the markers in a single pass: a
    // percent sign inside a column name is not taken for a marker.
    return u"INSERT INTO \"%1\" (%2) VALUES (%3)"_s.arg(QString::fromUtf8(tabella), nomi.join(u", "_s),
                                                         segnaposti.join(u", "_s));
}

// The place of a column as SQLite counts parameters, from 1: "Numero" is 2 in the header's array
// and 1 in the row's. The whole name must match, so "Numero" does not stop at "Numero DDT".
int indice(const auto &colonne, const char *nome)
{
    for (int i = 0; i < int(std::size(colonne)); ++i)
        if (std::strcmp(colonne[i], nome) == 0)
            return i + 1;
    // A misspelt name ends the program at once rather than binding a value to the wrong column.
    std::fprintf(stderr, "no column %s\n", nome);
    std::exit(1);
}

// "0000000022,000": a number of the stored VAT table.
QString campoTabellaIva(double v) { return u"%1"_s.arg(v, 14, 'f', 3, QLatin1Char('0')).replace(u'.', u','); }
// "134,2": an amount as the schedule text shows it, its plain number text.
QString importoItaliano(double v) { return QString::number(v, 'g', 15).replace(u'.', u','); }

// The same work raw, as the best raw code does it: per invoice one
// transaction that reads what the invoice is made of (the two DDTs and their
// rows, the causal, the payment, the customer's last-prices flag, the VAT
// rate, the stamp-duty amounts), computes its rows, totals, VAT table and
// schedule, and writes what the window's save writes: the header and the
// rows with every column, each row's stock posting and last price, the
// movement number, the numbering and the DDTs' mark.
Cronometro::Tempi grezzo(const QString &file)
{
    // A connection of its own, apart from the engine's objects. The statements below are prepared
    // once and used again for all invoices, which is what makes this side a fair lower bound.
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    // A rollback journal, deleted at each commit: every invoice pays for its own commit on disk.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    // All columns are asked for, so their places depend on the table; colonneDdt finds them by
    // name.
    Istruzione ddt(db, u"SELECT * FROM \"Documenti di trasporto\" WHERE Numero = ?1 AND Serie = ''"_s);
    // The places of these columns are used as numbers further down: 1 the article, 2 its
    // description, 7 the unit, 8 the quantity, 9 the price, 10 the VAT code. A column put in the
    // middle would shift them. The order by row number keeps the invoice's rows in the order of
    // the DDT.
    Istruzione righeDdt(db, u"SELECT \"Codice valuta\", \"Codice Articolo\", \"Descrizione articolo\", "
                            "\"Descrizione articolo 2\", \"1°sconto\", \"2°sconto\", \"Quantità Evasa\", \"Unita Misura\", "
                            "Quantità, \"Prezzo Unitario\", \"Codice Iva\", Importo, \"Perc Provvigioni\", \"Numero Colli\", "
                            "Moltiplicatore, \"Data Evasione\", \"Numero Orim\", \"Serie Orim\", \"Riga Orim\", Lotto, "
                            "Contropartita, \"Numero Riga\", \"Numero Movimento\" FROM \"Movimenti Magazzino\" "
                            "WHERE Numero = ?1 AND Serie = '' AND \"Tipo documento\" = 'D' ORDER BY \"Numero Riga\""_s);
    Istruzione causale(db, u"SELECT * FROM \"Causali di Magazzino\" WHERE \"Codice Causale\" = '001'"_s);
    Istruzione pagamento(db, u"SELECT * FROM Pagamenti WHERE \"Codice Pagamento\" = ?1"_s);
    // Read by place: 0 the last-prices flag, 1 the exemption's number, 2 its date.
    Istruzione cliente(db, u"SELECT \"Gestione ultimi prezzi\", \"Numero Esenzione\", \"Data Esenzione\" "
                           "FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" = ?1"_s);
    // Place 0 is the rate and 1 to 3 the exemption flags. The statement runs for the rows' code
    // and, when the customer has a VAT code, a second time for that one.
    Istruzione aliquota(db, u"SELECT Aliquota, \"Flag Fatture Esenti\", \"Flag Articolo 8\", \"Flag Altre Esenzioni\" "
                            "FROM \"Codici Iva\" WHERE \"Codice Iva\" = ?1"_s);
    Istruzione bolli(db, u"SELECT * FROM \"Importi Fissi\""_s);
    Istruzione esiste(db, u"SELECT rowid FROM Fatture WHERE Numero = ?1 AND Serie = ''"_s);
    // An aggregate gives a row even when the table is empty, so its result can be read without
    // testing for one.
    Istruzione ultimoMovimento(db, u"SELECT MAX(\"Numero Movimento\") FROM \"Movimenti Magazzino\""_s);
    Istruzione riferimento(db, u"SELECT \"Valore riferimento\" FROM \"Riferimenti standard\" "
                               "WHERE \"Nome riferimento\" = 'Ultimo numero movimento magazzino'"_s);
    Istruzione aggiornaRiferimento(db, u"UPDATE \"Riferimenti standard\" SET \"Valore riferimento\" = ?1 "
                                       "WHERE \"Nome riferimento\" = 'Ultimo numero movimento magazzino'"_s);
    // For a company that has no such reference yet; it takes the number as ?1 like the update
    // above, so the loop can bind either one the same way.
    Istruzione nuovoRiferimento(db, u"INSERT INTO \"Riferimenti standard\" (\"Nome riferimento\", \"Valore riferimento\") "
                                    "VALUES ('Ultimo numero movimento magazzino', ?1)"_s);
    Istruzione testata(db, insertDi("Fatture", kColonneTestata));
    Istruzione riga(db, insertDi("Movimenti Magazzino", kColonneRiga));
    // IFNULL because adding to a null gives null, and an article without issues so far would stay
    // without them. This only updates: an article with no row in the table gets none.
    Istruzione scarico(db, u"UPDATE \"Contabile Articoli\" SET \"Quantità Scarichi\" = IFNULL(\"Quantità Scarichi\", 0) + ?2, "
                           "\"Valore Scarichi\" = IFNULL(\"Valore Scarichi\", 0) + ?3 WHERE \"Codice Articolo\" = ?1"_s);
    // The last price moves to the previous one only when it changes.
    Istruzione ultimoPrezzo(db, u"UPDATE \"Ultimi prezzi\" SET "
                                "\"Penultimo prezzo\" = CASE WHEN \"Ultimo prezzo\" IS NOT ?4 THEN \"Ultimo prezzo\" ELSE \"Penultimo prezzo\" END, "
                                "\"Data penultimo prezzo\" = CASE WHEN \"Ultimo prezzo\" IS NOT ?4 THEN \"Data ultimo prezzo\" ELSE \"Data penultimo prezzo\" END, "
                                "\"Ultimo prezzo\" = ?4, \"Data ultimo prezzo\" = '2024-05-31', \"Sconto 1 ultimo prezzo\" = 0, "
                                "\"Sconto 2 ultimo prezzo\" = 0, hwnd = 1, ClientName = 'BENCH' "
                                "WHERE Tipo = 'C' AND \"Codice Cliente\" = ?1 AND \"Codice Articolo\" = ?2"_s);
    // Skips ?3 on purpose of keeping the numbers of the update above: ?1 customer, ?2 article, ?4
    // price in both, so the same binding calls serve the two. A first price has no previous one,
    // hence the zeros.
    Istruzione nuovoPrezzo(db, u"INSERT INTO \"Ultimi prezzi\" (Tipo, \"Codice Cliente\", \"Codice Articolo\", \"Ultimo prezzo\", "
                               "\"Data ultimo prezzo\", \"Sconto 1 ultimo prezzo\", \"Sconto 2 ultimo prezzo\", \"Penultimo prezzo\", "
                               "\"Sconto 1 penultimo prezzo\", \"Sconto 2 penultimo prezzo\", hwnd, ClientName) "
                               "VALUES ('C', ?1, ?2, ?4, '2024-05-31', 0, 0, 0, 0, 0, 1, 'BENCH')"_s);
    // Overwritten by each invoice in turn, so the last one's number remains: 900499 after 500
    // invoices.
    Istruzione numerazione(db, u"UPDATE \"Numerazione Progressiva\" SET \"Numero Documento\" = ?1, "
                               "\"Data Documento\" = '2024-05-31' WHERE \"Tipo di Documento\" = 'FI' AND Serie = ''"_s);
    Istruzione marca(db, u"UPDATE \"Documenti di trasporto\" SET \"Emessa fattura\" = 1 WHERE Numero = ?1 AND Serie = ''"_s);

    // The DDT header's columns by name.
    QHash<QString, int> colonneDdt;
    // A text of the DDT header now under the cursor, empty when the column is missing or null. It
    // reads the live row of ddt, so it must be called after ddt.riga() and before ddt.reset().
    auto testo = [&](const char *nome) {
        const int i = colonneDdt.value(QString::fromUtf8(nome), -1);
        return i < 0 || sqlite3_column_type(ddt.get(), i) == SQLITE_NULL ? QString() : ddt.t(i);
    };
    // The same for an amount, with 0 for a missing column; it has the same need of a live row.
    auto numero = [&](const char *nome) {
        const int i = colonneDdt.value(QString::fromUtf8(nome), -1);
        return i < 0 ? 0.0 : ddt.d(i);
    };

    // The columns' places, and what is the same in every invoice and row.
    auto t = [](const char *nome) { return indice(kColonneTestata, nome); };
    // Used up to the start of the loop; where the DDT's rows are read, the name r stands for a
    // Riga instead.
    auto r = [](const char *nome) { return indice(kColonneRiga, nome); };
    // The header places of the copied fields, in the order of kCopiati. The texts taken from the
    // DDT follow the same order, so element i of one belongs to element i of the other.
    std::vector<int> tCopiati;
    for (const char *nome : kCopiati)
        tCopiati.push_back(t(nome));
    // Looked up once, so that the timed loop binds by number and does not search for names.
    const int tNumero = t("Numero"), tTrasporto = t("Spese di trasporto"), tIncasso = t("Spese di incasso"),
              tAccessorie = t("Spese accessorie"), tVarie = t("Spese varie"), tScadenze = t("Scadenze"),
              tTotaleRighe = t("Totale Righe"), tImponibile = t("Totale Imponibile"), tImposta = t("Totale Imposta iva"),
              tTabellaIva = t("TabellaIva"), tEsenzioni = t("Esenzioni iva totali"),
              tDichiarazione = t("Dichiarazione intento totali"), tTotale = t("Totale Documento"),
              tDaPagare = t("Totale da Pagare");
    // Every parameter starts as empty text, so a column not named below is stored empty rather
    // than null. This must come first: the bindings that follow replace it where another value is
    // due.
    for (int i = 1; i <= int(std::size(kColonneTestata)); ++i)
        testata.testo(i, QString());
    testata.testo(t("Tipo documento"), u"FATTURA DIFFERITA"_s).testo(t("Data"), u"2024-05-31"_s);
    testata.testo(t("Causale Magazzino"), u"001"_s).testo(t("Descrizione Causale"), u"VENDITA"_s);
    for (const char *nome : {"Numero DDT", "Persona Fisica", "Sconto Pagamento %", "Sconto (cliente)%",
                             "Sconto2 (cliente)%", "Addebito bolli", "Addebito spese", "Scorporo iva", "Bolli", "Omaggi",
                             "Acconto", "Mezzo di trasporto", "Numero Colli", "Tot peso lordo", "Tot peso netto",
                             "Tot volume", "Emessa fattura", "Fattura riepilogativa"})
        testata.intero(t(nome), 0);
    // Dates and times that the invoice does not have are nulls, not empty texts.
    for (const char *nome : {"Data DDT", "Data doc controp", "Data Diversa Inizio", "Data partenza", "Ora partenza"})
        testata.nullo(t(nome));
    testata.numero(t("Cambio"), 1).intero(t("hwnd"), 1).testo(t("ClientName"), u"BENCH"_s);
    // Its figures by today's rule, at the cents, with the company's VAT
    // codes of the charges.
    testata.intero(t("Regola totali"), int(documents::RegolaAttuale)).intero(t("Decimali totali"), 2);
    {
        Istruzione codici(db, u"SELECT \"Codice Iva Standard\", \"Codice Iva Art 15\", \"Codice Iva Spese Incasso\" "
                              "FROM \"Tabella Azienda\""_s);
        // Without a row in the company's table the three codes keep the empty text bound above.
        if (codici.riga())
            testata.testo(t("Iva standard totali"), codici.t(0).trimmed())
                .testo(t("Iva art 15 totali"), codici.t(1).trimmed())
                .testo(t("Iva spese incasso totali"), codici.t(2).trimmed());
    }
    const int rNumero = r("Numero"), rNumeroRiga = r("Numero Riga"), rMovimento = r("Numero Movimento"),
              rCliente = r("Codice Cliente"), rRagioneSociale = r("Ragione Sociale"), rArticolo = r("Codice Articolo"),
              rDescrizione = r("Descrizione articolo"), rUnita = r("Unita Misura"), rMoltiplicatore = r("Moltiplicatore"),
              rQuantita = r("Quantità"), rPrezzo = r("Prezzo Unitario"), rIva = r("Codice Iva"), rImporto = r("Importo");
    // The same ground as for the header: empty text everywhere, then the constants over it. What
    // changes with the invoice or the row is bound in the loop.
    for (int i = 1; i <= int(std::size(kColonneRiga)); ++i)
        riga.testo(i, QString());
    riga.testo(r("Tipo documento"), u"F"_s).intero(r("Flag Storno"), 0).testo(r("Data Documento"), u"2024-05-31"_s);
    riga.testo(r("Data Registrazione"), u"2024-05-31"_s).testo(r("Causale Magazzino"), u"001"_s);
    riga.testo(r("Descrizione Causale"), u"VENDITA"_s).testo(r("Tipo cli/for"), u"C"_s).numero(r("Cambio"), 1);
    for (const char *nome : {"1°sconto", "2°sconto", "Scorporo iva", "Perc Provvigioni", "Numero Colli", "Quantità Evasa",
                             "Numero Orim", "Riga Orim"})
        riga.intero(r(nome), 0);
    riga.nullo(r("Data Evasione")).intero(r("HWnd"), 1).testo(r("ClientName"), u"BENCH"_s);

    // The clock starts with the connection open, the statements prepared and the constants bound:
    // only the invoices are timed.
    Cronometro c;
    // Invoice f takes DDTs 1 + 2f and 2 + 2f: f = 0 takes 1 and 2, f = 499 takes 999 and 1000.
    // kDdt must be even, or the last DDT would be left out; main rounds it down.
    for (int f = 0; f < kDdt / 2; ++f) {
        const int fattura = kPrimaFattura + f;
        // The write lock is taken at the start, before the reads, so the movement number worked
        // out from the highest stored one cannot be given out by another connection before the
        // commit.
        EseguiSql(db, "BEGIN IMMEDIATE");
        esiste.intero(1, fattura);
        // A number already stored means that the file is not a fresh copy; going on would mix two
        // runs, so the program ends.
        if (esiste.riga()) {
            std::fprintf(stderr, "invoice %d stored already\n", fattura);
            std::exit(1);
        }
        esiste.reset();
        // The causal and the fixed amounts are read for the cost of reading them; their values are
        // not used, the causal's code and description being bound as constants.
        causale.esegui();
        causale.reset();
        bolli.esegui();
        bolli.reset();

        // The invoice's rows: per DDT a references row, then the DDT's rows
        // with their amounts.
        struct Riga {
            // A row of the invoice as it will be written. A references row has no unit, VAT code,
            // quantity, price or amount.
            QString codice, descrizione, unita, iva;
            double quantita, prezzo, importo;
        };
        QVector<Riga> righe;
        QStringList copiati;
        // Declared inside the loop, so the sums start again from 0 with every invoice.
        double trasporto = 0, incasso = 0, accessorie = 0, varie = 0, imponibileRighe = 0;
        QString codiceCliente, ragioneSociale, codicePagamento, codiceIva;
        for (int n = 1 + 2 * f; n <= 2 + 2 * f; ++n) {
            ddt.intero(1, n);
            if (!ddt.riga()) {
                std::fprintf(stderr, "no DDT %d\n", n);
                std::exit(1);
            }
            // The column map is filled at the first DDT read and kept, since the statement's
            // columns stay the same. It must be ready before testo and numero are called, or they
            // would find nothing.
            if (colonneDdt.isEmpty())
                for (int i = 0; i < sqlite3_column_count(ddt.get()); ++i)
                    colonneDdt.insert(QString::fromUtf8(sqlite3_column_name(ddt.get(), i)), i);
            // The first DDT alone gives the header fields, the payment and the collection
            // expenses; transport, accessory and other expenses are summed over both DDTs below.
            if (n == 1 + 2 * f) {
                for (const char *nome : kCopiati)
                    copiati << testo(nome);
                codiceCliente = testo("Codice Cliente");
                ragioneSociale = testo("Ragione Sociale");
                codicePagamento = testo("Codice Pagamento");
                incasso = numero("Spese di incasso");
            }
            trasporto += numero("Spese di trasporto");
            accessorie += numero("Spese accessorie");
            varie += numero("Spese varie");
            // Last use of the header's row: from here testo and numero have nothing to read until
            // the next DDT.
            ddt.reset();
            // The code -D marks the row as a description, for example "Da D.d.T. n.1 del
            // 31/05/24". The writing loop knows it by this code and keeps it out of the stock and
            // the prices.
            righe.append({u"-D"_s, u"Da D.d.T. n.%1 del 31/05/24"_s.arg(n), QString(), QString(), 0, 0, 0});
            righeDdt.intero(1, n);
            while (righeDdt.riga()) {
                Riga r{righeDdt.t(1), righeDdt.t(2), righeDdt.t(7), righeDdt.t(10), righeDdt.d(8), righeDdt.d(9), 0};
                // Computed from quantity and price, not taken from the DDT, and rounded to the
                // cent before it is summed, so the total equals the sum of the amounts stored: 1 x
                // 10.0 x 100 rounds to 1000, which is 10.00.
                r.importo = std::round(r.quantita * r.prezzo * 100) / 100;
                imponibileRighe += r.importo;
                // The last row's code stands for the whole invoice, which is taxed at one rate.
                // That holds because all generated rows have the same code.
                codiceIva = r.iva;
                righe.append(r);
            }
            righeDdt.reset();
        }
        pagamento.testo(1, codicePagamento).esegui();
        pagamento.reset();
        cliente.testo(1, codiceCliente);
        // Kept apart from the flag, since the declaration below also depends on the customer
        // having been found. A missing customer gets no last prices.
        const bool clienteLetto = cliente.riga();
        const bool ultimiPrezzi = clienteLetto && cliente.i(0) != 0;
        // The customer's declaration of intent as recorded: its code, the
        // date as yyyymmdd, the number.
        QString dichiarazione;
        if (clienteLetto) {
            const auto nullo = [&](int colonna) { return sqlite3_column_type(cliente.get(), colonna) == SQLITE_NULL; };
            // Code padded to 6, date without hyphens or 8 spaces, then the number if there is one:
            // customer 000001, 2024-01-15 and number 12 would give 0000012024011512. Taking the
            // first 10 characters drops a time after the date.
            dichiarazione = codiceCliente.trimmed().leftJustified(6)
                            + (nullo(2) ? QString(8, u' ') : cliente.t(2).left(10).remove(u'-'))
                            + (nullo(1) ? QString() : QString::number(cliente.i(1)));
        }
        cliente.reset();
        aliquota.testo(1, codiceIva);
        // A code not found counts as rate 0 but has no flags to read, hence the two separate
        // tests.
        const bool codiceLetto = aliquota.riga();
        const double percentuale = codiceLetto ? aliquota.d(0) : 0;
        // The exemption flags its summary's line prints by (those of a code
        // at rate 0), then the customer's VAT code and its art. 8 flag.
        QString esenzioni = u"000"_s.repeated(5);
        // Only the first three of the fifteen characters can change: the string holds three flags
        // for each of five summary lines, and the invoice has one line. With a rate above 0 they
        // stay 000.
        if (codiceLetto && percentuale == 0)
            for (int k = 0; k < 3; ++k)
                esenzioni[k] = aliquota.i(1 + k) == 1 ? u'1' : u'0';
        // Needed before the second use: SQLite does not accept new bindings on a statement still
        // standing on a row.
        aliquota.reset();
        // indice counts from 1 and the list from 0, hence the minus one.
        const QString ivaCliente = copiati[indice(kCopiati, "Codice Iva Cliente") - 1].trimmed();
        bool articolo8 = false;
        if (!ivaCliente.isEmpty()) {
            aliquota.testo(1, ivaCliente);
            // Column 2 is the art. 8 flag; 1 and -1 both count as set.
            articolo8 = aliquota.riga() && std::abs(aliquota.d(2)) == 1;
            aliquota.reset();
        }
        // The string ends with the customer's code padded to 3 and its flag, 19 characters for a
        // code of up to 3. A customer without a VAT code gives three spaces and 0.
        esenzioni += ivaCliente.leftJustified(3) + (articolo8 ? u'1' : u'0');
        // The declaration its page cites, for a customer's code of art. 8.
        if (articolo8 && clienteLetto)
            testata.testo(tDichiarazione, dichiarazione);
        else
            testata.nullo(tDichiarazione);

        // Totals: the rows and the expenses at the rows' rate.
        const double imponibile = imponibileRighe + trasporto + incasso + accessorie + varie;
        // Taxable amount times percentage is already in hundredths, so rounding there rounds to
        // the cent: 110 at a rate of 22 gives 2420, that is 24.20 of tax and a total of 134.20.
        const double imposta = std::round(imponibile * percentuale) / 100;
        const double totale = imponibile + imposta;
        // A summary line is three fields of 14 characters: the VAT code as a number, the rows'
        // amount without the expenses, the rate. Code 022 becomes 0000000022,000 and 100 becomes
        // 0000000100,000.
        QString tabellaIva = campoTabellaIva(codiceIva.toDouble()) + campoTabellaIva(imponibileRighe)
                             + campoTabellaIva(percentuale);
        // The other four of the five lines are zeros, which makes 15 fields and 210 characters in
        // all.
        for (int l = 1; l < 5; ++l)
            tabellaIva += campoTabellaIva(0).repeated(3);
        // One maturity for the whole total. The negative width pads on the right: 134,2 is
        // followed by seven spaces to fill 12.
        const QString scadenze = u"RD 31/05/24 %1"_s.arg(importoItaliano(totale), -12);

        // The movement number: the highest stored or given out, plus one.
        ultimoMovimento.esegui();
        // The value is copied before the reset, which ends the row it comes from.
        qint64 movimento = ultimoMovimento.i(0);
        ultimoMovimento.reset();
        const bool dato = riferimento.riga();
        // The reference may be ahead of the rows stored, and the higher of the two counts: 100000
        // stored and 100200 given out make the next one 100201. A text that is not a number
        // converts to 0 and leaves the stored highest.
        if (dato)
            movimento = std::max(movimento, riferimento.t(0).toLongLong());
        riferimento.reset();
        ++movimento;
        // The insert can be chosen at most for the first invoice; its row is then found by the
        // ones after it.
        Istruzione &scrivi = dato ? aggiornaRiferimento : nuovoRiferimento;
        scrivi.testo(1, QString::number(movimento)).esegui();
        scrivi.reset();

        // The header: its constant columns bound once, before the run.
        for (int i = 0; i < int(std::size(kCopiati)); ++i)
            testata.testo(tCopiati[size_t(i)], copiati[i]);
        // These change with each invoice and are all bound again each time, because a parameter
        // keeps its last value until it is given another.
        testata.intero(tNumero, fattura).numero(tTrasporto, trasporto).numero(tIncasso, incasso);
        testata.numero(tAccessorie, accessorie).numero(tVarie, varie).testo(tScadenze, scadenze);
        testata.numero(tTotaleRighe, imponibileRighe).numero(tImponibile, imponibile).numero(tImposta, imposta);
        testata.testo(tTabellaIva, tabellaIva).testo(tEsenzioni, esenzioni).numero(tTotale, totale).numero(tDaPagare, totale);
        testata.esegui();
        // sqlite3_reset makes the statement ready to run again and leaves its bindings in place,
        // as the constant columns bound before the loop require.
        sqlite3_reset(testata.get());

        // The rows, each article's posted to its stock and its last price.
        riga.intero(rNumero, fattura).intero(rMovimento, movimento).testo(rCliente, codiceCliente);
        riga.testo(rRagioneSociale, ragioneSociale);
        // The row number is the place in the list, from 0 and with the references rows counted:
        // rows 0 and 6 are references, 1 to 5 and 7 to 11 articles.
        for (int k = 0; k < righe.size(); ++k) {
            const Riga &l = righe[k];
            const bool articolo = l.codice != u"-D"_s;
            riga.intero(rNumeroRiga, k).testo(rArticolo, l.codice).testo(rDescrizione, l.descrizione);
            riga.testo(rUnita, l.unita).numero(rMoltiplicatore, articolo ? 1 : 0).numero(rQuantita, l.quantita);
            riga.numero(rPrezzo, l.prezzo).testo(rIva, l.iva).numero(rImporto, l.importo);
            riga.esegui();
            // As for the header, the bindings must outlive the run: number, movement, customer and
            // the constants are not bound again for the next row.
            sqlite3_reset(riga.get());
            if (!articolo)
                continue;
            // Quantity and value add to what is there, so ten rows of 1 at 10.0 raise the issues
            // by 10 and their value by 100 for each invoice.
            scarico.testo(1, l.codice).numero(2, l.quantita).numero(3, l.importo).esegui();
            scarico.reset();
            if (ultimiPrezzi) {
                ultimoPrezzo.testo(1, codiceCliente).testo(2, l.codice).numero(4, l.prezzo).esegui();
                ultimoPrezzo.reset();
                // No row changed means that the customer has no price stored for this article yet,
                // so one is inserted. The count is that of the last write on the connection: no
                // other write may come between the update and this test. An update that finds its
                // row counts even when the price is the same.
                if (sqlite3_changes(db) == 0) {
                    nuovoPrezzo.testo(1, codiceCliente).testo(2, l.codice).numero(4, l.prezzo).esegui();
                    nuovoPrezzo.reset();
                }
            }
        }
        // In the same transaction as the invoice, so the numbering and the invoice are stored
        // together or not at all.
        numerazione.intero(1, fattura).esegui();
        numerazione.reset();
        // The same two DDTs that were read above, marked before the commit: a stored invoice and
        // an unmarked DDT cannot remain side by side.
        for (int n = 1 + 2 * f; n <= 2 + 2 * f; ++n) {
            marca.intero(1, n).esegui();
            marca.reset();
        }
        EseguiSql(db, "COMMIT");
    }
    // Taken before the connection is closed, so closing is not timed.
    const Cronometro::Tempi ms = c.tempi();
    sqlite3_close(db);
    return ms;
}

// What both runs must have written alike: the invoices' headers and rows (the
// columns computed), the stock and last price of the article, the numbering,
// the last movement number and the DDTs marked.
QString scritto(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    // One text for the whole file: the queries in a fixed order, a line for each row, a bar after
    // each column. Station name and window handle are not among the columns, as they may differ
    // between the sides.
    QString testo;
    for (const char *sql : {
             "SELECT Numero, \"Tipo documento\", \"Codice Cliente\", \"Ragione Sociale\", \"Codice Pagamento\", "
             "\"Spese di trasporto\", \"Totale Righe\", \"Totale Imponibile\", \"Totale Imposta iva\", "
             "\"Totale Documento\", \"Totale da Pagare\", TabellaIva, \"Regola totali\", \"Decimali totali\", "
             "\"Iva standard totali\", \"Iva art 15 totali\", \"Iva spese incasso totali\", \"Esenzioni iva totali\", "
             "\"Dichiarazione intento totali\", Scadenze "
             "FROM Fatture WHERE Numero >= 900000 "
             "ORDER BY Numero",
             "SELECT Numero, \"Numero Riga\", \"Numero Movimento\", \"Codice Articolo\", \"Descrizione articolo\", "
             "Quantità, \"Prezzo Unitario\", \"Codice Iva\", Importo, \"Causale Magazzino\", \"Codice Cliente\", "
             "\"Data Registrazione\" FROM \"Movimenti Magazzino\" WHERE \"Tipo documento\" = 'F' AND Numero >= 900000 "
             "ORDER BY Numero, \"Numero Riga\"",
             "SELECT \"Codice Articolo\", \"Quantità Scarichi\", \"Valore Scarichi\" FROM \"Contabile Articoli\" "
             "WHERE \"Codice Articolo\" = 'VT0435TC'",
             "SELECT Tipo, \"Codice Cliente\", \"Codice Articolo\", \"Ultimo prezzo\", \"Data ultimo prezzo\" "
             "FROM \"Ultimi prezzi\" WHERE \"Codice Articolo\" = 'VT0435TC'",
             "SELECT \"Numero Documento\" FROM \"Numerazione Progressiva\" WHERE \"Tipo di Documento\" = 'FI'",
             "SELECT \"Valore riferimento\" FROM \"Riferimenti standard\" "
             "WHERE \"Nome riferimento\" = 'Ultimo numero movimento magazzino'",
             "SELECT COUNT(*) FROM \"Documenti di trasporto\" WHERE \"Emessa fattura\" = 1"}) {
        // Each query is prepared, read to its end and finalized before the next, so the connection
        // has no statement left open when it is closed.
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            // Values are compared as the text SQLite makes of them. A null column gives a null
            // pointer, which becomes an empty string: null and empty text count as the same here.
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                testo += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i))) + u'|';
            testo += u'\n';
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return testo;
}

} // namespace

// Generates the company once, keeps a copy of it, lets the two sides work in turn on fresh copies,
// then compares what the last round of each has left in its file.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Rounded down to an even number, at least 2: 7 gives 6, and a text that is not a number gives
    // 2.
    if (argc > 1)
        kDdt = std::max(2, std::atoi(argv[1]) / 2 * 2);
    // 0 is allowed and leaves the company without a history.
    if (argc > 2)
        kMovimenti = std::max(0, std::atoi(argv[2]));
    QTemporaryDir dir;
    const QString file = AziendaDimostrativa(dir, 3);
    if (file.isEmpty())
        return 1;
    auto &c = FunzioniComuni::Contesto();
    generaAzienda(c.DbAzienda);
    // Closed before the copy, so the file is copied with no connection of the program at work on
    // it.
    c.DbAzienda.Close();
    // Every round starts from the company as generated (copied back, untimed).
    const QString origine = dir.filePath(u"ORIGINE.MDB"_s), copia = dir.filePath(u"COPIA.MDB"_s);
    QFile::copy(file, origine);
    // QFile::copy does not overwrite, so the old file has to go first. The file must not be open
    // in the program when this is called.
    const auto daCapo = [&origine](const QString &archivio) {
        QFile::remove(archivio);
        QFile::copy(origine, archivio);
    };
    // The same station name that the raw side writes in ClientName.
    c.NomeStazione = u"BENCH"_s;
    std::printf("Company with %d movement rows and %d DDTs of %d rows\n", kMovimenti, kDdt, kRighe);

    forms::ScriptedPrompter prompter;
    shell::Inizializza();
    documents::Inizializza();
    const auto linee = piano();
    // The window's run gets its plan from this hook, whatever the type asked for. The lambda
    // refers to linee, which must live as long as the window may ask; each call hands over a copy.
    frmDocumentiVendita::LetturaPiano = [&](documents::TipoPiano) { return std::optional(linee); };
    // An empty form stands in for the run's dialog, which has nobody to answer it here; the
    // handler set in each round gives the answer.
    forms::RegistraFinestra(u"frmFatturaDifferita"_s, [] { return new forms::Form(u"frmFatturaDifferita"_s); });
    QString esito;
    const auto [finestre, grezzi] = bench::Alterna(
        [&] {
            // Safe to replace the file, since the round before closed the database at its end.
            daCapo(file);
            c.DbAzienda = c.WsAzienda.OpenDatabase(file);
            // Emptied so that the first message found after the run belongs to this round.
            prompter.shown.clear();
            // The run's dialog answered, as the user would, each round.
            forms::QuandoModale(u"frmFatturaDifferita"_s, [](forms::Form *d) {
                // The answer is set before the dialog unloads, so it is there when the run goes on
                // after the dialog.
                VariabiliGlobali::RisultatoGenerazione = 1;
                d->Unload();
            });
            // Mode and dialog answer have to be ready before Show, which carries out the whole
            // run.
            VariabiliGlobali::ModalitaGenerazione = u"FATTURA DIFFERITA"_s;
            auto *f = static_cast<frmDocumentiVendita *>(forms::CreaFinestra(u"frmDocumentiVendita"_s));
            f->setDocVe(u"FATTURA DIFFERITA"_s);
            // The clock covers Show alone; copying the file, opening it and creating the window
            // stay out of the time, as the copy, the opening and the preparation do on the raw
            // side.
            Cronometro cf;
            f->Show();
            const Cronometro::Tempi t = cf.tempi();
            esito = prompter.shown.isEmpty() ? QString() : prompter.shown.first().prompt;
            f->setModificato(false);
            f->Unload();
            // Lets the next round replace the file, and after the last round lets scritto read it.
            c.DbAzienda.Close();
            return t;
        },
        [&] {
            // The raw side has its own file, so the results of both are still there for the
            // comparison at the end.
            daCapo(copia);
            return grezzo(copia);
        });
    // A carriage return in the message would send the printed line back to its start.
    esito.replace(u'\r', u' ');
    std::printf("window: %s\n", qPrintable(esito));
    std::printf("deferred run of %d DDTs into %d invoices\n", kDdt, kDdt / 2);
    bench::StampaSerie("  window", finestre);
    bench::StampaSerie("  raw", grezzi);
    bench::StampaRapporto("  window/raw", finestre, grezzi, 4.0);
    // The times are in milliseconds, the limit in seconds: hence the division by 1000.
    bench::StampaLimite("  the run through the window", finestre.migliore().wall / 1000, "s", 5);
    // The files are as the last rounds left them, because a fresh copy is made at the start of a
    // round and not at its end.
    const QString daFinestra = scritto(file), daGrezzo = scritto(copia);
    bench::Esiti esiti;
    const bool uguali = esiti.Confronta("invoices, stock, last prices and numbering", daFinestra == daGrezzo);
    if (!uguali) {
        const QStringList a = daFinestra.split(u'\n'), b = daGrezzo.split(u'\n');
        // Lines are compared by position, at most five differences printed. value gives an empty
        // string past the end, so when one side has fewer lines the extra ones of the other show
        // as differences. One row missing early shifts all that follow: the first pair printed
        // tells the most.
        for (int i = 0, mostrate = 0; i < std::max(a.size(), b.size()) && mostrate < 5; ++i)
            if (a.value(i) != b.value(i)) {
                std::printf("  window: %s\n  raw:    %s\n", qPrintable(a.value(i)), qPrintable(b.value(i)));
                ++mostrate;
            }
    }
    return esiti.Uscita();
}
