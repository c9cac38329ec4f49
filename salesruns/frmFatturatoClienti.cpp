/*
 * Adds a customer field to the shared turnover window and shows that customer's twelve months for
 * the chosen year. Leaving the code field pads the code and reads the name from the customers'
 * table; ElaboraFatturato passes the code on as the field holds it, and Pagina joins code, name
 * and year in the heading of the chart. The year, the check box and the display of the months come
 * from the base class.
 */
#include "frmFatturatoClienti.h"
#include "Campi.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "GraficoFatturato.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "daoerror.h"
#include "modRete.h"
#include "prompter.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

frmFatturatoClienti::frmFatturatoClienti()
    : FinestraFatturato(u"frmFatturatoClienti"_s, u"Fatturato Clienti"_s, u"mnuFatturatoPerClienti"_s,
                        u" Fatturato clienti"_s, u"gphFatturatoClienti"_s, 12, u"Mese"_s)
{
    MesiVuoti();
    lblCodiceCliente = shell::etichettaCollegamento(fraChiave, u"lblCodiceCliente"_s, u"Codice cliente"_s);
    txtCodiceCliente = shell::campoTesto(fraChiave, u"txtCodiceCliente"_s, 6);
    txtCodiceCliente->setFixedWidth(80);
    txtRagioneSociale = salesruns::campoDescrizione(fraChiave, u"txtRagioneSociale"_s);
    txtRagioneSociale->setMinimumWidth(300);
    forms::eventi(txtRagioneSociale).GotFocus = [] { FunzioniComuni::MessaggioStato(u" "_s); };
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(txtCodiceCliente);
    cliente->addWidget(txtRagioneSociale);
    // Row 0 puts the customer above the rows that the base class has already laid out.
    campiChiave()->insertRow(0, lblCodiceCliente, cliente);

    // The lookup needs a lambda because F4CliFor takes a third argument, here "C".
    salesruns::campoCodice(
        txtCodiceCliente, lblCodiceCliente,
        [](clsRicerca &s, const QString &testo, const QString &db) { return s.F4CliFor(testo, db, u"C"_s); },
        u" Digitare il Codice del Cliente. (F4 = Lista)"_s, true, [this] { txtCodiceCliente_Convalida(); });
    forms::eventi(lblCodiceCliente).MouseMove = [this](int, int, int, int) { setTag(u"LOCK VALIDATION"_s); };
    forms::eventi(cmdElabora).LostFocus = [] { FunzioniComuni::MessaggioStato(u" "_s); };
}

void frmFatturatoClienti::Form_Load()
{
    FinestraFatturato::Form_Load();
    mfc::InizializzaForm(*this, 315);
}

// Pads the code with zeros on the left, "123" to "000123", because the table is searched by the
// text of the code and not by its number. An empty code returns at once, with no search and no
// message.
void frmFatturatoClienti::txtCodiceCliente_Convalida()
{
    QString codice = txtCodiceCliente->text().trimmed();
    if (codice.isEmpty())
        return;
    codice = codice.rightJustified(6, u'0');
    txtCodiceCliente->setText(codice);
    FunzioniComuni::CursoreAttesa();
    try {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT [Ragione Sociale] FROM [Anagrafica Clienti] WHERE [Codice Cliente] = ?"_s, dao::dbOpenDynaset,
            dao::dbReadOnly, {codice});
        const bool trovato = !rs.Eof();
        // An unknown code empties the name, so the name of the customer before does not stay
        // beside it.
        txtRagioneSociale->setText(trovato ? rs(u"Ragione Sociale"_s).Value().toString() : QString());
        // The recordset is closed and the locks are released before the message, which may stay
        // open for as long as the user likes.
        rs.Close();
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::CursoreNormale();
        if (!trovato) {
            forms::Beep();
            forms::MsgBox(u"CODICE CLIENTE non in archivio!"_s, forms::vbCritical, u"Attenzione!"_s);
            // A disabled field cannot take the focus, so its text is selected only when it is
            // enabled.
            if (txtCodiceCliente->isEnabled())
                FunzioniComuni::SelezionaTesto(*txtCodiceCliente);
        }
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        // A missing current record is passed over in silence, but only after the cursor has been
        // put back. Error 94, a Null where a value was needed, has a text of its own and no beep.
        if (e.Number() == dao::errNoCurrentRecord)
            return;
        if (e.Number() != 94)
            forms::Beep();
        forms::MsgBox((e.Number() == 94 ? u"Errore uso invalido di NULL"_s
                                         : u"Errore nell'accesso alla tabella ANAGRAFICA CLIENTI"_s)
                          + u"\r"_s + u"Codice errore = "_s + QString::number(e.Number()),
                      forms::vbOKOnly, Caption());
    }
}

void frmFatturatoClienti::ElaboraFatturato()
{
    MostraMesi(Fatturato::ElaboraFatturato(Anno(), txtCodiceCliente->text(), chkSoloImponibile->isChecked()), true);
}

FinestraFatturato::PaginaGrafico frmFatturatoClienti::Pagina() const
{
    return {u"FATTURATO CLIENTI"_s,
            u"CLIENTE: "_s + txtCodiceCliente->text().trimmed() + u' ' + txtRagioneSociale->text().trimmed()
                + u"   ANNO: "_s + cmbAnno->currentText(),
            12, QSizeF(160, 120), false};
}
