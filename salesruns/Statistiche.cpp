/*
 * Rebuilds the table "Statistiche" with a series of SQL statements in one transaction, then prints
 * it with subtotals by group. The build first writes only the keys of the chosen movement rows;
 * the later steps fill, delete and sign those rows, so their order matters. The print reads the
 * table in the order of an index chosen by the grouping, skips the rows outside the selection and
 * closes a group when its code changes. The two halves meet only in the table: the print shows
 * whatever the last build left there, with signs and discounts already in the figures.
 */
#include "Statistiche.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "ReportPaginato.h"
#include "ScontiDocumento.h"
#include "clsTiplex.h"
#include "daoerror.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"

namespace Statistiche {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Contesto;

namespace {

// --- The build

// The operation field that decides which movements a kind takes and which turn sign.
QString campoQuantita(Tipo tipo) { return tipo == Tipo::Vendite ? u"[Qta Scarichi]"_s : u"[Qta Carichi]"_s; }

void passo(const Avanzamento &avanzamento, const QString &testoStatistiche)
{
    // Calling an empty std::function would throw std::bad_function_call, and the build's callback
    // defaults to an empty one.
    if (avanzamento)
        avanzamento(testoStatistiche);
}

// Agent and zone of the rows of one kind of document from its header.
void datiTestata(dao::Database &db, const QString &tipo, const QString &tabella)
{
    // The link to the header goes through the movement row, because the build gives Statistiche
    // the movement's key and not the document's number and series. The three key fields find the
    // movement, whose Numero and Serie find the header. Both joins are inner, so a row without a
    // header keeps its agent and zone unfilled.
    db.Execute(u"UPDATE (Statistiche INNER JOIN [Movimenti Magazzino] ON (Statistiche.[Tipo documento] = "
               "[Movimenti Magazzino].[Tipo documento]) AND (Statistiche.[Numero Riga] = [Movimenti Magazzino].[Numero Riga]) "
               "AND (Statistiche.[Numero Movimento] = [Movimenti Magazzino].[Numero Movimento])) "
               "INNER JOIN [%1] ON ([Movimenti Magazzino].Numero = [%1].Numero) AND ([Movimenti Magazzino].Serie = [%1].Serie) "
               "SET Statistiche.[Cod agente] = [%1].[Cod Agente], Statistiche.[Rag agente] = [%1].[Rag agente], "
               "Statistiche.[Codice Zona] = [%1].[Codice Zona], Statistiche.[Codice Sottozona] = [%1].[Codice SottoZona] "
               "WHERE Statistiche.[Tipo documento] = '%2'"_s.arg(tabella, tipo));
}

// Turns quantity and amount together for the causals marked '-' in this kind's field, so that 5
// pieces worth 100 become -5 and -100. A second run would turn them back, so a build calls it
// once.
void rettificaSegni(dao::Database &db, Tipo tipo)
{
    db.Execute(u"UPDATE Statistiche SET [Quantità] = 0 - [Quantità], Importo = 0 - Importo WHERE [Causale Magazzino] IN "
               "(SELECT [Codice Causale] FROM [Causali di Magazzino] WHERE %1 = '-')"_s.arg(campoQuantita(tipo)));
}

// Each row's amount rounded to the company's decimals, then less the three
// discounts of its document one after the other; stored unrounded.
void scorporaSconti(dao::Database &db, const Avanzamento &avanzamento)
{
    ScontiDocumento::Lettore sconti;
    // Opened after the SQL steps of the same transaction, so the amounts read here already have
    // the VAT taken out and their sign turned.
    dao::Recordset rs = db.OpenRecordset(u"Statistiche"_s, dao::dbOpenTable);
    const QString testoStatistiche = u"Scorporati gli sconti cliente N.Movim.:"_s;
    for (; !rs.Eof(); rs.MoveNext()) {
        const dao::Field numero = rs(u"Numero Movimento"_s);
        passo(avanzamento, testoStatistiche + FunzioniComuni::FormattaCampo(numero).toString());
        const ScontiDocumento::Sconti s = sconti.DelMovimento(numero.Value().toLongLong(), rs(u"Numero Riga"_s).Value().toInt(),
                                                              rs(u"Tipo documento"_s).Value().toString());
        // A missing amount counts as 0 and is written back as 0.
        const double a = FunzioniComuni::ArrotondaValuta(rs(u"Importo"_s).Value().isNull() ? vb::Variant(0)
                                                                                           : rs(u"Importo"_s).Value());
        // Each percentage applies to what the one before it left, not to the full amount: 100 less
        // 10, 5 and 2 per cent goes to 90, 85.5 and 83.79, while their sum of 17 per cent would
        // give 83. A negative amount shrinks towards zero in the same way.
        const double a1 = a - s.cliente * a / 100;
        const double a2 = a1 - s.cliente2 * a1 / 100;
        const double a3 = a2 - s.pagamento * a2 / 100;
        rs.Edit();
        rs(u"Importo"_s) = vb::Currency(a3);
        rs.Update();
    }
    rs.Close();
}

} // namespace

void CompilaStatistiche(Tipo tipo, const Avanzamento &avanzamento)
{
    FunzioniComuni::CursoreAttesa();
    // Its destructor runs on a normal return and on an exception alike, so a failed build also
    // clears the progress text and restores the cursor.
    struct Fine {
        const Avanzamento &a;
        ~Fine()
        {
            passo(a, QString());
            FunzioniComuni::CursoreNormale();
        }
    } fine{avanzamento};
    const QString qta = campoQuantita(tipo);
    modRete::InUnaTransazione([&](dao::Database &db) {
        passo(avanzamento, u"Azzeramento tabella Statistiche"_s);
        db.Execute(u"DELETE FROM Statistiche"_s);

        passo(avanzamento, u"Individuazione delle chiavi movimenti di magazzino"_s);
        // Only the key is written here, and the UPDATE below finds its rows by it. The test on the
        // sign leaves out the causals that generate statistics but neither add to nor subtract
        // from this kind's quantity.
        db.Execute(u"INSERT INTO Statistiche ([Numero Movimento], [Numero Riga], [Tipo documento]) "
                   "SELECT DISTINCT [Movimenti Magazzino].[Numero Movimento], [Movimenti Magazzino].[Numero Riga], "
                   "[Movimenti Magazzino].[Tipo documento] FROM [Movimenti Magazzino] INNER JOIN [Causali di Magazzino] "
                   "ON [Movimenti Magazzino].[Causale Magazzino] = [Causali di Magazzino].[Codice Causale] "
                   "WHERE [Causali di Magazzino].[Genera Statistiche] = 1 AND (%1 = '+' OR %1 = '-')"_s.arg(qta));

        // A VAT code missing from "Codici Iva" is rate 0: the amount stays.
        passo(avanzamento, u"Compilazione della tabella Statistiche"_s);
        // For a VAT-inclusive row the amount is divided by 1 plus the rate: 122 at 22 per cent
        // gives 122 / 1.22 = 100. The article is taken with a LEFT JOIN, so a row whose code is
        // not in the article table still gets its other fields, with no "Codice Selezione". The
        // quantity is stored without its multiplier, which the print applies.
        db.Execute(u"UPDATE (Statistiche INNER JOIN ([Movimenti Magazzino] LEFT JOIN [Codici Iva] "
                   "ON [Movimenti Magazzino].[Codice Iva] = [Codici Iva].[Codice Iva]) "
                   "ON (Statistiche.[Numero Movimento] = [Movimenti Magazzino].[Numero Movimento]) "
                   "AND (Statistiche.[Numero Riga] = [Movimenti Magazzino].[Numero Riga])) "
                   "LEFT JOIN [Anagrafica Articoli] ON [Movimenti Magazzino].[Codice Articolo] = [Anagrafica Articoli].[Codice Articolo] "
                   "SET Statistiche.Data = [Movimenti Magazzino].[Data Registrazione], "
                   "Statistiche.[Codice Articolo] = [Movimenti Magazzino].[Codice Articolo], "
                   "Statistiche.[Descrizione Articolo] = [Movimenti Magazzino].[Descrizione articolo], "
                   "Statistiche.[Codice Cliente] = [Movimenti Magazzino].[Codice Cliente], "
                   "Statistiche.[Ragione Sociale] = [Movimenti Magazzino].[Ragione Sociale], "
                   "Statistiche.[Causale Magazzino] = [Movimenti Magazzino].[Causale Magazzino], "
                   "Statistiche.[Unita Misura] = [Movimenti Magazzino].[Unita Misura], "
                   "Statistiche.Moltiplicatore = [Movimenti Magazzino].Moltiplicatore, "
                   "Statistiche.[Quantità] = [Movimenti Magazzino].[Quantità], "
                   "Statistiche.Importo = IIf([Movimenti Magazzino].[Scorporo iva], "
                   "[Movimenti Magazzino].Importo / (1 + Nz([Codici Iva].Aliquota, 0) / 100), [Movimenti Magazzino].Importo), "
                   "Statistiche.Cambio = [Movimenti Magazzino].Cambio, "
                   "Statistiche.[Codice Selezione] = [Anagrafica Articoli].[Codice statistico]"_s);

        passo(avanzamento, u"Eliminazione articoli -D"_s);
        // Possible only now, since the article code is not filled until the UPDATE above has
        // copied it from the movement.
        db.Execute(u"DELETE FROM Statistiche WHERE [Codice Articolo] = '-D'"_s);

        // Only sales take agent and zone, and only their amounts are rounded and discounted;
        // purchases just have their signs turned.
        if (tipo == Tipo::Vendite) {
            passo(avanzamento, u"Inserimento dei dati aggiuntivi dai D.d.T."_s);
            // This call and the one for the invoices touch separate rows, type D and type F. Sales
            // rows of another type get no agent or zone.
            datiTestata(db, u"D"_s, u"Documenti di trasporto"_s);
            passo(avanzamento, u"Inserimento dei dati aggiuntivi dalle fatture"_s);
            datiTestata(db, u"F"_s, u"Fatture"_s);
            passo(avanzamento, u"Rettifica segni delle quantità"_s);
            rettificaSegni(db, tipo);
            scorporaSconti(db, avanzamento);
        } else {
            passo(avanzamento, u"Rettifica segni delle quantità dell'acquistato"_s);
            rettificaSegni(db, tipo);
        }
    });
    modRete::RilasciaBlocchiDB();
}

// --- The print

QString TitoloStampa(const Selezioni &s)
{
    // Indexed by the number of the Raggruppamento value, so the entries must keep the order of
    // that enum, as those of kGruppi must. A new grouping needs an entry in both.
    static const char *const kPer[] = {" PER ARTICOLO", " PER CLIENTE", " PER AGENTE", " PER ZONA/SOTT."};
    return u"STAMPA"_s + (s.analitica ? u" ANALITICA"_s : u" SINTETICA"_s)
           + (s.tipo == Tipo::Vendite ? u" DELLE VENDITE"_s : u" DEGLI ACQUISTI"_s)
           + QString::fromLatin1(kPer[int(s.per)]);
}

QString GetZonaSottozona(const QString &zona, const QString &sottozona, const QString &titolo)
{
    // A blank zone has no record to look up, so the table is not even opened.
    if (zona.trimmed().isEmpty())
        return {};
    QString risultato;
    dao::Recordset rs;
    try {
        rs = Contesto().DbAzienda.OpenRecordset(u"Zone Sottozone"_s, dao::dbOpenTable);
        // Seek needs a table-type recordset with its index already set, hence dbOpenTable and this
        // line before the first search.
        rs.Index(u"PrimaryKey"_s);
        rs.Seek(u"="_s, {zona.trimmed(), u" "_s});
        if (!rs.NoMatch())
            risultato = rs(u"Descrizione"_s).Value().toString();
        // The zone's own record carries the blank sub-zone: an empty sub-zone is no sub-zone.
        if (!sottozona.trimmed().isEmpty()) {
            // A second search on the same index, with the sub-zone where the first had a blank.
            // Its description is added to the zone's, so "Nord" becomes for instance "Nord/Est".
            rs.Seek(u"="_s, {zona.trimmed(), sottozona.trimmed()});
            if (!rs.NoMatch())
                risultato += u'/' + rs(u"Descrizione"_s).Value().toString();
        }
        rs.Close();
    } catch (const dao::DaoError &e) {
        // The error stops here and is not thrown again, so a print that asked for the description
        // goes on with the text built so far. The cursor is put back before the message waits for
        // the user.
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbCritical, titolo);
    }
    // Reached after an engine error as well as after a normal read.
    modRete::RilasciaBlocchiDB();
    return risultato;
}

namespace {

// Pads or cuts to exactly the width, so a long description cannot push the figures out of their
// columns.
QString aSinistraStatistiche(const QString &testoStatistiche, int larghezza) { return testoStatistiche.leftJustified(larghezza, u' ', true); }

// A line that ends with a quantity and a value, each right-aligned in 14
// columns and whole.
FunzioniComuni::RigaReport conCifre(const QString &inizio, double q, vb::Currency v)
{
    // The callers' opening text is 62 columns wide; the two figures and the blank between them add
    // 14 + 1 + 14 and bring the line to 91, the length of the closing rule.
    FunzioniComuni::RigaReport r{inizio};
    FunzioniComuni::AggiungiCifre(r, vb::Format(q, u"###,###,##0.00"_s), 14);
    r.Testo += u' ';
    FunzioniComuni::AggiungiCifre(r, FunzioniComuni::FormattaImportoValuta(v), 14);
    return r;
}
QString testoStatistiche(const dao::Recordset &rs, const QString &campo) { return rs(campo).Value().toString(); }

// How a grouping scans and describes the table.
struct Gruppo {
    // The index that brings the rows of one group together; the change of group in esegui relies
    // on that order.
    const char *indice;
    const char *codice, *descrizione;           // of the group
    // Of the rows inside the group, printed only when analytic: the counterparty under an article,
    // the article under the other groupings.
    const char *codiceDettaglio, *descrizioneDettaglio;
};
// In the order of Raggruppamento, whose value is the index. A zone has no description field in the
// table, so its entry is nullptr and esegui asks GetZonaSottozona instead.
const Gruppo kGruppi[] = {
    {"Key Articolo", "Codice Articolo", "Descrizione articolo", "Codice Cliente", "Ragione Sociale"},
    {"Key Cliente", "Codice Cliente", "Ragione Sociale", "Codice Articolo", "Descrizione articolo"},
    {"Key Agente", "Cod Agente", "Rag agente", "Codice Articolo", "Descrizione articolo"},
    {"Key Zona", "Codice Zona", nullptr, "Codice Articolo", "Descrizione articolo"},
};

// A filled bound that the value falls outside of, compared as text.
bool fuoriStatistiche(const QString &valore, const QString &da, const QString &a)
{
    // Both bounds are included. As text "10" is less than "9", and with an upper bound of "A" the
    // code "A1" falls outside. An empty value lies below a filled lower bound.
    return (!da.isEmpty() && valore < da) || (!a.isEmpty() && valore > a);
}

// The state of one print run: the current group, its partial totals and the grand totals. It holds
// references to the engine, the selection and the callback, which must outlive it, and the page
// callback captures `this`, so the object must stay where it was built.
class StampaStatistiche {
public:
    StampaStatistiche(clsTiplex &t, const Selezioni &s, const Avanzamento &avanzamento)
        : t_(t), s_(s), g_(kGruppi[int(s.per)]), avanzamento_(avanzamento),
          report_(t, {62, 91, u"     Segue ---> "_s, true, [this] { intestazione(); }})
    {
    }

    // The scan starts at the lower bound of the grouping but does not stop at the upper one: past
    // it, escluso skips the rows one by one to the end of the table.
    void esegui(dao::Recordset &rs)
    {
        // Only the grouping's own bound can place the scan, because the search key begins with the
        // group's code. The other bounds are left to escluso.
        const QString inizio = [this] {
            switch (s_.per) {
            case Raggruppamento::Articolo: return s_.daArticolo;
            case Raggruppamento::Cliente: return s_.daCliFor;
            case Raggruppamento::Agente: return s_.daAgente;
            default: return s_.daZona;
            }
        }();
        rs.Index(QString::fromLatin1(g_.indice));
        // With no start the scan takes every row, those with an empty group code too.
        if (!inizio.trimmed().isEmpty()) {
            // The blank and the null fill the rest of the key with low values, so that ">=" stops
            // at the first row of the starting code and not further on. A start of "A10" searches
            // {"A10", " ", null}, and by zone {"A10", " ", " ", null}.
            QVector<vb::Variant> chiave = {inizio.trimmed(), u" "_s, vb::Variant::null()};
            if (s_.per == Raggruppamento::Zona)
                chiave.insert(2, u" "_s);
            rs.Seek(u">="_s, chiave);
        }
        report_.Inizia();
        // NoMatch has a meaning only after a Seek, so it is asked only when a start was given. A
        // start past the last code leaves nothing to scan, and the report still gets its closing
        // lines.
        const bool trovato = inizio.trimmed().isEmpty() || !rs.NoMatch();
        // A group by zone reads the zone's description: the reads of a block of rows together.
        modRete::LetturaABlocchi lettura;
        for (; trovato && !rs.Eof(); rs.MoveNext()) {
            lettura.Riga();
            if (escluso(rs))
                continue;
            QString codice = testoStatistiche(rs, QString::fromLatin1(g_.codice));
            // Zone and sub-zone make the group together, so a change of either one closes it.
            if (s_.per == Raggruppamento::Zona)
                codice += u' ' + testoStatistiche(rs, u"Codice SottoZona"_s);
            // The first row that passes has no group to close before it. An optional tells that
            // case from a group whose code is empty, which is a group like the others.
            if (!gruppo_ || codice != *gruppo_) {
                if (gruppo_)
                    chiudiGruppo();
                gruppo_ = codice;
                // Taken from the row that opens the group: if later rows with the same code carry
                // another description, this one still stands for the group.
                descrizione_ = s_.per == Raggruppamento::Zona
                                   ? GetZonaSottozona(testoStatistiche(rs, u"Codice Zona"_s), testoStatistiche(rs, u"Codice SottoZona"_s),
                                                      s_.titoloFinestra)
                                   : testoStatistiche(rs, QString::fromLatin1(g_.descrizione));
                if (s_.analitica) {
                    report_.Riga(QString());
                    report_.Riga((u' ' + aSinistraStatistiche(codice, 13) + u' ' + aSinistraStatistiche(descrizione_, 35)).leftJustified(91), true);
                }
                if (avanzamento_)
                    avanzamento_(u"Elab. codice: "_s + codice);
                // chiudiGruppo prints the partial totals without clearing them, so they restart
                // from zero here.
                parziale_ = {};
            }
            // The quantity and the value as a line prints them (two decimals;
            // the account currency's): the totals add these.
            const vb::Variant q = rs(u"Quantità"_s).Value(), m = rs(u"Moltiplicatore"_s).Value();
            // A missing quantity counts as 0 and a missing multiplier as 1; a quantity of 3 with
            // multiplier 12 gives 36. Rounding row by row shows in the totals: three rows of 0.333
            // add up to 0.99, not to 1.00.
            const double qta = FunzioniComuni::ArrotondaDecimali((q.isNull() ? 0 : q.toDouble()) * (m.isNull() ? 1 : m.toDouble()), 2);
            const vb::Variant imp = rs(u"Importo"_s).Value(), cambioLetto = rs(u"Cambio"_s).Value();
            double cambio = cambioLetto.isNull() ? 0 : cambioLetto.toDouble();
            const vb::Currency val(FunzioniComuni::ArrotondaValuta(
                FunzioniComuni::ConvertiDaValuta(imp.isNull() ? vb::Currency() : imp.toCurrency(), cambio)));
            if (s_.analitica) {
                // A row without a date gets ten blanks in its place, so the figures stay aligned.
                const QDate data = rs(u"Data"_s).Value().toDate();
                riga(conCifre(u' ' + aSinistraStatistiche(testoStatistiche(rs, QString::fromLatin1(g_.codiceDettaglio)), 13) + u' '
                                  + aSinistraStatistiche(testoStatistiche(rs, QString::fromLatin1(g_.descrizioneDettaglio)), 35) + u' '
                                  + aSinistraStatistiche(data.isValid() ? data.toString(u"dd/MM/yyyy"_s) : QString(), 10) + u' ',
                              qta, val));
            }
            // Partial and grand totals grow in the synthetic print too, where the row itself is
            // not printed.
            parziale_.quantita += qta;
            parziale_.valore += val;
            totale_.quantita += qta;
            totale_.valore += val;
        }
        // The last group is closed even when no row passed.
        chiudiGruppo();
        report_.Riga(QString(91, u'-'));
        // 40 blanks and the 22 characters of the label make the 62 columns that precede the
        // figures.
        riga(conCifre(QString(40, u' ') + u"TOTALI RIEPILOGATIVI: "_s, totale_.quantita, totale_.valore), true);
    }

private:
    struct Totali {
        double quantita = 0;
        vb::Currency valore;
    };

    // The bounds apply together and whatever the grouping is, so a print by agent can also be
    // limited to a range of articles.
    bool escluso(const dao::Recordset &rs) const
    {
        if (fuoriStatistiche(testoStatistiche(rs, u"Codice Articolo"_s), s_.daArticolo, s_.aArticolo)
            || fuoriStatistiche(testoStatistiche(rs, u"Cod Agente"_s), s_.daAgente, s_.aAgente)
            || fuoriStatistiche(testoStatistiche(rs, u"Codice Cliente"_s), s_.daCliFor, s_.aCliFor)
            || fuoriStatistiche(testoStatistiche(rs, u"Codice Zona"_s), s_.daZona, s_.aZona)
            || fuoriStatistiche(testoStatistiche(rs, u"Codice SottoZona"_s), s_.daSottozona, s_.aSottozona))
            return true;
        // A row without a date is the earliest.
        const QDate data = rs(u"Data"_s).Value().toDate();
        // A missing date is therefore excluded as soon as a start date is set, and passes when
        // there is only an end date. The start and end days themselves are included.
        if ((s_.daData && (!data.isValid() || data < *s_.daData)) || (s_.aData && data.isValid() && data > *s_.aData))
            return true;
        return fuoriStatistiche(testoStatistiche(rs, u"Codice Selezione"_s), s_.daCodSel, s_.aCodSel);
    }

    // The analytic print adds a rule and a partial total under rows already printed; the synthetic
    // one prints the group's only line here, once its last row has been read. When no row passed,
    // gruppo_ is unset and the figures are zero.
    void chiudiGruppo()
    {
        if (s_.analitica) {
            report_.Riga(QString(62, u' ') + QString(14, u'-') + u' ' + QString(14, u'-'));
            riga(conCifre(QString(46, u' ') + u"TOTALE PARZIALE "_s, parziale_.quantita, parziale_.valore));
        } else {
            // Ten blanks stand where the analytic row has its date, so both forms put the figures
            // in the same columns.
            riga(conCifre(u' ' + aSinistraStatistiche(gruppo_.value_or(QString()), 13) + u' ' + aSinistraStatistiche(descrizione_, 35)
                              + u' ' + QString(10, u' ') + u' ',
                          parziale_.quantita, parziale_.valore));
        }
    }

    // Passes on the line's Campi as well, which a call to report_.Riga with the text alone would
    // lose.
    void riga(const FunzioniComuni::RigaReport &r, bool grassetto = false) { report_.Riga(r.Testo, grassetto, r.Campi); }

    // Runs from the callback given to report_ in the constructor, not from esegui. It names only
    // the date and counterparty bounds; the others filter the rows without appearing on the page.
    void intestazione()
    {
        auto o = [](const QString &v, const QString &vuoto) { return v.isEmpty() ? vuoto : v; };
        IntestazioneElenco(t_, TitoloStampa(s_),
                           u"Da Data:"_s + TestoData(s_.daData, u"Inizio"_s) + u"  A Data:"_s + TestoData(s_.aData, u"Ultima"_s)
                               + u"  Da cli/for:"_s + o(s_.daCliFor, u"Primo"_s) + u"  A cli/for:"_s + o(s_.aCliFor, u"Ultimo"_s),
                           {s_.analitica
                                ? u" Codice        Descrizione                               Data       Quantità         Valore"_s
                                : u" Codice        Descrizione                                          Quantità         Valore"_s});
    }

    clsTiplex &t_;
    const Selezioni &s_;
    const Gruppo &g_;
    const Avanzamento &avanzamento_;
    ReportPaginato report_;
    std::optional<QString> gruppo_;
    QString descrizione_;
    Totali parziale_, totale_;
};

} // namespace

// The result depends on the table being empty, not on the selection: when there are rows but none
// passes, the report still comes out with zero totals and the result is true.
bool Stampa(clsTiplex &stampante, const Selezioni &s, const Avanzamento &avanzamento)
{
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Statistiche"_s, dao::dbOpenTable);
    if (rs.Eof()) {
        rs.Close();
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Nessun dato da stampare!"_s, forms::vbExclamation, s.titoloFinestra);
        return false;
    }
    StampaStatistiche stampa(stampante, s, avanzamento);
    stampa.esegui(rs);
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return true;
}

} // namespace Statistiche
