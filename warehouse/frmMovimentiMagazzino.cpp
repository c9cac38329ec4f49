/*
 * Enters, changes, deletes and evades stock movements: a header, entry fields for one row, and a
 * list whose text lines are the movement's rows. In ordinary use the focus drives the stages: the
 * number field holds the window in the key stage, entering the date loads or starts a movement,
 * and entering the causal opens the data. MovimentoDallaFinestra turns fields and lines back into
 * a record for saving. Evasion starts from an order or commitment, whose rows fill the same list.
 * caricamento_ marks values written by the window itself, modificato_ unsaved data.
 */
#include "frmMovimentiMagazzino.h"
#include "CifreASchermo.h"
#include "ListaMovimenti.h"
#include "SceltaDocumento.h"
#include "frmFiltriMovimenti.h"
#include "frmListaMovimenti.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "Campo.h"
#include "Contesto.h"
#include "DocumentoVendita.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniPrezzi.h"
#include "FunzioniComuniServizi.h"
#include "GiacenzaEsatta.h"
#include "LetturaRecord.h"
#include "ListaAlPosto.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "common/Testi.h"
#include "modRete.h"
#include "vb.h"
#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace warehouse;
using vb::Currency;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

const QString kCaption = u"Movimenti di magazzino"_s;
// The unit, multiplier and price of an item of the unit list.
constexpr int kValoriUnita = Qt::UserRole;

// The object name is used at run time: collega, for instance, finds the entry frame as "Frame2".
// Renaming a control here therefore breaks such a lookup without any compile error.
template <class T> T *crea(QWidget *p, const char *nome)
{
    auto *c = new T(p);
    c->setObjectName(QString::fromUtf8(nome));
    return c;
}

// A length of 0 leaves the limit as shell::campoTesto sets it.
QLineEdit *testoMovimentiMagazzino(QWidget *p, const char *nome, int lunghezza = 0)
{
    QLineEdit *e = shell::campoTesto(p, QString::fromUtf8(nome));
    if (lunghezza)
        e->setMaxLength(lunghezza);
    return e;
}

// The boxes of a frame as wide as what they hold, not stretched to the
// frame: a code's box stands by its label, a short field is short. The
// field conventions widen a box that needs it when the window first shows.
void larghezzeNaturali(QWidget *riquadro)
{
    // Three characters at least: a one-letter code shows its widest letter.
    for (QLineEdit *e : riquadro->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
        // Only direct children are sized, so the line edits inside the numeric boxes keep their
        // own width. The length is clamped at both ends: txtSerie, with a limit of 1, is measured
        // for 3 characters, and a long field stops at kCaratteriVisibili. The maximum is then kept
        // from falling below the box's minimum width.
        const int caratteri = std::clamp(forms::MaxLength(*e), 3, mfc::kCaratteriVisibili);
        e->setMaximumWidth(std::max(e->minimumWidth(), mfc::LarghezzaCampo(*e, caratteri, false)));
    }
}

// A box that only shows a value, as wide as the longest one (`lunghezza` characters).
QLineEdit *solaMovimentiMagazzino(QWidget *p, const char *nome, int lunghezza)
{
    QLineEdit *e = testoMovimentiMagazzino(p, nome, lunghezza);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QPushButton *bottone(QWidget *p, const char *nome, const QString &testoMovimentiMagazzino)
{
    auto *b = crea<QPushButton>(p, nome);
    b->setText(testoMovimentiMagazzino);
    return b;
}

// A null from the mask reader and a text that is no dd/MM/yyyy date both come out as an invalid
// QDate, so callers test isValid() and need no other check.
QDate dataDi(const QLineEdit *campo)
{
    const vb::Variant v = fc::DataDaMaschera(*campo);
    return v.isNull() ? QDate() : QDate::fromString(v.toString(), u"dd/MM/yyyy"_s);
}

// The counterpart of dataDi: an invalid date empties the field, and a valid one is written in the
// format dataDi reads back.
void scriviData(QLineEdit *campo, const QDate &d)
{
    if (d.isValid())
        campo->setText(d.toString(u"dd/MM/yyyy"_s));
    else
        campo->clear();
}

double numeroMovimentiMagazzino(const QString &t) { return mfc::ConvertiNumero(t.trimmed()); }

// The main window's menu item of that name.
QAction *voce(const QString &nome)
{
    // No main window, one that is no QObject, and an unknown name all give null; callers must test
    // the action before using it.
    auto *principale = dynamic_cast<QObject *>(forms::finestraPrincipale());
    return principale ? principale->findChild<QAction *>(nome) : nullptr;
}

// Adds a status-bar hint to whatever the control does on entry. An existing handler runs in place
// of the default GotFocus_Campo, so a field with its own preparation is not prepared twice, and
// the hint comes last so that it is the text left showing. It wraps the handler present at the
// time of the call: assigning GotFocus afterwards would lose the hint.
void suggerimento(QWidget *w, const QString &testoMovimentiMagazzino)
{
    forms::Eventi &ev = forms::eventi(w);
    auto prima = ev.GotFocus;
    ev.GotFocus = [w, testoMovimentiMagazzino, prima] {
        if (prima)
            prima();
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            mfc::GotFocus_Campo(*e);
        fc::MessaggioStato(testoMovimentiMagazzino);
    };
}

// A code field: its lookup, its registry's menu item (F5) and its own check on leaving.
void campoCodice(QLineEdit *campo, QLabel *etichetta, mfc::MetodoRicerca ricerca, const QString &voce,
                 std::function<void()> convalida, bool numerico = true)
{
    // Sets up the base behaviour of a code field. It is called before poiGotFocus, allInvio and
    // suggerimento on the same field, because those wrap the handlers they find at that moment.
    mfc::CampoCodice c;
    c.campo = campo;
    c.etichetta = etichetta;
    c.ricerca = std::move(ricerca);
    c.voceMenu = voce;
    c.numerico = numerico;
    c.convalida = std::move(convalida);
    mfc::ImpostaCampoCodice(c);
}

// `poi` after the handler the control already has for that event (entering or leaving).
void dopo(QWidget *w, std::function<void()> forms::Eventi::*evento, std::function<void()> poi)
{
    // The old handler is copied into the new one before the assignment replaces it, so calls stack
    // up and run in the order they were added. With two calls on one event the original runs
    // first, then the first addition, then the second.
    std::function<void()> &gestore = forms::eventi(w).*evento;
    gestore = [prima = gestore, poi = std::move(poi)] {
        if (prima)
            prima();
        poi();
    };
}
void poiGotFocus(QWidget *w, std::function<void()> poi) { dopo(w, &forms::Eventi::GotFocus, std::move(poi)); }
void poiLostFocus(QWidget *w, std::function<void()> poi) { dopo(w, &forms::Eventi::LostFocus, std::move(poi)); }

// Enter runs `invio` and is spent; the other keys go to the handler the control has.
void allInvio(QWidget *w, std::function<void()> invio)
{
    forms::Eventi &ev = forms::eventi(w);
    ev.KeyDown = [prima = ev.KeyDown, invio = std::move(invio)](int &k, int shift) {
        if (k == forms::vbKeyReturn) {
            k = 0;
            invio();
            return;
        }
        if (prima)
            prima(k, shift);
    };
}

// The percentage editing of a discount field.
void percentuale(QLineEdit *e)
{
    // Assigns the three handlers outright and keeps nothing that was there, so it has to come
    // before any wrapper such as suggerimento on the same field.
    forms::Eventi &ev = forms::eventi(e);
    ev.GotFocus = [e] { mfc::GotFocus_Percentuale(*e); };
    ev.KeyDown = [e](int &k, int) { mfc::KeyDown_Percentuale(*e, k); };
    ev.KeyPress = [e](int &k) { mfc::KeyPress_Percentuale(*e, k); };
}

} // namespace

// The controls must all exist before collega attaches handlers to them; values and enabled states
// are left to Form_Load.
frmMovimentiMagazzino::frmMovimentiMagazzino() : forms::Form(u"frmMovimentiMagazzino"_s)
{
    setCaption(kCaption);
    costruisci();
    collega();
}

// ---------------------------------------------------------------- controls

void frmMovimentiMagazzino::costruisci()
{
    // The fields on the scrolling panel vsSfondo: a window shorter than they
    // are scrolls to every one of them.
    auto *tutto = new QVBoxLayout(this);
    tutto->setContentsMargins(0, 0, 0, 0);
    tutto->setSpacing(0);
    auto *vsSfondo = new QScrollArea(this);
    vsSfondo->setObjectName(u"vsSfondo"_s);
    vsSfondo->setWidgetResizable(true);
    vsSfondo->setFrameShape(QFrame::NoFrame);
    vsSfondo->setFocusPolicy(Qt::NoFocus);
    // Created without a parent because setWidget takes ownership of it.
    auto *sfondo = new QWidget;
    vsSfondo->setWidget(sfondo);
    auto *corpo = new QVBoxLayout(sfondo);
    corpo->setContentsMargins(6, 4, 6, 4);

    // The buttons on a fixed panel above the scrolling one: in view whatever
    // the rows scrolled.
    auto *pulsanti = new QHBoxLayout;
    pulsanti->setContentsMargins(9, 9, 9, 0);
    cmdOk = bottone(this, "cmdOk", u"&Ok"_s);
    cmdCancella = bottone(this, "cmdCancella", u"&Cancella"_s);
    cmdPulisci = bottone(this, "cmdPulisci", u"&Pulisci"_s);
    cmdRipristina = bottone(this, "cmdRipristina", u"&Ripristina"_s);
    cmdVisMovimenti = bottone(this, "cmdVisMovimenti", u"&Visualizza"_s);
    cmdImportaBC = bottone(this, "cmdImportaBC", u"&Importa"_s);
    cmdDatiEti = bottone(this, "cmdDatiEti", u"E&tichette"_s);
    cmdEsci = bottone(this, "cmdEsci", u"&Esci"_s);
    for (QPushButton *b : {cmdOk, cmdCancella, cmdPulisci, cmdRipristina, cmdVisMovimenti, cmdImportaBC, cmdDatiEti, cmdEsci})
        pulsanti->addWidget(b);
    pulsanti->addStretch();
    tutto->addLayout(pulsanti);
    tutto->addWidget(vsSfondo);

    // The key and, in an evasion, the document evaded beside it; the
    // counterparty under them: the rows' list in view under the entry on a
    // screen of 768 lines.
    auto *testa = new QHBoxLayout;
    testa->setContentsMargins(0, 0, 0, 0);
    corpo->addLayout(testa);

    // Evasion of an order or commitment (the other mode of this window).
    fraEvasioni = crea<QGroupBox>(this, "fraEvasioni");
    fraEvasioni->setTitle(u"Documento da evadere"_s);
    {
        auto *g = new QHBoxLayout(fraEvasioni);
        txtNumeroOrdine = testoMovimentiMagazzino(fraEvasioni, "txtNumeroOrdine", 6);
        txtSerieOrdine = testoMovimentiMagazzino(fraEvasioni, "txtSerieOrdine", 1);
        txtDataOrdine = shell::campoData(fraEvasioni, u"txtDataOrdine"_s);
        // The series and the number in their tab order, each beside its own
        // label: the series as narrow as its one character, the number's box
        // right after "Ordine num.".
        g->addWidget(shell::etichetta(fraEvasioni, "lblSerieOrdine", u"Serie"_s));
        g->addWidget(txtSerieOrdine);
        g->addSpacing(6);
        g->addWidget(shell::etichetta(fraEvasioni, "lblNumeroOrdine", u"Numero"_s));
        g->addWidget(txtNumeroOrdine);
        g->addSpacing(12);
        g->addWidget(shell::etichetta(fraEvasioni, "lblDataOrdine", u"Data"_s));
        g->addWidget(txtDataOrdine);
        g->addStretch();
        larghezzeNaturali(fraEvasioni);
    }
    testa->addWidget(fraEvasioni, 0, Qt::AlignTop);

    fraChiave = crea<QGroupBox>(this, "fraChiave");
    {
        auto *g = new QGridLayout(fraChiave);
        txtNumReg = testoMovimentiMagazzino(fraChiave, "txtNumReg", 9);
        txtDataRegistrazione = shell::campoData(fraChiave, u"txtDataRegistrazione"_s);
        lblNuovo = shell::etichetta(fraChiave, "lblNuovo", QString());
        lblCausale = shell::etichettaCollegamento(fraChiave, u"lblCausale"_s, u"Causale"_s);
        txtCodiceCausale = testoMovimentiMagazzino(fraChiave, "txtCodiceCausale", 3);
        txtDescrizioneCausale = solaMovimentiMagazzino(fraChiave, "txtDescrizioneCausale", 30);
        chkStorno = crea<QCheckBox>(fraChiave, "chkStorno");
        chkStorno->setText(u"+"_s);
        lblStorno = shell::etichetta(fraChiave, "lblStorno", u" STORNO"_s);
        txtTipoDocumento = solaMovimentiMagazzino(fraChiave, "txtTipoDocumento", 1);
        txtDesDocumento = solaMovimentiMagazzino(fraChiave, "txtDesDocumento", 18);
        txtNumeroDocumento = testoMovimentiMagazzino(fraChiave, "txtNumeroDocumento", 9);
        txtSerie = testoMovimentiMagazzino(fraChiave, "txtSerie", 1);
        txtDataDocumento = shell::campoData(fraChiave, u"txtDataDocumento"_s);
        g->addWidget(shell::etichetta(fraChiave, "lblNumReg", u"Numero"_s), 0, 0);
        g->addWidget(txtNumReg, 0, 1);
        g->addWidget(lblNuovo, 0, 2);
        g->addWidget(shell::etichetta(fraChiave, "lblDataRegistrazione", u"Data reg."_s), 0, 3);
        g->addWidget(txtDataRegistrazione, 0, 4);
        g->addWidget(txtTipoDocumento, 0, 5);
        g->addWidget(txtDesDocumento, 0, 6);
        g->addWidget(lblCausale, 1, 0);
        g->addWidget(txtCodiceCausale, 1, 1);
        g->addWidget(txtDescrizioneCausale, 1, 2, 1, 3);
        g->addWidget(chkStorno, 1, 5);
        g->addWidget(lblStorno, 1, 6);
        g->addWidget(shell::etichetta(fraChiave, "lblNumeroDocumento", u"Documento"_s), 2, 0);
        g->addWidget(txtNumeroDocumento, 2, 1);
        g->addWidget(txtSerie, 2, 2);
        g->addWidget(shell::etichetta(fraChiave, "lblDataDocumento", u"Data doc."_s), 2, 3);
        g->addWidget(txtDataDocumento, 2, 4);
        g->setColumnStretch(7, 1);
        larghezzeNaturali(fraChiave);
    }
    testa->addWidget(fraChiave, 1);

    fraControparte = crea<QGroupBox>(this, "fraControparte");
    {
        auto *g = new QGridLayout(fraControparte);
        lblCliFor = shell::etichettaCollegamento(fraControparte, u"lblCliFor"_s, u"Cliente"_s);
        txtCodiceCliente = testoMovimentiMagazzino(fraControparte, "txtCodiceCliente", 6);
        txtRagioneSociale = solaMovimentiMagazzino(fraControparte, "txtRagioneSociale", 40);
        txtIndirizzo = solaMovimentiMagazzino(fraControparte, "txtIndirizzo", 30);
        txtCap = solaMovimentiMagazzino(fraControparte, "txtCap", 5);
        // The object name has the accent that the member name lacks, as with the quantity and
        // availability boxes; a lookup by name must use the accented form.
        txtLocalita = solaMovimentiMagazzino(fraControparte, "txtLocalità", 30);
        txtProvincia = solaMovimentiMagazzino(fraControparte, "txtProvincia", 2);
        lblCodCommesso = shell::etichettaCollegamento(fraControparte, u"lblCodCommesso"_s, u"Commesso"_s);
        txtCodCommesso = testoMovimentiMagazzino(fraControparte, "txtCodCommesso", 6);
        txtRagCommesso = solaMovimentiMagazzino(fraControparte, "txtRagCommesso", 40);
        lblListino = shell::etichettaCollegamento(fraControparte, u"lblListino"_s, u"Listino"_s);
        txtNumeroListino = testoMovimentiMagazzino(fraControparte, "txtNumeroListino", 2);
        txtDescrizioneListino = solaMovimentiMagazzino(fraControparte, "txtDescrizioneListino", 30);
        lblValuta = shell::etichettaCollegamento(fraControparte, u"lblValuta"_s, u"Valuta"_s);
        txtCodValuta = testoMovimentiMagazzino(fraControparte, "txtCodValuta", 2);
        txtDesValuta = solaMovimentiMagazzino(fraControparte, "txtDesValuta", 30);
        txtCambio = crea<CambioBox>(fraControparte, "txtCambio");
        txtScontoCliente = testoMovimentiMagazzino(fraControparte, "txtScontoCliente", 7);
        txtScontoCliente2 = testoMovimentiMagazzino(fraControparte, "txtScontoCliente2", 7);
        txtScontoPagamento = testoMovimentiMagazzino(fraControparte, "txtScontoPagamento", 7);
        txtSpese = crea<ValutaBox>(fraControparte, "txtSpese");
        // Five rows: a label and its code, then what goes with them on the
        // same row (the address on one row, the list beside the currency,
        // the expenses beside the discounts).
        const auto accanto = [](QGridLayout *g, int riga, std::initializer_list<QWidget *> controlli) {
            auto *h = new QHBoxLayout;
            for (QWidget *w : controlli)
                h->addWidget(w);
            h->addStretch();
            g->addLayout(h, riga, 2);
        };
        g->addWidget(lblCliFor, 0, 0);
        g->addWidget(txtCodiceCliente, 0, 1);
        accanto(g, 0, {txtRagioneSociale});
        accanto(g, 1, {txtIndirizzo, txtCap, txtLocalita, txtProvincia});
        g->addWidget(lblCodCommesso, 2, 0);
        g->addWidget(txtCodCommesso, 2, 1);
        accanto(g, 2, {txtRagCommesso});
        g->addWidget(lblListino, 3, 0);
        g->addWidget(txtNumeroListino, 3, 1);
        accanto(g, 3, {txtDescrizioneListino, lblValuta, txtCodValuta, txtDesValuta,
                       shell::etichetta(fraControparte, "lblCambio", u"Cambio"_s), txtCambio});
        g->addWidget(shell::etichetta(fraControparte, "lblSconti", u"Sconti"_s), 4, 0);
        g->addWidget(txtScontoCliente, 4, 1);
        accanto(g, 4, {txtScontoCliente2, txtScontoPagamento, shell::etichetta(fraControparte, "lblSpese", u"Spese"_s), txtSpese});
        g->setColumnStretch(2, 1);
        larghezzeNaturali(fraControparte);
    }
    corpo->addWidget(fraControparte);

    auto *Frame2 = crea<QGroupBox>(this, "Frame2");
    {
        auto *v = new QVBoxLayout(Frame2);
        auto *g = new QGridLayout;
        lblCodiceArticolo = shell::etichettaCollegamento(Frame2, u"lblCodiceArticolo"_s, u"Articolo"_s);
        txtCodiceArticolo = testoMovimentiMagazzino(Frame2, "txtCodiceArticolo", 13);
        txtDescrizioneArticolo = testoMovimentiMagazzino(Frame2, "txtDescrizioneArticolo", 30);
        txtUnitaMisura = testoMovimentiMagazzino(Frame2, "txtUnitaMisura", 2);
        lstUnitaMisura = crea<QListWidget>(Frame2, "lstUnitaMisura");
        txtQuantita = crea<QuantitaBox>(Frame2, "txtQuantità");
        txtPrezzoUnitario = crea<PrezzoBox>(Frame2, "txtPrezzoUnitario");
        txt1Sconto = testoMovimentiMagazzino(Frame2, "txt1Sconto", 7);
        txt2Sconto = testoMovimentiMagazzino(Frame2, "txt2Sconto", 7);
        txtValore = crea<ValutaBox>(Frame2, "txtValore");
        txtDescrizioneArticolo2 = testoMovimentiMagazzino(Frame2, "txtDescrizioneArticolo2", 30);
        txtLotto = testoMovimentiMagazzino(Frame2, "txtLotto", 35);
        txtCodiceIva = testoMovimentiMagazzino(Frame2, "txtCodiceIva", 3);
        chkScorporoIva = crea<QCheckBox>(Frame2, "chkScorporoIva");
        chkScorporoIva->setText(u"No"_s);
        lblEsi = shell::etichetta(Frame2, "lblEsi", QString());
        lblDisp = shell::etichetta(Frame2, "lblDisp", QString());
        txtEsistenza = solaMovimentiMagazzino(Frame2, "txtEsistenza", 15);
        txtDisponibilita = solaMovimentiMagazzino(Frame2, "txtDisponibilità", 15);
        cmdIns = bottone(Frame2, "cmdIns", u"Ins"_s);
        cmdVar = bottone(Frame2, "cmdVar", u"Var"_s);
        cmdCanc = bottone(Frame2, "cmdCanc", u"Canc"_s);
        g->addWidget(lblCodiceArticolo, 0, 0);
        g->addWidget(txtCodiceArticolo, 0, 1);
        g->addWidget(txtDescrizioneArticolo, 0, 2, 1, 3);
        g->addWidget(txtUnitaMisura, 0, 5);
        g->addWidget(shell::etichetta(Frame2, "lblQuantita", u"Quantità"_s), 1, 0);
        g->addWidget(txtQuantita, 1, 1);
        g->addWidget(shell::etichetta(Frame2, "lblPrezzo", u"Prezzo"_s), 1, 2);
        g->addWidget(txtPrezzoUnitario, 1, 3);
        g->addWidget(txt1Sconto, 1, 4);
        g->addWidget(txt2Sconto, 1, 5);
        g->addWidget(shell::etichetta(Frame2, "lblValore", u"Valore"_s), 2, 0);
        g->addWidget(txtValore, 2, 1);
        g->addWidget(txtDescrizioneArticolo2, 2, 2, 1, 3);
        g->addWidget(shell::etichetta(Frame2, "lblLotto", u"Lotto"_s), 3, 0);
        g->addWidget(txtLotto, 3, 1, 1, 2);
        g->addWidget(shell::etichettaCollegamento(Frame2, u"lblCodiceIva"_s, u"Iva"_s), 3, 3);
        g->addWidget(txtCodiceIva, 3, 4);
        g->addWidget(chkScorporoIva, 3, 5);
        g->addWidget(lblEsi, 4, 0);
        g->addWidget(txtEsistenza, 4, 1);
        g->addWidget(lblDisp, 4, 2);
        g->addWidget(txtDisponibilita, 4, 3);
        g->addWidget(cmdIns, 4, 4);
        g->addWidget(cmdVar, 4, 5);
        g->addWidget(cmdCanc, 4, 6);
        v->addLayout(g);
        // The unit field and the unit list share one place in the window, and the code shows one
        // or the other: the list when the article has a second unit, the plain field otherwise.
        // Azzera_campi_inserimento puts the field back.
        FunzioniComuni::ListaAlPostoDi(*lstUnitaMisura, *txtUnitaMisura);
        QFont mono(u"Liberation Mono"_s);
        mono.setStyleHint(QFont::Monospace);
        mono.setFixedPitch(true);
        // The headings are one fixed string above fixed-pitch lines, so their spacing has to
        // follow the columns that ComponiRiga writes. Form_Load replaces the string in evasion
        // mode.
        lblTestataMovimenti = shell::etichetta(Frame2, "lblTestataMovimenti",
                                               u"Codice        Descrizione                    U.M.    Quantità       Valore             Moltipl. Doc.Evasione "_s);
        lblTestataMovimenti->setFont(mono);
        lstMovimenti = crea<QListWidget>(Frame2, "lstMovimenti");
        lstMovimenti->setFont(mono);
        // One height for every line: a long movement is laid out at once.
        lstMovimenti->setUniformItemSizes(true);
        // At least four rows; the list takes what room the window has left.
        lstMovimenti->setMinimumHeight(4 * (QFontMetrics(mono).height() + 2) + 2 * lstMovimenti->frameWidth());
        v->addWidget(lblTestataMovimenti);
        v->addWidget(lstMovimenti);
    }
    corpo->addWidget(Frame2);

    auto *fraTotali = crea<QGroupBox>(this, "fraTotali");
    {
        auto *g = new QHBoxLayout(fraTotali);
        txtValoreTotale = solaMovimentiMagazzino(fraTotali, "txtValoreTotale", 15);
        lblValoreIn = shell::etichetta(fraTotali, "lblValoreIn", QString());
        txtValoreTotaleConto = solaMovimentiMagazzino(fraTotali, "txtValoreTotaleConto", 15);
        txtQuantitaTotale = solaMovimentiMagazzino(fraTotali, "txtQuantitàTotale", 15);
        g->addWidget(shell::etichetta(fraTotali, "lblValoreTotale", u"Totale"_s));
        g->addWidget(txtValoreTotale);
        g->addWidget(lblValoreIn);
        g->addWidget(txtValoreTotaleConto);
        g->addWidget(shell::etichetta(fraTotali, "lblQuantitaTotale", u"Quantità"_s));
        g->addWidget(txtQuantitaTotale);
    }
    corpo->addWidget(fraTotali);
}

// ---------------------------------------------------------------- events

void frmMovimentiMagazzino::collega()
{
    // Each event of a control has one handler slot. A plain assignment replaces what was there,
    // while poiGotFocus, poiLostFocus, allInvio and suggerimento wrap it. For any control the
    // assignment must therefore come first and the wrappers after it, or a wrapper is silently
    // lost.
    auto click = [](QAbstractButton *b, std::function<void()> f) { forms::eventi(b).Click = std::move(f); };
    click(cmdOk, [this] { cmdOk_Click(); });
    click(cmdCancella, [this] { cmdCancella_Click(); });
    click(cmdPulisci, [this] { cmdPulisci_Click(); });
    click(cmdRipristina, [this] { cmdRipristina_Click(); });
    click(cmdVisMovimenti, [this] { cmdVisMovimenti_Click(); });
    click(cmdImportaBC, [this] { cmdImportaBC_Click(); });
    click(cmdDatiEti, [this] { cmdDatiEti_Click(); });
    click(cmdEsci, [this] { Unload(); });
    // The save, the deletion and the terminal's readings: once per press.
    for (QPushButton *b : {cmdOk, cmdCancella, cmdImportaBC})
        forms::ComandoUnaVolta(b);
    click(cmdIns, [this] { cmdIns_Click(); });
    click(cmdVar, [this] { cmdVar_Click(); });
    click(cmdCanc, [this] { cmdCanc_Click(); });
    forms::eventi(lstMovimenti).DblClick = [this] { lstMovimenti_DblClick(); };
    fc::InvioApreLaRiga(*lstMovimenti, [this] { lstMovimenti_DblClick(); });
    forms::eventi(lstUnitaMisura).Click = [this] { lstUnitaMisura_Click(); };
    // Without an article code the entry makes no row. Typing in any field
    // of the entry frame is typing a row: every field the row is written from
    // (and the price and discounts its value is worked out from) lies there.
    rigaInInserimento_.Collega(this, fc::CampiDelRiquadro(*findChild<QGroupBox *>(u"Frame2"_s)),
                               [this]() -> std::optional<QString> {
                                   // An empty string says that there is no row to take. Otherwise
                                   // the line is composed with its origin, the same way
                                   // cmdVar_Click composes it, and no message is shown if it does
                                   // not fit.
                                   if (txtCodiceArticolo->text().trimmed().isEmpty())
                                       return QString();
                                   return rigaComposta(true);
                               });
    cmdOk->setToolTip(u" Premere per Salvare il documento"_s);
    suggerimento(cmdOk, u" Premere per Salvare il documento"_s);
    suggerimento(cmdCancella, u" Premere per CANCELLARE IL DOCUMENTO"_s);
    suggerimento(cmdEsci, u" Premere per Uscire dalla videata"_s);

    // Key: number and registration date.
    forms::eventi(txtNumReg).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtNumReg, k); };
    forms::eventi(txtNumReg).GotFocus = [this] { txtNumReg_GotFocus(); };
    forms::eventi(txtNumReg).LostFocus = [this] { mfc::LostFocus_Campo(*txtNumReg); };
    forms::eventi(txtNumReg).KeyDown = [this](int &k, int shift) {
        // Only F4 without modifiers opens the list, so a combination such as Alt+F4 passes through
        // untouched.
        if (k == forms::vbKeyF4 && shift == 0) {
            k = 0;
            cmdVisMovimenti_Click();
        }
    };
    suggerimento(txtNumReg, u" Digitare il numero di registrazione."_s);
    // A number the window did not write (typed, chosen from the list, given
    // by another window) is the user's choice.
    connect(txtNumReg, &QLineEdit::textChanged, this, [this] { numeroProposto_ = 0; });
    // Entering the date is the step that loads the movement. Three handlers are stacked here and
    // run in this order: the load, the hint, and then the notice about a replaced number, which
    // would be overwritten if it came before the hint.
    poiGotFocus(txtDataRegistrazione, [this] { txtDataRegistrazione_GotFocus(); });
    suggerimento(txtDataRegistrazione, u" Digitare la Data di Registrazione del movimento"_s);
    // The number taken in place of a proposed one is said after the field's hint.
    poiGotFocus(txtDataRegistrazione, [this] {
        // std::exchange empties the notice as it is shown, so it appears once and not at each
        // later entry into the field.
        if (!avvisoNumero_.isEmpty())
            fc::MessaggioStato(std::exchange(avvisoNumero_, QString()));
    });
    // A date of a year already closed is refused as the field is left, with
    // the save's message, before any row is typed; the focus stays on it. The
    // date a stored movement was loaded with is its own: leaving it as it is
    // refuses nothing (the save tells what of the movement may change).
    forms::eventi(txtDataRegistrazione).Validate = [this](bool &cancel) {
        if (caricamento_ || !txtDataRegistrazione->isEnabled())
            return;
        const QDate data = dataDi(txtDataRegistrazione);
        // Validity is tested along with equality because a new movement has an invalid
        // dataCaricata_: two invalid dates compare equal, and an empty date would otherwise pass
        // as the unchanged one.
        if (data.isValid() && data == dataCaricata_)
            return;
        cancel = warehouse::RifiutaDataRegistrazione(data, txtCodiceCausale->text(), Caption());
        if (cancel)
            txtDataRegistrazione->selectAll();
    };

    // Causal.
    campoCodice(txtCodiceCausale, lblCausale, mfc::Metodo(&clsRicerca::F4CauMag), u"mnuCausaliMagazzino"_s,
                [this] { txtCodiceCausale_LostFocus(); });
    poiGotFocus(txtCodiceCausale, [this] { txtCodiceCausale_GotFocus(); });
    // An empty causal keeps the focus, with the message that names the field,
    // and so does a code that is not on file (a press on a button that would
    // take the focus is no click); clearing or restoring the movement does
    // not ask for one.
    forms::eventi(txtCodiceCausale).Validate = [this](bool &cancel) {
        const QString testo = txtCodiceCausale->text().trimmed();
        // A text that is no code opens the list on leaving.
        if (mfc::RicercaInCorso || evasione() || caricamento_ || !txtCodiceCausale->isEnabled() || mfc::ContieneNonCifre(testo))
            return;
        // The code is brought to three digits before the lookup, as txtCodiceCausale_LostFocus
        // does on leaving: "7" is looked up as "007". An empty field stays empty instead of
        // turning into "000".
        const QString codice = testo.isEmpty() ? testo : vb::Format(qint64(numeroMovimentiMagazzino(testo)), u"000"_s);
        if (codice.isEmpty()) {
            forms::Beep();
            messaggio(u"La causale di magazzino e' un campo obbligatorio."_s);
        } else if (!LeggiDatiCausale(codice).trovata) {
            txtCodiceCausale->setText(codice);
            fc::Avviso(QString::fromUtf8(fc::Testi::kCausaleMagazzinoNonInArchivio), forms::vbExclamation,
                       u"MOVIMENTI DI MAGAZZINO - Codice causale"_s);
        } else {
            // The one branch that accepts the code. Both refusals fall through to the lines below,
            // which select the text and keep the focus.
            return;
        }
        txtCodiceCausale->selectAll();
        cancel = true;
    };
    for (QPushButton *b : {cmdPulisci, cmdRipristina})
        b->setProperty("CausesValidation", false);
    forms::eventi(txtCodiceCausale).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtCodiceCausale, k); };
    suggerimento(txtCodiceCausale, u" Codice della causale di magazzino del movimento - (F4 = Lista) (F5 = Esegue programma)"_s);

    // Reacts to toggled rather than to a click because MostraMovimento and Azzera_Campi set the
    // box in code, and the sign and the label must follow those changes too. No signal comes for a
    // box that starts unchecked, so Form_Load hides the label itself.
    connect(chkStorno, &QCheckBox::toggled, this, [this](bool s) {
        chkStorno->setText(s ? u"-"_s : u"+"_s);
        lblStorno->setVisible(s);
    });
    suggerimento(chkStorno, u" Flag inversione movimento (storno)"_s);

    // The order or commitment to evade.
    forms::eventi(txtSerieOrdine).GotFocus = [this] { txtSerieOrdine_GotFocus(); };
    forms::eventi(txtNumeroOrdine).GotFocus = [this] { txtNumeroOrdine_GotFocus(); };
    forms::eventi(txtNumeroOrdine).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtNumeroOrdine, k); };
    forms::eventi(txtNumeroOrdine).KeyDown = [this](int &k, int) {
        if (k == forms::vbKeyF4) {
            k = 0;
            txtNumeroOrdine_F4();
        }
    };
    // A number that names no order keeps the focus for the other fields; the
    // series, its other half, can be reached to mend it.
    forms::eventi(txtNumeroOrdine).Validate = [this](bool &cancel) {
        // No check while a search list is open, once the rows are loaded, or when the field has
        // been disabled: in those cases losing the focus is not the user confirming a number. The
        // leaving handler below skips the same cases.
        if (!mfc::RicercaInCorso && !righeEvasioneCaricate_ && evasione() && txtNumeroOrdine->isEnabled())
            cancel = !ordineTrovato();
    };
    txtSerieOrdine->setProperty("CausesValidation", false);
    forms::eventi(txtNumeroOrdine).LostFocus = [this] {
        if (mfc::RicercaInCorso || righeEvasioneCaricate_ || !evasione() || !txtNumeroOrdine->isEnabled())
            return;
        // The rows load when the focus moves on in this window, not to the series.
        QWidget *ora = QApplication::focusWidget();
        if (!ora || !isAncestorOf(ora) || ora == txtSerieOrdine)
            return;
        caricaRigheEvasione();
    };

    // Document.
    forms::eventi(txtNumeroDocumento).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtNumeroDocumento, k); };
    suggerimento(txtNumeroDocumento, u" Digitare il numero documento"_s);
    {
        forms::Eventi &ev = forms::eventi(txtSerie);
        ev.KeyPress = [this](int &k) { mfc::KeyPress_SoloLettere(*txtSerie, k); };
        ev.GotFocus = [this] {
            // The causal's series is proposed only into a blank field, so one that was typed or
            // loaded is kept. serieProposta_ is filled by CaricaDatiCausale, hence the proposal is
            // made on entry, when the causal is known.
            if (txtSerie->text().trimmed().isEmpty() && !serieProposta_.isEmpty())
                txtSerie->setText(serieProposta_);
            mfc::GotFocus_Campo(*txtSerie);
        };
        ev.LostFocus = [this] {
            txtSerie->setText(txtSerie->text().trimmed().toUpper());
            mfc::LostFocus_Campo(*txtSerie);
        };
    }
    suggerimento(txtSerie, u" Digitare la serie del documento"_s);
    poiLostFocus(txtDataDocumento, [this] { txtDataDocumento_LostFocus(); });
    suggerimento(txtDataDocumento, u" Digitare la data documento"_s);

    // Counterparty, salesperson, list, currency: the code as it was on entering is remembered.
    impostaRicercaControparte();
    campoCodice(txtCodCommesso, lblCodCommesso,
                [](clsRicerca &s, const QString &t, const QString &db) { return s.F4CliFor(t, db, QString()); },
                u"mnuAnagraficheComuni"_s, [this] { txtCodCommesso_LostFocus(); });
    // Pairs with LostFocus_Invariato in the leaving handler: the code remembered on entry is what
    // lets that handler tell an untouched field from a changed one.
    poiGotFocus(txtCodCommesso, [this] { mfc::GotFocus_Memorizza(*txtCodCommesso); });
    suggerimento(txtCodCommesso, u" Inserire il codice del commesso - (F4 = Lista) (F5 = Esegue programma)"_s);
    campoCodice(txtNumeroListino, lblListino, mfc::Metodo(&clsRicerca::F4Listini, u"L"_s), u"mnuAnagraficaListini"_s,
                [this] { txtNumeroListino_LostFocus(); });
    suggerimento(txtNumeroListino, u" CAMPO OBBLIGATORIO:Numero del listino associato al cliente - (F4 = Lista) (F5 = Esegue programma)"_s);
    campoCodice(txtCodValuta, lblValuta, mfc::Metodo(&clsRicerca::F4Valute), u"mnuValute"_s, [this] { txtCodValuta_LostFocus(); });
    poiGotFocus(txtCodValuta, [this] { mfc::GotFocus_Memorizza(*txtCodValuta); });
    suggerimento(txtCodValuta, u" Indicare il codice valuta (F4 = Lista) (F5 = Esegue programma)"_s);
    suggerimento(txtCambio, u" Digitare il cambio"_s);
    poiLostFocus(txtCambio, [this] {
        if (txtCodValuta->text().trimmed().isEmpty())
            fc::DisabilitaPerTipo(*txtCambio);
    });
    const std::pair<QLineEdit *, QString> sconti[] = {
        {txtScontoCliente, u"Digitare il primo sconto cliente/fornitore"_s},
        {txtScontoCliente2, u"Digitare il secondo sconto cliente/fornitore"_s},
        {txtScontoPagamento, u"Digitare lo sconto pagamento"_s},
    };
    for (const auto &[campo, testoMovimentiMagazzino] : sconti) {
        QLineEdit *e = campo;
        percentuale(e);
        const QString suffisso = e == txtScontoPagamento ? u" - Sconto pagamento"_s : u" - Sconto cliente"_s;
        // Assigned after percentuale, which does not touch LostFocus, and given its own title
        // suffix so that an out-of-range message names the kind of discount it concerns.
        forms::eventi(e).LostFocus = [this, e, suffisso] { txtSconto_LostFocus(e, suffisso); };
        suggerimento(e, testoMovimentiMagazzino);
    }
    suggerimento(txtSpese, u" Eventuali spese aggiuntive da suddividere fra gli articoli del movimento"_s);

    // The changed flag: set by the changes the user makes, as in every record
    // window; not by the window (a load, a description filled, "Spese"
    // formatted as it is left).
    for (QWidget *w : std::initializer_list<QWidget *>{txtNumeroDocumento, txtSerie, txtDataDocumento, txtCodiceCausale,
                                                        txtCodiceCliente, txtCodCommesso, txtNumeroListino, txtCodValuta,
                                                        txtScontoCliente, txtScontoCliente2, txtScontoPagamento, txtLotto,
                                                        txtValoreTotale, txtSpese})
        fc::AllaModificaDellUtente(*w, this, [this] { segnaModificato(); });

    // Rows.
    campoCodice(txtCodiceArticolo, lblCodiceArticolo, mfc::Metodo(&clsRicerca::F4Articoli), u"mnuArticoli"_s,
                [this] { txtCodiceArticolo_LostFocus(); }, false);
    // Enter in the code field takes the article with quantity 1 and, depending on a company
    // setting, inserts the row at once. Other keys still reach the code field's own handler, so F4
    // and F5 keep working.
    allInvio(txtCodiceArticolo, [this] { txtCodiceArticolo_Invio(); });
    poiGotFocus(txtCodiceArticolo, [this] { txtCodiceArticolo_GotFocus(); });
    // The code is judged here, while the focus can still be held; txtCodiceArticolo_LostFocus
    // fills the row's fields once the focus has gone.
    forms::eventi(txtCodiceArticolo).Validate = [this](bool &cancel) { cancel = !codiceArticoloAccettato(); };
    forms::eventi(txtCodiceArticolo).Change = [this] { aggiornaOk(); };
    suggerimento(txtCodiceArticolo, u" CAMPO OBBLIGATORIO: Codice articolo da movimentare - (F4 = Lista) (F5 = Esegue programma)"_s);
    suggerimento(txtQuantita, u" Introdurre la quantità movimentata"_s);
    suggerimento(txtPrezzoUnitario, u" Prezzo unitario articoli del movimento (F4=Lista, F5=Inserimento nuovo prezzo di listino)"_s);
    suggerimento(txtValore, u" Valore totale del movimento"_s);
    suggerimento(txtLotto, u" Digitare la Lotto o il numero di serie dell'articolo"_s);
    poiLostFocus(txtQuantita, [this] { AggiornaValore(); });
    poiLostFocus(txtPrezzoUnitario, [this] { AggiornaValore(); });
    {
        forms::Eventi &ev = forms::eventi(txtValore);
        auto prima = ev.GotFocus;
        ev.GotFocus = [this, prima] {
            // Worked out before the box's own entry handler runs, so that handler prepares the
            // text that will stay and not one about to be replaced.
            AggiornaValore();
            if (prima)
                prima();
        };
    }
    // Enter in quantity, price and value: the value again and the row in.
    for (QWidget *w : {static_cast<QWidget *>(txtQuantita), static_cast<QWidget *>(txtPrezzoUnitario), static_cast<QWidget *>(txtValore)})
        allInvio(w, [this] {
            // An unknown code can still be waiting in the article field, because leaving for
            // another window or for "Pulisci" skips its check. The row is therefore not taken
            // before the code is verified again here.
            if (!codiceArticoloPerComando())
                return;
            AggiornaValore();
            inserisciRiga();
        });
    {
        // F4: the price picker writes the chosen price here; F5: the article's
        // prices by list, then the list's price proposed again.
        forms::Eventi &ev = forms::eventi(txtPrezzoUnitario);
        ev.KeyDown = [this, prima = ev.KeyDown](int &k, int shift) {
            if (k == forms::vbKeyF4 || k == forms::vbKeyF5) {
                const int tasto = k;
                k = 0;
                prezzoDaTasto(tasto);
                return;
            }
            if (prima)
                prima(k, shift);
        };
    }
    percentuale(txt1Sconto);
    percentuale(txt2Sconto);
    forms::eventi(txt1Sconto).LostFocus = [this] { txt1Sconto_LostFocus(); };
    forms::eventi(txt2Sconto).LostFocus = [this] { txt2Sconto_LostFocus(); };
    suggerimento(txt1Sconto, u" Primo sconto associato all' articolo"_s);
    suggerimento(txt2Sconto, u" Sconto due associato all'articolo"_s);
    forms::eventi(txtLotto).KeyPress = [](int &k) {
        if (k == 13) {
            forms::Beep();
            k = 0;
        }
    };
    campoCodice(txtCodiceIva, nullptr, mfc::Metodo(&clsRicerca::F4CodIva), u"mnuCodiciIva"_s, [this] { txtCodiceIva_LostFocus(); });
    forms::eventi(txtCodiceIva).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtCodiceIva, k); };
    suggerimento(txtCodiceIva, u" Codice IVA (F4 = Lista) (F5 = Esegue programma) (INVIO per aggiungere il rigo al corpo documento.)"_s);
    // Enter: the code checked, then the value again and the row in.
    allInvio(txtCodiceIva, [this] {
        // The VAT code is checked first because the focus is in that field and Enter has not left
        // it, so its leaving check has not run for the text just typed.
        if (!ivaValida() || !codiceArticoloPerComando())
            return;
        AggiornaValore();
        inserisciRiga();
    });
    connect(chkScorporoIva, &QCheckBox::toggled, this, [this](bool s) { chkScorporoIva->setText(s ? u"Sì"_s : u"No"_s); });
}

// Must be called again whenever tipoCliFor_ changes. The F4 lambda reads the type at the moment of
// the key press, but the menu item for F5 is chosen when campoCodice is called and would otherwise
// stay that of the former type. Any type other than "F" is treated as a customer here.
void frmMovimentiMagazzino::impostaRicercaControparte()
{
    campoCodice(
        txtCodiceCliente, lblCliFor,
        [this](clsRicerca &s, const QString &t, const QString &db) { return s.F4CliFor(t, db, tipoCliFor_ == u"F"_s ? u"F"_s : u"C"_s); },
        tipoCliFor_ == u"F"_s ? u"mnuFornitori"_s : u"mnuClienti"_s, [this] { txtCodiceCliente_LostFocus(); });
    poiGotFocus(txtCodiceCliente, [this] {
        mfc::GotFocus_Memorizza(*txtCodiceCliente);
        fc::MessaggioStato(u" Digitare il codice cliente/fornitore per la registrazione - (F4 = Lista) (F5 = Esegue programma)"_s);
    });
}

// ---------------------------------------------------------------- opening, activation, closing

void frmMovimentiMagazzino::Form_Load()
{
    fc::PosizionaForm(*this);
    // The mode is copied because the global is shared and Form_Unload empties it. Whoever opens an
    // evasion has to set the global before this window loads.
    modalita_ = VariabiliGlobali::ModalitaGenerazione;
    {
        // The record has its own block so that it is closed before RilasciaBlocchiDB is called.
        // When the company record is not found, both settings keep the values they already have.
        fc::RecordLetto azienda(u"Tabella Azienda"_s);
        if (azienda.trovato()) {
            quantitaPerBarcode_ = azienda.valore(u"Richiedi quantità per barcode"_s, false).toBool();
            lottoAbilitato_ = azienda.valore(u"Abilita Lotto"_s, false).toBool();
        }
    }
    modRete::RilasciaBlocchiDB();
    mfc::ImpostaControlliForm(*this, std::nullopt, fc::Contesto().DecimaliImporti);
    txtLotto->setEnabled(lottoAbilitato_);
    lstUnitaMisura->hide();
    lblStorno->hide();
    lblValoreIn->setText(u"Totale in "_s + fc::Contesto().SimboloValutaConto.left(5));
    nuovo_ = false;
    totaleValore_ = Currency();
    totaleQuantita_ = 0;
    cmdCancella->setEnabled(false);
    fc::MessaggioStato(u" Pronto"_s);
    fraEvasioni->setVisible(evasione());
    Azzera_Campi();
    modificato_ = false;
    if (evasione()) {
        setCaption(impegno() ? u"Scarico da impegno"_s : u"Carico da ordine"_s);
        if (auto *l = fraEvasioni->findChild<QLabel *>(u"lblNumeroOrdine"_s))
            l->setText(impegno() ? u"Numero imp."_s : u"Ordine num."_s);
        if (auto *l = fraEvasioni->findChild<QLabel *>(u"lblDataOrdine"_s))
            l->setText(impegno() ? u"Data imp."_s : u"Data ord."_s);
        // These commands work on a movement chosen by its number. An evasion starts from an order
        // and makes a new movement, so they have no use there.
        for (QPushButton *b : {cmdPulisci, cmdVisMovimenti, cmdCancella, cmdRipristina})
            b->hide();
        txtIndirizzo->hide();
        lblTestataMovimenti->setText(u"CODICE        DESCRIZIONE                    U.M.  QTA DA EVAD.     VALORE"_s);
        txtDataOrdine->setReadOnly(true);
        setTabOrder(txtSerieOrdine, txtNumeroOrdine);
        txtSerieOrdine->setFocus(Qt::OtherFocusReason);
        // The focus is requested again once the event loop runs, because a request made before the
        // window is on screen may not hold. The field is tested since it may have been disabled in
        // the meantime.
        QTimer::singleShot(0, this, [this] {
            if (txtSerieOrdine->isEnabled())
                txtSerieOrdine->setFocus(Qt::OtherFocusReason);
        });
        // Run directly so that the first evasion stage, with only series, number and "Esci"
        // enabled, is in force now and not when a focus event arrives.
        txtSerieOrdine_GotFocus();
        return;
    }
    modalitaChiave();
    txtNumReg->setFocus(Qt::OtherFocusReason);
    // Shown, the window starts on the number.
    QTimer::singleShot(0, this, [this] {
        if (txtNumReg->isEnabled())
            txtNumReg->setFocus(Qt::OtherFocusReason);
    });
}

void frmMovimentiMagazzino::Form_Activate()
{

    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(evasione() ? u" "_s + Caption() : u" Movimenti di magazzino"_s);
}

// Asks only when there is something to lose: changed data or a row still in the entry fields, a
// number present, and that number locked, which is the sign of the data stage. In the key stage
// the window closes without a question.
void frmMovimentiMagazzino::Form_QueryUnload(bool &cancel)
{
    if (!((modificato_ || rigaInInserimento_.InSospeso()) && !txtNumReg->text().trimmed().isEmpty() && !txtNumReg->isEnabled()))
        return;
    const int r = fc::Avviso(u"I dati sono stati modificati."_s + u'\r' + u"Vuoi salvare?"_s,
                             forms::vbQuestion | forms::vbYesNoCancel, Caption());
    if (r == forms::vbCancel) {
        cancel = true;
        return;
    }
    if (r != forms::vbYes)
        return;
    // The active field is left first, so that its own check runs and its value is final. The order
    // after it matters too: document kind, pending row, mandatory fields, save. The row must enter
    // the list before the totals are checked and the record is built. Apart from a refused
    // document kind, a step that fails sets cancel and keeps the window open.
    if (!LasciaCampoAttivo()) {
        cancel = true;
        return;
    }
    if (rifiutaDocumento()) {
        // This kind of document cannot be changed here, so its edits are given up: the user has
        // been told, and with cancel left false the window goes on closing.
        modificato_ = false;
        return;
    }
    // The row typed goes into the list first; one its command refuses keeps the window (the user told).
    if (!rigaInInserimento_.Inserisci(*lstMovimenti, [this] { cmdIns_Click(); }, [this] { cmdVar_Click(); })
        || !Verifica_campi_obbligatori() || !Salva_Record())
        cancel = true;
}

void frmMovimentiMagazzino::Form_Unload(bool &)
{
    // Switches on again the menu items that were disabled for this window, for example by
    // ApriMovimento in the movement inquiry. A null action, when there is no main window or no
    // such item, is passed over.
    for (const char *n : {"mnuMovimentiMagazzino", "mnuCaricoOrdine", "mnuScaricoImpegno"})
        if (QAction *a = voce(QString::fromUtf8(n)))
            a->setEnabled(true);
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(QString());
    fc::MessaggioStato(u"Pronto"_s);
    modRete::RilasciaBlocchiDB();
    // Emptied so that the mode of this window does not carry over to the next one opened without
    // setting it.
    VariabiliGlobali::ModalitaGenerazione.clear();
}

// ---------------------------------------------------------------- modes

void frmMovimentiMagazzino::modalitaChiave()
{
    // The number, the date and the buttons that stay are never disabled on the way:
    // a focused control that is disabled would give its focus away.
    const QList<QWidget *> restano = {txtNumReg, txtDataRegistrazione, cmdEsci, cmdRipristina, cmdPulisci, cmdVisMovimenti};
    // The key stage: number, date and a few buttons stay usable while the other inputs and buttons
    // are disabled. Labels and frames are of none of the listed types and are left alone.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (restano.contains(w))
            continue;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QListWidget *>(w)
            || qobject_cast<BoxNumerico *>(w) || qobject_cast<QPushButton *>(w)) {
            // The line edit inside a numeric box is skipped, as the box takes it along when
            // disabled. Disabling it explicitly would leave it disabled even after its box is
            // enabled again, since Qt remembers an explicit choice for each widget.
            if (qobject_cast<QLineEdit *>(w) && qobject_cast<BoxNumerico *>(w->parentWidget()))
                continue;
            w->setEnabled(false);
        }
    }
    for (QWidget *w : restano)
        w->setEnabled(true);
}

// The data stage: everything is enabled first and then narrowed down by mode, company settings,
// currency and counterparty type. The restricting lines must stay after the loop, which would undo
// them.
void frmMovimentiMagazzino::modalitaDati()
{
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QListWidget *>(w)
            || qobject_cast<BoxNumerico *>(w) || qobject_cast<QPushButton *>(w))
            w->setEnabled(true);
    // A locked number is more than protection of the key: aggiornaOk, Form_QueryUnload and
    // txtDataRegistrazione_GotFocus read it as the sign that data are being edited.
    txtNumReg->setEnabled(false);
    // The terminal import and the label data work on the rows: enabled with them.
    cmdVisMovimenti->setEnabled(false);
    cmdCancella->setEnabled(!nuovo_);
    // The loop above has enabled the lot along with the rest, so the company's setting is applied
    // again here.
    txtLotto->setEnabled(lottoAbilitato_);
    txtCambio->setEnabled(!txtCodValuta->text().trimmed().isEmpty());
    controparteDaTipo();
    aggiornaOk();
    // Disables the second discount again when it is zero, after the loop has enabled it.
    txt2Sconto_LostFocus();
}

// Saving needs an empty article field and a locked number: a row still being typed has to be
// inserted or cleared first, and in the key stage there is nothing to save. It is called when the
// code changes and after the steps that change the stage or empty the row.
void frmMovimentiMagazzino::aggiornaOk() { cmdOk->setEnabled(txtCodiceArticolo->text().trimmed().isEmpty() && !txtNumReg->isEnabled()); }

// ---------------------------------------------------------------- key

long frmMovimentiMagazzino::NumeroRegolato(long digitato, long prossimo, bool &avviso)
{
    // Brings a typed number into the range from 1 to prossimo. With prossimo 120, a typed 150
    // becomes 120 and sets avviso, 0 or a negative number becomes 120 without it, while 85 and 120
    // itself are returned as they are.
    avviso = digitato > prossimo;
    if (digitato > prossimo || digitato <= 0)
        return prossimo;
    return digitato;
}

// The text must be written before the mark: the change of text runs the handler that resets
// numeroProposto_ to 0, so in the opposite order the proposal would pass for a number typed by the
// user.
void frmMovimentiMagazzino::proponiNumero(long numero)
{
    txtNumReg->setText(QString::number(numero));
    numeroProposto_ = numero;
}

// Coming back to the number returns the window to the key stage. A number is proposed only when
// the field holds none, so one chosen from the list or written by another window is kept.
void frmMovimentiMagazzino::txtNumReg_GotFocus()
{
    modalitaChiave();
    if (long(numeroMovimentiMagazzino(txtNumReg->text())) == 0)
        proponiNumero(fc::NumeroMovimentoProposto());
    mfc::GotFocus_Campo(*txtNumReg);
    fc::MessaggioStato(u" Digitare il numero di registrazione."_s);
}

// Settles the number and then loads the movement it names, or starts a new one. It acts only while
// the number is still open: in the data stage, entering the date again must not reload over what
// the user has typed.
void frmMovimentiMagazzino::txtDataRegistrazione_GotFocus()
{
    if (evasione() || !txtNumReg->isEnabled())
        return;
    const long prossimo = fc::NumeroMovimentoProposto();
    bool avviso = false;
    const long digitato = long(numeroMovimentiMagazzino(txtNumReg->text()));
    long n = NumeroRegolato(digitato, prossimo, avviso);
    if (avviso)
        fc::Avviso(u"Il numero di movimento deve essere progressivo all'ultimo numero inserito."_s + u'\r'
                       + u"Il nuovo numero di movimento è "_s + QString::number(prossimo),
                   forms::vbExclamation, Caption());
    // A number the window proposed for a new movement is reserved only by
    // the save: when another station (or window) has saved a movement under
    // it meanwhile, the new movement takes the next free number instead of
    // loading that one.
    if (n != digitato || (numeroProposto_ != 0 && n == numeroProposto_)) {
        // Looks for a free number when the typed one was corrected or the window had proposed it;
        // a stored number typed by the user goes to the other branch and loads that movement. The
        // notice is put aside in avvisoNumero_ for the last of the entry handlers to show.
        const long libero = warehouse::NumeroMovimentoLibero(n);
        if (libero != n)
            avvisoNumero_ = u" Il numero di movimento "_s + QString::number(n)
                            + u" è stato usato da un altro utente/istanza: il nuovo numero di movimento è "_s + QString::number(libero);
        proponiNumero(libero);
        n = libero;
    } else {
        // Writes the number back in plain digits, so a text such as "0085" becomes "85".
        txtNumReg->setText(QString::number(n));
    }
    // The key stage has disabled the causal, and a disabled control cannot take the focus. It must
    // be enabled before the jump below, and also for the user to reach it by Tab, because entering
    // it is what opens the data stage.
    txtCodiceCausale->setEnabled(true);
    const bool trovato = CaricaMovimento(n);
    if (fc::DataDaMaschera(*txtDataRegistrazione).isNull())
        scriviData(txtDataRegistrazione, QDate::currentDate());
    // A stored movement goes straight on to the causal, whose entry handler enables the data. A
    // new one waits on the date, where today has just been proposed if the field was blank.
    if (trovato)
        txtCodiceCausale->setFocus(Qt::OtherFocusReason);
    else
        mfc::GotFocus_Campo(*txtDataRegistrazione);
}

// Returns true when a movement was found. While caricamento_ is on, the leaving handlers called by
// hand fill in descriptions even for a code that has not changed, and the date and causal checks
// do not hold the focus.
bool frmMovimentiMagazzino::CaricaMovimento(long n, const OpzioniCaricamento &opzioni)
{
    caricamento_ = true;
    // The movement loaded (or a new one) starts with no row typed or brought back.
    Azzera_campi_inserimento();
    fc::CursoreAttesa();
    std::optional<Movimento> m;
    try {
        m = warehouse::CaricaMovimento(n, hWnd(), opzioni);
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(u"Errore non gestito, codice: "_s, e, forms::vbExclamation, Caption());
    }
    if (!m) {
        modificato_ = false;
        cmdCancella->setEnabled(false);
        txtCambio->setText(fc::FormattaCambio(1));
        txtTipoDocumento->setText(u"M"_s);
        RefreshDesDocumento();
        nuovo_ = true;
        // No loaded date, so the date field's check examines whatever date a new movement is
        // given.
        dataCaricata_ = QDate();
        lblNuovo->setText(u"Nuovo"_s);
    } else {
        nuovo_ = false;
        lblNuovo->clear();
        MostraMovimento(*m);
        // Must come after MostraMovimento, which empties cambioCaricato_. The box shows a
        // formatted rate, while the number read is kept here for MovimentoDallaFinestra to ask
        // for. A stored rate of 0 counts as 1, in the same way as the text on screen.
        if (opzioni.modo == ModoCaricamento::Ordinario)
            cambioCaricato_.Tieni(txtCambio, m->testata.cambio == 0 ? 1 : m->testata.cambio);
        cmdCancella->setEnabled(true);
        modificato_ = false;
    }
    fc::CursoreNormale();
    for (QPushButton *b : {cmdOk, cmdPulisci, cmdEsci, cmdRipristina})
        b->setEnabled(true);
    caricamento_ = false;
    return m.has_value();
}

// Writes a record into the fields and the list. In evasion the header has already been filled from
// the order by txtNumeroOrdine_LostFocus, so only the rows are taken from the record.
void frmMovimentiMagazzino::MostraMovimento(const Movimento &m)
{
    // The earlier value is put back at the end instead of false, because both callers are still in
    // the middle of a load when this returns.
    const bool prima = caricamento_;
    caricamento_ = true;
    const TestataMovimento &t = m.testata;
    if (!evasione()) {
        txtCodiceCausale->setText(t.causale);
        // Leaving handlers are run by hand for the lookups they make, and the stored values are
        // then written over what they proposed. The causal's description, the counterparty's name
        // and the rate therefore stay as recorded in the movement, not as the registries hold them
        // now. Reversing the two steps would lose them.
        txtCodiceCausale_LostFocus();
        txtDescrizioneCausale->setText(t.descrizioneCausale);
        // The movement's own type replaces the one the causal has just set. It must be in place
        // before txtCodiceCliente_LostFocus, which chooses between the customer and supplier
        // registries by it.
        tipoCliFor_ = t.tipoCliFor;
        lblCliFor->setText(t.tipoCliFor == u"C"_s ? u"Cliente"_s : t.tipoCliFor == u"F"_s ? u"Fornitore"_s : QString());
        impostaRicercaControparte();
        txtCodiceCliente->setText(t.codiceCliente);
        txtCodiceCliente_LostFocus();
        txtRagioneSociale->setText(t.ragioneSociale);
        // Written after the counterparty's handler, which fills in that counterparty's usual
        // currency; the movement may have been recorded in another one.
        txtCodValuta->setText(t.valuta);
        txtCodValuta_LostFocus();
        txtCambio->setText(fc::FormattaCambio(t.cambio == 0 ? 1 : t.cambio));
        txtCodCommesso->setText(t.commesso);
        txtCodCommesso_LostFocus();
        scriviData(txtDataRegistrazione, t.dataRegistrazione);
        dataCaricata_ = t.dataRegistrazione;
        scriviData(txtDataDocumento, t.dataDocumento);
        txtNumeroDocumento->setText(t.numeroDocumento ? QString::number(t.numeroDocumento) : QString());
        txtSerie->setText(t.serie.trimmed());
        txtTipoDocumento->setText(t.tipoDocumento);
        RefreshDesDocumento();
        chkStorno->setChecked(t.storno);
    }
    lstMovimenti->clear();
    // The records are kept beside the list because its lines hold formatted text. Each composed
    // line remembers its position i in righeCaricate_, so a save can take the original figures
    // back from there.
    righeCaricate_ = m.righe;
    cambioCaricato_.Svuota();
    for (qsizetype i = 0; i < m.righe.size(); ++i) {
        const RigaMovimento &r = m.righe[i];
        const std::optional<QString> linea = ComponiRiga(r, valuta());
        auto *item = new QListWidgetItem(linea.value_or(QString()), lstMovimenti);
        if (linea)
            fc::TieniRigaMemorizzata(*item, qlonglong(i));
        // Adds to the running totals without starting them over: they must be zero before the
        // loop, as Azzera_Campi and caricaRigheEvasione leave them. The figures are the record's
        // own, not those read from the line.
        AggiornaTotali(u"+"_s, r.quantita, r.valore);
    }
    caricamento_ = prima;
}

void frmMovimentiMagazzino::RefreshDesDocumento()
{
    const QString t = txtTipoDocumento->text().trimmed();
    static const QHash<QString, QString> descrizioni = {
        {u"M"_s, u"Movimento generico"_s}, {u"O"_s, u"Ordine a fornitore"_s}, {u"I"_s, u"Impegno da cliente"_s},
        {u"D"_s, u"Doc. di trasporto"_s},  {u"F"_s, u"Fattura"_s},
    };
    if (t.isEmpty())
        txtDesDocumento->clear();
    else if (descrizioni.contains(t))
        txtDesDocumento->setText(descrizioni.value(t));
}

// ---------------------------------------------------------------- causal

void frmMovimentiMagazzino::txtCodiceCausale_GotFocus()
{
    // In evasion the user does not edit the causal. The field is enabled while the order number is
    // entered so that the focus has somewhere to go, and arriving here loads the rows if that has
    // not happened yet.
    if (evasione()) {
        if (!righeEvasioneCaricate_ && txtNumeroOrdine->isEnabled())
            caricaRigheEvasione();
        return;
    }
    // modalitaDati applies the counterparty type known so far; CaricaDatiCausale then reads the
    // causal and applies its type, so the fields end up matching the causal on screen.
    modalitaDati();
    CaricaDatiCausale();
}

void frmMovimentiMagazzino::txtCodiceCausale_LostFocus()
{
    // Also left when a mode change disables it: that is no leaving by the user.
    if (mfc::RicercaInCorso || evasione() || (!txtCodiceCausale->isEnabled() && !caricamento_))
        return;
    QString codice = txtCodiceCausale->text().trimmed();
    if (!codice.isEmpty()) {
        codice = vb::Format(qint64(numeroMovimentiMagazzino(codice)), u"000"_s);
        if (txtCodiceCausale->text() != codice)
            txtCodiceCausale->setText(codice);
    }
    try {
        if (!codice.isEmpty()) {
            const DatiCausale d = LeggiDatiCausale(codice);
            if (!d.trovata) {
                fc::Avviso(QString::fromUtf8(fc::Testi::kCausaleMagazzinoNonInArchivio), forms::vbExclamation,
                       u"MOVIMENTI DI MAGAZZINO - Codice causale"_s);
                txtCodiceCausale->setFocus(Qt::OtherFocusReason);
                txtCodiceCausale->selectAll();
            } else {
                txtDescrizioneCausale->setText(d.descrizione);
            }
        } else {
            txtDescrizioneCausale->clear();
        }
        // Runs for an empty or unknown code as well, so that the rules of the previous causal do
        // not stay in force for the new text.
        CaricaDatiCausale();
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(u"Errore non gestito. Codice: "_s, e.Number(), forms::vbExclamation, Caption());
    }
}

// Copies the causal's settings into the members that other steps read: the counterparty type
// chooses registry and lookup, the price rule feeds the article's price and discounts, the series
// is proposed on entering its field, and funzionamento_ goes into the saved header.
void frmMovimentiMagazzino::CaricaDatiCausale()
{
    const DatiCausale d = LeggiDatiCausale(txtCodiceCausale->text());
    if (!d.trovata)
        txtDescrizioneCausale->clear();
    tipoCliFor_ = d.controparte;
    prezzoProposto_ = d.prezzoProposto;
    serieProposta_ = d.serieProposta;
    // Three flags in one string, by position: 0 document data, 1 quantity, 2 value. A causal that
    // requires document data and value but no quantity gives "101". Verifica_campi_obbligatori
    // reads the positions with at(), which needs all three characters to be present.
    obbligatori_ = QString(d.datiDocumentoObbligatori ? u'1' : u'0') + (d.quantitaObbligatoria ? u'1' : u'0')
                   + (d.valoreObbligatorio ? u'1' : u'0');
    funzionamento_ = d.funzionamento;
    controparteDaTipo();
}

// Type C opens both counterparty and price list. F opens the counterparty and empties and closes
// the list. N closes both and clears the code, so that a movement without a counterparty does not
// carry one over from before. Any other type leaves the fields as they are.
void frmMovimentiMagazzino::controparteDaTipo()
{
    if (tipoCliFor_ == u"C"_s) {
        txtCodiceCliente->setEnabled(true);
        lblCliFor->setEnabled(true);
        // The first letter of this label is read back as the counterparty type when prices are
        // looked up, in txtCodiceArticolo_LostFocus and prezzoDaTasto. The texts for customer and
        // supplier must therefore go on beginning with C and F.
        lblCliFor->setText(u"Cliente"_s);
        txtNumeroListino->setEnabled(true);
        lblListino->setEnabled(true);
    } else if (tipoCliFor_ == u"F"_s || tipoCliFor_ == u"N"_s) {
        if (tipoCliFor_ == u"F"_s) {
            txtCodiceCliente->setEnabled(true);
            lblCliFor->setEnabled(true);
            lblCliFor->setText(u"Fornit."_s);
        } else {
            txtCodiceCliente->clear();
            fc::DisabilitaPerTipo(*txtCodiceCliente);
            lblCliFor->setEnabled(false);
        }
        txtNumeroListino->clear();
        txtDescrizioneListino->clear();
        fc::DisabilitaPerTipo(*txtNumeroListino);
        lblListino->setEnabled(false);
    }
    // Attaches the lookup and the menu item again, now for the type just applied.
    impostaRicercaControparte();
}

// ---------------------------------------------------------------- header fields

void frmMovimentiMagazzino::txtDataDocumento_LostFocus()
{
    const QDate doc = dataDi(txtDataDocumento), reg = dataDi(txtDataRegistrazione);
    // This is a warning: the date's text is selected, but the focus is not brought back and the
    // field keeps what was typed. The comparison needs both dates to be valid.
    if (doc.isValid() && reg.isValid() && doc > reg) {
        fc::Avviso(u"La data documento e' maggiore della data di registrazione."_s, forms::vbExclamation,
                   Caption() + u" - Data documento"_s);
        txtDataDocumento->selectAll();
    }
}

// Completes the code, looks it up in the registry the type calls for and fills in address, list,
// discounts and currency. "12" becomes "000012", while a code of nothing but zeros counts as no
// code at all.
void frmMovimentiMagazzino::txtCodiceCliente_LostFocus()
{
    if (mfc::RicercaInCorso)
        return;
    QString codice = txtCodiceCliente->text().trimmed();
    if (!codice.isEmpty())
        codice = vb::Format(qint64(numeroMovimentiMagazzino(codice)), u"000000"_s);
    if (codice == u"000000"_s)
        codice.clear();
    if (txtCodiceCliente->text() != codice)
        txtCodiceCliente->setText(codice);
    if (codice.isEmpty()) {
        // Without a counterparty the currency goes too; its handler, called next, then sets the
        // rate back to 1 and the amounts to the decimals of the account currency.
        for (QLineEdit *e : {txtRagioneSociale, txtIndirizzo, txtCap, txtLocalita, txtProvincia, txtCodValuta})
            e->clear();
        txtCodValuta_LostFocus();
        return;
    }
    const bool fornitore = tipoCliFor_ == u"F"_s;
    try {
        // Asked before the lookup but used only after it: an unknown code is refused even when it
        // has not changed, while a known, unchanged one leaves the list and discounts alone, since
        // the user may have altered them by hand.
        const bool invariato = mfc::LostFocus_Invariato(*txtCodiceCliente);
        fc::RecordLetto r(fornitore ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s, {codice});
        if (!r.trovato()) {
            fc::CursoreNormale();
            fc::Avviso(fornitore ? TestiCodici::FornitoreNonInArchivio : TestiCodici::ClienteNonInArchivio,
                       forms::vbExclamation, Caption());
            txtCodiceCliente->setEnabled(true);
            txtCodiceCliente->setFocus(Qt::OtherFocusReason);
            txtCodiceCliente->selectAll();
            modRete::RilasciaBlocchiDB();
            return;
        }
        if (invariato && !caricamento_) {
            modRete::RilasciaBlocchiDB();
            return;
        }
        txtRagioneSociale->setText(r.testo(u"Ragione Sociale"_s));
        txtIndirizzo->setText(r.testo(u"Indirizzo"_s));
        txtCap->setText(r.testo(u"CAP"_s));
        txtLocalita->setText(r.testo(u"Località"_s));
        txtProvincia->setText(r.testo(u"Provincia"_s));
        // The counterparty's own list is taken only under price rule "P". Under any other rule the
        // list is emptied, and the article's price is then proposed without a list number.
        if (prezzoProposto_ == u"P"_s) {
            const QString listino = r.testo(u"Numero Listino"_s).trimmed();
            txtNumeroListino->setText(listino);
            txtDescrizioneListino->setText(listino.isEmpty() ? QString() : fc::DescrizioneListino(listino));
        } else {
            txtNumeroListino->clear();
            txtDescrizioneListino->clear();
        }
        // For the rows typed from now on: the loaded rows keep the amounts they were stored with.
        txtScontoCliente->setText(fc::FormattaDecimali(r.valore(u"Sconto %"_s, 0.0), 2));
        txtScontoCliente2->setText(fc::FormattaDecimali(r.valore(u"Sconto2 %"_s, 0.0), 2));
        txtCodValuta->setText(r.testo(u"Codice valuta"_s).trimmed());
        modRete::RilasciaBlocchiDB();
        txtCodValuta_LostFocus();
    } catch (const dao::DaoError &e) {
        fc::Avviso(u"Errore nell'accesso alla tabella ANAGRAFICA CLIENTI/FORNITORI"_s + u'\r' + u"Codice errore = "_s
                       + QString::number(e.Number()),
                   forms::vbExclamation, Caption());
        fc::MessaggioStato(QString());
    }
}

// Completes the code to six digits and shows the name that belongs to it. A failed lookup selects
// the text but leaves the focus where the user has moved it.
void frmMovimentiMagazzino::txtCodCommesso_LostFocus()
{
    if (mfc::RicercaInCorso)
        return;
    QString codice = txtCodCommesso->text().trimmed();
    if (codice.isEmpty()) {
        txtCodCommesso->clear();
        txtRagCommesso->clear();
        return;
    }
    codice = vb::Format(qint64(numeroMovimentiMagazzino(codice)), u"000000"_s);
    if (txtCodCommesso->text() != codice)
        txtCodCommesso->setText(codice);
    try {
        const bool invariato = mfc::LostFocus_Invariato(*txtCodCommesso);
        QString nome;
        bool trovato;
        {
            // The record is closed by the end of this block and the locks released right after it,
            // before any message box: a box waiting for an answer must not hold the shared company
            // file.
            fc::RecordLetto r(u"Anagrafiche Comuni"_s, {codice});
            trovato = r.trovato();
            nome = r.testo(u"Ragione Sociale"_s);
        }
        modRete::RilasciaBlocchiDB();
        if (!trovato) {
            fc::Avviso(TestiCodici::CodiceNonInArchivio, forms::vbExclamation, Caption());
            txtCodCommesso->selectAll();
            return;
        }
        // An unchanged code is skipped only when a name is already showing; with the name missing
        // it is filled in all the same.
        if (invariato && !caricamento_ && !txtRagCommesso->text().isEmpty())
            return;
        txtRagCommesso->setText(nome);
    } catch (const dao::DaoError &e) {
        fc::Avviso(u"Errore nell'accesso alla tabella 'Anagrafiche Comuni'"_s + u'\r' + u"Codice errore: "_s + QString::number(e.Number()),
                   forms::vbExclamation, Caption());
        fc::MessaggioStato(QString());
    }
}

// An empty list code is accepted here and just clears the description. A typed one is completed to
// two digits, "3" becoming "03", and has to exist or the focus comes back.
void frmMovimentiMagazzino::txtNumeroListino_LostFocus()
{
    if (mfc::RicercaInCorso)
        return;
    QString codice = txtNumeroListino->text().trimmed();
    if (!codice.isEmpty())
        codice = vb::Format(qint64(numeroMovimentiMagazzino(codice)), u"00"_s);
    if (txtNumeroListino->text() != codice)
        txtNumeroListino->setText(codice);
    if (codice.isEmpty()) {
        txtDescrizioneListino->clear();
        return;
    }
    try {
        if (!fc::EsisteListino(codice)) {
            fc::Avviso(u"CODICE LISTINO non in archivio!"_s, forms::vbExclamation, Caption() + u" - Codice listino"_s);
            txtNumeroListino->setFocus(Qt::OtherFocusReason);
            txtNumeroListino->selectAll();
            return;
        }
        txtDescrizioneListino->setText(fc::DescrizioneListino(codice));
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(u"Errore non gestito. Codice:"_s, e.Number(), forms::vbExclamation, Caption());
    }
}

// The row value and the expenses are amounts in the movement's currency, so these two boxes follow
// its decimals. The price box is not touched here.
void frmMovimentiMagazzino::decimaliImporti(int decimali)
{
    for (BoxNumerico *b : {static_cast<BoxNumerico *>(txtValore), static_cast<BoxNumerico *>(txtSpese)})
        b->setDecimali(short(decimali));
}

// Applies the currency: description, rate, decimals of the amounts, and whether the rate can be
// typed. An empty code stands for the account currency, with the rate fixed at 1 and its box
// disabled.
void frmMovimentiMagazzino::txtCodValuta_LostFocus()
{
    if (mfc::RicercaInCorso)
        return;
    QString codice = txtCodValuta->text().trimmed();
    if (!codice.isEmpty())
        codice = vb::Format(qint64(numeroMovimentiMagazzino(codice)), u"00"_s);
    if (txtCodValuta->text() != codice)
        txtCodValuta->setText(codice);
    const int decimaliConto = fc::Contesto().DecimaliImporti;
    if (codice.isEmpty()) {
        txtDesValuta->clear();
        fc::DisabilitaPerTipo(*txtCambio);
        txtCambio->setText(fc::FormattaCambio(1));
        decimaliImporti(decimaliConto);
        mfc::LostFocus_Invariato(*txtCodValuta);
        return;
    }
    bool trovata;
    {
        fc::RecordLetto r(u"Valute"_s, {codice});
        trovata = r.trovato();
    }
    modRete::RilasciaBlocchiDB();
    // The currency being left (not a customer's record bringing it): the
    // rate, enabled by a new code, takes the focus.
    const bool lasciata = forms::LasciatoOra(*txtCodValuta);
    const bool invariato = mfc::LostFocus_Invariato(*txtCodValuta);
    if (!trovata) {
        fc::Avviso(TestiCodici::ValutaNonInArchivio, forms::vbExclamation, Caption() + TestiCodici::TitoloValuta);
        txtCodValuta->setFocus(Qt::OtherFocusReason);
        txtCodValuta->selectAll();
        // An unknown currency has no decimals to apply, so the amounts go back to those of the
        // account currency while the user corrects the code.
        decimaliImporti(decimaliConto);
        return;
    }
    // An unchanged code stops here, so a rate the user typed is not overwritten with the one in
    // the currency table. During a load everything is filled in, because the fields still hold the
    // previous movement's values.
    if (invariato && !caricamento_)
        return;
    txtDesValuta->setText(fc::DescrizioneValuta(codice));
    txtCambio->setText(fc::FormattaCambio(fc::CambioValuta(codice)));
    fc::AbilitaPerTipo(*txtCambio);
    decimaliImporti(fc::DecimaliValuta(codice));
    if (!caricamento_ && lasciata)
        txtCambio->setFocus(Qt::OtherFocusReason);
}

// Accepts -100 to 100 with both ends included; beyond them the focus returns to the field. A blank
// field stays blank instead of turning into a formatted zero.
void frmMovimentiMagazzino::txtSconto_LostFocus(QLineEdit *campo, const QString &suffisso)
{
    const double v = numeroMovimentiMagazzino(campo->text());
    if (v > 100 || v < -100) {
        fc::Avviso(u"VALORE ERRATO!"_s, forms::vbExclamation, Caption() + suffisso);
        campo->setFocus(Qt::OtherFocusReason);
        campo->selectAll();
        return;
    }
    campo->setText(campo->text().trimmed().isEmpty() ? QString() : fc::FormattaDecimali(v, 2));
    mfc::LostFocus_Campo(*campo);
}

// ---------------------------------------------------------------- mandatory fields

void frmMovimentiMagazzino::messaggio(const QString &testoMovimentiMagazzino, const QString &titolo)
{
    fc::Avviso(testoMovimentiMagazzino, forms::vbExclamation, titolo.isEmpty() ? Caption() : titolo);
}

// Checks run from the header down to the rows and stop at the first that fails, so the user gets
// one message and lands on the field it concerns. It reads the totals, hence a pending row must
// already be in the list when it is called.
bool frmMovimentiMagazzino::Verifica_campi_obbligatori()
{
    // The field is enabled before it is given the focus, because the current stage may have
    // disabled it and a disabled control would not take it. The false returned lets each check end
    // in a single statement.
    auto manca = [this](const QString &testoMovimentiMagazzino, QWidget *campo) {
        messaggio(testoMovimentiMagazzino);
        campo->setEnabled(true);
        campo->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (!dataDi(txtDataRegistrazione).isValid())
        return manca(QString::fromUtf8(FunzioniComuni::Testi::kDataRegistrazioneObbligatoria), txtDataRegistrazione);
    if (txtCodiceCausale->text().trimmed().isEmpty())
        return manca(u"La causale di magazzino e' un campo obbligatorio."_s, txtCodiceCausale);
    // Position 0 of the string built by CaricaDatiCausale: the document's number and date are
    // required together.
    if (obbligatori_.at(0) == u'1') {
        if (txtNumeroDocumento->text().trimmed().isEmpty())
            return manca(u"Il numero documento e' un campo obbligatorio."_s, txtNumeroDocumento);
        if (!dataDi(txtDataDocumento).isValid())
            return manca(u"La data documento e' un campo obbligatorio."_s, txtDataDocumento);
    }
    // A document date that may stay empty: a part of one typed is no date.
    if (FunzioniComuni::DataNonValida(*txtDataDocumento))
        return manca(QString::fromLatin1(FunzioniComuni::Testi::kDataNonValida), txtDataDocumento);
    if (tipoCliFor_ == u"C"_s && txtCodiceCliente->text().trimmed().isEmpty())
        return manca(u"Il codice cliente e' un campo obbligatorio."_s, txtCodiceCliente);
    if (tipoCliFor_ == u"F"_s && txtCodiceCliente->text().trimmed().isEmpty())
        return manca(u"Il codice fornitore e' un campo obbligatorio."_s, txtCodiceCliente);
    // Reached when an evasion window is closed with unsaved data, since cmdOk_Click saves an
    // evasion without calling this method.
    if (evasione() && totaleQuantita_ == 0)
        return manca(u"Impossibile effettuare evasione: non esistono righe evadibili."_s, txtCodiceArticolo);
    if (obbligatori_.at(1) == u'1' && totaleQuantita_ == 0)
        return manca(u"QUANTITA' TOTALE ARTICOLI obbligatoria!"_s, txtCodiceArticolo);
    // Against zero only: a negative total passes.
    if (obbligatori_.at(1) != u'1' && obbligatori_.at(2) == u'1' && totaleValore_.raw() == 0)
        return manca(u"IL VALORE TOTALE MOVIMENTO deve essere maggiore di zero!"_s, txtCodiceArticolo);
    // A new movement without rows stores nothing: said, not passed over.
    if (nuovo_ && !evasione() && lstMovimenti->count() == 0)
        return manca(u"Nessuna riga inserita: il movimento non viene salvato."_s, txtCodiceArticolo);
    return true;
}

// ---------------------------------------------------------------- save, delete, clear, restore

QString frmMovimentiMagazzino::valuta() const { return txtCodValuta->text().trimmed(); }

// Rebuilds the whole movement from the screen, for both the ordinary save and the evasion: the
// header from the fields, the rows by reading the text of each line. Whatever has to survive a
// save must be in a field, a member or the line itself.
Movimento frmMovimentiMagazzino::MovimentoDallaFinestra() const
{
    Movimento m;
    TestataMovimento &t = m.testata;
    t.numero = long(numeroMovimentiMagazzino(txtNumReg->text()));
    t.nuovo = nuovo_;
    t.dataRegistrazione = dataDi(txtDataRegistrazione);
    t.causale = txtCodiceCausale->text().trimmed();
    t.descrizioneCausale = txtDescrizioneCausale->text();
    t.storno = chkStorno->isChecked();
    t.tipoDocumento = txtTipoDocumento->text().trimmed();
    t.numeroDocumento = long(numeroMovimentiMagazzino(txtNumeroDocumento->text()));
    t.serie = txtSerie->text().trimmed();
    t.dataDocumento = dataDi(txtDataDocumento);
    t.tipoCliFor = tipoCliFor_;
    t.codiceCliente = txtCodiceCliente->text().trimmed();
    t.ragioneSociale = txtRagioneSociale->text();
    t.valuta = txtCodValuta->text().trimmed();
    // The rate comes through cambioCaricato_, which was given the number as read when a stored
    // movement was loaded, and not straight from the formatted text of the box.
    t.cambio = cambioCaricato_.Numero(txtCambio);
    t.commesso = txtCodCommesso->text().trimmed();
    t.spese = Currency(numeroMovimentiMagazzino(txtSpese->Text()));
    t.funzionamento = funzionamento_;
    for (int i = 0; i < lstMovimenti->count(); ++i) {
        const QListWidgetItem &item = *lstMovimenti->item(i);
        RigaMovimento r = LeggiRiga(item.text());
        // For a line still recognised as a loaded one, quantity, value and multiplier are taken
        // from the record read. The line's columns hold formatted figures, so reading them back
        // could change a row nobody edited. The other fields come from the text.
        if (const QVariant mostrata = fc::RigaMemorizzata(item); mostrata.isValid()) {
            const RigaMovimento &caricata = righeCaricate_.at(mostrata.toLongLong());
            r.quantita = caricata.quantita;
            r.valore = caricata.valore;
            r.moltiplicatore = caricata.moltiplicatore;
        }
        // Such rows are noted by position, so i must equal the row's index in m.righe: a line
        // skipped in this loop would shift the marks onto the wrong rows.
        if (fc::NonCodificata(item, r.articolo))
            m.righeNonCodificate.insert(i);
        m.righe.append(r);
    }
    return m;
}

// Saves under the number on screen. The overload below does the work and also reports through its
// argument the number the movement ended up with.
bool frmMovimentiMagazzino::Salva_Record()
{
    long n = long(numeroMovimentiMagazzino(txtNumReg->text()));
    return Salva_Record(n);
}

bool frmMovimentiMagazzino::Salva_Record(long &n)
{
    // Corrected before the record is built: a zero rate is replaced by 1, the value used for a
    // movement in the account currency.
    if (numeroMovimentiMagazzino(txtCambio->Text()) == 0)
        txtCambio->setText(fc::FormattaCambio(1));
    Movimento m = MovimentoDallaFinestra();
    m.testata.numero = n;
    const EsitoSalvataggio esito = SalvaMovimento(m, hWnd(), Caption());
    // On any other outcome the fields, the rows and the changed flag stay as they are, so the user
    // can correct the data and try again.
    if (esito != EsitoSalvataggio::Salvato)
        return false;
    // The number is read back from the record after the save, so that the field and the caller's n
    // agree with what the record holds.
    n = m.testata.numero;
    txtNumReg->setText(QString::number(n));
    nuovo_ = false;
    modificato_ = false;
    return true;
}

// True means that the change is refused and the user has been told. Such a document can be opened
// and looked at here; saving, deleting and closing with a save all ask this first.
bool frmMovimentiMagazzino::rifiutaDocumento()
{
    if (!DocumentoConTestata(txtTipoDocumento->text()))
        return false;
    fc::Avviso(u"Documento con testata."_s + u'\r' + u"Per eseguire variazioni utilizzare il programma relativo."_s,
               forms::vbExclamation, Caption());
    return true;
}

void frmMovimentiMagazzino::cmdOk_Click()
{
    if (evasione()) {
        // No mandatory-field check: the evasion writes what the list holds.
        const long numeroOrdine = long(numeroMovimentiMagazzino(txtNumeroOrdine->text()));
        const QString serieOrdine = txtSerieOrdine->text();
        // The order's movement and causal are looked up now, at the moment of saving, and not
        // remembered from the load, so the save works with what is on file at this point. Both
        // must be read before the fields holding number and series are emptied.
        const long origine = GetMovimentoOrdine(numeroOrdine, serieOrdine, modalita_);
        const QString causale = GetCausaleOrdine(numeroOrdine, serieOrdine, modalita_);
        if (!AggiornaQtaEvasa(origine, causale)) {
            forms::Beep();
            fc::Avviso(u"Ho avuto problemi durante l'aggiornamento della quantità evasa! "_s, forms::vbExclamation, Caption());
            return;
        }
        // With the flag lowered and the fields emptied, Unload finds nothing unsaved and
        // Form_QueryUnload asks no question.
        modificato_ = false;
        lstMovimenti->clear();
        Azzera_Campi();
        Unload();
        return;
    }
    // The field the user is in is left first, as a click elsewhere would
    // leave it: a code it refuses (an unknown causal) stops the save.
    if (!LasciaCampoAttivo())
        return;
    if (rifiutaDocumento()) {
        modificato_ = false;
        return;
    }
    if (!Verifica_campi_obbligatori())
        return;
    if (!Salva_Record())
        return;
    // Back to the key stage for the next movement. The number is now empty, so giving it the focus
    // makes its entry handler propose the next one.
    Azzera_Campi();
    modalitaChiave();
    txtNumReg->setEnabled(true);
    txtNumReg->setFocus(Qt::OtherFocusReason);
    modificato_ = false;
}

void frmMovimentiMagazzino::cmdCancella_Click()
{
    if (rifiutaDocumento())
        return;
    // The second button, "No", is the default, so an Enter pressed without reading deletes
    // nothing.
    if (fc::Avviso(u"Cancellazione dati dall'archivio."_s + u'\r' + u"Vuoi cancellare?"_s, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2,
                   Caption())
        != forms::vbYes)
        return;
    if (!CancellaMovimento(long(numeroMovimentiMagazzino(txtNumReg->text())), hWnd(), Caption()))
        return;
    Azzera_Campi();
    modalitaChiave();
    txtNumReg->setEnabled(true);
    txtNumReg->setFocus(Qt::OtherFocusReason);
    modRete::RilasciaBlocchiDB();
}

void frmMovimentiMagazzino::cmdPulisci_Click()
{
    if (fc::Avviso(u"I dati sono stati modificati."_s + u'\r' + u"Vuoi pulire la videata senza salvare?"_s,
                   forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, Caption())
        != forms::vbYes)
        return;
    Azzera_Campi();
    modalitaChiave();
    txtNumReg->setEnabled(true);
    txtNumReg->setFocus(Qt::OtherFocusReason);
    modificato_ = false;
}

// Restoring means loading again: the window is emptied, the number put back, and the focus moved
// to the date, whose entry handler reads the stored movement. A number that is not on file has
// nothing to go back to, so the window returns to an empty key.
void frmMovimentiMagazzino::cmdRipristina_Click()
{
    if (fc::Avviso(u"I dati sono stati modificati."_s + u'\r' + u"Vuoi ripristinare?"_s, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2,
                   Caption())
        != forms::vbYes)
        return;
    // Both the text and the answer are taken before Azzera_Campi, which empties the number field.
    const QString numeroTesto = txtNumReg->text();
    const bool esiste = MovimentoEsiste(long(numeroMovimentiMagazzino(numeroTesto)));
    Azzera_Campi();
    modalitaChiave();
    txtNumReg->setEnabled(true);
    if (!esiste) {
        txtNumReg->setFocus(Qt::OtherFocusReason);
    } else {
        txtNumReg->setText(numeroTesto);
        txtDataRegistrazione->setFocus(Qt::OtherFocusReason);
    }
    modificato_ = false;
}

// Evasion windows are recognised by their captions. The two texts must stay identical to those
// Form_Load sets, or an open evasion would go unnoticed by callers such as ApriMovimento in the
// movement inquiry.
bool frmMovimentiMagazzino::EvasioneAperta()
{
    for (forms::Form *f : forms::Forms())
        if (f->Caption() == u"Carico da ordine"_s || f->Caption() == u"Scarico da impegno"_s)
            return true;
    return false;
}

// Runs the filter dialog and then the list, both modal, and takes the chosen line from
// codice_movimento_cercato. Cancelling the filter, or choosing nothing, leaves the window and its
// data as they were.
void frmMovimentiMagazzino::cmdVisMovimenti_Click()
{
    warehouse::FormChiamanteLista = this;
    fc::CursoreAttesa();
    auto *filtri = new frmFiltriMovimenti;
    filtri->Load();
    fc::CursoreNormale();
    filtri->ShowModal();
    if (warehouse::Filtri.Annullato()) {
        warehouse::FormChiamanteLista = nullptr;
        return;
    }
    // Set again for the list window, which writes its choice into the window this pointer names
    // and resets the pointer as it closes.
    warehouse::FormChiamanteLista = this;
    (new frmListaMovimenti)->ShowModal();
    warehouse::FormChiamanteLista = nullptr;
    const long scelto = NumeroDaLinea(codice_movimento_cercato);
    if (scelto == 0)
        return;
    txtNumReg->setEnabled(true);
    // Emptied before the number is written, because this clears the number field too. The movement
    // itself is not read yet: the focus stops on the number, and the load follows when the user
    // goes on to the date.
    Azzera_Campi();
    modalitaChiave();
    modificato_ = false;
    txtNumReg->setText(QString::number(scelto));
    txtNumReg->setFocus(Qt::OtherFocusReason);
}

// Returns the window to an empty key: header, rows, totals and everything remembered from a load.
// It ends with caricamento_ false whatever it was before, so it must not be called from inside a
// load.
void frmMovimentiMagazzino::Azzera_Campi()
{
    caricamento_ = true;
    for (QLineEdit *e : {txtNumReg, txtCodiceCausale, txtDescrizioneCausale, txtNumeroDocumento, txtSerie, txtCodiceCliente,
                         txtRagioneSociale, txtIndirizzo, txtCap, txtLocalita, txtProvincia, txtCodCommesso, txtRagCommesso,
                         txtNumeroListino, txtDescrizioneListino, txtCodValuta, txtDesValuta, txtScontoCliente, txtScontoCliente2,
                         txtScontoPagamento, txtNumeroOrdine, txtSerieOrdine})
        e->clear();
    txtSpese->setText(QString());
    txtTipoDocumento->setText(u"M"_s);
    RefreshDesDocumento();
    for (QLineEdit *d : {txtDataRegistrazione, txtDataDocumento, txtDataOrdine})
        d->clear();
    txtCambio->setText(fc::FormattaCambio(1));
    chkStorno->setChecked(false);
    lstMovimenti->clear();
    righeCaricate_.clear();
    cambioCaricato_.Svuota();
    dataCaricata_ = QDate();
    Azzera_campi_inserimento();
    totaleValore_ = Currency();
    totaleQuantita_ = 0;
    // An empty sign adds and subtracts nothing; the call is made to redraw the boxes with the
    // zeros set just above.
    AggiornaTotali(QString(), 0, Currency());
    nuovo_ = false;
    lblNuovo->clear();
    cmdCancella->setEnabled(false);
    // The leaving handlers are run on the now empty codes, so that what depends on them is reset
    // as well: currency, rate, decimals of the amounts and the disabled second discount.
    txtCodiceCliente_LostFocus();
    txtCodCommesso_LostFocus();
    txt2Sconto_LostFocus();
    caricamento_ = false;
    modificato_ = false;
}

// ---------------------------------------------------------------- rows

void frmMovimentiMagazzino::Azzera_campi_inserimento()
{
    for (QLineEdit *e : {txtCodiceArticolo, txtDescrizioneArticolo, txtUnitaMisura, txt1Sconto, txt2Sconto, txtDescrizioneArticolo2,
                         txtLotto, txtCodiceIva, txtEsistenza, txtDisponibilita})
        e->clear();
    txtQuantita->setText(QString());
    txtPrezzoUnitario->setText(QString());
    txtValore->setText(QString());
    // Multiplier 1 and no origin are the state of a plain new row. These values have no field on
    // screen, so leaving them would pass the last row's multiplier or its link to an order line on
    // to the next row unseen.
    moltiplicatore_ = u"1"_s;
    origine_ = false;
    numeroOrigine_ = 0;
    serieOrigine_.clear();
    rigaOrigine_ = 0;
    lblEsi->clear();
    lblDisp->clear();
    chkScorporoIva->setChecked(false);
    lstUnitaMisura->clear();
    lstUnitaMisura->hide();
    txtUnitaMisura->show();
    // Called once the fields are blank, so that the tracking starts from an empty row. The
    // remembered code and figures go with it; otherwise a new row with the same code would be
    // taken for the one brought back from the list.
    rigaInInserimento_.Svuotata();
    codiceRichiamato_.clear();
    rigaRiaperta_.reset();
    aggiornaOk();
}

// Gathers what determines a row's value: quantity, price, the row's two discounts, the two of the
// counterparty and the payment discount, in the order ValoreRiga and PrezzoDaValore are given
// them. Two such sets are compared to see whether anything has changed since a row was brought
// back.
frmMovimentiMagazzino::FigureRiga frmMovimentiMagazzino::figureRiga() const
{
    return {numeroMovimentiMagazzino(txtQuantita->Text()),
            numeroMovimentiMagazzino(txtPrezzoUnitario->Text()),
            {numeroMovimentiMagazzino(txt1Sconto->text()), numeroMovimentiMagazzino(txt2Sconto->text()),
             numeroMovimentiMagazzino(txtScontoCliente->text()), numeroMovimentiMagazzino(txtScontoCliente2->text()),
             numeroMovimentiMagazzino(txtScontoPagamento->text())}};
}

// Works out the value from the figures, except for a row brought back and left alone, which gets
// its stored value again. Its price was derived from that value and rounded: with two decimals,
// 10.00 for 3 pieces shows a price of 3.33, and 3 x 3.33 would turn the value into 9.99.
void frmMovimentiMagazzino::AggiornaValore()
{
    const FigureRiga f = figureRiga();
    if (rigaRiaperta_ && rigaRiaperta_->figure == f) {
        txtValore->setText(rigaRiaperta_->valore);
        return;
    }
    const double v = ValoreRiga(f.quantita, f.prezzo, f.sconti);
    txtValore->setText(valuta().isEmpty() ? fc::FormattaImportoValuta(v) : fc::FormattaImportoValuta(v, valuta()));
}

// The totals are running sums, so each row added, changed or removed has to pass through here with
// the figures of its line. Changing a row from 5 pieces to 8 is a "-" with 5 followed by a "+"
// with 8, and the quantity rises by 3.
void frmMovimentiMagazzino::AggiornaTotali(const QString &segno, double quantita, Currency valore)
{
    if (segno == u"+"_s) {
        totaleQuantita_ += quantita;
        totaleValore_ += valore;
    } else if (segno == u"-"_s) {
        totaleQuantita_ -= quantita;
        totaleValore_ -= valore;
    }
    double cambio = numeroMovimentiMagazzino(txtCambio->Text());
    fc::MostraCifre(*txtValoreTotale, fc::FormattaImportoValuta(totaleValore_.toDouble()));
    // The second box shows the same total converted with the rate now in the window; it is
    // refreshed when this method runs.
    fc::MostraCifre(*txtValoreTotaleConto, fc::FormattaImportoValuta(fc::ConvertiDaValuta(totaleValore_, cambio).toDouble()));
    fc::MostraCifre(*txtQuantitaTotale, fc::FormattaQuantita(totaleQuantita_));
}

void frmMovimentiMagazzino::txtCodiceArticolo_GotFocus()
{
    txtUnitaMisura->show();
    lstUnitaMisura->hide();
    lstUnitaMisura->clear();
}

// True while the entry fields hold a row taken from the list and its code has not been altered.
// Such a code is accepted without a lookup, and its leaving handler does not write registry data
// over the row's own.
bool frmMovimentiMagazzino::codiceDellaRigaRichiamata(const QString &codice) const
{
    return rigaInInserimento_.Richiamata() && !codiceRichiamato_.isEmpty() && codice == codiceRichiamato_;
}

bool frmMovimentiMagazzino::codiceArticoloValido()
{
    // True means that there is nothing to refuse, not that the article exists: an open search
    // list, a load in progress and a disabled field all pass here, and an empty code does so
    // below.
    if (mfc::RicercaInCorso || caricamento_ || !txtCodiceArticolo->isEnabled())
        return true;
    mfc::LostFocus_CodiceArticolo(*txtCodiceArticolo);
    const QString codice = txtCodiceArticolo->text().trimmed().toUpper();
    if (codice.isEmpty() || codiceDellaRigaRichiamata(codice))
        return true;
    try {
        return fc::EsisteArticolo(codice);
    } catch (const dao::DaoError &) {
        return true;   // the leaving check reads it again and tells the error
    }
}

void frmMovimentiMagazzino::rifiutaCodiceArticolo()
{
    fc::CursoreNormale();
    fc::Avviso(TestiCodici::ArticoloNonInArchivio, forms::vbExclamation, Caption() + TestiCodici::TitoloArticolo);
    txtCodiceArticolo->selectAll();
}

// For the field's own check, while the focus is still in it: the message and the selected text are
// enough. Commands use codiceArticoloPerComando, which also has to bring the focus back.
bool frmMovimentiMagazzino::codiceArticoloAccettato()
{
    if (codiceArticoloValido())
        return true;
    rifiutaCodiceArticolo();
    return false;
}

bool frmMovimentiMagazzino::codiceArticoloPerComando()
{
    if (codiceArticoloValido())
        return true;
    // In the field, its own check told the user as the press left it.
    const bool nelCampo = forms::ControlloInUso(*txtCodiceArticolo);
    // Whether the field was in use is read just above, before this line gives it the focus and
    // would make the answer yes in any case. It decides whether the user still has to be told.
    txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
    if (!nelCampo)
        rifiutaCodiceArticolo();
    else
        txtCodiceArticolo->selectAll();
    return false;
}

// Fills the entry fields from the article: descriptions, unit, price, discounts, VAT code, the
// choice between two units, and the stock. It runs when the field is left and is also called
// directly when Enter is pressed. A row brought back with its code unchanged is returned as it
// stands, before any of this.
void frmMovimentiMagazzino::txtCodiceArticolo_LostFocus()
{
    mfc::LostFocus_CodiceArticolo(*txtCodiceArticolo);
    const QString codice = txtCodiceArticolo->text().trimmed().toUpper();
    if (txtCodiceArticolo->text() != codice)
        txtCodiceArticolo->setText(codice);
    // The row brought back, its code as it came: accepted as it stands (a
    // row of a reading the registry does not hold included), nothing proposed
    // again over what the row holds.
    if (codiceDellaRigaRichiamata(codice))
        return;
    // What follows writes over the row brought back: its code is an ordinary
    // one from now on, looked up again when typed back.
    if (codice.isEmpty()) {
        codiceRichiamato_.clear();
        txtDescrizioneArticolo->clear();
        return;
    }
    try {
        fc::RecordLetto art(u"Anagrafica Articoli"_s, {codice});
        if (!art.trovato()) {
            // Left for another window, or for "Pulisci" or "Ripristina",
            // which ask their own question: the code waits in the field,
            // refused by any command that would take the row.
            if (fc::LasciatoSenzaConvalida(*txtCodiceArticolo))
                return;
            fc::CursoreNormale();
            fc::Avviso(TestiCodici::ArticoloNonInArchivio, forms::vbExclamation, Caption() + TestiCodici::TitoloArticolo);
            txtCodiceArticolo->setEnabled(true);
            txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
            txtCodiceArticolo->selectAll();
            return;
        }
        codiceRichiamato_.clear();
        txtDescrizioneArticolo->setText(art.testo(u"Descrizione articolo"_s));
        txtDescrizioneArticolo2->setText(art.testo(u"Descrizione articolo 2"_s));
        txtUnitaMisura->setText(art.testo(u"Unità di Misura"_s));
        const QString tipo = lblCliFor->text().left(1).toUpper();
        const QString controparte = txtCodiceCliente->text().trimmed();
        const QString listino = txtNumeroListino->text().trimmed();
        const double prezzo = fc::PrezzoDaListino(art.recordset(), codice, listino, prezzoProposto_, tipo, controparte);
        txtPrezzoUnitario->setText(fc::FormattaImportoValuta(prezzo, valuta(), true));
        // When the last prices are proposed for this counterparty, the discounts come from them
        // too; otherwise they are looked up through the list and the causal's price rule.
        if (fc::PropostaUltimiPrezzi(tipo, controparte)) {
            txt1Sconto->setText(fc::FormattaDecimali(fc::Sconto1UltimoPrezzo(tipo, controparte, codice), 2));
            txt2Sconto->setText(fc::FormattaDecimali(fc::Sconto2UltimoPrezzo(tipo, controparte, codice), 2));
        } else {
            txt1Sconto->setText(fc::FormattaDecimali(fc::Sconto1Listino(codice, listino, prezzoProposto_, tipo, controparte), 2));
            txt2Sconto->setText(fc::FormattaDecimali(fc::Sconto2Listino(codice, listino, prezzoProposto_, tipo, controparte), 2));
        }
        txtCodiceIva->setText(art.testo(u"Codice Iva"_s).trimmed());
        // The flag follows the price list. Once it is set, inserisciRiga and cmdVar_Click refuse
        // the row without a VAT code.
        chkScorporoIva->setChecked(!listino.isEmpty() && fc::ListinoIvaInclusa(listino));
        const vb::Variant m = art.valore(u"Moltiplicatore"_s);
        const double molt = m.isNull() ? 1 : m.toDouble();
        // A missing or zero multiplier becomes "1", so a row never multiplies its quantity by
        // nothing because the registry was left blank.
        moltiplicatore_ = molt == 0 ? u"1"_s : fc::FormattaCampo(vb::Variant(molt), dao::dbDouble).toString();
        const QString seconda = art.testo(u"Unità di Misura 2"_s).trimmed();
        if (!seconda.isEmpty()) {
            const double m2 = numeroMovimentiMagazzino(moltiplicatore_);
            // The price as the price box shows it, so that a click puts back
            // what is shown; both numbers whole, a multiplier longer than its
            // columns followed by a blank. The values go with the item: a
            // click takes them from there, not from the columns.
            auto voceUnita = [this](const QString &u, const QString &molt, double p) {
                const QString prezzo = fc::FormattaImportoValuta(p, valuta(), true);
                auto *i = new QListWidgetItem(u.leftJustified(2, u' ', true) + u' '
                                              + (molt.size() <= 14 ? molt.leftJustified(14, u' ') : molt + u' ')
                                              + prezzo.leftJustified(13, u' '));
                // Unit, multiplier and price in this fixed order; lstUnitaMisura_Click reads them
                // by position and ignores an item that does not hold exactly three.
                i->setData(kValoriUnita, QStringList{u.left(2).trimmed(), molt.trimmed(), prezzo.trimmed()});
                return i;
            };
            lstUnitaMisura->clear();
            lstUnitaMisura->addItem(voceUnita(txtUnitaMisura->text(), u"1"_s, prezzo));
            // The price of the second unit is the article's price divided by the multiplier: 12.00
            // with a multiplier of 6 gives 2.00. A zero multiplier leaves the price as it is
            // instead of dividing by it.
            lstUnitaMisura->addItem(voceUnita(seconda, moltiplicatore_, m2 != 0 ? prezzo / m2 : prezzo));
            lstUnitaMisura->setCurrentRow(0);
            txtUnitaMisura->hide();
            lstUnitaMisura->show();
        }
        modRete::RilasciaBlocchiDB();
        // Stock on hand and availability.
        fc::RecordLetto stock(u"Contabile Articoli"_s, {codice});
        if (stock.trovato()) {
            // Summed on the quantities' digits, as every figure of the stock.
            const fc::QuantitaContabile q = fc::LeggiQuantitaContabile([&](const QString &c) { return stock.valore(c); });
            const double esistenza = q.Esistenza(), disponibilita = q.Disponibilita();
            fc::MostraCifre(*txtEsistenza, vb::Format(esistenza, u"##,###,##0.00"_s), 14);
            fc::MostraCifre(*txtDisponibilita, vb::Format(disponibilita, u"##,###,##0.00"_s), 14);
            lblEsi->setText(txtUnitaMisura->text());
            lblDisp->setText(txtUnitaMisura->text());
        } else {
            txtEsistenza->clear();
            txtDisponibilita->clear();
            lblEsi->clear();
            lblDisp->clear();
        }
        modRete::RilasciaBlocchiDB();
        // When there are two units the focus goes to their list, so that the unit is settled
        // before quantity and price. This comes last, after both tables have been read and their
        // locks released.
        if (lstUnitaMisura->isVisible())
            lstUnitaMisura->setFocus(Qt::OtherFocusReason);
    } catch (const dao::DaoError &e) {
        fc::Avviso(u"Errore non gestito nell'accesso alla tabella anagrafica articoli, codice:"_s + QString::number(e.Number()),
                   forms::vbExclamation, Caption());
        fc::MessaggioStato(QString());
    }
}

// Enter takes the article in one step. The key does not move the focus, so neither the field's
// check nor its leaving handler has run: existence is tested here and the handler is called by
// hand. An unknown article gives a text on the status bar and leaves the fields alone.
void frmMovimentiMagazzino::txtCodiceArticolo_Invio()
{
    mfc::LostFocus_CodiceArticolo(*txtCodiceArticolo);
    const QString codice = txtCodiceArticolo->text().trimmed().toUpper();
    if (codice.isEmpty() || !fc::EsisteArticolo(codice)) {
        fc::MessaggioStato(u"Articolo inesistente."_s);
        return;
    }
    txtCodiceArticolo_LostFocus();
    AggiornaValore();
    txtQuantita->setText(fc::FormattaQuantita(1));
    AggiornaValore();
    // With the company setting on, the focus stops on the quantity, where the proposed 1 is
    // selected for overtyping. With it off, the row goes in with quantity 1 and the field is ready
    // for the next code.
    if (quantitaPerBarcode_) {
        txtQuantita->setFocus(Qt::OtherFocusReason);
        txtQuantita->txtValuta()->selectAll();
    } else {
        inserisciRiga();
        txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
        txtCodiceArticolo_GotFocus();
    }
}

// Takes unit, multiplier and price from the data attached to the item, since the columns of its
// text are made for display and may run together with a long multiplier.
void frmMovimentiMagazzino::lstUnitaMisura_Click()
{
    QListWidgetItem *i = lstUnitaMisura->currentItem();
    if (!i)
        return;
    const QStringList v = i->data(kValoriUnita).toStringList();
    if (v.size() != 3)
        return;
    txtUnitaMisura->setText(v[0]);
    moltiplicatore_ = v[1];
    txtPrezzoUnitario->setText(v[2]);
}

void frmMovimentiMagazzino::txt1Sconto_LostFocus()
{
    const double v = numeroMovimentiMagazzino(txt1Sconto->text());
    if (v > 100 || v < -100) {
        fc::Avviso(u"VALORE ERRATO!"_s, forms::vbExclamation, u"MOVIMENTI MAGAZZINO - Sconti"_s);
        txt1Sconto->setFocus(Qt::OtherFocusReason);
        txt1Sconto->selectAll();
        return;
    }
    if (!txt1Sconto->text().trimmed().isEmpty())
        txt1Sconto->setText(fc::FormattaDecimali(v, 2));
    mfc::LostFocus_Campo(*txt1Sconto);
    // The second discount depends on the first: a positive first one enables it and moves the
    // focus there, while zero or a negative one disables it. The value is worked out again in both
    // cases.
    if (v > 0) {
        txt2Sconto->setEnabled(true);
        txt2Sconto->setFocus(Qt::OtherFocusReason);
    } else {
        fc::DisabilitaPerTipo(*txt2Sconto);
    }
    AggiornaValore();
}

// Serves as the leaving handler and also as a clean-up after a row is cleared or the stage
// changes. A zero second discount is blanked and its field disabled; txt1Sconto_LostFocus and
// modalitaDati are the places that enable it.
void frmMovimentiMagazzino::txt2Sconto_LostFocus()
{
    const double v = numeroMovimentiMagazzino(txt2Sconto->text());
    if (v > 100 || v < -100) {
        fc::Avviso(u"VALORE ERRATO!"_s, forms::vbExclamation, u"MOVIMENTI MAGAZZINO - Sconti"_s);
        txt2Sconto->setFocus(Qt::OtherFocusReason);
        txt2Sconto->selectAll();
        return;
    }
    if (numeroMovimentiMagazzino(txt1Sconto->text()) == 0) {
        QPalette p = txt2Sconto->palette();
        p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        txt2Sconto->setPalette(p);
    }
    AggiornaValore();
    if (v == 0) {
        txt2Sconto->clear();
        fc::DisabilitaPerTipo(*txt2Sconto);
    } else if (!txt2Sconto->text().trimmed().isEmpty()) {
        txt2Sconto->setText(fc::FormattaDecimali(v, 2));
    }
}

void frmMovimentiMagazzino::txtCodiceIva_LostFocus()
{
    if (!mfc::RicercaInCorso)
        ivaValida();
}

bool frmMovimentiMagazzino::ivaValida()
{
    QString codice = txtCodiceIva->text().trimmed();
    // An empty VAT code passes here and is asked for only by the insertion of a row whose price
    // includes VAT. The code "-D" in the article field is exempt from this check, and
    // prezzoDaTasto offers no prices for it either.
    if (codice.isEmpty() || txtCodiceArticolo->text().trimmed() == u"-D"_s)
        return true;
    codice = vb::Format(qint64(numeroMovimentiMagazzino(codice)), u"000"_s);
    if (txtCodiceIva->text() != codice)
        txtCodiceIva->setText(codice);
    if (fc::EsisteCodiceIva(codice)) {
        AggiornaValore();
        return true;
    }
    fc::Avviso(TestiCodici::IvaInesistente, forms::vbExclamation, Caption() + TestiCodici::TitoloIva);
    txtCodiceIva->setFocus(Qt::OtherFocusReason);
    txtCodiceIva->selectAll();
    return false;
}

// rigaComposta with a message when the row does not fit its columns. The silent version is kept
// apart because the tracking set up in collega also calls it, and that must not open a box.
std::optional<QString> frmMovimentiMagazzino::rigaDaCampi(bool conOrigine)
{
    const std::optional<QString> linea = rigaComposta(conOrigine);
    if (!linea)
        fc::Avviso(u"Errore di OVERFLOW!"_s, forms::vbCritical, u"MOVIMENTI MAGAZZINO - Comando Inserimento"_s);
    return linea;
}

// Composes the list line from the entry fields, or gives nothing when ComponiRiga cannot fit them.
// conOrigine adds the link to an order's row: cmdVar_Click passes true to keep it on the row it
// changes, inserisciRiga passes false because a row it adds is a new one.
std::optional<QString> frmMovimentiMagazzino::rigaComposta(bool conOrigine) const
{
    RigaMovimento r;
    r.articolo = txtCodiceArticolo->text();
    r.descrizione = txtDescrizioneArticolo->text();
    r.unita = txtUnitaMisura->text();
    // Quantity and value are rounded before the line is composed, the first to the company's
    // decimals and the second to those of the currency, so that the line shows the figures that
    // will be totalled and saved.
    r.quantita = fc::ArrotondaDecimali(numeroMovimentiMagazzino(txtQuantita->Text()), fc::Contesto().DecimaliQuantita);
    r.valore = Currency(valuta().isEmpty() ? fc::ArrotondaValuta(numeroMovimentiMagazzino(txtValore->Text()))
                                           : fc::ArrotondaValuta(numeroMovimentiMagazzino(txtValore->Text()), valuta()));
    // The first item of the unit list is the base unit, whose multiplier is 1. It is selected
    // without a click when the list is filled, and moltiplicatore_ then holds the second unit's
    // number, so it cannot be used for this item.
    if (lstUnitaMisura->isVisible() && lstUnitaMisura->currentRow() == 0)
        r.moltiplicatore = 1;
    else
        r.moltiplicatore = numeroMovimentiMagazzino(moltiplicatore_);
    r.descrizione2 = txtDescrizioneArticolo2->text();
    r.lotto = txtLotto->text();
    r.codiceIva = txtCodiceIva->text();
    r.scorporoIva = chkScorporoIva->isChecked();
    if (conOrigine && origine_) {
        r.conOrigine = true;
        r.numeroOrigine = numeroOrigine_;
        r.serieOrigine = serieOrigine_;
        r.rigaOrigine = rigaOrigine_;
    }
    return ComponiRiga(r, valuta());
}

// Puts the entry fields into the list as a new line and prepares for the next one; false when the
// row is refused, with the fields left as they are. The article code is not looked up here, so
// callers verify it beforehand.
bool frmMovimentiMagazzino::inserisciRiga()
{
    if (txtCodiceArticolo->text().trimmed().isEmpty()) {
        forms::Beep();
        return false;
    }
    if (chkScorporoIva->isChecked() && txtCodiceIva->text().trimmed().isEmpty()) {
        fc::Avviso(u"Campo obbligatorio per prezzo iva inclusa."_s, forms::vbExclamation, Caption());
        txtCodiceIva->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const std::optional<QString> linea = rigaDaCampi(false);
    if (!linea)
        return false;
    const int selezionata = lstMovimenti->currentRow();
    if (importazione_) {
        importazione_->Aggiungi(*linea, selezionata);
    } else if (selezionata < 0 || selezionata == lstMovimenti->count() - 1) {
        lstMovimenti->addItem(*linea);
        lstMovimenti->setCurrentRow(lstMovimenti->count() - 1);
    } else {
        lstMovimenti->insertItem(selezionata, *linea);
        lstMovimenti->setCurrentRow(selezionata);
    }
    // The totals take the figures read back from the composed line, not those of the fields.
    // cmdVar_Click and cmdCanc_Click later subtract what they read from that same text, so
    // additions and subtractions cancel out exactly.
    const RigaMovimento r = LeggiRiga(*linea);
    AggiornaTotali(u"+"_s, r.quantita, r.valore);
    segnaModificato();
    Azzera_campi_inserimento();
    txt2Sconto_LostFocus();
    txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmMovimentiMagazzino::cmdIns_Click()
{
    if (codiceArticoloPerComando())
        inserisciRiga();
}

// Replaces the selected line with the entry fields. The checks that can refuse the row come before
// the totals are touched, so a refused change leaves both list and totals as they were.
void frmMovimentiMagazzino::cmdVar_Click()
{
    const int i = lstMovimenti->currentRow();
    if (txtCodiceArticolo->text().isEmpty() || i < 0) {
        forms::Beep();
        return;
    }
    if (!codiceArticoloPerComando())
        return;
    if (chkScorporoIva->isChecked() && txtCodiceIva->text().trimmed().isEmpty()) {
        fc::Avviso(u"Campo obbligatorio per prezzo iva inclusa."_s, forms::vbExclamation, Caption());
        txtCodiceIva->setFocus(Qt::OtherFocusReason);
        return;
    }
    const std::optional<QString> linea = rigaDaCampi(true);
    if (!linea)
        return;
    // The old figures must be read before setText overwrites the line; they leave the totals first
    // and the new ones are then added.
    const RigaMovimento vecchia = LeggiRiga(lstMovimenti->item(i)->text());
    AggiornaTotali(u"-"_s, vecchia.quantita, vecchia.valore);
    const RigaMovimento nuova = LeggiRiga(*linea);
    AggiornaTotali(u"+"_s, nuova.quantita, nuova.valore);
    lstMovimenti->item(i)->setText(*linea);
    lstMovimenti->setCurrentRow(i);
    segnaModificato();
    Azzera_campi_inserimento();
    txt2Sconto_LostFocus();
    txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
}

void frmMovimentiMagazzino::cmdCanc_Click()
{
    const int i = lstMovimenti->currentRow();
    if (i < 0) {
        forms::Beep();
    } else {
        // Read before the line is removed, as the totals need its figures.
        const RigaMovimento r = LeggiRiga(lstMovimenti->item(i)->text());
        AggiornaTotali(u"-"_s, r.quantita, r.valore);
        // takeItem only detaches the item and hands it over to the caller, so it has to be deleted
        // here.
        delete lstMovimenti->takeItem(i);
        segnaModificato();
        Azzera_campi_inserimento();
        txt2Sconto_LostFocus();
    }
    txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
}

// Brings the selected line back into the entry fields for editing. The line stays in the list and
// the totals do not change: "Var" replaces it, "Ins" adds a further line beside it.
void frmMovimentiMagazzino::lstMovimenti_DblClick()
{
    const int i = lstMovimenti->currentRow();
    if (i < 0) {
        forms::Beep();
        txtCodiceArticolo->setFocus(Qt::OtherFocusReason);
        return;
    }
    const RigaMovimento r = LeggiRiga(lstMovimenti->item(i)->text());
    txtCodiceArticolo->setText(r.articolo);
    txtDescrizioneArticolo->setText(r.descrizione);
    txtUnitaMisura->setText(r.unita);
    txtQuantita->setText(fc::FormattaQuantita(r.quantita));
    txtValore->setText(valuta().isEmpty() ? fc::FormattaImportoValuta(r.valore.toDouble())
                                          : fc::FormattaImportoValuta(r.valore.toDouble(), valuta()));
    moltiplicatore_ = fc::FormattaCampo(vb::Variant(r.moltiplicatore), dao::dbDouble).toString();
    txtDescrizioneArticolo2->setText(r.descrizione2);
    txtLotto->setText(r.lotto);
    txtCodiceIva->setText(r.codiceIva);
    chkScorporoIva->setChecked(r.scorporoIva);
    // The link to an order's row has no field on screen; it is kept in these members so that
    // cmdVar_Click can write it back into the changed line.
    origine_ = r.conOrigine;
    numeroOrigine_ = r.numeroOrigine;
    serieOrigine_ = r.serieOrigine;
    rigaOrigine_ = r.rigaOrigine;
    // The price that gives back the value with the discounts now in the
    // fields, whatever the sign of the quantity (a return netted in a load
    // has its own price); a row of no quantity leaves the price as it was.
    if (const std::optional<double> prezzo = PrezzoDaValore(r.valore.toDouble(), r.quantita, figureRiga().sconti))
        txtPrezzoUnitario->setText(fc::FormattaImportoValuta(*prezzo, valuta(), true));
    // Taken after the price has been written, so that it equals what figureRiga returns as long as
    // nothing is edited. AggiornaValore compares against it and puts the stored value back when
    // they match.
    rigaRiaperta_ = RigaRiaperta{figureRiga(), txtValore->Text()};
    rigaInInserimento_.Riempita(lstMovimenti->item(i));
    // Kept trimmed and in upper case, the form in which codiceDellaRigaRichiamata receives the
    // code it is compared with.
    codiceRichiamato_ = txtCodiceArticolo->text().trimmed().toUpper();
    aggiornaOk();
    txtQuantita->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- evasion of orders and commitments

void frmMovimentiMagazzino::txtSerieOrdine_GotFocus()
{
    // The first stage of an evasion: apart from series, number and "Esci", the inputs and buttons
    // are disabled until an order is found. As in modalitaChiave, the line edits inside numeric
    // boxes are left to their boxes.
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QListWidget *>(w)
            || qobject_cast<BoxNumerico *>(w) || qobject_cast<QPushButton *>(w)) {
            if (qobject_cast<QLineEdit *>(w) && qobject_cast<BoxNumerico *>(w->parentWidget()))
                continue;
            if (w != txtSerieOrdine && w != txtNumeroOrdine && w != cmdEsci)
                w->setEnabled(false);
        }
    for (QWidget *w : {static_cast<QWidget *>(txtSerieOrdine), static_cast<QWidget *>(txtNumeroOrdine), static_cast<QWidget *>(cmdEsci)})
        w->setEnabled(true);
    mfc::GotFocus_Campo(*txtSerieOrdine);
    fc::MessaggioStato(u" Digitare la serie dell'ordine/impegno di riferimento"_s);
}

void frmMovimentiMagazzino::txtNumeroOrdine_GotFocus()
{
    // "Esci" stays: closing the window never waits for a valid number.
    txtCodiceCausale->setEnabled(true);
    mfc::GotFocus_Campo(*txtNumeroOrdine);
    fc::MessaggioStato(u" Digitare il numero dell'ordine/impegno da evadere (F4=Lista documenti da evadere)"_s);
}

void frmMovimentiMagazzino::txtNumeroOrdine_F4()
{
    const std::optional<DocumentoScelto> scelto = ScegliDocumento(*txtNumeroOrdine, letteraOrigine(), Caption(), u"*"_s);
    // No document chosen: number and series stay as they were. A choice replaces both, the series
    // only when it comes with a number.
    if (!scelto)
        return;
    txtNumeroOrdine->setText(scelto->numero);
    if (!scelto->numero.isEmpty())
        txtSerieOrdine->setText(scelto->serie);
    txtNumeroOrdine->setFocus(Qt::OtherFocusReason);
}

// Returns 0 for anything that cannot be an order number: a blank field, a text that is not all
// digits, a negative number or one too large for the type.
long frmMovimentiMagazzino::numeroOrdine() const
{
    bool ok = false;
    const long n = txtNumeroOrdine->text().trimmed().toLong(&ok);
    return ok && n > 0 ? n : 0;
}

// The series as the key of the order tables wants it, exactly one character: a blank field gives a
// single space, and "A" gives "A".
QString frmMovimentiMagazzino::serieOrdine() const { return (txtSerieOrdine->text().trimmed() + u' ').left(1); }

// Opens the header of the order or commitment. A blank series may be stored as a space or as an
// empty string, so the second form is tried when the first finds nothing; the first record is
// closed before the other is opened. The result is never null, and callers ask it trovato().
std::unique_ptr<fc::RecordLetto> frmMovimentiMagazzino::testataOrdine(long numero) const
{
    const QString serie = serieOrdine();
    const QString tabella = impegno() ? u"Impegni da Clienti"_s : u"Ordini a Fornitori"_s;
    auto r = std::make_unique<fc::RecordLetto>(tabella, QVector<vb::Variant>{qint64(numero), serie});
    if (!r->trovato() && serie == u" "_s) {
        r.reset();
        r = std::make_unique<fc::RecordLetto>(tabella, QVector<vb::Variant>{qint64(numero), QString()});
    }
    return r;
}

// The check made while the number still has the focus. It looks for the header and releases the
// locks without filling any field; caricaRigheEvasione reads the header again once the focus has
// moved on.
bool frmMovimentiMagazzino::ordineTrovato()
{
    const long n = numeroOrdine();
    if (n == 0) {
        forms::Beep();
        return false;
    }
    const bool trovato = testataOrdine(n)->trovato();
    modRete::RilasciaBlocchiDB();
    if (!trovato) {
        forms::Beep();
        fc::Avviso(u"Ordine/Impegno non trovato"_s, forms::vbExclamation, Caption());
    }
    return trovato;
}

// Called by caricaRigheEvasione, not directly by the event. It copies the order's header into the
// window and returns true; otherwise it tells the user, puts the focus back on the number and
// returns false, with no rows loaded.
bool frmMovimentiMagazzino::txtNumeroOrdine_LostFocus()
{
    auto resta = [this] {
        txtNumeroOrdine->setFocus(Qt::OtherFocusReason);
        return false;
    };
    const long n = numeroOrdine();
    if (n == 0) {
        forms::Beep();
        return resta();
    }
    const QString serie = serieOrdine();
    std::unique_ptr<fc::RecordLetto> r = testataOrdine(n);
    if (!r->trovato()) {
        // The record is closed and the locks are released before the message, which may wait on
        // the user for any length of time.
        r.reset();
        modRete::RilasciaBlocchiDB();
        forms::Beep();
        fc::Avviso(u"Documento inesistente."_s, forms::vbExclamation, Caption());
        return resta();
    }
    const long movimento = GetNumeroMovimento(n, serie, letteraOrigine());
    // The number of the movement the order itself recorded, whose rows are to be loaded. It stays
    // in this field just until SetupControlliCarScar replaces it with the number of the new
    // movement. Zero means the order has no rows.
    txtNumReg->setText(QString::number(movimento));
    if (movimento == 0) {
        modRete::RilasciaBlocchiDB();
        fc::Avviso(u"Documento senza righi."_s, forms::vbExclamation, Caption());
        return resta();
    }
    caricamento_ = true;
    const vb::Variant data = r->valore(u"Data"_s);
    const QDate d = data.isNull() ? QDate() : data.toDate();
    scriviData(txtDataOrdine, d);
    scriviData(txtDataDocumento, d);
    txtNumeroListino->setText(r->testo(u"Numero Listino"_s));
    txtNumeroDocumento->setText(QString::number(n));
    txtSerie->setText(serie.trimmed());
    const QString tipo = r->testo(u"Tipo cli/for"_s).trimmed();
    // A type other than customer or supplier is held as "N", no counterparty.
    tipoCliFor_ = tipo == u"C"_s || tipo == u"F"_s ? tipo : u"N"_s;
    lblCliFor->setText(tipo == u"C"_s ? u"Cliente"_s : tipo == u"F"_s ? u"Fornitore"_s : QString());
    impostaRicercaControparte();
    txtCodiceCliente->setText(r->testo(u"Codice Cliente"_s));
    txtRagioneSociale->setText(r->testo(u"Ragione Sociale"_s));
    txtCodValuta->setText(r->testo(u"Codice valuta"_s));
    const double cambio = r->valore(u"Cambio"_s, 0.0).toDouble();
    txtCambio->setText(fc::FormattaCambio(cambio == 0 ? 1 : cambio));
    txtScontoCliente->setText(fc::FormattaDecimali(r->valore(u"Sconto (cliente)%"_s, 0.0), 2));
    txtScontoCliente2->setText(fc::FormattaDecimali(r->valore(u"Sconto2 (cliente)%"_s, 0.0), 2));
    txtScontoPagamento->setText(fc::FormattaDecimali(r->valore(u"Sconto Pagamento %"_s, 0.0), 2));
    // The window has one field for expenses, so transport and accessory expenses are added
    // together: 15.00 and 5.00 show as 20.00.
    const Currency spese = r->valore(u"Spese di trasporto"_s, Currency()).toCurrency()
                           + r->valore(u"Spese accessorie"_s, Currency()).toCurrency();
    txtSpese->setText(fc::FormattaImportoValuta(spese));
    txtCodCommesso->setText(r->testo(u"Commesso"_s));
    // The header's last field has been copied, so the record is closed and the locks released
    // before the handlers below open other tables.
    r.reset();
    modRete::RilasciaBlocchiDB();
    txtCodValuta_LostFocus();
    txtCambio->setEnabled(!txtCodValuta->text().trimmed().isEmpty());
    txtCodCommesso_LostFocus();
    scriviData(txtDataRegistrazione, QDate::currentDate());
    txtTipoDocumento->setText(u"M"_s);
    RefreshDesDocumento();
    chkStorno->setChecked(false);
    caricamento_ = false;
    return true;
}

// The second stage of an evasion, in a fixed order: header of the order, its rows, the causal of
// the new movement, then the state of a new movement. The header comes first because its discounts
// and currency are passed along when the rows are loaded.
void frmMovimentiMagazzino::caricaRigheEvasione()
{
    if (!txtNumeroOrdine_LostFocus())
        return;
    // Read now, because SetupControlliCarScar puts the new movement's number into the same field.
    const long movimento = long(numeroMovimentiMagazzino(txtNumReg->text()));
    OpzioniCaricamento opzioni{.modo = ModoCaricamento::Evasione,
                               .scontiTestata = {numeroMovimentiMagazzino(txtScontoCliente->text()), numeroMovimentiMagazzino(txtScontoCliente2->text()),
                                                 numeroMovimentiMagazzino(txtScontoPagamento->text())},
                               .valuta = valuta()};
    // MostraMovimento adds each row to the totals, so they are cleared before it runs.
    totaleValore_ = Currency();
    totaleQuantita_ = 0;
    caricamento_ = true;
    std::optional<Movimento> m;
    try {
        m = warehouse::CaricaMovimento(movimento, hWnd(), opzioni);
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(u"Errore non gestito, codice: "_s, e, forms::vbExclamation, Caption());
    }
    if (m)
        MostraMovimento(*m);
    // The causal is not typed in an evasion: it is derived from that of the order's own movement
    // and from the mode. CaricaDatiCausale then applies its rules, as for a typed one.
    txtCodiceCausale->setText(fc::CausaliDaEvasione(modalita_, CausaleMovimento(movimento)));
    CaricaDatiCausale();
    caricamento_ = false;
    // Raised before SetupControlliCarScar disables the number field. Disabling a focused field
    // makes it lose the focus, and without this flag its leaving handler, or the causal's entry
    // handler, could load the rows a second time.
    righeEvasioneCaricate_ = true;
    SetupControlliCarScar();
    // Loaded rows count as unsaved data, so closing the window asks about them.
    modificato_ = true;
    txtNumeroDocumento->setFocus(Qt::OtherFocusReason);
}

// Turns what came from the order into a new movement: today's dates, the next proposed number,
// generic type "M". The order's own date stays visible in txtDataOrdine. What identifies the order
// and its counterparty is then locked, and the document data, the entry fields and the list are
// opened for editing.
void frmMovimentiMagazzino::SetupControlliCarScar()
{
    scriviData(txtDataRegistrazione, QDate::currentDate());
    scriviData(txtDataDocumento, QDate::currentDate());
    txtNumReg->setText(QString::number(fc::NumeroMovimentoProposto()));
    nuovo_ = true;
    txtTipoDocumento->setText(u"M"_s);
    RefreshDesDocumento();
    for (QWidget *w : {static_cast<QWidget *>(txtNumeroOrdine), static_cast<QWidget *>(txtSerieOrdine),
                       static_cast<QWidget *>(txtCodiceCliente), static_cast<QWidget *>(txtNumeroListino),
                       static_cast<QWidget *>(lblListino), static_cast<QWidget *>(lblCliFor), static_cast<QWidget *>(chkStorno),
                       static_cast<QWidget *>(txtCodiceCausale), static_cast<QWidget *>(txtNumReg)})
        w->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(txtNumeroDocumento), static_cast<QWidget *>(txtSerie),
                       static_cast<QWidget *>(txtDataDocumento), static_cast<QWidget *>(txtDataRegistrazione),
                       static_cast<QWidget *>(txtCodiceArticolo), static_cast<QWidget *>(txtQuantita),
                       static_cast<QWidget *>(txtPrezzoUnitario), static_cast<QWidget *>(txt1Sconto),
                       static_cast<QWidget *>(txtValore), static_cast<QWidget *>(lblTestataMovimenti),
                       static_cast<QWidget *>(lstMovimenti), static_cast<QWidget *>(cmdIns), static_cast<QWidget *>(cmdVar),
                       static_cast<QWidget *>(cmdCanc), static_cast<QWidget *>(cmdOk), static_cast<QWidget *>(cmdEsci)})
        w->setEnabled(true);
}

// Only the exact text "SCARICO IMPEGNO" selects a commitment, letter "I"; any other mode is taken
// as an order, letter "O". GetCausaleOrdine makes the same choice, and the two must agree or
// number and causal would come from different documents.
long frmMovimentiMagazzino::GetMovimentoOrdine(long n, const QString &serie, const QString &modalita) const
{
    return GetNumeroMovimento(n, serie, modalita == u"SCARICO IMPEGNO"_s ? u"I"_s : u"O"_s);
}

QString frmMovimentiMagazzino::GetCausaleOrdine(long n, const QString &serie, const QString &modalita) const
{
    return GetCausaleDocumento(n, serie, modalita == u"SCARICO IMPEGNO"_s ? u"I"_s : u"O"_s);
}

// Saves the lines now in the list as the evasion of the given movement. A false result makes
// cmdOk_Click warn the user and keep the window open with its data.
bool frmMovimentiMagazzino::AggiornaQtaEvasa(long movimentoOrigine, const QString &causaleOrigine)
{
    // An order or commitment deleted meanwhile (0) leaves the lines a plain load or unload.
    Movimento m = MovimentoDallaFinestra();
    return SalvaEvasione(m, movimentoOrigine, causaleOrigine, modalita_, hWnd(), Caption());
}

// F4 opens the price picker for this article and counterparty; F5 opens the article's list prices.
// Without a code, or with the code "-D", there is nothing to price and the key just beeps.
void frmMovimentiMagazzino::prezzoDaTasto(int tasto)
{
    const QString codice = txtCodiceArticolo->text().trimmed();
    if (codice.isEmpty() || codice == u"-D"_s) {
        forms::Beep();
        return;
    }
    const QString tipo = lblCliFor->text().left(1).toUpper();
    const QString controparte = txtCodiceCliente->text().trimmed();
    if (tasto == forms::vbKeyF4) {
        if (!DocumentiVendita::ApriListaPrezzi(*this, codice, txtDescrizioneArticolo->text(), tipo, controparte))
            forms::Beep();
        return;
    }
    if (!DocumentiVendita::ApriPrezziListino(codice)) {
        forms::Beep();
        return;
    }
    // The article is read after the list-price window has been opened, not before, and the price
    // is then proposed under the same list and rule as when the code was first entered.
    fc::RecordLetto art(u"Anagrafica Articoli"_s, {codice});
    if (art.trovato())
        txtPrezzoUnitario->setText(fc::FormattaImportoValuta(
            fc::PrezzoDaListino(art.recordset(), codice, txtNumeroListino->text().trimmed(), prezzoProposto_, tipo, controparte),
            valuta(), true));
}
