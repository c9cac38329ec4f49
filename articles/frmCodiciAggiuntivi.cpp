/*
 * Edits the additional codes of one article in a window that works in two states told apart by
 * Tag. While Tag is not kDati the article is still being chosen; entering cmbTipo reads that
 * article and its codes, and from then on the entry fields are open. The list is the working copy:
 * LineaCodice turns the entry fields into a fixed-width line, and RigaDaLinea turns the lines back
 * into rows when Salva_Record writes them. Emptying Tag before calling cmbTipo_GotFocus is how the
 * other commands force a fresh read. modificato_ and rigaInInserimento_ together say whether
 * something would be lost.
 */
#include "frmCodiciAggiuntivi.h"
#include "Avvisi.h"
#include "CampiPrezzo.h"
#include "BoxNumerico.h"
#include "CodiceArticolo.h"
#include "Contesto.h"
#include "FigureMemorizzate.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Testi.h"
#include "common/Testi.h"
#include "frmStampaCodAgg.h"
#include "modRete.h"
#include "registries/Riferimenti.h"
#include "registries/Testi.h"
#include "vb.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace articles;
namespace fc = FunzioniComuni;
namespace mfc = ModFormattazioneCampi;

namespace {

// The Tag value of the data state. With any other value cmbTipo_GotFocus takes the article as not
// yet loaded and reads it.
const QString kDati = QStringLiteral("DATI");

// Joins two message texts with a carriage return between them, reading both as UTF-8 so that
// accented letters survive.
QString dueRighe(const char *a, const char *b) { return QString::fromUtf8(a) + QLatin1Char('\r') + QString::fromUtf8(b); }

} // namespace

frmCodiciAggiuntivi::frmCodiciAggiuntivi()
    : FinestraRecord(QStringLiteral("frmCodiciAggiuntivi"), QStringLiteral("Codici aggiuntivi"), QStringLiteral(" Codici aggiuntivi"), {},
                     true)
{
    namespace rt = registries::Testi;
    cmdPre = pulsante("cmdPre", QStringLiteral("&Precedente"), QString(rt::kSuggerimentoPre), [this] { cmdPre_Click(); });
    cmdSuc = pulsante("cmdSuc", QStringLiteral("S&uccessivo"), QString(rt::kSuggerimentoSuc), [this] { cmdSuc_Click(); });
    cmdRipristina = pulsante("cmdRipristina", QStringLiteral("&Ripristina"), QString(rt::kSuggerimentoRipristina),
                             [this] { cmdRipristina_Click(); });
    cmdNuovo = pulsante("cmdNuovo", QStringLiteral("&Salva"), QString(rt::kSuggerimentoNuovo), [this] { cmdNuovo_Click(); });
    cmdCancella = pulsante("cmdCancella", QStringLiteral("&Cancella"), QString(rt::kSuggerimentoCancella), [this] { cmdCancella_Click(); });
    cmdStampa = pulsante("cmdStampa", QStringLiteral("S&tampa"), QString(rt::kSuggerimentoStampa), [this] { cmdStampa_Click(); });
    for (QPushButton *b : {cmdPre, cmdSuc, cmdStampa})
        b->setProperty("CausesValidation", false);

    auto *frame1 = new QGroupBox(sfondo());
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *g = new QGridLayout(frame1);
    txtCodiceArticolo = Casella(frame1, "txtCodiceArticolo", kLunghezzaDigitata);
    txtDescrizioneArticolo = Casella(frame1, "txtDescrizioneArticolo", 0);
    txtDescrizioneArticolo2 = Casella(frame1, "txtDescrizioneArticolo2", 0);
    cmbTipo = new QComboBox(frame1);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    // The order of the entries matters: the type number is the index plus one, so the second entry
    // is type 2 (suppliers) and the third is type 3 (customers). Moving an entry would change the
    // meaning of stored rows.
    cmbTipo->addItems(TipiCodice());
    // The 6 here, and the 25 and 4 given below for the additional and the selection code, equal
    // the widths lstCodAgg_DblClick cuts from a line. They have to change together with those
    // positions.
    txtCodiceCliente = Casella(frame1, "txtCodiceCliente", 6);
    txtRagioneSociale = Casella(frame1, "txtRagioneSociale", 0);
    txtCodiceAgg = Casella(frame1, "txtCodiceAgg", 25);
    txtQuantita = new QuantitaBox(frame1);
    txtQuantita->setObjectName(QStringLiteral("txtQuantità"));
    txtCodiceSelezione = Casella(frame1, "txtCodiceSelezione", 4);
    cmbIndPrezzoPeso = new QComboBox(frame1);
    cmbIndPrezzoPeso->setObjectName(QStringLiteral("cmbIndPrezzoPeso"));
    // Unlike the type, this choice is kept as the plain index, from 0 to 2.
    cmbIndPrezzoPeso->addItems(IndicatoriPrezzoPeso());
    lblCod = Etichetta(frame1, "lblCod", "Codice articolo");
    lblCliFor = Etichetta(frame1, "lblCliFor", "Codice cli/for");
    int r = 0;
    g->addWidget(lblCod, r, 0);
    g->addWidget(txtCodiceArticolo, r++, 1);
    g->addWidget(txtDescrizioneArticolo, r++, 1);
    g->addWidget(txtDescrizioneArticolo2, r++, 1);
    g->addWidget(Etichetta(frame1, "Label2", "Tipo"), r, 0);
    g->addWidget(cmbTipo, r++, 1);
    g->addWidget(lblCliFor, r, 0);
    g->addWidget(txtCodiceCliente, r, 1);
    g->addWidget(txtRagioneSociale, r++, 2);
    g->addWidget(Etichetta(frame1, "Label3", "Codice aggiuntivo"), r, 0);
    g->addWidget(txtCodiceAgg, r++, 1);
    g->addWidget(Etichetta(frame1, "Label7", "Quantità"), r, 0);
    g->addWidget(txtQuantita, r++, 1);
    g->addWidget(Etichetta(frame1, "Label21", "Codice selezione"), r, 0);
    g->addWidget(txtCodiceSelezione, r++, 1);
    g->addWidget(Etichetta(frame1, "Label4", "Ind. prezzo/peso"), r, 0);
    g->addWidget(cmbIndPrezzoPeso, r++, 1);
    cmdIns = new QPushButton(QStringLiteral("Ins"), frame1);
    cmdIns->setObjectName(QStringLiteral("cmdIns"));
    cmdVar = new QPushButton(QStringLiteral("Var"), frame1);
    cmdVar->setObjectName(QStringLiteral("cmdVar"));
    cmdCanc = new QPushButton(QStringLiteral("Canc"), frame1);
    cmdCanc->setObjectName(QStringLiteral("cmdCanc"));
    auto *bottoni = new QHBoxLayout;
    bottoni->addWidget(cmdIns);
    bottoni->addWidget(cmdVar);
    bottoni->addWidget(cmdCanc);
    bottoni->addStretch();
    g->addLayout(bottoni, r++, 1);
    // The spaces in this heading are part of the layout: "Contr." starts at position 7, "Codice
    // aggiuntivo" at 14, "Cod." at 55 and "I" at 60, where the lines hold the same data;
    // "Quantità" ends at 53, the last place of the quantity.
    lblCodAgg = Etichetta(frame1, "lblCodAgg", "Tipo   Contr. Codice aggiuntivo               Quantità Cod. I");
    g->addWidget(lblCodAgg, r++, 0, 1, 3);
    lstCodAgg = new QListWidget(frame1);
    lstCodAgg->setObjectName(QStringLiteral("lstCodAgg"));
    // The columns line up only with a fixed-pitch font, so the list and its heading share one, and
    // the style hint asks for a monospaced substitute where Courier New is not installed.
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    lstCodAgg->setFont(mono);
    lblCodAgg->setFont(mono);
    g->addWidget(lstCodAgg, r++, 0, 1, 3);
    auto *colonna = new QVBoxLayout(sfondo());
    colonna->addWidget(frame1);
    colonna->addStretch();
    // These three show text read from the archives, so the user cannot type in them.
    for (QLineEdit *d : {txtDescrizioneArticolo, txtDescrizioneArticolo2, txtRagioneSociale})
        d->setEnabled(false);

    // The article: key of the window.
    mfc::CampoCodice chiave;
    chiave.campo = txtCodiceArticolo;
    chiave.etichetta = lblCod;
    chiave.ricerca = mfc::Metodo(&clsRicerca::F4Articoli);
    chiave.voceMenu = QStringLiteral("mnuCodiciAggiuntivi");
    chiave.suggerimento = QStringLiteral(" Digitare il codice dell'articolo (F4 = Lista) (F5 = Esegue programma)");
    chiave.chiave = true;
    mfc::ImpostaCampoCodice(chiave);
    // Set after ImpostaCampoCodice, so that these two handlers are the ones left in place for the
    // article field.
    forms::Eventi &ev = forms::eventi(txtCodiceArticolo);
    ev.GotFocus = [this] { txtCodiceArticolo_GotFocus(); };
    ev.LostFocus = [this] { txtCodiceArticolo_LostFocus(); };
    forms::eventi(cmbTipo).GotFocus = [this] { cmbTipo_GotFocus(); };
    connect(cmbTipo, &QComboBox::currentIndexChanged, this, [this] { cmbTipo_Click(); });

    mfc::CampoCodice cliFor;
    cliFor.campo = txtCodiceCliente;
    cliFor.etichetta = lblCliFor;
    // F4 has an archive to search only for types 2 and 3. For the others the present text is
    // handed back, which leaves the field as it was.
    cliFor.ricerca = [this](clsRicerca &s, const QString &testo, const QString &db) {
        const int t = cmbTipo->currentIndex() + 1;
        if (t != 2 && t != 3)
            return txtCodiceCliente->text();
        return s.F4CliFor(testo, db, t == 2 ? QStringLiteral("F") : QStringLiteral("C"));
    };
    cliFor.suggerimento = QStringLiteral(" Digitare il Codice del Cli/For. (F4 = Lista) (F5 = Esegue programma)");
    cliFor.numerico = true;
    cliFor.convalida = [this] { convalidaCliFor(); };
    mfc::ImpostaCampoCodice(cliFor);
    forms::Eventi &cf = forms::eventi(txtCodiceCliente);
    // The handler already on the field is kept and called for every key but F5. F5 is taken over
    // here because the program to open depends on the type chosen at that moment, which a fixed
    // voceMenu could not follow.
    const auto tasto = cf.KeyDown;
    cf.KeyDown = [this, tasto](int &k, int shift) {
        if (k == forms::vbKeyF5) {
            mfc::EseguiVoceMenu(cmbTipo->currentIndex() == 1 ? QStringLiteral("mnuFornitori") : QStringLiteral("mnuClienti"));
            return;
        }
        if (tasto)
            tasto(k, shift);
    };
    forms::Eventi &codice = forms::eventi(txtCodiceAgg);
    codice.GotFocus = [this] {
        fc::MessaggioStato(QStringLiteral(" Codice aggiuntivo"));
        mfc::GotFocus_Campo(*txtCodiceAgg);
        // The default button is off while the code field has the focus, so that Enter is left to
        // the KeyDown handler below. LostFocus turns it on again.
        cmdNuovo->setEnabled(false);
    };
    codice.LostFocus = [this] {
        cmdNuovo->setEnabled(true);
        mfc::LostFocus_Campo(*txtCodiceAgg);
        txtCodiceAgg->setText(txtCodiceAgg->text().trimmed().toUpper());
    };
    codice.KeyDown = [this](int &k, int) {
        if (k != forms::vbKeyReturn)
            return;
        // Enter is consumed in both cases. With a code typed nothing else happens; with the field
        // empty it means the entries are finished, and the save starts.
        k = 0;
        if (txtCodiceAgg->text().trimmed().isEmpty())
            cmdNuovo_Click();
    };
    // Typing here marks the window as modified at once. This is also why modificato_ is set back
    // to false after the fields have been emptied, not before.
    forms::eventi(txtCodiceSelezione).Change = [this] { modificato_ = true; };
    forms::eventi(txtCodiceSelezione).LostFocus = [this] {
        mfc::LostFocus_Campo(*txtCodiceSelezione);
        txtCodiceSelezione->setText(txtCodiceSelezione->text().toUpper());
    };
    forms::eventi(txtQuantita).GotFocus = [] { fc::MessaggioStato(QStringLiteral(" Inserire la quantità ")); };
    forms::eventi(cmbIndPrezzoPeso).GotFocus = [] { fc::MessaggioStato(QStringLiteral("Indicare se il codice contiene il prezzo o il peso")); };
    connect(cmdIns, &QPushButton::clicked, this, [this] { cmdIns_Click(); });
    connect(cmdVar, &QPushButton::clicked, this, [this] { cmdVar_Click(); });
    connect(cmdCanc, &QPushButton::clicked, this, [this] { cmdCanc_Click(); });
    connect(lstCodAgg, &QListWidget::itemDoubleClicked, this, [this] { lstCodAgg_DblClick(); });
    fc::InvioApreLaRiga(*lstCodAgg, [this] { lstCodAgg_DblClick(); });
    // Without its code the entry fields make no line.
    rigaInInserimento_.Collega(this, {txtCodiceAgg, cmbTipo, txtCodiceCliente, txtQuantita, txtCodiceSelezione, cmbIndPrezzoPeso},
                               [this]() -> std::optional<QString> {
                                   if (txtCodiceAgg->text().trimmed().isEmpty())
                                       return QString();
                                   // A quantity too long for its column gives no value at all,
                                   // which is kept distinct from the empty text returned above for
                                   // fields without a code.
                                   return LineaCodice(rigaInserita());
                               });
    ImpostaPulsanteDefault(cmdNuovo);
    ImpostaPulsanteCancel(cmdCancella);
}

void frmCodiciAggiuntivi::Form_Load()
{
    fc::PosizionaForm(*this, true);
    modificato_ = false;
    fc::MessaggioStato(QStringLiteral(" Pronto"));
    mfc::ImpostaControlliForm(*this, std::nullopt, fc::Contesto().DecimaliImporti);
    cmbTipo->setCurrentIndex(0);
    // Called by hand because the combo box signals only a change of index: if it already stands on
    // 0, the line above triggers nothing and the dependent fields would not be set.
    cmbTipo_Click();
    cmbIndPrezzoPeso->setCurrentIndex(0);
    txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
}

void frmCodiciAggiuntivi::Form_Unload(bool &cancel)
{
    // The base class decides first whether the window may close; the locks are released whatever
    // it answers.
    FinestraRecord::Form_Unload(cancel);
    modRete::RilasciaBlocchiDB();
}

// The one form in which the article code is used as a key here: without outer spaces and in
// capitals, so " ab1 " and "AB1" are the same article.
QString frmCodiciAggiuntivi::articolo() const { return txtCodiceArticolo->text().trimmed().toUpper(); }

// Without an article code there is nothing to save the lines under, so the question on closing is
// skipped even if something was typed.
bool frmCodiciAggiuntivi::chiediAllaChiusura() const { return Modificato() && !articolo().isEmpty(); }

QStringList frmCodiciAggiuntivi::Linee() const
{
    QStringList l;
    for (int i = 0; i < lstCodAgg->count(); ++i)
        l << lstCodAgg->item(i)->text();
    return l;
}

// ---------------------------------------------------------------- key and data

void frmCodiciAggiuntivi::txtCodiceArticolo_GotFocus()
{
    mfc::ModalitaChiave(QStringLiteral("txtCodiceArticolo"), QStringLiteral("cmbTipo"), *this);
    fc::MessaggioStato(QStringLiteral(" Digitare il codice dell'articolo (F4 = Lista) (F5 = Esegue programma)"));
    mfc::GotFocus_Campo(*txtCodiceArticolo);
    cmdStampa->setEnabled(true);
}

void frmCodiciAggiuntivi::txtCodiceArticolo_LostFocus()
{
    // When the focus goes away because a search is open, the text must stay as typed: the search
    // is still working on it.
    if (mfc::RicercaInCorso)
        return;
    const QString c = CodiceDaDigitato(txtCodiceArticolo->text());
    if (c != txtCodiceArticolo->text())
        txtCodiceArticolo->setText(c);
    mfc::LostFocus_Colore(*txtCodiceArticolo);
}

void frmCodiciAggiuntivi::chiaveAbilitata()
{
    txtCodiceArticolo->setEnabled(true);
    lblCod->setEnabled(true);
    // The type box stays reachable while the article is being chosen, because entering it is what
    // starts the read. Disabled, it would leave no way from the code to its data by moving the
    // focus.
    cmbTipo->setEnabled(true);
}

void frmCodiciAggiuntivi::cmbTipo_GotFocus()
{
    // Without an article there is nothing to load, so the focus is sent back to the key, which is
    // enabled first because a disabled field cannot take it.
    if (articolo().isEmpty()) {
        forms::Beep();
        chiaveAbilitata();
        txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The read happens only on the way from the key to the data. Coming back to this box later, as
    // after each inserted line, must not reload and drop the changes in the list.
    if (Tag() != kDati) {
        mfc::ModalitaDati(QStringLiteral("txtCodiceArticolo"), QStringLiteral("cmbTipo"), *this);
        Localizza_record();
        // Localizza_record empties Tag when the article is not found or a quantity cannot be
        // shown. It has already moved the focus to the key, so nothing more is done here.
        if (Tag() != kDati)
            return;
        cmbTipo_Click();
    }
    fc::MessaggioStato(QStringLiteral("Indicare il tipo di codice"));
}

void frmCodiciAggiuntivi::Localizza_record()
{
    // The key is locked while its codes are on screen, since saving and deleting read the article
    // code from this field again.
    txtCodiceArticolo->setEnabled(false);
    txtCodiceArticolo->setText(articolo());
    const QString a = articolo();
    if (a.isEmpty())
        return;
    // Every load (a code typed, a step, "Ripristina") starts with nothing of
    // the article shown before: neither its lines nor a line typed for it.
    lstCodAgg->clear();
    Azzera_campi_inserimento();
    fc::CursoreAttesa();
    try {
        // The article and its codes, stamped, in one transaction: one version.
        bool trovato = false;
        QString descrizione, descrizione2;
        QVector<RigaCodice> righe;
        {
            // Locks left from earlier work are let go before the new read begins.
            modRete::RilasciaBlocchiDB();
            modRete::Transazione lettura;
            fc::RecordLetto art(QStringLiteral("Anagrafica Articoli"), {a});
            // A code that CodiceAmmesso refuses is treated like a missing article, even if a
            // record with it exists.
            trovato = CodiceAmmesso(a) && art.trovato();
            if (trovato) {
                descrizione = art.testo(QStringLiteral("Descrizione articolo"));
                descrizione2 = art.testo(QStringLiteral("Descrizione articolo 2"));
                // The same hWnd() is given to ScriviCodici on saving, which ties the read and the
                // later write to this window, as several may be open at once.
                righe = LeggiCodici(a, hWnd());
            }
            lettura.Conferma();
        }
        if (!trovato) {
            fc::CursoreNormale();
            fc::Avviso(QString(articles::Testi::kArticoloNonTrovato), forms::vbInformation, Caption());
            // With Tag empty, the next entry in the type box tries the read again with whatever
            // code has been typed by then.
            setTag(QString());
            chiaveAbilitata();
            txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
            fc::SelezionaTesto(*txtCodiceArticolo);
            return;
        }
        txtDescrizioneArticolo->setText(descrizione);
        txtDescrizioneArticolo2->setText(descrizione2);
        // Deleting makes sense only if codes are stored. An article without any still opens
        // normally, with an empty list ready for the first line.
        cmdCancella->setEnabled(!righe.isEmpty());
        if (!righe.isEmpty())
            cmdRipristina->setEnabled(true);
        for (int n = 0; n < righe.size(); ++n) {
            // No value means that the quantity does not fit its 14 places. One such row is enough
            // to give up the whole article: saving replaces all stored rows, so a list without it
            // would delete it.
            const std::optional<QString> linea = LineaCodice(righe[n]);
            if (!linea) {
                // Listed cut, the quantity would be saved as another one.
                lstCodAgg->clear();
                cmdCancella->setEnabled(false);
                cmdRipristina->setEnabled(false);
                fc::CursoreNormale();
                fc::Avviso(QString::fromUtf8(articles::Testi::kQuantitaNonMostrabile) + QString::number(n),
                           forms::vbExclamation, Caption());
                setTag(QString());
                chiaveAbilitata();
                txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
                fc::SelezionaTesto(*txtCodiceArticolo);
                modRete::RilasciaBlocchiDB();
                return;
            }
            // Giving the list as parent also appends the item, so rows keep the order in which
            // LeggiCodici returned them.
            auto *item = new QListWidgetItem(*linea, lstCodAgg);
            // The line shows the quantity as text, which may be less exact than the stored number.
            // The number travels with the item so that Salva_Record can write it back unaltered.
            if (righe[n].quantitaMemorizzata)
                fc::TieniRigaMemorizzata(*item, *righe[n].quantitaMemorizzata);
        }
        // Set last, after the entry fields were emptied above, because the Change handler of the
        // selection code sets this flag.
        modificato_ = false;
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e, forms::vbExclamation, Caption());
    }
    fc::CursoreNormale();
    modRete::RilasciaBlocchiDB();
}

void frmCodiciAggiuntivi::cmbTipo_Click()
{
    // From here on types count from 1: index 1 gives type 2, a supplier code, and index 2 gives
    // type 3, a customer code.
    const int t = cmbTipo->currentIndex() + 1;
    const bool cliFor = t == 2 || t == 3;
    // Fields are enabled only in the data state; otherwise a type set by Form_Load or by clearing
    // would open them before an article is loaded. Clearing the customer or supplier, below, is
    // done in both states.
    if (Tag() == kDati) {
        txtCodiceCliente->setEnabled(cliFor);
        lblCliFor->setEnabled(cliFor);
    }
    if (!cliFor) {
        txtCodiceCliente->clear();
        txtRagioneSociale->clear();
    }
    // Type 5 locks the price/weight choice and leaves its value alone. Each other type puts it
    // back to 0, so code that restores a saved value must set it after this method has run.
    if (t == 5) {
        cmbIndPrezzoPeso->setEnabled(false);
    } else {
        if (Tag() == kDati)
            cmbIndPrezzoPeso->setEnabled(true);
        cmbIndPrezzoPeso->setCurrentIndex(0);
    }
}

// Brings the code to six digits and looks up its name: "123" becomes "000123" and is searched as
// such. An empty or zero code means no customer or supplier and clears both fields. Both callers
// ignore the result; what counts is the text, the name shown and, for an unknown code, the focus
// brought back.
bool frmCodiciAggiuntivi::convalidaCliFor()
{
    QString c = txtCodiceCliente->text().trimmed();
    if (!c.isEmpty())
        c = vb::Format(qint64(mfc::ConvertiNumero(c)), QStringLiteral("000000"));
    if (c.isEmpty() || c == QLatin1String("000000")) {
        txtCodiceCliente->clear();
        txtRagioneSociale->clear();
        return true;
    }
    txtCodiceCliente->setText(c);
    // The type alone picks the archive, so it must be set before this check runs. The same six
    // digits may exist in both archives as different parties.
    const QString tabella = cmbTipo->currentIndex() == 1 ? QStringLiteral("Anagrafica Fornitori") : QStringLiteral("Anagrafica Clienti");
    try {
        fc::RecordLetto r(tabella, {c});
        if (!r.trovato()) {
            fc::Avviso(QString(articles::Testi::kCliForNonInArchivio), forms::vbExclamation, Caption());
            txtCodiceCliente->setEnabled(true);
            txtCodiceCliente->setFocus(Qt::OtherFocusReason);
            fc::SelezionaTesto(*txtCodiceCliente);
            return false;
        }
        txtRagioneSociale->setText(r.testo(QStringLiteral("Ragione Sociale")));
    } catch (const dao::DaoError &e) {
        forms::MsgBox(QStringLiteral("Errore nell'accesso alla tabella ANAGRAFICA CLIENTI/FORNITORI\rCodice errore = ") + QString::number(e.Number()),
                      forms::vbCritical, Caption());
        fc::MessaggioStato(QStringLiteral(" "));
    }
    return true;
}

// ---------------------------------------------------------------- the list

RigaCodice frmCodiciAggiuntivi::rigaInserita() const
{
    // The type is stored counting from 1 and the price/weight choice counting from 0. Both codes
    // are put in capitals here because the fields do that only when they lose the focus, and a
    // command can run before.
    return RigaCodice{cmbTipo->currentIndex() + 1, txtCodiceCliente->text().trimmed(), txtCodiceAgg->text().trimmed().toUpper(),
                      txtQuantita->Text().trimmed(), txtCodiceSelezione->text().trimmed().toUpper(), cmbIndPrezzoPeso->currentIndex()};
}

// The question goes to the stored rows, not to the list, which is why cmdIns_Click searches the
// list as well. The article found is not compared with the present one: any owner makes the code
// taken.
bool frmCodiciAggiuntivi::Duplicate_CodiceAgg(const QString &codice) const { return !ArticoloDelCodice(codice).isEmpty(); }

void frmCodiciAggiuntivi::Azzera_campi_inserimento()
{
    cmbTipo->setCurrentIndex(0);
    // The index may already be 0, in which case the line above sends no signal and the fields tied
    // to the type would keep their state.
    cmbTipo_Click();
    txtCodiceCliente->clear();
    txtRagioneSociale->clear();
    txtCodiceAgg->clear();
    txtQuantita->setText(QString());
    txtCodiceSelezione->clear();
    cmbIndPrezzoPeso->setCurrentIndex(0);
    // Told once the fields are empty, so that they no longer count as a line waiting to be
    // inserted.
    rigaInInserimento_.Svuotata();
}

void frmCodiciAggiuntivi::Azzera_Campi()
{
    for (QLineEdit *e : {txtCodiceArticolo, txtDescrizioneArticolo, txtDescrizioneArticolo2})
        e->clear();
    lstCodAgg->clear();
    Azzera_campi_inserimento();
}

void frmCodiciAggiuntivi::cmdIns_Click()
{
    const QString codice = txtCodiceAgg->text().trimmed().toUpper();
    // The checks go from the cheapest to the widest: empty, one of the three refused values,
    // already stored, already in the list. The first that fails chooses the message, and the typed
    // fields stay as they are for correction.
    const char *errore = nullptr;
    if (codice.isEmpty())
        errore = articles::Testi::kCampoObbligatorioEsclamativo;
    else if (codice == QLatin1String("-D") || codice == QLatin1String("-M") || codice == QLatin1String("-F"))
        errore = articles::Testi::kValoreNonValido;
    else if (Duplicate_CodiceAgg(codice))
        errore = articles::Testi::kValoreDuplicato;
    else
        for (const QString &l : Linee())
            if (RigaDaLinea(l).codice.compare(codice, Qt::CaseInsensitive) == 0)
                errore = articles::Testi::kValoreDuplicato;
    if (errore) {
        fc::Avviso(QString::fromUtf8(errore), forms::vbExclamation, Caption());
        txtCodiceAgg->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The line is built before anything changes, so a quantity that does not fit leaves both the
    // list and modificato_ untouched.
    const std::optional<QString> linea = LineaCodice(rigaInserita());
    if (!linea) {
        quantitaTroppoLunga();
        return;
    }
    modificato_ = true;
    const int sel = lstCodAgg->currentRow();
    // With no selection, or with the last row selected, the line goes to the end; otherwise it
    // goes above the selected row. With five lines and row 2 selected, the new one becomes row 2
    // and the old one row 3; with row 4 selected it becomes row 5.
    if (sel < 0 || sel == lstCodAgg->count() - 1 || !lstCodAgg->currentItem()->isSelected()) {
        lstCodAgg->addItem(*linea);
        lstCodAgg->setCurrentRow(lstCodAgg->count() - 1);
    } else {
        lstCodAgg->insertItem(sel, *linea);
        // The new line becomes the current one, so a second insertion lands above it: A and then B
        // entered at row 2 end up as B, A. At the end of the list a series keeps the order of
        // entry.
        lstCodAgg->setCurrentRow(sel);
    }
    Azzera_campi_inserimento();
    cmbTipo->setFocus(Qt::OtherFocusReason);
}

void frmCodiciAggiuntivi::cmdVar_Click()
{
    if (txtCodiceAgg->text().trimmed().isEmpty()) {
        fc::Avviso(QString(articles::Testi::kCampoObbligatorioEsclamativo), forms::vbExclamation, Caption());
        txtCodiceAgg->setFocus(Qt::OtherFocusReason);
        return;
    }
    QListWidgetItem *i = lstCodAgg->currentItem();
    // A row can be current without being selected. Replacing it then would alter a line the user
    // has not pointed at.
    if (!i || !i->isSelected()) {
        forms::Beep();
        return;
    }
    const std::optional<QString> linea = LineaCodice(rigaInserita());
    if (!linea) {
        quantitaTroppoLunga();
        return;
    }
    modificato_ = true;
    // The text is replaced in place, so the line keeps its position. Duplicates are not looked for
    // here: Salva_Record checks all the lines before writing.
    i->setText(*linea);
    Azzera_campi_inserimento();
    cmbTipo->setFocus(Qt::OtherFocusReason);
}

void frmCodiciAggiuntivi::quantitaTroppoLunga()
{
    fc::Avviso(QString::fromUtf8(articles::Testi::kErroreOverflow), forms::vbExclamation, Caption());
    // The quantity box wraps an inner edit field, and it is that one which takes the focus, with
    // its text selected so that typing replaces it.
    txtQuantita->txtValuta()->setFocus(Qt::OtherFocusReason);
    txtQuantita->txtValuta()->selectAll();
}

void frmCodiciAggiuntivi::cmdCanc_Click()
{
    modificato_ = true;
    QListWidgetItem *i = lstCodAgg->currentItem();
    // takeItem only detaches the row and leaves the item to the caller, hence the delete.
    if (!i || !i->isSelected())
        forms::Beep();
    else
        delete lstCodAgg->takeItem(lstCodAgg->row(i));
    Azzera_campi_inserimento();
    cmbTipo->setFocus(Qt::OtherFocusReason);
}

void frmCodiciAggiuntivi::lstCodAgg_DblClick()
{
    QListWidgetItem *i = lstCodAgg->currentItem();
    if (!i) {
        forms::Beep();
        return;
    }
    // The line itself is the source, cut by position: type at 0 (2 characters), customer or
    // supplier at 7 (6), code at 14 (25), quantity at 40 (14), selection code at 55 (4),
    // price/weight at 60 (1). These must match what LineaCodice writes.
    const QString l = i->text();
    // Back from type to index: 3 selects index 2. An unreadable type reads as 0, gives -1 and is
    // raised to 0; the upper limit is index 8.
    cmbTipo->setCurrentIndex(qBound(0, l.left(2).toInt() - 1, 8));
    // Must come before the fields are filled, since it may clear the customer or supplier and put
    // the price/weight choice back to 0.
    cmbTipo_Click();
    txtCodiceAgg->setText(l.mid(14, 25).trimmed());
    txtCodiceCliente->setText(l.mid(7, 6).trimmed());
    // The name is not part of the line, so it is looked up again, in the archive of the type just
    // set.
    convalidaCliFor();
    txtQuantita->setText(l.mid(40, 14).trimmed());
    txtCodiceSelezione->setText(l.mid(55, 4).trimmed());
    cmbIndPrezzoPeso->setCurrentIndex(qBound(0, l.mid(60, 1).toInt(), 2));
    // Links the filled fields to their line, so that a save started now replaces that line instead
    // of adding a second one.
    rigaInInserimento_.Riempita(i);
    cmbTipo->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- the record

bool frmCodiciAggiuntivi::Verifica_campi_obbligatori()
{
    // A code typed and not yet in the list goes there first, as its command
    // would put it; one the command refuses stops the save (the user told).
    if (!rigaInInserimento_.Inserisci(*lstCodAgg, [this] { cmdIns_Click(); }, [this] { cmdVar_Click(); }))
        return false;
    // An empty list is not saved as "no codes": removing them all is the task of
    // cmdCancella_Click, which asks first.
    if (lstCodAgg->count() > 0)
        return true;
    fc::Avviso(QString(articles::Testi::kAlmenoUnRigo), forms::vbExclamation, Caption());
    cmbTipo->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmCodiciAggiuntivi::Salva_Record()
{
    const QString a = articolo();
    QVector<RigaCodice> righe;
    for (int i = 0; i < lstCodAgg->count(); ++i) {
        const QListWidgetItem &item = *lstCodAgg->item(i);
        // Rows are added in list order, so the index CodiceNonAmmesso returns is also the row to
        // select.
        righe << RigaDaLinea(item.text());
        // A line left as loaded keeps its quantity as stored.
        if (const QVariant memorizzata = fc::RigaMemorizzata(item); memorizzata.isValid())
            righe.last().quantitaMemorizzata = memorizzata.toDouble();
    }
    try {
        // Every line is checked before anything is written.
        if (const std::optional<int> i = CodiceNonAmmesso(a, righe)) {
            // The wait cursor set by cmdNuovo_Click is removed before the message, and the refused
            // line is made current to show which one it is.
            fc::CursoreNormale();
            lstCodAgg->setCurrentRow(*i);
            fc::Avviso(QString(articles::Testi::kValoreDuplicato), forms::vbExclamation, Caption());
            modRete::RilasciaBlocchiDB();
            return false;
        }
        // When nothing is written, the list and modificato_ stay as they are, so the user can try
        // again or is asked on leaving.
        if (!ScriviCodici(a, righe, hWnd())) {
            modRete::RilasciaBlocchiDB();
            return false;
        }
        modificato_ = false;
        modRete::RilasciaBlocchiDB();
        return true;
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e, forms::vbExclamation, Caption());
        modRete::RilasciaBlocchiDB();
        return false;
    }
}

void frmCodiciAggiuntivi::tornaAllArticolo()
{
    Azzera_Campi();
    cmdCancella->setEnabled(true);
    cmdRipristina->setEnabled(false);
    // The article field was locked by the read and must be enabled before it can take the focus
    // below.
    chiaveAbilitata();
    setTag(QString());
    txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
}

void frmCodiciAggiuntivi::cmdNuovo_Click()
{
    if (!Verifica_campi_obbligatori())
        return;
    fc::CursoreAttesa();
    if (!Salva_Record()) {
        fc::CursoreNormale();
        return;
    }
    tornaAllArticolo();
    fc::SelezionaTesto(*txtCodiceArticolo);
    fc::CursoreNormale();
    // Repeated after Salva_Record, because tornaAllArticolo empties the selection code in between,
    // and the Change handler of that field sets the flag.
    modificato_ = false;
}

void frmCodiciAggiuntivi::cmdCancella_Click()
{
    if (!registries::ConfermaCancellazione(Caption()))
        return;
    try {
        // Acts on the stored rows of the article, whatever the list shows. An error skips the next
        // two lines, so the window keeps its contents.
        modRete::InUnaTransazione([this](dao::Database &) { CancellaCodici(articolo()); });
        tornaAllArticolo();
        modificato_ = false;
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(QString(registries::Testi::kErroreCancellazione) + QLatin1Char('\r')
                                 + QString(FunzioniComuni::Testi::kErroreNonGestitoCodice),
                             e.Number(), forms::vbCritical, Caption());
    }
    modRete::RilasciaBlocchiDB();
}

void frmCodiciAggiuntivi::cmdRipristina_Click()
{
    // The preselected answer is No, so pressing Enter by habit does not throw the changes away.
    if (fc::Avviso(dueRighe(FunzioniComuni::Testi::kDatiModificati, registries::Testi::kVuoiRipristinare), forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2,
                   Caption())
        != forms::vbYes)
        return;
    // If the article no longer has stored codes there is nothing to restore, and the window goes
    // back to the key.
    if (!HaCodici(articolo())) {
        tornaAllArticolo();
    } else {
        // With Tag still at kDati the call below would skip the read and leave the changed list in
        // place.
        setTag(QString());
        cmbTipo_GotFocus();
    }
    modificato_ = false;
}

void frmCodiciAggiuntivi::passo(bool avanti)
{
    // Unsaved changes are settled before the article changes; a refusal or a failed save leaves
    // the window where it is. With no article in the field the question is not asked.
    if (!articolo().isEmpty() && !fc::ChiediSalvataggio(Modificato(), *this))
        return;
    std::optional<QString> a;
    try {
        a = ArticoloConCodici(articolo(), avanti);
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e, forms::vbExclamation, Caption());
        return;
    }
    // No value means that there is no further article with codes in that direction. The present
    // one stays on screen.
    if (!a) {
        forms::Beep();
        return;
    }
    txtCodiceArticolo->setText(*a);
    // Forces the read of the new article, as in cmdRipristina_Click. Localizza_record also clears
    // the old lines.
    setTag(QString());
    cmbTipo_GotFocus();
    (avanti ? cmdPre : cmdSuc)->setEnabled(true);
}

void frmCodiciAggiuntivi::cmdStampa_Click()
{
    auto *f = new frmStampaCodAgg;
    f->ShowModal();
}

void frmCodiciAggiuntivi::ApriSuArticolo(const QString &codice)
{
    Load();
    Azzera_Campi();
    cmdCancella->setEnabled(true);
    cmdRipristina->setEnabled(false);
    chiaveAbilitata();
    // The article field's focus handlers are called by hand around setText, so a code passed in
    // goes through the same steps as a typed one, including its conversion on leaving the field.
    txtCodiceArticolo_GotFocus();
    txtCodiceArticolo->setText(codice);
    txtCodiceArticolo_LostFocus();
    Show();
    // Reads at once, without waiting for a focus event. Once loaded, the setFocus below finds the
    // data state and does not read a second time.
    cmbTipo_GotFocus();
    cmbTipo->setFocus(Qt::OtherFocusReason);
}
