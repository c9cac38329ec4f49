// The movement inquiry's read of one article while the program's events run
// between its rows (as they run every tenth of a second, the more often the
// busier the machine): the rows the key reaches, read once whatever the turns.
#include "MovimentiArticolo.h"
#include "fixture.h"

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;

namespace {

class LetturaMovimentiArticolo : public MagazzinoTest {
protected:
    LetturaMovimentiArticolo() { TestCompany::clearTable(u"Movimenti Magazzino"_s); }

    // Movement `numero` of article `articolo`, registered on `data` (Null when invalid) in series `serie`.
    static void aggiungi(qint64 numero, const QString &articolo, const QDate &data, const vb::Variant &serie = u" "_s)
    {
        FunzioniComuni::Contesto().DbAzienda.Execute(
            u"INSERT INTO [Movimenti Magazzino] ([Numero Movimento], [Numero Riga], [Codice Articolo], [Causale Magazzino], "
            "[Quantità], [Moltiplicatore], [Importo], [Tipo documento], [Numero], [Serie], [Data Registrazione]) "
            "VALUES (?, 0, ?, '011', 1, 1, 10, 'M', ?, ?, ?)"_s,
            dao::dbFailOnError,
            {vb::Variant(numero), articolo, vb::Variant(numero), serie, data.isValid() ? vb::Variant(data) : vb::Variant::null()});
    }
};

} // namespace

TEST_F(LetturaMovimentiArticolo, TheArticlesRowsReadOnceWhileTheEventsRun)
{
    const QDate zero(1899, 12, 30);
    // Around the article's rows: a later code, the code in other letters (the
    // same article), a row without a date and one of the zero date without a
    // series (before the key: not listed), one of the zero date with a series.
    aggiungi(900001, u"ART10"_s, QDate(2025, 1, 1));
    aggiungi(900002, u"art1"_s, QDate(2025, 6, 1));
    aggiungi(900003, u"ART1"_s, QDate());
    aggiungi(900004, u"ART1"_s, zero, vb::Variant::null());
    aggiungi(900005, u"ART1"_s, zero, u"A"_s);
    struct Caso {
        int righe;
        quint64 istruzioni = 0;
    } casi[] = {{40}, {400}};
    qint64 prossimo = 1;
    for (Caso &c : casi) {
        dao::Workspace ws = FunzioniComuni::Contesto().WsAzienda;
        ws.BeginTrans();
        while (prossimo <= c.righe)
            aggiungi(prossimo, u"ART1"_s, QDate(2026, 1, 1).addDays(int(prossimo)), u"B"_s), ++prossimo;
        ws.CommitTrans();
        QStringList attesi{u"900.005"_s, u"900.002"_s};
        for (int i = 1; i <= c.righe; ++i)
            attesi << QString::number(i);

        QStringList letti;
        TotaliMovimentiArticolo totali;
        const quint64 prima = dao::DBEngine::statementsRun();
        ASSERT_TRUE(CercaMovimentiArticolo({.articolo = u"ART1"_s}, totali, [&letti](const QStringList &celle) {
            letti << celle[0];
            dao::DBEngine::releaseBeforeEvents();   // the events of a turn
        }));
        c.istruzioni = dao::DBEngine::statementsRun() - prima;
        EXPECT_EQ(letti, attesi) << c.righe << " rows";
    }
    EXPECT_LE(casi[1].istruzioni, casi[0].istruzioni) << "the read does not seek its place again at every turn";
}
