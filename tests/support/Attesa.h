#pragma once
// The program waiting for its user while work goes on elsewhere (another
// station asked to save, through a pipe): the event loop runs, and waits
// between its events as it does while a window or a question is shown, until
// `altrove` (run on a thread of its own) is done. Its result.
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

inline int mentreAspetta(const std::function<int()> &altrove)
{
    std::atomic<bool> fatto{false};
    int risultato = -1;
    std::thread t([&] {
        risultato = altrove();
        fatto = true;
    });
    QEventLoop ciclo;
    QTimer controllo;
    QObject::connect(&controllo, &QTimer::timeout, &ciclo, [&] {
        if (fatto)
            ciclo.quit();
    });
    controllo.start(5);
    ciclo.exec();
    t.join();
    return risultato;
}
