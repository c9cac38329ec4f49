#pragma once
// The active company: its configuration files, its parameters, the password
// of its database.
#include <QString>
#include <functional>

namespace FunzioniComuni {

// 1 when AZIATTI.INI is missing, 0 (False) after a reported failure, -1 (True)
// when the files were read and the company database exists.
int LeggiAziendaAttiva();
void StoreAziendaAttiva();
bool ScriviParametriAzienda(const QString &codice, const QString &archiviComuni, const QString &archiviAzienda,
                            const QString &nomeStazione, const QString &tipoDatabase, const QString &utenteDatabase,
                            const QString &password);
// The company's parameters read into the context; a locked record asked
// about again, any other error said and the program ended, but a damaged
// page of the file (Danneggiato): its error goes to the caller.
void CaricaParametriAzienda();
// The demonstration company: its database and logo ship in the program
// folder ("DIMARCHI.MDB", "DIMlogo.img"); InstallaAziendaDemo installs the
// company from them, when its database is not in "ARCHIVI". A database of
// the program folder that does not read whole is not installed: the user is
// told which file is damaged (FileDelProgrammaLeggibile).
inline const QString kAziendaDimostrativa = QStringLiteral("DIM");
void InstallaAziendaDemo();

bool PresentePasswordInDB(const QString &percorso);
bool VerificaPasswordDB(const QString &percorso, const QString &password);
bool ChiediPasswordDB(const QString &percorso, QString &password);
bool ImpostaPasswordDB(const QString &percorso, const QString &vecchia, const QString &nuova);

QString &CifraPassword(QString &testo);
QString CodificaPassword(QString &password);      // "" when the password cannot be stored
QString DecodificaPassword(QString &codificata);
bool PasswordMemorizzabile(const QString &password);

// The key that scrambles stored passwords: the setting "ChiavePassword" of
// KestroNova.ini in the program folder, 13 upper-case letters.
QString ChiavePassword();

// Asks for a database password: the dialog sets `password` and returns false
// when the user cancels. Replaced by the login module's password window.
using RichiestaPassword = std::function<bool(const QString &nomeDatabase, QString &password)>;
void ImpostaRichiestaPassword(RichiestaPassword r);

// Ends the program (replaceable for tests).
[[noreturn]] void FineProgramma();
void ImpostaFineProgramma(std::function<void()> f);

} // namespace FunzioniComuni
