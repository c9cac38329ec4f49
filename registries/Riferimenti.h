#pragma once
// Codes that may not be deleted while other archives name them: documents,
// warehouse movements, maturities and commissions would otherwise print,
// total or pay wrongly. The table of references (common/RiferimentiCodici.h)
// lists, for each code table, the archives and fields that refer to its key;
// a registry window asks it before the delete question, and asks it again
// inside the delete's own transaction (CancellaSeLibero), where no other
// station can name the code before the delete is committed. A window whose
// codes others name adds its rows to that table.
#include "RecordRegistro.h"
#include "RiferimentiCodici.h"
#include "prompter.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace registries {

using FunzioniComuni::Riferimenti;
using FunzioniComuni::Riferimento;

// The first archive that names the key of a record of `tabellaCodici`, or
// the empty text. The key's values are bound, never pasted into the
// statement. Engine errors reach the caller.
QString ArchivioCheUsa(const QString &tabellaCodici, const Chiave &chiave);

// What stops the delete of a record: the message the user is told (its
// title, when empty, the window's caption); nothing when nothing does.
struct Impedimento {
    QString testo = {};
    int stile = forms::vbExclamation;
    QString titolo = {};
    explicit operator bool() const { return !testo.isEmpty(); }
};
// The first archive that names the key, as the message "Non e' possibile
// cancellare il codice: e' utilizzato nell'archivio " with the archive's
// name and "!"; nothing when no archive names it.
Impedimento ImpedimentoUso(const QString &tabellaCodici, const Chiave &chiave);
// Tells it: a beep and the message (normal pointer).
void Mostra(const Impedimento &impedimento, const QString &titolo);

// The delete question of a registry window, titled `titolo`: a beep and
// "Cancellazione dei dati dall'archivio." / "Vuoi cancellare?" with Sì and
// No, "No" the default button, so that Esc (the window's delete button)
// followed by Enter leaves the record alone. True for "Sì".
bool ConfermaCancellazione(const QString &titolo);

// The delete, once the user has said "Sì": one transaction in which
// `impedimento` looks again for what stops it (the code's uses, the rows that
// hang from the record), and only when that finds nothing `cancella` deletes
// (it may be stopped too); committed when neither stopped it. Whatever a
// station saved while the question was open is found there, and no station
// can name the code between the check and the commit. A delete stopped is
// rolled back, then told (`titolo` when it names no title of its own), and
// gives false. Engine errors roll back and reach the caller.
bool CancellaSeLibero(const std::function<Impedimento()> &impedimento, const std::function<Impedimento()> &cancella,
                      const QString &titolo);

} // namespace registries
