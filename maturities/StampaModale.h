#pragma once
// What the print dialogs of the maturities and the commissions share: a
// listing on a landscape A4 drawn by the caller, with its progress in the
// dialog's own status bar, and the text columns of their lines.
#include <QString>
#include <functional>

class clsTiplex;
class QLabel;

namespace Scadenze {

using Progresso = std::function<void(const QString &)>;

// The destination asked (a cancel ends silently), the page checked for
// 20.96 x 29.66 cm, the listing started under the hourglass and drawn by
// `stampa`, which tells its progress into `pannello`. A printer or database
// error discards the document and, unless the user gave up on the page
// check, says "Errore sulla stampante!" titled `titolo`.
void StampaOrizzontale(const QString &titolo, QLabel *pannello,
                       const std::function<void(clsTiplex &, const Progresso &)> &stampa);

// A text field of a fixed-width line: cut or padded with blanks on the
// right. A figure is never cut: it goes into its line whole
// (FunzioniComuni::AggiungiCifre, AggiungiIntero).
inline QString Sinistra(const QString &t, int n) { return t.left(n).leftJustified(n, QLatin1Char(' ')); }
inline QString Spazi(int n) { return QString(n, QLatin1Char(' ')); }

} // namespace Scadenze
