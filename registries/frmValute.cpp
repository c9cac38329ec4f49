/*
 * Presents the currency record through a table of field definitions handed to FinestraRegistro,
 * whose overrides here deal mainly with the rate. The rate is formatted when a record is read,
 * refused when it is zero, and labelled as fixed or variable by the state of the EMU box. The
 * printed listing is set up as lambdas that turn each record into one row and into a progress
 * text.
 */
#include "frmValute.h"
#include "BoxNumerico.h"
#include "FunzioniComuniFormattazione.h"
#include "Avvisi.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "TestiBanche.h"
#include "vb.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace registries;
namespace mfc = ModFormattazioneCampi;

namespace {

// The controllo names are the object names the constructor searches for, so a rename must be made
// in both places. The rate has its own crea because the constructor looks it up as a CambioBox. It
// has no obbligatorio text: verificheProprie makes it mandatory.
constexpr CampoFisso kCampiValuteFissi[] = {
    {.controllo = "txtCodice", .campo = "Codice valuta", .lunghezza = 2, .etichetta = "Codice",
     .suggerimento = " Digitare il codice valuta da inserire o da visualizzare. (F4 = Lista) (F5 = Esegue programma)",
     .obbligatorio = "Il codice valuta e' un campo obbligatorio!", .chiave = true},
    {.controllo = "txtDescrizione", .campo = "Descrizione Valuta", .lunghezza = 30, .etichetta = "Descr.",
     .suggerimento = " Digitare la descrizione della valuta", .obbligatorio = "La descrizione valuta e' un campo obbligatorio!"},
    {.controllo = "txtSimbolo", .campo = "Simbolo valuta", .lunghezza = 5, .etichetta = "Simbolo valuta",
     .suggerimento = " Digitare il simbolo della valuta"},
    {.controllo = "txtDecimali", .campo = "Numero decimali valuta", .tipo = TipoCampo::Numero, .lunghezza = 1,
     .etichetta = "Numero decimali", .suggerimento = " Numero di decimali da utilizzare per gli importi"},
    {.controllo = "chkValutaEmu", .campo = "Flag valuta EMU", .tipo = TipoCampo::Flag01, .etichetta = "Valuta EMU"},
    {.controllo = "txtCambio", .campo = "Cambio", .tipo = TipoCampo::Numero, .etichetta = "Cambio variabile contro 1 Euro",
     .suggerimento = " Cambio della valuta", .crea = [](QWidget *g) -> QWidget * { return new CambioBox(g); }},
    {.controllo = "txtDataCambio", .campo = "Data cambio", .tipo = TipoCampo::Data, .etichetta = "Data cambio",
     .suggerimento = " Data di cambio"},
};
const QVector<Campo> kCampiValute = Campi(kCampiValuteFissi);

} // namespace

frmValute::frmValute()
    : FinestraRegistro({.nome = "frmValute", .caption = "Valute", .programma = " Valute", .tabella = "Valute", .campi = kCampiValute,
                        .ricerca = mfc::Metodo(&clsRicerca::F4Valute), .voceMenuChiave = "mnuValute", .maschera = "00",
                        .chiediConChiaveVuota = true})
{
    // The base constructor has already created the controls from kCampiValute, so they can be
    // found by name here. findChild gives null when the name or the type does not match.
    txtCodice = findChild<QLineEdit *>(QStringLiteral("txtCodice"));
    txtDescrizione = findChild<QLineEdit *>(QStringLiteral("txtDescrizione"));
    txtSimbolo = findChild<QLineEdit *>(QStringLiteral("txtSimbolo"));
    txtDecimali = findChild<QLineEdit *>(QStringLiteral("txtDecimali"));
    txtDataCambio = findChild<QLineEdit *>(QStringLiteral("txtDataCambio"));
    txtCambio = findChild<CambioBox *>(QStringLiteral("txtCambio"));
    chkValutaEmu = findChild<QCheckBox *>(QStringLiteral("chkValutaEmu"));
    lblCambio = findChild<QLabel *>(QStringLiteral("lblCambio"));
    forms::eventi(txtDecimali).KeyPress = [this](int &tasto) { mfc::KeyPress_Numeri(*txtDecimali, tasto); };
    // toggled is emitted only when the state changes, so Form_Load and dopoCaricamento also
    // refresh the label for a box that keeps its state.
    connect(chkValutaEmu, &QCheckBox::toggled, this, [this] { aggiornaEtichettaCambio(); });
}

void frmValute::Form_Load()
{
    FinestraRegistro::Form_Load();
    aggiornaEtichettaCambio();
}

void frmValute::aggiornaEtichettaCambio()
{
    // The label is the one control tested for null before use; the check box must exist.
    if (lblCambio)
        lblCambio->setText(QString(chkValutaEmu->isChecked() ? registries::Testi::kCambioFisso : registries::Testi::kCambioVariabile));
}

void frmValute::leggiRecord(dao::Recordset &rs)
{
    txtCambio->setText(FunzioniComuni::FormattaCambio(FunzioniComuni::ValoreCampo(rs(QStringLiteral("Cambio")), 0)));
}

void frmValute::dopoCaricamento() { aggiornaEtichettaCambio(); }

// An empty or unreadable rate is refused as well if ConvertiNumero turns it into 0. The focus
// moves to the rate so that it can be corrected at once.
bool frmValute::verificheProprie()
{
    if (mfc::ConvertiNumero(txtCambio->Text()) != 0)
        return true;
    FunzioniComuni::Avviso(QString(registries::Testi::kCampoObbligatorioEsclamativo), forms::vbExclamation, Caption());
    txtCambio->setFocus(Qt::OtherFocusReason);
    return false;
}

// Null is tested before each conversion, so a missing flag prints as blank and not as NO. A flag
// of 2 falls through both tests and is printed as its own text.
QString frmValute::EmuListato(const vb::Variant &flag)
{
    if (!flag.isNull() && flag.toDouble() == 1)
        return QStringLiteral("SI");
    if (!flag.isNull() && flag.toDouble() == 0)
        return QStringLiteral("NO");
    return flag.isNull() ? QString() : flag.toString();
}

std::optional<Listato> frmValute::listato()
{
    Listato l = listatoBase();
    l.cornice.Titolo = QStringLiteral(" VALUTE ");
    // The blanks are set by hand to place the titles over columns whose widths are given in
    // l.righe, so a width changed there calls for a change here.
    l.cornice.Intestazioni = {
        QStringLiteral("Cod. Descr.Val.          Simb.Val.  N.Dec.Val.    Val.EMU         Cambio      Data Cambio")};
    // The code and description columns are shared by the printed row and the progress text. Both
    // lambdas capture them by copy, because these locals are gone when the listing runs after the
    // return.
    const auto codice = [](dao::Recordset &rs) { return Colonna(rs(QStringLiteral("Codice valuta")), 2); };
    const auto descrizione = [](dao::Recordset &rs) { return Colonna(rs(QStringLiteral("Descrizione Valuta")), 21); };
    l.righe = [codice, descrizione](dao::Recordset &rs) {
        // Read once as a variant so that a null rate can print as blank; converting it straight to
        // a number would lose the difference from a zero.
        const vb::Variant cambio = rs(QStringLiteral("Cambio")).Value();
        // The decimals and the rate whole, in their columns or smaller over them.
        const FunzioniComuni::RigaReport riga = FunzioniComuni::ComponiRiga(
            {codice(rs), descrizione(rs), Colonna(rs(QStringLiteral("Simbolo valuta")), 10),
             FunzioniComuni::Cifre(FunzioniComuni::FormattaCampo(rs(QStringLiteral("Numero decimali valuta"))).toString(), 9),
             QString(3, QLatin1Char(' ')), Colonna(EmuListato(rs(QStringLiteral("Flag valuta EMU")).Value()), 6),
             FunzioniComuni::Cifre(cambio.isNull() ? QString() : vb::Str(cambio.toDouble()).trimmed(), 15),
             ColonnaDestra(FunzioniComuni::FormattaCampo(rs(QStringLiteral("Data cambio"))).toString(), 15)},
            QStringLiteral(" "));
        return QVector<GruppoListato>{GruppoListato{.righe = {riga}}};
    };
    l.avanzamento = [codice, descrizione](dao::Recordset &rs) {
        return QStringLiteral("Elaborazione Valute") + codice(rs) + QLatin1Char(' ') + descrizione(rs);
    };
    return l;
}
