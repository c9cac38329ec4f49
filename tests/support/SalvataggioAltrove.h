#pragma once
// A save made by another station while this one works, timed.
#include "dao.h"
#include <QElapsedTimer>
#include <QString>
#include <functional>

// The work of a second station (AltraStazione): the company file `file`
// opened, `sql` run in a transaction of its own, the file waited for up to
// `attesa` milliseconds. Its result: the milliseconds the save took, -1 when
// it was refused.
inline std::function<int()> salvataggioCronometrato(const QString &file, const QString &sql, int attesa = 5000)
{
    return [file, sql, attesa] {
        dao::DBEngine::setLockWait(attesa);
        dao::Workspace ws = dao::DBEngine::Workspaces(0);
        dao::Database db = ws.OpenDatabase(file);
        QElapsedTimer t;
        t.start();
        try {
            ws.BeginTrans();
            db.Execute(sql, dao::dbFailOnError);
            ws.CommitTrans();
        } catch (const dao::DaoError &) {
            return -1;
        }
        return int(t.elapsed());
    };
}
