#include "frmFiltroFiliax.h"
#include "frmRicercaCitta.h"
#include "modFiliax.h"
#include "prompter.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kTwipsFiltroFiliax = 15;

void posa(QWidget *w, int x, int y, int l, int a) { w->setGeometry(x / kTwipsFiltroFiliax, y / kTwipsFiltroFiliax, l / kTwipsFiltroFiliax, a / kTwipsFiltroFiliax); }

QLabel *etichetta(QWidget *genitore, const char *nome, const QString &testo)
{
    auto *l = new QLabel(testo, genitore);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    return l;
}

void colore(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace

frmFiltroFiliax::frmFiltroFiliax() : FinestraFiliax(QStringLiteral("frmFiltroFiliax"))
{
    setCaption(QStringLiteral("Filtro archivio ABI/CAB"));
    setFixedSize(4710 / kTwipsFiltroFiliax, 1455 / kTwipsFiltroFiliax);
    posa(etichetta(this, "Label26", QStringLiteral("ABI o Nome Banca")), 0, 180, 1695, 225);
    txtCodice = new QLineEdit(this);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    txtCodice->setMaxLength(40);
    posa(txtCodice, 1800, 120, 2835, 330);
    posa(etichetta(this, "Label1", QStringLiteral("Città")), 960, 600, 795, 225);
    txtCittà = new QLineEdit(this);
    txtCittà->setObjectName(QStringLiteral("txtCittà"));
    txtCittà->setMaxLength(30);
    posa(txtCittà, 1800, 540, 2115, 330);
    for (QLineEdit *e : {txtCodice, txtCittà})
        e->setFont(QFont(QStringLiteral("Courier New"), 9));
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    posa(cmdOk, 3600, 1020, 1035, 390);
    lblMessaggi = new QLabel(this);
    lblMessaggi->setObjectName(QStringLiteral("lblMessaggi"));
    posa(lblMessaggi, 120, 1080, 3435, 255);
    ImpostaPulsanteDefault(cmdOk);
    setTabOrder(txtCodice, txtCittà);
    setTabOrder(txtCittà, cmdOk);

    forms::Eventi &codice = forms::eventi(txtCodice);
    codice.GotFocus = [this] {
        colore(txtCodice, Qt::yellow);
        lblMessaggi->setText(QStringLiteral("Digitare il cod. ABI o il nome della banca"));
    };
    codice.LostFocus = [this] {
        txtCodice->setText(txtCodice->text().trimmed());
        colore(txtCodice, Qt::white);
    };
    forms::Eventi &citta = forms::eventi(txtCittà);
    citta.GotFocus = [this] {
        colore(txtCittà, Qt::yellow);
        lblMessaggi->setText(QStringLiteral("Digitare la città da ricercare"));
    };
    citta.LostFocus = [this] {
        txtCittà->setText(txtCittà->text().trimmed().toUpper());
        if (!txtCittà->text().isEmpty() && !FoundCity(txtCittà->text()))
            txtCittà->setText(clsRiceCity().F4Città(txtCittà->text(), NomeDB, QString()));
        colore(txtCittà, Qt::white);
    };
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
}

void frmFiltroFiliax::setFiltroIniziale(const QString &testo) { txtCodice->setText(testo); }

void frmFiltroFiliax::Form_Load() { apri(); }

bool frmFiltroFiliax::FoundCity(const QString &citta)
{
    try {
        return aperto_ && modFiliax::FoundCity(db_, citta);
    } catch (const dao::DaoError &) {
        return false;
    }
}

void frmFiltroFiliax::cmdOk_Click()
{
    FiltroFin = txtCodice->text().trimmed();
    FiltroCittà = txtCittà->text().trimmed();
    Unload();
}
