/*
 * Edits one bill of materials through a tree rebuilt from the database. Localizza_Record loads the
 * header and calls RicalcolaStrutturaDiba, which empties everything and lets Visitatore add, for
 * each node of the explosion, a tree item to alberi_ and an object to nodi_. The two are tied by a
 * 1-based index, kept in the item's user data and in the object's key, and must be emptied
 * together. The row buttons find the object of the selected item through that index. Since a
 * rebuild gives out new indexes, a position is carried across it as a path of row numbers
 * (percorso before, tornaAlNodo after).
 */
#include "frmManipolazioneDistinteBasi.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FinestraGruppo.h"
#include "FunzioniComuniDistinte.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Testi.h"
#include "frmDuplicaDistinta.h"
#include "modRete.h"
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using FunzioniComuni::Campo;
using FunzioniComuni::TipoCampo;
using namespace bom;
using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

namespace {

// The pictures of the tree (1, an article's box) and of the property list (2, a label).
QIcon immagine(int n)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (n == 1) {
        p.setPen(QColor(0x80, 0x50, 0x10));
        p.setBrush(QColor(0xE8, 0xB0, 0x50));
        p.drawRect(2, 5, 12, 9);
        p.drawLine(2, 5, 5, 2);
        p.drawLine(14, 5, 11, 2);
        p.drawLine(5, 2, 11, 2);
    } else {
        p.setPen(QColor(0x30, 0x50, 0x90));
        p.setBrush(QColor(0xB0, 0xC8, 0xF0));
        p.drawRoundedRect(2, 4, 12, 8, 2, 2);
    }
    // The painter has to let go of the pixmap before the icon is made from it.
    p.end();
    return QIcon(pm);
}

} // namespace

// The walk's visitor: a tree node under its parent's, then its node object.
class frmManipolazioneDistinteBasi::Visitatore : public VisitatoreEsplosione {
public:
    explicit Visitatore(frmManipolazioneDistinteBasi &f) : f_(f) {}
    // The index returned is the one a child later names in n.padre. The root comes first, gets 1
    // and the key "1Key"; a component visited next has padre 1, hangs under it and gets 2. A
    // parent index that NodoAlbero does not know makes the node a top-level one.
    int Visita(const NodoEsploso &n) override
    {
        const ArticoloNodo a = costi_.Leggi(n.codice, n.tipoValorizzazione);
        auto *nodo = new QTreeWidgetItem(QStringList{f_.etichetta(n.codice, a)});
        nodo->setIcon(0, immagine(1));
        if (QTreeWidgetItem *padre = f_.NodoAlbero(n.padre)) {
            padre->addChild(nodo);
            padre->setExpanded(true);
        } else {
            f_.trwDiba->addTopLevelItem(nodo);
        }
        f_.alberi_ << nodo;
        // Taken after the append, so it is the node's 1-based position in alberi_; NodoAlbero
        // subtracts the 1 again.
        const int indice = int(f_.alberi_.size());
        nodo->setData(0, Qt::UserRole, indice);
        f_.aggiungiComponente(n, a, indice);
        return indice;
    }

private:
    frmManipolazioneDistinteBasi &f_;
    CostiNodi costi_;
};

// pulsanteDuplica runs while the bases are being built: FinestraRegistro is ready by then, being
// the first base declared, but the members of this class are not. It may therefore use inherited
// services but not nodi_, alberi_ or the widgets created below.
frmManipolazioneDistinteBasi::frmManipolazioneDistinteBasi()
    : FinestraRegistro({.nome = "frmManipolazioneDistinteBasi", .caption = "Manipolazione distinte basi",
                        .programma = " Distinte basi", .tabella = "Distinte basi", .campi = CampiTestata("Data creaz.", ""),
                        .ricerca = mfc::Metodo(&clsRicerca::F4Diba), .voceMenuChiave = "mnuArticoli"}),
      TestataDistinta(*this, pulsanteDuplica())
{
    cmdRipristina->setVisible(false);
    cmdStampa->setVisible(false);

    // The structure: tree, properties, forced types, value and the row buttons.
    auto *fra = new QGroupBox(u"Struttura distinta base"_s, sfondo());
    fra->setObjectName(u"fraStruttura"_s);
    auto *g = new QGridLayout(fra);
    trwDiba = new QTreeWidget(fra);
    trwDiba->setObjectName(u"trwDiba"_s);
    trwDiba->setHeaderHidden(true);
    trwDiba->setFrameShape(QFrame::Box);
    trwDiba->setMinimumSize(360, 160);
    // Hidden while the key is typed, it keeps its place: the window opens as
    // wide as the structure it shows once a bill is loaded.
    QSizePolicy posto = trwDiba->sizePolicy();
    posto.setRetainSizeWhenHidden(true);
    trwDiba->setSizePolicy(posto);
    lsvDiba = new QTreeWidget(fra);
    lsvDiba->setObjectName(u"lsvDiba"_s);
    lsvDiba->setRootIsDecorated(false);
    cmbTipoScarico = new QComboBox(fra);
    cmbTipoScarico->setObjectName(u"cmbTipoScarico"_s);
    cmbTipoValorizzazione = new QComboBox(fra);
    cmbTipoValorizzazione->setObjectName(u"cmbTipoValorizzazione"_s);
    txtValoreDiba = new QLineEdit(fra);
    txtValoreDiba->setObjectName(u"txtValoreDiba"_s);
    txtValoreDiba->setReadOnly(true);
    txtValoreDiba->setAlignment(Qt::AlignRight);
    // Inside the constructor this lambda hides the inherited pulsante that pulsanteDuplica uses;
    // its buttons belong to the structure box.
    const auto pulsante = [fra](const char *nome, const QString &testo, std::function<void()> click) {
        auto *b = new QPushButton(testo, fra);
        b->setObjectName(QLatin1String(nome));
        b->setProperty("CausesValidation", false);
        forms::eventi(b).Click = std::move(click);
        return b;
    };
    cmdIns = pulsante("cmdIns", u"&Ins"_s, [this] { cmdIns_Click(); });
    cmdVar = pulsante("cmdVar", u"&Var"_s, [this] { cmdVar_Click(); });
    cmdCanc = pulsante("cmdCanc", u"Ca&nc"_s, [this] { cmdCanc_Click(); });
    cmdEspandi = pulsante("cmdEspandi", u"&Espandi"_s, [this] { cmdEspandi_Click(); });
    g->addWidget(trwDiba, 0, 0, 6, 1);
    g->addWidget(lsvDiba, 0, 1, 1, 2);
    g->addWidget(new QLabel(u"Tipo di scarico"_s, fra), 1, 1);
    g->addWidget(cmbTipoScarico, 1, 2);
    g->addWidget(new QLabel(u"Tipo valoriz."_s, fra), 2, 1);
    g->addWidget(cmbTipoValorizzazione, 2, 2);
    g->addWidget(new QLabel(u"Valore diba"_s, fra), 3, 1);
    g->addWidget(txtValoreDiba, 3, 2);
    auto *righe = new QHBoxLayout;
    for (QPushButton *b : {cmdIns, cmdVar, cmdCanc, cmdEspandi})
        righe->addWidget(b);
    g->addLayout(righe, 4, 1, 1, 2);
    // The cast is unchecked: the layout of sfondo() has to be a QVBoxLayout. The box goes in front
    // of the layout's last item, so with three items present it is inserted at index 2.
    auto *corpo = static_cast<QVBoxLayout *>(sfondo()->layout());
    corpo->insertWidget(corpo->count() - 1, fra, 1);   // the structure takes the height the fields leave

    // The properties follow the current node, reached by the mouse or the arrows.
    connect(trwDiba, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *n) {
        if (n)
            trwDiba_NodeClick(n);
        else
            AzzeraListView();
    });
    // Without a bill code there is nothing to explode. The combos are connected through activated,
    // which only a user's choice emits, so Init_Controlli and Azzera_Campi can set an index
    // without starting a rebuild.
    const auto forzati = [this] {
        if (!txtCodiceDistinta->text().trimmed().isEmpty())
            RicalcolaStrutturaDiba();
    };
    connect(cmbTipoScarico, &QComboBox::activated, this, forzati);
    connect(cmbTipoValorizzazione, &QComboBox::activated, this, forzati);

    // The tree, hidden while the key is typed, is shown by data entry as a
    // control it enables (a tree is shown rather than enabled).
    impostaPorta();
    Init_Controlli();
}

// Called from the constructor's initialiser list, so it must not touch this class's own members;
// the click handler captures only `this` and runs later.
QPushButton *frmManipolazioneDistinteBasi::pulsanteDuplica()
{
    QPushButton *b = pulsante("cmdDuplicaDistinta", u"&Duplica"_s, u"Duplica la distinta base"_s, [this] { cmdDuplicaDistinta_Click(); });
    forms::ComandoUnaVolta(b);   // the copy writes: once per press
    return b;
}

void frmManipolazioneDistinteBasi::Form_Load()
{
    FinestraRegistro::Form_Load();
    trwDiba->setVisible(false);
}

void frmManipolazioneDistinteBasi::modalitaChiave()
{
    FinestraRegistro::modalitaChiave();
    // A bill can be duplicated while the key is being typed; Localizza_Record turns the button off
    // again once a bill is loaded.
    cmdDuplicaDistinta->setEnabled(true);
}

void frmManipolazioneDistinteBasi::Init_Controlli()
{
    lsvDiba->setColumnCount(2);
    lsvDiba->setHeaderLabels({u"Proprietà"_s, u"Valore"_s});
    lsvDiba->setColumnWidth(0, FunzioniComuni::Pixel(1200));
    lsvDiba->setColumnWidth(1, FunzioniComuni::Pixel(1700));
    cmbTipoScarico->clear();
    cmbTipoScarico->addItems(VociScaricoForzato());
    // The list is kept as well as shown, because RicalcolaStrutturaDiba turns the combo's index
    // into a type through it. List and combo have to be refilled together, or an index would pick
    // another type.
    vociValorizzazione_ = VociValorizzazioneForzata();
    cmbTipoValorizzazione->clear();
    cmbTipoValorizzazione->addItems(vociValorizzazione_);
    cmbTipoScarico->setCurrentIndex(0);
    cmbTipoValorizzazione->setCurrentIndex(0);
}

bool frmManipolazioneDistinteBasi::verificaChiave() { return AccettaCodiceDistinta(txtCodiceDistinta); }

QTreeWidgetItem *frmManipolazioneDistinteBasi::NodoAlbero(int indice) const
{
    // Index 1 is alberi_[0]; 0, negative numbers and anything past the end give nullptr.
    return indice >= 1 && indice <= alberi_.size() ? alberi_[indice - 1] : nullptr;
}

// Only the first letter of the description stays a capital: code "A10" with "VITE ZINCATA" reads
// "A10 - Vite zincata". An article not found leaves "A10 - ".
QString frmManipolazioneDistinteBasi::etichetta(const QString &codice, const ArticoloNodo &a) const
{
    if (!a.esiste)
        return codice + u" - "_s;
    return codice + u" - "_s + a.descrizione.left(1).toUpper() + a.descrizione.mid(1).toLower();
}

QString frmManipolazioneDistinteBasi::FormattaLabelDiba(const QString &codice)
{
    CostiNodi costi;
    return etichetta(codice, costi.Leggi(codice, QString()));
}

QString frmManipolazioneDistinteBasi::formattaPrezzo(double valore) const
{
    return FunzioniComuni::FormattaDecimali(valore, FunzioniComuni::Contesto().DecimaliPrezzi);
}

// clear() deletes the items, so the pointers in alberi_ would dangle if the list were not emptied
// with them. The objects in nodi_ are left to the caller.
void frmManipolazioneDistinteBasi::AzzeraTreeView()
{
    trwDiba->clear();
    alberi_.clear();
}

// clear() removes the rows and keeps the column headers set by Init_Controlli.
void frmManipolazioneDistinteBasi::AzzeraListView() { lsvDiba->clear(); }

clsArticolo &frmManipolazioneDistinteBasi::aggiungiComponente(const NodoEsploso &n, const ArticoloNodo &a, int indice)
{
    // The article's cost goes into one of two neighbouring amounts, depending on the type: with a
    // cost of 5, a node of type "S" passes it as the second and any other type as the first, the
    // other being left at its default.
    const bool s = n.tipo == u"S"_s;
    // The root, at level 0, gets an empty parent instead of a number. percorso stops climbing on
    // that empty value and cmdVar_Click recognises the root by it.
    return nodi_.Add(n.tipo, n.livello, n.codice, a.descrizione, a.um, n.quantita, QString(), s ? vb::Currency() : vb::Currency(a.costo),
                     s ? vb::Currency(a.costo) : vb::Currency(), n.tipoValorizzazione, n.tipoScarico, n.riga,
                     n.livello == 0 ? vb::Variant(QString()) : vb::Variant(n.padre), indice, QString::number(indice) + u"Key"_s);
}

// Rebuilds objects, tree and value from the stored bill, with the types forced in the two combos.
// It destroys every node object and tree item, so a caller must copy what it needs beforehand and
// must not use an old clsArticolo or item pointer afterwards.
void frmManipolazioneDistinteBasi::RicalcolaStrutturaDiba()
{
    FunzioniComuni::CursoreAttesa();
    // Counting down keeps the positions still to be removed unchanged. The objects go before the
    // items, and trwDiba_NodeClick copes with an item that has no object by returning.
    for (int i = nodi_.Count(); i >= 1; --i)
        nodi_.Remove(i);
    AzzeraTreeView();
    AzzeraListView();
    const QString scarico = ScaricoForzato(cmbTipoScarico->currentIndex());
    const QString valorizzazione = ValorizzazioneForzata(vociValorizzazione_, cmbTipoValorizzazione->currentIndex());
    esito_ = {};
    try {
        Visitatore v(*this);
        // A failed walk keeps the nodes made so far and is valued on them.
        esito_ = Esplodi(txtCodiceDistinta->text().trimmed(), VarianteManipolazione(), v, 1, valorizzazione, scarico);
    } catch (const dao::DaoError &e) {
        forms::Beep();
        // The nodes made before the error stay in the tree, and their number goes into the outcome
        // that UltimaEsplosione shows.
        esito_ = {.fallita = true, .errore = e.Number(), .nodi = nodi_.Count()};
    }
    // Null when the walk failed before it made the root.
    if (QTreeWidgetItem *radice = NodoAlbero(1))
        trwDiba->scrollToItem(radice);
    try {
        txtValoreDiba->setText(formattaPrezzo(ValoreOggettiDiba(nodi_)));
    } catch (const vb::Errore &) {
        // Quantities multiplied down a loop leave every amount: no value to show.
        txtValoreDiba->clear();
    }
    FunzioniComuni::CursoreNormale();
}

void frmManipolazioneDistinteBasi::trwDiba_NodeClick(QTreeWidgetItem *nodo)
{
    if (!nodo)
        return;
    // During a rebuild an item can become current without having an object; the properties are
    // then left as they are.
    clsArticolo *n = nodi_.Item(QString::number(nodo->data(0, Qt::UserRole).toInt()) + u"Key"_s);
    if (!n)
        return;
    AzzeraListView();
    // Both amounts are added because aggiungiComponente fills just one of them, whichever the
    // type. With a quantity of 3, a material cost of 2.50 and no labour cost, the unit value is
    // 2.50 and the total 7.50.
    const double unitario = n->PrezzoUnitario.toDouble() + n->CostoLavorazione.toDouble();
    const QList<QPair<QString, QString>> voci = {
        {u"Livel. - Rigo"_s, n->Livello.toString() + u" - "_s + n->RigoDiba.toString()},
        {u"Codice"_s, n->Codice},
        {u"Descrizione"_s, n->Descrizione},
        {u"Descrizione 2"_s, FunzioniComuni::DescrizioneArticolo2(n->Codice)},
        {u"U.M."_s, n->UM},
        {u"Quantità"_s, vb::Variant(n->Quantità).toString()},
        {u"Costo un. M.P."_s, formattaPrezzo(n->PrezzoUnitario.toDouble())},
        {u"Costo un.lavor."_s, formattaPrezzo(n->CostoLavorazione.toDouble())},
        {u"Valore unit."_s, formattaPrezzo(unitario)},
        {u"Valore tot."_s, formattaPrezzo(n->Quantità * unitario)},
    };
    for (const auto &[proprieta, valore] : voci) {
        auto *i = new QTreeWidgetItem(lsvDiba, QStringList{proprieta, valore});
        i->setIcon(0, immagine(2));
    }
}

// Callers have to test for nullptr, which stands for no selection as well as for an item without
// an object. The list is tested too, so first() is not called on an empty one.
clsArticolo *frmManipolazioneDistinteBasi::nodoSelezionato() const
{
    if (FunzioniComuni::ContaNodiSelezionati(*trwDiba) == 0)
        return nullptr;
    const QList<QTreeWidgetItem *> sel = trwDiba->selectedItems();
    return sel.isEmpty() ? nullptr : nodi_.Item(QString::number(sel.first()->data(0, Qt::UserRole).toInt()) + u"Key"_s);
}

void frmManipolazioneDistinteBasi::AbilitaPulsantiRighe(bool abilitati)
{
    // The expand button is left out, since it changes only how the tree is shown.
    for (QPushButton *b : {cmdIns, cmdVar, cmdCanc})
        b->setEnabled(abilitati);
}

// Climbs from the node to the root through IndicePadre, putting each row number in front. The node
// on row 2 of the component on row 3 of the root gives {3, 2}; the root itself has an empty parent
// and gives an empty path.
QVector<int> frmManipolazioneDistinteBasi::percorso(const clsArticolo &nodo) const
{
    QVector<int> righe;
    for (const clsArticolo *n = &nodo; n && !n->IndicePadre.toString().isEmpty();
         n = nodi_.Item(n->IndicePadre.toString() + u"Key"_s))
        righe.prepend(n->RigoDiba.toInt());
    return righe;
}

// Follows the path from the root, matching the row number held in each child's object and not the
// child's position. For {3, 2} it looks for row 3, then for row 2 below it; if row 2 is gone it
// returns the node of row 3. The result is nullptr only when the tree has no root.
QTreeWidgetItem *frmManipolazioneDistinteBasi::nodoAl(const QVector<int> &percorso) const
{
    QTreeWidgetItem *nodo = NodoAlbero(1);
    for (const int riga : percorso) {
        QTreeWidgetItem *figlio = nullptr;
        for (int i = 0; nodo && i < nodo->childCount() && !figlio; ++i) {
            const clsArticolo *n = nodi_.Item(QString::number(nodo->child(i)->data(0, Qt::UserRole).toInt()) + u"Key"_s);
            if (n && n->RigoDiba.toInt() == riga)
                figlio = nodo->child(i);
        }
        if (!figlio)
            break;
        nodo = figlio;
    }
    return nodo;
}

void frmManipolazioneDistinteBasi::tornaAlNodo(const QVector<int> &percorso)
{
    // Making the item current also refreshes the property list, through the currentItemChanged
    // connection.
    if (QTreeWidgetItem *nodo = nodoAl(percorso)) {
        trwDiba->setCurrentItem(nodo);
        trwDiba->scrollToItem(nodo);
    }
    // The tree is hidden while the key is typed and must not be given the focus then.
    if (trwDiba->isVisible())
        trwDiba->setFocus(Qt::OtherFocusReason);
}

void frmManipolazioneDistinteBasi::portaDavanti()
{
    // Skipped when the window is not in an MDI area. A minimised window is restored before it is
    // made the active one.
    if (auto *sw = qobject_cast<QMdiSubWindow *>(parentWidget()); sw && sw->mdiArea()) {
        if (sw->isMinimized())
            sw->showNormal();
        sw->mdiArea()->setActiveSubWindow(sw);
    }
    if (QWidget *principale = window(); principale && principale != this)
        principale->activateWindow();
}

void frmManipolazioneDistinteBasi::ComponenteChiuso()
{
    AbilitaPulsantiRighe(true);
    // Once the dialog has gone: this bill's window comes back in front, its
    // tree on the row the dialog added or changed (on the node it started
    // from when nothing was written).
    QTimer::singleShot(0, this, [this, p = percorsoComponente_] {
        portaDavanti();
        tornaAlNodo(p);
    });
}

void frmManipolazioneDistinteBasi::cmdIns_Click()
{
    clsArticolo *n = nodoSelezionato();
    if (!n)
        return;
    FunzioniComuni::CursoreAttesa();
    // The row buttons stay off until ComponenteChiuso enables them again, so no second dialog can
    // be opened from them and percorsoComponente_ keeps describing the row of the open one.
    AbilitaPulsantiRighe(false);
    auto *d = new frmComponenteDiba;
    d->setFormPadre(this);
    // The row is added to the selected node's own bill, even when that node is itself a component.
    // The code has to be set before txtRigo is read below: inserting row 4 under the node at {3}
    // gives the path {3, 4}.
    d->setCodiceDiba(n->Codice);
    // The new row, the last of the node's bill, comes under the node.
    percorsoComponente_ = percorso(*n) << d->txtRigo->text().toInt();
    FunzioniComuni::CursoreNormale();
    d->Show();
}

// A node is a row in its parent's bill, so the dialog gets the parent's code and the node's row
// number, not the node's own code.
void frmManipolazioneDistinteBasi::cmdVar_Click()
{
    clsArticolo *n = nodoSelezionato();
    if (!n)
        return;
    clsArticolo *padre = nodi_.Item(n->IndicePadre.toString() + u"Key"_s);
    if (!padre || n->IndicePadre.toString().isEmpty()) {
        forms::Beep();   // the root stands for no row
        return;
    }
    AbilitaPulsantiRighe(false);
    percorsoComponente_ = percorso(*n);
    auto *d = new frmComponenteDiba;
    d->setFormPadre(this);
    d->setCodiceDiba(padre->Codice);
    d->setRigoDiba(n->RigoDiba.toInt());
    // Code and row have to be set before this call, which loads the record they identify.
    d->Localizza_Record();
    d->Show();
}

void frmManipolazioneDistinteBasi::cmdCanc_Click()
{
    clsArticolo *n = nodoSelezionato();
    if (!n)
        return;
    // Index 1 is the root, the bill itself, which is no row that could be deleted from here.
    if (n->IndiceArticolo.toInt() == 1) {
        FunzioniComuni::Avviso(QString(Testi::kEliminarePadre), forms::vbExclamation, Caption());
        return;
    }
    clsArticolo *padre = nodi_.Item(n->IndicePadre.toString() + u"Key"_s);
    // Bill, row and path are copied out of the objects here, because the rebuild below destroys
    // both n and padre.
    const QString distinta = padre ? padre->Codice.trimmed() : QString();
    const int riga = n->RigoDiba.toInt();
    const QVector<int> posto = percorso(*n);
    FunzioniComuni::CursoreAttesa();
    const bool ok = FunzioniComuni::CancellaRigaDistinta(distinta, riga);
    FunzioniComuni::CursoreNormale();
    if (!ok)
        FunzioniComuni::Avviso(QString(Testi::kErroreEliminazioneRigo) + QString::number(riga) + QString(Testi::kDallaDistinta)
                                   + distinta + u"."_s,
                               forms::vbExclamation, Caption());
    // The rebuild runs after a failed deletion too, so the tree shows what is really stored.
    RicalcolaStrutturaDiba();
    // On the row that took the deleted one's place, else on its bill's node.
    tornaAlNodo(posto);
}

void frmManipolazioneDistinteBasi::cmdEspandi_Click() { FunzioniComuni::EspandiAlbero(*trwDiba); }

void frmManipolazioneDistinteBasi::Localizza_Record()
{
    // The key is locked while its record is being edited; on an error tornaAllaChiave leads back
    // to typing it.
    txtCodiceDistinta->setEnabled(false);
    const QString codice = ChiaveDigitata().value(0).toString();
    if (txtCodiceDistinta->text() != codice)
        txtCodiceDistinta->setText(codice);
    try {
        // The tree editor reads without stamping.
        FunzioniComuni::RecordLetto r(u"Distinte basi"_s, {codice, 1});
        if (r.trovato()) {
            campi_.Leggi(r.recordset());
            txtDescrizioneDistinta->setText(FunzioniComuni::DescrizioneArticolo(codice));
            if (txtCostoFisso->Text().trimmed().isEmpty())
                txtCostoFisso->setText(u"0"_s);
            VerificaScheda(txtCodiceSchedaLav, txtDescrizioneSchedaLav, Caption());
        } else {
            campi_.Azzera();
            txtDescrizioneDistinta->setText(FunzioniComuni::DescrizioneArticolo(codice));
        }
        // Delete makes sense only for a bill that has a stored header.
        cmdCancella->setEnabled(r.trovato());
        // Cleared after the fields are filled, so that loading a record does not count as an edit.
        modificato_ = false;
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e,
                                         forms::vbExclamation, Caption());
        modRete::RilasciaBlocchiDB();
        // Fields that may be half filled are emptied before the window goes back to the key; the
        // tree is not rebuilt on this path.
        campi_.Azzera();
        modificato_ = false;
        tornaAllaChiave();
        return;
    }
    modRete::RilasciaBlocchiDB();
    // The locks are released first, so they are not held during the walk through the levels.
    RicalcolaStrutturaDiba();
    modificato_ = false;
    cmdDuplicaDistinta->setEnabled(false);
}

// Updates the header inside a transaction that is confirmed only after Update and Close have
// succeeded; an exception leaves before Conferma. On a DaoError the user is warned, false is
// returned and modificato_ stays as it was, so the edits still count as unsaved.
bool frmManipolazioneDistinteBasi::Salva_Record()
{
    try {
        // The header on row 1, without a stamp: the rows are written by the component dialog.
        modRete::Transazione t;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Distinte basi"_s, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        rs.Seek(u"="_s, {ChiaveDigitata().value(0), 1});
        // A row 1 that is not found is not created here; only an existing header is updated.
        if (!rs.NoMatch()) {
            rs.Edit();
            try {
                campi_.Scrivi(rs);
                rs.Update();
            } catch (...) {
                // Ends the pending edit before the error travels on to the outer handler, which
                // reports it.
                rs.CancelUpdate();
                throw;
            }
        }
        rs.Close();
        t.Conferma();
    } catch (const dao::DaoError &) {
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::Avviso(QString(Testi::kErroreSalvataggioDistinta), forms::vbExclamation, Caption());
        return false;
    }
    modRete::RilasciaBlocchiDB();
    modificato_ = false;
    return true;
}

bool frmManipolazioneDistinteBasi::verificheProprie()
{
    // The root is always the first node, so a count of 1 means a bill without components, which is
    // refused; one component makes it 2.
    if (nodi_.Count() > 1)
        return true;
    FunzioniComuni::Avviso(QString(Testi::kComponenteDistinta), forms::vbExclamation, Caption());
    return false;
}

void frmManipolazioneDistinteBasi::Azzera_Campi()
{
    FinestraRegistro::Azzera_Campi();
    txtValoreDiba->clear();
    cmbTipoScarico->setCurrentIndex(0);
    cmbTipoValorizzazione->setCurrentIndex(0);
    // Objects and items are emptied together, as in RicalcolaStrutturaDiba, so that no index is
    // left pointing at a node of the previous bill. Resetting the combos above starts no rebuild.
    for (int i = nodi_.Count(); i >= 1; --i)
        nodi_.Remove(i);
    AzzeraTreeView();
    AzzeraListView();
}

registries::Impedimento frmManipolazioneDistinteBasi::cancellaRecord(const registries::Chiave &chiave) { return cancellaDistinta(*servizio_, chiave); }

std::optional<registries::Chiave> frmManipolazioneDistinteBasi::passa(registries::RecordRegistro::Passo passo)
{
    // Only the first part of the key, the bill's code, is handed on as the starting point of the
    // step.
    return PassaGruppo(*servizio_, passo, ChiaveDigitata().value(0).toString());
}
