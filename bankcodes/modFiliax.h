#pragma once
// The bank-code archive banche.mdb as the server reads it: its banks
// ("banche") and branches ("sportelli") through table-type recordsets and
// index seeks, each read opened, walked and closed in one step, the read
// locks released after it; the value formatting of the lists; the result
// line; the messages of a failed load.
#include "dao.h"
#include <QString>
#include <functional>

namespace modFiliax {

// A field's value as the lists show it: dates "dd/mm/yyyy", whole numbers
// and currency "###,###,###,##0", single "##,###,###,##0.00", double
// "##,###,###,##0.000", any other value unchanged; Null gives `predefinito`.
QString FormattaValore(const dao::Field &campo, const QString &predefinito = {});

struct Banca {
    QString abi, cd, descrizione;
};
struct Sportello {
    QString cab, cd, agenzia, citta, indirizzo, cap, provincia;
};

// The line handed back to the caller: "ABI" "CD" "/" "CAB" "CD" " " bank "/"
// branch "- " address "-" city " " postcode " (" province ")".
QString RigaRisultato(const Banca &b, const Sportello &s);

// The start text as code prefix (digits only) or name prefix (anything else,
// blanks included); a text of blanks gives neither.
void LeggiStringaIniziale(const QString &testo, QString &prefissoCodice, QString &prefissoNome);

// Opens the archive shared, not read-only; false on any error.
bool ApriArchivi(dao::Database &db, const QString &nomeDB);
void SbloccaDB();

// The reads. Each returns false, without calling `riga`, for a table without
// rows; `riga` returns false to stop. Engine errors reach the caller.
//
// The banks by name or by ABI code; the code prefix skips the banks whose
// code begins otherwise, the name prefix ends the list at the first name
// that begins otherwise (letter case counts); with a city only the banks
// that have a branch there (IsIntoCity).
bool LeggiBanche(dao::Database &db, bool perDescrizione, const QString &prefissoCodice, const QString &prefissoNome,
                 const QString &citta, const std::function<bool(const Banca &)> &riga);
// The branches of the bank `abi`, by city or by CAB; sorted by city, only
// those of `citta` when one is given.
bool LeggiSportelli(dao::Database &db, const QString &abi, bool perCitta, const QString &citta,
                    const std::function<bool(const Sportello &)> &riga);
// Whether the bank has a branch in the city (a seek on "Key Città").
bool IsIntoCity(dao::Database &db, const QString &abi, const QString &citta);
// Whether any branch lies in the city (a seek on "Key Only Città").
bool FoundCity(dao::Database &db, const QString &citta);
// The cities, each once, from the first not less than `inizio`, while they
// begin with it (upper case).
bool LeggiCitta(dao::Database &db, const QString &inizio, const std::function<bool(const QString &)> &citta);

// The message of a load that failed with the engine's error `numero` (0: the
// table was empty).
QString MessaggioCaricamento(int numero);

} // namespace modFiliax
