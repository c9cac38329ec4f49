/*
 * Builds the filter frame shared by the windows that work on price lists in batch and drives it
 * from typing to the run. The constructor creates the fields and hands each code field its lookup
 * and its leave check; a leave check normalises the code, reads its record and fills the
 * description beside it or refuses the code. A derived window adds its own frames above the
 * filters and may create the operation frames, whose widgets Operazioni later reads. For a run,
 * Filtri settles the fields and returns them, LimitiInOrdine compares the article bounds, and
 * Esegui calls the work while Stato shows the code in progress.
 */
#include "FinestraListini.h"
#include "CampiPrezzo.h"
#include "CodiceArticolo.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "PiedeFinestra.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "dao.h"
#include "sqlfunctions.h"
#include "prompter.h"
#include <QApplication>
#include <QComboBox>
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

// The underline only marks the label as a link. What opens the lookup is the constructor passing
// the same label as `etichetta` of the field, under the same flag, so the two must stay in step.
QLabel *Collegamento(QWidget *genitore, const char *nome, const char *testo, bool collegamento)
{
    QLabel *l = Etichetta(genitore, nome, testo);
    if (collegamento) {
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

// The texts in `t` are used only while the constructor runs. The handlers installed here capture
// widgets, flags and `this`, never `t`, which may be gone by the time they are called.
FinestraListini::FinestraListini(const QString &nome, const QString &caption, const TestiFiltri &t, const char *annulla)
    : forms::Form(nome)
{
    setCaption(caption);
    auto *v = new QVBoxLayout(this);
    // An empty container is put into the layout before the filters, so what a derived window adds
    // after this constructor still stands above them.
    centro_ = new QWidget(this);
    new QVBoxLayout(centro_);
    centro_->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(centro_);

    articoloSilenzioso_ = t.articoloSilenzioso;
    fraFiltri = new QGroupBox(QString::fromUtf8(t.cornice), this);
    fraFiltri->setObjectName(QStringLiteral("fraFiltri"));
    auto *g = new QGridLayout(fraFiltri);
    QLabel *lblDa = Collegamento(fraFiltri, "lblDaCodiceArticolo", t.da, t.collegamenti);
    QLabel *lblA = Collegamento(fraFiltri, "lblACodiceArticolo", t.a, t.collegamenti);
    QLabel *lblGruppo = Collegamento(fraFiltri, "lblCodiceGruppo", t.gruppo, t.collegamenti);
    QLabel *lblSotto = Collegamento(fraFiltri, "lblCodiceSottogruppo", t.sottogruppo, t.collegamenti);
    QLabel *lblForn = Collegamento(fraFiltri, t.etichettaFornitore, t.fornitore, t.collegamenti);
    txtDaCodiceArticolo = CampoConDescrizione(fraFiltri, "txtDaCodiceArticolo", kLunghezzaDigitata, "txtDaDescrizioneArticolo",
                                              &txtDaDescrizioneArticolo);
    txtACodiceArticolo = CampoConDescrizione(fraFiltri, "txtACodiceArticolo", kLunghezzaDigitata, "txtADescrizioneArticolo",
                                             &txtADescrizioneArticolo);
    txtCodiceGruppo = CampoConDescrizione(fraFiltri, "txtCodiceGruppo", 2, "txtDescrizioneGruppo", &txtDescrizioneGruppo);
    txtCodiceSottogruppo = CampoConDescrizione(fraFiltri, "txtCodiceSottogruppo", 3, "txtDescrizioneSottogruppo", &txtDescrizioneSottogruppo);
    txtCodiceFornitore = CampoConDescrizione(fraFiltri, "txtCodiceFornitore", 6, "txtRagioneSocialeFornitore", &txtRagioneSocialeFornitore);
    int r = 0;
    // Only the first element names std::tuple; the others convert to that type, so each row must
    // keep the order label, code, description. The r++ sits in the last call because the three
    // widgets share one row.
    for (auto [l, c, d] : {std::tuple{lblDa, txtDaCodiceArticolo, txtDaDescrizioneArticolo}, {lblA, txtACodiceArticolo, txtADescrizioneArticolo},
                           {lblGruppo, txtCodiceGruppo, txtDescrizioneGruppo}, {lblSotto, txtCodiceSottogruppo, txtDescrizioneSottogruppo},
                           {lblForn, txtCodiceFornitore, txtRagioneSocialeFornitore}}) {
        g->addWidget(l, r, 0);
        g->addWidget(c, r, 1);
        g->addWidget(d, r++, 2);
    }
    v->addWidget(fraFiltri);

    // The name given to the second button also picks its caption: "cmdEsci" reads Esci, any other
    // name reads Annulla.
    const bool esci = qstrcmp(annulla, "cmdEsci") == 0;
    const PiedeFinestra piede = CreaPiede(*this, v, QString::fromUtf8(t.testoOk), QString::fromLatin1(t.ok),
                                          esci ? QStringLiteral("&Esci") : QStringLiteral("&Annulla"), QString::fromLatin1(annulla));
    cmdOk = piede.ok;
    cmdAnnulla = piede.annulla;
    stbStato = piede.stato;
    stbPannello = piede.pannello;

    // Article codes: an additional code becomes its article, then sought.
    for (bool da : {true, false}) {
        QLineEdit *c = da ? txtDaCodiceArticolo : txtACodiceArticolo;
        QLineEdit *d = da ? txtDaDescrizioneArticolo : txtADescrizioneArticolo;
        mfc::CampoCodice codice;
        codice.campo = c;
        // With `collegamenti` off the field gets no label, so the lookup is not tied to the
        // label's text.
        codice.etichetta = t.collegamenti ? (da ? lblDa : lblA) : nullptr;
        codice.ricerca = mfc::Metodo(&clsRicerca::F4Articoli);
        codice.suggerimento = da ? t.suggerimentoDa : t.suggerimentoA;
        codice.convalida = [this, c, d, da] { convalidaArticolo(c, d, da); };
        mfc::ImpostaCampoCodice(codice);
    }
    // The group list answers "GG SSS": the group, and the sub-group when
    // there is one; both fields take their part, whichever field asked.
    for (bool sotto : {false, true}) {
        mfc::CampoCodice codice;
        codice.campo = sotto ? txtCodiceSottogruppo : txtCodiceGruppo;
        codice.etichetta = t.collegamenti ? (sotto ? lblSotto : lblGruppo) : nullptr;
        codice.suggerimento = sotto ? QStringLiteral(" Digitare il Codice Sottogruppo Merc. degli articoli da stampare (F4 = Lista)")
                                    : t.suggerimentoGruppo;
        // The answer is cut by position: "02 015" gives group "02" from the first two characters
        // and sub-group "015" from the three after the space, while "02" alone gives an empty
        // sub-group. The part of the field that asked is returned, the other part is written here
        // directly. An empty answer goes back before either field is touched.
        codice.ricerca = [this, sotto](clsRicerca &s, const QString &testo, const QString &db) {
            const QString risposta = s.F4Gruppi(testo, db, QString());
            if (risposta.trimmed().isEmpty())
                return risposta;
            const QString gruppo = risposta.left(2).trimmed(), sottogruppo = risposta.mid(3, 3).trimmed();
            // The group is written before any check of the sub-group, because convalidaSottogruppo
            // takes the first half of its key from this field.
            txtCodiceGruppo->setText(gruppo);
            if (sotto) {
                convalidaGruppo();
                return sottogruppo;
            }
            // A group chosen without a sub-group empties the old sub-group and its description,
            // which would otherwise go on narrowing the selection under another group.
            if (sottogruppo.isEmpty()) {
                txtCodiceSottogruppo->clear();
                txtDescrizioneSottogruppo->clear();
            } else {
                txtCodiceSottogruppo->setText(sottogruppo);
                convalidaSottogruppo();
            }
            return gruppo;
        };
        codice.convalida = [this, sotto] { sotto ? convalidaSottogruppo() : convalidaGruppo(); };
        mfc::ImpostaCampoCodice(codice);
    }
    mfc::CampoCodice fornitore;
    fornitore.campo = txtCodiceFornitore;
    fornitore.etichetta = t.collegamenti ? lblForn : nullptr;
    fornitore.ricerca = [](clsRicerca &s, const QString &t, const QString &db) { return s.F4CliFor(t, db, QStringLiteral("F")); };
    fornitore.suggerimento = QStringLiteral(" Digitare il Codice del Fornitore degli articoli da stampare (F4 = Lista)");
    fornitore.numerico = true;
    fornitore.convalida = [this] { convalidaFornitore(); };
    mfc::ImpostaCampoCodice(fornitore);
}

// Frames appear from top to bottom in the order of the calls, all above the filters.
void FinestraListini::Aggiungi(QWidget *sopra) { centro_->layout()->addWidget(sopra); }

// Returns the code field and hands the description back through `des`, which is written without a
// check and so must not be null. Neither widget is placed in a layout here; the caller does that.
QLineEdit *FinestraListini::CampoConDescrizione(QWidget *genitore, const char *codice, int lunghezza, const char *descrizione,
                                                QLineEdit **des)
{
    *des = Casella(genitore, descrizione, 0, false);
    return Casella(genitore, codice, lunghezza);
}

// The hint is captured by value, since the handler runs long after the caller's string may have
// gone. `indice` counts from 0 in `voci`.
QComboBox *FinestraListini::Combo(QWidget *genitore, const char *nome, const QStringList &voci, int indice, const QString &suggerimento)
{
    auto *c = new QComboBox(genitore);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(voci);
    c->setCurrentIndex(indice);
    forms::eventi(c).GotFocus = [suggerimento] { fc::MessaggioStato(suggerimento); };
    return c;
}

void FinestraListini::Form_Load()
{
    fc::MessaggioStato(QStringLiteral(" Pronto"));
    FunzioniComuni::CentraForm(*this);
    mfc::ImpostaControlliForm(*this, 315);
}

void FinestraListini::Form_Unload(bool &)
{
    fc::MessaggioStato(QStringLiteral("Pronto"));
}

// The check stored here runs later and keeps the two field pointers, so both fields must live as
// long as the window can call it. An empty code is accepted and leaves the description empty.
void FinestraListini::ImpostaListino(QLineEdit *codice, QLineEdit *descrizione, QLabel *etichetta, const QString &suggerimento)
{
    mfc::CampoCodice c;
    c.campo = codice;
    c.etichetta = etichetta;
    c.ricerca = mfc::Metodo(&clsRicerca::F4Listini, QStringLiteral("L"));
    c.suggerimento = suggerimento;
    c.numerico = true;
    c.convalida = [this, codice, descrizione] {
        const QString testo = codice->text().trimmed();
        // Emptied before anything is read, so a code that is refused or could not be looked up
        // never keeps the description of the previous one.
        descrizione->clear();
        if (testo.isEmpty()) {
            codice->clear();
            return;
        }
        const QString listino = CodiceListino(testo);
        codice->setText(listino);
        fc::CursoreClessidraTemporaneo clessidra;
        try {
            fc::RecordLetto r(QStringLiteral("Anagrafica Listini"), {listino});
            if (r.trovato()) {
                descrizione->setText(r.testo(QStringLiteral("Descrizione Listino")));
                return;
            }
        } catch (const dao::DaoError &e) {
            // A failed read is not a missing list: the error is shown and the check ends without
            // the refusal below, leaving the code as formatted and the focus where it is.
            fc::ErroreNonGestito(QStringLiteral("Errore non gestito. Codice: "), e.Number(), forms::vbCritical, QStringLiteral("Attenzione!"));
            return;
        }
        rifiutaCampo(codice, QStringLiteral("CODICE LISTINO non in archivio.\r\rPremi [F4] per l'elenco dei listini caricati ..."),
                     QStringLiteral("PREZZI DI LISTINO - Numero listino"));
    };
    mfc::ImpostaCampoCodice(c);
}

// The message comes first, then the optional emptying, then focus and selection, so the user
// returns to a field ready to be overtyped. The answer is false in every case.
bool FinestraListini::rifiutaCampo(QLineEdit *campo, const QString &testo, const QString &titolo, bool svuota)
{
    // The list check calls this with its hourglass object still in scope, so the normal pointer is
    // set before the message waits for the user.
    fc::CursoreNormale();
    fc::Avviso(testo, forms::vbExclamation, titolo);
    if (svuota)
        campo->clear();
    campo->setFocus(Qt::OtherFocusReason);
    fc::SelezionaTesto(*campo);
    return false;
}

// The typed text is reduced to an article code before the search, and the field is rewritten only
// when the result differs, since setText would reset the cursor, the selection and the undo
// history. An empty code passes as no bound.
void FinestraListini::convalidaArticolo(QLineEdit *codice, QLineEdit *descrizione, bool primo)
{
    const QString c = CodiceDaDigitato(codice->text()).trimmed().toUpper();
    if (c != codice->text())
        codice->setText(c);
    descrizione->clear();
    if (c.isEmpty())
        return;
    fc::RecordLetto r(QStringLiteral("Anagrafica Articoli"), {c});
    // A record alone is not enough: the code must also pass CodiceAmmesso. When the window is set
    // to be silent, a code failing either test stays with an empty description, with a beep for
    // the first bound and nothing for the second.
    if (CodiceAmmesso(c) && r.trovato())
        descrizione->setText(r.testo(QStringLiteral("Descrizione articolo")));
    else if (articoloSilenzioso_) {
        if (primo)
            forms::Beep();
    } else
        rifiutaCampo(codice, QStringLiteral("CODICE ARTICOLO non in archivio!"), QStringLiteral("STAMPA - Codice articolo"));
}

void FinestraListini::convalidaGruppo()
{
    const QString c = txtCodiceGruppo->text().trimmed().toUpper();
    if (c != txtCodiceGruppo->text())
        txtCodiceGruppo->setText(c);
    txtDescrizioneGruppo->clear();
    if (c.isEmpty())
        return;
    // The table is keyed by group and sub-group together. A single space as second part selects
    // the record of the group itself, so "ab" is sought as "AB" plus " "; an empty string there
    // would be a different key.
    fc::RecordLetto r(QStringLiteral("Gruppi Merceologici"), {c, QStringLiteral(" ")});
    if (r.trovato())
        txtDescrizioneGruppo->setText(r.testo(QStringLiteral("Descrizione")));
    else
        rifiutaCampo(txtCodiceGruppo, QStringLiteral("CODICE GRUPPO MERCEOLOGICO non in archivio!"), QStringLiteral("STAMPA - Gruppo merceologico"));
}

// The key is the group field as it stands plus this code, so the group must be in place before
// this runs. The same sub-group code can exist under one group and be missing under another.
void FinestraListini::convalidaSottogruppo()
{
    const QString c = txtCodiceSottogruppo->text().trimmed().toUpper();
    if (c != txtCodiceSottogruppo->text())
        txtCodiceSottogruppo->setText(c);
    txtDescrizioneSottogruppo->clear();
    if (c.isEmpty())
        return;
    fc::RecordLetto r(QStringLiteral("Gruppi Merceologici"), {txtCodiceGruppo->text(), c});
    // Unlike the other refusals, this one empties the field after the message, so leaving it again
    // takes the empty path and the user is not held there.
    if (r.trovato())
        txtDescrizioneSottogruppo->setText(r.testo(QStringLiteral("Descrizione")));
    else
        rifiutaCampo(txtCodiceSottogruppo, QStringLiteral("CODICE SOTTOGRUPPO MERCEOLOGICO non in archivio!"),
                     QStringLiteral("STAMPA - Sottogruppo merceologico"), true);
}

void FinestraListini::convalidaFornitore()
{
    QString c = txtCodiceFornitore->text().trimmed();
    // The code is padded to six digits, the form used as key: "42" becomes "000042". Text that is
    // not a number converts to 0 and gives "000000", which the next test treats like an empty
    // field, clearing it without a message.
    if (!c.isEmpty())
        c = QStringLiteral("%1").arg(c.toLongLong(), 6, 10, QLatin1Char('0'));
    txtRagioneSocialeFornitore->clear();
    if (c.isEmpty() || c == QStringLiteral("000000")) {
        txtCodiceFornitore->clear();
        return;
    }
    txtCodiceFornitore->setText(c);
    try {
        fc::RecordLetto r(QStringLiteral("Anagrafica Fornitori"), {c});
        if (r.trovato()) {
            txtRagioneSocialeFornitore->setText(r.testo(QStringLiteral("Ragione Sociale")));
            return;
        }
    } catch (const dao::DaoError &e) {
        // As with the lists, a read error does not pull the focus back: the padded code stays, its
        // description empty.
        fc::Avviso(QStringLiteral("Errore nell'accesso alla tabella ANAGRAFICA FORNITORI\rCodice errore = ") + QString::number(e.Number()),
                   forms::vbExclamation, Caption());
        fc::MessaggioStato(QString());
        return;
    }
    rifiutaCampo(txtCodiceFornitore, QStringLiteral("CODICE FORNITORE non in archivio!"), QStringLiteral("STAMPA - Codice fornitore"));
}

// Works on the fields themselves and reads them back for the answer, so the user sees the very
// values the run receives. With `limiti` false empty bounds stay empty. The values are returned by
// position, so their order must follow the members of FiltriArticoli. No code is looked up here.
FiltriArticoli FinestraListini::Filtri(bool limiti)
{
    for (QLineEdit *e : {txtDaCodiceArticolo, txtACodiceArticolo, txtCodiceGruppo, txtCodiceSottogruppo, txtCodiceFornitore})
        e->setText(e->text().trimmed());
    if (limiti) {
        txtDaCodiceArticolo->setText(CodiceDa(txtDaCodiceArticolo->text()));
        txtACodiceArticolo->setText(CodiceA(txtACodiceArticolo->text()));
    }
    return {txtDaCodiceArticolo->text(), txtACodiceArticolo->text(), txtCodiceGruppo->text(), txtCodiceSottogruppo->text(),
            txtCodiceFornitore->text()};
}

bool FinestraListini::LimitiInOrdine(const FiltriArticoli &f)
{
    // Lengths are passed in bytes, so they must come from the UTF-8 arrays and not from the
    // strings: "CAFFÈ" has 5 characters but 6 bytes.
    const QByteArray da = f.daCodice.toUtf8(), a = f.aCodice.toUtf8();
    // The upper bound is the first argument, so a negative result means it sorts before the lower
    // one: from "B10" to "A20" is refused. Equal bounds pass and select a single code, and an
    // empty bound leaves nothing to compare.
    if (da.isEmpty() || a.isEmpty() || dao::sqlfunctions::compareText(a.constData(), int(a.size()), da.constData(), int(da.size())) >= 0)
        return true;
    fc::Avviso(QStringLiteral("Valore inferiore al precedente!"), forms::vbExclamation, Caption() + QStringLiteral(" - a codice articolo"));
    txtACodiceArticolo->setFocus(Qt::OtherFocusReason);
    return false;
}

void FinestraListini::Rifiuta(const Rifiuto &r)
{
    fc::CursoreNormale();
    // The title depends on the style: a plain vbOKOnly message has none, the others use the
    // refusal's own title or, when that is empty, the window's caption.
    fc::Avviso(r.testo, r.stile, r.stile == forms::vbOKOnly ? QString() : r.titolo.isEmpty() ? Caption() : r.titolo);
    if (QWidget *w = Controllo(r.campo))
        w->setFocus(Qt::OtherFocusReason);
}

void FinestraListini::Stato(const QString &testo)
{
    stbPannello->setText(testo);
    // The bar is drawn again at most every 50 ms: a run of many rows spends
    // its time writing, not painting.
    if (!ultimoStato_.isValid() || ultimoStato_.elapsed() >= 50) {
        stbPannello->repaint();
        ultimoStato_.restart();
    }
}

// An answer of 0 is a completed run that counted nothing, distinct from the empty optional of an
// engine error, so callers must test the optional and not its number. Only DaoError is caught;
// other exceptions pass through to the caller.
std::optional<int> FinestraListini::Esegui(const std::function<int(const Avanzamento &)> &lavoro)
{
    fc::CursoreClessidraTemporaneo clessidra;
    // Makes the first progress text of this run paint at once, whatever time has passed since the
    // previous run.
    ultimoStato_.invalidate();
    try {
        return lavoro([this](const QString &codice) { Stato(QStringLiteral("Codice elabor.:") + codice); });
    } catch (const dao::DaoError &e) {
        stbPannello->clear();
        fc::ErroreNonGestito(QStringLiteral("Errore non gestito. Codice: "), e.Number(), forms::vbCritical, Caption());
        return std::nullopt;
    }
}

} // namespace articles

namespace articles {

// Sets cmbArrotonda, which Operazioni reads without a null check. A window that calls Operazioni
// must first have called both this and CreaOperazioni.
QGroupBox *FinestraListini::CreaArrotondamento(QWidget *genitore, const QString &suggerimento)
{
    auto *f = new QGroupBox(QStringLiteral("Arrotonda prezzo alle .. "), genitore);
    cmbArrotonda = Combo(f, "cmbArrotonda", VociArrotondamento(), kArrotondamentoIniziale, suggerimento);
    (new QVBoxLayout(f))->addWidget(cmbArrotonda);
    return f;
}

QWidget *FinestraListini::CreaOperazioni(QWidget *genitore, int voci, bool decimali3)
{
    auto *w = new QWidget(genitore);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto *prezzo = new QGroupBox(QStringLiteral("Variazione al prezzo"), w);
    auto *gp = new QGridLayout(prezzo);
    cmbAuDiPr = Combo(prezzo, "cmbAuDiPr", VociOperazioniPrezzo(voci), 0, QStringLiteral(" Selezionare il tipo di variazione al prezzo"));
    txtVarPrezzo = Casella(prezzo, "txtVarPrezzo", 14);
    txtVarPrezzo->setAlignment(Qt::AlignRight);
    lblPercPrezzi = Etichetta(prezzo, "lblPercPrezzi", "");
    gp->addWidget(cmbAuDiPr, 0, 0, 1, 3);
    gp->addWidget(Etichetta(prezzo, "Label21", "L."), 1, 0);
    gp->addWidget(txtVarPrezzo, 1, 1);
    gp->addWidget(lblPercPrezzi, 1, 2);
    // The list index is compared directly with the operation constants, so the order of the
    // entries must match them. Choices outside these four leave the sign as it is.
    connect(cmbAuDiPr, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i == AumentoValore || i == DiminuzValore)
            lblPercPrezzi->clear();
        else if (i == AumentoPercentuale || i == DiminuzPercentuale)
            lblPercPrezzi->setText(QStringLiteral("%"));
    });
    forms::Eventi &ev = forms::eventi(txtVarPrezzo);
    // A local copy of the pointer lets the handlers capture the field alone instead of the whole
    // window.
    QLineEdit *v = txtVarPrezzo;
    if (decimali3) {
        ev.GotFocus = [v] {
            fc::MessaggioStato(QStringLiteral(" Variazione del prezzo"));
            mfc::GotFocus_Decimali3(*v);
        };
        ev.KeyPress = [v](int &k) { mfc::KeyPress_Decimali3(*v, k); };
        ev.KeyDown = [v](int &k, int) { mfc::KeyDown_Decimali3(*v, k); };
        ev.LostFocus = [v] { mfc::LostFocus_Decimali3(*v); };
    } else {
        ev.GotFocus = [v] {
            fc::MessaggioStato(QStringLiteral(" Variazione del prezzo"));
            mfc::GotFocus_Campo(*v);
        };
        // Digits, Backspace and one comma.
        ev.KeyPress = [v](int &k) {
            // The comma is settled here and never reaches the digit filter. In "12,5" a second
            // comma beeps and its key is zeroed; the first one is let through unchanged.
            if (k == ',') {
                if (v->text().contains(QLatin1Char(','))) {
                    forms::Beep();
                    k = 0;
                }
                return;
            }
            mfc::KeyPress_Numeri(*v, k);
        };
        ev.LostFocus = [v] {
            mfc::LostFocus_Campo(*v);
            // Rewrites the text from its numeric value with at most 15 significant digits and no
            // trailing zeros. QString::number writes a point, hence the replacement: a value of
            // 7.5 is shown as "7,5".
            v->setText(QString::number(mfc::ConvertiNumero(v->text()), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
        };
    }
    h->addWidget(prezzo);

    auto *sconti = new QGroupBox(QStringLiteral("Variazione agli sconti"), w);
    auto *gs = new QGridLayout(sconti);
    // Pass 0 builds the first discount and pass 1 the second; the last statements of the loop
    // store each pair in its members, which stay null until then.
    for (int i = 0; i < 2; ++i) {
        QComboBox *c = Combo(sconti, i ? "cmbVarSc2" : "cmbVarSc1", VociOperazioniSconto(), 0,
                             i ? QStringLiteral(" Selezionare il tipo di variazione al secondo sconto")
                               : QStringLiteral(" Selezionare il tipo di variazione al primo sconto"));
        QLineEdit *s = Casella(sconti, i ? "txtSconto2" : "txtSconto1", 6);
        ImpostaCampoPercentuale(s, i ? QStringLiteral("Percentuale per il secondo sconto") : QStringLiteral("Percentuale per il primo sconto"));
        gs->addWidget(new QLabel(i ? QStringLiteral("Sconto 2") : QStringLiteral("Sconto 1"), sconti), i, 0);
        gs->addWidget(c, i, 1);
        gs->addWidget(s, i, 2);
        gs->addWidget(new QLabel(QStringLiteral("%"), sconti), i, 3);
        (i ? cmbVarSc2 : cmbVarSc1) = c;
        (i ? txtSconto2 : txtSconto1) = s;
    }
    h->addWidget(sconti);
    return w;
}

// The operations are passed on as plain list indexes, so reordering the entries of a list without
// its constants would change what is applied to the prices. Values are converted from the text at
// the moment of the call.
OperazioniListino FinestraListini::Operazioni() const
{
    OperazioniListino o;
    o.prezzo = cmbAuDiPr->currentIndex();
    o.variazione = vb::Currency(mfc::ConvertiNumero(txtVarPrezzo->text()));
    o.sconto1 = cmbVarSc1->currentIndex();
    o.valoreSconto1 = mfc::ConvertiNumero(txtSconto1->text());
    o.sconto2 = cmbVarSc2->currentIndex();
    o.valoreSconto2 = mfc::ConvertiNumero(txtSconto2->text());
    o.arrotonda = cmbArrotonda->currentIndex();
    return o;
}

// Each call links one widget to the next, so the pairs must be set from first to last. Two widgets
// in `primi` plus the seven here make nine stops and eight links. The description fields are left
// out of the chain.
void FinestraListini::OrdineTab(const QList<QWidget *> &primi)
{
    QList<QWidget *> ordine = primi;
    ordine << txtDaCodiceArticolo << txtACodiceArticolo << txtCodiceGruppo << txtCodiceSottogruppo << txtCodiceFornitore << cmdOk << cmdAnnulla;
    for (int i = 1; i < ordine.size(); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);
}

} // namespace articles
