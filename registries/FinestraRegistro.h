#pragma once
// The registry window: one record of a table at a time, chosen by its key.
// Key mode (only the key, its companion and the step buttons enabled) and
// data mode (the record loaded, the key locked); the first data field is the
// gate that loads the record typed in the key. Save and clear (cmdNuovo,
// Enter), delete (cmdCancella, Esc), restore, step to the previous or next
// record with the save question, the listing (cmdStampa), the
// Yes/No/Cancel question on closing.
//
// A window is a declaration (DefinizioneRegistro: names, table, field
// table, lookup, texts) plus the few overrides its rules need. The record
// work goes through RecordRegistro; deletes are refused while other
// archives name the code (Riferimenti).
#include "FinestraRecord.h"
#include "Listato.h"
#include "ModFormattazioneCampiCodici.h"
#include "RecordRegistro.h"
#include "Riferimenti.h"
#include "Testi.h"
#include "common/Testi.h"
#include <QPoint>
#include <memory>
#include <optional>

namespace ModFormattazioneCampi { class ModiFinestra; }

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace registries {

// The messages that differ from one registry window to another, followed by
// the error number where they end in "Codice:".
struct TestiRegistro {
    QString erroreCaricamento = QString(Testi::kErroreCodiceAttaccato);
    QString erroreSalvataggio = QString(FunzioniComuni::Testi::kErroreNonGestitoCodice);
    QString erroreRipristino = QString(Testi::kErroreCodiceAttaccato);
    QString erroreCancellazione = QString(Testi::kErroreCancellazione) + QLatin1Char('\r') + QString(FunzioniComuni::Testi::kErroreNonGestitoCodice);
};

struct DefinizioneRegistro {
    QString nome = {};                         // the window's name ("frmNazioni")
    QString caption = {};                      // "Nazioni"
    QString programma = {};                    // the main window's program title while active (" Anagrafica nazioni")
    QString tabella = {};                      // "Nazioni"
    // The fields: the key rows first (`chiave`, one to three, in the key's
    // order), then the first data field (the gate), then the others.
    QVector<FunzioniComuni::Campo> campi = {};
    ModFormattazioneCampi::MetodoRicerca ricerca = {};   // F4 and the label's click on the key; none: no list
    QString voceMenuChiave = {};               // F5 in the key: the main window's item; none: F5 does nothing
    QString maschera = {};                     // numeric codes: digits only, zero-padded at the gate ("000")
    bool scorrimento = true;              // cmdPre and cmdSuc
    bool chiediConChiaveVuota = false;    // the save question also with a blank key (closing, stepping)
    bool chiaveDopoListato = false;       // the focus back on the key after every listing, not only after an error
    bool sfondo = false;                  // the fields in the scrolling panel vsSfondo
    std::optional<QPoint> posizione = {};      // a fixed place (twips) instead of the cascade of child windows
    // The order Tab visits the fields (control names). The rows are laid in
    // it too, so that Tab reads the window from top to bottom: the rows of a
    // frame, and the frames, in that order; a row it does not name stays
    // after the row before it in its frame. None: the rows of `campi` as given.
    QStringList ordine = {};
    bool centrata = false;                // a dialog of its own, in the middle of the screen
    TestiRegistro testi = {};
};

class FinestraRegistro : public FinestraRecord {
public:
    QPushButton *cmdPre, *cmdSuc, *cmdRipristina, *cmdNuovo, *cmdCancella, *cmdStampa;
    QGroupBox *Frame1;                    // the key fields and the first data field
    QLabel *lblCod, *lblDes;

    // Members other windows call by name (ChiediSalvataggio).
    bool Verifica_campi_obbligatori() override;
    bool Salva_Record() override;
    virtual void Azzera_Campi();
    virtual void Localizza_Record();

    void cmdNuovo_Click();
    void cmdCancella_Click();
    void cmdRipristina_Click();
    void cmdPre_Click() { passo(false); }
    void cmdSuc_Click() { passo(true); }
    virtual void cmdStampa_Click();
    // The scrolling panel follows the focus.
    void Form_KeyDown(int &keyCode, int shift) override;

    const DefinizioneRegistro &Definizione() const { return def_; }
    // The key part `i` and the first data field.
    QLineEdit *CampoChiave(int i = 0) const;
    QWidget *PrimoDato() const;
    // The key sought and saved: by default the key fields as typed
    // (TestiChiave); a window whose key has parts of its own (a record type
    // chosen with options) gives them here.
    virtual Chiave ChiaveDigitata() const { return TestiChiave(); }
    // The key fields: each part trimmed, text codes in upper case.
    Chiave TestiChiave() const;
    // The controls of the field rows as they are laid, from top to bottom.
    const QStringList &Disposti() const { return disposti_; }

    ~FinestraRegistro() override;

protected:
    // Rows and frames close together, as a maximised window needs to show
    // its fields without scrolling: the frames' rows without room between
    // them, narrow side margins, the frames two pixels apart.
    void righeRavvicinate();
    explicit FinestraRegistro(DefinizioneRegistro definizione);

    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool chiediAllaChiusura() const override;

    // --- What a window may change
    // True when the key counts as not typed: its first part blank (zero for a numeric code).
    virtual bool chiaveVuota() const;
    // The gate's own check of a typed key, after the blank check: false
    // (having told the user) sends the focus back to the key.
    virtual bool verificaChiave() { return true; }
    // The key part the focus goes back to when the gate refuses the key.
    virtual QLineEdit *chiaveRifiutata() const { return CampoChiave(0); }
    // A new record: the table's defaults are set; further ones here.
    virtual void nuovoRecord() {}
    // The key reached by a step, shown in the key fields.
    virtual void mostraChiave(const Chiave &chiave);
    // The field table read from the record found (a window may keep some of
    // its texts for after its own reads).
    virtual void leggiCampi(dao::Recordset &rs) { campi_.Leggi(rs); }
    // Reading and writing beyond the field table. The reads run inside the
    // load's transaction, so what goes with the record (what
    // insiemeDaSalvare compares) is read there, as one version with it; no
    // question is asked there. The writes run inside the save's transaction
    // and may touch other tables.
    virtual void leggiRecord(dao::Recordset &rs) { Q_UNUSED(rs); }
    virtual void scriviRecord(dao::Recordset &rs) { Q_UNUSED(rs); }
    // What the save writes besides the record and compares, in its
    // transaction, with what the window loaded (RecordRegistro::Insieme).
    virtual RecordRegistro::Insieme insiemeDaSalvare() { return {}; }
    // The window's refresh after a load (found or new), its transaction
    // over: the descriptions of the codes, the messages.
    virtual void dopoCaricamento() {}
    // After a save by cmdNuovo, before the window is cleared.
    virtual void dopoSalvataggio() {}
    // After the window is cleared (Azzera_Campi): its blank state beyond the field table.
    virtual void dopoAzzeramento() {}
    // What the window holds for the record shown beside its fields (an entry
    // line and the row brought back into it, a grid's rows as loaded, stamp
    // rows, figures kept as stored, pending values): emptied here by every
    // load of a record (a key typed, a step, "Ripristina", a record found or
    // new) before anything is read, and by every clearing of the window, so
    // that nothing of one record reaches another. A window adds its own
    // state here, never beside it.
    virtual void svuotaStatoRecord() {}
    // The table the window edits, chosen before it loads (one window over two tables of one layout).
    void impostaTabella(const QString &tabella) { def_.tabella = tabella; }
    // Checks after the mandatory fields (each one tells the user).
    virtual bool verificheProprie() { return true; }
    // What stops the delete of the record of `chiave`: by default the first
    // archive that names the code (Riferimenti); a window whose records have
    // rows hanging from them (a zone's sub-zones) looks for those first, and
    // one whose delete leaves the record (an article's stock layers) finds
    // nothing. Asked before the question, and again inside the delete's
    // transaction after "Sì": it only reads, and tells nothing.
    virtual Impedimento impedimentoCancellazione(const Chiave &chiave);
    // The listing of cmdStampa; none hides the button. listatoBase() gives
    // the usual frame and messages for the window's table.
    virtual std::optional<Listato> listato() { return std::nullopt; }
    Listato listatoBase() const;
    // The record reached by a step (a window whose record is a group of rows
    // steps over the group's rows); engine errors reach the caller.
    virtual std::optional<Chiave> passa(RecordRegistro::Passo passo) { return servizio_->Passa(passo); }
    // The delete of the record after the question, inside the transaction in
    // which impedimentoCancellazione found nothing; a window that removes more
    // than the record does it here, in that transaction. What it gives back
    // stops the delete: everything is rolled back, then the user is told.
    // Engine errors reach the caller.
    virtual Impedimento cancellaRecord(const Chiave &chiave)
    {
        servizio_->Cancella(chiave);
        return {};
    }

    // Key mode and data mode over the key parts and the first data field;
    // key mode enables the listing too. A window whose key mode enables
    // more (or whose listing depends on a window at hand) says so here.
    virtual void modalitaChiave();
    void modalitaDati();
    // The key enabled, white, with the focus: back to key mode.
    void tornaAllaChiave();
    void primoDato_GotFocus();
    void primoDato_LostFocus();
    // Key mode for the key part `parte` taking the focus: the modes, its hint, the focus look.
    void campoChiave_GotFocus(int parte);
    // The status-bar hints of the step buttons.
    void suggerimentiPassi(const QString &precedente, const QString &successivo);
    // A control under the fields, in the frame `cornice` when it names one;
    // Tab reaches it where it stands (as it does a frame added after another).
    void aggiungi(QWidget *controllo, const QString &cornice = {});
    // A frame of its own among the frames of the fields, just after the frame `dopo`.
    void aggiungiDopo(QWidget *cornice, const QString &dopo);
    // Tab visits the fields as they stand: the frames in the order they are
    // laid (down a column, then down the next), the controls of each frame
    // line by line; what the window adds after its rows (option frames)
    // where it stands, not at the end. The window's fields are chained so
    // once laid; a window that lays more of its own chains them again, one
    // that names its own order gives it after.
    void catenaComeDisposta();

    std::unique_ptr<RecordRegistro> servizio_;

private:
    ModFormattazioneCampi::ModiFinestra &modi();
    void passo(bool avanti);
    // The fields of the record loaded that hold what their type cannot hold
    // (stored before writes were checked), in the record's order.
    QStringList campiNonValidi(const dao::Recordset &rs);
    // Those fields: named to the user and shown empty.
    void mostraNonValidi(const QStringList &campi);
    // The key fields as TestiChiave gives them (trimmed, upper case).
    void normalizzaChiave();
    const FunzioniComuni::Campo &rigaPrimoDato() const;
    // The rows below the first frame in the order they are laid (`ordine`).
    QVector<const FunzioniComuni::Campo *> inOrdine(const QVector<const FunzioniComuni::Campo *> &righe) const;

    DefinizioneRegistro def_;
    QVector<const FunzioniComuni::Campo *> chiave_;
    // The key and data modes over the window's controls, worked out at the first change.
    std::unique_ptr<ModFormattazioneCampi::ModiFinestra> modi_;
    QStringList disposti_;
    // The fields whose type a stored value may not fit (a text fits any),
    // by place and name, and the recordset they were found in: found again
    // in another recordset, or when a name is no longer where it was.
    std::weak_ptr<dao::RecordsetImpl> verificato_;
    QVector<QPair<int, QString>> daVerificare_;
};

} // namespace registries
