#pragma once
// Each side of a comparison timed several times, the sides in turn (the
// system's, the raw one, the system's again, ...), so that a moment when the
// machine is busy with other work falls on one round of one side and not on
// the whole of it. Each side's best and median times are what the programs
// print; the ratio of the best times is the one held to the target.
//
// A side is a callable: one that returns nothing is timed whole; one that
// returns Cronometro::Tempi prepares its round itself (a fresh copy of a file,
// a window opened) and returns the time of its work alone.
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <type_traits>
#include <vector>

namespace bench {

// Rounds of each side.
constexpr int kGiri = 3;

// The times of one side over its rounds.
class Serie {
public:
    void aggiungi(Cronometro::Tempi t) { giri_.push_back(t); }
    int giri() const { return int(giri_.size()); }
    // The least wall-clock and the least processor time (each its own round's).
    Cronometro::Tempi migliore() const { return {scegli(&Cronometro::Tempi::wall, 0), scegli(&Cronometro::Tempi::cpu, 0)}; }
    // The median of each: the middle round's, or the mean of the two middle ones.
    Cronometro::Tempi mediana() const { return {scegli(&Cronometro::Tempi::wall, 1), scegli(&Cronometro::Tempi::cpu, 1)}; }
    // Round by round the sum of this side's times and `altra`'s, for a
    // figure made of parts (the steps of one job).
    Serie &operator+=(const Serie &altra)
    {
        giri_.resize(std::max(giri_.size(), altra.giri_.size()), Cronometro::Tempi{0, 0});
        for (size_t i = 0; i < altra.giri_.size(); ++i)
            giri_[i] = {giri_[i].wall + altra.giri_[i].wall, giri_[i].cpu + altra.giri_[i].cpu};
        return *this;
    }

private:
    // The least (0) or the median (1) of one figure over the rounds.
    double scegli(double Cronometro::Tempi::*figura, int quale) const
    {
        if (giri_.empty())
            return 0;
        std::vector<double> v;
        v.reserve(giri_.size());
        for (const Cronometro::Tempi &t : giri_)
            v.push_back(t.*figura);
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        if (quale == 0)
            return v.front();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::vector<Cronometro::Tempi> giri_;
};

// The time of `lavoro`, run once.
template <class F> Cronometro::Tempi Misura(F &&lavoro)
{
    Cronometro c;
    lavoro();
    return c.tempi();
}

// One round of one side: the whole call timed, or the time the side returns.
template <class F> Cronometro::Tempi TempiDelGiro(F &lato)
{
    if constexpr (std::is_void_v<std::invoke_result_t<F &>>)
        return Misura(lato);
    else
        return lato();
}

// `giri` rounds of the sides given, each round running every side once in
// the order given; the times of each side, in that order.
template <class... Lati> std::array<Serie, sizeof...(Lati)> AlternaGiri(int giri, Lati &&...lati)
{
    std::array<Serie, sizeof...(Lati)> serie;
    for (int g = 0; g < giri; ++g) {
        size_t i = 0;
        ((serie[i++].aggiungi(TempiDelGiro(lati))), ...);
    }
    return serie;
}

template <class... Lati> std::array<Serie, sizeof...(Lati)> Alterna(Lati &&...lati)
{
    return AlternaGiri(kGiri, std::forward<Lati>(lati)...);
}

// One side's line: best and median, wall-clock and processor, in
// milliseconds, and the rounds they come from.
inline void StampaSerie(const char *nome, const Serie &s)
{
    const Cronometro::Tempi m = s.migliore(), d = s.mediana();
    std::printf("%-48s best %10.1f ms cpu %10.1f | median %10.1f ms cpu %10.1f (%d rounds)\n", nome, m.wall, m.cpu, d.wall,
                d.cpu, s.giri());
}

// The ratios of the system's side to the raw side on one line: those of the
// best times, wall-clock and processor, each with its verdict against the
// target (at most `obiettivo`), and those of the medians beside them.
inline void StampaRapporto(const char *nome, const Serie &sistema, const Serie &grezzo, double obiettivo)
{
    const auto rapporto = [](double a, double b) { return b > 0 ? a / b : 0; };
    const Cronometro::Tempi s = sistema.migliore(), g = grezzo.migliore(), sm = sistema.mediana(), gm = grezzo.mediana();
    const double rw = rapporto(s.wall, g.wall), rc = rapporto(s.cpu, g.cpu);
    std::printf("%-48s best ratio wall %6.2f (%s), cpu %6.2f (%s); median ratio wall %6.2f, cpu %6.2f; target <= %.1f\n", nome,
                rw, Verdetto(rw <= obiettivo), rc, Verdetto(rc <= obiettivo), rapporto(sm.wall, gm.wall), rapporto(sm.cpu, gm.cpu),
                obiettivo);
}

// The same ratios for a figure to watch that is held to no target (a raw
// side that does less than the system must: what the comparison with the
// one that does the same leaves out).
inline void StampaRapportoDaSeguire(const char *nome, const Serie &sistema, const Serie &grezzo)
{
    const auto rapporto = [](double a, double b) { return b > 0 ? a / b : 0; };
    const Cronometro::Tempi s = sistema.migliore(), g = grezzo.migliore(), sm = sistema.mediana(), gm = grezzo.mediana();
    std::printf("%-48s best ratio wall %6.2f, cpu %6.2f; median ratio wall %6.2f, cpu %6.2f; no target\n", nome,
                rapporto(s.wall, g.wall), rapporto(s.cpu, g.cpu), rapporto(sm.wall, gm.wall), rapporto(sm.cpu, gm.cpu));
}

} // namespace bench
