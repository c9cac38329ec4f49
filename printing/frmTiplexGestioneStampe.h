#pragma once
// "Gestione stampe": picks a saved print file to show or print again.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class frmTiplexGestioneStampe : public QDialog {
    Q_OBJECT
public:
    explicit frmTiplexGestioneStampe(QWidget *parent = nullptr);

    QString CurrentDirectory() const;
    void setCurrentDirectory(const QString &v);
    // The chosen file with its full path; empty when cancelled.
    QString FileName() const { return fileName_; }
    void setFileName(const QString &v) { fileName_ = v; }

    // Shown modally; returns when the window is closed.
    void Mostra();

    QLineEdit *txtPercorso;
    QListWidget *filListaFile;
    QPushButton *cmdSfoglia, *cmdOk, *cmdAnnulla;

    // Lists the folder of txtPercorso (on leaving the field, on Enter, when set).
    void txtPercorso_Change();
    void cmdSfoglia_Click();
    void cmdOk_Click();
    void cmdAnnulla_Click();
    // The folder shown by filListaFile.
    QString filListaFile_Path() const { return cartellaLista_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    bool elencaFile(const QString &cartella);

    QString fileName_;
    QString cartellaLista_;
};
