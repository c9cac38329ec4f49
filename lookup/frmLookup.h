#pragma once
// The list window of the lookup server: it opens the company database, runs
// one statement, shows its records and hands back the key of the row the
// user chooses (or asks the caller to show its filter dialog again).
#include "Istruzione.h"
#include "dao.h"
#include "forms.h"

class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class RigheLookup;

class frmLookup : public forms::Form {
public:
    frmLookup();

    QTabWidget *tabLookUp;
    QTableView *vsGriglia;
    QPlainTextEdit *txtSQL;
    QWidget *Picture1;
    QPushButton *cmdOk;
    QPushButton *cmdAnnulla;
    QPushButton *cmdFiltra;
    QStatusBar *stbStato;

    // 1-based column of the key; empty or 0 is column 1.
    vb::Variant ColonnaCodice;
    // The result: Empty until a command sets it; the key of the chosen row
    // after OK ("" with no row chosen); "Riattiva filtri" after the filter button.
    vb::Variant ChiaveSelezionata;

    // Opens the database, read-only; a failure throws to the caller.
    bool ApriArchivi(const QString &NomeDBInt, const QString &PasswordDB = {});
    // The statement to run; the SQL tab shows it with its values written in.
    void ImpostaIstruzione(const modRicerca::Istruzione &istruzione);
    // "Esegui", "OK", "Filtra", "Chiudi"; any other text does nothing.
    void Esegui_Comando_Form(const QString &avar_Comando);
    void EseguiQuery();
    // Opens the statement, to be read once from its first record on; true
    // when it holds a record. A statement the engine refuses is reported and
    // gives false.
    bool CaricaDati(dao::Recordset &rs, const modRicerca::Istruzione &Istruzioni_sql);
    // Enter chooses the current row, Escape closes; both keys are spent.
    static void KeyPress_Form(frmLookup &FormAttiva, QWidget *CampoChiave, int &KeyAscii, bool FormOkCancel);
    static void CentraForm(QWidget &FormAttiva);

    RigheLookup *Righe() const { return righe_; }
    // More than this many records: the user is asked whether to see only these.
    static constexpr int MassimoRecord = 2000;

protected:
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;
    void showEvent(QShowEvent *e) override;

private:
    void riportaErrore(const dao::DaoError &e);
    // Every column as wide as its heading and its values.
    void adattaColonne();
    void ordina(int colonna);

    dao::Database db_;
    modRicerca::Istruzione istruzione_;
    RigheLookup *righe_;
    int colonnaOrdinata_ = -1;
    Qt::SortOrder verso_ = Qt::AscendingOrder;
};
