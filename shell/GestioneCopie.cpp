#include "GestioneCopie.h"
#include "ArchiviAzienda.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "dao.h"
#include "modRete.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace GestioneCopie {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Contesto;

namespace {

bool stessoFile(const QString &a, const QString &b) { return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath(); }

// The company database held for this copy alone while its file is read or
// replaced: no station can open it meanwhile (70 while one has it open). A
// file the engine cannot open (damaged, or with another password) can still
// be replaced by a restore, when nobody has it open.
dao::Database tieni(bool ancheIlleggibile)
{
    const QString file = Contesto().FileArchivioAzienda;
    try {
        return dao::DBEngine::OpenDatabase(file, true, false, ArchiviAzienda::Connessione());
    } catch (const dao::DaoError &e) {
        if (ArchiviAzienda::InUso(e.Number()))
            throw dao::DaoError(70, u"Permesso negato"_s);
        if (!ancheIlleggibile || !dao::DBEngine::connectedUsers(file).isEmpty())
            throw;
        return dao::Database();
    }
}

} // namespace

QString CartellaCopie() { return FunzioniComuni::CartellaProgramma() + u"/COPIE_IN"_s; }

QString FileCopiaInterna() { return CartellaCopie() + u'/' + Contesto().CodiceAziendaAttiva + u"COPIA.MDB"_s; }

QString DataCopiaInterna()
{
    const QFileInfo copia(FileCopiaInterna());
    if (!copia.exists())
        return u"Copia assente"_s;
    return copia.lastModified().toString(u"dd/MM/yyyy HH:mm:ss"_s);
}

QString ComandoBackup()
{
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
    const QString comando = rs.Eof() ? QString() : rs(u"Comando backup"_s).Value().toString();
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return comando;
}

void CopiaInterna()
{
    dao::Database azienda = tieni(false);
    try {
        QDir().mkpath(CartellaCopie());
        FunzioniComuni::CopiaDatabase(azienda, FileCopiaInterna());
    } catch (...) {
        azienda.Close();
        throw;
    }
    azienda.Close();
}

void RipristinoInterno()
{
    if (!QFile::exists(FileCopiaInterna()))
        throw dao::DaoError(53, u"File non trovato"_s);
    dao::Database azienda = tieni(true);
    try {
        ArchiviAzienda::CopiaFile(FileCopiaInterna(), Contesto().FileArchivioAzienda);
    } catch (...) {
        azienda.Close();
        throw;
    }
    azienda.Close();
}

bool EseguiBackup(const QString &comando)
{
    return !comando.trimmed().isEmpty() && FunzioniComuni::EseguiEAttendi(comando.trimmed(), 1);
}

QString FileCompattazione() { return FunzioniComuni::TogliEstensione(Contesto().FileArchivioAzienda) + u".TMP"_s; }

Dimensioni CompattaERipara()
{
    FunzioniComuni::ContestoAzienda &c = Contesto();
    const QString file = c.FileArchivioAzienda;
    const QString lavoro = FileCompattazione();
    Dimensioni d;
    d.prima = QFileInfo(file).size();
    // Through the window's exclusive open, or one of its own, held until the
    // compacted file has taken the old one's place.
    const bool propria = !(c.DbAzienda.isOpen() && stessoFile(c.DbAzienda.Name(), file));
    dao::Database azienda = propria ? tieni(false) : c.DbAzienda;
    // The compacted file keeps the password: without one it would be left open to anybody.
    const QString connessione = c.PasswordDatabase.isEmpty() ? QString() : ArchiviAzienda::Connessione();
    try {
        FunzioniComuni::CancellaDatabase(lavoro);
        azienda.CompactInto(lavoro, connessione);
        FunzioniComuni::VerificaDatabase(lavoro, connessione, azienda);
        FunzioniComuni::SostituisciDatabase(lavoro, file);
    } catch (...) {
        if (propria)
            azienda.Close();
        QFile::remove(lavoro);
        QFile::remove(FunzioniComuni::GiornaleDatabase(lavoro));
        throw;
    }
    if (propria)
        azienda.Close();
    d.dopo = QFileInfo(file).size();
    return d;
}

} // namespace GestioneCopie
