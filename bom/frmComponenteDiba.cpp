/*
 * Edits one row of "Distinte basi" in a dialog whose component fields belong to CampiComponente,
 * while the bill code and the row number, which together make the key, sit in two read-only boxes.
 * Both the lookup and the save take their key from those boxes, so setCodiceDiba, and for a stored
 * row setRigoDiba, must run before Localizza_Record. OK goes through the field checks,
 * Salva_Record, the opener's rebuild and Unload, in that order. caricate_ carries the stored
 * quantity from the load to the check and the write, past the rounding of the box.
 */
#include "frmComponenteDiba.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniDistinte.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Testi.h"
#include "common/Testi.h"
#include "modRete.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;
using namespace bom;
namespace mfc = ModFormattazioneCampi;

frmComponenteDiba::frmComponenteDiba() : Form(u"frmComponenteDiba"_s)
{
    setCaption(u"Componente distinta base"_s);
    auto *g = new QGridLayout(this);
    // Shown, not typed: out of the Tab chain.
    const auto testo = [this](const QString &nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    txtCodiceDistinta = testo(u"txtCodiceDistinta"_s);
    txtDescrizioneDistinta = testo(u"txtDescrizioneDistinta"_s);
    txtRigo = testo(u"txtRigo"_s);
    g->addWidget(new QLabel(u"Padre"_s, this), 0, 0);
    g->addWidget(txtCodiceDistinta, 0, 1);
    g->addWidget(txtDescrizioneDistinta, 0, 2, 1, 3);
    g->addWidget(new QLabel(u"Rigo"_s, this), 0, 5);
    g->addWidget(txtRigo, 0, 6);
    // The bill code and the caption are handed over as functions, read when they are needed: the
    // code box is still empty here and is filled later by setCodiceDiba.
    componente = std::make_unique<CampiComponente>(
        this, g, 1, [this] { return txtCodiceDistinta->text().trimmed(); }, [this] { return Caption(); }, 1);
    componente->TastiDiAccesso();
    cmdOk = new QPushButton(u"&OK"_s, this);
    cmdOk->setObjectName(u"cmdOk"_s);
    cmdAnnulla = new QPushButton(u"&Annulla"_s, this);
    cmdAnnulla->setObjectName(u"cmdAnnulla"_s);
    cmdAnnulla->setProperty("CausesValidation", false);
    // Clicked, or pressed by Alt+A or Esc, it leaves the focus in the field:
    // a code the check refuses does not keep the dialog open.
    ImpostaPulsanteUscita(cmdAnnulla);
    forms::eventi(cmdOk).Click = [this] { cmdOk_Click(); };
    forms::eventi(cmdAnnulla).Click = [this] { cmdAnnulla_Click(); };
    auto *p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(cmdOk);
    p->addWidget(cmdAnnulla);
    g->addLayout(p, 4, 0, 1, 7);
    Init_Combo();
}

frmComponenteDiba::~frmComponenteDiba() = default;

void frmComponenteDiba::Form_Load()
{
    // In front of the main window, a window of its own that goes when closed.
    if (auto *principale = dynamic_cast<QWidget *>(forms::finestraPrincipale()))
        setParent(principale, Qt::Tool);
    // The object goes with its window, so it must be created with new and not used once closed;
    // cmdOk_Click therefore calls Unload as its last step.
    setAttribute(Qt::WA_DeleteOnClose);
    FunzioniComuni::CentraForm(*this);
    // Of the centring just done only the horizontal position is kept; the top edge goes to a fixed
    // height.
    move(x(), FunzioniComuni::Pixel(1000));
    mfc::ImpostaControlliForm(*this, std::nullopt, FunzioniComuni::Contesto().DecimaliImporti);
    componente->txtCodComponente->setFocus(Qt::OtherFocusReason);
}

void frmComponenteDiba::Init_Combo() { componente->Init_Combo(); }

// A cast across to an interface that forms::Form does not derive from: it gives null when the
// opener is not a PadreComponente, and also when the opener has been destroyed, because the
// QPointer is then null. Callers must test the result.
PadreComponente *frmComponenteDiba::padre() const { return dynamic_cast<PadreComponente *>(formPadre_.data()); }

void frmComponenteDiba::setFormPadre(forms::Form *padre) { formPadre_ = padre; }

// Proposes the row after the last one: with 7 as the last row, the box shows 8. It overwrites
// txtRigo, so setRigoDiba has to be called after it, not before.
void frmComponenteDiba::setCodiceDiba(const QString &codice)
{
    txtCodiceDistinta->setText(codice);
    txtDescrizioneDistinta->setText(FunzioniComuni::DescrizioneArticolo(codice.trimmed()));
    txtRigo->setText(QString::number(FunzioniComuni::UltimaRigaDistinta(codice.trimmed()) + 1));
}

void frmComponenteDiba::setRigoDiba(int riga) { txtRigo->setText(QString::number(riga)); }

bool frmComponenteDiba::Localizza_Record()
{
    // The row goes into boxes that have their decimals: a quantity box
    // without any would show the stored quantity as a whole number.
    Load();
    // Emptied before the read, so that a row not found or a failed read leaves no quantity of an
    // earlier row to be written back.
    caricate_.Svuota();
    try {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Distinte basi"_s, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        rs.Seek(u"="_s, {txtCodiceDistinta->text().trimmed(), txtRigo->text().toInt()});
        if (!rs.NoMatch()) {
            // Stamped before it is read: what the window shows is never older than its stamp.
            modRete::MarcaRecord(rs, hWnd());
            // A Null field becomes the default passed in: "S" for the two type fields, "N" for
            // Sfrido, an empty text where none is given.
            const auto testo = [&rs](const QString &campo, const QString &seNull = {}) {
                const vb::Variant v = rs(campo).Value();
                return v.isNull() ? seNull : v.toString();
            };
            const QString comp = testo(u"Codice componente"_s);
            const double quantita = FunzioniComuni::ValoreCampo(rs(u"Quantità"_s), 0).toDouble();
            componente->Mostra({.componente = comp,
                                .descrizione = FunzioniComuni::DescrizioneArticolo(comp.trimmed()),
                                .um = testo(u"Unità di Misura"_s),
                                .quantita = FunzioniComuni::FormattaQuantita(quantita),
                                .ricarico = FunzioniComuni::FormattaCampo(rs(u"Percentuale ricarico"_s), u"0,00"_s).toString(),
                                .valorizzazione = testo(u"Tipo valorizzazione"_s, u"S"_s).trimmed(),
                                .scarico = testo(u"Tipo scarico"_s, u"S"_s),
                                .sfrido = testo(u"Sfrido"_s, u"N"_s)});
            // Kept after Mostra has filled the box, because the stored number holds for the text
            // the box shows at that point; once the user changes that text, the box counts
            // instead.
            caricate_.Tieni(componente->txtQuantità, quantita);
        }
        rs.Close();
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e,
                                         forms::vbExclamation, Caption());
    }
    modRete::RilasciaBlocchiDB();
    return true;
}

// Gives true when the row has been written. A loop, a write that Esegui does not confirm and a
// database error all give false after the locks are released, and cmdOk_Click then keeps the
// dialog open.
bool frmComponenteDiba::Salva_Record()
{
    const QString codice = txtCodiceDistinta->text().trimmed();
    const int riga = txtRigo->text().toInt();
    const RigaDistinta r = componente->Riga();
    try {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Distinte basi"_s, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        // The stored row, and the bills the component reaches, as they stand
        // once the write has the file.
        modRete::ScritturaMarcata marca(hWnd());
        // Set inside the lambda and read after it: the lambda can only return early, so this flag
        // is what tells a loop from a row that is not free. It is tested before scritto for that
        // reason.
        bool ciclo = false;
        const bool scritto = marca.Esegui([&] {
            if ((ciclo = FunzioniComuni::FormaCiclo(codice, componente->txtCodComponente->text())))
                return;
            rs.Seek(u"="_s, {codice, riga});
            // After a Seek without a match there is no current record, so Libera is asked only
            // about a row that exists; a new row goes straight to the write.
            const bool nuovo = rs.NoMatch();
            if (!nuovo && !marca.Libera(rs))
                return;
            modRete::ScriviMarcato(rs, nuovo, hWnd(), [&](dao::Recordset &w) {
                w(u"Codice distinta"_s) = vb::Variant(codice);
                w(u"Numero Riga"_s) = vb::Variant(riga);
                w(u"Codice componente"_s) = vb::Variant(componente->txtCodComponente->text());
                w(u"Unità di Misura"_s) = vb::Variant(componente->txtUnitaMisura->text());
                // Taken from quantita() and not from the text in r, which holds the quantity as
                // the box shows it and would round an untouched stored number.
                w(u"Quantità"_s) = vb::Variant(quantita());
                w(u"Percentuale ricarico"_s) = vb::Variant(mfc::ConvertiNumero(componente->txtPercentualeRicarico->text()));
                w(u"Tipo valorizzazione"_s) = vb::Variant(r.valorizzazione);
                w(u"Tipo scarico"_s) = vb::Variant(r.scarico);
                w(u"Sfrido"_s) = vb::Variant(r.sfrido);
            });
        });
        rs.Close();
        if (ciclo) {
            // Released before the message, so that no lock is held while it is shown.
            modRete::RilasciaBlocchiDB();
            componente->mostraCiclo();
            return false;
        }
        if (!scritto) {
            modRete::RilasciaBlocchiDB();
            return false;
        }
    } catch (const dao::DaoError &e) {
        // The dialog stays open with the row as it was typed.
        FunzioniComuni::ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e,
                                         forms::vbExclamation, Caption());
        modRete::RilasciaBlocchiDB();
        return false;
    }
    modRete::RilasciaBlocchiDB();
    return true;
}

void frmComponenteDiba::cmdOk_Click()
{
    if (componente->txtCodComponente->text().trimmed().isEmpty()) {
        FunzioniComuni::Avviso(QString(Testi::kCampoObbligatorioPunto), forms::vbExclamation, Caption());
        componente->txtCodComponente->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Tests the same number that the save will write: a stored 0.004 shown as 0,00 and left alone
    // passes, while a typed zero or a negative quantity is refused.
    if (quantita() <= 0) {
        FunzioniComuni::Avviso(QString(Testi::kCampoObbligatorioPunto), forms::vbExclamation, Caption());
        componente->txtQuantità->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!Salva_Record())
        return;
    // The tree is rebuilt before Unload, because closing calls ComponenteChiuso, which puts the
    // opener's tree on the row and so needs the new row in it.
    if (PadreComponente *p = padre())
        p->RicalcolaStrutturaDiba();
    Unload();
}

double frmComponenteDiba::quantita() const { return caricate_.Numero(componente->txtQuantità); }

// Runs for OK and Annulla alike, so the opener gets its row buttons back whichever way the dialog
// ends. The cancel argument is left alone: this method does not hold the window open.
void frmComponenteDiba::Form_Unload(bool &)
{
    FunzioniComuni::MessaggioStato(QString());   // no hint of its fields left behind
    if (PadreComponente *p = padre())
        p->ComponenteChiuso();
    modRete::RilasciaBlocchiDB();
}
