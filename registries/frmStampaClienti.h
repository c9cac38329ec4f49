#pragma once
// The customer or supplier registry printed as framed cards, one a
// counterparty, in one of four layouts (summary, detailed, telephone book,
// invoicing codes), for a range of codes and a zone and sub-zone, in code
// or name order. Opened modally by the registry's print button.
#include "CodiciCollegati.h"
#include "forms.h"
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace registries {

// What a run prints.
struct SelezioneSchede {
    QString layout = QStringLiteral("ss");   // "ss", "sa", "rt", "sc"
    bool fornitori = false;
    bool perNome = false;                     // "Key Ragione Sociale" instead of "PrimaryKey"
    QString daCodice = {}, aCodice = {};      // compared by numeric value; empty: no bound
    QString zona = {}, sottozona = {};        // empty: no filter
};

// How a run ended.
enum class EsitoSchede { Annullato, TabellaVuota, NessunaScheda, Stampato, Errore };

// The cards of the selection through the destination dialog; `avanzamento`
// receives the progress text (the empty text at the end); messages are
// titled `titolo`.
EsitoSchede StampaSchede(const SelezioneSchede &selezione, const QString &titolo,
                         const std::function<void(const QString &)> &avanzamento = {});

class frmStampaClienti : public forms::Form {
public:
    frmStampaClienti();

    QRadioButton *optStampaSintetica, *optStampaAnalitica, *optRubricaTelefonica, *optStampaSaldi, *optStampaCodFattCli;
    QRadioButton *optClienti, *optFornitori, *optCodice, *optRagioneSociale;
    QLineEdit *txtdaCodice, *txtaCodice, *txtdaRagSoc, *txtaRagSoc;
    QLineEdit *txtCodZona, *txtCodSottozona, *txtZona, *txtSottozona;
    QLabel *stbStato;
    QPushButton *cmdStampa, *cmdEsci;

    void cmdStampa_Click();
    void cmdEsci_Click() { Unload(); }

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void tipoArchivio();
    void collega();
    CodiciCollegati collegati_;
};

} // namespace registries
