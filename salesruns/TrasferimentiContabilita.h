#pragma once
// The two files through which the invoices reach an outside accounting
// program: the journal ("prima nota"), one line per line of a registration,
// and the customers file, one line per customer or supplier invoiced. A line
// is a record of fields joined by "|" and ended by CR LF, in Windows-1252.
// The records are described as data (RigaPrimaNota, RigaCliente): each field
// has a width, or is variable, and takes its text from a constant or from one
// of the line's values.
#include "variant.h"
#include <QString>
#include <span>

namespace TrasferimentiContabilità {

// --- Record layouts

// A field of a layout. A value is written left-aligned (padded on the right,
// cut on the right) or right-aligned (trimmed, padded on the left, cut to its
// first `larghezza` characters); a variable field is written as it is.
constexpr int kVariabile = -1;
constexpr int kCostante = -1;
enum class Allinea { Sinistra, Destra };
struct CampoTracciato {
    int larghezza;            // characters, or kVariabile
    int valore;               // index of the line's value, or kCostante
    const char *costante;     // the text of a constant field (empty for a variable one)
    Allinea allinea;
};
using Tracciato = std::span<const CampoTracciato>;

// The values of a journal line, as the layout numbers them.
enum ValorePrimaNota {
    PnDataRegistrazione, PnNumeroRegistrazione, PnSegno, PnConto, PnTipoSoggetto, PnCodiceSoggetto,
    PnContrassegnoIva, PnDataDocumento, PnSerieDocumento, PnNumeroDocumento, PnCausale, PnTipoDocumento,
    PnDescrizione, PnImporto, PnImponibile, PnCodiceIva, PnTipoSoggettoIva, PnCodiceSoggettoIva,
    PnTotaleDocumento, PnTipoRiga, PnValori
};
// The values of a customers-file line, in the order of ScriviRigaCliente.
enum ValoreCliente {
    ClCodice, ClClasse, ClRagioneSociale, ClNome, ClCognome, ClPartitaIva, ClCodiceFiscale, ClIndirizzo, ClCap,
    ClLocalita, ClProvincia, ClTelefono, ClFax, ClContoClienti, ClCodiceIva, ClCodiceAgente, ClCodicePagamento,
    ClCodiceBanca, ClCodiceAgenzia, ClListino, ClCodiceNazione, ClCellulare, ClValori
};

Tracciato TracciatoPrimaNota();   // 48 fields
Tracciato TracciatoCliente();     // 143 fields

// The line of a layout (without CR LF). Each value is a line of text: "|" and
// the control characters (CR, LF, TAB, ...) become blanks, so that no value
// moves the fields after it.
QString ComponiRiga(Tracciato tracciato, std::span<const QString> valori);

// --- Conversions of the layouts

// An amount as the accounting program reads it: rounded to the company's
// amount decimals (half away from zero, as the amounts are shown), then a
// plain number with "." before the decimals and no trailing zeros
// (1234.5, -80, 0).
QString Importo(double valore);
// "yyyymmdd", or the empty text when the value is no date (a date or a
// "dd/mm/yyyy" text).
QString DataTracciato(const vb::Variant &valore);

// --- The journal line

// Its data, in the order the accounting transfer passes them.
struct DatiPrimaNota {
    vb::Variant numeroRegistrazione;
    vb::Variant dataRegistrazione;    // a date, or a "dd/mm/yyyy" text
    QString causale;
    QString segno;                    // "D" debit, "A" credit
    QString conto;
    QString tipoSoggetto;             // one character
    vb::Variant codiceSoggetto;       // number or text; empty on a line that names no party
    QString contrassegnoIva;          // "0" or "1"
    double importo = 0;
    QString descrizione;              // its first 20 characters are kept
    vb::Variant numeroDocumento;
    QString serieDocumento;
    vb::Variant dataDocumento;
    QString tipoDocumento;            // "0", "1" invoice, "2" credit note
    vb::Variant imponibile;           // number, or an empty text read as 0
    QString codiceIva;                // digits, or empty
    double totaleDocumento = 0;
    QString tipoSoggettoIva;
    vb::Variant codiceSoggettoIva;
    vb::Variant tipoRiga;             // number or digits
};
QString RigaPrimaNota(const DatiPrimaNota &dati);

// --- The customers-file line

struct DatiCliente {
    QString codice;                   // already right-aligned in 6
    QString classe;                   // "0" customer, "1" supplier
    QString ragioneSociale, nome, cognome, partitaIva, codiceFiscale, indirizzo, cap, localita, provincia,
        telefono, fax;
    QString contoClienti;             // the setting "Sottoconto clienti"
    // Billing data: empty when the transfer leaves them out.
    QString codiceIva, codiceAgente, codicePagamento, codiceBanca, codiceAgenzia, listino;
    QString codiceNazione, cellulare;
};
QString RigaCliente(const DatiCliente &dati);

// --- The files, one operation at a time (each opens and closes its file)

// Creates the file, or empties it; false when it cannot be written.
bool AzzeraFile(const QString &percorso);
// Appends one line with CR LF (a missing file is created); false when it
// cannot be written.
bool ScriviRigaPrimaNota(const QString &percorso, const DatiPrimaNota &dati);
bool ScriviRigaCliente(const QString &percorso, const DatiCliente &dati);
// The line as the file holds it: Windows-1252 and CR LF. A character the
// code page lacks becomes "?".
QByteArray RigaSuFile(const QString &riga);
// A line as the file holds it checked against its layout before it goes into
// the file: its fields, each of its width (a variable field empty, or of at
// most one character when it carries a value: the document's series), no
// control character before its CR LF. What is wrong, or the empty text.
QString VerificaRiga(Tracciato tracciato, const QByteArray &riga);

} // namespace TrasferimentiContabilità
