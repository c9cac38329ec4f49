/*
 * Tells whether the entry fields hold typed input the list lacks, by comparing the row they make
 * now with snapshots from the last fill and the last emptying. Typing only raises a flag; the row
 * is rebuilt when InSospeso asks. Until Collega stores the row builder, nothing counts as pending.
 */
#include "RigaInInserimento.h"
#include "BoxNumerico.h"
#include "Campo.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace FunzioniComuni {

namespace {
// The mark a row brought into the entry fields carries, unique in the
// process: a row is never told by its position.
constexpr int kRigaRichiamata = Qt::UserRole + 0x102;
qint64 ultimaMarca = 0;
} // namespace

void RigaRichiamata::Segna(QListWidgetItem &voce)
{
    // Counting starts at 1, which leaves 0 free to mean no row.
    marca_ = ++ultimaMarca;
    voce.setData(kRigaRichiamata, marca_);
    testo_ = voce.text();
}

void RigaRichiamata::Dimentica()
{
    marca_ = 0;
    testo_.clear();
}

int RigaRichiamata::Riga(const QListWidget &lista) const
{
    // An unmarked row's data reads as 0, so without the marca_ test the first such row could
    // match.
    for (int i = 0; marca_ != 0 && i < lista.count(); ++i)
        if (lista.item(i)->data(kRigaRichiamata).toLongLong() == marca_)
            return lista.item(i)->text() == testo_ ? i : -1;
    return -1;
}

QList<QWidget *> CampiDelRiquadro(const QWidget &riquadro)
{
    QList<QWidget *> campi;
    for (QWidget *w : riquadro.findChildren<QWidget *>()) {
        bool campo = false;
        if (qobject_cast<BoxNumerico *>(w) || qobject_cast<QComboBox *>(w))
            campo = true;
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            campo = !e->isReadOnly();
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            campo = !m->isReadOnly();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            campo = b->isCheckable();
        // The text box inside a numeric box is that box.
        for (QWidget *p = w->parentWidget(); campo && p && p != &riquadro; p = p->parentWidget())
            campo = !qobject_cast<BoxNumerico *>(p) && !qobject_cast<QComboBox *>(p);
        if (campo)
            campi << w;
    }
    return campi;
}

void RigaInInserimento::Collega(QObject *finestra, const QList<QWidget *> &campi, std::function<std::optional<QString>()> linea)
{
    linea_ = std::move(linea);
    for (QWidget *w : campi)
        AllaModificaDellUtente(*w, finestra, [this] { digitato_ = true; });
    // Comes after linea_ is set: what the fields hold now becomes the emptied state.
    Svuotata();
}

void RigaInInserimento::Svuotata()
{
    Riempita();
    svuotata_ = riempita_;
}

void RigaInInserimento::Riempita(QListWidgetItem *voce)
{
    riempita_ = linea_ ? linea_() : std::nullopt;
    richiamata_.Dimentica();
    if (voce)
        richiamata_.Segna(*voce);
    digitato_ = false;
}

bool RigaInInserimento::InSospeso() const
{
    if (!digitato_ || !linea_)
        return false;
    const std::optional<QString> l = linea_();
    // Filled with "A 2", changed to "A 3" and back to "A 2", nothing is pending. A value that does
    // not fit gives nullopt, which is pending if both snapshots held text.
    return l != riempita_ && l != svuotata_ && !(l && l->isEmpty());
}

bool RigaInInserimento::Inserisci(QListWidget &lista, const std::function<void()> &ins, const std::function<void()> &var)
{
    if (!InSospeso())
        return true;
    if (const int riga = richiamata_.Riga(lista); riga >= 0) {
        lista.setCurrentRow(riga);
        lista.item(riga)->setSelected(true);
        var();
    } else {
        ins();
    }
    // The commands return nothing, so success shows only in the fields' state after they run.
    return !InSospeso();
}

} // namespace FunzioniComuni
