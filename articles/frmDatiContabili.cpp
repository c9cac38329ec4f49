/*
 * Shows seven purchase and stock-in figures of an article and lets the user change them, without
 * touching the database. Form_Load copies them as text from the DC fields of the article window
 * that opened this one, and Form_Unload copies them back. The write happens on unloading, so the
 * Ok button only has to close the window, and there is no path that discards the edits.
 */
#include "frmDatiContabili.h"
#include "FunzioniComuniFinestre.h"
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "VariabiliGlobali.h"
#include "frmAnagraficaArticoli.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mfc = ModFormattazioneCampi;

namespace {

// Gives null both when no caller is set and when the caller is another kind of window, so
// Form_Load and Form_Unload have to test it.
frmAnagraficaArticoli *articolo() { return dynamic_cast<frmAnagraficaArticoli *>(VariabiliGlobali::FormChiamanteDatiContabili); }

} // namespace

frmDatiContabili::frmDatiContabili() : forms::Form(QStringLiteral("frmDatiContabili"))
{
    setCaption(QStringLiteral("Dati contabili"));
    auto *fraChiave = new QGroupBox(this);
    fraChiave->setObjectName(QStringLiteral("fraChiave"));
    auto *g = new QGridLayout(fraChiave);
    txtDataUltimoAcq = new QLineEdit(fraChiave);
    txtDataUltimoAcq->setObjectName(QStringLiteral("txtDataUltimoAcq"));
    // The underscore marks places not yet filled, which is why Form_Load also takes "__/__/____"
    // for an empty date.
    txtDataUltimoAcq->setInputMask(QStringLiteral("99/99/9999;_"));
    txtUltimoCosto = new PrezzoBox(fraChiave);
    txtPenultimoCosto = new PrezzoBox(fraChiave);
    txtTotFiscQtaCar = new QuantitaBox(fraChiave);
    txtTotFiscValCar = new ValutaBox(fraChiave);
    txtQtaCarUltMese = new QuantitaBox(fraChiave);
    txtValCarUltMese = new ValutaBox(fraChiave);
    struct Riga {
        QWidget *w;
        const char *nome, *etichetta, *nomeEtichetta, *suggerimento;
    };
    // One entry for each row of the grid, from top to bottom. The fields must already exist here,
    // because the table copies their pointers.
    const Riga righe[] = {
        {txtDataUltimoAcq, "txtDataUltimoAcq", "Data ultimo acquisto", "Label2", " Data dell'ultimo acquisto effettuato"},
        {txtUltimoCosto, "txtUltimoCosto", "Ultimo costo acquisto", "Label1", " Ultimo costo di acquisto dell'articolo"},
        {txtPenultimoCosto, "txtPenultimoCosto", "Penultimo costo acq.", "Label3", " Penultimo costo di acquisto dell'articolo"},
        {txtTotFiscQtaCar, "txtTotFiscQtaCar", "Tot. fiscale qta car.", "Label4", " Totale fiscale quantità dei carichi"},
        {txtTotFiscValCar, "txtTotFiscValCar", "Tot. fiscale val. car.", "Label5", " Totale fiscale valore dei carichi"},
        {txtQtaCarUltMese, "txtQtaCarUltMese", "Qta car. ultimo mese", "Label6", " Quantità dei carichi dell'ultimo mese"},
        {txtValCarUltMese, "txtValCarUltMese", "Val. car. ultimo mese", "Label7", " Valore carichi dell'ultimo mese"},
    };
    int r = 0;
    for (const Riga &x : righe) {
        x.w->setObjectName(QString::fromLatin1(x.nome));
        auto *l = new QLabel(QString::fromUtf8(x.etichetta), fraChiave);
        l->setObjectName(QString::fromLatin1(x.nomeEtichetta));
        g->addWidget(l, r, 0);
        g->addWidget(x.w, r++, 1);
        // The widget and the hint are captured by value: righe is local to the constructor, and a
        // reference to x would be dangling when the focus arrives.
        forms::eventi(x.w).GotFocus = [w = x.w, h = QString::fromUtf8(x.suggerimento)] {
            FunzioniComuni::MessaggioStato(h);
            mfc::GotFocus_Campo(*w);
        };
    }
    forms::eventi(txtDataUltimoAcq).LostFocus = [this] {
        mfc::LostFocus_Colore(*txtDataUltimoAcq);
        mfc::LostFocus_Data(*txtDataUltimoAcq);
    };
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    connect(cmdOk, &QPushButton::clicked, this, [this] { Unload(); });
    auto *v = new QVBoxLayout(this);
    v->addWidget(fraChiave);
    v->addWidget(cmdOk, 0, Qt::AlignRight);
}

void frmDatiContabili::Form_Load()
{
    FunzioniComuni::CentraForm(*this);
    // Done before any figure is put in, so the boxes are already set up with the decimals for
    // amounts.
    mfc::ImpostaControlliForm(*this, std::nullopt, FunzioniComuni::Contesto().DecimaliImporti);
    frmAnagraficaArticoli *a = articolo();
    // Without an article window the boxes are simply left empty.
    if (!a)
        return;
    const QString data = a->DCDataUltimoAcq.trimmed();
    // An empty mask coming back from an earlier closing is not written into the field; only a date
    // with some content is.
    if (!data.isEmpty() && data != QLatin1String("__/__/____"))
        txtDataUltimoAcq->setText(data);
    txtUltimoCosto->setText(a->DCUltimoCostoAcq);
    txtPenultimoCosto->setText(a->DCPenultimoCostoAcq);
    txtTotFiscQtaCar->setText(a->DCTotFiscQtaCar);
    txtTotFiscValCar->setText(a->DCTotFiscValCar);
    txtQtaCarUltMese->setText(a->DCQtaCarUltimoMese);
    txtValCarUltMese->setText(a->DCValCarUltimoMese);
}

void frmDatiContabili::Form_Unload(bool &)
{
    frmAnagraficaArticoli *a = articolo();
    // With no article window to receive them, the figures typed are dropped.
    if (!a)
        return;
    // All seven go back, changed or not, without outer spaces. They only reach the article
    // window's fields; storing them is not done here.
    a->DCDataUltimoAcq = mfc::TestoCampo(*txtDataUltimoAcq).trimmed();
    a->DCUltimoCostoAcq = txtUltimoCosto->Text().trimmed();
    a->DCPenultimoCostoAcq = txtPenultimoCosto->Text().trimmed();
    a->DCTotFiscQtaCar = txtTotFiscQtaCar->Text().trimmed();
    a->DCTotFiscValCar = txtTotFiscValCar->Text().trimmed();
    a->DCQtaCarUltimoMese = txtQtaCarUltMese->Text().trimmed();
    a->DCValCarUltimoMese = txtValCarUltMese->Text().trimmed();
}
