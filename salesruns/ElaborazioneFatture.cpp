#include "ElaborazioneFatture.h"
#include "CalcoloDocumento.h"
#include "FigureEmesse.h"
#include "Contesto.h"
#include "CoppiaFileContabili.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniServizi.h"
#include "ModFormattazioneCampi.h"
#include "OpzioniDocumento.h"
#include "StampaFatture.h"
#include "TrasferimentiContabilita.h"
#include "modRete.h"
#include "prompter.h"
#include "sistema.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QCoreApplication>
#include <QSet>
#include <span>
#include <functional>
#include <map>
#include <algorithm>
#include <set>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace ElaborazioneFatture {

namespace {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::TabellaIvaDocumento;
using TrasferimentiContabilità::DatiPrimaNota;
using vb::Currency;

const QString kTitolo = u"Elaborazione fatture"_s;
const QString CR = u"\r"_s;
// What every run stopped before its end says last.
const QString kNienteElaborato = u"Nessun documento è stato elaborato; i file precedenti sono rimasti invariati."_s;
// What a run that finished the pair a stopped run left says last.
const QString kImportaPrima = u"Importare questi file nel programma di contabilità prima di eseguire una nuova elaborazione, "
                              "che li sostituirà."_s;
constexpr qint64 kMassimoCodice = 999999;            // six digits in both files
constexpr long kMassimaRegistrazione = 99999;        // five digits in the journal

const Riferimento kRiferimenti[] = {
    {"Causale incassi", "txtCausaleIncassi", "Codice causale incassi", 2, true, false, "Causale incassi.",
     &Parametri::causaleIncassi},
    {"Causale fatture", "txtCausaleFatture", "Codice causale fatture", 2, true, false,
     "Causale emissione fattura cliente.", &Parametri::causaleFatture},
    {"Causale note credito", "txtCausaleNoteCredito", "Cod. causale note cred.", 2, true, false,
     "Causale nota di accredito cliente.", &Parametri::causaleNoteCredito},
    {"Causale emissione effetti", "txtCausaleEE", "Cod. causale emiss. effetti", 2, false, true, nullptr,
     &Parametri::causaleEmissioneEffetti},
    {"Sottoconto tratte", "txtSottocontoTratte", "C/Tratte", 7, false, true, nullptr, &Parametri::sottocontoTratte},
    {"Sottoconto ricevute bancarie", "txtSottocontoRicevuteBancarie", "C/Ricevute  bancarie", 7, false, true, nullptr,
     &Parametri::sottocontoRicevuteBancarie},
    {"Sottoconto avvisi bancari", "txtSottocontoAvvisiBancari", "C/Avvisi bancari", 7, false, true, nullptr,
     &Parametri::sottocontoAvvisiBancari},
    {"Sottoconto clienti", "txtClienti", "C/Clienti", 7, true, false, "Sottoconto clienti.",
     &Parametri::sottocontoClienti},
    {"Sottoconto cassa", "txtCassa", "C/Cassa", 7, true, false, "Sottoconto cassa.", &Parametri::sottocontoCassa},
    {"Causale omaggi", "txtCausaleOmaggi", "Codice causale omaggi", 2, true, false, "Causale omaggi.",
     &Parametri::causaleOmaggi},
    {"Sottoconto imponibile omaggi", "txtImponibileOmaggi", "C/Imponibile Omaggi", 7, true, false,
     "Sottoconto imponibile omaggi.", &Parametri::imponibileOmaggi},
    {"Sottoconto iva omaggi", "txtIvaOmaggi", "C/Iva Omaggi", 7, true, false, "Sottoconto iva omaggi.",
     &Parametri::ivaOmaggi},
    {"Sottoconto ricavi standard", "txtRicaviStandard", "C/Ricavi standard", 7, true, false,
     "Sottoconto ricavi standard.", &Parametri::ricaviStandard},
    {"Sottoconto ricavi accessori", "txtRicaviAccessori", "C/Ricavi accessori", 7, true, false,
     "Sottoconto ricavi accessori.", &Parametri::ricaviAccessori},
    {"Sottoconto iva vendite", "txtIvaVendite", "C/IVA vendite", 7, false, false, "Sottoconto IVA C/Vendite.",
     &Parametri::ivaVendite},
    {"File prima nota generato", "txtFileGenerato", "File prima nota gener.", 0, true, false,
     "Percorso e nome file ascii per export prima nota.", &Parametri::fileGenerato},
    {"File clienti generato", "txtFileClienti", "File clienti gener.", 0, true, false,
     "Percorso e nome file ascii per export prima nota.", &Parametri::fileClienti},
    {"Prefisso codice cliente", "txtPrefissoCodiceCliente", "Prefisso opzionale su codice cliente", 3, false, false,
     "Prefisso opzionale davanti al codice cliente (utile nel caso i primi numeri di codice sono occupati dai "
     "fornitori sul gestionale).",
     &Parametri::prefissoCodiceCliente},
};

using Cliente = TrasferimentiContabilità::DatiCliente;
const CampoAnagrafica kCampiAnagrafica[] = {
    {"Ragione Sociale", &Cliente::ragioneSociale, false}, {"Indirizzo", &Cliente::indirizzo, false},
    {"CAP", &Cliente::cap, false},                        {"Località", &Cliente::localita, false},
    {"Provincia", &Cliente::provincia, false},            {"Partita Iva", &Cliente::partitaIva, false},
    {"Codice Nazione", &Cliente::codiceNazione, false},   {"Codice Fiscale", &Cliente::codiceFiscale, false},
    {"Telefono", &Cliente::telefono, false},              {"Fax", &Cliente::fax, false},
    {"Cognome", &Cliente::cognome, false},                {"Nome", &Cliente::nome, false},
    {"Cellulare", &Cliente::cellulare, false},            {"Codice Iva", &Cliente::codiceIva, true},
    {"Codice Pagamento", &Cliente::codicePagamento, true}, {"Codice Banca", &Cliente::codiceBanca, true},
    {"Codice Agenzia", &Cliente::codiceAgenzia, true},    {"Cod Agente", &Cliente::codiceAgente, true},
    {"Numero Listino", &Cliente::listino, true},
};

// One row of a document as its registration reads it.
struct RigaRicavo {
    QString contropartita, codiceIva;
    double importo = 0;
    bool scorporo = false;
    bool operator==(const RigaRicavo &) const = default;
};

// A document as the run read it, header and rows in one read of the file;
// Null numbers as 0 and Null texts as empty.
struct Documento {
    QString tipoCliFor, codiceCliente, tipoDocumento, ragioneSociale, serie, tabellaIva, codiceValuta;
    qint64 numero = 0;
    QDate data;
    double totaleDocumento = 0, bolli = 0, speseVarie = 0, speseTrasporto = 0, speseAccessorie = 0,
           speseIncasso = 0, sconto1 = 0, sconto2 = 0, scontoPagamento = 0, totaleRighe = 0, acconto = 0, omaggi = 0;
    bool elaborata = false;   // marked by an earlier run (transferred again)
    documents::DocumentoEmesso emesso;
    QVector<RigaRicavo> righe;
    bool operator==(const Documento &) const = default;
};

// A run stopped before anything is kept: the message says why.
struct Interruzione {
    QString messaggio;
};

QString testo(const dao::Recordset &rs, const QString &campo) { return rs(campo).Value().toString(); }
double numero(const dao::Recordset &rs, const QString &campo) { return rs(campo).Value().toDouble(); }

// The documents of the range (not yet marked, unless transferred again), in
// "Fatture" named F.
QString condizioneSelezione(const Parametri &p)
{
    return p.rielabora ? u"F.Data BETWEEN ? AND ?"_s
                       : u"F.Data BETWEEN ? AND ? AND (F.Elaborata = False OR F.Elaborata IS NULL)"_s;
}

// The selection's keys in the order of the run, with the date its progress
// shows and the party, whose highest code the prefix's warning names.
struct Chiave {
    qint64 numero = 0;
    QString serie;
    QDate data;
    QString codiceCliente;
};
QVector<Chiave> selezione(const Parametri &p)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT F.Numero, F.Serie, F.Data, F.[Codice Cliente] FROM Fatture AS F WHERE "_s + condizioneSelezione(p)
            + u" ORDER BY F.Data, F.Numero, F.Serie"_s,
        dao::dbOpenSnapshot, 0, {p.daData, p.aData});
    QVector<Chiave> chiavi;
    for (; !rs.Eof(); rs.MoveNext())
        chiavi.append({rs.Fields(0).Value().toLongLong(), rs.Fields(1).Value().toString().trimmed(),
                       rs.Fields(2).Value().toDate(), rs.Fields(3).Value().toString()});
    rs.Close();
    return chiavi;
}

// The headers a condition on "Fatture" (named F) picks, without their rows.
const QString kTestate = u"SELECT F.* FROM Fatture AS F WHERE "_s;
Documento testata(const dao::Recordset &rs)
{
    Documento d;
    d.tipoCliFor = testo(rs, u"Tipo cli/for"_s);
    d.codiceCliente = testo(rs, u"Codice Cliente"_s);
    d.tipoDocumento = testo(rs, u"Tipo documento"_s);
    d.ragioneSociale = testo(rs, u"Ragione Sociale"_s);
    d.serie = testo(rs, u"Serie"_s).trimmed();
    d.tabellaIva = testo(rs, u"TabellaIva"_s);
    d.codiceValuta = testo(rs, u"Codice valuta"_s).trimmed();
    d.numero = rs(u"Numero"_s).Value().toLongLong();
    d.data = rs(u"Data"_s).Value().toDate();
    const std::pair<double *, const char16_t *> numeri[] = {
        {&d.totaleDocumento, u"Totale Documento"},     {&d.bolli, u"Bolli"},
        {&d.speseVarie, u"Spese varie"},               {&d.speseTrasporto, u"Spese di trasporto"},
        {&d.speseAccessorie, u"Spese accessorie"},     {&d.speseIncasso, u"Spese di incasso"},
        {&d.sconto1, u"Sconto (cliente)%"},            {&d.sconto2, u"Sconto2 (cliente)%"},
        {&d.scontoPagamento, u"Sconto Pagamento %"},   {&d.totaleRighe, u"Totale Righe"},
        {&d.acconto, u"Acconto"},                      {&d.omaggi, u"Omaggi"},
    };
    for (const auto &[valore, campo] : numeri)
        *valore = rs(QString::fromUtf16(campo)).Value().toDouble();
    d.elaborata = rs(u"Elaborata"_s).Value().toBool();
    // Its figures as the document stored them, for its VAT summary as issued.
    d.emesso = documents::LeggiDocumentoEmesso(rs);
    return d;
}

// A document's key as the file compares it: its number, and its series
// trimmed and in capitals.
using ChiaveDocumento = std::pair<qint64, QString>;
ChiaveDocumento chiaveDi(qint64 numero, const QString &serie) { return {numero, serie.trimmed().toUpper()}; }

// How many documents one statement reads.
constexpr qsizetype kDocumentiPerLettura = 100;

// The documents of these keys still the run's (in its range, not marked
// unless transferred again), each with its rows, by key: their headers and
// the rows of their numbers, two statements for each hundred documents,
// which belong together inside the caller's read or transaction.
QHash<ChiaveDocumento, Documento> leggiDocumenti(const Parametri &p, std::span<const Chiave> chiavi)
{
    QHash<ChiaveDocumento, Documento> documenti;
    dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
    for (qsizetype inizio = 0; inizio < qsizetype(chiavi.size()); inizio += kDocumentiPerLettura) {
        QSet<ChiaveDocumento> cercati;
        QSet<qint64> visti;
        QVector<vb::Variant> numeri;
        QString segnaposti;
        for (const Chiave &k : chiavi.subspan(inizio, std::min<size_t>(kDocumentiPerLettura, chiavi.size() - inizio))) {
            if (!visti.contains(k.numero)) {
                visti.insert(k.numero);
                numeri << k.numero;
                segnaposti += segnaposti.isEmpty() ? u"?"_s : u", ?"_s;
            }
            cercati.insert(chiaveDi(k.numero, k.serie));
        }
        dao::Recordset rs = db.OpenRecordset(kTestate + u"F.Numero IN ("_s + segnaposti + u") AND "_s + condizioneSelezione(p),
                                             dao::dbOpenSnapshot, 0, numeri + QVector<vb::Variant>{p.daData, p.aData});
        for (; !rs.Eof(); rs.MoveNext()) {
            Documento d = testata(rs);
            if (const ChiaveDocumento chiave = chiaveDi(d.numero, d.serie); cercati.contains(chiave))
                documenti.insert(chiave, std::move(d));
        }
        rs.Close();
        dao::Recordset righe = db.OpenRecordset(
            u"SELECT Numero, Serie, Contropartita, [Codice Iva], Importo, [Scorporo iva] FROM [Movimenti Magazzino] "
            "WHERE [Tipo documento] = 'F' AND Numero IN ("_s
                + segnaposti + u") ORDER BY Numero, Serie, [Numero Riga]"_s,
            dao::dbOpenSnapshot, 0, numeri);
        for (; !righe.Eof(); righe.MoveNext()) {
            const auto d = documenti.find(chiaveDi(righe.Fields(0).Value().toLongLong(), righe.Fields(1).Value().toString()));
            if (d != documenti.end() && cercati.contains(d.key()))
                d->righe.append({righe.Fields(2).Value().toString().trimmed(), righe.Fields(3).Value().toString().trimmed(),
                                 righe.Fields(4).Value().toDouble(), righe.Fields(5).Value().toBool()});
        }
        righe.Close();
    }
    return documenti;
}

// A VAT code as "Codici Iva" keys it: three digits; the gift codes 8xx and
// 9xx are variants of 0xx and take its rate.
QString codiceBase(const QString &codice)
{
    QString c = codice.trimmed();
    if (c.isEmpty() || ModFormattazioneCampi::ContieneNonCifre(c))
        return c;
    c = c.rightJustified(3, u'0');
    if (c.size() == 3 && (c[0] == u'8' || c[0] == u'9'))
        c[0] = u'0';
    return c;
}

QHash<QString, double> aliquote()
{
    QHash<QString, double> h;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Codice Iva], Aliquota FROM [Codici Iva]"_s, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        h.insert(codiceBase(testo(rs, u"Codice Iva"_s)), numero(rs, u"Aliquota"_s));
    rs.Close();
    return h;
}

QString dataTesto(const QDate &d) { return d.toString(u"dd/MM/yyyy"_s); }

// An amount as the journal writes it: rounded to the company's decimals.
Currency importoScritto(double importo) { return Currency(FunzioniComuni::ArrotondaValuta(importo)); }
Currency assoluto(Currency c) { return c < Currency() ? -c : c; }

QString nomeDocumento(qint64 numero, const QString &serie, const QDate &data)
{
    return u"Fattura n. "_s + QString::number(numero) + serie + u" del "_s + dataTesto(data);
}

// The party's code as written in both files; a code too long stops the run.
QString codiceSpostato(const QString &codice, const QString &prefisso)
{
    const QString spostato = RemakeCodiceCliente(codice, prefisso);
    if (ModFormattazioneCampi::ConvertiNumero(spostato) > kMassimoCodice)
        throw Interruzione{u"Il codice cliente/fornitore "_s + codice.trimmed() + u" con il prefisso "_s + prefisso
                           + u" diventa "_s + spostato + u", che supera le sei cifre del file contabile."_s + CR
                           + kNienteElaborato};
    return spostato;
}

// --- The customers file

class Soggetti {
public:
    explicit Soggetti(const Parametri &p) : p_(p)
    {
        for (const char *tabella : {"Anagrafica Clienti", "Anagrafica Fornitori"}) {
            dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(QString::fromUtf8(tabella),
                                                                                   dao::dbOpenTable);
            rs.Index(u"PrimaryKey"_s);
            anagrafiche_.append(rs);
        }
    }
    ~Soggetti()
    {
        for (dao::Recordset &rs : anagrafiche_) {
            try {
                rs.Close();
            } catch (...) {
                // Closing a reader never reports.
            }
        }
    }

    // The customers-file line of a party, or nothing when its registry does not hold it.
    std::optional<QString> AggiungiCliFor(const QString &tipo, const QString &codice, const QString &spostato)
    {
        dao::Recordset &rs = anagrafiche_[tipo == u"F"_s ? 1 : 0];
        rs.Seek(u"="_s, {codice.trimmed()});
        if (rs.NoMatch())
            return std::nullopt;
        TrasferimentiContabilità::DatiCliente d;
        QString codiceDestra = spostato;
        d.codice = FunzioniComuni::AllineaDestra(codiceDestra, 6);
        d.classe = tipo == u"F"_s ? u"1"_s : u"0"_s;
        for (const CampoAnagrafica &c : kCampiAnagrafica)
            if (!c.fatturazione || p_.datiFatturazione)
                d.*c.membro = testo(rs, QString::fromUtf8(c.campo));
        d.contoClienti = p_.sottocontoClienti;
        return TrasferimentiContabilità::RigaCliente(d);
    }

private:
    const Parametri &p_;
    QVector<dao::Recordset> anagrafiche_;
};

// The warning when the highest party code of the selection reaches the
// prefix's range.
void avvisoPrefisso(const Parametri &p, const QVector<Chiave> &chiavi)
{
    const QString prefisso = p.prefissoCodiceCliente.trimmed();
    if (prefisso.isEmpty() || chiavi.isEmpty())
        return;
    const QString ultimo = std::max_element(chiavi.begin(), chiavi.end(), [](const Chiave &a, const Chiave &b) {
                               return a.codiceCliente < b.codiceCliente;
                           })->codiceCliente;
    if (ModFormattazioneCampi::ConvertiNumero(ultimo) < ModFormattazioneCampi::ConvertiNumero(RemakeCodiceCliente(u"000001"_s, prefisso)))
        return;
    FunzioniComuni::CursoreNormale();
    forms::Beep();
    forms::MsgBox(u"Attenzione sono stati riscontrati codici clienti incompatibili con il prefisso codice "
                  "cliente impostato. Codice cliente massimo riscontrato: "_s
                      + ultimo + CR
                      + u"Si consiglia di modificare il prefisso cliente opzionale impostato e rieseguire la "
                        "procedura di export forzando l'esportazione dei documenti già contabilizzati."_s,
                  forms::vbExclamation, kTitolo);
    FunzioniComuni::CursoreAttesa();
}

// The customers file of the parties of the documents read: one line for
// each, by code, that its registry holds.
using Soggetto = std::pair<QString, QString>;   // code, kind
QByteArray EstraiCliFor(const Parametri &p, const std::set<Soggetto> &coppie)
{
    FunzioniComuni::MessaggioStato(u"Estrazione dati clienti su file ascii "_s + p.fileClienti);
    const QString prefisso = p.prefissoCodiceCliente.trimmed();
    QByteArray clienti;
    Soggetti soggetti(p);
    modRete::LetturaABlocchi lettura;
    for (const auto &[codice, tipo] : coppie) {
        lettura.Riga();
        const QString spostato = codiceSpostato(codice, prefisso);
        if (auto riga = soggetti.AggiungiCliFor(tipo, codice, spostato)) {
            const QByteArray byte = TrasferimentiContabilità::RigaSuFile(*riga);
            const QString errore = TrasferimentiContabilità::VerificaRiga(TrasferimentiContabilità::TracciatoCliente(), byte);
            if (!errore.isEmpty())
                throw Interruzione{(tipo == u"F"_s ? u"Fornitore "_s : u"Cliente "_s) + codice.trimmed()
                                   + u": riga del file clienti non conforme al tracciato ("_s + errore + u")."_s + CR
                                   + kNienteElaborato};
            clienti += byte;
        }
    }
    return clienti;
}

// --- The journal

// One document's registrations, built before any of them is written.
class Registrazioni {
public:
    Registrazioni(const Parametri &p, const QHash<QString, double> &aliquote) : p_(p), aliquote_(aliquote)
    {
        DocumentiVendita::LeggiOpzioni(QString(), stato_);
    }

    // The lines of the document with their registration numbers from `numero`
    // on (`numero` left at its last), as the file will hold them, each
    // checked against the layout; or the reason the document is left out.
    std::optional<QString> Componi(const Documento &d, QVector<DatiPrimaNota> &righe, long &numero, QByteArray &byte);

private:
    std::optional<QString> componiRighe(const Documento &d, QVector<DatiPrimaNota> &righe, long &numero);
    // The revenue by counter-account ("" for the rows without one), before
    // the document's discounts; `iva` is the document's VAT table.
    std::optional<QString> ricavi(const Documento &d, const TabellaIvaDocumento &iva, std::map<QString, double> &gruppi);
    // The document's VAT table as it was issued, and its figures' decimals
    // and company's VAT codes; none when its expenses found no free line.
    std::optional<documents::FigureEmesse> tabellaIva(const Documento &d, TabellaIvaDocumento &iva);
    DatiPrimaNota riga(const Documento &d, const QString &causale, const QString &tipoDocumento, long numero) const;

    const Parametri &p_;
    const QHash<QString, double> &aliquote_;
    // The company's VAT codes of the expenses, read once for the run, and
    // the rows' VAT codes, each read once.
    DocumentiVendita::StatoDocumento stato_;
    documents::CodiciIvaRighe codici_;
};

// A gift code whose rate is 0 (by the document's VAT table, else by "Codici
// Iva"): its rows are neither taxable nor part of the document's total.
bool omaggioSenzaImpostaNelDocumento(const QString &codice, const TabellaIvaDocumento &iva,
                                     const QHash<QString, double> &aliquote)
{
    const QString tre = codice.trimmed().rightJustified(3, u'0');
    if (tre.size() != 3 || ModFormattazioneCampi::ContieneNonCifre(tre) || (tre[0] != u'8' && tre[0] != u'9'))
        return false;
    const QString base = codiceBase(tre);
    const double numeroCodice = ModFormattazioneCampi::ConvertiNumero(codice);
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r)
        if (iva(r, 1) == numeroCodice)
            return iva(r, 4) == 0;
    return aliquote.value(base, 0) == 0;
}

std::optional<QString> Registrazioni::ricavi(const Documento &d, const TabellaIvaDocumento &iva,
                                             std::map<QString, double> &gruppi)
{
    for (const RigaRicavo &r : d.righe) {
        double importo = r.importo;
        // A row with neither an amount nor a VAT code (a description, a
        // note) adds nothing to the registration.
        if (importo == 0 && r.codiceIva.isEmpty())
            continue;
        if (omaggioSenzaImpostaNelDocumento(r.codiceIva, iva, aliquote_))
            continue;
        if (r.scorporo) {
            // The VAT taken out at the rate the document was issued with:
            // its summary's, whatever "Codici Iva" says since.
            std::optional<double> aliquota = documents::AliquotaEmessa(iva, r.codiceIva);
            if (!aliquota)
                if (auto letta = aliquote_.constFind(codiceBase(r.codiceIva)); letta != aliquote_.constEnd())
                    aliquota = *letta;
            if (!aliquota)
                return u"codice iva "_s + r.codiceIva + u" inesistente su una riga con iva compresa"_s;
            importo /= 1 + *aliquota / 100;
        }
        gruppi[r.contropartita] += importo;
    }
    return std::nullopt;
}

std::optional<documents::FigureEmesse> Registrazioni::tabellaIva(const Documento &d, TabellaIvaDocumento &iva)
{
    documents::RigheCalcolo righe;
    righe.reserve(d.righe.size());
    for (const RigaRicavo &r : d.righe)
        righe.append({r.codiceIva, r.importo, r.scorporo});
    documents::DocumentoEmesso emesso = d.emesso;
    emesso.dati.titolo = kTitolo;
    documents::FigureEmesse f = documents::CalcolaFigureEmesse(emesso, righe, iva, stato_, codici_);
    return f.totali.completo ? std::optional(std::move(f)) : std::nullopt;
}

DatiPrimaNota Registrazioni::riga(const Documento &d, const QString &causale, const QString &tipoDocumento,
                                  long numero) const
{
    DatiPrimaNota r;
    r.numeroRegistrazione = qint64(numero);
    r.dataRegistrazione = p_.dataContabilizzazione.value_or(d.data);
    r.causale = causale;
    r.tipoSoggetto = u"0"_s;
    r.codiceSoggetto = QString();
    r.contrassegnoIva = u"0"_s;
    r.descrizione = d.ragioneSociale;
    r.numeroDocumento = d.numero;
    r.serieDocumento = d.serie;
    r.dataDocumento = d.data;
    r.tipoDocumento = tipoDocumento;
    r.imponibile = 0.0;
    r.tipoSoggettoIva = u"0"_s;
    r.codiceSoggettoIva = u"0"_s;
    return r;
}

std::optional<QString> Registrazioni::Componi(const Documento &d, QVector<DatiPrimaNota> &righe, long &numero,
                                              QByteArray &byte)
{
    righe.clear();
    byte.clear();
    if (std::optional<QString> motivo = componiRighe(d, righe, numero))
        return motivo;
    for (qsizetype k = 0; k < righe.size(); ++k) {
        const QByteArray riga = TrasferimentiContabilità::RigaSuFile(TrasferimentiContabilità::RigaPrimaNota(righe[k]));
        const QString errore = TrasferimentiContabilità::VerificaRiga(TrasferimentiContabilità::TracciatoPrimaNota(), riga);
        if (!errore.isEmpty())
            return u"riga "_s + QString::number(k + 1) + u" di prima nota non conforme al tracciato ("_s + errore + u")"_s;
        byte += riga;
    }
    return std::nullopt;
}

std::optional<QString> Registrazioni::componiRighe(const Documento &d, QVector<DatiPrimaNota> &righe, long &numero)
{
    // The VAT table as the document computed and printed it.
    TabellaIvaDocumento iva;
    LeggiTabellaIva(d.tabellaIva, iva);
    std::map<QString, double> gruppi;
    if (auto motivo = ricavi(d, iva, gruppi))
        return motivo;
    const std::optional<documents::FigureEmesse> emesse = tabellaIva(d, iva);
    if (!emesse)
        return u"spese senza una riga iva libera (piu' di 5 codici iva)"_s;

    const bool notaCredito = d.tipoDocumento == u"NOTA CREDITO"_s;
    const QString lato = notaCredito ? u"A"_s : u"D"_s;
    const QString opposto = notaCredito ? u"D"_s : u"A"_s;
    const QString tipoSoggetto = d.tipoCliFor == u"F"_s ? u"2"_s : u"1"_s;
    const QString soggetto = codiceSpostato(d.codiceCliente, p_.prefissoCodiceCliente.trimmed());
    auto nuova = [&](const QString &causale, const QString &tipoDocumento) {
        if (++numero > kMassimaRegistrazione)
            throw Interruzione{u"Il numero di registrazione "_s + QString::number(numero)
                               + u" supera le cinque cifre del file contabile."_s + CR
                               + kNienteElaborato};
        return riga(d, causale, tipoDocumento, numero);
    };
    auto aggiungi = [&](DatiPrimaNota r, const QString &segno, const QString &conto, bool conSoggetto, double importo,
                        int tipoRiga) {
        r.segno = segno;
        r.conto = conto;
        if (conSoggetto) {
            r.tipoSoggetto = tipoSoggetto;
            r.codiceSoggetto = soggetto;
        }
        r.importo = importo;
        r.tipoRiga = tipoRiga;
        righe.append(r);
    };

    // Every amount in the units of the document's figures as it was issued
    // (whole in lire or yen), as the journal writes it.
    const int decimali = emesse->decimali;
    const auto inValuta = [decimali](double importo) {
        return importoScritto(FunzioniComuni::ArrotondaDecimali(importo, decimali));
    };
    // The smallest of those units; each amount rounded may leave up to half
    // of one.
    const Currency unita(std::pow(10.0, -qMax(0, qMin(decimali, FunzioniComuni::Contesto().DecimaliImporti))));

    // The invoice's own registration. The revenue is net of the document's
    // three discounts, as its taxable amount is; the units the roundings
    // leave go to the largest revenue line, so that debit and credit are
    // equal.
    const double sconti = (1 - d.sconto1 / 100) * (1 - d.sconto2 / 100) * (1 - d.scontoPagamento / 100);
    QVector<std::pair<QString, Currency>> ricaviScontati;
    for (const auto &[contropartita, somma] : gruppi)
        if (somma != 0)
            ricaviScontati.append({contropartita.isEmpty() ? p_.ricaviStandard : contropartita, inValuta(somma * sconti)});
    const Currency speseDocumento = inValuta(d.bolli + d.speseVarie + d.speseTrasporto + d.speseAccessorie + d.speseIncasso);
    // The taxables and the tax as the document prints them, its stamps
    // where they went when it was issued.
    const TabellaIvaRiepilogata riepilogo =
        TabellaIvaRiepilogata::DaTabella(iva, d.bolli, d.codiceValuta, decimali, emesse->codiceIvaBolli,
                                         emesse->esenzioni ? &emesse->esenzioni->codici : nullptr);
    const Currency dare = importoScritto(d.totaleDocumento);
    Currency avere = speseDocumento;
    for (const auto &ricavo : ricaviScontati)
        avere += ricavo.second;
    for (const TabellaIvaRiepilogata::Riga &r : riepilogo.Righe())
        avere += importoScritto(r.imposta);
    Currency spese = speseDocumento;
    if (dare != avere) {
        // The revenue lines, the expenses, the VAT lines and the document's
        // total each rounded: more than their units is no rounding. What the
        // roundings leave goes to the largest revenue line; a document
        // without revenue lines (its rows give no taxable) has its expenses'
        // line take it.
        const Currency scarto = dare - avere;
        const qsizetype arrotondati = ricaviScontati.size() + riepilogo.Righe().size() + 2;
        if ((ricaviScontati.isEmpty() && spese == Currency()) || assoluto(scarto) > unita * double(arrotondati))
            return u"la registrazione non quadra (dare "_s + FunzioniComuni::FormattaImportoValuta(dare.toDouble())
                   + u", avere "_s + FunzioniComuni::FormattaImportoValuta(avere.toDouble()) + u")"_s;
        if (ricaviScontati.isEmpty()) {
            spese += scarto;
        } else {
            auto maggiore = std::max_element(ricaviScontati.begin(), ricaviScontati.end(), [](const auto &a, const auto &b) {
                return assoluto(a.second) < assoluto(b.second);
            });
            maggiore->second += scarto;
        }
    }

    const DatiPrimaNota fattura = nuova(notaCredito ? p_.causaleNoteCredito : p_.causaleFatture,
                                        notaCredito ? u"2"_s : u"1"_s);
    DatiPrimaNota cliente = fattura;
    cliente.descrizione.clear();
    aggiungi(cliente, lato, p_.sottocontoClienti, true, dare.toDouble(), 1);
    for (const auto &[conto, importo] : ricaviScontati)
        aggiungi(fattura, opposto, conto, false, importo.toDouble(), 2);
    if (spese != Currency())
        aggiungi(fattura, opposto, p_.ricaviAccessori, false, spese.toDouble(), 3);
    for (const TabellaIvaRiepilogata::Riga &r : riepilogo.Righe()) {
        DatiPrimaNota v = fattura;
        v.contrassegnoIva = u"1"_s;
        v.imponibile = r.imponibile + r.quota;
        v.codiceIva = QString::number(r.chiave).rightJustified(3, u'0');
        v.totaleDocumento = d.totaleDocumento;
        v.tipoSoggettoIva = tipoSoggetto;
        v.codiceSoggettoIva = soggetto;
        aggiungi(v, opposto, p_.ivaVendite, false, importoScritto(r.imposta).toDouble(), 1);
    }

    // The amount paid on account.
    if (d.acconto != 0) {
        DatiPrimaNota cassa = nuova(p_.causaleIncassi, u"0"_s);
        cassa.descrizione = u"Contanti al "_s + dataTesto(d.data);
        aggiungi(cassa, opposto, p_.sottocontoClienti, true, d.acconto, 1);
        aggiungi(cassa, lato, p_.sottocontoCassa, false, d.acconto, 2);
    }

    // The gifts, one registration for each gift VAT code: the taxable after
    // the document's discounts, as the invoice's revenue and VAT have it, its
    // tax, and the customer's line the sum of the two. Together the
    // customer's lines are the document's "Omaggi", which rounds their sum
    // once: the units the roundings of each code leave go to the largest
    // taxable.
    struct Omaggio {
        bool conIva = false;
        Currency imponibile, imposta;
    };
    QVector<Omaggio> omaggi;
    Currency totaleOmaggi;
    for (int r = 1; r <= TabellaIvaDocumento::Righe; ++r) {
        const QString codice = QString::number(long(iva(r, 1))).rightJustified(3, u'0');
        const bool conIva = codice.startsWith(u'8');
        if (!conIva && !codice.startsWith(u'9'))
            continue;
        const Omaggio o{conIva, inValuta(iva(r, 7)), conIva ? inValuta(iva(r, 7) * iva(r, 4) / 100) : Currency()};
        // A gift of nothing (a code without tax, its rows outside the
        // taxable) gives no registration of nothing.
        if (o.imponibile == Currency() && o.imposta == Currency())
            continue;
        omaggi.append(o);
        totaleOmaggi += o.imponibile + o.imposta;
    }
    // (A document stored without its "Omaggi" keeps the codes' amounts.)
    if (const Currency scarto = inValuta(d.omaggi) - totaleOmaggi; d.omaggi != 0 && !omaggi.isEmpty() && scarto != Currency()
        && assoluto(scarto) <= unita * double(2 * omaggi.size() + 1)) {
        auto maggiore = std::max_element(omaggi.begin(), omaggi.end(), [](const Omaggio &a, const Omaggio &b) {
            return assoluto(a.imponibile) < assoluto(b.imponibile);
        });
        maggiore->imponibile += scarto;
    }
    for (const Omaggio &o : std::as_const(omaggi)) {
        DatiPrimaNota omaggio = nuova(p_.causaleOmaggi, u"0"_s);
        aggiungi(omaggio, opposto, p_.sottocontoClienti, true, (o.imponibile + o.imposta).toDouble(), 1);
        aggiungi(omaggio, lato, p_.imponibileOmaggi, false, o.imponibile.toDouble(), 2);
        if (o.conIva)
            aggiungi(omaggio, lato, p_.ivaOmaggi, false, o.imposta.toDouble(), 3);
    }
    return std::nullopt;
}

QString erroreFile(const QString &file, const QString &errore)
{
    return u"Impossibile scrivere il file "_s + file + u"."_s + CR + errore + CR + kNienteElaborato;
}

QString erroreFile(const CoppiaFileContabili &f) { return erroreFile(f.FileInErrore(), f.Errore()); }

QString erroreDatabase(const dao::DaoError &e)
{
    return u"Errore "_s + QString::number(e.Number()) + u" "_s + e.Description();
}

void avviso(const QString &messaggio, int stile = forms::vbExclamation)
{
    FunzioniComuni::CursoreNormale();
    forms::Beep();
    forms::MsgBox(messaggio, stile, kTitolo);
}

} // namespace

std::span<const Riferimento> Riferimenti() { return kRiferimenti; }
std::span<const CampoAnagrafica> CampiAnagrafica() { return kCampiAnagrafica; }

QString RemakeCodiceCliente(const QString &codice, const QString &prefisso)
{
    const double valore = ModFormattazioneCampi::ConvertiNumero(codice);
    if (valore == 0)
        return codice;
    const double base = ModFormattazioneCampi::ConvertiNumero(prefisso.trimmed().leftJustified(3, u'0') + u"000"_s);
    return QString::number(std::llround(base) + std::llround(valore));
}

TabellaIvaRiepilogata TabellaIvaRiepilogata::DaTabella(const TabellaIvaDocumento &iva, double bolli,
                                                       const QString &codiceValuta, int decimaliValuta,
                                                       const QString &codiceIvaArt15,
                                                       const docprint::EsenzioniIva *esenzioni)
{
    TabellaIvaRiepilogata riepilogo;
    // Each code's first line of the summary printed (an exempt code's
    // further lines repeat its taxable); a line without a code has no VAT to
    // register. The stamps' line, printed "015", goes under the art. 15
    // code the document's stamps went under, with the sundry charges of
    // that code.
    const long art15 = codiceIvaArt15.trimmed().isEmpty() ? 15 : codiceIvaArt15.trimmed().toLong();
    for (const docprint::RigaIva &r : docprint::RiepilogoDi(iva, bolli, {codiceValuta, decimaliValuta}, esenzioni).Righe)
        if (!r.Codice.isEmpty())
            riepilogo.CompilaTabellaIvaRiepilogata(
                ChiaveRiepilogo(r.tipo == docprint::RigaIva::Bollo ? art15 : r.Codice.toLong()), r.Aliquota,
                r.Base - r.Spese, r.Imposta, r.Spese);
    // A key whose taxable and tax are nothing as the journal writes them
    // (a line of nothing an invoice kept in its summary, lines that cancel
    // out, fractions of a cent of a currency of three decimals) gives no VAT
    // line.
    riepilogo.righe_.removeIf([](const Riga &r) {
        return importoScritto(r.imponibile + r.quota) == Currency() && importoScritto(r.imposta) == Currency();
    });
    return riepilogo;
}

int TabellaIvaRiepilogata::ChiaveRiepilogo(long codiceIva) { return QString::number(codiceIva).right(2).toInt(); }

void TabellaIvaRiepilogata::CompilaTabellaIvaRiepilogata(int chiave, double aliquota, double imponibile,
                                                         double imposta, double quota)
{
    for (Riga &r : righe_)
        if (r.chiave == chiave) {
            r.quota += quota;
            r.imposta += imposta;
            r.imponibile += imponibile;
            return;
        }
    righe_.append({chiave, quota, aliquota, imposta, imponibile});
}

Esito Esegui(const Parametri &p)
{
    Esito esito;
    FunzioniComuni::CursoreAttesa();
    // One run at a time on a company: the pair's work files and record have
    // fixed names. The lock goes with its holder, on whichever station it
    // ran: a run that died stops nobody, and the next one finishes its pair.
    const auto &contesto = FunzioniComuni::Contesto();
    sistema::BloccoFile blocco(FunzioniComuni::FileBloccoElaborazione(contesto.FileArchivioAzienda), contesto.FileArchivioAzienda);
    switch (blocco.prendi((contesto.NomeStazione + u'\t' + QString::number(QCoreApplication::applicationPid()) + u'\n').toUtf8())) {
    case sistema::BloccoFile::Preso:
        break;
    case sistema::BloccoFile::Occupato:
        avviso(u"Un'altra elaborazione fatture di questa azienda è in corso. Impossibile continuare."_s);
        return esito;
    case sistema::BloccoFile::Errore:
        avviso(erroreFile(blocco.percorso(), QString::fromLocal8Bit(std::strerror(blocco.errore()))), forms::vbCritical);
        return esito;
    }
    QVector<Chiave> chiavi;
    try {
        // A pair of files a stopped run left is finished or undone first.
        const Ripresa ripresa = RiprendiCoppia();
        if (ripresa.esito == Ripresa::Fallita) {
            modRete::RilasciaBlocchiDB();
            avviso(u"Impossibile completare l'elaborazione precedente, che si era interrotta: il file "_s + ripresa.fileInErrore
                       + u" non può essere sostituito."_s + CR + ripresa.errore,
                   forms::vbCritical);
            return esito;
        }
        // The pair finished holds invoices marked transferred: a new pair
        // would take its place before the accounting program has read it.
        // The run stops there, for those files to be imported first.
        if (ripresa.esito == Ripresa::Completata) {
            modRete::RilasciaBlocchiDB();
            avviso(u"L'elaborazione precedente si era interrotta dopo aver contrassegnato le fatture: i file "_s
                       + ripresa.giornale + u" e "_s + ripresa.clienti + u" sono stati completati."_s + CR
                       + kImportaPrima,
                   forms::vbInformation);
            return esito;
        }
        if (ripresa.esito == Ripresa::Annullata)
            avviso(u"L'elaborazione precedente si era interrotta prima di contrassegnare le fatture: è stata annullata "
                   "e i file precedenti sono rimasti invariati."_s,
                   forms::vbInformation);
        // Work files a run stopped before recording its pair are nothing,
        // on whichever station it ran (the lock is this run's).
        for (const QString &f : {p.fileGenerato, p.fileClienti})
            for (const QString &lavoro : QStringList{FileNuovoDi(f)} + sistema::LavoriAccanto(FileNuovoDi(f)))
                QFile::remove(lavoro);
        FunzioniComuni::CursoreAttesa();
        chiavi = selezione(p);
    } catch (const dao::DaoError &e) {
        avviso(erroreDatabase(e), forms::vbCritical);
        return esito;
    }
    if (chiavi.isEmpty()) {
        avviso(u"Nessun documento da elaborare."_s);
        return esito;
    }
    if (QFileInfo(FileNuovoDi(p.fileGenerato)).absoluteFilePath() == QFileInfo(FileNuovoDi(p.fileClienti)).absoluteFilePath()) {
        avviso(u"Il file clienti deve essere diverso dal file di prima nota."_s + CR + kNienteElaborato, forms::vbCritical);
        return esito;
    }

    // A document transferred: as it was read, and its lines as the journal
    // holds them, numbered from the registration after `primo`.
    struct Composto {
        Documento d;
        long primo = 0, registrazioni = 0;
        QByteArray byte;
    };
    QVector<Composto> composti;
    std::optional<CoppiaFileContabili> coppia;
    bool nessuno = false;
    QString interruzione;
    try {
        avvisoPrefisso(p, chiavi);
        const QHash<QString, double> codiciIva = aliquote();
        Registrazioni registrazioni(p, codiciIva);
        std::set<Soggetto> soggetti;   // of the documents read
        QVector<DatiPrimaNota> righe;
        long numero = 0;
        // Unchanged when no other station has written to the file since.
        const qint64 versione = FunzioniComuni::Contesto().DbAzienda.DataVersion();
        {
            // Each invoice's header and rows read together, a group of
            // invoices at a time, with the others' of a block.
            modRete::LetturaABlocchi lettura;
            QHash<ChiaveDocumento, Documento> gruppo;
            for (qsizetype i = 0; i < chiavi.size(); ++i) {
                const Chiave &k = chiavi[i];
                FunzioniComuni::MessaggioStato(u"Elaborazione fattura n. "_s + QString::number(k.numero) + u" "_s + k.serie
                                               + u" del "_s + dataTesto(k.data));
                if (i % kDocumentiPerLettura == 0) {
                    lettura.Riga();
                    gruppo = leggiDocumenti(p, std::span(chiavi).subspan(i, std::min(kDocumentiPerLettura, chiavi.size() - i)));
                }
                // Gone, moved out of the range or marked meanwhile: no longer the run's.
                const auto d = gruppo.find(chiaveDi(k.numero, k.serie));
                if (d == gruppo.end())
                    continue;
                soggetti.emplace(d->codiceCliente, d->tipoCliFor);
                Composto c{std::move(*d), numero, 0, {}};
                long n = numero;
                if (std::optional<QString> motivo = registrazioni.Componi(c.d, righe, n, c.byte)) {
                    esito.esclusi.append({c.d.numero, c.d.serie, c.d.data, *motivo});
                    continue;
                }
                c.registrazioni = n - numero;
                numero = n;
                composti.append(std::move(c));
            }
        }
        nessuno = soggetti.empty();
        const QByteArray clienti = nessuno ? QByteArray() : EstraiCliFor(p, soggetti);

        // Both files whole beside their targets and recorded as a pair, then,
        // each document checked still as it was read, the marks; the files
        // take their places only after the commit. A document another station
        // changed meanwhile is left out and the pair made again without it.
        while (!nessuno) {
            coppia.emplace(p.fileGenerato, p.fileClienti);
            if (!coppia->Apri() || !coppia->ScriviClienti(clienti))
                throw Interruzione{erroreFile(*coppia)};
            numero = 0;
            for (Composto &c : composti) {
                if (c.primo != numero) {
                    // Numbered again after a document left out.
                    long n = c.primo = numero;
                    registrazioni.Componi(c.d, righe, n, c.byte);
                }
                if (!coppia->ScriviGiornale(c.byte))
                    throw Interruzione{erroreFile(*coppia)};
                numero += c.registrazioni;
            }
            esito.registrazioni = numero;
            QVector<DocumentoDellaCoppia> marcati;
            for (const Composto &c : std::as_const(composti))
                if (!c.d.elaborata)
                    marcati.append({c.d.numero, c.d.serie});
            if (!coppia->Prepara(marcati))
                throw Interruzione{erroreFile(*coppia)};
            if (PrimaDelControllo)
                PrimaDelControllo();
            QVector<bool> variati(composti.size(), false);
            bool variato = false;
            modRete::InUnaTransazione([&](dao::Database &db) {
                // Another station wrote meanwhile: each document read again.
                if (db.DataVersion() != versione) {
                    QVector<Chiave> chiaviComposti;
                    for (const Composto &c : std::as_const(composti))
                        chiaviComposti.append({c.d.numero, c.d.serie, c.d.data, c.d.codiceCliente});
                    const QHash<ChiaveDocumento, Documento> ora = leggiDocumenti(p, chiaviComposti);
                    for (qsizetype i = 0; i < composti.size(); ++i) {
                        const auto trovato = ora.constFind(chiaveDi(composti[i].d.numero, composti[i].d.serie));
                        variati[i] = trovato == ora.constEnd() || *trovato != composti[i].d;
                        variato = variato || variati[i];
                    }
                }
                if (variato)
                    return;
                for (const Composto &c : std::as_const(composti))
                    FunzioniComuni::ImpostaElaborata(u"Fatture"_s, c.d.numero, c.d.serie);
            });
            if (!variato)
                break;
            coppia->Annulla();
            QVector<Composto> restano;
            for (qsizetype i = 0; i < composti.size(); ++i) {
                if (variati[i])
                    esito.esclusi.append({composti[i].d.numero, composti[i].d.serie, composti[i].d.data,
                                          u"variata o cancellata da un'altra stazione durante l'elaborazione"_s});
                else
                    restano.append(std::move(composti[i]));
            }
            composti = std::move(restano);
        }
    } catch (const Interruzione &i) {
        interruzione = i.messaggio;
    } catch (const dao::DaoError &e) {
        interruzione = erroreDatabase(e) + CR + kNienteElaborato;
    }
    if (!interruzione.isEmpty()) {
        if (coppia)
            coppia->Annulla();
        modRete::RilasciaBlocchiDB();
        avviso(interruzione, forms::vbCritical);
        return {};
    }
    modRete::RilasciaBlocchiDB();
    if (nessuno) {
        avviso(u"Nessun documento da elaborare."_s);
        return {};
    }
    if (!coppia->Sostituisci()) {
        avviso(u"Le fatture sono state contrassegnate come contabilizzate, ma il file "_s + coppia->FileInErrore()
                   + u" non può essere sostituito."_s + CR + coppia->Errore() + CR
                   + u"I file saranno completati all'inizio della prossima elaborazione."_s,
               forms::vbCritical);
        return {};
    }
    esito.eseguita = true;
    esito.documenti = composti.size();

    FunzioniComuni::CursoreNormale();
    if (esito.registrazioni > 0) {
        forms::Beep();
        forms::MsgBox(u"Create "_s + QString::number(esito.registrazioni)
                          + u" registrazioni di prima nota nel file ascii "_s + p.fileGenerato + u"."_s + CR
                          + u"Creato il file clienti "_s + p.fileClienti
                          + u" per aggiornamento archivio clienti."_s,
                      forms::vbExclamation, kTitolo);
    }
    if (!esito.esclusi.isEmpty()) {
        QString elenco = u"Documenti non elaborati e non contrassegnati come contabilizzati:"_s;
        for (const DocumentoEscluso &e : esito.esclusi)
            elenco += CR + nomeDocumento(e.numero, e.serie, e.data) + u": "_s + e.motivo;
        forms::Beep();
        forms::MsgBox(elenco, forms::vbExclamation, kTitolo);
    }
    if (esito.registrazioni > 0)
        sistema::ApriFile(QString(p.fileGenerato).replace(u'\\', u'/'));
    return esito;
}

} // namespace ElaborazioneFatture
