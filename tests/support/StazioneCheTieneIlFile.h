#pragma once
// Another station that saves the record this one is about to save: a child
// process on the company file, station "STAZIONE2", that each time it is
// asked takes the file first (its transaction begun), does its work inside
// (the load that stamps, the save), says so once the work is written, and
// commits `pausa` milliseconds later. A save this station makes after
// Prende() finds the file taken and waits for that commit.
#include "Contesto.h"
#include "Processo.h"
#include "SalvataggioAltrove.h"
#include "dao.h"
#include "modRete.h"
#include <QThread>
#include <functional>

class StazioneCheTieneIlFile : private altrove::AziendaChiusa {
public:
    // `lavoro` runs in the child inside the held transaction, with the
    // context on the company file; false (or an error) rolls it back.
    explicit StazioneCheTieneIlFile(std::function<bool()> lavoro, int pausa = 300)
    {
        if (::pipe(domanda_) != 0 || ::pipe(tenuto_) != 0 || ::pipe(risposta_) != 0)
            return;
        auto &c = FunzioniComuni::Contesto();
        pid_ = processo::figlio([this, lavoro, pausa, &c] {
            ::close(domanda_[1]);
            ::close(tenuto_[0]);
            ::close(risposta_[0]);
            dao::DBEngine::setUserName(QStringLiteral("STAZIONE2"));
            c.NomeStazione = QStringLiteral("STAZIONE2");
            c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
            char k = 0;
            while (::read(domanda_[0], &k, 1) == 1) {
                int esito = 0;
                char preso = 0;
                try {
                    modRete::Transazione t;
                    preso = lavoro() ? 1 : 0;
                    (void)!::write(tenuto_[1], &preso, 1);
                    QThread::msleep(static_cast<unsigned long>(pausa));
                    if (preso)
                        t.Conferma();
                    else
                        esito = 1;
                } catch (const dao::DaoError &e) {
                    if (!preso)
                        (void)!::write(tenuto_[1], &preso, 1);
                    esito = e.Number();
                } catch (...) {
                    if (!preso)
                        (void)!::write(tenuto_[1], &preso, 1);
                    esito = 2;
                }
                if (::write(risposta_[1], &esito, sizeof esito) != sizeof esito)
                    break;
            }
            return 0;
        });
        ::close(domanda_[0]);
        ::close(tenuto_[1]);
        ::close(risposta_[1]);
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
    }
    ~StazioneCheTieneIlFile()
    {
        for (int fd : {domanda_[1], tenuto_[0], risposta_[0]})
            if (fd >= 0)
                ::close(fd);
        if (pid_ > 0)
            processo::esito(pid_);
    }
    StazioneCheTieneIlFile(const StazioneCheTieneIlFile &) = delete;
    StazioneCheTieneIlFile &operator=(const StazioneCheTieneIlFile &) = delete;

    // The station asked: back once it holds the file with its work written
    // (false when the work failed or the station is gone).
    bool Prende()
    {
        const char c = 1;
        char preso = 0;
        return ::write(domanda_[1], &c, 1) == 1 && ::read(tenuto_[0], &preso, 1) == 1 && preso == 1;
    }
    // After Prende(): 0 once its transaction is committed, else what failed.
    int Fine()
    {
        int r = -1;
        return ::read(risposta_[0], &r, sizeof r) == sizeof r ? r : -1;
    }

private:
    int domanda_[2] = {-1, -1}, tenuto_[2] = {-1, -1}, risposta_[2] = {-1, -1};
    pid_t pid_ = -1;
};
