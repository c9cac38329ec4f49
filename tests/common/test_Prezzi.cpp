// Pricing services: the price proposal, the last-price rule, the last
// purchase amount, the commission rate and the contract that applies.
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniPrezzi.h"
#include "fixture.h"

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;
using vb::Currency;
using vb::Variant;

namespace {

class Prezzi : public AziendaDemo {
protected:
    void SetUp() override
    {
        AziendaDemo::SetUp();
        // Suppliers 1 to 4 with their last amounts; 3 bought at 0.
        aggiungi(u"Anagrafica Articoli"_s,
                 {{u"Codice Articolo"_s, u"PZ1"_s}, {u"Codice Gruppo"_s, u"01"_s}, {u"Codice Sottogruppo"_s, u"05"_s},
                  {u"Codice linea"_s, u"LIN"_s},
                  {u"Codice Fornitore 1"_s, u"900101"_s}, {u"Importo Ultimo Acquisto 1"_s, Currency(9.5)},
                  {u"Codice Fornitore 2"_s, u"900102"_s}, {u"Importo Ultimo Acquisto 2"_s, Currency(12)},
                  {u"Codice Fornitore 3"_s, u"900103"_s}, {u"Importo Ultimo Acquisto 3"_s, Currency(0)},
                  {u"Codice Fornitore 4"_s, u"900104"_s}, {u"Importo Ultimo Acquisto 4"_s, Variant::null()}});
        aggiungi(u"Prezzi Di Listino"_s, {{u"Codice Articolo"_s, u"PZ1"_s}, {u"Numero Listino"_s, u"02"_s}, {u"Prezzo"_s, 15.75}});
        for (const auto &[codice, proposta] : {std::pair{"900001", true}, std::pair{"900002", false}})
            aggiungi(u"Anagrafica Clienti"_s, {{u"Codice Cliente"_s, QString::fromLatin1(codice)},
                                               {u"Codice Gruppo"_s, u"000009"_s}, {u"Proposta ultimi prezzi"_s, proposta}});
        for (const auto &[codice, proposta] : {std::pair{"900102", true}, std::pair{"900103", false},
                                               std::pair{"900199", false}})
            aggiungi(u"Anagrafica Fornitori"_s, {{u"Codice Cliente"_s, QString::fromLatin1(codice)},
                                                 {u"Proposta ultimi prezzi"_s, proposta}});
    }

    dao::Recordset articolo(const QString &codice)
    {
        dao::Recordset rs = db.OpenRecordset(u"Anagrafica Articoli"_s, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        rs.Seek(u"="_s, {codice});
        return rs;
    }

    QMap<QString, Variant> ultimi(const QString &tipo, const QString &codice, const QString &art)
    {
        QMap<QString, Variant> f;
        dao::Recordset rs = db.OpenRecordset(
            u"SELECT * FROM [Ultimi prezzi] WHERE Tipo = ? AND [Codice Cliente] = ? AND [Codice Articolo] = ?"_s,
            dao::dbOpenSnapshot, 0, {tipo, codice, art});
        if (!rs.Eof())
            for (int i = 0; i < rs.Fields().Count(); ++i)
                f.insert(rs.Fields(i).Name(), rs.Fields(i).Value());
        return f;
    }
};

// The decision: the counterparty's own last price first, when it proposes
// last prices and has one; then the causal's proposal code.
TEST_F(Prezzi, PriceProposalDecisionTable)
{
    aggiungi(u"Ultimi prezzi"_s, {{u"Tipo"_s, u"C"_s}, {u"Codice Cliente"_s, u"900001"_s}, {u"Codice Articolo"_s, u"PZ1"_s},
                                  {u"Ultimo prezzo"_s, Currency(14.2)}});
    aggiungi(u"Ultimi prezzi"_s, {{u"Tipo"_s, u"C"_s}, {u"Codice Cliente"_s, u"900002"_s}, {u"Codice Articolo"_s, u"PZ1"_s},
                                  {u"Ultimo prezzo"_s, Currency(14.2)}});
    aggiungi(u"Ultimi prezzi"_s, {{u"Tipo"_s, u"F"_s}, {u"Codice Cliente"_s, u"900102"_s}, {u"Codice Articolo"_s, u"PZ1"_s},
                                  {u"Ultimo prezzo"_s, Currency(0)}});
    const struct {
        const char *tipo, *codice, *proposta, *listino;
        double prezzo;
        const char *perche;
    } casi[] = {
        {"C", "900001", "P", "02", 14.2, "proposes last prices and has one"},
        {"C", "900001", "N", "02", 14.2, "the last price also before no proposal"},
        {"C", "900002", "P", "02", 15.75, "keeps no proposal of last prices: the list"},
        {"C", "900002", "P", "03", 0, "no price in that list"},
        {"C", "900002", "U", "02", 12, "a customer: the highest purchase amount, 12.00 above 9.50"},
        {"C", "900002", "N", "02", 0, "no proposal"},
        {"C", "900002", "X", "02", 0, "any other code: none"},
        {"F", "900102", "U", "02", 12, "proposes last prices but the last price is 0: its own slot"},
        {"F", "900102", "P", "02", 15.75, "last price 0: the list"},
        {"F", "900103", "U", "02", 0, "supplier 3 bought at 0: its own 0, not the highest"},
        {"F", "900104", "U", "02", 0, "supplier 4 with an empty amount"},
        {"F", "900199", "U", "02", 12, "not among the four: the highest"},
        {"F", "900101", "U", "02", 9.5, "supplier 1, not in the registry"},
    };
    dao::Recordset art = articolo(u"PZ1"_s);
    for (const auto &c : casi)
        EXPECT_DOUBLE_EQ(PrezzoDaListino(art, u"PZ1"_s, QString::fromLatin1(c.listino), QString::fromLatin1(c.proposta),
                                         QString::fromLatin1(c.tipo), QString::fromLatin1(c.codice)),
                         c.prezzo)
            << c.perche;
}

TEST_F(Prezzi, UltimiAcquisti)
{
    EXPECT_EQ(UltimiAcquisti(u" PZ1 "_s, u"C"_s, u"900001"_s), Currency(12));
    EXPECT_EQ(UltimiAcquisti(u"PZ1"_s, u"F"_s, u"900101"_s), Currency(9.5));
    EXPECT_EQ(UltimiAcquisti(u"PZ1"_s, u"F"_s, u"900103"_s), Currency(0));
    EXPECT_EQ(UltimiAcquisti(u"PZ1"_s, u"C"_s, u"900101"_s), Currency(12)) << "a customer with a supplier's code";
    EXPECT_EQ(UltimiAcquisti(u"NESSUNO"_s, u"F"_s, u"900101"_s), Currency(0));
}

// The last price and the previous one: the first save leaves no previous
// price; a changed price moves the last into the previous; saving the same
// price again keeps the previous and only dates the last anew.
TEST_F(Prezzi, AggiornaUltimoPrezzo)
{
    Contesto().NomeStazione = u"CASSA"_s;
    EXPECT_TRUE(AggiornaUltimoPrezzo(u"cl"_s, u"900001"_s, u"PZ1"_s, u"10/03/2025"_s, Currency(14.5), 5, 2, 71));
    auto f = ultimi(u"C"_s, u"900001"_s, u"PZ1"_s);
    ASSERT_FALSE(f.isEmpty());
    EXPECT_EQ(f.value(u"Ultimo prezzo"_s), Variant(Currency(14.5)));
    EXPECT_EQ(f.value(u"Data ultimo prezzo"_s).toDate(), QDate(2025, 3, 10));
    EXPECT_DOUBLE_EQ(f.value(u"Sconto 1 ultimo prezzo"_s).toDouble(), 5);
    EXPECT_DOUBLE_EQ(f.value(u"Sconto 2 ultimo prezzo"_s).toDouble(), 2);
    EXPECT_EQ(f.value(u"Penultimo prezzo"_s), Variant(Currency(0)));
    EXPECT_TRUE(f.value(u"Data penultimo prezzo"_s).isNull());
    EXPECT_EQ(f.value(u"hwnd"_s).toLongLong(), 71);
    EXPECT_EQ(f.value(u"ClientName"_s), Variant(u"CASSA"_s));

    const struct {
        const char *data;
        double prezzo, sconto1, sconto2;
        double ultimo, penultimo, scontoPenultimo;
        QDate dataUltimo, dataPenultimo;
    } passi[] = {
        // A new price: the last becomes the previous.
        {"20/03/2025", 15, 12.35, 7.95, 15, 14.5, 5, QDate(2025, 3, 20), QDate(2025, 3, 10)},
        // The same price saved again: the previous stays, the date moves on
        // (the discounts as stored are the discounts given).
        {"21/03/2025", 15, 12.35, 7.95, 15, 14.5, 5, QDate(2025, 3, 21), QDate(2025, 3, 10)},
        // The same price with another discount is another price.
        {"22/03/2025", 15, 10, 7.95, 15, 15, 12.35, QDate(2025, 3, 22), QDate(2025, 3, 21)},
        // A text that is no date: an empty date.
        {"32/03/2025", 16, 0, 0, 16, 15, 10, QDate(), QDate(2025, 3, 22)},
        // An empty last date moves as the zero date.
        {"01/04/2025", 17, 0, 0, 17, 16, 0, QDate(2025, 4, 1), QDate(1899, 12, 30)},
    };
    for (const auto &p : passi) {
        SCOPED_TRACE(p.data);
        AggiornaUltimoPrezzo(u"CL"_s, u"900001"_s, u"PZ1"_s, QString::fromLatin1(p.data), Currency(p.prezzo), p.sconto1,
                             p.sconto2, 72);
        f = ultimi(u"C"_s, u"900001"_s, u"PZ1"_s);
        EXPECT_EQ(f.value(u"Ultimo prezzo"_s), Variant(Currency(p.ultimo)));
        EXPECT_EQ(f.value(u"Penultimo prezzo"_s), Variant(Currency(p.penultimo)));
        EXPECT_EQ(f.value(u"Sconto 1 ultimo prezzo"_s).toDouble(), p.sconto1);
        EXPECT_EQ(f.value(u"Sconto 2 ultimo prezzo"_s).toDouble(), p.sconto2);
        EXPECT_EQ(f.value(u"Sconto 1 penultimo prezzo"_s).toDouble(), p.scontoPenultimo);
        EXPECT_EQ(f.value(u"Data ultimo prezzo"_s).toDate(), p.dataUltimo);
        EXPECT_EQ(f.value(u"Data penultimo prezzo"_s).toDate(), p.dataPenultimo);
        EXPECT_EQ(f.value(u"hwnd"_s).toLongLong(), 72);
    }

    // The kind is the first letter, upper-cased; the codes are taken as passed.
    AggiornaUltimoPrezzo(u"fo"_s, u"900102"_s, u"PZ1"_s, u"01/01/2025"_s, Currency(3), 0, 0, 1);
    EXPECT_FALSE(ultimi(u"F"_s, u"900102"_s, u"PZ1"_s).isEmpty());
}

// Between two saves another station records its own last price, and the
// company file is opened again: each save starts from the record as stored.
TEST_F(Prezzi, AggiornaUltimoPrezzoDopoUnAltraStazione)
{
    auto &c = Contesto();
    AggiornaUltimoPrezzo(u"C"_s, u"900001"_s, u"PZ1"_s, u"10/03/2025"_s, Currency(14.5), 0, 0, 71);
    {
        dao::Database altra = dao::DBEngine::Workspaces(1).OpenDatabase(c.FileArchivioAzienda);
        altra.Execute(u"UPDATE [Ultimi prezzi] SET [Ultimo prezzo] = 20, [Data ultimo prezzo] = #03/15/2025#, "
                      "ClientName = 'ALTRA' WHERE Tipo = 'C' AND [Codice Cliente] = '900001' AND [Codice Articolo] = 'PZ1'"_s,
                      dao::dbFailOnError);
        altra.Close();
    }
    AggiornaUltimoPrezzo(u"C"_s, u"900001"_s, u"PZ1"_s, u"20/03/2025"_s, Currency(21), 0, 0, 71);
    auto f = ultimi(u"C"_s, u"900001"_s, u"PZ1"_s);
    EXPECT_EQ(f.value(u"Penultimo prezzo"_s), Variant(Currency(20)));
    EXPECT_EQ(f.value(u"Data penultimo prezzo"_s).toDate(), QDate(2025, 3, 15));
    EXPECT_EQ(f.value(u"ClientName"_s), Variant(c.NomeStazione));

    c.DbAzienda.Close();
    c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
    db = c.DbAzienda;
    AggiornaUltimoPrezzo(u"C"_s, u"900001"_s, u"PZ1"_s, u"20/03/2025"_s, Currency(22), 0, 0, 71);
    f = ultimi(u"C"_s, u"900001"_s, u"PZ1"_s);
    EXPECT_EQ(f.value(u"Ultimo prezzo"_s), Variant(Currency(22)));
    EXPECT_EQ(f.value(u"Penultimo prezzo"_s), Variant(Currency(21)));
}

TEST_F(Prezzi, PercProvv)
{
    aggiungi(u"Anagrafica Agenti"_s, {{u"Codice Agente"_s, u"900001"_s}, {u"Scaglione 0"_s, 1.5}, {u"Scaglione 3"_s, 4.25},
                                      {u"Scaglione 9"_s, 12.0}, {u"Scaglione 5"_s, Variant::null()}, {u"Scaglione 1"_s, 2.35}});
    // The percentage as stored, to the last digit: 2,35 is 2.35.
    const std::tuple<const char *, const char *, double> casi[] = {
        {"900001", "0", 1.5}, {"900001", "3", 4.25}, {"900001", "9", 12.0}, {"900001", "5", 0.0}, {"900001", "1", 2.35},
        {"900001", "N", 0.0}, {"900001", "", 0.0}, {"900001", "33", 0.0}, {"999999", "3", 0.0},
    };
    for (const auto &[agente, scaglione, perc] : casi)
        EXPECT_EQ(PercProvv(QString::fromLatin1(agente), QString::fromLatin1(scaglione)), perc)
            << agente << " '" << scaglione << "'";
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// The contract levels, by article (article, group, family, line, all) and by
// counterparty (itself, its group, all); the kind; the validity dates.
TEST_F(Prezzi, PrezzoDaContratto)
{
    TestCompany::clearTable(u"Contratti Testate"_s);
    TestCompany::clearTable(u"Contratti Righe"_s);
    auto contratto = [&](const QString &codice, const Variant &inizio, const Variant &fine) {
        aggiungi(u"Contratti Testate"_s, {{u"Codice contratto"_s, codice}, {u"Data inizio validità"_s, inizio},
                                          {u"Data fine validità"_s, fine}});
    };
    auto riga = [&](const QString &codice, const QString &indArt, const QString &art, const QString &indCf,
                    const QString &cf, const QString &tipo) {
        aggiungi(u"Contratti Righe"_s, {{u"Codice contratto"_s, codice}, {u"Indicatore articolo"_s, indArt},
                                        {u"Codice Articolo"_s, art}, {u"Indicatore clifor"_s, indCf},
                                        {u"Codice clifor gruppo"_s, cf}, {u"Tipo contratto"_s, tipo}});
    };
    const QDate oggi(2025, 6, 15);
    for (const char *c : {"ART-CLI", "ART-GRP", "GRP-CLI", "FAM-TUT", "LIN-GRP", "TUT-TUT", "FORN"})
        contratto(QString::fromLatin1(c), Variant::null(), Variant::null());
    riga(u"GRP-CLI"_s, u"G"_s, u"01 / 05"_s, u"1"_s, u"900002"_s, u"1"_s);
    riga(u"FAM-TUT"_s, u"G"_s, u"01*"_s, u"0"_s, u" "_s, u"1"_s);
    riga(u"LIN-GRP"_s, u"L"_s, u"LIN"_s, u"2"_s, u"000009"_s, u"1"_s);
    riga(u"TUT-TUT"_s, u"T"_s, u" "_s, u"0"_s, u" "_s, u"1"_s);
    riga(u"FORN"_s, u"A"_s, u"PZ1"_s, u"1"_s, u"900102"_s, u"0"_s);

    EXPECT_EQ(PrezzoDaContratto(u"PZ1"_s, u"C"_s, u"900002"_s, oggi), u"GRP-CLI"_s);
    // The family's level looks at the first row at or after the family's
    // key only: the group's own row for another customer comes first.
    EXPECT_EQ(PrezzoDaContratto(u"PZ1"_s, u"C"_s, u"900001"_s, oggi), u"LIN-GRP"_s);
    EXPECT_EQ(PrezzoDaContratto(u"PZ1"_s, u"F"_s, u"900102"_s, oggi), u"FORN"_s);
    EXPECT_EQ(PrezzoDaContratto(u"PZ1"_s, u"F"_s, u"900103"_s, oggi), QString()) << "customers' contracts are not a supplier's";
    EXPECT_EQ(PrezzoDaContratto(u"ALTRO"_s, u"C"_s, u"900001"_s, oggi), u"TUT-TUT"_s);

    // The counterparty's group outranks an article-group row for the single
    // customer (level 2 before level 4).
    riga(u"ART-GRP"_s, u"A"_s, u"PZ1"_s, u"2"_s, u"000009"_s, u"1"_s);
    EXPECT_EQ(PrezzoDaContratto(u"PZ1"_s, u"C"_s, u"900002"_s, oggi), u"ART-GRP"_s);
    riga(u"ART-CLI"_s, u"A"_s, u"PZ1"_s, u"1"_s, u"900002"_s, u"1"_s);
    EXPECT_EQ(PrezzoDaContratto(u"PZ1"_s, u"C"_s, u"900002"_s, oggi), u"ART-CLI"_s);

    // Validity: among the rows of the level found, walked by contract code
    // descending, the last valid one; a level whose rows are all out of date
    // gives no contract, even when a lower level has one.
    for (const auto &[codice, inizio, fine] :
         {std::tuple{"V1", QDate(2025, 1, 1), QDate(2025, 7, 31)}, std::tuple{"V2", QDate(2025, 7, 1), QDate(2025, 9, 30)},
          std::tuple{"V3", QDate(), QDate(2025, 6, 15)}, std::tuple{"V4", QDate(2024, 1, 1), QDate(2024, 12, 31)}}) {
        contratto(QString::fromLatin1(codice), inizio.isValid() ? Variant(inizio) : Variant::null(),
                  fine.isValid() ? Variant(fine) : Variant::null());
        riga(QString::fromLatin1(codice), u"A"_s, u"PZ2"_s, u"0"_s, u" "_s, u"1"_s);
    }
    aggiungi(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"PZ2"_s}});
    const std::pair<QDate, const char *> date[] = {
        {oggi, "V1"},                 // V3 on its last day, then V1
        {QDate(2025, 7, 15), "V1"},   // V2, then V1
        {QDate(2025, 8, 15), "V2"},
        {QDate(2024, 6, 1), "V3"},    // V4, then V3 (no start date)
        {QDate(2026, 1, 1), ""},      // none valid; the level of all articles is not reached
    };
    for (const auto &[data, atteso] : date)
        EXPECT_EQ(PrezzoDaContratto(u"PZ2"_s, u"C"_s, u"900001"_s, data), QString::fromLatin1(atteso))
            << data.toString(Qt::ISODate).toStdString();
}

// Levels 7 to 9, the family of the article's group (its first two
// characters): the first row at or after the family's key is accepted when it
// is a row of the family for the counterparty and kind of the level; lower
// levels are not reached then.
TEST_F(Prezzi, PrezzoDaContrattoFamilyLevels)
{
    struct Riga {
        const char *contratto, *indArt, *art, *indCf, *cf;
    };
    const struct {
        const char *nome;
        std::vector<Riga> righe;
        const char *cliente, *atteso;
    } casi[] = {
        {"a family row for all customers stops at level 9",
         {{"FAM", "G", "01A", "0", " "}, {"TUT", "T", " ", "0", " "}}, "900001", "FAM"},
        {"a family row for the customer: level 7", {{"FAM", "G", "01*", "1", "900001"}, {"TUT", "T", " ", "0", " "}},
         "900001", "FAM"},
        {"a family row for the customer's group: level 8",
         {{"FAM", "G", "01X", "2", "000009"}, {"LIN", "L", "LIN", "1", "900001"}}, "900001", "FAM"},
        {"the family's row of another customer comes first: not the family",
         {{"ALTRO", "G", "01A", "1", "900002"}, {"FAM", "G", "01B", "1", "900001"}, {"TUT", "T", " ", "0", " "}},
         "900001", "TUT"},
        {"another family is not the article's", {{"FAM", "G", "02A", "0", " "}, {"TUT", "T", " ", "0", " "}},
         "900001", "TUT"},
        {"the group's own level before the family", {{"GRP", "G", "01 / 05", "0", " "}, {"FAM", "G", "01A", "1", "900001"}},
         "900001", "GRP"},
    };
    const QDate oggi(2025, 6, 15);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TestCompany::clearTable(u"Contratti Testate"_s);
        TestCompany::clearTable(u"Contratti Righe"_s);
        for (const Riga &r : c.righe) {
            const QString contratto = QString::fromLatin1(r.contratto);
            aggiungi(u"Contratti Testate"_s, {{u"Codice contratto"_s, contratto}});
            aggiungi(u"Contratti Righe"_s,
                     {{u"Codice contratto"_s, contratto}, {u"Indicatore articolo"_s, QString::fromLatin1(r.indArt)},
                      {u"Codice Articolo"_s, QString::fromLatin1(r.art)}, {u"Indicatore clifor"_s, QString::fromLatin1(r.indCf)},
                      {u"Codice clifor gruppo"_s, QString::fromLatin1(r.cf)}, {u"Tipo contratto"_s, u"1"_s}});
        }
        EXPECT_EQ(PrezzoDaContratto(u"PZ1"_s, u"C"_s, QString::fromLatin1(c.cliente), oggi), QString::fromLatin1(c.atteso));
    }
    // An article without a group has no family.
    aggiungi(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"SENZA"_s}});
    TestCompany::clearTable(u"Contratti Righe"_s);
    TestCompany::clearTable(u"Contratti Testate"_s);
    aggiungi(u"Contratti Testate"_s, {{u"Codice contratto"_s, u"FAM"_s}});
    aggiungi(u"Contratti Righe"_s, {{u"Codice contratto"_s, u"FAM"_s}, {u"Indicatore articolo"_s, u"G"_s},
                                    {u"Codice Articolo"_s, u"01A"_s}, {u"Indicatore clifor"_s, u"0"_s},
                                    {u"Codice clifor gruppo"_s, u" "_s}, {u"Tipo contratto"_s, u"1"_s}});
    EXPECT_EQ(PrezzoDaContratto(u"SENZA"_s, u"C"_s, u"900001"_s, oggi), QString());
}

} // namespace
