/*
 * Builds a registry window from a DefinizioneRegistro and drives it through two modes, the key and
 * the data, told apart by the window's Tag. Focus on the first data field is the gate between
 * them: primoDato_GotFocus checks the key and calls Localizza_Record, which reads the record
 * through servizio_ into campi_. Stepping and restoring go through that same gate by calling it
 * themselves, while saving and deleting clear the window and return to the key. modificato_
 * carries the unsaved state across all of this. Database errors are caught in the method that
 * meets them, reported with the texts of def_, and followed by a release of the locks.
 */
#include "FinestraRegistro.h"
#include "ColonneAdattabili.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Riferimenti.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <algorithm>
#include <QGridLayout>
#include <QHash>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace registries {

using namespace FunzioniComuni;
namespace mfc = ModFormattazioneCampi;

namespace {

// The Tag while a record is open. primoDato_GotFocus loads only when the Tag differs from it, and
// typing in a key field resets the Tag to an empty string.
const QString kDati = QStringLiteral("DATI");

QString dueRighe(const char *prima, const char *seconda) { return QString(prima) + QLatin1Char('\r') + QString(seconda); }


// The frames' margins, the room between rows, between frames one above the
// other and above and below the columns of frames, of a window whose rows
// lie close together.
const QMargins kMarginiCornice(4, 0, 4, 0);
constexpr int kTraRighe = 0;
constexpr int kTraCornici = 2;
constexpr int kMargineColonne = 3;

} // namespace

// The base class is built from `definizione` before def_ takes it by move, so the body must read
// def_ and not the parameter. The key rows have to come before the first data row in def_.campi:
// the code below takes the last entry of `testa` as the first data field and the ones before it as
// key parts.
FinestraRegistro::FinestraRegistro(DefinizioneRegistro definizione)
    : FinestraRecord(definizione.nome, definizione.caption, definizione.programma, {}, definizione.sfondo),
      def_(std::move(definizione))
{
    cmdPre = pulsante("cmdPre", QStringLiteral("&Precedente"), QString(Testi::kSuggerimentoPre), [this] { cmdPre_Click(); });
    cmdSuc = pulsante("cmdSuc", QStringLiteral("S&uccessivo"), QString(Testi::kSuggerimentoSuc), [this] { cmdSuc_Click(); });
    cmdRipristina = pulsante("cmdRipristina", QStringLiteral("&Ripristina"), QString(Testi::kSuggerimentoRipristina),
                             [this] { cmdRipristina_Click(); });
    cmdNuovo = pulsante("cmdNuovo", QStringLiteral("&Salva"), QString(Testi::kSuggerimentoNuovo), [this] { cmdNuovo_Click(); });
    cmdCancella = pulsante("cmdCancella", QStringLiteral("&Cancella"), QString(Testi::kSuggerimentoCancella),
                           [this] { cmdCancella_Click(); });
    forms::ComandoUnaVolta(cmdCancella);   // the record deleted with its rows: once per press
    cmdStampa = pulsante("cmdStampa", QStringLiteral("S&tampa"), QString(Testi::kSuggerimentoStampa), [this] { cmdStampa_Click(); });
    // Stepping and printing start from a blank key too: the key's check does not stop them.
    for (QPushButton *b : {cmdPre, cmdSuc, cmdStampa})
        b->setProperty("CausesValidation", false);
    // Enter saves and clears, Escape asks to delete, while the buttons are enabled.
    ImpostaPulsanteDefault(cmdNuovo);
    ImpostaPulsanteCancel(cmdCancella);
    cmdPre->setVisible(def_.scorrimento);
    cmdSuc->setVisible(def_.scorrimento);
    const auto stato = [](QPushButton *b, const char *testo) {
        forms::eventi(b).GotFocus = [t = QString(testo)] { MessaggioStato(t); };
    };
    stato(cmdNuovo, Testi::kStatoNuovo);
    stato(cmdCancella, Testi::kStatoCancella);
    stato(cmdRipristina, Testi::kStatoRipristina);

    // The key rows and the first data field in Frame1, the other rows below.
    Frame1 = new QGroupBox(sfondo());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Both lists point into def_.campi, and chiave_ keeps such pointers for the life of the
    // window, so the rows of def_ must not be added to, removed or moved after this.
    QVector<const Campo *> testa, altri;
    QStringList etichette;
    bool primo = false;
    for (const Campo &c : def_.campi) {
        if (c.chiave) {
            testa << &c;
            // The size is read after the row was appended: with two key parts the labels are
            // "lblCod" and "lblCod2", then "lblDes" for the first data field. The first and the
            // last are looked up by these names further down.
            etichette << (testa.size() == 1 ? QStringLiteral("lblCod") : QStringLiteral("lblCod%1").arg(testa.size()));
        } else if (!primo) {
            testa << &c;
            etichette << QStringLiteral("lblDes");
            primo = true;
        } else {
            altri << &c;
        }
    }
    for (const Campo *c : std::as_const(testa))
        CreaControllo(Frame1, *c);

    // The key parts: typing clears the mode, the focus brings key mode; the
    // first part has the lookup list and F5.
    for (int i = 0; i < testa.size() - 1; ++i) {
        // The loop stops before the last entry, so the first data field is left out of the key
        // parts.
        chiave_ << testa[i];
        auto *k = Frame1->findChild<QLineEdit *>(testa[i]->controllo);
        forms::Eventi &ev = forms::eventi(k);
        if (i > 0 || !def_.ricerca) {
            // The first part with a list is wired as a code field below, once its label exists.
            ev.Change = [this] { setTag(QString()); };
            ev.LostFocus = [k] { mfc::LostFocus_Campo(*k); };
        }
        // Without a lookup list, a blank first part holds the focus, unless the Tag reads "LOCK
        // VALIDATION". Later parts get no such check here; verificaChiave can refuse them at the
        // first data field.
        if (i == 0 && !def_.ricerca)
            ev.Validate = [this](bool &cancel) { cancel = chiaveVuota() && Tag() != QLatin1String("LOCK VALIDATION"); };
        forms::eventi(k).GotFocus = [this, i] { campoChiave_GotFocus(i); };
        if (!def_.maschera.isEmpty())
            forms::eventi(k).KeyPress = [k](int &tasto) { mfc::KeyPress_Numeri(*k, tasto); };
    }
    // The first data field is the only control here whose focus loads a record, so reaching it
    // from the key is what opens the data.
    QWidget *gate = Frame1->findChild<QWidget *>(testa.last()->controllo);
    forms::Eventi &porta = forms::eventi(gate);
    porta.GotFocus = [this] { primoDato_GotFocus(); };
    porta.LostFocus = [this] { primoDato_LostFocus(); };

    ImpostaCampi(def_.campi);
    disponi(Frame1, testa, etichette);
    auto *colonna = new ColonneAdattabili(sfondo());
    colonna->addWidget(Frame1);
    // The other rows below, those of one frame together, frames in the order
    // of their first row.
    altri = inOrdine(altri);
    for (const Campo *c : std::as_const(testa))
        disposti_ << c->controllo;
    // Each frame name once, in the order of its first row. The rows are then gathered by name, so
    // rows of one frame end up together even when others stand between them in the list.
    QStringList cornici;
    for (const Campo *c : std::as_const(altri))
        if (!cornici.contains(c->cornice))
            cornici << c->cornice;
    for (const QString &nome : std::as_const(cornici)) {
        QVector<const Campo *> righe;
        for (const Campo *c : std::as_const(altri))
            if (c->cornice == nome)
                righe << c;
        // Rows without a frame name share a plain widget, with no border or title.
        // righeRavvicinate looks for group boxes only and so leaves its inner margins as they are.
        QWidget *contenitore = nome.isEmpty() ? new QWidget(sfondo()) : new QGroupBox(sfondo());
        contenitore->setObjectName(nome);
        disponi(contenitore, righe);
        for (const Campo *c : std::as_const(righe))
            disposti_ << c->controllo;
        colonna->addWidget(contenitore);
    }
    // The stretch has to stay the last item of the column: aggiungi inserts at count() - 1 and
    // counts on finding it there.
    colonna->addStretch();
    catenaComeDisposta();

    lblCod = Frame1->findChild<QLabel *>(QStringLiteral("lblCod"));
    lblDes = Frame1->findChild<QLabel *>(QStringLiteral("lblDes"));
    if (def_.ricerca && lblCod) {
        // A link: a click opens the list, the mouse over it lets the empty key be left.
        QPalette p = lblCod->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
        lblCod->setPalette(p);
        mfc::CampoCodice codice;
        codice.campo = CampoChiave(0);
        codice.etichetta = lblCod;
        codice.ricerca = def_.ricerca;
        codice.voceMenu = def_.voceMenuChiave;
        codice.suggerimento = chiave_[0]->suggerimento;
        codice.numerico = !def_.maschera.isEmpty();
        codice.chiave = true;
        mfc::ImpostaCampoCodice(codice);
        // Set after ImpostaCampoCodice, because an event holds one handler and the last one
        // assigned stands. The key's focus must bring key mode whatever the code field set up for
        // itself.
        forms::eventi(CampoChiave(0)).GotFocus = [this] { campoChiave_GotFocus(0); };
    }
}

// Sorts the rows by a computed place. With the order A, B, C and one frame holding X, A, Y, B,
// where X and Y are not named in the order, the places are X -0.5, A 0, Y 0.001 and B 1, so the
// result is X, A, Y, B. In a frame with no named row the first row gets 3 - 0.5 = 2.5, after C at
// 2, and the next 2.501.
QVector<const Campo *> FinestraRegistro::inOrdine(const QVector<const Campo *> &righe) const
{
    if (def_.ordine.isEmpty())
        return righe;
    // Each row's place: its own in the order, or just after the row before
    // it in its frame; a frame the order does not name keeps its rows last.
    QHash<QString, double> ultimo;
    // For each frame, the place of its first named row in table order. It is worked out ahead of
    // the main loop because an unnamed row at the head of a frame must go just before a row that
    // comes later.
    QHash<QString, double> primo;
    for (const Campo *c : righe)
        if (const qsizetype i = def_.ordine.indexOf(c->controllo); i >= 0 && !primo.contains(c->cornice))
            primo.insert(c->cornice, double(i));
    QVector<std::pair<double, const Campo *>> posti;
    for (const Campo *c : righe) {
        const qsizetype i = def_.ordine.indexOf(c->controllo);
        double posto = 0;
        if (i >= 0)
            posto = double(i);
        else if (ultimo.contains(c->cornice))
            posto = ultimo.value(c->cornice) + 1e-3;
        else
            posto = primo.value(c->cornice, double(def_.ordine.size())) - 0.5;
        // Computed places are remembered too, so unnamed rows in succession line up as 0.001,
        // 0.002 and so on behind the named one.
        ultimo.insert(c->cornice, posto);
        posti.append({posto, c});
    }
    // Two frames unknown to the order get equal places, 2.5 and 2.501 in both. The stable sort
    // keeps those ties in table order, and the constructor separates the frames afterwards.
    std::stable_sort(posti.begin(), posti.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QVector<const Campo *> r;
    for (const auto &p : std::as_const(posti))
        r << p.second;
    return r;
}

// Null when there is no such part or its control is not a QLineEdit. The callers use part 0
// without a check, so a definition needs at least one key row, shown in a QLineEdit.
QLineEdit *FinestraRegistro::CampoChiave(int i) const
{
    return i < chiave_.size() ? qobject_cast<QLineEdit *>(campi_.Controllo(*chiave_[i])) : nullptr;
}

// With key rows only, the first row of all is given. The list must not be empty, since first()
// needs an element.
const Campo &FinestraRegistro::rigaPrimoDato() const
{
    for (const Campo &c : def_.campi)
        if (!c.chiave)
            return c;
    return def_.campi.first();
}

QWidget *FinestraRegistro::PrimoDato() const { return campi_.Controllo(rigaPrimoDato()); }

// The key as it is compared and stored: " ab1 " gives "AB1" in an upper-case field and "ab1" in
// the others. The fields themselves are left alone; normalizzaChiave writes the result back.
Chiave FinestraRegistro::TestiChiave() const
{
    Chiave k;
    for (const Campo *c : chiave_) {
        const QString t = TestoControllo(*campi_.Controllo(*c)).trimmed();
        k << (c->tipo == TipoCampo::Maiuscolo ? t.toUpper() : t);
    }
    return k;
}

// The first part alone decides. With a mask the key is a number and zero counts as blank, so
// "000000" is an empty key just as "" is.
bool FinestraRegistro::chiaveVuota() const
{
    const QString t = CampoChiave(0)->text().trimmed();
    return t.isEmpty() || (!def_.maschera.isEmpty() && mfc::ConvertiNumero(t) == 0);
}

// Changes made under a blank key bring up the question only when the definition asks for it with
// chiediConChiaveVuota; passo applies the same rule.
bool FinestraRegistro::chiediAllaChiusura() const { return Modificato() && (def_.chiediConChiaveVuota || !chiaveVuota()); }

// ---------------------------------------------------------------- opening and closing

void FinestraRegistro::Form_Load()
{
    if (def_.centrata)
        CentraForm(*this);
    else if (def_.posizione)
        move(Pixel(def_.posizione->x()), Pixel(def_.posizione->y()));
    else
        PosizionaForm(*this);
    // If the table cannot be opened, the window still loads with servizio_ null. Loading, saving,
    // deleting, restoring and stepping each test for that and throw a DaoError of their own, so
    // the user gets the usual message and no null pointer is followed.
    try {
        servizio_ = std::make_unique<RecordRegistro>(def_.tabella);
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(def_.testi.erroreCaricamento, e.Number(), forms::vbExclamation, Caption());
    }
    modificato_ = false;
    MessaggioStato(QString());
    mfc::ImpostaControlliForm(*this, std::nullopt, Contesto().DecimaliImporti);
    cmdStampa->setVisible(listato().has_value());
    modalitaChiave();
    CampoChiave(0)->setFocus(Qt::OtherFocusReason);
}

void FinestraRegistro::Form_Unload(bool &cancel)
{
    FinestraRecord::Form_Unload(cancel);
    if (servizio_)
        servizio_->Chiudi();
    modRete::RilasciaBlocchiDB();
}

// ---------------------------------------------------------------- modes

FinestraRegistro::~FinestraRegistro() = default;

// The window's controls are all made by its constructors: their parts in the
// two modes are worked out once.
mfc::ModiFinestra &FinestraRegistro::modi()
{
    if (!modi_) {
        QStringList chiavi;
        for (const Campo *c : chiave_)
            chiavi << c->controllo;
        modi_ = std::make_unique<mfc::ModiFinestra>(chiavi, rigaPrimoDato().controllo);
    }
    return *modi_;
}

// The print button is enabled after the mode is applied, so it ends up usable in key mode whatever
// the mode does to the other buttons.
void FinestraRegistro::modalitaChiave()
{
    modi().Chiave(*this);
    cmdStampa->setEnabled(true);
}

void FinestraRegistro::modalitaDati() { modi().Dati(*this); }

void FinestraRegistro::tornaAllaChiave()
{
    QLineEdit *k = CampoChiave(0);
    // Enabled before the focus is asked for, because Qt gives no focus to a disabled widget and
    // Localizza_Record has locked the key fields.
    AbilitaPerTipo(*k);
    // The key's focus brings key mode (and what the key's focus adds);
    // a window that is not the active one gives its key no focus event.
    k->setFocus(Qt::OtherFocusReason);
    if (!k->hasFocus())
        modalitaChiave();
}

void FinestraRegistro::campoChiave_GotFocus(int parte)
{
    QLineEdit *k = CampoChiave(parte);
    modalitaChiave();
    MessaggioStato(chiave_[parte]->suggerimento);
    mfc::GotFocus_Campo(*k);
}

// The gate from key to data. The key is first put in its mask: with "000000", a typed 12 becomes
// 000012. A blank or refused key sends the focus back to the part at fault. Otherwise the record
// is loaded, but only if the window is not yet in data mode, so coming back to this field while
// editing does not read the record again over the user's changes. passo and cmdRipristina_Click
// call it directly to load a record.
void FinestraRegistro::primoDato_GotFocus()
{
    QLineEdit *k = CampoChiave(0);
    if (!def_.maschera.isEmpty() && !k->text().trimmed().isEmpty())
        k->setText(vb::Format(qint64(mfc::ConvertiNumero(k->text())), def_.maschera));
    // The blank test comes first, so verificaChiave is not run on an empty key.
    if (chiaveVuota() || !verificaChiave()) {
        if (chiaveVuota())
            forms::Beep();
        QLineEdit *rifiutata = chiaveRifiutata();
        rifiutata->setEnabled(true);
        rifiutata->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Tag() != kDati) {
        // The key is written before data mode is set, since a change of its text clears the Tag.
        // Localizza_Record calls normalizzaChiave again, but by then the text is already equal and
        // nothing is written.
        normalizzaChiave();
        modalitaDati();
        Localizza_Record();
        if (Tag() != kDati)
            return;   // the record could not be read: back in key mode
    }
    QWidget *gate = PrimoDato();
    MessaggioStato(rigaPrimoDato().suggerimento);
    mfc::GotFocus_Campo(*gate);
}

void FinestraRegistro::normalizzaChiave()
{
    // Only a text that changes is written: writing the key clears the mode.
    const Chiave k = TestiChiave();
    for (int i = 0; i < chiave_.size(); ++i)
        if (CampoChiave(i)->text() != k[i].toString())
            CampoChiave(i)->setText(k[i].toString());
}

void FinestraRegistro::primoDato_LostFocus() { mfc::LostFocus_Campo(*PrimoDato()); }

// ---------------------------------------------------------------- the record

void FinestraRegistro::Localizza_Record()
{
    // The key parts are locked before the read, so the key on screen stays the one whose record is
    // being loaded.
    for (int i = 0; i < chiave_.size(); ++i)
        DisabilitaPerTipo(*CampoChiave(i));
    normalizzaChiave();
    CursoreAttesa();
    svuotaStatoRecord();
    // The record, its stamp and what the window reads with it (the rows of
    // its group) in the load's one transaction (RecordRegistro::Carica); what
    // the window reads after it for the record (the descriptions of its
    // codes, the balance) in one read.
    dao::ReadTogether lettura(Contesto().DbAzienda);
    try {
        if (!servizio_)
            throw dao::DaoError(91, QStringLiteral("Variabile oggetto non impostata"));
        // Filled while the recordset is at hand inside the callback, and shown only at the end,
        // once the window has settled.
        QStringList nonValidi;
        const bool trovato = servizio_->Carica(ChiaveDigitata(), hWnd(), [&](dao::Recordset &rs) {
            leggiCampi(rs);
            leggiRecord(rs);
            nonValidi = campiNonValidi(rs);
        });
        if (!trovato) {
            // A new record starts blank, with the window's defaults.
            campi_.Azzera();
            campi_.Predefiniti();
            nuovoRecord();
        }
        // There is nothing to delete for a new record. cmdNuovo_Click and cmdRipristina_Click
        // enable the button again after clearing the window.
        cmdCancella->setEnabled(trovato);
        modificato_ = false;
        dopoCaricamento();
        CursoreNormale();
        modRete::RilasciaBlocchiDB();
        // Comes last for two reasons: the message waits for the user, so the locks must be
        // released by then, and it sets modificato_ to true, which the reset above would undo.
        mostraNonValidi(nonValidi);
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(def_.testi.erroreCaricamento, e, forms::vbExclamation, Caption());
        modRete::RilasciaBlocchiDB();
        // Nothing half read is kept for a later save.
        campi_.Azzera();
        svuotaStatoRecord();
        modificato_ = false;
        // Leaves data mode, which is how primoDato_GotFocus learns that the load failed and stops.
        tornaAllaChiave();
    }
}

// Gives the names of the columns whose value in the current row does not fit their type. Only
// columns of types that can hold an unfit value are tested, and that list is kept between calls.
// It is reused when the recordset is the same and each remembered position still has its
// remembered name; if position 3 now has another name, the list is built anew.
QStringList FinestraRegistro::campiNonValidi(const dao::Recordset &rs)
{
    bool trovati = rs.Is(verificato_);
    for (qsizetype i = 0; trovati && i < daVerificare_.size(); ++i)
        trovati = rs.FieldName(daVerificare_[i].first) == daVerificare_[i].second;
    if (!trovati) {
        daVerificare_.clear();
        const dao::Fields campi = rs.Fields();
        for (int i = 0; i < campi.Count(); ++i)
            if (const dao::Field f = campi[i]; !dao::Field::HoldsAnyValue(f.Type()))
                daVerificare_.append({i, f.Name()});
        verificato_ = rs.impl();
    }
    QStringList nomi;
    for (const auto &[colonna, nome] : std::as_const(daVerificare_))
        if (!rs.Fields(colonna).ValueFits())
            nomi << nome;
    return nomi;
}

// Empties the line edits and numeric boxes bound to the named columns. A column with no such
// control is still listed in the message, so the user learns of it.
void FinestraRegistro::mostraNonValidi(const QStringList &campi)
{
    if (campi.isEmpty())
        return;
    // Shown empty, to be typed again: a save writes what the user gives.
    for (const Campo &c : campi_.Campi())
        if (campi.contains(c.campo))
            if (QWidget *w = campi_.Controllo(c)) {
                if (auto *e = qobject_cast<QLineEdit *>(w))
                    e->clear();
                else if (auto *b = qobject_cast<BoxNumerico *>(w))
                    b->setText(QString());
            }
    // Emptied fields count as a change, so that closing or stepping away asks about saving.
    modificato_ = true;
    QStringList chiave;
    for (const vb::Variant &parte : TestiChiave())
        chiave << parte.toString();
    Avviso(QString(Testi::kValoriNonValidi) + chiave.join(u' ').trimmed() + QStringLiteral(": ") + campi.join(QStringLiteral(", "))
               + QLatin1Char('\r') + QString(Testi::kValoriNonValidiVuoti),
           forms::vbExclamation, Caption());
}

// verificheProprie runs only when the required fields have passed, so the user is told of one
// problem at a time.
bool FinestraRegistro::Verifica_campi_obbligatori() { return FinestraRecord::Verifica_campi_obbligatori() && verificheProprie(); }

// False both when Salva refuses and when the database fails; in either case modificato_ stays as
// it was and the fields keep what the user typed. scriviRecord runs after the bound fields are
// written, so a window can add to or replace their values.
bool FinestraRegistro::Salva_Record()
{
    try {
        if (!servizio_)
            throw dao::DaoError(91, QStringLiteral("Variabile oggetto non impostata"));
        if (!servizio_->Salva(
                ChiaveDigitata(), hWnd(),
                [this](dao::Recordset &rs) {
                    campi_.Scrivi(rs);
                    scriviRecord(rs);
                },
                insiemeDaSalvare()))
            return false;
        modificato_ = false;
        return true;
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(def_.testi.erroreSalvataggio, e, forms::vbExclamation, Caption());
        modRete::RilasciaBlocchiDB();
        return false;
    }
}

void FinestraRegistro::Azzera_Campi()
{
    campi_.Azzera(true);
    svuotaStatoRecord();
    // The hook comes last, so that what a window sets in it is not wiped by the clearing.
    dopoAzzeramento();
}

void FinestraRegistro::suggerimentiPassi(const QString &precedente, const QString &successivo)
{
    forms::eventi(cmdPre).GotFocus = [precedente] { MessaggioStato(precedente); };
    forms::eventi(cmdSuc).GotFocus = [successivo] { MessaggioStato(successivo); };
}

void FinestraRegistro::aggiungi(QWidget *controllo, const QString &cornice)
{
    if (auto *f = cornice.isEmpty() ? nullptr : sfondo()->findChild<QWidget *>(cornice); f && f->layout()) {
        if (auto *g = qobject_cast<QGridLayout *>(f->layout()))
            g->addWidget(controllo, g->rowCount(), 0, 1, 2);
        else
            f->layout()->addWidget(controllo);
    } else {
        // The cast relies on the background keeping the vertical column made in the constructor.
        // This branch also serves a frame name that is not found or a frame without a layout.
        auto *colonna = static_cast<QVBoxLayout *>(sfondo()->layout());
        colonna->insertWidget(colonna->count() - 1, controllo);   // before the stretch
    }
    catenaComeDisposta();
}

void FinestraRegistro::aggiungiDopo(QWidget *cornice, const QString &dopo)
{
    auto *colonna = static_cast<QVBoxLayout *>(sfondo()->layout());
    QWidget *prima = sfondo()->findChild<QWidget *>(dopo, Qt::FindDirectChildrenOnly);
    const int i = prima ? colonna->indexOf(prima) : -1;
    // An unknown name puts the frame at the end. Without this test, -1 + 1 would insert it at the
    // very top.
    if (i < 0) {
        aggiungi(cornice);
        return;
    }
    colonna->insertWidget(i + 1, cornice);
    catenaComeDisposta();
}

void FinestraRegistro::catenaComeDisposta() { forms::CatenaComeDisposta(sfondo()); }

// ---------------------------------------------------------------- buttons

void FinestraRegistro::cmdNuovo_Click()
{
    if (!VerificaESalva())
        return;
    // dopoSalvataggio runs while the fields still show the saved record. modificato_ is reset at
    // the end, because clearing the fields and moving the focus may count as changes.
    dopoSalvataggio();
    Azzera_Campi();
    cmdCancella->setEnabled(true);
    tornaAllaChiave();
    modificato_ = false;
    CursoreNormale();
}

Impedimento FinestraRegistro::impedimentoCancellazione(const Chiave &chiave) { return ImpedimentoUso(def_.tabella, chiave); }

void FinestraRegistro::cmdCancella_Click()
{
    try {
        // Read once, so that the check, the question and the deletion all concern the same record.
        const Chiave chiave = ChiaveDigitata();
        // Told before the question; looked for again once the user has answered.
        if (const Impedimento i = impedimentoCancellazione(chiave)) {
            modRete::RilasciaBlocchiDB();
            Mostra(i, Caption());
            return;
        }
        // The locks are let go before the question, so that none is held while the user makes up
        // his mind. That is why the check is repeated inside CancellaSeLibero.
        modRete::RilasciaBlocchiDB();
        if (!ConfermaCancellazione(Caption()))
            return;
        CursoreAttesa();
        if (!servizio_)
            throw dao::DaoError(91, QStringLiteral("Variabile oggetto non impostata"));
        if (!CancellaSeLibero([&] { return impedimentoCancellazione(chiave); }, [&] { return cancellaRecord(chiave); }, Caption())) {
            modRete::RilasciaBlocchiDB();
            return;
        }
        CursoreNormale();
        Azzera_Campi();
        QLineEdit *k = CampoChiave(0);
        AbilitaPerTipo(*k);
        SelezionaTesto(*k);
        // As in tornaAllaChiave: without focus there is no focus event, so key mode has to be set
        // directly.
        if (!k->hasFocus())
            modalitaChiave();
        modificato_ = false;
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(def_.testi.erroreCancellazione, e, forms::vbCritical, Caption());
    }
    modRete::RilasciaBlocchiDB();
}

void FinestraRegistro::cmdRipristina_Click()
{
    if (Avviso(dueRighe(FunzioniComuni::Testi::kDatiModificati, Testi::kVuoiRipristinare), forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, Caption())
        != forms::vbYes)
        return;
    // With the Tag left at data mode, primoDato_GotFocus would take the record as already loaded
    // and the user's changes would stay on screen.
    setTag(QString());
    try {
        if (!servizio_)
            throw dao::DaoError(91, QStringLiteral("Variabile oggetto non impostata"));
        // The record may be absent because it was new and not yet saved, or has been deleted
        // since. There is then nothing to go back to, and the window is cleared.
        if (!servizio_->Cerca(ChiaveDigitata())) {
            Azzera_Campi();
            cmdCancella->setEnabled(true);
            cmdRipristina->setEnabled(false);
            primoDato_LostFocus();
            tornaAllaChiave();
        } else {
            primoDato_GotFocus();
            primoDato_LostFocus();
        }
        modificato_ = false;
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(def_.testi.erroreRipristino, e, forms::vbExclamation, Caption());
    }
    modRete::RilasciaBlocchiDB();
}

void FinestraRegistro::passo(bool avanti)
{
    const bool vuota = chiaveVuota();
    // A save that is refused or fails keeps the user on his data.
    if ((def_.chiediConChiaveVuota || !vuota) && !ChiediSalvataggio(Modificato(), *this))
        return;
    using P = RecordRegistro::Passo;
    // From a blank key, forward goes to the last record and back to the first. From a filled key
    // they go to the next and the previous one.
    const P p = vuota ? (avanti ? P::Ultimo : P::Primo) : (avanti ? P::Successivo : P::Precedente);
    // The neighbour and the load of its record: one read.
    dao::ReadTogether lettura(Contesto().DbAzienda);
    try {
        if (!servizio_)
            throw dao::DaoError(91, QStringLiteral("Variabile oggetto non impostata"));
        // No neighbour in that direction gives an empty result: the window beeps and stays on the
        // record it shows.
        const std::optional<Chiave> k = passa(p);
        modRete::RilasciaBlocchiDB();
        if (!k) {
            forms::Beep();
            return;
        }
        // Writing the new key clears the mode, and this is what makes the primoDato_GotFocus call
        // below load the record. The focus events are called by hand, so the focus can stay on the
        // button for the next step.
        mostraChiave(*k);
        primoDato_GotFocus();
        primoDato_LostFocus();
        (avanti ? cmdPre : cmdSuc)->setEnabled(true);
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(def_.testi.erroreCaricamento, e, forms::vbExclamation, Caption());
        modRete::RilasciaBlocchiDB();
    }
}

void FinestraRegistro::mostraChiave(const Chiave &chiave)
{
    // Stops at the shorter of the two, so a key with fewer parts leaves the remaining fields as
    // they are.
    for (int i = 0; i < chiave_.size() && i < chiave.size(); ++i)
        CampoChiave(i)->setText(chiave[i].toString());
}

Listato FinestraRegistro::listatoBase() const
{
    Listato l;
    l.tabella = def_.tabella;
    l.cornice.YIntestazioni = 17;
    l.cornice.RighePerPagina = 71;
    l.cornice.Trattini = 92;
    l.titoloVuota = Caption();
    l.titoloNessunDato = Caption().toUpper();
    l.titoloErrore = Caption().toUpper();
    return l;
}

void FinestraRegistro::cmdStampa_Click()
{
    const std::optional<Listato> l = listato();
    if (!l)
        return;
    const EsitoListato esito = StampaListato(*l);
    // The focus returns to the key after an error, or when the definition wants it. While a record
    // is open the key is locked, and the focus is then left where it is.
    QLineEdit *k = CampoChiave(0);
    if ((esito == EsitoListato::Errore || def_.chiaveDopoListato) && k->isEnabled())
        k->setFocus(Qt::OtherFocusReason);
}

void FinestraRegistro::Form_KeyDown(int &, int)
{
    if (vsSfondo)
        mfc::GestisciScollForm(*this);
}

// Works on the frames present at the time of the call, so one added later keeps its own margins.
// Frames inside other frames are not touched, as only direct children of the background are
// searched, and the column keeps its left and right margins.
void FinestraRegistro::righeRavvicinate()
{
    if (auto *colonne = qobject_cast<QBoxLayout *>(sfondo()->layout())) {
        QMargins m = colonne->contentsMargins();
        m.setTop(kMargineColonne);
        m.setBottom(kMargineColonne);
        colonne->setContentsMargins(m);
        colonne->setSpacing(kTraCornici);
    }
    for (QGroupBox *cornice : sfondo()->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly))
        if (auto *g = qobject_cast<QGridLayout *>(cornice->layout())) {
            g->setContentsMargins(kMarginiCornice);
            g->setVerticalSpacing(kTraRighe);
        } else if (QLayout *l = cornice->layout()) {
            l->setContentsMargins(kMarginiCornice);
        }
}

} // namespace registries
