// The RiBa file of a list: byte for byte against files written by hand from
// the record layout, the amounts' columns, the support's name, the town and
// province of record 40, plain ASCII, and the checks that keep a file with a
// bad bill or bank from being written at all.
#include "Riba.h"
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using vb::Currency;

namespace {

QByteArray golden(const QString &nome)
{
    QFile f(QStringLiteral(KN_GOLDEN_DIR "/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

Scadenze::EffettoRiba rossi()
{
    Scadenze::EffettoRiba e;
    e.numero = 5;
    e.importo = Currency(12.5);
    e.scadenza = QDate(2025, 3, 31);
    e.numeroDocumento = 123;
    e.serie = u"A"_s;
    e.dataDocumento = QDate(2025, 2, 15);
    e.importoDocumento = Currency(1234.5);
    e.codiceCliente = u"000001"_s;
    e.ragioneSociale = u"Rossi Mario"_s;
    e.idFiscale = u"RSSMRA80A01F205X"_s;
    e.indirizzo = u"Via Verdi 2"_s;
    e.cap = u"20100"_s;
    e.citta = u"Milano"_s;
    e.localita = u"Milano - "_s;
    e.provincia = u"MI"_s;
    e.descrizioneBanca = u"Banca Uno"_s;
    e.descrizioneAgenzia = u"Filiale 3"_s;
    e.abi = u"05034"_s;
    e.cab = u"11111"_s;
    return e;
}

Scadenze::DistintaRiba distinta()
{
    Scadenze::DistintaRiba d;
    d.numero = 1;
    d.emissione = QDate(2025, 3, 10);
    d.banca.descrizione = u"Intesa"_s;
    d.banca.sia = u"A1234"_s;
    d.banca.abi = u"03069"_s;
    d.banca.cab = u"01600"_s;
    d.banca.riferimento = u"RIF MITTENTE"_s;
    d.banca.conto = u"000012345678"_s;
    d.banca.firma = u"KESTRO SRL"_s;
    d.banca.intendenza = u"MILANO"_s;
    d.banca.numeroAutorizzazione = u" 12345 "_s;
    d.banca.dataAutorizzazione = QDate(2020, 1, 15);
    d.azienda = {u"Kestro Nova Commercio Srl"_s, u"Via Roma 1"_s, u"Milano"_s, u"01234567890"_s};
    d.effetti << rossi();
    Scadenze::EffettoRiba e;
    e.numero = 123456;
    e.importo = Currency::fromRaw(129990);      // 12,999
    e.scadenza = QDate(2025, 4, 30);
    e.numeroDocumento = 77;
    e.serie = u"  "_s;
    e.dataDocumento = QDate(2025, 2, 20);
    e.importoDocumento = Currency(100);
    e.codiceCliente = u"000002"_s;
    e.ragioneSociale = u"Bianchi Costruzioni Generali Spa di Torino"_s;
    e.idFiscale = u"09876543210"_s;
    e.indirizzo = u"Corso Francia 100"_s;
    e.cap = u"10100"_s;
    e.citta = u"Torino"_s;
    e.localita = u"Torino - "_s;
    e.descrizioneBanca = u"Banca Due Popolare"_s;
    e.descrizioneAgenzia = u"Ag. 1"_s;
    e.abi = u"06230"_s;
    e.cab = u"01000"_s;
    d.effetti << e;
    return d;
}

TEST(FileRiba, EuroDueEffettiConSeparatori)
{
    const Scadenze::FileRiba f = Scadenze::ComponiFileRiba(distinta());
    ASSERT_TRUE(f.valido()) << f.errori.join(u'\n').toStdString();
    EXPECT_EQ(f.effetti, 2);
    EXPECT_EQ(f.record, 16);
    EXPECT_EQ(f.byte, golden(u"RIB00001.001"_s));
    EXPECT_EQ(Scadenze::NomeFileRiba(1), u"RIB00001.001"_s);
}

// A list without its emission date, and a bank without the date of its
// authorisation: blanks in those dates' columns, every record of its length.
TEST(FileRiba, DateMancantiInBianco)
{
    Scadenze::DistintaRiba d = distinta();
    d.emissione = QDate();
    d.banca.dataAutorizzazione = QDate();
    const Scadenze::FileRiba f = Scadenze::ComponiFileRiba(d);
    ASSERT_TRUE(f.valido()) << f.errori.join(u'\n').toStdString();
    QByteArray atteso = golden(u"RIB00001.001"_s);
    atteso.replace("100325", "      ").replace("150120", "      ");
    EXPECT_EQ(f.byte, atteso);
}

TEST(FileRiba, LireSenzaSeparatoriIntestazioneRB)
{
    Scadenze::DistintaRiba d = distinta();
    d.numero = 2;
    d.euro = false;
    d.internetBanking = false;
    d.senzaSeparatori = true;
    d.effetti = {rossi()};
    d.effetti[0].importo = Currency(500);
    d.effetti[0].importoDocumento = Currency(500);
    d.effetti[0].ragioneSociale = u"Società Müller"_s;
    const Scadenze::FileRiba f = Scadenze::ComponiFileRiba(d);
    ASSERT_TRUE(f.valido()) << f.errori.join(u'\n').toStdString();
    EXPECT_EQ(f.byte.size(), 120 * 9);
    EXPECT_FALSE(f.byte.contains('\r') || f.byte.contains('\n'));
    EXPECT_EQ(f.byte, golden(u"RIB00002.001"_s));
}

TEST(FileRiba, TreEffettiVentitreRecord)
{
    Scadenze::DistintaRiba d = distinta();
    d.effetti << rossi();
    const Scadenze::FileRiba f = Scadenze::ComponiFileRiba(d);
    ASSERT_TRUE(f.valido());
    const QList<QByteArray> righe = f.byte.split('\n');
    ASSERT_EQ(righe.size(), 24);        // the last one empty, after the final CR LF
    EXPECT_EQ(righe[22].mid(45, 7), "0000003");
    EXPECT_EQ(righe[22].mid(82, 7), "0000023");
    // 12,50 + 13,00 + 12,50
    EXPECT_EQ(righe[22].mid(52, 15), "000000000003800");
}

TEST(FileRiba, Importi)
{
    struct Caso {
        Currency importo;
        bool euro;
        const char *atteso;
    } casi[] = {
        {Currency(12.5), true, "0000000001250"},
        {Currency::fromRaw(129990), true, "0000000001300"},
        {Currency::fromRaw(123450), true, "0000000001235"},   // a half cent goes up
        {Currency(500), false, "0000000000500"},
        {Currency::fromRaw(4995000), false, "0000000000500"},  // 499,5 lire
        {Currency(qint64(100000000000LL)), true, ""},         // does not fit
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Scadenze::ImportoRiba(c.importo, c.euro, 13), QString::fromLatin1(c.atteso)) << c.atteso;
    EXPECT_EQ(Scadenze::ImportoDocumentoRiba(Currency(1234.5)), u"1234,5"_s);
    EXPECT_EQ(Scadenze::ImportoDocumentoRiba(Currency()), u"0"_s);
    EXPECT_EQ(Scadenze::ImportoDocumentoRiba(Currency(1000)), u"1000"_s);
}

TEST(FileRiba, UnEffettoErratoNonScriveNulla)
{
    struct Caso {
        const char *nome;
        std::function<void(Scadenze::DistintaRiba &)> guasta;
        const char *motivo;
    } casi[] = {
        {"banca assente", [](auto &d) { d.banca.trovata = false; }, "Banche Azienda"},
        {"SIA vuoto", [](auto &d) { d.banca.sia = u"     "_s; }, "SIA"},
        {"SIA corto", [](auto &d) { d.banca.sia = u"A123"_s; },
         "Distinta n. 1: il codice SIA della banca di presentazione deve avere 5 caratteri."},
        {"SIA lungo", [](auto &d) { d.banca.sia = u"A12345"_s; }, "codice SIA della banca di presentazione deve"},
        {"conto vuoto", [](auto &d) { d.banca.conto = u"   "_s; },
         "Distinta n. 1: conto ordinante della banca di presentazione mancante."},
        {"conto corto", [](auto &d) { d.banca.conto = u"12345678"_s; },
         "Distinta n. 1: il conto ordinante della banca di presentazione deve avere 12 caratteri."},
        {"senza scadenza", [](auto &d) { d.effetti[1].scadenza = QDate(); },
         "Distinta n. 1, effetto n. 123456: data di scadenza mancante."},
        {"ABI zeri", [](auto &d) { d.banca.abi = u"00000"_s; }, "banca di presentazione"},
        {"CAB corto", [](auto &d) { d.banca.cab = u"1600"_s; }, "banca di presentazione"},
        {"ABI cliente", [](auto &d) { d.effetti[1].abi = u"0623X"_s; }, "effetto n. 123456: codici ABI/CAB"},
        {"CAB cliente vuoto", [](auto &d) { d.effetti[0].cab.clear(); }, "effetto n. 5: codici ABI/CAB"},
        {"importo zero", [](auto &d) { d.effetti[0].importo = Currency(); }, "effetto n. 5: importo"},
        {"importo negativo", [](auto &d) { d.effetti[0].importo = Currency(-3); }, "importo"},
        {"importo largo", [](auto &d) { d.effetti[0].importo = Currency(qint64(100000000000LL)); }, "importo"},
        {"scadenza assente", [](auto &d) { d.effetti[1].trovata = false; }, "effetto n. 123456: scadenza non"},
        {"già emesso", [](auto &d) { d.effetti[0].emesso = true; }, "già emesso"},
        {"non in distinta", [](auto &d) { d.effetti[0].distinta = false; }, "non in distinta"},
    };
    for (const Caso &c : casi) {
        Scadenze::DistintaRiba d = distinta();
        c.guasta(d);
        const Scadenze::FileRiba f = Scadenze::ComponiFileRiba(d);
        EXPECT_FALSE(f.valido()) << c.nome;
        EXPECT_TRUE(f.byte.isEmpty()) << c.nome;
        EXPECT_TRUE(f.errori.join(u'\n').contains(QString::fromUtf8(c.motivo))) << c.nome << ": "
                                                                               << f.errori.join(u'\n').toStdString();
    }
}

TEST(FileRiba, BancaClienteCancellataAvvisaEScriveICodiciDellaScadenza)
{
    Scadenze::DistintaRiba d = distinta();
    Scadenze::EffettoRiba &e = d.effetti[0];
    e.bancaDebitoreTrovata = false;
    e.codiceBanca = e.abi = u"05428"_s;
    e.codiceAgenzia = e.cab = u"11101"_s;
    const Scadenze::FileRiba f = Scadenze::ComponiFileRiba(d);
    ASSERT_TRUE(f.valido());
    ASSERT_EQ(f.avvisi.size(), 1);
    EXPECT_TRUE(f.avvisi[0].startsWith(
        u"Attenzione è stata cancellata dall'archivio banche cliente la banca 05428/11101.\r"_s));
    EXPECT_EQ(f.byte.mid(122 + 69, 10), "0542811101");
}

// A debtor with neither VAT number nor tax code is warned of, and the file
// is written with those columns blank.
TEST(FileRiba, DebitoreSenzaIdFiscaleAvvisaEScrive)
{
    Scadenze::DistintaRiba d = distinta();
    d.effetti[1].idFiscale = u"   "_s;
    const Scadenze::FileRiba f = Scadenze::ComponiFileRiba(d);
    ASSERT_TRUE(f.valido()) << f.errori.join(u'\n').toStdString();
    EXPECT_EQ(f.avvisi, QStringList{u"Distinta n. 1, effetto n. 123456: il cliente 000002 Bianchi Costruzioni "
                                    "Generali Spa di Torino non ha partita IVA né codice fiscale."_s});
    const QList<QByteArray> righe = f.byte.split('\n');
    EXPECT_EQ(righe[10].mid(70, 16), QByteArray(16, ' '));
}

// Town in columns 46-68, the two-letter province in 69-70, each cut or
// padded to its width.
TEST(FileRiba, Record40CittaEProvincia)
{
    Scadenze::DistintaRiba d = distinta();
    d.effetti[0].citta = u"San Giovanni in Persiceto"_s;
    d.effetti[0].localita = u"San Giovanni in Persiceto - "_s;
    d.effetti[0].provincia = u"BO"_s;
    d.effetti[1].citta = u" Torino "_s;
    const QList<QByteArray> righe = Scadenze::ComponiFileRiba(d).byte.split('\n');
    ASSERT_TRUE(righe[4].startsWith(" 400000001"));
    EXPECT_EQ(righe[4].mid(45, 25), "San Giovanni in PersiceBO");
    EXPECT_EQ(righe[4].mid(70, 15), "Banca Uno      ");
    ASSERT_TRUE(righe[11].startsWith(" 400000002"));
    EXPECT_EQ(righe[11].mid(45, 25), "Torino                   ");
}

// Letters outside ASCII reach the bank folded: accents dropped, typographic
// quotes plain; every byte of the file is ASCII.
TEST(FileRiba, SoloAscii)
{
    Scadenze::DistintaRiba d = distinta();
    d.azienda.ragioneSociale = u"CAFFÈ DELL’ANGOLO SRL"_s;
    d.effetti[0].ragioneSociale = u"Città di Forlì – “Uffici”"_s;
    d.effetti[0].citta = u"Forlì"_s;
    const Scadenze::FileRiba f = Scadenze::ComponiFileRiba(d);
    ASSERT_TRUE(f.valido());
    EXPECT_EQ(f.byte.size(), 122 * 16);
    EXPECT_TRUE(std::all_of(f.byte.cbegin(), f.byte.cend(), [](char b) { return uchar(b) < 0x80; }));
    const QList<QByteArray> righe = f.byte.split('\n');
    EXPECT_EQ(righe[2].mid(10, 24), "CAFFE DELL'ANGOLO SRL   ");
    EXPECT_EQ(righe[3].mid(10, 30), "Citta di Forli - \"Uffici\"     ");
    EXPECT_EQ(righe[4].mid(45, 8), "Forli   ");
}

// Lines are split by the bank at CR LF: every record of the file 120
// characters of printable ASCII, whatever control characters the archives
// hold (a multi-line address, a TAB in a name), each a blank in its place.
bool recordDellaBanca(const QByteArray &byte, int record)
{
    const QList<QByteArray> righe = byte.split('\n');
    if (righe.size() != record + 1 || !righe.last().isEmpty())
        return false;
    for (qsizetype i = 0; i < record; ++i) {
        const QByteArray &r = righe[i];
        if (r.size() != 121 || !r.endsWith('\r'))
            return false;
        if (!std::all_of(r.cbegin(), r.cend() - 1, [](char b) { return b >= 0x20 && b < 0x7F; }))
            return false;
    }
    return true;
}

TEST(FileRiba, CaratteriDiControlloComeSpazi)
{
    Scadenze::DistintaRiba d = distinta();
    d.azienda.indirizzo = u"Via Roma 1\r\nInt. 3"_s;
    d.banca.firma = u"KESTRO\tSRL"_s;
    Scadenze::EffettoRiba &e = d.effetti[0];
    e.ragioneSociale = u"Rossi\tMario"_s;
    e.indirizzo = u"VIA ROMA 1\r\nSCALA B"_s;
    e.citta = u"Milano\n"_s;
    e.descrizioneBanca = u"Banca\u0007Uno"_s;
    e.serie = u"A\r"_s;
    const Scadenze::FileRiba f = Scadenze::ComponiFileRiba(d);
    ASSERT_TRUE(f.valido()) << f.errori.join(u'\n').toStdString();
    EXPECT_TRUE(recordDellaBanca(f.byte, 16));
    EXPECT_FALSE(Scadenze::VerificaFileRiba(f.byte, false));
    const QList<QByteArray> righe = f.byte.split('\n');
    EXPECT_EQ(righe[2].mid(58, 24), "Via Roma 1  Int. 3      ");
    EXPECT_EQ(righe[3].mid(10, 30), "Rossi Mario                   ");
    EXPECT_EQ(righe[4].mid(10, 30), "VIA ROMA 1  SCALA B           ");
    EXPECT_EQ(righe[4].mid(45, 25), "Milano                 MI");
    EXPECT_EQ(righe[4].mid(70, 15), "Banca Uno      ");
    EXPECT_EQ(righe[5].mid(10, 40), "PER LA FATTURA N.123/A                  ");
    EXPECT_EQ(righe[6].mid(20, 20), "KESTRO SRL          ");

    d.senzaSeparatori = true;
    const Scadenze::FileRiba g = Scadenze::ComponiFileRiba(d);
    ASSERT_TRUE(g.valido());
    EXPECT_EQ(g.byte.size(), 120 * 16);
    EXPECT_TRUE(std::all_of(g.byte.cbegin(), g.byte.cend(), [](char b) { return b >= 0x20 && b < 0x7F; }));
}

// The check of a whole file: which record is not as the bank reads it.
TEST(FileRiba, VerificaDelFileIntero)
{
    const QByteArray buono = Scadenze::ComponiFileRiba(distinta()).byte;
    ASSERT_EQ(buono.size(), 122 * 16);
    QByteArray diviso = buono;   // record 40 of the first bill broken in two
    diviso.replace(4 * 122 + 30, 2, "\r\n");
    QByteArray tab = buono;
    tab[3 * 122 + 15] = '\t';
    QByteArray accentato = buono;
    accentato[15 * 122 + 2] = char(0xC8);
    const struct {
        const char *nome;
        QByteArray byte;
        bool senzaSeparatori;
        int record;
        const char *motivo;
    } casi[] = {
        {"diviso", diviso, false, 4, "30 caratteri invece di 120"},
        {"tab", tab, false, 3, "carattere non stampabile (codice 9) in colonna 16"},
        {"accentato", accentato, false, 15, "carattere non stampabile (codice 200) in colonna 3"},
        {"senza l'ultimo fine riga", buono.chopped(2), false, 15, "manca il fine riga"},
        {"corto alla fine", buono.chopped(3), false, 15, "119 caratteri invece di 120"},
        {"vuoto", QByteArray(), false, 0, "file vuoto"},
        {"con separatori letto senza", buono, true, 1, "carattere non stampabile (codice 13) in colonna 1"},
    };
    for (const auto &c : casi) {
        const auto errato = Scadenze::VerificaFileRiba(c.byte, c.senzaSeparatori);
        ASSERT_TRUE(errato) << c.nome;
        EXPECT_EQ(errato->record, c.record) << c.nome;
        EXPECT_EQ(errato->motivo, QString::fromUtf8(c.motivo)) << c.nome;
    }
}

// Two lists for one bank on one day: the support's name (IB and EF columns
// 20-39) carries each list's number in the company's sequence.
TEST(FileRiba, NomeSupportoPerDistinta)
{
    EXPECT_EQ(Scadenze::NomeSupportoRiba(u" DIMOSTRATIVA SRL"_s, 7), u"DIMOSTRATIVA S000007"_s);
    EXPECT_EQ(Scadenze::NomeSupportoRiba(u"RIF"_s, 1234567), u"RIF           234567"_s);
    Scadenze::DistintaRiba d = distinta();
    d.numero = 1;
    d.progressivo = 41;
    const QByteArray primo = Scadenze::ComponiFileRiba(d).byte;
    d.progressivo = 42;
    const QByteArray secondo = Scadenze::ComponiFileRiba(d).byte;
    const QList<QByteArray> a = primo.split('\n'), b = secondo.split('\n');
    EXPECT_EQ(a[0].mid(19, 26), "RIF MITTENTE  000041      ");
    EXPECT_EQ(b[0].mid(19, 26), "RIF MITTENTE  000042      ");
    EXPECT_EQ(a[15].mid(19, 26), a[0].mid(19, 26));
    EXPECT_EQ(b[15].mid(19, 26), b[0].mid(19, 26));
    EXPECT_EQ(Scadenze::NomeFileRiba(1, 2), u"RIB00001.002"_s);
}

} // namespace

// --- The lists of the demonstration company's queue

#include "dao.h"
#include "fixture.h"
#include "support/Processo.h"
#include <QDir>
#include <QTemporaryDir>
#include <csignal>

namespace {

class EmissioneRiba : public AziendaScadenze {
protected:
    long bolli()
    {
        return long(db.OpenRecordset(u"SELECT Sum([Qta bollo]) AS N FROM [Bolli utilizzati]"_s)
                        .Fields(u"N"_s)
                        .Value()
                        .toLongLong());
    }
    Scadenze::OpzioniRiba opzioni(bool definitiva)
    {
        Scadenze::OpzioniRiba o;
        o.emissione = QDate(2025, 3, 10);
        o.definitiva = definitiva;
        return o;
    }
    // Every maturity as "number emitted paid payment-date", one a line.
    QString RiepilogoScadenze()
    {
        QStringList r;
        dao::Recordset rs = db.OpenRecordset(u"SELECT [Numero progressivo], Emesso, [Importo Pagato], [Data Pagamento] FROM "
                                             "Scadenziario ORDER BY [Numero progressivo]"_s);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Fields(0).Value().toString() + u' ' + rs.Fields(1).Value().toString() + u' ' + rs.Fields(2).Value().toString()
                     + u' ' + rs.Fields(3).Value().toString();
        rs.Close();
        return r.join(u'\n');
    }
    QTemporaryDir cartella;
};

TEST_F(EmissioneRiba, ProvaPoiDefinitivaPoiNienteDaEmettere)
{
    ASSERT_EQ(Scadenze::DistinteRibaInCoda({}, {}), QVector<long>{2});
    EXPECT_TRUE(Scadenze::DistinteRibaInCoda(u"02008"_s, u"01600"_s).isEmpty());
    const long primaBolli = bolli();
    const vb::Currency bollo = scadenza(2)->ImportoBollo;

    Scadenze::EsitoRiba prova = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(false));
    ASSERT_TRUE(prova.scritto) << prova.errori.join(u'\n').toStdString();
    QFile f(cartella.filePath(u"RIB00002.001"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray byte = f.readAll();
    f.close();
    EXPECT_EQ(byte.size(), 122 * 9);
    EXPECT_TRUE(byte.startsWith(" IBA7K2M03069100325DIMOSTRATIVA S000002      "));
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 1);
    EXPECT_FALSE(scadenza(2)->Emesso);
    EXPECT_EQ(bolli(), primaBolli);

    // The test run's file stays; the definitive one takes a name of its own.
    Scadenze::EsitoRiba vera = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(true));
    ASSERT_TRUE(vera.scritto) << vera.errori.join(u'\n').toStdString();
    EXPECT_EQ(vera.percorso, cartella.filePath(u"RIB00002.002"_s));
    QFile g(vera.percorso);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), byte);       // the test run wrote the same file
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), byte);
    f.close();
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(scadenza(2)->Emesso);
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 0);
    EXPECT_EQ(bolli(), primaBolli + (bollo == vb::Currency() ? 0 : 1));
    EXPECT_TRUE(Scadenze::DistinteRibaInCoda({}, {}).isEmpty());
}

// A failure inside the transaction, and another station emitting the bill
// between the reading and the commit: no file, nothing marked.
TEST_F(EmissioneRiba, UnErroreNonLasciaNeFileNeSegni)
{
    const QString file = cartella.filePath(u"RIB00002.001"_s);
    Scadenze::DopoRiletturaRiba = [] { throw dao::DaoError(3260, u"bloccato"_s); };
    EXPECT_THROW(Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(true)), dao::DaoError);
    Scadenze::DopoRiletturaRiba = [this] {
        db.Execute(u"UPDATE Scadenziario SET Emesso = True WHERE [Numero progressivo] = 2"_s);
    };
    Scadenze::EsitoRiba e = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(true));
    Scadenze::DopoRiletturaRiba = nullptr;
    EXPECT_FALSE(e.scritto);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 1);

    // A bill already emitted is named and refused before anything is written.
    db.Execute(u"UPDATE Scadenziario SET Emesso = True WHERE [Numero progressivo] = 2"_s);
    e = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(false));
    EXPECT_FALSE(e.scritto);
    EXPECT_TRUE(e.errori.join(u'\n').contains(u"effetto n. 2: effetto già emesso"_s)) << e.errori.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
}

// A list emitted, the queue emptied, and the next list of the same bank
// numbered 2 again on the same day: a second file beside the first, under
// a name of its own, with another support name.
TEST_F(EmissioneRiba, DueDistinteNelloStessoGiorno)
{
    const Scadenze::EsitoRiba prima = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(true));
    ASSERT_TRUE(prima.scritto) << prima.errori.join(u'\n').toStdString();
    db.Execute(u"UPDATE Scadenziario SET Distinta = True, [Tipo presentazione] = 'SB', [Codice Banca presentazione] = "
               "'03069', [Codice Agenzia presentazione] = '01600', [Progressivo Distinta] = 3 WHERE [Numero "
               "progressivo] = 3"_s);
    aggiungi(u"Effetti da emettere"_s, {{u"Numero Distinta"_s, 2}, {u"Codice Banca"_s, u"03069"_s},
                                        {u"Codice Agenzia"_s, u"01600"_s}, {u"Numero progressivo"_s, 3},
                                        {u"Tipo effetto"_s, u"RB"_s}, {u"Tipo presentazione"_s, u"2 - S.B.F."_s}});
    const Scadenze::EsitoRiba seconda = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(true));
    ASSERT_TRUE(seconda.scritto) << seconda.errori.join(u'\n').toStdString();
    EXPECT_EQ(prima.percorso, cartella.filePath(u"RIB00002.001"_s));
    EXPECT_EQ(seconda.percorso, cartella.filePath(u"RIB00002.002"_s));
    QByteArray intestazione[2];
    for (int i = 0; i < 2; ++i) {
        QFile f(i ? seconda.percorso : prima.percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> r = f.readAll().split('\n');
        ASSERT_EQ(r.size(), 10);
        EXPECT_EQ(r[8].mid(19, 26), r[0].mid(19, 26));      // EF as IB
        EXPECT_EQ(r[0].left(19), " IBA7K2M03069100325");
        EXPECT_EQ(r[1].mid(22, 6), i ? "300425" : "310325");  // each its own bill
        intestazione[i] = r[0].mid(19, 20);
    }
    EXPECT_EQ(intestazione[0], "DIMOSTRATIVA S000002");
    EXPECT_EQ(intestazione[1], "DIMOSTRATIVA S000003");
}

// A list of two bills emitted with "Chiudi effetti emessi": each bill marked
// emitted and paid in full today, the maturities outside the list untouched.
// A bill queued twice in a list is named as emitted already: no file, nothing
// marked, the queue kept.
TEST_F(EmissioneRiba, OgniEffettoDellaDistintaSegnatoUnaVolta)
{
    db.Execute(u"UPDATE [Tabella Azienda] SET [Chiudi effetti emessi] = True"_s);
    db.Execute(u"UPDATE Scadenziario SET Distinta = True, [Tipo presentazione] = 'SB', [Codice Banca presentazione] = "
               "'03069', [Codice Agenzia presentazione] = '01600', [Progressivo Distinta] = 2 WHERE [Numero "
               "progressivo] = 3"_s);
    const auto inCoda = [this](long numero) {
        aggiungi(u"Effetti da emettere"_s, {{u"Numero Distinta"_s, 2}, {u"Codice Banca"_s, u"03069"_s},
                                            {u"Codice Agenzia"_s, u"01600"_s}, {u"Numero progressivo"_s, qlonglong(numero)},
                                            {u"Tipo effetto"_s, u"RB"_s}, {u"Tipo presentazione"_s, u"2 - S.B.F."_s}});
    };
    inCoda(3);
    inCoda(2);
    const QString prima = RiepilogoScadenze();
    Scadenze::EsitoRiba e = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(true));
    EXPECT_FALSE(e.scritto);
    EXPECT_EQ(e.errori, QStringList{u"Distinta n. 2, effetto n. 2: effetto già emesso."_s});
    EXPECT_TRUE(QDir(cartella.path()).isEmpty());
    EXPECT_EQ(RiepilogoScadenze(), prima);
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 3);

    db.Execute(u"DELETE FROM [Effetti da emettere] WHERE [Numero progressivo] = 2"_s);
    inCoda(2);
    e = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(true));
    ASSERT_TRUE(e.scritto) << e.errori.join(u'\n').toStdString();
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 0);
    for (const long numero : {2L, 3L}) {
        const std::optional<FunzioniComuni::Scadenza> s = scadenza(numero);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->Emesso) << numero;
        EXPECT_EQ(s->ImportoPagato, s->ImportoScadenza) << numero;
        EXPECT_EQ(s->DataPagamento, QDate::currentDate()) << numero;
    }
    const QStringList dopo = RiepilogoScadenze().split(u'\n'), attese = prima.split(u'\n');
    for (qsizetype i = 0; i < dopo.size(); ++i) {
        if (!dopo[i].startsWith(u"2 "_s) && !dopo[i].startsWith(u"3 "_s)) {
            EXPECT_EQ(dopo[i], attese.value(i));
        }
    }
}

// A definitive emission stopped (its process killed, as a power cut would)
// right after its file is written under its temporary name, and right after
// its marks are committed, the file not yet under its name. The next
// emission removes the first's file, whose bill is still queued, and writes
// the list once; it gives the second's file its name and finds nothing more
// to emit. A list another station emitted meanwhile says so before its file
// is checked. Never a file without its marks, never a second file.
TEST_F(EmissioneRiba, UnaEmissioneInterrottaSiCompletaOSiAnnullaSecondoISegni)
{
    auto &c = FunzioniComuni::Contesto();
    const QString file = c.FileArchivioAzienda;
    Scadenze::EsitoRiba prova = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(false));
    ASSERT_TRUE(prova.scritto);
    QFile f(prova.percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray byte = f.readAll();
    f.close();
    QFile::remove(prova.percorso);
    const auto registri = [this] {
        return db.OpenRecordset(u"SELECT Count(*) AS N FROM [Riferimenti standard] WHERE [Nome riferimento] LIKE 'Emissione RIBA*'"_s)
            .Fields(u"N"_s)
            .Value()
            .toLongLong();
    };
    for (const bool confermata : {false, true}) {
        SCOPED_TRACE(confermata ? "stopped after the commit" : "stopped before the commit");
        if (confermata) {
            db.Execute(u"UPDATE Scadenziario SET Emesso = False WHERE [Numero progressivo] = 2"_s);
            aggiungi(u"Effetti da emettere"_s, {{u"Numero Distinta"_s, 2}, {u"Codice Banca"_s, u"03069"_s},
                                                {u"Codice Agenzia"_s, u"01600"_s}, {u"Numero progressivo"_s, 2},
                                                {u"Tipo effetto"_s, u"RB"_s}, {u"Tipo presentazione"_s, u"2 - S.B.F."_s}});
            for (const QString &n : QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(cartella.filePath(n));
        }
        c.DbAzienda.Close();
        const int fine = inAltroProcesso([&] {
            c.DbAzienda = c.WsAzienda.OpenDatabase(file);
            Scadenze::DopoFileRiba = [confermata](bool dopo) {
                if (dopo == confermata)
                    finisceQui();
            };
            Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(true));
            return 0;
        });
        db = c.DbAzienda = c.WsAzienda.OpenDatabase(file);
        ASSERT_EQ(fine, 128 + SIGKILL);
        // What the stop left: the file under its temporary name only, the marks as committed.
        const QStringList lasciati = QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(lasciati.size(), 1);
        EXPECT_TRUE(lasciati[0].startsWith(u".RIB00002-"_s)) << lasciati[0].toStdString();
        EXPECT_EQ(scadenza(2)->Emesso, confermata);
        EXPECT_EQ(righe(u"Effetti da emettere"_s), confermata ? 0 : 1);
        EXPECT_EQ(registri(), confermata ? 1 : 0);

        const Scadenze::EsitoRiba e = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(true));
        if (confermata) {
            EXPECT_FALSE(e.scritto);
            EXPECT_EQ(e.errori, QStringList{u"Distinta n. 2: nessun effetto da emettere."_s});
        } else {
            EXPECT_TRUE(e.scritto) << e.errori.join(u'\n').toStdString();
        }
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"RIB00002.001"_s});
        QFile scritto(cartella.filePath(u"RIB00002.001"_s));
        ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
        EXPECT_EQ(scritto.readAll(), byte);
        EXPECT_TRUE(scadenza(2)->Emesso);
        EXPECT_EQ(righe(u"Effetti da emettere"_s), 0);
        EXPECT_EQ(registri(), 0);
    }
}

// A maturity whose address was typed on two lines and whose name holds a
// TAB: the file in the folder is records of 120 printable characters.
TEST_F(EmissioneRiba, IndirizzoSuDueRigheNelFile)
{
    db.Execute(u"UPDATE Scadenziario SET Indirizzo = ?, [Ragione Sociale] = ? WHERE [Numero progressivo] = 2"_s,
               dao::dbFailOnError, {u"VIA ROMA 1\r\nSCALA B"_s, u"ELETTROFORNITURE\tLOMBARDE"_s});
    const Scadenze::EsitoRiba e = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(false));
    ASSERT_TRUE(e.scritto) << e.errori.join(u'\n').toStdString();
    QFile f(e.percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray byte = f.readAll();
    EXPECT_TRUE(recordDellaBanca(byte, 9));
    const QList<QByteArray> righe = byte.split('\n');
    EXPECT_EQ(righe[3].mid(10, 30), "ELETTROFORNITURE LOMBARDE     ");
    EXPECT_EQ(righe[4].mid(10, 30), "VIA ROMA 1  SCALA B           ");
}

// What the archives hold decides: a bank's ordering account not of 12
// characters refuses the list (no file, nothing marked); a debtor without
// VAT number and tax code is warned of and the list goes.
TEST_F(EmissioneRiba, RifiutoEAvvisoDagliArchivi)
{
    db.Execute(u"UPDATE [Banche Azienda] SET [Conto ordinante] = '10012345' WHERE [Codice Banca] = '03069'"_s);
    Scadenze::EsitoRiba e = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(true));
    EXPECT_FALSE(e.scritto);
    EXPECT_EQ(e.errori, QStringList{u"Distinta n. 2: il conto ordinante della banca di presentazione deve avere 12 "
                                    "caratteri."_s});
    EXPECT_TRUE(QDir(cartella.path()).isEmpty());
    EXPECT_FALSE(scadenza(2)->Emesso);
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 1);

    db.Execute(u"UPDATE [Banche Azienda] SET [Conto ordinante] = '000010012345' WHERE [Codice Banca] = '03069'"_s);
    db.Execute(u"UPDATE [Anagrafica Clienti] SET [Partita Iva] = '', [Codice Fiscale] = NULL WHERE [Codice Cliente] = "
               "'000001'"_s);
    e = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(true));
    ASSERT_TRUE(e.scritto) << e.errori.join(u'\n').toStdString();
    EXPECT_EQ(e.avvisi, QStringList{u"Distinta n. 2, effetto n. 2: il cliente 000001 Elettroforniture Lombarde S.p.A. "
                                    "non ha partita IVA né codice fiscale."_s});
    EXPECT_TRUE(scadenza(2)->Emesso);
}

} // namespace
