#include "modRete.h"
#include "Contesto.h"
#include "FunzioniComuniInterfaccia.h"
#include "prompter.h"
#include "sistema.h"
#include <QCoreApplication>
#include <QEventLoop>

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
        primaRiga_ = false;
        if (PrimaRiga)
            PrimaRiga();
    }
    if (trascorso_.elapsed() < intervallo_)
        return;
    LasciaCorrereEventi(inputUtente_);
    trascorso_.restart();
}

LetturaABlocchi::LetturaABlocchi(const dao::Database &db) : db_(db)
{
    lettura_.emplace(db_);
    durata_.start();
}

void LetturaABlocchi::Riga()
{
    if (!durata_.hasExpired(kDurataBlocco))
        return;
    // The block's read ends before the next one begins: the file is free in between.
    lettura_.reset();
    lettura_.emplace(db_);
    durata_.start();
}

void IniziaTransazione()
{
    Contesto().WsAzienda.BeginTrans();
    RilasciaBlocchiDB();
}

void ConfermaTransazione()
{
    Contesto().WsAzienda.CommitTrans();
    RilasciaBlocchiDB();
}

void AnnullaTransazione()
{
    Contesto().WsAzienda.Rollback();
    RilasciaBlocchiDB();
}

Transazione::Transazione() { IniziaTransazione(); }

Transazione::~Transazione()
{
    if (!aperta_)
        return;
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
        Transazione t;
        if (nuovo)
            rs.AddNew();
        else
            rs.Edit();
        scrivi(rs);
        MarcaRecord(rs, hwnd);
        rs.Update();
        t.Conferma();
    } catch (...) {
        if (rs.EditMode() != dao::dbEditNone)
            rs.CancelUpdate();
        throw;
    }
}

bool RecordVariato(dao::Recordset &rs, long hwnd)
{
    const QString client = rs(QStringLiteral("ClientName")).Value().toString();
    bool changed = client != Contesto().NomeStazione;   // letter case counts
    if (!changed)
        changed = rs(QStringLiteral("hwnd")).Value().toLongLong() != hwnd;
    RilasciaBlocchiDB();
    return changed;
}

bool VerificaRecordVariato(dao::Recordset &rs, long hwnd)
{
    if (!RecordVariato(rs, hwnd)) {
        RilasciaBlocchiDB();
        return false;
    }
    FunzioniComuni::CursoreNormale();
    forms::Beep();
    int r = forms::MsgBox(QStringLiteral("Il record è stato variato da un altro utente/istanza.") + QLatin1Char('\r')
                              + QStringLiteral("Si desidera proseguire sovrascrivendo le variazioni?"),
                          forms::vbQuestion | forms::vbYesNo, QStringLiteral("[Kestro Nova]"));
    RilasciaBlocchiDB();
    return r != forms::vbYes;
}

QString NomeComputer() { return sistema::NomeStazione(); }

int UtentiCollegati(const QString &percorso) { return int(dao::DBEngine::connectedUsers(percorso).size()); }

} // namespace modRete
