/*
 * Shows, edits and lists the rows of the Destinazioni table in a window built on FinestraRegistro,
 * which receives a table of field descriptions and calls back into the overrides here for whatever
 * that table does not cover. The key has three parts: counterparty kind, counterparty code and
 * destination code. fase_ is the state shared by the key methods: it starts at "C",
 * codDest_GotFocus moves it to "D" once Localizza_Anagrafico has found the counterparty, and
 * dopoAzzeramento puts it back. The two kind boxes are not in the field table, so leggiRecord and
 * scriviRecord carry their values to and from the record.
 */
#include "frmDestinazioni.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "clsRicerca.h"
#include "modRete.h"
#include "vb.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace registries {

using namespace FunzioniComuni;
namespace mfc = ModFormattazioneCampi;
using T = TipoCampo;

namespace {

// Used both to fill the kind box and to read it: TipoCliFor compares the shown text with the
// second one. The order counts too, since mostraChiave and leggiRecord select index 0 for a
// customer and index 1 for a supplier.
const QString kClienteDestinazioni = QStringLiteral("Cliente"), kFornitoreDestinazioni = QStringLiteral("Fornitore");
// Index 0 and index 1 of cmbTipo. cmbTipo_Click takes index 1 to be a seat, and scriviRecord
// compares the text with the first constant.
const QString kDestinazione = QStringLiteral("Destinazione"), kSede = QStringLiteral("Sede diversa");
// The rows without a counterparty kind.
const QString kSenzaTipo = QStringLiteral("WHERE (((Destinazioni.[Tipo clifor]) Is Null Or (Destinazioni.[Tipo clifor])=''));");

// The destination code must stay the second entry, because codDest_GotFocus takes its hint from
// campi[1]. The lengths of the two key fields, 6 and 2, match the masks "000000" and "00" with
// which the codes are padded. "Tipo clifor" and "Tipo record" are absent on purpose: their values
// come from combo boxes and are one letter, not the text shown.
constexpr CampoFisso kCampiDestinazioniFissi[] = {
    {.controllo = "txtCodAnagrafico", .campo = "Codice anagrafico", .lunghezza = 6, .etichetta = "Cod. anagr.",
     .suggerimento = " Digitare il Codice anagrafico del cliente/fornitore per cui inserire la destinazione diversa. (F4 = Lista) (F5 = Lista)",
     .chiave = true},
    {.controllo = "txtCodDest", .campo = "Codice destinazione", .lunghezza = 2, .etichetta = "Cod. destin.",
     .suggerimento = " Digitare il codice della destinazione associato all'anagrafico. (F4 = Lista)", .chiave = true},
    {.controllo = "txtDesDest", .campo = "Descrizione destinazione", .lunghezza = 30, .etichetta = "Descrizione",
     .suggerimento = " Digitare la descrizione della sede/destinazione",
     .obbligatorio = "La DESCRIZIONE della sede/destinazione e' un campo obbligatorio."},
    {.controllo = "txtIndirizzoDest", .campo = "Indirizzo", .lunghezza = 30, .etichetta = "Indirizzo",
     .suggerimento = " Digitare l'indirizzo della sede/destinazione", .cornice = "FrameSede"},
    {.controllo = "txtProvinciaDest", .campo = "Provincia", .lunghezza = 2, .etichetta = "Provincia",
     .suggerimento = " Digitare la provincia della sede/destinazione", .cornice = "FrameSede"},
    {.controllo = "txtLocalitàDest", .campo = "Località", .lunghezza = 30, .etichetta = "Località",
     .suggerimento = " Digitare la località della sede/destinazione", .cornice = "FrameSede"},
    {.controllo = "txtCapDest", .campo = "CAP", .lunghezza = 5, .etichetta = "CAP",
     .suggerimento = " Digitare il CAP della sede/destinazione", .cornice = "FrameSede"},
    {.controllo = "txtTelefonoDest", .campo = "Telefono", .lunghezza = 20, .etichetta = "Telefono",
     .suggerimento = " Digitare il telefono della sede/destinazione", .cornice = "FrameSede"},
    {.controllo = "txtFaxDest", .campo = "Fax", .lunghezza = 20, .etichetta = "Fax",
     .suggerimento = " Digitare il fax della sede/destinazione", .cornice = "FrameSede"},
};
const QVector<Campo> kCampiDestinazioni = Campi(kCampiDestinazioniFissi);

// Makes a box for the counterparty's data. The object name matters, as Localizza_Anagrafico and
// dopoAzzeramento find these boxes again by name through Controllo. The parent owns the widget, as
// usual in Qt.
QLineEdit *testo(QWidget *genitore, const char *nome, int lunghezza)
{
    auto *t = new QLineEdit(genitore);
    t->setObjectName(QString::fromUtf8(nome));
    t->setMaxLength(lunghezza);
    t->setEnabled(false);   // shown, never typed
    return t;
}

} // namespace

// The base is built before cmbTipoCliFor exists, so the search function passed to it may only be
// called once this constructor has finished.
frmDestinazioni::frmDestinazioni()
    : FinestraRegistro({.nome = "frmDestinazioni", .caption = "Destinazioni", .programma = " Destinazioni", .tabella = "Destinazioni",
                        .campi = kCampiDestinazioni,
                        .ricerca = [this](clsRicerca &server, const QString &testo, const QString &db) {
                            // The kind is read when the search runs, not when the window is built,
                            // so the list follows the current choice in the box.
                            return server.F4CliFor(testo, db, TipoCliFor());
                        },
                        .voceMenuChiave = "MnuDestinazioni", .maschera = "000000", .sfondo = true})
{
    // The counterparty: its kind above the codes, its name, address and town below.
    auto *fraChiave = new QGroupBox(sfondo());
    fraChiave->setObjectName(QStringLiteral("fraChiave"));
    auto *g = new QGridLayout(fraChiave);
    lblCod2 = new QLabel(QStringLiteral("Tipo"), fraChiave);
    lblCod2->setObjectName(QStringLiteral("lblCod2"));
    cmbTipoCliFor = new QComboBox(fraChiave);
    cmbTipoCliFor->setObjectName(QStringLiteral("cmbTipoCliFor"));
    cmbTipoCliFor->addItems({kClienteDestinazioni, kFornitoreDestinazioni});
    g->addWidget(lblCod2, 0, 0);
    g->addWidget(cmbTipoCliFor, 0, 1);
    g->addWidget(testo(fraChiave, "txtRagioneSociale", 40), 1, 1);
    g->addWidget(testo(fraChiave, "txtIndirizzo", 30), 2, 1);
    g->addWidget(testo(fraChiave, "txtLocalità", 30), 3, 1);
    // Position 0 places the box above what the base has already laid out. The cast holds only
    // while the layout of sfondo() is a QVBoxLayout.
    static_cast<QVBoxLayout *>(sfondo()->layout())->insertWidget(0, fraChiave);
    lblDes->setText(QStringLiteral("Descrizione"));
    // Without the new name two labels would answer to lblCod2, and cmbTipo_Click, which looks for
    // lblDesDest, would not find the one it has to rewrite.
    if (auto *l = Frame1->findChild<QLabel *>(QStringLiteral("lblCod2"))) {
        // The destination code's label is lblDes, as the kind box's is lblCod2.
        l->setObjectName(QStringLiteral("lblDesDest"));
    }

    // The group is the one named in the cornice entries of the field table. It has to exist by
    // now, since the next lines use it as a parent.
    FrameSede = sfondo()->findChild<QGroupBox *>(QStringLiteral("FrameSede"));
    FrameSede->setTitle(QStringLiteral(" Destinazione diversa "));
    cmbTipo = new QComboBox(FrameSede);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->setEditable(true);
    cmbTipo->addItems({kDestinazione, kSede});
    aggiungi(cmbTipo, QStringLiteral("FrameSede"));

    forms::eventi(cmbTipoCliFor).GotFocus = [this] {
        AbilitaPerTipo(*CampoChiave(1));
        modalitaChiave();
        MessaggioStato(QStringLiteral("Selezionare il tipo di controparte per la destinazione diversa."));
    };
    // The listing comes with the counterparty code's focus, not with the
    // kind box's key mode.
    forms::Eventi &anagrafico = forms::eventi(CampoChiave(0));
    // The handler already installed is copied into the capture before being replaced, so it still
    // runs, and runs first. The test covers the case where none was set.
    anagrafico.GotFocus = [this, entra = anagrafico.GotFocus] {
        if (entra)
            entra();
        cmdStampa->setEnabled(true);
    };
    QLineEdit *dest = CampoChiave(1);
    // These three handlers take the place of earlier ones instead of calling them, unlike the one
    // for the counterparty code above.
    forms::eventi(dest).GotFocus = [this] { codDest_GotFocus(); };
    forms::eventi(dest).KeyDown = [this](int &tasto, int shift) { codDest_KeyDown(tasto, shift); };
    forms::eventi(dest).Change = [this] { modificato_ = true; };
    forms::eventi(cmbTipo).GotFocus = [this] {
        MessaggioStato(QStringLiteral(" Specificare se si sta inserendo una sede diversa o una destinazione"));
    };
    // A kind chosen from the list or typed marks the record, as every field does.
    connect(cmbTipo, &QComboBox::currentIndexChanged, this, [this] {
        cmbTipo_Click();
        modificato_ = true;
    });
    // Typing changes the text without necessarily changing the index, so the index signal alone
    // would miss it. Text set by code, as in leggiRecord, arrives here too when it differs from
    // what was shown.
    connect(cmbTipo, &QComboBox::editTextChanged, this, [this] { modificato_ = true; });
    forms::eventi(Controllo(QStringLiteral("txtProvinciaDest"))).LostFocus = [this] {
        auto *p = static_cast<QLineEdit *>(Controllo(QStringLiteral("txtProvinciaDest")));
        // Upper case is applied before the common handling of a field left, which therefore sees
        // the final text: "mi" is already "MI".
        p->setText(p->text().toUpper());
        mfc::LostFocus_Campo(*p);
    };
    forms::eventi(CampoChiave(1)).KeyPress = [dest](int &tasto) { mfc::KeyPress_Numeri(*dest, tasto); };

    QWidget::setTabOrder(cmbTipoCliFor, CampoChiave(0));
    QWidget::setTabOrder(CampoChiave(0), dest);
    QWidget::setTabOrder(dest, PrimoDato());
    QWidget *prima = PrimoDato();
    for (const char *nome : {"cmbTipo", "txtIndirizzoDest", "txtProvinciaDest", "txtLocalitàDest", "txtCapDest", "txtTelefonoDest",
                             "txtFaxDest"}) {
        QWidget *w = Controllo(QString::fromUtf8(nome));
        // Each call places w right after prima, and prima then moves on, so the order of the names
        // in the list is the order of the Tab key. A name added here must belong to an existing
        // control.
        QWidget::setTabOrder(prima, w);
        prima = w;
    }
    suggerimentiPassi(QStringLiteral(" Visualizza i dati del cliente/forn. precedente a quello visualizzato"),
                      QStringLiteral(" Visualizza i dati del cliente/forn. successivo a quello visualizzato"));
    resize(Pixel(7656), Pixel(5415));
}

QString frmDestinazioni::TipoCliFor() const
{
    // Any text other than the supplier's gives "C", so the customer is the default.
    return cmbTipoCliFor->currentText() == kFornitoreDestinazioni ? QStringLiteral("F") : QStringLiteral("C");
}

void frmDestinazioni::Form_Load()
{
    FinestraRegistro::Form_Load();
    resize(Pixel(7656), Pixel(5415));
    RettificaTipoCliFor();
}

// A query looks for such rows first, so the update and the message happen only when there is
// something to correct. Both statements share the same condition, and after the update no row
// meets it, so the next opening stays silent unless new ones have appeared. The condition ends
// with a semicolon and must remain the last piece of each statement.
void frmDestinazioni::RettificaTipoCliFor()
{
    try {
        dao::Database &db = Contesto().DbAzienda;
        dao::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT Destinazioni.[Tipo clifor], Destinazioni.[Tipo clifor] From Destinazioni ") + kSenzaTipo,
            dao::dbOpenDynaset);
        // Being at the end right after opening means that the query found no rows.
        const bool daRettificare = !rs.Eof();
        rs.Close();
        if (!daRettificare)
            return;
        // One statement: every row corrected, or none.
        db.Execute(QStringLiteral("UPDATE Destinazioni SET Destinazioni.[Tipo clifor] = 'C' ") + kSenzaTipo, dao::dbFailOnError);
        CursoreNormale();
        Avviso(QStringLiteral("Rettificati record senza flag tipo record."), forms::vbExclamation, Caption());
    } catch (const dao::DaoError &e) {
        // The window opens all the same; the rows stay as they were.
        ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbCritical, Caption());
    }
    modRete::RilasciaBlocchiDB();
}

// Looks the code up in the customer or supplier registry, as the kind box says. When found, the
// code is rewritten as stored and then locked. When not found, the user is told and the code is
// selected for retyping. A database error also gives false, but with its own message and without
// the "not in the archive" one. Moving the focus back is left to the caller.
bool frmDestinazioni::Localizza_Anagrafico()
{
    QLineEdit *codice = CampoChiave(0);
    CursoreAttesa();
    bool trovato = false;
    try {
        const QString tabella = TipoCliFor() == QLatin1String("F") ? QStringLiteral("Anagrafica Fornitori")
                                                                    : QStringLiteral("Anagrafica Clienti");
        RecordLetto r(tabella, {codice->text().trimmed()});
        trovato = r.trovato();
        if (trovato) {
            codice->setText(r.testo(QStringLiteral("Codice Cliente")));
            static_cast<QLineEdit *>(Controllo(QStringLiteral("txtRagioneSociale")))->setText(r.testo(QStringLiteral("Ragione Sociale")));
            static_cast<QLineEdit *>(Controllo(QStringLiteral("txtIndirizzo")))->setText(r.testo(QStringLiteral("Indirizzo")));
            static_cast<QLineEdit *>(Controllo(QStringLiteral("txtLocalità")))->setText(r.testo(QStringLiteral("Località")));
            DisabilitaPerTipo(*codice);
        }
        CursoreNormale();
        modRete::RilasciaBlocchiDB();
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e, forms::vbCritical,
                         Caption() + QStringLiteral(" - Attenzione!"));
        modRete::RilasciaBlocchiDB();
        return false;
    }
    // The warning waits for the user, so it comes after the try block, when the cursor is normal
    // again and the database locks have been released.
    if (!trovato) {
        Avviso(QStringLiteral("Codice cliente non in archivio."), forms::vbExclamation, Caption() + QStringLiteral(" - Codice anagrafico"));
        AbilitaPerTipo(*codice);
        SelezionaTesto(*codice);
    }
    return trovato;
}

// The gate between the two phases, run whenever the destination code gets the focus. In phase "C"
// an empty or unknown counterparty sends the focus back and leaves the phase unchanged, so the
// check is repeated at the next attempt. In phase "D" the check is skipped. mostraChiave also
// calls it directly to confirm a counterparty without the user.
void frmDestinazioni::codDest_GotFocus()
{
    QLineEdit *codice = CampoChiave(0);
    QLineEdit *dest = CampoChiave(1);
    if (fase_ == QLatin1String("C")) {
        if (codice->text().trimmed().isEmpty()) {
            forms::Beep();
            codice->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Padded before the lookup, so that the search uses the six-digit form: "42" becomes
        // "000042".
        codice->setText(vb::Format(qint64(mfc::ConvertiNumero(codice->text().trimmed())), QStringLiteral("000000")));
        if (!Localizza_Anagrafico()) {
            codice->setFocus(Qt::OtherFocusReason);
            return;
        }
        mfc::ModalitaDati2(QStringLiteral("cmbTipoCliFor"), QStringLiteral("txtCodAnagrafico"), QStringLiteral("txtCodDest"), *this);
        lblCod2->setEnabled(false);
        // Must change before modalitaChiave is called below, because that method chooses the
        // controls by phase.
        fase_ = QStringLiteral("D");
    }
    // Phase "D": only the destination's code and its description.
    modalitaChiave();
    lblCod->setEnabled(false);
    MessaggioStato(Definizione().campi[1].suggerimento);
    mfc::GotFocus_Campo(*dest);
}

void frmDestinazioni::codDest_KeyDown(int &tasto, int)
{
    // The list shows the destinations of one counterparty, so F4 has a meaning only after that
    // counterparty is confirmed.
    if (tasto != forms::vbKeyF4 || fase_ != QLatin1String("D"))
        return;
    // Zeroing the key, which is passed by reference, marks it as consumed.
    tasto = 0;
    QLineEdit *dest = CampoChiave(1);
    const QString codice = CampoChiave(0)->text().trimmed();
    const QString tipo = TipoCliFor();
    // The typed text is ignored: the list is narrowed by counterparty code and kind, both copied
    // into the function.
    const bool scelta = mfc::RicercaCampo(*dest, [codice, tipo](clsRicerca &server, const QString &, const QString &db) {
        return server.F4SediDestinazioni(codice, db, tipo);
    });
    mfc::GotFocus_Campo(*dest);
    if (scelta)                           // a list closed leaves the key as it was, the focus on it
        PrimoDato()->setFocus(Qt::OtherFocusReason);
}

void frmDestinazioni::modalitaChiave()
{
    // While the counterparty is being entered all three key controls take part; afterwards only
    // the destination code does, so the confirmed counterparty is left out.
    if (fase_ == QLatin1String("C")) {
        mfc::ModalitaChiave2(QStringLiteral("cmbTipoCliFor"), QStringLiteral("txtCodAnagrafico"), QStringLiteral("txtCodDest"), *this);
        lblCod2->setEnabled(true);
        lblDes->setEnabled(true);
    } else {
        mfc::ModalitaChiave(QStringLiteral("txtCodDest"), QStringLiteral("txtDesDest"), *this);
    }
}

// Only the destination code is tested, as codDest_GotFocus has already refused an empty
// counterparty.
bool frmDestinazioni::chiaveVuota() const { return CampoChiave(1)->text().trimmed().isEmpty(); }

bool frmDestinazioni::chiediAllaChiusura() const
{
    // In phase "C" no counterparty is confirmed yet, so closing asks nothing even if something was
    // typed.
    return fase_ == QLatin1String("D") && modificato_ && !CampoChiave(0)->text().trimmed().isEmpty();
}

// Brings the code to two digits, "7" becoming "07", and refuses zero, so "0" and "00" both fail
// with a beep. The text is rewritten only when it differs, since setText would also move the
// cursor and drop the selection.
bool frmDestinazioni::verificaChiave()
{
    QLineEdit *dest = CampoChiave(1);
    const QString codice = vb::Format(qint64(mfc::ConvertiNumero(dest->text().trimmed())), QStringLiteral("00"));
    if (dest->text() != codice)
        dest->setText(codice);
    if (codice == QLatin1String("00")) {
        forms::Beep();
        return false;
    }
    return true;
}

QLineEdit *frmDestinazioni::chiaveRifiutata() const { return CampoChiave(1); }

void frmDestinazioni::Localizza_Record()
{
    // The kind is part of the key, so it is locked before the base looks for the record.
    DisabilitaPerTipo(*cmbTipoCliFor);
    lblCod2->setEnabled(false);
    FinestraRegistro::Localizza_Record();
}

Chiave frmDestinazioni::ChiaveDigitata() const
{
    // The order is kind, counterparty, destination, for example "C", "000042", "07". mostraChiave
    // unpacks the parts in the same order.
    return {TipoCliFor(), CampoChiave(0)->text().trimmed(), CampoChiave(1)->text().trimmed()};
}

// Replays the entry of a key. For "F", "000042", "07" the kind goes first because it decides which
// registry is searched, then the code. The phase is forced back to "C" so that codDest_GotFocus
// looks the supplier up and shows its name and address even if another one was already confirmed.
// The destination code follows. A key with fewer than three parts is ignored.
void frmDestinazioni::mostraChiave(const Chiave &chiave)
{
    if (chiave.size() < 3)
        return;
    cmbTipoCliFor->setCurrentIndex(chiave[0].toString() == QLatin1String("F") ? 1 : 0);
    CampoChiave(0)->setText(chiave[1].toString());
    fase_ = QStringLiteral("C");
    codDest_GotFocus();
    CampoChiave(1)->setText(chiave[2].toString());
    AbilitaPerTipo(*PrimoDato());
}

void frmDestinazioni::leggiRecord(dao::Recordset &rs)
{
    cmbTipoCliFor->setCurrentIndex(rs(QStringLiteral("Tipo clifor")).Value().toString() == QLatin1String("F") ? 1 : 0);
    // Only "S" selects the seat; any other value, null included, shows as a destination.
    cmbTipo->setCurrentIndex(rs(QStringLiteral("Tipo record")).Value().toString() == QLatin1String("S") ? 1 : 0);
    // Selecting the index that is already current changes nothing, so a text typed over it would
    // stay. Setting the text explicitly replaces it.
    cmbTipo->setEditText(cmbTipo->itemText(cmbTipo->currentIndex()));
    // Called directly because the index signal is not sent when the index stays the same, and the
    // captions must still match the record.
    cmbTipo_Click();
    cmdRipristina->setEnabled(true);
}

void frmDestinazioni::scriviRecord(dao::Recordset &rs)
{
    rs(QStringLiteral("Tipo clifor")).setValue(TipoCliFor());
    // Goes by the text and not by the index: exactly "Destinazione" is stored as "D", anything
    // else typed in the box as "S".
    rs(QStringLiteral("Tipo record")).setValue(cmbTipo->currentText() == kDestinazione ? QStringLiteral("D") : QStringLiteral("S"));
}

// Nothing to prepare: scriviRecord takes both kinds from the boxes.
void frmDestinazioni::nuovoRecord() {}

void frmDestinazioni::dopoAzzeramento()
{
    // Reset first, because modalitaChiave reads the phase when the kind box gets the focus.
    fase_ = QStringLiteral("C");
    cmbTipoCliFor->setCurrentIndex(0);
    cmbTipo->setCurrentIndex(0);
    cmbTipo->setEditText(kDestinazione);
    cmbTipo_Click();
    // The counterparty's boxes are not in the field table, so they are emptied here by name.
    for (const char *nome : {"txtRagioneSociale", "txtIndirizzo", "txtLocalità"})
        static_cast<QLineEdit *>(Controllo(QString::fromUtf8(nome)))->clear();
    AbilitaPerTipo(*cmbTipoCliFor);
}

// Adapts the group title and the code's label to the kind chosen. It changes captions only, so it
// can be called again at will, as leggiRecord and dopoAzzeramento do.
void frmDestinazioni::cmbTipo_Click()
{
    const bool sede = cmbTipo->currentIndex() == 1;
    FrameSede->setTitle(sede ? QStringLiteral("Altra sede") : QStringLiteral("Destinazione diversa"));
    lblDes->setText(QStringLiteral("Descrizione"));
    if (auto *l = Frame1->findChild<QLabel *>(QStringLiteral("lblDesDest")))
        l->setText(sede ? QStringLiteral("Cod. sede") : QStringLiteral("Cod. destin."));
}

std::optional<Listato> frmDestinazioni::listato()
{
    Listato l = listatoBase();
    l.cornice.Titolo = QStringLiteral(" SEDI DIVERSE ");
    l.cornice.Larghezza = 190;
    l.cornice.YIntestazioni = 17;
    l.cornice.FondoIntestazioni = 25;
    l.cornice.YCorpo = 26;
    // 71 counted lines and the blank line under each line 1: a smaller body.
    l.cornice.DimensioneCorpo = 6;
    // Each row has two counted lines, so 71 of them hold at most 36 first lines, each followed by
    // its blank one: 71 + 36 = 107.
    l.cornice.RigheFisiche = 107;
    l.cornice.Intestazioni = {
        QStringLiteral("Cod.  Ragione sociale       Dest. TipRec.    Descr. Dest.              Indirizzo"),
        QStringLiteral("Località               Cap  Prov.   Telefono        Fax")};
    l.errore = QStringLiteral("Errore sulla stampante.");
    l.titoloErrore = Caption();
    l.righe = [](dao::Recordset &rs) {
        const auto c = [&rs](const char *campo, int larghezza) { return Colonna(rs(QString::fromUtf8(campo)), larghezza); };
        const QString tipo = rs(QStringLiteral("Tipo clifor")).Value().toString();
        const QString codice = rs(QStringLiteral("Codice anagrafico")).Value().toString();
        const QString record = rs(QStringLiteral("Tipo record")).Value().toString();
        // A record kind other than "D" or "S" leaves the column blank.
        const QString genere = record == QLatin1String("D")   ? QStringLiteral("DEST.DIV.")
                               : record == QLatin1String("S") ? QStringLiteral("SEDE DIV.")
                                                              : QString();
        // The name is not in this table and is looked up by code and kind. Every kind but "F"
        // counts as a customer, the same rule leggiRecord follows.
        const QString nome = RagioneSociale(codice, tipo == QLatin1String("F") ? tipo : QStringLiteral("C"));
        using R = RigaReport;
        // The page is checked before line 1 (the row moves whole) and before line 2.
        return QVector<GruppoListato>{
            {.righe = {R{QStringList{c("Codice anagrafico", 6), Colonna(nome, 20), c("Codice destinazione", 5), Colonna(genere, 10),
                                     c("Descrizione destinazione", 24), c("Indirizzo", 30)}
                             .join(QLatin1Char(' '))},
                       R{QString(), false, false}}},
            {.righe = {R{QStringList{c("Località", 20), c("CAP", 6), c("Provincia", 5), c("Telefono", 15), c("Fax", 15)}.join(
                QLatin1Char(' '))}}},
        };
    };
    l.avanzamento = [](dao::Recordset &rs) {
        return QStringLiteral("Elaborazione Sedi Diverse") + Colonna(rs(QStringLiteral("Codice anagrafico")), 6) + QLatin1Char(' ')
               + Colonna(rs(QStringLiteral("Codice destinazione")), 5);
    };
    return l;
}

} // namespace registries
