/*
 * Edits the prices of one article, one row per price list, with an entry line above a grid.
 * Leaving the article field checks the code, locks the field and loads the grid; leaving the list
 * field loads that list's price into the line. digitato_ follows what the user types in the price
 * and discounts and the list it belongs to, so that changing list, starting a new article or
 * closing can ask before dropping it. Both Ins and those questions save through scriviPrezzo,
 * which writes the table first and the grid after. ApriPrezziListino opens the window on a preset
 * article through a global flag.
 */
#include "frmPrezziListino.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CampiPrezzo.h"
#include "CodiceArticolo.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "GrigliaRighe.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "PrezziArticolo.h"
#include "Testi.h"
#include "common/Testi.h"
#include "VariabiliGlobali.h"
#include "Contesto.h"
#include "modRete.h"
#include "vb.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace articles;
namespace fc = FunzioniComuni;
namespace mfc = ModFormattazioneCampi;

namespace {

const QString kTabellaPrezziListino = QStringLiteral("Prezzi Di Listino");

// Pads or cuts to exactly n characters: with n = 2, "5" becomes "5 " and "123" becomes "12".
QString slotPrezziListino(const QString &t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }
// Fifteen significant digits keep binary rounding noise out of the text, and the point becomes a
// decimal comma: 12.5 gives "12,5".
QString scontoPrezziListino(double v) { return v == 0 ? QStringLiteral("0") : QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

frmPrezziListino::frmPrezziListino() : forms::Form(QStringLiteral("frmPrezziListino"))
{
    setCaption(QStringLiteral("Prezzi di listino"));
    auto *g = new QGridLayout(this);
    txtCodiceArticolo = Casella(this, "txtCodiceArticolo", kLunghezzaDigitata);
    txtDescrizioneArticolo = Casella(this, "txtDescrizioneArticolo", 0, false);
    txtNumeroListino = Casella(this, "txtNumeroListino", 2);
    txtDescrizioneListino = Casella(this, "txtDescrizioneListino", 0, false);
    txtCodValuta = Casella(this, "txtCodValuta", 0, false);
    txtDesValuta = Casella(this, "txtDesValuta", 0, false);
    txtPrezzoListino = new PrezzoBox(this);
    txtPrezzoListino->setObjectName(QStringLiteral("txtPrezzoListino"));
    txtSconto1 = Casella(this, "txtSconto1", 6);
    txtSconto2 = Casella(this, "txtSconto2", 6);
    lblCod = Etichetta(this, "lblCod", "Articolo");
    g->addWidget(lblCod, 0, 0);
    g->addWidget(txtCodiceArticolo, 0, 1);
    g->addWidget(txtDescrizioneArticolo, 0, 2, 1, 3);
    g->addWidget(Etichetta(this, "lbl1Sconto", "Numero di listino"), 1, 0);
    g->addWidget(txtNumeroListino, 1, 1);
    g->addWidget(txtDescrizioneListino, 1, 2, 1, 3);
    g->addWidget(Etichetta(this, "Label1", "Valuta"), 2, 0);
    g->addWidget(txtCodValuta, 2, 1);
    g->addWidget(txtDesValuta, 2, 2, 1, 3);
    g->addWidget(Etichetta(this, "Label3", "Prezzo"), 3, 0);
    g->addWidget(txtPrezzoListino, 3, 1);
    g->addWidget(Etichetta(this, "Label2", "Sconto 1"), 3, 2);
    g->addWidget(txtSconto1, 3, 3);
    g->addWidget(Etichetta(this, "Label4", "Sconto 2"), 4, 2);
    g->addWidget(txtSconto2, 4, 3);
    cmdIns = new QPushButton(QStringLiteral("Ins"), this);
    cmdIns->setObjectName(QStringLiteral("cmdIns"));
    cmdCanc = new QPushButton(QStringLiteral("Canc"), this);
    cmdCanc->setObjectName(QStringLiteral("cmdCanc"));
    g->addWidget(cmdIns, 4, 0);
    g->addWidget(cmdCanc, 4, 1);
    grdPrezzi = new GrigliaRighe(QStringLiteral("grdPrezzi"),
                                 {{QStringLiteral("NL"), 350, Qt::AlignHCenter},
                                  {QStringLiteral("Descrizione listino"), 2400},
                                  {QStringLiteral("CV"), 350, Qt::AlignHCenter},
                                  {QStringLiteral("Descrizione valuta"), 2000},
                                  {QStringLiteral("Prezzo"), 1850},
                                  {QStringLiteral("Sc. 1"), 800},
                                  {QStringLiteral("Sc. 2"), 800}},
                                 this);
    g->addWidget(grdPrezzi, 5, 0, 1, 5);
    cmdNuovo = new QPushButton(QStringLiteral("&Nuovo"), this);
    cmdNuovo->setObjectName(QStringLiteral("cmdNuovo"));
    cmdEsci = new QPushButton(QStringLiteral("&Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    g->addWidget(cmdNuovo, 6, 3);
    g->addWidget(cmdEsci, 6, 4);

    mfc::CampoCodice art;
    art.campo = txtCodiceArticolo;
    art.etichetta = lblCod;
    art.ricerca = mfc::Metodo(&clsRicerca::F4Articoli);
    art.suggerimento = QStringLiteral(" Digitare il Codice dell'Articolo da visualizzare.   (F4 = Lista)");
    art.chiave = true;
    // Has to come before the handlers below: they replace or wrap what is already set on the
    // field, and set earlier they could be overwritten.
    mfc::ImpostaCampoCodice(art);
    forms::Eventi &a = forms::eventi(txtCodiceArticolo);
    a.GotFocus = [this] { txtCodiceArticolo_GotFocus(); };
    a.LostFocus = [this] { txtCodiceArticolo_LostFocus(); };
    // The field can't be left while it is empty or holds "-D" or "-M", unless the form's Tag is
    // "LOCK VALIDATION".
    a.Validate = [this](bool &cancel) {
        const QString c = articolo();
        cancel = (c.isEmpty() || c == QLatin1String("-D") || c == QLatin1String("-M")) && Tag() != QLatin1String("LOCK VALIDATION");
    };
    a.Change = [] {};   // the mark over lblCod lasts until the window closes
    // The earlier handler is kept and called for every key but Enter, so that the keys it serves
    // go on working. Enter is consumed (k = 0) and moves to the list number, which also makes the
    // article load through its LostFocus.
    const auto tastoArt = a.KeyDown;
    a.KeyDown = [this, tastoArt](int &k, int shift) {
        if (k == forms::vbKeyReturn) {
            k = 0;
            txtNumeroListino->setFocus(Qt::OtherFocusReason);
            fc::SelezionaTesto(*txtNumeroListino);
            return;
        }
        if (tastoArt)
            tastoArt(k, shift);
    };

    ImpostaCampiPrezzo(txtNumeroListino, QStringLiteral(" Digitare il numero del listino - [F4] = Lista"), {},
                       [this] { txtNumeroListino_LostFocus(); }, txtPrezzoListino, txtSconto1, txtSconto2);
    // Must be connected before the user can type, since the questions about an unsaved price
    // depend on what digitato_ has seen.
    digitato_.Collega(this, txtPrezzoListino, txtSconto1, txtSconto2);
    connect(cmdIns, &QPushButton::clicked, this, [this] { cmdIns_Click(); });
    connect(cmdCanc, &QPushButton::clicked, this, [this] { cmdCanc_Click(); });
    connect(cmdNuovo, &QPushButton::clicked, this, [this] { cmdNuovo_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
    connect(grdPrezzi, &QTableWidget::cellDoubleClicked, this, [this] { grdPrezzi_DblClick(); });
    // Going to these two buttons must not run the Validate check of the article field, which would
    // refuse an empty code and hold the focus there.
    for (QPushButton *b : {cmdNuovo, cmdEsci})
        b->setProperty("CausesValidation", false);
}

QString frmPrezziListino::articolo() const { return txtCodiceArticolo->text().trimmed().toUpper(); }
QString frmPrezziListino::listino() const
{
    // Brings the number to the two-digit form used as key and in comparisons: "5" gives "05". An
    // empty field stays empty and does not become "00", so callers can still tell that no list was
    // entered.
    const QString t = txtNumeroListino->text().trimmed();
    return t.isEmpty() ? QString() : vb::Format(qint64(mfc::ConvertiNumero(t)), QStringLiteral("00"));
}

void frmPrezziListino::Form_Load()
{
    FunzioniComuni::CentraForm(*this);
    fc::MessaggioStato(QStringLiteral(" Pronto"));
    mfc::ImpostaControlliForm(*this, std::nullopt, fc::Contesto().DecimaliImporti);
    // This focus leads to txtCodiceArticolo_GotFocus, which is where an article preset by a caller
    // gets noticed.
    txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
}

// Closing is the one case that offers Cancel; Cancel or a failed save keeps the window open.
void frmPrezziListino::Form_QueryUnload(bool &cancel) { cancel = !lasciaPrezzoDigitato(true); }

void frmPrezziListino::Form_Unload(bool &) { fc::MessaggioStato(QStringLiteral("Pronto")); }

int frmPrezziListino::chiediPrezzoDigitato(bool conAnnulla) const
{
    return fc::Avviso(QString(FunzioniComuni::Testi::kDatiModificati) + QLatin1Char('\r') + QString(FunzioniComuni::Testi::kVuoiSalvare),
                      forms::vbQuestion | (conAnnulla ? forms::vbYesNoCancel : forms::vbYesNo), Caption());
}

// True means the caller may go on: nothing was pending, the user gave the price up, or it was
// saved. On No the typed values stay in the fields; clearing them is up to the caller.
bool frmPrezziListino::lasciaPrezzoDigitato(bool chiusura)
{
    if (!digitato_.InSospeso())
        return true;
    const int r = chiediPrezzoDigitato(chiusura);
    if (r == forms::vbNo)
        return true;
    if (r != forms::vbYes)
        return false;
    // The price goes to the list it was typed for: a number typed over it in
    // the list field, and not left, is not the one asked about. The field
    // being typed in is left first, so that its check runs.
    if (!digitato_.Listino().isEmpty())
        txtNumeroListino->setText(digitato_.Listino());
    if (!LasciaCampoAttivo())
        return false;
    // Listino() is tested again because leaving the list field may just have assigned a list to a
    // price typed without one. If there is still none, the price has nowhere to go: the user is
    // sent to the list number and the caller must stop.
    if (!digitato_.Listino().isEmpty())
        return scriviPrezzo(digitato_.Listino());
    forms::Beep();
    txtNumeroListino->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmPrezziListino::txtCodiceArticolo_GotFocus()
{
    // Leaving and starting again are held back while the code is being typed;
    // txtCodiceArticolo_LostFocus gives the buttons back.
    cmdEsci->setVisible(false);
    cmdNuovo->setEnabled(false);
    fc::MessaggioStato(QStringLiteral(" Digitare il Codice dell'Articolo da visualizzare.   (F4 = Lista)"));
    mfc::GotFocus_Campo(*txtCodiceArticolo);
    // The flag is set by ApriPrezziListino and works once: it is reset here so that a window
    // opened later in the ordinary way does not take its article as preset. Moving the focus away
    // then triggers the LostFocus that loads the article.
    if (VariabiliGlobali::PrezziListinoDaChiamante == -1) {
        // A caller preset the article: it is loaded at once, and no other can be chosen.
        VariabiliGlobali::PrezziListinoDaChiamante = 0;
        nuovoNascosto_ = true;
        cmdNuovo->setVisible(false);
        txtNumeroListino->setFocus(Qt::OtherFocusReason);
    }
}

void frmPrezziListino::txtCodiceArticolo_LostFocus()
{
    // While a search is running, losing the focus does not mean that the user has finished with
    // the code.
    if (mfc::RicercaInCorso)
        return;
    cmdNuovo->setEnabled(true);
    const QString c = CodiceDaDigitato(txtCodiceArticolo->text());
    if (c != txtCodiceArticolo->text())
        txtCodiceArticolo->setText(c);
    if (c.isEmpty())
        return;
    // The field stays locked while an article is loaded, so articolo() keeps naming the one whose
    // prices are in the grid. It is unlocked by a failed lookup below or by cmdNuovo_Click.
    txtCodiceArticolo->setEnabled(false);
    lblCod->setEnabled(false);
    cmdEsci->setVisible(true);
    fc::CursoreAttesa();
    fc::RecordLetto r(QStringLiteral("Anagrafica Articoli"), {c});
    // A code of the wrong form and one not in the registry are treated alike: the same message,
    // then back to the field with the text selected.
    if (!CodiceAmmesso(c) || !r.trovato()) {
        fc::CursoreNormale();
        fc::Avviso(QString(articles::Testi::kArticoloNonInArchivio) + QStringLiteral("\r\r") + QString(articles::Testi::kPremiF4Articoli), forms::vbExclamation,
                   QString(articles::Testi::kTitoloPrezziArticolo));
        txtCodiceArticolo->setEnabled(true);
        lblCod->setEnabled(true);
        txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
        fc::SelezionaTesto(*txtCodiceArticolo);
        return;
    }
    // The code as stored replaces the one typed. This comes before Carica_prezzi, which reads the
    // article from the field.
    txtCodiceArticolo->setText(r.valore(QStringLiteral("Codice Articolo"), QString()).toString());
    txtDescrizioneArticolo->setText(r.testo(QStringLiteral("Descrizione articolo")));
    Carica_prezzi();
    fc::CursoreNormale();
}

// Builds the seven cells in the order of the grid's columns, each fitted to a fixed width. The
// first cell is the list number, by which rows are later found, deleted and reopened, so it must
// stay first. A list without a currency gets a blank currency description.
QString frmPrezziListino::testoRiga(const QString &l, const QString &descrizione, double prezzo, double sconto1, double sconto2)
{
    const QString valuta = fc::ValutaDelListino(l);
    return QStringList{slotPrezziListino(l, 2),
                       slotPrezziListino(descrizione, 20),
                       slotPrezziListino(valuta, 2),
                       slotPrezziListino(valuta.trimmed().isEmpty() ? QString() : fc::DescrizioneValuta(valuta), 15),
                       slotPrezziListino(FormattaPrezzoListino(prezzo, l), 15),
                       slotPrezziListino(scontoPrezziListino(sconto1), 6),
                       slotPrezziListino(scontoPrezziListino(sconto2), 6)}
        .join(QLatin1Char('\t'));
}

void frmPrezziListino::Carica_prezzi()
{
    if (articolo().isEmpty())
        return;
    fc::CursoreAttesa();
    // The prices of the article loaded, and no line typed for another.
    PulisciGriglia();
    AzzeraCampiIns();
    // Index and Seek work only on a recordset opened as a table.
    dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(kTabellaPrezziListino, dao::dbOpenTable);
    rs.Index(QStringLiteral("Key Codice Articolo"));
    rs.Seek(QStringLiteral("="), {articolo()});
    QStringList righe;
    if (!rs.NoMatch()) {
        // The index keeps an article's rows together, so Seek finds the first and the loop ends at
        // the first different code. Case is ignored because articolo() is upper-cased while the
        // stored code may not be.
        for (; !rs.Eof() && rs(QStringLiteral("Codice Articolo")).Value().toString().compare(articolo(), Qt::CaseInsensitive) == 0;
             rs.MoveNext()) {
            // Stamps the row for this window as it is read; scriviPrezzo checks the stored row
            // through marca.Libera before overwriting it.
            modRete::MarcaRecord(rs, hWnd());
            const auto n = [&rs](const char *c) { return ModFormattazioneCampi::ConvertiNumero(rs(QString::fromUtf8(c)).Value()); };
            righe << testoRiga(rs(QStringLiteral("Numero Listino")).Value().toString(),
                               rs(QStringLiteral("Descrizione Listino")).Value().toString(), n("Prezzo"), n("Sconto 1"), n("Sconto 2"));
        }
    }
    rs.Close();
    grdPrezzi->Riempi(righe);
    fc::CursoreNormale();
    modRete::RilasciaBlocchiDB();
}

void frmPrezziListino::PulisciGriglia() { grdPrezzi->Pulisci(); }

void frmPrezziListino::AzzeraCampiIns()
{
    for (QLineEdit *e : {txtNumeroListino, txtDescrizioneListino, txtCodValuta, txtDesValuta, txtSconto1, txtSconto2})
        e->clear();
    txtPrezzoListino->setText(QString());
    // Comes after the fields are cleared, since digitato_ watches the price and discounts: the
    // empty line then counts as filled by the program, with nothing to save.
    digitato_.Riempita();
}

// Only the list number is required; an empty price or discount does not stop Ins.
bool frmPrezziListino::Verifica_campi_obbligatori() { return !txtNumeroListino->text().trimmed().isEmpty(); }

QString frmPrezziListino::Descrizione_valuta(const QString &codice) const
{
    // The description is only shown, so any failure to read it gives an empty text and the list
    // and its price still load.
    try {
        return codice.trimmed().isEmpty() ? QString() : fc::DescrizioneValuta(codice);
    } catch (...) {
        return {};
    }
}

// Loads the line for the list just entered, unless a typed price has to be kept. The tracker's
// answer decides: Tieni leaves the price fields alone, AltroListino asks about the earlier list
// first, and otherwise the stored price replaces what is shown.
void frmPrezziListino::txtNumeroListino_LostFocus()
{
    if (txtNumeroListino->text().trimmed().isEmpty())
        return;
    const QString l = listino();
    // The normalised number goes back into the field first, since the comparisons with
    // digitato_.Listino() are made on text: "5" would not match "05".
    txtNumeroListino->setText(l);
    using Digitato = PrezzoDigitato::AlListino;
    const Digitato digitato = digitato_.Lasciando(l);
    // A price typed for this list stays as typed, its row stamped as it was
    // loaded: only Ins or the user's answer gives it up.
    if (digitato == Digitato::Tieni && digitato_.Listino() == l)
        return;
    // There is no Cancel here. Both No and a successful save go on to load the new list.
    if (digitato == Digitato::AltroListino) {
        // The price typed for the list before is asked for first; one that
        // could not be written keeps the line on its list.
        if (chiediPrezzoDigitato(false) == forms::vbYes && !scriviPrezzo(digitato_.Listino())) {
            txtNumeroListino->setText(digitato_.Listino());
            fc::SelezionaTesto(*txtNumeroListino);
            return;
        }
    }
    fc::CursoreAttesa();
    try {
        fc::RecordLetto lis(QStringLiteral("Anagrafica Listini"), {l});
        // An unknown list clears the descriptions but leaves the number in place, selected for
        // correction. The cursor is reset before the message so that the user does not answer
        // under a wait cursor.
        if (!lis.trovato()) {
            fc::CursoreNormale();
            fc::Avviso(QString(articles::Testi::kListinoNonInArchivio), forms::vbExclamation, Caption());
            fc::SelezionaTesto(*txtNumeroListino);
            txtDescrizioneListino->clear();
            txtCodValuta->clear();
            txtDesValuta->clear();
        } else {
            txtDescrizioneListino->setText(lis.testo(QStringLiteral("Descrizione Listino")));
            txtCodValuta->setText(lis.testo(QStringLiteral("Codice valuta")));
            txtDesValuta->setText(Descrizione_valuta(txtCodValuta->text()));
        }
        // Not finding a row is normal: the article has no price in this list yet, and the line is
        // emptied for a new one.
        fc::RecordLetto p(kTabellaPrezziListino, {articolo(), l});
        if (p.trovato())
            modRete::MarcaRecord(p.recordset(), hWnd());
        if (digitato == Digitato::Tieni) {
            // A price typed before its list was chosen is the list's.
            digitato_.Assegna(l);
        } else if (!p.trovato()) {
            txtPrezzoListino->setText(QString());
            txtSconto1->clear();
            txtSconto2->clear();
        } else {
            // Formatted for this list, so the text may carry fewer decimals than the stored price;
            // scriviPrezzo allows for that when saving.
            txtPrezzoListino->setText(FormattaPrezzoListino(mfc::ConvertiNumero(p.valore(QStringLiteral("Prezzo"))), l));
            txtSconto1->setText(p.testo(QStringLiteral("Sconto 1")));
            txtSconto2->setText(p.testo(QStringLiteral("Sconto 2")));
        }
        // Follows the field updates above, so that they do not count as typing. It is skipped for
        // Tieni, where it would mark the user's unsaved price as already filled in.
        if (digitato != Digitato::Tieni)
            digitato_.Riempita(l);
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbCritical, QStringLiteral("Attenzione!"));
    }
    // Outside the try block, so the cursor and the locks are released after a database error too.
    fc::CursoreNormale();
    modRete::RilasciaBlocchiDB();
}

void frmPrezziListino::cmdIns_Click()
{
    if (!Verifica_campi_obbligatori()) {
        forms::Beep();
        return;
    }
    // On failure the line keeps what was typed, so that the user can correct it or try again; it
    // is cleared only after a successful write.
    if (!scriviPrezzo(listino()))
        return;
    AzzeraCampiIns();
    txtNumeroListino->setFocus(Qt::OtherFocusReason);
}

// Writes the line's price and discounts for list l and returns true only if the row was stored. An
// unknown list, a row that marca.Libera refuses and a database error all give false, and callers
// then keep the typed values. The list is a parameter because a pending price may belong to a list
// other than the one in the field.
bool frmPrezziListino::scriviPrezzo(const QString &l)
{
    // A list the registry does not hold gets no price row.
    if (!fc::EsisteListino(l)) {
        fc::Avviso(QString(articles::Testi::kListinoNonInArchivio), forms::vbExclamation, Caption());
        txtNumeroListino->setFocus(Qt::OtherFocusReason);
        fc::SelezionaTesto(*txtNumeroListino);
        return false;
    }
    bool scritto = false;
    fc::CursoreAttesa();
    try {
        dao::Recordset rs = fc::Contesto().DbAzienda.OpenRecordset(kTabellaPrezziListino, dao::dbOpenTable);
        rs.Index(QStringLiteral("PrimaryKey"));
        const double s1 = mfc::ConvertiNumero(txtSconto1->text()), s2 = mfc::ConvertiNumero(txtSconto2->text());
        // Declared outside the write so that the grid row built afterwards shows the very value
        // that was stored.
        double prezzo = 0;
        // The stored row as it stands once the write has the file.
        modRete::ScritturaMarcata marca(hWnd());
        scritto = marca.Esegui([&] {
            // The search is done inside the write, so whether the row is new is decided on the
            // table as it stands at that moment.
            rs.Seek(QStringLiteral("="), {articolo(), l});
            const bool nuovo = rs.NoMatch();
            // Only an existing row can have been touched by someone else; when Libera refuses it,
            // the function leaves without writing.
            if (!nuovo && !marca.Libera(rs))
                return;
            // A price shown with fewer decimals than it has, and left alone, stays as stored.
            prezzo = nuovo ? mfc::ConvertiNumero(txtPrezzoListino->Text())
                           : fc::NumeroDaScrivere(txtPrezzoListino->Text(), rs(QStringLiteral("Prezzo")).Value()).toDouble();
            modRete::ScriviMarcato(rs, nuovo, hWnd(), [&](dao::Recordset &r) {
                // Takes the field's text, which holds the code as stored in the article registry,
                // and not articolo(), which would force it to upper case.
                r(QStringLiteral("Codice Articolo")) = txtCodiceArticolo->text().trimmed();
                r(QStringLiteral("Numero Listino")) = l;
                r(QStringLiteral("Descrizione Listino")) = txtDescrizioneListino->text();
                r(QStringLiteral("Prezzo")) = prezzo;
                r(QStringLiteral("Sconto 1")) = s1;
                r(QStringLiteral("Sconto 2")) = s2;
            });
        });
        rs.Close();
        // The grid follows the table only after a successful write. TrovaRiga gives 0 when the
        // list has no row yet, and the text is then appended; otherwise that row is replaced.
        if (scritto) {
            const QString testo = testoRiga(l, txtDescrizioneListino->text(), prezzo, s1, s2);
            if (const int r = grdPrezzi->TrovaRiga(l))
                grdPrezzi->Aggiungi(testo, r);
            else
                grdPrezzi->Aggiungi(testo);
            // From here the line counts as saved, so leaving it brings no question.
            digitato_.Riempita(l);
        }
    } catch (const dao::DaoError &e) {
        // Needed because an error may also come after the write has reported success, for instance
        // while closing the recordset.
        scritto = false;
        fc::ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e, forms::vbCritical, Caption());
    }
    fc::CursoreNormale();
    modRete::RilasciaBlocchiDB();
    return scritto;
}

void frmPrezziListino::cmdCanc_Click()
{
    // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
    if (fc::Avviso(QString(articles::Testi::kCancellaRighePrezzi) + QStringLiteral("\r\r") + QString(articles::Testi::kProcedo), forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2,
                   QString(articles::Testi::kTitoloEliminaPrezzi))
        != forms::vbYes)
        return;
    const QVector<int> righe = grdPrezzi->RigheSelezionate();
    QStringList cancellati;
    fc::CursoreAttesa();
    try {
        // The selected rows are deleted together or not at all. The grid is changed only after the
        // transaction has returned, so a failed deletion leaves it as it was.
        modRete::InUnaTransazione([&](dao::Database &db) {
            for (int i = int(righe.size()) - 1; i >= 0; --i) {
                const QString l = grdPrezzi->Cella(righe[i], 0);
                if (l.isEmpty())
                    continue;
                db.Execute(QStringLiteral("DELETE FROM [Prezzi Di Listino] WHERE [Codice Articolo] = ? AND [Numero Listino] = ?"),
                           dao::dbFailOnError, {txtCodiceArticolo->text().trimmed(), l});
            }
        });
        // Goes from the bottom up, relying on ascending row numbers: removing row 2 before row 5
        // would shift the latter to 4 and the wrong row would go.
        for (int i = int(righe.size()) - 1; i >= 0; --i)
            if (!grdPrezzi->Cella(righe[i], 0).isEmpty()) {
                // The list number is read before the row disappears; the check on the typed price
                // below needs it.
                cancellati << grdPrezzi->Cella(righe[i], 0);
                grdPrezzi->Rimuovi(righe[i]);
            }
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e, forms::vbCritical, Caption());
    }
    // Selects the row that moved into the first deleted place, or the last one left: deleting rows
    // 4 and 5 of 5 gives min(4, 3) = 3.
    if (!righe.isEmpty())
        grdPrezzi->SelezionaRiga(qMin(righe.first(), grdPrezzi->RigheDati()));
    fc::CursoreNormale();
    modRete::RilasciaBlocchiDB();
    // A price typed for a list the deletion left stays in the line, for Ins.
    if (!digitato_.InSospeso() || cancellati.contains(digitato_.Listino()))
        AzzeraCampiIns();
    txtNumeroListino->setFocus(Qt::OtherFocusReason);
}

void frmPrezziListino::cmdNuovo_Click()
{
    // Asked before anything is cleared, because saving still needs the current article and the
    // line. A save that fails leaves the window as it is.
    if (!lasciaPrezzoDigitato(false))
        return;
    // Enabling comes before setFocus, since a disabled field cannot take the focus.
    txtCodiceArticolo->setEnabled(true);
    lblCod->setEnabled(true);
    txtCodiceArticolo->clear();
    txtDescrizioneArticolo->clear();
    txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
    PulisciGriglia();
    // Also drops a price that the user has just chosen not to save.
    AzzeraCampiIns();
}

void frmPrezziListino::grdPrezzi_DblClick()
{
    const QString l = grdPrezzi->Cella(grdPrezzi->RigaCorrente(), 0);
    if (l.isEmpty()) {
        forms::Beep();
        txtNumeroListino->setFocus(Qt::OtherFocusReason);
        return;
    }
    txtNumeroListino->setText(l);
    // Called directly so that a double click behaves like a number typed and left: a price pending
    // for another list is asked about before the line is replaced.
    txtNumeroListino_LostFocus();
    txtPrezzoListino->setFocus(Qt::OtherFocusReason);
}

namespace articles {

void ApriPrezziListino(const QString &articolo)
{
    // The flag and the article code must both be set before ShowModal, because the article field
    // acts on them when it first gets the focus.
    VariabiliGlobali::PrezziListinoDaChiamante = -1;
    auto *f = new frmPrezziListino;
    f->Load();
    f->txtCodiceArticolo->setText(articolo);
    f->ShowModal();
}

} // namespace articles
