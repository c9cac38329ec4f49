#pragma once
// The frame of the three windows that import a supplier's file into the
// articles and a price list: the file, the target list, the trial and
// rewrite options, the values of the articles written, the code handling,
// the checks of OK, the run with its progress in the window's status bar,
// the end message and the print of the rejected lines. Each window gives
// its format and the checks of its own.
#include "ImportFornitori.h"
#include "forms.h"
#include <QElapsedTimer>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace articles {

class FinestraImport : public forms::Form {
public:
    FinestraImport(const QString &nome, const QString &caption, FormatoImport formato);

    QLineEdit *txtNomefile, *txtListinoDest, *txtDesListinoDest;
    QPushButton *cmdSfoglia, *cmdOk, *cmdAnnulla;
    QCheckBox *chkSovrascrivi, *chkSovrascriviArt, *chkImportProva, *chkInventario;
    QGroupBox *Frame1, *Frame2;
    QLineEdit *txtCodiceFornitore1, *txtRagioneSocialeFornitore1, *txtCodiceIva, *txtDescrizioneIva;
    QLineEdit *txtUnitaMisura, *txtScaglioneProvvigioni;
    QLineEdit *txtCodiceDavanti;             // txtSuffissoCodArt, or txtPrefissoCodArt (Ferlix)
    QLineEdit *txtSeparatore = nullptr;      // Ferlix
    QStatusBar *stbStato;
    QLabel *stbPannello;

    void cmdOk_Click();
    void cmdSfoglia_Click();
    void chkImportProva_Click();
    void Carica_parametri_predefiniti();

    // The run the dialog describes (the fields as they are).
    Importazione Parametri() const;
    // The lines rejected by the last run.
    const QVector<RigaScartata> &Scartate() const { return scartate_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    // The checks of the format after the shared ones; false when one refused
    // (its message shown, the focus on its field).
    virtual bool VerificaFormato() { return true; }
    // A refused check: beep, the message under the caption, the field's text
    // selected and the focus on it; answers false.
    bool Rifiuta(QWidget *campo, const QString &testo, const QString &titolo = {});

private:
    bool convalidaFornitore();
    bool convalidaIva();
    bool convalidaListino();
    void stato(int numero, const QString &riga);

    FormatoImport formato_;
    QElapsedTimer ultimoStato_;
    QVector<RigaScartata> scartate_;
};

} // namespace articles
