#pragma once
// The listing of a registry table: the whole table in key order on a
// recordset of its own, in the report frame (title box, print date and page
// number, column headings, the rule and the owner line closing every page
// that another follows), one or more fixed-pitch lines per record, to the
// destination the user chooses. A window's listing is data: its table, its
// frame, the lines of a record and the texts of its messages.
#include "FunzioniComuniStampa.h"
#include "Testi.h"
#include "dao.h"
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace registries {

// A fixed-width slot of a line: the text left-aligned, padded with blanks
// or cut at the width; right-aligned for a code or a date. A number or an
// amount is never cut: it goes into its slot whole (FunzioniComuni::Cifre).
QString Colonna(const QString &testo, int larghezza);
QString ColonnaDestra(const QString &testo, int larghezza);
// A field's slot: its value as FormattaCampo shows it, empty for Null.
QString Colonna(const dao::Field &campo, int larghezza);

// Lines printed together: the page is checked before the first of them (see
// ReportConCornice::Gruppo); a record prints one group or several.
struct GruppoListato {
    QVector<FunzioniComuni::RigaReport> righe = {};
    bool intero = false;
};

struct Listato {
    QString tabella = {};                              // read whole in the order of `indice`
    QString indice = QStringLiteral("PrimaryKey");
    FunzioniComuni::CorniceReport cornice = {};        // title, width, headings, lines a page, rule
    std::optional<double> offsetY = {};                // the vertical origin offset, when not the usual 5 mm
    std::optional<double> offsetX = {};                // the horizontal one, when not the usual 7 mm
    // The groups of lines of the record the recordset stands on.
    std::function<QVector<GruppoListato>(dao::Recordset &)> righe = {};
    // Lines after the last record, when a line was printed.
    std::function<QVector<GruppoListato>()> chiusura = {};
    // The status-bar text while a record is printed; none: the bar is left alone.
    std::function<QString(dao::Recordset &)> avanzamento = {};
    // The messages: an empty table, nothing printed by the end, an error.
    QString vuota = QString(Testi::kNessunDatoTabellaVuota);
    QString titoloVuota = {};
    QString titoloNessunDato = {};
    QString errore = QString(Testi::kErroreStampante);
    QString titoloErrore = {};
    // An error message made of the error's number and description instead of `errore`.
    std::function<QString(int numero, const QString &descrizione)> testoErrore = {};
};

// How a listing ended.
enum class EsitoListato {
    Annullato,     // the destination refused, or the page check refused (32755): no message
    TabellaVuota,  // the table had no record: its message shown
    NessunaRiga,   // no line was printed: "Nessun dato da stampare", the document discarded
    Stampato,      // delivered to the destination
    Errore,        // the error message shown, the document discarded
};

// Runs a listing: the destination dialog, the page check (29.66 x 20.96 cm),
// the records, the delivery. The hourglass shows while it runs; read locks
// are released at the end.
EsitoListato StampaListato(const Listato &listato);

} // namespace registries
