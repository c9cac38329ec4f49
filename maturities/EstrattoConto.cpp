#include "EstrattoConto.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "clsTiplex.h"
#include "dao.h"
#include "fonts.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"
#include <QRegularExpression>
#include <algorithm>

namespace EstrattoConto {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;
using vb::Variant;

namespace {

QString testoData(const Variant &v) { return v.isNullOrEmpty() ? QString() : v.toDate().toString(u"dd/MM/yyyy"_s); }
Currency grandezza(Currency c) { return c < Currency() ? -c : c; }

QString tipoDocumento(const QString &tipo, Currency importo)
{
    const bool positivo = importo >= Currency();
    if (tipo == u"FO"_s)
        return positivo ? u"Nota credito da fornitore"_s : u"Fattura di acquisto"_s;
    return positivo ? u"Fattura emessa"_s : u"Nota di credito emessa"_s;
}

const QString kMaturitaDocumento =
    u"SELECT * FROM Scadenziario WHERE ([Flag Unificata] <> 2 OR [Flag Unificata] IS NULL) AND Tipo = ? "
    "AND [Codice Cliente] = ? AND [Numero Documento] = ? AND Serie = ? AND [Data Documento] = ? "
    "ORDER BY [Data Scadenza], Insoluto"_s;

QVector<Variant> parametriDocumento(const QString &tipo, const QString &codice, long numero, const QString &serie,
                                    const QDate &d)
{
    return {tipo, codice, Variant(numero), serie, d.isValid() ? Variant(d) : Variant::null()};
}

} // namespace

QString TestoTipoPagamento(const QString &t)
{
    static const QHash<QString, QString> testi = {
        {u"TR"_s, u"Tratta"_s},           {u"RB"_s, u"Ricevuta bancaria"_s}, {u"AB"_s, u"Avviso bancario"_s},
        {u"RD"_s, u"Rimessa diretta"_s},  {u"CO"_s, u"Contanti"_s},          {u"CE"_s, u"Cessioni"_s},
        {u"BO"_s, u"Bonifico bancario"_s}, {u"CT"_s, u"Contrassegno"_s},     {u"AC"_s, u"Assegno circolare"_s},
        {u"RI"_s, u"R.I.D."_s}};
    return testi.value(t.trimmed());
}

Currency GetPagatoPartita(const QString &tipo, const QString &codice, long numero, const QString &serie, const QDate &d)
{
    Currency pagato;
    FunzioniComuni::RecordLetto r(
        FunzioniComuni::RecordLetto::Istruzione{kMaturitaDocumento, parametriDocumento(tipo, codice, numero, serie, d)});
    for (dao::Recordset &rs = r.recordset(); !rs.Eof(); rs.MoveNext()) {
        pagato += rs(u"Importo Pagato"_s).Value().toCurrency();
        if (rs(u"Insoluto"_s).Value().toBool())
            pagato -= rs(u"Importo Scadenza"_s).Value().toCurrency();
    }
    return pagato;
}

QString Estratto::Testo(Currency importo) const
{
    return Valuta.isEmpty() ? FunzioniComuni::FormattaImportoValuta(importo) : FunzioniComuni::FormattaValuta(importo, Decimali);
}

Estratto CaricaEstrattoConto(const Opzioni &o)
{
    Estratto e;
    const QDate da = o.Da.isValid() ? o.Da : QDate(1980, 1, 1);
    const QDate a = o.A.isValid() ? o.A : QDate(2050, 12, 31);
    // The symbol and decimals of each currency, read once.
    const QString simboloConto = FunzioniComuni::Contesto().SimboloValutaConto;
    struct Valuta {
        QString simbolo;
        int decimali = 0;
    };
    QHash<QString, Valuta> valute;
    auto valuta = [&](const QString &codice) -> const Valuta & {
        auto it = valute.find(codice);
        if (it == valute.end())
            it = valute.insert(codice, {codice.trimmed().isEmpty() ? simboloConto : FunzioniComuni::SimboloValuta(codice),
                                        FunzioniComuni::DecimaliValuta(codice)});
        return *it;
    };
    // Every maturity of the counterparty in the range, in one reading, taken
    // apart by document: the flags of a document's maturities do not split it.
    struct Maturita {
        QString tipoEffetto, numero, scadenza, importo, pagato, presentazione;
        Currency importoScadenza, importoPagato;
        Currency scadenzaConto, pagatoConto;   // in the account currency (ImportoInConto)
        bool insoluto = false, distinta = false;
    };
    struct Documento {
        long numero = 0;
        QString serie;
        QDate data;
        QString valuta;
        Currency importo;    // the largest "Importo Documento" stored
        Currency partita;    // what its maturities were written for, in its currency
        Currency partitaConto;   // the same in the account currency
        QVector<Maturita> scadenze;
    };
    QVector<Documento> documenti;
    {
        FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{
            u"SELECT * FROM Scadenziario WHERE Tipo = ? AND [Codice Cliente] = ? AND [Data Documento] BETWEEN ? AND ? "
            "AND ([Flag Unificata] <> 2 OR [Flag Unificata] IS NULL) "
            "ORDER BY [Data Documento], [Numero Documento], Serie, [Data Scadenza], Insoluto"_s,
            {o.Tipo, o.Codice, Variant(da), Variant(a)}});
        for (dao::Recordset &rs = r.recordset(); !rs.Eof(); rs.MoveNext()) {
            const Variant d = rs(u"Data Documento"_s).Value();
            const QDate data = d.isNullOrEmpty() ? QDate() : d.toDate();
            const long numero = long(rs(u"Numero Documento"_s).Value().toLongLong());
            const QString serie = rs(u"Serie"_s).Value().toString();
            // Series compare without trailing blanks and letter case, as the engine does.
            if (documenti.isEmpty() || documenti.last().numero != numero || documenti.last().data != data
                || documenti.last().serie.trimmed().compare(serie.trimmed(), Qt::CaseInsensitive) != 0)
                documenti.append({numero, serie, data, QString(), Currency(), Currency(), Currency(), {}});
            Documento &doc = documenti.last();
            const Currency importo = rs(u"Importo Documento"_s).Value().toCurrency();
            if (doc.scadenze.isEmpty() || grandezza(importo) > grandezza(doc.importo))
                doc.importo = importo;
            const QString codiceValuta = rs(u"Codice valuta"_s).Value().toString();
            if (codiceValuta > doc.valuta)
                doc.valuta = codiceValuta;
            // Each amount at the decimals of its own currency.
            const int decimali = valuta(codiceValuta).decimali;
            auto testo = [decimali](const Variant &v) {
                return v.isNullOrEmpty() ? QString() : FunzioniComuni::FormattaValuta(v, decimali);
            };
            const double cambio = rs(u"Cambio"_s).Value().toDouble();
            Maturita m;
            m.tipoEffetto = rs(u"Tipo di Effetto"_s).Value().toString();
            m.numero = rs(u"Numero progressivo"_s).Value().toString();
            m.scadenza = testoData(rs(u"Data Scadenza"_s).Value());
            m.importo = testo(rs(u"Importo Scadenza"_s).Value());
            m.pagato = testo(rs(u"Importo Pagato"_s).Value());
            m.presentazione = testoData(rs(u"Data presentazione"_s).Value());
            m.importoScadenza = rs(u"Importo Scadenza"_s).Value().toCurrency();
            m.importoPagato = rs(u"Importo Pagato"_s).Value().toCurrency();
            m.scadenzaConto = FunzioniComuni::ImportoInConto(m.importoScadenza, cambio);
            m.pagatoConto = FunzioniComuni::ImportoInConto(m.importoPagato, cambio);
            m.insoluto = rs(u"Insoluto"_s).Value().toBool();
            m.distinta = rs(u"Distinta"_s).Value().toBool();
            // The partita is what its maturities ask: a unification moves
            // what the bills it cancelled still asked into the partita of the
            // bill it writes (the first one's document), whatever amount
            // the rows carry as the document's; the down payment's row is
            // among them, as stored by any version. A maturity generated
            // from an unpaid one asks its amount again, on top.
            if (!m.insoluto) {
                doc.partita += m.importoScadenza;
                doc.partitaConto += m.scadenzaConto;
            }
            doc.scadenze.append(m);
        }
    }
    e.Documenti = int(documenti.size());
    // A statement whose documents are all in one currency keeps its totals in
    // that currency, as its amounts are stored; one of several currencies
    // converts every amount into the account currency.
    const bool unaValuta =
        !documenti.isEmpty() && std::all_of(documenti.cbegin(), documenti.cend(), [&](const Documento &d) {
            return d.valuta.trimmed() == documenti.first().valuta.trimmed();
        });
    if (unaValuta && !documenti.first().valuta.trimmed().isEmpty()) {
        e.Valuta = documenti.first().valuta.trimmed();
        e.Decimali = valuta(documenti.first().valuta).decimali;
    }
    const auto saldo = [&e](Currency c) { return e.Testo(c); };
    int posizione = 1;
    for (const Documento &d : documenti) {
        Currency pagato;
        for (const Maturita &m : d.scadenze)
            pagato += m.insoluto ? m.importoPagato - m.importoScadenza : m.importoPagato;
        if (o.Aperte && d.partita - pagato == Currency())
            continue;
        const Valuta &v = valuta(d.valuta);
        e.Righe.append({u" Partita n. "_s + QString::number(posizione), {}, {}, {}, {}, {}, {}, {}, {}});
        // The totals and the running balance in the account currency, each
        // amount converted by its own maturity's rate: no sum adds two
        // currencies, and the balance at the end of a statement of every
        // document is the counterparty's open balance ("Saldo attuale").
        const Currency partita = e.Valuta.isEmpty() ? d.partitaConto : d.partita;
        e.TotaleFatture += partita;
        e.Saldo += partita;
        e.Righe.append({u"    "_s + tipoDocumento(o.Tipo, d.partita != Currency() ? d.partita : d.importo),
                        QString::number(d.numero), d.serie, u"del"_s,
                        d.data.isValid() ? d.data.toString(u"dd/MM/yyyy"_s) : QString(),
                        v.simbolo.left(5).leftJustified(5, u' '), FunzioniComuni::FormattaValuta(d.partita, v.decimali),
                        QString(), saldo(e.Saldo)});
        for (const Maturita &m : d.scadenze) {
            e.Saldo -= e.Valuta.isEmpty() ? m.pagatoConto : m.importoPagato;
            if (m.insoluto)
                e.Saldo += e.Valuta.isEmpty() ? m.scadenzaConto : m.importoScadenza;
            e.Righe.append({u"       "_s + TestoTipoPagamento(m.tipoEffetto) + (m.insoluto ? u" da insol."_s : QString()),
                            m.numero + u' ', QString(), u"scad. il"_s, m.scadenza, QString(), m.importo + u"   "_s, m.pagato,
                            saldo(e.Saldo)});
            if (o.ConEmissione && m.distinta)
                e.Righe.append({u"          Emissione effetti"_s, QString(), QString(), u"del"_s, m.presentazione, QString(),
                                m.importo + u"      "_s, QString(), QString()});
        }
        // What is left of the document, in its own currency, as its amounts.
        e.Righe.append({{}, {}, {}, {}, {}, {}, u" Saldo partita"_s, FunzioniComuni::FormattaValuta(d.partita - pagato, v.decimali), {}});
        ++posizione;
    }
    modRete::RilasciaBlocchiDB();
    return e;
}

// The right edge of the page's frame.
constexpr double kDestraEstratto = 199;

bool Stampa(clsTiplex &t, const QVector<QStringList> &righe, const QString &controparte, const QString &saldoSelezione,
            const QString &titolo)
{
    const QString oggi = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    auto testo = [&t](double x, double y, const QString &s) {
        t.setCurrentX(x);
        t.setCurrentY(y);
        t.DrawText(s);
    };
    auto intestazione = [&] {
        t.setDrawWidth(4);
        t.DrawLine(0, 3, 199, 8, {}, u"B"_s);
        t.setDrawWidth(2);
        t.DrawLine(0, 8, 199, 16, {}, u"B"_s);
        t.setFontName(u"Courier New"_s);
        t.setFontSize(12);
        t.setFontBold(true);
        testo(3, 3, u" ESTRATTO CONTO "_s);
        t.setDrawWidth(1);
        t.setFontSize(8);
        t.setFontBold(false);
        testo(105, 4, u"Data di stampa: "_s + oggi + u"  Pag. "_s + QString::number(t.Page()).rightJustified(4));
        t.setFontBold(true);
        const std::pair<double, const char *> colonne[] = {{1, "Descrizione"}, {40, "Num.Doc."}, {55, "S"},
                                                           {69, "Note"},       {89, "Data"},     {112, "Valuta"},
                                                           {132, "   Importo"}, {152, "    Pagato"}, {172, "   Saldo progr."}};
        for (const auto &[x, s] : colonne)
            testo(x, 11, QString::fromLatin1(s));
        t.setFontBold(false);
    };
    auto piede = [&](double y, double fine, bool segue) {
        t.DrawLine(0, y, fine, y);
        t.setFontName(u"Arial"_s);
        t.setFontSize(8);
        t.setFontBold(true);
        const auto &c = FunzioniComuni::Contesto();
        testo(5, y + 2, u"ELABORATA PRESSO: "_s + c.NomeInstallazione.left(40).leftJustified(40) + u" P.I."_s
                            + c.PartitaIvaInstallazione.left(11).leftJustified(11) + (segue ? u"        Segue ---> "_s : QString()));
    };
    // A cell right-aligned in 13 as the grid shows it: an amount at the
    // decimals of its currency, the balances at the account currency's;
    // any other text (" Saldo partita") as it is.
    auto amount = [](const QString &s) {
        static const QRegularExpression numero(u"^-?[0-9.]+(,[0-9]+)?$"_s);
        const QString c = s.trimmed();
        return numero.match(c).hasMatch() ? c.rightJustified(13) : c.left(13).rightJustified(13);
    };

    t.setOffsetX(5);
    intestazione();
    double y = 18;
    int stampate = 0;
    for (const QStringList &r : righe) {
        if (r.value(0).trimmed().isEmpty() && r.value(6).isEmpty())
            continue;
        if (stampate == 0) {
            y += 4;
            t.setFontName(u"Courier New"_s);
            t.setFontSize(8);
            t.setFontBold(true);
            testo(1, y, controparte);
            // Kept within the frame: a long balance smaller, whole.
            FunzioniComuni::StampaAdattata(t, 150, y, u"SALDO PARTITE: "_s + amount(saldoSelezione).trimmed(), kDestraEstratto,
                                           true);
        }
        y += 4;
        if (y > 270) {
            piede(y, 200, true);
            t.NewPage();
            FunzioniComuni::ReimpostaStampa(t);
            intestazione();
            y = 18;
        }
        t.setFontBold(true);
        t.setFontName(u"Arial"_s);
        t.setFontSize(8);
        testo(1, y, r.value(0));
        const QString numero = r.value(1).trimmed().rightJustified(14);
        testo(39, y, numero);
        // Fourteen blanks of Arial are narrower than as many digits: the
        // series after the number as printed, one blank after it, never
        // left of 49.
        const double fineNumero = 39 + printer::textWidthMm(t.Superficie().font(), numero);
        t.setFontName(u"Courier New"_s);
        testo(std::max(49.0, fineNumero + printer::textWidthMm(t.Superficie().font(), u" "_s)), y, r.value(2));
        testo(69, y, r.value(3));
        testo(89, y, r.value(4).trimmed().rightJustified(10));
        testo(112, y, r.value(5));
        const double fineValuta = 112 + printer::textWidthMm(t.Superficie().font(), r.value(5).trimmed());
        // The three amounts side by side, each whole and a millimetre from
        // the one before: smaller, or further right within the frame, where
        // their 13 columns 20 mm apart have no room for them.
        FunzioniComuni::StampaCifreInFila(t, y, {{128, amount(r.value(6)), 13}, {148, amount(r.value(7)), 13}, {172, amount(r.value(8)), 13}},
                                          fineValuta, kDestraEstratto);
        t.setFontBold(false);
        ++stampate;
    }
    if (stampate == 0) {
        forms::Beep();
        forms::MsgBox(u"Nessun dato da stampare"_s, forms::vbExclamation, titolo);
        t.KillDoc();
        return false;
    }
    piede(y + 4, 195, false);
    t.EndDoc();
    return true;
}

} // namespace EstrattoConto
