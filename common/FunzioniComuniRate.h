#pragma once
// From a payment term to its instalments: how much each one is and when it
// falls due, and the charge that goes with it (the collection fee of a bank
// receipt, the stamp duty of a bill of exchange). One computation for every
// writer of maturities (the maturity generator, the sales documents at the
// first print of an invoice) and for the schedule printed on the invoices.
// The callers differ in a few rules, which they state (RegoleRate,
// RegoleSpese), and in their messages, which they show themselves. Nothing
// here writes or asks the user.
//
//   CondizioniPagamento termine;
//   if (!LeggiCondizioniPagamento(codice, termine))
//       return;                                    // unknown term: no instalment
//   if (RateInsufficienti(termine))
//       avvisa();                                  // the caller's own warning
//   const PianoRate piano = CalcolaRate(termine, {daPagare, iva, spese}, inizio,
//                                       LeggiMesiEsclusi(tipo, codiceCliFor), regole);
//   for (const Rata &r : piano.Rate)
//       ... r.Scadenza, r.Importo, SpesaRata(termine.TipoPagamento, r.Importo, fissi, spese) ...
#include "FunzioniComuniImportiFissi.h"
#include "currency.h"
#include <QDate>
#include <QString>
#include <QVector>

namespace FunzioniComuni {

class RecordLetto;

// The fields of a payment term ("Pagamenti") the instalments come from, each
// with the value that a Null field stands for.
struct CondizioniPagamento {
    QString TipoPagamento;                          // "Tipo Pagamento": the instalments' "Tipo di Effetto"
    int GiorniInizio = 0;                           // "Numero Giorni Inizio Scadenza": step to the first due date
    QString FlagInizio = QStringLiteral("DF");      // "Flag Inizio Scadenza": "DF", "FM", "DD", "GF"
    int Periodicita = 0;                            // "Periodicità": step between instalments
    int GiornoFisso = 15;                           // "Giorno Fisso": the day of "GF"
    QString FlagPrimaRata = QStringLiteral("NO");   // "Flag prima rata" ("NO" for an empty text too)
    int NumeroRate = 1;                             // "Numero Rate" (1 for 0 too)
    QString FlagCalcoloProvvigioni;                 // "Flag calcolo provvigioni": "DS", "DF"
    QString FlagMaturazioneProvvigioni;             // "Flag maturazione provvigioni": "AU"
};
// The term of the trimmed code into `condizioni`; false, leaving them as they
// were, when no term has that code. Database errors reach the caller.
bool LeggiCondizioniPagamento(const QString &codicePagamento, CondizioniPagamento &condizioni);

// The months (1 to 12, 0 for none) in which a counterparty takes no
// maturity, and the day of the following month that replaces such a due
// date ("1 Mese Escluso", "2 Mese Escluso", "Scadenza al"; Null is 0).
struct MesiEsclusi {
    int Mese1 = 0;
    int Mese2 = 0;
    int ScadenzaAl = 0;
};
// Kind "F" reads "Anagrafica Fornitori", any other kind "Anagrafica
// Clienti", the code sought as given; no month for a missing counterparty.
MesiEsclusi LeggiMesiEsclusi(const QString &tipo, const QString &codice);
// The same from a counterparty record already read (none when not found).
MesiEsclusi MesiEsclusiDi(const RecordLetto &controparte);

// What the callers do differently.
struct RegoleRate {
    // Decimals of the document's currency: each share is rounded to them, and
    // the rounding residue goes to the first instalments that can take it, one
    // unit of the last decimal at a time (the unit is 1 without decimals).
    int Decimali = 2;
    // Once the excluded-month day has been limited to a month's length (and
    // raised to 1), the limited day holds for the rest of the run, as the
    // maturity generator has it; otherwise every moved due date limits the
    // counterparty's own day.
    bool ScadenzaAlLimitataPerTutte = false;
};

// The amounts of the document: what is split into instalments (the total to
// pay: less the down payment and the gifts), its VAT and its expenses.
struct ImportiDaRateizzare {
    vb::Currency Importo;
    vb::Currency Iva;
    vb::Currency Spese;
};

struct Rata {
    QDate Scadenza;
    vb::Currency Importo;
};

struct PianoRate {
    QVector<Rata> Rate;   // in the order of the instalments
    bool RateInsufficienti = false;
};

// True when the term's first instalment carries the VAT ("IV"), or the VAT
// and the expenses ("SS"), alone, but the term has one instalment: that
// instalment then carries only that part (and the residue unit).
bool RateInsufficienti(const CondizioniPagamento &condizioni);

// The instalments of the term, counted from `inizio` (the document date, or
// the different start date of a "DD" term, as the caller decides).
//
// Shares, by "Flag prima rata", of N = the amount, V = VAT, S = expenses over
// R instalments (each rounded to the currency's decimals):
//   "NO" N/R, the first the same; "CI" (N-V)/R, the first + V;
//   "IV" (N-V)/(R-1), the first V; "SP" (N-S)/R, the first + S;
//   "SI" (N-S-V)/R, the first + S + V; "SS" (N-V-S)/(R-1), the first V + S.
// The part the first instalment carries on its own (V, S or S + V) is first
// kept within what makes no instalment of the other sign than N
// (ParteInizialeLimitata): a down payment or gifts that leave less to pay
// than the VAT and the expenses put all that is left on the first.
// The residue N - (first + (R-1) x share) is handed out a unit at a time, at
// most one to an instalment, so the instalments add up to N; a unit goes past
// an instalment it would carry across 0 against the sign of N (no instalment
// of a positive amount goes below 0 by the rounding) while another can take it.
//
// Due dates: a running date steps by "Numero Giorni Inizio Scadenza" for the
// first instalment and by "Periodicità" after (a positive multiple of 30 adds
// that many months / 30, a day the month lacks becoming its last; any other
// step adds days) and always goes on from its own previous value. "DF" and
// "DD" fall on the running date; "FM" on the last day of its month; "GF" on
// "Giorno Fisso" (cut to the month's end) of its month, or of the next one
// when the running day is past it ("Giorno Fisso" 0 becomes 1 once that
// test is done). When that month is an excluded one, the due date becomes
// "Scadenza al" (limited to the month's length, at least 1) of the month after.
PianoRate CalcolaRate(const CondizioniPagamento &condizioni, const ImportiDaRateizzare &importi, const QDate &inizio,
                      const MesiEsclusi &mesi, const RegoleRate &regole);

// The part of the amount to pay that the first instalment carries on its own
// (the VAT, the expenses or both), of `rate` instalments, the first taking a
// share of the rest beside it or not ("IV", "SS"): `parte` as it is unless it
// would make an instalment of the other sign than `daPagare`, else the part
// between 0 and `daPagare` nearest to it. So while something is left to pay
// no instalment goes below 0 and the instalments still add up to what is left;
// a credit note's negative amounts keep their negative instalments; nothing
// left to pay gives instalments of 0.
vb::Currency ParteInizialeLimitata(vb::Currency parte, vb::Currency daPagare, int rate, bool primaConQuota);

// What the callers do differently with the charges.
struct RegoleSpese {
    // The brackets, fees, rounding step and minimum of "Importi Fissi" are
    // account-currency amounts: a document in another currency multiplies
    // them by its rate (the sales documents); 1 takes them as stored.
    double Cambio = 1;
    // The stamp duty's rounding step when "Arrotondamento bollo tratta" is 0.
    vb::Currency PassoNullo = vb::Currency(1);
    // The amount split is below 0 (a supplier's document, a credit note
    // generated with its own sign): its instalments below 0 bear charges
    // below 0. Otherwise only an instalment above 0 bears a charge.
    bool DocumentoNegativo = false;
    // The decimals of the currency the charge is in (a fee converted at the
    // rate has four): the charge is rounded to them, as the instalments are.
    // Below 0 it keeps the four decimals of an amount.
    int Decimali = -1;
};

// The charge of one instalment:
//   "RB": the fee of the first of the eight brackets whose limit is not below
//         the amount ("Fino a 1" .. "Fino a 8" with "Importo 1" .. "Importo 8");
//         0 above every limit;
//   "TR": per mille rate r: duty = (amount + amount x r / 1000) x r / 1000,
//         raised to the next multiple of the rounding step unless it is one,
//         and to the minimum ("Valore minimo bollo tratta") when below it;
//   any other type: 0.
// Computed on the amount's size; the charge carries the amount's sign, so a
// supplier's or a credit note's instalment gets a negative charge. An
// instalment of 0, or of the other sign than the document's amount
// (RegoleSpese::DocumentoNegativo), bears no charge, as the document's own
// stamps spare it.
vb::Currency SpesaRata(const QString &tipoPagamento, vb::Currency importo, const ImportiFissi &importiFissi,
                       const RegoleSpese &regole);

} // namespace FunzioniComuni
