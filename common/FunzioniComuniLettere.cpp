#include "FunzioniComuniLettere.h"
#include "vb.h"

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;

namespace {

const char *const kUnita[] = {"", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"};
const char *const kDieci[] = {"dieci", "undici", "dodici", "tredici", "quattordici",
                              "quindici", "sedici", "diciassette", "diciotto", "diciannove"};
const char *const kDecine[] = {"", "", "venti", "trenta", "quaranta", "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};
const char *const kCentinaia[] = {"", "cento", "duecento", "trecento", "quattrocento",
                                  "cinquecento", "seicento", "settecento", "ottocento", "novecento"};
// The fraction's name by its number of digits, plural and singular.
const std::pair<const char *, const char *> kDecimali[] = {
    {"decimi", "decimo"}, {"centesimi", "centesimo"}, {"millesimi", "millesimo"},
    {"decimillesimi", "decimillesimo"}, {"centimillesimi", "centimillesimo"}, {"milionesimi", "milionesimo"},
    {"decimilionesimi", "decimilionesimo"}, {"centomilionesimi", "centomilionesimo"},
};

// 0 to 999: the hundreds, then the tens and units; "uno" and "otto" take the
// place of the tens' last vowel (ventuno, trentotto), never of the hundreds'
// (centouno, centoottanta). Nothing for 0.
QString finoAMille(int n)
{
    const int centinaia = n / 100, decine = n / 10 % 10, unita = n % 10;
    QString r = QString::fromLatin1(kCentinaia[centinaia]);
    if (decine == 1)
        return r + QString::fromLatin1(kDieci[unita]);
    QString d = QString::fromLatin1(kDecine[decine]);
    if (decine > 1 && (unita == 1 || unita == 8))
        d.chop(1);
    return r + d + QString::fromLatin1(kUnita[unita]);
}

// One group of three digits with its name: one thousand and one million read
// "mille" and "unmilione", the others their number and "mila" or "milioni".
QString gruppo(int n, const char *uno, const char *molti)
{
    if (n == 0)
        return {};
    return n == 1 ? QString::fromLatin1(uno) : finoAMille(n) + QString::fromLatin1(molti);
}

// A string of digits without leading zeros, not empty. Above nine digits the
// digits before the last nine count billions, read as a number themselves.
QString parole(const QString &cifre)
{
    if (cifre.size() > 9) {
        QString miliardi = cifre.left(cifre.size() - 9);
        while (miliardi.startsWith(u'0'))
            miliardi.remove(0, 1);
        QString r = miliardi.isEmpty()  ? QString()
                    : miliardi == u"1"_s ? u"unmiliardo"_s
                                         : parole(miliardi) + u"miliardi"_s;
        QString resto = cifre.right(9);
        while (resto.startsWith(u'0'))
            resto.remove(0, 1);
        return resto.isEmpty() ? r : r + parole(resto);
    }
    const qint64 n = cifre.toLongLong();
    return gruppo(int(n / 1000000), "unmilione", "milioni") + gruppo(int(n / 1000 % 1000), "mille", "mila")
           + finoAMille(int(n % 1000));
}

// The words of a digit string: a leading "-" is the sign, other characters
// count as zeros; all zeros read "zero". Empty for an empty text.
QString paroleCifre(QString cifre)
{
    if (cifre.isEmpty())
        return {};
    const bool negativo = cifre.startsWith(u'-');
    if (negativo)
        cifre.remove(0, 1);
    QString soloCifre;
    for (QChar c : cifre)
        soloCifre += c >= u'0' && c <= u'9' ? c : u'0';
    while (soloCifre.startsWith(u'0'))
        soloCifre.remove(0, 1);
    const QString r = soloCifre.isEmpty() ? u"zero"_s : parole(soloCifre);
    return negativo ? u"meno "_s + r : r;
}

} // namespace

QString ImportoInLettere(const vb::Variant &importo)
{
    if (importo.isNullOrEmpty())
        return {};
    QString testo = vb::Format(importo, u"##########.########"_s);
    if (testo.endsWith(u','))
        testo.chop(1);
    const qsizetype virgola = testo.indexOf(u',');
    QString intero = virgola < 0 ? testo : testo.left(virgola);
    const QString decimali = virgola < 0 ? QString() : testo.mid(virgola + 1);
    if (intero.isEmpty() || intero == u"-"_s)
        intero += u'0';
    QString r = paroleCifre(intero).toUpper();
    if (!decimali.isEmpty()) {
        const auto &[plurale, singolare] = kDecimali[std::min<qsizetype>(decimali.size(), std::size(kDecimali)) - 1];
        const QString numeratore = paroleCifre(decimali);
        r += u" e "_s
             + (numeratore == u"uno"_s ? u"un "_s + QString::fromLatin1(singolare)
                                        : numeratore + u' ' + QString::fromLatin1(plurale))
                   .toUpper();
    }
    return r;
}

QString ImportoInLettereIntero(const QString &cifre) { return paroleCifre(cifre); }

} // namespace FunzioniComuni
