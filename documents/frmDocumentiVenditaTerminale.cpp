// Rows from the portable data terminal: the readings received into
// "Unitermi.txt" become rows of the document, each added as if typed.
#include "BoxNumerico.h"
#include "CalcoloDocumento.h"
#include "Contesto.h"
#include "FunzioniComuniServizi.h"
#include "daoerror.h"
#include "errore.h"
#include "prompter.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniPrezzi.h"
#include "FunzioniComuniTerminale.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "Testi.h"
#include "dao.h"
#include "frmDocumentiVendita.h"
#include "modRete.h"
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>

using namespace Qt::Literals::StringLiterals;
namespace MFC = ModFormattazioneCampi;
namespace T = TestiDocumenti;

void frmDocumentiVendita::CaricaDaFileAscii(const QString &percorso)
{
    bool letto = false;
    const QVector<FunzioniComuni::RigaTerminale> letture = FunzioniComuni::LeggiFileTerminale(percorso, &letto);
    if (!letto) {
        avviso(T::FileLettureIllegibile.arg(percorso));
        return;
    }
    // A row typed in the entry goes in first, as the save would put it (over
    // the row it was brought back from); one its command refuses stops the
    // import, the user told. A row brought back and left as it was leaves
    // the entry: the readings go into fields that hold no row of the list.
    if (!inserisciRigaInSospeso())
        return;
    if (rigaRichiamata_.Segnata())
        Azzera_campi_inserimento();
    // Each reading goes in as typed, against the rows' VAT codes as they
    // grow; the rows it adds go into the list together, and the
    // VAT table, the totals and the focus follow the last reading.
    importazione_.emplace(documents::CodiciIva(RigheDocumento()), *lstRigheDoc);
    const QScopeGuard fine([this] { importazione_.reset(); });
    const auto righe = [this] { return lstRigheDoc->count() + (importazione_ ? importazione_->righe.Trattenute() : 0); };
    bool aggiunte = false, ultimaAggiunta = false;
    // The readings' records read a block at a time.
    modRete::LetturaABlocchi blocchi;
    const QString oggi = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    for (const FunzioniComuni::RigaTerminale &lettura : letture) {
        blocchi.Riga();
        txtCodiceArticolo->setText(lettura.codice);
        txtQuantita->setText(FunzioniComuni::FormattaQuantita(lettura.quantita));
        MFC::LostFocus_CodiceArticolo(*txtCodiceArticolo);
        const QString codice = txtCodiceArticolo->text().trimmed();
        txtCodiceArticolo->setText(codice);
        if (codice.isEmpty())
            continue;
        const QString valuta = txtCodValuta->text();
        const QString ivaCliente = txtCodiceIvaCliente->text().trimmed();
        bool codificato = true;
        {
            FunzioniComuni::RecordLetto articolo(u"Anagrafica Articoli"_s, {codice});
            codificato = articolo.trovato();
            if (codificato) {
                dao::Recordset &rs = articolo.recordset();
                txtDescrizioneArticolo->setText(FunzioniComuni::FormattaCampo(rs(u"Descrizione articolo"_s)).toString());
                txtUnitaMisura->setText(articolo.valore(u"Unità di Misura"_s, QString()).toString());
                const double prezzo = FunzioniComuni::PrezzoDaListino(rs, codice, txtNumeroListino->text(),
                                                                      PrezzoProposto, lblCliFo->text().left(1),
                                                                      txtCodiceCliente->text());
                txtPrezzoUnitario->setText(FunzioniComuni::FormattaImportoValuta(prezzo, valuta));
                txtCodiceIva->setText(ivaCliente.isEmpty()
                                          ? articolo.valore(u"Codice Iva"_s, QString()).toString()
                                          : ivaCliente);
                const double moltiplicatore = MFC::ConvertiNumero(articolo.valore(u"Moltiplicatore"_s, 0));
                MoltiplicatoreRigo = moltiplicatore == 0 ? u"1"_s : documents::TestoSemplice(moltiplicatore);
            } else {
                txtDescrizioneArticolo->setText(T::ArticoloNonCodificato);
                txtUnitaMisura->setText(u"NR"_s);
                txtPrezzoUnitario->setText(FunzioniComuni::FormattaImportoValuta(0, valuta));
                // Without the customer's VAT code the row takes the standard
                // one, as a row outside the warehouse does.
                txtCodiceIva->setText(ivaCliente.isEmpty() ? CodiceIvaStandard.trimmed() : ivaCliente);
                MoltiplicatoreRigo = u"1"_s;
            }
        }
        const QString dataDdt = MFC::TestoCampo(*txtDataDDT);
        txtDataEvasione->setText(dataDdt != QString::fromUtf16(documents::RigaDocumento::DataVuota)
                                         && !dataDdt.trimmed().isEmpty()
                                     ? dataDdt
                                     : oggi);
        modRete::RilasciaBlocchiDB();
        Calcola_Importo_Riga();
        const auto prima = righe();
        cmdIns_Click();
        ultimaAggiunta = righe() > prima;
        if (ultimaAggiunta && !codificato)
            importazione_->righe.UltimaNonCodificata(codice);
        aggiunte = aggiunte || ultimaAggiunta;
    }
    importazione_.reset();
    if (!aggiunte)
        return;
    Calcola_Tabella_Iva();
    Calcola_Totali_Doc();
    // A reading refused last waits in the entry, as typed rows wait.
    if (ultimaAggiunta) {
        Abilita_Descrizione2();
        rimanda(txtCodiceArticolo);
    }
}

void frmDocumentiVendita::cmdImportaBC_Click()
{
    // The row typed in the entry goes in before the terminal is emptied: one
    // its command refuses (the user told) leaves the readings in the terminal.
    if (!inserisciRigaInSospeso())
        return;
    // The receive step tells its own failures; a missing barcode.ini or
    // another reader slot does nothing.
    if (FunzioniComuni::RiceviDaTerminale(Caption()))
        CaricaDaFileAscii(FunzioniComuni::FileUnitermi());
}
