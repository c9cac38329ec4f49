/*
 * Values an article's stock on hand by the inventory method asked for. The call by article code
 * reads the two records into a DatiValorizzazione and hands it to the overload that does the
 * arithmetic; a caller that has filled the data itself starts at that overload. The averages and
 * the unit costs go through valoreEsatto, in whole numbers when decimals are asked for. LIFO and
 * FIFO instead rebuild yearly layers in doubles from the article's texts and are rounded at the
 * end. Nothing is kept between calls.
 */
#include "FunzioniComuniValorizzazione.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniScorte.h"
#include "GiacenzaEsatta.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include <algorithm>
#include <vector>

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

// One yearly record of a layer text: the year and its quantity and amount.
struct Strato {
    int anno = 0;
    double quantita = 0;
    // The meaning depends on the text it comes from: valoreLifo takes it as the worth of the whole
    // year's stock, valoreFifo as the price of one unit.
    double importo = 0;
};

// The recorded years of a "Lifo" or "Fifo" text (FunzioniComuniScorte.h):
// records without a year are left out; of two records of one year the first
// counts. In the order of the years, oldest first.
std::vector<Strato> leggiStrati(const QString &testo)
{
    std::vector<Strato> strati;
    for (const RecordStrato &r : LeggiStrati(testo)) {
        const Strato s{r.numeroAnno(), r.numeroQuantita(), r.numeroImporto()};
        // The check looks at the years already kept, so it must run before the sort: the order of
        // the text decides which of two equal years stays.
        if (s.anno <= 0 || std::any_of(strati.begin(), strati.end(), [&](const Strato &a) { return a.anno == s.anno; }))
            continue;
        strati.push_back(s);
    }
    std::stable_sort(strati.begin(), strati.end(), [](const Strato &a, const Strato &b) { return a.anno < b.anno; });
    return strati;
}

// A layer of stock: a quantity and what it is worth.
struct Lotto {
    double quantita = 0;
    double valore = 0;
};

double quantitaLotti(const std::vector<Lotto> &lotti)
{
    double q = 0;
    for (const Lotto &l : lotti)
        q += l.quantita;
    return q;
}

double valoreLotti(const std::vector<Lotto> &lotti)
{
    double v = 0;
    for (const Lotto &l : lotti)
        v += l.valore;
    return v;
}

// Takes `quantita` from the newest layers, each at its unit value.
void prelevaDaiRecenti(std::vector<Lotto> &lotti, double quantita)
{
    while (quantita > 0 && !lotti.empty()) {
        Lotto &ultimo = lotti.back();
        // A layer that is used up goes whole, with its value, so no remnant of a division stays
        // behind. Taking more than the layers hold just empties them.
        if (ultimo.quantita <= quantita) {
            quantita -= ultimo.quantita;
            lotti.pop_back();
        } else {
            // The value must be lowered before the quantity, because the unit value is worked out
            // from both. A layer of 10 worth 50, less 4, becomes 6 worth 30.
            ultimo.valore -= ultimo.valore / ultimo.quantita * quantita;
            ultimo.quantita -= quantita;
            quantita = 0;
        }
    }
}

// This year's figures of the stock record.
struct Anno {
    double esistenza = 0;
    double qtaIniziale = 0, valIniziale = 0;
    double qtaCaricata = 0, valCaricato = 0;   // loads and other loads; load value
    // This year's average load cost; without loads, the average of initial
    // stock and loads.
    double costoMedio() const
    {
        if (qtaCaricata > 0)
            return valCaricato / qtaCaricata;
        // Reached only when the loads are not above 0, so the initial stock carries the average; a
        // total that is not above 0 gives a cost of 0 instead of a division by it.
        const double q = qtaIniziale + qtaCaricata;
        return q > 0 ? (valIniziale + valCaricato) / q : 0;
    }
};

double valoreLifo(const QString &testo, const Anno &anno)
{
    std::vector<Lotto> lotti;
    const std::vector<Strato> strati = leggiStrati(testo);
    // The initial stock stands in only when no year at all could be read; otherwise the recorded
    // years alone build the layers.
    if (strati.empty() && anno.qtaIniziale > 0)
        lotti.push_back({anno.qtaIniziale, anno.valIniziale});
    for (const Strato &s : strati) {
        const double q = quantitaLotti(lotti);
        // A year that closed with no stock wipes out the older layers, and the next year with
        // stock starts a new bottom layer at its full recorded value.
        if (s.quantita <= 0)
            lotti.clear();
        else if (lotti.empty())
            lotti.push_back({s.quantita, s.importo});
        else if (s.quantita > q)
            lotti.push_back({s.quantita - q, std::max(0.0, s.importo - valoreLotti(lotti))});
        else
            prelevaDaiRecenti(lotti, q - s.quantita);
    }
    const double q = quantitaLotti(lotti);
    // Compares today's stock with the last recorded one: 15 on hand against layers of 12 worth 62
    // adds 3 at this year's average cost; at 7 each that gives 83.
    if (anno.esistenza > q)
        return valoreLotti(lotti) + (anno.esistenza - q) * anno.costoMedio();
    prelevaDaiRecenti(lotti, q - anno.esistenza);
    return valoreLotti(lotti);
}

double valoreFifo(const QString &testo, const Anno &anno)
{
    // The loads, newest first: this year's, then the recorded years'.
    std::vector<std::pair<double, double>> carichi;   // quantity, unit price
    if (anno.qtaCaricata > 0)
        carichi.push_back({anno.qtaCaricata, anno.valCaricato / anno.qtaCaricata});
    const std::vector<Strato> strati = leggiStrati(testo);
    for (auto s = strati.rbegin(); s != strati.rend(); ++s)
        if (s->quantita > 0)
            carichi.push_back({s->quantita, s->importo});
    double resto = anno.esistenza, valore = 0, prezzo = 0;
    for (const auto &[quantita, prezzoUnitario] : carichi) {
        if (resto <= 0)
            break;
        // For 12 on hand, loads of 5 at 3 and then 4 at 2.5 give 15 + 10; the 3 left over at an
        // initial unit value of 2 add 6, so 31 in all.
        const double presa = std::min(resto, quantita);
        valore += presa * prezzoUnitario;
        resto -= presa;
        prezzo = prezzoUnitario;
    }
    // The price is still 0 when there were no loads, so stock with neither loads nor initial stock
    // is worth 0.
    if (resto > 0)
        valore += resto * (anno.qtaIniziale > 0 ? anno.valIniziale / anno.qtaIniziale : prezzo);
    return valore;
}

double quoziente(double valore, double quantita) { return quantita > 0 ? valore / quantita : 0; }

} // namespace

ArticoloDaValorizzare LeggiDatiValorizzazione(const QString &articolo)
{
    RecordLetto art(u"Anagrafica Articoli"_s, {articolo});
    RecordLetto stock(u"Contabile Articoli"_s, {articolo});
    ArticoloDaValorizzare a;
    // The two flags tell a missing record from one full of zeros, as the figures of a missing
    // record simply keep their 0 defaults.
    a.articolo = art.trovato();
    a.stock = stock.trovato();
    DatiValorizzazione &d = a.dati;
    if (a.stock) {
        auto s = [&](const QString &campo) { return stock.valore(campo, 0).toDouble(); };
        d.qtaIniziale = s(u"Quantità Giacenza Iniziale"_s);
        d.valIniziale = s(u"Valore Giacenza Iniziale"_s);
        d.qtaCarichi = s(u"Quantità Carichi"_s);
        d.qtaAltriCarichi = s(u"Quantità altri Carichi"_s);
        d.valCarichi = s(u"Valore Carichi"_s);
        d.qtaScarichi = s(u"Quantità Scarichi"_s);
        d.qtaAltriScarichi = s(u"Quantità altri Scarichi"_s);
    }
    if (a.articolo) {
        auto v = [&](const QString &campo) { return art.valore(campo, 0).toDouble(); };
        d.ultimoCosto = v(u"Ultimo costo acquisto"_s);
        d.penultimoCosto = v(u"Penultimo costo acquisto"_s);
        d.costoStandard = v(u"Costo Standard"_s);
        d.qtaCarUltimoMese = v(u"Qta car ultimo mese"_s);
        d.valCarUltimoMese = v(u"Val car ultimo mese"_s);
        d.lifo = art.valore(u"Lifo"_s, QString()).toString();
        d.fifo = art.valore(u"Fifo"_s, QString()).toString();
    }
    return a;
}

double DatiValorizzazione::esistenza() const
{
    return SommaQuantita({qtaIniziale, qtaCarichi, qtaAltriCarichi}, {qtaScarichi, qtaAltriScarichi});
}

Variant ValorizzaArticolo(const QString &articolo, int metodo, std::optional<int> decimali)
{
    const ArticoloDaValorizzare a = LeggiDatiValorizzazione(articolo);
    // Decided before the method is looked at, so an unlisted method number gives 0, not Empty, for
    // an article that lacks one of its records.
    if (!a.articolo || !a.stock)
        return 0.0;
    return ValorizzaArticolo(a.dati, metodo, decimali);
}

namespace {

// The value of the stock at the amounts `valori` (added) for each `quantita`
// (a value over a quantity; a unit cost over 1), rounded once to `decimali`;
// without, or beyond the digits, the doubles' product, rounded when asked.
// 0 when the quantity is not above 0.
double valoreEsatto(std::initializer_list<double> valori, double quantita, double esistenza, std::optional<int> decimali)
{
    double valore = 0;
    for (double v : valori)
        valore += v;
    if (decimali) {
        InteroEsatto somma = 0;
        bool importi = true;
        for (double v : valori) {
            const std::optional<InteroEsatto> d = Decimillesimi(Variant(v));
            // One amount outside the exact range drops the whole exact path; a sum of only the
            // others would be wrong.
            importi = importi && d;
            if (d)
                somma += *d;
        }
        const std::optional<InteroEsatto> q = Miliardesimi(quantita), e = Miliardesimi(esistenza);
        // The multiplication comes before the division and only the result is rounded. A value of
        // 10 over 3 units, for a stock of 2, gives 6.67 at two decimals; an average first rounded
        // to 3.33 would give 6.66.
        if (importi && q && e)
            if (const std::optional<vb::Currency> v = ValoreInProporzione(somma, *e, *q, *decimali))
                return v->toDouble();
    }
    const double d = quoziente(valore, quantita) * esistenza;
    return decimali ? ArrotondaDecimali(d, *decimali) : d;
}

} // namespace

Variant ValorizzaArticolo(const DatiValorizzazione &d, int metodo, std::optional<int> decimali)
{
    Anno anno;
    anno.qtaIniziale = d.qtaIniziale;
    anno.valIniziale = d.valIniziale;
    // The other loads count in the quantity, while valCaricato holds only the value of the loads,
    // so they lower the average: 10 loaded for 50 plus 2.5 of other loads cost 4 each, not 5.
    anno.qtaCaricata = SommaQuantita({d.qtaCarichi, d.qtaAltriCarichi});
    anno.valCaricato = d.valCarichi;
    anno.esistenza = d.esistenza();

    double valore = 0;
    switch (metodo) {
    case PrezzoMedioAnno:
        valore = valoreEsatto({anno.valCaricato}, anno.qtaCaricata, anno.esistenza, decimali);
        break;
    case PrezzoMedioPonderato:
        valore = valoreEsatto({anno.valIniziale, anno.valCaricato}, SommaQuantita({anno.qtaIniziale, anno.qtaCaricata}),
                              anno.esistenza, decimali);
        break;
    case MaggioreUltimi2Costi:
        // A unit cost is passed as a value over a quantity of 1, so the costs and the averages
        // share one calculation.
        valore = valoreEsatto({d.penultimoCosto > d.ultimoCosto ? d.penultimoCosto : d.ultimoCosto}, 1, anno.esistenza, decimali);
        break;
    case CostoStandardArticolo:
        valore = valoreEsatto({d.costoStandard}, 1, anno.esistenza, decimali);
        break;
    case Lifo:
        valore = anno.esistenza > 0 ? valoreLifo(d.lifo, anno) : 0;
        break;
    case Fifo:
        valore = anno.esistenza > 0 ? valoreFifo(d.fifo, anno) : 0;
        break;
    case ValoreNormale:
        valore = valoreEsatto({d.valCarUltimoMese}, d.qtaCarUltimoMese, anno.esistenza, decimali);
        break;
    default:
        return {};
    }
    // The other methods come out of valoreEsatto already rounded; the layer methods stay unrounded
    // up to here.
    if (decimali && (metodo == Lifo || metodo == Fifo))
        valore = ArrotondaDecimali(valore, *decimali);
    // A stock below zero makes the product negative: -3 at a cost of 2 is -6, and is returned as
    // 0.
    return valore < 0 ? 0.0 : valore;
}

} // namespace FunzioniComuni
