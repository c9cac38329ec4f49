/*
 * Walks the bills of materials that match a selection, prints them exploded or imploded, copies
 * them under new codes and replaces one component with another. ScorriDistinte hands each bill
 * found to a callback, and the print classes take such a bill in Elabora. A print needs
 * IniziaListato and Intestazione_pagina before the first bill and Chiudi after the last, because
 * page breaks inside a print set up only the following pages. Copy and replacement test for cycles
 * and write inside a transaction, so a bill is changed whole or not at all.
 */
#include "SelezioniDiba.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniInterfaccia.h"
#include "Esplosione.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniStampa.h"
#include "GruppoRighe.h"
#include "Testi.h"
#include "clsTiplex.h"
#include "dao.h"
#include "prompter.h"
#include "modRete.h"
#include "vb.h"

namespace bom {

using namespace Qt::Literals::StringLiterals;

namespace {

dao::Database &db() { return FunzioniComuni::Contesto().DbAzienda; }

QString testoSelezioniDiba(const dao::Recordset &rs, const QString &campo)
{
    // Null becomes an empty text, so callers can compare and print without testing for it.
    const vb::Variant v = rs(campo).Value();
    return v.isNull() ? QString() : v.toString();
}

QDate dataSelezioniDiba(const dao::Recordset &rs, const QString &campo, const QDate &seNull)
{
    const vb::Variant v = rs(campo).Value();
    return v.isNull() ? seNull : v.toDate();
}

// The last argument makes leftJustified cut a longer text too, which keeps the printed columns
// aligned.
QString colonna(const QString &t, int n) { return t.leftJustified(n, u' ', true); }

// The widest validity, used where a bill has no date: with these two ends an analysis date in 2020
// counts as valid, neither expired nor still to come.
const QDate kInizioSempre(1901, 1, 1);
const QDate kFineSempre(3000, 12, 31);

// Reads articles by code on one table recordset.
class LettoreArticoli {
public:
    LettoreArticoli()
    {
        rs_ = db().OpenRecordset(u"Anagrafica Articoli"_s, dao::dbOpenTable);
        // Seek works on the current index, so this has to be set before the first Cerca.
        rs_.Index(u"PrimaryKey"_s);
    }
    ~LettoreArticoli()
    {
        // An exception that leaves a destructor ends the program, so a failed Close is swallowed
        // here.
        try {
            rs_.Close();
        } catch (...) {
            // released with its handle
        }
    }
    // Two copies would share one recordset position and close it twice.
    LettoreArticoli(const LettoreArticoli &) = delete;
    LettoreArticoli &operator=(const LettoreArticoli &) = delete;
    // False when the article is not there.
    bool Cerca(const QString &codice)
    {
        rs_.Seek(u"="_s, {codice});
        return !rs_.NoMatch();
    }
    // Meaningful only after a Cerca that returned true, as it reads the record that search stopped
    // on.
    QString Campo(const QString &nome) const { return testoSelezioniDiba(rs_, nome); }

private:
    dao::Recordset rs_;
};

QString dataTesto(const QDate &d) { return d.toString(u"dd/MM/yyyy"_s); }

// The components of every row of a bill in number order, past a gap in the
// numbers too, trimmed; a Null component left out. One read.
QStringList componentiDistinta(const QString &codice)
{
    QStringList c;
    FunzioniComuni::GruppoRighe righe(FunzioniComuni::GruppoDistinte());
    righe.Carica(codice, 0, [&c](dao::Recordset &rs, int) {
        if (const vb::Variant v = rs(u"Codice componente"_s).Value(); !v.isNull())
            c << v.toString().trimmed();
    });
    return c;
}

void nuovaPagina(clsTiplex &t, bool orizzontale)
{
    // The new page must exist before its settings are applied again and the font is fitted. The
    // heading is left to the caller, which also resets its own row count.
    t.NewPage();
    FunzioniComuni::ReimpostaStampa(t);
    IniziaListato(t, orizzontale);
}

} // namespace

// ---------------------------------------------------------------- selection

EsitoScansione ScorriDistinte(const SelezioneDistinte &s, const std::function<bool(const DistintaTrovata &)> &passo)
{
    // Visits each bill once, through its row number 1. The result tells an empty table from a
    // start code with nothing after it; Fatta means only that the walk took place, even if the
    // filters dropped every bill or `passo` stopped early.
    dao::Recordset rs = db().OpenRecordset(u"Distinte basi"_s, dao::dbOpenTable);
    const auto chiudi = [&rs] {
        rs.Close();
        modRete::RilasciaBlocchiDB();
    };
    if (rs.Eof()) {
        chiudi();
        return EsitoScansione::Vuota;
    }
    rs.Index(u"Key Scorri Distinte"_s);
    // The index sorts by row number first and by bill code second, so this lands on row 1 of the
    // first bill from `da` on.
    rs.Seek(u">="_s, {1, s.da});
    if (rs.NoMatch()) {
        chiudi();
        return EsitoScansione::NessunaDalDa;
    }
    LettoreArticoli articoli;
    // Each bill's reads (its article, and what `passo` reads of it) and the
    // walk's read together, a block of bills at a time.
    modRete::LetturaABlocchi lettura;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Called before any `continue`, so skipped rows count towards the block as well.
        lettura.Riga();
        const vb::Variant n = rs(u"Numero Riga"_s).Value();
        if (n.isNull())
            continue;
        // With the row number leading the index, the first number other than 1 means that the
        // first rows of the bills are finished.
        if (n.toInt() != 1)
            break;
        DistintaTrovata d;
        d.codice = testoSelezioniDiba(rs, u"Codice distinta"_s);
        // The comparison is by character, not by numeric value: from "A10" to "A20", "A2" is
        // inside and "A3" outside. A code past the end is skipped rather than ending the walk,
        // since the index order of the database need not be that of QString.
        if ((!s.da.isEmpty() && d.codice < s.da) || (!s.a.isEmpty() && d.codice > s.a))
            continue;
        // A bill whose code has no article keeps these dates and empty texts, so a group or
        // subgroup filter leaves it out.
        d.inizio = kInizioSempre;
        d.fine = kFineSempre;
        if (articoli.Cerca(d.codice)) {
            d.descrizione = articoli.Campo(u"Descrizione articolo"_s);
            d.gruppo = articoli.Campo(u"Codice Gruppo"_s);
            d.sottogruppo = articoli.Campo(u"Codice Sottogruppo"_s);
            d.inizio = dataSelezioniDiba(rs, u"Inizio validità"_s, kInizioSempre);
            d.fine = dataSelezioniDiba(rs, u"Fine validità"_s, kFineSempre);
        }
        if ((!s.gruppo.isEmpty() && s.gruppo != d.gruppo) || (!s.sottogruppo.isEmpty() && s.sottogruppo != d.sottogruppo))
            continue;
        // False from the callback ends the walk; the recordset is still closed and the result is
        // still Fatta.
        if (!passo(d))
            break;
    }
    chiudi();
    return EsitoScansione::Fatta;
}

// The ends count in each case, so the choices overlap: a bill valid from 1 January to 30 June,
// analysed on 30 June, is kept both by SoloValide and by SoloScadute.
bool DistintaTenuta(Validita v, const QDate &d, const QDate &inizio, const QDate &fine)
{
    switch (v) {
    case Validita::SoloValide: return inizio <= d && d <= fine;
    case Validita::SoloScadute: return fine <= d;
    case Validita::NonAncoraValide: return d <= inizio;
    case Validita::Tutte: break;
    }
    return true;
}

QString TestoValidita(Validita v)
{
    switch (v) {
    case Validita::SoloValide: return u"Solo valide"_s;
    case Validita::SoloScadute: return u"Solo scadute"_s;
    case Validita::NonAncoraValide: return u"Non valide"_s;
    case Validita::Tutte: break;
    }
    return u"Tutte"_s;
}

QString TestoGruppo(const QString &gruppo, const QString &sottogruppo)
{
    if (gruppo.isEmpty() && sottogruppo.isEmpty())
        return u"Tutti"_s;
    // Group and subgroup are joined without a separator and share 8 characters: "AB" and "12"
    // print as "AB12" and four blanks.
    return colonna(gruppo + sottogruppo, 8);
}

// ---------------------------------------------------------------- prints

void IniziaListato(clsTiplex &t, bool orizzontale)
{
    // The longest page: the heading, the lines a page holds, a bill's own
    // three and the legend (explosion); the heading and 67 lines (implosion).
    const int righe = orizzontale ? 75 : 73;
    // Tries the largest size first and stops at the first one where the page holds all the lines.
    // The spacing is set again for each size, before measuring. If none fits, the print keeps size
    // 6.
    for (float dimensione : {10.0f, 9.0f, 8.0f, 7.0f, 6.0f}) {
        t.setFontSize(dimensione);
        FunzioniComuni::AccostaRighe(t, righe);
        if (t.Superficie().linesFit(righe))
            break;
    }
}

StampaEsplosione::StampaEsplosione(clsTiplex &t, const QDate &analisi, const SelezioneDistinte &s, Validita v, bool saltoPagina)
    : t_(t), analisi_(analisi), s_(s), v_(v), salto_(saltoPagina)
{
}

void StampaEsplosione::riga(const QString &testoSelezioniDiba) { t_.DrawText(testoSelezioniDiba); }

void StampaEsplosione::riga(const FunzioniComuni::RigaReport &r) { FunzioniComuni::StampaRigaConCampi(t_, r.Testo, r.Campi); }

// Reads the page number from the printer object, so it has to run after nuovaPagina for the number
// to be that of the new page.
void StampaEsplosione::Intestazione_pagina()
{
    riga(QString(93, u'='));
    riga(u"=== ESPLOSIONE SCALARE                                 Data: "_s + dataTesto(analisi_) + u"    Pag. "_s
         + QString::number(t_.Page()));
    riga(QString(93, u'='));
    riga(u"Gr.Merc.: "_s + TestoGruppo(s_.gruppo, s_.sottogruppo) + u"   Da Distinta: "_s + s_.da + u"   A Distinta: "_s + s_.a
         + u"  Validità: "_s + TestoValidita(v_));
    riga(QString(93, u'-'));
    riga(u"Liv. Articolo                                        UM       Quantità TV TS SF Perc. ric."_s);
    riga(QString(93, u'-'));
}

// Closes a page, so it is printed before each page change in Distinta and once more by Chiudi.
void StampaEsplosione::Legenda()
{
    riga();
    riga();
    riga(QString(93, u'-'));
    riga(u"TV = Tipo di valoriz.: U = Ultimo costo di acqu., M = Prezzo medio,     S = Costo standard"_s);
    riga(u"                       1...99 = Prezzi di listino"_s);
    riga(u"TS = Tipo di scarico : N = Solo articolo,         0 = Solo componenti,  S = Articolo e comp."_s);
    riga(u"SF = Sfrido          : S = Il comp. e' sfrido,    N = Il componente non e' sfrido"_s);
    riga(QString(93, u'-'));
}

FunzioniComuni::RigaReport StampaEsplosione::SettaRiga(int livello, const QString &codice, const QString &descrizione,
                                                       const QString &um, double quantita, bool semilavorato, const QString &tv,
                                                       const QString &ts, const QString &sf, double ricarico)
{
    // A semi-finished item prints a quantity of zero whatever the explosion calculated.
    const QString q = FunzioniComuni::FormattaQuantita(semilavorato ? 0.0 : quantita);
    const QString r = QString::number(ricarico, 'f', 2).replace(u'.', u',');
    // The dots before the code show the depth: "ABC" at level 2 prints "002" and "..ABC". Dots and
    // code share 22 characters, so a 13-character code loses its last one at level 10.
    return FunzioniComuni::ComponiRiga({QString::number(livello).rightJustified(3, u'0'), colonna(QString(livello, u'.') + codice, 22),
                                        colonna(descrizione, 25), colonna(um, 2), FunzioniComuni::Cifre(q, 14), colonna(tv, 2),
                                        colonna(ts, 2), colonna(sf, 2), FunzioniComuni::Cifre(r, 6)},
                                       u" "_s);
}

namespace {

// Lets a lambda act as the visitor Esplodi expects. The function returns nothing, so Visita gives
// 0 for every node and the printing code cannot change that.
class VisitatoreStampa : public VisitatoreEsplosione {
public:
    explicit VisitatoreStampa(std::function<void(const NodoEsploso &)> f) : f_(std::move(f)) {}
    int Visita(const NodoEsploso &n) override
    {
        f_(n);
        return 0;
    }

private:
    std::function<void(const NodoEsploso &)> f_;
};

} // namespace

void StampaEsplosione::Distinta(const DistintaTrovata &d)
{
    riga();
    riga(u"000 "_s + d.codice + u' ' + d.descrizione);
    riga(QString(44, u'-'));
    // The blank line, the title and the rule count towards the page like the component rows.
    righe_ += 3;
    LettoreArticoli articoli;
    const int limite = VarianteStampa().livelloMassimo;
    VisitatoreStampa v([&](const NodoEsploso &n) {
        // A node beyond the limit is still printed; the flag only records that the limit was
        // passed, and is not cleared between bills.
        if (n.livello > limite)
            livelloSuperato_ = true;
        QString descrizione, um;
        // A component without an article keeps its row, with blank description and unit.
        if (articoli.Cerca(n.codice)) {
            descrizione = articoli.Campo(u"Descrizione articolo"_s);
            um = articoli.Campo(u"Unità di Misura"_s);
        }
        riga(SettaRiga(n.livello, n.codice, descrizione, um, n.quantita, n.tipo == u"S"_s, n.tipoValorizzazione,
                       n.tipoScarico, n.sfrido, n.ricarico));
        // The count restarts at each page, so the break follows the row that brings it past 58.
        // The legend must go out first, while the old page is still current.
        if (++righe_ > 58) {
            Legenda();
            nuovaPagina(t_, false);
            Intestazione_pagina();
            righe_ = 0;
        }
    });
    // The lambda holds references to `limite` and `articoli`, so both are declared before the
    // visitor and stay alive through the explosion.
    Esplodi(d.codice, VarianteStampa(), v);
    if (salto_) {
        Legenda();
        nuovaPagina(t_, false);
        Intestazione_pagina();
        righe_ = 0;
    }
}

void StampaEsplosione::Elabora(const DistintaTrovata &d)
{
    // The validity filter is applied here and not in ScorriDistinte, which only supplies the
    // dates.
    if (DistintaTenuta(v_, analisi_, d.inizio, d.fine))
        Distinta(d);
}

// To be called once, after the last bill: the legend still belongs to the open page, and EndDoc
// closes the document.
void StampaEsplosione::Chiudi()
{
    Legenda();
    t_.EndDoc();
}

StampaImplosione::StampaImplosione(clsTiplex &t, const QDate &dataSelezioniDiba, const SelezioneDistinte &s, const QString &daComp,
                                   const QString &aComp)
    : t_(t), data_(dataSelezioniDiba), s_(s), da_(daComp), a_(aComp)
{
}

void StampaImplosione::Intestazione_pagina()
{
    t_.DrawText(QString(93, u'='));
    t_.DrawText(u"=== IMPLOSIONE                                         Data: "_s + dataTesto(data_) + u"    Pag. "_s
                + QString::number(t_.Page()));
    t_.DrawText(QString(93, u'='));
    t_.DrawText(u"Gr.Merc.: "_s + TestoGruppo(s_.gruppo, s_.sottogruppo) + u" Da Distinta: "_s + s_.da + u"   A Distinta: "_s
                + s_.a);
    t_.DrawText(u"                    Da Compon.:"_s + da_ + u"  A Compon.:"_s + a_);
    t_.DrawText(QString(93, u'-'));
    t_.DrawText(u"Semilavorato (distinta base)                   Articolo componente"_s);
    t_.DrawText(QString(93, u'-'));
}

void StampaImplosione::Implodi(const DistintaTrovata &d)
{
    LettoreArticoli articoli;
    // Both ends are needed here: an empty upper end is not read as "no limit", because any
    // component code sorts after an empty text.
    const QString da = da_.trimmed(), a = a_.trimmed();
    for (const QString &componente : componentiDistinta(d.codice)) {
        if (componente < da || componente > a)
            continue;
        const QString descrizione = articoli.Cerca(componente) ? articoli.Campo(u"Descrizione articolo"_s) : QString();
        t_.DrawText(colonna(d.codice, 13) + u' ' + colonna(d.descrizione, 30) + u"   "_s + colonna(componente, 13) + u' '
                    + colonna(descrizione, 30));
        // Counts the lines of the whole print, while `righe_` restarts with each page.
        ++stampate_;
        // The 67th line completes the page; together with the 8 heading lines it makes the 75 that
        // IniziaListato fits.
        if (++righe_ > 66) {
            nuovaPagina(t_, true);
            Intestazione_pagina();
            righe_ = 0;
        }
    }
}

void StampaImplosione::Elabora(const DistintaTrovata &d)
{
    // A database error ends this bill only, so the caller can go on with the next; lines already
    // drawn stay on the page. The normal cursor is shown while the message is open, then the wait
    // cursor returns for the rest of the run.
    try {
        Implodi(d);
    } catch (const dao::DaoError &) {
        FunzioniComuni::CursoreNormale();
        FunzioniComuni::Avviso(u"Errore non gestito durante l'implosione!"_s, forms::vbExclamation);
        FunzioniComuni::CursoreAttesa();
    }
}

void StampaImplosione::Chiudi() { t_.EndDoc(); }

// ---------------------------------------------------------------- copy

QString CompletaLayout(const QString &layout) { return layout.toUpper().leftJustified(13, u'*', true); }

// Works position by position: a star keeps the old character and anything else replaces it. Layout
// "**X" on "A100" gives "A1X0". Stars beyond the end of the old code give blanks, which the trim
// removes at the end but not in the middle: "****-B" on "A1" gives "A1  -B".
QString NuovoCodice(const QString &layout, const QString &vecchio)
{
    QString r;
    const QString l = layout.leftJustified(13, u'*', true);
    for (int i = 0; i < 13; ++i)
        r += l[i] == u'*' ? (i < vecchio.size() ? vecchio[i] : u' ') : l[i];
    return r.trimmed();
}

// Returns false, with nothing written, when the new code already has an article or the old one has
// none; true after the copy is saved.
bool CreateArt(const QString &vecchio, const QString &nuovo)
{
    dao::Recordset rs = db().OpenRecordset(u"Anagrafica Articoli"_s, dao::dbOpenTable);
    rs.Index(u"PrimaryKey"_s);
    rs.Seek(u"="_s, {nuovo});
    if (!rs.NoMatch()) {
        rs.Close();
        return false;
    }
    rs.Seek(u"="_s, {vecchio});
    if (rs.NoMatch()) {
        rs.Close();
        return false;
    }
    const dao::Fields campi = rs.Fields();
    // The values are collected first because AddNew leaves the old record for a blank one, after
    // which the same fields would no longer show what is to be copied.
    QVector<std::pair<QString, vb::Variant>> valori;
    for (int i = 0; i < campi.Count(); ++i) {
        const dao::Field f = campi[i];
        const QString nome = f.Name();
        // The new article is nobody's record in use.
        if (nome == u"hwnd"_s || nome == u"ClientName"_s)
            continue;
        vb::Variant v = f.Value();
        // The key takes the new code. A Null text becomes an empty one where the field accepts it;
        // other Nulls are copied as they are.
        if (nome == u"Codice Articolo"_s)
            v = nuovo;
        else if (v.isNull() && (f.Type() == dao::dbText || f.Type() == dao::dbMemo) && f.AllowZeroLength())
            v = QString();
        valori << std::pair{nome, v};
    }
    rs.AddNew();
    for (const auto &[nome, v] : valori)
        rs(nome).setValue(v);
    rs.Update();
    rs.Close();
    return true;
}

namespace {

// Drives both the column list of the INSERT and the values read from each old row, so a field
// added here is copied without other changes. Bill code and row number stay out, as CopiaDistinta
// puts them in front.
const QStringList kCampiRiga = {u"Descrizione aggiuntiva"_s, u"Data creazione"_s, u"Inizio validità"_s, u"Fine validità"_s,
                                u"Codice scheda lavorazione"_s, u"Costo fisso"_s, u"Percentuale ricarico globale"_s,
                                u"Codice componente"_s, u"Unità di Misura"_s, u"Quantità"_s, u"Percentuale ricarico"_s,
                                u"Tipo valorizzazione"_s, u"Tipo scarico"_s, u"Sfrido"_s};

// A bill counts as existing when it has a row number 1, the same row ScorriDistinte finds it by.
bool esisteRiga1(const QString &codice)
{
    dao::Recordset rs = db().OpenRecordset(u"SELECT [Numero Riga] FROM [Distinte basi] WHERE [Codice distinta] = ? AND [Numero Riga] = 1"_s,
                                           dao::dbOpenSnapshot, 0, {codice});
    const bool c = !rs.Eof();
    rs.Close();
    return c;
}

} // namespace

EsitoCopia CopiaDistinta(const QVector<std::pair<QString, QString>> &coppie, const std::function<void(const QString &)> &avviso,
                         const std::function<void(const QString &)> &stato)
{
    // Each pair has its own transaction, so a failed copy leaves the earlier ones in place and the
    // loop goes on. The new code ends up in `esistenti`, `cicliche` or `errori`, or is counted in
    // `aggiunte`.
    EsitoCopia esito;
    // Built once for all rows: the two key columns and the 14 of kCampiRiga, with one placeholder
    // each, 16 in all.
    QString inserisci = u"INSERT INTO [Distinte basi] ([Codice distinta], [Numero Riga]"_s;
    QString segnaposti = u"?, ?"_s;
    for (const QString &c : kCampiRiga) {
        inserisci += u", ["_s + c + u']';
        segnaposti += u", ?"_s;
    }
    inserisci += u") VALUES ("_s + segnaposti + u')';
    const auto dire = [&avviso](const QString &t) {
        // Calling an empty std::function throws, so both callbacks are tested and may be left out.
        if (avviso)
            avviso(t);
    };
    for (const auto &[vecchio, nuovo] : coppie) {
        if (stato)
            stato(u"Creazione diba: "_s + nuovo);
        // An empty new code is refused in the same way as one already in use.
        if (nuovo.isEmpty() || esisteRiga1(nuovo)) {
            esito.esistenti << nuovo;
            dire(u"Nuovo codice distinta: "_s + nuovo + u"\r\r"_s
                 + u"Impossibile creare la distinta: distinta gia' esitinte!"_s);
            continue;
        }
        // Tells the handler below which message to show: it turns false only when creating the
        // article is what failed.
        bool articolo = true;
        try {
            // Declared inside the try so that an exception destroys it, unconfirmed, before the
            // handler runs and shows its message.
            modRete::Transazione tr;
            // A new code the old bill reaches would make a bill that contains
            // itself: nothing of it is written.
            if (FormaCiclo(nuovo, vecchio)) {
                esito.cicliche << nuovo;
                dire(u"Nuovo codice distinta: "_s + nuovo + u"\r\r"_s + QString::fromUtf8(Testi::kVarianteStessaDistinta));
                continue;   // rolled back as the scope ends
            }
            try {
                // The result is ignored on purpose of the flow: when the new code already has an
                // article, that article is kept and only the bill is written.
                CreateArt(vecchio, nuovo);
            } catch (const vb::Errore &) {
                articolo = false;
                throw;
            }
            // Every row of the old bill, past a gap in its numbers too, under the number it has.
            QVector<QVector<vb::Variant>> righe;
            FunzioniComuni::GruppoRighe vecchia(FunzioniComuni::GruppoDistinte());
            vecchia.Carica(vecchio, 0, [&](dao::Recordset &rs, int) {
                // The values must follow the placeholder order: new code, row number, then the
                // fields of kCampiRiga.
                QVector<vb::Variant> p{nuovo, rs(u"Numero Riga"_s).Value()};
                for (const QString &c : kCampiRiga)
                    p << rs(c).Value();
                righe << p;
            });
            // Writing starts once all rows are in memory, so the read never meets rows being added
            // to the same table. With dbFailOnError a refused row throws, and the article and the
            // rows before it are undone too.
            for (const QVector<vb::Variant> &p : std::as_const(righe))
                db().Execute(inserisci, dao::dbFailOnError, p);
            tr.Conferma();
            // Counted after the confirmation, so a copy that fails to commit is not included.
            ++esito.aggiunte;
        } catch (const vb::Errore &) {
            esito.errori << nuovo;
            forms::Beep();
            dire(articolo ? u"Errore non gestito durante la creazione\rdella nuove distinta. Ultima distinta elab.: "_s + nuovo
                          : u"Errore non gestito durante la creazione\rdel NUOVO ARTICOLO: "_s + nuovo);
        }
        modRete::RilasciaBlocchiDB();
    }
    return esito;
}

// ---------------------------------------------------------------- replacement

EsitoSostituzione Sostituisci(const QString &distinta, const QString &vecchio, const QString &nuovo, const QString &um)
{
    EsitoSostituzione esito;
    const QString v = vecchio.trimmed(), n = nuovo.trimmed();
    // The numbers of the bill's rows that hold the old component: every row,
    // past a gap in the numbers too.
    const auto righeDelVecchio = [&] {
        QVector<int> righe;
        FunzioniComuni::GruppoRighe gruppo(FunzioniComuni::GruppoDistinte());
        gruppo.Carica(distinta, 0, [&](dao::Recordset &rs, int) {
            if (testoSelezioniDiba(rs, u"Codice componente"_s).trimmed() == v)
                righe << rs(u"Numero Riga"_s).Value().toInt();
        });
        return righe;
    };
    // Spares a transaction, and the cycle test, for a bill that does not hold the old component.
    if (righeDelVecchio().isEmpty())
        return esito;
    // Read again in the write's transaction: the rows replaced are the rows
    // that hold the old component as the write finds them.
    modRete::InUnaTransazione([&](dao::Database &d) {
        const QVector<int> righe = righeDelVecchio();
        // A cycle refuses the whole bill: the count goes to `rifiutati`, no row is touched, and
        // the return leaves only the lambda.
        if (!righe.isEmpty() && FormaCiclo(distinta, n)) {
            esito.rifiutati = int(righe.size());
            return;
        }
        // Component and unit change together, while the quantity and the other fields of the row
        // stay as they were.
        for (int r : righe)
            d.Execute(u"UPDATE [Distinte basi] SET [Codice componente] = ?, [Unità di Misura] = ? "
                      "WHERE [Codice distinta] = ? AND [Numero Riga] = ?"_s,
                      dao::dbFailOnError, {n, um, distinta, r});
        esito.sostituiti = int(righe.size());
    });
    modRete::RilasciaBlocchiDB();
    return esito;
}

} // namespace bom
