/*
 * Ranks the customers by turnover for a year or one of its months and charts the top of the
 * ranking. FinestraFatturato supplies the year, the check boxes and the chart; this class adds the
 * month combo above them. Elabora leads to ElaboraGraduatoria, which takes the ranked rows from
 * Fatturato and writes every chart point, used or not. Pagina heads its page with the texts the
 * combos show at that moment.
 */
#include "frmGraduatoriaClienti.h"
#include "Contesto.h"
#include "Fatturato.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "GraficoFatturato.h"
#include "Shell.h"
#include "forms.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kPunti = 20;
}

frmGraduatoriaClienti::frmGraduatoriaClienti()
    : FinestraFatturato(u"frmGraduatoriaClienti"_s, u"Graduatoria Clienti"_s, u"mnuGraduatoriaClienti"_s,
                        u" Graduatoria clienti"_s, u"gphGraduatoriaClienti"_s, kPunti, u"Cliente"_s)
{
    // The labels "Ragione Sociale - Fatturato" on the left of bars across,
    // each on one line.
    grafico->setOrizzontale(true);
    grafico->setMinimumSize(960, 440);
    cmbMese = new QComboBox(fraChiave);
    cmbMese->setObjectName(u"cmbMese"_s);
    forms::eventi(cmbMese).GotFocus = [] { FunzioniComuni::MessaggioStato(u" Scegliere il Mese da analizzare"_s); };
    campiChiave()->insertRow(0, shell::etichetta(fraChiave, "lblMese", u"Mese"_s), cmbMese);
}

void frmGraduatoriaClienti::Form_Load()
{
    FinestraFatturato::Form_Load();
    cmbMese->addItem(u"Tutti"_s);
    // "Tutti" holds index 0, so the index is the month number itself: March is entry 3.
    for (int m = 1; m <= 12; ++m)
        cmbMese->addItem(Fatturato::NomeMese(m));
    cmbMese->setCurrentIndex(0);
}

// A combo without a selection gives -1, which becomes 0, the whole year.
int frmGraduatoriaClienti::Mese() const { return std::max(0, cmbMese->currentIndex()); }

void frmGraduatoriaClienti::ElaboraGraduatoria()
{
    const QVector<Fatturato::RigaGraduatoria> righe =
        Fatturato::ElaboraGraduatoria(Anno(), Mese(), chkSoloImponibile->isChecked());
    // The first row sets the scale, which relies on the rows coming in descending order.
    grafico->setMassimo(righe.isEmpty() ? 0 : righe.first().fatturato.toDouble());
    for (int punto = 1; punto <= kPunti; ++punto) {
        // With 7 customers, points 8 to 20 are blanked, or bars of an earlier run would stay.
        if (punto > righe.size()) {
            grafico->ImpostaPunto(punto, 0, QString());
            continue;
        }
        const Fatturato::RigaGraduatoria &r = righe[punto - 1];
        QString etichetta = r.ragioneSociale;
        if (chkIndicaValori->isChecked())
            etichetta += u" - "_s + FunzioniComuni::FormattaCampo(r.fatturato, dao::dbCurrency).toString();
        grafico->ImpostaPunto(punto, r.fatturato.toDouble(), etichetta);
    }
    TitoloGrafico();
}

FinestraFatturato::PaginaGrafico frmGraduatoriaClienti::Pagina() const
{
    return {u"GRADUATORIA CLIENTI"_s, u"ANNO: "_s + cmbAnno->currentText() + u"   MESE: "_s + cmbMese->currentText(), 15,
            QSizeF(240, 150), true};
}
