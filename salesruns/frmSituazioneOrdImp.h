#pragma once
// "Situazione ord./imp.": the order and commitment rows of one article,
// customer or supplier, with their open quantity and, for an article, the
// running availability from its stock. Only reads.
#include "SituazioneOrdImp.h"
#include "forms.h"
#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmSituazioneOrdImp : public forms::Form {
public:
    frmSituazioneOrdImp();

    QComboBox *cmbTipo;
    QLineEdit *txtCodice, *txtDescrizione, *txtEsistenza;
    std::array<QRadioButton *, 3> optStato{};
    QGroupBox *fraMovimenti;
    QTableWidget *grdMovimenti;
    QPushButton *cmdOk, *cmdEsci;

    void cmbTipo_Click();
    void cmdOk_Click();
    void txtCodice_LostFocus();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    salesruns::SituazioneOrdImp::Tipo tipo() const;
    // All lines but the heading and one empty line removed.
    void svuotaGriglia();
    void txtCodice_KeyDown(int &tasto, int shift);
};
