#pragma once
// The warehouse causals: code, description, counterparty, proposed price,
// mandatory entries, working mode, statistics, proposed series, transport
// document kind and its transport causal, the seventeen operation fields kept
// compatible by the combination rule, and the printed list of all causals.
#include "Causali.h"
#include "FinestraRegistro.h"
#include <QCheckBox>

class QLineEdit;
class QRadioButton;

// The three-state box of "Tipo ddt": each click goes 0 -> 1 -> 2 -> 0
// (unchecked, checked, grey).
class CheckTipoDdt : public QCheckBox {
public:
    explicit CheckTipoDdt(QWidget *genitore);
    int Valore() const;
    void setValore(int valore);

protected:
    void nextCheckState() override;
};

class frmCausaliMagazzino : public registries::FinestraRegistro {
public:
    frmCausaliMagazzino();

    QLineEdit *txtCodiceCausale, *txtDescrizioneCausale, *txtSerieProposta, *txtCodCausale, *txtDesCausale, *txtNomeStampa,
        *txtEsistenza;
    QRadioButton *optNessunaControparte, *optCliente, *optFornitore, *optNessunPrezzo, *optUltimoCosto, *optPrezzoListino;
    QCheckBox *chkFunzionamento, *chkDatiDocumentoObbligatori, *chkQuantitaObbligatoria, *chkValoreObbligatorio, *chkGenStat;
    CheckTipoDdt *chkTipoDdt;
    std::array<QLineEdit *, warehouse::kOperazioni> txtOperazioni;

    // The combination rule on the fields as they stand, and the existence box.
    void Razionalizza_campi();
    void txtCodCausale_LostFocus();

protected:
    void Form_Load() override;
    void dopoCaricamento() override;
    bool verificheProprie() override;

private:
    warehouse::CodiciOperazione codiciOperazione() const;
    void opzioniDaMirror();
    void tipoDdtCambiato();
    bool caricamento_ = false;
    QLineEdit *mirrorControparte_, *mirrorPrezzo_, *mirrorFunzionamento_, *mirrorTipoDdt_;
};
