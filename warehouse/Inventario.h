#pragma once
// The inventory at a date without its window: the station's private copy of
// the company database brought back to the date, the work table "Inventario
// Tmp" of the view, and the pages of the inventory book (summary or
// detailed, with the totals of the seven methods).
#include "FunzioniComuniStampa.h"
#include "MetodiInventario.h"
#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <functional>

namespace forms { class Form; }

namespace warehouse {

// Brings the stock records of the open database (the private copy) to the
// end of `data`, in one transaction, so that they are what the movements up
// to the date give in registration order. An article whose movements after
// the date can all be taken back has them posted reversed, newest first: the
// cost grows with the movements after the date only. Every article gets the
// last and previous purchase costs its purchases up to the date give in
// registration order (FunzioniComuni::CostiAcquistoAllaData), as the closing
// of that date rebuilds them, whatever order they were saved in: none when
// its only purchases were after the date; its own when it has no purchase at
// all. An article with a later movement that sets or zeroes
// a stock figure (the opening movement of a year-end closing), which no
// reversal takes back, is rebuilt as the closing rebuilds the stock: from
// nothing (purchase data too, not the loads of the last month), with its
// movements up to the date (and those without a date) posted in registration
// order; after movement compactions, from the figures recorded at their
// limit (AzzeraArchivi::ProgressiviCompattamento), the last two costs too,
// a date of a year the compactions reached included. A date before the
// limit of a movement compaction is refused in words: the movements it
// removed after the date would be in no reversal; so is a date of a year a
// compaction that recorded no figures (an earlier version's) reached, whose
// articles cannot be rebuilt. The LIFO and FIFO layers lose the years closed since the date's
// fiscal year, as they stood then (FunzioniComuni::StratiPrimaDellaChiusura).
// `avanzamento` gets the status texts and the progress (0-100). A posting
// that fails rolls everything back and gives false after the message
// "Errore durante la generazione degli storni del " and the movement's date:
// nothing is shown or printed on wrong figures.
bool RicalcolaSaldiComag(const QDate &data, const forms::Form &finestra,
                         const std::function<void(const QString &, int)> &avanzamento = {});

// The selection of the view and the print; an empty field selects all.
struct FiltriInventario {
    QString daCodice, aCodice, gruppo, sottogruppo, fornitore;
    QString metodo = QStringLiteral("PP");
    bool articoliZero = false;        // "Articoli con esistenza <= 0"
    bool senzaSegnalazioni = false;   // "Senza segnalazioni (stampa fiscale)"
    bool analitica = false;
    QString dataInventario;           // as shown in the heading
};

// Drops "Inventario Tmp" (errors ignored).
void EliminaTabellaInventarioTMP();
// Builds "Inventario Tmp" from the stock records selected (filters bound as
// parameters): the stock on hand summed on the quantities' digits
// (GiacenzaEsatta.h), a row whose stock is not above 0 left out unless
// `articoliZero`; values each row by the method (the value rounded once to
// the company's amount decimals, as the book prints it; the unit value
// unrounded) and gives the total value, the sum of the rows' values.
double CostruisciInventarioTmp(const FiltriInventario &filtri);

// One printed line; headings are bold. A figure longer than its columns
// leaves them blank in the text and is one of the fields, printed whole over
// them (FunzioniComuni::StampaRigaConCampi).
struct RigaStampa {
    QString testo;
    bool grassetto = false;
    QVector<FunzioniComuni::CampoRiga> campi = {};
};
using PaginaStampa = QVector<RigaStampa>;

struct StampaInventarioDati {
    QVector<PaginaStampa> pagine;        // the totals page last
    int articoli = 0;                    // article lines printed
    bool anagraficaVuota = false;
    std::array<double, 7> totali{};      // in the order of MetodiInventario(); sums of the values as printed
};
// The pages of the inventory book for the filters, in article-code order
// over the article registry. `avanzamento` gets the status text per article.
StampaInventarioDati PagineInventario(const FiltriInventario &filtri,
                                      const std::function<void(const QString &)> &avanzamento = {});

// The pages drawn on a started document, page after page.
void DisegnaInventario(clsTiplex &t, const StampaInventarioDati &dati);

// The print with its destination dialog and messages (titled with `titolo`).
// False when nothing was printed.
bool StampaInventario(const FiltriInventario &filtri, const QString &titolo,
                      const std::function<void(const QString &)> &avanzamento = {});

} // namespace warehouse
