/*
 * Runs a caller's drawing function as one landscape print job: destination, page check, start and
 * drawing, with a printer or database error reduced to its number for a single report.
 */
#include "StampaModale.h"
#include "ErroreStampa.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "clsTiplex.h"
#include "daoerror.h"
#include "modRete.h"
#include <QLabel>

namespace Scadenze {

void StampaOrizzontale(const QString &titolo, QLabel *pannello,
                       const std::function<void(clsTiplex &, const Progresso &)> &stampa)
{
    clsTiplex stampante;
    if (stampante.SelectPrintDestination() == 0)
        return;
    int errore = 0;
    try {
        FunzioniComuni::TestAreaStampa(stampante, 20.96, 29.66);
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        FunzioniComuni::IniziaStampa(stampante);
        stampa(stampante, [pannello](const QString &testo) {
            pannello->setText(testo);
            pannello->repaint();
        });
        // Success leaves here without an EndDoc: `stampa` must already have ended or discarded the
        // document. Only a caught error gets past the try block.
        return;
    } catch (const printing::ErroreStampa &e) {
        errore = e.Number();
    } catch (const dao::DaoError &e) {
        errore = e.Number();
    }
    modRete::RilasciaBlocchiDB();
    FunzioniComuni::ErroreReport(stampante, errore, titolo);
}

} // namespace Scadenze
