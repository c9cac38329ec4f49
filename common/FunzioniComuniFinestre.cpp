#include "FunzioniComuniFinestre.h"
#include "BoxNumerico.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "daoerror.h"
#include "forms.h"
#include "membri.h"
#include "prompter.h"
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace FunzioniComuni {

using ModFormattazioneCampi::TipoControllo;

namespace {

// Fields, lists and grids show their state in their colour.
bool conColore(TipoControllo t)
{
    switch (t) {
    case TipoControllo::TextBox: case TipoControllo::TextBoxMultiriga: case TipoControllo::MaskEdBox:
    case TipoControllo::ValutaBox: case TipoControllo::CambioBox: case TipoControllo::PrezzoBox:
    case TipoControllo::QuantitaBox: case TipoControllo::ListBox: case TipoControllo::ComboBox:
    case TipoControllo::Grid: case TipoControllo::ListView:
        return true;
    default:
        return false;
    }
}

bool soloStato(TipoControllo t)
{
    return t == TipoControllo::CommandButton || t == TipoControllo::CheckBox || t == TipoControllo::OptionButton
           || t == TipoControllo::Label;
}

// How much wider than their own size hint the window's scrolling panels
// must be to show their contents' whole width.
int larghezzaPannelliNascosta(const QWidget &finestra)
{
    int nascosta = 0;
    for (const QScrollArea *s : finestra.findChildren<QScrollArea *>())
        if (s->widget())
            nascosta += qMax(0, s->widget()->sizeHint().width() + s->verticalScrollBar()->sizeHint().width()
                                    + 2 * s->frameWidth() - s->sizeHint().width());
    return nascosta;
}

// Runs `colloca` once, when the window has shown in the main window's area.
class AllaVistaNellArea : public QObject {
public:
    AllaVistaNellArea(QWidget &finestra, std::function<void(QMdiSubWindow *)> colloca)
        : QObject(&finestra), colloca_(std::move(colloca))
    {
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *f = qobject_cast<QWidget *>(o);
        if (e->type() != QEvent::Show || !f || !qobject_cast<QMdiSubWindow *>(f->parentWidget()))
            return false;
        f->removeEventFilter(this);
        QTimer::singleShot(0, f, [f = QPointer<QWidget>(f), colloca = colloca_] {
            if (auto *s = f ? qobject_cast<QMdiSubWindow *>(f->parentWidget()) : nullptr)
                colloca(s);
        });
        deleteLater();
        return false;
    }

private:
    std::function<void(QMdiSubWindow *)> colloca_;
};

} // namespace

void SelezionaTesto(QWidget &controllo)
{
    if (ModFormattazioneCampi::CaricamentoInCorso)
        return;
    controllo.setEnabled(true);
    switch (ModFormattazioneCampi::Tipo(controllo)) {
    case TipoControllo::TextBox: case TipoControllo::MaskEdBox:
    case TipoControllo::ValutaBox: case TipoControllo::CambioBox: case TipoControllo::PrezzoBox:
    case TipoControllo::QuantitaBox:
        break;
    default:
        return;
    }
    // A number box takes the selection and the focus in its own text box.
    std::optional<CasellaDiTesto> c = CasellaDi(controllo);
    if (!c)
        return;
    c->setSelStart(0);
    c->setSelLength(int(c->Text().size()));
    c->SetFocus();
}

void ImpostaStatoPerTipo(QWidget &controllo, TipoControllo t, bool abilitato)
{
    if (conColore(t)) {
        controllo.setEnabled(abilitato);
        if (abilitato)
            ModFormattazioneCampi::ImpostaColoreSfondoDelloStato(controllo, ModFormattazioneCampi::ColoreARiposo(controllo),
                                                                 controllo.isEnabled());
        else
            ModFormattazioneCampi::ImpostaColoreSfondoDelloStato(controllo, ModFormattazioneCampi::ColoreDisabilitato(), false);
    } else if (soloStato(t)) {
        controllo.setEnabled(abilitato);
    } else if (t == TipoControllo::TreeView) {
        controllo.setVisible(abilitato);
    }
}

void AbilitaPerTipo(QWidget &controllo) { ImpostaStatoPerTipo(controllo, ModFormattazioneCampi::Tipo(controllo), true); }

void DisabilitaPerTipo(QWidget &controllo, bool svuota)
{
    const TipoControllo t = ModFormattazioneCampi::Tipo(controllo);
    ImpostaStatoPerTipo(controllo, t, false);
    if (svuota && t == TipoControllo::TextBox)
        static_cast<QLineEdit &>(controllo).clear();
}

void AbilitaControllo(QWidget &controllo)
{
    controllo.setEnabled(true);
    ModFormattazioneCampi::ImpostaColoreSfondoDelloStato(controllo, ModFormattazioneCampi::ColoreARiposo(controllo),
                                                         controllo.isEnabled());
}

void DisabilitaControllo(QWidget &controllo)
{
    controllo.setEnabled(false);
    ModFormattazioneCampi::ImpostaColoreSfondoDelloStato(controllo, ModFormattazioneCampi::ColoreDisabilitato(), false);
}

bool ChiediSalvataggio(bool modificato, forms::Form &finestra, bool chiusura)
{
    if (!modificato)
        return true;
    forms::Beep();
    const int risposta = forms::MsgBox(QStringLiteral("I dati sono stati modificati.") + QLatin1Char('\r')
                                           + QStringLiteral("Vuoi salvare?"),
                                       forms::vbQuestion | forms::vbYesNo, finestra.Caption());
    if (risposta == forms::vbNo)
        return true;
    if (chiusura && !finestra.LasciaCampoAttivo())
        return false;
    auto *registro = dynamic_cast<forms::Registrabile *>(&finestra);
    if (!registro)
        throw dao::DaoError(438, QStringLiteral("Proprietà o metodo non supportati dall'oggetto"));
    if (!registro->Verifica_campi_obbligatori())
        return false;
    // A save that failed leaves the user on the record, with the changes.
    return registro->Salva_Record();
}

void PosizionaForm(forms::Form &finestra, bool adatta)
{
    forms::FinestraPrincipale *principale = forms::finestraPrincipale();
    auto *principaleW = dynamic_cast<QWidget *>(principale);
    QMdiArea *area = principale ? principale->AreaFigli() : nullptr;
    if (!principaleW || !area)
        return;
    QList<QPoint> altre;
    for (forms::Form *f : forms::Forms()) {
        auto *sw = qobject_cast<QMdiSubWindow *>(f->parentWidget());
        if (f == &finestra || !sw || sw->mdiArea() != area || sw->isMinimized() || sw->isMaximized())
            continue;
        altre << QPoint(Twips(sw->x()), Twips(sw->y()));
    }
    // A window placed as it loads is not yet in the main window's area: it is
    // placed as soon as it is, on its layout as it stands then. One that the
    // area opened maximised, as the window before it was, stays so, covering
    // the others: restored, it takes the size it was shown with.
    auto colloca = [altre, adatta, area, principaleW, f = &finestra](QMdiSubWindow *w) {
        if (w->isMaximized())
            return;
        // A panel not laid out yet is as wide as its contents ask.
        QList<int> virtuali;
        for (QScrollArea *s : f->findChildren<QScrollArea *>())
            if (s->widget())
                virtuali << Twips(qMax(s->widget()->width(), s->widget()->sizeHint().width()));
        const QRect attuale(Twips(w->x()), Twips(w->y()), Twips(w->width()), Twips(w->height()));
        // Sizable: a window whose contents scroll (a panel, a list, a grid) and
        // can grow. Any other window keeps the size its layout gives it.
        // (A panel without a name only lets a window shorter than its fields scroll.)
        const QList<QAbstractScrollArea *> scorrevoli = f->findChildren<QAbstractScrollArea *>();
        const bool ridimensionabile =
            f->minimumSize() != f->maximumSize() && std::any_of(scorrevoli.cbegin(), scorrevoli.cend(), [](const QAbstractScrollArea *a) {
                return !qobject_cast<const QScrollArea *>(a) || !a->objectName().isEmpty();
            });
        const QSize disponibile = area->viewport()->size();
        const QSize principalePx = principaleW->size();
        QSize intera = forms::DimensioneIntera(*f, *w).expandedTo(w->size());
        // The next window of the cascade leaves the title bar above it whole.
        const int passo = qMax(300, Twips(f->y()));
        const auto posizione = [&] {
            return PosizioneFinestraFiglia(altre, attuale, {Twips(principalePx.width()), Twips(principalePx.height())},
                                           ridimensionabile, adatta, virtuali, {Twips(intera.width()), Twips(intera.height())},
                                           {Twips(disponibile.width()), Twips(disponibile.height())}, passo);
        };
        QRect r = posizione();
        // Cut in height by the area, its panel scrolls up and down: the scroll
        // bar beside the contents, not over them.
        if (Pixel(r.height()) < intera.height() && f->findChild<QScrollArea *>()) {
            intera.rwidth() += f->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, f);
            r = posizione();
        }
        w->move(Pixel(r.left()), Pixel(r.top()));
        if (Twips(principalePx.width()) > kPrincipalePiccola) {
            w->resize(Pixel(r.width()), Pixel(r.height()));
            return;
        }
        // Never smaller than its layout asks, its scrolling panels as wide as
        // their contents (they scroll up and down, not sideways): every field
        // and text in view, as far as the main window's area allows.
        QSize minima = w->sizeHint();
        minima.rwidth() += larghezzaPannelliNascosta(*f);
        if (!disponibile.isEmpty())
            minima = minima.boundedTo(disponibile);
        w->resize((ridimensionabile ? QSize(Pixel(r.width()), Pixel(r.height())) : w->size()).expandedTo(minima));
    };
    if (auto *sw = qobject_cast<QMdiSubWindow *>(finestra.parentWidget())) {
        colloca(sw);
        return;
    }
    // Shown in the area (a load that lets the events run is still not
    // there), it is placed once that showing has laid it out.
    finestra.installEventFilter(new AllaVistaNellArea(finestra, colloca));
}

void AllargaPerLaGriglia(QWidget &finestra, QAbstractItemView &griglia)
{
    QTimer::singleShot(0, &griglia, [f = QPointer<QWidget>(&finestra), g = QPointer<QAbstractItemView>(&griglia)] {
        if (!f || !g || !g->isVisible())
            return;
        const QHeaderView *h = nullptr;
        if (auto *t = qobject_cast<QTableView *>(g.data()))
            h = t->horizontalHeader();
        else if (auto *t = qobject_cast<QTreeView *>(g.data()))
            h = t->header();
        const int manca = h ? h->length() - g->viewport()->width() : 0;
        if (manca <= 0)
            return;
        if (auto *sw = qobject_cast<QMdiSubWindow *>(f->parentWidget()); sw && sw->mdiArea()) {
            if (sw->isMaximized() || sw->isMinimized())
                return;
            const QSize area = sw->mdiArea()->viewport()->size();
            QRect r = sw->geometry();
            r.setWidth(qMin(r.width() + manca, area.width()));
            sw->setGeometry(forms::NelleMisure(r, area));
        } else if (f->isWindow() && !f->isMaximized()) {
            const QScreen *s = forms::SchermoDelProgramma(f);
            const QMargins m = forms::CorniceFinestra(*f);
            const int spazio = s ? s->availableGeometry().width() - m.left() - m.right() : f->width() + manca;
            forms::Ridimensiona(*f, QSize(qMin(f->width() + manca, spazio), f->height()));
            forms::SulloSchermo(*f);
        }
    });
}

bool LasciatoSenzaConvalida(QWidget &campo)
{
    QWidget *ora = QApplication::focusWidget();
    if (!ora || ora == &campo || campo.isAncestorOf(ora))
        return false;
    if (forms::finestraDi(ora) != forms::finestraDi(&campo))
        return true;
    const QVariant convalida = ora->property("CausesValidation");
    return convalida.isValid() && !convalida.toBool();
}

void InvioApreLaRiga(QAbstractItemView &lista, std::function<void()> apri)
{
    forms::Eventi &ev = forms::eventi(&lista);
    ev.KeyDown = [prima = ev.KeyDown, apri = std::move(apri)](int &k, int shift) {
        if (k == forms::vbKeyReturn && shift == 0) {
            k = 0;
            apri();
            return;
        }
        if (prima)
            prima(k, shift);
    };
}

void CentraForm(QWidget &finestra)
{
    QScreen *schermo = forms::SchermoDelProgramma(&finestra);
    if (!schermo)
        return;
    if (finestra.isWindow() && finestra.screen() != schermo)
        finestra.setScreen(schermo);
    // A dialog nobody sized yet takes its layout's size as it is shown:
    // centred at that size, its whole layout as far as the screen allows,
    // measured in the fonts its style gives it when it shows.
    finestra.ensurePolished();
    if (finestra.isWindow() && !finestra.testAttribute(Qt::WA_Resized))
        finestra.adjustSize();
    const QRect s = schermo->availableGeometry();
    // With its frame: the title bar is on the screen too.
    const QMargins m = forms::CorniceFinestra(finestra);
    const QSize cornice(m.left() + m.right(), m.top() + m.bottom());
    if (finestra.isWindow())
        forms::Ridimensiona(finestra, finestra.size().expandedTo(forms::DimensioneIntera(finestra, finestra)).boundedTo(s.size() - cornice));
    forms::CentraCornice(finestra, s);
}

QRect PosizioneFinestraFiglia(const QList<QPoint> &altre, QRect finestra, QSize principale, bool ridimensionabile,
                              bool adatta, const QList<int> &larghezzeVirtuali, QSize intera, QSize area, int passo)
{
    int maxLeft = 0;
    int maxTop = 0;
    for (const QPoint &p : altre) {
        maxLeft = qMax(maxLeft, p.x());
        maxTop = qMax(maxTop, p.y());
    }
    if (maxLeft == 0 && maxTop == 0)
        finestra.moveTo(50, 50);
    else
        finestra.moveTo(maxLeft + passo, maxTop + passo);
    if (principale.width() > kPrincipalePiccola) {
        if (intera.isValid()) {
            finestra.setSize(intera);
            if (area.isValid())
                finestra = forms::NelleMisure(finestra, area);
        }
        return finestra;
    }
    if (!ridimensionabile)
        return finestra;
    finestra.setHeight(principale.height() - finestra.top() - 1550);
    finestra.setWidth(principale.width() < 9870 ? principale.width() - finestra.left() - 350 : 9670);
    if (adatta)
        for (int virtuale : larghezzeVirtuali)
            if (virtuale < finestra.width())
                finestra.setWidth(virtuale + 600);
    return finestra;
}

} // namespace FunzioniComuni
