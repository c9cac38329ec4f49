/*
 * Runs the bank search as one blocking call, handing the filter window's results, when asked for,
 * to the search window.
 */
#include "clsFiliaxServer.h"
#include "frmFiliax.h"
#include "frmFiltroFiliax.h"
#include <QPointer>

QString FiliaxServer::Filiax(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArch, bool ConFiltri)
{
    Q_UNUSED(TipoArch);
    // Nothing inside the call reaches the caller as an error.
    try {
        // Without filters the city stays empty, which setFiltroCittà takes as no restriction.
        QString inizio = StringaIn, citta;
        if (ConFiltri) {
            frmFiltroFiliax filtro;
            filtro.setFiltroIniziale(StringaIn);
            filtro.NomeDB = NomeDBase;
            filtro.ShowModal();
            inizio = filtro.FiltroFin;
            citta = filtro.FiltroCittà;
        }
        frmFiliax ricerca;
        ricerca.setStringaIniziale(inizio);
        ricerca.setFiltroCittà(citta);
        ricerca.NomeDB = NomeDBase;
        ricerca.ShowModal();
        return ricerca.StringaFinale;
    } catch (...) {
        // Empty as well when OK finds no branch, so the caller cannot tell the two apart.
        return {};
    }
}
