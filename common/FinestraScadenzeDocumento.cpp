/*
 * Finds the maturities window by its form name and drives it through an abstract interface, so
 * callers never need the concrete form class. Both entry points prepare the window before the
 * modal call, and return false if none was obtained.
 */
#include "FinestraScadenzeDocumento.h"
#include "forms.h"

namespace FunzioniComuni {

namespace {

// A new maturities window, or nullptr when the program has none.
FinestraScadenzeDocumento *nuovaFinestra()
{
    forms::Form *f = forms::CreaFinestra(QStringLiteral("frmScadenzeDocumento"));
    FinestraScadenzeDocumento *s = ScadenzeDocumentoDi(f);
    // A form without the interface is unloaded here, as the caller receives only nullptr and could
    // not do it.
    if (f && !s)
        f->Unload();
    return s;
}

} // namespace

FinestraScadenzeDocumento *ScadenzeDocumentoDi(forms::Form *finestra)
{
    // A null form casts to nullptr, so nuovaFinestra needs no check first.
    return dynamic_cast<FinestraScadenzeDocumento *>(finestra);
}

bool RivediScadenzeDocumento(const TestataScadenze &t)
{
    FinestraScadenzeDocumento *s = nuovaFinestra();
    if (!s)
        return false;
    s->ImpostaValoriCampiTestata(t.TipoDocumento, t.TipoCliFor, t.CodiceCliente, t.DataDocumento, t.NumeroDocumento,
                                 t.Serie, t.TotaleDocumento, t.CodValuta, t.Cambio, t.CodiceBanca, t.CodiceAgenzia,
                                 t.CodicePagamento, t.Iva, t.Spese, t.Acconto, t.Omaggi, t.DataDiversa);
    s->ImpostaStatoCampoTestata(true);
    // With false, the header keeps t.TotaleDocumento set above.
    s->CaricaScadenze(t.TipoCliFor, t.CodiceCliente, t.DataDocumento, t.NumeroDocumento, t.Serie, false);
    s->Finestra().ShowModal();
    return true;
}

bool ScadenzeNuovoDocumento(PadreEffetto &padre)
{
    FinestraScadenzeDocumento *s = nuovaFinestra();
    if (!s)
        return false;
    s->TipoForm = 1;
    // Only the address is stored: padre must stay alive while the window can use it.
    s->Form_PadreEffetto = &padre;
    s->Finestra().ShowModal();
    return true;
}

} // namespace FunzioniComuni
