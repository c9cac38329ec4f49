#pragma once
// The settings of an accounting transfer ("Elaborazione fatture") as the
// tests give them: the demonstration company's accounts and causals, the
// files in a temporary folder.
#include "ElaborazioneFatture.h"
#include "support/TempDir.h"

// The invoices of 2025, the files in `cartella`.
inline ElaborazioneFatture::Parametri parametriProva(const TempDir &cartella)
{
    ElaborazioneFatture::Parametri p;
    p.causaleIncassi = QStringLiteral("10");
    p.causaleFatture = QStringLiteral("01");
    p.causaleNoteCredito = QStringLiteral("02");
    p.sottocontoClienti = QStringLiteral("0501001");
    p.sottocontoCassa = QStringLiteral("0901001");
    p.causaleOmaggi = QStringLiteral("05");
    p.imponibileOmaggi = QStringLiteral("6001003");
    p.ivaOmaggi = QStringLiteral("2001003");
    p.ricaviStandard = QStringLiteral("6001001");
    p.ricaviAccessori = QStringLiteral("6101001");
    p.ivaVendite = QStringLiteral("2001001");
    p.fileGenerato = cartella.file(QStringLiteral("PRIMANOTA.TXT"));
    p.fileClienti = cartella.file(QStringLiteral("CLIENTI.TXT"));
    p.daData = QDate(2025, 1, 1);
    p.aData = QDate(2025, 12, 31);
    return p;
}
