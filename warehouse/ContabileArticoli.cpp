/*
 * Works out an article's stock, average prices and values from its progressive totals, lays them
 * out as the printed accounting list, and stores an article's reorder figures. For the list,
 * StampaContabile gives the report engine a callback that filters each record by code;
 * RigheContabile then reads the progressives, passes them through calcoli_articolo and formats the
 * lines. The arithmetic touches no database, so it can be used on progressives from elsewhere. The
 * one piece of shared state is a process-wide hook that runs before each reorder write.
 */
#include "ContabileArticoli.h"

#include "Contesto.h"
#include "dao.h"
#include "vb.h"
#include "FunzioniComuniFormattazione.h"
#include "GiacenzaEsatta.h"
#include "Listato.h"
#include <optional>

namespace warehouse {

namespace {

// Returned by reference so that ImpostaGuastoRiordino can replace the function ScriviRiordino
// calls. It starts empty, which tests as false, so nothing runs until one is set.
std::function<void()> &guastoRiordino()
{
    static std::function<void()> g;
    return g;
}

// The body starts under an empty line at 29 mm (a line of Courier New 9 is
// about 3.6 mm).
constexpr double kYCorpo = 32.6;

// A negative denominator gives 0 just as zero does, so loads reversed below zero yield no average
// price instead of one with a misleading sign.
double quoziente(double a, double b) { return b > 0 ? a / b : 0; }

using FunzioniComuni::InteroEsatto;

} // namespace

// Computes everything in doubles first, then replaces stock, availability and their two values
// with exact results where the inputs allow. With 10 initial pieces worth 100, 30 loaded for 500
// and 15 sold for 300, stock is 25, the average load price 600 / 40 = 15, the average sale price
// 20 and the stock value 375.
FigureArticolo calcoli_articolo(const ProgressiviArticolo &p, int decimaliValori)
{
    FigureArticolo f;
    // Other loads add quantity but have no value of their own, so they lower the average load
    // price: 10 more pieces in the example above make it 600 / 50 = 12.
    const double caricata = p.qgi + p.qc + p.qac;
    f.esistenza = caricata - p.qs - p.qas;
    f.disponibilita = f.esistenza - p.qi + p.qo;
    f.prezzoMedioVendita = quoziente(p.vs.toDouble(), p.qs);
    f.prezzoMedioCarico = quoziente(p.vgi.toDouble() + p.vc.toDouble(), caricata);
    f.ricarico = f.prezzoMedioVendita - f.prezzoMedioCarico;
    // The same difference is measured against cost here and against the sale price on the next
    // line: 5 on 15 is 33.33%, 5 on 20 is 25%.
    f.percRicarico = quoziente(100 * f.ricarico, f.prezzoMedioCarico);
    f.percMargine = quoziente(100 * f.ricarico, f.prezzoMedioVendita);
    f.valMedioOrdinato = quoziente(p.vo.toDouble(), p.qo);
    f.valMedioImpegnato = quoziente(p.vi.toDouble(), p.qi);
    f.valorePrezzoMedio = f.prezzoMedioCarico * f.esistenza;
    f.valoreDisponibilita = f.prezzoMedioCarico * f.disponibilita;

    // The same on the digits shown (FunzioniComuni::Miliardesimi), whenever
    // every quantity has them within 10^20 and the values are amounts; else
    // the doubles above.
    const std::optional<InteroEsatto> vgi = FunzioniComuni::Decimillesimi(p.vgi), vc = FunzioniComuni::Decimillesimi(p.vc);
    if (!vgi || !vc)
        return f;
    // The order of this array is what the indexes below rely on: 0 to 2 are loads, 3 and 4
    // unloads, 5 committed, 6 ordered.
    std::optional<InteroEsatto> q[7];
    const double quantita[7] = {p.qgi, p.qc, p.qac, p.qs, p.qas, p.qi, p.qo};
    // No figure is overwritten until all seven quantities have converted, so stock and
    // availability are both exact or both doubles.
    for (int i = 0; i < 7; ++i)
        if (!(q[i] = FunzioniComuni::Miliardesimi(quantita[i])))
            return f;
    const InteroEsatto carico = *q[0] + *q[1] + *q[2];
    const InteroEsatto esistenza = carico - *q[3] - *q[4];
    const InteroEsatto disponibilita = esistenza - *q[5] + *q[6];
    f.esistenza = FunzioniComuni::DaMiliardesimi(esistenza);
    f.disponibilita = FunzioniComuni::DaMiliardesimi(disponibilita);
    // The total value and the quantities are passed on, not the average price, which is already a
    // rounded double. When no result comes back, that value keeps its double from above.
    const InteroEsatto valoreCarichi = *vgi + *vc;
    if (const auto v = FunzioniComuni::ValoreInProporzione(valoreCarichi, esistenza, carico, decimaliValori))
        f.valorePrezzoMedio = *v;
    if (const auto v = FunzioniComuni::ValoreInProporzione(valoreCarichi, disponibilita, carico, decimaliValori))
        f.valoreDisponibilita = *v;
    return f;
}

// The assertion ties the three zeros of the pattern to kDecimaliFigure, so changing one alone
// stops the build. Padding never truncates: 9,999,999,999.000 fills the 17 characters exactly and
// anything longer pushes the column out.
QString TestoFigura(const vb::Variant &valore)
{
    static_assert(kDecimaliFigure == 3);
    return vb::Format(valore, QStringLiteral("###,###,###,##0.000")).rightJustified(17);
}

QString TestoPercentuale(double valore) { return vb::Format(valore, QStringLiteral("##0.00")).rightJustified(7); }

// The three slots are compared by date, with no assumption about their order. The result is Null
// when all of them are.
vb::Variant UltimoAcquisto(const dao::Recordset &articolo)
{
    vb::Variant ultima;
    for (int i = 1; i <= 3; ++i) {
        const vb::Variant d = articolo(QStringLiteral("Data Ultimo Acquisto %1").arg(i)).Value();
        if (!d.isNull() && (ultima.isNull() || d.toDate() > ultima.toDate()))
            ultima = d;
    }
    return ultima;
}

// The hook runs before the table is opened, so an exception from it leaves the article untouched.
// A code that is not found writes nothing.
void ScriviRiordino(const QString &articolo, const RiordinoArticolo &riordino)
{
    if (guastoRiordino())
        guastoRiordino()();
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(QStringLiteral("Anagrafica Articoli"), dao::dbOpenTable);
    // Seek works on the current index, so this must come first.
    rs.Index(QStringLiteral("PrimaryKey"));
    rs.Seek(QStringLiteral("="), {vb::Variant(articolo)});
    if (!rs.NoMatch()) {
        rs.Edit();
        rs(QStringLiteral("Lotto Riordino")) = riordino.lotto;
        rs(QStringLiteral("Scorta Minima")) = riordino.minima;
        rs(QStringLiteral("Scorta Massima")) = riordino.massima;
        rs.Update();
    }
    rs.Close();
}

// Null fields count as zero. Values stay Variants, with a Currency zero for Null, so that
// calcoli_articolo can convert them exactly instead of receiving doubles.
ProgressiviArticolo ProgressiviContabile(const dao::Recordset &rs)
{
    const auto n = [&rs](const char *nome) {
        const vb::Variant v = rs(QString::fromUtf8(nome)).Value();
        return v.isNull() ? 0.0 : v.toDouble();
    };
    const auto c = [&rs](const char *nome) {
        const vb::Variant v = rs(QString::fromUtf8(nome)).Value();
        return v.isNull() ? vb::Variant(vb::Currency()) : v;
    };
    // Designated initializers must follow the declaration order of the struct's fields.
    return {.qgi = n("Quantità Giacenza Iniziale"), .vgi = c("Valore Giacenza Iniziale"), .qc = n("Quantità Carichi"),
            .qac = n("Quantità altri Carichi"), .vc = c("Valore Carichi"), .qs = n("Quantità Scarichi"),
            .qas = n("Quantità altri Scarichi"), .vs = c("Valore Scarichi"), .qi = n("Quantità Impegnato"),
            .vi = c("Valore Impegnato"), .qo = n("Quantità Ordinato"), .vo = c("Valore Ordinato")};
}

QVector<FunzioniComuni::RigaReport> RigheContabile(const dao::Recordset &rs)
{
    const auto campo = [&rs](const char *nome, int larghezza = 14) {
        return FunzioniComuni::Cifre(FunzioniComuni::FormattaCampo(rs(QString::fromUtf8(nome))).toString(), larghezza);
    };
    // Existence and availability as the stock window computes them from the
    // progressives, which posting keeps (the stored "Quantità Esistenza" and
    // "Quantità Disponibilità" only a save from that window writes); their
    // values at the average load price, as its "Val. a prz medio". Each is
    // formatted as its field's type.
    const FigureArticolo f = calcoli_articolo(ProgressiviContabile(rs), FunzioniComuni::Contesto().DecimaliImporti);
    const auto figura = [&rs](const char *nome, const vb::Variant &valore) {
        return FunzioniComuni::Cifre(FunzioniComuni::FormattaCampo(valore, rs(QString::fromUtf8(nome)).Type()).toString(), 14);
    };
    const auto riga = [&campo](std::initializer_list<const char *> nomi) {
        QVector<FunzioniComuni::PezzoRiga> parti;
        for (const char *n : nomi)
            parti << campo(n);
        return parti;
    };
    QString codice = FunzioniComuni::FormattaCampo(rs(QStringLiteral("Codice Articolo"))).toString();
    QString descrizione = FunzioniComuni::FormattaCampo(rs(QStringLiteral("Descrizione articolo"))).toString();
    const QString sp(1, QLatin1Char(' '));
    // The order of the fields in the three figure lines must match the heading rows in
    // StampaContabile. The empty last line separates one article from the next.
    return {
        FunzioniComuni::RigaReport{FunzioniComuni::AllineaSinistra(codice, 13) + QLatin1Char(' ')
                                   + FunzioniComuni::AllineaSinistra(descrizione, 30)},
        FunzioniComuni::ComponiRiga(riga({"Quantità Giacenza Iniziale", "Valore Giacenza Iniziale", "Quantità Carichi",
                                          "Quantità altri Carichi", "Valore Carichi", "Quantità Scarichi"}),
                                    sp),
        FunzioniComuni::ComponiRiga(riga({"Quantità altri Scarichi", "Valore Scarichi", "Quantità Impegnato", "Valore Impegnato",
                                          "Quantità Ordinato", "Valore Ordinato"}),
                                    sp),
        FunzioniComuni::ComponiRiga({figura("Quantità Esistenza", f.esistenza), figura("Valore Esistenza", f.valorePrezzoMedio),
                                     figura("Quantità Disponibilità", f.disponibilita),
                                     figura("Valore Disponibilità", f.valoreDisponibilita), QStringLiteral("  "),
                                     campo("Data Ultima Vendita", 10)},
                                    sp),
        FunzioniComuni::RigaReport{},
    };
}

// True only when the list was really printed; an empty or failed one gives false.
bool StampaContabile(const QString &da, const QString &a, const QString &titolo, const std::function<void(const QString &)> &stato)
{
    registries::Listato l;
    l.tabella = QStringLiteral("Contabile Articoli");
    l.offsetY = 2;
    l.cornice = {.Titolo = QStringLiteral(" CONTABILE ARTICOLI "), .Larghezza = 199,
                 .Intestazioni = {QStringLiteral("Codice artic. Descrizione articolo"),
                                  QStringLiteral("Qta.Giac.Ini.  Val.Giac.Iniz.    Qta.Carichi  Qta.Altr.Car.    Val.Carichi      Qta.Scar."),
                                  QStringLiteral("Qta.Alt.Scar.    Val.Scarichi  Qta.Impegnato Val. Impegnato   Qta.Ordinato   Val.Ordinato"),
                                  QStringLiteral("Qta.Esist.      Val.Esistenza   Qta. Dispon.  Val.Disponib. Data Ult. Ven.")},
                 .YIntestazioni = 17, .FondoIntestazioni = 31, .YCorpo = kYCorpo, .RighePerPagina = 72, .Trattini = 100};
    // Only the bounds are trimmed and uppercased, not the codes read from the records.
    const QString daCodice = da.trimmed().toUpper(), aCodice = a.trimmed().toUpper();
    l.righe = [daCodice, aCodice, stato](dao::Recordset &rs) {
        const QString codice = rs(QStringLiteral("Codice Articolo")).Value().toString();
        QVector<registries::GruppoListato> gruppi;
        // Both bounds are inclusive and an empty one is open. The comparison is by character, not
        // by number: with an upper bound of A2, A20 is left out and A10 is kept. No groups means
        // the record prints nothing.
        if ((!daCodice.isEmpty() && codice < daCodice) || (!aCodice.isEmpty() && codice > aCodice))
            return gruppi;
        if (stato)
            stato(QStringLiteral("Elaborazione articolo: ") + codice);
        // Each line on its own: a record may run over two pages.
        for (const FunzioniComuni::RigaReport &riga : RigheContabile(rs))
            gruppi << registries::GruppoListato{.righe = {riga}};
        return gruppi;
    };
    l.vuota = QStringLiteral("Nessun dato da stampare.");
    l.titoloVuota = l.titoloNessunDato = l.titoloErrore = titolo;
    return registries::StampaListato(l) == registries::EsitoListato::Stampato;
}

// The hook stays in force for later writes until replaced; passing an empty function removes it.
void ImpostaGuastoRiordino(std::function<void()> guasto) { guastoRiordino() = std::move(guasto); }

} // namespace warehouse
