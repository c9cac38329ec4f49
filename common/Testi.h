#pragma once
// The texts the common library's windows and services show, each named
// once. Texts that differ by a blank or a stop stay apart.
namespace FunzioniComuni::Testi {

inline constexpr char kDatiModificati[] = "I dati sono stati modificati.";
inline constexpr char kVuoiSalvare[] = "Vuoi salvare?";
inline constexpr char kErroreNonGestitoCodice[] = "Errore non gestito. Codice: ";

} // namespace FunzioniComuni::Testi
