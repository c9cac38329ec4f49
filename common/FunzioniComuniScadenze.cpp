/*
 * Reads, writes, finds and deletes the rows of "Scadenziario", and turns one document and its
 * payment term into such rows. LettoreScadenze::Leggi and ScriviScadenza hold the two directions
 * of the mapping between columns and Scadenza members, so a column added to one needs its
 * counterpart in the other. GeneraScadenze composes its rows in memory, puts its questions to the
 * user, and only then passes them to AggiungiScadenze, which numbers and stores them in one
 * transaction. The date typed for a "DD" term travels through the global
 * VariabiliGlobali::DataDiversaInizio.
 */
#include "FunzioniComuniScadenze.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniImportiFissi.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniRate.h"
#include "FunzioniComuniServizi.h"
#include "LetturaRecord.h"
#include "RiferimentiCodici.h"
#include "Testi.h"
#include "VariabiliGlobali.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;
using vb::Variant;

namespace {

const QString kScadenziario = u"Scadenziario"_s;

// An invalid QDate stands for "no date" in the record, so it goes to the table as Null.
Variant dataScadenze(const QDate &d) { return d.isValid() ? Variant(d) : Variant::null(); }

} // namespace

// --- The record

Currency Scadenza::ImportoScadenzaConto() const
{
    double c = Cambio;
    // Not rounded to the currency's decimals, unlike ScadenzaInConto: 10 at a rate of 3 stays
    // 3.3333 here, where a two-decimal account currency gives 3.33 there. Sums of the two kinds
    // can therefore differ.
    return ConvertiDaValuta(ImportoScadenza, c);
}

Currency Scadenza::ImportoPagatoConto() const
{
    double c = Cambio;
    return ConvertiDaValuta(ImportoPagato, c);
}

Currency Scadenza::ScadenzaInConto() const { return ImportoInConto(ImportoScadenza, Cambio); }

Currency Scadenza::PagatoInConto() const { return ImportoInConto(ImportoPagato, Cambio); }

Currency ImportoInConto(Currency importo, double cambio)
{
    // Each amount is rounded before it is added, so a total equals the sum of the figures shown.
    // With two decimals, three amounts of 10 at a rate of 3 add up to 9.99; rounding only their
    // sum would give 10.00.
    return Currency(ArrotondaValuta(ConvertiDaValuta(importo, cambio)));
}

bool Scadenza::EffettoBancario(const QString &tipoEffetto)
{
    // The comparison is exact: lower case or a trailing blank makes the type not a bank bill.
    return tipoEffetto == QLatin1String("RB") || tipoEffetto == QLatin1String("TR")
           || tipoEffetto == QLatin1String("AB");
}

namespace {

// The fields a maturity is read from, in the order LettoreScadenze keeps them.
const char *const kCampiScadenza[] = {
    "Numero progressivo", "Tipo", "Codice Cliente", "Ragione Sociale", "Indirizzo", "CAP", "Località", "Provincia",
    "Codice recap", "Codice Banca", "Codice Agenzia", "Descrizione Banca", "Descrizione Agenzia", "Nostra Banca",
    "Numero Documento", "Serie", "Data Documento", "Importo Documento", "Data Scadenza", "Tipo di Effetto",
    "Importo Scadenza", "Importo Pagato", "Data Pagamento", "Importo Bollo", "Codice valuta", "Cambio",
    "Descrizione", "Conto corrente", "Note", "Distinta", "Tipo presentazione", "Codice Banca presentazione",
    "Codice Agenzia presentazione", "Data presentazione", "Progressivo Distinta", "Emesso", "Sospeso", "Insoluto",
    "Contabilizzato", "Flag Unificata",
};
// Each value is the position of its name in kCampiScadenza and indexes both campi_ and the bits of
// assenti_. A field must be inserted at the same place in both lists: put in only one, it would
// shift all the later fields, and nothing checks that at compile time.
enum CampoScadenza {
    kNumeroProgressivo, kTipo, kCodiceCliente, kRagioneSociale, kIndirizzo, kCap, kLocalita, kProvincia,
    kCodiceRecap, kCodiceBanca, kCodiceAgenzia, kDescrizioneBanca, kDescrizioneAgenzia, kNostraBanca,
    kNumeroDocumento, kSerie, kDataDocumento, kImportoDocumento, kDataScadenza, kTipoDiEffetto, kImportoScadenza,
    kImportoPagato, kDataPagamento, kImportoBollo, kCodiceValuta, kCambio, kDescrizione, kContoCorrente, kNote,
    kDistinta, kTipoPresentazione, kCodiceBancaPresentazione, kCodiceAgenziaPresentazione, kDataPresentazione,
    kProgressivoDistinta, kEmesso, kSospeso, kInsoluto, kContabilizzato, kFlagUnificata,
};

} // namespace

LettoreScadenze::LettoreScadenze(const dao::Recordset &rs, bool soloPresenti) : rs_(std::make_unique<const dao::Recordset>(rs))
{
    // assenti_ has 64 bits, one for each field, and a shift past the last would be undefined. The
    // list has 40 names now.
    static_assert(std::size(kCampiScadenza) <= 64);
    campi_.reserve(std::size(kCampiScadenza));
    const dao::Fields presenti = rs.Fields();
    for (const char *nome : kCampiScadenza) {
        const QString n = QString::fromUtf8(nome);
        if (soloPresenti && !presenti.contains(n)) {
            // campi_.size() is the position the field is about to take, so the bit has to be set
            // before the placeholder is appended. If "Cambio" is lacking, 25 fields precede it and
            // bit 25 is set. The empty Field keeps the later positions in step with the enum.
            assenti_ |= 1ULL << campi_.size();
            campi_.emplace_back();
        } else {
            campi_.push_back(rs.Fields(n));
        }
    }
}

LettoreScadenze::~LettoreScadenze() = default;

Scadenza LettoreScadenze::Leggi() const
{
    // A field the recordset does not have reads as Empty: an empty text, a
    // zero, false, no date. Each field is read straight into its type.
    const dao::CurrentRecord r(*rs_);
    // Each reader below asks this first, so the empty placeholder in campi_ is never handed to the
    // record.
    const auto assente = [this](int c) { return (assenti_ >> c) & 1; };
    auto testo = [&](int c) { return assente(c) ? QString() : r.Text(campi_[c]); };
    auto importo = [&](int c) { return assente(c) ? Currency() : r.CurrencyValue(campi_[c]); };
    auto numero = [&](int c) { return assente(c) ? 0L : long(r.Long(campi_[c])); };
    auto flag = [&](int c) { return !assente(c) && r.Bool(campi_[c]); };
    auto dataLetta = [&](int c) { return assente(c) ? QDate() : r.Date(campi_[c]); };
    auto nullo = [&](int c) { return assente(c) || r.IsNull(campi_[c]); };
    Scadenza s;
    s.NumeroProgressivo = numero(kNumeroProgressivo);
    s.Tipo = testo(kTipo);
    s.CodiceCliente = testo(kCodiceCliente);
    s.RagioneSociale = testo(kRagioneSociale);
    s.Indirizzo = testo(kIndirizzo);
    s.CAP = testo(kCap);
    s.Localita = testo(kLocalita);
    s.Provincia = testo(kProvincia);
    s.CodiceRecap = testo(kCodiceRecap);
    s.CodiceBanca = testo(kCodiceBanca);
    s.CodiceAgenzia = testo(kCodiceAgenzia);
    s.DescrizioneBanca = testo(kDescrizioneBanca);
    s.DescrizioneAgenzia = testo(kDescrizioneAgenzia);
    s.NostraBanca = testo(kNostraBanca);
    s.NumeroDocumento = numero(kNumeroDocumento);
    s.Serie = testo(kSerie);
    s.DataDocumento = dataLetta(kDataDocumento);
    s.ImportoDocumento = importo(kImportoDocumento);
    s.DataScadenza = dataLetta(kDataScadenza);
    s.TipoEffetto = testo(kTipoDiEffetto);
    s.ImportoScadenza = importo(kImportoScadenza);
    s.ImportoPagato = importo(kImportoPagato);
    s.DataPagamento = dataLetta(kDataPagamento);
    s.ImportoBollo = importo(kImportoBollo);
    s.CodiceValuta = testo(kCodiceValuta);
    // Null has to be told apart before the number is read, because the neutral rate is 1. A stored
    // 0 comes through as 0 and is left to the conversion.
    s.Cambio = nullo(kCambio) ? 1 : r.Double(campi_[kCambio]);
    s.Descrizione = testo(kDescrizione);
    s.ContoCorrente = testo(kContoCorrente);
    s.Note = testo(kNote);
    s.Distinta = flag(kDistinta);
    s.TipoPresentazione = testo(kTipoPresentazione);
    s.CodiceBancaPresentazione = testo(kCodiceBancaPresentazione);
    s.CodiceAgenziaPresentazione = testo(kCodiceAgenziaPresentazione);
    s.DataPresentazione = dataLetta(kDataPresentazione);
    // Left without a value when the column is Null, so that Null and a stored 0 stay distinct and
    // ScriviScadenza can write the Null back.
    if (!nullo(kProgressivoDistinta))
        s.ProgressivoDistinta = numero(kProgressivoDistinta);
    s.Emesso = flag(kEmesso);
    s.Sospeso = flag(kSospeso);
    s.Insoluto = flag(kInsoluto);
    s.Contabilizzato = flag(kContabilizzato);
    s.FlagUnificata = int(numero(kFlagUnificata));
    return s;
}

// Looks up all the fields for a single row. A loop over many rows does that work once if it keeps
// one LettoreScadenze and calls Leggi after each move.
Scadenza LeggiScadenza(const dao::Recordset &rs) { return LettoreScadenze(rs).Leggi(); }

// Only assigns the columns: the caller must have opened the row for adding or editing and must
// call Update afterwards, as AggiungiScadenze does. All 40 columns are overwritten, so a Scadenza
// read with `soloPresenti` must not be written over its row: the columns it lacked would be
// replaced by defaults.
void ScriviScadenza(dao::Recordset &rs, const Scadenza &s)
{
    rs(u"Numero progressivo"_s) = Variant(s.NumeroProgressivo);
    rs(u"Tipo"_s) = s.Tipo;
    rs(u"Codice Cliente"_s) = s.CodiceCliente;
    rs(u"Ragione Sociale"_s) = s.RagioneSociale;
    rs(u"Indirizzo"_s) = s.Indirizzo;
    rs(u"CAP"_s) = s.CAP;
    rs(u"Località"_s) = s.Localita;
    rs(u"Provincia"_s) = s.Provincia;
    rs(u"Codice recap"_s) = s.CodiceRecap;
    rs(u"Codice Banca"_s) = s.CodiceBanca;
    rs(u"Codice Agenzia"_s) = s.CodiceAgenzia;
    rs(u"Descrizione Banca"_s) = s.DescrizioneBanca;
    rs(u"Descrizione Agenzia"_s) = s.DescrizioneAgenzia;
    // The value in the record is ignored, so rewriting a row read with a "Nostra Banca" clears
    // that column.
    rs(u"Nostra Banca"_s) = QString();
    rs(u"Numero Documento"_s) = Variant(s.NumeroDocumento);
    rs(u"Serie"_s) = s.Serie;
    rs(u"Data Documento"_s) = dataScadenze(s.DataDocumento);
    rs(u"Importo Documento"_s) = s.ImportoDocumento;
    rs(u"Data Scadenza"_s) = dataScadenze(s.DataScadenza);
    rs(u"Tipo di Effetto"_s) = s.TipoEffetto;
    rs(u"Importo Scadenza"_s) = s.ImportoScadenza;
    rs(u"Importo Pagato"_s) = s.ImportoPagato;
    rs(u"Data Pagamento"_s) = dataScadenze(s.DataPagamento);
    rs(u"Importo Bollo"_s) = s.ImportoBollo;
    rs(u"Codice valuta"_s) = s.CodiceValuta;
    rs(u"Cambio"_s) = s.Cambio;
    rs(u"Descrizione"_s) = s.Descrizione;
    rs(u"Conto corrente"_s) = s.ContoCorrente;
    rs(u"Note"_s) = s.Note;
    rs(u"Distinta"_s) = s.Distinta;
    rs(u"Tipo presentazione"_s) = s.TipoPresentazione;
    rs(u"Codice Banca presentazione"_s) = s.CodiceBancaPresentazione;
    rs(u"Codice Agenzia presentazione"_s) = s.CodiceAgenziaPresentazione;
    rs(u"Data presentazione"_s) = dataScadenze(s.DataPresentazione);
    rs(u"Progressivo Distinta"_s) = s.ProgressivoDistinta ? Variant(*s.ProgressivoDistinta) : Variant::null();
    rs(u"Emesso"_s) = s.Emesso;
    rs(u"Sospeso"_s) = s.Sospeso;
    rs(u"Insoluto"_s) = s.Insoluto;
    rs(u"Contabilizzato"_s) = s.Contabilizzato;
    rs(u"Flag Unificata"_s) = s.FlagUnificata;
}

std::optional<Scadenza> CercaScadenza(long numeroProgressivo)
{
    RecordLetto r(kScadenziario, {Variant(numeroProgressivo)});
    if (!r.trovato())
        return std::nullopt;
    return LeggiScadenza(r.recordset());
}

bool ScadenzaElaborata(long numeroProgressivo)
{
    const std::optional<Scadenza> s = CercaScadenza(numeroProgressivo);
    // A number with no row gives false, just like a maturity not yet processed. A caller that must
    // tell them apart needs CercaScadenza.
    return s && s->Elaborata();
}

QVector<Scadenza> ScadenzeDocumento(const DocumentoScadenze &d)
{
    // The five parts of "Key Scadenze Documento" all bound by equality, so
    // that the index finds the document at once; in the order they were
    // written.
    QVector<Scadenza> scadenze;
    // The values are bound in the order of the question marks. Of a longer series only the last
    // character is sought: "AB" looks for "B".
    RecordLetto r(RecordLetto::Istruzione{
        u"SELECT * FROM Scadenziario WHERE Tipo = ? AND [Codice Cliente] = ? AND [Data Documento] = ? "
        "AND [Numero Documento] = ? AND Serie = ? ORDER BY [Numero progressivo]"_s,
        {d.Tipo, d.CodiceCliente, Variant(d.DataDocumento), Variant(d.NumeroDocumento),
         d.Serie.isEmpty() ? u" "_s : d.Serie.right(1)}});
    for (dao::Recordset &rs = r.recordset(); !rs.Eof(); rs.MoveNext())
        scadenze.append(LeggiScadenza(rs));
    return scadenze;
}

// The numbers are put into the caller's rows while the writing goes on. If the call throws, the
// table is rolled back but the rows already visited keep their new numbers, so these mean
// something only after a normal return.
void AggiungiScadenze(QVector<Scadenza> &scadenze, const QStringList &campiCodici)
{
    // Leaves before a transaction is opened or a number is asked for.
    if (scadenze.isEmpty())
        return;
    modRete::InUnaTransazione([&](dao::Database &db) {
        std::optional<CodiciNominati> codici;
        if (!campiCodici.isEmpty())
            codici.emplace(kScadenziario, campiCodici);
        // Only the first number is asked for and the others are counted up from it, so the rows of
        // a call are consecutive: from 120, three rows get 120, 121 and 122.
        long numero = NuovoProgressivoScadenza();
        dao::Recordset rs = db.OpenRecordset(kScadenziario, dao::dbOpenTable);
        int riga = 0;
        for (Scadenza &s : scadenze) {
            if (PrimaDiScrivereScadenza)
                PrimaDiScrivereScadenza(++riga);
            s.NumeroProgressivo = numero++;
            rs.AddNew();
            ScriviScadenza(rs, s);
            // The check reads the codes from the row just filled in, so it has to come after
            // ScriviScadenza; before Update, it stops a row with an unknown code from being
            // stored. The exception leaves the transaction and takes the earlier rows of the call
            // with it.
            if (codici)
                codici->Verifica(rs);
            rs.Update();
        }
        rs.Close();
    });
}

// Opens no transaction of its own, so that CancellaScadenza can run it inside the one that deletes
// the maturity.
long CancellaEffettiDaEmettere(long numeroProgressivo)
{
    dao::Database &db = Contesto().DbAzienda;
    db.Execute(u"DELETE FROM [Effetti da emettere] WHERE [Numero progressivo] = ?"_s, dao::dbFailOnError,
               {Variant(numeroProgressivo)});
    // Must be read straight after the delete, since it tells of the last statement executed on
    // this database.
    return db.RecordsAffected();
}

long CancellaScadenza(long numeroProgressivo)
{
    // Declared outside the transaction to carry the count out of it. It counts the queued bills
    // only, not the maturity.
    long effetti = 0;
    modRete::InUnaTransazione([&](dao::Database &db) {
        db.Execute(u"DELETE FROM Scadenziario WHERE [Numero progressivo] = ?"_s, dao::dbFailOnError,
                   {Variant(numeroProgressivo)});
        effetti = CancellaEffettiDaEmettere(numeroProgressivo);
    });
    return effetti;
}

QString TestoEffettiEliminati(long quanti)
{
    return u"Eliminati n. "_s + QString::number(quanti) + u" effetti dall'archivio effetti da emettere!"_s;
}

// --- The generator

namespace {

// The start date of a "DD" term typed in the different-start-date dialog;
// the document date when the dialog is closed without one.
QDate chiediDataInizio(const QDate &dataDocumento)
{
    forms::Form *dialogo = forms::CreaFinestra(u"frmInserimentoDataDiversa"_s);
    if (!dialogo)
        return dataDocumento;
    const QDate precedente = VariabiliGlobali::DataDiversaInizio;
    // Cleared first, so that a valid date after the dialog can only be one entered in it and not a
    // leftover of an earlier document.
    VariabiliGlobali::DataDiversaInizio = QDate();
    // The user needs the normal cursor while typing; the wait cursor returns afterwards because
    // the generation still goes on.
    CursoreNormale();
    dialogo->ShowModal();
    CursoreAttesa();
    const QDate scelta = VariabiliGlobali::DataDiversaInizio;
    if (!scelta.isValid()) {
        // Closed without a date, the dialog leaves the global as it was before. A date that was
        // chosen stays in it after the return.
        VariabiliGlobali::DataDiversaInizio = precedente;
        return dataDocumento;
    }
    return scelta;
}

void problemi(const char *testo)
{
    // The wait cursor of GeneraScadenze is still on at this point, and the message box waits for
    // the user.
    CursoreNormale();
    forms::MsgBox(QString::fromUtf8(testo), forms::vbCritical, QString::fromUtf8(Testi::kAttenzione));
}

} // namespace

// Returns true also when nothing was written, as with a zero down payment and a term that is not
// found. Only dao::DaoError is caught here; other exceptions pass through to the caller.
bool GeneraScadenze(const QString &tipo, const QString &codiceCliFor, const QDate &dataDocumento,
                    long numeroDocumento, const QString &serie, Currency importo, Currency iva, Currency spese,
                    Currency acconto, Currency omaggi, const QString &codiceValuta, double cambio,
                    const QString &codicePagamento, const QString &descrizione, const QString &contoCorrente,
                    const std::optional<QDate> &dataInizio)
{
    // The destructor brings the normal cursor back on every way out, early returns and exceptions
    // included.
    struct Clessidra {
        Clessidra() { CursoreAttesa(); }
        ~Clessidra() { CursoreNormale(); }
    } clessidra;
    const bool fornitore = tipo == QLatin1String("F");

    ImportiFissi fissi;
    CondizioniPagamento termine;
    bool conTermine = false;
    // The term is read in a try of its own, so that a failure here gets its own message, distinct
    // from a failure of the generation.
    try {
        conTermine = LeggiCondizioniPagamento(codicePagamento, termine);
    } catch (const dao::DaoError &) {
        problemi(Testi::kProblemiPagamenti);
        return false;
    }

    try {
        LeggiImportiFissi(fissi);
        // What every row copies: the counterparty and the document.
        Scadenza modello;
        // The rows carry "FO" or "CL", not the "F" received. DocumentoScadenze must name the same
        // two-letter code to find them again.
        modello.Tipo = fornitore ? u"FO"_s : u"CL"_s;
        modello.CodiceCliente = codiceCliFor;
        modello.NumeroDocumento = numeroDocumento;
        modello.Serie = serie;
        modello.DataDocumento = dataDocumento;
        modello.CodiceValuta = codiceValuta;
        modello.Cambio = cambio;
        modello.Descrizione = descrizione;
        modello.ContoCorrente = contoCorrente;
        MesiEsclusi mesi;
        {
            // The record lives only in this block, so it is gone before the questions and the
            // transaction. When the counterparty is not found, its name, address and bank stay
            // empty and the generation goes on to the code check in AggiungiScadenze.
            RecordLetto controparte(fornitore ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s, {codiceCliFor});
            if (controparte.trovato()) {
                auto t = [&controparte](const QString &campo) { return controparte.valore(campo, QString()).toString(); };
                modello.RagioneSociale = t(u"Ragione Sociale"_s);
                modello.Indirizzo = t(u"Indirizzo"_s);
                modello.CAP = t(u"CAP"_s);
                modello.Localita = t(u"Località"_s);
                modello.Provincia = t(u"Provincia"_s);
                modello.CodiceBanca = t(u"Codice Banca"_s);
                modello.DescrizioneBanca = t(u"Descrizione Banca"_s);
                modello.CodiceAgenzia = t(u"Codice Agenzia"_s);
                modello.DescrizioneAgenzia = t(u"Descrizione Agenzia"_s);
            }
            mesi = MesiEsclusiDi(controparte);
        }

        QVector<Scadenza> righe;
        // `importo` arrives without the down payment, which is therefore added back. For a total
        // of 1000 with 200 paid down and 50 of gifts, `importo` is 800 and this row's document
        // amount is 800 + 200 - 50 = 950. The test is for non-zero, so a negative down payment
        // gets its row too.
        if (acconto != Currency()) {
            Scadenza s = modello;
            s.DataScadenza = dataDocumento;
            s.TipoEffetto = u"CO"_s;
            // The document's total less its gifts: what its maturities
            // share, down payment included.
            s.ImportoDocumento = importo + acconto - omaggi;
            s.ImportoScadenza = acconto;
            // Paid in full, so the row has no residue and counts as processed from the start.
            // "Data Pagamento" is not set and is written as Null.
            s.ImportoPagato = acconto;
            righe.append(s);
        }

        if (conTermine) {
            // The questions come before the rows are written.
            if (RateInsufficienti(termine)) {
                // This is only a warning: the instalments are still calculated and written.
                CursoreNormale();
                Avviso(QString::fromUtf8(Testi::kRateInsufficienti), forms::vbExclamation,
                       QString::fromUtf8(Testi::kGenerazioneAutomatica));
                CursoreAttesa();
            }
            QDate inizio = dataDocumento;
            // A date passed in wins over the dialog, and one passed in but not valid counts as
            // missing. Terms with another start flag count from the document date and ignore
            // `dataInizio`.
            if (termine.FlagInizio == QLatin1String("DD"))
                inizio = dataInizio && dataInizio->isValid() ? *dataInizio : chiediDataInizio(dataDocumento);

            RegoleRate regole;
            // The decimals are those of the document's currency, since the instalments are amounts
            // in that currency.
            regole.Decimali = DecimaliValuta(codiceValuta);
            regole.ScadenzaAlLimitataPerTutte = true;
            // In the example above 800 - 50 = 750 is split. Each instalment row carries this 750
            // as its document amount, not its own share.
            const Currency daRateizzare = importo - omaggi;
            const PianoRate piano = CalcolaRate(termine, {daRateizzare, iva, spese}, inizio, mesi, regole);
            RegoleSpese regoleSpese;
            // The sign is judged once on the amount to split and holds for all the instalments. It
            // is negative also when the gifts exceed the amount, as with 40 less 50.
            regoleSpese.DocumentoNegativo = daRateizzare < Currency();
            for (const Rata &rata : piano.Rate) {
                Scadenza s = modello;
                s.DataScadenza = rata.Scadenza;
                s.TipoEffetto = termine.TipoPagamento;
                s.ImportoDocumento = daRateizzare;
                s.ImportoScadenza = rata.Importo;
                // Worked out on the single instalment rather than on the document, so each row
                // bears its own charge.
                s.ImportoBollo = SpesaRata(termine.TipoPagamento, rata.Importo, fissi, regoleSpese);
                righe.append(s);
            }
        }

        // The down payment and the instalments go in with one call, so they are stored together or
        // not at all. Only the four codes named here are checked.
        AggiungiScadenze(righe, {u"Codice Cliente"_s, u"Codice Banca"_s, u"Codice Agenzia"_s, u"Codice valuta"_s});
        modRete::RilasciaBlocchiDB();
    } catch (const dao::DaoError &) {
        // Covers failures in reading the fixed amounts or the counterparty as well as in writing,
        // so the same message can appear before any row was attempted.
        problemi(Testi::kProblemiGenerazione);
        return false;
    }
    return true;
}

} // namespace FunzioniComuni
