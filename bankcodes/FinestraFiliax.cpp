/*
 * Places a bank-code window and opens its archive: apri centres and draws the window first, then
 * opens, and on failure warns and returns false.
 */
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
    // At the size its layout gives it, with its frame.
    adjustSize();
    const QScreen *schermo = forms::SchermoDelProgramma(this);
    // With no screen found, centred in an area of 1024 by 768.
    forms::CentraCornice(*this, schermo ? schermo->availableGeometry() : QRect(0, 0, 1024, 768));
}

void FinestraFiliax::avviso(const QString &testo)
{
    forms::Beep();
    forms::MsgBox(testo, forms::vbExclamation, Caption().toUpper());
}

bool FinestraFiliax::apri()
{
    centra();
    // Drawn at once, because the opening keeps the event loop waiting.
    repaint();
    if (ApriArchivi())
        return true;
    avviso(QStringLiteral("Errore durante l'apertura degli archivi"));
    return false;
}
