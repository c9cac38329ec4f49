/*
 * Edits the banks of customers and their agencies, kept through banche_, one row at a time: a bank
 * code alone means the bank's row, bank plus agency codes the agency's row. Control follows the
 * focus: reaching a description loads the row of the code before it, and the enabled fields show
 * which row is being edited. The window's Tag says whether a bank is loaded, the disabled agency
 * code says the same of an agency, and modificato_ marks unsaved typing. Saving, deleting and
 * restoring end in tornaAllaChiave, which empties the window for the next code.
 */
#include "frmBancheClienti.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniServizi.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Riferimenti.h"
#include "Testi.h"
#include "TestiBanche.h"
#include "clsFiliax.h"
#include "clsRicerca.h"
#include "com.h"
#include "common/Testi.h"
#include "modRete.h"
#include "vb.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using FunzioniComuni::Campo;
using namespace FunzioniComuni;
using namespace registries;
namespace mfc = ModFormattazioneCampi;

namespace {

// Value of the window's Tag while a bank is loaded. An empty Tag means the bank code is still
// being chosen, and the next entry into the bank description loads it.
const QString kDatiBancheClienti = QStringLiteral("DATI");
const QString kTitoloVerifica = QStringLiteral("BANCHE CLIENTI");

// The order counts: the focus handlers take their status text by position, 0 to 3 for bank code,
// bank description, agency code and agency description. Both descriptions name the same field
// "Descrizione", because a row holds just one and Salva_Record picks which. The .controllo names
// must match those the constructor looks up.
constexpr CampoFisso kCampiBancheClientiFissi[] = {
    {.controllo = "txtCodiceBanca", .campo = "Codice Banca", .lunghezza = 5, .etichetta = "Codice banca (ABI)",
     .suggerimento = " Digitare il codice banca da inserire o da visualizzare.", .chiave = true},
    {.controllo = "txtDescrizioneBanca", .campo = "Descrizione", .lunghezza = 15, .suggerimento = " Digitare la Descrizione della banca"},
    {.controllo = "txtCodiceAgenzia", .campo = "Codice Agenzia", .lunghezza = 5, .etichetta = "Codice agenzia (CAB)",
     .suggerimento = " Digitare il CODICE AGENZIA da inserire o da visualizzare.", .chiave = true},
    {.controllo = "txtDescrizioneAgenzia", .campo = "Descrizione", .lunghezza = 15, .suggerimento = " Digitare la descrizione dell'agenzia"},
    {.controllo = "txtABI", .campo = "Codice ABI", .lunghezza = 5, .etichetta = "Codice banca (ABI)"},
    {.controllo = "txtCAB", .campo = "Codice CAB", .lunghezza = 5, .etichetta = "Codice agenzia (CAB)"},
    {.controllo = "txtCodiceBic", .campo = "Codice BIC", .lunghezza = 15, .etichetta = "Codice BIC", .suggerimento = "Digitare il codice BIC"},
};
const QVector<Campo> kCampiBancheClienti = Campi(kCampiBancheClientiFissi);

} // namespace

frmBancheClienti::frmBancheClienti()
    : FinestraRecord(QStringLiteral("frmBancheClienti"), QStringLiteral("Banche clienti"), QStringLiteral(" Banche clienti"), {}, false)
{
    cmdArchivioBanche = pulsante("cmdArchivioBanche", QStringLiteral("&ABI/CAB"), QString(), [this] { cmdArchivioBanche_Click(); });
    cmdRipristina = pulsante("cmdRipristina", QStringLiteral("&Ripristina"), QString(registries::Testi::kSuggerimentoRipristina),
                             [this] { cmdRipristina_Click(); });
    // Despite its name this is the save button: it checks, saves and then goes back to the empty
    // key.
    cmdNuovo = pulsante("cmdNuovo", QStringLiteral("&Salva"), QString(registries::Testi::kSuggerimentoNuovo), [this] { cmdNuovo_Click(); });
    cmdCancella = pulsante("cmdCancella", QStringLiteral("&Cancella"), QString(registries::Testi::kSuggerimentoCancella),
                           [this] { cmdCancella_Click(); });
    cmdStampa = pulsante("cmdStampa", QStringLiteral("S&tampa"), QString(registries::Testi::kSuggerimentoStampa), [this] { cmdStampa_Click(); });
    cmdWeb = pulsante("cmdWeb", QStringLiteral("&Web"), QString(), [this] { cmdWeb_Click(); });
    // These three neither save nor delete the record, so they are marked as not causing
    // validation.
    for (QPushButton *b : {cmdArchivioBanche, cmdStampa, cmdWeb})
        b->setProperty("CausesValidation", false);
    ImpostaPulsanteDefault(cmdNuovo);
    // The Cancel role goes to the button that deletes the row, not to one that closes the window;
    // cmdCancella_Click asks before deleting.
    ImpostaPulsanteCancel(cmdCancella);
    // Each handler keeps its own QString copy of the text, since it runs long after the
    // constructor has returned.
    const auto stato = [](QPushButton *b, const char *testo) {
        forms::eventi(b).GotFocus = [t = QString(testo)] { MessaggioStato(t); };
    };
    stato(cmdNuovo, registries::Testi::kStatoNuovo);
    stato(cmdCancella, registries::Testi::kStatoCancella);
    stato(cmdRipristina, registries::Testi::kStatoRipristina);

    // Has to come before the lookups below, which find the fields by object name. A name that
    // differs from the table would give a null pointer, dereferenced a few lines later by the
    // tooltips or the layout.
    ImpostaCampi(kCampiBancheClienti);
    txtCodiceBanca = findChild<QLineEdit *>(QStringLiteral("txtCodiceBanca"));
    txtDescrizioneBanca = findChild<QLineEdit *>(QStringLiteral("txtDescrizioneBanca"));
    txtCodiceAgenzia = findChild<QLineEdit *>(QStringLiteral("txtCodiceAgenzia"));
    txtDescrizioneAgenzia = findChild<QLineEdit *>(QStringLiteral("txtDescrizioneAgenzia"));
    txtABI = findChild<QLineEdit *>(QStringLiteral("txtABI"));
    txtCAB = findChild<QLineEdit *>(QStringLiteral("txtCAB"));
    txtCodiceBic = findChild<QLineEdit *>(QStringLiteral("txtCodiceBic"));
    txtDescrizioneBanca->setToolTip(QStringLiteral("Inserire la descrizione della banca (concisa)"));
    txtCodiceAgenzia->setToolTip(QStringLiteral("Inserire il codice dell'agenzia"));
    txtDescrizioneAgenzia->setToolTip(QStringLiteral("Inserire la descrizione dell'agenzia (concisa)"));
    txtABI->setToolTip(QStringLiteral("Inserire il codice ABI della banca"));
    txtCAB->setToolTip(QStringLiteral("Inserire il codice CAB dell'agenzia"));

    // Label and field rows: bank code and description, agency code and description, ABI, CAB, BIC.
    auto *g = new QGridLayout(sfondo());
    lblCod = new QLabel(QStringLiteral("Codice banca (ABI)"), sfondo());
    lblCod->setObjectName(QStringLiteral("lblCod"));
    lblAgenzia = new QLabel(QStringLiteral("Codice agenzia (CAB)"), sfondo());
    lblAgenzia->setObjectName(QStringLiteral("lblAgenzia"));
    g->addWidget(lblCod, 0, 0);
    g->addWidget(txtCodiceBanca, 0, 1);
    g->addWidget(txtDescrizioneBanca, 0, 2);
    g->addWidget(lblAgenzia, 1, 0);
    g->addWidget(txtCodiceAgenzia, 1, 1);
    g->addWidget(txtDescrizioneAgenzia, 1, 2);
    const QPair<const char *, QLineEdit *> altri[] = {{"Codice banca (ABI)", txtABI}, {"Codice agenzia (CAB)", txtCAB}, {"Codice BIC", txtCodiceBic}};
    for (const auto &[etichetta, campo] : altri) {
        // The next free row: the two rows above fill 0 and 1, so ABI gets row 2, CAB row 3 and BIC
        // row 4.
        const int r = g->rowCount();
        auto *l = new QLabel(QString::fromUtf8(etichetta), sfondo());
        // Swaps the "txt" prefix for "lbl": txtABI gives lblABI, txtCodiceBic gives lblCodiceBic.
        l->setObjectName(QStringLiteral("lbl") + campo->objectName().mid(3));
        g->addWidget(l, r, 0);
        g->addWidget(campo, r, 1);
    }
    lblFiliax = new QLabel(sfondo());
    lblFiliax->setObjectName(QStringLiteral("lblFiliax"));
    // The bank and branch found, however long, on lines as wide as the window.
    lblFiliax->setWordWrap(true);
    g->addWidget(lblFiliax, g->rowCount(), 0, 1, 3);
    // The first row after the last widget takes all the spare height, so the fields stay packed at
    // the top when the window grows.
    g->setRowStretch(g->rowCount(), 1);
    {
        // Blue, underlined and with the hand cursor, the label reads as a link: its click opens
        // the list of banks.
        QPalette p = lblCod->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
        lblCod->setPalette(p);
        QFont f = lblCod->font();
        f.setUnderline(true);
        lblCod->setFont(f);
        lblCod->setCursor(Qt::PointingHandCursor);
    }

    // The bank code: key mode on entering, digits only, F4 and the label's click.
    forms::Eventi &banca = forms::eventi(txtCodiceBanca);
    // Coming back to the bank code puts the whole window in key mode again, not just this field.
    banca.GotFocus = [this] {
        modalitaChiave();
        MessaggioStato(kCampiBancheClienti[0].suggerimento);
        mfc::GotFocus_Campo(*txtCodiceBanca);
    };
    banca.LostFocus = [this] { mfc::LostFocus_Campo(*txtCodiceBanca); };
    // A changed code no longer matches the data loaded, so the Tag is emptied and the next entry
    // into the description reads the row again. Code that rewrites this field must therefore set
    // the Tag afterwards, as Localizza_Banca does.
    banca.Change = [this] { setTag(QString()); };
    banca.KeyPress = [this](int &tasto) { mfc::KeyPress_Numeri(*txtCodiceBanca, tasto); };
    banca.KeyDown = [this](int &tasto, int shift) {
        if (tasto == forms::vbKeyF4 && shift == 0) {
            // Zeroing the key, passed by reference, marks F4 as used up before the list opens.
            tasto = 0;
            CercaBanca();
        }
    };
    // The label still answers clicks when the field is disabled, so the test keeps the list from
    // replacing the code of a bank already loaded.
    forms::eventi(lblCod).Click = [this] {
        if (txtCodiceBanca->isEnabled())
            CercaBanca();
    };
    forms::eventi(txtDescrizioneBanca).GotFocus = [this] { descrizioneBanca_GotFocus(); };

    forms::Eventi &agenzia = forms::eventi(txtCodiceAgenzia);
    // From here the window works on an agency: the bank description is closed, and CAB and BIC
    // wait until Localizza_Agenzia has read the row and opens them. The ABI handler below does the
    // reverse when no agency is given.
    agenzia.GotFocus = [this] {
        mfc::GotFocus_Campo(*txtCodiceAgenzia);
        MessaggioStato(kCampiBancheClienti[2].suggerimento);
        for (QLineEdit *e : {txtDescrizioneBanca, txtCAB, txtCodiceBic})
            DisabilitaPerTipo(*e);
    };
    agenzia.LostFocus = [this] { mfc::LostFocus_Campo(*txtCodiceAgenzia); };
    agenzia.KeyPress = [this](int &tasto) { mfc::KeyPress_Numeri(*txtCodiceAgenzia, tasto); };
    forms::eventi(txtDescrizioneAgenzia).GotFocus = [this] { descrizioneAgenzia_GotFocus(); };
    // The pointer is captured by value, because the loop variable is gone when the handler runs.
    for (QLineEdit *e : {txtABI, txtCAB})
        forms::eventi(e).KeyPress = [e](int &tasto) { mfc::KeyPress_Numeri(*e, tasto); };
    // Entering the ABI with no agency: the bank row is edited.
    forms::eventi(txtABI).GotFocus = [this] {
        mfc::GotFocus_Campo(*txtABI);
        if (!txtCodiceAgenzia->text().trimmed().isEmpty())
            return;
        for (QLineEdit *e : {txtCodiceAgenzia, txtDescrizioneAgenzia, txtCAB, txtCodiceBic})
            DisabilitaPerTipo(*e, true);
        AbilitaPerTipo(*txtDescrizioneBanca);
    };
}

frmBancheClienti::~frmBancheClienti() = default;

// If the archive can't be opened the window still comes up, with banche_ null. Each later load,
// save or delete tests for that and raises error 91, which goes through its own error handling
// instead of dereferencing null.
void frmBancheClienti::Form_Load()
{
    try {
        banche_ = std::make_unique<BancheClienti>();
    } catch (const dao::DaoError &e) {
        errore(e);
    }
    MessaggioStato(QStringLiteral("Pronto"));
    // A dialog of its own: in the middle of the screen, not over the main window's toolbar.
    CentraForm(*this);
    mfc::ImpostaControlliForm(*this, std::nullopt, Contesto().DecimaliImporti);
    modificato_ = false;
    modalitaChiave();
    txtCodiceBanca->setFocus(Qt::OtherFocusReason);
}

void frmBancheClienti::Form_Unload(bool &cancel)
{
    FinestraRecord::Form_Unload(cancel);
    // Null when the opening in Form_Load failed.
    if (banche_)
        banche_->Chiudi();
    modRete::RilasciaBlocchiDB();
}

// Asks only when something was changed and at least one of the two codes is not blank; without a
// code there is no row the changes could belong to.
bool frmBancheClienti::chiediAllaChiusura() const
{
    return modificato_ && !(txtCodiceBanca->text() + txtCodiceAgenzia->text()).trimmed().isEmpty();
}

// Common end of a failed archive operation: the wait cursor is removed before the message, and the
// locks are released after it. It returns normally, so the caller must itself leave or put the
// window back in order.
void frmBancheClienti::errore(const dao::DaoError &e)
{
    CursoreNormale();
    ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbExclamation, Caption());
    modRete::RilasciaBlocchiDB();
}

void frmBancheClienti::modalitaChiave()
{
    mfc::ModalitaChiave(QStringLiteral("txtCodiceBanca"), QStringLiteral("txtDescrizioneBanca"), *this);
    // Enabled again after the change of mode, since lookup, web site and print need no loaded
    // record.
    for (QPushButton *b : {cmdArchivioBanche, cmdWeb, cmdStampa})
        b->setEnabled(true);
}

// Empties the window and returns to the choice of a bank. The code is enabled before it gets the
// focus, because a disabled field can't take it. Clearing a filled code also empties the Tag
// through its Change handler, so the next bank is read afresh.
void frmBancheClienti::tornaAllaChiave()
{
    Azzera_Campi();
    AbilitaPerTipo(*txtCodiceBanca);
    AbilitaPerTipo(*txtDescrizioneBanca);
    modalitaChiave();
    txtCodiceBanca->setFocus(Qt::OtherFocusReason);
    modificato_ = false;
}

void frmBancheClienti::CercaBanca()
{
    const QString inizio = CodiceBanca(txtCodiceBanca->text());
    mfc::LostFocus_Campo(*txtCodiceBanca);
    // Three outcomes: no value when the list was closed, an empty string when it was confirmed on
    // no row, otherwise the text of the chosen row. The first two both go back to the code.
    std::optional<QString> lista;
    try {
        lista = ListaBanche(inizio, QStringLiteral("C"));
    } catch (const dao::DaoError &e) {
        errore(e);
        return;
    }
    // Closed, the list leaves the code as it was typed; confirmed on no row, written whole.
    if (lista)
        txtCodiceBanca->setText(inizio);
    const QString scelto = lista.value_or(QString());
    if (scelto.isEmpty()) {
        mfc::GotFocus_Campo(*txtCodiceBanca);
        txtCodiceBanca->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The chosen text holds the bank code in its first 5 characters, one separator, then the
    // agency code: "01234 56789" gives bank 01234 and agency 56789. A row for a bank alone leaves
    // the agency empty.
    txtCodiceBanca->setText(scelto.left(5));
    const QString agenzia = scelto.mid(6, 5).trimmed();
    txtDescrizioneBanca->setFocus(Qt::OtherFocusReason);
    // Called directly so that the bank is surely loaded before the agency is dealt with. If the
    // focus change has already run it, the Tag is set and the row is not read twice.
    descrizioneBanca_GotFocus();
    // A failed load has gone back to the key and emptied the Tag; the agency is then dropped
    // rather than written beside no bank.
    if (!agenzia.isEmpty() && Tag() == kDatiBancheClienti) {
        txtCodiceAgenzia->setText(agenzia);
        AbilitaPerTipo(*txtDescrizioneAgenzia);
        txtDescrizioneAgenzia->setFocus(Qt::OtherFocusReason);
        descrizioneAgenzia_GotFocus();
    }
}

// Gate between the bank code and its data. A code worth zero, such as an empty one or 00000, beeps
// and sends the focus back. Otherwise the row is loaded only if the Tag doesn't already say so,
// which keeps what was typed when the user returns to the description.
void frmBancheClienti::descrizioneBanca_GotFocus()
{
    if (mfc::ConvertiNumero(txtCodiceBanca->text()) == 0) {
        forms::Beep();
        txtCodiceBanca->setEnabled(true);
        txtCodiceBanca->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Tag() != kDatiBancheClienti) {
        mfc::ModalitaDati(QStringLiteral("txtCodiceBanca"), QStringLiteral("txtDescrizioneBanca"), *this);
        Localizza_Banca();
    }
    mfc::GotFocus_Campo(*txtDescrizioneBanca);
    MessaggioStato(kCampiBancheClienti[1].suggerimento);
}

void frmBancheClienti::Localizza_Banca()
{
    DisabilitaPerTipo(*txtCodiceBanca);
    txtCodiceBanca->setText(CodiceBanca(txtCodiceBanca->text()));
    // Set after the code is rewritten, because the Change handler of that field empties the Tag.
    setTag(kDatiBancheClienti);
    CursoreAttesa();
    try {
        if (!banche_)
            throw dao::DaoError(91, QStringLiteral("Variabile oggetto non impostata"));
        // The empty agency code asks for the bank's own row.
        const std::optional<RigaBanca> r = banche_->Carica(txtCodiceBanca->text(), QString(), hWnd());
        for (QLineEdit *e : {txtDescrizioneBanca, txtCodiceAgenzia, txtDescrizioneAgenzia, txtABI, txtCAB, txtCodiceBic})
            e->clear();
        if (!r) {
            // No agency under a bank not yet saved.
            cmdCancella->setEnabled(false);
            for (QLineEdit *e : {txtCodiceAgenzia, txtDescrizioneAgenzia, txtCAB, txtCodiceBic})
                DisabilitaPerTipo(*e);
            // For a new bank the ABI is proposed from the code just typed: code 01234 gives ABI
            // 01234, which can still be changed.
            txtABI->setText(txtCodiceBanca->text());
        } else {
            cmdCancella->setEnabled(true);
            txtDescrizioneBanca->setText(r->descrizione);
            txtABI->setText(r->abi);
            // A bank already saved can have agencies, so the focus moves on to the agency code. To
            // edit the bank itself, the user enters the ABI with the agency left blank.
            AbilitaPerTipo(*txtCodiceAgenzia);
            txtCodiceAgenzia->setFocus(Qt::OtherFocusReason);
        }
        modificato_ = false;
        CursoreNormale();
    } catch (const dao::DaoError &e) {
        errore(e);
        // Takes back the Tag and the disabled code set above, otherwise the window would look
        // loaded with no row behind it.
        tornaAllaChiave();
    }
}

void frmBancheClienti::descrizioneAgenzia_GotFocus()
{
    if (mfc::ConvertiNumero(txtCodiceAgenzia->text()) == 0) {
        forms::Beep();
        AbilitaPerTipo(*txtCodiceAgenzia);
        txtCodiceAgenzia->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Loaded once: coming back to the description keeps what was typed.
    if (txtCodiceAgenzia->isEnabled())
        Localizza_Agenzia();
    mfc::GotFocus_Campo(*txtDescrizioneAgenzia);
    MessaggioStato(kCampiBancheClienti[3].suggerimento);
}

// Loads the agency under the bank in the window. Disabling the code is also the mark that
// descrizioneAgenzia_GotFocus tests, so the row is not read again over the user's typing.
void frmBancheClienti::Localizza_Agenzia()
{
    DisabilitaPerTipo(*txtCodiceAgenzia);
    txtCodiceAgenzia->setText(CodiceBanca(txtCodiceAgenzia->text()));
    CursoreAttesa();
    try {
        if (!banche_)
            throw dao::DaoError(91, QStringLiteral("Variabile oggetto non impostata"));
        const std::optional<RigaBanca> r = banche_->Carica(txtCodiceBanca->text(), txtCodiceAgenzia->text(), hWnd());
        if (!r) {
            txtDescrizioneAgenzia->clear();
            txtCodiceBic->clear();
            // A new agency gets its CAB from its own code, as a new bank gets its ABI; there is
            // nothing to delete yet.
            txtCAB->setText(txtCodiceAgenzia->text());
            cmdCancella->setEnabled(false);
        } else {
            cmdCancella->setEnabled(true);
            txtDescrizioneAgenzia->setText(r->descrizione);
            txtCAB->setText(r->cab);
            txtCodiceBic->setText(r->bic);
        }
        // Opens again the CAB and BIC closed on entering the agency code, now that they hold this
        // agency's values.
        for (QLineEdit *e : {txtABI, txtCAB, txtCodiceBic})
            AbilitaPerTipo(*e);
        modificato_ = false;
        CursoreNormale();
    } catch (const dao::DaoError &e) {
        errore(e);
    }
}

bool frmBancheClienti::Verifica_campi_obbligatori()
{
    // Shows the message and puts the cursor in the missing field, enabling it first because the
    // current mode may have closed it. It always returns false, so the caller can return its
    // result directly.
    const auto manca = [this](QLineEdit *e, const char *testo) {
        Avviso(QString::fromUtf8(testo), forms::vbExclamation, kTitoloVerifica);
        e->setEnabled(true);
        e->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (txtCodiceBanca->text().isEmpty())
        return manca(txtCodiceBanca, "Il CODICE BANCA e' un campo obbligatorio.");
    if (txtDescrizioneBanca->text().isEmpty())
        return manca(txtDescrizioneBanca, "La DESCRIZIONE BANCA e' un campo obbligatorio.");
    return true;
}

// Writes one row, chosen by the agency code: blank saves the bank with the bank description,
// filled saves the agency with its own. With an agency, the bank description is therefore not part
// of what is written.
bool frmBancheClienti::Salva_Record()
{
    try {
        if (!banche_)
            throw dao::DaoError(91, QStringLiteral("Variabile oggetto non impostata"));
        const bool agenzia = !txtCodiceAgenzia->text().trimmed().isEmpty();
        const RigaBanca riga{agenzia ? txtDescrizioneAgenzia->text() : txtDescrizioneBanca->text(), txtABI->text(), txtCAB->text(),
                             txtCodiceBic->text()};
        // On a refusal modificato_ stays as it was and the fields keep their content, so the user
        // can correct and save again.
        if (!banche_->Salva(txtCodiceBanca->text(), txtCodiceAgenzia->text(), riga, hWnd()))
            return false;
        modificato_ = false;
        return true;
    } catch (const dao::DaoError &e) {
        errore(e);
        return false;
    }
}

void frmBancheClienti::Azzera_Campi()
{
    for (QLineEdit *e : {txtCodiceBanca, txtDescrizioneBanca, txtCodiceAgenzia, txtDescrizioneAgenzia, txtABI, txtCAB, txtCodiceBic})
        e->clear();
}

void frmBancheClienti::cmdNuovo_Click()
{
    // After a failed check or save the window is left as it is; only a successful save empties it.
    if (!VerificaESalva())
        return;
    tornaAllaChiave();
    CursoreNormale();
}

void frmBancheClienti::cmdCancella_Click()
{
    try {
        if (!banche_)
            throw dao::DaoError(91, QStringLiteral("Variabile oggetto non impostata"));
        // The check and the delete get the same pair of codes. An empty agency makes the request
        // concern the bank itself.
        const QString banca = txtCodiceBanca->text(), agenzia = txtCodiceAgenzia->text();
        // Told before the question; looked for again by the delete, after it.
        if (const Impedimento i = banche_->ImpedimentoCancellazione(banca, agenzia)) {
            // This return skips the release at the end of the method; doing it here, before the
            // message, avoids holding locks while the user reads.
            modRete::RilasciaBlocchiDB();
            Mostra(i, Caption());
            return;
        }
        if (!ConfermaCancellazione(Caption()))
            return;
        CursoreAttesa();
        if (banche_->Cancella(banca, agenzia, Caption())) {
            tornaAllaChiave();
            SelezionaTesto(*txtCodiceBanca);
        }
        CursoreNormale();
    } catch (const dao::DaoError &e) {
        CursoreNormale();
        // Not passed to errore(), because the message first says that the deletion failed. The
        // fields are kept, and the locks are released just below.
        ErroreNonGestito(QString(registries::Testi::kErroreCancellazione) + QLatin1Char('\r') + QString(FunzioniComuni::Testi::kErroreNonGestitoCodice),
                         e.Number(), forms::vbCritical, Caption());
    }
    modRete::RilasciaBlocchiDB();
}

// Asks even when nothing was changed, with No as the default button. Restoring means dropping what
// was typed and returning to the empty key; the row is not read again into the window.
void frmBancheClienti::cmdRipristina_Click()
{
    if (Avviso(QString(FunzioniComuni::Testi::kDatiModificati) + QLatin1Char('\r') + QString(registries::Testi::kVuoiRipristinare),
               forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, Caption())
        != forms::vbYes)
        return;
    tornaAllaChiave();
}

// Looks up the typed code in the ABI/CAB archive and shows the bank and branch found under the
// fields. It needs both the archive file and the server object, and the lack of either gives the
// same "not installed" message. The result is only shown: the codes are not copied into the
// fields.
void frmBancheClienti::cmdArchivioBanche_Click()
{
    const QString archivio = CartellaProgramma() + QStringLiteral("/banche.mdb");
    const auto nonInstallato = [this] {
        Avviso(QString(registries::Testi::kModuloAbiCabMancante) + QStringLiteral("\r\r") + QString(registries::Testi::kRichiedereInstallatore), forms::vbExclamation,
               Caption());
    };
    if (!EsisteFile(archivio)) {
        nonInstallato();
        return;
    }
    std::unique_ptr<clsFiliax> server;
    try {
        server = com::CreateObject<clsFiliax>(QStringLiteral("Filiax"), QStringLiteral("clsFiliax"));
    } catch (const dao::DaoError &) {
        // No server library beside the program: the window stays usable.
        nonInstallato();
        return;
    }
    if (txtCodiceBanca->isEnabled())
        mfc::ImpostaColoreSfondo(*txtCodiceBanca, mfc::ColoreAbilitato());
    const QString riga = server->Filiax(txtCodiceBanca->text(), archivio, QString(), true);
    lblFiliax->setText(riga);
    // As many lines as the window's width makes of it, all in view.
    lblFiliax->setMinimumHeight(lblFiliax->heightForWidth(lblFiliax->width()));
    // Comes after the text and the label's minimum height are set, since that height is what the
    // layout has to make room for.
    AllargaAlLayout();
    // The bank code takes the focus for real: the codes read on the line are typed there.
    if (txtCodiceBanca->isEnabled()) {
        txtCodiceBanca->setFocus(Qt::OtherFocusReason);
        mfc::GotFocus_Campo(*txtCodiceBanca);
    }
}

// The address set among the reference values wins; a missing or blank one falls back to the
// built-in default.
QString frmBancheClienti::IndirizzoSitoAbiCab()
{
    const QString link = ValoreRiferimento(QString(registries::Testi::kLinkSitoAbiCab)).trimmed();
    return link.isEmpty() ? QString(registries::Testi::kSitoAbiCabPredefinito) : link;
}

void frmBancheClienti::cmdWeb_Click()
{
    CursoreAttesa();
    const QString indirizzo = IndirizzoSitoAbiCab();
    CursoreNormale();
    ApriSitoWeb(this, indirizzo);
}

void frmBancheClienti::cmdStampa_Click()
{
    CursoreAttesa();
    forms::Form *f = forms::CreaFinestra(QStringLiteral("frmStampaBanche"));
    CursoreNormale();
    // Without a print window nothing is shown, but the focus is still handled below.
    if (f)
        f->ShowModal();
    // Only while a bank is being chosen does the focus return to the code; with a bank loaded the
    // field is disabled and the focus is left alone.
    if (txtCodiceBanca->isEnabled()) {
        SelezionaTesto(*txtCodiceBanca);
        txtCodiceBanca->setFocus(Qt::OtherFocusReason);
    }
}
