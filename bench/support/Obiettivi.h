#pragma once
// What every benchmark says of its figures: each ratio of the system's side to
// the raw side, wall-clock and processor, beside its target and whether each
// meets it; each absolute figure beside its limit; and whether the two sides'
// results agree. A missed target is a figure to read, not a failure: the
// program's exit status is not zero only when the two sides' results differ
// (`Esiti::Uscita`).
#include <cstdio>

namespace bench {

inline const char *Verdetto(bool entro) { return entro ? "met" : "NOT met"; }

// One line: the ratios wall and processor of the system's side to the raw
// side, each with its verdict, and the target they are held to (at most
// `obiettivo`). A raw time of zero gives a ratio of 0.
inline void StampaRapporto(const char *nome, double wall, double wallGrezzo, double cpu, double cpuGrezzo, double obiettivo)
{
    const double rw = wallGrezzo > 0 ? wall / wallGrezzo : 0;
    const double rc = cpuGrezzo > 0 ? cpu / cpuGrezzo : 0;
    std::printf("%-48s ratio wall %6.2f (%s), cpu %6.2f (%s); target <= %.1f\n", nome, rw, Verdetto(rw <= obiettivo), rc,
                Verdetto(rc <= obiettivo), obiettivo);
}

// The wall-clock ratio alone, for a figure whose processor time is not
// measured.
inline void StampaRapportoWall(const char *nome, double wall, double wallGrezzo, double obiettivo)
{
    const double rw = wallGrezzo > 0 ? wall / wallGrezzo : 0;
    std::printf("%-48s ratio wall %6.2f (%s), cpu not measured; target <= %.1f\n", nome, rw, Verdetto(rw <= obiettivo),
                obiettivo);
}

// The same from two pairs of times with `wall` and `cpu` members (the
// stopwatch's, or any alike).
template <class T> void StampaRapporto(const char *nome, const T &sistema, const T &grezzo, double obiettivo)
{
    StampaRapporto(nome, sistema.wall, grezzo.wall, sistema.cpu, grezzo.cpu, obiettivo);
}

// A figure that must stay below `limite` (a time), in `unita`.
inline void StampaLimite(const char *nome, double valore, const char *unita, double limite)
{
    std::printf("%-48s %.2f %s; target < %g %s: %s\n", nome, valore, unita, limite, unita, Verdetto(valore < limite));
}

// A figure that must reach `minimo` (a rate), in `unita`.
inline void StampaMinimo(const char *nome, double valore, const char *unita, double minimo)
{
    std::printf("%-48s %.0f %s; target >= %g %s: %s\n", nome, valore, unita, minimo, unita, Verdetto(valore >= minimo));
}

// The results of the two sides set side by side: each comparison printed as
// it is made; the exit status says whether any differed.
class Esiti {
public:
    bool Confronta(const char *cosa, bool uguali)
    {
        std::printf("%-48s %s\n", cosa, uguali ? "same on both sides" : "DIFFERENT on the two sides");
        diversi_ = diversi_ || !uguali;
        return uguali;
    }
    int Uscita() const { return diversi_ ? 1 : 0; }

private:
    bool diversi_ = false;
};

} // namespace bench
