#pragma once
// What the filter dialogs of the lookup server have in common: a fixed
// dialog centred on the screen, text boxes in Courier New that turn pale
// yellow while they have the focus, a one-line hint along the bottom written
// as the user enters a control, and an OK button that Enter presses from
// anywhere in the dialog.
#include "forms.h"
#include <QColor>
#include <QList>
#include <QPair>
#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class DialogoFiltri : public forms::Form {
public:
    QLabel *lblMessaggi;
    QPushButton *cmdOk;

    // Field colours: the focused one pale yellow (&HC0FFFF), the others white;
    // a disabled one the colour of button faces.
    static QColor ColoreFocus();
    static QColor ColoreBianco();
    static QColor ColoreDisabilitato();
    static void Colora(QWidget *campo, const QColor &colore);
    // A field at rest: white while enabled, the disabled colour while
    // disabled, whichever state it is in or is put in afterwards.
    static void ColoraARiposo(QWidget *campo);
    static QColor Colore(const QWidget *campo);
    // The text without leading and trailing blanks.
    static void Rifila(QLineEdit *campo);

    virtual void cmdOk_Click() = 0;

protected:
    DialogoFiltri(const QString &nome, const QString &titolo, const QString &testoOk);

    // A text box of at most `lunghezza` characters on a new row after its
    // label. `entrata` and `uscita` run after the colour changes.
    QLineEdit *Casella(const char *nome, const QString &etichetta, int lunghezza, std::function<void()> entrata = {},
                       std::function<void()> uscita = {});
    // A text box placed by the caller.
    QLineEdit *CasellaLibera(const char *nome, int lunghezza, std::function<void()> entrata = {}, std::function<void()> uscita = {});
    QCheckBox *Spunta(const char *nome, const QString &etichetta, const QString &suggerimento);
    QComboBox *Elenco(const char *nome, const QStringList &voci, const QString &suggerimento);
    QLabel *Etichetta(const char *nome, const QString &testo);
    // Adds a row of the grid: a label and the widgets after it.
    void Riga(QLabel *etichetta, const QList<QWidget *> &campi);
    // The buttons row (cmdOk last) and the hint line, once the rows are in.
    void Chiudi(const QList<QWidget *> &altriPulsanti = {});
    // Writes the hint into lblMessaggi.
    void Suggerisci(const QString &testo);
    // Search keys that exclude each other: the user's change of one empties
    // the others (which does not empty any in turn) and writes its hint, if
    // it has one.
    void Esclusivi(const QList<QPair<QLineEdit *, QString>> &campi);
    // The fields empty and white, no hint: how the dialog loads.
    void Svuota(const QList<QLineEdit *> &campi);

    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    QGridLayout *griglia_;
    int righe_ = 0;
    bool svuotando_ = false;
};
