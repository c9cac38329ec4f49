#pragma once
// The agents' commissions: one header per agent and document ("Provvigioni
// Testate") and its lines ("Provvigioni Righe") numbered 0, 1, 2 ...; a
// reader takes every line in number order, past a gap in the numbers too,
// and whatever number the first one has (a statement or an older file may
// leave a line below 0).
// Credit notes ("Tipo documento" "N") are stored with positive amounts.
//
// The documents (the first print of an invoice), the commission editor and
// the statement reach the records only through the services below. A
// document's commission is found by "Key Dati"; an empty series is sought as
// one blank and stored trimmed (an empty text), and series compare without
// trailing blanks.
#include "currency.h"
#include <QDate>
#include <QSet>
#include <QString>
#include <QVector>
#include <optional>

namespace dao { class Recordset; }
namespace modRete { class ScritturaMarcata; }

namespace FunzioniComuni {

class GruppoRighe;

// The parts of "Key Dati".
struct ChiaveProvvigione {
    QString CodiceAgente;             // six digits
    QString TipoDocumento;            // "F" invoice, "N" credit note
    long NumeroDoc = 0;
    QString SerieDoc;
    QDate DataDocumento;
    bool operator==(const ChiaveProvvigione &) const = default;
};

struct TestataProvvigione {
    long NumeroProvvigione = 0;
    ChiaveProvvigione Chiave;
    QString CodiceCliente;
    vb::Currency TotaleDocumento, TotaleImponibile, TotaleProvvigione;
    bool operator==(const TestataProvvigione &) const = default;
};

struct RigaProvvigione {
    QDate DataScadenza;               // not valid: Null
    vb::Currency Imponibile;          // "imponibile"
    vb::Currency Provvigione;
    QString TipoPagamento;            // "Tipo di Pagamento"
    long NumeroEffetto = 0;           // the maturity's "Numero progressivo", 0 for none
    bool Maturata = false;
    bool MaturataNulla = false;       // "Maturata" stored Null (the statement counts it as yes)
    bool Stampata = false;            // settled by a definitive statement
    QString Descrizione;
    bool operator==(const RigaProvvigione &) const = default;
};

// The letter of a document type: "F" for the three invoices, "N" for
// "NOTA CREDITO", empty for any other.
QString TipoDocumentoProvvigione(const QString &tipoDocumento);

// The first header under the key, if there is one.
std::optional<TestataProvvigione> CercaProvvigione(const ChiaveProvvigione &chiave);
// The header of that number.
std::optional<TestataProvvigione> TestataDiNumero(long numeroProvvigione);
TestataProvvigione LeggiTestataProvvigione(const dao::Recordset &rs);

// Every stored line of the number in the order of their numbers, a gap in
// the numbers included, at most `massimo` (none: all of them). A Null flag
// reads as No, a Null number as 0.
QVector<RigaProvvigione> RigheProvvigione(long numeroProvvigione, int massimo = -1);
// The same through a group of rows already open on "Provvigioni Righe"
// (GruppoProvvigioni), for a reader of many commissions; `numeri`, when
// given, receives each line's stored "Numero Riga".
QVector<RigaProvvigione> RigheProvvigione(GruppoRighe &righe, long numeroProvvigione, int massimo = -1,
                                          QVector<int> *numeri = nullptr);
RigaProvvigione LeggiRigaProvvigione(const dao::Recordset &rs);
void ScriviRigaProvvigione(dao::Recordset &rs, const RigaProvvigione &riga);

// The record stamp of the header of that number: the window's handle and
// the station, written.
void MarcaProvvigione(long numeroProvvigione, long hwnd);

// The mark a stored line carries, beside its fields: its identity ("Identità
// riga", never given to another line, 0 for a line of an older file that no
// editor has loaded yet) and whether a document's first print wrote it ("Riga
// da documento"). The editor's saves keep both on the lines they loaded.
struct MarcaRigaProvvigione {
    qint64 Identita = 0;
    bool DaDocumento = false;
    bool operator==(const MarcaRigaProvvigione &) const = default;
};

// What an editor holds of a stored commission: the header, the lines it
// read with their marks, and the identities of every line stored under the
// header when it read them (those past its limit too).
struct ProvvigioneCaricata {
    TestataProvvigione testata;
    QVector<RigaProvvigione> righe;
    QVector<MarcaRigaProvvigione> marche;
    QSet<qint64> presenti;
};
// The editor's load, in one transaction: the first header under the key,
// stamped with `hwnd`, and its lines in number order (at most `massimo`;
// none: all of them); a line without an identity (an older file's) is given
// one. Nothing when the key has no header.
std::optional<ProvvigioneCaricata> CaricaProvvigione(const ChiaveProvvigione &chiave, long hwnd, int massimo = -1);

// The editor's save, in one transaction (a level of the caller's): the
// header stored under the key (the first one found; none: a new header, its
// number taken now, the one shown may have been taken meanwhile) gets the
// fields of `testata` and, when `hwnd` is not 0, the stamp; when it is the
// header loaded (`caricata`), its customer and each of its three totals that
// `testata` gives as loaded keep what is stored now (a corrected customer, a
// new first print's totals). Its lines become
// `righe`, numbered from 0, followed by the stored lines this save keeps,
// in the order of their numbers. `origini` gives, for each of `righe`, the
// identity of the stored line it was loaded from (none: typed anew); each
// keeps that identity and mark, a line typed anew takes a new one.
// The stored lines are told apart by their marks, never by their numbers.
// Of the header the editor loaded (`caricata`) a save keeps, besides its own
// lines: those it did not read (past its limit), those written since its
// load by a document's first print (another editor may have changed them:
// it never saw them), and every settled one (settled before its load or
// since, one it removed too: what was paid stays on file); another editor's
// lines and changes written since are overwritten. Of any other header (none
// loaded, or another one under the key) every stored line is kept. A line
// loaded that a statement settled since is saved settled, whatever the
// editor's copy says.
// Lines a document's first print wrote belong to the document: its new
// first print writes them again and its deletion takes them away. A save of
// what was loaded refuses, with nothing written, when the lines the editor
// read stand now under another key (the document's date corrected since:
// the header loaded moved, or joined to the one of its new key; its number
// given to another document's header holds none of them), or when a line
// the editor loaded with the document's mark is no longer stored under the
// key: ProvvigioneRiscritta, before any question.
// With `marca` (the editor's stamped write, whose transaction this one is a
// level of), a stored header that another window or station stamped, a line
// loaded that is no longer stored as it was read, or the header loaded no
// longer stored under the key, stops the save before it writes: none (the
// editor's write then asks). Else what the editor now holds: the header
// with its number, its lines as written (settlements included) with their
// marks, and every identity stored under the header. An agent or customer
// the header as stored did not name, no longer on file, throws
// CodiceNonInArchivio (RiferimentiCodici.h). Errors roll back and reach the
// caller.
struct ProvvigioneRiscritta {
    QString messaggio;
};
std::optional<ProvvigioneCaricata> SalvaProvvigione(const TestataProvvigione &testata, const QVector<RigaProvvigione> &righe,
                                                    const QVector<std::optional<qint64>> &origini,
                                                    const ProvvigioneCaricata *caricata, long hwnd,
                                                    modRete::ScritturaMarcata *marca = nullptr);

// The lines of the document's mark under each header of `numeri` removed
// (those of an older file no editor has loaded since count as such, as its
// first print wrote them), the others kept as they are numbered; a header
// left without lines is removed. In the caller's transaction (a level
// of it): a new first print of the document, which writes its lines again.
void TogliRigheDocumento(const QVector<long> &numeri);

// Whether a line stored under the header of that number was settled by a
// definitive statement: any of its lines, or (`delDocumento`) one of the
// document's mark, such as TogliRigheDocumento takes away.
bool RigaProvvigioneSaldata(long numeroProvvigione, bool delDocumento);

// The editor's delete of the commission it loaded (`caricata`), in one
// transaction (a level of the caller's): that header and its lines, and no
// other header under the key. Refused in words, with nothing deleted, when a
// line of it is settled by a definitive statement (each one named: what was
// paid stays on file, for a new first print of the document to find, until
// the compaction of the commissions), when the lines read stand now under
// another key (the document's date corrected), or when a line was added to
// it since the load (a first print, another editor, a correction joining
// lines: the user never saw it). A header no longer stored, its lines gone
// too, leaves nothing to delete. The text of the refusal; empty when deleted.
QString CancellaProvvigione(const ProvvigioneCaricata &caricata);
// The same checks on the file as it stands, nothing written: the refusal the
// delete would give now (before its question).
QString RifiutoCancellazioneProvvigione(const ProvvigioneCaricata &caricata);

// A line of a document's mark that a correction takes away from an agent or
// sub-agent no longer named: the agent of its header, whether it is the
// sub-agent's (under the sub-agent's header, or under a header the agent
// shares with it, naming the agent), where it stands, its mark and fields.
struct RigaTolta {
    QString CodiceAgente;
    bool DelSubagente = false;
    long NumeroProvvigione = 0;
    long NumeroRiga = 0;
    MarcaRigaProvvigione Marca;
    RigaProvvigione Riga;
    bool operator==(const RigaTolta &) const = default;
};

// A stored document corrected: what its commissions take of it. The date
// and the customer go to every header of the document; the agent and the
// sub-agent each to the header of their own lines (codes trimmed; empty:
// none).
struct CorrezioneProvvigioni {
    QDate DataDocumento;
    QString CodiceCliente;
    QString AgentePrima, AgenteDopo;
    QString SubagentePrima, SubagenteDopo;
    // The description the first print gives the sub-agent's lines, naming
    // the agent, as printed and as it is now.
    QString RiferimentoPrima, RiferimentoDopo;
    // The sub-agent's rate, when the sub-agent or its bracket changed.
    std::optional<double> PercentualeSubagente;
    // The lines the user agreed to have taken away: what an earlier run of
    // the same correction stopped on (EsitoCorrezioneProvvigioni::tolte).
    QVector<RigaTolta> TolteAccettate;
};
struct EsitoCorrezioneProvvigioni {
    enum Stato {
        Corretta,       // written
        Saldata,        // refused: a header it would change holds a settled line
        DaConfermare,   // it would take away lines the user has not agreed to
    };
    Stato stato = Corretta;
    // DaConfermare: the lines it would take away that are asked about (not
    // those of an agent or sub-agent whose lines are all worth nothing), in
    // the order of the headers and of their numbers.
    QVector<RigaTolta> tolte;
};
// The headers of `numeri` (the document's commissions, found by its key as
// stored) take the correction: each takes the new date and customer; the
// header of the agent as printed takes the agent now named, the sub-agent's
// the sub-agent now named (a header that is both, its lines of the
// document's mark that carry the reference to the agent are the
// sub-agent's: they part). Of the sub-agent's lines of the document's mark,
// a new rate gives each its commission again on its taxable amount (the
// agent's commission, ProvvigioneSubagente), and one that carries the
// reference to the agent as printed takes the reference to the agent now
// named. An agent or sub-agent no longer named takes away its lines of the
// document's mark, and so does a new rate the lines it takes to nothing (a
// commission of 0 at the company's amount decimals, from one that was not);
// its lines typed by hand stay under it, and a header left without lines is
// removed. It takes away only the very lines the user
// agreed to (`TolteAccettate`, compared with the lines as this transaction
// finds them): any other removal stops the correction with nothing written,
// DaConfermare with the lines it would take away, for the caller to ask and
// run it again. The lines of an agent or sub-agent that are all worth
// nothing (each a commission of 0 at the company's amount decimals, as the
// statement pays it) are no removal to agree to: they go unasked, beside
// those agreed to; one line of some worth has every line of its agent or
// sub-agent asked about. A header of any other agent keeps it.
// A header whose new key another header holds already (a document of its
// number and that date deleted before, its lines typed by hand kept; a
// header of the document's already under the agent now named; one of
// `numeri` moved before it) joins it: its lines follow that one's highest,
// in their order, with their identities and marks; that one takes the
// customer, and the joined header's totals when it held no line of the
// document's mark; its stamp becomes nobody's (an editor that read it asks
// before saving over the lines joined); the joined header is removed. One
// header per key. Refused, with nothing written, when a header this would
// change holds a line settled by a definitive statement: Saldata (what was
// paid stays where it was paid, never paid again to another agent; asked
// before any removal). In the caller's transaction (a level of it); errors
// reach the caller.
EsitoCorrezioneProvvigioni CorreggiProvvigioniDocumento(const QVector<long> &numeri, const CorrezioneProvvigioni &correzione);

// A sub-agent's commission on a line: `percentuale` of the agent's line
// commission, which is the sub-agent's line's taxable amount.
vb::Currency ProvvigioneSubagente(double percentuale, vb::Currency provvigioneAgente);

// A header the compaction of the settled commissions keeps: it holds a
// settled line of the document's mark and its document (an invoice or
// credit note of its number, series and date) is still on file, where a new
// first print of it would otherwise write those lines again, to be paid
// again. It goes with the compaction that follows the document's.
bool SaldataDiDocumentoInArchivio(long numeroProvvigione);

// A document's commission shared over its maturities: of the commissionable
// amount `imponibile` and the commission `provvigione` of the whole document,
// each maturity takes the part its amount (`parti`, the down payment's first
// when there is one) has of `totale`, the document's total less its gifts,
// in the currency of the parts. The parts are cut on their running sum to
// `decimali` (the company's amount decimals, as the lines are shown): the
// lines of maturities that cover the total add up to the document's two
// figures as shown, and none is a unit off its own part. A total of 0 gives
// lines of 0, and so does a commissionable amount of 0 for the commission.
struct QuotaProvvigione {
    vb::Currency Imponibile, Provvigione;
    bool operator==(const QuotaProvvigione &) const = default;
};
QVector<QuotaProvvigione> RipartisciProvvigione(vb::Currency imponibile, vb::Currency provvigione, vb::Currency totale,
                                                const QVector<vb::Currency> &parti, int decimali);

// What an invoice's first print writes for one agent: the document's header
// (found by the key, else added with the next number and the three totals)
// and `riga` appended after its highest line, with a new identity and the
// document's mark. A header found that holds no line of the document's mark
// (lines typed by hand, kept through a new first print) takes the print's
// customer and three totals. In one transaction of the caller's (a level of
// it); errors reach the caller. The header's number.
long AggiungiRigaProvvigione(const TestataProvvigione &testata, const RigaProvvigione &riga);

} // namespace FunzioniComuni
