#pragma once
// "Riepilogo fatture differite generate": the invoices of the last deferred
// or contract run, or all invoices, beside the sales-document window that the
// list drives: a double click opens an invoice there, two buttons print all
// the listed invoices, or the selected ones, as one job.
#include "DocumentoVendita.h"
#include "FattureGenerate.h"
#include "forms.h"
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
namespace salesruns { class BarraStato; }

class frmFattureGenerate : public forms::Form, public DocumentiVendita::ElencoFattureGenerate {
public:
    frmFattureGenerate();
    ~frmFattureGenerate() override;

    QLabel *lblTestata;
    QListWidget *lstFattureGenerate;
    QPushButton *cmdApri, *cmdStampaTutte, *cmdStampaSel;
    std::unique_ptr<salesruns::BarraStato> pnlMessaggi;

    // The window the list drives (the sales-document window sets itself);
    // cleared when the list closes.
    void setFormChiamante(DocumentiVendita::FinestraDocumento *finestra) override;
    void setFormChiamante(std::unique_ptr<FattureGenerate::DocumentoGuidato> documento);
    FattureGenerate::DocumentoGuidato *FormChiamante() const { return documento_.get(); }

    void CaricaFattureGenerate() override;
    void CaricaFattureGenerateDaContratti() override;
    void CaricaTutteFatture() override;
    // The batch print; true when the job was completed.
    bool Stampa_Automatica(bool SoloSelezionate) override;
    void cmdApri_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void carica(const QStringList &righe, bool daPiano);
    void posiziona();
    bool daPiano_ = true;
    std::unique_ptr<FattureGenerate::DocumentoGuidato> documento_;
};
