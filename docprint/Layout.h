#pragma once
// Inside the invoice prints: what a layout procedure is to the print frame,
// and the drawing of each layout.
#include "StampaFatture.h"
#include <functional>
#include <memory>
#include <optional>

#include "modStampeParametriche.h"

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
    // The page check: none; the paper kind's size (skipped in a batch, or
    // always); the user-defined layout's (skipped in a batch); a size of
    // its own, always.
    enum Pagina { PaginaNessuna, PaginaStandard, PaginaStandardSempre, PaginaLayout, PaginaFissa } pagina = PaginaNessuna;
    double altezzaFissa = 0, larghezzaFissa = 0;
    // The user-defined layout is looked for after the destination dialog
    // (before the save) rather than before any dialog.
    bool preparaDopoDestinazione = false;
    // The counterparty warning's text.
    QString testoControparte = QStringLiteral("CODICE cli/for non in archivio!");
    // After the print the window is emptied for a new document.
    bool azzera = true;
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
// Transport documents, orders, commitments and offers.
void DisegnaDdtStandard(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &stampa);
void DisegnaOrdiniImpegniStandard(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &stampa);
void DisegnaOffertaStandard(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &stampa);
void DisegnaDdtA5(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &stampa);
bool PreparaDdtParametrica(FinestraStampa &f, Preparato &p);
void DisegnaDdtParametrica(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &stampa, const Preparato &p);
bool PreparaOrdiniImpegniParametrica(FinestraStampa &f, Preparato &p);
void DisegnaOrdiniImpegniParametrica(clsTiplex &t, const DocumentoInStampa &doc, const Preparato &p);

// The user-defined layouts: the layout named by the causal, else the
// reserved one, looked for and read (the message when it does not exist);
// the page check its height less 0.4 by its width less `marginePagina`.
bool PreparaParametrica(FinestraStampa &f, Preparato &p, const QString &causale, const QString &riservato,
                        double marginePagina);
struct DatiAzienda;
// The invoice's header and closing variables (the order's and commitment's
// start from them).
modStampeParametriche::ValoriVariabili TestataParametrica(const DocumentoInStampa &d, const DatiAzienda &a, int pagina);
modStampeParametriche::ValoriVariabili PiedeParametrica(const DocumentoInStampa &d);
// A row's variables; price, discounts (`sconti` as printed), VAT code and
// amount only with `prezzi`.
modStampeParametriche::ValoriVariabili RigaParametrica(const RigaStampa &r, const ValutaDocumento &valuta, bool prezzi, const QString &sconti);
// The rows in order, each followed by the line of its second description
// ("Descrizione" alone) unless "Non stampare descrizione 2" is set.
void AggiungiRigheParametriche(modStampeParametriche::DatiDocumento &dati, const DocumentoInStampa &d,
                               const std::function<modStampeParametriche::ValoriVariabili(const RigaStampa &)> &riga);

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
