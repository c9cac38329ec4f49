#pragma once
// The closing computation of a sales document, apart from its window: the
// VAT summary from the rows, the gifts, the discounted taxable amounts, the
// spreading of the expenses, the VAT, the stamp duty and the totals, and
// the amount of a row. It is the one computation of a document's VAT summary
// and totals: the window gathers its closing fields into DatiChiusura, calls
// these and writes the results back, and its save stores them; the prints
// read the VAT table it leaves (its lines' figures as
// FunzioniComuni::TabellaIvaDocumento gives them); the maturities take its
// VAT. A stored document's figures as it was issued (the window's load, the
// accounting transfer) come from it through FigureEmesse.h, by the rule it
// was issued with. Tests call them the same way.
//
// Under today's rule the sundry expenses are spread with the others when the
// document has a taxable (descriptive rows alone make none), stamps take no
// VAT line, each line's share of the expenses is rounded to the currency's
// decimals and the shares add up to the expenses, the VAT total is rounded
// line by line, and the summary holds no line of nothing.
#include "DocumentoVendita.h"
#include "FunzioniComuniTotali.h"
#include "currency.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace documents {

// The VAT codes of the rows, each read once from "Codici Iva": a row code
// "822" reads the record "022"; a code whose first digit is not 0, 8 or 9
// does not exist and has rate 0.
class CodiciIvaRighe {
public:
    struct Codice {
        bool esiste = false;
        double aliquota = 0;
        bool esente = false;   // "Flag Fatture Esenti", "Flag Articolo 8" or "Flag Altre Esenzioni" is 1
    };
    // The code as a row holds it (blanks trimmed, "22" read as "022").
    const Codice &operator()(const QString &codiceRiga);
    // A code of class 8 or 9 whose rate is 0: neither taxable nor a gift.
    bool OmaggioSenzaImposta(const QString &codiceRiga);
    static QChar Classe(const QString &codiceRiga);   // the first of the three digits

    CodiciIvaRighe() = default;
    CodiciIvaRighe(const CodiciIvaRighe &) = delete;
    CodiciIvaRighe &operator=(const CodiciIvaRighe &) = delete;

private:
    QHash<QString, Codice> letti_;
    // The last code asked as the row held it, and its entry: rows mostly
    // repeat the code of the row before.
    QString ultimoRiga_;
    const Codice *ultimo_ = nullptr;
};

// The rule of the closing computation a document's figures come from.
enum class RegolaCalcolo : int {
    // The documents stored before the charges' shares were rounded: each
    // VAT line's share of the charges as the ratio gives it, unrounded (the
    // line's taxable and VAT rounded as printed), the total the expenses,
    // the VAT and the lines' rounded taxables. A document whose rows bring
    // no VAT code has its transport, collection and accessory charges on
    // the standard code's line and its sundry ones outside its summary; one
    // whose coded rows make no taxable (gifts without tax) has its charges
    // outside its summary, the collection ones of a code of their own
    // aside. Its "Totale Imponibile" is the lines' shares and taxables, each
    // to four decimals, summed.
    QuoteIntere = 1,
    // Each share rounded to the document's decimals, what the roundings
    // leave on the line of the largest taxable; a document without taxable
    // has its charges on the standard code's line, the sundry ones on the
    // art. 15 code's (a line without a code when the company had none: the
    // charges of a code such a summary lacks stood there, whatever codes
    // the company has since). The summary keeps every line the rows or an
    // earlier computation brought, those of nothing too. Its "Totale
    // Imponibile" is the lines' taxables as printed, summed.
    QuoteArrotondate = 2,
    // As QuoteArrotondate, but the summary holds no line of nothing: the
    // lines whose rows come to nothing are left out before the charges are
    // placed; and a charge of a document without taxable whose code the
    // company lacks ("Codici Iva" does not hold it, or the parameter is
    // empty) stands on no line, bears no VAT and is in the total all the
    // same.
    SenzaRigheVuote = 3,
};
// The rule documents are issued with today. The numbers are stored ("Regola
// totali"): a rule keeps its number, a new rule takes a new one.
inline constexpr RegolaCalcolo RegolaAttuale = RegolaCalcolo::SenzaRigheVuote;

// The closing fields of the document, as numbers (blank is 0).
struct DatiChiusura {
    double speseTrasporto = 0, speseIncasso = 0, speseAccessorie = 0, speseVarie = 0;
    double acconto = 0;
    double sconto1 = 0, sconto2 = 0, scontoPagamento = 0;   // customer discounts 1 and 2, payment discount
    bool scorporo = false;       // "Scorporo IVA f.f.": the row amounts include VAT
    bool addebitoBolli = false;  // "Addeb. bolli"
    QString codiceValuta;        // the document currency, empty for the account currency
    double cambio = 1;           // its rate; 0 counts as 1
    QString codicePagamento;
    QString titolo;              // the window caption, title of the messages
    // The rule the computation follows: today's for a document computed
    // anew, the one a stored document was issued with for its figures as
    // issued (FigureEmesse.h).
    RegolaCalcolo regola = RegolaAttuale;
    // The decimals of the document's amounts when they are not those of its
    // currency of the moment (the company's without one): a stored
    // document's, as it was issued.
    std::optional<int> decimali;
    // No message: the caller tells what is incomplete (a search among the
    // rules a stored document may have been issued with).
    bool silenzioso = false;
    // The company's codes of the charges (the standard and art. 15 VAT
    // codes of the state) are those a stored document's charges stood on
    // when it was issued: a code named names their line, whatever "Codici
    // Iva" holds today (FigureEmesse.h).
    bool codiciEmessi = false;
    bool operator==(const DatiChiusura &) const = default;
};

// The decimals the computation rounds the document's amounts to: `decimali`,
// else those of its currency (the company amount decimals without one).
int DecimaliImporti(const DatiChiusura &dati);

// What the computation writes into the closing frame.
struct Totali {
    bool completo = true;        // false: the stamp and the totals were not computed (no line left)
    vb::Currency omaggi;
    vb::Currency bolli;
    vb::Currency totaleIva;
    vb::Currency totaleMerce;
    vb::Currency totaleImponibile;
    vb::Currency totaleDocumento;
    vb::Currency totaleDaPagare;
};

// Row amount: price x quantity less the two discounts, rounded to the
// decimals of the currency (the company amount decimals without one).
double ImportoRiga(double prezzo, double quantita, double sconto1, double sconto2, const QString &codiceValuta);

// A row as the computation reads it: its VAT code as the row holds it (blank
// for a descriptive row) and its amount, which holds the VAT of its rate when
// `scorporo` is set ("Scorporo IVA f.f.").
struct RigaCalcolo {
    QString codiceIva;
    double importo = 0;
    bool scorporo = false;
};
using RigheCalcolo = QVector<RigaCalcolo>;
// The rows of a document's row lines, with its "Scorporo IVA f.f.".
RigheCalcolo RigheDelCalcolo(const QStringList &righe, bool scorporo);

// Two VAT rates are one rate (a line's column 4, a code's rate as "Codici
// Iva" stores it), as the closing computation compares them.
bool StessaAliquota(double a, double b);

// The VAT summary rebuilt from the rows: columns 1, 3 and 4, lines in the
// order the rows first bring their codes. False when a sixth code is met: the
// user is told (with `titolo`), that row and the later ones are left out.
bool CalcolaTabellaIva(const RigheCalcolo &righe, FunzioniComuni::TabellaIvaDocumento &tabella, CodiciIvaRighe &iva,
                       const QString &titolo);
bool CalcolaTabellaIva(const QStringList &righe, bool scorporo, FunzioniComuni::TabellaIvaDocumento &tabella,
                       CodiciIvaRighe &iva, const QString &titolo);
// Column 3 of the VAT summary by code as CalcolaTabellaIva sums it, for
// FunzioniComuni::PrecisaImponibili on a summary read from its stored text.
QHash<long, double> ImponibiliPerCodice(const RigheCalcolo &righe, CodiciIvaRighe &iva);
QHash<long, double> ImponibiliPerCodice(const QStringList &righe, bool scorporo, CodiciIvaRighe &iva);
// The number of different VAT codes among the rows, leaving out the row at
// `escludi` and adding `codice` (ignored when blank).
int CodiciIvaDistinti(const QStringList &righe, const QString &codice, int escludi = -1);
// The different VAT codes among the rows, leaving out the row at `escludi`,
// each as the number it reads as ("22" and "022" are one code); the count of
// such a set with `codice` added (ignored when blank), for rows added one by
// one without reading the others again.
QSet<int> CodiciIva(const QStringList &righe, int escludi = -1);
int NumeroCodiceIva(const QString &codice);
int CodiciIvaDistinti(const QSet<int> &codici, const QString &codice);

// The gifts, from the VAT summary whose columns 1, 3 and 4 CalcolaTabellaIva
// filled: the lines of class 8 codes with their VAT, those of class 9
// without, after the three header discounts, each line's taxable and VAT as
// the totals take them (rounded line by line), summed. A document of gift
// rows alone gives its total.
vb::Currency CalcolaOmaggi(const FunzioniComuni::TabellaIvaDocumento &tabella, const DatiChiusura &dati);

// Columns 2, 5, 6 and 7 of the summary from columns 1, 3 and 4, the gifts,
// the stamp duty and the totals. `stato` gives the company values (the
// collection-expense VAT code, the standard and art. 15 VAT codes, the stamp
// brackets).
//
// The expenses (transport, accessory, sundry, and collection without a code
// of their own) are spread over the lines by their taxables after the
// discounts, each line's share rounded to the document's amount decimals
// (DecimaliImporti) and the unit the roundings leave on the line of the largest taxable, so that the
// shares add up to the expenses. A document whose rows give no taxable
// (descriptive rows alone, gifts without tax, amounts that come to nothing)
// has nothing to spread them by: its transport, collection and accessory
// expenses stand on the line of the standard VAT code at its rate, its
// sundry expenses, which then bear no VAT, on the line of the art. 15 code
// at rate 0; a line of that code the rows brought takes them. When the
// company has no such code on file ("Codici Iva" lacks the code of its
// parameters, or the parameter is empty, as in a new company) there is no
// line to name them on: those expenses stay out of the summary and bear no
// VAT, and the total takes them from their fields (CodiceIvaSpeseMancante
// tells which code the document needs, for the window to ask for it before
// the document is saved or printed). A line that holds nothing of the rows
// and none of the expenses (a descriptive row's, a gift's without tax, the
// line of expenses since taken away) is taken out of the summary, so that
// the page and the registration have no line of nothing. So under today's
// rule; `dati.regola` may name the rule a stored document was issued with
// (RegolaCalcolo), whose summary keeps the lines it printed.
//
// The document total, the gifts and the amount to pay come rounded to those
// decimals, as the window shows and stores them: the total is the
// sum of the lines' taxables and VAT as the summary prints them
// (TabellaIvaDocumento::TotaleImponibile and TotaleImposta) with the stamp
// duty (and the expenses no line could name), and the amount to pay is the
// total less the gifts less the down payment, each as shown.
Totali CalcolaTotali(const RigheCalcolo &righe, FunzioniComuni::TabellaIvaDocumento &tabella, const DatiChiusura &dati,
                     const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva);
Totali CalcolaTotali(const QStringList &righe, FunzioniComuni::TabellaIvaDocumento &tabella, const DatiChiusura &dati,
                     const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva);

// The VAT code of the company parameters that the expenses of a document
// computed by `dati.regola` need and the company lacks (the parameter empty,
// or a code "Codici Iva" does not hold): the standard code for the
// transport, collection and accessory expenses, the art. 15 code for the
// sundry ones, of a document without taxable (`totaleImponibile`, after the
// discounts, is 0). Nessuno under a rule of before, which put them on a line
// all the same.
enum class CodiceIvaSpese { Nessuno, Standard, Art15 };
CodiceIvaSpese CodiceIvaSpeseMancante(vb::Currency totaleImponibile, const DatiChiusura &dati,
                                      const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva);

// The rows' taxable after the three header discounts, as the totals sum it
// (Totali::totaleImponibile), from columns 3 of a summary: nothing for a
// document whose charges stand on the lines of the company's codes.
vb::Currency ImponibileScontato(const FunzioniComuni::TabellaIvaDocumento &tabella, const DatiChiusura &dati);

// "Totale Imponibile" as a document computed by `regola` stores it, from
// the VAT summary CalcolaTotali left: the lines' taxables as printed
// (rounded to `decimali`) summed, or by the rule of before, each line's
// share and taxable to four decimals summed.
vb::Currency ImponibileMemorizzato(const FunzioniComuni::TabellaIvaDocumento &tabella, RegolaCalcolo regola, int decimali);

// The stamp duty of the document whose total (before stamps) is
// `totaleDocumento`, with `omaggi` of gifts: the stamps of the instalments
// (what the total, the gifts and the down payment as shown leave) by the
// payment's type and its exempt-invoice stamp.
vb::Currency CalcolaBolli(const RigheCalcolo &righe, const FunzioniComuni::TabellaIvaDocumento &tabella,
                          const DatiChiusura &dati, const DocumentiVendita::StatoDocumento &stato,
                          vb::Currency totaleDocumento, vb::Currency omaggi, CodiciIvaRighe &iva);
vb::Currency CalcolaBolli(const QStringList &righe, const FunzioniComuni::TabellaIvaDocumento &tabella,
                          const DatiChiusura &dati, const DocumentiVendita::StatoDocumento &stato,
                          vb::Currency totaleDocumento, vb::Currency omaggi, CodiciIvaRighe &iva);
// The stamp of an exempt invoice: `BolloFatturaEsente` when the exempt rows,
// after the header discounts, reach `ImportoMinimoFattura`.
vb::Currency BolliPerEsenzioni(const RigheCalcolo &righe, const DatiChiusura &dati,
                               const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva);
vb::Currency BolliPerEsenzioni(const QStringList &righe, const DatiChiusura &dati,
                               const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva);

// The VAT of the document as it prints: each line's VAT rounded to
// `decimali`, summed (TabellaIvaDocumento::TotaleImposta).
vb::Currency TotaleImpostaIva(const FunzioniComuni::TabellaIvaDocumento &tabella, int decimali);

} // namespace documents
