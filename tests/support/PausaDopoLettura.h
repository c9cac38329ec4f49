#pragma once
// A registry window whose load can stop once the record is read, its
// transaction over, before the window shows what goes with the record: there
// another station's save may come, as between two reads of the file.
#include <functional>
#include <utility>

// Run once, at that point of the next load of a window made as below.
inline std::function<void()> g_dopoLettura;

template <class F> class PausaDopoLettura : public F {
protected:
    void dopoCaricamento() override
    {
        if (g_dopoLettura)
            std::exchange(g_dopoLettura, nullptr)();
        F::dopoCaricamento();
    }
};
