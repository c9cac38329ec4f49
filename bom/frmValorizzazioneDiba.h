#pragma once
// The valuation of one bill of materials in an editable grid: the explosion
// of the article, one row per node, the values rolled up level by level, the
// markup, and the print of the rows. Nothing is written to the database.
#include "Valorizzazione.h"
#include "forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace bom {

class frmValorizzazioneDiba : public forms::Form {
public:
    frmValorizzazioneDiba();

    QLabel *lblCod;
    QLineEdit *txtCodiceArticolo, *txtDescrizioneArticolo;
    QComboBox *cmbTipoValorizzazione, *cmbTipoScarico;
    QCheckBox *chkCostiSemi;
    QGroupBox *fraDiba;
    QTableWidget *grdDiba;
    QLineEdit *txtValDiba, *txtPercRicarico, *txtValoreRic;
    QRadioButton *optStampaAnalitica, *optStampaCodFattCli, *optStampaSintetica;
    QPushButton *cmdOk, *cmdStampaAvanzata, *cmdEsci;

    void cmdOk_Click();
    void cmdStampaAvanzata_Click();
    // Rolls the grid up into the value of the bill and the value with the markup.
    void ValoreDiba();
    // The grid's rows without the empty last one.
    QVector<RigaValorizzazione> Righe() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void svuotaGriglia();
    void NewRigaGriglia(const RigaValorizzazione &r);
    void codiceLasciato();
    QStringList vociValorizzazione_;
};

} // namespace bom
