#include "ContabileArticoli.h"

#include "Contesto.h"
#include "dao.h"
#include "vb.h"
#include "FunzioniComuniFormattazione.h"
#include "Listato.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace warehouse {

namespace {

std::function<void()> &guastoRiordino()
{
    static std::function<void()> g;
    return g;
}

// The body starts under an empty line at 29 mm (a line of Courier New 9 is
// about 3.6 mm).
constexpr double kYCorpo = 32.6;

double quoziente(double a, double b) { return b > 0 ? a / b : 0; }

// Whole numbers of up to 38 digits: quantities in billionths, amounts in the
// amount type's ten-thousandths.
using Intero = __int128;
constexpr int kDecimaliQuantita = 9;

Intero potenzaDieci(int n)
{
    Intero p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// a / b rounded half away from zero (b > 0).
Intero diviso(Intero a, Intero b)
{
    const Intero q = a / b, r = a % b;
    const Intero doppio = r < 0 ? -2 * r : 2 * r;
    return doppio >= b ? q + (a < 0 ? -1 : 1) : q;
}

// A quantity as its fifteen significant digits show it, in billionths
// rounded half away from zero; none beyond 10^20.
std::optional<Intero> miliardesimi(double q)
{
    if (q == 0)
        return Intero(0);
    if (!(std::fabs(q) < 1e20))
        return std::nullopt;
    char testo[32];   // "d.ddddddddddddddde-xx"
    const auto fine = std::to_chars(testo, testo + sizeof testo, std::fabs(q), std::chars_format::scientific, 14).ptr;
    Intero cifre = testo[0] - '0';
    for (int i = 2; i < 16; ++i)
        cifre = cifre * 10 + (testo[i] - '0');
    int esponente = 0;
    std::from_chars(testo + (testo[17] == '+' ? 18 : 17), fine, esponente);
    // q = cifre x 10^(esponente - 14)
    const int scala = esponente - 14 + kDecimaliQuantita;
    if (scala >= 0)
        cifre *= potenzaDieci(scala);
    else
        cifre = scala < -16 ? 0 : diviso(cifre, potenzaDieci(-scala));
    return q < 0 ? -cifre : cifre;
}

// Billionths as the double nearest their decimal value.
double daMiliardesimi(Intero n)
{
    char testo[48];
    char *p = testo + sizeof testo;
    const bool negativo = n < 0;
    // The decimals, the point, then the whole part (at least its 0).
    int i = 0;
    do {
        if (i++ == kDecimaliQuantita)
            *--p = '.';
        const int cifra = int(n % 10);
        *--p = char('0' + (cifra < 0 ? -cifra : cifra));
        n /= 10;
    } while (n != 0 || i <= kDecimaliQuantita);
    if (negativo)
        *--p = '-';
    double v = 0;
    std::from_chars(p, testo + sizeof testo, v);
    return v;
}

// An amount in ten-thousandths; none for a number that is no amount.
std::optional<Intero> decimillesimi(const vb::Variant &v)
{
    if (v.type() == vb::VarType::Currency)
        return Intero(v.toCurrency().raw());
    if (v.type() == vb::VarType::Long)
        return Intero(v.toLongLong()) * vb::Currency::Scale;
    return std::nullopt;
}

// The value of `quantita` at the average load price, whole: the loads' value
// x quantita / the quantity loaded (that quantity above 0, else 0), rounded
// once to `decimali` (of the amount type's four); nothing when it does not
// fit.
std::optional<vb::Currency> valoreAlCarico(Intero valoreCarichi, Intero quantita, Intero caricata, int decimali)
{
    if (caricata <= 0)
        return vb::Currency();
    Intero prodotto;
    if (__builtin_mul_overflow(valoreCarichi, quantita, &prodotto))
        return std::nullopt;
    // In ten-thousandths; a step of 10^(4 - decimali) of them.
    const Intero passo = potenzaDieci(4 - std::clamp(decimali, 0, 4));
    const Intero grezzo = diviso(prodotto, caricata * passo) * passo;
    if (grezzo < std::numeric_limits<qint64>::min() || grezzo > std::numeric_limits<qint64>::max())
        return std::nullopt;
    return vb::Currency::fromRaw(qint64(grezzo));
}

} // namespace

FigureArticolo calcoli_articolo(const ProgressiviArticolo &p, int decimaliValori)
{
    FigureArticolo f;
    const double caricata = p.qgi + p.qc + p.qac;
    f.esistenza = caricata - p.qs - p.qas;
    f.disponibilita = f.esistenza - p.qi + p.qo;
    f.prezzoMedioVendita = quoziente(p.vs.toDouble(), p.qs);
    f.prezzoMedioCarico = quoziente(p.vgi.toDouble() + p.vc.toDouble(), caricata);
    f.ricarico = f.prezzoMedioVendita - f.prezzoMedioCarico;
    f.percRicarico = quoziente(100 * f.ricarico, f.prezzoMedioCarico);
    f.percMargine = quoziente(100 * f.ricarico, f.prezzoMedioVendita);
    f.valMedioOrdinato = quoziente(p.vo.toDouble(), p.qo);
    f.valMedioImpegnato = quoziente(p.vi.toDouble(), p.qi);
    f.valorePrezzoMedio = f.prezzoMedioCarico * f.esistenza;
    f.valoreDisponibilita = f.prezzoMedioCarico * f.disponibilita;

    // The same on the digits shown, whenever every quantity has them within
    // 10^20 and the values are amounts; else the doubles above.
    const std::optional<Intero> vgi = decimillesimi(p.vgi), vc = decimillesimi(p.vc);
    if (!vgi || !vc)
        return f;
    std::optional<Intero> q[7];
    const double quantita[7] = {p.qgi, p.qc, p.qac, p.qs, p.qas, p.qi, p.qo};
    for (int i = 0; i < 7; ++i)
        if (!(q[i] = miliardesimi(quantita[i])))
            return f;
    const Intero carico = *q[0] + *q[1] + *q[2];
    const Intero esistenza = carico - *q[3] - *q[4];
    const Intero disponibilita = esistenza - *q[5] + *q[6];
    f.esistenza = daMiliardesimi(esistenza);
    f.disponibilita = daMiliardesimi(disponibilita);
    const Intero valoreCarichi = *vgi + *vc;
    if (const auto v = valoreAlCarico(valoreCarichi, esistenza, carico, decimaliValori))
        f.valorePrezzoMedio = *v;
    if (const auto v = valoreAlCarico(valoreCarichi, disponibilita, carico, decimaliValori))
        f.valoreDisponibilita = *v;
    return f;
}

QString TestoFigura(const vb::Variant &valore)
{
    static_assert(kDecimaliFigure == 3);
    return vb::Format(valore, QStringLiteral("###,###,###,##0.000")).rightJustified(17);
}

QString TestoPercentuale(double valore) { return vb::Format(valore, QStringLiteral("##0.00")).rightJustified(7); }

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

void ScriviRiordino(const QString &articolo, const RiordinoArticolo &riordino)
{
    if (guastoRiordino())
        guastoRiordino()();
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(QStringLiteral("Anagrafica Articoli"), dao::dbOpenTable);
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
    const QString daCodice = da.trimmed().toUpper(), aCodice = a.trimmed().toUpper();
    l.righe = [daCodice, aCodice, stato](dao::Recordset &rs) {
        const QString codice = rs(QStringLiteral("Codice Articolo")).Value().toString();
        QVector<registries::GruppoListato> gruppi;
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

void ImpostaGuastoRiordino(std::function<void()> guasto) { guastoRiordino() = std::move(guasto); }

} // namespace warehouse
