#pragma once
// The in-process servers (the lookup, the bank codes, the start-up picture):
// shared libraries beside the program, created by name on first use. A server
// library exports one factory,
//     extern "C" void *KnCreaOggetto(const char *classe);
// which returns a new object of the class asked for, as a pointer to the
// class's interface (declared in a header the caller and the server share),
// or nullptr for a class it does not know.
#include <QString>
#include <memory>

namespace com {

// The factory each server exports.
constexpr const char *kFabbrica = "KnCreaOggetto";
using Fabbrica = void *(*)(const char *classe);

// Creates `classe` of the server `server` (the library <folder>/<server>.so).
// A missing library, a library without the factory or a class the factory
// does not know throw dao::DaoError 429, the runtime's "cannot create the
// object". Libraries stay loaded until the program ends.
void *CreaOggettoGrezzo(const QString &server, const QString &classe);

template <class Interfaccia>
std::unique_ptr<Interfaccia> CreateObject(const QString &server, const QString &classe)
{
    return std::unique_ptr<Interfaccia>(static_cast<Interfaccia *>(CreaOggettoGrezzo(server, classe)));
}

// The folder of the server libraries: the program's own folder unless set.
QString CartellaServer();
void ImpostaCartellaServer(const QString &folder);    // tests; empty restores the default

} // namespace com

// What a server writes to export its factory.
#define KN_FABBRICA_SERVER extern "C" __attribute__((visibility("default"))) void *KnCreaOggetto(const char *classe)
