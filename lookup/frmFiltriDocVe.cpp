/*
 * Builds the document filter dialog, where an operator list switches the value boxes beside it on
 * or off, and turns the choices into the inherited FiltriDocumenti members. Init_Combo sets every
 * operator to "Tutti" at load, and selezione then follows each choice of the user. The date and
 * the counterparty are checked and completed when their boxes are left; the counterparty can also
 * be looked up in the registry, with ricercaInCorso_ marking a lookup under way. The members are
 * written only by cmdOk_Click.
 */
#include "frmFiltriDocVe.h"
#include "Ricerca.h"
#include "daoerror.h"
#include "modRicerca.h"
#include "prompter.h"
#include "vb.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// What the date box displays when nothing is typed. It must match the input mask set in the
// constructor, because lasciaData and cmdOk_Click recognise an empty date by this text.
const QString kDataVuota = QStringLiteral("__/__/____");

// The wording matters: cmdOk_Click passes on the first two letters ("Ug", "Ma", "Mi"), and
// selezione compares with "Tutti", whose "Tu" is no operator and so sets no condition.
QStringList operatori()
{
    return {QStringLiteral("Tutti"), QStringLiteral("Uguale a"), QStringLiteral("Maggiore di"), QStringLiteral("Minore di")};
}

// Digits and Backspace only.
void soloCifre(int &k)
{
    // A key code set to 0 drops the keystroke.
    if (k != forms::vbKeyBack && (k < '0' || k > '9')) {
        forms::Beep();
        k = 0;
    }
}

} // namespace

frmFiltriDocVe::frmFiltriDocVe() : DialogoFiltri(QStringLiteral("frmFiltriDocVe"), QString(), QStringLiteral("&Ok"))
{
    auto suggerimento = [this](const char *hint) { return [this, hint] { Suggerisci(QString::fromUtf8(hint)); }; };
    // Trimmed on entry, and all of it selected.
    auto entraCodice = [this](QLineEdit *&campo, const char *hint) {
        // The field is held by reference to the member, not by value: this handler is made before
        // CasellaLibera returns the pointer that the member will hold.
        return [this, &campo, hint] {
            Rifila(campo);
            if (!campo->text().isEmpty())
                campo->selectAll();
            Suggerisci(QString::fromUtf8(hint));
        };
    };
    const QString criteriControparte = QStringLiteral(" Criteri di selezione sulla controparte");
    cmbCauMag = Elenco("cmbCauMag", {}, QStringLiteral(" Criteri di selezione causali"));
    txtCodiceCausale = CasellaLibera("txtCodiceCausale", 3, entraCodice(txtCodiceCausale, " Indicare la causale desiderata"), [this] {
        Rifila(txtCodiceCausale);
        // Pads the code to three digits: "7" becomes "007", and an empty box becomes "000" because
        // Val of an empty text is 0.
        txtCodiceCausale->setText(vb::Format(vb::Val(txtCodiceCausale->text()), QStringLiteral("000")));
    });
    cmbNumeroDocumento = Elenco("cmbNumeroDocumento", {}, QStringLiteral(" Criteri di selezione su numerazione"));
    txtNumeroDocumento = CasellaLibera("txtNumeroDocumento", 5, suggerimento(" Indicare il numero documento desiderato"));
    txtSerie = CasellaLibera("txtSerie", 1, suggerimento(" Indicare la serie documento desiderata"),
                             [this] { txtSerie->setText(txtSerie->text().toUpper()); });
    cmbDataDocumento = Elenco("cmbDataDocumento", {}, QStringLiteral(" Criteri di selezione sulle date doc."));
    txtDataDocumentoRif = CasellaLibera("txtDataDocumentoRif", 10, suggerimento(" Indicare la data documenti desiderata"));
    txtDataDocumentoRif->setInputMask(QStringLiteral("99/99/9999;_"));
    cmbTipo = Elenco("cmbTipo", {}, criteriControparte);
    cmbControparte = Elenco("cmbControparte", {}, criteriControparte);
    txtCodiceCliente = CasellaLibera("txtCodiceCliente", 6, entraCodice(txtCodiceCliente, " Indicare il codice cliente/fornitore desiderato"),
                                     [this] { lasciaControparte(); });

    Riga(Etichetta("lblCausale", QStringLiteral("Causale magazzino")), {cmbCauMag, txtCodiceCausale});
    Riga(Etichetta("lblNumero", QStringLiteral("Numero documento")),
         {cmbNumeroDocumento, txtNumeroDocumento, Etichetta("lblBarra", QStringLiteral("/")), txtSerie});
    Riga(Etichetta("lblData", QStringLiteral("Data documento")), {cmbDataDocumento, txtDataDocumentoRif});
    Riga(Etichetta("lblTipo", QStringLiteral("Tipo controparte")), {cmbTipo});
    Riga(Etichetta("lblControparte", QStringLiteral("Controparte")), {cmbControparte, txtCodiceCliente});
    Chiudi();
    // The series comes before the number here, although the number stands first on the row.
    // selezione also puts the focus on the series, so the two should change together.
    QWidget *ordine[] = {cmbCauMag, txtCodiceCausale, cmbNumeroDocumento, txtSerie, txtNumeroDocumento, cmbDataDocumento,
                         txtDataDocumentoRif, cmbTipo, cmbControparte, txtCodiceCliente, cmdOk};
    for (size_t i = 1; i < std::size(ordine); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);

    forms::eventi(txtCodiceCausale).KeyPress = soloCifre;
    forms::eventi(txtNumeroDocumento).KeyPress = soloCifre;
    // A date that cannot be read cancels the move and keeps the user in the box.
    forms::eventi(txtDataDocumentoRif).Validate = [this](bool &cancel) { cancel = !lasciaData(); };
    // Only a plain F4 opens the lookup; the key is set to 0 first so that it has no further
    // effect.
    forms::eventi(txtCodiceCliente).KeyDown = [this](int &k, int shift) {
        if (k == forms::vbKeyF4 && shift == 0) {
            k = 0;
            RicercaControparte();
        }
    };
    // activated is sent for a choice by the user, not for setCurrentIndex, which is why Init_Combo
    // calls selezione itself. cmbTipo is left out because no box depends on it.
    for (QComboBox *c : {cmbCauMag, cmbNumeroDocumento, cmbDataDocumento, cmbControparte})
        connect(c, &QComboBox::activated, this, [this, c] { selezione(c); });
}

void frmFiltriDocVe::Init_Combo()
{
    // The lists were created empty. Clearing them first keeps a second load from doubling the
    // entries.
    for (QComboBox *c : {cmbCauMag, cmbNumeroDocumento, cmbDataDocumento}) {
        c->clear();
        c->addItems(operatori());
    }
    cmbControparte->clear();
    // A counterparty is a code to be matched, so only equality is offered.
    cmbControparte->addItems({QStringLiteral("Tutti"), QStringLiteral("Uguale a")});
    cmbTipo->clear();
    cmbTipo->addItems({QStringLiteral("Clienti"), QStringLiteral("Fornitori")});
    for (QComboBox *c : {cmbCauMag, cmbNumeroDocumento, cmbDataDocumento, cmbControparte}) {
        c->setCurrentIndex(0);
        selezione(c);
    }
    cmbTipo->setCurrentIndex(0);
}

void frmFiltriDocVe::Form_Load()
{
    Svuota({txtCodiceCausale, txtNumeroDocumento, txtSerie, txtDataDocumentoRif, txtCodiceCliente});
    Init_Combo();
    DialogoFiltri::Form_Load();
}

// Finds the boxes ruled by this operator and the one that takes the focus. Disabling a box does
// not empty it: cmdOk_Click still copies its text, and the "Tu" operator keeps it out of the
// search.
void frmFiltriDocVe::selezione(QComboBox *operatore)
{
    QList<QLineEdit *> campi;
    QLineEdit *fuoco = nullptr;
    if (operatore == cmbCauMag)
        campi = {fuoco = txtCodiceCausale};
    else if (operatore == cmbNumeroDocumento)
        campi = {txtNumeroDocumento, fuoco = txtSerie};
    else if (operatore == cmbDataDocumento)
        campi = {fuoco = txtDataDocumentoRif};
    else
        campi = {fuoco = txtCodiceCliente};
    const bool tutti = operatore->currentText() == QLatin1String("Tutti");
    for (QLineEdit *c : campi) {
        c->setEnabled(!tutti);
        Colora(c, tutti ? ColoreDisabilitato() : ColoreBianco());
    }
    if (!tutti)
        fuoco->setFocus();
}

bool frmFiltriDocVe::lasciaData()
{
    // displayText keeps the blanks of the mask, which text() would drop, so both the empty date
    // and the first missing digit can be found.
    const QString testo = txtDataDocumentoRif->displayText();
    if (testo == kDataVuota)
        return true;
    // What was typed before the first blank place, read as a date.
    QString parte = testo.left(testo.indexOf(QLatin1Char('_')) < 0 ? testo.size() : testo.indexOf(QLatin1Char('_')));
    // "12/05/____" is cut to "12/05/" at the first blank and then to "12/05", which is what CDate
    // reads.
    while (parte.endsWith(QLatin1Char('/')))
        parte.chop(1);
    const QDateTime d = vb::CDate(parte);
    if (!d.isValid()) {
        forms::Beep();
        return false;
    }
    // Written back in full, so the box holds the dd/mm/yyyy form that FiltriDocumenti expects.
    txtDataDocumentoRif->setText(d.date().toString(QStringLiteral("dd/MM/yyyy")));
    return true;
}

void frmFiltriDocVe::lasciaControparte()
{
    // Opening the list can take the focus from the box and so run this handler in the middle of a
    // lookup; without the test a second lookup would start.
    if (ricercaInCorso_)
        return;
    Rifila(txtCodiceCliente);
    // Anything but digits is taken as part of a name and looked up. A number other than zero is
    // padded to six digits, "42" becoming "000042"; an empty text or a zero stays as it is.
    if (modRicerca::ContieneNonCifre(txtCodiceCliente->text()))
        RicercaControparte();
    else if (modRicerca::ValoreValuta(txtCodiceCliente->text()) != vb::Currency())
        txtCodiceCliente->setText(vb::Format(txtCodiceCliente->text(), QStringLiteral("000000")));
}

void frmFiltriDocVe::RicercaControparte()
{
    Rifila(txtCodiceCliente);
    Colora(txtCodiceCliente, ColoreBianco());
    ricercaInCorso_ = true;
    QString codice;
    try {
        Ricerca r;
        r.setPasswordDB(password_);
        // The list of tipo decides the registry searched, and the null last argument asks for the
        // list without the registry filter dialog first.
        codice = r.F4CliFor(txtCodiceCliente->text(), nomeDB_,
                            cmbTipo->currentText() == QLatin1String("Clienti") ? QStringLiteral("C") : QStringLiteral("F"), nullptr);
    } catch (const dao::DaoError &) {
        // The database cannot be opened: the document list that follows
        // reports it to whoever asked for it.
        forms::Beep();
    }
    // The text is replaced in every case, so a list closed without a choice, or a database that
    // fails to open, leaves the box empty.
    txtCodiceCliente->setText(codice);
    // Cleared before lasciaControparte runs, which would otherwise return at once and leave the
    // chosen code unpadded.
    ricercaInCorso_ = false;
    lasciaControparte();
}

void frmFiltriDocVe::cmdOk_Click()
{
    // The dialog stays open while the counterparty holds anything but digits, since a name cannot
    // serve as a code.
    if (modRicerca::ContieneNonCifre(txtCodiceCliente->text()))
        return;
    FlagCauMagInt = cmbCauMag->currentText().left(2);
    FlagNumeroDocInt = cmbNumeroDocumento->currentText().left(2);
    FlagDataDocInt = cmbDataDocumento->currentText().left(2);
    FlagControparteInt = cmbControparte->currentText().left(2);
    CauMagInt = txtCodiceCausale->text().trimmed();
    NumeroDocInt = txtNumeroDocumento->text().trimmed();
    SerieDocInt = txtSerie->text().trimmed();
    // The untouched mask becomes an empty text, so its underscores and slashes do not reach the
    // search as a date.
    DataDocInt = txtDataDocumentoRif->displayText() == kDataVuota ? QString() : txtDataDocumentoRif->displayText();
    ControparteInt = txtCodiceCliente->text().trimmed();
    Unload();
}
