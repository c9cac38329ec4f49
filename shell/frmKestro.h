#pragma once
// The program's main window: the MDI frame with the menus, the toolbar, the
// active-window label and the status bar. Its load is the start-up road and
// its closing the shut-down. Every menu command is a public handler named
// after its item, which other windows call too (F5 on a code field).
#include "forms.h"
#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class QMdiSubWindow;
namespace ControlloArchivio {
class Lettura;
}

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;

class frmKestro : public QMainWindow, public forms::FinestraPrincipale {
public:
    frmKestro();
    ~frmKestro() override;
    // The main window of the running program (nullptr before it exists).
    static frmKestro *istanza();

    // ---- start-up and shut-down
    // The start-up road: picture, company, password, database, login,
    // parameters, work databases, background. Ends the program
    // (FunzioniComuni::FineProgramma) where the road says so.
    void Form_Load();
    short DurataLogo = 3;                          // seconds of the start-up picture
    // The background picture's file for a screen of that width, or empty.
    static QString SfondoPerLarghezza(int larghezzaPixel);
    // The loaded windows other than the main window, visible or not.
    int FormAperte() const;
    // The company file open for work is being read whole, in steps while the
    // program is idle (ControlloArchivio: when it is due); a damaged page
    // met there is told as at the start, company management opening; a read
    // that cannot go on for another reason says so, the company open.
    bool LetturaInCorso() const { return lettura_ != nullptr; }
    // Milliseconds of each step, and of the pause after it.
    static constexpr int kPassoLettura = 40;
    // The realignment check of a company database against the prototype, run
    // at start-up when set (prototype, database, password); false when it
    // found the database damaged.
    static void ImpostaVerificaVersioneArchivi(std::function<bool(const QString &, const QString &, const QString &)> f);

    // ---- forms::FinestraPrincipale
    QMdiArea *AreaFigli() override;
    QString Caption() const override;
    void ScriviPannello(int pannello, const QString &testo) override;
    void ScriviProgrammaAttivo(const QString &testo) override;
    void GestisciScoll() override;
    QString Pannello(int pannello) const;

    // ---- menus
    QAction *Voce(const QString &nome) const;      // the menu item of that name
    // Enables the items whose windows are registered (forms::RegistraFinestra);
    // a submenu none of whose items is enabled is disabled itself. While no
    // company is open (start-up left none, or company management, the
    // copies or the maintenance closed it) only the commands that need none
    // are enabled: company management, the restore of the company's copy,
    // the saved prints, the windows and the help.
    void AggiornaVoci();

    // The main window opens maximised the first time, then as the user left
    // it ("FinestraPrincipale" of KestroNova.ini in the program folder).
    void MostraComeLasciata();

    QMdiArea *mdiArea;
    QLabel *lblProgrammaAttivo;
    QToolBar *tlbPulsanti;
    QStatusBar *staBarraStato;

#define KN_VOCE(n) void n##_Click() { esegui(QStringLiteral(#n)); }
    // Archivi
    KN_VOCE(mnuClienti) KN_VOCE(mnuFornitori) KN_VOCE(mnuAgenti) KN_VOCE(mnuAnagraficheComuni) KN_VOCE(mnuGruppiCliFor)
    KN_VOCE(MnuDestinazioni) KN_VOCE(mnuDatiDDT) KN_VOCE(mnuBancheClienti) KN_VOCE(mnuZoneSottozone) KN_VOCE(mnuNazioni)
    KN_VOCE(mnuContropartite) KN_VOCE(mnuImportiFissi) KN_VOCE(mnuValute) KN_VOCE(mnuStoricoCambi) KN_VOCE(mnuPagamenti)
    KN_VOCE(mnuContrattiPeriodici) KN_VOCE(mnuCodiciIva)
    // Magazzino
    KN_VOCE(mnuGruppiMerceologici) KN_VOCE(mnuAnagraficaListini) KN_VOCE(mnuLineeProdotto) KN_VOCE(mnuCausaliMagazzino)
    KN_VOCE(mnuArticoli) KN_VOCE(mnuCodiciAggiuntivi) KN_VOCE(mnuPrezziDiListino) KN_VOCE(mnuGenerazioneListini)
    KN_VOCE(mnuVariazioneListini) KN_VOCE(mnuAzzeraListini) KN_VOCE(mnuStampaListini) KN_VOCE(mnuUltimiPrezzi)
    KN_VOCE(mnuInvenduto) KN_VOCE(mnuSottoSopraScorta) KN_VOCE(mnuOrdinatoImpegnato) KN_VOCE(mnuContabileArticoli)
    KN_VOCE(mnuTabellaScorte) KN_VOCE(mnuMovimentiMagazzino) KN_VOCE(mnuVisualizzaMovimenti) KN_VOCE(mnuStampaMovMag)
    KN_VOCE(mnuSchedeArticoli) KN_VOCE(mnuInventario) KN_VOCE(mnuChiusuraComag) KN_VOCE(mnuImportaPrezzi)
    KN_VOCE(mnuImportaArticoliLibrerie) KN_VOCE(mnuImportaArticoliElettricità) KN_VOCE(mnuRicosMagazzino)
    KN_VOCE(mnuAzzeraMagazzino)
    // Ordini
    KN_VOCE(mnuCausaliEvasione) KN_VOCE(mnuOrdineaForn) KN_VOCE(mnuImpegnoCliente) KN_VOCE(mnuOrdiniData)
    KN_VOCE(mnuOrdiniArticolo) KN_VOCE(mnuOrdiniCliFor) KN_VOCE(mnuPortafoglioOrdini) KN_VOCE(mnuCaricoOrdine)
    KN_VOCE(mnuScaricoImpegno) KN_VOCE(mnuDDTImpegno) KN_VOCE(mnuFattImpegno) KN_VOCE(mnuSituazioneOrdImp)
    KN_VOCE(mnuVariazioneLotti) KN_VOCE(mnuAzzeraOrdini)
    // Vendite
    KN_VOCE(mnuDDT) KN_VOCE(mnuFatture) KN_VOCE(mnuFattureAccompagnatorie) KN_VOCE(mnuNoteCredito) KN_VOCE(mnuFatturaDiff)
    KN_VOCE(mnuStampaBrogliaccio) KN_VOCE(mnuScadenzario) KN_VOCE(mnuStampaScadenze) KN_VOCE(mnuEstrattoConto)
    KN_VOCE(mnuDistintaEffetti) KN_VOCE(mnuEmissioneEffetti) KN_VOCE(mnuProvvigioni) KN_VOCE(mnuStampaProvvigioni)
    KN_VOCE(mnuElaborazioneFatture) KN_VOCE(mnuAzzeraVendite) KN_VOCE(mnuManipolazioniDocumenti)
    // Statistiche
    KN_VOCE(mnuStampaStatistiche) KN_VOCE(mnuGraduatoriaClienti) KN_VOCE(mnuFatturatoPerClienti) KN_VOCE(mnuFatturatoAzienda)
    // Diba
    KN_VOCE(mnuCentriLavoro) KN_VOCE(mnuSchedeLavorazione) KN_VOCE(mnuDistinteBasi) KN_VOCE(mnuManipolazioniDiba)
    KN_VOCE(mnuEsplosione) KN_VOCE(mnuValorizzazione) KN_VOCE(mnuCaricoProduzione) KN_VOCE(mnuFabbisogno)
    KN_VOCE(mnuImplosione) KN_VOCE(mnuCopiaDiba) KN_VOCE(mnuSostituzioneComp)
    // Servizi
    KN_VOCE(mnuGestioneStampe) KN_VOCE(mnuGestioneAziende) KN_VOCE(mnuTabellaAzienda) KN_VOCE(mnuParametriAzi)
    KN_VOCE(mnuLogoAzienda) KN_VOCE(mnuBancheAzienda) KN_VOCE(mnuProgressiviNumerazione) KN_VOCE(mnuGestioneCopie)
    KN_VOCE(mnuGestioneUtenti) KN_VOCE(mnuLettoriBcode) KN_VOCE(mnuManutenzioneArchivi) KN_VOCE(mnuSql)
    KN_VOCE(mnuStampeParametriche)
    // Finestre, Help
    KN_VOCE(mnuDisponiH) KN_VOCE(mnuDisponiV) KN_VOCE(mnuSovrapposte)
    KN_VOCE(mnuSommario) KN_VOCE(mnuPannelloControllo) KN_VOCE(mnuInformazioni)
#undef KN_VOCE

    // The program's own help document, or empty when there is none.
    static QString FileGuida();
    // The desktop's settings program, or empty when none is known.
    static QString ProgrammaImpostazioni();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void esegui(const QString &nome);
    void costruisciMenu();
    void costruisciBarre();
    void apriGestioneAziende();
    // The active company opened for work, its user logged in and its
    // parameters loaded; false, the company closed and the user told, when a
    // read meets a damaged page of its file.
    bool apriAziendaAttiva();
    // Whether a company is open now, the menus set for it; its file read
    // whole when due.
    void aggiornaAzienda();
    void seguiAzienda();
    void passoLettura();
    // A damaged page of the company file met by a window the menu opens.
    void aziendaDanneggiata(const QString &titolo);
    // The company closed, its file as it is, and the user told, under `titolo`.
    void chiudiAziendaDanneggiata(const QString &titolo);
    bool Form_QueryUnload();
    void Form_Unload();
    void dispone(Qt::Orientation o);
    void adattaSfondo();
    void aggiornaSottomenu(QMenu *m);
    static QString fileImpostazioni();
    QList<QMenu *> sottomenu_;
    QPixmap sfondo_;
    QHash<QString, QAction *> voci_;
    QHash<QString, QLabel *> pannelli_;
    // The child window whose field wrote the hint the status bar shows
    // (`diFiglio_` while one did, even once it is closed): another child
    // window made active shows its own hint, or none, never that one.
    QPointer<QMdiSubWindow> autoreSuggerimento_;
    bool diFiglio_ = false;
    bool capsLock_ = false, numLock_ = false;
    bool avviato_ = false;
    bool senzaAzienda_ = false;
    QString fileAperto_;   // the company file recorded as this program's (ControlloArchivio::Aperto)
    std::unique_ptr<ControlloArchivio::Lettura> lettura_;
    QTimer passi_;
};
