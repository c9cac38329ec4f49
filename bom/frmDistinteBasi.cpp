/*
 * Edits a whole bill as lines of text in a list, with the key handling, loading and saving driven
 * by FinestraGruppo through the overridden methods here, and the header fields supplied by
 * TestataDistinta. On load lineaDaRecord turns a record into a line; on save recordDaLinea turns a
 * line back into fields. The insert, change and delete buttons work on the list alone and set
 * modificato_, so the table stays as it was until the save. Loops are checked twice: when a row is
 * entered, through rifiutaCiclo, and on a finished line, through lineaRifiutata.
 */
#include "frmDistinteBasi.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "FunzioniComuniDistinte.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Testi.h"
#include "frmDuplicaDistinta.h"
#include "modRete.h"
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using FunzioniComuni::Campo;
using FunzioniComuni::TipoCampo;
using namespace bom;
using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

namespace {

// Null gives an empty text. No default letter is put in for the type fields here, unlike in
// frmComponenteDiba::Localizza_Record.
QString testoDistinteBasi(dao::Recordset &rs, const QString &campo)
{
    const vb::Variant v = rs(campo).Value();
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// The order of the base classes matters: FinestraGruppo is complete when the arguments of
// TestataDistinta are evaluated, so pulsanteDuplica() can already use its pulsante(). With the
// bases swapped, that call would reach an object not yet built.
frmDistinteBasi::frmDistinteBasi()
    : FinestraGruppo({.nome = "frmDistinteBasi", .caption = "Distinte basi", .programma = " Distinte basi",
                      .tabella = "Distinte basi", .campi = CampiTestata("Data creazione", Testi::kCodiceDistintaObbligatorio),
                      .ricerca = mfc::Metodo(&clsRicerca::F4Diba), .voceMenuChiave = "mnuDistinteBasi"},
                     GruppoDistinte(), u"lstDiba"_s,
                     u" Componente    Descrizione                   UM       Quantità  %Ric. TV TS SF"_s, Testi::kRigaDistinta),
      TestataDistinta(*this, pulsanteDuplica())
{
    // The row being entered, above the list.
    auto *fra = new QGroupBox(sfondo());
    fra->setObjectName(u"fraComponente"_s);
    auto *griglia = new QGridLayout(fra);
    // The bill code is read through a function at each use, since the same fields serve one bill
    // after another.
    componente = std::make_unique<CampiComponente>(
        fra, griglia, 0, [this] { return txtCodiceDistinta->text().trimmed(); }, [this] { return Caption(); }, 2);
    auto *corpo = static_cast<QVBoxLayout *>(sfondo()->layout());
    // The group takes the place of the list's container and pushes it down: with the container at
    // index 3, the group becomes 3 and the container 4. The cast above is unchecked, so sfondo()
    // must keep a QVBoxLayout.
    corpo->insertWidget(corpo->indexOf(lista_->parentWidget()), fra);
    catenaComeDisposta();
    // A component typed but not yet inserted already counts as a change to the bill.
    for (QWidget *w : std::initializer_list<QWidget *>{componente->txtCodComponente, componente->txtDesComponente})
        FunzioniComuni::AllaModifica(*w, this, [this] { modificato_ = true; });

    forms::eventi(cmdStampa).Click = [] {
        FunzioniComuni::CursoreAttesa();
        forms::Form *f = forms::CreaFinestra(u"frmStamDistinte"_s);
        // The normal cursor comes back before ShowModal, which does not return until the print
        // window closes, and also when no window could be created.
        FunzioniComuni::CursoreNormale();
        if (f)
            f->ShowModal();
    };
    impostaPorta();
}

// Called while the base classes are still being built, before this class's own members exist, so
// it may use only what FinestraGruppo offers. The handler merely keeps this pointer and runs on a
// click.
QPushButton *frmDistinteBasi::pulsanteDuplica()
{
    QPushButton *b = pulsante("cmdDuplicaDistinta", u"&Duplica"_s, u"Duplica la distinta base"_s, [this] { cmdDuplicaDistinta_Click(); });
    forms::ComandoUnaVolta(b);   // the copy writes: once per press
    return b;
}

frmDistinteBasi::~frmDistinteBasi() = default;

void frmDistinteBasi::Form_Load()
{
    Init_Combo();
    FinestraGruppo::Form_Load();
    cmdStampa->setVisible(true);
}

// The base sets the buttons first, so that the two states set here stand. Duplicating is offered
// while a key is being chosen; dopoCaricamento turns it off again.
void frmDistinteBasi::modalitaChiave()
{
    FinestraGruppo::modalitaChiave();
    // The print window, when it is at hand, and the duplicate.
    cmdStampa->setEnabled(forms::FinestraDisponibile(u"frmStamDistinte"_s));
    cmdDuplicaDistinta->setEnabled(true);
}

void frmDistinteBasi::Init_Combo() { componente->Init_Combo(); }

QWidget *frmDistinteBasi::campoListaVuota() const { return componente->txtCodComponente; }

std::optional<QString> frmDistinteBasi::lineaDigitata() const { return ComponiRigaDistinta(componente->Riga()); }

QList<QWidget *> frmDistinteBasi::campiRiga() const
{
    return {componente->txtCodComponente, componente->txtQuantità, componente->txtPercentualeRicarico,
            componente->cmbSfrido, componente->cmbTipoValorizzazione, componente->cmbTipoScarico};
}

void frmDistinteBasi::Azzera_campi_inserimento() { componente->Azzera(); }

QWidget *frmDistinteBasi::primoCampoRiga() const { return componente->txtCodComponente; }

bool frmDistinteBasi::verificaChiave() { return AccettaCodiceDistinta(txtCodiceDistinta); }

void frmDistinteBasi::dopoCaricamento()
{
    txtDescrizioneDistinta->setText(FunzioniComuni::DescrizioneArticolo(Codice()));
    // Lines in the list mean a stored bill: there is something for cmdRipristina to go back to.
    // modificato_ is cleared last, because filling the fields may have set it; for a bill without
    // rows it is left as it is.
    if (lista_->count() > 0) {
        cmdRipristina->setEnabled(true);
        VerificaScheda(txtCodiceSchedaLav, txtDescrizioneSchedaLav, Caption());
        modificato_ = false;
    }
    cmdDuplicaDistinta->setEnabled(false);
}

LineaRecord frmDistinteBasi::lineaDaRecord(dao::Recordset &rs, int)
{
    const QString comp = testoDistinteBasi(rs, u"Codice componente"_s);
    const QString quantita = u"Quantità"_s, ricarico = u"Percentuale ricarico"_s;
    RigaDistinta r{.componente = comp,
                   .descrizione = FunzioniComuni::DescrizioneArticolo(comp.trimmed()),
                   .um = testoDistinteBasi(rs, u"Unità di Misura"_s),
                   .quantita = FunzioniComuni::FormattaQuantita(FunzioniComuni::ValoreCampo(rs(quantita), 0)),
                   .ricarico = FunzioniComuni::FormattaCampo(rs(ricarico), u"0"_s).toString(),
                   .valorizzazione = testoDistinteBasi(rs, u"Tipo valorizzazione"_s),
                   .scarico = testoDistinteBasi(rs, u"Tipo scarico"_s),
                   .sfrido = testoDistinteBasi(rs, u"Sfrido"_s)};
    LineaRecord l;
    // Both calls come before the line is composed, as they deal with the number texts that go into
    // its columns.
    numeroMostrabile(r.quantita, kColonnaNumero, l, quantita, &rs);
    numeroMostrabile(r.ricarico, kColonnaRicarico, l, ricarico, &rs);
    // A row that cannot be composed becomes an empty line.
    l.linea = ComponiRigaDistinta(r).value_or(QString());
    return l;
}

// The counterpart of lineaDaRecord. The description is not written, since loading looks it up from
// the article, and the bill code and row number are not set here.
void frmDistinteBasi::recordDaLinea(dao::Recordset &rs, const QString &linea, int)
{
    const RigaDistinta r = LeggiRigaDistinta(linea);
    rs(u"Codice componente"_s) = vb::Variant(r.componente);
    rs(u"Unità di Misura"_s) = vb::Variant(r.um);
    rs(u"Quantità"_s) = vb::Variant(mfc::ConvertiNumero(r.quantita));
    rs(u"Percentuale ricarico"_s) = vb::Variant(mfc::ConvertiNumero(r.ricarico));
    rs(u"Tipo valorizzazione"_s) = vb::Variant(r.valorizzazione);
    rs(u"Tipo scarico"_s) = vb::Variant(r.scarico);
    rs(u"Sfrido"_s) = vb::Variant(r.sfrido);
}

// The component is read back from the line and not from the entry fields, which may hold a
// different row or none.
bool frmDistinteBasi::lineaRifiutata(const QString &linea)
{
    return FunzioniComuni::FormaCiclo(Codice(), LeggiRigaDistinta(linea).componente);
}

void frmDistinteBasi::mostraRifiuto(int riga)
{
    lista_->setCurrentRow(riga);
    componente->mostraCiclo();
}

// The common end of insert, change and delete: the fields are emptied, rigaInInserimento_ is told
// that they no longer hold a row, and the focus returns to the code for the next one.
void frmDistinteBasi::dopoRiga()
{
    Azzera_campi_inserimento();
    rigaInInserimento_.Svuotata();
    modificato_ = true;
    componente->txtCodComponente->setFocus(Qt::OtherFocusReason);
}

void frmDistinteBasi::cmdIns_Click()
{
    if (componente->txtCodComponente->text().trimmed().isEmpty()) {
        forms::Beep();
        componente->txtCodComponente->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (componente->rifiutaCiclo())
        return;
    if (componente->Quantita() <= 0) {
        FunzioniComuni::Avviso(QString(Testi::kCampoObbligatorioPunto), forms::vbExclamation, Caption());
        componente->txtQuantità->setFocus(Qt::OtherFocusReason);
        return;
    }
    const std::optional<QString> linea = ComponiRigaDistinta(componente->Riga());
    // This test guards the dereference below: linea is empty when the fields do not make a line,
    // and must be refused here. The flag is true for an insertion and false for a change.
    if (!LineaAccettata(linea, true, Caption()))
        return;
    inserisciLinea(*linea);
    dopoRiga();
}

void frmDistinteBasi::cmdVar_Click()
{
    const int sel = rigaSelezionata();
    if (componente->txtCodComponente->text().trimmed().isEmpty() || sel < 0) {
        forms::Beep();
        return;
    }
    if (componente->rifiutaCiclo())
        return;
    if (componente->Quantita() <= 0) {
        FunzioniComuni::Avviso(QString(Testi::kCampoObbligatorio), forms::vbExclamation, Caption());
        componente->txtQuantità->setFocus(Qt::OtherFocusReason);
        return;
    }
    const std::optional<QString> linea = ComponiRigaDistinta(componente->Riga());
    if (!LineaAccettata(linea, false, Caption()))
        return;
    // The text is replaced in place, so the row keeps its position in the list and with it its
    // number in the stored bill.
    lista_->item(sel)->setText(*linea);
    lista_->setCurrentRow(sel);
    dopoRiga();
}

void frmDistinteBasi::cmdCanc_Click()
{
    const int sel = rigaSelezionata();
    if (sel < 0) {
        forms::Beep();
        componente->txtCodComponente->setFocus(Qt::OtherFocusReason);
        return;
    }
    // takeItem hands the item over to the caller, so it has to be deleted here. The lines below
    // move up: with the second of three removed, the third becomes the second.
    delete lista_->takeItem(sel);
    dopoRiga();
}

void frmDistinteBasi::lista_DblClick()
{
    const int sel = rigaSelezionata();
    if (sel < 0) {
        forms::Beep();
        componente->txtCodComponente->setFocus(Qt::OtherFocusReason);
        return;
    }
    modificato_ = true;
    // The fields get a copy; the line itself stays in the list until cmdVar_Click or cmdCanc_Click
    // acts on it.
    componente->Mostra(LeggiRigaDistinta(lista_->item(sel)->text()));
    rigaInInserimento_.Riempita(lista_->item(sel));
    componente->txtQuantità->setFocus(Qt::OtherFocusReason);
}

registries::Impedimento frmDistinteBasi::cancellaRecord(const registries::Chiave &chiave) { return cancellaDistinta(*servizio_, chiave); }
