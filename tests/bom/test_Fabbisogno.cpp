// The requirements analysis: the work rows summed per parent, the report's
// sections for each kind of row and option (golden StampaAv.txt texts), the
// filler of the page break, the options kept between openings, the refused
// page length, and two windows working at once on files of their own.
#include "fixture.h"
#include "Fabbisogno.h"
#include "frmFabbisogno.h"
#include "modRete.h"
#include "support/DiscoPieno.h"
#include "support/Messaggi.h"
#include "support/PagineRegistrate.h"
#include "support/Processo.h"
#include "support/SalvataggioAltrove.h"
#include "sistema.h"
#include <cerrno>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QTextStream>
#include <QThread>

using namespace bom;
using namespace Qt::Literals::StringLiterals;

namespace {

// F-A: 1 of F-B and 2 of F-C (both semi-finished), 5 of F-E; F-B: 2 of F-D;
// F-C: 3 of F-D and 1 of F-Z (not an article). F-N has no bill.
class Fabbisogni : public DibaTest {
protected:
    Fabbisogni()
    {
        for (const QString &c : {u"F-A"_s, u"F-B"_s, u"F-C"_s, u"F-D"_s, u"F-E"_s, u"F-N"_s})
            articolo(c, 1, u"ART "_s + c);
        riga(u"F-A"_s, 1, u"F-B"_s, 1);
        riga(u"F-A"_s, 2, u"F-C"_s, 2);
        riga(u"F-A"_s, 3, u"F-E"_s, 5);
        riga(u"F-B"_s, 1, u"F-D"_s, 2);
        riga(u"F-C"_s, 1, u"F-D"_s, 3);
        riga(u"F-C"_s, 2, u"F-Z"_s, 1);
        archivio = ArchivioFabbisogno::Crea();
    }

    static RigaProduzione prodotto(const QString &codice, const QString &q, const QString &scarico = u"Invariato"_s)
    {
        return {codice, q, u"Invariato"_s, scarico};
    }
    // The paginated report with today's date written as a placeholder.
    QString stampaAv() const
    {
        QFile f(archivio->FileStampaAv());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return u"<nessun file>"_s;
        return QString::fromUtf8(f.readAll()).replace(QDate::currentDate().toString(u"dd/MM/yyyy"_s), u"GG/MM/AAAA"_s);
    }
    QStringList corpo() const
    {
        QFile f(archivio->FileStampa());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QStringList r = QString::fromUtf8(f.readAll()).split(u'\n');
        if (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
        return r;
    }
    // The report against tests/bom/golden/<nome> (rewritten with KN_AGGIORNA_GOLDEN=1).
    static testing::AssertionResult ComeAtteso(const QString &testo, const QString &nome)
    {
        const QString file = QStringLiteral(KN_TEST_SOURCE_DIR "/golden/") + nome;
        QFile f(file);
        if (qEnvironmentVariableIsSet("KN_AGGIORNA_GOLDEN")) {
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return testing::AssertionFailure() << "cannot write " << file.toStdString();
            f.write(testo.toUtf8());
            return testing::AssertionSuccess();
        }
        if (!f.open(QIODevice::ReadOnly))
            return testing::AssertionFailure() << "no golden file " << file.toStdString();
        const QStringList attese = QString::fromUtf8(f.readAll()).split(u'\n'), ottenute = testo.split(u'\n');
        for (int i = 0; i < std::max(attese.size(), ottenute.size()); ++i)
            if (attese.value(i) != ottenute.value(i))
                return testing::AssertionFailure() << nome.toStdString() << " line " << i + 1 << "\n  expected: ["
                                                   << attese.value(i).toStdString() << "]\n  written:  ["
                                                   << ottenute.value(i).toStdString() << "]";
        return testing::AssertionSuccess();
    }
    // The lines of the body that start with `inizio`.
    QStringList righeCon(const QString &inizio) const
    {
        QStringList r;
        for (const QString &x : corpo())
            if (x.startsWith(inizio))
                r << x.trimmed();
        return r;
    }

    std::unique_ptr<ArchivioFabbisogno> archivio;
};

} // namespace

TEST_F(Fabbisogni, AComponentIsSummedPerParentAndPrintedOnceForAll)
{
    ASSERT_TRUE(archivio);
    AnalisiFabbisogno a(*archivio, {});
    a.SvuotaTabelle();
    a.WriteRigoEsploso(u"F-B"_s, u"F-D"_s, 2, u"C"_s);
    a.WriteRigoEsploso(u"F-C"_s, u"F-D"_s, 6, u"C"_s);
    a.WriteRigoEsploso(u"F-B"_s, u"F-D"_s, 1, u"C"_s);
    QStringList righe;
    dao::Recordset rs = archivio->db().OpenRecordset(
        u"SELECT * FROM [Esplosione per analisi fabbisogni] ORDER BY [DIBA]"_s, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        righe << rs(u"DIBA"_s).Value().toString() + u' ' + rs(u"Quantità"_s).Value().toString();
    rs.Close();
    EXPECT_EQ(righe, (QStringList{u"F-B 3"_s, u"F-C 6"_s}));

    // Through the walk: F-D 1 x 2 under F-B and 2 x 3 under F-C, one line of 8.
    AnalisiFabbisogno b(*archivio, {});
    EXPECT_TRUE(b.Esegui({prodotto(u"F-A"_s, u"1,000"_s)}).isEmpty());
    EXPECT_EQ(righeCon(u"C F-D"_s).size(), 1);
    EXPECT_TRUE(righeCon(u"C F-D"_s).value(0).startsWith(u"C F-D           ART F-D                                   8"_s))
        << righeCon(u"C F-D"_s).value(0).toStdString();
    EXPECT_TRUE(righeCon(u"C F-Z"_s).isEmpty()) << "a component that is no article is left out";
}

TEST_F(Fabbisogni, TheAnalysisReportHasItsSectionsAndPages)
{
    ASSERT_TRUE(archivio);
    // "Riepilogati": two rows of F-A, one of F-N (no bill: a component).
    OpzioniFabbisogno o;
    o.commessa = u"COMMESSA DI PROVA"_s;
    o.righePagina = 30;
    AnalisiFabbisogno a(*archivio, o);
    EXPECT_TRUE(a.Esegui({prodotto(u"F-A"_s, u"1,000"_s), prodotto(u"F-N"_s, u"4,000"_s), prodotto(u"F-A"_s, u"2,500"_s)}).isEmpty());
    EXPECT_TRUE(ComeAtteso(stampaAv(), u"fabbisogno_riepilogati.txt"_s));

    // "Solo articolo" forced on every row: each component is an "S" row not
    // exploded, so the semi-finished are listed and their components never met.
    AnalisiFabbisogno b(*archivio, o);
    b.Esegui({prodotto(u"F-A"_s, u"1,000"_s, u"Solo articolo"_s)});
    QStringList semilavorati;
    for (const QString &x : righeCon(u"S "_s))
        semilavorati << x.left(60).trimmed();
    EXPECT_EQ(semilavorati, (QStringList{u"S F-A           ART F-A                                   1"_s,
                                         u"S F-B           ART F-B                                   1"_s,
                                         u"S F-C           ART F-C                                   2"_s,
                                         u"S F-E           ART F-E                                   5"_s}));
    EXPECT_TRUE(righeCon(u"C "_s).isEmpty());
    EXPECT_FALSE(corpo().contains(u"FABBISOGNO COMPONENTI"_s));
}

TEST_F(Fabbisogni, TheProductionSheetWithDoubleSpacingAndThePackageBox)
{
    ASSERT_TRUE(archivio);
    OpzioniFabbisogno o;
    o.perSingolaDistinta = true;
    o.foglioProduzione = true;
    o.interlineaDoppia = true;
    o.specchiettoColli = true;
    o.saltoPagina = true;
    o.righePagina = 40;
    o.commessa = u"FOGLIO"_s;
    AnalisiFabbisogno a(*archivio, o);
    a.Esegui({prodotto(u"F-B"_s, u"2,000"_s), prodotto(u"F-A"_s, u"1,000"_s)});
    EXPECT_TRUE(ComeAtteso(stampaAv(), u"foglio_produzione.txt"_s));
    // Each group fills its pages: the second starts on a page of its own.
    const QStringList c = corpo();
    EXPECT_EQ(c.size() % (40 - 9), 0);
    EXPECT_EQ(c.indexOf(u"COMMESSA: FOGLIO"_s, 2), 31 + 1);
}

TEST_F(Fabbisogni, TheFillerCompletesAGroupToWholePages)
{
    // (lines written, lines a page) -> blank lines added: B = page - 9.
    const struct { int scritte, pagina, vuote; } casi[] = {
        {21, 30, 0}, {42, 30, 0}, {22, 30, 20}, {5, 30, 16}, {1, 10, 0}, {3, 10, 0}, {0, 87, 0}};
    for (const auto &c : casi)
        EXPECT_EQ(RigheRiempimento(c.scritte, c.pagina), c.vuote) << c.scritte << "/" << c.pagina;
    // Page lengths accepted.
    for (int n : {10, 87, 999})
        EXPECT_TRUE(RighePaginaValide(n)) << n;
    for (int n : {0, 5, 9, 1000})
        EXPECT_FALSE(RighePaginaValide(n)) << n;
}

TEST_F(Fabbisogni, TheWindowKeepsItsOptionsAndRefusesAShortPage)
{
    archivio.reset();
    // A company that never opened the window (the demonstration keeps choices).
    esegui(u"DELETE FROM [Riferimenti standard] WHERE [Nome riferimento] IN ('Tipo fabbisogno stampa fabbisogno', "
           "'Righe pagina stampa fabbisogno', 'Stampa foglio produzione', 'Stampa specchietto colli', "
           "'Salto pagina cambio distinta fabbisogno', 'Interlinea doppia distinta fabbisogno')"_s);
    auto *f = apri<frmFabbisogno>(u"frmFabbisogno"_s);
    EXPECT_EQ(f->txtRighePagina->text(), u"87"_s);
    EXPECT_TRUE(f->optTipoFabbisogno[1]->isChecked());
    EXPECT_FALSE(f->chkStampaFoglioProduzione->isChecked());
    EXPECT_EQ(f->chkStampaFoglioProduzione->text(), u"Stampa analisi fabbisogno"_s);
    EXPECT_FALSE(f->chkInterlineaDoppia->isEnabled());
    // Alt and a letter no control of the window marks: a beep, no letter in "Distinta".
    f->txtCodiceArticolo->setFocus();
    prompter.clear();
    QTest::keyClick(f->txtCodiceArticolo, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(f->txtCodiceArticolo->text(), QString());
    EXPECT_EQ(prompter.beeps, 1);

    f->txtRighePagina->setFocus();
    f->txtRighePagina->setText(u"9"_s);
    esci(f->txtRighePagina);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Valore errato."_s, forms::vbExclamation, u"Fabbisogno/Prelievo"_s));
    EXPECT_EQ(QApplication::focusWidget(), f->txtRighePagina);
    f->txtRighePagina->setText(u"60"_s);
    f->optTipoFabbisogno[0]->setChecked(true);
    f->chkStampaFoglioProduzione->click();
    EXPECT_EQ(f->chkStampaFoglioProduzione->text(), u"Stampa foglio di produzione"_s);
    EXPECT_TRUE(f->chkInterlineaDoppia->isEnabled());
    f->chkInterlineaDoppia->click();
    const QString cartella = QFileInfo(f->Archivio()->Percorso()).path();
    f->Unload();
    QApplication::processEvents();
    EXPECT_FALSE(QDir(cartella).exists()) << "the work files go with the window";

    auto *g = apri<frmFabbisogno>(u"frmFabbisogno"_s);
    EXPECT_EQ(g->txtRighePagina->text(), u"60"_s);
    EXPECT_TRUE(g->optTipoFabbisogno[0]->isChecked());
    EXPECT_TRUE(g->chkStampaFoglioProduzione->isChecked());
    EXPECT_TRUE(g->chkInterlineaDoppia->isChecked());
    EXPECT_FALSE(g->chkStampaSpecchiettoColli->isChecked());
}

TEST_F(Fabbisogni, TwoWindowsAtOnceWorkOnFilesOfTheirOwn)
{
    archivio.reset();
    auto *f = apri<frmFabbisogno>(u"frmFabbisogno"_s);
    auto *g = apri<frmFabbisogno>(u"frmFabbisogno"_s);
    ASSERT_TRUE(f->Archivio() && g->Archivio());
    EXPECT_NE(f->Archivio()->Percorso(), g->Archivio()->Percorso());
    EXPECT_NE(f->Archivio()->FileStampaAv(), g->Archivio()->FileStampaAv());

    prompter.clear();
    f->cmdOk_Click();
    EXPECT_EQ(prompter.prompts(), QStringList{u"Indicare almeno un codice diba da produrre."_s});

    // One analysis each: the reports hold their own article only.
    for (auto [w, codice] : {std::pair{f, u"F-B"_s}, {g, u"F-C"_s}}) {
        w->txtCodiceArticolo->setText(codice);
        w->txtQuantità->setText(u"1"_s);
        w->cmdIns_Click();
    }
    for (frmFabbisogno *w : {f, g}) {
        Copione copione;
        copione.poi(allaStampante());
        w->cmdOk_Click();
    }
    const auto leggi = [](const QString &p) {
        QFile x(p);
        x.open(QIODevice::ReadOnly);
        return QString::fromUtf8(x.readAll());
    };
    const QString a = leggi(f->Archivio()->FileStampaAv()), b = leggi(g->Archivio()->FileStampaAv());
    EXPECT_TRUE(a.contains(u"P F-B "_s) && !a.contains(u"F-C"_s));
    EXPECT_TRUE(b.contains(u"P F-C "_s) && !b.contains(u"F-B"_s));
    EXPECT_EQ(stampante.stampe.size(), 2u);
}

// An analysis killed with its folder made leaves it until the next analysis
// of the station; the folder is the user's alone.
TEST_F(Fabbisogni, TheFolderOfAKilledAnalysisGoesWithTheNextOne)
{
    ASSERT_TRUE(archivio);
    const QDir lavoro = QFileInfo(QFileInfo(archivio->Percorso()).absolutePath()).absoluteDir();
    const auto cartelle = [&] { return lavoro.entryList({u"Fabbisogno-*"_s}, QDir::Dirs | QDir::NoDotAndDotDot); };
    archivio.reset();
    EXPECT_EQ(cartelle(), QStringList());
    EXPECT_EQ(inAltroProcesso([] {
                  if (const auto suo = ArchivioFabbisogno::Crea())
                      finisceQui();
                  return 1;
              }),
              128 + SIGKILL);
    EXPECT_EQ(cartelle().size(), 1);
    archivio = ArchivioFabbisogno::Crea();
    ASSERT_TRUE(archivio);
    const QFileInfo propria(QFileInfo(archivio->Percorso()).absolutePath());
    EXPECT_EQ(cartelle(), QStringList{propria.fileName()});
    EXPECT_EQ(propria.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST_F(Fabbisogni, AFailedExplosionIsNamedAfterThePrint)
{
    archivio.reset();
    riga(u"F-L1"_s, 1, u"F-L2"_s, 1);
    riga(u"F-L2"_s, 1, u"F-L1"_s, 1);
    articolo(u"F-L1"_s, 1);
    auto *f = apri<frmFabbisogno>(u"frmFabbisogno"_s);
    f->txtCodiceArticolo->setText(u"F-L1"_s);
    f->txtQuantità->setText(u"1"_s);
    f->cmdIns_Click();
    prompter.clear();
    Copione copione;
    copione.poi(allaStampante());
    f->cmdOk_Click();
    EXPECT_TRUE(Messaggio(prompter, 0, u"Esplosione non completa per: F-L1. Le quantità stampate sono parziali."_s,
                          forms::vbExclamation, u"Fabbisogno/Prelievo"_s));
}

// The disk fills up while the run writes its work rows: the engine ends the
// run's transaction itself, and the error reported is the full disk (3026),
// not the rollback after it; the work file is left as it was.
TEST_F(Fabbisogni, AFullDiskIsTheErrorReported)
{
    discopieno::Installa();
    archivio = ArchivioFabbisogno::Crea();   // its work file opened through the layer
    ASSERT_TRUE(archivio);
    const QString lavoro = archivio->Percorso();
    for (const discopieno::Modo modo : {discopieno::Modo::Pieno, discopieno::Modo::ErroreScrittura}) {
        SCOPED_TRACE(modo == discopieno::Modo::Pieno ? "database or disk is full" : "write error ENOSPC");
        int errore = 0;
        {
            discopieno::Guasto guasto(modo, [&](const QString &f) { return f.startsWith(lavoro); });
            AnalisiFabbisogno a(*archivio, {});
            try {
                a.Esegui({prodotto(u"F-A"_s, u"1,000"_s)});
            } catch (const dao::DaoError &e) {
                errore = e.Number();
            }
            EXPECT_GT(guasto.rifiuti(), 0);
        }
        EXPECT_EQ(errore, 3026);
    }
    // With room on the disk the run goes through.
    AnalisiFabbisogno a(*archivio, {});
    EXPECT_TRUE(a.Esegui({prodotto(u"F-A"_s, u"1,000"_s)}).isEmpty());
    EXPECT_EQ(righeCon(u"C F-D"_s).size(), 1);
}

// The volume fills up while the report's raw file is written (and room
// comes back before its pages are): the run says so (error 75) and leaves no
// report to print, rather than one cut short.
TEST_F(Fabbisogni, AReportFileCutShortIsNeverPrinted)
{
    ASSERT_TRUE(archivio);
    const QString grezzo = archivio->FileStampa() + u'~';
    int rifiuti = 0;
    sistema::ImpostaGuasto([&](sistema::Passo passo, const QString &file, qint64 dimensione) {
        if (passo != sistema::Passo::Scrittura || !file.startsWith(grezzo) || dimensione <= 200)
            return 0;
        ++rifiuti;
        return ENOSPC;
    });
    int errore = 0;
    try {
        AnalisiFabbisogno a(*archivio, {});
        a.Esegui({prodotto(u"F-A"_s, u"1,000"_s)});
    } catch (const dao::DaoError &e) {
        errore = e.Number();
    }
    sistema::ImpostaGuasto({});
    EXPECT_EQ(errore, 75);
    EXPECT_GT(rifiuti, 0);
    EXPECT_FALSE(QFile::exists(archivio->FileStampaAv()));
    // With room again the report is whole.
    AnalisiFabbisogno a(*archivio, {});
    EXPECT_TRUE(a.Esegui({prodotto(u"F-A"_s, u"1,000"_s)}).isEmpty());
    EXPECT_EQ(righeCon(u"C F-D"_s).size(), 1);
}

// Another station saves an article while the analysis completes its work
// rows from the company file (200 rows, each shown for 10 ms in the status
// bar): the company's reads go together a block at a time, and the save
// waits for the end of a block, well under a second, not for the end of the
// run. The report is whole.
TEST_F(Fabbisogni, AnotherStationSavesWhileTheRowsAreCompleted)
{
    ASSERT_TRUE(archivio);
    constexpr int kComponenti = 200;
    {
        modRete::Transazione t;
        articolo(u"F-L"_s, 1);
        for (int i = 1; i <= kComponenti; ++i) {
            const QString c = u"F-K%1"_s.arg(i, 3, 10, QLatin1Char('0'));
            articolo(c, 1);
            riga(u"F-L"_s, i, c, 1);
        }
        t.Conferma();
    }
    const QString file = FunzioniComuni::Contesto().FileArchivioAzienda;
    FunzioniComuni::Contesto().DbAzienda.Close();
    // The milliseconds the save took, -1 when it was refused.
    AltraStazione stazione(salvataggioCronometrato(
        file, u"UPDATE [Anagrafica Articoli] SET [Scorta Minima] = 7 WHERE [Codice Articolo] = 'F-K001'"_s));
    FunzioniComuni::Contesto().DbAzienda = FunzioniComuni::Contesto().WsAzienda.OpenDatabase(file);

    // A status bar that takes its time, and asks the other station to save at the 20th row.
    struct BarraLenta : forms::FinestraPrincipale {
        forms::FinestraPrincipale &vera;
        AltraStazione &stazione;
        int righe = 0;
        BarraLenta(forms::FinestraPrincipale &v, AltraStazione &s) : vera(v), stazione(s) {}
        QMdiArea *AreaFigli() override { return vera.AreaFigli(); }
        QString Caption() const override { return vera.Caption(); }
        void ScriviProgrammaAttivo(const QString &t) override { vera.ScriviProgrammaAttivo(t); }
        void GestisciScoll() override { vera.GestisciScoll(); }
        void ScriviPannello(int pannello, const QString &t) override
        {
            if (t.startsWith(u"Scansione articolo"_s)) {
                if (++righe == 20)
                    stazione.chiedi();
                QThread::msleep(10);
            }
            vera.ScriviPannello(pannello, t);
        }
    } barra(*principale, stazione);
    forms::ImpostaFinestraPrincipale(&barra);
    QElapsedTimer durata;
    durata.start();
    AnalisiFabbisogno a(*archivio, {});
    const QStringList fallite = a.Esegui({prodotto(u"F-L"_s, u"1"_s)});
    const qint64 analisi = durata.elapsed();
    forms::ImpostaFinestraPrincipale(principale);
    const int attesa = stazione.risposta();

    EXPECT_TRUE(fallite.isEmpty());
    EXPECT_EQ(barra.righe, kComponenti + 1);
    EXPECT_GE(analisi, 2000);
    EXPECT_GE(attesa, 0) << "the save was refused";
    EXPECT_LT(attesa, 1000) << "the save waited for the run";
    EXPECT_EQ(righeCon(u"C F-K"_s).size(), kComponenti);
    EXPECT_EQ(campo(u"Anagrafica Articoli"_s, u"F-K001"_s, u"Scorta Minima"_s, u"Codice Articolo"_s), u"7"_s);
}

TEST_F(Fabbisogni, WithoutTheTemplateTheWindowSaysSoAndCloses)
{
    archivio.reset();
    const QString programma = FunzioniComuni::CartellaProgramma();
    QTemporaryDir vuota;
    FunzioniComuni::ImpostaCartellaProgramma(vuota.path());
    QPointer<forms::Form> f = forms::CreaFinestra(u"frmFabbisogno"_s);
    f->Show();
    QApplication::processEvents();
    FunzioniComuni::ImpostaCartellaProgramma(programma);
    EXPECT_TRUE(Messaggio(prompter, 0,
                          u"Archivio di transito per tabelle dinamiche "_s + vuota.path() + u"/kestroelab.mdb non trovato.\r"
                                                                                            "Impossibile continuare con la procedura."_s,
                          forms::vbExclamation, u"Kestro Nova"_s));
    EXPECT_TRUE(f.isNull() || !f->isVisible()) << "the window does not stay open";
}

TEST_F(Fabbisogni, TheDemonstrationBillIsAnalysedAndPrinted)
{
    archivio.reset();
    auto *f = apri<frmFabbisogno>(u"frmFabbisogno"_s);
    f->txtDescrizioneCommessa->setText(u"IMPIANTO BOX"_s);
    f->txtCodiceArticolo->setText(u"QE-MONO-01"_s);
    f->txtQuantità->setText(u"2"_s);
    f->cmdIns_Click();
    prompter.clear();
    Copione copione;
    copione.poi(allaStampante());
    f->cmdOk_Click();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s).toStdString();
    ASSERT_EQ(stampante.stampe.size(), 1u);
    // Courier New 8: the 111-character lines and 87 lines a page fit the paper.
    const printer::Document &d = stampante.stampe[0].documento;
    EXPECT_TRUE(pagine::TestiFuoriCarta(d).isEmpty()) << pagine::TestiFuoriCarta(d).join(u" | "_s).toStdString();
    if (const QString png = qEnvironmentVariable("KN_PAGINE_PNG"); !png.isEmpty())
        printer::savePagePng(d, 0, png + u"/fabbisogno-1.png"_s, 100);
    QFile x(f->Archivio()->FileStampaAv());
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(x.readAll());
    EXPECT_TRUE(testo.contains(u"QE-MONO-01"_s));
    EXPECT_TRUE(testo.contains(u"FABBISOGNO COMPONENTI"_s));
}
