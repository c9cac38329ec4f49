#pragma once
// The article's stock record: its progressives corrected by hand, the
// figures derived from them, the article's reorder data, and the print of
// the stock records (frmStampaContabile). A figure the user leaves as shown
// stays as stored, however few decimals show it (FunzioniComuni::NumeroDaScrivere):
// the progressives, the reorder data, and the existence and availability
// derived from them.
#include "ContabileArticoli.h"
#include "FigureMemorizzate.h"
#include "FinestraRegistro.h"

class QLineEdit;
class BoxNumerico;

class frmContabileArticoli : public registries::FinestraRegistro {
public:
    frmContabileArticoli();

    QLineEdit *txtCodiceArticolo, *txtDescrizioneArticolo, *txtUnitaMisura, *txtQuantitàEsistenza, *txtQuantitàDisponibilità;
    QLineEdit *txtDataUltimoAcquisto, *txtDataUltimaVendita, *txtInizioAnnoFiscale;
    QLineEdit *txtPrzMedioCarico, *txtPrzMedioVendita, *txtRicaricoMedio, *txtPercRicaricoMedio, *txtPercMarContrib, *txtValMedioOrd,
        *txtValMedioImp, *txtValorePrezzoMedio, *txtGiacenzaMedia;
    BoxNumerico *txtQuantitàGiacenzaIniziale, *txtValoreGiacenzaIniziale, *txtQuantitàCarichi, *txtAltriCarichi, *txtValoreCarichi,
        *txtQuantitàScarichi, *txtAltriScarichi, *txtValoreScarichi, *txtQuantitàImpegnato, *txtValoreImpegnato, *txtQuantitàOrdinato,
        *txtValoreOrdinato;
    BoxNumerico *txtLottoMinimoRiordino, *txtScortaMinima, *txtScortaMassima;

    // The shown figures from the twelve boxes, each as stored while it shows
    // the figure loaded.
    void calcoli_articolo();
    void Carica_parametri_predefiniti();
    void cmdStampa_Click() override;

protected:
    void Form_Load() override;
    bool verificaChiave() override;
    void svuotaStatoRecord() override;
    void nuovoRecord() override;
    void leggiRecord(dao::Recordset &rs) override;
    void scriviRecord(dao::Recordset &rs) override;
    void dopoCaricamento() override;
    void dopoAzzeramento() override;

private:
    // The article behind the code, read at the gate.
    struct Articolo {
        QString descrizione, unita;
        double lotto = 0, minima = 0, massima = 0;
        vb::Variant ultimoAcquisto;
    } articolo_;
    // The progressives and the reorder data as the load read them.
    FunzioniComuni::FigureCaricate caricate_;
    void mostraFigure(const warehouse::FigureArticolo &f);
};
