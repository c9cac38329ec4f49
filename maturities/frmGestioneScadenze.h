#pragma once
// "Gestione Scadenze": the maturities ledger. Lists "Scadenziario" by a
// filter with its eleven totals, and works on the selected rows: new, edit,
// duplicate, delete, pay, unpaid, copy, a document's maturities, filter and
// show all. Each grid row keeps the exact number of its maturity, and every
// command finds the maturity by it.
#include "PadreEffetto.h"
#include "Scadenzario.h"
#include "forms.h"
#include "daoerror.h"
#include <QAbstractTableModel>
#include <functional>
#include <optional>

class QFrame;
class frmEffetto;
class QLineEdit;
class QScrollArea;
class QGroupBox;
class QPushButton;
class QTableView;

// The grid's rows: each row's maturity, whose sixteen texts are made when
// the row is first shown or asked for.
class ModelloScadenzario : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(righe_.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 16; }
    QVariant data(const QModelIndex &i, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override;

    void Svuota();
    void Aggiungi(QVector<FunzioniComuni::Scadenza> righe);
    // The grid emptied and filled with the rows `leggi` gives, each kept as
    // it comes; when `leggi` fails the grid stays empty.
    using Riempi = std::function<void(FunzioniComuni::Scadenza &&)>;
    void Ricarica(const std::function<void(const Riempi &)> &leggi);
    // Replaces the row of that number, or appends it; its place.
    int Metti(const FunzioniComuni::Scadenza &s);
    void Sostituisci(int riga, const FunzioniComuni::Scadenza &s);
    void Togli(int riga);
    long Numero(int riga) const { return riga >= 0 && riga < rowCount() ? righe_[size_t(riga)].numero : 0; }
    QString Testo(int riga, int colonna) const { return testi(riga).value(colonna); }

private:
    // What the texts of a row are made from, and nothing more: fifty
    // thousand rows stay small.
    struct Riga {
        Riga() = default;
        explicit Riga(FunzioniComuni::Scadenza &&s, QStringList testi = {});
        FunzioniComuni::Scadenza scadenza() const;   // the fields above, the others at their defaults
        long numero = 0, numeroDocumento = 0;
        QString tipoEffetto, tipo, codice, ragioneSociale, valuta, serie;
        QDate dataScadenza, dataDocumento;
        vb::Currency importo, pagato;
        bool distinta = false, emesso = false, sospeso = false, insoluto = false;
        int flagUnificata = 0;
        mutable QStringList testi;   // empty until asked for
    };
    // The rows in blocks of a fixed size: a row is written once where it
    // stays, and fifty thousand rows are not moved again each time the
    // storage grows.
    class Righe {
    public:
        size_t size() const { return n_; }
        Riga &operator[](size_t i) { return blocchi_[i / kBlocco][i % kBlocco]; }
        const Riga &operator[](size_t i) const { return blocchi_[i / kBlocco][i % kBlocco]; }
        void push_back(Riga &&r);
        void erase(size_t i);
        void clear();
    private:
        static constexpr size_t kBlocco = 256;
        std::vector<std::vector<Riga>> blocchi_;
        size_t n_ = 0;
    };
    const QStringList &testi(int riga) const;
    Righe righe_;
    // The currencies of the rows loaded since the grid was last emptied.
    mutable Scadenze::ValuteRighe valute_;
};

class frmGestioneScadenze : public forms::Form, public FunzioniComuni::PadreEffetto {
public:
    frmGestioneScadenze();

    // The filter, kept while the window lives ("Annulla": the dialog was cancelled).
    QString FiltroTipo, FiltroCliFor;
    QDate FiltroDaData, FiltroAData;
    int FiltroStatoScadenze = 0;

    QFrame *pnlControlli;
    QScrollArea *vsSfondo;
    QPushButton *cmdEsci, *cmdFiltra, *cmdTutte, *cmdGeneraScadenze;
    QLineEdit *txtSaldoScadenze;
    QGroupBox *fraScadenze;
    QTableView *vsScadenze;
    QPushButton *cmdIns, *cmdVar, *cmdDuplica, *cmdCanc, *cmdPagaScadenza, *cmdInsoluta, *cmdUnifica, *cmdCopia;
    QLineEdit *txtTotaleAttive, *txtScadutoAttive, *txtResiduoAttive;
    QLineEdit *txtTotalePassive, *txtScadutoPassive, *txtResiduoPassive;
    QLineEdit *txtTotaleScadenze, *txtTotaleRB, *txtNumeroRB, *txtTotaleTR, *txtNumeroTR;

    // FunzioniComuni::PadreEffetto
    void InserisciRigo(const FunzioniComuni::Scadenza &riga) override;
    void AggiornaTotali(const QString &segno, const FunzioniComuni::Scadenza &riga) override;

    // The row's texts into the grid: at `posizione` in place of the row
    // there, else at the end; scrolled into view, selected on request.
    void Aggiungi_rigo_griglia(const FunzioniComuni::Scadenza &riga, std::optional<int> posizione = {},
                               bool seleziona = false);
    // The sixteen columns, their widths and font, and no rows.
    void ImpostaGriglia();
    // The widths (twips) of the list's frame and grid for a background
    // panel that wide.
    static std::pair<int, int> Larghezze(int pannello);
    void AzzeraTotali();
    void MostraTotali();
    bool Carica_parametri_predefiniti();
    void CaricaListaScadenze(const Scadenze::FiltroScadenze &filtro = {});
    const Scadenze::TotaliScadenzario &Totali() const { return totali_; }
    ModelloScadenzario &Modello() { return modello_; }

    void cmdIns_Click();
    void VariaScadenza();
    void vsScadenze_DblClick();
    void cmdDuplica_Click();
    void cmdCanc_Click();
    void cmdPagaScadenza_Click();
    void cmdInsoluta_Click();
    void cmdUnifica_Click();
    void cmdCopia_Click();
    void cmdGeneraScadenze_Click();
    void cmdFiltra_Click();
    void cmdTutte_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &cancel) override;
    void Form_KeyDown(int &keyCode, int shift) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    long numeroCorrente() const;
    QList<int> righeSelezionate() const;   // in the order of the selection
    void ultimaCorrente();
    // The maturity of that number, with the hourglass while it is read; not
    // found: a beep; an error: a beep and the message `errore` makes of it.
    std::optional<FunzioniComuni::Scadenza> cerca(long numero, const QString &errore);
    std::optional<FunzioniComuni::Scadenza> cerca(long numero,
                                                  const std::function<QString(const dao::DaoError &)> &errore);
    void apriInEditor(const std::optional<FunzioniComuni::Scadenza> &riga);
    // The editor given the next maturity number; when it cannot be read the
    // editor is closed and the error shown (by `errore`, or as unhandled).
    bool numeroNuovo(frmEffetto *effetto, const std::function<void(const dao::DaoError &)> &errore = {});
    // The editor's copy of a bill made a bill no list holds: not presented
    // (the presentation rule then unticks "Emesso/Stampato" of a bank bill,
    // which outside a list is unpaid) and not emitted, whatever its type.
    static void fuoriDaOgniDistinta(frmEffetto *effetto);

    ModelloScadenzario modello_;
    Scadenze::TotaliScadenzario totali_;
    int chiamateTotali_ = 0;
};
