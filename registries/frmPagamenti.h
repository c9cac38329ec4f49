#pragma once
// The payment terms of table "Pagamenti": kind of payment, instalments and
// their days, the date the count starts from, what the first instalment
// carries, collection expenses, discount, whether documents print their
// maturities, how commissions are computed and mature; and their listing.
// Each option group writes its code into a hidden box of the field table.
#include "FinestraRegistro.h"
#include "Opzioni.h"
#include <memory>

class QCheckBox;
class QLineEdit;
class ValutaBox;

namespace registries {

// The kinds of payment, in the order of the windows' options: code, option
// caption, the listing's text.
struct TipoPagamento {
    const char *codice;
    const char *opzione;
    const char *listato;
    const char *nome;   // the option button
};
const QVector<TipoPagamento> &TipiPagamento();

} // namespace registries

class frmPagamenti : public registries::FinestraRegistro {
public:
    frmPagamenti();

    QLineEdit *txtCodicePagamento, *txtDescrizionePagamento, *txtNumeroRate, *txtNumeroGgInizioScadenza, *txtPeriodicita,
        *txtGiornoFisso, *txtScontoPagamento;
    QLineEdit *txtFlagPagamento, *txtFlagInizioScadenza, *txtPrimaRata, *txtFlagCalcoloProvv, *txtFlagMaturazioneProvv;
    ValutaBox *txtSpeseDiIncasso;
    QCheckBox *chkDisattivaStampa;
    std::unique_ptr<registries::GruppoOpzioni> optTipoPagamento, optInizioScadenza, optPrimaRata, optCalcoloProvv, optMaturazioneProvv;

    // The listing's text of a kind of payment ("Ricevuta bancaria" for "RB"); empty for any other value.
    static QString TipoPagToDesPag(const vb::Variant &tipo);

protected:
    void dopoAzzeramento() override;
    void dopoCaricamento() override;
    void scriviRecord(dao::Recordset &rs) override;
    bool verificheProprie() override;
    std::optional<registries::Listato> listato() override;

private:
    // One instalment or none: the first carries nothing special ("NO").
    void regolaRate();
    void txtGiornoFisso_LostFocus();
    void txtScontoPagamento_LostFocus();
};
