#pragma once
// Archive maintenance: compacting and repairing the company database file,
// realigning it to the prototype, and the date-limited compactions.
#include "forms.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabBar;

class frmManutenzioneArchivi : public forms::Form {
public:
    frmManutenzioneArchivi();

    QGroupBox *fraButtons, *fraManu, *fraLista;
    QTabBar *tabManutenzione;
    QRadioButton *optManutenzione[2];
    QListWidget *lstArchivi;
    QLabel *lblArchivi, *lblAttenzione, *lblCopie;
    QStatusBar *stbStato;
    QPushButton *cmdOk, *cmdAnnulla;

    void tabManutenzione_Click();
    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void compattaERipara();
    void convertiArchivi();
};
