/*
 * Reads the maturities in Scadenziario, filters and totals them, turns them into rows of text, and
 * makes three changes to them: paying or unpaying, merging several into one, and closing a bill as
 * unpaid with a replacement. A ledger read puts part of the filter in the statement, passes each
 * row through Tiene and hands it to a callback. Each change reads its maturities again by number
 * inside one transaction, then calls modRete::RilasciaBlocchiDB. Merging and closing give a
 * refusal back in their result, decided before their own updates begin.
 */
#include "Scadenzario.h"
#include "CampiScadenze.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "LetturaRecord.h"
#include "dao.h"
#include "Testi.h"
#include "modRete.h"
#include <QLocale>

namespace Scadenze {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Currency;

// An empty text, an invalid date or a Stato other than 1 and 2 restricts nothing. Both date bounds
// are inclusive: a maturity due on DaData or on AData is kept.
bool FiltroScadenze::Tiene(const Scadenza &s) const
{
    if (!Tipo.isEmpty() && s.Tipo != Tipo)
        return false;
    if (!CliFor.isEmpty() && s.CodiceCliente != CliFor)
        return false;
    // A maturity without a date counts as due on the zero date: before any
    // lower bound, within any upper one.
    if (DaData.isValid() && (!s.DataScadenza.isValid() || s.DataScadenza < DaData))
        return false;
    if (AData.isValid() && s.DataScadenza.isValid() && s.DataScadenza > AData)
        return false;
    // Open means a residual other than zero, of either sign, so a credit or an overpaid maturity
    // stays among the open ones.
    if (Stato == 1 && s.Residuo() == Currency())
        return false;
    if (Stato == 2 && s.Residuo() != Currency())
        return false;
    return true;
}

// With "+" the maturity enters the totals and with "-" it leaves them, so a changed row is brought
// up to date by passing its old state with "-" and its new one with "+". Both calls need the same
// `oggi`: a bill that became overdue between them would be taken out of a different set of totals
// than it entered.
void TotaliScadenzario::Aggiorna(const QString &segno, const Scadenza &s, const QDate &oggi)
{
    if (!s.Conteggiata() || (segno != u"+"_s && segno != u"-"_s))
        return;
    const int verso = segno == u"+"_s ? 1 : -1;
    // In the account currency, to its decimals, as an amount of it shows.
    const Currency scadenza = s.ScadenzaInConto(), pagato = s.PagatoInConto();
    const Currency residuo = scadenza - pagato;
    // With "-" a residual of 80 becomes -80, so the additions below take it out again.
    const Currency r = verso > 0 ? residuo : Currency() - residuo;
    Scadenze += verso > 0 ? scadenza : Currency() - scadenza;
    Pagato += verso > 0 ? pagato : Currency() - pagato;
    // A maturity due today is not overdue yet; one without a date is.
    const bool scaduta = !s.DataScadenza.isValid() || s.DataScadenza < oggi;
    // The sign of the full amount picks the side, not that of the residual: a bill of 100 with 120
    // paid adds -20 to Attive. An amount of zero falls on the Passive side.
    if (s.ImportoScadenza > Currency()) {
        Attive += r;
        if (scaduta)
            ScadutoAttive += r;
    } else {
        Passive += r;
        if (scaduta)
            ScadutoPassive += r;
    }
    // The test looks at `residuo`, not at the signed `r`, so a bill passes it on the way out
    // exactly as it did on the way in, and the counts return to where they were.
    if (s.Tipo == u"CL"_s && !s.Emesso && residuo > Currency()) {
        if (s.TipoEffetto == u"RB"_s) {
            TotaleRB += r;
            NumeroRB += verso;
        } else if (s.TipoEffetto == u"TR"_s) {
            TotaleTR += r;
            NumeroTR += verso;
        }
    }
}

// Rows reach `riga` one at a time in order of number, while the recordset is still open, so a long
// ledger need not be held in memory.
void LeggiScadenzario(const FiltroScadenze &filtro, const std::function<void(Scadenza &&)> &riga)
{
    // The kind and the code go into the statement, which then reads one
    // party's rows by its index; the rest of the filter is the rule above.
    QStringList condizioni;
    // Values are bound by position, so each one must be appended together with its condition and
    // in the same order.
    QVector<vb::Variant> valori;
    if (!filtro.Tipo.isEmpty()) {
        condizioni << u"Tipo = ?"_s;
        valori << filtro.Tipo;
    }
    if (!filtro.CliFor.isEmpty()) {
        condizioni << u"[Codice Cliente] = ?"_s;
        valori << filtro.CliFor;
    }
    const QString dove = condizioni.isEmpty() ? QString() : u" WHERE "_s + condizioni.join(u" AND "_s);
    // The columns the ledger shows, filters and sums; a row's other fields
    // are read when a command takes the maturity up by its number.
    FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{
        u"SELECT [Numero progressivo], [Tipo di Effetto], Tipo, [Codice Cliente], [Ragione Sociale], "
        u"[Data Scadenza], [Codice valuta], Cambio, [Importo Scadenza], [Importo Pagato], [Numero Documento], "
        u"Serie, [Data Documento], Distinta, Emesso, Sospeso, Insoluto, [Flag Unificata] FROM Scadenziario"_s
            + dove + u" ORDER BY [Numero progressivo]"_s,
        valori, true});
    dao::Recordset &rs = r.recordset();
    if (rs.Eof())
        return;
    const FunzioniComuni::LettoreScadenze lettore(rs, true);
    // The reader takes whatever row the recordset stands on, so the move to the next one must come
    // after Leggi.
    for (; !rs.Eof(); rs.MoveNext()) {
        Scadenza s = lettore.Leggi();
        if (filtro.Tiene(s))
            riga(std::move(s));
    }
}

QVector<Scadenza> LeggiScadenzario(const FiltroScadenze &filtro)
{
    QVector<Scadenza> righe;
    LeggiScadenzario(filtro, [&righe](Scadenza &&s) { righe.append(std::move(s)); });
    return righe;
}

// Symbol and decimals are looked up once for each code and then kept. The reference points into
// `lette_`, so use it before asking for another code, which may insert and move the entries.
const ValuteRighe::Valuta &ValuteRighe::operator()(const QString &codice)
{
    auto i = lette_.find(codice);
    if (i == lette_.end())
        i = lette_.insert(codice, {FunzioniComuni::SimboloValuta(codice).left(5), FunzioniComuni::DecimaliValuta(codice)});
    return *i;
}

// For a single row: its currency cache lasts for this call only. A caller with many rows should
// share one ValuteRighe through the other overload, or the currency is looked up again for each
// row.
QStringList TestoRigaScadenzario(const Scadenza &s)
{
    ValuteRighe valute;
    return TestoRigaScadenzario(s, valute);
}

// The order of the texts is the order of the columns. Amounts are shown in the maturity's own
// currency and decimals, while TotaliScadenzario sums in the account currency, so the columns need
// not add up to the totals.
QStringList TestoRigaScadenzario(const Scadenza &s, ValuteRighe &valute)
{
    static const QLocale italiano(QLocale::Italian);
    const ValuteRighe::Valuta &valuta = valute(s.CodiceValuta);
    auto x = [](bool b) { return b ? u"x"_s : QString(); };
    QString documento = QString::number(s.NumeroDocumento);
    if (!s.Serie.trimmed().isEmpty())
        documento += u"/"_s + s.Serie;
    // "x" marks a maturity made by a unification and "A" one cancelled by it, the values 1 and 2
    // that UnificaScadenze writes.
    const QString unificato = s.FlagUnificata == 1 ? u"x"_s : s.FlagUnificata == 2 ? u"A"_s : QString();
    return {s.TipoEffetto.left(2),
            s.Tipo.left(2),
            s.CodiceCliente.left(6),
            s.RagioneSociale,
            TestoData(s.DataScadenza),
            valuta.simbolo,
            FunzioniComuni::FormattaDecimali(s.ImportoScadenza.toDouble(), valuta.decimali),
            FunzioniComuni::FormattaDecimali(s.ImportoPagato.toDouble(), valuta.decimali),
            documento,
            TestoData(s.DataDocumento),
            x(s.Distinta),
            x(s.Emesso),
            x(s.Sospeso),
            x(s.Insoluto),
            unificato,
            italiano.toString(qlonglong(s.NumeroProgressivo))};
}

// Switches each maturity between paid and unpaid. One with nothing paid becomes paid in full
// today; one with any payment, even a partial one, goes back to nothing paid and no date. So 100
// with 40 paid becomes 0 paid, and a further call makes it 100.
QVector<Pagata> PagaScadenze(const QVector<long> &numeri, const QDate &oggi)
{
    QVector<Pagata> pagate;
    modRete::InUnaTransazione([&](dao::Database &db) {
        for (long numero : numeri) {
            Pagata p;
            p.numero = numero;
            p.prima = FunzioniComuni::CercaScadenza(numero);
            if (p.prima) {
                // Working on a copy keeps `prima` as it was read, so the caller has the state
                // before and after.
                Scadenza dopo = *p.prima;
                if (dopo.ImportoPagato == Currency()) {
                    dopo.ImportoPagato = dopo.ImportoScadenza;
                    dopo.DataPagamento = oggi;
                } else {
                    dopo.ImportoPagato = Currency();
                    dopo.DataPagamento = QDate();
                }
                db.Execute(u"UPDATE Scadenziario SET [Importo Pagato] = ?, [Data Pagamento] = ? "
                           "WHERE [Numero progressivo] = ?"_s,
                           dao::dbFailOnError,
                           {vb::Variant(dopo.ImportoPagato),
                            dopo.DataPagamento.isValid() ? vb::Variant(dopo.DataPagamento) : vb::Variant::null(),
                            vb::Variant(numero)});
                p.dopo = dopo;
            }
            // A number no longer found is appended too, without `prima`, so the result matches
            // `numeri` entry by entry.
            pagate.append(p);
        }
    });
    modRete::RilasciaBlocchiDB();
    return pagate;
}

} // namespace Scadenze

namespace Scadenze {

// An empty text means the rows can be merged; otherwise it is the first reason met, going row by
// row.
QString RifiutoUnificazione(const QVector<Scadenza> &righe)
{
    // UnificaScadenze leaves out the numbers it does not find, so the list is empty when none of
    // them was. The comparisons below need a first row.
    if (righe.isEmpty())
        return u"Le scadenze selezionate non sono più in archivio, impossibile continuare."_s;
    for (const Scadenza &s : righe) {
        if (s.Residuo() == Currency())
            return u"Almeno una scadenza risulta totalmente pagata, impossibile continuare."_s;
        if (s.Distinta)
            return u"Almeno una scadenza risulta già presentata in distinta, impossibile continuare."_s;
        if (s.Emesso)
            return u"Almeno una scadenza risulta essere un effetto già emesso, impossibile continuare."_s;
        if (s.Sospeso)
            return u"Almeno una scadenza risulta sospesa, impossibile continuare."_s;
        if (s.Contabilizzato)
            return u"Almeno una scadenza risulta già contabilizzata, impossibile continuare."_s;
        if (s.FlagUnificata == 2)
            return u"Almeno una scadenza risulta annullata da una precedente unificazione, impossibile continuare."_s;
    }
    // The merged maturity starts as a copy of the first row, so the party, the bank and the
    // currency must be the same on all of them.
    auto testata = [](const Scadenza &s) {
        return QStringList{s.Tipo, s.TipoEffetto, s.CodiceCliente, s.CodiceBanca, s.CodiceAgenzia, s.CodiceValuta};
    };
    for (const Scadenza &s : righe)
        if (testata(s) != testata(righe.first()))
            return u"Le scadenze selezionate non hanno dati di testata comuni quindi non sono unificabili."_s;
    if (!CambioUnificazione(righe))
        return u"Le scadenze selezionate hanno cambi diversi e nessun cambio della nuova scadenza ne manterrebbe il "
               "controvalore, quindi non sono unificabili."_s;
    return {};
}

// The rate at which the summed residuals are worth, in the account currency, what the single ones
// were worth at their own rates. Residuals of 100 at 2 and 100 at 4 are worth 50 + 25 = 75; their
// sum of 200 at 2 would give 100, so the rate becomes 200 / 75, about 2.6667.
std::optional<double> CambioUnificazione(const QVector<Scadenza> &righe)
{
    if (righe.isEmpty())
        return std::nullopt;
    Currency somma, inConto;
    for (const Scadenza &s : righe) {
        somma += s.Residuo();
        inConto += s.ScadenzaInConto() - s.PagatoInConto();
    }
    const double primo = righe.first().Cambio;
    // The first row's rate is tried before any division, so bills that share a rate keep it
    // exactly instead of a quotient bent by rounding.
    if (FunzioniComuni::ImportoInConto(somma, primo) == inConto)
        return primo;
    // A zero on either side, or opposite signs, would lead to a division by zero or to a rate of
    // zero or below.
    if (somma == Currency() || inConto == Currency() || (somma < Currency()) != (inConto < Currency()))
        return std::nullopt;
    const double cambio = somma.toDouble() / inConto.toDouble();
    // The values in account currency are rounded, so the quotient counts only if converting with
    // it gives back exactly the same total.
    if (FunzioniComuni::ImportoInConto(somma, cambio) != inConto)
        return std::nullopt;
    return cambio;
}

Unificazione UnificaScadenze(const QVector<long> &numeri, const QString &tipoEffetto, const QDate &dataScadenza)
{
    Unificazione u;
    modRete::InUnaTransazione([&](dao::Database &db) {
        for (long n : numeri)
            if (std::optional<Scadenza> s = FunzioniComuni::CercaScadenza(n))
                u.annullate << *s;
        // The refusal covers the missing rate as well, for these same rows, which is why the
        // result of CambioUnificazione can be dereferenced further down.
        u.rifiuto = RifiutoUnificazione(u.annullate);
        // This leaves only the lambda: nothing has been updated yet, and the caller finds the
        // reason in `rifiuto`.
        if (!u.rifiuto.isEmpty())
            return;
        const Scadenza &prima = u.annullate.first();
        Scadenza &nuova = u.nuova;
        // Whatever is not set below, such as the customer, the document number and the currency,
        // stays that of the first row.
        nuova = prima;
        QString descrizione = u"FAT. "_s;
        Currency somma;
        for (const Scadenza &s : u.annullate) {
            // What is still owed is summed, not the full amounts: 100 with 30 paid and 50 with
            // nothing paid make 120.
            somma += s.Residuo();
            descrizione += QString::number(s.NumeroDocumento) + u", "_s;
            db.Execute(u"UPDATE Scadenziario SET [Flag Unificata] = 2 WHERE [Numero progressivo] = ?"_s,
                       dao::dbFailOnError, {vb::Variant(s.NumeroProgressivo)});
            if (PrimaDiScrivereUnificazione)
                PrimaDiScrivereUnificazione();
        }
        // At a rate that keeps what they asked in the account currency.
        nuova.Cambio = *CambioUnificazione(u.annullate);
        nuova.TipoEffetto = tipoEffetto;
        nuova.NostraBanca.clear();
        nuova.CodiceRecap.clear();
        nuova.DataScadenza = dataScadenza;
        nuova.ImportoScadenza = somma;
        // The payments were already taken off in the sum; carrying one over would deduct it twice.
        nuova.ImportoPagato = Currency();
        nuova.DataPagamento = QDate();
        // Documents 12 and 15 give "FAT. 12, 15, "; a longer list is cut at 20 characters,
        // possibly inside a number.
        nuova.Descrizione = descrizione.left(20);
        nuova.Distinta = false;
        nuova.TipoPresentazione.clear();
        nuova.CodiceBancaPresentazione.clear();
        nuova.CodiceAgenziaPresentazione.clear();
        nuova.DataPresentazione = QDate();
        nuova.ProgressivoDistinta.reset();
        nuova.Emesso = nuova.Sospeso = nuova.Insoluto = nuova.Contabilizzato = false;
        nuova.FlagUnificata = 1;
        QVector<Scadenza> nuove{nuova};
        FunzioniComuni::AggiungiScadenze(nuove);
        // Taken back from the vector so that the caller gets the row as AggiungiScadenze left it.
        nuova = nuove.first();
    });
    modRete::RilasciaBlocchiDB();
    return u;
}

} // namespace Scadenze

namespace Scadenze {

namespace {

QString testo(const char *t) { return QString::fromUtf8(t); }

// The queue's rows of the maturity: the list, its bank and branch.
struct InCoda {
    long distinta = 0;
    QString banca, agenzia;
};
// When several lists hold the maturity, the one with the lowest number is returned.
std::optional<InCoda> inCoda(long numero)
{
    FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{
        u"SELECT [Numero Distinta], [Codice Banca], [Codice Agenzia] FROM [Effetti da emettere] "
        u"WHERE [Numero progressivo] = ? ORDER BY [Numero Distinta]"_s,
        {vb::Variant(numero)}});
    if (!r.trovato())
        return std::nullopt;
    return InCoda{long(r.valore(u"Numero Distinta"_s, 0).toLongLong()), r.testo(u"Codice Banca"_s),
                  r.testo(u"Codice Agenzia"_s)};
}

} // namespace

// The same text is stored in the replacement and searched for by LeggiStatoInsoluta, which
// compares it whole. If the wording changes, replacements already in the archive are no longer
// found.
QString NotaSostituta(long numero) { return testo(Testi::kNotaSostituta).arg(numero); }

StatoInsoluta LeggiStatoInsoluta(const Scadenza &s)
{
    StatoInsoluta stato;
    // Cancelled by a unification, it asks nothing: the bill that replaced it
    // carries its amount.
    if (!s.Conteggiata()) {
        stato.rifiuto = testo(Testi::kInsolutaAnnullata).arg(s.NumeroProgressivo);
        return stato;
    }
    // Waiting in the queue, the bill goes to the bank at the next emission
    // whatever its flags say: closed now, it would go beside its replacement.
    if (const std::optional<InCoda> coda = inCoda(s.NumeroProgressivo)) {
        QString lista;
        if (s.DataPresentazione.isValid())
            lista += u" del "_s + s.DataPresentazione.toString(u"dd/MM/yyyy"_s);
        lista += u" (banca "_s + coda->banca.trimmed() + u"/"_s + coda->agenzia.trimmed() + u")"_s;
        // The list text goes in last: a percent sign followed by a digit in a bank code would
        // otherwise be taken as a place for a later argument.
        stato.rifiuto = testo(Testi::kInsolutaInDistinta).arg(s.NumeroProgressivo).arg(coda->distinta).arg(lista);
    }
    // The replacements name it in their note, as the command writes it.
    FunzioniComuni::RecordLetto r(FunzioniComuni::RecordLetto::Istruzione{
        u"SELECT [Numero progressivo] FROM Scadenziario WHERE Insoluto = True AND Note = ? "
        u"ORDER BY [Numero progressivo]"_s,
        {NotaSostituta(s.NumeroProgressivo)}});
    if (r.trovato())
        for (dao::Recordset &rs = r.recordset(); !rs.Eof(); rs.MoveNext())
            stato.sostitute << long(rs(u"Numero progressivo"_s).Value().toLongLong());
    stato.giaInsoluta = s.Note.trimmed() == testo(Testi::kNotaInsoluta);
    return stato;
}

QString DomandaInsoluta(long numero, const StatoInsoluta &stato)
{
    QStringList numeri;
    for (long n : stato.sostitute)
        numeri << QString::number(n);
    QString generate;
    if (numeri.size() == 1)
        generate = u" (generata la scadenza n. "_s + numeri.first() + u")"_s;
    else if (numeri.size() > 1)
        generate = u" (generate le scadenze n. "_s + numeri.join(u", "_s) + u")"_s;
    return testo(Testi::kInsolutaGiaSostituita).arg(numero).arg(generate);
}

// Saves the replacement and closes the old bill in one transaction. The state is read again here
// because it may have changed since the user was asked.
Insoluta DichiaraInsoluta(long numero, Scadenza &nuova, bool sostituitaAccettata)
{
    Insoluta esito;
    modRete::InUnaTransazione([&](dao::Database &db) {
        esito.prima = FunzioniComuni::CercaScadenza(numero);
        if (!esito.prima) {
            esito.rifiuto = testo(Testi::kInsolutaNonInArchivio).arg(numero);
            return;
        }
        const StatoInsoluta stato = LeggiStatoInsoluta(*esito.prima);
        if (!stato.rifiuto.isEmpty()) {
            esito.rifiuto = stato.rifiuto;
            return;
        }
        // A replacement that the user has not accepted stops the command, so that a second one is
        // not made unknowingly.
        if (stato.Sostituita() && !sostituitaAccettata) {
            esito.rifiuto = testo(Testi::kInsolutaNelFrattempo).arg(numero);
            return;
        }
        // The replacement is saved first; if it is refused, the old bill keeps its amount paid and
        // its note.
        esito.salvataggio = SalvaEffetto(nuova, std::nullopt);
        if (esito.salvataggio.rifiuto)
            return;
        // `dopo` is filled only from here on, so after a refusal it stays empty. Paying the full
        // amount brings the residual to zero: a bill of 500 with 100 paid shows 500 paid, and the
        // debt passes to the replacement.
        Scadenza &dopo = esito.dopo.emplace(*esito.prima);
        dopo.ImportoPagato = dopo.ImportoScadenza;
        dopo.Note = testo(Testi::kNotaInsoluta);
        db.Execute(u"UPDATE Scadenziario SET [Importo Pagato] = ?, Note = ? WHERE [Numero progressivo] = ?"_s,
                   dao::dbFailOnError, {vb::Variant(dopo.ImportoPagato), dopo.Note, vb::Variant(numero)});
    });
    modRete::RilasciaBlocchiDB();
    return esito;
}

} // namespace Scadenze
