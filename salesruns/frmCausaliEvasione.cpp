/*
 * Edits one record per order causal, with the four warehouse causals that go with it, on top of
 * FinestraRegistro, which receives the table, the fields and the lookup as data. The constructor
 * finds the boxes by the object names given in campi() and hangs its own handlers on them. The
 * descriptions have no table column here: they are read again when a code is left or a record is
 * loaded, and emptied when the fields are cleared. Both hooks end by resetting modificato_, so the
 * text they write does not leave the record marked as changed.
 */
#include "frmCausaliEvasione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "ModFormattazioneCampi.h"
#include "clsRicerca.h"
#include "forms.h"
#include "vb.h"
#include <QLabel>
#include <QLineEdit>
#include <QPoint>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace registries;
namespace mfc = ModFormattazioneCampi;

namespace {

constexpr char kCornice[] = "Causali per evasioni";
constexpr char kObbligatorio[] = "Campo obbligatorio.";

// The four causals in the table's order, with their labels and hints.
struct Causale {
    const char *campo, *etichetta, *suggerimento;
};
// The position in this array is also the index of txtCodCau, txtDesCau and lblCau, so moving a row
// moves its column, label and hint together.
constexpr Causale kCausali[4] = {
    {"Causale evasione", "Evasione ordine", " Causale magazzino utilizzata per diminuire l'ordinato/impegnato"},
    {"Causale carico", "Carico ordine", " Causale magazzino utilizzata dal programma carico/scarico."},
    {"Causale bolla", "Bolla da ordine", " Causale magazzino utilizzata dal programma D.d.T. da impegno."},
    {"Causale fattura", "Fattura da ordine", " Causale magazzino utilizzata dal programma fattura da impegno."},
};

QVector<Campo> campi()
{
    // The key, then the first evasion causal (the gate), then the rest.
    static constexpr CampoFisso kRigheFisse[] = {
        {.controllo = "txtCodice", .campo = "Causale ord/imp", .lunghezza = 3, .etichetta = "Causale ordine",
         .suggerimento = " Digitare il codice della causale ordine/impegno. (F4 = Lista)", .chiave = true,
         .tooltip = "Inserire il codice della causale (Premere F4 per la lista delle causali; F5 per una ulteriore pagina)"},
    };
    QVector<Campo> c = Campi(kRigheFisse);
    // Each turn adds a code box and its description box: i = 2 gives txtCodCau(2) and
    // txtDesCau(2), the names the constructor searches for.
    for (int i = 0; i < 4; ++i) {
        c.append({.controllo = QStringLiteral("txtCodCau(%1)").arg(i), .campo = QString::fromUtf8(kCausali[i].campo),
                  .lunghezza = 3, .etichetta = QString::fromUtf8(kCausali[i].etichetta),
                  .suggerimento = QString::fromUtf8(kCausali[i].suggerimento), .obbligatorio = QString::fromUtf8(kObbligatorio),
                  .cornice = QString::fromUtf8(kCornice)});
        // No .campo is given, so the description is bound to no column.
        c.append({.controllo = QStringLiteral("txtDesCau(%1)").arg(i), .lunghezza = 30, .cornice = QString::fromUtf8(kCornice)});
    }
    c.append({.controllo = "txtDescrizione", .lunghezza = 30, .etichetta = "Descrizione",
              .tooltip = "Inserire la descrizione della causale"});
    return c;
}

} // namespace

frmCausaliEvasione::frmCausaliEvasione()
    : FinestraRegistro({.nome = "frmCausaliEvasione", .caption = "Causali evasione", .programma = " Causali evasione",
                        .tabella = "Causali Evasione", .campi = campi(),
                        .ricerca = mfc::Metodo(&clsRicerca::F4CauMag, QString()), .maschera = "000",
                        .posizione = QPoint(200, 200)})
{
    // The names must match campi() exactly: findChild gives null for an unknown one, and the boxes
    // are used straight away below.
    const auto testo = [this](const QString &n) { return findChild<QLineEdit *>(n); };
    txtCodice = testo(QStringLiteral("txtCodice"));
    txtDescrizione = testo(QStringLiteral("txtDescrizione"));
    txtDescrizione->setEnabled(false);
    for (int i = 0; i < 4; ++i) {
        txtCodCau[i] = testo(QStringLiteral("txtCodCau(%1)").arg(i));
        txtDesCau[i] = testo(QStringLiteral("txtDesCau(%1)").arg(i));
        txtDesCau[i]->setEnabled(false);
        QLineEdit *e = txtCodCau[i];
        forms::eventi(e).KeyPress = [e](int &tasto) { mfc::KeyPress_Numeri(*e, tasto); };
        // The gate keeps the base's own entry (it loads the record); the others give their hints here.
        if (i > 0)
            forms::eventi(e).GotFocus = [e, i] {
                FunzioniComuni::MessaggioStato(QString::fromUtf8(kCausali[i].suggerimento));
                mfc::GotFocus_Campo(*e);
            };
        forms::eventi(e).LostFocus = [this, i] { codiceCausale_LostFocus(i); };
    }
    // The labels: the gate's is made as the first data field's.
    lblCau[0] = lblDes;
    // Renamed so that the four labels answer to one pattern, lblCau(0) to lblCau(3).
    if (lblDes)
        lblDes->setObjectName(QStringLiteral("lblCau(0)"));
    for (int i = 1; i < 4; ++i)
        if ((lblCau[i] = findChild<QLabel *>(QStringLiteral("lblCodCau(%1)").arg(i))))
            lblCau[i]->setObjectName(QStringLiteral("lblCau(%1)").arg(i));
    // Leaving the key shows the order causal's description.
    forms::Eventi &chiave = forms::eventi(txtCodice);
    // The handler already in place is kept in prima and runs first; assigning without it would
    // lose what it does, and the description would be read before it has finished with the code.
    chiave.LostFocus = [this, prima = chiave.LostFocus] {
        if (prima)
            prima();
        txtDescrizione->setText(FunzioniComuni::DescrizioneCausale(txtCodice->text()));
    };
}

// Brings the code to three digits before looking it up: "7" becomes "007". A blank box stays blank
// instead of turning into "000".
void frmCausaliEvasione::codiceCausale_LostFocus(int i)
{
    QLineEdit *e = txtCodCau[i];
    if (!e->text().trimmed().isEmpty())
        e->setText(vb::Format(qint64(mfc::ConvertiNumero(e->text())), QStringLiteral("000")));
    txtDesCau[i]->setText(FunzioniComuni::DescrizioneCausale(e->text()));
    mfc::LostFocus_Campo(*e);
}

void frmCausaliEvasione::dopoCaricamento()
{
    // Reads the codes from the boxes, so it has to run once they hold the loaded record.
    mostraDescrizioni();
    modificato_ = false;
}

void frmCausaliEvasione::dopoAzzeramento()
{
    txtDescrizione->clear();
    for (QLineEdit *d : txtDesCau)
        d->clear();
    // Comes last, after the boxes have been emptied.
    modificato_ = false;
}

void frmCausaliEvasione::mostraDescrizioni()
{
    txtDescrizione->setText(FunzioniComuni::DescrizioneCausale(txtCodice->text()));
    for (int i = 0; i < 4; ++i)
        txtDesCau[i]->setText(FunzioniComuni::DescrizioneCausale(txtCodCau[i]->text()));
}
