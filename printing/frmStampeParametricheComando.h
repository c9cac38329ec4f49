#pragma once
// "Oggetto stampe parametriche": adds or changes one element of a
// user-defined layout, a variable (frame "Variabile") or a graphic element
// (frame "Elemento grafico"). On OK it writes the record and puts the
// element's line into the designer's list.
#include "dao.h"
#include "forms.h"
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmStampeParametriche;

class frmStampeParametricheComando : public forms::Form {
public:
    frmStampeParametricheComando();

    // "V" shows the variable frame, "G" the graphic one; any other value changes neither.
    QString TipoOggetto() const { return tipoOggetto_; }
    void setTipoOggetto(const QString &tipo);
    // The designer whose lists a save updates.
    frmStampeParametriche *FormPadre = nullptr;

    QLineEdit *txtTabella, *txtContatore;
    QGroupBox *fraVariabile, *fraElementoGrafico;
    // Variable.
    QComboBox *cmbVariabile;
    QLineEdit *txtTipoStampa;
    QCheckBox *chkCampoCorpo;
    QLineEdit *txtX, *txtY, *txtCarattere, *txtDimensione, *txtLunghezza;
    QPushButton *cmdSfogliaCarattere;
    QCheckBox *chkGrassetto, *chkItalico;
    QComboBox *cmbAllineamento, *cmbMaschera;
    QLabel *lblLunghezza;
    // Graphic element.
    QComboBox *cmbComando;
    QLineEdit *txtX1, *txtY1, *txtX2, *txtY2, *txtTesto, *txtCarattereG, *txtDimensioneG;
    QLabel *lblX2, *lblY2, *lblTesto, *picColoreRiempimenti;
    QPushButton *cmdSfoglia, *cmdSfogliaCarattereG;
    QCheckBox *chkGrassettoG, *chkItalicoG;
    QPushButton *cmdOk, *cmdAnnulla;

    // The fill colour as stored (&HBBGGRR).
    long ColoreRiempimento() const { return coloreRiempimento_; }
    void ImpostaColoreRiempimento(long colore);

    void Init_Combo();
    // The variables the layout's kind of print may place, alphabetically.
    void Carica_Variabili(const QString &NomeStampa);
    // The fields from the element's record.
    void Carica(const dao::Recordset &rs);
    bool Verifica_campi_necessari();
    bool SalvaOggetto();
    bool CreaCopiaInternaImmagine();

    void cmbComando_Click();
    void cmbAllineamento_Click();
    void chkCampoCorpo_Click();
    void cmdSfoglia_Click();
    void picColoreRiempimenti_Click();
    void cmdSfogliaCarattere_Click();
    void cmdSfogliaCarattereG_Click();
    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;

private:
    void sfogliaCarattere(QLineEdit *nome, QLineEdit *dimensione, QCheckBox *grassetto, QCheckBox *italico);
    int allineamento() const;

    QString tipoOggetto_;
    long coloreRiempimento_ = 0;
};
