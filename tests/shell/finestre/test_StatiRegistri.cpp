// Every registry window (every window built on the record window with a
// key), opened from its menu item as the clerk opens it, in its two modes
// reached by every way there is to them: key mode fresh and after "Salva";
// data mode on the first record reached by "Precedente" (or by its key in a
// window without steps), by its key typed, after "Ripristina", and by
// "Successivo" and "Precedente" from it. In each mode the window's controls
// (enabled, shown) are the same whatever way led there, but where the
// window's rules make "Ripristina" clear it (key mode then); a disabled box
// never shows the enabled colour.
#include "BoxNumerico.h"
#include "FinestraRegistro.h"
#include "FinestreDemo.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "support/RicercaFinta.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QMap>
#include <QRadioButton>

namespace stati_registri {

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

// The state of every control of a window: enabled, shown.
using Stati = QMap<QString, QString>;

Stati stati(forms::Form *f)
{
    Stati s;
    for (QWidget *c : mfc::Controlli(*f)) {
        QString nome = c->objectName();
        while (s.contains(nome))
            nome += u'\'';
        s.insert(nome, QString(c->isEnabled() ? u"abilitato"_s : u"disabilitato"_s)
                           + (c->isVisibleTo(f) ? QString() : u", nascosto"_s));
    }
    return s;
}

// The controls whose state differs between two snapshots.
QStringList differenze(const Stati &attese, const Stati &viste)
{
    QStringList r;
    for (auto i = attese.begin(); i != attese.end(); ++i)
        if (viste.value(i.key()) != i.value())
            r << u"%1 %2 (not %3)"_s.arg(i.key(), viste.value(i.key()), i.value());
    return r;
}

// The boxes that show the enabled colour while disabled.
QStringList bianchiDisabilitati(forms::Form *f)
{
    QStringList r;
    for (QWidget *c : mfc::Controlli(*f)) {
        const bool casella = qobject_cast<QLineEdit *>(c) || qobject_cast<BoxNumerico *>(c);
        if (casella && !c->isEnabled() && c->isVisibleTo(f) && mfc::ColoreSfondo(*c) == mfc::ColoreAbilitato())
            r << c->objectName();
    }
    return r;
}

struct Registro {
    const char *voce;       // the menu item
    const char *finestra;
    // A window without steps: the record loaded by its key, typed part
    // after part (control, text).
    QList<QPair<QString, QString>> chiave = {};
    // "Ripristina" clears the window, a stored record too: back to key mode.
    bool ripristinoSvuota = false;
};
void PrintTo(const Registro &r, std::ostream *os) { *os << r.finestra << " (" << r.voce << ")"; }

class StatiRegistri : public FinestreDemo, public testing::WithParamInterface<Registro> {
public:
    StatiRegistri() { mfc::ServerRicerca = std::make_unique<RicercaFinta>(); }
    ~StatiRegistri() override { mfc::ServerRicerca.reset(); }

    // The window as the menu item opens it, `giro` run while it is shown (a
    // modal one as it shows).
    void conFinestra(const std::function<void(forms::Form *)> &giro)
    {
        const QString nome = QLatin1String(GetParam().finestra);
        bool fatto = false;
        forms::QuandoModale(nome, [&](forms::Form *f) {
            fatto = true;
            giro(f);
            if (auto *r = dynamic_cast<forms::Registrabile *>(f))
                r->setModificato(false);
            f->Unload();
        });
        const QList<forms::Form *> prima = forms::Forms();
        principale->Voce(QLatin1String(GetParam().voce))->trigger();
        QApplication::processEvents();
        forms::AnnullaQuandoModale();
        if (fatto)
            return;
        for (forms::Form *f : forms::Forms())
            if (!prima.contains(f) && f->objectName() == nome) {
                giro(f);
                return;
            }
        ADD_FAILURE() << "the menu item opened no " << nome.toStdString();
    }
};

// The key's parts, as the clerk types them: the controls that key mode
// enables and data mode disables, in the window's Tab order, with what they
// hold on the record loaded.
struct Parte {
    QPointer<QWidget> controllo;
    QString testo;
    int indice = -1;
    bool scelta = false;
};

QList<Parte> partiDellaChiave(forms::Form *f, const Stati &chiave, const Stati &dati)
{
    QList<Parte> r;
    QList<QWidget *> ordine;
    for (QWidget *w = f->nextInFocusChain(); w && w != f && !ordine.contains(w); w = w->nextInFocusChain())
        ordine << w;
    for (QWidget *w : ordine) {
        const QString nome = w->objectName();
        if (!chiave.value(nome).startsWith(u"abilitato"_s) || !dati.value(nome).startsWith(u"disabilitato"_s))
            continue;
        Parte p;
        p.controllo = w;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            p.testo = e->text();
        else if (auto *c = qobject_cast<QComboBox *>(w))
            p.indice = c->currentIndex();
        else if (auto *o = qobject_cast<QRadioButton *>(w))
            p.scelta = o->isChecked();
        else
            continue;
        r << p;
    }
    // A registry's key typed part after part, its choices (a kind, a type)
    // before its codes.
    if (auto *registro = dynamic_cast<registries::FinestraRegistro *>(f)) {
        const auto posto = [registro](const Parte &p) {
            for (int i = 0; registro->CampoChiave(i); ++i)
                if (registro->CampoChiave(i) == p.controllo)
                    return i + 1;
            return qobject_cast<QLineEdit *>(p.controllo.data()) ? 100 : 0;
        };
        std::stable_sort(r.begin(), r.end(), [&](const Parte &a, const Parte &b) { return posto(a) < posto(b); });
    }
    return r;
}

void digitaChiave(const QList<Parte> &parti)
{
    for (const Parte &p : parti) {
        if (!p.controllo)
            continue;
        if (auto *c = qobject_cast<QComboBox *>(p.controllo.data())) {
            c->setFocus(Qt::TabFocusReason);
            QTest::keyClick(c, Qt::Key_Home);
            for (int i = 0; i < p.indice; ++i)
                QTest::keyClick(c, Qt::Key_Down);
        } else if (auto *o = qobject_cast<QRadioButton *>(p.controllo.data())) {
            if (p.scelta)
                clic(o);
            continue;
        } else {
            digita(p.controllo, p.testo);
        }
        QApplication::processEvents();
        tab();
    }
}

} // namespace stati_registri

using namespace stati_registri;
using namespace Qt::Literals::StringLiterals;

TEST_P(StatiRegistri, EachModeShowsTheSameControlsWhicheverWayItWasReached)
{
    QStringList problemi;
    const auto esamina = [&](forms::Form *f, const QString &quando, const Stati *attese) {
        QApplication::processEvents();
        const Stati s = stati(f);
        if (attese)
            for (const QString &d : differenze(*attese, s))
                problemi << quando + u": "_s + d;
        for (const QString &b : bianchiDisabilitati(f))
            problemi << quando + u": "_s + b + u" disabled and white"_s;
        return s;
    };
    conFinestra([&](forms::Form *f) {
        const auto pulsante = [f](const QString &nome) {
            auto *b = f->findChild<QAbstractButton *>(nome);
            return b && b->isVisibleTo(f) ? b : nullptr;
        };
        QAbstractButton *pre = pulsante(u"cmdPre"_s), *suc = pulsante(u"cmdSuc"_s);
        QAbstractButton *salva = pulsante(u"cmdNuovo"_s), *ripristina = pulsante(u"cmdRipristina"_s);
        ASSERT_TRUE(salva);
        const Stati chiave = esamina(f, u"fresh"_s, nullptr);

        // The first record, by "Precedente" from the blank key, or by its key.
        QList<Parte> parti;
        for (const auto &[nome, testo] : GetParam().chiave) {
            Parte p;
            p.controllo = f->findChild<QLineEdit *>(nome);
            p.testo = testo;
            ASSERT_TRUE(p.controllo) << nome.toStdString();
            parti << p;
        }
        if (parti.isEmpty()) {
            ASSERT_TRUE(pre) << "no steps and no key to type";
            clic(pre);
        } else {
            digitaChiave(parti);
        }
        ASSERT_EQ(f->Tag(), u"DATI"_s) << "the first record was not loaded";
        const Stati dati = esamina(f, pre ? u"after \"Precedente\""_s : u"the key typed"_s, nullptr);
        if (parti.isEmpty())
            parti = partiDellaChiave(f, chiave, dati);
        ASSERT_FALSE(parti.isEmpty());

        clic(salva);
        EXPECT_NE(f->Tag(), u"DATI"_s) << "\"Salva\" " << prompter.prompts().join(u" | "_s).toStdString();
        esamina(f, u"key mode after \"Salva\""_s, &chiave);

        digitaChiave(parti);
        ASSERT_EQ(f->Tag(), u"DATI"_s) << "the key typed loaded nothing";
        esamina(f, u"the key typed after \"Salva\""_s, &dati);

        if (ripristina) {
            clic(ripristina);
            esamina(f, u"after \"Ripristina\""_s, GetParam().ripristinoSvuota ? &chiave : &dati);
        }
        if (pre && suc && f->Tag() == u"DATI"_s) {
            clic(suc);
            clic(pre);
            esamina(f, u"after \"Successivo\" and \"Precedente\""_s, &dati);
        }
        if (f->Tag() != u"DATI"_s)
            digitaChiave(parti);
        clic(salva);
        esamina(f, u"key mode after \"Salva\" again"_s, &chiave);
    });
    EXPECT_EQ(problemi, QStringList{}) << problemi.join(u"\n"_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Archivi, StatiRegistri,
    testing::Values(Registro{"mnuClienti", "frmAnagraficaClienti"}, Registro{"mnuFornitori", "frmAnagraficaClienti"},
                    Registro{"mnuAgenti", "frmAgenti"}, Registro{"mnuAnagraficheComuni", "frmAnagraficheComuni"},
                    Registro{"mnuGruppiCliFor", "frmGruppiCliFor"}, Registro{"MnuDestinazioni", "frmDestinazioni"},
                    Registro{"mnuDatiDDT", "frmSpedizioni"}, Registro{"mnuBancheClienti", "frmBancheClienti", {{u"txtCodiceBanca"_s, u"03069"_s}}, true},
                    Registro{"mnuZoneSottozone", "frmZoneSottozone", {{u"txtCodiceZona"_s, u"01"_s}}, true}, Registro{"mnuNazioni", "frmNazioni"},
                    Registro{"mnuValute", "frmValute"}, Registro{"mnuStoricoCambi", "frmStoricoCambi"},
                    Registro{"mnuPagamenti", "frmPagamenti"}, Registro{"mnuContrattiPeriodici", "frmContrattiPeriodici"},
                    Registro{"mnuCodiciIva", "frmCodiciIva"}, Registro{"mnuBancheAzienda", "frmBancheAzienda"}));
INSTANTIATE_TEST_SUITE_P(
    Magazzino, StatiRegistri,
    testing::Values(Registro{"mnuGruppiMerceologici", "frmGruppiMerceologici", {{u"txtCodiceGruppo"_s, u"FE"_s}}, true},
                    Registro{"mnuAnagraficaListini", "frmAnagraficaListini"}, Registro{"mnuLineeProdotto", "frmLineeProdotto"},
                    Registro{"mnuCausaliMagazzino", "frmCausaliMagazzino"}, Registro{"mnuArticoli", "frmAnagraficaArticoli"},
                    Registro{"mnuCodiciAggiuntivi", "frmCodiciAggiuntivi"}, Registro{"mnuUltimiPrezzi", "frmUltimiPrezzi"},
                    Registro{"mnuContabileArticoli", "frmContabileArticoli"}, Registro{"mnuTabellaScorte", "frmScorte"}));
INSTANTIATE_TEST_SUITE_P(Ordini, StatiRegistri, testing::Values(Registro{"mnuCausaliEvasione", "frmCausaliEvasione"}));
INSTANTIATE_TEST_SUITE_P(
    Distinte, StatiRegistri,
    testing::Values(Registro{"mnuCentriLavoro", "frmCentriLavoro"}, Registro{"mnuSchedeLavorazione", "frmSchedeLavorazione"},
                    Registro{"mnuDistinteBasi", "frmDistinteBasi"},
                    Registro{"mnuManipolazioniDiba", "frmManipolazioneDistinteBasi"}));
