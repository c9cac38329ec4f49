/*
 * Serves single database records to several windows: each service opens a table through a
 * RecordLetto, by key values and an index where the order matters, and works on the recordset it
 * gives. The services that write then choose between Edit and AddNew, or give up, according to
 * trovato(), and store with Update. The next-number functions share nuovoNumero, and
 * AggiungiCodiceAggiuntivo takes its row from NuovaRigaCodiceAggiuntivo. No state is kept here
 * between calls, so each result reflects the tables at the moment of the call.
 */
#include "FunzioniComuniServizi.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "modRete.h"
#include "prompter.h"

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

const QString kCausaliEvasione = u"Causali Evasione"_s;
const QString kCodiciAggiuntivi = u"Codici Aggiuntivi"_s;
const QString kRiferimentiServizi = u"Riferimenti standard"_s;

// The last value of `campo` in the order of `indice`, + 1; 1 for an empty table.
long nuovoNumero(const QString &tabella, const QString &indice, const QString &campo)
{
    CursoreClessidraTemporaneo clessidra;
    RecordLetto r(tabella);
    if (!r.trovato())
        return 1;
    dao::Recordset &rs = r.recordset();
    // MoveLast follows the current index, so it must be set first and `indice` must sort by
    // `campo` before anything else. A last record holding 41 gives 42; an empty field falls back
    // to 0 and gives 1.
    rs.Index(indice);
    rs.MoveLast();
    return long(ValoreCampo(rs.Fields(campo), 0).toLongLong()) + 1;
}

void causaleNonTrovata(const QString &messaggio, const QString &titolo)
{
    forms::Beep();
    forms::MsgBox(messaggio, forms::vbExclamation, titolo);
}

} // namespace

// --- Next numbers

long NuovoProgressivoScadenza()
{
    return nuovoNumero(u"Scadenziario"_s, u"PrimaryKey"_s, u"Numero progressivo"_s);
}

// Walks the same table as NuovoProgressivoScadenza but by another index, because the record with
// the highest "Numero progressivo" need not hold the highest "Progressivo Distinta".
long NuovoProgressivoDistinta()
{
    return nuovoNumero(u"Scadenziario"_s, u"Key Progressivo Distinta"_s, u"Progressivo Distinta"_s);
}

long NuovoNumeroProvvigione()
{
    return nuovoNumero(u"Provvigioni Testate"_s, u"PrimaryKey"_s, u"Numero Provvigione"_s);
}

void RegistraBolloUtilizzato(vb::Currency valoreBollo, long quantita, QString &codiceBanca, QString &codiceAgenzia,
                             bool senzaBanca)
{
    // Done before the test for a zero stamp value, so the caller's variables become blanks even
    // when nothing is stored.
    if (senzaBanca) {
        codiceBanca = u" "_s;
        codiceAgenzia = u" "_s;
    }
    RecordLetto r(u"Bolli utilizzati"_s, {codiceBanca, codiceAgenzia, valoreBollo}, u"Key Valore"_s);
    if (valoreBollo == vb::Currency())
        return;
    dao::Recordset &rs = r.recordset();
    if (r.trovato())
        rs.Edit();
    else
        rs.AddNew();
    rs(u"Codice Banca"_s) = codiceBanca.trimmed();
    rs(u"Codice Agenzia"_s) = codiceAgenzia.trimmed();
    rs(u"Valore bollo"_s) = valoreBollo;
    // The old count is read from the record being edited or added; an empty one counts as 0.
    // Registering 5 on a stored 10 gives 15, on an empty count 5.
    rs(u"Qta bollo"_s) = ValoreCampo(rs(u"Qta bollo"_s), 0).toLongLong() + quantita;
    rs.Update();
}

// --- Evasion causals

QString EsisteCausaleEvasione(const QString &causale)
{
    {
        // The inner block destroys the RecordLetto before the message appears, so it is not held
        // while the box waits for the user.
        RecordLetto r(kCausaliEvasione, {causale.trimmed()});
        if (r.trovato())
            return r.testo(u"Causale evasione"_s);
    }
    causaleNonTrovata(u"Causale evasione "_s + causale + u" non trovata."_s, u"Ricerca causale evasione"_s);
    return {};
}

QString CausaliDaEvasione(const QString &modalita, const QString &causale)
{
    QString campo;
    if (modalita == u"CARICO ORDINE"_s || modalita == u"SCARICO IMPEGNO"_s)
        campo = u"Causale carico"_s;
    else if (modalita == u"DDT IMPEGNO"_s)
        campo = u"Causale bolla"_s;
    else if (modalita == u"FATTURA IMPEGNO"_s)
        campo = u"Causale fattura"_s;
    else
        return {};
    {
        RecordLetto r(kCausaliEvasione, {causale.trimmed()});
        if (r.trovato())
            return r.testo(campo);
    }
    causaleNonTrovata(u"Causale evasione "_s + causale
                          + u" non trovata, quindi impossibile determinare la 'causale di carico' da utilizzare."_s,
                      u"Ricerca causale carico"_s);
    return {};
}

QString CausaleOrdineImpegno(const QString &tipoDocumento, const Variant &numero, QString &serie)
{
    return TestoTestata(tipoDocumento, {u"ORDINE"_s, u"IMPEGNO"_s}, numero, serie, u"Causale Magazzino"_s);
}

// --- Additional codes

void AggiungiCodiceAggiuntivo(const QString &codiceAggiuntivo, const QString &articolo, int tipoCodice,
                              const QString &codiceCliFor)
{
    // An empty code would turn every empty article field into this article.
    if (codiceAggiuntivo.trimmed().isEmpty() || EsisteCodiceAggiuntivo(codiceAggiuntivo))
        return;
    const int riga = NuovaRigaCodiceAggiuntivo(articolo);
    // Opened without key values because the recordset serves only for AddNew; trovato() has no say
    // here.
    RecordLetto r(kCodiciAggiuntivi);
    dao::Recordset &rs = r.recordset();
    rs.AddNew();
    rs(u"Codice Articolo"_s) = articolo;
    rs(u"Numero rigo"_s) = riga;
    rs(u"Tipo Codice"_s) = tipoCodice;
    rs(u"Codice Aggiuntivo"_s) = codiceAggiuntivo;
    rs(u"Codice CliFor"_s) = codiceCliFor;
    rs(u"Quantità"_s) = 0;
    rs(u"Codice Selezione"_s) = QString();
    rs(u"Ind Prezzo Peso"_s) = 0;
    rs.Update();
}

int NuovaRigaCodiceAggiuntivo(const QString &articolo)
{
    // The last row below (article, 10000): the article's last one, or another article's.
    RecordLetto r(kCodiciAggiuntivi, {articolo.trimmed().toUpper(), 10000}, u"PrimaryKey"_s, u"<"_s);
    // `articolo` must be written as it is stored, since this comparison is exact while the search
    // trims and upper-cases. Rows start at 0: with rows 0, 1 and 2 stored the search lands on 2
    // and the result is 3. Row numbers must stay below the 10000 used as the search bound.
    if (!r.trovato() || r.valore(u"Codice Articolo"_s).toString() != articolo)
        return 0;
    return r.valore(u"Numero rigo"_s, 0).toInt() + 1;
}

QString ArticoloDaCodiceAggiuntivo(const QString &codice)
{
    if (codice.trimmed().isEmpty())
        return {};   // an empty field stays empty, whatever the table holds
    // Only a dao::DaoError becomes a beep and an empty text; any other exception goes on to the
    // caller.
    try {
        RecordLetto r(kCodiciAggiuntivi, {codice.trimmed().toUpper()}, u"Key Codice Aggiuntivo"_s);
        if (r.trovato())
            return r.valore(u"Codice Articolo"_s, QString()).toString();
        // A code that is not in the table is no error: it is taken as an article code. The cut
        // comes before the trim, so leading blanks count among the 13 characters.
        return codice.left(13).toUpper().trimmed();
    } catch (const dao::DaoError &) {
        forms::Beep();
        return {};
    }
}

// --- Standard references

QString ValoreRiferimento(const QString &nome)
{
    RecordLetto r(kRiferimentiServizi, {nome.trimmed()});
    return r.trovato() ? r.valore(u"Valore riferimento"_s, QString()).toString() : QString();
}

bool ScriviRiferimento(const QString &nome, const QString &valore)
{
    // Opening the table, editing and Update all stand inside the try, so a failure in any of these
    // steps gives false instead of an exception.
    try {
        RecordLetto r(kRiferimentiServizi, {nome.trimmed()});
        dao::Recordset &rs = r.recordset();
        if (r.trovato())
            rs.Edit();
        else
            rs.AddNew();
        rs(u"Nome riferimento"_s) = nome;
        rs(u"Valore riferimento"_s) = valore;
        rs.Update();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// --- Documents and contracts

bool ImpostaElaborata(const QString &tabella, const Variant &numero, const QString &serie)
{
    // The added blank makes the series exactly one character long: an empty one becomes a blank,
    // "A" stays "A" and "AB" becomes "A".
    RecordLetto r(tabella, {ModFormattazioneCampi::ConvertiNumero(numero), (serie + u' ').left(1)});
    if (!r.trovato())
        return false;
    dao::Recordset &rs = r.recordset();
    rs.Edit();
    rs(u"Elaborata"_s) = true;
    rs.Update();
    return true;
}

// Catches nothing, unlike ScriviRiferimento: false means only that the contract is missing, and an
// exception from the database reaches the caller.
bool AggiornaDataFatturazioneContratto(long hwnd, const QString &codiceContratto, const QString &codiceCliente,
                                       const Variant &data)
{
    RecordLetto r(u"Contratti periodici"_s, {codiceContratto.trimmed(), codiceCliente.trimmed()});
    if (!r.trovato())
        return false;
    dao::Recordset &rs = r.recordset();
    rs.Edit();
    rs(u"Data ultima fatturazione"_s) = data;
    // Stands between Edit and Update so that the date and the window's mark are stored by the same
    // update.
    modRete::MarcaRecord(rs, hwnd);
    rs.Update();
    return true;
}

} // namespace FunzioniComuni
