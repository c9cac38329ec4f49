#pragma once
// The main window's status bar watched: each text a run writes there (its
// progress, document by document) is handed to `osserva` first, a point the
// test controls inside the run, then to the main window in place before.
#include "forms.h"
#include <functional>

class BarraDiStatoOsservata : public forms::FinestraPrincipale {
public:
    explicit BarraDiStatoOsservata(std::function<void(const QString &)> osserva)
        : vera_(forms::finestraPrincipale()), osserva_(std::move(osserva))
    {
        forms::ImpostaFinestraPrincipale(this);
    }
    ~BarraDiStatoOsservata() override { forms::ImpostaFinestraPrincipale(vera_); }
    BarraDiStatoOsservata(const BarraDiStatoOsservata &) = delete;
    BarraDiStatoOsservata &operator=(const BarraDiStatoOsservata &) = delete;

    QMdiArea *AreaFigli() override { return vera_ ? vera_->AreaFigli() : nullptr; }
    QString Caption() const override { return vera_ ? vera_->Caption() : QString(); }
    void ScriviPannello(int pannello, const QString &testo) override
    {
        osserva_(testo);
        if (vera_)
            vera_->ScriviPannello(pannello, testo);
    }
    void ScriviProgrammaAttivo(const QString &testo) override
    {
        if (vera_)
            vera_->ScriviProgrammaAttivo(testo);
    }
    void GestisciScoll() override
    {
        if (vera_)
            vera_->GestisciScoll();
    }

private:
    forms::FinestraPrincipale *vera_;
    std::function<void(const QString &)> osserva_;
};
