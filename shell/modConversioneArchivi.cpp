#include "modConversioneArchivi.h"
#include "ArchiviAzienda.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "prompter.h"
#include "sistema.h"
#include "common/Testi.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace modConversioneArchivi {

using namespace FunzioniComuni;

namespace {

using FunzioniComuni::CR;
const QString kTrattini = QStringLiteral(" ") + QString(59, QLatin1Char('-'));
const QString kIncompleto = QStringLiteral(
    "Operazione di riallineamento degli archivi completata con errori: le modifiche che non è stato possibile applicare "
    "sono elencate nel report e il riallineamento verrà proposto di nuovo. Si desidera visualizzare il report delle "
    "operazioni eseguite?");

QString fileProgramma(const QString &nome) { return CartellaProgramma() + QLatin1Char('/') + nome; }

// The realignment's record and report are every station's: in an office's
// shared program folder the group's to read and write, whatever the umask of
// the user who made them, so that another user of the group finds the
// company realigned and can realign it in turn (sistema::CondividiConIlGruppo).
bool condiviso(const QString &file, bool scritto)
{
    if (scritto)
        sistema::CondividiConIlGruppo(file);
    return scritto;
}
bool registra(const QString &chiave, const QString &valore)
{
    const QString ini = fileProgramma(QStringLiteral("convers.ini"));
    return condiviso(ini, ScriviKeyIni(ini, chiave, valore));
}
QString normalizzato(const QString &p) { return QDir::cleanPath(QDir::fromNativeSeparators(p.trimmed())); }

bool aziendaDemo(const QString &database)
{
    return normalizzato(database).compare(normalizzato(fileProgramma(QStringLiteral("ARCHIVI/DIMARCHI.MDB"))), Qt::CaseInsensitive) == 0;
}

QString connessione(const QString &password) { return password.isEmpty() ? QString() : QStringLiteral(";PWD=") + password; }

bool testuale(int tipo) { return tipo == dao::dbText || tipo == dao::dbMemo; }

// Errors that mean another station or instance holds the file.
bool archiviBloccati(int numero)
{
    return numero == 70 || numero == 3045 || numero == dao::errFileInUse || numero == dao::errRecordLocked
           || numero == dao::errTableLocked;
}

// A full disk, or a damaged page of the database met on the way, is no
// change that cannot be applied: it stops the realignment.
void fermaSeDiscoPienoODanneggiato(const dao::DaoError &e)
{
    if (e.Number() == dao::errDiskFull || ArchiviAzienda::Danneggiato(e.Number()))
        throw e;
}

// Compacts the work copy into <copy without extension><suffisso> and puts the
// result in its place, whole or not at all.
void compatta(const QString &copia, const QString &suffisso, const QString &password)
{
    const QString destinazione = TogliEstensione(copia) + suffisso;
    CancellaDatabase(destinazione);
    dao::Database lavoro = dao::DBEngine::OpenDatabase(copia, false, false, connessione(password));
    try {
        lavoro.CompactInto(destinazione, connessione(password));
        VerificaDatabase(destinazione, connessione(password), lavoro);
        lavoro.Close();
        SostituisciDatabase(destinazione, copia);
    } catch (...) {
        lavoro.Close();
        QFile::remove(destinazione);
        QFile::remove(GiornaleDatabase(destinazione));
        throw;
    }
}

dao::Field nuovoCampo(dao::TableDef &tabella, const dao::Field &p)
{
    dao::Field f = tabella.CreateField(p.Name(), p.Type(), p.Size());
    if (testuale(p.Type()))
        f.setAllowZeroLength(p.AllowZeroLength());
    f.setAttributes(p.Attributes());
    f.setDefaultValue(p.DefaultValue());
    f.setRequired(p.Required());
    f.setValidationRule(p.ValidationRule());
    f.setValidationText(p.ValidationText());
    return f;
}

// The properties of a field that both have; type, size and attributes stay.
// Each change rebuilds the table, so only what differs is written.
void aggiornaCampo(const dao::Field &p, dao::Field a)
{
    if (testuale(p.Type()) && testuale(a.Type()) && a.AllowZeroLength() != p.AllowZeroLength())
        a.setAllowZeroLength(p.AllowZeroLength());
    if (a.DefaultValue() != p.DefaultValue())
        a.setDefaultValue(p.DefaultValue());
    if (a.Required() != p.Required())
        a.setRequired(p.Required());
    if (a.ValidationRule() != p.ValidationRule())
        a.setValidationRule(p.ValidationRule());
    if (a.ValidationText() != p.ValidationText())
        a.setValidationText(p.ValidationText());
}

// The value a Yes/No field's default gives ("True", "Yes", "-1": yes).
bool siDelPredefinito(const QString &predefinito)
{
    QString d = predefinito.trimmed().toLower();
    if (d.startsWith(QLatin1Char('=')))
        d = d.mid(1).trimmed();
    return d == QLatin1String("true") || d == QLatin1String("yes") || d == QString::fromUtf8("sì") || d == QLatin1String("-1");
}

dao::Index nuovoIndice(dao::TableDef &tabella, const dao::Index &p, const QString &nome)
{
    dao::Index ix = tabella.CreateIndex(nome);
    const dao::Fields campi = p.Fields();
    for (int k = 0; k < campi.Count(); ++k) {
        dao::Field f = ix.CreateField(campi[k].Name());
        f.setAttributes(campi[k].Attributes());
        ix.Fields().Append(f);
    }
    ix.setIgnoreNulls(p.IgnoreNulls());
    ix.setPrimary(p.Primary());
    ix.setRequired(p.Required());
    ix.setUnique(p.Unique());
    return ix;
}

// The fields the realignment fills where it adds them, by table and field
// (in any letter case).
QHash<std::pair<QString, QString>, CompilazioneCampo> &compilazioni()
{
    static QHash<std::pair<QString, QString>, CompilazioneCampo> c;
    return c;
}
std::pair<QString, QString> chiaveCompilazione(const QString &tabella, const QString &campo)
{
    return {tabella.toLower(), campo.toLower()};
}

// The field added to the table of the work copy filled by what is registered
// for it, in one transaction: the records it wrote reported. An error is
// reported and stops the realignment.
void compilaCampo(dao::Database &archivio, const QString &tabella, const QString &campo, Rapporto &rapporto)
{
    const CompilazioneCampo compila = compilazioni().value(chiaveCompilazione(tabella, campo));
    if (!compila)
        return;
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    try {
        ws.BeginTrans();
        long scritti = 0;
        try {
            scritti = compila(archivio, tabella);
            ws.CommitTrans();
        } catch (...) {
            ws.Rollback();
            throw;
        }
        if (scritti > 0)
            rapporto.riga(QStringLiteral("Tabella ") + tabella + QStringLiteral(" - compilato il campo ") + campo + QStringLiteral(" in ")
                          + QString::number(scritti) + QStringLiteral(" record"));
    } catch (const dao::DaoError &e) {
        rapporto.riga(QStringLiteral("Tabella ") + tabella + QStringLiteral(" - impossibile compilare il campo ") + campo + QStringLiteral(": ")
                      + e.Description());
        throw;
    }
}

} // namespace

void RegistraCompilazioneCampo(const QString &tabella, const QString &campo, CompilazioneCampo compila)
{
    compilazioni().insert(chiaveCompilazione(tabella, campo), std::move(compila));
}

// ---------------------------------------------------------------- report

namespace {
[[noreturn]] void erroreRapporto() { throw dao::DaoError(75, QStringLiteral("Errore di accesso al percorso/file")); }
} // namespace

Rapporto::Rapporto(const QString &percorso) : percorso_(percorso)
{
    // Refused before the realignment begins: a name that is no file, a
    // folder or a file that cannot be written.
    QString file;
    if (!sistema::FileDaSostituire(percorso_, file) || !QFileInfo(QFileInfo(file).absolutePath()).isWritable()
        || (QFileInfo::exists(file) && !QFileInfo(file).isWritable()))
        erroreRapporto();
}

Rapporto::~Rapporto()
{
    if (!chiuso_)
        condiviso(percorso_, ScriviRighe(percorso_, righe_));
}

void Rapporto::riga(const QString &testo) { righe_ << testo; }

void Rapporto::chiudi()
{
    chiuso_ = true;
    if (!condiviso(percorso_, ScriviRighe(percorso_, righe_)))
        erroreRapporto();
}

// ---------------------------------------------------------------- services

QString DataFile(const QString &percorso)
{
    return QFileInfo(QDir::fromNativeSeparators(percorso)).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).trimmed();
}

void RegistraVersioneArchivi(const QString &prototipo, const QString &database)
{
    registra(database.toUpper(), DataFile(prototipo));
}

bool DimenticaVersioneArchivi(const QString &database)
{
    const QString ini = fileProgramma(QStringLiteral("convers.ini"));
    return GetKeyIni(ini, database.toUpper(), true).isEmpty() || registra(database.toUpper(), QString());
}

namespace {

// What binds a copy's record to the copy: " | ", its date to the millisecond and its size.
QString legameCopia(const QString &copia)
{
    const QFileInfo f(QDir::fromNativeSeparators(copia));
    return QStringLiteral(" | ") + f.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char(' ')
           + QString::number(f.size());
}

} // namespace

bool RegistraCopia(const QString &database, const QString &copia)
{
    const QString ini = fileProgramma(QStringLiteral("convers.ini"));
    const QString registrata = GetKeyIni(ini, database.toUpper(), true).trimmed();
    return registra(copia.toUpper(), registrata.isEmpty() ? QString() : registrata + legameCopia(copia));
}

bool RegistraRipristino(const QString &copia, const QString &database)
{
    const QString ini = fileProgramma(QStringLiteral("convers.ini"));
    const QString registrata = GetKeyIni(ini, copia.toUpper(), true);
    const QString legame = legameCopia(copia);
    if (registrata.size() > legame.size() && registrata.endsWith(legame))
        return registra(database.toUpper(), registrata.chopped(legame.size()).trimmed());
    return DimenticaVersioneArchivi(database);
}

bool VerificaVersioneArchivi(const QString &prototipo, const QString &database, const QString &password)
{
    bool danneggiato = false;
    try {
        if (!EsisteFile(prototipo)) {
            forms::Beep();
            forms::MsgBox(QStringLiteral("Impossibile localizzare il file prototipo archivi ") + prototipo, forms::vbExclamation,
                          forms::applicationTitle());
            return true;
        }
        if (!EsisteFile(database)) {
            forms::Beep();
            forms::MsgBox(QStringLiteral("Impossibile localizzare il file archivio ") + database, forms::vbExclamation,
                          forms::applicationTitle());
            return true;
        }
        const QString data = DataFile(prototipo);
        const QString registrata = GetKeyIni(fileProgramma(QStringLiteral("convers.ini")), database.toUpper(), true).trimmed();
        // Every company database is realigned, on a local disk or a network folder.
        if (data == registrata)
            return true;
        MessaggioStato(QStringLiteral("Rilevata versione archivi prototipo aggiornata ... "));
        if (!aziendaDemo(database)) {
            const int r = forms::MsgBox(QStringLiteral("Gli archivi dell'azienda non solo allineati all'ultima versione del programma.") + CR + CR
                                            + QStringLiteral("Si desidera procedere con il riallineamento?"),
                                        forms::vbQuestion | forms::vbYesNo, forms::applicationTitle());
            if (r != forms::vbYes)
                return true;
        }
        QString pwd = password;
        if (EseguiAllineamentoArchivi(prototipo, database, pwd, &danneggiato))
            RegistraVersioneArchivi(prototipo, database);
    } catch (const dao::DaoError &e) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Errore non gestito. Codice: ") + QString::number(e.Number()) + QLatin1Char(' ') + e.Description(),
                      forms::vbExclamation, QStringLiteral("VerificaVersioneArchivi"));
    }
    return !danneggiato;
}

bool EseguiAllineamentoArchivi(const QString &prototipo, const QString &database, QString &password, bool *danneggiato)
{
    if (danneggiato)
        *danneggiato = false;
    if (PresentePasswordInDB(database) && !VerificaPasswordDB(database, password)) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Password db ") + database + QStringLiteral(" errata."), forms::vbExclamation,
                      QStringLiteral("Funzione EseguiAllineamentoArchivi"));
        return false;
    }
    // A file this user may not write, or one in a folder where the work copy
    // cannot be made: no other station holds it, and the realignment cannot
    // replace it.
    const QFileInfo file(FileDelDatabase(database));
    if (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable()) {
        forms::Beep();
        forms::MsgBox(Testi::ArchiviDiSolaLettura(file.filePath()), forms::vbExclamation, forms::applicationTitle());
        return false;
    }
    // A prototype that does not read whole is the program's damaged file:
    // said so, and nothing done.
    if (!FileDelProgrammaLeggibile(prototipo, forms::applicationTitle()))
        return false;
    // The company database stays as it is until the aligned copy has been
    // made, compacted and checked; then the copy takes its place in one step.
    // From the safety copy to that step the company database is held for this
    // program alone: no station can open it and write what the copy would
    // not have. The safety copy takes the ".BAK" name only once it has been
    // read whole (CopiaDatabase): a damaged file leaves the copy an earlier
    // realignment left there, made before the damage, as it was.
    const QString copia = TogliEstensione(FileDelDatabase(database)) + QStringLiteral(".BAK");
    bool completo = true;
    bool copiaFatta = false;   // the safety copy beside the database is this run's
    dao::Database azienda;
    try {
        CursoreAttesa();
        MessaggioStato(QStringLiteral("Esecuzione copia di sicurezza"));
        azienda = dao::DBEngine::OpenDatabase(database, true, false, QStringLiteral(";PWD=") + password);
        CopiaDatabase(azienda, copia);
        copiaFatta = true;

        Rapporto rapporto(fileProgramma(QStringLiteral("CONVGEST.TXT")));
        rapporto.riga(kTrattini);
        rapporto.riga(QStringLiteral(" ALLINEAMENTO ARCHIVI *.MDB     -  Data: ")
                      + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy  HH:mm")));
        rapporto.riga(kTrattini);
        rapporto.riga(QStringLiteral(" Database prototipo    : ") + prototipo);
        rapporto.riga(QStringLiteral(" Database da allineare : ") + database);
        rapporto.riga(QStringLiteral(" E' stata creata una copia del database denominata ") + copia);
        rapporto.riga(QStringLiteral(" OPERAZIONI DI ALLINEAMENTO ESEGUITE SULLA COPIA DEL DATABASE "));
        rapporto.riga(kTrattini);

        // A prototype in an older format brings the copy to that format.
        const QString versione = VersioneDatabase(prototipo, QString());
        if (versione == QLatin1String("3.0") || versione == QLatin1String("3.5")) {
            const QString versioneCopia = VersioneDatabase(copia, password);
            if (versioneCopia != QLatin1String("3.0") && versioneCopia != QLatin1String("3.5")) {
                compatta(copia, QStringLiteral("~.MDB"), password);
                rapporto.riga(QStringLiteral(" Convertito il database ") + copia + QStringLiteral(" alla versione 3.0/3.5 di DAO"));
            }
        }

        {
            dao::Database proto = dao::DBEngine::OpenDatabase(prototipo, false, true);
            dao::Database archivio = dao::DBEngine::OpenDatabase(copia, false, false, QStringLiteral(";PWD=") + password);
            MessaggioStato(QStringLiteral("Analisi TABLEDEFS"));
            const QStringList tabelle = [&] {
                QStringList n;
                dao::TableDefs t = proto.TableDefs();
                for (int i = 0; i < t.Count(); ++i)
                    n << t[i].Name();
                return n;
            }();
            // The fields added to tables that hold records, to be filled
            // once every table is aligned (what fills them may read others).
            QVector<std::pair<QString, QString>> aggiunti;
            for (const QString &nome : tabelle) {
                MessaggioStato(QStringLiteral(" Analisi struttura tabella: ") + nome);
                if (dao::isSystemTable(nome))
                    continue;
                if (archivio.TableDefs().contains(nome)) {
                    QStringList campi;
                    if (!AllineaTabella(proto, nome, archivio, nome, rapporto, &campi)) {
                        rapporto.riga(QStringLiteral("Errore durante l'allineamento delle tabelle."));
                        completo = false;
                    }
                    for (const QString &campo : campi)
                        aggiunti.append({nome, campo});
                } else if (!CreaTabella(proto, nome, archivio, nome, rapporto)) {
                    rapporto.riga(QStringLiteral("Errore durante la copia delle tabelle."));
                    completo = false;
                }
            }
            for (const auto &[nome, campo] : aggiunti)
                compilaCampo(archivio, nome, campo, rapporto);
            MessaggioStato(QStringLiteral("Analisi delle QUERYDEFS"));
            dao::QueryDefs query = proto.QueryDefs();
            for (int i = 0; i < query.Count(); ++i) {
                const QString nome = query[i].Name();
                if (!AllineaQuery(proto, nome, archivio, nome, rapporto)) {
                    rapporto.riga(QStringLiteral("Errore durante il riallineamento/copiatura query."));
                    completo = false;
                }
            }
            proto.Close();
            archivio.Close();
        }

        MessaggioStato(QStringLiteral("Compattamento finale degli archivi."));
        compatta(copia, QStringLiteral(".TMP"), password);
        rapporto.riga(QStringLiteral("Eseguita una compattazione al database ") + copia);

        MessaggioStato(QStringLiteral("Controllo integrità degli archivi."));
        // The aligned copy must hold every record of every table of the company database.
        VerificaDatabase(copia, QStringLiteral(";PWD=") + password, azienda);
        rapporto.riga(QStringLiteral("Eseguito una controllo di integrità ") + copia);
        rapporto.riga(QString());
        rapporto.riga(QStringLiteral("Sostituiti gli archivi originali azienda con gli archivi    "));
        rapporto.riga(QStringLiteral("copia convertiti."));
        rapporto.riga(kTrattini);
        rapporto.riga(QStringLiteral(" Si consiglia di analizzare gli eventuali campi aggiunti per"));
        rapporto.riga(QStringLiteral(" verificare se sono dei campi obbligatori, se  si compilarli"));
        rapporto.riga(QStringLiteral(" immediatamente."));
        rapporto.chiudi();

        MessaggioStato(QStringLiteral("Passaggio all'utilizzo della copia convertita come archivio."));
        SostituisciDatabase(copia, database);
        azienda.Close();
        MessaggioStato(QStringLiteral(" Operazione di riallineamento archivi completata."));
        CursoreNormale();
    } catch (const dao::DaoError &e) {
        azienda.Close();
        CursoreNormale();
        if (ArchiviAzienda::Danneggiato(e.Number())) {
            // The database is as it was, and so is its folder: the work copy
            // of a damaged file is of no use to anybody (the copy and the
            // compactions remove their own files when they fail). A copy an
            // earlier realignment left there, made before the damage, stays.
            if (copiaFatta) {
                QFile::remove(copia);
                QFile::remove(GiornaleDatabase(copia));
            }
            ArchiviAzienda::AvvisoDanneggiato(database, forms::applicationTitle());
            if (danneggiato)
                *danneggiato = true;
            return false;
        }
        forms::Beep();
        QString m;
        if (archiviBloccati(e.Number()))
            m = QStringLiteral("Archivi bloccati da un'altro utente o istanza, l'operazione di riallineamento degli archivi potrà essere eseguita in seguito.");
        else if (e.Number() == dao::errBadPassword)
            m = QStringLiteral("Password del database non valida.");
        else
            m = TestoErrore(QStringLiteral("Errore non gestito durante il tentativo di conversione degli archivi. Codice: "), e);
        forms::MsgBox(m, forms::vbExclamation, forms::applicationTitle());
        return false;
    }
    if (!completo) {
        // What could not be applied is in the report; the realignment is not
        // recorded as done, so it is offered again.
        forms::Beep();
        const int r = forms::MsgBox(kIncompleto, forms::vbExclamation | forms::vbYesNo, forms::applicationTitle());
        if (r == forms::vbYes)
            ApriDocumento(nullptr, fileProgramma(QStringLiteral("CONVGEST.TXT")));
        return false;
    }
    if (!aziendaDemo(database)) {
        const int r = forms::MsgBox(QStringLiteral("Operazione di riallineamento degli archivi completata, si desidera visualizzare il report delle operazioni eseguite?"),
                                    forms::vbQuestion | forms::vbYesNo, forms::applicationTitle());
        if (r == forms::vbYes)
            ApriDocumento(nullptr, fileProgramma(QStringLiteral("CONVGEST.TXT")));
    }
    return true;
}

QString VersioneDatabase(const QString &percorso, const QString &password)
{
    try {
        dao::Database db = dao::DBEngine::OpenDatabase(percorso, false, false, QStringLiteral(";PWD=") + password);
        const QString v = db.Version().trimmed();
        db.Close();
        return v;
    } catch (const dao::DaoError &) {
        forms::Beep();
        return {};
    }
}

// ---------------------------------------------------------------- tables and queries

bool CreaTabella(dao::Database &prototipo, const QString &nome, dao::Database &archivio, const QString &nome2, Rapporto &rapporto)
{
    rapporto.riga(QStringLiteral("Tabella ") + nome + QStringLiteral(" mancante - creata la tabella ") + nome2 + QStringLiteral(" in ")
                  + archivio.Name());
    try {
        dao::TableDef p = prototipo.TableDefs()[nome];
        dao::TableDef t = archivio.CreateTableDef(nome2);
        const dao::Fields campi = p.Fields();
        for (int i = 0; i < campi.Count(); ++i)
            t.Fields().Append(nuovoCampo(t, campi[i]));
        const dao::Indexes indici = p.Indexes();
        for (int i = 0; i < indici.Count(); ++i)
            t.Indexes().Append(nuovoIndice(t, indici[i], indici[i].Name()));
        archivio.TableDefs().Append(t);
        return true;
    } catch (const dao::DaoError &e) {
        fermaSeDiscoPienoODanneggiato(e);
        rapporto.riga(QStringLiteral("Tabella ") + nome2 + QStringLiteral(" - impossibile creare la tabella: ") + e.Description());
        return false;
    }
}

bool AllineaTabella(dao::Database &prototipo, const QString &nome, dao::Database &archivio, const QString &nome2, Rapporto &rapporto,
                    QStringList *aggiunti)
{
    // Each field and each index on its own: what cannot be applied is named
    // in the report and the rest goes on.
    bool completa = true;
    const auto nonApplicato = [&](const QString &cosa, const dao::DaoError &e) {
        fermaSeDiscoPienoODanneggiato(e);
        rapporto.riga(QStringLiteral("Tabella ") + nome2 + QStringLiteral(" - ") + cosa + QStringLiteral(": ") + e.Description());
        completa = false;
    };
    dao::TableDef p, t;
    try {
        p = prototipo.TableDefs()[nome];
        t = archivio.TableDefs()[nome2];
    } catch (const dao::DaoError &e) {
        nonApplicato(QStringLiteral("impossibile leggere la tabella"), e);
        return false;
    }
    const dao::Fields campi = p.Fields();
    for (int i = 0; i < campi.Count(); ++i) {
        const dao::Field campo = campi[i];
        const dao::Fields esistenti = t.Fields();
        int trovato = -1;
        for (int k = 0; k < esistenti.Count(); ++k)
            if (esistenti[k].Name().compare(campo.Name(), Qt::CaseInsensitive) == 0)
                trovato = k;
        if (trovato >= 0) {
            try {
                aggiornaCampo(campo, esistenti[trovato]);
            } catch (const dao::DaoError &e) {
                nonApplicato(QStringLiteral("impossibile aggiornare il campo ") + campo.Name(), e);
            }
            continue;
        }
        rapporto.riga(QStringLiteral("Tabella ") + nome2 + QStringLiteral(" - creato il campo ") + campo.Name());
        try {
            t.Fields().Append(nuovoCampo(t, campo));
            if (aggiunti)
                aggiunti->append(campo.Name());
        } catch (const dao::DaoError &e) {
            // A required field without a default cannot be added to records
            // that have no value for it: it is added as not required, and the
            // records are to be filled in before it becomes required.
            bool aggiunto = false;
            if (campo.Required()) {
                try {
                    dao::Field facoltativo = nuovoCampo(t, campo);
                    facoltativo.setRequired(false);
                    t.Fields().Append(facoltativo);
                    aggiunto = true;
                    if (aggiunti)
                        aggiunti->append(campo.Name());
                } catch (const dao::DaoError &) {
                }
            }
            nonApplicato(aggiunto ? QStringLiteral("il campo ") + campo.Name() + QStringLiteral(" non è stato reso obbligatorio")
                                  : QStringLiteral("impossibile creare il campo ") + campo.Name(),
                         e);
        }
    }
    // A Yes/No field is never empty: the records no write gave it a value (the
    // field added to them, a record written by a statement) take its default.
    for (int i = 0; i < campi.Count(); ++i) {
        const dao::Field campo = campi[i];
        if (campo.Type() != dao::dbBoolean || campo.DefaultValue().isEmpty())
            continue;
        try {
            const dao::Fields esistenti = t.Fields();
            if (!esistenti.contains(campo.Name()) || esistenti[campo.Name()].Type() != dao::dbBoolean)
                continue;
            archivio.Execute(QStringLiteral("UPDATE [") + nome2 + QStringLiteral("] SET [") + campo.Name() + QStringLiteral("] = ? WHERE [")
                                 + campo.Name() + QStringLiteral("] Is Null"),
                             dao::dbFailOnError, {vb::Variant(siDelPredefinito(campo.DefaultValue()))});
        } catch (const dao::DaoError &e) {
            nonApplicato(QStringLiteral("impossibile aggiornare il campo ") + campo.Name(), e);
        }
    }
    // Every index of the prototype is made again; only new ones are reported.
    // An index in place goes only once its replacement is sure to be built:
    // its fields are there and, for a unique index, a trial build under a
    // work name went through (duplicate keys leave the old one as it was).
    const dao::Indexes indici = p.Indexes();
    for (int i = 0; i < indici.Count(); ++i) {
        const dao::Index indice = indici[i];
        try {
            QStringList presenti;
            const dao::Indexes esistenti = t.Indexes();
            for (int k = esistenti.Count() - 1; k >= 0; --k)
                if (esistenti[k].Name().compare(indice.Name(), Qt::CaseInsensitive) == 0)
                    presenti << esistenti[k].Name();
            if (presenti.isEmpty()) {
                rapporto.riga(QStringLiteral("Tabella ") + nome2 + QStringLiteral(" - creato l'indice ") + indice.Name());
            } else {
                for (const QString &campo : indice.fieldNames())
                    if (!t.Fields().contains(campo))
                        dao::raise(dao::errItemNotFound, {campo});
                if (indice.Unique()) {
                    const QString prova = indice.Name() + QStringLiteral("~kn");
                    if (t.Indexes().contains(prova))
                        t.Indexes().Delete(prova);
                    t.Indexes().Append(nuovoIndice(t, indice, prova));
                    t.Indexes().Delete(prova);
                }
                for (const QString &vecchio : presenti)
                    t.Indexes().Delete(vecchio);
            }
            t.Indexes().Append(nuovoIndice(t, indice, indice.Name()));
        } catch (const dao::DaoError &e) {
            nonApplicato(QStringLiteral("impossibile creare l'indice ") + indice.Name(), e);
        }
    }
    return completa;
}

bool EsisteQuery(dao::Database &db, const QString &nome)
{
    dao::QueryDefs q = db.QueryDefs();
    for (int i = 0; i < q.Count(); ++i)
        if (q[i].Name() == nome)
            return true;
    return false;
}

bool AllineaQuery(dao::Database &prototipo, const QString &nome, dao::Database &archivio, const QString &nome2, Rapporto &rapporto)
{
    try {
        const QString sql = prototipo.QueryDefs()[nome].SQL();
        if (EsisteQuery(archivio, nome2)) {
            rapporto.riga(QStringLiteral("Query ") + nome2 + QStringLiteral(" riallineata in ") + archivio.Name());
            archivio.QueryDefs().Delete(nome2);
        } else {
            rapporto.riga(QStringLiteral("Query ") + nome2 + QStringLiteral(" mancante - creata la query ") + nome2 + QStringLiteral(" in ")
                          + archivio.Name());
        }
        archivio.CreateQueryDef(nome2, sql);
        return true;
    } catch (const dao::DaoError &e) {
        fermaSeDiscoPienoODanneggiato(e);
        rapporto.riga(QStringLiteral("Query ") + nome2 + QStringLiteral(" - impossibile scrivere la query: ") + e.Description());
        return false;
    }
}

} // namespace modConversioneArchivi
