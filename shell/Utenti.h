#pragma once
// The company's users ("Tabella utenti"): how passwords are kept, the login
// check and the rewriting of the table.
#include <QString>
#include <QVector>

namespace Utenti {

// The built-in user who manages the others.
inline const QString kSupervisore = QStringLiteral("Supervisore");
// What another user is told when he would change the users.
inline const QString kVariazioneSoloSupervisore =
    QStringLiteral("La variazione della tabella utenti è consentita solo all'utente 'Supervisore', impossibile continuare.");
// True for the built-in user, whatever the letter case it was typed in and
// the blanks around it: the one test of "this is the supervisor" for every
// right he alone has.
bool Supervisore(const QString &utente);

// Passwords are kept as a salted, slow hash:
// "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>". An empty stored
// field is a user without a password. A stored text of another form is a
// password kept as typed by an older version: it still opens, and the login
// replaces it by its hash.
QString CifraPassword(const QString &password);
bool PasswordCorrisponde(const QString &password, const QString &memorizzata);
bool FormaCifrata(const QString &memorizzata);

// The login check of a user name and password against "Tabella utenti", with
// its messages. The first login into a company without users creates
// "Supervisore" and has the user choose his password (typed in the password
// box and confirmed); `Ripeti` means the user is asked again without it
// counting as a failed attempt.
enum class Esito { Accesso, Fallito, Ripeti };
Esito VerificaAccesso(const QString &utente, const QString &password);

// One user of the users window: the stored password is kept as it is unless a
// new one was typed.
struct Riga {
    QString nome;
    QString memorizzata;
    QString nuova;
    bool cambiata = false;
};
// The users in index order (empty names left out); every record is stamped
// with the window's handle.
QVector<Riga> Leggi(long hwnd);
// The row of `righe` of the user `nome` as the table would take it (its first
// 25 characters, without blanks around them, letter case ignored); -1 when
// there is none.
int Indice(const QVector<Riga> &righe, const QString &nome);
// Rewrites the table from the rows in one transaction: false, with the table
// as it was, when the user refuses to overwrite another window's changes or
// when the writing fails (reported).
bool Salva(const QVector<Riga> &righe, long hwnd, const QString &titolo);

} // namespace Utenti
