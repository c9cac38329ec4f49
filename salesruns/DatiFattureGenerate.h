#pragma once
// The frame "Dati fatture generate" the two invoicing selections share: the
// warehouse causal of the new invoices (checked when left, its proposed series
// remembered), the first number (proposed from the invoice numbering, moved
// past the numbers the series already uses), the series and the date.
#include "PianiGenerazione.h"
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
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
    // The opening of a selection dialog: no result until the dialog sets one
    // (a dialog closed by its close box leaves no result of an earlier run),
    // the form set up and centred, the fields above.
    void ApriDialogo(const QString &chiave);
    // Annulla: no result, the dialog unloads.
    void Annulla();
    // The customer range "Da cliente" / "A cliente" of a selection: codes
    // written "000000", a non-digit opening the customer lookup.
    static void CampiClienti(QWidget *parent, QLabel *&lblDa, QLabel *&lblA, QLineEdit *&txtDa, QLineEdit *&txtA);
    // "Possono essere generate n. ..." answered Yes.
    bool Conferma(int fatture) const;
    // The plan written whole; a failure told, naming the file (false).
    template <class Riga>
    bool Scrivi(const QString &percorso, const QVector<Riga> &righe) const
    {
        QString errore;
        if (FunzioniComuni::ScriviPiano(percorso, righe, &errore))
            return true;
        ErrorePiano(errore);
        return false;
    }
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
    void ErrorePiano(const QString &errore) const;
    forms::Form *finestra_;
    QString serieProposta_;
};

} // namespace salesruns
