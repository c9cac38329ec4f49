#pragma once
// The sales-document window as the rest of the program sees it. The window
// (frmDocumentiVendita, in documents/) enters, loads, saves and prints every
// sales document; the notes window, the generated-invoice list, the
// commitment-evasion dialog and the document prints drive it through the
// members below, on the window found by name or kept as a hand-over global.
//
// TipoDocumento is the table of the seven document types. StatoDocumento is
// the window's state under the names every part of the document code uses
// (the prints read the VAT table, the totals and the print options there).
// FinestraDocumento is the window itself: its public properties and
// procedures and forms::Registrabile (Modificato, the mandatory-field check,
// the save).
#include "FunzioniComuniTotali.h"
#include "currency.h"
#include "membri.h"
#include <QString>
#include <QStringList>
#include <array>

namespace forms { class Form; }
class clsTiplex;

namespace DocumentiVendita {

// --------------------------------------------------------------- the types

struct TipoDocumento {
    QString DocVe;               // "FATTURA", "FATTURA DIFFERITA", ...
    QString Caption;             // the window's caption
    QString ProgrammaAttivo;     // the main window's label of the active function (a leading blank)
    QString CodiceNumerazione;   // key of "Numerazione Progressiva": "FI", "DT", "OF", "IC"
    QString TipoMovimento;       // "Tipo documento" of the rows in "Movimenti Magazzino": "F", "D", "O", "I"
    QString Tabella;             // the header table
    QString ChiaveCausale;       // the proposed warehouse causal in "Tabella Azienda"
    QString ChiaveColore;        // the document colour in "Tabella Azienda"
    QString ChiaveTestoLibero;   // the free text printed on the document
    // The four invoice types share "Fatture", its numbering and its rows' letter.
    bool Fattura() const { return TipoMovimento == QLatin1String("F"); }
    // The types that carry the transport data of the counterparty and of the
    // header: "DDT", "ORDINE", "IMPEGNO", "FATTURA ACCOMPAGNATORIA".
    bool DatiTrasporto() const;
};

// The seven types in their order; the type of a DocVe, or nullptr when the
// text is none of them.
const std::array<TipoDocumento, 7> &TipiDocumento();
const TipoDocumento *TipoDi(const QString &docVe);

// The proposed causal of a type: "Codice causale fatture acc" for an
// accompanying invoice when it holds a code, else "Codice causale fatture".
inline const QString ChiaveCausaleFatture = QStringLiteral("Codice causale fatture");

// --------------------------------------------------------------- the state

// Indexes of cmbStatoDoc, the invoicing state of a transport document.
enum StatoDdt { DaFatturare = 0, Fatturato = 1, DaNonFatturare = 2 };
// Indexes of cmbCalcoloProvv.
enum CalcoloProvvigione { PerArticolo = 0, PerCliente = 1 };

struct StatoDocumento {
    // --- Public variables that other windows set and read
    bool NoPrompt = false;       // the batch print of invoices drives the window: no dialogs
    int ScadenzeAgg = 0;         // maturity records written by the prints since last zeroed
    int ProvvigioniAgg = 0;      // documents with commission records written likewise
    QString OFFOggetto;          // offer subject, attention line and delivery terms of a
    QString OFFAttenzione;       // commitment printed as an offer
    QString OFFConsegna;

    // --- The document type and the document shown
    QString CodiceNumerazione;   // of the type
    QString TipoMovimento;       // of the type
    bool Nuovo = false;          // the number typed is not in the archive
    bool Stampato = false;       // the loaded document is marked printed ("Stampata")
    QString TipoControparte;     // "Controparte" of the causal: "C", "F", "N" or blank
    QString PrezzoProposto = QStringLiteral("N");   // "Prezzo proposto" of the causal: "N", "U", "P"
    QString SerieProposta;       // "Serie Proposta" of the causal

    // --- Totals, kept by the totals computation
    vb::Currency TotaleMerce;        // sum of column 3 of the VAT table
    vb::Currency TotaleImponibile;   // sum of column 7
    vb::Currency TotaleDocumento;
    vb::Currency TotaleDaPagare;
    FunzioniComuni::TabellaIvaDocumento TabellaIvaDocumento;
    qint32 TotaleColli = 0;          // packages of all rows
    double TotalePesoNetto = 0;      // each row's quantity x the article's unit values
    double TotalePesoLordo = 0;
    double TotaleVolume = 0;

    // --- The row in entry (the entry fields hold the rest)
    QString MoltiplicatoreRigo;      // multiplier of the row
    double PesoNettoUnitario = 0;    // unit net weight, gross weight and volume
    double PesoLordoUnitario = 0;
    double VolumeUnitario = 0;
    QString NumeroOrimRigo;          // origin row: document number, series, row number
    QString SerieOrimRigo;
    QString RigaOrimRigo;
    bool RigoRichiamato = false;     // a row was recalled, its code as it came, nothing proposed over it since
    QString CodiceRigoRichiamato;    // the code of that row

    // --- Loaders filling the window (the counterparty then opens no notes)
    bool CaricamentoDaImpegni = false;
    bool CaricamentoDaDdT = false;
    bool CaricamentoDaContratti = false;

    // --- The print in progress
    short NumeroPagina = 0;

    // --- Company options (Carica_parametri_predefiniti)
    // ScaglioniBolli[0][i] is the upper bound of bracket i+1 ("Fino a"),
    // ScaglioniBolli[1][i] its stamp duty ("Importo"); eight brackets.
    std::array<std::array<vb::Currency, 8>, 2> ScaglioniBolli{};
    vb::Currency ImportoMinimoFattura;
    vb::Currency BolloFatturaEsente;
    double BolloTrattaItaliana = 0;    // per mille, as stored
    double BolloTrattaEstera = 0;
    vb::Currency ArrotondamentoBolloTratta;
    vb::Currency ValoreMinimoBolloTratta;
    long ColoreDocumento = 0xFFFFC0;   // as the company parameters store a colour
    QString TestoLibero;
    bool DisabilitaFattureStampate = false;
    bool AbilitaImporti = false;
    bool GestioneProvvigioni = false;
    bool DisabilitaDescrizione2 = false;
    bool NonStampareDescrizione2 = false;
    bool AbilitaLotto = false;
    bool AbilitaContropartite = false;
    bool NoRiferimentiDdt = false;
    bool StampaControvalore = false;
    bool DisabilitaStampaAgente = false;
    QString CodiceIvaStandard;
    QString AliquotaIvaStandard;       // the rate as text
    QString CodiceIvaSpeseIncasso;
    double AliquotaIvaSpeseIncasso = 0;   // as the VAT code stores it
    QString CodiceIvaArt15;            // amounts excluded from the VAT base (art. 15)
    bool AvvisaInesistenza = false;
    bool RichiediQuantitaBarcode = false;
    bool SpecchiettoNoteAggiuntive = false;
    QString NoteAggiuntive;
    QString FontNameNoteAggiuntive = QStringLiteral("Arial");
    int FontSizeNoteAggiuntive = 8;
    bool FontBoldNoteAggiuntive = false;
    bool StampaSecondaRigaRagioneSociale = false;
};

// --------------------------------------------------------------- the window

// A window the counterparty's notes are pasted into (the notes window finds
// it by the counterparty it shows): the sales-document window.
class DestinoNote {
public:
    virtual ~DestinoNote() = default;
    // The pieces of the selected notes, each added as a descriptive row
    // ("-D") holding that piece and nothing else. The row typed in the entry
    // goes in first, as the insert command puts it (over the row it was
    // brought back from, when it was); false, nothing pasted, when that row
    // is refused (the user was told) or the document takes no rows.
    virtual bool IncollaNote(const QStringList &righe) = 0;
};

class FinestraDocumento : public forms::Registrabile, public StatoDocumento {
public:
    // The window these members belong to (its controls by name: Controllo()).
    virtual forms::Form &Finestra() = 0;

    // The document type. Writing DocVe writes DocVeProposto too; a reset
    // brings the window back to DocVeProposto.
    virtual QString DocVe() const = 0;
    virtual void setDocVe(const QString &docVe) = 0;
    virtual QString DocVeProposto() const = 0;
    virtual void setDocVeProposto(const QString &docVe) = 0;
    // The batch mode the window was opened in ("FATTURA DIFFERITA", "DDT
    // IMPEGNO", ...; empty for ordinary work): taken from the hand-over
    // global as the window loads (which clears the global), ended by the
    // first reset. The selection dialogs the window opens read it here.
    virtual QString ModalitaGenerazione() const = 0;
    // The window works on the temporary copy of the archives of a trial run.
    virtual bool PuntandoSuArchiviTemporanei() const = 0;
    virtual void setPuntandoSuArchiviTemporanei(bool temporanei) = 0;
    // The document is shown read only: printed, with "Disabilita fatture
    // stampate" on.
    bool SolaLettura() const { return Stampato && DisabilitaFattureStampate; }

    // Caption, main-window label, numbering code, movement letter and the
    // visible and enabled controls of the current DocVe.
    virtual void ImpostaLayoutForm() = 0;
    // An empty document of the proposed type.
    virtual void Azzera_Campi() = 0;
    // The company options into the state; proposes the type's causal.
    virtual void Carica_parametri_predefiniti() = 0;
    virtual void RefreshNuovo() = 0;
    virtual void RefreshStampato() = 0;

    // Key entry, in the order series, number, date: the document list opens a
    // document by writing the series and the number between these calls;
    // entering the date loads it.
    virtual void txtSerie_GotFocus() = 0;
    virtual void txtSerie_LostFocus() = 0;
    virtual void txtNumeroDoc_GotFocus() = 0;
    virtual void txtNumeroDoc_LostFocus() = 0;
    virtual void txtDataDoc_GotFocus() = 0;
    virtual void txtDataDoc_LostFocus() = 0;
    // The number proposed for a new document of the type and series shown.
    virtual long Trova_numero_doc() = 0;

    // Adds the row held in the entry fields (txtCodiceArticolo, ...).
    virtual void cmdIns_Click() = 0;
    // The rows: the row lines of lstRigheDoc in document order (read them
    // with documents::RigaDocumento), replaced whole by a loader. A stored
    // row left as the load showed it comes with its figures as stored, which
    // the line shows rounded when the decimals were lowered since.
    virtual QStringList RigheDocumento() const = 0;
    virtual void setRigheDocumento(const QStringList &righe) = 0;
    // The VAT table rebuilt from the rows (false at a sixth VAT code: the
    // user is told and the later rows are left out); the closing data
    // computed from the table, the rows and the closing fields.
    virtual bool Calcola_Tabella_Iva() = 0;
    virtual void Calcola_Totali_Doc() = 0;
    // The VAT as the document prints it (each line's VAT of the VAT table
    // rounded to the decimals of its figures, summed); transport + stamp +
    // collection expenses, from their fields.
    virtual vb::Currency GetTotaleImpostaIva() const = 0;
    virtual vb::Currency GetTotaleSpese() const = 0;

    // ---- The stored document and its first print
    // (Verifica_campi_obbligatori and Salva_Record are forms::Registrabile's:
    // the check first, then the save, which stores header, rows, stock
    // postings, last prices and numbering in one transaction.)
    //
    // The schedule text of the document into txtScadenze (24 characters an
    // instalment, the down payment first); writes nothing. The save runs it
    // first thing; layouts printing the schedule may run it again.
    virtual void Calcola_Scadenze() = 0;
    // The first print of an invoice or credit note: the document's maturities
    // ("Scadenziario"), with commission management its agents' commissions
    // ("Provvigioni Testate", "Provvigioni Righe"), and "Stampata" = "1" on its
    // header, in one transaction. A document already marked printed in the
    // archive writes nothing and answers true, so a print repeated after a
    // failure never writes them twice; the rows of an earlier first print
    // (the flag reset since) are replaced, or all kept when something used
    // them (the user is told, unless NoPrompt). False when an error rolled
    // everything back (the user was told, unless NoPrompt). Counts into ScadenzeAgg and
    // ProvvigioniAgg while NoPrompt is on. Call it after a successful save.
    virtual bool Genera_Scadenziario() = 0;
    // "Stampata" = "1" on the document's header (any type); the prints call
    // it after drawing. An error is told with "Problemi in fase di
    // aggiornamento del campo Stampata della tabella FATTURE".
    virtual void Aggiorna_Stampata() = 0;
    // The prints: the print-type name the company parameters give a type
    // ("STAMPA FATTURE STANDARD", ...; empty for none), and a layout
    // procedure run by name ("Stampa_Fatture_Master", ...; an unknown one is
    // the standard invoice) on the document shown, into `lavoro` when a batch
    // passes its open job: 0 printed, 1 cancelled, 2 failed.
    virtual QString GetTipoStampaDocumento(const QString &docVe) = 0;
    virtual int StampaDocumento(const QString &procedura, clsTiplex *lavoro = nullptr) = 0;
};

// True when the payment term (code as given) counts its maturities from a
// different start date ("Flag Inizio Scadenza" "DD"); false for a missing
// term or a Null flag. The deferred-invoice loader copies the document date
// into txtInizioScadenza then.
bool IsDataDiversa(const QString &codicePagamento);

// The price picker (frmListaPrezzi, registered by name) as the document's
// price field opens it: the window whose txtPrezzoUnitario the chosen price
// is written into, then its grid filled for an article and a counterparty
// ("C"/"F", code) before it is shown modally.
class ListaPrezzi {
public:
    virtual ~ListaPrezzi() = default;
    virtual void setFormPadre(forms::Form *padre) = 0;   // objFormPadre
    virtual void CaricaListaPrezzi(const QString &articolo, const QString &tipo, const QString &codice) = 0;
};

// F4 and F5 in a row's unit price (documents, movements): the price picker
// over `padre` for the article and the counterparty ("C"/"F", code), or the
// article's prices by list with the article preset. False when the window is
// not there (the caller beeps).
bool ApriListaPrezzi(forms::Form &padre, const QString &articolo, const QString &descrizione, const QString &tipo,
                     const QString &codice);
bool ApriPrezziListino(const QString &articolo);

// The sales-document window a window is, or nullptr.
FinestraDocumento *DocumentoDi(forms::Form *finestra);

// The list of the invoices a run generated ("frmFattureGenerate"), as the
// sales-document window drives it: loaded from a plan or with every
// invoice, printed as one job, opening its invoices in that window.
class ElencoFattureGenerate {
public:
    virtual ~ElencoFattureGenerate() = default;
    virtual void CaricaFattureGenerate() = 0;
    virtual void CaricaFattureGenerateDaContratti() = 0;
    virtual void CaricaTutteFatture() = 0;
    // True when the job was completed.
    virtual bool Stampa_Automatica(bool SoloSelezionate) = 0;
    virtual void setFormChiamante(FinestraDocumento *finestra) = 0;
};

// A selection dialog working for a sales-document window (its "FormPadre").
class DialogoDelDocumento {
public:
    virtual ~DialogoDelDocumento() = default;
    virtual void ImpostaFormPadre(FinestraDocumento *finestra) = 0;
};

} // namespace DocumentiVendita
