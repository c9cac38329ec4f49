#pragma once
// The list of generated invoices: its lines from a plan (one per new invoice)
// or from every invoice of "Fatture", the key a line stands for, and the
// sales-document window as the list drives it (open an invoice, print it).
#include "PianiGenerazione.h"
#include <QString>
#include <QStringList>
#include <memory>

class clsTiplex;
namespace DocumentiVendita { class FinestraDocumento; }

namespace FattureGenerate {

// The list line of an invoice of a plan: number right-aligned in 6, "/" or a
// blank, the series, a blank, the date as the plan holds it, a blank, and the
// invoice's "Tipo cli/for", code and name from "Fatture" in 40 (empty when the
// invoice is not there).
QString RigaDaPiano(const QString &numero, const QString &serie, const QString &data);
// One line per new invoice of a plan (a missing plan: none).
QStringList RighePianoDifferite(const QString &percorso = FunzioniComuni::PercorsoPiano(FunzioniComuni::TipoPiano::FattureDifferite));
QStringList RighePianoContratti(const QString &percorso = FunzioniComuni::PercorsoPiano(FunzioniComuni::TipoPiano::FattureContratti));
// One line per invoice of "Fatture" in key order: number in 6, series, a
// blank, the date (blanks when missing), a blank, code and name in 40.
QStringList RigheTutteFatture();

// The series (trimmed) and number of a list line; `daPiano` for the lines of
// a plan (the series in column 8) rather than of all invoices (column 7).
struct Chiave {
    QString serie, numero;
};
Chiave ChiaveRiga(const QString &riga, bool daPiano);

// The sales-document window as the list drives it.
class DocumentoGuidato {
public:
    virtual ~DocumentoGuidato() = default;
    // Clears the window and loads the invoice of that key as the user would
    // type series, number and date; the window counts as unchanged after.
    // False when the archive no longer holds it (the window then holds a new
    // document of that number, as a user typing the key would see).
    virtual bool ApriFattura(const Chiave &chiave) = 0;
    virtual void setNoPrompt(bool noPrompt) = 0;
    virtual void AzzeraContatori() = 0;   // ScadenzeAgg, ProvvigioniAgg
    virtual int ScadenzeAgg() const = 0;
    virtual int ProvvigioniAgg() const = 0;
    virtual bool PuntandoSuArchiviTemporanei() const = 0;
    // GetTipoStampaDocumento of its DocVe.
    virtual QString TipoStampa() = 0;
    // Runs the layout procedure into the batch's job: 0 printed, 1 cancelled,
    // 2 failed (also a document the archive does not hold, or one the print
    // button would refuse for its mandatory fields: told, nothing saved).
    virtual int Stampa(const QString &procedura, clsTiplex &lavoro) = 0;
};
std::unique_ptr<DocumentoGuidato> Guida(DocumentiVendita::FinestraDocumento &finestra);

// The page the batch print checks by the company's "Tipo foglio stampa
// fatture": "P" 30.46 x 21.46 cm, any other value or no company record
// 29.66 x 20.96, empty none (false).
bool AreaPagina(double &altezza, double &larghezza);

} // namespace FattureGenerate
