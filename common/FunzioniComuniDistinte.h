#pragma once
// Utilities of the bills of materials ("Distinte basi", rows keyed by
// "Codice distinta" and "Numero riga"; the bill's code is the article's) and
// of the trees that show them.
#include <QString>

class QTreeWidget;

namespace FunzioniComuni {

int ContaNodiSelezionati(QTreeWidget &albero);   // the selected nodes, at every level
void EspandiAlbero(QTreeWidget &albero);         // every node made visible

// The highest row number of the bill; 0 when it has no rows.
int UltimaRigaDistinta(const QString &codice);
// Deletes one row and moves the rows after it up by one, in one transaction;
// when row 1 goes, its header fields go to the new row 1. False (nothing
// changed) on any error.
bool CancellaRigaDistinta(const QString &codice, int riga);
// Deletes every row of the bill in one transaction; false on any error.
bool CancellaDistinta(const QString &codice);
// True when `componente` cannot go into the bill `distinta`: it is the bill
// itself, or its own bill contains `distinta` at some level (the two would
// make a loop that every walk runs to its level limit). Every writer of a
// component into a bill asks it inside its write's transaction: the
// component dialog, the registry's rows, the component replacement, the copy
// onto new codes and the duplication.
bool FormaCiclo(const QString &distinta, const QString &componente);

// Copies every row of a bill under a new code, in one transaction, through
// the work table "~Tmp Duplicazione Distinta": emptied, filled and emptied
// again inside the transaction, its rows are never seen by another
// connection. A new code the source's bill already reaches (its bill would
// contain itself, FormaCiclo) is refused: false, nothing written. Errors (a
// new code that already has rows, say) undo the whole copy and reach the
// caller.
bool DuplicaDistinta(const QString &codiceOrigine, const QString &codiceNuovo);

} // namespace FunzioniComuni
