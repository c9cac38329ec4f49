/*
 * Closes, reopens and checks the company database whose handle the rest of the program shares as
 * Contesto().DbAzienda. Both ways of opening it go through Chiudi first and take the path and
 * password from the context, which must be filled in beforehand. A failed opening leaves an empty
 * handle there, and callers sort the engine's error numbers with InUso and Danneggiato.
 * VerificaArchivio instead works on a handle of its own and leaves the shared one alone.
 */
#include "ArchiviAzienda.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniInterfaccia.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include "modStampeParametriche.h"
#include "prompter.h"
#include "common/Testi.h"

namespace ArchiviAzienda {

using namespace Qt::Literals::StringLiterals;

void Chiudi()
{
    modRete::RilasciaBlocchiDB();
    FunzioniComuni::Contesto().DbAzienda.Close();
}

bool Riapri(bool silenzioso)
{
    Chiudi();
    // Only the silent path opens the file here and turns the engine's error into false.
    if (!silenzioso)
        return FunzioniComuni::ApriArchivioTemporaneo(false);
    FunzioniComuni::ContestoAzienda &c = FunzioniComuni::Contesto();
    try {
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda, false, false, Connessione());
        return true;
    } catch (const dao::DaoError &) {
        c.DbAzienda = dao::Database();
        return false;
    }
}

void ApriEsclusivo()
{
    Chiudi();
    FunzioniComuni::ContestoAzienda &c = FunzioniComuni::Contesto();
    try {
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda, true, false, Connessione());
    } catch (const dao::DaoError &) {
        // The context gets an empty handle before the error goes on, so the caller can still pass
        // its number to InUso.
        c.DbAzienda = dao::Database();
        throw;
    }
}

void AggiornaAllaVersione()
{
    try {
        modStampeParametriche::AggiornaStampeStandard();
    } catch (const dao::DaoError &e) {
        if (Danneggiato(e.Number()))
            throw;
        // Left for the next opening.
    }
}

bool AltriCollegati() { return modRete::UtentiCollegati(FunzioniComuni::Contesto().FileArchivioAzienda) > 0; }

bool InUso(int n)
{
    // PreparaArchivi raises 70 itself when AltriCollegati finds a station, and returns 70 for
    // every number accepted here.
    return n == 70 || n == 3045 || n == dao::errFileInUse || n == dao::errRecordLocked || n == dao::errTableLocked;
}

QString Connessione() { return u";PWD="_s + FunzioniComuni::Contesto().PasswordDatabase; }

void CopiaFile(const QString &da, const QString &a) { FunzioniComuni::CopiaDatabase(da, a, Connessione()); }

bool VerificaArchivio(const QString &file, const QString &password, const QString &titolo)
{
    bool inChiaro = false;
    try {
        // Opened shared and read-only, with the password passed in rather than the context's.
        dao::Database db = dao::DBEngine::OpenDatabase(file, false, true, u";PWD="_s + password);
        try {
            inChiaro = !password.isEmpty() && !db.Encrypted();
            // What every read of its tables relies on, before anything reads or writes them.
            // The rest is read whole after the opening, in steps, when due (ControlloArchivio).
            db.ReadOwnTables();
        } catch (...) {
            // Closes the handle whatever was thrown; the outer handler then sorts only engine
            // errors.
            db.Close();
            throw;
        }
        db.Close();
    } catch (const dao::DaoError &e) {
        if (!Danneggiato(e.Number()))
            return true;
        AvvisoDanneggiato(file, titolo);
        return false;
    }
    // Reached only once the tables have been read without error and the handle is closed, so a
    // damaged file is not keyed.
    if (inChiaro) {
        forms::Beep();
        forms::MsgBox(u"Attenzione l'archivio "_s + FunzioniComuni::NomeFile(file)
                          + u" non e' protetto dalla password dell'azienda."_s + FunzioniComuni::CR
                          + u"Viene protetto ora con la password impostata."_s,
                      forms::vbExclamation, titolo);
        FunzioniComuni::ImpostaPasswordDB(file, QString(), password);
    }
    return true;
}

} // namespace ArchiviAzienda
