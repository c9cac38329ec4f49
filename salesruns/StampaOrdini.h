#pragma once
// The order prints: supplier orders ("Ordini a Fornitori") and customer
// commitments ("Impegni da Clienti") by evasion date or by counterparty
// (headers, with their rows when analytic), their rows article by article
// with the projected availability, and the order portfolio totalled per
// article. Each print only reads; the window checks the selection, asks for
// the destination and tells the user the outcome.
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class clsTiplex;

namespace salesruns::StampaOrdini {

enum class Documenti { Ordini, Impegni, Entrambi };
enum class Stato { Tutti, Inevasi, Evasi };

struct Selezione {
    Documenti documenti = Documenti::Ordini;
    Stato stato = Stato::Tutti;
    std::optional<QDate> daDataOr = {}, aDataOr = {}, daDataEv = {}, aDataEv = {};
    QString daCodice = {}, aCodice = {};    // counterparty range, as typed
    QString gruppo = {}, sottogruppo = {}, daArticolo = {}, aArticolo = {}, fornitore = {};
    bool analitica = false, totali = false, saltoPagina = false;
};

enum class Esito { Stampato, ArchivioVuoto, NessunDato };
using Avanzamento = std::function<void(const QString &)>;

// The header print by evasion date (`perCliFor` false) or by counterparty,
// A4 landscape, 42 body lines a page.
Esito StampaTestate(clsTiplex &t, const Selezione &s, bool perCliFor, const Avanzamento &avanzamento = {});

// The rows article by article, with stock, availability and the notes on
// the minimum and maximum stock; A4 landscape.
Esito StampaPerArticoli(clsTiplex &t, const Selezione &s, const Avanzamento &avanzamento = {});

// One line of the portfolio: an article (with one description and unit),
// the quantity and the net value of its rows.
struct RigaPortafoglio {
    QString codice, descrizione, unita;
    double quantita = 0;
    double importoNetto = 0;
    bool senzaImporto = false;              // no row had a header: the value is empty
};
// The portfolio's lines, ordered by description (only reads).
QVector<RigaPortafoglio> Portafoglio(const Selezione &s);
// The portfolio print of those lines, A4 portrait, 70 lines a page.
void StampaPortafoglio(clsTiplex &t, const Selezione &s, const QVector<RigaPortafoglio> &righe,
                       const Avanzamento &avanzamento = {});

} // namespace salesruns::StampaOrdini
