#include "FigureEmesse.h"
#include "FigureMemorizzate.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniRate.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "StampaFatture.h"
#include "dao.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>

namespace documents {

using FunzioniComuni::TabellaIvaDocumento;
using vb::Currency;
using namespace Qt::Literals::StringLiterals;

const QString kCampoRegolaTotali = u"Regola totali"_s;
const QString kCampoDecimaliTotali = u"Decimali totali"_s;
const QString kCampoIvaStandardTotali = u"Iva standard totali"_s;
const QString kCampoIvaArt15Totali = u"Iva art 15 totali"_s;
const QString kCampoIvaSpeseIncassoTotali = u"Iva spese incasso totali"_s;
const QString kCampoEsenzioniIvaTotali = u"Esenzioni iva totali"_s;
const QString kCampoDichiarazioneIntentoTotali = u"Dichiarazione intento totali"_s;

bool CampoDelleFigure(const QString &campo)
{
    return campo == kCampoRegolaTotali || campo == kCampoDecimaliTotali || campo == kCampoIvaStandardTotali
           || campo == kCampoIvaArt15Totali || campo == kCampoIvaSpeseIncassoTotali || campo == kCampoEsenzioniIvaTotali
           || campo == kCampoDichiarazioneIntentoTotali;
}

long CompilaEsenzioniIva(dao::Database &archivio, const QString &tabella)
{
    docprint::FlagCodiciIva codici(archivio);
    dao::Recordset rs = archivio.OpenRecordset(u"SELECT TabellaIva, [Codice Iva Cliente], [%1] FROM [%2] WHERE [%1] Is Null"_s
                                                   .arg(kCampoEsenzioniIvaTotali, tabella),
                                               dao::dbOpenDynaset);
    const dao::Field tabellaIva = rs.Fields(0), ivaCliente = rs.Fields(1);
    dao::Field esenzioni = rs.Fields(2);
    long scritti = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const dao::CurrentRecord letto(rs);
        const QString testo = letto.Text(tabellaIva);
        if (testo.trimmed().isEmpty())
            continue;
        TabellaIvaDocumento t;
        FunzioniComuni::LeggiTabellaIva(testo, t);
        const QString record = docprint::TestoEsenzioniIva(t, letto.Text(ivaCliente), codici);
        rs.Edit();
        esenzioni.setValue(record);
        rs.Update();
        ++scritti;
    }
    rs.Close();
    return scritti;
}

long CompilaDichiarazioneIntento(dao::Database &archivio, const QString &tabella)
{
    dao::Recordset rs = archivio.OpenRecordset(
        u"SELECT [Codice Cliente], [Codice Iva Cliente], Data, [%1], [%2] FROM [%3] WHERE [%2] Is Null"_s.arg(
            kCampoEsenzioniIvaTotali, kCampoDichiarazioneIntentoTotali, tabella),
        dao::dbOpenDynaset);
    const dao::Field cliente = rs.Fields(0), ivaCliente = rs.Fields(1), data = rs.Fields(2), esenzioni = rs.Fields(3);
    dao::Field dichiarazione = rs.Fields(4);
    // Each customer's declaration read once.
    QHash<QString, std::optional<docprint::DichiarazioneIntento>> lette;
    const auto dichiarazioneDi = [&](const QString &codice) {
        auto l = lette.constFind(codice.trimmed());
        if (l == lette.cend())
            l = lette.insert(codice.trimmed(), docprint::DichiarazioneDelCliente(codice, archivio));
        return *l;
    };
    long scritti = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const dao::CurrentRecord letto(rs);
        // It cites a declaration by the flags it records, as its page reads them.
        const std::optional<docprint::EsenzioniEmesse> flag = docprint::LeggiEsenzioniIva(letto.Text(esenzioni), {});
        if (!flag || !flag->articolo8Cliente || flag->codiceIvaCliente != letto.Text(ivaCliente).trimmed())
            continue;
        const QDate giorno = letto.IsNull(data) ? QDate() : letto.Date(data);
        if (giorno.isNull())
            continue;
        const std::optional<docprint::DichiarazioneIntento> d = dichiarazioneDi(letto.Text(cliente));
        if (!d || d->data.isNull() || d->data > giorno)
            continue;
        rs.Edit();
        dichiarazione.setValue(docprint::TestoDichiarazioneIntento(*d));
        rs.Update();
        ++scritti;
    }
    rs.Close();
    return scritti;
}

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

// A VAT code of the company as its parameters hold it ("022"), from the
// number a summary's line holds.
QString codiceDiRiga(double numero) { return QString::number(qlonglong(numero)).rightJustified(3, u'0'); }

// The line of a summary whose code is `codice` (0: none).
int rigaDelCodice(const TabellaIvaDocumento &t, const QString &codice)
{
    if (codice.trimmed().isEmpty())
        return 0;
    const double numero = ModFormattazioneCampi::ConvertiNumero(codice.trimmed());
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r)
        if (t.InUso(r) && t(r, 1) == numero)
            return r;
    return 0;
}

// Each code's rows' taxable as the summary was issued with it: a row whose
// amount holds its VAT gives it back at the rate its line was issued with,
// whatever "Codici Iva" says since.
QHash<long, double> imponibiliEmessi(const RigheCalcolo &righe, const TabellaIvaDocumento &letta, CodiciIvaRighe &iva)
{
    RigheCalcolo nette = righe;
    for (RigaCalcolo &r : nette)
        if (const std::optional<double> aliquota = r.scorporo ? AliquotaEmessa(letta, r.codiceIva) : std::nullopt) {
            r.importo /= 1 + *aliquota / 100;
            r.scorporo = false;
        }
    return ImponibiliPerCodice(nette, iva);
}

// The company's codes of the charges a computation reads: as a try of a
// rule finds them, and as today's rule finds them for a document whose
// summary as issued holds no line of a code it needed (the company lacked
// it then, though it may have it now: its charges stood on no line).
struct CodiciSpese {
    DocumentiVendita::StatoDocumento stato, statoSenzaRigheVuote;
    const DocumentiVendita::StatoDocumento &Per(RegolaCalcolo regola) const
    {
        return regola == RegolaCalcolo::SenzaRigheVuote ? statoSenzaRigheVuote : stato;
    }
};

// The charges of a document without taxable stand on the lines of the
// company's standard and art. 15 codes; those of one with taxable are
// spread over its lines whatever those codes, but for its collection
// charges when the company has a code of their own: on the first line of
// its rate, else on a line of that code.
struct SpeseSuiCodici {
    bool standard = false, art15 = false;   // transport, collection or accessory; sundry
    bool incasso = false;                   // collection charges, of a document with taxable
};
SpeseSuiCodici speseSuiCodici(const DocumentoEmesso &d, const TabellaIvaDocumento &base)
{
    const DatiChiusura &c = d.dati;
    if (c.speseTrasporto + c.speseIncasso + c.speseAccessorie + c.speseVarie == 0)
        return {};
    if (ImponibileScontato(base, c) != Currency())
        return {false, false, c.speseIncasso != 0};
    return {c.speseTrasporto + c.speseIncasso + c.speseAccessorie != 0, c.speseVarie != 0, false};
}

CodiciSpese codiciSpese(const DocumentiVendita::StatoDocumento &stato, const TabellaIvaDocumento &letta, bool tabella,
                        SpeseSuiCodici spese)
{
    CodiciSpese c{stato, stato};
    // Today's rule puts the charges on no line when the company lacks
    // their code: a summary as issued that holds no line of the code was
    // issued while it lacked it.
    if (tabella && spese.standard && !rigaDelCodice(letta, stato.CodiceIvaStandard))
        c.statoSenzaRigheVuote.CodiceIvaStandard.clear();
    if (tabella && spese.art15 && !rigaDelCodice(letta, stato.CodiceIvaArt15))
        c.statoSenzaRigheVuote.CodiceIvaArt15.clear();
    return c;
}

// The company's codes of the charges as the document's charges found them
// when it was issued: those it records; else those its summary as issued
// says its charges stood on, a line no row brings (with its rate, for the
// standard code; at rate 0, for the art. 15 code; beside a taxable, for
// the collection charges' code); else today's. The standard and collection
// codes' rates are their lines', as issued.
DocumentiVendita::StatoDocumento statoEmesso(const DocumentoEmesso &d, const RigheCalcolo &righe,
                                             const TabellaIvaDocumento &letta, SpeseSuiCodici spese,
                                             const DocumentiVendita::StatoDocumento &oggi, CodiciIvaRighe &iva)
{
    DocumentiVendita::StatoDocumento s = oggi;
    if (d.codiceIvaStandard)
        s.CodiceIvaStandard = *d.codiceIvaStandard;
    if (d.codiceIvaArt15)
        s.CodiceIvaArt15 = *d.codiceIvaArt15;
    if (d.codiceIvaSpeseIncasso)
        s.CodiceIvaSpeseIncasso = *d.codiceIvaSpeseIncasso;
    bool incasso = d.codiceIvaSpeseIncasso || !spese.incasso;
    if (spese.standard || spese.art15 || spese.incasso) {
        QSet<long> delleRighe;
        for (const RigaCalcolo &r : righe)
            if (!r.codiceIva.isEmpty())
                delleRighe.insert(r.codiceIva.toInt());
        bool standard = d.codiceIvaStandard || !spese.standard;
        bool art15 = d.codiceIvaArt15 || !spese.art15;
        for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r) {
            if (letta(r, 1) <= 0 || letta(r, 3) != 0 || delleRighe.contains(long(letta(r, 1))))
                continue;
            if (!incasso) {
                s.CodiceIvaSpeseIncasso = codiceDiRiga(letta(r, 1));
                incasso = true;
            } else if (!standard && letta(r, 4) != 0) {
                s.CodiceIvaStandard = codiceDiRiga(letta(r, 1));
                standard = true;
            } else if (!art15 && letta(r, 4) == 0) {
                s.CodiceIvaArt15 = codiceDiRiga(letta(r, 1));
                art15 = true;
            }
        }
    }
    // Today's code of the collection charges of a document that records
    // none, where its summary as issued holds neither a line of that code
    // nor one of its rate: the charges never stood on it (they would have
    // made its line), but were spread with the others.
    if (!incasso && !s.CodiceIvaSpeseIncasso.trimmed().isEmpty() && !rigaDelCodice(letta, s.CodiceIvaSpeseIncasso)) {
        bool linee = false, diAliquota = false;
        for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r)
            if (letta.InUso(r)) {
                linee = true;
                diAliquota = diAliquota || StessaAliquota(letta(r, 4), s.AliquotaIvaSpeseIncasso);
            }
        if (linee && !diAliquota)
            s.CodiceIvaSpeseIncasso.clear();
    }
    if (const int r = spese.standard ? rigaDelCodice(letta, s.CodiceIvaStandard) : 0; r && letta(r, 4) != 0)
        s.AliquotaIvaStandard = QString::number(letta(r, 4));
    if (const int r = spese.incasso ? rigaDelCodice(letta, s.CodiceIvaSpeseIncasso) : 0)
        s.AliquotaIvaSpeseIncasso = letta(r, 4);
    else if (s.CodiceIvaSpeseIncasso != oggi.CodiceIvaSpeseIncasso)
        s.AliquotaIvaSpeseIncasso = iva(s.CodiceIvaSpeseIncasso.trimmed()).aliquota;
    return s;
}

// The tries: the summary and totals by a rule at some decimals with some
// codes of the charges, and how many of the stored figures they miss.
class Prova {
public:
    Prova(const DocumentoEmesso &d, const RigheCalcolo &righe, const TabellaIvaDocumento &base,
          const TabellaIvaDocumento &letta, CodiciIvaRighe &iva, const QVector<int> &decimali)
        : d_(d), righe_(righe), base_(base), iva_(iva)
    {
        if (!d.tabellaIva.trimmed().isEmpty())
            tabellaMemorizzata_ = letta;
        if (!d.scadenze.trimmed().isEmpty() && d.totaleDaPagare) {
            FunzioniComuni::CondizioniPagamento termine;
            if (FunzioniComuni::LeggiCondizioniPagamento(d.dati.codicePagamento, termine)) {
                termine_ = termine;
                rate_ = rateMemorizzate(d.scadenze, d.dati.acconto != 0);
            }
        }
        // The stored schedule is the document's own where its terms give
        // it from its stored VAT and amount to pay, at decimals it may have
        // had. Terms edited since (more instalments, the VAT on another)
        // give it at none: they tell nothing of its figures, and its
        // instalments are not one of them.
        if (termine_ && d.totaleImposta
            && std::none_of(decimali.begin(), decimali.end(),
                            [&](int n) { return rate(Currency(*d.totaleImposta), n) == rate_; }))
            termine_.reset();
    }

    // The figures the rule at those decimals misses (every one when its
    // charges find no free line).
    int Scarti(RegolaCalcolo regola, int decimali, const CodiciSpese &codici, TabellaIvaDocumento &t, Totali &tot,
               bool silenzioso) const
    {
        DatiChiusura dati = d_.dati;
        dati.regola = regola;
        dati.decimali = decimali;
        dati.addebitoBolli = false;   // the stamps are the stored ones
        dati.silenzioso = silenzioso;
        dati.codiciEmessi = true;
        t = base_;
        tot = CalcolaTotali(righe_, t, dati, codici.Per(regola), iva_);
        if (!tot.completo)
            return std::numeric_limits<int>::max();
        int scarti = 0;
        const auto conta = [&scarti](bool diversa) { scarti += diversa ? 1 : 0; };
        if (tabellaMemorizzata_)
            conta(!FunzioniComuni::StessoTestoTabellaIva(t, *tabellaMemorizzata_));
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
        if (termine_)
            conta(rate(imposta, decimali) != rate_);
        return scarti;
    }

private:
    // The instalments of the amount to pay as stored, with this VAT, at
    // these decimals, by the document's terms.
    QVector<Currency> rate(Currency imposta, int decimali) const
    {
        QVector<Currency> importi;
        if (const Currency daPagare(*d_.totaleDaPagare); daPagare != Currency()) {
            const Currency spese = Currency(d_.dati.speseTrasporto) + Currency(d_.bolli) + Currency(d_.dati.speseIncasso);
            FunzioniComuni::RegoleRate regole;
            regole.Decimali = decimali;
            for (const FunzioniComuni::Rata &r :
                 FunzioniComuni::CalcolaRate(*termine_, {daPagare, imposta, spese}, QDate(2000, 1, 1), {}, regole).Rate)
                importi << r.Importo;
        }
        return importi;
    }

    const DocumentoEmesso &d_;
    const RigheCalcolo &righe_;
    const TabellaIvaDocumento &base_;
    CodiciIvaRighe &iva_;
    std::optional<TabellaIvaDocumento> tabellaMemorizzata_;   // the stored summary, as read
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

std::optional<double> AliquotaEmessa(const TabellaIvaDocumento &letta, const QString &codice)
{
    if (const int r = rigaDelCodice(letta, codice))
        return letta(r, 4);
    return std::nullopt;
}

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
    // A code recorded, an empty one included (the company had none); none
    // where the field is Null or the file lacks it.
    const auto codice = [&](const QString &campo) -> std::optional<QString> {
        if (!campi.contains(campo))
            return std::nullopt;
        const vb::Variant v = testata(campo).Value();
        return v.isNull() ? std::nullopt : std::optional(v.toString().trimmed());
    };
    d.codiceIvaStandard = codice(kCampoIvaStandardTotali);
    d.codiceIvaArt15 = codice(kCampoIvaArt15Totali);
    d.codiceIvaSpeseIncasso = codice(kCampoIvaSpeseIncassoTotali);
    // And the record of the exemption flags, likewise; that of the
    // declaration as stored, its closing blanks part of it.
    d.esenzioniIva = codice(kCampoEsenzioniIvaTotali);
    if (campi.contains(kCampoDichiarazioneIntentoTotali))
        if (const vb::Variant v = testata(kCampoDichiarazioneIntentoTotali).Value(); !v.isNull())
            d.dichiarazioneIntento = v.toString();
    return d;
}

FigureEmesse CalcolaFigureEmesse(const DocumentoEmesso &documento, const RigheCalcolo &righe, TabellaIvaDocumento &tabella,
                                 const DocumentiVendita::StatoDocumento &stato, CodiciIvaRighe &iva)
{
    // Columns 1, 3 and 4 as issued.
    TabellaIvaDocumento letta;
    FunzioniComuni::LeggiTabellaIva(documento.tabellaIva, letta);
    bool inUso = false;
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r)
        inUso = inUso || letta.InUso(r);
    TabellaIvaDocumento base = letta;
    if (inUso)
        FunzioniComuni::PrecisaImponibili(base, imponibiliEmessi(righe, letta, iva));
    else
        CalcolaTabellaIva(righe, base, iva, documento.dati.titolo);
    const bool tabellaMemorizzata = !documento.tabellaIva.trimmed().isEmpty();

    // The company's codes of the charges as the document was issued with
    // them; then today's, for the codes it does not record, where they
    // differ and the charges stand on them; then, for collection charges
    // beside a taxable, none of their own (spread with the others) or one of
    // a rate of its lines, which its summary cannot tell apart; then, for a
    // document that does not record them, a line of its summary the rows
    // bring too, which took the charges of the code it names. A code it
    // records, or its record that the company had none, is never replaced.
    const SpeseSuiCodici spese = speseSuiCodici(documento, base);
    QVector<CodiciSpese> codici{
        codiciSpese(statoEmesso(documento, righe, letta, spese, stato, iva), letta, tabellaMemorizzata, spese)};
    const DocumentiVendita::StatoDocumento emesso = codici.first().stato;
    DocumentiVendita::StatoDocumento odierno = emesso;
    if (!documento.codiceIvaStandard) {
        odierno.CodiceIvaStandard = stato.CodiceIvaStandard;
        odierno.AliquotaIvaStandard = stato.AliquotaIvaStandard;
    }
    if (!documento.codiceIvaArt15)
        odierno.CodiceIvaArt15 = stato.CodiceIvaArt15;
    if (!documento.codiceIvaSpeseIncasso) {
        odierno.CodiceIvaSpeseIncasso = stato.CodiceIvaSpeseIncasso;
        odierno.AliquotaIvaSpeseIncasso = stato.AliquotaIvaSpeseIncasso;
    }
    if ((spese.standard
         && (emesso.CodiceIvaStandard != odierno.CodiceIvaStandard || emesso.AliquotaIvaStandard != odierno.AliquotaIvaStandard))
        || (spese.art15 && emesso.CodiceIvaArt15 != odierno.CodiceIvaArt15)
        || (spese.incasso
            && (emesso.CodiceIvaSpeseIncasso != odierno.CodiceIvaSpeseIncasso
                || emesso.AliquotaIvaSpeseIncasso != odierno.AliquotaIvaSpeseIncasso)))
        codici << codiciSpese(odierno, letta, tabellaMemorizzata, spese);
    // (A document that records a code of their own had them on a line of
    // its rate or of that code, not spread; one that records none had them
    // spread.)
    const bool incassoConCodice = !emesso.CodiceIvaSpeseIncasso.trimmed().isEmpty();
    if (spese.incasso && incassoConCodice && !documento.codiceIvaSpeseIncasso) {
        DocumentiVendita::StatoDocumento senzaCodice = emesso;
        senzaCodice.CodiceIvaSpeseIncasso.clear();
        codici << codiciSpese(senzaCodice, letta, tabellaMemorizzata, spese);
    }
    if (spese.incasso && (incassoConCodice || !documento.codiceIvaSpeseIncasso)) {
        // Or a code of their own at the rate of one of its lines, which
        // took them (whatever code the company has for them since, and
        // whatever rate "Codici Iva" gives that code since).
        QSet<double> aliquote;
        if (incassoConCodice)
            aliquote.insert(emesso.AliquotaIvaSpeseIncasso);
        for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r) {
            if (letta(r, 1) <= 0 || aliquote.contains(letta(r, 4)))
                continue;
            aliquote.insert(letta(r, 4));
            DocumentiVendita::StatoDocumento diRiga = emesso;
            diRiga.CodiceIvaSpeseIncasso = codiceDiRiga(letta(r, 1));
            diRiga.AliquotaIvaSpeseIncasso = letta(r, 4);
            codici << codiciSpese(diRiga, letta, tabellaMemorizzata, spese);
        }
    }
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r) {
        // A line of the company's codes (0xx) holding nothing of the rows:
        // at a rate, the standard code's; at rate 0, the art. 15 code's.
        if (letta(r, 1) <= 0 || letta(r, 1) >= 100 || letta(r, 3) != 0)
            continue;
        const QString codice = codiceDiRiga(letta(r, 1));
        DocumentiVendita::StatoDocumento diRiga = emesso;
        if (spese.standard && !documento.codiceIvaStandard && letta(r, 4) != 0
            && codice != emesso.CodiceIvaStandard.trimmed()) {
            diRiga.CodiceIvaStandard = codice;
            diRiga.AliquotaIvaStandard = QString::number(letta(r, 4));
        } else if (spese.art15 && !documento.codiceIvaArt15 && letta(r, 4) == 0
                   && codice != emesso.CodiceIvaArt15.trimmed()) {
            diRiga.CodiceIvaArt15 = codice;
        } else {
            continue;
        }
        codici << codiciSpese(diRiga, letta, tabellaMemorizzata, spese);
    }

    // The rules and decimals tried: those it records, else every rule at
    // every decimals its figures may have had.
    QVector<RegolaCalcolo> regole;
    QVector<int> ordine;
    if (documento.regola && documento.decimali) {
        regole = {*documento.regola};
        ordine = {*documento.decimali};
    } else {
        regole = {std::begin(kRegole), std::end(kRegole)};
        const QString &valuta = documento.dati.codiceValuta;
        const int oggi = std::clamp(FunzioniComuni::DecimaliValuta(valuta), 0, 4);
        const bool valutaPropria =
            !valuta.trimmed().isEmpty() && FunzioniComuni::RecordLetto(u"Valute"_s, {valuta.trimmed()}).trovato();
        ordine = decimaliDaProvare(decimaliDelleFigure(documento, righe), oggi, valutaPropria);
    }

    // The first that reproduces every stored figure, else the one that
    // misses fewest; each try computed once.
    const Prova prova(documento, righe, base, letta, iva, ordine);
    FigureEmesse f;
    f.regola = regole.first();
    f.decimali = ordine.first();
    const CodiciSpese *scelti = &codici.first();
    int meno = std::numeric_limits<int>::max();
    TabellaIvaDocumento t;
    Totali tot;
    for (const CodiciSpese &c : std::as_const(codici)) {
        // Codes other than those the document names are taken only where
        // they reproduce every figure.
        const bool emessi = &c == &codici.first();
        for (const int decimali : std::as_const(ordine)) {
            for (const RegolaCalcolo regola : std::as_const(regole)) {
                const int scarti = prova.Scarti(regola, decimali, c, t, tot, true);
                if (scarti < meno && (emessi || scarti == 0)) {
                    meno = scarti;
                    f.regola = regola;
                    f.decimali = decimali;
                    f.totali = tot;
                    tabella = t;
                    scelti = &c;
                }
                if (meno == 0)
                    break;
            }
            if (meno == 0)
                break;
        }
        if (meno == 0)
            break;
    }
    // The charges found no free line by the codes the document names: told
    // once, as the first try leaves them.
    if (meno == std::numeric_limits<int>::max())
        prova.Scarti(f.regola, f.decimali, *scelti, tabella, f.totali, false);
    f.riprodotte = meno == 0;
    if (documento.esenzioniIva)
        f.esenzioni = docprint::LeggiEsenzioniIva(*documento.esenzioniIva, letta);
    if (f.esenzioni && documento.dichiarazioneIntento)
        f.esenzioni->dichiarazione = docprint::LeggiDichiarazioneIntento(*documento.dichiarazioneIntento);
    // The stamps go where they went when it was issued: under the art. 15
    // code it records; for one that records none, the line of its summary
    // where its sundry charges stood, else key 15, as its page prints them.
    if (documento.codiceIvaArt15) {
        f.codiceIvaBolli = documento.codiceIvaArt15->trimmed();
    } else if (spese.art15 && f.riprodotte) {
        const QString art15 = scelti->Per(f.regola).CodiceIvaArt15.trimmed();
        if (rigaDelCodice(letta, art15))
            f.codiceIvaBolli = art15;
    }
    return f;
}

} // namespace documents
