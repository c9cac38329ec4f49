// The "&Diba" items open their windows on the demonstration company; F4 in
// a bill's code asks the bills' list and loads the answer; F5 in a
// component opens the article registry through its menu item.
#include "fixture.h"
#include "frmDistinteBasi.h"
#include <QAction>
#include <QLineEdit>

namespace {

class Menu : public DibaTest {};

} // namespace

TEST_F(Menu, TheDibaItemsOpenTheirWindows)
{
    const struct {
        const char *voce, *finestra, *programma;
    } voci[] = {{"mnuCentriLavoro", "frmCentriLavoro", " Centri di lavoro"},
                {"mnuSchedeLavorazione", "frmSchedeLavorazione", " Schede di lavorazione"},
                {"mnuDistinteBasi", "frmDistinteBasi", " Distinte basi"},
                {"mnuManipolazioniDiba", "frmManipolazioneDistinteBasi", " Distinte basi"},
                {"mnuCaricoProduzione", "frmCaricoProduzione", " Carico da produzione"},
                {"mnuFabbisogno", "frmFabbisogno", " Fabbisogno/Prelievo"}};
    for (const auto &v : voci) {
        QAction *a = principale->Voce(QLatin1String(v.voce));
        ASSERT_NE(a, nullptr) << v.voce;
        EXPECT_TRUE(a->isEnabled()) << v.voce;
        a->trigger();
        QApplication::processEvents();
        EXPECT_NE(forms::TrovaForm(QLatin1String(v.finestra)), nullptr) << v.voce;
        EXPECT_EQ(principale->lblProgrammaAttivo->text(), QLatin1String(v.programma));
    }
}

TEST_F(Menu, F4ListsTheBillsAndF5OpensTheArticles)
{
    // The article registry stands in here for its own window.
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaArticoli"), [] { return new forms::Form(QStringLiteral("frmAnagraficaArticoli")); });
    principale->AggiornaVoci();
    principale->Voce(QStringLiteral("mnuDistinteBasi"))->trigger();
    QApplication::processEvents();
    auto *f = dynamic_cast<frmDistinteBasi *>(forms::TrovaForm(QStringLiteral("frmDistinteBasi")));
    ASSERT_NE(f, nullptr);
    ricerca->risposte = {QStringLiteral("KIT-LUCE-GI")};
    f->txtCodiceDistinta->setFocus();
    QTest::keyClick(f->txtCodiceDistinta, Qt::Key_F4);
    QApplication::processEvents();
    ASSERT_EQ(ricerca->chiamate.size(), 1);
    EXPECT_EQ(ricerca->chiamate[0].metodo, QStringLiteral("F4Diba"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    EXPECT_EQ(f->Righe().size(), 3);
    f->componente->txtCodComponente->setFocus();
    QTest::keyClick(f->componente->txtCodComponente, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_NE(forms::TrovaForm(QStringLiteral("frmAnagraficaArticoli")), nullptr);
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaArticoli"), {});
}
