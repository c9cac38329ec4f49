#pragma once
// Code fields: a text field holding the key of another archive. F4 and a
// click on the field's link label open the lookup list of the archive, F5
// opens the archive's own registry window through the main window's menu,
// and leaving a numeric code field whose text holds a non-digit opens the
// list searching that text. A list closed without a choice changes nothing:
// the field keeps its text and the focus, and no check runs.
#include "clsRicerca.h"
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;
namespace vb { class Errore; }
namespace dao { using DaoError = vb::Errore; }

namespace ModFormattazioneCampi {

// The one lookup server of the program, created on first use.
inline std::unique_ptr<clsRicerca> ServerRicerca;
// The server, created now when there is none or when `nuovo` asks for a
// fresh one. A missing server library throws dao::DaoError 429.
clsRicerca &ServerRicercaPronto(bool nuovo = false);

// A lookup method called with the typed text and the company database.
using MetodoRicerca = std::function<QString(clsRicerca &server, const QString &testo, const QString &nomeDBase)>;
// The usual form: a method of three texts and its archive selector.
MetodoRicerca Metodo(QString (clsRicerca::*metodo)(const QString &, const QString &, const QString &),
                     const QString &tipoArchivio = {});

// The F4 step up to the result: LostFocus_Campo on the field, RicercaInCorso
// true around the call, the field's text replaced by the chosen code (empty
// when the list was confirmed on no row). A list closed without a choice
// leaves the field as it was: false. Errors reach the caller, with
// RicercaInCorso false again.
bool RicercaCampo(QWidget &campo, const MetodoRicerca &metodo, bool nuovoServer = false);
// The answer of a lookup called on the program's server (a list whose
// answer a window takes apart itself): the chosen text, or nothing when the
// list was closed without a choice.
std::optional<QString> Scelta(const QString &risposta);

// Runs the command of the main window's menu item of that name (an archive's
// registry window for F5), as choosing it from the menu does. The field that
// has the focus is not left for the window the command opens: its leave check
// waits until the user moves from it within its own window.
void EseguiVoceMenu(const QString &voce);

// The convention of one code field, wired on its events (forms::eventi).
struct CampoCodice {
    QLineEdit *campo = nullptr;
    QLabel *etichetta = nullptr;      // its link label (lblCod...), or none
    MetodoRicerca ricerca{};
    QString voceMenu{};               // F5: the main window's item of the archive's registry window
    QString suggerimento{};           // the hint in the status bar while the field has the focus
    bool numerico = false;            // codes of digits only
    // The key field of a registry window: it cannot be left empty or zero
    // (unless the mouse is on its label), and after a lookup the focus moves
    // on instead of coming back.
    bool chiave = false;
    bool nuovoServer = false;         // each lookup on a newly created server
    // The field's own check when it is left, after LostFocus_Campo: reads the
    // record behind the code and fills the fields that depend on it.
    std::function<void()> convalida{};
    // A lookup whose answer carries more than the field's code (a bank and its
    // agency): the answer is handed here instead of the leave check, which
    // takes it apart, fills the fields and gives the focus back itself. A
    // list closed without a choice hands nothing.
    std::function<void(const QString &risposta)> risposta{};
    // A failed lookup (429 when there is no lookup server); by default
    // "Errore non gestito. Codice: " and the number, titled with the window.
    std::function<void(const dao::DaoError &)> errore{};
};
void ImpostaCampoCodice(const CampoCodice &codice);

} // namespace ModFormattazioneCampi
