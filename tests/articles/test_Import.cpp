// The imports of suppliers' files: the three readers on lines made here from
// the record layouts (Windows-1252, CR LF), the run on the demonstration
// company (counters, end message, fields written, one transaction), and the
// three windows driven as a user does.
#include "fixture.h"
#include "FunzioniComuniAnsi.h"
#include "ImportFornitori.h"
#include "frmImport.h"
#include "frmImportArchivioLibrerie.h"
#include "frmImportRema.h"
#include "support/Messaggi.h"
#include "support/PagineAttese.h"
#include "support/PagineStampa.h"
#include "support/TempDir.h"
#include "render.h"
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

using namespace articles;

namespace {

// The text put at column `colonna` (from 1) of the line, blanks before it.
void Metti(QString &riga, int colonna, const QString &testo)
{
    // The line is first stretched with blanks to the exact end of the new text, since replace()
    // overwrites in place and needs the position to exist. For "D" at column 30 of a 6-character
    // line the end is 29 + 1 = 30, so 24 blanks are added and the character at index 29 is
    // replaced. An empty text still pads the line up to the column before it.
    if (riga.size() < colonna - 1 + testo.size())
        riga = riga.leftJustified(colonna - 1 + testo.size());
    // The same number of characters goes out and comes in, so fields already placed further right
    // keep their columns. A text longer than its field runs on into the next one, until a later
    // call writes over it.
    riga.replace(colonna - 1, testo.size(), testo);
}

// Fields are laid from left to right: code from column 1, description from 30, price in 105-113.
// The price is right-justified to 9 characters, so "7,25" ends at column 113 with five blanks
// before it, and an empty price leaves nine blanks in a line of full length.
QString Metel(const QString &codice, const QString &descrizione, const QString &prezzo)
{
    QString r;
    Metti(r, 1, codice);
    Metti(r, 30, descrizione);
    Metti(r, 105, prezzo.rightJustified(9));
    return r;
}

// The price takes columns 118-131, right-justified to 14, and its last five digits are decimals:
// "100000" stands for 1 and "250000" for 2.5. An empty supplier or text leaves its columns blank,
// which lets the tests check how the second description is joined.
QString Rema(const QString &codice, const QString &fornitore, const QString &descrizione, const QString &testo, const QString &prezzo)
{
    QString r;
    Metti(r, 1, codice);
    Metti(r, 16, fornitore);
    Metti(r, 55, descrizione);
    Metti(r, 85, testo);
    Metti(r, 118, prezzo.rightJustified(14));
    return r;
}

// A Ferlix line of 17 fields: priority 2, title 4, code 6, publisher 7-8,
// classifications 9-12, price 13, status 17.
QStringList CampiFerlix(const QString &codice, const QString &titolo, const QString &prezzo, const QString &stato = QStringLiteral(" "))
{
    return {QStringLiteral("X"), QStringLiteral("A"), QString(), titolo, QString(), codice, QStringLiteral("Mondadori"), QStringLiteral("Libri"),
            QStringLiteral("Narrativa"), QStringLiteral("italiana"), QStringLiteral("Romanzo"), QStringLiteral("storico"), prezzo,
            QString(), QString(), QString(), stato};
}
// The joint is "|", character code 124, the same value Leggi() takes by default as separator. No
// separator follows the last field, so the line has exactly 17 fields; the tests add a trailing
// "|" themselves when they want one.
QString Ferlix(const QString &codice, const QString &titolo, const QString &prezzo, const QString &stato = QStringLiteral(" "))
{
    return CampiFerlix(codice, titolo, prezzo, stato).join(QLatin1Char('|'));
}

RigaLetta Leggi(FormatoImport formato, const QString &riga, const QString &davanti = {}, int separatore = 124, int numero = 2)
{
    return LeggiRiga(Lettore{formato, davanti, separatore}, riga, numero);
}

} // namespace

TEST(LettoreImport, LinesAreDecodedFromWindows1252WhateverTheirEnd)
{
    // The last line counts with or without an end of its own, and an end that closes the file does
    // not open another, empty line. Blank lines at the start are kept, because the line numbers
    // given for the rejected records are counted on this list.
    EXPECT_EQ(RigheFile("uno\r\ndue\ntre"), (QStringList{"uno", "due", "tre"}));
    EXPECT_EQ(RigheFile("uno\r\n"), QStringList{"uno"});
    EXPECT_EQ(RigheFile("\r\n\r\nx"), (QStringList{"", "", "x"}));
    // A CR alone ends a line too, wherever it stands among the others.
    EXPECT_EQ(RigheFile("uno\rdue\r\ntre\nquattro\r"), (QStringList{"uno", "due", "tre", "quattro"}));
    // CR LF is one end, but CR CR and LF CR are two each. So "uno\r\rdue" gives an empty line
    // between the words, and so does "due\n\rtre".
    EXPECT_EQ(RigheFile("uno\r\rdue\n\rtre"), (QStringList{"uno", "", "due", "", "tre"}));
    EXPECT_EQ(RigheFile(""), QStringList());
    // 0xE0 is "à" and 0x80 is the euro sign in Windows-1252. In Latin-1 the byte 0x80 would be a
    // control character, so this tells the two code pages apart.
    EXPECT_EQ(RigheFile("citt\xE0 \x80 5\r\n"), QStringList{QStringLiteral("città € 5")});
    // Every byte reads back as the code page's character, the free ones as themselves.
    EXPECT_EQ(RigheFile("\x81\x9F\xFF").constFirst(), QString::fromUtf16(u"\u0081\u0178\u00FF"));
    // Decoding and encoding must undo each other, since the fixture writes its files with
    // CodificaAnsi() and the reader takes them back with RigheFile().
    EXPECT_EQ(FunzioniComuni::CodificaAnsi(RigheFile("\x80\x8A\x9C\xE8").constFirst()), QByteArray("\x80\x8A\x9C\xE8"));
}

TEST(LettoreImport, MetelColumns)
{
    // Each case is a whole line with its expected outcome. The price has no implied decimals,
    // unlike REMA: "000012500" is 12500, a comma gives the decimals ("12,50" is 12.5) and a point
    // before it groups thousands ("1.234,50" is 1234.5). A line that ends before the price column
    // is still read, with price 0.
    struct Caso {
        // The text in suffisso goes in front of the code, trimmed and upper-cased like it, and the
        // whole is then cut to 13 characters: "AB" with "1234567890123" makes 15 and leaves
        // "AB12345678901". It does not stand in for a missing code: an empty code with "AB" in
        // front is still rejected.
        QString riga, suffisso;
        RigaLetta::Esito esito;
        QString codice, descrizione;
        double prezzo;
        // The reason is empty for a line that was read and also for one that was skipped. A blank
        // line is Saltata, not Scartata, so it does not end up among the rejected ones.
        QString motivo;
    } casi[] = {
        {Metel("CV-100", "Cavo unipolare 1,5", "000012500"), "", RigaLetta::Letta, "CV-100", "Cavo unipolare 1,5", 12500, ""},
        {Metel("  cv-lower  ", " Minuscolo ", "12,50"), "", RigaLetta::Letta, "CV-LOWER", "Minuscolo", 12.5, ""},
        {Metel("SENZAPREZZO", "D", ""), "", RigaLetta::Letta, "SENZAPREZZO", "D", 0, ""},
        {Metel("1234567890123", "D", "1"), "AB", RigaLetta::Letta, "AB12345678901", "D", 1, ""},
        {Metel("x1", "D", "1"), " ab ", RigaLetta::Letta, "ABX1", "D", 1, ""},
        {"CORTO", "", RigaLetta::Letta, "CORTO", "", 0, ""},
        {"CORTO2        xxxxxxxxxxxxxxxDescrizione tronc", "", RigaLetta::Letta, "CORTO2", "Descrizione tronc", 0, ""},
        {Metel("X3", "D", "12A"), "", RigaLetta::Scartata, "", "", 0, "Prezzo non numerico"},
        {Metel("MIGLIAIA", "D", "1.234,50"), "", RigaLetta::Letta, "MIGLIAIA", "D", 1234.5, ""},
        // Digits and a decimal separator only: no exponent, no sign.
        {Metel("ESP", "D", "1E300"), "", RigaLetta::Scartata, "", "", 0, "Prezzo non numerico"},
        {Metel("ESP2", "D", "1e3"), "", RigaLetta::Scartata, "", "", 0, "Prezzo non numerico"},
        {Metel("NEG", "D", "-5"), "", RigaLetta::Scartata, "", "", 0, "Prezzo non numerico"},
        {Metel("", "D", "1"), "AB", RigaLetta::Scartata, "", "", 0, "Codice articolo mancante"},
        {Metel("L'X", "D", "1"), "", RigaLetta::Scartata, "", "", 0, "Codice articolo con apice"},
        {"      ", "", RigaLetta::Saltata, "", "", 0, ""},
        // Upper-cased first, then cut: "ß" grows to "SS".
        {Metel(QString::fromUtf8("abcdefghijklß"), "D", "1"), "", RigaLetta::Letta, "ABCDEFGHIJKLS", "D", 1, ""},
        {Metel(QString::fromUtf8("straße"), "D", "1"), "", RigaLetta::Letta, "STRASSE", "D", 1, ""},
        {Metel(QString::fromUtf8("abcdefghijkß"), "D", "1"), "x", RigaLetta::Letta, "XABCDEFGHIJKS", "D", 1, ""},
    };
    for (const Caso &c : casi) {
        // The suffix is passed as the text put before the code; separator and line number keep
        // their defaults, so the case is read as a line after the header.
        const RigaLetta r = Leggi(FormatoImport::Metel, c.riga, c.suffisso);
        SCOPED_TRACE(c.riga.toStdString());
        EXPECT_EQ(r.esito, c.esito);
        EXPECT_EQ(r.motivo, c.motivo);
        // The record is compared just for lines that were read. For the others the outcome and the
        // reason are what counts, and the expected values in the table are mere fillers.
        if (c.esito == RigaLetta::Letta) {
            EXPECT_EQ(r.record.codice, c.codice);
            EXPECT_EQ(r.record.descrizione, c.descrizione);
            EXPECT_DOUBLE_EQ(r.record.prezzo, c.prezzo);
        }
    }
    // The first line is the header, whatever it holds.
    EXPECT_EQ(Leggi(FormatoImport::Metel, Metel("CV-100", "D", "1"), {}, 124, 1).esito, RigaLetta::Saltata);
    // A rejected line names the columns that gave the reason, and what they hold.
    const RigaLetta prezzo = Leggi(FormatoImport::Metel, Metel("X3", "D", "12A"));
    // The two texts are joined with "=" so that one comparison covers both. The price was padded
    // to nine characters in the line, so "12A" also shows that the contents are given without the
    // blanks around them.
    EXPECT_EQ(prezzo.colonne + '=' + prezzo.contenuto, "105-113=12A");
    const RigaLetta apice = Leggi(FormatoImport::Metel, Metel("L'X", "D", "1"));
    // The code is reported by its whole field, columns 1 to 13, even though the text in it is
    // three characters long.
    EXPECT_EQ(apice.colonne + '=' + apice.contenuto, "1-13=L'X");
}

// The only blank a code field gets from the keyboard is the space bar's: a
// no-break space or any other Unicode blank inside a code (read from the
// file, or in the text put in front of it) is a reason the line cannot be
// imported, in each format; around the code it goes as the blanks do.
TEST(LettoreImport, ABlankOtherThanTheSpaceBarsIsNoCodeCharacter)
{
    // The lines go to the reader as Unicode strings, without passing through a file. That is what
    // makes these characters testable here: of the whole list, Windows-1252 has a byte for U+00A0
    // alone. The others could still arrive in the text put in front of the code.
    QList<char16_t> bianchi = {0x00A0, 0x1680, 0x202F, 0x205F, 0x3000, 0x2028, 0x2029};
    // Adds the eleven blanks from U+2000 to U+200A to the seven above, 18 in all, each tried in
    // the three formats.
    for (char16_t c = 0x2000; c <= 0x200A; ++c)
        bianchi << c;
    // Apart from the code the line is valid in each format, so a rejection can come from nothing
    // else. The REMA price is "100000" because of its five decimals, and amounts to 1 as in the
    // others.
    const auto riga = [](FormatoImport formato, const QString &codice) {
        return formato == FormatoImport::Metel  ? Metel(codice, QStringLiteral("D"), QStringLiteral("1"))
               : formato == FormatoImport::Rema ? Rema(codice, QStringLiteral("F"), QStringLiteral("D"), {}, QStringLiteral("100000"))
                                                : Ferlix(codice, QStringLiteral("D"), QStringLiteral("1"));
    };
    for (FormatoImport formato : {FormatoImport::Metel, FormatoImport::Rema, FormatoImport::Ferlix}) {
        SCOPED_TRACE(int(formato));
        for (char16_t b : bianchi) {
            SCOPED_TRACE(int(b));
            const QString bianco(QChar{b});
            // First the blank is inside the code read from the line, then inside the text put in
            // front of a good code. Both must give the same reason, so the check has to look at
            // the two parts, or at the code once it is joined.
            for (const auto &[codice, davanti] : {std::pair{QStringLiteral("K7") + bianco + QStringLiteral("X"), QString()},
                                                  std::pair{QStringLiteral("K7"), QStringLiteral("A") + bianco + QStringLiteral("B")}}) {
                const RigaLetta r = Leggi(formato, riga(formato, codice), davanti);
                EXPECT_EQ(r.esito, RigaLetta::Scartata);
                EXPECT_EQ(r.motivo, QStringLiteral("Codice articolo con caratteri non validi"));
            }
            // Around the code the same characters are trimmed away. Trimming therefore has to come
            // before the check on the characters, or "K7" with a no-break space on each side would
            // be refused.
            const RigaLetta intorno = Leggi(formato, riga(formato, bianco + QStringLiteral("K7") + bianco));
            EXPECT_EQ(intorno.esito, RigaLetta::Letta);
            EXPECT_EQ(intorno.record.codice, QStringLiteral("K7"));
        }
        // The counter-check: an ordinary space inside the code is kept, so a rule that refused
        // blanks altogether would fail here.
        const RigaLetta spazio = Leggi(formato, riga(formato, QStringLiteral("k7 x")));
        EXPECT_EQ(spazio.esito, RigaLetta::Letta);
        EXPECT_EQ(spazio.record.codice, QStringLiteral("K7 X"));
    }
}

TEST(LettoreImport, RemaColumnsAndTheSecondDescription)
{
    // The price is a whole number with five implied decimals: "00000000100000" is 1 and "150" is
    // 0.0015. The second description is the text, a blank and the supplier's code; when one of
    // them is missing the blank goes too. From a supplier's code of 21 letters it takes 20, A to
    // T, while codiceFornitore keeps all 21.
    struct Caso {
        QString riga;
        double prezzo;
        QString descrizione2, codiceFornitore;
    } casi[] = {
        {Rema("RM1", "F-001", "Interruttore", "BIANCO", "00000000100000"), 1, "BIANCO F-001", "F-001"},
        {Rema("RM2", "F-002", "Presa", "", "150"), 0.0015, "F-002", "F-002"},
        {Rema("RM3", "ABCDEFGHIJKLMNOPQRSTU", "Placca", "GRIGIO", "0"), 0, "GRIGIO ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRSTU"},
        {Rema("RM4", "", "Senza codice", "", "100000"), 1, "", ""},
    };
    for (const Caso &c : casi) {
        const RigaLetta r = Leggi(FormatoImport::Rema, c.riga);
        SCOPED_TRACE(c.riga.toStdString());
        // An ASSERT, because the record of a line that was not read would only add misleading
        // failures.
        ASSERT_EQ(r.esito, RigaLetta::Letta);
        EXPECT_DOUBLE_EQ(r.record.prezzo, c.prezzo);
        EXPECT_EQ(r.record.descrizione2, c.descrizione2);
        EXPECT_EQ(r.record.codiceFornitore, c.codiceFornitore);
    }
    EXPECT_EQ(Leggi(FormatoImport::Rema, Rema("RM1", "F", "Interruttore", "", "1")).record.descrizione, QStringLiteral("Interruttore"));
    const RigaLetta errato = Leggi(FormatoImport::Rema, Rema("RM5", "F", "D", "", "1A"));
    EXPECT_EQ(errato.motivo, QStringLiteral("Prezzo non numerico"));
    EXPECT_EQ(errato.colonne + '=' + errato.contenuto, "118-131=1A");
    // 9E307 is a finite double, so a check on the size of the number would let it through. It is
    // refused for the letter, since a price is made of digits here.
    const RigaLetta esponente = Leggi(FormatoImport::Rema, Rema("RM6", "F", "D", "", "9E307"));
    EXPECT_EQ(esponente.motivo, QStringLiteral("Prezzo non numerico"));
    EXPECT_EQ(esponente.colonne + '=' + esponente.contenuto, "118-131=9E307");
    EXPECT_EQ(Leggi(FormatoImport::Rema, Rema(QString::fromUtf8("abcdefghijklß"), "F", "D", "", "1")).record.codice,
              QStringLiteral("ABCDEFGHIJKLS"));
}

TEST(LettoreImport, FerlixFields)
{
    // This title has 44 characters; with the "X" added further down it becomes 45, so that it
    // splits into a full first description of 30 and a rest of 15.
    const QString titolo45 = QStringLiteral("Il nome della rosa, edizione illustrata 2024");
    ASSERT_EQ(titolo45.size(), 44);
    // FERLIX differs from the column formats in two ways. The decimal separator is the point, so
    // "12,5" is refused. A code over 13 characters is cut when there is a prefix and rejected when
    // there is none: "12345678901234" with "L" gives "L123456789012", without it an error. Fields
    // past the seventeenth are ignored; with 16 the line is rejected.
    struct Caso {
        QString riga;
        QString prefisso;
        // The separator is a character code: 124 is "|" and 59 is ";". Reading a "|" line with 59
        // finds a single field, so the line fails on the number of fields. A price of 400 nines is
        // made of digits but is far beyond the range of a double, and is rejected like a text.
        int separatore;
        RigaLetta::Esito esito;
        QString codice;
        double prezzo;
        QString motivo;
    } casi[] = {
        {Ferlix("9788804", "Titolo", "12.5"), "", 124, RigaLetta::Letta, "9788804", 12.5, ""},
        {Ferlix("9788804", "Titolo", " 12.5 ") + "|", "", 124, RigaLetta::Letta, "9788804", 12.5, ""},
        {Ferlix("9788804", "Titolo", "") + "|oltre|ancora", "", 124, RigaLetta::Letta, "9788804", 0, ""},
        {Ferlix(" ab-1 ", "Titolo", "3"), "", 124, RigaLetta::Letta, "AB-1", 3, ""},
        {Ferlix("12345678901234", "Titolo", "3"), "L", 124, RigaLetta::Letta, "L123456789012", 3, ""},
        {CampiFerlix("9788804", "Titolo", "1").mid(0, 16).join('|'), "", 124, RigaLetta::Scartata, "", 0, "Meno di 17 campi"},
        {Ferlix("9788804", "Titolo", "1"), "", 59, RigaLetta::Scartata, "", 0, "Meno di 17 campi"},
        {Ferlix("9788804", "Titolo", "12,5"), "", 124, RigaLetta::Scartata, "", 0, "Prezzo non numerico"},
        {Ferlix("9788804", "Titolo", "1E300"), "", 124, RigaLetta::Scartata, "", 0, "Prezzo non numerico"},
        {Ferlix("9788804", "Titolo", QString(400, '9')), "", 124, RigaLetta::Scartata, "", 0, "Prezzo non numerico"},
        {Ferlix("12345678901234", "Titolo", "3"), "", 124, RigaLetta::Scartata, "", 0, "Codice articolo oltre 13 caratteri"},
        {Ferlix("", "Titolo", "3"), "", 124, RigaLetta::Scartata, "", 0, "Codice articolo mancante"},
        {Ferlix("D'A", "Titolo", "3"), "", 124, RigaLetta::Scartata, "", 0, "Codice articolo con apice"},
        {CampiFerlix("9788804", "Titolo", "1").join(';'), "", 59, RigaLetta::Letta, "9788804", 1, ""},
        // Upper-cased first: 13 characters with "ß" are 14 without a prefix to cut them.
        {Ferlix(QString::fromUtf8("abcdefghijklß"), "Titolo", "3"), "", 124, RigaLetta::Scartata, "", 0,
         "Codice articolo oltre 13 caratteri"},
        {Ferlix(QString::fromUtf8("abcdefghijkß"), "Titolo", "3"), "", 124, RigaLetta::Letta, "ABCDEFGHIJKSS", 3, ""},
        {Ferlix(QString::fromUtf8("abcdefghijklß"), "Titolo", "3"), "l", 124, RigaLetta::Letta, "LABCDEFGHIJKL", 3, ""},
    };
    for (const Caso &c : casi) {
        const RigaLetta r = Leggi(FormatoImport::Ferlix, c.riga, c.prefisso, c.separatore);
        SCOPED_TRACE(c.riga.toStdString());
        EXPECT_EQ(r.esito, c.esito);
        EXPECT_EQ(r.motivo, c.motivo);
        if (c.esito == RigaLetta::Letta) {
            EXPECT_EQ(r.record.codice, c.codice);
            EXPECT_DOUBLE_EQ(r.record.prezzo, c.prezzo);
        }
    }
    // No header: the first line is a record.
    EXPECT_EQ(Leggi(FormatoImport::Ferlix, Ferlix("A1", "T", "1"), {}, 124, 1).esito, RigaLetta::Letta);
    // Where there are no fixed columns the place is given as the number of the field, counted from
    // 1.
    const RigaLetta virgola = Leggi(FormatoImport::Ferlix, Ferlix("9788804", "Titolo", "12,5"));
    EXPECT_EQ(virgola.colonne + '=' + virgola.contenuto, "campo 13=12,5");
    // With too few fields no single one is at fault, so the rejected line names none.
    EXPECT_EQ(Leggi(FormatoImport::Ferlix, Ferlix("A1", "T", "1"), {}, 59).colonne, QString());

    // The title is split at 30 characters without regard for words: "Il nome della rosa, edizione
    // i" goes in the first description and "llustrata 2024X" in the second.
    const RigaLetta r = Leggi(FormatoImport::Ferlix, Ferlix("A1", titolo45 + "X", "1", "K"));
    EXPECT_EQ(r.record.descrizione, titolo45.left(30));
    EXPECT_EQ(r.record.descrizione2, titolo45.mid(30) + "X");
    EXPECT_EQ(r.record.descrizione2.size(), 15);
    // The note is built from fields 7 and 8, the publisher, then field 2, the priority, and field
    // 17, whose letter "K" is written out as "Eliminato".
    EXPECT_EQ(r.record.note, QStringLiteral("Editore: Mondadori Libri - Priorità: A - Stato: Eliminato"));
    EXPECT_EQ(r.record.classificazione1, QStringLiteral("Narrativa italiana"));
    EXPECT_EQ(r.record.classificazione2, QStringLiteral("Romanzo storico"));
    // Lists count from 0 and the layout from 1: lunghi[8] and lunghi[9] are fields 9 and 10, which
    // together make the first classification.
    QStringList lunghi = CampiFerlix("A1", "T", "1", "R");
    lunghi[8] = QString(30, 'a');
    lunghi[9] = QString(30, 'b');
    lunghi[6] = QStringLiteral(" Sellerio ");
    lunghi[7] = QString();
    // The joined classification is cut at 40 characters: 30 "a", a blank and 9 of the 30 "b". In
    // the note the blanks around "Sellerio" go, and the empty eighth field leaves no double blank
    // before the dash.
    const RigaLetta l = Leggi(FormatoImport::Ferlix, lunghi.join('|'));
    EXPECT_EQ(l.record.classificazione1, QString(30, 'a') + " " + QString(9, 'b'));
    EXPECT_EQ(l.record.note, QStringLiteral("Editore: Sellerio - Priorità: A - Stato: Titolo da rimuovere"));

    // The letters are matched in upper case only, and one that is not known comes back as it is:
    // "k" and "Z" stay as they are, so an unexpected status still shows in the note. A blank means
    // a title in the catalogue.
    const struct {
        const char *campo, *testo;
    } stati[] = {{" ", "Titolo in catalogo"}, {"K", "Eliminato"}, {"E", "Esaurito"},   {"F", "Fuori catalogo"},
                 {"I", "In esaurimento"},     {"R", "Titolo da rimuovere"}, {"k", "k"}, {"Z", "Z"}};
    for (const auto &s : stati)
        EXPECT_EQ(StatoFerlix(QString::fromLatin1(s.campo)), QString::fromUtf8(s.testo)) << s.campo;
}

namespace {

// Prepares a run without the windows: file() writes the lines on disk, importazione() fills what a
// window would have gathered, and the other helpers set up and read the company database. What
// articolo(), prezzi(), campo() and conta() give comes from the base class.
class Import : public ArticoliTest {
protected:
    // The lines as a Windows-1252 file with CR LF.
    QString file(const QStringList &righe, const QString &nome = QStringLiteral("prezzi.txt"))
    {
        // With the default name a second call writes over the first file, so two imports alive in
        // the same test need different names.
        const QString percorso = dir.file(nome);
        QFile f(percorso);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Every line gets its CR LF, the last one too, and an empty list gives an empty file. A
        // test that needs other line ends has to write the file again itself.
        for (const QString &r : righe)
            f.write(FunzioniComuni::CodificaAnsi(r) + "\r\n");
        return percorso;
    }
    // The trial flag and the two overwrite flags are not set here. A new Importazione makes a
    // trial run, so a test that wants something stored must set prova to false first. The names of
    // the price list and of the VAT code are given ready-made, since looking them up is the
    // windows' work.
    Importazione importazione(const QStringList &righe, FormatoImport formato = FormatoImport::Metel)
    {
        Importazione im;
        im.file = file(righe);
        im.lettore.formato = formato;
        im.listino = QStringLiteral("01");
        im.descrizioneListino = QStringLiteral("LISTINO PUBBLICO IVA INCLUSA");
        im.unitaMisura = QStringLiteral("NR");
        im.codiceIva = QStringLiteral("022");
        im.descrizioneIva = QStringLiteral("Iva 22%");
        im.scaglione = QStringLiteral("1");
        im.inventario = true;
        return im;
    }
    static void esegui(const QString &sql, const QVector<vb::Variant> &p = {})
    {
        FunzioniComuni::Contesto().DbAzienda.Execute(sql, dao::dbFailOnError, p);
    }
    // Every row of the table, in key order, as text.
    static QStringList contenuto(const QString &tabella)
    {
        // The index is chosen before reading, because a table opened as such has no order to rely
        // on without one. Two readings can then be compared row by row, and an added, lost or
        // altered row shows up as a difference.
        QStringList righe;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(tabella, dao::dbOpenTable);
        rs.Index(QStringLiteral("PrimaryKey"));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList valori;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                valori << rs.Fields(i).Value().toString();
            righe << valori.join(QLatin1Char('|'));
        }
        rs.Close();
        return righe;
    }
    // One price row as text: list number, price, then the discounts. A row of list 01 with price 5
    // and first discount 10 reads "01=5/10/0". The text is empty when the article has no price
    // row.
    static QString prezzo(const QString &codice)
    {
        const QStringList p = prezzi(codice);
        return p.isEmpty() ? QString() : p.constFirst();
    }
    TempDir dir;
};

} // namespace

// What decides is whether the article and its price row already exist. A missing one is created
// whatever the overwrite flags say; an existing one is touched only if its own flag is on. A trial
// run gives the same counters as a real one, stores nothing and says "Rilevati" where the other
// says "Creati" or "Importati".
TEST_F(Import, CountersAndEndMessageOfEveryCase)
{
    // The first two flags set up the database, the next three the run. In the sixth case the
    // existing article does get the new description, but no counter covers that, so the message is
    // still "Nessuna operazione effettuable.".
    struct Caso {
        bool articolo, riga, sovrascriviArticoli, sovrascriviPrezzi, prova;
        int nuoviArticoli, nuoviPrezzi, aggiornati;
        const char *messaggio, *descrizione, *prezzo;
    } casi[] = {
        {false, false, false, true, false, 1, 1, 0,
         "Creati n.1 nuovi articoli con valori minimi in anagrafica articoli.\rImportati n.1 nuovi record prezzi di listino.\r", "NUOVA",
         "01=7.25/0/0"},
        {false, false, false, false, true, 1, 1, 0,
         "Rilevati n.1 nuovi articoli da creare in anagrafica articoli.\rRilevati n.1 nuovi record prezzi di listino importabili.\r",
         "<nessuno>", ""},
        {true, false, false, false, false, 0, 1, 0, "Importati n.1 nuovi record prezzi di listino.\r", "VECCHIA", "01=7.25/0/0"},
        {true, true, true, true, false, 0, 0, 1, "Aggiornati n.1 record prezzi di listino esistenti.\r", "NUOVA", "01=7.25/0/0"},
        {true, true, false, true, false, 0, 0, 1, "Aggiornati n.1 record prezzi di listino esistenti.\r", "VECCHIA", "01=7.25/0/0"},
        {true, true, true, false, false, 0, 0, 0, "Nessuna operazione effettuabile.", "NUOVA", "01=5/10/0"},
        {true, true, false, false, true, 0, 0, 0, "Nessuna operazione effettuabile.", "VECCHIA", "01=5/10/0"},
    };
    // Article and price row are removed at the start of each case, so that what the case before
    // left behind does not alter its counters.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.messaggio);
        esegui(QStringLiteral("DELETE FROM [Anagrafica Articoli] WHERE [Codice Articolo] = 'IMPX'"));
        esegui(QStringLiteral("DELETE FROM [Prezzi Di Listino] WHERE [Codice Articolo] = 'IMPX'"));
        if (c.articolo)
            esegui(QStringLiteral("INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione articolo], [Unità di Misura]) "
                                  "VALUES ('IMPX', 'VECCHIA', 'KG')"));
        if (c.riga)
            esegui(QStringLiteral("INSERT INTO [Prezzi Di Listino] ([Codice Articolo], [Numero Listino], Prezzo, [Sconto 1]) "
                                  "VALUES ('IMPX', '01', 5, 10)"));
        // The code is in lower case in the file and "IMPX" in the archive: the run must find the
        // existing records by the upper-cased code, or the cases with an existing article would
        // create a second one.
        Importazione im = importazione({QStringLiteral("INTESTAZIONE METEL"), Metel("impx", "NUOVA", "7,25")});
        im.sovrascriviArticoli = c.sovrascriviArticoli;
        im.sovrascriviPrezzi = c.sovrascriviPrezzi;
        im.prova = c.prova;
        const EsitoImport e = Importa(im);
        EXPECT_EQ(e.nuoviArticoli, c.nuoviArticoli);
        EXPECT_EQ(e.nuoviPrezzi, c.nuoviPrezzi);
        EXPECT_EQ(e.prezziAggiornati, c.aggiornati);
        EXPECT_EQ(MessaggioFine(e, c.prova), QString::fromUtf8(c.messaggio));
        // Article and price are read back from the tables, as right counters alone would not show
        // which of the two was written. Where the row is overwritten its discount goes as well:
        // "01=5/10/0" becomes "01=7.25/0/0".
        EXPECT_EQ(articolo(QStringLiteral("IMPX"), QStringLiteral("Descrizione articolo")), QString::fromUtf8(c.descrizione));
        EXPECT_EQ(prezzo(QStringLiteral("IMPX")), QString::fromUtf8(c.prezzo));
    }
    // The fields a new article and its row get.
    esegui(QStringLiteral("DELETE FROM [Anagrafica Articoli] WHERE [Codice Articolo] = 'IMPX'"));
    Importazione im = importazione({QStringLiteral("INTESTAZIONE"), Metel("IMPX", "NUOVA", "3")});
    im.prova = false;
    // The last case above was a trial run and left its price row in place; only the article was
    // deleted. Without this flag that row would be skipped and would not get the names of the list
    // and of the article checked below.
    im.sovrascriviPrezzi = true;
    Importa(im);
    EXPECT_EQ(articolo("IMPX", "Unità di Misura"), "NR");
    EXPECT_EQ(articolo("IMPX", "Codice Iva"), "022");
    EXPECT_EQ(articolo("IMPX", "Scaglione provvigioni"), "1");
    EXPECT_EQ(articolo("IMPX", "Flag su inventario"), "True");
    EXPECT_EQ(articolo("IMPX", "Descrizione articolo 2"), "<Null>") << "METEL leaves it alone";
    EXPECT_EQ(articolo("IMPX", "hwnd"), "<Null>") << "no record stamp";
    EXPECT_EQ(campo("Prezzi Di Listino", "IMPX", "Descrizione Listino", "Codice Articolo"), "LISTINO PUBBLICO IVA INCLUSA");
    EXPECT_EQ(campo("Prezzi Di Listino", "IMPX", "Descrizione articolo", "Codice Articolo"), "NUOVA");
}

// A code that grows when upper-cased ("ß" is "SS") is cut like any other:
// the line is imported with the good lines around it.
TEST_F(Import, ACodeThatGrowsWhenUpperCasedIsImportedAmongTheOthers)
{
    // Upper-cased, each "ß" becomes "SS" and the 13 characters become 15, "STRASSENLAMPESS". The
    // cut at 13 leaves "STRASSENLAMPE", the code looked for below.
    const QString lungo = QString::fromUtf8("Straßenlampeß");
    ASSERT_EQ(lungo.size(), 13);
    Importazione im = importazione({QStringLiteral("H"), Metel("BUONO1", "Prima", "1"), Metel(lungo, "Lampione", "12,5"),
                                    Metel("BUONO2", "Seconda", "2"), Metel("X3", "Prezzo errato", "12A")});
    im.prova = false;
    const EsitoImport e = Importa(im);
    EXPECT_EQ(MessaggioFine(e, false), "Creati n.3 nuovi articoli con valori minimi in anagrafica articoli.\r"
                                       "Importati n.3 nuovi record prezzi di listino.\rScartati n.1 record non importabili.\r");
    EXPECT_EQ(articolo("STRASSENLAMPE", "Descrizione articolo"), "Lampione");
    EXPECT_EQ(prezzo("STRASSENLAMPE"), "01=12.5/0/0");
    EXPECT_EQ(prezzo("BUONO1"), "01=1/0/0");
    EXPECT_EQ(prezzo("BUONO2"), "01=2/0/0");
    ASSERT_EQ(e.scartate.size(), 1);
    EXPECT_EQ(e.scartate[0].numero, 5);
    EXPECT_EQ(e.scartate[0].colonne + '=' + e.scartate[0].contenuto, "105-113=12A");
}

// A file whose lines end in CR, CR LF and LF, mixed, the last with no end:
// every record is imported or listed with its line number, in METEL and in
// REMA alike; a price written with an exponent is one of the listed.
TEST_F(Import, EveryLineEndEndsALineAndEveryRecordIsImportedOrListed)
{
    struct Caso {
        FormatoImport formato;
        QStringList righe;
    };
    const Caso casi[] = {
        {FormatoImport::Metel,
         {QStringLiteral("HDR"), Metel("FIN1", "Uno", "1"), Metel("FIN2", "Due", "2"), Metel("FIN3", "Esponente", "1E300"),
          Metel("FIN4", "Quattro", "4"), Metel("FIN5", "Cinque", "5")}},
        {FormatoImport::Rema,
         {QStringLiteral("HDR"), Rema("FIN1", "F1", "Uno", "", "100000"), Rema("FIN2", "F2", "Due", "", "200000"),
          Rema("FIN3", "F3", "Esponente", "", "9E307"), Rema("FIN4", "F4", "Quattro", "", "400000"),
          Rema("FIN5", "F5", "Cinque", "", "500000")}},
    };
    // One end for each of the six lines, in the same order. The LF alone closes the rejected line,
    // the third record, and the last line has no end.
    const char *fini[] = {"\r", "\r", "\r\n", "\n", "\r", ""};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.formato == FormatoImport::Metel ? "METEL" : "REMA");
        // Both formats use the same five codes. The rows of the first round have to go, or the
        // second would find them there and count nothing as new.
        esegui(QStringLiteral("DELETE FROM [Prezzi Di Listino] WHERE [Codice Articolo] LIKE 'FIN*'"));
        esegui(QStringLiteral("DELETE FROM [Anagrafica Articoli] WHERE [Codice Articolo] LIKE 'FIN*'"));
        // This call is made for the settings and the path. The file it writes is empty, because
        // file() would end every line with CR LF, and is rewritten just below with the mixed ends.
        Importazione im = importazione({}, c.formato);
        {
            // The inner block closes the file before the import opens it; the last bytes could
            // otherwise still be in the buffer.
            QFile f(im.file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            for (qsizetype i = 0; i < c.righe.size(); ++i)
                f.write(FunzioniComuni::CodificaAnsi(c.righe[i]) + fini[i]);
        }
        im.prova = false;
        im.fornitore = QStringLiteral("000001");
        const EsitoImport e = Importa(im);
        EXPECT_EQ(e.nuoviArticoli, 4);
        EXPECT_EQ(e.nuoviPrezzi, 4);
        ASSERT_EQ(e.scartate.size(), 1);
        EXPECT_EQ(e.scartate[0].numero, 4);
        EXPECT_EQ(e.scartate[0].motivo, QStringLiteral("Prezzo non numerico"));
        // The fourth character of each code is also its price, so "FIN4" must read "01=4/0/0" in
        // both formats: "4" in METEL, "400000" with five decimals in REMA. A line joined to its
        // neighbour or lost would give a wrong price or none.
        for (const char *codice : {"FIN1", "FIN2", "FIN4", "FIN5"})
            EXPECT_EQ(prezzo(QString::fromLatin1(codice)), QStringLiteral("01=%1/0/0").arg(QLatin1Char(codice[3]))) << codice;
        EXPECT_EQ(prezzo(QStringLiteral("FIN3")), QString());
    }
}

// A code holding a character no keyboard gives (NUL, TAB, Ctrl-Z, a C1
// control, the byte-order mark of a UTF-8 file read as Windows-1252, a
// no-break space: byte 0xA0, "K7 X" to the eye) would be
// an article no one can call up: its line is listed with its reason, as a
// code with an apostrophe is, and the good lines around it are imported, in
// each format.
TEST_F(Import, ACodeNoOneCanTypeIsListedAndNotStored)
{
    // The fifth code begins with the three characters that the UTF-8 mark, bytes EF BB BF, turns
    // into when read as Windows-1252. They are printable, so refusing control characters would not
    // be enough to stop it.
    const QString cattivi[] = {QStringLiteral("HN") + QChar(0) + QStringLiteral("UL"), QStringLiteral("H\tTAB"),
                               QStringLiteral("H\x1AZ"), QStringLiteral("H") + QChar(0x81) + QStringLiteral("C1"),
                               QString::fromUtf8("\xC3\xAF\xC2\xBB\xC2\xBFHBOM"), QStringLiteral("HK7") + QChar(0xA0) + QStringLiteral("X")};
    for (FormatoImport formato : {FormatoImport::Metel, FormatoImport::Rema, FormatoImport::Ferlix}) {
        SCOPED_TRACE(int(formato));
        esegui(QStringLiteral("DELETE FROM [Prezzi Di Listino] WHERE [Codice Articolo] LIKE 'H*'"));
        esegui(QStringLiteral("DELETE FROM [Anagrafica Articoli] WHERE [Codice Articolo] LIKE 'H*'"));
        const auto riga = [formato](const QString &codice) {
            return formato == FormatoImport::Metel  ? Metel(codice, QStringLiteral("Descrizione"), QStringLiteral("3"))
                   : formato == FormatoImport::Rema ? Rema(codice, QStringLiteral("F"), QStringLiteral("Descrizione"), {}, QStringLiteral("300000"))
                                                    : Ferlix(codice, QStringLiteral("Descrizione"), QStringLiteral("3"));
        };
        // FERLIX has no header, so there a heading would be one more line without its 17 fields,
        // and the count of rejected lines would be 7 instead of 6.
        QStringList righe;
        if (formato != FormatoImport::Ferlix)
            righe << QStringLiteral("INTESTAZIONE");
        righe << riga(QStringLiteral("HOK1"));
        for (const QString &c : cattivi)
            righe << riga(c);
        righe << riga(QStringLiteral("HOK2"));
        Importazione im = importazione(righe, formato);
        im.prova = false;
        im.fornitore = QStringLiteral("000001");
        const EsitoImport e = Importa(im);
        EXPECT_EQ(e.nuoviArticoli, 2);
        // Stops the test if the number differs, since the loop below reads the list by index.
        ASSERT_EQ(e.scartate.size(), 6);
        const int primo = formato == FormatoImport::Ferlix ? 2 : 3;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(e.scartate[i].numero, primo + i);
            EXPECT_EQ(e.scartate[i].motivo, QStringLiteral("Codice articolo con caratteri non validi"));
        }
        // Listed with the code as read, the no-break space in it.
        EXPECT_EQ(e.scartate[5].contenuto, cattivi[5]);
        EXPECT_EQ(prezzo(QStringLiteral("HOK1")), QStringLiteral("01=3/0/0"));
        EXPECT_EQ(prezzo(QStringLiteral("HOK2")), QStringLiteral("01=3/0/0"));
        // A look at the table itself, in case a bad code was stored although it was listed. The
        // second pattern is there for the code with the byte-order mark, which does not begin with
        // "H". HOK1 and HOK2 are the two that remain.
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT Count(*) AS N FROM [Anagrafica Articoli] WHERE [Codice Articolo] LIKE 'H*' "
                           "OR [Codice Articolo] LIKE '*HBOM'"),
            dao::dbOpenSnapshot);
        EXPECT_EQ(rs(QStringLiteral("N")).Value().toInt(), 2);
        rs.Close();
    }
}

TEST_F(Import, ACodeRepeatedInTheFileCountsAlikeInTrialAndRealRuns)
{
    // "DOPPIO" and "doppio" are the same article once upper-cased. The first line creates it and
    // the second finds it already there; as overwriting is off, that one changes nothing and is
    // not counted.
    const QStringList righe = {QStringLiteral("H"), Metel("DOPPIO", "PRIMA", "1"), Metel("doppio", "SECONDA", "2"), Metel("ALTRO", "X", "3")};
    Importazione im = importazione(righe);
    // Three records must give 2 new articles here too, even though a trial run stores nothing. It
    // cannot rely on the tables alone, then, but has to take into account the codes met earlier in
    // the file.
    const EsitoImport prova = Importa(im);
    EXPECT_EQ(articolo("DOPPIO", "Codice Articolo"), "<nessuno>");
    im.prova = false;
    const EsitoImport reale = Importa(im);
    EXPECT_EQ(MessaggioFine(prova, true),
              "Rilevati n.2 nuovi articoli da creare in anagrafica articoli.\rRilevati n.2 nuovi record prezzi di listino importabili.\r");
    EXPECT_EQ(MessaggioFine(reale, false),
              "Creati n.2 nuovi articoli con valori minimi in anagrafica articoli.\rImportati n.2 nuovi record prezzi di listino.\r");
    // Description and price both come from the first of the two lines, so the repeated one has not
    // altered either table.
    EXPECT_EQ(articolo("DOPPIO", "Descrizione articolo"), "PRIMA");
    EXPECT_EQ(prezzo("DOPPIO"), "01=1/0/0");
}

TEST_F(Import, TheLastPurchaseGoesOnlyWithAnotherSupplier)
{
    // The article already has a supplier with a date and an amount of the last purchase. Those two
    // belong to that supplier, and what happens to them depends on whether the import names the
    // same one.
    esegui(QStringLiteral("INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Codice Fornitore 1], [Ragione Sociale Fornitore 1], "
                          "[Data Ultimo Acquisto 1], [Importo Ultimo Acquisto 1]) VALUES ('FORN1', '000001', 'VECCHIO NOME', #05/01/2024#, 12)"));
    Importazione im = importazione({QStringLiteral("H"), Metel("FORN1", "D", "1")});
    im.prova = false;
    im.sovrascriviArticoli = true;
    im.fornitore = QStringLiteral("000001");
    im.ragioneSocialeFornitore = QStringLiteral("Cavi e Conduttori Italia S.p.A.");
    Importa(im);
    // Same supplier: the name is brought up to date, while date and amount stay.
    EXPECT_EQ(articolo("FORN1", "Ragione Sociale Fornitore 1"), "Cavi e Conduttori Italia S.p.A.");
    EXPECT_NE(articolo("FORN1", "Data Ultimo Acquisto 1"), "<Null>");
    EXPECT_EQ(articolo("FORN1", "Importo Ultimo Acquisto 1"), "12");
    // Another supplier: code and name are replaced, the date becomes Null and the amount 0, or the
    // new supplier would seem to have made a sale that was the old one's.
    im.fornitore = QStringLiteral("000002");
    im.ragioneSocialeFornitore = QStringLiteral("Illuminotecnica Berica S.r.l.");
    Importa(im);
    EXPECT_EQ(articolo("FORN1", "Codice Fornitore 1"), "000002");
    EXPECT_EQ(articolo("FORN1", "Data Ultimo Acquisto 1"), "<Null>");
    EXPECT_EQ(articolo("FORN1", "Importo Ultimo Acquisto 1"), "0");
    // No supplier given: the supplier fields are left alone.
    im.fornitore.clear();
    im.ragioneSocialeFornitore.clear();
    Importa(im);
    EXPECT_EQ(articolo("FORN1", "Codice Fornitore 1"), "000002");
}

TEST_F(Import, RemaAddsTheSuppliersCodeOnceAndOnlyWhenTheRowIsStored)
{
    // Counts the additional codes by article and not by code, so a second row for the same article
    // would show whatever code it held.
    const auto codici = [](const QString &articolo) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM [Codici Aggiuntivi] WHERE [Codice Articolo] = ?"), {articolo});
    };
    Importazione im = importazione({QStringLiteral("H"), Rema("RM1", "F-001", "Interruttore", "BIANCO", "00000000250000"),
                                    Rema("RM2", "", "Senza codice", "", "100000")},
                                   FormatoImport::Rema);
    im.fornitore = QStringLiteral("000001");
    im.ragioneSocialeFornitore = QStringLiteral("Cavi e Conduttori Italia S.p.A.");
    Importa(im);
    EXPECT_EQ(codici("RM1"), 0) << "a trial run adds none";
    im.prova = false;
    // The additional code is added along with a price row that gets written. Without overwriting,
    // the second of the two runs below would leave the row alone and would prove nothing about
    // duplicates.
    im.sovrascriviPrezzi = true;
    // The run is made twice on purpose: the second finds the code already stored and must leave it
    // as one row.
    for (int volta = 0; volta < 2; ++volta)
        Importa(im);
    EXPECT_EQ(codici("RM1"), 1);
    EXPECT_EQ(codici("RM2"), 0) << "an empty supplier's code adds nothing";
    EXPECT_EQ(campo("Codici Aggiuntivi", "F-001", "Tipo Codice", "Codice Aggiuntivo"), "2");
    EXPECT_EQ(campo("Codici Aggiuntivi", "F-001", "Codice CliFor", "Codice Aggiuntivo"), "000001");
    EXPECT_EQ(articolo("RM1", "Descrizione articolo 2"), "BIANCO F-001");
    EXPECT_EQ(prezzo("RM1"), "01=2.5/0/0");
    // A row left alone adds no code.
    esegui(QStringLiteral("DELETE FROM [Codici Aggiuntivi] WHERE [Codice Articolo] = 'RM1'"));
    // The price row is there from the runs above and is not overwritten this time. The deleted
    // additional code therefore must not come back, even though the line still carries it.
    im.sovrascriviPrezzi = false;
    Importa(im);
    EXPECT_EQ(codici("RM1"), 0);
}

TEST_F(Import, FerlixWritesItsOwnArticleFields)
{
    // The second line is cut to its first 16 fields and so rejected. Its number is 2, as there is
    // no header to count.
    Importazione im = importazione({Ferlix("9788804", "Il nome della rosa", "18.5", "E"), Ferlix("solo16", "T", "1").section('|', 0, 15)},
                                   FormatoImport::Ferlix);
    im.lettore.codiceDavanti = QStringLiteral("LB");
    im.prova = false;
    const EsitoImport e = Importa(im);
    EXPECT_EQ(e.nuoviArticoli, 1);
    ASSERT_EQ(e.scartate.size(), 1);
    EXPECT_EQ(e.scartate[0].numero, 2);
    EXPECT_EQ(e.scartate[0].motivo, "Meno di 17 campi");
    EXPECT_EQ(MessaggioFine(e, false), "Creati n.1 nuovi articoli con valori minimi in anagrafica articoli.\r"
                                       "Importati n.1 nuovi record prezzi di listino.\rScartati n.1 record non importabili.\r");
    EXPECT_EQ(articolo("LB9788804", "Note"), "Editore: Mondadori Libri - Priorità: A - Stato: Esaurito");
    EXPECT_EQ(articolo("LB9788804", "Classificazione 1"), "Narrativa italiana");
    EXPECT_EQ(articolo("LB9788804", "Descrizione Iva"), "Iva 22%");
    EXPECT_EQ(articolo("LB9788804", "Aliquota"), "22");
    // The price of the file, 18.5, also goes in the standard cost. Here it is read back as text
    // with a comma, while prezzo() writes it with a point.
    EXPECT_EQ(articolo("LB9788804", "Costo Standard"), "18,5");
    EXPECT_EQ(prezzo("LB9788804"), "01=18.5/0/0");
}

TEST_F(Import, AFailureMidRunLeavesEveryTableAsItWas)
{
    QStringList righe = {QStringLiteral("H")};
    // Sixty codes from AT000 to AT059, each with its own supplier's code, so that all three tables
    // have been written to by the time the run is broken off.
    for (int i = 0; i < 60; ++i)
        righe << Rema(QStringLiteral("AT%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("FA%1").arg(i), "D", "", "100000");
    righe << Rema("ZA01", "F-ZA01", "Esistente", "", "100000");
    Importazione im = importazione(righe, FormatoImport::Rema);
    im.prova = false;
    im.sovrascriviArticoli = im.sovrascriviPrezzi = true;
    im.fornitore = QStringLiteral("000001");
    const QStringList tabelle = {"Anagrafica Articoli", "Prezzi Di Listino", "Codici Aggiuntivi"};
    // The three tables are read in full before the run. Counting rows would not notice an existing
    // row that had been changed and not put back.
    QList<QStringList> prima;
    for (const QString &t : tabelle)
        prima << contenuto(t);
    // The second argument is called by Importa() while it works through the file. An exception
    // thrown from it stands for a database error half-way: the rows written so far must be undone,
    // and the error must still reach the caller.
    EXPECT_THROW(Importa(im,
                         [](int n, const QString &) {
                             if (n == 50)
                                 throw dao::DaoError(3022, QStringLiteral("duplicato"));
                         }),
                 dao::DaoError);
    for (int i = 0; i < tabelle.size(); ++i)
        EXPECT_EQ(contenuto(tabelle[i]), prima[i]) << tabelle[i].toStdString();
    // A file that cannot be read.
    im.file = dir.file(QStringLiteral("manca.txt"));
    // A try block instead of EXPECT_THROW because the number is checked too: 53 is Visual Basic's
    // "File not found".
    try {
        Importa(im);
        ADD_FAILURE() << "no error";
    } catch (const dao::DaoError &e) {
        EXPECT_EQ(e.Number(), 53);
    }
}

namespace {

// The tests from here on drive the import through its windows, with the files and database helpers
// of the class above.
class FinestreImport : public Import {
protected:
    template <class F> QPointer<F> finestra(const char *nome)
    {
        // The notice each window shows on opening is cleared away, so that message 0 is the first
        // one the test itself causes. The QPointer becomes null if the window is destroyed, which
        // is how tests check that it is still open.
        QPointer<F> f = apri<F>(QString::fromLatin1(nome));
        prompter.clear();
        return f;
    }
};

} // namespace

TEST_F(FinestreImport, TheMenuOpensEachImportWithTrialOnAndTheDefaults)
{
    for (const char *voce : {"mnuImportaPrezzi", "mnuImportaArticoliLibrerie", "mnuImportaArticoliElettricità"})
        EXPECT_TRUE(principale->Voce(QString::fromUtf8(voce))->isEnabled()) << voce;
    // Values unlike those used elsewhere in these tests, so that the fields of the windows can be
    // seen to come from the company table.
    esegui(QStringLiteral("UPDATE [Tabella Azienda] SET [Unità di Misura prop] = 'PZ', [Codice Iva Standard] = '010', "
                          "[Scaglione provvigioni prop] = '3'"));
    const struct {
        const char *nome, *titolo;
    } finestre[] = {{"frmImport", "Importa prezzi"}, {"frmImportRema", "Importa prezzi"}, {"frmImportArchivioLibrerie", "Importa articoli e prezzi "}};
    // The windows are opened with apri() and not with finestra(), which would clear the opening
    // notice before it could be checked.
    for (const auto &w : finestre) {
        prompter.clear();
        QPointer<FinestraImport> f = apri<FinestraImport>(QString::fromLatin1(w.nome));
        EXPECT_TRUE(Messaggio(prompter, 0, "Prima di utilizzare il seguente programma si consiglia di eseguire le copie degli archivi.",
                              forms::vbQuestion | forms::vbOKOnly, QString::fromUtf8(w.titolo)));
        EXPECT_TRUE(f->chkImportProva->isChecked());
        for (QCheckBox *c : {f->chkSovrascrivi, f->chkSovrascriviArt})
            EXPECT_TRUE(!c->isChecked() && !c->isEnabled()) << w.nome;
        EXPECT_EQ(f->txtUnitaMisura->text(), "PZ");
        EXPECT_EQ(f->txtCodiceIva->text(), "010");
        EXPECT_EQ(f->txtDescrizioneIva->text(), "Iva 10%") << "looked up with the defaults";
        EXPECT_EQ(f->txtScaglioneProvvigioni->text(), "3");
        // Leaving trial mode enables both overwrite boxes but ticks the one for prices alone;
        // overwriting articles has to be asked for.
        f->chkImportProva->click();
        EXPECT_TRUE(f->chkSovrascrivi->isChecked() && f->chkSovrascrivi->isEnabled());
        EXPECT_TRUE(!f->chkSovrascriviArt->isChecked() && f->chkSovrascriviArt->isEnabled());
        // The second box is ticked before going back to trial mode, to show that returning there
        // unticks and disables both, and does not just grey them with their ticks on.
        f->chkSovrascriviArt->click();
        f->chkImportProva->click();
        for (QCheckBox *c : {f->chkSovrascrivi, f->chkSovrascriviArt})
            EXPECT_TRUE(!c->isChecked() && !c->isEnabled()) << w.nome;
        // The bracket: digits and "N" ("n" becomes "N").
        f->txtScaglioneProvvigioni->clear();
        f->txtScaglioneProvvigioni->setFocus();
        // The "x" is refused and the "n" comes out as a capital. Real key events are needed here,
        // as setText() would not pass through the handling of the keys.
        QTest::keyClicks(f->txtScaglioneProvvigioni, "xn");
        EXPECT_EQ(f->txtScaglioneProvvigioni->text(), "N");
        // Each window is closed and the waiting events are run before the next one opens, so that
        // the rounds do not mix.
        f->Unload();
        QApplication::processEvents();
    }
    EXPECT_EQ(apri<FinestraImport>("frmImportArchivioLibrerie")->txtSeparatore->text(), "124");
}

TEST_F(FinestreImport, TheChecksOfOkInTheirOrder)
{
    // A valid file with a good record: if one of the checks let the run go on, CHK1 could end up
    // in the archive, and the last line of the test looks for it.
    const QString esiste = file({QStringLiteral("H"), Metel("CHK1", "D", "1")});
    // Each case fills in what the earlier checks ask for and leaves the next thing wrong. The
    // missing file is tried with no price list given, for example, which proves that the file is
    // checked first. The supplier may be left out in frmImport but not in frmImportRema. The
    // separators 0 and 256 are the values just outside 1-255.
    struct Caso {
        const char *finestra;
        std::function<void(FinestraImport *)> prepara;
        // A null title means the caption of the window, and one that begins with "+" is added to
        // that caption. The last field is the name of the control that must have the focus after
        // the message.
        const char *messaggio, *titolo, *campo;
    } casi[] = {
        {"frmImport", [](FinestraImport *) {}, "Indicare il nome del file prezzi", nullptr, "txtNomefile"},
        {"frmImport", [this](FinestraImport *f) { f->txtNomefile->setText(dir.file("manca.txt")); }, "File non trovato.", nullptr, "txtNomefile"},
        {"frmImport", [&](FinestraImport *f) { f->txtNomefile->setText(esiste); }, "Indicare il listino in cui scaricare i prezzi.", nullptr,
         "txtListinoDest"},
        {"frmImport",
         [&](FinestraImport *f) {
             f->txtNomefile->setText(esiste);
             f->txtListinoDest->setText("7");
         },
         "CODICE LISTINO non in archivio.\r\rPremi [F4] per l'elenco dei listini caricati ...", "PREZZI DI LISTINO - Numero listino",
         "txtListinoDest"},
        {"frmImportRema",
         [&](FinestraImport *f) {
             f->txtNomefile->setText(esiste);
             f->txtListinoDest->setText("1");
         },
         "Indicare il codice del fornitore.", nullptr, "txtCodiceFornitore1"},
        {"frmImportArchivioLibrerie",
         [&](FinestraImport *f) {
             f->txtNomefile->setText(esiste);
             f->txtListinoDest->setText("1");
             f->txtSeparatore->setText("0");
         },
         "Campo obbligatorio.", nullptr, "txtSeparatore"},
        {"frmImportArchivioLibrerie",
         [&](FinestraImport *f) {
             f->txtNomefile->setText(esiste);
             f->txtListinoDest->setText("1");
             f->txtSeparatore->setText("256");
         },
         "Campo obbligatorio.", nullptr, "txtSeparatore"},
        {"frmImport",
         [&](FinestraImport *f) {
             f->txtNomefile->setText(esiste);
             f->txtListinoDest->setText("1");
             f->txtCodiceFornitore1->setText("999");
         },
         "Codice non in archivio!", "+ - Codice fornitore", "txtCodiceFornitore1"},
        {"frmImport",
         [&](FinestraImport *f) {
             f->txtNomefile->setText(esiste);
             f->txtListinoDest->setText("1");
             f->txtUnitaMisura->clear();
         },
         "Campo obbligatorio.", nullptr, "txtUnitaMisura"},
        {"frmImport",
         [&](FinestraImport *f) {
             f->txtNomefile->setText(esiste);
             f->txtListinoDest->setText("1");
             f->txtUnitaMisura->setText("NR");
             f->txtCodiceIva->setText("99");
         },
         "Codice Iva inesistente!", nullptr, "txtCodiceIva"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.messaggio);
        QPointer<FinestraImport> f = finestra<FinestraImport>(c.finestra);
        // Unit and VAT code are valid from the start, so that only the case that spoils one of
        // them stops there. They are set before prepara(), which can then change them.
        f->txtUnitaMisura->setText("NR");
        f->txtCodiceIva->setText("022");
        c.prepara(f);
        f->cmdOk_Click();
        // The "+" is a mark and not part of the title: c.titolo + 1 skips it, so "+ - Codice
        // fornitore" becomes the caption followed by " - Codice fornitore".
        const QString titolo = !c.titolo                 ? f->Caption()
                               : QString::fromUtf8(c.titolo).startsWith('+') ? f->Caption() + QString::fromUtf8(c.titolo + 1)
                                                                              : QString::fromUtf8(c.titolo);
        EXPECT_TRUE(Messaggio(prompter, 0, QString::fromUtf8(c.messaggio), forms::vbExclamation, titolo));
        // One message only: the first check that fails stops the others.
        EXPECT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(), QString::fromLatin1(c.campo));
        f->Unload();
        QApplication::processEvents();
    }
    EXPECT_EQ(articolo("CHK1", "Codice Articolo"), "<nessuno>");
}

TEST_F(FinestreImport, ARealRunReportsAndPrintsTheRejectedLines)
{
    QPointer<FinestraImport> f = finestra<FinestraImport>("frmImport");
    f->txtNomefile->setText(file({QStringLiteral("H"), Metel("WIN1", "Finestra uno", "10"), Metel("WIN2", "Prezzo errato", "1O"),
                                  Metel("", "Senza codice", "1")}));
    // The list and, below, the VAT code are typed short, as "2" and "22", and the fields are not
    // left before OK. The run must still write them in full, as "02" and "022".
    f->txtListinoDest->setText("2");
    f->txtUnitaMisura->setText("NR");
    f->txtCodiceIva->setText("22");
    f->chkImportProva->click();
    // The answers are queued beforehand because cmdOk_Click() does not return until the messages
    // are closed. They are used in order: OK for the end message, Yes for the question about
    // printing.
    prompter.answer(forms::vbOK);
    prompter.answer(forms::vbYes);
    Copione copione;
    // The print window also opens inside cmdOk_Click(), so the step that sends it to the printer
    // has to be waiting before the click.
    copione.poi(pagine::allaStampante());
    f->cmdOk_Click();
    EXPECT_TRUE(Messaggio(prompter, 0,
                          "Creati n.1 nuovi articoli con valori minimi in anagrafica articoli.\rImportati n.1 nuovi record prezzi di listino.\r"
                          "Scartati n.2 record non importabili.\r",
                          forms::vbExclamation, "Import prezzi di listino"));
    EXPECT_TRUE(Messaggio(prompter, 1, "Stampare l'elenco dei record scartati?", forms::vbQuestion | forms::vbYesNo, f->Caption()));
    EXPECT_EQ(prezzo("WIN1"), "02=10/0/0");
    EXPECT_EQ(campo("Prezzi Di Listino", "WIN1", "Descrizione Listino", "Codice Articolo"), "LISTINO RIVENDITORI");
    EXPECT_EQ(articolo("WIN1", "Codice Iva"), "022");
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const QString testi = TestiPagina(stampante.stampe.front().documento, 0).join('\n');
    EXPECT_TRUE(testi.contains(" RECORD SCARTATI"));
    // Line number, reason, place, contents in quotes and code. The quotes make an empty field
    // visible: the line without a code shows "" for its columns 1-13.
    EXPECT_TRUE(testi.contains("     3  Prezzo non numerico                 105-113    \"1O\"  WIN2")) << testi.toStdString();
    EXPECT_TRUE(testi.contains("     4  Codice articolo mancante            1-13       \"\"  ")) << testi.toStdString();
    // The whole page is compared with the expected text kept in a file, which covers the headings
    // and positions that the lines above do not look at.
    EXPECT_TRUE(pagine::comeAtteso(stampante.stampe.front().documento, QStringLiteral("record_scartati.txt")));
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(stampante.stampe.front().documento, QCoreApplication::applicationDirPath() + QStringLiteral("/record_scartati.pdf"));
    EXPECT_FALSE(f->stbPannello->text().isEmpty()) << "the last line read is shown";
    EXPECT_TRUE(f) << "the window stays open";
}

TEST_F(FinestreImport, AnErrorRollsTheRunBackAndSaysSo)
{
    QPointer<FinestraImport> f = finestra<FinestraImport>("frmImport");
    // Both records are good, so the error can come from nothing but the locked table.
    f->txtNomefile->setText(file({QStringLiteral("H"), Metel("LCK1", "D", "1"), Metel("LCK2", "D", "2")}));
    f->txtListinoDest->setText("01");
    f->txtUnitaMisura->setText("NR");
    f->txtCodiceIva->setText("022");
    f->chkImportProva->click();
    // Articles are compared and not prices, because the lock is on the price table. An article
    // already written when the price fails must be undone with it.
    const QStringList prima = contenuto("Anagrafica Articoli");
    // Another station holds the price table.
    dao::Workspace ws = dao::DBEngine::Workspaces(1);
    // A second workspace has a transaction of its own, as another computer would. The update is
    // neither committed nor undone before the click, so the lock lasts for the whole import.
    dao::Database altro = ws.OpenDatabase(FunzioniComuni::Contesto().FileArchivioAzienda);
    ws.BeginTrans();
    altro.Execute(QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 1 WHERE [Codice Articolo] = 'ZA99'"));
    const int attesa = dao::DBEngine::lockWait();
    // The wait for a lock is shortened so that the import gives up soon. The setting belongs to
    // the engine and not to a connection, so the old value is put back afterwards for the tests
    // that follow.
    dao::DBEngine::setLockWait(100);
    f->cmdOk_Click();
    dao::DBEngine::setLockWait(attesa);
    // The lock is released before the first ASSERT and before the table is read again. A failed
    // ASSERT leaves the test at once and would skip whatever clean-up came after it.
    ws.Rollback();
    altro.Close();
    ASSERT_EQ(prompter.shown.size(), 1);
    // The beginning and the end are compared separately, leaving out the error's number and text
    // in the middle.
    EXPECT_TRUE(prompter.shown[0].prompt.startsWith("Errore non gestito. Codice: ")) << prompter.shown[0].prompt.toStdString();
    EXPECT_TRUE(prompter.shown[0].prompt.endsWith("\rImport annullato: archivi invariati.")) << prompter.shown[0].prompt.toStdString();
    EXPECT_EQ(prompter.shown[0].title, f->Caption());
    EXPECT_EQ(contenuto("Anagrafica Articoli"), prima);
    EXPECT_TRUE(f);
}

TEST_F(FinestreImport, BrowseOffersTheTwoFiltersAndFillsTheName)
{
    QPointer<FinestraImport> f = finestra<FinestraImport>("frmImportRema");
    const QString percorso = file({QStringLiteral("H")}, QStringLiteral("rema.txt"));
    Copione copione;
    // This step runs while cmdSfoglia_Click() is waiting on the dialog. The path is captured by
    // value, so the step keeps its own copy.
    copione.poi([percorso](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName(), "dlgSfoglia");
        EXPECT_EQ(d->nameFilters(), (QStringList{"Tutti Files (*.*)", "File ascii (*.txt)"}));
        EXPECT_EQ(d->selectedNameFilter(), "File ascii (*.txt)");
        // Qt's own dialog is required: the system's one has no widgets that the test could reach.
        EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
        d->selectFile(percorso);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object,
        // with the effect of pressing Open.
        QMetaObject::invokeMethod(d, "accept");
    });
    f->cmdSfoglia_Click();
    EXPECT_EQ(f->txtNomefile->text(), percorso);
}

TEST_F(FinestreImport, F4AndTheLeaveChecksOfTheCodeFields)
{
    QPointer<FinestraImport> f = finestra<FinestraImport>("frmImport");
    // Three answers for the three searches, in the order the loop presses F4: price list,
    // supplier, VAT code.
    ricerca->risposte << "02" << "000002" << "004";
    for (QLineEdit *c : {f->txtListinoDest, f->txtCodiceFornitore1, f->txtCodiceIva}) {
        c->setFocus();
        premi(c, Qt::Key_F4);
    }
    ASSERT_EQ(ricerca->chiamate.size(), 3);
    // Each field must call its own search, and the type tells suppliers from customers where they
    // share one. The VAT search has no type.
    const struct {
        const char *metodo, *tipo;
    } attese[] = {{"F4Listini", "L"}, {"F4CliFor", "F"}, {"F4CodIva", ""}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ricerca->chiamate[i].metodo, attese[i].metodo);
        EXPECT_EQ(ricerca->chiamate[i].tipo, attese[i].tipo);
        EXPECT_TRUE(ricerca->chiamate[i].inCorso);
    }
    EXPECT_EQ(f->txtListinoDest->text(), "02");
    // A choice made with F4 also fills the description beside the code, without the user leaving
    // the field. The three codes exist in the archives, so no message may appear.
    EXPECT_EQ(f->txtDesListinoDest->text(), "LISTINO RIVENDITORI");
    EXPECT_EQ(f->txtCodiceFornitore1->text(), "000002");
    EXPECT_EQ(f->txtRagioneSocialeFornitore1->text(), "Illuminotecnica Berica S.r.l.");
    EXPECT_EQ(f->txtDescrizioneIva->text(), "Iva 4%");
    EXPECT_TRUE(prompter.shown.isEmpty());

    // Leaving: padded and sought; an unknown supplier is refused under the caption.
    f->txtCodiceFornitore1->setFocus();
    f->txtCodiceFornitore1->setText("1");
    esci(f->txtCodiceFornitore1);
    // The code is padded with zeros to six digits before it is sought: "1" becomes "000001" and
    // finds the supplier.
    EXPECT_EQ(f->txtCodiceFornitore1->text(), "000001");
    EXPECT_EQ(f->txtRagioneSocialeFornitore1->text(), "Cavi e Conduttori Italia S.p.A.");
    f->txtCodiceFornitore1->setFocus();
    f->txtCodiceFornitore1->setText("998");
    esci(f->txtCodiceFornitore1);
    EXPECT_TRUE(Messaggio(prompter, 0, "Codice non in archivio!", forms::vbExclamation, f->Caption() + " - Codice fornitore"));
    // The name found for the code before must not stay beside one that does not exist.
    EXPECT_EQ(f->txtRagioneSocialeFornitore1->text(), QString());

    // An empty price-list registry takes any code without a word.
    f->txtCodiceFornitore1->clear();
    // With no price lists on file there is nothing to check a code against, so the field just pads
    // it, "9" to "09", and accepts it. The supplier was emptied first because the focus now moves
    // away from a field that held an unknown code.
    esegui(QStringLiteral("DELETE FROM [Anagrafica Listini]"));
    f->txtListinoDest->setFocus();
    // The message about supplier 998 is still recorded; without clearing it the final check would
    // fail for the wrong reason.
    prompter.clear();
    f->txtListinoDest->setText("9");
    esci(f->txtListinoDest);
    EXPECT_EQ(f->txtListinoDest->text(), "09");
    EXPECT_TRUE(prompter.shown.isEmpty());
}
