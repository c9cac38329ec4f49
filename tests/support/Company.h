#pragma once
// A small company in a temporary program folder: the generated prototype and
// demonstration company copied in, the context pointed at them.
#include "Contesto.h"
#include "support/TempDir.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPair>
#include <QVector>

class TestCompany {
public:
    // The folder where the build laid the program's databases.
    static QString builtProgramFolder() { return QStringLiteral(KN_BUILT_PROGRAM_DIR); }

    TestCompany()
    {
        FunzioniComuni::ImpostaCartellaProgramma(dir.path());
        QDir().mkpath(dir.file(QStringLiteral("ARCHIVI")));
        // The user's cache (private copies, generation plans) of this test
        // alone: test programs running side by side never share it.
        qputenv("XDG_CACHE_HOME", dir.file(QStringLiteral("cache")).toLocal8Bit());
    }
    ~TestCompany()
    {
        auto &c = FunzioniComuni::Contesto();
        c.DbAzienda.Close();
        c = FunzioniComuni::ContestoAzienda();
        FunzioniComuni::ImpostaCartellaProgramma(QString());
    }

    // Copies a file the build made into the program folder (or elsewhere in it).
    bool copyBuilt(const QString &name, const QString &to = {}) const
    {
        const QString target = dir.file(to.isEmpty() ? name : to);
        QFile::remove(target);
        return QFile::copy(builtProgramFolder() + QLatin1Char('/') + name, target)
               && QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    // Lays the files the build puts in the program folder: the demonstration
    // company, the prototype and templates, the pictures, and AZIATTI.INI naming
    // "DIM". The user's cache (the private copies) goes into the folder too.
    void layProgramFolder() const
    {
        for (const char *f : {"DIMARCHI.MDB", "DIMlogo.img", "KestroNova.mdb", "kestroelab.mdb", "KESTROSTAM.MDB", "LOGOINI.BMP",
                              "sfon640.jpg", "sfon800.jpg", "sfon1024.jpg", "sfon1280.jpg"})
            copyBuilt(QLatin1String(f));
        QFile a(dir.file(QStringLiteral("AZIATTI.INI")));
        if (a.open(QIODevice::WriteOnly))
            a.write("[Azienda Attiva]\r\nDIM\r\n");
        qputenv("XDG_CACHE_HOME", dir.file(QStringLiteral("cache")).toLocal8Bit());
    }

    // Opens the demonstration company's database as the active one.
    dao::Database openDemo(const QString &code = QStringLiteral("DIM"))
    {
        copyBuilt(QStringLiteral("DIMARCHI.MDB"), QStringLiteral("ARCHIVI/") + code + QStringLiteral("ARCHI.MDB"));
        auto &c = FunzioniComuni::Contesto();
        c.CodiceAziendaAttiva = code;
        c.PercorsoArchiviAzienda = dir.file(QStringLiteral("ARCHIVI"));
        c.FileArchivioAzienda = c.PercorsoArchiviAzienda + QLatin1Char('/') + code + QStringLiteral("ARCHI.MDB");
        c.WsAzienda = dao::DBEngine::Workspaces(0);
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
        return c.DbAzienda;
    }

    // Adds one record to a table of the active company database: the fields
    // named, the others at their defaults.
    static void addRow(const QString &table, const QVector<QPair<QString, dao::Variant>> &fields)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(table, dao::dbOpenTable);
        rs.AddNew();
        for (const auto &[name, value] : fields)
            rs(name) = value;
        rs.Update();
        rs.Close();
    }

    // Removes every record of a table of the active company database.
    static void clearTable(const QString &table)
    {
        FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [") + table + QLatin1Char(']'));
    }

    TempDir dir;
};
