// The sales-document window: its controls, opening, activation and closing.
#include "frmDocumentiVendita.h"
#include "BoxNumerico.h"
#include "Contesto.h"
#include "ListaAlPosto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "Testi.h"
#include "VariabiliGlobali.h"
#include "frmNote.h"
#include "prompter.h"
#include "vb.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>

namespace MFC = ModFormattazioneCampi;
namespace T = TestiDocumenti;
using namespace Qt::Literals::StringLiterals;

namespace {

// Widths of fields by the characters they show.
int larghezza(const QWidget *w, int caratteri)
{
    return w->fontMetrics().horizontalAdvance(u'0') * caratteri + 14;
}

// A grid of label-field pairs, filled row by row.
class Griglia {
public:
    explicit Griglia(QWidget *riquadro) : g_(new QGridLayout(riquadro))
    {
        g_->setHorizontalSpacing(6);
        g_->setVerticalSpacing(3);
        // Close under the frame's title and above its edge: the header
        // whole in the view of a 768-line screen.
        const QMargins m = g_->contentsMargins();
        g_->setContentsMargins(m.left(), 3, m.right(), 4);
    }
    // The widgets from the next column of the current row; `span` columns for the last one.
    Griglia &operator()(std::initializer_list<QWidget *> ws, int span = 1)
    {
        int i = 0;
        for (QWidget *w : ws) {
            const bool ultimo = ++i == int(ws.size());
            g_->addWidget(w, riga_, colonna_, 1, ultimo ? span : 1);
            colonna_ += ultimo ? span : 1;
        }
        return *this;
    }
    Griglia &aCapo()
    {
        ++riga_;
        colonna_ = 0;
        return *this;
    }
    QGridLayout *layout() const { return g_; }

private:
    QGridLayout *g_;
    int riga_ = 0;
    int colonna_ = 0;
};

// Runs `azione` whenever the widget it watches changes size.
class AllaVista : public QObject {
public:
    AllaVista(QObject *parent, std::function<void()> azione) : QObject(parent), azione_(std::move(azione)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize)
            azione_();
        return false;
    }

private:
    std::function<void()> azione_;
};

// A text field of `caratteri` characters' width (its layout's when 0),
// holding at most `lunghezza` characters (no limit when 0).
QLineEdit *campo(QWidget *p, const char *nome, int caratteri = 0, int lunghezza = 0)
{
    QLineEdit *e = shell::campoTesto(p, QString::fromUtf8(nome));
    if (caratteri)
        e->setFixedWidth(larghezza(e, caratteri));
    if (lunghezza)
        e->setMaxLength(lunghezza);
    return e;
}

QLineEdit *campoData(QWidget *p, const char *nome)
{
    QLineEdit *e = shell::campoData(p, QString::fromUtf8(nome));
    e->setFixedWidth(larghezza(e, 10));
    return e;
}

// A caption that an article's unit of measure takes the place of: as wide as
// the wider of the caption and a unit, so that what lies beside it (the row
// buttons) keeps its place whatever it shows.
QLabel *etichettaUnita(QWidget *p, const char *nome, const QString &caption)
{
    QLabel *l = shell::etichetta(p, nome, u"WW"_s);   // the widest unit of two letters
    const int unita = l->sizeHint().width();
    l->setText(caption);
    l->setFixedWidth(std::max(unita, l->sizeHint().width()));
    return l;
}

QLabel *collegamento(QWidget *p, const char *nome, const QString &testoDocumentiVendita)
{
    return shell::etichettaCollegamento(p, QString::fromUtf8(nome), testoDocumentiVendita);
}

// A control of that kind and name; a button or check box with its caption.
template <class T> T *controllo(QWidget *p, const char *nome, const QString &testoDocumentiVendita = {})
{
    auto *c = new T(p);
    c->setObjectName(QString::fromUtf8(nome));
    if constexpr (std::is_base_of_v<QAbstractButton, T>)
        c->setText(testoDocumentiVendita);
    return c;
}

// An amount the window shows and nobody types: a label, which lays its text
// out when it is painted (a box does it at every text written), framed and
// right-aligned as an amount box and as tall as `box`; of a fixed size, so
// that a new text asks no new layout of the window.
QLabel *importoMostrato(QWidget *p, const char *nome, const QLineEdit *box)
{
    auto *l = new QLabel(p);
    l->setObjectName(QString::fromUtf8(nome));
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMargin(2);
    l->setFixedSize(larghezza(l, 15), box->sizeHint().height());
    return l;
}

QWidget *affiancati(QWidget *p, std::initializer_list<QWidget *> ws)
{
    auto *w = new QWidget(p);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    for (QWidget *c : ws) {
        c->setParent(w);
        h->addWidget(c);
    }
    h->addStretch();
    return w;
}

// The rows are lines of one length in a fixed-pitch font, so each has the
// size of any other: it is measured once for the font and the length. The
// list lays its rows out again after every row inserted, and measuring a long
// line each time is most of what an insertion costs.
class DelegatoRigheDocumento : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &opzione, const QModelIndex &indice) const override
    {
        if (opzione.font != font_) {
            font_ = opzione.font;
            passoFisso_ = QFontInfo(font_).fixedPitch();
            misura_ = QSize();
        }
        if (!passoFisso_)
            return QStyledItemDelegate::sizeHint(opzione, indice);
        const qsizetype lunghezza = indice.data(Qt::DisplayRole).toString().size();
        if (!misura_.isValid() || lunghezza != lunghezza_) {
            misura_ = QStyledItemDelegate::sizeHint(opzione, indice);
            lunghezza_ = lunghezza;
        }
        return misura_;
    }

private:
    mutable QFont font_;
    mutable bool passoFisso_ = false;
    mutable QSize misura_;
    mutable qsizetype lunghezza_ = -1;
};

} // namespace

frmDocumentiVendita::frmDocumentiVendita() : forms::Form(u"frmDocumentiVendita"_s)
{
    setCaption(u"Documenti di vendita"_s);
    KeyPreview = true;
    costruisci();
    collegaEventi();
    resize(980, 700);
}

frmDocumentiVendita::~frmDocumentiVendita()
{
    if (VariabiliGlobali::FormChiamanteNote == this)
        VariabiliGlobali::FormChiamanteNote = nullptr;
    // The field that has the focus loses it while the fields are destroyed:
    // its leave handler must not run on a window half gone.
    if (QWidget *w = QApplication::focusWidget(); w && isAncestorOf(w)) {
        forms::Eventi &e = forms::eventi(w);
        e.Validate = {};
        e.LostFocus = {};
    }
}

// ---------------------------------------------------------------- controls

void frmDocumentiVendita::costruisci()
{
    vsSfondo = new QScrollArea(this);
    vsSfondo->setObjectName(u"vsSfondo"_s);
    vsSfondo->setWidgetResizable(true);
    vsSfondo->setFrameShape(QFrame::NoFrame);
    vsSfondo->setFocusPolicy(Qt::NoFocus);   // the fields take the focus, not their panel
    auto *sfondo = new QWidget;
    // A leave or a load writes dozens of boxes, and a box lays its text out
    // as soon as it is written: Latin text, which needs no shaping to be
    // shown right, is laid out without it (scripts that need it keep it).
    QFont testi = sfondo->font();
    testi.setStyleStrategy(QFont::PreferNoShaping);
    sfondo->setFont(testi);
    auto *v = new QVBoxLayout(sfondo);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);
    v->addWidget(riquadroTestata(sfondo));
    v->addWidget(riquadroControparte(sfondo));
    v->addWidget(riquadroPagamento(sfondo));
    v->addWidget(riquadroTrasporto(sfondo));
    v->addWidget(riquadroRighe(sfondo));
    v->addWidget(riquadroChiusura(sfondo));
    v->addStretch();
    vsSfondo->setWidget(sfondo);
    // The rows' list follows the view's height, however the view changes
    // (the window resized, maximised, restored).
    vsSfondo->viewport()->installEventFilter(new AllaVista(vsSfondo->viewport(), [this] { adattaRighe(); }));
    costruisciPulsanti();
}

QWidget *frmDocumentiVendita::riquadroTestata(QWidget *p)
{
    auto *r = new QGroupBox(u"Documento"_s, p);
    Griglia g(r);

    lblSerie = shell::etichetta(r, "lblSerie", u"Serie"_s);
    txtSerie = campo(r, "txtSerie", 2);
    txtSerie->setMaxLength(1);
    lblCod = shell::etichettaCollegamento(r, u"lblCod"_s, u"Numero"_s);
    txtNumeroDoc = campo(r, "txtNumeroDoc", 7);
    txtNumeroDoc->setMaxLength(6);
    lblDataDoc = shell::etichetta(r, "lblDataDoc", u"Data"_s);
    txtDataDoc = campoData(r, "txtDataDoc");
    lblNuovo = shell::etichetta(r, "lblNuovo", QString());
    lblStampato = shell::etichetta(r, "lblStampato", QString());
    for (QLabel *l : {lblNuovo, lblStampato}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setMinimumWidth(larghezza(l, 9));
    }
    lblNumeroMov = shell::etichetta(r, "lblNumeroMov", u"Movimento"_s);
    txtNumeroMov = campo(r, "txtNumeroMov", 10);
    txtNumeroMov->setReadOnly(true);
    g({lblSerie, txtSerie, lblCod, txtNumeroDoc, lblDataDoc, txtDataDoc, lblNuovo, lblStampato, lblNumeroMov,
       txtNumeroMov});
    g.aCapo();

    // The causal and, beside its description, the references of the
    // document: one row, the header whole in the view of a 768-line screen.
    lblCausaleMag = shell::etichettaCollegamento(r, u"lblCausaleMag"_s, u"Causale"_s);
    txtCodiceCausale = campo(r, "txtCodiceCausale", 4);
    txtDescrizioneCausale = campo(r, "txtDescrizioneCausale", 30);
    txtDescrizioneCausale->setMaxLength(30);
    lblNumeroDDT = shell::etichetta(r, "lblNumeroDDT", u"Num. DDT rif."_s);
    txtNumeroDDT = campo(r, "txtNumeroDDT", 7);
    txtSerieDDT = campo(r, "txtSerieDDT", 2);
    txtSerieDDT->setMaxLength(1);
    lblDataDDT = shell::etichetta(r, "lblDataDDT", T::DataDdtRiferimento);
    txtDataDDT = campoData(r, "txtDataDDT");
    lblNumeroDocCon = shell::etichetta(r, "lblNumeroDocCon", u"Num. doc. controp."_s);
    txtNumeroDocCon = campo(r, "txtNumeroDocCon", 12);
    txtNumeroDocCon->setMaxLength(20);
    lblDataDocCon = shell::etichetta(r, "lblDataDocCon", u"Data doc. controp."_s);
    txtDataDocCon = campoData(r, "txtDataDocCon");
    g({lblCausaleMag, txtCodiceCausale,
       affiancati(r, {txtDescrizioneCausale, lblNumeroDDT, txtNumeroDDT, txtSerieDDT, lblDataDDT, txtDataDDT,
                      lblNumeroDocCon, txtNumeroDocCon, lblDataDocCon, txtDataDocCon})},
      9);
    g.layout()->setColumnStretch(10, 1);
    return r;
}

QWidget *frmDocumentiVendita::riquadroControparte(QWidget *p)
{
    auto *r = new QGroupBox(u"Controparte"_s, p);
    Griglia g(r);

    lblCliFo = shell::etichettaCollegamento(r, u"lblCliFo"_s, T::Cliente);
    txtCodiceCliente = campo(r, "txtCodiceCliente", 7);
    txtRagioneSociale = campo(r, "txtRagioneSociale", 0, 40);
    g({lblCliFo, txtCodiceCliente, txtRagioneSociale}, 7).aCapo();

    txtIndirizzo = campo(r, "txtIndirizzo", 0, 30);
    txtCap = campo(r, "txtCap", 6, 5);
    txtLocalità = campo(r, "txtLocalità", 0, 30);
    txtProvincia = campo(r, "txtProvincia", 3, 2);
    g({shell::etichetta(r, "lblIndirizzo", u"Indirizzo"_s), txtIndirizzo, shell::etichetta(r, "lblCap", u"CAP"_s), txtCap,
       shell::etichetta(r, "lblLocalita", u"Località"_s), txtLocalità, shell::etichetta(r, "lblProvincia", u"Prov."_s), txtProvincia})
        .aCapo();

    lblPI = shell::etichetta(r, "lblPI", u"Partita IVA"_s);
    txtPI = campo(r, "txtPI", 0, 20);
    lblCF = shell::etichetta(r, "lblCF", u"Codice fiscale"_s);
    txtCF = campo(r, "txtCF", 0, 16);
    // A tax code shows whole in its widest form: capitals where its letters go.
    txtCF->setMinimumWidth(MFC::LarghezzaCampo(*txtCF, 0, false)
                           + txtCF->fontMetrics().horizontalAdvance(u"MMMMMM00M00M000M"_s));
    chkPersonaFisica = controllo<QCheckBox>(r, "chkPersonaFisica", u"Persona fisica"_s);
    lblCodiceIvaCliente = shell::etichetta(r, "lblCodiceIvaCliente", u"Cod. IVA"_s);
    txtCodiceIvaCliente = campo(r, "txtCodiceIvaCliente", 4);
    g({lblPI, txtPI, lblCF, txtCF, chkPersonaFisica, affiancati(r, {lblCodiceIvaCliente, txtCodiceIvaCliente})}, 3)
        .aCapo();

    lblSconti = shell::etichetta(r, "lblSconti", u"Sconti %"_s);
    txtScontoCliente = campo(r, "txtScontoCliente", 7);
    txtScontoCliente2 = campo(r, "txtScontoCliente2", 7);
    lblSaldo = shell::etichetta(r, "lblSaldo", u"Saldo"_s);
    txtSaldo = importoMostrato(r, "txtSaldo", txtScontoCliente);
    lblFido = shell::etichetta(r, "lblFido", u"Fido"_s);
    txtFido = importoMostrato(r, "txtFido", txtScontoCliente);
    g({lblSconti, affiancati(r, {txtScontoCliente, txtScontoCliente2}), lblSaldo, txtSaldo, lblFido, txtFido}).aCapo();

    lblDestinazione = shell::etichettaCollegamento(r, u"lblDestinazione"_s, u"Destinazione"_s);
    txtCodDest = campo(r, "txtCodDest", 3);
    txtIndirizzoDest = campo(r, "txtIndirizzoDest", 0, 30);
    txtCapDest = campo(r, "txtCapDest", 6, 5);
    txtLocalitàDest = campo(r, "txtLocalitàDest", 0, 30);
    txtProvinciaDest = campo(r, "txtProvinciaDest", 3, 2);
    g({lblDestinazione, affiancati(r, {txtCodDest}), txtIndirizzoDest, txtCapDest, txtLocalitàDest, txtProvinciaDest})
        .aCapo();

    lblRecapito = shell::etichettaCollegamento(r, u"lblRecapito"_s, u"Recapito"_s);
    txtCodRec = campo(r, "txtCodRec", 3);
    txtIndirizzoRec = campo(r, "txtIndirizzoRec", 0, 30);
    txtCapRec = campo(r, "txtCapRec", 6, 5);
    txtLocalitàRec = campo(r, "txtLocalitàRec", 0, 30);
    txtProvinciaRec = campo(r, "txtProvinciaRec", 3, 2);
    g({lblRecapito, affiancati(r, {txtCodRec}), txtIndirizzoRec, txtCapRec, txtLocalitàRec, txtProvinciaRec});
    g.layout()->setColumnStretch(2, 2);
    g.layout()->setColumnStretch(4, 2);
    return r;
}

QWidget *frmDocumentiVendita::riquadroPagamento(QWidget *p)
{
    auto *r = new QGroupBox(u"Pagamento, banca, listino, agenti"_s, p);
    Griglia g(r);

    lblCodicePagamento = shell::etichettaCollegamento(r, u"lblCodicePagamento"_s, u"Pagamento"_s);
    txtCodicePagamento = campo(r, "txtCodicePagamento", 4);
    txtDesPagamento = campo(r, "txtDesPagamento", 0, 40);
    lblScontoPagamento = shell::etichetta(r, "lblScontoPagamento", u"Sconto pag. %"_s);
    txtScontoPagamento = campo(r, "txtScontoPagamento", 7);
    lblInizioScadenza = shell::etichetta(r, "lblInizioScadenza", u"Data div. inizio scad."_s);
    txtInizioScadenza = shell::campoData(r, u"txtInizioScadenza"_s);
    txtInizioScadenza->setFixedWidth(larghezza(txtInizioScadenza, 10));
    g({lblCodicePagamento, txtCodicePagamento, txtDesPagamento, lblScontoPagamento, txtScontoPagamento,
       lblInizioScadenza, txtInizioScadenza})
        .aCapo();

    lblBancadappoggio = shell::etichettaCollegamento(r, u"lblBancadappoggio"_s, u"Banca d'appoggio"_s);
    txtCodiceBanca = campo(r, "txtCodiceBanca", 6);
    txtDescrizioneBanca = campo(r, "txtDescrizioneBanca", 0, 40);
    lblAgenzia = shell::etichetta(r, "lblAgenzia", u"Agenzia"_s);
    txtCodiceAgenzia = campo(r, "txtCodiceAgenzia", 6);
    txtDescrizioneAgenzia = campo(r, "txtDescrizioneAgenzia", 0, 40);
    g({lblBancadappoggio, txtCodiceBanca, txtDescrizioneBanca, lblAgenzia, txtCodiceAgenzia, txtDescrizioneAgenzia}, 2)
        .aCapo();

    lblListino = shell::etichettaCollegamento(r, u"lblListino"_s, u"Listino"_s);
    txtNumeroListino = campo(r, "txtNumeroListino", 3);
    txtDescrizioneListino = campo(r, "txtDescrizioneListino", 0, 30);
    txtValListino = campo(r, "txtValListino", 6);
    lblValuta = shell::etichettaCollegamento(r, u"lblValuta"_s, u"Valuta"_s);
    txtCodValuta = campo(r, "txtCodValuta", 3);
    txtDesValuta = campo(r, "txtDesValuta", 0, 30);
    lblCambio = shell::etichetta(r, "lblCambio", u"Cambio"_s);
    txtCambio = controllo<CambioBox>(r, "txtCambio");
    // The exchange rate beside its currency: one column fewer, the window
    // as wide as a 1366-pixel screen.
    g({lblListino, txtNumeroListino, affiancati(r, {txtDescrizioneListino, txtValListino}), lblValuta, txtCodValuta,
       affiancati(r, {txtDesValuta, lblCambio, txtCambio})},
      2)
        .aCapo();

    lblZona = shell::etichettaCollegamento(r, u"lblZona"_s, u"Zona"_s);
    txtCodiceZona = campo(r, "txtCodiceZona", 3);
    txtDescrizioneZona = campo(r, "txtDescrizioneZona", 0, 30);
    lblSottozona = shell::etichetta(r, "lblSottozona", u"Sottozona"_s);
    txtCodiceSottozona = campo(r, "txtCodiceSottozona", 4);
    txtDescrizioneSottozona = campo(r, "txtDescrizioneSottozona", 0, 30);
    g({lblZona, txtCodiceZona, txtDescrizioneZona, lblSottozona, txtCodiceSottozona, txtDescrizioneSottozona}, 2)
        .aCapo();

    lblAgente = shell::etichettaCollegamento(r, u"lblAgente"_s, u"Agente"_s);
    txtCodAgente = campo(r, "txtCodAgente", 7);
    txtRagAgente = campo(r, "txtRagAgente", 0, 40);
    lblScaglioneProvv = shell::etichetta(r, "lblScaglioneProvv", u"Scagl."_s);
    txtScaglioneProvv = campo(r, "txtScaglioneProvv", 2, 1);
    lblCalcoloProvv = shell::etichetta(r, "lblCalcoloProvv", u"Calcolo provv."_s);
    cmbCalcoloProvv = controllo<QComboBox>(r, "cmbCalcoloProvv");
    g({lblAgente, txtCodAgente, txtRagAgente, lblScaglioneProvv, txtScaglioneProvv, lblCalcoloProvv, cmbCalcoloProvv})
        .aCapo();

    lblSubAgente = shell::etichettaCollegamento(r, u"lblSubAgente"_s, u"Subagente"_s);
    txtCodSubagente = campo(r, "txtCodSubagente", 7);
    txtRagSubagente = campo(r, "txtRagSubagente", 0, 40);
    txtScaglioneSubagente = campo(r, "txtScaglioneSubagente", 2, 1);
    lblCommesso = shell::etichetta(r, "lblCommesso", u"Commesso"_s);
    txtCodCommesso = campo(r, "txtCodCommesso", 7);
    txtRagCommesso = campo(r, "txtRagCommesso", 0, 40);
    g({lblSubAgente, txtCodSubagente, txtRagSubagente, shell::etichetta(r, "lblScaglioneSubagente", u"Scagl."_s),
       txtScaglioneSubagente, lblCommesso, affiancati(r, {txtCodCommesso, txtRagCommesso})});
    g.layout()->setColumnStretch(2, 1);
    g.layout()->setColumnStretch(5, 1);
    return r;
}

QWidget *frmDocumentiVendita::riquadroTrasporto(QWidget *p)
{
    auto *r = new QGroupBox(u"Dati trasporto"_s, p);
    Griglia g(r);

    lblAspettoBeni = collegamento(r, "lblAspettoBeni", u"Aspetto beni"_s);
    txtCodAspettoBeni = campo(r, "txtCodAspettoBeni", 3);
    txtDesAspettoBeni = campo(r, "txtDesAspettoBeni", 0, 30);
    lblCauTra = collegamento(r, "lblCauTra", u"Causale trasp."_s);
    txtCodCausale = campo(r, "txtCodCausale", 3);
    txtDesCausale = campo(r, "txtDesCausale", 0, 30);
    g({lblAspettoBeni, txtCodAspettoBeni, txtDesAspettoBeni, lblCauTra, txtCodCausale, txtDesCausale}).aCapo();

    lblPorto = collegamento(r, "lblPorto", u"Porto"_s);
    txtCodPorto = campo(r, "txtCodPorto", 3);
    txtDesPorto = campo(r, "txtDesPorto", 0, 30);
    lblMezzo = collegamento(r, "lblMezzo", u"Mezzo"_s);
    txtCodMezzo = campo(r, "txtCodMezzo", 3);
    txtDesMezzo = campo(r, "txtDesMezzo", 0, 30);
    txtFlagMezzo = campo(r, "txtFlagMezzo", 2);
    txtFlagMezzo->setReadOnly(true);
    g({lblPorto, txtCodPorto, txtDesPorto, lblMezzo, txtCodMezzo, affiancati(r, {txtDesMezzo, txtFlagMezzo})}).aCapo();

    lblVettore = collegamento(r, "lblVettore", u"Vettore"_s);
    txtCodVettore = campo(r, "txtCodVettore", 7);
    txtRagVettore = campo(r, "txtRagVettore", 0, 40);
    lblDataIT = shell::etichetta(r, "lblDataIT", u"Data partenza"_s);
    txtDataRif = shell::campoData(r, u"txtDataRif"_s);
    txtDataRif->setFixedWidth(larghezza(txtDataRif, 10));
    lblOraIT = shell::etichetta(r, "lblOraIT", u"Ora"_s);
    txtOraRif = campo(r, "txtOraRif", 6);
    txtOraRif->setInputMask(u"99.99;_"_s);
    g({lblVettore, txtCodVettore, txtRagVettore, lblDataIT, txtDataRif, affiancati(r, {lblOraIT, txtOraRif})}).aCapo();

    lblNumColli = shell::etichetta(r, "lblNumColli", u"Colli"_s);
    txtNumColli = campo(r, "txtNumColli", 8);
    lblPesoLordo = shell::etichetta(r, "lblPesoLordo", u"Peso lordo"_s);
    txtPesoLordo = campo(r, "txtPesoLordo", 12);
    lblPesoNetto = shell::etichetta(r, "lblPesoNetto", u"Peso netto"_s);
    txtPesoNetto = campo(r, "txtPesoNetto", 12);
    lblVolume = shell::etichetta(r, "lblVolume", u"Volume"_s);
    txtVolume = campo(r, "txtVolume", 12);
    // The state of the document on the row of the packages.
    lblStatoDoc = shell::etichetta(r, "lblStatoDoc", u"Stato"_s);
    cmbStatoDoc = controllo<QComboBox>(r, "cmbStatoDoc");
    chkFattRiep = controllo<QCheckBox>(r, "chkFattRiep", u"Fattura riepilogativa"_s);
    g({lblNumColli, txtNumColli, affiancati(r, {lblPesoLordo, txtPesoLordo, lblPesoNetto, txtPesoNetto, lblVolume,
                                                txtVolume, lblStatoDoc, cmbStatoDoc, chkFattRiep})},
      4);
    g.layout()->setColumnStretch(2, 1);
    g.layout()->setColumnStretch(5, 1);
    return r;
}

QWidget *frmDocumentiVendita::riquadroRighe(QWidget *p)
{
    auto *r = new QGroupBox(u"Righe"_s, p);
    auto *v = new QVBoxLayout(r);
    auto *campi = new QWidget(r);
    Griglia g(campi);
    g.layout()->setContentsMargins(0, 0, 0, 0);
    auto pulsante = [campi](const char *nome, const QString &testoDocumentiVendita) { return controllo<QPushButton>(campi, nome, testoDocumentiVendita); };

    // Each line of the row's fields beside its label, on a line of its own:
    // no column of one line widens another, the amounts show whole and the
    // window is as wide as a 1366-pixel screen.
    lblCodiceArticolo = shell::etichetta(campi, "lblCodiceArticolo", u"Articolo"_s);
    txtCodiceArticolo = campo(campi, "txtCodiceArticolo", 14);
    txtDescrizioneArticolo = campo(campi, "txtDescrizioneArticolo", 0, 30);
    txtDescrizioneArticolo2 = campo(campi, "txtDescrizioneArticolo2", 0, 30);
    txtUnitaMisura = campo(campi, "txtUnitaMisura", 3, 2);
    lstUnitaMisura = controllo<QListWidget>(campi, "lstUnitaMisura");
    g({lblCodiceArticolo, affiancati(campi, {txtCodiceArticolo, txtDescrizioneArticolo, txtDescrizioneArticolo2,
                                             shell::etichetta(campi, "lblUnitaMisura", u"U.M."_s), txtUnitaMisura})})
        .aCapo();
    FunzioniComuni::ListaAlPostoDi(*lstUnitaMisura, *txtUnitaMisura);

    txtQuantita = controllo<QuantitaBox>(campi, "txtQuantita");
    txtPrezzoUnitario = controllo<PrezzoBox>(campi, "txtPrezzoUnitario");
    txtCodiceIva = campo(campi, "txtCodiceIva", 4, 3);
    txt1Sconto = campo(campi, "txt1Sconto", 7);
    txt2Sconto = campo(campi, "txt2Sconto", 7);
    txtImporto = controllo<ValutaBox>(campi, "txtImporto");
    txtPercProv = campo(campi, "txtPercProv", 7);
    g({shell::etichetta(campi, "lblQuantita", u"Quantità"_s),
       affiancati(campi, {txtQuantita, shell::etichetta(campi, "lblPrezzo", u"Prezzo"_s), txtPrezzoUnitario,
                          shell::etichetta(campi, "lblCodiceIva", u"IVA"_s), txtCodiceIva,
                          shell::etichetta(campi, "lblSconti12", u"Sconti"_s), txt1Sconto, txt2Sconto,
                          shell::etichetta(campi, "lblImporto", u"Importo"_s), txtImporto,
                          shell::etichetta(campi, "lblProvv", u"Provv. %"_s), txtPercProv})})
        .aCapo();

    // As many digits as the packages' columns of the row line show: a fifth
    // would be cut off there, and the row saved with other packages.
    txtColli = campo(campi, "txtColli", 6, 4);
    txtDataEvasione = shell::campoData(campi, u"txtDataEvasione"_s);
    txtDataEvasione->setFixedWidth(larghezza(txtDataEvasione, 10));
    txtLotto = campo(campi, "txtLotto", 0, 35);
    txtContropartita = campo(campi, "txtContropartita", 8, 7);
    lblQtaEvasa = shell::etichetta(campi, "lblQtaEvasa", u"Q.tà evasa"_s);
    txtQtaEvasa = campo(campi, "txtQtaEvasa", 10);
    txtQtaEvasa->setReadOnly(true);
    g({shell::etichetta(campi, "lblColli", u"Colli"_s),
       affiancati(campi, {txtColli, shell::etichetta(campi, "lblDataEvasione", u"Data evasione"_s), txtDataEvasione,
                          shell::etichetta(campi, "lblLotto", u"Lotto"_s), txtLotto,
                          shell::etichetta(campi, "lblContropartita", u"C/partita"_s), txtContropartita, lblQtaEvasa,
                          txtQtaEvasa})})
        .aCapo();

    lblEsi = etichettaUnita(campi, "lblEsi", u"Esistenza"_s);
    txtEsistenza = campo(campi, "txtEsistenza", 12);
    txtEsistenza->setReadOnly(true);
    lblDisp = etichettaUnita(campi, "lblDisp", u"Disponibilità"_s);
    txtDisponibilità = campo(campi, "txtDisponibilità", 12);
    txtDisponibilità->setReadOnly(true);
    cmdIns = pulsante("cmdIns", u"Inserisci"_s);
    cmdVar = pulsante("cmdVar", u"Varia"_s);
    cmdCanc = pulsante("cmdCanc", u"Elimina"_s);
    g({lblEsi, affiancati(campi, {txtEsistenza, lblDisp, txtDisponibilità, cmdIns, cmdVar, cmdCanc})});
    g.layout()->setColumnStretch(1, 1);
    v->addWidget(campi);

    // The rows as fixed-width lines: a fixed-pitch font keeps the columns.
    lstRigheDoc = controllo<QListWidget>(r, "lstRigheDoc");
    QFont mono(u"Liberation Mono"_s);
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    lstRigheDoc->setFont(mono);
    // One height for every line: a long document is laid out at once.
    lstRigheDoc->setUniformItemSizes(true);
    lstRigheDoc->setItemDelegate(new DelegatoRigheDocumento(lstRigheDoc));
    lstRigheDoc->setMinimumHeight(160);
    v->addWidget(lstRigheDoc);
    return r;
}

QWidget *frmDocumentiVendita::riquadroChiusura(QWidget *p)
{
    auto *r = new QGroupBox(u"Dati chiusura"_s, p);
    Griglia g(r);
    auto importo = [r](const char *nome) { return controllo<ValutaBox>(r, nome); };
    auto spunta = [r](const char *nome, const QString &testoDocumentiVendita) { return controllo<QCheckBox>(r, nome, testoDocumentiVendita); };

    txtSpeseDiTrasporto = importo("txtSpeseDiTrasporto");
    txtSpeseDiIncasso = importo("txtSpeseDiIncasso");
    txtSpeseAccessorie = importo("txtSpeseAccessorie");
    txtSpeseVarie = importo("txtSpeseVarie");
    txtBolli = importo("txtBolli");
    txtOmaggi = importo("txtOmaggi");
    txtAcconto = importo("txtAcconto");
    txtTotaleDocumento = importo("txtTotaleDocumento");
    // Made in the order they stand, which Tab follows: the charges' boxes
    // before the amount to pay on their line.
    chkAddebitoBolli = spunta("chkAddebitoBolli", u"Addeb. bolli"_s);
    chkAddebitoSpese = spunta("chkAddebitoSpese", u"Addeb. spese"_s);
    chkScorporoIva = spunta("chkScorporoIva", u"Scorporo IVA f.f."_s);
    txtTotaleDaPagare = importo("txtTotaleDaPagare");
    g({shell::etichetta(r, "lblSpeseDiTrasporto", u"Spese trasporto"_s), txtSpeseDiTrasporto,
       shell::etichetta(r, "lblSpeseDiIncasso", u"Spese incasso"_s), txtSpeseDiIncasso,
       shell::etichetta(r, "lblSpeseAccessorie", u"Spese accessorie"_s), txtSpeseAccessorie,
       shell::etichetta(r, "lblSpeseVarie", u"Spese varie"_s), txtSpeseVarie})
        .aCapo();
    g({shell::etichetta(r, "lblBolli", u"Bolli"_s), txtBolli, shell::etichetta(r, "lblOmaggi", u"Omaggi"_s), txtOmaggi,
       shell::etichetta(r, "lblAcconto", u"Acconto"_s), txtAcconto, shell::etichetta(r, "lblTotaleDocumento", u"Totale documento"_s),
       txtTotaleDocumento})
        .aCapo();
    g({chkAddebitoBolli, chkAddebitoSpese, chkScorporoIva, shell::etichetta(r, "lblTotaleDaPagare", u"Totale da pagare"_s)}, 1);
    g({shell::etichetta(r, "lblVuota", QString()), shell::etichetta(r, "lblVuota2", QString()), txtTotaleDaPagare});
    g.aCapo();
    txtRif = shell::campoTesto(r, u"txtRif"_s);
    txtRif->setMaxLength(255);
    txtAnnota = shell::campoTesto(r, u"txtAnnota"_s);
    txtAnnota->setMaxLength(255);
    txtScadenze = shell::campoTesto(r, u"txtScadenze"_s);
    txtScadenze->setReadOnly(true);
    g({shell::etichetta(r, "lblRif", u"Riferimenti"_s), txtRif}, 7).aCapo();
    g({shell::etichetta(r, "lblAnnota", u"Annotazioni"_s), txtAnnota}, 7).aCapo();
    g({shell::etichetta(r, "lblScadenze", u"Scadenze"_s), txtScadenze}, 7);
    return r;
}

void frmDocumentiVendita::costruisciPulsanti()
{
    pnlPulsanti = new QWidget(this);
    auto pulsante = [this](const char *nome, const QString &testoDocumentiVendita) {
        QPushButton *b = controllo<QPushButton>(pnlPulsanti, nome, testoDocumentiVendita);
        b->resize(92, 30);
        return b;
    };
    cmdOk = pulsante("cmdOk", u"Salva"_s);
    cmdCancella = pulsante("cmdCancella", u"Cancella"_s);
    cmdRipristina = pulsante("cmdRipristina", u"Ripristina"_s);
    cmdStampa = pulsante("cmdStampa", u"Stampa"_s);
    cmdNote = pulsante("cmdNote", u"Note"_s);
    cmdPre = pulsante("cmdPre", u"<<"_s);
    cmdSuc = pulsante("cmdSuc", u">>"_s);
    cmdOfferta = pulsante("cmdOfferta", u"Offerta"_s);
    cmdElaborazioni = pulsante("cmdElaborazioni", u"Elaborazioni"_s);
    cmdImportaBC = pulsante("cmdImportaBC", u"Importa BC"_s);
    int x = 4;
    for (QPushButton *b : {cmdOk, cmdCancella, cmdRipristina, cmdStampa, cmdNote, cmdPre, cmdSuc}) {
        b->move(x, 4);
        x += b->width() + 4;
    }
    // The offer button's place, a little apart from the others; the
    // processing and terminal-import buttons are placed against it by the
    // layout of the type, two buttons at most from its left edge: all of them
    // inside a window of a screen 1024 pixels wide.
    cmdOfferta->move(x + 8, 4);
    cmdElaborazioni->move(cmdOfferta->x(), 4);
    cmdImportaBC->move(cmdOfferta->x() + cmdOfferta->width(), 4);
    pnlPulsanti->resize(cmdOfferta->x() + 2 * cmdOfferta->width() + 4, 38);
}

QSize frmDocumentiVendita::sizeHint() const
{
    // DimensionaSfondo leaves 100 twips beside the panel and 850 under it.
    const QSize contenuto = vsSfondo->widget()->sizeHint();
    return {contenuto.width() + vsSfondo->verticalScrollBar()->sizeHint().width() + FunzioniComuni::Pixel(100),
            contenuto.height() + FunzioniComuni::Pixel(850)};
}

void frmDocumentiVendita::resizeEvent(QResizeEvent *e)
{
    forms::Form::resizeEvent(e);
    MFC::DimensionaSfondo(*this, true);
    pnlPulsanti->move(0, height() - pnlPulsanti->height());
    adattaRighe();
}

void frmDocumentiVendita::adattaRighe()
{
    // The rows' frame, scrolled to, fills the view: the list takes what its
    // fields leave of it, and never fewer than a few rows.
    QWidget *riquadro = lstRigheDoc->parentWidget();
    // What the frame holds besides the list, as laid out once it is (its
    // size hints may count more room than the fields take).
    const int campi = riquadro->height() > lstRigheDoc->height() && lstRigheDoc->height() > 0
                          ? riquadro->height() - lstRigheDoc->height()
                          : riquadro->minimumSizeHint().height() - lstRigheDoc->minimumHeight();
    const int margini = vsSfondo->widget()->layout()->contentsMargins().top();
    const int altezza = qMax(160, vsSfondo->viewport()->height() - 2 * margini - campi);
    if (altezza != lstRigheDoc->minimumHeight())
        lstRigheDoc->setMinimumHeight(altezza);
}

void frmDocumentiVendita::mostraCampo(QWidget *campo)
{
    // The field taking the focus comes whole into view. Sideways: a field of
    // the view's first width brings the view back to its start, one cut on
    // the right comes to the view's right edge, any other (or one wider than
    // the view) to its left edge. Up and down: to the edge it is cut at. A
    // field in view leaves the view where it is.
    if (auto *box = qobject_cast<BoxNumerico *>(campo->parentWidget()))
        campo = box;
    const int margine = vsSfondo->widget()->layout()->contentsMargins().left();
    const QRect posto(campo->mapTo(vsSfondo->widget(), QPoint(0, 0)), campo->size());
    QScrollBar *lato = vsSfondo->horizontalScrollBar();
    const int larghezza = vsSfondo->viewport()->width();
    if (posto.left() < lato->value() || posto.right() >= lato->value() + larghezza) {
        if (posto.right() + margine < larghezza)
            lato->setValue(lato->minimum());
        else if (posto.right() >= lato->value() + larghezza && posto.width() + 2 * margine <= larghezza)
            lato->setValue(posto.right() + 1 + margine - larghezza);
        else
            lato->setValue(posto.left() - margine);
    }
    QScrollBar *barra = vsSfondo->verticalScrollBar();
    const int altezza = vsSfondo->viewport()->height();
    if (posto.bottom() >= barra->value() + altezza)
        barra->setValue(posto.bottom() + 1 + margine - altezza);
    if (posto.top() < barra->value())
        barra->setValue(posto.top() - margine);
}

void frmDocumentiVendita::MostraIlFuoco(QWidget *ora)
{
    // A row field or the row list taking the focus (the keys, or a row
    // called from the list) brings the whole rows' frame into view: its top
    // at the top of the view, unless it shows whole. A field of another frame
    // comes whole into view, and one whose frame's top is cut above (the
    // series after a save, the view left on the rows) brings that top into
    // view with it.
    if (!ora || !vsSfondo->widget()->isAncestorOf(ora)) {
        forms::Form::MostraIlFuoco(ora);
        return;
    }
    if (ora != lstRigheDoc && !lstRigheDoc->isAncestorOf(ora))
        mostraCampo(ora);
    QWidget *riquadro = lstRigheDoc->parentWidget();
    QScrollBar *barra = vsSfondo->verticalScrollBar();
    const int margine = vsSfondo->widget()->layout()->contentsMargins().top();
    if (!riquadro->isAncestorOf(ora)) {
        QWidget *cornice = ora;
        while (cornice->parentWidget() != vsSfondo->widget())
            cornice = cornice->parentWidget();
        const int cima = cornice->y() - margine;
        const int fondo = ora->mapTo(vsSfondo->widget(), QPoint(0, ora->height())).y();
        if (cima < barra->value() && fondo - cima <= vsSfondo->viewport()->height())
            barra->setValue(cima);
        return;
    }
    const int cima = riquadro->y() - margine;
    if (cima < barra->value() || riquadro->y() + riquadro->height() > barra->value() + vsSfondo->viewport()->height())
        barra->setValue(cima);
}

// ---------------------------------------------------------------- opening

void frmDocumentiVendita::Form_Load()
{
    // The batch mode this window was opened for: its own from now on, so that
    // no other window's reset or closing ends it.
    modalitaGenerazione_ = VariabiliGlobali::ModalitaGenerazione;
    // A batch mode is taken by the window opened for it: a window opened
    // later does not run the batch again.
    if (modalitaGenerazione_ == u"FATTURA DIFFERITA"_s || modalitaGenerazione_ == u"FATTURA CONTRATTO"_s
        || modalitaGenerazione_ == u"DDT IMPEGNO"_s || modalitaGenerazione_ == u"FATTURA IMPEGNO"_s)
        VariabiliGlobali::ModalitaGenerazione.clear();

    FunzioniComuni::PosizionaForm(*this, false);
    MFC::PosizionaSfondo(*this);
    MFC::DimensionaSfondo(*this, true);
    lstUnitaMisura->setVisible(false);
    chkScorporoIva->setVisible(true);

    // The notes window is loaded hidden; it pastes into the window whose
    // counterparty's notes it shows (mostraNote).
    if (frmNote *n = finestraNote())
        n->Load();

    cmbCalcoloProvv->clear();
    cmbCalcoloProvv->addItems({T::PerArticolo, T::PerCliente});
    cmbCalcoloProvv->setCurrentIndex(DocumentiVendita::PerArticolo);
    cmbStatoDoc->clear();
    cmbStatoDoc->addItems({T::DaFatturare, T::Fatturato, T::DaNonFatturare});
    cmbStatoDoc->setCurrentIndex(DocumentiVendita::DaFatturare);

    TotaleImponibile = TotaleDocumento = TotaleDaPagare = vb::Currency();
    Stampato = Nuovo = false;
    RefreshNuovo();
    RefreshStampato();
    FunzioniComuni::MessaggioStato(u"Pronto"_s);

    Carica_parametri_predefiniti();
    dipendenzeOpzioni();
    // The sub-agent opens with an agent, the different start of the
    // maturities with a payment that has one.
    abilitaSubagente(false);
    FunzioniComuni::DisabilitaPerTipo(*txtInizioScadenza);
    FunzioniComuni::DisabilitaPerTipo(*lblInizioScadenza);
    // The commands that other parts of the document work bring stay off
    // until they are there.
    cmdCancella->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdStampa, cmdOfferta})
        w->setEnabled(false);
    abilitaStampa();
    MFC::ImpostaControlliForm(*this, std::nullopt, FunzioniComuni::Contesto().DecimaliImporti);
    modificato_ = false;
    // The batch run the window was opened for runs now, the window shown.
    Generazione(modalitaGenerazione_);
}

void frmDocumentiVendita::Form_Activate() { ImpostaLayoutForm(); }

void frmDocumentiVendita::Form_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(keyCode);
    Q_UNUSED(shift);
    MFC::GestisciScollForm(*this);
}

// ---------------------------------------------------------------- closing

void frmDocumentiVendita::Form_QueryUnload(bool &cancel)
{
    // A document shown read only has nothing to save; an edited printed one does.
    if (SolaLettura() || !modificato_ || !FunzioniComuni::NonVuoto(txtNumeroDoc->text() + txtSerie->text()))
        return;
    forms::Beep();
    const int risposta = forms::MsgBox(T::DatiModificati, forms::vbQuestion | forms::vbYesNoCancel, Caption());
    if (risposta == forms::vbCancel) {
        cancel = true;
        return;
    }
    if (risposta != forms::vbYes)
        return;
    if (!LasciaCampoAttivo() || !inserisciRigaInSospeso() || !Verifica_campi_obbligatori()) {
        cancel = true;
        return;
    }
    if (!Salva_Record()) {
        // The window stays open with the changes: closing now would lose them.
        forms::Beep();
        FunzioniComuni::CursoreNormale();
        forms::MsgBox(T::ProblemiSalvataggio + u'\r' + T::NonPossoStampare, forms::vbExclamation,
                      Caption() + T::Attenzione);
        cancel = true;
    }
}

void frmDocumentiVendita::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(u" "_s);
    FunzioniComuni::MessaggioStato(u"Pronto"_s);
    ScaricaFattureGenerate();
    ScaricaNote();
    if (VariabiliGlobali::FormChiamanteNote == this)
        VariabiliGlobali::FormChiamanteNote = nullptr;
    modalitaGenerazione_.clear();
    if (puntandoSuArchiviTemporanei_)
        setPuntandoSuArchiviTemporanei(false);
}


// ---------------------------------------------------------------- helpers

void frmDocumentiVendita::avviso(const QString &testoDocumentiVendita, const QString &suffisso, int stile)
{
    FunzioniComuni::CursoreNormale();
    forms::Beep();
    forms::MsgBox(testoDocumentiVendita, stile ? stile : forms::vbExclamation, Caption() + suffisso);
}

void frmDocumentiVendita::rimanda(QWidget *campo) { FunzioniComuni::SelezionaTesto(*campo); }

void frmDocumentiVendita::scrivi(QLineEdit *campo, const QString &testo)
{
    if (campo->text() != testo)
        campo->setText(testo);
}

void frmDocumentiVendita::scrivi(BoxNumerico *campo, const QString &testo)
{
    if (campo->Text() != testo)
        campo->setText(testo);
}

void frmDocumentiVendita::svuota(std::initializer_list<QLineEdit *> campi)
{
    for (QLineEdit *e : campi)
        if (!e->text().isEmpty())
            e->setText(QString());
}

void frmDocumentiVendita::svuota(std::initializer_list<BoxNumerico *> campi)
{
    for (BoxNumerico *b : campi)
        if (!b->Text().isEmpty())
            b->setText(QString());
}

void frmDocumentiVendita::zeri(QLineEdit *campo, int cifre, bool taglia)
{
    const QString codice = taglia ? campo->text().trimmed() : campo->text();
    const bool fatto = codice.size() == cifre && std::all_of(codice.begin(), codice.end(), [](QChar c) { return c.isDigit(); });
    scrivi(campo, codice.isEmpty() || fatto ? codice : vb::Format(codice, QString(cifre, u'0')));
}

// The one notes window: the loaded one, or a new one (the window unloads
// itself when a counterparty has no notes).
frmNote *frmDocumentiVendita::finestraNote()
{
    // One unloaded since (another window's counterparty had none) is gone.
    if (note_ && !forms::Forms().contains(note_.data()))
        note_ = nullptr;
    if (!note_) {
        forms::Form *f = forms::TrovaForm(u"frmNote"_s);
        if (!f)
            f = forms::CreaFinestra(u"frmNote"_s);
        note_ = dynamic_cast<frmNote *>(f);
    }
    return note_;
}

// ---------------------------------------------------------------- events

void frmDocumentiVendita::campoCodice(QLineEdit *campo, QLabel *etichetta, MFC::MetodoRicerca ricerca,
                                      const QString &voceMenu, const QString &suggerimento, bool numerico,
                                      std::function<void()> convalida)
{
    MFC::ImpostaCampoCodice({.campo = campo, .etichetta = etichetta, .ricerca = std::move(ricerca), .voceMenu = voceMenu,
                             .suggerimento = suggerimento, .numerico = numerico, .convalida = std::move(convalida),
                             .errore = {}});
    forms::eventi(campo).Change = [this] { segnaModificato(); };
}

void frmDocumentiVendita::lascia(QLineEdit *campo)
{
    if (const auto &esci = forms::eventi(campo).LostFocus)
        esci();
}

void frmDocumentiVendita::svuotaELascia(QLineEdit *campo)
{
    campo->clear();
    lascia(campo);
}

void frmDocumentiVendita::collegaEventi()
{
    collegaCampiCodice();
    collegaCampiTrasporto();
    collegaCampiRighe();
    collegaStampa();

    // Key fields.
    forms::Eventi &serie = forms::eventi(txtSerie);
    serie.GotFocus = [this] { txtSerie_GotFocus(); };
    serie.LostFocus = [this] { txtSerie_LostFocus(); };
    serie.KeyPress = [this](int &k) { MFC::KeyPress_SoloLettere(*txtSerie, k); };
    forms::Eventi &numero = forms::eventi(txtNumeroDoc);
    numero.GotFocus = [this] { txtNumeroDoc_GotFocus(); };
    numero.LostFocus = [this] { txtNumeroDoc_LostFocus(); };
    numero.KeyPress = [this](int &k) { MFC::KeyPress_Numeri(*txtNumeroDoc, k); };
    for (QLineEdit *chiave : {txtSerie, txtNumeroDoc})
        forms::eventi(chiave).KeyDown = [this, chiave](int &k, int shift) {
            if (k == forms::vbKeyF4 && shift == 0)
                cercaDocumento(chiave);
            else if (k == forms::vbKeyF5 && shift == 0)
                apriNuovaFinestra();
        };
    forms::Eventi &codice = forms::eventi(lblCod);
    codice.MouseMove = [this](int, int, int, int) { setTag(T::LockValidation); };
    codice.Click = [this] { cercaDocumento(txtNumeroDoc); };
    forms::Eventi &data = forms::eventi(txtDataDoc);
    data.GotFocus = [this] { txtDataDoc_GotFocus(); };
    data.LostFocus = [this] { txtDataDoc_LostFocus(); };
    data.Change = [this] { segnaModificato(); };

    // Previous and next.
    forms::eventi(cmdPre).Click = [this] { cmdPre_Click(); };
    forms::eventi(cmdPre).GotFocus = [] { FunzioniComuni::MessaggioStato(T::HintRecordPrecedente); };
    forms::eventi(cmdSuc).Click = [this] { cmdSuc_Click(); };
    forms::eventi(cmdSuc).GotFocus = [] { FunzioniComuni::MessaggioStato(T::HintRecordSuccessivo); };

    // Save, delete, restore.
    forms::eventi(cmdOk).Click = [this] { cmdOk_Click(); };
    forms::eventi(cmdNote).Click = [this] { cmdNote_Click(); };
    forms::eventi(cmdElaborazioni).Click = [this] { cmdElaborazioni_Click(); };
    forms::eventi(cmdImportaBC).Click = [this] { cmdImportaBC_Click(); };
    // The save, the deletion and the terminal's readings: once per press.
    for (QPushButton *b : {cmdOk, cmdCancella, cmdImportaBC})
        forms::ComandoUnaVolta(b);
    forms::eventi(cmdOk).GotFocus = [] { FunzioniComuni::MessaggioStato(T::HintOk); };
    forms::eventi(cmdCancella).Click = [this] { cmdCancella_Click(); };
    forms::eventi(cmdCancella).GotFocus = [] { FunzioniComuni::MessaggioStato(T::HintCancella); };
    forms::eventi(cmdRipristina).Click = [this] { cmdRipristina_Click(); };
    // Putting the document back as stored waits for no field's check.
    cmdRipristina->setProperty("CausesValidation", false);
    forms::eventi(cmdRipristina).GotFocus = [] { FunzioniComuni::MessaggioStato(T::HintRipristina); };

    // The different start of the maturities.
    forms::Eventi &inizio = forms::eventi(txtInizioScadenza);
    inizio.GotFocus = [this] {
        MFC::GotFocus_Campo(*txtInizioScadenza);
        if (MFC::TestoCampo(*txtInizioScadenza) == u"__/__/____"_s)
            txtInizioScadenza->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        FunzioniComuni::MessaggioStato(T::HintInizioScadenza);
    };
    inizio.LostFocus = [this] {
        MFC::LostFocus_Campo(*txtInizioScadenza);
        MFC::LostFocus_Data(*txtInizioScadenza);
    };

    // The descriptions that show the record of the code beside them are left
    // out of the Tab chain: from a code the keys go on to the next field to
    // fill, never into a description that would take what is typed for it
    // there; a click still reaches one.
    for (QLineEdit *e : {txtDescrizioneCausale, txtDesPagamento, txtDescrizioneBanca, txtDescrizioneAgenzia,
                         txtDescrizioneListino, txtValListino, txtDesValuta, txtDescrizioneZona, txtDescrizioneSottozona,
                         txtRagAgente, txtRagSubagente, txtRagCommesso, txtDesAspettoBeni, txtDesCausale, txtDesPorto,
                         txtDesMezzo, txtFlagMezzo, txtRagVettore})
        e->setFocusPolicy(Qt::ClickFocus);

    // Every other field of the header, the transport data and the closing
    // data marks the document modified.
    for (QLineEdit *e : {txtDescrizioneCausale, txtRagioneSociale, txtIndirizzo, txtCap, txtLocalità, txtProvincia,
                         txtPI, txtCF, txtIndirizzoDest, txtLocalitàDest, txtCapDest, txtProvinciaDest, txtIndirizzoRec,
                         txtLocalitàRec, txtCapRec, txtProvinciaRec, txtDesPagamento, txtDescrizioneBanca,
                         txtDescrizioneAgenzia, txtDescrizioneListino, txtDescrizioneZona, txtDescrizioneSottozona,
                         txtDesValuta, txtRagAgente, txtRagSubagente, txtRagCommesso, txtDesAspettoBeni, txtDesCausale,
                         txtDesPorto, txtDesMezzo, txtRagVettore, txtInizioScadenza, txtRif, txtAnnota})
        forms::eventi(e).Change = [this] { segnaModificato(); };
    for (BoxNumerico *b : {static_cast<BoxNumerico *>(txtCambio), static_cast<BoxNumerico *>(txtSpeseDiTrasporto),
                           static_cast<BoxNumerico *>(txtSpeseDiIncasso), static_cast<BoxNumerico *>(txtSpeseAccessorie),
                           static_cast<BoxNumerico *>(txtSpeseVarie), static_cast<BoxNumerico *>(txtAcconto)})
        connect(b, &BoxNumerico::Change, this, [this] { segnaModificato(); });
    for (QCheckBox *c : {chkPersonaFisica, chkAddebitoSpese, chkAddebitoBolli, chkScorporoIva})
        forms::eventi(c).Click = [this] { segnaModificato(); };
    forms::eventi(cmbCalcoloProvv).Click = [this] {
        segnaModificato();
        cmbCalcoloProvv_Click();
    };

    // The header discounts are percentages.
    for (QLineEdit *e : {txtScontoCliente, txtScontoCliente2, txtScontoPagamento}) {
        forms::Eventi &ev = forms::eventi(e);
        ev.GotFocus = [e] { MFC::GotFocus_Percentuale(*e); };
        ev.KeyDown = [e](int &k, int) { MFC::KeyDown_Percentuale(*e, k); };
        ev.KeyPress = [e](int &k) { MFC::KeyPress_Percentuale(*e, k); };
        ev.LostFocus = [e] { MFC::LostFocus_Percentuale(*e); };
        ev.Change = [this] { segnaModificato(); };
    }

    // Commission brackets: a digit or "N".
    const std::pair<QLineEdit *, QString> scaglioni[] = {{txtScaglioneProvv, T::HintScaglioneProvv},
                                                         {txtScaglioneSubagente, T::HintScaglioneSubagente}};
    for (const auto &[e, suggerimento] : scaglioni) {
        forms::Eventi &ev = forms::eventi(e);
        ev.GotFocus = [e, suggerimento] {
            FunzioniComuni::MessaggioStato(suggerimento);
            MFC::GotFocus_Campo(*e);
        };
        ev.KeyPress = [this](int &k) { tastoScaglione(k); };
        ev.LostFocus = [e] { MFC::LostFocus_Campo(*e); };
        ev.Change = [this] { segnaModificato(); };
    }
    forms::eventi(txtCodAgente).KeyUp = [this](int &, int) { txtCodAgente_KeyUp(); };
    forms::eventi(txtCodSubagente).KeyUp = [this](int &, int) { txtCodSubagente_KeyUp(); };

    // References: the DDT an invoice refers to (for orders and commitments
    // the expected evasion date) and the counterparty's own document.
    const std::pair<QLineEdit *, QString> riferimenti[] = {{txtNumeroDDT, T::HintNumeroDDT},
                                                           {txtNumeroDocCon, T::HintNumeroDocCon},
                                                           {txtDataDocCon, T::HintDataDocCon}};
    for (const auto &[e, suggerimento] : riferimenti) {
        forms::Eventi &ev = forms::eventi(e);
        ev.GotFocus = [e, suggerimento] {
            FunzioniComuni::MessaggioStato(suggerimento);
            MFC::GotFocus_Campo(*e);
        };
        ev.Change = [this] { segnaModificato(); };
    }
    // The closing data after the header's discounts and check boxes: they
    // recompute the totals too.
    collegaCampiChiusura();
    forms::Eventi &serieDdt = forms::eventi(txtSerieDDT);
    serieDdt.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(T::HintSerieDDT);
        MFC::GotFocus_Campo(*txtSerieDDT);
    };
    serieDdt.KeyPress = [this](int &k) { MFC::KeyPress_SoloLettere(*txtSerieDDT, k); };
    serieDdt.LostFocus = [this] {
        txtSerieDDT->setText(txtSerieDDT->text().toUpper());
        MFC::LostFocus_Campo(*txtSerieDDT);
    };
    serieDdt.Change = [this] { segnaModificato(); };
    forms::Eventi &dataDdt = forms::eventi(txtDataDDT);
    dataDdt.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(docVe_ == u"ORDINE"_s || docVe_ == u"IMPEGNO"_s ? T::HintDataEvasione
                                                                                       : T::HintDataDDT);
        MFC::GotFocus_Campo(*txtDataDDT);
    };
    dataDdt.Change = [this] { segnaModificato(); };
}

void frmDocumentiVendita::collegaCampiCodice()
{
    using Metodo = MFC::MetodoRicerca;
    auto metodo = [](auto f, const QString &tipo = {}) { return MFC::Metodo(f, tipo); };

    // The counterparty: a customer or a supplier, as the causal says.
    campoCodice(
        txtCodiceCliente, lblCliFo,
        Metodo([this](clsRicerca &s, const QString &testoDocumentiVendita, const QString &db) {
            return s.F4CliFor(testoDocumentiVendita, db, TipoControparte == u"F"_s ? u"F"_s : u"C"_s);
        }),
        QString(), T::HintCliente, true, [this] { convalidaControparte(); });
    forms::eventi(txtCodiceCliente).KeyDown = [this, tasto = forms::eventi(txtCodiceCliente).KeyDown](int &k, int s) {
        if (k != forms::vbKeyF5) {
            tasto(k, s);
        } else if (TipoControparte == u"F"_s) {
            MFC::EseguiVoceMenu(u"mnuFornitori"_s);
        } else if (TipoControparte == u"C"_s) {
            MFC::EseguiVoceMenu(u"mnuClienti"_s);
        }
    };

    // Destination and address for correspondence: the counterparty's.
    const std::pair<bool, QLineEdit *> sedi[] = {{false, txtCodDest}, {true, txtCodRec}};
    for (const auto &[recapito, campo] : sedi) {
        const bool r = recapito;
        campoCodice(
            campo, r ? lblRecapito : lblDestinazione,
            Metodo([this, r](clsRicerca &s, const QString &, const QString &db) {
                return r ? s.F4Sedi(txtCodiceCliente->text(), db, TipoControparte)
                         : s.F4Destinazioni(txtCodiceCliente->text(), db, TipoControparte);
            }),
            u"MnuDestinazioni"_s, r ? T::HintRecapito : T::HintDestinazione, true, [this, r] { convalidaSede(r); });
    }

    // Bank and agency, zone and sub-zone: their own list, which fills both.
    campoCodice(txtCodiceBanca, nullptr, {}, u"mnuBancheClienti"_s, T::HintBanca, false, [this] { convalidaBanca(); });
    campoCodice(txtCodiceAgenzia, nullptr, {}, u"mnuBancheClienti"_s, T::HintAgenzia, false,
                [this] { convalidaAgenzia(); });
    for (QLineEdit *e : {txtCodiceBanca, txtCodiceAgenzia}) {
        forms::eventi(e).KeyDown = [this](int &k, int s) { txtCodiceBanca_KeyDown(k, s); };
        forms::eventi(e).KeyPress = [e](int &k) { MFC::KeyPress_Numeri(*e, k); };
    }
    forms::eventi(lblBancadappoggio).Click = [this] { cercaBanca(); };
    campoCodice(txtCodiceZona, nullptr, {}, u"mnuZoneSottozone"_s, T::HintZona, false, [this] { convalidaZona(); });
    campoCodice(txtCodiceSottozona, nullptr, {}, u"mnuZoneSottozone"_s, T::HintSottozona, false,
                [this] { convalidaSottozona(); });
    for (QLineEdit *e : {txtCodiceZona, txtCodiceSottozona})
        forms::eventi(e).KeyDown = [this](int &k, int s) { txtCodiceZona_KeyDown(k, s); };
    forms::eventi(lblZona).Click = [this] { cercaZona(); };

    campoCodice(txtNumeroListino, lblListino, metodo(&clsRicerca::F4Listini, u"L"_s), u"mnuAnagraficaListini"_s,
                T::HintListino, true, [this] { convalidaListino(); });
    campoCodice(txtCodiceIvaCliente, nullptr, metodo(&clsRicerca::F4CodIva), u"mnuCodiciIva"_s, T::HintIvaCliente, true,
                [this] { convalidaIvaCliente(); });

    campoCodice(txtCodiceCausale, lblCausaleMag, metodo(&clsRicerca::F4CauMag), u"mnuCausaliMagazzino"_s,
                T::HintCausale, true, [this] { convalidaCausale(); });
    campoCodice(txtCodicePagamento, lblCodicePagamento, metodo(&clsRicerca::F4Pagamenti), u"mnuPagamenti"_s,
                T::HintPagamento, true, [this] { convalidaPagamento(); });
    auto agenti = Metodo([](clsRicerca &s, const QString &testoDocumentiVendita, const QString &db) {
        return s.F4CliFor(testoDocumentiVendita, db, u"A"_s);
    });
    campoCodice(txtCodAgente, lblAgente, agenti, u"mnuAgenti"_s, T::HintAgente, true, [this] { convalidaAgente(); });
    campoCodice(txtCodSubagente, lblSubAgente, agenti, u"mnuAgenti"_s, T::HintSubagente, true,
                [this] { convalidaSubagente(); });
    campoCodice(
        txtCodCommesso, nullptr,
        Metodo([](clsRicerca &s, const QString &testoDocumentiVendita, const QString &db) { return s.F4CliFor(testoDocumentiVendita, db, QString()); }),
        u"mnuAnagraficheComuni"_s, T::HintCommesso, true, [this] { convalidaCommesso(); });

    campoCodice(
        txtCodVettore, lblVettore,
        Metodo([](clsRicerca &s, const QString &testoDocumentiVendita, const QString &db) { return s.F4CliFor(testoDocumentiVendita, db, u"F"_s); }),
        u"mnuFornitori"_s, T::HintVettore, true, [this] { convalidaVettore(); });
    const struct {
        QLineEdit *codice;
        QLabel *etichetta;
        const char *tipo;
        QLineEdit *descrizione;
        QString suggerimento;
        bool avvisoStop;
    } spedizioni[] = {
        {txtCodAspettoBeni, lblAspettoBeni, "A", txtDesAspettoBeni, T::HintAspettoBeni, false},
        {txtCodCausale, lblCauTra, "C", txtDesCausale, T::HintCausaleTrasporto, false},
        {txtCodPorto, lblPorto, "P", txtDesPorto, T::HintPorto, true},
        {txtCodMezzo, lblMezzo, "M", txtDesMezzo, T::HintMezzo, true},
    };
    for (const auto &s : spedizioni) {
        const QString tipo = QString::fromLatin1(s.tipo);
        campoCodice(s.codice, s.etichetta, metodo(&clsRicerca::F4Spedizioni, tipo), u"mnuDatiDDT"_s, s.suggerimento, true,
                    [this, s, tipo] { convalidaSpedizione(s.codice, tipo, s.descrizione, s.avvisoStop); });
    }
}

void frmDocumentiVendita::collegaCampiTrasporto()
{
    // Packages, weights and volume propose the rows' totals when they hold none.
    forms::Eventi &colli = forms::eventi(txtNumColli);
    colli.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(T::HintNumColli);
        if (MFC::ConvertiNumero(txtNumColli->text()) == 0)
            txtNumColli->setText(QString::number(TotaleColli));
        MFC::GotFocus_Interi(*txtNumColli);
    };
    colli.KeyPress = [this](int &k) { MFC::KeyPress_Interi(*txtNumColli, k); };
    colli.Change = [this] {
        MFC::Change_Interi(*txtNumColli);
        segnaModificato();
    };
    colli.LostFocus = [this] { MFC::LostFocus_Interi(*txtNumColli); };
    const struct {
        QLineEdit *campo;
        double StatoDocumento::*totale;
        QString suggerimento;
    } misure[] = {
        {txtPesoLordo, &StatoDocumento::TotalePesoLordo, T::HintPesoLordo},
        {txtPesoNetto, &StatoDocumento::TotalePesoNetto, T::HintPesoNetto},
        {txtVolume, &StatoDocumento::TotaleVolume, T::HintVolume},
    };
    for (const auto &m : misure) {
        QLineEdit *e = m.campo;
        forms::Eventi &ev = forms::eventi(e);
        ev.GotFocus = [this, e, totale = m.totale, suggerimento = m.suggerimento] {
            FunzioniComuni::MessaggioStato(suggerimento);
            if (MFC::ConvertiNumero(e->text()) == 0)
                e->setText(FunzioniComuni::FormattaQuantita(this->*totale, 3));
            MFC::GotFocus_Decimali3(*e);
        };
        ev.KeyDown = [e](int &k, int) { MFC::KeyDown_Decimali3(*e, k); };
        ev.KeyPress = [e](int &k) { MFC::KeyPress_Decimali3(*e, k); };
        ev.LostFocus = [e] { MFC::LostFocus_Decimali3(*e); };
        ev.Change = [this] { segnaModificato(); };
    }

    // Departure date and time: now, when empty.
    forms::Eventi &data = forms::eventi(txtDataRif);
    data.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(T::HintDataRif);
        if (MFC::TestoCampo(*txtDataRif) == u"__/__/____"_s)
            txtDataRif->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        MFC::GotFocus_Campo(*txtDataRif);
    };
    data.Change = [this] { segnaModificato(); };
    forms::Eventi &ora = forms::eventi(txtOraRif);
    ora.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(T::HintOraRif);
        if (MFC::TestoCampo(*txtOraRif) == u"__.__"_s)
            txtOraRif->setText(QTime::currentTime().toString(u"hh.mm"_s));
        MFC::GotFocus_Campo(*txtOraRif);
    };
    ora.LostFocus = [this] {
        MFC::LostFocus_Colore(*txtOraRif);
        MFC::LostFocus_Ora(*txtOraRif);
    };
    ora.Change = [this] { segnaModificato(); };

    forms::Eventi &stato = forms::eventi(cmbStatoDoc);
    stato.GotFocus = [] { FunzioniComuni::MessaggioStato(T::HintStatoDoc); };
    stato.Click = [this] { segnaModificato(); };
    forms::Eventi &riepilogo = forms::eventi(chkFattRiep);
    riepilogo.GotFocus = [] { FunzioniComuni::MessaggioStato(T::HintFattRiep); };
    riepilogo.Click = [this] { segnaModificato(); };
}
