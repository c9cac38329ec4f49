#include "GestioneCopie.h"
#include "ArchiviAzienda.h"
#include "Contesto.h"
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

void nonInUso()
{
    if (ArchiviAzienda::AltriCollegati())
        throw dao::DaoError(70, u"Permesso negato"_s);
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
    nonInUso();
    QDir().mkpath(CartellaCopie());
    ArchiviAzienda::CopiaFile(Contesto().FileArchivioAzienda, FileCopiaInterna());
}

void RipristinoInterno()
{
    if (!QFile::exists(FileCopiaInterna()))
        throw dao::DaoError(53, u"File non trovato"_s);
    nonInUso();
    ArchiviAzienda::CopiaFile(FileCopiaInterna(), Contesto().FileArchivioAzienda);
}

bool EseguiBackup(const QString &comando)
{
    return !comando.trimmed().isEmpty() && FunzioniComuni::EseguiEAttendi(comando.trimmed(), 1);
}

Dimensioni CompattaERipara()
{
    const QString file = Contesto().FileArchivioAzienda;
    const QString lavoro = FunzioniComuni::CartellaProgramma() + u"/TEMP.MDB"_s;
    Dimensioni d;
    d.prima = QFileInfo(file).size();
    FunzioniComuni::CancellaFile(lavoro);
    // The compacted file keeps the password: without one it would be left open to anybody.
    const QString password = Contesto().PasswordDatabase;
    dao::DBEngine::CompactDatabase(file, lavoro, password.isEmpty() ? QString() : ArchiviAzienda::Connessione(), 0,
                                   password.isEmpty() ? QString() : ArchiviAzienda::Connessione());
    if (!QFile::remove(file)) {
        QFile::remove(lavoro);
        throw dao::DaoError(70, u"Permesso negato"_s);
    }
    if (!QFile::rename(lavoro, file)) {
        // The safety copy holds the file as it was.
        const QString bak = FunzioniComuni::TogliEstensione(file) + u".BAK"_s;
        QFile::copy(bak, file);
        throw dao::DaoError(75, u"Errore di accesso al percorso/file"_s);
    }
    d.dopo = QFileInfo(file).size();
    return d;
}

} // namespace GestioneCopie
