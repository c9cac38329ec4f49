#include "FunzioniComuniControlli.h"
#include "FunzioniComuniLettori.h"
#include "LetturaRecord.h"
#include "vb.h"
#include <optional>

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;

namespace {

// Values of the characters in an odd position of the tax code (and of the
// CIN), by the index of the letter, A = 0; a digit weighs as the letter of
// its index.
constexpr int kDispari[26] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

bool cifraControlli(QChar c) { return c >= u'0' && c <= u'9'; }
bool lettera(QChar c) { return c >= u'A' && c <= u'Z'; }

// The index of a digit (0 to 9) or an upper-case letter (0 to 25); nothing
// for any other character.
std::optional<int> indiceControlli(QChar c)
{
    if (cifraControlli(c))
        return c.unicode() - u'0';
    if (lettera(c))
        return c.unicode() - u'A';
    return std::nullopt;
}

// The check letter of the tax code and of the CIN: odd positions (from 1)
// through the table, even ones by their index, the sum modulo 26 as a letter.
std::optional<QChar> letteraDiControllo(const QString &testo)
{
    int somma = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const auto n = indiceControlli(testo[i]);
        if (!n)
            return std::nullopt;
        somma += i % 2 == 0 ? kDispari[*n] : *n;
    }
    return QChar(u'A' + somma % 26);
}

// The digits of a text, or its digits and upper-case letters.
QString soloCifre(const QString &testo, bool conLettere = false)
{
    QString r;
    for (QChar c : testo)
        if (cifraControlli(c) || (conLettere && lettera(c)))
            r += c;
    return r;
}

// The account number's digits and letters, letters upper-cased, at most the
// last twelve.
QString contoNormalizzato(const QString &contoCorrente)
{
    return soloCifre(contoCorrente.toUpper(), true).right(12);
}

QString zeriDavanti(const QString &testo, int larghezza)
{
    return (QString(larghezza, u'0') + testo).right(larghezza);
}

bool esistePartitaIva(const QString &tabella, const QString &partitaIva)
{
    return RecordLetto(RecordLetto::Istruzione{u"SELECT [%1].[Partita Iva] FROM [%1] WHERE [%1].[Partita Iva] = ?"_s.arg(tabella),
                                               {partitaIva}})
        .trovato();
}

// The code as three digits, and whether its first digit is one of `prime`.
bool primaCifraIva(QString &codiceIva, const QString &prime)
{
    codiceIva = vb::Format(codiceIva.trimmed(), u"000"_s);
    return !codiceIva.isEmpty() && prime.contains(codiceIva.at(0));
}

} // namespace

bool VerificaPartitaIva(const QString &partitaIva)
{
    const QString t = partitaIva.trimmed();
    if (t.isEmpty())
        return true;
    if (t.size() != 11 || !vb::IsNumeric(t))
        return false;
    auto valore = [&](qsizetype i) { return cifraControlli(t[i]) ? t[i].unicode() - u'0' : 0; };
    int somma = 0;
    for (qsizetype i = 0; i < 10; i += 2) {
        int doppio = valore(i + 1) * 2;
        somma += valore(i) + (doppio > 9 ? doppio - 9 : doppio);
    }
    return t[10] == QChar(u'0' + (100 - somma) % 10);
}

bool VerificaCodiceFiscale(const QString &codiceFiscale)
{
    const QString t = codiceFiscale.trimmed().toUpper();
    if (t.isEmpty())
        return true;
    if (t.size() != 16)
        return false;
    for (qsizetype i = 0; i < 6; ++i)
        if (cifraControlli(t[i]))
            return false;
    const auto controllo = letteraDiControllo(t.left(15));
    return controllo && *controllo == t[15];
}

QString CalcolaCIN(const QString &abi, const QString &cab, const QString &contoCorrente)
{
    const QString codice = zeriDavanti(soloCifre(abi), 5) + zeriDavanti(soloCifre(cab), 5)
                           + zeriDavanti(contoNormalizzato(contoCorrente), 12);
    return QString(*letteraDiControllo(codice));
}

QString CalcolaBBAN(const QString &abi, const QString &cab, const QString &contoCorrente)
{
    return CalcolaCIN(abi, cab, contoCorrente) + vb::Format(abi, u"00000"_s) + vb::Format(cab, u"00000"_s)
           + zeriDavanti(contoNormalizzato(contoCorrente), 12);
}

QString CalcolaIBAN(const QString &bban, const QString &codiceNazione)
{
    const QString nazione = codiceNazione.trimmed().toUpper();
    const QString testo = soloCifre((bban + nazione + u"00"_s).toUpper(), true);
    int resto = 0;
    for (QChar c : testo) {
        const int valore = cifraControlli(c) ? c.unicode() - u'0' : c.unicode() - u'A' + 10;
        resto = (resto * (valore > 9 ? 100 : 10) + valore) % 97;
    }
    return nazione + zeriDavanti(QString::number(98 - resto), 2);
}

bool VerificaIBAN(const QString &iban, const QString &bban)
{
    const QString tutto = (iban + bban).trimmed().toUpper();
    if (tutto.size() < 5 || !tutto[0].isLetter() || !tutto[1].isLetter())
        return false;
    for (QChar c : tutto)
        if (!(c.isDigit() || (c >= u'A' && c <= u'Z')))
            return false;
    return CalcolaIBAN(tutto.mid(4), tutto.left(2)) == tutto.left(4);
}

bool CercaPartitaIva(const QString &tipo, const QString &partitaIva)
{
    return esistePartitaIva(tipo == u"F"_s ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s, partitaIva);
}

bool CercaPartitaIvaAnagrafiche(const QString &tipo, const QString &partitaIva)
{
    static const std::pair<const char *, const char *> tabelle[] = {
        {"C", "Anagrafica Clienti"}, {"F", "Anagrafica Fornitori"}, {"A", "Anagrafiche Comuni"}, {"G", "Anagrafica Agenti"},
    };
    for (const auto &[t, tabella] : tabelle)
        if (tipo == QLatin1String(t))
            return esistePartitaIva(QString::fromLatin1(tabella), partitaIva);
    return false;
}

bool IvaClasse8Esente(QString &codiceIva)
{
    return primaCifraIva(codiceIva, u"8"_s) && AliquotaIva(codiceIva) == 0;
}

bool IvaClasse9Esente(QString &codiceIva)
{
    return primaCifraIva(codiceIva, u"9"_s) && AliquotaIva(codiceIva) == 0;
}

bool IvaClasse89Imponibile(QString &codiceIva)
{
    return primaCifraIva(codiceIva, u"89"_s) && AliquotaIva(codiceIva) != 0;
}

} // namespace FunzioniComuni
