/*
 * Fills the window registry for articles and price lists: each call pairs a window's name with a
 * factory for it, so that code knowing just the name can have the window opened. No window is
 * built here; each run of a factory returns a new object.
 */
#include "Articoli.h"
#include "forms.h"
#include "frmAnagraficaArticoli.h"
#include "frmAnagraficaListini.h"
#include "frmAzzeraListini.h"
#include "frmCodiciAggiuntivi.h"
#include "frmGenerazioneListini.h"
#include "frmGruppiMerceologici.h"
#include "frmImport.h"
#include "frmImportArchivioLibrerie.h"
#include "frmImportRema.h"
#include "frmLineeProdotto.h"
#include "frmPrezziListino.h"
#include "frmSelezioniStampaArticoli.h"
#include "frmStampaArticoli.h"
#include "frmUltimiPrezzi.h"
#include "frmVariazioneListini.h"

namespace articles {

// Called from main before frmKestro is built and loaded, so that these names are already known
// when the main window comes up.
void Inizializza()
{
    // The compiler does not compare the string with the class after new: a window renamed on one
    // side must be renamed on the other, and wherever it is asked for by name.
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaArticoli"), [] { return new frmAnagraficaArticoli; });
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaListini"), [] { return new frmAnagraficaListini; });
    forms::RegistraFinestra(QStringLiteral("frmCodiciAggiuntivi"), [] { return new frmCodiciAggiuntivi; });
    forms::RegistraFinestra(QStringLiteral("frmLineeProdotto"), [] { return new frmLineeProdotto; });
    forms::RegistraFinestra(QStringLiteral("frmGruppiMerceologici"), [] { return new frmGruppiMerceologici; });
    forms::RegistraFinestra(QStringLiteral("frmPrezziListino"), [] { return new frmPrezziListino; });
    forms::RegistraFinestra(QStringLiteral("frmGenerazioneListini"), [] { return new frmGenerazioneListini; });
    forms::RegistraFinestra(QStringLiteral("frmVariazioneListini"), [] { return new frmVariazioneListini; });
    forms::RegistraFinestra(QStringLiteral("frmAzzeraListini"), [] { return new frmAzzeraListini; });
    forms::RegistraFinestra(QStringLiteral("frmSelezioniStampaArticoli"), [] { return new frmSelezioniStampaArticoli; });
    forms::RegistraFinestra(QStringLiteral("frmStampaArticoli"), [] { return new frmStampaArticoli; });
    forms::RegistraFinestra(QStringLiteral("frmUltimiPrezzi"), [] { return new frmUltimiPrezzi; });
    // No header above bears this class's name: its definition comes in through another include, so
    // removing one that looks unneeded can break this line.
    forms::RegistraFinestra(QStringLiteral("frmStampaUP"), [] { return new frmStampaUP; });
    forms::RegistraFinestra(QStringLiteral("frmImport"), [] { return new frmImport; });
    forms::RegistraFinestra(QStringLiteral("frmImportRema"), [] { return new frmImportRema; });
    forms::RegistraFinestra(QStringLiteral("frmImportArchivioLibrerie"), [] { return new frmImportArchivioLibrerie; });
}

} // namespace articles
