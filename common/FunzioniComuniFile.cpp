#include "FunzioniComuniFile.h"
#include "Contesto.h"
#include "FunzioniComuniAzienda.h"
#include "cp1252.h"
#include "prompter.h"
#include "sistema.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace FunzioniComuni {

namespace {
QString slashes(const QString &p) { return QDir::fromNativeSeparators(p); }
bool isNetworkPath(const QString &p) { return p.startsWith(QLatin1String("//")) || p.startsWith(QLatin1String("\\\\")); }
int lastSeparator(const QString &p) { return qMax(p.lastIndexOf(QLatin1Char('/')), p.lastIndexOf(QLatin1Char('\\'))); }

// A line matches when its first characters, as many as "key=", trimmed and
// upper-cased, equal "key=" trimmed and upper-cased.
bool lineMatches(const QString &line, const QString &keyEq)
{
    return line.left(keyEq.size()).trimmed().toUpper() == keyEq.trimmed().toUpper();
}
} // namespace

QString TogliBarraFinale(const QString &path)
{
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path.left(path.size() - 1);
    return path;
}

bool CreaPercorso(QString &path)
{
    if (isNetworkPath(path))
        return true;
    path = TogliBarraFinale(slashes(path.trimmed()));
    return path.isEmpty() || sistema::CreaCartella(path);
}

bool CreaPercorsoCondiviso(QString &path)
{
    if (isNetworkPath(path))
        return true;
    path = TogliBarraFinale(slashes(path.trimmed()));
    return path.isEmpty() || sistema::CreaCartellaCondivisa(path);
}

bool EsisteFile(const QString &path)
{
    QFileInfo fi(slashes(path));
    if (!fi.isFile())
        return false;
    QFile f(fi.filePath());
    return f.open(QIODevice::ReadOnly);
}

bool EsisteCartella(const QString &path)
{
    QString p = slashes(path);
    if (p.size() <= 2)
        return false;
    if (isNetworkPath(path))
        return true;
    // Every level, from the first separator after the root on, and the whole path.
    for (int i = 1; i < p.size(); ++i)
        if (p[i] == QLatin1Char('/') && !QFileInfo::exists(p.left(i)))
            return false;
    return QFileInfo::exists(TogliBarraFinale(p));
}

bool EsisteFileDir(const QString &path) { return QFileInfo(slashes(path)).isFile(); }

QString NomeFile(const QString &path)
{
    int i = lastSeparator(path);
    return i < 0 ? path : path.mid(i + 1);
}

QString CartellaDiPercorso(const QString &path)
{
    int i = lastSeparator(path);
    return i < 0 ? QString() : path.left(i + 1);
}

QString EstensioneFile(const QString &path)
{
    int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || lastSeparator(path) > dot)
        return {};
    return path.mid(dot + 1);
}

QString TrovaFile(const QString &cartella, const QString &nome)
{
    const QDir dir(slashes(cartella));
    const QStringList trovati = dir.entryList({nome}, QDir::Files | QDir::Hidden);
    for (const QString &t : trovati)
        if (t.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(t);
    return {};
}

QString PercorsoLogo(const QString &codice)
{
    const ContestoAzienda &c = Contesto();
    const QString archivi = TogliBarraFinale(slashes(c.PercorsoArchiviAzienda));
    const QString nome = codice + QLatin1String("logo.img");
    QString logo = TrovaFile(archivi, nome);
    if (!logo.isEmpty())
        return logo;
    const QString old = LogoLasciatoNelProgramma(codice);
    if (!old.isEmpty()) {
        // A logo left in the program folder moves to the company's archives.
        logo = archivi + QLatin1Char('/') + nome;
        // Whole or not at all: the old one goes only once the copy is on the disk.
        if (sistema::CopiaFile(old, logo, false)) {
            QFile::remove(old);
            return logo;
        }
    }
    return {};
}

QString LogoLasciatoNelProgramma(const QString &codice)
{
    const QString logo = TrovaFile(CartellaProgramma(), codice + QLatin1String("logo.img"));
    return LogoDistribuito(logo) ? QString() : logo;
}

bool LogoDistribuito(const QString &percorso)
{
    if (percorso.isEmpty())
        return false;
    const QFileInfo file(slashes(percorso));
    return file.fileName().compare(kAziendaDimostrativa + QLatin1String("logo.img"), Qt::CaseInsensitive) == 0
           && QFileInfo(file.absolutePath()) == QFileInfo(slashes(CartellaProgramma()));
}

QList<QByteArrayView> RigheDi(QByteArrayView contenuto)
{
    QList<QByteArrayView> righe;
    const char *dati = contenuto.data();
    const qsizetype n = contenuto.size();
    qsizetype inizio = 0;
    while (inizio < n) {
        qsizetype fine = inizio;
        while (fine < n && dati[fine] != '\r' && dati[fine] != '\n')
            ++fine;
        righe << contenuto.sliced(inizio, fine - inizio);
        // CR LF is one end; a CR or an LF alone is one too.
        inizio = fine < n && dati[fine] == '\r' && fine + 1 < n && dati[fine + 1] == '\n' ? fine + 2 : fine + 1;
    }
    return righe;
}

QStringList RigheFile(const QByteArray &contenuto)
{
    QStringList righe;
    for (QByteArrayView r : RigheDi(contenuto))
        righe << vb::DecodificaCp1252(r.data(), r.size());
    return righe;
}

QStringList LeggiRighe(const QString &path, bool *ok)
{
    QFile f(slashes(path));
    // A file, or a link to one: a pipe would hold the reader until something writes into it.
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    const QByteArray contenuto = f.readAll();
    QStringList lines;
    for (QByteArrayView l : RigheDi(contenuto))
        lines << QString::fromUtf8(l);
    if (ok)
        *ok = true;
    return lines;
}

bool ScriviRighe(const QString &path, const QStringList &lines, int *errore)
{
    QByteArray testo;
    for (const QString &l : lines)
        testo += l.toUtf8() + "\r\n";
    return sistema::ScriviFileIntero(slashes(path), testo, errore);
}

QString GetKeyIni(const QString &path, QString key, bool silent)
{
    if (path.isEmpty() || key.isEmpty())
        return {};
    if (!key.endsWith(QLatin1Char('=')))
        key += QLatin1Char('=');
    if (!EsisteFile(path)) {
        if (!silent) {
            forms::Beep();
            forms::MsgBox(QStringLiteral("File ") + path + QStringLiteral(" non trovato."), forms::vbExclamation,
                          QStringLiteral("Funzione GetKeyIni"));
        }
        return {};
    }
    QString value;
    for (const QString &line : LeggiRighe(path))
        if (lineMatches(line, key))
            value = line.mid(key.size()).trimmed();
    return value;
}

bool ScriviKeyIni(const QString &path, QString key, const QString &value, int *errore)
{
    if (errore)
        *errore = 0;
    if (path.isEmpty() || key.isEmpty())
        return false;
    if (!key.endsWith(QLatin1Char('=')))
        key += QLatin1Char('=');
    if (!QFileInfo::exists(slashes(path)))
        return ScriviRighe(path, {key + value}, errore);
    bool ok = false;
    QStringList lines = LeggiRighe(path, &ok);
    if (!ok) {
        // Why it could not be read: no file there to replace, or none to read.
        QString file;
        if (errore && sistema::FileDaSostituire(slashes(path), file, errore))
            *errore = ::access(QFile::encodeName(file).constData(), R_OK) != 0 ? errno : EIO;
        return false;
    }
    bool matched = false;
    for (QString &line : lines) {
        if (lineMatches(line, key)) {
            line = line.left(key.size()) + value;   // keeps the file's own letter case of the key
            matched = true;
        }
    }
    if (!matched)
        lines << key + value;
    // Written to a work file beside it and renamed over it: an interrupted
    // write leaves the old file whole.
    return ScriviRighe(path, lines, errore);
}

} // namespace FunzioniComuni
