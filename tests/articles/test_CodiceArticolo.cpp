// The code rules of an article: upper case, 13 characters, an additional
// code turned into its article, the apostrophe refused, the open ends of a range.
#include "fixture.h"
#include "CodiceArticolo.h"
#include "FunzioniComuniServizi.h"

using namespace articles;

class CodiceArticolo : public ArticoliTest {};

TEST_F(CodiceArticolo, TypedTextBecomesTheArticleCode)
{
    const struct {
        const char *digitato, *atteso;
    } casi[] = {
        {"abc123", "ABC123"},
        {"  abc123  ", "ABC123"},
        {"8001234501075", "METRO5M"},                       // a stored EAN: its article
        {"abcdefghijklmnopqrst", "ABCDEFGHIJKLM"},          // 20 characters: the first 13
        {"", ""},
        {"ab'c", "AB'C"},                                   // not looked up, only cut
    };
    for (const auto &c : casi)
        EXPECT_EQ(CodiceDaDigitato(QString::fromUtf8(c.digitato)), QString::fromUtf8(c.atteso)) << c.digitato;
    EXPECT_FALSE(CodiceAmmesso(QStringLiteral("AB'C")));
    EXPECT_TRUE(CodiceAmmesso(QStringLiteral("AB-C")));
    EXPECT_EQ(CodiceDa(QString()), QStringLiteral("0000000000000"));
    EXPECT_EQ(CodiceA(QStringLiteral(" ")), QStringLiteral("ZZZZZZZZZZZZZ"));
    EXPECT_EQ(CodiceA(QStringLiteral("vt")), QStringLiteral("VT"));
}

TEST_F(CodiceArticolo, AnEmptyAdditionalCodeIsNeverStoredNorSought)
{
    // A stored empty code would turn every empty article field into its article.
    FunzioniComuni::AggiungiCodiceAggiuntivo(QString(), QStringLiteral("VT0435TC"), 1, QString());
    FunzioniComuni::AggiungiCodiceAggiuntivo(QStringLiteral("  "), QStringLiteral("VT0435TC"), 1, QString());
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM [Codici Aggiuntivi] WHERE Trim([Codice Aggiuntivo]) = ''")), 0);
    TestCompany::addRow(QStringLiteral("Codici Aggiuntivi"), {{QStringLiteral("Codice Articolo"), QStringLiteral("VT0435TC")},
                                                             {QStringLiteral("Numero rigo"), 5},
                                                             {QStringLiteral("Tipo Codice"), 1},
                                                             {QStringLiteral("Codice Aggiuntivo"), QString()}});
    EXPECT_EQ(FunzioniComuni::ArticoloDaCodiceAggiuntivo(QString()), QString());
    EXPECT_EQ(FunzioniComuni::ArticoloDaCodiceAggiuntivo(QStringLiteral("   ")), QString());
}
