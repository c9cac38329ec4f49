#pragma once
// A page of a database file overwritten with noise, as a failing disk or a
// write cut short leaves it, the rest of the file as it was: the first page
// of a table or of an index (where every read of it begins), or any page by
// its number. The header stays sound, so the file opens; the read that
// meets the page meets damage.
//
//   const int p = paginadanneggiata::Radice(file, "Anagrafica Agenti");
//   const QByteArray rotto = paginadanneggiata::Danneggia(file, p);
#include "dao.h"
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace paginadanneggiata {

// The size of the file's pages: the header's for a plain file, 1024 for one
// kept under a password (the encryption's pages).
inline int DimensionePagina(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray testa = f.read(18);
    if (!testa.startsWith(QByteArray("SQLite format 3\0", 16)))
        return 1024;
    const int n = (uchar(testa[16]) << 8) | uchar(testa[17]);
    return n == 1 ? 65536 : n;
}

// The pages of the file.
inline int Pagine(const QString &file)
{
    const int dimensione = DimensionePagina(file);
    return dimensione > 0 ? int(QFile(file).size() / dimensione) : 0;
}

// The first page of the table or index `nome` (an index is named
// "<table>|<index>"), read through the engine with `connessione`.
inline int Radice(const QString &file, const QString &nome, const QString &connessione = {})
{
    dao::Database db = dao::DBEngine::OpenDatabase(file, false, true, connessione);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), dao::dbOpenSnapshot, 0, {nome});
    const int pagina = rs.Eof() ? 0 : rs(QStringLiteral("rootpage")).Value().toInt();
    rs.Close();
    db.Close();
    return pagina;
}

// Every page of the table or index whose first page is `radice`, in a file
// without a password: its inner pages, its leaves and the pages its longer
// records go on to, as the file's own format lays them out. Empty for a
// page that is no first page of a table or index. `foglie`, when given,
// receives its leaves; `seguiti` the pages each longer record goes on to,
// in order, a list for each.
inline QList<int> PagineDi(const QString &file, int radice, QList<int> *foglie = nullptr, QList<QList<int>> *seguiti = nullptr)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray dati = f.readAll();
    const int dimensione = DimensionePagina(file);
    if (dimensione <= 0 || dati.size() < 100)
        return {};
    const int utile = dimensione - uchar(dati[20]);
    const auto byte = [&](qint64 i) { return i < dati.size() ? uint(uchar(dati[i])) : 0u; };
    const auto intero = [&](qint64 i, int n) {
        quint32 v = 0;
        for (int k = 0; k < n; ++k)
            v = (v << 8) | byte(i + k);
        return v;
    };
    const auto varint = [&](qint64 &i) {
        quint64 v = 0;
        for (int k = 0; k < 9; ++k) {
            const uint b = byte(i++);
            if (k == 8)
                return (v << 8) | b;
            v = (v << 7) | (b & 0x7f);
            if (!(b & 0x80))
                break;
        }
        return v;
    };
    QList<int> pagine, daLeggere{radice};
    while (!daLeggere.isEmpty()) {
        const int pagina = daLeggere.takeLast();
        if (pagina < 1 || qint64(pagina) * dimensione > dati.size() || pagine.contains(pagina))
            return {};
        pagine << pagina;
        const qint64 inizio = qint64(pagina - 1) * dimensione, testa = inizio + (pagina == 1 ? 100 : 0);
        const uint tipo = byte(testa);
        if (tipo != 2 && tipo != 5 && tipo != 10 && tipo != 13)
            return {};
        const bool interna = tipo == 2 || tipo == 5, indice = tipo == 2 || tipo == 10;
        if (!interna && foglie)
            foglie->append(pagina);
        if (interna)
            daLeggere << int(intero(testa + 8, 4));
        const uint celle = intero(testa + 3, 2);
        for (uint c = 0; c < celle; ++c) {
            qint64 i = inizio + intero(testa + (interna ? 12 : 8) + 2 * c, 2);
            if (interna) {
                daLeggere << int(intero(i, 4));
                i += 4;
                if (!indice)
                    continue;   // a key of the inner pages of a table: no record
            }
            const quint64 lunghezza = varint(i);
            if (!indice)
                varint(i);   // the row's number
            // What stays on the page, the rest on pages of its own.
            const qint64 massimo = indice ? (qint64(utile - 12) * 64 / 255) - 23 : utile - 35;
            if (qint64(lunghezza) <= massimo)
                continue;
            const qint64 minimo = (qint64(utile - 12) * 32 / 255) - 23;
            const qint64 k = minimo + (qint64(lunghezza) - minimo) % (utile - 4);
            const qint64 locale = k <= massimo ? k : minimo;
            QList<int> catena;
            for (int seguito = int(intero(i + locale, 4)); seguito != 0; seguito = int(intero(qint64(seguito - 1) * dimensione, 4))) {
                if (pagine.contains(seguito) || qint64(seguito) * dimensione > dati.size())
                    return {};
                pagine << seguito;
                catena << seguito;
            }
            if (seguiti)
                seguiti->append(catena);
        }
    }
    return pagine;
}

// Page `pagina` (from 2: the first holds the header) overwritten with noise;
// the file's bytes afterwards, or nothing when the page is not in the file.
inline QByteArray Danneggia(const QString &file, int pagina)
{
    const int dimensione = DimensionePagina(file);
    QFile f(file);
    if (pagina < 2 || dimensione == 0 || !f.open(QIODevice::ReadWrite) || qint64(pagina) * dimensione > f.size())
        return {};
    QByteArray rumore(dimensione, Qt::Uninitialized);
    for (int i = 0; i < dimensione; ++i)
        rumore[i] = char((i * 7919 + 13) % 251);
    f.seek(qint64(pagina - 1) * dimensione);
    f.write(rumore);
    f.seek(0);
    return f.readAll();
}

} // namespace paginadanneggiata
