#pragma once
// The numbering progressives: for each document code and series, the number
// and date of the last document issued ("Numerazione Progressiva"), viewed,
// set, restored and deleted by hand. Key mode (code and series) alternates
// with data mode (a progressive loaded, number and date editable). Closing
// with a number or date changed and not written asks whether to save them.
#include "dao.h"
#include "forms.h"
#include "membri.h"

class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmProgressiviNumerazione : public forms::Form, public forms::Registrabile {
public:
    frmProgressiviNumerazione();

    // The document codes of the four options, in order.
    static QString CodiceDocumento(int opzione);
    static int OpzioneDocumento(const dao::Variant &codice);   // "DT" (0) for Null or an unknown code

    // Writes the progressive shown; false after an error or a refused overwrite.
    bool Salva_Record() override;
    // A progressive can be written only with its number.
    bool Verifica_campi_obbligatori() override;
    // The number or the date changed since the progressive was shown.
    bool Modificato() const override { return modificato_; }
    void setModificato(bool m) override { modificato_ = m; }
    // Clears the window: the first option, no series, no number, no date.
    void Azzera_Campi();

    QGroupBox *fraTipoDocumento;
    QRadioButton *optTipoDoc[4];
    QLineEdit *txtSerie, *txtNumeroDoc, *txtDataDoc;
    QFrame *pnlControlli;
    QPushButton *cmdNuovo, *cmdCancella, *cmdRipristina, *cmdPre, *cmdSuc;

    void cmdNuovo_Click();
    void cmdCancella_Click();
    void cmdRipristina_Click();
    void cmdPre_Click();
    void cmdSuc_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(bool &cancel) override;
    void Form_Unload(bool &cancel) override;

private:
    int opzione() const;
    QString serie();                 // the series field, one blank when empty
    void caricaProgressivo();
    void modalitaChiave();
    void nuovo();
    void muovi(bool avanti);
    dao::Recordset rs_;
    bool modificato_ = false;
};
