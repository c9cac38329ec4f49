// The items of the "Vendite" menu open the windows of the commissions and of
// the maturity prints on the demonstration company.
#include "fixture.h"
#include "frmKestro.h"
#include <QAction>

using namespace Qt::Literals::StringLiterals;

namespace {

class MenuVendite : public AziendaScadenze {};

TEST_F(MenuVendite, TheFourItemsOpenTheirWindows)
{
    principale.hide();
    auto *kestro = new frmKestro;
    kestro->show();
    QApplication::processEvents();
    const struct {
        const char *voce, *finestra, *caption;
        bool figlia;
    } voci[] = {{"mnuProvvigioni", "frmProvvigioni", "Provvigioni", true},
                {"mnuStampaProvvigioni", "frmStampaProvvigioni", "Stampa provvigioni", false},
                {"mnuStampaScadenze", "frmStampaScadenzario", "Stampa scadenzario", false},
                {"mnuEstrattoConto", "frmEstrattoConto", "Visualizza estratto conto", true}};
    for (const auto &v : voci) {
        SCOPED_TRACE(v.voce);
        QAction *a = kestro->Voce(QString::fromLatin1(v.voce));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        const qsizetype prima = forms::Forms().size();
        QString aperta;
        if (!v.figlia)
            forms::QuandoModale(QString::fromLatin1(v.finestra), [&aperta](forms::Form *f) {
                aperta = f->Caption();
                f->Unload();
            });
        a->trigger();
        QApplication::processEvents();
        if (v.figlia) {
            ASSERT_EQ(forms::Forms().size(), prima + 1);
            EXPECT_EQ(forms::Forms().last()->Name(), QLatin1String(v.finestra));
            EXPECT_EQ(forms::Forms().last()->Caption(), QLatin1String(v.caption));
        } else {
            EXPECT_EQ(aperta, QLatin1String(v.caption));
        }
    }
    // Closing the statement of account takes the item's check mark off.
    forms::Form *estratto = forms::TrovaForm(u"frmEstrattoConto"_s);
    ASSERT_NE(estratto, nullptr);
    estratto->Unload();
    EXPECT_FALSE(kestro->Voce(u"mnuEstrattoConto"_s)->isChecked());
    for (forms::Form *f : forms::Forms())
        f->Unload();
    QApplication::processEvents();
    delete kestro;
    forms::ImpostaFinestraPrincipale(&principale);
}

} // namespace
