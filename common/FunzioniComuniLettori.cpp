/*
 * Looks up single values in the company's archives: parameters, VAT codes, currencies, banks,
 * warehouse causals, customers and suppliers. The usual path opens a reader on one record, takes
 * one column and falls back to a neutral value (empty text, 0, false, a rate of 1) when the record
 * is missing. The VAT functions first rewrite the caller's code and derive a key from it; those on
 * customers and suppliers first choose the table by kind. SaldoScadenze instead scans rows and
 * adds them up. The lookups of a customer's bank codes and of a causal's counterpart also warn the
 * user when they find nothing.
 */
#include "FunzioniComuniLettori.h"
#include "Contesto.h"
#include "FunzioniComuniScadenze.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <algorithm>
#include <optional>

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

// --- Company parameters

QString valoreAzienda(const QString &campo)
{
    RecordLetto r(u"Tabella Azienda"_s);
    return r.trovato() ? r.valore(campo, QString()).toString() : QString();
}

QString testoAzienda(const QString &campo)
{
    RecordLetto r(u"Tabella Azienda"_s);
    return r.trovato() ? r.testo(campo) : QString();
}

// --- VAT codes

bool cifra(QChar c) { return c >= u'0' && c <= u'9'; }

// A code under the mask "000": a code of digits alone is the number they
// read as in at least three digits, that is its digits past its leading zeros
// beyond three, or with zeros before it up to three; any other goes through
// the mask.
QString treCifre(const QString &codice)
{
    const qsizetype n = codice.size();
    // Empty texts, codes with other characters and those over 15 digits take the mask; the rest is
    // done on the text alone.
    if (n == 0 || n > 15 || !std::all_of(codice.begin(), codice.end(), cifra))
        return vb::Format(codice, u"000"_s);
    if (n < 3)
        return QString(3 - n, u'0') + codice;
    qsizetype zeri = 0;
    // Stops with three digits left: "0022" gives "022" and "00000" gives "000", while "1234" has
    // no leading zero and stays whole. Shorter codes were padded above, "7" to "007".
    while (zeri < n - 3 && codice.at(zeri) == u'0')
        ++zeri;
    return zeri ? codice.mid(zeri) : codice;
}

// Rewrites a code that is not empty after trimming as three digits; the key
// of its base record ("0" and its last two digits), or nothing when the code
// is empty or begins with a digit other than 0, 8 and 9.
std::optional<QString> chiaveIva(QString &codiceIva)
{
    const QString codice = codiceIva.trimmed();
    if (codice.isEmpty())
        return std::nullopt;
    // The caller's variable is rewritten before the first digit is judged: "122 " comes back as
    // "122" although no key follows. Callers of the three public VAT functions see this change
    // too.
    codiceIva = treCifre(codice);
    const QChar primo = codiceIva.at(0);
    if (primo != u'0' && primo != u'8' && primo != u'9')
        return std::nullopt;
    const QStringView ultime = QStringView(codiceIva).right(2);
    if (ultime.size() == 2 && cifra(ultime[0]) && cifra(ultime[1])) {
        // The first digit is replaced by 0, so variants share one base record: "022", "822" and
        // "922" all give the key "022".
        QString chiave(3, u'0');
        chiave[1] = ultime[0];
        chiave[2] = ultime[1];
        return chiave;
    }
    return treCifre(ultime.toString());
}

const QString kCodiciIva = u"Codici Iva"_s;
const QString kValute = u"Valute"_s;
const QString kCausali = u"Causali di Magazzino"_s;
const QString kBancheClienti = u"Banche Clienti"_s;

// --- Counterparties

QString tabellaCliFor(const QString &tipo)
{
    // Any kind other than exactly "F" means customers, an empty or lower-case one included. Where
    // an unknown kind must find nothing, tabellaClienteOFornitore is the one to use.
    return tipo == u"F"_s ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s;
}

// The table of kind "C" or "F"; nothing for any other kind.
std::optional<QString> tabellaClienteOFornitore(const QString &tipo)
{
    if (tipo == u"C"_s || tipo == u"F"_s)
        return tabellaCliFor(tipo);
    return std::nullopt;
}

QString testoCliFor(const QString &codice, const QString &tipo, const QString &campo)
{
    return TestoRecord(tabellaCliFor(tipo), {codice.trimmed()}, campo);
}

QString testoClienteOFornitore(const QString &tipo, const QString &codice, const QString &campo)
{
    const auto tabella = tabellaClienteOFornitore(tipo);
    return tabella ? TestoRecord(*tabella, {codice.trimmed()}, campo) : QString();
}

// A missing record and a Null flag both read as false; a caller that must tell them apart needs
// EsisteCliFor.
bool flagDi(const RecordLetto &r, const QString &campo) { return r.trovato() && r.valore(campo, false).toBool(); }

bool flagCliFor(const QString &tipo, const QString &codice, const QString &campo)
{
    return flagDi(RecordLetto(tabellaCliFor(tipo), {codice.trimmed()}), campo);
}

// A flag read as flagCliFor, any error counting as false.
template <class Lettura> bool senzaErrori(Lettura &&lettura)
{
    // The reading is passed in as a callable so that it runs inside the try. Only exceptions
    // derived from std::exception become false; others go on to the caller.
    try {
        return lettura();
    } catch (const std::exception &) {
        return false;
    }
}

bool flagCliForSenzaErrori(const QString &tipo, const QString &codice, const QString &campo)
{
    return senzaErrori([&] { return flagCliFor(tipo, codice, campo); });
}

} // namespace

// --- Company parameters

QString IvaStandardAzienda() { return valoreAzienda(u"Codice Iva Standard"_s); }
QString IvaSpeseIncasso() { return valoreAzienda(u"Codice Iva Spese Incasso"_s); }
QString IvaArt15() { return valoreAzienda(u"Codice Iva Art 15"_s); }
QString ContropartitaRicavoAzienda() { return valoreAzienda(u"Contropartita ricavo"_s); }
QString ContropartitaCostoAzienda() { return valoreAzienda(u"Contropartita costo"_s); }
QString PagamentoContanti() { return testoAzienda(u"Codice pagamento contanti"_s); }
QString RagioneSocialeAzienda() { return testoAzienda(u"Ragione Sociale"_s).trimmed(); }

bool ChiudiEffettiEmessi()
{
    RecordLetto r(u"Tabella Azienda"_s);
    return r.trovato() && r.valore(u"Chiudi effetti emessi"_s, false).toBool();
}

// --- VAT codes

double AliquotaIva(QString &codiceIva)
{
    // The result is 0 for a code without a key, for a key without a record and for a stored rate
    // of 0 alike; EsisteCodiceIva separates the last case from the other two.
    const auto chiave = chiaveIva(codiceIva);
    if (!chiave)
        return 0;
    RecordLetto r(kCodiciIva, {*chiave});
    return r.trovato() ? r.numero(u"Aliquota"_s) : 0;
}

QString DescrizioneIva(QString &codiceIva)
{
    const auto chiave = chiaveIva(codiceIva);
    return chiave ? TestoRecord(kCodiciIva, {*chiave}, u"Descrizione Iva"_s) : QString();
}

bool EsisteCodiceIva(QString &codiceIva)
{
    const auto chiave = chiaveIva(codiceIva);
    return chiave && EsisteRecord(kCodiciIva, {*chiave});
}

// --- Currencies

int DecimaliValuta(const QString &codiceValuta)
{
    const QString codice = codiceValuta.trimmed();
    if (codice.isEmpty())
        return Contesto().DecimaliImporti;   // no currency has an empty code
    RecordLetto r(kValute, {codice});
    // A code that is not in the table gets the account currency's decimals, as the empty code
    // does.
    return r.trovato() ? int(r.numero(u"Numero decimali valuta"_s)) : Contesto().DecimaliImporti;
}

double CambioValuta(const QString &codiceValuta)
{
    RecordLetto r(kValute, {codiceValuta.trimmed()});
    // A missing currency or a Null rate gives 1, which leaves an amount unchanged when converted.
    // A stored 0 is returned as 0; ConvertiInValuta and ConvertiDaValuta count it as 1 themselves.
    return r.trovato() ? r.valore(u"Cambio"_s, 1).toDouble() : 1;
}

QString DescrizioneValuta(const QString &codiceValuta)
{
    return TestoRecord(kValute, {codiceValuta.trimmed()}, u"Descrizione Valuta"_s);
}

QString SimboloValuta(const QString &codiceValuta)
{
    return TestoRecord(kValute, {codiceValuta.trimmed()}, u"Simbolo valuta"_s);
}

// --- Payment terms, nations, banks, counter-accounts

bool MaturazioneProvvigioni(const QString &codicePagamento)
{
    RecordLetto r(u"Pagamenti"_s, {codicePagamento.trimmed()});
    // Only the exact text "AU" counts; Null, a missing record and "au" all give false.
    return r.trovato() && r.valore(u"Flag maturazione provvigioni"_s, QString()).toString() == u"AU"_s;
}

int AreaNazione(const QString &codiceNazione)
{
    RecordLetto r(u"Nazioni"_s, {codiceNazione.trimmed()});
    return r.trovato() ? r.valore(u"Area Nazione"_s, 0).toInt() : 0;
}

QString CodiceISONazione(const QString &codiceNazione)
{
    RecordLetto r(u"Nazioni"_s, {codiceNazione.trimmed()});
    return r.trovato() ? r.valore(u"Codice ISO"_s, QString()).toString() : QString();
}

QString CodiceBIC(const QString &codiceBanca, const QString &codiceAgenzia)
{
    return TestoRecord(kBancheClienti, {codiceBanca.trimmed(), codiceAgenzia.trimmed()}, u"Codice BIC"_s);
}

void VerificaBancaCliente(const QString &codiceBanca, const QString &codiceAgenzia, QString &abi, QString &cab)
{
    // The object lives for this call only, so its cache saves nothing here. Code that checks many
    // rows should keep one CodiciBancheClienti and call its Verifica, which then reads each bank
    // once.
    CodiciBancheClienti().Verifica(codiceBanca, codiceAgenzia, abi, cab);
}

const std::optional<std::pair<QString, QString>> &CodiciBancheClienti::Codici(const QString &codiceBanca,
                                                                        const QString &codiceAgenzia)
{
    // The line break keeps the two codes apart in the key: without it bank "1" with agency "23"
    // and bank "12" with agency "3" would both read "123". The codes are used as passed, not
    // trimmed as in CodiceBIC.
    const QString chiave = codiceBanca + u'\n' + codiceAgenzia;
    auto letta = lette_.constFind(chiave);
    if (letta == lette_.constEnd()) {
        RecordLetto r(kBancheClienti, {codiceBanca, codiceAgenzia});
        std::optional<std::pair<QString, QString>> codici;
        if (r.trovato())
            codici.emplace(r.testo(u"Codice ABI"_s, u"00000"_s), r.testo(u"Codice CAB"_s, u"00000"_s));
        // A bank that was not found is stored too, as an empty optional, so it is not searched
        // again. The reference returned points into this object's cache and must not outlive the
        // object.
        letta = lette_.insert(chiave, codici);
    }
    return *letta;
}

void CodiciBancheClienti::Verifica(const QString &codiceBanca, const QString &codiceAgenzia, QString &abi, QString &cab)
{
    // Both outputs are set on either path: to the bank's codes, or to empty texts, so that no
    // codes of an earlier bank stay in the caller's variables. The warning appears at each call
    // for a missing bank, even when the answer comes from the cache.
    if (const auto &codici = Codici(codiceBanca, codiceAgenzia)) {
        abi = codici->first;
        cab = codici->second;
        return;
    }
    abi.clear();
    cab.clear();
    RipristinaCursoreNormale();
    forms::Beep();
    forms::MsgBox(u"Attenzione è stata cancellata dall'archivio banche cliente la banca "_s + codiceBanca + u'/'
                      + codiceAgenzia + u'.',
                  forms::vbExclamation, u"Ricerca Abi/Cab"_s);
}

bool EsisteContropartita(const QString &codiceSottoconto)
{
    // The code is searched as passed, without the trimming that the other lookups here apply.
    return EsisteRecord(u"Contropartite"_s, {codiceSottoconto});
}

// --- Warehouse causals

QString DescrizioneCausale(const QString &causale)
{
    return TestoRecord(kCausali, {causale.trimmed()}, u"Descrizione Causale"_s);
}

QString StampaParametricaCausale(const QString &causale)
{
    return TestoRecord(kCausali, {causale.trimmed()}, u"Nome stampa parametrica"_s);
}

QString FunzionamentoCausale(const QString &causale)
{
    return TestoRecord(kCausali, {causale.trimmed()}, u"Funzionamento"_s);
}

QString ControparteCausale(const QString &causale)
{
    {
        // The inner block destroys the reader before the message box opens, so it is not kept
        // alive while the user reads the warning.
        RecordLetto r(kCausali, {causale.trimmed()});
        if (r.trovato())
            return r.testo(u"Controparte"_s);
    }
    RipristinaCursoreNormale();
    forms::Beep();
    forms::MsgBox(u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s, forms::vbExclamation,
                  u"RICERCA TIPO DI CONTROPARTE"_s);
    return {};
}

// --- Customers and suppliers

bool EsisteCliFor(const QString &codice, const QString &tipo)
{
    return EsisteRecord(tabellaCliFor(tipo), {codice.trimmed()});
}

QString RagioneSociale(const QString &codice, const QString &tipo)
{
    return testoCliFor(codice, tipo, u"Ragione Sociale"_s);
}

QString RagioneSociale2(const QString &codice, const QString &tipo)
{
    return testoCliFor(codice, tipo, u"Ragione Sociale 2"_s);
}

// Kind first, then code: the reverse of RagioneSociale and EsisteCliFor. Both are QString, so
// swapped arguments compile; here a code in the kind's place simply gives the empty text.
QString ContropartitaCliFor(const QString &tipo, const QString &codice)
{
    return testoClienteOFornitore(tipo, codice, u"ContrCostoRic"_s);
}

QString GruppoCliFor(const QString &tipo, const QString &codice)
{
    return testoClienteOFornitore(tipo, codice, u"Codice Gruppo"_s);
}

vb::Currency FidoCliFor(const QString &codice, const QString &tipo)
{
    RecordLetto r(tabellaCliFor(tipo), {codice.trimmed()});
    // An unknown counterparty gives 0, the same as a stored limit of 0.
    return r.trovato() ? vb::Currency(r.numero(u"Fido"_s)) : vb::Currency();
}

bool GestioneUltimiPrezzi(const QString &tipo, const QString &codice)
{
    return flagCliForSenzaErrori(tipo, codice, u"Gestione ultimi prezzi"_s);
}

bool GestioneUltimiPrezziDi(const RecordLetto &controparte)
{
    // The record was opened by the caller, so only errors in reading the field count as false
    // here; in GestioneUltimiPrezzi those of opening the record do as well.
    return senzaErrori([&] { return flagDi(controparte, u"Gestione ultimi prezzi"_s); });
}

QString TabellaCliFor(const QString &tipo) { return tabellaCliFor(tipo); }

bool PropostaUltimiPrezzi(const QString &tipo, const QString &codice)
{
    return flagCliForSenzaErrori(tipo, codice, u"Proposta ultimi prezzi"_s);
}

bool StampaPrezziInDDT(const QString &tipo, const QString &codice)
{
    // Unlike the two flags on last prices, errors are not swallowed here and reach the caller.
    return flagCliFor(tipo, codice, u"Stampa prezzi in DDT"_s);
}

vb::Currency SaldoScadenze(const QString &codice, const QString &tipo)
{
    // Each maturity's amount and paid amount in the account currency, to its
    // decimals (ImportoInConto), as every total of maturities adds them: a
    // balance of documents in several currencies is the one the ledger and
    // the statement of account show. A maturity whose amount or paid amount
    // is Null adds nothing, as in a sum of the difference. The rows are read
    // once, forward, each field found once (a counterparty's leave shows
    // this balance every time).
    vb::Currency residuo;
    {
        // The scheduler holds kinds as "FO" and "CL", so "F" is translated and anything else
        // counts as a customer. Rows whose [Flag Unificata] is Null are left out as well, since in
        // SQL a comparison with Null is not true.
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
            u"SELECT Scadenziario.[Importo Scadenza], Scadenziario.[Importo Pagato], Scadenziario.Cambio "
            "FROM Scadenziario "
            "WHERE Scadenziario.[Flag Unificata] <> 2 AND Scadenziario.Tipo = ? AND Scadenziario.[Codice Cliente] = ?"_s,
            dao::dbOpenForwardOnly, 0, {tipo == u"F"_s ? u"FO"_s : u"CL"_s, codice});
        // The fields are fetched once and follow the current record: Value() inside the loop gives
        // the row MoveNext has reached.
        const dao::Field importoScadenza = rs(u"Importo Scadenza"_s), importoPagato = rs(u"Importo Pagato"_s),
                         cambioScadenza = rs(u"Cambio"_s);
        for (; !rs.Eof(); rs.MoveNext()) {
            const Variant importo = importoScadenza.Value();
            const Variant pagato = importoPagato.Value();
            if (importo.isNull() || pagato.isNull())
                continue;
            const double cambio = cambioScadenza.Value().toDouble();
            // Amount and paid amount are converted separately and then subtracted, so each is
            // rounded on its own. In the account currency, 100 with 40 paid adds 60, and 100 with
            // 120 paid takes 20 off the balance.
            residuo += ImportoInConto(importo.toCurrency(), cambio) - ImportoInConto(pagato.toCurrency(), cambio);
        }
        rs.Close();
    }
    // Called after the block has closed and destroyed the recordset, so that no reading is still
    // open when the locks are released.
    modRete::RilasciaBlocchiDB();
    return residuo;
}

// --- Several fields at once

void DatiVettore(const QString &codiceVettore, QString &ragioneSociale, QString &indirizzo, QString &cap,
                 QString &localita, QString &provincia)
{
    // Carriers are looked up among the suppliers, so the code is a supplier code. When it is not
    // found all five outputs are emptied and no earlier carrier's data remains.
    RecordLetto r(u"Anagrafica Fornitori"_s, {codiceVettore.trimmed()});
    const bool t = r.trovato();
    ragioneSociale = t ? r.valore(u"Ragione Sociale"_s, QString()).toString() : QString();
    indirizzo = t ? r.valore(u"Indirizzo"_s, QString()).toString() : QString();
    localita = t ? r.valore(u"Località"_s, QString()).toString() : QString();
    cap = t ? r.testo(u"CAP"_s) : QString();
    provincia = t ? r.testo(u"Provincia"_s) : QString();
}

// Here `localita` comes before `cap`, while DatiVettore takes `cap` first. All are QString
// references, so a call copied from one to the other compiles and swaps the two values.
void DatiDestinazione(const QString &tipo, const QString &codice, const QString &codiceDestinazione,
                      QString &descrizione, QString &indirizzo, QString &localita, QString &cap, QString &provincia)
{
    // The key has three parts in this order: kind, counterparty code, destination code. The same
    // destination code can therefore belong to several counterparties.
    RecordLetto r(u"Destinazioni"_s, {tipo.trimmed(), codice.trimmed(), codiceDestinazione.trimmed()});
    const bool t = r.trovato();
    descrizione = t ? r.valore(u"Descrizione destinazione"_s, QString()).toString() : QString();
    indirizzo = t ? r.valore(u"Indirizzo"_s, QString()).toString() : QString();
    cap = t ? r.valore(u"CAP"_s, QString()).toString() : QString();
    localita = t ? r.testo(u"Località"_s) : QString();
    provincia = t ? r.testo(u"Provincia"_s) : QString();
}

} // namespace FunzioniComuni
