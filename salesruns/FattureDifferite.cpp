/*
 * Plans deferred invoices from the transport documents, and clears the marks left on them. Both
 * jobs walk the same range reader, which starts at a key, runs in key order and checks the series.
 * Planning then works in two passes: the first filters the documents and keeps the candidates in
 * memory with their summary groups, the second gives out invoice numbers and builds the plan
 * lines. The range reader and the number finder each keep a table open for their lifetime and
 * release it, with the locks, in their destructors.
 */
#include "FattureDifferite.h"
#include "ChiaveRiepilogo.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "dao.h"
#include "modRete.h"
#include "vb.h"
#include <optional>
#include <unordered_map>

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::ChiaveRiepilogo;
using FunzioniComuni::RigaFatturaDifferita;

namespace FattureDifferite {

// The empty text sorts before any other, so the same value serves as the start of the seek and as
// the lower bound of the later comparison.
QString LimiteInferioreSerie(const QString &daSerie)
{
    return daSerie == u"*"_s ? QString() : daSerie.trimmed();
}

// No bound and an empty bound differ: " " is trimmed to an empty text and then admits only
// documents without a series, while "*" lifts the limit altogether.
std::optional<QString> LimiteSuperioreSerie(const QString &aSerie)
{
    if (aSerie == u"*"_s)
        return std::nullopt;
    return aSerie.trimmed();
}

// Probes one number at a time: with 12 and 13 taken, a start of 12 gives 14. Gaps are filled,
// since the search stops at the first free number and not after the highest.
long NumeroLibero(long numero, const QString &serie)
{
    while (FunzioniComuni::EsisteFattura(qint64(numero), serie))
        ++numero;
    return numero;
}

NumeriFatture::NumeriFatture(const QString &serie) : serie_(serie)
{
    // Seek works only on a table-type recordset with a current index, so both are set here, before
    // any call of Libero.
    rs_ = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Fatture"_s, dao::dbOpenTable);
    rs_.Index(u"PrimaryKey"_s);
}

NumeriFatture::~NumeriFatture()
{
    rs_.Close();
    modRete::RilasciaBlocchiDB();
}

long NumeriFatture::Libero(long numero)
{
    for (;; ++numero) {
        rs_.Seek(u"="_s, {qint64(numero), serie_});
        if (rs_.NoMatch())
            return numero;
    }
}

namespace {

// The transport documents of the key range, read once in key order.
class IntervalloDdt {
public:
    // On an empty table the constructor returns before the fields are bound, so callers test
    // vuoto() before they read a record or a field.
    explicit IntervalloDdt(const Selezione &s)
        : s_(s), inferiore_(LimiteInferioreSerie(s.daSerie)), superiore_(LimiteSuperioreSerie(s.aSerie))
    {
        rs_ = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Documenti di trasporto"_s, dao::dbOpenTable);
        vuoto_ = rs_.Eof() && rs_.Bof();
        if (vuoto_)
            return;
        rs_.Index(u"PrimaryKey"_s);
        // The key is number first, then series, so the series bound only trims the first number.
        // Starting from 10/B, document 11/A still comes up, which is why serieNeiLimiti() is
        // checked at each record.
        rs_.Seek(u">="_s, {qint64(s.daNumero), inferiore_});
        nessuno_ = rs_.NoMatch();
        // The fields read at every record, found once.
        numero_.emplace(rs_.Fields(u"Numero"_s));
        serie_.emplace(rs_.Fields(u"Serie"_s));
        emessa_.emplace(rs_.Fields(u"Emessa fattura"_s));
        riepilogativa_.emplace(rs_.Fields(u"Fattura riepilogativa"_s));
    }
    ~IntervalloDdt()
    {
        rs_.Close();
        modRete::RilasciaBlocchiDB();
    }
    bool vuoto() const { return vuoto_; }
    bool nessuno() const { return nessuno_; }
    // The order of the tests matters: numero() reads the current record, so the end of the table
    // is ruled out first. As the number leads the key, the first one above the limit ends the
    // range.
    bool fine() const { return nessuno_ || rs_.Eof() || numero() > s_.aNumero; }
    void avanti() { rs_.MoveNext(); }
    dao::Recordset &recordset() { return rs_; }

    long numero() const { return long(numero_->Value().toDouble()); }
    const dao::Field &campoNumero() const { return *numero_; }
    QString serie() const
    {
        const vb::Variant v = serie_->Value();
        return v.isNullOrEmpty() ? QString() : v.toString();
    }
    // Its series lies within the bounds ("*": any), compared as text.
    bool serieNeiLimiti() const
    {
        // The comparison is case sensitive and by character code: with bounds A to B, "B1" and "b"
        // both fall outside.
        const QString sr = serie().trimmed();
        return QString::compare(sr, inferiore_) >= 0 && (!superiore_ || QString::compare(sr, *superiore_) <= 0);
    }
    int emessa() const { return intero(*emessa_); }
    int riepilogativa() const { return intero(*riepilogativa_); }
    // Must be called between Edit and Update of the same recordset.
    void marcaEmessa(int valore) { *emessa_ = vb::Variant(qint64(valore)); }

private:
    // A null or empty flag counts as 0, so a document whose flag was never set is treated as not
    // yet invoiced.
    static int intero(const dao::Field &campo)
    {
        const vb::Variant v = campo.Value();
        return v.isNullOrEmpty() ? 0 : int(v.toDouble());
    }

    const Selezione &s_;
    QString inferiore_;
    std::optional<QString> superiore_;
    dao::Recordset rs_;
    bool vuoto_ = false;
    bool nessuno_ = false;
    std::optional<dao::Field> numero_, serie_, emessa_, riepilogativa_;
};

// A document that passed the filters. `gruppo` is an index into the group list of Pianifica;
// `preso` stops a document taken by an earlier summary invoice from being invoiced again.
struct Candidato {
    QString numeroMostrato;   // as the field formatter shows it
    QString serie;
    QString data;
    bool riepilogativa = false;   // "Fattura riepilogativa" 1: opens a summary invoice
    int gruppo = -1;              // summary group (value not 0), else -1
    bool preso = false;
};

} // namespace

Risultato Pianifica(const Selezione &s, const std::function<void(const QString &)> &avanzamento)
{
    Risultato r;
    IntervalloDdt ddt(s);
    if (ddt.vuoto()) {
        r.esito = Esito::ArchivioVuoto;
        return r;
    }
    if (ddt.nessuno()) {
        r.esito = Esito::NessunDdtDaChiave;
        return r;
    }

    // One pass over the range: the documents that may be invoiced, in key
    // order, those that may join a summary invoice indexed by their 22 values
    // (a summary invoice takes, in key order, every untaken member of its
    // opener's group).
    QVector<Candidato> candidati;
    std::unordered_map<ChiaveRiepilogo, int> gruppi;
    QVector<QVector<int>> membri;
    const dao::Recordset &rs = ddt.recordset();
    const dao::Field tipoCliFor = rs.Fields(u"Tipo cli/for"_s), codiceCliente = rs.Fields(u"Codice Cliente"_s),
                     dataDdt = rs.Fields(u"Data"_s);
    const FunzioniComuni::LettoreChiaveRiepilogo chiave(rs);
    for (; !ddt.fine(); ddt.avanti()) {
        if (!ddt.serieNeiLimiti())
            continue;
        if (tipoCliFor.Value().toString().trimmed() == u"F"_s)   // a supplier's
            continue;
        // A blank code becomes 0 and is left out by any range that starts from 1.
        const long cliente = long(vb::Val(codiceCliente.Value().toString()));
        if (cliente < s.daCliente || cliente > s.aCliente)
            continue;
        const QDate data = dataDdt.Value().toDate();
        if (!data.isValid() || data < s.daData || data > s.aData)
            continue;
        const int emessa = ddt.emessa();
        // A leftover 3 hides the document from planning until Ripristina_Flag has cleared it.
        if (emessa == 1 || emessa == 2 || emessa == 3)
            continue;
        Candidato c;
        c.numeroMostrato = FunzioniComuni::FormattaCampo(ddt.campoNumero()).toString();
        c.serie = ddt.serie();
        c.data = data.toString(u"dd/MM/yyyy"_s);
        const int riepilogo = ddt.riepilogativa();
        c.riepilogativa = riepilogo == 1;
        // Any value other than 0 lets a document join a group, but only 1 opens a summary invoice.
        // A document with 2 that is met before an opener therefore gets an invoice of its own.
        if (riepilogo != 0) {
            // The size is taken before the push, so a new key gets the index its member list is
            // about to have. The same holds for the candidate's index below, stored before the
            // candidate itself is appended.
            const auto [it, nuovo] = gruppi.try_emplace(chiave(), int(membri.size()));
            if (nuovo)
                membri.push_back({});
            c.gruppo = it->second;
            membri[c.gruppo].push_back(int(candidati.size()));
        }
        candidati.push_back(c);
    }

    NumeriFatture numeri(s.serie);
    long numero = numeri.Libero(s.numero);
    r.primoNumero = numero;
    // `numero` is captured by reference, so the lines added before it moves on share one invoice
    // number. An empty series is written as one blank.
    auto riga = [&](Candidato &c) {
        c.preso = true;
        r.righe.push_back({QString::number(numero), s.serie.isEmpty() ? u" "_s : s.serie, s.data, c.numeroMostrato,
                           c.serie.isEmpty() ? u" "_s : c.serie, c.data, s.causale, s.descrizioneCausale.left(20)});
    };
    for (Candidato &c : candidati) {
        if (c.preso)
            continue;
        if (avanzamento)
            avanzamento(u"Elaborazione D.d.T. n. "_s + c.numeroMostrato + c.serie);
        // Checked before any line of this invoice is added; on failure the lines already built are
        // dropped too, so the caller never gets half a plan.
        if (!FunzioniComuni::NumeroAdattoAlPiano(numero)) {
            r.esito = Esito::NumeroTroppoGrande;
            r.righe.clear();
            return r;
        }
        // The opener belongs to its own group and is taken in this loop with the others. With
        // documents 1, 2 and 3 in one group and values 2, 1 and 2, document 1 is invoiced alone
        // and 2 and 3 share the next invoice.
        if (c.riepilogativa) {
            for (int i : membri[c.gruppo])
                if (!candidati[i].preso)
                    riga(candidati[i]);
        } else {
            riga(c);
        }
        // The search starts one past the number just used: the planned invoice is not in the table
        // yet, so the same number would still look free.
        numero = numeri.Libero(numero + 1);
        ++r.fatture;
    }
    return r;
}

// Customer and date limits of the selection are not applied here, so marks are cleared for every
// customer in the number and series range.
int Ripristina_Flag(const Selezione &s)
{
    IntervalloDdt ddt(s);
    if (ddt.vuoto() || ddt.nessuno())
        return 0;
    int tolti = 0;
    for (; !ddt.fine(); ddt.avanti()) {
        if (!ddt.serieNeiLimiti() || ddt.emessa() != 3)
            continue;
        dao::Recordset &rs = ddt.recordset();
        rs.Edit();
        ddt.marcaEmessa(0);
        rs.Update();
        ++tolti;
    }
    return tolti;
}

} // namespace FattureDifferite
