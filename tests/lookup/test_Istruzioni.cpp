// The statements of the lookups: the text each method shows in the list's
// SQL tab (run on the demonstration company, so that the engine takes every
// one of them), the sort orders of the filtered lookups, the typed text bound
// rather than pasted, and the shared routines.
#include "Ricerca.h"
#include "Ricerche.h"
#include "fixture.h"
#include "modRicerca.h"
#include "vb.h"

using namespace modRicerca;

namespace {

using Metodo = QString (clsRicerca::*)(const QString &, const QString &, const QString &);

// One call of a lookup and what the user must see of it. The columns of the table are not in the
// order of the call: the methods take the text, the database and then the selector, while a row
// gives the selector first. Texts are UTF-8, since some column names are accented.
struct Golden {
    // The lookups share one signature, which lets a single loop call them through a pointer to
    // member. A lookup that takes other parameters cannot be added to this table.
    Metodo metodo;
    // The selector is the third argument and is empty where the table uses none. "P" selects one
    // list of Spedizioni, "T" turns F4Centri to the processing types of a centre, "C" and "A"
    // choose between two bank tables, and "C" or "F" goes into the [Tipo clifor] condition of the
    // destinations. The statement is compared character by character, including the two spaces
    // left before ORDER BY when there is no condition.
    const char *selettore, *testo, *titolo, *sql;
};

// For each method: a text of digits, a text of letters, an empty text.
const Golden kGolden[] = {
    {&clsRicerca::F4Pagamenti, "", "12", "Ricerca pagamenti",
     "SELECT Pagamenti.[Codice Pagamento], Pagamenti.[Descrizione Pagamento], Pagamenti.[Tipo Pagamento] FROM Pagamenti WHERE ((Pagamenti.[Codice Pagamento] Like '*12*')) ORDER BY Pagamenti.[Codice Pagamento];"},
    {&clsRicerca::F4Pagamenti, "", "ros", "Ricerca pagamenti",
     "SELECT Pagamenti.[Codice Pagamento], Pagamenti.[Descrizione Pagamento], Pagamenti.[Tipo Pagamento] FROM Pagamenti WHERE ((Pagamenti.[Descrizione Pagamento] Like '*ros*')) ORDER BY Pagamenti.[Descrizione Pagamento];"},
    {&clsRicerca::F4Pagamenti, "", "", "Ricerca pagamenti",
     "SELECT Pagamenti.[Codice Pagamento], Pagamenti.[Descrizione Pagamento], Pagamenti.[Tipo Pagamento] FROM Pagamenti  ORDER BY Pagamenti.[Codice Pagamento];"},
    {&clsRicerca::F4Contropartite, "", "12", "Ricerca contropartite",
     "SELECT Contropartite.[Codice sottoconto],  Contropartite.[Descrizione sottoconto] From Contropartite WHERE ((Contropartite.[Codice sottoconto] Like '*12*')) ORDER BY Contropartite.[Codice sottoconto];"},
    {&clsRicerca::F4Contropartite, "", "ros", "Ricerca contropartite",
     "SELECT Contropartite.[Codice sottoconto],  Contropartite.[Descrizione sottoconto] From Contropartite WHERE ((Contropartite.[Descrizione sottoconto] Like '*ros*')) ORDER BY Contropartite.[Descrizione sottoconto];"},
    {&clsRicerca::F4Contropartite, "", "", "Ricerca contropartite",
     "SELECT Contropartite.[Codice sottoconto],  Contropartite.[Descrizione sottoconto] From Contropartite  ORDER BY Contropartite.[Codice sottoconto];"},
    {&clsRicerca::F4GruppiCliFor, "", "12", "Ricerca gruppi clienti/fornitori",
     "SELECT [Gruppi cli/for].[Codice gruppo], [Gruppi cli/for].[Descrizione gruppo] From [Gruppi cli/for] WHERE (([Gruppi cli/for].[Codice gruppo] Like '*12*')) ORDER BY [Gruppi cli/for].[Codice gruppo];"},
    {&clsRicerca::F4GruppiCliFor, "", "ros", "Ricerca gruppi clienti/fornitori",
     "SELECT [Gruppi cli/for].[Codice gruppo], [Gruppi cli/for].[Descrizione gruppo] From [Gruppi cli/for] WHERE (([Gruppi cli/for].[Descrizione gruppo] Like '*ros*')) ORDER BY [Gruppi cli/for].[Descrizione gruppo];"},
    {&clsRicerca::F4GruppiCliFor, "", "", "Ricerca gruppi clienti/fornitori",
     "SELECT [Gruppi cli/for].[Codice gruppo], [Gruppi cli/for].[Descrizione gruppo] From [Gruppi cli/for]  ORDER BY [Gruppi cli/for].[Codice gruppo];"},
    {&clsRicerca::F4Linee, "", "12", "Ricerca linee prodotti",
     "SELECT [Linee prodotti].[Codice linea], [Linee prodotti].[Descrizione linea] FROM [Linee prodotti] WHERE (([Linee prodotti].[Codice linea] Like '*12*')) ORDER BY [Linee prodotti].[Codice linea];"},
    {&clsRicerca::F4Linee, "", "ros", "Ricerca linee prodotti",
     "SELECT [Linee prodotti].[Codice linea], [Linee prodotti].[Descrizione linea] FROM [Linee prodotti] WHERE (([Linee prodotti].[Descrizione linea] Like '*ros*')) ORDER BY [Linee prodotti].[Descrizione linea];"},
    {&clsRicerca::F4Linee, "", "", "Ricerca linee prodotti",
     "SELECT [Linee prodotti].[Codice linea], [Linee prodotti].[Descrizione linea] FROM [Linee prodotti]  ORDER BY [Linee prodotti].[Codice linea];"},
    {&clsRicerca::F4CauMag, "", "12", "Ricerca causali magazzino",
     "SELECT [Causali di Magazzino].[Codice Causale], [Causali di Magazzino].[Descrizione Causale] FROM [Causali di Magazzino] WHERE (([Causali di Magazzino].[Codice Causale] Like '*12*')) ORDER BY [Causali di Magazzino].[Codice Causale];"},
    {&clsRicerca::F4CauMag, "", "ros", "Ricerca causali magazzino",
     "SELECT [Causali di Magazzino].[Codice Causale], [Causali di Magazzino].[Descrizione Causale] FROM [Causali di Magazzino] WHERE (([Causali di Magazzino].[Descrizione Causale] Like '*ros*')) ORDER BY [Causali di Magazzino].[Descrizione Causale];"},
    {&clsRicerca::F4CauMag, "", "", "Ricerca causali magazzino",
     "SELECT [Causali di Magazzino].[Codice Causale], [Causali di Magazzino].[Descrizione Causale] FROM [Causali di Magazzino]  ORDER BY [Causali di Magazzino].[Codice Causale];"},
    {&clsRicerca::F4CodIva, "", "12", "Ricerca codici IVA",
     "SELECT [Codici Iva].[Codice Iva], [Codici Iva].[Descrizione Iva], [Codici Iva].Aliquota FROM [Codici Iva] WHERE (([Codici Iva].[Codice Iva] Like '*12*')) ORDER BY [Codici Iva].[Codice Iva];"},
    {&clsRicerca::F4CodIva, "", "ros", "Ricerca codici IVA",
     "SELECT [Codici Iva].[Codice Iva], [Codici Iva].[Descrizione Iva], [Codici Iva].Aliquota FROM [Codici Iva] WHERE (([Codici Iva].[Descrizione Iva] Like '*ros*')) ORDER BY [Codici Iva].[Descrizione Iva];"},
    {&clsRicerca::F4CodIva, "", "", "Ricerca codici IVA",
     "SELECT [Codici Iva].[Codice Iva], [Codici Iva].[Descrizione Iva], [Codici Iva].Aliquota FROM [Codici Iva]  ORDER BY [Codici Iva].[Codice Iva];"},
    {&clsRicerca::F4Listini, "", "12", "Ricerca listini",
     "SELECT [Anagrafica Listini].[Numero Listino], [Anagrafica Listini].[Descrizione Listino], [Anagrafica Listini].[Flag Prezzo Iva Inclusa] FROM [Anagrafica Listini] WHERE (([Anagrafica Listini].[Numero Listino] Like '*12*')) ORDER BY [Anagrafica Listini].[Numero Listino];"},
    {&clsRicerca::F4Listini, "", "ros", "Ricerca listini",
     "SELECT [Anagrafica Listini].[Numero Listino], [Anagrafica Listini].[Descrizione Listino], [Anagrafica Listini].[Flag Prezzo Iva Inclusa] FROM [Anagrafica Listini] WHERE (([Anagrafica Listini].[Descrizione Listino] Like '*ros*')) ORDER BY [Anagrafica Listini].[Descrizione Listino];"},
    {&clsRicerca::F4Listini, "", "", "Ricerca listini",
     "SELECT [Anagrafica Listini].[Numero Listino], [Anagrafica Listini].[Descrizione Listino], [Anagrafica Listini].[Flag Prezzo Iva Inclusa] FROM [Anagrafica Listini]  ORDER BY [Anagrafica Listini].[Numero Listino];"},
    {&clsRicerca::F4Valute, "", "12", "Ricerca valute",
     "SELECT Valute.[Codice valuta], Valute.[Descrizione valuta], Valute.[Simbolo valuta] FROM Valute WHERE (([Valute].[Codice Valuta] Like '*12*')) ORDER BY [Valute].[Codice Valuta];"},
    {&clsRicerca::F4Valute, "", "ros", "Ricerca valute",
     "SELECT Valute.[Codice valuta], Valute.[Descrizione valuta], Valute.[Simbolo valuta] FROM Valute WHERE (([Valute].[Descrizione Valuta] Like '*ros*')) ORDER BY [Valute].[Descrizione Valuta];"},
    {&clsRicerca::F4Valute, "", "", "Ricerca valute",
     "SELECT Valute.[Codice valuta], Valute.[Descrizione valuta], Valute.[Simbolo valuta] FROM Valute  ORDER BY [Valute].[Codice Valuta];"},
    {&clsRicerca::F4Nazioni, "", "12", "Ricerca nazioni",
     "SELECT Nazioni.[Codice Nazione], Nazioni.[Descrizione Nazione], Nazioni.[Codice ISO], Nazioni.[Area Nazione] FROM Nazioni WHERE (([Nazioni].[Codice Nazione] Like '*12*')) ORDER BY [Nazioni].[Codice Nazione];"},
    {&clsRicerca::F4Nazioni, "", "ros", "Ricerca nazioni",
     "SELECT Nazioni.[Codice Nazione], Nazioni.[Descrizione Nazione], Nazioni.[Codice ISO], Nazioni.[Area Nazione] FROM Nazioni WHERE (([Nazioni].[Descrizione Nazione] Like '*ros*')) ORDER BY [Nazioni].[Descrizione Nazione];"},
    {&clsRicerca::F4Nazioni, "", "", "Ricerca nazioni",
     "SELECT Nazioni.[Codice Nazione], Nazioni.[Descrizione Nazione], Nazioni.[Codice ISO], Nazioni.[Area Nazione] FROM Nazioni  ORDER BY [Nazioni].[Codice Nazione];"},
    {&clsRicerca::F4Spedizioni, "P", "12", "Ricerca porto",
     "SELECT Spedizioni.Codice, Spedizioni.Descrizione FROM Spedizioni WHERE (([Spedizioni].[Codice] Like '*12*') AND ([Spedizioni].[Tipo record] = 'P')) ORDER BY [Spedizioni].[Codice];"},
    {&clsRicerca::F4Spedizioni, "P", "ros", "Ricerca porto",
     "SELECT Spedizioni.Codice, Spedizioni.Descrizione FROM Spedizioni WHERE (([Spedizioni].[Descrizione] Like '*ros*') AND ([Spedizioni].[Tipo record] = 'P')) ORDER BY [Spedizioni].[Descrizione];"},
    {&clsRicerca::F4Spedizioni, "P", "", "Ricerca porto",
     "SELECT Spedizioni.Codice, Spedizioni.Descrizione FROM Spedizioni WHERE (([Spedizioni].[Tipo record] = 'P')) ORDER BY [Spedizioni].[Codice];"},
    {&clsRicerca::F4Lavorazioni, "", "12", "Ricerca schede lavorazione",
     "SELECT [Schede di Lavorazione].[Codice Scheda], [Schede di Lavorazione].[Descrizione Scheda], [Schede di Lavorazione].[Data creazione], [Schede di Lavorazione].[Inizio validità], [Schede di Lavorazione].[Fine validità], [Schede di Lavorazione].[Numero Riga] From [Schede di Lavorazione] WHERE (([Schede di Lavorazione].[Codice Scheda] Like '*12*') AND ([Schede di Lavorazione].[Numero Riga] = 0)) ORDER BY [Schede di Lavorazione].[Codice Scheda];"},
    {&clsRicerca::F4Lavorazioni, "", "ros", "Ricerca schede lavorazione",
     "SELECT [Schede di Lavorazione].[Codice Scheda], [Schede di Lavorazione].[Descrizione Scheda], [Schede di Lavorazione].[Data creazione], [Schede di Lavorazione].[Inizio validità], [Schede di Lavorazione].[Fine validità], [Schede di Lavorazione].[Numero Riga] From [Schede di Lavorazione] WHERE (([Schede di Lavorazione].[Codice Scheda] Like '*ros*') AND ([Schede di Lavorazione].[Numero Riga] = 0)) ORDER BY [Schede di Lavorazione].[Codice Scheda];"},
    {&clsRicerca::F4Lavorazioni, "", "", "Ricerca schede lavorazione",
     "SELECT [Schede di Lavorazione].[Codice Scheda], [Schede di Lavorazione].[Descrizione Scheda], [Schede di Lavorazione].[Data creazione], [Schede di Lavorazione].[Inizio validità], [Schede di Lavorazione].[Fine validità], [Schede di Lavorazione].[Numero Riga] From [Schede di Lavorazione] WHERE (([Schede di Lavorazione].[Numero Riga] = 0)) ORDER BY [Schede di Lavorazione].[Codice Scheda];"},
    {&clsRicerca::F4Centri, "", "12", "Ricerca centri di lavoro",
     "SELECT [Centri di Lavoro].[Codice centro], [Centri di Lavoro].[Descrizione centro] From [Centri di Lavoro] WHERE (([Centri di Lavoro].[Codice centro] Like '*12*') AND ([Centri di Lavoro].[Numero Lavorazione]=0)) ORDER BY [Centri di Lavoro].[Codice centro];"},
    {&clsRicerca::F4Centri, "", "ros", "Ricerca centri di lavoro",
     "SELECT [Centri di Lavoro].[Codice centro], [Centri di Lavoro].[Descrizione centro] From [Centri di Lavoro] WHERE (([Centri di Lavoro].[Codice centro] Like '*ros*') AND ([Centri di Lavoro].[Numero Lavorazione]=0)) ORDER BY [Centri di Lavoro].[Codice centro];"},
    {&clsRicerca::F4Centri, "", "", "Ricerca centri di lavoro",
     "SELECT [Centri di Lavoro].[Codice centro], [Centri di Lavoro].[Descrizione centro] From [Centri di Lavoro] WHERE (([Centri di Lavoro].[Numero Lavorazione]=0)) ORDER BY [Centri di Lavoro].[Codice centro];"},
    {&clsRicerca::F4Centri, "T", "12", "Ricerca tipi lavorazioni",
     "SELECT [Centri di Lavoro].[ID Lavorazione], [Centri di Lavoro].[Tipo Lavorazione] FROM [Centri di Lavoro] WHERE (([Centri di Lavoro].[Codice centro] = '12')) ORDER BY [Centri di Lavoro].[ID Lavorazione];"},
    {&clsRicerca::F4Centri, "T", "ros", "Ricerca tipi lavorazioni",
     "SELECT [Centri di Lavoro].[ID Lavorazione], [Centri di Lavoro].[Tipo Lavorazione] FROM [Centri di Lavoro] WHERE (([Centri di Lavoro].[Codice centro] = 'ros')) ORDER BY [Centri di Lavoro].[ID Lavorazione];"},
    {&clsRicerca::F4Centri, "T", "", "Ricerca tipi lavorazioni",
     "SELECT [Centri di Lavoro].[ID Lavorazione], [Centri di Lavoro].[Tipo Lavorazione] FROM [Centri di Lavoro] WHERE (([Centri di Lavoro].[Codice centro] = '')) ORDER BY [Centri di Lavoro].[ID Lavorazione];"},
    {&clsRicerca::F4Gruppi, "", "12", "Ricerca gruppi merceologici",
     "SELECT [Gruppi Merceologici]![Codice Gruppo] & Space(2-Len([Gruppi Merceologici]![Codice Gruppo])) & ' ' & [Gruppi Merceologici]![Codice Sottogruppo] AS Codice, [Gruppi Merceologici].Descrizione, [Gruppi Merceologici].[Note 1], [Gruppi Merceologici].[Note 2] From [Gruppi Merceologici] WHERE ([Gruppi Merceologici]![Codice Gruppo] & Space(2-Len([Gruppi Merceologici]![Codice Gruppo])) & ' ' & [Gruppi Merceologici]![Codice Sottogruppo] Like '12*') ORDER BY [Gruppi Merceologici]![Codice Gruppo] & Space(2-Len([Gruppi Merceologici]![Codice Gruppo])) & ' ' & [Gruppi Merceologici]![Codice Sottogruppo];"},
    {&clsRicerca::F4Gruppi, "", "ros", "Ricerca gruppi merceologici",
     "SELECT [Gruppi Merceologici]![Codice Gruppo] & Space(2-Len([Gruppi Merceologici]![Codice Gruppo])) & ' ' & [Gruppi Merceologici]![Codice Sottogruppo] AS Codice, [Gruppi Merceologici].Descrizione, [Gruppi Merceologici].[Note 1], [Gruppi Merceologici].[Note 2] From [Gruppi Merceologici] WHERE ([Gruppi Merceologici]![Codice Gruppo] & Space(2-Len([Gruppi Merceologici]![Codice Gruppo])) & ' ' & [Gruppi Merceologici]![Codice Sottogruppo] Like 'ros*') ORDER BY [Gruppi Merceologici]![Codice Gruppo] & Space(2-Len([Gruppi Merceologici]![Codice Gruppo])) & ' ' & [Gruppi Merceologici]![Codice Sottogruppo];"},
    {&clsRicerca::F4Gruppi, "", "", "Ricerca gruppi merceologici",
     "SELECT [Gruppi Merceologici]![Codice Gruppo] & Space(2-Len([Gruppi Merceologici]![Codice Gruppo])) & ' ' & [Gruppi Merceologici]![Codice Sottogruppo] AS Codice, [Gruppi Merceologici].Descrizione, [Gruppi Merceologici].[Note 1], [Gruppi Merceologici].[Note 2] From [Gruppi Merceologici]  ORDER BY [Gruppi Merceologici]![Codice Gruppo] & Space(2-Len([Gruppi Merceologici]![Codice Gruppo])) & ' ' & [Gruppi Merceologici]![Codice Sottogruppo];"},
    {&clsRicerca::F4Zone, "", "12", "Ricerca zone/sottozone",
     "SELECT [Zone Sottozone]![Codice Zona] & Space(2-Len([Zone Sottozone]![Codice Zona])) & ' ' & [Zone Sottozone]![Codice Sottozona] AS Codice, [Zone Sottozone].Descrizione, [Zone Sottozone].[Note 1], [Zone Sottozone].[Note 2] From [Zone Sottozone] WHERE ([Zone Sottozone]![Codice Zona] & Space(2-Len([Zone Sottozone]![Codice Zona])) & ' ' & [Zone Sottozone]![Codice Sottozona] Like '12*') ORDER BY [Zone Sottozone]![Codice Zona] & Space(2-Len([Zone Sottozone]![Codice Zona])) & ' ' & [Zone Sottozone]![Codice Sottozona];"},
    {&clsRicerca::F4Zone, "", "ros", "Ricerca zone/sottozone",
     "SELECT [Zone Sottozone]![Codice Zona] & Space(2-Len([Zone Sottozone]![Codice Zona])) & ' ' & [Zone Sottozone]![Codice Sottozona] AS Codice, [Zone Sottozone].Descrizione, [Zone Sottozone].[Note 1], [Zone Sottozone].[Note 2] From [Zone Sottozone] WHERE ([Zone Sottozone]![Codice Zona] & Space(2-Len([Zone Sottozone]![Codice Zona])) & ' ' & [Zone Sottozone]![Codice Sottozona] Like 'ros*') ORDER BY [Zone Sottozone]![Codice Zona] & Space(2-Len([Zone Sottozone]![Codice Zona])) & ' ' & [Zone Sottozone]![Codice Sottozona];"},
    {&clsRicerca::F4Zone, "", "", "Ricerca zone/sottozone",
     "SELECT [Zone Sottozone]![Codice Zona] & Space(2-Len([Zone Sottozone]![Codice Zona])) & ' ' & [Zone Sottozone]![Codice Sottozona] AS Codice, [Zone Sottozone].Descrizione, [Zone Sottozone].[Note 1], [Zone Sottozone].[Note 2] From [Zone Sottozone]  ORDER BY [Zone Sottozone]![Codice Zona] & Space(2-Len([Zone Sottozone]![Codice Zona])) & ' ' & [Zone Sottozone]![Codice Sottozona];"},
    {&clsRicerca::F4Banche, "C", "12", "Ricerca banche cli/for",
     "SELECT [Banche Clienti]![Codice Banca] & Space(5-Len([Banche Clienti]![Codice Banca])) & ' ' & [Banche Clienti]![Codice Agenzia] AS Codice, [Banche Clienti].Descrizione,  [Banche Clienti].[Codice ABI], [Banche Clienti].[Codice CAB], [Banche Clienti].[Codice BIC] From [Banche Clienti] WHERE ([Banche Clienti]![Codice Banca] & Space(5-Len([Banche Clienti]![Codice Banca])) & ' ' & [Banche Clienti]![Codice Agenzia] Like '12*') ORDER BY [Banche Clienti]![Codice Banca] & Space(5-Len([Banche Clienti]![Codice Banca])) & ' ' & [Banche Clienti]![Codice Agenzia];"},
    {&clsRicerca::F4Banche, "C", "ros", "Ricerca banche cli/for",
     "SELECT [Banche Clienti]![Codice Banca] & Space(5-Len([Banche Clienti]![Codice Banca])) & ' ' & [Banche Clienti]![Codice Agenzia] AS Codice, [Banche Clienti].Descrizione,  [Banche Clienti].[Codice ABI], [Banche Clienti].[Codice CAB], [Banche Clienti].[Codice BIC] From [Banche Clienti] WHERE ([Banche Clienti]![Codice Banca] & Space(5-Len([Banche Clienti]![Codice Banca])) & ' ' & [Banche Clienti]![Codice Agenzia] Like 'ros*') ORDER BY [Banche Clienti]![Codice Banca] & Space(5-Len([Banche Clienti]![Codice Banca])) & ' ' & [Banche Clienti]![Codice Agenzia];"},
    {&clsRicerca::F4Banche, "C", "", "Ricerca banche cli/for",
     "SELECT [Banche Clienti]![Codice Banca] & Space(5-Len([Banche Clienti]![Codice Banca])) & ' ' & [Banche Clienti]![Codice Agenzia] AS Codice, [Banche Clienti].Descrizione,  [Banche Clienti].[Codice ABI], [Banche Clienti].[Codice CAB], [Banche Clienti].[Codice BIC] From [Banche Clienti]  ORDER BY [Banche Clienti]![Codice Banca] & Space(5-Len([Banche Clienti]![Codice Banca])) & ' ' & [Banche Clienti]![Codice Agenzia];"},
    {&clsRicerca::F4Banche, "A", "12", "Ricerca banche azienda",
     "SELECT [Banche Azienda]![Codice Banca] & Space(5-Len([Banche Azienda]![Codice Banca])) & ' ' & [Banche Azienda]![Codice Agenzia] AS Codice, [Banche Azienda].Descrizione,  [Banche Azienda].[Codice ABI], [Banche Azienda].[Codice CAB], [Banche Azienda].[Codice BIC] From [Banche Azienda] WHERE ([Banche Azienda]![Codice Banca] & Space(5-Len([Banche Azienda]![Codice Banca])) & ' ' & [Banche Azienda]![Codice Agenzia] Like '12*') ORDER BY [Banche Azienda]![Codice Banca] & Space(5-Len([Banche Azienda]![Codice Banca])) & ' ' & [Banche Azienda]![Codice Agenzia];"},
    {&clsRicerca::F4Banche, "A", "ros", "Ricerca banche azienda",
     "SELECT [Banche Azienda]![Codice Banca] & Space(5-Len([Banche Azienda]![Codice Banca])) & ' ' & [Banche Azienda]![Codice Agenzia] AS Codice, [Banche Azienda].Descrizione,  [Banche Azienda].[Codice ABI], [Banche Azienda].[Codice CAB], [Banche Azienda].[Codice BIC] From [Banche Azienda] WHERE ([Banche Azienda]![Codice Banca] & Space(5-Len([Banche Azienda]![Codice Banca])) & ' ' & [Banche Azienda]![Codice Agenzia] Like 'ros*') ORDER BY [Banche Azienda]![Codice Banca] & Space(5-Len([Banche Azienda]![Codice Banca])) & ' ' & [Banche Azienda]![Codice Agenzia];"},
    {&clsRicerca::F4Banche, "A", "", "Ricerca banche azienda",
     "SELECT [Banche Azienda]![Codice Banca] & Space(5-Len([Banche Azienda]![Codice Banca])) & ' ' & [Banche Azienda]![Codice Agenzia] AS Codice, [Banche Azienda].Descrizione,  [Banche Azienda].[Codice ABI], [Banche Azienda].[Codice CAB], [Banche Azienda].[Codice BIC] From [Banche Azienda]  ORDER BY [Banche Azienda]![Codice Banca] & Space(5-Len([Banche Azienda]![Codice Banca])) & ' ' & [Banche Azienda]![Codice Agenzia];"},
    {&clsRicerca::F4Destinazioni, "C", "12", "Ricerca destinazioni",
     "SELECT Destinazioni.[Codice destinazione], Destinazioni.[Descrizione destinazione], Destinazioni.Indirizzo, Destinazioni.Località, Destinazioni.Cap, Destinazioni.Provincia, Destinazioni.[Tipo record] From Destinazioni WHERE (([Destinazioni].[Codice anagrafico] = '000012') AND (Destinazioni.[Tipo clifor]='C') AND (Destinazioni.[Tipo record]='D')) ORDER BY [Destinazioni].[Codice destinazione];"},
    {&clsRicerca::F4Destinazioni, "C", "ros", "Ricerca destinazioni",
     "SELECT Destinazioni.[Codice destinazione], Destinazioni.[Descrizione destinazione], Destinazioni.Indirizzo, Destinazioni.Località, Destinazioni.Cap, Destinazioni.Provincia, Destinazioni.[Tipo record] From Destinazioni WHERE (([Destinazioni].[Codice anagrafico] = 'ros') AND (Destinazioni.[Tipo clifor]='C') AND (Destinazioni.[Tipo record]='D')) ORDER BY [Destinazioni].[Codice destinazione];"},
    {&clsRicerca::F4Destinazioni, "C", "", "Ricerca destinazioni",
     "SELECT Destinazioni.[Codice destinazione], Destinazioni.[Descrizione destinazione], Destinazioni.Indirizzo, Destinazioni.Località, Destinazioni.Cap, Destinazioni.Provincia, Destinazioni.[Tipo record] From Destinazioni WHERE ((Destinazioni.[Tipo clifor]='C') AND (Destinazioni.[Tipo record]='D')) ORDER BY [Destinazioni].[Codice destinazione];"},
    {&clsRicerca::F4Sedi, "F", "12", "Ricerca sedi diverse",
     "SELECT Destinazioni.[Codice destinazione], Destinazioni.[Descrizione destinazione], Destinazioni.Indirizzo, Destinazioni.Località, Destinazioni.Cap, Destinazioni.Provincia, Destinazioni.[Tipo record] From Destinazioni WHERE (([Destinazioni].[Codice anagrafico] = '000012') AND (Destinazioni.[Tipo clifor]='F') AND (Destinazioni.[Tipo record]='S')) ORDER BY [Destinazioni].[Codice destinazione];"},
    {&clsRicerca::F4Sedi, "F", "ros", "Ricerca sedi diverse",
     "SELECT Destinazioni.[Codice destinazione], Destinazioni.[Descrizione destinazione], Destinazioni.Indirizzo, Destinazioni.Località, Destinazioni.Cap, Destinazioni.Provincia, Destinazioni.[Tipo record] From Destinazioni WHERE (([Destinazioni].[Codice anagrafico] = 'ros') AND (Destinazioni.[Tipo clifor]='F') AND (Destinazioni.[Tipo record]='S')) ORDER BY [Destinazioni].[Codice destinazione];"},
    {&clsRicerca::F4Sedi, "F", "", "Ricerca sedi diverse",
     "SELECT Destinazioni.[Codice destinazione], Destinazioni.[Descrizione destinazione], Destinazioni.Indirizzo, Destinazioni.Località, Destinazioni.Cap, Destinazioni.Provincia, Destinazioni.[Tipo record] From Destinazioni WHERE ((Destinazioni.[Tipo clifor]='F') AND (Destinazioni.[Tipo record]='S')) ORDER BY [Destinazioni].[Codice destinazione];"},
    {&clsRicerca::F4SediDestinazioni, "C", "12", "Ricerca sedi e destinazioni",
     "SELECT Destinazioni.[Codice destinazione], Destinazioni.[Descrizione destinazione], Destinazioni.Indirizzo, Destinazioni.Località, Destinazioni.Cap, Destinazioni.Provincia, Destinazioni.[Tipo record] From Destinazioni WHERE (([Destinazioni].[Codice anagrafico] = '000012') AND (Destinazioni.[Tipo clifor]='C')) ORDER BY [Destinazioni].[Codice destinazione];"},
    {&clsRicerca::F4SediDestinazioni, "C", "ros", "Ricerca sedi e destinazioni",
     "SELECT Destinazioni.[Codice destinazione], Destinazioni.[Descrizione destinazione], Destinazioni.Indirizzo, Destinazioni.Località, Destinazioni.Cap, Destinazioni.Provincia, Destinazioni.[Tipo record] From Destinazioni WHERE (([Destinazioni].[Codice anagrafico] = 'ros') AND (Destinazioni.[Tipo clifor]='C')) ORDER BY [Destinazioni].[Codice destinazione];"},
    {&clsRicerca::F4SediDestinazioni, "C", "", "Ricerca sedi e destinazioni",
     "SELECT Destinazioni.[Codice destinazione], Destinazioni.[Descrizione destinazione], Destinazioni.Indirizzo, Destinazioni.Località, Destinazioni.Cap, Destinazioni.Provincia, Destinazioni.[Tipo record] From Destinazioni WHERE ((Destinazioni.[Tipo clifor]='C')) ORDER BY [Destinazioni].[Codice destinazione];"},
};

} // namespace

// The fixture supplies the demonstration database, the server and the recorded list. Only the
// tests that show a list use it; those further down, on the statement builders and shared
// routines, are plain tests and open no database.
class Istruzioni : public LookupTest {};

// Three texts are tried because the simple lookups choose their column from them: "12" searches
// the code, "ros" the description, and the order follows the column searched; an empty text lists
// everything by code. F4Lavorazioni and F4Centri search the code whatever is typed. Groups, zones
// and banks match the start of a joined code, and destinations compare the customer code for
// equality, with "12" filled to "000012".
TEST_F(Istruzioni, EachMethodShowsItsStatementForDigitsLettersAndEmptyText)
{
    for (const Golden &g : kGolden) {
        // What the previous row recorded is dropped first. Otherwise a lookup that shows no list
        // could pass on the title or statement of the row before it.
        lista = {};
        // Without an argument the driver closes the list without a choice, and so the method
        // returns an empty text. It has to be in place before the call, because the list is modal
        // and the call does not return until it is closed.
        allaLista();
        const QString r = (server().*g.metodo)(QString::fromUtf8(g.testo), file, QString::fromUtf8(g.selettore));
        EXPECT_TRUE(r.isEmpty());
        EXPECT_EQ(lista.titolo, QString::fromUtf8(g.titolo)) << g.sql;
        // This is the readable text, with the typed values written into it. The statement that
        // runs has placeholders instead, which the test on bound text further down checks
        // separately.
        EXPECT_EQ(lista.sql, QString::fromUtf8(g.sql));
        // The list really opens on the demonstration company, so a correct text is not enough: no
        // message may have been shown either. The failure output adds the statement and the
        // messages, since the loop alone would not tell which row failed.
        EXPECT_TRUE(prompter.shown.isEmpty()) << g.sql << "\n" << prompter.prompts().join(u'|').toStdString();
        // Messages are cleared for each row, so one failing statement is reported once and not
        // again for the rows after it.
        prompter.clear();
    }
}

TEST_F(Istruzioni, RegistriesWithoutFiltersSearchTheCodeFromItsStartOrTheName)
{
    // The part of the statement that no typed text changes. Each case below supplies only its
    // condition and order, and the two are joined for an exact comparison, so the space at the end
    // of this text matters.
    const QString clienti = QStringLiteral(
        "SELECT [Anagrafica Clienti].[Codice Cliente], [Anagrafica Clienti].[Ragione Sociale], [Anagrafica Clienti].[Partita Iva], "
        "[Anagrafica Clienti].Località, [Anagrafica Clienti].Provincia, [Anagrafica Clienti].Telefono, [Anagrafica Clienti].Fax, "
        "[Anagrafica Clienti].Cellulare, [Anagrafica Clienti].Contatto FROM [Anagrafica Clienti] ");
    // Here a code is matched from its start ('12*'), unlike the small archives above, which look
    // for it anywhere ('*12*'); a name is still matched anywhere. Obsolete records are left out in
    // each case, even with an empty text. The different capitals in "Ragione sociale" and "Ragione
    // Sociale" must be kept, because the comparison is exact.
    const struct { const char *testo, *sql; } casi[] = {
        {"12", "WHERE (([Anagrafica Clienti].[Codice Cliente] Like '12*') AND ([Anagrafica Clienti].[Obsoleto] = False)) "
               "ORDER BY [Anagrafica Clienti].[Codice Cliente];"},
        {"ros", "WHERE (([Anagrafica Clienti].[Ragione sociale] Like '*ros*') AND ([Anagrafica Clienti].[Obsoleto] = False)) "
                "ORDER BY [Anagrafica Clienti].[Ragione Sociale];"},
        // An empty code lists by name.
        {"", "WHERE (([Anagrafica Clienti].[Obsoleto] = False)) ORDER BY [Anagrafica Clienti].[Ragione Sociale];"},
    };
    for (const auto &c : casi) {
        allaLista();
        EXPECT_TRUE(server().F4CliFor(QString::fromUtf8(c.testo), file, QStringLiteral("C")).isEmpty());
        EXPECT_EQ(lista.titolo, QStringLiteral("Ricerca clienti"));
        EXPECT_EQ(lista.sql, clienti + QString::fromUtf8(c.sql));
        EXPECT_TRUE(lista.filtra);
        // Widths are worked out in twips and turned into pixels at the end: the screen width less
        // 1500, divided by the twips in a pixel, with the fraction cut off by the cast. Rounding
        // in another order could differ by a pixel.
        EXPECT_EQ(lista.larghezza, int((LarghezzaSchermo() - 1500) / TwipPerPixel));
    }
    // The other registries: their table, code and title.
    const struct { const char *tipo, *titolo, *inizio; } tabelle[] = {
        {"F", "Ricerca fornitori", "SELECT [Anagrafica Fornitori].[Codice Cliente], "},
        {"A", "Ricerca agenti", "SELECT [Anagrafica Agenti].[Codice Agente], "},
        {"", "Ricerca anagrafiche comuni", "SELECT [Anagrafiche Comuni].[Codice Anagrafico], "},
        {"X", "Ricerca anagrafiche comuni", "SELECT [Anagrafiche Comuni].[Codice Anagrafico], "},
    };
    // Only the beginning of the statement is compared, enough to tell the table and its code
    // column. Suppliers keep their code in a column called [Codice Cliente]. An unknown kind such
    // as "X" behaves like an empty one and lists the common registry.
    for (const auto &t : tabelle) {
        allaLista();
        // The text "0" searches for codes that begin with a zero, so a non-empty list also shows
        // that the condition finds real records in each registry. The check would fail on a
        // database without such codes.
        server().F4CliFor(QStringLiteral("0"), file, QString::fromUtf8(t.tipo));
        EXPECT_EQ(lista.titolo, QString::fromUtf8(t.titolo));
        EXPECT_TRUE(lista.sql.startsWith(QString::fromUtf8(t.inizio))) << lista.sql.toStdString();
        EXPECT_FALSE(lista.righe.isEmpty()) << t.tipo;
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
}

// The kind is both the condition on [Tipo record] and the choice of the title. The first loop
// covers the accepted kinds, the second those that must end the call before a list is opened.
TEST_F(Istruzioni, TransportDataListsOnlyTheFourKnownLists)
{
    const struct { const char *tipo, *titolo; } casi[] = {
        {"A", "Ricerca aspetto beni"}, {"C", "Ricerca causali trasporto"}, {"P", "Ricerca porto"}, {"M", "Ricerca mezzo trasporto"},
    };
    for (const auto &c : casi) {
        allaLista();
        server().F4Spedizioni({}, file, QString::fromUtf8(c.tipo));
        EXPECT_EQ(lista.titolo, QString::fromUtf8(c.titolo));
        EXPECT_EQ(lista.larghezza, int(5000 / TwipPerPixel));
        // Each row must have just the code and the description: the record type used in the
        // condition is not shown as a column. The check on an empty list below is needed too,
        // because this loop passes when there are no rows.
        for (const QStringList &r : lista.righe)
            EXPECT_EQ(r.size(), 2);
        EXPECT_FALSE(lista.righe.isEmpty());
    }
    // Any other list: nothing is shown.
    for (const char *tipo : {"", "X", "p"}) {
        // The lower-case "p" is among the refused kinds, so the comparison is case-sensitive: "P"
        // lists and "p" does not.
        lista = {};
        // A driver is registered although no list is expected. If one did open, it would be closed
        // and the check on `mostrata` would fail, instead of the test waiting on a modal window.
        allaLista();
        EXPECT_TRUE(server().F4Spedizioni(QStringLiteral("01"), file, QString::fromUtf8(tipo)).isEmpty());
        EXPECT_FALSE(lista.mostrata) << tipo;
        // The driver just registered has not been used, since no list appeared. It is withdrawn
        // here so that it does not stay waiting for the next modal window.
        forms::AnnullaQuandoModale();
    }
    // The processing types of a work centre: a narrower window too.
    allaLista();
    // With "T" the text is not a search: it is the code of the centre, compared for equality, so
    // "CT01" must be complete.
    server().F4Centri(QStringLiteral("CT01"), file, QStringLiteral("T"));
    EXPECT_EQ(lista.larghezza, int(5500 / TwipPerPixel));
}

// The builder is called directly with filled filters, so neither a dialog nor a database is
// needed. Each condition is joined with AND in a fixed order, and the sort column is that of the
// last key filled among code, name, VAT number, telephone and fax. With code, telephone and fax
// filled the order is by fax; with none of the five it is by name.
TEST(RicercheFiltrate, RegistriesSortByTheLastSearchKeyFilled)
{
    const struct {
        // Designated initialisers name only the filters a case is about, and the others keep their
        // defaults. They must be written in the order in which the members are declared, or the
        // code does not compile.
        FiltriAnagrafiche f;
        const char *where, *order;
    } casi[] = {
        {{.Codice = QStringLiteral("0001")}, "([Anagrafica Clienti].[Codice Cliente] Like '0001*') AND ([Anagrafica Clienti].[Obsoleto] = False)",
         "[Codice Cliente]"},
        {{.Ragione_Sociale = QStringLiteral("Rossi")}, "([Anagrafica Clienti].[Ragione sociale] Like '*Rossi*') AND ([Anagrafica Clienti].[Obsoleto] = False)",
         "[Ragione Sociale]"},
        {{.Partita_Iva = QStringLiteral("0123")}, "([Anagrafica Clienti].[Partita iva] Like '*0123*') AND ([Anagrafica Clienti].[Obsoleto] = False)",
         "[Partita Iva]"},
        // Name and telephone: both, sorted by telephone.
        {{.Ragione_Sociale = QStringLiteral("Rossi"), .Telefono = QStringLiteral("02")},
         "([Anagrafica Clienti].[Ragione sociale] Like '*Rossi*') AND ([Anagrafica Clienti].[Telefono] Like '*02*') AND "
         "([Anagrafica Clienti].[Obsoleto] = False)",
         "[Telefono]"},
        {{.Codice = QStringLiteral("1"), .Telefono = QStringLiteral("02"), .Fax = QStringLiteral("03")},
         "([Anagrafica Clienti].[Codice Cliente] Like '1*') AND ([Anagrafica Clienti].[Telefono] Like '*02*') AND "
         "([Anagrafica Clienti].[Fax] Like '*03*') AND ([Anagrafica Clienti].[Obsoleto] = False)",
         "[Fax]"},
        // Mobile, contact and obsolete records do not change the order.
        {{.Codice = QStringLiteral("1"), .Cellulare = QStringLiteral("347"), .Contatto = QStringLiteral("Bianchi"), .IncludiObsoleti = 1},
         "([Anagrafica Clienti].[Codice Cliente] Like '1*') AND ([Anagrafica Clienti].[Cellulare] Like '*347*') AND "
         "([Anagrafica Clienti].[Contatto] Like '*Bianchi*')",
         "[Codice Cliente]"},
        {{.Cellulare = QStringLiteral("347"), .IncludiObsoleti = 1}, "([Anagrafica Clienti].[Cellulare] Like '*347*')", "[Ragione Sociale]"},
    };
    for (const auto &c : casi) {
        const Richiesta r = RicercaCliFor(c.f, QStringLiteral("C"), 19200);
        const QString t = r.Sql.testo();
        // Only the end of the statement is compared, from the table on, because the columns are
        // already checked in full by the test on the registries without filters. Setting
        // IncludiObsoleti to 1 removes the condition on [Obsoleto], as the last two cases show.
        EXPECT_TRUE(t.endsWith(QStringLiteral(" FROM [Anagrafica Clienti] WHERE (") + QString::fromUtf8(c.where)
                               + QStringLiteral(") ORDER BY [Anagrafica Clienti].") + QString::fromUtf8(c.order) + QLatin1Char(';')))
            << t.toStdString();
        // The screen width passed in is 19200 twips, and the registries' list takes 1500 less:
        // 17700. The builder stays in twips; the conversion to pixels is seen only on the list
        // itself.
        EXPECT_EQ(r.LarghezzaForm, 17700);
        EXPECT_TRUE(r.PulsanteFiltri);
        // No code column is set for the registries, in contrast to documents and contracts, whose
        // key is a column computed at the end of the row.
        EXPECT_FALSE(r.ColonnaCodice);
    }
}

TEST(RicercheFiltrate, ArticlesAndBillsOfMaterials)
{
    const QString select = QString::fromUtf8(
        "SELECT [Anagrafica Articoli].[Codice Articolo], [Anagrafica Articoli].[Descrizione Articolo], "
        "[Anagrafica Articoli].[Descrizione Articolo 2], [Anagrafica Articoli].[Unità di Misura], [Anagrafica Articoli].[Codice statistico], "
        "[Anagrafica Articoli].[Codice Gruppo], [Anagrafica Articoli].[Codice Sottogruppo], [Anagrafica Articoli].[Codice linea], "
        "[Anagrafica Articoli].[Obsoleto] FROM [Anagrafica Articoli] ");
    // Bills of materials are articles that have a bill: the inner join keeps only the codes found
    // in [Distinte basi]. Both lookups therefore show the same columns and share the select above.
    const QString join = QStringLiteral("INNER JOIN [Distinte basi] ON [Anagrafica Articoli].[Codice Articolo] = [Distinte basi].[Codice distinta] ");
    const QString obsoleti = QStringLiteral("([Anagrafica Articoli].[Obsoleto] = False)");
    // No filter is filled here, but the defaults still leave one condition, the one that hides
    // obsolete articles.
    FiltriArticoli vuoto;
    // Nothing filled: articles by description, bills by code.
    EXPECT_EQ(RicercaArticoli(vuoto, 19200).Sql.testo(),
              select + QStringLiteral("WHERE (") + obsoleti + QStringLiteral(") ORDER BY [Anagrafica Articoli].[Descrizione Articolo];"));
    // The join would repeat an article for each row of its bill, so the condition on [Numero riga]
    // limits it to row 1. This condition comes last, after those of the filters.
    EXPECT_EQ(RicercaDistinte(vuoto, 19200).Sql.testo(), select + join + QStringLiteral("WHERE (") + obsoleti
                                                             + QStringLiteral(" AND ([Distinte basi].[Numero riga]=1)) ORDER BY [Anagrafica Articoli].[Codice Articolo];"));
    FiltriArticoli tutte;
    tutte.AncheNonCodificatiFin = true;
    tutte.IncludiObsoleti = 1;
    // Including articles without a bill removes the join and the row condition together; including
    // obsolete ones removes the last condition left, so no WHERE is written. The select ends with
    // a space, hence the trim before the two spaces. The order stays by code, not by description
    // as for articles.
    EXPECT_EQ(RicercaDistinte(tutte, 19200).Sql.testo(), select.trimmed() + QStringLiteral("  ORDER BY [Anagrafica Articoli].[Codice Articolo];"));

    // Every filter: in their order, the supplier in any of its four places.
    FiltriArticoli f{QStringLiteral("VT"), QStringLiteral("vite"), QStringLiteral("FE"), QStringLiteral("VIT"), QStringLiteral("000004"),
                     QStringLiteral("LIN1"), 1, false};
    // The conditions both lookups have in common when all the filters are filled. The two
    // descriptions are joined before the search, so "vite" is found in either. The supplier's four
    // alternatives have their own brackets, without which the ORs would escape the ANDs around
    // them.
    const QString condizioni = QStringLiteral(
        "([Anagrafica Articoli].[Descrizione Articolo] & [Anagrafica Articoli].[Descrizione Articolo 2] Like '*vite*') AND "
        "([Anagrafica Articoli].[Codice Gruppo] Like '*FE*') AND ([Anagrafica Articoli].[Codice Sottogruppo] Like '*VIT*') AND "
        "(([Anagrafica Articoli].[Codice Fornitore 1] = '000004') OR ([Anagrafica Articoli].[Codice Fornitore 2] = '000004') OR "
        "([Anagrafica Articoli].[Codice Fornitore 3] = '000004') OR ([Anagrafica Articoli].[Codice Fornitore 4] = '000004')) AND "
        "([Anagrafica Articoli].[Codice linea] = 'LIN1')");
    // Articles match the code from its start, 'VT*'. The order is by the first supplier column
    // although the product line comes after it in the conditions, because the line does not affect
    // the order. There is no condition on obsolete articles, as the filter includes them.
    EXPECT_EQ(RicercaArticoli(f, 19200).Sql.testo(), select + QStringLiteral("WHERE (([Anagrafica Articoli].[Codice Articolo] Like 'VT*') AND ")
                                                         + condizioni + QStringLiteral(") ORDER BY [Anagrafica Articoli].[Codice Fornitore 1];"));
    // For bills the code is looked for anywhere, '*VT*'; this is the only condition that differs
    // from the articles. The join and the row condition are added around the shared part.
    EXPECT_EQ(RicercaDistinte(f, 19200).Sql.testo(), select + join + QStringLiteral("WHERE (([Anagrafica Articoli].[Codice Articolo] Like '*VT*') AND ")
                                                         + condizioni + QStringLiteral(" AND ([Distinte basi].[Numero riga]=1)) ORDER BY [Anagrafica Articoli].[Codice Fornitore 1];"));

    // The order follows the last of code, description, group, sub-group, supplier.
    const struct { FiltriArticoli f; const char *ordine; } ordini[] = {
        {{.CodiceFin = QStringLiteral("VT")}, "Codice Articolo"},
        {{.CodiceFin = QStringLiteral("VT"), .DescrizioneFin = QStringLiteral("vite")}, "Descrizione Articolo"},
        {{.GruppoFin = QStringLiteral("FE")}, "Codice Gruppo"},
        {{.DescrizioneFin = QStringLiteral("vite"), .GruppoFin = QStringLiteral("FE"), .SottogruppoFin = QStringLiteral("VIT")}, "Codice Sottogruppo"},
        {{.CodiceLineaFin = QStringLiteral("LIN1")}, "Descrizione Articolo"},
    };
    // The width plays no part here, so 0 is passed. Of the cases, the one with description, group
    // and sub-group must sort by sub-group, the last one filled, and the one with only the product
    // line falls back to the description, as if nothing were filled.
    for (const auto &o : ordini)
        EXPECT_TRUE(RicercaArticoli(o.f, 0).Sql.testo().endsWith(QStringLiteral(" ORDER BY [Anagrafica Articoli].[") + QString::fromUtf8(o.ordine)
                                                                + QStringLiteral("];")))
            << o.ordine;
    const Richiesta a = RicercaArticoli(vuoto, 19200), d = RicercaDistinte(vuoto, 19200);
    EXPECT_EQ(a.Titolo, QStringLiteral("Ricerca articoli"));
    EXPECT_EQ(d.Titolo, QStringLiteral("Ricerca distinte base"));
    // Articles take 200 twips less than the screen, 19200 - 200 = 19000, as documents do; the
    // registries leave a wider margin.
    EXPECT_EQ(a.LarghezzaForm, 19000);
    EXPECT_TRUE(a.PulsanteFiltri && d.PulsanteFiltri);
}

TEST(RicercheFiltrate, DocumentsByKindWithTheirOperators)
{
    // `colonna` is the position of KeyDoc counted from 1. Transport documents and invoices have
    // eight columns before it, so it is 9; orders and commitments add [Data Evasione], which moves
    // it to 10. A column added to one of these selects has to move the number with it.
    const struct { const char *tipo, *titolo, *select; int colonna; } tipi[] = {
        {"D", "Ricerca documenti di trasporto",
         "SELECT [Numero], [Serie] AS S, [Documenti di Trasporto].Data, [Documenti di Trasporto].[Causale Magazzino], "
         "[Documenti di Trasporto].[Descrizione Causale], [Documenti di Trasporto].[Tipo cli/for], [Documenti di Trasporto].[Codice Cliente], "
         "[Documenti di Trasporto].[Ragione Sociale], Trim(Str([Numero])) & Space(6-Len(Trim(Str([Numero])))) & [Serie] AS KeyDoc  "
         "FROM [Documenti di Trasporto]",
         9},
        {"O", "Ricerca ordini a fornitori",
         "SELECT [Numero], [Serie] AS S, [Ordini a fornitori].Data, [Ordini a fornitori].[Data DDT] AS [Data Evasione], "
         "[Ordini a fornitori].[Causale Magazzino], [Ordini a fornitori].[Descrizione Causale], [Ordini a fornitori].[Tipo cli/for], "
         "[Ordini a fornitori].[Codice Cliente], [Ordini a fornitori].[Ragione Sociale], "
         "Trim(Str([Numero])) & Space(6-Len(Trim(Str([Numero])))) & [Serie] AS KeyDoc  FROM [Ordini a fornitori]",
         10},
        {"I", "Ricerca impegni da clienti",
         "SELECT [Numero], [Serie] AS S, [Impegni da Clienti].Data, [Impegni da clienti].[Data DDT] AS [Data Evasione], "
         "[Impegni da Clienti].[Causale Magazzino], [Impegni da Clienti].[Descrizione Causale], [Impegni da Clienti].[Tipo cli/for], "
         "[Impegni da Clienti].[Codice Cliente], [Impegni da Clienti].[Ragione Sociale], "
         "Trim(Str([Numero])) & Space(6-Len(Trim(Str([Numero])))) & [Serie] AS KeyDoc  FROM [Impegni da Clienti]",
         10},
        {"F", "Ricerca fatture/note credito",
         "SELECT [Numero], [Serie] AS S, Fatture.Data, Fatture.[Causale Magazzino], Fatture.[Descrizione Causale], Fatture.[Tipo cli/for], "
         "Fatture.[Codice Cliente], Fatture.[Ragione Sociale], Trim(Str([Numero])) & Space(6-Len(Trim(Str([Numero])))) & [Serie] AS KeyDoc  "
         "FROM Fatture",
         9},
    };
    // The first four members are the operators, and with "Tu" in each of them and no values there
    // is nothing to filter on.
    const FiltriDocumenti tutti{QStringLiteral("Tu"), QStringLiteral("Tu"), QStringLiteral("Tu"), QStringLiteral("Tu")};
    for (const auto &t : tipi) {
        const Richiesta r = RicercaDocumenti(tutti, QString::fromUtf8(t.tipo), 19200);
        // KeyDoc joins the number, filled with spaces to six places, and the series: number 12 of
        // series A gives "12", four spaces and "A". The Trim is there because Str puts a space
        // before a positive number. With no condition, two spaces stand before ORDER BY.
        EXPECT_EQ(r.Sql.testo(), QString::fromUtf8(t.select) + QStringLiteral("  ORDER BY [Numero], [Serie];"));
        EXPECT_EQ(r.Titolo, QString::fromUtf8(t.titolo));
        EXPECT_EQ(r.ColonnaCodice, t.colonna);
        EXPECT_EQ(r.LarghezzaForm, 19000);
        EXPECT_TRUE(r.PulsanteFiltri);
    }
    // An unknown kind gets the title for invoices. The title of the filter dialog reads "note di
    // credito", while that of the list above reads "note credito": the two are separate texts and
    // are compared as they are.
    EXPECT_EQ(TitoloFiltriDocumenti(QStringLiteral("X")), QStringLiteral("Ricerca fatture/note di credito"));

    // The values follow the operators in this order: causal, number, series, date, counterparty.
    // Ug, Ma and Mi become =, > and <. The date is typed day first and written month first between
    // # signs, so 05/02/2024 becomes #02/05/2024#. An operator without its value gives no
    // condition, as the last case shows for causal, number and date.
    const struct { FiltriDocumenti f; const char *where; } casi[] = {
        {{QStringLiteral("Ug"), QStringLiteral("Ma"), QStringLiteral("Mi"), QStringLiteral("Ug"), QStringLiteral("001"), QStringLiteral("100"),
          QStringLiteral("A"), QStringLiteral("31/01/2024"), QStringLiteral("000012")},
         "WHERE (([Causale Magazzino] = '001') AND ([Numero] > 100) AND ([Serie] = 'A') AND ([Data] < #01/31/2024#) AND "
         "([Codice Cliente] = '000012'))"},
        {{QStringLiteral("Ma"), QStringLiteral("Mi"), QStringLiteral("Ma"), {}, QStringLiteral("002"), QStringLiteral("7"), {},
          QStringLiteral("05/02/2024")},
         "WHERE (([Causale Magazzino] > '002') AND ([Numero] < 7) AND ([Data] > #02/05/2024#))"},
        // "Tutti" (or no operator) gives no condition, whatever the value; the
        // series has no operator; the counterparty only "Uguale a".
        {{QStringLiteral("Tu"), QStringLiteral("Tu"), QStringLiteral("Tu"), QStringLiteral("Tu"), QStringLiteral("001"), QStringLiteral("5"),
          QStringLiteral("B"), QStringLiteral("01/01/2024"), QStringLiteral("000012")},
         "WHERE (([Serie] = 'B'))"},
        {{QStringLiteral("Ug"), QStringLiteral("Ug"), QStringLiteral("Ug"), QStringLiteral("Ma"), {}, {}, {}, {}, QStringLiteral("000012")}, ""},
    };
    for (const auto &c : casi) {
        // One kind is enough here, since the conditions name the columns without their table. When
        // the expected condition is empty, the two spaces around it remain in the comparison.
        const QString t = RicercaDocumenti(c.f, QStringLiteral("D"), 0).Sql.testo();
        EXPECT_TRUE(t.endsWith(QStringLiteral("FROM [Documenti di Trasporto] ") + QString::fromUtf8(c.where) + QStringLiteral(" ORDER BY [Numero], [Serie];")))
            << t.toStdString();
    }
}

TEST(RicercheFiltrate, PeriodicContracts)
{
    // Chiave is the contract code filled with spaces to ten places, followed by the customer code.
    // For "CT" and "000012" that is "CT", eight spaces and "000012", so that the two parts can be
    // told apart by position.
    const QString select = QStringLiteral(
        "SELECT [Contratti periodici].[Codice contratto], [Contratti periodici].[Codice Cliente], [Contratti periodici].[Ragione sociale], "
        "[Contratti periodici].[Data contratto], [Contratti periodici].[Data attivazione], [Contratti periodici].[Data ultima fatturazione], "
        "[Contratti periodici].[Descrizione contratto], [Contratti periodici]![Codice contratto]+Space(10-Len([Contratti periodici]![Codice contratto]))"
        "+[Contratti periodici]![Codice Cliente] AS Chiave FROM [Contratti periodici]");
    // One filter is filled at a time: contract code, customer code, name. Each is matched anywhere
    // in its column, and the list is sorted by that same column; with no filter it is sorted by
    // contract code.
    const struct { FiltriContratti f; const char *resto; } casi[] = {
        {{}, "  ORDER BY [Contratti periodici].[Codice contratto];"},
        {{QStringLiteral("CT")}, " WHERE (([Contratti periodici].[Codice contratto] Like '*CT*')) ORDER BY [Contratti periodici].[Codice contratto];"},
        {{{}, QStringLiteral("12")}, " WHERE (([Contratti periodici].[Codice cliente] Like '*12*')) ORDER BY [Contratti periodici].[Codice cliente];"},
        {{{}, {}, QStringLiteral("Ros")}, " WHERE (([Contratti periodici].[Ragione sociale] Like '*Ros*')) ORDER BY [Contratti periodici].[Ragione sociale];"},
    };
    for (const auto &c : casi) {
        const Richiesta r = RicercaContrattiPeriodici(c.f);
        EXPECT_EQ(r.Sql.testo(), select + QString::fromUtf8(c.resto));
        EXPECT_EQ(r.Titolo, QStringLiteral("Ricerca contratti periodici"));
        // Chiave is the eighth column of the select, counted from 1, and it is what identifies the
        // contract chosen.
        EXPECT_EQ(r.ColonnaCodice, 8);
        // The builder takes no screen width and leaves the form's width unset, unlike the other
        // filtered lookups. It asks for no filter button either.
        EXPECT_FALSE(r.LarghezzaForm);
        EXPECT_FALSE(r.PulsanteFiltri);
    }
}

TEST(RicercheFiltrate, TypedTextIsBoundNeverPastedIntoTheStatement)
{
    // The statement that runs holds a placeholder; what the user reads holds
    // the text, an apostrophe doubled.
    const Richiesta r = RicercaCodiceDescrizione(Archivio::Pagamenti, QStringLiteral("l'a') OR (1=1"));
    // The text holds a quote and brackets that would close the condition if it were pasted. The
    // placeholder has no quotes around it, as it stands for the whole value. The text contains
    // more than digits, so the description is searched.
    EXPECT_EQ(r.Sql.sql, QStringLiteral("SELECT Pagamenti.[Codice Pagamento], Pagamenti.[Descrizione Pagamento], Pagamenti.[Tipo Pagamento] "
                                        "FROM Pagamenti WHERE ((Pagamenti.[Descrizione Pagamento] Like ?)) ORDER BY Pagamenti.[Descrizione Pagamento];"));
    // The asterisks belong to the bound value and not to the statement, because `Like ?` takes its
    // whole pattern from the parameter. The apostrophe is single here: doubling it is needed only
    // where the text is written between quotes.
    EXPECT_EQ(r.Sql.valori, QVector<vb::Variant>{QStringLiteral("*l'a') OR (1=1*")});
    // In the readable text the value sits between quotes with its apostrophe doubled, so `l'a')`
    // is shown as `l''a'')` and the bracket after it is still part of the string.
    EXPECT_TRUE(r.Sql.testo().contains(QStringLiteral("Like '*l''a'') OR (1=1*'))")));
    // The supplier of an article is bound at each of its four places; a
    // document number as a number.
    FiltriArticoli f;
    f.FornitoreFin = QStringLiteral("0'4");
    // Placeholders are matched by position, so a value used in four places has to be listed four
    // times. Listing it once would leave three of them without a value.
    EXPECT_EQ(RicercaArticoli(f, 0).Sql.valori, QVector<vb::Variant>(4, QStringLiteral("0'4")));
    FiltriDocumenti d{{}, QStringLiteral("Ug"), {}, {}, {}, QStringLiteral("123")};
    // The number is typed as text but bound as the integer 123, since [Numero] is compared as a
    // number. The causal and the customer code, by contrast, are written between quotes in the
    // cases above.
    EXPECT_EQ(RicercaDocumenti(d, QStringLiteral("D"), 0).Sql.valori, QVector<vb::Variant>{vb::Variant(123LL)});
    // A question mark within the text or the names stays as it is.
    Istruzione i{QStringLiteral("SELECT '?', [a?] FROM T WHERE (x = ?) AND (y = ?)"), {QStringLiteral("?"), 2.5}};
    // Of the four question marks, only the two outside quotes and square brackets are
    // placeholders. The first value is itself a question mark and must not be taken for the next
    // placeholder, or 2.5 would end up inside it. Numbers are written without quotes and with a
    // point for the decimals.
    EXPECT_EQ(i.testo(), QStringLiteral("SELECT '?', [a?] FROM T WHERE (x = '?') AND (y = 2.5)"));
}

// The list is read from element 1, and element 0 is ignored whatever it holds. Reading stops at
// the first element that is empty, made only of spaces, or null, so a later condition such as "(c
// = 3)" is not used. With nothing to join the result is an empty text, without WHERE.
TEST(RoutineRicerca, MakeSqlCondizioneJoinsUpToTheFirstEmptyElement)
{
    using V = QVector<vb::Variant>;
    Ricerca r;
    const struct { V elementi; const char *clausola; } casi[] = {
        {{QString(), QStringLiteral("(a = 1)"), QStringLiteral("(b = 2)"), QString(), QStringLiteral("(c = 3)")}, "WHERE ((a = 1) AND (b = 2))"},
        {{QString(), QStringLiteral("(a = 1)"), QStringLiteral("   "), QStringLiteral("(c = 3)")}, "WHERE ((a = 1))"},
        {{QString(), QStringLiteral(" (a = 1) "), QString()}, "WHERE ( (a = 1) )"},
        {{QStringLiteral("(zero)"), QString(), QStringLiteral("(b = 2)")}, ""},
        {{QString(), vb::Variant::null()}, ""},
    };
    for (const auto &c : casi) {
        // The call gets a copy, which is then compared with the case to show that the list comes
        // back unchanged. An element is trimmed only to decide whether it is empty: " (a = 1) "
        // keeps its spaces in the clause.
        V elementi = c.elementi;
        EXPECT_EQ(r.MakeSqlCondizione(elementi), vb::Variant(QString::fromUtf8(c.clausola)));
        EXPECT_EQ(elementi, c.elementi);   // only read
    }
    // A list that does not end with an empty element is read past its end.
    for (V v : {V{}, V{QString()}, V{QString(), QStringLiteral("(a = 1)")}}) {
        // The three lists are an empty one, one with only the ignored element, and one whose
        // single condition has no empty element after it. Each must raise error 9, the VB number
        // for a subscript out of range. If nothing is raised the next statement records a failure
        // with the size of the list.
        try {
            r.MakeSqlCondizione(v);
            ADD_FAILURE() << v.size();
        } catch (const dao::DaoError &e) {
            EXPECT_EQ(e.Number(), 9);
        }
    }
    V cento(101, QStringLiteral("(x)"));
    // The list has elements 0 to 100 and none is empty, yet no error is raised: reading ends after
    // element 100. The hundred conditions from 1 to 100 are joined by 99 ANDs.
    EXPECT_EQ(r.MakeSqlCondizione(cento).toString().count(QStringLiteral(" AND ")), 99);
    // GetCambio is called through a clsRicerca reference to the same object, and returns 0 for
    // this currency.
    EXPECT_EQ(static_cast<clsRicerca &>(r).GetCambio(QStringLiteral("EUR")), 0);
}

TEST(RoutineRicerca, DigitsAndAmounts)
{
    // Only the digits 0 to 9 count as digits: a space at either end, a sign, a point and the
    // Arabic numerals of the last case do not. An empty text contains nothing that is not a digit,
    // so the answer is false, and a caller has to test for emptiness separately.
    const struct { const char *testo; bool nonCifre; } cifre[] = {
        {"000123", false}, {"12.5", true}, {"12 ", true}, {"", false}, {" 1", true}, {"-1", true}, {"١٢", true},
    };
    for (const auto &c : cifre)
        EXPECT_EQ(ContieneNonCifre(QString::fromUtf8(c.testo)), c.nonCifre) << c.testo;
    // What cannot be read as an amount gives 0 and not an error: null, an empty text, letters. A
    // number followed by letters is read as far as it goes, so "12abc" is 12. The point separates
    // thousands and the comma decimals, so "1.234,5" is 1234.5.
    const struct { vb::Variant valore; double importo; } importi[] = {
        {vb::Variant::null(), 0}, {QString(), 0}, {QStringLiteral("abc"), 0}, {QStringLiteral("000123"), 123},
        {QStringLiteral("12abc"), 12}, {QStringLiteral("1.234,5"), 1234.5}, {42, 42},
    };
    // Comparing doubles for equality works here because the expected amounts are whole numbers or
    // end in .5, which a double holds exactly. A case such as 0.1 would need a tolerance if the
    // conversion took another path.
    for (const auto &i : importi)
        EXPECT_EQ(ValoreValuta(i.valore).toDouble(), i.importo) << i.valore.toString().toStdString();
}
