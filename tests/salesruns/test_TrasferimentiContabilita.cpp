// The journal and customers-file lines: both layouts against the accounting
// program's record descriptions, whole lines, the amount conventions, the
// characters that would break a line, and the three file operations.
#include "TrasferimentiContabilita.h"
#include "fixture.h"
#include "support/TempDir.h"

namespace tc = TrasferimentiContabilità;
using namespace Qt::Literals::StringLiterals;

namespace {

// The record descriptions, field by field: "<width>" for a value, "v" for a
// variable field that stays empty, "b<width>" for blanks, "'text'" for a
// constant. Field 12 of the journal is a variable value (the series).
const char kDescrizionePrimaNota[] =
    "8 5 1 7 1 6 8 1 2 '           0' 8 v* 12 3 1 '0' 25 18 18 3 '0' b7 1 6 18 ' 0' '     0' '0' '0' '0' "
    "b1 b1 b1 b1 b1 b1 b3 18 '          1.000000' '       0' 1 3 8 '         0' 18 18 '1' '19990101'";
// The 143 fields of a customer line. The fixed widths add up to 1029 and the 33 variable fields
// stay empty, so with 142 separators a line has 1171 characters whatever the customer.
const char kDescrizioneCliente[] =
    "6 1 40 20 20 16 16 35 5 25 3 3 v v 18 18 v 35 5 25 3 3 v v 18 18 v '       0' b30 b3 '0' '0' b35 b4 v v v "
    "'0' '0' b2 v b30 b30 b20 b20 v b1 b1 b1 b1 '              0.00' '              0.00' '              0.00' "
    "'              0.00' v b1 b1 b1 b1 '0' '0' 7 b6 '0' '0' v '              0.00' v '              0.00' "
    "'              0.00' '              0.00' '              0.00' '              0.00' '              0.00' 3 b8 "
    "'       0' v 6 3 5 5 b3 b3 b3 v b6 b3 2 '   0.0000' '   0.0000' '0' v '1' '0' '0' ' 0' ' 0' ' 0' v v '0' '1' "
    "'1' '0' v '  0' ' 0' '0' v v v v v v v '0' v v v b7 v v b20 b5 b5 b7 '    0' '    0' b1 b4 '0' '1' '0' '0' b6 "
    "v b40 b60 18 '0' '0' '0'";

// One expected field, read from one piece of a description. A fixed field without a value carries
// its exact text in costante, blanks included; for the others that text stays empty.
struct Descritto {
    int larghezza;        // -1 variable
    bool valore;          // filled from the line's values
    QString costante;
};

// Reads a description from left to right, one piece a turn. For example "8 '0' b7 v" gives a value
// of 8 characters, the constant 0, seven blanks and an empty variable field.
QVector<Descritto> descrizione(const char *testo)
{
    QVector<Descritto> campi;
    const QString t = QString::fromLatin1(testo);
    for (qsizetype i = 0; i < t.size();) {
        if (t[i] == u' ') {
            ++i;
        } else if (t[i] == u'\'') {
            // Blanks inside quotes belong to the constant, so the search runs to the closing
            // quote, which has to be there. The width is the length of the text: ' 0' makes a
            // field of 2.
            const qsizetype fine = t.indexOf(u'\'', i + 1);
            const QString c = t.mid(i + 1, fine - i - 1);
            campi.append({int(c.size()), false, c});
            i = fine + 1;
        } else {
            qsizetype fine = t.indexOf(u' ', i);
            // The last piece has no blank after it. It ends with the text, and the index must
            // reach that end for the loop to stop.
            if (fine < 0)
                fine = t.size();
            const QString pezzo = t.mid(i, fine - i);
            if (pezzo == u"v")
                campi.append({-1, false, QString()});
            else if (pezzo == u"v*")
                campi.append({-1, true, QString()});
            else if (pezzo.startsWith(u'b'))
                campi.append({pezzo.mid(1).toInt(), false, QString(pezzo.mid(1).toInt(), u' ')});
            else
                campi.append({pezzo.toInt(), true, QString()});
            i = fine;
        }
    }
    return campi;
}

// Holds a layout of the program against its description: the number of fields, then the width,
// kind and constant of each, and last the sum of the fixed widths, a second check on the
// description itself.
void confrontaTracciato(tc::Tracciato tracciato, const char *testo, int campi, int caratteri)
{
    const QVector<Descritto> attesi = descrizione(testo);
    ASSERT_EQ(attesi.size(), campi);
    // Both counts must agree before the loop, which uses one index for the two lists.
    ASSERT_EQ(qsizetype(tracciato.size()), attesi.size());
    int somma = 0;
    for (qsizetype i = 0; i < attesi.size(); ++i) {
        const tc::CampoTracciato &c = tracciato[size_t(i)];
        // Fields are counted from one, as in the test names and messages, while the lists count
        // from zero.
        SCOPED_TRACE("field " + std::to_string(i + 1));
        EXPECT_EQ(c.larghezza, attesi[i].larghezza);
        EXPECT_EQ(c.valore != tc::kCostante, attesi[i].valore);
        if (!attesi[i].valore && attesi[i].larghezza >= 0) {
            // The layout may hold its constant shorter than the field, so it is padded on the
            // right before the comparison. An empty constant of width 7 thus equals "b7".
            EXPECT_EQ(QString::fromLatin1(c.costante).leftJustified(c.larghezza), attesi[i].costante);
        }
        // A variable field has width -1 and must add nothing, or it would take one off the sum.
        somma += qMax(0, attesi[i].larghezza);
    }
    EXPECT_EQ(somma, caratteri);
}

// An invoice's customer line: the base of the journal cases.
tc::DatiPrimaNota clienteFattura()
{
    tc::DatiPrimaNota d;
    d.numeroRegistrazione = 1;
    d.dataRegistrazione = QDate(2025, 3, 5);
    d.causale = u"01"_s;
    // "D" is written as 0 in field 3 and "A" as 1.
    d.segno = u"D"_s;
    d.conto = u"0501001"_s;
    d.tipoSoggetto = u"1"_s;
    d.codiceSoggetto = u"45"_s;
    d.contrassegnoIva = u"0"_s;
    d.importo = 1220;
    d.numeroDocumento = 7;
    d.serieDocumento = u"A"_s;
    d.dataDocumento = QDate(2025, 3, 5);
    d.tipoDocumento = u"1"_s;
    d.imponibile = 0.0;
    d.totaleDocumento = 0;
    d.tipoSoggettoIva = u"0"_s;
    d.codiceSoggettoIva = u"0"_s;
    d.tipoRiga = 1;
    return d;
}

// The line the other journal cases start from. The amount stands in fields 18 and 38, and the
// registration date in fields 1, 7 and 43. The document number is aligned to the left, the
// registration number to the right.
const QString kClienteFattura =
    u"20250305|    1|0|0501001|1|    45|20250305|0| 0|           0|20250305|A|7           |01 |1|0|"
    "                         |              1220|                 0|00 |0|       |0|     0|                 0|"
    " 0|     0|0|0|0| | | | | | |   |              1220|          1.000000|       0|0|  1|20250305|         0|"
    "                 0|                 0|1|19990101"_s;

} // namespace

TEST(Tracciati, TheJournalLineIsTheAccountingProgramsRecord)
{
    // Without its 47 separators the invoice line has 305 characters. One of them is the series,
    // whose field has no fixed width, so the fixed widths make 304.
    confrontaTracciato(tc::TracciatoPrimaNota(), kDescrizionePrimaNota, 48, 305 - 1);
}

TEST(Tracciati, TheCustomersLineIsTheAccountingProgramsRecord)
{
    confrontaTracciato(tc::TracciatoCliente(), kDescrizioneCliente, 143, 1029);
    int variabili = 0;
    for (const tc::CampoTracciato &c : tc::TracciatoCliente())
        variabili += c.larghezza == tc::kVariabile;
    EXPECT_EQ(variabili, 33);
}

// Adds nothing to AziendaVendite. It bears the name of the function under test, so the calls need
// the tc:: prefix to reach the function.
class RigaPrimaNota : public AziendaVendite {};

TEST_F(RigaPrimaNota, AnInvoicesCustomerLineIsWrittenWholeAndAsTheFileHoldsIt)
{
    const QString riga = tc::RigaPrimaNota(clienteFattura());
    EXPECT_EQ(riga, kClienteFattura);
    // 304 characters of fixed fields, one of series and 47 separators.
    EXPECT_EQ(riga.size(), 352);
    EXPECT_EQ(riga.count(u'|'), 47);
    EXPECT_EQ(tc::RigaSuFile(riga), kClienteFattura.toLatin1() + "\r\n");
}

// Each case changes some inputs of the customer line and names the fields
// that change with them; every other field stays as in the customer line.
TEST_F(RigaPrimaNota, EachInputReachesItsFields)
{
    // The function changes a fresh copy of the customer line's data. The map holds the expected
    // text by field number, counted from one.
    struct Caso {
        const char *nome;
        std::function<void(tc::DatiPrimaNota &)> cambia;
        QMap<int, QString> campi;
    };
    const Caso casi[] = {
        {"revenue on a counter-account, credit",
         [](tc::DatiPrimaNota &d) {
             d.segno = u"A"_s;
             d.conto = u"6001002"_s;
             d.tipoSoggetto = u"0"_s;
             // A null party code leaves six blanks, whereas the code "0" of the VAT party is
             // written as "     0".
             d.codiceSoggetto = QString();
             d.importo = 1000;
             d.descrizione = u"ROSSI SPA"_s;
             d.tipoRiga = 2;
         },
         {{3, u"1"_s}, {4, u"6001002"_s}, {5, u"0"_s}, {6, u"      "_s}, {17, u"ROSSI SPA                "_s},
          {18, u"              1000"_s}, {38, u"              1000"_s}, {42, u"  2"_s}}},
        {"VAT line: mark, taxable, code, total and VAT party",
         [](tc::DatiPrimaNota &d) {
             d.segno = u"A"_s;
             d.conto = u"2001001"_s;
             d.tipoSoggetto = u"0"_s;
             d.codiceSoggetto = QString();
             // The VAT mark reaches fields 8, 9 and 41.
             d.contrassegnoIva = u"1"_s;
             d.importo = 220;
             // Rounded to two decimals this is 1000, which must appear in both fields 19 and 46.
             d.imponibile = 1000.004;
             d.codiceIva = u"022"_s;
             d.totaleDocumento = 1220;
             d.tipoSoggettoIva = u"1"_s;
             d.codiceSoggettoIva = u"100045"_s;
         },
         {{3, u"1"_s}, {4, u"2001001"_s}, {5, u"0"_s}, {6, u"      "_s}, {8, u"1"_s}, {9, u" 1"_s},
          {18, u"               220"_s}, {19, u"              1000"_s}, {20, u"22 "_s}, {23, u"1"_s},
          {24, u"100045"_s}, {25, u"              1220"_s}, {38, u"               220"_s}, {41, u"1"_s},
          {45, u"              1220"_s}, {46, u"              1000"_s}}},
        {"VAT code with one digit, summary key 0",
         [](tc::DatiPrimaNota &d) { d.codiceIva = u"000"_s; }, {{20, u"00 "_s}}},
        {"VAT code 4", [](tc::DatiPrimaNota &d) { d.codiceIva = u"004"_s; }, {{20, u"04 "_s}}},
        {"registration date typed, document date missing",
         [](tc::DatiPrimaNota &d) {
             // A date given as day/month/year text is turned into year, month and day in all three
             // registration fields. The null document date leaves eight blanks, so the field keeps
             // its width.
             d.dataRegistrazione = u"31/12/2031"_s;
             d.dataDocumento = vb::Variant::null();
         },
         {{1, u"20311231"_s}, {7, u"20311231"_s}, {11, u"        "_s}, {43, u"20311231"_s}}},
        {"a 22-character description keeps 20",
         [](tc::DatiPrimaNota &d) { d.descrizione = u"ABCDEFGHIJKLMNOPQRSTUV"_s; },
         {{17, u"ABCDEFGHIJKLMNOPQRST     "_s}}},
        {"numbers as numbers, code as text",
         [](tc::DatiPrimaNota &d) {
             // These inputs accept numbers as well as text, and the row type, usually a number,
             // also comes as text. The result has the same layout either way.
             d.numeroRegistrazione = 12345;
             d.numeroDocumento = 123456;
             d.codiceSoggetto = 999999;
             d.tipoRiga = u"3"_s;
         },
         {{2, u"12345"_s}, {6, u"999999"_s}, {13, u"123456      "_s}, {42, u"  3"_s}}},
        {"a party code of seven digits keeps its first six",
         [](tc::DatiPrimaNota &d) { d.codiceSoggetto = u"1234567"_s; }, {{6, u"123456"_s}}},
        {"a credit note's customer line",
         [](tc::DatiPrimaNota &d) {
             d.segno = u"A"_s;
             d.causale = u"02"_s;
             d.tipoDocumento = u"2"_s;
         },
         {{3, u"1"_s}, {14, u"02 "_s}, {15, u"2"_s}}},
    };
    const QStringList base = kClienteFattura.split(u'|');
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        tc::DatiPrimaNota d = clienteFattura();
        c.cambia(d);
        const QStringList campi = tc::RigaPrimaNota(d).split(u'|');
        // Checked first, since the loop reads 48 elements. A stray separator would also move every
        // later field.
        ASSERT_EQ(campi.size(), 48);
        // A field the case does not name must equal the base line, so an input that spills into
        // another field is caught.
        for (int i = 1; i <= 48; ++i)
            EXPECT_EQ(campi[i - 1], c.campi.value(i, base[i - 1])) << "field " << i;
    }
}

TEST_F(RigaPrimaNota, ABlankSeriesLeavesFieldTwelveEmpty)
{
    // A null series and a blank one both leave the field empty. The line loses one character, 352
    // - 1 = 351, but keeps both separators around the field.
    for (const QString &serie : {QString(), u" "_s}) {
        tc::DatiPrimaNota d = clienteFattura();
        d.serieDocumento = serie;
        const QString riga = tc::RigaPrimaNota(d);
        EXPECT_EQ(riga.size(), 351);
        EXPECT_TRUE(riga.contains(u"|20250305||7           |"_s)) << riga;
    }
}

TEST_F(RigaPrimaNota, AmountsAreRoundedAsShownAndWrittenPlain)
{
    struct Caso {
        int decimali;
        double valore;
        const char *testo;
    };
    // Halves go away from zero: 0.125 gives 0.13, and -0.5 without decimals gives -1. Final zeros
    // are dropped, and an amount that rounds to zero has no minus sign: -0.004 gives 0.
    const Caso casi[] = {
        {2, 1234.567, "1234.57"}, {2, 1234.5, "1234.5"}, {2, 1200, "1200"}, {2, -15.2, "-15.2"}, {2, 0, "0"},
        {2, 0.125, "0.13"},       {2, -0.004, "0"},      {2, 1234567.891, "1234567.89"},
        {0, 1234.7, "1235"},      {0, 1234.5, "1235"},   {0, -0.5, "-1"},
    };
    for (const Caso &c : casi) {
        // The rounding follows this setting of the shared context, so it must be in place before
        // the amount is formatted.
        FunzioniComuni::Contesto().DecimaliImporti = c.decimali;
        EXPECT_EQ(tc::Importo(c.valore), QString::fromLatin1(c.testo)) << c.valore << " with " << c.decimali;
        tc::DatiPrimaNota d = clienteFattura();
        d.importo = c.valore;
        EXPECT_EQ(tc::RigaPrimaNota(d).split(u'|')[17], QString::fromLatin1(c.testo).rightJustified(18));
    }
}

TEST_F(RigaPrimaNota, TextsCannotBreakTheLine)
{
    tc::DatiPrimaNota d = clienteFattura();
    // The separator and each control character become one blank, so the text keeps its length: CR
    // LF leaves two blanks, and the tab one.
    d.descrizione = u"A|B\r\nC€Ω\tD\u001b"_s;
    const QString riga = tc::RigaPrimaNota(d);
    EXPECT_EQ(riga.count(u'|'), 47);
    EXPECT_EQ(riga.split(u'|')[16], u"A B  C€Ω D               "_s);
    // The line still holds every character of the text; only the bytes are limited. The euro sign
    // becomes 0x80, as in Windows-1252, and the omega, which has no byte there, a question mark.
    const QByteArray file = tc::RigaSuFile(riga);
    EXPECT_EQ(file.size(), 354);                       // one byte a character, CR LF
    EXPECT_TRUE(file.contains("A B  C\x80? D    ")) << file.constData();
    EXPECT_EQ(tc::VerificaRiga(tc::TracciatoPrimaNota(), file), QString());
}

// A line checked against its layout before it goes into the file.
TEST_F(RigaPrimaNota, TheCheckFindsWhatTheLayoutDoesNotAllow)
{
    tc::DatiPrimaNota ricavo = clienteFattura();
    // The description gives the test a known spot in field 17 to damage.
    ricavo.descrizione = u"ROSSI SPA"_s;
    tc::DatiPrimaNota senzaSerie = ricavo;
    senzaSerie.serieDocumento = u" "_s;
    const QByteArray buona = tc::RigaSuFile(tc::RigaPrimaNota(ricavo));
    const QByteArray buonaSenzaSerie = tc::RigaSuFile(tc::RigaPrimaNota(senzaSerie));
    ASSERT_EQ(buona.size(), 354);
    ASSERT_EQ(buonaSenzaSerie.size(), 353);
    EXPECT_EQ(tc::VerificaRiga(tc::TracciatoPrimaNota(), buona), QString());
    EXPECT_EQ(tc::VerificaRiga(tc::TracciatoPrimaNota(), buonaSenzaSerie), QString());
    const qsizetype descrizione = buona.indexOf("ROSSI");   // field 17
    ASSERT_GT(descrizione, 0);
    // Each copy gets a single kind of damage, so the message can be tied to its cause.
    QByteArray tab = buona, accapo = buona, separatore = buona, lunga = buona, serie = buona;
    tab[descrizione + 2] = '\t';
    // Two characters replace two, so the length stays right and only the content can give the line
    // away.
    accapo.replace(descrizione + 2, 2, "\r\n");
    // The overwritten character becomes a separator and splits field 17, which makes 49 fields at
    // an unchanged length.
    separatore[descrizione + 2] = '|';
    // One more blank makes the field 26 characters instead of 25.
    lunga.insert(descrizione, ' ');
    // Field 12 has no fixed width, but its value may be at most one character long.
    serie.replace(buona.indexOf("|A|"), 3, "|AB|");
    const struct {
        const char *nome;
        QByteArray riga;
        const char *motivo;
    } casi[] = {
        {"tab", tab, "carattere di controllo (codice 9) in colonna "},
        {"a capo", accapo, "carattere di controllo (codice 13) in colonna "},
        {"separatore", separatore, "49 campi invece di 48"},
        {"lunga", lunga, "campo 17 di 26 caratteri"},
        {"serie", serie, "campo 12 di 2 caratteri"},
        {"senza fine riga", buona.chopped(2), "manca il fine riga"},
    };
    // Only the start of the message is compared, as the column number that follows depends on the
    // position.
    for (const auto &c : casi)
        EXPECT_TRUE(tc::VerificaRiga(tc::TracciatoPrimaNota(), c.riga).startsWith(QString::fromLatin1(c.motivo)))
            << c.nome << ": " << tc::VerificaRiga(tc::TracciatoPrimaNota(), c.riga).toStdString();
    // The same good line is refused under the other layout by its number of fields alone.
    EXPECT_EQ(tc::VerificaRiga(tc::TracciatoCliente(), buona), u"48 campi invece di 143"_s);
}

class RigaCliente : public AziendaVendite {
protected:
    // A customer with all these values filled in. The other cases start from it and empty or
    // lengthen some of them.
    static tc::DatiCliente rossi()
    {
        tc::DatiCliente d;
        d.codice = u"100045"_s;
        d.classe = u"0"_s;
        d.ragioneSociale = u"ROSSI SPA"_s;
        d.nome = u"MARIO"_s;
        d.cognome = u"ROSSI"_s;
        d.partitaIva = u"01234567890"_s;
        d.codiceFiscale = u"RSSMRA70A01H501U"_s;
        d.indirizzo = u"VIA ROMA 1"_s;
        d.cap = u"00100"_s;
        d.localita = u"ROMA"_s;
        d.provincia = u"RM"_s;
        d.telefono = u"06 1234567"_s;
        d.fax = u"06 7654321"_s;
        d.contoClienti = u"0501001"_s;
        d.codiceIva = u"022"_s;
        d.codiceAgente = u"000003"_s;
        d.codicePagamento = u"RB6"_s;
        // Bank and branch codes are written as numbers: 01234 loses its leading zero and is
        // aligned to the right, " 1234".
        d.codiceBanca = u"01234"_s;
        d.codiceAgenzia = u"05678"_s;
        d.listino = u"2"_s;
        d.codiceNazione = u"IT"_s;
        d.cellulare = u"333 1234567"_s;
        return d;
    }
};

TEST_F(RigaCliente, TheRegistryValuesFillTheirFields)
{
    const QStringList campi = tc::RigaCliente(rossi()).split(u'|');
    ASSERT_EQ(campi.size(), 143);
    const QMap<int, QString> attesi = {
        {1, u"100045"_s}, {2, u"0"_s}, {3, u"ROSSI SPA"_s.leftJustified(40)}, {4, u"MARIO"_s.leftJustified(20)},
        {5, u"ROSSI"_s.leftJustified(20)}, {6, u"01234567890     "_s}, {7, u"RSSMRA70A01H501U"_s},
        {8, u"VIA ROMA 1"_s.leftJustified(35)}, {9, u"00100"_s}, {10, u"ROMA"_s.leftJustified(25)}, {11, u"RM "_s},
        {12, u"IT "_s}, {15, u"06 1234567        "_s}, {16, u"06 7654321        "_s},
        {18, u"VIA ROMA 1"_s.leftJustified(35)}, {19, u"00100"_s}, {20, u"ROMA"_s.leftJustified(25)}, {21, u"RM "_s},
        {22, u"IT "_s}, {25, u"06 1234567        "_s}, {26, u"06 7654321        "_s}, {62, u"0501001"_s},
        {75, u"022"_s}, {79, u"000003"_s}, {80, u"RB6"_s}, {81, u" 1234"_s}, {82, u" 5678"_s}, {89, u"2 "_s},
        {140, u"333 1234567       "_s},
    };
    // Address, postcode, town, province, country, telephone and fax are expected twice, in fields
    // 8 to 16 and again in fields 18 to 26.
    for (auto it = attesi.begin(); it != attesi.end(); ++it)
        EXPECT_EQ(campi[it.key() - 1], it.value()) << "field " << it.key();
}

TEST_F(RigaCliente, EveryLineHasTheSameLengthWhateverTheRegistryHolds)
{
    tc::DatiCliente senzaFatturazione = rossi();
    // Without these values the fields must be filled with blanks or a zero and keep their widths.
    senzaFatturazione.codiceIva = senzaFatturazione.codiceAgente = senzaFatturazione.codicePagamento =
        senzaFatturazione.codiceBanca = senzaFatturazione.codiceAgenzia = senzaFatturazione.listino = QString();
    tc::DatiCliente lungo = rossi();
    lungo.ragioneSociale = u"RAGIONE SOCIALE DI QUARANTACINQUE CARATTERI!!"_s;
    // Holds both a separator and a line end, which would add fields or split the line if they were
    // not replaced by blanks.
    lungo.indirizzo = u"VIA DEI MILLE | SCALA B\r\nINTERNO 4"_s;
    // Has 18 characters for a field of 16, so the last two are cut off.
    lungo.partitaIva = u"IT0123456789012345"_s;
    lungo.nome = u"MARIO\tLUIGI"_s;
    tc::DatiCliente vuoto;
    for (const tc::DatiCliente &d : {rossi(), senzaFatturazione, lungo, vuoto}) {
        const QString riga = tc::RigaCliente(d);
        // 1029 characters of fixed fields plus 142 separators; this holds for the customer without
        // any value too.
        EXPECT_EQ(riga.size(), 1171);
        EXPECT_EQ(riga.count(u'|'), 142);
        EXPECT_EQ(tc::VerificaRiga(tc::TracciatoCliente(), tc::RigaSuFile(riga)), QString());
    }
    QStringList campi = tc::RigaCliente(senzaFatturazione).split(u'|');
    EXPECT_EQ(campi[74], u"   "_s);
    EXPECT_EQ(campi[78], u"      "_s);
    EXPECT_EQ(campi[79], u"   "_s);
    // An empty bank code is written as a number, so it gives a zero aligned to the right and not
    // blanks like the VAT code.
    EXPECT_EQ(campi[80], u"    0"_s);
    EXPECT_EQ(campi[81], u"    0"_s);
    EXPECT_EQ(campi[88], u"  "_s);
    campi = tc::RigaCliente(lungo).split(u'|');
    EXPECT_EQ(campi[2], u"RAGIONE SOCIALE DI QUARANTACINQUE CARATT"_s);
    EXPECT_EQ(campi[7], u"VIA DEI MILLE   SCALA B  INTERNO 4 "_s);
    // The second address is cleaned and cut in the same way as the first.
    EXPECT_EQ(campi[17], campi[7]);
    EXPECT_EQ(campi[5], u"IT01234567890123"_s);
    EXPECT_EQ(campi[3], u"MARIO LUIGI"_s.leftJustified(20));
}

class FileTrasferimento : public AziendaVendite {
protected:
    TempDir cartella;
};

TEST_F(FileTrasferimento, LinesAreAppendedAndAFileIsEmptied)
{
    const QString percorso = cartella.file(u"PN.TXT"_s);
    // Emptying a missing file creates it and counts as a success.
    EXPECT_TRUE(tc::AzzeraFile(percorso));                 // a file that does not exist
    EXPECT_TRUE(QFile::exists(percorso));
    EXPECT_EQ(contenuto(percorso), QByteArray());
    EXPECT_TRUE(tc::ScriviRigaPrimaNota(percorso, clienteFattura()));
    EXPECT_TRUE(tc::ScriviRigaPrimaNota(percorso, clienteFattura()));
    const QByteArray riga = kClienteFattura.toLatin1() + "\r\n";
    // The second call adds its line after the first, with nothing between them but the CR LF.
    EXPECT_EQ(contenuto(percorso), riga + riga);
    EXPECT_TRUE(tc::AzzeraFile(percorso));
    EXPECT_EQ(contenuto(percorso), QByteArray());

    const QString clienti = QString(cartella.file(u"CLI.TXT"_s)).replace(u'/', u'\\');   // "\" accepted
    EXPECT_TRUE(tc::ScriviRigaCliente(clienti, tc::DatiCliente{}));
    // An empty customer still makes a full line: 1171 characters and the two of the line end.
    EXPECT_EQ(contenuto(cartella.file(u"CLI.TXT"_s)).size(), 1173);
    // A folder cannot be opened for writing, and the caller learns of it through the result false.
    EXPECT_FALSE(tc::ScriviRigaPrimaNota(cartella.path(), clienteFattura()));   // a folder
}
