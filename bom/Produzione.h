#pragma once
// The list of articles to produce that the production load and the
// requirements analysis share: one line per article (code, quantity, the
// valuation and discharge items chosen for it) and the forced types the
// explosion receives from the two items.
#include <QString>
#include <optional>

namespace bom {

struct RigaProduzione {
    QString codice = {};
    QString quantita = {};        // as shown: the company's quantity decimals
    QString valorizzazione = {};  // the items as their combo boxes show them
    QString scarico = {};
};

// The 58-character line: code 1-13, quantity 15-28 right-aligned, valuation
// item 30-43, discharge item 45-58, one blank between fields. None when the
// quantity does not fit its column (FunzioniComuni::NumeroEntro).
std::optional<QString> ComponiRigaProduzione(const RigaProduzione &r);
// The four fields back, trimmed.
RigaProduzione LeggiRigaProduzione(const QString &riga);
// A quantity as the line shows it and the number it stands for.
QString TestoQuantitaProduzione(double quantita);
double QuantitaProduzione(const QString &testo);

struct TipiForzati {
    QString valorizzazione = {};
    QString scarico = {};
};
// The forced types of a line's two items: "Invariato" none, "Costo standard"
// "S", "Ult.costo acq." "U", "Prezzo medio" "M", "Forn.primario"
// `fornitorePrimario` (the production load "F", the requirements "P"), a
// price list its number; "Artic. e comp." "S", "Solo articolo" "N", "Solo
// compon." "0".
TipiForzati TipiForzatiRiga(const RigaProduzione &r, const QString &fornitorePrimario);

} // namespace bom
