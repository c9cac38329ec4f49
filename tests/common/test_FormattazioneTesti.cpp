// Dates, fixed-width text for prints and the small tests on texts.
#include "FunzioniComuniAnsi.h"
#include "FunzioniComuniFormattazione.h"
#include "fixture.h"
#include <QLineEdit>
#include <algorithm>

using namespace FunzioniComuni;
using vb::Variant;

namespace {

// Checks the text helpers behind dates, printed columns and exported files. Several of them change
// the argument they are given: the alignment functions trim the caller's string and MultiploDi30
// replaces its Variant by a number, so the tests look at the variable after the call as well as at
// the result. For dates, a value that does not read as one is returned as it came, and the number
// 12 is not taken for a day count.
TEST(Date, ShortDateOrTheValueUnchanged)
{
    EXPECT_EQ(FormattaDataBreve(QDate(2024, 12, 31)), Variant("31/12/24"));
    EXPECT_EQ(FormattaDataBreve("31/12/2024"), Variant("31/12/24"));
    EXPECT_EQ(FormattaDataBreve("abc"), Variant("abc"));
    EXPECT_EQ(FormattaDataBreve(Variant::null()), Variant::null());
    EXPECT_EQ(FormattaDataBreve(12), Variant(12));
}

// An untouched date field can look two ways. A plain edit holds the placeholders themselves,
// "__/__/____", while an edit with an input mask leaves its blanks out of text() and returns just
// the slashes. Both must give null.
TEST(Date, EmptyMaskedDateIsNull)
{
    assicuraApplicazione();
    QLineEdit campo;
    campo.setText(QStringLiteral("__/__/____"));
    EXPECT_TRUE(DataDaMaschera(campo).isNull());
    campo.setText(QStringLiteral("31/12/2024"));
    EXPECT_EQ(DataDaMaschera(campo), Variant("31/12/2024"));

    QLineEdit mascherato;
    mascherato.setInputMask(QStringLiteral("99/99/9999;_"));
    EXPECT_TRUE(DataDaMaschera(mascherato).isNull()) << "nothing typed";
    mascherato.setText(QStringLiteral("31/12/2024"));
    EXPECT_EQ(DataDaMaschera(mascherato), Variant("31/12/2024"));
}

// Century years are the edge: 2000 and 1600 divide by 400 and are leap years, 1900 and 2100 are
// not.
TEST(Date, LeapYears)
{
    for (int anno : {2000, 2024, 1600})
        EXPECT_TRUE(VerificaBisestile(anno)) << anno;
    for (int anno : {1900, 2023, 2100})
        EXPECT_FALSE(VerificaBisestile(anno)) << anno;
}

using Allinea = QString (*)(QString &, int);

// Text that is too long keeps its left part whatever the alignment. When centring leaves an odd
// number of blanks, the extra one goes right: "ab" in 5 gets one before and two after.
TEST(Allineamento, TrimsTheCallersTextAndPadsOrCuts)
{
    const struct {
        Allinea funzione;
        const char *testo;
        int larghezza;
        const char *atteso;
    } cases[] = {
        {AllineaDestra, "  abc ", 5, "  abc"},
        {AllineaSinistra, "abc", 5, "abc  "},
        {PadCenter, "ab", 5, " ab  "},
        {PadCenter, "abc", 5, " abc "},
        {AllineaDestra, "abcdefg", 5, "abcde"},
        {AllineaSinistra, "abcdefg", 5, "abcde"},
        {PadCenter, "abcdefg", 5, "abcde"},
        {AllineaDestra, "", 3, "   "},
        {AllineaSinistra, "abc", 0, ""},
    };
    for (const auto &c : cases) {
        // A fresh string for each case, because the function under test trims it in place.
        QString testo = QString::fromLatin1(c.testo);
        EXPECT_EQ(c.funzione(testo, c.larghezza), QString::fromLatin1(c.atteso)) << c.testo;
        EXPECT_EQ(testo, QString::fromLatin1(c.testo).trimmed()) << c.testo;
    }
}

// The result is one string in which each line but the last is filled to the width, so line n
// starts at n * width. A line breaks at the last blank within its width. At 30, "salvo" would end
// exactly on the limit, but the last blank found is the one before it, so "salvo" moves down and
// six blanks fill the first line.
TEST(Allineamento, SpezzaTestoMakesLinesOfTheWidth)
{
    const struct {
        const char *testo;
        int larghezza;
        const char *atteso;
    } cases[] = {
        {"aaaa bbbb", 5, "aaaa bbbb"},           // the first line "aaaa " is already full
        {"aaa bbbbbb", 5, "aaa  bbbbbb"},        // "aaa  ", "bbbbb", "b"
        {"aaaaabbbbb", 5, "aaaaabbbbb"},         // two full lines, nothing after
        {"", 5, ""},
        {"abc", 5, "abc"},
        {" aaaabbbb", 5, " aaaabbbb"},           // a blank in first place is no break
        {"ab cd ef", 4, "ab  cd  ef"},
        {"Consegna entro fine mese salvo imprevisti", 30, "Consegna entro fine mese      salvo imprevisti"},
        // A line break ends a line, whatever its kind; each line is broken on its own.
        {"ab\r\ncd", 4, "ab  cd"},
        {"ab\ncd\ref", 4, "ab  cd  ef"},
        {"aaaa\r\nbb", 4, "aaaabb"},              // a full line takes no blank line after it
        {"aaa bbbbbb\r\ncc", 5, "aaa  bbbbbb    cc"},
        {"ab\r\n\r\ncd", 4, "ab      cd"},        // an empty line stays, blank
        {"ab\r\n", 4, "ab  "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SpezzaTesto(QString::fromLatin1(c.testo), c.larghezza), QString::fromLatin1(c.atteso)) << c.testo;
}

TEST(Testi, SmallTests)
{
    EXPECT_FALSE(NonVuoto(Variant::null()));
    EXPECT_FALSE(NonVuoto(Variant()));
    EXPECT_FALSE(NonVuoto("   "));
    EXPECT_TRUE(NonVuoto(" a"));
    // Zero is a value, not an empty field.
    EXPECT_TRUE(NonVuoto(0));

    // This looks at the characters only: digits, comma, point and minus. Empty text and ",.-"
    // pass, so a true result does not mean that the text converts to a number; a blank or an
    // exponent fails.
    for (const char *t : {"1.234,5", "-12", "", ",.-"})
        EXPECT_TRUE(TestoNumerico(QString::fromLatin1(t))) << t;
    for (const char *t : {"12a", " 1", "1e3"})
        EXPECT_FALSE(TestoNumerico(QString::fromLatin1(t))) << t;

    EXPECT_TRUE(SenzaApici(QStringLiteral("abc")));
    EXPECT_TRUE(SenzaApici(QString()));
    EXPECT_FALSE(SenzaApici(QStringLiteral("l'abc")));
}

// Plain ASCII for the bank's files: one byte a character, whatever the letter.
TEST(Testi, CodificaAsciiFoldsEachCharacter)
{
    const struct {
        const char16_t *testo;
        const char *ascii;
    } casi[] = {
        {u"CAFFÈ DELL’ANGOLO", "CAFFE DELL'ANGOLO"},
        {u"àáâãäåæçèéêëìíîïñòóôõöøùúûüýÿß", "aaaaaaaceeeeiiiinoooooouuuuyys"},
        {u"“Qui” – ‘là’ — …", "\"Qui\" - 'la' - ."},
        {u"N° 5\u00a0½ €", "No 5 ? E"},
        {u"Šžœ Ș ő ł", "Szo S o ?"},
        {u"a\u0300 \U0001F600", "a? ??"},
        {u"VIA ROMA 1\r\nSCALA B\tC\u007f\u0085\u001b", "VIA ROMA 1  SCALA B C   "},
    };
    for (const auto &c : casi) {
        const QString testo = QString::fromUtf16(c.testo);
        const QByteArray b = CodificaAscii(testo);
        EXPECT_EQ(b, QByteArray(c.ascii)) << testo.toStdString();
        // Equal lengths keep the columns of a fixed-width record in place.
        EXPECT_EQ(b.size(), testo.size());
        EXPECT_TRUE(std::all_of(b.cbegin(), b.cend(), [](char x) { return x >= 0x20 && x < 0x7F; }))
            << testo.toStdString();
    }
}

// VirgolaInPunto trims and swaps the comma, but leaves grouping points where they are.
// TogliEstensione cuts at the last point, so "a.b.c" keeps "a.b" and ".ini" leaves nothing.
TEST(Testi, SmallConversions)
{
    EXPECT_EQ(VirgolaInPunto(" 1234,5 "), QStringLiteral("1234.5"));
    EXPECT_EQ(VirgolaInPunto("1.234,5"), QStringLiteral("1.234.5"));
    EXPECT_EQ(VirgolaInPunto(1.5), QStringLiteral("1.5"));

    const std::pair<const char *, const char *> nomi[] = {
        {"ARCHI.MDB", "ARCHI"}, {"a.b.c", "a.b"}, {"ARCHI", "ARCHI"}, {"", ""}, {".ini", ""},
    };
    for (const auto &[nome, atteso] : nomi)
        EXPECT_EQ(TogliEstensione(QString::fromLatin1(nome)), QString::fromLatin1(atteso)) << nome;
}

// The Variant becomes a Double even when the answer is false or the text is empty. Leading digits
// are enough ("90gg" counts as 90), and 0 and -30 are refused although 30 divides them.
TEST(Testi, MultiploDi30ReplacesTheValueByItsNumber)
{
    const std::pair<const char *, bool> cases[] = {
        {"60", true}, {"30", true}, {"0", false}, {"45", false}, {"-30", false}, {"", false}, {"90gg", true},
    };
    for (const auto &[testo, atteso] : cases) {
        Variant giorni = QString::fromLatin1(testo);
        EXPECT_EQ(MultiploDi30(giorni), atteso) << testo;
        EXPECT_EQ(giorni.type(), vb::VarType::Double) << testo;
    }
    // The point is read as a thousands separator, giving 1200 and not 1.2.
    Variant giorni = "1.200";
    MultiploDi30(giorni);
    EXPECT_EQ(giorni, Variant(1200.0));
}

} // namespace
