#pragma once
// The frame "Dati fatture generate" the two invoicing selections share: the
// warehouse causal of the new invoices (checked when left, its proposed series
// remembered), the first number (proposed from the invoice numbering, moved
// past the numbers the series already uses), the series and the date.
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
namespace forms { class Form; }

namespace salesruns {

class DatiFattureGenerate {
public:
    explicit DatiFattureGenerate(forms::Form *finestra);

    QGroupBox *cornice = nullptr;
    QLabel *lblCodiceCausale = nullptr;
    QLineEdit *txtCodiceCausale = nullptr, *txtDescrizioneCausale = nullptr;
    QLineEdit *txtNumeroDoc = nullptr, *txtSerieDoc = nullptr, *txtDataDoc = nullptr;

    // The causal of the company parameters (`chiave` of "Tabella Azienda")
    // into the field, checked as leaving it; then the blank series, today.
    void Inizializza(const QString &chiave);
    // The causal check of leaving the field.
    void ControllaCausale();
    // "Numerazione Progressiva" ("FI", series): its number + 1; 1 when missing
    // or on any error. Written into the number field.
    void Trova_numero_doc();
    // Moves the number field past every number an invoice of the series uses.
    void NumeroLibero();
    // The mandatory fields in order, each reported; false at the first missing.
    bool Verifica_campi_obbligatori();
    QString SerieProposta() const { return serieProposta_; }
    // The series as written in a plan: " " for the blank series.
    QString Serie() const;

private:
    forms::Form *finestra_;
    QString serieProposta_;
};

} // namespace salesruns
