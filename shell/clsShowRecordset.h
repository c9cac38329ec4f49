#pragma once
// Any open recordset shown as a read-only list in a modal window: one column
// per field headed by its name, one row per record; the selected cells can be
// copied for a spreadsheet. The result is the first column of the row chosen.
#include "dao.h"
#include "forms.h"
#include <QString>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

class frmShowRecordset : public forms::Form {
public:
    frmShowRecordset();

    QTableWidget *grdElenco;
    QWidget *pnlControlli;
    QPushButton *cmdOk, *cmdChiudi, *cmdCopia;
    QLabel *lblTesto;

    // The records to show; closed once loaded (an empty recordset stays open).
    dao::Recordset RecordsetInt;
    // Width of every column, in twips.
    QString LarghezzaColonne = QStringLiteral("1600");
    QString Testo() const;
    void setTesto(const QString &testo);
    // Empty until Ok (the first column of the selected row) or Chiudi.
    QString StringaFinale;

    void CaricaRecordset();
    void PulisciGriglia();
    void ImpostaGriglia();
    bool Aggiungi_rigo_griglia();

    void cmdOk_Click();
    void cmdChiudi_Click();
    void cmdCopia_Click();

protected:
    void Form_Load() override;

private:
    bool vuota_ = true;
};

class clsShowRecordset {
public:
    dao::Recordset RecordsetInt;
    // Shows the records modally and returns the chosen row's first column (an
    // empty text when the user closes the window). The width of the list is
    // in twips, that of the columns too.
    QString ShowRecordset(const std::optional<QString> &CaptionElenco = std::nullopt,
                          std::optional<int> LarghezzaElenco = std::nullopt,
                          const std::optional<QString> &LarghezzaColonne = std::nullopt,
                          const std::optional<QString> &Testo = std::nullopt);
};
