/*
 * Turns field texts and stored values into numbers, trimmed text and dates, and tests texts for
 * unwanted characters. No state is kept between calls; a failed conversion falls back on the
 * leading number, except for dates, where it throws.
 */
#include "ModFormattazioneCampi.h"
#include "daoerror.h"
#include "prompter.h"
#include "vb.h"
#include <algorithm>

namespace ModFormattazioneCampi {

double ConvertiNumero(const vb::Variant &valore)
{
    if (valore.isNull() || (valore.isString() && valore.toString().isEmpty()))
        return 0;
    double numero = 0;
    if (vb::TryCDbl(valore, numero))
        return numero;
    return vb::Val(valore.toString());
}

QString ConvertiTesto(const vb::Variant &valore) { return valore.toString().trimmed(); }

long ArrotondaSup(const vb::Variant &valore)
{
    if (valore.isString() && valore.toString().isEmpty())
        return 0;
    double numero = 0;
    if (!vb::TryCDbl(valore, numero)) {
        forms::MsgBox(QStringLiteral("Attenzione ci puo' essere stato un errore di arrotondamento nel calcolo"),
                      forms::vbExclamation, QStringLiteral("Funzione arrotondamento sup.!"));
        return long(vb::Val(valore.toString()));
    }
    // As an amount of four decimals: any positive fraction rounds up.
    const qint64 raw = vb::Currency(numero).raw();
    // Division truncates towards zero and the remainder keeps the sign: 2.1 is 21000, giving 2
    // with 1000 left, so 3; -2.5 is -25000, giving -2 with -5000 left, so it stays -2.
    const qint64 intero = raw / vb::Currency::Scale;
    return long(raw % vb::Currency::Scale > 0 ? intero + 1 : intero);
}

bool ContieneNonCifre(const QString &testo)
{
    return std::any_of(testo.begin(), testo.end(), [](QChar c) { return c < u'0' || c > u'9'; });
}

bool ContieneNonNumerici(const QString &testo)
{
    // Only characters are checked, not their order: "1,2,3" passes as numeric, while "-5" does not
    // because of its sign.
    return std::any_of(testo.begin(), testo.end(),
                       [](QChar c) { return (c < u'0' || c > u'9') && c != u',' && c != u'.'; });
}

QDate DataDaTesto(const QString &testo, short tipo)
{
    // Only the wholly empty mask gets a default; a partly typed date goes on to the conversion.
    if (testo == QLatin1String("__/__/____")) {
        switch (tipo) {
        case DataOggi: return QDate::currentDate();
        case DataInizio: return QDate(1900, 1, 1);
        case DataFine: return QDate(2999, 12, 31);
        default: return QDate(1899, 12, 30);
        }
    }
    const QDateTime data = vb::CDate(testo);
    if (!data.isValid())
        throw dao::DaoError(13, QStringLiteral("Tipo non corrispondente"));
    return data.date();
}

} // namespace ModFormattazioneCampi
