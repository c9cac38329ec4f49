// The registry listing: the nations' listing recorded page by page against
// golden page texts (71 rows on one page, 72 on two), the cancelled
// destination, the two empty messages, and the page rules of records of
// several lines (uncounted blank lines, lines kept together, bold lines).
#include "fixture.h"
#include "frmNazioni.h"
#include "render.h"
#include "support/PagineAttese.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTextStream>

using namespace registries;

namespace {

using pagine::allaStampante;
using pagine::annulla;
using pagine::comeAtteso;

class Listati : public RegistriTest {
protected:
    // `n` nations "A01".. with names and areas in turn.
    static void nazioni(int n)
    {
        TestCompany::clearTable(QStringLiteral("Nazioni"));
        for (int i = 1; i <= n; ++i)
            TestCompany::addRow(QStringLiteral("Nazioni"),
                                {{QStringLiteral("Codice Nazione"), QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'))},
                                 {QStringLiteral("Descrizione Nazione"), QStringLiteral("Paese di prova n. %1").arg(i)},
                                 {QStringLiteral("Codice ISO"), QStringLiteral("X%1").arg(i % 10)},
                                 {QStringLiteral("Area Nazione"), i % 4 == 3 ? vb::Variant::null() : vb::Variant(i % 4)}});
    }
    const printer::Document &stampato(int n = 0) { return stampante.stampe.at(size_t(n)).documento; }
};

} // namespace

TEST_F(Listati, SeventyOneNationsFillOnePageAndTheSeventySecondOpensTheNext)
{
    for (int righe : {71, 72}) {
        SCOPED_TRACE(righe);
        nazioni(righe);
        stampante.stampe.clear();
        auto *f = apri<frmNazioni>(QStringLiteral("frmNazioni"));
        {
            Copione copione;
            copione.poi(allaStampante());
            clicca(f->cmdStampa);
        }
        ASSERT_EQ(stampante.stampe.size(), 1u);
        EXPECT_EQ(stampato().pageCount(), righe == 71 ? 1 : 2);
        EXPECT_TRUE(comeAtteso(stampato(), QStringLiteral("nazioni_%1.txt").arg(righe)));
        EXPECT_TRUE(prompter.shown.isEmpty());
        EXPECT_EQ(principale->Pannello(1), QStringLiteral("Elaborazione NazioniA%1  Paese di prova n. %1 ").arg(righe));
        f->Unload();
    }
    // With the golden texts written anew, the pages as a PDF beside the test program, to look at.
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(stampato(), QCoreApplication::applicationDirPath() + QStringLiteral("/nazioni_72.pdf"));
}

TEST_F(Listati, TheHeadingCarriesThePageNumberInFourCharacters)
{
    nazioni(3);
    auto *f = apri<frmNazioni>(QStringLiteral("frmNazioni"));
    Copione copione;
    copione.poi(allaStampante());
    clicca(f->cmdStampa);
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::TextItem *data = stampato().pages[0].findTextContaining(QStringLiteral("  Pag.    1"));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->text.endsWith(QStringLiteral("  Pag.    1")));
}

TEST_F(Listati, ACancelledDestinationPrintsNothingAndSaysNothing)
{
    auto *f = apri<frmNazioni>(QStringLiteral("frmNazioni"));
    digita(f->txtCodiceNazione, QStringLiteral("it"));
    esci(f->txtCodiceNazione);
    digita(f->txtDescrizioneNazione, QStringLiteral("Italia mia"));
    {
        Copione copione;
        copione.poi(annulla());
        clicca(f->cmdStampa);
    }
    EXPECT_TRUE(stampante.stampe.empty());
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.beeps, 0);
    // The window keeps its record and its edits.
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    EXPECT_EQ(f->txtDescrizioneNazione->text(), QStringLiteral("Italia mia"));
    EXPECT_TRUE(f->Modificato());
}

TEST_F(Listati, AnEmptyTableAndNothingPrintedHaveTheirOwnMessages)
{
    TestCompany::clearTable(QStringLiteral("Nazioni"));
    auto *f = apri<frmNazioni>(QStringLiteral("frmNazioni"));
    {
        Copione copione;
        copione.poi(allaStampante());
        clicca(f->cmdStampa);
    }
    EXPECT_TRUE(stampante.stampe.empty());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Nessun dato da stampare."));
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Nazioni"));

    // Records that give no line.
    nazioni(2);
    prompter.clear();
    Listato l;
    l.tabella = QStringLiteral("Nazioni");
    l.titoloNessunDato = QStringLiteral("NAZIONI");
    l.righe = [](dao::Recordset &) { return QVector<GruppoListato>{}; };
    {
        Copione copione;
        copione.poi(allaStampante());
        EXPECT_EQ(StampaListato(l), EsitoListato::NessunaRiga);
    }
    EXPECT_TRUE(stampante.stampe.empty());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Nessun dato da stampare"));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("NAZIONI"));
    EXPECT_EQ(prompter.beeps, 1);
}

TEST_F(Listati, RecordsOfSeveralLinesFollowTheirPageRules)
{
    nazioni(36);
    const auto codice = [](dao::Recordset &rs) { return rs(QStringLiteral("Codice Nazione")).Value().toString(); };
    using FunzioniComuni::RigaReport;
    struct Caso {
        const char *regola;
        std::function<QVector<GruppoListato>(dao::Recordset &)> righe;
        QString primaPagina2;       // the first line of page 2
        bool dopoRigaVuota;         // a blank line above it
        QString ultimaPagina1;      // the last line before the rule on page 1
        int righePerPagina;
    };
    const Caso casi[] = {
        // Two counted lines and an uncounted blank, each checked on its own:
        // with 41 counted lines a page, page 1 holds 20 records and the first
        // line of the 21st (61 lines, which the paper holds).
        {"lines checked one by one",
         [codice](dao::Recordset &rs) {
             return QVector<GruppoListato>{{.righe = {RigaReport{codice(rs) + QStringLiteral(" uno")}}},
                                           {.righe = {RigaReport{codice(rs) + QStringLiteral(" due")}}},
                                           {.righe = {RigaReport{QString(), false, false}}}};
         },
         QStringLiteral("A21 due"), false, QStringLiteral("A21 uno"), 41},
        // 71 counted lines and a blank after each pair are more than the
        // paper holds: the page closes where the paper ends, and the blank that
        // no longer fits is not carried to the top of the next page.
        {"the paper ends first",
         [codice](dao::Recordset &rs) {
             return QVector<GruppoListato>{{.righe = {RigaReport{codice(rs) + QStringLiteral(" uno")}}},
                                           {.righe = {RigaReport{codice(rs) + QStringLiteral(" due")}}},
                                           {.righe = {RigaReport{QString(), false, false}}}};
         },
         QStringLiteral("A25 uno"), false, QStringLiteral("A24 due"), 71},
        // A counted blank and a bold line kept together: a group that does not
        // fit opens the next page.
        {"groups kept whole",
         [codice](dao::Recordset &rs) {
             return QVector<GruppoListato>{{.righe = {RigaReport{}, RigaReport{codice(rs) + QStringLiteral(" zona"), true}}, .intero = true}};
         },
         QStringLiteral("A36 zona"), true, QStringLiteral("A35 zona"), 71},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.regola);
        stampante.stampe.clear();
        Listato l;
        l.tabella = QStringLiteral("Nazioni");
        l.cornice.RighePerPagina = c.righePerPagina;
        l.cornice.Trattini = 92;
        l.righe = c.righe;
        {
            Copione copione;
            copione.poi(allaStampante());
            EXPECT_EQ(StampaListato(l), EsitoListato::Stampato);
        }
        ASSERT_EQ(stampante.stampe.size(), 1u);
        const printer::Document &d = stampato();
        ASSERT_EQ(d.pageCount(), 2);
        const QVector<const printer::TextItem *> p1 = d.pages[0].texts(), p2 = d.pages[1].texts();
        // Page 1 ends: the last line, the rule, the owner line.
        ASSERT_GE(p1.size(), 3);
        EXPECT_EQ(p1[p1.size() - 3]->text, c.ultimaPagina1);
        EXPECT_EQ(p1[p1.size() - 2]->text, QString(92, QLatin1Char('-')));
        EXPECT_TRUE(p1.last()->text.endsWith(QStringLiteral(" Segue ---> ")));
        // Page 2: the frame, then the body from 26.5 mm (31.5 with the offset).
        const auto corpo = std::find_if(p2.begin(), p2.end(), [](const printer::TextItem *t) { return t->y > 31.4; });
        ASSERT_NE(corpo, p2.end());
        EXPECT_EQ((*corpo)->text, c.primaPagina2);
        if (c.dopoRigaVuota) {
            EXPECT_GT((*corpo)->y, 33);
        } else {
            EXPECT_DOUBLE_EQ((*corpo)->y, 31.5);
        }
        for (const printer::TextItem *t : p1) {
            if (t->text.endsWith(QStringLiteral(" zona"))) {
                EXPECT_TRUE(t->font.bold);
            }
        }
    }
}

TEST_F(Listati, OtherContactsPrintThreeLinesEachAndARecordResumesWhereItStopped)
{
    // 24 contacts: page 1 holds 23 of them and the blank line, line 1 and
    // line 2 of the 24th; page 2 opens with its line 3.
    TestCompany::clearTable(QStringLiteral("Anagrafiche Comuni"));
    for (int i = 1; i <= 24; ++i)
        TestCompany::addRow(QStringLiteral("Anagrafiche Comuni"),
                            {{QStringLiteral("Codice anagrafico"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))},
                             {QStringLiteral("Ragione Sociale"), QStringLiteral("Contatto di prova numero %1").arg(i)},
                             {QStringLiteral("Partita Iva"), QStringLiteral("0123456789%1").arg(i % 10)},
                             {QStringLiteral("Codice Nazione"), QStringLiteral("IT")},
                             {QStringLiteral("Codice Fiscale"), QStringLiteral("RSSMRA80A01F205X")},
                             {QStringLiteral("Persona Fisica"), i % 2 == 0},
                             {QStringLiteral("Indirizzo"), QStringLiteral("Via Roma, %1").arg(i)},
                             {QStringLiteral("CAP"), QStringLiteral("20100")},
                             {QStringLiteral("Località"), QStringLiteral("Milano")},
                             {QStringLiteral("Provincia"), QStringLiteral("MI")},
                             {QStringLiteral("Telefono"), QStringLiteral("02 1234567")},
                             {QStringLiteral("E-mail"), QStringLiteral("contatto%1@esempio.it").arg(i)},
                             {QStringLiteral("Cognome"), QStringLiteral("Rossi")},
                             {QStringLiteral("Nome"), QStringLiteral("Mario")},
                             {QStringLiteral("Data nascita"), i == 24 ? vb::Variant::null() : vb::Variant(QDate(1980, 1, i))},
                             {QStringLiteral("Sesso"), QStringLiteral("M")},
                             {QStringLiteral("Note"), QStringLiteral("Nota lunga da tagliare al margine")}});
    auto *f = apri<registries::FinestraRegistro>(QStringLiteral("frmAnagraficheComuni"));
    {
        Copione copione;
        copione.poi(allaStampante());
        clicca(f->cmdStampa);
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    EXPECT_EQ(stampato().pageCount(), 2);
    EXPECT_TRUE(comeAtteso(stampato(), QStringLiteral("anagrafiche_comuni_24.txt")));
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(principale->Pannello(1), QStringLiteral("Elaborazione anagrafiche comuni000024 Contatto di prova numero"));
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(stampato(), QCoreApplication::applicationDirPath() + QStringLiteral("/anagrafiche_comuni_24.pdf"));
}
