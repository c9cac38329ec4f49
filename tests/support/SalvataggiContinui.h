#pragma once
// Another station saving over and over while this one works: its work (an
// AltraStazione answering with the milliseconds a save took, or 100000 + the
// engine's error) asked for again and again from a thread of this process,
// with `pausa` milliseconds between two, until Ferma(). How many saves went,
// how many were refused, and the longest wait of one.
#include "Processo.h"
#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>

class SalvataggiContinui {
public:
    explicit SalvataggiContinui(AltraStazione &stazione, unsigned long pausa = 0)
        : filo_([this, &stazione, pausa] {
              while (!fine_) {
                  const int ms = stazione.esegui();
                  if (ms < 0 || ms >= 100000)
                      ++rifiutati_;
                  else
                      attesaMassima_ = std::max(attesaMassima_.load(), ms);
                  ++salvataggi_;
                  QThread::msleep(pausa);
              }
          })
    {
    }
    ~SalvataggiContinui() { Ferma(); }
    SalvataggiContinui(const SalvataggiContinui &) = delete;
    SalvataggiContinui &operator=(const SalvataggiContinui &) = delete;
    void Ferma()
    {
        fine_ = true;
        if (filo_.joinable())
            filo_.join();
    }
    int Salvataggi() const { return salvataggi_; }
    int Rifiutati() const { return rifiutati_; }
    int AttesaMassima() const { return attesaMassima_; }

private:
    std::atomic<bool> fine_{false};
    std::atomic<int> salvataggi_{0}, rifiutati_{0}, attesaMassima_{0};
    std::thread filo_;
};
