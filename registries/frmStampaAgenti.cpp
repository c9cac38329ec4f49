/*
 * Prints the agents chosen in a small dialog. cmdStampa_Click() gathers the controls into a
 * SelezioneAgenti, ListatoAgenti() turns that into a Listato with its index, headings and a row
 * function, and StampaListato() runs it. The index decides the order, while the row function drops
 * the records outside the range by returning no groups. That function also reports each accepted
 * agent through a callback that writes to the dialog's status label. The print type is the
 * position in cmbTipo, so the combo's entries and the tests on `tipo` must stay in step.
 */
#include "frmStampaAgenti.h"
#include "CodiciCollegati.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Testi.h"
#include "sqlfunctions.h"
#include "vb.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace registries {

using namespace FunzioniComuni;
namespace mfc = ModFormattazioneCampi;

namespace {


QString destra(const dao::Field &campo, int larghezza)
{
    QString t = FormattaCampo(campo).toString();
    return AllineaDestra(t, larghezza);
}

// "A" gives "PER ARTICOLO", "C" gives "PER CLIENTE"; any other value leaves the column blank.
QString calcolo(dao::Recordset &rs)
{
    const QString c = FormattaCampo(rs(QStringLiteral("Calcolo provvigione"))).toString();
    return c == QLatin1String("A") ? QStringLiteral("PER ARTICOLO") : c == QLatin1String("C") ? QStringLiteral("PER CLIENTE") : QString();
}

} // namespace

// Both ends belong to the range, so equal bounds select just the names that compare equal to them.
// With the bounds reversed, such as from "ROSSI" to "BIANCHI", no name passes.
bool NomeNelIntervallo(const QString &nome, const QString &da, const QString &a)
{
    // In the order the names are listed in (the file's own).
    if (!da.isEmpty() && dao::sqlfunctions::compareText(nome, da) < 0)
        return false;
    if (!a.isEmpty() && dao::sqlfunctions::compareText(nome, a) > 0)
        return false;
    return true;
}

Listato ListatoAgenti(const SelezioneAgenti &sel, const QString &titolo, std::function<void(const QString &)> avanzamento)
{
    // Any type but 1 takes the registry headings, -1 included; the row function is what keeps -1
    // from printing records.
    const bool valori = sel.tipo == 1;
    Listato l;
    l.tabella = QStringLiteral("Anagrafica Agenti");
    // The index must match the test made in the row function: names are compared as text, codes as
    // numbers.
    l.indice = sel.perNome ? QStringLiteral("Key Ragione Sociale") : QStringLiteral("PrimaryKey");
    l.offsetX = 4;
    l.offsetY = 0;
    l.cornice.Titolo = valori ? QStringLiteral(" STAMPA VALORI AGENTI") : QStringLiteral(" STAMPA ANAGRAFICA AGENTI");
    l.cornice.Larghezza = valori ? 198 : 195;
    l.cornice.YIntestazioni = 16;
    l.cornice.FondoIntestazioni = 26;
    l.cornice.YCorpo = 26.5;
    l.cornice.RighePerPagina = 71;
    l.cornice.Trattini = 92;
    l.cornice.Intestazioni =
        valori ? QStringList{QStringLiteral("Codice Ragione Sociale                   Imponibile prov.       Budget 1      Scaglioni provvigioni"),
                             QStringLiteral("       Prov. calcolate                   Prov. maturate         Budget 2    0     1     2     3     4"),
                             QStringLiteral("                                                                            5     6     7     8     9")}
               : QStringList{QStringLiteral("Codice Ragione Sociale                 Indirizzo                       Telefono         Calc. prov."),
                             QStringLiteral("       C.A.P. Localita'                Prov. Cod. fiscale  Partita IVA                  Cod. Selez.")};
    // Converted once here, not for each record. The number made from an empty bound is never used,
    // because the test below checks the text first.
    const double da = mfc::ConvertiNumero(sel.daCodice), a = mfc::ConvertiNumero(sel.aCodice);
    // The selection and the callback are captured by value: this function has returned by the time
    // the rows are asked for, so references to its parameters could be left dangling.
    l.righe = [sel, da, a, avanzamento](dao::Recordset &rs) {
        const QString nome = FormattaCampo(rs(QStringLiteral("Ragione Sociale"))).toString();
        if (sel.perNome) {
            if (!NomeNelIntervallo(nome, sel.daNome, sel.aNome))
                return QVector<GruppoListato>{};
        } else {
            // The comparison is numeric, so leading zeros don't matter. With bounds "000010" and
            // "000020", code 15 passes, 9 is dropped because 10 > 9, and 21 because 20 < 21; 10
            // and 20 themselves pass.
            const double n = mfc::ConvertiNumero(FormattaCampo(rs(QStringLiteral("Codice Agente"))).toString());
            if ((!sel.daCodice.isEmpty() && da > n) || (!sel.aCodice.isEmpty() && a < n))
                return QVector<GruppoListato>{};
        }
        if (sel.tipo != 0 && sel.tipo != 1)
            return QVector<GruppoListato>{};   // no print type: nothing drawn
        // Called only after the range and type tests, so the status never names an agent that is
        // left out.
        if (avanzamento)
            avanzamento(QStringLiteral("Elaborazione Agente: ") + nome);
        // The names go through fromUtf8 because "Località" has an accented letter, which a Latin-1
        // reading of the UTF-8 bytes would turn into a different field name.
        const auto c = [&rs](const char *campo, int larghezza) { return Colonna(rs(QString::fromUtf8(campo)), larghezza); };
        const auto d = [&rs](const QString &campo, int larghezza) { return destra(rs(campo), larghezza); };
        // The amounts and the brackets' rates whole, in their columns or
        // smaller over them.
        const auto cifre = [&rs](const QString &campo, int larghezza) {
            return FunzioniComuni::Cifre(FormattaCampo(rs(campo)).toString(), larghezza);
        };
        const QString sp(1, QLatin1Char(' '));
        QVector<RigaReport> righe;
        if (sel.tipo == 0) {
            righe << RigaReport{QStringList{c("Codice Agente", 6), c("Ragione Sociale", 31), c("Indirizzo", 31), c("Telefono", 17), calcolo(rs)}
                                    .join(QLatin1Char(' '))};
            // Six blanks and the separator put this line's first field at column 7, under the
            // agent's name.
            righe << RigaReport{QStringList{QString(6, QLatin1Char(' ')), d(QStringLiteral("CAP"), 5), c("Località", 25), c("Provincia", 2),
                                            c("Codice Fiscale", 16), c("Partita Iva", 28), d(QStringLiteral("Codice Selezione"), 4)}
                                    .join(QLatin1Char(' '))};
        } else {
            righe << FunzioniComuni::ComponiRiga({c("Codice Agente", 6), c("Ragione Sociale", 31),
                                                  cifre(QStringLiteral("Imponibile provvigioni"), 16), cifre(QStringLiteral("Budget 1"), 16)},
                                                 sp);
            QVector<FunzioniComuni::PezzoRiga> due{QString(6, QLatin1Char(' ')), Colonna(calcolo(rs), 31),
                                                   cifre(QStringLiteral("Provvigioni maturate"), 16), cifre(QStringLiteral("Budget 2"), 16)};
            // The 72 blanks are as wide as what precedes the brackets on the line above: 6 + 1 +
            // 31 + 1 + 16 + 1 + 16. This way bracket 5 falls under bracket 0; changing a width in
            // `due` means changing this number too.
            QVector<FunzioniComuni::PezzoRiga> tre{QString(72, QLatin1Char(' '))};
            // Brackets 0 to 4 end the second line and 5 to 9 fill the third, as in the headings.
            // The field names are composed from the index, "Scaglione 0" to "Scaglione 9".
            for (int i = 0; i < 10; ++i)
                (i < 5 ? due : tre) << cifre(QStringLiteral("Scaglione %1").arg(i), 5);
            righe << FunzioniComuni::ComponiRiga(due, sp) << FunzioniComuni::ComponiRiga(tre, sp);
        }
        // Each line on its own: a record may be split over two pages.
        QVector<GruppoListato> gruppi;
        for (const RigaReport &r : std::as_const(righe))
            gruppi << GruppoListato{.righe = {r}};
        return gruppi;
    };
    l.titoloVuota = titolo;
    l.titoloNessunDato = titolo;
    l.titoloErrore = titolo;
    return l;
}

// ---------------------------------------------------------------- the dialog

namespace {

QLineEdit *campo(QWidget *genitore, const char *nome, int lunghezza)
{
    auto *e = new QLineEdit(genitore);
    e->setObjectName(QString::fromUtf8(nome));
    forms::setMaxLength(*e, lunghezza);
    return e;
}

QLabel *etichetta(QWidget *genitore, const char *nome, const char *testo)
{
    auto *l = new QLabel(QString::fromUtf8(testo), genitore);
    l->setObjectName(QString::fromUtf8(nome));
    return l;
}

} // namespace

frmStampaAgenti::frmStampaAgenti() : Form(QStringLiteral("frmStampaAgenti"))
{
    setCaption(QStringLiteral("Stampa dati agenti"));
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    auto *ordine = new QGroupBox(QStringLiteral("Ordinamento per"), this);
    optOrdinamento[0] = new QRadioButton(QStringLiteral("Codice"), ordine);
    optOrdinamento[0]->setObjectName(QStringLiteral("optOrdinamento(0)"));
    optOrdinamento[1] = new QRadioButton(QStringLiteral("Ragione sociale"), ordine);
    optOrdinamento[1]->setObjectName(QStringLiteral("optOrdinamento(1)"));
    auto *lo = new QVBoxLayout(ordine);
    lo->addWidget(optOrdinamento[0]);
    lo->addWidget(optOrdinamento[1]);
    auto *intervallo = new QGroupBox(QStringLiteral("Ordinamento per"), this);
    // Six characters, the same length as the zero-filled form the field takes when it is left.
    txtDaCod = campo(intervallo, "txtDaCod", 6);
    txtACod = campo(intervallo, "txtACod", 6);
    txtDaRagSoc = campo(intervallo, "txtDaRagSoc", 13);
    txtARagSoc = campo(intervallo, "txtARagSoc", 13);
    lblDaCod = etichetta(intervallo, "lblDaCod", "da Codice");
    lblACod = etichetta(intervallo, "lblACod", "a Codice");
    lblDaRagSoc = etichetta(intervallo, "lblDaRagSoc", "da Ragione Sociale");
    lblARagSoc = etichetta(intervallo, "lblARagSoc", "a Ragione Sociale");
    auto *li = new QGridLayout(intervallo);
    li->addWidget(lblDaCod, 0, 0);
    li->addWidget(txtDaCod, 0, 1);
    li->addWidget(lblACod, 0, 2);
    li->addWidget(txtACod, 0, 3);
    li->addWidget(lblDaRagSoc, 1, 0);
    li->addWidget(txtDaRagSoc, 1, 1);
    li->addWidget(lblARagSoc, 1, 2);
    li->addWidget(txtARagSoc, 1, 3);
    cmdStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    cmdEsci = new QPushButton(QStringLiteral("&Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    ImpostaPulsanteCancel(cmdEsci);
    stbStato = new QLabel(this);
    stbStato->setObjectName(QStringLiteral("stbStato"));
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Tipo stampa"), this), 0, 0);
    g->addWidget(cmbTipo, 0, 1);
    g->addWidget(ordine, 1, 0, 1, 2);
    g->addWidget(intervallo, 2, 0, 1, 2);
    g->addWidget(cmdStampa, 3, 0);
    g->addWidget(cmdEsci, 3, 1);
    g->addWidget(stbStato, 4, 0, 1, 2);

    // clicked comes from the user's action and not from setChecked(), so code that checks an
    // option must call optOrdinamento_Click() itself, as Form_Load() does.
    for (int i = 0; i < 2; ++i)
        connect(optOrdinamento[i], &QRadioButton::clicked, this, [this, i] { optOrdinamento_Click(i); });
    // Gives a code field its behaviour: F4 opens the search, and leaving the field either searches
    // for what was typed or fills the code with zeros. Both bounds share it and differ only in the
    // hint.
    const auto codice = [this](QLineEdit *e, const char *suggerimento) {
        const auto cerca = [e] {
            if (!mfc::RicercaCampo(*e, RicercaCliFor(QStringLiteral("A"), true))) {
                e->setFocus(Qt::OtherFocusReason);   // the list closed: the field as it was
                return;
            }
            // Runs the leaving handler by hand, so that the code found gets the same zero-filled
            // form as a typed one. The handler is looked up at this moment because it is assigned
            // only further down. The focus colours and the focus itself are then put back on the
            // field.
            forms::eventi(e).LostFocus();
            mfc::GotFocus_Campo(*e);
            e->setFocus(Qt::OtherFocusReason);
        };
        forms::Eventi &ev = forms::eventi(e);
        ev.GotFocus = [e, t = QString::fromUtf8(suggerimento)] {
            mfc::GotFocus_CampoVar(*e);
            MessaggioStato(t);
        };
        ev.KeyDown = [cerca](int &tasto, int shift) {
            if (tasto == forms::vbKeyF4 && shift == 0) {
                // Zeroing the key marks it as used, and is done before the search opens.
                tasto = 0;
                cerca();
            }
        };
        ev.LostFocus = [e, cerca] {
            // While a search is under way, losing the focus must not reformat the text or start a
            // second search from within the first.
            if (mfc::RicercaInCorso)
                return;
            // Text with something other than digits can't be a code, so it is taken as something
            // to search for, and the formatting below is left to the handler's next run.
            if (mfc::ContieneNonCifre(e->text())) {
                cerca();
                return;
            }
            mfc::LostFocus_Campo(*e);
            const QString t = e->text().trimmed();
            // "12" becomes "000012". An empty field stays empty, since filling it with zeros would
            // turn "no bound" into the bound 0.
            e->setText(t.isEmpty() ? t : vb::Format(qint64(mfc::ConvertiNumero(t)), QStringLiteral("000000")));
        };
    };
    codice(txtDaCod, " Indicare il codice Agente iniziale (F4 = Lista)");
    codice(txtACod, " Indicare il codice agente finale (F4 = Lista)");
    for (QLineEdit *e : {txtDaRagSoc, txtARagSoc}) {
        forms::eventi(e).GotFocus = [e] { mfc::GotFocus_Campo(*e); };
        forms::eventi(e).LostFocus = [e] { mfc::LostFocus_Campo(*e); };
    }
    connect(cmdStampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmStampaAgenti::Init_Combo()
{
    cmbTipo->clear();
    // The order is binding: position 0 and 1 are read directly as SelezioneAgenti::tipo.
    cmbTipo->addItems({QStringLiteral("Stampa anagrafica"), QStringLiteral("Stampa valori")});
    cmbTipo->setCurrentIndex(0);
}

void frmStampaAgenti::Form_Load()
{
    CentraForm(*this);
    mfc::InizializzaForm(*this, 315);
    Init_Combo();
    optOrdinamento[0]->setChecked(true);
    // Checking the option from code does not emit clicked, so the fields of the two ranges are
    // brought into line here.
    optOrdinamento_Click(0);
}

// Enables the pair of bounds that belongs to the chosen order and disables the other with its
// labels. The disabled pair is also emptied, so going back to the earlier order starts without
// bounds.
void frmStampaAgenti::optOrdinamento_Click(int indice)
{
    const bool perCodice = indice == 0;
    for (QWidget *w : {static_cast<QWidget *>(txtDaCod), static_cast<QWidget *>(lblDaCod), static_cast<QWidget *>(txtACod),
                       static_cast<QWidget *>(lblACod)})
        perCodice ? AbilitaPerTipo(*w) : DisabilitaPerTipo(*w);
    for (QWidget *w : {static_cast<QWidget *>(txtDaRagSoc), static_cast<QWidget *>(lblDaRagSoc), static_cast<QWidget *>(txtARagSoc),
                       static_cast<QWidget *>(lblARagSoc)})
        perCodice ? DisabilitaPerTipo(*w) : AbilitaPerTipo(*w);
    (perCodice ? txtDaRagSoc : txtDaCod)->clear();
    (perCodice ? txtARagSoc : txtACod)->clear();
}

void frmStampaAgenti::cmdStampa_Click()
{
    SelezioneAgenti s;
    // The index is -1 when nothing is selected; ListatoAgenti() then yields no rows.
    s.tipo = cmbTipo->currentIndex();
    s.perNome = optOrdinamento[1]->isChecked();
    // Trimming makes a field holding only blanks count as no bound. The names are passed as typed,
    // as their comparison ignores trailing blanks.
    s.daCodice = txtDaCod->text().trimmed();
    s.aCodice = txtACod->text().trimmed();
    s.daNome = txtDaRagSoc->text();
    s.aNome = txtARagSoc->text();
    const EsitoListato esito = StampaListato(ListatoAgenti(s, Caption(), [this](const QString &t) {
        stbStato->setText(t);
        // repaint() draws at once, whereas update() would wait for the event loop, and the text
        // might not appear while the records are being processed.
        stbStato->repaint();
    }));
    // After a cancelled print or an empty table the label keeps what it last showed, so it doesn't
    // announce a completed run.
    if (esito != EsitoListato::Annullato && esito != EsitoListato::TabellaVuota)
        stbStato->setText(QStringLiteral("Elaborazione completata."));
}

} // namespace registries
