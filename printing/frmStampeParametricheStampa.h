#pragma once
// "Stampa parametrica": creates a user-defined layout or changes the page
// and body geometry of one (its record of "Stampe parametriche elenco"); its
// import button brings layouts in from another database of the program.
#include "dao.h"
#include "forms.h"
#include <QVector>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmStampeParametriche;

class frmStampeParametricheStampa : public forms::Form {
public:
    // `designer`: the designer whose list a save or an import reloads.
    explicit frmStampeParametricheStampa(frmStampeParametriche *designer = nullptr);

    QLineEdit *txtTabella, *txtAltezzaPagina, *txtLarghezzaPagina, *txtOrigineXStampa, *txtOrigineYStampa;
    QLineEdit *txtRighePagina, *txtOrigineYCorpo, *txtIncremento;
    QComboBox *cmbTipoStampa;
    QLabel *lblNota;
    QPushButton *cmdImporta, *cmdOk, *cmdAnnulla;

    // Fills the window from a layout's record, to change it.
    void Carica(const dao::Recordset &rs);
    // The checks, each failure told and the focus sent back; `silenzioso`
    // runs them without a word.
    bool Verifica_campi_necessari(bool silenzioso = false);
    bool SalvaStampa();

    void cmdOk_Click();
    void cmdAnnulla_Click();
    void cmdImporta_Click();

protected:
    void Form_Load() override;

private:
    int tipoStampa() const;
    // The six measures and their columns.
    QVector<std::pair<QLineEdit *, const char *>> misure() const;
    void rifiuta(QLineEdit *campo, const QString &messaggio, bool silenzioso);

    frmStampeParametriche *designer_;
};
