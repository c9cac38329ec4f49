#pragma once
// The tree editor of a bill of materials: the bill exploded through every
// level as a tree (trwDiba) with one node object per tree node
// (colArticoli), its value, the properties of the clicked node (lsvDiba);
// rows added and changed through the component dialog and deleted at once;
// the header of row 1 edited and saved. The tree always mirrors the stored
// bill: it is rebuilt after every change.
#include "CampiComponente.h"
#include "Esplosione.h"
#include "FinestraRegistro.h"
#include "TestataDistinta.h"
#include "colArticoli.h"
#include "frmComponenteDiba.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class BoxNumerico;

class frmManipolazioneDistinteBasi : public registries::FinestraRegistro,
                                     public bom::TestataDistinta,
                                     public bom::PadreComponente {
public:
    frmManipolazioneDistinteBasi();

    QLineEdit *txtValoreDiba;
    QTreeWidget *trwDiba, *lsvDiba;
    QComboBox *cmbTipoScarico, *cmbTipoValorizzazione;
    QPushButton *cmdIns, *cmdVar, *cmdCanc, *cmdEspandi;

    // The node objects of the tree, key "<tree node index>Key".
    colArticoli &Nodi() { return nodi_; }
    // How the last rebuild's walk ended.
    const bom::EsitoEsplosione &UltimaEsplosione() const { return esito_; }

    void Init_Controlli();
    void RicalcolaStrutturaDiba() override;
    void ComponenteChiuso() override;
    void AbilitaPulsantiRighe(bool abilitati);
    void AzzeraListView();
    void AzzeraTreeView();
    QString FormattaLabelDiba(const QString &codice);
    void Localizza_Record() override;
    bool Salva_Record() override;
    void Azzera_Campi() override;

    // The tree node of an index (1 the root), nullptr when there is none.
    QTreeWidgetItem *NodoAlbero(int indice) const;
    void trwDiba_NodeClick(QTreeWidgetItem *nodo);
    void cmdIns_Click();
    void cmdVar_Click();
    void cmdCanc_Click();
    void cmdEspandi_Click();

protected:
    bool verificaChiave() override;
    bool verificheProprie() override;
    registries::Impedimento cancellaRecord(const registries::Chiave &chiave) override;
    std::optional<registries::Chiave> passa(registries::RecordRegistro::Passo passo) override;
    void Form_Load() override;
    void modalitaChiave() override;

private:
    class Visitatore;
    QPushButton *pulsanteDuplica();
    // The node object made for a visited node (AggiungiComponente).
    clsArticolo &aggiungiComponente(const bom::NodoEsploso &n, const bom::ArticoloNodo &a, int indice);
    QString etichetta(const QString &codice, const bom::ArticoloNodo &a) const;
    QString formattaPrezzo(double valore) const;
    // The selected node's object, or nullptr.
    clsArticolo *nodoSelezionato() const;
    // A node's place in the tree as the row numbers from the root down (the
    // root: none), which a rebuild keeps; and the tree node at that place,
    // or at the deepest part of it still there.
    QVector<int> percorso(const clsArticolo &nodo) const;
    QTreeWidgetItem *nodoAl(const QVector<int> &percorso) const;
    // The tree node at `percorso` current, in view, and the tree focused.
    void tornaAlNodo(const QVector<int> &percorso);
    // The window in front among the main window's child windows.
    void portaDavanti();

    colArticoli nodi_;
    QVector<QTreeWidgetItem *> alberi_;
    QStringList vociValorizzazione_;
    bom::EsitoEsplosione esito_;
    // Where the row the component dialog works on stands in the tree.
    QVector<int> percorsoComponente_;
};
