/*
 * Collects the bills to produce, with quantity, valuation and unloading choices, as a list of text
 * lines. What is typed passes through rigaInserita and ComponiRigaProduzione into a line, and
 * LeggiRigaProduzione takes it apart again when a line is reopened or when Righe gives the list to
 * the run. No record is kept beside the lines, so those two functions must stay the inverse of
 * each other. rigaInInserimento_ follows a row still in the entry fields, and ListaNonPronta
 * settles it before a run. Database access here is limited to looking up texts such as the
 * article's description.
 */
#include "FinestraProduzione.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "Contesto.h"
#include "Controlli.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "RigheLista.h"
#include "Shell.h"
#include "clsRicerca.h"
#include "modRete.h"
#include <QComboBox>
#include <QFontDatabase>
#include <QListWidget>

namespace bom {

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

// Builds the controls and connects them; the combos and the quantity's decimals are filled in by
// Form_Load. With quantitaObbligatoria set, cmdIns_Click turns away a zero quantity.
FinestraProduzione::FinestraProduzione(const QString &nome, const QString &caption, const QString &programma,
                                       const QString &intestazione, bool quantitaObbligatoria)
    : forms::Form(nome), programma_(programma), quantitaObbligatoria_(quantitaObbligatoria)
{
    setCaption(caption);
    QGridLayout *g = Pannello(this, Frame2, QString(), "Frame2");
    lblCodiceArticolo = shell::etichettaCollegamento(Frame2, u"lblCodiceArticolo"_s, u"Distinta"_s);
    txtCodiceArticolo = Casella(Frame2, "txtCodiceArticolo", 13);
    txtDescrizioneArticolo = Casella(Frame2, "txtDescrizioneArticolo", 0, false);
    txtQuantità = new QuantitaBox(Frame2);
    txtQuantità->setObjectName(u"txtQuantità"_s);
    cmbTipoValorizzazione = new QComboBox(Frame2);
    cmbTipoValorizzazione->setObjectName(u"cmbTipoValorizzazione"_s);
    cmbTipoScarico = new QComboBox(Frame2);
    cmbTipoScarico->setObjectName(u"cmbTipoScarico"_s);
    cmdIns = Pulsante(Frame2, "cmdIns", u"&Ins"_s);
    cmdVar = Pulsante(Frame2, "cmdVar", u"&Var"_s);
    cmdCanc = Pulsante(Frame2, "cmdCanc", u"&Canc"_s);
    lblIntestazione = new QLabel(intestazione, Frame2);
    lstRighi = new QListWidget(Frame2);
    lstRighi->setObjectName(u"lstRighi"_s);
    // The list and its heading need the same fixed-width font, or the columns of a line would not
    // stand under their titles.
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lstRighi->setFont(fisso);
    lblIntestazione->setFont(fisso);
    g->addWidget(lblCodiceArticolo, 0, 0);
    g->addWidget(txtCodiceArticolo, 0, 1);
    g->addWidget(txtDescrizioneArticolo, 0, 2, 1, 3);
    g->addWidget(new QLabel(u"Quantità"_s, Frame2), 1, 0);
    g->addWidget(txtQuantità, 1, 1);
    g->addWidget(cmbTipoValorizzazione, 1, 2);
    g->addWidget(cmbTipoScarico, 1, 3);
    g->addWidget(cmdIns, 2, 2);
    g->addWidget(cmdVar, 2, 3);
    g->addWidget(cmdCanc, 2, 4);
    g->addWidget(lblIntestazione, 3, 0, 1, 5);
    g->addWidget(lstRighi, 4, 0, 1, 5);
    cmdOk = Pulsante(this, "cmdOk", u"&Ok"_s);
    cmdEsci = Pulsante(this, "cmdEsci", u"&Esci"_s);

    mfc::CampoCodice k;
    k.campo = txtCodiceArticolo;
    k.etichetta = lblCodiceArticolo;
    k.ricerca = mfc::Metodo(&clsRicerca::F4Diba);
    k.voceMenu = u"mnuDistinteBasi"_s;
    k.suggerimento = u"Codice distinta base - (F4 = Lista) (F5 = Esegue programma)"_s;
    // The check of the code runs through this callback when the field is left, so it also reads
    // the description again each time.
    k.convalida = [this] { txtCodiceArticolo_LostFocus(); };
    mfc::ImpostaCampoCodice(k);
    forms::eventi(txtQuantità).GotFocus = [] { fc::MessaggioStato(u" Quantità movimentata"_s); };

    connect(cmdIns, &QPushButton::clicked, this, [this] { cmdIns_Click(); });
    connect(cmdVar, &QPushButton::clicked, this, [this] { cmdVar_Click(); });
    connect(cmdCanc, &QPushButton::clicked, this, [this] { cmdCanc_Click(); });
    connect(lstRighi, &QListWidget::itemDoubleClicked, this, [this] { lstRighi_DblClick(); });
    // Enter on a line does the same as a double click, so the list can be used from the keyboard
    // alone.
    fc::InvioApreLaRiga(*lstRighi, [this] { lstRighi_DblClick(); });
    // The run writes: one run per press.
    connect(cmdOk, &QPushButton::clicked, this, forms::ComandoUnaVolta(cmdOk, [this] { cmdOk_Click(); }));
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
}

// Adds a status text to a widget's focus handler without losing the one already there. Called
// twice on one widget, both handlers run and the later text is the one left showing.
void FinestraProduzione::Suggerimento(QWidget *w, const QString &testo)
{
    forms::Eventi &ev = forms::eventi(w);
    // Copied before the handler is replaced; the new lambda would otherwise have nothing to call.
    // A line edit without a handler gets the common field behaviour instead.
    auto prima = ev.GotFocus;
    ev.GotFocus = [w, testo, prima] {
        if (prima)
            prima();
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            mfc::GotFocus_Campo(*e);
        fc::MessaggioStato(testo);
    };
}

// The decimals come from the shared context, so they are set here on opening and not in the
// constructor.
void FinestraProduzione::Form_Load()
{
    mfc::InizializzaForm(*this, height());
    txtQuantità->setDecimali(short(fc::Contesto().DecimaliQuantita));
    Init_Combo();
    // Without its code the entry fields make no row.
    rigaInInserimento_.Collega(this, {txtCodiceArticolo, txtQuantità, cmbTipoValorizzazione, cmbTipoScarico},
                               [this]() -> std::optional<QString> {
                                   // An empty string tells the tracker that there is no row, even
                                   // if a quantity or a combo was changed. None from
                                   // ComponiRigaProduzione means that a row is there but cannot be
                                   // made into a line.
                                   if (txtCodiceArticolo->text().trimmed().isEmpty())
                                       return QString();
                                   return ComponiRigaProduzione(rigaInserita());
                               });
}

// Index 0 is the neutral starting point of both combos: Azzera_campi_inserimento returns to it and
// lstRighi_DblClick falls back on it.
void FinestraProduzione::Init_Combo()
{
    cmbTipoValorizzazione->clear();
    cmbTipoValorizzazione->addItems(VociValorizzazioneForzata());
    cmbTipoValorizzazione->setCurrentIndex(0);
    cmbTipoScarico->clear();
    cmbTipoScarico->addItems(VociScaricoForzato());
    cmbTipoScarico->setCurrentIndex(0);
}

void FinestraProduzione::Form_Activate()
{
    if (forms::FinestraPrincipale *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo(programma_);
}

void FinestraProduzione::Form_Deactivate()
{
    if (forms::FinestraPrincipale *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo({});
}

// Locks are released first, then the active program is cleared through Form_Deactivate, so the
// main window does not go on naming a window that has closed.
void FinestraProduzione::Form_Unload(bool &)
{
    modRete::RilasciaBlocchiDB();
    Form_Deactivate();
    fc::MessaggioStato(u"Pronto"_s);
}

// Emptying the fields and the tracker belong together: if Svuotata were left out, the row just
// inserted could still count as pending and be entered again by ListaNonPronta.
void FinestraProduzione::Azzera_campi_inserimento()
{
    txtCodiceArticolo->clear();
    txtDescrizioneArticolo->clear();
    txtQuantità->setText(QString());
    cmbTipoValorizzazione->setCurrentIndex(0);
    cmbTipoScarico->setCurrentIndex(0);
    rigaInInserimento_.Svuotata();
}

// Normalises the code, then looks it up in the articles table. An empty code is accepted without a
// message, so the user can leave the field to reach the list or the buttons.
void FinestraProduzione::txtCodiceArticolo_LostFocus()
{
    mfc::LostFocus_CodiceArticolo(*txtCodiceArticolo);
    const QString codice = txtCodiceArticolo->text().trimmed();
    // Set only when trimming changed something, since setText moves the cursor and drops the undo
    // history even for an equal text.
    if (codice != txtCodiceArticolo->text())
        txtCodiceArticolo->setText(codice);
    // Cleared before the lookup, so that an unknown code or a failed read does not leave the
    // previous article's description beside it.
    txtDescrizioneArticolo->clear();
    if (codice.isEmpty())
        return;
    try {
        const std::optional<QString> descrizione = TestoRecord(u"Anagrafica Articoli"_s, codice, u"Descrizione articolo"_s);
        if (!descrizione) {
            Rifiuta(txtCodiceArticolo, u"Codice non in archivio."_s, Caption() + u" - Codice articolo"_s);
            return;
        }
        txtDescrizioneArticolo->setText(*descrizione);
    } catch (const dao::DaoError &e) {
        fc::Avviso(u"Errore non gestito nell'accesso alla tabella anagrafica articoli, codice:"_s + QString::number(e.Number()),
                   forms::vbExclamation, Caption());
        fc::MessaggioStato(QString());
    }
}

// None means that the record does not exist; an empty string means that it exists and the field is
// blank. Callers must test the optional and not the text, or an article without a description
// would be refused as unknown. Read errors go on to the caller as DaoError.
std::optional<QString> FinestraProduzione::TestoRecord(const QString &tabella, const QString &codice, const QString &campo)
{
    std::optional<QString> testo;
    {
        // The inner block ends the reader's life before the locks are released; without it the
        // record would still be open at that call.
        fc::RecordLetto r(tabella, {codice});
        if (r.trovato())
            testo = r.testo(campo);
    }
    modRete::RilasciaBlocchiDB();
    return testo;
}

// Shows the message first and moves the focus afterwards, so it ends on the field, with the text
// selected ready to be typed over.
void FinestraProduzione::Rifiuta(QLineEdit *campo, const QString &testo, const QString &titolo)
{
    fc::Avviso(testo, forms::vbExclamation, titolo);
    campo->setFocus(Qt::OtherFocusReason);
    campo->selectAll();
}

// The quantity goes from text to number and back to text, so the line holds one uniform form
// however it was typed. The combos give their shown text, which is also what lstRighi_DblClick
// searches for.
RigaProduzione FinestraProduzione::rigaInserita() const
{
    return {.codice = txtCodiceArticolo->text().trimmed(),
            .quantita = TestoQuantitaProduzione(QuantitaProduzione(txtQuantità->Text())),
            .valorizzazione = cmbTipoValorizzazione->currentText(),
            .scarico = cmbTipoScarico->currentText()};
}

// Checks in order the code, the quantity and the length of the line, and leaves the fields
// untouched at each refusal. ListaNonPronta calls it too, for a row typed but not yet inserted.
void FinestraProduzione::cmdIns_Click()
{
    if (txtCodiceArticolo->text().trimmed().isEmpty()) {
        forms::Beep();
        return;
    }
    if (quantitaObbligatoria_ && QuantitaProduzione(txtQuantità->Text()) == 0) {
        fc::Avviso(u"Inserire la quantità da produrre."_s, forms::vbExclamation, Caption());
        txtQuantità->setFocus(Qt::OtherFocusReason);
        return;
    }
    const std::optional<QString> riga = ComponiRigaProduzione(rigaInserita());
    // The line is dereferenced below, so LineaAccettata must have turned down an empty optional by
    // then.
    if (!LineaAccettata(riga, true, Caption()))
        return;
    const int sel = lstRighi->currentRow();
    int posizione = lstRighi->count();
    if (sel >= 0 && sel < lstRighi->count() - 1 && lstRighi->currentItem() && lstRighi->currentItem()->isSelected())
        posizione = sel;
    lstRighi->insertItem(posizione, *riga);
    lstRighi->setCurrentRow(posizione);
    Azzera_campi_inserimento();
    txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
}

// Needs both a code in the fields and a selected line. The text is replaced in place, so the order
// of the list is kept.
void FinestraProduzione::cmdVar_Click()
{
    QListWidgetItem *i = lstRighi->currentItem();
    if (txtCodiceArticolo->text().trimmed().isEmpty() || !i || !i->isSelected()) {
        forms::Beep();
        return;
    }
    const std::optional<QString> riga = ComponiRigaProduzione(rigaInserita());
    if (!LineaAccettata(riga, false, Caption()))
        return;
    i->setText(*riga);
    Azzera_campi_inserimento();
    txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
}

void FinestraProduzione::cmdCanc_Click()
{
    QListWidgetItem *i = lstRighi->currentItem();
    if (!i || !i->isSelected()) {
        forms::Beep();
        return;
    }
    // takeItem gives up the list's ownership, so the item is deleted here.
    // Azzera_campi_inserimento then empties the tracker, which may have been given this item when
    // the line was reopened.
    delete lstRighi->takeItem(lstRighi->row(i));
    Azzera_campi_inserimento();
    txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
}

void FinestraProduzione::lstRighi_DblClick()
{
    QListWidgetItem *i = lstRighi->currentItem();
    if (!i) {
        forms::Beep();
        return;
    }
    const RigaProduzione r = LeggiRigaProduzione(i->text());
    txtCodiceArticolo->setText(r.codice);
    txtQuantità->setText(r.quantita);
    // findText returns -1 for a text that is not among the entries, and the combo would then show
    // nothing; the maximum with 0 selects the first entry instead.
    cmbTipoValorizzazione->setCurrentIndex(std::max(0, cmbTipoValorizzazione->findText(r.valorizzazione)));
    cmbTipoScarico->setCurrentIndex(std::max(0, cmbTipoScarico->findText(r.scarico)));
    // Comes last, once the fields hold the line, and names the item so that a later change can go
    // back to it through cmdVar_Click.
    rigaInInserimento_.Riempita(i);
}

// Reads the lines afresh at each call, in list order, so the result is a copy that later edits do
// not touch. A row still being typed is not in it; ListaNonPronta must run first.
QVector<RigaProduzione> FinestraProduzione::Righe() const
{
    QVector<RigaProduzione> r;
    for (int i = 0; i < lstRighi->count(); ++i)
        r << LeggiRigaProduzione(lstRighi->item(i)->text());
    return r;
}

// True means that the run must not start, and the user has been told why. A pending row is
// inserted first, so a single article typed without pressing Ins still counts; the test for an
// empty list has to come after that.
bool FinestraProduzione::ListaNonPronta()
{
    if (!rigaInInserimento_.Inserisci(*lstRighi, [this] { cmdIns_Click(); }, [this] { cmdVar_Click(); }))
        return true;
    if (lstRighi->count() > 0)
        return false;
    fc::Avviso(u"Indicare almeno un codice diba da produrre."_s, forms::vbExclamation, Caption());
    txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace bom
