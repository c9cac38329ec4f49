/*
 * Edits groups and sub-groups in one form, one table row at a time. Leaving the group code for its
 * description loads the group; if it exists, the sub-group code opens and moving on to its
 * description loads that row instead. Both kinds of row share the note fields, and an empty
 * sub-group code means the group itself is edited. Save and delete use the key built from the two
 * codes, then tornaAlGruppo clears the form. servizio_ reads and writes, modificato_ records
 * unsaved edits, and the form's tag keeps the group from being loaded twice.
 */
#include "frmGruppiMerceologici.h"
#include "Avvisi.h"
#include "CampiPrezzo.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Testi.h"
#include "common/Testi.h"
#include "modRete.h"
#include "registries/Testi.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace registries;
using articles::Casella;
namespace fc = FunzioniComuni;
namespace mfc = ModFormattazioneCampi;

namespace {

const QString kDatiGruppiMerceologici = QStringLiteral("DATI");
const QString kTabellaGruppiMerceologici = QStringLiteral("Gruppi Merceologici");
const QString kBlank = QStringLiteral(" ");

QString dueRigheGruppiMerceologici(const char *a, const char *b) { return QString::fromUtf8(a) + QLatin1Char('\r') + QString::fromUtf8(b); }

} // namespace

frmGruppiMerceologici::frmGruppiMerceologici()
    : FinestraRecord(QStringLiteral("frmGruppiMerceologici"), QStringLiteral("Gruppi merceologici"), QStringLiteral(" Gruppi merceologici"), {},
                     false)
{
    namespace rt = registries::Testi;
    cmdRipristina = pulsante("cmdRipristina", QStringLiteral("&Ripristina"), QString(rt::kSuggerimentoRipristina),
                             [this] { cmdRipristina_Click(); });
    cmdNuovo = pulsante("cmdNuovo", QStringLiteral("&Salva"), QString(rt::kSuggerimentoNuovo), [this] { cmdNuovo_Click(); });
    cmdCancella = pulsante("cmdCancella", QStringLiteral("&Cancella"), QString(rt::kSuggerimentoCancella), [this] { cmdCancella_Click(); });
    cmdStampa = pulsante("cmdStampa", QStringLiteral("S&tampa"), QString(rt::kSuggerimentoStampa), [this] { cmdStampa_Click(); });
    cmdStampa->setProperty("CausesValidation", false);
    const auto stato = [](QPushButton *b, const char *t) { forms::eventi(b).GotFocus = [h = QString::fromUtf8(t)] { fc::MessaggioStato(h); }; };
    stato(cmdRipristina, rt::kStatoRipristina);
    stato(cmdNuovo, rt::kStatoNuovo);
    stato(cmdCancella, rt::kStatoCancella);

    auto *fraChiave = new QGroupBox(sfondo());
    fraChiave->setObjectName(QStringLiteral("fraChiave"));
    auto *g = new QGridLayout(fraChiave);
    txtCodiceGruppo = Casella(fraChiave, "txtCodiceGruppo", 2);
    txtDescrizioneGruppo = Casella(fraChiave, "txtDescrizioneGruppo", 30);
    txtCodiceSottogruppo = Casella(fraChiave, "txtCodiceSottogruppo", 3);
    txtDescrizioneSottogruppo = Casella(fraChiave, "txtDescrizioneSottogruppo", 30);
    lblCod = new QLabel(QStringLiteral("Gruppo"), fraChiave);
    lblCod->setObjectName(QStringLiteral("lblCod"));
    lblSottogruppo = new QLabel(QStringLiteral("Sottogruppo"), fraChiave);
    lblSottogruppo->setObjectName(QStringLiteral("lblSottogruppo"));
    g->addWidget(lblCod, 0, 0);
    g->addWidget(txtCodiceGruppo, 0, 1);
    g->addWidget(txtDescrizioneGruppo, 0, 2);
    g->addWidget(lblSottogruppo, 1, 0);
    g->addWidget(txtCodiceSottogruppo, 1, 1);
    g->addWidget(txtDescrizioneSottogruppo, 1, 2);
    auto *note = new QWidget(sfondo());
    auto *n = new QGridLayout(note);
    txtNote1 = new QLineEdit(note);
    txtNote1->setObjectName(QStringLiteral("txtNote1"));
    forms::setMaxLength(*txtNote1, 30);
    txtNote2 = new QLineEdit(note);
    txtNote2->setObjectName(QStringLiteral("txtNote2"));
    forms::setMaxLength(*txtNote2, 30);
    n->addWidget(new QLabel(QStringLiteral("Note"), note), 0, 0);
    n->addWidget(txtNote1, 0, 1);
    n->addWidget(txtNote2, 1, 1);
    auto *colonna = new QVBoxLayout(sfondo());
    colonna->addWidget(fraChiave);
    colonna->addWidget(note);
    colonna->addStretch();

    // The group code: the key, with the group list (which answers "GG SSS").
    mfc::CampoCodice codice;
    codice.campo = txtCodiceGruppo;
    codice.etichetta = lblCod;
    // The list answers group and sub-group in one string. From "AB 012" left(2) gives AB, returned
    // for the group field, and mid(3, 3) gives 012, kept in sottogruppoDaLista_ until
    // txtDescrizioneGruppo_GotFocus picks it up. An answer with no sub-group leaves it empty.
    codice.ricerca = [this](clsRicerca &s, const QString &testo, const QString &db) {
        const QString r = s.F4Gruppi(testo, db, QString());
        if (!s.ListaChiusa())
            sottogruppoDaLista_ = r.mid(3, 3).trimmed();
        return r.left(2).trimmed();
    };
    codice.suggerimento = QStringLiteral(" Digitare il codice gruppo da inserire o da visualizzare.");
    codice.chiave = true;
    mfc::ImpostaCampoCodice(codice);
    forms::Eventi &k = forms::eventi(txtCodiceGruppo);
    k.GotFocus = [this] { txtCodiceGruppo_GotFocus(); };
    k.LostFocus = [this] {
        txtCodiceGruppo->setText(txtCodiceGruppo->text().toUpper());
        mfc::ImpostaColoreSfondo(*txtCodiceGruppo, mfc::ColoreDisabilitato());
    };
    forms::eventi(txtDescrizioneGruppo).GotFocus = [this] { txtDescrizioneGruppo_GotFocus(); };
    forms::eventi(txtCodiceSottogruppo).GotFocus = [this] { txtCodiceSottogruppo_GotFocus(); };
    forms::eventi(txtCodiceSottogruppo).LostFocus = [this] {
        txtCodiceSottogruppo->setText(txtCodiceSottogruppo->text().toUpper());
        mfc::LostFocus_Colore(*txtCodiceSottogruppo);
    };
    forms::eventi(txtDescrizioneSottogruppo).GotFocus = [this] { txtDescrizioneSottogruppo_GotFocus(); };
    for (QLineEdit *e : {txtNote1, txtNote2})
        forms::eventi(e).GotFocus = [this, e] {
            mfc::GotFocus_Campo(*e);
            SetCampiGruppo();
        };
    for (QLineEdit *e : {txtDescrizioneGruppo, txtDescrizioneSottogruppo, txtNote1, txtNote2}) {
        forms::eventi(e).LostFocus = [e] { mfc::LostFocus_Campo(*e); };
        // textEdited fires for typing alone, textChanged also for setText and clear. The second is
        // muted by CaricamentoInCorso, so filling the fields from a row does not count as an edit
        // while typing does.
        connect(e, &QLineEdit::textEdited, this, [this] { modificato_ = true; });
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!mfc::CaricamentoInCorso)
                modificato_ = true;
        });
    }
    ImpostaPulsanteDefault(cmdNuovo);
    ImpostaPulsanteCancel(cmdCancella);
}

// Keys and tests for an empty code use this cleaned text: a typed " ab" becomes AB and blanks
// alone count as empty.
QString frmGruppiMerceologici::gruppo() const { return txtCodiceGruppo->text().trimmed().toUpper(); }
QString frmGruppiMerceologici::sottogruppo() const { return txtCodiceSottogruppo->text().trimmed().toUpper(); }

void frmGruppiMerceologici::Form_Load()
{
    // A dialog of its own: in the middle of the screen, not over the main window's toolbar.
    fc::CentraForm(*this);
    fc::MessaggioStato(QStringLiteral("Pronto"));
    mfc::ImpostaControlliForm(*this, std::nullopt, fc::Contesto().DecimaliImporti);
    try {
        servizio_ = std::make_unique<RecordRegistro>(kTabellaGruppiMerceologici);
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(QString(fc::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbExclamation, Caption());
    }
    modificato_ = false;
    txtCodiceGruppo->setFocus(Qt::OtherFocusReason);
}

void frmGruppiMerceologici::Form_Unload(bool &cancel)
{
    FinestraRecord::Form_Unload(cancel);
    if (servizio_)
        servizio_->Chiudi();
    modRete::RilasciaBlocchiDB();
}

// Without a group code there is nothing that could be saved, so closing asks no question even if a
// field was changed.
bool frmGruppiMerceologici::chiediAllaChiusura() const { return modificato_ && !gruppo().isEmpty(); }

void frmGruppiMerceologici::txtCodiceGruppo_GotFocus()
{
    mfc::ModalitaChiave(QStringLiteral("txtCodiceGruppo"), QStringLiteral("txtDescrizioneGruppo"), *this);
    fc::MessaggioStato(QStringLiteral(" Digitare il codice gruppo da inserire o da visualizzare."));
    mfc::GotFocus_Campo(*txtCodiceGruppo);
    // Printing is offered while the key is being chosen; Localizza_Gruppo switches it off once the
    // lookup is done.
    cmdStampa->setEnabled(true);
}

// Entering the group description is what triggers the lookup. With no group code it beeps and
// sends the user back, enabling the code field first because Qt gives no focus to a disabled
// widget.
void frmGruppiMerceologici::txtDescrizioneGruppo_GotFocus()
{
    if (gruppo().isEmpty()) {
        forms::Beep();
        txtCodiceGruppo->setEnabled(true);
        txtCodiceGruppo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Once the tag reads DATI the load is skipped, so coming back to this field does not overwrite
    // typed text. tornaAlGruppo empties the tag, which makes the next code be looked up.
    if (Tag() != kDatiGruppiMerceologici) {
        mfc::ModalitaDati(QStringLiteral("txtCodiceGruppo"), QStringLiteral("txtDescrizioneGruppo"), *this);
        Localizza_Gruppo();
        // Localizza_Gruppo disables this field when the group is not found, and the listed
        // sub-group is then not loaded. std::exchange empties the stored code as it is used, so
        // one choice from the list is applied once.
        if (!sottogruppoDaLista_.isEmpty() && txtCodiceSottogruppo->isEnabled()) {
            // The list's answer held a sub-group: it is loaded at once.
            txtCodiceSottogruppo->setText(std::exchange(sottogruppoDaLista_, QString()));
            txtDescrizioneSottogruppo->setEnabled(true);
            txtDescrizioneSottogruppo->setFocus(Qt::OtherFocusReason);
            return;
        }
        sottogruppoDaLista_.clear();
    }
    fc::MessaggioStato(QStringLiteral(" Digitare la Descrizione del gruppo merceologico"));
    mfc::GotFocus_Campo(*txtDescrizioneGruppo);
}

void frmGruppiMerceologici::Localizza_Gruppo()
{
    txtCodiceGruppo->setEnabled(false);
    txtCodiceGruppo->setText(gruppo());
    fc::CursoreAttesa();
    try {
        // Silences the textChanged handlers while the row fills the fields. The catch block resets
        // it too, as an exception skips the normal reset and later changes made by code would go
        // unnoticed.
        mfc::CaricamentoInCorso = true;
        const bool trovato = servizio_->Carica({gruppo(), kBlank}, hWnd(), [this](dao::Recordset &rs) {
            txtDescrizioneGruppo->setText(rs(QStringLiteral("Descrizione")).Value().toString());
            txtNote1->setText(rs(QStringLiteral("Note 1")).Value().toString());
            txtNote2->setText(rs(QStringLiteral("Note 2")).Value().toString());
        });
        mfc::CaricamentoInCorso = false;
        cmdCancella->setEnabled(trovato);
        if (!trovato) {
            // A sub-group only under a saved group.
            txtCodiceSottogruppo->setEnabled(false);
            txtDescrizioneSottogruppo->setEnabled(false);
        } else {
            modificato_ = false;
            txtCodiceSottogruppo->setEnabled(true);
            txtCodiceSottogruppo->setFocus(Qt::OtherFocusReason);
        }
    } catch (const dao::DaoError &e) {
        mfc::CaricamentoInCorso = false;
        fc::ErroreNonGestito(QString(fc::Testi::kErroreNonGestitoCodice), e, forms::vbExclamation, Caption());
    }
    fc::CursoreNormale();
    cmdStampa->setEnabled(false);
    modRete::RilasciaBlocchiDB();
}

void frmGruppiMerceologici::txtCodiceSottogruppo_GotFocus()
{
    mfc::GotFocus_Campo(*txtCodiceSottogruppo);
    // From here the sub-group is the record being edited, so the group's description is closed;
    // SetCampiGruppo opens it again if no sub-group is entered.
    txtDescrizioneGruppo->setEnabled(false);
    fc::MessaggioStato(QStringLiteral(" Digitare il codice del gruppo da inserire o da visualizzare."));
}

void frmGruppiMerceologici::txtDescrizioneSottogruppo_GotFocus()
{
    if (sottogruppo().isEmpty()) {
        forms::Beep();
        txtCodiceSottogruppo->setFocus(Qt::OtherFocusReason);
        return;
    }
    Localizza_Sottogruppo();
    fc::MessaggioStato(QStringLiteral(" Digitare la Descrizione del sottogruppo"));
    mfc::GotFocus_Campo(*txtDescrizioneSottogruppo);
}

void frmGruppiMerceologici::Localizza_Sottogruppo()
{
    txtCodiceSottogruppo->setEnabled(false);
    txtCodiceSottogruppo->setText(sottogruppo());
    fc::CursoreAttesa();
    try {
        mfc::CaricamentoInCorso = true;
        const bool trovato = servizio_->Carica({gruppo(), sottogruppo()}, hWnd(), [this](dao::Recordset &rs) {
            txtDescrizioneSottogruppo->setText(rs(QStringLiteral("Descrizione")).Value().toString());
            txtNote1->setText(rs(QStringLiteral("Note 1")).Value().toString());
            txtNote2->setText(rs(QStringLiteral("Note 2")).Value().toString());
        });
        // The notes still hold the group's text, which must not be saved with a new sub-group.
        // They are cleared before CaricamentoInCorso is reset so that this is not taken for an
        // edit.
        if (!trovato) {
            txtNote1->clear();
            txtNote2->clear();
        }
        mfc::CaricamentoInCorso = false;
        cmdCancella->setEnabled(trovato);
        if (trovato)
            modificato_ = false;
    } catch (const dao::DaoError &e) {
        mfc::CaricamentoInCorso = false;
        fc::ErroreNonGestito(QString(fc::Testi::kErroreNonGestitoCodice), e, forms::vbExclamation, Caption());
    }
    fc::CursoreNormale();
    modRete::RilasciaBlocchiDB();
}

// Takes the form back to editing the group when the user goes to the notes and the sub-group code
// is empty; with a code present nothing changes. It undoes what txtCodiceSottogruppo_GotFocus did
// to the group description.
void frmGruppiMerceologici::SetCampiGruppo()
{
    if (!sottogruppo().isEmpty())
        return;
    txtCodiceSottogruppo->clear();
    txtDescrizioneSottogruppo->clear();
    txtCodiceSottogruppo->setEnabled(false);
    txtDescrizioneSottogruppo->setEnabled(false);
    txtDescrizioneGruppo->setEnabled(true);
}

// Clearing raises modificato_ through textChanged unless a load is running, so a caller that wants
// an unmodified form resets the flag afterwards.
void frmGruppiMerceologici::Azzera_Campi()
{
    for (QLineEdit *e : {txtCodiceGruppo, txtDescrizioneGruppo, txtCodiceSottogruppo, txtDescrizioneSottogruppo, txtNote1, txtNote2})
        e->clear();
}

// Both the group code and its description are needed, also when the row to save is a sub-group.
// The field concerned is enabled before it gets the focus, since either may be locked at this
// point.
bool frmGruppiMerceologici::Verifica_campi_obbligatori()
{
    if (gruppo().isEmpty()) {
        fc::Avviso(QString(articles::Testi::kCodiceGruppoObbligatorio), forms::vbExclamation, Caption());
        txtCodiceGruppo->setEnabled(true);
        txtCodiceGruppo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (txtDescrizioneGruppo->text().trimmed().isEmpty()) {
        fc::Avviso(QString(articles::Testi::kDescrizioneGruppoObbligatoria), forms::vbExclamation, Caption());
        txtDescrizioneGruppo->setEnabled(true);
        txtDescrizioneGruppo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// One method writes both kinds of row. With AB and no sub-group the key is (AB, blank), the
// description comes from the group field and Codice Sottogruppo is stored empty; with 012 the key
// is (AB, 012) and the description comes from the sub-group field. The notes come from the same
// two fields in either case.
bool frmGruppiMerceologici::Salva_Record()
{
    const QString s = sottogruppo();
    try {
        if (!servizio_->Salva({gruppo(), s.isEmpty() ? kBlank : s}, hWnd(), [this, s](dao::Recordset &rs) {
                rs(QStringLiteral("Descrizione")) = s.isEmpty() ? txtDescrizioneGruppo->text() : txtDescrizioneSottogruppo->text();
                rs(QStringLiteral("Codice Gruppo")) = gruppo();
                rs(QStringLiteral("Codice Sottogruppo")) = s;
                rs(QStringLiteral("Note 1")) = txtNote1->text();
                rs(QStringLiteral("Note 2")) = txtNote2->text();
            }))
            return false;
        modificato_ = false;
        return true;
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(QString(fc::Testi::kErroreNonGestitoCodice), e, forms::vbExclamation, Caption());
        return false;
    }
}

// modificato_ is reset last because Azzera_Campi raises it. The empty tag makes
// txtDescrizioneGruppo_GotFocus load again, and the code field is enabled before it is given the
// focus.
void frmGruppiMerceologici::tornaAlGruppo(bool seleziona)
{
    Azzera_Campi();
    setTag(QString());
    txtCodiceGruppo->setEnabled(true);
    txtDescrizioneGruppo->setEnabled(true);
    txtCodiceGruppo->setFocus(Qt::OtherFocusReason);
    if (seleziona)
        fc::SelezionaTesto(*txtCodiceGruppo);
    modificato_ = false;
}

void frmGruppiMerceologici::cmdNuovo_Click()
{
    if (!Verifica_campi_obbligatori())
        return;
    fc::CursoreAttesa();
    if (!Salva_Record()) {
        fc::CursoreNormale();
        return;
    }
    tornaAlGruppo(false);
    fc::CursoreNormale();
}

// Discards the edits by clearing the form and going back to the key; the stored row is not read
// again. The question has No as its default button.
void frmGruppiMerceologici::cmdRipristina_Click()
{
    if (fc::Avviso(dueRigheGruppiMerceologici(fc::Testi::kDatiModificati, registries::Testi::kVuoiRipristinare), forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, Caption())
        != forms::vbYes)
        return;
    tornaAlGruppo(false);
}

// Relies on the rows being in key order with the blank sub-group first. With rows (AB, blank),
// (AB, 012), (AC, blank), the row after AB is again AB, so the deletion is barred; after AC comes
// the end of the table, so it is free. A sub-group, or a group that is not in the table, meets no
// obstacle.
registries::Impedimento frmGruppiMerceologici::impedimentoCancellazione(const QString &g, const QString &s)
{
    // A group: the row after it in key order, one of its sub-groups?
    if (!s.isEmpty() || !servizio_->Cerca({g, kBlank}))
        return {};
    dao::Recordset &rs = servizio_->Recordset();
    rs.MoveNext();
    const bool figli = !rs.Eof() && rs(QStringLiteral("Codice Gruppo")).Value().toString().trimmed().compare(g, Qt::CaseInsensitive) == 0;
    // MoveNext left the recordset on another row, so it is put back on the group.
    servizio_->Cerca({g, kBlank});
    return figli ? registries::Impedimento{.testo = QString(articles::Testi::kGruppoConSottogruppi)} : registries::Impedimento{};
}

void frmGruppiMerceologici::cmdCancella_Click()
{
    // The loads enable this button only for a row that was found, so nothing is deleted for a new
    // code.
    if (!cmdCancella->isEnabled())
        return;
    const QString g = gruppo(), s = sottogruppo();
    try {
        // Told before the question; looked for again by the delete, after it.
        if (const registries::Impedimento i = impedimentoCancellazione(g, s)) {
            modRete::RilasciaBlocchiDB();
            registries::Mostra(i, Caption());
            return;
        }
        if (!registries::ConfermaCancellazione(Caption()))
            return;
        fc::CursoreAttesa();
        if (registries::CancellaSeLibero([&] { return impedimentoCancellazione(g, s); },
                                         [&] {
                                             servizio_->Cancella({g, s.isEmpty() ? kBlank : s});
                                             return registries::Impedimento{};
                                         },
                                         Caption()))
            tornaAlGruppo(true);
        fc::CursoreNormale();
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(QString(registries::Testi::kErroreCancellazione) + QLatin1Char('\r') + QString(fc::Testi::kErroreNonGestitoCodice),
                             e.Number(), forms::vbCritical, Caption());
    }
    modRete::RilasciaBlocchiDB();
}

Listato frmGruppiMerceologici::ListatoGruppi(const QString &caption)
{
    Listato l;
    l.tabella = kTabellaGruppiMerceologici;
    l.cornice.Titolo = QStringLiteral(" STAMPA GRUPPI MERCEOLOGICI");
    l.cornice.Intestazioni = {QStringLiteral("Gr.  Sottog. Descrizione                    Note")};
    l.cornice.YIntestazioni = 19;
    l.cornice.RighePerPagina = 71;
    l.cornice.Trattini = 92;
    l.vuota = QString(registries::Testi::kNessunDatoTabellaVuotaEsclamativo);
    l.titoloVuota = caption;
    l.titoloNessunDato = caption;
    l.titoloErrore = caption;
    // Shared between copies of the row function, since it must outlive this method and remember
    // the group of the row before. Each call of ListatoGruppi starts with no group remembered, so
    // a print needs a fresh Listato.
    auto precedente = std::make_shared<QString>();
    l.righe = [precedente](dao::Recordset &rs) {
        const auto v = [&rs](const char *c) { return rs(QString::fromUtf8(c)).Value().toString(); };
        const QString g = v("Codice Gruppo");
        // The widths follow the heading line: the sub-group starts at position 5 (2 + 3), the
        // description at 13 (5 + 3 + 5) and the notes at 44 (13 + 30 + 1), counted from 0.
        const QString riga = Colonna(g, 2) + QStringLiteral("   ") + Colonna(v("Codice Sottogruppo"), 3) + QStringLiteral("     ")
                             + Colonna(v("Descrizione"), 30) + QLatin1Char(' ') + Colonna(v("Note 1") + QLatin1Char(' ') + v("Note 2"), 56);
        QVector<GruppoListato> r;
        // The rows (AB, blank), (AB, 012), (AC, blank) give an empty line, AB with the flag set,
        // AB 012 without it, another empty line and AC with the flag.
        const bool nuovo = g != *precedente;
        if (nuovo)
            r << GruppoListato{.righe = {fc::RigaReport{QString()}}};
        r << GruppoListato{.righe = {fc::RigaReport{riga, nuovo}}};
        *precedente = g;
        return r;
    };
    return l;
}

void frmGruppiMerceologici::cmdStampa_Click()
{
    const EsitoListato e = StampaListato(ListatoGruppi(Caption()));
    Q_UNUSED(e);
    // The code field may be locked by a loaded record, and a disabled widget takes no focus.
    if (txtCodiceGruppo->isEnabled())
        txtCodiceGruppo->setFocus(Qt::OtherFocusReason);
}
