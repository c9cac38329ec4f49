/*
 * Builds and runs the window that imports articles and prices from a text file into one price
 * list, with a layout that varies by FormatoImport. Each code field has a validator that pads the
 * code, looks it up and fills the description beside it; leaving the field and pressing OK both go
 * through it. OK checks the fields in turn, copies them into one Importazione, hands that to
 * Importa and then reports the outcome. The trial box governs the two overwrite boxes, and
 * rejected rows are kept in scartate_ so they can be printed at the end.
 */
#include "FinestraImport.h"
#include "Avvisi.h"
#include "CampiPrezzo.h"
#include "CodiceArticolo.h"
#include "Contesto.h"
#include "ElaborazioneListini.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "PiedeFinestra.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "dao.h"
#include "modRete.h"
#include "prompter.h"
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace articles {

namespace {

// Without a hint no focus handler is installed, so the status bar keeps whatever text it had when
// the box gets the focus.
QCheckBox *Opzione(QWidget *genitore, const char *nome, const char *testo, const char *suggerimento)
{
    auto *c = new QCheckBox(QString::fromUtf8(testo), genitore);
    c->setObjectName(QString::fromLatin1(nome));
    if (suggerimento) {
        const QString s = QString::fromUtf8(suggerimento);
        forms::eventi(c).GotFocus = [s] { fc::MessaggioStato(s); };
    }
    return c;
}

// Assigns both focus handlers of the field, replacing any set earlier; a KeyPress handler is
// separate and stays. The text is trimmed before LostFocus_Campo sees it.
void Suggerimento(QLineEdit *campo, const char *testo)
{
    const QString s = QString::fromUtf8(testo);
    forms::Eventi &e = forms::eventi(campo);
    e.GotFocus = [campo, s] {
        mfc::GotFocus_Campo(*campo);
        fc::MessaggioStato(s);
    };
    e.LostFocus = [campo] {
        campo->setText(campo->text().trimmed());
        mfc::LostFocus_Campo(*campo);
    };
}

// Pads with zeros on the left to the width of the archive key: "12" with 6 digits becomes
// "000012". Text already that long or longer is returned whole, not cut.
QString Riempito(const QString &testo, int cifre) { return testo.rightJustified(cifre, QLatin1Char('0')); }

} // namespace

// Both formats share one set of widgets; they differ in some hints, in the code field of Frame2
// and in the separator field, which is created for Ferlix alone. Code using txtSeparatore must
// therefore test the pointer first, as Parametri does.
FinestraImport::FinestraImport(const QString &nome, const QString &caption, FormatoImport formato)
    : forms::Form(nome), formato_(formato)
{
    const bool ferlix = formato == FormatoImport::Ferlix;
    setCaption(caption);
    auto *v = new QVBoxLayout(this);

    auto *g = new QGridLayout;
    txtNomefile = Casella(this, "txtNomefile", 0);
    cmdSfoglia = new QPushButton(QStringLiteral("&Sfoglia ..."), this);
    cmdSfoglia->setObjectName(QStringLiteral("cmdSfoglia"));
    txtListinoDest = Casella(this, "txtListinoDest", 2);
    txtDesListinoDest = Casella(this, "txtDesListinoDest", 0, false);
    g->addWidget(Etichetta(this, "lblNomefile", "Nome file ASCII"), 0, 0);
    g->addWidget(txtNomefile, 0, 1, 1, 2);
    g->addWidget(cmdSfoglia, 0, 3);
    g->addWidget(Etichetta(this, "lblListinoDest", "Listino di destin."), 1, 0);
    g->addWidget(txtListinoDest, 1, 1);
    g->addWidget(txtDesListinoDest, 1, 2, 1, 2);
    chkSovrascrivi = Opzione(this, "chkSovrascrivi", "Sovrasc. prezzi esistenti",
                             ferlix ? nullptr : " Indicare se si vuole sovrascrivere i prezzi se già esistenti.");
    chkSovrascriviArt = Opzione(this, "chkSovrascriviArt", "Sovrascr. dati artic. esist.",
                                ferlix ? nullptr : " Indicare se si vuole sovrascrivere i dati articoli se già esistenti.");
    chkImportProva = Opzione(this, "chkImportProva", "Import di prova", " Indicare se si vuole o meno l'import di prova");
    g->addWidget(chkSovrascrivi, 2, 1);
    g->addWidget(chkSovrascriviArt, 2, 2);
    g->addWidget(chkImportProva, 2, 3);
    v->addLayout(g);

    Frame1 = new QGroupBox(QStringLiteral("Dati per i nuovi articoli creati"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *g1 = new QGridLayout(Frame1);
    txtCodiceFornitore1 = Casella(Frame1, "txtCodiceFornitore1", 6);
    txtRagioneSocialeFornitore1 = Casella(Frame1, "txtRagioneSocialeFornitore1", 0, false);
    txtCodiceIva = Casella(Frame1, "txtCodiceIva", 3);
    txtDescrizioneIva = Casella(Frame1, "txtDescrizioneIva", 0, false);
    txtUnitaMisura = Casella(Frame1, "txtUnitaMisura", 2);
    txtScaglioneProvvigioni = Casella(Frame1, "txtScaglioneProvvigioni", 1);
    chkInventario = Opzione(Frame1, "chkInventario", "Stampa su invent.", nullptr);
    g1->addWidget(Etichetta(Frame1, "lblFornitore", "Fornitore pr."), 0, 0);
    g1->addWidget(txtCodiceFornitore1, 0, 1);
    g1->addWidget(txtRagioneSocialeFornitore1, 0, 2, 1, 3);
    g1->addWidget(Etichetta(Frame1, "lblCodiceIva", "Codice IVA"), 1, 0);
    g1->addWidget(txtCodiceIva, 1, 1);
    g1->addWidget(txtDescrizioneIva, 1, 2, 1, 3);
    g1->addWidget(Etichetta(Frame1, "lblUnitaMisura", "Unità di misura"), 2, 0);
    g1->addWidget(txtUnitaMisura, 2, 1);
    g1->addWidget(Etichetta(Frame1, "lblScaglione", "Scaglione provv."), 2, 2);
    g1->addWidget(txtScaglioneProvvigioni, 2, 3);
    g1->addWidget(chkInventario, 2, 4);
    v->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Manipolazione codici"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *g2 = new QGridLayout(Frame2);
    // One member serves both formats, but its object name follows the format, so a lookup by name
    // must use the right one. In either case Parametri passes its text on as codiceDavanti.
    txtCodiceDavanti = Casella(Frame2, ferlix ? "txtPrefissoCodArt" : "txtSuffissoCodArt", kLunghezzaCodice);
    g2->addWidget(Etichetta(Frame2, "lblCodiceDavanti", ferlix ? "Prefisso codice art." : "Suffisso codice art."), 0, 0);
    g2->addWidget(txtCodiceDavanti, 0, 1);
    if (ferlix) {
        txtSeparatore = Casella(Frame2, "txtSeparatore", 3);
        // The field holds the character's decimal code, not the character itself: 124 is the
        // vertical bar. Parametri turns the text into a number.
        txtSeparatore->setText(QStringLiteral("124"));
        g2->addWidget(Etichetta(Frame2, "lblSeparatore", "Codice ASCII separatore di campo"), 1, 0);
        g2->addWidget(txtSeparatore, 1, 1);
        Suggerimento(txtSeparatore, " Indicare il codice ascii del carattere separatore dei campi.");
        forms::eventi(txtSeparatore).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtSeparatore, k); };
        Suggerimento(txtCodiceDavanti, " Digitare l'eventuale prefisso da inserire davanti al codice articolo del fornitore.");
    } else {
        Suggerimento(txtCodiceDavanti, " Digitare l'eventuale suffisso davanti al codice articolo");
    }
    v->addWidget(Frame2);

    const PiedeFinestra piede = CreaPiede(*this, v, QStringLiteral("&OK"), QStringLiteral("cmdOk"), QStringLiteral("&Annulla"),
                                          QStringLiteral("cmdAnnulla"));
    cmdOk = piede.ok;
    cmdAnnulla = piede.annulla;
    stbStato = piede.stato;
    stbPannello = piede.pannello;
    // The run writes: once per press.
    connect(cmdOk, &QPushButton::clicked, this, forms::ComandoUnaVolta(cmdOk, [this] { cmdOk_Click(); }));
    connect(cmdSfoglia, &QPushButton::clicked, this, [this] { cmdSfoglia_Click(); });
    connect(chkImportProva, &QCheckBox::toggled, this, [this] { chkImportProva_Click(); });

    Suggerimento(txtUnitaMisura, " Digitare l'Unità di Misura per i nuovi articoli");
    Suggerimento(txtScaglioneProvvigioni, " Digitare lo scaglione di provvigione (Valori ammessi 0-9,N)");
    forms::eventi(txtScaglioneProvvigioni).KeyPress = [](int &k) { FiltroScaglione(k); };

    // The validators answer a bool, but the field handlers drop it: when leaving a field, a
    // refusal shows itself through the message and the focus put back by the validator. Only
    // cmdOk_Click uses the answer, to stop the run.
    mfc::CampoCodice listino;
    listino.campo = txtListinoDest;
    listino.ricerca = mfc::Metodo(&clsRicerca::F4Listini, QStringLiteral("L"));
    listino.suggerimento = QStringLiteral(" Numero di listino di destinazione dei prezzi - [F4] = Lista");
    listino.numerico = true;
    listino.convalida = [this] { convalidaListino(); };
    mfc::ImpostaCampoCodice(listino);
    mfc::CampoCodice fornitore;
    fornitore.campo = txtCodiceFornitore1;
    fornitore.ricerca = [](clsRicerca &s, const QString &t, const QString &db) { return s.F4CliFor(t, db, QStringLiteral("F")); };
    fornitore.suggerimento = QStringLiteral(" Codice del fornitore principale - [F4] = Lista");
    fornitore.numerico = true;
    fornitore.convalida = [this] { convalidaFornitore(); };
    mfc::ImpostaCampoCodice(fornitore);
    mfc::CampoCodice iva;
    iva.campo = txtCodiceIva;
    iva.ricerca = mfc::Metodo(&clsRicerca::F4CodIva);
    iva.suggerimento = QStringLiteral(" Digitare il Codice dell'Iva dell'articolo. (F4 = Lista)");
    iva.numerico = true;
    iva.convalida = [this] { convalidaIva(); };
    mfc::ImpostaCampoCodice(iva);
}

// The window opens in trial mode. The handler is also called directly because toggled is emitted
// only when the state changes: had the box already been checked, setChecked would leave the two
// overwrite boxes unsynchronised.
void FinestraImport::Form_Load()
{
    fc::AvvisoImportazione(formato_ == FormatoImport::Ferlix ? QStringLiteral("Importa articoli e prezzi ") : QStringLiteral("Importa prezzi"));
    FunzioniComuni::CentraForm(*this);
    mfc::InizializzaForm(*this, 315);
    chkImportProva->setChecked(true);
    chkImportProva_Click();
    Carica_parametri_predefiniti();
}

// Puts the idle text back in place of the last field's hint. The bool argument is not touched, so
// closing is not refused here.
void FinestraImport::Form_Unload(bool &) { fc::MessaggioStato(QStringLiteral("Pronto")); }

// A trial clears and locks both overwrite boxes. Leaving the trial unlocks them and proposes
// overwriting prices, but not article data, which the user must tick. Each switch resets both
// boxes, so earlier choices are lost.
void FinestraImport::chkImportProva_Click()
{
    const bool prova = chkImportProva->isChecked();
    chkSovrascrivi->setChecked(!prova);
    chkSovrascriviArt->setChecked(false);
    chkSovrascrivi->setEnabled(!prova);
    chkSovrascriviArt->setEnabled(!prova);
}

// Proposes the unit, VAT code and commission bracket of the company record; without that record
// the fields stay as they are.
void FinestraImport::Carica_parametri_predefiniti()
{
    fc::RecordLetto azienda(QStringLiteral("Tabella Azienda"));
    if (!azienda.trovato())
        return;
    txtUnitaMisura->setText(azienda.testo(QStringLiteral("Unità di Misura prop")));
    txtCodiceIva->setText(azienda.testo(QStringLiteral("Codice Iva Standard")));
    txtScaglioneProvvigioni->setText(azienda.testo(QStringLiteral("Scaglione provvigioni prop")));
    // The VAT description is looked up now: the articles would otherwise get
    // an empty one when the VAT field is never left.
    txtDescrizioneIva->clear();
    if (!txtCodiceIva->text().trimmed().isEmpty()) {
        // The code is padded for the lookup only: a stored "4" is searched as "004" while the
        // field still shows "4". convalidaIva rewrites the field itself later, at the latest when
        // OK is pressed.
        fc::RecordLetto iva(QStringLiteral("Codici Iva"), {Riempito(txtCodiceIva->text().trimmed(), 3)});
        if (iva.trovato())
            txtDescrizioneIva->setText(iva.testo(QStringLiteral("Descrizione Iva")));
    }
}

void FinestraImport::cmdSfoglia_Click()
{
    QFileDialog dlgSfoglia(this);
    dlgSfoglia.setObjectName(QStringLiteral("dlgSfoglia"));
    // Qt wants this option set before the other dialog properties, since it decides which dialog
    // they apply to.
    dlgSfoglia.setOption(QFileDialog::DontUseNativeDialog);
    dlgSfoglia.setOption(QFileDialog::ReadOnly);
    dlgSfoglia.setFileMode(QFileDialog::ExistingFile);
    dlgSfoglia.setNameFilters({QStringLiteral("Tutti Files (*.*)"), QStringLiteral("File ascii (*.txt)")});
    dlgSfoglia.selectNameFilter(QStringLiteral("File ascii (*.txt)"));
    if (dlgSfoglia.exec() != QDialog::Accepted || dlgSfoglia.selectedFiles().isEmpty())
        return;
    // The path is shown with the platform's separators; cmdOk_Click and Parametri convert it back
    // before using it. Cancelling the dialog leaves the previous name in place.
    txtNomefile->setText(QDir::toNativeSeparators(dlgSfoglia.selectedFiles().constFirst()));
}

// Shows the message, then brings the user back to the field with its text selected, ready to be
// retyped. The answer is always false, so a validator can return the call directly. An empty title
// falls back to the window's caption.
bool FinestraImport::Rifiuta(QWidget *campo, const QString &testo, const QString &titolo)
{
    fc::CursoreNormale();
    fc::Avviso(testo, forms::vbExclamation, titolo.isEmpty() ? Caption() : titolo);
    campo->setFocus(Qt::OtherFocusReason);
    fc::SelezionaTesto(*campo);
    return false;
}

// An empty code is valid, as the supplier is optional. The name is cleared before the lookup, so a
// failed or refused code never leaves the previous supplier's name beside it, which Parametri
// would copy into the import.
bool FinestraImport::convalidaFornitore()
{
    const QString c = txtCodiceFornitore1->text().trimmed();
    txtRagioneSocialeFornitore1->clear();
    if (c.isEmpty()) {
        txtCodiceFornitore1->clear();
        return true;
    }
    txtCodiceFornitore1->setText(Riempito(c, 6));
    try {
        fc::CursoreClessidraTemporaneo clessidra;
        fc::RecordLetto r(QStringLiteral("Anagrafica Fornitori"), {txtCodiceFornitore1->text()});
        if (r.trovato()) {
            txtRagioneSocialeFornitore1->setText(r.testo(QStringLiteral("Ragione Sociale")));
            return true;
        }
    } catch (const dao::DaoError &e) {
        // A database error says nothing about the code itself, so the run is stopped but the focus
        // is not moved to the field.
        fc::ErroreNonGestito(QStringLiteral("Errore non gestito. Codice: "), e.Number(), forms::vbExclamation, Caption());
        return false;
    }
    return Rifiuta(txtCodiceFornitore1, QStringLiteral("Codice non in archivio!"), Caption() + QStringLiteral(" - Codice fornitore"));
}

// Accepts an empty code so that the user can leave the field; cmdOk_Click is what makes it
// mandatory. A typed "4" is rewritten as "004" before the search, and the description always
// belongs to the code shown.
bool FinestraImport::convalidaIva()
{
    const QString c = txtCodiceIva->text().trimmed();
    txtDescrizioneIva->clear();
    if (c.isEmpty()) {
        txtCodiceIva->clear();
        return true;
    }
    txtCodiceIva->setText(Riempito(c, 3));
    try {
        fc::RecordLetto r(QStringLiteral("Codici Iva"), {txtCodiceIva->text()});
        if (r.trovato()) {
            txtDescrizioneIva->setText(r.testo(QStringLiteral("Descrizione Iva")));
            return true;
        }
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(QStringLiteral("Errore non gestito. Codice: "), e.Number(), forms::vbExclamation, Caption());
        return false;
    }
    return Rifiuta(txtCodiceIva, QStringLiteral("Codice Iva inesistente!"));
}

// The code takes the registry's form first, so "1" is searched as "01". A code that is not found
// is still accepted when the registry has no lists at all, with the description left empty;
// otherwise it is refused.
bool FinestraImport::convalidaListino()
{
    const QString c = txtListinoDest->text().trimmed();
    txtDesListinoDest->clear();
    if (c.isEmpty()) {
        txtListinoDest->clear();
        return true;
    }
    txtListinoDest->setText(CodiceListino(c));
    try {
        fc::CursoreClessidraTemporaneo clessidra;
        fc::RecordLetto r(QStringLiteral("Anagrafica Listini"), {txtListinoDest->text()});
        if (r.trovato()) {
            txtDesListinoDest->setText(r.testo(QStringLiteral("Descrizione Listino")));
            return true;
        }
        // With no list in the registry any code is taken.
        if (!fc::RecordLetto(QStringLiteral("Anagrafica Listini")).trovato())
            return true;
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(QStringLiteral("Errore non gestito. Codice: "), e.Number(), forms::vbCritical, QStringLiteral("Attenzione!"));
        return false;
    }
    fc::CursoreNormale();
    fc::Avviso(QStringLiteral("CODICE LISTINO non in archivio.\r\rPremi [F4] per l'elenco dei listini caricati ..."), forms::vbExclamation,
               QStringLiteral("PREZZI DI LISTINO - Numero listino"));
    txtListinoDest->setFocus(Qt::OtherFocusReason);
    return false;
}

// Takes a snapshot of the fields, so the run does not depend on the widgets. It checks nothing:
// call it after the validators, which pad the codes and refresh the descriptions copied here.
Importazione FinestraImport::Parametri() const
{
    Importazione im;
    im.file = QDir::fromNativeSeparators(txtNomefile->text().trimmed());
    im.lettore.formato = formato_;
    im.lettore.codiceDavanti = txtCodiceDavanti->text().trimmed();
    if (txtSeparatore)
        im.lettore.separatore = int(mfc::ConvertiNumero(txtSeparatore->text()));
    im.listino = txtListinoDest->text().trimmed();
    im.descrizioneListino = txtDesListinoDest->text();
    im.sovrascriviPrezzi = chkSovrascrivi->isChecked();
    im.sovrascriviArticoli = chkSovrascriviArt->isChecked();
    im.prova = chkImportProva->isChecked();
    im.fornitore = txtCodiceFornitore1->text().trimmed();
    im.ragioneSocialeFornitore = txtRagioneSocialeFornitore1->text();
    im.codiceIva = txtCodiceIva->text().trimmed();
    im.descrizioneIva = txtDescrizioneIva->text();
    im.unitaMisura = txtUnitaMisura->text().trimmed();
    im.scaglione = txtScaglioneProvvigioni->text().trimmed();
    im.inventario = chkInventario->isChecked();
    return im;
}

// Importa calls this as it advances. The import keeps the event loop busy, and setText alone only
// schedules a paint, so repaint forces one. With calls at 0, 20 and 55 ms, the first and third are
// painted at once; the second only changes the text.
void FinestraImport::stato(int numero, const QString &riga)
{
    stbPannello->setText(formato_ == FormatoImport::Ferlix ? QStringLiteral("Record: ") + QString::number(numero) + QStringLiteral(" - ") + riga
                                                           : riga);
    // Drawn again at most every 50 ms: a file of many lines spends its time
    // importing, not painting.
    if (!ultimoStato_.isValid() || ultimoStato_.elapsed() >= 50) {
        stbPannello->repaint();
        ultimoStato_.restart();
    }
}

// The checks stop at the first failure, so the user gets one message and one field at a time.
// Nothing is imported until all have passed.
void FinestraImport::cmdOk_Click()
{
    if (txtNomefile->text().trimmed().isEmpty())
        return void(Rifiuta(txtNomefile, QStringLiteral("Indicare il nome del file prezzi")));
    if (!fc::EsisteFile(QDir::fromNativeSeparators(txtNomefile->text().trimmed())))
        return void(Rifiuta(txtNomefile, QStringLiteral("File non trovato.")));
    if (txtListinoDest->text().trimmed().isEmpty())
        return void(Rifiuta(txtListinoDest, QStringLiteral("Indicare il listino in cui scaricare i prezzi.")));
    // A field confirmed with Enter was never left: checked again here.
    if (!convalidaListino() || !VerificaFormato() || !convalidaFornitore())
        return;
    if (txtUnitaMisura->text().trimmed().isEmpty())
        return void(Rifiuta(txtUnitaMisura, QStringLiteral("Campo obbligatorio.")));
    // Tested here because convalidaIva, called next, takes an empty code as valid.
    if (txtCodiceIva->text().trimmed().isEmpty())
        return void(Rifiuta(txtCodiceIva, QStringLiteral("Campo obbligatorio.")));
    if (!convalidaIva())
        return;

    const Importazione im = Parametri();
    scartate_.clear();
    stbPannello->clear();
    // Forgets the timer of an earlier run, so the first line of this one is painted straight away.
    ultimoStato_.invalidate();
    EsitoImport esito;
    try {
        // The hourglass lives inside the try block, so it is gone before the handler or the
        // closing message runs.
        fc::CursoreClessidraTemporaneo clessidra;
        esito = Importa(im, [this](int n, const QString &riga) { stato(n, riga); });
    } catch (const dao::DaoError &e) {
        // The release comes before the message box, which can stay open for as long as the user
        // leaves it. The normal path below keeps the same order.
        modRete::RilasciaBlocchiDB();
        fc::CursoreNormale();
        // Number 32755 ends the run silently; any other is shown together with the text saying the
        // import was cancelled. In both cases scartate_ stays empty, as it was cleared before the
        // run.
        if (e.Number() != 32755)
            fc::Avviso(QStringLiteral("Errore non gestito. Codice: ") + QString::number(e.Number()) + QLatin1Char('\r')
                           + QString::fromUtf8(kImportAnnullato),
                       forms::vbExclamation, Caption());
        return;
    }
    modRete::RilasciaBlocchiDB();
    fc::CursoreNormale();
    fc::Avviso(MessaggioFine(esito, im.prova), forms::vbExclamation, QString::fromUtf8(kTitoloFine));
    // Kept only after a run that came to its end. The question about printing is asked only when
    // there are rejected rows, in a trial as well as in a real import.
    scartate_ = esito.scartate;
    if (!scartate_.isEmpty() && forms::MsgBox(QString::fromUtf8(kStampareScartati), forms::vbQuestion | forms::vbYesNo, Caption()) == forms::vbYes)
        StampaScartati(scartate_, Caption());
}

} // namespace articles
