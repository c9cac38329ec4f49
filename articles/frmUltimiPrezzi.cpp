/*
 * Handles the last and the previous price agreed for each customer or supplier and article, and
 * prints them through a second window, frmStampaUP. A record's key has three parts in fixed order:
 * the type letter taken from cmbTipo, the counterparty and the article. The methods of
 * frmUltimiPrezzi give the base window FinestraRegistro that key, its checks and what it does not
 * handle itself, namely type, name, description and price format. convalidaCliente and
 * convalidaArticolo serve both the typed codes and a stored key being shown. Both windows get
 * their listing from ListatoUltimiPrezzi.
 */
#include "frmUltimiPrezzi.h"
#include "Avvisi.h"
#include "CampiPrezzo.h"
#include "CodiceArticolo.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "sqlfunctions.h"
#include "vb.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using FunzioniComuni::Campi;
using FunzioniComuni::Campo;
using FunzioniComuni::CampoFisso;
using FunzioniComuni::TipoCampo;
using namespace registries;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

// Stands in the article field while the article list is open. The focus handler and
// convalidaArticolo do nothing when they find it, so it cannot also serve as an article code.
const QString kMarcatore = QStringLiteral("-D");
// Used in two ways: as the pattern that pads a code to six digits, and as the result that means no
// code was given.
const QString kCodiceVuoto = QStringLiteral("000000");

// The two key fields come first, counterparty and then article; ChiaveDigitata and the focus
// handlers refer to them by the positions 0 and 1.
QVector<Campo> CampiUltimiPrezzi()
{
    static constexpr CampoFisso kRigheFisse[] = {
        {.controllo = "txtCodCliente", .campo = "Codice Cliente", .tipo = TipoCampo::TestoRifilato, .lunghezza = 6, .etichetta = "Cliente/Fornitore",
         .suggerimento = " Digitare il Codice del Cliente. (F4 = Lista)", .chiave = true},
        {.controllo = "txtCodArticolo", .campo = "Codice Articolo", .tipo = TipoCampo::Maiuscolo, .lunghezza = articles::kLunghezzaDigitata,
         .etichetta = "Codice articolo", .suggerimento = " Indicare il codice articolo/codice aggiuntivo (F4 = Lista)", .chiave = true},
        {.controllo = "txtUltPrezzo", .campo = "Ultimo prezzo", .tipo = TipoCampo::Numero, .etichetta = "Ultimo prezzo",
         .suggerimento = " Ultimo prezzo."},
    };
    QVector<Campo> c = Campi(kRigheFisse);
    // The last price and the previous one: date and two discounts each.
    for (auto [x, nome, etichetta] : {std::tuple{"Ult", "ultimo prezzo", ""}, {"Pen", "penultimo prezzo", "Penultimo prezzo"}}) {
        // The two words make up both the control and the column names: "Ult" with "ultimo prezzo"
        // gives txtUltData on "Data ultimo prezzo" and txtUltSconto1 on "Sconto 1 ultimo prezzo".
        // They must match the table's columns.
        const QString X = QString::fromLatin1(x), n = QString::fromLatin1(nome);
        // The last price is already among the fixed rows, so only the previous one adds its price
        // field here, ahead of its date and discounts.
        if (X == QLatin1String("Pen"))
            c << Campo{.controllo = "txtPenPrezzo", .campo = "Penultimo prezzo", .tipo = TipoCampo::Numero, .etichetta = etichetta,
                       .suggerimento = " Ultimo prezzo.", .cornice = "fraValori"};
        c << Campo{.controllo = "txt" + X + "Data", .campo = "Data " + n, .tipo = TipoCampo::Data, .etichetta = "Data",
                   .suggerimento = " Data ultimo prezzo", .cornice = "fraValori"}
          << Campo{.controllo = "txt" + X + "Sconto1", .campo = "Sconto 1 " + n, .tipo = TipoCampo::Numero, .lunghezza = 6, .etichetta = "Sconto 1",
                   .suggerimento = " Sconto 1 ultimo prezzo", .cornice = "fraValori"}
          << Campo{.controllo = "txt" + X + "Sconto2", .campo = "Sconto 2 " + n, .tipo = TipoCampo::Numero, .lunghezza = 6, .etichetta = "Sconto 2",
                   .suggerimento = " Sconto 2 ultimo prezzo", .cornice = "fraValori"};
    }
    return c;
}

// A null price shows as an empty text, so it can be told from a stored zero, which is formatted
// like any other number.
QString Prezzo(const vb::Variant &v)
{
    return v.isNull() ? QString() : fc::FormattaDecimali(v.toDouble(), fc::Contesto().DecimaliPrezzi);
}

} // namespace

frmUltimiPrezzi::frmUltimiPrezzi()
    : FinestraRegistro({.nome = "frmUltimiPrezzi", .caption = "Ultimi prezzi", .programma = " Ultimi prezzi di vendita",
                        .tabella = "Ultimi prezzi", .campi = CampiUltimiPrezzi(),
                        .ricerca = mfc::MetodoRicerca([this](clsRicerca &s, const QString &testo, const QString &db) {
                            // The type is read when the list opens, not when the window is built,
                            // so the lookup follows the current choice. The lambda is made before
                            // cmbTipo exists and must not be called until the constructor has
                            // finished.
                            return s.F4CliFor(testo, db, Tipo() == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("C"));
                        }),
                        .maschera = "000000"})
{
    // These controls were created by the base window from the field table, so the names must match
    // those in CampiUltimiPrezzi.
    txtCodCliente = findChild<QLineEdit *>(QStringLiteral("txtCodCliente"));
    txtCodArticolo = findChild<QLineEdit *>(QStringLiteral("txtCodArticolo"));
    txtUltPrezzo = findChild<QLineEdit *>(QStringLiteral("txtUltPrezzo"));
    txtPenPrezzo = findChild<QLineEdit *>(QStringLiteral("txtPenPrezzo"));
    // As long as the name and the description they show.
    txtRagSociale = articles::Casella(Frame1, "txtRagSociale", 40, false);
    txtDesArticolo = articles::Casella(Frame1, "txtDesArticolo", 30, false);
    auto *g = static_cast<QGridLayout *>(Frame1->layout());
    cmbTipo = new QComboBox(Frame1);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    // Text and position both matter: Tipo() takes the first letter as part of the key, and
    // mostraChiave counts on Fornitore being at index 1.
    cmbTipo->addItems({QStringLiteral("Cliente"), QStringLiteral("Fornitore")});
    // Read once before anything is added, because each addWidget below makes the grid grow.
    const int righe = g->rowCount();
    g->addWidget(new QLabel(QStringLiteral("Tipo"), Frame1), righe, 0);
    g->addWidget(cmbTipo, righe, 1);
    g->addWidget(txtRagSociale, righe + 1, 1);
    g->addWidget(txtDesArticolo, righe + 2, 1);
    setTabOrder(cmbTipo, txtCodCliente);

    // The type: key mode when it gets the focus, the counterparty emptied when it changed.
    forms::Eventi &tipo = forms::eventi(cmbTipo);
    // Remembers the type on entry, so that on leaving it can be seen whether it really changed.
    tipo.GotFocus = [this] {
        setTag(QString());
        modalitaChiave();
        fc::MessaggioStato(QStringLiteral(" Selezionare la visualizzazione dei clienti o dei fornitori."));
        tipoRicordato_ = cmbTipo->currentText();
    };
    // The same number names another party in the other registry: 000012 typed for a customer must
    // not become supplier 000012. Passing through without a change keeps the code.
    tipo.LostFocus = [this] {
        if (cmbTipo->currentText() != tipoRicordato_) {
            txtCodCliente->clear();
            txtRagSociale->clear();
        }
    };

    // The counterparty: padded to six digits and sought in the type's registry.
    mfc::CampoCodice cliente;
    cliente.campo = txtCodCliente;
    cliente.etichetta = nullptr;
    cliente.ricerca = Definizione().ricerca;
    cliente.suggerimento = QStringLiteral(" Digitare il Codice del Cliente. (F4 = Lista)");
    cliente.numerico = true;
    cliente.convalida = [this] { convalidaCliente(); };
    mfc::ImpostaCampoCodice(cliente);
    // Assigned after ImpostaCampoCodice, so that these handlers are the ones that stay in force
    // for the two events.
    forms::eventi(txtCodCliente).GotFocus = [this] { campoChiave_GotFocus(0); };
    forms::eventi(txtCodCliente).Change = [this] { setTag(QString()); };

    // The article: "-D" while its list is open, for which focus and leave do nothing.
    mfc::CampoCodice articolo;
    articolo.campo = txtCodArticolo;
    articolo.etichetta = lblCod2();
    // Keeps the typed text aside, puts the mark in the field and opens the list. When the list
    // takes the focus, convalidaArticolo finds the mark and returns, where a half-typed code would
    // bring up the "non in archivio" message. The mark must therefore be set before F4Articoli is
    // called.
    articolo.ricerca = [this](clsRicerca &s, const QString &testo, const QString &db) {
        const QString prima = txtCodArticolo->text();
        txtCodArticolo->setText(kMarcatore);
        const QString risposta = s.F4Articoli(testo, db, QString());
        if (s.ListaChiusa())
            txtCodArticolo->setText(prima);   // the list closed: the code as it was
        return risposta;
    };
    articolo.suggerimento = QStringLiteral(" Indicare il codice articolo/codice aggiuntivo (F4 = Lista)");
    articolo.convalida = [this] { convalidaArticolo(); };
    mfc::ImpostaCampoCodice(articolo);
    forms::Eventi &ea = forms::eventi(txtCodArticolo);
    ea.GotFocus = [this] {
        if (txtCodArticolo->text() != kMarcatore)
            campoChiave_GotFocus(1);
    };
    ea.Change = [this] { setTag(QString()); };
    // Drops any key handler set by ImpostaCampoCodice for this field, so it has to come after that
    // call.
    ea.KeyPress = nullptr;

    for (const char *s : {"txtUltSconto1", "txtUltSconto2", "txtPenSconto1", "txtPenSconto2"}) {
        auto *e = findChild<QLineEdit *>(QString::fromLatin1(s));
        const QString hint = QStringLiteral(" Sconto %1 ultimo prezzo").arg(QChar(s[11]));
        articles::ImpostaCampoPercentuale(e, hint);
    }
}

QLabel *frmUltimiPrezzi::lblCod2() const { return findChild<QLabel *>(QStringLiteral("lblCod2")); }

// "Cliente" gives "C" and "Fornitore" gives "F", the letters stored in the Tipo column.
QString frmUltimiPrezzi::Tipo() const { return cmbTipo->currentText().left(1).toUpper(); }

// Puts the type before the two typed codes. mostraChiave reads the parts back in the same order,
// so the two methods must change together.
Chiave frmUltimiPrezzi::ChiaveDigitata() const
{
    const Chiave k = TestiChiave();
    return {Tipo(), k.value(0), k.value(1)};
}

void frmUltimiPrezzi::Form_Load()
{
    FinestraRegistro::Form_Load();
    fc::MessaggioStato(QStringLiteral("Pronto"));
    cmbTipo->setCurrentIndex(0);
    // Giving the focus to the type also runs its GotFocus handler, which puts the window in key
    // mode.
    cmbTipo->setFocus(Qt::OtherFocusReason);
}

void frmUltimiPrezzi::modalitaChiave()
{
    mfc::ModalitaChiave6({QStringLiteral("cmbTipo"), QStringLiteral("txtCodCliente"), QStringLiteral("txtCodArticolo")},
                         QStringLiteral("txtUltPrezzo"), *this);
    // Enabled after ModalitaChiave6, whatever that call did to the button: printing opens its own
    // window and needs no key.
    cmdStampa->setEnabled(true);
}

// Only the article is required here, and blanks alone do not count as one. The type always has a
// value, and the counterparty is not tested.
bool frmUltimiPrezzi::verificaChiave()
{
    if (!txtCodArticolo->text().trimmed().isEmpty())
        return true;
    forms::Beep();
    return false;
}

// With the whole key empty the user starts again from the counterparty.
QLineEdit *frmUltimiPrezzi::chiaveRifiutata() const
{
    // A counterparty without an article: back to the article.
    return chiaveVuota() ? txtCodCliente : txtCodArticolo;
}

// Shows a stored key; one with fewer than three parts is ignored. The type is set first because
// convalidaCliente picks the registry from it: {"F", "000012", "A1"} must look for 000012 among
// the suppliers.
void frmUltimiPrezzi::mostraChiave(const Chiave &chiave)
{
    if (chiave.size() < 3)
        return;
    cmbTipo->setCurrentIndex(chiave[0].toString() == QLatin1String("F") ? 1 : 0);
    txtCodCliente->setText(chiave[1].toString());
    txtCodArticolo->setText(chiave[2].toString());
    // Called without warnings: if the counterparty or the article is no longer in its registry,
    // the record still shows, with the name or description empty and the focus where it was.
    convalidaCliente(false);
    convalidaArticolo(false);
}

void frmUltimiPrezzi::leggiRecord(dao::Recordset &rs)
{
    // The prices with the company's price decimals, as the window shows them.
    txtUltPrezzo->setText(Prezzo(rs(QStringLiteral("Ultimo prezzo")).Value()));
    // A record without a previous price leaves this field empty and does not show a zero.
    txtPenPrezzo->setText(Prezzo(rs(QStringLiteral("Penultimo prezzo")).Value()));
}

void frmUltimiPrezzi::dopoCaricamento()
{
    // Back on the type returns to key mode.
    cmbTipo->setEnabled(true);
}

// These three controls are created by this class and are not in the field table, so they are reset
// here.
void frmUltimiPrezzi::dopoAzzeramento()
{
    cmbTipo->setCurrentIndex(0);
    txtRagSociale->clear();
    txtDesArticolo->clear();
}

// Normalises the counterparty and shows its name. With avvisa false an unknown code is passed over
// silently, while a database error is reported in either case.
void frmUltimiPrezzi::convalidaCliente(bool avvisa)
{
    QString c = txtCodCliente->text().trimmed();
    // Pads to six digits and drops decimals: "12" becomes 000012. A typed "0" becomes 000000,
    // which the test below treats as an empty field.
    if (!c.isEmpty())
        c = vb::Format(qint64(mfc::ConvertiNumero(c)), kCodiceVuoto);
    // Cleared before the lookup, so that no exit from here on leaves the name of another party.
    txtRagSociale->clear();
    if (c.isEmpty() || c == kCodiceVuoto) {
        txtCodCliente->clear();
        return;
    }
    if (c != txtCodCliente->text())
        txtCodCliente->setText(c);
    const QString tabella = Tipo() == QLatin1String("F") ? QStringLiteral("Anagrafica Fornitori") : QStringLiteral("Anagrafica Clienti");
    // The hourglass object lives only inside this block and is gone before any message appears. A
    // read error returns from the handler, so it is not also reported as a missing code.
    try {
        fc::CursoreClessidraTemporaneo clessidra;
        fc::RecordLetto r(tabella, {c});
        if (r.trovato()) {
            txtRagSociale->setText(r.testo(QStringLiteral("Ragione Sociale")));
            return;
        }
    } catch (const dao::DaoError &e) {
        fc::Avviso(QStringLiteral("Errore nell'accesso alla tabella Clienti/Fornitori\rCodice errore = ") + QString::number(e.Number()),
                   forms::vbExclamation, Caption());
        return;
    }
    if (!avvisa)
        return;
    fc::Avviso(QStringLiteral("Codice Cliente/Fornitore non in archivio!"), forms::vbExclamation, Caption() + QStringLiteral(" - Codice cliente/fornitore"));
    // The field is disabled when the key is not being typed, and a disabled widget cannot take the
    // focus.
    if (txtCodCliente->isEnabled())
        txtCodCliente->setFocus(Qt::OtherFocusReason);
}

// Leaves at once while the article list is open. Otherwise it normalises the code, shows the
// description and, if avvisa is true, reports an unknown article and goes back to it.
void frmUltimiPrezzi::convalidaArticolo(bool avvisa)
{
    if (txtCodArticolo->text() == kMarcatore)
        return;
    // Only an enabled field is converted and rewritten. A key shown in a disabled field is looked
    // up as it stands.
    if (txtCodArticolo->isEnabled()) {
        const QString c = articles::CodiceDaDigitato(txtCodArticolo->text());
        if (c != txtCodArticolo->text())
            txtCodArticolo->setText(c);
    }
    const QString c = txtCodArticolo->text().trimmed();
    txtDesArticolo->clear();
    if (c.isEmpty())
        return;
    try {
        fc::RecordLetto r(QStringLiteral("Anagrafica Articoli"), {c});
        // Both conditions are needed: a code that CodiceAmmesso refuses counts as unknown even
        // when a record was found for it.
        if (articles::CodiceAmmesso(c) && r.trovato()) {
            txtDesArticolo->setText(r.testo(QStringLiteral("Descrizione articolo")));
            return;
        }
    } catch (const dao::DaoError &e) {
        fc::Avviso(QStringLiteral("Errore nell'accesso alla tabella ARTICOLI\rCodice errore = ") + QString::number(e.Number()), forms::vbOKOnly);
        return;
    }
    if (!avvisa)
        return;
    fc::Avviso(QStringLiteral("CODICE ARTICOLO non in archivio.\r\rPremi [F4] per l'elenco degli articoli caricati ..."), forms::vbExclamation,
               Caption() + QStringLiteral(" - Codice componente"));
    if (txtCodArticolo->isEnabled())
        txtCodArticolo->setFocus(Qt::OtherFocusReason);
}

// Gives the base window a listing of customers only, with all four limits open. Suppliers or a
// range go through frmStampaUP.
std::optional<Listato> frmUltimiPrezzi::listato()
{
    return frmStampaUP::ListatoUltimiPrezzi(QStringLiteral("C"), {}, {}, {}, {});
}

// The inner block ends the hourglass before ShowModal, which would otherwise hold it for as long
// as the print window stays open.
void frmUltimiPrezzi::cmdStampa_Click()
{
    frmStampaUP *f = nullptr;
    {
        fc::CursoreClessidraTemporaneo clessidra;
        f = new frmStampaUP;
    }
    f->ShowModal();
}

// ---------------------------------------------------------------- print

frmStampaUP::frmStampaUP() : forms::Form(QStringLiteral("frmStampaUP"))
{
    setCaption(QStringLiteral("Stampa ultimi prezzi"));
    auto *frame = new QGroupBox(this);
    auto *g = new QGridLayout(frame);
    // Left empty here and filled in Form_Load, so the index is meaningful only after the window
    // has loaded.
    cmbTipo = new QComboBox(frame);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    txtDaCliFor = articles::Casella(frame, "txtDaCliFor", 6);
    txtACliFor = articles::Casella(frame, "txtACliFor", 6);
    txtDaArticolo = articles::Casella(frame, "txtDaArticolo", articles::kLunghezzaDigitata);
    txtAdArticolo = articles::Casella(frame, "txtAdArticolo", articles::kLunghezzaDigitata);
    QLabel *lblDa = articles::Etichetta(frame, "lblDaCliFor", "Da clifor");
    QLabel *lblA = articles::Etichetta(frame, "lblACliFor", "A clifor");
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Tipo"), frame), r, 0);
    g->addWidget(cmbTipo, r++, 1);
    for (auto [l, e] : {std::pair<QLabel *, QLineEdit *>{lblDa, txtDaCliFor}, {lblA, txtACliFor},
                        {new QLabel(QStringLiteral("Da codice articolo"), frame), txtDaArticolo},
                        {new QLabel(QStringLiteral("A codice articolo"), frame), txtAdArticolo}}) {
        // The row number advances only with the second call, so label and field share a row.
        g->addWidget(l, r, 0);
        g->addWidget(e, r++, 1);
    }
    cmdStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    cmdEsci = new QPushButton(QStringLiteral("&Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    staBarraStato = new QLabel(this);
    staBarraStato->setObjectName(QStringLiteral("staBarraStato(1)"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(frame);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmdStampa);
    b->addWidget(cmdEsci);
    v->addLayout(b);
    v->addWidget(staBarraStato);
    connect(cmdStampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });

    for (auto [campo, da] : {std::pair{txtDaCliFor, true}, {txtACliFor, false}}) {
        mfc::CampoCodice c;
        c.campo = campo;
        // Reads the type at the moment F4 is pressed; index 1 means suppliers.
        c.ricerca = [this](clsRicerca &s, const QString &t, const QString &db) {
            return s.F4CliFor(t, db, cmbTipo->currentIndex() == 1 ? QStringLiteral("F") : QStringLiteral("C"));
        };
        c.suggerimento = da ? QStringLiteral(" Indicare il codice cliente/fornitore iniziale (F4 = Lista)")
                            : QStringLiteral(" Indicare il codice cliente/fornitore finale (F4 = Lista)");
        c.numerico = true;
        // Only pads the number, "45" to 000045. It does not search the registry, since a limit
        // need not be an existing code, and an empty field stays empty as an open limit.
        c.convalida = [campo] {
            const QString t = campo->text().trimmed();
            campo->setText(t.isEmpty() ? QString() : vb::Format(qint64(mfc::ConvertiNumero(t)), QStringLiteral("000000")));
        };
        mfc::ImpostaCampoCodice(c);
    }
    for (auto [campo, da] : {std::pair{txtDaArticolo, true}, {txtAdArticolo, false}}) {
        mfc::CampoCodice c;
        c.campo = campo;
        c.ricerca = mfc::Metodo(&clsRicerca::F4Articoli);
        c.suggerimento = da ? QStringLiteral(" Digitare il codice articolo iniziale (F4 = Lista)")
                            : QStringLiteral(" Digitare il codice articolo finale (F4 = Lista)");
        // Trimmed and put in upper case only, again without looking the article up.
        c.convalida = [campo] { campo->setText(campo->text().trimmed().toUpper()); };
        mfc::ImpostaCampoCodice(c);
    }
}

void frmStampaUP::Form_Load()
{
    FunzioniComuni::CentraForm(*this);
    mfc::InizializzaForm(*this, 315);
    // Emptied first, so that loading the window again does not double the two items.
    cmbTipo->clear();
    cmbTipo->addItems({QStringLiteral("Clienti"), QStringLiteral("Fornitori")});
    cmbTipo->setCurrentIndex(0);
}

// Describes the listing without printing it. tipo is compared exactly with the stored letter, so
// it must be "C" or "F"; the four limits may be empty.
Listato frmStampaUP::ListatoUltimiPrezzi(const QString &tipo, const QString &daCliFor, const QString &aCliFor, const QString &daArticolo,
                                          const QString &aArticolo)
{
    Listato l;
    l.tabella = QStringLiteral("Ultimi prezzi");
    l.cornice.Titolo = QStringLiteral(" STAMPA ULTIMI PREZZI");
    l.cornice.Larghezza = 195;
    // Aligned by hand with the widths in the row callback: "Data UP" starts after 23 characters,
    // that is 1 + 6 + 13 for the first three columns and three blanks. A width changed there must
    // be changed here.
    l.cornice.Intestazioni = {QStringLiteral(
        "I Clifor Cod. articolo Data UP     Ultimo prezzo   Sc.1   Sc.2 Data PUP   Penult. prezzo   Sc.1   Sc.2")};
    l.cornice.YIntestazioni = 19;
    l.cornice.RighePerPagina = 80;
    l.cornice.Trattini = 92;
    l.vuota = QStringLiteral("Nessun dato da stampare.");
    l.titoloVuota = QStringLiteral("Stampa ultimi prezzi");
    l.titoloNessunDato = l.titoloVuota;
    l.titoloErrore = l.titoloVuota;
    // Counterparties compare as numbers, articles as text in the engine's order; empty ends are open.
    const auto numero = [](const QString &t) -> std::optional<double> {
        // An empty limit becomes nullopt and not 0, because an upper limit of 0 would leave out
        // every code above it.
        return t.trimmed().isEmpty() ? std::nullopt : std::optional<double>(mfc::ConvertiNumero(t.trimmed()));
    };
    const std::optional<double> da = numero(daCliFor), a = numero(aCliFor);
    // Converted once here and not for each record, because compareText works on bytes and a
    // length.
    const QByteArray daA = daArticolo.trimmed().toUtf8(), aA = aArticolo.trimmed().toUtf8();
    // The limits are captured by copy, since the callback runs after this function has returned.
    l.righe = [tipo, da, a, daA, aA](dao::Recordset &rs) {
        const auto v = [&rs](const char *c) { return rs(QString::fromUtf8(c)).Value(); };
        const QString codice = v("Codice Articolo").toString();
        const QByteArray c8 = codice.toUtf8();
        const double cliente = mfc::ConvertiNumero(v("Codice Cliente").toString());
        // Leaves out the other type and whatever lies beyond a limit; both ends are included. From
        // 10 to 20, code 000010 is kept because 10 is not greater than 10, and 000021 is dropped
        // because 20 is less than 21. The empty vector prints nothing for the record.
        if (v("Tipo").toString() != tipo || (da && *da > cliente) || (a && *a < cliente)
            || (!daA.isEmpty() && dao::sqlfunctions::compareText(c8.constData(), c8.size(), daA.constData(), daA.size()) < 0)
            || (!aA.isEmpty() && dao::sqlfunctions::compareText(c8.constData(), c8.size(), aA.constData(), aA.size()) > 0))
            return QVector<GruppoListato>{};
        // Null dates, prices and discounts all become empty texts, so a missing previous price
        // leaves blank columns, not zeros or a false date.
        const auto data = [](const vb::Variant &d) { return d.isNull() ? QString() : d.toDate().toString(QStringLiteral("dd/MM/yyyy")); };
        const auto prezzo = [](const vb::Variant &p) {
            return p.isNull() ? QString() : fc::FormattaDecimali(p.toDouble(), fc::Contesto().DecimaliPrezzi);
        };
        const auto sconto = [](const vb::Variant &s) { return s.isNull() ? QString() : fc::FormattaDecimali(s.toDouble()); };
        // The prices and discounts whole, in their columns or smaller over them.
        const fc::RigaReport riga = fc::ComponiRiga(
            {Colonna(v("Tipo").toString(), 1), Colonna(v("Codice Cliente").toString(), 6), Colonna(codice, 13),
             Colonna(data(v("Data ultimo prezzo")), 10), fc::Cifre(prezzo(v("Ultimo prezzo")), 14),
             fc::Cifre(sconto(v("Sconto 1 ultimo prezzo")), 6), fc::Cifre(sconto(v("Sconto 2 ultimo prezzo")), 6),
             Colonna(data(v("Data penultimo prezzo")), 10), fc::Cifre(prezzo(v("Penultimo prezzo")), 14),
             fc::Cifre(sconto(v("Sconto 1 penultimo prezzo")), 6), fc::Cifre(sconto(v("Sconto 2 penultimo prezzo")), 6)},
            QStringLiteral(" "));
        // Each record makes a group of a single line.
        return QVector<GruppoListato>{GruppoListato{.righe = {riga}}};
    };
    l.avanzamento = [](dao::Recordset &rs) {
        return QStringLiteral("Elaborazione articolo: ") + rs(QStringLiteral("Codice Articolo")).Value().toString();
    };
    return l;
}

void frmStampaUP::cmdStampa_Click()
{
    // The limits can go as typed: ListatoUltimiPrezzi trims them and compares the counterparties
    // as numbers, so "45" and 000045 give the same range.
    StampaListato(ListatoUltimiPrezzi(cmbTipo->currentIndex() == 1 ? QStringLiteral("F") : QStringLiteral("C"), txtDaCliFor->text(),
                                      txtACliFor->text(), txtDaArticolo->text(), txtAdArticolo->text()));
    staBarraStato->setText(QStringLiteral("Elaborazione completata."));
}
