/*
 * Edits the page and body geometry of one print layout, either a new one or an existing record
 * passed to Carica, and can start an import of layouts from another database. The enabled state of
 * txtTabella carries the mode: open for a new layout, closed by Carica for an existing one, and
 * the name checks depend on it. misure() pairs fields with columns, so reading in Carica and
 * writing in SalvaStampa follow the same table. cmdOk_Click checks the fields aloud, saves,
 * reloads the designer's list and unloads, while cmdImporta_Click hides the window and then either
 * shows it again or unloads it. Carica belongs after Form_Load, which empties and refills the list
 * of kinds.
 */
#include "frmStampeParametricheStampa.h"
#include "Contesto.h"
#include "ControlliStampeParametriche.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "frmStampeParametriche.h"
#include "frmStampeParametricheImporta.h"
#include "modRete.h"
#include "modStampeParametriche.h"
#include "prompter.h"
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace printing::parametriche;
using ModFormattazioneCampi::ConvertiNumero;

namespace {

// A database file of the original engine: its page 0 names the engine.
bool archivioMotoreOriginale(const QString &percorso)
{
    // A file that cannot be opened counts as not being one of these, so verificaArchivio goes on
    // to OpenDatabase and the error comes from there.
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The engine name is 15 characters long and starts at byte 4, so bytes 4 to 18 are compared. A
    // shorter file gives a shorter slice, which matches neither name.
    const QByteArray testata = f.read(20).mid(4, 15);
    return testata == "Standard Jet DB" || testata == "Standard ACE DB";
}

// A file this program cannot open as a database raises the engine's error
// here, before any question about its password.
void verificaArchivio(const QString &percorso)
{
    // Tested before the open, so that such a file is always reported as an unrecognized format,
    // whatever OpenDatabase would make of it.
    if (archivioMotoreOriginale(percorso))
        dao::raise(dao::errUnrecognizedFormat, {percorso});
    try {
        // A trial open, shared and read-only, with an empty password, closed at once. It only has
        // to show that the engine recognizes the file.
        dao::DBEngine::OpenDatabase(percorso, false, true, QStringLiteral(";PWD=")).Close();
    } catch (const dao::DaoError &e) {
        // A wrong password still proves that the file is a database, so that error is swallowed
        // and cmdImporta_Click asks for the password later. Other errors go up to the catch there.
        if (e.Number() != dao::errBadPassword)
            throw;
    }
}

} // namespace

frmStampeParametricheStampa::frmStampeParametricheStampa(frmStampeParametriche *designer)
    : Form(QStringLiteral("frmStampeParametricheStampa")), designer_(designer)
{
    setCaption(QStringLiteral("Stampa parametrica"));
    txtTabella = CampoTesto(this, "txtTabella");
    cmbTipoStampa = new QComboBox(this);
    cmbTipoStampa->setObjectName(QStringLiteral("cmbTipoStampa"));
    txtAltezzaPagina = CampoDecimali3(this, "txtAltezzaPagina");
    txtLarghezzaPagina = CampoDecimali3(this, "txtLarghezzaPagina");
    txtOrigineXStampa = CampoDecimali3(this, "txtOrigineXStampa");
    txtOrigineYStampa = CampoDecimali3(this, "txtOrigineYStampa");
    txtRighePagina = CampoCifre(this, "txtRighePagina");
    txtOrigineYCorpo = CampoDecimali3(this, "txtOrigineYCorpo");
    txtIncremento = CampoDecimali3(this, "txtIncremento");
    // Starting geometry for a new layout. Carica overwrites these texts when an existing one is
    // edited.
    txtAltezzaPagina->setText(QStringLiteral("27,900"));
    txtLarghezzaPagina->setText(QStringLiteral("21,000"));
    txtOrigineXStampa->setText(QStringLiteral("3,000"));
    txtOrigineYStampa->setText(QStringLiteral("0,000"));
    txtRighePagina->setText(QStringLiteral("43"));
    txtOrigineYCorpo->setText(QStringLiteral("80,000"));
    txtIncremento->setText(QStringLiteral("3,000"));
    lblNota = Etichetta(this, "lblNota",
                        QStringLiteral("Se la stampante corrente non supporta il formato di carta personalizzato l'anteprima nella fase "
                                       "di preparazione della stampa è necessariamente A4."));
    lblNota->setWordWrap(true);
    cmdImporta = Pulsante(this, "cmdImporta", QStringLiteral("Importa..."), [this] { cmdImporta_Click(); });
    cmdOk = Pulsante(this, "cmdOk", QStringLiteral("OK"), [this] { cmdOk_Click(); });
    cmdAnnulla = Pulsante(this, "cmdAnnulla", QStringLiteral("Annulla"), [this] { cmdAnnulla_Click(); });

    auto *l = new QGridLayout(this);
    int r = 0;
    // Puts caption and field on the same grid row. The increment sits in the second addWidget, so
    // r already names the next free row for the group box, the note and the buttons.
    auto riga = [&](const char *nome, const QString &testo, QWidget *campo) {
        l->addWidget(Etichetta(this, nome, testo), r, 0);
        l->addWidget(campo, r++, 1);
    };
    riga("lblTabella", QStringLiteral("Nome stampa"), txtTabella);
    riga("lblTipoStampa", QStringLiteral("Tipo stampa"), cmbTipoStampa);
    riga("lblAltezzaPagina", QStringLiteral("Altezza pagina"), txtAltezzaPagina);
    riga("lblLarghezzaPagina", QStringLiteral("Larghezza pag."), txtLarghezzaPagina);
    riga("lblOrigineXStampa", QStringLiteral("Origine X stampa"), txtOrigineXStampa);
    riga("lblOrigineYStampa", QStringLiteral("Origine Y stampa"), txtOrigineYStampa);
    auto *corpo = new QGroupBox(QStringLiteral("Corpo stampa"), this);
    corpo->setObjectName(QStringLiteral("fraCorpo"));
    auto *c = new QGridLayout(corpo);
    c->addWidget(Etichetta(corpo, "lblRighePagina", QStringLiteral("Righe corpo pag.")), 0, 0);
    c->addWidget(txtRighePagina, 0, 1);
    c->addWidget(Etichetta(corpo, "lblOrigineYCorpo", QStringLiteral("Origine Y corpo")), 1, 0);
    c->addWidget(txtOrigineYCorpo, 1, 1);
    c->addWidget(Etichetta(corpo, "lblIncremento", QStringLiteral("Increm. Y corpo")), 2, 0);
    c->addWidget(txtIncremento, 2, 1);
    l->addWidget(corpo, r++, 0, 1, 2);
    l->addWidget(lblNota, r++, 0, 1, 2);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdImporta);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOk);
    pulsanti->addWidget(cmdAnnulla);
    l->addLayout(pulsanti, r, 0, 1, 2);
    setMinimumWidth(420);
}

void frmStampeParametricheStampa::Form_Load()
{
    FunzioniComuni::CentraForm(*this);
    // Cleared first, so a second load does not double the entries and a "Generica" item added by
    // Carica goes away. The number kept as item data is what gets stored, not the position in the
    // list.
    cmbTipoStampa->clear();
    cmbTipoStampa->addItem(QStringLiteral("0 = Documenti di Trasporto"), 0);
    cmbTipoStampa->addItem(QStringLiteral("1 = Fattura"), 1);
    cmbTipoStampa->addItem(QStringLiteral("2 = Ordini a forn./Impegni da cli."), 2);
    cmbTipoStampa->setCurrentIndex(0);
}

QVector<std::pair<QLineEdit *, const char *>> frmStampeParametricheStampa::misure() const
{
    // A measure added here is both loaded and saved without touching either method. The row count
    // stays out because it is a count: it is shown as stored and saved without the rounding to two
    // decimals.
    return {{txtAltezzaPagina, "AltezzaPagina"}, {txtLarghezzaPagina, "LarghezzaPagina"}, {txtOrigineXStampa, "OrigineX"},
            {txtOrigineYStampa, "OrigineY"},     {txtOrigineYCorpo, "InizioCorpo"},        {txtIncremento, "IncrementoCorpo"}};
}

// With nothing selected, as before Form_Load, the empty item data converts to 0.
int frmStampeParametricheStampa::tipoStampa() const { return cmbTipoStampa->currentData().toInt(); }

void frmStampeParametricheStampa::Carica(const dao::Recordset &rs)
{
    // The name is the key that SalvaStampa seeks, so it is locked: a changed name would miss this
    // record and add another. Disabling it also switches off the name checks, which would
    // otherwise refuse the layout as already existing.
    txtTabella->setEnabled(false);
    txtTabella->setText(rs(QStringLiteral("NomeStampa")).Value().toString());
    for (const auto &[campo, colonna] : misure())
        campo->setText(DueDecimali(rs(QString::fromLatin1(colonna)).Value()));
    txtRighePagina->setText(rs(QStringLiteral("RigheCorpo")).Value().toString());
    // A kind of print the list does not have is shown by its number and kept.
    const int tipo = rs(QStringLiteral("TipoStampa")).Value().toInt();
    // findData gives -1 for an unlisted number. A stored 7, for instance, becomes the item "7 =
    // Generica" with data 7, and saving writes 7 back instead of falling to one of the three
    // standard kinds.
    int voce = cmbTipoStampa->findData(tipo);
    if (voce < 0) {
        cmbTipoStampa->addItem(QString::number(tipo) + QStringLiteral(" = Generica"), tipo);
        voce = cmbTipoStampa->count() - 1;
    }
    cmbTipoStampa->setCurrentIndex(voce);
}

void frmStampeParametricheStampa::rifiuta(QLineEdit *campo, const QString &messaggio, bool silenzioso)
{
    // Only the message and the focus change are skipped; the caller still returns false.
    if (silenzioso)
        return;
    forms::Beep();
    forms::MsgBox(messaggio, forms::vbExclamation, Caption());
    FunzioniComuni::SelezionaTesto(*campo);
}

bool frmStampeParametricheStampa::Verifica_campi_necessari(bool silenzioso)
{
    // Applies to new layouts only. The checks stop at the first failure, so one message appears at
    // a time and the focus goes to the field it concerns.
    if (txtTabella->isEnabled()) {
        const QString nome = txtTabella->text().trimmed();
        if (nome.isEmpty()) {
            rifiuta(txtTabella, QStringLiteral("Campo obbligatorio."), silenzioso);
            return false;
        }
        if (modStampeParametriche::NomeRiservato(nome)) {
            rifiuta(txtTabella, QStringLiteral("Si sta cercando di attribuire alla stampa un nome riservato."), silenzioso);
            return false;
        }
        // A new layout never takes over an existing one.
        if (modStampeParametriche::EsisteStampaParametrica(nome)) {
            rifiuta(txtTabella, QStringLiteral("La stampa parametrica ") + nome + QStringLiteral(" è già esistente."), silenzioso);
            return false;
        }
    }
    // A page side cannot be zero. The origins and the body measures are not tested here, because
    // zero is an ordinary value for them, as in the initial "0,000" of the Y origin.
    if (ConvertiNumero(txtAltezzaPagina->text()) == 0) {
        rifiuta(txtAltezzaPagina, QStringLiteral("Campo obbligatorio."), silenzioso);
        return false;
    }
    if (ConvertiNumero(txtLarghezzaPagina->text()) == 0) {
        rifiuta(txtLarghezzaPagina, QStringLiteral("Campo obbligatorio."), silenzioso);
        return false;
    }
    return true;
}

bool frmStampeParametricheStampa::SalvaStampa()
{
    // Repeated silently so that a direct call cannot write an incomplete record. After cmdOk_Click
    // the user has already seen any message.
    if (!Verifica_campi_necessari(true))
        return false;
    return ScriviConMessaggio(Caption(), [&] {
        // Opened as a table because Index and Seek work only on table-type recordsets.
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(modStampeParametriche::TabellaElenco(),
                                                                               dao::dbOpenTable);
        rs.Index(QStringLiteral("PrimaryKey"));
        const QString nome = txtTabella->text().trimmed();
        // The seek picks the operation: no match adds a record and sets its key, a match edits the
        // record found and leaves the key alone.
        rs.Seek(QStringLiteral("="), {nome});
        if (rs.NoMatch()) {
            rs.AddNew();
            rs(QStringLiteral("NomeStampa")) = nome;
        } else {
            rs.Edit();
        }
        // Measures are stored with two decimals although the fields take three: "27,900" is saved
        // as 27.9.
        for (const auto &[campo, colonna] : misure())
            rs(QString::fromLatin1(colonna)) = FunzioniComuni::ArrotondaDecimali(ConvertiNumero(campo->text()), 2);
        rs(QStringLiteral("RigheCorpo")) = ConvertiNumero(txtRighePagina->text());
        rs(QStringLiteral("TipoStampa")) = tipoStampa();
        rs.Update();
        rs.Close();
    });
}

void frmStampeParametricheStampa::cmdOk_Click()
{
    // The first call speaks, the second writes. If either fails the window stays open with what
    // was typed.
    if (!Verifica_campi_necessari() || !SalvaStampa())
        return;
    if (designer_) {
        // The list is reloaded before the selection, so that a layout just added can be found in
        // it by name.
        designer_->CaricaStampe(true);
        designer_->ImpostaStampaCorrente(txtTabella->text().trimmed());
    }
    Unload();
}

void frmStampeParametricheStampa::cmdAnnulla_Click() { Unload(); }

void frmStampeParametricheStampa::cmdImporta_Click()
{
    // Hidden while the file dialog and the import window are up. Each way out below either shows
    // it again or unloads it.
    hide();
    QFileDialog dlgApri(nullptr, Caption());
    dlgApri.setObjectName(QStringLiteral("dlgApri"));
    dlgApri.setOption(QFileDialog::DontUseNativeDialog);
    dlgApri.setFileMode(QFileDialog::ExistingFile);
    dlgApri.setNameFilters({QStringLiteral("File archivi mdb (*.mdb *.MDB)")});
    if (dlgApri.exec() != QDialog::Accepted || dlgApri.selectedFiles().isEmpty()) {
        show();
        return;
    }
    const QString file = dlgApri.selectedFiles().constFirst();
    try {
        verificaArchivio(file);
        QString password;
        if (FunzioniComuni::PresentePasswordInDB(file)) {
            forms::Beep();
            forms::MsgBox(QStringLiteral("Attenzione il database ") + FunzioniComuni::NomeFile(file)
                              + QStringLiteral(" ha una password.\rE' necessario immettere la password."),
                          forms::vbExclamation, Caption());
            // Giving up on the password brings this window back and opens nothing.
            if (!FunzioniComuni::ChiediPasswordDB(file, password)) {
                show();
                return;
            }
        }
        frmStampeParametricheImporta importa(designer_);
        importa.Load();
        // Opened shared and writable. When no password was asked, the string is still empty and
        // the connect text ends in ";PWD=".
        importa.dbx = FunzioniComuni::Contesto().WsAzienda.OpenDatabase(file, false, false, QStringLiteral(";PWD=") + password);
        try {
            importa.CaricaStampeDisponibili();
        } catch (...) {
            // The import window normally closes dbx itself, but here it is never shown, so the
            // database is closed by hand before the error goes on to the outer catch.
            importa.dbx.Close();                 // a database without the layout tables
            throw;
        }
        importa.ShowModal();
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(e.Number(), e.Description(), Caption());
        show();
        return;
    }
    // Reached after the import window closes, whether or not anything was imported there.
    Unload();
}
