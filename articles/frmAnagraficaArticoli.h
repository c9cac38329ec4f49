#pragma once
// The article registry: code, descriptions, units, weights, VAT code, group
// and sub-group, product line, commission bracket, stock parameters, costs,
// counter-accounts, four suppliers with their last purchase, notes; the
// accounting data kept aside for frmDatiContabili; and the frame of its
// prices in every list (grdPrezzi), saved with the article in one
// transaction. Many instances may be open at once.
#include "CampiPrezzo.h"
#include "FinestraRegistro.h"
#include "GrigliaRighe.h"
#include "PrezziArticolo.h"

class QCheckBox;
class QPushButton;
class BoxNumerico;

class frmAnagraficaArticoli : public registries::FinestraRegistro {
public:
    frmAnagraficaArticoli();

    // --- Members other windows use
    // Unsaved changes: a field changed, or a price typed in the grid's entry
    // line and not inserted (the save inserts it as Ins does).
    bool Modificato() const override { return modificato_ || digitato_.InSospeso(); }
    bool Verifica_campi_obbligatori() override;
    bool Salva_Record() override;
    void Azzera_Campi() override;
    void Carica_parametri_predefiniti();

    // The accounting data as displayed texts, exchanged with frmDatiContabili.
    QString DCDataUltimoAcq, DCUltimoCostoAcq, DCPenultimoCostoAcq, DCTotFiscQtaCar, DCTotFiscValCar, DCQtaCarUltimoMese,
        DCValCarUltimoMese;

    // --- The price grid
    void ImpostaGriglia();
    void PulisciGriglia();
    // The grid shows the price rows the load read with the article.
    void Localizza_record_prezzi();
    int Aggiungi_rigo_griglia(const QString &testo, std::optional<int> riga = std::nullopt);
    bool Verifica_campi_obbligatori_prezzi();
    void Azzera_Campi_Inserimento_Prezzi();
    void Salva_record_prezzi();
    void cmdIns_Click();
    void cmdCanc_Click();
    void grdPrezzi_DblClick();
    void cmdDatiContabili_Click();
    void cmdCodiciAgg_Click();
    void cmdStampa_Click() override;

    QLineEdit *txtCodiceArticolo, *txtDescrizioneArticolo, *txtCodiceArticoloAlt, *txtUnitaMisura, *txtMoltiplicatore,
        *txtUnitaMisura2, *txtCodiceIva, *txtDescrizioneIva, *txtAliquota, *txtCodiceGruppo, *txtCodiceSottogruppo,
        *txtDescrizioneGruppo, *txtDescrizioneSottogruppo, *txtCodLinea, *txtDesLinea, *txtScaglioneProvvigioni, *txtReparto,
        *txtRicaricoStandard, *txtDescrizioneArticoloAlt, *txtDescrizioneArticolo2Alt;
    QLineEdit *txtContropartita[2], *txtDesContropartita[2];
    QLineEdit *txtCodiceFornitore[4], *txtRagioneSocialeFornitore[4], *txtCodiceArticoloF[4], *txtDataUltimoAcquisto[4];
    BoxNumerico *txtImportoUltimoAcquisto[4];
    QCheckBox *chkInventario, *chkSchedeArticoli, *chkObsoleto;

    articles::GrigliaRighe *grdPrezzi;
    QLineEdit *txtNumeroListino, *txtDescrizioneListino, *txtCodValuta, *txtDesValuta, *txtSconto1, *txtSconto2;
    BoxNumerico *txtPrezzoListino;
    QPushButton *cmdIns, *cmdCanc, *cmdCodiciAgg, *cmdDatiContabili;

protected:
    void Form_Load() override;
    void modalitaChiave() override;
    bool verificaChiave() override;
    void nuovoRecord() override;
    void svuotaStatoRecord() override;
    void leggiRecord(dao::Recordset &rs) override;
    void scriviRecord(dao::Recordset &rs) override;
    registries::RecordRegistro::Insieme insiemeDaSalvare() override;
    void dopoCaricamento() override;
    registries::Impedimento cancellaRecord(const registries::Chiave &chiave) override;

private:
    void creaPrezzi();
    void intestaCornici();
    void compatta();
    void collegaCampi();
    // The leave checks of the code fields: false (the user told, the focus
    // back on the field) for a code that is not stored.
    bool convalidaIva(bool avvisa = true);
    bool convalidaGruppo(bool avvisa = true);
    bool convalidaSottogruppo(bool avvisa = true);
    bool convalidaLinea(bool avvisa = true);
    bool convalidaContropartita(int i, bool avvisa = true);
    bool convalidaFornitore(int i, bool avvisa = true);
    void convalidaAlternativo();
    void txtNumeroListino_LostFocus();
    // Ins: the entry line written into the grid (the row of its list replaced,
    // else appended) and emptied; false, the user told and the focus on the
    // field, when the list is missing or unknown.
    bool inserisciPrezzo();
    // The entry line's values written into the grid as the row of list `n`.
    void scriviRigaPrezzo(const QString &n);
    // The price and the two discounts of the entry line as the grid shows them.
    QStringList valoriInserimento() const;
    void txtMoltiplicatore_LostFocus();
    // A code refused at the save: its message, its field selected.
    bool rifiuta(QLineEdit *campo, const QString &testo, const QString &titolo = {});

    QString umPredefinita_, scaglionePredefinito_, ivaPredefinita_, costoPredefinito_, ricavoPredefinito_;
    bool nuovo_ = false;
    // The article's price rows read inside the load's transaction, with the
    // article (an error of that read is told once the load is over).
    void leggiPrezzi(const QString &articolo);
    std::optional<dao::DaoError> erroreLetturaPrezzi_;
    // The price rows as loaded (or as the last save wrote them): a save that
    // finds others stored asks first, and a figure the grid shows as it
    // showed the stored one keeps its stored value.
    QVector<articles::RigaPrezzo> prezziCaricati_, prezziScritti_;
    std::optional<QString> sottogruppoDaLista_;
    articles::PrezzoDigitato digitato_;
};
