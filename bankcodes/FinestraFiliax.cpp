#include "FinestraFiliax.h"
#include "modFiliax.h"
#include "prompter.h"
#include <QApplication>
#include <QScreen>

bool FinestraFiliax::ApriArchivi()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    aperto_ = modFiliax::ApriArchivi(db_, NomeDB);
    QApplication::restoreOverrideCursor();
    return aperto_;
}

void FinestraFiliax::SbloccaDB() { modFiliax::SbloccaDB(); }

void FinestraFiliax::centra()
{
    const QScreen *schermo = forms::SchermoDelProgramma(this);
    const QRect s = schermo ? schermo->geometry() : QRect(0, 0, 1024, 768);
    move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
}

void FinestraFiliax::avviso(const QString &testo)
{
    forms::Beep();
    forms::MsgBox(testo, forms::vbExclamation, Caption().toUpper());
}

bool FinestraFiliax::apri()
{
    centra();
    repaint();
    if (ApriArchivi())
        return true;
    avviso(QStringLiteral("Errore durante l'apertura degli archivi"));
    return false;
}
