#include "FigureEmesse.h"
#include "FigureMemorizzate.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniRate.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "dao.h"
#include <algorithm>
#include <limits>

namespace documents {

using FunzioniComuni::TabellaIvaDocumento;
using vb::Currency;
using namespace Qt::Literals::StringLiterals;

const QString kCampoRegolaTotali = u"Regola totali"_s;
const QString kCampoDecimaliTotali = u"Decimali totali"_s;

namespace {

// The rules a document without a record may have been issued with, in the
// order they are tried.
constexpr RegolaCalcolo kRegole[] = {RegolaCalcolo::QuoteIntere, RegolaCalcolo::QuoteArrotondate,
                                     RegolaCalcolo::SenzaRigheVuote};

constexpr qsizetype kVoceScadenza = 24;   // an entry of the schedule text: type, date, amount

Currency aiDecimali(double valore, int decimali) { return Currency(FunzioniComuni::ArrotondaDecimali(valore, decimali)); }

std::optional<double> importo(const dao::Recordset &rs, const QString &campo)
{
    const vb::Variant v = rs(campo).Value();
    return v.isNull() ? std::nullopt : std::optional(v.toDouble());
}

// The instalments of the schedule text, without the down payment's entry
// ("CO", the first when there is a down payment).
QVector<Currency> rateMemorizzate(const QString &scadenze, bool acconto)
{
    QVector<Currency> rate;
    for (qsizetype i = 0; i < scadenze.trimmed().size(); i += kVoceScadenza) {
        if (i == 0 && acconto && scadenze.left(2) == u"CO"_s)
            continue;
        rate << Currency(ModFormattazioneCampi::ConvertiNumero(scadenze.mid(i + 12, 12).trimmed()));
    }
    return rate;
}

// The decimals tried, in order. Every amount a document stores was rounded
// to the decimals it was issued with: never fewer than its figures need.
// A document in a currency of its own was issued with that currency's
// decimals: they come first where its figures fit them. Otherwise the
// fewest they need come first, the cents at least where the company's
// amounts have them today (which may have been raised since), or where the
// figures need more than they have (they had them then), then more.
QVector<int> decimaliDaProvare(int bisogno, int oggi, bool valutaPropria)
{
    const int primi = bisogno > oggi  ? std::max(bisogno, 2)
                      : valutaPropria ? oggi
                                      : std::max(bisogno, std::min(2, oggi));
    QVector<int> d{primi};
    for (int n = primi + 1; n <= 4; ++n)
        d << n;
    for (int n = primi - 1; n >= bisogno; --n)
        d << n;
    return d;
}

// One try: the summary and totals by a rule at some decimals, and how many
// of the stored figures they miss.
class Prova {
public:
    Prova(const DocumentoEmesso &d, const RigheCalcolo &righe, const TabellaIvaDocumento &base,
          const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva)
        : d_(d), righe_(righe), base_(base), stato_(stato), statoSenzaRigheVuote_(stato), iva_(iva)
    {
        if (!d.tabellaIva.trimmed().isEmpty()) {
            TabellaIvaDocumento letta;
            FunzioniComuni::LeggiTabellaIva(d.tabellaIva, letta);
            tabellaMemorizzata_ = FunzioniComuni::TestoTabellaIva(letta);
            // Today's rule puts the charges of a document without taxable
            // on no line when the company lacks their code: a summary as
            // issued that holds no line of the code, for charges the
            // document has, was issued while the company lacked it, though
            // it may have it now. (The charges of a document with taxable
            // are spread over its lines whatever the codes.)
            const auto senzaRiga = [&letta](const QString &codice) {
                const double numero = ModFormattazioneCampi::ConvertiNumero(codice.trimmed());
                for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r)
                    if (letta.InUso(r) && letta(r, 1) == numero)
                        return false;
                return true;
            };
            const DatiChiusura &c = d.dati;
            if (c.speseTrasporto + c.speseIncasso + c.speseAccessorie != 0 && senzaRiga(stato.CodiceIvaStandard))
                statoSenzaRigheVuote_.CodiceIvaStandard.clear();
            if (c.speseVarie != 0 && senzaRiga(stato.CodiceIvaArt15))
                statoSenzaRigheVuote_.CodiceIvaArt15.clear();
        }
        if (!d.scadenze.trimmed().isEmpty()) {
            FunzioniComuni::CondizioniPagamento termine;
            if (FunzioniComuni::LeggiCondizioniPagamento(d.dati.codicePagamento, termine)) {
                termine_ = termine;
                rate_ = rateMemorizzate(d.scadenze, d.dati.acconto != 0);
            }
        }
    }

    // The figures the rule at those decimals misses (every one when its
    // charges find no free line).
    int Scarti(RegolaCalcolo regola, int decimali, TabellaIvaDocumento &t, Totali &tot, bool silenzioso) const
    {
        DatiChiusura dati = d_.dati;
        dati.regola = regola;
        dati.decimali = decimali;
        dati.addebitoBolli = false;   // the stamps are the stored ones
        dati.silenzioso = silenzioso;
        t = base_;
        tot = CalcolaTotali(righe_, t, dati, regola == RegolaCalcolo::SenzaRigheVuote ? statoSenzaRigheVuote_ : stato_,
                            iva_);
        if (!tot.completo)
            return std::numeric_limits<int>::max();
        int scarti = 0;
        const auto conta = [&scarti](bool diversa) { scarti += diversa ? 1 : 0; };
        if (tabellaMemorizzata_)
            conta(FunzioniComuni::TestoTabellaIva(t) != *tabellaMemorizzata_);
        const Currency imposta = t.TotaleImposta(decimali);
        if (d_.totaleImposta)
            conta(Currency(*d_.totaleImposta) != imposta);
        if (d_.totaleImponibile)
            conta(Currency(*d_.totaleImponibile) != ImponibileMemorizzato(t, regola, decimali));
        const Currency totale = tot.totaleDocumento + aiDecimali(d_.bolli, decimali);
        if (d_.totaleDocumento)
            conta(Currency(*d_.totaleDocumento) != totale);
        if (d_.omaggi)
            conta(Currency(*d_.omaggi) != tot.omaggi);
        if (d_.totaleDaPagare)
            conta(Currency(*d_.totaleDaPagare) != totale - tot.omaggi - aiDecimali(d_.dati.acconto, decimali));
        if (termine_ && d_.totaleDaPagare) {
            // The instalments of the amount to pay as stored, with this VAT,
            // at these decimals.
            QVector<Currency> rate;
            if (const Currency daPagare(*d_.totaleDaPagare); daPagare != Currency()) {
                const Currency spese =
                    Currency(d_.dati.speseTrasporto) + Currency(d_.bolli) + Currency(d_.dati.speseIncasso);
                FunzioniComuni::RegoleRate regole;
                regole.Decimali = decimali;
                for (const FunzioniComuni::Rata &r :
                     FunzioniComuni::CalcolaRate(*termine_, {daPagare, imposta, spese}, QDate(2000, 1, 1), {}, regole).Rate)
                    rate << r.Importo;
            }
            conta(rate != rate_);
        }
        return scarti;
    }

private:
    const DocumentoEmesso &d_;
    const RigheCalcolo &righe_;
    const TabellaIvaDocumento &base_;
    const DocumentiVendita::StatoDocumento &stato_;
    // The company's parameters as a document issued by today's rule found
    // them, by its summary as issued.
    DocumentiVendita::StatoDocumento statoSenzaRigheVuote_;
    CodiciIvaRighe &iva_;
    std::optional<QString> tabellaMemorizzata_;   // the stored text as this program writes it
    std::optional<FunzioniComuni::CondizioniPagamento> termine_;
    QVector<Currency> rate_;
};

// The decimals the stored figures need to show whole.
int decimaliDelleFigure(const DocumentoEmesso &d, const RigheCalcolo &righe)
{
    QVector<double> figure{d.dati.speseTrasporto, d.dati.speseIncasso, d.dati.speseAccessorie, d.dati.speseVarie,
                           d.bolli, d.dati.acconto};
    for (const std::optional<double> &f : {d.totaleDocumento, d.omaggi, d.totaleDaPagare, d.totaleImposta})
        if (f)
            figure << *f;
    for (const RigaCalcolo &r : righe)
        figure << r.importo;
    for (const Currency &r : rateMemorizzate(d.scadenze, false))
        figure << r.toDouble();
    return FunzioniComuni::DecimaliDelleFigure(figure, 0);
}

} // namespace

DocumentoEmesso LeggiDocumentoEmesso(const dao::Recordset &testata)
{
    DocumentoEmesso d;
    const auto testo = [&testata](const QString &campo) {
        const vb::Variant v = testata(campo).Value();
        return v.isNull() ? QString() : v.toString();
    };
    const auto numero = [&testata](const QString &campo) { return importo(testata, campo).value_or(0); };
    d.tabellaIva = testo(u"TabellaIva"_s);
    DatiChiusura &c = d.dati;
    c.speseTrasporto = numero(u"Spese di trasporto"_s);
    c.speseIncasso = numero(u"Spese di incasso"_s);
    c.speseAccessorie = numero(u"Spese accessorie"_s);
    c.speseVarie = numero(u"Spese varie"_s);
    c.acconto = numero(u"Acconto"_s);
    // The discounts as the window shows them, as they were typed.
    c.sconto1 = FunzioniComuni::NumeroCampo(testata(u"Sconto (cliente)%"_s));
    c.sconto2 = FunzioniComuni::NumeroCampo(testata(u"Sconto2 (cliente)%"_s));
    c.scontoPagamento = FunzioniComuni::NumeroCampo(testata(u"Sconto Pagamento %"_s));
    c.scorporo = numero(u"Scorporo iva"_s) != 0;
    c.addebitoBolli = numero(u"Addebito bolli"_s) != 0;
    c.codiceValuta = testo(u"Codice valuta"_s).trimmed();
    c.cambio = numero(u"Cambio"_s);
    if (c.cambio == 0)
        c.cambio = 1;
    c.codicePagamento = testo(u"Codice Pagamento"_s);
    d.bolli = numero(u"Bolli"_s);
    d.totaleDocumento = importo(testata, u"Totale Documento"_s);
    d.omaggi = importo(testata, u"Omaggi"_s);
    d.totaleDaPagare = importo(testata, u"Totale da Pagare"_s);
    d.totaleImponibile = importo(testata, u"Totale Imponibile"_s);
    d.totaleImposta = importo(testata, u"Totale Imposta iva"_s);
    d.scadenze = testo(u"Scadenze"_s);
    const dao::Fields campi = testata.Fields();
    if (campi.contains(kCampoRegolaTotali) && campi.contains(kCampoDecimaliTotali)) {
        const std::optional<double> regola = importo(testata, kCampoRegolaTotali);
        const std::optional<double> decimali = importo(testata, kCampoDecimaliTotali);
        if (regola && decimali
            && std::find(std::begin(kRegole), std::end(kRegole), RegolaCalcolo(int(*regola))) != std::end(kRegole)) {
            d.regola = RegolaCalcolo(int(*regola));
            d.decimali = std::clamp(int(*decimali), 0, 4);
        }
    }
    return d;
}

FigureEmesse CalcolaFigureEmesse(const DocumentoEmesso &documento, const RigheCalcolo &righe, TabellaIvaDocumento &tabella,
                                 const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva)
{
    // Columns 1, 3 and 4 as issued.
    TabellaIvaDocumento base;
    FunzioniComuni::LeggiTabellaIva(documento.tabellaIva, base);
    bool letta = false;
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r)
        letta = letta || base.InUso(r);
    if (letta)
        FunzioniComuni::PrecisaImponibili(base, ImponibiliPerCodice(righe, iva));
    else
        CalcolaTabellaIva(righe, base, iva, documento.dati.titolo);

    const Prova prova(documento, righe, base, stato, iva);
    FigureEmesse f;
    if (documento.regola && documento.decimali) {
        f.regola = *documento.regola;
        f.decimali = *documento.decimali;
    } else {
        // The first that reproduces every stored figure, else the one that
        // misses fewest.
        const QString &valuta = documento.dati.codiceValuta;
        const int oggi = std::clamp(FunzioniComuni::DecimaliValuta(valuta), 0, 4);
        const bool valutaPropria =
            !valuta.trimmed().isEmpty() && FunzioniComuni::RecordLetto(u"Valute"_s, {valuta.trimmed()}).trovato();
        const QVector<int> ordine = decimaliDaProvare(decimaliDelleFigure(documento, righe), oggi, valutaPropria);
        f.regola = kRegole[0];
        f.decimali = ordine.first();
        int meno = std::numeric_limits<int>::max();
        for (const int decimali : ordine) {
            for (const RegolaCalcolo regola : kRegole) {
                Totali tot;
                const int scarti = prova.Scarti(regola, decimali, tabella, tot, true);
                if (scarti < meno) {
                    meno = scarti;
                    f.regola = regola;
                    f.decimali = decimali;
                }
                if (meno == 0)
                    break;
            }
            if (meno == 0)
                break;
        }
    }
    f.riprodotte = prova.Scarti(f.regola, f.decimali, tabella, f.totali, false) == 0;
    return f;
}

} // namespace documents
