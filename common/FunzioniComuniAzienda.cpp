/*
 * Finds which company is active from small text files in the program folder, fills the shared
 * context returned by Contesto() and handles the password of the company's database.
 * LeggiAziendaAttiva fills in the code, paths and login data; CaricaParametriAzienda reads the
 * currency and decimal settings from the database, which must already be open in the context.
 * Passwords in the parameter files are XORed with a 13-letter key and written as hex, so writer
 * and reader must agree on both key and line order. Prompting for a password and ending the
 * program go through replaceable functions.
 */
#include "FunzioniComuniAzienda.h"
#include "Contesto.h"
#include "FunzioniComuniAnsi.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFormattazione.h"
#include "modRete.h"
#include "prompter.h"
#include "sistema.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace FunzioniComuni {

namespace {

// Must stay 13 characters long: the scrambling loops index the key with n % 13 and do not check
// its length.
const QString kDefaultKey = QStringLiteral("KESTRONOVAKEY");

QString folder(const QString &sub) { return CartellaProgramma() + QLatin1Char('/') + sub; }
QString paramFile(const QString &code) { return folder(QStringLiteral("D_AZI/")) + code + QStringLiteral("PARAM.INI"); }

// Returned by reference so that ImpostaFineProgramma can assign to it; the local static is built
// on first use, whatever the order in which other globals start.
std::function<void()> &endHook()
{
    static std::function<void()> f;
    return f;
}

RichiestaPassword &asker()
{
    // The default dialog, in use until ImpostaRichiestaPassword replaces it. On cancel the
    // caller's password is left untouched.
    static RichiestaPassword r = [](const QString &nomeDatabase, QString &password) {
        bool cancelled = false;
        QString p = forms::InputBox(QStringLiteral("Password del database ") + nomeDatabase, QStringLiteral("Password richiesta"),
                                    QString(), &cancelled);
        if (cancelled)
            return false;
        password = p;
        return true;
    };
    return r;
}

void unexpected(const QString &title, int number, const QString &description = {}, bool withNewline = false)
{
    forms::Beep();
    QString text = withNewline ? QStringLiteral("Errore non gestito.") + QLatin1Char('\r') + QString::number(number) + QLatin1Char(' ') + description
                               : QStringLiteral("Errore non gestito. Codice: ") + QString::number(number);
    forms::MsgBox(text, forms::vbExclamation, title);
}

// Characters as the original single-byte code page numbers them; empty when
// the text holds a character the code page lacks.
QByteArray ansi(const QString &s)
{
    // An empty result can mean empty text or an unsupported character; PasswordMemorizzabile tells
    // them apart by comparing lengths.
    bool completo = true;
    QByteArray b = CodificaAnsi(s, &completo);
    return completo ? b : QByteArray();
}

} // namespace

// ---------------------------------------------------------------- password scrambling

QString ChiavePassword()
{
    // Read again at each call, so a changed setting takes effect at once, and passwords stored
    // under the former key no longer decode to what was typed. A wrong length or a character
    // outside A to Z selects the default key.
    QString k = GetKeyIni(folder(QStringLiteral("KestroNova.ini")), QStringLiteral("ChiavePassword"), true).trimmed();
    if (k.size() != 13)
        return kDefaultKey;
    for (QChar c : k)
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return kDefaultKey;
    return k;
}

// XOR is its own inverse, so the same call scrambles and restores, provided the key is unchanged.
// The text is changed in place and returned by reference.
QString &CifraPassword(QString &testo)
{
    const QByteArray key = ChiavePassword().toLatin1();
    QByteArray b = ansi(testo);
    for (int n = 0; n < b.size(); ++n)
        b[n] = char(uchar(b[n]) ^ uchar(key[n % 13]));
    testo = DecodificaAnsi(b);
    return testo;
}

bool PasswordMemorizzabile(const QString &password)
{
    // The stored form starts with a two-digit count of hex digits: 49 characters give 98, while 50
    // would give 100 and need a third digit.
    if (password.size() > 49)
        return false;
    QByteArray b = ansi(password);
    // Lengths differ when ansi() gave up on a character missing from the code page. An empty
    // password passes, 0 against 0.
    if (b.size() != password.size())
        return false;
    const QByteArray key = ChiavePassword().toLatin1();
    for (int n = 0; n < b.size(); ++n)
        if ((uchar(b[n]) ^ uchar(key[n % 13])) == 255)
            return false;
    return true;
}

// Builds a two-digit length followed by two hex digits for each character. With key letter A, the
// password "a" gives 0x61 ^ 0x41 = 0x20, plus 1 is 0x21, stored as "0221". When it returns early
// with an empty result, the argument is not scrambled.
QString CodificaPassword(QString &password)
{
    if (password.isEmpty())
        return {};
    if (!PasswordMemorizzabile(password))
        return {};
    const QByteArray key = ChiavePassword().toLatin1();
    QByteArray b = ansi(password);
    QString hex;
    for (int n = 0; n < b.size(); ++n) {
        // The code runs from 1 to 255: a character equal to its key letter gives 0 and is stored
        // as "01", and PasswordMemorizzabile has already excluded 256.
        const int code = (uchar(b[n]) ^ uchar(key[n % 13])) + 1;
        hex += QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    }
    CifraPassword(password);      // the argument is left scrambled, as callers expect
    return QStringLiteral("%1").arg(hex.size(), 2, 10, QLatin1Char('0')) + hex;
}

QString DecodificaPassword(QString &codificata)
{
    if (codificata.size() < 2)
        return {};
    // Counts hex digits, not characters. Text that is not a number gives 0, hence an empty
    // password.
    const int n = codificata.left(2).toInt();
    const QString hex = codificata.mid(2, n);
    QByteArray b;
    // Undoes the +1 before the XOR: "21" becomes 0x20, which key letter A turns back into "a". An
    // odd digit at the end is ignored.
    for (int i = 0; i + 1 < hex.size(); i += 2)
        b.append(char(hex.mid(i, 2).toInt(nullptr, 16) - 1));
    QString s = DecodificaAnsi(b);
    // CifraPassword returns a reference to the local s; returning by value copies it before s is
    // destroyed.
    return CifraPassword(s);
}

// ---------------------------------------------------------------- configuration files

void InstallaAziendaDemo()
{
    const QString prog = CartellaProgramma();
    QString archivi = prog + QStringLiteral("/ARCHIVI");
    // The company's database in ARCHIVI marks the installation as done; from then on its logo and
    // parameter file are not rewritten here.
    if (QFile::exists(archivi + QStringLiteral("/DIMARCHI.MDB")))
        return;
    // The original installed it only from a local disk; every folder of ours
    // is one. A damaged file of the program is not installed (said so).
    if (QFile::exists(prog + QStringLiteral("/DIMARCHI.MDB"))
        && FileDelProgrammaLeggibile(prog + QStringLiteral("/DIMARCHI.MDB"), forms::applicationTitle())) {
        CreaPercorsoCondiviso(archivi);
        // Whole or not at all: a copy cut short would pass for the installed company.
        // A new file's mode, whatever the program folder's copy has; in the
        // office's shared folder, the group's as every company's database is.
        if (sistema::CopiaFile(prog + QStringLiteral("/DIMARCHI.MDB"), archivi + QStringLiteral("/DIMARCHI.MDB"), false))
            sistema::CondividiConIlGruppo(archivi + QStringLiteral("/DIMARCHI.MDB"));
    }
    // The logo goes under the name the logo window reads and writes; the
    // program folder's stays, for the next installation.
    const QString nomeLogo = kAziendaDimostrativa + QStringLiteral("logo.img");
    const QString logo = TrovaFile(prog, nomeLogo);
    if (!logo.isEmpty()) {
        CreaPercorsoCondiviso(archivi);
        // A logo already in ARCHIVI is kept, and group sharing is set only on a file that was
        // really copied.
        if (TrovaFile(archivi, nomeLogo).isEmpty() && sistema::CopiaFile(logo, archivi + QLatin1Char('/') + nomeLogo, false))
            sistema::CondividiConIlGruppo(archivi + QLatin1Char('/') + nomeLogo);
    }
    ScriviParametriAzienda(kAziendaDimostrativa, QString(), prog + QStringLiteral("/ARCHIVI"), modRete::NomeComputer(),
                           QStringLiteral("0"), QStringLiteral("admin"), QString());
}

int LeggiAziendaAttiva()
{
    ContestoAzienda &c = Contesto();
    try {
        // Comes first so that the demonstration company's files can be in place before any of them
        // is looked up.
        InstallaAziendaDemo();
        const QString aziatti = folder(QStringLiteral("AZIATTI.INI"));
        if (!QFile::exists(aziatti))
            return 1;
        const QStringList a = LeggiRighe(aziatti);
        // The first line is the title written by StoreAziendaAttiva, the second the code. With
        // fewer lines the context keeps the code it had.
        if (a.size() >= 2)
            c.CodiceAziendaAttiva = a[1].trimmed().toUpper();
        const QString title = QStringLiteral("Funzione ParametriAziendaAttiva");
        if (!QDir(folder(QStringLiteral("D_AZI"))).exists()) {
            forms::MsgBox(QStringLiteral("Directory ") + CartellaProgramma() + QStringLiteral("/D_AZI assente."), forms::vbExclamation, title);
            return 0;
        }
        const QString param = paramFile(c.CodiceAziendaAttiva);
        if (!QFile::exists(param)) {
            forms::Beep();
            forms::MsgBox(QStringLiteral("File ") + param + QStringLiteral(" non trovato!"), forms::vbExclamation, title);
            return 0;
        }
        const QStringList p = LeggiRighe(param);
        // Lines in a fixed order; a missing line leaves its value as it was.
        for (int i = 1; i < p.size() && i < 12; i += 2) {
            // Titles sit at even positions and values at odd ones, as ScriviParametriAzienda
            // writes them: index 0 is "[Archivi comuni]", 1 its value, and so on up to 11, the
            // scrambled password.
            const QString v = p[i];
            switch (i) {
            case 1: c.PercorsoArchiviComuni = v.trimmed().toUpper(); break;
            case 3:
                c.PercorsoArchiviAzienda = v;
                // With folder "/dati" and code "DIM" this gives "/dati/DIMARCHI.MDB", the file
                // name InstallaAziendaDemo also uses.
                c.FileArchivioAzienda = TogliBarraFinale(v.trimmed()) + QLatin1Char('/') + c.CodiceAziendaAttiva + QStringLiteral("ARCHI.MDB");
                break;
            case 5: c.NomeStazione = v.trimmed().toUpper(); break;
            case 7: c.TipoDatabase = v; break;
            case 9: c.UtenteDatabase = v; break;
            case 11: {
                // DecodificaPassword takes a non-const reference, so it needs a copy of the
                // constant line.
                QString stored = v;
                c.PasswordDatabase = DecodificaPassword(stored);
                break;
            }
            }
        }
        // A password change stopped between its steps by an older version
        // may have left the file under a work name.
        RecuperaDatabase(c.FileArchivioAzienda);
        if (EsisteCartella(c.FileArchivioAzienda) && QFile::exists(c.FileArchivioAzienda))
            return -1;
        forms::Beep();
        forms::MsgBox(QStringLiteral("File ") + c.FileArchivioAzienda + QStringLiteral(" non trovato o non accessibile"), forms::vbExclamation, title);
        // Leaves no path to an unusable database in the context; the other values read above
        // remain.
        c.FileArchivioAzienda.clear();
        return 0;
    } catch (const dao::DaoError &e) {
        unexpected(QStringLiteral("Funzione LeggiAziendaAttiva"), e.Number());
        return 0;
    }
}

void StoreAziendaAttiva()
{
    // The title line is required: LeggiAziendaAttiva takes the code from the second line. A failed
    // write is only shown to the user, as nothing is returned.
    if (!ScriviRighe(folder(QStringLiteral("AZIATTI.INI")), {QStringLiteral("[Azienda Attiva]"), Contesto().CodiceAziendaAttiva}))
        unexpected(QStringLiteral("Funzione StoreAziendaAttiva"), 75);
}

bool ScriviParametriAzienda(const QString &codice, const QString &archiviComuni, const QString &archiviAzienda,
                            const QString &nomeStazione, const QString &tipoDatabase, const QString &utenteDatabase,
                            const QString &password)
{
    // A working copy, because CodificaPassword scrambles its argument.
    QString pwd = password;
    // CodificaPassword returns an empty string for a password it cannot store; refusing here keeps
    // the existing file from being overwritten with a lost password.
    if (!password.isEmpty() && !PasswordMemorizzabile(password))
        return false;
    // Every station of the company reads its settings, whatever the umask
    // of the user who wrote them, in the office's shared folder.
    QString d = folder(QStringLiteral("D_AZI"));
    if (!CreaPercorsoCondiviso(d))
        return false;
    const auto condiviso = [&codice](bool scritto) {
        if (scritto)
            sistema::CondividiConIlGruppo(paramFile(codice));
        return scritto;
    };
    // The order and the alternation of title and value must match the switch in
    // LeggiAziendaAttiva. A database type that is not a number is written as 0.
    return condiviso(ScriviRighe(paramFile(codice), {
        QStringLiteral("[Archivi comuni]"), archiviComuni.trimmed().toUpper(),
        QStringLiteral("[Archivi azienda]"), archiviAzienda.trimmed(),
        QStringLiteral("[Nodo ID]"), nomeStazione.trimmed().toUpper(),
        QStringLiteral("[Tipo database]"), QString::number(tipoDatabase.trimmed().toInt()),
        QStringLiteral("[User database]"), utenteDatabase,
        QStringLiteral("[Password database]"), CodificaPassword(pwd),
    }));
}

// ---------------------------------------------------------------- company parameters

void CaricaParametriAzienda()
{
    ContestoAzienda &c = Contesto();
    // Repeats only when the table is locked and the user chooses to retry; success returns, and
    // the other errors either rethrow or end the program.
    for (;;) {
        try {
            dao::Recordset rs = c.DbAzienda.OpenRecordset(QStringLiteral("Tabella Azienda"), dao::dbOpenTable);
            // A company with no parameter record yet gets lire and default decimals.
            if (rs.Eof()) {
                c.OrigineXStampe = c.OrigineYStampe = 0;
                c.ValutaConto = QStringLiteral("L");
                c.SimboloValutaConto = QStringLiteral("Lit. ");
                c.DecimaliImporti = 0;
                c.CodiceValutaLire.clear();
                c.CodiceValutaEuro.clear();
                c.CambioFissoLireEuro = 1;
                c.DecimaliCambi = 7;
                c.DecimaliQuantita = 3;
                c.DecimaliPrezzi = 2;
            } else {
                rs.MoveFirst();
                auto val = [&](const char *field) { return rs.Fields(QString::fromUtf8(field)).Value(); };
                // Cuts or pads to a fixed width: "EUR" at width 5 becomes "EUR" and two spaces.
                auto fixed = [](const QString &s, int w) { return s.left(w).leftJustified(w, QLatin1Char(' ')); };
                // The origins as the field shows them: the three decimals the
                // parameters window stores.
                c.OrigineXStampe = NumeroCampo(rs.Fields(QStringLiteral("Origine X stampe")));
                c.OrigineYStampe = NumeroCampo(rs.Fields(QStringLiteral("Origine Y stampe")));
                dao::Variant v = val("Valuta di conto");
                c.ValutaConto = fixed(v.isNull() ? QStringLiteral("L") : v.toString(), 1);
                c.SimboloValutaConto = fixed(val("Simbolo valuta conto").toString(), 5);
                c.DescrizioneValutaConto = val("Descrizione valuta conto").toString();
                c.DecimaliImporti = val("Decimali Importi").toInt();
                c.CodiceValutaLire = val("Codice valuta LIRE").toString();
                c.CodiceValutaEuro = val("Codice valuta EURO").toString();
                v = val("Cambio fisso LIRE/EURO");
                c.CambioFissoLireEuro = v.isNull() ? 1.0 : v.toDouble();
                v = val("Decimali Cambi");
                // Zero counts as missing for exchange rates, whereas for quantities and prices
                // below a stored 0 is kept.
                c.DecimaliCambi = v.isNull() || v.toInt() == 0 ? 7 : v.toInt();
                v = val("Decimali quantità");
                c.DecimaliQuantita = v.isNull() ? 3 : v.toInt();
                v = val("Decimali prezzi valuta conto");
                c.DecimaliPrezzi = v.isNull() ? 3 : v.toInt();
            }
            rs.Close();
            modRete::RilasciaBlocchiDB();
            return;
        } catch (const dao::DaoError &e) {
            // A damaged file is told where the company is opened, which then
            // leads to company management (a copy can be restored there).
            if (Danneggiato(e.Number()))
                throw;
            forms::Beep();
            if (e.Number() == dao::errTableLocked) {
                int r = forms::MsgBox(QStringLiteral("'Tabella Azienda' bloccata in modo esclusivo da un altro utente.") + QLatin1Char('\r')
                                          + QStringLiteral("Si desidera riprovare ad accedere all'archivio?"),
                                      forms::vbQuestion | forms::vbYesNo, QStringLiteral("KestroNova"));
                if (r == forms::vbYes)
                    continue;
                // Does not return, so refusing the retry never reaches the generic message below.
                FineProgramma();
            }
            forms::MsgBox(QStringLiteral("Errore non gestito. Codice: ") + QString::number(e.Number()) + QLatin1Char(' ') + e.Description(),
                          forms::vbExclamation, QStringLiteral("KestroNova"));
            FineProgramma();
        }
    }
}

// ---------------------------------------------------------------- database password

bool PresentePasswordInDB(const QString &percorso)
{
    // Tries an empty password: if the database opens, it has none. False also follows any other
    // error, after it has been reported, so it does not prove that the file can be opened.
    try {
        dao::DBEngine::OpenDatabase(percorso, false, false, QStringLiteral(";PWD=")).Close();
        return false;
    } catch (const dao::DaoError &e) {
        if (e.Number() == dao::errBadPassword)
            return true;
        unexpected(QStringLiteral("Funzione PresentePasswordInDB"), e.Number(), e.Description(), true);
        return false;
    }
}

bool VerificaPasswordDB(const QString &percorso, const QString &password)
{
    try {
        dao::DBEngine::OpenDatabase(percorso, false, false, QStringLiteral(";PWD=") + password).Close();
        return true;
    } catch (const dao::DaoError &e) {
        if (e.Number() == dao::errBadPassword)
            return false;
        // Reported here; the caller goes on and meets the same error where it
        // opens the database, with that window's own handling.
        unexpected(QStringLiteral("Funzione VerificaPasswordDB"), e.Number(), e.Description(), true);
        return true;
    }
}

// Asks until a password is accepted or the user cancels, which empties the caller's password.
// Errors other than a wrong password also end the loop with true, through VerificaPasswordDB.
bool ChiediPasswordDB(const QString &percorso, QString &password)
{
    forms::Beep();
    for (;;) {
        QString typed;
        if (!asker()(NomeFile(percorso), typed))
            break;
        password = typed;
        if (VerificaPasswordDB(percorso, password))
            return true;
        forms::Beep();
        forms::MsgBox(QStringLiteral("Password non valida."), forms::vbExclamation, QStringLiteral("Password richiesta"));
    }
    password.clear();
    return false;
}

// The password is changed by compacting into a work file that carries the new one, checking that
// file, then putting it in the database's place. Until the replacement, the original is not
// rewritten.
bool ImpostaPasswordDB(const QString &percorso, const QString &vecchia, const QString &nuova)
{
    if (vecchia.isEmpty() && nuova.isEmpty())
        return true;
    const QString path = QDir::fromNativeSeparators(percorso.trimmed());
    const QString work = TogliEstensione(FileDelDatabase(path)) + QStringLiteral("~.MDB");
    // Declared outside the try so that the catch can close it before touching the files.
    dao::Database esclusivo;
    try {
        dao::DBEngine::Idle(dao::dbRefreshCache);
        RecuperaDatabase(path);
        // Held exclusively until the new file is in its place: nobody can
        // open the old one and write what the new one would not have.
        esclusivo = dao::DBEngine::OpenDatabase(path, true, false, vecchia.isEmpty() ? QString() : QStringLiteral(";PWD=") + vecchia);
        const QString connessione = QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=") + nuova;
        // Clears any work file left by an earlier attempt before compacting to the same name.
        CancellaDatabase(work);
        esclusivo.CompactInto(work, connessione);
        VerificaDatabase(work, connessione, esclusivo);
        SostituisciDatabase(work, path);
        esclusivo.Close();
        return true;
    } catch (const dao::DaoError &e) {
        esclusivo.Close();
        // The work file and its journal are deleted only while the database is still under its own
        // name; otherwise the work file may be the only copy of the data.
        if (QFileInfo::exists(path)) {
            QFile::remove(work);
            QFile::remove(GiornaleDatabase(work));
        }
        if (e.Number() == dao::errDiskFull) {
            forms::Beep();
            forms::MsgBox(e.Description(), forms::vbExclamation, QStringLiteral("Funzione ImpostaPasswordDB"));
        } else {
            unexpected(QStringLiteral("Funzione ImpostaPasswordDB"), e.Number(), e.Description(), true);
        }
        return false;
    }
}

// The function must not be empty: ChiediPasswordDB calls it unchecked, and an empty std::function
// throws.
void ImpostaRichiestaPassword(RichiestaPassword r) { asker() = std::move(r); }

void FineProgramma()
{
    // The hook runs while the database is still open. If it throws, the closing and the exit are
    // skipped; if it returns, the program ends anyway.
    if (endHook())
        endHook()();
    ContestoAzienda &c = Contesto();
    // Closed explicitly, since std::exit does not unwind the stack; the database goes before its
    // workspace.
    c.DbAzienda.Close();
    c.WsAzienda.Close();
    std::exit(0);
}

// Passing an empty function removes the hook, as FineProgramma tests it before the call.
void ImpostaFineProgramma(std::function<void()> f) { endHook() = std::move(f); }

} // namespace FunzioniComuni
