#pragma once
// Engine errors: an exception carrying the engine's error number and an
// Italian description, so that handlers can test the number.
#include "errore.h"
#include <QString>
#include <QStringList>

namespace dao {

enum ErrorNumber {
    errInvalidOperation = 3219,
    errNoCurrentRecord = 3021,
    errDuplicateKey = 3022,
    errUpdateWithoutEdit = 3020,
    errFileNotFound = 3024,
    errDiskFull = 3026,
    errReadOnly = 3027,
    errBadPassword = 3031,
    errNoPermission = 3033,
    errCommitWithoutBegin = 3034,
    errTableExists = 3010,
    errObjectExists = 3012,
    errNotAnIndex = 3015,
    errBadPath = 3044,
    errCannotOpen = 3049,
    errTooFewParameters = 3061,
    errSyntax = 3075,
    errTableNotFound = 3078,
    errFieldTooSmall = 3163,
    errRecordDeleted = 3167,
    errDuplicateField = 3191,
    errTableInUse = 3211,
    errNotSupported = 3251,
    errRecordLocked = 3260,
    errTableLocked = 3261,
    errItemNotFound = 3265,
    errRequired = 3314,
    errValueCount = 3346,
    errQueryTooComplex = 3360,
    errZeroLength = 3315,
    errUnrecognizedFormat = 3343,
    errFileInUse = 3356,
    errObjectInvalid = 3420,
    errTypeMismatch = 3464,
};

// The engine's errors are runtime errors with the engine's numbers.
using DaoError = vb::Errore;

// The engine's own description of a number, with each "|" replaced by the
// next argument.
QString errorDescription(int number, const QStringList &args = {});
[[noreturn]] void raise(int number, const QStringList &args = {});
// "Locked" (3260 writing, 3261 reading `table`), naming the station that
// holds the file; with none known, saying that another station uses it.
[[noreturn]] void raiseLocked(int number, const QString &table, const QString &holder);

// A system error number (errno) that means a full disk: no space left on the
// device, or the user's quota reached. Whatever meets one reports 3026.
bool isDiskFull(int systemError);

// Whether `e` is the engine's failed read or write of a file on the disk
// (the disk gave no data back, or took none): raised as 3000, under the
// engine's own words. A full disk raises 3026 instead, a page that reads
// but is not sound 3049.
bool isDiskIoError(const DaoError &e);

} // namespace dao
