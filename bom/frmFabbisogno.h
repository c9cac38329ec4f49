#pragma once
// "Fabbisogno/Prelievo": what producing a list of articles needs, against
// stock, printed as a requirements analysis or a production sheet
// (AnalisiFabbisogno), on a work database of the window's own.
#include "Fabbisogno.h"
#include "FinestraProduzione.h"

class QCheckBox;
class QRadioButton;

namespace bom {

class frmFabbisogno : public FinestraProduzione {
public:
    frmFabbisogno();
    ~frmFabbisogno() override;

    QGroupBox *fraChiave;
    QLineEdit *txtDescrizioneCommessa, *txtRighePagina;
    QRadioButton *optTipoFabbisogno[2];
    QCheckBox *chkStampaFoglioProduzione, *chkSaltoPaginaCambioDistinta, *chkStampaSpecchiettoColli, *chkInterlineaDoppia;

    void cmdOk_Click() override;
    // The window's work database (none once closed or when the template is missing).
    ArchivioFabbisogno *Archivio() const { return archivio_.get(); }
    OpzioniFabbisogno Opzioni() const;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void chkStampaFoglioProduzione_Click();
    void txtRighePagina_LostFocus();
    std::unique_ptr<ArchivioFabbisogno> archivio_;
};

} // namespace bom
