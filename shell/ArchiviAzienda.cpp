#include "ArchiviAzienda.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniInterfaccia.h"
#include "dao.h"
#include "modRete.h"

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
        c.DbAzienda = dao::Database();
        throw;
    }
}

bool AltriCollegati() { return modRete::UtentiCollegati(FunzioniComuni::Contesto().FileArchivioAzienda) > 0; }

bool InUso(int n)
{
    return n == 70 || n == 3045 || n == dao::errFileInUse || n == dao::errRecordLocked || n == dao::errTableLocked;
}

QString Connessione() { return u";PWD="_s + FunzioniComuni::Contesto().PasswordDatabase; }

void CopiaFile(const QString &da, const QString &a) { FunzioniComuni::CopiaDatabase(da, a, Connessione()); }

} // namespace ArchiviAzienda
