// Reading database fields for display or with a default, the field-taking
// forms of FormattaCampo and ValoreCampo, and writing back a number shown.
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "dao.h"

namespace FunzioniComuni {

vb::Variant FormattaCampo(const dao::Field &campo, const vb::Variant &valoreNull, const vb::Variant &valoreForzato,
                          std::optional<int> decimali)
{
    if (NonVuoto(valoreForzato))
        return valoreForzato;   // the field is not read
    return FormattaCampo(campo.Value(), campo.Type(), valoreNull, {}, decimali);
}

double NumeroCampo(const dao::Field &campo) { return NumeroCampo(campo.Value(), campo.Type()); }

vb::Variant NumeroDaScrivere(const QString &testo, const vb::Variant &memorizzato)
{
    const double numero = ModFormattazioneCampi::ConvertiNumero(testo);
    // An emptied box is 0, whatever it showed.
    if (!memorizzato.isNumeric() || testo.isEmpty())
        return numero;
    const qsizetype virgola = testo.lastIndexOf(QLatin1Char(','));
    const int decimali = virgola < 0 ? 0 : int(testo.size() - virgola - 1);
    if (ModFormattazioneCampi::ConvertiNumero(FormattaDecimali(memorizzato, decimali)) == numero)
        return memorizzato;
    return numero;
}

void ScriviNumero(dao::Field campo, const QString &testo) { campo = NumeroDaScrivere(testo.trimmed(), campo.Value()); }

vb::Variant ValoreCampo(const dao::Field &campo, const vb::Variant &predefinito, const vb::Variant &valoreForzato)
{
    if (NonVuoto(valoreForzato))
        return valoreForzato;
    return ValoreCampo(campo.Value(), predefinito);
}

} // namespace FunzioniComuni
