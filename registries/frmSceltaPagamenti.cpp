/*
 * Offers the kinds of payment as radio buttons built from TipiPagamento() and hands the code of
 * the checked one to the window that asked for it. That window is found through
 * VariabiliGlobali::FormChiamantePagamento, read only on confirmation; with a null pointer or a
 * null field the matching step is skipped. A confirmation reads the choice, closes the dialog and
 * then moves the focus.
 */
#include "frmSceltaPagamenti.h"
#include "FunzioniComuniFinestre.h"
#include "ChiamantePagamento.h"
#include "frmPagamenti.h"
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSceltaPagamenti::frmSceltaPagamenti() : Form(QStringLiteral("frmSceltaPagamenti"))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    KeyPreview = true;
    auto *colonna = new QVBoxLayout(this);
    auto *cornice = new QGroupBox(QStringLiteral("Tipo di pagamento"), this);
    cornice->setObjectName(QStringLiteral("Frame1"));
    auto *opzioni = new QVBoxLayout(cornice);
    for (const registries::TipoPagamento &t : registries::TipiPagamento()) {
        auto *b = new QRadioButton(QLatin1String(t.opzione), cornice);
        b->setObjectName(QLatin1String(t.nome));
        // The code travels with its button, so Scelta() needs no lookup by position.
        b->setProperty("codice", QLatin1String(t.codice));
        forms::eventi(b).DblClick = [this] { cmdOk_Click(); };
        opzioni->addWidget(b);
        optTipoPagamento << b;
    }
    colonna->addWidget(cornice);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    forms::eventi(cmdOk).Click = [this] { cmdOk_Click(); };
    colonna->addWidget(cmdOk);
    ImpostaPulsanteDefault(cmdOk);
}

void frmSceltaPagamenti::Form_Load()
{
    // Position 2 is the third row of TipiPagamento(): reordering that table changes the default.
    optTipoPagamento[2]->setChecked(true);   // "Ric. bancaria"
    optTipoPagamento[2]->setFocus(Qt::OtherFocusReason);
    adjustSize();
    FunzioniComuni::CentraForm(*this);
}

QString frmSceltaPagamenti::Scelta() const
{
    for (QRadioButton *b : optTipoPagamento)
        if (b->isChecked())
            return b->property("codice").toString();
    return {};
}

void frmSceltaPagamenti::cmdOk_Click()
{
    FunzioniComuni::ChiamantePagamento *chiamante = VariabiliGlobali::FormChiamantePagamento;
    if (chiamante && chiamante->txtTipoPag())
        chiamante->txtTipoPag()->setText(Scelta());
    Unload();
    if (chiamante && chiamante->txtNumeroEff())
        chiamante->txtNumeroEff()->setFocus(Qt::OtherFocusReason);
}

// Form_KeyDown() takes the key by reference and zeroes it when used; only a key left non-zero goes
// on to the base class.
void frmSceltaPagamenti::keyPressEvent(QKeyEvent *e)
{
    int tasto = forms::keyCodeOf(e->key(), e->modifiers());
    Form_KeyDown(tasto, 0);
    if (tasto)
        Form::keyPressEvent(e);
}

void frmSceltaPagamenti::Form_KeyDown(int &keyCode, int)
{
    // Escape: no choice, the caller's field stays as it was.
    if (keyCode == forms::vbKeyEscape) {
        keyCode = 0;
        Unload();
    }
}
