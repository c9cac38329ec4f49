/*
 * Ties window names to functions that create the windows, so that a window can be asked for by its
 * name as text. Inizializza passes one pair after another to the forms registry and builds no
 * window itself. A name has to be registered before it is asked for, which is why this belongs at
 * program start.
 */
#include "SalesRuns.h"
#include "forms.h"
#include "frmCausaliEvasione.h"
#include "frmContrattiPeriodici.h"
#include "frmEvasioneImpegni.h"
#include "frmSituazioneOrdImp.h"
#include "frmStampaOrdini.h"
#include "frmElaborazioneFatture.h"
#include "frmFatturaDifferita.h"
#include "frmFattureContratti.h"
#include "frmFattureGenerate.h"
#include "frmFatturatoAzienda.h"
#include "frmFatturatoClienti.h"
#include "frmGraduatoriaClienti.h"
#include "frmManipolazioneDocumenti.h"
#include "frmStampaBrogliaccio.h"
#include "frmStatistiche.h"

namespace salesruns {

void Inizializza()
{
    // The name is a plain string that the compiler cannot compare with the class beside it: a
    // misspelled one still builds. A new window needs its header included above, since new
    // requires the complete type, and a line here. The lambdas capture nothing, so they stay valid
    // after this function returns.
    forms::RegistraFinestra(QStringLiteral("frmElaborazioneFatture"), [] { return new frmElaborazioneFatture; });
    forms::RegistraFinestra(QStringLiteral("frmManipolazioneDocumenti"), [] { return new frmManipolazioneDocumenti; });
    forms::RegistraFinestra(QStringLiteral("frmStatistiche"), [] { return new frmStatistiche; });
    forms::RegistraFinestra(QStringLiteral("frmGraduatoriaClienti"), [] { return new frmGraduatoriaClienti; });
    forms::RegistraFinestra(QStringLiteral("frmFatturatoClienti"), [] { return new frmFatturatoClienti; });
    forms::RegistraFinestra(QStringLiteral("frmFatturatoAzienda"), [] { return new frmFatturatoAzienda; });
    forms::RegistraFinestra(QStringLiteral("frmStampaBrogliaccio"), [] { return new frmStampaBrogliaccio; });
    forms::RegistraFinestra(QStringLiteral("frmFatturaDifferita"), [] { return new frmFatturaDifferita; });
    forms::RegistraFinestra(QStringLiteral("frmFattureContratti"), [] { return new frmFattureContratti; });
    forms::RegistraFinestra(QStringLiteral("frmFattureGenerate"), [] { return new frmFattureGenerate; });
    forms::RegistraFinestra(QStringLiteral("frmContrattiPeriodici"), [] { return new frmContrattiPeriodici; });
    forms::RegistraFinestra(QStringLiteral("frmCausaliEvasione"), [] { return new frmCausaliEvasione; });
    forms::RegistraFinestra(QStringLiteral("frmSituazioneOrdImp"), [] { return new frmSituazioneOrdImp; });
    forms::RegistraFinestra(QStringLiteral("frmStampaOrdini"), [] { return new frmStampaOrdini; });
    forms::RegistraFinestra(QStringLiteral("frmEvasioneImpegni"), [] { return new frmEvasioneImpegni; });
}

} // namespace salesruns
