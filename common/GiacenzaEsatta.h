#pragma once
// The stock of an article summed on the decimal digits of its quantities, and
// the values worked out from it whole.
//
// Posting keeps each quantity of a stock record ("Contabile Articoli") as a
// double and adds to it in binary: loads of 0.2 on an initial 0.1 are stored
// as 0.30000000000000004, and taking 0.3 off leaves 5.55e-17. Every figure of
// the stock on hand reads each stored quantity by the fifteen significant
// digits it shows, in billionths (halves away from zero), and sums those
// whole: a stock that comes to nothing is 0, one of 0.1 is 0.1. The stock
// window and its print, the inventory's view and book, the closing's
// balances, the valuation (ValorizzaArticolo), GiacenzaArticolo and the
// windows and prints that show a stock all take it from here. The value of a
// stock at a unit cost, or at an average (a value over a quantity), is the
// exact product of those digits and of the amount's ten-thousandths, rounded
// once: 11 at 73.2275 is 805.5025, 805.503 at three decimals.
#include "variant.h"
#include <functional>
#include <initializer_list>
#include <optional>

namespace FunzioniComuni {

// Whole numbers of up to 38 digits: quantities in billionths, amounts in the
// amount type's ten-thousandths.
using InteroEsatto = __int128;
inline constexpr int kDecimaliQuantitaEsatte = 9;

// A quantity as its fifteen significant digits show it, in billionths
// rounded half away from zero; none beyond 10^20 (or not a number).
std::optional<InteroEsatto> Miliardesimi(double quantita);
// Billionths as the double nearest their decimal value.
double DaMiliardesimi(InteroEsatto miliardesimi);
// An amount in ten-thousandths: of the amount type, a whole number, or a
// double as the amount type reads it (within 2^53 ten-thousandths); none for
// any other value.
std::optional<InteroEsatto> Decimillesimi(const vb::Variant &importo);

// The quantities in `piu` less those in `meno`, summed on their digits: the
// double nearest the exact sum. With a quantity beyond 10^20, the doubles'
// own sum.
double SommaQuantita(std::initializer_list<double> piu, std::initializer_list<double> meno = {});

// `a` + `b` as posting adds a quantity to a stock figure: on their decimal
// digits when each is a number of nine decimals or fewer as its fifteen
// significant digits show it (the binary noise of its last two bits aside),
// so that 54 loads of 125000.007 less a sale of 6750000.378 leave exactly 0
// at any size; otherwise the doubles' own sum, that number when it comes
// back within that noise of one, so that a true fraction (a third of a box)
// stays what it is, three of them make one, and one added and taken away
// leaves the figure there was.
double SommaInCifre(double a, double b);

// The quantities of a stock record, Null read as 0.
struct QuantitaContabile {
    double iniziale = 0, carichi = 0, altriCarichi = 0;   // "Quantità Giacenza Iniziale", "Quantità Carichi", "Quantità altri Carichi"
    double scarichi = 0, altriScarichi = 0;               // "Quantità Scarichi", "Quantità altri Scarichi"
    double impegnato = 0, ordinato = 0;                   // "Quantità Impegnato", "Quantità Ordinato"

    // Initial stock + loads + other loads.
    double Caricata() const;
    // Esistenza: the quantity loaded less unloads and other unloads.
    double Esistenza() const;
    // Disponibilità: the stock on hand less the committed plus the ordered.
    double Disponibilita() const;
};
// The quantities of the stock record whose fields `campo` gives by name.
QuantitaContabile LeggiQuantitaContabile(const std::function<vb::Variant(const QString &)> &campo);

// The value of `quantita` (billionths) at `valore` (ten-thousandths) for
// each `divisore` (billionths): valore x quantita / divisore, rounded once to
// `decimali` (0 to 4; halves away from zero); 0 when the divisor is not above
// 0. None when the product or the result goes beyond the amount type.
std::optional<vb::Currency> ValoreInProporzione(InteroEsatto valore, InteroEsatto quantita, InteroEsatto divisore,
                                                int decimali);
// The same on the numbers as stored: `valore` an amount (Decimillesimi), the
// quantities doubles (Miliardesimi); none also when one of them is not such.
std::optional<vb::Currency> ValoreInProporzione(const vb::Variant &valore, double quantita, double divisore, int decimali);
// `quantita` at the unit cost `costo`: costo x quantita rounded once to
// `decimali`, as ValoreInProporzione.
std::optional<vb::Currency> ValoreAlCosto(const vb::Variant &costo, double quantita, int decimali);

} // namespace FunzioniComuni
