/*
 * Fills a modal grid with the prices known for one article and writes the chosen one into the
 * calling window. ApriListaPrezzi creates the dialog, sets the caller and the article, has
 * CaricaListaPrezzi build the rows, and only then shows it. Rows travel as tab-separated text
 * whose cell order must match the columns set in Init_Griglie. Ok and a double click both end in
 * cmdOk_Click, which reads the price back from the grid text, applies the mark-up and closes the
 * window.
 */
#include "frmListaPrezzi.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CampiPrezzo.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniPrezzi.h"
#include "GrigliaRighe.h"
#include "ModFormattazioneCampi.h"
#include "PrezziArticolo.h"
#include "Testi.h"
#include "modRete.h"
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace articles;
namespace fc = FunzioniComuni;
namespace mfc = ModFormattazioneCampi;

namespace {

QString prezzoAzienda(const vb::Variant &v) { return fc::FormattaImportoValuta(v, std::nullopt, true); }
// A discount as the field formatter shows it.
QString sconto(double v) { return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

frmListaPrezzi::frmListaPrezzi() : forms::Form(QStringLiteral("frmListaPrezzi"))
{
    setCaption(QStringLiteral("Lista prezzi"));
    auto *g = new QGridLayout(this);
    auto *l1 = new QLabel(QStringLiteral("Articolo"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    txtCodiceArticolo = new QLineEdit(this);
    txtCodiceArticolo->setObjectName(QStringLiteral("txtCodiceArticolo"));
    txtDescrizioneArticolo = new QLineEdit(this);
    txtDescrizioneArticolo->setObjectName(QStringLiteral("txtDescrizioneArticolo"));
    // The article is shown only for reference: both boxes are filled by ApriListaPrezzi and take
    // no typing.
    txtCodiceArticolo->setEnabled(false);
    txtDescrizioneArticolo->setEnabled(false);
    g->addWidget(l1, 0, 0);
    g->addWidget(txtCodiceArticolo, 0, 1);
    g->addWidget(txtDescrizioneArticolo, 0, 2, 1, 3);
    // Creates grdPrezzi, so it has to run before the grid is placed in the layout and before its
    // double click is connected.
    Init_Griglie();
    g->addWidget(grdPrezzi, 1, 0, 1, 5);
    auto *l8 = new QLabel(QStringLiteral("Ricarico sul prezzo selez."), this);
    l8->setObjectName(QStringLiteral("Label8"));
    txtRicarico = new QLineEdit(this);
    txtRicarico->setObjectName(QStringLiteral("txtRicarico"));
    forms::setMaxLength(*txtRicarico, 6);
    auto *l5 = new QLabel(QStringLiteral("%"), this);
    l5->setObjectName(QStringLiteral("Label5"));
    g->addWidget(l8, 2, 0);
    g->addWidget(txtRicarico, 2, 1);
    g->addWidget(l5, 2, 2);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    g->addWidget(cmdOk, 2, 3);
    g->addWidget(cmdChiudi, 2, 4);
    ImpostaCampoPercentuale(txtRicarico, QStringLiteral("Eventuale percentuale di ricarico da applicare al prezzo scelto."));
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdChiudi, &QPushButton::clicked, this, [this] { Unload(); });
    connect(grdPrezzi, &QTableWidget::cellDoubleClicked, this, [this] { cmdOk_Click(); });
    ImpostaPulsanteDefault(cmdOk);
}

void frmListaPrezzi::Init_Griglie()
{
    // The column order is shared with two other places: CaricaListaPrezzi writes its cells in this
    // order, and cmdOk_Click takes the price from column index 3.
    grdPrezzi = new GrigliaRighe(QStringLiteral("grdPrezzi"),
                                 {{QStringLiteral("Cod"), 450},
                                  {QStringLiteral("Descrizione"), 3000},
                                  {QStringLiteral("Valuta"), 700},
                                  {QStringLiteral("Prezzo"), 1500, Qt::AlignRight},
                                  {QStringLiteral("1° Sc."), 800, Qt::AlignRight},
                                  {QStringLiteral("2° Sc."), 800, Qt::AlignRight}},
                                 this);
    grdPrezzi->horizontalHeader()->setFixedHeight(fc::Pixel(250));
}

void frmListaPrezzi::Form_Load()
{
    FunzioniComuni::CentraForm(*this);
}

bool frmListaPrezzi::Aggiungi_rigo_griglia(const QString &testo, std::optional<int> riga)
{
    grdPrezzi->Aggiungi(testo, riga);
    // Counting the heading, the question comes at 999 data rows (999 + 1 = 1000), then at 1999.
    // The row has already been added by then, so stopping keeps it.
    const int righe = grdPrezzi->RigheDati() + 1;   // the heading included
    if (righe % 1000 != 0)
        return true;
    return fc::Avviso(QString(articles::Testi::kAggiunteOltre) + QString::number(righe) + QString(articles::Testi::kSospendere), forms::vbQuestion | forms::vbYesNo,
                      QString(articles::Testi::kTitoloRangeEsteso))
           != forms::vbYes;
}

// Writes five fixed rows first (costs and the counterparty's last two prices), then one row for
// each price list of the article.
void frmListaPrezzi::CaricaListaPrezzi(const QString &articolo, const QString &tipoIn, const QString &codice)
{
    // A special article gets no rows at all; the dialog still opens, with an empty grid.
    if (fc::ArticoloSpeciale(articolo))
        return;
    // Only the first letter counts, in either case: "f" and "Fornitore" both give "F". Anything
    // else gets the sales wording.
    const QString tipo = tipoIn.left(1).toUpper();
    const bool fornitore = tipo == QLatin1String("F");
    const auto data = [](const vb::Variant &d) { return d.toString(); };
    const QString t = QStringLiteral("\t");
    // Each text holds six cells: code, description, currency, price and two discounts. The doubled
    // tab before the price leaves the currency empty, and the two tabs closing the cost rows leave
    // their discounts empty.
    const QStringList righe = {
        QStringLiteral("CS\tCosto Standard\t\t") + prezzoAzienda(fc::CostoStandard(articolo)) + t + t,
        QStringLiteral("UC\tUltimo Costo Acquisto\t\t") + prezzoAzienda(fc::UltimiAcquisti(articolo, tipo, codice).toDouble()) + t + t,
        QStringLiteral("PM\tPrezzo Medio Carico\t\t") + prezzoAzienda(fc::CostoMedioCarichi(articolo)) + t + t,
        QStringLiteral("UP\t") + (fornitore ? QStringLiteral("Ult.Prz.Acq.") : QStringLiteral("Ult.Prz.Vend.")) + QLatin1Char(' ')
            + data(fc::DataUltimoPrezzo(tipo, codice, articolo)) + t + t + prezzoAzienda(fc::UltimoPrezzo(tipo, codice, articolo).toDouble()) + t
            + fc::FormattaDecimali(fc::Sconto1UltimoPrezzo(tipo, codice, articolo)) + t
            + fc::FormattaDecimali(fc::Sconto2UltimoPrezzo(tipo, codice, articolo)),
        QStringLiteral("PP\t") + (fornitore ? QStringLiteral("Penult.Prz.Acq.") : QStringLiteral("Penult.Prz.Vend.")) + QLatin1Char(' ')
            + data(fc::DataPenultimoPrezzo(tipo, codice, articolo)) + t + t
            + prezzoAzienda(fc::PenultimoPrezzo(tipo, codice, articolo).toDouble()) + t
            + fc::FormattaDecimali(fc::Sconto1PenultimoPrezzo(tipo, codice, articolo)) + t
            + fc::FormattaDecimali(fc::Sconto2PenultimoPrezzo(tipo, codice, articolo)),
    };
    // The result can be ignored here: on a new grid five rows are far from the 1000 row question.
    for (const QString &r : righe)
        Aggiungi_rigo_griglia(r);
    fc::CursoreAttesa();
    for (const RigaPrezzo &p : LeggiPrezzi(articolo)) {
        const QString valuta = fc::ValutaListino(p.listino);
        // Unlike the fixed rows, a list price is formatted for its own list and carries that
        // list's currency symbol, or an empty cell when the list has no currency.
        const QString riga = p.listino + t + p.descrizioneListino + t + (valuta.trimmed().isEmpty() ? QString() : fc::SimboloValuta(valuta)) + t
                             + FormattaPrezzoListino(p.prezzo, p.listino) + t + sconto(p.sconto1) + t + sconto(p.sconto2);
        // Stopping skips the remaining lists only; the lock release and the cursor reset below
        // still run.
        if (!Aggiungi_rigo_griglia(riga))
            break;
    }
    modRete::RilasciaBlocchiDB();
    fc::CursoreNormale();
}

void frmListaPrezzi::cmdOk_Click()
{
    // With several rows selected the first one returned is used; with none, the current row.
    QVector<int> sel = grdPrezzi->RigheSelezionate();
    const int riga = sel.isEmpty() ? grdPrezzi->RigaCorrente() : sel.first();
    grdPrezzi->SelezionaRiga(riga);
    // Grid rows count from 1 while the table widget's items count from 0, so row 3 is read at
    // index 2. A missing cell gives an empty price.
    const QString cella = grdPrezzi->item(riga - 1, 3) ? grdPrezzi->item(riga - 1, 3)->text() : QString();
    const double ricarico = mfc::ConvertiNumero(txtRicarico->text());
    // Without a mark-up the cell text is passed on exactly as shown. Otherwise it is turned back
    // into a number, raised and formatted again: 50 with a mark-up of 20 gives 50 * 1.2 = 60.
    const QString prezzo = ricarico == 0 ? cella : prezzoAzienda(mfc::ConvertiNumero(cella) * (1 + ricarico / 100));
    // With no calling window, or none of its controls having this name, nothing is written and the
    // dialog just closes.
    if (objFormPadre)
        if (QWidget *c = objFormPadre->Controllo(QStringLiteral("txtPrezzoUnitario")))
            ScriviTestoControllo(*c, prezzo);
    Unload();
}

namespace articles {

// A control of a different kind is left untouched, without an error.
void ScriviTestoControllo(QWidget &controllo, const QString &testo)
{
    if (auto *e = qobject_cast<QLineEdit *>(&controllo))
        e->setText(testo);
    else if (auto *b = qobject_cast<BoxNumerico *>(&controllo))
        b->setText(testo);
}

void ApriListaPrezzi(forms::Form &chiamante, const QString &articolo, const QString &descrizione, const QString &tipo,
                     const QString &codice)
{
    fc::CursoreAttesa();
    auto *f = new frmListaPrezzi;
    f->Load();
    // The caller and the article must be in place before ShowModal, which returns only once the
    // dialog is closed.
    f->objFormPadre = &chiamante;
    f->txtCodiceArticolo->setText(articolo);
    f->txtDescrizioneArticolo->setText(descrizione);
    f->CaricaListaPrezzi(articolo, tipo, codice);
    // Needed even though CaricaListaPrezzi resets the cursor itself: for a special article it
    // returns before reaching its reset.
    fc::CursoreNormale();
    f->ShowModal();
    fc::CursoreNormale();
}

} // namespace articles
