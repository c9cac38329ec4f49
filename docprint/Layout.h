#pragma once
// Inside the invoice prints: what a layout procedure is to the print frame,
// and the drawing of each layout.
#include "StampaFatture.h"
#include <functional>
#include <memory>
#include <optional>

namespace modStampeParametriche { class StampaParametrica; }

namespace docprint {

// What a procedure prepares before any dialog (the user-defined layout is
// read and checked there).
struct Preparato {
    std::shared_ptr<const modStampeParametriche::StampaParametrica> parametrica;
    double altezza = 0, larghezza = 0;   // the page check, centimetres; 0 x 0 passes
};

// Where a printed flag, a first print or a review applies: the four invoice types.
struct TipiFattura {
    bool F = false, FD = false, FA = false, NC = false;
    bool contiene(const QString &docVe) const;
};

// One row of the table of deviations of the layout procedures.
struct Procedura {
    QString nome;                    // "Stampa_Fatture_Standard"
    QString tipoStampa;              // "STAMPA FATTURE STANDARD"
    bool controlloProprio = false;   // its own mandatory-field check
    bool dialogoSempre = false;      // destination dialog also in a batch
    QChar formula = QLatin1Char('A');   // the save-failure wording
    bool flagControparte = false;    // the counterparty is checked ("CODICE cli/for non in archivio!")
    enum Pagina { PaginaNessuna, PaginaStandard, PaginaStandardSempre, PaginaLayout } pagina = PaginaNessuna;
    TipiFattura primaStampa;         // maturities written at the first print
    enum Avviso { AvvisoNo, AvvisoSenzaNoPrompt, AvvisoSempre } avviso = AvvisoNo;
    TipiFattura finestraPrima, finestraRistampa;
    TipiFattura flagStampata;
    bool calcolaScadenze = false;    // the schedule text rebuilt before printing
    // The error messages: the standard frame's, the user-defined layout's,
    // the six forms' own ("Errore non gestito" without a code).
    enum Gestore { GestoreStandard, GestoreParametrica, GestoreModuli } gestore = GestoreStandard;
    bool soloSerie = false;          // after the print only the series is enabled
    bool titoloMaiuscolo = false;    // the counterparty warning titled with the caption in capitals
    std::function<bool(FinestraStampa &, Preparato &)> prepara;
    std::function<void(clsTiplex &, const DocumentoInStampa &, const StatoStampa &, const Preparato &)> disegna;
    // A form's own drawing, with nothing of the frame's state.
    void disegnaCon(void (*f)(clsTiplex &, const DocumentoInStampa &))
    {
        disegna = [f](clsTiplex &t, const DocumentoInStampa &d, const StatoStampa &, const Preparato &) { f(t, d); };
    }
};

const QVector<Procedura> &TabellaProcedure();

// The drawings.
void DisegnaFatturaStandard(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &stampa);
void DisegnaFatturaMaster(clsTiplex &t, const DocumentoInStampa &doc);
void DisegnaFatturaPersonalizzata(clsTiplex &t, const DocumentoInStampa &doc);
void DisegnaFatturaBevande(clsTiplex &t, const DocumentoInStampa &doc);
void DisegnaFatturaZorvel(clsTiplex &t, const DocumentoInStampa &doc);
void DisegnaFatturaTrevasco(clsTiplex &t, const DocumentoInStampa &doc);
void DisegnaFatturaTendaggi(clsTiplex &t, const DocumentoInStampa &doc);
bool PreparaFatturaParametrica(FinestraStampa &f, Preparato &p);
void DisegnaFatturaParametrica(clsTiplex &t, const DocumentoInStampa &doc, const Preparato &p);

// "Tabella Azienda"'s company data as the headings print them; a Null field
// is an absent optional.
struct DatiAzienda {
    bool trovata = false;
    std::optional<QString> RagioneSociale, Rappresentante, Indirizzo, Cap, Citta, Provincia, PartitaIva,
        CodiceFiscale, Telefono, Fax, Note;
    bool AdattaLogo = false;
    double XLogo = 0, YLogo = 0;
    static DatiAzienda Leggi();
    static QString Testo(const std::optional<QString> &v) { return v.value_or(QString()); }
};

} // namespace docprint
