/*
 * Asks for an optional range of articles and prints their additional codes. On leaving a limit,
 * esci normalises the code and shows the article's description. The print button passes both texts
 * to ListatoCodici, which only describes the listing: headings, messages and the callbacks that
 * filter and lay out each record. StampaListato then carries it out. Since ListatoCodici is static
 * and takes plain texts, it needs no open window.
 */
#include "frmStampaCodAgg.h"
#include "FunzioniComuniFinestre.h"
#include "CampiPrezzo.h"
#include "CodiceArticolo.h"
#include "CodiciAggiuntivi.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Contesto.h"
#include "prompter.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace registries;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

frmStampaCodAgg::frmStampaCodAgg() : forms::Form(QStringLiteral("frmStampaCodAgg"))
{
    setCaption(QStringLiteral("Stampa  Codici Aggiuntivi"));
    auto *frame = new QGroupBox(QStringLiteral("Selezioni"), this);
    auto *g = new QGridLayout(frame);
    txtDaCodiceArticolo = articles::Casella(frame, "txtDaCodiceArticolo", articles::kLunghezzaDigitata);
    txtDaDescrizioneArticolo = articles::Casella(frame, "txtDaDescrizioneArticolo", 0, false);
    txtACodiceArticolo = articles::Casella(frame, "txtACodiceArticolo", articles::kLunghezzaDigitata);
    txtADescrizioneArticolo = articles::Casella(frame, "txtADescrizioneArticolo", 0, false);
    g->addWidget(new QLabel(QStringLiteral("Da codice articolo"), frame), 0, 0);
    g->addWidget(txtDaCodiceArticolo, 0, 1);
    g->addWidget(txtDaDescrizioneArticolo, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("A codice articolo"), frame), 1, 0);
    g->addWidget(txtACodiceArticolo, 1, 1);
    g->addWidget(txtADescrizioneArticolo, 1, 2);
    cmdStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    cmdEsci = new QPushButton(QStringLiteral("&Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(frame);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmdStampa);
    b->addWidget(cmdEsci);
    v->addLayout(b);
    connect(cmdStampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });

    // Wires both limits with the same code. The validation lambda copies c, d and da, because it
    // runs long after the loop variables are gone.
    for (bool da : {true, false}) {
        QLineEdit *c = da ? txtDaCodiceArticolo : txtACodiceArticolo;
        QLineEdit *d = da ? txtDaDescrizioneArticolo : txtADescrizioneArticolo;
        mfc::CampoCodice codice;
        codice.campo = c;
        codice.ricerca = mfc::Metodo(&clsRicerca::F4Articoli);
        codice.suggerimento = da ? QStringLiteral(" Digitare il Codice Articolo di partenza per la stampa. (F4 = Lista)")
                                 : QStringLiteral(" Digitare il Codice Articolo finale per la stampa. (F4 = Lista)");
        codice.convalida = [this, c, d, da] { esci(c, d, da); };
        mfc::ImpostaCampoCodice(codice);
    }
}

void frmStampaCodAgg::Form_Load()
{
    FunzioniComuni::CentraForm(*this);
    mfc::ImpostaControlliForm(*this, std::nullopt, fc::Contesto().DecimaliImporti);
}

// Runs when a limit is left. An empty limit, or a code that CodiceAmmesso refuses, ends with an
// empty description and no message.
void frmStampaCodAgg::esci(QLineEdit *codice, QLineEdit *descrizione, bool da)
{
    const QString c = articles::CodiceDaDigitato(codice->text());
    if (c != codice->text())
        codice->setText(c);
    // Cleared before the exits below, so the description of the previous code never stays beside a
    // new one.
    descrizione->clear();
    if (c.isEmpty() || !articles::CodiceAmmesso(c))
        return;
    fc::RecordLetto r(QStringLiteral("Anagrafica Articoli"), {c});
    // A limit need not be an existing article, so an unknown code stays in the field; only the
    // starting one gives a beep.
    if (r.trovato())
        descrizione->setText(r.testo(QStringLiteral("Descrizione articolo")));
    else if (da)
        forms::Beep();
}

Listato frmStampaCodAgg::ListatoCodici(const QString &da, const QString &a)
{
    Listato l;
    l.tabella = QStringLiteral("Codici Aggiuntivi");
    l.cornice.Titolo = QStringLiteral(" CODICI AGGIUNTIVI ");
    // Aligned by hand with the column widths used in the row callback: "Tipo Codice" starts after
    // 14 characters, 13 for the article and one blank. Widths and heading must change together.
    l.cornice.Intestazioni = {QStringLiteral(
        "Cod.Articolo  Tipo Codice             Codice Aggiuntivo C.CliFor     Quantità  C.Sel.  Ind.Prez.Peso")};
    l.cornice.YIntestazioni = 19;
    l.cornice.RighePerPagina = 71;
    l.cornice.Trattini = 92;
    l.offsetX = 5;
    l.offsetY = 0;
    l.titoloVuota = QStringLiteral("Stampa  Codici Aggiuntivi");
    l.titoloNessunDato = l.titoloVuota.toUpper();
    l.titoloErrore = l.titoloVuota.toUpper();
    // Both limits and the article of each record are put in upper case, so the comparison ignores
    // case.
    const QString daU = da.trimmed().toUpper(), aU = a.trimmed().toUpper();
    // The callback runs after this function has returned, so the limits are captured by copy. An
    // empty vector means the record prints nothing.
    l.righe = [daU, aU](dao::Recordset &rs) {
        const QString articolo = rs(QStringLiteral("Codice Articolo")).Value().toString();
        const QString confronto = articolo.toUpper();
        // Compares as text, both ends included, and an empty limit is open. From A10 to A20, the
        // articles a15 and A20 are kept, while A3 is left out because "3" sorts after "2".
        if ((!daU.isEmpty() && confronto < daU) || (!aU.isEmpty() && confronto > aU))
            return QVector<GruppoListato>{};
        const auto v = [&rs](const char *c) { return rs(QString::fromUtf8(c)).Value(); };
        // The quantity whole, in its columns or smaller over them.
        fc::RigaReport riga = fc::ComponiRiga(
            {Colonna(articolo, 13), Colonna(articles::TipoStampato(v("Tipo Codice").toInt()), 15),
             ColonnaDestra(v("Codice Aggiuntivo").toString(), 25), ColonnaDestra(v("Codice CliFor").toString(), 6),
             fc::Cifre(fc::FormattaCampo(rs(QStringLiteral("Quantità"))).toString(), 14), ColonnaDestra(v("Codice Selezione").toString(), 5)},
            QStringLiteral(" "));
        // Added after the row is composed, since this column stands four blanks away and not one
        // like the others.
        riga.Testo += QStringLiteral("    ") + Colonna(articles::IndicatoreStampato(v("Ind Prezzo Peso").toInt()), 7);
        return QVector<GruppoListato>{GruppoListato{.righe = {riga}}};
    };
    l.avanzamento = [](dao::Recordset &rs) {
        return QStringLiteral("Stampa Codice Aggiuntivo :") + rs(QStringLiteral("Codice Aggiuntivo")).Value().toString();
    };
    return l;
}

// The texts go as typed, because ListatoCodici trims them itself. The focus then returns to the
// first limit, ready for another range.
void frmStampaCodAgg::cmdStampa_Click()
{
    StampaListato(ListatoCodici(txtDaCodiceArticolo->text(), txtACodiceArticolo->text()));
    txtDaCodiceArticolo->setFocus(Qt::OtherFocusReason);
}
