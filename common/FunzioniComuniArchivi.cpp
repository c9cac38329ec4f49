#include "FunzioniComuniArchivi.h"
#include "Contesto.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace FunzioniComuni {

namespace {

const QString kBloccati = QStringLiteral("Impossibile procedere: gli archivi sono bloccati da un'altro utente.");

QString programFile(const QString &name) { return CartellaProgramma() + QLatin1Char('/') + name; }
QString companyFile(const QString &suffix)
{
    const ContestoAzienda &c = Contesto();
    return TogliBarraFinale(QDir::fromNativeSeparators(c.PercorsoArchiviAzienda.trimmed())) + QLatin1Char('/')
           + c.CodiceAziendaAttiva + suffix;
}

// A file another station has open is "in use": the original's error 70.
void failIfInUse(const QString &path)
{
    if (QFile::exists(path) && !dao::DBEngine::connectedUsers(path).isEmpty())
        throw dao::DaoError(70, QStringLiteral("Permesso negato"));
}

void copyFile(const QString &from, const QString &to)
{
    failIfInUse(to);
    if (QFile::exists(to) && !QFile::remove(to))
        throw dao::DaoError(70, QStringLiteral("Permesso negato"));
    if (!QFile::copy(from, to))
        throw dao::DaoError(75, QStringLiteral("Errore di accesso al percorso/file"));
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

// The company database copied as a file inside a transaction on it: while the
// transaction holds the file, no other station's write can reach it, so the
// copy is whole.
void copyDatabase(const QString &from, const QString &to)
{
    ContestoAzienda &c = Contesto();
    CancellaFile(to);
    const bool open = c.DbAzienda.isOpen()
                      && QFileInfo(c.DbAzienda.Name()).absoluteFilePath() == QFileInfo(from).absoluteFilePath();
    dao::Database source = open ? c.DbAzienda : c.WsAzienda.OpenDatabase(from, false, false, QStringLiteral(";PWD=") + c.PasswordDatabase);
    const auto done = [&] {
        c.WsAzienda.Rollback();
        if (!open)
            source.Close();
    };
    c.WsAzienda.BeginTrans();
    if (!QFile::copy(from, to)) {
        done();
        throw dao::DaoError(70, QStringLiteral("Permesso negato"));
    }
    done();
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

bool lockedArchives(int n)
{
    return n == 70 || n == 3045 || n == dao::errRecordLocked || n == dao::errTableLocked || n == dao::errFileInUse;
}

void reportCopyError(int n, const QString &title)
{
    CursoreNormale();
    forms::Beep();
    forms::MsgBox(lockedArchives(n) ? kBloccati : QStringLiteral("Errore non gestito. Codice: ") + QString::number(n),
                  forms::vbExclamation, title);
}

} // namespace

void LeggiDatiInstallazione()
{
    ContestoAzienda &c = Contesto();
    const QString ini = programFile(QStringLiteral("KestroNova.ini"));
    c.NomeInstallazione = GetKeyIni(ini, QStringLiteral("NomeInstallazione"), true).left(40).leftJustified(40);
    c.PartitaIvaInstallazione = GetKeyIni(ini, QStringLiteral("PartitaIvaInstallazione"), true).left(11).leftJustified(11);
}

void NomiArchiviTemporanei()
{
    if (QFile::exists(programFile(QStringLiteral("kestroelab.mdb"))))
        copyFile(programFile(QStringLiteral("kestroelab.mdb")), companyFile(QStringLiteral("ELAB.MDB")));
    if (QFile::exists(programFile(QStringLiteral("KESTROSTAM.MDB"))) && !QFile::exists(companyFile(QStringLiteral("STAM.MDB"))))
        copyFile(programFile(QStringLiteral("KESTROSTAM.MDB")), companyFile(QStringLiteral("STAM.MDB")));
}

QString FileArchivioTemporaneo()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/KestroNova/Temp/~KESTROOLD.MDB");
}

bool CreaArchiviTemporanei()
{
    ContestoAzienda &c = Contesto();
    MessaggioStato(QStringLiteral(" Attendere creazione file temporanei..."));
    CursoreAttesa();
    try {
        const QString target = FileArchivioTemporaneo();
        QString folder = CartellaDiPercorso(target);
        CreaPercorso(folder);
        modRete::RilasciaBlocchiDB();
        c.DbAzienda.Close();
        copyDatabase(c.FileArchivioAzienda, target);
        c.DbAzienda = c.WsAzienda.OpenDatabase(target, false, false, QStringLiteral(";PWD=") + c.PasswordDatabase);
        MessaggioStato(QStringLiteral(" Pronto"));
        return true;
    } catch (const dao::DaoError &e) {
        reportCopyError(e.Number(), QStringLiteral("[Kestro Nova]"));
        MessaggioStato(QStringLiteral(" Pronto"));
        ApriArchivioTemporaneo(false);
        return false;
    }
}

bool ApriArchivioTemporaneo(bool chiudiPrima)
{
    ContestoAzienda &c = Contesto();
    try {
        if (chiudiPrima) {
            modRete::RilasciaBlocchiDB();
            c.DbAzienda.Close();
        }
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda, false, false, QStringLiteral(";PWD=") + c.PasswordDatabase);
        return true;
    } catch (const dao::DaoError &e) {
        c.DbAzienda = dao::Database();
        reportCopyError(e.Number(), QStringLiteral("[Kestro Nova]"));
        return false;
    }
}

bool CopiaArchivi()
{
    const ContestoAzienda &c = Contesto();
    try {
        const QString target = TogliEstensione(c.FileArchivioAzienda) + QStringLiteral(".BAK");
        copyDatabase(c.FileArchivioAzienda, target);
        const int before = forms::mousePointer();
        forms::Beep();
        forms::MsgBox(QStringLiteral("Creata la copia di sicurezza ") + target, forms::vbExclamation, QStringLiteral("CREAZIONE COPIA .BAK"));
        forms::setMousePointer(before);
        return true;
    } catch (const dao::DaoError &e) {
        reportCopyError(e.Number(), QStringLiteral("Copia degli archivi"));
        return false;
    }
}

} // namespace FunzioniComuni
