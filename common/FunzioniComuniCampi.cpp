// Reading database fields for display or with a default: the field-taking
// forms of FormattaCampo and ValoreCampo.
#include "FunzioniComuniFormattazione.h"
#include "dao.h"

namespace FunzioniComuni {

vb::Variant FormattaCampo(const dao::Field &campo, const vb::Variant &valoreNull, const vb::Variant &valoreForzato,
                          std::optional<int> decimali)
{
    if (NonVuoto(valoreForzato))
        return valoreForzato;   // the field is not read
    return FormattaCampo(campo.Value(), campo.Type(), valoreNull, {}, decimali);
}

vb::Variant ValoreCampo(const dao::Field &campo, const vb::Variant &predefinito, const vb::Variant &valoreForzato)
{
    if (NonVuoto(valoreForzato))
        return valoreForzato;
    return ValoreCampo(campo.Value(), predefinito);
}

} // namespace FunzioniComuni
