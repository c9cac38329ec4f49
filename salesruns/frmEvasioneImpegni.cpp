/*
 * Lets the user choose customer commitments and writes the plan from which a sales document is
 * generated. A commitment is given by number and series, or picked from a search by customer or by
 * the counterparty's document; modo_, read from the parent window at load, sets the kind of
 * document. OK checks the input, refuses a document number already in use, gathers the commitments
 * and writes their rows in one go. The outcome is left in VariabiliGlobali::RisultatoGenerazione:
 * 0 when nothing was written, otherwise the number of the last commitment. trovati_ and lstRicerca
 * must stay parallel row by row, because the selection is read back by index.
 */
#include "frmEvasioneImpegni.h"
#include "Campi.h"
#include "DocumentoVendita.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "clsRicerca.h"
#include "daoerror.h"
#include "prompter.h"
#include "vb.h"
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;
namespace ei = salesruns::EvasioneImpegni;

namespace {

// Makes a text box with the usual focus handling and a status bar hint. The constructor assigns
// some of these handlers again for single boxes, and those versions call mfc::GotFocus_Campo or
// mfc::LostFocus_Campo themselves; a new one has to do the same to keep the common behaviour.
QLineEdit *campoEvasioneImpegni(QWidget *genitore, const QString &nome, int lunghezza, const QString &tooltip, const QString &suggerimento)
{
    QLineEdit *e = shell::campoTesto(genitore, nome, lunghezza);
    e->setToolTip(tooltip);
    forms::eventi(e).GotFocus = [e, suggerimento] {
        FunzioniComuni::MessaggioStato(suggerimento);
        mfc::GotFocus_Campo(*e);
    };
    forms::eventi(e).LostFocus = [e] { mfc::LostFocus_Campo(*e); };
    return e;
}

} // namespace

frmEvasioneImpegni::frmEvasioneImpegni() : Form(u"frmEvasioneImpegni"_s)
{
    setCaption(u"Evasione impegni"_s);
    auto *v = new QVBoxLayout(this);
    lblTitolo = shell::etichetta(this, "lblTitolo", QString());
    QFont f = lblTitolo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblTitolo->setFont(f);
    v->addWidget(lblTitolo);

    QGroupBox *fraDoc = salesruns::cornice(this, "fraDocumenti", u"Documenti da evadere"_s);
    auto *g = new QGridLayout(fraDoc);
    cmbEvasione = new QComboBox(fraDoc);
    cmbEvasione->setObjectName(u"cmbEvasione"_s);
    cmbEvasione->setToolTip(u"Imposta il criterio di ricerca degli impegni da evadere."_s);
    // Document numbers have up to six digits: a shorter box would cut a
    // number chosen from the list, or proposed, into another one.
    txtNumeroDoc = campoEvasioneImpegni(fraDoc, u"txtNumeroDoc"_s, 6, u"Numero impegno da evadere (F4=Lista impegni)"_s,
                         u" Digitare il numero dell'ordine/impegno di riferimento (F4=Lista impegni)"_s);
    txtSerie = campoEvasioneImpegni(fraDoc, u"txtSerie"_s, 1, u"Serie impegno da evadere"_s, u" Digitare la serie dell'ordine/impegno di riferimento"_s);
    txtRicerca = campoEvasioneImpegni(fraDoc, u"txtRicerca"_s, 25, QString(), QString());
    cmdRicerca = shell::pulsante(fraDoc, "cmdRicerca", u"Ricerca"_s, [this] { cmdRicerca_Click(); });
    lblTestata = shell::etichetta(fraDoc, "lblTestata", u"   Cliente                     Docum. Data doc.  Tipo      Data Evas."_s);
    lstRicerca = new QListWidget(fraDoc);
    lstRicerca->setObjectName(u"lstRicerca"_s);
    // In this mode each click switches one row on or off, so several commitments can be chosen
    // without holding a key.
    lstRicerca->setSelectionMode(QAbstractItemView::MultiSelection);
    lstRicerca->setToolTip(u"Impegni evadibili, selezionare quelli che si desidera evadere"_s);
    // The rows are plain text laid out in columns under the heading lblTestata, so both need the
    // same fixed-pitch font. The style hint asks for a typewriter face where Courier New is not
    // installed.
    QFont fisso(u"Courier New"_s);
    fisso.setStyleHint(QFont::TypeWriter);
    lstRicerca->setFont(fisso);
    lblTestata->setFont(fisso);
    g->addWidget(cmbEvasione, 0, 0);
    g->addWidget(txtNumeroDoc, 0, 1);
    g->addWidget(txtSerie, 0, 2);
    g->addWidget(txtRicerca, 1, 0, 1, 2);
    g->addWidget(cmdRicerca, 1, 2);
    g->addWidget(lblTestata, 2, 0, 1, 3);
    g->addWidget(lstRicerca, 3, 0, 1, 3);
    v->addWidget(fraDoc);

    auto *opzioni = new QHBoxLayout;
    // The callback stores the buttons in the member array while the frame is being built. The
    // index carries the meaning: cmdOk_Click passes the state of button 1, the counterparty's
    // references, to each plan row.
    QGroupBox *fraRif = salesruns::corniceOpzioni(this, "fraRiferimenti", u"Riferimenti a corpo"_s, [this](QGroupBox *c) {
        optRiferimenti[0] = salesruns::opzione(c, "optRiferimenti(0)", u"Numero impegno"_s);
        optRiferimenti[1] = salesruns::opzione(c, "optRiferimenti(1)", u"Riferim. controparte"_s);
        return QList<QRadioButton *>{optRiferimenti[0], optRiferimenti[1]};
    });
    optRiferimenti[0]->setToolTip(u"A corpo documento riportati i ns riferimenti interni"_s);
    optRiferimenti[1]->setToolTip(u"A corpo dei documenti di vendita riportati i riferimenti dei clienti."_s);
    // Kept as a member because Form_Load shows this frame only when the document to generate is an
    // invoice.
    fraTipoFattura = salesruns::corniceOpzioni(this, "fraTipoFattura", u"Tipo di fattura"_s, [this](QGroupBox *c) {
        optTipoFattura[0] = salesruns::opzione(c, "optTipoFattura(0)", u"Immediata"_s);
        optTipoFattura[1] = salesruns::opzione(c, "optTipoFattura(1)", u"Accompagnatoria"_s);
        return QList<QRadioButton *>{optTipoFattura[0], optTipoFattura[1]};
    });
    opzioni->addWidget(fraRif);
    opzioni->addWidget(fraTipoFattura);
    v->addLayout(opzioni);

    QGroupBox *fraGen = salesruns::cornice(this, "fraDocumentoGenerato", u"Documento generato"_s);
    auto *h = new QHBoxLayout(fraGen);
    txtSerieDocGen = campoEvasioneImpegni(fraGen, u"txtSerieDocGen"_s, 1, u"Serie del documento generato"_s, u" Digitare la serie del documento da generare"_s);
    txtNumeroDocGen = campoEvasioneImpegni(fraGen, u"txtNumeroDocGen"_s, 6, u"Numero documento generato"_s, u" Digitare il numero del documento da generare"_s);
    txtDataDocGen = salesruns::campoData(fraGen, u"txtDataDocGen"_s, u" Digitare la data del documento da generare"_s);
    txtDataDocGen->setToolTip(u"Data del documento generato"_s);
    h->addWidget(txtSerieDocGen);
    h->addWidget(txtNumeroDocGen);
    h->addWidget(txtDataDocGen);
    h->addStretch();
    v->addWidget(fraGen);

    cmdOk = shell::pulsante(this, "cmdOk", u"&OK"_s, [this] { cmdOk_Click(); });
    forms::ComandoUnaVolta(cmdOk);   // one plan per press
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", u"&Annulla"_s, [this] { cmdAnnulla_Click(); });
    v->addLayout(shell::pulsantiADestra({cmdOk, cmdAnnulla}));

    // The commitment: F4 on the commitment list, Enter runs OK, the series in upper case.
    for (QLineEdit *e : {txtNumeroDoc, txtSerie}) {
        // Setting tasto to 0 marks the key as used, so it gets no further handling. Enter can
        // start OK while the focus is still in the box, before its LostFocus has run, so
        // cmdOk_Click cannot count on the clean-up done there.
        forms::eventi(e).KeyDown = [this](int &tasto, int shift) {
            if (tasto == forms::vbKeyF4 && shift == 0) {
                tasto = 0;
                cercaImpegno();
            } else if (tasto == forms::vbKeyReturn) {
                tasto = 0;
                cmdOk->click();   // as OK: once per press
            }
        };
    }
    forms::eventi(txtNumeroDoc).KeyPress = [this](int &t) { mfc::KeyPress_Numeri(*txtNumeroDoc, t); };
    forms::eventi(txtSerie).KeyPress = [this](int &t) { mfc::KeyPress_SoloLettere(*txtSerie, t); };
    forms::eventi(txtSerieDocGen).KeyPress = [this](int &t) { mfc::KeyPress_SoloLettere(*txtSerieDocGen, t); };
    forms::eventi(txtNumeroDocGen).KeyPress = [this](int &t) { mfc::KeyPress_Numeri(*txtNumeroDocGen, t); };
    forms::eventi(txtNumeroDoc).LostFocus = [this] {
        mfc::LostFocus_Campo(*txtNumeroDoc);
        FunzioniComuni::MessaggioStato(u" Digitare il numero del documento"_s);
    };
    for (QLineEdit *e : {txtSerie, txtSerieDocGen})
        forms::eventi(e).LostFocus = [e] {
            // A document without a series is known by a single space, not by an empty string: "a"
            // becomes "A" and an empty box becomes " ". cmdOk_Click uses the same form.
            e->setText(e->text().trimmed().isEmpty() ? u" "_s : e->text().toUpper());
            mfc::LostFocus_Campo(*e);
        };
    // The number is proposed again each time the box is entered, because it depends on the series,
    // which may have changed in the meantime. The proposal replaces the number that was there.
    forms::eventi(txtNumeroDocGen).GotFocus = [this] {
        Trova_numero_doc();
        FunzioniComuni::MessaggioStato(u" Digitare il numero del documento da generare"_s);
        mfc::GotFocus_Campo(*txtNumeroDocGen);
    };
    // Today's date is offered on entering the box, and again on leaving it if the user has emptied
    // it; a date already typed is kept.
    forms::eventi(txtDataDocGen).GotFocus = [this] {
        FunzioniComuni::MessaggioStato(u" Digitare la data del documento da generare"_s);
        dataOggi();
        mfc::GotFocus_Campo(*txtDataDocGen);
    };
    forms::eventi(txtDataDocGen).LostFocus = [this] {
        dataOggi();
        mfc::LostFocus_Data(*txtDataDocGen);
    };
    forms::eventi(txtRicerca).GotFocus = [this] {
        FunzioniComuni::MessaggioStato(cmbEvasione->currentIndex() == 1 ? u" Digitare il codice del cliente per l'evasione impegni."_s
                                                                        : u" Digitare il numero di documento controparte ricercato."_s);
        mfc::GotFocus_Campo(*txtRicerca);
    };
    forms::eventi(txtRicerca).LostFocus = [this] { txtRicerca_LostFocus(); };
    // F4 opens the customer list only in the search by customer. In the search by counterparty
    // document the text is a document number, and the key is left alone.
    forms::eventi(txtRicerca).KeyDown = [this](int &tasto, int shift) {
        if (tasto == forms::vbKeyF4 && shift == 0 && cmbEvasione->currentIndex() == 1) {
            tasto = 0;
            mfc::RicercaCampo(*txtRicerca, [](clsRicerca &r, const QString &t, const QString &db) { return r.F4CliFor(t, db, u"C"_s); });
        }
    };
    // The activated signal is sent for the user's choices and not for setCurrentIndex, so
    // Form_Load has to call the handler itself. It is also sent when the same entry is chosen
    // again, which clears the fields too.
    connect(cmbEvasione, &QComboBox::activated, this, [this] { cmbEvasione_Click(); });
}

// The result is set to 0 first, so a dialog closed by any route other than a successful OK reports
// that nothing was generated. modo_ must be set before the title and the invoice frame, which
// depend on it.
void frmEvasioneImpegni::Form_Load()
{
    VariabiliGlobali::RisultatoGenerazione = 0;
    // The mode of the window the dialog works for: its own, which no other
    // window's opening or closing changes.
    modo_ = ei::Modo::Da(FormPadre ? FormPadre->ModalitaGenerazione() : QString());
    FunzioniComuni::CentraForm(*this);
    mfc::InizializzaForm(*this, 315);
    lblTitolo->setText(modo_.Titolo());
    fraTipoFattura->setVisible(modo_.fattura);
    // The order of these entries is fixed: index 0 is the direct number, 1 the search by customer
    // and 2 the search by counterparty document, and the handlers compare the index itself.
    cmbEvasione->addItems({u"Impegno n."_s, u"Ricerca per cliente"_s, u"Ricerca per doc.contr."_s});
    cmbEvasione->setCurrentIndex(0);
    cmbEvasione_Click();
    optRiferimenti[0]->setChecked(true);
    optTipoFattura[0]->setChecked(true);
    cmbEvasione->setFocus(Qt::OtherFocusReason);
}

// The box takes its title from lblTitolo, which is empty until Form_Load has filled it.
void frmEvasioneImpegni::avviso(const QString &testo)
{
    forms::Beep();
    forms::MsgBox(testo, forms::vbExclamation, lblTitolo->text());
}

// Switches between typing one commitment and searching for several. The fields of both ways are
// emptied, so nothing entered under the previous choice can reach OK. With index 1, for example,
// number and series are disabled while the search text, the button and the list become usable.
void frmEvasioneImpegni::cmbEvasione_Click()
{
    const bool numero = cmbEvasione->currentIndex() == 0;
    for (QLineEdit *e : {txtNumeroDoc, txtSerie}) {
        e->clear();
        if (numero)
            FunzioniComuni::AbilitaPerTipo(*e);
        else
            FunzioniComuni::DisabilitaPerTipo(*e);
    }
    txtRicerca->clear();
    if (numero)
        FunzioniComuni::DisabilitaPerTipo(*txtRicerca);
    else
        FunzioniComuni::AbilitaPerTipo(*txtRicerca);
    // The list and trovati_ are emptied together, because cmdOk_Click pairs them by row.
    lstRicerca->clear();
    trovati_.clear();
    lstRicerca->setEnabled(!numero);
    cmdRicerca->setEnabled(!numero);
    lblTestata->setEnabled(!numero);
    if (cmbEvasione->currentIndex() == 1)
        txtRicerca->setToolTip(u"Inserire il codice cliente o la ragione sociale"_s);
    else if (cmbEvasione->currentIndex() == 2)
        txtRicerca->setToolTip(u"Inserire il numero di documento della controparte ricercato."_s);
}

// Opens the commitment list and takes both number and series from one answer. The callback can
// return only the text for the number box, so the whole answer is kept in scelta. For example, "
// 123A" gives the number "123" and the series "A".
void frmEvasioneImpegni::cercaImpegno()
{
    QString scelta;
    if (!mfc::RicercaCampo(*txtNumeroDoc, [&scelta](clsRicerca &s, const QString &, const QString &db) {
            scelta = s.F4DocVe(QString(), db, u"I"_s);
            return scelta.left(6).trimmed();
        }))
        return;                           // the list closed: the number and series as they were
    // The list's answer: the number in its first six characters, the series in the seventh.
    txtNumeroDoc->setText(scelta.left(6).trimmed());
    txtSerie->setText(scelta.mid(6, 1));
    txtNumeroDoc->setFocus(Qt::OtherFocusReason);
}

// Completes the customer entry when the box is left. Text with anything other than digits is
// looked up as a name; a number is padded to six digits, so "42" becomes "000042". A value of zero
// stays as typed.
void frmEvasioneImpegni::txtRicerca_LostFocus()
{
    mfc::LostFocus_Campo(*txtRicerca);
    // A search in progress can itself take the focus from this box; without the test on
    // RicercaInCorso, that would start a second search from inside the first.
    if (cmbEvasione->currentIndex() != 1 || mfc::RicercaInCorso)
        return;
    const QString t = txtRicerca->text().trimmed();
    if (t.isEmpty())
        return;
    if (mfc::ContieneNonCifre(t)) {
        // The list closed: the name searched stays, the focus back on it.
        if (!mfc::RicercaCampo(*txtRicerca, [](clsRicerca &r, const QString &t, const QString &db) { return r.F4CliFor(t, db, u"C"_s); }))
            txtRicerca->setFocus(Qt::OtherFocusReason);
    } else if (mfc::ConvertiNumero(t) != 0)
        txtRicerca->setText(vb::Format(qint64(mfc::ConvertiNumero(t)), u"000000"_s));
}

// Both the list and trovati_ are emptied before the search, so a failed one leaves no old rows to
// select. The button is disabled for index 0, so only the two search modes arrive here.
void frmEvasioneImpegni::cmdRicerca_Click()
{
    lstRicerca->clear();
    trovati_.clear();
    FunzioniComuni::CursoreAttesa();
    try {
        trovati_ = ei::Cerca(cmbEvasione->currentIndex() == 1 ? ei::Ricerca::PerCliente : ei::Ricerca::PerDocControparte, txtRicerca->text());
    } catch (const dao::DaoError &e) {
        // The cursor goes back to normal before the message appears, so the user does not face a
        // message box under the wait cursor.
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbCritical, lblTitolo->text());
        return;
    }
    // Rows are added in the order of trovati_ and must not be sorted or filtered afterwards: row r
    // of the list stands for trovati_[r].
    for (const ei::Impegno &i : std::as_const(trovati_))
        lstRicerca->addItem(i.riga);
    FunzioniComuni::CursoreNormale();
}

// Proposes a number for the kind of document and the series typed. If the database cannot be read
// the proposal is 1, which is only a starting value: cmdOk_Click still refuses a number already in
// use.
void frmEvasioneImpegni::Trova_numero_doc()
{
    try {
        txtNumeroDocGen->setText(QString::number(ei::NumeroProposto(modo_, txtSerieDocGen->text())));
    } catch (const dao::DaoError &) {
        txtNumeroDocGen->setText(u"1"_s);
    }
}

void frmEvasioneImpegni::dataOggi()
{
    if (salesruns::dataVuota(txtDataDocGen))
        txtDataDocGen->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
}

// Checks only that the needed entries are present: a number for index 0, at least one selected row
// otherwise, then the new document's number and date. The series may be blank, since a space is a
// valid series. Whether the documents exist is left to cmdOk_Click.
bool frmEvasioneImpegni::Verifica_campi_obbligatori()
{
    const auto obbligatorio = [this](QLineEdit *e) {
        avviso(u"Campo obbligatorio."_s);
        e->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (cmbEvasione->currentIndex() == 0) {
        if (txtNumeroDoc->text().trimmed().isEmpty())
            return obbligatorio(txtNumeroDoc);
    } else if (lstRicerca->selectedItems().isEmpty()) {
        avviso(u"Selezionare almeno un impegno da evadere."_s);
        return false;
    }
    if (txtNumeroDocGen->text().trimmed().isEmpty())
        return obbligatorio(txtNumeroDocGen);
    if (salesruns::dataVuota(txtDataDocGen))
        return obbligatorio(txtDataDocGen);
    return true;
}

// Each failure returns with the dialog open and the entries in place, and the result stays at the
// 0 set here. The order is input, free document number, commitments, plan, result; the result
// comes after the write, so a value other than 0 means that the plan exists.
void frmEvasioneImpegni::cmdOk_Click()
{
    VariabiliGlobali::RisultatoGenerazione = 0;
    if (!Verifica_campi_obbligatori())
        return;
    const QString serieNuova = txtSerieDocGen->text().isEmpty() ? u" "_s : txtSerieDocGen->text();
    try {
        // The check works on its own copy, so serieNuova reaches the plan rows unchanged whatever
        // the call does with its argument.
        QString s = serieNuova;
        if (FunzioniComuni::EsisteDocumento(txtNumeroDocGen->text().trimmed().toLongLong(), s, modo_.Lettera())) {
            avviso(u"Documento di vendita già esistente."_s);
            txtNumeroDocGen->setFocus(Qt::OtherFocusReason);
            FunzioniComuni::SelezionaTesto(*txtNumeroDocGen);
            return;
        }
        // The commitments, in list order.
        QVector<std::pair<qint64, QString>> impegni;
        // Runs parallel to impegni: date[i] belongs to impegni[i], so both branches add to the two
        // together.
        QStringList date;
        if (cmbEvasione->currentIndex() == 0) {
            const qint64 numero = txtNumeroDoc->text().trimmed().toLongLong();
            QString serie = txtSerie->text().trimmed().isEmpty() ? u" "_s : txtSerie->text().left(1);
            if (!FunzioniComuni::EsisteDocumento(numero, serie, u"I"_s)) {
                avviso(u"Impegno inesistente."_s);
                txtNumeroDoc->setFocus(Qt::OtherFocusReason);
                return;
            }
            // A separate copy again, so that the date lookup cannot alter the series stored with
            // the commitment.
            QString serieData = serie;
            QString data = FunzioniComuni::DataDocumento(numero, serieData, u"I"_s);
            const QDate d = QDate::fromString(data.trimmed(), u"dd/MM/yyyy"_s);
            impegni << std::pair{numero, serie};
            // A date that cannot be read is replaced by 30/12/1899, day zero of the dates used by
            // Visual Basic and DAO, so the plan row always gets a well-formed date.
            date << (d.isValid() ? data.trimmed() : u"30/12/1899"_s);
        } else {
            // Each selected row's commitment as the search found it.
            for (int r = 0; r < lstRicerca->count() && r < trovati_.size(); ++r)
                if (lstRicerca->item(r)->isSelected()) {
                    impegni << std::pair{trovati_[r].numero, trovati_[r].serie};
                    date << trovati_[r].data;
                }
            // Commitments can share one document only if their header and footer data agree. An
            // empty optional means no difference was found; any value, whatever the number,
            // refuses the selection.
            std::optional<int> diverso;
            try {
                diverso = ei::PrimoDiverso(impegni);
            } catch (const dao::DaoError &e) {
                FunzioniComuni::CursoreNormale();
                forms::Beep();
                forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbCritical,
                              Caption() + u" - Funz. ConfrontaDati"_s);
                // If the comparison fails it proves nothing, so a difference is assumed: the user
                // sees the database error, then the refusal, and no plan is written.
                diverso = 1;
            }
            if (diverso) {
                avviso(u"Impossibile evadere insieme tutti i documenti selezionati: non hanno stessi dati di testata e piede."_s);
                return;
            }
        }
        // The whole plan, then one write: a failed write leaves no partial plan and no result.
        QVector<FunzioniComuni::RigaFatturaImpegno> righe;
        // One row for each commitment, all with the same new number, series and date, so the
        // selected commitments end up in a single document.
        for (int i = 0; i < impegni.size(); ++i)
            righe << ei::RigaPiano(modo_, txtNumeroDocGen->text(), serieNuova, txtDataDocGen->text(), impegni[i].first,
                                   impegni[i].second, date[i], optRiferimenti[1]->isChecked());
        QString errore;
        if (!FunzioniComuni::ScriviPiano(FunzioniComuni::PercorsoPiano(FunzioniComuni::TipoPiano::FattureImpegni), righe, &errore)) {
            avviso(errore);
            return;
        }
        // last() needs a commitment in the vector: the first branch adds one, and the second is
        // reached only with a row selected. For commitments 12, 15 and 20 in list order the result
        // is 20.
        VariabiliGlobali::RisultatoGenerazione = int(impegni.last().first);
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbCritical, lblTitolo->text());
        return;
    }
    // The parent window is changed only once the plan is written, so a failed OK leaves it as it
    // was. It receives the type of invoice first and is then told to arrange its layout.
    if (modo_.fattura && FormPadre) {
        FormPadre->setDocVe(optTipoFattura[1]->isChecked() ? u"FATTURA ACCOMPAGNATORIA"_s : u"FATTURA"_s);
        FormPadre->ImpostaLayoutForm();
    }
    Unload();
}

// Leaves the same 0 as a refused OK, so the calling window needs to test only one value.
void frmEvasioneImpegni::cmdAnnulla_Click()
{
    VariabiliGlobali::RisultatoGenerazione = 0;
    Unload();
}
