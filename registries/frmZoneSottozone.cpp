/*
 * Edits zones and sub-zones kept in one table, where a zone is the row whose sub-zone code is
 * blank. Both levels share the screen, and the sub-zone code field decides which row is read and
 * which description is written. A zone is loaded first and only a stored one opens the sub-zone
 * fields; entering the sub-zone's description then loads that row. Both loads go through
 * caricaRiga, which records the key in caricata_ so that coming back to the description does not
 * read over its edits.
 */
#include "frmZoneSottozone.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "modRete.h"
#include "prompter.h"
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace registries;
namespace mfc = ModFormattazioneCampi;

namespace {

// One column holds the description of either level, so the reading, the writing and the listing
// all use this name.
const QString kDescrizioneZoneSottozone = QStringLiteral("Descrizione");

// The descriptions and the sub-zone code are written by the window: which
// description goes into the row depends on the level edited.
constexpr CampoFisso kCampiZoneSottozoneFissi[] = {
    {.controllo = "txtCodiceZona", .campo = "Codice Zona", .tipo = TipoCampo::Maiuscolo, .lunghezza = 2, .etichetta = "Zona",
     .suggerimento = " Digitare il codice zona da inserire o da visualizzare.",
     .obbligatorio = "Il codice zona e' un campo obbligatorio.", .chiave = true},
    {.controllo = "txtDescrizioneZona", .lunghezza = 30, .etichetta = "Descrizione",
     .suggerimento = " Digitare la Descrizione della zona", .obbligatorio = "La descrizione zona e' un campo obbligatorio."},
    {.controllo = "txtCodiceSottozona", .lunghezza = 3, .etichetta = "Sottozona",
     .suggerimento = " Digitare il codice della sottozona da inserire o da visualizzare.", .cornice = "fraChiave"},
    {.controllo = "txtDescrizioneSottozona", .lunghezza = 30, .etichetta = "Descrizione",
     .suggerimento = " Digitare la Descrizione del sottozona", .cornice = "fraChiave"},
    {.controllo = "txtNote1", .campo = "Note 1", .lunghezza = 50, .etichetta = "Note"},
    {.controllo = "txtNote2", .campo = "Note 2", .lunghezza = 50},
    {.controllo = "txtLibero(0)", .campo = "Libero 1", .lunghezza = 1, .etichetta = "Ind. Libero 1"},
    {.controllo = "txtLibero(1)", .campo = "Libero 2", .lunghezza = 1, .etichetta = "Ind. Libero 2"},
};
// The focus handlers take entries 2 and 3 by position for their status messages, so an entry
// inserted before them would shift the texts to the wrong fields.
const QVector<Campo> kCampiZoneSottozone = Campi(kCampiZoneSottozoneFissi);

} // namespace

frmZoneSottozone::frmZoneSottozone()
    : FinestraRegistro({.nome = "frmZoneSottozone", .caption = "Zone/Sottozone", .programma = " Zone Sottozone",
                        .tabella = "Zone Sottozone", .campi = kCampiZoneSottozone, .scorrimento = false, .chiaveDopoListato = true,
                        .centrata = true,
                        .testi = {.erroreCaricamento = QStringLiteral("Errore non gestito. Codice: "),
                                  .erroreSalvataggio = QStringLiteral("Errore non gestito. Codice: ")}})
{
    const auto testo = [this](const char *nome) { return findChild<QLineEdit *>(QLatin1String(nome)); };
    txtCodiceZona = testo("txtCodiceZona");
    txtDescrizioneZona = testo("txtDescrizioneZona");
    txtCodiceSottozona = testo("txtCodiceSottozona");
    txtDescrizioneSottozona = testo("txtDescrizioneSottozona");
    txtNote1 = testo("txtNote1");
    txtNote2 = testo("txtNote2");
    txtLibero[0] = testo("txtLibero(0)");
    txtLibero[1] = testo("txtLibero(1)");
    // The notes show their fifty characters whole.
    for (QLineEdit *n : {txtNote1, txtNote2})
        n->setMinimumWidth(mfc::LarghezzaCampo(*n, 50, false));
    // From here on the label answers only to the new name; a search for lblCodiceSottozona finds
    // nothing.
    if (QWidget *l = findChild<QWidget *>(QStringLiteral("lblCodiceSottozona")))
        l->setObjectName(QStringLiteral("lblSottoZona"));

    // The zone's list: a zone row, or a sub-zone row under its zone.
    forms::eventi(txtCodiceZona).KeyDown = [this](int &k, int shift) {
        if (k == forms::vbKeyF4 && shift == 0)
            txtCodiceZona_F4();
    };
    // The shown code is brought to the same trimmed, upper-case form that ChiaveDigitata uses for
    // the key.
    forms::eventi(txtCodiceZona).LostFocus = [this] {
        txtCodiceZona->setText(txtCodiceZona->text().trimmed().toUpper());
        mfc::ImpostaColoreSfondo(*txtCodiceZona, mfc::ColoreDisabilitato());
    };
    // The descriptions mark the record; the codes do not.
    for (QLineEdit *d : {txtDescrizioneZona, txtDescrizioneSottozona})
        FunzioniComuni::AllaModificaDellUtente(*d, this, [this] { modificato_ = true; });
    forms::eventi(txtDescrizioneZona).LostFocus = [this] { mfc::LostFocus_Colore(*txtDescrizioneZona); };

    forms::Eventi &sottozona = forms::eventi(txtCodiceSottozona);
    sottozona.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(kCampiZoneSottozone[2].suggerimento);
        mfc::GotFocus_Campo(*txtCodiceSottozona);
        // From here on the screen edits a sub-zone.
        FunzioniComuni::DisabilitaControllo(*txtDescrizioneZona);
    };
    sottozona.LostFocus = [this] {
        txtCodiceSottozona->setText(txtCodiceSottozona->text().trimmed().toUpper());
        mfc::LostFocus_Colore(*txtCodiceSottozona);
    };
    forms::eventi(txtDescrizioneSottozona).GotFocus = [this] { txtDescrizioneSottozona_GotFocus(); };
    forms::eventi(txtDescrizioneSottozona).LostFocus = [this] {
        mfc::LostFocus_Colore(*txtDescrizioneSottozona);
    };
    // Entering a note without a sub-zone code brings the screen back to the zone level. n is
    // captured by value because the loop variable is gone when the handler runs.
    for (QLineEdit *n : {txtNote1, txtNote2})
        forms::eventi(n).GotFocus = [this, n] {
            mfc::GotFocus_CampoVar(*n);
            SetCampiZona();
        };
    // Assigning Click replaces the handler set for the button before, so this window's own
    // clearing runs instead.
    forms::eventi(cmdRipristina).Click = [this] { cmdRipristina_Click(); };
}

// Tells the level being edited: true means the zone row. A code made only of spaces counts as
// blank.
bool frmZoneSottozone::sottozonaVuota() const { return txtCodiceSottozona->text().trimmed().isEmpty(); }

Chiave frmZoneSottozone::ChiaveDigitata() const
{
    // The zone row's sub-zone is blank: the engine's collation makes "" and " " one key.
    return {txtCodiceZona->text().trimmed().toUpper(), txtCodiceSottozona->text().trimmed().toUpper()};
}

// These three controls have no campo in the field table, so the window clears them itself. An
// empty caricata_ matches no typed key, because the compared text contains at least the separator,
// and so the next sub-zone is read afresh.
void frmZoneSottozone::dopoAzzeramento()
{
    for (QLineEdit *e : {txtDescrizioneZona, txtCodiceSottozona, txtDescrizioneSottozona})
        e->clear();
    caricata_.clear();
}

// Reads one row for either level; descrizione is the field that receives the shared description
// column. The result is true for a row found, false for none, and nullopt after an error, when the
// screen has already been reset and the caller must stop.
std::optional<bool> frmZoneSottozone::caricaRiga(const Chiave &chiave, QLineEdit *descrizione)
{
    FunzioniComuni::CursoreAttesa();
    try {
        // A missing service is thrown as a DaoError so that it gets the same message and reset as
        // a failed read.
        if (!servizio_)
            throw dao::DaoError(91, QStringLiteral("Variabile oggetto non impostata"));
        const bool trovata = servizio_->Carica(chiave, hWnd(), [this, descrizione](dao::Recordset &rs) {
            campi_.Leggi(rs);
            descrizione->setText(FunzioniComuni::FormattaCampo(rs(kDescrizioneZoneSottozone)).toString());
        });
        // Only a stored row can be deleted.
        cmdCancella->setEnabled(trovata);
        // Recorded even when no row was found, for example "N1|A". Otherwise a new sub-zone would
        // be looked up at each focus on its description, and Localizza_Sottozona would blank the
        // notes typed meanwhile.
        caricata_ = chiave[0].toString() + QLatin1Char('|') + chiave[1].toString();
        // Reset after the fields are filled, so that a row just read counts as unchanged.
        modificato_ = false;
        FunzioniComuni::CursoreNormale();
        modRete::RilasciaBlocchiDB();
        return trovata;
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(Definizione().testi.erroreCaricamento, e.Number(), forms::vbExclamation, Caption());
        modRete::RilasciaBlocchiDB();
        // Nothing half read is kept: back to key mode.
        Azzera_Campi();
        modificato_ = false;
        tornaAllaChiave();
        return std::nullopt;
    }
}

void frmZoneSottozone::Localizza_Zona()
{
    FunzioniComuni::DisabilitaPerTipo(*txtCodiceZona);
    txtCodiceZona->setText(txtCodiceZona->text().trimmed().toUpper());
    // The zone row is the one with a blank sub-zone, so a code left here would make the screen
    // count as editing a sub-zone.
    txtCodiceSottozona->clear();
    const std::optional<bool> trovata = caricaRiga({txtCodiceZona->text(), QString()}, txtDescrizioneZona);
    // caricaRiga has already shown the error and gone back to the key.
    if (!trovata)
        return;
    if (!*trovata) {
        // A new zone starts blank and takes no sub-zones until it is saved.
        campi_.Azzera();
        txtDescrizioneSottozona->clear();
        FunzioniComuni::DisabilitaPerTipo(*txtCodiceSottozona);
        FunzioniComuni::DisabilitaPerTipo(*txtDescrizioneSottozona);
        modificato_ = false;
        return;
    }
    // A stored zone can take sub-zones. Moving the focus to their code also disables the zone's
    // description, through the GotFocus handler set in the constructor.
    FunzioniComuni::AbilitaPerTipo(*txtCodiceSottozona);
    FunzioniComuni::AbilitaPerTipo(*txtDescrizioneSottozona);
    txtCodiceSottozona->setFocus(Qt::OtherFocusReason);
}

void frmZoneSottozone::txtDescrizioneSottozona_GotFocus()
{
    // A sub-zone's description needs its code first, so the focus is sent back there.
    if (sottozonaVuota()) {
        forms::Beep();
        txtCodiceSottozona->setEnabled(true);
        txtCodiceSottozona->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Back on the description of the sub-zone loaded, its edits stay.
    const Chiave k = ChiaveDigitata();
    // After the zone N1 is loaded caricata_ is "N1|"; with sub-zone A typed the key is "N1|A", so
    // the row is read. On the next focus the two are equal and nothing is read.
    if (caricata_ != k[0].toString() + QLatin1Char('|') + k[1].toString())
        Localizza_Sottozona();
    mfc::GotFocus_Campo(*txtDescrizioneSottozona);
    FunzioniComuni::MessaggioStato(kCampiZoneSottozone[3].suggerimento);
}

void frmZoneSottozone::Localizza_Sottozona()
{
    FunzioniComuni::DisabilitaPerTipo(*txtCodiceSottozona);
    txtCodiceSottozona->setText(txtCodiceSottozona->text().trimmed().toUpper());
    // An empty optional does not equal false, so this branch runs only when the row was looked for
    // and not found, not after an error. Until cleared, the four fields still show the values of
    // the row loaded before, usually the zone's.
    if (caricaRiga(ChiaveDigitata(), txtDescrizioneSottozona) == false) {
        // A new sub-zone: the typed description stays, the rest starts blank.
        for (QLineEdit *e : {txtNote1, txtNote2, txtLibero[0], txtLibero[1]})
            e->clear();
        modificato_ = false;
    }
}

// Undoes the move to the sub-zone level when its code was left blank: the sub-zone fields close
// and the zone's description opens again. With a code typed it does nothing, and the notes belong
// to the sub-zone.
void frmZoneSottozone::SetCampiZona()
{
    if (!sottozonaVuota())
        return;
    for (QLineEdit *e : {txtCodiceSottozona, txtDescrizioneSottozona}) {
        FunzioniComuni::DisabilitaControllo(*e);
        e->clear();
    }
    FunzioniComuni::AbilitaControllo(*txtDescrizioneZona);
}

// Writes the two columns that the field table leaves out. With the sub-zone blank the row gets an
// empty code and the zone's description; with "a1" it gets "A1" and the sub-zone's description.
// Typed spaces are stored as an empty code.
void frmZoneSottozone::scriviRecord(dao::Recordset &rs)
{
    const bool zona = sottozonaVuota();
    rs(QStringLiteral("Codice SottoZona")) = zona ? QString() : txtCodiceSottozona->text().trimmed().toUpper();
    rs(kDescrizioneZoneSottozone) = (zona ? txtDescrizioneZona : txtDescrizioneSottozona)->text();
}

registries::Impedimento frmZoneSottozone::impedimentoCancellazione(const Chiave &chiave)
{
    // A zone row: the row after it, in the engine's key order, one of its sub-zones?
    if (chiave.value(1).toString().trimmed().isEmpty()) {
        RecordRegistro zone(Definizione().tabella);
        const QString codice = chiave.value(0).toString();
        bool sottozone = false;
        // With the rows N1 blank, N1 A and N2 blank, the step from N1 lands on N1 A and the delete
        // is refused; the step from N2 reaches the end and it is not. This relies on the blank
        // sub-zone sorting before the others of its zone.
        if (zone.Cerca({codice, QString()})) {
            zone.Recordset().MoveNext();
            // Eof is tested first because past the last row there is no record to read the code
            // from.
            sottozone = !zone.Recordset().Eof()
                        && zone.Recordset()(QStringLiteral("Codice Zona")).Value().toString().trimmed() == codice;
        }
        // Closed before either return, so the recordset is not left open while the message is
        // shown or the base check runs.
        zone.Chiudi();
        if (sottozone)
            return {.testo = QStringLiteral("Non e' possibile cancellare un zona con sottozone!")};
    }
    // Sub-zones, and zones without any, still go through the base class's own checks.
    return FinestraRegistro::impedimentoCancellazione(chiave);
}

void frmZoneSottozone::cmdRipristina_Click()
{
    // The second button, No, is the default, so pressing Enter by habit keeps the typed data.
    if (FunzioniComuni::Avviso(QString(FunzioniComuni::Testi::kDatiModificati) + QLatin1Char('\r') + QString(registries::Testi::kVuoiRipristinare),
                               forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, Caption())
        != forms::vbYes)
        return;
    // The screen is cleared, stored zone or not.
    Azzera_Campi();
    // The zone's description may have been disabled by work on a sub-zone, so it is opened again
    // for the next zone.
    FunzioniComuni::AbilitaPerTipo(*txtDescrizioneZona);
    tornaAllaChiave();
    modificato_ = false;
}

// Fills the key from the search list and then moves the focus on, so that the zone and, if one was
// picked, the sub-zone get loaded.
void frmZoneSottozone::txtCodiceZona_F4()
{
    const QString digitato = txtCodiceZona->text();
    mfc::LostFocus_Campo(*txtCodiceZona);
    QString scelta;
    mfc::RicercaInCorso = true;
    try {
        clsRicerca &server = mfc::ServerRicercaPronto();
        server.setPasswordDB(FunzioniComuni::Contesto().PasswordDatabase);
        scelta = server.F4Zone(digitato, FunzioniComuni::Contesto().FileArchivioAzienda, QStringLiteral("C"));
    } catch (const dao::DaoError &e) {
        // The flag is lowered before the message, and on the normal path before the focus moves,
        // so neither runs as part of a search.
        mfc::RicercaInCorso = false;
        FunzioniComuni::ErroreNonGestito(QStringLiteral("Errore non gestito. Codice: "), e.Number(), forms::vbExclamation, Caption());
        return;
    }
    mfc::RicercaInCorso = false;
    if (scelta.isEmpty()) {
        // The list cancelled: the typed code stays, with the focus.
        txtCodiceZona->setText(digitato);
        mfc::GotFocus_Campo(*txtCodiceZona);
        txtCodiceZona->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The choice is read by position: characters 0 and 1 are the zone, 3 to 5 the sub-zone. "N1
    // A01" gives N1 and A01.
    txtCodiceZona->setText(scelta.left(2).trimmed());
    const QString sottozona = scelta.mid(3, 3).trimmed();
    txtDescrizioneZona->setFocus(Qt::OtherFocusReason);
    // Pending events run here so that the effects of the focus change are complete before the tag
    // is read. If the window is not in data mode, the chosen sub-zone is not filled in.
    modRete::LasciaCorrereEventi();
    if (sottozona.isEmpty() || Tag() != QLatin1String("DATI"))
        return;
    // The code is set before the focus moves, because the description's focus handler beeps and
    // goes back when the code is blank.
    txtCodiceSottozona->setText(sottozona);
    FunzioniComuni::AbilitaPerTipo(*txtDescrizioneSottozona);
    txtDescrizioneSottozona->setFocus(Qt::OtherFocusReason);
}

std::optional<Listato> frmZoneSottozone::listato()
{
    Listato l = listatoBase();
    l.cornice.Titolo = QStringLiteral(" STAMPA ZONE/SOTTOZONE");
    l.cornice.YIntestazioni = 19;
    l.cornice.FondoIntestazioni = 27;
    // The two heading lines are spaced by hand over the columns of widths 4, 8, 21 and 50 built in
    // l.righe.
    l.cornice.Intestazioni = {QStringLiteral("Cod. Codice   Descrizione            Note"), QStringLiteral("Zona S/zona")};
    l.vuota = QString(registries::Testi::kNessunDatoTabellaVuotaEsclamativo);
    l.titoloNessunDato = Caption();
    l.titoloErrore = Caption();
    // The zone of the row printed before: a new zone opens with a blank line and its row in bold.
    auto precedente = std::make_shared<std::optional<QString>>();
    // The last zone is held through a shared pointer because it must outlive this function, and
    // copies of the lambda must see the same value.
    l.righe = [precedente](dao::Recordset &rs) {
        const QString zona = FunzioniComuni::FormattaCampo(rs(QStringLiteral("Codice Zona"))).toString();
        const QString riga = Colonna(zona, 4) + QLatin1Char(' ') + Colonna(rs(QStringLiteral("Codice SottoZona")), 8) + QLatin1Char(' ')
                             + Colonna(rs(kDescrizioneZoneSottozone), 21) + QLatin1Char(' ') + Colonna(rs(QStringLiteral("Note 1")), 50)
                             + QLatin1Char(' ') + Colonna(rs(QStringLiteral("Note 2")), 50);
        // The empty optional makes the first row new even if its zone is blank. For rows N1, N1,
        // N2 the result is true, false, true, so only a zone's first row gets the blank line and
        // the bold type.
        const bool nuova = !*precedente || **precedente != zona;
        *precedente = zona;
        if (!nuova)
            return QVector<GruppoListato>{GruppoListato{.righe = {FunzioniComuni::RigaReport{riga}}}};
        return QVector<GruppoListato>{GruppoListato{
            .righe = {FunzioniComuni::RigaReport{QString()}, FunzioniComuni::RigaReport{.Testo = riga, .Grassetto = true}},
            .intero = true}};
    };
    return l;
}
