#pragma once
// "Selezione effetti": takes the lists planned in "Distinta effetti" one
// after the other and, for each, the bank receipts, bills of exchange and
// bank notices up to their maximum; prints the lists and, in a definitive
// run, confirms them into the queue of bills to emit.
#include "Distinte.h"
#include "forms.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class frmDistintaEffetti;

class frmSelezioneEffetti : public forms::Form {
public:
    explicit frmSelezioneEffetti(frmDistintaEffetti *piano = nullptr);

    QLineEdit *txtNumeroDistinta, *txtCodiceBanca, *txtCodiceAgenzia, *txtDescrizioneBanca, *txtImportoLimite,
        *txtDataLimite, *txtPresentazione, *txtTotaleImporto;
    QLabel *lblTipoEffetti, *lblTestataEffetti;
    QListWidget *lstEffetti;
    QPushButton *cmdSelezionaTutto, *cmdDeselezionaTutto, *cmdProssimaDistinta, *cmdOk, *cmdAnnulla;

    const QVector<Scadenze::EffettoScelto> &Scelti() const { return scelti_; }

    void cmdProssimaDistinta_Click();
    void lstEffetti_Click();
    void cmdSelezionaTutto_Click(bool seleziona);
    void cmdOk_Click();

protected:
    void Form_Load() override;

private:
    void caricaEffetti(const QString &tipo, const QString &limite);
    vb::Currency totaleScelto() const;
    frmDistintaEffetti *piano_;
    QStringList righe_;
    int indice_ = 0, passo_ = 0;
    Scadenze::PianoDistinta corrente_;
    QString presentazione_;
    QVector<Scadenze::EffettoScelto> scelti_;
    bool inSelezioneTotale_ = false;
};
