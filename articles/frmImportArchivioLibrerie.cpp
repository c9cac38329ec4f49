/*
 * Sets FinestraImport up for the Ferlix format and overrides VerificaFormato to check the
 * separator typed in the window.
 */
#include "frmImportArchivioLibrerie.h"
#include "ModFormattazioneCampi.h"
#include <QLineEdit>

namespace articles {

frmImportArchivioLibrerie::frmImportArchivioLibrerie()
    : FinestraImport(QStringLiteral("frmImportArchivioLibrerie"),
                     QStringLiteral("Import articoli, prezzi, codici a barre per librerie (archivio 'Ferlix')"), FormatoImport::Ferlix)
{
}

bool frmImportArchivioLibrerie::VerificaFormato()
{
    // A code page has 255 characters: 0, nothing or more is no separator.
    const QString testo = txtSeparatore->text().trimmed();
    // The separator is typed as a character code, not as the character: 59 is accepted, 256 is
    // refused.
    const double codice = ModFormattazioneCampi::ConvertiNumero(testo);
    if (testo.isEmpty() || codice <= 0 || codice > 255)
        return Rifiuta(txtSeparatore, QStringLiteral("Campo obbligatorio."));
    return true;
}

} // namespace articles
