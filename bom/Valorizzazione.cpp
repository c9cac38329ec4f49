/*
 * Values a bill of materials and prints the result. RigheValorizzazione explodes the bill into
 * rows of text cells, parents before their components, with costs filled in but assemblies still
 * without a value. ValoreDiba then adds the rows up from the deepest level and writes each
 * assembly's value into its row, so it has to run before StampaValorizzazione if those values are
 * to be printed. Numbers shown in a cell are also kept unrounded beside its text, and calculations
 * use them until the text changes.
 */
#include "Valorizzazione.h"
#include "Contesto.h"
#include "Esplosione.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniStampa.h"
#include "ModFormattazioneCampi.h"
#include "clsTiplex.h"
#include <QDate>
#include <algorithm>

namespace bom {

using namespace Qt::Literals::StringLiterals;
namespace fc = FunzioniComuni;

// The decimals come from the current context at each call, so texts made under different settings
// can differ for the same value.
QString TestoValore(double valore) { return fc::FormattaDecimali(valore, fc::Contesto().DecimaliImporti); }

namespace {

double numeroValorizzazione(const QString &t) { return ModFormattazioneCampi::ConvertiNumero(t.trimmed()); }

} // namespace

// Keeps the text together with the figure, so that Numero can tell whether the cell has been
// overwritten since. The column must already exist in the row.
void RigaValorizzazione::Mostra(int colonna, double figura, const QString &testo)
{
    (*this)[colonna] = testo;
    figure_.insert(colonna, {testo, figura});
}

// The exact figure counts only while the cell holds the text it was shown with. A quantity of
// 1.2345 shown with two decimals still gives 1.2345, but once the cell is edited the new text is
// converted. A column past the end gives 0.
double RigaValorizzazione::Numero(int colonna) const
{
    if (colonna >= size())
        return 0;
    const QString &testo = at(colonna);
    if (const auto f = figure_.constFind(colonna); f != figure_.cend() && f->first == testo)
        return f->second;
    return numeroValorizzazione(testo);
}

namespace {

class VisitatoreValorizzazione : public VisitatoreEsplosione {
public:
    QVector<RigaValorizzazione> righe;
    CostiNodi costi;

    // Adds one row per node and answers the number of rows so far, so the first node gets 1.
    int Visita(const NodoEsploso &n) override
    {
        RigaValorizzazione r(kColonneValorizzazione);
        const bool radice = n.livello == 0;
        // The root is not a component of anything, so it has no valuation type, and the cells that
        // describe a link to a parent stay empty.
        const QString tv = radice ? QString() : n.tipoValorizzazione;
        const ArticoloNodo a = costi.Leggi(n.codice, tv);
        // The level is coded as one dot per step after the type: a "C" at level 2 becomes "C..".
        // LivelloRiga counts it back from the length, which needs a type of one character.
        r[colLivello] = n.tipo + QString(n.livello, u'.');
        r[colCodice] = n.codice;
        r[colDescrizione] = a.descrizione;
        r[colUM] = a.um;
        r.Mostra(colQuantita, n.quantita, fc::FormattaQuantita(n.quantita));
        r[colFornitore] = a.fornitore;
        // For a component the cost is its unit value; for other nodes it is the labour cost, and
        // their value stays empty until ValoreDiba fills it.
        r.Mostra(n.tipo == u"C"_s ? colValore : colCostoLavorazione, a.costo, TestoValore(a.costo));
        r[colDescrizioneLavorazione] = fc::DescrizioneAggiuntivaDistinta(n.codice);
        r[colMarcato] = u"0"_s;
        if (!radice) {
            r[colTipoScarico] = n.tipoScarico;
            r[colTipoValorizzazione] = n.tipoValorizzazione;
            r[colRicarico] = TestoValore(n.ricarico);
            r[colSfrido] = n.sfrido;
        }
        righe << r;
        return int(righe.size());
    }
};

} // namespace

QVector<RigaValorizzazione> RigheValorizzazione(const QString &articolo, const QString &valorizzazioneForzata,
                                                const QString &scaricoForzato)
{
    VisitatoreValorizzazione v;
    Esplodi(articolo, VarianteValorizzazione(), v, 1, valorizzazioneForzata, scaricoForzato);
    return v.righe;
}

// The text's length less the type letter: "C.." gives 2, while an empty row or a blank cell gives
// -1.
int LivelloRiga(const RigaValorizzazione &r) { return r.isEmpty() ? -1 : int(r[colLivello].trimmed().size()) - 1; }

// Each pass sums one level and hands the sum to the parents one level up. Components of 2 at 5 and
// 3 at 4 make 22; a parent of quantity 1 with labour 1.5 becomes 23.5 when `costiSemilavorati` is
// true. The pass at level 0 leaves the root's value as the result; no rows give 0.
double ValoreDiba(QVector<RigaValorizzazione> &righe, bool costiSemilavorati)
{
    int profondo = 0;
    for (const RigaValorizzazione &r : righe)
        profondo = std::max(profondo, LivelloRiga(r));
    // The two discounts compound: 10 and 5 leave 0.9 * 0.95 = 0.855 of the price.
    const auto sconti = [](const RigaValorizzazione &r) { return (1 - r.Numero(colSconto1) / 100) * (1 - r.Numero(colSconto2) / 100); };
    double totale = 0;
    for (int livello = profondo; livello >= 0; --livello) {
        // True while a sum waits for its parent; without it a node that has no components would
        // have its value overwritten with 0.
        bool sommati = false;
        // From the bottom up, because a parent stands above its components: the first row one
        // level higher that is met after them is their own parent.
        for (auto i = righe.size() - 1; i >= 0; --i) {
            RigaValorizzazione &r = righe[i];
            const int l = LivelloRiga(r);
            if (l == livello) {
                if (r[colLivello].trimmed().startsWith(u'C'))
                    totale += r.Numero(colQuantita) * r.Numero(colValore) * sconti(r);
                else
                    totale += r.Numero(colValore);
                sommati = true;
            } else if (l == livello - 1 && sommati) {
                if (costiSemilavorati)
                    totale += r.Numero(colQuantita) * r.Numero(colCostoLavorazione) * sconti(r);
                // Written as plain text, so the next level adds the value as rounded for display.
                r[colValore] = TestoValore(totale);
                totale = 0;
                sommati = false;
            }
        }
    }
    return totale;
}

// ---------------------------------------------------------------- print

namespace {

// The lowest position at which a row may start. With steps of 4, the first page holds 39 rows from
// 26, the following ones 41 from 18.
constexpr double kFondo = 180;

class PaginaValorizzazione {
public:
    explicit PaginaValorizzazione(clsTiplex &t) : t_(t) {}

    void testo(double x, double y, const QString &s, const QString &font, float dimensione, bool grassetto = false)
    {
        // The font is set for each text because the figures and the footers change it on the same
        // printer object.
        t_.setFontName(font);
        t_.setFontSize(dimensione);
        t_.setFontBold(grassetto);
        t_.setCurrentX(float(x));
        t_.setCurrentY(float(y));
        t_.DrawText(s);
    }

    // A figure right-aligned in 14 columns from `x` in Courier New 8 bold,
    // whole: a longer one smaller over them (FunzioniComuni::StampaCifre).
    void cifre(double x, double y, const QString &s)
    {
        t_.setFontName(u"Courier New"_s);
        t_.setFontSize(8);
        t_.setFontBold(true);
        fc::StampaCifre(t_, x, y, s, 14);
    }

    void intestazione()
    {
        t_.setDrawWidth(4);
        t_.DrawLine(0, 3, 280, 8, {}, u"B"_s);
        t_.setDrawWidth(2);
        t_.DrawLine(0, 8, 280, 16, {}, u"B"_s);
        testo(3, 3, u" STAMPA VALORIZZATA DISTINTE BASI ANALITICA "_s, u"Courier New"_s, 12, true);
        // Leaves the thin line in force for the rules drawn later on the page.
        t_.setDrawWidth(1);
        testo(205, 4,
              u"Data di stampa: "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s) + u"  Pag. "_s
                  + QString::number(t_.Page()).rightJustified(4, u' '),
              u"Courier New"_s, 8);
        const std::pair<double, const char *> teste[] = {{1, "T"}, {5, "Codice"}, {26, "Descrizione"}, {95, "UM"},
                                                           {115, "Q.tà"}, {126, "Costo materie p."}, {156, "Fornit./Terzista"},
                                                           {195, "Costo Lavor."}, {216, "Descr Lavor.(agg.)"}, {260, "Totali"}};
        for (const auto &[x, s] : teste)
            testo(x, 11, QString::fromUtf8(s), u"Courier New"_s, 8, true);
    }

    // The footer of a page another one follows, then the next page's heading.
    void chiudiPagina(double y)
    {
        t_.setFontBold(true);
        t_.DrawLine(0, y + 6, 280, y + 6);
        testo(5, y + 8, fc::RigaElaborataPresso(false) + u"                     Segue ---> "_s, u"Courier New"_s, 8, true);
        t_.NewPage();
        // The settings are restored after the page change and before the heading is drawn. The
        // caller must then move its own position back to 18.
        fc::ReimpostaStampa(t_);
        intestazione();
    }

private:
    clsTiplex &t_;
};

} // namespace

// Answers false when no row has a code. The heading is drawn by then but EndDoc has not been
// called, so closing the document is left to the caller.
bool StampaValorizzazione(clsTiplex &t, const QString &articolo, const QVector<RigaValorizzazione> &righe,
                          const QString &valoreDiba, TipoStampaValorizzazione tipo)
{
    PaginaValorizzazione p(t);
    p.intestazione();
    p.testo(0, 22, u"Distinta: "_s + articolo + u' ' + fc::DescrizioneArticolo(articolo), u"Courier New"_s, 8, true);
    double y = 26;
    int stampate = 0;
    for (const RigaValorizzazione &r : righe) {
        // Skipped rows take no space and do not count as printed.
        if (r.size() < kColonneValorizzazione || r[colCodice].trimmed().isEmpty())
            continue;
        if (y > kFondo) {
            p.chiudiPagina(y);
            y = 18;
        }
        const int livello = std::max(0, LivelloRiga(r));
        const bool componente = r[colLivello].trimmed().startsWith(u'C');
        const double q = r.Numero(colQuantita);
        const double valore = r.Numero(colValore);
        const double costo = r.Numero(colCostoLavorazione);
        // An assembly's value is for its whole quantity: 30 for 4 pieces gives 7.5 each. A
        // quantity of zero gives 0 instead of a division by zero.
        const double unitario = componente ? valore : (q > 0 ? valore / q : 0);
        const double riga = componente ? unitario * q + costo * q : unitario * q;
        const QString fornitore = r[colFornitore].trimmed();
        p.testo(1, y, r[colLivello].trimmed().left(1), u"Arial"_s, 7, true);
        p.testo(4, y, r[colCodice], u"Courier New"_s, 8, true);
        p.testo(26 + 2 * livello, y, r[colDescrizione], u"Arial"_s, 7, true);
        p.testo(95, y, r[colUM], u"Courier New"_s, 8, true);
        p.cifre(99, y, fc::FormattaQuantita(q));
        p.cifre(129, y, TestoValore(unitario));
        p.testo(156, y, fornitore, u"Arial"_s, 7, true);
        if (!fornitore.isEmpty())
            p.testo(166, y, fc::RagioneSociale(fornitore, u"F"_s).left(14), u"Arial"_s, 7, true);
        p.cifre(189, y, r[colCostoLavorazione].trimmed());
        p.testo(215, y, r[colDescrizioneLavorazione].left(21), u"Courier New"_s, 8, true);
        // Totals move left by 2 per level while descriptions move right, so level 3 prints at 249
        // and the root at 255.
        p.cifre(255 - 2 * livello, y, TestoValore(riga));
        y += 4;
        ++stampate;
    }
    if (stampate == 0)
        return false;
    // The loop changes page only before a row, so a page filled by the last row is closed here.
    if (y > kFondo) {
        p.chiudiPagina(y);
        y = 18;
    }
    const bool analitica = tipo == TipoStampaValorizzazione::Analitica;
    t.DrawLine(0, y + 2, analitica ? 278 : 185, y + 2);
    double yTotale = y + 4;
    // The total needs 4 more below the rule: with y at 178 the analytic print moves it to a new
    // page, while the other type prints it at 182.
    if (analitica && y + 4 > kFondo) {
        p.chiudiPagina(y);
        yTotale = 18;
    }
    p.testo(235, yTotale, u"TOTALE: "_s + valoreDiba, u"Courier New"_s, 8, true);
    t.DrawLine(0, 190, 278, 190);
    p.testo(5, 192, fc::RigaElaborataPresso(false), u"Courier New"_s, 8, true);
    t.EndDoc();
    return true;
}

} // namespace bom
