/*
 * Builds and reads the small pieces the windows share: fields wired to hints and lookups, framed
 * option buttons, a status bar for long runs, and error numbers for prints. The makers create a
 * widget under the parent given and name it, and those with a hint attach a focus handler, so a
 * window has little more to do than place it. BarraStato keeps its bar, label and redraw timer
 * together between calls.
 */
#include "Campi.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ErroreStampa.h"
#include "Shell.h"
#include "daoerror.h"
#include "forms.h"
#include "vb.h"
#include <QAction>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QStatusBar>

namespace salesruns {

QLineEdit *campoData(QWidget *parent, const QString &nome, const QString &suggerimento)
{
    QLineEdit *e = shell::campoData(parent, nome);
    forms::eventi(e).GotFocus = [e, suggerimento] {
        FunzioniComuni::MessaggioStato(suggerimento);
        ModFormattazioneCampi::GotFocus_Campo(*e);
    };
    e->setFixedWidth(100);
    return e;
}

std::optional<QDate> dataCampo(const QLineEdit *campo)
{
    const vb::Variant v = FunzioniComuni::DataDaMaschera(*campo);
    if (v.isNull())
        return std::nullopt;
    const QDateTime d = vb::CDate(v);
    return d.isValid() ? std::optional(d.date()) : std::nullopt;
}

// dataCampo gives no date both for an empty field and for text that is not a date; this tells the
// two apart.
bool dataVuota(const QLineEdit *campo) { return FunzioniComuni::DataDaMaschera(*campo).isNull(); }

void campoCodice(QLineEdit *campo, QLabel *etichetta, ModFormattazioneCampi::MetodoRicerca ricerca,
                 const QString &suggerimento, bool numerico, std::function<void()> convalida)
{
    ModFormattazioneCampi::CampoCodice c;
    c.campo = campo;
    c.etichetta = etichetta;
    c.ricerca = std::move(ricerca);
    c.suggerimento = suggerimento;
    c.numerico = numerico;
    c.convalida = std::move(convalida);
    ModFormattazioneCampi::ImpostaCampoCodice(c);
}

QLineEdit *campoDescrizione(QWidget *parent, const QString &nome)
{
    QLineEdit *e = shell::campoTesto(parent, nome);
    e->setReadOnly(true);
    // Tab passes over the field, while a click still enters it, so its text can be selected and
    // copied.
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

QGroupBox *cornice(QWidget *parent, const char *nome, const QString &titolo)
{
    auto *g = new QGroupBox(titolo, parent);
    g->setObjectName(QLatin1String(nome));
    return g;
}

QRadioButton *opzione(QWidget *parent, const char *nome, const QString &testo, const QString &suggerimento)
{
    auto *o = new QRadioButton(testo, parent);
    o->setObjectName(QLatin1String(nome));
    if (!suggerimento.isEmpty())
        forms::eventi(o).GotFocus = [suggerimento] { FunzioniComuni::MessaggioStato(suggerimento); };
    return o;
}

QGroupBox *corniceOpzioni(QWidget *parent, const char *nome, const QString &titolo,
                          const std::function<QList<QRadioButton *>(QGroupBox *)> &opzioni)
{
    // The frame is made first and handed to `opzioni`, which must use it as the buttons' parent:
    // Qt makes radio buttons of one parent exclude each other.
    QGroupBox *g = cornice(parent, nome, titolo);
    auto *colonna = new QVBoxLayout(g);
    for (QRadioButton *o : opzioni(g))
        colonna->addWidget(o);
    return g;
}

// The label is made inside the bar, so `barra_` must stay declared before `pannello_`: members are
// initialised in that order.
BarraStato::BarraStato(QWidget *finestra) : barra_(new QStatusBar(finestra)), pannello_(new QLabel(barra_))
{
    barra_->setObjectName(QStringLiteral("stbStato"));
    barra_->setSizeGripEnabled(false);
    pannello_->setObjectName(QStringLiteral("stbStato(1)"));
    barra_->addWidget(pannello_, 1);
}

void BarraStato::Pannello(const QString &testo)
{
    pannello_->setText(testo);
    // A long run writes a text for each row: the bar is drawn again a few times a second.
    if (!disegnata_.isValid() || disegnata_.elapsed() >= 50) {
        // repaint draws without waiting for the event loop. The text is set even when not drawn
        // here: of texts at 0, 20 and 60 ms, the first and the last are drawn at once.
        pannello_->repaint();
        disegnata_.start();
    }
}

QString BarraStato::Pannello() const { return pannello_->text(); }

int NumeroErrore(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const dao::DaoError *>(&e))
        return d->Number();
    if (const auto *s = dynamic_cast<const printing::ErroreStampa *>(&e))
        return s->Number();
    return dynamic_cast<const std::bad_alloc *>(&e) ? 28 : 0;
}

void TogliSpuntaVoce(const QString &voce)
{
    // Without a main window, or an action of that name, nothing happens. setChecked emits toggled
    // but not triggered.
    if (auto *principale = dynamic_cast<QObject *>(forms::finestraPrincipale()))
        if (auto *azione = principale->findChild<QAction *>(voce))
            azione->setChecked(false);
}

} // namespace salesruns
