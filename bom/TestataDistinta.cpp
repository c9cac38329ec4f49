/*
 * Prepares the header of a bill for the windows that show one, in two stages. CampiTestata
 * describes the fields as table rows, and the constructor later finds the finished controls by the
 * names in those rows, so the window must have built them first. The constructor then adjusts
 * their layout and wires the work cycle and the mark-up. The focus handler of the creation date is
 * the path by which a bill gets loaded: impostaPorta extends that handler, and the duplication
 * calls it directly to show the new copy.
 */
#include "TestataDistinta.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CampiComponente.h"
#include "Disposizione.h"
#include "FunzioniComuniDistinte.h"
#include "FunzioniComuniFinestre.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Testi.h"
#include "frmDuplicaDistinta.h"
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bom {

using FunzioniComuni::Campo;
using FunzioniComuni::TipoCampo;
using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

namespace {

// Used both in the field table and in the code field's wiring, so the hint stays the same
// whichever of the two sets it.
const QString kSuggerimentoScheda =
    u" Codice della scheda di lavorazione da associare alla distinta - (F4=Lista) (F5 = Esegue programma)"_s;

} // namespace

// The `controllo` names and the frames "Validità" and "fraDatiAggiuntivi" are looked up again as
// literals by the constructor: a name changed here must be changed there too. The two rows without
// `campo`, the descriptions of the article and of the work cycle, are the ones the constructor
// makes read-only.
QVector<Campo> TestataDistinta::CampiTestata(const char *etichettaData, const char *obbligatorio)
{
    return {
        {.controllo = "txtCodiceDistinta", .campo = "Codice distinta", .tipo = TipoCampo::Maiuscolo, .lunghezza = 13,
         .etichetta = "Codice",
         .suggerimento = " Inserire il codice distinta base da creare o visualizzare -  (F4 = Lista) (F5 = Esegue programma)",
         .obbligatorio = QString::fromUtf8(obbligatorio), .chiave = true},
        {.controllo = "txtDataCreazione", .campo = "Data creazione", .tipo = TipoCampo::Data, .etichetta = QString::fromUtf8(etichettaData),
         .suggerimento = " Digitare la Data di creazione della distinta base"},
        {.controllo = "txtDescrizioneDistinta", .etichetta = "Descrizione"},
        {.controllo = "txtDataInizioValidità", .campo = "Inizio validità", .tipo = TipoCampo::Data, .etichetta = "Data iniziale",
         .suggerimento = " Digitare la Data di inizio validità della distinta base", .cornice = "Validità"},
        {.controllo = "txtDataFineValidità", .campo = "Fine validità", .tipo = TipoCampo::Data, .etichetta = "Data finale",
         .suggerimento = " Digitare la Data di fine validità della distinta base", .cornice = "Validità"},
        {.controllo = "txtDescrizioneAggiuntiva", .campo = "Descrizione aggiuntiva", .lunghezza = 255,
         .etichetta = "Descrizione aggiuntiva", .suggerimento = " Indicare la descrizione aggiuntiva della distinta base",
         .cornice = "fraDescrizioneAggiuntiva"},
        {.controllo = "txtCodiceSchedaLav", .campo = "Codice scheda lavorazione", .tipo = TipoCampo::Maiuscolo, .lunghezza = 13,
         .etichetta = "Scheda di lavoraz.", .suggerimento = kSuggerimentoScheda, .cornice = "fraDatiAggiuntivi"},
        {.controllo = "txtDescrizioneSchedaLav", .etichetta = "Descrizione", .cornice = "fraDatiAggiuntivi"},
        {.controllo = "txtCostoFisso", .campo = "Costo fisso", .tipo = TipoCampo::Numero, .etichetta = "Costo fisso",
         .suggerimento = " Costo da aggiungere al valore della distinta base", .cornice = "fraDatiAggiuntivi",
         .crea = [](QWidget *g) { return new ValutaBox(g); }},
        {.controllo = "txtPercRicaricoGlobale", .campo = "Percentuale ricarico globale", .tipo = TipoCampo::Numero,
         .lunghezza = 6, .etichetta = "% Ricar.", .suggerimento = " Indicare la percentuale di ricarico sul valore della distinta base",
         .cornice = "fraDatiAggiuntivi"},
    };
}

// The window is kept by reference and the handlers capture `this`, so both must live as long as
// the controls can raise events. The pointers are not owned here.
TestataDistinta::TestataDistinta(registries::FinestraRegistro &f, QPushButton *duplica) : cmdDuplicaDistinta(duplica), f_(f)
{
    // findChild answers null for an unknown name or another widget class, and the pointers are
    // used below without a test. The fixed cost needs its own lookup because its control is a
    // BoxNumerico.
    const auto testo = [&f](const QString &n) { return f.findChild<QLineEdit *>(n); };
    txtCodiceDistinta = testo(u"txtCodiceDistinta"_s);
    txtDescrizioneDistinta = testo(u"txtDescrizioneDistinta"_s);
    txtDataCreazione = testo(u"txtDataCreazione"_s);
    txtDataInizioValidità = testo(u"txtDataInizioValidità"_s);
    txtDataFineValidità = testo(u"txtDataFineValidità"_s);
    txtDescrizioneAggiuntiva = testo(u"txtDescrizioneAggiuntiva"_s);
    txtCodiceSchedaLav = testo(u"txtCodiceSchedaLav"_s);
    txtDescrizioneSchedaLav = testo(u"txtDescrizioneSchedaLav"_s);
    txtPercRicaricoGlobale = testo(u"txtPercRicaricoGlobale"_s);
    txtCostoFisso = f.findChild<BoxNumerico *>(u"txtCostoFisso"_s);
    for (QLineEdit *e : {txtDescrizioneDistinta, txtDescrizioneAggiuntiva, txtDescrizioneSchedaLav})
        e->setMinimumWidth(FunzioniComuni::Pixel(4500));
    txtDescrizioneDistinta->setReadOnly(true);
    txtDescrizioneSchedaLav->setReadOnly(true);
    // The added description, up to 255 characters, across its whole frame:
    // as much of its text in view as the window is wide.
    if (auto *g = qobject_cast<QGridLayout *>(txtDescrizioneAggiuntiva->parentWidget()->layout())) {
        // The field goes back into its own cell with a span that reaches the last column: at
        // column 1 of a grid of 4 it takes 3. It leaves the layout first, because a widget may
        // have only one place in it.
        int riga = 0, colonna = 0, righe = 0, colonne = 0;
        g->getItemPosition(g->indexOf(txtDescrizioneAggiuntiva), &riga, &colonna, &righe, &colonne);
        g->removeWidget(txtDescrizioneAggiuntiva);
        g->addWidget(txtDescrizioneAggiuntiva, riga, colonna, righe, g->columnCount() - colonna);
    }

    // Closer than one row under the other: the validity beside the code, the
    // work cycle beside its description, the mark-up beside the fixed cost.
    Affianca(f.Frame1, f.findChild<QWidget *>(u"Validità"_s));
    RigheAffiancate(f.findChild<QWidget *>(u"fraDatiAggiuntivi"_s), 2);

    mfc::CampoCodice scheda;
    scheda.campo = txtCodiceSchedaLav;
    scheda.etichetta = f.findChild<QLabel *>(u"lblCodiceSchedaLav"_s);
    scheda.ricerca = mfc::Metodo(&clsRicerca::F4Lavorazioni);
    scheda.voceMenu = u"mnuSchedeLavorazione"_s;
    scheda.suggerimento = kSuggerimentoScheda;
    // The caption is read when the check runs, not now, so a title changed later is the one passed
    // on.
    scheda.convalida = [this] { VerificaScheda(txtCodiceSchedaLav, txtDescrizioneSchedaLav, f_.Caption()); };
    mfc::ImpostaCampoCodice(scheda);
    ImpostaRicarico(txtPercRicaricoGlobale, QString::fromUtf8(Testi::kTitoloRicaricoGlobale));
    cmdDuplicaDistinta->setProperty("CausesValidation", false);
}

// Wraps the handler already on the creation date instead of replacing it, so it has to run after
// that handler is installed. A second call would wrap the wrapper.
void TestataDistinta::impostaPorta()
{
    forms::Eventi &porta = forms::eventi(txtDataCreazione);
    // The capture copies the old handler before the assignment overwrites it; reading it from
    // `porta` inside the lambda would make the lambda call itself.
    porta.GotFocus = [this, arriva = porta.GotFocus] {
        if (arriva)
            arriva();
        // Tested after the old handler has run, because that handler may change the tag: the date
        // is proposed only if the window is in the "DATI" state by then.
        if (f_.Tag() != u"DATI"_s)
            return;
        // Today proposed: not a change of the user's.
        if (FunzioniComuni::ControlloVuoto(*txtDataCreazione)) {
            // The flag is saved and put back, not simply cleared, so a change made before this
            // point still counts.
            const bool m = f_.Modificato();
            txtDataCreazione->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
            f_.setModificato(m);
        }
    };
}

// An empty answer from the dialog leaves the window untouched. Otherwise the window is first put
// back as if the new code had just been typed, and then the load is started.
void TestataDistinta::cmdDuplicaDistinta_Click()
{
    const QString nuovo = DuplicaConDialogo(f_.Caption());
    if (nuovo.isEmpty())
        return;
    txtCodiceDistinta->setEnabled(true);
    txtCodiceDistinta->setText(nuovo);
    // The tag is emptied before the handler runs, so the handler does not find the state left by
    // the bill shown before.
    f_.setTag(QString());
    // The copy is loaded as when the focus reaches the creation date.
    if (const auto &arriva = forms::eventi(txtDataCreazione).GotFocus)
        arriva();
    // Comes after the direct call because setFocus raises no focus event on a control that already
    // has the focus; the load must not depend on one.
    txtDataCreazione->setFocus(Qt::OtherFocusReason);
}

// Only the first part of the key, the bill's code, is used for the delete, so all its rows go and
// not just the header. An Impedimento without text means that nothing stands in the way.
registries::Impedimento TestataDistinta::cancellaDistinta(registries::RecordRegistro &servizio, const registries::Chiave &chiave)
{
    if (FunzioniComuni::CancellaDistinta(chiave.value(0).toString())) {
        // The delete did not pass through `servizio`, so the record is searched again to bring it
        // in line with the table.
        servizio.Cerca(chiave);
        return {};
    }
    return {.testo = QString(Testi::kErroreCancellazione), .stile = forms::vbCritical};
}

} // namespace bom
