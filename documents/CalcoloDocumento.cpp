#include "CalcoloDocumento.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniRate.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "RigaDocumento.h"
#include "Testi.h"
#include "forms.h"
#include "prompter.h"
#include <algorithm>
#include <cmath>

namespace documents {

using FunzioniComuni::TabellaIvaDocumento;
using vb::Currency;
using namespace Qt::Literals::StringLiterals;
namespace T = TestiDocumenti;

bool StessaAliquota(double a, double b) { return std::abs(a - b) < 1e-6; }

namespace {

QString codiceTre(const QString &codice)
{
    const QString c = codice.trimmed();
    if (c.isEmpty() || c.size() >= 3)
        return c;
    return QString(3 - c.size(), u'0') + c;
}

// What the header discounts leave of an amount.
double scontato(double importo, const DatiChiusura &d)
{
    return importo * (1 - d.sconto1 / 100) * (1 - d.sconto2 / 100) * (1 - d.scontoPagamento / 100);
}

// Columns 6 and 7 of a VAT line from its column 3: the two customer
// discounts, then the payment's.
void scontaRiga(TabellaIvaDocumento &t, int r, const DatiChiusura &d)
{
    t(r, 6) = t(r, 3) - t(r, 3) / 100 * d.sconto1;
    t(r, 6) = t(r, 6) - t(r, 6) / 100 * d.sconto2;
    t(r, 7) = t(r, 6) - t(r, 6) / 100 * d.scontoPagamento;
}

// A figure as the closing frame shows it: to the currency's decimals.
Currency mostrato(double valore, int decimali) { return Currency(FunzioniComuni::ArrotondaDecimali(valore, decimali)); }

// A company amount in the document currency.
Currency inValuta(Currency importo, const DatiChiusura &d)
{
    double cambio = d.cambio;
    return FunzioniComuni::ConvertiInValuta(importo, cambio);
}


// What a row adds to its line's column 3: its amount net of VAT (with
// "Scorporo IVA f.f." the amount holds the VAT of its rate, which is taken
// out); nothing for a gift without tax.
double imponibileRiga(const RigaCalcolo &riga, CodiciIvaRighe &iva)
{
    if (iva.OmaggioSenzaImposta(riga.codiceIva))
        return 0.0;
    return riga.scorporo ? riga.importo / (1 + iva(riga.codiceIva).aliquota / 100) : riga.importo;
}

// A document without rows for its stamps: none of its rows brings a VAT
// code. Descriptive rows (the customer's notes) take no part in the VAT
// summary and adding one recomputes nothing, so they do not make a document
// of rows: it has no stamps, as when it is entered, so when it is loaded
// again.
bool senzaRighe(const RigheCalcolo &righe)
{
    return std::none_of(righe.cbegin(), righe.cend(), [](const RigaCalcolo &r) { return !r.codiceIva.isEmpty(); });
}

// Expenses put on the line of a VAT code of the company (`codice`, blank for
// none: a line without a code) at `aliquota`: the line of that code the rows
// brought, else a free line of its own. False when all five lines are taken
// by other codes.
bool speseSuRiga(TabellaIvaDocumento &t, const QString &codice, double aliquota, double spese)
{
    const double numero = codice.trimmed().isEmpty() ? TabellaIvaDocumento::SenzaCodice
                                                      : ModFormattazioneCampi::ConvertiNumero(codice.trimmed());
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r)
        if (t(r, 1) == numero && (numero != TabellaIvaDocumento::SenzaCodice || StessaAliquota(t(r, 4), aliquota))) {
            t(r, 2) += spese;
            return true;
        }
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r)
        if (!t.InUso(r)) {
            t(r, 1) = numero;
            t(r, 2) = spese;
            t(r, 3) = t(r, 6) = t(r, 7) = 0;
            t(r, 4) = aliquota;
            return true;
        }
    return false;
}

// A VAT code of the company parameters that "Codici Iva" holds.
bool codiceInArchivio(const QString &codice, CodiciIvaRighe &iva)
{
    const QString c = codice.trimmed();
    return !c.isEmpty() && iva(c).esiste;
}

// The lines of a summary that hold something of the rows, moved up in their
// order: a line whose rows come to nothing (a descriptive row's code, gifts
// without tax, amounts that cancel out) and the lines of expenses an earlier
// computation placed are taken out, the expenses placed again after.
void tieniRigheDelleRighe(TabellaIvaDocumento &t)
{
    TabellaIvaDocumento tenute;
    int n = 0;
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r) {
        if (!t.InUso(r) || Currency(t(r, 3)) == Currency())
            continue;
        ++n;
        for (int c = 1; c <= TabellaIvaDocumento::Colonne; ++c)
            tenute(n, c) = t(r, c);
    }
    t = tenute;
}

// The rule leaves the lines of nothing out of the summary and names no line
// with a code the company lacks.
bool senzaRigheVuote(const DatiChiusura &dati) { return dati.regola == RegolaCalcolo::SenzaRigheVuote; }

// A summary as issued by QuoteArrotondate whose charges of `codice` found no
// such code in the company (the parameter empty then) stood on its line
// without a code: that line, when the summary holds one and none of
// `codice`; else 0.
int rigaSenzaCodiceEmessa(const TabellaIvaDocumento &t, const QString &codice)
{
    if (codice.trimmed().isEmpty())
        return 0;
    const double numero = ModFormattazioneCampi::ConvertiNumero(codice.trimmed());
    int senzaCodice = 0;
    for (int r = TabellaIvaDocumento::Righe; r >= 1; --r) {
        if (t(r, 1) == numero)
            return 0;
        if (t(r, 1) == TabellaIvaDocumento::SenzaCodice)
            senzaCodice = r;
    }
    return senzaCodice;
}

// All five lines taken, none left for the collection charges' own code:
// told, unless the caller tells it.
void avvisaCinqueCodici(const DatiChiusura &dati)
{
    if (dati.silenzioso)
        return;
    forms::Beep();
    forms::MsgBox(T::PiuDiCinqueCodiciIvaTotali, forms::vbInformation, dati.titolo + T::TitoloCalcoloTotaliDocumento);
}

// The closing computation by the rule of the documents stored before the
// shares of the charges were rounded (RegolaCalcolo::QuoteIntere), step by
// step as it stored them.
Totali totaliQuoteIntere(const RigheCalcolo &righe, TabellaIvaDocumento &t, const DatiChiusura &dati,
                         const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva)
{
    Totali tot;
    const int decimali = DecimaliImporti(dati);
    const bool incassoAParte = !stato.CodiceIvaSpeseIncasso.trimmed().isEmpty();
    const double incasso = dati.speseIncasso;

    tot.omaggi = CalcolaOmaggi(t, dati);
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r) {
        scontaRiga(t, r, dati);
        tot.totaleMerce += Currency(t(r, 3));
        tot.totaleImponibile += Currency(t(r, 7));
    }

    // The charges spread by the lines' taxables, each share as the ratio
    // gives it; none when the rows make no taxable.
    const Currency daRipartire = Currency(dati.speseTrasporto + dati.speseAccessorie)
                                 + Currency(incassoAParte ? 0.0 : incasso) + Currency(dati.speseVarie);
    const double rapporto =
        tot.totaleImponibile == Currency() ? 0 : daRipartire.toDouble() / tot.totaleImponibile.toDouble();
    double totaleIva = 0;
    bool incassoPreso = false;
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r) {
        t(r, 2) = t(r, 7) * rapporto;
        if (incassoAParte && !incassoPreso && t.InUso(r) && StessaAliquota(t(r, 4), stato.AliquotaIvaSpeseIncasso)) {
            t(r, 2) += incasso;
            incassoPreso = true;
        }
        t(r, 5) = (t(r, 2) + t(r, 7)) * t(r, 4) / 100;
        totaleIva += FunzioniComuni::ArrotondaDecimali(t(r, 5), decimali);
    }
    // Collection charges of their own code that no line of their rate took:
    // a free line of their code.
    if (incassoAParte && incasso != 0 && !incassoPreso) {
        int libera = 0;
        for (int r = 1; r <= TabellaIvaDocumento::Righe && !libera; ++r)
            if (!t.InUso(r))
                libera = r;
        if (!libera) {
            avvisaCinqueCodici(dati);
            tot.completo = false;
            return tot;
        }
        t(libera, 1) = ModFormattazioneCampi::ConvertiNumero(stato.CodiceIvaSpeseIncasso.trimmed());
        t(libera, 2) = incasso;
        t(libera, 3) = 0;
        t(libera, 4) = stato.AliquotaIvaSpeseIncasso;
        t(libera, 5) = (t(libera, 2) + t(libera, 3)) * t(libera, 4) / 100;
        totaleIva += FunzioniComuni::ArrotondaDecimali(t(libera, 5), decimali);
    }
    // What the lines' taxables gain or lose rounded as printed.
    double arrotondamenti = 0;
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r)
        if (t.InUso(r))
            arrotondamenti += FunzioniComuni::ArrotondaDecimali(t(r, 2) + t(r, 7), decimali) - (t(r, 2) + t(r, 7));

    if (senzaRighe(righe)) {
        // No row of a VAT code: the transport, collection and accessory
        // charges on one line of the standard code, at its rate; the sundry
        // ones bear no VAT and stand outside the summary.
        t = TabellaIvaDocumento();
        const double spese = dati.speseTrasporto + incasso + dati.speseAccessorie;
        const double aliquota = ModFormattazioneCampi::ConvertiNumero(stato.AliquotaIvaStandard);
        const double codice = ModFormattazioneCampi::ConvertiNumero(stato.CodiceIvaStandard.trimmed());
        totaleIva = FunzioniComuni::ArrotondaDecimali(spese * aliquota / 100, decimali);
        arrotondamenti = FunzioniComuni::ArrotondaDecimali(spese, decimali) - spese;
        if (spese != 0 && codice != 0) {
            t(1, 1) = codice;
            t(1, 2) = spese;
            t(1, 4) = aliquota;
            t(1, 5) = spese * aliquota / 100;
        }
    }
    tot.totaleIva = Currency(totaleIva);

    // Every charge once (those the lines carry and those outside them), the
    // VAT, and the taxables of the lines as printed.
    tot.totaleDocumento = mostrato(dati.speseVarie + dati.speseAccessorie + incasso + dati.speseTrasporto + totaleIva
                                       + tot.totaleImponibile.toDouble() + arrotondamenti,
                                   decimali);
    tot.bolli = CalcolaBolli(righe, t, dati, stato, tot.totaleDocumento, tot.omaggi, iva);
    tot.totaleDocumento += mostrato(tot.bolli.toDouble(), decimali);
    tot.totaleDaPagare = tot.totaleDocumento - tot.omaggi - mostrato(dati.acconto, decimali);
    return tot;
}

} // namespace

// ---------------------------------------------------------------- VAT codes

const CodiciIvaRighe::Codice &CodiciIvaRighe::operator()(const QString &codiceRiga)
{
    if (ultimo_ && codiceRiga == ultimoRiga_)
        return *ultimo_;
    ultimo_ = nullptr;
    ultimoRiga_ = codiceRiga;
    const QString codice = codiceTre(codiceRiga);
    auto it = letti_.find(codice);
    if (it != letti_.end())
        return *(ultimo_ = &*it);
    Codice c;
    const QChar classe = Classe(codice);
    if (classe == u'0' || classe == u'8' || classe == u'9') {
        FunzioniComuni::RecordLetto r(u"Codici Iva"_s, {u"0"_s + codice.right(2)});
        if (r.trovato()) {
            c.esiste = true;
            c.aliquota = r.valore(u"Aliquota"_s, 0).toDouble();
            for (const QString &flag : {u"Flag Fatture Esenti"_s, u"Flag Articolo 8"_s, u"Flag Altre Esenzioni"_s})
                c.esente = c.esente || r.valore(flag, 0).toInt() == 1;
        }
    }
    // An entry added may move the others: the last one is this.
    return *(ultimo_ = &*letti_.insert(codice, c));
}

bool CodiciIvaRighe::OmaggioSenzaImposta(const QString &codiceRiga)
{
    const QChar classe = Classe(codiceTre(codiceRiga));
    return (classe == u'8' || classe == u'9') && (*this)(codiceRiga).aliquota == 0;
}

QChar CodiciIvaRighe::Classe(const QString &codiceRiga)
{
    const QString codice = codiceTre(codiceRiga);
    return codice.isEmpty() ? QChar() : codice.at(0);
}

// ---------------------------------------------------------------- row amount

double ImportoRiga(double prezzo, double quantita, double sconto1, double sconto2, const QString &codiceValuta)
{
    const double importo = prezzo * quantita * (1 - sconto1 / 100) * (1 - sconto2 / 100);
    return FunzioniComuni::ArrotondaDecimali(importo, FunzioniComuni::DecimaliValuta(codiceValuta));
}

// ---------------------------------------------------------------- VAT summary

RigheCalcolo RigheDelCalcolo(const QStringList &righe, bool scorporo)
{
    RigheCalcolo r;
    r.reserve(righe.size());
    for (const QString &linea : righe) {
        const QString codice = RigaDocumento::Campo(linea, Colonna::CodiceIva);
        r.append({codice, codice.isEmpty() ? 0.0 : RigaDocumento::Valore(linea, Colonna::Importo), scorporo});
    }
    return r;
}

bool CalcolaTabellaIva(const RigheCalcolo &righe, TabellaIvaDocumento &tabella, CodiciIvaRighe &iva, const QString &titolo)
{
    tabella = TabellaIvaDocumento();
    for (const RigaCalcolo &riga : righe) {
        const QString &codice = riga.codiceIva;
        if (codice.isEmpty())
            continue;
        const double aliquota = iva(codice).aliquota;
        const double numero = codice.toInt();   // three digits
        int linea = 0;
        for (int r = 1; r <= TabellaIvaDocumento::Righe && !linea; ++r)
            if (tabella(r, 1) == numero)
                linea = r;
        for (int r = 1; r <= TabellaIvaDocumento::Righe && !linea; ++r)
            if (tabella(r, 1) == 0)
                linea = r;
        if (!linea) {
            forms::Beep();
            forms::MsgBox(T::PiuDiCinqueCodiciIva, forms::vbInformation, titolo);
            return false;
        }
        tabella(linea, 1) = numero;
        tabella(linea, 4) = aliquota;
        tabella(linea, 3) += imponibileRiga(riga, iva);
    }
    return true;
}

bool CalcolaTabellaIva(const QStringList &righe, bool scorporo, TabellaIvaDocumento &tabella, CodiciIvaRighe &iva,
                       const QString &titolo)
{
    return CalcolaTabellaIva(RigheDelCalcolo(righe, scorporo), tabella, iva, titolo);
}

QHash<long, double> ImponibiliPerCodice(const RigheCalcolo &righe, CodiciIvaRighe &iva)
{
    QHash<long, double> imponibili;
    for (const RigaCalcolo &riga : righe)
        if (!riga.codiceIva.isEmpty())
            imponibili[riga.codiceIva.toInt()] += imponibileRiga(riga, iva);
    return imponibili;
}

QHash<long, double> ImponibiliPerCodice(const QStringList &righe, bool scorporo, CodiciIvaRighe &iva)
{
    return ImponibiliPerCodice(RigheDelCalcolo(righe, scorporo), iva);
}

int NumeroCodiceIva(const QString &codice) { return int(ModFormattazioneCampi::ConvertiNumero(codice.trimmed())); }

QSet<int> CodiciIva(const QStringList &righe, int escludi)
{
    QSet<int> codici;
    for (int i = 0; i < righe.size(); ++i) {
        if (i == escludi)
            continue;
        const QString c = RigaDocumento::Campo(righe[i], Colonna::CodiceIva);
        if (!c.isEmpty())
            codici.insert(NumeroCodiceIva(c));
    }
    return codici;
}

int CodiciIvaDistinti(const QSet<int> &codici, const QString &codice)
{
    if (codice.trimmed().isEmpty())
        return int(codici.size());
    return int(codici.size()) + (codici.contains(NumeroCodiceIva(codice)) ? 0 : 1);
}

int CodiciIvaDistinti(const QStringList &righe, const QString &codice, int escludi)
{
    return CodiciIvaDistinti(CodiciIva(righe, escludi), codice);
}

int DecimaliImporti(const DatiChiusura &dati)
{
    return dati.decimali.value_or(FunzioniComuni::DecimaliValuta(dati.codiceValuta));
}

// ---------------------------------------------------------------- gifts

Currency CalcolaOmaggi(const TabellaIvaDocumento &tabella, const DatiChiusura &dati)
{
    const int decimali = DecimaliImporti(dati);
    TabellaIvaDocumento t = tabella;
    Currency somma;
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r) {
        // A line holds the rows of one code, whose first digit is its class.
        const int classe = int(t(r, 1)) / 100;
        if (classe != 8 && classe != 9)
            continue;
        scontaRiga(t, r, dati);
        // The line's taxable and the VAT a class 8 code charges, each rounded
        // as the document's total takes the line's.
        somma += mostrato(t(r, 7), decimali);
        if (classe == 8)
            somma += mostrato(t(r, 7) * t(r, 4) / 100, decimali);
    }
    return mostrato(somma.toDouble(), decimali);
}

// ---------------------------------------------------------------- totals

Totali CalcolaTotali(const RigheCalcolo &righe, TabellaIvaDocumento &t, const DatiChiusura &dati,
                     const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva)
{
    if (dati.regola == RegolaCalcolo::QuoteIntere)
        return totaliQuoteIntere(righe, t, dati, stato, iva);
    Totali tot;
    const int decimali = DecimaliImporti(dati);
    const bool incassoAParte = !stato.CodiceIvaSpeseIncasso.trimmed().isEmpty();
    const double incasso = dati.speseIncasso;
    auto nessunaRigaLibera = [&] {
        avvisaCinqueCodici(dati);
        tot.completo = false;
        return tot;
    };

    tot.omaggi = CalcolaOmaggi(t, dati);
    // The summary keeps the lines of the rows; the expenses find their lines
    // below. By a rule of before it keeps every line it holds.
    const bool righePiene = senzaRigheVuote(dati);
    if (righePiene)
        tieniRigheDelleRighe(t);
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r) {
        scontaRiga(t, r, dati);
        // Each line's goods as its taxable prints them.
        tot.totaleMerce += mostrato(t(r, 3), decimali);
        tot.totaleImponibile += Currency(t(r, 7));
        t(r, 2) = 0;
    }

    // Expenses no VAT line can name: in the total, out of the summary.
    Currency fuoriRiepilogo;
    if (tot.totaleImponibile == Currency()) {
        // No taxable to spread the expenses by (descriptive rows alone, gifts
        // without tax, amounts that come to nothing): the transport,
        // collection and accessory expenses bear the standard VAT, the
        // sundry ones none, each on a line of its code. Today a code the
        // company does not have on file names no line: its expenses bear no
        // VAT and stay out of the summary. Before, they stood on a line
        // without a code, which a summary as issued still holds.
        const auto posa = [&](const QString &codice, double aliquota, double importo) {
            if (righePiene && (dati.codiciEmessi ? codice.trimmed().isEmpty() : !codiceInArchivio(codice, iva))) {
                fuoriRiepilogo += mostrato(importo, decimali);
                return true;
            }
            if (const int r = dati.regola == RegolaCalcolo::QuoteArrotondate ? rigaSenzaCodiceEmessa(t, codice) : 0) {
                t(r, 2) += importo;
                return true;
            }
            return speseSuRiga(t, codice, aliquota, importo);
        };
        const double spese = dati.speseTrasporto + incasso + dati.speseAccessorie;
        const double aliquotaStandard = ModFormattazioneCampi::ConvertiNumero(stato.AliquotaIvaStandard);
        if (spese != 0 && !posa(stato.CodiceIvaStandard, aliquotaStandard, spese))
            return nessunaRigaLibera();
        if (dati.speseVarie != 0 && !posa(stato.CodiceIvaArt15, 0, dati.speseVarie))
            return nessunaRigaLibera();
    } else {
        // The expenses spread by the lines' taxables, each share to the
        // currency's decimals; what the roundings leave goes to the line of
        // the largest taxable, so that the shares are the expenses.
        const Currency daRipartire = Currency(dati.speseTrasporto + dati.speseAccessorie)
                                     + Currency(incassoAParte ? 0.0 : incasso) + Currency(dati.speseVarie);
        const double rapporto =
            tot.totaleImponibile == Currency() ? 0 : daRipartire.toDouble() / tot.totaleImponibile.toDouble();
        Currency ripartite;
        int maggiore = 0;
        for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r) {
            if (!t.InUso(r))
                continue;
            const Currency quota = mostrato(t(r, 7) * rapporto, decimali);
            t(r, 2) = quota.toDouble();
            ripartite += quota;
            if (!maggiore || std::abs(t(r, 7)) > std::abs(t(maggiore, 7)))
                maggiore = r;
        }
        if (maggiore && tot.totaleImponibile != Currency())
            t(maggiore, 2) = (Currency(t(maggiore, 2)) + daRipartire - ripartite).toDouble();

        // Collection expenses with a code of their own: on the first line of
        // their rate, else on a free line of their code.
        if (incassoAParte && incasso != 0) {
            bool preso = false;
            for (int r = 1; r <= TabellaIvaDocumento::Righe && !preso; ++r)
                if (t.InUso(r) && StessaAliquota(t(r, 4), stato.AliquotaIvaSpeseIncasso)) {
                    t(r, 2) += incasso;
                    preso = true;
                }
            if (!preso) {
                int libera = 0;
                for (int r = 1; r <= TabellaIvaDocumento::Righe && !libera; ++r)
                    if (!t.InUso(r))
                        libera = r;
                if (!libera)
                    return nessunaRigaLibera();
                t(libera, 1) = ModFormattazioneCampi::ConvertiNumero(stato.CodiceIvaSpeseIncasso.trimmed());
                t(libera, 2) = incasso;
                t(libera, 3) = t(libera, 6) = t(libera, 7) = 0;
                t(libera, 4) = stato.AliquotaIvaSpeseIncasso;
            }
        }
    }

    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r)
        t(r, 5) = (t(r, 2) + t(r, 7)) * t(r, 4) / 100;
    // The VAT and the total as the summary prints them: each line's taxable
    // and VAT to the currency's decimals, summed. The VAT table holds every
    // expense the total takes but those no line could name.
    tot.totaleIva = t.TotaleImposta(decimali);

    // The total, the gifts and the down payment as the frame shows them: the
    // amount to pay, and the instalments that share it, are what the shown
    // figures leave, and a document of gifts alone leaves nothing.
    tot.totaleDocumento =
        mostrato((t.TotaleImponibile(decimali) + tot.totaleIva + fuoriRiepilogo).toDouble(), decimali);
    tot.bolli = CalcolaBolli(righe, t, dati, stato, tot.totaleDocumento, tot.omaggi, iva);
    tot.totaleDocumento += mostrato(tot.bolli.toDouble(), decimali);
    tot.totaleDaPagare = tot.totaleDocumento - tot.omaggi - mostrato(dati.acconto, decimali);
    return tot;
}

Totali CalcolaTotali(const QStringList &righe, TabellaIvaDocumento &t, const DatiChiusura &dati,
                     const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva)
{
    return CalcolaTotali(RigheDelCalcolo(righe, dati.scorporo), t, dati, stato, iva);
}

CodiceIvaSpese CodiceIvaSpeseMancante(Currency totaleImponibile, const DatiChiusura &dati,
                                      const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva)
{
    if (!senzaRigheVuote(dati) || totaleImponibile != Currency())
        return CodiceIvaSpese::Nessuno;
    if (dati.speseTrasporto + dati.speseIncasso + dati.speseAccessorie != 0
        && !codiceInArchivio(stato.CodiceIvaStandard, iva))
        return CodiceIvaSpese::Standard;
    if (dati.speseVarie != 0 && !codiceInArchivio(stato.CodiceIvaArt15, iva))
        return CodiceIvaSpese::Art15;
    return CodiceIvaSpese::Nessuno;
}

Currency ImponibileScontato(const TabellaIvaDocumento &tabella, const DatiChiusura &dati)
{
    TabellaIvaDocumento t = tabella;
    Currency imponibile;
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r) {
        scontaRiga(t, r, dati);
        imponibile += Currency(t(r, 7));
    }
    return imponibile;
}

Currency ImponibileMemorizzato(const TabellaIvaDocumento &t, RegolaCalcolo regola, int decimali)
{
    if (regola != RegolaCalcolo::QuoteIntere)
        return t.TotaleImponibile(decimali);
    Currency imponibile;
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r)
        imponibile += Currency(t(r, 2)) + Currency(t(r, 7));
    return imponibile;
}

// ---------------------------------------------------------------- stamps

Currency CalcolaBolli(const RigheCalcolo &righe, const TabellaIvaDocumento &t, const DatiChiusura &dati,
                      const DocumentiVendita::StatoDocumento &stato, Currency totaleDocumento, Currency omaggi,
                      CodiciIvaRighe &iva)
{
    if (senzaRighe(righe) || !dati.addebitoBolli)
        return {};
    Currency bolli;
    try {
        FunzioniComuni::RecordLetto pagamento(u"Pagamenti"_s, {dati.codicePagamento});
        if (pagamento.trovato()) {
            const QString tipo = pagamento.valore(u"Tipo Pagamento"_s, QString()).toString();
            const QString flag = pagamento.valore(u"Flag prima rata"_s, u"NO"_s).toString();
            int n = pagamento.valore(u"Numero Rate"_s, 1).toInt();
            if (n == 0)
                n = 1;
            const int decimali = DecimaliImporti(dati);
            auto arrotonda = [decimali](double v) { return Currency(FunzioniComuni::ArrotondaDecimali(v, decimali)); };

            // T, the VAT the first instalment may carry, is taken as the
            // lines hold it: rounded first, a quotient such as 49,414987 would
            // become 49,415 and then 49,42, one cent over a bracket's limit.
            double imposta = 0;
            for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r)
                imposta += t(r, 5);
            const Currency a = totaleDocumento - mostrato(dati.acconto, decimali) - omaggi;
            const Currency x(dati.speseTrasporto + dati.speseIncasso);
            const double ad = a.toDouble(), xd = x.toDouble();

            // The first instalment: `primaIva` (the VAT, or nothing) + `prima`.
            Currency quota, prima;
            double primaIva = 0;
            const bool menoUna = flag == u"IV"_s || flag == u"SS"_s;
            if (menoUna && n == 1) {
                forms::Beep();
                forms::MsgBox(T::AlmenoDueRate, forms::vbExclamation, dati.titolo);
            }
            if (flag == u"NO"_s) {
                quota = arrotonda(ad / n);
                prima = quota;
            } else if (flag == u"CI"_s) {
                quota = arrotonda((ad - imposta) / n);
                primaIva = imposta;
                prima = quota;
            } else if (flag == u"IV"_s) {
                if (n > 1)
                    quota = arrotonda((ad - imposta) / (n - 1));
                primaIva = imposta;
            } else if (flag == u"SP"_s) {
                quota = arrotonda((ad - xd) / n);
                prima = x + quota;
            } else if (flag == u"SI"_s) {
                quota = arrotonda((ad - xd - imposta) / n);
                primaIva = imposta;
                prima = x + quota;
            } else if (flag == u"SS"_s) {
                if (n > 1)
                    quota = arrotonda((ad - imposta - xd) / (n - 1));
                primaIva = imposta;
                prima = x;
            }
            // What the first instalment carries on its own is kept within what
            // is left to pay, as the maturities keep it: a down payment beyond
            // the taxable part makes no instalment below 0.
            const bool conIva = flag == u"CI"_s || flag == u"IV"_s || flag == u"SI"_s || flag == u"SS"_s;
            const bool conSpese = flag == u"SP"_s || flag == u"SI"_s || flag == u"SS"_s;
            const Currency propria((conIva ? imposta : 0) + (conSpese ? xd : 0));
            const Currency limitata = FunzioniComuni::ParteInizialeLimitata(propria, a, n, !menoUna);
            if (limitata != propria) {
                const int parti = menoUna ? n - 1 : n;
                quota = parti > 0 ? arrotonda((ad - limitata.toDouble()) / parti) : Currency();
                primaIva = limitata.toDouble();
                prima = menoUna ? Currency() : quota;
            }

            FunzioniComuni::ImportiFissi fissi;
            fissi.FinoA = stato.ScaglioniBolli[0];
            fissi.Importo = stato.ScaglioniBolli[1];
            fissi.BolloTrattaItaliana = stato.BolloTrattaItaliana;
            fissi.ArrotondamentoBolloTratta = stato.ArrotondamentoBolloTratta;
            fissi.ValoreMinimoBolloTratta = stato.ValoreMinimoBolloTratta;
            const Currency unita(std::pow(10.0, -decimali));
            // Each instalment's charge to the currency's decimals, as its
            // maturity stores it: the stamps add up to the receipts' own.
            FunzioniComuni::RegoleSpese regole{dati.cambio, unita};
            regole.Decimali = decimali;
            Currency resto = a - (prima + quota * double(n - 1)) - Currency(primaIva);
            for (int k = 1; k <= n; ++k) {
                Currency parte = k == 1 ? prima : quota;
                if (resto > Currency()) {
                    parte += unita;
                    resto -= unita;
                }
                // An instalment that is not above 0 (gifts and down payment
                // reaching the total) is no bill: it bears no stamp.
                const Currency v(parte.toDouble() + (k == 1 ? primaIva : 0));
                if (v > Currency())
                    bolli += FunzioniComuni::SpesaRata(tipo, v, fissi, regole);
            }
        }
        bolli += BolliPerEsenzioni(righe, dati, stato, iva);
    } catch (const vb::Errore &e) {
        forms::Beep();
        forms::MsgBox(T::ErroreNonGestitoCausale + QString::number(e.Number()), forms::vbExclamation,
                      dati.titolo + T::TitoloCalcoloBolli);
    }
    return bolli;
}

Currency CalcolaBolli(const QStringList &righe, const TabellaIvaDocumento &t, const DatiChiusura &dati,
                      const DocumentiVendita::StatoDocumento &stato, Currency totaleDocumento, Currency omaggi,
                      CodiciIvaRighe &iva)
{
    return CalcolaBolli(RigheDelCalcolo(righe, dati.scorporo), t, dati, stato, totaleDocumento, omaggi, iva);
}

Currency BolliPerEsenzioni(const RigheCalcolo &righe, const DatiChiusura &dati,
                           const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva)
{
    double esenti = 0;
    for (const RigaCalcolo &riga : righe) {
        if (riga.codiceIva.isEmpty())
            continue;
        const CodiciIvaRighe::Codice &c = iva(riga.codiceIva);
        if (c.esiste && c.esente && !iva.OmaggioSenzaImposta(riga.codiceIva))
            esenti += riga.importo;
    }
    esenti = scontato(esenti, dati);
    if (Currency(esenti) >= inValuta(stato.ImportoMinimoFattura, dati))
        return inValuta(stato.BolloFatturaEsente, dati);
    return {};
}

Currency BolliPerEsenzioni(const QStringList &righe, const DatiChiusura &dati,
                           const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva)
{
    return BolliPerEsenzioni(RigheDelCalcolo(righe, dati.scorporo), dati, stato, iva);
}

Currency TotaleImpostaIva(const TabellaIvaDocumento &tabella, int decimali) { return tabella.TotaleImposta(decimali); }

} // namespace documents
