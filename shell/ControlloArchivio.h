#pragma once
// The company file read whole, every page of its schema and of every table
// and index, so that a damaged page is told in words before a window happens
// to meet it. It runs after the company has opened, in short steps while
// the program is idle (dao::Database::ReadWholeStep: between two steps the
// file is free for the other stations' saves; each reads from the file
// what it reads), and only when it is due: once a day at each
// station for each company file, and again after the program of this
// station ended without closing (crashed, killed, a power cut) while it had
// the file open. What every read relies on is read at every opening
// (ArchiviAzienda::VerificaArchivio); this is the rest.
//
// The record of when the file was read whole (or the read stopped, told
// once, by an error that is no damage) and of which processes have it open
// is the station's own: "KestroNova/ControlloArchivi.txt" in the user's
// cache folder, a line for each, under the station's name.
#include "dao.h"
#include <QString>

namespace ControlloArchivio {

// The read of `file` is due at this station: it has not been read whole
// today (nor stopped today by an error that is no damage, already told), or
// a program of this station that had it open has ended without closing it.
bool Dovuto(const QString &file);
// This program has `file` open for work from now on (none: no company file),
// and no longer the one it had: a program that ends without closing it
// leaves the file due (Chiuso is the clean end).
void Aperto(const QString &file);
void Chiuso();

enum class Esito {
    InCorso,       // more to read
    Finito,        // read to its end and sound: recorded as done today
    Danneggiato,   // a damaged page met (the engine's error Danneggiato)
    Interrotto,    // another error (Motivo): recorded as stopped today, so
                   // that it is told once, and due again the next day
};

// The read of one company file, step by step on the connection the program
// works on, going on where the last step stopped.
class Lettura {
public:
    explicit Lettura(const QString &file) : file_(file) {}
    const QString &File() const { return file_; }
    // One step of about `millisecondi` on `db`, the file open for work. A
    // file another station holds for longer than the engine waits, or a
    // transaction of this program, only puts the step off (InCorso).
    Esito Passo(dao::Database &db, int millisecondi);
    // Why the read stopped (Interrotto), in words: where and on which error.
    QString Motivo() const { return motivo_; }

private:
    // Today's read of the file recorded under `esito` (Letto, Interrotto),
    // the ends without closing of the programs that had it open seen to.
    void registra(const QString &esito) const;
    QString file_;
    dao::WholeReadProgress progresso_;
    QString motivo_;
};

} // namespace ControlloArchivio
