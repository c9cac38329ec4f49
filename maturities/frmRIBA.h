#pragma once
// "frmRIBA": before each RiBa file, the place it goes to ("A:" or "B:", two
// folders of the settings) made sure to be empty; what it holds is listed
// and can be cleared. After it closes UnitaRiba and Cartella hold the place
// chosen, or are empty when the run is to stop at this list.
#include "forms.h"
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmRIBA : public forms::Form {
public:
    frmRIBA();

    int TipoForm = 0;               // 0 the choice of the place, 1 its clearing
    QString DesBanca, DesAggiuntiva;
    QStringList Esclusi;            // files written earlier in the same run
    QString UnitaRiba, Cartella;
    // Where the choice is handed when the dialog closes (the emission
    // window's own): empty when the run is to stop at this list.
    QString *UnitaScelta = nullptr, *CartellaScelta = nullptr;

    QGroupBox *fraCopia, *fraCancella;
    QRadioButton *optA, *optB;
    QLabel *lblDesBanca, *lblDesAggiuntiva;
    QListWidget *lstFile;
    QLineEdit *txtDirectory;
    QPushButton *cmdOk, *cmdCancella, *cmdCambia;

    void cmdOk_Click();
    void cmdCancella_Click();
    void cmdCambia_Click();
    bool EmptyDisk(const QString &unita);

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void Disponi();
    QString unita() const;
};
