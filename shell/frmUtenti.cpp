/*
 * Edits the company's users in memory and writes them together when OK is pressed. Utenti::Leggi
 * fills righe_ and the list side by side, so a row number in one is the index in the other, and
 * additions and deletions must touch both. A double click on a name opens the password fields, and
 * cmdVaria_Click puts the new password into righe_. Salva_Record hands the rows to Utenti::Salva,
 * while Annulla closes without calling it.
 */
#include "frmUtenti.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "prompter.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmUtenti::frmUtenti() : Form(QStringLiteral("frmUtenti"))
{
    setCaption(QStringLiteral("Gestione utenti"));
    lblUtenti = shell::etichetta(this, "lblUtenti", QString());
    lstUtenti = new QListWidget(this);
    lstUtenti->setObjectName(QStringLiteral("lstUtenti"));
    forms::eventi(lstUtenti).DblClick = [this] { lstUtenti_DblClick(); };
    forms::eventi(lstUtenti).Click = [this] { lstUtenti_Click(); };
    txtUtente = shell::campoTesto(this, QStringLiteral("txtUtente"));
    // The name is filled in by a double click on the list and cannot be typed, so a password
    // change starts from an existing row.
    txtUtente->setReadOnly(true);
    txtUtente->setMaxLength(25);
    txtPwd = shell::campoPassword(this, "txtPwd");
    txtConfermaPwd = shell::campoPassword(this, "txtConfermaPwd");
    cmdNuovo = shell::pulsante(this, "cmdNuovo", QStringLiteral("&Nuovo"), [this] { cmdNuovo_Click(); });
    cmdCanc = shell::pulsante(this, "cmdCanc", QStringLiteral("&Cancella"), [this] { cmdCanc_Click(); });
    cmdVaria = shell::pulsante(this, "cmdVaria", QStringLiteral("&Varia"), [this] { cmdVaria_Click(); });
    cmdOk = shell::pulsante(this, "cmdOk", QStringLiteral("OK"), [this] { cmdOk_Click(); });
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", QStringLiteral("Annulla"), [this] { cmdAnnulla_Click(); });

    auto *fields = new QGridLayout;
    fields->addWidget(shell::etichetta(this, "Label1", QStringLiteral("Utente")), 0, 0);
    fields->addWidget(txtUtente, 0, 1);
    fields->addWidget(shell::etichetta(this, "Label2", QStringLiteral("Password")), 1, 0);
    fields->addWidget(txtPwd, 1, 1);
    fields->addWidget(shell::etichetta(this, "Label3", QStringLiteral("Conferma pwd")), 2, 0);
    fields->addWidget(txtConfermaPwd, 2, 1);
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {cmdNuovo, cmdCanc, cmdVaria})
        side->addWidget(b);
    side->addStretch();
    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(lblUtenti);
    left->addWidget(lstUtenti);
    left->addLayout(fields);
    top->addLayout(left, 1);
    top->addLayout(side);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdOk);
    bottom->addWidget(cmdAnnulla);
    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addLayout(bottom);
    setMinimumSize(420, 360);
    // The password fields stay disabled until a double click has chosen a user.
    abilitaPassword(false);
}

void frmUtenti::Form_Load()
{
    FunzioniComuni::MessaggioStato(QStringLiteral(" Pronto"));
    shell::centra(this);
    ModFormattazioneCampi::InizializzaForm(*this, 315);
    lblUtenti->setText(QStringLiteral("Utenti azienda ") + FunzioniComuni::Contesto().CodiceAziendaAttiva);
    // The rows must be loaded before rigaDi can find the current user; a negative result leaves
    // the selection alone.
    Localizza_Record(lstUtenti);
    const int i = rigaDi(FunzioniComuni::Contesto().Utente);
    if (i >= 0)
        lstUtenti->setCurrentRow(i);
}

void frmUtenti::aggiungi(const Utenti::Riga &r)
{
    // Row and list item are appended together, which keeps their positions equal. The name in
    // righe_ stays as received; only the list shows it fitted to 25 characters, so searches go
    // through righe_.
    righe_.push_back(r);
    QString nome = r.nome;
    lstUtenti->addItem(FunzioniComuni::AllineaSinistra(nome, 25));
}

void frmUtenti::Localizza_Record(QListWidget *lista)
{
    // Both are emptied before reading, so a reload drops changes not yet saved and cannot double
    // the rows.
    righe_.clear();
    lista->clear();
    for (const Utenti::Riga &r : Utenti::Leggi(hWnd()))
        aggiungi(r);
}

int frmUtenti::rigaDi(const QString &nome) const { return Utenti::Indice(righe_, nome); }

void frmUtenti::abilitaPassword(bool on)
{
    txtPwd->setEnabled(on);
    txtConfermaPwd->setEnabled(on);
}

void frmUtenti::Azzera_campi_inserimento()
{
    txtUtente->clear();
    txtPwd->clear();
    txtConfermaPwd->clear();
}

// Guards adding and deleting users. Changing a password does not pass through here: cmdVaria_Click
// has its own rule, that the user changed is the one logged in.
bool frmUtenti::permesso()
{
    if (Utenti::Supervisore(FunzioniComuni::Contesto().Utente))
        return true;
    forms::Beep();
    forms::MsgBox(Utenti::kVariazioneSoloSupervisore, forms::vbExclamation, Caption());
    return false;
}

// Another line chosen: a password change begun on a line left is dropped.
void frmUtenti::lstUtenti_Click()
{
    const int i = lstUtenti->currentRow();
    // With no name in the field there is nothing to drop, and a click on the row being edited
    // keeps what was typed. A different row, or none, drops it.
    if (txtUtente->text().isEmpty() || (i >= 0 && rigaDi(txtUtente->text()) == i))
        return;
    Azzera_campi_inserimento();
    abilitaPassword(false);
}

void frmUtenti::lstUtenti_DblClick()
{
    const int i = lstUtenti->currentRow();
    if (i < 0)
        return;
    // Cut to the 25 characters the field accepts, then trimmed, so the name can be compared with
    // the current user and looked up again.
    txtUtente->setText(righe_[i].nome.left(25).trimmed());
    txtPwd->clear();                          // a password is never shown
    abilitaPassword(true);
    txtPwd->setFocus();
}

void frmUtenti::cmdNuovo_Click()
{
    if (!permesso())
        return;
    bool cancelled = false;
    const QString nome = forms::InputBox(QStringLiteral("Inserire il nome del nuovo utente"),
                                         QStringLiteral("[kestro nova] - Nuovo utente"), {}, &cancelled);
    if (nome.trimmed().isEmpty())
        return;
    QString n = nome.trimmed();
    // Trimmed before fitting so that leading blanks do not use up the 25 characters, and again
    // afterwards so that none remain at the end: "  operatore " becomes "operatore".
    n = FunzioniComuni::AllineaSinistra(n, 25).trimmed();
    // One user a name: the table's key takes no letter case and no blanks around it.
    if (const int i = rigaDi(n); i >= 0) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("L'utente '") + righe_[i].nome.left(25).trimmed()
                          + QStringLiteral("' è già esistente, impossibile continuare."),
                      forms::vbExclamation, Caption());
        return;
    }
    // The new user goes at the end with the other values empty and no password change marked; it
    // reaches the archive only through Salva_Record.
    aggiungi({n, {}, {}, false});
}

void frmUtenti::cmdCanc_Click()
{
    if (!permesso())
        return;
    const int i = lstUtenti->currentRow();
    if (i < 0) {
        forms::Beep();
        return;
    }
    // Tested on the name in righe_, before the confirmation is asked, so the supervisor's row
    // stays whoever gives the command.
    if (Utenti::Supervisore(righe_[i].nome)) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("L'utente 'Supervisore' non può essere cancellato."), forms::vbExclamation, Caption());
        return;
    }
    if (!shell::conferma(QStringLiteral("Cancellazione dei dati dall'archivio.\rVuoi cancellare?"), Caption(), true))
        return;
    // The same index leaves both the rows and the list, or every later row would point to another
    // user. takeItem gives up ownership of the item, hence the delete. The fields are cleared
    // because they may hold the user just removed.
    righe_.removeAt(i);
    delete lstUtenti->takeItem(i);
    Azzera_campi_inserimento();
}

// Returns true only once the new password is in righe_; each false has already shown its message.
// cmdOk_Click relies on this to decide whether to go on to saving.
bool frmUtenti::cmdVaria_Click()
{
    // Blanks around the names and letter case do not count. The supervisor has no exception here:
    // he too changes only his own password.
    if (txtUtente->text().trimmed().compare(FunzioniComuni::Contesto().Utente.trimmed(), Qt::CaseInsensitive) != 0) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("E' consentito variare solo la propria password, impossibile continuare."), forms::vbExclamation,
                      Caption());
        // The change cannot be made: it is dropped, and the window goes on.
        Azzera_campi_inserimento();
        lstUtenti->setEnabled(true);
        abilitaPassword(false);
        return false;
    }
    const int i = rigaDi(txtUtente->text());
    if (i < 0) {
        lstUtenti->setEnabled(true);
        abilitaPassword(false);
        forms::Beep();
        forms::MsgBox(QStringLiteral("Errore utente non localizzato."), forms::vbExclamation, Caption());
        return false;
    }
    // A user without a password would let anybody in under his name.
    if (txtPwd->text().isEmpty()) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Password non digitata, impossibile continuare."), forms::vbExclamation, Caption());
        txtPwd->setFocus();
        return false;
    }
    // The comparison is exact, letter case included. It comes after the empty test, so two empty
    // fields do not pass as a match. Only the confirmation is selected for retyping.
    if (txtConfermaPwd->text() != txtPwd->text()) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("La password confermata risulta errata."), forms::vbExclamation, Caption());
        txtConfermaPwd->setFocus();
        txtConfermaPwd->selectAll();
        return false;
    }
    // The password and its mark are set together, and the archive is not touched yet. Clearing the
    // fields afterwards also tells cmdOk_Click that no change is pending.
    righe_[i].nuova = txtPwd->text();
    righe_[i].cambiata = true;
    Azzera_campi_inserimento();
    lstUtenti->setEnabled(true);
    abilitaPassword(false);
    return true;
}

void frmUtenti::cmdOk_Click()
{
    // A refused password change stops here, so the user can put it right.
    if (!txtUtente->text().isEmpty() && !cmdVaria_Click())
        return;
    // The window closes only after a successful save; otherwise it stays open with the rows still
    // in righe_.
    if (Salva_Record())
        Unload();
}

void frmUtenti::cmdAnnulla_Click() { Unload(); }

bool frmUtenti::Salva_Record() { return Utenti::Salva(righe_, hWnd(), Caption()); }
