#pragma once
// Multi-user services: transactions on the company workspace, read locks,
// record stamps, the station's name and the users connected to a database.
#include "Contesto.h"
#include "dao.h"
#include <QElapsedTimer>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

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

    // For tests and benchmarks: called at the first row of every such read,
    // while it holds the file.
    static inline std::function<void()> PrimaRiga;

private:
    QElapsedTimer trascorso_;
    bool inputUtente_;
    bool primaRiga_ = true;
    int intervallo_;
};

void IniziaTransazione();
void ConfermaTransazione();
void AnnullaTransazione();

// A warning of what a write did (a beep and a box), shown once the company
// transaction that did it is committed: no box waits on the user while a
// transaction holds the company file. Dropped when the level it was given in
// is rolled back; shown at once outside a transaction.
void AvvisoDopoLaConferma(std::function<void()> avviso);
// The warnings given so far, shown now when no transaction is left open
// (after a commit made on the workspace itself); AvvisiAnnullati drops those
// of the levels a rollback made on the workspace itself took back.
void AvvisiConfermati();
void AvvisiAnnullati();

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

// The reads of a batch job that goes through many rows of a file (a print,
// an analysis), read together a block at a time: the reads of a block share
// one read of the file instead of taking and dropping its lock one by one,
// and between blocks the file is free, so that another station's save waits
// at most about one block. Riga() is called once a row, before its reads; a
// block ends at the first row after it has lasted kDurataBlocco. Inside the
// caller's transaction or read together it changes nothing; a write of the
// job, or a question to the user, ends the block as any read together.
class LetturaABlocchi {
public:
    explicit LetturaABlocchi(const dao::Database &db = FunzioniComuni::Contesto().DbAzienda);
    LetturaABlocchi(const LetturaABlocchi &) = delete;
    LetturaABlocchi &operator=(const LetturaABlocchi &) = delete;
    void Riga();

    static constexpr qint64 kDurataBlocco = 100;   // milliseconds

private:
    dao::Database db_;
    std::optional<dao::ReadTogether> lettura_;
    QElapsedTimer durata_;
};

// The stamp: "hwnd" (the window's handle) and "ClientName" (the station).
// A load stamps the record before it reads its fields, or reads and stamps
// in one transaction of its own: what it shows is then never older than its
// stamp, and a save another station makes after the read stamps the record
// anew, so that this window's save asks.
void MarcaRecord(dao::Recordset &rs, long hwnd);
// The record the recordset stands on (or, with `nuovo`, a new one) written
// in the caller's transaction: `scrivi` sets the fields (and may write
// elsewhere in the same transaction), then the stamp and the update. On an
// error the edit is cancelled and the error passed on.
void ScriviMarcato(dao::Recordset &rs, bool nuovo, long hwnd, const std::function<void(dao::Recordset &)> &scrivi);
// The stamp names another window or station (read inside the caller's write).
bool RecordVariato(dao::Recordset &rs, long hwnd);

// A save that may write over a stored record another window or station
// stamped since this window read it. The stamp is compared with the record
// as it stands inside the write's transaction, once the file is taken, so
// that no other station's save can come between the check and the write:
//
//     modRete::ScritturaMarcata marca(hwnd);
//     marca.Esegui([&] {
//         rs.Seek(...);                        // in the write's transaction
//         if (!rs.NoMatch() && !marca.Libera(rs))
//             return;                          // nothing written
//         ...the write...
//     });
//
// A record stamped by someone else stops the write before it writes: the
// transaction is rolled back, and only then (no lock held while the user
// answers) the question "Il record è stato variato da un altro
// utente/istanza." is asked. "Sì" runs the write again in a new transaction,
// where the record must still be just as it was when asked (its stamp and
// every field, and what the caller gives with it): stamped or saved again
// meanwhile, even by the same window, it is asked anew. "No" ends the save
// with nothing of it written.
class ScritturaMarcata {
public:
    explicit ScritturaMarcata(long hwnd);

    // Inside the write, `rs` standing on the stored record sought in the
    // write's transaction: true when it may be written over (its stamp this
    // window's and station's, or the record the user agreed to overwrite);
    // false when the question is due, and the write must then end without
    // writing.
    bool Libera(dao::Recordset &rs);
    // The same for a record that goes with others (the rows of its group, the
    // prices of an article): `variata` says whether it changed since this
    // window read it (a stamp of another's, MarcaAltrui, or a measure of the
    // caller's own), `contenuto` gives what is compared when it did (read only
    // then: ContenutoRecord, ContenutoDi).
    bool Libera(bool variata, const std::function<QVector<dao::Variant>()> &contenuto);
    // The stamp of the record `rs` stands on is not this window's and station's.
    bool MarcaAltrui(const dao::Recordset &rs) const;

    // After a write that Libera stopped, its transaction ended: the question
    // (normal pointer, beep, Yes and No); true on "Sì", the record as it then
    // stood accepted for the next run of the write.
    bool Chiedi();

    // `scrivi` in one transaction of the company workspace (a level of the
    // caller's), committed when it returns unless Libera stopped it; stopped,
    // rolled back and the question asked: "Sì" runs `scrivi` again in a new
    // transaction, "No" gives false with nothing written. True when written.
    // Errors roll back and reach the caller.
    bool Esegui(const std::function<void()> &scrivi);
    // The same for a write that begins and ends its own transaction: `prova`
    // returns with it ended (rolled back when Libera stopped it), and is run
    // again after "Sì"; false on "No", true when a run was not stopped.
    bool Ripeti(const std::function<void()> &prova);

private:
    long hwnd_;
    bool fermata_ = false;
    QVector<dao::Variant> trovata_;
    std::optional<QVector<dao::Variant>> accettata_;
};

// What a stamped write compares: every field of the record `rs` stands on,
// or of every record a statement reads (the rows of a group, in order).
QVector<dao::Variant> ContenutoRecord(const dao::Recordset &rs);
QVector<dao::Variant> ContenutoDi(const QString &sql, const QVector<dao::Variant> &parametri);

QString NomeComputer();
int UtentiCollegati(const QString &percorso);

} // namespace modRete
