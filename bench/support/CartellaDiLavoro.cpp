// Every benchmark works in a folder of its own, made under the temporary
// folder it is given (TMPDIR) before anything else runs, and removed when the
// benchmark ends, however it ends: a return, a failed check that exits, a
// timeout's signal, a kill. Its temporary files and folders, the engine's
// and the runtime folder of its windows all go inside it. A watcher process,
// started while the program is still single-threaded, waits on a pipe that
// only the benchmark holds open, and removes the folder once the pipe closes.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void sorveglia(const std::string &cartella, int lettura)
{
    // The signals that end the benchmark's group end the benchmark, not its cleaner.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGQUIT, SIG_IGN);
    // Nobody reading the benchmark's output waits for this process.
    const int nulla = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd)
        ::dup2(nulla, fd);
    char c;
    for (;;) {
        const ssize_t n = ::read(lettura, &c, 1);
        if (n == 0 || (n < 0 && errno != EINTR))
            break;
    }
    std::error_code ignorato;
    std::filesystem::remove_all(cartella, ignorato);
    ::_exit(0);
}

struct CartellaDiLavoro {
    CartellaDiLavoro()
    {
        const char *base = std::getenv("TMPDIR");
        std::string modello = std::string(base && *base ? base : "/tmp") + "/bench-XXXXXX";
        if (!::mkdtemp(modello.data()))
            return;   // the benchmark then works where it was told, as before
        int tubo[2];
        if (::pipe2(tubo, O_CLOEXEC) != 0) {
            ::rmdir(modello.c_str());
            return;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(tubo[1]);
            sorveglia(modello, tubo[0]);
        }
        ::close(tubo[0]);
        if (pid < 0) {
            ::close(tubo[1]);
            ::rmdir(modello.c_str());
            return;
        }
        // tubo[1] stays open until the benchmark ends.
        ::setenv("TMPDIR", modello.c_str(), 1);
        if (!std::getenv("XDG_RUNTIME_DIR")) {
            const std::string runtime = modello + "/runtime";
            if (::mkdir(runtime.c_str(), 0700) == 0)
                ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        }
    }
};

const CartellaDiLavoro cartellaDiLavoro;

} // namespace
