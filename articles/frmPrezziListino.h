#pragma once
// The prices of one article in every list, one list at a time: each row is
// written (stamped) as soon as it is inserted or deleted. A price typed and
// not inserted is asked for before the entry line is given up (closing,
// another article, another list). One shared modal window; a caller that
// presets the article sets PrezziListinoDaChiamante to -1 and writes the code
// into txtCodiceArticolo (ApriPrezziListino).
#include "CampiPrezzo.h"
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
    void Form_QueryUnload(bool &cancel) override;
    void Form_Unload(bool &cancel) override;

private:
    void txtCodiceArticolo_GotFocus();
    void txtCodiceArticolo_LostFocus();
    void txtNumeroListino_LostFocus();
    QString articolo() const;
    QString listino() const;
    // The row of the entry line written for list `l` as Ins writes it, and
    // shown in the grid; false (the user told) when nothing was written.
    bool scriviPrezzo(const QString &l);
    // A price typed and not inserted, before the entry line is given up: the
    // save question (with Annulla at the closing); "Sì" writes it. True when
    // the window may go on: nothing typed, "No", or the price written.
    bool lasciaPrezzoDigitato(bool chiusura);
    // "I dati sono stati modificati." / "Vuoi salvare?": Yes and No, and Cancel too.
    int chiediPrezzoDigitato(bool conAnnulla) const;
    // The grid row of a stored price row.
    static QString testoRiga(const QString &listino, const QString &descrizione, double prezzo, double sconto1, double sconto2);

    bool nuovoNascosto_ = false;
    articles::PrezzoDigitato digitato_;
};

namespace articles {

// Opens the prices of the article as a document or movement row does (F5 on
// its unit price): the window preset on the article, modal.
void ApriPrezziListino(const QString &articolo);

} // namespace articles
