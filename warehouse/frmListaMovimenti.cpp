/*
 * Lets the user pick one stock movement from a fixed-pitch list and hands the chosen line back to
 * the window that asked for it. The caller sets warehouse::FormChiamanteLista first and reads its
 * own codice_movimento_cercato once this window has closed. That field is emptied on load and
 * written by Ok or a double click, so leaving by Annulla gives no choice. The list comes from the
 * shared warehouse::Filtri, read once after showing and again when the filter dialog is accepted.
 */
#include "frmListaMovimenti.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "ListaMovimenti.h"
#include "Shell.h"
#include "daoerror.h"
#include "frmFiltriMovimenti.h"
#include "frmMovimentiMagazzino.h"
#include "modRete.h"
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <new>

using namespace Qt::Literals::StringLiterals;
namespace fc = FunzioniComuni;

frmListaMovimenti::frmListaMovimenti() : forms::Form(u"frmListaMovimenti"_s)
{
    setCaption(u"Lista movimenti di magazzino"_s);
    auto *corpo = new QVBoxLayout(this);
    QFont mono(u"Liberation Mono"_s);
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    lblTestataMovimenti = shell::etichetta(this, "lblTestataMovimenti", QString());
    lblTestataMovimenti->setFont(mono);
    lstRicerca = new QListWidget(this);
    lstRicerca->setObjectName(u"lstRicerca"_s);
    lstRicerca->setFont(mono);
    lstRicerca->setMinimumWidth(QFontMetrics(mono).horizontalAdvance(QString(92, u'X')));
    lstRicerca->setMinimumHeight(QFontMetrics(mono).height() * 16);
    corpo->addWidget(lblTestataMovimenti);
    corpo->addWidget(lstRicerca);
    cmdOk = shell::pulsante(this, "cmdOk", u"&Ok"_s, [this] { cmdOk_Click(); });
    cmdFiltra = shell::pulsante(this, "cmdFiltra", u"&Filtra"_s, [this] { cmdFiltra_Click(); });
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", u"&Annulla"_s, [this] { Unload(); });
    corpo->addLayout(shell::pulsantiADestra({cmdOk, cmdFiltra, cmdAnnulla}));
    forms::eventi(lstRicerca).DblClick = [this] { cmdOk_Click(); };
}

// The target is found by a cast of the shared caller pointer: when it is null, or names a window
// of another kind, the line is dropped. It must run before Unload, since Form_Unload resets that
// pointer.
void frmListaMovimenti::scriviScelta(const QString &linea)
{
    if (auto *chiamante = dynamic_cast<frmMovimentiMagazzino *>(warehouse::FormChiamanteLista))
        chiamante->codice_movimento_cercato = linea;
}

void frmListaMovimenti::Form_Load()
{
    scriviScelta(QString());
    lblTestataMovimenti->setText(warehouse::kTestataListaMovimenti);
    adjustSize();
    fc::CentraForm(*this);
    // Shown, the window fills its list once (and again after Filtra).
    QTimer::singleShot(0, this, [this] {
        if (!caricata_)
            carica_movimenti();
    });
}

void frmListaMovimenti::Form_Activate()
{
    if (!caricata_)
        carica_movimenti();
}

void frmListaMovimenti::Form_Unload(bool &) { warehouse::FormChiamanteLista = nullptr; }

void frmListaMovimenti::carica_movimenti()
{
    // Set before the read, not after it: an activation that arrives while the read or a message
    // box is running then finds the list already taken care of and starts no second load.
    caricata_ = true;
    fc::CursoreAttesa();
    lstRicerca->clear();
    // The lines are read first and listed at once when the read is over (or
    // has failed: the lines read so far): nothing runs, and nobody waits for
    // the company file, between them.
    QStringList linee;
    const auto elenca = [this, &linee] {
        modRete::RilasciaBlocchiDB();
        lstRicerca->addItems(linee);
        fc::CursoreNormale();
    };
    // In each outcome elenca runs before the message box, so the read locks are released and the
    // wait cursor is gone while the box waits for the user.
    try {
        const warehouse::EsitoLista esito =
            warehouse::CaricaMovimenti(fc::Contesto().DbAzienda, warehouse::Filtri, [&linee](const QString &linea) {
                linee << linea;
                return true;
            });
        elenca();
        if (esito == warehouse::EsitoLista::ArchivioVuoto)
            fc::Avviso(u"Archivio vuoto."_s, forms::vbExclamation, Caption());
    } catch (const dao::DaoError &e) {
        elenca();
        fc::Avviso(warehouse::MessaggioErroreLista(e.Number()), forms::vbExclamation, Caption());
    } catch (const std::bad_alloc &) {
        elenca();
        fc::Avviso(warehouse::MessaggioErroreLista(7), forms::vbExclamation, Caption());
    }
}

void frmListaMovimenti::cmdOk_Click()
{
    QListWidgetItem *scelta = lstRicerca->currentItem();
    // A list can have a current item that is not highlighted; such an item does not count and an
    // empty line is handed back.
    scriviScelta(scelta && scelta->isSelected() ? scelta->text() : QString());
    Unload();
}

void frmListaMovimenti::cmdFiltra_Click()
{
    // The dialog works on the shared filter itself, so the conditions must be copied before it
    // opens.
    const warehouse::FiltroMovimenti prima = warehouse::Filtri;
    (new frmFiltriMovimenti)->ShowModal();
    if (warehouse::Filtri.Annullato()) {
        // Cancel keeps the conditions and the lines listed with them.
        warehouse::Filtri = prima;
        return;
    }
    carica_movimenti();
}
