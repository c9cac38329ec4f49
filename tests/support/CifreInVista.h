#pragma once
// A figure on the screen read as the user reads it: a box's whole text read
// back as a number, and the box wide enough to show all of it at once.
#include "CifreASchermo.h"
#include "ModFormattazioneCampi.h"
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <cmath>
#include <gtest/gtest.h>

// The box shows `atteso` whole: its text, read back, is the value (to the
// `decimali` shown), and every character of it is in view.
inline ::testing::AssertionResult MostraIntera(const QLineEdit &casella, double atteso, int decimali)
{
    QApplication::processEvents();
    const QString testo = casella.text();
    const double letto = ModFormattazioneCampi::ConvertiNumero(testo.trimmed());
    if (std::abs(letto - atteso) > 0.5 * std::pow(10.0, -decimali))
        return ::testing::AssertionFailure() << casella.objectName().toStdString() << " shows \"" << testo.toStdString()
                                             << "\", read back " << letto << ", not " << atteso;
    if (!FunzioniComuni::MostraTutto(casella))
        return ::testing::AssertionFailure() << casella.objectName().toStdString() << " shows \"" << testo.toStdString()
                                             << "\" in " << casella.width() << " px, not all of it";
    return ::testing::AssertionSuccess();
}

// The grid's cell shows its whole text: its column is as wide as the text
// and the blank the view leaves on either side of it.
inline ::testing::AssertionResult CellaIntera(const QTableView &griglia, int riga, int colonna)
{
    QApplication::processEvents();
    const QString testo = griglia.model()->index(riga, colonna).data().toString();
    const int margine = griglia.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &griglia) + 1;
    const int serve = griglia.fontMetrics().horizontalAdvance(testo) + 2 * margine;
    if (griglia.columnWidth(colonna) < serve)
        return ::testing::AssertionFailure() << "\"" << testo.toStdString() << "\" in a column of " << griglia.columnWidth(colonna)
                                             << " px, " << serve << " needed";
    return ::testing::AssertionSuccess();
}
