// The transfer run without its window: party codes and their prefix, the VAT
// summary, the four-document company against the golden files, the lines
// of each kind of registration, and the runs that must keep nothing.
#include "documenti.h"
#include <QDir>

namespace ef = ElaborazioneFatture;
using namespace Qt::Literals::StringLiterals;

namespace {

// Column `n` (from 1) of each line of a file.
QStringList colonna(const QStringList &righe, int n)
{
    QStringList c;
    for (const QString &r : righe)
        c << r.split(u'|').value(n - 1);
    return c;
}

QByteArray golden(const char *nome)
{
    QFile f(QStringLiteral(KN_GOLDEN_DIR "/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing golden>");
}

// The registration, side, account, party and amount of each journal line.
QStringList sintesi(const QStringList &righe)
{
    QStringList s;
    for (const QString &r : righe) {
        const QStringList c = r.split(u'|');
        s << (c[1].trimmed() + u' ' + c[2] + u' ' + c[3] + u' ' + c[4] + u'/' + c[5].trimmed() + u' ' + c[17].trimmed()
              + u' ' + c[41].trimmed());
    }
    return s;
}

} // namespace

TEST(RemakeCodiceCliente, ThePrefixShiftsTheCodesValue)
{
    struct Caso {
        const char *codice, *prefisso, *atteso;
    };
    const Caso casi[] = {
        {"", "", ""},          {"", "1", ""},              {"000000", "1", "000000"}, {"ABC", "1", "ABC"},
        {"000045", "", "45"},  {"000045", "1", "100045"},  {"000045", "12", "120045"}, {"000045", "123", "123045"},
        {"000123", " ", "123"}, {"999999", "9", "1899999"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(ef::RemakeCodiceCliente(QString::fromLatin1(c.codice), QString::fromLatin1(c.prefisso)),
                  QString::fromLatin1(c.atteso))
            << c.codice << " with " << c.prefisso;
}

TEST(TabellaIvaRiepilogata, RowsShareTheirKeyAndKeyZeroIsAKey)
{
    EXPECT_EQ(ef::TabellaIvaRiepilogata::ChiaveRiepilogo(820), 20);
    EXPECT_EQ(ef::TabellaIvaRiepilogata::ChiaveRiepilogo(20), 20);
    EXPECT_EQ(ef::TabellaIvaRiepilogata::ChiaveRiepilogo(904), 4);
    EXPECT_EQ(ef::TabellaIvaRiepilogata::ChiaveRiepilogo(800), 0);
    EXPECT_EQ(ef::TabellaIvaRiepilogata::ChiaveRiepilogo(4), 4);

    ef::TabellaIvaRiepilogata t;
    t.CompilaTabellaIvaRiepilogata(20, 20, 500, 100, 5);
    t.CompilaTabellaIvaRiepilogata(0, 0, 70, 0, 1);         // code 800
    t.CompilaTabellaIvaRiepilogata(20, 21, 100, 20, 2);     // code 820: the first rate stays
    t.CompilaTabellaIvaRiepilogata(0, 0, 30, 0, 0);         // code 900
    t.CompilaTabellaIvaRiepilogata(4, 4, 50, 2, 0);
    ASSERT_EQ(t.Righe().size(), 3);
    const auto &r = t.Righe();
    EXPECT_EQ(r[0].chiave, 20);
    EXPECT_DOUBLE_EQ(r[0].aliquota, 20);
    EXPECT_DOUBLE_EQ(r[0].imponibile, 600);
    EXPECT_DOUBLE_EQ(r[0].imposta, 120);
    EXPECT_DOUBLE_EQ(r[0].quota, 7);
    EXPECT_EQ(r[1].chiave, 0);
    EXPECT_DOUBLE_EQ(r[1].imponibile, 100);
    EXPECT_DOUBLE_EQ(r[1].quota, 1);
    EXPECT_EQ(r[2].chiave, 4);
}

TEST(LeggiTabellaIva, GroupsReadWithEitherSeparator)
{
    FunzioniComuni::TabellaIvaDocumento t;
    ef::LeggiTabellaIva(u"0000000022,0000000001000,5000000000022,000"_s + u"0000000820.0000000000100.0000000000020.000"_s
                            + u"00000000XX,0000000abc,0000000000012x4,5000"_s,
                        t);
    EXPECT_DOUBLE_EQ(t(1, 1), 22);
    EXPECT_DOUBLE_EQ(t(1, 3), 1000.5);
    EXPECT_DOUBLE_EQ(t(1, 4), 22);
    EXPECT_DOUBLE_EQ(t(2, 1), 820);
    EXPECT_DOUBLE_EQ(t(2, 3), 100);
    EXPECT_DOUBLE_EQ(t(2, 4), 20);
    // A number that does not read gives its leading number.
    EXPECT_DOUBLE_EQ(t(3, 1), 0);
    EXPECT_DOUBLE_EQ(t(3, 4), 12);
    EXPECT_DOUBLE_EQ(t(4, 1), 0);                        // groups missing: zeros
    FunzioniComuni::TabellaIvaDocumento vuota;
    ef::LeggiTabellaIva(QString(), vuota);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(vuota(r, c), 0);
}

class Trasferimento : public AziendaVendite {
protected:
    Trasferimento() : p(parametriProva(cartella)) {}

    // Two counter-accounts, a VAT-inclusive row, carriage and an amount on account.
    static Fattura fatturaRossi()
    {
        Fattura f;
        f.numero = 1;
        f.iva = {{22, 1000, 22}};
        f.totaleRighe = 1000;
        f.speseTrasporto = 10;
        f.totaleDocumento = 1232.2;
        f.acconto = 200;
        f.righe = {{u"6001002"_s, 600, u"022"_s}, {QString(), 244, u"022"_s, true}, {u"6001002"_s, 200, u"022"_s},
                   {QString(), 0, QString()}};
        return f;
    }
    // The four documents: the invoice above, a credit note of blank series
    // (its party not in the registry), gifts under 820 beside 020, a
    // supplier's invoice.
    void quattroDocumenti()
    {
        scriviSoggetto(u"C"_s, u"000045"_s, u"ROSSI SPA"_s,
                       {{u"Indirizzo"_s, u"VIA ROMA 1"_s}, {u"CAP"_s, u"00100"_s}, {u"Località"_s, u"ROMA"_s},
                        {u"Provincia"_s, u"RM"_s}, {u"Partita Iva"_s, u"01234567890"_s}, {u"Codice Nazione"_s, u"IT"_s},
                        {u"Telefono"_s, u"06 1234567"_s}, {u"Codice Iva"_s, u"022"_s}, {u"Codice Banca"_s, u"01234"_s}});
        scriviSoggetto(u"F"_s, u"000007"_s, u"VERDI SNC"_s,
                       {{u"Indirizzo"_s, u"CORSO ITALIA 7"_s}, {u"Località"_s, u"MILANO"_s}, {u"Cognome"_s, u"VERDI"_s},
                        {u"Nome"_s, u"LUIGI"_s}, {u"Cellulare"_s, u"333 1234567"_s}});
        scriviFattura(fatturaRossi());
        Fattura nc;
        nc.numero = 2;
        nc.serie = QString();
        nc.data = QDate(2025, 3, 10);
        nc.tipoDocumento = u"NOTA CREDITO"_s;
        nc.codiceCliente = u"000046"_s;
        nc.ragioneSociale = u"BIANCHI SRL"_s;
        nc.iva = {{10, 100, 10}};
        nc.totaleRighe = 100;
        nc.totaleDocumento = 110;
        nc.righe = {{QString(), 100, u"010"_s}};
        scriviFattura(nc);
        Fattura omaggi;
        omaggi.numero = 3;
        omaggi.data = QDate(2025, 3, 15);
        omaggi.iva = {{20, 500, 20}, {820, 100, 20}};
        omaggi.totaleRighe = 600;
        omaggi.totaleDocumento = 620;
        omaggi.righe = {{QString(), 500, u"020"_s}, {QString(), 100, u"820"_s}};
        scriviFattura(omaggi);
        Fattura fornitore;
        fornitore.numero = 4;
        fornitore.serie = u"B"_s;
        fornitore.data = QDate(2025, 3, 20);
        fornitore.tipoCliFor = u"F"_s;
        fornitore.codiceCliente = u"000007"_s;
        fornitore.ragioneSociale = u"VERDI SNC"_s;
        fornitore.iva = {{4, 300, 4}};
        fornitore.totaleRighe = 300;
        fornitore.totaleDocumento = 312;
        fornitore.righe = {{u"6001005"_s, 300, u"004"_s}};
        scriviFattura(fornitore);
    }

    TempDir cartella;
    ef::Parametri p;
};

TEST_F(Trasferimento, FourDocumentsGiveTheGoldenFilesAndAreMarked)
{
    quattroDocumenti();
    p.prefissoCodiceCliente = u"1"_s;
    const ef::Esito e = ef::Esegui(p);
    EXPECT_TRUE(e.eseguita);
    EXPECT_EQ(e.registrazioni, 6);
    EXPECT_EQ(e.documenti, 4);
    EXPECT_EQ(contenuto(p.fileGenerato), golden("primanota.txt"));
    EXPECT_EQ(contenuto(p.fileClienti), golden("clienti.txt"));
    EXPECT_EQ(colonna(righeFile(p.fileGenerato), 2),
              QStringList({u"    1"_s, u"    1"_s, u"    1"_s, u"    1"_s, u"    1"_s, u"    2"_s, u"    2"_s, u"    3"_s,
                           u"    3"_s, u"    3"_s, u"    4"_s, u"    4"_s, u"    4"_s, u"    5"_s, u"    5"_s, u"    5"_s,
                           u"    6"_s, u"    6"_s, u"    6"_s}));
    EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, true}, {2, true}, {3, true}, {4, true}}));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Create 6 registrazioni di prima nota nel file ascii "_s + p.fileGenerato + u"."_s
                                            + u"\rCreato il file clienti "_s + p.fileClienti
                                            + u" per aggiornamento archivio clienti."_s);
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.shown[0].title, u"Elaborazione fatture"_s);
    EXPECT_EQ(aperti, QStringList{p.fileGenerato});
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList({u"CLIENTI.TXT"_s, u"PRIMANOTA.TXT"_s}));

    // Again: nothing left to transfer, the files as they were.
    prompter.clear();
    aperti.clear();
    EXPECT_FALSE(ef::Esegui(p).eseguita);
    EXPECT_EQ(prompter.prompts(), QStringList{u"Nessun documento da elaborare."_s});
    EXPECT_EQ(contenuto(p.fileGenerato), golden("primanota.txt"));
    EXPECT_EQ(contenuto(p.fileClienti), golden("clienti.txt"));
    EXPECT_TRUE(aperti.isEmpty());

    // Transferred again on request.
    p.rielabora = true;
    EXPECT_TRUE(ef::Esegui(p).eseguita);
    EXPECT_EQ(contenuto(p.fileGenerato), golden("primanota.txt"));
    EXPECT_EQ(contenuto(p.fileClienti), golden("clienti.txt"));
}

TEST_F(Trasferimento, OnlyTheRangeIsTakenWhateverTheCentury)
{
    Fattura f = fatturaRossi();
    f.data = QDate(2031, 1, 15);
    scriviFattura(f);
    f.numero = 2;
    f.data = QDate(1931, 1, 15);
    scriviFattura(f);
    f.numero = 3;
    f.data = QDate(2031, 1, 16);
    scriviFattura(f);
    p.daData = QDate(2031, 1, 1);
    p.aData = QDate(2031, 1, 15);
    const ef::Esito e = ef::Esegui(p);
    EXPECT_EQ(e.documenti, 1);
    EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, true}, {2, false}, {3, false}}));
    EXPECT_EQ(colonna(righeFile(p.fileGenerato), 11).first(), u"20310115"_s);
}

TEST_F(Trasferimento, EachKindOfDocumentGivesItsLines)
{
    struct Caso {
        const char *nome;
        std::function<void(Fattura &, ef::Parametri &)> prepara;
        QStringList righe;   // registration, side, account, kind/party, amount, line kind
    };
    const Caso casi[] = {
        {"rows without counter-account: one revenue line on the standard account",
         [](Fattura &f, ef::Parametri &) {
             f.iva = {{22, 300, 22}};
             f.totaleDocumento = 366;
             f.righe = {{QString(), 100, u"022"_s}, {QString(), 200, u"022"_s}};
         },
         {u"1 0 0501001 1/45 366 1"_s, u"1 1 6001001 0/ 300 2"_s, u"1 1 2001001 0/ 66 1"_s}},
        {"a credit note: every side reversed, the cash too",
         [](Fattura &f, ef::Parametri &) {
             f.tipoDocumento = u"NOTA CREDITO"_s;
             f.iva = {{22, 100, 22}};
             f.totaleDocumento = 122;
             f.acconto = 122;
             f.speseVarie = 5;
             f.righe = {{u"6001002"_s, 100, u"022"_s}};
         },
         {u"1 1 0501001 1/45 122 1"_s, u"1 0 6001002 0/ 100 2"_s, u"1 0 6101001 0/ 5 3"_s, u"1 0 2001001 0/ 22 1"_s,
          u"2 0 0501001 1/45 122 1"_s, u"2 1 0901001 0/ 122 2"_s}},
        {"three VAT keys, three VAT lines",
         [](Fattura &f, ef::Parametri &) {
             f.iva = {{22, 100, 22}, {10, 100, 10}, {4, 100, 4}};
             f.totaleDocumento = 336;
             f.righe = {{QString(), 300, u"022"_s}};
         },
         {u"1 0 0501001 1/45 336 1"_s, u"1 1 6001001 0/ 300 2"_s, u"1 1 2001001 0/ 22 1"_s, u"1 1 2001001 0/ 10 1"_s,
          u"1 1 2001001 0/ 4 1"_s}},
        {"a gift code 9: two lines without VAT",
         [](Fattura &f, ef::Parametri &) {
             f.iva = {{904, 50, 4}};
             f.righe = {{QString(), 50, u"904"_s}};
         },
         {u"1 0 0501001 1/45 0 1"_s, u"1 1 6001001 0/ 50 2"_s, u"1 1 2001001 0/ 2 1"_s, u"2 1 0501001 1/45 50 1"_s,
          u"2 0 6001003 0/ 50 2"_s}},
        {"an amount on account and a gift: three registrations in order",
         [](Fattura &f, ef::Parametri &) {
             f.iva = {{820, 10, 20}};
             f.totaleDocumento = 2;
             f.acconto = 2;
             f.righe = {{QString(), 10, u"820"_s}};
         },
         {u"1 0 0501001 1/45 2 1"_s, u"1 1 6001001 0/ 10 2"_s, u"1 1 2001001 0/ 2 1"_s, u"2 1 0501001 1/45 2 1"_s,
          u"2 0 0901001 0/ 2 2"_s, u"3 1 0501001 1/45 12 1"_s, u"3 0 6001003 0/ 10 2"_s, u"3 0 2001003 0/ 2 3"_s}},
        {"codes 800 and 900 share key 0 and have their VAT line",
         [](Fattura &f, ef::Parametri &) {
             f.iva = {{800, 10, 0}, {900, 20, 0}};
             f.righe = {{QString(), 30, u"800"_s}};
         },
         {u"1 0 0501001 1/45 0 1"_s, u"1 1 6001001 0/ 30 2"_s, u"1 1 2001001 0/ 0 1"_s, u"2 1 0501001 1/45 10 1"_s,
          u"2 0 6001003 0/ 10 2"_s, u"2 0 2001003 0/ 0 3"_s, u"3 1 0501001 1/45 20 1"_s, u"3 0 6001003 0/ 20 2"_s}},
        {"a supplier with a prefix",
         [](Fattura &f, ef::Parametri &p) {
             f.tipoCliFor = u"F"_s;
             f.codiceCliente = u"000007"_s;
             f.iva = {{22, 10, 22}};
             f.righe = {{QString(), 10, u"022"_s}};
             f.totaleDocumento = 12.2;
             p.prefissoCodiceCliente = u"12"_s;
         },
         {u"1 0 0501001 2/120007 12.2 1"_s, u"1 1 6001001 0/ 10 2"_s, u"1 1 2001001 0/ 2.2 1"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TestCompany::clearTable(u"Fatture"_s);
        TestCompany::clearTable(u"Movimenti Magazzino"_s);
        Fattura f;
        ef::Parametri q = p;
        c.prepara(f, q);
        scriviFattura(f);
        prompter.clear();
        EXPECT_TRUE(ef::Esegui(q).eseguita);
        EXPECT_EQ(sintesi(righeFile(q.fileGenerato)), c.righe);
    }
}

TEST_F(Trasferimento, VatLinesCarryTheTaxableTheTotalAndTheParty)
{
    scriviSoggetto(u"C"_s, u"000045"_s, u"ROSSI SPA"_s);
    scriviFattura(fatturaRossi());
    p.dataContabilizzazione = QDate(2025, 3, 31);
    ef::Esegui(p);
    const QStringList righe = righeFile(p.fileGenerato);
    ASSERT_EQ(righe.size(), 7);
    const QStringList iva = righe[4].split(u'|');
    EXPECT_EQ(iva[3], u"2001001"_s);
    EXPECT_EQ(iva[7], u"1"_s);                          // VAT mark
    EXPECT_EQ(iva[8], u" 1"_s);
    EXPECT_EQ(iva[17].trimmed(), u"222.2"_s);            // (1000 + 10 of carriage) x 22%
    EXPECT_EQ(iva[18].trimmed(), u"1010"_s);             // taxable = column 7 + column 2
    EXPECT_EQ(iva[19], u"22 "_s);
    EXPECT_EQ(iva[22] + iva[23], u"1    45"_s);
    EXPECT_EQ(iva[24].trimmed(), u"1232.2"_s);
    EXPECT_EQ(iva[40], u"1"_s);
    for (const QString &r : righe) {
        const QStringList c = r.split(u'|');
        EXPECT_EQ(c[0] + c[6] + c[42], u"202503312025033120250331"_s);   // the registration date asked for
        EXPECT_EQ(c[10], u"20250305"_s);                                 // the document's own
    }
    // The cash lines: "Contanti al " and the date cut to 20 characters.
    EXPECT_EQ(righe[5].split(u'|')[16], u"Contanti al 05/03/20     "_s);
    EXPECT_EQ(righe[5].split(u'|')[14], u"0"_s);
    EXPECT_EQ(righe[5].split(u'|')[13], u"10 "_s);
}

TEST_F(Trasferimento, ThePrefixWarningComesWhenTheCodesReachItsRange)
{
    p.prefissoCodiceCliente = u"2"_s;
    const QString avviso =
        u"Attenzione sono stati riscontrati codici clienti incompatibili con il prefisso codice cliente impostato. "
        "Codice cliente massimo riscontrato: 200001\rSi consiglia di modificare il prefisso cliente opzionale impostato e "
        "rieseguire la procedura di export forzando l'esportazione dei documenti già contabilizzati."_s;
    Fattura f = fatturaRossi();
    f.codiceCliente = u"200000"_s;
    scriviFattura(f);
    ef::Esegui(p);
    EXPECT_EQ(prompter.shown.size(), 1);                 // the final message only
    EXPECT_EQ(colonna(righeFile(p.fileGenerato), 6).first(), u"400000"_s);

    f.numero = 2;
    f.codiceCliente = u"200001"_s;
    scriviFattura(f);
    prompter.clear();
    p.rielabora = true;
    const ef::Esito e = ef::Esegui(p);
    ASSERT_GE(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[0].prompt, avviso);
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.shown[0].title, u"Elaborazione fatture"_s);
    EXPECT_EQ(e.documenti, 2);                           // and the run goes on
    EXPECT_TRUE(colonna(righeFile(p.fileGenerato), 6).contains(u"400001"_s));
}

TEST_F(Trasferimento, ACodeThatDoesNotFitStopsTheRunBeforeAnythingIsKept)
{
    QFile vuoto(p.fileGenerato);                         // the previous journal, empty
    ASSERT_TRUE(vuoto.open(QIODevice::WriteOnly));
    vuoto.close();
    Fattura f = fatturaRossi();
    scriviFattura(f);
    f.numero = 2;
    f.codiceCliente = u"900000"_s;
    scriviFattura(f);
    p.prefissoCodiceCliente = u"2"_s;                  // 900000 + 200000
    const ef::Esito e = ef::Esegui(p);
    EXPECT_FALSE(e.eseguita);
    ASSERT_EQ(prompter.shown.size(), 2);                 // the prefix warning, then the stop
    EXPECT_TRUE(prompter.shown[1].prompt.contains(u"1100000"_s)) << prompter.shown[1].prompt;
    EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, false}, {2, false}}));
    EXPECT_EQ(contenuto(p.fileGenerato), QByteArray());
    EXPECT_FALSE(QFile::exists(p.fileClienti));
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{u"PRIMANOTA.TXT"_s});
    EXPECT_TRUE(aperti.isEmpty());
}

TEST_F(Trasferimento, AFileThatCannotBeReplacedLeavesThePreviousFilesAndNoMark)
{
    quattroDocumenti();
    QFile vecchio(p.fileGenerato);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("previous journal\r\n");
    vecchio.close();
    // The customers file's path names a folder: it fails after the journal is in place.
    p.fileClienti = cartella.file(u"CLIENTI"_s);
    ASSERT_TRUE(QDir().mkpath(p.fileClienti));
    const ef::Esito e = ef::Esegui(p);
    EXPECT_FALSE(e.eseguita);
    EXPECT_EQ(contenuto(p.fileGenerato), QByteArray("previous journal\r\n"));
    EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, false}, {2, false}, {3, false}, {4, false}}));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown[0].prompt.startsWith(u"Impossibile scrivere il file "_s + p.fileClienti + u"."_s))
        << prompter.shown[0].prompt;
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{u"PRIMANOTA.TXT"_s});
    EXPECT_TRUE(aperti.isEmpty());
}

TEST_F(Trasferimento, DocumentsTheRunCannotTransferRightAreLeftOutAndListed)
{
    scriviFattura(fatturaRossi());
    Fattura ignoto = fatturaRossi();
    ignoto.numero = 2;
    ignoto.righe = {{QString(), 122, u"099"_s, true}};   // VAT-inclusive, code not in "Codici Iva"
    scriviFattura(ignoto);
    Fattura seiCodici = fatturaRossi();
    seiCodici.numero = 3;
    seiCodici.serie = u"C"_s;
    seiCodici.iva = {{22, 100, 22}, {10, 100, 10}, {4, 100, 4}, {5, 100, 5}, {40, 100, 0}};
    seiCodici.bolli = 2;                                  // the stamp needs a sixth line
    scriviFattura(seiCodici);
    const ef::Esito e = ef::Esegui(p);
    EXPECT_TRUE(e.eseguita);
    EXPECT_EQ(e.documenti, 1);
    EXPECT_EQ(e.registrazioni, 2);
    EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, true}, {2, false}, {3, false}}));
    const QStringList numeri = colonna(righeFile(p.fileGenerato), 13);
    EXPECT_EQ(QSet<QString>(numeri.begin(), numeri.end()), QSet<QString>{u"1           "_s});
    ASSERT_EQ(prompter.shown.size(), 3);
    EXPECT_EQ(prompter.shown[0].prompt, u"Impossibile gestire piu' di 5 codici iva."_s);
    EXPECT_TRUE(prompter.shown[1].prompt.startsWith(u"Create 2 registrazioni"_s));
    EXPECT_EQ(prompter.shown[2].prompt,
              u"Documenti non elaborati e non contrassegnati come contabilizzati:\r"
              "Fattura n. 2A del 05/03/2025: codice iva 099 inesistente su una riga con iva compresa\r"
              "Fattura n. 3C del 05/03/2025: spese di incasso o bolli senza una riga iva libera (piu' di 5 codici iva)"_s);
}

TEST_F(Trasferimento, TheCustomersFileCarriesTheBillingDataOnRequest)
{
    scriviSoggetto(u"C"_s, u"000045"_s, u"ROSSI SPA"_s,
                   {{u"Codice Iva"_s, u"022"_s}, {u"Codice Pagamento"_s, u"RB6"_s}, {u"Codice Banca"_s, u"01234"_s},
                    {u"Codice Agenzia"_s, u"00567"_s}, {u"Cod Agente"_s, u"000003"_s}, {u"Numero Listino"_s, u"2"_s},
                    {u"Località"_s, u"ROMA | CENTRO"_s}});
    scriviFattura(fatturaRossi());
    ef::Esegui(p);
    QStringList c = righeFile(p.fileClienti).value(0).split(u'|');
    ASSERT_EQ(c.size(), 143);
    EXPECT_EQ(c[74] + c[78] + c[79] + c[80] + c[81] + c[88], u"   "_s + u"      "_s + u"   "_s + u"    0"_s + u"    0"_s + u"  "_s);
    EXPECT_EQ(c[9], u"ROMA   CENTRO"_s.leftJustified(25));

    p.datiFatturazione = true;
    p.rielabora = true;
    ef::Esegui(p);
    c = righeFile(p.fileClienti).value(0).split(u'|');
    EXPECT_EQ(c[74] + c[78] + c[79] + c[80] + c[81] + c[88], u"022000003RB6 1234  5672 "_s);
    EXPECT_EQ(c[0] + c[1] + c[61], u"    450"_s + u"0501001"_s);
}
