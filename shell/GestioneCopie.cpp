#include "GestioneCopie.h"
#include "ArchiviAzienda.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "dao.h"
#include "modConversioneArchivi.h"
#include "modRete.h"
#include "prompter.h"
#include "sistema.h"
#include "common/Testi.h"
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

// The copy to restore, opened for this program alone: with the company's
// password, or, when that does not open it, with its own, asked for. Not open
// when the user gives it up.
dao::Database apriCopia(const QString &copia)
{
    QString password = Contesto().PasswordDatabase;
    try {
        return dao::DBEngine::OpenDatabase(copia, true, false, u";PWD="_s + password);
    } catch (const dao::DaoError &e) {
        if (e.Number() != dao::errBadPassword)
            throw;
    }
    FunzioniComuni::CursoreNormale();
    forms::Beep();
    forms::MsgBox(u"La copia "_s + copia + u" e' protetta da una password diversa da quella attuale dell'azienda."_s + FunzioniComuni::CR
                      + u"Immettere la password della copia: l'archivio ripristinato avra' la password attuale."_s,
                  forms::vbExclamation, u"GESTIONE COPIE - Comando RIPRISTINO"_s);
    const bool data = FunzioniComuni::ChiediPasswordDB(copia, password);
    FunzioniComuni::CursoreAttesa();
    if (!data)
        return {};
    return dao::DBEngine::OpenDatabase(copia, true, false, u";PWD="_s + password);
}

// The company's file written from `copia` under the current password (see
// the header); `copia` may be the file itself.
bool scriviConLaPasswordAttuale(const QString &copia)
{
    const FunzioniComuni::ContestoAzienda &c = Contesto();
    const QString file = c.FileArchivioAzienda;
    const QString lavoro = FileCompattazione();
    const QString chiave = ArchiviAzienda::Connessione();
    const bool alSuoPosto = stessoFile(copia, file);
    dao::Database azienda = tieni(true), sorgente;
    try {
        if (alSuoPosto && azienda.isOpen()) {
            // It opens with the current password: only a file without one while the company has one is written again.
            if (azienda.Encrypted() || c.PasswordDatabase.isEmpty()) {
                azienda.Close();
                return true;
            }
            sorgente = azienda;
        } else {
            sorgente = apriCopia(copia);
            if (!sorgente.isOpen()) {
                azienda.Close();
                return false;
            }
        }
        FunzioniComuni::CancellaDatabase(lavoro);
        sorgente.CompactInto(lavoro, chiave);
        FunzioniComuni::VerificaDatabase(lavoro, chiave, sorgente);
        FunzioniComuni::SostituisciDatabase(lavoro, file, copia);
    } catch (...) {
        sorgente.Close();
        azienda.Close();
        QFile::remove(lavoro);
        QFile::remove(FunzioniComuni::GiornaleDatabase(lavoro));
        throw;
    }
    sorgente.Close();
    azienda.Close();
    return true;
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
    if (!Contesto().DbAzienda.isOpen())
        return {};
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
        sistema::CreaCartellaCondivisa(CartellaCopie());
        FunzioniComuni::CopiaDatabase(azienda, FileCopiaInterna());
    } catch (...) {
        azienda.Close();
        throw;
    }
    azienda.Close();
    // Without it the copy is realigned when restored: nothing lost.
    modConversioneArchivi::RegistraCopia(Contesto().FileArchivioAzienda, FileCopiaInterna());
}

void VerificaPrimaDellaCopiaEsterna() { Contesto().DbAzienda.ReadWhole(); }

bool RipristinoInterno()
{
    if (!QFile::exists(FileCopiaInterna()))
        throw dao::DaoError(53, u"File non trovato"_s);
    // First: a record that could not be written stops the restore.
    if (!modConversioneArchivi::RegistraRipristino(FileCopiaInterna(), Contesto().FileArchivioAzienda))
        throw dao::DaoError(75, u"Errore di accesso al percorso/file"_s);
    return scriviConLaPasswordAttuale(FileCopiaInterna());
}

bool DopoRipristinoEsterno()
{
    sistema::CondividiConIlGruppo(Contesto().FileArchivioAzienda);
    if (!modConversioneArchivi::DimenticaVersioneArchivi(Contesto().FileArchivioAzienda))
        throw dao::DaoError(75, u"Errore di accesso al percorso/file"_s);
    return scriviConLaPasswordAttuale(Contesto().FileArchivioAzienda);
}

bool EseguiBackup(const QString &comando)
{
    return !comando.trimmed().isEmpty() && FunzioniComuni::EseguiEAttendi(comando.trimmed(), 1);
}

QString FileCompattazione()
{
    return FunzioniComuni::TogliEstensione(FunzioniComuni::FileDelDatabase(Contesto().FileArchivioAzienda)) + u".TMP"_s;
}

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
        azienda.RebuildInto(lavoro, connessione);
        // Every row the tables hold is there, or the rebuild failed: the
        // records are not counted again through the old file's indexes,
        // which may be what the repair mends.
        FunzioniComuni::VerificaDatabase(lavoro, connessione);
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
