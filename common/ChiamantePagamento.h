#pragma once
// The window that asks the payment-type choice dialog (frmSceltaPagamenti)
// for a type: the dialog writes the chosen code ("RB") into the caller's
// txtTipoPag and puts the focus on its txtNumeroEff. The commission-record
// window implements it.
#include <QString>

class QLineEdit;
class QWidget;

namespace FunzioniComuni {

class ChiamantePagamento {
public:
    virtual ~ChiamantePagamento() = default;
    virtual QLineEdit *txtTipoPag() = 0;
    virtual QWidget *txtNumeroEff() = 0;
};

// Shows the choice dialog modally for `chiamante` (FormChiamantePagamento
// while it is open). Escape closes it leaving the caller's field as it was.
void SceltaTipoPagamento(ChiamantePagamento &chiamante);

} // namespace FunzioniComuni

namespace VariabiliGlobali {
// The caller of the payment-type choice dialog while it is open.
inline FunzioniComuni::ChiamantePagamento *FormChiamantePagamento = nullptr;
} // namespace VariabiliGlobali
