#pragma once
// "Effetto/scadenza": one maturity (a bill, when it is collected through the
// bank) shown, changed and saved, or a new one added. Always shown modally
// by a window that first makes itself Form_PadreEffetto and follows the
// saves through its InserisciRigo and AggiornaTotali. The outcome is left in
// VariabiliGlobali::EsitoEffetto.
//
// The number shown cannot be typed: a save changes the row CaricaScadenza
// loaded, under its number; any other save (a new maturity, or a loaded one
// the opener gave another number to duplicate it) adds a row with the next
// number, taken when it is written.
#include "Effetto.h"
#include "FunzioniComuniScadenze.h"
#include "forms.h"
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ValutaBox;
namespace FunzioniComuni { class PadreEffetto; }

class frmEffetto : public forms::Form {
public:
    frmEffetto();

    // The window that opened the editor; none: nobody to tell.
    FunzioniComuni::PadreEffetto *Form_PadreEffetto = nullptr;
    // Set by an opener whose new maturity takes another's place (the
    // ledger's "Insoluta"): the save stores the row through it, with what
    // the place asks in the same transaction, instead of on its own.
    std::function<Scadenze::EsitoSalvataggio(FunzioniComuni::Scadenza &riga)> Salvataggio;

    // "Controparte"
    QComboBox *cmbTipo;
    QLineEdit *txtNumeroProgressivo;
    QLineEdit *txtCodiceCliente;
    QLineEdit *txtRagioneSociale;
    QLineEdit *txtIndirizzo;
    QLineEdit *txtCap;
    QLineEdit *txtLocalita;           // "txtLocalità"
    QLineEdit *txtProvincia;
    QLabel *lblRecapito;
    QLineEdit *txtCodRec;
    QLineEdit *txtDesRec;
    QLineEdit *txtCodiceBanca;
    QLineEdit *txtCodiceAgenzia;
    QLineEdit *txtDescrizioneBanca;
    QLineEdit *txtDescrizioneAgenzia;
    QComboBox *cmbTipoPagamento;
    QLabel *lblValuta;
    QLineEdit *txtCodValuta;
    QLineEdit *txtDesValuta;
    QLineEdit *txtCambio;
    QLineEdit *txtDescrizione;
    QLineEdit *txtContoCorrente;
    // "Dati documento"
    QLineEdit *txtNumeroDocumento;
    QLineEdit *txtSerie;
    QLineEdit *txtDataDocumento;
    ValutaBox *txtImportoDocumento;
    // "Dati effetto"
    QLineEdit *txtDataScadenza;
    ValutaBox *txtImportoScadenza;
    ValutaBox *txtImportoPagato;
    QLineEdit *txtDataPagamento;
    ValutaBox *txtImportoBollo;
    // "Stato effetto"
    QCheckBox *chkInDistinta;
    QCheckBox *chkEffEmesso;
    QCheckBox *chkScaSospesa;
    QCheckBox *chkEffInsoluto;
    QCheckBox *chkContabilizzato;
    QComboBox *cmbUnificazione;
    // "Dati di presentazione"
    QGroupBox *fraPresentazione;
    QLabel *lblTipoPresentazione;
    QLabel *lblBancaPresentazione;
    QComboBox *cmbTipoPresentazione;
    QLineEdit *txtCodiceBancaP;
    QLineEdit *txtCodiceAgenziaP;
    QLineEdit *txtDescrizioneBancaP;
    QLineEdit *txtDataPresentazione;
    // "Note"
    QLineEdit *txtNote;
    QPushButton *cmdOk;
    QPushButton *cmdAnnulla;

    // Fills the window from a row; the opener may change controls afterwards.
    void CaricaScadenza(const FunzioniComuni::Scadenza &riga);
    // The checks, then the row stored with its queue rows in one transaction,
    // then the opener told. False keeps the window open: a check failed (the
    // window said which), or the database refused ("Errore non gestito.
    // Codice: " and the number), and then nothing changed.
    bool SalvaScadenza();
    bool Verifica_campi_obbligatori();
    // Removes the maturity's rows from "Effetti da emettere" and says how
    // many went (the ledger's delete); errors reach the caller.
    void EliminaEffettiDaEmettere(long numeroProgressivo);
    void Init_Combo();
    void SetStatoControlliUnificazione();
    // `valori` false: only what is enabled, the fields' values left as they are.
    void SetStatoControlliPresentazione(bool valori = true);
    void AggiornaDescrizioneBancaPresentazione();

    // Leave checks and commands.
    void txtCodiceCliente_Convalida();
    void cmbTipo_GotFocus();
    void cmbTipo_LostFocus();
    void txtCodRec_Validate(bool &cancel);
    void txtCodValuta_Convalida();
    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;

private:
    bool convalidaRecapito();
    void ricercaRecapito();
    void svuotaControparte();
    bool fornitore() const;
    void avvisoPassivo(ValutaBox *importo, const char *testo);
    FunzioniComuni::Scadenza scadenzaDaControlli() const;

    std::optional<FunzioniComuni::Scadenza> caricata_;
    QString tipoEntrando_;
};
