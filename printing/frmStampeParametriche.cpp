#include "frmStampeParametriche.h"
#include "Contesto.h"
#include "ControlliStampeParametriche.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "ZoomAnteprima.h"
#include "clsTiplex.h"
#include "frmStampeParametricheComando.h"
#include "frmStampeParametricheDuplica.h"
#include "frmStampeParametricheStampa.h"
#include "modRete.h"
#include "modStampeParametriche.h"
#include "previewview.h"
#include "prompter.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

using namespace printing::parametriche;
using namespace modStampeParametriche;

namespace {

constexpr int kContatore = Qt::UserRole;
constexpr int kTipo = Qt::UserRole + 1;

// The steps of the move pad, in millimetres (x to the right, y downwards).
struct Passo {
    double dx, dy;
    const char *freccia;
};
const Passo kPassi[12] = {
    {0, -0.5, "\u2191"}, {0.5, 0, "\u2192"}, {0, 0.5, "\u2193"}, {-0.5, 0, "\u2190"},
    {0, -1, "\u2191"},   {1, 0, "\u2192"},   {0, 1, "\u2193"},   {-1, 0, "\u2190"},
    {0, -10, "\u2191"},  {10, 0, "\u2192"},  {0, 10, "\u2193"},  {-10, 0, "\u2190"},
};
// Where each button sits on the pad (row, column of a 7 x 7 grid around the icon).
const int kPosizioni[12][2] = {
    {2, 3}, {3, 4}, {4, 3}, {3, 2},
    {1, 3}, {3, 5}, {5, 3}, {3, 1},
    {0, 3}, {3, 6}, {6, 3}, {3, 0},
};

long numeroCorrente(const QListWidget *lista)
{
    const QListWidgetItem *i = lista->currentItem();
    return i ? i->data(kContatore).toLongLong() : 0;
}

QSet<long> numeriSelezionati(const QListWidget *lista)
{
    QSet<long> numeri;
    for (const QListWidgetItem *i : lista->selectedItems())
        numeri.insert(long(i->data(kContatore).toLongLong()));
    return numeri;
}

const QRgb kNero = qRgb(0, 0, 0);
const QRgb kRosso = qRgb(255, 0, 0);
const QRgb kVerde = qRgb(0, 255, 0);

} // namespace

// ---- the move pad's icon --------------------------------------------------------

IconaElemento::IconaElemento(QWidget *padre, const char *nome, bool linea) : QWidget(padre), linea_(linea)
{
    setObjectName(QString::fromLatin1(nome));
    setFixedSize(28, 28);
}

void IconaElemento::setFillStyle(Riempimento r)
{
    riempimento_ = r;
    update();
}

void IconaElemento::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
    const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
    if (linea_) {
        p.drawLine(r.bottomLeft(), r.topRight());
        return;
    }
    switch (riempimento_) {
    case Riempimento::Vuoto: p.setBrush(Qt::NoBrush); break;
    case Riempimento::Pieno: p.setBrush(palette().color(QPalette::WindowText)); break;
    case Riempimento::Tratteggiato: p.setBrush(QBrush(palette().color(QPalette::WindowText), Qt::BDiagPattern)); break;
    }
    p.drawRect(r);
}

// ---- the window ------------------------------------------------------------------

frmStampeParametriche::frmStampeParametriche() : Form(QStringLiteral("frmStampeParametriche"))
{
    setCaption(QStringLiteral("Gestione stampe parametriche"));
    Ridimensionabile = true;   // the preview grows with the window
    anteprima_ = std::make_unique<clsTiplex>();
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    vsAnteprima = new printer::PreviewView(this);
    vsAnteprima->setObjectName(QStringLiteral("vsAnteprima"));
    vsAnteprima->setDocument(&anteprima_->Documento());
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->setMinimumWidth(120);
    zoom_ = new printing::ZoomAnteprima(vsAnteprima, cmbZoom, [this] { return Caption(); });

    picPannello = new QWidget(this);
    picPannello->setObjectName(QStringLiteral("picPannello"));

    cmbElencoStampe = new QComboBox(picPannello);
    cmbElencoStampe->setObjectName(QStringLiteral("cmbElencoStampe"));
    cmbElencoStampe->setMinimumContentsLength(20);
    forms::eventi(cmbElencoStampe).Click = [this] { cmbElencoStampe_Click(); };
    cmdInsTab = Pulsante(picPannello, "cmdInsTab", QStringLiteral("Nuova"), [this] { cmdInsTab_Click(); });
    cmdModTab = Pulsante(picPannello, "cmdModTab", QStringLiteral("Modifica"), [this] { cmdModTab_Click(); });
    cmdCancTab = Pulsante(picPannello, "cmdCancTab", QStringLiteral("Elimina"), [this] { cmdCancTab_Click(); });
    cmdDuplicaStampa = Pulsante(picPannello, "cmdDuplicaStampa", QStringLiteral("Duplica"), [this] { cmdDuplicaStampa_Click(); });

    auto lista = [&](const char *nome) {
        auto *l = new QListWidget(picPannello);
        l->setObjectName(QString::fromLatin1(nome));
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setFont(fisso);
        l->setMinimumHeight(110);
        return l;
    };
    lstVariabili = lista("lstVariabili");
    lstGrafica = lista("lstGrafica");
    connect(lstVariabili, &QListWidget::itemSelectionChanged, this, [this] { if (!caricando_) lstVariabili_Click(); });
    connect(lstGrafica, &QListWidget::itemSelectionChanged, this, [this] { if (!caricando_) lstGrafica_Click(); });
    connect(lstVariabili, &QListWidget::itemDoubleClicked, this, [this] { lstVariabili_DblClick(); });
    connect(lstGrafica, &QListWidget::itemDoubleClicked, this, [this] { lstGrafica_DblClick(); });

    cmdAggiungiV = Pulsante(picPannello, "cmdAggiungiV", QStringLiteral("Aggiungi"), [this] { cmdAggiungiV_Click(); });
    cmdModificaV = Pulsante(picPannello, "cmdModificaV", QStringLiteral("Modifica"), [this] { cmdModificaV_Click(); });
    cmdEliminaVar = Pulsante(picPannello, "cmdEliminaVar", QStringLiteral("Elimina"), [this] { cmdEliminaVar_Click(); });
    cmdAggiungiG = Pulsante(picPannello, "cmdAggiungiG", QStringLiteral("Aggiungi"), [this] { cmdAggiungiG_Click(); });
    cmdModificaG = Pulsante(picPannello, "cmdModificaG", QStringLiteral("Modifica"), [this] { cmdModificaG_Click(); });
    cmdEliminaG = Pulsante(picPannello, "cmdEliminaG", QStringLiteral("Elimina"), [this] { cmdEliminaG_Click(); });

    chkMostraVariabili = Casella(picPannello, "chkMostraVariabili", QStringLiteral("Visibili"));
    chkPuntiIns = Casella(picPannello, "chkPuntiIns", QStringLiteral("Punti inserim."));
    chkMostraGrafica = Casella(picPannello, "chkMostraGrafica", QStringLiteral("Visibile"));
    chkMostraVariabili->setChecked(true);
    chkMostraGrafica->setChecked(true);
    forms::eventi(chkMostraVariabili).Click = [this] { chkMostraVariabili_Click(); };
    forms::eventi(chkPuntiIns).Click = [this] { chkPuntiIns_Click(); };
    forms::eventi(chkMostraGrafica).Click = [this] { chkMostraGrafica_Click(); };

    shaCorrente = new QFrame(picPannello);
    shaCorrente->setObjectName(QStringLiteral("shaCorrente"));
    shaCorrente->setFrameShape(QFrame::Box);
    shaCorrente->setFixedSize(16, 16);
    shaCorrente->setAutoFillBackground(true);
    lblCampoAttivo = Etichetta(picPannello, "lblCampoAttivo", QString());
    lblCampoAttivo->setFont(fisso);

    Picture1 = new QWidget(picPannello);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto *pad = new QGridLayout(Picture1);
    pad->setSpacing(1);
    pad->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 12; ++i) {
        const QString nome = QStringLiteral("cmdSposta(%1)").arg(i);
        cmdSposta[i] = Pulsante(Picture1, nome.toLatin1().constData(), QString::fromUtf8(kPassi[i].freccia),
                                [this, i] { cmdSposta_Click(i); });
        const double passo = qMax(qAbs(kPassi[i].dx), qAbs(kPassi[i].dy));
        cmdSposta[i]->setToolTip(QString::number(passo, 'f', passo < 1 ? 1 : 0).replace(QLatin1Char('.'), QLatin1Char(','))
                                 + QStringLiteral(" mm"));
        cmdSposta[i]->setFixedSize(24 + (i / 4) * 3, 24 + (i / 4) * 3);
        pad->addWidget(cmdSposta[i], kPosizioni[i][0], kPosizioni[i][1], Qt::AlignCenter);
    }
    shaRettangolo = new IconaElemento(Picture1, "shaRettangolo", false);
    shaLinea = new IconaElemento(Picture1, "shaLinea", true);
    shaLinea->hide();
    pad->addWidget(shaRettangolo, 3, 3, Qt::AlignCenter);
    pad->addWidget(shaLinea, 3, 3, Qt::AlignCenter);
    chkNodo1 = Casella(picPannello, "chkNodo1", QStringLiteral("Punto 1"));
    chkNodo2 = Casella(picPannello, "chkNodo2", QStringLiteral("Punto 2"));
    chkNodo1->setChecked(true);
    chkNodo2->setChecked(true);
    cmdStampa = Pulsante(picPannello, "cmdStampa", QStringLiteral("Stampa"), [this] { cmdStampa_Click(); });

    // The panel: layouts, variables, graphic elements, the current element and the move pad.
    auto *pannello = new QVBoxLayout(picPannello);
    pannello->setContentsMargins(4, 4, 4, 4);
    auto *gStampe = new QGroupBox(QStringLiteral("Stampa"), picPannello);
    auto *lStampe = new QGridLayout(gStampe);
    lStampe->addWidget(cmbElencoStampe, 0, 0, 1, 4);
    lStampe->addWidget(cmdInsTab, 1, 0);
    lStampe->addWidget(cmdModTab, 1, 1);
    lStampe->addWidget(cmdCancTab, 1, 2);
    lStampe->addWidget(cmdDuplicaStampa, 1, 3);
    pannello->addWidget(gStampe);
    auto gruppo = [&](const QString &titolo, QListWidget *l, std::initializer_list<QWidget *> sotto) {
        auto *g = new QGroupBox(titolo, picPannello);
        auto *v = new QVBoxLayout(g);
        v->addWidget(l, 1);
        auto *r = new QHBoxLayout;
        for (QWidget *w : sotto)
            r->addWidget(w);
        r->addStretch();
        v->addLayout(r);
        pannello->addWidget(g, 1);
    };
    gruppo(QStringLiteral("Variabili"), lstVariabili, {cmdAggiungiV, cmdModificaV, cmdEliminaVar, chkMostraVariabili, chkPuntiIns});
    gruppo(QStringLiteral("Elementi grafici"), lstGrafica, {cmdAggiungiG, cmdModificaG, cmdEliminaG, chkMostraGrafica});
    auto *corrente = new QHBoxLayout;
    corrente->addWidget(Etichetta(picPannello, "lblElementoCorrente", QStringLiteral("Elem. corrente:")));
    corrente->addWidget(shaCorrente);
    corrente->addWidget(lblCampoAttivo, 1);
    pannello->addLayout(corrente);
    auto *sposta = new QHBoxLayout;
    sposta->addWidget(Picture1);
    auto *nodi = new QVBoxLayout;
    nodi->addStretch();
    nodi->addWidget(chkNodo1);
    nodi->addWidget(chkNodo2);
    nodi->addStretch();
    nodi->addWidget(cmdStampa);
    sposta->addLayout(nodi);
    sposta->addStretch();
    pannello->addLayout(sposta);

    auto *sinistra = new QVBoxLayout;
    auto *barra = new QHBoxLayout;
    barra->addWidget(Etichetta(this, "lblZoom", QStringLiteral("Zoom")));
    barra->addWidget(cmbZoom);
    barra->addStretch();
    sinistra->addLayout(barra);
    sinistra->addWidget(vsAnteprima, 1);
    auto *finestra = new QHBoxLayout(this);
    finestra->addLayout(sinistra, 1);
    finestra->addWidget(picPannello);
    resize(1100, 760);
    impostaListaCorrente(Lista::Nessuna);
}

frmStampeParametriche::~frmStampeParametriche() = default;

void frmStampeParametriche::Form_Load()
{
    FunzioniComuni::CentraForm(*this);
    Init_Combo();
    FunzioniComuni::MessaggioStato(QString());
}

void frmStampeParametriche::Init_Combo()
{
    auto &c = FunzioniComuni::Contesto();
    if (FunzioniComuni::EsisteFile(FunzioniComuni::CartellaProgramma() + QStringLiteral("/KestroNova.mdb"))) {
        // The prototype is only read: its catalogues refresh the company's, and
        // its standard layouts fill a company that has none.
        dao::Database db;
        try {
            db = ApriPrototipo();
            FunzioniComuni::MessaggioStato(QStringLiteral("Aggiornamento dei campi disponibili per la stampa ... "));
            AggiornaCampiDisponibili(db, c.DbAzienda);
            if (ElencoStampeVuoto(c.DbAzienda)) {
                FunzioniComuni::CursoreNormale();
                if (forms::MsgBox(QStringLiteral("Le tabelle con le stampe parametriche risultano vuote, trasferisco le stampe "
                                                 "parametriche standard?"),
                                  forms::vbQuestion | forms::vbYesNo, Caption())
                    == forms::vbYes) {
                    FunzioniComuni::CursoreAttesa();
                    FunzioniComuni::MessaggioStato(QStringLiteral("Trasferimento delle stampe standard in corso... "));
                    CopiaStampeStandard(db, c.DbAzienda);
                    FunzioniComuni::CursoreNormale();
                }
            }
        } catch (const dao::DaoError &e) {
            FunzioniComuni::CursoreNormale();
            ErroreNonGestito(e.Number(), e.Description(), Caption());
        }
        if (db.isOpen())
            db.Close();
    }
    CaricaStampe(false);
    zoom_->InizializzaVoci();
}

void frmStampeParametriche::CaricaStampe(std::optional<bool> NoSetListIndex)
{
    caricando_ = true;
    cmbElencoStampe->clear();
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT [NomeStampa] FROM [Stampe parametriche elenco]"), dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            cmbElencoStampe->addItem(rs(QStringLiteral("NomeStampa")).Value().toString());
        rs.Close();
    }
    modRete::RilasciaBlocchiDB();
    cmbElencoStampe->setCurrentIndex(-1);
    caricando_ = false;
    if (NoSetListIndex.value_or(false))
        return;
    if (cmbElencoStampe->count() > 0) {
        cmbElencoStampe->setCurrentIndex(0);
        cmbElencoStampe_Click();
    } else {
        // No layout left: empty lists and an empty page.
        caricando_ = true;
        lstVariabili->clear();
        lstGrafica->clear();
        caricando_ = false;
        impostaListaCorrente(Lista::Nessuna);
        lblCampoAttivo->clear();
        Anteprima(QString(), 0, 0);
    }
}

QString frmStampeParametriche::StampaCorrente() const { return cmbElencoStampe->currentText(); }

void frmStampeParametriche::ImpostaStampaCorrente(const QString &nome)
{
    int trovato = cmbElencoStampe->findText(nome, Qt::MatchExactly);
    for (int i = 0; trovato < 0 && i < cmbElencoStampe->count(); ++i)
        if (StessoNome(cmbElencoStampe->itemText(i), nome))
            trovato = i;
    if (trovato < 0)
        return;
    cmbElencoStampe->setCurrentIndex(trovato);
    cmbElencoStampe_Click();
}

void frmStampeParametriche::caricaLista(QListWidget *lista, const QString &sql, bool variabili)
{
    caricando_ = true;
    lista->clear();
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {StampaCorrente()});
    for (; !rs.Eof(); rs.MoveNext()) {
        const long n = long(rs(QStringLiteral("Contatore")).Value().toLongLong());
        auto *i = new QListWidgetItem(lista);
        if (variabili) {
            i->setText(RigaVariabile(n, rs(QStringLiteral("NomeCampo")).Value().toString()));
        } else {
            const QString tipo = rs(QStringLiteral("TipoOggetto")).Value().toString();
            i->setText(RigaGrafica(n, tipo, rs(QStringLiteral("Testo")).Value().toString()));
            i->setData(kTipo, tipo);
        }
        i->setData(kContatore, qlonglong(n));
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    caricando_ = false;
}

void frmStampeParametriche::CaricaVariabili(const QString &NomeStampa)
{
    if (NomeStampa.isEmpty())
        return;
    caricaLista(lstVariabili,
                QStringLiteral("SELECT [Contatore], [NomeCampo] FROM [Stampe parametriche campi] WHERE [NomeStampa] = ? "
                               "ORDER BY [Contatore]"),
                true);
}

void frmStampeParametriche::CaricaGrafica(const QString &NomeStampa)
{
    if (NomeStampa.isEmpty())
        return;
    caricaLista(lstGrafica,
                QStringLiteral("SELECT [Contatore], [TipoOggetto], [X1], [Y1], [Testo] FROM [Stampe parametriche grafica] "
                               "WHERE [NomeStampa] = ? ORDER BY [Contatore]"),
                false);
    impostaListaCorrente(Lista::Nessuna);
    lblCampoAttivo->clear();
}

void frmStampeParametriche::cmbElencoStampe_Click()
{
    const QString nome = StampaCorrente();
    CaricaVariabili(nome);
    CaricaGrafica(nome);
    Anteprima(nome, numeroCorrente(lstGrafica), numeroCorrente(lstVariabili));
}

void frmStampeParametriche::impostaListaCorrente(Lista lista)
{
    listaCorrente_ = lista;
    QPalette p = shaCorrente->palette();
    p.setColor(QPalette::Window, lista == Lista::Grafica     ? QColor(kRosso)
                                 : lista == Lista::Variabili ? QColor(kVerde)
                                                             : palette().color(QPalette::Button));
    shaCorrente->setPalette(p);
}

int frmStampeParametriche::ContaElementiListSelezionati(const QListWidget *lista)
{
    return int(lista->selectedItems().size());
}

void frmStampeParametriche::clickLista(Lista lista)
{
    Anteprima(StampaCorrente(), numeroCorrente(lstGrafica), numeroCorrente(lstVariabili));
    impostaListaCorrente(lista);
    const QListWidget *l = lista == Lista::Grafica ? lstGrafica : lstVariabili;
    lblCampoAttivo->setText(ContaElementiListSelezionati(l) == 1 ? l->selectedItems().constFirst()->text()
                                                                  : QStringLiteral("(elenco)"));
    RefreshShape();
}

void frmStampeParametriche::lstGrafica_Click() { clickLista(Lista::Grafica); }
void frmStampeParametriche::lstVariabili_Click() { clickLista(Lista::Variabili); }
void frmStampeParametriche::chkMostraGrafica_Click() { lstGrafica_Click(); }
void frmStampeParametriche::chkPuntiIns_Click() { lstVariabili_Click(); }

void frmStampeParametriche::chkMostraVariabili_Click()
{
    chkPuntiIns->setEnabled(chkMostraVariabili->isChecked());
    lstVariabili_Click();
}

// ---- preview ---------------------------------------------------------------------

const printer::Document &frmStampeParametriche::DocumentoAnteprima() const { return anteprima_->Documento(); }

void frmStampeParametriche::Anteprima(const QString &NomeStampa, long ElementoAttivo, long CampoAttivo)
{
    FunzioniComuni::CursoreAttesa();
    printer::Surface &s = anteprima_->Superficie();
    try {
        const StampaParametrica stampa(NomeStampa);
        // The layout's own paper; without a layout, or for a page without a size, an A4 page.
        double altezza = stampa.AltezzaPagina * 10, larghezza = stampa.LarghezzaPagina * 10;
        if (altezza <= 0 || larghezza <= 0) {
            altezza = 297;
            larghezza = 210;
        }
        printer::PageSettings carta = s.settings();
        carta.paper = QSizeF(qMin(altezza, larghezza), qMax(altezza, larghezza));
        carta.orientation = larghezza > altezza ? printer::Orientation::Landscape : printer::Orientation::Portrait;
        s.setSettings(carta);
        anteprima_->StartDoc();
        if (chkMostraGrafica->isChecked())
            AnteprimaGrafica(stampa, ElementoAttivo);
        if (chkMostraVariabili->isChecked())
            AnteprimaCampi(stampa, CampoAttivo);
    } catch (const printing::ErroreStampa &e) {
        FunzioniComuni::CursoreNormale();
        ErroreNonGestito(e.Number(), e.Description(), Caption());
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        ErroreNonGestito(e.Number(), e.Description(), Caption());
    }
    s.setPenColor(kNero);
    s.setTextColor(kNero);
    s.setPenStyle(printer::PenStyle::Solid);
    s.endDoc();
    vsAnteprima->documentChanged();
    FunzioniComuni::CursoreNormale();
}

void frmStampeParametriche::AnteprimaGrafica(const StampaParametrica &stampa, long ElementoAttivo)
{
    const bool diversi = ContaElementiListSelezionati(lstGrafica) > 1;
    const QSet<long> selezionati = numeriSelezionati(lstGrafica);
    printer::Surface &s = anteprima_->Superficie();
    stampa.StampaGrafica(*anteprima_, [&](const ElementoGrafico &e) {
        const bool evidenziato = diversi ? selezionati.contains(e.Contatore) : e.Contatore == ElementoAttivo;
        s.setPenColor(evidenziato ? kRosso : kNero);
        s.setTextColor(evidenziato ? kRosso : kNero);
        s.setPenStyle(evidenziato ? printer::PenStyle::Dash : printer::PenStyle::Solid);
    });
    s.setPenColor(kNero);
    s.setTextColor(kNero);
    s.setPenStyle(printer::PenStyle::Solid);
}

void frmStampeParametriche::AnteprimaCampi(const StampaParametrica &stampa, long CampoAttivo)
{
    const double mvarOX = stampa.OrigineX, mvarOY = stampa.OrigineY;
    const bool diversi = ContaElementiListSelezionati(lstVariabili) > 1;
    const QSet<long> selezionati = numeriSelezionati(lstVariabili);
    printer::Surface &s = anteprima_->Superficie();
    // Header variables first, then the body's.
    for (const bool corpo : {false, true}) {
        for (const Collocazione &c : stampa.Campi()) {
            if (c.CampoCorpo != corpo)
                continue;
            const bool evidenziato = diversi ? selezionati.contains(c.Contatore) : c.Contatore == CampoAttivo;
            s.setPenColor(evidenziato ? kVerde : kNero);
            s.setTextColor(evidenziato ? kVerde : kNero);
            s.setPenStyle(printer::PenStyle::Solid);
            // The insertion point; a body variable's is where its body starts.
            const double x = mvarOX + c.Campo.x;
            const double y = mvarOY + (corpo ? stampa.InizioCorpo : c.Campo.Y);
            if (evidenziato || chkPuntiIns->isChecked()) {
                anteprima_->DrawLine(x - 1, y, x + 1, y);
                anteprima_->DrawLine(x, y - 1, x, y + 1);
            }
            const QString etichetta = c.NomeNullo ? QStringLiteral("NoName") : c.Campo.NomeCampo;
            clsCampoParametrico campo = c.Campo;
            if (!corpo) {
                StampaCampo(campo, *anteprima_, etichetta, mvarOX, mvarOY);
                continue;
            }
            campo.Y = stampa.InizioCorpo;
            for (int riga = 1; riga <= stampa.RigheCorpo; ++riga) {
                campo.Y += stampa.IncrementoCorpo;
                StampaCampo(campo, *anteprima_, etichetta, mvarOX, mvarOY);
            }
        }
    }
    modRete::RilasciaBlocchiDB();
}

void frmStampeParametriche::AggiornaZoom(std::optional<QString> Zoom) { zoom_->AggiornaZoom(std::move(Zoom)); }
QString frmStampeParametriche::FormatZoom(double ZoomValue) { return printing::ZoomAnteprima::FormatZoom(ZoomValue); }
void frmStampeParametriche::AggiornaControlli() { zoom_->MostraZoomCorrente(); }

// ---- the move pad ----------------------------------------------------------------

void frmStampeParametriche::RefreshShape()
{
    using R = IconaElemento::Riempimento;
    auto icona = [&](bool linea, R riempimento) {
        shaLinea->setVisible(linea);
        shaRettangolo->setVisible(!linea);
        shaRettangolo->setFillStyle(riempimento);
    };
    auto nodi = [&](bool visibile2, bool scelto2) {
        chkNodo1->setVisible(true);
        chkNodo1->setChecked(true);
        chkNodo2->setVisible(visibile2);
        chkNodo2->setChecked(scelto2);
    };
    if (listaCorrente_ != Lista::Grafica) {
        icona(false, ContaElementiListSelezionati(lstVariabili) > 1 ? R::Tratteggiato : R::Vuoto);
        nodi(false, false);
        return;
    }
    if (ContaElementiListSelezionati(lstGrafica) > 1) {
        icona(false, R::Tratteggiato);
        nodi(true, true);
        return;
    }
    const QString tipo = ElementoDaRiga(lblCampoAttivo->text()).tipo;
    if (tipo == QLatin1String("LINEA")) {
        icona(true, R::Vuoto);
        nodi(true, true);
    } else if (tipo == QLatin1String("RETTANGOLO")) {
        icona(false, R::Vuoto);
        nodi(true, true);
    } else if (tipo == QLatin1String("REGIONE")) {
        icona(false, R::Pieno);
        nodi(true, true);
    } else if (tipo == QLatin1String("IMMAGINE")) {
        icona(false, R::Vuoto);
        nodi(true, false);               // X2, Y2 are the picture's size
    } else if (tipo == QLatin1String("TESTO")) {
        icona(false, R::Vuoto);
        nodi(false, false);
    }
}

bool frmStampeParametriche::richiedeStampa()
{
    if (!StampaCorrente().isEmpty())
        return true;
    forms::Beep();
    return false;
}

void frmStampeParametriche::cmdSposta_Click(int Index)
{
    if (!richiedeStampa())
        return;
    const double dx = kPassi[Index].dx, dy = kPassi[Index].dy;
    const bool grafica = listaCorrente_ == Lista::Grafica;
    QVector<long> numeri;
    const bool elenco = lblCampoAttivo->text() == QLatin1String("(elenco)");
    if (!elenco) {
        numeri << ElementoDaRiga(lblCampoAttivo->text()).contatore;
    } else {
        const QListWidget *l = grafica ? lstGrafica : lstVariabili;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected())
                numeri << long(l->item(i)->data(kContatore).toLongLong());
    }
    const QString nome = StampaCorrente();
    try {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(grafica ? TabellaGrafica() : TabellaCampi(),
                                                                               dao::dbOpenTable);
        rs.Index(grafica ? QStringLiteral("PrimaryKey") : QStringLiteral("KeyContatore"));
        auto sposta = [&](const char *x, const char *y) {
            const QString cx = QString::fromLatin1(x), cy = QString::fromLatin1(y);
            rs(cx) = rs(cx).Value().toDouble() + dx;
            rs(cy) = rs(cy).Value().toDouble() + dy;
        };
        for (long n : std::as_const(numeri)) {
            rs.Seek(QStringLiteral("="), {nome, qint64(n)});
            if (rs.NoMatch())
                continue;
            rs.Edit();
            if (!grafica) {
                sposta("x", "Y");
            } else {
                if (chkNodo1->isChecked())
                    sposta("X1", "Y1");
                // A picture's X2 and Y2 are its size: moved with others, it
                // keeps it (alone, point 2 checked by the user resizes it).
                const bool immagine =
                    rs(QStringLiteral("TipoOggetto")).Value().toString().trimmed() == QLatin1String("IMMAGINE");
                if (chkNodo2->isChecked() && !(elenco && immagine))
                    sposta("X2", "Y2");
            }
            rs.Update();
        }
        rs.Close();
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(e.Number(), e.Description(), Caption());
    }
    modRete::RilasciaBlocchiDB();
    Anteprima(nome, numeroCorrente(lstGrafica), numeroCorrente(lstVariabili));
}

// ---- elements ----------------------------------------------------------------------

void frmStampeParametriche::aggiungiElemento(bool variabile)
{
    if (!richiedeStampa())
        return;
    FunzioniComuni::CursoreAttesa();
    frmStampeParametricheComando editor;
    editor.Load();
    editor.txtTabella->setText(StampaCorrente());
    editor.FormPadre = this;
    if (variabile)
        editor.Carica_Variabili(StampaCorrente());
    editor.setTipoOggetto(variabile ? QStringLiteral("V") : QStringLiteral("G"));
    FunzioniComuni::CursoreNormale();
    editor.ShowModal();
    variabile ? lstVariabili_Click() : lstGrafica_Click();
}

void frmStampeParametriche::cmdAggiungiV_Click() { aggiungiElemento(true); }
void frmStampeParametriche::cmdAggiungiG_Click() { aggiungiElemento(false); }

void frmStampeParametriche::modificaElemento(bool variabile)
{
    const QListWidget *lista = variabile ? lstVariabili : lstGrafica;
    if (!lista->currentItem()) {
        forms::Beep();
        return;
    }
    const long numero = numeroCorrente(lista);
    const QString nome = StampaCorrente();
    std::unique_ptr<frmStampeParametricheComando> editor;
    try {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(variabile ? TabellaCampi() : TabellaGrafica(),
                                                                               dao::dbOpenTable);
        rs.Index(variabile ? QStringLiteral("KeyContatore") : QStringLiteral("PrimaryKey"));
        rs.Seek(QStringLiteral("="), {nome, qint64(numero)});
        if (rs.NoMatch()) {
            rs.Close();
            modRete::RilasciaBlocchiDB();
            forms::Beep();
            return;
        }
        FunzioniComuni::CursoreAttesa();
        editor = std::make_unique<frmStampeParametricheComando>();
        editor->Load();
        editor->FormPadre = this;
        if (variabile) {
            editor->Carica_Variabili(nome);
            editor->cmbVariabile->setEnabled(false);      // the variable of a placed line stays
        }
        editor->setTipoOggetto(variabile ? QStringLiteral("V") : QStringLiteral("G"));
        editor->Carica(rs);
        rs.Close();
        FunzioniComuni::CursoreNormale();
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        ErroreLetturaTabella(e.Number(), Caption());
        editor.reset();
    }
    modRete::RilasciaBlocchiDB();
    if (!editor)
        return;
    editor->ShowModal();
    variabile ? lstVariabili_Click() : lstGrafica_Click();
}

void frmStampeParametriche::lstVariabili_DblClick() { modificaElemento(true); }
void frmStampeParametriche::lstGrafica_DblClick() { modificaElemento(false); }

void frmStampeParametriche::eliminaElemento(bool variabile)
{
    QListWidget *lista = variabile ? lstVariabili : lstGrafica;
    QListWidgetItem *corrente = lista->currentItem();
    if (!corrente) {
        forms::Beep();
        return;
    }
    try {
        // The current line only, also when several lines are selected.
        FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [") + (variabile ? TabellaCampi() : TabellaGrafica())
                                                         + QStringLiteral("] WHERE [NomeStampa] = ? AND [Contatore] = ?"),
                                                     dao::dbFailOnError, {StampaCorrente(), qint64(numeroCorrente(lista))});
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(e.Number(), e.Description(), Caption());
        return;
    }
    caricando_ = true;
    delete corrente;
    lista->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    caricando_ = false;
    variabile ? lstVariabili_Click() : lstGrafica_Click();
}

void frmStampeParametriche::cmdEliminaVar_Click() { eliminaElemento(true); }
void frmStampeParametriche::cmdEliminaG_Click() { eliminaElemento(false); }

void frmStampeParametriche::AggiungiRiga(bool variabile, long contatore, const QString &riga, const QString &tipo)
{
    QListWidget *lista = variabile ? lstVariabili : lstGrafica;
    caricando_ = true;
    auto *i = new QListWidgetItem(riga, lista);
    i->setData(kContatore, qlonglong(contatore));
    if (!variabile)
        i->setData(kTipo, tipo);
    lista->clearSelection();
    lista->setCurrentItem(i);
    caricando_ = false;
}

void frmStampeParametriche::AggiornaRiga(bool variabile, long contatore, const QString &riga, const QString &tipo)
{
    QListWidget *lista = variabile ? lstVariabili : lstGrafica;
    for (int n = 0; n < lista->count(); ++n) {
        QListWidgetItem *i = lista->item(n);
        if (i->data(kContatore).toLongLong() != contatore)
            continue;
        caricando_ = true;
        i->setText(riga);
        if (!variabile)
            i->setData(kTipo, tipo);
        lista->setCurrentItem(i, QItemSelectionModel::Select);
        caricando_ = false;
        return;
    }
}

// ---- layouts -------------------------------------------------------------------------

void frmStampeParametriche::cmdInsTab_Click()
{
    FunzioniComuni::CursoreAttesa();
    frmStampeParametricheStampa geometria(this);
    geometria.Load();
    FunzioniComuni::CursoreNormale();
    geometria.ShowModal();
}

void frmStampeParametriche::cmdModTab_Click()
{
    const QString nome = StampaCorrente();
    if (nome.isEmpty()) {
        forms::Beep();
        return;
    }
    std::unique_ptr<frmStampeParametricheStampa> geometria;
    try {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(TabellaElenco(), dao::dbOpenTable);
        rs.Index(QStringLiteral("PrimaryKey"));
        rs.Seek(QStringLiteral("="), {nome});
        if (!rs.NoMatch()) {
            geometria = std::make_unique<frmStampeParametricheStampa>(this);
            geometria->Load();
            geometria->txtTabella->setEnabled(false);
            geometria->Carica(rs);
        }
        rs.Close();
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        ErroreLetturaTabella(e.Number(), Caption());
        modRete::RilasciaBlocchiDB();
        return;
    }
    modRete::RilasciaBlocchiDB();
    if (!geometria) {
        forms::Beep();
        return;
    }
    geometria->ShowModal();
    cmbElencoStampe_Click();
}

void frmStampeParametriche::cmdCancTab_Click()
{
    const QString nome = StampaCorrente();
    if (nome.isEmpty()) {
        forms::Beep();
        return;
    }
    if (NomeRiservato(nome)) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Impossibile eliminare le stampe parametriche predefinite."), forms::vbExclamation);
        return;
    }
    forms::Beep();
    if (forms::MsgBox(QStringLiteral("Cancellazione della stampa '") + nome + QStringLiteral("' dall'archivio.\rVuoi cancellare?"),
                      forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2)
        != forms::vbYes)
        return;
    if (!EliminaStampa(nome))
        forms::Beep();
    CaricaStampe(false);
}

void frmStampeParametriche::cmdDuplicaStampa_Click()
{
    if (cmbElencoStampe->count() == 0) {
        forms::Beep();
        return;
    }
    const QString origine = StampaCorrente();
    frmStampeParametricheDuplica dialogo;
    QString nuovo;
    bool sovrascrivi = false;
    for (;;) {
        dialogo.ShowModal();
        if (!dialogo.Risposta)
            return;
        nuovo = dialogo.NomeNuovaStampa;
        // The same key: the engine does not tell "ddt" from "DDT".
        if (StessoNome(nuovo, origine)) {
            forms::Beep();
            forms::MsgBox(QStringLiteral("La stampa di origine e la stampa di destinazione coincidono, impossibile continuare."),
                          forms::vbExclamation);
            dialogo.txtNomeNuovaStampa->setText(nuovo);
            continue;
        }
        if (EsisteStampaParametrica(nuovo)) {
            forms::Beep();
            if (forms::MsgBox(QStringLiteral("La stampa parametrica ") + nuovo + QStringLiteral(" è già esistente.\rVuoi sovrascriverla?"),
                              forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2)
                != forms::vbYes) {
                dialogo.txtNomeNuovaStampa->setText(nuovo);
                continue;
            }
            sovrascrivi = true;
        }
        break;
    }
    auto &db = FunzioniComuni::Contesto().DbAzienda;
    try {
        if (sovrascrivi)
            SovrascriviStampa(db, db, origine, nuovo);
        else
            CopiaStampa(db, db, origine, nuovo);
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(e.Number(), e.Description(), Caption());
        return;
    }
    CaricaStampe(true);
    ImpostaStampaCorrente(nuovo);
}

void frmStampeParametriche::cmdStampa_Click()
{
    if (!richiedeStampa())
        return;
    printing::StampaAnteprima(DocumentoAnteprima(), 1, 0, true, this, Caption());
}
