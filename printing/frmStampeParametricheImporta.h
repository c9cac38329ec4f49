#pragma once
// "Importa stampe parametriche": the layouts of another database of the
// program, of which the chosen ones are copied into the company database.
#include "dao.h"
#include "forms.h"

class QListWidget;
class QPushButton;
class frmStampeParametriche;

class frmStampeParametricheImporta : public forms::Form {
public:
    explicit frmStampeParametricheImporta(frmStampeParametriche *designer = nullptr);

    // The other database, opened by the geometry window; closed with this window.
    dao::Database dbx;

    QListWidget *lstStampe;
    QPushButton *cmdOk, *cmdAnnulla;

    void CaricaStampeDisponibili();
    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    frmStampeParametriche *designer_;
};
