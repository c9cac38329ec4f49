/*
 * Edits the table "Spedizioni", whose records are told apart by a type letter plus a code. The
 * field table kCampiSpedizioni describes the controls to the base class, while the type is kept
 * outside it: the options of FrameTR report to sceltoTipo(), which stores the letter in tipo_.
 * From there the letter reaches the F4 search, the key and the saved record, so these agree only
 * as long as tipo_ follows the options. The options are enabled in key mode and disabled once a
 * record is loaded.
 */
#include "frmSpedizioni.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using FunzioniComuni::Campo;
using FunzioniComuni::TipoCampo;
using namespace registries;
namespace mfc = ModFormattazioneCampi;

namespace {

// One row per record type: the stored letter, the option's object name, the option's text, the
// window title while that type is chosen, and the text printed in the listing.
struct TipoRecord {
    const char *codice, *opzione, *caption, *caption2, *listato;
};
const TipoRecord kTipi[] = {
    {"A", "optAspetto", "Aspetto dei beni", "Aspetto esteriore dei beni", "Aspetto dei beni"},
    {"C", "optCausale", "Causale di trasporto", "Causali di trasporto", "Causale di trasporto"},
    {"P", "optPorto", "Porto", "Tipi di porto", "Porto"},
    {"M", "optMezzo", "Mezzo di trasporto", "Mezzi di trasporto", "Mezzo di trasporto"},
};
// TestoMezzo() takes the stored number as a position in this list, so 0 is "Cedente" and 2 is
// "Vettore"; reordering would change the meaning of saved records. It must stay above
// kCampiSpedizioni, which copies it during initialisation.
const QStringList kMezzi = {QStringLiteral("Cedente"), QStringLiteral("Cessionario"), QStringLiteral("Vettore")};
const QString kMezzo = QStringLiteral("M");

const QVector<Campo> kCampiSpedizioni = {
    {.controllo = "txtCod", .campo = "Codice", .tipo = TipoCampo::TestoRifilato, .lunghezza = 2, .etichetta = "Codice",
     .suggerimento = " Digitare il codice da inserire o da visualizzare. (F4 = Lista)", .chiave = true},
    {.controllo = "txtDes", .campo = "Descrizione", .tipo = TipoCampo::TestoRifilato, .lunghezza = 20, .etichetta = "Descrizione",
     .suggerimento = " Digitare la Descrizione", .obbligatorio = "La DESCRIZIONE e' un campo obbligatorio."},
    {.controllo = "cmbMezzo", .campo = "Mezzo di trasporto", .tipo = TipoCampo::IndiceCombo, .etichetta = "Mezzo", .voci = kMezzi,
     .cornice = "Frame2"},
};

} // namespace

frmSpedizioni::frmSpedizioni()
    : FinestraRegistro({.nome = "frmSpedizioni", .caption = "Spedizioni", .programma = " Dati documenti di trasp.",
                        .tabella = "Spedizioni", .campi = kCampiSpedizioni,
                        .ricerca = [this](clsRicerca &s, const QString &testo, const QString &db) {
                            // tipo_ is read when the search runs, not when the lambda is made, so
                            // F4 lists the type chosen at that moment. The member is not even
                            // constructed yet while the base class receives this lambda.
                            return s.F4Spedizioni(testo, db, tipo_);
                        },
                        .maschera = "00", .chiaveDopoListato = true, .sfondo = true, .posizione = QPoint(200, 200)})
{
    // The controls are found by the object names of the field table. A name that doesn't match
    // gives a null pointer, and the code below uses these pointers unchecked.
    txtCod = findChild<QLineEdit *>(QStringLiteral("txtCod"));
    txtDes = findChild<QLineEdit *>(QStringLiteral("txtDes"));
    cmbMezzo = findChild<QComboBox *>(QStringLiteral("cmbMezzo"));
    lblMezzo = findChild<QLabel *>(QStringLiteral("lblMezzo"));

    QVector<Opzione> tipi;
    for (const TipoRecord &t : kTipi)
        tipi << Opzione{QLatin1String(t.opzione), QLatin1String(t.caption), QLatin1String(t.codice)};
    FrameTR = std::make_unique<GruppoOpzioni>(sfondo(), QStringLiteral("FrameTR"), QStringLiteral("Tipo di record "), tipi, nullptr,
                                              [this](const QString &tipo) { sceltoTipo(tipo); });
    auto *colonna = static_cast<QBoxLayout *>(sfondo()->layout());
    colonna->insertWidget(0, FrameTR->Cornice());   // above the key

    forms::eventi(txtCod).GotFocus = [this] { MyGotFocus_Codice(*txtCod, *txtDes); };
    // The code has no check on leaving: the options of the type answer the
    // mouse and the keys whatever it holds, and the description sends an
    // empty code back.
    forms::eventi(txtCod).Validate = {};
    // A typed code counts as a change: closing asks to save it.
    connect(txtCod, &QLineEdit::textEdited, this, [this] { modificato_ = true; });
    // Sets the title and hides the means-of-transport box for the starting type. The window is not
    // visible yet, so no focus is moved.
    sceltoTipo(QStringLiteral("A"));
}

void frmSpedizioni::Form_Load()
{
    FrameTR->Scegli(QStringLiteral("A"));
    FinestraRegistro::Form_Load();
    // The type before the code for the keys too: Shift+Tab from the code
    // reaches it.
    for (const TipoRecord &t : kTipi) {
        // Looks for the nearest widget before the code that can take the focus, stopping if the
        // chain comes back to the code. Each option is inserted right after the one found, so the
        // next pass finds that option: the order grows from A, code to A, C, code and ends as A,
        // C, P, M, code.
        QWidget *prima = txtCod->previousInFocusChain();
        while (prima != txtCod && prima->focusPolicy() == Qt::NoFocus)
            prima = prima->previousInFocusChain();
        QWidget::setTabOrder(prima, FrameTR->Pulsante(QLatin1String(t.codice)));
    }
    FrameTR->Abilita(true);
    mfc::DimensionaSfondo(*this, true);
}

QString frmSpedizioni::TipoSped() const
{
    // The fallback is the same letter tipo_ starts with.
    const QString t = FrameTR->Codice();
    return t.isEmpty() ? QStringLiteral("A") : t;
}

void frmSpedizioni::sceltoTipo(const QString &tipo)
{
    tipo_ = tipo;
    for (const TipoRecord &t : kTipi)
        if (tipo == QLatin1String(t.codice))
            setCaption(QLatin1String(t.caption2));
    const bool mezzo = tipo == kMezzo;
    cmbMezzo->setVisible(mezzo);
    lblMezzo->setVisible(mezzo);
    // Skipped while the window is hidden or the code is disabled. Otherwise the focus goes back to
    // the code, ready for a key of the new type.
    if (txtCod->isEnabled() && isVisible())
        txtCod->setFocus(Qt::OtherFocusReason);
}

void frmSpedizioni::modalitaChiave()
{
    // The base class goes first, so that the enabling below has the last word.
    FinestraRegistro::modalitaChiave();
    // The type is chosen while the key is typed.
    FrameTR->Abilita(true);
    cmbMezzo->setEnabled(true);
}

void frmSpedizioni::MyGotFocus_Codice(QLineEdit &codice, QLineEdit &)
{
    campoChiave_GotFocus(0);
    mfc::ImpostaColoreSfondo(codice, mfc::ColoreFocus());
    // isHidden() tells whether the box itself was hidden by sceltoTipo(), even if the window is
    // not on screen yet; isVisible() would be false then for type "M" too.
    if (!cmbMezzo->isHidden()) {
        mfc::LostFocus_Colore(*cmbMezzo);   // the colour of its state
        cmbMezzo->setCurrentIndex(0);
    }
}

// Type first, then code: mostraChiave() reads the parts back in this same order.
Chiave frmSpedizioni::ChiaveDigitata() const { return {tipo_, txtCod->text().trimmed()}; }

void frmSpedizioni::mostraChiave(const Chiave &chiave)
{
    if (chiave.size() < 2)
        return;
    FrameTR->Scegli(chiave[0].toString());
    txtCod->setText(chiave[1].toString());
}

void frmSpedizioni::dopoCaricamento()
{
    // The type cannot change in data mode.
    FrameTR->Abilita(false);
    // Typing the code has set this flag; once the record is loaded that typing is no longer a
    // change to save.
    modificato_ = false;
}

// The type has no entry in kCampiSpedizioni, so it is written here.
void frmSpedizioni::scriviRecord(dao::Recordset &rs) { rs(QStringLiteral("Tipo record")) = tipo_; }

QString frmSpedizioni::TestoTipo(const QString &tipo)
{
    for (const TipoRecord &t : kTipi)
        if (tipo == QLatin1String(t.codice))
            return QLatin1String(t.listato);
    return {};
}

QString frmSpedizioni::TestoMezzo(const QString &tipo, const vb::Variant &mezzo)
{
    // A null becomes -1 and falls out of the range 0 to 2. For "M" a stored 1 gives "Cessionario"
    // and a stored 3 "Non definito"; for "C" even a stored 1 gives "Non definito".
    const int i = mezzo.isNull() ? -1 : mezzo.toInt();
    if (tipo != kMezzo || i < 0 || i > 2)
        return QStringLiteral("Non definito");
    return kMezzi[i];
}

std::optional<Listato> frmSpedizioni::listato()
{
    Listato l = listatoBase();
    l.offsetY = 0;
    l.cornice.Titolo = QStringLiteral(" STAMPA SPEDIZIONI");
    l.cornice.YIntestazioni = 19;
    l.cornice.Intestazioni = {QStringLiteral("Cod. Tiporecord           Descrizione          Mezzo di Trasporto")};
    l.vuota = QString(registries::Testi::kNessunDatoTabellaVuotaEsclamativo);
    l.titoloNessunDato = Caption();
    l.titoloErrore = Caption();
    l.righe = [](dao::Recordset &rs) {
        const QString tipo = FunzioniComuni::FormattaCampo(rs(QStringLiteral("Tipo record"))).toString();
        // The widths follow the heading above: 4 + 1 + 20 + 1 puts the description at column 26,
        // and another 20 + 1 puts the carrier at column 47, counting from 0. The type comes from
        // each record, not from the option chosen in the window.
        const QString riga = Colonna(rs(QStringLiteral("Codice")), 4) + QLatin1Char(' ') + Colonna(TestoTipo(tipo), 20) + QLatin1Char(' ')
                             + Colonna(rs(QStringLiteral("Descrizione")), 20) + QLatin1Char(' ')
                             + Colonna(TestoMezzo(tipo, rs(QStringLiteral("Mezzo di trasporto")).Value()), 12);
        return QVector<GruppoListato>{GruppoListato{.righe = {FunzioniComuni::RigaReport{riga}}}};
    };
    return l;
}
