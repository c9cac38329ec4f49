/*
 * Runs writes to the company file in nested transactions, breaks long reads so that events and
 * other stations get their turn, and asks before a record stamped by someone else is overwritten.
 * Transazione works through the begin, commit and rollback functions, which also keep one shared
 * list of waiting warnings in step with the nesting level. ScritturaMarcata builds on that: Esegui
 * opens the transaction, Libera checks the record inside it, and Ripeti asks the user after the
 * rollback and runs the write again.
 */
#include "modRete.h"
#include "Contesto.h"
#include "FunzioniComuniInterfaccia.h"
#include "prompter.h"
#include "sistema.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <utility>
#include <vector>

namespace modRete {

using FunzioniComuni::Contesto;

void RilasciaBlocchiDB() { dao::DBEngine::Idle(dao::dbFreeLocks); }

void LasciaCorrereEventi(bool inputUtente)
{
    dao::DBEngine::releaseBeforeEvents();
    QCoreApplication::processEvents(inputUtente ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

EventiTraLeRighe::EventiTraLeRighe(bool inputUtente, int intervallo) : inputUtente_(inputUtente), intervallo_(intervallo)
{
    trascorso_.start();
}

void EventiTraLeRighe::Riga()
{
    if (primaRiga_) {
        // Cleared before the call, so that a hook that throws or comes back here is not run a
        // second time.
        primaRiga_ = false;
        if (PrimaRiga)
            PrimaRiga();
    }
    if (trascorso_.elapsed() < intervallo_)
        return;
    LasciaCorrereEventi(inputUtente_);
    // Restarted after the events have run: a handler that took 300 ms is still followed by a full
    // interval of reading.
    trascorso_.restart();
}

LetturaABlocchi::LetturaABlocchi(const dao::Database &db) : db_(db)
{
    lettura_.emplace(db_);
    durata_.start();
}

void LetturaABlocchi::Riga()
{
    // The limit must be passed, not just reached: at 100 ms the block goes on, at 101 it ends.
    if (!durata_.hasExpired(kDurataBlocco))
        return;
    // The block's read ends before the next one begins: the file is free in between.
    lettura_.reset();
    lettura_.emplace(db_);
    durata_.start();
}

namespace {

// The warnings waiting for their transaction, each with the level it was
// given in.
struct AvvisoInAttesa {
    int livello;
    std::function<void()> avviso;
};
std::vector<AvvisoInAttesa> &avvisiInAttesa()
{
    // One list for the whole process, as the transactions it follows are all on the one company
    // workspace.
    static std::vector<AvvisoInAttesa> avvisi;
    return avvisi;
}

int livelloTransazione() { return Contesto().WsAzienda.transactionLevel(); }

} // namespace

void AvvisoDopoLaConferma(std::function<void()> avviso)
{
    const int livello = livelloTransazione();
    if (livello == 0)
        avviso();
    else
        avvisiInAttesa().push_back({livello, std::move(avviso)});
}

// To be called after the commit, when the level read is the one that remains. A warning given at
// level 2 drops to 1 when the inner level commits; if the outer one is then rolled back to 0,
// AvvisiAnnullati finds 1 above 0 and drops it.
void AvvisiConfermati()
{
    const int livello = livelloTransazione();
    std::vector<AvvisoInAttesa> &avvisi = avvisiInAttesa();
    if (livello > 0) {
        // A level committed into the one around it: its warnings wait for that.
        for (AvvisoInAttesa &a : avvisi)
            a.livello = std::min(a.livello, livello);
        return;
    }
    // The list is emptied before anything is shown: a warning may itself start a transaction or
    // add a warning, which would change the list under the loop.
    const std::vector<AvvisoInAttesa> daMostrare = std::exchange(avvisi, {});
    for (const AvvisoInAttesa &a : daMostrare)
        a.avviso();
}

void AvvisiAnnullati()
{
    const int livello = livelloTransazione();
    std::vector<AvvisoInAttesa> &avvisi = avvisiInAttesa();
    // After a rollback to level 1, warnings of level 2 go and those of level 1 still wait for the
    // outer commit.
    std::erase_if(avvisi, [livello](const AvvisoInAttesa &a) { return a.livello > livello; });
}

void IniziaTransazione()
{
    // Warnings left by a transaction begun and ended on the workspace itself
    // belong to nobody now.
    if (livelloTransazione() == 0)
        avvisiInAttesa().clear();
    Contesto().WsAzienda.BeginTrans();
    RilasciaBlocchiDB();
}

void ConfermaTransazione()
{
    // When the commit throws, the warnings stay listed and unshown; the rollback that follows
    // decides on them.
    Contesto().WsAzienda.CommitTrans();
    RilasciaBlocchiDB();
    AvvisiConfermati();
}

void AnnullaTransazione()
{
    try {
        Contesto().WsAzienda.Rollback();
    } catch (...) {
        AvvisiAnnullati();
        throw;
    }
    RilasciaBlocchiDB();
    AvvisiAnnullati();
}

Transazione::Transazione() { IniziaTransazione(); }

Transazione::~Transazione()
{
    if (!aperta_)
        return;
    // An exception that left a destructor would end the program.
    try {
        AnnullaTransazione();
    } catch (...) {
        // The error that ended the scope is the one to report.
    }
}

void Transazione::Conferma()
{
    ConfermaTransazione();
    aperta_ = false;
}

void MarcaRecord(dao::Recordset &rs, long hwnd)
{
    // With an edit already open only the fields are set, and the caller's own Update saves them
    // together with its data; ScriviMarcato relies on this.
    const bool editing = rs.EditMode() != dao::dbEditNone;
    if (!editing)
        rs.Edit();
    rs(QStringLiteral("hwnd")) = dao::Variant(qint64(hwnd));
    rs(QStringLiteral("ClientName")) = Contesto().NomeStazione;
    if (!editing)
        rs.Update();
    RilasciaBlocchiDB();
}

void ScriviMarcato(dao::Recordset &rs, bool nuovo, long hwnd, const std::function<void(dao::Recordset &)> &scrivi)
{
    try {
        if (nuovo)
            rs.AddNew();
        else
            rs.Edit();
        // The callback must leave the edit open. If it called Update itself, the stamp would be
        // saved by an edit of its own and the Update below would have nothing to save.
        scrivi(rs);
        MarcaRecord(rs, hwnd);
        rs.Update();
    } catch (...) {
        // The error may come from AddNew or Edit itself, with no edit to cancel.
        if (rs.EditMode() != dao::dbEditNone)
            rs.CancelUpdate();
        throw;
    }
}

namespace {

// The stamp of the record `rs` stands on names another window or station.
bool marcaAltrui(const dao::Recordset &rs, long hwnd)
{
    // Either difference is enough: another window on this same station counts as someone else.
    const QString client = rs(QStringLiteral("ClientName")).Value().toString();
    return client != Contesto().NomeStazione   // letter case counts
           || rs(QStringLiteral("hwnd")).Value().toLongLong() != hwnd;
}

// The question of a record stamped by someone else: true on "Sì".
bool sovrascrivere()
{
    FunzioniComuni::CursoreNormale();
    forms::Beep();
    const int r = forms::MsgBox(QStringLiteral("Il record è stato variato da un altro utente/istanza.") + QLatin1Char('\r')
                                    + QStringLiteral("Si desidera proseguire sovrascrivendo le variazioni?"),
                                forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, QStringLiteral("[Kestro Nova]"));
    RilasciaBlocchiDB();
    return r == forms::vbYes;
}

} // namespace

bool RecordVariato(dao::Recordset &rs, long hwnd)
{
    const bool changed = marcaAltrui(rs, hwnd);
    RilasciaBlocchiDB();
    return changed;
}

ScritturaMarcata::ScritturaMarcata(long hwnd) : hwnd_(hwnd) {}

bool ScritturaMarcata::MarcaAltrui(const dao::Recordset &rs) const { return marcaAltrui(rs, hwnd_); }

bool ScritturaMarcata::Libera(dao::Recordset &rs)
{
    return Libera(MarcaAltrui(rs), [&rs] { return ContenutoRecord(rs); });
}

bool ScritturaMarcata::Libera(bool variata, const std::function<QVector<dao::Variant>()> &contenuto)
{
    if (!variata)
        return true;
    // The first run has nothing accepted and stops here. After a "Sì" the same content passes; if
    // the record was saved again meanwhile it differs, replaces what was found before, and the
    // question is due once more.
    QVector<dao::Variant> ora = contenuto();
    if (accettata_ && *accettata_ == ora)
        return true;
    trovata_ = std::move(ora);
    fermata_ = true;
    return false;
}

bool ScritturaMarcata::Chiedi()
{
    fermata_ = false;
    if (!sovrascrivere())
        return false;
    accettata_ = std::move(trovata_);
    trovata_.clear();
    return true;
}

bool ScritturaMarcata::Esegui(const std::function<void()> &scrivi)
{
    return Ripeti([&] {
        // No read of this station's holds the file while the write waits
        // for it (reads together go on into the write).
        RilasciaBlocchiDB();
        // Ends with the lambda, so a stopped write is already rolled back when Ripeti looks at the
        // flag.
        Transazione t;
        scrivi();
        if (!fermata_)
            t.Conferma();
    });   // rolled back when stopped: no lock is held while the user answers
}

bool ScritturaMarcata::Ripeti(const std::function<void()> &prova)
{
    for (;;) {
        // Reset for each run, or a stop from the run before would count against this one.
        fermata_ = false;
        prova();
        if (!fermata_)
            return true;
        RilasciaBlocchiDB();
        if (!Chiedi())
            return false;
    }
}

QVector<dao::Variant> ContenutoRecord(const dao::Recordset &rs)
{
    const int n = rs.Fields().Count();
    // The stamp fields are included, so a record stamped anew with the same data still compares as
    // different.
    QVector<dao::Variant> v;
    v.reserve(n);
    for (int i = 0; i < n; ++i)
        v << rs.Fields(i).Value();
    return v;
}

QVector<dao::Variant> ContenutoDi(const QString &sql, const QVector<dao::Variant> &parametri)
{
    QVector<dao::Variant> v;
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot, 0, parametri);
    // The rows' values are joined end to end, two rows of three fields giving six values, so the
    // statement needs a fixed order for equal rows to compare equal.
    for (; !rs.Eof(); rs.MoveNext())
        v << ContenutoRecord(rs);
    rs.Close();
    return v;
}

QString NomeComputer() { return sistema::NomeStazione(); }

int UtentiCollegati(const QString &percorso) { return int(dao::DBEngine::connectedUsers(percorso).size()); }

} // namespace modRete
