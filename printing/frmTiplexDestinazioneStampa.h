#pragma once
// "Scelta destinazione di stampa": printer, preview or file, and the copies.
// Its results stay readable after it is closed; showing it again starts it
// afresh, as a newly loaded window.
#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

class frmTiplexDestinazioneStampa : public QDialog {
    Q_OBJECT
public:
    explicit frmTiplexDestinazioneStampa(QWidget *parent = nullptr);

    // 0 cancelled, 1 preview, 2 printer, 3 file; -1 printer set-up, -2 margins.
    int DestinazioneStampa() const { return destinazione_; }
    void setDestinazioneStampa(int v) { destinazione_ = v; }
    QString FileName() const { return fileName_; }
    void setFileName(const QString &v) { fileName_ = v; }
    QString CurrentPrinter() const { return stampante_; }
    void setCurrentPrinter(const QString &v);
    QString Port() const { return porta_; }
    void setPort(const QString &v);
    // The printer writes a PDF file rather than paper: OK with "Stampante"
    // asks the file's name (proposing the last one, else "Stampa.pdf" in the
    // prints' folder), which "Percorso:" then shows; a cancelled choice keeps
    // the dialog open.
    bool StampaSuFile() const { return suFile_; }
    void setStampaSuFile(bool v);
    int Copies() const { return copie_; }
    void setCopies(int v);
    // Disables a choice (0 printer, 1 preview, 2 file); for 1 and 2 the copies become 1.
    void DisabledPeripheral(int NumberPeripheral);

    // Shown modally; returns when the window is closed.
    void Mostra();
    // The save dialog of destination 3; empty when cancelled. A name typed
    // without an extension takes ".ant", as the saved prints' manager lists
    // them; a ".pdf" name is refused with a word (the file destination
    // writes a saved print: a PDF comes from the printer that writes one)
    // and the dialog asks again.
    QString ScegliFileStampa();
    // The save dialog of a printer that writes a PDF file, proposing `ultimo`
    // (the file it wrote last), else "Stampa.pdf" in the prints' folder; empty
    // when cancelled. The preview's page-in-view print asks through it too.
    static QString ScegliFilePdf(QWidget *padre, const QString &ultimo);

    QRadioButton *optTipoStampa[3];
    QLabel *imgOutput[3];
    QLabel *lblStampante, *lblPercorso;
    QLineEdit *txtCopie;
    QScrollBar *vscCopie;
    QPushButton *cmdOk, *cmdAnnulla, *cmdImposta, *cmdMargini;

    void Form_Load();
    void Form_Unload();
    void optTipoStampa_Click(int Index);
    void imgOutput_Click(int Index);
    void txtCopie_GotFocus();
    void txtCopie_LostFocus();
    void vscCopie_Change();
    void vscCopie_LostFocus();
    void cmdOk_Click();
    void cmdAnnulla_Click();
    void cmdImposta_Click();
    void cmdMargini_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    void carica();
    void scarica(int risultato);

    QButtonGroup *gruppo_;
    bool caricato_ = false;
    int destinazione_ = 0;
    QString fileName_, stampante_, porta_;
    int copie_ = 1;
    bool suFile_ = false;
};
