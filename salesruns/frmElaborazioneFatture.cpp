/*
 * Collects the settings, date range and options for passing invoices to the accounting program,
 * checks them and starts the run. The constructor makes one text box for each entry of
 * ElaborazioneFatture::Riferimenti(), and the same table later drives loading, saving and
 * collecting the values, with the boxes found by name through campi_. Loading fills the boxes from
 * the stored settings and closing writes them back, whether or not a run took place. OK goes
 * through Verifica_campi_obbligatori, then parametri(), then ElaborazioneFatture::Esegui. That
 * order matters, because parametri() reads the dates without testing them again.
 */
#include "frmElaborazioneFatture.h"
#include "Campi.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniServizi.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "prompter.h"
#include "vb.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

namespace {

const QString kTitoloElaborazioneFatture = u"Elaborazione fatture"_s;
const QString kObbligatorioElaborazioneFatture = u"Campo obbligatorio."_s;

// The settings the run needs, in the order they are checked.
const char *const kObbligatori[] = {
    "txtCausaleIncassi", "txtCausaleFatture", "txtCausaleNoteCredito", "txtCassa", "txtCausaleOmaggi",
    "txtImponibileOmaggi", "txtIvaOmaggi", "txtClienti", "txtRicaviStandard", "txtRicaviAccessori", "txtFileGenerato",
};

// The button has an icon and no caption, so the tooltip is the only text that tells the user what
// it does. The icon comes from the parent's style and follows the look of the platform.
QPushButton *pulsanteImmagine(QWidget *parent, const char *nome, QStyle::StandardPixmap immagine,
                              const QString &suggerimento, std::function<void()> click)
{
    QPushButton *b = shell::pulsante(parent, nome, QString(), std::move(click));
    b->setIcon(parent->style()->standardIcon(immagine));
    b->setIconSize(QSize(32, 32));
    b->setToolTip(suggerimento);
    return b;
}

} // namespace

frmElaborazioneFatture::frmElaborazioneFatture() : Form(u"frmElaborazioneFatture"_s)
{
    setCaption(kTitoloElaborazioneFatture);
    auto *griglia = new QGridLayout;
    int riga = 0;
    // A positive lunghezza limits the characters and fixes the width: 6 gives 6 * 12 + 16 = 88
    // pixels in one column. With 0 the box takes up to 255 characters, spans three columns and is
    // free to stretch.
    for (const ElaborazioneFatture::Riferimento &r : ElaborazioneFatture::Riferimenti()) {
        const QString nome = QString::fromLatin1(r.campo);
        // "Valore riferimento" holds 255 characters.
        const int lunghezza = r.lunghezza > 0 ? r.lunghezza : 255;
        QLineEdit *e = r.suggerimento ? shell::campoTesto(this, nome, lunghezza, QString::fromUtf8(r.suggerimento))
                                      : shell::campoTesto(this, nome, lunghezza);
        // The label's name swaps the three-letter prefix of the field: "txtClienti" gives
        // "lblClienti". The temporary Latin-1 array lives until the end of this statement, so its
        // pointer is good for the call only.
        QLabel *l = shell::etichetta(this, (u"lbl"_s + nome.mid(3)).toLatin1().constData(), QString::fromUtf8(r.etichetta));
        campi_.insert(nome, e);
        etichette_.insert(nome, l);
        griglia->addWidget(l, riga, 0);
        griglia->addWidget(e, riga++, 1, 1, r.lunghezza > 0 ? 1 : 3);
        if (r.lunghezza > 0)
            e->setFixedWidth(r.lunghezza * 12 + 16);
    }
    // Campo gives null for a name missing from the table, and this handler dereferences the
    // result, so the table must keep an entry called txtPrefissoCodiceCliente.
    forms::eventi(Campo(u"txtPrefissoCodiceCliente"_s)).KeyPress = [this](int &k) {
        mfc::KeyPress_Numeri(*Campo(u"txtPrefissoCodiceCliente"_s), k);
    };
    // These two boxes are not in the Riferimenti table and do not enter campi_, so SaveControlli
    // and parametri() pass them by. Only their labels are registered, in etichette_, where
    // Carica_parametri_predefiniti looks them up.
    txtCodIvaSpeseInc = shell::campoTesto(this, u"txtCodIvaSpeseInc"_s);
    txtCodIvaArt15 = shell::campoTesto(this, u"txtCodIvaArt15"_s);
    for (auto [campo, testo] : {std::pair(txtCodIvaSpeseInc, "Codice Iva Spese Inc."),
                                std::pair(txtCodIvaArt15, "Codice Iva esc. art. 15")}) {
        const QString nome = campo->objectName();
        QLabel *l = shell::etichetta(this, (u"lbl"_s + nome.mid(3)).toLatin1().constData(), QString::fromUtf8(testo));
        etichette_.insert(nome, l);
        campo->setFixedWidth(52);
        griglia->addWidget(l, riga, 0);
        griglia->addWidget(campo, riga++, 1);
    }

    txtDaData = salesruns::campoData(this, u"txtDaData"_s, u"Indicare la data da cui eseguire l'elaborazione."_s);
    txtAData = salesruns::campoData(this, u"txtAData"_s, u"Indicare la data fino a cui eseguire l'elaborazione."_s);
    txtDataContabilizzazione = salesruns::campoData(this, u"txtDataContabilizzazione"_s,
                                         u"Indicare la data con cui la prima nota deve essere generata."_s);
    lblDataContabilizzazione = shell::etichetta(this, "lblDataContabilizzazione", u"Data contabilizzazione"_s);
    chkContabilizzaDataFattura = new QCheckBox(u"Contabilizza in data fattura"_s, this);
    chkContabilizzaDataFattura->setObjectName(u"chkContabilizzaDataFattura"_s);
    forms::eventi(chkContabilizzaDataFattura).GotFocus = [] {
        FunzioniComuni::MessaggioStato(
            u"Indicare se la prima nota deve essere generata con data reg=data documento."_s);
    };
    // The clicked signal comes from the user's action and not from setChecked, which is why
    // InitControlli calls the handler itself after ticking the box.
    connect(chkContabilizzaDataFattura, &QCheckBox::clicked, this, [this] { chkContabilizzaDataFattura_Click(); });
    chkRielabora = new QCheckBox(u"Rielabora fatture già contabilizzate"_s, this);
    chkRielabora->setObjectName(u"chkRielabora"_s);
    chkDatiFatturazione = new QCheckBox(u"Includi dati fatturazione clienti"_s, this);
    chkDatiFatturazione->setObjectName(u"chkDatiFatturazione"_s);

    auto *opzioni = new QGridLayout;
    opzioni->addWidget(shell::etichetta(this, "lblDaData", u"Da data fattura"_s), 0, 0);
    opzioni->addWidget(txtDaData, 0, 1);
    opzioni->addWidget(shell::etichetta(this, "lblAData", u"A data fattura"_s), 0, 2);
    opzioni->addWidget(txtAData, 0, 3);
    opzioni->addWidget(chkContabilizzaDataFattura, 1, 0, 1, 2);
    opzioni->addWidget(lblDataContabilizzazione, 1, 2);
    opzioni->addWidget(txtDataContabilizzazione, 1, 3);
    opzioni->addWidget(chkRielabora, 2, 0, 1, 4);
    opzioni->addWidget(chkDatiFatturazione, 3, 0, 1, 4);

    cmdOk = pulsanteImmagine(this, "cmdOk", QStyle::SP_DialogApplyButton, u"Esegui l'elaborazione"_s,
                             [this] { cmdOk_Click(); });
    forms::ComandoUnaVolta(cmdOk);   // the transfer: once per press
    cmdEsci = pulsanteImmagine(this, "cmdEsci", QStyle::SP_DialogCloseButton, u"Esci"_s, [this] { cmdEsci_Click(); });

    auto *tutto = new QVBoxLayout(this);
    tutto->addLayout(griglia);
    tutto->addLayout(opzioni);
    tutto->addLayout(shell::pulsantiADestra({cmdOk, cmdEsci}));
}

// The size is settled by adjustSize before the position is worked out, since the centring uses
// width(). The values are loaded last, when all the boxes exist.
void frmElaborazioneFatture::Form_Load()
{
    mfc::InizializzaForm(*this, 315);
    adjustSize();
    // In the middle of the screen's width, at its top.
    if (QScreen *schermo = forms::SchermoDelProgramma(this)) {
        setScreen(schermo);
        const QRect s = schermo->availableGeometry();
        const QMargins m = forms::CorniceFinestra(*this);
        // Centres the outer window, frame included. With a 1920 pixel wide area starting at 0, a
        // form of 800 and side margins of 8 each, the left edge is (1920 - 800 - 16) / 2 = 552.
        forms::PosizionaCornice(*this, QPoint(s.left() + (s.width() - width() - m.left() - m.right()) / 2, s.top()));
    }
    Carica_parametri_predefiniti();
    InitControlli();
}

// The cancel argument is left unnamed because this form never refuses to close. The settings are
// stored as they stand, without the checks a run makes.
void frmElaborazioneFatture::Form_Unload(bool &)
{
    SaveControlli();
    FunzioniComuni::MessaggioStato(QString());
}

// Shows the two VAT codes for information: they are read from the general functions, and box and
// label are both disabled. The label lookup is dereferenced, so each box needs its entry in
// etichette_ from the constructor.
void frmElaborazioneFatture::Carica_parametri_predefiniti()
{
    txtCodIvaSpeseInc->setText(FunzioniComuni::IvaSpeseIncasso());
    txtCodIvaArt15->setText(FunzioniComuni::IvaArt15());
    for (QLineEdit *e : {txtCodIvaSpeseInc, txtCodIvaArt15}) {
        FunzioniComuni::DisabilitaPerTipo(*e);
        FunzioniComuni::DisabilitaPerTipo(*etichette_.value(e->objectName()));
    }
}

// Fills each box from the stored value under its chiave and disables those the table marks as
// disabilitato. The run starts out with posting on the invoice date, so the separate posting date
// is switched off at once.
void frmElaborazioneFatture::InitControlli()
{
    for (const ElaborazioneFatture::Riferimento &r : ElaborazioneFatture::Riferimenti()) {
        QLineEdit *e = Campo(QString::fromLatin1(r.campo));
        e->setText(FunzioniComuni::ValoreRiferimento(QString::fromUtf8(r.chiave)));
        if (r.disabilitato) {
            FunzioniComuni::DisabilitaPerTipo(*e);
            FunzioniComuni::DisabilitaPerTipo(*etichette_.value(e->objectName()));
        }
    }
    chkContabilizzaDataFattura->setChecked(true);
    chkContabilizzaDataFattura_Click();
}

// Writes every entry of the table, disabled ones included, with the text exactly as typed.
// Trimming happens only in parametri(), for the run.
void frmElaborazioneFatture::SaveControlli()
{
    for (const ElaborazioneFatture::Riferimento &r : ElaborazioneFatture::Riferimenti())
        FunzioniComuni::ScriviRiferimento(QString::fromUtf8(r.chiave), Campo(QString::fromLatin1(r.campo))->text());
}

// When posting uses each invoice's own date, a separate posting date has no meaning and is
// disabled with its label. Verifica_campi_obbligatori and parametri() test the same check box, so
// the three must change together.
void frmElaborazioneFatture::chkContabilizzaDataFattura_Click()
{
    if (chkContabilizzaDataFattura->isChecked()) {
        FunzioniComuni::DisabilitaPerTipo(*lblDataContabilizzazione);
        FunzioniComuni::DisabilitaPerTipo(*txtDataContabilizzazione, false);
    } else {
        FunzioniComuni::AbilitaPerTipo(*lblDataContabilizzazione);
        FunzioniComuni::AbilitaPerTipo(*txtDataContabilizzazione);
    }
}

// Uses the prefix now in the box, even if it has not been saved yet.
QString frmElaborazioneFatture::RemakeCodiceCliente(const QString &codice) const
{
    return ElaborazioneFatture::RemakeCodiceCliente(codice, Campo(u"txtPrefissoCodiceCliente"_s)->text());
}

// Checks the dates first, then the mandatory settings, then the folders of the two output files.
// It stops at the first failure and leaves the user on the field concerned.
bool frmElaborazioneFatture::Verifica_campi_obbligatori()
{
    // Returns false in every case, so a check can report and leave in one statement. An empty
    // message means a beep and the selection of the field, without a message box.
    auto rifiuta = [](QLineEdit *campo, const QString &messaggio) {
        forms::Beep();
        if (!messaggio.isEmpty())
            forms::MsgBox(messaggio, forms::vbExclamation, kTitoloElaborazioneFatture);
        FunzioniComuni::SelezionaTesto(*campo);
        return false;
    };
    // A date typed wrong is refused without a message, as leaving the field does.
    for (QLineEdit *d : {txtDaData, txtAData, txtDataContabilizzazione}) {
        // The posting date is disabled while the box is ticked, so an empty or half-typed value
        // there must not block the run.
        if (d == txtDataContabilizzazione && chkContabilizzaDataFattura->isChecked())
            continue;
        // Emptiness is tested before validity, so that a missing date gets the message and a wrong
        // one gets only the beep.
        if (salesruns::dataVuota(d))
            return rifiuta(d, kObbligatorioElaborazioneFatture);
        if (!salesruns::dataCampo(d))
            return rifiuta(d, QString());
    }
    // Each name in kObbligatori must exist in the Riferimenti table, because the box found is used
    // without a null test. Text made of spaces counts as empty.
    for (const char *nome : kObbligatori) {
        QLineEdit *e = Campo(QString::fromLatin1(nome));
        if (e->text().trimmed().isEmpty())
            return rifiuta(e, kObbligatorioElaborazioneFatture);
    }
    // A path without a folder counts as a folder that does not exist.
    auto cartella = [](const QLineEdit *e) {
        // The backslashes are turned into slashes on a copy, so both ways of writing a path are
        // accepted and the box keeps what was typed. Only the folder has to exist, not the file.
        const QString c = FunzioniComuni::CartellaDiPercorso(e->text().trimmed().replace(u'\\', u'/'));
        return !c.isEmpty() && FunzioniComuni::EsisteCartella(c);
    };
    QLineEdit *generato = Campo(u"txtFileGenerato"_s);
    if (!cartella(generato))
        return rifiuta(generato, u"Il percorso per la creazione del file contabile "_s + generato->text().trimmed()
                                     + u" non è accessibile. Impossibile continuare."_s);
    // This file name is checked apart from kObbligatori, and is required whether or not
    // chkDatiFatturazione is ticked.
    QLineEdit *clienti = Campo(u"txtFileClienti"_s);
    if (clienti->text().trimmed().isEmpty())
        return rifiuta(clienti, kObbligatorioElaborazioneFatture);
    if (!cartella(clienti))
        return rifiuta(clienti, u"Il percorso per la creazione del file clienti "_s + clienti->text().trimmed()
                                    + u" non è accessibile. Impossibile continuare."_s);
    return true;
}

// Takes a snapshot of the form for the run. Each table entry holds a pointer to the Parametri
// member it fills, so a new text setting needs a table entry and a member but no change here.
ElaborazioneFatture::Parametri frmElaborazioneFatture::parametri() const
{
    ElaborazioneFatture::Parametri p;
    for (const ElaborazioneFatture::Riferimento &r : ElaborazioneFatture::Riferimenti())
        p.*r.membro = Campo(QString::fromLatin1(r.campo))->text().trimmed();
    // Both optionals are dereferenced directly, which is valid only after
    // Verifica_campi_obbligatori has accepted the dates.
    p.daData = *salesruns::dataCampo(txtDaData);
    p.aData = *salesruns::dataCampo(txtAData);
    // The posting date is passed only when the box is not ticked; otherwise the member stays as
    // constructed and the text in the disabled field is ignored.
    if (!chkContabilizzaDataFattura->isChecked())
        p.dataContabilizzazione = salesruns::dataCampo(txtDataContabilizzazione);
    p.rielabora = chkRielabora->isChecked();
    p.datiFatturazione = chkDatiFatturazione->isChecked();
    return p;
}

// The form stays open after the run, so another range can be processed with the same settings.
void frmElaborazioneFatture::cmdOk_Click()
{
    if (!Verifica_campi_obbligatori())
        return;
    ElaborazioneFatture::Esegui(parametri());
}

void frmElaborazioneFatture::cmdEsci_Click() { Unload(); }
