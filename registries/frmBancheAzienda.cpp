/*
 * Keeps the company's own banks, keyed by bank and agency code, together with the stock of stamps
 * of each bank, which is stored apart from the bank's record. FinestraRegistro runs loading and
 * saving; the overrides here join the stock to them. A load reads the stock into bolliLetti_, and
 * caricaBolli then moves it to the boxes and to caricati_ and mostrati_. A save first merges the
 * rows into daScrivere_, then lets the base class write bank and stock in one transaction, and
 * shows the stock as saved. The company parameters must be read before the first load, because the
 * key of the stock depends on them.
 */
#include "frmBancheAzienda.h"
#include "Avvisi.h"
#include "BancheClienti.h"
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "TestiBanche.h"
#include "clsRicerca.h"
#include "common/Testi.h"
#include "modRete.h"
#include "vb.h"
#include <QLabel>
#include <QLineEdit>

using FunzioniComuni::Campo;
using FunzioniComuni::TipoCampo;
using namespace FunzioniComuni;
using namespace registries;
namespace mfc = ModFormattazioneCampi;

namespace {

// Returns the fields of the window: the fixed ones from a constant table, then the stamp rows,
// whose names carry a row number and so are made at run time.
QVector<Campo> campiBancheAzienda()
{
    static constexpr CampoFisso kRigheFisse[] = {
        {.controllo = "txtCodiceBanca", .campo = "Codice Banca", .lunghezza = 5, .etichetta = "Codice banca (ABI)",
         .suggerimento = " Digitare il Codice Banca da inserire o da visualizzare. (F4 = Lista) (F5 = Esegue programma)", .chiave = true},
        {.controllo = "txtCodiceAgenzia", .campo = "Codice Agenzia", .lunghezza = 5, .etichetta = "Codice agenzia (CAB)",
         .suggerimento = " Digitare il Codice Agenzia da inserire o da visualizzare. (F4 = Lista)", .chiave = true},
        {.controllo = "txtDescrizioneBanca", .campo = "Descrizione", .lunghezza = 40, .etichetta = "Descrizione",
         .suggerimento = " Digitare la Descrizione della Banca Azienda", .obbligatorio = "Campo obbligatorio."},
        {.controllo = "txtLocalità", .campo = "Località", .lunghezza = 25, .etichetta = "Località",
         .suggerimento = " Digitare la Località della Banca Azienda"},
        {.controllo = "txtABI", .campo = "Codice ABI", .lunghezza = 5, .etichetta = "Codice ABI"},
        {.controllo = "txtCAB", .campo = "Codice CAB", .lunghezza = 5, .etichetta = "Codice CAB"},
        {.controllo = "txtCodiceBic", .campo = "Codice BIC", .lunghezza = 15, .etichetta = "Codice BIC", .suggerimento = "Digitare il codice BIC"},
        {.controllo = "txtNote", .campo = "Note", .lunghezza = 40, .etichetta = "Note", .suggerimento = " Digitare eventuali annotazioni"},
        {.controllo = "txtSottoconto(0)", .campo = "Sottoconto Banca cc", .lunghezza = 7, .etichetta = "S/Conto C/C",
         .suggerimento = " Sottoconto utilizzato per la contabilizzazione diretta degli effetti (Premere F4 per la lista dei codici) "
                         "(Premere F5 per inserire un nuovo codice)",
         .cornice = "Sottoconti"},
        {.controllo = "txtDesSottoconto(0)", .lunghezza = 30, .cornice = "Sottoconti"},
        {.controllo = "txtSottoconto(1)", .campo = "Sottoconto Banca sbf", .lunghezza = 7, .etichetta = "S/Conto SBF",
         .suggerimento = " Sottoconto SBF (Premere F4 per la lista dei codici) (Premere F5 per inserire un nuovo codice)", .cornice = "Sottoconti"},
        {.controllo = "txtDesSottoconto(1)", .lunghezza = 30, .cornice = "Sottoconti"},
        {.controllo = "txtCodiceSia", .campo = "Codice SIA", .lunghezza = 5, .etichetta = "Codice SIA", .suggerimento = " Codice SIA per le RIBA",
         .cornice = "Dati per generazione RIBA"},
        {.controllo = "txtRifMittente", .campo = "Riferimento mittente", .lunghezza = 26, .etichetta = "Rifer. Mittente",
         .suggerimento = " Riferimento del 'mittente' da riportare sulle RIBA", .cornice = "Dati per generazione RIBA"},
        {.controllo = "txtContoOrdinante", .campo = "Conto ordinante", .lunghezza = 12, .etichetta = "Conto ordinante",
         .suggerimento = " Conto ordinante da riportate sulle RIBA", .cornice = "Dati per generazione RIBA"},
        {.controllo = "txtFirmaAzienda", .campo = "Firma azienda", .lunghezza = 20, .etichetta = "Firma azienda",
         .suggerimento = " Firma azienda da riportare sulle RIBA", .cornice = "Dati per generazione RIBA"},
        {.controllo = "txtIntendenza", .campo = "Intendenza", .lunghezza = 15, .etichetta = "Provincia intendenza di Finanza",
         .suggerimento = " Indicare i dati relativi all'autorizzazione dei bolli virtuali", .cornice = "Bolli virtuali"},
        {.controllo = "txtNumAutor", .campo = "Numero autorizzazione", .lunghezza = 10, .etichetta = "N. autorizzaz.",
         .suggerimento = " Indicare i dati relativi all'autorizzazione dei bolli virtuali", .cornice = "Bolli virtuali"},
        {.controllo = "txtDataAutor", .campo = "Data autorizzazione", .tipo = TipoCampo::Data, .etichetta = "Data autorizzaz.",
         .suggerimento = " Indicare i dati relativi all'esenzione dei bolli virtuali", .cornice = "Bolli virtuali"},
        {.controllo = "txtPlafond", .campo = "Plafond", .tipo = TipoCampo::Numero, .etichetta = "Plafond",
         .suggerimento = " Indicare il plafond utilizzabile per i bolli virtuali", .cornice = "Bolli virtuali",
         .crea = [](QWidget *g) -> QWidget * { return new ValutaBox(g); }},
    };
    // The constructor takes the hints of the sub-accounts from this list by position, so the order
    // of the fixed rows matters there too.
    QVector<Campo> c = Campi(kRigheFisse);
    // The stamp rows go at the end, which leaves the positions of the fixed fields as they are
    // whatever kRigheBolli is.
    for (int i = 0; i < frmBancheAzienda::kRigheBolli; ++i) {
        // No column is named for the value or the number of stamps: they are not part of the
        // bank's record and reach the database through BolliUtilizzati.
        c.append({.controllo = QStringLiteral("txtValBollo(%1)").arg(i), .etichetta = QStringLiteral("Valore"),
                  .suggerimento = QStringLiteral(" Valore del bollo"), .cornice = QStringLiteral("Bolli utilizzati"),
                  .crea = [](QWidget *g) -> QWidget * { return new ValutaBox(g); }});
        c.append({.controllo = QStringLiteral("txtQtaBollo(%1)").arg(i), .lunghezza = 5, .etichetta = QStringLiteral("Numero"),
                  .suggerimento = QStringLiteral(" Numero bolli utilizzati"), .cornice = QStringLiteral("Bolli utilizzati")});
    }
    return c;
}

} // namespace

// The base constructor creates the controls from the list of fields; the body then finds them by
// name and attaches their events. The names must match the list exactly, as the pointers are used
// at once.
frmBancheAzienda::frmBancheAzienda()
    : FinestraRegistro({.nome = "frmBancheAzienda", .caption = "Banche azienda", .programma = " Banche azienda", .tabella = "Banche Azienda",
                        .campi = campiBancheAzienda(), .ricerca = mfc::Metodo(&clsRicerca::F4Banche, QStringLiteral("A")),
                        .voceMenuChiave = "mnuBancheAzienda", .maschera = "00000", .sfondo = true,
                        .testi = {.erroreCaricamento = QString(FunzioniComuni::Testi::kErroreNonGestitoCodice)}})
{
    const auto testo = [this](const QString &n) { return findChild<QLineEdit *>(n); };
    txtCodiceBanca = testo(QStringLiteral("txtCodiceBanca"));
    txtCodiceAgenzia = testo(QStringLiteral("txtCodiceAgenzia"));
    txtDescrizioneBanca = testo(QStringLiteral("txtDescrizioneBanca"));
    txtABI = testo(QStringLiteral("txtABI"));
    txtCAB = testo(QStringLiteral("txtCAB"));
    txtDataAutor = testo(QStringLiteral("txtDataAutor"));
    txtPlafond = findChild<ValutaBox *>(QStringLiteral("txtPlafond"));
    txtCodiceBanca->setToolTip(QStringLiteral(
        "Inserire il codice della banca (Premere F4 per la lista delle banche inserite; F5 per inserirne una nuova)"));
    txtDescrizioneBanca->setToolTip(QStringLiteral("Inserire descrizione della banca /agenzia"));
    testo(QStringLiteral("txtLocalità"))->setToolTip(QStringLiteral("Inserire Località"));
    txtABI->setToolTip(QStringLiteral("Codice ABI della banca"));
    txtCAB->setToolTip(QStringLiteral("Inserire codice CAB dell'agenzia"));
    testo(QStringLiteral("txtNote"))->setToolTip(QStringLiteral("Note aggiuntive sulla banca/agenzia"));
    // ABI and CAB behave alike: digits while typing, the bank code format when left. An empty box
    // stays empty, so that leaving it does not invent a code; the check before saving asks for it.
    for (QLineEdit *e : {txtABI, txtCAB}) {
        forms::eventi(e).KeyPress = [e](int &tasto) { mfc::KeyPress_Numeri(*e, tasto); };
        forms::eventi(e).LostFocus = [e] {
            if (!e->text().trimmed().isEmpty())
                e->setText(CodiceBanca(e->text()));
            mfc::LostFocus_Campo(*e);
        };
    }
    // The agency code: F4 on the company banks from an empty text; formatted when left.
    auto *lblCod2 = findChild<QLabel *>(QStringLiteral("lblCod2"));
    forms::Eventi &agenzia = forms::eventi(txtCodiceAgenzia);
    // Plain F4 opens the list; with Shift, Ctrl or Alt it is left alone. Setting the key to zero
    // marks it as used up.
    agenzia.KeyDown = [this](int &tasto, int shift) {
        if (tasto == forms::vbKeyF4 && shift == 0) {
            tasto = 0;
            cercaBanca(false);
        }
    };
    // A disabled box is not reformatted: it holds the key of the bank shown, which must stay as it
    // is.
    agenzia.LostFocus = [this] {
        if (!txtCodiceAgenzia->text().trimmed().isEmpty() && txtCodiceAgenzia->isEnabled())
            txtCodiceAgenzia->setText(CodiceBanca(txtCodiceAgenzia->text()));
        mfc::LostFocus_Campo(*txtCodiceAgenzia);
    };
    if (lblCod2) {
        forms::eventi(lblCod2).Click = [this] { cercaBanca(false); };
        // The press comes before the click, so the tag is already set when the list opens.
        forms::eventi(lblCod2).MouseDown = [this](int, int, int, int) { setTag(QStringLiteral("LOCK VALIDATION")); };
    }
    // The bank code's list gives bank and agency together.
    forms::Eventi &banca = forms::eventi(txtCodiceBanca);
    // The base class has already given this box a handler. It is copied into "prima" before being
    // replaced, and every key other than plain F4 is passed on to it; without that the keys it
    // serves would stop working here.
    banca.KeyDown = [this, prima = banca.KeyDown](int &tasto, int shift) {
        if (tasto == forms::vbKeyF4 && shift == 0) {
            tasto = 0;
            cercaBanca(true);
        } else if (prima) {
            prima(tasto, shift);
        }
    };
    // The label does the same as F4. It is tested first because the window can do without it.
    if (lblCod)
        forms::eventi(lblCod).Click = [this] { cercaBanca(true); };

    // The sub-accounts: F4 on the counter-accounts, F5 their window, the description looked up when left.
    for (int i = 0; i < 2; ++i) {
        txtSottoconto[i] = testo(QStringLiteral("txtSottoconto(%1)").arg(i));
        txtDesSottoconto[i] = testo(QStringLiteral("txtDesSottoconto(%1)").arg(i));
        // The description comes from the lookup in verificaSottoconto, so it is not for typing.
        txtDesSottoconto[i]->setEnabled(false);
        mfc::CampoCodice codice;
        codice.campo = txtSottoconto[i];
        codice.etichetta = findChild<QLabel *>(QStringLiteral("lblSottoconto(%1)").arg(i));
        codice.ricerca = mfc::Metodo(&clsRicerca::F4Contropartite);
        codice.voceMenu = QStringLiteral("mnuContropartite");
        // The hint is found by position: the two sub-accounts are rows 8 and 10 of the list,
        // counted from 0, each followed by its description. A field inserted before them shifts
        // these numbers, and the wrong hint would appear without any error.
        codice.suggerimento = Campi().Campi()[8 + 2 * i].suggerimento;
        // A code that is not found takes the focus back to its box. verificaSottoconto answers
        // true on a database error, so such an error does not hold the user in the field.
        codice.convalida = [this, i] {
            if (!verificaSottoconto(i))
                txtSottoconto[i]->setFocus(Qt::OtherFocusReason);
        };
        mfc::ImpostaCampoCodice(codice);
    }
    for (int i = 0; i < kRigheBolli; ++i) {
        txtValBollo[i] = findChild<ValutaBox *>(QStringLiteral("txtValBollo(%1)").arg(i));
        txtQtaBollo[i] = testo(QStringLiteral("txtQtaBollo(%1)").arg(i));
        QLineEdit *q = txtQtaBollo[i];
        // The handler holds the pointer by value, because "q" is local to each turn of the loop
        // while the handler lives on.
        forms::eventi(q).KeyPress = [q](int &tasto) { mfc::KeyPress_Numeri(*q, tasto); };
        // The stock rows are not fields of the record, and the user's changes to them are changes too.
        for (QWidget *w : {static_cast<QWidget *>(txtValBollo[i]), static_cast<QWidget *>(q)})
            AllaModificaDellUtente(*w, this, [this] { modificato_ = true; });
    }
}

// Reads from the first record of the company table whether virtual stamps are authorised and which
// sub-account a new bank is given.
void frmBancheAzienda::Carica_parametri_predefiniti()
{
    // Both values are reset first, so an empty table, or one that cannot be opened, leaves no
    // authorisation and no proposed sub-account.
    autorizzazioneBolli_ = false;
    sottocontoPredefinito_.clear();
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(QStringLiteral("Tabella Azienda"), dao::dbOpenTable);
    if (!rs.Eof()) {
        rs.MoveFirst();
        // Any number other than zero counts as yes, so a stored -1 and a stored 1 mean the same.
        // The second argument is the value used for an empty column.
        autorizzazioneBolli_ = ValoreCampo(rs(QStringLiteral("Autorizzazione bolli")), 0).toDouble() != 0;
        sottocontoPredefinito_ = ValoreCampo(rs(QStringLiteral("SottocontoBanca")), QString()).toString();
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
}

// The parameters come before the base class's load, since chiaveStock and nuovoRecord use them. If
// they cannot be read the error is told and the window opens all the same.
void frmBancheAzienda::Form_Load()
{
    try {
        Carica_parametri_predefiniti();
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbExclamation, Caption());
    }
    // Without the authorisation the virtual-stamp fields stay disabled for the window's whole life.
    if (!autorizzazioneBolli_)
        for (const char *n : {"txtIntendenza", "txtNumAutor", "txtDataAutor", "txtPlafond"})
            findChild<QWidget *>(QLatin1String(n))->setEnabled(false);
    FinestraRegistro::Form_Load();
}

// Built each time from the codes on screen, so both must already be in their final format when the
// stock is read or written. The authorisation is part of the key as well.
Chiave frmBancheAzienda::chiaveStock() const
{
    return BolliUtilizzati::ChiaveStock(txtCodiceBanca->text(), txtCodiceAgenzia->text(), autorizzazioneBolli_);
}

// Opens the list of company banks and puts the choice in both key boxes. From the bank box the
// list starts at the code typed there; from the agency box it starts from an empty text.
void frmBancheAzienda::cercaBanca(bool dallaBanca)
{
    const QString inizio = dallaBanca ? CodiceBanca(txtCodiceBanca->text()) : QString();
    mfc::LostFocus_Campo(dallaBanca ? *txtCodiceBanca : *txtCodiceAgenzia);
    QString scelto;
    try {
        const std::optional<QString> lista = ListaBanche(inizio, QStringLiteral("A"));
        if (!lista) {
            // The list closed: bank and agency as they were, the focus back in the field.
            QLineEdit *campo = dallaBanca ? txtCodiceBanca : txtCodiceAgenzia;
            // Undoes the leaving of the field done before the list was opened, so the box looks
            // and behaves as active again.
            mfc::GotFocus_Campo(*campo);
            campo->setFocus(Qt::OtherFocusReason);
            return;
        }
        scelto = *lista;
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbExclamation, Caption());
        return;
    }
    // The choice is one text with the bank in the first five characters, one separator, and the
    // agency in the next five: "12345 67890" gives 12345 and 67890. The position 6 below skips the
    // separator.
    txtCodiceBanca->setText(scelto.left(5));
    const QString agenzia = scelto.mid(6, 5).trimmed();
    // An empty agency is not formatted, so that the box stays empty rather than showing a made-up
    // code.
    txtCodiceAgenzia->setText(agenzia.isEmpty() ? QString() : CodiceBanca(agenzia));
    // Set before the focus moves, so that whatever reacts to the move already finds the tag.
    setTag(QStringLiteral("LOCK VALIDATION"));
    txtDescrizioneBanca->setFocus(Qt::OtherFocusReason);
    // Called by name after moving the focus, so that the step to the first data field is made here
    // and does not wait on the focus event.
    primoDato_GotFocus();
}

// The agency is the second half of the key, and a load cannot start without it. A text worth zero,
// such as 00000, is refused with a beep and the focus goes to the box, with no message.
bool frmBancheAzienda::verificaChiave()
{
    if (mfc::ConvertiNumero(txtCodiceAgenzia->text()) == 0) {
        forms::Beep();
        txtCodiceAgenzia->setEnabled(true);
        txtCodiceAgenzia->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The code is brought to its stored format before the load, because chiaveStock reads it
    // straight from the box.
    if (txtCodiceAgenzia->text() != CodiceBanca(txtCodiceAgenzia->text()))
        txtCodiceAgenzia->setText(CodiceBanca(txtCodiceAgenzia->text()));
    return true;
}

// A new bank's stock is read once the load is over: there is no bank to go with.
void frmBancheAzienda::nuovoRecord() { txtSottoconto[0]->setText(sottocontoPredefinito_); }

// The stamp rows belong to the bank shown, with the stock they were loaded
// from: a save writes only a stock the window shows.
void frmBancheAzienda::svuotaStatoRecord()
{
    // The boxes and the four copies are emptied together. If caricati_ kept the rows of the
    // previous bank, insiemeDaSalvare would compare them with the stock of the next one and report
    // a change nobody made.
    svuotaBolli();
    bolliLetti_.reset();
    caricati_.clear();
    mostrati_.clear();
    daScrivere_.clear();
}

void frmBancheAzienda::leggiRecord(dao::Recordset &)
{
    // In the load's transaction: the stock shown is the one that went with
    // the bank shown (an error of the read is told once the load is over).
    try {
        bolliLetti_ = BolliUtilizzati::Leggi(chiaveStock());
    } catch (const dao::DaoError &e) {
        // The error is kept in place of the rows and does not leave this method, so the bank
        // itself still loads. caricaBolli throws it again when it takes the result.
        bolliLetti_ = e;
    }
}

// Called by the base class during a save, with daScrivere_ already made by Salva_Record. mostrati_
// goes along to tell which rows the window had on show, since the stock may hold more rows than
// there are boxes.
void frmBancheAzienda::scriviRecord(dao::Recordset &)
{
    // The stock joins the save's transaction, and is read again in it: the
    // window shows the stock as its save left it.
    BolliUtilizzati::Scrivi(chiaveStock(), mostrati_, daScrivere_);
    bolliLetti_ = BolliUtilizzati::Leggi(chiaveStock());
}

RecordRegistro::Insieme frmBancheAzienda::insiemeDaSalvare()
{
    // A stock changed since the load (bill emission, another window) is not
    // overwritten unasked.
    auto ora = std::make_shared<QVector<Bollo>>();
    // Two functions go back: the first reads the stock again and tells whether it differs from the
    // one loaded, the second lists what was found. They share one vector, which stays alive as
    // long as either does. The first must run before the second, or the list is empty.
    return {[this, ora] {
                *ora = BolliUtilizzati::Leggi(chiaveStock());
                // The comparison is with caricati_, the whole stock, so a change in a row beyond
                // those on show counts too.
                return *ora != caricati_;
            },
            [ora] {
                // Value and number of each row follow one another in a flat list: two rows, 0.50
                // by 10 and 1.00 by 4, give 0.50, 10, 1.00, 4.
                QVector<vb::Variant> c;
                for (const Bollo &b : std::as_const(*ora))
                    c << b.valore << b.quantita;
                return c;
            }};
}

void frmBancheAzienda::svuotaBolli()
{
    for (int i = 0; i < kRigheBolli; ++i) {
        txtValBollo[i]->setText(QString());
        txtQtaBollo[i]->clear();
    }
}

// Shows the stock and keeps the copies a later save works from. Boxes and copies are emptied
// before anything can fail, so after an error no rows of an earlier stock stay on screen.
void frmBancheAzienda::caricaBolli()
{
    svuotaBolli();
    caricati_.clear();
    mostrati_.clear();
    // Takes the result and leaves bolliLetti_ empty, so one read is shown once. It can hold rows,
    // an error, or nothing, as for a new bank; in the last case the stock is read from the
    // database below.
    const std::optional<std::variant<QVector<Bollo>, dao::DaoError>> letti = std::exchange(bolliLetti_, std::nullopt);
    if (letti && std::holds_alternative<dao::DaoError>(*letti))
        throw std::get<dao::DaoError>(*letti);
    caricati_ = letti ? std::get<QVector<Bollo>>(*letti) : BolliUtilizzati::Leggi(chiaveStock());
    // caricati_ keeps every row for the comparison at save time, mostrati_ just those that have a
    // box. A stock shorter than kRigheBolli gives fewer rows, and the boxes left over stay empty.
    mostrati_ = caricati_.mid(0, kRigheBolli);
    for (int i = 0; i < mostrati_.size(); ++i) {
        // The text follows the decimals set for amounts and may say less than the stored value,
        // which stays in mostrati_ for the save.
        txtValBollo[i]->setText(FormattaDecimali(mostrati_[i].valore, Contesto().DecimaliImporti));
        txtQtaBollo[i]->setText(QString::number(mostrati_[i].quantita));
    }
}

void frmBancheAzienda::dopoCaricamento()
{
    // Run here for the descriptions. The answer is ignored: a sub-account no longer on file is
    // told to the user, but the bank is shown all the same.
    for (int i = 0; i < 2; ++i)
        verificaSottoconto(i);
    try {
        caricaBolli();
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbExclamation, Caption());
    }
    // Comes last, after the boxes have been filled, so that a bank just loaded does not count as
    // changed.
    modificato_ = false;
}

// Looks the sub-account up and shows its description. False means one thing, that the code was
// searched for and is not on file; an empty box is allowed and just clears the description.
bool frmBancheAzienda::verificaSottoconto(int i)
{
    // While a search is under way the box may hold a text not yet chosen, so the check is put off
    // and the field is let go.
    if (mfc::RicercaInCorso)
        return true;
    const QString codice = txtSottoconto[i]->text().trimmed();
    if (codice.isEmpty()) {
        txtDesSottoconto[i]->clear();
        return true;
    }
    try {
        CursoreAttesa();
        RecordLetto r(QStringLiteral("Contropartite"), {codice});
        CursoreNormale();
        if (r.trovato()) {
            txtDesSottoconto[i]->setText(r.testo(QStringLiteral("Descrizione sottoconto")));
            return true;
        }
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString(registries::Testi::kErroreNonGestitoCodiceErrore), e.Number(), forms::vbExclamation, Caption());
        MessaggioStato(QString());
        // With the database in error nothing is known about the code, so it is not called wrong.
        return true;
    }
    // Reached when the lookup worked and found no record.
    Avviso(QString(registries::Testi::kContropartitaNonInArchivio), forms::vbExclamation, Caption());
    txtSottoconto[i]->setEnabled(true);
    mfc::GotFocus_Campo(*txtSottoconto[i]);
    return false;
}

// The checks of this window before a save, in the order agency, ABI, CAB. The first that fails
// stops the save, so the user gets one message at a time with the focus already on the box to
// fill.
bool frmBancheAzienda::verificheProprie()
{
    // Returns false so that each check can tell the user and refuse in one statement. The box is
    // enabled first, because a disabled one cannot take the focus.
    const auto manca = [this](QLineEdit *e, const QString &testo) {
        Avviso(testo, forms::vbExclamation, Caption());
        e->setEnabled(true);
        e->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (mfc::ConvertiNumero(txtCodiceAgenzia->text()) == 0)
        return manca(txtCodiceAgenzia, QString(registries::Testi::kCampoObbligatorio));
    if (mfc::ConvertiNumero(txtABI->text()) == 0)
        return manca(txtABI, QStringLiteral("Il codice ABI e' un campo obbligatorio!"));
    if (mfc::ConvertiNumero(txtCAB->text()) == 0)
        return manca(txtCAB, QStringLiteral("Il codice CAB e' un campo obbligatorio!"));
    // Placed after the compulsory fields, so the warning appears for a bank that has passed them.
    // It has no say in the result.
    avvisoDatiRiba();
    return true;
}

void frmBancheAzienda::avvisoDatiRiba()
{
    // A bank given data for the RiBa file needs both of the lengths the
    // emission asks for; the bank is saved all the same.
    const QString sia = findChild<QLineEdit *>(QStringLiteral("txtCodiceSia"))->text().trimmed();
    const QString conto = findChild<QLineEdit *>(QStringLiteral("txtContoOrdinante"))->text().trimmed();
    // A bank with neither datum is not meant for the RiBa file and gets no warning; one of the two
    // is enough to ask for both.
    if (sia.isEmpty() && conto.isEmpty())
        return;
    QStringList difetti;
    if (sia.size() != 5)
        difetti << QString::fromUtf8(registries::Testi::kSiaNonValido);
    // The lengths are exact. A SIA code of 5 characters with no account gives one defect, for the
    // account; one of 4 characters with an account of 11 gives two.
    if (conto.size() != 12)
        difetti << QString::fromUtf8(registries::Testi::kContoOrdinanteNonValido);
    if (difetti.isEmpty())
        return;
    CursoreNormale();
    // The defects are listed one to a line, and the consequence closes the message.
    Avviso(difetti.join(QLatin1Char('\r')) + QLatin1Char('\r') + QString::fromUtf8(registries::Testi::kRibaNonEmettibili),
           forms::vbExclamation, Caption());
}

// Wraps the base class's save: the stock rows are prepared before it, because scriviRecord writes
// them during it, and are shown afresh once it has succeeded.
bool frmBancheAzienda::Salva_Record()
{
    // The stock's rows merged, the warning for each row added to an earlier one.
    QVector<RigaBollo> righe;
    // Each row carries the text of its two boxes and, where a loaded row was shown there, the
    // stored value, which the formatted text may not give in full. A row the user added beyond
    // those has no such value.
    for (int i = 0; i < kRigheBolli; ++i)
        righe.append({txtValBollo[i]->Text(), txtQtaBollo[i]->text(),
                      i < mostrati_.size() ? std::optional(mostrati_[i].valore) : std::nullopt});
    QVector<int> sommati;
    daScrivere_ = BolliUtilizzati::Unisci(righe, &sommati);
    // "sommati" holds positions among the boxes. If the first and third rows both say 1.50, the
    // third is added to the first, position 2 is listed and the message ends with 1.50.
    for (int i : std::as_const(sommati)) {
        CursoreNormale();
        Avviso(QString(registries::Testi::kSommatiBolli) + txtValBollo[i]->Text(), forms::vbExclamation, Caption());
    }
    if (!FinestraRegistro::Salva_Record()) {
        // The save may have failed after scriviRecord had read the stock again. That result is
        // dropped, so it cannot be shown later as if it had been stored. The boxes keep what the
        // user typed.
        bolliLetti_.reset();
        return false;
    }
    // The bank stays on screen after a save its step or its closing asked
    // for: its rows show the stock as saved, which is what a later save
    // starts from. Save and clear then empties the whole window.
    try {
        caricaBolli();
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbExclamation, Caption());
    }
    // Repeated here because the stock is shown again after the base class has finished its save.
    modificato_ = false;
    return true;
}

// Does nothing: the stock is shown again by Salva_Record, once the base class's save has returned.
void frmBancheAzienda::dopoSalvataggio() {}

// Describes the listing of the company banks; the callbacks run later, while it is printed.
std::optional<Listato> frmBancheAzienda::listato()
{
    Listato l = listatoBase();
    l.cornice.Titolo = QStringLiteral(" BANCHE AZIENDA ");
    l.cornice.Larghezza = 199;
    l.cornice.YIntestazioni = 17;
    l.cornice.FondoIntestazioni = 25;
    // 69 lines are 23 banks of three lines each, the dashed rule included.
    l.cornice.RighePerPagina = 69;
    l.cornice.Intestazioni = {QStringLiteral("Cod.Banca  Cod.Agenzia  Descrizione                              Località"),
                              QStringLiteral("Codice ABI Codice CAB   Note                                     Riferimento Mittente     Conto Ord.")};
    l.offsetY = 0;
    // Three lines per bank, each checked against the page: a bank may go on over the page.
    l.righe = [](dao::Recordset &rs) {
        // The widths follow the first heading: 10 and a space put the agency at column 11, 12 more
        // and a space put the description at column 24.
        const QString prima = Colonna(rs(QStringLiteral("Codice Banca")), 10) + QLatin1Char(' ') + Colonna(rs(QStringLiteral("Codice Agenzia")), 12)
                              + QLatin1Char(' ') + Colonna(rs(QStringLiteral("Descrizione")), 40) + QLatin1Char(' ')
                              + Colonna(rs(QStringLiteral("Località")), 25);
        // The first three columns have the widths of the line above, so ABI, CAB and notes stand
        // under bank, agency and description.
        const QString seconda = Colonna(rs(QStringLiteral("Codice ABI")), 10) + QLatin1Char(' ') + Colonna(rs(QStringLiteral("Codice CAB")), 12)
                                + QLatin1Char(' ') + Colonna(rs(QStringLiteral("Note")), 40) + QLatin1Char(' ')
                                + Colonna(rs(QStringLiteral("Riferimento mittente")), 26) + QLatin1Char(' ')
                                + Colonna(rs(QStringLiteral("Conto ordinante")), 12);
        QVector<GruppoListato> g;
        // Each line is a group of its own, and the group is what is checked against the page. To
        // keep a bank together the three lines would have to go into one group.
        for (const QString &t : {QString(100, QLatin1Char('-')), prima, seconda})
            g.append(GruppoListato{.righe = {RigaReport{t}}});
        return g;
    };
    l.titoloErrore = Caption().toUpper();
    // Number and description are joined into the message: an error 3021 reads "Codice errore 3021:
    // " followed by its description.
    l.testoErrore = [](int numero, const QString &descrizione) {
        return QStringLiteral("Errore non gestito.\rCodice errore ") + QString::number(numero) + QStringLiteral(": ") + descrizione;
    };
    return l;
}
