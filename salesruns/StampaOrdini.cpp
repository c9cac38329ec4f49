/*
 * Prints supplier orders and customer commitments in three layouts: document headers by date or by
 * counterparty, rows by article with a running availability, and a portfolio summed per article.
 * The first two walk a table recordset along an index, filter in the loop and print while they
 * read, returning whether the archive was empty, nothing passed or something was printed. The
 * portfolio works in two steps: Portafoglio queries, sums and sorts, then StampaPortafoglio prints
 * the vector it receives. Page breaks rest on line counters kept by hand, so a line added to a
 * body must also be counted. Columns are built from padded text, and their widths must match the
 * heading strings.
 */
#include "StampaOrdini.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniStampa.h"
#include "GiacenzaEsatta.h"
#include "ModFormattazioneCampi.h"
#include "clsTiplex.h"
#include "dao.h"
#include "modRete.h"
#include "sqlfunctions.h"
#include "vb.h"
#include <QHash>
#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::FormattaCampo;
using FunzioniComuni::ValoreCampo;

namespace salesruns::StampaOrdini {

namespace {

using FunzioniComuni::AggiungiCifre;
using FunzioniComuni::RigaReport;

// Pads and also cuts: the final `true` truncates, so a long name cannot push the columns after it.
// "ABCDE" in 2 gives "AB".
QString aSinistraStampaOrdini(const QString &testoStampaOrdini, int larghezza) { return testoStampaOrdini.leftJustified(larghezza, u' ', true); }
QString testoStampaOrdini(const dao::Field &f) { return ValoreCampo(f, QString()).toString(); }
double numeroStampaOrdini(const dao::Field &f) { return ValoreCampo(f, 0).toDouble(); }
QString mostraStampaOrdini(const dao::Field &f) { return FormattaCampo(f).toString(); }
QString oggi() { return QDate::currentDate().toString(u"dd/MM/yyyy"_s); }
// Reads the page number when called, so a heading must be drawn after NewPage, not before. Page 7
// is padded to four characters.
QString pagina(const clsTiplex &t) { return u"  Pag. "_s + QString::number(t.Page()).rightJustified(4); }

// An empty date counts as the earliest one.
QDate dataStampaOrdini(const dao::Field &f)
{
    const vb::Variant v = f.Value();
    // Null and text that is no date both become 1 January 100. Such a row falls below any later
    // initial date and is left out, but passes when just a final date is set.
    if (v.isNull() || !vb::IsDate(v))
        return QDate(100, 1, 1);
    return vb::CDate(v).date();
}

// Both ends are included, and a missing bound sets no limit: from 01/03 to 31/03, both those days
// pass.
bool fuori(const QDate &d, const std::optional<QDate> &da, const std::optional<QDate> &a)
{
    return (da && d < *da) || (a && d > *a);
}

// The document number: "Numero" right-aligned in 5, then "/" and the series
// when there is one (7); six digits, or five and a series, whole over the 7
// columns, smaller.
void numeroDocumento(RigaReport &riga, const dao::Recordset &rs)
{
    // Number 123 with series A gives "  123/A", exactly 7 characters. rightJustified pads without
    // cutting, so 123456 keeps its six digits.
    QString n = QString::number(qint64(numeroStampaOrdini(rs(u"Numero"_s)))).rightJustified(5, u' ');
    const QString serie = testoStampaOrdini(rs(u"Serie"_s));
    // A series of blanks counts as none, so no lone "/" is printed after the number.
    if (!serie.trimmed().isEmpty())
        n += u'/' + serie;
    FunzioniComuni::AggiungiIntero(riga, n, 7);
}

// A figure right-aligned in its columns after a blank, whole.
void cifre(RigaReport &riga, const QString &testo, int colonne)
{
    // The separating blank is added here, so a figure of 14 columns takes 15 in the line. Callers
    // must not add their own.
    riga.Testo += u' ';
    AggiungiCifre(riga, testo, colonne);
}

// A line printed at the print position, its figures whole over it.
void stampaRiga(clsTiplex &t, const RigaReport &riga) { FunzioniComuni::StampaRigaConCampi(t, riga.Testo, riga.Campi); }

// Any value other than Ordini selects the commitments, here and in letteraDocumento, so table and
// row type agree.
QString tabellaTestate(Documenti d) { return d == Documenti::Ordini ? u"Ordini a Fornitori"_s : u"Impegni da Clienti"_s; }
QString letteraDocumento(Documenti d) { return d == Documenti::Ordini ? u"O"_s : u"I"_s; }
QString tipoDocumento(const QString &lettera) { return lettera == u"O"_s ? u"Ordine"_s : u"Impegno"_s; }

// The closing of a full landscape page and the next one's heading.
void chiudiPagina(clsTiplex &t, const std::function<void()> &intestazione, bool reimposta)
{
    // Bold is left off and the heading is redrawn on the new page. The reset, when asked for,
    // comes before the heading so that the heading's own font and position settings are the last
    // applied. The caller resets its line counter.
    t.setFontBold(false);
    t.DrawText(QString(124, u'-') + QString(4, u' '));
    t.setFontBold(true);
    t.DrawText(QString(110, u' ') + u"Segue --->"_s);
    t.setFontBold(false);
    t.NewPage();
    if (reimposta)
        FunzioniComuni::ReimpostaStampa(t);
    intestazione();
}

// The boxes and the title, date and page of a landscape heading.
void cornice(clsTiplex &t, double fondo, const QString &titolo, float punti)
{
    // Three stacked boxes: title from 7 to 18, criteria from 18 to 25, column titles from 25 to
    // `fondo`. On return bold is still on and the size is 10, which the criteria and the body
    // lines then use; the caller turns bold off.
    t.setDrawWidth(4);
    t.DrawLine(0, 7, 270, 18, {}, u"B"_s);
    t.setDrawWidth(2);
    t.DrawLine(0, 18, 270, 25, {}, u"B"_s);
    t.DrawLine(0, 25, 270, fondo, {}, u"B"_s);
    t.setCurrentX(5);
    t.setCurrentY(10);
    t.setFontSize(punti);
    t.setFontBold(true);
    t.DrawText(titolo);
    t.setCurrentX(200);
    t.setCurrentY(11);
    t.setFontSize(10);
    t.DrawText(u"Data: "_s + oggi() + pagina(t));
}

} // namespace

// ---------------------------------------------------------------- headers by date and by counterparty

Esito StampaTestate(clsTiplex &t, const Selezione &s, bool perCliFor, const Avanzamento &avanzamento)
{
    // The index and its Seek just shorten the walk; the loop checks codes and dates again on the
    // headers it reads. A header that passes prints its line, then its rows if `analitica` and its
    // total if `totali`.
    const bool ordini = s.documenti == Documenti::Ordini;
    const QString lettera = letteraDocumento(s.documenti);
    // Captures by reference and runs for the first page and again from chiudiPagina, so all pages
    // show the same criteria.
    auto intestazione = [&] {
        const QString titolo = u" STAMPA "_s + (ordini ? u"ORDINI "_s : u"IMPEGNI "_s)
                               + (!perCliFor ? u"PER DATA"_s : ordini ? u"A FORNITORI"_s : u"DA CLIENTI"_s);
        // The analytic print has a second line of column titles, so its box reaches down to 35
        // instead of 30.
        cornice(t, s.analitica ? 35 : 30, titolo, 20);
        t.setCurrentX(3);
        t.setCurrentY(20);
        // "Tutti" has no state text of its own: blanks of the same width.
        const QString stato = s.stato == Stato::Evasi     ? u"DOCUMENTI TOTALMENTE EVASI "_s
                              : s.stato == Stato::Inevasi ? u"DOCUMENTI INEVASI O PARZIALMENTE EV."_s
                                                          : QString(36, u' ');
        const QString intervallo =
            perCliFor ? u"     Cli/For iniziale: "_s + s.daCodice + u"       Cli/For finale: "_s + s.aCodice
                      : u"     Da data: "_s + (s.daDataEv ? s.daDataEv->toString(u"dd/MM/yyyy"_s) : u"Iniziale"_s)
                            + u"      A data: "_s + (s.aDataEv ? s.aDataEv->toString(u"dd/MM/yyyy"_s) : u"Finale"_s);
        t.DrawText(stato + intervallo);
        t.setFontBold(false);
        t.setCurrentX(0);
        t.setCurrentY(26);
        const QString colonne = u"Data Ev.   Tipo DV    Num.Doc Data doc.  Note"_s;
        t.DrawText(perCliFor ? colonne : u"Cli-For controparte            "_s + colonne);
        // In the analytic print by date no blank line is added under the titles, because a
        // document there opens with a blank line of its own.
        if (s.analitica) {
            t.DrawText(u"Articolo                                     UM       Quantità         Prezzo   Sc.1   Sc.2 Iva Data Ev.      Q.tà Evasa"_s);
            if (perCliFor)
                t.DrawText();
        } else {
            t.DrawText();
        }
    };

    dao::Database db = FunzioniComuni::Contesto().DbAzienda;
    // Index and Seek work on a table-type recordset, so this must not become a dynaset or
    // snapshot.
    dao::Recordset testate = db.OpenRecordset(tabellaTestate(s.documenti), dao::dbOpenTable);
    auto chiudi = [&] {
        testate.Close();
        modRete::RilasciaBlocchiDB();
    };
    // End of file right after opening means that the table has no records at all. That is reported
    // apart from NessunDato, where records exist but none passes the filters.
    if (testate.Eof()) {
        chiudi();
        return Esito::ArchivioVuoto;
    }
    bool trovato = true;
    if (perCliFor) {
        // On the code alone: headers of one code without a date come first.
        testate.Index(u"Key Codice Cliente"_s);
        if (!s.daCodice.isEmpty())
            testate.Seek(u">="_s, {s.daCodice});
        else
            testate.MoveFirst();
    } else {
        // The index must be set before Seek or MoveFirst, since both follow the current index.
        testate.Index(u"Key Data Evasione"_s);
        if (s.daDataEv)
            testate.Seek(u">="_s, {QDateTime(*s.daDataEv, QTime(0, 0))});
        else
            testate.MoveFirst();
    }
    // A failed Seek leaves no valid current record, so the loop must not start. The heading is
    // printed all the same and the result is NessunDato.
    trovato = !testate.NoMatch();

    intestazione();
    int contatore = 0, stampate = 0;
    // The check comes before a line or group is drawn, so a page turns just when something is
    // still to be printed. The limit is a threshold: at 41 the three counterparty lines still go
    // through, taking the count to 44, and the next check closes the page.
    auto controllaPagina = [&] {
        if (contatore >= 42) {
            chiudiPagina(t, intestazione, true);
            contatore = 0;
        }
    };
    // The 0 given to an empty bound is a placeholder; the loop tests isEmpty before using either
    // number.
    const double daCodice = s.daCodice.isEmpty() ? 0 : ModFormattazioneCampi::ConvertiNumero(s.daCodice);
    const double aCodice = s.aCodice.isEmpty() ? 0 : ModFormattazioneCampi::ConvertiNumero(s.aCodice);
    // Empty until the first title is printed, so the first counterparty gets one even if its code
    // is an empty text.
    std::optional<QString> precedente;
    // Each order's state and rows read together with the others' of a block.
    modRete::LetturaABlocchi lettura;
    for (; trovato && !testate.Eof(); testate.MoveNext()) {
        lettura.Riga();
        const QString parte = testoStampaOrdini(testate(u"Codice Cliente"_s));
        const double valoreParte = ModFormattazioneCampi::ConvertiNumero(parte);
        // Codes are compared by numeric value: with 10 to 20, "15" passes and "21" is skipped. A
        // code past the final one does not end the walk.
        if ((!s.daCodice.isEmpty() && daCodice > valoreParte) || (!s.aCodice.isEmpty() && aCodice < valoreParte))
            continue;
        if (avanzamento)
            avanzamento(u"Stampa ordini, cli/for: "_s + parte);
        if (fuori(dataStampaOrdini(testate(u"Data DDT"_s)), s.daDataEv, s.aDataEv)) {
            // By date the walk starts at the initial date, so a date outside the range lies past
            // the final one and ends the print. This relies on the index running in "Data DDT"
            // order. By counterparty a later header may still be in range, so it is just skipped.
            if (!perCliFor)
                break;
            continue;
        }
        if (fuori(dataStampaOrdini(testate(u"Data"_s)), s.daDataOr, s.aDataOr))
            continue;
        // A header without a series is looked up with one blank, both for its state and for its
        // rows.
        QString serie = testoStampaOrdini(testate(u"Serie"_s));
        if (serie.isEmpty())
            serie = u" "_s;
        const qint64 num = qint64(numeroStampaOrdini(testate(u"Numero"_s)));
        if (s.stato != Stato::Tutti) {
            // QuantitaEvasa gets a copy, so whatever it does to its argument, `serie` reaches the
            // row query below unchanged.
            QString serieStato = serie;
            const QString statoDoc = FunzioniComuni::QuantitaEvasa(num, serieStato, lettera);
            // Evasi keeps the documents in state "E"; Inevasi keeps all the others, so partly
            // evaded ones are included, as the heading says.
            if ((s.stato == Stato::Evasi) != (statoDoc == u"E"_s))
                continue;
        }
        // Placed after the filters, so a counterparty with no document to print gets no title. It
        // relies on the index keeping the headers of one code together: a code met again later
        // would get a second title.
        if (perCliFor && precedente != parte) {
            controllaPagina();
            t.DrawText(QString(124, u'-'));
            t.setFontBold(true);
            t.DrawText(u"  "_s + (ordini ? u"Fornitore: "_s : u"Cliente: "_s)
                       + (parte + u' ' + testoStampaOrdini(testate(u"Ragione Sociale"_s))).trimmed());
            t.setFontBold(false);
            t.DrawText(QString(124, u'-'));
            contatore += 3;
            precedente = parte;
        }
        controllaPagina();
        if (s.analitica) {
            t.DrawText();
            ++contatore;
        }
        // Set after the page check, because chiudiPagina turns bold off. Done earlier, a header
        // that opens a page would lose its bold.
        t.setFontBold(s.analitica);
        RigaReport riga;
        if (!perCliFor)
            riga.Testo = aSinistraStampaOrdini(u"  "_s + parte + u' ' + testoStampaOrdini(testate(u"Ragione Sociale"_s)), 30) + u' ';
        // The columns of 10, 10, 7 and 10 with a blank between them match the heading; by date a
        // block of 30 plus a blank comes before them. Change a width here and in `colonne`
        // together.
        riga.Testo += aSinistraStampaOrdini(mostraStampaOrdini(testate(u"Data DDT"_s)), 10) + u' '
                      + aSinistraStampaOrdini(tipoDocumento(lettera), 10) + u' ';
        numeroDocumento(riga, testate);
        riga.Testo += u' ' + aSinistraStampaOrdini(mostraStampaOrdini(testate(u"Data"_s)), 10);
        stampaRiga(t, riga);
        t.setFontBold(false);
        ++contatore;
        // Counts printed documents and rows just to decide the result; blank lines, titles and
        // totals count towards the page in `contatore` but not here.
        ++stampate;
        if (s.analitica) {
            // Every row in the order of its number, past a gap in the numbers too.
            dao::Recordset righe = db.OpenRecordset(FunzioniComuni::IstruzioneRigheDocumento(), dao::dbOpenForwardOnly, 0,
                                                    {num, serie, lettera});
            for (; !righe.Eof(); righe.MoveNext()) {
                // In a partly evaded document, the rows with nothing left are dropped: 10 ordered
                // and 10 evaded is skipped, 10 and 4 is printed. With Evasi and Tutti all the rows
                // are printed.
                if (s.stato == Stato::Inevasi && numeroStampaOrdini(righe(u"Quantità"_s)) - numeroStampaOrdini(righe(u"Quantità Evasa"_s)) <= 0)
                    continue;
                // A document may break between two rows; its header line is not repeated on the
                // new page.
                controllaPagina();
                // Code in 13, a blank and the description share 44 columns, which leaves 30 for
                // the description before it is cut.
                RigaReport r{aSinistraStampaOrdini(aSinistraStampaOrdini(testoStampaOrdini(righe(u"Codice Articolo"_s)), 13) + u' '
                                                       + testoStampaOrdini(righe(u"Descrizione articolo"_s)),
                                                   44)
                             + u' ' + aSinistraStampaOrdini(testoStampaOrdini(righe(u"Unita Misura"_s)), 2)};
                cifre(r, mostraStampaOrdini(righe(u"Quantità"_s)), 14);
                cifre(r, mostraStampaOrdini(righe(u"Prezzo Unitario"_s)), 14);
                cifre(r, mostraStampaOrdini(righe(u"1°sconto"_s)), 6);
                cifre(r, mostraStampaOrdini(righe(u"2°sconto"_s)), 6);
                r.Testo += u' ' + aSinistraStampaOrdini(testoStampaOrdini(righe(u"Codice Iva"_s)), 3) + u' '
                           + aSinistraStampaOrdini(mostraStampaOrdini(righe(u"Data Evasione"_s)), 10);
                cifre(r, mostraStampaOrdini(righe(u"Quantità Evasa"_s)), 14);
                stampaRiga(t, r);
                ++contatore;
                ++stampate;
            }
        }
        if (s.totali) {
            controllaPagina();
            // 90 blanks and the 17 characters of the label make 107, and the 14 of the figure end
            // at column 121, where the "Quantità Evasa" column of the rows ends too. The amount
            // comes from the header, so rows skipped above do not change it.
            RigaReport totale{QString(90, u' ') + u"Totale documento:"_s};
            AggiungiCifre(totale, mostraStampaOrdini(testate(u"Totale Documento"_s)), 14);
            stampaRiga(t, totale);
            ++contatore;
        }
    }
    if (avanzamento)
        avanzamento(u"Elaborazione completata - stampa in corso"_s);
    chiudi();
    return stampate > 0 ? Esito::Stampato : Esito::NessunDato;
}

// ---------------------------------------------------------------- rows by article

namespace {

// What the print needs of an article, read once per article.
struct Articolo {
    // Tell whether the article was found in the registry and in the stock table. They decide which
    // parts of the article's title are printed and whether the filters and stock limits apply.
    bool inAnagrafica = false, contabile = false;
    QString gruppo, sottogruppo;
    QStringList fornitori;
    // Kept as variants so that an empty limit reaches FormattaCampo as it is, and is turned into 0
    // just for the comparison.
    vb::Variant minima, massima;
    // Stays 0 without a stock record, so the availability then starts from zero.
    double giacenza = 0;
};

// Both recordsets must be table-type with "PrimaryKey" already set as index, as StampaPerArticoli
// does before its loop. A record not found leaves the defaults of Articolo in place.
Articolo leggiArticolo(dao::Recordset &anagrafica, dao::Recordset &contabile, const QString &codice)
{
    Articolo a;
    anagrafica.Seek(u"="_s, {codice});
    if (!anagrafica.NoMatch()) {
        a.inAnagrafica = true;
        a.gruppo = testoStampaOrdini(anagrafica(u"Codice Gruppo"_s)).trimmed();
        a.sottogruppo = testoStampaOrdini(anagrafica(u"Codice Sottogruppo"_s)).trimmed();
        // Four supplier fields are gathered in one list, so the supplier filter accepts an article
        // when one of them matches.
        for (int i = 1; i <= 4; ++i)
            a.fornitori << testoStampaOrdini(anagrafica(u"Codice Fornitore %1"_s.arg(i))).trimmed();
        a.minima = anagrafica(u"Scorta Minima"_s).Value();
        a.massima = anagrafica(u"Scorta Massima"_s).Value();
    }
    contabile.Seek(u"="_s, {codice});
    if (!contabile.NoMatch()) {
        a.contabile = true;
        // Summed on the quantities' digits, as every figure of the stock.
        a.giacenza = FunzioniComuni::LeggiQuantitaContabile([&](const QString &campo) { return contabile(campo).Value(); }).Esistenza();
    }
    return a;
}

// Row state from its own quantities: "E" nothing left, "I" nothing evaded, "P" partly.
QChar statoRiga(double quantita, double evasa)
{
    // With 10 ordered, 0 evaded gives "I", 4 gives "P", and 10 or 12 gives "E". A quantity of zero
    // also gives "E".
    const double resto = quantita - evasa;
    if (resto <= 0)
        return u'E';
    return resto >= quantita ? u'I' : u'P';
}

} // namespace

// Walks the warehouse movements in article order, printing a title when the article changes and
// then its rows, with the availability carried from one to the next. The state is judged on the
// single row here, not on the whole document as in StampaTestate.
Esito StampaPerArticoli(clsTiplex &t, const Selezione &s, const Avanzamento &avanzamento)
{
    auto intestazione = [&] {
        cornice(t, 30, u"ORDINI PER ARTICOLO"_s, 16);
        t.setCurrentX(3);
        t.setCurrentY(20);
        const auto o = [](const QString &v, const QString &nessuno) { return v.isEmpty() ? nessuno : v; };
        t.DrawText(u" Da articolo:"_s + o(s.daArticolo, u"Iniziale"_s) + u"   A Articolo:"_s + o(s.aArticolo, u"Finale"_s)
                   + u"    Fornitore:"_s + o(s.fornitore, u"Tutti"_s) + u"   Gruppo:"_s + o(s.gruppo, u"Tutti"_s)
                   + u"   Sottogruppo:"_s + o(s.sottogruppo, u"Tutti"_s));
        t.setFontBold(false);
        t.setCurrentX(0);
        t.setCurrentY(26);
        t.DrawText(u"Controparte                    Tipo DV    Num.Doc Data ev.     Q.tà ord/imp     Q.tà evasa  Disponibilità"_s);
    };

    dao::Database db = FunzioniComuni::Contesto().DbAzienda;
    dao::Recordset righe = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    dao::Recordset contabile = db.OpenRecordset(u"Contabile Articoli"_s, dao::dbOpenTable);
    dao::Recordset anagrafica = db.OpenRecordset(u"Anagrafica Articoli"_s, dao::dbOpenTable);
    auto chiudi = [&] {
        righe.Close();
        contabile.Close();
        anagrafica.Close();
        modRete::RilasciaBlocchiDB();
    };
    if (righe.Eof()) {
        chiudi();
        return Esito::ArchivioVuoto;
    }
    // leggiArticolo seeks on these two indexes, so they must be set before the loop.
    contabile.Index(u"PrimaryKey"_s);
    anagrafica.Index(u"PrimaryKey"_s);
    righe.Index(u"Key Articoli Evasione"_s);
    // On the code alone: the article's rows without an evasion date come first.
    if (!s.daArticolo.isEmpty())
        righe.Seek(u">="_s, {s.daArticolo});
    else
        righe.MoveFirst();
    bool trovato = !righe.NoMatch();

    intestazione();
    int contatore = 0, stampate = 0;
    // Compared with a count that already includes the lines about to be drawn, unlike in
    // StampaTestate. The title's limit of 43 is one below the row's 44 so that a title keeps its
    // first row: 40 lines plus 2 make 42, and the row makes 43, still on the page. With 41 the
    // title moves to the next page.
    auto chiudiSeServe = [&](int limite) {
        if (contatore >= limite) {
            chiudiPagina(t, intestazione, false);
            contatore = 0;
        }
    };
    // `corrente` is the article whose title was printed last, while `codiceLetto` and `letto` hold
    // the one read last. They differ when the filters discard all the rows of an article after it
    // was read.
    std::optional<QString> corrente;
    Articolo articolo;
    QString codiceLetto;
    Articolo letto;
    bool primoLetto = false;
    double disponibile = 0;
    for (; trovato && !righe.Eof(); righe.MoveNext()) {
        const QString lettera = testoStampaOrdini(righe(u"Tipo documento"_s)).trimmed().toUpper();
        // The table also may hold other document types, which are dropped here. A `documenti` that
        // is neither Ordini nor Impegni lets both letters through.
        if (!((lettera == u"I"_s && s.documenti != Documenti::Ordini) || (lettera == u"O"_s && s.documenti != Documenti::Impegni)))
            continue;
        const QString codice = testoStampaOrdini(righe(u"Codice Articolo"_s));
        const QString codiceRifilato = codice.trimmed();
        if (!s.daArticolo.isEmpty() && dao::sqlfunctions::compareText(codiceRifilato, s.daArticolo) < 0)
            continue;
        // The index is in article order: past the final article nothing else can pass.
        if (!s.aArticolo.isEmpty() && dao::sqlfunctions::compareText(codiceRifilato, s.aArticolo) > 0)
            break;
        // The registry and the stock of an article are read once.
        if (!primoLetto || codiceLetto.compare(codiceRifilato, Qt::CaseInsensitive) != 0) {
            // An empty code is not looked up: its rows go on with no registry data and a stock of
            // zero.
            letto = codiceRifilato.isEmpty() ? Articolo{} : leggiArticolo(anagrafica, contabile, codiceRifilato);
            codiceLetto = codiceRifilato;
            primoLetto = true;
        }
        // Group, subgroup and supplier are tested just for articles found in the registry; rows of
        // an article without a record there pass. Groups are compared ignoring case, suppliers
        // exactly.
        if (letto.inAnagrafica
            && ((!s.gruppo.isEmpty() && s.gruppo.compare(letto.gruppo, Qt::CaseInsensitive) != 0)
                || (!s.sottogruppo.isEmpty() && s.sottogruppo.compare(letto.sottogruppo, Qt::CaseInsensitive) != 0)
                || (!s.fornitore.isEmpty() && !letto.fornitori.contains(s.fornitore))))
            continue;
        const double quantita = numeroStampaOrdini(righe(u"Quantità"_s)), evasa = numeroStampaOrdini(righe(u"Quantità Evasa"_s));
        const QChar stato = statoRiga(quantita, evasa);
        if ((s.stato == Stato::Evasi && stato != u'E') || (s.stato == Stato::Inevasi && stato == u'E'))
            continue;
        if (fuori(dataStampaOrdini(righe(u"Data Documento"_s)), s.daDataOr, s.aDataOr)
            || fuori(dataStampaOrdini(righe(u"Data Evasione"_s)), s.daDataEv, s.aDataEv))
            continue;
        if (avanzamento)
            avanzamento(u"Codice elaborato:"_s + codice);
        if (!corrente || corrente->compare(codice, Qt::CaseInsensitive) != 0) {
            // The first article stays on the page already headed. This page change goes without
            // the "Segue" line, since the previous article is finished.
            if (corrente && s.saltoPagina) {
                t.NewPage();
                intestazione();
                contatore = 0;
            }
            // Copied when the title is printed, and then used for the stock limits of the rows
            // below it.
            articolo = letto;
            RigaReport testa{u"ARTICOLO: "_s + aSinistraStampaOrdini(codice, 13) + u' '
                             + aSinistraStampaOrdini(testoStampaOrdini(righe(u"Descrizione articolo"_s)), 25)};
            if (articolo.contabile) {
                testa.Testo += u" Esist."_s;
                AggiungiCifre(testa, vb::Format(articolo.giacenza, u"###,###,##0.00"_s), 14);
            }
            if (articolo.inAnagrafica) {
                testa.Testo += u" Scorta min. "_s;
                AggiungiCifre(testa, FormattaCampo(articolo.minima, dao::dbDouble).toString(), 14);
                testa.Testo += u" Scorta max. "_s;
                AggiungiCifre(testa, FormattaCampo(articolo.massima, dao::dbDouble).toString(), 14);
            }
            contatore += 2;
            chiudiSeServe(43);
            t.DrawText();
            t.setFontBold(true);
            stampaRiga(t, testa);
            t.setFontBold(false);
            ++stampate;
            corrente = codice;
            // The availability starts again from the stock of the new article; without this it
            // would carry over the previous one's.
            disponibile = articolo.giacenza;
        }
        // Summed on the quantities' digits, as the stock is: rounded once, when printed.
        const double resto = FunzioniComuni::SommaInCifre(quantita, -evasa);
        // Orders add what is still to arrive and commitments take away what is still to deliver.
        // From a stock of 100, an order of 50 with 20 evaded gives 130, then a commitment of 40
        // gives 90. Rows discarded by the filters above do not enter the sum, so the figure
        // depends on the selection.
        disponibile = FunzioniComuni::SommaInCifre(disponibile, lettera == u"O"_s ? resto : -resto);
        QString nota;
        // The limits themselves are within range: with 20 and 100, an availability of 15 is marked
        // below and 120 above, while 20 and 100 get no note. An empty limit counts as 0.
        if (articolo.inAnagrafica) {
            if (disponibile < ValoreCampo(articolo.minima, 0).toDouble())
                nota = u" SOTTO SCORTA MIN"_s;
            else if (disponibile > ValoreCampo(articolo.massima, 0).toDouble())
                nota = u" SOPRA SCORTA MAX"_s;
        }
        ++contatore;
        chiudiSeServe(44);
        RigaReport riga{aSinistraStampaOrdini(testoStampaOrdini(righe(u"Codice Cliente"_s)) + u' ' + testoStampaOrdini(righe(u"Ragione Sociale"_s)), 30)
                        + u' ' + aSinistraStampaOrdini(tipoDocumento(lettera), 10) + u' '};
        numeroDocumento(riga, righe);
        riga.Testo += u' ' + aSinistraStampaOrdini(mostraStampaOrdini(righe(u"Data Evasione"_s)), 10);
        // These two figures are the row's own; the third column is the running availability after
        // this row.
        cifre(riga, mostraStampaOrdini(righe(u"Quantità"_s)), 14);
        cifre(riga, mostraStampaOrdini(righe(u"Quantità Evasa"_s)), 14);
        cifre(riga, FunzioniComuni::FormattaQuantita(disponibile), 14);
        riga.Testo += nota;
        stampaRiga(t, riga);
        ++stampate;
    }
    chiudi();
    return stampate > 0 ? Esito::Stampato : Esito::NessunDato;
}

// ---------------------------------------------------------------- portfolio

QVector<RigaPortafoglio> Portafoglio(const Selezione &s)
{
    // Reads and sums without printing, so the caller can look at the result before starting a
    // print.
    const QString tab = tabellaTestate(s.documenti);
    const QString mm = u"[Movimenti Magazzino]"_s;
    // The unevaded quantity is a difference, so it is put in parentheses wherever it is used. With
    // 10 ordered, 4 evaded and a price of 5, (10-4)*5 gives 30, while without them 10-4*5 would
    // give -10.
    const QString q = s.stato == Stato::Tutti  ? mm + u"![Quantità]"_s
                      : s.stato == Stato::Evasi ? mm + u"![Quantità Evasa]"_s
                                                : mm + u"![Quantità]-"_s + mm + u"![Quantità Evasa]"_s;
    // The amount is on the quantity selected, so quantity and value agree.
    const QString importo = u"("_s + q + u")*("_s + mm + u"![Prezzo Unitario]*(1-"_s + mm + u"![1°sconto]/100)*(1-"_s + mm
                            + u"![2°sconto]/100))"_s;
    // Row discounts apply first, then those of the header, one on the other: 6 pieces at 10 with
    // 10% and 5% make 51.30, and a header discount of 2% brings it to 50.274. The left join keeps
    // rows without a header, whose amount is then Null. Between drops rows with an empty date even
    // when no bounds are chosen, unlike the other two prints, where it counts as the earliest.
    const QString sql =
        u"PARAMETERS [Data documento iniziale] DateTime, [Data documento finale] DateTime, [Data evasione iniziale] DateTime, "
        "[Data evasione finale] DateTime, Tipo Text; "
        "SELECT [Movimenti Magazzino].[Codice Articolo], [Movimenti Magazzino].[Descrizione Articolo], "
        "[Movimenti Magazzino].[Unita Misura], "_s
        + q + u" AS Quantità, "_s + importo + u"*(1-["_s + tab + u"].[Sconto (cliente)%]/100)*(1-["_s + tab
        + u"].[Sconto2 (cliente)%]/100)*(1-["_s + tab + u"].[Sconto Pagamento %]/100) AS ImportoNetto "
          "FROM [Movimenti Magazzino] LEFT JOIN ["_s
        + tab + u"] ON ([Movimenti Magazzino].Serie = ["_s + tab + u"].Serie) AND ([Movimenti Magazzino].Numero = ["_s + tab
        + u"].Numero) WHERE ((([Movimenti Magazzino].[Tipo documento])=[Tipo]) AND (([Movimenti Magazzino].[Data Documento]) "
          "Between [Data documento iniziale] And [Data documento finale]) AND (([Movimenti Magazzino].[Data Evasione]) "
          "Between [Data evasione iniziale] And [Data evasione finale]) AND (("_s
        + q + u")<>0));"_s;
    // An unnamed definition: nothing is written to the shared database.
    dao::QueryDef qd = FunzioniComuni::Contesto().DbAzienda.CreateQueryDef(QString(), sql);
    // The query needs a value for each date, so a missing bound becomes 1900 or 2999. Rows dated
    // outside those years are left out even without a chosen range.
    const auto giorno = [](const std::optional<QDate> &d, const QDate &altrimenti) { return QDateTime(d.value_or(altrimenti), QTime(0, 0)); };
    qd.setParameter(u"Data documento iniziale"_s, giorno(s.daDataOr, QDate(1900, 1, 1)));
    qd.setParameter(u"Data documento finale"_s, giorno(s.aDataOr, QDate(2999, 12, 31)));
    qd.setParameter(u"Data evasione iniziale"_s, giorno(s.daDataEv, QDate(1900, 1, 1)));
    qd.setParameter(u"Data evasione finale"_s, giorno(s.aDataEv, QDate(2999, 12, 31)));
    qd.setParameter(u"Tipo"_s, letteraDocumento(s.documenti));
    dao::Recordset rs = qd.OpenRecordset(dao::dbOpenSnapshot);
    // The sum per article, description and unit, ordered by description.
    QVector<RigaPortafoglio> righe;
    // Holds positions in `righe` and not pointers, because append may move the elements.
    QHash<QString, int> indice;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codice = testoStampaOrdini(rs(u"Codice Articolo"_s)), descrizione = testoStampaOrdini(rs(u"Descrizione Articolo"_s)),
                      unita = testoStampaOrdini(rs(u"Unita Misura"_s));
        // The null character keeps the three parts apart, so "AB" with "C" and "A" with "BC" stay
        // different keys. Upper case joins spellings that differ just in case; the first one read
        // is the one printed.
        const QString chiave = codice.toUpper() + QChar(0) + descrizione.toUpper() + QChar(0) + unita.toUpper();
        auto it = indice.find(chiave);
        if (it == indice.end()) {
            it = indice.insert(chiave, int(righe.size()));
            // Starts as without amount; the first amount that is not Null clears the flag.
            righe.append({codice, descrizione, unita, 0, 0, true});
        }
        RigaPortafoglio &r = righe[*it];
        r.quantita += numeroStampaOrdini(rs(u"Quantità"_s));
        const vb::Variant netto = rs(u"ImportoNetto"_s).Value();
        // A Null amount still leaves its quantity in the sum. An article stays without amount just
        // when all its rows lack one, which keeps it distinct from a true zero.
        if (!netto.isNull()) {
            r.importoNetto += netto.toDouble();
            r.senzaImporto = false;
        }
    }
    rs.Close();
    qd.Close();
    modRete::RilasciaBlocchiDB();
    // Each description's place in the engine's order worked out once, not at every comparison.
    std::vector<std::pair<dao::sqlfunctions::TextKey, int>> ordine;
    ordine.reserve(size_t(righe.size()));
    for (int i = 0; i < righe.size(); ++i)
        ordine.emplace_back(dao::sqlfunctions::textKey(righe[i].descrizione.trimmed()), i);
    // Stable, so articles with the same description keep the order in which they were first read.
    std::stable_sort(ordine.begin(), ordine.end(), [](const auto &a, const auto &b) {
        return dao::sqlfunctions::compareKeys(a.first, b.first) < 0;
    });
    QVector<RigaPortafoglio> ordinate;
    ordinate.reserve(righe.size());
    // `righe` can be emptied by the moves because `ordine` names each position once and the vector
    // is not used afterwards.
    for (const auto &o : ordine)
        ordinate.append(std::move(righe[o.second]));
    return ordinate;
}

// Prints the rows in the order received and does not filter them: `s` serves just for the title,
// so it must be the selection that produced `righe`.
void StampaPortafoglio(clsTiplex &t, const Selezione &s, const QVector<RigaPortafoglio> &righe, const Avanzamento &avanzamento)
{
    const QString tab = tabellaTestate(s.documenti).toUpper();
    auto intestazione = [&] {
        t.setDrawWidth(4);
        t.DrawLine(0, 7, 195, 270, {}, u"B"_s);
        t.setDrawWidth(2);
        t.DrawLine(0, 16, 195, 25, {}, u"B"_s);
        t.setCurrentX(3);
        t.setCurrentY(9);
        t.setFontSize(12);
        t.setFontBold(true);
        t.DrawText(u" STAMPA PORTAFOGLIO "_s + tab);
        t.setFontBold(false);
        t.setDrawWidth(1);
        // The columns are lined up with blanks, which works just with a fixed-pitch font.
        t.setFontName(u"Courier New"_s);
        t.setFontSize(9);
        t.setCurrentX(110);
        t.setCurrentY(10);
        t.DrawText(u"Data di stampa: "_s + oggi() + pagina(t));
        t.setCurrentX(0);
        t.setCurrentY(19);
        t.DrawText(u" Codice        Descrizione                    UM       Quantità  Importo Netto"_s);
        t.setCurrentX(0);
        t.setCurrentY(271);
        const auto &c = FunzioniComuni::Contesto();
        t.DrawText(u"ELABORATA PRESSO: "_s + aSinistraStampaOrdini(c.NomeInstallazione, 40) + u" P.I."_s + aSinistraStampaOrdini(c.PartitaIvaInstallazione, 11));
        // The footer at 271 is drawn together with the heading, so the position must be brought
        // back here for the first body line.
        t.setCurrentX(0);
        t.setCurrentY(26.5);
    };
    auto chiudi = [&] {
        // Written on the footer's line at its right end, before NewPage, as it belongs to the page
        // being closed.
        t.setCurrentX(160);
        t.setCurrentY(271);
        t.setFontBold(true);
        t.DrawText(u" Segue ---> "_s);
        t.setFontBold(false);
        t.NewPage();
        FunzioniComuni::ReimpostaStampa(t);
        intestazione();
    };
    // Shared by the article rows and the closing total, so the total falls under the same columns.
    auto linea = [&t](const QString &codice, const QString &descrizione, const QString &unita, const QString &quantita,
                      const QString &importo) {
        RigaReport r{u' ' + aSinistraStampaOrdini(codice, 13) + u' ' + aSinistraStampaOrdini(descrizione, 30) + u' '
                     + aSinistraStampaOrdini(unita, 2)};
        cifre(r, quantita, 14);
        cifre(r, importo, 14);
        stampaRiga(t, r);
    };
    intestazione();
    int contatore = 0;
    double totale = 0;
    for (const RigaPortafoglio &r : righe) {
        if (avanzamento)
            avanzamento(u"Elaborazione articolo: "_s + aSinistraStampaOrdini(r.codice, 13));
        const QString importo = r.senzaImporto ? QString() : FunzioniComuni::FormattaImportoValuta(r.importoNetto);
        // Checked before drawing, so a list of exactly 70 rows does not open a new page from
        // inside the loop.
        if (contatore >= 70) {
            chiudi();
            contatore = 0;
        }
        linea(r.codice, r.descrizione, r.unita, FormattaCampo(r.quantita, dao::dbDouble).toString(), importo);
        ++contatore;
        // The total is the sum of the amounts as printed.
        totale += ModFormattazioneCampi::ConvertiNumero(importo);
    }
    if (contatore >= 70) {
        chiudi();
        contatore = 0;
    }
    t.DrawText();
    if (++contatore >= 70)
        chiudi();
    // The label is padded to 14 characters, the full width of the quantity column it is printed
    // in.
    linea(QString(), QString(), QString(), u"        TOTALE"_s, FunzioniComuni::FormattaImportoValuta(totale));
    if (avanzamento)
        avanzamento(u"Elaborazione completata."_s);
}

} // namespace salesruns::StampaOrdini
