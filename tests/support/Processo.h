#pragma once
// Work done in a process of its own: a program that dies at a given moment,
// or a second station working on the same files. A child made by fork()
// shares the parent's memory as it was, so the parent has no database open on
// the files the child uses when it forks.
#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace processo {

// A child process that runs `lavoro` and ends with its result.
inline pid_t figlio(const std::function<int()> &lavoro)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int r = 99;
        try {
            r = lavoro();
        } catch (...) {
        }
        ::_exit(r);
    }
    return pid;
}

// The child's result, or 128 + the signal that ended it.
inline int esito(pid_t pid)
{
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
}

} // namespace processo

// Runs `lavoro` in a child process and waits for it: the child's result, or
// 128 + the signal that ended it.
inline int inAltroProcesso(const std::function<int()> &lavoro) { return processo::esito(processo::figlio(lavoro)); }

// The same, the child killed (SIGKILL) after `microsecondi` wherever it has
// got to by then.
inline int inAltroProcessoFinoA(const std::function<int()> &lavoro, long microsecondi)
{
    const pid_t pid = processo::figlio(lavoro);
    ::usleep(useconds_t(microsecondi));
    ::kill(pid, SIGKILL);
    return processo::esito(pid);
}

// Ends this process at once, as a power cut or "kill -9" would: nothing is
// cleaned up.
[[noreturn]] inline void finisceQui()
{
    ::kill(::getpid(), SIGKILL);
    for (;;)
        ::pause();
}

// A second station: a process started now (when the files are closed), that
// does `lavoro` each time it is asked and answers with its result.
class AltraStazione {
public:
    explicit AltraStazione(std::function<int()> lavoro)
    {
        if (::pipe(domanda_) != 0 || ::pipe(risposta_) != 0)
            return;
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(domanda_[1]);
            ::close(risposta_[0]);
            char c = 0;
            while (::read(domanda_[0], &c, 1) == 1) {
                int r = 99;
                try {
                    r = lavoro();
                } catch (...) {
                }
                if (::write(risposta_[1], &r, sizeof r) != sizeof r)
                    break;
            }
            ::_exit(0);
        }
        ::close(domanda_[0]);
        ::close(risposta_[1]);
    }
    ~AltraStazione()
    {
        ::close(domanda_[1]);
        ::close(risposta_[0]);
        int stato = 0;
        if (pid_ > 0)
            ::waitpid(pid_, &stato, 0);
    }
    AltraStazione(const AltraStazione &) = delete;
    AltraStazione &operator=(const AltraStazione &) = delete;

    // The result of one run of the work, or -1 when the station is gone.
    int esegui() { return chiedi() ? risposta() : -1; }
    // The same in two steps, for work that runs while this process goes on:
    // the station asked to start (false when it is gone), then its result.
    bool chiedi()
    {
        const char c = 1;
        return ::write(domanda_[1], &c, 1) == 1;
    }
    int risposta()
    {
        int r = -1;
        return ::read(risposta_[0], &r, sizeof r) == sizeof r ? r : -1;
    }

private:
    int domanda_[2] = {-1, -1}, risposta_[2] = {-1, -1};
    pid_t pid_ = -1;
};
