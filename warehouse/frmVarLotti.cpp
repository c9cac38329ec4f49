/*
 * Changes the evaded quantities of one order or commitment. The form has two modes: in key mode
 * the user gives type, number and series, and moving the focus to the list loads the document and
 * switches to row mode. There, a double click opens a row, Varia writes the new quantity into its
 * line, and Ok saves them all and returns to key mode. Until then the edits live only in the text
 * of the list lines, which are parsed again whenever a row is needed; documento_ keeps the
 * document as loaded.
 */
#include "frmVarLotti.h"
#include "SceltaDocumento.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Shell.h"
#include "clsRicerca.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace warehouse;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

const QString kCaptionVarLotti = u"Variazione lotti di evasione"_s;

// With sola set the field only displays: it cannot be typed in and Tab skips it.
QLineEdit *campoVarLotti(QWidget *p, const char *nome, bool sola = false)
{
    QLineEdit *e = shell::campoTesto(p, QString::fromUtf8(nome));
    if (sola) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

QPushButton *bottoneVarLotti(QWidget *p, const char *nome, const QString &testo)
{
    auto *b = new QPushButton(testo, p);
    b->setObjectName(QString::fromUtf8(nome));
    return b;
}

} // namespace

frmVarLotti::frmVarLotti() : forms::Form(u"frmVarLotti"_s)
{
    setCaption(kCaptionVarLotti);
    auto *corpo = new QVBoxLayout(this);
    auto *chiave = new QGridLayout;
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(u"cmbTipo"_s);
    txtNumeroDoc = campoVarLotti(this, "txtNumeroDoc");
    txtNumeroDoc->setMaxLength(6);
    txtSerie = campoVarLotti(this, "txtSerie");
    txtSerie->setMaxLength(1);
    txtDataOrdine = campoVarLotti(this, "txtDataOrdine", true);
    txtCauMag = campoVarLotti(this, "txtCauMag", true);
    txtNumMov = campoVarLotti(this, "txtNumMov", true);
    chiave->addWidget(shell::etichetta(this, "lblTipo", u"Tipo"_s), 0, 0);
    chiave->addWidget(cmbTipo, 0, 1);
    chiave->addWidget(shell::etichetta(this, "lblNumeroDoc", u"Numero doc."_s), 0, 2);
    chiave->addWidget(txtNumeroDoc, 0, 3);
    chiave->addWidget(txtSerie, 0, 4);
    chiave->addWidget(shell::etichetta(this, "lblDataOrdine", u"Data doc."_s), 1, 0);
    chiave->addWidget(txtDataOrdine, 1, 1);
    chiave->addWidget(shell::etichetta(this, "lblCauMag", u"Causale mag."_s), 1, 2);
    chiave->addWidget(txtCauMag, 1, 3);
    chiave->addWidget(shell::etichetta(this, "lblNumMov", u"Numero mov."_s), 1, 4);
    chiave->addWidget(txtNumMov, 1, 5);
    corpo->addLayout(chiave);

    auto *riga = new QHBoxLayout;
    txtCodiceArticolo = campoVarLotti(this, "txtCodiceArticolo", true);
    txtDescrizioneArticolo = campoVarLotti(this, "txtDescrizioneArticolo", true);
    txtUM = campoVarLotti(this, "txtUM", true);
    txtQuantita = campoVarLotti(this, "txtQuantità", true);
    txtQuantitaEvasa = campoVarLotti(this, "txtQuantitàEvasa");
    txtRigaOrim = campoVarLotti(this, "txtRigaOrim", true);
    for (QLineEdit *e : {txtCodiceArticolo, txtDescrizioneArticolo, txtUM, txtQuantita, txtQuantitaEvasa, txtRigaOrim})
        riga->addWidget(e);
    corpo->addLayout(riga);

    // Each list line is one string with columns at fixed positions, so list and heading need the
    // same fixed-pitch font to line up. The style hint lets Qt choose another monospaced font
    // where this one is not installed.
    QFont mono(u"Liberation Mono"_s);
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    lblTitolo = shell::etichetta(this, "lblTitolo",
                                 u"CODICE        DESCRIZIONE ARTICOLO           UM       QUANTITA'     QTA'EVASA RIGO"_s);
    lblTitolo->setFont(mono);
    lstLotti = new QListWidget(this);
    lstLotti->setObjectName(u"lstLotti"_s);
    lstLotti->setFont(mono);
    corpo->addWidget(lblTitolo);
    corpo->addWidget(lstLotti);

    auto *pulsanti = new QHBoxLayout;
    cmdVar = bottoneVarLotti(this, "cmdVar", u"Varia"_s);
    cmdTuttoEvaso = bottoneVarLotti(this, "cmdTuttoEvaso", u"Tutto evaso"_s);
    cmdTuttoInevaso = bottoneVarLotti(this, "cmdTuttoInevaso", u"Tutto inevaso"_s);
    cmdOk = bottoneVarLotti(this, "cmdOk", u"&Ok"_s);
    cmdEsci = bottoneVarLotti(this, "cmdEsci", u"&Esci"_s);
    for (QPushButton *b : {cmdVar, cmdTuttoEvaso, cmdTuttoInevaso, cmdOk, cmdEsci})
        pulsanti->addWidget(b);
    corpo->addLayout(pulsanti);

    auto click = [](QPushButton *b, std::function<void()> f) { forms::eventi(b).Click = std::move(f); };
    click(cmdVar, [this] { cmdVar_Click(); });
    click(cmdTuttoEvaso, [this] { cmdTutto_Click(true); });
    click(cmdTuttoInevaso, [this] { cmdTutto_Click(false); });
    click(cmdOk, [this] { cmdOk_Click(); });
    for (QPushButton *b : {cmdTuttoEvaso, cmdTuttoInevaso, cmdOk})
        forms::ComandoUnaVolta(b);   // once per press
    click(cmdEsci, [this] { Unload(); });
    forms::eventi(lstLotti).DblClick = [this] { lstLotti_DblClick(); };
    fc::InvioApreLaRiga(*lstLotti, [this] { lstLotti_DblClick(); });
    // No row open for change: nothing typed.
    rigaInInserimento_.Collega(this, {txtQuantitaEvasa}, [this]() -> std::optional<QString> {
        if (txtRigaOrim->text().isEmpty())
            return QString();
        // Seventeen significant digits are enough to tell any two doubles apart, and going through
        // the number makes two spellings of the same quantity give the same text.
        return QString::number(mfc::ConvertiNumero(txtQuantitaEvasa->text().trimmed()), 'g', 17);
    });
    forms::eventi(lstLotti).GotFocus = [this] { lstLotti_GotFocus(); };
    // Type, number and series are enabled again whenever the combo gets the focus, and the row
    // buttons disabled.
    forms::eventi(cmbTipo).GotFocus = [this] {
        modalitaChiave(true);
        fc::MessaggioStato(u" Selezionare il tipo di documento da gestire"_s);
    };
    forms::eventi(txtNumeroDoc).GotFocus = [this] {
        mfc::GotFocus_Campo(*txtNumeroDoc);
        fc::MessaggioStato(u" Digitare il numero dell'ordine/impegno da modificare (F4 = Lista)."_s);
    };
    forms::eventi(txtNumeroDoc).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtNumeroDoc, k); };
    forms::eventi(txtSerie).GotFocus = [this] {
        mfc::GotFocus_Campo(*txtSerie);
        fc::MessaggioStato(u" Digitare la serie dell'ordine/impegno da modificare"_s);
    };
    forms::eventi(txtSerie).KeyPress = [](int &k) {
        // Setting k to 0 drops the key. Codes below 32 pass, so Backspace (8) still works; the
        // digit "5" (53) is dropped and a letter is kept.
        if (k >= 32 && !QChar::isLetter(char32_t(k)))
            k = 0;
    };
    for (QLineEdit *e : {txtNumeroDoc, txtSerie})
        forms::eventi(e).KeyDown = [this, e](int &k, int) {
            if (k == forms::vbKeyF4) {
                k = 0;
                cercaDocumento(e);
            }
        };
    forms::eventi(txtQuantitaEvasa).GotFocus = [this] {
        mfc::GotFocus_Campo(*txtQuantitaEvasa);
        fc::MessaggioStato(u" Quantità evasa"_s);
    };
    forms::eventi(txtQuantitaEvasa).LostFocus = [this] {
        txtQuantitaEvasa->setText(fc::FormattaDecimali(mfc::ConvertiNumero(txtQuantitaEvasa->text().trimmed()), 3));
    };
}

void frmVarLotti::Form_Load()
{
    fc::PosizionaForm(*this);
    // The combo needs its entries first, and modalitaChiave() must enable it before the focus
    // call, which has no effect on a disabled widget.
    Init_Combo();
    Azzera_Campi();
    modalitaChiave(true);
    cmbTipo->setFocus(Qt::OtherFocusReason);
}

void frmVarLotti::Form_Activate()
{
    // The main window pointer may be null, in which case the title is simply not written.
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(u" Variazione lotti di evasione"_s);
}

void frmVarLotti::Form_Unload(bool &)
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(QString());
    fc::MessaggioStato(u"Pronto"_s);
}

void frmVarLotti::Init_Combo()
{
    // Clearing first keeps a second call from doubling the entries. Their order matters:
    // tipoDocumento() reads index 1 as the customer commitment, which is also the initial choice.
    cmbTipo->clear();
    cmbTipo->addItems({u"Ordine a fornitore"_s, u"Impegno da cliente"_s});
    cmbTipo->setCurrentIndex(1);
}

// Index 1 gives "I"; index 0, and also -1 for no selection, gives "O".
QString frmVarLotti::tipoDocumento() const { return cmbTipo->currentIndex() == 1 ? u"I"_s : u"O"_s; }

// Switches between key mode and row mode. The enabled state of cmbTipo doubles as the mode flag
// that lstLotti_GotFocus() tests. The list stays enabled in both modes because entering it is what
// loads a document; cmdVar and the evaded quantity start disabled until a row is opened.
void frmVarLotti::modalitaChiave(bool chiave)
{
    for (QWidget *w : {static_cast<QWidget *>(cmbTipo), static_cast<QWidget *>(txtNumeroDoc), static_cast<QWidget *>(txtSerie)})
        w->setEnabled(chiave);
    lstLotti->setEnabled(true);
    for (QPushButton *b : {cmdTuttoEvaso, cmdTuttoInevaso, cmdOk})
        b->setEnabled(!chiave);
    cmdVar->setEnabled(false);
    txtQuantitaEvasa->setEnabled(false);
    cmdEsci->setEnabled(true);
}

// Empties what was loaded but leaves type, number and series, so after a save the key of the last
// document is still shown.
void frmVarLotti::Azzera_Campi()
{
    txtDataOrdine->setText(u"__/__/____"_s);
    txtCauMag->clear();
    txtNumMov->clear();
    lstLotti->clear();
    documento_.reset();
    Azzera_campi_inserimento();
}

void frmVarLotti::Azzera_campi_inserimento()
{
    for (QLineEdit *e : {txtCodiceArticolo, txtDescrizioneArticolo, txtUM, txtQuantita, txtQuantitaEvasa, txtRigaOrim})
        e->clear();
    rigaInInserimento_.Svuotata();
}

void frmVarLotti::cercaDocumento(QLineEdit *campoVarLotti)
{
    const std::optional<DocumentoScelto> scelto = ScegliDocumento(*campoVarLotti, tipoDocumento(), Caption());
    // Leaving the search without a choice keeps the number and series already typed. A choice only
    // fills the key: loading waits for the focus to reach the list.
    if (!scelto)
        return;
    txtNumeroDoc->setText(scelto->numero);
    txtSerie->setText(scelto->serie);
    txtNumeroDoc->setFocus(Qt::OtherFocusReason);
}

bool frmVarLotti::Localizza_Record()
{
    // The document loaded, and no line brought back from another.
    Azzera_campi_inserimento();
    // Cleared before each load so that the caller can tell a document not found from one refused,
    // which has already had its message.
    quantitaNonMostrabile_ = false;
    // The namespace is required: unqualified, the name would find this member function instead.
    documento_ = warehouse::Localizza_Record(tipoDocumento(), txtNumeroDoc->text().trimmed().toLong(), txtSerie->text(), hWnd());
    if (!documento_)
        return false;
    txtDataOrdine->setText(documento_->data.isValid() ? documento_->data.toString(u"dd/MM/yyyy"_s) : u"__/__/____"_s);
    txtCauMag->setText(documento_->causale);
    txtNumMov->setText(QString::number(documento_->numeroMovimento));
    lstLotti->clear();
    for (const RigaLotto &r : documento_->righe) {
        const std::optional<QString> linea = LineaLotto(r);
        // One row that cannot be shown refuses the whole document, including the lines already
        // added, so the list never holds just part of it.
        if (!linea) {
            // The list would show, and the save read back, another quantity.
            lstLotti->clear();
            documento_.reset();
            quantitaNonMostrabile_ = true;
            fc::Avviso(u"La riga "_s + QString::number(r.numeroRiga)
                           + u" ha una quantità troppo grande per la lista: il documento non si può variare da qui."_s,
                       forms::vbExclamation, Caption());
            return false;
        }
        lstLotti->addItem(*linea);
    }
    return true;
}

void frmVarLotti::lstLotti_GotFocus()
{
    // In row mode the document is already loaded. The focus comes back here after each change, and
    // loading again would throw away the quantities not yet saved.
    if (!cmbTipo->isEnabled())
        return;
    bool ok = false;
    const long n = txtNumeroDoc->text().trimmed().toLong(&ok);
    // Empty text fails the conversion, and 0 or a negative number is refused as well, so no search
    // starts without a usable number.
    if (!ok || n <= 0) {
        forms::Beep();
        txtNumeroDoc->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!Localizza_Record()) {
        if (!quantitaNonMostrabile_) {
            forms::Beep();
            fc::Avviso(u"Documento non trovato."_s, forms::vbExclamation, Caption());
        }
        txtNumeroDoc->setFocus(Qt::OtherFocusReason);
        txtNumeroDoc->selectAll();
        return;
    }
    modalitaChiave(false);
}

void frmVarLotti::lstLotti_DblClick()
{
    QListWidgetItem *voce = lstLotti->currentItem();
    if (!voce || !voce->isSelected()) {
        forms::Beep();
        Azzera_campi_inserimento();
        return;
    }
    const RigaLotto r = LeggiLineaLotto(voce->text());
    // The quantities are copied as the line shows them, not formatted again from r: positions 48
    // to 61 hold the ordered one, 63 to 76 the evaded one, counting from 0.
    const QString l = voce->text().leftJustified(kLarghezzaLineaLotto);
    txtCodiceArticolo->setText(r.articolo);
    txtDescrizioneArticolo->setText(r.descrizione);
    txtUM->setText(r.unita);
    txtQuantita->setText(l.mid(48, 14).trimmed());
    txtQuantitaEvasa->setText(l.mid(63, 14).trimmed());
    txtRigaOrim->setText(QString::number(r.numeroRiga));
    // Called once the fields are filled, so that the quantity read through the Collega() function
    // is at this point the one loaded from the line.
    rigaInInserimento_.Riempita(voce);
    txtQuantitaEvasa->setEnabled(true);
    // With the list disabled the user cannot move to another row, so the current item
    // cmdVar_Click() reads is still the one opened here.
    lstLotti->setEnabled(false);
    cmdVar->setEnabled(true);
    txtQuantitaEvasa->setFocus(Qt::OtherFocusReason);
    txtQuantitaEvasa->selectAll();
}

void frmVarLotti::cmdVar_Click()
{
    QListWidgetItem *voce = lstLotti->currentItem();
    if (!voce)
        return;
    RigaLotto r = LeggiLineaLotto(voce->text());
    const double evasa = mfc::ConvertiNumero(txtQuantitaEvasa->text().trimmed());
    // A refused quantity leaves the row open with the text selected. The line is not touched, and
    // cmdOk_Click() relies on this to stop the save.
    if (!EvasaAmmessa(r, evasa)) {
        forms::Beep();
        fc::Avviso(u"Non si puo' evadere una riga ordine/impegno per una quantità maggiore di quella ordinata/impegnata (o minore di zero)."_s,
                   forms::vbExclamation, Caption());
        txtQuantitaEvasa->setFocus(Qt::OtherFocusReason);
        txtQuantitaEvasa->selectAll();
        return;
    }
    r.evasa = evasa;
    // At most the row's quantity, which its line shows: the line takes it.
    voce->setText(LineaLotto(r).value_or(voce->text()));
    voce->setSelected(true);
    Azzera_campi_inserimento();
    txtQuantitaEvasa->setEnabled(false);
    cmdVar->setEnabled(false);
    // The list must be enabled before it can take the focus. Its GotFocus handler then returns at
    // once, as the combo is disabled in row mode.
    lstLotti->setEnabled(true);
    lstLotti->setFocus(Qt::OtherFocusReason);
}

void frmVarLotti::cmdTutto_Click(bool evaso)
{
    for (int i = 0; i < lstLotti->count(); ++i) {
        RigaLotto r = LeggiLineaLotto(lstLotti->item(i)->text());
        // A row of 10 becomes 10 evaded when evaso is true and 0 when it is false; a descriptive
        // row gets 0 either way. Only the list text changes, and nothing is stored before Ok.
        r.evasa = evaso && !r.descrittiva ? r.quantita : 0;
        lstLotti->item(i)->setText(LineaLotto(r).value_or(lstLotti->item(i)->text()));
    }
}

void frmVarLotti::cmdOk_Click()
{
    if (!documento_)
        return;
    // The row open for change: its check refusing stops here (the user told).
    const auto varia = [this] { cmdVar_Click(); };
    if (!rigaInInserimento_.Inserisci(*lstLotti, varia, varia))
        return;
    QVector<RigaLotto> righe;
    // The lines carry the edits, so the rows to save are rebuilt from them, with documento_
    // supplying the document they belong to.
    for (int i = 0; i < lstLotti->count(); ++i)
        righe.append(warehouse::RigaDellaLinea(lstLotti->item(i)->text(), *documento_));
    // Type, number and series can be read from the fields again because they have been disabled
    // since the load. On false the form stays as it is, with the edits still in the list.
    if (!warehouse::AggiornaQtaEvasa(*this, tipoDocumento(), txtNumeroDoc->text().trimmed().toLong(), txtSerie->text(), *documento_,
                                     righe))
        return;
    // documento_ is dropped only after the save has used it; the combo is then enabled before it
    // receives the focus.
    Azzera_Campi();
    modalitaChiave(true);
    cmbTipo->setFocus(Qt::OtherFocusReason);
}
