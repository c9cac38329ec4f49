#include "GestioneAziende.h"
#include "ArchiviAzienda.h"
#include "Contesto.h"
#include "FunzioniComuniAnsi.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "dao.h"
#include "forms.h"
#include "frmAccesso.h"
#include "modConversioneArchivi.h"
#include "modRete.h"
#include "prompter.h"
#include "sistema.h"
#include "common/Testi.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <sys/stat.h>

namespace GestioneAziende {

using namespace FunzioniComuni;

namespace {

using FunzioniComuni::CR;
constexpr int kMassimoAziende = 2000;

QString cartellaAziende() { return CartellaProgramma() + QStringLiteral("/D_AZI"); }

void messaggio(const QString &testo, const QString &titolo)
{
    CursoreNormale();
    forms::Beep();
    forms::MsgBox(testo, forms::vbExclamation, titolo);
}

void pannelloAzienda(const QString &codice)
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviPannello(5, codice);
}

// A new company file: a new file's mode, and in the office's shared folder
// the group's to read and write, as the company's folder and settings are.
void nuovoFile(const QString &a)
{
    ::chmod(QFile::encodeName(a).constData(), mode_t(sistema::ModoFileNuovo(a)));
    sistema::CondividiConIlGruppo(a);
}

void copia(const QString &da, const QString &a)
{
    if (!QFile::copy(da, a))
        throw dao::DaoError(75, QStringLiteral("Errore di accesso al percorso/file"));
    nuovoFile(a);
}

// A database copied through the engine (see FunzioniComuni::CopiaDatabase).
void copiaDatabase(const QString &da, const QString &password, const QString &a)
{
    CopiaDatabase(da, a, password.isEmpty() ? QString() : QStringLiteral(";PWD=") + password);
    nuovoFile(a);
}

QString nomeAzienda(const QString &file, const QString &password)
{
    dao::Database db = dao::DBEngine::OpenDatabase(file, false, false, QStringLiteral(";PWD=") + password);
    QString nome = QStringLiteral("Azienda non installata");
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("Tabella Azienda"), dao::dbOpenTable);
    if (!rs.Eof()) {
        rs.MoveFirst();
        nome = rs(QStringLiteral("Ragione Sociale")).Value().toString().trimmed();
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    db.Close();
    return nome;
}

void erroreLetturaAzienda(const QString &titolo)
{
    messaggio(QStringLiteral("Errore durante la lettura dei parametri dell'azienda attiva,") + CR
                  + QStringLiteral("controllare i file 'PathApplicazione + \\AZIATTI.INI'  e di ") + CR
                  + QStringLiteral("'PathApplicazione + \\D_AZI\\???PARAM.INI'."),
              titolo);
}

// Deletes a file (a link: the link); false when it stays.
bool cancella(const QString &file)
{
    const QFileInfo f(file);
    return !(f.exists() || f.isSymLink()) || QFile::remove(file);
}

// Deletes a database file of the company with the work files a process that
// died may have left beside it, the file held for this process alone
// meanwhile: no station can open it between the check and the deletion. A
// file somebody has open stays, its work files with it; so does what the
// file a link names leaves beside itself, when only the link goes. The files
// that stay are added to `rimasti`; false when the database is one of them.
bool cancellaDatabase(const QString &file, QStringList &rimasti)
{
    std::optional<dao::ExclusiveHold> tenuto;
    try {
        tenuto.emplace(file);
    } catch (const dao::DaoError &) {
        rimasti << file;
        return false;
    }
    const QStringList lavoro = QFileInfo(file).isSymLink() ? QStringList() : FileDiLavoroDatabase(file);
    if (!cancella(file)) {
        rimasti << file;
        return false;
    }
    // A journal left beside it would be played into the next file of that name.
    for (const QString &resto : lavoro + QStringList{TogliEstensione(file) + QStringLiteral(".LDB")})
        if (!cancella(resto))
            rimasti << resto;
    return true;
}

// What the transfer of invoices of a company whose database is gone left
// beside it: the record of a pair that a stopped run would have the next run
// finish (in a company made again under the same code: another company's
// files), and the lock, taken first so that no run holds it meanwhile; its
// holder's letting go removes it.
void cancellaTrasferimento(const QString &file, QStringList &rimasti)
{
    sistema::BloccoFile blocco(FileBloccoElaborazione(file));
    if (QFileInfo::exists(blocco.percorso()) && blocco.prendi() != sistema::BloccoFile::Preso) {
        rimasti << blocco.percorso();
        return;
    }
    const QString registro = FileRegistroCoppia(file);
    for (const QString &f : QStringList{registro} + sistema::LavoriAccanto(registro))
        if (!cancella(f))
            rimasti << f;
}

} // namespace

QString FileParametri(const QString &codice) { return cartellaAziende() + QLatin1Char('/') + codice + QStringLiteral("PARAM.INI"); }

QString FileArchivio(const QString &cartella, const QString &codice)
{
    return TogliBarraFinale(QDir::fromNativeSeparators(cartella.trimmed())) + QLatin1Char('/') + codice + QStringLiteral("ARCHI.MDB");
}

QString Prototipo() { return CartellaProgramma() + QStringLiteral("/KestroNova.mdb"); }

bool LeggiParametri(const QString &codice, Parametri &p)
{
    bool ok = false;
    const QStringList righe = LeggiRighe(FileParametri(codice), &ok);
    p = Parametri();
    p.codice = codice;
    if (!ok)
        return false;
    QString riga[12];
    for (int i = 0; i < 12 && i < righe.size(); ++i)
        riga[i] = righe[i];
    p.archiviComuni = riga[1];
    p.archiviAzienda = riga[3];
    p.nomeStazione = riga[5];
    p.tipoDatabase = riga[7];
    p.utenteDatabase = riga[9];
    p.password = DecodificaPassword(riga[11]);
    return true;
}

QStringList ElencoAziende(const QString &titolo)
{
    QString cartella = cartellaAziende();
    // The companies' settings folder, made as every station's settings make it.
    CreaPercorsoCondiviso(cartella);
    QStringList voci;
    const QStringList files = QDir(cartella).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name).mid(0, kMassimoAziende);
    for (const QString &nome : files) {
        const QString codice = nome.left(3).toUpper();
        if (QFileInfo(cartella + QLatin1Char('/') + nome).size() == 0) {
            messaggio(QStringLiteral("Attenzione, il file ") + cartella + QLatin1Char('/') + nome + QStringLiteral(" non e' valido."), titolo);
            continue;
        }
        Parametri p;
        LeggiParametri(codice, p);
        const QString archivi = TogliBarraFinale(p.archiviAzienda.trimmed());
        if (!EsisteCartella(archivi)) {
            messaggio(QStringLiteral("Impossibile trovare o accedere alla directory: ") + archivi, titolo);
            voci << codice + QStringLiteral(" - Path azienda non disponibile");
            continue;
        }
        const QString file = FileArchivio(archivi, codice);
        QString azienda;
        bool letta = RecuperaDatabase(file);
        if (letta) {
            try {
                azienda = nomeAzienda(file, p.password);
            } catch (const dao::DaoError &) {
                letta = false;
            }
        }
        if (!letta) {
            messaggio(QStringLiteral("Impossibile trovare o accedere al file archivi: ") + file, titolo);
            voci << codice + QStringLiteral(" - Archivi assenti o non dispon.");
            continue;
        }
        voci << codice + QStringLiteral(" - ") + azienda;
    }
    voci.sort();
    return voci;
}

QString PasswordNonMemorizzabile(const QString &password)
{
    if (password.isEmpty() || PasswordMemorizzabile(password))
        return {};
    for (int i = 0; i < password.size(); ++i) {
        // A character outside the code page, whole (a pair of UTF-16 units counts as one).
        const int n = password[i].isHighSurrogate() && i + 1 < password.size() ? 2 : 1;
        bool completo = true;
        CodificaAnsi(password.mid(i, n), &completo);
        if (!completo)
            return QStringLiteral("Il carattere '") + password.mid(i, n)
                   + QStringLiteral("' della password non può essere memorizzato nei parametri dell'azienda.") + CR
                   + QStringLiteral("Scegliere una password di lettere, cifre e simboli della tastiera.");
        i += n - 1;
    }
    if (password.size() > 49)
        return QStringLiteral("La password non può superare i 49 caratteri.");
    return QStringLiteral("La password indicata non può essere memorizzata nei parametri dell'azienda: sceglierne un'altra.");
}

bool PasswordAccettata(const QString &password, const QString &titolo)
{
    const QString motivo = PasswordNonMemorizzabile(password);
    if (motivo.isEmpty())
        return true;
    messaggio(motivo, titolo);
    return false;
}

bool AttivaAzienda(const QString &codice, const QString &titolo)
{
    ContestoAzienda &c = Contesto();
    Parametri p;
    if (LeggiParametri(codice, p) && !RecuperaDatabase(FileArchivio(p.archiviAzienda, codice))) {
        messaggio(QStringLiteral("File di archivio non disponibile."), titolo);
        return false;
    }
    if (!c.WsAzienda.impl())
        c.WsAzienda = dao::DBEngine::Workspaces(0);
    // Until the new company is in, the previous one stays as it was.
    const ContestoAzienda precedente = c;
    dao::Database nuovo;
    const auto ripristina = [&] {
        nuovo.Close();
        c = precedente;
        StoreAziendaAttiva();
        pannelloAzienda(c.CodiceAziendaAttiva);
    };
    c.CodiceAziendaAttiva = codice;
    StoreAziendaAttiva();
    if (LeggiAziendaAttiva() != -1) {
        erroreLetturaAzienda(titolo);
        ripristina();
        return false;
    }
    if (!ArchiviAzienda::VerificaArchivio(c.FileArchivioAzienda, c.PasswordDatabase, titolo)) {
        ripristina();
        return false;
    }
    bool leggibile = true;
    try {
        leggibile = modConversioneArchivi::VerificaVersioneArchivi(Prototipo(), c.FileArchivioAzienda, c.PasswordDatabase);
        if (leggibile)
            nuovo = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda, false, false, QStringLiteral(";PWD=") + c.PasswordDatabase);
    } catch (...) {
        ripristina();
        throw;
    }
    // Found damaged by the realignment (said so): as for a damaged header.
    if (!leggibile) {
        ripristina();
        return false;
    }
    c.DbAzienda = nuovo;
    pannelloAzienda(codice);
    bool entrato = false;
    try {
        {
            frmAccesso accesso;
            accesso.ShowModal();
            entrato = accesso.Accesso;
        }
        // Everything read before anything is brought along, the previous
        // company still there to stay.
        if (entrato) {
            CaricaParametriAzienda();
            ArchiviAzienda::AggiornaAllaVersione();
        }
    } catch (const dao::DaoError &e) {
        const QString file = c.FileArchivioAzienda;
        ripristina();
        if (!ArchiviAzienda::Danneggiato(e.Number()))
            throw;
        // A damaged page met on the way: as for a damaged header.
        ArchiviAzienda::AvvisoDanneggiato(file, titolo);
        return false;
    }
    if (!entrato) {
        ripristina();
        return false;
    }
    if (precedente.DbAzienda.isOpen()) {
        modRete::RilasciaBlocchiDB();
        dao::Database vecchio = precedente.DbAzienda;
        vecchio.Close();
    }
    NomiArchiviTemporanei();
    return true;
}

bool CreaArchivi(Parametri &p, const QString &modello, const QString &titolo)
{
    // The password is checked before anything is written: a database keyed
    // with one the settings cannot hold could not be opened again.
    if (!PasswordAccettata(p.password, titolo))
        return false;
    p.archiviAzienda = TogliBarraFinale(QDir::fromNativeSeparators(p.archiviAzienda.trimmed()));
    p.archiviComuni = TogliBarraFinale(QDir::fromNativeSeparators(p.archiviComuni.trimmed()));
    QString cartella = p.archiviAzienda;
    if (!CreaPercorsoCondiviso(cartella))
        throw dao::DaoError(52, QStringLiteral("Nome o numero di file non valido"));
    const QString file = FileArchivio(cartella, p.codice);
    bool allineato = false;
    if (RecuperaDatabase(file)) {
        if (!VerificaPasswordDB(file, p.password)) {
            messaggio(QStringLiteral("Attenzione l'archivio azienda ") + NomeFile(file)
                          + QStringLiteral(" è già esistente, ma ha una password diversa da quella immessa.") + CR
                          + QStringLiteral("E' necessario immettere la password di amministrazione del database corretta."),
                      titolo);
            if (!ChiediPasswordDB(file, p.password) || !PasswordAccettata(p.password, titolo))
                return false;
        }
        messaggio(QStringLiteral("L'archivio azienda ") + file + QStringLiteral(" è già esistente,") + CR
                      + QStringLiteral("Aggiornato il riferimento ad esso.") + CR + CR
                      + QStringLiteral("(Cancellare il file manualmente per forzarne la ricreazione)"),
                  titolo);
        // Attached on whatever disk it lies.
        allineato = modConversioneArchivi::EseguiAllineamentoArchivi(Prototipo(), file, p.password);
    } else if (!modello.trimmed().isEmpty() && EsisteFile(modello)) {
        QString vecchia;
        if (PresentePasswordInDB(modello) && !ChiediPasswordDB(modello, vecchia))
            return false;
        copiaDatabase(modello, vecchia, file);
        if (!ImpostaPasswordDB(file, vecchia, p.password)) {
            CancellaDatabase(file);
            return false;
        }
        const bool prototipo = QDir::cleanPath(modello).compare(QDir::cleanPath(Prototipo()), Qt::CaseInsensitive) == 0;
        allineato = prototipo || modConversioneArchivi::EseguiAllineamentoArchivi(Prototipo(), file, p.password);
        // The model company's logo, under the new code, unless the new company has one.
        if (TrovaFile(cartella, p.codice + QStringLiteral("logo.img")).isEmpty()) {
            const QString nomeLogo = NomeFile(modello).left(3) + QStringLiteral("logo.img");
            for (const QString &dove : {CartellaDiPercorso(modello), CartellaProgramma()}) {
                const QString logo = TrovaFile(dove, nomeLogo);
                if (!logo.isEmpty()) {
                    copia(logo, cartella + QLatin1Char('/') + p.codice + QStringLiteral("logo.img"));
                    break;
                }
            }
        }
    } else {
        copiaDatabase(Prototipo(), QString(), file);
        if (!ImpostaPasswordDB(file, QString(), p.password)) {
            CancellaDatabase(file);
            return false;
        }
        allineato = true;
    }
    CursoreNormale();
    if (!ScriviParametriAzienda(p.codice, p.archiviComuni, p.archiviAzienda, p.nomeStazione, p.tipoDatabase, p.utenteDatabase, p.password))
        throw dao::DaoError(75, QStringLiteral("Errore di accesso al percorso/file"));
    // A database in line with the prototype is not offered the realignment at its first opening.
    if (allineato)
        modConversioneArchivi::RegistraVersioneArchivi(Prototipo(), file);
    return true;
}

bool EliminaAzienda(const QString &codice)
{
    Parametri p;
    LeggiParametri(codice, p);
    const QString cartella = TogliBarraFinale(QDir::fromNativeSeparators(p.archiviAzienda.trimmed()));
    QStringList rimasti;
    if (EsisteCartella(cartella)) {
        // A file an interrupted password change left under a work name is the
        // company's file: it goes too, and is not found again by a company
        // created later with this code.
        RecuperaDatabase(FileArchivio(cartella, codice));
        for (const QString &suffisso : {QStringLiteral("ARCHI.MDB"), QStringLiteral("ELAB.MDB")})
            cancellaDatabase(cartella + QLatin1Char('/') + codice + suffisso, rimasti);
        if (!QFile::exists(FileArchivio(cartella, codice)))
            cancellaTrasferimento(FileArchivio(cartella, codice), rimasti);
    } else {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Percorso ") + cartella + QStringLiteral(" non accessibile"), forms::vbExclamation,
                      QStringLiteral("Annullamento azienda"));
    }
    const bool resta = QFile::exists(FileArchivio(cartella, codice));
    if (!resta) {
        // The logo in the archives folder, and one an older version left in
        // the program folder; the logo the program ships for the
        // demonstration company is not the company's and stays.
        for (const QString &logo : {TrovaFile(cartella, codice + QStringLiteral("logo.img")), LogoLasciatoNelProgramma(codice)})
            if (!logo.isEmpty() && !LogoDistribuito(logo) && !cancella(logo))
                rimasti << logo;
        if (!cancella(FileParametri(codice)))
            rimasti << FileParametri(codice);
    }
    if (!rimasti.isEmpty())
        messaggio(QStringLiteral("Impossibile cancellare i seguenti file dell'azienda ") + codice + QLatin1Char(':') + CR + rimasti.join(CR)
                      + (resta ? CR + CR + QStringLiteral("L'azienda ") + codice + QStringLiteral(" non e' stata annullata.") : QString()),
                  QStringLiteral("Annullamento azienda"));
    return !QFile::exists(FileParametri(codice));
}

bool CarattereNomeStazione(QChar c)
{
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('_');
}

} // namespace GestioneAziende
