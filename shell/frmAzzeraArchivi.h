#pragma once
// The archive resets, the warehouse rebuild and the date-limited compactions:
// one modal window whose operation the opener sets in
// VariabiliGlobali::OperazioneArchivi before loading it. The work itself is
// AzzeraArchivi's.
#include "AzzeraArchivi.h"
#include "forms.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class frmAzzeraArchivi : public forms::Form {
public:
    frmAzzeraArchivi();

    QGroupBox *fraAzzMagazzino, *fraAzzOrdini, *fraAzzVendite, *fraRicosMagazzino, *fraSelezioni1, *fraSelezioni2;
    QCheckBox *chkAzzeraContabile, *chkCancellaMag, *chkAzzeraImpegni, *chkAzzeraOrdini, *chkAzzeraScadenze,
        *chkAzzeraProvvigioni, *chkRicosConArt, *chkEliminaTutto;
    // txtDataLim(0), (1) and (3); there is no (2).
    QLineEdit *txtDataLim[4] = {};
    QLabel *pnlMessaggi;
    QStatusBar *stbStato;
    QPushButton *cmdOk, *cmdAnnulla;

    void cmdOk_Click();
    void cmdAnnulla_Click();
    // The text of the status bar's first panel.
    QString Pannello1() const;

protected:
    void Form_Load() override;

private:
    AzzeraArchivi::Scelte scelte() const;
    bool limitiAccettati(const AzzeraArchivi::Scelte &s);
    void avviso(const QString &testo, int stile, const QString &titolo);
    QLabel *pannello1_;
    AzzeraArchivi::Modo modo_ = AzzeraArchivi::Modo::Nessuno;
};
