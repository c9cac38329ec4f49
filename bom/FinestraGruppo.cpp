/*
 * Edits one group of numbered rows as a list of fixed-width text lines below the header fields of
 * a registry window. A load runs leggiRecord, which keeps the header's numbers as stored and then
 * fills the list through caricaRighe. The row commands change only the list and the modificato_
 * flag, and Salva_Record later turns the lines back into records through GruppoRighe. The lines
 * themselves are the data between load and save, so lineaDaRecord and recordDaLinea of a derived
 * window must agree on the columns. Form_Load must have made gruppo_ before a load or a save can
 * work.
 */
#include "FinestraGruppo.h"
#include "Avvisi.h"
#include "FigureMemorizzate.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "RigheLista.h"
#include "Testi.h"
#include "common/Testi.h"
#include "modRete.h"
#include "prompter.h"
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace bom {

using registries::Chiave;
using registries::DefinizioneRegistro;
using registries::RecordRegistro;

namespace {

// The header's rows of a field table that hold a number.
bool numerico(const FunzioniComuni::Campo &c)
{
    return !c.campo.isEmpty()
           && (c.tipo == FunzioniComuni::TipoCampo::Numero || c.tipo == FunzioniComuni::TipoCampo::NumeroFacoltativo);
}

} // namespace

// Builds the row panel under the fields the base class has already laid out. The list stays empty
// here, and gruppo_ is made only in Form_Load.
FinestraGruppo::FinestraGruppo(DefinizioneRegistro definizione, Gruppo gruppo, const QString &lista,
                               const QString &intestazione, const char *messaggioListaVuota)
    : FinestraRegistro(std::move(definizione)), definizioneGruppo_(std::move(gruppo)),
      messaggioListaVuota_(QString::fromUtf8(messaggioListaVuota))
{
    // Heading and list share one monospace font, since the columns of a line are made by character
    // position and would not stand under their titles otherwise.
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    auto *righe = new QWidget(sfondo());
    righe->setObjectName(QStringLiteral("fraLista"));
    auto *colonna = new QVBoxLayout(righe);
    auto *pulsanti = new QHBoxLayout;
    const auto pulsante = [righe, pulsanti](const char *nome, const QString &testo, std::function<void()> click) {
        auto *b = new QPushButton(testo, righe);
        b->setObjectName(QLatin1String(nome));
        b->setProperty("CausesValidation", false);
        forms::eventi(b).Click = std::move(click);
        pulsanti->addWidget(b);
        return b;
    };
    cmdIns = pulsante("cmdIns", QStringLiteral("&Ins"), [this] { cmdIns_Click(); });
    cmdVar = pulsante("cmdVar", QStringLiteral("&Var"), [this] { cmdVar_Click(); });
    cmdCanc = pulsante("cmdCanc", QStringLiteral("Ca&nc"), [this] { cmdCanc_Click(); });
    pulsanti->addStretch();
    colonna->addLayout(pulsanti);
    auto *titolo = new QLabel(intestazione, righe);
    titolo->setObjectName(QStringLiteral("lblIntestazione"));
    titolo->setFont(f);
    colonna->addWidget(titolo);
    lista_ = new QListWidget(righe);
    lista_->setObjectName(lista);
    lista_->setFont(f);
    // Room for 78 characters; in a monospace font the width of M is the width of every column.
    lista_->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QString(78, QLatin1Char('M'))));
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { lista_DblClick(); });
    FunzioniComuni::InvioApreLaRiga(*lista_, [this] { lista_DblClick(); });
    colonna->addWidget(lista_);
    // The cast is unchecked: it holds only while the background's layout is a QVBoxLayout whose
    // last item is the stretch.
    auto *corpo = static_cast<QVBoxLayout *>(sfondo()->layout());
    corpo->insertWidget(corpo->count() - 1, righe);   // before the stretch
}

// The current row alone is not enough: a list can have a current item that is not selected, and
// the commands must then act as if no line were chosen.
int FinestraGruppo::rigaSelezionata() const
{
    const int r = lista_->currentRow();
    return r >= 0 && lista_->item(r)->isSelected() ? r : -1;
}

void FinestraGruppo::Form_Load()
{
    try {
        // The constructor can throw. The window then opens all the same with gruppo_ null, which
        // caricaRighe and Salva_Record turn into error 91 instead of using the pointer.
        gruppo_ = std::make_unique<GruppoRighe>(definizioneGruppo_);
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(Definizione().testi.erroreCaricamento, e.Number(), forms::vbExclamation, Caption());
    }
    FinestraRegistro::Form_Load();
    // Two different answers for the tracker: an empty string means that no row is being typed, as
    // the code field is blank, while none comes from lineaDigitata when a number does not fit its
    // column. The shortcut applies only when the first field is a QLineEdit.
    rigaInInserimento_.Collega(this, campiRiga(), [this]() -> std::optional<QString> {
        const auto *codice = qobject_cast<const QLineEdit *>(primoCampoRiga());
        if (codice && codice->text().trimmed().isEmpty())
            return QString();
        return lineaDigitata();
    });
}

QStringList FinestraGruppo::Righe() const
{
    QStringList r;
    for (int i = 0; i < lista_->count(); ++i)
        r << lista_->item(i)->text();
    return r;
}

// Inside the load's transaction, with the header just read: the header, the
// rows and their stamps are one version.
void FinestraGruppo::leggiRecord(dao::Recordset &rs)
{
    testataMemorizzata_.clear();
    for (const FunzioniComuni::Campo &c : campi_.Campi())
        if (numerico(c))
            testataMemorizzata_.insert(c.campo, rs(c.campo).Value());
    caricaRighe();
}

// Works on one number of a line, and a derived window's lineaDaRecord calls it for each column it
// wants guarded. For a width of 7, a text such as 123456.78 (9 characters) is emptied and its
// field named in nonMostrati.
void FinestraGruppo::numeroMostrabile(QString &testo, int larghezza, LineaRecord &l, const QString &campo,
                                       dao::Recordset *riga)
{
    // Stored before the width is tested, so that a number whose column ends up blank can still be
    // written back. A null is not kept, so the save has no stored number to restore for it.
    if (riga)
        if (const vb::Variant v = (*riga)(campo).Value(); !v.isNull())
            l.memorizzati.insert(campo, v.toDouble());
    if (FunzioniComuni::NumeroEntro(testo, larghezza))
        return;
    testo.clear();
    l.nonMostrati << campo;
}

// Refills the list from the file, one item for each row that Carica hands over. Errors are thrown
// on to the caller, and the list may by then hold only the first rows.
void FinestraGruppo::caricaRighe()
{
    lista_->clear();
    nonMostrati_.clear();
    if (!gruppo_)
        throw dao::DaoError(91, QStringLiteral("Variabile oggetto non impostata"));
    gruppo_->Carica(Codice(), hWnd(), [this](dao::Recordset &rs, int i) {
        const LineaRecord l = lineaDaRecord(rs, i);
        // An empty line means the row could not be laid out. Throwing stops the load, because a
        // row missing from the list would be lost when the group is next replaced whole.
        if (l.linea.isEmpty())
            throw dao::DaoError(6, QStringLiteral("Overflow"));
        auto *item = new QListWidgetItem(l.linea);
        // The stored numbers travel with the item itself, so they follow the line when others are
        // inserted or deleted around it.
        FunzioniComuni::TieniRigaMemorizzata(*item, l.memorizzati);
        if (!l.nonMostrati.isEmpty())
            nonMostrati_ << Codice() + u' ' + rs(definizioneGruppo_.campoNumero).Value().toString() + QStringLiteral(": ")
                                + l.nonMostrati.join(QStringLiteral(", "));
        lista_->addItem(item);
    });
}

// Runs the base load first and shows afterwards, in a single message, what caricaRighe collected
// in nonMostrati_.
void FinestraGruppo::Localizza_Record()
{
    FinestraRegistro::Localizza_Record();
    if (nonMostrati_.isEmpty())
        return;
    // Told once the load is over and nothing is held.
    const QStringList righe = std::exchange(nonMostrati_, {});
    FunzioniComuni::Avviso(QString::fromUtf8(Testi::kValoriNonMostrati) + righe.join(QStringLiteral("; ")) + u'\r'
                               + QString::fromUtf8(Testi::kValoriNonMostratiMemorizzati),
                           forms::vbExclamation, Caption());
}

// A seek that finds no row of the code leaves a new group, without rows.
// Rows another station stores under the code from now on carry its stamp,
// so this window's save asks before replacing them.
void FinestraGruppo::svuotaStatoRecord()
{
    lista_->clear();
    nonMostrati_.clear();
    testataMemorizzata_.clear();
    Azzera_campi_inserimento();
    rigaInInserimento_.Svuotata();
}

bool FinestraGruppo::verificheProprie()
{
    // A row typed and not yet in the list goes there first, as its command
    // would put it; one the command refuses stops the save (the user told).
    if (!rigaInInserimento_.Inserisci(*lista_, [this] { cmdIns_Click(); }, [this] { cmdVar_Click(); }))
        return false;
    if (lista_->count() > 0)
        return true;
    FunzioniComuni::Avviso(messaggioListaVuota_, forms::vbExclamation, Caption());
    if (QWidget *w = campoListaVuota(); w && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
    return false;
}

// Writes the whole group through two callbacks given to GruppoRighe::Salva: one fills row i from
// line i, the other looks for a line to refuse. Returns true only when the group was written; the
// window's own state is changed only in that case.
bool FinestraGruppo::Salva_Record()
{
    const QString codice = Codice();
    const QStringList righe = Righe();
    try {
        if (!gruppo_)
            throw dao::DaoError(91, QStringLiteral("Variabile oggetto non impostata"));
        const auto comeCaricata = [&](int i) { return FunzioniComuni::LasciataComeCaricata(*lista_->item(i)); };
        // The header's numbers as they go to the file: as stored while
        // their fields show them so.
        QHash<QString, vb::Variant> testataScritta;
        int rifiutata = -1;
        const bool ok = gruppo_->Salva(
            codice, int(righe.size()), hWnd(),
            [&](dao::Recordset &rs, int i) {
                // The stored numbers go into the row first and the header fields are written over
                // them, so a field the user changed ends with its new value. The reverse order
                // would undo the user's changes.
                if (i == 0 || testataSuOgniRiga()) {
                    for (auto v = testataMemorizzata_.cbegin(); v != testataMemorizzata_.cend(); ++v)
                        rs(v.key()) = v.value();
                    campi_.Scrivi(rs);
                    // Read back from the first row after Scrivi, so these are the values as the
                    // row holds them, and they become the new stored figures if the save succeeds.
                    if (i == 0)
                        for (const FunzioniComuni::Campo &c : campi_.Campi())
                            if (numerico(c))
                                testataScritta.insert(c.campo, rs(c.campo).Value());
                }
                recordDaLinea(rs, righe[i], i);
                // A line left as loaded writes its numbers as stored.
                const QVariantMap memorizzati = FunzioniComuni::RigaMemorizzata(*lista_->item(i)).toMap();
                // Must follow recordDaLinea, which knows only the shown digits: a stored 1.23456
                // shown as 1.23 is first written as 1.23 and then put back as 1.23456.
                for (auto v = memorizzati.cbegin(); v != memorizzati.cend(); ++v)
                    rs(v.key()) = vb::Variant(v.value().toDouble());
            },
            [&] {
                for (int i = 0; i < righe.size() && rifiutata < 0; ++i)
                    if (!comeCaricata(i) && lineaRifiutata(righe[i]))
                        rifiutata = i;
                return rifiutata < 0;
            });
        // The registry's cursor stood on rows that were rewritten: it starts again from the code.
        servizio_->Cerca(ChiaveDigitata());
        modRete::RilasciaBlocchiDB();
        // Told only after the locks are released, so that no other station waits while the message
        // is open.
        if (rifiutata >= 0)
            mostraRifiuto(rifiutata);
        if (!ok)
            return false;
        testataMemorizzata_ = testataScritta;
        modificato_ = false;
        return true;
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e,
                                         forms::vbExclamation, Caption());
        modRete::RilasciaBlocchiDB();
        return false;
    }
}

// Steps from one group to the next by skipping rows with the same code. With rows A1, A2, B1 and
// the group A shown, next passes A2 and returns B1. Codes are compared without regard to case and
// with the stored key trimmed, so codice must come without outer spaces.
std::optional<Chiave> PassaGruppo(RecordRegistro &record, RecordRegistro::Passo passo, const QString &codice)
{
    using P = RecordRegistro::Passo;
    if (passo == P::Primo || passo == P::Ultimo)
        return record.Passa(passo);
    // From the group shown, wherever the table's cursor was left (a window
    // that read its group elsewhere, rows another window wrote since): its
    // first row, or, for a code without rows, the place the code would take.
    record.Cerca({codice});
    for (;;) {
        std::optional<Chiave> k = record.Passa(passo);
        if (!k)
            return std::nullopt;
        if (k->value(0).toString().trimmed().compare(codice, Qt::CaseInsensitive) != 0)
            return k;
    }
}

std::optional<Chiave> FinestraGruppo::passa(RecordRegistro::Passo passo) { return PassaGruppo(*servizio_, passo, Codice()); }

// Checks the fields, makes the line and only then touches the list, so a refusal leaves both the
// list and what was typed as they were. The -1 tells verificaLinea that no existing line is being
// replaced.
void FinestraGruppo::cmdIns_Click()
{
    if (!verificaLinea(-1))
        return;
    const std::optional<QString> linea = lineaDigitata();
    if (!LineaAccettata(linea, true, Caption()))
        return;
    modificato_ = true;
    inserisciLinea(*linea);
    Azzera_campi_inserimento();
    rigaInInserimento_.Svuotata();
    if (QWidget *w = primoCampoRiga())
        w->setFocus(Qt::OtherFocusReason);
}

// Passes the selected row to verificaLinea so that a line is not compared with itself. Only the
// item's text is replaced; the item keeps its place, and its changed text no longer counts as left
// as loaded.
void FinestraGruppo::cmdVar_Click()
{
    const int sel = rigaSelezionata();
    if (sel < 0) {
        forms::Beep();
        return;
    }
    if (!verificaLinea(sel))
        return;
    const std::optional<QString> linea = lineaDigitata();
    if (!LineaAccettata(linea, false, Caption()))
        return;
    modificato_ = true;
    lista_->item(sel)->setText(*linea);
    Azzera_campi_inserimento();
    rigaInInserimento_.Svuotata();
    if (QWidget *w = primoCampoRiga())
        w->setFocus(Qt::OtherFocusReason);
}

void FinestraGruppo::cmdCanc_Click()
{
    modificato_ = true;
    const int sel = rigaSelezionata();
    if (sel < 0) {
        forms::Beep();
        return;
    }
    // takeItem hands the item over to the caller, so it must be deleted here. The tracker is
    // emptied below, as it may have been given this very item by the double click.
    delete lista_->takeItem(sel);
    Azzera_campi_inserimento();
    rigaInInserimento_.Svuotata();
    if (QWidget *w = primoCampoRiga())
        w->setFocus(Qt::OtherFocusReason);
}

void FinestraGruppo::lista_DblClick()
{
    const int sel = rigaSelezionata();
    if (sel >= 0) {
        mostraLinea(lista_->item(sel)->text());
        // Ties the fields to this item, which lets verificheProprie put a pending edit back with
        // Var instead of adding a second line.
        rigaInInserimento_.Riempita(lista_->item(sel));
    } else {
        forms::Beep();
    }
    if (QWidget *w = primoCampoRiga())
        w->setFocus(Qt::OtherFocusReason);
}

void FinestraGruppo::inserisciLinea(const QString &linea)
{
    const int sel = rigaSelezionata();
    int pos = lista_->count();
    if (sel >= 0 && sel < lista_->count() - 1)
        pos = sel;
    lista_->insertItem(pos, linea);
    lista_->setCurrentRow(pos);
}

} // namespace bom
