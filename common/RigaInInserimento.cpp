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
constexpr int kOrigineRiga = Qt::UserRole + 0x102;
qint64 ultimaOrigine = 0;
} // namespace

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
    origine_ = 0;
    testoRiga_.clear();
    if (voce) {
        origine_ = ++ultimaOrigine;
        voce->setData(kOrigineRiga, origine_);
        testoRiga_ = voce->text();
    }
    digitato_ = false;
}

bool RigaInInserimento::InSospeso() const
{
    if (!digitato_ || !linea_)
        return false;
    const std::optional<QString> l = linea_();
    return l != riempita_ && l != svuotata_ && !(l && l->isEmpty());
}

bool RigaInInserimento::Inserisci(QListWidget &lista, const std::function<void()> &ins, const std::function<void()> &var)
{
    if (!InSospeso())
        return true;
    int riga = -1;
    for (int i = 0; origine_ != 0 && i < lista.count() && riga < 0; ++i)
        if (lista.item(i)->data(kOrigineRiga).toLongLong() == origine_ && lista.item(i)->text() == testoRiga_)
            riga = i;
    if (riga >= 0) {
        lista.setCurrentRow(riga);
        lista.item(riga)->setSelected(true);
        var();
    } else {
        ins();
    }
    return !InSospeso();
}

} // namespace FunzioniComuni
