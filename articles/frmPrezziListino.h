#pragma once
// The prices of one article in every list, one list at a time: each row is
// written (stamped) as soon as it is inserted or deleted. One shared modal
// window; a caller that presets the article sets PrezziListinoDaChiamante to
// -1 and writes the code into txtCodiceArticolo (ApriPrezziListino).
#include "forms.h"

class QLabel;
class QLineEdit;
class QPushButton;
class BoxNumerico;
namespace articles { class GrigliaRighe; }

class frmPrezziListino : public forms::Form {
public:
    frmPrezziListino();

    void Carica_prezzi();
    void PulisciGriglia();
    void AzzeraCampiIns();
    bool Verifica_campi_obbligatori();
    QString Descrizione_valuta(const QString &codice) const;

    void cmdIns_Click();
    void cmdCanc_Click();
    void cmdNuovo_Click();
    void grdPrezzi_DblClick();

    QLineEdit *txtCodiceArticolo, *txtDescrizioneArticolo, *txtNumeroListino, *txtDescrizioneListino, *txtCodValuta, *txtDesValuta,
        *txtSconto1, *txtSconto2;
    BoxNumerico *txtPrezzoListino;
    articles::GrigliaRighe *grdPrezzi;
    QLabel *lblCod;
    QPushButton *cmdNuovo, *cmdEsci, *cmdIns, *cmdCanc;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void txtCodiceArticolo_GotFocus();
    void txtCodiceArticolo_LostFocus();
    void txtNumeroListino_LostFocus();
    QString articolo() const;
    QString listino() const;
    // The grid row of a stored price row.
    static QString testoRiga(const QString &listino, const QString &descrizione, double prezzo, double sconto1, double sconto2);

    bool nuovoNascosto_ = false;
};

namespace articles {

// Opens the prices of the article as a document or movement row does (F5 on
// its unit price): the window preset on the article, modal.
void ApriPrezziListino(const QString &articolo);

} // namespace articles
