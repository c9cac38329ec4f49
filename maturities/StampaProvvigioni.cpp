/*
 * Prints the commission statement and, for a definitive print, settles what was printed. Stampa
 * reads the headers sorted by agent, filters their lines through stampabile, draws them with
 * Pagine and closes each agent with totaliAgente, while the lines to settle gather in a list. That
 * list goes to SaldaProvvigioni only after EndDoc, with the data version taken before the first
 * read, which tells whether the lines must be read again. Printed and settled totals both add
 * amounts rounded by stampato and negated for type "N"; the two places have to change together or
 * they stop agreeing.
 */
#include "StampaProvvigioni.h"
#include "Testi.h"
#include "Contesto.h"
#include "StampaModale.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniStampa.h"
#include "GruppoRighe.h"
#include "LineaProvvigione.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "clsTiplex.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"
#include <QMap>

namespace Provvigioni {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::RigaProvvigione;
using FunzioniComuni::RigaReport;
using FunzioniComuni::TestataProvvigione;
using vb::Currency;
using vb::Variant;

namespace {

// Blank lines count too: the first page holds 42 counted lines, a later one the blank line under
// its heading, which nuovaPagina counts as 1, and 41 more.
constexpr int kRighePerPaginaStampaProvvigioni = 42;
const QString kTitolo = u"Stampa provvigioni"_s;

// An amount right-aligned in 14 columns, a rate in 5, whole.
FunzioniComuni::PezzoRiga importo(Currency c) { return FunzioniComuni::Cifre(FunzioniComuni::FormattaImportoValuta(c), 14); }
// An amount as the statement prints it: to the company's amount decimals. A
// line stores its commission with up to four; the totals and the agent's
// running totals add what the lines print.
Currency stampato(Currency c) { return Currency(FunzioniComuni::ArrotondaValuta(c)); }
// Two decimals with a comma: 22 gives "22,00", which fills the 5 columns.
FunzioniComuni::PezzoRiga aliquota(double v) { return FunzioniComuni::Cifre(QString::number(v, 'f', 2).replace(u'.', u','), 5); }
QString dataStampaProvvigioni(const QDate &d) { return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : u"__/__/____"_s; }

// The rates are percentages, 22 meaning 22%. Without a record they stay 0, and the net due is then
// the commission total itself.
struct Agente {
    bool trovato = false;
    QString ragione, indirizzo, localita, provincia, cap;
    double aliquota = 0, ritenuta = 0, imponibileRitenuta = 0, enasarco = 0;
};

Agente leggiAgente(const QString &codice)
{
    Agente a;
    FunzioniComuni::RecordLetto r(u"Anagrafica Agenti"_s, {codice.trimmed()});
    if (!r.trovato())
        return a;
    a.trovato = true;
    a.ragione = r.testo(u"Ragione Sociale"_s);
    a.indirizzo = r.testo(u"Indirizzo"_s);
    a.localita = r.testo(u"Località"_s);
    a.provincia = r.testo(u"Provincia"_s);
    a.cap = r.testo(u"CAP"_s);
    a.aliquota = r.valore(u"Aliquota"_s, 0).toDouble();
    a.ritenuta = r.valore(u"Perc Ritenuta"_s, 0).toDouble();
    a.imponibileRitenuta = r.valore(u"Perc Imponibile Ritenuta"_s, 0).toDouble();
    a.enasarco = r.valore(u"Perc Enasarco"_s, 0).toDouble();
    return a;
}

QString ragioneCliente(const QString &codice)
{
    return FunzioniComuni::TestoRecord(u"Anagrafica Clienti"_s, {codice.trimmed()}, u"Ragione Sociale"_s);
}

// The listing's pages: the heading, the counted body lines, the footer of a
// full page.
class Pagine {
public:
    Pagine(clsTiplex &t, const OpzioniStampa &o) : t_(t), o_(o) {}

    void intestazione()
    {
        t_.setDrawWidth(4);
        t_.DrawLine(0, 7, 270, 18, {}, u"B"_s);
        t_.setDrawWidth(2);
        t_.DrawLine(0, 18, 270, 25, {}, u"B"_s);
        t_.DrawLine(0, 25, 270, 30, {}, u"B"_s);
        t_.setFontBold(true);
        t_.setFontSize(20);
        t_.setCurrentX(5);
        t_.setCurrentY(10);
        t_.DrawText(u" STAMPA PROVVIGIONI "_s);
        t_.setFontSize(10);
        t_.setCurrentX(200);
        t_.setCurrentY(11);
        t_.DrawText(u"Data: "_s + o_.DataStampa + u"  Pag. "_s + QString::number(t_.Page()).rightJustified(4));
        t_.setCurrentX(3);
        t_.setCurrentY(20);
        t_.DrawText(u" Agente iniziale: "_s + o_.AgenteDa + u"       Agente finale: "_s + o_.AgenteA + u"      Da data: "_s
                    + dataStampaProvvigioni(o_.Da) + u"     Fino a data: "_s + (o_.A.isValid() ? dataStampaProvvigioni(o_.A) : u"Tutte"_s));
        t_.setFontBold(false);
        t_.setCurrentX(0);
        t_.setCurrentY(26);
        // The titles stand over the columns of RigaCorpo: 6 for the code, 40 for the name, 10 for
        // the date and so on, with a blank before each. A width changed there has to be changed
        // here.
        t_.DrawText(u" Cod.   Ragione sociale                          Scadenza   TP   N.Ef. TD N.Doc  Data Doc       "
                    "Imponibile    Provvigione MT"_s);
        // 42 lines and the footer's two on a landscape A4.
        FunzioniComuni::AccostaRighe(t_, kRighePerPaginaStampaProvvigioni + 2);
    }
    // With `piede` the page closes with two uncounted lines, for which the heading reserved room.
    // A change of agent passes false, as that section has already ended with its totals.
    void nuovaPagina(bool piede)
    {
        if (piede) {
            t_.setFontBold(false);
            t_.DrawText(QString(124, u'-') + Scadenze::Spazi(4));
            t_.setFontBold(true);
            t_.DrawText(Scadenze::Spazi(110) + u"Segue --->"_s);
            t_.setFontBold(false);
        }
        t_.NewPage();
        FunzioniComuni::ReimpostaStampa(t_);
        intestazione();
        t_.DrawText();
        conta_ = 1;
    }
    void riga(const RigaReport &r)
    {
        if (conta_ + 1 > kRighePerPaginaStampaProvvigioni)
            nuovaPagina(true);
        ++conta_;
        t_.setFontBold(r.Grassetto);
        FunzioniComuni::StampaRigaConCampi(t_, r.Testo, r.Campi);
        t_.setFontBold(false);
    }
    void riga(const QString &testo, bool grassetto = false) { riga(RigaReport{testo, grassetto}); }

private:
    clsTiplex &t_;
    const OpzioniStampa &o_;
    int conta_ = 0;
};

// Decides what is printed and so, in a definitive print, what can be settled. A Null matured flag
// counts as matured. `o.Definitiva` is not looked at: the choice by maturity comes from `o.Tipo`
// alone. Both dates must be valid, since a null QDate sorts before any valid one and a null `o.A`
// would refuse each line.
bool stampabile(const RigaProvvigione &r, const OpzioniStampa &o)
{
    if (r.Stampata)
        return false;
    // A line without a date counts as dated at the lowest date.
    if (!r.DataScadenza.isValid() || r.DataScadenza < o.Da || r.DataScadenza > o.A)
        return false;
    const bool maturata = r.Maturata || r.MaturataNulla;
    if (o.Tipo == TipoProvvigioni::SoloMaturate && !maturata)
        return false;
    if (o.Tipo == TipoProvvigioni::SoloNonMaturate && maturata)
        return false;
    return true;
}

// The blanks before the labels differ so that the amounts fall in the columns of RigaCorpo,
// taxable after 92 characters and commission after 107: 85 + 7 for "Totali " is 92, and 92 + 14 +
// 1 is 107. The signs after the amounts show how the net is reached.
void totaliAgente(Pagine &p, const OpzioniStampa &o, const QString &codice, Currency i, Currency t)
{
    p.riga(Scadenze::Spazi(92) + QString(14, u'-') + u' ' + QString(14, u'-'));
    using FunzioniComuni::ComponiRiga;
    RigaReport totali = ComponiRiga({Scadenze::Spazi(85) + u"Totali "_s, importo(i), u" "_s, importo(t), o.Netto ? u" +"_s : QString()});
    totali.Grassetto = true;
    p.riga(totali);
    if (!o.Netto)
        return;
    // Read by the code passed in, because at a change of agent the caller's loop already stands on
    // the next agent's header.
    const Agente a = leggiAgente(codice);
    const Netto n = CalcolaNetto(t, a.aliquota, a.ritenuta, a.imponibileRitenuta, a.enasarco, o.MassEnasarco);
    p.riga(ComponiRiga({Scadenze::Spazi(93) + u"Iva al "_s, aliquota(a.aliquota), u"% "_s, importo(n.Iva), u" -"_s}));
    p.riga(ComponiRiga({Scadenze::Spazi(71) + u"Ritenuta d'acconto "_s, aliquota(a.ritenuta), u"% su "_s,
                        aliquota(a.imponibileRitenuta), u"% "_s, importo(n.Ritenuta), u" -"_s}));
    p.riga(ComponiRiga({Scadenze::Spazi(91) + u"Enasarco "_s, aliquota(a.enasarco), u"% "_s, importo(n.Enasarco), u" ="_s}));
    p.riga(Scadenze::Spazi(107) + QString(14, u'-'));
    RigaReport netto = ComponiRiga({Scadenze::Spazi(94) + u"NETTO DOVUTO "_s, importo(n.NettoDovuto)});
    netto.Grassetto = true;
    p.riga(netto);
}

} // namespace

// With T = 1000, VAT 22, withholding 23 on 50, Enasarco 8.5 and a cap of 50: VAT is 220,
// withholding 23% of 500 = 115, Enasarco 85 cut to 50, net 1000 + 220 - 115 - 50 = 1055. Each
// figure is rounded before the sum, so that the printed column adds up.
Netto CalcolaNetto(Currency t, double aliquota, double percRitenuta, double percImponibileRitenuta, double percEnasarco,
                   Currency massimale)
{
    Netto n;
    n.Iva = stampato(Currency(aliquota * t.toDouble() / 100));
    n.Ritenuta = stampato(Currency(percRitenuta * (percImponibileRitenuta * t.toDouble() / 100) / 100));
    n.Enasarco = stampato(Currency(t.toDouble() / 100 * percEnasarco));
    // The cap limits from above only: a negative total, from credit notes, gives a negative
    // contribution that passes unchanged under a cap of 0 or more.
    if (n.Enasarco > massimale)
        n.Enasarco = stampato(massimale);
    n.NettoDovuto = stampato(t) + n.Iva - n.Ritenuta - n.Enasarco;
    return n;
}

// The widths 0, 6, 40, 10, 4, 5, 1, 7, 10, 14, 14 and 2 make 113, and the 11 blanks between them
// bring the line to 124. The empty first field is there for the leading blank.
RigaReport RigaCorpo(const TestataProvvigione &t, const QString &ragioneCliente, const RigaProvvigione &r)
{
    const bool nota = t.Chiave.TipoDocumento == u"N"_s;
    // Number 123 of series A gives "  123/A", exactly 7 columns.
    QString documento = QString::number(t.Chiave.NumeroDoc).rightJustified(5);
    if (!t.Chiave.SerieDoc.trimmed().isEmpty())
        documento += u'/' + t.Chiave.SerieDoc.trimmed();
    return FunzioniComuni::ComponiRiga(
        {QString(), Scadenze::Sinistra(t.CodiceCliente, 6), Scadenze::Sinistra(ragioneCliente, 40),
         Scadenze::Sinistra(dataStampaProvvigioni(r.DataScadenza), 10), Scadenze::Sinistra(r.TipoPagamento, 2) + u' ' + Scadenze::Spazi(1),
         FunzioniComuni::Cifre(QString::number(r.NumeroEffetto), 5), Scadenze::Sinistra(t.Chiave.TipoDocumento, 1),
         FunzioniComuni::Intero(documento, 7), dataStampaProvvigioni(t.Chiave.DataDocumento), importo(nota ? -r.Imponibile : r.Imponibile),
         importo(nota ? -r.Provvigione : r.Provvigione), (r.Maturata || r.MaturataNulla) ? u"Si"_s : u"No"_s},
        u" "_s);
}

int Stampa(clsTiplex &stampante, const OpzioniStampa &o, const std::function<void(const QString &)> &progresso)
{
    dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
    {
        dao::Recordset conta = db.OpenRecordset(u"SELECT Count(*) AS N FROM [Provvigioni Testate]"_s, dao::dbOpenSnapshot);
        const bool vuota = conta(u"N"_s).Value().toLongLong() == 0;
        conta.Close();
        if (vuota) {
            modRete::RilasciaBlocchiDB();
            forms::Beep();
            forms::MsgBox(u"Nessun dato da stampare!"_s, forms::vbExclamation, kTitolo);
            stampante.KillDoc();
            return 0;
        }
    }
    // Unchanged at the settling when no other station has written to the file since.
    const qint64 versione = db.DataVersion();
    // The headers in "Key Dati" order, from the initial agent on.
    QVector<TestataProvvigione> testate;
    {
        // The order by agent is what gives one section per agent: the loop below starts a new one
        // wherever the code differs from that of the header before.
        QString sql = u"SELECT * FROM [Provvigioni Testate]"_s;
        QVector<Variant> parametri;
        // Only the lower limit narrows the query. The loop applies both limits by numeric value,
        // but cannot bring back a code left out here.
        if (!o.AgenteDa.isEmpty()) {
            sql += u" WHERE [Codice Agente] >= ?"_s;
            parametri << o.AgenteDa;
        }
        sql += u" ORDER BY [Codice Agente], [Tipo documento], [Numero Doc], [Serie Doc], [Data Documento]"_s;
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, 0, parametri);
        for (; !rs.Eof(); rs.MoveNext())
            testate.append(FunzioniComuni::LeggiTestataProvvigione(rs));
        rs.Close();
        modRete::RilasciaBlocchiDB();
    }
    const double da = ModFormattazioneCampi::ConvertiNumero(o.AgenteDa);
    const double a = ModFormattazioneCampi::ConvertiNumero(o.AgenteA);

    FunzioniComuni::GruppoRighe gruppo(FunzioniComuni::GruppoProvvigioni());
    QHash<QString, QString> clienti;   // names read once
    Pagine pagine(stampante, o);
    pagine.intestazione();
    int stampate = 0;
    bool inCorso = false;
    QString agente;
    bool agenteTrovato = false;
    Currency i, t;
    QVector<RigaDaSaldare> daSaldare;
    // Each header's lines, customer and agent read together, a block of headers at a time.
    modRete::LetturaABlocchi lettura;
    for (const TestataProvvigione &testata : testate) {
        lettura.Riga();
        const double codice = ModFormattazioneCampi::ConvertiNumero(testata.Chiave.CodiceAgente);
        if ((!o.AgenteDa.isEmpty() && codice < da) || (!o.AgenteA.isEmpty() && codice > a))
            continue;
        if (progresso)
            progresso(u"Stampa agente: "_s + testata.Chiave.CodiceAgente);
        // `inCorso` covers the first header, when there is no agent to close yet. An agent within
        // the limits gets its heading and totals even when stampabile refuses all its lines.
        if (!inCorso || testata.Chiave.CodiceAgente != agente) {
            if (inCorso) {
                totaliAgente(pagine, o, agente, i, t);
                pagine.nuovaPagina(false);
            }
            inCorso = true;
            agente = testata.Chiave.CodiceAgente;
            i = t = Currency();
            const Agente dati = leggiAgente(agente);
            agenteTrovato = dati.trovato;
            pagine.riga(QString());
            pagine.riga(u" Cod. Agente : "_s + Scadenze::Sinistra(agente, 6) + u' ' + Scadenze::Sinistra(dati.ragione, 35) + u' '
                            + Scadenze::Sinistra(dati.indirizzo, 30) + u' ' + Scadenze::Sinistra(dati.localita, 25) + u' '
                            + Scadenze::Sinistra(dati.provincia, 2) + u' ' + Scadenze::Sinistra(dati.cap, 5),
                        true);
            pagine.riga(QString());
        }
        // `cliente` below refers into the hash and holds until the next insert, so it may be used
        // for this header's lines only.
        auto nome = clienti.find(testata.CodiceCliente);
        if (nome == clienti.end())
            nome = clienti.insert(testata.CodiceCliente, ragioneCliente(testata.CodiceCliente));
        const QString &cliente = *nome;
        // Filled in step with `righe`: numeri[n] is the stored number of righe[n], by which the
        // settling finds the line again.
        QVector<int> numeri;
        const QVector<RigaProvvigione> righe = FunzioniComuni::RigheProvvigione(gruppo, testata.NumeroProvvigione, -1, &numeri);
        for (int n = 0; n < righe.size(); ++n) {
            const RigaProvvigione &r = righe[n];
            if (!stampabile(r, o))
                continue;
            const bool nota = testata.Chiave.TipoDocumento == u"N"_s;
            // Rounded line by line, not at the end: at two decimals 0.004 twice prints as 0.00 and
            // 0.00, so the total must be 0.00, where the plain sum 0.008 would print 0.01.
            i += stampato(nota ? -r.Imponibile : r.Imponibile);
            t += stampato(nota ? -r.Provvigione : r.Provvigione);
            // An agent missing from the registry: printed and counted, not settled.
            if (o.Definitiva && agenteTrovato)
                daSaldare.append({testata, numeri[n], r});
            pagine.riga(RigaCorpo(testata, cliente, r));
            ++stampate;
        }
    }
    if (inCorso)
        totaliAgente(pagine, o, agente, i, t);
    if (progresso)
        progresso(u"Elaborazione completata - stampa in corso"_s);
    if (stampate == 0) {
        forms::Beep();
        forms::MsgBox(u"Nessun dato da stampare"_s, forms::vbExclamation, kTitolo);
        stampante.KillDoc();
        return 0;
    }
    // The order matters: if EndDoc throws, the lines stay unsettled and can be printed again,
    // whereas lines settled first would be refused by stampabile from then on. An error in the
    // settling reaches the caller with the document already out.
    stampante.EndDoc();
    if (o.Definitiva && !daSaldare.isEmpty()) {
        const EsitoSaldo saldo = SaldaProvvigioni(daSaldare, versione);
        // The two outcomes exclude each other: with `giaSaldate` nothing was stored and `variate`
        // is empty; with names in `variate` the other lines are settled.
        if (saldo.giaSaldate) {
            forms::Beep();
            forms::MsgBox(u"Alcune righe provvigione risultano già liquidate da un'altra stazione: archivi non aggiornati."_s,
                          forms::vbExclamation, kTitolo);
        } else if (!saldo.variate.isEmpty()) {
            forms::Beep();
            forms::MsgBox(QString::fromUtf8(Scadenze::Testi::kProvvigioniVariate) + u'\r' + saldo.variate.join(u'\r'),
                          forms::vbExclamation, kTitolo);
        }
    }
    return stampate;
}

// The database does the addition within the UPDATE, so an amount another station has stored in the
// meantime is added to, not overwritten.
bool IncrementaTotaliAgente(const QString &codiceAgente, Currency imponibile, Currency provvigione)
{
    dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
    db.Execute(u"UPDATE [Anagrafica Agenti] SET [Imponibile provvigioni] = Nz([Imponibile provvigioni], 0) + ?, "
               "[Provvigioni maturate] = Nz([Provvigioni maturate], 0) + ? WHERE [Codice Agente] = ?"_s,
               dao::dbFailOnError, {Variant(imponibile), Variant(provvigione), codiceAgente.trimmed()});
    return db.RecordsAffected() == 1;
}

// A line goes one of three ways: as printed, it is marked and added to its agent's totals; changed
// or gone, it is named and skipped; already settled, it throws GiaSaldata and the whole
// transaction is given up.
EsitoSaldo SaldaProvvigioni(const QVector<RigaDaSaldare> &righe, qint64 versioneLetta)
{
    struct GiaSaldata {};
    EsitoSaldo esito;
    try {
        modRete::InUnaTransazione([&](dao::Database &db) {
            if (PrimaDiSaldare)
                PrimaDiSaldare();
            // `esito` lives outside the lambda: cleared here, a second run of the body would not
            // name a line twice. The totals are local and start empty by themselves.
            esito.variate.clear();
            // Nobody else wrote since the lines were read: they are as printed.
            const bool comeLette = db.DataVersion() == versioneLetta;
            FunzioniComuni::GruppoRighe gruppo(FunzioniComuni::GruppoProvvigioni());
            QMap<QString, std::pair<Currency, Currency>> totali;   // by agent: taxable, commission
            long letta = -1;                                       // the header whose lines are read
            std::optional<TestataProvvigione> testata;
            QVector<RigaProvvigione> ora;
            QVector<int> numeriOra;
            for (const RigaDaSaldare &r : righe) {
                if (!comeLette) {
                    // Stampa lists the lines header by header, so each header is read once for all
                    // its lines. Another order would only cost more reads.
                    if (r.Testata.NumeroProvvigione != letta) {
                        letta = r.Testata.NumeroProvvigione;
                        testata = FunzioniComuni::TestataDiNumero(letta);
                        ora = FunzioniComuni::RigheProvvigione(gruppo, letta, -1, &numeriOra);
                    }
                    const qsizetype dove = numeriOra.indexOf(r.NumeroRiga);
                    const RigaProvvigione *riga = dove >= 0 ? &ora[dove] : nullptr;
                    // Tested before the comparison: the printed copy has Stampata false, so a line
                    // settled elsewhere would also differ from it and pass for a merely changed
                    // one.
                    if (riga && riga->Stampata)
                        throw GiaSaldata{};
                    // A change in the header leaves out all its lines, even those that are
                    // unchanged themselves.
                    if (!riga || !testata || *testata != r.Testata || *riga != r.Riga) {
                        esito.variate << u"Provvigione n. "_s + QString::number(r.Testata.NumeroProvvigione) + u", riga "_s
                                             + QString::number(r.NumeroRiga);
                        continue;
                    }
                }
                db.Execute(u"UPDATE [Provvigioni Righe] SET Stampata = True WHERE [Numero Provvigione] = ? AND [Numero Riga] = ? "
                           "AND (Stampata = False OR Stampata IS NULL)"_s,
                           dao::dbFailOnError, {Variant(r.Testata.NumeroProvvigione), Variant(r.NumeroRiga)});
                // This also covers the path that reads nothing again: no row touched means the
                // line is no longer there to be settled, and going on could credit the agent twice
                // for it.
                if (db.RecordsAffected() != 1)
                    throw GiaSaldata{};
                const bool nota = r.Testata.Chiave.TipoDocumento == u"N"_s;
                auto &[imponibile, provvigione] = totali[r.Testata.Chiave.CodiceAgente];
                imponibile += stampato(nota ? -r.Riga.Imponibile : r.Riga.Imponibile);
                provvigione += stampato(nota ? -r.Riga.Provvigione : r.Riga.Provvigione);
            }
            // Raised where they are stored: the agents' window writes them too.
            for (auto a = totali.cbegin(); a != totali.cend(); ++a)
                IncrementaTotaliAgente(a.key(), a->first, a->second);
        });
    } catch (const GiaSaldata &) {
        modRete::RilasciaBlocchiDB();
        // A fresh result, since names gathered before the throw would speak of a settling that was
        // not kept.
        return {true, {}};
    }
    modRete::RilasciaBlocchiDB();
    return esito;
}

} // namespace Provvigioni
