/*
 * Builds and runs the window that edits one element of a layout, either a variable or a graphic
 * element, in two frames of which one is shown. setTipoOggetto chooses the frame, and its letter
 * also steers loading and saving, so it has to be set before Carica or SalvaOggetto runs.
 * Init_Combo and Carica_Variabili refill the lists and drop any selection, so a stored row is
 * loaded after them. OK checks the fields, writes the row, copies an image into the company's
 * folder and hands the new list line to FormPadre. Cancel just closes, because the choosers change
 * nothing but the fields on the window.
 */
#include "frmStampeParametricheComando.h"
#include "ColoriMemorizzati.h"
#include "Contesto.h"
#include "ControlliStampeParametriche.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "fonts.h"
#include "frmStampeParametriche.h"
#include "modRete.h"
#include "modStampeParametriche.h"
#include "prompter.h"
#include "sistema.h"
#include "vb.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListView>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace printing::parametriche;
using ModFormattazioneCampi::ConvertiNumero;

namespace {

// &HBBGGRR and back.
QColor colore(long c) { return FunzioniComuni::ColoreDisegnato(c); }
// Red goes in the lowest byte, green in the second, blue in the third: red 255, green 128, blue 0
// gives 255 + 128 * 256 = 33023.
long valoreColore(const QColor &c) { return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16); }

// Takes the condition as a flag, so that cmbComando_Click can state for each control which element
// types use it.
void abilita(QWidget *w, bool si)
{
    if (si)
        FunzioniComuni::AbilitaPerTipo(*w);
    else
        FunzioniComuni::DisabilitaPerTipo(*w);
}

// Gives `seNull` in place of a Null, so a row without a font name or size shows the same defaults
// as a new element. Anything else is returned as its text.
QString testoCampo(const dao::Recordset &rs, const QString &campo, const QString &seNull = {})
{
    const vb::Variant v = rs(campo).Value();
    return v.isNull() ? seNull : v.toString();
}

// The font of a frame on two rows of its grid from `riga`: name and chooser,
// size, bold and italic.
struct ControlliCarattere {
    QLineEdit *nome;
    QPushButton *sfoglia;
    QLineEdit *dimensione;
    QCheckBox *grassetto, *italico;
};
// Fills rows `riga` and `riga` + 1, so the caller must keep both free: the variable frame passes 4
// and goes on at 6, the graphic frame passes 5 and ends at 6. The labels take the grid's parent as
// their own, so the grid must already be installed on its frame. `grafico` changes only the object
// names of the labels.
void righeCarattere(QGridLayout *griglia, int riga, const ControlliCarattere &c, bool grafico)
{
    QWidget *cornice = griglia->parentWidget();
    griglia->addWidget(Etichetta(cornice, grafico ? "lblCarattereG" : "lblCarattere", QStringLiteral("Carattere")), riga, 0);
    griglia->addWidget(c.nome, riga, 1, 1, 2);
    griglia->addWidget(c.sfoglia, riga, 3);
    griglia->addWidget(Etichetta(cornice, grafico ? "lblDimensioneG" : "lblDimensione", QStringLiteral("Dimensione")), riga + 1, 0);
    griglia->addWidget(c.dimensione, riga + 1, 1);
    griglia->addWidget(c.grassetto, riga + 1, 2);
    griglia->addWidget(c.italico, riga + 1, 3);
}

} // namespace

// Creates both frames whatever the element will be, and leaves them hidden until setTipoOggetto
// shows one. The lists are still empty here: Init_Combo and Carica_Variabili fill them.
frmStampeParametricheComando::frmStampeParametricheComando() : Form(QStringLiteral("frmStampeParametricheComando"))
{
    setCaption(QStringLiteral("Oggetto stampe parametriche"));
    txtTabella = CampoTesto(this, "txtTabella");
    // The layout name and the number together are the key SalvaOggetto looks the row up by, so the
    // user can neither type in these two fields nor tab to them.
    txtTabella->setReadOnly(true);
    txtTabella->setFocusPolicy(Qt::NoFocus);
    txtContatore = CampoTesto(this, "txtContatore");
    txtContatore->setReadOnly(true);
    txtContatore->setFocusPolicy(Qt::NoFocus);

    fraVariabile = new QGroupBox(QStringLiteral("Variabile"), this);
    fraVariabile->setObjectName(QStringLiteral("fraVariabile"));
    cmbVariabile = new QComboBox(fraVariabile);
    cmbVariabile->setObjectName(QStringLiteral("cmbVariabile"));
    cmbVariabile->setMinimumContentsLength(24);
    txtTipoStampa = CampoTesto(fraVariabile, "txtTipoStampa");
    txtTipoStampa->setReadOnly(true);
    chkCampoCorpo = Casella(fraVariabile, "chkCampoCorpo", QStringLiteral("Campo del corpo documento"));
    forms::eventi(chkCampoCorpo).Click = [this] { chkCampoCorpo_Click(); };
    txtX = CampoDecimali3(fraVariabile, "txtX");
    txtY = CampoDecimali3(fraVariabile, "txtY");
    txtCarattere = CampoTesto(fraVariabile, "txtCarattere");
    txtCarattere->setText(QStringLiteral("Courier New"));
    cmdSfogliaCarattere = Pulsante(fraVariabile, "cmdSfogliaCarattere", QStringLiteral("..."), [this] { cmdSfogliaCarattere_Click(); });
    txtDimensione = CampoCifre(fraVariabile, "txtDimensione");
    txtDimensione->setText(QStringLiteral("9"));
    chkGrassetto = Casella(fraVariabile, "chkGrassetto", QStringLiteral("Grassetto"));
    chkItalico = Casella(fraVariabile, "chkItalico", QStringLiteral("Italico"));
    cmbAllineamento = new QComboBox(fraVariabile);
    cmbAllineamento->setObjectName(QStringLiteral("cmbAllineamento"));
    forms::eventi(cmbAllineamento).Click = [this] { cmbAllineamento_Click(); };
    lblLunghezza = Etichetta(fraVariabile, "lblLunghezza", QStringLiteral("Lunghezza campo"));
    txtLunghezza = CampoCifre(fraVariabile, "txtLunghezza");
    cmbMaschera = new QComboBox(fraVariabile);
    cmbMaschera->setObjectName(QStringLiteral("cmbMaschera"));
    // The masks in the list are suggestions: any other can be typed, and SalvaOggetto stores the
    // text as it stands. NoInsert keeps typed masks from being added to the list.
    cmbMaschera->setEditable(true);
    cmbMaschera->setInsertPolicy(QComboBox::NoInsert);

    auto *v = new QGridLayout(fraVariabile);
    v->addWidget(Etichetta(fraVariabile, "lblVariabile", QStringLiteral("Nome variabile")), 0, 0);
    v->addWidget(cmbVariabile, 0, 1, 1, 3);
    v->addWidget(Etichetta(fraVariabile, "lblTipoStampa", QStringLiteral("Tipo di stampa")), 1, 0);
    v->addWidget(txtTipoStampa, 1, 1, 1, 3);
    v->addWidget(chkCampoCorpo, 2, 0, 1, 4);
    v->addWidget(Etichetta(fraVariabile, "lblX", QStringLiteral("X")), 3, 0);
    v->addWidget(txtX, 3, 1);
    v->addWidget(Etichetta(fraVariabile, "lblY", QStringLiteral("Y")), 3, 2);
    v->addWidget(txtY, 3, 3);
    righeCarattere(v, 4, {txtCarattere, cmdSfogliaCarattere, txtDimensione, chkGrassetto, chkItalico}, false);
    v->addWidget(Etichetta(fraVariabile, "lblAllineamento", QStringLiteral("Allineamento")), 6, 0);
    v->addWidget(cmbAllineamento, 6, 1);
    v->addWidget(lblLunghezza, 6, 2);
    v->addWidget(txtLunghezza, 6, 3);
    v->addWidget(Etichetta(fraVariabile, "lblMaschera", QStringLiteral("Maschera output")), 7, 0);
    v->addWidget(cmbMaschera, 7, 1, 1, 3);

    fraElementoGrafico = new QGroupBox(QStringLiteral("Elemento grafico"), this);
    fraElementoGrafico->setObjectName(QStringLiteral("fraElementoGrafico"));
    cmbComando = new QComboBox(fraElementoGrafico);
    cmbComando->setObjectName(QStringLiteral("cmbComando"));
    forms::eventi(cmbComando).Click = [this] { cmbComando_Click(); };
    txtX1 = CampoDecimali3(fraElementoGrafico, "txtX1");
    txtY1 = CampoDecimali3(fraElementoGrafico, "txtY1");
    txtX2 = CampoDecimali3(fraElementoGrafico, "txtX2");
    txtY2 = CampoDecimali3(fraElementoGrafico, "txtY2");
    lblX2 = Etichetta(fraElementoGrafico, "lblX2", QStringLiteral("X2"));
    lblY2 = Etichetta(fraElementoGrafico, "lblY2", QStringLiteral("Y2"));
    picColoreRiempimenti = Etichetta(fraElementoGrafico, "picColoreRiempimenti", QString());
    picColoreRiempimenti->setFrameShape(QFrame::Box);
    // The label serves as the colour swatch: without a filled background the Window colour set by
    // ImpostaColoreRiempimento would not show.
    picColoreRiempimenti->setAutoFillBackground(true);
    picColoreRiempimenti->setMinimumSize(40, 20);
    picColoreRiempimenti->setCursor(Qt::PointingHandCursor);
    forms::eventi(picColoreRiempimenti).Click = [this] { picColoreRiempimenti_Click(); };
    lblTesto = Etichetta(fraElementoGrafico, "lblTesto", QString());
    txtTesto = CampoTesto(fraElementoGrafico, "txtTesto");
    cmdSfoglia = Pulsante(fraElementoGrafico, "cmdSfoglia", QStringLiteral("..."), [this] { cmdSfoglia_Click(); });
    txtCarattereG = CampoTesto(fraElementoGrafico, "txtCarattereG");
    txtCarattereG->setText(QStringLiteral("Courier New"));
    cmdSfogliaCarattereG = Pulsante(fraElementoGrafico, "cmdSfogliaCarattereG", QStringLiteral("..."),
                                    [this] { cmdSfogliaCarattereG_Click(); });
    txtDimensioneG = CampoCifre(fraElementoGrafico, "txtDimensioneG");
    txtDimensioneG->setText(QStringLiteral("9"));
    chkGrassettoG = Casella(fraElementoGrafico, "chkGrassettoG", QStringLiteral("Grassetto"));
    chkItalicoG = Casella(fraElementoGrafico, "chkItalicoG", QStringLiteral("Italico"));

    auto *g = new QGridLayout(fraElementoGrafico);
    g->addWidget(Etichetta(fraElementoGrafico, "lblComando", QStringLiteral("Comando")), 0, 0);
    g->addWidget(cmbComando, 0, 1, 1, 3);
    g->addWidget(Etichetta(fraElementoGrafico, "lblX1", QStringLiteral("X1")), 1, 0);
    g->addWidget(txtX1, 1, 1);
    g->addWidget(Etichetta(fraElementoGrafico, "lblY1", QStringLiteral("Y1")), 1, 2);
    g->addWidget(txtY1, 1, 3);
    g->addWidget(lblX2, 2, 0);
    g->addWidget(txtX2, 2, 1);
    g->addWidget(lblY2, 2, 2);
    g->addWidget(txtY2, 2, 3);
    g->addWidget(Etichetta(fraElementoGrafico, "lblColore", QStringLiteral("Colore riempim.")), 3, 0);
    g->addWidget(picColoreRiempimenti, 3, 1);
    g->addWidget(lblTesto, 4, 0);
    g->addWidget(txtTesto, 4, 1, 1, 2);
    g->addWidget(cmdSfoglia, 4, 3);
    righeCarattere(g, 5, {txtCarattereG, cmdSfogliaCarattereG, txtDimensioneG, chkGrassettoG, chkItalicoG}, true);

    cmdOk = Pulsante(this, "cmdOk", QStringLiteral("OK"), [this] { cmdOk_Click(); });
    cmdAnnulla = Pulsante(this, "cmdAnnulla", QStringLiteral("Annulla"), [this] { cmdAnnulla_Click(); });
    auto *l = new QGridLayout(this);
    l->addWidget(Etichetta(this, "lblTabella", QStringLiteral("Stampa")), 0, 0);
    l->addWidget(txtTabella, 0, 1);
    l->addWidget(Etichetta(this, "lblContatore", QStringLiteral("Numero")), 0, 2);
    l->addWidget(txtContatore, 0, 3);
    l->addWidget(fraVariabile, 1, 0, 1, 4);
    l->addWidget(fraElementoGrafico, 2, 0, 1, 4);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOk);
    pulsanti->addWidget(cmdAnnulla);
    l->addLayout(pulsanti, 3, 0, 1, 4);
    // Neither frame is right until the type is known, so the window starts with both hidden.
    fraVariabile->hide();
    fraElementoGrafico->hide();
    // Starts from black, which also brings the swatch in line with the stored number before any
    // row is loaded.
    ImpostaColoreRiempimento(0);
}

void frmStampeParametricheComando::Form_Load()
{
    FunzioniComuni::CentraForm(*this);
    Init_Combo();
}

// "V" shows the variable frame and "G" the graphic one; another value is remembered but leaves the
// frames as they are. Carica ignores such a value, whereas SalvaOggetto treats whatever is not "V"
// as a graphic element.
void frmStampeParametricheComando::setTipoOggetto(const QString &tipo)
{
    tipoOggetto_ = tipo;
    if (tipo == QLatin1String("V")) {
        fraVariabile->show();
        fraElementoGrafico->hide();
    } else if (tipo == QLatin1String("G")) {
        fraVariabile->hide();
        fraElementoGrafico->show();
    }
    // The two frames differ in height, so the window is fitted again to the one now visible.
    adjustSize();
}

// Changes the number and the swatch together. The number is what gets saved, not the colour read
// back from the label, so a loaded value that the user does not touch is written back unchanged.
void frmStampeParametricheComando::ImpostaColoreRiempimento(long c)
{
    coloreRiempimento_ = c;
    QPalette p = picColoreRiempimenti->palette();
    p.setColor(QPalette::Window, colore(c));
    picColoreRiempimenti->setPalette(p);
}

// Puts the fixed lists back to their starting state: LINEA, no alignment, no mask. Whatever was
// selected before is lost, so it has to run before Carica.
void frmStampeParametricheComando::Init_Combo()
{
    cmbComando->clear();
    cmbComando->addItems({QStringLiteral("LINEA"), QStringLiteral("RETTANGOLO"), QStringLiteral("REGIONE"), QStringLiteral("TESTO"),
                          QStringLiteral("IMMAGINE")});
    cmbComando->setCurrentIndex(0);
    // Called directly so that the enabled fields match the first type at once, whether or not
    // setting the index raises the click.
    cmbComando_Click();
    cmbAllineamento->clear();
    const QStringList allineamenti = {QStringLiteral("Non specificato"), QStringLiteral("Sinistra"), QStringLiteral("Destra"),
                                      QStringLiteral("Centrato")};
    // Each entry carries its stored code as item data: "Destra" is saved as 2. allineamento()
    // reads that data and not the position, which lets Carica append codes that are not in this
    // list.
    for (int i = 0; i < allineamenti.size(); ++i)
        cmbAllineamento->addItem(allineamenti[i], i);
    cmbAllineamento->setCurrentIndex(0);
    cmbAllineamento_Click();
    cmbMaschera->clear();
    cmbMaschera->addItems({QStringLiteral("##,###,###,##0"), QStringLiteral("##,###,###,##0.0"), QStringLiteral("##,###,###,##0.00"),
                           QStringLiteral("##,###,###,##0.000"), QStringLiteral("##,###,###,##0.0000"),
                           QStringLiteral("##,###,###,##0.00000")});
    // A new variable starts without a mask: filling the combo would otherwise leave the first one
    // selected.
    cmbMaschera->setCurrentIndex(-1);
    cmbMaschera->setEditText(QString());
}

// Offers the variables that belong to the layout's type of print. The list is emptied first, so
// Carica has to come afterwards to select the stored name.
void frmStampeParametricheComando::Carica_Variabili(const QString &NomeStampa)
{
    const vb::Variant tipo = modStampeParametriche::LeggiAttributoStampa(NomeStampa, QStringLiteral("TipoStampa"), 0);
    // -1 stands for a type that cannot be read as a number. It is set again after a failed
    // conversion, so the query does not depend on what the attempt left in `t`.
    double t = -1;
    if (!vb::TryCDbl(tipo, t))
        t = -1;
    cmbVariabile->clear();
    {
        // The inner block ends the recordset's life before the locks are released below.
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT [NomeCampo] FROM [Stampe parametriche campi disponibili] WHERE [TipoStampa] = ? "
                           "ORDER BY [NomeCampo]"),
            dao::dbOpenSnapshot, 0, {t});
        for (; !rs.Eof(); rs.MoveNext())
            cmbVariabile->addItem(rs(QStringLiteral("NomeCampo")).Value().toString());
        rs.Close();
    }
    modRete::RilasciaBlocchiDB();
    // A new element starts on the first name in alphabetical order; with no names for this type
    // the combo stays empty.
    if (cmbVariabile->count() > 0)
        cmbVariabile->setCurrentIndex(0);
    static const char *const kTipi[] = {"0 = Documenti di trasporto", "1 = Fatture", "2 = Ordini/Impegni"};
    // The comparison guards the array index: 1 shows "1 = Fatture", while 3, 1.5 or -1 show "X =
    // Generica". Only this text falls back; the query above still used the value itself.
    txtTipoStampa->setText(t == 0 || t == 1 || t == 2 ? QString::fromLatin1(kTipi[int(t)]) : QStringLiteral("X = Generica"));
}

// Enables the fields that the chosen type uses and renames those whose meaning changes with it.
// Disabled fields keep their contents, and SalvaOggetto writes them all the same.
void frmStampeParametricheComando::cmbComando_Click()
{
    const QString k = cmbComando->currentText();
    const bool linea = k == QLatin1String("LINEA") || k == QLatin1String("RETTANGOLO");
    const bool regione = k == QLatin1String("REGIONE"), testo = k == QLatin1String("TESTO"), immagine = k == QLatin1String("IMMAGINE");
    // A type that is not one of the five, which Carica may have added from a stored row, leaves
    // the labels and enabled fields as the previous choice set them.
    if (!linea && !regione && !testo && !immagine)
        return;
    // For an image the second pair of fields holds a width and a height instead of a corner, yet
    // it is still saved in the columns X2 and Y2.
    lblX2->setText(immagine ? QStringLiteral("Largh.") : QStringLiteral("X2"));
    lblY2->setText(immagine ? QStringLiteral("Altez.") : QStringLiteral("Y2"));
    // A text is placed by its first point alone, so it needs no second pair.
    abilita(txtX2, !testo);
    abilita(txtY2, !testo);
    for (QWidget *w : std::initializer_list<QWidget *>{txtCarattereG, cmdSfogliaCarattereG, txtDimensioneG, chkGrassettoG, chkItalicoG})
        abilita(w, testo);
    picColoreRiempimenti->setEnabled(regione);
    // One field and one column serve two purposes: the words of a TESTO or the file path of an
    // IMMAGINE.
    abilita(txtTesto, testo || immagine);
    lblTesto->setText(testo ? QStringLiteral("Testo") : immagine ? QStringLiteral("File") : QString());
    abilita(lblTesto, testo || immagine);
    abilita(cmdSfoglia, immagine);
}

// Without an alignment the length is emptied as well as disabled, so an old length is not saved
// with it. This is why Carica calls it before filling in the stored length.
void frmStampeParametricheComando::cmbAllineamento_Click()
{
    const bool specificato = allineamento() != 0;
    if (!specificato)
        txtLunghezza->clear();
    abilita(txtLunghezza, specificato);
    lblLunghezza->setEnabled(specificato);
}

// With no current entry the data is invalid and converts to 0, the same code as "Non specificato".
int frmStampeParametricheComando::allineamento() const { return cmbAllineamento->currentData().toInt(); }

void frmStampeParametricheComando::chkCampoCorpo_Click()
{
    // A body variable's place comes from the layout's body; its Y is kept.
    abilita(txtY, !chkCampoCorpo->isChecked());
}

// Shows the row `rs` stands on; it neither moves nor closes the recordset. Only the columns of the
// current type are read, because the two tables have different ones.
void frmStampeParametricheComando::Carica(const dao::Recordset &rs)
{
    txtTabella->setText(testoCampo(rs, QStringLiteral("NomeStampa")));
    txtContatore->setText(testoCampo(rs, QStringLiteral("Contatore")));
    if (tipoOggetto_ == QLatin1String("V")) {
        // A stored name the catalogue does not offer is shown and kept.
        const QString nome = testoCampo(rs, QStringLiteral("NomeCampo"));
        // The match is exact, case included: a stored name that differs from the catalogue only in
        // its capitals is added as its own entry, and so is saved back as it was.
        int i = cmbVariabile->findText(nome, Qt::MatchExactly);
        if (i < 0) {
            cmbVariabile->addItem(nome);
            i = cmbVariabile->count() - 1;
        }
        cmbVariabile->setCurrentIndex(i);
        txtX->setText(DueDecimali(rs(QStringLiteral("x")).Value()));
        txtY->setText(DueDecimali(rs(QStringLiteral("Y")).Value()));
        chkCampoCorpo->setChecked(rs(QStringLiteral("CampoCorpo")).Value().toBool());
        // Called directly so that the Y field is enabled or disabled to suit the loaded box,
        // without counting on setChecked to raise the click.
        chkCampoCorpo_Click();
        chkGrassetto->setChecked(rs(QStringLiteral("Grassetto")).Value().toBool());
        chkItalico->setChecked(rs(QStringLiteral("Italico")).Value().toBool());
        txtCarattere->setText(testoCampo(rs, QStringLiteral("NomeCarattere"), QStringLiteral("Courier New")));
        txtDimensione->setText(testoCampo(rs, QStringLiteral("Dimensione"), QStringLiteral("9")));
        // An alignment the list does not have is shown by its number and kept.
        const int a = rs(QStringLiteral("Allineamento")).Value().toInt();
        // Searches the item data, not the text. A stored 7 finds nothing, gets an entry "7" with
        // data 7, and allineamento() then gives 7 back when the row is saved.
        int voce = cmbAllineamento->findData(a);
        if (voce < 0) {
            cmbAllineamento->addItem(QString::number(a), a);
            voce = cmbAllineamento->count() - 1;
        }
        cmbAllineamento->setCurrentIndex(voce);
        cmbAllineamento_Click();
        // Has to follow cmbAllineamento_Click, which empties this field when the alignment is 0:
        // in this order a stored length is still shown for such a row.
        txtLunghezza->setText(testoCampo(rs, QStringLiteral("Lunghezza")));
        cmbMaschera->setEditText(testoCampo(rs, QStringLiteral("Maschera")));
    } else if (tipoOggetto_ == QLatin1String("G")) {
        const QString tipo = testoCampo(rs, QStringLiteral("TipoOggetto"));
        // This match ignores case, unlike the one for variable names: a stored "linea" selects
        // "LINEA", and the next save writes it in capitals.
        int i = cmbComando->findText(tipo, Qt::MatchFixedString);
        if (i < 0) {
            cmbComando->addItem(tipo);
            i = cmbComando->count() - 1;
        }
        cmbComando->setCurrentIndex(i);
        // Sets up the fields for the type before their values are filled in below. For a type just
        // added it returns without changing anything.
        cmbComando_Click();
        txtX1->setText(DueDecimali(rs(QStringLiteral("X1")).Value()));
        txtY1->setText(DueDecimali(rs(QStringLiteral("Y1")).Value()));
        txtX2->setText(DueDecimali(rs(QStringLiteral("X2")).Value()));
        txtY2->setText(DueDecimali(rs(QStringLiteral("Y2")).Value()));
        ImpostaColoreRiempimento(long(rs(QStringLiteral("ColoreRiempimento")).Value().toLongLong()));
        txtTesto->setText(testoCampo(rs, QStringLiteral("Testo")));
        txtCarattereG->setText(testoCampo(rs, QStringLiteral("NomeCarattere"), QStringLiteral("Courier New")));
        txtDimensioneG->setText(testoCampo(rs, QStringLiteral("Dimensione"), QStringLiteral("9")));
        chkGrassettoG->setChecked(rs(QStringLiteral("Grassetto")).Value().toBool());
        chkItalicoG->setChecked(rs(QStringLiteral("Italico")).Value().toBool());
    }
}

// ---- choosers ------------------------------------------------------------------------

void frmStampeParametricheComando::cmdSfoglia_Click()
{
    QFileDialog dlgSfoglia(this);
    dlgSfoglia.setObjectName(QStringLiteral("dlgSfoglia"));
    dlgSfoglia.setOption(QFileDialog::DontUseNativeDialog);
    dlgSfoglia.setFileMode(QFileDialog::ExistingFile);
    dlgSfoglia.setNameFilters({QStringLiteral("Tutti Files (*.*)"), QStringLiteral("File bmp (*.bmp)"), QStringLiteral("File wmf (*.wmf)")});
    dlgSfoglia.selectNameFilter(QStringLiteral("File bmp (*.bmp)"));
    if (dlgSfoglia.exec() != QDialog::Accepted || dlgSfoglia.selectedFiles().isEmpty())
        return;
    // Takes just the path. The picture itself is copied when the element is saved, so a cancelled
    // edit leaves no file behind.
    txtTesto->setText(dlgSfoglia.selectedFiles().constFirst());
}

void frmStampeParametricheComando::picColoreRiempimenti_Click()
{
    // cmbComando_Click enables the swatch for REGIONE alone, so for the other types a click opens
    // nothing.
    if (!picColoreRiempimenti->isEnabled())
        return;
    QColorDialog dlgSfoglia(colore(coloreRiempimento_), this);
    dlgSfoglia.setObjectName(QStringLiteral("dlgSfoglia"));
    dlgSfoglia.setOption(QColorDialog::DontUseNativeDialog);
    if (dlgSfoglia.exec() != QDialog::Accepted || !dlgSfoglia.selectedColor().isValid())
        return;
    // Goes back through the byte order of the tables, so the number to save and the swatch change
    // together.
    ImpostaColoreRiempimento(valoreColore(dlgSfoglia.selectedColor()));
}

namespace {

// The dialog finds the style to open on by its name, which Qt would make up
// in the user's language ("Normale", "Grassetto") and find among none of the
// family's own, falling back to the first: it is given the name the family
// itself gives the font's weight and slant.
QString stileDellaFamiglia(const QFont &carattere)
{
    const QFontInfo info(carattere);
    // A family that is not installed has no styles to list, so the one Qt really uses in its place
    // is searched.
    const QString famiglia = QFontDatabase::hasFamily(carattere.family()) ? carattere.family() : info.family();
    const QStringList stili = QFontDatabase::styles(famiglia);
    // The name of the font actually resolved is the best answer when the family lists it. The
    // search below is needed only when it does not.
    if (stili.contains(info.styleName()))
        return info.styleName();
    // Among the styles with the same bold and italic flags the nearest weight wins. For a bold
    // font (700), styles of weight 600, 700 and 900 are 100, 0 and 200 away, so the second is
    // taken.
    const int peso = carattere.bold() ? QFont::Bold : QFont::Normal;
    QString scelto;
    int distanza = 0;
    for (const QString &stile : stili) {
        const QFont f = QFontDatabase::font(famiglia, stile, 10);
        if (f.bold() != carattere.bold() || f.italic() != carattere.italic())
            continue;
        const int d = qAbs(f.weight() - peso);
        // The null test accepts the first candidate whatever its distance, and the strict
        // comparison keeps the earlier of two equally near styles.
        if (scelto.isNull() || d < distanza) {
            scelto = stile;
            distanza = d;
        }
    }
    // Null when no style of the family has the wanted bold and italic flags.
    return scelto;
}

// A family the machine lists under several foundries appears in the dialog
// as "URW Bookman [urw]": the first such entry stands for the family, so
// that the dialog opens on it; a family listed plainly is itself.
QString famigliaDelDialogo(const QString &famiglia)
{
    const QStringList famiglie = QFontDatabase::families();
    // The whole list is checked for the plain name first, so an entry with a foundry cannot be
    // preferred to it.
    if (famiglie.contains(famiglia, Qt::CaseInsensitive))
        return famiglia;
    for (const QString &f : famiglie)
        if (f.section(QStringLiteral(" ["), 0, 0).compare(famiglia, Qt::CaseInsensitive) == 0)
            return f;
    // A name the machine does not list at all goes through unchanged, and Qt then picks the
    // substitute.
    return famiglia;
}

// The family as the layouts name it: without the foundry the dialog adds.
QString senzaFonderia(QString famiglia)
{
    // Anchored at the end, so only a closing bracket group goes, along with the blanks before it:
    // "URW Bookman [urw]" becomes "URW Bookman".
    static const QRegularExpression fonderia(QStringLiteral("\\s*\\[[^\\]]*\\]\\s*$"));
    return famiglia.remove(fonderia);
}

// Whether the user picked a style in the dialog's list himself, by the mouse
// or by the keys: the dialog changes the style on its own when the family
// changes, and that is no pick.
class StileScelto : public QObject {
public:
    // The dialog is the parent and deletes this object, so it is created with new, is never
    // deleted by hand, and must not be used once the dialog is gone.
    explicit StileScelto(QFontDialog &dialogo) : QObject(&dialogo)
    {
        // The lists of the family, the style and the size, in this order.
        if (QListView *stili = dialogo.findChildren<QListView *>().value(1)) {
            // Both need the filter: key presses reach the list itself, mouse presses its viewport.
            // If the dialog has fewer than two lists there is nothing to watch and `scelto` stays
            // false.
            stili->installEventFilter(this);
            stili->viewport()->installEventFilter(this);
        }
    }
    // Once true it stays true; sfogliaCarattere reads it after the dialog has closed.
    bool scelto = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            scelto = true;
        if (e->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent *>(e)->key();
            // Tab and Backtab merely move the focus, while Return, Enter and Escape close the
            // dialog, so none of them counts as a pick. Any other key does, and an earlier pick is
            // kept.
            scelto = scelto
                     || (tasto != Qt::Key_Tab && tasto != Qt::Key_Backtab && tasto != Qt::Key_Return && tasto != Qt::Key_Enter
                         && tasto != Qt::Key_Escape);
        }
        // Only watches: returning true would swallow the event, and the list would no longer
        // react.
        return false;
    }
};

} // namespace

void frmStampeParametricheComando::sfogliaCarattere(QLineEdit *nome, QLineEdit *dimensione, QCheckBox *grassetto, QCheckBox *italico)
{
    // The layouts name Windows fonts, printed with their stand-ins: the
    // dialog opens on the stand-in of the stored name, and that name stays
    // unless another family is picked.
    QFont attuale(famigliaDelDialogo(printer::resolveFamily(nome->text())));
    // Qt refuses a point size of 0 or less, so a size of 0 opens the dialog at 1.
    attuale.setPointSizeF(qMax(1.0, ConvertiNumero(dimensione->text())));
    attuale.setBold(grassetto->isChecked());
    attuale.setItalic(italico->isChecked());
    // Has to come after bold and italic are set, because the search for the style reads both.
    attuale.setStyleName(stileDellaFamiglia(attuale));
    QFontDialog dlgSfoglia(attuale, this);
    dlgSfoglia.setObjectName(QStringLiteral("dlgSfoglia"));
    dlgSfoglia.setOption(QFontDialog::DontUseNativeDialog);
    // Taken before the dialog runs: it may have settled on another family or style than the one
    // asked for, and the user's choice has to be compared with what was really shown.
    const QFont aperto = dlgSfoglia.currentFont();
    const StileScelto *stile = new StileScelto(dlgSfoglia);
    if (dlgSfoglia.exec() != QDialog::Accepted)
        return;                                  // a cancel changes nothing
    const QFont f = dlgSfoglia.selectedFont();
    // The stored family and style stay unless the user picked others: the
    // family the dialog opened on (under whichever foundry, or the one it
    // stood in with for a family it could not show) is the stored one.
    const bool altraFamiglia = senzaFonderia(f.family()).compare(senzaFonderia(aperto.family()), Qt::CaseInsensitive) != 0;
    if (altraFamiglia)
        nome->setText(senzaFonderia(f.family()));
    // The size is taken over on every accepted choice, as a whole number: 10.5 becomes 11. The
    // absolute value keeps a sign out of a field meant for digits, as Qt reports -1 for a font
    // sized in pixels.
    dimensione->setText(QString::number(qAbs(qRound(f.pointSizeF()))));
    // With the family unchanged, any difference in style must come from the user. With another
    // family the dialog may have moved the style by itself, so only a recorded pick counts;
    // otherwise the two boxes keep the stored bold and italic.
    const bool altroStile = stile->scelto
                            || (!altraFamiglia && (f.styleName() != aperto.styleName() || f.bold() != aperto.bold() || f.italic() != aperto.italic()));
    if (altroStile) {
        grassetto->setChecked(f.bold());
        italico->setChecked(f.italic());
    }
}

void frmStampeParametricheComando::cmdSfogliaCarattere_Click()
{
    sfogliaCarattere(txtCarattere, txtDimensione, chkGrassetto, chkItalico);
}

void frmStampeParametricheComando::cmdSfogliaCarattereG_Click()
{
    sfogliaCarattere(txtCarattereG, txtDimensioneG, chkGrassettoG, chkItalicoG);
}

// ---- saving ------------------------------------------------------------------------------

bool frmStampeParametricheComando::Verifica_campi_necessari()
{
    // An aligned variable needs a width to be aligned in. Graphic elements pass too, since
    // Init_Combo leaves the hidden alignment at 0 and loading a graphic row does not touch it.
    if (allineamento() != 0 && ConvertiNumero(txtLunghezza->text()) == 0) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Specificare una lunghezza per il campo da allineare."), forms::vbExclamation, Caption());
        FunzioniComuni::SelezionaTesto(*txtLunghezza);
        return false;
    }
    return true;
}

// Writes the row, then does what depends on it: the number field, the image copy and the line in
// the parent's list. Returns false only when the write failed, in which case none of those steps
// has run.
bool frmStampeParametricheComando::SalvaOggetto()
{
    const bool variabile = tipoOggetto_ == QLatin1String("V");
    // These are filled inside the write and used after it, once the recordset is closed.
    bool nuovo = false;
    long contatore = 0;
    QString riga, tipo;
    // Nothing is written when the engine refuses: the window stays open with what the user typed.
    const bool scritto = ScriviConMessaggio(Caption(), [&] {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            variabile ? modStampeParametriche::TabellaCampi() : modStampeParametriche::TabellaGrafica(), dao::dbOpenTable);
        // Seek works on the current index, which must be chosen first; the index on layout name
        // and number is called differently in the two tables.
        rs.Index(variabile ? QStringLiteral("KeyContatore") : QStringLiteral("PrimaryKey"));
        rs.Seek(QStringLiteral("="), {txtTabella->text(), qint64(ConvertiNumero(txtContatore->text()))});
        // The lookup, and not a flag from the caller, decides between adding and changing. The
        // answer is kept because the parent later appends a line for a new row and rewrites one
        // for an old row.
        nuovo = rs.NoMatch();
        if (nuovo)
            rs.AddNew();
        else
            rs.Edit();
        auto numero = [&](const char *campo, const QLineEdit *e) { rs(QString::fromLatin1(campo)) = ConvertiNumero(e->text()); };
        rs(QStringLiteral("NomeStampa")) = txtTabella->text();
        if (variabile) {
            rs(QStringLiteral("NomeCampo")) = cmbVariabile->currentText();
            numero("x", txtX);
            numero("Y", txtY);
            rs(QStringLiteral("CampoCorpo")) = chkCampoCorpo->isChecked();
            rs(QStringLiteral("NomeCarattere")) = txtCarattere->text();
            numero("Dimensione", txtDimensione);
            rs(QStringLiteral("Grassetto")) = chkGrassetto->isChecked();
            rs(QStringLiteral("Italico")) = chkItalico->isChecked();
            rs(QStringLiteral("Allineamento")) = allineamento();
            numero("Lunghezza", txtLunghezza);
            rs(QStringLiteral("Maschera")) = cmbMaschera->currentText();
        } else {
            tipo = cmbComando->currentText();
            rs(QStringLiteral("TipoOggetto")) = tipo;
            numero("X1", txtX1);
            numero("Y1", txtY1);
            numero("X2", txtX2);
            numero("Y2", txtY2);
            rs(QStringLiteral("ColoreRiempimento")) = qint64(coloreRiempimento_);
            rs(QStringLiteral("Testo")) = txtTesto->text();
            rs(QStringLiteral("NomeCarattere")) = txtCarattereG->text();
            numero("Dimensione", txtDimensioneG);
            rs(QStringLiteral("Grassetto")) = chkGrassettoG->isChecked();
            rs(QStringLiteral("Italico")) = chkItalicoG->isChecked();
        }
        rs.Update();
        // After an Update that added a row, DAO does not stand on it. Moving to the last modified
        // record is what makes the number of the new row readable on the next line.
        rs.Bookmark(rs.LastModified());
        contatore = long(rs(QStringLiteral("Contatore")).Value().toLongLong());
        riga = variabile ? RigaVariabile(contatore, cmbVariabile->currentText()) : RigaGrafica(contatore, tipo, txtTesto->text());
        rs.Close();
    });
    if (!scritto)
        return false;
    // From here on the window refers to the stored row, so another save would change that row
    // instead of adding a second.
    txtContatore->setText(QString::number(contatore));
    // The row is already written at this point: if the copy fails its message is shown, but the
    // element stays saved and the window closes as usual.
    if (!variabile && tipo == QLatin1String("IMMAGINE"))
        CreaCopiaInternaImmagine();
    // The window also works without a parent: the row is then saved and no list is updated. For a
    // variable `tipo` is still empty.
    if (FormPadre) {
        if (nuovo)
            FormPadre->AggiungiRiga(variabile, contatore, riga, tipo);
        else
            FormPadre->AggiornaRiga(variabile, contatore, riga, tipo);
    }
    return true;
}

// Keeps a copy of the picture in a folder of the active company. The element itself goes on naming
// the path the user chose, as txtTesto is not changed. Returns false when there is no path, no
// archive folder, or the copy failed.
bool frmStampeParametricheComando::CreaCopiaInternaImmagine()
{
    const auto &c = FunzioniComuni::Contesto();
    const QString testo = txtTesto->text();
    if (testo.isEmpty() || c.PercorsoArchiviAzienda.isEmpty())
        return false;
    QString cartella = FunzioniComuni::TogliBarraFinale(c.PercorsoArchiviAzienda) + QStringLiteral("/GraficaStampe/")
                       + c.CodiceAziendaAttiva;
    FunzioniComuni::CreaPercorso(cartella);
    const QString destinazione = (cartella + QLatin1Char('/') + FunzioniComuni::NomeFile(testo)).trimmed();
    // The chosen file is already the internal copy, so there is nothing to do.
    if (destinazione == testo)
        return true;
    // The copy takes the old one's place only once it is whole: a source that
    // cannot be read or a full volume leaves the old copy as it was.
    QString origine = testo.trimmed();
    // Paths may be stored with Windows separators; with forward slashes Qt can resolve them on the
    // other platforms too.
    origine.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Catches the same file reached by a different spelling or a link, which must not be copied
    // over itself. The canonical path of a missing file is empty, so two missing files would
    // compare as equal: the check that the target exists rules that out.
    if (QFileInfo(origine).canonicalFilePath() == QFileInfo(destinazione).canonicalFilePath() && QFileInfo::exists(destinazione))
        return true;
    if (sistema::CopiaFile(origine, destinazione))
        return true;
    FunzioniComuni::CursoreNormale();
    forms::MsgBox(QStringLiteral("Errore. Impossibile creare il file immagine ") + destinazione, forms::vbExclamation, Caption());
    return false;
}

// The window closes only after a successful write. A missing length or a refused write leaves it
// open with the user's input.
void frmStampeParametricheComando::cmdOk_Click()
{
    if (!Verifica_campi_necessari())
        return;
    if (SalvaOggetto())
        Unload();
}

void frmStampeParametricheComando::cmdAnnulla_Click() { Unload(); }
