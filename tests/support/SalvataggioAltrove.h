#pragma once
// A save made by another station while this one works, timed.
#include "Contesto.h"
#include "Processo.h"
#include "dao.h"
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>

// The work of a second station (AltraStazione): the company file `file`
// opened, the statements `sql` run in one transaction of their own, the file
// waited for up to `attesa` milliseconds. Its result: the milliseconds the
// save took, -1 when it was refused.
inline std::function<int()> salvataggioCronometrato(const QString &file, const QStringList &sql, int attesa = 5000)
{
    return [file, sql, attesa] {
        dao::DBEngine::setLockWait(attesa);
        dao::Workspace ws = dao::DBEngine::Workspaces(0);
        dao::Database db = ws.OpenDatabase(file);
        QElapsedTimer t;
        t.start();
        try {
            ws.BeginTrans();
            for (const QString &istruzione : sql)
                db.Execute(istruzione, dao::dbFailOnError);
            ws.CommitTrans();
        } catch (const dao::DaoError &) {
            return -1;
        }
        return int(t.elapsed());
    };
}
inline std::function<int()> salvataggioCronometrato(const QString &file, const QString &sql, int attesa = 5000)
{
    return salvataggioCronometrato(file, QStringList{sql}, attesa);
}

// A second station (AltraStazione) that saves `sql` each time it is asked,
// started while this station's company file (the context's) is closed, as
// a child made by fork() must find it, and opened again after. A fixture
// that keeps its own handle of the file takes the context's again.
namespace altrove {
struct AziendaChiusa {
    AziendaChiusa() { FunzioniComuni::Contesto().DbAzienda.Close(); }
};
} // namespace altrove
class SalvataggioAltrove : private altrove::AziendaChiusa, public AltraStazione {
public:
    explicit SalvataggioAltrove(const QStringList &sql, int attesa = 5000)
        : AltraStazione(salvataggioCronometrato(FunzioniComuni::Contesto().FileArchivioAzienda, sql, attesa))
    {
        auto &c = FunzioniComuni::Contesto();
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
    }
};

// A second station (AltraStazione), "STAZIONE2", that runs `lavoro` on this
// station's company file each time it is asked (the file opened in it once,
// waited for at most `attesa` milliseconds); started, as SalvataggioAltrove,
// while the file is closed here.
class LavoroAltrove : private altrove::AziendaChiusa, public AltraStazione {
public:
    LavoroAltrove(std::function<int()> lavoro, int attesa)
        : AltraStazione([lavoro = std::move(lavoro), attesa] {
              auto &c = FunzioniComuni::Contesto();
              static const bool aperto = [&c, attesa] {
                  dao::DBEngine::setLockWait(attesa);
                  dao::DBEngine::setUserName(QStringLiteral("STAZIONE2"));
                  c.NomeStazione = QStringLiteral("STAZIONE2");
                  c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
                  return true;
              }();
              Q_UNUSED(aperto);
              return lavoro();
          })
    {
        auto &c = FunzioniComuni::Contesto();
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
    }
};
