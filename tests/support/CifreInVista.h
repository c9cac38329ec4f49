#pragma once
// A figure on the screen read as the user reads it: a box's whole text read
// back as a number, and the box wide enough to show all of it at once.
#include "CifreASchermo.h"
#include "ModFormattazioneCampi.h"
#include <QApplication>
#include <QLineEdit>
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
