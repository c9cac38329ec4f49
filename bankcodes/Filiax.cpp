// The server Filiax: one class, clsFiliax.
#include "clsFiliaxServer.h"
#include "com.h"
#include <cstring>

KN_FABBRICA_SERVER
{
    if (classe && std::strcmp(classe, "clsFiliax") == 0)
        return static_cast<clsFiliax *>(new FiliaxServer);
    return nullptr;
}
