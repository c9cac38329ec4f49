#pragma once
// The listing of all periodic contracts: A4 portrait, five lines a contract,
// 70 lines a page, the total of all contracts and of the active ones.
#include <QString>
#include <QStringList>

class clsTiplex;

namespace ElencoContratti {

// The names of the periodicities 0-7 ("Settimanale" .. "Annuale").
QString NomePeriodicita(int codice);

// The listing into an open job (origin, millimetres set); false when the
// table is empty (nothing drawn). Errors reach the caller.
bool Stampa(clsTiplex &lavoro);

// The listing as the contracts window's print button runs it: destination,
// page check, "Nessun dato da stampare." on an empty table, errors as
// "Errore sulla stampante." titled with the caption in capitals.
void StampaContratti(const QString &titolo);

} // namespace ElencoContratti
