/*
 * Walks the document heads of one table, keeps those within the selection and turns each into a
 * fixed-width line of a paginated report, with its article rows below when asked. Stampa drives
 * the work: it starts the report, opens the table, picks the index, then filters, totals and
 * prints in a single pass. RigaDocumento and RigaArticolo only build text from the current record
 * and leave moving the recordset to Stampa. The helpers before them replace missing amounts, rates
 * and dates with values that can be added, divided by and compared.
 */
#include "Brogliaccio.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniStampa.h"
#include "ReportPaginato.h"
#include "clsTiplex.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"

namespace Brogliaccio {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Contesto;

namespace {

// Pads on the right and also cuts, so the columns after it do not shift: at width 3, "AB" becomes
// "AB " and "ABCD" becomes "ABC".
QString aSinistra(const QString &testo, int larghezza) { return testo.leftJustified(larghezza, u' ', true); }
QString campo(const dao::Recordset &rs, const QString &nome)
{
    return FunzioniComuni::FormattaCampo(rs(nome)).toString();
}

// The sum of a document's four expenses, each missing one 0.
vb::Currency spese(const dao::Recordset &t)
{
    vb::Currency somma;
    for (const char *nome : {"Spese di trasporto", "Spese di incasso", "Spese accessorie", "Spese varie"}) {
        const vb::Variant v = t(QString::fromUtf8(nome)).Value();
        if (!v.isNull())
            somma += v.toCurrency();
    }
    return somma;
}

vb::Currency totale(const dao::Recordset &t)
{
    const vb::Variant v = t(u"Totale Documento"_s).Value();
    return v.isNull() ? vb::Currency() : v.toCurrency();
}

// A document's "Cambio": 1 when missing or 0.
double cambio(const dao::Recordset &t)
{
    // Stampa divides by this value, so a stored 0 must not get through.
    const vb::Variant v = t(u"Cambio"_s).Value();
    return v.isNull() || v.toDouble() == 0 ? 1 : v.toDouble();
}

// A document without a date stands at the date system's day 0.
QDate dataDocumento(const dao::Recordset &t)
{
    // With this date a lower date bound leaves an undated document out, while an upper bound alone
    // lets it through. RigaDocumento reads the field itself and prints blanks.
    const QDate d = t(u"Data"_s).Value().toDate();
    return d.isValid() ? d : QDate(1899, 12, 30);
}

} // namespace

FunzioniComuni::RigaReport RigaDocumento(const dao::Recordset &t, bool ddt)
{
    const QString serie = t(u"Serie"_s).Value().toString().trimmed();
    const QString numero = t(u"Numero"_s).Value().toString() + (serie.isEmpty() ? QString() : u'/' + serie);
    const QDate data = t(u"Data"_s).Value().toDate();
    const QString codiceValuta = t(u"Codice valuta"_s).Value().toString();
    const QString simbolo = codiceValuta.trimmed().isEmpty() ? Contesto().SimboloValutaConto
                                                             : FunzioniComuni::SimboloValuta(codiceValuta);
    // `ddt` is tested first, so the field is not read on an invoice; a missing value counts as not
    // invoiced.
    const bool fatturato = ddt && !t(u"Emessa fattura"_s).Value().isNull() && t(u"Emessa fattura"_s).Value().toInt() == 1;
    // The line grows from left to right, so the order of the appends is the order of the columns:
    // 6+1+23+1+3+1 makes 35 characters here, and the number fills columns 36 to 41.
    FunzioniComuni::RigaReport r{aSinistra(campo(t, u"Codice Cliente"_s), 6) + u' ' + aSinistra(campo(t, u"Ragione Sociale"_s), 23)
                                 + u' ' + aSinistra(campo(t, u"Causale Magazzino"_s), 3) + u' '};
    // The number and series end a blank before the date: when longer than
    // six characters they are printed whole over the blanks of their six
    // columns, smaller.
    FunzioniComuni::AggiungiIntero(r, numero, 6);
    r.Testo += u' ' + aSinistra(data.isValid() ? data.toString(u"dd/MM/yyyy"_s) : QString(), 10) + u' '
           + aSinistra(campo(t, u"Cod Agente"_s), 6) + u' ' + aSinistra(simbolo, 5) + u' ';
    // The expenses and the total whole: longer than their columns they are
    // printed over them, smaller.
    FunzioniComuni::AggiungiCifre(r, FunzioniComuni::FormattaImportoValuta(spese(t), codiceValuta), 11);
    r.Testo += u' ';
    FunzioniComuni::AggiungiCifre(r, FunzioniComuni::FormattaImportoValuta(totale(t), codiceValuta), 14);
    r.Testo += fatturato ? u" *"_s : u"  "_s;
    return r;
}

FunzioniComuni::RigaReport RigaArticolo(const dao::Recordset &r)
{
    using FunzioniComuni::Cifre;
    const QString prezzo =
        FunzioniComuni::FormattaImportoValuta(r(u"Prezzo Unitario"_s).Value(), r(u"Codice valuta"_s).Value().toString(), true);
    // Code and description share one cell of 35: a code of 13 characters leaves 21 for the
    // description after the blank. The cell widths add up to 86, and seven separating blanks bring
    // the line to 93.
    return FunzioniComuni::ComponiRiga({aSinistra(campo(r, u"Codice Articolo"_s) + u' ' + campo(r, u"Descrizione articolo"_s), 35),
                                        aSinistra(campo(r, u"Unita Misura"_s), 2), Cifre(campo(r, u"Quantità"_s), 14), Cifre(prezzo, 14),
                                        Cifre(campo(r, u"1°sconto"_s), 6), Cifre(campo(r, u"2°sconto"_s), 6),
                                        aSinistra(campo(r, u"Codice Iva"_s), 3), FunzioniComuni::Intero(campo(r, u"Perc Provvigioni"_s), 6)},
                                       u" "_s);
}

bool Stampa(clsTiplex &t, const Selezioni &s, const std::function<void(const QString &)> &avanzamento)
{
    auto intestazione = [&t, &s] {
        auto numero = [](const std::optional<qint64> &n, const QString &vuoto) {
            return n ? QString::number(*n) : vuoto;
        };
        QStringList colonne{u"Cod.   Ragione sociale       Cau. Num.Doc  Data Doc. Agente Val.        Spese         Totale"_s};
        if (s.righe)
            colonne << u"Articolo                            UM       Quantità         Prezzo   Sc.1   Sc.2 Iva %Prov"_s;
        IntestazioneElenco(t, s.titolo,
                           u"Da Data:"_s + TestoData(s.daData, u"Inizio"_s) + u"  A Data:"_s + TestoData(s.aData, u"Ultima"_s)
                               + u"  Da num. doc.:"_s + numero(s.daNumero, u"Primo"_s) + u"  A num.doc.:"_s
                               + numero(s.aNumero, u"Ultimo"_s) + u"  Serie:"_s + s.serie,
                           colonne, s.righe ? 27 : 23);
    };
    ReportPaginato report(t, {s.righe ? 64 : 68, 92, u"   Segue ---> "_s, false, intestazione});
    report.Inizia();

    dao::Database db = Contesto().DbAzienda;
    // Opened as a table because Index and Seek work only on that type of recordset.
    dao::Recordset testate = db.OpenRecordset(s.ddt ? u"Documenti di trasporto"_s : u"Fatture"_s, dao::dbOpenTable);
    // Shared by both ways out, and called before the message box so that the table does not stay
    // open while it waits.
    auto chiudi = [&] {
        testate.Close();
        modRete::RilasciaBlocchiDB();
    };
    // Checked before MoveFirst, which fails on a recordset without records.
    if (testate.Eof()) {
        chiudi();
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Archivio vuoto."_s, forms::vbExclamation, s.titolo);
        return false;
    }
    testate.Index(s.perCliente ? u"Key Codice Cliente"_s : u"PrimaryKey"_s);
    testate.MoveFirst();
    bool trovato = true;
    if (!s.perCliente && s.daNumero) {
        // Jumps to the first document from that number on, in key order; when there is none the
        // loop is skipped and the run ends with the message for no data. Customer order has no
        // such start, so the loop tests the lower bound as well.
        testate.Seek(u">="_s, {*s.daNumero, s.serie.trimmed()});
        trovato = !testate.NoMatch();
    }
    const QString tipoRighe = s.ddt ? u"D"_s : u"F"_s;
    vb::Currency totaleSpese, totaleDocumenti;
    int documenti = 0;
    // Each document's seeks of its rows read together with the others' of a block.
    modRete::LetturaABlocchi lettura;
    for (; trovato && !testate.Eof(); testate.MoveNext()) {
        lettura.Riga();
        const QString serie = testate(u"Serie"_s).Value().toString();
        const qint64 numero = testate(u"Numero"_s).Value().toLongLong();
        const QDate data = dataDocumento(testate);
        // Bounds are inclusive: 10 to 20 keeps both 10 and 20. The series ignores case and outer
        // blanks; the causal must match exactly, so `s.causale` is expected already trimmed. A
        // rejected document does not end the loop, since in customer order a later one may still
        // qualify.
        if ((!s.serie.trimmed().isEmpty() && s.serie.trimmed().compare(serie.trimmed(), Qt::CaseInsensitive) != 0)
            || (s.daNumero && *s.daNumero > numero) || (s.aNumero && *s.aNumero < numero)
            || (!s.causale.isEmpty() && s.causale != testate(u"Causale Magazzino"_s).Value().toString().trimmed())
            || (s.daData && *s.daData > data) || (s.aData && *s.aData < data))
            continue;
        // The totals in the account currency add each document's figures in
        // it, to its decimals, as an amount of it prints.
        const double c = cambio(testate);
        // Converted before adding, because each document may have its own rate: 100.00 at a rate
        // of 1.25 adds 80.00, and with the rate missing adds 100.00.
        totaleSpese += vb::Currency(FunzioniComuni::ArrotondaValuta(spese(testate).toDouble() / c));
        totaleDocumenti += vb::Currency(FunzioniComuni::ArrotondaValuta(totale(testate).toDouble() / c));
        if (avanzamento)
            avanzamento(u" Stampa dati documento n. "_s + QString::number(numero) + u' ' + serie);
        ++documenti;
        const FunzioniComuni::RigaReport riga = RigaDocumento(testate, s.ddt);
        report.Riga(riga.Testo, s.righe, riga.Campi);
        if (!s.righe)
            continue;
        // Every row in the order of its number, past a gap in the numbers too.
        const QString serieRighe = serie.trimmed().isEmpty() ? u" "_s : serie;
        dao::Recordset righe = db.OpenRecordset(FunzioniComuni::IstruzioneRigheDocumento(), dao::dbOpenForwardOnly, 0,
                                                {numero, serieRighe, tipoRighe});
        for (; !righe.Eof(); righe.MoveNext()) {
            const FunzioniComuni::RigaReport articolo = RigaArticolo(righe);
            report.Riga(articolo.Testo, false, articolo.Campi);
        }
        righe.Close();
        report.Riga(QString(92, u'-'));
    }
    if (documenti > 0) {
        report.Riga(QString());
        report.Riga(QString(92, u'-'));
        // 39 blanks, 18 characters of caption, 5 of symbol and 4 blanks make 66, so the two sums
        // fall under the expenses and totals of the document lines.
        FunzioniComuni::RigaReport totali{QString(39, u' ') + u"TOTALI DOCUMENTI: "_s + aSinistra(Contesto().SimboloValutaConto, 5)
                                          + QString(4, u' ')};
        FunzioniComuni::AggiungiCifre(totali, FunzioniComuni::FormattaImportoValuta(totaleSpese), 11);
        totali.Testo += u' ';
        FunzioniComuni::AggiungiCifre(totali, FunzioniComuni::FormattaImportoValuta(totaleDocumenti), 14);
        report.Riga(totali.Testo, true, totali.Campi);
    }
    chiudi();
    if (avanzamento)
        avanzamento(u"Elaborazione completata - stampa in corso"_s);
    FunzioniComuni::CursoreNormale();
    // By now the report has been started, so it is the result returned that tells the caller
    // whether there is anything to deliver.
    if (documenti == 0) {
        forms::Beep();
        forms::MsgBox(u"Nessun dato da stampare"_s, forms::vbExclamation, s.titolo);
        return false;
    }
    return true;
}

} // namespace Brogliaccio
