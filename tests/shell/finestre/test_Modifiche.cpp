// The changed flag of the record windows whose records hold dates, and of
// the movement window, as the clerk meets it: a record loaded, walked by Tab
// and by a click into every box, and the keys that leave a date box as it
// was (a digit typed at the end of a full date, Backspace and Delete in an
// empty one, a paste at the end of a full one): closing asks nothing. A date
// really changed: closing asks, Sì saves it, and the record shows it again.
#include "FinestraRegistro.h"
#include "FinestreDemo.h"
#include "FinestraRecord.h"
#include "frmMovimentiMagazzino.h"
#include "support/RicercaFinta.h"
#include <QClipboard>
#include <QPlainTextEdit>

namespace {

using namespace Qt::Literals::StringLiterals;

const QString kDomanda = u"I dati sono stati modificati.\rVuoi salvare?"_s;

bool maschera(const QLineEdit *e) { return e->inputMask().startsWith(u"99/99/9999"_s); }
bool piena(const QLineEdit *e) { return e->text().contains(QRegularExpression(u"[0-9]"_s)); }

// The boxes the clerk can click into, in the order the window holds them.
QList<QWidget *> caselle(QWidget *finestra)
{
    QList<QWidget *> r;
    for (QWidget *w : finestra->findChildren<QWidget *>()) {
        auto *e = qobject_cast<QLineEdit *>(w);
        if (!(e && !e->isReadOnly()) && !qobject_cast<QPlainTextEdit *>(w))
            continue;
        if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            r << w;
    }
    return r;
}

// The keys that leave a date box as it was, in the state it is in.
void tastiSenzaEffetto(QLineEdit *d)
{
    clic(d);
    if (piena(d)) {
        d->end(false);
        QTest::keyClick(d, Qt::Key_5);
        QApplication::clipboard()->setText(u"12"_s);
        d->end(false);
        QTest::keyClick(d, Qt::Key_V, Qt::ControlModifier);
    } else {
        d->home(false);
        QTest::keyClick(d, Qt::Key_Backspace);
        QTest::keyClick(d, Qt::Key_Delete);
    }
    QApplication::processEvents();
}

// Tab through the window from `primo`, a click into every box, the keys that
// change nothing in each date box full and empty (the other state written by
// the window, the user elsewhere): none of it marks the record.
void percorri(forms::Form *f, QWidget *primo)
{
    primo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QList<QWidget *> tutte = caselle(f);
    for (int i = 0; i < tutte.size() + 10; ++i)
        tab();
    auto *r = dynamic_cast<forms::Registrabile *>(f);
    ASSERT_FALSE(r->Modificato()) << "by Tab";
    for (QWidget *w : tutte) {
        clic(w);
        ASSERT_FALSE(r->Modificato()) << "a click into " << w->objectName().toStdString() << " of "
                                      << w->parentWidget()->objectName().toStdString();
    }
    QWidget *altrove = nullptr;
    for (QWidget *w : tutte)
        if (auto *e = qobject_cast<QLineEdit *>(w); !e || !maschera(e))
            altrove = w;
    for (QWidget *w : tutte) {
        auto *d = qobject_cast<QLineEdit *>(w);
        if (!d || !maschera(d))
            continue;
        SCOPED_TRACE(d->objectName().toStdString());
        tastiSenzaEffetto(d);
        ASSERT_FALSE(r->Modificato()) << d->text().toStdString();
        if (altrove)
            clic(altrove);
        d->setText(piena(d) ? QString() : u"01/01/2020"_s);
        ASSERT_FALSE(r->Modificato()) << "written by the window";
        tastiSenzaEffetto(d);
        ASSERT_FALSE(r->Modificato()) << d->text().toStdString();
    }
}

class Modifiche : public FinestreDemo {
public:
    Modifiche() { ModFormattazioneCampi::ServerRicerca = std::make_unique<RicercaFinta>(); }
    ~Modifiche() override { ModFormattazioneCampi::ServerRicerca.reset(); }
    // Closed as the user closes it, the question answered `risposta`: the
    // questions asked.
    QStringList chiudi(forms::Form *f, std::optional<int> risposta = std::nullopt)
    {
        prompter.clear();
        if (risposta)
            prompter.answer(*risposta);
        const QPointer<forms::Form> finestra = f;
        f->Unload();
        QApplication::processEvents();
        EXPECT_TRUE(finestra.isNull() || !finestra->isVisible()) << prompter.prompts().join(u" | "_s).toStdString();
        return prompter.prompts();
    }
};

struct FinestraDate {
    const char *nome;
    QStringList chiave;
    const char *prima = nullptr;   // a statement that makes the company fit the window's dates
};
void PrintTo(const FinestraDate &f, std::ostream *os) { *os << f.nome; }

class OgniFinestraConDate : public Modifiche, public testing::WithParamInterface<FinestraDate> {
public:
    registries::FinestraRegistro *carica()
    {
        auto *f = apri<registries::FinestraRegistro>(QLatin1String(GetParam().nome));
        for (int i = 0; i < GetParam().chiave.size(); ++i) {
            digita(f->CampoChiave(i), GetParam().chiave[i]);
            tab();
        }
        EXPECT_EQ(f->Tag(), u"DATI"_s);
        return f;
    }
};

} // namespace

TEST_P(OgniFinestraConDate, WalkedAndLeftAsItWasItAsksNothingChangedItSaves)
{
    if (GetParam().prima)
        FunzioniComuni::Contesto().DbAzienda.Execute(QLatin1String(GetParam().prima));
    registries::FinestraRegistro *f = carica();
    percorri(f, f->PrimoDato());
    EXPECT_EQ(chiudi(f), QStringList{});

    // The first date the clerk can change, changed.
    f = carica();
    QLineEdit *data = nullptr;
    for (const FunzioniComuni::Campo &c : f->Campi().Campi())
        if (auto *e = qobject_cast<QLineEdit *>(f->Campi().Controllo(c));
            !data && c.tipo == FunzioniComuni::TipoCampo::Data && e && e->isVisible() && e->isEnabled())
            data = e;
    ASSERT_NE(data, nullptr);
    const QString nome = data->objectName();
    clic(data);
    data->selectAll();
    QTest::keyClicks(data, u"15032021"_s);
    tab();
    EXPECT_TRUE(f->Modificato());
    EXPECT_EQ(chiudi(f, forms::vbYes), QStringList{kDomanda});
    f = carica();
    EXPECT_EQ(f->findChild<QLineEdit *>(nome)->text(), u"15/03/2021"_s);
}

INSTANTIATE_TEST_SUITE_P(Anagrafiche, OgniFinestraConDate,
                         testing::Values(FinestraDate{"frmAgenti", {u"1"_s}}, FinestraDate{"frmAnagraficaClienti", {u"1"_s}},
                                         FinestraDate{"frmAnagraficheComuni", {u"1"_s}},
                                         FinestraDate{"frmValute", {u"3"_s}},
                                         FinestraDate{"frmBancheAzienda", {u"3069"_s, u"1600"_s},
                                                      "UPDATE [Tabella Azienda] SET [Autorizzazione bolli] = 1"}));
INSTANTIATE_TEST_SUITE_P(Articoli, OgniFinestraConDate,
                         testing::Values(FinestraDate{"frmAnagraficaArticoli", {u"VT0435TC"_s},
                                                      "UPDATE [Anagrafica Articoli] SET [Codice Fornitore 1] = '000001' "
                                                      "WHERE [Codice Articolo] = 'VT0435TC'"},
                                         FinestraDate{"frmContabileArticoli", {u"VT0435TC"_s}},
                                         FinestraDate{"frmUltimiPrezzi", {u"3"_s, u"MART500"_s}},
                                         FinestraDate{"frmContrattiPeriodici", {u"MANUT-EL"_s, u"5"_s}}));
INSTANTIATE_TEST_SUITE_P(Distinte, OgniFinestraConDate,
                         testing::Values(FinestraDate{"frmDistinteBasi", {u"QE-MONO-01"_s}},
                                         FinestraDate{"frmSchedeLavorazione", {u"QEM01"_s}}));

// The record windows whose changed flag has wiring of their own beside the
// table of their fields (option groups, stock rows, mirrors, lists): loaded
// and walked, they ask nothing.
class OgniFinestraConFlagProprio : public OgniFinestraConDate {};

TEST_P(OgniFinestraConFlagProprio, WalkedItAsksNothing)
{
    auto *f = apri<FinestraRecord>(QLatin1String(GetParam().nome));
    QWidget *primo = caselle(f).value(0);
    if (auto *r = dynamic_cast<registries::FinestraRegistro *>(f)) {
        for (int i = 0; i < GetParam().chiave.size(); ++i) {
            digita(r->CampoChiave(i), GetParam().chiave[i]);
            tab();
        }
        ASSERT_EQ(f->Tag(), u"DATI"_s);
        primo = r->PrimoDato();
    }
    f->setModificato(false);   // a window of one record may open changed (a new company's defaults)
    ASSERT_NE(primo, nullptr);
    percorri(f, primo);
    EXPECT_EQ(chiudi(f), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Registri, OgniFinestraConFlagProprio,
                         testing::Values(FinestraDate{"frmCodiciIva", {u"22"_s}}, FinestraDate{"frmPagamenti", {u"7"_s}},
                                         FinestraDate{"frmSpedizioni", {u"3"_s}}, FinestraDate{"frmZoneSottozone", {u"01"_s}},
                                         FinestraDate{"frmDestinazioni", {u"1"_s, u"01"_s}},
                                         FinestraDate{"frmCausaliMagazzino", {u"15"_s}}, FinestraDate{"frmScorte", {u"VT0435TC"_s}},
                                         FinestraDate{"frmAzienda", {}}, FinestraDate{"frmParAzienda", {}},
                                         FinestraDate{"frmGruppiMerceologici", {}}));

// Movement 2 loaded: the walk asks nothing (a click into the empty
// "Spese", then into "Documento", among them); the document date changed
// asks, Sì saves it.
TEST_F(Modifiche, TheMovementWindowAsksOnlyAfterAChange)
{
    const auto carica = [this] {
        auto *f = apri<frmMovimentiMagazzino>(u"frmMovimentiMagazzino"_s);
        digita(f->txtNumReg, u"2"_s);
        tab();
        EXPECT_FALSE(f->txtNumReg->isEnabled());
        return f;
    };
    frmMovimentiMagazzino *f = carica();
    ASSERT_GT(f->lstMovimenti->count(), 0);
    clic(f->txtSpese->txtValuta());
    clic(f->txtNumeroDocumento);
    EXPECT_FALSE(f->Modificato());
    percorri(f, f->txtCodiceCausale);
    EXPECT_EQ(chiudi(f), QStringList{});

    f = carica();
    clic(f->txtDataDocumento);
    f->txtDataDocumento->selectAll();
    QTest::keyClicks(f->txtDataDocumento, u"03022025"_s);
    tab();
    EXPECT_TRUE(f->Modificato());
    EXPECT_EQ(chiudi(f, forms::vbYes), QStringList{kDomanda});
    f = carica();
    EXPECT_EQ(f->txtDataDocumento->text(), u"03/02/2025"_s);
}
