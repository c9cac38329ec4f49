// The movement window's rows from the data terminal and its label data.
#include "frmMovimentiMagazzino.h"

#include "Avvisi.h"
#include "BoxNumerico.h"
#include "EtichetteArticoli.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniPrezzi.h"
#include "FunzioniComuniTerminale.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "modRete.h"
#include "prompter.h"
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

namespace fc = FunzioniComuni;
namespace mfc = ModFormattazioneCampi;
using namespace Qt::Literals::StringLiterals;

void frmMovimentiMagazzino::cmdImportaBC_Click()
{
    // The row typed in the entry goes in before the terminal is emptied: one
    // its command refuses (the user told) leaves the readings in the terminal.
    if (!rigaInInserimento_.Inserisci(*lstMovimenti, [this] { cmdIns_Click(); }, [this] { cmdVar_Click(); }))
        return;
    if (fc::RiceviDaTerminale(Caption()))
        CaricaDaFileAscii(fc::FileUnitermi());
}

void frmMovimentiMagazzino::CaricaDaFileAscii(const QString &percorso)
{
    bool letto = false;
    const QVector<fc::RigaTerminale> righe = fc::LeggiFileTerminale(percorso, &letto);
    if (!letto) {
        fc::Avviso(u"Impossibile leggere il file "_s + percorso + u'.', forms::vbExclamation, Caption());
        return;
    }
    // A row typed in the entry goes in first, as the save would put it (over
    // the row it was brought back from); one its command refuses stops the
    // import, the user told. A row brought back and left as it was leaves
    // the entry: the readings go into fields that hold no row of the list.
    if (!rigaInInserimento_.Inserisci(*lstMovimenti, [this] { cmdIns_Click(); }, [this] { cmdVar_Click(); }))
        return;
    if (rigaInInserimento_.Richiamata())
        Azzera_campi_inserimento();
    // Each reading goes in as typed; the rows go into the list together at
    // the end, the totals having followed each one.
    importazione_.emplace(*lstMovimenti);
    const QScopeGuard fine([this] { importazione_.reset(); });
    // The readings' records read a block at a time.
    modRete::LetturaABlocchi blocchi;
    for (const fc::RigaTerminale &r : righe) {
        blocchi.Riga();
        txtCodiceArticolo->setText(r.codice);
        txtQuantita->setText(fc::FormattaQuantita(r.quantita));
        // An additional or bar code becomes its article's code.
        mfc::LostFocus_CodiceArticolo(*txtCodiceArticolo);
        const QString codice = txtCodiceArticolo->text().trimmed();
        if (codice.isEmpty())
            continue;
        bool codificato = true;
        try {
            fc::RecordLetto art(u"Anagrafica Articoli"_s, {codice});
            codificato = art.trovato();
            if (codificato) {
                txtDescrizioneArticolo->setText(art.testo(u"Descrizione articolo"_s));
                txtUnitaMisura->setText(art.testo(u"Unità di Misura"_s));
                const QString tipo = lblCliFor->text().left(1).toUpper();
                const double prezzo = fc::PrezzoDaListino(art.recordset(), codice, txtNumeroListino->text().trimmed(), prezzoProposto_,
                                                          tipo, txtCodiceCliente->text().trimmed());
                txtPrezzoUnitario->setText(fc::FormattaImportoValuta(prezzo, valuta(), true));
                const vb::Variant m = art.valore(u"Moltiplicatore"_s);
                const double molt = m.isNull() ? 0 : m.toDouble();
                moltiplicatore_ = molt == 0 ? u"1"_s : fc::FormattaCampo(vb::Variant(molt), dao::dbDouble).toString();
            } else {
                txtDescrizioneArticolo->setText(u"Articolo non codificato."_s);
                txtUnitaMisura->setText(u"NR"_s);
                txtPrezzoUnitario->setText(fc::FormattaImportoValuta(0.0, valuta(), true));
                moltiplicatore_ = u"1"_s;
            }
        } catch (const dao::DaoError &e) {
            modRete::RilasciaBlocchiDB();
            fc::ErroreNonGestito(u"Errore non gestito. Codice: "_s, e.Number(), forms::vbExclamation, Caption());
            return;
        }
        modRete::RilasciaBlocchiDB();
        AggiornaValore();
        if (inserisciRiga() && !codificato)
            importazione_->UltimaNonCodificata(codice);
    }
}

void frmMovimentiMagazzino::cmdDatiEti_Click()
{
    warehouse::FormChiamanteEtichette = this;
    if (forms::Form *f = forms::CreaFinestra(u"frmDatiEtichette"_s))
        f->ShowModal();
    warehouse::FormChiamanteEtichette = nullptr;
}
