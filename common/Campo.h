#pragma once
// A record window's fields as a table. Each row names a control of the
// window, the stored field it shows, how the value travels between the two,
// its label, its status-bar hint, the message when a mandatory field is
// empty and the value a new record starts with. The window creates, reads,
// writes, clears and checks its fields through the table, and every bound
// control marks the record as modified when the user changes it.
//
//   const Campo kCampi[] = {
//       {.controllo = "txtCodiceNazione", .campo = "Codice Nazione", .tipo = TipoCampo::Maiuscolo,
//        .lunghezza = 3, .etichetta = "Codice nazione", .chiave = true},
//       {.controllo = "cmbArea", .campo = "Area Nazione", .tipo = TipoCampo::IndiceCombo,
//        .etichetta = "Area nazione", .voci = {"Italiana", "Comunitaria", "Extra-comunitaria"}},
//   };
#include "variant.h"
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

class QWidget;
class QLineEdit;
namespace dao { class Recordset; struct RecordsetImpl; }

namespace FunzioniComuni {

// How a value travels between the record and the control.
enum class TipoCampo {
    Testo,          // a text box; the text as typed
    TestoRifilato,  // a text box; written without blanks around it
    Maiuscolo,      // a text box; written trimmed and in upper case (codes)
    Numero,         // a text box; the value as FormattaCampo shows it, written as a number (empty is 0), or as stored while shown (NumeroDaScrivere)
    NumeroFacoltativo, // as Numero, for a number that may be missing (a reference): empty is written Null
    Flag01,         // a check box over a whole number: 1 ticked, 0 not
    FlagAssoluto,   // a check box over a Yes/No field: any value but 0 (True is -1) shows ticked
    Data,           // a masked date box "__/__/____", written as a date or Null when empty
    IndiceCombo,    // a fixed list: its index stored as a whole number; Null shows the first item
    Memo,           // a text box of several lines; the text as typed
};

struct Campo {
    QString controllo;                // the control's name ("txtDescrizioneNazione", "txtImporto(3)")
    QString campo = {};               // the stored field; empty for a control the record does not keep
    TipoCampo tipo = TipoCampo::Testo;
    int lunghezza = 0;                // longest text of a text box or a box of several lines (0: no limit)
    QString etichetta = {};           // the label beside the control, the caption of a check box
    QString suggerimento = {};        // the status-bar hint while the control has the focus
    QString obbligatorio = {};        // the message when it is empty; mandatory rows are checked in order
    bool chiave = false;              // a part of the record's key, in the key's order
    QStringList voci = {};            // the items of a fixed list
    QString predefinito = {};         // a new record's value: a text, a list index, "1" for a ticked box;
                                      // a box the record does not keep shows it whenever it is cleared
    QString cornice = {};             // the frame (group box) the row lies in, by name; none: the window's body
    // A control of the window's own kind (a numeric entry control, a text box
    // with a mask), made instead of the kind's usual one; named by the table.
    std::function<QWidget *(QWidget *genitore)> crea = {};
    QString tooltip = {};             // shown while the mouse rests on the control
    // Laid on the line of the row before, after its control (a code's
    // description, the second box of a pair, a field short enough to stand
    // beside another), with its own label before it when it has one.
    bool accanto = false;
};

// A row of a fixed table as constant data: a window whose rows are all known
// when it is compiled writes them as a constexpr array of these (the same
// designated fields as Campo; a text not given stays a null text, as in
// Campo) and turns them into Campo rows with Campi().
struct CampoFisso {
    const char *controllo;
    const char *campo = nullptr;
    TipoCampo tipo = TipoCampo::Testo;
    int lunghezza = 0;
    const char *etichetta = nullptr;
    const char *suggerimento = nullptr;
    const char *obbligatorio = nullptr;
    bool chiave = false;
    std::initializer_list<const char *> voci = {};
    const char *predefinito = nullptr;
    const char *cornice = nullptr;
    QWidget *(*crea)(QWidget *genitore) = nullptr;
    const char *tooltip = nullptr;
    bool accanto = false;
};

// The rows of a constant table, in its order.
QVector<Campo> Campi(std::span<const CampoFisso> righe);

// The control a row names in the window, or nullptr.
QWidget *ControlloCampo(const QWidget &finestra, const Campo &c);
// A new control of the row's kind, named as the row says, child of `genitore`.
QWidget *CreaControllo(QWidget *genitore, const Campo &c);

// A masked date box that holds what is no date: part of one typed
// ("3_/__/____"), or a day the calendar lacks. An empty box is no such box.
bool DataNonValida(const QWidget &controllo);

// The text of a control as the user sees it (a masked box with its prompt
// characters), the index of a list, "1"/"0" for a check box.
QString TestoControllo(const QWidget &controllo);
// True when the control holds nothing: the text compared as typed, without
// trimming; a masked date with no digit; a list with no item chosen.
bool ControlloVuoto(const QWidget &controllo);
// Writes a text box unless it shows `testo` already (an empty text: a masked
// box showing its separators alone) and holds nothing the user typed: writing
// it again would only run the box's change handling and put the caret at the
// end.
void ScriviSeDiverso(QLineEdit &casella, const QString &testo);
// Runs `azione` whenever the control's value changes, by the user or by the
// program (the owner of the connection is `contesto`); a text box's text
// changes when it differs from the one last seen (forms::AlCambioDelTesto).
void AllaModifica(QWidget &controllo, QObject *contesto, const std::function<void()> &azione);
// Runs `azione` at every change the user makes to the control
// (forms::ModificaDellUtente): not at a value the window reads, copies or
// reformats (a number formatted as the box is left, a description filled).
void AllaModificaDellUtente(QWidget &controllo, QObject *contesto, const std::function<void()> &azione);

// The rows of one window, over its controls.
class TabellaCampi {
public:
    TabellaCampi() = default;
    TabellaCampi(QWidget *finestra, QVector<Campo> campi);

    const QVector<Campo> &Campi() const { return campi_; }
    QWidget *Controllo(const Campo &c) const;
    QWidget *Controllo(const QString &nome) const;
    // The key rows, in the key's order.
    QVector<const Campo *> Chiave() const;

    // Each bound row's control from the record: text through FormattaCampo
    // (empty for Null), lists through ValoreCampo (the first item for Null),
    // dates "dd/mm/yyyy". Key rows are read only with `chiavi`. A text row
    // whose control `rinviati` names is not shown: its text goes there, for
    // the window to show once its own reads have not replaced it.
    void Leggi(const dao::Recordset &rs, bool chiavi = false, QHash<QString, QString> *rinviati = nullptr) const;
    // Every bound row into the record, the key rows as shown.
    void Scrivi(dao::Recordset &rs) const;
    // Text boxes emptied (a box the record does not keep back to its
    // `predefinito`, a fixed text), lists back to their first item, boxes
    // unticked; key rows only with `chiavi`.
    void Azzera(bool chiavi = false) const;
    // The values a new record starts with (rows that give one).
    void Predefiniti() const;
    // The first mandatory row whose control is empty, or date row that holds
    // no date (DataNonValida): beep, its message ("Data non valida." for a
    // date that is not mandatory; exclamation, `titolo`), the focus on it
    // when it can take it; false. True when every mandatory row is filled
    // and every date is one or empty.
    bool VerificaObbligatori(const QString &titolo) const;
    // Runs `azione` at every change the user makes to a bound control that is
    // not a key (forms::ModificaDellUtente): not at a value the window reads,
    // copies or reformats.
    void AllaModifica(QObject *contesto, const std::function<void()> &azione) const;

private:
    // The control of row `riga`, as Controllo gives it.
    QWidget *controlloRiga(qsizetype riga) const;
    // Where a row's field stands in the recordset: its place, as Fields(i)
    // takes it, its type and the name read there.
    struct Posto {
        int colonna = -1;
        int tipo = 0;
        QString nome;
    };
    // The places of the fields in `rs`: kept while the same recordset is read
    // or written; another one (another table, the table opened again) finds
    // them all again.
    void riconosci(const dao::Recordset &rs) const;
    // The place of the field of row `riga` in the recordset recognised: found
    // by name the first time, then taken where it was found while the name
    // there is the one sought. A field the record does not have raises as
    // Fields(name) does.
    const Posto &posto(const dao::Recordset &rs, qsizetype riga) const;

    QWidget *finestra_ = nullptr;
    QVector<Campo> campi_;
    // The recordset the places were found in, and the places, by row.
    mutable std::weak_ptr<dao::RecordsetImpl> recordset_;
    mutable QVector<Posto> posti_;
    // The controls found by name, kept: a window reads and writes its whole
    // table at every load and save.
    mutable QHash<QString, QPointer<QWidget>> trovati_;
    // The same by row, for the rows of the table.
    mutable QVector<QPointer<QWidget>> perRiga_;
};

} // namespace FunzioniComuni
