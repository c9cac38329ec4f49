#pragma once
// The dialog with which customer commitments are evaded into one new
// transport document or invoice: one commitment by number, or several found
// by customer or by the customer's document number and sharing one header;
// the number, series and date of the new document; the references to quote.
// It writes the plan FATTIMPE.TXT and the result RisultatoGenerazione.
#include "DocumentoVendita.h"
#include "EvasioneImpegni.h"
#include "forms.h"
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmEvasioneImpegni : public forms::Form, public DocumentiVendita::DialogoDelDocumento {
public:
    frmEvasioneImpegni();

    // The calling sales-document window (set before the dialog is shown):
    // its batch mode makes the new document a transport document or an invoice.
    DocumentiVendita::FinestraDocumento *FormPadre = nullptr;
    void ImpostaFormPadre(DocumentiVendita::FinestraDocumento *finestra) override { FormPadre = finestra; }

    QLabel *lblTitolo, *lblTestata;
    QComboBox *cmbEvasione;
    QLineEdit *txtNumeroDoc, *txtSerie, *txtRicerca, *txtSerieDocGen, *txtNumeroDocGen, *txtDataDocGen;
    QPushButton *cmdRicerca, *cmdOk, *cmdAnnulla;
    QListWidget *lstRicerca;
    std::array<QRadioButton *, 2> optRiferimenti{}, optTipoFattura{};
    QGroupBox *fraTipoFattura;

    void cmbEvasione_Click();
    void cmdRicerca_Click();
    void cmdOk_Click();
    void cmdAnnulla_Click();
    void Trova_numero_doc();
    bool Verifica_campi_obbligatori();

protected:
    void Form_Load() override;

private:
    void avviso(const QString &testo);
    void cercaImpegno();
    void txtRicerca_LostFocus();
    void dataOggi();

    salesruns::EvasioneImpegni::Modo modo_;
    QVector<salesruns::EvasioneImpegni::Impegno> trovati_;
};
