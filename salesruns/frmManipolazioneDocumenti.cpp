/*
 * Lists the invoices and lets the user set or reset one of two stored flags on the selected one.
 * Loading the form fills the type combo and then the list, with fatture_ holding the records
 * behind the lines. Both flag buttons go through correggi, which asks, writes to the database and,
 * only if that succeeds, brings the record in memory and the text of the line up to date. The list
 * is therefore not read again after a change.
 */
#include "frmManipolazioneDocumenti.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "Shell.h"
#include "prompter.h"
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

frmManipolazioneDocumenti::frmManipolazioneDocumenti() : Form(u"frmManipolazioneDocumenti"_s)
{
    setCaption(u"Manipolazione documenti"_s);
    cmbTipoDocumento = new QComboBox(this);
    cmbTipoDocumento->setObjectName(u"cmbTipoDocumento"_s);
    // activated comes from a choice by the user, not from setCurrentIndex, so Form_Load calls the
    // handler itself for the first fill.
    connect(cmbTipoDocumento, &QComboBox::activated, this, [this] { cmbTipoDocumento_Click(); });
    QFont fisso(u"Courier New"_s, 9);
    fisso.setStyleHint(QFont::TypeWriter);
    fisso.setFamilies({u"Courier New"_s, u"Liberation Mono"_s});
    lblTestata = shell::etichetta(this, "lblTestata", QString());
    lblTestata->setFont(fisso);
    lstDocumenti = new QListWidget(this);
    lstDocumenti->setObjectName(u"lstDocumenti"_s);
    lstDocumenti->setFont(fisso);
    lstDocumenti->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for 76 characters; with a fixed-width font the width of one digit holds for any
    // character, and the heading stays above its columns.
    lstDocumenti->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QString(76, u'0')));
    lblTestata->setIndent(lstDocumenti->frameWidth() + 3);   // over the list's first column
    cmdVariaGenScad = shell::pulsante(this, "cmdVariaGenScad", u"Varia Gen.Scad."_s, [this] { cmdVariaGenScad_Click(); });
    cmdVariaContabilizzata = shell::pulsante(this, "cmdVariaContabilizzata", u"Varia Contabilizz."_s,
                                             [this] { cmdVariaContabilizzata_Click(); });
    // Each changes the stored document: once per press.
    for (QPushButton *b : {cmdVariaGenScad, cmdVariaContabilizzata})
        forms::ComandoUnaVolta(b);
    cmdEsci = shell::pulsante(this, "cmdEsci", u"Esci"_s, [this] { cmdEsci_Click(); });

    auto *tipo = new QHBoxLayout;
    tipo->addWidget(shell::etichetta(this, "lblTipoDocumento", u"Tipo documento"_s));
    tipo->addWidget(cmbTipoDocumento);
    tipo->addStretch();
    auto *tutto = new QVBoxLayout(this);
    tutto->addLayout(tipo);
    tutto->addWidget(lblTestata);
    tutto->addWidget(lstDocumenti);
    tutto->addLayout(shell::pulsantiADestra({cmdVariaGenScad, cmdVariaContabilizzata, cmdEsci}));
}

void frmManipolazioneDocumenti::Form_Load()
{
    FunzioniComuni::PosizionaForm(*this);
    InitCombo();
    cmbTipoDocumento_Click();
}

void frmManipolazioneDocumenti::InitCombo()
{
    cmbTipoDocumento->clear();
    cmbTipoDocumento->addItem(u"Fatture"_s);
    cmbTipoDocumento->setCurrentIndex(0);
}

void frmManipolazioneDocumenti::cmbTipoDocumento_Click()
{
    if (cmbTipoDocumento->currentIndex() == 0)
        CaricaFatture();
}

void frmManipolazioneDocumenti::CaricaFatture()
{
    lstDocumenti->clear();
    lblTestata->setText(ManipolazioneDocumenti::Testata());
    FunzioniComuni::CursoreAttesa();
    // Replaced together with the cleared list, since the lines carry positions in this vector.
    fatture_ = ManipolazioneDocumenti::Fatture();
    FunzioniComuni::CursoreNormale();
    if (fatture_.isEmpty()) {
        forms::Beep();
        forms::MsgBox(u"Archivio vuoto."_s, forms::vbExclamation, Caption());
        return;
    }
    for (qsizetype i = 0; i < fatture_.size(); ++i) {
        auto *item = new QListWidgetItem(ManipolazioneDocumenti::RigaElenco(fatture_[i]), lstDocumenti);
        // The line remembers its position in fatture_, which correggi uses to get back to the
        // record.
        item->setData(Qt::UserRole, qlonglong(i));
    }
}

// elaborata picks the flag throughout: true for "contabilizzata", false for "Generato scadenze",
// which is stored in the field Stampata.
void frmManipolazioneDocumenti::correggi(bool elaborata)
{
    QListWidgetItem *item = lstDocumenti->currentItem();
    // A current line can be unselected, so both are checked before anything is changed.
    if (!item || !item->isSelected())
        return;
    // A reference, so that the flag set further down lands in fatture_ itself and not in a copy.
    ManipolazioneDocumenti::Fattura &f = fatture_[item->data(Qt::UserRole).toLongLong()];
    const QString data = f.data.isValid() ? f.data.toString(u"dd/MM/yyyy"_s) : QString();
    forms::Beep();
    // Number 12 with series "A " reads "Fattura n. 12A del" and the date; an invalid date leaves
    // that place empty.
    const int risposta = forms::MsgBox(u"Fattura n. "_s + QString::number(f.numero) + f.serie.trimmed() + u" del "_s + data
                                           + u"\r\r"_s
                                           + (elaborata ? u"Fattura contabilizzata?"_s : u"Generato scadenze?"_s),
                                       forms::vbQuestion | forms::vbYesNoCancel, Caption());
    // Only Cancel leaves the flag alone; No is an answer too and writes it as false.
    if (risposta == forms::vbCancel)
        return;
    const bool si = risposta == forms::vbYes;
    const bool scritto = elaborata ? ManipolazioneDocumenti::ImpostaCampoFatturaElaborata(f.numero, f.serie, si)
                                   : ManipolazioneDocumenti::ImpostaCampoFatturaStampata(f.numero, f.serie, si);
    // An invoice deleted meanwhile: nothing was written and the line stays as it was.
    if (!scritto) {
        forms::Beep();
        return;
    }
    (elaborata ? f.elaborata : f.stampata) = si;
    // The flag is one character of the fixed-column line. The column constants count from 1 and
    // QString from 0, so column 70 would be position 69; the line must reach that column.
    QString riga = item->text();
    riga[(elaborata ? ManipolazioneDocumenti::kColonnaElaborata : ManipolazioneDocumenti::kColonnaStampata) - 1] =
        si ? u'1' : u'0';
    item->setText(riga);
}

void frmManipolazioneDocumenti::cmdVariaGenScad_Click() { correggi(false); }
void frmManipolazioneDocumenti::cmdVariaContabilizzata_Click() { correggi(true); }
void frmManipolazioneDocumenti::cmdEsci_Click() { Unload(); }
