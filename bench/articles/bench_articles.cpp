// The article window on a generated company of 200,000 articles, each with
// five price rows (lists 01-05) and one additional code, against the same
// reads and writes done raw, side by side in one run:
//  - 1,000 random articles opened by code through frmAnagraficaArticoli
//    offscreen (the record, the stamp, the VAT code, group, sub-group, line
//    and counter-account descriptions, the price grid with each list's
//    currency), against the same statements prepared and bound on the engine;
//  - 1,000 steps with cmdSuc, against the next code read raw and the same reads;
//  - 1,000 saves of an article with its five grid rows (the stamp and the
//    price rows checked, the record written, the price rows deleted and
//    written again, one transaction each), against the same statements.
// The window and the raw side run three times each, in turn; prints the
// milliseconds of one operation on each side (the best round) and the ratios
// (targets: open and step under 20 ms and at most 5 times raw, save at most 2);
// both sides must reach the same article by the steps and leave the same
// articles and price rows saved.
//   build/bench/articles/bench_articles [articles]
#include "Contesto.h"
#include "FunzioniComuniInterfaccia.h"
#include "ListiniInLotto.h"
#include "dao.h"
#include "frmAnagraficaArticoli.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/GeneraAzienda.h"
#include "support/Obiettivi.h"
#include "support/Ripetizioni.h"
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlcipher/sqlite3.h>
#include <vector>

namespace {

constexpr int kOperazioni = 1000;
const QString kStazione = QStringLiteral("BENCH");

QString codice(int i) { return bench::codiceArticolo(i); }

constexpr auto &sql = EseguiSql;

// Five lists, the price rows and one additional code of every article, the
// article's group, line and VAT code; written raw (not measured).
void completa(sqlite3 *db, int articoli)
{
    sql(db, "BEGIN");
    sql(db, "DELETE FROM \"Anagrafica Listini\"");
    sql(db, "DELETE FROM \"Prezzi Di Listino\"");
    sql(db, "DELETE FROM \"Codici Aggiuntivi\"");
    sql(db, "INSERT INTO \"Valute\" (\"Codice valuta\", \"Descrizione Valuta\", \"Simbolo valuta\", \"Numero decimali valuta\") "
               "VALUES ('01', 'Euro', 'EUR', 2)");
    for (int l = 1; l <= 5; ++l)
        sql(db, QStringLiteral("INSERT INTO \"Anagrafica Listini\" (\"Numero Listino\", \"Descrizione Listino\", \"Codice valuta\", "
                                  "\"Flag Prezzo Iva Inclusa\") VALUES ('%1', 'LISTINO %1', '%2', 0)")
                       .arg(l, 2, 10, QLatin1Char('0'))
                       .arg(l % 2 ? QStringLiteral("01") : QString())
                       .toUtf8()
                       .constData());
    sql(db, "INSERT INTO \"Codici Iva\" (\"Codice Iva\", \"Descrizione Iva\", \"Aliquota\") VALUES ('022', 'Iva 22%', 22)");
    sql(db, "INSERT INTO \"Gruppi Merceologici\" (\"Codice Gruppo\", \"Codice Sottogruppo\", \"Descrizione\") VALUES ('FE', '', 'FERRAMENTA')");
    sql(db, "INSERT INTO \"Linee prodotti\" (\"Codice linea\", \"Descrizione linea\") VALUES ('PRO', 'LINEA PRO')");
    sql(db, "UPDATE \"Anagrafica Articoli\" SET \"Codice Iva\" = '022', \"Codice linea\" = 'PRO', \"Flag su inventario\" = -1, "
               "\"Flag su schede articoli\" = -1");
    Istruzione prezzo(db, QStringLiteral("INSERT INTO \"Prezzi Di Listino\" (\"Codice Articolo\", \"Numero Listino\", \"Descrizione Listino\", "
                                         "\"Prezzo\", \"Sconto 1\", \"Sconto 2\", \"Codice Gruppo\") VALUES (?1, ?2, ?3, ?4, 0, 0, 'FE')"));
    Istruzione aggiuntivo(db, QStringLiteral("INSERT INTO \"Codici Aggiuntivi\" (\"Codice Articolo\", \"Numero rigo\", \"Tipo Codice\", "
                                             "\"Codice Aggiuntivo\", \"Quantità\", \"Ind Prezzo Peso\") VALUES (?1, 0, 5, ?2, 1, 0)"));
    for (int i = 0; i < articoli; ++i) {
        const QString c = codice(i);
        for (int l = 1; l <= 5; ++l) {
            const QString n = QStringLiteral("%1").arg(l, 2, 10, QLatin1Char('0'));
            prezzo.testo(1, c).testo(2, n).testo(3, QStringLiteral("LISTINO ") + n).numero(4, 1 + (i % 100) / 4.0 + l);
            prezzo.esegui();
            prezzo.reset();
        }
        aggiuntivo.testo(1, c).testo(2, QStringLiteral("800%1").arg(i, 10, 10, QLatin1Char('0')));
        aggiuntivo.esegui();
        aggiuntivo.reset();
    }
    sql(db, "COMMIT");
}

struct Misura {
    Cronometro::Tempi apri{}, passo{}, salva{};   // ms, all the operations
};

Cronometro::Tempi somma(Cronometro::Tempi a, Cronometro::Tempi b) { return {a.wall + b.wall, a.cpu + b.cpu}; }

// What the benchmark is doing, as it goes (the data take minutes to lay).
void progresso(const char *testo)
{
    std::printf("... %s\n", testo);
    std::fflush(stdout);
}

// ---------------------------------------------------------------- the window

Misura conFinestra(const std::vector<QString> &codici, int &messaggi, forms::ScriptedPrompter &prompter, QString &ultimoPasso)
{
    Misura m;
    auto *f = new frmAnagraficaArticoli;
    f->Load();
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    const auto apri = [f](const QString &c) {
        f->txtCodiceArticolo->setEnabled(true);
        f->txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
        f->txtCodiceArticolo->setText(c);
        f->txtDescrizioneArticolo->setFocus(Qt::OtherFocusReason);
    };
    Cronometro t;
    for (int i = 0; i < kOperazioni; ++i)
        apri(codici[size_t(i)]);
    m.apri = t.tempi();
    apri(codici.front());
    t = Cronometro();
    for (int i = 0; i < kOperazioni; ++i)
        f->cmdSuc_Click();
    m.passo = t.tempi();
    ultimoPasso = f->txtCodiceArticolo->text();
    for (int i = 0; i < kOperazioni; ++i) {
        apri(codici[size_t(kOperazioni + i)]);
        f->txtDescrizioneArticolo->setText(QStringLiteral("Salvato %1").arg(i));
        Cronometro s;
        if (!f->Salva_Record())
            ++messaggi;
        m.salva = somma(m.salva, s.tempi());
    }
    messaggi += int(prompter.shown.size());
    prompter.shown.clear();
    f->setModificato(false);
    f->Unload();
    delete f;   // the next round opens a window of its own
    return m;
}

// ---------------------------------------------------------------- raw

// Every column of the article written by the window's save (the key, the
// layers and the stamp apart), then the stamp, by rowid.
QString aggiornamento(sqlite3 *db, QStringList &colonne)
{
    Istruzione info(db, QStringLiteral("PRAGMA table_info(\"Anagrafica Articoli\")"));
    while (info.riga()) {
        const QString c = info.t(1);
        if (c != QLatin1String("Codice Articolo") && c != QLatin1String("Lifo") && c != QLatin1String("Fifo") && c != QLatin1String("hwnd")
            && c != QLatin1String("ClientName"))
            colonne << c;
    }
    QStringList set;
    for (int i = 0; i < colonne.size(); ++i)
        set << QStringLiteral("\"%1\" = ?%2").arg(colonne[i]).arg(i + 1);
    const int n = int(colonne.size());
    return QStringLiteral("UPDATE \"Anagrafica Articoli\" SET %1, hwnd = ?%2, ClientName = ?%3 WHERE rowid = ?%4")
        .arg(set.join(QStringLiteral(", ")))
        .arg(n + 1)
        .arg(n + 2)
        .arg(n + 3);
}

class Grezzo {
public:
    explicit Grezzo(sqlite3 *db)
        : db_(db),
          articolo_(db, QStringLiteral("SELECT rowid, * FROM \"Anagrafica Articoli\" WHERE \"Codice Articolo\" = ?1")),
          marca_(db, QStringLiteral("UPDATE \"Anagrafica Articoli\" SET hwnd = ?1, ClientName = ?2 WHERE rowid = ?3")),
          iva_(db, QStringLiteral("SELECT \"Descrizione Iva\", \"Aliquota\" FROM \"Codici Iva\" WHERE \"Codice Iva\" = ?1")),
          gruppo_(db, QStringLiteral("SELECT \"Descrizione\" FROM \"Gruppi Merceologici\" WHERE \"Codice Gruppo\" = ?1 AND \"Codice Sottogruppo\" = ?2")),
          linea_(db, QStringLiteral("SELECT \"Descrizione linea\" FROM \"Linee prodotti\" WHERE \"Codice linea\" = ?1")),
          contropartita_(db, QStringLiteral("SELECT \"Descrizione sottoconto\" FROM \"Contropartite\" WHERE \"Codice sottoconto\" = ?1")),
          prezzi_(db, QStringLiteral("SELECT \"Numero Listino\", \"Descrizione Listino\", Prezzo, \"Sconto 1\", \"Sconto 2\" FROM \"Prezzi Di Listino\" "
                                     "WHERE \"Codice Articolo\" = ?1 ORDER BY \"Numero Listino\"")),
          listino_(db, QStringLiteral("SELECT \"Codice valuta\" FROM \"Anagrafica Listini\" WHERE \"Numero Listino\" = ?1")),
          valuta_(db, QStringLiteral("SELECT \"Descrizione Valuta\", \"Numero decimali valuta\" FROM \"Valute\" WHERE \"Codice valuta\" = ?1")),
          aggiuntivo_(db, QStringLiteral("SELECT \"Codice Articolo\" FROM \"Codici Aggiuntivi\" WHERE \"Codice Aggiuntivo\" = ?1")),
          successivo_(db, QStringLiteral("SELECT \"Codice Articolo\" FROM \"Anagrafica Articoli\" WHERE \"Codice Articolo\" > ?1 "
                                         "ORDER BY \"Codice Articolo\" LIMIT 1")),
          scrivi_(db, aggiornamento(db, colonne_)),
          cancella_(db, QStringLiteral("DELETE FROM \"Prezzi Di Listino\" WHERE \"Codice Articolo\" = ?1")),
          inserisci_(db, QStringLiteral("INSERT INTO \"Prezzi Di Listino\" (\"Codice Articolo\", \"Numero Listino\", \"Descrizione Listino\", "
                                        "\"Prezzo\", \"Sconto 1\", \"Sconto 2\", \"Codice Gruppo\", \"Codice Sottogruppo\", \"Descrizione articolo\") "
                                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"))
    {
    }

    Misura esegui(const std::vector<QString> &codici)
    {
        Misura m;
        Cronometro t;
        for (int i = 0; i < kOperazioni; ++i) {
            // The code typed is first sought among the additional codes.
            QString c = codici[size_t(i)];
            apri(c, Cerca::Aggiuntivo);
        }
        m.apri = t.tempi();
        QString c = codici.front();
        apri(c);
        t = Cronometro();
        for (int i = 0; i < kOperazioni; ++i)
            apri(c, Cerca::Successivo);
        m.passo = t.tempi();
        ultimoPasso = c;
        for (int i = 0; i < kOperazioni; ++i) {
            QString c = codici[size_t(kOperazioni + i)];
            apri(c);
            Cronometro s;
            salvaArticolo(codici[size_t(kOperazioni + i)], QStringLiteral("Salvato %1").arg(i));
            m.salva = somma(m.salva, s.tempi());
        }
        return m;
    }

    QString ultimoPasso;   // the code the steps reached

private:
    struct Riga {
        QString listino, descrizione;
        double prezzo, s1, s2;
    };
    QString campo(Istruzione &s, const QString &a, const QString &b = {})
    {
        s.testo(1, a);
        if (!b.isNull())
            s.testo(2, b);
        const QString r = s.riga() ? s.t(0) : QString();
        s.reset();
        return r;
    }
    std::vector<Riga> leggiPrezzi(const QString &c)
    {
        std::vector<Riga> r;
        prezzi_.testo(1, c);
        while (prezzi_.riga())
            r.push_back({prezzi_.t(0), prezzi_.t(1), prezzi_.d(2), prezzi_.d(3), prezzi_.d(4)});
        prezzi_.reset();
        return r;
    }
    // The record with its stamp, the descriptions of its codes, the price
    // grid, in one transaction; first, in the same, the code typed sought
    // among the additional codes, or the next code of a step.
    enum class Cerca { Codice, Aggiuntivo, Successivo };
    void apri(QString &c, Cerca cerca = Cerca::Codice)
    {
        sql(db_, "BEGIN");
        if (cerca == Cerca::Aggiuntivo) {
            lunghezza_ += campo(aggiuntivo_, c).size();
        } else if (cerca == Cerca::Successivo) {
            successivo_.testo(1, c);
            if (successivo_.riga())
                c = successivo_.t(0);
            successivo_.reset();
        }
        articolo_.testo(1, c);
        if (!articolo_.riga()) {
            articolo_.reset();
            sql(db_, "COMMIT");
            return;
        }
        const qint64 riga = articolo_.i(0);
        const int colonne = sqlite3_column_count(articolo_.get());
        QStringList valori;
        valori_.clear();
        for (int k = 1; k < colonne; ++k) {
            valori << articolo_.t(k);
            valori_.insert(QString::fromUtf8(sqlite3_column_name(articolo_.get(), k)), articolo_.t(k));
        }
        articolo_.reset();
        marca_.intero(1, 4242).testo(2, kStazione).intero(3, riga);
        marca_.esegui();
        marca_.reset();
        lunghezza_ += campo(iva_, QStringLiteral("022")).size() + campo(gruppo_, QStringLiteral("FE"), QString()).size()
                      + campo(gruppo_, QStringLiteral("FE"), QStringLiteral("VIT")).size() + campo(linea_, QStringLiteral("PRO")).size()
                      + campo(contropartita_, QStringLiteral("7001001")).size() + campo(contropartita_, QStringLiteral("6001001")).size();
        for (const Riga &p : leggiPrezzi(c)) {
            const QString v = campo(listino_, p.listino);
            if (!v.isEmpty())
                lunghezza_ += campo(valuta_, v).size();
            lunghezza_ += QString::number(p.prezzo, 'f', 2).size() + QString::number(p.s1, 'f', 2).size() + p.descrizione.size();
        }
        lunghezza_ += valori.size();
        riga_ = riga;
        sql(db_, "COMMIT");
    }
    void salvaArticolo(const QString &c, const QString &descrizione)
    {
        // The stamp and the price rows read before writing, in one transaction.
        sql(db_, "BEGIN");
        articolo_.testo(1, c);
        articolo_.riga();
        articolo_.reset();
        const std::vector<Riga> righe = leggiPrezzi(c);
        // The codes checked again, as the save does.
        lunghezza_ += campo(iva_, QStringLiteral("022")).size() + campo(gruppo_, QStringLiteral("FE"), QStringLiteral(" ")).size()
                      + campo(gruppo_, QStringLiteral("FE"), QStringLiteral("VIT")).size() + campo(linea_, QStringLiteral("PRO")).size()
                      + campo(contropartita_, QStringLiteral("7001001")).size() + campo(contropartita_, QStringLiteral("6001001")).size();
        sql(db_, "COMMIT");
        sql(db_, "BEGIN IMMEDIATE");
        for (int i = 0; i < colonne_.size(); ++i)
            scrivi_.testo(i + 1, colonne_[i] == QLatin1String("Descrizione articolo") ? descrizione : valori_.value(colonne_[i]));
        const int n = int(colonne_.size());
        scrivi_.intero(n + 1, 4242).testo(n + 2, kStazione).intero(n + 3, riga_);
        scrivi_.esegui();
        scrivi_.reset();
        cancella_.testo(1, c);
        cancella_.esegui();
        cancella_.reset();
        for (const Riga &p : righe) {
            inserisci_.testo(1, c).testo(2, p.listino).testo(3, p.descrizione).numero(4, p.prezzo).numero(5, p.s1).numero(6, p.s2)
                .testo(7, QStringLiteral("FE")).testo(8, QString()).testo(9, descrizione);
            inserisci_.esegui();
            inserisci_.reset();
        }
        sql(db_, "COMMIT");
    }

    sqlite3 *db_;
    QStringList colonne_;
    QHash<QString, QString> valori_;
    Istruzione articolo_, marca_, iva_, gruppo_, linea_, contropartita_, prezzi_, listino_, valuta_, aggiuntivo_, successivo_, scrivi_, cancella_, inserisci_;
    qint64 riga_ = 0, lunghezza_ = 0;
};

// One operation's best times on each side over the rounds, the ratios
// against `obiettivo` and, when given, the window's milliseconds against
// `limite`.
void stampa(const char *nome, const bench::Serie &finestra, const bench::Serie &grezzo, double obiettivo, double limite = 0)
{
    const Cronometro::Tempi f = finestra.migliore(), g = grezzo.migliore();
    std::printf("%-8s window %8.3f ms (cpu %8.3f)  raw %8.3f ms (cpu %8.3f)  best of %d rounds\n", nome, f.wall / kOperazioni,
                f.cpu / kOperazioni, g.wall / kOperazioni, g.cpu / kOperazioni, finestra.giri());
    bench::StampaRapporto("  window/raw", finestra, grezzo, obiettivo);
    if (limite > 0)
        bench::StampaLimite("  one operation through the window", f.wall / kOperazioni, "ms", limite);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int articoli = argc > 1 ? std::max(3 * kOperazioni, std::atoi(argv[1])) : 200000;
    forms::ScriptedPrompter prompter;   // no message is expected: any is answered and counted

    QTemporaryDir dir;
    FunzioniComuni::ImpostaCartellaProgramma(dir.path());
    const QString file = dir.filePath(QStringLiteral("BENARCHI.MDB"));
    const QString copia = dir.filePath(QStringLiteral("GREARCHI.MDB"));
    {
        dao::Database db = CopiaPrototipo(file);
        if (!db.isOpen()) {
            std::fprintf(stderr, "The prototype is not in %s: build first.\n", KN_BUILT_PROGRAM_DIR);
            return 1;
        }
        progresso(qPrintable(QStringLiteral("the company's %1 articles").arg(articoli)));
        bench::generaAzienda(db, articoli, 0);
        db.Close();
        progresso("their price rows and additional codes");
        sqlite3 *g = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &g, SQLITE_OPEN_READWRITE, nullptr);
        dao::sqlfunctions::registerAll(g);
        completa(g, articoli);
        sqlite3_close(g);
    }
    progresso("copies of the company file");
    QFile::copy(file, copia);
    // Two more copies for the price lists in batch, with list 06 to generate.
    const QString lotti = dir.filePath(QStringLiteral("LOTARCHI.MDB")), lottiGrezzo = dir.filePath(QStringLiteral("LOGARCHI.MDB"));
    {
        sqlite3 *g = nullptr;
        sqlite3_open_v2(QFile::encodeName(copia).constData(), &g, SQLITE_OPEN_READWRITE, nullptr);
        dao::sqlfunctions::registerAll(g);
        sql(g, "INSERT INTO \"Anagrafica Listini\" (\"Numero Listino\", \"Descrizione Listino\", \"Flag Prezzo Iva Inclusa\") "
               "VALUES ('06', 'LISTINO 06', 0)");
        sqlite3_close(g);
        QFile::copy(copia, lotti);
        QFile::copy(copia, lottiGrezzo);
        sqlite3_open_v2(QFile::encodeName(copia).constData(), &g, SQLITE_OPEN_READWRITE, nullptr);
        dao::sqlfunctions::registerAll(g);
        sql(g, "DELETE FROM \"Anagrafica Listini\" WHERE \"Numero Listino\" = '06'");
        sqlite3_close(g);
    }
    std::printf("Company of %d articles with 5 price rows and 1 additional code each; %d operations each\n\n", articoli, kOperazioni);

    std::vector<QString> codici;
    QRandomGenerator caso(19);
    for (int i = 0; i < 2 * kOperazioni; ++i)
        codici.push_back(codice(int(caso.bounded(articoli - 2 * kOperazioni))));

    auto &c = FunzioniComuni::Contesto();
    c.NomeStazione = kStazione;
    c.DecimaliImporti = 2;
    c.DecimaliPrezzi = 2;
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    sqlite3 *grezzo = nullptr;
    sqlite3_open_v2(QFile::encodeName(copia).constData(), &grezzo, SQLITE_OPEN_READWRITE, nullptr);
    dao::sqlfunctions::registerAll(grezzo);

    int messaggi = 0;
    progresso("the article window and the same reads and writes raw, in turn: opens, steps, saves");
    QString passoFinestra;
    Grezzo g(grezzo);
    // Each figure of each side over the rounds (a round saves the same
    // articles with the same texts again).
    struct Figure {
        bench::Serie apri, passo, salva;
        void aggiungi(const Misura &m)
        {
            apri.aggiungi(m.apri);
            passo.aggiungi(m.passo);
            salva.aggiungi(m.salva);
        }
    } f, r;
    bench::AlternaGiri(
        bench::kGiri, [&] { f.aggiungi(conFinestra(codici, messaggi, prompter, passoFinestra)); },
        [&] { r.aggiungi(g.esegui(codici)); });
    stampa("open", f.apri, r.apri, 5.0, 20);
    stampa("step", f.passo, r.passo, 5.0, 20);
    stampa("save", f.salva, r.salva, 2.0);
    if (messaggi)
        std::printf("\n%d messages or failed saves (none expected)\n", messaggi);
    sqlite3_close(grezzo);
    c.DbAzienda.Close();
    bench::Esiti esiti;
    esiti.Confronta("the article the steps reach", !passoFinestra.isEmpty() && passoFinestra == g.ultimoPasso);
    const auto salvati = [](const QString &f) {
        return RiepilogoFile(f, {"SELECT count(*), group_concat(\"Codice Articolo\", '') FROM \"Anagrafica Articoli\" "
                                 "WHERE \"Descrizione articolo\" LIKE 'Salvato %'",
                                 "SELECT count(*), total(Prezzo), total(\"Sconto 1\"), group_concat(\"Numero Listino\", ''), "
                                 "group_concat(\"Descrizione articolo\", '') FROM \"Prezzi Di Listino\" "
                                 "WHERE \"Descrizione articolo\" LIKE 'Salvato %'",
                                 "SELECT count(*), total(Prezzo) FROM \"Prezzi Di Listino\""});
    };
    const QString salvatiFinestra = salvati(file);
    esiti.Confronta("the articles saved and their price rows", !salvatiFinestra.isEmpty() && salvatiFinestra == salvati(copia));
    progresso("price lists in batch");
    MisuraListiniInLotto(lotti, lottiGrezzo, articoli, esiti);
    progresso("the price-list print");
    MisuraStampaListini(lotti, lottiGrezzo, dir.path(), esiti);
    return esiti.Uscita();
}
