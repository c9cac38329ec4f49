// The company options a document reads at load and at every reset: defaults
// for Null fields, the values of a table without its record kept, the eight
// stamp brackets, the proposed causal and the standard-VAT warning.
#include "OpzioniDocumento.h"
#include "fixture.h"

using DocumentiVendita::LeggiOpzioni;
using DocumentiVendita::StatoDocumento;
using vb::Currency;

namespace {

// Adds nothing to the fixture it derives from; its name is what groups the tests below into a
// suite of their own.
class Opzioni : public DocumentiTest {};

// Compared as a whole string at load and again after the reset, so a change of a single character
// in the program's message fails the last test.
const QString kIvaStandardMancante = QStringLiteral(
    "Attenzione: per un calcolo corretto dei documenti completare i parametri azienda indicando il codice iva standard.");

} // namespace

TEST_F(Opzioni, NullFieldsGiveTheirDefaults)
{
    // Nine columns are nulled in one statement, the causal included, so a single read has to
    // supply a default for each of them.
    db.Execute(QStringLiteral(
        "UPDATE [Tabella Azienda] SET [Colore fatture] = NULL, [Testo libero fatture] = NULL, "
        "[Gestione provvigioni] = NULL, [Abilita importi in DocVe] = NULL, [Codice Iva Standard] = NULL, "
        "[Fontname note aggiuntive su fatture] = NULL, [Fontsize note aggiuntive su fatture] = NULL, "
        "[Note aggiuntive su fatture] = NULL, [Codice causale fatture] = NULL"));
    StatoDocumento s;
    // The state starts with values that differ from the defaults expected below: true flags,
    // another font and size, an old text. Without them the test could not tell a default written
    // over a Null from a field simply left alone.
    s.GestioneProvvigioni = s.AbilitaImporti = true;
    s.FontNameNoteAggiuntive = QStringLiteral("Courier New");
    s.FontSizeNoteAggiuntive = 12;
    s.TestoLibero = QStringLiteral("vecchio");
    const auto letto = LeggiOpzioni(QStringLiteral("FATTURA"), s);
    EXPECT_TRUE(letto.azienda);
    // A Null causal still gives an optional that holds a value, the empty string; a missing
    // company record gives an empty optional instead. The assertion stops the test before the next
    // line dereferences it.
    ASSERT_TRUE(letto.causale);
    EXPECT_EQ(*letto.causale, QString());
    EXPECT_EQ(s.ColoreDocumento, 0xFFFFC0);
    EXPECT_EQ(s.TestoLibero, QString());
    EXPECT_FALSE(s.GestioneProvvigioni);
    EXPECT_FALSE(s.AbilitaImporti);
    EXPECT_EQ(s.CodiceIvaStandard, QString());
    // With no standard code there is no rate to look up, yet the result is the text "0" and not an
    // empty string.
    EXPECT_EQ(s.AliquotaIvaStandard, QStringLiteral("0"));
    EXPECT_EQ(s.FontNameNoteAggiuntive, QStringLiteral("Arial"));
    EXPECT_EQ(s.FontSizeNoteAggiuntive, 8);
    EXPECT_EQ(s.NoteAggiuntive, QString());
}

TEST_F(Opzioni, EachTypeTakesItsOwnKeys)
{
    struct Caso {
        const char *docVe, *causale, *testo;
        // Written in decimal here: 16777152 is the 0xFFFFC0 expected in the test above, and
        // invoices and credit notes share it.
        long colore;
    } casi[] = {
        {"FATTURA", "001", "Testo libero fatture", 16777152},
        {"NOTA CREDITO", "004", "Testo libero note credito", 16777152},
        {"DDT", "003", "Testo libero DdT", 12648447},
        {"ORDINE", "005", "Testo libero ordini", 12648384},
        {"IMPEGNO", "006", "Testo libero impegni", 16761087},
    };
    for (const Caso &c : casi) {
        // A column name cannot be a bound parameter, so it is joined into the statement from the
        // fixed table above, while the value is bound. Each type's column receives the type's own
        // name, so reading the column of another type would show in the comparison.
        db.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET [") + QString::fromUtf8(c.testo) + QStringLiteral("] = ?"),
                   0, {QString::fromUtf8(c.docVe)});
        // A fresh state for each type, so that nothing read for the previous one can satisfy the
        // checks.
        StatoDocumento s;
        const auto letto = LeggiOpzioni(QString::fromUtf8(c.docVe), s);
        ASSERT_TRUE(letto.causale) << c.docVe;
        EXPECT_EQ(*letto.causale, QString::fromUtf8(c.causale)) << c.docVe;
        EXPECT_EQ(s.TestoLibero, QString::fromUtf8(c.docVe)) << c.docVe;
        EXPECT_EQ(s.ColoreDocumento, c.colore) << c.docVe;
    }
    // A type outside the seven: no causal, colour or free text.
    StatoDocumento s;
    s.TestoLibero = QStringLiteral("kept");
    EXPECT_FALSE(LeggiOpzioni(QStringLiteral("PREVENTIVO"), s).causale);
    EXPECT_EQ(s.TestoLibero, QStringLiteral("kept"));
}

TEST_F(Opzioni, AnAccompanyingInvoiceFallsBackToTheInvoiceCausal)
{
    const struct {
        const char *valore;
        // Null, the empty string and a single blank all count as no causal and give "001", the one
        // a plain "FATTURA" proposes.
        const char *proposta;
    } casi[] = {{"010", "010"}, {nullptr, "001"}, {"", "001"}, {" ", "001"}};
    for (const auto &c : casi) {
        // A null pointer in the table becomes a database Null, kept distinct from the empty string
        // of the third case.
        db.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET [Codice causale fatture acc] = ?"), 0,
                   {c.valore ? vb::Variant(QString::fromUtf8(c.valore)) : vb::Variant::null()});
        StatoDocumento s;
        EXPECT_EQ(*LeggiOpzioni(QStringLiteral("FATTURA ACCOMPAGNATORIA"), s).causale, QString::fromUtf8(c.proposta))
            << (c.valore ? c.valore : "Null");
    }
}

TEST_F(Opzioni, TablesWithoutTheirRecordKeepThePreviousValues)
{
    // Only the last bracket is changed. Both indexes start from zero: the first picks the limit
    // (0) or the amount (1), the second the bracket, so "Fino a 8" is read back at [0][7] and
    // "Importo 8" at [1][7].
    db.Execute(QStringLiteral("UPDATE [Importi Fissi] SET [Fino a 8] = 9999.99, [Importo 8] = 4"));
    StatoDocumento s;
    EXPECT_TRUE(LeggiOpzioni(QStringLiteral("FATTURA"), s).importiFissi);
    EXPECT_EQ(s.ScaglioniBolli[0][0], Currency(77.47));
    EXPECT_EQ(s.ScaglioniBolli[1][1], Currency(2));
    EXPECT_EQ(s.ScaglioniBolli[0][7], Currency(9999.99)) << "eight brackets";
    EXPECT_EQ(s.ScaglioniBolli[1][7], Currency(4));
    EXPECT_EQ(s.ImportoMinimoFattura, Currency(77.47));
    EXPECT_FLOAT_EQ(s.BolloTrattaItaliana, 12);
    EXPECT_TRUE(s.GestioneProvvigioni);
    EXPECT_EQ(s.CodiceIvaStandard, QStringLiteral("022"));
    EXPECT_EQ(s.AliquotaIvaStandard, QStringLiteral("22"));

    // The tables are emptied only after the first read has filled the state, and the same state
    // goes into the second read: what it still holds afterwards are the earlier values.
    TestCompany::clearTable(QStringLiteral("Importi Fissi"));
    TestCompany::clearTable(QStringLiteral("Tabella Azienda"));
    // Set by hand after the first read, so its survival shows that the second read did not write
    // the field at all.
    s.TestoLibero = QStringLiteral("prima");
    const auto letto = LeggiOpzioni(QStringLiteral("FATTURA"), s);
    EXPECT_FALSE(letto.importiFissi);
    EXPECT_FALSE(letto.azienda);
    EXPECT_FALSE(letto.causale);
    EXPECT_EQ(s.ScaglioniBolli[0][7], Currency(9999.99));
    EXPECT_TRUE(s.GestioneProvvigioni);
    EXPECT_EQ(s.TestoLibero, QStringLiteral("prima"));
}

TEST_F(Opzioni, AMissingStandardVatCodeIsWarnedOfAtLoadAndAtEveryReset)
{
    // The code is blank rather than Null, and must be set before the window opens, since the
    // options are read at load.
    db.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET [Codice Iva Standard] = ' '"));
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA"));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, kIvaStandardMancante);
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_TRUE(f->isVisible()) << "nothing is blocked";
    f->Azzera_Campi();
    // The prompter is not cleared after the load, so the warning of the reset is the second
    // message, at index 1.
    ASSERT_TRUE(Messaggio(prompter, 1, kIvaStandardMancante, forms::vbExclamation, QStringLiteral("Fattura immediata")));
}
