#pragma once
// The maturities and commissions of an invoice or credit note after its
// first print, kept with the document for the rest of its life. Its rows
// carry the header's date and counterparty as they were stored: they are
// found by the header as stored (never by what a window shows), a save that
// corrects the date, the counterparty, the agent or the sub-agent carries the
// correction to them, the deletion of the document deletes them and a new
// first print (the printed flag reset) replaces them (of the commissions,
// only the lines a first print wrote: a line typed by hand stays with its
// header); none of this while something has used them. Each call works
// inside the caller's transaction (a level of it) and raises on a database
// error.
#include "FunzioniComuniProvvigioni.h"
#include "FunzioniComuniScadenze.h"
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace dao { class Recordset; }

namespace documents {

// The stored header of a document, as far as its maturities and commissions go.
struct DocumentoMemorizzato {
    QString DocVe;                 // "Tipo documento"
    long Numero = 0;
    QString Serie;                 // trimmed
    QDate Data;                    // not valid: Null
    QString TipoCliFor;            // "C" customer, "F" supplier
    QString CodiceCliente;
    // The counterparty as the header holds it; its maturities copy it.
    QString RagioneSociale, Indirizzo, CAP, Localita, Provincia, CodiceRecap;
    QString CodiceBanca, DescrizioneBanca, CodiceAgenzia, DescrizioneAgenzia;
    // Its agents, as its commissions go (codes trimmed).
    QString CodiceAgente, RagioneAgente, CodiceSubagente, ScaglioneSubagente;
    QString CodicePagamento;
    bool Stampata = false;         // the first print is done ("Stampata" 1)
    bool Elaborata = false;        // transferred to the accounting

    // The key of its maturities: "CL" or "FO", code, date, number, series.
    FunzioniComuni::DocumentoScadenze ChiaveScadenze() const;
    // The letter of its commissions: "F" invoices, "N" credit notes, empty
    // for the other types.
    QString LetteraProvvigioni() const;
};

// The current record of a recordset on a header table (also while it is
// being edited: the values written so far).
DocumentoMemorizzato LeggiDocumentoMemorizzato(const dao::Recordset &testata);
// The header of (number, series) in `tabella`; none when it is not there.
std::optional<DocumentoMemorizzato> DocumentoMemorizzatoDi(const QString &tabella, long numero, const QString &serie);

// A maturity something has used: in a presentation list, emitted, unified
// (cancelled by a unification or made by one), or paid; the down payment's
// row, born paid ("CO", paid in full), is not.
bool ScadenzaUsata(const FunzioniComuni::Scadenza &s);

// The deletion of the document: its maturities (with their bills to emit)
// deleted, and of its commissions the lines its first print wrote (a line
// typed by hand stays, and so does its header; a header left without lines
// goes). The text of the refusal when a maturity is unified, in a list,
// emitted or paid, or a commission line the print wrote was settled by a
// statement (a settled line typed by hand, which stays, stops nothing); then
// nothing is deleted.
QString CancellaScadenzeEProvvigioni(const DocumentoMemorizzato &documento);

// The save of a document already stored, from its header as it was
// (`prima`) to the header as saved (`dopo`): a new date, counterparty kind or
// counterparty goes into its maturities ("Data Documento", "Tipo", the
// counterparty's code, name, address, bank and agency) and its commission
// headers ("Data Documento", "Codice Cliente"; one that meets another header
// under its new key joins its lines to it); due dates and amounts stay. A new
// agent or sub-agent takes the commission lines of the one it replaces (the
// sub-agent's at its own rate, naming the agent now named); one no longer
// named, or a sub-agent's bracket that takes them to nothing, takes away the
// lines the print wrote for it, once the user agreed to those very lines
// (`accettate`: what an earlier run gave in `daTogliere`)
// (FunzioniComuni::CorreggiProvvigioniDocumento).
// `rifiuto`: the text of the refusal when a maturity is used or a
// commission line settled (for a new agent, sub-agent or sub-agent's
// bracket, a line of theirs; the text then says that nothing of the save
// was stored, and what to put back, with its value as stored, to store the
// rest); then nothing is written. `daTogliere`: the lines
// it would take away that `accettate` does not hold as they stand (of an
// agent or sub-agent no longer named, or of a sub-agent whose bracket now
// named takes them to nothing; the lines of one whose lines are all worth
// nothing as the statement pays them go unasked, and are not named); then
// nothing is written either, and the caller asks `domanda` ("No" the
// default: nothing is stored) before it runs the save again, or refuses
// with `senzaDomanda` where nobody is asked. Both name each agent and
// sub-agent with its lines and their commission as the statement would pay
// it (each line at the company's amount decimals), why they go, what gives
// them back, and what to put back to save the rest (the bracket with its
// value as stored). `avviso`: what the user is to know once the save is
// done (an agent or sub-agent named after a first print that wrote no
// commission for them, or whose commission was taken away: what to do to
// have it). Nothing to do, nothing read, when none of these changed.
struct EsitoCorrezione {
    QString rifiuto = {};
    QString avviso = {};
    QVector<FunzioniComuni::RigaTolta> daTogliere = {};
    QString domanda = {};
    QString senzaDomanda = {};
};
EsitoCorrezione RiportaCorrezione(const DocumentoMemorizzato &prima, const DocumentoMemorizzato &dopo,
                                  const QVector<FunzioniComuni::RigaTolta> &accettate = {});

// The description of the sub-agent's commission lines: the reference to the
// agent, as stored.
QString DescrizioneRigaSubagente(const QString &codiceAgente, const QString &ragioneAgente);

// A first print after the printed flag was reset, before it writes the
// document's maturities and commissions: the rows of the earlier first print
// are removed when nothing used them (Sostituite: its maturities, and the
// commission lines it wrote; a line typed by hand in a commission stays), or
// all kept when a maturity is used or a commission line the print wrote is
// settled (Usate: nothing new is to be written, the user is told; a settled
// line typed by hand, which stays, stops nothing).
enum class Rigenerazione { Nuove, Sostituite, Usate };
Rigenerazione PreparaRigenerazione(const DocumentoMemorizzato &documento);

} // namespace documents
