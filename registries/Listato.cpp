/*
 * Prints a whole table as a paged listing, driven by the callbacks and texts in a Listato.
 * StampaListato asks for the destination, checks the page, opens the table and passes each
 * record's groups of lines to the report, which also decides whether anything was printed. Print
 * and database errors meet in one handler that discards the document. The column helpers build the
 * fixed-width slots of those lines.
 */
#include "Listato.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "clsTiplex.h"
#include "modRete.h"

namespace registries {

using namespace FunzioniComuni;

QString Colonna(const QString &testo, int larghezza) { return testo.leftJustified(larghezza, QLatin1Char(' '), true); }

// rightJustified alone would leave a longer text whole, so the cut is made here: "12345" in 3
// gives "123", "7" gives "  7".
QString ColonnaDestra(const QString &testo, int larghezza)
{
    return testo.size() > larghezza ? testo.left(larghezza) : testo.rightJustified(larghezza, QLatin1Char(' '));
}

QString Colonna(const dao::Field &campo, int larghezza) { return Colonna(FormattaCampo(campo).toString(), larghezza); }

namespace {

// A cancellation by the user discards the document too, but shows no message.
void erroreListato(clsTiplex &t, const Listato &l, int numero, const QString &descrizione)
{
    t.KillDoc();
    CursoreNormale();
    if (numero != printing::errAnnullatoDallUtente)
        Avviso(l.testoErrore ? l.testoErrore(numero, descrizione) : l.errore, forms::vbExclamation, l.titoloErrore);
}

} // namespace

EsitoListato StampaListato(const Listato &l)
{
    // Declared outside the try, as the recordset is, so that the handlers can still discard the
    // document.
    clsTiplex t;
    dao::Recordset rs;
    const auto chiudi = [&rs] {
        if (rs.isOpen())
            rs.Close();
        modRete::RilasciaBlocchiDB();
    };
    EsitoListato esito = EsitoListato::Stampato;
    try {
        if (t.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
            return EsitoListato::Annullato;
        TestAreaStampa(t, 29.66, 20.96);
        CursoreAttesa();
        IniziaStampa(t);
        if (l.offsetY)
            t.setOffsetY(*l.offsetY);
        if (l.offsetX)
            t.setOffsetX(*l.offsetX);
        rs = Contesto().DbAzienda.OpenRecordset(l.tabella, dao::dbOpenTable);
        // Tested before MoveFirst, which raises an error on a table without records.
        if (rs.Eof()) {
            CursoreNormale();
            Avviso(l.vuota, forms::vbExclamation, l.titoloVuota);
            t.KillDoc();
            chiudi();
            return EsitoListato::TabellaVuota;
        }
        rs.Index(l.indice);
        rs.MoveFirst();
        ReportConCornice report(t, l.cornice);
        // A record's lines may read other tables (a description, a
        // currency): the reads of a block of records together.
        modRete::LetturaABlocchi lettura;
        for (; !rs.Eof(); rs.MoveNext()) {
            lettura.Riga();
            if (l.avanzamento)
                MessaggioStato(l.avanzamento(rs));
            for (const GruppoListato &g : l.righe(rs))
                report.Gruppo(g.righe, g.intero);
        }
        // Without this test, closing lines could make a listing with no record lines count as
        // printed.
        if (l.chiusura && report.Righe() > 0)
            for (const GruppoListato &g : l.chiusura())
                report.Gruppo(g.righe, g.intero);
        CursoreNormale();
        esito = report.Termina(l.titoloNessunDato) ? EsitoListato::Stampato : EsitoListato::NessunaRiga;
    } catch (const printing::ErroreStampa &e) {
        erroreListato(t, l, e.Number(), e.Description());
        esito = e.AnnullatoDallUtente() ? EsitoListato::Annullato : EsitoListato::Errore;
    } catch (const dao::DaoError &e) {
        erroreListato(t, l, e.Number(), e.Description());
        esito = EsitoListato::Errore;
    }
    chiudi();
    return esito;
}

} // namespace registries
