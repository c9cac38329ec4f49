#include "Movimenti.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniEvasione.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniPrezzi.h"
#include "FunzioniComuniServizi.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "RiferimentiCodici.h"
#include "modRete.h"
#include "common/Testi.h"
#include "vb.h"
#include <algorithm>
#include <cmath>

namespace warehouse {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;
using vb::Variant;

namespace {

const QString kMovimenti = u"Movimenti Magazzino"_s;
const QString kKeyMovimenti = u"Key Movimenti"_s;

QString testoMovimenti(const dao::Recordset &rs, const QString &campo) { return rs(campo).Value().isNull() ? QString() : rs(campo).Value().toString(); }
double numeroMovimenti(const dao::Recordset &rs, const QString &campo) { return rs(campo).Value().isNull() ? 0.0 : rs(campo).Value().toDouble(); }
bool flagMovimenti(const dao::Recordset &rs, const QString &campo) { return !rs(campo).Value().isNull() && rs(campo).Value().toDouble() != 0; }

Variant dataMovimenti(const QDate &d) { return d.isValid() ? Variant(d) : Variant(); }

dao::Recordset apriMovimenti()
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(kMovimenti, dao::dbOpenTable);
    rs.Index(kKeyMovimenti);
    return rs;
}

// Stands on the first stored row of the number, whatever its row number.
bool primaRiga(dao::Recordset &rs, long numeroMovimento)
{
    rs.Seek(u">="_s, {Variant(qint64(numeroMovimento)), Variant(-32768)});
    return !rs.NoMatch() && !rs.Eof() && qint64(numeroMovimenti(rs, u"Numero Movimento"_s)) == numeroMovimento;
}

// Takes back the stored row `rs` stands on: the reversal flag inverted,
// posted (which takes its effect off the stock) and deleted.
void stornaRigaCorrente(dao::Recordset &rs, long hwnd)
{
    FunzioniComuni::InvertiFlagStorno(rs);
    FunzioniComuni::RegistraMovimentoMagazzino(rs, hwnd);
    rs.Delete();
}

// Takes back every stored row of the number, the codes each named given to
// `codici` (a save's) as the movement's own.
void stornaRighe(dao::Recordset &rs, long numeroMovimento, long hwnd, FunzioniComuni::CodiciNominati *codici = nullptr)
{
    while (primaRiga(rs, numeroMovimento)) {
        if (codici)
            codici->Memorizzato(rs);
        stornaRigaCorrente(rs, hwnd);
    }
}

// The message the movement window's leave check gives for a code not on
// file, by the field that names it, and its title's suffix after the
// window's caption (the causal's, checked apart, has a title of its own).
const QString kSenzaSuffisso;
struct AvvisoCodice {
    const char16_t *campo;
    const QString &testo;
    const QString &suffisso = kSenzaSuffisso;
    bool riga = false;   // the row's own code (the others repeat the header's): the refusal names the row
};
const AvvisoCodice kAvvisiCodici[] = {
    {u"Codice Cliente", TestiCodici::ClienteNonInArchivio},
    {u"Commesso", TestiCodici::CodiceNonInArchivio},
    {u"Codice valuta", TestiCodici::ValutaNonInArchivio, TestiCodici::TitoloValuta},
    {u"Codice Articolo", TestiCodici::ArticoloNonInArchivio, TestiCodici::TitoloArticolo, true},
    {u"Codice Iva", TestiCodici::IvaInesistente, TestiCodici::TitoloIva, true},
};

const QStringList &campiCodici()
{
    static const QStringList campi = [] {
        QStringList c;
        for (const AvvisoCodice &a : kAvvisiCodici)
            c << QString::fromUtf16(a.campo);
        return c;
    }();
    return campi;
}

// A save that would name a code no longer on file is refused as the window
// refuses the code when its field is left; the counterparty's as a supplier's
// when the movement's is one.
void rifiutaCodice(const FunzioniComuni::CodiceNonInArchivio &c, const QString &tipoCliFor, const QString &titolo)
{
    for (const AvvisoCodice &a : kAvvisiCodici)
        if (c.campo.compare(QString::fromUtf16(a.campo), Qt::CaseInsensitive) == 0) {
            FunzioniComuni::CursoreNormale();
            FunzioniComuni::Avviso((&a.testo == &TestiCodici::ClienteNonInArchivio && tipoCliFor == u"F"_s
                                        ? TestiCodici::FornitoreNonInArchivio
                                        : a.testo)
                                       + (a.riga ? FunzioniComuni::RigoDelCodice(c) : QString()),
                                   forms::vbExclamation, titolo + a.suffisso);
            return;
        }
}

// The message of a failed save or delete, by the step that failed.
enum class Fase { Altro, Storno, Movimentazione, Evasione, QuantitaEvase };

void segnalaFallimento(Fase fase, const QString &titolo)
{
    FunzioniComuni::CursoreNormale();
    switch (fase) {
    case Fase::Storno:
        FunzioniComuni::Avviso(u"Errore durante la MOVIMENTAZIONE DI STORNO del magazzino!"_s, forms::vbExclamation, titolo);
        break;
    case Fase::Movimentazione:
        FunzioniComuni::Avviso(u"Errore durante la MOVIMENTAZIONE del magazzino!"_s, forms::vbExclamation, titolo);
        break;
    case Fase::Altro:
        FunzioniComuni::Avviso(u"Problemi durante la memorizzazione dei movimenti di magazzino."_s, forms::vbExclamation, titolo);
        break;
    case Fase::Evasione:
        FunzioniComuni::Avviso(u"Problemi durante la memorizzazione dei movimenti di evasione."_s, forms::vbExclamation, titolo);
        break;
    case Fase::QuantitaEvase:
        forms::Beep();
        FunzioniComuni::Avviso(u"Problemi l'aggiornamento delle quantità evase!"_s, forms::vbExclamation, titolo);
        break;
    }
}

void scriviRiga(dao::Recordset &rs, const TestataMovimento &t, const RigaMovimento &r, int numeroRiga,
                Currency importo)
{
    auto set = [&](const QString &campo, const Variant &v) { rs(campo) = v; };
    set(u"Numero Movimento"_s, qint64(t.numero));
    set(u"Numero Riga"_s, numeroRiga);
    set(u"Numero"_s, qint64(t.numeroDocumento));
    set(u"Serie"_s, t.serie.trimmed());
    set(u"Tipo documento"_s, t.tipoDocumento);
    set(u"Flag Storno"_s, t.storno);
    set(u"Data Registrazione"_s, dataMovimenti(t.dataRegistrazione));
    set(u"Data Documento"_s, dataMovimenti(t.dataDocumento));
    set(u"Causale Magazzino"_s, t.causale);
    set(u"Descrizione Causale"_s, t.descrizioneCausale);
    set(u"Tipo cli/for"_s, t.tipoCliFor == u"C"_s || t.tipoCliFor == u"F"_s ? t.tipoCliFor : QString());
    set(u"Codice Cliente"_s, t.codiceCliente);
    set(u"Ragione Sociale"_s, t.ragioneSociale);
    set(u"Codice valuta"_s, t.valuta);
    set(u"Cambio"_s, t.cambio);
    set(u"Commesso"_s, t.commesso);
    set(u"Codice Articolo"_s, r.articolo.trimmed());
    set(u"Descrizione articolo"_s, r.descrizione.trimmed());
    set(u"Descrizione articolo 2"_s, r.descrizione2.trimmed());
    set(u"Unita Misura"_s, r.unita.trimmed());
    set(u"Quantità"_s, r.quantita);
    set(u"Moltiplicatore"_s, r.moltiplicatore);
    set(u"Numero Orim"_s, qint64(r.numeroOrigine));
    set(u"Serie Orim"_s, r.serieOrigine.trimmed());
    set(u"Riga Orim"_s, r.rigaOrigine);
    set(u"Lotto"_s, r.lotto.trimmed());
    set(u"Codice Iva"_s, r.codiceIva.trimmed());
    set(u"Scorporo iva"_s, r.scorporoIva);
    set(u"Importo"_s, importo);
    set(u"Prezzo Unitario"_s, PrezzoUnitarioRiga(importo, r.quantita, r.moltiplicatore));
}

// A row added, posted and, unless the header's causal works "M", stored;
// `fase` tells a failed posting apart while it runs; with `codici`, a code
// it names that is not on file stops it first (CodiceNonInArchivio; a
// reading's code not in the registry, `nonCodificata`, stored as read). On a
// failure the row is let go and the error passed on.
void scriviRigaPostata(dao::Recordset &rs, const TestataMovimento &t, const RigaMovimento &r, int numeroRiga,
                       Currency importo, long hwnd, Fase &fase, FunzioniComuni::CodiciNominati *codici = nullptr,
                       bool nonCodificata = false)
{
    const Fase prima = fase;
    rs.AddNew();
    try {
        scriviRiga(rs, t, r, numeroRiga, importo);
        if (codici)
            codici->VerificaRiga(rs, numeroRiga, nonCodificata);
        fase = Fase::Movimentazione;
        FunzioniComuni::RegistraMovimentoMagazzino(rs, hwnd);
        fase = prima;
        if (t.funzionamento.trimmed() != u"M"_s) {
            modRete::MarcaRecord(rs, hwnd);
            rs.Update();
        } else {
            rs.CancelUpdate();
        }
    } catch (...) {
        if (rs.EditMode() != dao::dbEditNone)
            rs.CancelUpdate();
        throw;
    }
}

} // namespace

// --- Causal settings

DatiCausale LeggiDatiCausale(const QString &codice)
{
    DatiCausale d;
    const QString c = codice.trimmed();
    if (c.isEmpty())
        return d;
    {
        FunzioniComuni::RecordLetto r(u"Causali di Magazzino"_s, {c});
        if (r.trovato()) {
            dao::Recordset &rs = r.recordset();
            auto lettera = [&](const QString &campo) {
                const QString v = testoMovimenti(rs, campo).trimmed();
                return v.isEmpty() ? u"N"_s : v;
            };
            d.trovata = true;
            d.descrizione = testoMovimenti(rs, u"Descrizione Causale"_s);
            d.controparte = lettera(u"Controparte"_s);
            d.prezzoProposto = lettera(u"Prezzo proposto"_s);
            d.serieProposta = testoMovimenti(rs, u"Serie Proposta"_s).trimmed();
            d.datiDocumentoObbligatori = flagMovimenti(rs, u"Dati Documenti Obbligatori"_s);
            d.quantitaObbligatoria = flagMovimenti(rs, u"Quantità Obbligatoria"_s);
            d.valoreObbligatorio = flagMovimenti(rs, u"Valore Obbligatorio"_s);
            d.funzionamento = lettera(u"Funzionamento"_s);
        }
    }
    modRete::RilasciaBlocchiDB();
    return d;
}

// --- Values

double FattoreSconti(const Sconti &sconti)
{
    double f = 1;
    for (double s : sconti)
        f *= 1 - s / 100;
    return f;
}

double ValoreRiga(double quantita, double prezzo, const Sconti &sconti) { return quantita * prezzo * FattoreSconti(sconti); }

std::optional<double> PrezzoDaValore(double valore, double quantita, const Sconti &sconti)
{
    const double divisore = quantita * FattoreSconti(sconti);
    if (quantita == 0 || divisore == 0)
        return std::nullopt;
    return valore / divisore;
}

Currency QuotaSpese(Currency valore, Currency totale, Currency spese)
{
    if (totale.raw() == 0)
        return Currency();
    return Currency(valore.toDouble() / totale.toDouble() * spese.toDouble());
}

Currency PrezzoUnitarioRiga(Currency importo, double quantita, double moltiplicatore)
{
    if (quantita * moltiplicatore == 0)
        return Currency();
    return Currency(importo.toDouble() / quantita * moltiplicatore);
}

// --- The movement

Currency Movimento::TotaleValore() const
{
    Currency t;
    for (const RigaMovimento &r : righe)
        t = t + r.valore;
    return t;
}

double Movimento::TotaleQuantita() const
{
    double t = 0;
    for (const RigaMovimento &r : righe)
        t += r.quantita;
    return t;
}

bool DocumentoConTestata(const QString &tipoDocumento)
{
    const QString t = tipoDocumento.trimmed().toUpper();
    return t == u"F"_s || t == u"D"_s || t == u"O"_s || t == u"I"_s;
}

namespace {

// Row `riga` of a document's rows, read by "PrimaryKey": a field of it, or
// Null. The series is cut or padded to one character; an empty series may be
// stored empty too.
Variant campoRigaDocumento(qint64 numeroDocumento, const QString &serie, int riga, const QString &tipoDocumento,
                           const QString &campo)
{
    const QString s = (serie.trimmed() + u' ').left(1);
    Variant v;
    {
        FunzioniComuni::RecordLetto r(kMovimenti, {numeroDocumento, s, riga, tipoDocumento});
        if (!r.trovato() && s == u" "_s) {
            FunzioniComuni::RecordLetto vuota(kMovimenti, {numeroDocumento, QString(), riga, tipoDocumento});
            if (vuota.trovato())
                v = vuota.valore(campo);
        } else if (r.trovato()) {
            v = r.valore(campo);
        }
    }
    modRete::RilasciaBlocchiDB();
    return v;
}

} // namespace

long GetNumeroMovimento(long numeroDocumento, const QString &serie, const QString &tipoDocumento)
{
    const Variant v = campoRigaDocumento(numeroDocumento, serie, 0, tipoDocumento, u"Numero Movimento"_s);
    return v.isNull() ? 0 : long(v.toDouble());
}

QString GetCausaleDocumento(long numeroDocumento, const QString &serie, const QString &tipoDocumento)
{
    const Variant v = campoRigaDocumento(numeroDocumento, serie, 0, tipoDocumento, u"Causale Magazzino"_s);
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString CausaleMovimento(long numeroMovimento)
{
    QString causale;
    {
        dao::Recordset rs = apriMovimenti();
        if (primaRiga(rs, numeroMovimento))
            causale = testoMovimenti(rs, u"Causale Magazzino"_s).trimmed();
        rs.Close();
    }
    modRete::RilasciaBlocchiDB();
    return causale;
}

bool MovimentoEsiste(long numeroMovimento)
{
    bool esiste;
    {
        dao::Recordset rs = apriMovimenti();
        esiste = primaRiga(rs, numeroMovimento);
        rs.Close();
    }
    modRete::RilasciaBlocchiDB();
    return esiste;
}

long NumeroMovimentoLibero(long proposto)
{
    long numero = proposto;
    while (MovimentoEsiste(numero))
        numero = std::max(numero + 1, FunzioniComuni::NumeroMovimentoProposto());
    return numero;
}

std::optional<Movimento> CaricaMovimento(long numeroMovimento, long hwnd, const OpzioniCaricamento &opzioni)
{
    std::optional<Movimento> risultato;
    dao::Recordset rs = apriMovimenti();
    // The stamps of every row in one write.
    modRete::Transazione transazione;
    if (primaRiga(rs, numeroMovimento)) {
        Movimento m;
        TestataMovimento &t = m.testata;
        t.numero = numeroMovimento;
        t.nuovo = false;
        t.causale = testoMovimenti(rs, u"Causale Magazzino"_s);
        t.descrizioneCausale = testoMovimenti(rs, u"Descrizione Causale"_s);
        const QString tipo = testoMovimenti(rs, u"Tipo cli/for"_s).trimmed();
        t.tipoCliFor = tipo == u"C"_s || tipo == u"F"_s ? tipo : u"N"_s;
        t.codiceCliente = testoMovimenti(rs, u"Codice Cliente"_s);
        t.ragioneSociale = testoMovimenti(rs, u"Ragione Sociale"_s);
        t.valuta = testoMovimenti(rs, u"Codice valuta"_s);
        t.cambio = numeroMovimenti(rs, u"Cambio"_s);
        if (t.cambio == 0)
            t.cambio = 1;
        t.commesso = testoMovimenti(rs, u"Commesso"_s);
        t.dataRegistrazione = rs(u"Data Registrazione"_s).Value().toDate();
        t.dataDocumento = rs(u"Data Documento"_s).Value().toDate();
        t.numeroDocumento = long(numeroMovimenti(rs, u"Numero"_s));
        t.serie = testoMovimenti(rs, u"Serie"_s);
        t.tipoDocumento = testoMovimenti(rs, u"Tipo documento"_s);
        t.storno = flagMovimenti(rs, u"Flag Storno"_s);

        const bool evasione = opzioni.modo == ModoCaricamento::Evasione;
        const double fattoreTestata = (1 - opzioni.scontiTestata[0] / 100) * (1 - opzioni.scontiTestata[1] / 100)
                                      * (1 - opzioni.scontiTestata[2] / 100);
        for (; !rs.Eof() && qint64(numeroMovimenti(rs, u"Numero Movimento"_s)) == numeroMovimento; rs.MoveNext()) {
            RigaMovimento r;
            r.articolo = testoMovimenti(rs, u"Codice Articolo"_s);
            r.descrizione = testoMovimenti(rs, u"Descrizione articolo"_s);
            r.descrizione2 = testoMovimenti(rs, u"Descrizione articolo 2"_s);
            r.lotto = testoMovimenti(rs, u"Lotto"_s);
            r.codiceIva = testoMovimenti(rs, u"Codice Iva"_s);
            r.scorporoIva = flagMovimenti(rs, u"Scorporo iva"_s);
            if (!r.Descrittiva()) {
                r.unita = testoMovimenti(rs, u"Unita Misura"_s);
                r.moltiplicatore = numeroMovimenti(rs, u"Moltiplicatore"_s);
                r.conOrigine = true;
                r.numeroOrigine = qint64(numeroMovimenti(rs, u"Numero"_s));
                r.serieOrigine = testoMovimenti(rs, u"Serie"_s);
                r.rigaOrigine = int(numeroMovimenti(rs, u"Numero Riga"_s));
                // An order's or commitment's row is named by its identity.
                if (evasione)
                    r.rigaOrigine = FunzioniComuni::IdentitaRigaOrdine(
                        r.numeroOrigine, r.serieOrigine, r.rigaOrigine, qint64(numeroMovimenti(rs, u"Numero Orim"_s)),
                        testoMovimenti(rs, u"Serie Orim"_s), int(numeroMovimenti(rs, u"Riga Orim"_s)));
                const double quantita = numeroMovimenti(rs, u"Quantità"_s);
                const Currency importo = rs(u"Importo"_s).Value().isNull() ? Currency() : rs(u"Importo"_s).Value().toCurrency();
                if (evasione) {
                    // The part still to evade, valued net of the order's header discounts.
                    r.quantita = std::max(0.0, quantita - numeroMovimenti(rs, u"Quantità Evasa"_s));
                    const double netto = FunzioniComuni::ArrotondaDecimali(importo.toDouble() * fattoreTestata, 4);
                    r.valore = quantita != 0 ? Currency(netto * r.quantita / quantita) : Currency();
                } else {
                    // The stored amount already holds the discounts it was entered with.
                    r.quantita = quantita;
                    r.valore = importo;
                }
            }
            // A row the window's line cannot hold is not shown as another
            // (an empty line would be saved): the movement is not loaded.
            if (!ComponiRiga(r, evasione ? opzioni.valuta : t.valuta))
                throw dao::DaoError(6, u"Overflow"_s);
            modRete::MarcaRecord(rs, hwnd);
            m.righe.append(r);
        }
        risultato = std::move(m);
    }
    transazione.Conferma();
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return risultato;
}

namespace {

// --- The rows an evasion wrote, followed when their movement changes

// A stored row as far as the pairing of an evasion goes.
struct RigaPerEvasione {
    int riga = 0;
    QString tipo, articolo, causale, serie, serieOrim;
    qint64 numero = 0, numeroOrim = 0;
    int rigaOrim = 0;
    double quantita = 0, moltiplicatore = 0;
    Variant data;
    bool storno = false;
};

QVector<RigaPerEvasione> righePerEvasione(long numeroMovimento)
{
    QVector<RigaPerEvasione> righe;
    {
        FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{
            u"SELECT [Numero Riga], [Tipo documento], [Codice Articolo], [Causale Magazzino], Serie, [Serie Orim], Numero, "
            "[Numero Orim], [Riga Orim], [Quantità], Moltiplicatore, [Data Registrazione], [Flag Storno] "
            "FROM [Movimenti Magazzino] WHERE [Numero Movimento] = ? ORDER BY [Numero Riga]"_s,
            {Variant(qint64(numeroMovimento))}});
        for (dao::Recordset &rs = r.recordset(); r.trovato() && !rs.Eof(); rs.MoveNext())
            righe.push_back({int(numeroMovimenti(rs, u"Numero Riga"_s)), testoMovimenti(rs, u"Tipo documento"_s).trimmed(),
                             testoMovimenti(rs, u"Codice Articolo"_s).trimmed(), testoMovimenti(rs, u"Causale Magazzino"_s).trimmed(),
                             testoMovimenti(rs, u"Serie"_s).trimmed(), testoMovimenti(rs, u"Serie Orim"_s).trimmed(), qint64(numeroMovimenti(rs, u"Numero"_s)),
                             qint64(numeroMovimenti(rs, u"Numero Orim"_s)), int(numeroMovimenti(rs, u"Riga Orim"_s)), numeroMovimenti(rs, u"Quantità"_s),
                             numeroMovimenti(rs, u"Moltiplicatore"_s), rs(u"Data Registrazione"_s).Value(), flagMovimenti(rs, u"Flag Storno"_s)});
    }
    modRete::RilasciaBlocchiDB();
    return righe;
}

// The two rows an evasion writes for one line carry the same data but the
// causal, the movement number and the quantity (the evasion row's is what the
// line released).
bool stessaLineaEvasa(const RigaPerEvasione &a, const RigaPerEvasione &b)
{
    return a.riga == b.riga && a.tipo == u"M"_s && b.tipo == u"M"_s && a.articolo == b.articolo && a.numero == b.numero
           && a.serie == b.serie && a.numeroOrim == b.numeroOrim && a.serieOrim == b.serieOrim && a.rigaOrim == b.rigaOrim
           && a.moltiplicatore == b.moltiplicatore && a.storno == b.storno
           && a.data.isNull() == b.data.isNull() && (a.data.isNull() || a.data.toDate() == b.data.toDate());
}

// The order ("O") or commitment ("I") whose evasion causal is
// `causaleEvasione` and that a line names as its origin; its row itself may
// be gone.
struct OrigineEvasa {
    QString tipo;
    qint64 numero = 0;
    QString serie;
    int identita = 0;
    QString articolo;
    FunzioniComuni::RigheDaEvadere::Riga *riga(FunzioniComuni::RigheDaEvadere &origini) const
    {
        return origini.Trova(tipo, numero, serie, identita, articolo);
    }
};

std::optional<OrigineEvasa> origineEvasa(const RigaPerEvasione &r, const QString &causaleEvasione,
                                         FunzioniComuni::RigheDaEvadere &origini)
{
    const QString tipo = origini.TipoEvaso(r.numeroOrim, r.serieOrim, causaleEvasione);
    if (tipo.isEmpty())
        return std::nullopt;
    return OrigineEvasa{tipo, r.numeroOrim, r.serieOrim, r.rigaOrim, r.articolo};
}

// A load or unload row an evasion wrote: its paired row under the evasion
// causal (the next movement number, the same row number) and the order or
// commitment it delivers (none for a line typed by hand, nor for a line
// whose order or commitment is gone).
struct LegameEvasione {
    RigaPerEvasione carico;
    RigaPerEvasione evasione;
    long movimentoEvasione = 0;
    TestataMovimento testataEvasione;    // causal, its description and way of working
    std::optional<OrigineEvasa> origine;
    bool aMano = false;                  // typed by hand: it delivers nothing
};

// The rows of movement `numeroMovimento` written as the load or unload of an
// evasion, found by their paired rows and origins.
QVector<LegameEvasione> legamiEvasione(long numeroMovimento)
{
    const QVector<RigaPerEvasione> carichi = righePerEvasione(numeroMovimento);
    if (std::none_of(carichi.cbegin(), carichi.cend(), [](const RigaPerEvasione &r) { return r.numeroOrim != 0; }))
        return {};
    const QVector<RigaPerEvasione> coppie = righePerEvasione(numeroMovimento + 1);
    const auto coppiaDi = [&](const RigaPerEvasione &c) -> const RigaPerEvasione * {
        for (const RigaPerEvasione &p : coppie)
            if (stessaLineaEvasa(c, p))
                return &p;
        return nullptr;
    };
    QVector<LegameEvasione> legami;
    QString causaleEvasione;
    FunzioniComuni::RigheDaEvadere origini;
    for (const RigaPerEvasione &c : carichi) {
        const RigaPerEvasione *p = c.numeroOrim != 0 ? coppiaDi(c) : nullptr;
        if (!p)
            continue;
        if (const std::optional<OrigineEvasa> o = origineEvasa(c, p->causale, origini)) {
            legami.push_back({c, *p, numeroMovimento + 1, {}, o});
            causaleEvasione = p->causale;
        }
    }
    // Every order or commitment gone: the paired rows still are an
    // evasion's when their causal is an evasion causal.
    for (const RigaPerEvasione &c : carichi) {
        if (!causaleEvasione.isEmpty())
            break;
        if (const RigaPerEvasione *p = c.numeroOrim != 0 ? coppiaDi(c) : nullptr)
            if (FunzioniComuni::RecordLetto(FunzioniComuni::RecordLetto::Istruzione{
                    u"SELECT [Causale ord/imp] FROM [Causali Evasione] WHERE [Causale evasione] = ?"_s, {p->causale}})
                    .trovato())
                causaleEvasione = p->causale;
    }
    modRete::RilasciaBlocchiDB();
    if (causaleEvasione.isEmpty())
        return {};
    // The other lines of the same evasion: typed by hand (and the descriptive
    // ones), or from an order or commitment gone since.
    for (const RigaPerEvasione &c : carichi)
        if (const RigaPerEvasione *p = coppiaDi(c); p && p->causale == causaleEvasione)
            if (std::none_of(legami.cbegin(), legami.cend(), [&](const LegameEvasione &l) { return l.carico.riga == c.riga; }))
                legami.push_back({c, *p, numeroMovimento + 1, {}, std::nullopt, c.numeroOrim == 0});
    const DatiCausale dati = LeggiDatiCausale(causaleEvasione);
    for (LegameEvasione &l : legami) {
        l.testataEvasione.causale = causaleEvasione;
        l.testataEvasione.descrizioneCausale = dati.descrizione;
        l.testataEvasione.funzionamento = dati.funzionamento;
    }
    return legami;
}

// A movement's causal is not on file.
struct CausaleMancante {};
// A refusal found again inside the write's transaction: shown once it ends.
struct RifiutoTardivo {
    QString testo;
};

const QString kVariazioneLotti = u"Movimento di evasione di un ordine o di un impegno: per variare le quantità evase "
                                  "utilizzare il programma Variazione lotti."_s;

// A refusal told before anything is locked; true when there was one.
bool rifiuta(const QString &testo, const QString &titolo)
{
    if (testo.isEmpty())
        return false;
    FunzioniComuni::CursoreNormale();
    forms::Beep();
    FunzioniComuni::Avviso(testo, forms::vbExclamation, titolo);
    return true;
}

// The movement holds a delivery of an order's or commitment's row still
// stored (RigheDaEvadere::Consegnata): a sales document's, or one whose
// load, unload or document an archive reset has removed.
bool consegnaRigheMemorizzate(long numeroMovimento)
{
    FunzioniComuni::RigheDaEvadere origini;
    FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{
        u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = ? AND Nz([Numero Orim], 0) <> 0"_s,
        {Variant(qint64(numeroMovimento))}});
    bool consegna = false;
    for (dao::Recordset &rs = r.recordset(); !consegna && r.trovato() && !rs.Eof(); rs.MoveNext())
        consegna = origini.Consegnata(rs) != nullptr;
    modRete::RilasciaBlocchiDB();
    return consegna;
}

// The refusal of changing or deleting the movement when it holds a row the
// evasion of an order's or commitment's row no longer on file left
// (RigheDaEvadere::LasciataDaRigaTolta): with the rows that compensate it
// it leaves nothing on order or committed, and taken back alone it would
// move the ordered or committed stock with no order or commitment behind
// it. Empty when it holds none.
QString rifiutoEvasioneDiRigaTolta(long numeroMovimento)
{
    FunzioniComuni::RigheDaEvadere origini;
    FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{
        u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = ? AND Nz([Numero Orim], 0) <> 0"_s,
        {Variant(qint64(numeroMovimento))}});
    QString rifiuto;
    for (dao::Recordset &rs = r.recordset(); rifiuto.isEmpty() && r.trovato() && !rs.Eof(); rs.MoveNext())
        if (origini.LasciataDaRigaTolta(rs))
            rifiuto = u"Movimento dell'evasione di un rigo dell'ordine o dell'impegno "_s
                      + FunzioniComuni::NomeOrdine(rs(u"Numero Orim"_s).Value().toLongLong(), rs(u"Serie Orim"_s).Value().toString())
                      + u" non più in archivio: con i movimenti che lo compensano non lascia nulla in ordinato o impegnato, "
                        "e variarlo o cancellarlo li muoverebbe senza alcun ordine o impegno.\rIl movimento non si può "
                        "variare né cancellare."_s;
    modRete::RilasciaBlocchiDB();
    return rifiuto;
}

// The evasion rows an evasion paired with the rows of the movement before
// this one, and the deliveries of rows still stored, are changed through the
// lot variation, not as a movement: taken back as a movement, they would
// leave their rows delivered. Those of a row no longer on file, and the
// movements that compensate them, are changed by nothing.
bool rifiutaMovimentoDiEvasione(long numeroMovimento, const QString &titolo)
{
    if (rifiuta(rifiutoEvasioneDiRigaTolta(numeroMovimento), titolo))
        return true;
    return ((numeroMovimento > 1 && !legamiEvasione(numeroMovimento - 1).isEmpty()) || consegnaRigheMemorizzate(numeroMovimento))
           && rifiuta(kVariazioneLotti, titolo);
}

// The stored rows of the movement, and those of its evasion, in a year
// already closed: they can be neither changed nor deleted.
QString rifiutoRigheMemorizzate(long numeroMovimento, const QVector<LegameEvasione> &legami)
{
    QString r = FunzioniComuni::RifiutoEsercizioChiusoMovimento(numeroMovimento);
    if (r.isEmpty() && !legami.isEmpty())
        r = FunzioniComuni::RifiutoEsercizioChiusoMovimento(legami.first().movimentoEvasione);
    return r;
}

// The origin row a link still delivers: its order's or commitment's row as
// it stands in the transaction; nullptr for a line that delivers nothing.
FunzioniComuni::RigheDaEvadere::Riga *rigaDelLegame(const LegameEvasione &l, FunzioniComuni::RigheDaEvadere &origini)
{
    return l.origine ? l.origine->riga(origini) : nullptr;
}

// Takes back what the evasion of the rows did besides the rows themselves:
// each paired row gives back what it released to its origin row, or to the
// compensating movements of that row when it is gone, and goes
// (RigheDaEvadere::TogliRigaEvasione); a line typed by hand released nothing.
void togliEvasioni(dao::Recordset &rs, const QVector<LegameEvasione> &legami, FunzioniComuni::RigheDaEvadere &origini,
                   long hwnd)
{
    for (const LegameEvasione &l : legami) {
        rs.Seek(u"="_s, {Variant(qint64(l.movimentoEvasione)), Variant(l.carico.riga)});
        if (rs.NoMatch())
            continue;
        if (l.aMano)
            stornaRigaCorrente(rs, hwnd);
        else
            FunzioniComuni::RigheDaEvadere::TogliRigaEvasione(rs, rigaDelLegame(l, origini), hwnd);
    }
}

// The quantity a line's paired row releases (its unit), its origin row's
// evaded quantity moved by it: nothing for a line that delivers nothing.
double rilascia(FunzioniComuni::RigheDaEvadere::Riga *origine, const RigaMovimento &r, bool storno)
{
    if (!origine)
        return 0;
    return storno ? FunzioniComuni::RigheDaEvadere::Restituisci(*origine, r.quantita, r.moltiplicatore)
                  : FunzioniComuni::RigheDaEvadere::Evadi(*origine, r.quantita, r.moltiplicatore);
}

// The paired row of a line: the line with the quantity it releases from its
// origin row (nothing for a line that delivers nothing), and the origin row's
// own value for the evaded quantity it moves (FunzioniComuni::ImportoEvasione),
// as the paired row's posting (the header's rate, the line's VAT) takes it:
// the line's price, the order's header discounts and the expenses go into
// the stock with the line, never into the ordered or committed value.
struct RigaRilasciata {
    RigaMovimento riga;
    Currency importo;
};
RigaRilasciata rigaRilasciata(FunzioniComuni::RigheDaEvadere::Riga *origine, const RigaMovimento &r, const TestataMovimento &t)
{
    RigaRilasciata e{r, Currency()};
    const double prima = origine ? origine->evasa : 0;
    e.riga.quantita = rilascia(origine, r, t.storno);
    if (origine)
        e.importo = FunzioniComuni::ImportoEvasione(origine->valore, prima, origine->evasa, r.scorporoIva, r.codiceIva, t.cambio);
    return e;
}

// The origin row is gone: the order or commitment changed meanwhile.
struct RigaOrigineMancante {};

// The link of a line loaded from a stored row (the loader gives it that row's
// document number, series and row number as origin).
const LegameEvasione *legameDellaLinea(const QVector<LegameEvasione> &legami, const RigaMovimento &r)
{
    if (!r.conOrigine || r.Descrittiva())
        return nullptr;
    for (const LegameEvasione &l : legami)
        if (r.numeroOrigine == l.carico.numero && r.serieOrigine.trimmed() == l.carico.serie && r.rigaOrigine == l.carico.riga)
            return &l;
    return nullptr;
}

// Every field of every stored row of the movement, in row order: what the
// stamp's question compares.
QVector<Variant> contenutoMovimento(long numeroMovimento)
{
    return modRete::ContenutoDi(u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = ? ORDER BY [Numero Riga]"_s,
                                {Variant(qint64(numeroMovimento))});
}

// One run of the save; stopped by `marca` (another window's or station's
// stamp on the stored rows) it writes nothing.
EsitoSalvataggio salvaMovimento(Movimento &m, long hwnd, const QString &titolo, modRete::ScritturaMarcata &marca)
{
    TestataMovimento &t = m.testata;
    if (t.cambio == 0)
        t.cambio = 1;
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    dao::Recordset rs = apriMovimenti();

    if (!t.nuovo && rifiutaMovimentoDiEvasione(t.numero, titolo)) {
        rs.Close();
        return EsitoSalvataggio::Fallito;
    }
    // The load or unload of an evasion: its evasion is taken back with the
    // stored rows and made again for the lines that still come from them, so
    // that the evaded quantities and the ordered or committed stock follow.
    const QVector<LegameEvasione> legami = t.nuovo ? QVector<LegameEvasione>() : legamiEvasione(t.numero);
    // A line that comes from an order's or commitment's row keeps its article:
    // another article is another evasion, made through the lot variation.
    bool altroArticolo = false;
    for (const RigaMovimento &r : std::as_const(m.righe))
        if (const LegameEvasione *l = legameDellaLinea(legami, r); l && l->origine)
            altroArticolo |= r.articolo.trimmed().compare(l->carico.articolo, Qt::CaseInsensitive) != 0;
    QString rifiuto = altroArticolo ? kVariazioneLotti : QString();
    // Nothing of a year already closed is changed, nothing is written into one.
    if (rifiuto.isEmpty() && !t.nuovo)
        rifiuto = rifiutoRigheMemorizzate(t.numero, legami);
    if (rifiuto.isEmpty() && !m.righe.isEmpty())
        rifiuto = FunzioniComuni::RifiutoEsercizioChiuso(t.dataRegistrazione, t.causale);
    if (rifiuta(rifiuto, titolo)) {
        rs.Close();
        return EsitoSalvataggio::Fallito;
    }

    const long proposto = t.numero;
    const bool memorizza = t.funzionamento.trimmed() != u"M"_s;
    const Currency totale = m.TotaleValore();
    const bool ultimiPrezzi = (t.tipoCliFor == u"C"_s || t.tipoCliFor == u"F"_s)
                              && FunzioniComuni::GestioneUltimiPrezzi(t.tipoCliFor, t.codiceCliente);
    const QString tipoUltimi = t.tipoCliFor == u"C"_s ? u"CL"_s : u"FO"_s;
    Fase fase = Fase::Altro;
    try {
        modRete::Transazione transazione;
        // Another window's or station's work on the stored movement, seen as
        // its first row stands once the write has the file: nothing is
        // written, and the question comes once the transaction has ended.
        if (!t.nuovo && primaRiga(rs, t.numero)
            && !marca.Libera(marca.MarcaAltrui(rs), [&] { return contenutoMovimento(t.numero); })) {
            rs.Close();
            return EsitoSalvataggio::Rinunciato;
        }
        // The order or commitment its rows evade, deleted by another station
        // since the check: refused once the transaction has ended.
        if (!t.nuovo)
            if (QString tardivo = rifiutoEvasioneDiRigaTolta(t.numero); !tardivo.isEmpty())
                throw RifiutoTardivo{tardivo};
        // Rows are written only under a causal on file, whatever window or
        // batch made the movement: read in the transaction, where no station
        // can take it away.
        if (!m.righe.isEmpty() && !LeggiDatiCausale(t.causale).trovata)
            throw CausaleMancante{};
        // So is every other code a row names that the movement as stored
        // did not.
        FunzioniComuni::CodiciNominati codici(kMovimenti, campiCodici());
        FunzioniComuni::RigheDaEvadere origini;
        if (t.nuovo) {
            t.numero = FunzioniComuni::NuovoNumeroMovimento();
        } else {
            fase = Fase::Storno;
            stornaRighe(rs, t.numero, hwnd, &codici);
            fase = Fase::QuantitaEvase;
            togliEvasioni(rs, legami, origini, hwnd);
        }
        for (int i = 0; i < m.righe.size(); ++i) {
            const LegameEvasione *legame = legameDellaLinea(legami, m.righe[i]);
            RigaMovimento r = m.righe[i];
            if (legame) {
                // Its origin stays the order's or commitment's row.
                r.numeroOrigine = legame->carico.numeroOrim;
                r.serieOrigine = legame->carico.serieOrim;
                r.rigaOrigine = legame->carico.rigaOrim;
            }
            const Currency importo = r.valore + QuotaSpese(r.valore, totale, t.spese);
            rs.AddNew();
            try {
                fase = Fase::Altro;
                scriviRiga(rs, t, r, i, importo);
                codici.VerificaRiga(rs, i, m.righeNonCodificate.contains(i));
                fase = Fase::Movimentazione;
                FunzioniComuni::RegistraMovimentoMagazzino(rs, hwnd);
                fase = Fase::Altro;
                if (ultimiPrezzi && !r.Descrittiva())
                    FunzioniComuni::AggiornaUltimoPrezzo(tipoUltimi, t.codiceCliente, r.articolo.trimmed(),
                                                         t.dataRegistrazione.toString(u"dd/MM/yyyy"_s),
                                                         PrezzoUnitarioRiga(importo, r.quantita, r.moltiplicatore), 0, 0, hwnd);
                if (memorizza) {
                    modRete::MarcaRecord(rs, hwnd);
                    rs.Update();
                } else {
                    rs.CancelUpdate();   // posted, never stored
                }
                FunzioniComuni::RigheDaEvadere::Riga *o = legame ? rigaDelLegame(*legame, origini) : nullptr;
                if (o || (legame && legame->aMano)) {
                    // The paired row again, with what the line releases.
                    TestataMovimento evasione = t;
                    evasione.numero = legame->movimentoEvasione;
                    evasione.causale = legame->testataEvasione.causale;
                    evasione.descrizioneCausale = legame->testataEvasione.descrizioneCausale;
                    evasione.funzionamento = legame->testataEvasione.funzionamento;
                    fase = Fase::QuantitaEvase;
                    const RigaRilasciata e = rigaRilasciata(o, r, t);
                    fase = Fase::Evasione;
                    scriviRigaPostata(rs, evasione, e.riga, i, e.importo, hwnd, fase);
                }
            } catch (...) {
                if (rs.EditMode() != dao::dbEditNone)
                    rs.CancelUpdate();
                throw;
            }
        }
        fase = Fase::QuantitaEvase;
        origini.Scrivi();
        transazione.Conferma();
    } catch (...) {
        t.numero = proposto;
        rs.Close();
        modRete::RilasciaBlocchiDB();
        try {
            throw;
        } catch (const CausaleMancante &) {
            rifiuta(t.causale.trimmed().isEmpty() ? u"La causale di magazzino e' un campo obbligatorio."_s
                                                  : QString::fromUtf8(FunzioniComuni::Testi::kCausaleMagazzinoNonInArchivio),
                    titolo);
        } catch (const RifiutoTardivo &r) {
            rifiuta(r.testo, titolo);
        } catch (const FunzioniComuni::CodiceNonInArchivio &c) {
            rifiutaCodice(c, t.tipoCliFor, titolo);
        } catch (...) {
            if (!FunzioniComuni::AvvisoBlocco(titolo))
                segnalaFallimento(fase, titolo);
        }
        return EsitoSalvataggio::Fallito;
    }
    t.nuovo = false;
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return EsitoSalvataggio::Salvato;
}

} // namespace

EsitoSalvataggio SalvaMovimento(Movimento &m, long hwnd, const QString &titolo)
{
    modRete::ScritturaMarcata marca(hwnd);
    EsitoSalvataggio esito = EsitoSalvataggio::Rinunciato;
    if (!marca.Ripeti([&] { esito = salvaMovimento(m, hwnd, titolo, marca); }))
        return EsitoSalvataggio::Rinunciato;
    return esito;
}

bool RifiutaDataRegistrazione(const QDate &data, const QString &causale, const QString &titolo)
{
    return rifiuta(FunzioniComuni::RifiutoDataEsercizioChiuso(data, causale), titolo);
}

bool CancellaMovimento(long numeroMovimento, long hwnd, const QString &titolo)
{
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    if (rifiutaMovimentoDiEvasione(numeroMovimento, titolo))
        return false;
    const QVector<LegameEvasione> legami = legamiEvasione(numeroMovimento);
    if (rifiuta(rifiutoRigheMemorizzate(numeroMovimento, legami), titolo))
        return false;
    dao::Recordset rs = apriMovimenti();
    Fase fase = Fase::Storno;
    try {
        modRete::InUnaTransazione([&](dao::Database &) {
            // The order or commitment deleted by another station since the
            // check: nothing is taken back.
            if (QString tardivo = rifiutoEvasioneDiRigaTolta(numeroMovimento); !tardivo.isEmpty())
                throw RifiutoTardivo{tardivo};
            FunzioniComuni::RigheDaEvadere origini;
            stornaRighe(rs, numeroMovimento, hwnd);
            fase = Fase::QuantitaEvase;
            togliEvasioni(rs, legami, origini, hwnd);
            origini.Scrivi();
        });
    } catch (const RifiutoTardivo &r) {
        rs.Close();
        modRete::RilasciaBlocchiDB();
        rifiuta(r.testo, titolo);
        return false;
    } catch (...) {
        rs.Close();
        modRete::RilasciaBlocchiDB();
        if (!FunzioniComuni::AvvisoBlocco(titolo))
            segnalaFallimento(fase, titolo);
        return false;
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return true;
}

// --- Evasion

bool SalvaEvasione(Movimento &m, long movimentoOrigine, const QString &causaleOrigine, const QString &modalita,
                   long hwnd, const QString &titolo)
{
    TestataMovimento &t = m.testata;
    // An order or commitment with rows evades them; one deleted meanwhile
    // evades nothing: its lines are a plain load or unload under the causal
    // the window took for them.
    const bool evade = movimentoOrigine != 0;
    QString causaleEvasione, causaleCarico = t.causale.trimmed();
    if (evade) {
        // A missing "Causali Evasione" record is reported by the readers; nothing is written.
        causaleEvasione = FunzioniComuni::EsisteCausaleEvasione(causaleOrigine).trimmed();
        if (causaleEvasione.isEmpty())
            return false;
        causaleCarico = FunzioniComuni::CausaliDaEvasione(modalita, causaleOrigine).trimmed();
        if (causaleCarico.isEmpty())
            return false;
    }
    const DatiCausale datiEvasione = LeggiDatiCausale(causaleEvasione);
    const DatiCausale datiCarico = LeggiDatiCausale(causaleCarico);

    QString rifiuto;
    for (const QString &causale : {causaleCarico, causaleEvasione})
        if (rifiuto.isEmpty() && !causale.isEmpty())
            rifiuto = FunzioniComuni::RifiutoEsercizioChiuso(t.dataRegistrazione, causale);
    if (rifiuta(rifiuto, titolo))
        return false;
    if (t.cambio == 0)
        t.cambio = 1;
    TestataMovimento evasione = t;
    evasione.causale = causaleEvasione;
    evasione.descrizioneCausale = datiEvasione.descrizione;
    TestataMovimento carico = t;
    carico.causale = causaleCarico;
    carico.descrizioneCausale = datiCarico.descrizione;

    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    dao::Recordset rs = apriMovimenti();
    const Currency totale = m.TotaleValore();
    const QString tipoOrigine = modalita == u"SCARICO IMPEGNO"_s ? u"I"_s : u"O"_s;
    FunzioniComuni::OrdiniNonEvasi nonEvasi;
    Fase fase = Fase::Evasione;
    try {
        modRete::Transazione transazione;
        // The load or unload causal of a plain one is read in the
        // transaction, where no station can take it away.
        if (!evade && !m.righe.isEmpty() && !LeggiDatiCausale(causaleCarico).trovata)
            throw CausaleMancante{};
        // The codes of the load or unload rows (the evasion rows repeat
        // them): a line typed by hand may name any.
        FunzioniComuni::CodiciNominati codici(kMovimenti, campiCodici());
        FunzioniComuni::RigheDaEvadere origini;
        carico.numero = FunzioniComuni::NuovoNumeroMovimento();
        if (evade)
            evasione.numero = FunzioniComuni::NuovoNumeroMovimento();
        for (int i = 0; i < m.righe.size(); ++i) {
            const RigaMovimento &r = m.righe[i];
            const Currency importo = r.valore + QuotaSpese(r.valore, totale, t.spese);
            // The origin row, of the order or commitment loaded, as it stands
            // now. Gone (the document deleted, or its row removed or replaced
            // meanwhile) the line is an ordinary row, told once stored; a
            // line changed into another article is refused.
            fase = Fase::QuantitaEvase;
            FunzioniComuni::RigheDaEvadere::Riga *o = nullptr;
            bool ordinaria = !evade;
            if (r.conOrigine && r.numeroOrigine != 0 && !r.Descrittiva()) {
                o = evade ? origini.Trova(tipoOrigine, r.numeroOrigine, r.serieOrigine, r.rigaOrigine, r.articolo) : nullptr;
                if (!o && (!evade || !origini.HaIdentita(tipoOrigine, r.numeroOrigine, r.serieOrigine, r.rigaOrigine))) {
                    ordinaria = true;
                    if (origini.Causale(tipoOrigine, r.numeroOrigine, r.serieOrigine).isEmpty())
                        nonEvasi.Cancellato(r.numeroOrigine, r.serieOrigine);
                    else
                        nonEvasi.Variato(r.numeroOrigine, r.serieOrigine);
                } else if (!o || o->movimento != movimentoOrigine) {
                    throw RigaOrigineMancante{};
                }
            }
            if (!ordinaria) {
                const RigaRilasciata e = rigaRilasciata(o, r, t);
                fase = Fase::Evasione;
                scriviRigaPostata(rs, evasione, e.riga, i, e.importo, hwnd, fase);
            }
            fase = Fase::Evasione;
            scriviRigaPostata(rs, carico, r, i, importo, hwnd, fase, &codici, m.righeNonCodificate.contains(i));
        }
        // The evaded quantities of the origin rows, in their own unit.
        fase = Fase::QuantitaEvase;
        origini.Scrivi();
        transazione.Conferma();
    } catch (...) {
        rs.Close();
        modRete::RilasciaBlocchiDB();
        try {
            throw;
        } catch (const CausaleMancante &) {
            rifiuta(causaleCarico.isEmpty() ? u"La causale di magazzino e' un campo obbligatorio."_s
                                            : QString::fromUtf8(FunzioniComuni::Testi::kCausaleMagazzinoNonInArchivio),
                    titolo);
        } catch (const FunzioniComuni::CodiceNonInArchivio &c) {
            rifiutaCodice(c, t.tipoCliFor, titolo);
        } catch (...) {
            if (!FunzioniComuni::AvvisoBlocco(titolo))
                segnalaFallimento(fase, titolo);
        }
        return false;
    }
    t.numero = carico.numero;
    t.causale = carico.causale;
    t.descrizioneCausale = carico.descrizioneCausale;
    t.nuovo = false;
    rs.Close();
    modRete::RilasciaBlocchiDB();
    // Stored: the user learns which order or commitment it could not evade.
    if (!nonEvasi.isEmpty()) {
        forms::Beep();
        FunzioniComuni::Avviso(nonEvasi.Avviso(tipoOrigine), forms::vbExclamation, titolo);
    }
    return true;
}

} // namespace warehouse

