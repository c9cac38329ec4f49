#include "FunzioniComuniFormattazione.h"
#include "Contesto.h"
#include "FunzioniComuniLettori.h"
#include "ModFormattazioneCampi.h"
#include "dao.h"
#include "vb.h"
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

namespace FunzioniComuni {

using ModFormattazioneCampi::ConvertiNumero;

namespace {

const QString kMascheraNumeri = QStringLiteral("###,###,###,###,##0");   // number functions
// The decimals a field of single or double precision shows: its mask rounds
// there (a double shows at least three, the others only when not zero).
constexpr int kDecimaliSingola = 2;
constexpr int kDecimaliDoppia = 9;
const QString kMascheraSingola = QStringLiteral("##,###,###,##0.00");
const QString kMascheraDoppia = QStringLiteral("##,###,###,##0.000######");
const QString kMascheraValuta = QStringLiteral("###,###,###,##0");       // currency columns and currencies

// The masks of numbers: the integer part, then "." and n zeros for n
// decimals; with none the integer part alone, or ending in "." for the
// rounding mask.
enum class MascheraFormattazione { Numeri, NumeriArrotondati, Valuta };

QString maschera(MascheraFormattazione tipo, int decimali)
{
    const QString &intero = tipo == MascheraFormattazione::Valuta ? kMascheraValuta : kMascheraNumeri;
    auto componi = [&]() -> QString {
        if (decimali > 0)
            return intero + u'.' + QString(decimali, u'0');
        return tipo == MascheraFormattazione::NumeriArrotondati ? intero + u'.' : intero;
    };
    // Each mask in use is made once.
    constexpr int kDecimaliTenuti = 16;
    if (decimali < 0 || decimali >= kDecimaliTenuti)
        return componi();
    thread_local std::array<std::array<QString, kDecimaliTenuti>, 3> fatte;
    QString &m = fatte[int(tipo)][decimali];
    if (m.isNull())
        m = componi();
    return m;
}

} // namespace

// --- Reading fields

vb::Variant FormattaCampo(const vb::Variant &valore, int tipoDao, const vb::Variant &valoreNull,
                          const vb::Variant &valoreForzato, std::optional<int> decimali)
{
    if (NonVuoto(valoreForzato))
        return valoreForzato;
    if (valore.isNull())
        return valoreNull;
    switch (tipoDao) {
    case dao::dbInteger:
    case dao::dbLong:
        return vb::Format(valore, QStringLiteral("##,###,###,###,##0"));
    case dao::dbCurrency:
        return vb::Format(valore, maschera(MascheraFormattazione::Valuta, decimali.value_or(Contesto().DecimaliImporti)));
    case dao::dbSingle:
        return vb::Format(valore, kMascheraSingola);
    case dao::dbDouble:
        return vb::Format(valore, kMascheraDoppia);
    case dao::dbDate:
        return vb::Format(valore, QStringLiteral("dd/mm/yyyy"));
    default:
        return valore;
    }
}

double NumeroCampo(const vb::Variant &valore, int tipoDao)
{
    if (valore.isNull())
        return 0;
    switch (tipoDao) {
    case dao::dbInteger:
    case dao::dbLong:
        return valore.toDouble();   // shown whole, every digit
    case dao::dbCurrency:
        return ArrotondaValuta(valore);
    case dao::dbSingle:
        return ArrotondaDecimali(valore, kDecimaliSingola);
    case dao::dbDouble:
        return ArrotondaDecimali(valore, kDecimaliDoppia);
    default:
        return ConvertiNumero(FormattaCampo(valore, tipoDao));
    }
}

vb::Variant ValoreCampo(const vb::Variant &valore, const vb::Variant &predefinito, const vb::Variant &valoreForzato)
{
    if (NonVuoto(valoreForzato))
        return valoreForzato;
    return valore.isNull() ? predefinito : valore;
}

// --- Numbers and currencies

QString FormattaDecimali(const vb::Variant &valore, int decimali)
{
    return vb::Format(valore, maschera(MascheraFormattazione::Numeri, decimali));
}

QString FormattaQuantita(const vb::Variant &valore, std::optional<int> decimali)
{
    return FormattaDecimali(valore, decimali.value_or(Contesto().DecimaliQuantita));
}

QString FormattaCambio(const vb::Variant &valore)
{
    return FormattaDecimali(valore, Contesto().DecimaliCambi);
}

QString TestoNumero(double valore)
{
    // The shortest decimal text that stands for this very double, without exponent.
    QString t = QString::number(valore, 'f', QLocale::FloatingPointShortest);
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    const qsizetype punto = t.indexOf(u'.');
    QString intero = punto < 0 ? t : t.left(punto);
    for (qsizetype i = intero.size() - 3; i > 0; i -= 3)
        intero.insert(i, u'.');
    QString r = negativo && valore != 0 ? u'-' + intero : intero;
    if (punto >= 0)
        r += u',' + t.mid(punto + 1);
    return r;
}

std::optional<QString> NumeroEntro(QStringView testo, int larghezza)
{
    QString t = testo.trimmed().toString();
    if (t.size() <= larghezza)
        return t;
    const double valore = ModFormattazioneCampi::ConvertiNumero(t);
    t.remove(u'.');
    if (t.size() > larghezza && t.contains(u',')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u','))
            t.chop(1);
    }
    if (t.size() > larghezza || ModFormattazioneCampi::ConvertiNumero(t) != valore)
        return std::nullopt;
    return t;
}

QString CifreInTesto(const QString &cifre, int colonne)
{
    QString numero = cifre.trimmed();
    if (numero.size() > colonne && std::all_of(numero.cbegin(), numero.cend(), [](QChar c) {
            return c.isDigit() || c == u'.' || c == u',' || c == u'-';
        }))
        numero.remove(u'.');
    return numero.rightJustified(colonne, u' ');
}

QString InteroInTesto(const QString &testo, int colonne) { return testo.trimmed().leftJustified(colonne, u' '); }

QString FormattaImportoValuta(const vb::Variant &valore, const std::optional<QString> &codiceValuta, bool prezzo)
{
    const ContestoAzienda &c = Contesto();
    if (!codiceValuta)
        return FormattaDecimali(valore, prezzo ? c.DecimaliPrezzi : c.DecimaliImporti);
    return FormattaValuta(valore, prezzo && codiceValuta->trimmed().isEmpty() ? c.DecimaliPrezzi : DecimaliValuta(*codiceValuta));
}

QString FormattaValuta(const vb::Variant &valore, int decimali)
{
    return vb::Format(valore, maschera(MascheraFormattazione::Valuta, decimali));
}

double ArrotondaValuta(const vb::Variant &valore, const std::optional<QString> &codiceValuta)
{
    // An amount of four decimals rounded on its own digits, halves away from
    // zero as the mask rounds them, and read as the text is read (the digits
    // shown over a power of ten): the same number, without making the text
    // and reading it back, for every amount whose digits a double holds.
    if (valore.type() == vb::VarType::Currency) {
        const qint64 raw = valore.toCurrency().raw();
        constexpr qint64 kEsatte = qint64(1) << 53;
        if (raw > -kEsatte && raw < kEsatte) {
            static constexpr double kPotenze[] = {1, 10, 100, 1000, 10000};
            const int decimali = std::clamp(codiceValuta ? DecimaliValuta(*codiceValuta) : Contesto().DecimaliImporti, 0, 4);
            const qint64 passo = qint64(kPotenze[4 - decimali]), modulo = raw < 0 ? -raw : raw;
            const qint64 cifre = (modulo + passo / 2) / passo;
            if (cifre == 0)
                return 0;
            const double v = double(cifre) / kPotenze[decimali];
            return raw < 0 ? -v : v;
        }
    }
    return ConvertiNumero(FormattaImportoValuta(valore, codiceValuta, false));
}

double ArrotondaDecimali(const vb::Variant &valore, int decimali)
{
    // A double that is a whole number of at most fifteen digits over a small
    // power of ten has those digits as the runtime shows it (vb::Format reads
    // it so): rounded on them, halves away from zero as the mask rounds them,
    // and read as the text is read (the digits kept over a power of ten), it
    // is the same number without making the text and reading it back. Any
    // other value goes through its text.
    if (valore.type() == vb::VarType::Double && decimali >= 0) {
        static constexpr double kPotenze[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
        const double v = valore.toDouble(), a = std::fabs(v);
        if (a == 0)
            return 0;
        if (a >= 1e-5 && a < 1e15) {
            for (int k = 0; k < int(std::size(kPotenze)); ++k) {
                const double t = a * kPotenze[k];
                if (!(t < 1e15))
                    break;
                const auto cifre = static_cast<quint64>(t);
                if (static_cast<double>(cifre) != t)
                    continue;
                if (k <= decimali) {
                    const double r = double(cifre) / kPotenze[k];
                    return v < 0 ? -r : r;
                }
                const auto passo = static_cast<quint64>(kPotenze[k - decimali]);
                const quint64 arrotondate = (cifre + passo / 2) / passo;
                if (arrotondate == 0)
                    return 0;
                const double r = double(arrotondate) / kPotenze[decimali];
                return v < 0 ? -r : r;
            }
        }
    }
    return ConvertiNumero(vb::Format(valore, maschera(MascheraFormattazione::NumeriArrotondati, decimali)));
}

vb::Currency ConvertiInValuta(vb::Currency importo, double &cambio)
{
    if (cambio == 0)
        cambio = 1;
    return vb::Currency(importo.toDouble() * cambio);
}

vb::Currency ConvertiDaValuta(vb::Currency importo, double &cambio)
{
    if (cambio == 0)
        cambio = 1;
    return vb::Currency(importo.toDouble() / cambio);
}

// --- Codes

QString FormattaCodiceIva(const vb::Variant &codice)
{
    return ConvertiNumero(codice) == 0 ? QString() : vb::Format(codice, QStringLiteral("000"));
}

QString FormattaCodice(const vb::Variant &codice)
{
    return ConvertiNumero(codice) == 0 ? QString() : vb::Format(codice, QStringLiteral("####"));
}

void CodiceNumerico(QLineEdit &campo)
{
    const QString testo = campo.text();
    campo.setText(ConvertiNumero(testo) == 0 ? QString() : vb::Format(testo, QStringLiteral("000000")));
}

bool ArticoloSpeciale(const QString &codice)
{
    return codice == QLatin1String("-M") || codice == QLatin1String("-D") || codice == QLatin1String("-F");
}

bool CodiceSpeciale(const QString &codice)
{
    const QString c = codice.trimmed().toUpper();
    return c == QLatin1String("-D") || c == QLatin1String("-C");
}

QString DescrizioneTipoPagamento(const QString &codice)
{
    static const std::pair<const char *, const char *> tipi[] = {
        {"RD", "Rimessa diretta"}, {"CO", "Contanti"}, {"RB", "Ric.Bancaria"}, {"TR", "Tratta"},
        {"AB", "Avviso banc."},    {"CE", "Cessioni"}, {"BO", "Bonifico"},     {"AC", "Assegno Cir."},
        {"CT", "Contrassegno"},    {"RI", "R.I.D."},
    };
    for (const auto &[tipo, descrizione] : tipi)
        if (codice == QLatin1String(tipo))
            return QString::fromLatin1(descrizione);
    return {};
}

// --- Dates

vb::Variant FormattaDataBreve(const vb::Variant &valore)
{
    return vb::IsDate(valore) ? vb::Variant(vb::Format(valore, QStringLiteral("dd/mm/yy"))) : valore;
}

vb::Variant DataDaMaschera(const QLineEdit &campo)
{
    const QString testo = ModFormattazioneCampi::TestoCampo(campo);
    return testo == QLatin1String("__/__/____") ? vb::Variant::null() : vb::Variant(testo);
}

bool VerificaBisestile(const vb::Variant &anno)
{
    return vb::IsDate(QStringLiteral("29/02/") + anno.toString());
}

// --- Text layout

namespace {

// Trims the caller's text; a text longer than the width comes back cut, else
// `riempi` receives the number of blanks to add.
std::optional<QString> tagliaOppureSpazio(QString &testo, int larghezza, int &spazio)
{
    testo = testo.trimmed();
    larghezza = std::max(larghezza, 0);
    if (testo.size() > larghezza)
        return testo.left(larghezza);
    spazio = larghezza - int(testo.size());
    return std::nullopt;
}

QString blanks(int n) { return QString(n, u' '); }

} // namespace

QString AllineaDestra(QString &testo, int larghezza)
{
    int d = 0;
    if (auto tagliato = tagliaOppureSpazio(testo, larghezza, d))
        return *tagliato;
    return blanks(d) + testo;
}

QString AllineaSinistra(QString &testo, int larghezza)
{
    int d = 0;
    if (auto tagliato = tagliaOppureSpazio(testo, larghezza, d))
        return *tagliato;
    return testo + blanks(d);
}

QString PadCenter(QString &testo, int larghezza)
{
    int d = 0;
    if (auto tagliato = tagliaOppureSpazio(testo, larghezza, d))
        return *tagliato;
    return blanks(d / 2) + testo + blanks(d / 2 + d % 2);
}

namespace {

// One line of a text (no line break in it) broken at blanks.
QString spezzaRiga(const QString &testo, int larghezza)
{
    QString risultato;
    qsizetype pos = 0;
    while (pos < testo.size()) {
        if (testo.size() - pos < larghezza) {
            risultato += testo.mid(pos);
            break;
        }
        const QString pezzo = testo.mid(pos, larghezza);
        // The last blank of the piece, from its last character down to its second.
        qsizetype blank = -1;
        for (qsizetype j = larghezza - 1; j >= 1 && blank < 0; --j)
            if (pezzo[j] == u' ')
                blank = j;
        if (blank >= 0) {
            risultato += pezzo.left(blank + 1) + blanks(int(larghezza - blank - 1));
            pos += blank + 1;
        } else {
            risultato += pezzo;
            pos += larghezza;
        }
    }
    return risultato;
}

} // namespace

QString SpezzaTesto(const QString &testo, int larghezza)
{
    if (larghezza <= 0)
        return testo;
    // A line break ends a line: each line of the text is broken on its own,
    // and every one but the last is filled with blanks to the width, so
    // that no line holds a break and the next begins a line of its own.
    QString unito = testo;
    unito.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList righe = unito.split(u'\n');
    QString risultato;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        QString riga = spezzaRiga(righe[i], larghezza);
        if (i + 1 < righe.size() && (riga.isEmpty() || riga.size() % larghezza != 0))
            riga += blanks(int(larghezza - riga.size() % larghezza));
        risultato += riga;
    }
    return risultato;
}

// --- Tests and small conversions

bool NonVuoto(const vb::Variant &valore)
{
    return !valore.isNull() && !valore.toString().trimmed().isEmpty();
}

bool TestoNumerico(const QString &testo)
{
    for (QChar c : testo)
        if (!(c >= u'0' && c <= u'9') && c != u',' && c != u'-' && c != u'.')
            return false;
    return true;
}

bool SenzaApici(const QString &testo)
{
    return !testo.contains(u'\'');
}

QString VirgolaInPunto(const vb::Variant &valore)
{
    return valore.toString().trimmed().replace(u',', u'.');
}

QString TogliEstensione(const QString &nomeFile)
{
    const qsizetype punto = nomeFile.lastIndexOf(u'.');
    return punto < 0 ? nomeFile : nomeFile.left(punto);
}

bool MultiploDi30(vb::Variant &valore)
{
    const double giorni = ConvertiNumero(valore);
    valore = giorni;
    return giorni > 0 && std::fmod(giorni, 30) == 0;
}

} // namespace FunzioniComuni
