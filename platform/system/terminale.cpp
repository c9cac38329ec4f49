#include "terminale.h"
#include "sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sistema {

namespace {

std::function<int(const QByteArray &)> &terminale()
{
    static std::function<int(const QByteArray &)> t;
    return t;
}

QString &deposito()
{
    static QString d;
    return d;
}

// The value of "chiave=" in the command; "path=" runs to the end of the
// string (a folder may hold commas).
QString valore(const QByteArray &comando, const QByteArray &chiave, bool finoAllaFine)
{
    const QList<QByteArray> parti = comando.split(',');
    for (qsizetype i = 0; i < parti.size(); ++i) {
        const QByteArray p = parti[i].trimmed();
        if (!p.toLower().startsWith(chiave))
            continue;
        QByteArray v = p.mid(chiave.size());
        if (finoAllaFine)
            for (qsizetype j = i + 1; j < parti.size(); ++j)
                v += ',' + parti[j];
        return QString::fromLatin1(v);
    }
    return {};
}

} // namespace

int RiceviDaDeposito(const QByteArray &comando, const QString &percorsoDeposito)
{
    QFile sorgente(percorsoDeposito);
    // A drop file that is no file (a pipe would hold the reader) answers nothing.
    if (percorsoDeposito.isEmpty() || !QFileInfo(sorgente).isFile() || !sorgente.open(QIODevice::ReadOnly))
        return kB30Handshake;
    const QByteArray dati = sorgente.readAll();
    sorgente.close();
    if (dati.isEmpty())
        return kB30Handshake;

    const QString nome = valore(comando, "f=", false).trimmed();
    const QString cartella = QDir::fromNativeSeparators(valore(comando, "path=", true).trimmed());
    if (nome.isEmpty() || cartella.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')))
        return kB30FileRicezione;
    QDir dir(cartella);
    if (!dir.exists())
        return kB30FileRicezione;
    // The terminal's library wrote on a file system blind to letter case.
    QString destinazione = dir.filePath(nome);
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files))
        if (fi.fileName().compare(nome, Qt::CaseInsensitive) == 0)
            destinazione = fi.filePath();
    // Whole or not at all; a name that stands for no file (a folder, a pipe,
    // a device) is refused at once instead of being opened and waited on.
    if (!ScriviFileIntero(destinazione, dati))
        return kB30FileRicezione;
    QFile::remove(percorsoDeposito);
    return kB30Ricevuto;
}

int B30XferRx(const QByteArray &comando)
{
    if (terminale())
        return terminale()(comando);
    return RiceviDaDeposito(comando, deposito());
}

void ImpostaFileDeposito(const QString &percorso) { deposito() = percorso; }
QString FileDeposito() { return deposito(); }
void ImpostaTerminale(std::function<int(const QByteArray &)> t) { terminale() = std::move(t); }

} // namespace sistema
