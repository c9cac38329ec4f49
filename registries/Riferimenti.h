#pragma once
// Codes that may not be deleted while other archives name them: documents,
// warehouse movements, maturities and commissions would otherwise print,
// total or pay wrongly. One table lists, for each code table, the archives
// and fields that refer to its key; a registry window asks it before the
// delete question, and asks it again inside the delete's own transaction
// (CancellaSeLibero), where no other station can name the code before the
// delete is committed. A window whose codes others name adds its rows here.
#include "RecordRegistro.h"
#include "prompter.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace registries {

struct Riferimento {
    QString tabellaCodici = {};     // the code table ("Codici Iva")
    QString archivio = {};          // the table that names its codes ("Movimenti Magazzino")
    // Its fields, one for each part of the key, in the key's order (after
    // `primaParte` when there is one). A blank key part after the first is
    // the record every code of the leading parts hangs from (a bank's row,
    // a zone's): the archive names it with any value of that field.
    QStringList campi = {};
    QString condizione = {};   // a fixed further condition on the archive's rows, or none
    // The reference holds only for codes whose first key part (a record
    // type) is this one, which the archive's field does not hold.
    QString primaParte = {};
    // VAT codes: the rows of gifts name the code "0xx" as "8xx" or "9xx".
    bool variantiOmaggio = false;
    // The first part of the key is a counterparty kind: a customer ("C") is
    // also named by an empty kind.
    bool tipoCliFor = false;
};

const QVector<Riferimento> &Riferimenti();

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
