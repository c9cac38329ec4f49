#include "ArchiviAzienda.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniInterfaccia.h"
#include "dao.h"
#include "modRete.h"
#include <QFile>
#include <QFileInfo>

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

bool AltriCollegati() { return modRete::UtentiCollegati(FunzioniComuni::Contesto().FileArchivioAzienda) > 0; }

bool InUso(int n)
{
    return n == 70 || n == 3045 || n == dao::errFileInUse || n == dao::errRecordLocked || n == dao::errTableLocked;
}

QString Connessione() { return u";PWD="_s + FunzioniComuni::Contesto().PasswordDatabase; }

void CopiaFile(const QString &da, const QString &a)
{
    FunzioniComuni::CancellaFile(a);
    if (!QFile::copy(da, a) || QFileInfo(a).size() != QFileInfo(da).size()) {
        QFile::remove(a);
        throw dao::DaoError(75, u"Errore di accesso al percorso/file"_s);
    }
    QFile(a).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

} // namespace ArchiviAzienda
