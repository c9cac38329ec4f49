// The server F4Kestro: one class, clsRicerca.
#include "Ricerca.h"
#include "com.h"
#include <cstring>

KN_FABBRICA_SERVER
{
    if (classe && std::strcmp(classe, "clsRicerca") == 0)
        return static_cast<clsRicerca *>(new Ricerca);
    return nullptr;
}
