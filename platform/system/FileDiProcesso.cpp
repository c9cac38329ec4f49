// Work files named for their process, and the removal of what processes that
// have ended left.
#include "sistema.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace sistema {

namespace {

// The station as work names carry it; `trattino` keeps the "-" an older
// version kept in it.
QString stazioneNeiNomi(bool trattino = false)
{
    QString stazione = NomeStazione();
    for (QChar &ch : stazione)
        if (!(ch.isLetterOrNumber() && ch.unicode() < 128) && ch != u'_' && !(trattino && ch == u'-'))
            ch = u'_';
    return stazione.isEmpty() ? QStringLiteral("STAZIONE") : stazione;
}

// The process whose mark, of this station, `nome` carries (after its start or
// a "-" or "~"); 0 when none.
qint64 processoNelNome(const QString &nome, const QString &stazione)
{
    const QRegularExpression marca(QStringLiteral("(?:^|[-~])") + QRegularExpression::escape(stazione)
                                   + QStringLiteral("-(\\d+)(?=$|[-.~])"));
    const QRegularExpressionMatch m = marca.match(nome);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

bool finito(qint64 processo)
{
    return processo > 0 && processo != ::getpid() && ::kill(pid_t(processo), 0) != 0 && errno == ESRCH;
}

void cancella(const QFileInfo &voce)
{
    if (voce.isDir() && !voce.isSymLink())
        QDir(voce.absoluteFilePath()).removeRecursively();
    else
        QFile::remove(voce.absoluteFilePath());
}

// Removes the files and folders of `cartella` whose names `tolto` tells.
template <class Criterio>
void cancellaDove(const QString &cartella, Criterio tolto)
{
    QDirIterator voci(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (voci.hasNext()) {
        voci.next();
        if (tolto(voci.fileName()))
            cancella(voci.fileInfo());
    }
}

} // namespace

QString MarcaProcesso() { return stazioneNeiNomi() + u'-' + QString::number(::getpid()); }

QString NomeDelProcesso(const QString &nome)
{
    const qsizetype punto = nome.lastIndexOf(u'.');
    if (punto <= 0)
        return nome + u'-' + MarcaProcesso();
    return nome.left(punto) + u'-' + MarcaProcesso() + nome.mid(punto);
}

bool DiProcessoFinito(const QString &nome)
{
    const QString stazione = stazioneNeiNomi();
    if (finito(processoNelNome(nome, stazione)))
        return true;
    const QString vecchia = stazioneNeiNomi(true);
    return vecchia != stazione && finito(processoNelNome(nome, vecchia));
}

void CancellaLavoriAbbandonati(const QString &cartella) { cancellaDove(cartella, DiProcessoFinito); }

void CancellaLavoriDelProcesso(const QString &cartella)
{
    cancellaDove(cartella, [stazione = stazioneNeiNomi()](const QString &nome) { return processoNelNome(nome, stazione) == ::getpid(); });
}

QString FileDiLavoroAccanto(const QString &file)
{
    static std::atomic<int> numero{0};
    return QDir::fromNativeSeparators(file) + u'~' + MarcaProcesso() + u'-' + QString::number(++numero)
           + QStringLiteral(".tmp");
}

QStringList LavoriAccanto(const QString &file)
{
    const QFileInfo f(QDir::fromNativeSeparators(file));
    const QString inizio = f.fileName() + u'~';
    // The work file, and the roster and journal the engine gave it while it
    // read it; an older version's names.
    static const QRegularExpression lavoro(QStringLiteral("^(?:[A-Za-z0-9_-]+-\\d+-\\d+\\.(?:tmp(?:-journal)?|ldb)|tmp|[0-9a-f]{8})$"));
    QStringList trovati;
    QDirIterator voci(f.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (voci.hasNext()) {
        voci.next();
        if (voci.fileName().startsWith(inizio) && lavoro.match(voci.fileName().mid(inizio.size())).hasMatch())
            trovati << voci.filePath();
    }
    return trovati;
}

void CancellaLavoriAbbandonatiAccanto(const QString &file)
{
    const qsizetype inizio = QFileInfo(QDir::fromNativeSeparators(file)).fileName().size() + 1;
    static const QRegularExpression vecchio(QStringLiteral("^(?:tmp|[0-9a-f]{8})$"));
    for (const QString &lavoro : LavoriAccanto(file)) {
        const QString resto = QFileInfo(lavoro).fileName().mid(inizio);
        if (vecchio.match(resto).hasMatch() || DiProcessoFinito(resto))
            QFile::remove(lavoro);
    }
}

} // namespace sistema
