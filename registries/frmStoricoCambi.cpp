/*
 * Edits the exchange rates of the currencies for one date, moving between a key state, where the
 * date is typed, and a data state, where the grid holds that date's rates. Giving the grid the
 * focus with a valid date leads from the first to the second: the date is disabled and the rates
 * are read beside the currencies already listed. Column 1 supplies the currency codes both for
 * reading and for saving, so the currencies must be in the grid before either. After a save or a
 * delete the grid is refilled and the window goes back to the date.
 */
#include "frmStoricoCambi.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Riferimenti.h"
#include "Testi.h"
#include "TestiBanche.h"
#include "common/Testi.h"
#include "modRete.h"
#include "vb.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace FunzioniComuni;
using namespace registries;
namespace mfc = ModFormattazioneCampi;

namespace {

// The window's tag holds this value while the rates of the typed date are loaded; any other value
// makes the grid's focus read them.
const QString kDatiStoricoCambi = QStringLiteral("DATI");
// Counted from 0, so this is the last of the five columns and the one whose keys the grid accepts.
constexpr int kColonnaCambio = 4;

} // namespace

frmStoricoCambi::frmStoricoCambi() : FinestraRecord(QStringLiteral("frmStoricoCambi"), QStringLiteral("Storico cambi"),
                                                    QStringLiteral(" Storico cambi"), {}, false)
{
    cmdPre = pulsante("cmdPre", QStringLiteral("&Precedente"), QString(registries::Testi::kSuggerimentoPre), [this] { cmdPre_Click(); });
    cmdSuc = pulsante("cmdSuc", QStringLiteral("S&uccessivo"), QString(registries::Testi::kSuggerimentoSuc), [this] { cmdSuc_Click(); });
    cmdRipristina = pulsante("cmdRipristina", QStringLiteral("&Ripristina"), QString(registries::Testi::kSuggerimentoRipristina), [] {});
    cmdNuovo = pulsante("cmdNuovo", QStringLiteral("&Salva"), QString(registries::Testi::kSuggerimentoNuovo), [this] { cmdNuovo_Click(); });
    cmdCancella = pulsante("cmdCancella", QStringLiteral("&Cancella"), QString(registries::Testi::kSuggerimentoCancella),
                           [this] { cmdCancella_Click(); });
    for (QPushButton *b : {cmdPre, cmdSuc})
        b->setProperty("CausesValidation", false);
    ImpostaPulsanteDefault(cmdNuovo);
    ImpostaPulsanteCancel(cmdCancella);

    auto *riga = new QWidget(sfondo());
    auto *h = new QHBoxLayout(riga);
    auto *lblData = new QLabel(QStringLiteral("Data"), riga);
    lblData->setObjectName(QStringLiteral("lblCod"));
    txtData = new QLineEdit(riga);
    txtData->setObjectName(QStringLiteral("txtData"));
    // With a mask the slashes stay in the text even when nothing is typed, so an empty date cannot
    // be found by testing for an empty string; DataDaMaschera is used for that.
    txtData->setInputMask(QStringLiteral("99/99/9999;_"));
    h->addWidget(lblData);
    h->addWidget(txtData);
    h->addStretch();
    grdTabella = new QTableWidget(sfondo());
    grdTabella->setObjectName(QStringLiteral("grdTabella"));
    // The table's own cell editors stay off because KeyPress_Griglie writes the text of the rate
    // cells itself.
    grdTabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTabella->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTabella->verticalHeader()->hide();
    auto *v = new QVBoxLayout(sfondo());
    v->addWidget(riga);
    v->addWidget(grdTabella);

    forms::Eventi &data = forms::eventi(txtData);
    // A changed date makes the rates on screen stale: clearing the tag has them read again at the
    // grid's next focus.
    data.Change = [this] { setTag(QString()); };
    data.GotFocus = [this] {
        MessaggioStato(QStringLiteral(" Indicare la data di cambio"));
        mfc::GotFocus_Campo(*txtData);
    };
    data.LostFocus = [this] {
        mfc::LostFocus_Data(*txtData);
        mfc::LostFocus_Campo(*txtData);
    };
    forms::Eventi &griglia = forms::eventi(grdTabella);
    griglia.GotFocus = [this] { grdTabella_GotFocus(); };
    // Ending the edit here means that the first digit typed after coming back replaces the rate
    // instead of being added to it.
    griglia.LostFocus = [this] { rigaInModifica_ = -1; };
    connect(grdTabella, &QTableWidget::currentCellChanged, this, [this] { rigaInModifica_ = -1; });
    griglia.KeyPress = [this](int &tasto) {
        // Codes 8, 9, 10 and 13 are Backspace, Tab, line feed and Enter; the last three never add
        // text to the cell.
        const bool ammesso = (tasto >= '0' && tasto <= '9') || tasto == 8 || tasto == 9 || tasto == 10 || tasto == 13
                             || tasto == ',' || tasto == '-';
        if (grdTabella->currentColumn() == kColonnaCambio && ammesso)
            KeyPress_Griglie(tasto);
        else
            forms::Beep();
        // By now the key has been either written into the cell or refused, so nothing is left for
        // the table to act on.
        tasto = 0;
    };
    resize(Pixel(4700), Pixel(4500));
}

void frmStoricoCambi::Form_Load()
{
    modificato_ = false;
    MessaggioStato(QString());
    move(Pixel(200), Pixel(200));
    // The columns must exist before CaricaValute puts items into them.
    Init_Griglie();
    CaricaValute();
    mfc::ImpostaControlliForm(*this, std::nullopt, Contesto().DecimaliImporti);
    mfc::ModalitaChiave(QStringLiteral("txtData"), QStringLiteral("grdTabella"), *this);
    txtData->setFocus(Qt::OtherFocusReason);
}

void frmStoricoCambi::Form_Unload(bool &cancel)
{
    FinestraRecord::Form_Unload(cancel);
    modRete::RilasciaBlocchiDB();
}

// Row 0 reads the heading and row n reads table row n - 1, so Testo(1, 1) is the code held in item
// (0, 1). A cell without an item gives an empty string, as the rate cells do before a date is
// loaded.
QString frmStoricoCambi::Testo(int riga, int colonna) const
{
    if (riga == 0)
        return grdTabella->horizontalHeaderItem(colonna) ? grdTabella->horizontalHeaderItem(colonna)->text() : QString();
    const QTableWidgetItem *i = grdTabella->item(riga - 1, colonna);
    return i ? i->text() : QString();
}

void frmStoricoCambi::Init_Griglie()
{
    grdTabella->setColumnCount(5);
    grdTabella->setRowCount(1);
    grdTabella->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Val"), QStringLiteral("Simbolo"), QStringLiteral("Descrizione"), QStringLiteral("Cambio")});
    const int larghezze[] = {400, 500, 700, 1500, 1000};
    for (int c = 0; c < 5; ++c)
        grdTabella->setColumnWidth(c, Pixel(larghezze[c]));
    grdTabella->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void frmStoricoCambi::azzera_griglie()
{
    // Going down to zero rows deletes the items; the single row added back is blank.
    grdTabella->setRowCount(0);
    grdTabella->setRowCount(1);
}

// Fills columns 0 to 3 and leaves the rate column alone, so callers that want blank rates run
// Azzera_Campi first. After a read error or with no currencies it shows a message and leaves the
// grid as it was.
void frmStoricoCambi::CaricaValute()
{
    QVector<Valuta> valute;
    try {
        valute = ValuteInOrdine();
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbExclamation, Caption());
        return;
    }
    if (valute.isEmpty()) {
        CursoreNormale();
        Avviso(QString(registries::Testi::kArchivioValuteVuoto), forms::vbExclamation, Caption());
        return;
    }
    grdTabella->setRowCount(int(valute.size()));
    for (int r = 0; r < valute.size(); ++r) {
        const QStringList celle = {QString::number(r + 1), valute[r].codice, valute[r].simbolo, valute[r].descrizione};
        // The table owns its items and deletes the one that a new item replaces.
        for (int c = 0; c < celle.size(); ++c)
            grdTabella->setItem(r, c, new QTableWidgetItem(celle[c]));
    }
}

QDate frmStoricoCambi::dataDigitata() const
{
    const vb::Variant testo = DataDaMaschera(*txtData);
    // An impossible day such as 31/02/2024 gives an invalid QDate, so callers need only isValid
    // for both an empty and a wrong date.
    return testo.isNull() ? QDate() : QDate::fromString(testo.toString(), QStringLiteral("dd/MM/yyyy"));
}

// The date is disabled while rates are shown and a disabled widget cannot take the focus, so it is
// enabled first.
void frmStoricoCambi::tornaAllaData()
{
    AbilitaPerTipo(*txtData);
    txtData->setFocus(Qt::OtherFocusReason);
}

void frmStoricoCambi::grdTabella_GotFocus()
{
    if (!dataDigitata().isValid()) {
        forms::Beep();
        tornaAllaData();
        return;
    }
    // When the rates are already loaded they are not read again, which would overwrite what was
    // typed and not yet saved.
    if (Tag() != kDatiStoricoCambi) {
        mfc::ModalitaDati(QStringLiteral("txtData"), QStringLiteral("grdTabella"), *this);
        Localizza_Record();
    }
}

void frmStoricoCambi::Localizza_Record()
{
    DisabilitaControllo(*txtData);
    CursoreAttesa();
    try {
        QStringList codici;
        for (int r = 1; r <= grdTabella->rowCount(); ++r)
            codici << Testo(r, 1);
        // The results are matched to the rows by position: rate r goes beside code r. A currency
        // without a rate for the date gets an empty cell, not a zero.
        const QVector<std::optional<double>> cambi = CaricaCambi(dataDigitata(), codici, hWnd());
        for (int r = 0; r < cambi.size(); ++r)
            grdTabella->setItem(r, kColonnaCambio, new QTableWidgetItem(cambi[r] ? TestoNumero(*cambi[r]) : QString()));
        grdTabella->setCurrentCell(0, kColonnaCambio);
        modificato_ = false;
        CursoreNormale();
    } catch (const dao::DaoError &e) {
        CursoreNormale();
        ErroreNonGestito(QString(registries::Testi::kErroreNonGestitoVirgola), e, forms::vbExclamation, Caption());
        modRete::RilasciaBlocchiDB();
    }
}

void frmStoricoCambi::KeyPress_Griglie(int &tasto)
{
    const int r = grdTabella->currentRow(), c = grdTabella->currentColumn();
    if (r < 0 || c < 0) {
        forms::Beep();
        return;
    }
    QTableWidgetItem *cella = grdTabella->item(r, c);
    if (!cella) {
        cella = new QTableWidgetItem;
        grdTabella->setItem(r, c, cella);
    }
    // The row is enough to identify the cell, because the grid's key handler passes on keys of the
    // rate column alone and a change of current cell resets the field to -1.
    const bool inModifica = rigaInModifica_ == r;
    QString testo = cella->text();
    switch (tasto) {
    case 8:
        if (testo.isEmpty()) {
            forms::Beep();
            return;
        }
        // Backspace also starts the edit: on a stored 1,25 it leaves 1,2, and a 3 typed next gives
        // 1,23.
        testo = forms::SenzaUltimoCarattere(testo);
        break;
    case 9:
    case 10:
        forms::Beep();
        return;
    case 13:
        rigaInModifica_ = -1;
        // From the rate column 4 + 1 equals the column count, so Enter beeps and stays in the
        // cell.
        if (c + 1 >= grdTabella->columnCount())
            forms::Beep();
        else
            grdTabella->setCurrentCell(r, c + 1);
        return;
    default:
        // On a stored 1,25 the keys 3 , 5 leave 3,5: the 3 clears the old text and the others are
        // appended. The comma test comes after the clearing, so a comma typed first is not refused
        // because of the old one.
        if (!inModifica)
            testo.clear();
        if (tasto == ',' && testo.contains(QLatin1Char(','))) {
            forms::Beep();
            return;
        }
        testo += forms::TestoDelCarattere(tasto);
        break;
    }
    // Refused keys and Enter have returned before this point, so they do not mark the record as
    // changed.
    rigaInModifica_ = r;
    cella->setText(testo);
    // A typed rate is a change to save.
    modificato_ = true;
}

// Includes the rows with a blank rate too: entry i must stay table row i, since
// Verifica_campi_obbligatori uses the index to find the wrong cell.
QVector<registries::CambioValuta> frmStoricoCambi::cambi() const
{
    QVector<registries::CambioValuta> righe;
    for (int r = 1; r <= grdTabella->rowCount(); ++r)
        righe.append({Testo(r, 1), Testo(r, kColonnaCambio)});
    return righe;
}

bool frmStoricoCambi::Verifica_campi_obbligatori()
{
    if (DataDaMaschera(*txtData).isNull()) {
        Avviso(QString(registries::Testi::kDataObbligatoria), forms::vbExclamation, Caption());
        tornaAllaData();
        return false;
    }
    // A negative result means no wrong rate. Testo counts from the heading and setCurrentCell does
    // not: with errata 2 the message names Testo(3, 1) and table row 2 is selected.
    const int errata = CambioNonNumerico(cambi());
    if (errata < 0)
        return true;
    Avviso(QString(registries::Testi::kCambioValuta) + Testo(errata + 1, 1) + QString(registries::Testi::kNonNumerico),
           forms::vbExclamation, Caption());
    // The focus can run grdTabella_GotFocus, which selects row 0 when it loads, so the wrong cell
    // is selected afterwards.
    grdTabella->setFocus(Qt::OtherFocusReason);
    grdTabella->setCurrentCell(errata, kColonnaCambio);
    return false;
}

bool frmStoricoCambi::Salva_Record()
{
    try {
        const QDate data = dataDigitata();
        // A bad date is thrown as a DaoError to share the catch below: message, locks released,
        // false returned. modificato_ stays set after any failure, so the changes still count as
        // unsaved.
        if (!data.isValid())
            throw dao::DaoError(13, QStringLiteral("Tipo non corrispondente"));
        if (!SalvaCambi(data, cambi(), hWnd()))
            return false;
        modificato_ = false;
        return true;
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e, forms::vbExclamation, Caption());
        modRete::RilasciaBlocchiDB();
        return false;
    }
}

void frmStoricoCambi::Azzera_Campi()
{
    txtData->clear();
    azzera_griglie();
}

void frmStoricoCambi::cmdNuovo_Click()
{
    // When the check or the save fails, the date and the typed rates stay on the screen.
    if (!VerificaESalva())
        return;
    Azzera_Campi();
    cmdCancella->setEnabled(true);
    tornaAllaData();
    // Back in key mode, as after a delete and as the window opens.
    mfc::ModalitaChiave(QStringLiteral("txtData"), QStringLiteral("grdTabella"), *this);
    modificato_ = false;
    CursoreNormale();
    CaricaValute();
}

void frmStoricoCambi::cmdCancella_Click()
{
    if (!registries::ConfermaCancellazione(Caption()))
        return;
    try {
        CursoreAttesa();
        const QDate data = dataDigitata();
        // Without a valid date nothing is deleted, but the window is still cleared and returned to
        // the date.
        if (data.isValid())
            CancellaCambi(data);
        CursoreNormale();
        Azzera_Campi();
        CaricaValute();
        AbilitaPerTipo(*txtData);
        mfc::ModalitaChiave(QStringLiteral("txtData"), QStringLiteral("grdTabella"), *this);
        SelezionaTesto(*txtData);
        modificato_ = false;
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString(registries::Testi::kErroreCancellazione) + QLatin1Char('\r') + QString(FunzioniComuni::Testi::kErroreNonGestitoCodice),
                         e.Number(), forms::vbCritical, Caption());
    }
    // Reached after a success and after an error alike, since the catch does not return.
    modRete::RilasciaBlocchiDB();
}

// Steps by calendar day, whether or not that day has rates: from 31/12/2023 forward to 01/01/2024.
// With no valid date it starts from the one DataEstrema returns, and beeps if there is none.
void frmStoricoCambi::passo(bool avanti)
{
    if (!ChiediSalvataggio(modificato_, *this))
        return;
    QDate data = dataDigitata();
    try {
        if (!data.isValid()) {
            const std::optional<QDate> estrema = DataEstrema(avanti);
            if (!estrema) {
                forms::Beep();
                return;
            }
            data = *estrema;
        } else {
            data = data.addDays(avanti ? 1 : -1);
        }
    } catch (const dao::DaoError &e) {
        ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e, forms::vbExclamation, Caption());
        return;
    }
    AbilitaPerTipo(*txtData);
    txtData->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    setTag(QString());
    grdTabella->setFocus(Qt::OtherFocusReason);
    // A grid that already has the focus gets no focus event, so the load is also called directly;
    // the tag test inside keeps loaded rates from being read twice.
    grdTabella_GotFocus();
    (avanti ? cmdPre : cmdSuc)->setEnabled(true);
}
