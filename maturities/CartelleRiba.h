#pragma once
// The two places the RiBa files go to: "A:" and "B:" stand for two folders
// set in KestroNova.ini ("CartellaRibaA=", "CartellaRibaB="; by default
// RIBA/A and RIBA/B in the user's home, made at first use). A folder that is
// not there is a drive not ready. Listing and clearing act inside that folder
// only and leave alone the files written earlier in the same run.
// The same file keeps the header chosen last for the RiBa files.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Scadenze {

// The folder of "A:" or "B:".
QString CartellaRiba(const QString &unita);
// The header of the RiBa files: " IB" (true) unless the last choice, kept in
// KestroNova.ini as "RibaInternetBanking=0", was " RB".
bool RibaInternetBanking();
void RicordaRibaInternetBanking(bool internetBanking);
// Its entries, a folder as "[" + name + "]", hidden ones too, without
// `esclusi` (full paths); nothing when the folder is not there.
std::optional<QStringList> ContenutoCartellaRiba(const QString &cartella, const QStringList &esclusi = {});
// Everything in the folder deleted but `esclusi`. "/", the home, the program
// and archive folders (and what holds them) are refused, and a symbolic link
// is removed, never followed. False with the reason in `errore`. `elimino`
// hears the name of each entry before it goes.
bool SvuotaCartellaRiba(const QString &cartella, const QStringList &esclusi, QString *errore,
                        const std::function<void(const QString &)> &elimino = {});

} // namespace Scadenze
