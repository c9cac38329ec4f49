#include "RigaDocumento.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "errore.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace documents {

namespace {

constexpr std::array<PosizioneColonna, NumeroColonne> kColonne{{
    {1, 13, false, true, false},     // Codice
    {15, 30, false, true, false},    // Descrizione
    {46, 2, false, true, false},     // UnitaMisura
    {49, 14, true, false, true},     // Quantita
    {64, 13, true, false, true},     // Prezzo
    {78, 5, false, true, false},     // CodiceIva
    {84, 15, true, false, true},     // Importo
    {100, 6, true, true, true},      // Sconto1
    {107, 6, true, true, true},      // Sconto2
    {114, 6, true, true, true},      // Provvigione
    {121, 4, true, true, true},      // Colli
    {126, 14, true, true, true},     // Moltiplicatore
    {141, 10, false, true, false},   // DataEvasione
    {152, 14, true, true, true},     // QuantitaEvasa
    {167, 14, false, true, true},    // PesoNetto
    {182, 14, false, true, true},    // PesoLordo
    {197, 30, false, true, false},   // Descrizione2
    {228, 6, false, true, true},     // NumeroOrim, to the series: six digits
    {234, 1, false, true, false},    // SerieOrim
    {236, 5, false, true, true},     // RigaOrim
    {242, 14, false, true, true},    // Volume
    {257, 35, false, true, false},   // Lotto
    {293, 7, false, true, false},    // Contropartita
}};

static_assert(kColonne[int(Colonna::Quantita)].larghezza == FunzioniComuni::kLarghezzaQuantitaRiga);

} // namespace

const PosizioneColonna &Posizione(Colonna c) { return kColonne[int(c)]; }

RigaDocumento::RigaDocumento()
{
    static const QString dataVuota = QString::fromUtf16(DataVuota);
    campi_[int(Colonna::DataEvasione)] = dataVuota;
}

double RigaDocumento::Numero(Colonna c) const { return ModFormattazioneCampi::ConvertiNumero(campi_[int(c)].trimmed()); }

QString RigaDocumento::Linea() const
{
    ScritturaRiga linea;
    for (int i = 0; i < NumeroColonne; ++i)
        linea.Scrivi(Colonna(i), campi_[i]);
    return std::move(linea).Linea();
}

ScritturaRiga::ScritturaRiga()
{
    // A copy of the empty line, written in place: copying is quicker than
    // filling.
    static const QString vuota = [] {
        QString l(RigaDocumento::Lunghezza, u' ');
        const PosizioneColonna &data = kColonne[int(Colonna::DataEvasione)];
        l.replace(data.inizio - 1, data.larghezza, QString::fromUtf16(RigaDocumento::DataVuota));
        return l;
    }();
    linea_ = vuota;
    testo_ = reinterpret_cast<char16_t *>(linea_.data());
}

void ScritturaRiga::Scrivi(Colonna c, QStringView valore)
{
    const PosizioneColonna &p = kColonne[int(c)];
    // Only a text that begins or ends with a blank, a control or a
    // character beyond ASCII (a Unicode space, perhaps) is looked at for
    // trimming: most fields have nothing to trim.
    const auto forseSpazio = [](char16_t ch) { return ch <= u' ' || ch >= 0x7f; };
    if (!valore.isEmpty() && (forseSpazio(valore.front().unicode()) || forseSpazio(valore.back().unicode())))
        valore = valore.trimmed();
    // A number too long for its column that may be cut goes without the
    // points between its thousands first: cut, it would be another number.
    QString intero;
    if (valore.size() > p.larghezza && p.cifre && p.troncabile)
        if (std::optional<QString> t = FunzioniComuni::NumeroEntro(valore, p.larghezza)) {
            intero = std::move(*t);
            valore = intero;
        }
    if (valore.size() > p.larghezza) {
        if (!p.troncabile)
            vb::SollevaErrore(vb::errOverflow);
        valore.truncate(p.larghezza);
    }
    char16_t *colonna = testo_ + (p.inizio - 1);
    const qsizetype n = valore.size(), da = p.destra ? p.larghezza - n : 0;
    // A column still as the empty line has it is blank around the value,
    // but the evasion date's.
    const quint32 bit = quint32(1) << int(c);
    const bool daPulire = (scritte_ & bit) || c == Colonna::DataEvasione;
    scritte_ |= bit;
    if (daPulire) {
        std::fill_n(colonna, da, u' ');
        std::fill_n(colonna + da + n, p.larghezza - da - n, u' ');
    }
    if (n > 0)
        std::memcpy(colonna + da, valore.utf16(), size_t(n) * sizeof(char16_t));
}

RigaDocumento RigaDocumento::DaLinea(const QString &linea)
{
    RigaDocumento r;
    for (int i = 0; i < NumeroColonne; ++i)
        r.campi_[i] = Campo(linea, Colonna(i));
    return r;
}

QString RigaDocumento::Campo(const QString &linea, Colonna c)
{
    // Its blanks left out before it is copied: one text made for the field.
    const PosizioneColonna &p = kColonne[int(c)];
    return QStringView(linea).mid(p.inizio - 1, p.larghezza).trimmed().toString();
}

double RigaDocumento::Valore(const QString &linea, Colonna c)
{
    return ModFormattazioneCampi::ConvertiNumero(Campo(linea, c));
}

std::optional<QString> CifreInColonna(Colonna c, const QString &mostrato)
{
    return FunzioniComuni::NumeroEntro(mostrato, kColonne[int(c)].larghezza);
}

std::optional<QString> FiguraMemorizzata(Colonna c, double valore, const QString &mostrato)
{
    if (ModFormattazioneCampi::ConvertiNumero(mostrato) == valore)
        return std::nullopt;
    const int larghezza = kColonne[int(c)].larghezza;
    if (std::optional<QString> intero = FunzioniComuni::NumeroEntro(FunzioniComuni::TestoNumero(valore), larghezza))
        return intero;
    // More digits than the column holds (a double no line wrote): the most
    // decimals that fit.
    for (int decimali = 15; decimali >= 0; --decimali)
        if (std::optional<QString> t =
                FunzioniComuni::NumeroEntro(FunzioniComuni::FormattaDecimali(valore, decimali), larghezza))
            return ModFormattazioneCampi::ConvertiNumero(*t) == ModFormattazioneCampi::ConvertiNumero(mostrato)
                       ? std::nullopt
                       : t;
    return std::nullopt;
}

QDate DataDaColonna(const QString &testo)
{
    const QString t = testo.trimmed();
    const auto cifre = [&t](int da, int quante) {
        int n = 0;
        for (int i = da; i < da + quante; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    if (t.size() == 10 && t[2] == u'/' && t[5] == u'/') {
        const int g = cifre(0, 2), m = cifre(3, 2), a = cifre(6, 4);
        return g >= 0 && m >= 0 && a >= 0 && QDate::isValid(a, m, g) ? QDate(a, m, g) : QDate();
    }
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

QString TestoSemplice(double valore)
{
    // Ten decimals at most, and no more than the fifteen digits a double
    // holds for sure: a larger number would show digits it does not have
    // (99999999.99 as "99999999,9899999946").
    int intere = 1;
    for (double a = std::abs(valore); a >= 10 && intere < 15; a /= 10)
        ++intere;
    QString testo = QString::number(valore, 'f', std::clamp(15 - intere, 0, 10));
    while (testo.endsWith(u'0'))
        testo.chop(1);
    if (testo.endsWith(u'.'))
        testo.chop(1);
    if (testo == u"-0")
        testo = QStringLiteral("0");
    testo.replace(u'.', u',');
    return testo;
}

} // namespace documents
