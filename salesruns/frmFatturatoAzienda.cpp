/*
 * Shows twelve months of turnover by passing the chosen year and the check box to
 * Fatturato::ElaboraFatturato, with std::nullopt in the customer's place, and its result to
 * MostraMesi; the base window does the rest.
 */
#include "frmFatturatoAzienda.h"
#include "GraficoFatturato.h"
#include <QCheckBox>
#include <QComboBox>

using namespace Qt::Literals::StringLiterals;

frmFatturatoAzienda::frmFatturatoAzienda()
    : FinestraFatturato(u"frmFatturatoAzienda"_s, u"Fatturato Azienda"_s, u"mnuFatturatoAzienda"_s,
                        u" Fatturato azienda"_s, u"gphFatturatoClienti"_s, 12, u"Mese"_s)
{
    MesiVuoti();
}

void frmFatturatoAzienda::ElaboraFatturato()
{
    MostraMesi(Fatturato::ElaboraFatturato(Anno(), std::nullopt, chkSoloImponibile->isChecked()), false);
}

FinestraFatturato::PaginaGrafico frmFatturatoAzienda::Pagina() const
{
    return {u"FATTURATO AZIENDA"_s, u"ANNO: "_s + cmbAnno->currentText(), 20, QSizeF(180, 120), false};
}
