#pragma once
// What the windows working on the price lists in batch share: the frame of
// the selection filters (article range, merchandise group and sub-group,
// supplier) with their lookups and leave checks, the list-code fields with
// their description, the window's own status bar, OK and cancel, and the run
// that reports an unexpected error and keeps the window open.
#include "ElaborazioneListini.h"
#include "forms.h"
#include <QElapsedTimer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace articles {

// The texts of the filter frame that change from window to window.
struct TestiFiltri {
    const char *da = "Da codice articolo";
    const char *a = "A codice articolo";
    const char *gruppo = "Gruppo Merceol.";
    const char *sottogruppo = "Sottogruppo";
    const char *fornitore = "Fornitore";
    QString suggerimentoDa = QStringLiteral(" Digitare il Codice Articolo di partenza per la stampa. (F4 = Lista)");
    QString suggerimentoA = QStringLiteral(" Digitare il Codice Articolo finale per la stampa. (F4 = Lista)");
    QString suggerimentoGruppo = QStringLiteral(" Digitare il Codice Gruppo Merc. degli articoli da stampare (F4 = Lista)");
    bool collegamenti = true;   // the labels open the lookups
    const char *cornice = "Filtri di selezione";
    const char *etichettaFornitore = "lblForn";
    const char *ok = "cmdOk", *testoOk = "&OK";
    // An unknown article code stays, its description emptied (a beep for the
    // first bound), instead of the message that keeps the focus.
    bool articoloSilenzioso = false;
};

class FinestraListini : public forms::Form {
public:
    FinestraListini(const QString &nome, const QString &caption, const TestiFiltri &testi, const char *annulla = "cmdAnnulla");

    QGroupBox *fraFiltri;
    QLineEdit *txtDaCodiceArticolo, *txtDaDescrizioneArticolo, *txtACodiceArticolo, *txtADescrizioneArticolo;
    QLineEdit *txtCodiceGruppo, *txtDescrizioneGruppo, *txtCodiceSottogruppo, *txtDescrizioneSottogruppo;
    QLineEdit *txtCodiceFornitore, *txtRagioneSocialeFornitore;
    QPushButton *cmdOk, *cmdAnnulla;
    QStatusBar *stbStato;
    QLabel *stbPannello;

    // The filters as typed, trimmed in place; empty article bounds written
    // into the fields as the run will use them.
    FiltriArticoli Filtri(bool limiti = true);

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    // The window's own frames above the filters.
    void Aggiungi(QWidget *sopra);
    // A list code field and its description: lookup "L", the code formatted
    // "00" and sought when it is left.
    void ImpostaListino(QLineEdit *codice, QLineEdit *descrizione, QLabel *etichetta, const QString &suggerimento);
    // The code field and description pair as one row of a grid.
    QLineEdit *CampoConDescrizione(QWidget *genitore, const char *codice, int lunghezza, const char *descrizione, QLineEdit **des);
public:
    // The frames of the price and discount operations and of the rounding
    // (`voci` price operations; the value a 3-decimal field or a plain one).
    QComboBox *cmbArrotonda = nullptr, *cmbAuDiPr = nullptr, *cmbVarSc1 = nullptr, *cmbVarSc2 = nullptr;
    QLineEdit *txtVarPrezzo = nullptr, *txtSconto1 = nullptr, *txtSconto2 = nullptr;
    QLabel *lblPercPrezzi = nullptr;
    QGroupBox *CreaArrotondamento(QWidget *genitore, const QString &suggerimento);
    QWidget *CreaOperazioni(QWidget *genitore, int voci, bool decimali3);
    OperazioniListino Operazioni() const;

protected:
    // The tab order: `primi`, then the filters and the buttons.
    void OrdineTab(const QList<QWidget *> &primi);
    // The drop-down lists.
    static QComboBox *Combo(QWidget *genitore, const char *nome, const QStringList &voci, int indice, const QString &suggerimento);

    // The article range: true unless two filled bounds are out of order (in
    // the engine's order), which the user is told, the focus on the upper one.
    bool LimitiInOrdine(const FiltriArticoli &filtri);
    // A refused check: beep, the message (exclamation, the window's caption
    // unless the refusal names a title), the focus to its field.
    void Rifiuta(const Rifiuto &r);
    // Runs `lavoro` with the hourglass and the progress in the status bar;
    // an engine error shows "Errore non gestito. Codice: " and the number,
    // and answers nothing (the run rolled back, the window stays open).
    std::optional<int> Esegui(const std::function<int(const Avanzamento &)> &lavoro);
    void Stato(const QString &testo);

private:
    void convalidaArticolo(QLineEdit *codice, QLineEdit *descrizione, bool primo);
    void convalidaGruppo();
    void convalidaSottogruppo();
    void convalidaFornitore();
    bool rifiutaCampo(QLineEdit *campo, const QString &testo, const QString &titolo, bool svuota = false);
    QElapsedTimer ultimoStato_;
    bool articoloSilenzioso_ = false;
    QWidget *centro_ = nullptr;
};

} // namespace articles
