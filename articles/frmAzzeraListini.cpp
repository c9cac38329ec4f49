/*
 * Builds the window that resets one price list and runs the reset. The base window supplies the
 * article filters, the OK button and the running of the job; this code adds the kind of reset and
 * the list number. On OK the choices are gathered into one Azzeramento, checked, and only then
 * executed.
 */
#include "frmAzzeraListini.h"
#include "Avvisi.h"
#include "CampiPrezzo.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace articles;

namespace {

// Captions for the filter frame that the base class builds.
TestiFiltri TestiAzzeramento()
{
    TestiFiltri t;
    t.da = "Da articolo";
    t.a = "Ad articolo";
    t.gruppo = "Gruppo merc.";
    t.fornitore = "Fornitore";
    return t;
}

} // namespace

frmAzzeraListini::frmAzzeraListini()
    : FinestraListini(QStringLiteral("frmAzzeraListini"), QStringLiteral("Azzeramento listini"), TestiAzzeramento(), "cmdEsci")
{
    auto *sopra = new QWidget(this);
    auto *h = new QHBoxLayout(sopra);
    h->setContentsMargins(0, 0, 0, 0);
    auto *tipo = new QGroupBox(QStringLiteral("Tipo di operazione"), sopra);
    auto *vt = new QVBoxLayout(tipo);
    optAzPrezziSconti = new QRadioButton(QStringLiteral("Azzera prezzi e sconti"), tipo);
    optAzPrezziSconti->setObjectName(QStringLiteral("optAzPrezziSconti"));
    optAzSconto1Sconto2 = new QRadioButton(QStringLiteral("Azzera sconto1 e sconto2"), tipo);
    optAzSconto1Sconto2->setObjectName(QStringLiteral("optAzSconto1Sconto2"));
    optAzSconto2 = new QRadioButton(QStringLiteral("Azzera sconto 2"), tipo);
    optAzSconto2->setObjectName(QStringLiteral("optAzSconto2"));
    for (QRadioButton *o : {optAzPrezziSconti, optAzSconto1Sconto2, optAzSconto2})
        vt->addWidget(o);
    // One option is checked from the start, so a kind of reset is always selected; the buttons
    // share a parent, which makes them exclusive.
    optAzPrezziSconti->setChecked(true);
    h->addWidget(tipo);
    auto *listino = new QGroupBox(QStringLiteral("Listino su cui operare"), sopra);
    listino->setObjectName(QStringLiteral("fraListinoPartenza"));
    auto *gl = new QGridLayout(listino);
    QLabel *lbl = Etichetta(listino, "lblDaListino", "Listino");
    QFont f = lbl->font();
    f.setUnderline(true);
    lbl->setFont(f);
    // Returns the code field and hands back the description field through the last argument.
    txtListino = CampoConDescrizione(listino, "txtListino", 2, "txtDesListino", &txtDesListino);
    gl->addWidget(lbl, 0, 0);
    gl->addWidget(txtListino, 0, 1);
    gl->addWidget(txtDesListino, 0, 2);
    h->addWidget(listino);
    Aggiungi(sopra);
    // The labels of this window carry their own names.
    for (auto [vecchio, nuovo] : {std::pair{"lblCodiceGruppo", "lblGruppo"}, {"lblCodiceSottogruppo", "lblSottogruppo"}, {"lblForn", "lblForni"}})
        if (QWidget *w = fraFiltri->findChild<QLabel *>(QString::fromLatin1(vecchio)))
            w->setObjectName(QString::fromLatin1(nuovo));
    ImpostaListino(txtListino, txtDesListino, lbl, QStringLiteral(" Digitare il Numero del LISTINO da azzerare - [F4] = Lista"));
    OrdineTab({optAzPrezziSconti, optAzSconto1Sconto2, optAzSconto2, txtListino});
    // The run writes: once per press.
    connect(cmdOk, &QPushButton::clicked, this, forms::ComandoUnaVolta(cmdOk, [this] { cmdOk_Click(); }));
}

// Asks for confirmation, checks the request, runs it and reports the count. A refusal or a run
// without a result leaves the window open with its choices; only a completed run closes it.
void frmAzzeraListini::cmdOk_Click()
{
    // The second button, No, is the default, so pressing Enter by habit changes nothing. Any
    // answer but Yes ends here.
    if (FunzioniComuni::Avviso(QStringLiteral("Attenzione  per gli articoli selezionati verranno modificati i prezzi di listino\rProseguo?"),
                               forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, Caption())
        != forms::vbYes)
        return;
    Azzeramento a;
    a.filtri = Filtri();
    // Prices and discounts is the fallback when neither of the other two options is checked.
    a.tipo = optAzSconto2->isChecked() ? AzzeraSconto2 : optAzSconto1Sconto2->isChecked() ? AzzeraSconti : AzzeraPrezziSconti;
    a.listino = txtListino->text();
    const std::optional<Rifiuto> rifiuto = VerificaAzzeramento(a);
    // The check receives the request itself and may alter the list number. The field is updated
    // before a refusal is handled, so the user sees the value that was judged.
    txtListino->setText(a.listino);
    if (rifiuto) {
        Rifiuta(*rifiuto);
        return;
    }
    // An empty result means there is no count to report, and the method stops without the success
    // message. Zero is different: the optional then holds a value, so a run that touched no price
    // is still reported as completed, with 0. The request is captured by reference and must
    // outlive the run, which it does as a local of this method.
    const std::optional<int> n = Esegui([&a](const Avanzamento &av) { return AzzeraListino(a, av); });
    if (!n)
        return;
    FunzioniComuni::Avviso(QStringLiteral("Elaborazione completata con successo!\rAzzerati n. ") + QString::number(*n)
                               + QStringLiteral(" prezzi di listino."),
                           forms::vbExclamation, Caption());
    // Last step, after the message that takes its title from this window.
    Unload();
}
