#pragma once
// "Tabella delle scorte": the yearly LIFO and FIFO layers of one article at a
// time, on the registry window base, over "Anagrafica Articoli". A figure the
// user leaves as shown goes back as stored, however few the company's
// decimals show it with.
#include "FigureMemorizzate.h"
#include "FinestraRegistro.h"
#include <array>

class QLabel;
class QLineEdit;

class frmScorte : public registries::FinestraRegistro {
public:
    frmScorte();

    QLineEdit *txtCodiceArticolo, *txtDescrizioneArticolo, *txtInizioAnnoFiscale;
    std::array<QLabel *, 10> lblAnno{};
    std::array<QLineEdit *, 10> txtGiacenzaFinale{}, txtValore{}, txtQuantitaAcquistata{}, txtPrezzoMedio{};

    // The year of row k (the fiscal year's - 1 - k); 0 without a fiscal year start.
    int Anno(int k) const { return annoCorrente_ > 0 ? annoCorrente_ - 1 - k : 0; }
    // The two texts from the rows; empty when a number does not fit.
    std::optional<std::pair<QString, QString>> TestiStrati() const;

protected:
    void Form_Load() override;
    void svuotaStatoRecord() override;
    void leggiRecord(dao::Recordset &rs) override;
    void scriviRecord(dao::Recordset &rs) override;
    void dopoAzzeramento() override;
    bool verificheProprie() override;
    registries::Impedimento impedimentoCancellazione(const registries::Chiave &) override { return {}; }
    registries::Impedimento cancellaRecord(const registries::Chiave &chiave) override;

private:
    void svuotaRighe(bool zeri);
    // A row's number; none for an empty box.
    std::optional<double> numeroDigitato(const QLineEdit *box) const;
    int annoCorrente_ = 0;
    // The layers' figures as the load read them, by box.
    FunzioniComuni::FigureCaricate caricate_;
};
