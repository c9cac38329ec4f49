/*
 * Looks up single facts about articles, prices, bills of materials, work centres and documents,
 * turning a key into one value or a fixed answer when no record matches. The public readers mostly
 * pass a field name to a small private helper, which builds the key and reads through RecordLetto,
 * TestoRecord or EsisteRecord. List discounts also depend on the counterparty, through
 * PropostaUltimiPrezzi. Document readers go through TestataLetta or TestoTestata, which take the
 * series by reference and may change the caller's variable. Nothing but constant names is kept
 * between calls, so three fields of one article cost three lookups and the readers can be called
 * in any order.
 */
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniLettori.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;
using ModFormattazioneCampi::ConvertiNumero;
using vb::Variant;

namespace {

const QString kArticoli = u"Anagrafica Articoli"_s;
const QString kListini = u"Anagrafica Listini"_s;
const QString kPrezzi = u"Prezzi Di Listino"_s;
const QString kUltimiPrezzi = u"Ultimi prezzi"_s;
const QString kDistinte = u"Distinte basi"_s;
const QString kCentri = u"Centri di Lavoro"_s;
// Index name for testoCentro; the order of the values in its key must follow this index, centre
// first and then the work-cycle id.
const QString kChiaveLavorazioni = u"Key Lavorazioni"_s;

QString testoArticolo(const QString &articolo, const QString &campo)
{
    return TestoRecord(kArticoli, {articolo.trimmed()}, campo);
}

// Both list discounts pass through this gate. With "P" and a counterparty that does not propose
// last prices, the row of the article and list is read; with any other proposal the answer is 0
// and the price table is not opened. Since PropostaUltimiPrezzi answers false on an error, a
// failed read of that flag lets the list discount apply.
double scontoListino(const QString &articolo, const QString &listino, const QString &prezzoProposto,
                     const QString &tipo, const QString &codice, const QString &campo)
{
    if (PropostaUltimiPrezzi(tipo, codice) || prezzoProposto != u"P"_s)
        return 0;
    RecordLetto r(kPrezzi, {articolo.trimmed(), listino.trimmed()});
    return r.trovato() ? r.valore(campo, 0).toDouble() : 0;
}

// Shared by the readers of prices, discounts and dates, so that they all land on the same row.
// Only the first letter of the kind enters the key: "Fornitore" and "F" both seek "F". The codes
// must arrive exactly as stored, because nothing is trimmed here.
QVector<Variant> chiaveUltimiPrezzi(const QString &tipo, const QString &codice, const QString &articolo)
{
    return {tipo.left(1), codice, articolo};
}

double scontoUltimiPrezzi(const QString &tipo, const QString &codice, const QString &articolo, const QString &campo)
{
    RecordLetto r(kUltimiPrezzi, chiaveUltimiPrezzi(tipo, codice, articolo));
    return r.trovato() ? r.numero(campo) : 0;
}

// The two answers differ in type: a row gives a text, even an empty one, and no row gives a
// number. A caller must allow for both before treating the result as a date.
Variant dataUltimiPrezzi(const QString &tipo, const QString &codice, const QString &articolo, const QString &campo)
{
    RecordLetto r(kUltimiPrezzi, chiaveUltimiPrezzi(tipo, codice, articolo));
    return r.trovato() ? Variant(r.testo(campo)) : Variant(0);
}

// The empty braces only fill the argument that precedes the index name. The centre is trimmed but
// the work-cycle id is sought as passed.
QString testoCentro(const QString &centro, const QString &idLavorazione, const QString &campo)
{
    return TestoRecord(kCentri, {centro.trimmed(), idLavorazione}, campo, {}, kChiaveLavorazioni);
}

// Trims only a number held as text, so " 12 " becomes "12" and is still text; any other Variant
// passes through unchanged. The readers that take a letter use it, while those that take a type
// word pass the number as received.
Variant numeroTrimmed(const Variant &numero)
{
    return numero.isString() ? Variant(numero.toString().trimmed()) : numero;
}

// The letters and type words each reader accepts, handed to TestataLetta or TestoTestata. Adding
// an entry here widens every reader that shares the list.
const QStringList kLettere = {u"D"_s, u"F"_s, u"O"_s, u"I"_s};
const QStringList kLettereOrdini = {u"O"_s, u"I"_s};
const QStringList kTipiOrdini = {u"ORDINE"_s, u"IMPEGNO"_s};
const QStringList kTipi = {u"ORDINE"_s, u"IMPEGNO"_s, u"FATTURA"_s, u"DDT"_s};

} // namespace

// --- Articles

bool EsisteArticolo(const QString &articolo) { return EsisteRecord(kArticoli, {articolo.trimmed()}); }
QString DescrizioneArticolo(const QString &articolo) { return testoArticolo(articolo, u"Descrizione articolo"_s); }
QString DescrizioneArticolo2(const QString &articolo) { return testoArticolo(articolo, u"Descrizione articolo 2"_s); }
QString UnitaMisuraArticolo(const QString &articolo) { return testoArticolo(articolo, u"Unità di Misura"_s); }
QString LineaArticolo(const QString &articolo) { return testoArticolo(articolo, u"Codice linea"_s); }
QString ContropartitaRicavoArticolo(const QString &articolo) { return testoArticolo(articolo, u"Contropartita ricavo"_s); }
QString ContropartitaCostoArticolo(const QString &articolo) { return testoArticolo(articolo, u"Contropartita costo"_s); }

QString GruppoArticolo(const QString &articolo)
{
    RecordLetto r(kArticoli, {articolo.trimmed()});
    if (!r.trovato())
        return {};
    const QString gruppo = r.testo(u"Codice Gruppo"_s);
    // The separator depends on the group alone: an empty group with sub-group "05" gives "05",
    // while group "01" with an empty sub-group gives "01 / ".
    return gruppo + (gruppo.isEmpty() ? QString() : u" / "_s) + r.testo(u"Codice Sottogruppo"_s);
}

Variant CostoStandard(const QString &articolo)
{
    RecordLetto r(kArticoli, {articolo.trimmed()});
    // A found article gives the stored cost, a missing one a text, so the Variant's type tells a
    // cost of 0 from an article that is not there.
    return r.trovato() ? r.valore(u"Costo Standard"_s, 0) : Variant(QString());
}

double RicaricoStandard(const QString &articolo)
{
    RecordLetto r(kArticoli, {articolo.trimmed()});
    return r.trovato() ? r.numero(u"Ricarico standard"_s) : 0.0;
}

QString MoltiplicatoreArticolo(const QString &articolo)
{
    RecordLetto r(kArticoli, {articolo.trimmed()});
    const QString moltiplicatore = r.trovato() ? r.testo(u"Moltiplicatore"_s, u"0"_s) : QString();
    // The text is converted only to test it for zero; a multiplier other than zero goes back with
    // its formatting untouched. 1 is the neutral factor, so an article without a multiplier leaves
    // a multiplied quantity as it was.
    return ConvertiNumero(moltiplicatore) == 0 ? u"1"_s : moltiplicatore;
}

QString CodiciFornitoreArticolo(const QString &articolo, const QString &fornitore)
{
    RecordLetto r(kArticoli, {articolo.trimmed()});
    if (!r.trovato())
        return {};
    // Slot order decides: a supplier present in slots 2 and 4 gets the article code of slot 2. The
    // supplier's code is compared as passed, without trimming.
    for (int n = 1; n <= 4; ++n)
        if (r.testo(u"Codice Fornitore %1"_s.arg(n)) == fornitore)
            return r.testo(u"Codice Articolo Fornitore %1"_s.arg(n));
    return {};
}

// --- Additional codes

bool EsisteCodiceAggiuntivo(const QString &codice)
{
    // The named index finds the code without knowing its article. The code is normalised first, so
    // "ab12 " is sought as "AB12".
    return EsisteRecord(u"Codici Aggiuntivi"_s, {codice.trimmed().toUpper()}, u"Key Codice Aggiuntivo"_s);
}

QString PrimoCodiceAggiuntivo(const QString &articolo, int tipoCodice)
{
    // A query is used because the row is chosen by type and article and then by lowest row number,
    // of which only the first is read. The values must stay in the order of the question marks:
    // type, then article.
    RecordLetto r(RecordLetto::Istruzione{
        u"SELECT [Codici Aggiuntivi].[Codice Aggiuntivo] FROM [Codici Aggiuntivi] "
        "WHERE [Codici Aggiuntivi].[Tipo Codice] = ? AND [Codici Aggiuntivi].[Codice Articolo] = ? "
        "ORDER BY [Codici Aggiuntivi].[Numero rigo]"_s,
        {tipoCodice, articolo}});
    return r.trovato() ? r.valore(u"Codice Aggiuntivo"_s, QString()).toString() : QString();
}

// --- Price lists and list prices

bool EsisteListino(const QString &listino) { return EsisteRecord(kListini, {listino.trimmed()}); }

QString DescrizioneListino(const QString &listino)
{
    RecordLetto r(kListini, {listino});
    // Only the missing case calls RipristinaCursoreNormale, a side effect that ValutaListino does
    // not have.
    if (!r.trovato())
        RipristinaCursoreNormale();
    return r.trovato() ? r.testo(u"Descrizione Listino"_s) : QString();
}

QString ValutaListino(const QString &listino)
{
    return TestoRecord(kListini, {listino.trimmed()}, u"Codice valuta"_s);
}

QString ValutaDelListino(const QString &listino)
{
    // An empty list number returns before any table is opened, so it does not reach the
    // RipristinaCursoreNormale call below.
    if (listino.isEmpty())
        return {};
    RecordLetto r(kListini, {listino});
    if (!r.trovato())
        RipristinaCursoreNormale();
    return r.trovato() ? r.testo(u"Codice valuta"_s) : QString();
}

bool ListinoIvaInclusa(const QString &listino)
{
    RecordLetto r(kListini, {listino.trimmed()});
    // The stored value is compared as text with "1"; the empty default makes a Null flag count as
    // false.
    return r.trovato() && r.valore(u"Flag Prezzo Iva Inclusa"_s, QString()).toString() == u"1"_s;
}

double PrezzoListino(const QString &articolo, const QString &listino)
{
    RecordLetto r(kPrezzi, {articolo.trimmed(), listino.trimmed()});
    // 0 stands both for a stored price of zero and for an article that is not in the list; the
    // result alone cannot tell them apart.
    return r.trovato() ? r.valore(u"Prezzo"_s, 0).toDouble() : 0;
}

double Sconto1Listino(const QString &articolo, const QString &listino, const QString &prezzoProposto,
                      const QString &tipo, const QString &codice)
{
    return scontoListino(articolo, listino, prezzoProposto, tipo, codice, u"Sconto 1"_s);
}

double Sconto2Listino(const QString &articolo, const QString &listino, const QString &prezzoProposto,
                      const QString &tipo, const QString &codice)
{
    return scontoListino(articolo, listino, prezzoProposto, tipo, codice, u"Sconto 2"_s);
}

// --- Last prices

vb::Currency UltimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo)
{
    RecordLetto r(kUltimiPrezzi, chiaveUltimiPrezzi(tipo, codice, articolo));
    return r.trovato() ? r.valore(u"Ultimo prezzo"_s, 0).toCurrency() : vb::Currency();
}

// The previous price as stored, with the four decimals of its column, like
// the last price: not rounded to the amount decimals as shown on screen.
vb::Currency PenultimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo)
{
    RecordLetto r(kUltimiPrezzi, chiaveUltimiPrezzi(tipo, codice, articolo));
    return r.trovato() ? r.valore(u"Penultimo prezzo"_s, 0).toCurrency() : vb::Currency();
}

double Sconto1UltimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo)
{
    return scontoUltimiPrezzi(tipo, codice, articolo, u"Sconto 1 ultimo prezzo"_s);
}

double Sconto2UltimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo)
{
    return scontoUltimiPrezzi(tipo, codice, articolo, u"Sconto 2 ultimo prezzo"_s);
}

double Sconto1PenultimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo)
{
    return scontoUltimiPrezzi(tipo, codice, articolo, u"Sconto 1 penultimo prezzo"_s);
}

double Sconto2PenultimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo)
{
    return scontoUltimiPrezzi(tipo, codice, articolo, u"Sconto 2 penultimo prezzo"_s);
}

Variant DataUltimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo)
{
    return dataUltimiPrezzi(tipo, codice, articolo, u"Data ultimo prezzo"_s);
}

Variant DataPenultimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo)
{
    return dataUltimiPrezzi(tipo, codice, articolo, u"Data penultimo prezzo"_s);
}

// --- Bills of materials

bool EsisteDistinta(const QString &articolo) { return EsisteRecord(kDistinte, {articolo.trimmed(), 1}); }

QString DescrizioneAggiuntivaDistinta(const QString &articolo)
{
    // Uses the same key as EsisteDistinta, so a bill that exists there is the one read here; a
    // description on a later row is not returned.
    return TestoRecord(kDistinte, {articolo.trimmed(), 1}, u"Descrizione aggiuntiva"_s);
}

// --- Work centres

QString DescrizioneCentro(const QString &centro, const QString &idLavorazione)
{
    return testoCentro(centro, idLavorazione, u"Descrizione Centro"_s);
}

QString UnitaMisuraCentro(const QString &centro, const QString &idLavorazione)
{
    return testoCentro(centro, idLavorazione, u"Unità di Misura"_s);
}

QString TipoLavorazioneCentro(const QString &centro, const QString &idLavorazione)
{
    return testoCentro(centro, idLavorazione, u"Tipo Lavorazione"_s);
}

// The cost comes back as display text, unlike CostoStandard, so a caller that calculates with it
// must convert it first.
QString CostoLavorazione(const QString &centro, const QString &idLavorazione)
{
    return testoCentro(centro, idLavorazione, u"Costo Lavorazione"_s);
}

// --- Document headers

bool EsisteFattura(const Variant &numero, const QString &serie)
{
    // The number is converted to numeric before the seek. The series is not normalised: an empty
    // one is sought as empty here, whereas the readers below seek one blank, so a caller moving
    // between them must pass " " itself.
    RecordLetto r(u"Fatture"_s, {ConvertiNumero(numero), serie});
    // This tests the recordset's count, not the outcome of the seek: an invoice not found while
    // the count is above zero returns false without the call.
    if (r.recordset().RecordCount() == 0)
        RipristinaCursoreNormale();
    return r.trovato();
}

bool EsisteDocumento(const Variant &numero, QString &serie, const QString &lettera)
{
    return TestataLetta(lettera, kLettere, numeroTrimmed(numero), serie).trovato();
}

QString DataDocumento(const Variant &numero, QString &serie, const QString &lettera)
{
    return TestoTestata(lettera, kLettere, numeroTrimmed(numero), serie, u"Data"_s);
}

QString NumeroDocControparteOrdine(const Variant &numero, QString &serie, const QString &lettera)
{
    TestataLetta t(lettera, kLettereOrdini, numeroTrimmed(numero), serie);
    // Reads the number as stored, while NumeroDocControparte reads the same field through
    // TestoTestata. The found test must come before the record is used through the arrow.
    return t.trovato() ? t->valore(u"Numero doc controp"_s, QString()).toString() : QString();
}

QString DataDocControparteOrdine(const Variant &numero, QString &serie, const QString &lettera)
{
    return TestoTestata(lettera, kLettereOrdini, numeroTrimmed(numero), serie, u"Data doc controp"_s);
}

QString NumeroDocControparte(const QString &tipo, const Variant &numero, QString &serie)
{
    return TestoTestata(tipo, kTipiOrdini, numero, serie, u"Numero doc controp"_s);
}

QString DataDocControparte(const QString &tipo, const Variant &numero, QString &serie)
{
    return TestoTestata(tipo, kTipiOrdini, numero, serie, u"Data doc controp"_s);
}

QString RiferimentoDocumento(const QString &tipo, const Variant &numero, QString &serie)
{
    TestataLetta t(tipo, kTipi, numero, serie);
    if (!t.trovato())
        return {};
    // The blanks are added whatever the fields hold: "C", "00012" and an empty name give "C 00012
    // " with a trailing blank.
    return t->testo(u"Tipo cli/for"_s) + u' ' + t->testo(u"Codice Cliente"_s) + u' ' + t->testo(u"Ragione Sociale"_s);
}

} // namespace FunzioniComuni
