// The last prices by hand: the key typed as a user types it, the changes
// that ask to be saved, the overwrite question when another window saved the
// record meanwhile, and the print against golden pages.
#include "fixture.h"
#include "support/Messaggi.h"
#include "support/PagineAttese.h"
#include "LetturaRecord.h"
#include "frmUltimiPrezzi.h"
#include "render.h"
#include <QComboBox>
#include <QPointer>

namespace {

// Fixture for the last-price tests. The constructor prepares the shared context, finestra opens
// the window, and chiave types the three-part key that makes it load a record. The tests then
// compare what the window shows, what the prompter recorded and what the table holds.
class UltimiPrezzi : public ArticoliTest {
protected:
    UltimiPrezzi()
    {
        // The context is taken by reference, so the settings reach the window and the print.
        // GoogleTest builds a new fixture for each test, so they are made again before every test
        // body.
        auto &c = FunzioniComuni::Contesto();
        c.NomeInstallazione = QStringLiteral("ROSSI FORNITURE SRL");
        c.PartitaIvaInstallazione = QStringLiteral("01234567890");
        // Three decimals are what the expected texts rest on: "9,520" in the window and
        // "1.235,568" on the printed page.
        c.DecimaliPrezzi = 3;
    }
    // The prompter is emptied after opening, so a test that looks at message 0 sees the first one
    // raised by its own steps.
    frmUltimiPrezzi *finestra()
    {
        auto *f = apri<frmUltimiPrezzi>(QStringLiteral("frmUltimiPrezzi"));
        prompter.clear();
        return f;
    }
    // The key typed field by field, then the last price entered.
    void chiave(frmUltimiPrezzi *f, int tipo, const QString &cliente, const QString &articolo)
    {
        // The type comes before the counterparty because leaving the type after a change empties
        // the counterparty code. Typed in the other order, the code would be lost.
        f->cmbTipo->setFocus();
        QApplication::processEvents();
        f->cmbTipo->setCurrentIndex(tipo);
        esci(f->cmbTipo);
        f->txtCodCliente->setFocus();
        digita(f->txtCodCliente, cliente);
        esci(f->txtCodCliente);
        digita(f->txtCodArticolo, articolo);
        esci(f->txtCodArticolo);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(UltimiPrezzi, TheKeyIsTypedAndTheRecordLoaded)
{
    auto *f = finestra();
    f->cmbTipo->setFocus();
    QApplication::processEvents();
    // No type is chosen here, so the code is looked up under the type the window opens with. The
    // typed "3" is padded to six digits, "000003", before its name is shown.
    f->txtCodCliente->setFocus();
    digita(f->txtCodCliente, QStringLiteral("3"));
    esci(f->txtCodCliente);
    EXPECT_EQ(f->txtCodCliente->text(), QStringLiteral("000003"));
    EXPECT_EQ(f->txtRagSociale->text(), QStringLiteral("Ferramenta Gatti di Gatti Paolo"));
    // The type changed: the counterparty goes.
    f->cmbTipo->setFocus();
    QApplication::processEvents();
    f->cmbTipo->setCurrentIndex(1);
    esci(f->cmbTipo);
    EXPECT_EQ(f->txtCodCliente->text(), QString());
    EXPECT_EQ(f->txtRagSociale->text(), QString());

    // The article is typed in lower case on purpose: "mart500" still has to find the record and
    // its description.
    chiave(f, 0, QStringLiteral("3"), QStringLiteral("mart500"));
    EXPECT_EQ(f->txtDesArticolo->text(), QStringLiteral("Martello da carpentiere 500 g"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    EXPECT_EQ(f->txtUltPrezzo->text(), QStringLiteral("9,520"));
    EXPECT_FALSE(f->txtCodCliente->isEnabled());
    EXPECT_TRUE(f->cmbTipo->isEnabled());
    EXPECT_TRUE(f->cmdCancella->isEnabled());
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();

    // An unknown counterparty.
    f->cmbTipo->setFocus();
    QApplication::processEvents();
    // The code field was disabled by the load above, so the test goes back through the type box,
    // which stays enabled, before typing another counterparty.
    f->txtCodCliente->setFocus();
    digita(f->txtCodCliente, QStringLiteral("999"));
    esci(f->txtCodCliente);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Codice Cliente/Fornitore non in archivio!"), forms::vbExclamation,
                          QStringLiteral("Ultimi prezzi - Codice cliente/fornitore")));
}

// Only the price differs from the stored record, which must be enough for closing to ask. "Yes"
// has to save before the window goes, so the table is read afterwards.
TEST_F(UltimiPrezzi, ALastPriceOnlyChangeAsksOnClosing)
{
    QPointer<frmUltimiPrezzi> f = finestra();
    chiave(f, 0, QStringLiteral("3"), QStringLiteral("METRO5M"));
    digita(f->txtUltPrezzo, QStringLiteral("6"));
    esci(f->txtUltPrezzo);
    // The answer is queued first because the question is raised inside Unload.
    prompter.answer(forms::vbYes);
    EXPECT_TRUE(f->Unload());
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("I dati sono stati modificati.\rVuoi salvare?"),
                          forms::vbQuestion | forms::vbYesNoCancel, QStringLiteral("Ultimi prezzi")))
        << prompter.prompts().join(QLatin1Char('|')).toStdString();
    FunzioniComuni::RecordLetto r(QStringLiteral("Ultimi prezzi"), {QStringLiteral("C"), QStringLiteral("000003"), QStringLiteral("METRO5M")});
    EXPECT_EQ(r.valore(QStringLiteral("Ultimo prezzo")).toDouble(), 6);
}

// Both windows load the same supplier record before either saves. The second stores 0,3; the
// first, still holding the older version, then tries 0,4 and must ask. "No" leaves 0.3 in the
// table.
TEST_F(UltimiPrezzi, AnotherWindowSavedMeanwhile)
{
    auto *a = finestra();
    chiave(a, 1, QStringLiteral("1"), QStringLiteral("FS17-1X25"));
    auto *b = finestra();
    chiave(b, 1, QStringLiteral("1"), QStringLiteral("FS17-1X25"));
    b->txtUltPrezzo->setFocus();
    digita(b->txtUltPrezzo, QStringLiteral("0,3"));
    clicca(b->cmdNuovo);
    a->txtUltPrezzo->setFocus();
    digita(a->txtUltPrezzo, QStringLiteral("0,4"));
    // Whatever was shown so far is dropped, so shown[0] below belongs to the first window's save.
    prompter.clear();
    prompter.answer(forms::vbNo);
    clicca(a->cmdNuovo);
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_TRUE(prompter.shown[0].prompt.startsWith(QStringLiteral("Il record è stato variato da un altro utente/istanza.")))
        << prompter.shown[0].prompt.toStdString();
    FunzioniComuni::RecordLetto r(QStringLiteral("Ultimi prezzi"), {QStringLiteral("F"), QStringLiteral("000001"), QStringLiteral("FS17-1X25")});
    EXPECT_DOUBLE_EQ(r.valore(QStringLiteral("Ultimo prezzo")).toDouble(), 0.3);
}

TEST_F(UltimiPrezzi, EightyOneRecordsPrintOnTwoPages)
{
    TestCompany::clearTable(QStringLiteral("Ultimi prezzi"));
    // Rows 1 to 81 are of type C and row 82 is the single F, which leaves 81 for the first print.
    // The counterparty cycles with i % 7 + 1: row 1 gets 000002, ART001 and 1235.5678, printed as
    // 1.235,568.
    for (int i = 1; i <= 82; ++i)
        TestCompany::addRow(QStringLiteral("Ultimi prezzi"),
                            {{QStringLiteral("Tipo"), i == 82 ? QStringLiteral("F") : QStringLiteral("C")},
                             {QStringLiteral("Codice Cliente"), QStringLiteral("%1").arg(i % 7 + 1, 6, 10, QLatin1Char('0'))},
                             {QStringLiteral("Codice Articolo"), QStringLiteral("ART%1").arg(i, 3, 10, QLatin1Char('0'))},
                             {QStringLiteral("Ultimo prezzo"), 1234.5678 + i},
                             {QStringLiteral("Data ultimo prezzo"), QDate(2025, 3, 1)},
                             {QStringLiteral("Sconto 1 ultimo prezzo"), 5.0},
                             {QStringLiteral("Sconto 2 ultimo prezzo"), 0.0},
                             {QStringLiteral("Penultimo prezzo"), 0.125},
                             {QStringLiteral("Sconto 1 penultimo prezzo"), 0.0},
                             {QStringLiteral("Sconto 2 penultimo prezzo"), 2.5}});
    stampante.stampe.clear();
    {
        Copione copione;
        copione.poi(pagine::allaStampante());
        registries::StampaListato(frmStampaUP::ListatoUltimiPrezzi(QStringLiteral("C"), {}, {}, {}, {}));
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Document &d = stampante.stampe.front().documento;
    EXPECT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(pagine::comeAtteso(d, QStringLiteral("ultimi_prezzi_81.txt")));
    // The continuation mark belongs to a page followed by another, so it is on the first page and
    // missing from the last.
    EXPECT_NE(d.pages[0].findTextContaining(QStringLiteral(" Segue ---> ")), nullptr);
    EXPECT_EQ(d.pages[1].findTextContaining(QStringLiteral(" Segue ---> ")), nullptr);
    const printer::TextItem *riga = d.pages[0].findTextContaining(QStringLiteral("ART001"));
    ASSERT_NE(riga, nullptr);
    EXPECT_EQ(riga->text.size(), 102);
    EXPECT_NE(riga->text.indexOf(QStringLiteral("1.235,568")), -1) << riga->text.toStdString();   // the price decimals, not the amount's
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(d, QCoreApplication::applicationDirPath() + QStringLiteral("/ultimi_prezzi_81.pdf"));

    // Counterparties as numbers, articles as text; nothing kept: no document.
    stampante.stampe.clear();
    {
        Copione copione;
        copione.poi(pagine::allaStampante());
        copione.poi(pagine::allaStampante());
        // The single F row has i = 82, and 82 % 7 + 1 = 6 gives counterparty 000006. That lies
        // outside 1 to 2, so this call finds no row and the one document counted below comes from
        // the second call.
        EXPECT_EQ(registries::StampaListato(frmStampaUP::ListatoUltimiPrezzi(QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("2"), {}, {})),
                  registries::EsitoListato::NessunaRiga);
        EXPECT_EQ(registries::StampaListato(frmStampaUP::ListatoUltimiPrezzi(QStringLiteral("C"), QStringLiteral("2"), QStringLiteral("000002"),
                                                                             QStringLiteral("art010"), QStringLiteral("ART030"))),
                  registries::EsitoListato::Stampato);
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Document &s = stampante.stampe.front().documento;
    // Codes 000002 among ART010..ART030: i % 7 == 1, i = 15, 22, 29.
    for (const char *a : {"ART015", "ART022", "ART029"})
        EXPECT_NE(s.pages[0].findTextContaining(QString::fromLatin1(a)), nullptr) << a;
    // ART008 has the same counterparty, as 8 % 7 + 1 = 2, so the lower article bound alone keeps
    // it out.
    EXPECT_EQ(s.pages[0].findTextContaining(QStringLiteral("ART008")), nullptr);
}
