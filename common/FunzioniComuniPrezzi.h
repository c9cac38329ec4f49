#pragma once
// Pricing services: the unit price proposed for an article row, the last
// price given to a counterparty, the last purchase amount of an article, an
// agent's commission rate and the contract that applies to an article and a
// counterparty at a date.
#include "dao.h"
#include <QDate>
#include <QString>

namespace FunzioniComuni {

// The unit price proposed for an article row; 0 when there is none. First the
// counterparty's last price for the article, when the counterparty proposes
// its last prices and that price is not 0; otherwise by the causal's
// "Prezzo proposto": "P" the price of list `listino` (codes trimmed), "U" the
// last purchase amount (see UltimiAcquisti), anything else 0. `articoloRs`
// stands on the article's record of "Anagrafica Articoli".
double PrezzoDaListino(dao::Recordset &articoloRs, const QString &articolo, const QString &listino,
                       const QString &prezzoProposto, const QString &tipo, const QString &codice);

// Records `prezzo` with its discounts as the counterparty's last price of the
// article (kind "CL"/"FO" or "C"/"F": its first letter, upper-cased; codes as
// passed), dated `data` when that text is a date. When the price or a
// discount differs from the last price recorded, the last price first becomes
// the previous one; saving the same price again only dates it anew. The record
// is stamped with `hwnd`. Returns true.
bool AggiornaUltimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo, const QString &data,
                          vb::Currency prezzo, double sconto1, double sconto2, long hwnd);

// The last purchase amount of the article (trimmed code): for a supplier that
// is one of the article's four suppliers, that supplier's "Importo Ultimo
// Acquisto"; otherwise the highest of the four (the lower slot on equal
// amounts). 0 when the article does not exist.
vb::Currency UltimiAcquisti(const QString &articolo, const QString &tipo, const QString &codice);

// The agent's commission percentage of bracket "0".."9" ("Scaglione n"); 0
// for another bracket (such as "N") or an agent that does not exist. An error
// is reported to the user and gives 0. The percentage as stored: 2,35 is 2.35.
double PercProvv(const QString &agente, const QString &scaglione);

// The code of the contract that applies to the article for the counterparty
// at the date: the first level that has contract rows of the counterparty's
// kind (article, merchandise group, group's family "xx*", product line, all
// articles; each for the counterparty, its group, all counterparties), and
// among its rows the last valid at the date in the order of the contract code
// descending. The empty text when none applies.
QString PrezzoDaContratto(const QString &articolo, const QString &tipo, const QString &codice, const QDate &data);

} // namespace FunzioniComuni
