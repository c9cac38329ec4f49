#include "FunzioniComuniRate.h"
#include "FunzioniComuniFormattazione.h"
#include "LetturaRecord.h"
#include <cmath>

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;

bool LeggiCondizioniPagamento(const QString &codicePagamento, CondizioniPagamento &condizioni)
{
    RecordLetto r(u"Pagamenti"_s, {codicePagamento.trimmed()});
    if (!r.trovato())
        return false;
    auto testo = [&r](const QString &campo, const QString &seNull = {}) {
        return r.valore(campo, seNull).toString().trimmed();
    };
    auto numero = [&r](const QString &campo, int seNull) { return int(r.valore(campo, seNull).toLongLong()); };
    CondizioniPagamento c;
    c.TipoPagamento = testo(u"Tipo Pagamento"_s);
    c.GiorniInizio = numero(u"Numero Giorni Inizio Scadenza"_s, 0);
    c.FlagInizio = testo(u"Flag Inizio Scadenza"_s, u"DF"_s);
    c.Periodicita = numero(u"Periodicità"_s, 0);
    c.GiornoFisso = numero(u"Giorno Fisso"_s, 15);
    c.FlagPrimaRata = testo(u"Flag prima rata"_s);
    if (c.FlagPrimaRata.isEmpty())
        c.FlagPrimaRata = u"NO"_s;
    c.NumeroRate = numero(u"Numero Rate"_s, 1);
    if (c.NumeroRate == 0)
        c.NumeroRate = 1;
    c.FlagCalcoloProvvigioni = testo(u"Flag calcolo provvigioni"_s);
    c.FlagMaturazioneProvvigioni = testo(u"Flag maturazione provvigioni"_s);
    condizioni = c;
    return true;
}

MesiEsclusi MesiEsclusiDi(const RecordLetto &controparte)
{
    if (!controparte.trovato())
        return {};
    auto numero = [&controparte](const QString &campo) { return int(controparte.valore(campo, 0).toLongLong()); };
    return {numero(u"1 Mese Escluso"_s), numero(u"2 Mese Escluso"_s), numero(u"Scadenza al"_s)};
}

MesiEsclusi LeggiMesiEsclusi(const QString &tipo, const QString &codice)
{
    return MesiEsclusiDi(
        RecordLetto(tipo == QLatin1String("F") ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s, {codice}));
}

bool RateInsufficienti(const CondizioniPagamento &condizioni)
{
    return (condizioni.FlagPrimaRata == QLatin1String("IV") || condizioni.FlagPrimaRata == QLatin1String("SS"))
           && condizioni.NumeroRate < 2;
}

namespace {

// The running date moved by one step: months for a positive multiple of 30,
// days otherwise.
QDate avanza(const QDate &data, int passo)
{
    vb::Variant giorni = passo;
    if (MultiploDi30(giorni))
        return data.addMonths(passo / 30);
    return data.addDays(passo);
}

QDate ultimoDelMese(const QDate &data) { return QDate(data.year(), data.month(), data.daysInMonth()); }

// `giorno` of the month of `mese`, cut to the month's last day.
QDate giornoDelMese(const QDate &mese, int giorno)
{
    return QDate(mese.year(), mese.month(), qBound(1, giorno, mese.daysInMonth()));
}

} // namespace

PianoRate CalcolaRate(const CondizioniPagamento &condizioni, const ImportiDaRateizzare &importi, const QDate &inizio,
                      const MesiEsclusi &mesi, const RegoleRate &regole)
{
    PianoRate piano;
    const int rate = qMax(condizioni.NumeroRate, 1);
    const int decimali = qBound(0, regole.Decimali, 4);
    auto arrotonda = [decimali](Currency importo, int parti) {
        return parti > 0 ? Currency(ArrotondaDecimali(importo.toDouble() / parti, decimali)) : Currency();
    };
    const QString &flag = condizioni.FlagPrimaRata;
    const Currency n = importi.Importo, v = importi.Iva, s = importi.Spese;
    // What the first instalment carries on its own, and whether it takes a
    // share of the rest beside it ("IV" and "SS" share the rest among the
    // other instalments).
    Currency propria;
    bool primaConQuota = true;
    if (flag == QLatin1String("CI")) {
        propria = v;
    } else if (flag == QLatin1String("IV")) {
        propria = v;
        primaConQuota = false;
    } else if (flag == QLatin1String("SP")) {
        propria = s;
    } else if (flag == QLatin1String("SI")) {
        propria = s + v;
    } else if (flag == QLatin1String("SS")) {
        propria = v + s;
        primaConQuota = false;
    }
    propria = ParteInizialeLimitata(propria, n, rate, primaConQuota);
    const Currency quota = arrotonda(n - propria, primaConQuota ? rate : rate - 1);
    const Currency prima = (primaConQuota ? quota : Currency()) + propria;
    piano.RateInsufficienti = RateInsufficienti(condizioni);

    const Currency unita = Currency::fromRaw(qint64(std::llround(std::pow(10.0, 4 - decimali))));
    Currency residuo = n - prima - Currency::fromRaw(quota.raw() * (rate - 1));

    // The residue a unit at a time, each instalment taking at most one. A
    // unit that would carry an instalment across 0, against the sign of the
    // amount split, goes to the next instalment that can take it (0, 500,00,
    // 500,01 rather than -0,01, 500,01, 500,01); only when none can does the
    // first one without a unit take it.
    QVector<Currency> parti(rate, quota);
    parti[0] = prima;
    QVector<bool> preso(rate, false);
    const bool negativo = n < Currency();
    for (int passata = 0; passata < 2; ++passata)
        for (int i = 0; i < rate && residuo != Currency(); ++i) {
            const Currency passo = residuo > Currency() ? unita : -unita;
            const Currency dopo = parti[i] + passo;
            const bool attraversa = negativo ? passo > Currency() && dopo > Currency()
                                             : passo < Currency() && dopo < Currency();
            if (preso[i] || (passata == 0 && attraversa))
                continue;
            parti[i] = dopo;
            residuo -= passo;
            preso[i] = true;
        }

    QDate corrente = inizio;
    int giornoFisso = condizioni.GiornoFisso;
    int scadenzaAl = mesi.ScadenzaAl;
    piano.Rate.reserve(rate);
    for (int i = 1; i <= rate; ++i) {
        corrente = avanza(corrente, i == 1 ? condizioni.GiorniInizio : condizioni.Periodicita);
        QDate scadenza = corrente, base = corrente;
        if (condizioni.FlagInizio == QLatin1String("FM")) {
            scadenza = ultimoDelMese(corrente);
        } else if (condizioni.FlagInizio == QLatin1String("GF")) {
            if (corrente.day() > giornoFisso)
                base = corrente.addMonths(1);
            if (giornoFisso == 0)
                giornoFisso = 1;
            scadenza = giornoDelMese(base, giornoFisso);
        }
        if (base.month() == mesi.Mese1 || base.month() == mesi.Mese2) {
            const QDate seguente = QDate(base.year(), base.month(), 1).addMonths(1);
            const int giorno = qBound(1, scadenzaAl, seguente.daysInMonth());
            if (regole.ScadenzaAlLimitataPerTutte)
                scadenzaAl = giorno;
            scadenza = giornoDelMese(seguente, giorno);
        }

        piano.Rate.append({scadenza, parti[i - 1]});
    }
    return piano;
}

Currency ParteInizialeLimitata(Currency parte, Currency daPagare, int rate, bool primaConQuota)
{
    // Worked on the side of what is to pay (a credit note's mirrored).
    const bool negativo = daPagare < Currency();
    const Currency n = negativo ? -daPagare : daPagare, p = negativo ? -parte : parte;
    // Past what is to pay the other instalments would go below 0. Below 0 the
    // first instalment alone can cross it: at once when it carries nothing but
    // its part, else once its part passes minus its share of the rest. A part
    // that would is kept between 0 and what is to pay.
    const bool ammessa = p <= n
        && (primaConQuota ? rate <= 1 || p * double(rate - 1) >= -n : p >= Currency());
    const Currency limitata = ammessa ? p : qBound(Currency(), p, n);
    return negativo ? -limitata : limitata;
}

Currency SpesaRata(const QString &tipoPagamento, Currency importo, const ImportiFissi &importiFissi,
                   const RegoleSpese &regole)
{
    // An instalment of nothing, or one the other way round from the
    // document's amount, is no bill or receipt: it bears nothing.
    if (importo == Currency() || (importo < Currency()) != regole.DocumentoNegativo)
        return {};
    const double cambio = regole.Cambio == 0 ? 1 : regole.Cambio;
    auto convertito = [cambio](Currency c) { return Currency(c.toDouble() * cambio); };
    const Currency misura = importo < Currency() ? -importo : importo;
    Currency spesa;
    if (tipoPagamento == QLatin1String("RB")) {
        for (int i = 0; i < ImportiFissi::Scaglioni; ++i)
            if (convertito(importiFissi.FinoA[i]) >= misura) {
                spesa = convertito(importiFissi.Importo[i]);
                break;
            }
    } else if (tipoPagamento == QLatin1String("TR")) {
        const double permille = importiFissi.BolloTrattaItaliana;
        const Currency base = misura + Currency(misura.toDouble() * permille / 1000);
        double bollo = base.toDouble() * permille / 1000;
        const Currency arrotondamento = importiFissi.ArrotondamentoBolloTratta;
        const double passo = std::abs(arrotondamento == Currency() ? regole.PassoNullo.toDouble()
                                                                   : convertito(arrotondamento).toDouble());
        if (passo > 0) {
            const double multipli = bollo / passo;
            // A duty that is a multiple of the step (within the doubles'
            // noise) stays; any other goes up to the next multiple.
            if (std::abs(multipli - std::round(multipli)) > 1e-7)
                bollo = (std::trunc(multipli) + 1) * passo;
        }
        const double minimo = convertito(importiFissi.ValoreMinimoBolloTratta).toDouble();
        if (bollo < minimo)
            bollo = minimo;
        spesa = Currency(bollo);
    }
    if (regole.Decimali >= 0)
        spesa = Currency(ArrotondaDecimali(spesa.toDouble(), regole.Decimali));
    return importo < Currency() ? -spesa : spesa;
}

} // namespace FunzioniComuni
