// The evasion of supplier orders and the movement list, against the same
// work as raw SQL, in one run:
//   (a) orders of 500 lines evaded through the confirmation service (two
//       movement numbers reserved, 1,000 rows written and posted to the stock
//       records, 500 evaded quantities raised, one transaction), against the
//       same inserts and updates as raw prepared statements; both files must
//       end alike;
//   (b) the movement list filled over 1,000,000 movement rows with a
//       registration-date filter that keeps one in ten, against one raw
//       SELECT with that WHERE in the same order; the seconds to the first 15
//       lines and to the last.
// Prints seconds, milliseconds per confirmation and the ratios service/raw
// against their targets (2.0 and 3.0); fails when the two sides' files or
// lines differ.
//   build/bench/warehouse/bench_evasione [orders] [movement rows]
#include "Contesto.h"
#include "FunzioniComuniEvasione.h"
#include "FunzioniComuniMagazzino.h"
#include "ListaMovimenti.h"
#include "Movimenti.h"
#include "modRete.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <QApplication>
#include <QTemporaryDir>

namespace {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;

// Lines per order and also the number of articles: line i of each order names article i, so every
// order touches the same 500 stock records, once per line.
constexpr int kRighe = 500;
constexpr long kFinestra = 7;
const QString kStazione = u"BENCH"_s;
const QString kFornitore = u"000001"_s;
// Registration date of the evasions. preparaOrdini dates the orders 30 days earlier, on 12
// February 2025.
const QDate kData(2025, 3, 14);

// Pads the index to six digits, so 7 gives ART000007. Files and movements are both built through
// it, which keeps the codes matching.
QString codiceArticolo(int i) { return u"ART%1"_s.arg(i, 6, 10, QLatin1Char('0')); }
double quantitaOrdinata(int riga) { return 10 + riga % 7; }
double quantitaEvasa(int riga) { return 1 + riga % 5; }
double importoOrdinato(int riga) { return 12.5 * quantitaOrdinata(riga); }

// The order causal, the load and the evasion causals: stock records only.
struct Causale {
    // These five are converted with fromLatin1, so they have to stay plain ASCII; accented names
    // in this source need fromUtf8.
    const char *codice, *descrizione, *quantita, *valore, *segno;   // causal's fields, their sign
    const char *campoQuantita, *campoValore;                          // the stock record's fields
};
// The two spaces in "Qta  Ordinato" belong to the field name, which preparaOrdini uses as written
// to address the recordset.
const Causale kOrdine{"005", "ORDINE A FORNITORE", "Qta  Ordinato", "Valore Ordinato", "+", "Quantità Ordinato", "Valore Ordinato"};
const Causale kCarico{"011", "CARICO DA FORNITORE", "Qta Carichi", "Valore Carichi", "+", "Quantità Carichi", "Valore Carichi"};
// Same fields as the order causal with the opposite sign: evading an order takes back what the
// order had added.
const Causale kEvasione{"017", "EVASIONE ORDINE", "Qta  Ordinato", "Valore Ordinato", "-", "Quantità Ordinato", "Valore Ordinato"};

// Orders 1 .. n of 500 lines each (movement n, document n/A), nothing evaded yet.
void preparaOrdini(const QString &file, int ordini)
{
    dao::Database db = CopiaPrototipo(file);
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    // One transaction spans the whole fill, 50,000 order lines with 100 orders, so that the rows
    // are not committed one by one. It is committed after the recordsets are closed and before the
    // database is.
    ws.BeginTrans();
    dao::Recordset rs = db.OpenRecordset(u"Causali di Magazzino"_s, dao::dbOpenTable);
    for (const Causale *c : {&kOrdine, &kCarico, &kEvasione}) {
        rs.AddNew();
        rs(u"Codice Causale"_s) = QString::fromLatin1(c->codice);
        rs(u"Descrizione Causale"_s) = QString::fromLatin1(c->descrizione);
        rs(u"Controparte"_s) = u"F"_s;
        rs(u"Funzionamento"_s) = u"N"_s;
        rs(QString::fromLatin1(c->quantita)) = QString::fromLatin1(c->segno);
        rs(QString::fromLatin1(c->valore)) = QString::fromLatin1(c->segno);
        rs.Update();
    }
    // Ties the order causal to its evasion and load causals. The benchmark passes the service only
    // 005, so 017 and 011 reach the file's setup through this row.
    rs = db.OpenRecordset(u"Causali Evasione"_s, dao::dbOpenTable);
    rs.AddNew();
    rs(u"Causale ord/imp"_s) = u"005"_s;
    rs(u"Causale evasione"_s) = u"017"_s;
    rs(u"Causale carico"_s) = u"011"_s;
    rs.Update();
    // The supplier and the VAT code the rows name, on file as in a company.
    rs = db.OpenRecordset(u"Anagrafica Fornitori"_s, dao::dbOpenTable);
    rs.AddNew();
    rs(u"Codice Cliente"_s) = kFornitore;
    rs(u"Ragione Sociale"_s) = u"Fornitore di prova"_s;
    rs.Update();
    RegistraCodiceIva(db, u"022"_s, 22.0);
    rs = db.OpenRecordset(u"Anagrafica Articoli"_s, dao::dbOpenTable);
    dao::Recordset stock = db.OpenRecordset(u"Contabile Articoli"_s, dao::dbOpenTable);
    for (int i = 0; i < kRighe; ++i) {
        rs.AddNew();
        rs(u"Codice Articolo"_s) = codiceArticolo(i);
        rs(u"Descrizione articolo"_s) = u"Articolo di prova %1"_s.arg(i);
        rs(u"Unità di Misura"_s) = u"NR"_s;
        rs.Update();
        stock.AddNew();
        stock(u"Codice Articolo"_s) = codiceArticolo(i);
        stock(u"Descrizione articolo"_s) = u"Articolo di prova %1"_s.arg(i);
        // A fixed starting stock, not the sum of the orders inserted below. After 100 orders, a
        // line that evades 5 for 62.50 each time leaves 500 ordered and a value of 1000 - 6250 =
        // -5250; what counts is that both sides arrive at the same figures.
        for (const char *campo : {"Quantità Carichi", "Valore Carichi", "Quantità Ordinato", "Valore Ordinato"})
            stock(QString::fromUtf8(campo)) = 1000.0;
        stock.Update();
    }
    rs = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    // Movement numbers 1 to n are taken here, so the first number nuovoNumero can give is n + 1.
    for (int o = 1; o <= ordini; ++o)
        for (int i = 0; i < kRighe; ++i) {
            rs.AddNew();
            rs(u"Numero Movimento"_s) = qint64(o);
            rs(u"Numero Riga"_s) = i;
            rs(u"Numero"_s) = qint64(o);
            rs(u"Serie"_s) = u"A"_s;
            rs(u"Tipo documento"_s) = u"O"_s;
            rs(u"Causale Magazzino"_s) = u"005"_s;
            rs(u"Tipo cli/for"_s) = u"F"_s;
            rs(u"Codice Cliente"_s) = kFornitore;
            rs(u"Data Registrazione"_s) = kData.addDays(-30);
            rs(u"Codice Articolo"_s) = codiceArticolo(i);
            rs(u"Unita Misura"_s) = u"NR"_s;
            rs(u"Moltiplicatore"_s) = 1.0;
            rs(u"Quantità"_s) = quantitaOrdinata(i);
            rs(u"Quantità Evasa"_s) = 0.0;
            rs(u"Importo"_s) = Currency(importoOrdinato(i));
            rs.Update();
        }
    rs.Close();
    stock.Close();
    ws.CommitTrans();
    db.Close();
}

// What the evasion window hands the service for order `o`: every line, part of it evaded.
warehouse::Movimento evasione(int o)
{
    warehouse::Movimento m;
    warehouse::TestataMovimento &t = m.testata;
    t.dataRegistrazione = kData;
    t.tipoDocumento = u"M"_s;
    t.numeroDocumento = o;
    t.serie = u"A"_s;
    t.tipoCliFor = u"F"_s;
    t.codiceCliente = kFornitore;
    for (int i = 0; i < kRighe; ++i) {
        warehouse::RigaMovimento r;
        r.articolo = codiceArticolo(i);
        r.descrizione = u"Articolo di prova %1"_s.arg(i);
        r.unita = u"NR"_s;
        r.quantita = quantitaEvasa(i);
        r.valore = Currency(12.5 * r.quantita);
        r.conOrigine = true;
        r.numeroOrigine = o;
        r.serieOrigine = u"A"_s;
        r.rigaOrigine = i;
        r.codiceIva = u"022"_s;
        m.righe.append(r);
    }
    return m;
}

// Fills the shared context that the service side works in, so it has to run before any warehouse
// call that relies on the open company. Pair it with chiudiAzienda.
void apriAzienda(const QString &file)
{
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.NomeStazione = kStazione;
    c.DecimaliImporti = 2;
}

void chiudiAzienda()
{
    auto &c = FunzioniComuni::Contesto();
    // The database is closed first, because the next assignment replaces the whole context with an
    // empty one and drops this handle.
    c.DbAzienda.Close();
    c = FunzioniComuni::ContestoAzienda();
}

// The movements are built before the clock starts and the file is closed after it is read, so the
// time covers the SalvaEvasione calls alone. A refused confirmation ends the program with code 2,
// since the totals would no longer be comparable.
Cronometro::Tempi evasioniConServizio(const QString &file, int ordini)
{
    apriAzienda(file);
    std::vector<warehouse::Movimento> m;
    for (int o = 1; o <= ordini; ++o)
        m.push_back(evasione(o));
    Cronometro cr;
    for (int o = 1; o <= ordini; ++o)
        if (!warehouse::SalvaEvasione(m[size_t(o - 1)], o, u"005"_s, u"CARICO ORDINE"_s, kFinestra, u"bench"_s))
            std::exit(2);
    const Cronometro::Tempi t = cr.tempi();
    chiudiAzienda();
    return t;
}

// The raw side of the evasion. The statements are prepared once and reused for each order, with
// evadi doing the work of one confirmation. The caller owns the connection and opens and commits
// the transaction; the object must be gone before sqlite3_close, as its statements belong to that
// connection.
class Grezzo {
public:
    // The literals in the insert ('A', 'M', 'F', 'NR', '022') repeat what evasione() sets, so a
    // change there must be made here too. The two stock updates number their parameters alike,
    // which lets evadi bind either one with the same code; the sign lies in the SQL, plus for the
    // load and minus for the ordered quantity. coalesce makes an empty field count as 0, where
    // NULL plus a number would stay NULL.
    explicit Grezzo(sqlite3 *db)
        : massimo_(db, u"SELECT max(\"Numero Movimento\") FROM \"Movimenti Magazzino\""_s),
          riferimento_(db, u"SELECT \"Valore riferimento\" FROM \"Riferimenti standard\" WHERE \"Nome riferimento\" = 'Ultimo numero movimento magazzino'"_s),
          scriviRif_(db, u"UPDATE \"Riferimenti standard\" SET \"Valore riferimento\" = ? WHERE \"Nome riferimento\" = 'Ultimo numero movimento magazzino'"_s),
          nuovoRif_(db, u"INSERT INTO \"Riferimenti standard\" (\"Nome riferimento\", \"Valore riferimento\") VALUES ('Ultimo numero movimento magazzino', ?)"_s),
          inserisci_(db, u"INSERT INTO \"Movimenti Magazzino\" (\"Numero Movimento\", \"Numero Riga\", \"Numero\", \"Serie\", "
                         "\"Tipo documento\", \"Flag Storno\", \"Data Registrazione\", \"Causale Magazzino\", \"Descrizione Causale\", "
                         "\"Tipo cli/for\", \"Codice Cliente\", \"Ragione Sociale\", \"Codice valuta\", \"Cambio\", \"Commesso\", "
                         "\"Codice Articolo\", \"Descrizione articolo\", \"Descrizione articolo 2\", \"Unita Misura\", \"Quantità\", "
                         "\"Moltiplicatore\", \"Numero Orim\", \"Serie Orim\", \"Riga Orim\", \"Lotto\", \"Codice Iva\", \"Scorporo iva\", "
                         "\"Importo\", \"Prezzo Unitario\", \"hwnd\", \"ClientName\") VALUES (?, ?, ?, 'A', 'M', 0, ?, ?, ?, 'F', ?, '', '', 1, '', "
                         "?, ?, '', 'NR', ?, 1, ?, 'A', ?, '', '022', 0, ?, ?, ?, ?)"_s),
          origine_(db, u"SELECT rowid, \"Quantità Evasa\", \"Moltiplicatore\" FROM \"Movimenti Magazzino\" "
                       "WHERE \"Numero Movimento\" = ? AND \"Numero Riga\" = ?"_s),
          evasa_(db, u"UPDATE \"Movimenti Magazzino\" SET \"Quantità Evasa\" = ? WHERE rowid = ?"_s),
          carico_(db, u"UPDATE \"Contabile Articoli\" SET \"Quantità Carichi\" = coalesce(\"Quantità Carichi\", 0) + ?1, "
                      "\"Valore Carichi\" = coalesce(\"Valore Carichi\", 0) + ?2, \"hwnd\" = ?3, \"ClientName\" = ?4 WHERE \"Codice Articolo\" = ?5"_s),
          ordinato_(db, u"UPDATE \"Contabile Articoli\" SET \"Quantità Ordinato\" = coalesce(\"Quantità Ordinato\", 0) - ?1, "
                        "\"Valore Ordinato\" = coalesce(\"Valore Ordinato\", 0) - ?2, \"hwnd\" = ?3, \"ClientName\" = ?4 WHERE \"Codice Articolo\" = ?5"_s)
    {
    }

    // Takes the higher of the largest number in the table and the stored reference, adds one and
    // stores the result at once. Storing it is what lets two calls in a row differ before any row
    // is written: with 100 orders and no higher reference, the first call gives 101 from the table
    // and the second gives 102 from the reference.
    long nuovoNumero()
    {
        massimo_.esegui();
        qint64 n = massimo_.i(0);
        massimo_.reset();
        const bool trovato = riferimento_.riga();
        // The reference is kept as text; text that is not a number converts to 0, and the table's
        // maximum then wins.
        if (trovato)
            n = std::max(n, riferimento_.t(0).toLongLong());
        riferimento_.reset();
        ++n;
        // Update the reference when its row exists, insert it when this is the first number ever
        // reserved.
        Istruzione &s = trovato ? scriviRif_ : nuovoRif_;
        s.testo(1, QString::number(n)).esegui();
        s.reset();
        return long(n);
    }

    // Writes two movements for one order, posts both to the stock records, then raises the evaded
    // quantities on the order's own lines. It must run inside a transaction, or a stop halfway
    // would leave rows without their postings.
    void evadi(const warehouse::Movimento &m)
    {
        // The declarators are evaluated left to right, so the load gets the lower number: 101 for
        // the load and 102 for the evasion on the first of 100 orders.
        const long carico = nuovoNumero(), evasione = nuovoNumero();
        const QString data = kData.toString(Qt::ISODate);
        for (int i = 0; i < m.righe.size(); ++i) {
            const warehouse::RigaMovimento &r = m.righe[i];
            const double importo = r.valore.toDouble();
            // Taken from the warehouse function instead of being divided here, because riepilogo
            // compares the total of Prezzo Unitario.
            const double prezzo = warehouse::PrezzoUnitarioRiga(r.valore, r.quantita, r.moltiplicatore).toDouble();
            // Two rows for each line, under different movement numbers but with the same line
            // number and the same positive quantity. With 500 lines that makes 1,000 inserts and
            // 1,000 stock updates per order.
            for (const Causale *c : {&kEvasione, &kCarico}) {
                // The bind numbers count only the question marks in the insert, not its columns:
                // 31 columns, 16 parameters. Adding a parameter in the middle shifts those after
                // it.
                inserisci_.intero(1, c == &kCarico ? carico : evasione).intero(2, i).intero(3, m.testata.numeroDocumento).testo(4, data)
                    .testo(5, QString::fromLatin1(c->codice)).testo(6, QString::fromLatin1(c->descrizione)).testo(7, kFornitore)
                    .testo(8, r.articolo).testo(9, r.descrizione).numero(10, r.quantita).intero(11, r.numeroOrigine)
                    .intero(12, r.rigaOrigine).numero(13, importo).numero(14, prezzo).intero(15, kFinestra).testo(16, kStazione);
                inserisci_.esegui();
                // SQLite refuses new bindings on a statement that has been stepped and not reset,
                // so each use ends with a reset.
                inserisci_.reset();
                Istruzione &s = c == &kCarico ? carico_ : ordinato_;
                s.numero(1, r.quantita).numero(2, importo).intero(3, kFinestra).testo(4, kStazione).testo(5, r.articolo).esegui();
                s.reset();
            }
        }
        for (const warehouse::RigaMovimento &r : m.righe) {
            origine_.intero(1, r.numeroOrigine).intero(2, r.rigaOrigine);
            if (!origine_.riga())
                std::exit(3);
            // The columns are read before the reset, after which the row is no longer available.
            // The row id found here lets the update go straight to the record without searching by
            // movement and line again.
            const qint64 rowid = origine_.i(0);
            // Adds to what was already evaded instead of replacing it. The multipliers of both the
            // new row and the order line enter, since the two may be in different units.
            const double evasa = origine_.d(1) + FunzioniComuni::QuantitaEvasaDaRiga(r.quantita, r.moltiplicatore, origine_.d(2));
            origine_.reset();
            evasa_.numero(1, evasa).intero(2, rowid).esegui();
            evasa_.reset();
        }
    }

private:
    // Members are initialised in this order, whatever the constructor's list says; keep the two in
    // step.
    Istruzione massimo_, riferimento_, scriviRif_, nuovoRif_, inserisci_, origine_, evasa_, carico_, ordinato_;
};

// The caller owns the connection and closes it. SQL functions are registered per connection in
// SQLite, not stored in the file, so each new connection needs them again.
sqlite3 *apriGrezzo(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    dao::sqlfunctions::registerAll(db);
    return db;
}

Cronometro::Tempi evasioniConSql(const QString &file, int ordini)
{
    sqlite3 *db = apriGrezzo(file);
    std::vector<warehouse::Movimento> m;
    for (int o = 1; o <= ordini; ++o)
        m.push_back(evasione(o));
    Cronometro cr;
    {
        // The inner block ends the life of the statements before sqlite3_close. Preparing them
        // falls inside the timed stretch, so the raw side pays for it once.
        Grezzo g(db);
        for (const warehouse::Movimento &x : m) {
            // One transaction per order, as on the service side. IMMEDIATE takes the write lock at
            // the start, before nuovoNumero reads the highest number.
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            g.evadi(x);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    const Cronometro::Tempi t = cr.tempi();
    sqlite3_close(db);
    return t;
}

// Reduces a file to one text of counts and totals, which main compares for equality. Rounding
// absorbs the small floating-point differences that come from adding in another order, and total()
// gives 0 where sum() would give NULL. Each order should add 1,000 movement rows, two movement
// numbers and 1,500 to the evaded quantities of its lines (100 rounds of 1+2+3+4+5).
QString riepilogo(const QString &file)
{
    return RiepilogoFile(file, {
             "SELECT count(*), round(total(\"Quantità Carichi\"), 3), round(total(\"Valore Carichi\"), 2), "
             "round(total(\"Quantità Ordinato\"), 3), round(total(\"Valore Ordinato\"), 2) FROM \"Contabile Articoli\"",
             "SELECT count(*), round(total(\"Importo\"), 2), round(total(\"Prezzo Unitario\"), 2), count(DISTINCT \"Numero Movimento\"), "
             "total(\"Numero Riga\"), round(total(\"Quantità Evasa\"), 3), total(\"Riga Orim\") FROM \"Movimenti Magazzino\""});
}

// --- (b) the movement list

// `righe` movement rows, one registration date in a thousand days each, ten rows a movement.
void preparaMovimenti(const QString &file, int righe)
{
    // Creates the file from the prototype and closes it at once, so that the rows can be inserted
    // over a plain connection.
    CopiaPrototipo(file).Close();
    sqlite3 *db = apriGrezzo(file);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    {
        Istruzione s(db, u"INSERT INTO \"Movimenti Magazzino\" (\"Numero Movimento\", \"Numero Riga\", \"Numero\", \"Serie\", "
                         "\"Tipo documento\", \"Flag Storno\", \"Data Registrazione\", \"Causale Magazzino\", \"Descrizione Causale\", "
                         "\"Codice Cliente\", \"Ragione Sociale\", \"Codice Articolo\", \"Quantità\", \"Importo\") "
                         "VALUES (?, ?, ?, 'A', 'M', ?, ?, '015', 'CARICO GENERICO', ?, ?, ?, 1, 10)"_s);
        for (int i = 0; i < righe; ++i) {
            const int movimento = i / 10 + 1;
            const QDate data = QDate(2022, 1, 1).addDays((qint64(movimento) * 7919) % 1000);
            s.intero(1, movimento).intero(2, i % 10).intero(3, movimento % 100000).intero(4, i % 97 == 0 ? 1 : 0)
                .testo(5, data.toString(Qt::ISODate)).testo(6, u"%1"_s.arg(movimento % 500 + 1, 6, 10, QLatin1Char('0')))
                .testo(7, u"Fornitore di prova %1"_s.arg(movimento % 500)).testo(8, codiceArticolo(i % 5000));
            s.esegui();
            s.reset();
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// When fewer than 15 lines are listed, primi15 keeps its zeros, and main then prints a ratio of 0.
struct TempiLista {
    Cronometro::Tempi primi15{}, tutto{};
    long righe = 0;
};

// 18 June 2024. The comparison is strict, so day offsets 900 to 999 pass: 100 days of 1,000, or
// 100,000 of a million rows.
const QDate kDal = QDate(2022, 1, 1).addDays(899);   // later than this: one day in ten

TempiLista listaConServizio(const QString &file)
{
    apriAzienda(file);
    warehouse::FiltroMovimenti f{u"T"_s, u"Tu"_s, u"Tu"_s, u"Ma"_s};
    f.FiltroDataRegistrazione = kDal;
    TempiLista t;
    QStringList righe;
    Cronometro cr;
    // The lines are collected here as they are on the raw side, so both carry the cost of holding
    // the list. The first mark is taken inside the callback, when the fifteenth line arrives.
    warehouse::CaricaMovimenti(FunzioniComuni::Contesto().DbAzienda, f, [&](const QString &linea) {
        righe << linea;
        if (righe.size() == 15)
            t.primi15 = cr.tempi();
        return true;
    });
    t.tutto = cr.tempi();
    t.righe = righe.size();
    modRete::RilasciaBlocchiDB();
    chiudiAzienda();
    return t;
}

// The raw counterpart of listaConServizio. Its clock also covers preparing the statement, and each
// row is joined into one text so that this side builds lines too.
TempiLista listaConSql(const QString &file)
{
    sqlite3 *db = apriGrezzo(file);
    TempiLista t;
    Cronometro cr;
    {
        Istruzione s(db, u"SELECT \"Numero Movimento\", \"Data Registrazione\", \"Data Documento\", \"Numero\", \"Serie\", "
                         "\"Tipo documento\", \"Flag Storno\", \"Codice Articolo\", \"Causale Magazzino\", \"Descrizione Causale\", "
                         "\"Ragione Sociale\", \"Codice Cliente\" FROM \"Movimenti Magazzino\" WHERE \"Data Registrazione\" > ? "
                         "ORDER BY \"Data Registrazione\", \"Numero Movimento\", \"Numero Riga\""_s);
        // ISO dates sort as text in calendar order, so the filter and the ORDER BY work on the
        // stored strings.
        s.testo(1, kDal.toString(Qt::ISODate));
        QStringList righe;
        while (s.riga()) {
            QStringList campi;
            // Must match the number of columns in the SELECT above.
            for (int c = 0; c < 12; ++c)
                campi << s.t(c);
            righe << campi.join(u' ');
            if (righe.size() == 15)
                t.primi15 = cr.tempi();
        }
        t.righe = righe.size();
    }
    t.tutto = cr.tempi();
    sqlite3_close(db);
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is built, so this has to come first; it
    // lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Lives until the end of main, because what it recorded during both parts is checked last.
    forms::ScriptedPrompter silenzioso;   // no message is expected; none may wait for an answer
    const int ordini = argc > 1 ? std::atoi(argv[1]) : 100;
    const int righe = argc > 2 ? std::atoi(argv[2]) : 1000000;
    QTemporaryDir dir;
    // Gives 0 instead of dividing by zero when the raw time is too short to measure or was never
    // taken.
    auto rapporto = [](double x, double y) { return y > 0 ? x / y : 0.0; };

    const QString servizio = dir.filePath(u"SRVARCHI.MDB"_s), grezzo = dir.filePath(u"SQLARCHI.MDB"_s);
    preparaOrdini(servizio, ordini);
    // Copied after preparaOrdini has closed the file and before the service changes it, so both
    // sides start from identical contents.
    QFile::copy(servizio, grezzo);
    const Cronometro::Tempi s = evasioniConServizio(servizio, ordini);
    const Cronometro::Tempi g = evasioniConSql(grezzo, ordini);
    const QString a = riepilogo(servizio), b = riepilogo(grezzo);
    std::printf("(a) %d evasions of a %d-line order (%d rows written and posted, %d evaded quantities raised each)\n", ordini, kRighe,
                2 * kRighe, kRighe);
    std::printf("%-30s %12s %12s %12s\n", "", "service", "raw SQL", "ratio");
    // The clock counts milliseconds; divide by 1000 for seconds.
    std::printf("%-30s %12.2f %12.2f %12.2f\n", "seconds (wall)", s.wall / 1000, g.wall / 1000, rapporto(s.wall, g.wall));
    std::printf("%-30s %12.2f %12.2f %12.2f\n", "seconds (cpu)", s.cpu / 1000, g.cpu / 1000, rapporto(s.cpu, g.cpu));
    std::printf("%-30s %12.2f %12.2f\n", "ms per confirmation", s.wall / ordini, g.wall / ordini);
    bench::StampaRapporto("  service/raw", s, g, 2.0);
    bench::Esiti esiti;
    // When the files differ the times compare unequal work, so both summaries are printed and the
    // run ends here, without part (b).
    if (!esiti.Confronta("  stock records, movements, evaded quantities", a == b)) {
        std::printf("  service %s\n  raw     %s\n", qPrintable(a), qPrintable(b));
        return esiti.Uscita();
    }

    const QString lista = dir.filePath(u"LSTARCHI.MDB"_s);
    // One file serves both lists, since the second part compares reading only.
    preparaMovimenti(lista, righe);
    const TempiLista ls = listaConServizio(lista);
    const TempiLista lg = listaConSql(lista);
    std::printf("(b) the movement list over %d movement rows, registration date after %s\n", righe,
                qPrintable(kDal.toString(u"dd/MM/yyyy"_s)));
    std::printf("%-30s %12s %12s %12s\n", "", "service", "raw SQL", "ratio");
    std::printf("%-30s %12ld %12ld\n", "lines", ls.righe, lg.righe);
    std::printf("%-30s %12.3f %12.3f %12.2f\n", "seconds to the first 15", ls.primi15.wall / 1000, lg.primi15.wall / 1000,
                rapporto(ls.primi15.wall, lg.primi15.wall));
    std::printf("%-30s %12.3f %12.3f %12.2f\n", "seconds to the last", ls.tutto.wall / 1000, lg.tutto.wall / 1000,
                rapporto(ls.tutto.wall, lg.tutto.wall));
    std::printf("%-30s %12.3f %12.3f %12.2f\n", "cpu seconds to the last", ls.tutto.cpu / 1000, lg.tutto.cpu / 1000,
                rapporto(ls.tutto.cpu, lg.tutto.cpu));
    bench::StampaRapporto("  the whole list, service/raw", ls.tutto, lg.tutto, 3.0);
    // Compares the number of lines, not their text.
    esiti.Confronta("  the lines listed", ls.righe == lg.righe);
    if (!silenzioso.shown.isEmpty())
        std::printf("a message was shown: %s\n", qPrintable(silenzioso.shown.first().prompt));
    // A message would mean the service left its normal path, so it counts as a failure in the exit
    // code even if the figures agree.
    esiti.Confronta("  no message shown", silenzioso.shown.isEmpty());
    return esiti.Uscita();
}
