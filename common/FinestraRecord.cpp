#include "FinestraRecord.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "RigheAdattabili.h"
#include "Testi.h"
#include "prompter.h"
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

using namespace FunzioniComuni;
namespace mfc = ModFormattazioneCampi;

FinestraRecord::FinestraRecord(const QString &nome, const QString &caption, const QString &programma, const QString &pronto,
                               bool conSfondo)
    : Form(nome), programma_(programma), pronto_(pronto)
{
    setCaption(caption);
    KeyPreview = true;
    pnlControlli = new QFrame(this);
    pnlControlli->setObjectName(QStringLiteral("pnlControlli"));
    auto *bottoni = new QHBoxLayout(pnlControlli);
    bottoni->addStretch();
    auto *tutto = new QVBoxLayout(this);
    tutto->addWidget(pnlControlli);
    if (conSfondo) {
        vsSfondo = new QScrollArea(this);
        vsSfondo->setObjectName(QStringLiteral("vsSfondo"));
        vsSfondo->setWidgetResizable(true);
        vsSfondo->setFocusPolicy(Qt::NoFocus);   // a panel, not a field: Tab passes it by
        sfondo_ = new QWidget;
        vsSfondo->setWidget(sfondo_);
        tutto->addWidget(vsSfondo);
    } else {
        // Without the panel the fields still scroll in a window shorter than
        // they are (the panel has no name: the panel's rules are not its own).
        auto *scorrimento = new QScrollArea(this);
        scorrimento->setWidgetResizable(true);
        scorrimento->setFrameShape(QFrame::NoFrame);
        scorrimento->setFocusPolicy(Qt::NoFocus);
        sfondo_ = new QWidget;
        scorrimento->setWidget(sfondo_);
        tutto->addWidget(scorrimento);
    }
}

QPushButton *FinestraRecord::pulsante(const char *nome, const QString &testo, const QString &suggerimento,
                                      std::function<void()> click)
{
    auto *b = new QPushButton(testo, pnlControlli);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(suggerimento);
    forms::eventi(b).Click = std::move(click);
    auto *riga = static_cast<QHBoxLayout *>(pnlControlli->layout());
    riga->insertWidget(riga->count() - 1, b);   // before the stretch
    return b;
}

void FinestraRecord::ImpostaCampi(const QVector<Campo> &campi, QWidget *contenitore)
{
    for (const Campo &c : campi)
        if (!ControlloCampo(*this, c))
            CreaControllo(contenitore ? contenitore : sfondo_, c);
    campi_ = TabellaCampi(this, campi);
    campi_.AllaModifica(this, [this] { modificato_ = true; });
    for (const Campo &c : campi) {
        QWidget *w = campi_.Controllo(c);
        if (w && !c.tooltip.isEmpty())
            w->setToolTip(c.tooltip);
        if (!w || c.chiave)
            continue;
        forms::Eventi &ev = forms::eventi(w);
        const QString hint = c.suggerimento;
        const bool testo = qobject_cast<QLineEdit *>(w) != nullptr;
        if (!ev.GotFocus)
            ev.GotFocus = [w, hint, testo] {
                if (!hint.isEmpty())
                    MessaggioStato(hint);
                if (testo)
                    mfc::GotFocus_Campo(*w);
            };
        if (!ev.LostFocus && testo) {
            if (c.tipo == TipoCampo::Data)
                ev.LostFocus = [w] {
                    mfc::LostFocus_Colore(*w);
                    mfc::LostFocus_Data(*static_cast<QLineEdit *>(w));
                };
            else
                ev.LostFocus = [w] { mfc::LostFocus_Campo(*w); };
        }
    }
}

namespace {

// The room between the boxes of a line and between a label and its box.
constexpr int kTraCaselle = 3;

bool cifre(const Campo &c) { return c.tipo == TipoCampo::Numero || c.tipo == TipoCampo::NumeroFacoltativo; }

} // namespace

QGridLayout *FinestraRecord::disponi(QWidget *contenitore, const QVector<const Campo *> &righe, const QStringList &etichette)
{
    auto *g = qobject_cast<QGridLayout *>(contenitore->layout());
    if (!g)
        g = new RigheAdattabili(contenitore);
    int n = 0;
    // The line being laid: its grid row, its first control, and the box of
    // its controls once a row stands beside the first.
    int riga = -1;
    const Campo *primo = nullptr;
    QHBoxLayout *linea = nullptr;
    for (const Campo *c : righe) {
        QWidget *w = campi_.Controllo(*c);
        // A control hidden on purpose (an option group's mirror) takes no row.
        if (!w || (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            continue;
        const QString nome = n < etichette.size() ? etichette[n] : QStringLiteral("lbl") + c->controllo.mid(3);
        ++n;
        if (c->accanto && riga >= 0) {
            if (!linea) {
                // The line's controls as wide as what they hold, side by side.
                QWidget *prima = campi_.Controllo(*primo);
                linea = new QHBoxLayout;
                linea->setContentsMargins(QMargins());
                linea->setSpacing(kTraCaselle);
                g->removeWidget(prima);
                linea->addWidget(prima);
                linea->addStretch();
                g->addLayout(linea, riga, 1);
                mfc::SuMisura(*prima, cifre(*primo));
            }
            if (!qobject_cast<QCheckBox *>(w) && !c->etichetta.isEmpty()) {
                auto *l = new QLabel(c->etichetta, contenitore);
                l->setObjectName(nome);
                // A label apart from the box before it, close to its own.
                linea->insertSpacing(linea->count() - 1, l->fontMetrics().horizontalAdvance(QLatin1Char('x')));
                linea->insertWidget(linea->count() - 1, l);
            }
            linea->insertWidget(linea->count() - 1, w);
            mfc::SuMisura(*w, cifre(*c));
            continue;
        }
        riga = g->rowCount();
        primo = c;
        linea = nullptr;
        if (qobject_cast<QCheckBox *>(w)) {
            g->addWidget(w, riga, 1);
        } else {
            auto *l = new QLabel(c->etichetta, contenitore);
            l->setObjectName(nome);
            g->addWidget(l, riga, 0);
            g->addWidget(w, riga, 1);
        }
    }
    g->setColumnStretch(2, 1);
    return g;
}

void FinestraRecord::caselleSuMisura(int caratteri)
{
    for (const Campo &c : campi_.Campi())
        if (QWidget *w = campi_.Controllo(c))
            mfc::SuMisura(*w, cifre(c), caratteri);
}

bool FinestraRecord::Verifica_campi_obbligatori() { return campi_.VerificaObbligatori(Caption()); }

bool FinestraRecord::VerificaESalva()
{
    // The checks' reads and the save's look at the stored record: one read.
    dao::ReadTogether lettura(Contesto().DbAzienda);
    if (!Verifica_campi_obbligatori())
        return false;
    CursoreAttesa();
    // A failed or refused save keeps the data and the mode (the user was told).
    if (!Salva_Record()) {
        CursoreNormale();
        return false;
    }
    return true;
}

void FinestraRecord::Form_Activate()
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(programma_);
}

void FinestraRecord::Form_QueryUnload(bool &cancel)
{
    if (!chiediAllaChiusura())
        return;
    const int r = Avviso(QString(Testi::kDatiModificati) + QLatin1Char('\r') + QString(Testi::kVuoiSalvare),
                         forms::vbQuestion | forms::vbYesNoCancel, Caption());
    if (r == forms::vbNo)
        return;
    // A failed check or save keeps the user on his changes.
    cancel = r != forms::vbYes || !LasciaCampoAttivo() || !Verifica_campi_obbligatori() || !Salva_Record();
}

void FinestraRecord::Form_Unload(bool &)
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(QString());
    MessaggioStato(pronto_);
}

void FinestraRecord::resizeEvent(QResizeEvent *e)
{
    Form::resizeEvent(e);
    if (vsSfondo)
        mfc::DimensionaSfondo(*this, true);
}
