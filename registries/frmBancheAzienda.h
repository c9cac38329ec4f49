#pragma once
// The company's banks ("Banche Azienda"), one row per agency at which the
// company holds an account: the bank's identity, the data of the RiBa file,
// the virtual stamp authorisation, the two ledger sub-accounts; and the
// stock of stamps used ("Bolli utilizzati"), of the bank or of the whole
// company when it holds the virtual stamp authorisation. Its listing prints
// three lines per bank.
#include "BolliUtilizzati.h"
#include "FinestraRegistro.h"
#include <optional>
#include <variant>

class QLineEdit;
class ValutaBox;

class frmBancheAzienda : public registries::FinestraRegistro {
public:
    frmBancheAzienda();

    static constexpr int kRigheBolli = 10;
    QLineEdit *txtCodiceBanca, *txtCodiceAgenzia, *txtDescrizioneBanca, *txtABI, *txtCAB, *txtDataAutor;
    QLineEdit *txtSottoconto[2], *txtDesSottoconto[2];
    ValutaBox *txtValBollo[kRigheBolli];
    QLineEdit *txtQtaBollo[kRigheBolli];
    ValutaBox *txtPlafond;

    bool Salva_Record() override;
    void Carica_parametri_predefiniti();
    bool AutorizzazioneBolli() const { return autorizzazioneBolli_; }

protected:
    void Form_Load() override;
    bool verificaChiave() override;
    void nuovoRecord() override;
    void svuotaStatoRecord() override;
    void leggiRecord(dao::Recordset &rs) override;
    void scriviRecord(dao::Recordset &rs) override;
    registries::RecordRegistro::Insieme insiemeDaSalvare() override;
    void dopoCaricamento() override;
    void dopoSalvataggio() override;
    bool verificheProprie() override;
    std::optional<registries::Listato> listato() override;

private:
    // The check of a sub-account: its description, or the message and false.
    bool verificaSottoconto(int i);
    void cercaBanca(bool dallaBanca);
    // The warning for a SIA code not of 5 characters or an ordering account
    // not of 12, which the RiBa emission refuses.
    void avvisoDatiRiba();
    registries::Chiave chiaveStock() const;
    void caricaBolli();
    void svuotaBolli();

    bool autorizzazioneBolli_ = false;
    QString sottocontoPredefinito_;
    // The stock the load read with the bank, in its transaction (or the
    // error of that read), until the window shows it.
    std::optional<std::variant<QVector<registries::Bollo>, dao::DaoError>> bolliLetti_;
    QVector<registries::Bollo> caricati_;          // the stock as it was loaded (the whole of it)
    QVector<registries::Bollo> mostrati_;          // the rows the window shows of it
    QVector<registries::Bollo> daScrivere_;        // the save's merged rows
};
