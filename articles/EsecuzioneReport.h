#pragma once
// How the article reports run: the destination dialog, the page check, the
// document started with the report's offsets, the table that must not be
// empty, the drawing, and the delivery only when something was drawn; the
// messages of each report are data.
#include <QString>
#include <functional>

class clsTiplex;

namespace articles {

enum class EsitoReport { Annullato, TabellaVuota, NessunaRiga, Stampato, Errore };

struct ReportArticoli {
    double altezza = 0, larghezza = 0;              // the page needed, cm
    QString tabella = {};                            // empty: the report ends with `vuota`
    QString vuota = {}, titoloVuota = {};
    QString nessunDato = {}, titoloNessunDato = {};  // nothing drawn: no document
    std::function<void()> prima = {};                // after the checks, before the drawing (may write)
    std::function<int(clsTiplex &)> disegna = {};    // answers how many rows it drew
    std::function<QString(int numero)> errore = {};  // the message of an error other than the user's cancel
    QString titoloErrore = {};
    int stileErrore = 48;
};

EsitoReport EseguiReport(const ReportArticoli &r);

} // namespace articles
