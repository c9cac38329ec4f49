#pragma once
// The additional codes of one article, kept as a list of lines and saved
// together: every line is checked first (a code twice in the list, or stored
// for another article, is refused and nothing is written), then the stored
// rows are replaced in one transaction. Many instances may be open.
#include "CodiciAggiuntivi.h"
#include "FinestraRecord.h"
#include "RigaInInserimento.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class BoxNumerico;

class frmCodiciAggiuntivi : public FinestraRecord {
public:
    frmCodiciAggiuntivi();

    // Unsaved changes: the list's, or a code typed in the entry fields and
    // not yet in the list (the save's check puts it there first, as Ins, or
    // Var for a line brought back, would).
    bool Modificato() const override { return modificato_ || rigaInInserimento_.InSospeso(); }
    bool Verifica_campi_obbligatori() override;
    bool Salva_Record() override;
    void Azzera_Campi();
    void Azzera_campi_inserimento();
    bool Duplicate_CodiceAgg(const QString &codice) const;
    void txtCodiceArticolo_GotFocus();
    void txtCodiceArticolo_LostFocus();
    void cmbTipo_GotFocus();

    // The opening from the article window: the window shown on that article's codes.
    void ApriSuArticolo(const QString &articolo);

    void cmdIns_Click();
    void cmdVar_Click();
    void cmdCanc_Click();
    void lstCodAgg_DblClick();
    void cmdNuovo_Click();
    void cmdCancella_Click();
    void cmdRipristina_Click();
    void cmdPre_Click() { passo(false); }
    void cmdSuc_Click() { passo(true); }
    void cmdStampa_Click();

    // The lines of the list, in order.
    QStringList Linee() const;

    QLineEdit *txtCodiceArticolo, *txtDescrizioneArticolo, *txtDescrizioneArticolo2, *txtCodiceCliente, *txtRagioneSociale,
        *txtCodiceAgg, *txtCodiceSelezione;
    BoxNumerico *txtQuantita;
    QComboBox *cmbTipo, *cmbIndPrezzoPeso;
    QListWidget *lstCodAgg;
    QLabel *lblCod, *lblCliFor, *lblCodAgg;
    QPushButton *cmdIns, *cmdVar, *cmdCanc;
    QPushButton *cmdPre, *cmdSuc, *cmdRipristina, *cmdNuovo, *cmdCancella, *cmdStampa;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool chiediAllaChiusura() const override;

private:
    void Localizza_record();
    void cmbTipo_Click();
    bool convalidaCliFor();
    void passo(bool avanti);
    articles::RigaCodice rigaInserita() const;
    QString articolo() const;
    void chiaveAbilitata();
    // A quantity its line cannot show: refused, back in the quantity box.
    void quantitaTroppoLunga();
    // The window emptied, back on the article field.
    void tornaAllArticolo();

    FunzioniComuni::RigaInInserimento rigaInInserimento_;
};
