/*
 * Maps the two drive units of the RiBa output to real folders, lists and empties those folders,
 * and remembers the header choice. Paths and the choice are read from the ini file at each call,
 * so nothing is kept in memory here. Listing and emptying share one entry filter and skip entries
 * by full path. Emptying compares the resolved folder with the protected places before it deletes
 * the first entry.
 */
#include "CartelleRiba.h"
#include "Contesto.h"
#include "FunzioniComuniFile.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace Scadenze {

using namespace Qt::Literals::StringLiterals;

namespace {
// Hidden and system entries count too, so that a folder listed as empty really is; without
// NoDotAndDotDot the clearing would also meet the folder itself and its parent.
constexpr QDir::Filters kTutto = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// Links are resolved so that two spellings of one folder compare equal. canonicalFilePath is empty
// for a path that does not exist, hence the fallback.
QString canonico(const QString &percorso)
{
    const QString c = QFileInfo(percorso).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(percorso).absoluteFilePath()) : c;
}
// True when `cartella` is `protetta` or holds it.
bool contiene(const QString &cartella, const QString &protetta)
{
    if (protetta.isEmpty())
        return false;
    const QString p = canonico(protetta);
    // The added slash keeps /dati/riba from passing as the holder of /dati/riba2. The root already
    // ends with one, and a second would match nothing.
    return p == cartella || p.startsWith(cartella == u"/"_s ? cartella : cartella + u'/');
}
QString impostazioniCartelleRiba() { return FunzioniComuni::CartellaProgramma() + u"/KestroNova.ini"_s; }
constexpr auto kChiaveRibaInternetBanking = u"RibaInternetBanking";
} // namespace

QString CartellaRiba(const QString &unita)
{
    const bool b = unita.startsWith(u'B', Qt::CaseInsensitive);
    const QString impostata =
        FunzioniComuni::GetKeyIni(impostazioniCartelleRiba(), b ? u"CartellaRibaB"_s : u"CartellaRibaA"_s, true)
            .trimmed();
    if (!impostata.isEmpty())
        return impostata;
    // Only the default folder is created; a configured one is returned as it stands, even when it
    // does not exist.
    const QString predefinita = QDir::home().filePath(b ? u"RIBA/B"_s : u"RIBA/A"_s);
    QDir().mkpath(predefinita);
    return predefinita;
}

bool RibaInternetBanking()
{
    return FunzioniComuni::GetKeyIni(impostazioniCartelleRiba(), QString::fromUtf16(kChiaveRibaInternetBanking), true)
               .trimmed()
           != u"0"_s;
}

void RicordaRibaInternetBanking(bool internetBanking)
{
    FunzioniComuni::ScriviKeyIni(impostazioniCartelleRiba(), QString::fromUtf16(kChiaveRibaInternetBanking),
                                 internetBanking ? u"1"_s : u"0"_s);
}

std::optional<QStringList> ContenutoCartellaRiba(const QString &cartella, const QStringList &esclusi)
{
    const QFileInfo info(cartella);
    if (!info.isDir())
        return std::nullopt;
    QStringList voci;
    for (const QFileInfo &f : QDir(cartella).entryInfoList(kTutto, QDir::Name)) {
        if (esclusi.contains(f.absoluteFilePath()))
            continue;
        voci << (f.isDir() && !f.isSymLink() ? u"["_s + f.fileName() + u"]"_s : f.fileName());
    }
    return voci;
}

bool SvuotaCartellaRiba(const QString &cartella, const QStringList &esclusi, QString *errore,
                        const std::function<void(const QString &)> &elimino)
{
    const QString c = canonico(cartella);
    auto &ctx = FunzioniComuni::Contesto();
    // Being inside a protected place is no reason to refuse: RIBA/A under the home passes, the
    // home itself does not.
    for (const QString &protetta : {u"/"_s, QDir::homePath(), FunzioniComuni::CartellaProgramma(),
                                    ctx.PercorsoArchiviComuni, ctx.PercorsoArchiviAzienda,
                                    QFileInfo(ctx.FileArchivioAzienda).absolutePath()})
        if (!protetta.isEmpty() && contiene(c, protetta)) {
            *errore = u"La cartella "_s + cartella + u" non può essere svuotata."_s;
            return false;
        }
    if (!QFileInfo(c).isDir()) {
        *errore = u"La cartella "_s + cartella + u" non esiste."_s;
        return false;
    }
    for (const QFileInfo &f : QDir(c).entryInfoList(kTutto)) {
        if (esclusi.contains(f.absoluteFilePath()))
            continue;
        if (elimino)
            elimino(f.fileName());
        // A link goes, never what it points to.
        const bool ok = f.isDir() && !f.isSymLink() ? QDir(f.absoluteFilePath()).removeRecursively()
                                                     : QFile::remove(f.absoluteFilePath());
        // The first failure ends the loop; entries already deleted stay deleted.
        if (!ok) {
            *errore = u"Impossibile eliminare "_s + f.absoluteFilePath() + u"."_s;
            return false;
        }
    }
    return true;
}

} // namespace Scadenze
