#pragma once
// The additional codes of an article ("Codici Aggiuntivi"): its suppliers'
// and customers' codes and the bar codes on its packs, numbered 0, 1, 2 ...
// without gaps. A code belongs to one article only. The window keeps them
// as lines of 61 characters (type, customer/supplier, code, quantity,
// selection code, price/weight indicator) and saves the whole list at once.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace articles {

// The list items of the nine code types, "01-Altro" to "09-2/5 INTERLEAVED",
// and their printed names; the three indicators.
const QStringList &TipiCodice();
QString TipoStampato(int tipo);
const QStringList &IndicatoriPrezzoPeso();
QString IndicatoreStampato(int indicatore);

struct RigaCodice {
    int tipo = 1;
    QString cliFor;
    QString codice;
    QString quantita;            // as shown (company quantity decimals)
    QString selezione;
    int indicatore = 0;
    // The quantity as stored, of a row read; written in place of the one
    // shown when given (a line the user left as it was loaded).
    std::optional<double> quantitaMemorizzata = std::nullopt;
};

// The 61-character line of the list and back. The quantity, right-aligned in
// its 14 columns, goes without the points between its thousands when longer
// (FunzioniComuni::NumeroEntro); still longer, there is no line: cut, it
// would be read back, and saved, as another quantity.
std::optional<QString> LineaCodice(const RigaCodice &r);
RigaCodice RigaDaLinea(const QString &linea);

// Every row of the article in the order of their numbers, past a gap in
// them too (a save replaces them all), read and stamped with `hwnd`, when it
// is given, in one transaction (FunzioniComuni::GruppoRighe).
QVector<RigaCodice> LeggiCodici(const QString &articolo, std::optional<long> hwnd = std::nullopt);
// The article has codes stored (row 0 may be missing).
bool HaCodici(const QString &articolo);
// The article a code is stored for (trimmed, upper case); empty when none.
QString ArticoloDelCodice(const QString &codice);
// The first line that cannot be stored for the article: its code twice in
// the list, or stored for another article; none when all can.
std::optional<int> CodiceNonAmmesso(const QString &articolo, const QVector<RigaCodice> &righe);
// The article's rows replaced by `righe`, numbered from 0, stamped, each
// quantity as stored when the row gives it, else as shown; one transaction.
// When any stored row of the article (row 0 may be missing), read once the
// write has the file, carries another window's or station's stamp, nothing
// is written and the user is asked, the transaction ended, whether to
// overwrite (modRete::ScritturaMarcata): false when he refuses.
// Engine errors roll back and reach the caller.
bool ScriviCodici(const QString &articolo, const QVector<RigaCodice> &righe, long hwnd);
// Deletes every row of the article in one transaction.
void CancellaCodici(const QString &articolo);
// The first or last article with codes, or the one before or after
// `articolo` in key order; none at the end.
std::optional<QString> ArticoloConCodici(const QString &articolo, bool avanti);

} // namespace articles
