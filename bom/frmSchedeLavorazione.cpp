/*
 * Entry window for work cycles, built on FinestraGruppo from a table of field descriptions. A step
 * takes three shapes here: a database record, a line of the list and the entry boxes, with
 * RigaScheda between them. lineaDaRecord and recordDaLinea convert between record and line,
 * mostraLinea and lineaDigitata between line and boxes. Only the centre, the processing ID and the
 * quantity are written for a step; description, unit and cost are looked up in "Centri di Lavoro"
 * when a record is loaded or a code box is left. The ID lookup needs the centre, so the centre is
 * entered first.
 */
#include "frmSchedeLavorazione.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "Disposizione.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Testi.h"
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace bom;
namespace mfc = ModFormattazioneCampi;

namespace {

// Factory used by the table entries for the economic batch and the step quantity, so that both
// boxes start with three decimals. The new box belongs to its parent widget.
QWidget *treDecimali(QWidget *g)
{
    auto *q = new QuantitaBox(g);
    q->setDecimali(3);
    return q;
}

// The entries with a .campo name a column of the cycle's record; those without one, from
// txtCodCentro on, are the boxes of the step being typed. The order matters: the constructor takes
// two hints from this table by position, so an entry added in the middle shifts them.
constexpr CampoFisso kCampiSchedeLavorazioneFissi[] = {
    {.controllo = "txtCodLavorazione", .campo = "Codice Scheda", .tipo = TipoCampo::Maiuscolo, .lunghezza = 13,
     .etichetta = "Codice lavorazione",
     .suggerimento = " Digitare il codice della lavorazione (F4 = Lista) (F5 = Esegue programma)", .chiave = true},
    {.controllo = "txtDesLavorazione", .campo = "Descrizione Scheda", .tipo = TipoCampo::TestoRifilato, .lunghezza = 30,
     .etichetta = "Descrizione", .suggerimento = "Indicare la descrizione della lavorazione"},
    {.controllo = "txtDataCreazione", .campo = "Data creazione", .tipo = TipoCampo::Data, .etichetta = "Data creazione",
     .suggerimento = " Digitare la Data di creazione della scheda di lavorazione"},
    {.controllo = "txtCostoFisso", .campo = "Costo fisso", .tipo = TipoCampo::Numero, .etichetta = "Costo fisso",
     .suggerimento = " Costo da aggiungere al valore della Scheda", .crea = [](QWidget *g) -> QWidget * { return new ValutaBox(g); }},
    {.controllo = "txtLottoEconomico", .campo = "Lotto economico", .tipo = TipoCampo::Numero, .etichetta = "Lotto econ.",
     .suggerimento = " Indicare la quantità ideale da produrre", .crea = treDecimali},
    {.controllo = "txtDataInizioValidità", .campo = "Inizio validità", .tipo = TipoCampo::Data, .etichetta = "Data iniziale",
     .suggerimento = " Digitare la Data di inizio validità della scheda di lavorazione", .cornice = "Validità"},
    {.controllo = "txtDataFineValidità", .campo = "Fine validità", .tipo = TipoCampo::Data, .etichetta = "Data finale",
     .suggerimento = " Digitare la Data di fine validità della scheda di lavorazione", .cornice = "Validità"},
    {.controllo = "txtDescrizioneAggiuntiva", .campo = "Descrizione aggiuntiva", .tipo = TipoCampo::Memo,
     .etichetta = "Descrizione aggiuntiva", .suggerimento = " Indicare la descrizione aggiuntiva della lavorazione",
     .cornice = "fraDescrizioneAggiuntiva"},
    {.controllo = "txtCodCentro", .lunghezza = 6, .etichetta = "Centro di lavoro",
     .suggerimento = " Digitare il codice del centro di lavoro (F4 = Lista) (F5 = Esegue programma)", .cornice = "fraPassi"},
    {.controllo = "txtDesCentro", .etichetta = "Descrizione", .cornice = "fraPassi"},
    {.controllo = "txtUnitaMisura", .etichetta = "UM", .cornice = "fraPassi"},
    {.controllo = "txtIDLavorazione", .lunghezza = 2, .etichetta = "TL", .suggerimento = " Digitare l'ID della lavorazione (F4=Lista)",
     .cornice = "fraPassi"},
    {.controllo = "txtCostoLavorazione", .etichetta = "Costo lav.", .cornice = "fraPassi"},
    {.controllo = "txtQuantitàLavorazione", .etichetta = "Quantità lav.", .cornice = "fraPassi", .crea = treDecimali},
};
// Filled by a static initialiser, so the window must not be constructed from the static
// initialiser of another source file, where this list could still be empty.
const QVector<Campo> kCampiSchedeLavorazione = Campi(kCampiSchedeLavorazioneFissi);

} // namespace

// The base class creates the controls from the table; the body then finds them by object name and
// adds what the table can't express: read-only boxes, lookups, the proposed date and the print
// command.
frmSchedeLavorazione::frmSchedeLavorazione()
    : FinestraGruppo({.nome = "frmSchedeLavorazione", .caption = "Scheda di lavorazione", .programma = " Schede di lavorazione",
                      .tabella = "Schede di Lavorazione", .campi = kCampiSchedeLavorazione,
                      .ricerca = mfc::Metodo(&clsRicerca::F4Lavorazioni), .voceMenuChiave = "mnuSchedeLavorazione"},
                     GruppoSchede(), QStringLiteral("lstLavorazione"),
                     QStringLiteral("Centro di lavoro                       UM TL      Costo lav.   Quantità lav."), Testi::kInserireRigo)
{
    // Serves plain ASCII names only. A name with an accent, such as "txtDataInizioValidità", goes
    // through QStringLiteral below: read as Latin-1, the two UTF-8 bytes of "à" would become two
    // characters and the control would not be found.
    const auto testo = [this](const char *n) { return findChild<QLineEdit *>(QLatin1String(n)); };
    txtCodLavorazione = testo("txtCodLavorazione");
    txtDesLavorazione = testo("txtDesLavorazione");
    txtDataCreazione = testo("txtDataCreazione");
    txtDataInizioValidità = findChild<QLineEdit *>(QStringLiteral("txtDataInizioValidità"));
    txtDataFineValidità = findChild<QLineEdit *>(QStringLiteral("txtDataFineValidità"));
    txtDescrizioneAggiuntiva = findChild<QPlainTextEdit *>(QStringLiteral("txtDescrizioneAggiuntiva"));
    // findChild matches the type as well as the name, so the widget made by the table's .crea has
    // to be a BoxNumerico; otherwise the pointer is null and Form_Load fails on it.
    txtCostoFisso = findChild<BoxNumerico *>(QStringLiteral("txtCostoFisso"));
    txtLottoEconomico = findChild<BoxNumerico *>(QStringLiteral("txtLottoEconomico"));
    txtQuantitàLavorazione = findChild<BoxNumerico *>(QStringLiteral("txtQuantitàLavorazione"));
    txtCodCentro = testo("txtCodCentro");
    txtDesCentro = testo("txtDesCentro");
    txtUnitaMisura = testo("txtUnitaMisura");
    txtIDLavorazione = testo("txtIDLavorazione");
    txtCostoLavorazione = testo("txtCostoLavorazione");
    // These three are filled from the centre's record by the LostFocus methods, so the user can't
    // type in them.
    for (QLineEdit *e : {txtDesCentro, txtUnitaMisura, txtCostoLavorazione})
        e->setReadOnly(true);
    // The validity beside the dates and costs, a step's fields three to a
    // line: the steps' list takes the height left.
    Affianca(txtDataCreazione->parentWidget(), findChild<QWidget *>(QStringLiteral("Validità")));
    RigheAffiancate(findChild<QWidget *>(QStringLiteral("fraPassi")), 3);

    // The step's centre and processing type: F4 lists, F5 opens the centres.
    mfc::CampoCodice centro;
    centro.campo = txtCodCentro;
    centro.etichetta = findChild<QLabel *>(QStringLiteral("lblCodCentro"));
    centro.ricerca = mfc::Metodo(&clsRicerca::F4Centri);
    centro.voceMenu = QStringLiteral("mnuCentriLavoro");
    // Entry 8, counting from 0, is txtCodCentro; the table's hint is reused so that the text
    // stands in one place.
    centro.suggerimento = kCampiSchedeLavorazione[8].suggerimento;
    centro.convalida = [this] { txtCodCentro_LostFocus(); };
    mfc::ImpostaCampoCodice(centro);
    mfc::CampoCodice id;
    id.campo = txtIDLavorazione;
    id.etichetta = findChild<QLabel *>(QStringLiteral("lblIDLavorazione"));
    // The text handed to the search is ignored: the list is asked for by the centre in
    // txtCodCentro, read at the moment of the call and not when the window is built.
    id.ricerca = [this](clsRicerca &server, const QString &, const QString &nomeDBase) {
        return server.F4Centri(txtCodCentro->text().trimmed(), nomeDBase, QStringLiteral("T"));
    };
    // Entry 11 of the table is txtIDLavorazione; keep this index in step with the table, like the
    // 8 above.
    id.suggerimento = kCampiSchedeLavorazione[11].suggerimento;
    id.convalida = [this] { txtIDLavorazione_LostFocus(); };
    mfc::ImpostaCampoCodice(id);

    // Entering the creation date of a new cycle proposes today.
    forms::Eventi &data = forms::eventi(txtDataCreazione);
    // The handler already installed is kept by value, because the assignment below replaces it. It
    // runs after the proposal, so it finds the date already in the box.
    const auto entra = data.GotFocus;
    data.GotFocus = [this, entra] {
        if (FunzioniComuni::ControlloVuoto(*txtDataCreazione))
            txtDataCreazione->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        if (entra)
            entra();
    };
    // The print of the cycles, once its window is there.
    forms::eventi(cmdStampa).Click = [] {
        // The wait cursor covers only the creation of the window and is taken off before
        // ShowModal, which would otherwise show the dialog under it. A null window ends the
        // command without a message.
        FunzioniComuni::CursoreAttesa();
        forms::Form *f = forms::CreaFinestra(QStringLiteral("frmStamLavoraz"));
        FunzioniComuni::CursoreNormale();
        if (f)
            f->ShowModal();
    };
}

// The base load comes first, then the window's own settings: the decimals given by treDecimali are
// set again on the loaded boxes. The print button is made visible here, while modalitaChiave
// decides whether it can be pressed.
void frmSchedeLavorazione::Form_Load()
{
    FinestraGruppo::Form_Load();
    txtLottoEconomico->setDecimali(3);
    txtQuantitàLavorazione->setDecimali(3);
    cmdStampa->setVisible(true);
}

// The base method runs first, so that the line below has the last word on the state of the print
// button.
void frmSchedeLavorazione::modalitaChiave()
{
    FinestraGruppo::modalitaChiave();
    // The print window, when it is at hand.
    cmdStampa->setEnabled(forms::FinestraDisponibile(QStringLiteral("frmStamLavoraz")));
}

// Turns a stored step into a list line. Centre, ID and quantity come from the record; the other
// three columns from a second lookup by centre and ID, so a cost changed in the centre's record
// shows up the next time the cycle is loaded.
LineaRecord frmSchedeLavorazione::lineaDaRecord(dao::Recordset &rs, int)
{
    const QString quantita = QStringLiteral("Quantità"), costo = QStringLiteral("Costo Lavorazione");
    RigaScheda r;
    r.centro = rs(QStringLiteral("Codice Centro")).Value().toString();
    r.id = rs(QStringLiteral("ID Lavorazione")).Value().toString();
    r.quantita = FunzioniComuni::FormattaDecimali(FunzioniComuni::ValoreCampo(rs(quantita), 0), 3);
    LineaRecord l;
    numeroMostrabile(r.quantita, kColonnaNumero, l, quantita, &rs);
    // The centre's line, read now: a line no longer there leaves the three columns blank.
    FunzioniComuni::RecordLetto c(QStringLiteral("Centri di Lavoro"), {r.centro.trimmed(), r.id}, QStringLiteral("Key Lavorazioni"));
    if (c.trovato()) {
        r.descrizione = c.testo(QStringLiteral("Descrizione Centro"));
        r.um = c.testo(QStringLiteral("Unità di Misura"));
        r.costo = c.testo(costo, QStringLiteral("0"));
        numeroMostrabile(r.costo, kColonnaNumero, l, costo, nullptr);   // the centre's, not stored here
    }
    // When the columns can't be composed into a line, an empty one is returned, so loading goes on
    // with the next record.
    l.linea = ComponiRigaScheda(r).value_or(QString());
    return l;
}

// The reverse of lineaDaRecord for the stored part: description, unit and cost in the line are
// dropped and the quantity text becomes a number again. It only assigns fields; opening the edit
// and saving the record are the caller's job.
void frmSchedeLavorazione::recordDaLinea(dao::Recordset &rs, const QString &linea, int)
{
    const RigaScheda r = LeggiRigaScheda(linea);
    rs(QStringLiteral("Codice Centro")) = vb::Variant(r.centro);
    rs(QStringLiteral("ID Lavorazione")) = vb::Variant(r.id);
    rs(QStringLiteral("Quantità")) = vb::Variant(mfc::ConvertiNumero(r.quantita));
}

// Runs when the centre box is left. A blank code empties the whole step, a known one fills
// description and unit, an unknown one stays in the box to be corrected and takes the focus back
// after the warning.
void frmSchedeLavorazione::txtCodCentro_LostFocus()
{
    txtCodCentro->setText(txtCodCentro->text().toUpper());
    const QString centro = txtCodCentro->text().trimmed();
    if (centro.isEmpty()) {
        Azzera_campi_inserimento();
        return;
    }
    // The centre is looked up with 0 as the second part of the key, on the default index. A
    // processing type goes through "Key Lavorazioni" with its ID instead, so the two lookups are
    // not interchangeable.
    FunzioniComuni::RecordLetto c(QStringLiteral("Centri di Lavoro"), {centro, 0});
    if (c.trovato()) {
        txtDesCentro->setText(c.testo(QStringLiteral("Descrizione Centro")));
        txtUnitaMisura->setText(c.testo(QStringLiteral("Unità di Misura")));
        return;
    }
    txtDesCentro->clear();
    txtUnitaMisura->clear();
    txtIDLavorazione->clear();
    FunzioniComuni::Avviso(QString(Testi::kCodiceNonInArchivio), forms::vbExclamation, Caption());
    txtCodCentro->setFocus(Qt::OtherFocusReason);
}

// Depends on the centre already in txtCodCentro, because an ID is looked up under its centre. A
// blank ID only clears the cost, without a message; an unknown one is refused and gets the focus
// back.
void frmSchedeLavorazione::txtIDLavorazione_LostFocus()
{
    txtIDLavorazione->setText(txtIDLavorazione->text().toUpper());
    const QString id = txtIDLavorazione->text().trimmed();
    if (id.isEmpty()) {
        txtCostoLavorazione->clear();
        return;
    }
    FunzioniComuni::RecordLetto c(QStringLiteral("Centri di Lavoro"), {txtCodCentro->text().trimmed(), id},
                                  QStringLiteral("Key Lavorazioni"));
    if (c.trovato()) {
        txtCostoLavorazione->setText(c.testo(QStringLiteral("Costo Lavorazione"), QStringLiteral("0")));
        return;
    }
    txtCostoLavorazione->clear();
    FunzioniComuni::Avviso(QString(Testi::kNonInArchivio), forms::vbExclamation, Caption());
    txtIDLavorazione->setFocus(Qt::OtherFocusReason);
}

// Composes the line from the boxes. Unlike lineaDaRecord it hands an empty optional on to the
// caller, who can then tell a step that could not be composed from a valid line. The initialisers
// must follow the order in which RigaScheda declares its fields.
std::optional<QString> frmSchedeLavorazione::lineaDigitata() const
{
    return ComponiRigaScheda({.centro = txtCodCentro->text().trimmed(), .descrizione = txtDesCentro->text().trimmed(),
                              .um = txtUnitaMisura->text().trimmed(), .id = txtIDLavorazione->text().trimmed(),
                              .costo = txtCostoLavorazione->text().trimmed(), .quantita = txtQuantitàLavorazione->Text().trimmed()});
}

QWidget *frmSchedeLavorazione::primoCampoRiga() const { return txtCodCentro; }

// The boxes the user types in; the read-only ones filled by lookup are left out.
QList<QWidget *> frmSchedeLavorazione::campiRiga() const { return {txtCodCentro, txtIDLavorazione, txtQuantitàLavorazione}; }

// Stops at the first empty code, centre before ID, and puts the focus there. Only presence is
// tested: the LostFocus methods look the codes up, and an empty quantity passes.
bool frmSchedeLavorazione::verificaLinea(int)
{
    for (QLineEdit *e : {txtCodCentro, txtIDLavorazione})
        if (e->text().trimmed().isEmpty()) {
            FunzioniComuni::Avviso(QString(Testi::kCampoObbligatorio), forms::vbExclamation, Caption());
            e->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

// Empties the typed and the looked-up boxes together, so no description or cost of an earlier step
// stays beside a new code. txtCodCentro_LostFocus calls it too, when the centre is left blank.
void frmSchedeLavorazione::Azzera_campi_inserimento()
{
    for (QLineEdit *e : {txtCodCentro, txtDesCentro, txtUnitaMisura, txtIDLavorazione, txtCostoLavorazione})
        e->clear();
    txtQuantitàLavorazione->setText(QString());
}

void frmSchedeLavorazione::mostraLinea(const QString &linea)
{
    const RigaScheda r = LeggiRigaScheda(linea);
    // The code is cut from the line itself, six characters like the box's length. Padding after a
    // shorter code comes along, which is why the methods that read this box trim it.
    txtCodCentro->setText(linea.left(6));
    txtDesCentro->setText(r.descrizione);
    txtUnitaMisura->setText(r.um);
    txtIDLavorazione->setText(r.id);
    txtCostoLavorazione->setText(r.costo);
    txtQuantitàLavorazione->setText(r.quantita);
}
