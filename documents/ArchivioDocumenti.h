#pragma once
// The stored sales document without a window: the save (numbering, header,
// rows and their stock postings, last prices, the evasion of the commitments
// the document delivers, the marks on the sources a generated invoice holds,
// a corrected date, counterparty, agent or sub-agent carried into the
// maturities and commissions of its first print) and the deletion (those maturities and
// commissions, header, rows, evasion), each in one transaction. The document window, the batch
// runs and the tests call them.
//
// A document's rows are rows of "Movimenti Magazzino" under its number,
// series and letter, numbered 0, 1, ... from its lines, all under one
// movement number X. Saving takes back (posts reversed, then deletes) every
// stored row, past a gap in the row numbers too (left by a statement, an
// import or an older file), and writes the current lines again, numbered
// without gaps; an order or commitment row that some delivery evaded and that
// is no longer among the lines leaves a compensating movement of its evaded
// quantity. An order's or commitment's row keeps its identity (the deliveries
// name it) and the evaded quantity stored with it, and is refused when the
// window changed it to another article or below that quantity (a row saved as
// it stands is kept, an older file's evaded above its quantity too); a row
// added, or one no longer stored (another window's save or deletion took it),
// takes an identity its number never had and is evaded by nothing
// (FunzioniComuniEvasione.h).
//
// Evasion. A transport document or an invoice made from customer commitments
// (not a deferred invoice, whose lines only repeat their transport
// documents') delivers the commitment rows its lines name. Each line that
// delivers leaves one evasion row ("Tipo documento" "M", the document's
// number and series, the line's number, the commitment's evasion causal, the
// line's origin) under movement X + 1, reserved with X when the document is
// first saved: line j of the document and evasion row j of X + 1 are the
// same line. The evasion row carries the quantity the line released (at most
// what the commitment row still had open) and raises the commitment row's
// evaded quantity by it. A line whose commitment row, or whole commitment,
// is no longer on file delivers nothing: it is stored as an ordinary row
// (a sale, or whatever the document's causal makes it). Every save and the
// deletion take back the evasion rows of X + 1 (each commitment row gets back
// what its row released) and the save writes them again from the lines kept.
// An evasion row whose commitment row is gone gives back to the compensating
// movement that the commitment's save or deletion wrote for that row: both
// go, by what the evasion row released, so that no row of a deleted document
// stays (RigheDaEvadere::TogliRigaEvasione).
#include "SorgentiFatturate.h"
#include "variant.h"
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>

namespace documents {

// What the window knows of the document it saves.
enum class StatoArchivio {
    Nuovo,             // a new document: the first number free at or after its own
    NumeroAssegnato,   // a new document of a batch run: its own number, refused when taken
    Memorizzato,       // the stored document the window loaded: written over, after the stamp question
};

// The rows' own fields, besides their lines.
struct DatiRighe {
    QDate data;                  // registration and document date
    QString causale;
    QString descrizioneCausale;
    QString tipoCliFor;          // "Tipo cli/for" of the document's rows
    QString codiceCliente;
    QString ragioneSociale;
    QString commesso;
    QString valuta;
    double cambio = 1;
    bool scorporoIva = false;
};

struct DocumentoDaSalvare {
    QString docVe;
    long numero = 0;
    QString serie;
    StatoArchivio stato = StatoArchivio::Nuovo;
    // The header's fields but "Tipo documento", "Numero" and "Serie", in the
    // order they are written.
    QVector<std::pair<QString, vb::Variant>> testata;
    DatiRighe datiRighe;
    QStringList righe;           // the row lines
    // The lines (by index) whose article code a terminal's reading gave and
    // the article registry did not hold ("Articolo non codificato."): stored
    // as read, never sought (FunzioniComuni::NonCodificata).
    QSet<int> righeNonCodificate;
    QString codiceNumerazione;   // "FI", "DT", "OF", "IC"
    // The counterparty keeps last prices, under "CL" or "FO".
    bool ultimiPrezzi = false;
    QString tipoUltimiPrezzi;
    // A new document made from commitments: its lines deliver their rows.
    bool evadeImpegni = false;
    // The sources a generated invoice holds, as they were read: DDTs marked
    // invoiced, contracts dated with it, each only while still as read.
    QVector<FunzioniComuni::DdtLetto> ddtFatturati;
    QVector<FunzioniComuni::ContrattoLetto> contrattiFatturati;
    // A correction of a stored invoice that takes away the commission lines
    // of its first print (an agent or sub-agent no longer named, a
    // sub-agent's bracket that takes them to nothing) asks the user first;
    // false where nobody is there to ask (a batch run): refused.
    bool chiediProvvigioniTolte = false;

    // Written back by a save: the number used, the rows' movement.
    long numeroMovimento = 0;
};

enum class EsitoArchivio {
    Salvato,
    Rinunciato,   // the user chose not to write over another window's or station's work
    Fallito,      // refused or failed: told under the title, nothing written
};

// Saves the document in one transaction (see above). A stored document of a
// closed year, or rows dated in one, are refused; a new document of a batch
// run whose number is taken is refused ("Documento di vendita già
// esistente."); a stored document stamped by another window or station, as
// it stands in the save's transaction, is not written: the user is asked once
// the transaction has ended (modRete::ScritturaMarcata); a stored invoice's corrected date,
// counterparty, agent or sub-agent goes into the maturities and commissions
// of its first print, or the save is refused (RiportaCorrezione), and what
// the correction could not give is told once saved. A correction that takes
// away commission lines of the first print (an agent or sub-agent no longer
// named, a sub-agent's bracket that takes them to nothing) asks first, naming
// each agent, its lines and their commission, once the transaction has ended
// (`chiediProvvigioniTolte`; otherwise it is refused in words): "Sì" runs the
// save again, which takes away those very lines as it then finds them (other
// lines found there: asked again); "No", the default button (Enter), stores
// nothing, Rinunciato, the commission as it was. A new document made
// from commitments is stored also when one of them was deleted meanwhile, or
// the rows its lines came from were removed or replaced (the commitment
// typed again): those lines are ordinary rows, and the user is told which
// commitment (FunzioniComuni::OrdiniNonEvasi). A code a row names that is no
// longer on file is refused with the row and the code; a terminal's reading
// of a code the article registry did not hold is stored as read. Messages go
// under `titolo`. On Salvato the document holds the number used, the
// movement, the state Memorizzato and its lines as stored (an order's or
// commitment's rows with the identity and evaded quantity each has from now
// on: saved again, they are the same rows).
EsitoArchivio SalvaDocumento(DocumentoDaSalvare &documento, long hwnd, const QString &titolo);

struct DocumentoDaCancellare {
    QString docVe;
    long numero = 0;
    QString serie;
};

// Deletes the document in one transaction: the maturities and commission
// lines of an invoice's first print, found by its header as stored (a
// commission line typed by hand stays; refused, with the reason told, when
// something used them: CancellaScadenzeEProvvigioni),
// its header, its rows (an evaded order or commitment row leaving its
// compensating movement) and its evasion. Messages go under `titolo`; false
// when nothing was deleted.
bool CancellaDocumento(const DocumentoDaCancellare &documento, long hwnd, const QString &titolo);

// The first number at or after `inizio` that no document of the type's table
// has in the series (1 for 0).
long Trova_numero_doc_libero(const QString &docVe, long inizio, const QString &serie);
// The progressive of the numbering code and series takes the number and
// date (also a lower number).
void Aggiorna_numerazione_doc(const QString &codiceNumerazione, const QString &serie, long numero, const QDate &data);

} // namespace documents
