/*
 * Turns quantities and amounts into scaled whole numbers, adds or multiplies those, and goes back
 * to a double or a Currency only for the result. Miliardesimi and Decimillesimi are the way in,
 * DaMiliardesimi and ValoreInProporzione the way out. An empty optional means that a number does
 * not fit the exact form: the two sums then fall back on plain doubles, while the value functions
 * pass the empty result on to their caller. The functions share no state.
 */
#include "GiacenzaEsatta.h"
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace FunzioniComuni {

namespace {

// The result fits InteroEsatto up to n = 38, so callers must bound the exponent; with n at 0 or
// below it is 1.
InteroEsatto potenzaDieci(int n)
{
    InteroEsatto p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// a / b rounded half away from zero (b > 0).
InteroEsatto diviso(InteroEsatto a, InteroEsatto b)
{
    // Division cuts toward zero and the remainder takes the sign of a, so the step away from zero
    // follows a, not q, which may be 0. For -7 / 2, q is -3 and r is -1; twice 1 reaches 2, and
    // the result is -4.
    const InteroEsatto q = a / b, r = a % b;
    const InteroEsatto doppio = r < 0 ? -2 * r : 2 * r;
    return doppio >= b ? q + (a < 0 ? -1 : 1) : q;
}

double numero(const vb::Variant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

} // namespace

std::optional<InteroEsatto> Miliardesimi(double q)
{
    if (q == 0)
        return InteroEsatto(0);
    // Written as a negated comparison so that NaN, which fails every comparison, is turned away
    // too.
    if (!(std::fabs(q) < 1e20))
        return std::nullopt;
    char testo[32];   // "d.ddddddddddddddde-xx"
    // Fourteen decimals put the text in fixed places: the first digit at 0, the point at 1, the
    // other digits at 2 to 15, the "e" at 16 and the exponent's sign at 17. The reading below
    // relies on these places.
    const auto fine = std::to_chars(testo, testo + sizeof testo, std::fabs(q), std::chars_format::scientific, 14).ptr;
    InteroEsatto cifre = testo[0] - '0';
    for (int i = 2; i < 16; ++i)
        cifre = cifre * 10 + (testo[i] - '0');
    int esponente = 0;
    // from_chars does not accept a leading "+", so that sign is skipped, while a "-" is left for
    // it to read.
    std::from_chars(testo + (testo[17] == '+' ? 18 : 17), fine, esponente);
    // q = cifre x 10^(esponente - 14)
    const int scala = esponente - 14 + kDecimaliQuantitaEsatte;
    if (scala >= 0)
        cifre *= potenzaDieci(scala);
    else
        cifre = scala < -16 ? 0 : diviso(cifre, potenzaDieci(-scala));
    return q < 0 ? -cifre : cifre;
}

double DaMiliardesimi(InteroEsatto n)
{
    char testo[48];
    char *p = testo + sizeof testo;
    const bool negativo = n < 0;
    // The decimals, the point, then the whole part (at least its 0).
    int i = 0;
    // Digits are written from the end of the buffer backwards. The loop goes on after n reaches 0
    // until nine decimals and one whole digit are there: 500000000 becomes "0.500000000".
    do {
        if (i++ == kDecimaliQuantitaEsatte)
            *--p = '.';
        // The remainder of a negative n is negative, so the sign is dropped digit by digit and n
        // itself is never negated.
        const int cifra = int(n % 10);
        *--p = char('0' + (cifra < 0 ? -cifra : cifra));
        n /= 10;
    } while (n != 0 || i <= kDecimaliQuantitaEsatte);
    if (negativo)
        *--p = '-';
    double v = 0;
    // Reading the text back gives the double nearest the decimal value, with a single rounding,
    // also for an n too large to be held exactly by a double.
    std::from_chars(p, testo + sizeof testo, v);
    return v;
}

std::optional<InteroEsatto> Decimillesimi(const vb::Variant &v)
{
    switch (v.type()) {
    case vb::VarType::Currency:
        return InteroEsatto(v.toCurrency().raw());
    case vb::VarType::Long:
        return InteroEsatto(v.toLongLong()) * vb::Currency::Scale;
    case vb::VarType::Double: {
        const double d = v.toDouble();
        // About 900 thousand million in whole units; from there on a double no longer tells every
        // ten-thousandth from the next.
        constexpr double kEsatte = 9007199254740992.0 / vb::Currency::Scale;   // 2^53 ten-thousandths
        if (!(std::fabs(d) < kEsatte))
            return std::nullopt;
        return InteroEsatto(vb::Currency::roundToRaw(d));
    }
    default:
        return std::nullopt;
    }
}

double SommaQuantita(std::initializer_list<double> piu, std::initializer_list<double> meno)
{
    InteroEsatto somma = 0;
    bool esatta = true;
    for (const auto &[lista, segno] : {std::pair{piu, 1}, std::pair{meno, -1}})
        for (double q : lista) {
            const std::optional<InteroEsatto> m = Miliardesimi(q);
            if (!m) {
                esatta = false;
                // Leaves only the inner loop. The other list may still be added, but esatta stays
                // false and the partial sum is not used.
                break;
            }
            somma += segno * *m;
        }
    if (esatta)
        return DaMiliardesimi(somma);
    double d = 0;
    for (double q : piu)
        d += q;
    for (double q : meno)
        d -= q;
    return d;
}

double SommaInCifre(double a, double b)
{
    // The digits of a number that they give back but for the noise of
    // binary sums: two units in its last place (a third cut to its digits
    // is many more).
    const auto cifre = [](double x) -> std::optional<InteroEsatto> {
        const std::optional<InteroEsatto> m = Miliardesimi(x);
        const double ulp = std::nextafter(std::fabs(x), std::numeric_limits<double>::infinity()) - std::fabs(x);
        // One third reads as 0.333333333, which is off by about 3e-10, far more than the
        // tolerance, so it counts as a fraction and not as digits.
        if (!m || std::fabs(x - DaMiliardesimi(*m)) > 2 * ulp)
            return std::nullopt;
        return m;
    };
    const std::optional<InteroEsatto> ca = cifre(a), cb = cifre(b);
    if (ca && cb)
        return DaMiliardesimi(*ca + *cb);
    // A fraction in the sum: the doubles' own, its noise taken off when it
    // comes back to a number of digits (a third added and taken away).
    const double somma = a + b;
    const std::optional<InteroEsatto> cs = cifre(somma);
    return cs ? DaMiliardesimi(*cs) : somma;
}

double QuantitaContabile::Caricata() const { return SommaQuantita({iniziale, carichi, altriCarichi}); }

double QuantitaContabile::Esistenza() const
{
    return SommaQuantita({iniziale, carichi, altriCarichi}, {scarichi, altriScarichi});
}

double QuantitaContabile::Disponibilita() const
{
    // All the quantities go into one sum, so the result is turned into a double once, not first
    // for the stock on hand and again for the orders.
    return SommaQuantita({iniziale, carichi, altriCarichi, ordinato}, {scarichi, altriScarichi, impegnato});
}

QuantitaContabile LeggiQuantitaContabile(const std::function<vb::Variant(const QString &)> &campo)
{
    QuantitaContabile q;
    q.iniziale = numero(campo(QStringLiteral("Quantità Giacenza Iniziale")));
    q.carichi = numero(campo(QStringLiteral("Quantità Carichi")));
    q.altriCarichi = numero(campo(QStringLiteral("Quantità altri Carichi")));
    q.scarichi = numero(campo(QStringLiteral("Quantità Scarichi")));
    q.altriScarichi = numero(campo(QStringLiteral("Quantità altri Scarichi")));
    q.impegnato = numero(campo(QStringLiteral("Quantità Impegnato")));
    q.ordinato = numero(campo(QStringLiteral("Quantità Ordinato")));
    return q;
}

std::optional<vb::Currency> ValoreInProporzione(InteroEsatto valore, InteroEsatto quantita, InteroEsatto divisore, int decimali)
{
    // This is a real answer of 0, not an empty one, so a caller does not go on to its fallback for
    // a missing quantity.
    if (divisore <= 0)
        return vb::Currency();
    InteroEsatto prodotto;
    if (__builtin_mul_overflow(valore, quantita, &prodotto))
        return std::nullopt;
    // In ten-thousandths; a step of 10^(4 - decimali) of them.
    const InteroEsatto passo = potenzaDieci(4 - std::clamp(decimali, 0, 4));
    InteroEsatto divisoreTotale;
    if (__builtin_mul_overflow(divisore, passo, &divisoreTotale))
        return std::nullopt;
    // The step is part of the divisor, so there is one rounding only. For 10 over 3 units at a
    // quantity of 2 and two decimals, 100000 x 2000000000 / (3000000000 x 100) rounds to 667, and
    // times 100 gives 66700, that is 6.67.
    const InteroEsatto grezzo = diviso(prodotto, divisoreTotale) * passo;
    if (grezzo < std::numeric_limits<qint64>::min() || grezzo > std::numeric_limits<qint64>::max())
        return std::nullopt;
    return vb::Currency::fromRaw(qint64(grezzo));
}

std::optional<vb::Currency> ValoreInProporzione(const vb::Variant &valore, double quantita, double divisore, int decimali)
{
    const std::optional<InteroEsatto> v = Decimillesimi(valore), q = Miliardesimi(quantita), d = Miliardesimi(divisore);
    if (!v || !q || !d)
        return std::nullopt;
    return ValoreInProporzione(*v, *q, *d, decimali);
}

std::optional<vb::Currency> ValoreAlCosto(const vb::Variant &costo, double quantita, int decimali)
{
    const std::optional<InteroEsatto> v = Decimillesimi(costo), q = Miliardesimi(quantita);
    if (!v || !q)
        return std::nullopt;
    // The divisor is one whole unit in billionths, which cancels the scale of the quantity: 2.5 at
    // 1.2345 to two decimals is 308.625 steps, rounded to 309, so 3.09.
    return ValoreInProporzione(*v, *q, potenzaDieci(kDecimaliQuantitaEsatte), decimali);
}

} // namespace FunzioniComuni
