// The sales-document window: the payment term turned into maturities. The
// schedule text every save writes and every invoice prints, and at the first
// print of an invoice or credit note the maturity rows, the agents'
// commissions and the printed flag, written together. The split, the residue
// and the due dates are the common computation (FunzioniComuniRate) under
// this window's rules.
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniPrezzi.h"
#include "FunzioniComuniProvvigioni.h"
#include "FunzioniComuniRate.h"
#include "FunzioniComuniScadenze.h"
#include "FunzioniComuniServizi.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ScadenzeProvvigioni.h"
#include "Testi.h"
#include "daoerror.h"
#include "frmDocumentiVendita.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace MFC = ModFormattazioneCampi;
namespace T = TestiDocumenti;
using namespace Qt::Literals::StringLiterals;
using documents::Colonna;
using documents::RigaDocumento;
using vb::Currency;

namespace {

// Surrounding blanks are dropped and the rest must match day, month and four-digit year exactly.
// Empty or malformed text gives an invalid QDate, not an error, so callers that need a real date
// test isValid.
QDate dataDaScadenze(const QString &testo) { return QDate::fromString(testo.trimmed(), u"dd/MM/yyyy"_s); }

// An amount as the schedule text carries it: plain digits, a decimal comma.
QString testoImporto(Currency c)
{
    // Four decimals are written first and then trimmed from the right: 1250.5 goes from
    // "1250.5000" to "1250.5" and comes out as "1250,5". The loop ends once the point itself is
    // gone, so 100 becomes "100" and keeps its own zeros.
    QString t = QString::number(c.toDouble(), 'f', 4);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t.replace(u'.', u',');
}

// One entry of the schedule text: type, date "dd/mm/yy", amount; 24 characters.
QString voceScadenza(const QString &tipo, const QDate &data, Currency c)
{
    // The widths add up as 2 + 1 + 8 + 1 + 12. Entries are joined with no separator between them,
    // so a change to any width shifts every entry after the first.
    QString t = tipo;
    QString a = testoImporto(c);
    return FunzioniComuni::AllineaSinistra(t, 2) + u' ' + data.toString(u"dd/MM/yy"_s) + u' '
           + FunzioniComuni::AllineaSinistra(a, 12);
}

// Fails a first print inside its transaction; rolled back, then told.
struct Annulla {};

} // namespace

// ---------------------------------------------------------------- the plan

frmDocumentiVendita::PianoScadenze frmDocumentiVendita::pianoScadenze()
{
    // The date and the down payment are filled in before the term is looked up, so a caller still
    // has both when trovato stays false. Genera_Scadenziario relies on this to write the down
    // payment's row without a valid term.
    PianoScadenze p;
    p.dataDocumento = dataDaScadenze(MFC::TestoCampo(*txtDataDoc));
    p.acconto = Currency(importoChiusura(txtAcconto));
    if (!FunzioniComuni::LeggiCondizioniPagamento(txtCodicePagamento->text(), p.termine))
        return p;
    p.trovato = true;
    // The amounts to the decimals of the document's figures.
    const int decimali = decimaliImporti();
    const Currency iva = GetTotaleImpostaIva();
    const Currency spese = Currency(importoChiusura(txtSpeseDiTrasporto)) + Currency(importoChiusura(txtBolli))
                           + Currency(importoChiusura(txtSpeseDiIncasso));
    // The counterparty record already held by the window is used when there is one. Otherwise the
    // excluded months are read by the first letter of the counterparty type and the code.
    p.mesi = controparteLetta_ ? FunzioniComuni::MesiEsclusiDi(*controparteLetta_)
                               : FunzioniComuni::LeggiMesiEsclusi(TipoControparte.left(1), txtCodiceCliente->text());
    QDate inizio = p.dataDocumento;
    // Only a term flagged "DD" lets the window's own start date replace the document date, and
    // only if that date is valid. A blank or mistyped start date falls back to the document date.
    if (p.termine.FlagInizio == u"DD"_s) {
        const QDate diversa = dataDaScadenze(MFC::TestoCampo(*txtInizioScadenza));
        if (diversa.isValid())
            inizio = diversa;
    }
    FunzioniComuni::RegoleRate regole;
    regole.Decimali = decimali;
    // Nothing to pay (gifts and down payment take the whole total): no instalment.
    if (const Currency daPagare = Currency(importoChiusura(txtTotaleDaPagare)); daPagare != Currency())
        p.piano = FunzioniComuni::CalcolaRate(p.termine, {daPagare, iva, spese}, inizio, p.mesi, regole);
    return p;
}

void frmDocumentiVendita::Calcola_Scadenze()
{
    // An issued invoice keeps the schedule it was printed with.
    if (figureMemorizzate())
        return;
    txtScadenze->clear();
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    QString testo;
    try {
        // The down payment's entry is built before the plan is computed. It therefore stays in the
        // text when the term is not found or when reading it fails.
        const Currency acconto = Currency(importoChiusura(txtAcconto));
        if (acconto != Currency())
            testo += voceScadenza(u"CO"_s, dataDaScadenze(MFC::TestoCampo(*txtDataDoc)), acconto);
        const PianoScadenze p = pianoScadenze();
        if (!p.trovato) {
            txtScadenze->setText(testo);
            if (!NoPrompt)
                avviso(T::PagamentoNonTrovatoCalcola, T::TitoloGenerazioneScadenze);
            return;
        }
        // Too few instalments only raises a warning. The instalments that were computed are still
        // listed below.
        if (p.piano.RateInsufficienti && !NoPrompt)
            avviso(T::RateInsufficientiCalcola);
        for (const FunzioniComuni::Rata &r : p.piano.Rate)
            testo += voceScadenza(p.termine.TipoPagamento, r.Scadenza, r.Importo);
    } catch (const dao::DaoError &) {
        // After a database error the locks are released and control goes on to the last line, so
        // the box shows what had been gathered so far, at most the down payment when the plan
        // itself failed.
        modRete::RilasciaBlocchiDB();
        if (!NoPrompt)
            avviso(T::ErrorePagamentiCalcola);
    }
    txtScadenze->setText(testo);
}

// ---------------------------------------------------------------- commissions

Currency frmDocumentiVendita::Costo_Acquisto_Provvigionale(const QString &articolo)
{
    // A missing article and an empty purchase cost both count as zero, so in a margin calculation
    // the whole line amount is taken as margin.
    FunzioniComuni::RecordLetto a(u"Anagrafica Articoli"_s, {articolo.trimmed()});
    if (!a.trovato())
        return {};
    const vb::Variant v = a.valore(u"Ultimo costo acquisto"_s, vb::Variant::null());
    return v.isNull() ? Currency() : v.toCurrency();
}

// The two totals are added to, not reset, so the caller must pass them in at zero. The purchase
// cost is subtracted only when margine is 1; with another value the commission rests on the
// discounted revenue.
void frmDocumentiVendita::SetTotaliProvvigioni(int margine, Currency &imponibile, Currency &provvigione)
{
    double cambio = cambioDigitato();
    const double sconti[] = {MFC::ConvertiNumero(txtScontoCliente->text()), MFC::ConvertiNumero(txtScontoCliente2->text()),
                             MFC::ConvertiNumero(txtScontoPagamento->text())};
    for (const QString &linea : RigheDocumento()) {
        // The code is brought to three digits before its first character is tested: "8" becomes
        // "008" and stays in, while "800" is left out. An empty code is not formatted and its line
        // counts. A line left out adds neither to the taxable amount nor to the commission.
        const QString iva = RigaDocumento::Campo(linea, Colonna::CodiceIva);
        const QString codiceIva = iva.isEmpty() ? iva : vb::Format(iva, u"000"_s);
        if (codiceIva.startsWith(u'8') || codiceIva.startsWith(u'9'))
            continue;
        // The line amount is converted at the document's exchange rate before anything is
        // subtracted, because the purchase cost below is taken as stored, with no conversion.
        Currency a = FunzioniComuni::ConvertiDaValuta(Currency(RigaDocumento::Valore(linea, Colonna::Importo)), cambio);
        if (margine == 1) {
            // The multiplier divides quantity times cost: 200 pieces at 30 with a multiplier of
            // 100 cost 60. Zero is read as 1 to avoid a division by zero.
            double m = RigaDocumento::Valore(linea, Colonna::Moltiplicatore);
            if (m == 0)
                m = 1;
            a = a - Currency(RigaDocumento::Valore(linea, Colonna::Quantita)
                             * Costo_Acquisto_Provvigionale(RigaDocumento::Campo(linea, Colonna::Codice)).toDouble() / m);
        }
        // The discounts cascade, each on what the previous one left. 1000 with 10, 5 and 2 per
        // cent goes to 900, 855 and 837.90, not to 830.
        for (double sconto : sconti)
            a = a - Currency(a.toDouble() * sconto / 100);
        imponibile += a;
        // The line's own percentage applies to the amount after discounts: 5 per cent of 837.90
        // adds 41.895.
        provvigione += Currency(RigaDocumento::Valore(linea, Colonna::Provvigione) * a.toDouble() / 100);
    }
}

bool frmDocumentiVendita::MakeProvvigione(const QString &agente, const QString &docVe, qint32 numero, const QDate &data,
                                          const QString &cliente, Currency totaleDocumento, Currency totaleImponibile,
                                          Currency totaleProvvigione, const QDate &dataProvvigione,
                                          Currency imponibileRiga, Currency provvigioneRiga,
                                          const QString &codicePagamento, const QString &tipoPagamento,
                                          qint32 &numeroEffetto, const QString &descrizione)
{
    // A blank agent code writes nothing and returns false, which is how provvigioniRata knows not
    // to count the row.
    const QString codice = agente.trimmed();
    if (codice.isEmpty())
        return false;
    FunzioniComuni::TestataProvvigione testata;
    // The key sets credit notes ("N") apart from other documents ("F"), so the same number, series
    // and date under both kinds stay two separate headers.
    testata.Chiave = {codice, docVe == u"NOTA CREDITO"_s ? u"N"_s : u"F"_s, long(numero), txtSerie->text().trimmed(), data};
    testata.CodiceCliente = cliente.trimmed();
    testata.TotaleDocumento = totaleDocumento;
    testata.TotaleImponibile = totaleImponibile;
    testata.TotaleProvvigione = totaleProvvigione;
    FunzioniComuni::RigaProvvigione riga;
    riga.DataScadenza = dataProvvigione;
    riga.Imponibile = imponibileRiga;
    riga.Provvigione = provvigioneRiga;
    riga.TipoPagamento = tipoPagamento;
    riga.NumeroEffetto = numeroEffetto;
    // While Genera_Scadenziario is writing, maturazioneAutomatica_ holds the answer taken from the
    // term it has already read, and that answer wins. At other times the payment code decides.
    riga.Maturata = maturazioneAutomatica_.value_or(FunzioniComuni::MaturazioneProvvigioni(codicePagamento));
    riga.Descrizione = descrizione;
    FunzioniComuni::AggiungiRigaProvvigione(testata, riga);
    return true;
}

// The commission rows of one maturity (or of the document): the agent's, and
// the sub-agent's on the agent's commission. How many were written.
int frmDocumentiVendita::provvigioniRata(const DatiProvvigioni &d, const QDate &dataProvvigione, Currency imponibileRiga,
                                         Currency provvigioneRiga, const QString &tipoPagamento, qint32 numeroEffetto)
{
    // The document's details are read from the window again at each call, so the fields must not
    // change between one instalment and the next. The result is 0, 1 or 2 rows.
    const qint32 numero = qint32(MFC::ConvertiNumero(txtNumeroDoc->text()));
    const QDate data = dataDaScadenze(MFC::TestoCampo(*txtDataDoc));
    const QString cliente = txtCodiceCliente->text().trimmed();
    const QString pagamento = txtCodicePagamento->text().trimmed();
    int scritte = 0;
    if (MakeProvvigione(txtCodAgente->text(), docVe_, numero, data, cliente, d.totaleDocumento, d.imponibile,
                        d.provvigione, dataProvvigione, imponibileRiga, provvigioneRiga, pagamento, tipoPagamento,
                        numeroEffetto, QString()))
        ++scritte;
    // The sub-agent's row takes the agent's commission as its base. If the agent earns 50 on 1000,
    // the sub-agent's base is 50. The header totals passed along are still those of the whole
    // document.
    if (!txtCodSubagente->text().trimmed().isEmpty()
        && MakeProvvigione(txtCodSubagente->text(), docVe_, numero, data, cliente, d.totaleDocumento, d.imponibile,
                           d.provvigione, dataProvvigione, provvigioneRiga,
                           FunzioniComuni::ProvvigioneSubagente(d.percentualeSubagente, provvigioneRiga), pagamento,
                           tipoPagamento, numeroEffetto,
                           documents::DescrizioneRigaSubagente(txtCodAgente->text(), txtRagAgente->text())))
        ++scritte;
    return scritte;
}

// ---------------------------------------------------------------- first print

bool frmDocumentiVendita::Genera_Scadenziario()
{
    // True means printing may go on, also when there is nothing to write, as for a document that
    // is not an invoice. False is returned when reading or writing fails, or when the stored
    // document has changed.
    const DocumentiVendita::TipoDocumento *tipo = DocumentiVendita::TipoDi(docVe_);
    if (!tipo || !tipo->Fattura())
        return true;
    const bool notaCredito = docVe_ == u"NOTA CREDITO"_s;
    // A credit note's rows carry negative amounts.
    auto segno = [notaCredito](Currency c) { return notaCredito ? -c : c; };
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;

    // What the document amounts to for its maturities and commissions: its
    // total less its gifts, as the closing frame shows them. The down
    // payment's row carries it as the instalments' do, so that whoever reads
    // the document's amount from any of its maturities finds the same.
    const Currency importoDocumento = Currency(importoChiusura(txtTotaleDocumento)) - Currency(importoChiusura(txtOmaggi));

    // Everything that reads the archives' settings or may ask comes first.
    PianoScadenze p;
    DatiProvvigioni d;
    FunzioniComuni::ImportiFissi fissi;
    try {
        p = pianoScadenze();
        // The brackets are held as two parallel rows: row 0 has the upper limits and row 1 the
        // amounts, matched by index.
        for (int i = 0; i < FunzioniComuni::ImportiFissi::Scaglioni; ++i) {
            fissi.FinoA[i] = ScaglioniBolli[0][i];
            fissi.Importo[i] = ScaglioniBolli[1][i];
        }
        fissi.BolloTrattaItaliana = BolloTrattaItaliana;
        fissi.ArrotondamentoBolloTratta = ArrotondamentoBolloTratta;
        fissi.ValoreMinimoBolloTratta = ValoreMinimoBolloTratta;
        // The commission totals are worked out only when the term was found and commissions are
        // managed. The writing step below repeats the same condition, and the two must stay in
        // step or rows would be written from empty totals.
        if (p.trovato && GestioneProvvigioni) {
            const QString tipoCliFor = TipoControparte.left(1);
            FunzioniComuni::RecordLetto controparte(tipoCliFor == u"F"_s ? u"Anagrafica Fornitori"_s
                                                                          : u"Anagrafica Clienti"_s,
                                                    {txtCodiceCliente->text()});
            // A counterparty that is not found gives 0, so the commission is reckoned without
            // subtracting purchase costs.
            const int margine = controparte.trovato()
                                    ? int(controparte.valore(u"Provvigioni su ricavo"_s, 0).toLongLong())
                                    : 0;
            SetTotaliProvvigioni(margine, d.imponibile, d.provvigione);
            double cambio = cambioDigitato();
            // Only this copy of the total is converted to the account currency. importoDocumento
            // stays in the document's currency, like the instalments it is compared with later.
            d.totaleDocumento = FunzioniComuni::ConvertiDaValuta(importoDocumento, cambio);
            if (!txtCodSubagente->text().trimmed().isEmpty())
                d.percentualeSubagente = FunzioniComuni::PercProvv(txtCodSubagente->text(), txtScaglioneSubagente->text());
        }
    } catch (const dao::DaoError &) {
        // The transaction has not been opened yet, so leaving here writes no row and does not set
        // the printed flag.
        modRete::RilasciaBlocchiDB();
        if (!NoPrompt)
            avviso(T::ErrorePagamentiGenera, T::TitoloAggiornamentoScadenziario);
        return false;
    }
    // An unknown term is not a failure. After the warning the down payment's row and the printed
    // flag are still written, without instalments or commissions.
    if (!p.trovato && !NoPrompt)
        avviso(T::PagamentoNonTrovatoGenera, T::TitoloGenerazioneScadenze);
    if (p.trovato && p.piano.RateInsufficienti && !NoPrompt)
        avviso(T::RateInsufficientiGenera);

    double cambio = cambioDigitato();
    // A rate of zero is stored and used as 1, so an amount in the account currency keeps its
    // value.
    if (cambio == 0)
        cambio = 1;
    const int decimali = decimaliImporti();
    FunzioniComuni::RegoleSpese regoleSpese;
    regoleSpese.Cambio = cambio;
    // The step is one unit of the last decimal: 0.01 with two decimals, 1 with none.
    regoleSpese.PassoNullo = Currency(std::pow(10.0, -decimali));
    regoleSpese.Decimali = decimali;

    // The rows: what every one copies, the down payment, the instalments.
    FunzioniComuni::Scadenza modello;
    modello.Tipo = TipoControparte.left(1) == u"F"_s ? u"FO"_s : u"CL"_s;
    modello.CodiceCliente = txtCodiceCliente->text();
    modello.RagioneSociale = txtRagioneSociale->text();
    modello.Indirizzo = txtIndirizzo->text();
    modello.CAP = txtCap->text();
    modello.Localita = txtLocalità->text();
    modello.Provincia = txtProvincia->text();
    modello.CodiceBanca = txtCodiceBanca->text();
    modello.DescrizioneBanca = txtDescrizioneBanca->text();
    modello.CodiceAgenzia = txtCodiceAgenzia->text();
    modello.DescrizioneAgenzia = txtDescrizioneAgenzia->text();
    modello.NumeroDocumento = long(MFC::ConvertiNumero(txtNumeroDoc->text()));
    modello.Serie = txtSerie->text();
    modello.DataDocumento = p.dataDocumento;
    modello.CodiceValuta = txtCodValuta->text();
    modello.Cambio = cambio;
    QVector<FunzioniComuni::Scadenza> righe;
    if (p.acconto != Currency()) {
        FunzioniComuni::Scadenza s = modello;
        // If the document date cannot be read, the row falls due today instead of carrying an
        // invalid date.
        s.DataScadenza = p.dataDocumento.isValid() ? p.dataDocumento : QDate::currentDate();
        s.TipoEffetto = u"CO"_s;
        s.ImportoDocumento = segno(importoDocumento);
        s.ImportoScadenza = segno(p.acconto);
        // The down payment is entered as already paid in full. The copy comes after the sign is
        // applied, so on a credit note both amounts are negative and still match.
        s.ImportoPagato = s.ImportoScadenza;
        righe.append(s);
    }
    // This is 1 when a down payment row precedes the instalments and 0 otherwise. The commission
    // loop starts from it to skip that row.
    const int primaRata = int(righe.size());
    if (p.trovato)
        for (const FunzioniComuni::Rata &r : p.piano.Rate) {
            FunzioniComuni::Scadenza s = modello;
            s.CodiceRecap = txtCodRec->text();
            s.DataScadenza = r.Scadenza;
            s.TipoEffetto = p.termine.TipoPagamento;
            s.ImportoDocumento = segno(importoDocumento);
            s.ImportoScadenza = segno(r.Importo);
            // The charge is computed on the positive instalment and its sign turned afterwards, so
            // a credit note falls into the same brackets as an invoice of equal amount.
            s.ImportoBollo = segno(FunzioniComuni::SpesaRata(p.termine.TipoPagamento, r.Importo, fissi, regoleSpese));
            righe.append(s);
        }

    int provvigioni = 0;
    // Saved again or loaded elsewhere since this window saved it for the print.
    struct Variato {};
    try {
        // The printed flag, the maturities and the commissions share this transaction. An
        // exception from any of them skips Conferma, so a document cannot end up flagged as
        // printed without its rows.
        modRete::Transazione transazione;
        documents::Rigenerazione rigenerazione = documents::Rigenerazione::Nuove;
        // A document the archive already knows printed has its rows.
        {
            FunzioniComuni::RecordLetto testata(tipo->Tabella, {MFC::ConvertiNumero(txtNumeroDoc->text()),
                                                                [this] {
                                                                    QString s = txtSerie->text();
                                                                    return FunzioniComuni::AllineaSinistra(s, 1);
                                                                }()});
            // Both 1 and -1 count as printed, hence the absolute value. Nothing has been written
            // at this point, so a second print or a missing header leaves with true and adds no
            // duplicate rows.
            if (!testata.trovato() || std::abs(MFC::ConvertiNumero(testata.valore(u"Stampata"_s, QString()))) == 1)
                return true;
            dao::Recordset &rs = testata.recordset();
            // The maturities are written from what the window holds: only while
            // the stored document is still the one it saved.
            if (modRete::RecordVariato(rs, hWnd()))
                throw Variato{};
            // The rows of an earlier first print (its flag reset since) are
            // replaced, or kept whole when something has used them.
            rigenerazione = documents::PreparaRigenerazione(documents::LeggiDocumentoMemorizzato(rs));
            rs.Edit();
            rs(u"Stampata"_s) = u"1"_s;
            rs.Update();
        }
        // When the earlier rows are in use, only the printed flag is confirmed. Returning here
        // prevents a second set of maturities and commissions beside the ones kept.
        if (rigenerazione == documents::Rigenerazione::Usate) {
            transazione.Conferma();
            modRete::RilasciaBlocchiDB();
            if (!NoPrompt)
                avviso(T::ScadenzeMantenute);
            return true;
        }
        // This must come before the commissions: each instalment's commission row carries the
        // NumeroProgressivo of its maturity, which nothing above has set.
        FunzioniComuni::AggiungiScadenze(righe);
        if (p.trovato && GestioneProvvigioni) {
            maturazioneAutomatica_ = p.termine.FlagMaturazioneProvvigioni == u"AU"_s;
            // The destructor clears the member on every way out, exceptions included. Otherwise
            // this term's answer would also decide for the next document handled in the window.
            struct Fine {
                std::optional<bool> &m;
                ~Fine() { m.reset(); }
            } fine{maturazioneAutomatica_};
            // "DS" spreads the commission over the maturities and "DF" writes it once at the
            // document date. Any other value writes no commission rows.
            const QString flag = p.termine.FlagCalcoloProvvigioni;
            if (flag == u"DS"_s) {
                // The down payment's line first, then one per instalment, each
                // with its part of what the document's maturities share.
                QVector<Currency> parti;
                if (p.acconto != Currency())
                    parti << p.acconto;
                for (const FunzioniComuni::Rata &r : p.piano.Rate)
                    parti << r.Importo;
                // In the account currency: to its decimals, or to those of the
                // figures of a document in it that keeps more.
                const int decimaliConto = txtCodValuta->text().trimmed().isEmpty()
                                              ? decimali
                                              : FunzioniComuni::Contesto().DecimaliImporti;
                // The document amount and the parts are both in the document's currency and
                // without the credit note's sign, so their proportions hold at any exchange rate.
                // The totals being shared are already converted.
                const QVector<FunzioniComuni::QuotaProvvigione> quote = FunzioniComuni::RipartisciProvvigione(
                    d.imponibile, d.provvigione, importoDocumento, parti, decimaliConto);
                qsizetype q = 0;
                if (p.acconto != Currency()) {
                    // The down payment's commission carries 0 as its maturity number, as does the
                    // single "DF" line, so neither points to an instalment.
                    provvigioni += provvigioniRata(d, p.dataDocumento, quote[q].Imponibile, quote[q].Provvigione, u"CO"_s, 0);
                    ++q;
                }
                // Two indexes advance together, k over the maturity rows and q over the shares.
                // Adding another kind of row to righe means adding its part to parti at the same
                // position.
                for (int k = primaRata; k < righe.size(); ++k, ++q)
                    provvigioni += provvigioniRata(d, righe[k].DataScadenza, quote[q].Imponibile, quote[q].Provvigione,
                                                   p.termine.TipoPagamento, qint32(righe[k].NumeroProgressivo));
            } else if (flag == u"DF"_s) {
                provvigioni += provvigioniRata(d, p.dataDocumento, d.imponibile, d.provvigione, p.termine.TipoPagamento, 0);
            }
        }
        transazione.Conferma();
    } catch (const Variato &) {
        modRete::RilasciaBlocchiDB();
        // Unlike the other messages, this one is shown even when NoPrompt is set.
        avviso(T::DocumentoVariatoInStampa);
        return false;
    } catch (...) {
        // This catches every other exception, not just database errors, so none leaves the
        // function and the locks are released in each case.
        modRete::RilasciaBlocchiDB();
        if (!NoPrompt)
            avviso(T::ErrorePagamentiGenera, T::TitoloAggiornamentoScadenziario);
        return false;
    }
    modRete::RilasciaBlocchiDB();
    if (NoPrompt) {
        // In a run without prompts the outcome goes into counters. ScadenzeAgg grows by the number
        // of maturity rows, ProvvigioniAgg by one per document with commissions, however many rows
        // it had.
        ScadenzeAgg += int(righe.size());
        if (provvigioni > 0)
            ++ProvvigioniAgg;
    } else if (provvigioni > 0) {
        avviso(T::RigheProvvigione1 + u' ' + QString::number(provvigioni) + T::RigheProvvigione2);
    }
    return true;
}

// ---------------------------------------------------------------- the list of the commission calculation

void frmDocumentiVendita::cmbCalcoloProvv_Click()
{
    // The bracket field is open only while the commission is calculated per customer. Any other
    // choice, including no selection, disables it.
    if (cmbCalcoloProvv->currentIndex() == DocumentiVendita::PerCliente)
        FunzioniComuni::AbilitaPerTipo(*txtScaglioneProvv);
    else
        FunzioniComuni::DisabilitaPerTipo(*txtScaglioneProvv);
}
