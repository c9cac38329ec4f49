/*
 * Builds a window for editing a company record, with a save and exit bar above a scroll area whose
 * content widget starts empty, and runs its saving and closing. The save button and Enter both
 * pass through Verifica_campi_obbligatori before salva, while scrivi does the database write and
 * clears modificato_ only when it succeeds. Exit and Esc just call Unload; Form_QueryUnload then
 * decides from modificato_ whether the window may go.
 */
#include "FinestraRecordAzienda.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampiFinestre.h"
#include "ParametriAzienda.h"
#include "Shell.h"
#include "modRete.h"
#include "prompter.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>

FinestraRecordAzienda::FinestraRecordAzienda(const QString &nome, const QString &caption, const QString &programma, const QString &pronto)
    : Form(nome), programma_(programma), pronto_(pronto)
{
    setCaption(caption);
    KeyPreview = true;
    pnlControlli = new QFrame(this);
    pnlControlli->setObjectName(QStringLiteral("pnlControlli"));
    cmdSalva = shell::pulsante(pnlControlli, "cmdSalva", QStringLiteral("&Salva"), [this] { cmdSalva_Click(); });
    cmdEsci = shell::pulsante(pnlControlli, "cmdEsci", QStringLiteral("&Esci"), [this] { cmdEsci_Click(); });
    cmdSalva->setDefault(true);
    auto *bottoni = new QHBoxLayout(pnlControlli);
    bottoni->addWidget(cmdSalva);
    bottoni->addWidget(cmdEsci);
    bottoni->addStretch();
    vsSfondo = new QScrollArea(this);
    vsSfondo->setObjectName(QStringLiteral("vsSfondo"));
    vsSfondo->setWidgetResizable(true);
    sfondo_ = new QWidget;
    // sfondo_ is created without a parent; setWidget gives its ownership to the scroll area.
    vsSfondo->setWidget(sfondo_);
    auto *tutto = new QVBoxLayout(this);
    tutto->addWidget(pnlControlli);
    tutto->addWidget(vsSfondo);
}

void FinestraRecordAzienda::cmdSalva_Click()
{
    if (Verifica_campi_obbligatori())
        salva();
}

void FinestraRecordAzienda::cmdEsci_Click() { Unload(); }

bool FinestraRecordAzienda::scrivi(const std::function<void(dao::Recordset &)> &campi, const QString &errore, int icona)
{
    try {
        // A false result leaves modificato_ as it was, so closing still treats the changes as
        // unsaved.
        if (!ParametriAzienda::ScriviRecord(hWnd(), campi))
            return false;
        modificato_ = false;
        return true;
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        // The number is appended directly: "Errore " with 3021 shows "Errore 3021", so the
        // caller's text must bring its own trailing space.
        forms::MsgBox(errore + QString::number(e.Number()), icona, Caption());
        modRete::RilasciaBlocchiDB();
        return false;
    }
}

void FinestraRecordAzienda::Form_Activate()
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(programma_);
}

void FinestraRecordAzienda::Form_QueryUnload(bool &cancel)
{
    // The result is inverted: false from ChiudiFinestra keeps the window open. Check and save are
    // passed as callbacks, to run only if it calls them.
    cancel = !ParametriAzienda::ChiudiFinestra(Caption(), modificato_, [this] { return Verifica_campi_obbligatori(); },
                                               [this] { return salva(); });
}

void FinestraRecordAzienda::Form_Unload(bool &)
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(QString());
    FunzioniComuni::MessaggioStato(pronto_);
}

void FinestraRecordAzienda::resizeEvent(QResizeEvent *e)
{
    Form::resizeEvent(e);
    ModFormattazioneCampi::DimensionaSfondo(*this, true);
}

void FinestraRecordAzienda::Form_KeyDown(int &keyCode, int shift)
{
    // Done before the shift test, so key combinations reach it too.
    ModFormattazioneCampi::GestisciScollForm(*this);
    if (shift != 0)
        return;
    // Enter saves, Esc leaves, as the window's default and cancel buttons; on
    // a button or a colour box Enter is that control's own.
    QWidget *attivo = focusWidget();
    // With no focused widget this is false, and Enter saves.
    const bool proprio = qobject_cast<QPushButton *>(attivo) || (attivo && attivo->property("Colore").isValid());
    if (keyCode == forms::vbKeyReturn && !proprio) {
        keyCode = 0;
        // Enter leaves the focus in the field being edited, so that field is validated explicitly
        // first; a refusal stops the save.
        if (forms::ValidaControlloAttivo())
            cmdSalva_Click();
    } else if (keyCode == forms::vbKeyEscape) {
        keyCode = 0;
        cmdEsci_Click();
    }
}
