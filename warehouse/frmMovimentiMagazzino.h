#pragma once
// The warehouse movement window: a movement entered, loaded, changed and
// deleted by its number. The header (dates, causal, document, counterparty,
// salesperson, price list, currency, discounts, expenses) and the rows, each
// one fixed-width line of the list (RigaMovimento), with their totals. The
// load, the save and the delete are the window-free services of Movimenti.h:
// the window gives them its header and lines (MovimentoDallaFinestra) and
// shows what they give back (MostraMovimento), so that the evasion of orders
// and commitments drives the same window through the same members.
#include "FigureMemorizzate.h"
#include "FunzioniComuniTerminale.h"
#include "Movimenti.h"
#include "RigaInInserimento.h"
#include "forms.h"
#include "membri.h"
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

namespace FunzioniComuni { class RecordLetto; }
class CambioBox;
class PrezzoBox;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QuantitaBox;
class ValutaBox;

class frmMovimentiMagazzino : public forms::Form, public forms::Registrabile {
public:
    frmMovimentiMagazzino();

    // ---- forms::Registrabile
    bool Modificato() const override { return modificato_; }
    void setModificato(bool m) override { modificato_ = m; }
    bool Verifica_campi_obbligatori() override;
    bool Salva_Record() override;

    // ---- The movement as services see it
    // The header and the lines shown, ready for SalvaMovimento.
    warehouse::Movimento MovimentoDallaFinestra() const;
    // Fills the header and the lines (totals kept) from a loaded movement.
    void MostraMovimento(const warehouse::Movimento &m);
    // The load of the number: true when rows were found (header, lines, totals
    // and "Nuovo" set); false makes the window a new movement.
    bool CaricaMovimento(long numero, const warehouse::OpzioniCaricamento &opzioni = {});
    // The save of the window's movement; a new one's number is written back
    // into `numero` and txtNumReg.
    bool Salva_Record(long &numero);
    void CaricaDatiCausale();
    void AggiornaValore();
    // F4 and F5 in the unit price: the price picker and the prices by list.
    void prezzoDaTasto(int tasto);
    void AggiornaTotali(const QString &segno, double quantita, vb::Currency valore);
    void Azzera_Campi();
    void Azzera_campi_inserimento();
    void RefreshDesDocumento();
    // The number rule of the registration date: a typed number above the
    // next free one becomes it (with the message), 0 or below becomes it
    // silently, 1 .. next is kept.
    static long NumeroRegolato(long digitato, long prossimo, bool &avviso);

    // ---- Commands
    void cmdOk_Click();
    void cmdCancella_Click();
    void cmdPulisci_Click();
    void cmdRipristina_Click();
    // The filter dialog, then the movement list; the chosen movement's number
    // is written into txtNumReg (F4 there does the same).
    void cmdVisMovimenti_Click();
    // The rows received from the data terminal, one per line of its file,
    // through the row insertion; the label data of the rows.
    void cmdImportaBC_Click();
    void CaricaDaFileAscii(const QString &percorso);
    void cmdDatiEti_Click();
    void cmdIns_Click();
    void cmdVar_Click();
    void cmdCanc_Click();
    void lstMovimenti_DblClick();

    // ---- Field checks
    void txtNumReg_GotFocus();
    void txtDataRegistrazione_GotFocus();
    void txtCodiceCausale_GotFocus();
    void txtCodiceCausale_LostFocus();
    void txtDataDocumento_LostFocus();
    void txtCodiceCliente_LostFocus();
    void txtCodCommesso_LostFocus();
    void txtNumeroListino_LostFocus();
    void txtCodValuta_LostFocus();
    void txtSconto_LostFocus(QLineEdit *campo, const QString &suffisso);
    void txtCodiceArticolo_GotFocus();
    void txtCodiceArticolo_LostFocus();
    // The article code may be left: empty, an article of the registry, or the
    // code of the row brought back into the entry, left as it came (a row
    // made from a reading the registry does not hold is kept as it is). Any
    // other code is refused with its message and keeps the focus, so that a
    // press on a row button is no click.
    bool codiceArticoloAccettato();
    // The same rule for a command that takes the entry's row into the list
    // (Ins, Var, Enter in a field of the row, the row put in before an
    // import or a closing): a code it refuses is refused once, with the focus
    // back on it (no second box when the field's own check, the focus there,
    // has just told the user), and the command does nothing.
    bool codiceArticoloPerComando();
    // The code is the one of the row brought back into the entry, nothing
    // proposed over the row since.
    bool codiceDellaRigaRichiamata(const QString &codice) const;
    void txtCodiceArticolo_Invio();
    void txt1Sconto_LostFocus();
    void txt2Sconto_LostFocus();
    void txtCodiceIva_LostFocus();
    void lstUnitaMisura_Click();

    // ---- Evasion of a supplier order ("CARICO ORDINE") or customer commitment ("SCARICO IMPEGNO")
    void txtSerieOrdine_GotFocus();
    void txtNumeroOrdine_GotFocus();
    void txtNumeroOrdine_F4();
    // The leaving check of the order number: true when the header and its
    // rows are there and the header fields are filled.
    bool txtNumeroOrdine_LostFocus();
    void SetupControlliCarScar();
    long GetMovimentoOrdine(long numero, const QString &serie, const QString &modalita) const;
    QString GetCausaleOrdine(long numero, const QString &serie, const QString &modalita) const;
    bool AggiornaQtaEvasa(long movimentoOrigine, const QString &causaleOrigine);

    // True while the movement window is open for an evasion ("Carico da
    // ordine" or "Scarico da impegno"): the article movements inquiry opens
    // no movement then.
    static bool EvasioneAperta();

    QString codice_movimento_cercato;
    QString ModalitaGenerazione() const { return modalita_; }
    QString TipoCliFor() const { return tipoCliFor_; }

    // Header
    QLineEdit *txtNumReg, *txtDataRegistrazione, *txtCodiceCausale, *txtDescrizioneCausale, *txtTipoDocumento, *txtDesDocumento,
        *txtNumeroDocumento, *txtSerie, *txtDataDocumento, *txtCodiceCliente, *txtRagioneSociale, *txtIndirizzo, *txtCap,
        *txtLocalita, *txtProvincia, *txtCodCommesso, *txtRagCommesso, *txtNumeroListino, *txtDescrizioneListino, *txtCodValuta,
        *txtDesValuta, *txtScontoCliente, *txtScontoCliente2, *txtScontoPagamento;
    CambioBox *txtCambio;
    ValutaBox *txtSpese;
    QCheckBox *chkStorno;
    QLabel *lblNuovo, *lblStorno, *lblCliFor, *lblCausale, *lblCodCommesso, *lblListino, *lblValuta, *lblValoreIn;
    QGroupBox *fraEvasioni, *fraChiave, *fraControparte;
    QLineEdit *txtNumeroOrdine, *txtSerieOrdine, *txtDataOrdine;
    // Rows
    QLineEdit *txtCodiceArticolo, *txtDescrizioneArticolo, *txtUnitaMisura, *txt1Sconto, *txt2Sconto, *txtDescrizioneArticolo2,
        *txtLotto, *txtCodiceIva, *txtEsistenza, *txtDisponibilita;
    QuantitaBox *txtQuantita;
    PrezzoBox *txtPrezzoUnitario;
    ValutaBox *txtValore;
    QCheckBox *chkScorporoIva;
    QListWidget *lstUnitaMisura, *lstMovimenti;
    QLabel *lblCodiceArticolo, *lblEsi, *lblDisp, *lblTestataMovimenti;
    // Totals
    QLineEdit *txtValoreTotale, *txtValoreTotaleConto, *txtQuantitaTotale;
    // Buttons
    QPushButton *cmdOk, *cmdCancella, *cmdPulisci, *cmdRipristina, *cmdVisMovimenti, *cmdImportaBC, *cmdDatiEti, *cmdEsci, *cmdIns,
        *cmdVar, *cmdCanc;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool &cancel) override;
    void Form_Unload(bool &cancel) override;

private:
    void costruisci();
    void collega();
    void modalitaChiave();
    void modalitaDati();
    void controparteDaTipo();
    void impostaRicercaControparte();
    void decimaliImporti(int decimali);
    std::optional<QString> rigaDaCampi(bool conOrigine);
    // The line the entry fields make, none when a value does not fit (rigaDaCampi says so).
    std::optional<QString> rigaComposta(bool conOrigine) const;
    bool inserisciRiga();
    // While the terminal's readings go in (CaricaDaFileAscii), each as typed:
    // the rows they add, which go into the list together when they end.
    std::optional<FunzioniComuni::RigheImportate> importazione_;
    bool ivaValida();
    // The rule of codiceArticoloAccettato without a word, and its refusal.
    bool codiceArticoloValido();
    void rifiutaCodiceArticolo();
    bool evasione() const { return !modalita_.isEmpty(); }
    bool impegno() const { return modalita_ == QStringLiteral("SCARICO IMPEGNO"); }
    QString letteraOrigine() const { return impegno() ? QStringLiteral("I") : QStringLiteral("O"); }
    void caricaRigheEvasione();
    // The order or commitment the two fields name: its number (0 when none
    // is typed), its series ("" as one blank) and its header.
    long numeroOrdine() const;
    QString serieOrdine() const;
    std::unique_ptr<FunzioniComuni::RecordLetto> testataOrdine(long numero) const;
    // The number's check before another field takes the focus: false, with a
    // beep (and "Ordine/Impegno non trovato" for a missing header), when the
    // fields name no order.
    bool ordineTrovato();
    bool righeEvasioneCaricate_ = false;
    // The movement's rows as loaded, each list item keeping its row's place
    // among them (FunzioniComuni::TieniRigaMemorizzata), and the exchange
    // rate of a stored movement: a row whose line is left as shown (a stored
    // row, an order's row to evade), and the rate left as shown, are saved
    // as loaded, whatever the decimals they show.
    QVector<warehouse::RigaMovimento> righeCaricate_;
    FunzioniComuni::FigureCaricate cambioCaricato_;
    // The registration date of the stored movement shown, as loaded.
    QDate dataCaricata_;
    QString valuta() const;
    bool rifiutaDocumento();
    void aggiornaOk();
    void messaggio(const QString &testo, const QString &titolo = {});
    void segnaModificato() { if (!caricamento_) modificato_ = true; }
    // The number the window writes into txtNumReg for a new movement.
    void proponiNumero(long numero);

    bool modificato_ = false;
    bool nuovo_ = false;
    // The number shown when the window proposed it (0 once it was typed or
    // written otherwise), and what the status bar says of a proposed number
    // another station took meanwhile.
    long numeroProposto_ = 0;
    QString avvisoNumero_;
    bool caricamento_ = false;
    QString modalita_;
    QString tipoCliFor_ = QStringLiteral("N");
    QString prezzoProposto_ = QStringLiteral("N");
    QString serieProposta_;
    QString obbligatori_ = QStringLiteral("000");
    QString funzionamento_ = QStringLiteral("N");
    bool lottoAbilitato_ = false;
    bool quantitaPerBarcode_ = false;
    vb::Currency totaleValore_;
    double totaleQuantita_ = 0;
    // What is typed in the row entry and not yet in the list: the closing
    // question's Sì puts it there first, as Ins (or Var, for a row brought
    // back) would.
    FunzioniComuni::RigaInInserimento rigaInInserimento_;
    // The row being typed.
    QString moltiplicatore_ = QStringLiteral("1");
    QString codiceRichiamato_;   // the article code of the row brought back into the entry
    // The row brought back into the entry: its figures as they came
    // (quantity, price and the five discounts) and its value. While the user
    // changes none of them, the value is the row's own, not one worked out
    // again from a price rounded to its decimals.
    struct FigureRiga {
        double quantita = 0;
        double prezzo = 0;
        warehouse::Sconti sconti{};
        bool operator==(const FigureRiga &) const = default;
    };
    struct RigaRiaperta {
        FigureRiga figure;
        QString valore;
    };
    std::optional<RigaRiaperta> rigaRiaperta_;
    FigureRiga figureRiga() const;
    bool origine_ = false;
    qint64 numeroOrigine_ = 0;
    QString serieOrigine_;
    int rigaOrigine_ = 0;
};
