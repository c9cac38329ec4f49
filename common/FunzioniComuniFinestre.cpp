#include "FunzioniComuniFinestre.h"
#include "BoxNumerico.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "daoerror.h"
#include "forms.h"
#include "membri.h"
#include "prompter.h"
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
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

} // namespace

void SelezionaTesto(QWidget &controllo)
{
    if (ModFormattazioneCampi::CaricamentoInCorso)
        return;
    controllo.setEnabled(true);
    const TipoControllo t = ModFormattazioneCampi::Tipo(controllo);
    if (t != TipoControllo::TextBox && t != TipoControllo::MaskEdBox)
        return;
    CasellaDiTesto c(static_cast<QLineEdit &>(controllo));
    c.setSelStart(0);
    c.setSelLength(int(c.Text().size()));
    c.SetFocus();
}

void AbilitaPerTipo(QWidget &controllo)
{
    const TipoControllo t = ModFormattazioneCampi::Tipo(controllo);
    if (conColore(t)) {
        controllo.setEnabled(true);
        ModFormattazioneCampi::ImpostaColoreSfondo(controllo, ModFormattazioneCampi::ColoreAbilitato());
    } else if (soloStato(t)) {
        controllo.setEnabled(true);
    } else if (t == TipoControllo::TreeView) {
        controllo.setVisible(true);
    }
}

void DisabilitaPerTipo(QWidget &controllo, bool svuota)
{
    const TipoControllo t = ModFormattazioneCampi::Tipo(controllo);
    if (conColore(t)) {
        controllo.setEnabled(false);
        ModFormattazioneCampi::ImpostaColoreSfondo(controllo, ModFormattazioneCampi::ColoreDisabilitato());
        if (svuota && t == TipoControllo::TextBox)
            static_cast<QLineEdit &>(controllo).clear();
    } else if (soloStato(t)) {
        controllo.setEnabled(false);
    } else if (t == TipoControllo::TreeView) {
        controllo.setVisible(false);
    }
}

void AbilitaControllo(QWidget &controllo)
{
    controllo.setEnabled(true);
    ModFormattazioneCampi::ImpostaColoreSfondo(controllo, ModFormattazioneCampi::ColoreAbilitato());
}

void DisabilitaControllo(QWidget &controllo)
{
    controllo.setEnabled(false);
    ModFormattazioneCampi::ImpostaColoreSfondo(controllo, ModFormattazioneCampi::ColoreDisabilitato());
}

bool ChiediSalvataggio(bool modificato, forms::Form &finestra)
{
    if (!modificato)
        return true;
    forms::Beep();
    const int risposta = forms::MsgBox(QStringLiteral("I dati sono stati modificati.") + QLatin1Char('\r')
                                           + QStringLiteral("Vuoi salvare?"),
                                       forms::vbQuestion | forms::vbYesNo, finestra.Caption());
    if (risposta == forms::vbNo)
        return true;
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
    // A panel not laid out yet is as wide as its contents ask.
    QList<int> virtuali;
    for (QScrollArea *s : finestra.findChildren<QScrollArea *>())
        if (s->widget())
            virtuali << Twips(qMax(s->widget()->width(), s->widget()->sizeHint().width()));
    auto *sw = qobject_cast<QMdiSubWindow *>(finestra.parentWidget());
    QWidget *esterna = sw ? static_cast<QWidget *>(sw) : &finestra;
    const QRect attuale(Twips(esterna->x()), Twips(esterna->y()), Twips(esterna->width()), Twips(esterna->height()));
    // Sizable: a window whose contents scroll (a panel, a list, a grid) and
    // can grow. Any other window keeps the size its layout gives it.
    const bool ridimensionabile = finestra.minimumSize() != finestra.maximumSize()
                                  && !finestra.findChildren<QAbstractScrollArea *>().isEmpty();
    const QRect r = PosizioneFinestraFiglia(altre, attuale, {Twips(principaleW->width()), Twips(principaleW->height())},
                                            ridimensionabile, adatta, virtuali);
    const QRect px(Pixel(r.left()), Pixel(r.top()), Pixel(r.width()), Pixel(r.height()));
    // A window placed as it loads is not yet in the main window's area: it is
    // placed as soon as it is.
    // Never smaller than its layout asks, its scrolling panels as wide as
    // their contents (they scroll up and down, not sideways): every field and
    // text in view, as far as the main window's area allows.
    const QSize disponibile = area->viewport()->size();
    auto colloca = [px, ridimensionabile, disponibile, f = &finestra](QWidget *w) {
        w->move(px.topLeft());
        QSize minima = w->sizeHint();
        minima.rwidth() += larghezzaPannelliNascosta(*f);
        if (!disponibile.isEmpty())
            minima = minima.boundedTo(disponibile);
        w->resize((ridimensionabile ? px.size() : w->size()).expandedTo(minima));
    };
    if (sw) {
        colloca(sw);
        return;
    }
    QTimer::singleShot(0, &finestra, [f = QPointer<forms::Form>(&finestra), colloca] {
        if (auto *s = f ? qobject_cast<QMdiSubWindow *>(f->parentWidget()) : nullptr)
            colloca(s);
    });
}

void CentraForm(QWidget &finestra)
{
    QScreen *schermo = finestra.screen() ? finestra.screen() : QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    const QRect s = schermo->geometry();
    const QSize f = finestra.frameGeometry().size();
    finestra.move(s.left() + (s.width() - f.width()) / 2, s.top() + (s.height() - f.height()) / 2);
}

QRect PosizioneFinestraFiglia(const QList<QPoint> &altre, QRect finestra, QSize principale, bool ridimensionabile,
                              bool adatta, const QList<int> &larghezzeVirtuali)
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
        finestra.moveTo(maxLeft + 300, maxTop + 300);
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
