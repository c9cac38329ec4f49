#pragma once
// The fixed-width lines of the entry lists: the rows of a bill of materials
// (lstDiba, 76 characters), the processing lines of a work centre
// (lstCentro) and the steps of a work cycle (lstLavorazione). Each has one
// pair: the line built from its fields and the fields read back from the
// line by column, trimmed. A text is cut or padded to its width; a number
// goes whole (FunzioniComuni::NumeroEntro), and a number that does not fit
// gives no line: cut, it would be read back as another number. And the
// entries of the three lists of a bill's row with their stored codes.
#include <QString>
#include <QStringList>
#include <optional>

namespace bom {

// The widths of the number columns: quantities and costs, the bill's mark-up.
constexpr int kColonnaNumero = 14;
constexpr int kColonnaRicarico = 6;

// A row of a bill of materials; quantity and mark-up as display texts.
struct RigaDistinta {
    QString componente = {}, descrizione = {}, um = {}, quantita = {}, ricarico = {}, valorizzazione = {}, scarico = {}, sfrido = {};
};
std::optional<QString> ComponiRigaDistinta(const RigaDistinta &r);
RigaDistinta LeggiRigaDistinta(const QString &linea);

// A processing line of a work centre; cost and quantity as display texts.
struct RigaCentro {
    QString id = {}, tipo = {}, costo = {}, quantita = {};
};
std::optional<QString> ComponiRigaCentro(const RigaCentro &r);
RigaCentro LeggiRigaCentro(const QString &linea);

// A step of a work cycle: the centre with its description and unit, the
// processing ID, its cost (from the centre's line) and the quantity.
struct RigaScheda {
    QString centro = {}, descrizione = {}, um = {}, id = {}, costo = {}, quantita = {};
};
std::optional<QString> ComponiRigaScheda(const RigaScheda &r);
RigaScheda LeggiRigaScheda(const QString &linea);

// A line built from the entry fields of a window titled `caption`: false,
// after "Errore di OVERFLOW!" (an insert, `inserimento`, with the stop icon
// and " - Comando Inserimento" after the caption; a change with the
// exclamation), when a number did not fit and there is none.
bool LineaAccettata(const std::optional<QString> &linea, bool inserimento, const QString &caption);

// --- The lists of a row: entries and stored codes

// "No", "Si" -> "N", "S".
QStringList VociSfrido();
QString CodiceSfrido(int indice);
int IndiceSfrido(const QString &codice);   // -1 for another code
// "Articolo e comp.", "Solo articolo", "Solo compon." -> "S", "N", "0".
QStringList VociScarico();
QString CodiceScarico(int indice);
int IndiceScarico(const QString &codice);
// "Costo standard", "Ultimo costo acq.", "Prezzo medio", "Costo fornitore
// primario", then "Prz Listino " and each "Numero Listino" of "Anagrafica
// Listini" in key order (read now).
QStringList VociValorizzazione();
// "S", "U", "M", "F" by position; a later entry its 13th and 14th characters.
QString CodiceValorizzazione(const QStringList &voci, int indice);
// The entry of a code: the four fixed ones, else the first price-list entry
// whose 13th and 14th characters are the trimmed code; -1 when none.
int IndiceValorizzazione(const QStringList &voci, const QString &codice);

// The tree editor's forced types: the entry "Invariato" (empty) first.
QStringList VociScaricoForzato();          // "Invariato", "Artic. e comp.", "Solo articolo", "Solo compon."
QString ScaricoForzato(int indice);        // "", "S", "N", "0"
QStringList VociValorizzazioneForzata();   // "Invariato", "Costo standard", "Ult.costo acq.", "Prezzo medio", "Forn.primario", lists
QString ValorizzazioneForzata(const QStringList &voci, int indice);

} // namespace bom
