/*
 * Builds the invoice-row text in a single left-to-right pass over the description, taking year,
 * month and day from the reference date. The month list comes from a helper that counts back from
 * the reference month. Month names are read from a fixed table, and no state is kept between
 * calls.
 */
#include "DescrizioneContratto.h"
#include <QStringList>

namespace FunzioniComuni {

QString NomeMeseItaliano(int mese)
{
    static const char16_t *const nomi[12] = {u"gennaio", u"febbraio", u"marzo",     u"aprile",  u"maggio",   u"giugno",
                                             u"luglio",  u"agosto",   u"settembre", u"ottobre", u"novembre", u"dicembre"};
    // Outside 1-12 the result is a null string; QDate gives month 0 for an invalid date, so "%m"
    // then expands to nothing.
    if (mese < 1 || mese > 12)
        return {};
    return QString::fromUtf16(nomi[mese - 1]);
}

namespace {

int mesiDelPeriodo(int periodicita)
{
    switch (periodicita) {
    case 3: return 2;   // Bimestrale
    case 4: return 3;   // Trimestrale
    case 5: return 4;   // Quadrimestrale
    case 6: return 6;   // Semestrale
    default: return 1;
    }
}

QString mesiPeriodo(const QDate &riferimento, int periodicita)
{
    const int n = mesiDelPeriodo(periodicita);
    const QDate primo(riferimento.year(), riferimento.month(), 1);
    QStringList mesi;
    // For January 2024 and periodicity 4, k runs 2, 1, 0: "novembre 2023, dicembre 2023, gennaio
    // 2024".
    for (int k = n - 1; k >= 0; --k) {
        const QDate d = primo.addMonths(-k);
        mesi << NomeMeseItaliano(d.month()) + QLatin1Char(' ') + QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
    }
    return mesi.join(QStringLiteral(", "));
}

} // namespace

QString EspandiDescrizioneContratto(const QString &descrizione, const QDate &riferimento, int periodicita)
{
    QString r;
    r.reserve(descrizione.size() + 32);
    for (qsizetype i = 0; i < descrizione.size(); ++i) {
        const QChar c = descrizione.at(i);
        // Testing the length here also keeps at(i + 1) below in range.
        if (c != QLatin1Char('%') || i + 1 >= descrizione.size()) {
            r += c;
            continue;
        }
        const QChar s = descrizione.at(i + 1);
        if (s == QLatin1Char('a'))
            r += QString::number(riferimento.year()).rightJustified(4, QLatin1Char('0'));
        else if (s == QLatin1Char('m'))
            r += NomeMeseItaliano(riferimento.month());
        else if (s == QLatin1Char('g'))
            r += QString::number(riferimento.day()).rightJustified(2, QLatin1Char('0'));
        else if (s == QLatin1Char('t'))
            r += mesiPeriodo(riferimento, periodicita);
        else {
            // Only the "%" is copied and the next character is examined afresh, so "%%a" gives "%"
            // and the year.
            r += c;
            continue;
        }
        ++i;
    }
    return r;
}

} // namespace FunzioniComuni
