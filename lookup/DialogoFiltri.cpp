/*
 * Builds a filter dialog in steps driven by the derived class: the constructor makes the OK
 * button, the hint label and a grid still without a parent, the field methods fill the grid, and
 * Chiudi puts it all into the dialog's layout. Chiudi therefore comes once, after the last row.
 * Behaviour sits in handlers stored per control through forms::eventi: focus handlers recolour
 * fields or write hints, Change handlers keep exclusive keys apart.
 */
#include "DialogoFiltri.h"
#include "modRicerca.h"
#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QColor DialogoFiltri::ColoreFocus() { return QColor(0xFF, 0xFF, 0xC0); }
QColor DialogoFiltri::ColoreBianco() { return QColor(Qt::white); }
// Read from the application's default palette at each call, so it follows the theme in use.
QColor DialogoFiltri::ColoreDisabilitato() { return QPalette().color(QPalette::Button); }

// Sets Base for all three colour groups, so a field disabled afterwards keeps this colour until
// ColoraARiposo sets the groups apart.
void DialogoFiltri::Colora(QWidget *campo, const QColor &colore)
{
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, colore);
    campo->setPalette(p);
}

QColor DialogoFiltri::Colore(const QWidget *campo) { return campo->palette().color(QPalette::Base); }

void DialogoFiltri::ColoraARiposo(QWidget *campo)
{
    QPalette p = campo->palette();
    p.setColor(QPalette::Active, QPalette::Base, ColoreBianco());
    p.setColor(QPalette::Inactive, QPalette::Base, ColoreBianco());
    p.setColor(QPalette::Disabled, QPalette::Base, ColoreDisabilitato());
    campo->setPalette(p);
}

void DialogoFiltri::Rifila(QLineEdit *campo)
{
    const QString t = campo->text().trimmed();
    // Setting an equal text would still move the cursor and drop the selection and the undo
    // history.
    if (t != campo->text())
        campo->setText(t);
}

DialogoFiltri::DialogoFiltri(const QString &nome, const QString &titolo, const QString &testoOk) : Form(nome)
{
    // Lets Form_KeyPress see Enter while another control has the focus.
    KeyPreview = true;
    setCaption(titolo);
    lblMessaggi = Etichetta("lblMessaggi", {});
    lblMessaggi->setFrameShape(QFrame::Panel);
    lblMessaggi->setFrameShadow(QFrame::Sunken);
    cmdOk = new QPushButton(testoOk, this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    griglia_ = new QGridLayout;
}

QLabel *DialogoFiltri::Etichetta(const char *nome, const QString &testo)
{
    auto *l = new QLabel(testo, this);
    l->setObjectName(QLatin1String(nome));
    return l;
}

QLineEdit *DialogoFiltri::CasellaLibera(const char *nome, int lunghezza, std::function<void()> entrata, std::function<void()> uscita)
{
    auto *c = new QLineEdit(this);
    c->setObjectName(QLatin1String(nome));
    c->setMaxLength(lunghezza);
    // The font goes first because the width is measured in it: 10 characters get the width of 11 X
    // plus 10 pixels, 50 characters that of 31 X plus 10.
    c->setFont(QFont(QStringLiteral("Courier New")));
    // As wide as its characters (the longer ones as thirty of them).
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(QString(std::min(lunghezza, 30) + 1, QLatin1Char('X'))) + 10);
    Colora(c, ColoreBianco());
    forms::Eventi &e = forms::eventi(c);
    // Assigning replaces the handler, so a caller who sets GotFocus or LostFocus again loses the
    // colouring; extra work goes in as `entrata` or `uscita`. Either may be empty, and calling an
    // empty std::function would throw.
    e.GotFocus = [c, entrata = std::move(entrata)] {
        Colora(c, ColoreFocus());
        if (entrata)
            entrata();
    };
    e.LostFocus = [c, uscita = std::move(uscita)] {
        // By its state: a field is left as it is disabled.
        ColoraARiposo(c);
        if (uscita)
            uscita();
    };
    return c;
}

QLineEdit *DialogoFiltri::Casella(const char *nome, const QString &etichetta, int lunghezza, std::function<void()> entrata,
                                  std::function<void()> uscita)
{
    QLineEdit *c = CasellaLibera(nome, lunghezza, std::move(entrata), std::move(uscita));
    const QString n = QLatin1String(nome);
    // The first three letters of the name give way to "lbl": txtCodice gets the label lblCodice.
    Riga(Etichetta(("lbl" + n.mid(3)).toLatin1().constData(), etichetta), {c});
    return c;
}

QCheckBox *DialogoFiltri::Spunta(const char *nome, const QString &etichetta, const QString &suggerimento)
{
    auto *c = new QCheckBox(etichetta, this);
    c->setObjectName(QLatin1String(nome));
    forms::eventi(c).GotFocus = [this, suggerimento] { Suggerisci(suggerimento); };
    griglia_->addWidget(c, righe_++, 1, 1, -1);
    return c;
}

// The list is not placed in the grid here; the caller passes it to Riga.
QComboBox *DialogoFiltri::Elenco(const char *nome, const QStringList &voci, const QString &suggerimento)
{
    auto *c = new QComboBox(this);
    c->setObjectName(QLatin1String(nome));
    c->addItems(voci);
    forms::eventi(c).GotFocus = [this, suggerimento] { Suggerisci(suggerimento); };
    return c;
}

void DialogoFiltri::Riga(QLabel *etichetta, const QList<QWidget *> &campi)
{
    griglia_->addWidget(etichetta, righe_, 0);
    auto *h = new QHBoxLayout;
    for (QWidget *w : campi)
        h->addWidget(w);
    h->addStretch();
    griglia_->addLayout(h, righe_++, 1);
}

void DialogoFiltri::Chiudi(const QList<QWidget *> &altriPulsanti)
{
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    for (QWidget *w : altriPulsanti)
        pulsanti->addWidget(w);
    pulsanti->addWidget(cmdOk);
    auto *l = new QVBoxLayout(this);
    l->addLayout(griglia_);
    l->addLayout(pulsanti);
    l->addWidget(lblMessaggi);
    // Ties the dialog to its size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void DialogoFiltri::Suggerisci(const QString &testo) { lblMessaggi->setText(testo); }

void DialogoFiltri::Esclusivi(const QList<QPair<QLineEdit *, QString>> &campi)
{
    for (const auto &[campo, suggerimento] : campi) {
        forms::eventi(campo).Change = [this, campi, campo = campo, suggerimento = suggerimento] {
            if (svuotando_)
                return;
            // Clearing another field can raise its own Change, which the flag makes return at
            // once. With A, B and C, typing in B empties A and C, and their handlers neither empty
            // B nor write their hints.
            svuotando_ = true;
            for (const auto &altro : campi)
                if (altro.first != campo && !altro.first->text().isEmpty())
                    altro.first->clear();
            svuotando_ = false;
            if (!suggerimento.isEmpty())
                Suggerisci(suggerimento);
        };
    }
}

void DialogoFiltri::Svuota(const QList<QLineEdit *> &campi)
{
    for (QLineEdit *c : campi) {
        c->clear();
        ColoraARiposo(c);
    }
    // Comes last because emptying an exclusive field can run its Change handler, which writes a
    // hint.
    lblMessaggi->clear();
}

void DialogoFiltri::Form_Load()
{
    // The final size has to be known before the window is centred.
    adjustSize();
    modRicerca::CentraFinestra(*this);
}

void DialogoFiltri::Form_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdOk_Click();
    }
}
