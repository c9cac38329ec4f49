/*
 * Runs the resets, the warehouse rebuild and the compactions of the company archives from one
 * window that changes its look with the mode. Loading turns VariabiliGlobali::OperazioneArchivi
 * into modo_, and the table row of that mode gives the caption, the one frame to show and the
 * explanation. OK collects boxes and dates into a Scelte value, asks for consent, calls
 * PreparaArchivi and then hands the work to AzzeraArchivi::Esegui. Once PreparaArchivi has
 * succeeded, a declined compaction, a DaoError from Esegui and a normal end each go through
 * ArchiviAzienda::Riapri, so a new exit added after that point needs the same call.
 */
#include "frmAzzeraArchivi.h"
#include "ArchiviAzienda.h"
#include "Contesto.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniFinestre.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "dao.h"
#include "prompter.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using AzzeraArchivi::Modo;

namespace {

QGroupBox *cornice(QWidget *parent, const char *nome, const QString &titolo)
{
    auto *g = new QGroupBox(titolo, parent);
    g->setObjectName(QLatin1String(nome));
    // Built with the group box as its parent, the layout becomes the box's own. casella and
    // dataConEtichetta reach it later through layout(), so a frame has to come from this function
    // before anything is put in it.
    new QVBoxLayout(g);
    return g;
}

// Adds a check box under those already in the frame, so the order of the calls is the order on
// screen. The frame owns the box; the pointer returned is for reading its state later.
QCheckBox *casella(QGroupBox *cornice, const char *nome, const QString &testo)
{
    auto *c = new QCheckBox(testo, cornice);
    c->setObjectName(QLatin1String(nome));
    cornice->layout()->addWidget(c);
    return c;
}

// How each mode lays the window out: caption, frame shown, text of the explanation.
struct Disposizione {
    Modo modo;
    // A UTF-16 literal closed by a null character, which QString::fromUtf16 needs because no
    // length is passed to it.
    const char16_t *caption;
    // For example 2 is fraAzzVendite and 5 is fraSelezioni2 in Form_Load's cornici array.
    // Reordering that array means renumbering the table as well.
    int cornice;                 // index in the frames, in the order of frmAzzeraArchivi's members
    const char16_t *eliminaTutto;   // caption of chkEliminaTutto, nullptr to hide it
    const char16_t *messaggio;
};

// Five compactions share frame 4 with its single limit date, while CompattaDdt has frame 5 with
// two dates. Only the rows for orders and commitments carry a text for chkEliminaTutto.
// Modo::Nessuno has no row, so for it the search in Form_Load changes nothing.
const Disposizione kDisposizioni[] = {
    {Modo::AzzeraMagazzino, u"Azzeramento magazzino", 0, nullptr,
     u"La procedura consente l'azzeramento dei dati della gestione del magazzino."},
    {Modo::AzzeraVendite, u"Azzeramento vendite", 2, nullptr,
     u"La procedura consente l'azzeramento dei dati della gestione delle vendite."},
    {Modo::AzzeraOrdini, u"Azzeramento ordini/impegni", 1, nullptr,
     u"La procedura consente l'azzeramento degli ordini/impegni e l'eliminazione dei loro movimenti di magazzino."},
    {Modo::RicostruisciMagazzino, u"Ricostruzione magazzino", 3, nullptr,
     u"La procedura consente la ricostruzione della situazione del magazzino partendo dai movimenti di magazzino."},
    {Modo::CompattaMovmag, u"Compattamento movimenti magazzino", 4, nullptr,
     u"Il compattamento scarica i movimenti di magazzino per i quali la data di registrazione risulta inferiore o "
     u"uguale a quella sopra specificata ed aggiorna i progressivi di magazzino all'ultimo scarico."},
    {Modo::CompattaOrdini, u"Compattamento ordini", 4, u"Elimina TUTTI gli ordini fino a data",
     u"Il compattamento elimina tutti gli ordini totalmente evasi fino alla data indicata."},
    {Modo::CompattaImpegni, u"Compattamento impegni", 4, u"Elimina TUTTI gli impegni fino a data",
     u"Il compattamento elimina tutti gli impegni totalmente evasi fino alla data indicata."},
    {Modo::CompattaProvvigioni, u"Compattamento provvigioni", 4, nullptr,
     u"Il compattamento elimina le provvigioni per le quali risultano incoerenze e quelle stampate in definitiva con "
     u"data DOCUMENTO DI APPARTENENZA minore o uguale alla data limite sopra indicata."},
    {Modo::CompattaDdt, u"Compattamento D.d.T.", 5, nullptr,
     u"Il compattamento elimina i D.d.T. per i quali risultano incoerenze e quelli già fatturati o da fatturare fino "
     u"alla data voluta."},
    {Modo::CompattaFatture, u"Compattamento fatture", 4, nullptr, u"Il compattamento elimina le fatture fino alla data voluta."},
};

// The date of a masked field; invalid when empty or no date.
QDate dataDi(const QLineEdit *campo)
{
    // An impossible date such as 31/02/2024 gives the same invalid QDate as an empty field, so
    // callers need a single isValid() test for both.
    return QDate::fromString(campo->displayText(), u"dd/MM/yyyy"_s);
}

} // namespace

// Creates the controls of all the modes at once; which of them are seen is settled in Form_Load,
// when the mode is known. Until then modo_ is Modo::Nessuno.
frmAzzeraArchivi::frmAzzeraArchivi() : Form(u"frmAzzeraArchivi"_s)
{
    setCaption(u"Azzeramento archivi"_s);
    fraAzzMagazzino = cornice(this, "fraAzzMagazzino", QString());
    chkAzzeraContabile = casella(fraAzzMagazzino, "chkAzzeraContabile", u"Azzeramento contabile articoli"_s);
    chkCancellaMag = casella(fraAzzMagazzino, "chkCancellaMag", u"Canc. Movimenti Magazzino/D.d.T./Fatture"_s);
    fraAzzOrdini = cornice(this, "fraAzzOrdini", QString());
    chkAzzeraImpegni = casella(fraAzzOrdini, "chkAzzeraImpegni", u"Azzeramento impegni"_s);
    chkAzzeraOrdini = casella(fraAzzOrdini, "chkAzzeraOrdini", u"Azzeramento ordini"_s);
    fraAzzVendite = cornice(this, "fraAzzVendite", QString());
    chkAzzeraScadenze = casella(fraAzzVendite, "chkAzzeraScadenze", u"Azzeramento scadenze"_s);
    chkAzzeraProvvigioni = casella(fraAzzVendite, "chkAzzeraProvvigioni", u"Azzeramento provvigioni"_s);
    fraRicosMagazzino = cornice(this, "fraRicosMagazzino", QString());
    chkRicosConArt = casella(fraRicosMagazzino, "chkRicosConArt", u"Ricostruzione dati contabili articoli"_s);

    // Puts a label and a date field on one row and stores the field in txtDataLim at the given
    // index, so index 3 gives the object name txtDataLim(3). The cast is needed because addLayout
    // belongs to QBoxLayout and not to QLayout, and it holds because cornice installs a
    // QVBoxLayout.
    auto dataConEtichetta = [this](QGroupBox *g, int indice, const QString &etichetta) {
        txtDataLim[indice] = shell::campoData(g, u"txtDataLim(%1)"_s.arg(indice));
        auto *riga = new QHBoxLayout;
        // The temporary byte array behind constData() lives until the end of this statement, so
        // the pointer is good for this call and must not be kept after it.
        riga->addWidget(shell::etichetta(g, QStringLiteral("lblDataLim(%1)").arg(indice).toLatin1().constData(), etichetta));
        riga->addWidget(txtDataLim[indice]);
        riga->addStretch();
        static_cast<QVBoxLayout *>(g->layout())->addLayout(riga);
    };
    fraSelezioni1 = cornice(this, "fraSelezioni1", u"Selezioni"_s);
    // Index 3 is the limit of the single-date compactions, 0 and 1 those of the D.d.T. Slot 2
    // stays null from its initializer, so a loop over the whole array must skip it.
    dataConEtichetta(fraSelezioni1, 3, u"Data limite"_s);
    // This caption is the one for orders; Form_Load puts the text of the mode's row in its place,
    // which for CompattaImpegni speaks of commitments.
    chkEliminaTutto = casella(fraSelezioni1, "chkEliminaTutto", u"Elimina TUTTI gli ordini fino a data"_s);
    fraSelezioni2 = cornice(this, "fraSelezioni2", u"Selezioni"_s);
    dataConEtichetta(fraSelezioni2, 0, u"Data limite per D.d.T. fatturati"_s);
    dataConEtichetta(fraSelezioni2, 1, u"Data limite per D.d.T. non fatturati"_s);

    pnlMessaggi = shell::etichetta(this, "pnlMessaggi", QString());
    pnlMessaggi->setWordWrap(true);
    pnlMessaggi->setFrameShape(QFrame::Panel);
    pnlMessaggi->setFrameShadow(QFrame::Sunken);
    pnlMessaggi->setMinimumHeight(60);
    stbStato = new QStatusBar(this);
    stbStato->setObjectName(u"stbStato"_s);
    stbStato->setSizeGripEnabled(false);
    // A label of its own keeps the progress text until it is cleared, and the stretch of 1 gives
    // it the free width of the bar.
    pannello1_ = new QLabel(stbStato);
    pannello1_->setObjectName(u"stbStato(1)"_s);
    stbStato->addWidget(pannello1_, 1);
    cmdOk = shell::pulsante(this, "cmdOk", u"OK"_s, [this] { cmdOk_Click(); });
    forms::ComandoUnaVolta(cmdOk);   // once per press
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", u"Annulla"_s, [this] { cmdAnnulla_Click(); });

    auto *v = new QVBoxLayout(this);
    // The six frames are stacked in one column. A hidden widget takes no room in a box layout, so
    // the single visible frame closes up against the explanation below it.
    for (QGroupBox *g : {fraAzzMagazzino, fraAzzOrdini, fraAzzVendite, fraRicosMagazzino, fraSelezioni1, fraSelezioni2})
        v->addWidget(g);
    v->addWidget(pnlMessaggi);
    v->addLayout(shell::pulsantiADestra({cmdOk, cmdAnnulla}));
    v->addWidget(stbStato);
    setMinimumWidth(460);
}

// The global is read once here. From then on modo_ decides the checks and the work, so a later
// change of OperazioneArchivi does not touch a window already loaded.
void frmAzzeraArchivi::Form_Load()
{
    modo_ = AzzeraArchivi::ModoDa(VariabiliGlobali::OperazioneArchivi);
    // The positions here are the numbers in the cornice column of kDisposizioni.
    QGroupBox *cornici[] = {fraAzzMagazzino, fraAzzOrdini, fraAzzVendite, fraRicosMagazzino, fraSelezioni1, fraSelezioni2};
    for (const Disposizione &d : kDisposizioni) {
        if (d.modo != modo_)
            continue;
        setCaption(QString::fromUtf16(d.caption));
        // With CompattaDdt, whose index is 5, the frames 0 to 4 are hidden and fraSelezioni2 is
        // shown.
        for (int i = 0; i < int(std::size(cornici)); ++i)
            cornici[i]->setVisible(i == d.cornice);
        // The visibility set here also counts in scelte(), which ignores the tick of a hidden box.
        chkEliminaTutto->setVisible(d.eliminaTutto != nullptr);
        if (d.eliminaTutto)
            chkEliminaTutto->setText(QString::fromUtf16(d.eliminaTutto));
        pnlMessaggi->setText(QString::fromUtf16(d.messaggio));
    }
    shell::centra(this);
}

QString frmAzzeraArchivi::Pannello1() const { return pannello1_->text(); }

// Reads the controls whatever the mode, those of hidden frames included. Dates may come out
// invalid: limitiAccettati must have passed before a compaction uses them.
AzzeraArchivi::Scelte frmAzzeraArchivi::scelte() const
{
    AzzeraArchivi::Scelte s;
    s.azzeraContabile = chkAzzeraContabile->isChecked();
    s.cancellaMag = chkCancellaMag->isChecked();
    s.azzeraImpegni = chkAzzeraImpegni->isChecked();
    s.azzeraOrdini = chkAzzeraOrdini->isChecked();
    s.azzeraScadenze = chkAzzeraScadenze->isChecked();
    s.azzeraProvvigioni = chkAzzeraProvvigioni->isChecked();
    s.ricostruisci = chkRicosConArt->isChecked();
    // isVisibleTo(this) asks whether the box would show together with the window, so it is false
    // when the box or its frame has been hidden. A tick then never counts in a mode that does not
    // offer the choice.
    s.eliminaTutto = chkEliminaTutto->isVisibleTo(this) && chkEliminaTutto->isChecked();
    s.limite = dataDi(txtDataLim[3]);
    s.limiteFatturati = dataDi(txtDataLim[0]);
    s.limiteNonFatturati = dataDi(txtDataLim[1]);
    return s;
}

void frmAzzeraArchivi::avviso(const QString &testo, int stile, const QString &titolo)
{
    forms::Beep();
    forms::MsgBox(testo, stile, titolo);
}

// The limits a compaction needs: the first empty one gets the focus.
bool frmAzzeraArchivi::limitiAccettati(const AzzeraArchivi::Scelte &s)
{
    // The D.d.T. compaction needs both its dates, any other compaction just the one at index 3.
    // With field 0 filled and field 1 empty, the loop passes 0, warns about 1 and stops there.
    const QVector<int> campi = modo_ == Modo::CompattaDdt ? QVector<int>{0, 1} : QVector<int>{3};
    for (int i : campi) {
        if (!dataDi(txtDataLim[i]).isValid()) {
            avviso(u"Campo obbligatorio!"_s, forms::vbExclamation, Caption());
            FunzioniComuni::SelezionaTesto(*txtDataLim[i]);
            return false;
        }
    }
    if (modo_ == Modo::CompattaMovmag) {
        const QDate ultimo = AzzeraArchivi::GetDataUltimoScarico();
        // 30/12/1899 is day zero of DAO dates and stands here for no date to compare with.
        // Otherwise the limit may equal the last unload but not precede it: with the last on
        // 31/03/2024, a limit of 30/03/2024 is refused and 31/03/2024 goes on to the next check.
        if (ultimo != QDate(1899, 12, 30) && ultimo > s.limite) {
            avviso(u"Data minore dell'ultimo scarico di magazzino!"_s, forms::vbExclamation, Caption());
            FunzioniComuni::SelezionaTesto(*txtDataLim[3]);
            return false;
        }
        // The returned text is both the answer and the message: empty means that the compaction
        // may go on.
        if (const QString rifiuto = AzzeraArchivi::CompattamentoImpedito(s.limite); !rifiuto.isEmpty()) {
            avviso(rifiuto, forms::vbExclamation, Caption());
            FunzioniComuni::SelezionaTesto(*txtDataLim[3]);
            return false;
        }
    }
    return true;
}

// The window closes only after a completed run; a refusal or an error returns earlier and leaves
// it open with the choices as they were. Resets and rebuild are confirmed before PreparaArchivi,
// compactions after it, once their dates have been checked.
void frmAzzeraArchivi::cmdOk_Click()
{
    const bool compattamento = AzzeraArchivi::Compattamento(modo_);
    // One snapshot serves the checks and Esegui alike, so the work follows what the window showed
    // when OK was pressed.
    const AzzeraArchivi::Scelte s = scelte();
    // Asked before the confirmation, so the user does not agree to a rebuild that would then be
    // refused. Without the tick there is nothing to rebuild and the check is skipped.
    if (modo_ == Modo::RicostruisciMagazzino && s.ricostruisci) {
        const QString impedimento = AzzeraArchivi::RicostruzioneImpedita();
        if (!impedimento.isEmpty()) {
            avviso(impedimento, forms::vbExclamation, Caption());
            return;
        }
    }
    forms::Beep();
    if (!compattamento) {
        // The rebuild computes again what the movements give; the other modes take data away: No the default.
        const bool ricostruisci = modo_ == Modo::RicostruisciMagazzino;
        const QString domanda = ricostruisci ? u"Sei sicuro di procedere alla ricostruzione archivi?"_s
                                             : u"Sei sicuro di procedere all'eliminazione dati?"_s;
        if (forms::MsgBox(domanda, forms::vbQuestion | forms::vbYesNo | (ricostruisci ? 0 : forms::vbDefaultButton2),
                          u"Eliminazione dati magazzino"_s)
            != forms::vbYes) {
            FunzioniComuni::CursoreNormale();
            return;
        }
    }

    // Nothing is touched without a whole safety copy, nor while another
    // station has the database open.
    const int errore = AzzeraArchivi::PreparaArchivi();
    // Zero means ready. 70 is the Visual Basic number for permission denied, shown as archives
    // locked by another user; damage has its own notice, and other numbers are shown as they are.
    if (errore != 0) {
        FunzioniComuni::CursoreNormale();
        if (errore == 70)
            avviso(u"Archivi bloccati da un'altro utente."_s, forms::vbExclamation,
                   u"Warning. Errore di creazione copia di sicurezza."_s);
        else if (ArchiviAzienda::Danneggiato(errore))
            // The safety copy made before the damage stays as it was.
            ArchiviAzienda::AvvisoDanneggiato(FunzioniComuni::Contesto().FileArchivioAzienda, u"Copiatura archivi di sicurezza."_s);
        else
            avviso(u"Errore non gestito. Codice: "_s + QString::number(errore), forms::vbExclamation,
                   u"Copiatura archivi di sicurezza."_s);
        return;
    }

    if (compattamento) {
        // The question is put only when the limits are accepted. No is the default button, so
        // Enter alone does not start the deletion.
        bool procedi = limitiAccettati(s);
        if (procedi)
            procedi = forms::MsgBox(u"Il compattamento elimina i dati fino alla data richiesta.\r"
                                    u"Sei sicuro di voler procedere al compattamento?"_s,
                                    forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, u"Compattamento archivi"_s)
                      == forms::vbYes;
        if (!procedi) {
            // PreparaArchivi has already run, so giving up here needs the database opened again
            // before the window goes on.
            ArchiviAzienda::Riapri();
            FunzioniComuni::CursoreNormale();
            return;
        }
    }

    // The outcomes are collected while the work runs and shown after the database is open again,
    // so no message box holds it closed.
    QVector<AzzeraArchivi::Messaggio> esiti;
    try {
        esiti = AzzeraArchivi::Esegui(modo_, s, *this, [this](const QString &testo) {
            pannello1_->setText(testo);
            // Esegui runs inside this click, without a return to the event loop; repaint() draws
            // at once, where update() would wait until the end.
            stbStato->repaint();
        });
    } catch (const dao::DaoError &e) {
        // Reopened before the message, so the company is available again while the box waits for
        // an answer. The choices stay on the window for another attempt.
        ArchiviAzienda::Riapri();
        FunzioniComuni::CursoreNormale();
        avviso((ArchiviAzienda::InUso(e.Number()) ? u"Operazione Impossibile. Gli archivi azienda sono in uso da qualche programma."_s
                      : u"Codice errore : "_s + QString::number(e.Number()))
                   + u"\rNessun archivio è stato modificato."_s,
               forms::vbExclamation, u"[kestro nova]"_s);
        // Cleared after the message, so the last step reached can still be read behind it.
        pannello1_->clear();
        return;
    }
    ArchiviAzienda::Riapri();
    FunzioniComuni::CursoreNormale();
    // Each outcome brings its own style and title. With an empty list no box appears and the
    // window simply closes.
    for (const AzzeraArchivi::Messaggio &m : esiti)
        avviso(m.testo, m.stile, m.titolo);
    pannello1_->clear();
    Unload();
}

void frmAzzeraArchivi::cmdAnnulla_Click() { Unload(); }
