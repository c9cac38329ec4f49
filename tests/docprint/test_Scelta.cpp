// The layout chosen by the company parameters, family by family.
#include "fixture.h"

namespace {

using Scelta = StampaFatture;

// Each row stores one layout code and then asks for the layout by document kind alone, so the rows
// pin down both the code's meaning and the family that the kind belongs to.
TEST_F(Scelta, TipoDiStampaPerFamigliaECodice)
{
    struct Caso {
        // `codice` is written as an SQL literal with its own quotes, which lets a row pass NULL as
        // well; an empty `atteso` means that no layout is chosen.
        const char *campo, *codice, *docVe, *atteso;
    };
    // Codes and kinds are case-sensitive: 'X' gives the parametric invoice but 'x' falls back to
    // the standard one, and "Fattura" gives no layout where "FATTURA" does. A code counts only
    // within its family: 'K' is TREVASCO for invoices but standard for a DDT.
    const Caso casi[] = {
        {"Tipo foglio stampa fatture", "'B'", "FATTURA", "STAMPA FATTURE STANDARD"},
        {"Tipo foglio stampa fatture", "'P'", "NOTA CREDITO", "STAMPA FATTURE STANDARD"},
        {"Tipo foglio stampa fatture", "'S'", "FATTURA", "STAMPA FATTURE PERSONALIZZATA"},
        {"Tipo foglio stampa fatture", "'E'", "FATTURA", "STAMPA FATTURE STANDARD"},
        {"Tipo foglio stampa fatture", "'G'", "FATTURA DIFFERITA", "STAMPA FATTURE ZORVEL"},
        {"Tipo foglio stampa fatture", "'M'", "FATTURA", "STAMPA FATTURE MASTER"},
        {"Tipo foglio stampa fatture", "'K'", "FATTURA ACCOMPAGNATORIA", "STAMPA FATTURE TREVASCO"},
        {"Tipo foglio stampa fatture", "'V'", "FATTURA", "STAMPA FATTURE BEVANDE"},
        {"Tipo foglio stampa fatture", "'X'", "FATTURA", "STAMPA FATTURE PARAMETRICA"},
        {"Tipo foglio stampa fatture", "'T'", "", "STAMPA FATTURE TENDAGGI"},
        {"Tipo foglio stampa fatture", "'x'", "FATTURA", "STAMPA FATTURE STANDARD"},
        {"Tipo foglio stampa fatture", "'Q'", "FATTURA", "STAMPA FATTURE STANDARD"},
        {"Tipo foglio stampa fatture", "NULL", "FATTURA", "STAMPA FATTURE STANDARD"},
        {"Tipo foglio stampa DDT", "'K'", "DDT", "STAMPA DDT STANDARD"},
        {"Tipo foglio stampa DDT", "'S'", "DDT", "STAMPA DDT PERSONALIZZATA"},
        {"Tipo foglio stampa DDT", "'5'", "DDT", "STAMPA DDT B5"},
        {"Tipo foglio stampa DDT", "'X'", "DDT", "STAMPA DDT PARAMETRICA"},
        {"Tipo foglio stampa Ordini", "'X'", "ORDINE", "STAMPA ORDINI PARAMETRICA"},
        {"Tipo foglio stampa Ordini", "'P'", "ORDINE A FORNITORE", "STAMPA ORDINE A FORNITORE"},
        {"Tipo foglio stampa Impegni", "'X'", "IMPEGNO", "STAMPA IMPEGNI PARAMETRICA"},
        {"Tipo foglio stampa Impegni", "'B'", "IMPEGNO DA CLIENTE", "STAMPA IMPEGNO DA CLIENTE"},
        {"Tipo foglio stampa fatture", "'B'", "Fattura", ""},
        {"Tipo foglio stampa fatture", "'B'", "OFFERTA", ""},
    };
    for (const Caso &c : casi) {
        // The code must be stored before the call below, which receives only the document kind.
        parametro(QString::fromLatin1(c.campo), QString::fromLatin1(c.codice));
        EXPECT_EQ(docprint::GetTipoStampaDocumento(QString::fromLatin1(c.docVe)), QString::fromLatin1(c.atteso))
            << c.campo << " " << c.codice << " " << c.docVe;
    }
    // Checked after all the rows, so unknown codes, NULL and unknown kinds must all pass without a
    // message.
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Scelta, SenzaParametriAziendaAvvisaENonSceglie)
{
    // Removing the record differs from a NULL code, which quietly gives the standard layout.
    db.Execute(QStringLiteral("DELETE FROM [Tabella Azienda]"));
    // QString's equality treats null and empty alike, so this accepts either.
    EXPECT_EQ(docprint::GetTipoStampaDocumento(QStringLiteral("FATTURA")), QString());
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Errore. Parametri azienda non impostati."), forms::vbExclamation,
                          QStringLiteral("Funzione GetTipoStampa")));
    EXPECT_EQ(prompter.beeps, 1);
    // The print command then prints the standard layout.
    EXPECT_EQ(docprint::ProceduraDiTipoStampa(QString()), QStringLiteral("Stampa_Fatture_Standard"));
}

TEST_F(Scelta, ProcedurePerNomeENelLOrdineDelComando)
{
    // List equality also compares positions, so moving a procedure fails here even if the names
    // stay the same.
    EXPECT_EQ(docprint::ProcedureFatture(),
              (QStringList{"Stampa_Fatture_Personalizzata", "Stampa_Fatture_Master", "Stampa_Fatture_Trevasco",
                           "Stampa_Fatture_Bevande", "Stampa_Fatture_Parametrica", "Stampa_Fatture_Zorvel",
                           "Stampa_Fatture_Tendaggi", "Stampa_Fatture_Standard"}));
    EXPECT_EQ(docprint::ProceduraDiTipoStampa(QStringLiteral("STAMPA FATTURE ZORVEL")), QStringLiteral("Stampa_Fatture_Zorvel"));
    // A name outside the invoice layouts gives the standard invoice procedure, as the empty name
    // does, so that result doesn't prove the name was recognised.
    EXPECT_EQ(docprint::ProceduraDiTipoStampa(QStringLiteral("STAMPA DDT B5")), QStringLiteral("Stampa_Fatture_Standard"));
}

} // namespace
