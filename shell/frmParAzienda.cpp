/*
 * Edits the single record of company parameters in one window of frames. costruisci() makes the
 * controls and queues in passi_ the steps that show each value and write it back. Form_Load fills
 * the lists, then Carica_Parametri runs the reading halves in queue order; Salva_Parametri runs
 * the writing halves and reloads the company context. Some steps depend on earlier ones, so the
 * order of the queue matters. modificato_ records that something was changed; some handlers set it
 * unconditionally, which is why loading clears it at the end.
 */
#include "frmParAzienda.h"
#include "BoxNumerico.h"
#include "Campo.h"
#include "ColonneAdattabili.h"
#include "Contesto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "ParametriAzienda.h"
#include "Shell.h"
#include "modRete.h"
#include "prompter.h"
#include "common/Testi.h"
#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <cmath>

using FunzioniComuni::Contesto;
namespace mfc = ModFormattazioneCampi;
namespace pa = ParametriAzienda;

namespace {

using FunzioniComuni::CR;
// Decodes the literal as UTF-8. Some of these strings are field names with accents, such as
// "Decimali quantità", so the source has to stay in UTF-8 or the record's fields would not be
// found.
QString u(const char *s) { return QString::fromUtf8(s); }

// A code field of the family that looks its code up in a table and shows its
// description beside it.
struct Famiglia {
    // The table searched through its primary key, and the field of that table shown in the
    // description box.
    QString tabella, descrizione;
    // With 3 digits a typed 7 is looked up as 007; the currencies use 2, so there it becomes 07.
    int cifre;                      // width of the code, filled with zeros
    QString nonTrovato, titolo;     // the message, and what follows the caption in its title
    // Loading runs the same checks as leaving a field. With false, a stored code that is missing
    // from its table is reported during the load but does not pull the focus to its field; with
    // true it does.
    bool focusInCaricamento;        // the focus goes back also while the window is loading
    QString errore;                 // the start of the unexpected-error message
    bool idleDopoErrore;
};

// Each family differs in its messages and in how it treats the focus, while the lookup itself is
// written once, in the codice lambda of costruisci().
const Famiglia kCausali{u("Causali di Magazzino"), u("Descrizione Causale"), 3, u("Codice causale di magazzino non in archivio."),
                        u(" - Codice causale"), false, u("Errore non gestito. Codice: "), false};
const Famiglia kPagamenti{u("Pagamenti"), u("Descrizione Pagamento"), 3, u("Codice pagamento non in archivio."), QString(), true,
                          u("Errore nell'accesso alla tabella pagamenti\rCodice errore: "), false};
const Famiglia kIva{u("Codici Iva"), u("Descrizione Iva"), 3, u("Codice Iva inesistente!"), QString(), false, u("Errore non gestito. Codice: "), false};
const Famiglia kValute{u("Valute"), u("Descrizione Valuta"), 2, u("Codice valuta non in archivio!"), u(" - Codice valuta"), true,
                       u("Errore non gestito. Codice di errore: "), true};

// The room around and between the frames, inside a frame, between its rows,
// between a label and its box and before the second pair of a line: the
// frames lie close together so that a maximised window shows them all.
constexpr int kMargineColonne = 1;
// These margins and gaps are in pixels and are shared by all the frames, so a change here moves
// every row of the window and may push the last frames out of view.
constexpr int kMargineLati = 3;
constexpr int kTraCornici = 1;
const QMargins kMarginiCornice(4, 0, 4, 0);
constexpr int kTraRighe = 0;
constexpr int kTraCaselle = 3;
constexpr int kTraCoppie = 8;
// An option wider than this stands on a line of its own (two options of a
// line fit in a column of frames at 1366x768).
constexpr int kLargaOpzione = 215;

// Adds a status-bar hint to the GotFocus handler the widget already has: the old handler is
// captured and runs after the message. A handler assigned to GotFocus after this call replaces
// both, so such a handler must show the hint itself.
void suggerimento(QWidget *w, const QString &testo)
{
    forms::Eventi &ev = forms::eventi(w);
    ev.GotFocus = [testo, entra = ev.GotFocus] {
        FunzioniComuni::MessaggioStato(testo);
        if (entra)
            entra();
    };
}

} // namespace

// ---------------------------------------------------------------- construction

frmParAzienda::frmParAzienda()
    : FinestraRecordUnico(QStringLiteral("frmParAzienda"), QStringLiteral("Parametri azienda"), QStringLiteral(" Parametri azienda"),
                          QStringLiteral(" Pronto"), QStringLiteral("Tabella Azienda"))
{
    // The colour dialog is reached through this member, so scegliColore() depends only on a
    // function that takes an owner and a starting colour and returns the choice.
    dlgColore = [](QWidget *owner, const QColor &iniziale) { return QColorDialog::getColor(iniziale, owner); };
    ImpostaPulsanteCancel(cmdEsci);   // Escape leaves, through the closing's question
    costruisci();
}

// Appends one step to the queue used by both loading and saving. leggi must be callable, because
// Carica_Parametri calls it without testing it; scrivi may be empty, and Salva_Parametri then
// skips it.
void frmParAzienda::aggiungi(std::function<void(dao::Recordset &)> leggi, std::function<void(dao::Recordset &)> scrivi)
{
    passi_.push_back({std::move(leggi), std::move(scrivi)});
}

// Builds the whole window in one pass. The lambdas at the top are small factories for frames, rows
// and fields; then come the frames, then the steps that tie controls to record fields, and the
// widths at the end. The order of creation has effects of its own: it gives the default Tab order,
// and the order of the steps is the order of loading and saving.
void frmParAzienda::costruisci()
{
    QWidget *sfondo = this->sfondo();
    // The frames in the order they are filled, in three columns that stand
    // side by side where the width gives them room (maximised), one under
    // the other where it does not; frames close together. The columns begin
    // at "Parametri di stampa" and at "Enasarco": so each is as tall as a
    // maximised window's view at 1366x768 shows.
    auto *colonne = new ColonneAdattabili(sfondo);
    colonne->setContentsMargins(kMargineLati, kMargineColonne, kMargineLati, kMargineColonne);
    colonne->setSpacing(kTraCornici);
    // A frame's caption on its top line: the rows begin right under it.
    sfondo->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 7px; padding-top: 7px; }"
                                         "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0 2px; }"));
    QVBoxLayout *colonna = nullptr;
    // Starts a new column and makes it the target of the next frames. cornice adds to whatever
    // colonna points at, so this has to be called at least once before the first frame is made.
    const auto nuovaColonna = [&] {
        colonna = new QVBoxLayout;
        colonna->setContentsMargins(QMargins());
        colonna->setSpacing(kTraCornici);
        colonne->addLayout(colonna);
    };
    nuovaColonna();

    // Makes a frame with a grid inside and adds it to the current column. Columns 0 to 2 of the
    // grid hold label, control and companion; column 3 only takes up the spare width.
    const auto cornice = [&](const QString &nome, const QString &titolo) {
        auto *g = new QGroupBox(titolo, sfondo);
        g->setObjectName(nome);
        // With no caption there is nothing to leave room for, so the top margin and padding set by
        // the shared style sheet are removed for this frame.
        if (titolo.isEmpty())
            g->setStyleSheet(QStringLiteral("QGroupBox { margin-top: 0px; padding-top: 0px; }"));
        auto *l = new QGridLayout(g);
        l->setContentsMargins(kMarginiCornice);
        l->setVerticalSpacing(kTraRighe);
        l->setHorizontalSpacing(kTraCaselle);
        l->setColumnStretch(3, 1);   // the room left over after the rows, not in their labels
        colonna->addWidget(g);
        return g;
    };
    // The unchecked cast holds because frames are made only by cornice, which gives each a
    // QGridLayout. A frame with another kind of layout must not be passed to the helpers below.
    const auto griglia = [](QGroupBox *g) { return static_cast<QGridLayout *>(g->layout()); };
    // A label and a control on the next row of a frame (and what stands beside it).
    const auto riga = [&](QGroupBox *g, QWidget *etichetta, QWidget *w, QWidget *accanto = nullptr) {
        QGridLayout *l = griglia(g);
        // rowCount() is the first row after those in use, so calls add rows from top to bottom. A
        // QGridLayout reports at least one row even when empty, so these rows begin at 1 and row 0
        // is free for the layouts some frames place there explicitly.
        const int r = l->rowCount();
        if (etichetta)
            l->addWidget(etichetta, r, 0);
        // Without a companion the control spans columns 1 and 2, so it lines up with the rows that
        // have a description box beside the code.
        l->addWidget(w, r, 1, 1, accanto ? 1 : 2);
        if (accanto)
            l->addWidget(accanto, r, 2);
    };
    // A label and its control on the next row of a frame, and on the same
    // line what follows them (a second label and its control, ...).
    const auto linea = [&](QGroupBox *g, QWidget *etichetta, std::initializer_list<QWidget *> controlli) {
        // The controls go into a horizontal box that occupies a single grid row. A QLabel after
        // the first control is taken as the start of a new pair and gets extra space before it.
        QGridLayout *l = griglia(g);
        const int r = l->rowCount();
        auto *h = new QHBoxLayout;
        h->setContentsMargins(QMargins());
        h->setSpacing(kTraCaselle);
        bool primo = true;
        for (QWidget *w : controlli) {
            // a little more room before the label of the next pair
            if (!primo && qobject_cast<QLabel *>(w))
                h->addSpacing(kTraCoppie);
            h->addWidget(w);
            primo = false;
        }
        h->addStretch();
        if (etichetta)
            l->addWidget(etichetta, r, 0);
        // With a label the controls take columns 1 and 2; with none they start at column 0 and
        // take all three.
        l->addLayout(h, r, etichetta ? 1 : 0, 1, etichetta ? 2 : 3);
    };
    // Only the user's changes mark the parameters (not a value the window writes).
    const auto modifica = [this] {
        if (forms::ModificaDellUtente())
            modificato_ = true;
    };
    // Fields: the standard look, the hint, the modified flag.
    const auto testo = [&](QGroupBox *g, const QString &nome, int lunghezza, const QString &hint) {
        // Base of the text fields below: the factories that call it can replace KeyPress or the
        // focus handlers afterwards, but leave Change alone so that the field still marks the
        // parameters as modified.
        QLineEdit *e = shell::campoTesto(g, nome, lunghezza, hint);
        forms::eventi(e).Change = modifica;
        return e;
    };
    const auto cifre = [&](QGroupBox *g, const QString &nome, int lunghezza, const QString &hint) {
        QLineEdit *e = testo(g, nome, lunghezza, hint);
        // Keys pass through the numeric filter, which receives the key by reference and can alter
        // it.
        forms::eventi(e).KeyPress = [e](int &k) { mfc::KeyPress_Numeri(*e, k); };
        return e;
    };
    // Numbers edited as they are typed: percentages, or three decimals.
    using Procedura = void (*)(QWidget &);
    using Tasto = void (*)(QWidget &, int &);
    // Makes a field whose entering, keys and leaving are handled by the four functions given. The
    // percentages and the three-decimal numbers differ only in that set of functions and in their
    // length.
    const auto numero = [&](QGroupBox *g, const QString &nome, int lunghezza, const QString &hint, Procedura entra, Tasto giu, Tasto premuto,
                            Procedura esce) {
        QLineEdit *e = testo(g, nome, lunghezza, hint);
        forms::Eventi &ev = forms::eventi(e);
        // This assignment replaces the GotFocus handler the field was created with, so the hint is
        // shown again here before the field is prepared for editing.
        ev.GotFocus = [e, hint, entra] {
            FunzioniComuni::MessaggioStato(hint);
            entra(*e);
        };
        ev.KeyDown = [e, giu](int &k, int) { giu(*e, k); };
        ev.KeyPress = [e, premuto](int &k) { premuto(*e, k); };
        ev.LostFocus = [e, esce] { esce(*e); };
        return e;
    };
    const auto percentuale = [&](QGroupBox *g, const QString &nome, const QString &hint) {
        return numero(g, nome, 6, hint, mfc::GotFocus_Percentuale, mfc::KeyDown_Percentuale, mfc::KeyPress_Percentuale, mfc::LostFocus_Percentuale);
    };
    const auto decimali3 = [&](QGroupBox *g, const QString &nome, int lunghezza, const QString &hint) {
        return numero(g, nome, lunghezza, hint, mfc::GotFocus_Decimali3, mfc::KeyDown_Decimali3, mfc::KeyPress_Decimali3, mfc::LostFocus_Decimali3);
    };
    // Dates use a field with its own mask and a fixed width, and that width also keeps them out of
    // the sizing loop at the end of costruisci().
    const auto data = [&](QGroupBox *g, const QString &nome, const QString &hint) {
        QLineEdit *e = shell::campoData(g, nome);
        e->setFixedWidth(90);
        suggerimento(e, hint);
        forms::eventi(e).Change = modifica;
        return e;
    };
    const auto descrizione = [&](QGroupBox *g, const QString &nome, int lunghezza) {
        // Disabled because the text is only the result of a lookup: it is filled by the check of
        // the code beside it and is not written to the record.
        QLineEdit *e = shell::campoTesto(g, nome, lunghezza);
        e->setEnabled(false);
        return e;
    };
    // A check box of frame `g`, on its next row unless the caller places it.
    const auto casella = [&](QGroupBox *g, const QString &nome, const QString &didascalia, const QString &hint, bool aggiungi = true) {
        // The aggiungi parameter hides the member function of the same name inside this lambda.
        // Pass false when the box goes into a layout of its own, otherwise it would be placed
        // twice.
        auto *c = new QCheckBox(didascalia, g);
        c->setObjectName(nome);
        suggerimento(c, hint);
        forms::eventi(c).Click = modifica;
        if (aggiungi)
            griglia(g)->addWidget(c, griglia(g)->rowCount(), 0, 1, 3);
        return c;
    };
    // An editable list also needs Change, since typed text does not pass through a choice from the
    // list.
    const auto lista = [&](QGroupBox *g, const QString &nome, bool modificabile) {
        auto *c = new QComboBox(g);
        c->setObjectName(nome);
        c->setEditable(modificabile);
        forms::eventi(c).Click = modifica;
        if (modificabile)
            forms::eventi(c).Change = modifica;
        return c;
    };

    // --- the fields as the record holds them: shown, and written back
    const auto comeTesto = [this](QLineEdit *e, const QString &campo, bool taglia) {
        // The text is shown as formatted from the field and written back as typed, or without
        // outer spaces when taglia is true. The lambdas capture the control's pointer by value, so
        // the control must already exist when the step is queued.
        aggiungi([e, campo](dao::Recordset &rs) { e->setText(FunzioniComuni::FormattaCampo(rs(campo)).toString()); },
                 [e, campo, taglia](dao::Recordset &rs) { rs(campo) = taglia ? e->text().trimmed() : e->text(); });
    };
    // Ties a number to its field in one of two ways. With formattato the value is shown through
    // FormattaCampo and written with ScriviNumero; without it the plain value is shown and the
    // text is converted on the way back. The two halves must use the same mode.
    const auto comeNumero = [this](QLineEdit *e, const QString &campo, bool formattato) {
        aggiungi(
            [e, campo, formattato](dao::Recordset &rs) {
                e->setText(formattato ? FunzioniComuni::FormattaCampo(rs(campo)).toString()
                                      : FunzioniComuni::ValoreCampo(rs(campo), QString()).toString());
            },
            [e, campo, formattato](dao::Recordset &rs) {
                if (formattato)
                    FunzioniComuni::ScriviNumero(rs(campo), e->text());
                else
                    rs(campo) = mfc::ConvertiNumero(e->text());
            });
    };
    const auto comeData = [this](QLineEdit *e, const QString &campo) {
        // Writing goes through DataDaMaschera rather than the raw text, since the field holds a
        // mask. Verifica_campi_obbligatori refuses incomplete dates.
        aggiungi([e, campo](dao::Recordset &rs) { e->setText(FunzioniComuni::FormattaCampo(rs(campo)).toString()); },
                 [e, campo](dao::Recordset &rs) { rs(campo) = FunzioniComuni::DataDaMaschera(*e); });
    };
    const auto comeSiNo = [this](QCheckBox *c, const QString &campo) {
        aggiungi([c, campo](dao::Recordset &rs) { c->setChecked(rs(campo).Value().toBool()); },
                 [c, campo](dao::Recordset &rs) { rs(campo) = c->isChecked(); });
    };
    // The record stores a code while the list works with positions, and the two are translated
    // through voci. It is captured by reference, so the list passed in must live as long as the
    // window; a temporary would leave the steps with a dangling reference.
    const auto comeLista = [this](QComboBox *c, const QString &campo, const pa::Lista &voci) {
        aggiungi([c, campo, &voci](dao::Recordset &rs) { c->setCurrentIndex(pa::IndiceDaCodice(voci, rs(campo).Value())); },
                 [c, campo, &voci](dao::Recordset &rs) { rs(campo) = pa::CodiceDaIndice(voci, c->currentIndex()); });
    };

    // --- the code fields: F4, the label, F5, the check of the code on leaving
    const auto codice = [&](QGroupBox *g, const QString &nome, const QString &etichetta, const QString &nomeEtichetta, int lunghezza,
                            QLineEdit *desc, const Famiglia &f, mfc::MetodoRicerca ricerca, const QString &voce, const QString &hint,
                            bool pagamento = false) {
        // No length limit: letters typed are the text the list searches for.
        QLineEdit *e = testo(g, nome, 32767, hint);
        // The label is a link and is handed to the field's setup together with the box, so that
        // both lead to the same search.
        QLabel *l = shell::etichettaCollegamento(g, nomeEtichetta, etichetta);
        // The width follows the length of the code, not the length of the text allowed: 3
        // characters give 64 pixels and 2 give 48.
        e->setFixedWidth(lunghezza * 16 + 16);
        riga(g, l, e, desc);
        // Collects what ImpostaCampoCodice needs: the field and its label, the search to run, the
        // menu entry, the hint and the check of the code. All of it is set before the call below.
        mfc::CampoCodice c;
        c.campo = e;
        c.etichetta = l;
        c.ricerca = std::move(ricerca);
        c.voceMenu = voce;
        c.suggerimento = hint;
        c.numerico = true;
        // Checks the code typed and shows its description. The family f is captured by value, so
        // the check does not depend on the caller's variables; desc and e are owned by the frame
        // and live as long as the window.
        c.convalida = [this, e, desc, f, pagamento] {
            QString t = e->text().trimmed();
            // The code is padded before the search because the key holds it with its zeros: 7
            // becomes 007 for a causal and 07 for a currency. Text that does not convert to a
            // number counts as 0.
            if (!t.isEmpty())
                t = QStringLiteral("%1").arg(t.toLongLong(), f.cifre, 10, QLatin1Char('0'));
            e->setText(t);
            // An empty code is allowed: the old description is cleared and no table is opened.
            if (t.isEmpty()) {
                desc->clear();
                return;
            }
            // Brings the user back to a code that was not found, with the text selected so that
            // typing replaces it. While the record is loading the focus moves only for the
            // families that ask for it.
            const auto rimanda = [e, f] {
                FunzioniComuni::AbilitaPerTipo(*e);
                FunzioniComuni::SelezionaTesto(*e);
                if (f.focusInCaricamento || !mfc::CaricamentoInCorso)
                    e->setFocus();
            };
            FunzioniComuni::CursoreAttesa();
            try {
                dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(f.tabella, dao::dbOpenTable);
                // Seek works on the index chosen just before it, so the order of these two calls
                // matters; NoMatch then tells whether the code exists.
                rs.Index(QStringLiteral("PrimaryKey"));
                rs.Seek(QStringLiteral("="), {t});
                if (rs.NoMatch()) {
                    // The wait cursor is taken away before the message, otherwise it would stay on
                    // while the user reads it.
                    FunzioniComuni::CursoreNormale();
                    forms::Beep();
                    forms::MsgBox(f.nonTrovato, forms::vbExclamation, Caption() + f.titolo);
                    rimanda();
                } else {
                    // The unchanged test looks at the text the field had when entered,
                    // before the focus is given back to it.
                    if (!pagamento || !mfc::LostFocus_Invariato(*e))
                        desc->setText(rs(f.descrizione).Value().toString());
                    // Only the cash payment field asks for this: a payment that exists but is not
                    // of type CO is refused with its own message, and the focus returns to the
                    // field. Its description may already be shown by then.
                    if (pagamento && rs(QStringLiteral("Tipo Pagamento")).Value().toString() != QLatin1String("CO")) {
                        FunzioniComuni::CursoreNormale();
                        forms::Beep();
                        forms::MsgBox(QStringLiteral("Inserire pagamento CONTANTI."), forms::vbExclamation, Caption());
                        FunzioniComuni::AbilitaPerTipo(*e);
                        FunzioniComuni::SelezionaTesto(*e);
                        e->setFocus();
                    }
                }
                rs.Close();
                modRete::RilasciaBlocchiDB();
                FunzioniComuni::CursoreNormale();
            } catch (const dao::DaoError &err) {
                // The exception skipped the release on the normal path, so the read locks are let
                // go here before the message waits for the user.
                modRete::RilasciaBlocchiDB();
                FunzioniComuni::CursoreNormale();
                forms::Beep();
                forms::MsgBox(f.errore + QString::number(err.Number()), forms::vbExclamation, Caption());
                if (f.idleDopoErrore)
                    FunzioniComuni::MessaggioStato(QString());
            }
        };
        // Change is assigned after this call so that the modified flag is kept whatever handlers
        // the setup installs.
        mfc::ImpostaCampoCodice(c);
        forms::eventi(e).Change = modifica;
        // Returns the box and its label together; the callers unpack them into two members with
        // std::tie.
        return std::pair{e, l};
    };
    // Wraps a clsRicerca method into the form in which a code field stores its search.
    const auto metodo = [](auto m) { return mfc::Metodo(m); };

    // ============ Frame1(0): fiscal year
    Frame1[0] = cornice(QStringLiteral("Frame1(0)"), QString());
    txtAnnoCorrente = cifre(Frame1[0], QStringLiteral("txtAnnoCorrente"), 4, u(" Indicare l'anno dell'esercizio corrente"));
    txtMeseChiusuraFiscale = cifre(Frame1[0], QStringLiteral("txtMeseChiusuraFiscale"), 2, u(" Inserire il mese di chiusura fiscale dell'esercizio"));
    txtInizioAnnoFiscale = data(Frame1[0], QStringLiteral("txtInizioAnnoFiscale"), u(" Digitare la Data di inizio dell'anno fiscale dell'azienda"));
    linea(Frame1[0], new QLabel(u("Anno corrente"), Frame1[0]),
          {txtAnnoCorrente, new QLabel(u("Mese chiusura fiscale"), Frame1[0]), txtMeseChiusuraFiscale});
    riga(Frame1[0], new QLabel(u("Inizio anno fiscale"), Frame1[0]), txtInizioAnnoFiscale);
    // A year below 1930 is refused and the focus comes back: 1929 gives the message, 1930 is
    // accepted. The start of the fiscal year is recomputed only from an accepted year.
    forms::eventi(txtAnnoCorrente).LostFocus = [this] {
        FunzioniComuni::MessaggioStato(QString());
        mfc::LostFocus_Colore(*txtAnnoCorrente);
        if (mfc::ConvertiNumero(txtAnnoCorrente->text()) < 1930) {
            forms::Beep();
            forms::MsgBox(QStringLiteral("Anno non valido!"), forms::vbExclamation, Caption());
            txtAnnoCorrente->setFocus();
            return;
        }
        CalcolaInizioAnnoFiscale();
    };
    forms::eventi(txtMeseChiusuraFiscale).LostFocus = [this] {
        mfc::LostFocus_Colore(*txtMeseChiusuraFiscale);
        // The month is normalised to two digits, so 3 becomes 03, while 0 or 13 empties the box.
        // No message appears here; Verifica_campi_obbligatori checks the month again before a
        // save.
        const int mese = int(mfc::ConvertiNumero(txtMeseChiusuraFiscale->text()));
        txtMeseChiusuraFiscale->setText(mese < 1 || mese > 12 ? QString() : QStringLiteral("%1").arg(mese, 2, 10, QLatin1Char('0')));
        CalcolaInizioAnnoFiscale();
    };
    // This replaces the handler that data() installed, so the hint is repeated together with the
    // focus colour.
    forms::eventi(txtInizioAnnoFiscale).GotFocus = [this] {
        FunzioniComuni::MessaggioStato(u(" Digitare la Data di inizio dell'anno fiscale dell'azienda"));
        mfc::ImpostaColoreSfondo(*txtInizioAnnoFiscale, mfc::ColoreFocus());
    };

    // ============ Frame3: causals, cash payment, counter-accounts
    Frame3 = cornice(QStringLiteral("Frame3"), u("Causali magazzino e pagamenti proposti"));
    // Each row holds the record field, the label and the end of the hint. The row number is also
    // the index of the boxes and of the step that loads them, so moving a row changes which box
    // shows which field.
    const char *const causali[10][3] = {
        {"Codice causale fatture", "Fatture immedia.", "nelle fatture"},
        {"Codice causale fatture diff", "Fatture differ.", "nelle fatture differite"},
        {"Codice causale DDT", "D.D.T.", "nei documenti di trasporto"},
        {"Codice causale n/credito", "Note credito", "nel note di credito"},
        {"Codice causale ordini", "Ordini a fornit.", "per gli ordini a fornitori"},
        {"Codice causale impegni", "Imp. da clienti", "negli impegni da clienti"},
        {"Codice causale Cambio Eserc Comag", "Cambio eserc. CoMag", "nel programma CAMBIO ESERCIZIO MAGAZZINO"},
        {"Codice causale carico produzione", "Carico da produz.", "per il carico da produzione"},
        {"Codice causale scarico produzione", "Scarico da produz.", "per lo scarico da produzione"},
        {"Codice causale fatture acc", "Fattura accomp.", "per le fatture accompagn."},
    };
    // The display order differs from the index order: row 9, the accompanying invoices, stands
    // third, next to the other invoices. The indices stay as they are because the control names
    // and the loading steps use them.
    for (int i : {0, 1, 9, 2, 3, 4, 5, 6, 7, 8}) {
        txtDesCausale[i] = descrizione(Frame3, QStringLiteral("txtDesCausale(%1)").arg(i), 30);
        // std::tie assigns the returned pair to the two members in one statement; the description
        // box must have been created on the line before, since the check writes into it.
        std::tie(txtCodCausale[i], lblCodCausale[i]) =
            codice(Frame3, QStringLiteral("txtCodCausale(%1)").arg(i), u(causali[i][1]), QStringLiteral("lblCodCausale(%1)").arg(i), 3,
                   txtDesCausale[i], kCausali, metodo(&clsRicerca::F4CauMag), QStringLiteral("mnuCausaliMagazzino"),
                   u(" Codice della causale di magazzino proposto ") + u(causali[i][2]) + u(" - (F4 = Lista) (F5 = Esegue programma)"));
    }
    // The cash payment uses the same factory with its last argument true, which adds the check on
    // the type of payment.
    txtDesPagamento = descrizione(Frame3, QStringLiteral("txtDesPagamento"), 30);
    std::tie(txtCodicePagamento, lblCodicePagamento) =
        codice(Frame3, QStringLiteral("txtCodicePagamento"), u("Cod. pagam. contanti"), QStringLiteral("lblCodicePagamento"), 3,
               txtDesPagamento, kPagamenti, metodo(&clsRicerca::F4Pagamenti), QStringLiteral("mnuPagamenti"),
               u(" Digitare il codice pagamento per la gestione degli acconti.   (F4 = Lista) (F5 = Esegue programma)"), true);
    // Record field, label and start of the hint, again tied by row number to the arrays of boxes
    // and to the loading steps below.
    const char *const contropartite[5][3] = {
        {"Contropartita costo", "Contropartita costo", " Codice della contropartita di costo standard"},
        {"Contropartita ricavo", "Contropartita ricavo", " Codice della contropartita di ricavo standard"},
        {"SottocontoClienti", "Sottoconto clienti", " Sottoconto clienti standard"},
        {"SottocontoFornitori", "Sottoconto fornitori", " Sottoconto fornitori standard"},
        {"SottocontoBanca", "Sottoconto banca az.", " Sottoconto banca standard"},
    };
    // The counter-accounts do not use the codice factory: their codes are looked up as typed,
    // without zero filling, and the field has a Validate step and an F3 key that the other codes
    // lack.
    for (int i = 0; i < 5; ++i) {
        const QString hint = u(contropartite[i][2]) + u(" (Premere F4 per la lista dei codici) (Premere F3 per inserire un nuovo codice)");
        txtContropartita[i] = testo(Frame3, QStringLiteral("txtContropartita(%1)").arg(i), 7, hint);
        lblContropartita[i] = shell::etichettaCollegamento(Frame3, QStringLiteral("lblContropartita(%1)").arg(i), u(contropartite[i][1]));
        lblContropartita[i]->setToolTip(u("Cliccare per la lista (per una visualizzazione completa togliere il codice già inserito)"));
        txtDesContropartita[i] = descrizione(Frame3, QStringLiteral("txtDesContropartita(%1)").arg(i), 30);
        riga(Frame3, lblContropartita[i], txtContropartita[i], txtDesContropartita[i]);
        mfc::CampoCodice c;
        c.campo = txtContropartita[i];
        c.etichetta = lblContropartita[i];
        c.ricerca = metodo(&clsRicerca::F4Contropartite);
        c.suggerimento = hint;
        // Called here only for the message and the description; nobody waits for the result, hence
        // the null pointer.
        c.convalida = [this, i] { verificaContropartita(i, nullptr); };
        mfc::ImpostaCampoCodice(c);
        forms::Eventi &ev = forms::eventi(txtContropartita[i]);
        ev.Change = modifica;
        // The code is checked before the focus moves on: one not in the table keeps it.
        ev.Validate = [this, i](bool &cancel) {
            // While a search is running the field may lose the focus to it with an unfinished
            // code, so the check is skipped and the focus is left free to move.
            if (mfc::RicercaInCorso)
                return;
            // Starts as true because verificaContropartita() only ever writes false, when the code
            // is missing from the table. An empty code or a read error therefore lets the focus go
            // on.
            bool trovato = true;
            verificaContropartita(i, &trovato);
            cancel = !trovato;
        };
        // Wraps the KeyDown handler already on the field, so it must stand after
        // ImpostaCampoCodice. Plain F3 opens the counter-accounts program, and the other keys,
        // including F3 with a modifier, go to the captured handler.
        ev.KeyDown = [tasto = ev.KeyDown](int &k, int shift) {
            if (k == forms::vbKeyF3 && shift == 0)
                mfc::EseguiVoceMenu(QStringLiteral("mnuContropartite"));
            else
                tasto(k, shift);
        };
    }

    // ============ Frame1(1): colours
    Frame1[1] = cornice(QStringLiteral("Frame1(1)"), u("Tinte"));
    auto *tinte = new QGridLayout;
    tinte->setContentsMargins(QMargins());
    tinte->setHorizontalSpacing(kTraCaselle);
    tinte->setVerticalSpacing(kTraRighe);
    // Each colour uses two columns, label and box, and the third is a gap: the labels stand in
    // columns 0, 3 and 6, the boxes in 1, 4 and 7. Columns 2 and 5 are the gaps and 8 takes the
    // spare width.
    for (int c : {2, 5})
        tinte->setColumnMinimumWidth(c, kTraCoppie);
    tinte->setColumnStretch(8, 1);
    griglia(Frame1[1])->addLayout(tinte, 0, 0, 1, 3);
    // Makes a colour box and also queues its loading step, so the moment of the call fixes the
    // place of that colour in the order of the record. This is why the boxes are created far
    // below, among the steps, and not here.
    const auto colore = [&](const QString &nome, const QString &etichetta, const QString &campo) {
        auto *box = new QFrame(Frame1[1]);
        box->setObjectName(nome);
        box->setFrameShape(QFrame::Box);
        box->setFixedSize(40, 20);
        box->setFocusPolicy(Qt::StrongFocus);
        box->setAutoFillBackground(true);
        // The value lives in this dynamic property, which is what gets saved; the background
        // painted on the box is only its picture.
        box->setProperty("Colore", pa::kColoreSistema);
        // three colours on a line
        const int n = tinte->count() / 2;
        // Every colour adds two items, so half the count is the number already placed. For the
        // fifth colour n is 4: row 1, label in column 3, box in column 4.
        tinte->addWidget(new QLabel(etichetta, Frame1[1]), n / 3, (n % 3) * 3);
        tinte->addWidget(box, n / 3, (n % 3) * 3 + 1);
        forms::Eventi &ev = forms::eventi(box);
        // Focused, the box says so: a thicker frame in the colour of a
        // selection, and the hint of its key.
        ev.GotFocus = [box, suggerimento = u(" ") + etichetta + u(" - Premere Invio o cliccare per scegliere il colore")] {
            FunzioniComuni::MessaggioStato(suggerimento);
            QPalette p = box->palette();
            // A plain box frame is drawn in the WindowText colour, so changing that colour and the
            // line width is enough to mark the focus. LostFocus takes the colour back from the
            // parent.
            p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
            box->setPalette(p);
            box->setLineWidth(3);
        };
        ev.LostFocus = [box] {
            QPalette p = box->palette();
            p.setColor(QPalette::WindowText, box->parentWidget()->palette().color(QPalette::WindowText));
            box->setPalette(p);
            box->setLineWidth(1);
        };
        ev.Click = [this, box] { scegliColore(box); };
        ev.MouseDown = [this, box](int, int, int, int) { scegliColore(box); };
        ev.KeyPress = [this, box](int &k) {
            if (k == forms::vbKeyReturn) {
                k = 0;   // the colour box's own: not the window's Save
                scegliColore(box);
            }
        };
        // Stores a value and paints it in one step, so that property and background cannot drift
        // apart while loading. scegliColore() does the same two things after a choice.
        const auto mostra = [box](qint64 valore) {
            box->setProperty("Colore", valore);
            QPalette p = box->palette();
            p.setColor(QPalette::Window, pa::Colore(valore));
            box->setPalette(p);
        };
        mostra(pa::kColoreSistema);
        // Reading turns the field's value into the stored form, and writing passes the property
        // through ColoreDaScrivere, so the raw property is not what reaches the record.
        aggiungi([mostra, campo](dao::Recordset &rs) { mostra(pa::ValoreColore(rs(campo).Value())); },
                 [box, campo](dao::Recordset &rs) { rs(campo) = qint64(pa::ColoreDaScrivere(box->property("Colore").toLongLong())); });
        return box;
    };

    // ============ Frame2: print parameters
    nuovaColonna();
    Frame2 = cornice(QStringLiteral("Frame2"), u("Parametri di stampa"));
    // The lists are created empty; Imposta_combo() fills them at load, before a position from the
    // record can be selected.
    cmbFatture = lista(Frame2, QStringLiteral("cmbFatture"), false);
    cmbDDT = lista(Frame2, QStringLiteral("cmbDDT"), false);
    cmbOrdini = lista(Frame2, QStringLiteral("cmbOrdini"), false);
    cmbImpegni = lista(Frame2, QStringLiteral("cmbImpegni"), false);
    cmbEffetti = lista(Frame2, QStringLiteral("cmbEffetti"), false);
    cmbIntestazioneAzienda = lista(Frame2, QStringLiteral("cmbIntestazioneAzienda"), false);
    linea(Frame2, new QLabel(u("Fatture/Note credito"), Frame2), {cmbFatture});
    linea(Frame2, new QLabel(u("Documenti di trasporto"), Frame2), {cmbDDT});
    linea(Frame2, new QLabel(u("Ordini a fornitori"), Frame2), {cmbOrdini});
    linea(Frame2, new QLabel(u("Impegni da clienti"), Frame2), {cmbImpegni});
    linea(Frame2, new QLabel(u("Ric. Bancarie/Tratte"), Frame2), {cmbEffetti});
    linea(Frame2, new QLabel(u("Logo azienda (doc.ven.)"), Frame2), {cmbIntestazioneAzienda});
    txtEffettiPerPagina = cifre(Frame2, QStringLiteral("txtEffettiPerPagina"), 3, u(" Numero di effetti da stampare per riempire una pagina"));
    linea(Frame2, new QLabel(u("N. effetti per pag."), Frame2), {txtEffettiPerPagina});

    // ============ Frame1(2): warehouse and sales
    Frame1[2] = cornice(QStringLiteral("Frame1(2)"), u("Parametri magazzino/vendite"));
    txtUnitaMisura = testo(Frame1[2], QStringLiteral("txtUnitaMisura"), 2, u(" Digitare l'Unità di Misura per i nuovi articoli"));
    // The unit of measure is laid out on its own and placed below in the first cell of the options
    // grid, where it takes the room of one check box.
    auto *unitaMisura = new QHBoxLayout;
    unitaMisura->setContentsMargins(QMargins());
    unitaMisura->setSpacing(kTraCaselle);
    unitaMisura->addWidget(new QLabel(u("Unità di misura proposta"), Frame1[2]));
    unitaMisura->addWidget(txtUnitaMisura);
    unitaMisura->addStretch();
    // Ties each option to the member that will hold its box and to its record field. The same
    // table drives the creation of the boxes here and the queuing of their steps later, so a new
    // option needs only a member and a row.
    struct Opzione {
        QCheckBox *frmParAzienda::*membro;
        const char *nome, *campo, *didascalia, *hint;
    };
    const Opzione opzioni[] = {
        {&frmParAzienda::chkNoStampaDescrizione2, "chkNoStampaDescrizione2", "Non stampare descrizione 2", "No stampa 2^des. doc. ven.",
         " Indicare se non si vuole stampare la seconda descrizione articoli sui documenti di vendita (unifica prima e seconda descrizione su stampe parametriche)"},
        {&frmParAzienda::chkScorporoIva, "chkScorporoIva", "Scorporo iva", "Scorporo IVA fine fattura",
         "Indicare se si desidera che venga proposto lo scorporo IVA nella codifica clienti/fornitori."},
        {&frmParAzienda::chkAbilitaContropartite, "chkAbilitaContropartite", "Abilita contropartite docven", "Abilita controp. costo/ricavo",
         " Indicare se si vuole abilitare la contropartita costo/ricavo sui documenti di vendita."},
        {&frmParAzienda::chkAbilitaLotto, "chkAbilitaLotto", "Abilita Lotto", "Abilita lotto/matricola",
         " Indicare se si vuole abilitare il campo Lotto sui documenti di vendita."},
        {&frmParAzienda::chkSecondaRigaRagioneSociale, "chkSecondaRigaRagioneSociale", "Stampa seconda riga ragione sociale",
         "Stampa sec. riga rag.soc.", " Indicare se si vuole stampare la seconda riga ragione sociale sui documenti di vendita."},
        {&frmParAzienda::chkStampaControvalore, "chkStampaControvalore", "Stampa controvalore lire/euro", "Stampa controv. lire/euro",
         " Spuntare se si desidera stampare il controvalore lire/euro."},
        {&frmParAzienda::chkNoRiferimentiDDT, "chkNoRiferimentiDDT", "No riferimenti ddt su fatture differite", "No rifer. D.d.T. su fatt. differ.",
         " Indicare se si vogliono escludere i riferimenti ai documenti di trasporto dalle fatture differite."},
        {&frmParAzienda::chkChiudiEffettiEmessi, "chkChiudiEffettiEmessi", "Chiudi effetti emessi", "Chiudi automaticamente effetti presentati in distinta",
         " Indicare se si vuole che il programma chiuda automaticamente gli effetti al momento della loro emissione."},
        {&frmParAzienda::chkDisabilitaDescrizione2, "chkDisabilitaDescrizione2", "Disabilita descrizione 2", "Disabil. 2^descr. doc. vend.",
         " Indicare se si vuole disabilitare la seconda descrizione sui documenti di vendita."},
        {&frmParAzienda::chkQuantitaBarcode, "chkQuantitàBarcode", "Richiedi quantità per barcode", "Quantità 1 per lettori barcode",
         " Indicare se si deve assumere quantità 1 o richiedere la quantità con lettori manuali di codici a barre"},
        {&frmParAzienda::chkFiltriScadenzario, "chkFiltriScadenzario", "Filtri apertura scadenzario", "Filtri in apertura scadenzario",
         " Indicare se si desidera il filtro in apertura scadenzario."},
        {&frmParAzienda::chkAutorizzBolli, "chkAutorizzBolli", "Autorizzazione bolli", "Autorizzaz. bolli virtuali",
         " Indicare se l'azienda ha l'autorizzazione per i bolli virtuali sulle RIBA"},
        {&frmParAzienda::chkAvvisaInesistenza, "chkAvvisaInesistenza", "Avvisa per inesistenza", "Avvisa per esistenza <= 0",
         " Indicare se si desidera una segnalazione di inesistenza articoli nei doc. di vendita"},
        {&frmParAzienda::chkPrezziImpegni, "chkPrezziImpegni", "Stampa prezzi Impegni", "Stampa prezzi in impegno",
         " Indicare se si desidera la stampa dei prezzi negli impegni"},
        {&frmParAzienda::chkImportoAttivo, "chkImportoAttivo", "Abilita importi in DocVe", "Importo attivo  nei doc. ven.",
         " Indicare se si desidera l'attivazione dell'importo del rigo nei documenti di vendita"},
        {&frmParAzienda::chkPrezziDDT, "chkPrezziDDT", "Stampa prezzi in DDT", "Stampa prezzi in D.d.T.",
         " Indicare se si desidera la stampa dei prezzi nei D.d.T. (Vedi archivi Clienti/Fornitori)"},
        {&frmParAzienda::chkDisabilitaFatture, "chkDisabilitaFatture", "Disabilita fatture stampate", "Dis.fatture stampate",
         " Indicare se si desidera la disabilitazione delle fatture già stampate"},
        {&frmParAzienda::chkNoStampaAgente, "chkNoStampaAgente", "Disabilita stampa agente su DocVe", "No stampa agente doc. vend.",
         "Indicare se si desidera che venga disabilitata la stampa dell'agente sui documenti di vendita"},
    };
    // The options two on a line, in their order; one with a long caption on a line of its own.
    auto *opzioniInColonne = new QGridLayout;
    opzioniInColonne->setContentsMargins(QMargins());
    opzioniInColonne->setHorizontalSpacing(kTraCoppie);
    opzioniInColonne->setVerticalSpacing(0);
    griglia(Frame1[2])->addLayout(opzioniInColonne, griglia(Frame1[2])->rowCount(), 0, 1, 3);
    // the unit of measure first, in the place of an option
    opzioniInColonne->addLayout(unitaMisura, 0, 0);
    {
        // The first cell belongs to the unit of measure, so the first option goes to row 0, column
        // 1, and the next one to row 1, column 0.
        int r = 0, c = 1;
        for (const Opzione &o : opzioni) {
            // Created without a row of its own because this loop places it in the two-column grid.
            QCheckBox *box = casella(Frame1[2], u(o.nome), u(o.didascalia), u(o.hint), false);
            // as tall as its caption
            box->setFixedHeight(std::max(box->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box), box->fontMetrics().height()) + 3);
            this->*o.membro = box;
            // (the barcode option's caption tells its state: the longer of its two counts)
            int larga = box->sizeHint().width();
            // The caption of this box changes with its state and the box is measured now, so the
            // difference between the longer caption and the current one is added. Otherwise the
            // column could be too narrow once the option is ticked.
            if (o.membro == &frmParAzienda::chkQuantitaBarcode)
                larga += box->fontMetrics().horizontalAdvance(u("Richiedi quantità per lettori barcode"))
                         - box->fontMetrics().horizontalAdvance(box->text());
            // A long option takes both columns. If the left cell of the row is already used, it
            // goes down to the next row and leaves the right cell empty; after it, c reaches 2 and
            // the row is closed.
            const bool lunga = larga > kLargaOpzione;
            if (lunga && c > 0) {
                ++r;
                c = 0;
            }
            opzioniInColonne->addWidget(box, r, c, 1, lunga ? 2 : 1);
            c += lunga ? 2 : 1;
            if (c > 1) {
                ++r;
                c = 0;
            }
        }
    }
    chkChiudiEffettiEmessi->setToolTip(
        u("Indicare se si vuole che il programma chiuda automaticamente gli effetti al momento della loro presentazione definitiva in distinta"));
    // Replaces the handler set by casella: besides marking the change, the caption must follow the
    // new state.
    forms::eventi(chkQuantitaBarcode).Click = [this] {
        modificato_ = true;
        chkQuantitaBarcode_Click();
    };

    // ============ Frame4: backup
    Frame4 = cornice(QStringLiteral("Frame4"), u("Comando di backup"));
    txtComandoBackup = testo(Frame4, QStringLiteral("txtComandoBackup"), 50, u(" Digitare la riga di comando per il backup esterno"));
    linea(Frame4, nullptr, {txtComandoBackup});

    // ============ Frame5: commissions
    Frame5 = cornice(QStringLiteral("Frame5"), u("Parametri provvigioni"));
    // Not given a row by casella, since it shares a line with the commission bracket.
    chkGestioneProvv = casella(Frame5, QStringLiteral("chkGestioneProvv"), u("Gestione provvigioni"), u(" Indicare se si desidera la gestione delle provvigioni"),
                               false);
    txtScaglioneProvvigioni = testo(Frame5, QStringLiteral("txtScaglioneProvvigioni"), 1,
                                    u(" Digitare lo scaglione di provvigione proposto negli archivi (Valori ammessi 0-9,N)"));
    // Accepts one digit or N. A typed n is turned into N and passes the test, 5 passes as it is,
    // and x is dropped with a beep by setting the key to 0. Backspace must be let through or the
    // box could not be emptied.
    forms::eventi(txtScaglioneProvvigioni).KeyPress = [](int &k) {
        if (k == 'n')
            k = 'N';
        if (k != forms::vbKeyBack && k != 'N' && (k < '0' || k > '9')) {
            forms::Beep();
            k = 0;
        }
    };
    forms::eventi(txtScaglioneProvvigioni).LostFocus = [this] { mfc::LostFocus_Colore(*txtScaglioneProvvigioni); };
    txtPercRitenuta = percentuale(Frame5, QStringLiteral("txtPercRitenuta"), u(" Indicare la percentuale proposta per il calcolo della ritenuta d'acconto provv."));
    txtPercImpRitenuta = percentuale(Frame5, QStringLiteral("txtPercImpRitenuta"),
                                     u(" Indicare la percentuale di imponibile proposta per il calcolo della ritenuta d'acconto provv."));
    linea(Frame5, nullptr, {chkGestioneProvv, new QLabel(u("Scagl. provvig. proposto"), Frame5), txtScaglioneProvvigioni});
    linea(Frame5, new QLabel(u("% Ritenuta d'acconto"), Frame5),
          {txtPercRitenuta, new QLabel(u("% Imponibile ritenuta"), Frame5), txtPercImpRitenuta});

    // ============ Frame6: VAT codes
    Frame6 = cornice(QStringLiteral("Frame6"), u("Codici IVA"));
    txtDescrizioneIva = descrizione(Frame6, QStringLiteral("txtDescrizioneIva"), 20);
    txtDesIvaSpeseInc = descrizione(Frame6, QStringLiteral("txtDesIvaSpeseInc"), 20);
    txtDesIvaArt15 = descrizione(Frame6, QStringLiteral("txtDesIvaArt15"), 20);
    // The three VAT fields share the kIva family and differ only in their boxes, names and hints.
    std::tie(txtCodiceIvaStd, lblCodiceIvaStd) =
        codice(Frame6, QStringLiteral("txtCodiceIvaStd"), u("Codice Iva Standard"), QStringLiteral("lblCodiceIvaStd"), 3, txtDescrizioneIva, kIva,
               metodo(&clsRicerca::F4CodIva), QStringLiteral("mnuCodiciIva"),
               u(" Digitare il Codice Iva standard per gli articoli (F4 = Lista) (F5 = Esegue programma)"));
    std::tie(txtCodIvaSpeseInc, lblCodIvaSpeseInc) =
        codice(Frame6, QStringLiteral("txtCodIvaSpeseInc"), u("Codice Iva Spese Inc."), QStringLiteral("lblCodIvaSpeseInc"), 3, txtDesIvaSpeseInc,
               kIva, metodo(&clsRicerca::F4CodIva), QStringLiteral("mnuCodiciIva"),
               u(" Codice usato per il calcolo delle spese di Incasso (TAB = Proporzionale al corpo) (F4 = Lista) (F5 = Esegue programma)"));
    std::tie(txtCodIvaArt15, lblCodIvaArt15) =
        codice(Frame6, QStringLiteral("txtCodIvaArt15"), u("Codice Iva esc. art. 15"), QStringLiteral("lblCodIvaArt15"), 3, txtDesIvaArt15, kIva,
               metodo(&clsRicerca::F4CodIva), QStringLiteral("mnuCodiciIva"),
               u(" Digitare il Codice Iva escluso art. 15 per bolli (F4 = Lista) (F5 = Esegue programma)"));

    // ============ Frame7: Enasarco
    nuovaColonna();
    Frame7 = cornice(QStringLiteral("Frame7"), u("Enasarco"));
    txtEnasarco = percentuale(Frame7, QStringLiteral("txtEnasarco"), u(" Indicare la percentuale Enasarco per il calcolo provvigioni"));
    txtMassEnasarco = new ValutaBox(Frame7);
    txtMassEnasarco->setObjectName(QStringLiteral("txtMassEnasarco"));
    txtMassEnasarco->setMaxLength(15);
    forms::eventi(txtMassEnasarco).GotFocus = [] { FunzioniComuni::MessaggioStato(u(" Importo massimale enasarco ")); };
    // This box is not a plain line edit and reports its edits through its own Change signal, so
    // the modified flag is set by a connection rather than by the shared handler.
    QObject::connect(txtMassEnasarco, &BoxNumerico::Change, this, [this] {
        if (forms::ModificaDellUtente())
            modificato_ = true;
    });
    linea(Frame7, new QLabel(u("Percentuale"), Frame7), {txtEnasarco, new QLabel(u("Massimale"), Frame7), txtMassEnasarco});

    // ============ Frame8: warehouse progressives
    Frame8 = cornice(QStringLiteral("Frame8"), u("Progressivi magazzino"));
    txtUltimoScarico = data(Frame8, QStringLiteral("txtUltimoScarico"),
                            u(" Data dell'ultimo scarico di magazzino (aggiornata da 'Compattaz. Movimenti Magazzino')"));
    txtUltimaStampaSchede = data(Frame8, QStringLiteral("txtUltimaStampaSchede"),
                                 u(" Data dell'ultima stampa schede articoli (Aggiornato da Stampa Schede Articoli)"));
    linea(Frame8, new QLabel(u("Ultimo scarico"), Frame8), {txtUltimoScarico, new QLabel(u("Ult. stampa sch."), Frame8), txtUltimaStampaSchede});

    // ============ Frame9: account currency
    Frame9 = cornice(QStringLiteral("Frame9"), u("Valuta di conto"));
    const char *const valute[3][2] = {{"Lire", "Indica che l'azienda lavora in valuta di conto LIRE"},
                                      {"EURO", "Indica che l'azienda lavora in valuta di conto EURO"},
                                      {"Monete Extra EMU", "Indica che l'azienda lavora in valuta di conto extra EMU"}};
    auto *bottoniValuta = new QHBoxLayout;
    bottoniValuta->setSpacing(kTraCaselle);
    for (int i = 0; i < 3; ++i) {
        // The three buttons have the same parent, and Qt makes such radio buttons exclusive:
        // checking one clears the others.
        optValutaConto[i] = new QRadioButton(u(valute[i][0]), Frame9);
        optValutaConto[i]->setObjectName(QStringLiteral("optValutaConto(%1)").arg(i));
        suggerimento(optValutaConto[i], u(valute[i][1]));
        // The user's click both marks the change and switches the currency code boxes; loading a
        // record calls optValutaConto_Click() itself.
        forms::eventi(optValutaConto[i]).Click = [this, i] {
            modificato_ = true;
            optValutaConto_Click(i);
        };
        bottoniValuta->addWidget(optValutaConto[i]);
    }
    // The user cannot pick this button, but a disabled button can still be checked from code, so a
    // record that maps to it is shown as such.
    optValutaConto[2]->setEnabled(false);
    griglia(Frame9)->addLayout(bottoniValuta, 0, 0, 1, 3);
    txtSimValuta = testo(Frame9, QStringLiteral("txtSimValuta"), 5, u(" Digitare il simbolo della valuta di conto"));
    txtDesValuta = testo(Frame9, QStringLiteral("txtDesValuta"), 30, u(" Digitare la descrizione della valuta di conto"));
    txtDecimali = cifre(Frame9, QStringLiteral("txtDecimali"), 1, u(" Numero di decimali da utilizzare per gli importi in valuta di conto."));
    txtDecimaliQta = cifre(Frame9, u("txtDecimaliQtà"), 1, u(" Numero di decimali da utilizzare per le quantità sui documenti di vendita."));
    txtDecimaliCambi = cifre(Frame9, QStringLiteral("txtDecimaliCambi"), 1, u(" Numero di decimali da utilizzare per i cambi."));
    txtDecimaliPrezzi = cifre(Frame9, QStringLiteral("txtDecimaliPrezzi"), 1,
                              u(" Numero di decimali da utilizzare per i prezzi unitari in valuta di conto."));
    forms::eventi(txtDecimaliCambi).LostFocus = [e = txtDecimaliCambi] { mfc::LostFocus_Colore(*e); };
    // These three fields are held to a maximum when left. The same three are checked again in
    // Verifica_campi_obbligatori(), so a field added here belongs there as well.
    for (QLineEdit *e : {txtDecimali, txtDecimaliQta, txtDecimaliPrezzi}) {
        forms::eventi(e).LostFocus = [this, e] {
            mfc::LostFocus_Colore(*e);
            decimaliEntroIlMassimo(e);
        };
    }
    bottoniValuta->addStretch();
    riga(Frame9, new QLabel(u("Simbolo valuta conto"), Frame9), txtSimValuta);
    riga(Frame9, new QLabel(u("Descr. valuta conto"), Frame9), txtDesValuta);
    linea(Frame9, nullptr,
          {new QLabel(u("Decimali per importi valuta conto"), Frame9), txtDecimali, new QLabel(u("Decimali per quantità"), Frame9), txtDecimaliQta});
    linea(Frame9, nullptr,
          {new QLabel(u("Decimali per cambi"), Frame9), txtDecimaliCambi, new QLabel(u("Decimali prezzi unitari in valuta conto"), Frame9),
           txtDecimaliPrezzi});
    txtDesValutaL = descrizione(Frame9, QStringLiteral("txtDesValutaL"), 30);
    txtDesValutaE = descrizione(Frame9, QStringLiteral("txtDesValutaE"), 30);
    // The currency codes have no menu entry, hence the empty string. Which of the two boxes is
    // enabled depends on the account currency chosen above.
    std::tie(txtCodValutaL, lblCodValutaL) =
        codice(Frame9, QStringLiteral("txtCodValutaL"), u("Valuta LIRE"), QStringLiteral("lblCodValutaL"), 2, txtDesValutaL, kValute,
               metodo(&clsRicerca::F4Valute), QString(), u(" Indicare il codice della tabella valute con cui e' codificata la valuta LIRE"));
    std::tie(txtCodValutaE, lblCodValutaE) =
        codice(Frame9, QStringLiteral("txtCodValutaE"), u("Valuta EURO"), QStringLiteral("lblCodValutaE"), 2, txtDesValutaE, kValute,
               metodo(&clsRicerca::F4Valute), QString(), u(" Indicare il codice della tabella valute con cui e' codificata la valuta EURO"));
    txtCambio = decimali3(Frame9, QStringLiteral("txtCambio"), 12, u(" Indicare il valore di cambio da valuta di conto ad EURO"));
    txtDataREuro = data(Frame9, QStringLiteral("txtDataREuro"), u(" Indicare la data del reale passaggio della valuta di conto ad EURO"));
    txtDataLEuro = data(Frame9, QStringLiteral("txtDataLEuro"), u(" Indicare la data logica del passaggio della valuta di conto ad EURO"));
    riga(Frame9, new QLabel(u("Cambio fisso LIRE/EURO"), Frame9), txtCambio);
    riga(Frame9, new QLabel(u("Data reale pass. EURO"), Frame9), txtDataREuro);
    riga(Frame9, new QLabel(u("Data logica pass. EURO"), Frame9), txtDataLEuro);

    // ============ Frame10: free texts
    Frame10 = cornice(QStringLiteral("Frame10"), u("Testi aggiuntivi su stampe documenti di vendita"));
    // Record field, label and hint of each text. The index links the box to its field again where
    // the steps are queued.
    const char *const testi[5][3] = {
        {"Testo libero fatture", "Fattura", " Digitare il testo libero aggiuntivo da stampare sulle fatture"},
        {"Testo libero note credito", "Nota cred.", " Digitare il testo libero aggiuntivo da stampare sulle note cred."},
        {"Testo libero DdT", "D.d.T.", " Digitare il testo libero aggiuntivo da stampare sui D.d.T."},
        {"Testo libero ordini", "Ordine", " Digitare il testo libero aggiuntivo da stampare su gli ordini a forn."},
        {"Testo libero impegni", "Impegno", " Digitare il testo libero aggiuntivo da stampare su gli impegni da cli."},
    };
    for (int i = 0; i < 5; ++i) {
        txtTestiAgg[i] = testo(Frame10, QStringLiteral("txtTestiAgg(%1)").arg(i), 255, u(testi[i][2]));
        riga(Frame10, new QLabel(u(testi[i][1]), Frame10), txtTestiAgg[i]);
    }

    // ============ Frame11: print origin
    Frame11 = cornice(QStringLiteral("Frame11"), u("Origine delle stampe dei documenti di vendita"));
    txtOrigineX = decimali3(Frame11, QStringLiteral("txtOrigineX"), 14, u(" Origine X delle stampe"));
    txtOrigineY = decimali3(Frame11, QStringLiteral("txtOrigineY"), 14, u(" Origine Y delle stampe"));
    linea(Frame11, new QLabel(u("Origine X"), Frame11), {txtOrigineX, new QLabel(u("Y"), Frame11), txtOrigineY});

    // ============ Frame12: notes on invoices
    Frame12 = cornice(QStringLiteral("Frame12"), u("Specchietto note aggiuntive su fatture (condizioni di vendita)"));
    chkNoteAggiuntiveFatture = casella(Frame12, QStringLiteral("chkNoteAggiuntiveFatture"), u("Stampa note aggiuntive"),
                                       u("Indicare se si desidera che vengano stampate le note aggiuntive sulle fatture (solitamente le condizioni di vendita)"),
                                       false);
    // Replaces the plain modified handler so that ticking the box also enables the controls of the
    // notes.
    forms::eventi(chkNoteAggiuntiveFatture).Click = [this] {
        modificato_ = true;
        chkNoteAggiuntiveFatture_Click();
    };
    txtNoteAggiuntiveFatture = new QPlainTextEdit(Frame12);
    txtNoteAggiuntiveFatture->setObjectName(QStringLiteral("txtNoteAggiuntiveFatture"));
    auto *etichettaTesto = new QLabel(u("Testo"), Frame12);
    {
        forms::Eventi &ev = forms::eventi(txtNoteAggiuntiveFatture);
        ev.Change = modifica;
        // Enter makes a new line in the notes, not a save.
        ev.GotFocus = [this] {
            FunzioniComuni::MessaggioStato(u("Testo delle note aggiuntive (esempio le condizioni generali di vendita) sulle fatture"));
            mfc::ImpostaColoreSfondo(*txtNoteAggiuntiveFatture, mfc::ColoreFocus());
            // With key preview on and Save as default button, Enter would reach the window and
            // save. Both are switched off while the notes have the focus and must be switched back
            // on together in LostFocus.
            KeyPreview = false;
            cmdSalva->setDefault(false);
        };
        ev.LostFocus = [this] {
            mfc::LostFocus_Colore(*txtNoteAggiuntiveFatture);
            const QString t = txtNoteAggiuntiveFatture->toPlainText();
            // Rewritten only when trimming changes something, because setPlainText discards the
            // undo history and moves the cursor.
            if (t.trimmed() != t)
                txtNoteAggiuntiveFatture->setPlainText(t.trimmed());
            KeyPreview = true;
            cmdSalva->setDefault(true);
        };
    }
    cmbFontNameNoteAggiuntive = lista(Frame12, QStringLiteral("cmbFontNameNoteAggiuntive"), true);
    cmbFontSizeNoteAggiuntive = lista(Frame12, QStringLiteral("cmbFontSizeNoteAggiuntive"), true);
    cmbFontBoldNoteAggiuntive = lista(Frame12, QStringLiteral("cmbFontBoldNoteAggiuntive"), false);
    suggerimento(cmbFontNameNoteAggiuntive, u(" Selezionare il tipo di carattere per le note aggiuntive sulle fatture."));
    suggerimento(cmbFontSizeNoteAggiuntive, u("Dimensione del carattere utilizzato per le note aggiuntive sulle fatture."));
    suggerimento(cmbFontBoldNoteAggiuntive, u("Indicare se il carattere delle note aggiuntive sulle fatture deve essere grassetto"));
    // The check box over the text, the lists beside the text.
    {
        auto *note = new QGridLayout;
        note->setContentsMargins(QMargins());
        note->setHorizontalSpacing(kTraCaselle);
        note->setVerticalSpacing(kTraRighe);
        note->addWidget(chkNoteAggiuntiveFatture, 0, 0, 1, 2);
        note->addWidget(etichettaTesto, 1, 0, Qt::AlignTop);
        // The text spans the three rows that hold font, size and bold on its right, so it stands
        // beside all of them.
        note->addWidget(txtNoteAggiuntiveFatture, 1, 1, 3, 1);
        note->setColumnMinimumWidth(2, kTraCoppie);
        note->addWidget(new QLabel(u("Carattere"), Frame12), 1, 3);
        note->addWidget(cmbFontNameNoteAggiuntive, 1, 4);
        note->addWidget(new QLabel(u("Dimensione carattere"), Frame12), 2, 3);
        note->addWidget(cmbFontSizeNoteAggiuntive, 2, 4, Qt::AlignLeft);
        note->addWidget(new QLabel(u("Grassetto"), Frame12), 3, 3);
        note->addWidget(cmbFontBoldNoteAggiuntive, 3, 4, Qt::AlignLeft);
        note->setColumnStretch(1, 1);
        griglia(Frame12)->addLayout(note, 0, 0, 1, 4);
        // the text as tall as the three lists beside it
        txtNoteAggiuntiveFatture->setMinimumHeight(3 * txtNoteAggiuntiveFatture->fontMetrics().lineSpacing() + 8);
        txtNoteAggiuntiveFatture->setMaximumHeight(3 * cmbFontSizeNoteAggiuntive->sizeHint().height() + 2 * kTraRighe);
        txtNoteAggiuntiveFatture->setMinimumWidth(txtNoteAggiuntiveFatture->fontMetrics().horizontalAdvance(QString(16, QLatin1Char('x'))));
        // Ignored keeps the editor's own size hint out of the layout; the minimum and maximum set
        // above bound it instead.
        txtNoteAggiuntiveFatture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }

    // ============ the record, in the order the window is filled
    const auto siNoTutti = [&] {
        for (const Opzione &o : opzioni)
            comeSiNo(this->*o.membro, u(o.campo));
    };
    // From here the calls queue the steps, and their order is the order of loading and saving. A
    // step whose handler changes other controls has to come before the steps that fill those
    // controls.
    comeNumero(txtOrigineX, u("Origine X stampe"), true);
    comeNumero(txtOrigineY, u("Origine Y stampe"), true);
    aggiungi(
        [this](dao::Recordset &rs) {
            // The record's code is turned into a button number. optValutaConto_Click() empties one
            // of the currency code boxes, so this step stands before the ones that load the two
            // codes.
            const int b = pa::BottoneValuta(rs(QStringLiteral("Valuta di conto")).Value());
            optValutaConto[b]->setChecked(true);
            optValutaConto_Click(b);
        },
        [this](dao::Recordset &rs) {
            // Stays at -1 when no button is checked, and that value is passed on to CodiceValuta.
            int scelto = -1;
            for (int i = 0; i < 3; ++i)
                if (optValutaConto[i]->isChecked())
                    scelto = i;
            rs(QStringLiteral("Valuta di conto")) = pa::CodiceValuta(scelto);
        });
    comeTesto(txtSimValuta, u("Simbolo valuta conto"), false);
    comeTesto(txtDesValuta, u("Descrizione valuta conto"), false);
    comeNumero(txtCambio, u("Cambio fisso LIRE/EURO"), true);
    comeData(txtDataREuro, u("Data reale passaggio EURO"));
    comeData(txtDataLEuro, u("Data logica passaggio EURO"));
    comeTesto(txtCodValutaE, u("Codice valuta EURO"), false);
    comeTesto(txtCodValutaL, u("Codice valuta LIRE"), false);
    comeNumero(txtDecimali, u("Decimali Importi"), true);
    comeNumero(txtDecimaliQta, u("Decimali quantità"), true);
    comeNumero(txtDecimaliCambi, u("Decimali Cambi"), true);
    comeNumero(txtDecimaliPrezzi, u("Decimali prezzi valuta conto"), true);
    comeNumero(txtAnnoCorrente, u("Anno Corrente"), false);
    aggiungi(
        [this](dao::Recordset &rs) {
            // A Null month gives an empty box instead of 00; a stored 3 is shown as 03, in the
            // same form the field takes when it is left.
            const dao::Variant v = rs(QStringLiteral("Mese chiusura fiscale")).Value();
            txtMeseChiusuraFiscale->setText(v.isNull() ? QString() : QStringLiteral("%1").arg(v.toInt(), 2, 10, QLatin1Char('0')));
        },
        [this](dao::Recordset &rs) { rs(QStringLiteral("Mese chiusura fiscale")) = mfc::ConvertiNumero(txtMeseChiusuraFiscale->text()); });
    comeData(txtInizioAnnoFiscale, u("Inizio anno fiscale"));
    comeData(txtUltimoScarico, u("Data ultimo scarico magazzino"));
    comeData(txtUltimaStampaSchede, u("Data ultima stampa schede"));
    // Makes a step that runs the field's own LostFocus handler, so that loading gives a code the
    // same treatment as leaving it. The handler is looked up when the step runs, not when it is
    // queued.
    const auto esce = [](QLineEdit *e) {
        return [e](dao::Recordset &) {
            if (forms::eventi(e).LostFocus)
                forms::eventi(e).LostFocus();
        };
    };
    for (int i = 0; i < 10; ++i) {
        comeTesto(txtCodCausale[i], u(causali[i][0]), false);
        // Must follow the step that puts the code in the box, since it works on the text found
        // there. The empty second argument means that there is nothing to write.
        aggiungi(esce(txtCodCausale[i]), {});
    }
    comeTesto(txtUnitaMisura, u("Unità di Misura prop"), true);
    for (int i = 0; i < 5; ++i)
        aggiungi(
            [this, i, campo = u(contropartite[i][0])](dao::Recordset &rs) {
                // The text is set first and then checked, which fills the description; the result
                // is not needed because no focus is moving.
                txtContropartita[i]->setText(FunzioniComuni::ValoreCampo(rs(campo), QString()).toString());
                verificaContropartita(i, nullptr);
            },
            [this, i, campo = u(contropartite[i][0])](dao::Recordset &rs) { rs(campo) = txtContropartita[i]->text(); });
    comeTesto(txtCodicePagamento, u("Codice pagamento contanti"), false);
    comeLista(cmbFatture, u("Tipo foglio stampa fatture"), pa::ListaFatture());
    comeLista(cmbDDT, u("Tipo foglio stampa DDT"), pa::ListaDDT());
    comeLista(cmbOrdini, u("Tipo foglio stampa Ordini"), pa::ListaOrdini());
    comeLista(cmbImpegni, u("Tipo foglio stampa Impegni"), pa::ListaOrdini());
    comeLista(cmbEffetti, u("Tipo foglio stampa effetti"), pa::ListaEffetti());
    aggiungi(
        [this](dao::Recordset &rs) {
            // A position outside the list is ignored, and the selection made by Imposta_combo()
            // stays. The record keeps the position itself, so the order of the entries in that
            // list must not change.
            const int i = FunzioniComuni::ValoreCampo(rs(QStringLiteral("Stampare intestazione ditta")), 0).toInt();
            if (i >= 0 && i < cmbIntestazioneAzienda->count())
                cmbIntestazioneAzienda->setCurrentIndex(i);
        },
        [this](dao::Recordset &rs) { rs(QStringLiteral("Stampare intestazione ditta")) = cmbIntestazioneAzienda->currentIndex(); });
    siNoTutti();
    // The six boxes are created here so that their steps fall in this place of the loading order,
    // although their frame was made earlier.
    picColoreFatt = colore(QStringLiteral("picColoreFatt"), u("Colore fatture"), u("Colore fatture"));
    picColoreDdt = colore(QStringLiteral("picColoreDdt"), u("Colore D.d.T."), u("Colore ddt"));
    picColoreOrd = colore(QStringLiteral("picColoreOrd"), u("Colore ordini"), u("Colore ordini"));
    picColoreImp = colore(QStringLiteral("picColoreImp"), u("Colore impegni"), u("Colore impegni"));
    picColoreRic = colore(QStringLiteral("picColoreRic"), u("Colore ricevute"), u("Colore ricevute"));
    picColoreTratte = colore(QStringLiteral("picColoreTratte"), u("Colore tratte"), u("Colore tratte"));
    // Tab reaches the colours where they stand: after the counter-accounts, before the layouts.
    QWidget *prima = txtContropartita[4];
    // Widgets created late would come late in the Tab order. Each pair is linked in turn, from the
    // last counter-account through the six colours to the invoice layout list.
    for (QWidget *w : std::initializer_list<QWidget *>{picColoreFatt, picColoreDdt, picColoreOrd, picColoreImp, picColoreRic, picColoreTratte, cmbFatture}) {
        setTabOrder(prima, w);
        prima = w;
    }
    comeNumero(txtEffettiPerPagina, u("Effetti per pagina"), false);
    comeSiNo(chkGestioneProvv, u("Gestione provvigioni"));
    comeTesto(txtScaglioneProvvigioni, u("Scaglione provvigioni prop"), true);
    comeTesto(txtComandoBackup, u("Comando backup"), false);
    for (QLineEdit *e : {txtCodiceIvaStd, txtCodIvaSpeseInc, txtCodIvaArt15}) {
        // Picks the record field that belongs to the box of this turn of the loop.
        const QString campo = e == txtCodiceIvaStd ? u("Codice Iva Standard") : e == txtCodIvaSpeseInc ? u("Codice Iva Spese Incasso") : u("Codice Iva Art 15");
        comeTesto(e, campo, false);
        aggiungi(esce(e), {});
    }
    comeNumero(txtPercRitenuta, u("Perc Ritenuta"), true);
    comeNumero(txtPercImpRitenuta, u("Perc Imponibile Ritenuta"), true);
    comeNumero(txtEnasarco, u("Perc Enasarco"), true);
    aggiungi([this](dao::Recordset &rs) { txtMassEnasarco->setText(FunzioniComuni::FormattaCampo(rs(QStringLiteral("Mass Enasarco"))).toString()); },
             [this](dao::Recordset &rs) { FunzioniComuni::ScriviNumero(rs(QStringLiteral("Mass Enasarco")), txtMassEnasarco->Text()); });
    for (int i = 0; i < 5; ++i)
        comeTesto(txtTestiAgg[i], u(testi[i][0]), true);
    aggiungi(
        [this](dao::Recordset &rs) {
            // The field holds a number: every value other than 0, negative ones included, ticks
            // the box. Saving writes 1 or 0. The click method is then called so that the note
            // controls match the state just loaded.
            chkNoteAggiuntiveFatture->setChecked(std::abs(FunzioniComuni::ValoreCampo(rs(u("Specchietto note aggiuntive su fatture")), 0).toInt()) != 0);
            chkNoteAggiuntiveFatture_Click();
        },
        [this](dao::Recordset &rs) { rs(u("Specchietto note aggiuntive su fatture")) = chkNoteAggiuntiveFatture->isChecked() ? 1 : 0; });
    aggiungi([this](dao::Recordset &rs) { txtNoteAggiuntiveFatture->setPlainText(FunzioniComuni::ValoreCampo(rs(u("Note aggiuntive su fatture")), QString()).toString()); },
             [this](dao::Recordset &rs) { rs(u("Note aggiuntive su fatture")) = txtNoteAggiuntiveFatture->toPlainText().trimmed(); });
    aggiungi([this](dao::Recordset &rs) { cmbFontNameNoteAggiuntive->setEditText(FunzioniComuni::ValoreCampo(rs(u("Fontname note aggiuntive su fatture")), QString()).toString()); },
             [this](dao::Recordset &rs) {
                 const QString nome = cmbFontNameNoteAggiuntive->currentText();
                 // An empty font name is written as a single space, not as an empty string.
                 rs(u("Fontname note aggiuntive su fatture")) = nome.isEmpty() ? QStringLiteral(" ") : nome;
             });
    aggiungi([this](dao::Recordset &rs) { cmbFontSizeNoteAggiuntive->setEditText(FunzioniComuni::ValoreCampo(rs(u("Fontsize note aggiuntive su fatture")), QString()).toString()); },
             [this](dao::Recordset &rs) { rs(u("Fontsize note aggiuntive su fatture")) = mfc::ConvertiNumero(cmbFontSizeNoteAggiuntive->currentText()); });
    aggiungi([this](dao::Recordset &rs) { cmbFontBoldNoteAggiuntive->setCurrentIndex(std::abs(FunzioniComuni::ValoreCampo(rs(u("Fontbold note aggiuntive su fatture")), 0).toInt()) != 0 ? 1 : 0); },
             [this](dao::Recordset &rs) { rs(u("Fontbold note aggiuntive su fatture")) = cmbFontBoldNoteAggiuntive->currentIndex() != 0; });
    // The descriptions of the currencies and of the cash payment last.
    aggiungi(esce(txtCodValutaE), {});
    aggiungi(esce(txtCodValutaL), {});
    aggiungi(esce(txtCodicePagamento), {});

    // Every box as wide as what it holds, not stretched to its column: the
    // codes and the dates are already.
    for (QWidget *e : std::initializer_list<QWidget *>{txtAnnoCorrente, txtMeseChiusuraFiscale, txtEffettiPerPagina, txtDecimali, txtDecimaliQta,
                                                       txtDecimaliCambi, txtDecimaliPrezzi, txtPercRitenuta, txtPercImpRitenuta, txtEnasarco,
                                                       txtMassEnasarco, txtCambio, txtOrigineX, txtOrigineY})
        mfc::SuMisura(*e, true);
    // Sizes the remaining text boxes. Skipped are those whose width is already limited, those with
    // an input mask, and the inner editors of numeric boxes and lists, whose width belongs to the
    // widget around them.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->maximumWidth() == QWIDGETSIZE_MAX && e->inputMask().isEmpty() && !qobject_cast<BoxNumerico *>(e->parentWidget())
            && !qobject_cast<QComboBox *>(e->parentWidget()))
            mfc::SuMisura(*e);

    resize(980, 640);
}

// ---------------------------------------------------------------- opening and closing

void frmParAzienda::Form_Load()
{
    // The window is placed and initialised before the record is read. Imposta_combo() has to come
    // before Carica_Parametri(), because selecting a position in an empty list has no effect.
    mfc::PosizionaSfondo(*this);
    FunzioniComuni::PosizionaForm(*this);
    mfc::InizializzaForm(*this, 315, Contesto().DecimaliImporti);
    Imposta_combo();
    // The first field takes what the user types first (a field a stored
    // code sends the focus to as the record loads takes it from there).
    txtAnnoCorrente->setFocus(Qt::OtherFocusReason);
    Carica_Parametri();
    modificato_ = false;
}

// Refills every list from the shared tables and selects the first entry, which is what remains if
// the record cannot be read. The two click methods at the end bring the barcode caption and the
// note controls in line with their check boxes.
void frmParAzienda::Imposta_combo()
{
    const auto riempi = [](QComboBox *c, const QStringList &voci) {
        c->clear();
        c->addItems(voci);
        c->setCurrentIndex(0);
    };
    riempi(cmbIntestazioneAzienda, pa::ListaIntestazione());
    riempi(cmbDDT, pa::Testi(pa::ListaDDT()));
    riempi(cmbFatture, pa::Testi(pa::ListaFatture()));
    riempi(cmbEffetti, pa::Testi(pa::ListaEffetti()));
    // Commitments and supplier orders use the same list of layouts, as do the steps that load and
    // save them.
    riempi(cmbImpegni, pa::Testi(pa::ListaOrdini()));
    riempi(cmbOrdini, pa::Testi(pa::ListaOrdini()));
    riempi(cmbFontNameNoteAggiuntive, pa::ListaFontNote());
    riempi(cmbFontSizeNoteAggiuntive, pa::ListaDimensioniNote());
    riempi(cmbFontBoldNoteAggiuntive, pa::ListaGrassettoNote());
    chkQuantitaBarcode_Click();
    chkNoteAggiuntiveFatture_Click();
}

// ---------------------------------------------------------------- the record

void frmParAzienda::Carica_Parametri()
{
    // Tells the code checks that the text comes from the record and not from the user, so that
    // most of them leave the focus alone. It must be cleared again on the error path too, which is
    // why the reset stands after the catch.
    mfc::CaricamentoInCorso = true;
    try {
        LeggiRecord(tabella(), hWnd(), [this](dao::Recordset &rs) {
            for (const Passo &p : std::as_const(passi_)) {
                // Each step has its own catch, so one field that cannot be read does not stop the
                // ones after it.
                try {
                    p.leggi(rs);
                } catch (const dao::DaoError &) {
                    // the control keeps what it showed
                }
            }
            // The caption depends on the state of the box, so it is set once more after the record
            // has decided that state.
            chkQuantitaBarcode_Click();
        });
    } catch (const dao::DaoError &) {
        // an unreadable table leaves the window as set up
    }
    mfc::CaricamentoInCorso = false;
    FunzioniComuni::CursoreNormale();
    // Steps that run the handlers may have set the flag; cleared here, a window just loaded does
    // not count as changed.
    modificato_ = false;
}

// Decimals above what their figures hold: told, set back to the most, the
// focus on the field. False when they were.
bool frmParAzienda::decimaliEntroIlMassimo(QLineEdit *e)
{
    // Quantities have their own maximum and message; the decimals of amounts and unit prices share
    // those of the currency.
    const bool quantita = e == txtDecimaliQta;
    const int massimo = quantita ? FunzioniComuni::kMassimoDecimaliQuantita : pa::kMassimoDecimaliValuta;
    if (mfc::ConvertiNumero(e->text()) <= massimo)
        return true;
    forms::Beep();
    forms::MsgBox(quantita ? pa::MessaggioDecimaliQuantita() : pa::MessaggioDecimaliValuta(), forms::vbExclamation,
                  Caption());
    // The value is corrected as well as reported, so a second attempt to leave or save passes this
    // check without further typing.
    e->setText(QString::number(massimo));
    e->selectAll();
    e->setFocus();
    return false;
}

// Run before a save: true only if the decimals, the year, the month, the bracket and the five
// dates are all acceptable. It stops at the first problem, tells the user and puts the focus on
// the field concerned, so one message appears at a time.
bool frmParAzienda::Verifica_campi_obbligatori()
{
    // A save the Enter key starts leaves no field: the decimals are checked
    // as their leaving checks them.
    for (QLineEdit *e : {txtDecimali, txtDecimaliQta, txtDecimaliPrezzi})
        if (!decimaliEntroIlMassimo(e))
            return false;
    // The result names a single problem. Year and month lead to their own field, and whatever else
    // is reported leads to the commission bracket, the only other text passed in.
    const pa::Errore e = pa::Verifica(txtAnnoCorrente->text(), txtMeseChiusuraFiscale->text(), txtScaglioneProvvigioni->text());
    if (e != pa::Errore::Nessuno) {
        forms::Beep();
        forms::MsgBox(pa::Messaggio(e), forms::vbExclamation, Caption());
        (e == pa::Errore::Anno ? txtAnnoCorrente : e == pa::Errore::Mese ? txtMeseChiusuraFiscale : txtScaglioneProvvigioni)->setFocus();
        return false;
    }
    // A date that is no date (part of one typed) is not written as one.
    for (QLineEdit *d : {txtInizioAnnoFiscale, txtDataREuro, txtDataLEuro, txtUltimoScarico, txtUltimaStampaSchede})
        if (FunzioniComuni::DataNonValida(*d)) {
            // An incomplete date would otherwise reach the writing step, which converts the mask
            // without asking the user.
            forms::Beep();
            forms::MsgBox(QString::fromLatin1(FunzioniComuni::Testi::kDataNonValida), forms::vbExclamation, Caption());
            d->setFocus();
            return false;
        }
    return true;
}

// Runs the writing half of every step on the record inside the base window's scrivi, which also
// receives the start of the error message. Returns whether the record was written; a problem in
// reloading the context afterwards does not turn that into false.
bool frmParAzienda::Salva_Parametri()
{
    const bool scritto = scrivi(
        [this](dao::Recordset &rs) {
            for (const Passo &p : std::as_const(passi_))
                if (p.scrivi)
                    p.scrivi(rs);
        },
        QStringLiteral("Errore non gestito, Codice: "), forms::vbExclamation);
    // The company context takes the new currency, decimals and print origin at once.
    if (scritto) {
        // Done only after a successful write. A damage error is shown here, while other errors are
        // thrown on to the caller, so a caller of this method must be ready for a DaoError.
        try {
            FunzioniComuni::CaricaParametriAzienda();
        } catch (const dao::DaoError &e) {
            // The record does not read back: the file is damaged (any other
            // error the reading tells itself).
            if (!FunzioniComuni::Danneggiato(e.Number()))
                throw;
            FunzioniComuni::AvvisoDanneggiato(FunzioniComuni::Contesto().FileArchivioAzienda, Caption());
        }
    }
    return scritto;
}

// ---------------------------------------------------------------- fields

void frmParAzienda::CalcolaInizioAnnoFiscale()
{
    // An empty result means that no date can be derived from the year and month given, and the
    // date already in the box is then left alone.
    const QString inizio = pa::InizioAnnoFiscale(txtAnnoCorrente->text(), txtMeseChiusuraFiscale->text());
    if (!inizio.isEmpty())
        txtInizioAnnoFiscale->setText(inizio);
}

// Leaves enabled only the code of the currency the company does not work in. With EURO (1) the
// euro code is disabled and emptied together with its description, and the lira code is enabled;
// with 0 or 2 the reverse happens.
void frmParAzienda::optValutaConto_Click(int indice)
{
    // The code asked for is the other currency of the lira/euro pair.
    QLineEdit *spento = indice == 1 ? txtCodValutaE : txtCodValutaL;
    QLineEdit *descrizione = indice == 1 ? txtDesValutaE : txtDesValutaL;
    QLineEdit *acceso = indice == 1 ? txtCodValutaL : txtCodValutaE;
    FunzioniComuni::DisabilitaControllo(*spento);
    spento->clear();
    descrizione->clear();
    FunzioniComuni::AbilitaControllo(*acceso);
}

// Enables or disables the text, font and size of the notes according to the check box. Called on a
// click, when the lists are filled and when the record is loaded, so it must depend only on the
// current state of the box.
void frmParAzienda::chkNoteAggiuntiveFatture_Click()
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtNoteAggiuntiveFatture, cmbFontNameNoteAggiuntive, cmbFontSizeNoteAggiuntive}) {
        if (chkNoteAggiuntiveFatture->isChecked())
            FunzioniComuni::AbilitaPerTipo(*w);
        else
            FunzioniComuni::DisabilitaPerTipo(*w);
    }
}

// The caption states what the option currently means, so it has to be refreshed wherever the state
// can change. The longer of the two texts is also the one used to measure the box when the options
// are laid out.
void frmParAzienda::chkQuantitaBarcode_Click()
{
    chkQuantitaBarcode->setText(chkQuantitaBarcode->isChecked() ? u("Richiedi quantità per lettori barcode") : u("Quantità 1 per lettori barcode"));
}

void frmParAzienda::scegliColore(QFrame *box)
{
    modificato_ = true;
    // The dialog opens on the colour now stored in the box. Cancelling returns an invalid colour,
    // and the box then keeps its value.
    const QColor scelto = dlgColore(this, pa::Colore(box->property("Colore").toLongLong()));
    if (!scelto.isValid())
        return;
    const qint64 valore = pa::ValoreColore(scelto);
    // The property is what Salva_Parametri() will write, and the palette only shows it; both are
    // set from the same value.
    box->setProperty("Colore", valore);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, pa::Colore(valore));
    box->setPalette(p);
}

// Looks a counter-account up and shows its description. trovato may be null; when given, it is set
// to false only for a code missing from the table and is otherwise left untouched, so the caller
// must initialise it to true.
void frmParAzienda::verificaContropartita(int indice, bool *trovato)
{
    QLineEdit *e = txtContropartita[indice];
    const QString t = e->text().trimmed();
    if (t.isEmpty()) {
        // An empty code is valid: it clears the description left by the previous one and opens no
        // table.
        txtDesContropartita[indice]->clear();
        return;
    }
    FunzioniComuni::CursoreAttesa();
    try {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(QStringLiteral("Contropartite"), dao::dbOpenTable);
        rs.Index(QStringLiteral("PrimaryKey"));
        rs.Seek(QStringLiteral("="), {t});
        // The outcome is kept in a variable so that the recordset can be closed and the locks
        // released before the message, which may stay open for as long as the user likes.
        const bool c = !rs.NoMatch();
        if (c)
            txtDesContropartita[indice]->setText(rs(QStringLiteral("Descrizione sottoconto")).Value().toString());
        rs.Close();
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::CursoreNormale();
        if (!c) {
            forms::Beep();
            forms::MsgBox(QStringLiteral("Codice contropartita non in archivio."), forms::vbExclamation, Caption());
            if (trovato)
                *trovato = false;
        }
    } catch (const dao::DaoError &err) {
        // The release on the normal path was skipped by the exception. The caller's flag stays as
        // it was, so a read error does not trap the user in the field.
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(QStringLiteral("Errore non gestito. Codice di errore: ") + QString::number(err.Number()), forms::vbExclamation, Caption());
        FunzioniComuni::MessaggioStato(QString());
    }
}
