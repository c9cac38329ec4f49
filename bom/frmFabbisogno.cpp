/*
 * Shows the options of a requirements print, keeps them from one opening to the next and runs the
 * analysis over the rows of the list. Form_Load makes the work database and then fills the
 * controls from the stored options. cmdOk_Click gathers the controls through Opzioni, gives them
 * with the database to AnalisiFabbisogno and sends the file it leaves to the printer. Form_Unload
 * writes the options back and drops the database. The steps share archivio_: while it is null, OK
 * does nothing and closing stores nothing.
 */
#include "frmFabbisogno.h"
#include "Avvisi.h"
#include "Controlli.h"
#include "ErroreStampa.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "ModFormattazioneCampi.h"
#include <QCheckBox>
#include <QRadioButton>
#include <QTimer>

namespace bom {

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

frmFabbisogno::frmFabbisogno()
    : FinestraProduzione(u"frmFabbisogno"_s, u"Fabbisogno/Prelievo"_s, u" Fabbisogno/Prelievo"_s,
                         u"Distinta          Quantità   Tipo valorizzaz.     Tipo scarico"_s, false)
{
    // fraChiave gets its value here and is the parent of the fields built below, so this call has
    // to come first.
    QGridLayout *g = Pannello(this, fraChiave, QString(), "fraChiave");
    txtDescrizioneCommessa = Casella(fraChiave, "txtDescrizioneCommessa", 80);
    txtRighePagina = Casella(fraChiave, "txtRighePagina", 3);
    auto *tipo = new QGroupBox(u"Tipo fabbisogno componenti"_s, fraChiave);
    auto *gt = new QVBoxLayout(tipo);
    const char *voci[2] = {"Per singola distinta", "Riepilogati"};
    // The order matters: Form_Load and Opzioni take index 0 as "per single bill" and 1 as
    // "summarised". Sharing one parent makes the two buttons exclusive, which is why Opzioni reads
    // only the first.
    for (int i = 0; i < 2; ++i) {
        optTipoFabbisogno[i] = new QRadioButton(QString::fromUtf8(voci[i]), tipo);
        optTipoFabbisogno[i]->setObjectName(u"optTipoFabbisogno"_s + QString::number(i));
        gt->addWidget(optTipoFabbisogno[i]);
    }
    const auto casella = [this](const char *nome, const QString &testo) {
        auto *c = new QCheckBox(testo, fraChiave);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    chkStampaFoglioProduzione = casella("chkStampaFoglioProduzione", u"Stampa analisi fabbisogno"_s);
    chkSaltoPaginaCambioDistinta = casella("chkSaltoPaginaCambioDistinta", u"Salto pagina al cambio distinta"_s);
    chkStampaSpecchiettoColli = casella("chkStampaSpecchiettoColli", u"Stampa specchietto colli prod."_s);
    chkInterlineaDoppia = casella("chkInterlineaDoppia", u"Interlinea doppia"_s);
    g->addWidget(new QLabel(u"Descrizione commessa"_s, fraChiave), 0, 0);
    g->addWidget(txtDescrizioneCommessa, 0, 1, 1, 3);
    g->addWidget(new QLabel(u"Righe pagina"_s, fraChiave), 1, 0);
    g->addWidget(txtRighePagina, 1, 1);
    g->addWidget(tipo, 2, 0, 2, 2);
    g->addWidget(chkStampaFoglioProduzione, 2, 2);
    g->addWidget(chkSaltoPaginaCambioDistinta, 2, 3);
    g->addWidget(chkStampaSpecchiettoColli, 3, 2);
    g->addWidget(chkInterlineaDoppia, 3, 3);

    auto *v = new QGridLayout(this);
    v->addWidget(fraChiave, 0, 0, 1, 3);
    v->addWidget(Frame2, 1, 0, 1, 3);
    v->addWidget(cmdOk, 2, 1);
    v->addWidget(cmdEsci, 2, 2);

    connect(chkStampaFoglioProduzione, &QCheckBox::toggled, this, [this] { chkStampaFoglioProduzione_Click(); });
    Suggerimento(txtDescrizioneCommessa, u"Digitare la descrizione della commessa"_s);
    forms::eventi(txtRighePagina).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtRighePagina, k); };
    forms::eventi(txtRighePagina).GotFocus = [this] { mfc::GotFocus_Campo(*txtRighePagina); };
    // One handler does both jobs: the common field handling first, then the range check on what it
    // leaves in the box.
    forms::eventi(txtRighePagina).LostFocus = [this] {
        mfc::LostFocus_Campo(*txtRighePagina);
        txtRighePagina_LostFocus();
    };
}

frmFabbisogno::~frmFabbisogno() = default;

void frmFabbisogno::Form_Load()
{
    FinestraProduzione::Form_Load();
    try {
        archivio_ = ArchivioFabbisogno::Crea();
    } catch (const dao::DaoError &e) {
        // The private copy could not be made: nothing to work on.
        fc::ErroreNonGestito(u"Errore non gestito. Codice: "_s, e.Number(), forms::vbExclamation, Caption());
        // The close waits for the next turn of the event loop, so that Form_Load has returned
        // before the window unloads. With `this` as context the call is dropped if the window goes
        // first.
        QTimer::singleShot(0, this, [this] { Unload(); });
        return;
    }
    // A null result, unlike the exception above, stands for a missing template and has its own
    // message.
    if (!archivio_) {
        fc::Avviso(u"Archivio di transito per tabelle dinamiche "_s + ArchivioFabbisogno::Modello() + u" non trovato."_s + u'\r'
                       + u"Impossibile continuare con la procedura."_s,
                   forms::vbExclamation, u"Kestro Nova"_s);
        QTimer::singleShot(0, this, [this] { Unload(); });
        return;
    }
    const OpzioniFabbisogno o = LeggiOpzioniFabbisogno();
    optTipoFabbisogno[o.perSingolaDistinta ? 0 : 1]->setChecked(true);
    chkStampaFoglioProduzione->setChecked(o.foglioProduzione);
    chkStampaSpecchiettoColli->setChecked(o.specchiettoColli);
    chkSaltoPaginaCambioDistinta->setChecked(o.saltoPagina);
    chkInterlineaDoppia->setChecked(o.interlineaDoppia);
    txtRighePagina->setText(QString::number(o.righePagina));
    // setChecked emits toggled only when the state changes, so a stored "off" on a box already off
    // would leave the caption and the two dependent boxes unset without this call.
    chkStampaFoglioProduzione_Click();
}

void frmFabbisogno::Form_Unload(bool &cancel)
{
    FinestraProduzione::Form_Unload(cancel);
    // Without a database Form_Load returned before filling the controls, and saving them now would
    // overwrite the stored options with blanks.
    if (!archivio_)
        return;
    OpzioniFabbisogno o = Opzioni();
    // A page length out of range must not be stored: the previous one is kept, while the other
    // options are still saved.
    if (!RighePaginaValide(o.righePagina))
        o.righePagina = LeggiOpzioniFabbisogno().righePagina;
    ScriviOpzioniFabbisogno(o);
    archivio_.reset();
}

// toInt gives 0 for an empty or non-numeric page length, so cmdOk_Click and Form_Unload test
// righePagina before they use it.
OpzioniFabbisogno frmFabbisogno::Opzioni() const
{
    return {.perSingolaDistinta = optTipoFabbisogno[0]->isChecked(),
            .foglioProduzione = chkStampaFoglioProduzione->isChecked(),
            .saltoPagina = chkSaltoPaginaCambioDistinta->isChecked(),
            .specchiettoColli = chkStampaSpecchiettoColli->isChecked(),
            .interlineaDoppia = chkInterlineaDoppia->isChecked(),
            .righePagina = txtRighePagina->text().trimmed().toInt(),
            .commessa = txtDescrizioneCommessa->text()};
}

void frmFabbisogno::chkStampaFoglioProduzione_Click()
{
    const bool foglio = chkStampaFoglioProduzione->isChecked();
    chkStampaFoglioProduzione->setText(foglio ? u"Stampa foglio di produzione"_s : u"Stampa analisi fabbisogno"_s);
    // Disabling a box does not uncheck it: Opzioni can report double spacing as true while the
    // production sheet is off.
    chkInterlineaDoppia->setEnabled(foglio);
    chkStampaSpecchiettoColli->setEnabled(foglio);
}

void frmFabbisogno::txtRighePagina_LostFocus()
{
    if (RighePaginaValide(txtRighePagina->text().trimmed().toInt()))
        return;
    Rifiuta(txtRighePagina, u"Valore errato."_s, Caption());
}

void frmFabbisogno::cmdOk_Click()
{
    if (ListaNonPronta() || !archivio_)
        return;
    const OpzioniFabbisogno o = Opzioni();
    if (!RighePaginaValide(o.righePagina)) {
        // The focus handler is reused for its message, so OK refuses a bad value just as leaving
        // the field does.
        txtRighePagina_LostFocus();
        return;
    }
    QStringList fallite;
    fc::CursoreAttesa();
    try {
        AnalisiFabbisogno a(*archivio_, o);
        fallite = a.Esegui(Righe(), [](const QString &s) { fc::MessaggioStato(s); });
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(u"Errore non gestito. Codice: "_s, e.Number(), forms::vbExclamation, Caption());
        return;
    } catch (const printing::ErroreStampa &e) {
        fc::ErroreNonGestito(u"Errore non gestito. Codice: "_s, e.Number(), forms::vbExclamation, Caption());
        return;
    }
    fc::CursoreNormale();
    // The file is printed even when some bills failed; the warning that the quantities are partial
    // follows.
    fc::TrasferisciFileSuStampante(archivio_->FileStampaAv(), o.righePagina, u"Courier New"_s, 8);
    if (fallite.isEmpty()) {
        fc::MessaggioStato(u"Elaborazione completata."_s);
        return;
    }
    // What failed to explode was summed only in part.
    const QString testo = u"Esplosione non completa per: "_s + fallite.join(u", "_s) + u". Le quantità stampate sono parziali."_s;
    fc::MessaggioStato(testo);
    fc::Avviso(testo, forms::vbExclamation, Caption());
}

} // namespace bom
