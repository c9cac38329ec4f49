/*
 * Opens the payment-type dialog modally, with the caller published through a global pointer only
 * while ShowModal runs.
 */
#include "ChiamantePagamento.h"
#include "forms.h"

namespace FunzioniComuni {

void SceltaTipoPagamento(ChiamantePagamento &chiamante)
{
    forms::Form *dialogo = forms::CreaFinestra(QStringLiteral("frmSceltaPagamenti"));
    if (!dialogo)
        return;
    VariabiliGlobali::FormChiamantePagamento = &chiamante;
    dialogo->ShowModal();
    VariabiliGlobali::FormChiamantePagamento = nullptr;
}

} // namespace FunzioniComuni
