// A program that ends with the company database still open in the context:
// the context (a static) is destroyed after main, in any order with the
// engine's own statics. Run under valgrind by the tests: no invalid access
// while the database is closed at exit.
#include "Contesto.h"
#include "FunzioniComuniLettori.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main()
{
    const QString cartella = QDir::tempPath() + QStringLiteral("/kn-uscita-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(cartella);
    const QString file = cartella + QStringLiteral("/DIMARCHI.MDB");
    QFile::remove(file);
    if (!QFile::copy(QStringLiteral(KN_BUILT_PROGRAM_DIR "/DIMARCHI.MDB"), file)) {
        std::fprintf(stderr, "no demonstration company in %s\n", KN_BUILT_PROGRAM_DIR);
        return 2;
    }
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.FileArchivioAzienda = file;
    // A reader and a recordset still open, as a window would leave them.
    FunzioniComuni::RagioneSocialeAzienda();
    static dao::Recordset aperto = c.DbAzienda.OpenRecordset(QStringLiteral("Tabella Azienda"));
    aperto.Fields(0).Value();
    // The files go now; the database stays open until the statics go.
    QFile::remove(file);
    QDir(cartella).removeRecursively();
    return 0;
}
