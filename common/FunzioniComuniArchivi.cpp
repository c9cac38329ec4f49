#include "FunzioniComuniArchivi.h"
#include "Contesto.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "dao.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"
#include "sistema.h"
#include "Testi.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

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

// A database file of the program folder that does not read whole, told.
void avvisoFileDelProgramma(const QString &file, const QString &titolo)
{
    CursoreNormale();
    forms::Beep();
    forms::MsgBox(Testi::FileDelProgrammaDanneggiato(file), forms::vbExclamation, titolo);
}

// A template of the program folder copied over a work database of the
// company: a damage met on the way is the template's (the copy reads only
// it), told as the program's damaged file, the work database as it was.
void copyTemplate(const QString &from, const QString &to)
{
    failIfInUse(to);
    try {
        CopiaDatabase(from, to, QString(), companyFile(QStringLiteral("ARCHI.MDB")));
    } catch (const dao::DaoError &e) {
        if (!Danneggiato(e.Number()))
            throw;
        avvisoFileDelProgramma(from, forms::applicationTitle());
    }
}

// The company database copied through the engine: the open company database
// when it is that file, else an open of its own; read whole (`intera`)
// unless it is a private work file.
void copyDatabase(const QString &from, const QString &to, bool intera)
{
    ContestoAzienda &c = Contesto();
    const QString connessione = QStringLiteral(";PWD=") + c.PasswordDatabase;
    if (c.DbAzienda.isOpen() && QFileInfo(c.DbAzienda.Name()).absoluteFilePath() == QFileInfo(from).absoluteFilePath())
        CopiaDatabase(c.DbAzienda, to, QString(), intera);
    else
        CopiaDatabase(from, to, connessione, QString(), intera);
}

bool lockedArchives(int n)
{
    return n == 70 || n == 3045 || n == dao::errRecordLocked || n == dao::errTableLocked || n == dao::errFileInUse;
}

// What a file holds, summed up as its bytes go by in pieces of any size:
// its length and a hash of its blocks in order.
class ImprontaBytes {
public:
    void aggiungi(const char *dati, qint64 quanti)
    {
        lunghezza_ += quanti;
        while (quanti > 0) {
            if (pieno_ == 0 && quanti >= kBlocco) {
                hash_ = qHashBits(dati, size_t(kBlocco), hash_);
                dati += kBlocco;
                quanti -= kBlocco;
                continue;
            }
            const qint64 n = qMin(quanti, kBlocco - pieno_);
            memcpy(blocco_.data() + pieno_, dati, size_t(n));
            pieno_ += n;
            dati += n;
            quanti -= n;
            if (pieno_ == kBlocco) {
                hash_ = qHashBits(blocco_.constData(), size_t(kBlocco), hash_);
                pieno_ = 0;
            }
        }
    }
    std::pair<qint64, size_t> fine()
    {
        if (pieno_ > 0) {
            hash_ = qHashBits(blocco_.constData(), size_t(pieno_), hash_);
            pieno_ = 0;
        }
        return {lunghezza_, hash_};
    }

private:
    static constexpr qint64 kBlocco = 1 << 16;
    QByteArray blocco_ = QByteArray(kBlocco, Qt::Uninitialized);
    qint64 pieno_ = 0, lunghezza_ = 0;
    size_t hash_ = 0;
};

// The file as it lies on the disk, summed up as ImprontaBytes does; nullopt
// when it cannot be read.
std::optional<std::pair<qint64, size_t>> improntaFile(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    ImprontaBytes impronta;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(buffer.data(), buffer.size());
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        impronta.aggiungi(buffer.constData(), n);
    }
    return impronta.fine();
}

void reportCopyError(const dao::DaoError &e, const QString &title)
{
    if (Danneggiato(e.Number())) {
        AvvisoDanneggiato(Contesto().FileArchivioAzienda, title);
        return;
    }
    CursoreNormale();
    forms::Beep();
    forms::MsgBox(lockedArchives(e.Number()) ? kBloccati : TestoErrore(QStringLiteral("Errore non gestito. Codice: "), e),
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
    // What programs of this station that were killed left in the work folder goes.
    CartellaDiLavoro();
    if (QFile::exists(programFile(QStringLiteral("kestroelab.mdb"))))
        copyTemplate(programFile(QStringLiteral("kestroelab.mdb")), companyFile(QStringLiteral("ELAB.MDB")));
    if (QFile::exists(programFile(QStringLiteral("KESTROSTAM.MDB"))) && !QFile::exists(companyFile(QStringLiteral("STAM.MDB"))))
        copyTemplate(programFile(QStringLiteral("KESTROSTAM.MDB")), companyFile(QStringLiteral("STAM.MDB")));
}

namespace {

// The connection a process working on its private copy keeps on the company
// file (never destroyed: the program may end with it open).
dao::Database &tenutaDellArchivio()
{
    static auto *tenuta = new dao::Database;
    return *tenuta;
}

void lasciaArchivio()
{
    try {
        tenutaDellArchivio().Close();
    } catch (const dao::DaoError &) {
        // nothing held any more
    }
    tenutaDellArchivio() = dao::Database();
}

} // namespace

QString CartellaDiLavoro()
{
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/KestroNova/Temp");
    QDir().mkpath(cartella);
    // The user's alone, the folder an older version made too.
    for (const QString &c : {CartellaDiPercorso(cartella), cartella}) {
        const QFileInfo f(c);
        if (f.ownerId() == ::geteuid() && (f.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                                               | QFile::WriteOther | QFile::ExeOther)))
            QFile::setPermissions(c, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    sistema::CancellaLavoriAbbandonati(cartella);
    // The private copy as an older version named it, once nobody has it open.
    const QString vecchia = cartella + QStringLiteral("/~KESTROOLD.MDB");
    if (QFileInfo::exists(vecchia) && dao::DBEngine::connectedUsers(vecchia).isEmpty())
        for (const QString &f : {vecchia, GiornaleDatabase(vecchia), vecchia + QStringLiteral("~tmp"), cartella + QStringLiteral("/~KESTROOLD.ldb")})
            QFile::remove(f);
    return cartella;
}

QString FileDiLavoro(const QString &nome) { return CartellaDiLavoro() + u'/' + sistema::NomeDelProcesso(nome); }

void CancellaFileDiLavoroDelProcesso() { sistema::CancellaLavoriDelProcesso(CartellaDiLavoro()); }

QString FileArchivioTemporaneo() { return FileDiLavoro(QStringLiteral("~KESTROOLD.MDB")); }

void CancellaArchivioTemporaneo()
{
    // Done with the copy, the program no longer works in the company through it.
    lasciaArchivio();
    const QString copia = FileArchivioTemporaneo();
    CancellaDatabase(copia);
    CancellaFile(TogliEstensione(copia) + QStringLiteral(".ldb"));
}

bool CreaArchiviTemporanei()
{
    ContestoAzienda &c = Contesto();
    MessaggioStato(QStringLiteral(" Attendere creazione file temporanei..."));
    CursoreAttesa();
    try {
        const QString target = FileArchivioTemporaneo();
        // Taken while the company file is still open here: no hold finds it
        // free in between.
        dao::Database tenuta = dao::DBEngine::OpenDatabase(c.FileArchivioAzienda, false, true, QStringLiteral(";PWD=") + c.PasswordDatabase);
        lasciaArchivio();
        tenutaDellArchivio() = tenuta;
        modRete::RilasciaBlocchiDB();
        c.DbAzienda.Close();
        copyDatabase(c.FileArchivioAzienda, target, false);
        // Private: readable by this user only.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        c.DbAzienda = c.WsAzienda.OpenDatabase(target, false, false, QStringLiteral(";PWD=") + c.PasswordDatabase);
        MessaggioStato(QStringLiteral(" Pronto"));
        return true;
    } catch (const dao::DaoError &e) {
        reportCopyError(e, QStringLiteral("[Kestro Nova]"));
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
        CancellaArchivioTemporaneo();
        return true;
    } catch (const dao::DaoError &e) {
        c.DbAzienda = dao::Database();
        CancellaArchivioTemporaneo();
        reportCopyError(e, QStringLiteral("[Kestro Nova]"));
        return false;
    }
}

QString FileArchivioDanneggiato() { return TogliEstensione(Contesto().FileArchivioAzienda) + QStringLiteral("-DANNEGGIATO.MDB"); }

bool CopiaArchivi(QString *copiaDelDanneggiato)
{
    const ContestoAzienda &c = Contesto();
    try {
        try {
            const QString target = TogliEstensione(c.FileArchivioAzienda) + QStringLiteral(".BAK");
            copyDatabase(c.FileArchivioAzienda, target, true);
            const int before = forms::mousePointer();
            forms::Beep();
            forms::MsgBox(QStringLiteral("Creata la copia di sicurezza ") + target, forms::vbExclamation, QStringLiteral("CREAZIONE COPIA .BAK"));
            forms::setMousePointer(before);
        } catch (const dao::DaoError &e) {
            if (!copiaDelDanneggiato || !Danneggiato(e.Number()))
                throw;
            // The file as the repair found it, under a name of its own.
            copyDatabase(c.FileArchivioAzienda, FileArchivioDanneggiato(), false);
            *copiaDelDanneggiato = FileArchivioDanneggiato();
        }
        return true;
    } catch (const dao::DaoError &e) {
        reportCopyError(e, QStringLiteral("Copia degli archivi"));
        return false;
    }
}

// ---------------------------------------------------------------- database files, whole or not at all

QString FileDelDatabase(const QString &percorso)
{
    const QString nome = QDir::fromNativeSeparators(percorso.trimmed());
    QString file;
    return sistema::FileDaSostituire(nome, file) ? file : nome;
}

QString GiornaleDatabase(const QString &percorso) { return FileDelDatabase(percorso) + QStringLiteral("-journal"); }

QStringList FileDiLavoroDatabase(const QString &percorso)
{
    const QString file = FileDelDatabase(percorso);
    const QString nuovo = TogliEstensione(file) + QStringLiteral("~.MDB"), compattato = TogliEstensione(file) + QStringLiteral(".TMP");
    return QStringList{GiornaleDatabase(file), file + QStringLiteral("~old"), nuovo, GiornaleDatabase(nuovo), compattato,
                       GiornaleDatabase(compattato)}
           + sistema::LavoriAccanto(file);
}

QString FileRegistroCoppia(const QString &fileAzienda)
{
    return QDir::fromNativeSeparators(fileAzienda) + QStringLiteral("~elaborazione");
}

QString FileBloccoElaborazione(const QString &fileAzienda) { return FileRegistroCoppia(fileAzienda) + QStringLiteral(".lock"); }

void ErroreFile(int errore)
{
    if (dao::isDiskFull(errore))
        dao::raise(dao::errDiskFull);
    if (errore == EACCES || errore == EPERM || errore == EROFS || errore == EBUSY || errore == ETXTBSY)
        throw dao::DaoError(70, QStringLiteral("Permesso negato"));
    throw dao::DaoError(75, QStringLiteral("Errore di accesso al percorso/file"));
}

bool Danneggiato(int n) { return n == dao::errCannotOpen || n == dao::errUnrecognizedFormat; }

bool FileDelProgrammaLeggibile(const QString &file, const QString &titolo)
{
    try {
        VerificaDatabase(file, QString());
        return true;
    } catch (const dao::DaoError &e) {
        if (!Danneggiato(e.Number()))
            throw;
        avvisoFileDelProgramma(file, titolo);
        return false;
    }
}

bool ArchivioAziendaDanneggiato(const dao::DaoError &e)
{
    const QString &file = Contesto().FileArchivioAzienda;
    return Danneggiato(e.Number()) && !file.isEmpty() && e.Description() == dao::errorDescription(e.Number(), {file});
}

void AvvisoDanneggiato(const QString &file, const QString &titolo)
{
    CursoreNormale();
    forms::Beep();
    forms::MsgBox(QStringLiteral("L'archivio dati ") + file + QStringLiteral(" e' danneggiato e non puo' essere aperto.") + CR
                      + QStringLiteral("Attivare un'altra azienda, oppure ripristinare una copia dell'archivio da Gestione copie."),
                  forms::vbExclamation, titolo);
}

QString TestoErrore(const QString &testo, const dao::DaoError &e)
{
    return e.Number() == dao::errDiskFull ? e.Description() : testo + QString::number(e.Number());
}

void CancellaDatabase(const QString &percorso)
{
    CancellaFile(percorso);
    CancellaFile(GiornaleDatabase(percorso));
}

namespace {

// The checks of VerificaDatabase; with `righe`, the records each table must hold.
void verificaDatabase(const QString &percorso, const QString &connessione, const QHash<QString, long> *righe)
{
    // The roster file the engine makes for a work file goes with it.
    const QString roster = TogliEstensione(QDir::fromNativeSeparators(percorso)) + QStringLiteral(".ldb");
    const bool rosterPresente = QFileInfo::exists(roster);
    const auto chiudi = [&](dao::Database &db) {
        db.Close();
        if (!rosterPresente)
            QFile::remove(roster);
    };
    dao::Database nuovo;
    try {
        nuovo = dao::DBEngine::OpenDatabase(percorso, false, true, connessione);
        // A file that should be kept under a password and is not is no good
        // (any password would open it).
        if (!dao::passwordFromConnect(connessione).isEmpty() && !nuovo.Encrypted())
            dao::raise(dao::errCannotOpen, {percorso});
        nuovo.ReadWhole();
        if (righe) {
            const dao::TableDefs t = nuovo.TableDefs();
            for (auto it = righe->cbegin(); it != righe->cend(); ++it)
                if (!t.contains(it.key()) || t[it.key()].RecordCount() != it.value())
                    dao::raise(dao::errCannotOpen, {percorso});
        }
    } catch (...) {
        chiudi(nuovo);
        throw;
    }
    chiudi(nuovo);
}

} // namespace

void VerificaDatabase(const QString &percorso, const QString &connessione) { verificaDatabase(percorso, connessione, nullptr); }

void VerificaDatabase(const QString &percorso, const QString &connessione, dao::Database &originale)
{
    QHash<QString, long> righe;
    const dao::TableDefs tabelle = originale.TableDefs();
    for (int i = 0; i < tabelle.Count(); ++i)
        if (!dao::isSystemTable(tabelle[i].Name()))
            righe.insert(tabelle[i].Name(), tabelle[i].RecordCount());
    verificaDatabase(percorso, connessione, &righe);
}

void SostituisciDatabase(const QString &nuovo, const QString &destinazione, const QString &modello)
{
    // The old file's journal would be played into the new file at its first open.
    CancellaFile(GiornaleDatabase(destinazione));
    int errore = 0;
    if (!sistema::SostituisciFile(nuovo, destinazione, modello, &errore))
        ErroreFile(errore);
}

void CopiaDatabase(dao::Database &sorgente, const QString &destinazione, const QString &modello, bool intera)
{
    sistema::FileNuovo nuovo(destinazione);
    if (nuovo.errore())
        ErroreFile(nuovo.errore());
    ImprontaBytes letti;
    sorgente.ReadFile([&](const char *dati, qint64 quanti) {
        letti.aggiungi(dati, quanti);
        if (!nuovo.scrivi(dati, quanti))
            ErroreFile(nuovo.errore());
    });
    if (!nuovo.completa())
        ErroreFile(nuovo.errore());
    // The copy holds, once on the disk, the very bytes the source's read
    // gave: a disk that does not give them back is a fault of the file
    // (75), not damage of the source.
    if (improntaFile(nuovo.temporaneo()) != letti.fine())
        ErroreFile(EIO);
    // Then it is read whole as the engine reads it: the copy the target
    // holds, perhaps the last sound one, gives way only to a sound file.
    // The bytes are the source's, and so is a page that does not read.
    if (intera) {
        try {
            VerificaDatabase(nuovo.temporaneo(), sorgente.Encrypted() ? sorgente.Connect() : QString());
        } catch (const dao::DaoError &e) {
            if (e.Number() == dao::errCannotOpen)
                dao::raise(dao::errCannotOpen, {sorgente.Name()});
            throw;
        }
    }
    CancellaFile(GiornaleDatabase(destinazione));
    if (!nuovo.sostituisci(modello.isEmpty() ? sorgente.Name() : modello))
        ErroreFile(nuovo.errore());
}

void CopiaDatabase(const QString &sorgente, const QString &destinazione, const QString &connessione, const QString &modello,
                   bool intera)
{
    dao::Database db = dao::DBEngine::OpenDatabase(sorgente, false, false, connessione);
    try {
        CopiaDatabase(db, destinazione, modello, intera);
    } catch (...) {
        db.Close();
        throw;
    }
    db.Close();
}

bool RecuperaDatabase(const QString &percorso)
{
    const QString file = FileDelDatabase(percorso);
    if (QFileInfo::exists(file))
        return true;
    for (const QString &lasciato : {file + QStringLiteral("~old"), TogliEstensione(file) + QStringLiteral("~.MDB")})
        if (QFileInfo(lasciato).isFile() && QFileInfo(lasciato).size() > 0 && QFile::rename(lasciato, file))
            return true;
    return false;
}

} // namespace FunzioniComuni
