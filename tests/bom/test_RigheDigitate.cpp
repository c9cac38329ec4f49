// A row typed in the entry fields of a group window belongs to the record it
// was typed for: given up by a step answered "No" or by "Ripristina", it is
// written neither into the record shown next nor back into its own, by a
// save with nothing touched or at the closing, which asks nothing.
#include "fixture.h"
#include "BoxNumerico.h"
#include "CampiComponente.h"
#include "FinestraGruppo.h"
#include "frmCentriLavoro.h"
#include "frmDistinteBasi.h"
#include "frmSchedeLavorazione.h"
#include "support/Domande.h"
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {

// Helpers that work the windows by keys and mouse, so that a row reaches the entry fields through
// the same events a user causes; the test below runs them from a table of windows.
class RigheDigitate : public DibaTest {
protected:
    // The pointer to member names the window's own key field, which lets one helper serve windows
    // whose fields are called differently. The code is typed and the field is then left; the test
    // takes the tag DATI as the sign that the record has come up.
    template <class F> F *carica(const char *finestra, QLineEdit *F::*chiave, const QString &codice)
    {
        auto *f = apri<F>(QLatin1String(finestra));
        digita(f->*chiave, codice);
        esci(f->*chiave);
        return f;
    }
    // The line of the list that starts with `inizio` (after `salta`
    // characters), brought back into the entry fields by a double click.
    static void richiama(bom::FinestraGruppo *f, const QString &inizio, int salta = 0)
    {
        auto *l = f->findChild<QListWidget *>();
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().mid(salta).startsWith(inizio)) {
                // visualItemRect answers in viewport coordinates, so both mouse events go to the
                // viewport and not to the list itself. The first matching line ends the search.
                const QPoint p = l->visualItemRect(l->item(i)).center();
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
                return;
            }
        // Records a failure without leaving the test, so the caller still goes on to type in the
        // fields.
        ADD_FAILURE() << "no line " << inizio.toStdString();
    }
    static void scrivi(BoxNumerico *b, const QString &testo)
    {
        // The focus is given first so that esci, at the end, really leaves this field.
        b->txtValuta()->setFocus(Qt::OtherFocusReason);
        // Typed keys replace a selection; without it they would be added to the value the double
        // click brought back.
        b->txtValuta()->selectAll();
        QTest::keyClicks(b->txtValuta(), testo);
        esci(b->txtValuta());
    }
};

} // namespace

TEST_F(RigheDigitate, ARowTypedIsNeverWrittenIntoAnotherRecordOrBack)
{
    const QString salvare = QStringLiteral("I dati sono stati modificati.\rVuoi salvare?");
    const QString ripristinare = QStringLiteral("I dati sono stati modificati.\rVuoi ripristinare?");
    // In each entry codice is the record the row is typed for and successivo the one cmdSuc must
    // bring up after it. The cast inside riga holds because apri of the same entry made that very
    // type.
    const struct {
        const char *finestra;
        QString tabella, campoCodice, codice, successivo;
        std::function<bom::FinestraGruppo *()> apri;
        std::function<void(bom::FinestraGruppo *)> riga;   // brought back and changed
    } finestre[] = {
        {"Centri di lavoro", QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), QStringLiteral("ASSEMB"),
         QStringLiteral("IMBALL"),
         [this] { return carica<frmCentriLavoro>("frmCentriLavoro", &frmCentriLavoro::txtCodCentro, QStringLiteral("ASSEMB")); },
         [](bom::FinestraGruppo *f) {
             richiama(f, QStringLiteral("CB"));
             scrivi(static_cast<frmCentriLavoro *>(f)->txtCostoCentro, QStringLiteral("33"));
         }},
        {"Distinte basi", QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("CAVO-SP3M"),
         QStringLiteral("KIT-LUCE-GI"),
         [this] { return carica<frmDistinteBasi>("frmDistinteBasi", &frmDistinteBasi::txtCodiceDistinta, QStringLiteral("CAVO-SP3M")); },
         [](bom::FinestraGruppo *f) {
             richiama(f, QStringLiteral("SPINA-16A"));
             scrivi(static_cast<frmDistinteBasi *>(f)->componente->txtQuantità, QStringLiteral("2"));
         }},
        {"Schede lavorazione", QStringLiteral("Schede di Lavorazione"), QStringLiteral("Codice Scheda"), QStringLiteral("PROL3M"),
         QStringLiteral("QEM01"),
         [this] {
             return carica<frmSchedeLavorazione>("frmSchedeLavorazione", &frmSchedeLavorazione::txtCodLavorazione, QStringLiteral("PROL3M"));
         },
         [](bom::FinestraGruppo *f) {
             richiama(f, QStringLiteral("IMBALL"));
             scrivi(static_cast<frmSchedeLavorazione *>(f)->txtQuantitàLavorazione, QStringLiteral("0,03"));
         }},
    };
    // Three windows, two ways of giving the row up and two ways of going on make twelve runs, each
    // with a window of its own.
    for (const auto &w : finestre)
        for (const bool passo : {true, false})
            for (const bool chiudendo : {false, true}) {
                SCOPED_TRACE(std::string(w.finestra) + (passo ? ", Successivo, No" : ", Ripristina, Sì")
                             + (chiudendo ? ", closing" : ", Salva"));
                // Inside the loop codice and successivo are the stored values of the two records,
                // not their codes as in the table. They are read before the window opens, to be
                // compared at the end.
                const QStringList codice = memorizzati(w.tabella, w.campoCodice, w.codice);
                const QStringList successivo = memorizzati(w.tabella, w.campoCodice, w.successivo);
                bom::FinestraGruppo *f = w.apri();
                // A failed ASSERT leaves the whole test and not just this run: without a loaded
                // record the checks below would mean nothing.
                ASSERT_EQ(f->Tag(), QStringLiteral("DATI"));
                w.riga(f);
                ASSERT_TRUE(f->Modificato()) << "the row counts as typed";
                if (passo) {
                    // Domande gives back the questions asked during the action, so comparing the
                    // whole list also proves that there was no second one. After the No the window
                    // must still move on to the next record.
                    EXPECT_EQ(Domande(prompter, {forms::vbNo}, [&] { clicca(f->cmdSuc); }), QStringList{salvare});
                    EXPECT_EQ(f->CampoChiave()->text(), w.successivo);
                } else {
                    EXPECT_EQ(Domande(prompter, {forms::vbYes}, [&] { clicca(f->cmdRipristina); }), QStringList{ripristinare});
                }
                EXPECT_FALSE(f->Modificato());
                // Unload may destroy the window: the QPointer then turns null, while f would be
                // left dangling. After the closing only aperta is looked at.
                QPointer<bom::FinestraGruppo> aperta = f;
                if (chiudendo) {
                    EXPECT_EQ(Domande(prompter, {}, [&] { f->Unload(); }), QStringList{});
                    EXPECT_TRUE(aperta.isNull() || !aperta->isVisible());
                } else {
                    // No answer is supplied and the list of questions must be empty, since after
                    // the step or the restore nothing is left to ask about.
                    EXPECT_EQ(Domande(prompter, {}, [&] { clicca(f->cmdNuovo); }), QStringList{});
                    EXPECT_TRUE(f->Righe().isEmpty()) << "saved and cleared";
                }
                // Both records are compared, because a row that survived in the entry fields could
                // end up in either.
                EXPECT_EQ(memorizzati(w.tabella, w.campoCodice, w.codice), codice);
                EXPECT_EQ(memorizzati(w.tabella, w.campoCodice, w.successivo), successivo);
                // After a run that did not close it the window is still open, and it has to go
                // before the next run opens another.
                if (aperta && aperta->isVisible())
                    aperta->Unload();
            }
}
