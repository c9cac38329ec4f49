/*
 * Lists the layouts found in the database dbx and copies the selected ones into DbAzienda. dbx has
 * to be open before CaricaStampeDisponibili fills the list and must stay open through OK, which
 * reads from it again; unloading the form closes it. The designer, when there is one, reloads its
 * own list after the copies.
 */
#include "frmStampeParametricheImporta.h"
#include "Contesto.h"
#include "ControlliStampeParametriche.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "frmStampeParametriche.h"
#include "modRete.h"
#include "modStampeParametriche.h"
#include "prompter.h"
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace printing::parametriche;

// The designer may be null: it is tested before each use.
frmStampeParametricheImporta::frmStampeParametricheImporta(frmStampeParametriche *designer)
    : Form(QStringLiteral("frmStampeParametricheImporta")), designer_(designer)
{
    setCaption(QStringLiteral("Importa stampe parametriche"));
    lstStampe = new QListWidget(this);
    lstStampe->setObjectName(QStringLiteral("lstStampe"));
    lstStampe->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmdOk = Pulsante(this, "cmdOk", QStringLiteral("OK"), [this] { cmdOk_Click(); });
    cmdAnnulla = Pulsante(this, "cmdAnnulla", QStringLiteral("Annulla"), [this] { cmdAnnulla_Click(); });
    auto *l = new QGridLayout(this);
    l->addWidget(Etichetta(this, "lblStampe", QStringLiteral("Stampe parametriche")), 0, 0, 1, 3);
    l->addWidget(lstStampe, 1, 0, 1, 3);
    l->setColumnStretch(0, 1);
    l->addWidget(cmdOk, 2, 1);
    l->addWidget(cmdAnnulla, 2, 2);
    resize(360, 320);
}

void frmStampeParametricheImporta::Form_Load() { FunzioniComuni::CentraForm(*this); }

void frmStampeParametricheImporta::Form_Unload(bool &)
{
    // The test lets the form unload even if dbx was never opened.
    if (dbx.isOpen())
        dbx.Close();
}

void frmStampeParametricheImporta::CaricaStampeDisponibili()
{
    // Emptied first, so a second call does not list each name twice.
    lstStampe->clear();
    dao::Recordset rs = dbx.OpenRecordset(QStringLiteral("SELECT [NomeStampa] FROM [Stampe parametriche elenco]"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        lstStampe->addItem(rs(QStringLiteral("NomeStampa")).Value().toString());
    rs.Close();
    modRete::RilasciaBlocchiDB();
}

void frmStampeParametricheImporta::cmdOk_Click()
{
    QStringList scelte;
    for (int i = 0; i < lstStampe->count(); ++i)
        if (lstStampe->item(i)->isSelected())
            scelte << lstStampe->item(i)->text();
    // With nothing selected the form stays open and no copy starts.
    if (scelte.isEmpty()) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Selezionare almeno una stampa parametrica da importare."), forms::vbExclamation);
        return;
    }
    auto &db = FunzioniComuni::Contesto().DbAzienda;
    for (const QString &nome : std::as_const(scelte)) {
        const bool esiste = modStampeParametriche::EsisteStampaParametrica(nome);
        if (esiste) {
            FunzioniComuni::CursoreNormale();
            forms::Beep();
            // Any answer but Yes skips this layout alone: with A, B and C selected and B refused,
            // A and C are still copied.
            if (forms::MsgBox(QStringLiteral("La stampa ") + nome + QStringLiteral(" è già esistente.\rVuoi sovrascriverla?"),
                              forms::vbQuestion | forms::vbYesNo)
                != forms::vbYes)
                continue;
        }
        // Each layout whole or not at all: an overwritten one is restored when its copy fails.
        try {
            if (esiste)
                modStampeParametriche::SovrascriviStampa(dbx, db, nome);
            else
                modStampeParametriche::CopiaStampa(dbx, db, nome);
        } catch (const dao::DaoError &e) {
            // The first failure ends the import. If B fails among A, B and C, A stays imported and
            // C is not tried; the designer reloads to show A, and the form stays open.
            ErroreNonGestito(e.Number(), e.Description(), Caption());
            if (designer_)
                designer_->CaricaStampe(false);
            return;
        }
    }
    // Reached even when every overwrite was refused, so the form closes then too.
    if (designer_)
        designer_->CaricaStampe(false);
    Unload();
}

void frmStampeParametricheImporta::cmdAnnulla_Click() { Unload(); }
