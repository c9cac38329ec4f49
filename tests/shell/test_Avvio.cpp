// Start-up and shut-down, driven as the user meets them: the picture, the
// company, the database password, the login, the closing question.
#include "ControlloArchivio.h"
#include "FunzioniComuniFile.h"
#include "dao.h"
#include "fixture.h"
#include "frmAccesso.h"
#include "frmCopie.h"
#include "frmGestioneAziende.h"
#include "frmKestro.h"
#include "frmPasswordDB.h"
#include "modConversioneArchivi.h"
#include "SchemaText.h"
#include "support/DiscoPieno.h"
#include "support/NuovaAzienda.h"
#include "support/PaginaDanneggiata.h"
#include "support/Processo.h"
#include "support/SalvataggiContinui.h"
#include "support/StampePrecedenti.h"
#include <QElapsedTimer>
#include <QRegularExpression>
#include "common/Testi.h"
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <optional>
#include <QListWidget>
#include <QMdiArea>
#include <algorithm>
#include <sqlcipher/sqlite3.h>

using FunzioniComuni::Contesto;

namespace {

using FunzioniComuni::CR;

// The login answers with this user and password as soon as it shows.
void accedi(const QString &utente, const QString &password)
{
    forms::QuandoModale(QStringLiteral("frmAccesso"), [=](forms::Form *f) {
        auto *a = static_cast<frmAccesso *>(f);
        digita(a->cmbUtente, utente);
        digita(a->txtPwd, password);
        clicca(a->cmdOk);
    });
}

QByteArray leggi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The station's record of the reads made as if they had been made yesterday.
void aIeri(const QString &registro)
{
    QStringList righe = FunzioniComuni::LeggiRighe(registro);
    righe.replaceInStrings(QDate::currentDate().toString(Qt::ISODate), QDate::currentDate().addDays(-1).toString(Qt::ISODate));
    ASSERT_TRUE(FunzioniComuni::ScriviRighe(registro, righe));
}

class Avvio : public ShellTest {
protected:
    frmKestro w;
    Avvio() { w.DurataLogo = 0; }
    ~Avvio() override
    {
        try {
            Contesto().DbAzienda.Close();
        } catch (...) {
        }
    }
};

} // namespace

TEST_F(Avvio, InstallsAndOpensTheDemonstrationCompany)
{
    accedi(QStringLiteral("Supervisore"), QStringLiteral("supervisore"));
    w.Form_Load();

    const QString archivi = company.dir.file(QStringLiteral("ARCHIVI/"));
    EXPECT_TRUE(QFile::exists(archivi + QStringLiteral("DIMARCHI.MDB")));
    EXPECT_TRUE(QFile::exists(archivi + QStringLiteral("DIMlogo.img")));
    EXPECT_TRUE(QFile::exists(company.dir.file(QStringLiteral("D_AZI/DIMPARAM.INI"))));
    EXPECT_TRUE(QFile::exists(archivi + QStringLiteral("DIMELAB.MDB")));
    EXPECT_TRUE(QFile::exists(archivi + QStringLiteral("DIMSTAM.MDB")));
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();

    const auto &c = Contesto();
    EXPECT_TRUE(c.DbAzienda.isOpen());
    EXPECT_EQ(c.CodiceAziendaAttiva, QStringLiteral("DIM"));
    EXPECT_EQ(c.Utente, QStringLiteral("Supervisore"));
    EXPECT_EQ(c.DecimaliImporti, 2);                          // the parameters are loaded
    EXPECT_EQ(c.NomeInstallazione.size(), 40);
    EXPECT_EQ(w.Pannello(1), QStringLiteral("Pronto"));
    EXPECT_EQ(w.Pannello(5), QStringLiteral("DIM"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.FormAperte(), 0);                             // the login has gone

    // The main window after login, for the eye: build/tests/shell/frmKestro.png.
    w.resize(1024, 700);
    QApplication::processEvents();
    w.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/frmKestro.png"));

    // Shut-down records the active company.
    QFile::remove(company.dir.file(QStringLiteral("AZIATTI.INI")));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(leggi(company.dir.file(QStringLiteral("AZIATTI.INI"))), QByteArray("[Azienda Attiva]\r\nDIM\r\n"));
    EXPECT_FALSE(Contesto().DbAzienda.isOpen());
}

// The main window opens maximised the first time, then as the user left it.
TEST_F(Avvio, TheMainWindowOpensMaximisedFirstThenAsItWasLeft)
{
    accedi(QStringLiteral("Supervisore"), QStringLiteral("supervisore"));
    w.Form_Load();
    EXPECT_TRUE(w.isMaximized());
    w.showNormal();
    w.setGeometry(120, 90, 800, 560);
    QApplication::processEvents();
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(FunzioniComuni::GetKeyIni(company.dir.file(QStringLiteral("KestroNova.ini")), QStringLiteral("FinestraPrincipale"), true)
                     .isEmpty());

    frmKestro ancora;
    ancora.DurataLogo = 0;
    accedi(QStringLiteral("Supervisore"), QStringLiteral("supervisore"));
    ancora.Form_Load();
    EXPECT_FALSE(ancora.isMaximized());
    EXPECT_EQ(ancora.size(), QSize(800, 560));
    ancora.showMaximized();
    EXPECT_TRUE(ancora.close());

    frmKestro massima;
    massima.DurataLogo = 0;
    accedi(QStringLiteral("Supervisore"), QStringLiteral("supervisore"));
    massima.Form_Load();
    EXPECT_TRUE(massima.isMaximized());
    EXPECT_TRUE(massima.close());
}

TEST_F(Avvio, WithoutAnActiveCompanyCompanyManagementOpens)
{
    // The user picks the demonstration company, installed all the same, and logs in.
    QFile::remove(company.dir.file(QStringLiteral("AZIATTI.INI")));
    QStringList elenco;
    forms::QuandoModale(QStringLiteral("frmGestioneAziende"), [&](forms::Form *f) {
        auto *g = static_cast<frmGestioneAziende *>(f);
        for (int i = 0; i < g->lstAziende->count(); ++i)
            elenco << g->lstAziende->item(i)->text();
        g->lstAziende->setCurrentRow(0);
        accedi(QStringLiteral("Supervisore"), QStringLiteral("supervisore"));
        clicca(g->cmdOk);
    });
    w.Form_Load();
    EXPECT_EQ(elenco, QStringList{QStringLiteral("DIM - DIMOSTRATIVA S.R.L.")});
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Contesto().CodiceAziendaAttiva, QStringLiteral("DIM"));
    EXPECT_TRUE(Contesto().DbAzienda.isOpen());
    EXPECT_EQ(Contesto().Utente, QStringLiteral("Supervisore"));
    EXPECT_EQ(w.Pannello(5), QStringLiteral("DIM"));
    EXPECT_EQ(w.Pannello(1), QStringLiteral("Pronto"));
    EXPECT_EQ(leggi(company.dir.file(QStringLiteral("AZIATTI.INI"))), QByteArray("[Azienda Attiva]\r\nDIM\r\n"));
}

TEST_F(Avvio, UnreadableCompanyFilesAreReportedBeforeCompanyManagement)
{
    QFile a(company.dir.file(QStringLiteral("AZIATTI.INI")));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("[Azienda Attiva]\r\nXYZ\r\n");
    a.close();
    bool gestione = false;
    forms::QuandoModale(QStringLiteral("frmGestioneAziende"), [&](forms::Form *f) {
        gestione = true;
        clicca(static_cast<frmGestioneAziende *>(f)->cmdAnnulla);
    });
    w.Form_Load();
    EXPECT_TRUE(gestione);
    const QStringList p = prompter.prompts();
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[0].endsWith(QStringLiteral("XYZPARAM.INI non trovato!")));
    EXPECT_EQ(p[1], QStringLiteral("Errore durante la lettura dei parametri dell'azienda attiva,") + CR
                        + QStringLiteral("controllare i file 'PathApplicazione + \\AZIATTI.INI'  e di ") + CR
                        + QStringLiteral("'PathApplicazione + \\D_AZI\\???PARAM.INI'."));
    EXPECT_FALSE(Contesto().DbAzienda.isOpen());
}

TEST_F(Avvio, AWrongStoredPasswordIsAskedForUntilGivenOrCancelled)
{
    // The company database has a password that its PARAM.INI does not hold.
    FunzioniComuni::InstallaAziendaDemo();
    const QString db = company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI.MDB"));
    ASSERT_TRUE(FunzioniComuni::ImpostaPasswordDB(db, QString(), QStringLiteral("Segreta")));
    const QString atteso = QStringLiteral("Attenzione il database DIMARCHI.MDB ha una password di amministrazione diversa da quella attualmente impostata.")
                           + CR + QStringLiteral("E' necessario immettere la password corretta.");

    forms::QuandoModale(QStringLiteral("frmPasswordDB"), [](forms::Form *f) {
        auto *d = static_cast<frmPasswordDB *>(f);
        EXPECT_EQ(d->lblNomeDatabase->text(), QStringLiteral("DIMARCHI.MDB"));
        EXPECT_EQ(d->txtPasswordDB->echoMode(), QLineEdit::Password);
        clicca(d->cmdAnnulla);
    });
    // The realignment of the demonstration company, due at its first start,
    // meets the wrong password first.
    const QString errata = QStringLiteral("Password db ") + db + QStringLiteral(" errata.");
    EXPECT_THROW(w.Form_Load(), ProgrammaTerminato);
    EXPECT_EQ(prompter.prompts(), (QStringList{errata, atteso}));

    // A wrong answer is refused, the right one opens the database for this run.
    prompter.clear();
    forms::AnnullaQuandoModale();
    const auto risponde = [](const QString &pwd) {
        return [pwd](forms::Form *f) {
            auto *d = static_cast<frmPasswordDB *>(f);
            digita(d->txtPasswordDB, pwd);
            clicca(d->cmdOk);
        };
    };
    forms::QuandoModale(QStringLiteral("frmPasswordDB"), risponde(QStringLiteral("sbagliata")));
    forms::QuandoModale(QStringLiteral("frmPasswordDB"), risponde(QStringLiteral("Segreta")));
    accedi(QStringLiteral("Operatore"), QStringLiteral("demo"));
    frmKestro w2;
    w2.DurataLogo = 0;
    w2.Form_Load();
    EXPECT_EQ(prompter.prompts(), (QStringList{errata, atteso, QStringLiteral("Password non valida.")}));
    EXPECT_EQ(Contesto().PasswordDatabase, QStringLiteral("Segreta"));
    EXPECT_TRUE(Contesto().DbAzienda.isOpen());
    EXPECT_EQ(Contesto().Utente, QStringLiteral("Operatore"));
}

TEST_F(Avvio, ThreeFailedLoginsOrCancelEndTheProgram)
{
    forms::QuandoModale(QStringLiteral("frmAccesso"), [](forms::Form *f) {
        auto *a = static_cast<frmAccesso *>(f);
        digita(a->cmbUtente, QStringLiteral("Nessuno"));
        clicca(a->cmdOk);
        digita(a->cmbUtente, QStringLiteral("Operatore"));
        digita(a->txtPwd, QStringLiteral("demo "));            // a trailing blank counts
        clicca(a->cmdOk);
        digita(a->txtPwd, QStringLiteral("DEMO"));             // so does letter case
        clicca(a->cmdOk);
    });
    EXPECT_THROW(w.Form_Load(), ProgrammaTerminato);
    EXPECT_EQ(prompter.prompts(), (QStringList{QStringLiteral("Utente non trovato."), QStringLiteral("Password errata."),
                                               QStringLiteral("Password errata.")}));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("[kestro nova]"));
    EXPECT_EQ(prompter.beeps, 3);

    prompter.clear();
    forms::QuandoModale(QStringLiteral("frmAccesso"), [](forms::Form *f) { clicca(static_cast<frmAccesso *>(f)->cmdAnnulla); });
    frmKestro w2;
    w2.DurataLogo = 0;
    EXPECT_THROW(w2.Form_Load(), ProgrammaTerminato);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Avvio, AMissingPictureViewerEndsTheProgramWithError429)
{
    TempDir empty;
    com::ImpostaCartellaServer(empty.path());
    EXPECT_THROW(w.Form_Load(), ProgrammaTerminato);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Impossibile trovare il server di automazione Ole") + CR
                                            + QStringLiteral("PICTOVU.DLL o impossibile creare") + CR
                                            + QStringLiteral("il riferimento ad un suo oggetto.") + CR + CR
                                            + QStringLiteral("Assicurarsi che il file sia presente e che sia ") + CR
                                            + QStringLiteral("registrato correttamente."));
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("[kestro nova]"));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Avvio, ClosingWithAChildWindowOpenAsksFirst)
{
    accedi(QStringLiteral("Supervisore"), QStringLiteral("supervisore"));
    w.Form_Load();
    auto *figlio = new forms::Form(QStringLiteral("frmProva"));
    figlio->Show();
    ASSERT_EQ(w.FormAperte(), 1);

    prompter.answer(forms::vbNo);
    EXPECT_FALSE(w.close());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Programmi attivi.") + CR + QStringLiteral("Si vuole proseguire ugualmente?"));
    EXPECT_EQ(prompter.shown[0].style, forms::vbQuestion | forms::vbYesNo);
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("[kestro nova] - Comando chiudi"));
    EXPECT_EQ(w.FormAperte(), 1);
    EXPECT_TRUE(Contesto().DbAzienda.isOpen());

    prompter.answer(forms::vbYes);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(w.FormAperte(), 0);
    EXPECT_FALSE(Contesto().DbAzienda.isOpen());
}

namespace {

// The company "ROT", active, its archives beside the demonstration company's.
class AvvioRot : public Avvio {
protected:
    AvvioRot()
    {
        FunzioniComuni::InstallaAziendaDemo();
        company.copyBuilt(QStringLiteral("DIMARCHI.MDB"), QStringLiteral("ARCHIVI/ROTARCHI.MDB"));
        EXPECT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("ROT"), QString(), company.dir.file(QStringLiteral("ARCHIVI")),
                                                           QStringLiteral("STAZIONE1"), QStringLiteral("0"), QStringLiteral("admin"), QString()));
        QFile a(company.dir.file(QStringLiteral("AZIATTI.INI")));
        if (a.open(QIODevice::WriteOnly))
            a.write("[Azienda Attiva]\r\nROT\r\n");
    }
    QString file() const { return company.dir.file(QStringLiteral("ARCHIVI/ROTARCHI.MDB")); }
    void scrivi(const QByteArray &contenuto) const
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenuto);
    }
    // Company management, as start-up opens it: the list it shows, then Annulla.
    QStringList gestione(frmKestro &k)
    {
        annullaGestione();
        k.DurataLogo = 0;
        k.Form_Load();
        return elenco_;
    }
    // Company management, when it next opens: its list kept, then Annulla.
    void annullaGestione()
    {
        elenco_.clear();
        forms::QuandoModale(QStringLiteral("frmGestioneAziende"), [this](forms::Form *f) {
            auto *g = static_cast<frmGestioneAziende *>(f);
            for (int i = 0; i < g->lstAziende->count(); ++i)
                elenco_ << g->lstAziende->item(i)->text();
            clicca(g->cmdAnnulla);
        });
    }
    QStringList elenco_;   // company management's list, as it last opened
    // The start, then the program idle until the read of the company file
    // that follows it, when due, has come to its end (or to a damaged page:
    // company management, cancelled): company management's list when it
    // opened, at the start or after it.
    QStringList gestioneDopoLettura(frmKestro &k)
    {
        gestione(k);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !k.LetturaInCorso(); }, 60000));
        return elenco_;
    }
    // Another day: every company file is due to be read whole again.
    void nuovoGiorno() const { QFile::remove(company.dir.file(QStringLiteral("cache/KestroNova/ControlloArchivi.txt"))); }
    // Start-up on the company, the supervisor logging in: nothing asked or told.
    void avvia(frmKestro &k)
    {
        prompter.clear();
        accedi(QStringLiteral("Supervisore"), QStringLiteral("supervisore"));
        k.DurataLogo = 0;
        k.Form_Load();
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    }
    static QAction *pulsante(frmKestro &k, const char *chiave)
    {
        return k.findChild<QAction *>(QStringLiteral("tlbPulsanti.") + QLatin1String(chiave));
    }
};

} // namespace

// A company file damaged, empty or missing at start-up: said so, company
// management opened so that another company can be chosen, the file left as
// it is, and the main window without a company offers only what needs none:
// company management, and the copies to restore a damaged file.
TEST_F(AvvioRot, ADamagedEmptyOrMissingCompanyFileOpensCompanyManagement)
{
    QByteArray sano;
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        sano = f.readAll();
    }
    const int pagina = (uchar(sano[16]) << 8) | uchar(sano[17]);
    QByteArray rumore(pagina, '\0');
    for (int i = 0; i < rumore.size(); ++i)
        rumore[i] = char((i * 7919 + 13) % 251);
    const QString danneggiato = QStringLiteral("L'archivio dati ") + file() + QStringLiteral(" e' danneggiato e non puo' essere aperto.") + CR
                                + QStringLiteral("Attivare un'altra azienda, oppure ripristinare una copia dell'archivio da Gestione copie.");
    const struct { const char *caso; std::optional<QByteArray> contenuto; bool rotto; } casi[] = {
        {"header overwritten", rumore.left(100) + sano.mid(100), true},
        {"first page overwritten", rumore + sano.mid(pagina), true},
        {"cut short", sano.left(sano.size() - 100), true},
        {"empty", QByteArray(), true},
        {"missing", std::nullopt, false},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.caso);
        if (k.contenuto)
            scrivi(*k.contenuto);
        else
            QFile::remove(file());
        prompter.clear();
        frmKestro principale;
        const QStringList elenco = gestione(principale);
        EXPECT_TRUE(elenco.contains(QStringLiteral("DIM - DIMOSTRATIVA S.R.L."))) << elenco.join(u'|').toStdString();
        const QStringList p = prompter.prompts();
        if (k.rotto) {
            ASSERT_FALSE(p.isEmpty());
            EXPECT_EQ(p[0], danneggiato);
        } else {
            EXPECT_TRUE(p.value(0).endsWith(QStringLiteral("ROTARCHI.MDB non trovato o non accessibile"))) << p.value(0).toStdString();
        }
        for (const QString &m : p)
            EXPECT_FALSE(m.contains(QStringLiteral("password"))) << m.toStdString();
        // The file as it was.
        EXPECT_EQ(QFile::exists(file()), k.contenuto.has_value());
        if (k.contenuto) {
            QFile f(file());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll() == *k.contenuto);
        }
        // Without a company.
        EXPECT_FALSE(Contesto().DbAzienda.isOpen());
        EXPECT_EQ(principale.Pannello(1), QStringLiteral("Nessuna azienda aperta"));
        for (const char *voce : {"mnuTabellaAzienda", "mnuParametriAzi", "mnuGestioneUtenti", "mnuManutenzioneArchivi", "mnuSql"})
            EXPECT_FALSE(principale.Voce(QLatin1String(voce))->isEnabled()) << voce;
        EXPECT_TRUE(principale.Voce(QStringLiteral("mnuGestioneAziende"))->isEnabled());
        EXPECT_TRUE(pulsante(principale, "Azienda")->isEnabled());
        EXPECT_EQ(pulsante(principale, "Copie")->isEnabled(), k.rotto);
        EXPECT_FALSE(pulsante(principale, "Utenti")->isEnabled());
        principale.mnuTabellaAzienda_Click();
        EXPECT_EQ(principale.FormAperte(), 0);
        EXPECT_TRUE(principale.close());
    }
}

// From the main window without a company: the toolbar's copies put the
// internal copy back over the damaged file, and the company opens with its
// login, the commands enabled again.
TEST_F(AvvioRot, ADamagedCompanyFileIsRestoredFromItsCopy)
{
    ASSERT_TRUE(QDir().mkpath(company.dir.file(QStringLiteral("COPIE_IN"))));
    ASSERT_TRUE(company.copyBuilt(QStringLiteral("DIMARCHI.MDB"), QStringLiteral("COPIE_IN/ROTCOPIA.MDB")));
    scrivi(QByteArray());
    frmKestro principale;
    gestione(principale);
    ASSERT_FALSE(Contesto().DbAzienda.isOpen());

    prompter.clear();
    prompter.answer(forms::vbYes);
    prompter.answer(forms::vbYes);
    prompter.answer(forms::vbNo);    // the realignment, another time
    bool soloRipristino = false;
    forms::QuandoModale(QStringLiteral("frmCopie"), [&](forms::Form *f) {
        auto *c = static_cast<frmCopie *>(f);
        soloRipristino = c->optRipristinoInterno->isChecked() && c->optRipristinoInterno->isEnabled() && !c->optCopiaInterna->isEnabled()
                         && !c->optCopiaEsterna->isEnabled() && !c->optRipristinoEsterno->isEnabled();
        accedi(QStringLiteral("Supervisore"), QStringLiteral("supervisore"));
        clicca(c->cmdOk);
    });
    pulsante(principale, "Copie")->trigger();
    EXPECT_TRUE(soloRipristino);
    EXPECT_EQ(prompter.prompts().last(), QStringLiteral("Operazione terminata con successo.")) << prompter.prompts().join(u'|').toStdString();
    ASSERT_TRUE(Contesto().DbAzienda.isOpen());
    EXPECT_EQ(Contesto().Utente, QStringLiteral("Supervisore"));
    EXPECT_EQ(principale.Pannello(5), QStringLiteral("ROT"));
    EXPECT_TRUE(principale.Voce(QStringLiteral("mnuTabellaAzienda"))->isEnabled());
    EXPECT_TRUE(pulsante(principale, "Utenti")->isEnabled());
    EXPECT_TRUE(principale.close());
}

// A page overwritten inside the file, the header sound: a page of
// "Anagrafica Agenti", the first page of an index of the articles, or the
// first page of the engine's table of the fields' properties; a plain file
// and one under a password. Without a realignment record the damage is met
// by the realignment due at the start, or, in the fields' properties, which
// every read relies on, before it is offered: the file is said to be
// damaged as a damaged header is, company management opens, the file is as
// it was, and the safety copy an earlier realignment left beside it, made
// before the damage, too. With the record the start reads nothing of the
// agents' page and the company opens; the read of the whole file that
// follows the first start of the day meets the damage and says so in the
// same words, the company closed and company management open.
TEST_F(AvvioRot, ADamagedPageIsToldByTheRealignmentOrByTheReadAfterTheStart)
{
    const QString bak = company.dir.file(QStringLiteral("ARCHIVI/ROTARCHI.BAK"));
    const QString convers = company.dir.file(QStringLiteral("convers.ini"));
    const QString danneggiato = QStringLiteral("L'archivio dati ") + file() + QStringLiteral(" e' danneggiato e non puo' essere aperto.") + CR
                                + QStringLiteral("Attivare un'altra azienda, oppure ripristinare una copia dell'archivio da Gestione copie.");
    const QByteArray sano = leggi(file());
    const struct {
        const char *caso;
        QString oggetto;   // the table or index whose first page is overwritten
        bool domanda;      // the realignment offered before the damage is met
    } casi[] = {
        {"a page of the agents", QStringLiteral("Anagrafica Agenti"), true},
        {"the first page of an index of the articles", QStringLiteral("Anagrafica Articoli|Key Descrizione Articolo"), true},
        {"the first page of the fields' properties", QStringLiteral("MSysKnProps"), false},
    };
    const QString domanda = QStringLiteral("Gli archivi dell'azienda non solo allineati all'ultima versione del programma.") + CR + CR
                            + QStringLiteral("Si desidera procedere con il riallineamento?");
    QByteArray rotto;
    for (const QString &password : {QString(), QStringLiteral("Rot;1")})
        for (const auto &k : casi) {
            SCOPED_TRACE(testing::Message() << k.caso << (password.isEmpty() ? "" : ", under a password"));
            scrivi(sano);
            if (!password.isEmpty()) {
                ASSERT_TRUE(FunzioniComuni::ImpostaPasswordDB(file(), QString(), password));
            }
            ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("ROT"), QString(), company.dir.file(QStringLiteral("ARCHIVI")),
                                                               QStringLiteral("STAZIONE1"), QStringLiteral("0"), QStringLiteral("admin"),
                                                               password));
            // The safety copy an earlier realignment left, the file as it was then.
            QFile::remove(bak);
            ASSERT_TRUE(QFile::copy(file(), bak));
            const QByteArray sicurezza = leggi(bak);
            const int pagina = paginadanneggiata::Radice(file(), k.oggetto, QStringLiteral(";PWD=") + password);
            ASSERT_GT(pagina, 1);
            rotto = paginadanneggiata::Danneggia(file(), pagina);
            ASSERT_FALSE(rotto.isEmpty());
            ASSERT_TRUE(FunzioniComuni::GetKeyIni(convers, file().toUpper(), true).isEmpty());

            // The question, Yes, the damage; or the damage at once.
            prompter.clear();
            accedi(QStringLiteral("Supervisore"), QStringLiteral("supervisore"));   // should the company open after all
            frmKestro principale;
            const QStringList elenco = gestione(principale);
            forms::AnnullaQuandoModale();
            EXPECT_TRUE(elenco.contains(QStringLiteral("DIM - DIMOSTRATIVA S.R.L."))) << elenco.join(u'|').toStdString();
            // (Company management's list may meet the page too, when it lies where the company's name is read.)
            const QStringList attesi = k.domanda ? QStringList{domanda, danneggiato} : QStringList{danneggiato};
            EXPECT_EQ(prompter.prompts().mid(0, attesi.size()), attesi);
            EXPECT_TRUE(leggi(file()) == rotto);
            EXPECT_TRUE(leggi(bak) == sicurezza) << "the safety copy made before the damage was replaced";
            EXPECT_FALSE(QFile::exists(bak + QStringLiteral("~tmp")));
            EXPECT_FALSE(Contesto().DbAzienda.isOpen());
            EXPECT_EQ(principale.Pannello(1), QStringLiteral("Nessuna azienda aperta"));
            EXPECT_FALSE(principale.Voce(QStringLiteral("mnuTabellaAzienda"))->isEnabled());
            EXPECT_TRUE(pulsante(principale, "Copie")->isEnabled());
            EXPECT_TRUE(FunzioniComuni::GetKeyIni(convers, file().toUpper(), true).isEmpty());
            EXPECT_TRUE(principale.close());
        }

    // The agents' page of the plain file again, with the record.
    scrivi(sano);
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("ROT"), QString(), company.dir.file(QStringLiteral("ARCHIVI")),
                                                       QStringLiteral("STAZIONE1"), QStringLiteral("0"), QStringLiteral("admin"), QString()));
    rotto = paginadanneggiata::Danneggia(file(), paginadanneggiata::Radice(file(), QStringLiteral("Anagrafica Agenti")));
    modConversioneArchivi::RegistraVersioneArchivi(company.dir.file(QStringLiteral("KestroNova.mdb")), file());
    // The start: the company opens, nothing said.
    frmKestro principale;
    avvia(principale);
    ASSERT_TRUE(Contesto().DbAzienda.isOpen());
    EXPECT_EQ(principale.Pannello(5), QStringLiteral("ROT"));
    // Then, the program idle, the read of the whole file.
    ASSERT_TRUE(principale.LetturaInCorso());
    annullaGestione();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !principale.LetturaInCorso(); }, 60000));
    forms::AnnullaQuandoModale();
    EXPECT_EQ(prompter.prompts(), QStringList{danneggiato});
    EXPECT_TRUE(elenco_.contains(QStringLiteral("DIM - DIMOSTRATIVA S.R.L."))) << elenco_.join(u'|').toStdString();
    EXPECT_FALSE(Contesto().DbAzienda.isOpen());
    EXPECT_EQ(principale.Pannello(1), QStringLiteral("Nessuna azienda aperta"));
    EXPECT_EQ(principale.Pannello(5), QString());
    EXPECT_FALSE(principale.Voce(QStringLiteral("mnuTabellaAzienda"))->isEnabled());
    EXPECT_TRUE(pulsante(principale, "Copie")->isEnabled());
    EXPECT_TRUE(principale.close());
    EXPECT_TRUE(leggi(file()) == rotto);
}

// A page overwritten anywhere in the company file, the realignment
// recorded as done, at the first start of the day: every page of every
// table and index, the file's schema and the engine's own tables among
// them. Each in turn: the start, where it reads the page (the schema, the
// engine's own tables, the users, the parameters), or the read of the whole
// file that follows it while the program is idle, says in words that the
// file is damaged, company management opens, no company is open, the
// program goes on, and the file is as it was damaged.
TEST_F(AvvioRot, ADamagedPageAnywhereOpensCompanyManagement)
{
    const QByteArray sano = leggi(file());
    const QString danneggiato = QStringLiteral("L'archivio dati ") + file() + QStringLiteral(" e' danneggiato e non puo' essere aperto.") + CR
                                + QStringLiteral("Attivare un'altra azienda, oppure ripristinare una copia dell'archivio da Gestione copie.");
    modConversioneArchivi::RegistraVersioneArchivi(company.dir.file(QStringLiteral("KestroNova.mdb")), file());
    QList<std::pair<QString, int>> radici{{QStringLiteral("sqlite_master"), 1}};
    {
        dao::Database db = dao::DBEngine::OpenDatabase(file(), false, true);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE rootpage > 0"), dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            radici.append({rs(QStringLiteral("name")).Value().toString(), rs(QStringLiteral("rootpage")).Value().toInt()});
        rs.Close();
        db.Close();
    }
    QList<std::pair<QString, int>> pagine;
    for (const auto &[oggetto, radice] : std::as_const(radici)) {
        const QList<int> sue = paginadanneggiata::PagineDi(file(), radice);
        ASSERT_FALSE(sue.isEmpty()) << oggetto.toStdString();
        for (const int p : sue)
            if (p > 1)   // the first holds the header: a damaged header has its own test
                pagine.append({oggetto, p});
    }
    ASSERT_GT(pagine.size(), radici.size());
    for (const auto &[oggetto, pagina] : pagine) {
        SCOPED_TRACE(testing::Message() << "page " << pagina << " of " << oggetto.toStdString());
        scrivi(sano);
        nuovoGiorno();
        const QByteArray rotto = paginadanneggiata::Danneggia(file(), pagina);
        ASSERT_FALSE(rotto.isEmpty());
        prompter.clear();
        accedi(QStringLiteral("Supervisore"), QStringLiteral("supervisore"));
        frmKestro principale;
        QStringList elenco;
        try {
            elenco = gestioneDopoLettura(principale);
        } catch (const ProgrammaTerminato &) {
            ADD_FAILURE() << "the program ended: " << prompter.prompts().join(u'|').toStdString();
        }
        forms::AnnullaQuandoModale();
        EXPECT_EQ(prompter.prompts().value(0), danneggiato);
        EXPECT_TRUE(elenco.contains(QStringLiteral("DIM - DIMOSTRATIVA S.R.L."))) << elenco.join(u'|').toStdString();
        EXPECT_FALSE(Contesto().DbAzienda.isOpen());
        EXPECT_EQ(principale.Pannello(1), QStringLiteral("Nessuna azienda aperta"));
        EXPECT_TRUE(leggi(file()) == rotto);
        EXPECT_TRUE(principale.close());
    }
}

// The whole file is read after the start once a day at each station: a
// page of the agents overwritten after the day's read goes untold by the
// next start of the day, closed as it should be, and by one while a program
// that has the file open is running; it is told, company management
// opening, by the start of the next day and by the first after a program
// that had the file open ended without closing (the program killed, a power
// cut).
TEST_F(AvvioRot, TheWholeFileIsReadOnceADayAndAfterAnEndWithoutClosing)
{
    const QByteArray sano = leggi(file());
    const QString registro = company.dir.file(QStringLiteral("cache/KestroNova/ControlloArchivi.txt"));
    const QString danneggiato = QStringLiteral("L'archivio dati ") + file() + QStringLiteral(" e' danneggiato e non puo' essere aperto.") + CR
                                + QStringLiteral("Attivare un'altra azienda, oppure ripristinare una copia dell'archivio da Gestione copie.");
    modConversioneArchivi::RegistraVersioneArchivi(company.dir.file(QStringLiteral("KestroNova.mdb")), file());
    const QString f = file();
    std::optional<AltraStazione> aperto;   // another program of this station with the file open
    const struct {
        const char *caso;
        std::function<void()> poi;   // after the day's read
        bool dovuto;
    } casi[] = {
        {"the same day", [] {}, false},
        {"the same day, another program having the file open", [&] { aperto.emplace([f] { ControlloArchivio::Aperto(f); return 0; }); ASSERT_EQ(aperto->esegui(), 0); }, false},
        {"the next day",
         [&] { aIeri(registro); },
         true},
        {"after a program ended without closing", [&] { ASSERT_EQ(inAltroProcesso([f] { ControlloArchivio::Aperto(f); return 0; }), 0); }, true},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.caso);
        scrivi(sano);
        nuovoGiorno();
        {
            frmKestro principale;
            avvia(principale);
            EXPECT_TRUE(principale.LetturaInCorso());
            EXPECT_TRUE(QTest::qWaitFor([&] { return !principale.LetturaInCorso(); }, 60000));
            EXPECT_TRUE(Contesto().DbAzienda.isOpen());
            EXPECT_TRUE(principale.close());
        }
        const QByteArray rotto = paginadanneggiata::Danneggia(file(), paginadanneggiata::Radice(file(), QStringLiteral("Anagrafica Agenti")));
        k.poi();
        frmKestro principale;
        avvia(principale);
        ASSERT_TRUE(Contesto().DbAzienda.isOpen());
        EXPECT_EQ(principale.LetturaInCorso(), k.dovuto);
        annullaGestione();
        QTest::qWait(200);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !principale.LetturaInCorso(); }, 60000));
        forms::AnnullaQuandoModale();
        EXPECT_EQ(prompter.prompts(), k.dovuto ? QStringList{danneggiato} : QStringList{});
        EXPECT_EQ(Contesto().DbAzienda.isOpen(), !k.dovuto);
        EXPECT_EQ(elenco_.isEmpty(), !k.dovuto);
        EXPECT_TRUE(principale.close());
        EXPECT_TRUE(leggi(file()) == rotto);
        aperto.reset();
    }
}

// A page of the file's schema overwritten while the company is open, after
// the start that opened it read the schema whole: a leaf of the schema, a
// page a long definition goes on to, and the last such page, which holds the
// definition's text alone. The read of the whole file that follows the
// start while the program is idle meets the damage and says so as the start
// does, the company closed, company management open, the file as it was
// damaged; the file is not recorded as read.
TEST_F(AvvioRot, APageOfTheSchemaDamagedAfterTheStartIsToldByTheReadAfterIt)
{
    const QByteArray sano = leggi(file());
    const QString danneggiato = QStringLiteral("L'archivio dati ") + file() + QStringLiteral(" e' danneggiato e non puo' essere aperto.") + CR
                                + QStringLiteral("Attivare un'altra azienda, oppure ripristinare una copia dell'archivio da Gestione copie.");
    modConversioneArchivi::RegistraVersioneArchivi(company.dir.file(QStringLiteral("KestroNova.mdb")), file());
    QList<int> foglie;
    QList<QList<int>> definizioni;
    ASSERT_FALSE(paginadanneggiata::PagineDi(file(), 1, &foglie, &definizioni).isEmpty());
    foglie.removeAll(1);
    ASSERT_FALSE(foglie.isEmpty());
    // The definition that goes on to the most pages ("Tabella Azienda").
    const QList<int> lunga = *std::max_element(definizioni.cbegin(), definizioni.cend(), [](const QList<int> &a, const QList<int> &b) {
        return a.size() < b.size();
    });
    ASSERT_GE(lunga.size(), 2);
    const struct {
        const char *caso;
        int pagina;
    } casi[] = {
        {"a leaf of the schema", foglie[foglie.size() / 2]},
        {"a page a long definition goes on to", lunga.first()},
        {"the last page of a long definition", lunga.last()},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(testing::Message() << k.caso << ", page " << k.pagina);
        scrivi(sano);
        nuovoGiorno();
        frmKestro principale;
        avvia(principale);
        ASSERT_TRUE(Contesto().DbAzienda.isOpen());
        ASSERT_TRUE(principale.LetturaInCorso());
        const QByteArray rotto = paginadanneggiata::Danneggia(file(), k.pagina);
        ASSERT_FALSE(rotto.isEmpty());
        annullaGestione();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !principale.LetturaInCorso(); }, 60000));
        forms::AnnullaQuandoModale();
        // (Company management's list meets the schema's damage too, as it reads the company's name.)
        EXPECT_EQ(prompter.prompts().value(0), danneggiato);
        EXPECT_TRUE(elenco_.contains(QStringLiteral("DIM - DIMOSTRATIVA S.R.L."))) << elenco_.join(u'|').toStdString();
        EXPECT_FALSE(Contesto().DbAzienda.isOpen());
        EXPECT_EQ(principale.Pannello(1), QStringLiteral("Nessuna azienda aperta"));
        EXPECT_TRUE(ControlloArchivio::Dovuto(file())) << "recorded as read";
        EXPECT_TRUE(principale.close());
        EXPECT_TRUE(leggi(file()) == rotto);
    }
}

// The company file given the requirements analysis' table as the program's
// own work file holds it, with rows: its index on three of its four fields
// is one the engine finds no smaller to read than the table. The read of
// the whole file after the start reads it to its end, says nothing, the
// company stays open, and the file is recorded as read: the next start of
// the day does not read it again.
TEST_F(AvvioRot, AnIndexAsWideAsItsTableIsReadWholeAfterTheStart)
{
    modConversioneArchivi::RegistraVersioneArchivi(company.dir.file(QStringLiteral("KestroNova.mdb")), file());
    {
        schema::Catalogue catalogo;
        schema::readSchemaText(QStringLiteral("TABLE \"Esplosione per analisi fabbisogni\"\n"
                                              "  \"DIBA\" Text(13)\n"
                                              "  \"Componente\" Text(13)\n"
                                              "  \"Tipo di componenti\" Text(1)\n"
                                              "  \"Quantità\" Double\n"
                                              "  INDEX \"Key Riepiloga\" (\"DIBA\", \"Componente\", \"Tipo di componenti\")\n"
                                              "END\n"),
                               QStringLiteral("test"), catalogo);
        dao::Database db = dao::DBEngine::OpenDatabase(file());
        schema::buildInto(db, catalogo, QStringLiteral("company"));
        for (int i = 0; i < 60; ++i)
            db.Execute(QStringLiteral("INSERT INTO [Esplosione per analisi fabbisogni] VALUES (?, ?, ?, ?)"), dao::dbFailOnError,
                       {QStringLiteral("P%1").arg(i % 4), i % 9 == 0 ? dao::Variant() : dao::Variant(QStringLiteral("C%1").arg(i % 17)),
                        QString::fromLatin1(i % 3 ? "C" : "S"), double(i)});
        db.Close();
    }
    nuovoGiorno();
    for (const bool dovuto : {true, false}) {
        SCOPED_TRACE(dovuto ? "the first start of the day" : "the next start");
        frmKestro principale;
        avvia(principale);
        EXPECT_EQ(principale.LetturaInCorso(), dovuto);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !principale.LetturaInCorso(); }, 60000));
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
        EXPECT_TRUE(Contesto().DbAzienda.isOpen());
        EXPECT_FALSE(ControlloArchivio::Dovuto(file()));
        EXPECT_TRUE(principale.close());
    }
}

// A company file holding an index that the read cannot walk by its columns
// (on an expression: none of the program's, one made by another program).
// The read after the start says once that it could not read the file
// whole, where and why, and the company stays open; the next start of the
// day neither reads the file nor says anything; the next day the read is
// due again, and says so again.
TEST_F(AvvioRot, AReadThatCannotGoOnSaysSoOnce)
{
    const QString registro = company.dir.file(QStringLiteral("cache/KestroNova/ControlloArchivi.txt"));
    modConversioneArchivi::RegistraVersioneArchivi(company.dir.file(QStringLiteral("KestroNova.mdb")), file());
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file()).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "CREATE INDEX \"Anagrafica Agenti|Key Prova\" ON \"Anagrafica Agenti\" (lower(\"Ragione Sociale\"))", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // Where and why: the error's number and its own words.
    const QString detto = QStringLiteral("Il controllo dell'archivio dati ") + file()
                          + QStringLiteral(" non e' stato completato: la lettura si e' fermata su \"Anagrafica Agenti|Key Prova\" (errore 3000: "
                                           "Errore riservato (index on expressions: Anagrafica Agenti|Key Prova)).")
                          + CR + QStringLiteral("L'archivio resta aperto; il controllo verra' ripetuto domani.");
    nuovoGiorno();
    const struct {
        const char *caso;
        std::function<void()> prima;
        bool dovuto;
    } avvii[] = {
        {"the first start of the day", [] {}, true},
        {"the next start of the day", [] {}, false},
        {"the next day",
         [&] { aIeri(registro); },
         true},
    };
    for (const auto &k : avvii) {
        SCOPED_TRACE(k.caso);
        k.prima();
        frmKestro principale;
        avvia(principale);
        EXPECT_EQ(principale.LetturaInCorso(), k.dovuto);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !principale.LetturaInCorso(); }, 60000));
        if (k.dovuto) {
            EXPECT_EQ(prompter.prompts(), QStringList{detto});
        } else {
            EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
        }
        EXPECT_TRUE(Contesto().DbAzienda.isOpen());
        EXPECT_EQ(principale.Pannello(5), QStringLiteral("ROT"));
        EXPECT_FALSE(ControlloArchivio::Dovuto(file()));
        EXPECT_TRUE(principale.close());
    }
}

// A disk that gives no data back while the company file is read whole
// after the start: a page of the file's definitions, or the first page of
// the agents' table, fails to read as a failing disk fails it. The read
// says once where it stopped and, instead of the engine's words, that the
// disk gave no data back and what to do at once; the company stays open,
// and the read is recorded as stopped for the day.
TEST_F(AvvioRot, ADiskThatGivesNoDataBackIsToldInWordsWithWhatToDo)
{
    discopieno::Installa();
    modConversioneArchivi::RegistraVersioneArchivi(company.dir.file(QStringLiteral("KestroNova.mdb")), file());
    QList<int> definizioni;
    ASSERT_FALSE(paginadanneggiata::PagineDi(file(), 1, &definizioni).isEmpty());
    definizioni.removeAll(1);   // the header, read by every start of a read
    ASSERT_FALSE(definizioni.isEmpty());
    const qint64 dimensione = paginadanneggiata::DimensionePagina(file());
    const struct {
        const char *caso;
        int pagina;
        QString dove;
    } casi[] = {
        {"a page of the definitions", definizioni.first(), QStringLiteral("sulle definizioni dell'archivio")},
        {"the agents' first page", paginadanneggiata::Radice(file(), QStringLiteral("Anagrafica Agenti")),
         QStringLiteral("su \"Anagrafica Agenti\"")},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(testing::Message() << k.caso << ", page " << k.pagina);
        ASSERT_GT(k.pagina, 1);
        nuovoGiorno();
        frmKestro principale;
        avvia(principale);
        ASSERT_TRUE(principale.LetturaInCorso());
        {
            discopieno::LetturaGuasta guasta([](const QString &f) { return f.endsWith(QStringLiteral("/ROTARCHI.MDB")); },
                                             (k.pagina - 1) * dimensione, k.pagina * dimensione);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !principale.LetturaInCorso(); }, 60000));
            EXPECT_GT(guasta.letture(), 0);
        }
        EXPECT_EQ(prompter.prompts(),
                  QStringList{QStringLiteral("Il controllo dell'archivio dati ") + file()
                              + QStringLiteral(" non e' stato completato: la lettura si e' fermata ") + k.dove
                              + QStringLiteral(" (errore 3000: il disco non ha restituito i dati dell'archivio; farne subito una "
                                               "copia da Gestione copie).")
                              + CR + QStringLiteral("L'archivio resta aperto; il controllo verra' ripetuto domani.")});
        EXPECT_TRUE(Contesto().DbAzienda.isOpen());
        EXPECT_FALSE(ControlloArchivio::Dovuto(file()));
        EXPECT_TRUE(principale.close());
    }
}

// Every database file the program makes, sound, read whole in steps as the
// read after the start reads the company file: the demonstration company,
// also under a password, a company made by "Nuova", the prototype, the
// templates of the work database and of the print database, the bank codes.
// Each read comes to its end and records the file as read.
TEST_F(Avvio, EveryFileTheProgramMakesIsReadWhole)
{
    company.copyBuilt(QStringLiteral("banche.mdb"));
    company.copyBuilt(QStringLiteral("DIMARCHI.MDB"), QStringLiteral("ARCHIVI/PWDARCHI.MDB"));
    ASSERT_TRUE(FunzioniComuni::ImpostaPasswordDB(company.dir.file(QStringLiteral("ARCHIVI/PWDARCHI.MDB")), QString(), QStringLiteral("Pwd;1")));
    Contesto().WsAzienda = dao::DBEngine::Workspaces(0);
    ASSERT_TRUE(AttivaNuovaAzienda(QStringLiteral("NUO"), company.dir.file(QStringLiteral("ARCHIVI"))));
    const QString nuova = Contesto().FileArchivioAzienda;
    Contesto().DbAzienda.Close();
    const struct {
        QString file, password;
    } file[] = {
        {company.dir.file(QStringLiteral("DIMARCHI.MDB")), {}},
        {company.dir.file(QStringLiteral("ARCHIVI/PWDARCHI.MDB")), QStringLiteral("Pwd;1")},
        {nuova, {}},
        {company.dir.file(QStringLiteral("KestroNova.mdb")), {}},
        {company.dir.file(QStringLiteral("kestroelab.mdb")), {}},
        {company.dir.file(QStringLiteral("KESTROSTAM.MDB")), {}},
        {company.dir.file(QStringLiteral("banche.mdb")), {}},
    };
    for (const auto &f : file) {
        SCOPED_TRACE(f.file.toStdString());
        ASSERT_TRUE(ControlloArchivio::Dovuto(f.file));
        dao::Database db = dao::DBEngine::OpenDatabase(f.file, false, false, QStringLiteral(";PWD=") + f.password);
        ControlloArchivio::Lettura lettura(f.file);
        ControlloArchivio::Esito esito = ControlloArchivio::Esito::InCorso;
        for (int passi = 0; esito == ControlloArchivio::Esito::InCorso && passi < 10000; ++passi)
            esito = lettura.Passo(db, frmKestro::kPassoLettura);
        db.Close();
        EXPECT_EQ(esito, ControlloArchivio::Esito::Finito) << lettura.Motivo();
        EXPECT_FALSE(ControlloArchivio::Dovuto(f.file));
    }
}

// Another station saving over and over (an article of the company changed
// each time) while this one starts on the company, its file some tens of MB
// under a password, and, the next day, makes it active again from company
// management: neither the start nor the activation, nor the read of the
// whole file that follows each in steps while the program is idle, keeps a
// save waiting for more than a small part of what a read of the whole file
// at once holds it, and none is refused; the read comes to its end (what
// the other station saves is no damage) and the company stays open.
TEST_F(AvvioRot, AnotherStationSavesWhileTheProgramStartsOrActivatesTheCompany)
{
    const QString password = QStringLiteral("Rot;1");
    const QString connessione = QStringLiteral(";PWD=") + password;
    ASSERT_TRUE(FunzioniComuni::ImpostaPasswordDB(file(), QString(), password));
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("ROT"), QString(), company.dir.file(QStringLiteral("ARCHIVI")),
                                                       QStringLiteral("STAZIONE1"), QStringLiteral("0"), QStringLiteral("admin"), password));
    modConversioneArchivi::RegistraVersioneArchivi(company.dir.file(QStringLiteral("KestroNova.mdb")), file());
    constexpr int kArticoli = 200000;
    qint64 letturaIntera = 0;   // ms of a read of the whole file at once
    {
        dao::Database db = dao::DBEngine::OpenDatabase(file(), false, false, connessione);
        dao::Workspace ws = dao::DBEngine::Workspaces(0);
        ws.BeginTrans();
        for (int i = 0; i < kArticoli; ++i)
            db.Execute(QStringLiteral("INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione articolo], Note) VALUES (?, ?, ?)"),
                       dao::dbFailOnError,
                       {QStringLiteral("B%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("Articolo %1").arg(i % 1000),
                        QString(200, QLatin1Char('a' + i % 26))});
        ws.CommitTrans();
        QElapsedTimer t;
        t.start();
        db.ReadWhole();
        letturaIntera = t.elapsed();
        db.Close();
    }
    ASSERT_GT(letturaIntera, 200) << "a file this size reads whole too fast to tell a hold from a step";
    const QString f = file();
    AltraStazione altra([f, connessione] {
        dao::DBEngine::setUserName(QStringLiteral("STAZIONE2"));
        dao::DBEngine::setLockWait(60000);   // a long hold is a long wait, not a refusal
        static int volta = 0;
        QElapsedTimer t;
        t.start();
        try {
            dao::Database db = dao::DBEngine::OpenDatabase(f, false, false, connessione);
            dao::Workspace ws = dao::DBEngine::Workspaces(0);
            ws.BeginTrans();
            db.Execute(QStringLiteral("UPDATE [Anagrafica Articoli] SET [Descrizione articolo 2] = ? WHERE [Codice Articolo] = ?"),
                       dao::dbFailOnError, {QStringLiteral("Salvato %1").arg(++volta), QStringLiteral("B%1").arg(volta * 7919 % kArticoli, 8, 10, QLatin1Char('0'))});
            ws.CommitTrans();
            db.Close();
        } catch (const dao::DaoError &e) {
            return 100000 + e.Number();
        }
        return int(t.elapsed());
    });
    SalvataggiContinui salva(altra, 10);
    const auto attendiLettura = [&](frmKestro &k) {
        EXPECT_TRUE(k.LetturaInCorso());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !k.LetturaInCorso(); }, 120000));
        EXPECT_TRUE(Contesto().DbAzienda.isOpen());
        EXPECT_EQ(k.Pannello(5), QStringLiteral("ROT"));
    };
    frmKestro principale;
    {
        SCOPED_TRACE("the start");
        avvia(principale);
        attendiLettura(principale);
    }
    {
        SCOPED_TRACE("the activation, the next day");
        nuovoGiorno();
        prompter.clear();
        // Another company first, then this one again.
        for (const QString &codice : {QStringLiteral("DIM"), QStringLiteral("ROT")}) {
            accedi(QStringLiteral("Supervisore"), QStringLiteral("supervisore"));
            forms::QuandoModale(QStringLiteral("frmGestioneAziende"), [codice](forms::Form *form) {
                auto *g = static_cast<frmGestioneAziende *>(form);
                for (int i = 0; i < g->lstAziende->count(); ++i)
                    if (g->lstAziende->item(i)->text().startsWith(codice))
                        g->lstAziende->setCurrentRow(i);
                clicca(g->cmdOk);
            });
            principale.mnuGestioneAziende_Click();
            EXPECT_EQ(principale.Pannello(5), codice);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !principale.LetturaInCorso(); }, 120000));
        }
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
        EXPECT_TRUE(Contesto().DbAzienda.isOpen());
    }
    salva.Ferma();
    EXPECT_TRUE(principale.close());
    EXPECT_GT(salva.Salvataggi(), 10);
    EXPECT_EQ(salva.Rifiutati(), 0);
    EXPECT_LT(salva.AttesaMassima(), letturaIntera / 2)
        << "a save waited " << salva.AttesaMassima() << " ms; the whole file reads in " << letturaIntera << " ms";
}

// A database file of the program folder damaged where the start reads it,
// page by page: the template of the work database, copied at every start;
// the template of the print database, when the company has none; the
// prototype, when a realignment is due (Yes to the question); the
// demonstration company, when it is to be installed. The start says in
// words which file of the program is damaged and that the program is to be
// installed again, and goes on: the program does not end, the company opens
// (the demonstration company is not installed), company management can be
// reached, nothing is written to the damaged file, and the work database of
// a damaged template stays as it was.
TEST_F(AvvioRot, ADamagedFileOfTheProgramIsToldByNameAndTheStartGoesOn)
{
    const QString archivi = company.dir.file(QStringLiteral("ARCHIVI"));
    const QString elab = archivi + QStringLiteral("/ROTELAB.MDB"), stam = archivi + QStringLiteral("/ROTSTAM.MDB"),
                  demo = archivi + QStringLiteral("/DIMARCHI.MDB");
    const auto pagineDi = [&](const QString &nome) {
        const int n = paginadanneggiata::Pagine(company.dir.file(nome));
        return n > 5 ? QList<int>{3, 5, n / 2 + 1, n} : QList<int>{1};
    };
    const struct {
        QString nome;                 // in the program folder
        std::function<void()> prima;  // what makes the start read it
    } casi[] = {
        {QStringLiteral("kestroelab.mdb"), [] {}},
        {QStringLiteral("KESTROSTAM.MDB"), [&] { QFile::remove(stam); }},
        {QStringLiteral("KestroNova.mdb"), [&] { modConversioneArchivi::DimenticaVersioneArchivi(file()); }},
        {QStringLiteral("DIMARCHI.MDB"), [&] { QFile::remove(demo); }},
    };
    for (const auto &k : casi) {
        const QString programma = company.dir.file(k.nome);
        const QByteArray sano = leggi(programma);
        for (const int pagina : pagineDi(k.nome)) {
            SCOPED_TRACE(testing::Message() << k.nome.toStdString() << ", page " << pagina);
            modConversioneArchivi::RegistraVersioneArchivi(company.dir.file(QStringLiteral("KestroNova.mdb")), file());
            k.prima();
            QByteArray rotto;
            if (pagina == 1) {
                // A file of one page: what follows its header overwritten with noise.
                rotto = sano;
                for (qsizetype i = 100; i < rotto.size(); ++i)
                    rotto[i] = char((i * 7919 + 13) % 251);
                QFile w(programma);
                ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
                w.write(rotto);
            } else {
                rotto = paginadanneggiata::Danneggia(programma, pagina);
            }
            ASSERT_EQ(rotto.size(), sano.size());
            const QByteArray lavoro = leggi(elab);
            prompter.clear();
            accedi(QStringLiteral("Supervisore"), QStringLiteral("supervisore"));
            frmKestro principale;
            try {
                gestione(principale);
            } catch (const ProgrammaTerminato &) {
                ADD_FAILURE() << "the program ended: " << prompter.prompts().join(u'|').toStdString();
            }
            forms::AnnullaQuandoModale();
            EXPECT_TRUE(prompter.prompts().contains(FunzioniComuni::Testi::FileDelProgrammaDanneggiato(programma))) << prompter.prompts().join(u'|').toStdString();
            for (const QString &m : prompter.prompts())
                EXPECT_FALSE(m.startsWith(QStringLiteral("Errore non gestito"))) << m.toStdString();
            EXPECT_TRUE(Contesto().DbAzienda.isOpen());
            EXPECT_EQ(principale.Pannello(5), QStringLiteral("ROT"));
            EXPECT_TRUE(principale.Voce(QStringLiteral("mnuGestioneAziende"))->isEnabled());
            EXPECT_TRUE(leggi(programma) == rotto) << "the program's file was written";
            if (k.nome == QLatin1String("kestroelab.mdb")) {
                EXPECT_TRUE(leggi(elab) == lavoro);
            }
            if (k.nome == QLatin1String("KESTROSTAM.MDB")) {
                EXPECT_FALSE(QFile::exists(stam));
            }
            if (k.nome == QLatin1String("DIMARCHI.MDB")) {
                EXPECT_FALSE(QFile::exists(demo));
            }
            EXPECT_TRUE(principale.close());
            QFile w(programma);
            ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
            w.write(sano);
        }
    }
}

namespace {

// The rows of a layout in one of its tables, every field but the counter,
// a Null as the designer copies it (an empty text, 0): sorted, to compare
// as sets.
QStringList righeDellaStampa(const QString &file, const QString &tabella, const QString &stampa)
{
    dao::Database db = dao::DBEngine::OpenDatabase(file, false, true);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + tabella + QStringLiteral("] WHERE [NomeStampa] = ?"),
                                         dao::dbOpenSnapshot, 0, {stampa});
    QStringList righe;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList campi;
        for (int i = 0; i < rs.Fields().Count(); ++i) {
            const dao::Field f = rs.Fields()[i];
            if (f.Name() == QLatin1String("Contatore"))
                continue;
            const dao::Variant v = f.Value();
            campi << (v.isNull() ? (f.Type() == dao::dbText ? QString() : QStringLiteral("0")) : v.toString());
        }
        righe << campi.join(u'|');
    }
    rs.Close();
    db.Close();
    righe.sort();
    return righe;
}

} // namespace

// A company whose standard layouts are the previous version's, the
// reference beside the bank in a cell of 52 mm: opened by this version, its
// four layouts with a reference are this version's, row for row, but for
// the reference of FATTURA_ACC, which its user had moved and which stays
// where the user put it; the next start leaves them so.
TEST_F(AvvioRot, TheStandardLayoutsOfThePreviousVersionAreBroughtAlongAtTheStart)
{
    const QString prototipo = company.dir.file(QStringLiteral("KestroNova.mdb"));
    const QStringList stampe = {QStringLiteral("FATTURA_IMM"), QStringLiteral("FATTURA_ACC"), QStringLiteral("ORDINE"), QStringLiteral("IMPEGNO")};
    const QStringList tabelle = {QStringLiteral("Stampe parametriche campi"), QStringLiteral("Stampe parametriche grafica")};
    {
        dao::Database db = dao::DBEngine::OpenDatabase(file());
        for (const QString &s : stampe)
            stampeprecedenti::Scrivi(db, s);
        // The user's own place for the reference of the accompanying invoice.
        db.Execute(QStringLiteral("UPDATE [Stampe parametriche campi] SET [x] = 120, [Y] = 99 "
                                  "WHERE [NomeStampa] = 'FATTURA_ACC' AND [NomeCampo] = 'Riferimento'"),
                   dao::dbFailOnError);
        db.Close();
    }
    for (const QString &s : stampe)
        for (const QString &t : tabelle)
            ASSERT_NE(righeDellaStampa(file(), t, s), righeDellaStampa(prototipo, t, s)) << s.toStdString() << " " << t.toStdString();
    modConversioneArchivi::RegistraVersioneArchivi(prototipo, file());
    for (int avvio = 0; avvio < 2; ++avvio) {
        SCOPED_TRACE(avvio == 0 ? "the first start" : "the next start");
        frmKestro principale;
        avvia(principale);
        ASSERT_TRUE(Contesto().DbAzienda.isOpen());
        EXPECT_TRUE(principale.close());
        for (const QString &s : stampe)
            for (const QString &t : tabelle) {
                QStringList attese = righeDellaStampa(prototipo, t, s);
                if (s == QLatin1String("FATTURA_ACC") && t == tabelle[0]) {
                    const qsizetype i = attese.indexOf(QRegularExpression(QStringLiteral("FATTURA_ACC\\|Riferimento\\|.*")));
                    ASSERT_GE(i, 0);
                    attese[i] = QStringLiteral("FATTURA_ACC|Riferimento|120|99|") + attese[i].section(u'|', 4);
                    attese.sort();
                }
                EXPECT_EQ(righeDellaStampa(file(), t, s), attese) << s.toStdString() << " " << t.toStdString();
            }
    }
}

TEST(SfondoAvvio, OnlyTheFourScreenWidthsHaveAPicture)
{
    const struct { int px; const char *file; } casi[] = {
        {640, "sfon640.jpg"}, {800, "sfon800.jpg"}, {1024, "sfon1024.jpg"}, {1280, "sfon1280.jpg"}, {1152, ""}, {1920, ""}, {0, ""}};
    for (const auto &c : casi)
        EXPECT_EQ(frmKestro::SfondoPerLarghezza(c.px), QLatin1String(c.file)) << c.px;
}
