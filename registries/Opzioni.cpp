#include "Opzioni.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace registries {

GruppoOpzioni::GruppoOpzioni(QWidget *genitore, const QString &cornice, const QString &titolo, const QVector<Opzione> &opzioni,
                             QLineEdit *specchio, std::function<void(const QString &)> reazione, std::function<void()> click)
    : cornice_(new QGroupBox(titolo, genitore)), specchio_(specchio), reazione_(std::move(reazione))
{
    cornice_->setObjectName(cornice);
    auto *colonna = new QVBoxLayout(cornice_);
    auto *gruppo = new QButtonGroup(cornice_);
    for (const Opzione &o : opzioni) {
        auto *b = new QRadioButton(o.caption, cornice_);
        b->setObjectName(o.nome);
        gruppo->addButton(b);
        // As wide as its caption, where a click checks it: a click beside
        // the caption falls on the frame and leaves the focus where it was.
        colonna->addWidget(b, 0, Qt::AlignLeft);
        pulsanti_ << b;
        codici_ << o.codice;
        // The option checked, by the user or by the window, is the one Tab
        // and Shift+Tab enter the frame on, whichever had the focus before.
        QObject::connect(b, &QRadioButton::toggled, cornice_, [this, b](bool acceso) {
            if (!acceso)
                return;
            for (QRadioButton *altro : std::as_const(pulsanti_))
                altro->setFocusPolicy(altro == b ? Qt::StrongFocus : Qt::ClickFocus);
        });
        QObject::connect(b, &QRadioButton::clicked, cornice_, [this, codice = o.codice, click] {
            Scegli(codice);
            if (click)
                click();
        });
    }
    if (specchio_)
        QObject::connect(specchio_, &QLineEdit::textChanged, cornice_, [this](const QString &testo) {
            const int i = codici_.indexOf(testo.trimmed());
            if (i < 0)
                return;
            pulsanti_[i]->setChecked(true);
            if (reazione_)
                reazione_(codici_[i]);
        });
}

QRadioButton *GruppoOpzioni::Pulsante(const QString &codice) const
{
    const int i = codici_.indexOf(codice);
    return i < 0 ? nullptr : pulsanti_[i];
}

QString GruppoOpzioni::Codice() const
{
    for (int i = 0; i < pulsanti_.size(); ++i)
        if (pulsanti_[i]->isChecked())
            return codici_[i];
    return {};
}

void GruppoOpzioni::Scegli(const QString &codice)
{
    const int i = codici_.indexOf(codice);
    if (i < 0)
        return;
    pulsanti_[i]->setChecked(true);
    if (specchio_ && specchio_->text() != codice)
        specchio_->setText(codice);   // the box's change reacts
    else if (reazione_)
        reazione_(codice);
}

void GruppoOpzioni::Abilita(bool si)
{
    cornice_->setEnabled(si);
    for (QRadioButton *b : std::as_const(pulsanti_))
        b->setEnabled(si);
}

QWidget *SpecchioNascosto(QWidget *genitore)
{
    auto *e = new QLineEdit(genitore);
    e->setVisible(false);
    return e;
}

} // namespace registries
