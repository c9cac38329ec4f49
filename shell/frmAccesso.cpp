/*
 * Asks for user and password and either lets the user in or ends the login. Form_Load fills the
 * date, time, company and user list, clears the failure count and starts the clock. OK checks the
 * date, then has Utenti::VerificaAccesso judge the password; success stores the user in the shared
 * context. The outcome is left in Accesso when the form is unloaded, whether by success, a third
 * failure or Annulla.
 */
#include "frmAccesso.h"
#include "Contesto.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "Utenti.h"
#include "prompter.h"
#include "vb.h"
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Puts three existing boxes in a titled frame, with the separator before the second and third.
// `fields` must hold three boxes; each is moved under the frame, which then owns it.
QGroupBox *boxes(QWidget *parent, const QString &title, QLineEdit **fields, const QString &separator)
{
    auto *g = new QGroupBox(title, parent);
    auto *h = new QHBoxLayout(g);
    for (int i = 0; i < 3; ++i) {
        if (i)
            h->addWidget(new QLabel(separator, g));
        fields[i]->setParent(g);
        fields[i]->setMaxLength(2);
        fields[i]->setFixedWidth(34);
        fields[i]->setAlignment(Qt::AlignCenter);
        h->addWidget(fields[i]);
    }
    h->addStretch();
    return g;
}

} // namespace

frmAccesso::frmAccesso() : Form(QStringLiteral("frmAccesso"))
{
    setCaption(QStringLiteral("Accesso a [kestro nova]"));
    pnlAccesso = new QFrame(this);
    pnlAccesso->setObjectName(QStringLiteral("pnlAccesso"));
    pnlAccesso->setFrameShape(QFrame::StyledPanel);
    lblAzienda7 = shell::etichetta(pnlAccesso, "lblAzienda(7)", QString());
    QFont f = lblAzienda7->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    lblAzienda7->setFont(f);
    lblInstallazione = shell::etichetta(pnlAccesso, "lblInstallazione", QString());
    fraAccesso = new QGroupBox(pnlAccesso);
    fraAccesso->setObjectName(QStringLiteral("fraAccesso"));
    cmbUtente = new QComboBox(fraAccesso);
    cmbUtente->setObjectName(QStringLiteral("cmbUtente"));
    cmbUtente->setEditable(true);
    // A typed name is used for the login but not added to the list.
    cmbUtente->setInsertPolicy(QComboBox::NoInsert);
    txtPwd = shell::campoPassword(fraAccesso, "txtPwd");
    for (int i = 0; i < 6; ++i)
        txtData[i] = shell::campoTesto(fraAccesso, QStringLiteral("txtData(%1)").arg(i));
    cmdOk = shell::pulsante(pnlAccesso, "cmdOk", QStringLiteral("OK"), [this] { cmdOk_Click(); });
    cmdAnnulla = shell::pulsante(pnlAccesso, "cmdAnnulla", QStringLiteral("Annulla"), [this] { cmdAnnulla_Click(); });
    cmdAnnulla->setProperty("CausesValidation", false);
    cmdRipristina = shell::pulsante(pnlAccesso, "cmdRipristina", QStringLiteral("Ripristina"), {});
    cmdRipristina->hide();

    auto *g = new QGridLayout(fraAccesso);
    g->addWidget(shell::etichetta(fraAccesso, "lblUtente", QStringLiteral("Utente:")), 0, 0);
    g->addWidget(cmbUtente, 0, 1);
    g->addWidget(shell::etichetta(fraAccesso, "lblPwd", QStringLiteral("Password:")), 1, 0);
    g->addWidget(txtPwd, 1, 1);
    // The first three boxes are day, month and year, the other three hours, minutes and seconds;
    // RefreshData and RefreshOra rely on this order.
    QLineEdit *data[3] = {txtData[0], txtData[1], txtData[2]};
    QLineEdit *ora[3] = {txtData[3], txtData[4], txtData[5]};
    auto *h = new QHBoxLayout;
    h->addWidget(boxes(fraAccesso, QStringLiteral("Data"), data, QStringLiteral("/")));
    h->addWidget(boxes(fraAccesso, QStringLiteral("Ora"), ora, QStringLiteral(":")));
    g->addLayout(h, 2, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdAnnulla);
    auto *p = new QVBoxLayout(pnlAccesso);
    p->addWidget(lblAzienda7);
    p->addWidget(fraAccesso);
    p->addWidget(lblInstallazione);
    p->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(pnlAccesso);
    setMinimumWidth(380);
    setTabOrder(cmbUtente, txtPwd);

    timAccesso = new QTimer(this);
    timAccesso->setObjectName(QStringLiteral("timAccesso"));
    timAccesso->setInterval(1000);
    QObject::connect(timAccesso, &QTimer::timeout, this, [this] { RefreshOra(); });
}

void frmAccesso::Form_Load()
{
    ModFormattazioneCampi::InizializzaForm(*this, 315);
    // The date is written once, so what the user types there stays; the time is rewritten by the
    // timer every second.
    RefreshData();
    RefreshOra();
    lblInstallazione->setText(FunzioniComuni::Contesto().NomeInstallazione.trimmed());
    tentativi_ = 0;
    ImpostaAzienda();
    timAccesso->start();
    shell::centra(this);
    txtPwd->setFocus();
}

void frmAccesso::ImpostaAzienda()
{
    lblAzienda7->setText(QStringLiteral("ACCESSO ALL'AZIENDA: ") + FunzioniComuni::Contesto().CodiceAziendaAttiva);
    FunzioniComuni::CaricaUtenti(cmbUtente);
}

void frmAccesso::RefreshData()
{
    const QDate d = QDate::currentDate();
    // Two digits each, to fit the boxes: 7 March 2024 gives 07, 03, 24. In Qt MM is the month, mm
    // the minutes.
    txtData[0]->setText(d.toString(QStringLiteral("dd")));
    txtData[1]->setText(d.toString(QStringLiteral("MM")));
    txtData[2]->setText(d.toString(QStringLiteral("yy")));
}

void frmAccesso::RefreshOra()
{
    const QTime t = QTime::currentTime();
    txtData[3]->setText(t.toString(QStringLiteral("hh")));
    txtData[4]->setText(t.toString(QStringLiteral("mm")));
    txtData[5]->setText(t.toString(QStringLiteral("ss")));
}

bool frmAccesso::VerificaPassword()
{
    // Both false results put the cursor back on the password; only Fallito raises the count, which
    // is how cmdOk_Click tells them apart.
    switch (Utenti::VerificaAccesso(cmbUtente->currentText(), txtPwd->text())) {
    case Utenti::Esito::Accesso:
        return true;
    case Utenti::Esito::Ripeti:
        txtPwd->setFocus();
        txtPwd->selectAll();
        return false;
    case Utenti::Esito::Fallito:
        break;
    }
    ++tentativi_;
    txtPwd->setFocus();
    txtPwd->selectAll();
    return false;
}

void frmAccesso::cmdOk_Click()
{
    const QString data = txtData[0]->text() + QLatin1Char('/') + txtData[1]->text() + QLatin1Char('/') + txtData[2]->text();
    // A bad date returns before the password is looked at, so it does not use up an attempt.
    if (!vb::IsDate(data)) {
        forms::MsgBox(QStringLiteral("Data non valida."), forms::vbExclamation, Caption());
        txtData[0]->setFocus();
        txtData[0]->selectAll();
        return;
    }
    if (VerificaPassword()) {
        // The name is kept as it stands in the box, letter case and blanks included.
        FunzioniComuni::Contesto().Utente = cmbUtente->currentText();
        Accesso = true;
        // The form object outlives Unload, since Accesso is read after the modal show; a running
        // timer would keep writing the time.
        timAccesso->stop();
        Unload();
        return;
    }
    // The first two failures leave the window open for another try, the third closes it without
    // access.
    if (tentativi_ >= 3) {
        Accesso = false;
        timAccesso->stop();
        Unload();
    }
}

void frmAccesso::cmdAnnulla_Click()
{
    Accesso = false;
    timAccesso->stop();
    Unload();
}
