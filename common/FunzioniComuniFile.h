#pragma once
// Paths, files and the generic key=value settings files.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace FunzioniComuni {

// Paths use "/", and "\" is accepted everywhere as well.
QString TogliBarraFinale(const QString &path);
bool CreaPercorso(QString &path);              // creates every missing level; a network path ("//", "\\\\") is left alone
// The same for a folder the stations of an office must all reach (a
// company's folder, the companies' settings folder): made in the office's
// shared folder, the group's whatever the umask (sistema::CreaCartellaCondivisa).
bool CreaPercorsoCondiviso(QString &path);
bool EsisteFile(const QString &path);          // a readable file
bool EsisteCartella(const QString &path);      // every level of the path exists
bool EsisteFileDir(const QString &path);       // a file of that name exists
QString NomeFile(const QString &path);
QString CartellaDiPercorso(const QString &path);
QString EstensioneFile(const QString &path);
// The file of that name in the folder, found without letter case (company
// files come from systems that did not keep it), or "" when there is none.
QString TrovaFile(const QString &cartella, const QString &nome);
// The company's logo, <archives>/<code>logo.img whatever its letter case, or
// "" when there is none; one an older version left in the program folder
// moves to the archives.
QString PercorsoLogo(const QString &codice);
// The <code>logo.img an older version left in the program folder (whatever
// its letter case), "" when there is none. The demonstration company's logo
// there is no such file: the program ships it (LogoDistribuito).
QString LogoLasciatoNelProgramma(const QString &codice);
// `percorso` is the logo the program folder ships for the demonstration
// company, which installs the company (InstallaAziendaDemo): the program's
// file, never a company's to move or delete.
bool LogoDistribuito(const QString &percorso);

// Settings files of "key=value" lines without sections.
QString GetKeyIni(const QString &path, QString key, bool silent = false);
// False when the file could not be read or written whole (the system's
// error number in `errore`).
bool ScriviKeyIni(const QString &path, QString key, const QString &value, int *errore = nullptr);

// The lines of a file's bytes: each ended by CR LF, by a CR alone or by an LF
// alone (files written on any system, or mixed), the last one possibly by
// nothing. Views into `contenuto`.
QList<QByteArrayView> RigheDi(QByteArrayView contenuto);
// The same lines read as Windows-1252 (a supplier's file, the terminal's).
QStringList RigheFile(const QByteArray &contenuto);

// Lines of a UTF-8 text file (ended as RigheDi says; a name that is no
// regular file, nor a link to one, is not read), and writing lines ended by CR LF.
QStringList LeggiRighe(const QString &path, bool *ok = nullptr);
// The file replaced whole or not at all (sistema::ScriviFileIntero): false,
// and the file as it was, when it cannot be written whole (the system's
// error number in `errore`).
bool ScriviRighe(const QString &path, const QStringList &lines, int *errore = nullptr);

} // namespace FunzioniComuni
