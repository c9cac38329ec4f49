#pragma once
// The company parameters: the operating parameters of the active company in
// the single record of "Tabella Azienda" (fiscal year, proposed causals and
// payment, counter-accounts, colours, print layouts, options, backup
// command, commissions, VAT codes, Enasarco, warehouse dates, account
// currency, free texts, print origin, notes on invoices). Saving reloads the
// company context.
#include "FinestraRecordUnico.h"
#include <QColor>
#include <QVector>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class ValutaBox;

class frmParAzienda : public FinestraRecordUnico {
public:
    frmParAzienda();

    void Imposta_combo();
    bool Verifica_campi_obbligatori() override;
    void CalcolaInizioAnnoFiscale();

    QGroupBox *Frame1[3], *Frame2, *Frame3, *Frame4, *Frame5, *Frame6, *Frame7, *Frame8, *Frame9, *Frame10, *Frame11, *Frame12;

    // Fiscal year
    QLineEdit *txtAnnoCorrente, *txtMeseChiusuraFiscale, *txtInizioAnnoFiscale;
    // Causals, cash payment, counter-accounts
    QLineEdit *txtCodCausale[10], *txtDesCausale[10];
    QLabel *lblCodCausale[10];
    QLineEdit *txtCodicePagamento, *txtDesPagamento;
    QLabel *lblCodicePagamento;
    QLineEdit *txtContropartita[5], *txtDesContropartita[5];
    QLabel *lblContropartita[5];
    // Colours
    QFrame *picColoreFatt, *picColoreDdt, *picColoreOrd, *picColoreImp, *picColoreRic, *picColoreTratte;
    // Print parameters
    QComboBox *cmbFatture, *cmbDDT, *cmbOrdini, *cmbImpegni, *cmbEffetti, *cmbIntestazioneAzienda;
    QLineEdit *txtEffettiPerPagina;
    // Warehouse and sales
    QLineEdit *txtUnitaMisura;
    QCheckBox *chkNoStampaDescrizione2, *chkScorporoIva, *chkAbilitaContropartite, *chkAbilitaLotto, *chkSecondaRigaRagioneSociale,
        *chkStampaControvalore, *chkNoRiferimentiDDT, *chkChiudiEffettiEmessi, *chkDisabilitaDescrizione2, *chkQuantitaBarcode,
        *chkFiltriScadenzario, *chkAutorizzBolli, *chkAvvisaInesistenza, *chkPrezziImpegni, *chkImportoAttivo, *chkPrezziDDT,
        *chkDisabilitaFatture, *chkNoStampaAgente;
    // Backup, commissions
    QLineEdit *txtComandoBackup;
    QCheckBox *chkGestioneProvv;
    QLineEdit *txtScaglioneProvvigioni, *txtPercRitenuta, *txtPercImpRitenuta;
    // VAT codes
    QLineEdit *txtCodiceIvaStd, *txtDescrizioneIva, *txtCodIvaSpeseInc, *txtDesIvaSpeseInc, *txtCodIvaArt15, *txtDesIvaArt15;
    QLabel *lblCodiceIvaStd, *lblCodIvaSpeseInc, *lblCodIvaArt15;
    // Enasarco
    QLineEdit *txtEnasarco;
    ValutaBox *txtMassEnasarco;
    // Warehouse progressives
    QLineEdit *txtUltimoScarico, *txtUltimaStampaSchede;
    // Account currency
    QRadioButton *optValutaConto[3];
    QLineEdit *txtSimValuta, *txtDesValuta, *txtDecimali, *txtDecimaliQta, *txtDecimaliCambi, *txtDecimaliPrezzi;
    QLineEdit *txtCodValutaL, *txtDesValutaL, *txtCodValutaE, *txtDesValutaE, *txtCambio, *txtDataREuro, *txtDataLEuro;
    QLabel *lblCodValutaL, *lblCodValutaE;
    // Free texts, print origin, notes on invoices
    QLineEdit *txtTestiAgg[5];
    QLineEdit *txtOrigineX, *txtOrigineY;
    QCheckBox *chkNoteAggiuntiveFatture;
    QPlainTextEdit *txtNoteAggiuntiveFatture;
    QComboBox *cmbFontNameNoteAggiuntive, *cmbFontSizeNoteAggiuntive, *cmbFontBoldNoteAggiuntive;

    // The colour dialog: the chosen colour, an invalid one when cancelled.
    std::function<QColor(QWidget *owner, const QColor &iniziale)> dlgColore;

    void optValutaConto_Click(int indice);
    void chkNoteAggiuntiveFatture_Click();
    void chkQuantitaBarcode_Click();

protected:
    void Form_Load() override;
    bool salva() override { return Salva_Parametri(); }

private:
    // One field of the record: how it is shown and how it is written.
    struct Passo {
        std::function<void(dao::Recordset &)> leggi, scrivi;
    };
    void Carica_Parametri();
    bool Salva_Parametri();
    void costruisci();
    void aggiungi(std::function<void(dao::Recordset &)> leggi, std::function<void(dao::Recordset &)> scrivi);
    void scegliColore(QFrame *box);
    void verificaContropartita(int indice, bool *trovato);
    // The amount, quantity or price decimals of `e` within what their figures
    // hold; above, told and set back to the most (false).
    bool decimaliEntroIlMassimo(QLineEdit *e);
    QVector<Passo> passi_;
};
