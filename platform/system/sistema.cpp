/*
 * Turns requests from the program into Qt and system calls, checking the input before anything is
 * started, opened or replaced. Command lines given as one text go through split, while a program
 * with its own argument list skips it. Files and addresses both end in the function opener()
 * holds, the one state shared here, which ImpostaApertura swaps. Copies are streamed into a
 * FileNuovo, so the target changes only at the final rename.
 */
#include "sistema.h"
#include "prompter.h"
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <QProcess>
#include <QSysInfo>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <unistd.h>

namespace sistema {

namespace {

std::function<bool(const QUrl &)> &opener()
{
    // Built on the first call and returned by reference, so an assignment through it reaches every
    // later opening.
    static std::function<bool(const QUrl &)> f = [](const QUrl &u) { return QDesktopServices::openUrl(u); };
    return f;
}

bool split(const QString &commandLine, QString &program, QStringList &args)
{
    // Quotes group words: "my tool" -x gives the program my tool and the one argument -x. A blank
    // text gives no words and is refused, which keeps takeFirst off an empty list.
    args = QProcess::splitCommand(commandLine);
    if (args.isEmpty())
        return false;
    program = args.takeFirst();
    return true;
}

} // namespace

QString NomeStazione() { return QSysInfo::machineHostName(); }

bool EseguiEAttendi(const QString &commandLine)
{
    QString program;
    QStringList args;
    if (!split(commandLine, program, args))
        return false;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, args);
    // -1 waits without a time limit, here and for the end below. The exit code is not looked at: a
    // program that ends with an error still gives true.
    if (!p.waitForStarted(-1))
        return false;
    p.waitForFinished(-1);
    return true;
}

bool Avvia(const QString &commandLine)
{
    QString program;
    QStringList args;
    return split(commandLine, program, args) && QProcess::startDetached(program, args);
}

bool Avvia(const QString &program, const QStringList &arguments)
{
    // A bare name is looked up in the current folder, not in PATH; the absolute path passed on
    // keeps it that way.
    const QFileInfo fi(QDir::fromNativeSeparators(program));
    if (!fi.isFile() || !fi.isExecutable())
        return false;
    return QProcess::startDetached(fi.absoluteFilePath(), arguments);
}

bool ApriFile(const QString &path)
{
    const QFileInfo fi(QDir::fromNativeSeparators(path));
    if (!fi.exists())
        return false;
    return opener()(QUrl::fromLocalFile(fi.absoluteFilePath()));
}

QUrl IndirizzoAmmesso(const QString &indirizzo)
{
    QString t = indirizzo.trimmed();
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+(:[0-9]+)?([/?#]\\S*)?$"));
    const auto m = scheme.match(t);
    if (!m.hasMatch()) {
        if (!host.match(t).hasMatch())
            return {};
        t.prepend(QStringLiteral("http://"));
    }
    QUrl u(t, QUrl::StrictMode);
    const QString s = u.scheme().toLower();
    if (!u.isValid())
        return {};
    if (s == QLatin1String("mailto"))
        return u;
    // Schemes such as file: parse as valid URLs too, so only those named here get through, and a
    // web address must also have a host.
    if ((s == QLatin1String("http") || s == QLatin1String("https")) && !u.host().isEmpty())
        return u;
    return {};
}

bool ApriIndirizzo(const QString &indirizzo)
{
    const QUrl u = IndirizzoAmmesso(indirizzo);
    if (!u.isValid()) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Impossibile aprire \"") + indirizzo.trimmed()
                          + QStringLiteral("\": sono ammessi solo indirizzi web (http, https) e di posta (mailto)."),
                      forms::vbExclamation);
        return false;
    }
    return opener()(u);
}

QString ScegliCartella(const QString &iniziale, QWidget *owner, const QString &titolo)
{
    QFileDialog d(owner, titolo);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    // A starting folder that no longer exists is ignored, and the dialog picks its own.
    if (!iniziale.isEmpty() && QFileInfo(QDir::fromNativeSeparators(iniziale)).isDir())
        d.setDirectory(QDir::fromNativeSeparators(iniziale));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    const QFileInfo chosen(d.selectedFiles().constFirst());
    return chosen.isDir() ? chosen.absoluteFilePath() : QString();
}

bool CopiaFile(const QString &da, const QString &a, bool sovrascrivi)
{
    const QString from = QDir::fromNativeSeparators(da), to = QDir::fromNativeSeparators(a);
    if (!QFileInfo(from).isFile())
        return false;
    // Canonical paths also catch one file reached by two names, such as through a link: copying it
    // onto itself is refused even with `sovrascrivi`.
    if (QFileInfo::exists(to)
        && (!sovrascrivi || QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()))
        return false;
    // The folder would let the copy take its place; the file itself says
    // whether the user may change it.
    if (QFileInfo::exists(to) && ::access(QFile::encodeName(to).constData(), W_OK) != 0)
        return false;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // A failure to make the work file needs no check here: scrivi then answers false, and for an
    // empty source sostituisci does. Each early return below destroys `out`, which removes the
    // work file.
    FileNuovo out(to);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!out.scrivi(buffer.constData(), n))
            return false;
    }
    return out.sostituisci();
}

void ImpostaApertura(std::function<bool(const QUrl &)> apri)
{
    // An empty `apri` brings the desktop back, since calling an empty std::function would throw.
    opener() = apri ? std::move(apri) : [](const QUrl &u) { return QDesktopServices::openUrl(u); };
}

} // namespace sistema
