#pragma once
// "Gestione stampe parametriche": the designer of the user-defined document
// layouts of the active company. The user chooses a layout, sees its
// variables and graphic elements listed and drawn on a preview of its page,
// adds, edits, deletes and moves them, and creates, changes, deletes,
// duplicates and imports layouts. Every change is written at once; the lists
// and the preview are rebuilt from the tables.
#include "forms.h"
#include <QString>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class clsTiplex;
namespace printer { class PreviewView; struct Document; }
namespace printing { class ZoomAnteprima; }
namespace modStampeParametriche { class StampaParametrica; }

// The icon of the move pad: a rectangle (empty, filled or hatched) or a line.
class IconaElemento : public QWidget {
public:
    enum class Riempimento { Vuoto, Pieno, Tratteggiato };
    IconaElemento(QWidget *padre, const char *nome, bool linea);
    bool Linea() const { return linea_; }
    Riempimento FillStyle() const { return riempimento_; }
    void setFillStyle(Riempimento r);
    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool linea_;
    Riempimento riempimento_ = Riempimento::Vuoto;
};

class frmStampeParametriche : public forms::Form {
public:
    frmStampeParametriche();
    ~frmStampeParametriche() override;

    QComboBox *cmbElencoStampe;
    QListWidget *lstVariabili, *lstGrafica;
    printer::PreviewView *vsAnteprima;
    QComboBox *cmbZoom;
    QCheckBox *chkMostraGrafica, *chkMostraVariabili, *chkPuntiIns;
    QFrame *shaCorrente;
    QLabel *lblCampoAttivo;
    QPushButton *cmdSposta[12];
    QCheckBox *chkNodo1, *chkNodo2;
    IconaElemento *shaRettangolo, *shaLinea;
    QPushButton *cmdAggiungiV, *cmdModificaV, *cmdEliminaVar;
    QPushButton *cmdAggiungiG, *cmdModificaG, *cmdEliminaG;
    QPushButton *cmdInsTab, *cmdModTab, *cmdCancTab, *cmdDuplicaStampa, *cmdStampa;
    QWidget *picPannello, *Picture1;

    // Which list the user worked in last, as shaCorrente shows it: red for
    // the graphic elements, green for the variables, the button face after a
    // layout was loaded.
    enum class Lista { Nessuna, Grafica, Variabili };
    Lista ListaCorrente() const { return listaCorrente_; }

    void Init_Combo();
    // Reloads the layout names; unless `NoSetListIndex`, selects the first,
    // which loads that layout.
    void CaricaStampe(std::optional<bool> NoSetListIndex = std::nullopt);
    void CaricaVariabili(const QString &NomeStampa);
    void CaricaGrafica(const QString &NomeStampa);
    void Anteprima(const QString &NomeStampa, long ElementoAttivo, long CampoAttivo);
    void AggiornaZoom(std::optional<QString> Zoom = std::nullopt);
    static QString FormatZoom(double ZoomValue);
    void RefreshShape();
    static int ContaElementiListSelezionati(const QListWidget *lista);
    void AggiornaControlli();

    // The current layout (the combo's text) and choosing one by name, as the
    // geometry and import windows do.
    QString StampaCorrente() const;
    void ImpostaStampaCorrente(const QString &nome);
    // From the element editor: a new element's line appended to its list and
    // made current, or the current line of a changed element rewritten.
    void AggiungiRiga(bool variabile, long contatore, const QString &riga, const QString &tipo = {});
    void AggiornaRiga(bool variabile, long contatore, const QString &riga, const QString &tipo = {});
    // The preview as drawn.
    const printer::Document &DocumentoAnteprima() const;

    void cmbElencoStampe_Click();
    void lstGrafica_Click();
    void lstVariabili_Click();
    void lstGrafica_DblClick();
    void lstVariabili_DblClick();
    void chkMostraGrafica_Click();
    void chkMostraVariabili_Click();
    void chkPuntiIns_Click();
    void cmdSposta_Click(int Index);
    void cmdAggiungiV_Click();
    void cmdAggiungiG_Click();
    void cmdModificaV_Click() { lstVariabili_DblClick(); }
    void cmdModificaG_Click() { lstGrafica_DblClick(); }
    void cmdEliminaVar_Click();
    void cmdEliminaG_Click();
    void cmdInsTab_Click();
    void cmdModTab_Click();
    void cmdCancTab_Click();
    void cmdDuplicaStampa_Click();
    void cmdStampa_Click();

protected:
    void Form_Load() override;

private:
    void caricaLista(QListWidget *lista, const QString &sql, bool variabili);
    void clickLista(Lista lista);
    void aggiornaAnteprima();
    // The two drawing passes of the preview, in millimetres from the layout's origin.
    void AnteprimaGrafica(const modStampeParametriche::StampaParametrica &stampa, long ElementoAttivo);
    void AnteprimaCampi(const modStampeParametriche::StampaParametrica &stampa, long CampoAttivo);
    void eliminaElemento(bool variabile);
    void modificaElemento(bool variabile);
    void aggiungiElemento(bool variabile);
    bool richiedeStampa();
    void impostaListaCorrente(Lista lista);

    std::unique_ptr<clsTiplex> anteprima_;
    printing::ZoomAnteprima *zoom_ = nullptr;
    Lista listaCorrente_ = Lista::Nessuna;
    bool caricando_ = false;
};
