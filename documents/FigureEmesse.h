#pragma once
// A stored document's figures as it was issued: the one place where the
// document window's load, the reprint (which prints the window), the
// maturities of a first print and the accounting transfer get the VAT
// summary and totals of a document already on file.
//
// The closing computation (CalcoloDocumento.h) gives a document's figures by
// today's rule, at the decimals of its currency of the moment. A stored
// document keeps those it was issued with, whatever rule and decimals
// issued it: its stored totals are its totals, and its VAT summary (of which
// the file keeps the codes, the rows' taxables and the rates) is computed
// again by its own rule at its own decimals.
//
// A document saved since the rule is recorded carries it in its header
// ("Regola totali", "Decimali totali"). One stored before carries none: it
// is read with the rule and decimals that reproduce every figure it stored,
// all together: its summary's lines ("TabellaIva", so that a rule that
// would put its charges on a line it never had is not its rule), its
// "Totale Imposta iva" and "Totale Imponibile", its total, gifts and amount
// to pay, and the instalments of its schedule ("Scadenze") where the schedule
// is its own: a payment edited since, by which no decimals give the stored
// instalments from the stored VAT and amount to pay, says only that the
// schedule was made by other terms, and nothing of its lines. Its decimals are
// never fewer than its stored amounts show (each was rounded to them); of
// those that reproduce every figure, the decimals of its currency, when it
// has one of its own, else the fewest its figures need, the cents at least
// where the company's amounts have them, come first: a VAT exact to the cent
// fits two decimals and three alike, its instalments may not. When no rule
// reproduces them all, the one that reproduces most is taken; the stored
// totals stay the document's totals either way. The rules are tried oldest
// first (RegolaCalcolo): where two give every figure alike, the figures are
// the same. The search stops at the first that reproduces every figure and
// keeps what it computed: no try is computed twice, so that a load costs
// little more than one computation of the closing figures.
//
// The charges of a document without taxable stand on the lines of the
// company's standard and art. 15 VAT codes, the collection charges of one
// with taxable on those of the company's code for them: those it had when
// the document was issued, whatever its parameters say since. A document
// saved since they are recorded carries them in its header ("Iva standard
// totali", "Iva art 15 totali", "Iva spese incasso totali"), an empty one
// saying that the company had no such code then (its collection charges
// were spread with the others): today's codes are never tried for it. For
// one stored before, its summary as issued says where its charges stood: a line that
// no row brings, with its rate for the standard code, at rate 0 for the
// art. 15 code, beside a taxable for the collection charges' code. (Today's
// codes are tried after those, and collection charges spread with the
// others or on a line of their rate, whatever rate "Codici Iva" gives their
// code since, and, for one stored before, a line of its summary the rows
// bring too, holding nothing of theirs, as the standard or art. 15 code's,
// for a summary that cannot tell: each taken only where it reproduces every
// figure.) The rows whose amounts hold their VAT give it back at the rates
// of its summary as issued. The summary also says where the charges stood
// when the company lacked a code then, though it may have it now: on a line
// without a code (QuoteArrotondate), on none (today's rule, when the summary
// holds no line of their code).
#include "CalcoloDocumento.h"
#include "DocumentoInStampa.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace dao {
class Database;
class Recordset;
}

namespace documents {

// The header fields that record the rule and the decimals of a document's
// figures ("Regola totali" and "Decimali totali"): written with the figures
// they gave, Null on a document stored before. A company file not realigned
// since lacks them: nothing is read or written there.
extern const QString kCampoRegolaTotali;
extern const QString kCampoDecimaliTotali;
// The header fields that record the company's standard, art. 15 and
// collection charges' VAT codes the figures were computed with ("Iva
// standard totali", "Iva art 15 totali", "Iva spese incasso totali"),
// likewise.
extern const QString kCampoIvaStandardTotali;
extern const QString kCampoIvaArt15Totali;
extern const QString kCampoIvaSpeseIncassoTotali;
// The header field that records the exemption flags of the codes of the
// summary's lines and of the customer's VAT code ("Esenzioni iva totali",
// docprint::TestoEsenzioniIva), likewise.
extern const QString kCampoEsenzioniIvaTotali;
// The header field that records, beside them, the declaration of intent the
// document cites ("Dichiarazione intento totali", docprint::
// DichiarazioneDaRegistrare), likewise; Null where it cites none.
extern const QString kCampoDichiarazioneIntentoTotali;
// One of the seven: written where the header has it.
bool CampoDelleFigure(const QString &campo);

// The record of the exemption flags of each document of the header table
// `tabella` of the company file `archivio` that has a VAT summary and no
// record, written as a save writes it (docprint::TestoEsenzioniIva) from
// its stored "TabellaIva" and "Codice Iva Cliente", by the flags the file's
// "Codici Iva" holds now: how many were written. A document without a
// summary (its "TabellaIva" Null or empty) keeps none. For the realignment
// that gives the field to a company file of an earlier version, whose
// documents print by those flags.
long CompilaEsenzioniIva(dao::Database &archivio, const QString &tabella);
// The record of the declaration of intent of each document of the header
// table `tabella` of the company file `archivio` that has none and cites
// one by the record of its exemption flags (which the realignment fills
// first: "Flag Articolo 8" for the customer's VAT code it holds), written
// as a save writes it (docprint::TestoDichiarazioneIntento) from the
// declaration its customer has in the file's "Anagrafica Clienti" now,
// where that declaration may be the one it cited: dated, and not after the
// document. How many were written. A document whose customer the registry
// does not hold, whose declaration has no date or a date after its own (a
// declaration it cannot have been issued under), or without a date of its
// own keeps none, and cites the registry's as before. For the realignment
// that gives the field to a company file of an earlier version.
long CompilaDichiarazioneIntento(dao::Database &archivio, const QString &tabella);

// The rate of the line of `codice` in a stored document's summary `letta`
// as read (LeggiTabellaIva): the rate the document was issued with at that
// code, whatever "Codici Iva" says since; none without such a line.
std::optional<double> AliquotaEmessa(const FunzioniComuni::TabellaIvaDocumento &letta, const QString &codice);

// What a stored document's header holds of its figures, as stored.
struct DocumentoEmesso {
    QString tabellaIva;                       // "TabellaIva"; empty: none stored
    // The closing fields: the charges, the down payment, the discounts as
    // the window shows them, "Scorporo iva", the currency and its rate, the
    // payment. `dati.titolo` titles the messages.
    DatiChiusura dati;
    double bolli = 0;                         // "Bolli"
    // The figures it stored; none where the field is Null.
    std::optional<double> totaleDocumento, omaggi, totaleDaPagare;
    std::optional<double> totaleImponibile;   // "Totale Imponibile"
    std::optional<double> totaleImposta;      // "Totale Imposta iva"
    QString scadenze;                         // "Scadenze", the schedule text
    // The record of the rule and decimals, when the document carries one.
    std::optional<RegolaCalcolo> regola;
    std::optional<int> decimali;
    // The record of the company's standard, art. 15 and collection
    // charges' VAT codes: none where the field is Null (stored before they
    // were recorded); an empty text is recorded too, and says that the
    // company had no such code (its collection charges were spread with the
    // others, its standard or art. 15 charges stood on no line).
    std::optional<QString> codiceIvaStandard, codiceIvaArt15, codiceIvaSpeseIncasso;
    // The record of the exemption flags it printed by, and of the
    // declaration of intent it cited, as stored; none where the field is
    // Null.
    std::optional<QString> esenzioniIva;
    std::optional<QString> dichiarazioneIntento;
    bool operator==(const DocumentoEmesso &) const = default;
};

// The header of the record `testata` stands on, of any of the four header
// tables (or a statement's columns of the same names).
DocumentoEmesso LeggiDocumentoEmesso(const dao::Recordset &testata);

struct FigureEmesse {
    RegolaCalcolo regola = RegolaAttuale;
    int decimali = 2;
    // Every figure it stored is the computation's by that rule at those
    // decimals (false: no rule reproduces them all, the closest was taken).
    bool riprodotte = false;
    // The computation's totals by that rule: the goods and the rows' taxable
    // (TotaleMerce, TotaleImponibile) are these; the document's totals,
    // gifts and stamps are the stored ones.
    Totali totali;
    // The art. 15 code the accounting transfer registers its stamps under:
    // the one it records; for a document that records none, the code of the
    // art. 15 line of its own summary where its sundry charges stood; else
    // empty, key 15, as its page prints the stamps ("015").
    QString codiceIvaBolli;
    // The exemption flags it was printed by, where it records them (a
    // document stored before prints by today's, as it has none): its exempt
    // lines, its stamps on the line of the first code of "Flag Fatture
    // Esenti" or on a line of their own, and its declaration of intent stay
    // as issued whatever "Codici Iva" says since; and the declaration it
    // cited, where it records it, whatever "Anagrafica Clienti" says since.
    std::optional<docprint::EsenzioniEmesse> esenzioni;
};

// The stored document's VAT summary as it was issued, into `tabella` (every
// column), and the rule and decimals it was computed by. Columns 1, 3 and 4
// come from its "TabellaIva", each taxable given back the decimals the text
// lost from its rows (FunzioniComuni::PrecisaImponibili), or from its rows
// when the text holds no line; the stamps are its "Bolli", not worked out
// again. When the charges found no free line the user is told once, under
// `documento.dati.titolo`, and `totali.completo` is false.
FigureEmesse CalcolaFigureEmesse(const DocumentoEmesso &documento, const RigheCalcolo &righe,
                                 FunzioniComuni::TabellaIvaDocumento &tabella,
                                 const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva);

} // namespace documents
