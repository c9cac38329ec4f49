/*
 * Asks for a database password in a small dialog and hands the answer back through two public
 * members. The constructor builds the widgets and ties each button to its handler. Each handler
 * sets PremutoAnnulla and PasswordDB before it calls Unload, so both results are ready once the
 * dialog has closed.
 */
#include "frmPasswordDB.h"
#include "Shell.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmPasswordDB::frmPasswordDB() : Form(QStringLiteral("frmPasswordDB"))
{
    setCaption(QStringLiteral("Password richiesta"));
    Label1 = shell::etichetta(this, "Label1", QStringLiteral("Immettere la password del database:"));
    // Starts empty: the name to show has to be put here from outside this class.
    lblNomeDatabase = shell::etichetta(this, "lblNomeDatabase", QString());
    QFont f = lblNomeDatabase->font();
    f.setBold(true);
    lblNomeDatabase->setFont(f);
    txtPasswordDB = shell::campoPassword(this, "txtPasswordDB");
    cmdOk = shell::pulsante(this, "cmdOk", QStringLiteral("OK"), [this] { cmdOk_Click(); });
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", QStringLiteral("Annulla"), [this] { cmdAnnulla_Click(); });
    cmdOk->setDefault(true);

    auto *g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0, 1, 2);
    g->addWidget(lblNomeDatabase, 1, 0, 1, 2);
    g->addWidget(txtPasswordDB, 2, 0, 1, 2);
    g->addWidget(cmdOk, 3, 0);
    g->addWidget(cmdAnnulla, 3, 1);
    setMinimumWidth(340);
}

void frmPasswordDB::Form_Load()
{
    shell::centra(this);
    shell::aspettoFocus(txtPasswordDB);
}

void frmPasswordDB::cmdOk_Click()
{
    PremutoAnnulla = false;
    PasswordDB = txtPasswordDB->text();
    Unload();
}

void frmPasswordDB::cmdAnnulla_Click()
{
    PremutoAnnulla = true;
    // Text already typed is dropped, so a cancelled dialog yields no password.
    PasswordDB.clear();
    Unload();
}
