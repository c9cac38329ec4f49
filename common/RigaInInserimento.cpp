#include "RigaInInserimento.h"
#include "Campo.h"
#include <QListWidget>

namespace FunzioniComuni {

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

void RigaInInserimento::Riempita(int riga, const QString &testo)
{
    riempita_ = linea_ ? linea_() : std::nullopt;
    riga_ = riga;
    testoRiga_ = testo;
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
    if (riga_ >= 0 && riga_ < lista.count() && lista.item(riga_)->text() == testoRiga_) {
        lista.setCurrentRow(riga_);
        lista.item(riga_)->setSelected(true);
        var();
    } else {
        ins();
    }
    return !InSospeso();
}

} // namespace FunzioniComuni
