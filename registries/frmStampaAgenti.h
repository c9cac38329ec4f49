#pragma once
// The agents printed in one of two layouts: their registry data (two lines
// an agent) or their commission values (three lines: totals, budgets and
// the ten brackets), in code or name order, for a range of that order.
#include "Listato.h"
#include "forms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace registries {

struct SelezioneAgenti {
    int tipo = 0;                         // 0 "Stampa anagrafica", 1 "Stampa valori", -1 none
    bool perNome = false;
    QString daCodice = {}, aCodice = {};  // by numeric value; empty: no bound
    QString daNome = {}, aNome = {};      // as the name index orders (no letter case, trailing blanks ignored)
};

// True when `nome` lies between `da` and `a` (an empty bound sets no limit),
// compared as "Key Ragione Sociale" orders the names; a name beyond the "to"
// text ("MILANO NORD" after "MILANO") is outside.
bool NomeNelIntervallo(const QString &nome, const QString &da, const QString &a);

// The listing of the selection; `avanzamento` receives the progress text.
Listato ListatoAgenti(const SelezioneAgenti &selezione, const QString &titolo,
                      std::function<void(const QString &)> avanzamento = {});

class frmStampaAgenti : public forms::Form {
public:
    frmStampaAgenti();

    QComboBox *cmbTipo;
    QRadioButton *optOrdinamento[2];
    QLineEdit *txtDaCod, *txtACod, *txtDaRagSoc, *txtARagSoc;
    QLabel *lblDaCod, *lblACod, *lblDaRagSoc, *lblARagSoc;
    QLabel *stbStato;
    QPushButton *cmdStampa, *cmdEsci;

    void Init_Combo();
    void optOrdinamento_Click(int indice);
    void cmdStampa_Click();

protected:
    void Form_Load() override;
};

} // namespace registries
