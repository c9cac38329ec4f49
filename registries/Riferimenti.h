#pragma once
// Codes that may not be deleted while other archives name them: documents,
// warehouse movements, maturities and commissions would otherwise print,
// total or pay wrongly. One table lists, for each code table, the archives
// and fields that refer to its key; a registry window asks it before the
// delete question. A window whose codes others name adds its rows here.
#include "RecordRegistro.h"
#include <QString>
#include <QStringList>
#include <QVector>

namespace registries {

struct Riferimento {
    QString tabellaCodici = {};     // the code table ("Codici Iva")
    QString archivio = {};          // the table that names its codes ("Movimenti Magazzino")
    QStringList campi = {};         // its fields, one for each part of the key, in the key's order
    QString condizione = {};   // a fixed further condition on the archive's rows, or none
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

// True when the record may be deleted; otherwise a beep and "Non e'
// possibile cancellare il codice: e' utilizzato nell'archivio " with the
// archive's name and "!" (exclamation icon, `titolo`), and false.
bool VerificaCancellazione(const QString &tabellaCodici, const Chiave &chiave, const QString &titolo);

} // namespace registries
