#pragma once
// The last prices by hand: for a customer or supplier and an article, the
// last and the previous price with their dates and discounts, as the saves
// of documents and movements keep them. The key is the type chosen in
// cmbTipo, the counterparty code and the article code; several windows may be
// open at once, each record stamped when it is loaded.
#include "FinestraRegistro.h"

class QComboBox;

class frmUltimiPrezzi : public registries::FinestraRegistro {
public:
    frmUltimiPrezzi();

    QComboBox *cmbTipo;
    QLineEdit *txtCodCliente, *txtRagSociale, *txtCodArticolo, *txtDesArticolo;
    QLineEdit *txtUltPrezzo, *txtPenPrezzo;

    // "C" or "F", the first letter of the type shown.
    QString Tipo() const;
    registries::Chiave ChiaveDigitata() const override;
    void cmdStampa_Click() override;

protected:
    void Form_Load() override;
    void modalitaChiave() override;
    bool verificaChiave() override;
    QLineEdit *chiaveRifiutata() const override;
    void mostraChiave(const registries::Chiave &chiave) override;
    void leggiRecord(dao::Recordset &rs) override;
    void dopoCaricamento() override;
    void dopoAzzeramento() override;
    std::optional<registries::Listato> listato() override;

private:
    QLabel *lblCod2() const;
    void convalidaCliente(bool avvisa = true);
    void convalidaArticolo(bool avvisa = true);
    QString tipoRicordato_;
};

// The print of the last prices, of customers or suppliers, with ranges of
// counterparties (as numbers) and of articles (as text); empty ends are open.
class frmStampaUP : public forms::Form {
public:
    frmStampaUP();

    QComboBox *cmbTipo;
    QLineEdit *txtDaCliFor, *txtACliFor, *txtDaArticolo, *txtAdArticolo;
    QPushButton *cmdStampa, *cmdEsci;
    QLabel *staBarraStato;

    static registries::Listato ListatoUltimiPrezzi(const QString &tipo, const QString &daCliFor, const QString &aCliFor,
                                                   const QString &daArticolo, const QString &aArticolo);
    void cmdStampa_Click();

protected:
    void Form_Load() override;
};
