#pragma once
// The program folder given for a test, and the two RiBa folders set in its
// KestroNova.ini; the previous program folder back after the test.
#include "Contesto.h"
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

struct CartellaProgramma {
    explicit CartellaProgramma(const QString &p) { FunzioniComuni::ImpostaCartellaProgramma(p); }
    ~CartellaProgramma() { FunzioniComuni::ImpostaCartellaProgramma(vecchia); }
    QString vecchia = FunzioniComuni::CartellaProgramma();
};

inline void ScriviCartelleRiba(const QString &programma, const QString &a, const QString &b)
{
    QFile ini(programma + QStringLiteral("/KestroNova.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("CartellaRibaA=" + a.toUtf8() + "\nCartellaRibaB=" + b.toUtf8() + "\n");
}
