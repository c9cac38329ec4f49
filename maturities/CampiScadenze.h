#pragma once
// The fields the maturity windows share: the exchange rate, the series, the
// dates, the customer's bank and agency, and the currency that the amount
// boxes follow.
#include "prompter.h"
#include <QDate>
#include <functional>
#include <QString>

class QLabel;
class ValutaBox;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class QWidget;
namespace FunzioniComuni { struct Scadenza; class RecordLetto; }

namespace Scadenze {

// The exchange-rate field: digits, Backspace and one decimal comma (a
// second comma beeps and is dropped).
void KeyPress_Cambio(QLineEdit &campo, int &keyAscii);
// Leaving it: rewritten with the company's exchange-rate decimals (empty
// stays empty); white with a currency, the button face without.
void LostFocus_Cambio(QLineEdit &campo, bool conValuta);
// The rate a field shows as a number (an empty or 0 rate is 1).
double Cambio(const QLineEdit &campo);

// A document series: letters and Backspace (any other key beeps and is
// dropped), yellow while it has the focus, upper case and white after; the
// hint in the status bar.
void ImpostaCampoSerie(QLineEdit &campo, const QString &suggerimento);

// A masked date field that proposes today's date when it gets the focus
// empty, and writes its hint.
void ImpostaDataProposta(QLineEdit &campo, const QString &suggerimento);
// The date of a masked date field; not valid when empty or no date.
QDate DataCampo(const QLineEdit &campo);
QString TestoData(const QDate &data);   // "dd/mm/yyyy", "" for none

// A text field as wide as the few characters it holds (a code, a series).
void LarghezzaCodice(QLineEdit &campo);

// A field's hint in the status bar (none when empty) and the common focus
// look (a numeric entry control keeps its own).
void ImpostaSuggerimento(QWidget &campo, const QString &suggerimento);

// The bank and agency of a customer's bank ("Banche Clienti"): the codes
// zero-padded to 5 and checked on leaving, F4 on either opens the banks'
// list, whose line gives the bank (characters 1-5) and the agency (7-11).
struct CampiBanca {
    QLineEdit *banca = nullptr;
    QLineEdit *descrizioneBanca = nullptr;
    QLineEdit *agenzia = nullptr;
    QLineEdit *descrizioneAgenzia = nullptr;
};
// Digits only, the hints, F4, the leave checks.
void ImpostaCampiBanca(const CampiBanca &c);
// The bank and agency a counterparty record names, with their descriptions.
void RiempiBanca(const CampiBanca &c, const FunzioniComuni::RecordLetto &controparte);
// The checks on leaving: an empty bank empties its description and the
// agency; a bank not in the archive (sought with the agency " ") says so and
// keeps the focus; an agency not there is emptied. False after a message.
bool ConvalidaBanca(const CampiBanca &c);
bool ConvalidaAgenzia(const CampiBanca &c);
// F4 (or the bank label's click): the bank code zero-padded, the banks'
// list, then the chosen bank and, when the line has one, the agency, each
// checked; the focus on the bank.
void RicercaBanca(const CampiBanca &c);

// The company bank a list is presented to ("Banche Azienda") and its
// branch: digits only, the hints, F4 (or the label's click) on the company
// banks with "-D" in the field while the list is open, the codes
// zero-padded to 5; leaving the branch shows the bank's description, or says
// "CODICE BANCA non in archivio!" and sends the user back to the bank.
// An empty code empties the other code and the description.
struct CampiBancaPresentazione {
    QLabel *etichetta = nullptr;
    QLineEdit *banca = nullptr, *agenzia = nullptr, *descrizione = nullptr;
    QString suggerimentoBanca, suggerimentoAgenzia;
};
void ImpostaBancaPresentazione(QWidget &finestra, const CampiBancaPresentazione &c);

// The currency of the amounts a window shows, with its description and
// rate: an empty code leaves the rate at 1 (disabled) and the amount boxes
// at the company's decimals; a code not in "Valute" says so (`nonInArchivio`
// titled `titolo`), keeps the focus and gives the company's decimals; a code
// unchanged since the field got the focus does nothing more; a new one fills
// description and rate and enables the rate, which takes the focus when the
// currency is being left (not when a window fills the currency itself), and
// the amount boxes take the currency's decimals.
struct CampiValuta {
    QLineEdit *codice = nullptr;
    QLineEdit *descrizione = nullptr;
    QLineEdit *cambio = nullptr;
    QString nonInArchivio;
    QString titolo;
};
void ConvalidaValuta(QWidget &finestra, const CampiValuta &c);

// The code field of the counterparty (digits, F4 on the customers' or the
// suppliers' list as `fornitore` says, the hint) and of the currency (F4 on
// the currencies, its label opening the list too); `convalida` on leaving.
void ImpostaCodiceCliFor(QLineEdit &campo, std::function<bool()> fornitore, std::function<void()> convalida);
void ImpostaCodiceValuta(QLineEdit &campo, QLabel *etichetta, std::function<void()> convalida);

// A code field of a registry (customers, suppliers, agents) left: padded to
// six digits; an empty code (and, with `zeroVuoto`, "000000") empties the
// field and the name; any other is sought in `tabella` and its "Ragione
// Sociale" shown, or `nonInArchivio` titled `titolo` sends the user back to
// the field. A database error says "Errore non gestito. Codice: " titled
// `titoloErrore`. False after a message.
bool ConvalidaCodiceAnagrafica(QLineEdit &codice, QLineEdit &ragione, const QString &tabella,
                               const QString &nonInArchivio, const QString &titolo, const QString &titoloErrore,
                               bool zeroVuoto = false);

// An option button of a frame, by its name.
QRadioButton *Opzione(QWidget *parent, const QString &nome, const QString &testo);
// A print window's own status bar "stbStato"; `pannello` its first panel.
QStatusBar *BarraStato(QWidget *finestra, QLabel *&pannello);

// The text and amount fields of the maturity windows: a text field as wide
// as its few characters when it holds ten or fewer, an amount box of 15.
QLineEdit *CampoTesto(QWidget *parent, const QString &nome, int lunghezza);
ValutaBox *CampoImporto(QWidget *parent, const QString &nome);

} // namespace Scadenze
