#pragma once
// The demonstration company the build laid in the program folder, copied
// into a temporary folder and made the active company, for the benchmarks of
// the windows.
#include "Contesto.h"
#include "dao.h"
#include "FunzioniComuniMagazzino.h"
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

// The copy's file, the context pointing to it with amounts of 2 decimals,
// prices of 3, rates of 6 and quantities of `decimaliQuantita`; the empty text
// (after saying so) when the program is not built.
inline QString AziendaDimostrativa(const QTemporaryDir &dir, int decimaliQuantita)
{
    const QString file = dir.filePath(QStringLiteral("BENARCHI.MDB"));
    if (!QFile::copy(QStringLiteral(KN_BUILT_PROGRAM_DIR "/DIMARCHI.MDB"), file)) {
        std::fprintf(stderr, "The demonstration company is not in %s: build first.\n", KN_BUILT_PROGRAM_DIR);
        return {};
    }
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    FunzioniComuni::ImpostaCartellaProgramma(dir.path());
    auto &c = FunzioniComuni::Contesto();
    c.FileArchivioAzienda = file;
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    c.DecimaliImporti = 2;
    c.DecimaliPrezzi = 3;
    c.DecimaliQuantita = decimaliQuantita;
    c.DecimaliCambi = 6;
    return file;
}

// A history of earlier years on the copy: its stock taken as opened by a
// closing on `chiusura`, the recorded openings date, with the demonstration's
// own opening movements moved to that day (an opening closes its article up
// to its day). Inside the caller's transaction, when there is one.
inline void StoriaDal(dao::Database &db, const QDate &chiusura)
{
    db.Execute(QStringLiteral("UPDATE [Movimenti Magazzino] SET [Data Registrazione] = ?, [Data Documento] = ? "
                              "WHERE [Causale Magazzino] IN (SELECT [Codice Causale] FROM [Causali di Magazzino] "
                              "WHERE [Qta Giacenza Iniziale] = '=')"),
               dao::dbFailOnError, {chiusura, chiusura});
    FunzioniComuni::ImpostaDataSaldiIniziali(chiusura);
}
