#include "ScadenzeProvvigioni.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniPrezzi.h"
#include "FunzioniComuniProvvigioni.h"
#include "FunzioniComuniRate.h"
#include "LetturaRecord.h"
#include "Testi.h"
#include "dao.h"
#include <QStringList>
#include <algorithm>

namespace documents {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Variant;
namespace T = TestiDocumenti;

namespace {

QString testo(const dao::Recordset &rs, const QString &campo)
{
    const Variant v = rs(campo).Value();
    return v.isNullOrEmpty() ? QString() : v.toString();
}

Variant data(const QDate &d) { return d.isValid() ? Variant(d) : Variant::null(); }

// The down payment's row: "CO", born paid in full.
bool acconto(const Scadenza &s) { return s.TipoEffetto.trimmed() == u"CO"_s && s.ImportoPagato == s.ImportoScadenza; }

// What a document has of its first print, as stored.
struct Righe {
    QVector<Scadenza> scadenze;
    QVector<long> provvigioni;          // the commission headers' numbers
    bool provvigioniStampate = false;   // a line settled by a definitive statement
    bool righeStampateDelDocumento = false;   // one of them a line of the document's mark
    bool vuote() const { return scadenze.isEmpty() && provvigioni.isEmpty(); }
};

Righe righeDi(const DocumentoMemorizzato &d)
{
    Righe r;
    r.scadenze = FunzioniComuni::ScadenzeDocumento(d.ChiaveScadenze());
    const QString lettera = d.LetteraProvvigioni();
    if (lettera.isEmpty())
        return r;
    dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
    dao::Recordset rs = db.OpenRecordset(
        u"SELECT [Numero Provvigione] FROM [Provvigioni Testate] WHERE [Tipo documento] = ? AND [Numero Doc] = ? "
        u"AND [Serie Doc] = ? AND [Data Documento] = ?"_s,
        dao::dbOpenSnapshot, 0, {lettera, Variant(d.Numero), d.Serie.isEmpty() ? u" "_s : d.Serie, data(d.Data)});
    for (; !rs.Eof(); rs.MoveNext())
        r.provvigioni.append(long(rs(u"Numero Provvigione"_s).Value().toLongLong()));
    rs.Close();
    // A line of the document's mark settled is a settled line: that is asked
    // only of a header that has one, once per header.
    for (long n : r.provvigioni) {
        if (!FunzioniComuni::RigaProvvigioneSaldata(n, false))
            continue;
        r.provvigioniStampate = true;
        if (FunzioniComuni::RigaProvvigioneSaldata(n, true)) {
            r.righeStampateDelDocumento = true;
            break;
        }
    }
    return r;
}

// What has used the rows, in the order a refusal names it: a unified
// maturity, one used otherwise, a settled commission line: any line of the
// commissions for what moves them whole (a correction of the document), one
// of the document's mark for what takes those alone away (the deletion, a
// new first print), which leave a line typed by hand as it is.
enum class Uso { Nessuno, Unificate, Usate, ProvvigioniStampate };
enum class Provvigioni { Tutte, DelDocumento };
Uso usoDi(const Righe &r, Provvigioni provvigioni)
{
    for (const Scadenza &s : r.scadenze)
        if (s.FlagUnificata != 0)
            return Uso::Unificate;
    for (const Scadenza &s : r.scadenze)
        if (ScadenzaUsata(s))
            return Uso::Usate;
    const bool stampate = provvigioni == Provvigioni::Tutte ? r.provvigioniStampate : r.righeStampateDelDocumento;
    return stampate ? Uso::ProvvigioniStampate : Uso::Nessuno;
}

// The rows of the first print taken away: its maturities whole; of the
// commissions, the lines the print wrote (a line typed by hand stays under
// its header, which goes only when no line is left).
void togliRighe(const Righe &r)
{
    for (const Scadenza &s : r.scadenze)
        FunzioniComuni::CancellaScadenza(s.NumeroProgressivo);
    FunzioniComuni::TogliRigheDocumento(r.provvigioni);
}

// A new date or counterparty into the maturities (`controparte`: the
// counterparty's kind, code, name, address, bank and agency too).
void riportaSulleScadenze(const QVector<Scadenza> &scadenze, const DocumentoMemorizzato &dopo, bool controparte)
{
    dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
    for (const Scadenza &s : scadenze) {
        if (!controparte) {
            db.Execute(u"UPDATE Scadenziario SET [Data Documento] = ? WHERE [Numero progressivo] = ?"_s,
                       dao::dbFailOnError, {data(dopo.Data), Variant(s.NumeroProgressivo)});
            continue;
        }
        db.Execute(u"UPDATE Scadenziario SET [Data Documento] = ?, Tipo = ?, [Codice Cliente] = ?, [Ragione Sociale] = ?, "
                   u"Indirizzo = ?, CAP = ?, [Località] = ?, Provincia = ?, [Codice recap] = ?, [Codice Banca] = ?, "
                   u"[Descrizione Banca] = ?, [Codice Agenzia] = ?, [Descrizione Agenzia] = ? "
                   u"WHERE [Numero progressivo] = ?"_s,
                   dao::dbFailOnError,
                   {data(dopo.Data), dopo.ChiaveScadenze().Tipo, dopo.CodiceCliente, dopo.RagioneSociale,
                    // the down payment's row has no address for correspondence
                    dopo.Indirizzo, dopo.CAP, dopo.Localita, dopo.Provincia, acconto(s) ? s.CodiceRecap : dopo.CodiceRecap,
                    dopo.CodiceBanca, dopo.DescrizioneBanca, dopo.CodiceAgenzia, dopo.DescrizioneAgenzia,
                    Variant(s.NumeroProgressivo)});
    }
}

// An agent, or a sub-agent beside the agent, named after a first print that
// had none: that print wrote no commission for them, and a correction has
// none to give them. What the user is to do, when the print writes
// commissions for the document (commissions managed, its payment one that
// computes them); empty otherwise.
QString provvigioniNonGenerate(const DocumentoMemorizzato &prima, const DocumentoMemorizzato &dopo)
{
    if (!prima.Stampata || prima.LetteraProvvigioni().isEmpty() || dopo.CodiceAgente.isEmpty())
        return {};
    const bool agente = prima.CodiceAgente.isEmpty();
    if (!agente && !(prima.CodiceSubagente.isEmpty() && !dopo.CodiceSubagente.isEmpty()))
        return {};
    FunzioniComuni::RecordLetto azienda(u"Tabella Azienda"_s);
    if (!azienda.trovato() || !azienda.valore(u"Gestione provvigioni"_s, false).toBool())
        return {};
    FunzioniComuni::CondizioniPagamento pagamento;
    if (!FunzioniComuni::LeggiCondizioniPagamento(dopo.CodicePagamento, pagamento)
        || (pagamento.FlagCalcoloProvvigioni != u"DS"_s && pagamento.FlagCalcoloProvvigioni != u"DF"_s))
        return {};
    return agente ? T::ProvvigioniAgenteNonGenerate : T::ProvvigioniSubagenteNonGenerate;
}

QString ElencoProvvigioniTolte(const QVector<FunzioniComuni::RigaTolta> &tolte)
{
    // By agent, the agents' lines before the sub-agents', each in the order met.
    struct Di {
        bool subagente;
        QString codice;
        int righe = 0;
        double provvigione = 0;
    };
    QVector<Di> elenco;
    for (const bool subagente : {false, true})
        for (const FunzioniComuni::RigaTolta &t : tolte) {
            if (t.DelSubagente != subagente)
                continue;
            auto di = std::find_if(elenco.begin(), elenco.end(),
                                   [&](const Di &d) { return d.subagente == subagente && d.codice == t.CodiceAgente; });
            if (di == elenco.end())
                di = elenco.insert(elenco.end(), Di{.subagente = subagente, .codice = t.CodiceAgente});
            ++di->righe;
            // As the statement pays it: each line as it prints.
            di->provvigione += FunzioniComuni::ArrotondaValuta(Variant(t.Riga.Provvigione));
        }
    QStringList testo;
    for (const Di &d : std::as_const(elenco))
        testo << (d.subagente ? T::ProvvigioniTolteSubagente : T::ProvvigioniTolteAgente)
                     .arg(d.codice, d.righe == 1 ? T::UnaRigaProvvigione : T::RigheProvvigione.arg(d.righe),
                          FunzioniComuni::FormattaImportoValuta(Variant(FunzioniComuni::ArrotondaValuta(Variant(d.provvigione)))));
    return testo.join(u'\r');
}

// What is named in words: a code or a bracket, or "nessuno".
QString oNessuno(const QString &valore) { return valore.isEmpty() ? T::NessunAgente : valore; }

// "a", "a e b", "a, b e c".
QString elencati(const QStringList &parti)
{
    if (parti.size() < 2)
        return parti.join(QString());
    return parti.mid(0, parti.size() - 1).join(u", "_s) + T::TolteE + parti.constLast();
}

// The words of a correction that takes away the lines `tolte` of the first
// print: whose they are, what gives them back, the same as it was. An
// agent's line goes because the agent is no longer named; a sub-agent's
// because the sub-agent is no longer named, or, named still, because the
// bracket now named takes it to nothing.
struct ParoleTolte {
    QString diChi, cosa, diPrima;
};
ParoleTolte paroleTolte(const DocumentoMemorizzato &prima, const DocumentoMemorizzato &dopo,
                        const QVector<FunzioniComuni::RigaTolta> &tolte)
{
    const bool agente = std::any_of(tolte.cbegin(), tolte.cend(), [](const auto &t) { return !t.DelSubagente; });
    const bool subagente = std::any_of(tolte.cbegin(), tolte.cend(), [](const auto &t) { return t.DelSubagente; });
    const bool subagenteTolto = subagente && dopo.CodiceSubagente.isEmpty();
    const bool azzerate = subagente && !subagenteTolto;
    QStringList diChi, cosa;
    if (agente || subagenteTolto)
        diChi << T::TolteNonIndicati;
    if (azzerate)
        diChi << T::TolteScaglioneZero.arg(oNessuno(dopo.ScaglioneSubagente));
    if (agente)
        cosa << T::TolteAgente;
    if (subagenteTolto)
        cosa << T::TolteSubagente;
    if (azzerate)
        cosa << T::TolteScaglione;
    return {diChi.join(T::TolteE), elencati(cosa),
            azzerate ? T::TolteDiPrimaScaglione.arg(elencati(cosa), oNessuno(prima.ScaglioneSubagente))
                     : T::TolteDiPrima.arg(elencati(cosa))};
}

} // namespace

FunzioniComuni::DocumentoScadenze DocumentoMemorizzato::ChiaveScadenze() const
{
    return {TipoCliFor == u"F"_s ? u"FO"_s : u"CL"_s, CodiceCliente, Data, Numero, Serie};
}

QString DocumentoMemorizzato::LetteraProvvigioni() const { return FunzioniComuni::TipoDocumentoProvvigione(DocVe); }

DocumentoMemorizzato LeggiDocumentoMemorizzato(const dao::Recordset &rs)
{
    DocumentoMemorizzato d;
    d.DocVe = testo(rs, u"Tipo documento"_s);
    d.Numero = long(rs(u"Numero"_s).Value().toLongLong());
    d.Serie = testo(rs, u"Serie"_s).trimmed();
    const Variant giorno = rs(u"Data"_s).Value();
    d.Data = giorno.isNullOrEmpty() ? QDate() : giorno.toDate();
    d.TipoCliFor = testo(rs, u"Tipo cli/for"_s).trimmed();
    d.CodiceCliente = testo(rs, u"Codice Cliente"_s);
    d.RagioneSociale = testo(rs, u"Ragione Sociale"_s);
    d.Indirizzo = testo(rs, u"Indirizzo"_s);
    d.CAP = testo(rs, u"CAP"_s);
    d.Localita = testo(rs, u"Località"_s);
    d.Provincia = testo(rs, u"Provincia"_s);
    d.CodiceRecap = testo(rs, u"Codice recap"_s);
    d.CodiceBanca = testo(rs, u"Codice Banca"_s);
    d.DescrizioneBanca = testo(rs, u"Descrizione Banca"_s);
    d.CodiceAgenzia = testo(rs, u"Codice Agenzia"_s);
    d.DescrizioneAgenzia = testo(rs, u"Descrizione Agenzia"_s);
    d.CodiceAgente = testo(rs, u"Cod Agente"_s).trimmed();
    d.RagioneAgente = testo(rs, u"Rag agente"_s);
    d.CodiceSubagente = testo(rs, u"Cod SubAgente"_s).trimmed();
    d.ScaglioneSubagente = testo(rs, u"Scaglione provvigioni subagente"_s).trimmed();
    d.CodicePagamento = testo(rs, u"Codice Pagamento"_s).trimmed();
    const QString stampata = testo(rs, u"Stampata"_s).trimmed();
    d.Stampata = stampata == u"1"_s || stampata == u"-1"_s;
    d.Elaborata = rs(u"Elaborata"_s).Value().toBool();
    return d;
}

std::optional<DocumentoMemorizzato> DocumentoMemorizzatoDi(const QString &tabella, long numero, const QString &serie)
{
    const QString s = serie.trimmed();
    FunzioniComuni::RecordLetto r(tabella, {Variant(numero), s.isEmpty() ? u" "_s : s.left(1)});
    if (!r.trovato())
        return std::nullopt;
    return LeggiDocumentoMemorizzato(r.recordset());
}

bool ScadenzaUsata(const Scadenza &s)
{
    return s.Distinta || s.Emesso || s.FlagUnificata != 0 || (s.ImportoPagato != vb::Currency() && !acconto(s));
}

QString CancellaScadenzeEProvvigioni(const DocumentoMemorizzato &documento)
{
    const Righe r = righeDi(documento);
    switch (usoDi(r, Provvigioni::DelDocumento)) {
    case Uso::Unificate: return T::CancellazioneScadenzeUnificate;
    case Uso::Usate: return T::CancellazioneScadenzeUsate;
    case Uso::ProvvigioniStampate: return T::CancellazioneProvvigioniStampate;
    case Uso::Nessuno: break;
    }
    togliRighe(r);
    return {};
}

QString DescrizioneRigaSubagente(const QString &codiceAgente, const QString &ragioneAgente)
{
    return (T::RiferimentoAgente + codiceAgente.trimmed() + u' ' + ragioneAgente.left(10)).trimmed().left(35);
}

EsitoCorrezione RiportaCorrezione(const DocumentoMemorizzato &prima, const DocumentoMemorizzato &dopo,
                                  const QVector<FunzioniComuni::RigaTolta> &accettate)
{
    const bool controparte = prima.ChiaveScadenze().Tipo != dopo.ChiaveScadenze().Tipo
                             || prima.CodiceCliente != dopo.CodiceCliente;
    const bool giorno = prima.Data != dopo.Data;
    const bool agente = prima.CodiceAgente != dopo.CodiceAgente;
    const bool subagente = prima.CodiceSubagente != dopo.CodiceSubagente;
    // The sub-agent's rate goes with the sub-agent and its bracket.
    const bool aliquotaSubagente = !dopo.CodiceSubagente.isEmpty()
                                   && (subagente || prima.ScaglioneSubagente != dopo.ScaglioneSubagente);
    if (!controparte && !giorno && !agente && !subagente && !aliquotaSubagente)
        return {};
    EsitoCorrezione esito{.avviso = provvigioniNonGenerate(prima, dopo)};
    const Righe r = righeDi(prima);
    if (r.vuote())
        return esito;
    if (controparte || giorno) {
        if (const Uso uso = usoDi(r, Provvigioni::Tutte); uso != Uso::Nessuno)
            return {.rifiuto = uso == Uso::ProvvigioniStampate ? T::CorrezioneProvvigioniStampate : T::CorrezioneScadenzeUsate};
        riportaSulleScadenze(r.scadenze, dopo, controparte);
    }
    FunzioniComuni::CorrezioneProvvigioni c;
    c.DataDocumento = dopo.Data;
    c.CodiceCliente = dopo.CodiceCliente;
    c.AgentePrima = prima.CodiceAgente;
    c.AgenteDopo = dopo.CodiceAgente;
    c.SubagentePrima = prima.CodiceSubagente;
    c.SubagenteDopo = dopo.CodiceSubagente;
    if (!prima.CodiceAgente.isEmpty())
        c.RiferimentoPrima = DescrizioneRigaSubagente(prima.CodiceAgente, prima.RagioneAgente);
    if (!dopo.CodiceAgente.isEmpty())
        c.RiferimentoDopo = DescrizioneRigaSubagente(dopo.CodiceAgente, dopo.RagioneAgente);
    if (aliquotaSubagente)
        c.PercentualeSubagente = FunzioniComuni::PercProvv(dopo.CodiceSubagente, dopo.ScaglioneSubagente);
    c.TolteAccettate = accettate;
    // A header of the new date already there (the lines typed by hand of a
    // document of this number and date deleted before) takes the lines in,
    // and so does one already under the agent now named.
    FunzioniComuni::EsitoCorrezioneProvvigioni provvigioni = FunzioniComuni::CorreggiProvvigioniDocumento(r.provvigioni, c);
    switch (provvigioni.stato) {
    case FunzioniComuni::EsitoCorrezioneProvvigioni::Saldata: {
        // What changed is named with what it was, so that putting it back
        // saves: the sub-agent's bracket too, where the document had a
        // sub-agent and its bracket is no longer the one stored.
        const bool scaglione = !prima.CodiceSubagente.isEmpty() && prima.ScaglioneSubagente != dopo.ScaglioneSubagente;
        if (!agente && !subagente)
            return {.rifiuto = T::CorrezioneScaglioneProvvigioniStampate.arg(oNessuno(prima.ScaglioneSubagente))};
        if (scaglione)
            return {.rifiuto = T::CorrezioneAgenteScaglioneProvvigioniStampate.arg(
                        oNessuno(prima.CodiceAgente), oNessuno(prima.CodiceSubagente), oNessuno(prima.ScaglioneSubagente))};
        return {.rifiuto = T::CorrezioneAgenteProvvigioniStampate.arg(oNessuno(prima.CodiceAgente),
                                                                      oNessuno(prima.CodiceSubagente))};
    }
    case FunzioniComuni::EsitoCorrezioneProvvigioni::DaConfermare: {
        const QString elenco = ElencoProvvigioniTolte(provvigioni.tolte);
        const ParoleTolte parole = paroleTolte(prima, dopo, provvigioni.tolte);
        return {.daTogliere = std::move(provvigioni.tolte),
                .domanda = T::DomandaProvvigioniTolte.arg(parole.diChi, elenco, parole.cosa, parole.diPrima),
                .senzaDomanda = T::ProvvigioniTolteSenzaDomanda.arg(parole.diChi, elenco, parole.diPrima)};
    }
    case FunzioniComuni::EsitoCorrezioneProvvigioni::Corretta: break;
    }
    return esito;
}

Rigenerazione PreparaRigenerazione(const DocumentoMemorizzato &documento)
{
    const Righe r = righeDi(documento);
    if (r.vuote())
        return Rigenerazione::Nuove;
    if (usoDi(r, Provvigioni::DelDocumento) != Uso::Nessuno)
        return Rigenerazione::Usate;
    togliRighe(r);
    return Rigenerazione::Sostituite;
}

} // namespace documents
