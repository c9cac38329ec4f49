/*
 * Prints the list of warehouse movements that pass a selection, grouped by article, with optional
 * totals and amounts net of the document's discounts. The print command asks for the destination,
 * prepares the printer and has the pages composed; the outcome it gets back decides whether the
 * document is delivered or dropped. The composing function reads the rows in article order,
 * filters them one by one and feeds lines to a page object, which counts them and turns the page.
 * That article order is what makes the headings and totals by article work.
 */
#include "StampaMovimenti.h"

#include "Avvisi.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniStampa.h"
#include "GiacenzaEsatta.h"
#include "MovimentiArticolo.h"
#include "ScontiDocumento.h"
#include "clsTiplex.h"
#include "dao.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <QHash>

namespace warehouse {

using namespace Qt::Literals::StringLiterals;

namespace {

// Counted body lines of a page. The paper must hold three more: a continuation page can carry its
// blank line, the line that did not fit and 43 others, 45 in all, then the dashes and the footer
// line, which makes 47. A change here or in cambioPagina has to keep that sum in step with
// AccostaRighe.
constexpr int kRighePaginaStampaMovimenti = 44;
const QString kIntestazione =
    u" Data reg. Num.doc. Data doc.  Causale                Cliente/Fornitore                       UM       Quantità         Valore S"_s;

using FunzioniComuni::ComponiRiga;
using FunzioniComuni::RigaReport;

QString sinistraStampaMovimenti(const QString &t, int n) { return t.left(n).leftJustified(n); }
// The figures of a line right-aligned in their 14 columns, whole.
FunzioniComuni::PezzoRiga quantitaTotale(double q) { return FunzioniComuni::Cifre(vb::Format(q, u"###,###,##0.00"_s), 14); }
FunzioniComuni::PezzoRiga valore(double v) { return FunzioniComuni::Cifre(FunzioniComuni::FormattaImportoValuta(v), 14); }
RigaReport riga(const QString &testo) { return RigaReport{testo}; }

// The pages: heading, counted body lines, the page end.
class PagineStampaMovimenti {
public:
    PagineStampaMovimenti(clsTiplex &t, QString selezioni) : t_(t), selezioni_(std::move(selezioni)) {}

    // Draws at fixed positions and leaves the cursor where the body starts, without touching the
    // line count: the first page therefore starts counting from 0, the following ones from the 1
    // that cambioPagina sets. The selections are repeated on each page.
    void intestazione()
    {
        t_.setDrawWidth(4);
        t_.DrawLine(0, 5, 276, 11, {}, u"B"_s);
        t_.setDrawWidth(2);
        t_.DrawLine(0, 11, 276, 17, {}, u"B"_s);
        t_.DrawLine(0, 17, 276, 23, {}, u"B"_s);
        t_.setCurrentX(1);
        t_.setCurrentY(5.5);
        t_.setFontSize(13);
        t_.setFontBold(true);
        t_.DrawText(u"STAMPA MOVIMENTI DI MAGAZZINO"_s);
        t_.setCurrentX(206);
        t_.setCurrentY(6);
        t_.setFontSize(10);
        t_.DrawText(u"Data: "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s) + u"  Pag. "_s + QString::number(t_.Page()).rightJustified(4));
        t_.setFontBold(false);
        t_.setCurrentX(1);
        t_.setCurrentY(12);
        t_.DrawText(selezioni_);
        t_.setCurrentX(0);
        t_.setCurrentY(19);
        t_.DrawText(kIntestazione);
        t_.setCurrentX(0);
        t_.setCurrentY(24);
        // The body and the page end on the paper.
        FunzioniComuni::AccostaRighe(t_, kRighePaginaStampaMovimenti + 3);
    }

    void riga(const RigaReport &r)
    {
        // The count is raised before the test, so the 45th line turns the page first and is then
        // printed on the new one.
        if (++righe_ > kRighePaginaStampaMovimenti)
            cambioPagina();
        t_.setFontBold(r.Grassetto);
        FunzioniComuni::StampaRigaConCampi(t_, r.Testo, r.Campi);
        t_.setFontBold(false);
        // Set here and not by the heading, so a document with nothing but its heading still counts
        // as having no rows.
        stampate_ = true;
    }

    // A new page when `n` lines are already counted on this one.
    void nuovaPaginaOltre(int n)
    {
        if (righe_ >= n)
            cambioPagina();
    }

    bool stampate() const { return stampate_; }

private:
    // The new page opens with an empty line, counted as its first; the line
    // that did not fit follows it uncounted.
    void cambioPagina()
    {
        // The closing lines belong to a page that continues, so the last page of the print ends
        // without them. The heading comes after NewPage because it prints the current page number.
        t_.DrawText(QString(128, u'-'));
        t_.setFontBold(true);
        const auto &c = FunzioniComuni::Contesto();
        t_.DrawText(u"ELABORATA PRESSO: "_s + sinistraStampaMovimenti(c.NomeInstallazione, 40) + u" P.I."_s + sinistraStampaMovimenti(c.PartitaIvaInstallazione, 11)
                    + QString(33, u' ') + u"Segue ---> "_s);
        t_.setFontBold(false);
        t_.NewPage();
        FunzioniComuni::ReimpostaStampa(t_);
        intestazione();
        t_.DrawText();
        righe_ = 1;
    }

    clsTiplex &t_;
    QString selezioni_;
    int righe_ = 0;
    bool stampate_ = false;
};

QString dataTesto(const QDate &d, const QString &vuota) { return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : vuota; }

} // namespace

// Gives the name of the control holding the upper limit of the first reversed range, or an empty
// string when the ranges are in order. An empty article, an invalid date or an upper number of 0
// leaves that side open: from 10 to 0 passes, from 10 to 5 does not. Articles are compared as text
// without case, so from "9" to "10" counts as reversed.
QString IntervalloRovesciato(const SelezioneStampaMovimenti &s)
{
    if (!s.aArticolo.trimmed().isEmpty() && s.aArticolo.trimmed().toUpper() < s.daArticolo.trimmed().toUpper())
        return u"txtACodiceArticolo"_s;
    if (s.daDataDoc.isValid() && s.aDataDoc.isValid() && s.aDataDoc < s.daDataDoc)
        return u"txtADataDoc"_s;
    if (s.aNumero != 0 && s.daNumero > s.aNumero)
        return u"txtANumeroDoc"_s;
    if (s.daDataReg.isValid() && s.aDataReg.isValid() && s.aDataReg < s.daDataReg)
        return u"txtADataReg"_s;
    return {};
}

// Reads the article's statistical code. An empty result has two meanings: the article has no code,
// which passes silently, or it is not on file, which is told to the user.
QString GetCodSelArticolo(const QString &articolo)
{
    QString codice;
    bool trovato = false;
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT [Codice statistico] FROM [Anagrafica Articoli] WHERE [Codice Articolo] = ?"_s, dao::dbOpenSnapshot, 0,
            {vb::Variant(articolo.trimmed())});
        if (!rs.Eof()) {
            trovato = true;
            codice = FunzioniComuni::FormattaCampo(rs(u"Codice statistico"_s)).toString();
        }
        rs.Close();
    }
    // The query is closed and its locks released before the warning, so that none is held while
    // the message is on the screen.
    modRete::RilasciaBlocchiDB();
    if (!trovato)
        FunzioniComuni::Avviso(u"Articolo "_s + articolo + u" non in archivio!"_s, forms::vbExclamation, u"RICERCA CODICE SELEZIONE"_s);
    return codice;
}

// The figures must fall under those of the rows: quantity after 97 characters, value after 112.
// The label ends at 81 + 15 = 96 and the separating blank gives 97; with the value alone no
// separator is passed, and 81 + 15 + 16 gives 112.
QVector<RigaReport> TotaleArticolo(bool quantita, bool val, double q, double v)
{
    const QString inizio = QString(81, u' ') + u"TOTALE ARTICOLO"_s;
    if (quantita && val)
        return {riga(QString(97, u' ') + u"-------------- --------------"_s), ComponiRiga({inizio, quantitaTotale(q), valore(v)}, u" "_s)};
    if (quantita)
        return {riga(QString(97, u' ') + QString(14, u'-') + QString(15, u' ')), ComponiRiga({inizio, quantitaTotale(q)}, u" "_s)};
    if (val)
        return {riga(QString(112, u' ') + QString(14, u'-')), ComponiRiga({inizio + QString(16, u' '), valore(v)})};
    return {};
}

// Same columns as TotaleArticolo: 75 blanks and the 21 characters of the label also make 96.
QVector<RigaReport> TotaliRiepilogativi(bool quantita, bool val, double q, double v)
{
    const RigaReport trattini = riga(QString(128, u'-'));
    const QString inizio = QString(75, u' ') + u"TOTALI RIEPILOGATIVI:"_s;
    if (quantita && val)
        return {trattini, ComponiRiga({inizio, quantitaTotale(q), valore(v)}, u" "_s)};
    if (quantita)
        return {trattini, ComponiRiga({inizio, quantitaTotale(q)}, u" "_s)};
    if (val)
        return {trattini, ComponiRiga({inizio + QString(16, u' '), valore(v)})};
    return {};
}

// Composes the pages but does not end the document: that is left to the caller, according to the
// result. An empty table is reported before anything is drawn, while a selection that matches
// nothing is found out after the heading is already on the page.
EsitoPagine PagineMovimenti(clsTiplex &t, const SelezioneStampaMovimenti &sel, const std::function<void(const QString &)> &stato)
{
    dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
    {
        dao::Recordset uno = db.OpenRecordset(u"SELECT TOP 1 [Numero Movimento] FROM [Movimenti Magazzino]"_s, dao::dbOpenSnapshot);
        const bool vuota = uno.Eof();
        uno.Close();
        if (vuota)
            return EsitoPagine::TabellaVuota;
    }
    const QString da = sel.daArticolo.trimmed().toUpper(), a = sel.aArticolo.trimmed().toUpper();
    // Each article's rows in the order of registration, as the inquiry lists them.
    const QString ordine = u" ORDER BY [Codice Articolo], "_s + FunzioniComuni::OrdineRegistrazione();
    // Just the lower article limit goes into the query; the loop applies the other limits, and
    // this one again on the upper-cased codes.
    dao::Recordset rs = da.isEmpty() ? db.OpenRecordset(u"SELECT * FROM [Movimenti Magazzino]"_s + ordine, dao::dbOpenSnapshot)
                                     : db.OpenRecordset(u"SELECT * FROM [Movimenti Magazzino] WHERE [Codice Articolo] >= ?"_s + ordine,
                                                        dao::dbOpenSnapshot, 0, {vb::Variant(da)});
    PagineStampaMovimenti pagine(t, u"Da articolo:"_s + (da.isEmpty() ? u"Primo"_s : da) + u"  Ad articolo:"_s + (a.isEmpty() ? u"Ultimo"_s : a)
                         + u"  Da data reg.:"_s + dataTesto(sel.daDataReg, u"Inizio"_s) + u"  A data reg.:"_s
                         + dataTesto(sel.aDataReg, u"Ultima"_s) + u"  Causale:"_s
                         + (sel.causale.trimmed().isEmpty() ? u"Tutte"_s : sel.causale.trimmed()));
    pagine.intestazione();
    ClassiCausali classi;
    // One reader for the whole loop, so rows of the same document share a single reading of its
    // header.
    ScontiDocumento::Lettore sconti;
    QHash<QString, QString> statistici;
    const bool totali = sel.totaleQuantita || sel.totaleValore;
    const QString serie = sel.serie.trimmed().toUpper(), causale = sel.causale.trimmed(), statistico = sel.codiceStatistico.trimmed().toUpper();
    QString corrente;
    // True until a row passes the selection. It forces the first heading even when the first
    // article code is empty and so equal to the initial `corrente`, and after the loop it tells
    // whether there is anything to total.
    bool primo = true;
    double qArt = 0, vArt = 0, qTot = 0, vTot = 0;
    const auto numero = [](const dao::Field &f) {
        const vb::Variant v = f.Value();
        return v.isNull() ? 0.0 : v.toDouble();
    };
    const auto testo = [](const dao::Field &f) { return FunzioniComuni::FormattaCampo(f).toString(); };
    // A missing date counts as 30/12/1899 in the comparisons: it falls before any later lower
    // limit and within any later upper one. The printed columns read the field itself, not this
    // value.
    const auto data = [](const dao::Field &f) {
        const vb::Variant v = f.Value();
        return v.isNull() ? QDate(1899, 12, 30) : v.toDate();
    };
    const dao::Field fArticolo = rs(u"Codice Articolo"_s), fDataDoc = rs(u"Data Documento"_s), fDataReg = rs(u"Data Registrazione"_s),
                     fNumero = rs(u"Numero"_s), fSerie = rs(u"Serie"_s), fCausale = rs(u"Causale Magazzino"_s),
                     fCliente = rs(u"Codice Cliente"_s), fCambio = rs(u"Cambio"_s), fDesArt = rs(u"Descrizione articolo"_s),
                     fTipoDoc = rs(u"Tipo documento"_s), fImporto = rs(u"Importo"_s), fQta = rs(u"Quantità"_s),
                     fMolt = rs(u"Moltiplicatore"_s), fDesCau = rs(u"Descrizione Causale"_s), fRagSoc = rs(u"Ragione Sociale"_s),
                     fUM = rs(u"Unita Misura"_s), fStorno = rs(u"Flag Storno"_s);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString articolo = fArticolo.Value().toString();
        // The conditions add up in `fuori`, and a row is skipped if one of them fails. Empty
        // texts, invalid dates and a number limit of 0 set no condition.
        bool fuori = (!da.isEmpty() && articolo.toUpper() < da) || (!a.isEmpty() && articolo.toUpper() > a);
        const QDate dataDoc = data(fDataDoc), dataReg = data(fDataReg);
        fuori |= (sel.daDataDoc.isValid() && dataDoc < sel.daDataDoc) || (sel.aDataDoc.isValid() && dataDoc > sel.aDataDoc);
        const double num = numero(fNumero);
        fuori |= (sel.daNumero != 0 && num < sel.daNumero) || (sel.aNumero != 0 && num > sel.aNumero);
        const QString serieRiga = fSerie.Value().toString().trimmed();
        fuori |= !serie.isEmpty() && serieRiga.toUpper() != serie;
        const QString causaleRiga = fCausale.Value().toString();
        fuori |= !causale.isEmpty() && causaleRiga != causale;
        fuori |= (sel.daDataReg.isValid() && dataReg < sel.daDataReg) || (sel.aDataReg.isValid() && dataReg > sel.aDataReg);
        const QString controparte = classi.Controparte(causaleRiga);
        // The customer or supplier code is looked at only when a counterparty class is chosen;
        // without the class it filters nothing.
        if (!sel.controparte.isEmpty()) {
            fuori |= controparte != sel.controparte;
            fuori |= !sel.codiceCliFor.trimmed().isEmpty() && fCliente.Value().toString().trimmed() != sel.codiceCliFor.trimmed();
        }
        if (!statistico.isEmpty()) {
            // Codes already found are kept by article, so that its further rows need no query; an
            // empty result is not kept.
            auto s = statistici.constFind(articolo);
            QString codice;
            if (s != statistici.constEnd()) {
                codice = *s;
            } else {
                // A missing article is warned about at every row of it.
                codice = GetCodSelArticolo(articolo);
                if (!codice.isEmpty())
                    statistici.insert(articolo, codice);
            }
            fuori |= codice.trimmed().toUpper() != statistico;
        }
        if (fuori)
            continue;
        const double cambio = numero(fCambio);
        // This point is reached by selected rows only, so an article whose rows are all left out
        // gets no heading. The total of the previous article must be printed before its sums are
        // cleared and `corrente` moves on.
        if (articolo != corrente || primo) {
            if (!primo && totali)
                for (const RigaReport &l : TotaleArticolo(sel.totaleQuantita, sel.totaleValore, qArt, vArt))
                    pagine.riga(l);
            pagine.riga(RigaReport{u"Articolo:"_s + articolo + u' ' + testo(fDesArt), true});
            qArt = vArt = 0;
            corrente = articolo;
            primo = false;
            if (stato)
                stato(u"Elab. codice: "_s + articolo);
        }
        // Without the net option the three discounts stay at zero, as they do for a row whose
        // document has no header to read.
        ScontiDocumento::Sconti s;
        if (sel.nettoSconti)
            s = sconti.DelDocumento(fTipoDoc.Value().toString(), qint64(num), fSerie.Value().toString());
        // The print keeps the VAT an amount includes.
        const double v = ValoreRigaMovimento(numero(fImporto), QString(), false, cambio, s.cliente, s.cliente2, s.pagamento);
        // The totals add quantity times multiplier, while the row prints the quantity as entered:
        // 3 with multiplier 12 shows 3 and adds 36. An empty multiplier reads as 0 and adds
        // nothing.
        const double q = numero(fQta) * numero(fMolt);
        // The number without the points between thousands its five columns
        // have no room for; one of six digits, or five with a series, is
        // printed whole over the field's columns, smaller.
        const QString documento =
            (serieRiga.isEmpty() ? u"  "_s : serieRiga + u'/') + QString::number(qint64(num)).rightJustified(5, u' ');
        const QString clifor = (controparte.isEmpty() || controparte == u"N"_s ? u" "_s : controparte) + u' ' + testo(fCliente) + u' '
                               + testo(fRagSoc);
        // One blank goes between the pieces, and the empty first piece gives the leading one. The
        // widths place the quantity after 97 characters and the value after 112, where the total
        // lines expect them, for 128 in all like the dashes: a changed width must be followed
        // there and in kIntestazione. Number 123 of series A fills its seven columns as "A/  123".
        pagine.riga(ComponiRiga(
            {QString(), sinistraStampaMovimenti(testo(fDataReg), 10), FunzioniComuni::Intero(documento, 7),
             sinistraStampaMovimenti(testo(fDataDoc), 10), sinistraStampaMovimenti(causaleRiga + u' ' + testo(fDesCau), 22),
             sinistraStampaMovimenti(clifor, 39), sinistraStampaMovimenti(testo(fUM), 2), FunzioniComuni::Cifre(testo(fQta), 14),
             valore(v), fStorno.Value().toBool() ? u"X"_s : u" "_s},
            u" "_s));
        // The quantities added on their digits, as every figure of the stock.
        qArt = FunzioniComuni::SommaQuantita({qArt, q});
        vArt += v;
        qTot = FunzioniComuni::SommaQuantita({qTot, q});
        vTot += v;
    }
    rs.Close();
    // The last article has no following one to bring out its total, so it is printed here. When no
    // row was selected there are no totals either, not even at zero.
    if (!primo && totali) {
        for (const RigaReport &l : TotaleArticolo(sel.totaleQuantita, sel.totaleValore, qArt, vArt))
            pagine.riga(l);
        pagine.nuovaPaginaOltre(kRighePaginaStampaMovimenti);
        for (const RigaReport &l : TotaliRiepilogativi(sel.totaleQuantita, sel.totaleValore, qTot, vTot))
            pagine.riga(l);
    }
    return pagine.stampate() ? EsitoPagine::Righe : EsitoPagine::NessunaRiga;
}

// Returns true only once the document has been ended. No destination chosen, nothing to print and
// a print or database error all give false; the first of these leaves without a message from here
// and before any data is read.
bool StampaMovimenti(const SelezioneStampaMovimenti &sel, const QString &titolo, const std::function<void(const QString &)> &stato)
{
    clsTiplex t;
    if (t.SelectPrintDestination() == clsTiplex::DestinazioneNessuna)
        return false;
    bool consegnato = false;
    try {
        FunzioniComuni::TestAreaStampa(t, 20.96, 29.66);
        FunzioniComuni::CursoreAttesa();
        FunzioniComuni::IniziaStampa(t);
        t.setOffsetY(2);
        const EsitoPagine esito = PagineMovimenti(t, sel, stato);
        if (esito != EsitoPagine::TabellaVuota && stato)
            stato(u"Elaborazione completata - stampa in corso"_s);
        // The cursor and the locks are put back before the document is delivered or a message is
        // shown, so neither step keeps other stations waiting on this one's reads.
        FunzioniComuni::CursoreNormale();
        modRete::RilasciaBlocchiDB();
        if (esito == EsitoPagine::Righe) {
            t.EndDoc();
            consegnato = true;
        } else {
            FunzioniComuni::Avviso(esito == EsitoPagine::TabellaVuota ? u"Nessun dato da stampare!"_s : u"Nessun dato da stampare"_s,
                                   forms::vbExclamation, titolo);
            // The heading may already be drawn when no row was selected, so the document is
            // discarded instead of coming out as a page without rows.
            t.KillDoc();
        }
    } catch (const printing::ErroreStampa &e) {
        // The error may have left PagineMovimenti halfway, before the release that follows it
        // above, so the locks are released here ahead of the report. A print cancelled by the user
        // is reported with 32755, other print errors with 0.
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::ErroreReport(t, e.AnnullatoDallUtente() ? 32755 : 0, titolo);
    } catch (const dao::DaoError &e) {
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::ErroreReport(t, e.Number(), titolo);
    }
    return consegnato;
}

} // namespace warehouse
