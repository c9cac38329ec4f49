#pragma once
// "Provvigioni": an agent's commission on one document typed, changed and
// deleted by hand. The key is the agent, the document's date, number and
// series and its kind (invoice or credit note); reaching the customer field
// with a complete key loads the commission or starts a new one. The lines
// are kept in the list as fixed-width lines (LineaProvvigione).
//
// A load stamps the header and reads its lines in one transaction. A save
// writes the header and its lines in one transaction, after the question of
// the record stamp (or of a line changed since it was read); the stored
// lines the list did not load (past line 500), and those a document's first
// print wrote or a statement settled since the load, are kept after the
// saved ones, and a line settled meanwhile stays settled; the customer and
// the totals left as loaded keep what is stored (the document's customer
// corrected, a first print's totals written meanwhile); a save is refused in
// words when the document wrote its commission again or moved it since the
// load (FunzioniComuni::SalvaProvvigione). A delete takes the header shown
// with its lines, in one transaction, and no other; a settled line (paid by a
// definitive statement) is neither removed from the list nor deleted: the
// refusal names it (FunzioniComuni::CancellaProvvigione).
#include "ChiamantePagamento.h"
#include "FunzioniComuniProvvigioni.h"
#include "RigaInInserimento.h"
#include "forms.h"
#include "membri.h"
#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class ValutaBox;

class frmProvvigioni : public forms::Form, public forms::Registrabile, public FunzioniComuni::ChiamantePagamento {
public:
    frmProvvigioni();

    QLineEdit *txtCodAgente, *txtRagAgente, *txtDataDocumento, *txtNumeroDocumento, *txtSerie;
    QRadioButton *optFattura, *optNotaCredito;
    QLineEdit *txtNumeroProvvigione, *txtCodCliente, *txtRagCliente;
    ValutaBox *txtTotaleDoc, *txtTotaleImponibile, *txtTotaleProvvigione;
    QLabel *lblTestataProvv;
    QListWidget *lstProvvigioni;
    QLineEdit *txtDataScadenza;
    ValutaBox *txtImponibile, *txtProvvigione;
    QLineEdit *txtTipoPagamento, *txtNumeroEffetto;   // "txtTipoPag", "txtNumeroEff"
    QCheckBox *chkMaturata;
    QLineEdit *txtDescrizione;
    QPushButton *cmdIns, *cmdVar, *cmdCanc;
    QLabel *lblTotaleImponibile, *lblTotaleProvvigione;
    QPushButton *cmdNuovo, *cmdCancella, *cmdRipristina, *cmdCerca, *cmdPre, *cmdSuc;

    // forms::Registrabile. Unsaved changes: the commission's, or a line typed
    // in the entry fields and not yet in the list (the save's check puts it
    // there first, as Ins, or Var for a line brought back, would).
    bool Modificato() const override { return modificato_ || rigaInInserimento_.InSospeso(); }
    void setModificato(bool m) override { modificato_ = m; }
    bool Verifica_campi_obbligatori() override;
    bool Salva_Record() override;

    // FunzioniComuni::ChiamantePagamento
    QLineEdit *txtTipoPag() override { return txtTipoPagamento; }
    QWidget *txtNumeroEff() override;

    void Carica_parametri_predefiniti();
    void Azzera_Campi();
    void Azzera_campi_inserimento();
    bool GestioneProvvigioni() const { return gestione_; }
    // The lines of the list, in order.
    QStringList Righe() const;

    void cmdIns_Click();
    void cmdVar_Click();
    void cmdCanc_Click();
    void lstProvvigioni_DblClick();
    void cmdNuovo_Click();
    void cmdCancella_Click();
    void cmdRipristina_Click();
    void cmdCerca_Click();
    void cmdPre_Click();
    void cmdSuc_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(bool &cancel) override;
    void Form_Unload(bool &cancel) override;

private:
    void Localizza_Record();
    void modalitaChiave();
    void txtCodCliente_GotFocus();
    bool convalidaAgente();
    bool convalidaCliente();
    FunzioniComuni::ChiaveProvvigione chiave() const;
    void mostraChiave(const FunzioniComuni::ChiaveProvvigione &k);
    std::optional<QString> lineaDigitata(bool stampata) const;
    void aggiungiAiTotali(const QString &linea, int segno);
    void mostraTotali();
    void passa(bool avanti);
    void tornaAllaData();

    bool gestione_ = false;
    bool modificato_ = false;
    bool stampataTenuta_ = false;          // the "Stampata" of the line in the entry fields
    FunzioniComuni::RigaInInserimento rigaInInserimento_;
    // What the load (or the last save) left the window holding (none: a new
    // key): the header and its lines, up to the limit, with their marks. Each
    // list item loaded from a stored line keeps its identity (kIdentitaRiga):
    // the save tells the window's lines, and a settlement made since, from
    // the lines others wrote by those identities. It keeps too the place of
    // its line among these (FunzioniComuni::TieniRigaMemorizzata): a line
    // left as it was shown is saved as stored, whatever the decimals its
    // amounts show.
    std::optional<FunzioniComuni::ProvvigioneCaricata> caricata_;
    vb::Currency totaleImponibile_, totaleProvvigione_;
};
