#pragma once
// Multi-user services: transactions on the company workspace, read locks,
// record stamps, the station's name and the users connected to a database.
#include "Contesto.h"
#include "dao.h"
#include <QElapsedTimer>
#include <QString>
#include <functional>

namespace modRete {

void RilasciaBlocchiDB();

// The program's pending events run now (the windows painted, the user's keys
// and clicks taken, or, without `inputUtente`, only what the program posted),
// every read lock released first: no event runs, and no other station waits
// for the file, while a statement of the company file is open. A transaction
// keeps its locks.
void LasciaCorrereEventi(bool inputUtente = true);

// A long read (a list, an inquiry) that lets the program's events run between
// its rows, as the original let them run: at each `Riga`, once `intervallo`
// milliseconds have passed since they last ran, LasciaCorrereEventi.
class EventiTraLeRighe {
public:
    explicit EventiTraLeRighe(bool inputUtente = true, int intervallo = 100);
    void Riga();

private:
    QElapsedTimer trascorso_;
    bool inputUtente_;
    int intervallo_;
};

void IniziaTransazione();
void ConfermaTransazione();
void AnnullaTransazione();

// One transaction of the company workspace as a scope: begun when the
// object is made (a level of the caller's transaction when there is one),
// committed by Conferma, rolled back when the scope ends without it (an
// early return or an error); a failed rollback is not reported, the first
// error is the one that counts.
class Transazione {
public:
    Transazione();
    ~Transazione();
    Transazione(const Transazione &) = delete;
    Transazione &operator=(const Transazione &) = delete;
    // Commits; errors of the commit reach the caller, and the scope then
    // rolls back what is left.
    void Conferma();

private:
    bool aperta_ = true;
};

// Runs `lavoro` (given the company database) in one transaction of the
// company workspace, a level of the caller's when there is one: committed
// when it ends, rolled back when it fails, the error passed on.
template <class F> void InUnaTransazione(F lavoro)
{
    Transazione t;
    lavoro(FunzioniComuni::Contesto().DbAzienda);
    t.Conferma();
}

// The stamp: "hwnd" (the window's handle) and "ClientName" (the station).
void MarcaRecord(dao::Recordset &rs, long hwnd);
// The record the recordset stands on (or, with `nuovo`, a new one) written
// in one transaction: `scrivi` sets the fields (and may write elsewhere in
// the same transaction), then the stamp and the update. On an error the edit
// is cancelled, everything rolled back and the error passed on. The
// changed-by-another-user question belongs before it: no lock may wait on
// the user.
void ScriviMarcato(dao::Recordset &rs, bool nuovo, long hwnd, const std::function<void(dao::Recordset &)> &scrivi);
bool RecordVariato(dao::Recordset &rs, long hwnd);
bool VerificaRecordVariato(dao::Recordset &rs, long hwnd);

QString NomeComputer();
int UtentiCollegati(const QString &percorso);

} // namespace modRete
