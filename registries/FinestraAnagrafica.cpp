/*
 * Adds to the registry window what windows of personal and company records share: the last code
 * beside the key, a block of personal data governed by a check box, the sex, the mail and web
 * buttons, the fiscal checks and a print button that may open a dialog. The constructor wires the
 * controls it finds by name, and impostaAnagrafica adds the linked codes, the handlers of special
 * texts and the tab order. The last code is read from the table at load and after the buttons that
 * may change it, and raised in place after a save. The print button is looked at again in key mode
 * and on entering the first data field.
 */
#include "FinestraAnagrafica.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "FunzioniComuniControlli.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "ModFormattazioneCampi.h"
#include "forms.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace registries {

using namespace FunzioniComuni;
namespace mfc = ModFormattazioneCampi;

namespace {

// The controls that follow chkPersonaFisica, by the names they bear after the constructor's
// renaming: lblSesso is found there as lblM.
const QStringList kBloccoPersonale = {QStringLiteral("txtCognome"), QStringLiteral("txtNome"), QStringLiteral("txtLocalitàNascita"),
                                      QStringLiteral("txtProvinciaNascita"), QStringLiteral("txtDataNascita"),
                                      QStringLiteral("lblSesso"), QStringLiteral("optM"), QStringLiteral("optF")};

} // namespace

FinestraAnagrafica::FinestraAnagrafica(DefinizioneRegistro definizione, QString dialogoStampa)
    : FinestraRegistro(std::move(definizione)), stampa_(std::move(dialogoStampa))
{
    // The last code beside the key: shown, never stored, kept when the window is cleared.
    if (auto *chiave = findChild<QWidget *>(QStringLiteral("fraChiave")); chiave && chiave->layout()) {
        // The layout of fraChiave has to be a grid, since the cast does not test it. rowCount is
        // one past the last row, so the pair lands below what is there.
        auto *g = static_cast<QGridLayout *>(chiave->layout());
        const int r = g->rowCount();
        auto *l = new QLabel(QStringLiteral("Ultimo codice"), chiave);
        l->setObjectName(QStringLiteral("Label7"));
        txtUltimoCodice = new QLineEdit(chiave);
        txtUltimoCodice->setObjectName(QStringLiteral("txtUltimoCodice"));
        g->addWidget(l, r, 0);
        g->addWidget(txtUltimoCodice, r, 1);
    }
    optM = findChild<QRadioButton *>(QStringLiteral("optM"));
    optF = findChild<QRadioButton *>(QStringLiteral("optF"));
    cmdEmail = findChild<QPushButton *>(QStringLiteral("cmdEmail"));
    cmdWeb = findChild<QPushButton *>(QStringLiteral("cmdWeb"));
    // Renamed before chkPersonaFisica_Click runs below, which looks for the label as lblSesso.
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblM")))
        l->setObjectName(QStringLiteral("lblSesso"));
    if (txtUltimoCodice)
        txtUltimoCodice->setEnabled(false);
    if (optM) {
        // Checked before the signal is connected, so this default does not mark the record as
        // changed.
        optM->setChecked(true);
        // The sex is part of the record: changing it is a change to save.
        for (QRadioButton *o : {optM, optF})
            connect(o, &QRadioButton::toggled, this, [this] { modificato_ = true; });
    }
    if (auto *chk = findChild<QCheckBox *>(QStringLiteral("chkPersonaFisica"))) {
        chk->setChecked(false);
        connect(chk, &QCheckBox::toggled, this, [this] { chkPersonaFisica_Click(); });
        // The box was cleared before its signal was connected, so the handler is called once by
        // hand to disable the block from the start.
        chkPersonaFisica_Click();
    }
    if (cmdEmail)
        forms::eventi(cmdEmail).Click = [this] { ApriEmail(this, testo(QStringLiteral("txtEmail"))->text()); };
    if (cmdWeb)
        forms::eventi(cmdWeb).Click = [this] { ApriSitoWeb(this, testo(QStringLiteral("txtWeb"))->text()); };
    // The last code follows the table after a delete, a step and a restore.
    for (QPushButton *b : {cmdCancella, cmdPre, cmdSuc, cmdRipristina}) {
        forms::Eventi &ev = forms::eventi(b);
        // The handler already on the button is copied into `prima` before being replaced, and runs
        // first so that the maximum is read after the table has changed. Each of these buttons
        // needs a handler by now, because `prima` is called without a test.
        ev.Click = [this, prima = ev.Click] {
            prima();
            Aggiorna_ultimo_codice();
        };
    }
    // Without a dialog the print button runs the registry's own listing.
    if (!stampa_.isEmpty())
        forms::eventi(cmdStampa).Click = [this] { stampa(); };
}

QString FinestraAnagrafica::suggerimentoDi(const char *controllo) const
{
    for (const Campo &c : Definizione().campi)
        if (c.controllo == QLatin1String(controllo))
            return c.suggerimento;
    return {};
}

// The parent passed in owns the new control, here and in the two functions below, so the caller
// must not delete it as well.
QWidget *FinestraAnagrafica::creaValuta(QWidget *genitore) { return new ValutaBox(genitore); }
QWidget *FinestraAnagrafica::creaPulsante(QWidget *genitore) { return new QPushButton(genitore); }
QWidget *FinestraAnagrafica::creaOpzione(QWidget *genitore) { return new QRadioButton(genitore); }

void FinestraAnagrafica::abilita(const QStringList &nomi, bool si)
{
    // Names without a control are passed over, so one list serves windows that lack some of the
    // fields.
    for (const QString &n : nomi)
        if (QWidget *w = controllo(n)) {
            if (si)
                AbilitaPerTipo(*w);
            else
                DisabilitaPerTipo(*w);
        }
}

void FinestraAnagrafica::impostaAnagrafica(QVector<CodiceCollegato> collegati, const QStringList &ordineTab,
                                           const QStringList &maiuscoli, const QStringList &cifre, const QStringList &percentuali)
{
    collegati_ = CodiciCollegati(*this, std::move(collegati));
    // The handlers assigned from here on replace what the event had instead of chaining to it. A
    // linked code named in one of these lists would lose whatever its wiring put on the same
    // event.
    for (const QString &n : maiuscoli)
        if (QLineEdit *e = testo(n))
            forms::eventi(e).LostFocus = [e] {
                mfc::LostFocus_Campo(*e);
                if (e->text() != e->text().toUpper())
                    e->setText(e->text().toUpper());
            };
    for (const QString &n : cifre)
        if (QLineEdit *e = testo(n))
            forms::eventi(e).KeyPress = [e](int &k) { mfc::KeyPress_Numeri(*e, k); };
    for (const QString &n : percentuali) {
        QLineEdit *e = testo(n);
        if (!e)
            continue;
        // GotFocus is replaced as a whole below, so the field's hint is copied now and shown by
        // the new handler itself.
        QString hint;
        for (const Campo &c : Definizione().campi)
            if (c.controllo == n)
                hint = c.suggerimento;
        forms::Eventi &ev = forms::eventi(e);
        ev.GotFocus = [e, hint] {
            MessaggioStato(hint);
            mfc::GotFocus_Percentuale(*e);
        };
        ev.KeyDown = [e](int &k, int) { mfc::KeyDown_Percentuale(*e, k); };
        ev.KeyPress = [e](int &k) { mfc::KeyPress_Percentuale(*e, k); };
        ev.LostFocus = [e] { mfc::LostFocus_Percentuale(*e); };
    }
    // Tab visits the fields as they are laid, those the order given names
    // and the others that take the focus; then the buttons it names.
    QStringList catena;
    // The layout decides the order, not `ordineTab`: with A, B, C laid out, B not taking Tab, and
    // "C", "X" given, the chain is A, C, X.
    for (const QString &n : Disposti())
        if (QWidget *w = Controllo(n); ordineTab.contains(n) || (w && (w->focusPolicy() & Qt::TabFocus)))
            catena << n;
    for (const QString &n : ordineTab)
        if (!catena.contains(n))
            catena << n;
    QWidget *prima = nullptr;
    for (const QString &n : std::as_const(catena)) {
        QWidget *w = Controllo(n);
        if (!w)
            continue;
        // setTabOrder links two controls at a time, so a name without a control leaves `prima` as
        // it was and the chain closes over the gap.
        if (prima)
            QWidget::setTabOrder(prima, w);
        prima = w;
    }
    // The print button stays disabled while its dialog is not there (key
    // mode says so for the key).
    forms::Eventi &ev = forms::eventi(PrimoDato());
    // The earlier handler may be missing, hence the test. aggiornaStampa comes last so that its
    // disabling stands whatever that handler did to the button.
    ev.GotFocus = [this, prima = ev.GotFocus] {
        if (prima)
            prima();
        aggiornaStampa();
    };
}

void FinestraAnagrafica::Form_Load()
{
    FinestraRegistro::Form_Load();
    // Set after the base load, so it prevails over the visibility left by that.
    cmdStampa->setVisible(true);
    Aggiorna_ultimo_codice();
}

void FinestraAnagrafica::modalitaChiave()
{
    FinestraRegistro::modalitaChiave();
    // Must follow the base call: aggiornaStampa can take the button away but not give it back.
    aggiornaStampa();
}

void FinestraAnagrafica::aggiornaStampa()
{
    // With no dialog named the button runs the registry's own listing, so it is left alone.
    if (!stampa_.isEmpty() && !forms::FinestraDisponibile(stampa_))
        cmdStampa->setEnabled(false);
}

void FinestraAnagrafica::stampa()
{
    CursoreAttesa();
    forms::Form *f = forms::CreaFinestra(stampa_);
    CursoreNormale();
    if (!f)
        return;
    // The dialog has to be prepared before ShowModal, which returns when the user has closed it.
    preparaStampa(*f);
    f->ShowModal();
}

void FinestraAnagrafica::Aggiorna_ultimo_codice()
{
    if (!txtUltimoCodice)
        return;
    // The first key field is the one whose maximum is shown, so the registry must have at least
    // one.
    const Campo *chiave = Campi().Chiave().value(0);
    QString ultimo = QStringLiteral("000000");
    try {
        // Names of tables and fields cannot be parameters, so they are set into the statement, in
        // brackets because they may contain blanks. Both come from the registry's definition, not
        // from typed text.
        RecordLetto r(RecordLetto::Istruzione{QStringLiteral("SELECT MAX([%1]) AS Ultimo FROM [%2]").arg(chiave->campo, Definizione().tabella), {}});
        if (r.trovato()) {
            const vb::Variant v = r.valore(QStringLiteral("Ultimo"));
            // MAX over an empty table still returns a row, holding Null, so finding a record is
            // not enough; "000000" then stays. It also stays after a read error, once the box is
            // closed.
            if (!v.isNull())
                ultimo = v.toString();
        }
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QStringLiteral("Errore non gestito. Codice: "), e.Number(), forms::vbExclamation, Caption());
    }
    txtUltimoCodice->setText(ultimo);
}

void FinestraAnagrafica::dopoSalvataggio()
{
    // The code just saved raises the last code shown (codes compare as zero-padded texts).
    const QString salvato = CampoChiave(0)->text();
    // With 000120 shown, saving 000121 raises it and saving 000050 leaves it, without reading the
    // table again.
    if (txtUltimoCodice && salvato > txtUltimoCodice->text())
        txtUltimoCodice->setText(salvato);
}

void FinestraAnagrafica::leggiSesso(dao::Recordset &rs)
{
    // A value other than M or F changes neither button. Switching buttons raises `modificato_`
    // through the constructor's handler, so a load has to clear that flag after this call, not
    // before.
    const QString sesso = rs(QStringLiteral("Sesso")).Value().toString();
    if (sesso == QLatin1String("M"))
        optM->setChecked(true);
    else if (sesso == QLatin1String("F"))
        optF->setChecked(true);
}

void FinestraAnagrafica::scriviSesso(dao::Recordset &rs)
{
    // Sets the field in the edit the caller has opened on `rs` and leaves the Update to the
    // caller; with neither button checked the field is not touched.
    if (optM->isChecked())
        rs(QStringLiteral("Sesso")) = QStringLiteral("M");
    else if (optF->isChecked())
        rs(QStringLiteral("Sesso")) = QStringLiteral("F");
}

void FinestraAnagrafica::chkPersonaFisica_Click()
{
    auto *chk = qobject_cast<QCheckBox *>(controllo(QStringLiteral("chkPersonaFisica")));
    abilita(kBloccoPersonale, chk && chk->isChecked());
}

bool FinestraAnagrafica::correggere(const QString &messaggio, QWidget *campo)
{
    // The result says whether to go on: true when the user keeps the value as it is, false when
    // they choose to correct it, with the focus then on the field.
    if (Avviso(messaggio + QStringLiteral("\rVuoi correggere ?"), forms::vbQuestion | forms::vbYesNo, Caption()) != forms::vbYes)
        return true;
    SelezionaTesto(*campo);
    campo->setFocus(Qt::OtherFocusReason);
    return false;
}

bool FinestraAnagrafica::verificaDatiFiscali()
{
    // The checks apply to area 0 alone. A failed one asks instead of forbidding, so the user may
    // keep the number, and false comes back at the first field they want to correct.
    if (AreaNazione(testo(QStringLiteral("txtCodiceNazione"))->text()) != 0)
        return true;
    QLineEdit *pi = testo(QStringLiteral("txtPI"));
    QLineEdit *cf = testo(QStringLiteral("txtCF"));
    if (!VerificaPartitaIva(pi->text()) && !correggere(QStringLiteral("Partita iva errata."), pi))
        return false;
    // A company's tax code is its VAT number: it has no check of its own.
    if (cf->text() != pi->text() && !VerificaCodiceFiscale(cf->text()) && !correggere(QStringLiteral("Codice fiscale errato."), cf))
        return false;
    return true;
}

// A lookup answer of two codes: the first `lunghezza` characters, then from `inizio` on.
void FinestraAnagrafica::rispostaDoppia(const QString &primo, int lunghezza, const QString &secondo, int inizio, const QString &testoRisposta)
{
    // With `lunghezza` 5 and `inizio` 6, "00123 00045" gives "00123" and "00045"; with 2 and 3,
    // "02 015" gives "02" and "015".
    QLineEdit *a = testo(primo), *b = testo(secondo);
    a->setText(testoRisposta.left(lunghezza));
    // The first code is checked, and so normalised, before the second is, because the key of the
    // second may include it, as a sub-zone's does its zone.
    collegati_.Verifica(primo);
    mfc::GotFocus_Campo(*a);
    const QString parte = testoRisposta.mid(inizio, lunghezza == 2 ? 3 : 5).trimmed();
    // In the five-character form an empty second code is still written and checked, so its check
    // empties what depends on it. In the other form an empty one is cleared here together with its
    // description.
    if (lunghezza == 5 || !parte.isEmpty()) {
        b->setText(parte);
        collegati_.Verifica(secondo);
    } else {
        b->clear();
        testo(QStringLiteral("txtDescrizioneSottozona"))->clear();
    }
}

void FinestraAnagrafica::ultimoCodiceAccantoAllaChiave()
{
    // Moves the pair the constructor laid on a row of its own onto the row of the key code. The
    // pieces are tested before anything is moved, so a missing one leaves the layout as it was.
    auto *chiave = qobject_cast<QGridLayout *>(Frame1->layout());
    QWidget *codice = CampoChiave(0);
    auto *etichetta = findChild<QLabel *>(QStringLiteral("Label7"));
    if (!chiave || !codice || !txtUltimoCodice || !etichetta)
        return;
    // Six digits, as wide as a code.
    txtUltimoCodice->setMaxLength(6);
    mfc::SuMisura(*txtUltimoCodice, true);
    int riga = 0, colonna = 0, righe = 0, colonne = 0;
    // The cell must be read while the code is still in the grid; after removeWidget, indexOf would
    // no longer find it.
    chiave->getItemPosition(chiave->indexOf(codice), &riga, &colonna, &righe, &colonne);
    auto *linea = new QHBoxLayout;
    linea->setContentsMargins(QMargins());
    linea->setSpacing(3);
    chiave->removeWidget(codice);
    etichetta->setParent(Frame1);
    txtUltimoCodice->setParent(Frame1);
    linea->addWidget(codice);
    // The gap is two widths of an "x", so it grows with the label's font.
    linea->addSpacing(2 * etichetta->fontMetrics().horizontalAdvance(QLatin1Char('x')));
    linea->addWidget(etichetta);
    linea->addWidget(txtUltimoCodice);
    linea->addStretch();
    chiave->addLayout(linea, riga, colonna);
    // Qt hides a widget when its parent is changed, so both have to be shown again.
    etichetta->show();
    txtUltimoCodice->show();
}

} // namespace registries
