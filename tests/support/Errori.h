#pragma once
// The engine error a piece of work ends with.
#include "daoerror.h"
#include <functional>

// The number of the engine error `lavoro` raises, or 0 when it raises none.
inline int erroreDi(const std::function<void()> &lavoro)
{
    try {
        lavoro();
    } catch (const dao::DaoError &e) {
        return e.Number();
    }
    return 0;
}
