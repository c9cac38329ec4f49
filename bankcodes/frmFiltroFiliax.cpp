/*
 * Gathers two texts, one for the bank and one for the city, and leaves them in FiltroFin and
 * FiltroCittà once OK has closed the window. Form_Load opens the archive first, because the city
 * check made when txtCittà loses the focus reads it. A city that is not found there is replaced by
 * the choice from the city list. The focus handlers also drive the box colours and the hint line.
 */
#include "frmFiltroFiliax.h"
#include "frmRicercaCitta.h"
#include "modFiliax.h"
#include "prompter.h"
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

const QString kSuggerimentoCodice = QStringLiteral("Digitare il cod. ABI o il nome della banca");
const QString kSuggerimentoCitta = QStringLiteral("Digitare la città da ricercare");

QLabel *etichetta(QWidget *genitore, const char *nome, const QString &testo)
{
    auto *l = new QLabel(testo, genitore);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    return l;
}

// Changes a copy of the widget's palette, so its other colours stay as they are.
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
    txtCodice = new QLineEdit(this);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    txtCodice->setMaxLength(40);
    txtCittà = new QLineEdit(this);
    txtCittà->setObjectName(QStringLiteral("txtCittà"));
    txtCittà->setMaxLength(30);
    for (QLineEdit *e : {txtCodice, txtCittà})
        e->setFont(QFont(QStringLiteral("Courier New"), 9));
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    lblMessaggi = new QLabel(this);
    lblMessaggi->setObjectName(QStringLiteral("lblMessaggi"));
    // As wide as the longest hint it shows.
    int hint = 0;
    for (const QString &t : {kSuggerimentoCodice, kSuggerimentoCitta})
        hint = qMax(hint, lblMessaggi->fontMetrics().horizontalAdvance(t));
    lblMessaggi->setMinimumWidth(hint);
    // The labels beside their boxes, the hint beside the button; a dialog of
    // fixed size, as its layout lays it.
    auto *g = new QGridLayout(this);
    g->addWidget(etichetta(this, "Label26", QStringLiteral("ABI o Nome Banca")), 0, 0);
    g->addWidget(txtCodice, 0, 1, 1, 2);
    g->addWidget(etichetta(this, "Label1", QStringLiteral("Città")), 1, 0);
    g->addWidget(txtCittà, 1, 1, 1, 2);
    g->addWidget(lblMessaggi, 2, 0, 1, 2);
    g->addWidget(cmdOk, 2, 2, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    g->setSizeConstraint(QLayout::SetFixedSize);
    ImpostaPulsanteDefault(cmdOk);
    setTabOrder(txtCodice, txtCittà);
    setTabOrder(txtCittà, cmdOk);

    forms::Eventi &codice = forms::eventi(txtCodice);
    codice.GotFocus = [this] {
        colore(txtCodice, Qt::yellow);
        lblMessaggi->setText(kSuggerimentoCodice);
    };
    codice.LostFocus = [this] {
        txtCodice->setText(txtCodice->text().trimmed());
        colore(txtCodice, Qt::white);
    };
    forms::Eventi &citta = forms::eventi(txtCittà);
    citta.GotFocus = [this] {
        colore(txtCittà, Qt::yellow);
        lblMessaggi->setText(kSuggerimentoCitta);
    };
    citta.LostFocus = [this] {
        // Trimmed and put in upper case before the check, so the archive seek and the city list
        // both start from the same text.
        txtCittà->setText(txtCittà->text().trimmed().toUpper());
        // An empty box is left alone, as it means no city filter. When the list is closed without
        // a choice F4Città gives the empty text, so the box is emptied and does not keep the
        // unknown city.
        if (!txtCittà->text().isEmpty() && !FoundCity(txtCittà->text()))
            txtCittà->setText(clsRiceCity().F4Città(txtCittà->text(), NomeDB, QString()));
        colore(txtCittà, Qt::white);
    };
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
}

void frmFiltroFiliax::setFiltroIniziale(const QString &testo) { txtCodice->setText(testo); }

void frmFiltroFiliax::Form_Load() { apri(); }

// False stands for "not found" and also for an archive that did not open or a seek that failed; in
// each case the caller goes on to the city list.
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
    // Trims again here, so the result does not depend on a LostFocus handler having run.
    FiltroFin = txtCodice->text().trimmed();
    FiltroCittà = txtCittà->text().trimmed();
    Unload();
}
