#pragma once
// "Scadenze per documento": the maturities of one document (kind of
// counterparty, counterparty, date, number, series), shown modally. The
// invoice prints open it with the header filled and locked, for review;
// the maturities ledger opens it empty (TipoForm 1): the user types the
// document, generates its maturities or enters them one by one, and on OK
// they go to the ledger's grid. Single maturities are added and changed in
// the maturity editor, which reports back through PadreEffetto.
#include "FinestraDocumentoScadenze.h"
#include "FinestraScadenzeDocumento.h"
#include "PadreEffetto.h"
#include "ScadenzeDocumento.h"
#include "variant.h"

class QPushButton;
class QTableWidget;

class frmScadenzeDocumento : public FinestraDocumentoScadenze,
                             public FunzioniComuni::FinestraScadenzeDocumento,
                             public FunzioniComuni::PadreEffetto {
public:
    frmScadenzeDocumento();

    QLineEdit *txtPI;
    QLabel *lblBanca;
    QLineEdit *txtCodiceBanca;
    QLineEdit *txtDescrizioneBanca;
    QLineEdit *txtCodiceAgenzia;
    QLineEdit *txtDescrizioneAgenzia;
    QLineEdit *txtDataDiversa;
    QTableWidget *grdGesca;
    QPushButton *cmdGeneraScadenze;
    QPushButton *cmdIns;
    QPushButton *cmdVar;
    QPushButton *cmdCanc;
    QLineEdit *txtTotaleScadenze;
    QLineEdit *txtTotalePagato;
    QPushButton *cmdOk;
    QPushButton *cmdPulisci;

    // FunzioniComuni::FinestraScadenzeDocumento (TipoForm, Form_PadreEffetto)
    forms::Form &Finestra() override { return *this; }
    void ImpostaValoriCampiTestata(const QString &tipoDocumento, const QString &tipoCliFor,
                                   const QString &codiceCliente, const QDate &dataDocumento,
                                   const vb::Variant &numeroDocumento, const QString &serie,
                                   vb::Currency totaleDocumento, const std::optional<QString> &codValuta = {},
                                   std::optional<double> cambio = {}, const std::optional<QString> &codiceBanca = {},
                                   const std::optional<QString> &codiceAgenzia = {},
                                   const std::optional<QString> &codicePagamento = {},
                                   std::optional<vb::Currency> importoIva = {},
                                   std::optional<vb::Currency> importoSpese = {},
                                   std::optional<vb::Currency> acconto = {}, std::optional<vb::Currency> omaggi = {},
                                   const vb::Variant &dataDiversa = {}) override;
    void ImpostaStatoCampoTestata(bool controlliNonAttivi) override;
    void CaricaScadenze(const QString &tipoCliFor, const QString &codiceCliente, const QDate &dataDocumento,
                        const vb::Variant &numeroDocumento, const QString &serie,
                        bool aggiornaTotaleDoc = false) override;

    // FunzioniComuni::PadreEffetto
    void InserisciRigo(const FunzioniComuni::Scadenza &riga) override;
    void AggiornaTotali(const QString &segno, const FunzioniComuni::Scadenza &riga) override;

    void cmdGeneraScadenze_Click();
    void cmdIns_Click();
    void cmdVar_Click();
    void cmdCanc_Click();
    void cmdOk_Click();
    void cmdPulisci_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool &cancel) override;
    void RiempiControparte(const FunzioniComuni::RecordLetto &controparte) override;
    void SvuotaControparte() override;

private:
    void modalitaChiave();
    void modalitaDati();
    bool inModalitaChiave() const;
    // Entering the currency from the key: the key must be complete.
    bool entraInDati();
    void svuotaGriglia();
    void mostraTotali();
    // The number of a grid row, 0 for the empty one.
    long numeroRiga(int riga) const;
    // Every close asks when the maturities do not add up to the document.
    bool quadratura();

    Scadenze::TotaliScadenze totali_;
    bool chiusuraConfermata_ = false;
};
