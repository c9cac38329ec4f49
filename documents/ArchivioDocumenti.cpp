#include "ArchivioDocumenti.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "DocumentoVendita.h"
#include "FigureEmesse.h"
#include "FunzioniComuniEvasione.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniPrezzi.h"
#include "FunzioniComuniServizi.h"
#include "LetturaRecord.h"
#include "RigaDocumento.h"
#include "RiferimentiCodici.h"
#include "ScadenzeProvvigioni.h"
#include "Testi.h"
#include "modRete.h"
#include "prompter.h"
#include "errore.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace documents {

using namespace Qt::Literals::StringLiterals;
using DocumentiVendita::TipoDi;
using DocumentiVendita::TipoDocumento;
using FunzioniComuni::RigheDaEvadere;
using vb::Variant;
namespace T = TestiDocumenti;

namespace {

const QString kMovimenti = u"Movimenti Magazzino"_s;

// The series as every key seeks it: one character, a blank for none.
QString serieChiave(const QString &serie)
{
    QString s = serie;
    return FunzioniComuni::AllineaSinistra(s, 1);
}

Variant dataONull(const QDate &d) { return d.isValid() ? Variant(d) : Variant::null(); }

double numero(const dao::Recordset &rs, const QString &campo)
{
    const Variant v = rs(campo).Value();
    return v.isNull() ? 0 : v.toDouble();
}

QString testoCampo(const dao::Recordset &rs, const QString &campo)
{
    const Variant v = rs(campo).Value();
    return v.isNull() ? QString() : v.toString();
}

void avviso(const QString &titolo, const QString &testo, int stile = forms::vbExclamation)
{
    FunzioniComuni::CursoreNormale();
    forms::Beep();
    forms::MsgBox(testo, stile, titolo);
}

// The number of the error being handled (inside a catch block).
int numeroErrore()
{
    try {
        throw;
    } catch (const vb::Errore &e) {   // the engine's errors too
        return e.Number();
    } catch (...) {
        return 0;
    }
}

// What ends a save or a deletion before its end: rolled back, then told
// (the title with `suffisso` after the window's caption).
struct Rinuncia {
    QString testo;
    QString suffisso = {};
};
struct TestataVariata {};
// A correction that would take away commission lines the user has not agreed
// to: rolled back, then asked (or refused where nobody is asked).
struct ProvvigioniDaTogliere {
    QVector<FunzioniComuni::RigaTolta> righe;
    QString domanda, senzaDomanda;
};

// ---------------------------------------------------------------- codes named

// The message the window's leave check gives for a code not on file, by the
// field of the header (or of the rows) that names it, and its title's suffix.
// The rows repeat the header's causal, counterparty, clerk and currency.
const QString kSenzaSuffisso;
struct AvvisoCodice {
    const char16_t *campo;
    const QString &testo;
    const QString &suffisso = kSenzaSuffisso;
    bool riga = false;
};
const AvvisoCodice kAvvisiCodici[] = {
    {u"Causale Magazzino", T::CausaleNonInArchivio, T::TitoloCausale},
    {u"Codice Cliente", T::CodiceControparteNonInArchivio},
    {u"Codice dest", T::CodiceNonInArchivio, T::TitoloSede},
    {u"Codice recap", T::CodiceNonInArchivio, T::TitoloSede},
    {u"Codice Banca", T::CodiceNonInArchivio},
    {u"Codice Agenzia", T::AgenziaNonInArchivio},
    {u"Numero Listino", T::ListinoNonInArchivio},
    {u"Codice Zona", T::ZonaNonInArchivio, T::TitoloZona},
    {u"Codice SottoZona", T::SottozonaNonInArchivio, T::TitoloSottozona},
    {u"Codice Iva Cliente", T::CodiceInesistente, T::TitoloIvaCliente},
    {u"Codice Pagamento", T::PagamentoNonInArchivio},
    {u"Cod Agente", T::AgenteNonInArchivio},
    {u"Cod SubAgente", T::SubagenteNonInArchivio},
    {u"Commesso", T::CodiceNonInArchivio},
    {u"Codice valuta", T::ValutaNonInArchivio, T::TitoloCodiceValuta},
    {u"Cod Vettore", T::CodiceNonInArchivio},
    {u"Cod Aspetto Beni", T::CodiceNonInArchivioEsclamativo},
    {u"Cod Causale Trasporto", T::CodiceNonInArchivioEsclamativo},
    {u"Cod Porto", T::CodiceNonInArchivioEsclamativo},
    {u"Cod Mezzo", T::CodiceNonInArchivio},
    {u"Codice Articolo", T::ArticoloNonInArchivio, kSenzaSuffisso, true},
    {u"Codice Iva", T::IvaInesistente, T::TitoloCodiceIva, true},
    {u"Contropartita", T::ContropartitaErrata, T::TitoloContropartita, true},
};

// The fields whose codes a save seeks: the header's or the rows'.
const QStringList &campiCodici(bool righe)
{
    static const auto campi = [](bool r) {
        QStringList c;
        for (const AvvisoCodice &a : kAvvisiCodici)
            if (a.riga == r)
                c << QString::fromUtf16(a.campo);
        return c;
    };
    static const QStringList testata = campi(false), righeDocumento = campi(true);
    return righe ? righeDocumento : testata;
}

// The refusal of a save that would name a code no longer on file, as the
// window tells it when the field is left (the counterparty's with its kind).
Rinuncia rinunciaPerCodice(const FunzioniComuni::CodiceNonInArchivio &c, const QString &tipoCliFor)
{
    for (const AvvisoCodice &a : kAvvisiCodici)
        if (c.campo.compare(QString::fromUtf16(a.campo), Qt::CaseInsensitive) == 0)
            return {(&a.testo == &T::CodiceControparteNonInArchivio
                         ? a.testo.arg(tipoCliFor == u"F"_s ? T::Fornitore : T::Cliente)
                         : a.testo)
                        + FunzioniComuni::RigoDelCodice(c),
                    a.suffisso};
    return {T::CodiceNonInArchivio + FunzioniComuni::RigoDelCodice(c)};
}

// The transport documents and the invoices made from commitments deliver
// their rows; a deferred invoice only repeats its transport documents'.
bool consegna(const QString &docVe)
{
    return docVe == u"DDT"_s || docVe == u"FATTURA"_s || docVe == u"FATTURA ACCOMPAGNATORIA"_s;
}

// A stored quantity and a line's are the same as the line shows them (to the
// company's quantity decimals).
bool stessaQuantitaMostrata(double memorizzata, double linea)
{
    return FunzioniComuni::FormattaQuantita(memorizzata) == FunzioniComuni::FormattaQuantita(linea);
}

// An order's or commitment's own lines carry their identity: the row they
// were loaded from (its document's number and series, its identity).
std::optional<int> identitaPropria(const QString &linea, long numero, const QString &serie)
{
    if (RigaDocumento::Campo(linea, Colonna::RigaOrim).isEmpty()
        || qint64(RigaDocumento::Valore(linea, Colonna::NumeroOrim)) != numero
        || RigaDocumento::Campo(linea, Colonna::SerieOrim) != serie.trimmed())
        return std::nullopt;
    return int(RigaDocumento::Valore(linea, Colonna::RigaOrim));
}

// ---------------------------------------------------------------- rows

// The columns of a stored row the save writes, in the order of the values
// of scriviRiga.
constexpr const char16_t *kColonneRigaScritta[] = {
    u"Numero Riga", u"Numero", u"Serie", u"Tipo documento", u"Flag Storno", u"Data Documento", u"Data Registrazione",
    u"Causale Magazzino", u"Descrizione Causale", u"Numero Movimento", u"Tipo cli/for", u"Codice Cliente",
    u"Ragione Sociale", u"Commesso", u"Codice valuta", u"Cambio", u"Codice Articolo", u"Descrizione articolo",
    u"Unita Misura", u"Quantità", u"Prezzo Unitario", u"Codice Iva", u"Importo", u"1°sconto", u"2°sconto",
    u"Scorporo iva", u"Perc Provvigioni", u"Numero Colli", u"Moltiplicatore", u"Data Evasione", u"Quantità Evasa",
    u"Descrizione articolo 2", u"Numero Orim", u"Serie Orim", u"Riga Orim", u"Lotto", u"Contropartita",
};

// The fields of a stored row, found once for a save.
struct CampiRiga {
    explicit CampiRiga(const dao::Recordset &rs)
    {
        for (const char16_t *nome : kColonneRigaScritta)
            campi.push_back(rs(QString::fromUtf16(nome)));
    }
    std::vector<dao::Field> campi;
};

// One row as a save writes it: the line's fields, the document's, and the
// row's place (number, letter, movement, causal).
struct PostoRiga {
    int numeroRiga = 0;
    QString tipoDocumento;
    long movimento = 0;
    QString causale;
    QString descrizioneCausale;
};

void scriviRiga(CampiRiga &campi, const DocumentoDaSalvare &d, const RigaDocumento &r, const PostoRiga &p)
{
    const DatiRighe &dr = d.datiRighe;
    const Variant giorno = dataONull(dr.data);
    const Variant valori[] = {
        p.numeroRiga,
        qint64(d.numero),
        d.serie.trimmed(),
        p.tipoDocumento,
        false,
        giorno,
        giorno,
        p.causale,
        p.descrizioneCausale,
        qint64(p.movimento),
        dr.tipoCliFor,
        dr.codiceCliente,
        dr.ragioneSociale,
        dr.commesso,
        dr.valuta,
        dr.cambio,
        r[Colonna::Codice],
        r[Colonna::Descrizione],
        r[Colonna::UnitaMisura],
        r.Numero(Colonna::Quantita),
        vb::Currency(r.Numero(Colonna::Prezzo)),
        r[Colonna::CodiceIva],
        vb::Currency(r.Numero(Colonna::Importo)),
        r.Numero(Colonna::Sconto1),
        r.Numero(Colonna::Sconto2),
        dr.scorporoIva,
        r.Numero(Colonna::Provvigione),
        r.Numero(Colonna::Colli),
        r.Numero(Colonna::Moltiplicatore),
        dataONull(DataDaColonna(r[Colonna::DataEvasione])),
        r.Numero(Colonna::QuantitaEvasa),
        r[Colonna::Descrizione2],
        r.Numero(Colonna::NumeroOrim),
        r[Colonna::SerieOrim],
        r.Numero(Colonna::RigaOrim),
        r[Colonna::Lotto],
        r[Colonna::Contropartita],
    };
    static_assert(std::size(valori) == std::size(kColonneRigaScritta));
    for (size_t i = 0; i < std::size(valori); ++i)
        campi.campi[i] = valori[i];
}

// ---------------------------------------------------------------- taking back

// An order's or commitment's row as taking it back found it.
struct RigaTolta {
    QString articolo;
    double quantita = 0;
    double evasa = 0;
    FunzioniComuni::ValoreRigaOrdine valore;   // what the row was worth, for its evasion's value
};

// What taking back the stored rows found.
struct RigheTolte {
    long movimento = 0;          // their movement (0: none stored)
    bool conOrigine = false;     // a row named an origin row
    int identitaMassima = -1;    // the highest identity of an order's or commitment's rows
    QHash<int, RigaTolta> evase; // an order's or commitment's rows, by identity
};

// Takes back every stored row of the document (number, series as sought,
// letter), past a gap in the row numbers too: an order or commitment row
// with an evaded quantity whose identity is not among `tenute` (none when the
// document goes) leaves a compensating movement of it; each row is posted
// reversed and deleted, the codes it named given to `codici` (a save's) as
// the document's own. Raises on a failed posting.
RigheTolte stornaRighe(long numeroDoc, const QString &serie, const QString &lettera, const QSet<int> *tenute, long hwnd,
                       const QString &titolo, FunzioniComuni::CodiciNominati *codici = nullptr)
{
    RigheTolte tolte;
    const bool ordine = lettera == u"O"_s || lettera == u"I"_s;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        FunzioniComuni::IstruzioneRigheDocumento(), dao::dbOpenDynaset, 0, {qint64(numeroDoc), serie, lettera});
    for (; !rs.Eof(); rs.MoveNext()) {
        if (codici)
            codici->Memorizzato(rs);
        tolte.conOrigine = tolte.conOrigine || numero(rs, u"Numero Orim"_s) != 0;
        if (ordine) {
            const int identita = FunzioniComuni::IdentitaRigaOrdine(
                numeroDoc, serie, int(numero(rs, u"Numero Riga"_s)), qint64(numero(rs, u"Numero Orim"_s)),
                testoCampo(rs, u"Serie Orim"_s), int(numero(rs, u"Riga Orim"_s)));
            tolte.identitaMassima = std::max(tolte.identitaMassima, identita);
            const double evasa = numero(rs, u"Quantità Evasa"_s);
            tolte.evase.insert(identita, {testoCampo(rs, u"Codice Articolo"_s), numero(rs, u"Quantità"_s), evasa,
                                          FunzioniComuni::LeggiValoreRigaOrdine([&rs](const QString &c) { return rs(c).Value(); })});
            if (evasa > 0 && !(tenute && tenute->contains(identita)))
                FunzioniComuni::CancellaMovimentoMagazzino(hwnd, titolo, rs, FunzioniComuni::NuovoNumeroMovimento(), 0,
                                                           std::nullopt, false, evasa);
        }
        tolte.movimento = long(numero(rs, u"Numero Movimento"_s));
        FunzioniComuni::InvertiFlagStorno(rs);
        FunzioniComuni::RegistraMovimentoMagazzino(rs, hwnd);
        rs.Delete();
    }
    rs.Close();
    return tolte;
}

// The highest identity an order's or commitment's rows have had under its
// letter, number and series, those just taken back (`tolte`) included.
int ultimaIdentita(const QString &lettera, long numeroDoc, const QString &serie, const RigheTolte &tolte)
{
    return std::max(tolte.identitaMassima, FunzioniComuni::UltimaIdentitaData(lettera, numeroDoc, serie));
}

// One evasion row as stored under movement X + 1.
struct RigaEvasione {
    int riga = 0;
    qint64 numeroOrim = 0;
    QString serieOrim;
    int rigaOrim = 0;
    QString articolo;
    double quantita = 0;
    double moltiplicatore = 0;
};

// The evasion rows of the document under `movimento` (X + 1); nothing when
// that movement holds a row that is no evasion row of the document (X + 1
// was not reserved by it).
QVector<RigaEvasione> righeEvasione(long movimento, long numeroDoc, const QString &serie)
{
    QVector<RigaEvasione> righe;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Numero Riga], [Tipo documento], Numero, Serie, [Numero Orim], [Serie Orim], [Riga Orim], "
        "[Codice Articolo], [Quantità], Moltiplicatore FROM [Movimenti Magazzino] WHERE [Numero Movimento] = ? "
        "ORDER BY [Numero Riga]"_s,
        dao::dbOpenForwardOnly, 0, {qint64(movimento)});
    for (; !rs.Eof(); rs.MoveNext()) {
        RigaEvasione r;
        r.numeroOrim = qint64(numero(rs, u"Numero Orim"_s));
        if (testoCampo(rs, u"Tipo documento"_s) != u"M"_s || qint64(numero(rs, u"Numero"_s)) != numeroDoc
            || testoCampo(rs, u"Serie"_s).trimmed() != serie.trimmed() || r.numeroOrim == 0) {
            righe.clear();
            break;
        }
        r.riga = int(numero(rs, u"Numero Riga"_s));
        r.serieOrim = testoCampo(rs, u"Serie Orim"_s).trimmed();
        r.rigaOrim = int(numero(rs, u"Riga Orim"_s));
        r.articolo = testoCampo(rs, u"Codice Articolo"_s).trimmed();
        r.quantita = numero(rs, u"Quantità"_s);
        r.moltiplicatore = numero(rs, u"Moltiplicatore"_s);
        righe.push_back(r);
    }
    rs.Close();
    return righe;
}

// Takes back the evasion rows of the document under `movimento`: each
// gives back what it released to its commitment row, or to the compensating
// movements of that row when it is gone (RigheDaEvadere::TogliRigaEvasione).
// True when there was an evasion.
bool togliEvasione(long movimento, long numeroDoc, const QString &serie, RigheDaEvadere &origini, long hwnd)
{
    const QVector<RigaEvasione> righe = righeEvasione(movimento, numeroDoc, serie);
    if (righe.isEmpty())
        return false;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(kMovimenti, dao::dbOpenTable);
    rs.Index(u"Key Movimenti"_s);
    for (const RigaEvasione &r : righe) {
        rs.Seek(u"="_s, {qint64(movimento), r.riga});
        if (rs.NoMatch())
            continue;
        RigheDaEvadere::TogliRigaEvasione(rs, origini.Trova(u"I"_s, r.numeroOrim, r.serieOrim, r.rigaOrim, r.articolo),
                                          hwnd);
    }
    rs.Close();
    return true;
}

// The evasion causal of a commitment, from "Causali Evasione" by its header's
// causal; a missing record is told when `avvisa`, and gives the empty text.
// None when the commitment is no longer on file.
std::optional<QString> causaleEvasione(qint64 numeroImpegno, const QString &serie, bool avvisa)
{
    QString causale;
    {
        QString s = serie;
        const FunzioniComuni::TestataLetta impegno(u"IMPEGNO"_s, {u"ORDINE"_s, u"IMPEGNO"_s}, numeroImpegno, s);
        if (!impegno.trovato())
            return std::nullopt;
        causale = impegno->testo(u"Causale Magazzino"_s);
    }
    return avvisa ? FunzioniComuni::EsisteCausaleEvasione(causale)
                  : FunzioniComuni::TestoRecord(u"Causali Evasione"_s, {causale.trimmed()}, u"Causale evasione"_s);
}

QString chiaveImpegno(qint64 numero, const QString &serie) { return QString::number(numero) + u'|' + serie.trimmed(); }

// A generated document copies its header and rows from its sources: the
// transport documents a deferred invoice holds, the commitments a document
// made from them delivers, the contracts an invoice is made from. What they
// name as they stand in the save's transaction the new document names as
// its own, as a stored document names what it held: an older file's source
// naming a code no longer on file is generated as before. What the run took
// anew (the counterparty's current data, a payment typed, the run's causal)
// is still sought.
void codiciDelleSorgenti(const DocumentoDaSalvare &d, FunzioniComuni::CodiciNominati &testata,
                         FunzioniComuni::CodiciNominati &righe)
{
    dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
    // The header tables of the sources, each opened once.
    QHash<QString, dao::Recordset> testate;
    const auto sorgente = [&](const TipoDocumento &tipo, qint64 numero, const QString &serie) {
        auto t = testate.find(tipo.Tabella);
        if (t == testate.end()) {
            t = testate.insert(tipo.Tabella, db.OpenRecordset(tipo.Tabella, dao::dbOpenTable));
            t->Index(u"PrimaryKey"_s);
        }
        t->Seek(u"="_s, {numero, serie});
        if (!t->NoMatch())
            testata.Memorizzato(*t);
        dao::Recordset rs = db.OpenRecordset(FunzioniComuni::IstruzioneRigheDocumento(), dao::dbOpenForwardOnly, 0,
                                             {numero, serie, tipo.TipoMovimento});
        for (; !rs.Eof(); rs.MoveNext())
            righe.Memorizzato(rs);
        rs.Close();
    };
    for (const FunzioniComuni::DdtLetto &ddt : d.ddtFatturati)
        sorgente(*TipoDi(u"DDT"_s), qint64(std::llround(ddt.numero)), serieChiave(ddt.serie));
    if (d.evadeImpegni && d.stato != StatoArchivio::Memorizzato) {
        QSet<QString> letti;
        for (const QString &l : d.righe) {
            const qint64 n = qint64(RigaDocumento::Valore(l, Colonna::NumeroOrim));
            const QString s = serieChiave(RigaDocumento::Campo(l, Colonna::SerieOrim));
            if (n == 0 || letti.contains(chiaveImpegno(n, s)))
                continue;
            letti.insert(chiaveImpegno(n, s));
            sorgente(*TipoDi(u"IMPEGNO"_s), n, s);
        }
    }
    // A contract names the customer and the VAT code of its row.
    if (!d.contrattiFatturati.isEmpty()) {
        dao::Recordset rs = db.OpenRecordset(u"Contratti periodici"_s, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        for (const FunzioniComuni::ContrattoLetto &c : d.contrattiFatturati) {
            rs.Seek(u"="_s, {c.codice.trimmed(), c.cliente.trimmed()});
            if (rs.NoMatch())
                continue;
            testata.Memorizzato(rs);
            righe.Memorizzato(rs);
        }
        rs.Close();
    }
    for (dao::Recordset &t : testate)
        t.Close();
}

// ---------------------------------------------------------------- the save

enum class Fase { Altro, Storno, Movimentazione };

// The save's transaction; a stored header stamped by another window or
// station that the user has not agreed to overwrite, as it stands now, raises
// TestataVariata. Every code the header and the rows name that the document
// as stored did not is sought in its registry here, after the stamp's
// question too: one another station deleted since the window read it raises
// CodiceNonInArchivio. The commitments a new document made from them names
// that it does not evade, as the transaction finds them, go into `nonEvasi`:
// those no longer on file, and those without the rows its lines came from;
// what a correction of a stored invoice has to tell, into `avvisoCorrezione`.
// A correction that would take away commission lines other than
// `tolteAccettate` (the lines the user agreed to, as they stand now) raises
// ProvvigioniDaTogliere.
void salva(DocumentoDaSalvare &d, const TipoDocumento &tipo, long hwnd, const QString &titolo,
           modRete::ScritturaMarcata &marca, FunzioniComuni::OrdiniNonEvasi &nonEvasi, QString &avvisoCorrezione,
           const QVector<FunzioniComuni::RigaTolta> &tolteAccettate, Fase &fase)
{
    nonEvasi = {};
    avvisoCorrezione.clear();
    dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
    modRete::Transazione transazione;
    // Each row's posting reads the causal and the date of the opening
    // balances: once for the document, in its transaction.
    FunzioniComuni::PostingInUnaTransazione unaLettura;
    if (d.stato == StatoArchivio::Nuovo)
        d.numero = Trova_numero_doc_libero(d.docVe, d.numero, d.serie);
    const QString serie = serieChiave(d.serie);

    FunzioniComuni::CodiciNominati codiciTestata(tipo.Tabella, campiCodici(false));
    FunzioniComuni::CodiciNominati codiciRighe(kMovimenti, campiCodici(true));
    codiciDelleSorgenti(d, codiciTestata, codiciRighe);
    dao::Recordset testata = db.OpenRecordset(tipo.Tabella, dao::dbOpenTable);
    testata.Index(u"PrimaryKey"_s);
    testata.Seek(u"="_s, {qint64(d.numero), serie});
    const bool aggiunta = testata.NoMatch();
    std::optional<DocumentoMemorizzato> prima;
    if (aggiunta) {
        testata.AddNew();
    } else {
        // A new document never takes the place of a stored one.
        if (d.stato != StatoArchivio::Memorizzato)
            throw Rinuncia{T::DocumentoEsistente};
        // What is compared is the header with its rows.
        if (!marca.Libera(marca.MarcaAltrui(testata), [&] {
                return modRete::ContenutoRecord(testata)
                       + modRete::ContenutoDi(FunzioniComuni::IstruzioneRigheDocumento(),
                                              {qint64(d.numero), serie, tipo.TipoMovimento});
            }))
            throw TestataVariata{};
        if (tipo.Fattura())
            prima = LeggiDocumentoMemorizzato(testata);
        codiciTestata.Memorizzato(testata);
        testata.Edit();
    }
    testata(u"Tipo documento"_s) = d.docVe;
    testata(u"Numero"_s) = qint64(d.numero);
    testata(u"Serie"_s) = d.serie.trimmed();
    // The record of the rule, decimals and codes of the figures, on a file
    // whose header has its fields (a file not realigned since lacks them).
    const dao::Fields campiTestata = testata.Fields();
    for (const auto &[campo, valore] : std::as_const(d.testata))
        if (!CampoDelleFigure(campo) || campiTestata.contains(campo))
            testata(campo) = valore;
    const std::optional<DocumentoMemorizzato> dopo =
        prima ? std::optional(LeggiDocumentoMemorizzato(testata)) : std::nullopt;
    codiciTestata.Verifica(testata);
    modRete::MarcaRecord(testata, hwnd);
    testata.Update();
    testata.Close();
    // A corrected date, counterparty, agent or sub-agent goes into the
    // maturities and commissions of the first print, or the correction is
    // refused.
    if (prima) {
        EsitoCorrezione correzione = RiportaCorrezione(*prima, *dopo, tolteAccettate);
        if (!correzione.rifiuto.isEmpty())
            throw Rinuncia{correzione.rifiuto};
        if (!correzione.daTogliere.isEmpty())
            throw ProvvigioniDaTogliere{std::move(correzione.daTogliere), std::move(correzione.domanda),
                                        std::move(correzione.senzaDomanda)};
        avvisoCorrezione = std::move(correzione.avviso);
    }

    const bool ordine = tipo.TipoMovimento == u"O"_s || tipo.TipoMovimento == u"I"_s;
    QSet<int> tenute;
    if (ordine)
        for (const QString &l : std::as_const(d.righe))
            if (const std::optional<int> i = identitaPropria(l, d.numero, d.serie))
                tenute.insert(*i);
    fase = Fase::Storno;
    const RigheTolte tolte = stornaRighe(d.numero, serie, tipo.TipoMovimento, &tenute, hwnd, titolo, &codiciRighe);
    dao::Recordset rs = db.OpenRecordset(kMovimenti, dao::dbOpenTable);
    rs.Index(u"PrimaryKey"_s);
    CampiRiga campi(rs);
    // A new document made from commitments reserves X + 1 for its evasion
    // with X; a stored one finds its evasion there.
    RigheDaEvadere origini;
    const bool nuovaEvasione = d.evadeImpegni && d.stato != StatoArchivio::Memorizzato && consegna(d.docVe);
    bool evade = nuovaEvasione;
    if (!nuovaEvasione && tolte.movimento != 0 && tolte.conOrigine && consegna(d.docVe))
        evade = togliEvasione(tolte.movimento + 1, d.numero, serie, origini, hwnd);
    d.numeroMovimento = nuovaEvasione           ? FunzioniComuni::NuoviNumeriMovimento(2)
                        : tolte.movimento != 0 ? tolte.movimento
                                               : FunzioniComuni::NuovoNumeroMovimento();

    const QString giorno = d.datiRighe.data.toString(u"dd/MM/yyyy"_s);
    // An identity is never given out twice under the document's number: a
    // row added takes one above every identity its number has had.
    int identita = ordine ? ultimaIdentita(tipo.TipoMovimento, d.numero, d.serie, tolte) : -1;
    for (const int i : std::as_const(tenute))
        identita = std::max(identita, i);
    PostoRiga posto{0, tipo.TipoMovimento, d.numeroMovimento, d.datiRighe.causale, d.datiRighe.descrizioneCausale};
    // The lines as stored: an order's or commitment's with each row's identity.
    QStringList salvate = d.righe;
    // An order's or commitment's row kept with an evaded quantity, at the
    // value its evasion took and at the value the row now gives it.
    struct EvasaRiprezzata {
        int riga = 0;
        double evasa = 0;
        vb::Currency presa, nuova;
    };
    QVector<EvasaRiprezzata> riprezzate;
    for (int j = 0; j < d.righe.size(); ++j) {
        RigaDocumento r = RigaDocumento::DaLinea(d.righe[j]);
        // An order's or commitment's row stored before keeps its identity and
        // the evaded quantity the deliveries gave it (not what the window
        // read: one may have come since). Any other, a row no longer stored
        // too (another window's save or deletion took it), is a row added: a
        // new identity, which nothing delivers.
        double evasa = 0;
        const FunzioniComuni::ValoreRigaOrdine *valorePrima = nullptr;
        if (ordine) {
            std::optional<int> propria = identitaPropria(d.righe[j], d.numero, d.serie);
            if (const auto memorizzata = propria ? tolte.evase.constFind(*propria) : tolte.evase.constEnd();
                memorizzata != tolte.evase.constEnd()) {
                evasa = memorizzata->evasa;
                valorePrima = &memorizzata->valore;
                // Never changed to another article, nor below, than what was
                // delivered as it stands now: the window checked what it
                // read. A row saved as it stands is kept, an older file's
                // evaded above its quantity too.
                if (evasa != 0
                    && memorizzata->articolo.trimmed().compare(r[Colonna::Codice].trimmed(), Qt::CaseInsensitive) != 0)
                    throw Rinuncia{T::SostituzioneEvasa};
                if (evasa != 0 && evasa > r.Numero(Colonna::Quantita) + 1e-9
                    && !stessaQuantitaMostrata(memorizzata->quantita, r.Numero(Colonna::Quantita)))
                    throw Rinuncia{T::QuantitaInferioreEvasa};
            } else {
                propria.reset();
            }
            if (!propria && identita >= FunzioniComuni::kIdentitaMassima)
                throw Rinuncia{T::RigheEsaurite};
            r[Colonna::NumeroOrim] = QString::number(d.numero);
            r[Colonna::SerieOrim] = d.serie.trimmed();
            r[Colonna::RigaOrim] = QString::number(propria ? *propria : ++identita);
            // The line handed back shows what is stored: a row added as one typed in.
            r[Colonna::QuantitaEvasa] = propria ? FunzioniComuni::FormattaQuantita(evasa) : QString();
            salvate[j] = r.Linea();
        }
        fase = Fase::Altro;
        rs.AddNew();
        posto.numeroRiga = j;
        scriviRiga(campi, d, r, posto);
        if (ordine)
            rs(u"Quantità Evasa"_s) = evasa;   // to the millionth, not as the line shows it
        codiciRighe.VerificaRiga(rs, j, d.righeNonCodificate.contains(j));
        fase = Fase::Movimentazione;
        FunzioniComuni::RegistraMovimentoMagazzino(rs, hwnd);
        fase = Fase::Altro;
        modRete::MarcaRecord(rs, hwnd);
        if (valorePrima && evasa > 0) {
            const FunzioniComuni::ValoreRigaOrdine ora =
                FunzioniComuni::LeggiValoreRigaOrdine([&rs](const QString &c) { return rs(c).Value(); });
            riprezzate.push_back({j, evasa, FunzioniComuni::ValoreEvaso(*valorePrima, evasa), FunzioniComuni::ValoreEvaso(ora, evasa)});
        }
        rs.Update();
        const QString codice = r[Colonna::Codice].toUpper();
        // Descriptive and comment rows carry no price.
        if (d.ultimiPrezzi && codice != u"-D"_s && codice != u"-M"_s)
            FunzioniComuni::AggiornaUltimoPrezzo(d.tipoUltimiPrezzi, d.datiRighe.codiceCliente, codice, giorno,
                                                 vb::Currency(r.Numero(Colonna::Prezzo)), r.Numero(Colonna::Sconto1),
                                                 r.Numero(Colonna::Sconto2), hwnd);
    }

    // What the evasion of a row kept took off the ordered or committed value
    // is the row's own value for its evaded quantity: a row saved at another
    // value has it repriced, so that what is left is the open part at the
    // row's value, and taking the evasion back later gives back what it took.
    if (std::any_of(riprezzate.cbegin(), riprezzate.cend(), [](const EvasaRiprezzata &e) { return e.presa != e.nuova; })) {
        const QString causaleEvasione = FunzioniComuni::TestoRecord(u"Causali Evasione"_s, {d.datiRighe.causale.trimmed()},
                                                                    u"Causale evasione"_s)
                                            .trimmed();
        for (const EvasaRiprezzata &e : std::as_const(riprezzate)) {
            if (e.presa == e.nuova || causaleEvasione.isEmpty())
                continue;
            dao::Recordset riga = db.OpenRecordset(
                u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = ? AND [Numero Riga] = ? AND [Tipo documento] = ?"_s,
                dao::dbOpenSnapshot, 0, {qint64(d.numeroMovimento), e.riga, tipo.TipoMovimento});
            fase = Fase::Movimentazione;
            FunzioniComuni::RiprezzaEvasione(riga, d.numero, d.serie, e.riga, causaleEvasione, e.evasa, e.presa, e.nuova, hwnd);
            fase = Fase::Altro;
            riga.Close();
        }
    }

    if (evade) {
        // Each line from a commitment row still there delivers it again. A
        // commitment no longer on file delivers nothing, nor does one whose
        // row the line came from was removed or replaced (the commitment
        // typed again under its number, its rows made anew): those lines are
        // stored as they stand, ordinary rows. A new document tells which.
        QHash<QString, QString> causali;
        QHash<QString, QString> descrizioni;
        PostoRiga evasione{0, u"M"_s, d.numeroMovimento + 1, {}, {}};
        const QString tipoCliFor = d.datiRighe.tipoCliFor == u"C"_s || d.datiRighe.tipoCliFor == u"F"_s
                                       ? d.datiRighe.tipoCliFor
                                       : QString();
        for (int j = 0; j < d.righe.size(); ++j) {
            RigaDocumento r = RigaDocumento::DaLinea(d.righe[j]);
            const qint64 numeroOrim = qint64(r.Numero(Colonna::NumeroOrim));
            if (numeroOrim == 0 || r[Colonna::Codice].toUpper() == u"-D"_s)
                continue;
            const QString chiave = chiaveImpegno(numeroOrim, r[Colonna::SerieOrim]);
            auto causale = causali.constFind(chiave);
            if (causale == causali.cend()) {
                const std::optional<QString> letta = causaleEvasione(numeroOrim, r[Colonna::SerieOrim], false);
                if (!letta && nuovaEvasione)
                    nonEvasi.Cancellato(numeroOrim, r[Colonna::SerieOrim]);
                causale = causali.insert(chiave, letta.value_or(QString()).trimmed());
            }
            evasione.causale = *causale;
            if (evasione.causale.isEmpty())
                continue;
            const int rigaOrim = int(r.Numero(Colonna::RigaOrim));
            RigheDaEvadere::Riga *o = origini.Trova(u"I"_s, numeroOrim, r[Colonna::SerieOrim], rigaOrim, r[Colonna::Codice]);
            if (!o) {
                // (A line changed into another article is the user's own ordinary row.)
                if (nuovaEvasione && !origini.HaIdentita(u"I"_s, numeroOrim, r[Colonna::SerieOrim], rigaOrim))
                    nonEvasi.Variato(numeroOrim, r[Colonna::SerieOrim]);
                continue;
            }
            if (!descrizioni.contains(evasione.causale))
                descrizioni.insert(evasione.causale, FunzioniComuni::DescrizioneCausale(evasione.causale));
            evasione.descrizioneCausale = descrizioni.value(evasione.causale);
            // The row carries what the line released, and takes off the
            // commitment row's own value for it (ImportoEvasione), as its
            // posting (the document's rate, the row's VAT) takes it.
            const double quantita = r.Numero(Colonna::Quantita);
            const double prima = o->evasa;
            const double rilasciata = RigheDaEvadere::Evadi(*o, quantita, r.Numero(Colonna::Moltiplicatore));
            fase = Fase::Altro;
            rs.AddNew();
            evasione.numeroRiga = j;
            scriviRiga(campi, d, r, evasione);
            if (rilasciata != quantita)
                rs(u"Quantità"_s) = rilasciata;
            rs(u"Importo"_s) = FunzioniComuni::ImportoEvasione(o->valore, prima, o->evasa, d.datiRighe.scorporoIva,
                                                               r[Colonna::CodiceIva], d.datiRighe.cambio);
            rs(u"Tipo cli/for"_s) = tipoCliFor;
            rs(u"Commesso"_s) = Variant::null();
            rs(u"Quantità Evasa"_s) = 0;
            rs(u"Data Evasione"_s) = Variant::null();
            fase = Fase::Movimentazione;
            FunzioniComuni::RegistraMovimentoMagazzino(rs, hwnd);
            fase = Fase::Altro;
            modRete::MarcaRecord(rs, hwnd);
            rs.Update();
        }
    }
    origini.Scrivi();
    rs.Close();
    if (ordine && identita >= 0)
        FunzioniComuni::RegistraUltimaIdentita(tipo.TipoMovimento, d.numero, d.serie, identita);
    if (aggiunta)
        Aggiorna_numerazione_doc(d.codiceNumerazione, d.serie, d.numero, d.datiRighe.data);

    // The transport documents and contracts a generated invoice holds are
    // marked with it, each only while still as the invoice read it (3197
    // names one changed meanwhile: nothing is saved).
    FunzioniComuni::SegnaSorgentiFatturate(d.ddtFatturati, d.contrattiFatturati, hwnd);
    transazione.Conferma();
    d.righe = std::move(salvate);
}

} // namespace

// ---------------------------------------------------------------- numbering

long Trova_numero_doc_libero(const QString &docVe, long inizio, const QString &serie)
{
    const TipoDocumento *tipo = TipoDi(docVe);
    FunzioniComuni::RecordLetto testate(tipo->Tabella, {Variant(qint64(inizio)), serieChiave(serie)});
    dao::Recordset &rs = testate.recordset();
    while (!rs.NoMatch()) {
        inizio = long(numero(rs, u"Numero"_s)) + 1;
        rs.Seek(u"="_s, {Variant(qint64(inizio)), serieChiave(serie)});
    }
    return inizio == 0 ? 1 : inizio;
}

void Aggiorna_numerazione_doc(const QString &codiceNumerazione, const QString &serie, long numeroDoc, const QDate &giorno)
{
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    FunzioniComuni::RecordLetto progressivo(u"Numerazione Progressiva"_s, {codiceNumerazione, serieChiave(serie)},
                                            u"Key Numero Documento"_s);
    dao::Recordset &rs = progressivo.recordset();
    progressivo.trovato() ? rs.Edit() : rs.AddNew();
    rs(u"Tipo di Documento"_s) = codiceNumerazione;
    rs(u"Serie"_s) = serie.trimmed();
    rs(u"Numero Documento"_s) = qint64(numeroDoc);
    rs(u"Data Documento"_s) = dataONull(giorno);
    rs.Update();
}

// ---------------------------------------------------------------- save

EsitoArchivio SalvaDocumento(DocumentoDaSalvare &d, long hwnd, const QString &titolo)
{
    const TipoDocumento *tipo = TipoDi(d.docVe);
    if (!tipo)
        return EsitoArchivio::Fallito;
    // Nothing of a year already closed is changed, nothing is written into one.
    QString rifiuto = d.stato == StatoArchivio::Memorizzato
                          ? FunzioniComuni::RifiutoEsercizioChiusoDocumento(qint64(d.numero), d.serie, tipo->TipoMovimento)
                          : QString();
    if (rifiuto.isEmpty() && !d.righe.isEmpty())
        rifiuto = FunzioniComuni::RifiutoEsercizioChiuso(d.datiRighe.data, d.datiRighe.causale);
    if (!rifiuto.isEmpty()) {
        avviso(titolo, rifiuto);
        return EsitoArchivio::Fallito;
    }
    // A new document made from commitments needs the evasion causal of each:
    // one missing is told, and refuses the save, before anything is locked.
    // A commitment deleted meanwhile needs none (the save finds it gone).
    if (d.evadeImpegni && d.stato != StatoArchivio::Memorizzato && consegna(d.docVe)) {
        QSet<QString> letti;
        for (const QString &l : std::as_const(d.righe)) {
            const qint64 n = qint64(RigaDocumento::Valore(l, Colonna::NumeroOrim));
            const QString s = RigaDocumento::Campo(l, Colonna::SerieOrim);
            if (n == 0 || letti.contains(chiaveImpegno(n, s)))
                continue;
            letti.insert(chiaveImpegno(n, s));
            if (const std::optional<QString> c = causaleEvasione(n, s, true); c && c->trimmed().isEmpty())
                return EsitoArchivio::Fallito;
        }
    }

    const long numeroProposto = d.numero;
    const auto rinuncia = [&](const Rinuncia &r) {
        d.numero = numeroProposto;
        modRete::RilasciaBlocchiDB();
        avviso(titolo + r.suffisso, r.testo);
        return EsitoArchivio::Fallito;
    };
    // Another window's or station's work on the stored document, seen as it
    // stands in the save's transaction: asked once that has ended.
    modRete::ScritturaMarcata marca(hwnd);
    FunzioniComuni::OrdiniNonEvasi nonEvasi;
    QString avvisoCorrezione;
    // The commission lines a correction takes away: asked once the
    // transaction has ended, and taken only as the next run finds them.
    QVector<FunzioniComuni::RigaTolta> tolteAccettate;
    for (;;) {
        Fase fase = Fase::Altro;
        try {
            FunzioniComuni::CursoreClessidraTemporaneo clessidra;
            FunzioniComuni::PostingSenzaMessaggi senzaMessaggi;
            salva(d, *tipo, hwnd, titolo, marca, nonEvasi, avvisoCorrezione, tolteAccettate, fase);
        } catch (const TestataVariata &) {
            d.numero = numeroProposto;
            modRete::RilasciaBlocchiDB();
            if (!marca.Chiedi())
                return EsitoArchivio::Rinunciato;
            continue;
        } catch (const ProvvigioniDaTogliere &p) {
            d.numero = numeroProposto;
            modRete::RilasciaBlocchiDB();
            if (!d.chiediProvvigioniTolte) {
                avviso(titolo, p.senzaDomanda);
                return EsitoArchivio::Fallito;
            }
            FunzioniComuni::CursoreNormale();
            forms::Beep();
            // It takes away what the print made: Enter keeps it, as "No" does.
            if (forms::MsgBox(p.domanda, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, titolo)
                != forms::vbYes)
                return EsitoArchivio::Rinunciato;
            tolteAccettate = p.righe;
            continue;
        } catch (const Rinuncia &r) {
            return rinuncia(r);
        } catch (const FunzioniComuni::CodiceNonInArchivio &c) {
            return rinuncia(rinunciaPerCodice(c, d.datiRighe.tipoCliFor));
        } catch (...) {
            const int n = numeroErrore();
            d.numero = numeroProposto;
            modRete::RilasciaBlocchiDB();
            if (FunzioniComuni::AvvisoBlocco(titolo))
                return EsitoArchivio::Fallito;
            avviso(titolo, fase == Fase::Storno           ? T::ErroreStorno
                           : fase == Fase::Movimentazione ? T::ErroreMovimentazione
                                                          : T::ErroreScrittura + QString::number(n));
            return EsitoArchivio::Fallito;
        }
        modRete::RilasciaBlocchiDB();
        d.stato = StatoArchivio::Memorizzato;
        d.evadeImpegni = false;
        d.ddtFatturati.clear();
        d.contrattiFatturati.clear();
        // Stored: the user learns which commitments it could not evade.
        if (!nonEvasi.isEmpty())
            avviso(titolo, nonEvasi.Avviso(u"I"_s));
        if (!avvisoCorrezione.isEmpty())
            avviso(titolo, avvisoCorrezione);
        return EsitoArchivio::Salvato;
    }
}

// ---------------------------------------------------------------- deletion

bool CancellaDocumento(const DocumentoDaCancellare &d, long hwnd, const QString &titolo)
{
    const TipoDocumento *tipo = TipoDi(d.docVe);
    if (!tipo)
        return false;
    const QString serie = serieChiave(d.serie);
    Fase fase = Fase::Altro;
    try {
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        FunzioniComuni::PostingSenzaMessaggi senzaMessaggi;
        modRete::Transazione transazione;
        // The maturities and commissions of a first print, found by the
        // header as stored, go with the document unless something used them.
        if (tipo->Fattura())
            if (const std::optional<DocumentoMemorizzato> m = DocumentoMemorizzatoDi(tipo->Tabella, d.numero, d.serie))
                if (const QString rifiuto = CancellaScadenzeEProvvigioni(*m); !rifiuto.isEmpty())
                    throw Rinuncia{rifiuto};
        dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
        dao::Recordset testata = db.OpenRecordset(tipo->Tabella, dao::dbOpenTable);
        testata.Index(u"PrimaryKey"_s);
        for (testata.Seek(u"="_s, {qint64(d.numero), serie}); !testata.NoMatch(); testata.Seek(u"="_s, {qint64(d.numero), serie}))
            testata.Delete();
        testata.Close();
        fase = Fase::Storno;
        const RigheTolte tolte = stornaRighe(d.numero, serie, tipo->TipoMovimento, nullptr, hwnd, titolo);
        // The identities its rows had stay given out: the number typed again
        // starts above them.
        if (tipo->TipoMovimento == u"O"_s || tipo->TipoMovimento == u"I"_s)
            if (const int ultima = ultimaIdentita(tipo->TipoMovimento, d.numero, d.serie, tolte); ultima >= 0)
                FunzioniComuni::RegistraUltimaIdentita(tipo->TipoMovimento, d.numero, d.serie, ultima);
        RigheDaEvadere origini;
        if (tolte.movimento != 0 && tolte.conOrigine && consegna(d.docVe))
            togliEvasione(tolte.movimento + 1, d.numero, serie, origini, hwnd);
        origini.Scrivi();
        transazione.Conferma();
    } catch (const Rinuncia &r) {
        modRete::RilasciaBlocchiDB();
        avviso(titolo, r.testo);
        return false;
    } catch (...) {
        const int n = numeroErrore();
        modRete::RilasciaBlocchiDB();
        if (FunzioniComuni::AvvisoBlocco(titolo))
            return false;
        if (fase == Fase::Storno)
            avviso(titolo, T::ErroreStornoCancellazione);
        else
            avviso(titolo, T::ErroreCancellazione + QString::number(n), forms::vbCritical);
        return false;
    }
    modRete::RilasciaBlocchiDB();
    return true;
}

} // namespace documents
