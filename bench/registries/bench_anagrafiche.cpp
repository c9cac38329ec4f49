// The customer registry window on a company of 50,000 customers with
// 200,000 maturities and every linked table filled, against the same work
// done raw, side by side in one run:
//  - the window (offscreen, loaded, driven through its own handlers) opened
//    on a code, 500 steps forward and 500 back (each a load: the record
//    stamped, its linked codes checked, the balance of its maturities), and
//    1,000 saves (each a load, a change and the save with its checks);
//  - the same reads (the record, its linked rows, the balance statement) and
//    the same writes (the stamps, the update of every field the window
//    writes, in a transaction with the save's reads: the stamp, the nation's
//    area, the list's VAT) as statements prepared and bound on the engine,
//    on a copy of the file.
// The raw side reads one load (record, stamp, linked rows, balance) in one
// transaction. Each side runs three times (or the runs given), the sides in
// turn; prints each side's best and median times, the milliseconds of one
// step and the ratios, the best held to the target (3.0); fails when the
// saved records differ.
//   build/bench/registries/bench_anagrafiche [customers] [runs]
#include "Contesto.h"
#include "forms.h"
#include "frmAnagraficaClienti.h"
#include "prompter.h"
#include "support/Confronto.h"
#include "support/GeneraAzienda.h"
#include "support/Obiettivi.h"
#include "support/Ripetizioni.h"
#include "sqlfunctions.h"
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlcipher/sqlite3.h>
#include <vector>

namespace {

constexpr int kPassi = 500;
constexpr int kSalvataggi = 1000;
constexpr int kScadenzePerCliente = 4;
const QString kStazione = QStringLiteral("BENCH");
const QString kInizio = QStringLiteral("020000");

QString codice(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

// The linked tables filled and every customer naming their rows; four
// maturities per customer.
void riempi(dao::Database &db, int clienti)
{
    const QStringList righe = {
        "INSERT INTO Nazioni ([Codice Nazione], [Descrizione Nazione], [Codice ISO], [Area Nazione]) VALUES ('IT', 'Italia', 'IT', 0)",
        "INSERT INTO Pagamenti ([Codice Pagamento], [Descrizione Pagamento]) VALUES ('003', 'Ric. bancaria 30 gg f.m.')",
        "INSERT INTO [Zone Sottozone] ([Codice Zona], [Codice SottoZona], Descrizione) VALUES ('01', '', 'Nord-Ovest')",
        "INSERT INTO [Zone Sottozone] ([Codice Zona], [Codice SottoZona], Descrizione) VALUES ('01', '001', 'Lombardia')",
        "INSERT INTO [Banche Clienti] ([Codice Banca], [Codice Agenzia], Descrizione, [Codice ABI], [Codice CAB]) "
        "VALUES ('03069', '', 'Intesa Sanpaolo', '03069', '')",
        "INSERT INTO [Banche Clienti] ([Codice Banca], [Codice Agenzia], Descrizione, [Codice ABI], [Codice CAB]) "
        "VALUES ('03069', '01600', 'Milano Sede', '03069', '01600')",
        "INSERT INTO [Gruppi cli/for] ([Codice Gruppo], [Descrizione gruppo]) VALUES ('000001', 'Grossisti')",
        "INSERT INTO [Anagrafica Agenti] ([Codice Agente], [Ragione Sociale]) VALUES ('000001', 'Rossi Marco')",
        "INSERT INTO [Anagrafica Agenti] ([Codice Agente], [Ragione Sociale]) VALUES ('000003', 'Bianchi Laura')",
        "INSERT INTO [Anagrafica Listini] ([Numero Listino], [Descrizione Listino], [Codice valuta], [Flag Prezzo Iva Inclusa]) "
        "VALUES ('02', 'LISTINO RIVENDITORI', '', 0)",
        "INSERT INTO Valute ([Codice valuta], [Descrizione Valuta]) VALUES ('01', 'Euro')",
        "INSERT INTO Contropartite ([Codice sottoconto], [Descrizione sottoconto]) VALUES ('0501001', 'Crediti verso clienti')",
        "INSERT INTO Contropartite ([Codice sottoconto], [Descrizione sottoconto]) VALUES ('6001001', 'Merci c/vendite')",
        "UPDATE [Anagrafica Clienti] SET [Codice Nazione] = 'IT', [Codice Pagamento] = '003', [Codice Zona] = '01', "
        "[Codice SottoZona] = '001', [Codice Banca] = '03069', [Codice Agenzia] = '01600', [Codice Gruppo] = '000001', "
        "[Cod Agente] = '000001', [Cod SubAgente] = '000003', [Scaglione provvigioni] = '1', "
        "[Scaglione provvigioni subagente] = '2', [Numero Listino] = '02', [SottocontoApparten] = '0501001', "
        "[ContrCostoRic] = '6001001', [Partita Iva] = '', [1 Mese Escluso] = 8, [Scadenza al] = 10",
    };
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    for (const QString &r : righe)
        db.Execute(r);
    dao::Recordset s = db.OpenRecordset(QStringLiteral("Scadenziario"), dao::dbOpenTable);
    int n = 0;
    for (int i = 1; i <= clienti; ++i)
        for (int k = 0; k < kScadenzePerCliente; ++k) {
            s.AddNew();
            s(QStringLiteral("Numero progressivo")) = ++n;
            s(QStringLiteral("Tipo")) = QStringLiteral("CL");
            s(QStringLiteral("Codice Cliente")) = codice(i);
            s(QStringLiteral("Importo Scadenza")) = 100.0 * (k + 1);
            s(QStringLiteral("Importo Pagato")) = k == 0 ? 100.0 : 0.0;
            s(QStringLiteral("Cambio")) = 1.0;
            s(QStringLiteral("Flag Unificata")) = 0;
            s.Update();
        }
    s.Close();
    ws.CommitTrans();
}

struct Tempi {
    Cronometro::Tempi passi{}, salvataggi{};
    double tutto() const { return passi.wall + salvataggi.wall; }
    double cpu() const { return passi.cpu + salvataggi.cpu; }
};

// The window, as the user drives it: the code typed and the name entered
// (the load), the step buttons, a change and the save button.
Tempi conFinestra(QStringList &scritti)
{
    Tempi tempi;
    auto *f = new registries::frmAnagraficaClienti;
    f->setProperty("TipoForm", QStringLiteral("C"));
    f->Load();
    scritti.clear();
    for (const FunzioniComuni::Campo &c : f->Campi().Campi())
        if (!c.campo.isEmpty() && !c.chiave)
            scritti << c.campo;
    scritti << QStringLiteral("Sesso") << QStringLiteral("Saldo");
    const auto apri = [f](const QString &k) {
        f->CampoChiave(0)->setText(k);
        forms::eventi(f->PrimoDato()).GotFocus();
    };
    Cronometro t;
    apri(kInizio);
    for (int i = 0; i < 2 * kPassi; ++i) {
        if (i < kPassi)
            f->cmdSuc_Click();
        else
            f->cmdPre_Click();
    }
    tempi.passi = t.tempi();
    if (f->CampoChiave(0)->text() != kInizio)
        std::fprintf(stderr, "the steps ended on %s\n", qPrintable(f->CampoChiave(0)->text()));
    auto *riga2 = f->findChild<QLineEdit *>(QStringLiteral("txtRagioneSociale2"));
    t = Cronometro();
    for (int i = 0; i < kSalvataggi; ++i) {
        apri(codice(30000 + i));
        riga2->setText(QStringLiteral("Salvato %1").arg(i));
        f->cmdNuovo_Click();
    }
    tempi.salvataggi = t.tempi();
    f->setModificato(false);
    f->Unload();
    delete f;   // the next round opens a window of its own
    return tempi;
}

// The same reads and writes, prepared once and bound at each use.
class Grezzo {
public:
    Grezzo(sqlite3 *db, const QStringList &scritti)
        : db_(db),
          successivo_(db, QStringLiteral("SELECT \"Codice Cliente\" FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" > ?1 "
                                         "ORDER BY \"Codice Cliente\" LIMIT 1")),
          precedente_(db, QStringLiteral("SELECT \"Codice Cliente\" FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" < ?1 "
                                         "ORDER BY \"Codice Cliente\" DESC LIMIT 1")),
          leggi_(db, QStringLiteral("SELECT rowid, * FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" = ?1")),
          marca_(db, QStringLiteral("UPDATE \"Anagrafica Clienti\" SET hwnd = ?1, ClientName = ?2 WHERE rowid = ?3")),
          nazione_(db, QStringLiteral("SELECT \"Descrizione Nazione\" FROM Nazioni WHERE \"Codice Nazione\" = ?1")),
          listino_(db, QStringLiteral("SELECT \"Descrizione Listino\", \"Codice valuta\" FROM \"Anagrafica Listini\" WHERE \"Numero Listino\" = ?1")),
          banca_(db, QStringLiteral("SELECT Descrizione, \"Codice ABI\", \"Codice CAB\" FROM \"Banche Clienti\" "
                                    "WHERE \"Codice Banca\" = ?1 AND \"Codice Agenzia\" = ?2")),
          gruppo_(db, QStringLiteral("SELECT \"Descrizione gruppo\" FROM \"Gruppi cli/for\" WHERE \"Codice Gruppo\" = ?1")),
          agente_(db, QStringLiteral("SELECT \"Ragione Sociale\" FROM \"Anagrafica Agenti\" WHERE \"Codice Agente\" = ?1")),
          conto_(db, QStringLiteral("SELECT \"Descrizione sottoconto\" FROM Contropartite WHERE \"Codice sottoconto\" = ?1")),
          saldo_(db, QStringLiteral("SELECT \"Importo Scadenza\", \"Importo Pagato\", Cambio FROM Scadenziario "
                                    "WHERE \"Flag Unificata\" <> 2 AND Tipo = 'CL' AND \"Codice Cliente\" = ?1")),
          timbro_(db, QStringLiteral("SELECT hwnd, ClientName FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" = ?1")),
          area_(db, QStringLiteral("SELECT \"Area Nazione\" FROM Nazioni WHERE \"Codice Nazione\" = ?1")),
          ivaInclusa_(db, QStringLiteral("SELECT \"Flag Prezzo Iva Inclusa\" FROM \"Anagrafica Listini\" WHERE \"Numero Listino\" = ?1")),
          scrivi_(db, aggiornamento(scritti)),
          scritti_(scritti)
    {
    }

    Tempi esegui()
    {
        Tempi tempi;
        Cronometro t;
        QString chiave = kInizio;
        carica(chiave);
        for (int i = 0; i < 2 * kPassi; ++i)
            carica(chiave, i < kPassi ? &successivo_ : &precedente_);
        tempi.passi = t.tempi();
        t = Cronometro();
        for (int i = 0; i < kSalvataggi; ++i) {
            QString salvato = codice(30000 + i);
            const qint64 riga = carica(salvato);
            sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            // The save's checks: the stamp still this side's, the nation's
            // area (the fiscal codes of an Italian one), the list's VAT.
            timbro_.testo(1, salvato);
            if (!timbro_.riga() || timbro_.i(0) != 4242 || timbro_.t(1) != kStazione)
                std::fprintf(stderr, "the stamp of %s is not this side's\n", qPrintable(salvato));
            timbro_.reset();
            letto_ += unCampo(area_, {nazioneLetta_}) + unCampo(ivaInclusa_, {listinoLetto_});
            for (int c = 0; c < valori_.size(); ++c)
                sqlite3_bind_value(scrivi_.get(), c + 1, valori_[c]);
            const int n = int(valori_.size());
            scrivi_.testo(n + 1, QStringLiteral("Salvato %1").arg(i));   // the changed field, last
            scrivi_.intero(n + 2, 4242).testo(n + 3, kStazione).intero(n + 4, riga);
            scrivi_.esegui();
            scrivi_.reset();
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        }
        tempi.salvataggi = t.tempi();
        libera();
        return tempi;
    }

    ~Grezzo() { libera(); }

private:
    // Every written field but the changed one, then the changed one, the stamp, the row.
    static QString aggiornamento(const QStringList &scritti)
    {
        QStringList set;
        int n = 0;
        for (const QString &c : scritti)
            if (c != QLatin1String("Ragione Sociale 2"))
                set << QStringLiteral("\"%1\" = ?%2").arg(c).arg(++n);
        set << QStringLiteral("\"Ragione Sociale 2\" = ?%1").arg(++n);
        set << QStringLiteral("hwnd = ?%1").arg(n + 1) << QStringLiteral("ClientName = ?%1").arg(n + 2);
        return QStringLiteral("UPDATE \"Anagrafica Clienti\" SET ") + set.join(QStringLiteral(", "))
               + QStringLiteral(" WHERE rowid = ?%1").arg(n + 3);
    }
    static QString vicino(Istruzione &s, const QString &chiave)
    {
        s.testo(1, chiave);
        const QString r = s.riga() ? s.t(0) : QString();
        s.reset();
        return r;
    }
    void libera()
    {
        for (sqlite3_value *v : valori_)
            sqlite3_value_free(v);
        valori_.clear();
    }
    QString unCampo(Istruzione &s, std::initializer_list<QString> chiave)
    {
        int i = 0;
        for (const QString &k : chiave)
            s.testo(++i, k);
        QString r;
        if (s.riga())
            for (int c = 0; c < sqlite3_column_count(s.get()); ++c)
                r += s.t(c);
        s.reset();
        return r;
    }
    // The record read whole, stamped, its linked rows and its balance, in one
    // transaction; the values kept for a save. A step first reads the key
    // next to `chiave` that way, in the same transaction, and moves to it.
    qint64 carica(QString &chiave, Istruzione *passo = nullptr)
    {
        libera();
        EseguiSql(db_, "BEGIN");
        if (passo)
            chiave = vicino(*passo, chiave);
        leggi_.testo(1, chiave);
        qint64 riga = 0;
        QHash<QString, QString> campi;
        if (leggi_.riga()) {
            riga = leggi_.i(0);
            QHash<QString, int> colonne;
            for (int c = 1; c < sqlite3_column_count(leggi_.get()); ++c) {
                colonne.insert(QString::fromUtf8(sqlite3_column_name(leggi_.get(), c)), c);
                campi.insert(QString::fromUtf8(sqlite3_column_name(leggi_.get(), c)), leggi_.t(c));
            }
            for (const QString &s : scritti_)
                if (s != QLatin1String("Ragione Sociale 2"))
                    valori_ << sqlite3_value_dup(sqlite3_column_value(leggi_.get(), colonne.value(s)));
        }
        leggi_.reset();
        marca_.intero(1, 4242).testo(2, kStazione).intero(3, riga);
        marca_.esegui();
        marca_.reset();
        const auto v = [&campi](const char *n) { return campi.value(QString::fromUtf8(n)); };
        nazioneLetta_ = v("Codice Nazione");
        listinoLetto_ = v("Numero Listino");
        letto_ += unCampo(conto_, {v("SottocontoApparten")}) + unCampo(conto_, {v("ContrCostoRic")});
        letto_ += unCampo(nazione_, {v("Codice Nazione")}) + unCampo(listino_, {v("Numero Listino")});
        letto_ += unCampo(banca_, {v("Codice Banca"), QString()}) + unCampo(banca_, {v("Codice Banca"), v("Codice Agenzia")});
        letto_ += unCampo(gruppo_, {v("Codice Gruppo")}) + unCampo(agente_, {v("Cod Agente")}) + unCampo(agente_, {v("Cod SubAgente")});
        double residuo = 0;
        saldo_.testo(1, chiave);
        while (saldo_.riga()) {
            const double cambio = saldo_.d(2) != 0 ? saldo_.d(2) : 1;
            residuo += saldo_.d(0) / cambio - saldo_.d(1) / cambio;
        }
        saldo_.reset();
        EseguiSql(db_, "COMMIT");
        letto_ += QString::number(residuo);
        return riga;
    }

    sqlite3 *db_;
    Istruzione successivo_, precedente_, leggi_, marca_, nazione_, listino_, banca_, gruppo_, agente_, conto_, saldo_, timbro_, area_,
        ivaInclusa_, scrivi_;
    QString nazioneLetta_, listinoLetto_;   // the loaded record's nation and list, checked by its save
    QStringList scritti_;
    QVector<sqlite3_value *> valori_;
    QString letto_;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int clienti = argc > 1 ? std::max(35000, std::atoi(argv[1])) : 50000;
    const int prove = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    forms::ScriptedPrompter prompter;   // no message is expected: any would be answered and counted

    QTemporaryDir dir;
    FunzioniComuni::ImpostaCartellaProgramma(dir.path());
    const QString file = dir.filePath(QStringLiteral("BENARCHI.MDB"));
    const QString copia = dir.filePath(QStringLiteral("GREARCHI.MDB"));
    if (!AziendaEdCopia(file, copia, [clienti](dao::Database &db) {
            bench::generaAzienda(db, 0, clienti);
            riempi(db, clienti);
        }))
        return 1;
    std::printf("Company of %d customers, %d maturities, %d rounds of each side in turn\n\n", clienti, clienti * kScadenzePerCliente,
                prove);

    auto &c = FunzioniComuni::Contesto();
    c.NomeStazione = kStazione;
    c.DecimaliImporti = 2;
    c.FileArchivioAzienda = file;
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    sqlite3 *grezzo = nullptr;
    sqlite3_open_v2(QFile::encodeName(copia).constData(), &grezzo, SQLITE_OPEN_READWRITE, nullptr);
    dao::sqlfunctions::registerAll(grezzo);

    // Each round the window's side, then the raw side; each side's parts
    // (the steps, the saves) and their sum.
    bench::Serie passiF, salvF, passiG, salvG;
    const auto parti = [](bench::Serie &passi, bench::Serie &salvataggi, const Tempi &t) {
        passi.aggiungi(t.passi);
        salvataggi.aggiungi(t.salvataggi);
        return Cronometro::Tempi{t.tutto(), t.cpu()};
    };
    QStringList scritti;
    const auto [finestra, grezzi] = bench::AlternaGiri(
        prove, [&] { return parti(passiF, salvF, conFinestra(scritti)); },
        [&] {
            Grezzo g(grezzo, scritti);
            return parti(passiG, salvG, g.esegui());
        });
    bench::StampaSerie("frmAnagraficaClienti: open, 500 steps on, 500 back, 1,000 saves", finestra);
    bench::StampaSerie("  of which the steps", passiF);
    bench::StampaSerie("  of which the saves", salvF);
    bench::StampaSerie("the same reads and writes raw, prepared and bound", grezzi);
    bench::StampaSerie("  of which the steps", passiG);
    bench::StampaSerie("  of which the saves", salvG);
    std::printf("%-48s %10.3f %10.3f\n", "ms per step (best): window, raw", passiF.migliore().wall / (2 * kPassi),
                passiG.migliore().wall / (2 * kPassi));
    bench::StampaRapporto("ratio window/raw", finestra, grezzi, 3.0);
    if (!prompter.shown.isEmpty())
        std::printf("\n%d unexpected message boxes, the first: %s\n", int(prompter.shown.size()), qPrintable(prompter.shown[0].prompt));
    sqlite3_close(grezzo);
    c.DbAzienda.Close();
    const auto salvati = [](const QString &f) {
        return RiepilogoFile(f, {"SELECT count(*), total(length(\"Ragione Sociale 2\")), total(\"1 Mese Escluso\"), "
                                 "total(\"Scadenza al\"), count(\"Codice Banca\") FROM \"Anagrafica Clienti\" "
                                 "WHERE \"Ragione Sociale 2\" LIKE 'Salvato %'"});
    };
    bench::Esiti esiti;
    esiti.Confronta("the records saved", salvati(file) == salvati(copia));
    return esiti.Uscita();
}
