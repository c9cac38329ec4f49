// Readers of the document headers: the table chosen by letter or type, the
// empty series sought and left as one blank.
#include "FunzioniComuniLettoriArticoli.h"
#include "fixture.h"

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

// Checks the readers that find a document header by number and series, in a table chosen by a
// movement letter or by a type word. SetUp stores headers with overlapping numbers in four tables,
// so that a wrong table or series gives a different answer. Those readers take the series by
// reference and turn an empty one into a single blank, which is how it is stored; the tests
// therefore check the variable after the call as well as the result. EsisteFattura also accepts an
// empty series but leaves the argument alone.
class LettoriDocumenti : public AziendaDemo {
protected:
    void SetUp() override
    {
        AziendaDemo::SetUp();
        testata(u"Fatture"_s, 1, u" "_s, {{u"Data"_s, QDate(2025, 3, 10)}, {u"Tipo cli/for"_s, u"C"_s},
                                          {u"Codice Cliente"_s, u"000123"_s}, {u"Ragione Sociale"_s, u"D'Amico S.r.l."_s}});
        // Invoice 2 exists under series A alone and has no other fields.
        testata(u"Fatture"_s, 2, u"A"_s, {});
        // Same number and series as the first invoice but another date, so the date tells which
        // table was read.
        testata(u"Documenti di trasporto"_s, 1, u" "_s, {{u"Data"_s, QDate(2025, 2, 1)}});
        testata(u"Ordini a Fornitori"_s, 5, u" "_s,
                {{u"Data"_s, QDate(2025, 1, 20)}, {u"Numero doc controp"_s, u"ORD-77"_s}, {u"Data doc controp"_s, QDate(2025, 1, 15)},
                 {u"Tipo cli/for"_s, u"F"_s}, {u"Codice Cliente"_s, u"000002"_s}, {u"Ragione Sociale"_s, u"Illuminotecnica Berica S.r.l."_s}});
        // This header has neither a date nor a name, which shows how each reader treats Null.
        testata(u"Impegni da Clienti"_s, 7, u"B"_s, {{u"Tipo cli/for"_s, u"C"_s}, {u"Codice Cliente"_s, u"000005"_s}});
    }

    // Adds a header from its number, its series and the remaining fields. The list is taken by
    // value because the key fields are put in front of it.
    void testata(const QString &tabella, long numero, const QString &serie, QVector<QPair<QString, Variant>> campi)
    {
        // The number is prepended last and so ends up first, before the series.
        campi.prepend({u"Serie"_s, serie});
        campi.prepend({u"Numero"_s, numero});
        aggiungi(tabella, campi);
    }
};

TEST_F(LettoriDocumenti, ByMovementLetter)
{
    const struct {
        // The number is a Variant because the readers accept a text as well: " 5 " finds order 5.
        Variant numero;
        const char *serie, *lettera;
        bool esiste;
        const char *data, *numeroControparte, *dataControparte;
    } casi[] = {
        {1, "", "F", true, "10/03/2025", "", ""},   // letters "D" and "F" only for existence and date
        {1, "", "D", true, "01/02/2025", "", ""},
        {" 5 ", "", "O", true, "20/01/2025", "ORD-77", "15/01/2025"},
        {7, "B", "I", true, "", "", ""},            // Null fields
        {5, "", "I", false, "", "", ""},
        {2, "A", "F", true, "", "", ""},
        {2, "B", "F", false, "", "", ""},
        {1, "", "X", false, "", "", ""},            // no table for that letter
    };
    for (const auto &c : casi) {
        const QString lettera = QString::fromLatin1(c.lettera);
        // An empty series must come back as one blank and any other unchanged. This holds even
        // when the document is missing or the letter has no table.
        const QString attesa = QString::fromLatin1(c.serie).isEmpty() ? u" "_s : QString::fromLatin1(c.serie);
        SCOPED_TRACE(c.numero.toString().toStdString() + '/' + c.serie + ' ' + c.lettera);
        QString serie = QString::fromLatin1(c.serie);
        EXPECT_EQ(EsisteDocumento(c.numero, serie, lettera), c.esiste);
        EXPECT_EQ(serie, attesa);
        // The call above has already rewritten the variable, so it is set again before each
        // reader; otherwise the later ones would never receive an empty series.
        serie = QString::fromLatin1(c.serie);
        EXPECT_EQ(DataDocumento(c.numero, serie, lettera), QString::fromLatin1(c.data));
        EXPECT_EQ(serie, attesa);
        serie = QString::fromLatin1(c.serie);
        EXPECT_EQ(NumeroDocControparteOrdine(c.numero, serie, lettera), QString::fromLatin1(c.numeroControparte));
        EXPECT_EQ(serie, attesa);
        serie = QString::fromLatin1(c.serie);
        EXPECT_EQ(DataDocControparteOrdine(c.numero, serie, lettera), QString::fromLatin1(c.dataControparte));
        EXPECT_EQ(serie, attesa);
    }
}

TEST_F(LettoriDocumenti, ByDocumentType)
{
    const struct {
        const char *tipo;
        Variant numero;
        // The reference is kind, code and name joined by single blanks, and Null parts keep their
        // blanks: "C 000005 " without a name, two blanks when the three are Null. A missing
        // document gives the empty text instead.
        const char *serie, *numeroControparte, *dataControparte, *riferimento;
    } casi[] = {
        {"ORDINE", 5, "", "ORD-77", "15/01/2025", "F 000002 Illuminotecnica Berica S.r.l."},
        {"IMPEGNO", "7", "B", "", "", "C 000005 "},
        {"FATTURA", 1, "", "", "", "C 000123 D'Amico S.r.l."},   // no counterparty's number for invoices
        {"DDT", 1, " ", "", "", "  "},
        {"FATTURA", 9, "", "", "", ""},
        {"BOLLA", 1, "", "", "", ""},
    };
    for (const auto &c : casi) {
        const QString tipo = QString::fromLatin1(c.tipo);
        SCOPED_TRACE(std::string(c.tipo) + ' ' + c.numero.toString().toStdString());
        // Set once for the three readers: the first one normalises it, and the next two receive
        // the series already in its stored form.
        QString serie = QString::fromLatin1(c.serie);
        EXPECT_EQ(NumeroDocControparte(tipo, c.numero, serie), QString::fromLatin1(c.numeroControparte));
        EXPECT_FALSE(serie.isEmpty());
        EXPECT_EQ(DataDocControparte(tipo, c.numero, serie), QString::fromLatin1(c.dataControparte));
        EXPECT_EQ(RiferimentoDocumento(tipo, c.numero, serie), QString::fromLatin1(c.riferimento));
    }
}

TEST_F(LettoriDocumenti, InvoicesByNumberAndSeries)
{
    QString vuota;
    EXPECT_TRUE(EsisteFattura(1, vuota));   // the empty series is the series of one blank
    EXPECT_TRUE(vuota.isEmpty());           // and is not rewritten
    EXPECT_TRUE(EsisteFattura(u"1"_s, u" "_s));
    EXPECT_TRUE(EsisteFattura(2, u"A"_s));
    // Invoice 2 exists, but under another series, so the number alone is not enough.
    EXPECT_FALSE(EsisteFattura(2, u""_s));
    EXPECT_FALSE(EsisteFattura(3, u" "_s));
    // An empty table must give false and not an error.
    TestCompany::clearTable(u"Fatture"_s);
    EXPECT_FALSE(EsisteFattura(1, u" "_s));
}

} // namespace
