// The deferred-invoicing selection without its window: which transport
// documents are taken, how they are grouped into summary invoices, in which
// order and under which numbers; the plan's bytes; the archive left as it was.
#include "FattureDifferite.h"
#include "differite.h"
#include "support/TempDir.h"

namespace fd = FattureDifferite;
using namespace Qt::Literals::StringLiterals;

namespace {

// The constructor empties the transport documents, so a test sees just those it writes itself. A
// test that runs several cases must empty the table again between them.
class SelezioneDifferite : public AziendaVendite {
protected:
    SelezioneDifferite() { TestCompany::clearTable(u"Documenti di trasporto"_s); }

    // Sets no from/to limits: a test changes the ones it needs on the returned copy. Numbering
    // starts at 100 under a blank series.
    static fd::Selezione selezione()
    {
        fd::Selezione s;
        s.numero = 100;
        s.serie = u" "_s;
        s.data = u"31/01/2025"_s;
        s.causale = u"010"_s;
        s.descrizioneCausale = u"Vendita"_s;
        return s;
    }
    // "invoice <- transport document" for each plan line.
    static QStringList piano(const fd::Risultato &r)
    {
        QStringList l;
        for (const auto &riga : r.righe)
            l << riga.numero + u" <- "_s + riga.numeroDdt + u'/' + riga.serieDdt;
        return l;
    }
};

TEST_F(SelezioneDifferite, TakenGroupedOrderedAndNumbered)
{
    struct Caso {
        const char *nome;
        QVector<Ddt> ddt;
        QVector<qint64> usati;
        std::function<void(fd::Selezione &)> selezione;
        QStringList atteso;
    };
    const Ddt base;
    // riep is the summary value the cases tell apart: 0 gets an invoice of its own, 1 opens a
    // summary that later documents can join, 2 joins a summary already open but opens none.
    auto ddt = [&](qint64 n, const char *serie, int riep, const char *cliente = "000001") {
        Ddt d = base;
        d.numero = n;
        d.serie = QString::fromLatin1(serie);
        d.riepilogativa = riep;
        d.cliente = QString::fromLatin1(cliente);
        return d;
    };
    auto conPagamento = [](Ddt d, const char *p) { d.pagamento = QString::fromLatin1(p); return d; };
    auto conStato = [](Ddt d, int emessa) { d.emessa = emessa; return d; };
    auto conData = [](Ddt d, QDate data) { d.data = data; return d; };
    auto fornitore = [](Ddt d) { d.tipo = u"F"_s; return d; };
    // With 100 and 102 used, three documents get 101, 103 and 104. In the dates case 6/A could
    // join the summary of 5/A but for its date, so the date limit holds for joined documents too.
    // In the series case 4/C and 5/A sort before the key (5, B), 6/A is past it but its series is
    // below B, and 9/B exceeds number 8: 5/B and 7/C remain.
    const Caso casi[] = {
        {"5-7 one summary, 8 another payment",
         {ddt(5, "A", 1), ddt(6, "A", 1), ddt(7, "A", 1), conPagamento(ddt(8, "A", 1), "RD")}, {}, {},
         {u"100 <- 5/A"_s, u"100 <- 6/A"_s, u"100 <- 7/A"_s, u"101 <- 8/A"_s}},
        {"a summary opened at 5 takes 7 before 6",
         {ddt(5, "A", 1), ddt(6, "A", 0, "000002"), ddt(7, "A", 1)}, {}, {},
         {u"100 <- 5/A"_s, u"100 <- 7/A"_s, u"101 <- 6/A"_s}},
        {"used numbers are skipped", {ddt(1, "A", 0), ddt(2, "A", 0), ddt(3, "A", 0)}, {100, 102}, {},
         {u"101 <- 1/A"_s, u"103 <- 2/A"_s, u"104 <- 3/A"_s}},
        {"a supplier's document is never taken nor joined",
         {ddt(1, "A", 1), fornitore(ddt(2, "A", 1)), fornitore(ddt(3, "A", 0))}, {}, {}, {u"100 <- 1/A"_s}},
        {"dates and flags 1, 2, 3",
         {conData(ddt(1, "A", 0), QDate(2024, 12, 31)), conStato(ddt(2, "A", 0), 1), conStato(ddt(3, "A", 0), 2),
          conStato(ddt(4, "A", 1), 3), ddt(5, "A", 1), conData(ddt(6, "A", 1), QDate(2025, 2, 1))},
         {},
         [](fd::Selezione &s) { s.daData = {2025, 1, 1}; s.aData = {2025, 1, 31}; },
         {u"100 <- 5/A"_s}},
        {"series B to any, from the key (5, B)",
         {ddt(4, "C", 0), ddt(5, "A", 0), ddt(5, "B", 0), ddt(6, "A", 0), ddt(7, "C", 0), ddt(9, "B", 0)}, {},
         [](fd::Selezione &s) { s.daNumero = 5; s.aNumero = 8; s.daSerie = u"B"_s; },
         {u"100 <- 5/B"_s, u"101 <- 7/C"_s}},
        {"a value 2 joins only an opener met before it",
         {ddt(4, "A", 2), ddt(5, "A", 1), ddt(6, "A", 2)}, {}, {}, {u"100 <- 4/A"_s, u"101 <- 5/A"_s, u"101 <- 6/A"_s}},
        {"customers compare as numbers",
         {ddt(1, "A", 0, "000009"), ddt(2, "A", 0, "000010"), ddt(3, "A", 0, "000100"), ddt(4, "A", 0, "000101")}, {},
         [](fd::Selezione &s) { s.daCliente = 10; s.aCliente = 100; },
         {u"100 <- 2/A"_s, u"101 <- 3/A"_s}},
    };
    for (const Caso &c : casi) {
        // The fixture is built once per test, not per case. Used invoices left by one case would
        // shift the numbers expected by the next.
        TestCompany::clearTable(u"Documenti di trasporto"_s);
        TestCompany::clearTable(u"Fatture"_s);
        for (const Ddt &d : c.ddt)
            scriviDdt(d);
        for (qint64 n : c.usati)
            scriviFatturaUsata(n, u" "_s);
        const auto prima = statiDdt();
        fd::Selezione s = selezione();
        // Calling an empty std::function throws, and several cases give none.
        if (c.selezione)
            c.selezione(s);
        QStringList avanzamento;
        const fd::Risultato r = fd::Pianifica(s, [&](const QString &t) { avanzamento << t; });
        EXPECT_EQ(r.esito, fd::Esito::Pianificato) << c.nome;
        EXPECT_EQ(piano(r), c.atteso) << c.nome;
        QSet<QString> numeri;
        for (const auto &riga : r.righe)
            numeri.insert(riga.numero);
        // The count is of distinct invoices, not of plan lines: the first case has four lines but
        // two invoices, 100 and 101.
        EXPECT_EQ(r.fatture, numeri.size()) << c.nome;
        EXPECT_EQ(avanzamento.size(), r.fatture) << c.nome;   // one status per invoice's first document here
        EXPECT_EQ(statiDdt(), prima) << c.nome;                // the scan writes nothing
    }
}

TEST_F(SelezioneDifferite, EmptyArchiveNothingFromTheKeyAndTooLongNumbers)
{
    fd::Selezione s = selezione();
    EXPECT_EQ(fd::Pianifica(s).esito, fd::Esito::ArchivioVuoto);
    Ddt d;
    d.numero = 3;
    scriviDdt(d);
    // The archive holds number 3 alone, so a scan from 4 meets nothing, which is a different
    // outcome from an empty archive.
    s.daNumero = 4;
    EXPECT_EQ(fd::Pianifica(s).esito, fd::Esito::NessunDdtDaChiave);
    s.daNumero = 1;
    d.numero = 4;
    scriviDdt(d);
    // Two documents are numbered from 999999, the last number of six digits. The refusal comes
    // back without rows, so a caller is not handed part of a plan.
    s.numero = 999999;
    const fd::Risultato r = fd::Pianifica(s);
    EXPECT_EQ(r.esito, fd::Esito::NumeroTroppoGrande);
    EXPECT_TRUE(r.righe.isEmpty());
}

TEST_F(SelezioneDifferite, StaleMarksAreSkippedThenCleared)
{
    Ddt d;
    d.emessa = 3;
    scriviDdt(d);
    d.numero = 2;
    d.serie = u"B"_s;
    scriviDdt(d);
    d.numero = 3;
    d.emessa = 1;
    scriviDdt(d);
    fd::Selezione s = selezione();
    // Series B is past the final series, so 2/B and 3/B lie outside the selection. 1/A is inside,
    // but its mark 3 keeps it out of the plan. The reset therefore counts one document and leaves
    // 2/B alone, though it bears the same mark.
    s.aSerie = u"A"_s;
    EXPECT_TRUE(fd::Pianifica(s).righe.isEmpty());
    EXPECT_EQ(fd::Ripristina_Flag(s), 1);
    EXPECT_EQ(statiDdt(), (QMap<QString, int>{{u"1/A"_s, 0}, {u"2/B"_s, 3}, {u"3/B"_s, 1}}));
}

TEST_F(SelezioneDifferite, GoldenPlanBytes)
{
    Ddt d;
    d.numero = 1234;
    d.serie = u" "_s;
    scriviDdt(d);
    fd::Selezione s = selezione();
    s.numero = 7;
    s.descrizioneCausale = u"Vendita con descrizione lunga"_s;
    const fd::Risultato r = fd::Pianifica(s);
    TempDir dir;
    ASSERT_TRUE(FunzioniComuni::ScriviPiano(dir.file(u"FATTDIFF.TXT"_s), r.righe));
    // Fixed widths, no separators: invoice number and series in 7 characters, its date in 10,
    // document number and series in 7 with the thousands point, its date in 10, the reason code in
    // 3, and the description cut at 20 ("Vendita con descrizi"), then CR LF.
    EXPECT_EQ(contenuto(dir.file(u"FATTDIFF.TXT"_s)),
              QByteArray("7      31/01/20251.234  10/01/2025010Vendita con descrizi\r\n"));
}

} // namespace
