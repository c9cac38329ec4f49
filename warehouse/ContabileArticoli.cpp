#include "ContabileArticoli.h"

#include "Contesto.h"
#include "dao.h"
#include "vb.h"
#include "FunzioniComuniFormattazione.h"
#include "Listato.h"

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

} // namespace

FigureArticolo calcoli_articolo(const ProgressiviArticolo &p)
{
    FigureArticolo f;
    f.esistenza = p.qgi + p.qc + p.qac - p.qs - p.qas;
    f.disponibilita = f.esistenza - p.qi + p.qo;
    f.prezzoMedioVendita = quoziente(p.vs, p.qs);
    f.prezzoMedioCarico = quoziente(p.vgi + p.vc, p.qgi + p.qc + p.qac);
    f.ricarico = f.prezzoMedioVendita - f.prezzoMedioCarico;
    f.percRicarico = quoziente(100 * f.ricarico, f.prezzoMedioCarico);
    f.percMargine = quoziente(100 * f.ricarico, f.prezzoMedioVendita);
    f.valMedioOrdinato = quoziente(p.vo, p.qo);
    f.valMedioImpegnato = quoziente(p.vi, p.qi);
    f.valorePrezzoMedio = f.prezzoMedioCarico * f.esistenza;
    return f;
}

QString TestoFigura(double valore)
{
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
    return {.qgi = n("Quantità Giacenza Iniziale"), .vgi = n("Valore Giacenza Iniziale"), .qc = n("Quantità Carichi"),
            .qac = n("Quantità altri Carichi"), .vc = n("Valore Carichi"), .qs = n("Quantità Scarichi"),
            .qas = n("Quantità altri Scarichi"), .vs = n("Valore Scarichi"), .qi = n("Quantità Impegnato"),
            .vi = n("Valore Impegnato"), .qo = n("Quantità Ordinato"), .vo = n("Valore Ordinato")};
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
    const FigureArticolo f = calcoli_articolo(ProgressiviContabile(rs));
    const auto figura = [&rs](const char *nome, double valore) {
        return FunzioniComuni::Cifre(FunzioniComuni::FormattaCampo(vb::Variant(valore), rs(QString::fromUtf8(nome)).Type()).toString(), 14);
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
                                     figura("Valore Disponibilità", f.prezzoMedioCarico * f.disponibilita), QStringLiteral("  "),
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
