#pragma once
// The portable data terminal (Uniterminal B30). Its maker's library receives
// the terminal's memory into a text file; on this platform a file-based
// stand-in takes its place: no real terminal is driven. The stand-in takes the
// items from a drop file (see ImpostaFileDeposito) and writes them where the
// command's "f=" and "path=" say.
#include <QByteArray>
#include <QString>
#include <functional>

namespace sistema {

// The library's return codes.
inline constexpr int kB30Ricevuto = 0;          // data received, file written
inline constexpr int kB30PortaInUso = -2000;    // the serial port cannot be opened
inline constexpr int kB30Interrotto = -2100;    // ended: callers stay silent
inline constexpr int kB30FileRicezione = -3000; // the receive file cannot be created
inline constexpr int kB30Handshake = -3100;     // no handshake between PC and terminal

// The receive call: the command string ("p=2,b=9600,i=5,f=unitermi.txt,path=
// /folder"), an 8-bit string, in; one of the codes above (or another value,
// an error of its own) out.
int B30XferRx(const QByteArray &comando);

// The stand-in's drop file: the items of the terminal's memory, one line per
// item in the received file's layout. The stand-in copies it to the folder
// and name of the command ("path=" and "f="; a file of that name in any
// letter case is replaced) and removes it, as the terminal's memory is
// emptied by the transfer. A missing or empty drop file gives -3100 (nothing
// answers), a file that cannot be written -3000, a command without "path="
// or "f=" -3000.
void ImpostaFileDeposito(const QString &percorso);
QString FileDeposito();

// Tests: what answers B30XferRx in place of the stand-in (an empty function
// puts the stand-in back).
void ImpostaTerminale(std::function<int(const QByteArray &comando)> terminale);

// The stand-in itself, for its own tests.
int RiceviDaDeposito(const QByteArray &comando, const QString &deposito);

} // namespace sistema
