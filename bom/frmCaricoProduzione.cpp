/*
 * Builds the window that collects a production load and starts it. The constructor lays out the
 * header fields and chains their focus and key handlers; loading the window then fills in the
 * default causals. On leaving a causal or the commesso, its code is padded with zeros, looked up
 * in the database and refused when absent. Confirming checks that both causals are filled and the
 * list is ready, hands rows and header to CaricaProduzione and, unless the run is refused, clears
 * the window and reloads the defaults.
 */
#include "frmCaricoProduzione.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CaricoProduzione.h"
#include "Controlli.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Shell.h"
#include "clsRicerca.h"
#include "modRete.h"
#include "vb.h"
#include <QComboBox>
#include <QListWidget>

namespace bom {

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;

namespace {

void campoCodice(QLineEdit *campo, QLabel *etichetta, mfc::MetodoRicerca ricerca, const QString &voce,
                 const QString &suggerimento, std::function<void()> convalida)
{
    mfc::CampoCodice c;
    c.campo = campo;
    c.etichetta = etichetta;
    c.ricerca = std::move(ricerca);
    c.voceMenu = voce;
    c.numerico = true;
    c.suggerimento = suggerimento;
    c.convalida = std::move(convalida);
    mfc::ImpostaCampoCodice(c);
}

// A mask that yields Null becomes an invalid QDate, so callers test isValid() and not the text.
QDate dataDi(const QLineEdit *e)
{
    const vb::Variant v = fc::DataDaMaschera(*e);
    return v.isNull() ? QDate() : v.toDate();
}

// Text that gives no valid date is replaced as well, not just an empty field.
void dataOggiSeVuota(QLineEdit *e)
{
    if (!dataDi(e).isValid())
        e->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
}

} // namespace

frmCaricoProduzione::frmCaricoProduzione()
    : FinestraProduzione(u"frmCaricoProduzione"_s, u"Carico da produzione"_s, u" Carico da produzione"_s,
                         u"Distinta          Quantità     Tipo valorizzaz.    Tipo scarico"_s, true)
{
    QGridLayout *g = Pannello(this, fraChiave, QString(), "fraChiave");
    txtDataRegistrazione = shell::campoData(fraChiave, u"txtDataRegistrazione"_s);
    const char *etichette[2] = {"Causale carico per prod.", "Causale scarico per prod."};
    for (int i = 0; i < 2; ++i) {
        lblCausale[i] = shell::etichettaCollegamento(fraChiave, u"lblCausale"_s + QString::number(i), QString::fromUtf8(etichette[i]));
        txtCodiceCausale[i] = Casella(fraChiave, "txtCodiceCausale", 3);
        // The index is appended so that the two boxes have distinct object names, 0 for the load
        // causal and 1 for the unload one.
        txtCodiceCausale[i]->setObjectName(u"txtCodiceCausale"_s + QString::number(i));
        txtDescrizioneCausale[i] = Casella(fraChiave, "txtDescrizioneCausale", 0, false);
        txtDescrizioneCausale[i]->setObjectName(u"txtDescrizioneCausale"_s + QString::number(i));
    }
    txtNumeroDocumento = Casella(fraChiave, "txtNumeroDocumento", 9);
    txtSerie = Casella(fraChiave, "txtSerie", 1);
    txtDataDocumento = shell::campoData(fraChiave, u"txtDataDocumento"_s);
    lblCodCommesso = shell::etichettaCollegamento(fraChiave, u"lblCodCommesso"_s, u"Commesso"_s);
    txtCodCommesso = Casella(fraChiave, "txtCodCommesso", 6);
    txtRagCommesso = Casella(fraChiave, "txtRagCommesso", 0, false);
    g->addWidget(new QLabel(u"Data di carico"_s, fraChiave), 0, 0);
    g->addWidget(txtDataRegistrazione, 0, 1);
    for (int i = 0; i < 2; ++i) {
        g->addWidget(lblCausale[i], 1 + i, 0);
        g->addWidget(txtCodiceCausale[i], 1 + i, 1);
        g->addWidget(txtDescrizioneCausale[i], 1 + i, 2, 1, 3);
    }
    g->addWidget(new QLabel(u"Numero doc."_s, fraChiave), 3, 0);
    g->addWidget(txtNumeroDocumento, 3, 1);
    g->addWidget(new QLabel(u"/"_s, fraChiave), 3, 2);
    g->addWidget(txtSerie, 3, 3);
    g->addWidget(new QLabel(u"Data doc."_s, fraChiave), 4, 0);
    g->addWidget(txtDataDocumento, 4, 1);
    g->addWidget(lblCodCommesso, 5, 0);
    g->addWidget(txtCodCommesso, 5, 1);
    g->addWidget(txtRagCommesso, 5, 2, 1, 3);

    auto *v = new QGridLayout(this);
    v->addWidget(fraChiave, 0, 0, 1, 3);
    v->addWidget(Frame2, 1, 0, 1, 3);
    v->addWidget(cmdOk, 2, 1);
    v->addWidget(cmdEsci, 2, 2);

    const QString suggerimenti[2] = {u" Causale di carico per produzione - (F4 = Lista) (F5 = Esegue programma)"_s,
                                     u" Causale di scarico per produzione - (F4 = Lista) (F5 = Esegue programma)"_s};
    for (int i = 0; i < 2; ++i) {
        // `i` is captured by value because the handler runs after the loop has ended; a reference
        // would dangle.
        campoCodice(txtCodiceCausale[i], lblCausale[i], mfc::Metodo(&clsRicerca::F4CauMag), u"mnuCausaliMagazzino"_s,
                    suggerimenti[i], [this, i] { txtCodiceCausale_LostFocus(i); });
        forms::eventi(txtCodiceCausale[i]).KeyPress = [e = txtCodiceCausale[i]](int &k) { mfc::KeyPress_Numeri(*e, k); };
    }
    campoCodice(txtCodCommesso, lblCodCommesso,
                [](clsRicerca &s, const QString &t, const QString &db) { return s.F4CliFor(t, db, QString()); },
                u"mnuAnagraficheComuni"_s, u" Inserire il codice del commesso - (F4 = Lista) (F5 = Esegue programma)"_s,
                [this] { txtCodCommesso_LostFocus(); });
    {
        forms::Eventi &ev = forms::eventi(txtCodCommesso);
        // The assignment replaces the handler, so the one already installed is kept in `prima` and
        // called first. GotFocus_Memorizza pairs with the LostFocus_Invariato call made on
        // leaving, which needs the text as it was on entry.
        ev.GotFocus = [this, prima = ev.GotFocus] {
            if (prima)
                prima();
            mfc::GotFocus_Memorizza(*txtCodCommesso);
        };
    }
    forms::eventi(txtNumeroDocumento).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtNumeroDocumento, k); };
    Suggerimento(txtNumeroDocumento, u" Digitare il numero documento"_s);
    {
        forms::Eventi &ev = forms::eventi(txtSerie);
        ev.KeyPress = [this](int &k) { mfc::KeyPress_SoloLettere(*txtSerie, k); };
        ev.LostFocus = [this] {
            txtSerie->setText(txtSerie->text().trimmed().toUpper());
            mfc::LostFocus_Campo(*txtSerie);
        };
    }
    Suggerimento(txtSerie, u" Digitare la serie del documento"_s);
    for (QLineEdit *d : {txtDataRegistrazione, txtDataDocumento}) {
        forms::Eventi &ev = forms::eventi(d);
        // Today's date goes in before the earlier handler runs, so that handler finds the field
        // already filled.
        ev.GotFocus = [d, prima = ev.GotFocus] {
            dataOggiSeVuota(d);
            if (prima)
                prima();
        };
    }
    {
        forms::Eventi &ev = forms::eventi(txtDataDocumento);
        // The earlier handler goes first, so that the comparison with the registration date reads
        // the field as that handler leaves it.
        ev.LostFocus = [this, prima = ev.LostFocus] {
            if (prima)
                prima();
            txtDataDocumento_LostFocus();
        };
    }
    Suggerimento(txtDataDocumento, u" Digitare la data documento"_s);
}

void frmCaricoProduzione::Form_Load()
{
    FinestraProduzione::Form_Load();
    Carica_parametri_predefiniti();
}

// Both texts are read before either field is set, so a missing record or a failed read leaves the
// causals as they were, and the checks at the end are skipped.
void frmCaricoProduzione::Carica_parametri_predefiniti()
{
    try {
        QString carico, scarico;
        bool trovato;
        {
            // The enclosing block ends the life of `a` before RilasciaBlocchiDB is called; what is
            // needed later has been copied into `carico` and `scarico`.
            fc::RecordLetto a(u"Tabella Azienda"_s);
            trovato = a.trovato();
            if (trovato) {
                carico = a.testo(u"Codice causale carico produzione"_s);
                scarico = a.testo(u"Codice causale scarico produzione"_s);
            }
        }
        modRete::RilasciaBlocchiDB();
        if (!trovato)
            return;
        txtCodiceCausale[0]->setText(carico.trimmed());
        txtCodiceCausale[1]->setText(scarico.trimmed());
    } catch (const dao::DaoError &e) {
        fc::ErroreNonGestito(u"Errore non gestito. Codice: "_s, e.Number(), forms::vbExclamation, Caption());
        return;
    }
    // Setting the text moves no focus, so the checks are called by hand to pad the codes and fetch
    // the descriptions. They catch their own database errors, hence their place outside the try.
    txtCodiceCausale_LostFocus(0);
    txtCodiceCausale_LostFocus(1);
}

// An empty code is accepted here and merely clears the description; cmdOk_Click is what insists on
// having one.
void frmCaricoProduzione::txtCodiceCausale_LostFocus(int i)
{
    // While a search is in progress, losing the focus does not count as leaving the field, so a
    // half-typed code is not refused.
    if (mfc::RicercaInCorso)
        return;
    QLineEdit *e = txtCodiceCausale[i];
    QString codice = e->text().trimmed();
    if (codice.isEmpty()) {
        e->clear();
        txtDescrizioneCausale[i]->clear();
        return;
    }
    // The padded form is what gets looked up: 7 becomes 007. Text that is not a number converts to
    // 0 and is looked up as 000.
    codice = vb::Format(codice.toLongLong(), u"000"_s);
    if (e->text() != codice)
        e->setText(codice);
    try {
        const std::optional<QString> descrizione = TestoRecord(u"Causali di Magazzino"_s, codice, u"Descrizione Causale"_s);
        // Set before the refusal, so that an unknown code does not stay beside the description of
        // the previous one.
        txtDescrizioneCausale[i]->setText(descrizione.value_or(QString()));
        if (!descrizione)
            Rifiuta(e, u"Codice causale di magazzino non in archivio."_s, Caption() + u" - Codice causale"_s);
    } catch (const dao::DaoError &x) {
        fc::ErroreNonGestito(u"Errore non gestito. Codice: "_s, x.Number(), forms::vbExclamation, Caption());
    }
}

void frmCaricoProduzione::txtCodCommesso_LostFocus()
{
    if (mfc::RicercaInCorso)
        return;
    QString codice = txtCodCommesso->text().trimmed();
    if (codice.isEmpty()) {
        txtCodCommesso->clear();
        txtRagCommesso->clear();
        return;
    }
    // Six digits here, 123 giving 000123. Padding comes before LostFocus_Invariato so that the
    // comparison is made on the final form of the code.
    codice = vb::Format(codice.toLongLong(), u"000000"_s);
    if (txtCodCommesso->text() != codice)
        txtCodCommesso->setText(codice);
    try {
        const bool invariato = mfc::LostFocus_Invariato(*txtCodCommesso);
        // Looked up even when the code is unchanged, so that a record deleted in the meantime is
        // still refused.
        const std::optional<QString> nome = TestoRecord(u"Anagrafiche Comuni"_s, codice, u"Ragione Sociale"_s);
        if (!nome) {
            Rifiuta(txtCodCommesso, u"Codice non in archivio."_s, Caption());
            return;
        }
        // With the same code, a name already shown is left alone; an empty one is filled in.
        if (invariato && !txtRagCommesso->text().isEmpty())
            return;
        txtRagCommesso->setText(*nome);
    } catch (const dao::DaoError &e) {
        fc::Avviso(u"Errore nell'accesso alla tabella 'Anagrafiche Comuni'"_s + u'\r' + u"Codice errore: "_s + QString::number(e.Number()),
                   forms::vbExclamation, Caption());
        fc::MessaggioStato(QString());
    }
}

// The comparison needs two valid dates: with either missing, nothing is refused. Equal dates pass;
// a document dated even one day after the registration does not.
void frmCaricoProduzione::txtDataDocumento_LostFocus()
{
    const QDate doc = dataDi(txtDataDocumento), reg = dataDi(txtDataRegistrazione);
    if (doc.isValid() && reg.isValid() && doc > reg) {
        Rifiuta(txtDataDocumento, u"La data documento e' maggiore della data di registrazione."_s, Caption() + u" - Data documento"_s);
    }
}

void frmCaricoProduzione::Azzera_Campi()
{
    for (QLineEdit *e : {txtDataRegistrazione, txtDataDocumento})
        e->setText(QString());
    for (QLineEdit *e : {txtCodiceCausale[0], txtCodiceCausale[1], txtDescrizioneCausale[0], txtDescrizioneCausale[1],
                         txtNumeroDocumento, txtSerie, txtCodCommesso, txtRagCommesso})
        e->clear();
    lstRighi->clear();
    Azzera_campi_inserimento();
}

void frmCaricoProduzione::cmdOk_Click()
{
    for (QLineEdit *c : txtCodiceCausale) {
        if (c->text().trimmed().isEmpty()) {
            fc::Avviso(u"Campo obbligatorio."_s, forms::vbExclamation, Caption());
            c->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (ListaNonPronta())
        return;
    // The designated initialisers have to keep the order in which TestataProduzione declares its
    // members. Missing dates travel as invalid QDates. The series is passed as it stands because
    // its LostFocus handler trims and upper-cases it.
    TestataProduzione t{.causaleCarico = txtCodiceCausale[0]->text().trimmed(),
                        .causaleScarico = txtCodiceCausale[1]->text().trimmed(),
                        .numeroDocumento = txtNumeroDocumento->text().trimmed(),
                        .serie = txtSerie->text(),
                        .dataDocumento = dataDi(txtDataDocumento),
                        .dataRegistrazione = dataDi(txtDataRegistrazione),
                        .commesso = txtCodCommesso->text().trimmed()};
    fc::CursoreAttesa();
    const EsitoCarico e = CaricaProduzione(Righe(), t, hWnd(), Caption(), [](const QString &s) { fc::MessaggioStato(s); });
    fc::CursoreNormale();
    // A refused run leaves rows and header in place, so the user can correct them and confirm
    // again without retyping.
    if (e.rifiutato) {
        txtDataRegistrazione->setFocus(Qt::OtherFocusReason);
        return;
    }
    fc::Avviso(MessaggioFineCarico(e), forms::vbExclamation, Caption());
    // The order matters: Azzera_Campi empties the causals too, so loading the defaults first would
    // wipe them.
    Azzera_Campi();
    Carica_parametri_predefiniti();
    txtDataRegistrazione->setFocus(Qt::OtherFocusReason);
}

} // namespace bom
