#pragma once
// The warehouse movement print without its dialog: the rows of "Movimenti
// Magazzino" article by article in the order of "Key Articolo", filtered by
// the dialog's fields, on A4 landscape pages of 44 counted lines, with the
// article and grand totals the options ask for.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class clsTiplex;
namespace FunzioniComuni { struct RigaReport; }

namespace warehouse {

struct SelezioneStampaMovimenti {
    QString daArticolo = {}, aArticolo = {};      // empty: open
    QString codiceStatistico = {};           // the article's "Codice statistico"; empty: any
    QString serie = {};                      // the document series; empty: any
    long daNumero = 0, aNumero = 0;     // document numbers; 0: open
    QDate daDataDoc = {}, aDataDoc = {}, daDataReg = {}, aDataReg = {};   // null: open
    QString controparte = {};                // "" any, "C", "F": the causal's counterparty kind
    QString codiceCliFor = {};               // with "C" or "F"
    QString causale = {};                    // empty: any
    bool nettoSconti = false;
    bool totaleQuantita = false, totaleValore = false;
};

// The later bound of the first reversed range (article codes, document
// dates, document numbers, registration dates) by its control's name
// ("txtACodiceArticolo", "txtADataDoc", "txtANumeroDoc", "txtADataReg");
// empty when every range runs forward.
QString IntervalloRovesciato(const SelezioneStampaMovimenti &selezione);

// The article's "Codice statistico" as shown; empty, after the warning
// "Articolo <code> non in archivio!", when the article does not exist.
QString GetCodSelArticolo(const QString &articolo);

// The separator and total lines of an article, and the grand total's two
// lines, for the options (none when neither is on); a total longer than its
// 14 columns is one of the line's fields, printed whole over them.
QVector<FunzioniComuni::RigaReport> TotaleArticolo(bool quantita, bool valore, double totQuantita, double totValore);
QVector<FunzioniComuni::RigaReport> TotaliRiepilogativi(bool quantita, bool valore, double totQuantita, double totValore);

// The pages of the print on a started document (the caller chose the
// destination and delivers or discards it).
enum class EsitoPagine { TabellaVuota, NessunaRiga, Righe };
EsitoPagine PagineMovimenti(clsTiplex &t, const SelezioneStampaMovimenti &selezione,
                            const std::function<void(const QString &)> &stato = {});

// The print: the destination dialog, then the pages. `stato` receives the
// progress; messages are titled `titolo`. True when a document was
// delivered.
bool StampaMovimenti(const SelezioneStampaMovimenti &selezione, const QString &titolo,
                     const std::function<void(const QString &)> &stato = {});

} // namespace warehouse
