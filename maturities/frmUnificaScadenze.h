#pragma once
// "Unifica Scadenze": the date and the payment type of the maturity a
// unification writes. After it closes Tipo_di_Effetto holds the chosen code,
// or is empty when the user closed it.
#include "forms.h"
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class frmUnificaScadenze : public forms::Form {
public:
    frmUnificaScadenze();

    QString Tipo_di_Effetto;
    QString Data_Scadenza;
    // Told the two values as the window unloads (the window is gone afterwards).
    std::function<void(const QString &tipo, const QString &data)> Esito;

    QLineEdit *txtDataScadenza;
    QComboBox *cmbTipoPagamento;
    QPushButton *cmdOk;
    QPushButton *cmdChiudi;

    void cmdOk_Click();
    void cmdChiudi_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    bool confermato_ = false;
};
