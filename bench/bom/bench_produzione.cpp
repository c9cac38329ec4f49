// Production on the fixture of the explosion benchmark (products of five
// levels of 20 rows).
// 1. The production load of 100 products (101 nodes each: 5 load rows and
//    100 unload rows, each posted to stock; one transaction per product)
//    against the same explosion reads, roll-up, row inserts and stock
//    updates as prepared statements, one transaction per product, in the
//    same run on two copies of one file.
// 2. A "Riepilogati" requirements analysis of the 1,000 products (work-table
//    sums, the completion of every work row, the two summary queries, the
//    report and the report in pages) against the same sums, reads, queries
//    and files raw; both reports must be the same bytes.
// Each side runs three times, the sides in turn; the best and median times
// and the ratios of both are printed, the best held to the target.
#include "CaricoProduzione.h"
#include "Contesto.h"
#include "Fabbisogno.h"
#include "FunzioniComuniArchivi.h"
#include "dao.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include "ProdottiBench.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include "support/Ripetizioni.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <sqlcipher/sqlite3.h>
#include <vector>

using namespace prodotti_bench;
using namespace Qt::Literals::StringLiterals;

namespace {

// Products 0 to 99 are taken, so this must not exceed the number in the fixture.
constexpr int kProdottiCaricati = 100;   // produced (of the 1,000 of the fixture)

// The '+' marks name the stock fields that a movement raises. CaricoGrezzo does not interpret
// them: its two UPDATE statements have the same fields written in, 008 for other loads and their
// value, 009 for other unloads. A change here needs the same change there and in the two Execute
// calls of main.
void causali(sqlite3 *db)
{
    esegui(db, "INSERT INTO [Causali di Magazzino] ([Codice Causale], [Descrizione Causale], [Controparte], [Funzionamento], "
               "[Qta altri Carichi], [Valore Carichi]) VALUES ('008', 'CARICO DA PRODUZIONE', 'N', 'N', '+', '+')");
    esegui(db, "INSERT INTO [Causali di Magazzino] ([Codice Causale], [Descrizione Causale], [Controparte], [Funzionamento], "
               "[Qta altri Scarichi]) VALUES ('009', 'SCARICO PER PRODUZIONE', 'N', 'N', '+')");
}

// One node of the exploded product. quantita is already multiplied down from the product. The
// meaning of prezzo depends on s: for a leaf it is the unit price, for a node with a bill it is
// the total value that rollUp() fills in, while costo holds that node's own unit cost.
struct Nodo {
    bool s;
    int livello;
    QString codice, descrizione, um;
    double quantita, prezzo, costo;
};

// The production load raw: the walk of the production variant with the unit
// cost of each node in one read transaction, the roll-up, then the rows and
// the stock records in one write transaction.
class CaricoGrezzo {
public:
    // Parameter numbers count only the question marks, not the literals among them, so the insert
    // has twelve: movement data in 1 to 6, article data in 7 to 10, amount and unit price in 11
    // and 12. A column moved in these lists must be moved in the calls that bind or read it.
    explicit CaricoGrezzo(sqlite3 *db)
        : db_(db),
          riga_(db, QStringLiteral("SELECT [Codice componente], [Quantità], [Tipo valorizzazione], [Tipo scarico] FROM [Distinte basi] "
                                   "WHERE [Codice distinta] = ? AND [Numero Riga] = ?")),
          sotto_(db, QStringLiteral("SELECT 1 FROM [Distinte basi] WHERE [Codice distinta] = ? AND [Numero Riga] = 1")),
          articolo_(db, QStringLiteral("SELECT [Descrizione articolo], [Unità di Misura], [Costo Standard] FROM [Anagrafica Articoli] "
                                       "WHERE [Codice Articolo] = ?")),
          stock_(db, QStringLiteral("SELECT [Quantità Giacenza Iniziale], [Quantità Carichi], [Quantità altri Carichi], "
                                    "[Valore Giacenza Iniziale], [Valore Carichi] FROM [Contabile Articoli] WHERE [Codice Articolo] = ?")),
          prezzo_(db, QStringLiteral("SELECT [Prezzo] FROM [Prezzi Di Listino] WHERE [Codice Articolo] = ? AND [Numero Listino] = ?")),
          causale_(db, QStringLiteral("SELECT [Descrizione Causale], [Qta altri Carichi], [Valore Carichi], [Qta altri Scarichi] "
                                      "FROM [Causali di Magazzino] WHERE [Codice Causale] = ?")),
          numero_(db, QStringLiteral("SELECT MAX([Numero Movimento]) FROM [Movimenti Magazzino]")),
          inserisci_(db, QStringLiteral(
                             "INSERT INTO [Movimenti Magazzino] ([Causale Magazzino], [Descrizione Causale], [Numero Movimento], "
                             "[Numero Riga], [Numero], [Serie], [Tipo documento], [Flag Storno], [Data Registrazione], [Data Documento], "
                             "[Tipo cli/for], [Codice Cliente], [Ragione Sociale], [Codice valuta], [Descrizione articolo 2], [Codice Iva], "
                             "[Serie Orim], [Cambio], [Commesso], [Codice Articolo], [Descrizione articolo], [Unita Misura], [Quantità], "
                             "[Moltiplicatore], [Scorporo iva], [Numero Orim], [Riga Orim], [Importo], [Prezzo Unitario]) VALUES "
                             "(?, ?, ?, ?, 0, '', 'M', 0, ?, ?, '', '', '', '', '', '', '', 1, '', ?, ?, ?, ?, 1, 0, 0, 0, ?, ?)")),
          esiste_(db, QStringLiteral("SELECT 1 FROM [Contabile Articoli] WHERE [Codice Articolo] = ?")),
          nuovo_(db, QStringLiteral("INSERT INTO [Contabile Articoli] ([Codice Articolo], [Descrizione articolo]) VALUES (?, ?)")),
          carica_(db, QStringLiteral("UPDATE [Contabile Articoli] SET [Quantità altri Carichi] = IFNULL([Quantità altri Carichi], 0) + ?, "
                                     "[Valore Carichi] = IFNULL([Valore Carichi], 0) + ? WHERE [Codice Articolo] = ?")),
          scarica_(db, QStringLiteral("UPDATE [Contabile Articoli] SET [Quantità altri Scarichi] = IFNULL([Quantità altri Scarichi], 0) + ? "
                                      "WHERE [Codice Articolo] = ?"))
    {
    }

    // Three steps that depend on each other: the walk fills nodi_, rollUp() turns unit costs into
    // values in memory, with no transaction open, and movimento() writes them. Returns the rows of
    // both movements, 5 + 100 = 105 for a fixture product.
    int produci(const QString &codice, double quantita)
    {
        // One object serves all the products of a round, so the nodes of the previous one must go
        // first.
        nodi_.clear();
        esegui(db_, "BEGIN");
        nodo(codice, 0, quantita, QString(), true);
        livello(codice, 1, quantita, QString(), QString());
        esegui(db_, "COMMIT");
        rollUp();
        // IMMEDIATE takes the write lock at the start, so the highest movement number read inside
        // cannot be taken by another writer before the rows are inserted.
        esegui(db_, "BEGIN IMMEDIATE");
        int n = movimento(u"008"_s, true, codice) + movimento(u"009"_s, false, codice);
        esegui(db_, "COMMIT");
        return n;
    }

private:
    bool haDistinta(const QString &c)
    {
        const bool s = sotto_.testo(1, c).riga();
        sotto_.reset();
        return s;
    }
    // Only "S" and "M" have a branch of their own here; any other type is used as a price list
    // number. When the article is missing the cost is 0 and the two output texts stay as the
    // caller set them, which is empty.
    double costo(const QString &c, const QString &tipo, QString &descrizione, QString &um)
    {
        double v = 0;
        if (articolo_.testo(1, c).riga()) {
            descrizione = articolo_.t(0);
            um = articolo_.t(1);
            if (tipo == QLatin1String("S")) {
                v = articolo_.d(2);
            } else if (tipo == QLatin1String("M")) {
                if (stock_.testo(1, c).riga()) {
                    const double qc = stock_.d(0) + stock_.d(1) + stock_.d(2);
                    // Average cost to the cent: values 40 + 30 over quantities 4 + 2 + 1 give
                    // 10.00. Without a positive quantity the cost is 0.
                    v = qc > 0 ? std::round((stock_.d(3) + stock_.d(4)) / qc * 100) / 100 : 0;
                }
                stock_.reset();
            } else {
                if (prezzo_.testo(1, c).testo(2, tipo).riga())
                    v = prezzo_.d(0);
                prezzo_.reset();
            }
        }
        articolo_.reset();
        return v;
    }
    // Appends one node. The unit cost goes into costo for a node with a bill and into prezzo for a
    // leaf; the other field stays 0, which rollUp() relies on when it adds a node's own cost to
    // that of its parts.
    void nodo(const QString &c, int l, double q, const QString &tipo, bool s)
    {
        Nodo n{s, l, c, {}, {}, q, 0, 0};
        const double v = costo(c, tipo, n.descrizione, n.um);
        (s ? n.costo : n.prezzo) = v;
        nodi_.push_back(n);
    }
    // Depth-first walk that leaves nodi_ in pre-order: a node is followed at once by its whole
    // subtree. l is the depth, 1 for the rows of the product itself. rollUp() has no parent links
    // and finds a parent from this order and the depth alone.
    void livello(const QString &codice, int l, double molt, const QString &fv, const QString &fs)
    {
        for (int r = 1; r <= 5000; ++r) {
            if (!riga_.testo(1, codice).intero(2, r).riga()) {
                riga_.reset();
                return;
            }
            const QString comp = riga_.t(0);
            const double q = molt * riga_.d(1);
            const QString tv = fv.isEmpty() ? riga_.t(2) : fv;
            const QString ts = fs.isEmpty() ? riga_.t(3) : fs;
            // The statement is shared by all depths, so the row is copied and the statement freed
            // before livello() calls itself.
            riga_.reset();
            // A row of discharge type "N" counts as a leaf even if its component has a bill, so it
            // is priced by unit and never appears among the load rows.
            const bool s = ts != QLatin1String("N") && haDistinta(comp);
            nodo(comp, l, q, tv, s);
            if (s)
                livello(comp, l + 1, q, tv, ts);
        }
    }
    // Works from the deepest level up, reading the list backwards, so that children are met before
    // their parent. Take product P (quantity 2, own cost 1), leaf A (4 at 3), node B (2, own cost
    // 5) and its leaf C (6 at 0.5). Level 2 sums C to 3, and B becomes 3 + 2 * 5 = 13. Level 1
    // sums 13 + 12 = 25, and P becomes 25 + 2 * 1 = 27.
    void rollUp()
    {
        int massimo = 0;
        for (const Nodo &n : nodi_)
            massimo = std::max(massimo, n.livello);
        double somma = 0;
        bool aperta = false;
        for (int l = massimo; l >= 0; --l)
            for (int i = int(nodi_.size()) - 1; i >= 0; --i) {
                Nodo &n = nodi_[size_t(i)];
                if (n.livello == l) {
                    // A node with a bill already holds its total from the previous pass, so
                    // multiplying it by the quantity again would count the quantity twice. A leaf
                    // still holds a unit price.
                    somma += n.s ? n.prezzo : n.quantita * n.prezzo;
                    aperta = true;
                } else if (n.livello == l - 1 && aperta) {
                    // Reading backwards, the first node one level up after a run of children is
                    // their parent. The flag closes the sum there, so leaves further back on that
                    // same level keep their own price.
                    n.prezzo = somma + n.quantita * n.costo;
                    somma = 0;
                    aperta = false;
                }
            }
    }
    // Writes one movement, load or unload, for the nodes in nodi_ and returns its row count. It
    // must run inside the write transaction of produci() and after rollUp(), whose totals become
    // the amounts.
    int movimento(const QString &causale, bool carico, const QString &prodotto)
    {
        numero_.riga();
        // All rows of the call share this number. MAX over an empty table is NULL, which SQLite
        // converts to the integer 0, so numbering starts at 1.
        const qint64 numero = numero_.i(0) + 1;
        numero_.reset();
        int riga = 0;
        const QString oggi = QDate::currentDate().toString(Qt::ISODate);
        for (const Nodo &n : nodi_) {
            // A load takes the nodes with a bill, the product included; an unload takes everything
            // except the product. A semi-finished node is therefore in both, loaded as made and
            // unloaded as used.
            if (carico ? !n.s : n.codice == prodotto)
                continue;
            causale_.testo(1, causale).riga();
            const QString descrizione = causale_.t(0);
            causale_.reset();
            // The amount of the whole row, to four decimals. A node with a bill has its total in
            // prezzo, a leaf needs the multiplication.
            const double importo = std::round((n.s ? n.prezzo : n.prezzo * n.quantita) * 10000) / 10000;
            inserisci_.testo(1, causale).testo(2, descrizione).intero(3, numero).intero(4, riga).testo(5, oggi).testo(6, oggi);
            inserisci_.testo(7, n.codice).testo(8, n.descrizione).testo(9, n.um).numero(10, n.quantita).numero(11, importo);
            // Unit price is derived back from the rounded amount: 13 for a quantity of 2 gives
            // 6.5. A zero quantity gives 0 instead of a division by zero.
            inserisci_.numero(12, n.quantita != 0 ? importo / n.quantita : 0).esegui();
            inserisci_.reset();
            // An UPDATE that matches no record changes nothing and reports no error, so the stock
            // record must exist first. A new one gets just code and description; the updates wrap
            // the counters in IFNULL because NULL plus a number stays NULL.
            if (!esiste_.testo(1, n.codice).riga()) {
                nuovo_.testo(1, n.codice).testo(2, n.descrizione).esegui();
                nuovo_.reset();
            }
            esiste_.reset();
            // A load raises quantity and value, an unload only the quantity.
            if (carico) {
                carica_.numero(1, n.quantita).numero(2, importo).testo(3, n.codice).esegui();
                carica_.reset();
            } else {
                scarica_.numero(1, n.quantita).testo(2, n.codice).esegui();
                scarica_.reset();
            }
            ++riga;
        }
        return riga;
    }

    sqlite3 *db_;
    Istruzione riga_, sotto_, articolo_, stock_, prezzo_, causale_, numero_, inserisci_, esiste_, nuovo_, carica_, scarica_;
    std::vector<Nodo> nodi_;
};

// The report's columns: a text cut or padded to its width, a number with a
// decimal comma and no trailing zeros.
QString sinistra(const QString &t, int n) { return t.left(n).leftJustified(n); }
// The cut keeps the left part, so a text wider than the column loses its last characters: "12345"
// in width 3 gives "123", and "7" gives two blanks and "7".
QString destra(const QString &t, int n) { return t.left(n).rightJustified(n); }
// Six decimals are always printed, so the zeros stripped lie after the point: 2.5 goes from
// "2.500000" to "2,5", and 100 stops at "100." and becomes "100". A tiny negative such as
// -0.0000001 would leave "-0" and is shown as "0".
QString numero(double v)
{
    QString t = QString::number(v, 'f', 6);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return (t == u"-0"_s ? u"0"_s : t).replace(u'.', u',');
}

// The ending follows each line, the last included, so line ends count lines. The file is not
// opened in text mode, which would translate line ends on some platforms and spoil the byte
// comparison in main.
void scriviFile(const QString &file, const QStringList &linee, const char *fine)
{
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QString &l : linee)
        f.write(l.toUtf8() + fine);
}

constexpr int kRighePagina = 87;   // the analysis's default

// The requirements raw: the walk of the requirements variant summing into the
// work table, every work row completed with the article and its stock, the
// two summary queries written as lines; the company file read in one
// transaction, the work file written in one.
class FabbisognoGrezzo {
public:
    // Reads go to the company file and writes to the work file, on two connections. The stock
    // record is read with SELECT *, so its fields are looked up by name in analizza(), not by
    // position.
    FabbisognoGrezzo(sqlite3 *azienda, sqlite3 *lavoro)
        : azienda_(azienda), lavoro_(lavoro),
          riga_(azienda, QStringLiteral("SELECT [Codice componente], [Quantità], [Tipo scarico] FROM [Distinte basi] "
                                        "WHERE [Codice distinta] = ? AND [Numero Riga] = ?")),
          sotto_(azienda, QStringLiteral("SELECT 1 FROM [Distinte basi] WHERE [Codice distinta] = ? AND [Numero Riga] = 1")),
          articolo_(azienda, QStringLiteral("SELECT [Descrizione articolo], [Unità di Misura], [Codice Gruppo], [Codice Sottogruppo], "
                                            "[Lotto Riordino], [Scorta Minima], [Scorta Massima], [Codice Fornitore 1] "
                                            "FROM [Anagrafica Articoli] WHERE [Codice Articolo] = ?")),
          stock_(azienda, QStringLiteral("SELECT * FROM [Contabile Articoli] WHERE [Codice Articolo] = ?")),
          cerca_(lavoro, QStringLiteral("SELECT rowid, [Quantità] FROM [Esplosione per analisi fabbisogni] "
                                        "WHERE [DIBA] = ? AND [Componente] = ? AND [Tipo di componenti] = ?")),
          aggiungi_(lavoro, QStringLiteral("INSERT INTO [Esplosione per analisi fabbisogni] ([DIBA], [Componente], [Tipo di componenti], "
                                           "[Quantità]) VALUES (?, ?, ?, ?)")),
          somma_(lavoro, QStringLiteral("UPDATE [Esplosione per analisi fabbisogni] SET [Quantità] = ? WHERE rowid = ?")),
          stampa_(lavoro, QStringLiteral("INSERT INTO [Stampa analisi fabbisogni] ([Codice Padre], [Tipo articolo], [Codice Articolo], "
                                         "[Descrizione articolo], [Unità di Misura], [Gruppo], [Sottogruppo], [Utilizzo], [Esistenza], "
                                         "[Disponibilità], [Lotto], [Sottoscorta], [Scorta Massima], [Fornitore 1], [Ragione Sociale]) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"))
    {
    }

    // The report as the service writes it (`file`) and the same cut into
    // pages (`pagine`); returns the report's lines.
    int analizza(const QVector<bom::RigaProduzione> &lista, const QString &file, const QString &pagine)
    {
        esegui(azienda_, "BEGIN");
        esegui(lavoro_, "BEGIN");
        // Sums are added to rows already present, so leftovers of an earlier run would inflate the
        // quantities.
        esegui(lavoro_, "DELETE FROM [Esplosione per analisi fabbisogni]");
        esegui(lavoro_, "DELETE FROM [Stampa analisi fabbisogni]");
        for (const bom::RigaProduzione &r : lista) {
            // The product goes in as a semi-finished row with an empty parent. Product and walk
            // both start from quantity 1, whatever r.quantita says, which agrees with the list
            // that main builds, one of each; r.quantita itself is only printed.
            scrivi(QString(), r.codice, 1, u"S"_s);
            livello(r.codice, 1);
        }
        Istruzione righe(lavoro_, QStringLiteral("SELECT [DIBA], [Componente], [Tipo di componenti], [Quantità] "
                                                 "FROM [Esplosione per analisi fabbisogni]"));
        while (righe.riga()) {
            const QString c = righe.t(1);
            // A component without an article record gets no completed row, and so no line in the
            // report.
            if (!articolo_.testo(1, c).riga()) {
                articolo_.reset();
                continue;
            }
            double giacenza = 0, disponibilita = 0;
            if (stock_.testo(1, c).riga()) {
                // Searches the current stock row for a column by its name; a name that is not
                // there counts as 0.
                const auto d = [&](const char *campo) {
                    for (int i = 0; i < sqlite3_column_count(stock_.get()); ++i)
                        if (qstrcmp(sqlite3_column_name(stock_.get(), i), campo) == 0)
                            return stock_.d(i);
                    return 0.0;
                };
                // Initial stock plus the two kinds of load, less the two kinds of unload: 10 + 5 +
                // 2 - 4 - 3 = 10. With 6 committed and 8 ordered, the availability below is 10 - 6
                // + 8 = 12. An article without a stock record keeps 0 for both.
                giacenza = d("Quantità Giacenza Iniziale") + d("Quantità Carichi") + d("Quantità altri Carichi")
                           - d("Quantità Scarichi") - d("Quantità altri Scarichi");
                disponibilita = giacenza - d("Quantità Impegnata") + d("Quantità Ordinata");
            }
            stock_.reset();
            stampa_.testo(1, righe.t(0)).testo(2, righe.t(2)).testo(3, c).testo(4, articolo_.t(0)).testo(5, articolo_.t(1));
            stampa_.testo(6, articolo_.t(2)).testo(7, articolo_.t(3)).numero(8, righe.d(3)).numero(9, giacenza);
            stampa_.numero(10, disponibilita).numero(11, articolo_.d(4)).numero(12, articolo_.d(5)).numero(13, articolo_.d(6));
            // An empty supplier is stored as "0", and it is this stored value that the summary
            // queries group and sort by. The article statement stays on its row until all its
            // columns are bound, hence its reset last.
            stampa_.testo(14, articolo_.t(7).isEmpty() ? u"0"_s : articolo_.t(7)).esegui();
            stampa_.reset();
            articolo_.reset();
        }
        // The report: the products of the list, then each kind's sums.
        const QString trattini(111, u'-');
        QStringList linee{trattini, u"COMMESSA: "_s, trattini, u"DISTINTA DA PRODURRE"_s};
        for (const bom::RigaProduzione &r : lista) {
            const QString descrizione = articolo_.testo(1, r.codice).riga() ? articolo_.t(0) : QString();
            articolo_.reset();
            linee << u"P "_s + sinistra(r.codice, 13) + u' ' + sinistra(descrizione, 30) + u' ' + destra(r.quantita, 12);
        }
        // One query for semi-finished items, then one for components. The work table has a row for
        // each parent and component, and SUM joins them: an article used 4 times under one parent
        // and 6 under another prints one line with 10. The remaining grouped columns come from the
        // article and stock records, so they do not split an article.
        for (const char *tipo : {"S", "C"}) {
            Istruzione q(lavoro_, QStringLiteral("SELECT [Tipo articolo], [Codice Articolo], [Descrizione articolo], SUM([Utilizzo]), "
                                                 "[Esistenza], [Disponibilità], [Sottoscorta], [Fornitore 1], [Ragione Sociale] "
                                                 "FROM [Stampa analisi fabbisogni] GROUP BY [Tipo articolo], [Codice Articolo], "
                                                 "[Descrizione articolo], [Unità di Misura], Gruppo, Sottogruppo, Esistenza, "
                                                 "[Disponibilità], Sottoscorta, [Scorta Massima], Lotto, [Fornitore 1], [Ragione Sociale] "
                                                 "HAVING [Tipo articolo] = '%1' ORDER BY [Tipo articolo], [Fornitore 1]")
                                      .arg(QLatin1String(tipo)));
            bool prima = true;
            while (q.riga()) {
                // The section heading waits for the first row, so a kind without rows prints
                // nothing at all.
                if (prima)
                    linee << trattini << (*tipo == 'S' ? u"SEMILAVORATI DA PRODURRE"_s : u"FABBISOGNO COMPONENTI"_s);
                prima = false;
                // Columns are positions of the SELECT above. The last field joins supplier code
                // and name and is cut to 12 characters but not padded.
                linee << sinistra(q.t(0), 1) + u' ' + sinistra(q.t(1), 13) + u' ' + sinistra(q.t(2), 30) + u' '
                             + destra(numero(q.d(3)), 12) + u' ' + destra(numero(q.d(4)), 12) + u' ' + destra(numero(q.d(5)), 12)
                             + u' ' + destra(numero(q.d(6)), 12) + u' ' + (q.t(7) + u' ' + q.t(8)).left(12);
            }
            if (*tipo == 'C' && !prima)
                linee << QString();
        }
        Istruzione azienda(azienda_, QStringLiteral("SELECT [Ragione Sociale] FROM [Tabella Azienda]"));
        const QString ditta = azienda.riga() ? azienda.t(0).trimmed() : QString();
        // The text is already in linee, so the work rows can go before the commit and the next
        // round finds both tables empty.
        esegui(lavoro_, "DELETE FROM [Esplosione per analisi fabbisogni]");
        esegui(lavoro_, "DELETE FROM [Stampa analisi fabbisogni]");
        esegui(lavoro_, "COMMIT");
        esegui(azienda_, "COMMIT");
        scriviFile(file, linee, "\n");
        // The same in pages: heading, body lines, the page filled, footer.
        const QString uguali(111, u'=');
        const QStringList testa{QString(), QString(), QString(),
                                u"STAMPA FABBISOGNO/PRELIEVO        Azienda: "_s + sinistra(ditta, 40) + u"  Data: "_s
                                    + QDate::currentDate().toString(u"dd/MM/yyyy"_s),
                                uguali,
                                u"T ARTICOLO      DESCRIZIONE ARTICOLO               UTILIZZO    ESISTENZA DISPONIBILA'  "
                                "SOTTOSCORTA FORNITORE"_s,
                                uguali};
        const QStringList piede{uguali, u"N.B. Le quantità sono espresse nell'unità di misura principale."_s};
        // The last line of a page open to the body: 87 less the 2 of the footer is 85. The heading
        // takes 7, which leaves 78 body lines.
        const int limite = kRighePagina - int(piede.size());
        QStringList impaginate = testa;
        int conta = int(testa.size()), corpo = 0;
        for (const QString &l : std::as_const(linee)) {
            // conta counts the line about to be added. The 79th body line would be number 86, past
            // 85, so footer and heading go in first and the count restarts at 8, which already
            // includes this line. The test on corpo keeps a page without body lines from being
            // closed.
            if (++conta > limite && corpo > 0) {
                impaginate << piede << testa;
                conta = int(testa.size()) + 1;
                corpo = 0;
            }
            impaginate << l;
            ++corpo;
        }
        // Fills the last page so that the footer falls where it does on full pages. With 80 body
        // lines the second page has 2, conta is 9, and 76 blanks bring it to 85 before the footer.
        for (int i = conta; i < limite; ++i)
            impaginate << QString();
        impaginate << piede;
        scriviFile(pagine, impaginate, "\r\n");
        return int(linee.size());
    }

private:
    // Adds to the row for the same parent, component and kind, or creates it. A component reached
    // again under the same parent, for 2 and then 3, ends as one row of 5. The row id and old
    // quantity are copied before the reset, which ends access to them.
    void scrivi(const QString &padre, const QString &c, double q, const QString &tipo)
    {
        if (cerca_.testo(1, padre).testo(2, c).testo(3, tipo).riga()) {
            const qint64 id = cerca_.i(0);
            const double prima = cerca_.d(1);
            cerca_.reset();
            somma_.numero(1, prima + q).intero(2, id).esegui();
            somma_.reset();
            return;
        }
        cerca_.reset();
        aggiungi_.testo(1, padre).testo(2, c).testo(3, tipo).numero(4, q).esegui();
        aggiungi_.reset();
    }
    // Writes each row under its direct parent, not under the product, with the quantity multiplied
    // down from the start. A sub-bill shared by several products is walked again each time and its
    // quantities accumulate in the same rows.
    void livello(const QString &codice, double molt)
    {
        for (int r = 1; r <= 2000; ++r) {
            if (!riga_.testo(1, codice).intero(2, r).riga()) {
                riga_.reset();
                return;
            }
            const QString comp = riga_.t(0);
            const double q = molt * riga_.d(1);
            const QString ts = riga_.t(2);
            // The nested call steps this same statement, so it is released once the three fields
            // are copied.
            riga_.reset();
            // Here discharge type "N" makes the component a semi-finished item even without a
            // sub-bill test, the reverse of CaricoGrezzo, where it becomes a leaf. The item is
            // listed but not opened, so its own parts are not required.
            const bool s = ts == QLatin1String("N") || haDistinta(comp);
            scrivi(codice, comp, q, s ? u"S"_s : u"C"_s);
            if (s && ts != QLatin1String("N"))
                livello(comp, q);
        }
    }
    bool haDistinta(const QString &c)
    {
        const bool s = sotto_.testo(1, c).riga();
        sotto_.reset();
        return s;
    }

    sqlite3 *azienda_, *lavoro_;
    Istruzione riga_, sotto_, articolo_, stock_, cerca_, aggiungi_, somma_, stampa_;
};

// First column of the first row as a number. A SUM over no rows is NULL and reads as 0; a
// statement that fails to prepare also yields 0, since stepping a null statement returns an error
// and finalizing it does nothing.
double somma(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    double v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_double(s, 0) : 0;
    sqlite3_finalize(s);
    return v;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::ScriptedPrompter prompter;

    QTemporaryDir dir;
    sqlite3 *grezzo = PreparaAzienda(dir.path());
    if (!grezzo)
        return 1;
    auto &c = FunzioniComuni::Contesto();
    // The two movement reasons must be the same in both files: this call serves the raw side's
    // file, the two Execute calls the service's.
    causali(grezzo);
    c.DbAzienda.Execute(u"INSERT INTO [Causali di Magazzino] ([Codice Causale], [Descrizione Causale], [Controparte], [Funzionamento], "
                        "[Qta altri Carichi], [Valore Carichi]) VALUES ('008', 'CARICO DA PRODUZIONE', 'N', 'N', '+', '+')"_s);
    c.DbAzienda.Execute(u"INSERT INTO [Causali di Magazzino] ([Codice Causale], [Descrizione Causale], [Controparte], [Funzionamento], "
                        "[Qta altri Scarichi]) VALUES ('009', 'SCARICO PER PRODUZIONE', 'N', 'N', '+')"_s);
    QFile::copy(QStringLiteral(KN_BUILT_PROGRAM_DIR "/kestroelab.mdb"), dir.path() + QStringLiteral("/kestroelab.mdb"));

    // 1. Production load.
    QVector<bom::RigaProduzione> righe;
    // The quantity 2 must agree with the 2 handed to produci() below, or the movement values of
    // the two sides differ.
    for (int p = 0; p < kProdottiCaricati; ++p)
        righe << bom::RigaProduzione{prodotto(p), bom::TestoQuantitaProduzione(2), QStringLiteral("Invariato"), QStringLiteral("Invariato")};
    const bom::TestataProduzione t{.causaleCarico = QStringLiteral("008"), .causaleScarico = QStringLiteral("009")};
    // Three rounds each, the sides in turn; every round posts its movements
    // anew on its side's file, so both files grow alike.
    bom::EsitoCarico e;
    // The row counts are set anew each round and describe the last one, while caricatiTutti
    // gathers over all rounds: one product not loaded in any round makes the check fail.
    int righeGrezze = 0, giriFatti = 0;
    bool caricatiTutti = true;
    const auto [carichi, carichiGrezzi] = bench::Alterna(
        [&] {
            e = bom::CaricaProduzione(righe, t, 0, QStringLiteral("bench"));
            caricatiTutti = caricatiTutti && e.nonCaricati.isEmpty();
            ++giriFatti;
        },
        [&] {
            // Built inside the timed function, so preparing the statements is part of the raw
            // time.
            CaricoGrezzo g(grezzo);
            righeGrezze = 0;
            for (int p = 0; p < kProdottiCaricati; ++p)
                righeGrezze += g.produci(prodotto(p), 2);
        });
    std::printf("Production load of %d products (one transaction each), %d rounds\n", kProdottiCaricati, giriFatti);
    bench::StampaSerie("CaricaProduzione", carichi);
    bench::StampaSerie("the same reads, inserts and updates raw", carichiGrezzi);
    std::printf("rows a round: %d, raw %d\n", e.movimenti, righeGrezze);
    bench::StampaRapporto("production load, service/raw", carichi, carichiGrezzi, 3.0);
    // The sum runs over the movements of all rounds, so it can agree only if both sides have done
    // the same number of rounds.
    const char *valore = "SELECT SUM([Importo]) FROM [Movimenti Magazzino]";
    const double vs = somma(grezzo, valore);
    double vd = 0;
    {
        dao::Recordset rs = c.DbAzienda.OpenRecordset(QString::fromLatin1(valore), dao::dbOpenSnapshot);
        vd = rs.Fields(0).Value().toDouble();
        rs.Close();
    }
    std::printf("rows written valued %.2f, raw valued %.2f\n", vd, vs);
    bench::Esiti esiti;
    esiti.Confronta("the movement rows and their value", e.movimenti == righeGrezze && std::abs(vs - vd) <= 0.01 && caricatiTutti);

    // 2. Requirements analysis, "Riepilogati", 1,000 products.
    QVector<bom::RigaProduzione> tutti;
    // Quantity 1 is what the raw analysis assumes for each product in its sums.
    for (int p = 0; p < prodotti_bench::kProdotti; ++p)
        tutti << bom::RigaProduzione{prodotto(p), bom::TestoQuantitaProduzione(1), QStringLiteral("Invariato"), QStringLiteral("Invariato")};
    std::unique_ptr<bom::ArchivioFabbisogno> archivio = bom::ArchivioFabbisogno::Crea();
    if (!archivio) {
        std::fprintf(stderr, "no kestroelab.mdb\n");
        return 1;
    }
    const QString lavoro = dir.path() + QStringLiteral("/GREELAB.MDB");
    // The raw side works on its own copy of the template, apart from the service's work file, so
    // neither side clears or locks the other's tables.
    QFile::copy(bom::ArchivioFabbisogno::Modello(), lavoro);
    sqlite3 *elab = nullptr;
    // Opened without the create flag, so a failed copy is not replaced by a new empty database.
    sqlite3_open_v2(QFile::encodeName(lavoro).constData(), &elab, SQLITE_OPEN_READWRITE, nullptr);
    dao::sqlfunctions::registerAll(elab);
    QStringList fallite;
    int linee = 0;
    const auto [analisi, analisiGrezze] = bench::Alterna(
        [&] {
            bom::AnalisiFabbisogno a(*archivio, {});
            // Keeps the failures of the last round, which are the ones judged below.
            fallite = a.Esegui(tutti);
        },
        [&] {
            FabbisognoGrezzo fg(grezzo, elab);
            linee = fg.analizza(tutti, dir.path() + QStringLiteral("/GREZZO.txt"), dir.path() + QStringLiteral("/GREZZOAV.txt"));
        });
    std::printf("\nRequirements analysis of %d products, \"Riepilogati\"\n", prodotti_bench::kProdotti);
    bench::StampaSerie("AnalisiFabbisogno::Esegui", analisi);
    bench::StampaSerie("the same sums, reads and queries raw", analisiGrezze);
    std::printf("%d report lines raw\n", linee);
    bench::StampaRapporto("requirements analysis, service/raw", analisi, analisiGrezze, 3.0);
    // Times are in milliseconds and the limit in seconds, hence the division.
    bench::StampaLimite("the analysis, wall clock", analisi.migliore().wall / 1000, "s", 30);
    bench::StampaLimite("the analysis, processor time", analisi.migliore().cpu / 1000, "s", 30);
    esiti.Confronta("every explosion done", fallite.isEmpty());
    // The report written from the service's work tables, and the same in
    // pages, against the raw side's lines.
    const auto testo = [](const QString &f) {
        // A file that cannot be opened reads as empty. The checks below therefore also ask that
        // the service's file is not empty, or two missing files would pass as equal.
        QFile file(f);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray report = testo(archivio->FileStampa());
    std::printf("report of %lld lines, raw %d\n", static_cast<long long>(report.count('\n')), linee);
    esiti.Confronta("the report, line by line", !report.isEmpty() && report == testo(dir.path() + QStringLiteral("/GREZZO.txt")));
    const QByteArray pagine = testo(archivio->FileStampaAv());
    esiti.Confronta("the report in pages", !pagine.isEmpty() && pagine == testo(dir.path() + QStringLiteral("/GREZZOAV.txt")));

    if (!prompter.shown.isEmpty())
        std::printf("\n%d unexpected message boxes, the first: %s\n", int(prompter.shown.size()), qPrintable(prompter.shown[0].prompt));
    // The raw statements lived in objects local to the timed functions, so none is left on these
    // connections. The work archive is released before the company database is closed.
    sqlite3_close(elab);
    sqlite3_close(grezzo);
    archivio.reset();
    c.DbAzienda.Close();
    return esiti.Uscita();
}
