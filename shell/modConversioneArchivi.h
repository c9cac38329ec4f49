#pragma once
// Realignment of a company database against the prototype KestroNova.mdb:
// missing tables created, missing fields added, field properties refreshed,
// every prototype index rebuilt and every prototype query rewritten, all on a
// work copy that replaces the company database only once it is complete and
// verified. The report goes to CONVGEST.TXT in the program folder; convers.ini
// records, per company database, the prototype's file date at its last
// realignment. In an office's shared program folder both are the group's to
// read and write, whatever the umask of the user who made them.
#include "dao.h"
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>

namespace modConversioneArchivi {

// The realignment report (CR LF after each line), kept until it is closed
// and then written whole in place of the last one: a name that stands for no
// file (a folder, a pipe, a device) is refused at once, never opened and
// waited on.
class Rapporto {
public:
    // Error 75 when the report cannot be written there.
    explicit Rapporto(const QString &percorso);
    // The lines of a realignment that stopped on an error, written as they are.
    ~Rapporto();
    Rapporto(const Rapporto &) = delete;
    Rapporto &operator=(const Rapporto &) = delete;
    void riga(const QString &testo);
    // Error 75 when the report cannot be written.
    void chiudi();
private:
    QString percorso_;
    QStringList righe_;
    bool chiuso_ = false;
};

// The prototype's file date as convers.ini holds it.
QString DataFile(const QString &percorso);

// Checks convers.ini and, when the prototype has changed since the database's
// last realignment, asks (not for the demonstration company) and realigns.
// False only when the realignment found the database damaged (the user has
// been told): it is not to be opened.
bool VerificaVersioneArchivi(const QString &prototipo, const QString &database, const QString &password);
// Realigns the database (closed everywhere); true on success. A database
// found damaged on the way (ArchiviAzienda::Danneggiato) is said so and left
// as it was, without the work copy beside it; `danneggiato` tells. A
// prototype that does not read whole is the program's damaged file: said so
// (FunzioniComuni::FileDelProgrammaLeggibile), nothing done, false.
bool EseguiAllineamentoArchivi(const QString &prototipo, const QString &database, QString &password, bool *danneggiato = nullptr);
// Records the prototype's date for the database in convers.ini.
void RegistraVersioneArchivi(const QString &prototipo, const QString &database);
// Drops the database's record (a file put back from a copy may be older than
// the prototype): its next check finds it due.
bool DimenticaVersioneArchivi(const QString &database);
// The database's record goes with a copy of it taken now, bound to the copy
// file as it is (its date and size); when that very copy is put back as the
// database, its record becomes the database's, and for any other file put
// there the database's record is dropped. False when convers.ini could not
// be written.
bool RegistraCopia(const QString &database, const QString &copia);
bool RegistraRipristino(const QString &copia, const QString &database);
// The format version of a database file, or empty (with a beep) when it cannot be opened.
QString VersioneDatabase(const QString &percorso, const QString &password);

// What fills a field the realignment adds to a table of a company file whose
// records have something to hold in it: on the work copy `archivio`, in one
// transaction, it writes the field of the records of `tabella` and gives back
// how many it wrote. The subsystem that writes the field registers it (its
// Inizializza), for each table that has the field; a table that already has
// the field is left as it is. An error stops the realignment, and the company
// file stays as it was.
using CompilazioneCampo = std::function<long(dao::Database &archivio, const QString &tabella)>;
void RegistraCompilazioneCampo(const QString &tabella, const QString &campo, CompilazioneCampo compila);

bool CreaTabella(dao::Database &prototipo, const QString &nome, dao::Database &archivio, const QString &nome2, Rapporto &rapporto);
// `aggiunti`, when given, receives the prototype's names of the fields added.
bool AllineaTabella(dao::Database &prototipo, const QString &nome, dao::Database &archivio, const QString &nome2, Rapporto &rapporto,
                    QStringList *aggiunti = nullptr);
bool AllineaQuery(dao::Database &prototipo, const QString &nome, dao::Database &archivio, const QString &nome2, Rapporto &rapporto);
// True when the database has a stored query of exactly that name.
bool EsisteQuery(dao::Database &db, const QString &nome);

} // namespace modConversioneArchivi
