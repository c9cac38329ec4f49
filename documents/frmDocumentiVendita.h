#pragma once
// The sales-document window: one MDI child per document being entered,
// changed, saved and printed, of one of the seven types (DocVe). Its state
// and the members other windows call are those of
// DocumentiVendita::FinestraDocumento (common/DocumentoVendita.h).
//
// One class, its code split by theme:
//   frmDocumentiVendita.cpp            the controls, opening, activation, closing
//   frmDocumentiVenditaStato.cpp       company options, layout by type, reset
//   frmDocumentiVenditaChiave.cpp      key entry, the load, previous and next
//   frmDocumentiVenditaControparte.cpp the counterparty and the fields it fills
//   frmDocumentiVenditaCausale.cpp     causal, payment, agents, transport data
//   frmDocumentiVenditaRighe.cpp       row entry
//   frmDocumentiVenditaTotali.cpp      totals and currency
//   frmDocumentiVenditaArchivio.cpp    the mandatory fields and the save
#include "ArchivioDocumenti.h"
#include "CalcoloDocumento.h"
#include "FigureEmesse.h"
#include "FunzioniComuniRate.h"
#include "FunzioniComuniTerminale.h"
#include "DocumentoVendita.h"
#include "RigaDocumento.h"
#include "DocumentoInStampa.h"
#include "FigureMemorizzate.h"
#include "Generazione.h"
#include "OpzioniDocumento.h"
#include "RigaInInserimento.h"
#include "ModFormattazioneCampiCodici.h"
#include "SorgentiFatturate.h"
#include "forms.h"
#include <QDate>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class BoxNumerico;
class CambioBox;
class PrezzoBox;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QuantitaBox;
class ValutaBox;
class frmNote;
namespace dao { class Recordset; }
namespace vb { class Errore; }

class frmDocumentiVendita : public forms::Form,
                            public DocumentiVendita::FinestraDocumento,
                            public DocumentiVendita::DestinoNote {
    Q_OBJECT
    // The opener writes the type before showing the window (by name, as the
    // main window's menu does).
    Q_PROPERTY(QString DocVe READ DocVe WRITE setDocVe)

public:
    frmDocumentiVendita();
    ~frmDocumentiVendita() override;

    // ---- DocumentiVendita::FinestraDocumento
    forms::Form &Finestra() override { return *this; }
    QString DocVe() const override { return docVe_; }
    void setDocVe(const QString &docVe) override;
    QString DocVeProposto() const override { return docVeProposto_; }
    void setDocVeProposto(const QString &docVe) override { docVeProposto_ = docVe; }
    QString ModalitaGenerazione() const override { return modalitaGenerazione_; }
    bool PuntandoSuArchiviTemporanei() const override { return puntandoSuArchiviTemporanei_; }
    void setPuntandoSuArchiviTemporanei(bool temporanei) override;
    void ImpostaLayoutForm() override;
    void Azzera_Campi() override;
    void Carica_parametri_predefiniti() override;
    void RefreshNuovo() override;
    void RefreshStampato() override;
    void txtSerie_GotFocus() override;
    void txtSerie_LostFocus() override;
    void txtNumeroDoc_GotFocus() override;
    void txtNumeroDoc_LostFocus() override;
    void txtDataDoc_GotFocus() override;
    void txtDataDoc_LostFocus() override;
    long Trova_numero_doc() override;
    void cmdIns_Click() override;
    bool IncollaNote(const QStringList &righe) override;

    // ---- forms::Registrabile
    bool Modificato() const override { return modificato_; }
    void setModificato(bool m) override { modificato_ = m; }
    bool Verifica_campi_obbligatori() override;
    bool Salva_Record() override;

    // ---- The stored document (frmDocumentiVenditaArchivio.cpp)
    void cmdOk_Click();
    void cmdCancella_Click();
    void cmdRipristina_Click();

    // ---- Maturities, commissions, printed flag (frmDocumentiVenditaScadenze.cpp)
    void Calcola_Scadenze() override;
    bool Genera_Scadenziario() override;
    void Aggiorna_Stampata() override;
    // The agent's commission row (and its header, when the agent has none for
    // the document yet), inside the caller's transaction; false for an empty
    // agent code. Database errors reach the caller.
    bool MakeProvvigione(const QString &agente, const QString &docVe, qint32 numero, const QDate &data,
                         const QString &cliente, vb::Currency totaleDocumento, vb::Currency totaleImponibile,
                         vb::Currency totaleProvvigione, const QDate &dataProvvigione, vb::Currency imponibileRiga,
                         vb::Currency provvigioneRiga, const QString &codicePagamento, const QString &tipoPagamento,
                         qint32 &numeroEffetto, const QString &descrizione);
    // The commissionable total and the commission total of the rows (gift
    // VAT codes left out; `margine` 1: on the margin over the purchase cost).
    void SetTotaliProvvigioni(int margine, vb::Currency &imponibile, vb::Currency &provvigione);
    static vb::Currency Costo_Acquisto_Provvigionale(const QString &articolo);

    // ---- Layout, reset, navigation, closing
    void Attiva_campi_accompagnatori();
    void Disattiva_campi_accompagnatori();
    // The stock-shortage warning of a row about to take `codiceArticolo`.
    void SegnalaInesistenza(const QString &codiceArticolo);
    void cmdPre_Click();
    void cmdSuc_Click();
    // The stored document of the key typed: its header stamped and read,
    // then its rows read in one transaction, once the header is found there
    // still as it was stamped; a save of another station between the two
    // starts the load again, so that the window shows one version.
    void Carica_Record();
    // For tests: run once the header is stamped and read, before the rows'
    // transaction.
    static inline std::function<void()> DopoLetturaTestata;

    // ---- Counterparty and the fields it fills
    void txtCodiceCliente_LostFocus();
    void txtCodDest_LostFocus();
    void txtCodRec_LostFocus();
    void txtCodiceBanca_LostFocus();
    void txtCodiceAgenzia_LostFocus();
    void txtCodiceBanca_KeyDown(int &keyCode, int shift);
    void txtNumeroListino_LostFocus();
    void txtCodiceZona_LostFocus();
    void txtCodiceSottozona_LostFocus();
    void txtCodiceZona_KeyDown(int &keyCode, int shift);
    void txtCodiceIvaCliente_LostFocus();
    // The code of the counterparty's first "Destinazioni" record of that kind
    // ("C", "F") and record type ("D" destination, "S" address for
    // correspondence), in the order of "Key Codice Anagrafico"; empty when none.
    static QString GetPrimaDestinazione(const QString &tipoCliFor, const QString &codice, const QString &tipoRecord);
    // Each first record's address, town, postcode and province as shown.
    using IndirizzoSede = std::array<QString, 4>;
    static QStringList primeDestinazioni(const QString &tipoCliFor, const QString &codice, const QStringList &tipiRecord,
                                         QVector<IndirizzoSede> *indirizzi = nullptr);

    // ---- Causal, payment, agents, transport data
    void txtCodiceCausale_LostFocus();
    void RefreshCampiCollegatiAllaCausale();
    void txtCodicePagamento_LostFocus();
    void txtCodAgente_LostFocus();
    void txtCodAgente_KeyUp();
    void txtCodSubagente_LostFocus();
    void txtCodSubagente_KeyUp();
    void txtCodCommesso_LostFocus();
    void txtCodVettore_LostFocus();
    void txtCodAspettoBeni_LostFocus();
    void txtCodCausale_LostFocus();
    void txtCodPorto_LostFocus();
    void txtCodMezzo_LostFocus();

    // ---- Rows (frmDocumentiVenditaRighe.cpp)
    // A row left as the load showed it gives its line as stored (its
    // quantity, price and amount as stored, whatever decimals show them).
    QStringList RigheDocumento() const override;
    void setRigheDocumento(const QStringList &righe) override;
    void Azzera_campi_inserimento();
    void Riabilita_campi_righi_particolari();
    void Attiva_campi_inserimento();
    void Disattiva_campi_inserimento();
    // A row other than the one at `RigoInVariazione` has that VAT code.
    bool CodiceIvaPresenteACorpoDoc(const QString &CodiceIvaTmp, int RigoInVariazione) const;
    void cmdVar_Click();
    void cmdCanc_Click();
    void lstRigheDoc_DblClick();

    // ---- Article proposal and entry fields (frmDocumentiVenditaArticolo.cpp)
    void txtCodiceArticolo_LostFocus();
    // The article code may be left: empty, "-D", "-M", an article of the
    // registry, or the code of the row brought back into the entry as it
    // came (a row made from a reading the registry does not hold is kept as
    // it is). Any other code is refused with its message and keeps the focus.
    bool codiceArticoloAccettato();
    // The same rule for a command that takes the entry's row into the list
    // (Ins, Var, Enter in a field of the row, the row put in before an
    // import, a save or a closing): a code it refuses is refused once, with
    // the focus back on it (no second box when the field's own check, the
    // focus there, has just told the user), and the command does nothing.
    bool codiceArticoloPerComando();
    // The rule without a word.
    bool codiceArticoloValido();
    // The code is the one of the row brought back into the entry, nothing
    // proposed over the row since.
    bool codiceDellaRigaRichiamata(const QString &codice) const;
    void txtCodiceArticolo_GotFocus();
    void txtCodiceArticolo_Invio();
    void lstUnitaMisura_Click();
    void txtQuantita_LostFocus();
    void txtPrezzoUnitario_LostFocus();
    void txtImporto_LostFocus();
    void txtCodiceIva_LostFocus();
    void txtContropartita_LostFocus();

    // ---- Totals and currency (frmDocumentiVenditaTotali.cpp)
    bool Calcola_Tabella_Iva() override;
    void Calcola_Totali_Doc() override;
    vb::Currency CalcolaOmaggi();
    vb::Currency Calcola_Bolli();
    vb::Currency BolliPerEsenzioni();
    vb::Currency GetTotaleImpostaIva() const override;
    vb::Currency GetTotaleSpese() const override;
    void txtCodValuta_LostFocus();
    void GestioneValuta(const QString &codiceValuta);

    // ---- Batch generation (frmDocumentiVenditaGenerazione.cpp)
    // The loaders: one source into the document being generated (the header
    // too for the first source). False when the loader stopped on an error
    // (told): the document is then left out whole.
    bool CaricaDaDdT(bool a_CaricaDatiTestata, const QString &Numero, const QString &Serie,
                     const QString &StrRiferimenti);
    bool CaricaDaImpegni(bool a_CaricaDatiTestata, const QString &Numero, const QString &Serie,
                         const QString &StrRiferimenti);
    bool CaricaDaContratti(bool a_CaricaDatiTestata, const QString &CodiceContratto, const QString &CodiceCliente,
                           const QString &CodPagamento, const QString &DataRiferimento, const QString &StrRiferimenti);
    // The driver of the window's batch mode (nothing for another mode).
    void Generazione(const QString &modalita);
    void GeneraFattureDifferite();
    void GeneraFattureContratti();
    void GeneraDaImpegni(const QString &modalita);
    // Reads the plan of a run from the program folder; nullopt when the file
    // is missing or unreadable.
    static std::function<std::optional<QVector<documents::LineaPiano>>(documents::TipoPiano)> LetturaPiano;
    void cmdElaborazioni_Click();
    void cmdNote_Click();
    void ScaricaFattureGenerate();
    void ScaricaNote();
    // Rows from the data terminal (frmDocumentiVenditaTerminale.cpp).
    void cmdImportaBC_Click();
    void CaricaDaFileAscii(const QString &percorso);

    // ---- Controls, by the names the system gives them
    // The prints (frmDocumentiVenditaStampa.cpp).
    void cmdStampa_Click();
    void cmdStampa_GotFocus();
    void cmdOfferta_Click();
    QString GetTipoStampaDocumento(const QString &docVe) override;
    int StampaDocumento(const QString &procedura, clsTiplex *lavoro = nullptr) override;
    void Stampa_Fatture_Standard(clsTiplex *lavoro = nullptr);
    void Stampa_Fatture_Parametrica(clsTiplex *lavoro = nullptr);
    void Stampa_Fatture_Personalizzata(clsTiplex *lavoro = nullptr);
    void Stampa_Fatture_Master(clsTiplex *lavoro = nullptr);
    void Stampa_Fatture_Trevasco(clsTiplex *lavoro = nullptr);
    void Stampa_Fatture_Bevande(clsTiplex *lavoro = nullptr);
    void Stampa_Fatture_Zorvel(clsTiplex *lavoro = nullptr);
    void Stampa_Fatture_Tendaggi(clsTiplex *lavoro = nullptr);
    void Stampa_Ddt_Standard();
    void Stampa_Ddt_B5();
    void Stampa_Ddt_Parametrica();
    void Stampa_Ordini_Impegni_Standard();
    void Stampa_Ordini_Impegni_Parametrica(clsTiplex *lavoro = nullptr);
    void Stampa_Offerte_Standard();
    // The document as the layouts print it, and the print state kept
    // between prints (paper kind, heading).
    docprint::DocumentoInStampa IstantaneaStampa() const;
    docprint::StatoStampa &StatoStampa() { return statoStampa_; }

    QScrollArea *vsSfondo;
    QWidget *pnlPulsanti;
    // key
    QLabel *lblSerie, *lblCod, *lblDataDoc, *lblNuovo, *lblStampato, *lblNumeroMov;
    QLineEdit *txtSerie, *txtNumeroDoc, *txtDataDoc, *txtNumeroMov;
    // causal and counterparty
    QLabel *lblCausaleMag, *lblCliFo, *lblPI, *lblCF, *lblCodiceIvaCliente, *lblSconti, *lblSaldo, *lblFido;
    QLineEdit *txtCodiceCausale, *txtDescrizioneCausale, *txtCodiceCliente, *txtRagioneSociale, *txtIndirizzo, *txtCap,
        *txtLocalità, *txtProvincia, *txtPI, *txtCF, *txtCodiceIvaCliente, *txtScontoCliente, *txtScontoCliente2;
    QCheckBox *chkPersonaFisica;
    // The open balance and the credit limit are shown, never typed or saved.
    QLabel *txtSaldo, *txtFido;
    // destination and address for correspondence
    QLabel *lblDestinazione, *lblRecapito;
    QLineEdit *txtCodDest, *txtIndirizzoDest, *txtLocalitàDest, *txtCapDest, *txtProvinciaDest;
    QLineEdit *txtCodRec, *txtIndirizzoRec, *txtLocalitàRec, *txtCapRec, *txtProvinciaRec;
    // payment, bank, price list, zone, currency
    QLabel *lblCodicePagamento, *lblScontoPagamento, *lblInizioScadenza, *lblBancadappoggio, *lblAgenzia, *lblListino,
        *lblZona, *lblSottozona, *lblValuta, *lblCambio;
    QLineEdit *txtCodicePagamento, *txtDesPagamento, *txtScontoPagamento, *txtInizioScadenza;
    QLineEdit *txtCodiceBanca, *txtDescrizioneBanca, *txtCodiceAgenzia, *txtDescrizioneAgenzia;
    QLineEdit *txtNumeroListino, *txtDescrizioneListino, *txtValListino;
    QLineEdit *txtCodiceZona, *txtDescrizioneZona, *txtCodiceSottozona, *txtDescrizioneSottozona;
    QLineEdit *txtCodValuta, *txtDesValuta;
    CambioBox *txtCambio;
    // agents and sales clerk
    QLabel *lblAgente, *lblScaglioneProvv, *lblCalcoloProvv, *lblSubAgente, *lblCommesso;
    QLineEdit *txtCodAgente, *txtRagAgente, *txtScaglioneProvv, *txtCodSubagente, *txtRagSubagente,
        *txtScaglioneSubagente, *txtCodCommesso, *txtRagCommesso;
    QComboBox *cmbCalcoloProvv;
    // references
    QLabel *lblNumeroDDT, *lblDataDDT, *lblNumeroDocCon, *lblDataDocCon;
    QLineEdit *txtNumeroDDT, *txtSerieDDT, *txtDataDDT, *txtNumeroDocCon, *txtDataDocCon;
    // transport data (the accompanying-data group and the descriptions)
    QLabel *lblAspettoBeni, *lblCauTra, *lblPorto, *lblMezzo, *lblVettore, *lblDataIT, *lblOraIT, *lblNumColli,
        *lblPesoLordo, *lblPesoNetto, *lblVolume, *lblStatoDoc;
    QLineEdit *txtCodAspettoBeni, *txtDesAspettoBeni, *txtCodCausale, *txtDesCausale, *txtCodPorto, *txtDesPorto,
        *txtCodMezzo, *txtDesMezzo, *txtFlagMezzo, *txtCodVettore, *txtRagVettore, *txtDataRif, *txtOraRif,
        *txtNumColli, *txtPesoLordo, *txtPesoNetto, *txtVolume;
    QCheckBox *chkFattRiep;
    QComboBox *cmbStatoDoc;
    // row entry and rows
    QLabel *lblCodiceArticolo, *lblQtaEvasa, *lblEsi, *lblDisp;
    QLineEdit *txtCodiceArticolo, *txtDescrizioneArticolo, *txtDescrizioneArticolo2, *txtUnitaMisura, *txtCodiceIva,
        *txt1Sconto, *txt2Sconto, *txtPercProv, *txtColli, *txtDataEvasione, *txtLotto, *txtContropartita,
        *txtQtaEvasa, *txtEsistenza, *txtDisponibilità;
    QuantitaBox *txtQuantita;
    PrezzoBox *txtPrezzoUnitario;
    ValutaBox *txtImporto;
    QListWidget *lstUnitaMisura, *lstRigheDoc;
    QPushButton *cmdIns, *cmdVar, *cmdCanc;
    // closing data
    ValutaBox *txtSpeseDiTrasporto, *txtSpeseDiIncasso, *txtSpeseAccessorie, *txtSpeseVarie, *txtBolli, *txtOmaggi,
        *txtAcconto, *txtTotaleDocumento, *txtTotaleDaPagare;
    QLineEdit *txtRif, *txtAnnota, *txtScadenze;
    QCheckBox *chkAddebitoBolli, *chkAddebitoSpese, *chkScorporoIva;
    // buttons
    QPushButton *cmdOk, *cmdCancella, *cmdRipristina, *cmdStampa, *cmdNote, *cmdPre, *cmdSuc, *cmdOfferta,
        *cmdElaborazioni, *cmdImportaBC;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool &cancel) override;
    void Form_Unload(bool &cancel) override;
public:
    void Form_KeyDown(int &keyCode, int shift) override;
protected:
    void resizeEvent(QResizeEvent *e) override;
    // The whole layout: the panel's contents and the buttons under them.
    QSize sizeHint() const override;
    // The focus followed into view: the rows' frame whole around a row field.
    void MostraIlFuoco(QWidget *campo) override;

private:
    // Construction of the controls (frmDocumentiVendita.cpp).
    void costruisci();
    QWidget *riquadroTestata(QWidget *p);
    QWidget *riquadroControparte(QWidget *p);
    QWidget *riquadroPagamento(QWidget *p);
    QWidget *riquadroTrasporto(QWidget *p);
    QWidget *riquadroRighe(QWidget *p);
    QWidget *riquadroChiusura(QWidget *p);
    void costruisciPulsanti();
    // The row list as tall as the panel's view leaves it.
    void adattaRighe();
    // The field that takes the focus scrolled whole into view.
    void mostraCampo(QWidget *campo);
    void collegaEventi();
    void collegaCampiCodice();
    void collegaCampiTrasporto();

    // A code field on the common convention, its changes marking the document
    // modified; `convalida` is the field's own check when it is left.
    void campoCodice(QLineEdit *campo, QLabel *etichetta, ModFormattazioneCampi::MetodoRicerca ricerca,
                     const QString &voceMenu, const QString &suggerimento, bool numerico,
                     std::function<void()> convalida);
    // Leaving a code field as the user does (the convention's leave).
    void lascia(QLineEdit *campo);
    // Empties the field and leaves it.
    void svuotaELascia(QLineEdit *campo);
    // Beep, the message with the exclamation icon, titled with the caption
    // and `suffisso`.
    void avviso(const QString &testo, const QString &suffisso = {}, int stile = 0);
    // The user is sent back into the field (enabled, all selected).
    void rimanda(QWidget *campo);
    // The document is changed: by a change the user makes to a field (not by
    // a field the window fills or reformats), or by an action of the window.
    void segnaModificato()
    {
        if (forms::ModificaDellUtente())
            modificato_ = true;
    }
    // The text, unless the field already shows it.
    static void scrivi(QLineEdit *campo, const QString &testo);
    static void scrivi(BoxNumerico *campo, const QString &testo);
    // The fields emptied as a reset empties them (their edit history goes
    // with the text); an empty field is left as it is.
    static void svuota(std::initializer_list<QLineEdit *> campi);
    static void svuota(std::initializer_list<BoxNumerico *> campi);
    // The field's code (trimmed unless `taglia` is false) padded with zeros to
    // `cifre` digits, as a number is formatted "000..."; empty stays empty.
    static void zeri(QLineEdit *campo, int cifre, bool taglia = true);

    // Counterparty (frmDocumentiVenditaControparte.cpp).
    void convalidaControparte();
    void copiaControparte(dao::Recordset &rs);
    void svuotaControparte();
    void convalidaSede(bool recapito);
    void convalidaBanca();
    void convalidaAgenzia();
    void convalidaListino();
    void convalidaZona();
    void convalidaSottozona();
    void convalidaIvaCliente();
    void cercaBanca();
    void cercaZona();
    frmNote *finestraNote();
    // The notes of the counterparty `codice` in the notes window, which then
    // pastes into this window; a counterparty without notes hides it, unless
    // `ancheSenzaNote` (the notes button): it then opens empty for them.
    void mostraNote(const QString &codice, bool ancheSenzaNote = false);
    void nascondiNote();
    QString tabellaControparte() const;

    // Causal, payment, agents, transport (frmDocumentiVenditaCausale.cpp).
    void convalidaCausale();
    void convalidaPagamento();
    void convalidaAgente();
    void convalidaSubagente();
    void convalidaCommesso();
    void convalidaVettore();
    void convalidaSpedizione(QLineEdit *codice, const QString &tipoRecord, QLineEdit *descrizione, bool avvisoStop);
    void abilitaSubagente(bool abilita);
    // "Calcolo provv." as the typed agent's record says: what typing the
    // agent shows, and a load shows of the stored agent.
    void mostraCalcoloProvvAgente();
    void tastoScaglione(int &keyAscii);

    // Key entry and load (frmDocumentiVenditaChiave.cpp).
    void naviga(bool avanti);
    void cercaDocumento(QLineEdit *campo);
    void apriNuovaFinestra();

    // Rows (frmDocumentiVenditaRighe.cpp).
    void Calcola_Importo_Riga();
    void Abilita_Descrizione2();
    void collegaCampiRighe();
    // The row held by the entry fields and the row-entry state.
    documents::RigaDocumento rigaInInserimento() const;
    // What the entry holds for a row: the fields' texts and the row-entry
    // state, and the row it makes.
    struct Inserimento {
        QString codice, descrizione, descrizione2, unita, quantita, prezzo, codiceIva, importo, sconto1, sconto2,
            provvigione, colli, moltiplicatore, dataEvasione, lotto, contropartita, numeroOrim, serieOrim, rigaOrim;
        double pesoNetto = 0, pesoLordo = 0, volume = 0;
    };
    Inserimento inserimentoDaCampi() const;
    static documents::RigaDocumento rigaDa(const Inserimento &v);
    // The row amount as the amount field shows it, from the entry's texts.
    QString testoImporto(const QString &prezzo, const QString &quantita, const QString &sconto1,
                         const QString &sconto2) const;
    // A row a loader enters: its line, that line's fields, the quantity to enter.
    struct RigaCaricata {
        QString linea;
        documents::RigaDocumento riga;
        QString quantita;
    };
    // Rows a loader enters, each added as cmdIns_Click adds it from the entry
    // fields; see inserisciRigheCaricate.
    void inserisciRigheCaricate(const QVector<RigaCaricata> &righe);
    // The line and whether the add step takes it as a descriptive row.
    std::optional<std::pair<QString, bool>> lineaCaricata(const RigaCaricata &r) const;
    // A row line into the entry fields and the state (all but the code and
    // the description when `codice` is false).
    void richiamaRiga(const QString &linea, bool codice);
    // Before the save the user chose at a "Vuoi salvare?": the row left in the
    // entry goes into the document as "Ins" would put it, with its checks; a
    // row recalled from the list and changed goes back in its place as "Var"
    // would put it (unchanged, it is only cleared). False when a check
    // refused it: its message was shown and the entry keeps the row.
    bool inserisciRigaInSospeso();
    // The list row the entry holds since a double click.
    FunzioniComuni::RigaRichiamata rigaRichiamata_;
    // The packages, weights and volume of a row line, added (segno 1) to or
    // taken (segno -1) from the running totals.
    void totaliProgressivi(const QString &linea, int segno);
    // The entry's VAT code would bring a sixth code into the rows: the user
    // is told.
    bool sestoCodiceIva(int rigaEsclusa);
    // While the terminal's readings go in (CaricaDaFileAscii), each as typed:
    // the rows' different VAT codes, kept as each row is added, which the
    // sixth is refused against without reading every row again, and the rows
    // added, which go into the list together when the readings end; the VAT
    // table, the totals and the focus follow then.
    struct Importazione {
        Importazione(QSet<int> codici, QListWidget &lista) : codiciIva(std::move(codici)), righe(lista) {}
        QSet<int> codiciIva;
        FunzioniComuni::RigheImportate righe;
    };
    std::optional<Importazione> importazione_;
    bool campiObbligatoriRiga(const QString &suffisso, const QString &messaggioIva);
    // A row command's error: `overflow` for an overflow, else `altro` and the number.
    void erroreRiga(const vb::Errore &e, const QString &overflow, const QString &altro, int icona);
    // The row amount; an overflow is told (the answer not used) and gives false.
    bool importoRiga();
    bool batchInCorso() const { return CaricamentoDaImpegni || CaricamentoDaDdT || CaricamentoDaContratti; }
    QString tipoControparte() const;   // "C" or "F", from lblCliFo

    // Article proposal (frmDocumentiVenditaArticolo.cpp).
    void collegaCampiArticolo();
    void proponiContropartita(const QString &codice);
    void cercaArticolo();
    void prezzoDaTasto(int tasto);
    void scriviPrezzo(double prezzo);
    void svuotaDescrittiva();

    // Totals (frmDocumentiVenditaTotali.cpp).
    void collegaCampiChiusura();
    documents::DatiChiusura datiChiusura() const;
    // The amount and price boxes take the decimals of the document currency
    // (the company's when nullopt); a box already showing them is left alone.
    void decimaliValuta(std::optional<int> decimali);
    QList<BoxNumerico *> boxImporti_, boxPrezzi_;   // taken once, at the first change

    // The stored document (frmDocumentiVenditaArchivio.cpp).
    enum class ValoreCampo { Testo, Taglia, Numero, Data };
    struct CampoTestata {
        QString campo;
        QLineEdit *frmDocumentiVendita::*controllo;
        ValoreCampo valore;
    };
    static const QVector<CampoTestata> &campiTestata();
    static const QVector<CampoTestata> &campiTrasporto();
    QVector<std::pair<QString, BoxNumerico *>> importiTestata() const;
    bool trasportoScritto() const;
    using CampiScritti = QVector<std::pair<QString, vb::Variant>>;
    void scriviCampi(CampiScritti &campi, const QVector<CampoTestata> &elenco);
    void leggiCampi(const dao::Recordset &rs, const QVector<CampoTestata> &campi);
    // The exchange rate (cambioDigitato), 1 (written into the field) when it reads 0.
    double cambioDocumento();
    // The header's fields as the save writes them (but its key).
    CampiScritti campiTestataScritti();
    // `trasporto`: read the transport block (default: when the type has one).
    void leggiTestata(const dao::Recordset &rs, std::optional<bool> trasporto = std::nullopt);
    struct CampiRiga;   // the fields of a stored row, found once for a walk over rows
    QString lineaDaRiga(CampiRiga &rs, long numeroDocumento, int k) const;
    // The stored rows of a document (number, series as sought, row letter):
    // every one, past a gap in the numbers too, read in row order by one
    // statement; `riga` gets the line of each, its number and its movement.
    // With `stato` (a transport document's rows) the statement is the one of
    // the source's state, every row of which goes into `stato` as well.
    // `memorizzate` gets, row by row, the line with the figures as stored when
    // the line shows one of them rounded, else an empty text. A figure no
    // text of its column shows raises documents::FiguraNonMostrabile.
    void leggiRigheMemorizzate(double numero, const QString &serie, const QString &tipoMovimento,
                               const std::function<void(const QString &, int, const vb::Variant &)> &riga,
                               FunzioniComuni::StatoDdt *stato = nullptr, QStringList *memorizzate = nullptr) const;
    // The rows as the load shows them, `memorizzate` giving for each its line
    // as stored when that differs (leggiRigheMemorizzate): a row left as
    // shown is the row as stored; a row edited takes the decimals of the
    // moment. After a save row i is stored as `salvata`.
    void mostraRigheMemorizzate(const QStringList &linee, const QStringList &memorizzate);
    void rigaSalvata(int i, const QString &salvata);
    // The load met a stored figure no text of its column shows: it said why.
    bool righeNonMostrabili_ = false;
    QString testoFiguraNonMostrabile(const documents::FiguraNonMostrabile &e) const;
    QString causaleNonUtilizzabile() const;
    documents::CodiceIvaSpese codiceIvaSpeseMancante();
    bool codiceIvaSpeseRifiutato();
    bool speseSenzaRigaRifiutate();
    // What the save is to do with the document the window holds.
    documents::StatoArchivio statoArchivio() const;
    // The window makes a document from commitments ("D.d.T. da impegno",
    // "Fattura da impegno") until its first save.
    bool evasioneImpegni() const;
    void cmbCalcoloProvv_Click();

    // Maturities (frmDocumentiVenditaScadenze.cpp).
    struct PianoScadenze {
        bool trovato = false;                       // the payment term exists
        FunzioniComuni::CondizioniPagamento termine;
        FunzioniComuni::MesiEsclusi mesi;
        FunzioniComuni::PianoRate piano;
        QDate dataDocumento;
        vb::Currency acconto;
    };
    PianoScadenze pianoScadenze();
    // The counterparty's record a save read once for all it reads of it (the
    // excluded months of the schedule, the last-prices flag); null outside it.
    const FunzioniComuni::RecordLetto *controparteLetta_ = nullptr;
    struct DatiProvvigioni {
        vb::Currency totaleDocumento;   // in the account currency, gifts out
        vb::Currency imponibile;
        vb::Currency provvigione;
        double percentualeSubagente = 0;
    };
    int provvigioniRata(const DatiProvvigioni &d, const QDate &dataProvvigione, vb::Currency imponibileRiga,
                        vb::Currency provvigioneRiga, const QString &tipoPagamento, qint32 numeroEffetto);

    // Batch generation (frmDocumentiVenditaGenerazione.cpp).
    class ProvaSuCopia;
    // The error being handled, told titled with `procedura` (called in its catch).
    void erroreCaricamento(const QString &procedura);
    // A loader's frame around `lavoro`: flag, pointer, locks; the totals
    // recomputed, or the error told (titled with `procedura`) and false.
    bool caricaCon(bool &flag, const QString &procedura, const std::function<void()> &lavoro);
    void copiaTestataSorgente(const dao::Recordset &rs, bool ddt);
    void sommaSpese(const dao::Recordset &rs);
    void inserisciRigaRiferimenti(const QString &riferimenti);
    // A source's rows, the references row first when there is one.
    void inserisciRighe(const QVector<QString> &righe, bool soloResidue, const std::optional<QString> &riferimenti);
    bool inserimentoVuoto() const;   // no field of the row entry holds anything
    bool caricaDocumentoSorgente(bool ddt, bool a_CaricaDatiTestata, const QString &Numero, const QString &Serie,
                                 const QString &StrRiferimenti);
    void dimenticaSorgenti();
    std::optional<QVector<documents::LineaPiano>> leggiPiano(documents::TipoPiano tipo);
    void mostraDialogo(const QString &nome, bool padre);
    documents::EsitoGenerazione eseguiPiano(documents::TipoPiano tipo, const QVector<documents::LineaPiano> &linee);
    void riportaEsito(const documents::EsitoGenerazione &esito, const QString &titolo, bool conteggio);
    void apriPrimaGenerata(const documents::EsitoGenerazione &esito);
    forms::Form *elencoGenerate(void (DocumentiVendita::ElencoFattureGenerate::*carica)());
    // The sources the document holds, as they were read, marked by its save:
    // DDTs invoiced, contracts' last invoicing date.
    QVector<FunzioniComuni::DdtLetto> ddtDaMarcare_;
    QVector<FunzioniComuni::ContrattoLetto> contrattiDaMarcare_;
    // What the document's first transport document is grouped by: a later
    // one joins the invoice only as it is grouped the same.
    std::optional<FunzioniComuni::RaggruppamentoDdt> raggruppamentoFattura_;
    // The transport documents of a run's invoice left out of it, each with
    // why ("n. 6/A", the reason), for the run's outcome.
    QVector<std::pair<QString, QString>> ddtNonUniti_;

    // Layout (frmDocumentiVenditaStato.cpp).
    QList<QWidget *> campiAccompagnatori() const;
    QList<QList<QWidget *>> controlliLayout_;   // the controls of each line of the layout table, found once
    void dipendenzeOpzioni();

    QString docVe_;
    QString docVeProposto_;
    QString modalitaGenerazione_;
    bool puntandoSuArchiviTemporanei_ = false;
    bool modificato_ = false;
    // The counterparty's handlers run (payment, currency) and the totals are
    // recomputed once after them, not by each.
    bool totaliRimandati_ = false;
    // The sub-agent's bracket the counterparty gives is empty: the sub-agent's
    // leave, run next, writes it "0" (found or empty sub-agent); otherwise the
    // counterparty's leave writes it empty after it. One write, not two.
    bool scaglioneSubagenteVuoto_ = false;
    // The first destination and address the counterparty's leave proposes,
    // with the fields it read with their codes: the leaves of the two codes
    // that follow show them, without reading the same records again, while
    // the file is as that read found it (nobody else has committed since).
    struct SedeProposta {
        QString codice;
        IndirizzoSede campi;
    };
    struct SediProposte {
        QString tipo, anagrafico;
        QVector<SedeProposta> sedi;
        qint64 versione = 0;
    };
    std::optional<SediProposte> sediProposte_;
    const SedeProposta *sedeProposta(const QString &codice) const;
    bool salvaSospeso_ = false;
    // The row amount as the focus entered it: leaving it unchanged keeps the
    // price typed (none: the amount was not entered).
    std::optional<double> importoEntrando_;
    // The exchange rate the collection expenses shown were taken at (the
    // payment's proposal, or the record as loaded or emptied): leaving the
    // rate at another one takes the payment's expenses at it; leaving it as
    // it was proposes nothing, whoever passes through it.
    double cambioSpese_ = 1;
    // The collection expenses the payment proposed, in the account currency,
    // and the figure they were shown as (none: the shown ones come from a
    // stored document, or from a window emptied). While the box shows that
    // figure, a new currency takes them at its rate and decimals, whatever
    // field comes next; expenses typed over them stay.
    struct SpeseProposte {
        std::optional<vb::Currency> inConto;   // none: "Addeb. spese" unchecked, or no payment
        double mostrate = 0;
    };
    std::optional<SpeseProposte> speseProposte_;
    // The payment's expenses `inConto` (none when "Addeb. spese" is
    // unchecked) shown at the document's rate and currency, remembered as
    // proposed.
    void proponiSpeseIncasso(std::optional<vb::Currency> inConto);
    // A new currency or rate: the expenses the payment proposed, left as
    // proposed, at it.
    void convertiSpeseProposte();
    int statoDocCaricato_ = 0;        // "Emessa fattura" as loaded (kept when the list has no such state)
    // A run that saves every document it makes and empties the window after
    // it (deferred and contract invoices): what only the user would read
    // there, and nothing saves, is not filled.
    bool lottoDaSalvare_ = false;
    // The company options as the run read them with its first document, for
    // the type they were read for: the run's documents use them as they stood
    // when it started.
    std::optional<std::pair<QString, DocumentiVendita::OpzioniLette>> opzioniDelLotto_;
    // The window holds the document stored under its key (loaded or saved).
    bool memorizzato_ = false;
    // A stored document as loaded keeps the figures it was issued with (its
    // VAT summary by the rule and decimals that gave them, its stored totals
    // and schedule) while what they come from is as loaded (improntaEmessa_):
    // shown, printed and saved again as they are.
    bool figureEmesse_ = false;
    QString improntaEmessa_;
    // The decimals its kept figures were issued with (none for a document
    // whose figures are not kept): its page, maturities and commission lines
    // take them while the figures are kept, whatever decimals the company or
    // the currency has now.
    std::optional<int> decimaliEmesse_;
    // The exemption flags its kept figures were issued with, where it
    // records them: its page prints its exempt lines, stamps and declaration
    // of intent by them while the figures are kept.
    std::optional<docprint::EsenzioniEmesse> esenzioniEmesse_;
    void tieniFigureEmesse(const documents::DocumentoEmesso &emesso, const QStringList &righe,
                           documents::CodiciIvaRighe &iva);
    // The closing amounts shown at `decimali` (those of the kept figures, or
    // of the moment once they are computed anew), each as the document holds
    // it; the computed ones (stamps, totals, gifts) with `calcolati` only.
    void mostraImportiChiusura(int decimali, bool calcolati);
    // The closing amounts and the exchange rate of the stored document as
    // loaded (a rate of 0 as the 1 shown), and its "Totale Imposta iva" (none
    // for a document not loaded).
    FunzioniComuni::FigureCaricate importiCaricati_;
    std::optional<double> impostaCaricata_;
    void tieniImportiCaricati(const dao::Recordset &testata);
    // A closing amount as the document holds it. One the user types
    // (expenses, down payment): the value loaded while the box shows it at
    // the decimals of the moment (FunzioniComuni::NumeroDaScrivere), else the
    // box's number. One computed (stamps, total, gifts, amount to pay): the
    // value loaded while the figures are kept, else the box's number.
    double importoDigitato(const BoxNumerico *box) const;
    double importoChiusura(const BoxNumerico *box) const;
    // One of the closing amounts the computation writes (stamps, total,
    // gifts, amount to pay).
    bool importoCalcolato(const BoxNumerico *box) const;
    // The exchange rate as the document holds it, as importoDigitato: the
    // rate loaded while the box shows it at the "Decimali per cambi" of the
    // moment, else the box's number. Every figure the rate converts takes it.
    double cambioDigitato() const;
    // The VAT table and the totals of the rows given, with the VAT codes
    // `iva` has read or will read.
    bool calcolaTabellaIva(const QStringList &righe, documents::CodiciIvaRighe &iva);
    void calcolaTotali(const QStringList &righe, documents::CodiciIvaRighe &iva);
    QString improntaFigure() const;
    bool figureMemorizzate();
    // The figures are kept: as loaded, and nothing they come from changed.
    bool figureTenute() const;
    // The decimals of the document's amounts: those its kept figures were
    // stored with while it keeps them, else its currency's (the company's
    // amount decimals without one).
    int decimaliImporti() const;
    std::optional<bool> maturazioneAutomatica_;   // "Maturata" of the commission rows of a first print
    QPointer<frmNote> note_;
    QString annotazioneEntrata_;   // the annotation as the user found it entering the field
    docprint::StatoStampa statoStampa_;
    void abilitaStampa();
    void collegaStampa();
    // The controls the counterparty fills, in its table's order, each with
    // the registry field it takes (found once, at the first leave) and that
    // field's place and type among the columns of `tabellaCampi_` (found
    // again when the table or its columns change).
    struct CampoCopiato {
        QCheckBox *spunta;
        QLineEdit *testo;
        QString campo;
        int colonna = -1;
        QString nomeColonna;   // the field's name as the table spells it
        int tipo = 0;
    };
    QList<CampoCopiato> campiControparte_;
    QString tabellaCampi_;
};
