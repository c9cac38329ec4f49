// Rows from the portable data terminal: the readings received into
// "Unitermi.txt" become rows of the document, each added as if typed.
#include "BoxNumerico.h"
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
    for (const FunzioniComuni::RigaTerminale &lettura : letture) {
        txtCodiceArticolo->setText(lettura.codice);
        txtQuantita->setText(FunzioniComuni::FormattaQuantita(lettura.quantita));
        MFC::LostFocus_CodiceArticolo(*txtCodiceArticolo);
        const QString codice = txtCodiceArticolo->text().trimmed();
        txtCodiceArticolo->setText(codice);
        if (codice.isEmpty())
            continue;
        const QString valuta = txtCodValuta->text();
        const QString ivaCliente = txtCodiceIvaCliente->text().trimmed();
        {
            FunzioniComuni::RecordLetto articolo(u"Anagrafica Articoli"_s, {codice});
            if (articolo.trovato()) {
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
                                     : QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        modRete::RilasciaBlocchiDB();
        Calcola_Importo_Riga();
        cmdIns_Click();
    }
}

void frmDocumentiVendita::cmdImportaBC_Click()
{
    // The receive step tells its own failures; a missing barcode.ini or
    // another reader slot does nothing.
    if (FunzioniComuni::RiceviDaTerminale(Caption()))
        CaricaDaFileAscii(FunzioniComuni::FileUnitermi());
}
