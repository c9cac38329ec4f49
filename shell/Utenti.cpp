/*
 * Checks logins against the company's user table and reads and rewrites that table for the window
 * that edits it. Passwords are stored as a salted derived key in one text, which carries its own
 * iteration count and salt, so a check repeats the derivation with the stored values.
 * VerificaAccesso also creates the first user and rewrites a password still kept in plain form.
 * Leggi stamps the rows with the window's handle, and Salva later uses those stamps to notice
 * another station's changes before it replaces the whole table.
 */
#include "Utenti.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "dao.h"
#include "modRete.h"
#include "prompter.h"
#include <QRandomGenerator>
#include <openssl/evp.h>

namespace Utenti {

namespace {

// Written into each stored text, so a new value applies to passwords set from then on while the
// older ones still match.
constexpr int kIterations = 120000;
constexpr int kKeyBytes = 32;
const QString kTitolo = QStringLiteral("[kestro nova]");
// Tells an enciphered password from a plain one. With another prefix the stored texts would be
// compared as plain passwords.
const QString kPrefix = QStringLiteral("pbkdf2-sha256$");

// PBKDF2 with HMAC-SHA-256, by the crypto library the company files' engine
// already loads: a login derives its key in a sixth of the time Qt's own
// derivation takes, to the same bytes. Empty only when the library has no
// memory left, which matches no stored key.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray p = password.toUtf8();
    QByteArray key(kKeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(p.constData(), int(p.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kKeyBytes, reinterpret_cast<unsigned char *>(key.data()))
        != 1)
        return QByteArray();
    return key;
}

// Compares in a time that does not depend on where the texts differ.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Every differing bit is gathered in d and the loop runs to the end, with no early exit at the
    // first difference. Two empty texts compare as equal.
    unsigned char d = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        d |= uchar(a[i]) ^ uchar(b[i]);
    return d == 0;
}

dao::Recordset openUsers()
{
    // Seek and Index work only on a recordset of table type. The key chosen here is the one
    // VerificaAccesso searches by user name.
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(QStringLiteral("Tabella utenti"), dao::dbOpenTable);
    rs.Index(QStringLiteral("PrimaryKey"));
    return rs;
}

void close(dao::Recordset &rs)
{
    rs.Close();
    // Closing alone is not the end of it: the locks on the database are released here too, so each
    // path out of an opened table should come through this function.
    modRete::RilasciaBlocchiDB();
}

Esito failed(const QString &message)
{
    forms::Beep();
    forms::MsgBox(message, forms::vbExclamation, kTitolo);
    return Esito::Fallito;
}

// Shows the same message box as failed, but the result lets the user try again instead of ending
// the login.
Esito again(const QString &message)
{
    failed(message);
    return Esito::Ripeti;
}

// First login into a company without users: "Supervisore" chooses a password.
Esito firstLogin(dao::Recordset &rs, const QString &utente, const QString &password)
{
    // No row is written until the name is the supervisor's, the password is not empty and the
    // confirmation equals it. An empty password explains what to do and asks again; cancelling the
    // confirmation asks again without a message.
    if (!Supervisore(utente))
        return failed(QStringLiteral("Utente non trovato."));
    if (password.isEmpty())
        return again(QStringLiteral("Primo accesso all'azienda: digitare nel campo Password la nuova password dell'utente 'Supervisore' e premere OK."));
    bool cancelled = false;
    const QString confirmed = forms::InputPassword(QStringLiteral("Confermare la nuova password dell'utente 'Supervisore':"), kTitolo, &cancelled);
    if (cancelled)
        return Esito::Ripeti;
    if (confirmed != password)
        return again(QStringLiteral("La password confermata risulta errata."));
    rs.AddNew();
    // The fixed spelling is stored, not the one typed, which may differ in capitals and outer
    // spaces.
    rs(QStringLiteral("UserName")) = kSupervisore;
    rs(QStringLiteral("Password")) = CifraPassword(password);
    rs.Update();
    return Esito::Accesso;
}

} // namespace

bool Supervisore(const QString &utente) { return utente.trimmed().compare(kSupervisore, Qt::CaseInsensitive) == 0; }

int Indice(const QVector<Riga> &righe, const QString &nome)
{
    // Names are cut to 25 characters as Salva cuts them, so two long names that would be stored
    // alike are found to be the same here. The second trim removes a space left at the cut.
    const QString cercato = nome.trimmed().left(25).trimmed();
    for (int i = 0; i < righe.size(); ++i)
        if (righe[i].nome.left(25).trimmed().compare(cercato, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool FormaCifrata(const QString &memorizzata) { return memorizzata.startsWith(kPrefix); }

QString CifraPassword(const QString &password)
{
    QByteArray salt(16, '\0');
    // The range is counted in 32-bit words, so 16 bytes are four of them. A fresh salt at each
    // call makes the same password give a different text every time.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    // The parts are the prefix, 120000, the salt in 24 base64 characters and the key in 44, with
    // "$" between them: 90 characters, which the Password field must hold. Base64 has no "$", so
    // the text splits back cleanly.
    return kPrefix + QString::number(kIterations) + QLatin1Char('$') + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
           + QString::fromLatin1(derive(password, salt, kIterations).toBase64());
}

bool PasswordCorrisponde(const QString &password, const QString &memorizzata)
{
    if (!FormaCifrata(memorizzata))
        return sameBytes(password.toUtf8(), memorizzata.toUtf8());
    const QStringList parts = memorizzata.mid(kPrefix.size()).split(QLatin1Char('$'));
    bool ok = false;
    // Three parts are required. With any other number ok stays false, and the record matches no
    // password.
    const int iterations = parts.size() == 3 ? parts[0].toInt(&ok) : 0;
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[2].toLatin1());
    // The lengths are tested before the costly derivation, so a malformed record is refused at
    // once. The fixed key length also means that an empty result from derive cannot match.
    return !salt.isEmpty() && key.size() == kKeyBytes && sameBytes(derive(password, salt, iterations), key);
}

Esito VerificaAccesso(const QString &utente, const QString &password)
{
    dao::Recordset rs = openUsers();
    Esito esito = Esito::Fallito;
    try {
        // Both ends at once mean that the table has no rows, the only case in which a login may
        // create a user.
        if (rs.Eof() && rs.Bof()) {
            esito = firstLogin(rs, utente, password);
        } else {
            rs.Seek(QStringLiteral("="), {utente.trimmed()});
            if (rs.NoMatch()) {
                esito = failed(QStringLiteral("Utente non trovato."));
            } else {
                const QString stored = rs(QStringLiteral("Password")).Value().toString();
                if (!PasswordCorrisponde(password, stored)) {
                    esito = failed(QStringLiteral("Password errata."));
                } else {
                    // Only a login that has just matched knows the password, so this is where a
                    // plain one is replaced by its enciphered form. An empty one is left empty.
                    if (!stored.isEmpty() && !FormaCifrata(stored)) {
                        rs.Edit();
                        rs(QStringLiteral("Password")) = CifraPassword(password);
                        rs.Update();
                    }
                    esito = Esito::Accesso;
                }
            }
        }
    } catch (...) {
        // The table is closed and its locks released before the error goes on to the caller.
        close(rs);
        throw;
    }
    close(rs);
    return esito;
}

QVector<Riga> Leggi(long hwnd)
{
    QVector<Riga> righe;
    dao::Recordset rs = openUsers();
    // The users read and stamped in one transaction.
    modRete::Transazione lettura;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs(QStringLiteral("UserName")).Value().toString();
        // A row without a name is left out of the list but still stamped below. The last two
        // values mark the password as unchanged, so that Salva puts the stored text back.
        if (!nome.isEmpty())
            righe.push_back({nome, rs(QStringLiteral("Password")).Value().toString(), {}, false});
        modRete::MarcaRecord(rs, hwnd);
    }
    lettura.Conferma();
    close(rs);
    return righe;
}

// The rows given become the whole table: a user missing from them is deleted. The result is true
// only when the write was carried out.
bool Salva(const QVector<Riga> &righe, long hwnd, const QString &titolo)
{
    dao::Recordset rs = openUsers();
    bool scritto = false;
    try {
        // The first user's stamp as it stands once the write has the file;
        // what is compared is the whole table.
        modRete::ScritturaMarcata marca(hwnd);
        scritto = marca.Esegui([&] {
            bool vuota = false;
            try {
                // On an empty table MoveFirst raises errNoCurrentRecord, which here is an answer
                // and not a failure. Any other error goes on to the outer handler.
                rs.MoveFirst();
            } catch (const dao::DaoError &e) {
                if (e.Number() != dao::errNoCurrentRecord)
                    throw;
                vuota = true;
            }
            // With no rows there is no stamp to compare, and the check is skipped. When Libera
            // refuses, the function returns before the first deletion and the table stays as it
            // was.
            if (!vuota && !marca.Libera(marca.MarcaAltrui(rs), [] {
                    return modRete::ContenutoDi(QStringLiteral("SELECT * FROM [Tabella utenti] ORDER BY UserName"), {});
                }))
                return;
            try {
                while (!vuota && !rs.Eof()) {
                    rs.Delete();
                    rs.MoveNext();
                }
            } catch (const dao::DaoError &e) {
                // Running out of rows while deleting is the normal end of the loop, so this one
                // error is swallowed.
                if (e.Number() != dao::errNoCurrentRecord)
                    throw;
            }
            for (const Riga &r : righe) {
                rs.AddNew();
                rs(QStringLiteral("UserName")) = r.nome.left(25).trimmed();
                // A changed password is enciphered, or stored empty when the new one is empty. An
                // unchanged one goes back exactly as read: enciphering it again would derive a key
                // from the stored text, and the user's password would no longer match.
                rs(QStringLiteral("Password")) = r.cambiata ? (r.nuova.isEmpty() ? QString() : CifraPassword(r.nuova)) : r.memorizzata;
                modRete::MarcaRecord(rs, hwnd);
                rs.Update();
            }
        });
    } catch (const dao::DaoError &e) {
        // Closed before the error is reported, so the locks are not held while a message waits for
        // the user.
        close(rs);
        FunzioniComuni::ErroreNonGestito(QStringLiteral("Errore non gestito. Codice: "), e, forms::vbExclamation, titolo);
        return false;
    }
    close(rs);
    return scritto;
}

} // namespace Utenti
