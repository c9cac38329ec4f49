/*
 * Edits a work centre together with the list of its processings. The field table describes the
 * controls, the base class builds them, and the constructor then looks them up by name. Each
 * processing travels as one line of text: lineaDaRecord composes it from a record and
 * recordDaLinea writes it back, while lineaDigitata and mostraLinea do the same between the entry
 * boxes and the line. All four rely on ComponiRigaCentro and LeggiRigaCentro agreeing on the
 * layout, with the ID in the first two characters.
 */
#include "frmCentriLavoro.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "Testi.h"
#include <QLineEdit>
#include <QListWidget>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace bom;

namespace {

// The entries outside fraLavorazione name a `campo` of the table; those inside it name none,
// because their values belong to the lines of the list and reach the records through
// recordDaLinea. The `controllo` names are the ones the constructor searches for, so a change has
// to be made in both places.
constexpr CampoFisso kCampiFissi[] = {
    {.controllo = "txtCodCentro", .campo = "Codice Centro", .tipo = TipoCampo::Maiuscolo, .lunghezza = 6,
     .etichetta = "Centro di lavoro",
     .suggerimento = " Digitare il codice del centro di lavoro (F4 = Lista) (F5 = Esegue programma)", .chiave = true},
    {.controllo = "txtDesCentro", .campo = "Descrizione Centro", .tipo = TipoCampo::TestoRifilato, .lunghezza = 30,
     .etichetta = "Descrizione", .suggerimento = "Indicare la descrizione del centro di lavoro"},
    {.controllo = "txtUnitaMisura", .campo = "Unità di Misura", .tipo = TipoCampo::TestoRifilato, .lunghezza = 2,
     .etichetta = "Unità di misura", .suggerimento = " Digitare l'Unità di Misura usato per i tipi di lavorazioni"},
    {.controllo = "txtNumCentro", .lunghezza = 2, .etichetta = "ID", .suggerimento = " Digitare il codice mnemonico della lavorazione",
     .cornice = "fraLavorazione"},
    {.controllo = "txtTipoCentro", .lunghezza = 30, .etichetta = "Tipo lavorazione",
     .suggerimento = " Indicare la descrizione della lavorazione", .cornice = "fraLavorazione"},
    {.controllo = "txtCostoCentro", .etichetta = "Costo", .suggerimento = " Inserire il costo unitario della lavorazione",
     .cornice = "fraLavorazione", .crea = [](QWidget *g) -> QWidget * { return new ValutaBox(g); }},
    {.controllo = "txtProgQuantità", .etichetta = "Progress.qta'", .cornice = "fraLavorazione",
     .crea = [](QWidget *g) -> QWidget * {
         auto *q = new QuantitaBox(g);
         q->setDecimali(3);
         return q;
     }},
};
const QVector<Campo> kCampi = Campi(kCampiFissi);

} // namespace

frmCentriLavoro::frmCentriLavoro()
    : FinestraGruppo({.nome = "frmCentriLavoro", .caption = "Centri di lavoro", .programma = " Centri di lavoro",
                      .tabella = "Centri di Lavoro", .campi = kCampi,
                      .ricerca = ModFormattazioneCampi::Metodo(&clsRicerca::F4Centri),
                      .voceMenuChiave = "mnuCentriLavoro"},
                     GruppoCentri(), QStringLiteral("lstCentro"),
                     QStringLiteral("ID TIPO                                    COSTO  PROGRESS.QTA'"), Testi::kInserireRigo)
{
    // findChild matches both name and type and gives null when either differs; the boxes can be
    // found here because the base constructor has already run.
    txtCodCentro = findChild<QLineEdit *>(QStringLiteral("txtCodCentro"));
    txtDesCentro = findChild<QLineEdit *>(QStringLiteral("txtDesCentro"));
    txtUnitaMisura = findChild<QLineEdit *>(QStringLiteral("txtUnitaMisura"));
    txtNumCentro = findChild<QLineEdit *>(QStringLiteral("txtNumCentro"));
    txtTipoCentro = findChild<QLineEdit *>(QStringLiteral("txtTipoCentro"));
    txtCostoCentro = findChild<BoxNumerico *>(QStringLiteral("txtCostoCentro"));
    txtProgQuantità = findChild<BoxNumerico *>(QStringLiteral("txtProgQuantità"));
    forms::Eventi &id = forms::eventi(txtNumCentro);
    // Kept aside because the assignment below replaces it.
    const auto esci = id.LostFocus;
    id.LostFocus = [this, esci] {
        // The cast goes through QObject to ask what the object still is: once its QLineEdit part
        // has been destroyed it gives null, and text() must no longer be called on it.
        if (!qobject_cast<QLineEdit *>(static_cast<QObject *>(txtNumCentro)))
            return;   // being destroyed
        if (esci)
            esci();
        txtNumCentro->setText(txtNumCentro->text().toUpper());
    };
}

void frmCentriLavoro::Form_Load()
{
    FinestraGruppo::Form_Load();
    // Set again once the base load has run, so that the box holds the same three decimals that
    // lineaDaRecord uses for the quantity.
    txtProgQuantità->setDecimali(3);
}

LineaRecord frmCentriLavoro::lineaDaRecord(dao::Recordset &rs, int)
{
    const QString costo = QStringLiteral("Costo Lavorazione"), quantita = QStringLiteral("Quantità Lavorazione");
    RigaCentro r{.id = rs(QStringLiteral("ID Lavorazione")).Value().toString(),
                 .tipo = rs(QStringLiteral("Tipo Lavorazione")).Value().toString(),
                 .costo = FunzioniComuni::FormattaCampo(rs(costo), QStringLiteral("0")).toString(),
                 .quantita = FunzioniComuni::FormattaDecimali(FunzioniComuni::ValoreCampo(rs(quantita), 0), 3)};
    LineaRecord l;
    numeroMostrabile(r.costo, kColonnaNumero, l, costo, &rs);
    numeroMostrabile(r.quantita, kColonnaNumero, l, quantita, &rs);
    // A row that cannot be composed becomes an empty line.
    l.linea = ComponiRigaCentro(r).value_or(QString());
    return l;
}

void frmCentriLavoro::recordDaLinea(dao::Recordset &rs, const QString &linea, int)
{
    const RigaCentro r = LeggiRigaCentro(linea);
    rs(QStringLiteral("ID Lavorazione")) = vb::Variant(r.id);
    rs(QStringLiteral("Tipo Lavorazione")) = vb::Variant(r.tipo);
    // The line holds its numbers only as formatted text, so they are converted back before being
    // stored.
    rs(QStringLiteral("Costo Lavorazione")) = vb::Variant(ModFormattazioneCampi::ConvertiNumero(r.costo));
    rs(QStringLiteral("Quantità Lavorazione")) = vb::Variant(ModFormattazioneCampi::ConvertiNumero(r.quantita));
}

std::optional<QString> frmCentriLavoro::lineaDigitata() const
{
    // Upper-cased here too, so the line does not depend on the LostFocus handler having run. An
    // empty optional from ComponiRigaCentro is passed on to the caller.
    return ComponiRigaCentro({.id = txtNumCentro->text().toUpper(), .tipo = txtTipoCentro->text(),
                              .costo = txtCostoCentro->Text().trimmed(), .quantita = txtProgQuantità->Text().trimmed()});
}

QWidget *frmCentriLavoro::primoCampoRiga() const { return txtNumCentro; }

QList<QWidget *> frmCentriLavoro::campiRiga() const { return {txtNumCentro, txtTipoCentro, txtCostoCentro, txtProgQuantità}; }

// `salvo` is the index left out of the comparison, so that a line being changed does not clash
// with itself. Either refusal puts the focus back on the ID.
bool frmCentriLavoro::verificaLinea(int salvo)
{
    const QString id = txtNumCentro->text().trimmed().toUpper();
    if (id.isEmpty()) {
        FunzioniComuni::Avviso(QString(Testi::kCampoObbligatorio), forms::vbExclamation, Caption());
        txtNumCentro->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Padded to the width of the ID column: "a" has become "A" and now "A ", which equals the
    // first two characters of a line with that ID. Unpadded, a one-letter ID would never match and
    // duplicates would pass.
    const QString due = id.left(2).leftJustified(2, QLatin1Char(' '));
    for (int i = 0; i < lista_->count(); ++i)
        if (i != salvo && lista_->item(i)->text().left(2).compare(due, Qt::CaseInsensitive) == 0) {
            FunzioniComuni::Avviso(QString::fromUtf8(Testi::kIdUtilizzato), forms::vbExclamation, Caption());
            txtNumCentro->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

void frmCentriLavoro::Azzera_campi_inserimento()
{
    txtNumCentro->clear();
    txtTipoCentro->clear();
    txtCostoCentro->setText(QString());
    txtProgQuantità->setText(QString());
}

void frmCentriLavoro::mostraLinea(const QString &linea)
{
    const RigaCentro r = LeggiRigaCentro(linea);
    txtNumCentro->setText(r.id);
    txtTipoCentro->setText(r.tipo);
    txtCostoCentro->setText(r.costo);
    txtProgQuantità->setText(r.quantita);
}
