#pragma once
// The description of a periodic contract turned into the text of its invoice
// row: the placeholders stand for the reference date of the invoiced period.
#include <QDate>
#include <QString>

namespace FunzioniComuni {

// Expands, against the reference date (the period end, or the invoice date):
//   "%a" the year, four digits;
//   "%m" the month name in full, in Italian whatever the system's language;
//   "%g" the day, two digits;
//   "%t" the months of the period ending with the reference month, oldest
//        first, each as "<month name> <year>", joined by ", ": 2 for
//        periodicity 3 (Bimestrale), 3 for 4 (Trimestrale), 4 for 5
//        (Quadrimestrale), 6 for 6 (Semestrale), the reference month alone
//        for any other periodicity.
// Any other "%" sequence, and a "%" at the end, stays as it is.
QString EspandiDescrizioneContratto(const QString &descrizione, const QDate &riferimento, int periodicita);

// The Italian name of a month (1-12), lower case as the system shows it.
QString NomeMeseItaliano(int mese);

} // namespace FunzioniComuni
