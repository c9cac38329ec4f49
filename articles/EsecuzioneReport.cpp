/*
 * Runs one article report from start to finish and answers how it ended. The caller's
 * ReportArticoli supplies the page size, the table, the messages and the drawing callback, and one
 * clsTiplex carries the document through the run. The document is delivered by EndDoc only when
 * rows were drawn; otherwise KillDoc drops it.
 */
#include "EsecuzioneReport.h"
#include "Avvisi.h"
#include "ErroreStampa.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "clsTiplex.h"
#include "dao.h"
#include "modRete.h"

namespace articles {

namespace fc = FunzioniComuni;

EsitoReport EseguiReport(const ReportArticoli &r)
{
    clsTiplex t;
    EsitoReport esito = EsitoReport::Stampato;
    // The document is dropped and the cursor restored before the message box opens. A cancel by
    // the user is answered without any message.
    const auto errore = [&](int numero) {
        t.KillDoc();
        fc::CursoreNormale();
        if (numero == printing::errAnnullatoDallUtente)
            return EsitoReport::Annullato;
        fc::Avviso(r.errore(numero), r.stileErrore, r.titoloErrore);
        return EsitoReport::Errore;
    };
    try {
        if (t.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return EsitoReport::Annullato;
        fc::TestAreaStampa(t, r.altezza, r.larghezza);
        fc::CursoreClessidraTemporaneo clessidra;
        fc::IniziaStampa(t);
        t.setOffsetX(2);
        t.setOffsetY(0);
        if (r.prima)
            r.prima();
        // This read comes after r.prima, so rows that callback writes count. When the table is
        // empty, r.disegna is not called at all.
        const bool vuota = !fc::RecordLetto(fc::RecordLetto::Istruzione{QStringLiteral("SELECT TOP 1 * FROM [%1]").arg(r.tabella), {}}).trovato();
        // An empty table, or nothing drawn: no document with a header alone.
        if (vuota || r.disegna(t) == 0) {
            fc::CursoreNormale();
            t.KillDoc();
            fc::Avviso(vuota ? r.vuota : r.nessunDato, forms::vbExclamation, vuota ? r.titoloVuota : r.titoloNessunDato);
            esito = vuota ? EsitoReport::TabellaVuota : EsitoReport::NessunaRiga;
        } else {
            fc::CursoreNormale();
            t.EndDoc();
        }
    } catch (const printing::ErroreStampa &e) {
        esito = errore(e.Number());
    } catch (const dao::DaoError &e) {
        esito = errore(e.Number());
    }
    modRete::RilasciaBlocchiDB();
    return esito;
}

} // namespace articles
