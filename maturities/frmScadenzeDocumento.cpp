/*
 * Shows the maturities of one document in a grid, with their totals, and lets them be generated,
 * added, changed and deleted. The key is typed first; moving on to the currency field checks it,
 * locks it and loads the stored rows, unless a caller fills the header and loads them itself. Each
 * grid row carries its maturity's number, and the commands go back to the stored record by that
 * number instead of trusting the cells. totali_ is kept beside the grid, not computed from it, so
 * whoever adds or removes a row must update it too. Closing asks for confirmation when the total
 * does not balance with the document.
 */
#include "frmScadenzeDocumento.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CampiScadenze.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniServizi.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "Testi.h"
#include "common/Testi.h"
#include "daoerror.h"
#include "frmEffetto.h"
#include "vb.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Currency;
namespace mfc = ModFormattazioneCampi;
namespace T = Scadenze::Testi;

namespace {

QString tScadenzeDocumento(const char *testo) { return QString::fromUtf8(testo); }

// These are the controls' object names, not the members' names: txtCodiceCliFor is called
// txtCodCliente in this window by aspettoScadenzeDocumento. A control renamed there must be
// renamed here as well.
const QStringList kChiaviScadenzeDocumento{u"cmbTipo"_s, u"txtCodCliente"_s, u"txtDataDocumento"_s, u"txtNumeroDocumento"_s,
                          u"txtSerie"_s};
const QString kCompagno = u"txtCodValuta"_s;

// The order is shared by the header labels, the widths in the constructor and the values and
// alignments in InserisciRigo; a new column needs an entry in each. Colonne stays last, as it
// serves as the count.
enum ColonnaScadenzeDocumento { TipoPagamento, DataScadenza, ImportoDaPagare, ImportoPagato, NumeroEffetto, Colonne };

// Built by a free function because the base class needs it in its constructor, before any member
// of this window exists.
FinestraDocumentoScadenze::Aspetto aspettoScadenzeDocumento()
{
    FinestraDocumentoScadenze::Aspetto a;
    a.nome = u"frmScadenzeDocumento"_s;
    a.caption = tScadenzeDocumento(T::kScadenzeDocumento);
    a.codiceCliFor = u"txtCodCliente"_s;
    a.ragioneCliFor = u"txtRagCliente"_s;
    a.dataProposta = true;
    a.suggerimentoTipo = u" Indicare il tipo di controparte."_s;
    a.suggerimentoData = u" Digitare la Data della Fattura a cui il pagamento si riferisce"_s;
    a.suggerimentoImporto =
        u" Digitare l'Importo totale del documento. Segno negativo per note di credito o scadenze passive."_s;
    a.suggerimentoOmaggi = u" Digitare l'importo di eventuali omaggi."_s;
    a.erroreCliFor = tScadenzeDocumento(T::kErroreCliForDocumento);
    a.codiceErroreCliFor = tScadenzeDocumento(T::kCodiceErroreDuePunti);
    a.stileErroreCliFor = forms::vbExclamation;
    a.obbligatori[0] = T::kObbligatorioCodiceCliente;
    a.obbligatori[1] = T::kObbligatorioDataDocumento;
    a.obbligatori[2] = T::kObbligatorioNumeroDocumento;
    a.obbligatori[3] = T::kObbligatorioCodicePagamento;
    a.obbligatori[4] = T::kObbligatorioImportoDocumento;
    a.ivaSpeseConSegno = true;
    return a;
}

// A field that only displays a value found elsewhere, such as a description or a total: disabled,
// so it takes neither typing nor focus.
QLineEdit *mostrato(QWidget *parent, const QString &nome)
{
    QLineEdit *e = shell::campoTesto(parent, nome);
    e->setEnabled(false);
    return e;
}

} // namespace

frmScadenzeDocumento::frmScadenzeDocumento() : FinestraDocumentoScadenze(aspettoScadenzeDocumento())
{
    txtRagioneCliFor->setEnabled(false);
    txtDesPagamento->setEnabled(false);
    txtPI = mostrato(this, u"txtPI"_s);
    lblBanca = shell::etichettaCollegamento(this, u"lblBanca"_s, u"Banca"_s);
    txtCodiceBanca = shell::campoTesto(this, u"txtCodiceBanca"_s, 5);
    txtDescrizioneBanca = mostrato(this, u"txtDescrizioneBanca"_s);
    txtCodiceAgenzia = shell::campoTesto(this, u"txtCodiceAgenzia"_s, 5);
    txtDescrizioneAgenzia = mostrato(this, u"txtDescrizioneAgenzia"_s);
    Scadenze::LarghezzaCodice(*txtCodiceBanca);
    Scadenze::LarghezzaCodice(*txtCodiceAgenzia);
    txtDataDiversa = shell::campoData(this, u"txtDataDiversa"_s);
    forms::eventi(txtDataDiversa).GotFocus = [this] {
        FunzioniComuni::MessaggioStato(u" Digitare la data di inizio calcolo scadenze"_s);
        // Just entering the field proposes the document's date when it holds no valid one. The
        // proposal then counts as typed: cmdGeneraScadenze_Click takes it as the start of the
        // calculation.
        if (!Scadenze::DataCampo(*txtDataDiversa).isValid())
            txtDataDiversa->setText(Scadenze::TestoData(Scadenze::DataCampo(*txtDataDocumento)));
        mfc::GotFocus_Campo(*txtDataDiversa);
    };

    // The grid starts with one blank row, which stands for "no maturities"; svuotaGriglia and
    // cmdCanc_Click keep to the same convention.
    grdGesca = new QTableWidget(1, Colonne, this);
    grdGesca->setObjectName(u"grdGesca"_s);
    grdGesca->setHorizontalHeaderLabels(
        {u"Tipo pagamento"_s, u"Data scad."_s, u"Importo da pagare"_s, u"Importo pagato"_s, u"Num. eff."_s});
    const int larghezze[] = {2100, 1200, 2000, 2000, 1100};
    for (int c = 0; c < Colonne; ++c)
        grdGesca->setColumnWidth(c, FunzioniComuni::Pixel(larghezze[c]));
    grdGesca->verticalHeader()->hide();
    grdGesca->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGesca->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdGesca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // 8400 is the sum of the five column widths above (2100 + 1200 + 2000 + 2000 + 1100), with 400
    // to spare; a changed width has to be carried here.
    grdGesca->setMinimumWidth(FunzioniComuni::Pixel(8400 + 400));
    connect(grdGesca, &QTableWidget::cellDoubleClicked, this, [this] { cmdVar_Click(); });

    cmdGeneraScadenze = shell::pulsante(this, "cmdGeneraScadenze", u"&Genera"_s, [this] { cmdGeneraScadenze_Click(); });
    forms::ComandoUnaVolta(cmdGeneraScadenze);   // the maturities written: once per press
    cmdIns = shell::pulsante(this, "cmdIns", u"&Inserisci"_s, [this] { cmdIns_Click(); });
    cmdVar = shell::pulsante(this, "cmdVar", u"&Varia"_s, [this] { cmdVar_Click(); });
    cmdCanc = shell::pulsante(this, "cmdCanc", u"&Elimina"_s, [this] { cmdCanc_Click(); });
    txtTotaleScadenze = mostrato(this, u"txtTotaleScadenze"_s);
    txtTotalePagato = mostrato(this, u"txtTotalePagato"_s);
    for (QLineEdit *totale : {txtTotaleScadenze, txtTotalePagato})
        totale->setAlignment(Qt::AlignRight);
    cmdOk = shell::pulsante(this, "cmdOk", u"OK"_s, [this] { cmdOk_Click(); });
    cmdPulisci = shell::pulsante(this, "cmdPulisci", u"&Pulisci"_s, [this] { cmdPulisci_Click(); });

    auto *testata = new QGridLayout;
    // The last widget placed on each line carries r++, so a widget added at the end of a line must
    // take the increment over.
    int r = 0;
    testata->addWidget(shell::etichetta(this, "lblTipo", u"Tipo"_s), r, 0);
    testata->addWidget(cmbTipo, r, 1);
    testata->addWidget(txtCodiceCliFor, r, 2);
    testata->addWidget(txtRagioneCliFor, r, 3, 1, 3);
    testata->addWidget(txtPI, r++, 6);
    testata->addWidget(shell::etichetta(this, "lblDataDocumento", u"Data doc."_s), r, 0);
    testata->addWidget(txtDataDocumento, r, 1);
    testata->addWidget(shell::etichetta(this, "lblNumeroDocumento", u"Num. doc."_s), r, 2);
    testata->addWidget(txtNumeroDocumento, r, 3);
    testata->addWidget(txtSerie, r++, 4);
    testata->addWidget(lblValuta, r, 0);
    testata->addWidget(txtCodValuta, r, 1);
    testata->addWidget(txtDesValuta, r, 2, 1, 2);
    testata->addWidget(shell::etichetta(this, "lblCambio", u"Cambio"_s), r, 4);
    testata->addWidget(txtCambio, r++, 5);
    testata->addWidget(lblBanca, r, 0);
    testata->addWidget(txtCodiceBanca, r, 1);
    testata->addWidget(txtDescrizioneBanca, r, 2, 1, 2);
    testata->addWidget(txtCodiceAgenzia, r, 4);
    testata->addWidget(txtDescrizioneAgenzia, r++, 5, 1, 2);
    testata->addWidget(lblPagamento, r, 0);
    testata->addWidget(txtCodicePagamento, r, 1);
    testata->addWidget(txtDesPagamento, r++, 2, 1, 3);
    auto *intestazione = shell::etichetta(this, "lblImporti",
                                          u" Totale documento      Importo IVA         Importo spese             "
                                          "Acconto                Omaggi           Data inizio scad."_s);
    auto *importi = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{txtImportoDocumento, txtImportoIva, txtImportoSpese, txtAcconto,
                                                       txtOmaggi, txtDataDiversa})
        importi->addWidget(w);
    auto *comandi = new QHBoxLayout;
    for (QPushButton *b : {cmdGeneraScadenze, cmdIns, cmdVar, cmdCanc})
        comandi->addWidget(b);
    comandi->addStretch();
    comandi->addWidget(shell::etichetta(this, "lblTotaleScadenze", u"Totale scadenze"_s));
    comandi->addWidget(txtTotaleScadenze);
    comandi->addWidget(shell::etichetta(this, "lblTotalePagato", u"Totale pagato"_s));
    comandi->addWidget(txtTotalePagato);
    auto *tutto = new QVBoxLayout(this);
    tutto->addLayout(testata);
    tutto->addWidget(intestazione);
    tutto->addLayout(importi);
    tutto->addWidget(grdGesca);
    tutto->addLayout(comandi);
    tutto->addLayout(shell::pulsantiADestra({cmdOk, cmdPulisci}));
}

void frmScadenzeDocumento::Form_Load()
{
    ImpostaCampiCodice();
    const Scadenze::CampiBanca banca{txtCodiceBanca, txtDescrizioneBanca, txtCodiceAgenzia, txtDescrizioneAgenzia};
    Scadenze::ImpostaCampiBanca(banca);
    forms::eventi(lblBanca).Click = [banca] { Scadenze::RicercaBanca(banca); };
    forms::Eventi &tipo = forms::eventi(cmbTipo);
    // The handler already attached is copied into the new one and called first; assigning without
    // it would lose what it did. Reaching the type then puts the window back in key entry.
    tipo.GotFocus = [this, entra = tipo.GotFocus] {
        if (entra)
            entra();
        modalitaChiave();
    };
    forms::Eventi &valuta = forms::eventi(txtCodValuta);
    // The currency is the gate between key and data. The earlier handler runs only if the key is
    // complete, since otherwise the focus is about to be sent back.
    valuta.GotFocus = [this, entra = valuta.GotFocus] {
        if (entraInDati() && entra)
            entra();
    };

    mfc::ImpostaControlliForm(*this, 315, FunzioniComuni::Contesto().DecimaliImporti);
    svuotaGriglia();
    mostraTotali();
    modalitaChiave();
    shell::centra(this);
}

// --- Key entry and data entry

void frmScadenzeDocumento::modalitaChiave()
{
    // Used at load, on reaching the type and after a clearing. There is nothing to clear while the
    // key is being typed, so cmdPulisci goes off until modalitaDati turns it on.
    mfc::ModalitaChiave6(kChiaviScadenzeDocumento, kCompagno, *this);
    FunzioniComuni::AbilitaPerTipo(*cmdOk);
    FunzioniComuni::DisabilitaPerTipo(*cmdPulisci);
}

void frmScadenzeDocumento::modalitaDati()
{
    mfc::ModalitaDati6(kChiaviScadenzeDocumento, kCompagno, *this);
    FunzioniComuni::AbilitaPerTipo(*cmdPulisci);
}

// The mode is not stored but read from the type field, so whatever enables or disables cmbTipo
// changes the mode too, ImpostaStatoCampoTestata included.
bool frmScadenzeDocumento::inModalitaChiave() const { return cmbTipo->isEnabled(); }

// True means the focus may stay on the currency: the key was already accepted, a search is under
// way, or the key is complete and its rows have just been loaded. False means a part is missing
// and the focus is going back to it.
bool frmScadenzeDocumento::entraInDati()
{
    if (!inModalitaChiave() || mfc::RicercaInCorso)
        return true;
    // The first missing part wins, in the order code, date, number. A code or number that converts
    // to 0 counts as missing, while the series is not tested and may be empty.
    QWidget *mancante = nullptr;
    if (mfc::ConvertiNumero(txtCodiceCliFor->text()) == 0)
        mancante = txtCodiceCliFor;
    else if (!Scadenze::DataCampo(*txtDataDocumento).isValid())
        mancante = txtDataDocumento;
    else if (mfc::ConvertiNumero(txtNumeroDocumento->text()) == 0)
        mancante = txtNumeroDocumento;
    if (mancante) {
        forms::Beep();
        // Back to the key once the focus has arrived here; going back is no
        // leaving of the currency, whose check stays quiet.
        QTimer::singleShot(0, mancante, [mancante] {
            mfc::RicercaInCorso = true;
            FunzioniComuni::SelezionaTesto(*mancante);
            // The flag is lowered one turn of the event loop later, so that what the focus change
            // sets off still finds it raised.
            QTimer::singleShot(0, mancante, [] { mfc::RicercaInCorso = false; });
        });
        return false;
    }
    // The key is locked before the rows are read, so the grid cannot end up beside a key changed
    // since. The last argument also takes the document's total from the stored rows.
    modalitaDati();
    CaricaScadenze(TipoCliFor(), txtCodiceCliFor->text(), Scadenze::DataCampo(*txtDataDocumento),
                   txtNumeroDocumento->text(), txtSerie->text(), true);
    return true;
}

// --- The header from the caller

void frmScadenzeDocumento::ImpostaValoriCampiTestata(
    const QString &tipoDocumento, const QString &tipoCliFor, const QString &codiceCliente, const QDate &dataDocumento,
    const vb::Variant &numeroDocumento, const QString &serie, Currency totaleDocumento,
    const std::optional<QString> &codValuta, std::optional<double> cambio, const std::optional<QString> &codiceBanca,
    const std::optional<QString> &codiceAgenzia, const std::optional<QString> &codicePagamento,
    std::optional<Currency> importoIva, std::optional<Currency> importoSpese, std::optional<Currency> acconto,
    std::optional<Currency> omaggi, const vb::Variant &dataDiversa)
{
    // Load comes before any value, because Form_Load empties the grid, resets the totals and sets
    // key entry.
    Load();
    txtDataDocumento->setText(Scadenze::TestoData(dataDocumento));
    txtNumeroDocumento->setText(numeroDocumento.toString());
    txtSerie->setText(serie);
    // Only "FO" selects the second entry; any other type falls to the first.
    cmbTipo->setCurrentIndex(tipoCliFor == u"FO"_s ? 1 : 0);
    txtCodiceCliFor->setText(codiceCliente);
    // The counterparty is checked before bank and payment are written, since RiempiControparte
    // fills those from its record. Values given by the caller must come afterwards to prevail;
    // those not given leave the record's in place.
    txtCodiceCliFor_Convalida();
    if (codValuta) {
        txtCodValuta->setText(*codValuta);
        txtCodValuta_Convalida();
    }
    if (cambio)
        txtCambio->setText(FunzioniComuni::FormattaCambio(*cambio));
    if (codiceBanca)
        txtCodiceBanca->setText(*codiceBanca);
    if (codiceAgenzia)
        txtCodiceAgenzia->setText(*codiceAgenzia);
    // Either code alone is enough to run the check, but the branch is checked only when the bank
    // was accepted.
    if (codiceBanca || codiceAgenzia) {
        const Scadenze::CampiBanca banca{txtCodiceBanca, txtDescrizioneBanca, txtCodiceAgenzia, txtDescrizioneAgenzia};
        if (Scadenze::ConvalidaBanca(banca))
            Scadenze::ConvalidaAgenzia(banca);
    }
    if (codicePagamento) {
        txtCodicePagamento->setText(*codicePagamento);
        txtCodicePagamento_Convalida();
    }
    if (vb::IsDate(dataDiversa))
        txtDataDiversa->setText(Scadenze::TestoData(vb::CDate(dataDiversa).date()));
    // The caller passes the amounts of a credit note as positive and the window holds them as
    // negative: a total of 122.00 with VAT of 22.00 becomes -122.00 and -22.00. An amount not
    // given leaves its box untouched. The currency has to be set by now, because the formatting
    // reads it from txtCodValuta.
    const bool notaCredito = tipoDocumento == u"NOTA CREDITO"_s;
    auto importo = [this, notaCredito](ValutaBox *box, std::optional<Currency> valore) {
        if (valore)
            box->setText(FunzioniComuni::FormattaImportoValuta(notaCredito ? -*valore : *valore, txtCodValuta->text()));
    };
    importo(txtImportoDocumento, totaleDocumento);
    importo(txtImportoIva, importoIva);
    importo(txtImportoSpese, importoSpese);
    importo(txtAcconto, acconto);
    importo(txtOmaggi, omaggi);
}

// With true the header belongs to the caller and is only shown; with false it can be typed again.
// Neither case reads the maturities, which takes a separate call to CaricaScadenze.
void frmScadenzeDocumento::ImpostaStatoCampoTestata(bool controlliNonAttivi)
{
    Load();
    const std::initializer_list<QWidget *> testata{
        cmbTipo, txtCodiceCliFor, txtRagioneCliFor, txtPI, txtDataDocumento, txtNumeroDocumento, txtSerie,
        txtImportoDocumento, txtCodValuta, lblValuta, txtCambio, txtCodiceBanca, lblBanca, txtCodiceAgenzia,
        txtCodicePagamento, lblPagamento, txtImportoIva, txtImportoSpese, txtAcconto, txtOmaggi, txtDataDiversa};
    if (controlliNonAttivi) {
        // Data entry is set first and the header fields are disabled afterwards, so that the mode
        // has no chance to turn them on again. With the type disabled, focus on the currency no
        // longer reloads the rows.
        modalitaDati();
        for (QWidget *w : testata)
            FunzioniComuni::DisabilitaPerTipo(*w);
        // Clearing would throw away a header that can no longer be typed, so the button is hidden,
        // not just disabled.
        cmdPulisci->hide();
        cmdOk->setFocus();
        return;
    }
    for (QWidget *w : testata)
        FunzioniComuni::AbilitaPerTipo(*w);
    // What is only shown stays so; the rate goes with a currency.
    for (QWidget *w : std::initializer_list<QWidget *>{txtRagioneCliFor, txtPI})
        FunzioniComuni::DisabilitaPerTipo(*w);
    if (txtCodValuta->text().trimmed().isEmpty())
        FunzioniComuni::DisabilitaPerTipo(*txtCambio);
    cmdPulisci->show();
}

// --- The counterparty

void frmScadenzeDocumento::RiempiControparte(const FunzioniComuni::RecordLetto &r)
{
    // A field absent from the record reads as an empty string, so the previous counterparty's
    // value is overwritten instead of staying on view.
    auto testo = [&r](const QString &campo) { return r.valore(campo, QString()).toString(); };
    txtRagioneCliFor->setText(testo(u"Ragione Sociale"_s));
    txtPI->setText(testo(u"Partita Iva"_s));
    Scadenze::RiempiBanca({txtCodiceBanca, txtDescrizioneBanca, txtCodiceAgenzia, txtDescrizioneAgenzia}, r);
    txtCodicePagamento->setText(testo(u"Codice Pagamento"_s));
    // Only the payment code was copied from the record; the check looks after the description that
    // goes with it.
    txtCodicePagamento_Convalida();
}

// Codes and descriptions are emptied together, so no checks are needed here. The currency and the
// amounts belong to the document and stay.
void frmScadenzeDocumento::SvuotaControparte()
{
    for (QLineEdit *e : {txtRagioneCliFor, txtPI, txtCodiceBanca, txtDescrizioneBanca, txtCodiceAgenzia,
                         txtDescrizioneAgenzia, txtCodicePagamento, txtDesPagamento})
        e->clear();
}

// --- The grid and the totals

void frmScadenzeDocumento::svuotaGriglia()
{
    // The items go but the headings stay. The single row left has no items, so numeroRiga gives 0
    // for it and InserisciRigo will fill it before adding others.
    grdGesca->clearContents();
    grdGesca->setRowCount(1);
}

// Gives 0 for the blank row, for a negative index (no current row) and for one past the end;
// callers read 0 as "nothing here". The number comes from the item's data, not from its text.
long frmScadenzeDocumento::numeroRiga(int riga) const
{
    const QTableWidgetItem *i = riga >= 0 ? grdGesca->item(riga, NumeroEffetto) : nullptr;
    return i ? long(i->data(Qt::UserRole).toLongLong()) : 0;
}

// Shows totali_ as it stands, without adding up the grid, so it must follow each change to it.
void frmScadenzeDocumento::mostraTotali()
{
    txtTotaleScadenze->setText(FunzioniComuni::FormattaImportoValuta(totali_.Scadenze()));
    txtTotalePagato->setText(FunzioniComuni::FormattaImportoValuta(totali_.Pagato()));
}

// Replaces the grid and the totals with what is stored for the given key. If the reading fails the
// error is shown and the window is left with a blank grid and zero totals, not with the previous
// document's rows.
void frmScadenzeDocumento::CaricaScadenze(const QString &tipoCliFor, const QString &codiceCliente,
                                          const QDate &dataDocumento, const vb::Variant &numeroDocumento,
                                          const QString &serie, bool aggiornaTotaleDoc)
{
    // Before the reset and the filling: a load that came later would run Form_Load and wipe the
    // rows just inserted.
    Load();
    totali_ = {};
    svuotaGriglia();
    QVector<Scadenza> righe;
    try {
        righe = FunzioniComuni::ScadenzeDocumento(
            {tipoCliFor, codiceCliente, dataDocumento, long(mfc::ConvertiNumero(numeroDocumento)), serie});
    } catch (const dao::DaoError &e) {
        forms::MsgBox(tScadenzeDocumento(T::kErroreLetturaScadenziario) + u"\r\r"_s + tScadenzeDocumento(T::kCodiceErroreSpazio)
                      + QString::number(e.Number()));
    }
    // The document's total is repeated on its maturities, so the first row is enough. With no rows
    // the amount already typed is kept.
    if (aggiornaTotaleDoc && !righe.isEmpty())
        txtImportoDocumento->setText(
            FunzioniComuni::FormattaImportoValuta(righe.first().ImportoDocumento, righe.first().CodiceValuta));
    for (const Scadenza &s : righe) {
        InserisciRigo(s);
        totali_.Aggiorna(u"+"_s, s);
    }
    mostraTotali();
}

// Writes one maturity into the grid, over the row with the same number if there is one. The totals
// are not touched: CaricaScadenze and cmdOk_Click add the amounts in a separate call.
void frmScadenzeDocumento::InserisciRigo(const Scadenza &s)
{
    // With rows numbered 12 and 15, maturity 15 is written over the second row and 18 gets a new
    // third one. In an empty grid the blank row is filled instead, so that it does not remain
    // above the first maturity.
    int riga = -1;
    for (int r = 0; r < grdGesca->rowCount() && riga < 0; ++r)
        if (numeroRiga(r) == s.NumeroProgressivo)
            riga = r;
    if (riga < 0) {
        if (grdGesca->rowCount() == 1 && numeroRiga(0) == 0) {
            riga = 0;
        } else {
            riga = grdGesca->rowCount();
            grdGesca->insertRow(riga);
        }
    }
    const QString valori[] = {
        FunzioniComuni::DescrizioneTipoPagamento(s.TipoEffetto),
        Scadenze::TestoData(s.DataScadenza),
        FunzioniComuni::FormattaImportoValuta(s.ImportoScadenza, s.CodiceValuta),
        FunzioniComuni::FormattaImportoValuta(s.ImportoPagato, s.CodiceValuta),
        QString::number(s.NumeroProgressivo),
    };
    const Qt::Alignment allineamenti[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight,
                                          Qt::AlignHCenter};
    for (int c = 0; c < Colonne; ++c) {
        auto *i = new QTableWidgetItem(valori[c]);
        i->setTextAlignment(allineamenti[c] | Qt::AlignVCenter);
        if (c == NumeroEffetto)
            i->setData(Qt::UserRole, qlonglong(s.NumeroProgressivo));
        // The table owns its items and deletes the one it replaces, so writing over a row leaks
        // nothing.
        grdGesca->setItem(riga, c, i);
    }
    grdGesca->clearSelection();
    grdGesca->selectRow(riga);
}

// The sign says whether the row's amounts are added ("+") or taken away ("-"). It is the companion
// of InserisciRigo for a window that changes rows from outside.
void frmScadenzeDocumento::AggiornaTotali(const QString &segno, const Scadenza &riga)
{
    totali_.Aggiorna(segno, riga);
    mostraTotali();
}

// --- Commands

void frmScadenzeDocumento::cmdGeneraScadenze_Click()
{
    if (!Verifica_campi_obbligatori())
        return;
    const QDate data = Scadenze::DataCampo(*txtDataDocumento);
    const long numero = long(mfc::ConvertiNumero(txtNumeroDocumento->text()));
    try {
        // The question is put to the stored data, not to the grid, which may not show what was
        // written since it was loaded. One existing maturity is enough to refuse, so a document
        // does not get two sets.
        if (!FunzioniComuni::ScadenzeDocumento({TipoCliFor(), txtCodiceCliFor->text(), data, numero, txtSerie->text()})
                 .isEmpty()) {
            FunzioniComuni::Avviso(tScadenzeDocumento(T::kScadenzeGiaPresenti), forms::vbExclamation, Caption());
            return;
        }
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(tScadenzeDocumento(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbExclamation, Caption());
        return;
    }
    const QDate inizio = Scadenze::DataCampo(*txtDataDiversa);
    // What is spread over the maturities is the total less the deposit: 1000.00 with 200.00
    // already paid gives 800.00. Gifts are not taken off here; quadratura takes them into account.
    const Currency importo = Currency(mfc::ConvertiNumero(txtImportoDocumento->Text()))
                             - Currency(mfc::ConvertiNumero(txtAcconto->Text()));
    // Without a valid start date none is passed. Only a refused code stops here; after any other
    // outcome the grid is read again, so it shows what is really stored.
    if (GeneraScadenzeDocumento(importo, {}, {}, inizio.isValid() ? std::optional(inizio) : std::nullopt)
        == Generazione::CodiceRifiutato)
        return;
    // The total is not taken from the stored rows this time: the amount typed in the header stays
    // as it is.
    CaricaScadenze(TipoCliFor(), txtCodiceCliFor->text(), data, numero, txtSerie->text(), false);
}

// Opens the maturity window on a new number, with the header of this document already filled in.
// Nothing is stored here; the new window holds a pointer to this one as its parent.
void frmScadenzeDocumento::cmdIns_Click()
{
    auto *effetto = new frmEffetto;
    effetto->Form_PadreEffetto = this;
    try {
        effetto->Load();
        effetto->txtNumeroProgressivo->setText(QString::number(FunzioniComuni::NuovoProgressivoScadenza()));
        effetto->cmbTipo->setCurrentIndex(Fornitore() ? 1 : 0);
        effetto->txtCodiceCliente->setText(txtCodiceCliFor->text());
        // Setting a text from code does not run the checks made on leaving a field, so each code
        // that has a description beside it is checked explicitly.
        effetto->txtCodiceCliente_Convalida();
        effetto->txtDataDocumento->setText(Scadenze::TestoData(Scadenze::DataCampo(*txtDataDocumento)));
        effetto->txtNumeroDocumento->setText(txtNumeroDocumento->text());
        effetto->txtSerie->setText(txtSerie->text());
        effetto->txtImportoDocumento->setText(txtImportoDocumento->Text());
        effetto->txtCodValuta->setText(txtCodValuta->text());
        effetto->txtCodValuta_Convalida();
        effetto->txtCambio->setText(txtCambio->text());
        effetto->txtCodiceBanca->setText(txtCodiceBanca->text());
        effetto->txtCodiceAgenzia->setText(txtCodiceAgenzia->text());
        const Scadenze::CampiBanca banca{effetto->txtCodiceBanca, effetto->txtDescrizioneBanca,
                                         effetto->txtCodiceAgenzia, effetto->txtDescrizioneAgenzia};
        if (Scadenze::ConvalidaBanca(banca))
            Scadenze::ConvalidaAgenzia(banca);
    } catch (const dao::DaoError &e) {
        // The window was loaded but not yet shown, so it is closed before the error appears and no
        // half-filled form is left behind.
        effetto->Unload();
        FunzioniComuni::ErroreNonGestito(tScadenzeDocumento(FunzioniComuni::Testi::kErroreNonGestitoCodice), e, forms::vbExclamation, Caption());
        return;
    }
    effetto->ShowModal();
}

// Also reached by double-clicking a row. The record is read again by its number, so the change
// starts from what is stored now and not from the formatted text of the grid.
void frmScadenzeDocumento::cmdVar_Click()
{
    const long numero = numeroRiga(grdGesca->currentRow());
    // The blank row, or no current row at all: nothing to change.
    if (numero == 0)
        return;
    std::optional<Scadenza> riga;
    try {
        riga = FunzioniComuni::CercaScadenza(numero);
    } catch (const dao::DaoError &e) {
        forms::MsgBox(tScadenzeDocumento(T::kErroreLetturaScadenziario) + u"\r\r"_s + tScadenzeDocumento(T::kCodiceErroreSpazio)
                      + QString::number(e.Number()));
        return;
    }
    // The number is in the grid but no longer in the store, as when the maturity was deleted
    // elsewhere: a beep, and the row stays.
    if (!riga) {
        forms::Beep();
        return;
    }
    auto *effetto = new frmEffetto;
    effetto->Form_PadreEffetto = this;
    effetto->CaricaScadenza(*riga);
    effetto->txtImportoPagato->setFocus();
    effetto->ShowModal();
}

// Deletes the selected maturities, first from the store and then from the grid, so that an error
// or a "no" leaves grid and totals as they were.
void frmScadenzeDocumento::cmdCanc_Click()
{
    QList<int> righe;
    for (const QModelIndex &i : grdGesca->selectionModel()->selectedRows())
        righe << i.row();
    if (righe.isEmpty())
        return;
    // Highest row first, because each removal moves up the rows below it. With rows 1 and 3
    // selected, taking 1 away first would turn 3 into 2 and the wrong row would go next.
    std::sort(righe.begin(), righe.end(), std::greater<int>());
    QVector<long> numeri;
    // The blank row can be selected too; its 0 is left out of the numbers sent for deletion.
    for (int r : righe)
        if (const long n = numeroRiga(r))
            numeri << n;
    QVector<Scadenze::Cancellata> cancellate;
    try {
        // This question comes only if some of the maturities were already processed, and is
        // followed by the ordinary one. Both have "No" as the default button, so Enter pressed in
        // haste deletes nothing.
        if (Scadenze::QualcunaElaborata(numeri)
            && FunzioniComuni::Avviso(tScadenzeDocumento(T::kScadenzeElaborate) + u"\r"_s + tScadenzeDocumento(T::kCancellaUgualmente),
                                forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, tScadenzeDocumento(T::kTitoloElimina))
                   == forms::vbNo)
            return;
        if (FunzioniComuni::Avviso(tScadenzeDocumento(T::kRigheCancellate) + u"\r"_s + tScadenzeDocumento(T::kProcedoCancellazione),
                             forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, tScadenzeDocumento(T::kTitoloElimina))
            == forms::vbNo)
            return;
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        cancellate = Scadenze::CancellaScadenze(numeri);
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        forms::MsgBox(tScadenzeDocumento(T::kErroreAccessoScadenzario) + u"\r\r"_s + tScadenzeDocumento(T::kCodiceErroreDuePunti)
                          + QString::number(e.Number()),
                      forms::vbOKOnly, Caption());
        return;
    }
    // The amounts subtracted are those of the rows the deletion hands back, not the formatted ones
    // in the grid. An entry that comes without its row changes no total.
    for (const Scadenze::Cancellata &c : cancellate)
        if (c.riga)
            totali_.Aggiorna(u"-"_s, *c.riga);
    for (int r : righe)
        grdGesca->removeRow(r);
    // Back to the single blank row that InserisciRigo expects in an empty grid.
    if (grdGesca->rowCount() == 0)
        grdGesca->setRowCount(1);
    mostraTotali();
    grdGesca->clearSelection();
    // After the descending sort the last index is the topmost row removed. Taking 1 and 3 out of
    // five rows leaves three and selects row 1; if the tail was removed, the new last row is
    // selected.
    grdGesca->selectRow(qMin(righe.last(), grdGesca->rowCount() - 1));
    for (const Scadenze::Cancellata &c : cancellate)
        if (c.effetti > 0)
            FunzioniComuni::Avviso(FunzioniComuni::TestoEffettiEliminati(c.effetti), forms::vbExclamation, tScadenzeDocumento(T::kEffetto));
}

// True when the maturities balance with the document, given its gifts and exchange rate, or when
// the user agrees to go on without the balance. It may put a question, so a caller should not run
// it twice for one closing.
bool frmScadenzeDocumento::quadratura()
{
    if (Scadenze::Quadratura(totali_.Scadenze(), Currency(mfc::ConvertiNumero(txtImportoDocumento->Text())),
                             Currency(mfc::ConvertiNumero(txtOmaggi->Text())), Scadenze::Cambio(*txtCambio)))
        return true;
    return FunzioniComuni::Avviso(tScadenzeDocumento(T::kMancaQuadratura) + u"\r"_s + tScadenzeDocumento(T::kProseguireUgualmente),
                            forms::vbQuestion | forms::vbYesNo, tScadenzeDocumento(FunzioniComuni::Testi::kAttenzione))
           == forms::vbYes;
}

void frmScadenzeDocumento::cmdOk_Click()
{
    if (!quadratura())
        return;
    // Opened from another window, this one hands its maturities over before closing. Each is read
    // again by number, so the parent gets whole records, and one no longer stored is skipped. The
    // parent's totals are updated along with its rows.
    if (TipoForm == 1 && Form_PadreEffetto) {
        try {
            for (int r = 0; r < grdGesca->rowCount(); ++r)
                if (const long n = numeroRiga(r))
                    if (const std::optional<Scadenza> s = FunzioniComuni::CercaScadenza(n)) {
                        Form_PadreEffetto->InserisciRigo(*s);
                        Form_PadreEffetto->AggiornaTotali(u"+"_s, *s);
                    }
        } catch (const dao::DaoError &e) {
            forms::MsgBox(tScadenzeDocumento(T::kErroreLetturaScadenziario) + u"\r\r"_s + tScadenzeDocumento(T::kCodiceErroreSpazio)
                          + QString::number(e.Number()));
        }
    }
    // Tells Form_QueryUnload that the balance was already dealt with, or the same question would
    // appear twice. If the closing is refused the flag is dropped, so that the next attempt asks
    // again.
    chiusuraConfermata_ = true;
    if (!Unload())
        chiusuraConfermata_ = false;
}

// Covers the closings that do not come from OK: here too a missing balance is put to the user, and
// "no" keeps the window open.
void frmScadenzeDocumento::Form_QueryUnload(bool &cancel)
{
    if (!chiusuraConfermata_ && !quadratura())
        cancel = true;
}

// Readies the window for another document. Only the screen is cleared: the stored maturities are
// not touched.
void frmScadenzeDocumento::cmdPulisci_Click()
{
    for (QLineEdit *e : {txtCodiceCliFor, txtNumeroDocumento, txtSerie, txtCodicePagamento, txtCodiceBanca,
                         txtCodiceAgenzia, txtCodValuta, txtDesValuta})
        e->clear();
    txtDataDocumento->clear();
    for (ValutaBox *b : {txtImportoDocumento, txtImportoIva, txtImportoSpese, txtAcconto})
        b->setText(QString());
    // The neutral rate, as for a document without a foreign currency.
    txtCambio->setText(FunzioniComuni::FormattaCambio(1));
    // The checks run on the emptied codes, so that the descriptions of the previous document do
    // not stay beside them.
    txtCodiceCliFor_Convalida();
    txtCodicePagamento_Convalida();
    Scadenze::ConvalidaBanca({txtCodiceBanca, txtDescrizioneBanca, txtCodiceAgenzia, txtDescrizioneAgenzia});
    txtCodValuta_Convalida();
    totali_ = {};
    mostraTotali();
    svuotaGriglia();
    // Before the focus moves: in data entry the type is disabled, and a disabled control cannot
    // take the focus.
    modalitaChiave();
    cmbTipo->setFocus();
}
