#pragma once
// A frame of option buttons that stand for a code of a record ("RD", "DF"),
// mirrored by a hidden text box bound in the window's field table: a click
// writes the option's code into the box, and a text written into the box
// (a record loaded, a new record's default) checks the matching option (a
// text that matches none leaves the options as they are). The window's
// reaction to the option now checked runs either way.
#include <QString>
#include <QVector>
#include <functional>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace registries {

struct Opzione {
    QString nome;      // "optRimessaDiretta"
    QString caption;   // "Rimessa diretta"
    QString codice;    // "RD"
};

class GruppoOpzioni {
public:
    // The frame `cornice` titled `titolo`, child of `genitore`, over the
    // mirror box `specchio`. `reazione` runs with the code of the option
    // checked (by a click or by the box); `click` only after a user's click.
    GruppoOpzioni(QWidget *genitore, const QString &cornice, const QString &titolo, const QVector<Opzione> &opzioni,
                  QLineEdit *specchio, std::function<void(const QString &codice)> reazione = {}, std::function<void()> click = {});

    QGroupBox *Cornice() const { return cornice_; }
    QRadioButton *Pulsante(const QString &codice) const;
    // The code of the checked option; empty when none is.
    QString Codice() const;
    // As a click on the option of `codice`.
    void Scegli(const QString &codice);
    // The frame and its options.
    void Abilita(bool si);

private:
    QGroupBox *cornice_;
    QLineEdit *specchio_;
    QVector<QRadioButton *> pulsanti_;
    QVector<QString> codici_;
    std::function<void(const QString &)> reazione_;
};

// A hidden text box for the field table: the mirror of an option group. It
// takes no place in the window's rows.
QWidget *SpecchioNascosto(QWidget *genitore);

} // namespace registries
