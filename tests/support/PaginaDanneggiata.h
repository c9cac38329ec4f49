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
