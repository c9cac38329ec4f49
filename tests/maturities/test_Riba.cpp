// The RiBa file of a list: byte for byte against files written by hand from
// the record layout, the amounts' columns, and the checks that keep a file
// with a bad bill from being written at all.
#include "Riba.h"
#include <QFile>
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

TEST(FileRiba, LireSenzaSeparatoriInternetBanking)
{
    Scadenze::DistintaRiba d = distinta();
    d.numero = 2;
    d.euro = false;
    d.internetBanking = d.senzaSeparatori = true;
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

} // namespace

// --- The lists of the demonstration company's queue

#include "dao.h"
#include "fixture.h"
#include <QTemporaryDir>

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
    EXPECT_TRUE(byte.startsWith(" RBA7K2M03069100325DIMOSTRATIVA SRL"));
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 1);
    EXPECT_FALSE(scadenza(2)->Emesso);
    EXPECT_EQ(bolli(), primaBolli);

    // An existing file is never replaced.
    Scadenze::EsitoRiba doppio = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(true));
    EXPECT_FALSE(doppio.scritto);
    EXPECT_FALSE(scadenza(2)->Emesso);
    QFile::remove(f.fileName());

    Scadenze::EsitoRiba vera = Scadenze::EmettiDistintaRiba(2, cartella.path(), opzioni(true));
    ASSERT_TRUE(vera.scritto) << vera.errori.join(u'\n').toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), byte);       // the test run wrote the same file
    f.close();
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

} // namespace
