// The movement inquiry and the movement print: the rows kept and their
// values (VAT separated in the inquiry only, document discounts in cascade,
// foreign currency), the load/unload class, the totals, the window's grid and
// the print's pages against their golden texts.
#include "FunzioniComuniStampa.h"
#include "MovimentiArticolo.h"
#include "ScontiDocumento.h"
#include "StampaMovimenti.h"
#include "clsTiplex.h"
#include "fixture.h"
#include "support/CifreInVista.h"
#include "frmMovimentiArticolo.h"
#include "frmMovimentiMagazzino.h"
#include "frmStampaMovMag.h"
#include "render.h"
#include "support/CifreIntere.h"
#include "support/PagineAttese.h"
#include "support/Processo.h"
#include "support/SalvataggioAltrove.h"
#include <QCheckBox>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;

namespace {

// Values for one row of [Movimenti Magazzino]. The defaults describe a plain movement: type "M",
// no document number or series, rate 1, not reversed, VAT not included. The tests fill it with
// designated initializers, which C++ accepts only in declaration order, so moving a field here
// breaks the calls that name it.
struct RigaAttesaArticolo {
    qint64 movimento;
    int riga;
    const char *articolo;
    const char *causale;
    double quantita;
    double importo;
    const char *tipo = "M";
    qint64 numero = 0;
    const char *serie = "";
    bool storno = false;
    bool scorporo = false;
    double cambio = 1;
    const char *data = "2025-03-01";
    const char *cliente = "";
    const char *lotto = "";
};

// Starts each test with both tables empty, so the small movement numbers and document 7 used below
// cannot meet rows already there, and row counts and totals come from the test's own rows alone.
class Interrogazione : public MagazzinoTest {
protected:
    Interrogazione()
    {
        for (const char *t : {"Movimenti Magazzino", "Documenti di trasporto"})
            TestCompany::clearTable(QString::fromUtf8(t));
        prompter.clear();
    }
    // Puts the row straight into the table, without going through SalvaMovimento, so a test can
    // choose values such as the rate or the reversal flag freely. One date serves as both
    // registration and document date, and the VAT code is fixed at "022", the one behind the 22 %
    // separation checked below.
    static void aggiungi(const RigaAttesaArticolo &r)
    {
        TestCompany::addRow(u"Movimenti Magazzino"_s,
                            {{u"Numero Movimento"_s, r.movimento}, {u"Numero Riga"_s, r.riga}, {u"Codice Articolo"_s, QString::fromUtf8(r.articolo)},
                             {u"Descrizione articolo"_s, u"Articolo "_s + QString::fromUtf8(r.articolo)},
                             {u"Causale Magazzino"_s, QString::fromUtf8(r.causale)}, {u"Descrizione Causale"_s, u"Causale"_s},
                             {u"Quantità"_s, r.quantita}, {u"Moltiplicatore"_s, 1.0}, {u"Importo"_s, r.importo},
                             {u"Tipo documento"_s, QString::fromUtf8(r.tipo)}, {u"Numero"_s, r.numero}, {u"Serie"_s, QString::fromUtf8(r.serie)},
                             {u"Flag Storno"_s, r.storno}, {u"Scorporo iva"_s, r.scorporo}, {u"Codice Iva"_s, u"022"_s},
                             {u"Cambio"_s, r.cambio}, {u"Data Registrazione"_s, QDate::fromString(QString::fromUtf8(r.data), Qt::ISODate)},
                             {u"Data Documento"_s, QDate::fromString(QString::fromUtf8(r.data), Qt::ISODate)},
                             {u"Codice Cliente"_s, QString::fromUtf8(r.cliente)}, {u"Lotto"_s, QString::fromUtf8(r.lotto)},
                             {u"Unita Misura"_s, u"NR"_s}});
    }
    // Runs the inquiry and keeps each row handed to the callback, while the totals go into `t`. A
    // true result is expected even when no row matches, so this helper suits a table that holds at
    // least one movement; the empty table is checked by a direct call.
    static QVector<QStringList> cerca(const SelezioneMovimentiArticolo &s, TotaliMovimentiArticolo &t)
    {
        QVector<QStringList> righe;
        EXPECT_TRUE(CercaMovimentiArticolo(s, t, [&righe](const QStringList &c) { righe << c; }));
        return righe;
    }
};

} // namespace

TEST_F(Interrogazione, ValuesClassesAndTotals)
{
    // The document is stored with a blank series " ", while the movement of document 7 has an
    // empty one. The discounted value checked further down comes out only if the two are matched
    // as the same series.
    TestCompany::addRow(u"Documenti di trasporto"_s, {{u"Numero"_s, qint64(7)}, {u"Serie"_s, u" "_s}, {u"Sconto (cliente)%"_s, 10.0},
                                                      {u"Sconto2 (cliente)%"_s, 5.0}, {u"Sconto Pagamento %"_s, 2.0}});
    aggiungi({.movimento = 1, .riga = 0, .articolo = "ART1", .causale = "003", .quantita = 10, .importo = 1000, .tipo = "D", .numero = 7});
    // 122 with VAT included becomes 122 / 1.22 = 100 in the inquiry.
    aggiungi({.movimento = 2, .riga = 0, .articolo = "ART1", .causale = "011", .quantita = 5, .importo = 122, .scorporo = true,
              .data = "2025-03-02"});
    // Causal 012 is a sale, so by itself it would unload. With the reversal flag it counts as a
    // load of 2, and its 50 goes into the loads' value.
    aggiungi({.movimento = 3, .riga = 0, .articolo = "ART1", .causale = "012", .quantita = 2, .importo = 50, .storno = true,
              .data = "2025-03-03"});
    // The amount is divided by the rate: 300 / 1.5 = 200. This is also the one row with a lot, for
    // the lot filter.
    aggiungi({.movimento = 4, .riga = 0, .articolo = "ART1", .causale = "011", .quantita = 4, .importo = 300, .cambio = 1.5,
              .data = "2025-03-04", .lotto = "L1"});
    // This row is listed but has an empty class: its 3 pieces and its 30 must appear in neither
    // the loads nor the unloads.
    aggiungi({.movimento = 5, .riga = 0, .articolo = "ART1", .causale = "006", .quantita = 3, .importo = 30, .data = "2025-03-05"});
    // Has the same date as movement 1 but another article. It must stay out of the ART1 searches
    // and come last when every article is listed, since the article orders the rows before the
    // date does.
    aggiungi({.movimento = 6, .riga = 0, .articolo = "ART2", .causale = "011", .quantita = 1, .importo = 1, .data = "2025-03-01"});

    TotaliMovimentiArticolo t;
    QVector<QStringList> righe = cerca({.articolo = u"ART1"_s}, t);
    ASSERT_EQ(righe.size(), 5);
    const auto colonna = [&righe](int r, int c) { return righe[r][c]; };
    EXPECT_EQ(colonna(0, 13), u"1.000,00"_s) << "without the option the document's discounts do not apply";
    EXPECT_EQ(colonna(0, 14), u"S"_s);
    EXPECT_EQ(colonna(1, 13), u"100,00"_s) << "VAT-inclusive amount: 122 at 22 %";
    EXPECT_EQ(colonna(2, 5), u"1"_s);
    EXPECT_EQ(colonna(2, 14), u"C"_s) << "a reversed sale loads";
    EXPECT_EQ(colonna(3, 13), u"200,00"_s) << "foreign currency over its rate";
    EXPECT_EQ(colonna(4, 14), QString()) << "a commitment changes no existence";
    // Loads are movements 2, 3 and 4, that is 5 + 2 + 4 = 11; the one unload is movement 1 with
    // 10. The commitment of 3 is in neither sum.
    EXPECT_DOUBLE_EQ(t.qtaCarichi, 5 + 2 + 4);
    EXPECT_DOUBLE_EQ(t.qtaScarichi, 10);
    EXPECT_NEAR(t.valCarichi, 100 + 50 + 200, 1e-9);
    EXPECT_NEAR(t.valScarichi, 1000, 1e-9);
    // The third text is the quantity balance, 11 - 10 = 1, with three decimals and padded on the
    // left to 17 characters.
    EXPECT_EQ(TestiTotali(t)[2], u"1,000"_s.rightJustified(17));

    // The document's three discounts in cascade; a plain movement keeps its value.
    righe = cerca({.articolo = u"ART1"_s, .nettoSconti = true}, t);
    // Each discount applies to what the one before left: 1000 less 10 % is 900, less 5 % is 855,
    // less 2 % is 837.90. Adding the percentages first would give 830.
    EXPECT_EQ(righe[0][13], u"837,90"_s);
    EXPECT_EQ(righe[2][13], u"50,00"_s);
    EXPECT_DOUBLE_EQ(ScontiDocumento::GetSconto(3, 0, 1, u"M"_s), 0);

    // Filters: loads only, the lot, the dates, the counterparty kind; all articles; an unknown article finds nothing.
    struct Caso {
        const char *nome;
        SelezioneMovimentiArticolo s;
        QStringList movimenti;
    };
    // Type 1 keeps the loads, including the reversed sale 3, and type 2 the unloads; movement 5 is
    // in neither because its class is empty. Both date bounds are included. An empty selection
    // takes every article, and an unknown article gives an empty list, not a failure.
    const Caso casi[] = {
        {"loads", {.articolo = u"ART1"_s, .tipoMovimento = 1}, {u"2"_s, u"3"_s, u"4"_s}},
        {"unloads", {.articolo = u"ART1"_s, .tipoMovimento = 2}, {u"1"_s}},
        {"lot", {.articolo = u"ART1"_s, .lotto = u"L1"_s}, {u"4"_s}},
        {"dates", {.articolo = u"ART1"_s, .da = QDate(2025, 3, 2), .a = QDate(2025, 3, 3)}, {u"2"_s, u"3"_s}},
        {"customers' causals", {.articolo = u"ART1"_s, .controparte = u"C"_s}, {u"1"_s, u"3"_s, u"5"_s}},
        {"every article, in article order", {}, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}},
        {"unknown article", {.articolo = u"NESSUNO"_s}, {}},
    };
    // Only the movement number in column 0 is compared, in order, so a case fails on a wrong row
    // and on a wrong sequence too.
    for (const Caso &c : casi) {
        QStringList trovati;
        for (const QStringList &r : cerca(c.s, t))
            trovati << r[0];
        EXPECT_EQ(trovati, c.movimenti) << c.nome;
    }

    // An empty table returns false, while a search that matches nothing in a filled table returns
    // true. The caller can therefore tell an empty archive from an empty result. The callback may
    // be left empty.
    TestCompany::clearTable(u"Movimenti Magazzino"_s);
    EXPECT_FALSE(CercaMovimentiArticolo({}, t, {}));
}

TEST_F(Interrogazione, TheWindowListsTotalsAndOpensAMovement)
{
    // A load of 5 worth 50 and a sale of 2 worth 30 give the balances checked below: 3 pieces and
    // 20,00.
    aggiungi({.movimento = 1, .riga = 0, .articolo = "ART1", .causale = "011", .quantita = 5, .importo = 50});
    aggiungi({.movimento = 2, .riga = 0, .articolo = "ART1", .causale = "012", .quantita = 2, .importo = 30});
    auto *f = apri<frmMovimentiArticolo>(u"frmMovimentiArticolo"_s);
    EXPECT_FALSE(f->txtCodCliFor->isEnabled()) << "\"Tutti\" disables the counterparty";
    f->optTipoControparte[1]->click();
    EXPECT_TRUE(f->txtCodCliFor->isEnabled());
    EXPECT_EQ(f->lblCliFor->text(), u"Cliente"_s);
    digita(f->txtCodCliFor, u"999"_s);
    esci(f->txtCodCliFor);
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown.last().prompt, u"Codice non in archivio."_s);
    // Goes back to all counterparties, so that the code just refused does not take part in the
    // search, and drops its message so that later checks read new ones.
    f->optTipoControparte[0]->click();
    prompter.clear();

    // The code is typed in small letters while the rows hold "ART1"; both rows must still be
    // found.
    digita(f->txtCodiceArticolo, u"art1"_s);
    esci(f->txtCodiceArticolo);
    clicca(f->cmdOk);
    ASSERT_EQ(f->grdMovimenti->rowCount(), 2);
    EXPECT_EQ(f->grdMovimenti->columnCount(), 16);
    EXPECT_EQ(f->grdMovimenti->horizontalHeaderItem(14)->text(), u"c/s"_s);
    EXPECT_EQ(f->grdMovimenti->item(1, 14)->text(), u"S"_s);
    EXPECT_EQ(f->txtQtaSaldo->text().trimmed(), u"3,000"_s);
    EXPECT_EQ(f->txtValSaldo->text().trimmed(), u"20,00"_s);

    // A double click opens the movement; with an evasion window open it is refused.
    f->grdMovimenti->setCurrentCell(1, 0);
    // The count is taken before the call, so the check proves that one window was added and that
    // the last in the list is the new one, not a window left open earlier.
    const int prima = int(forms::Forms().size());
    f->ApriMovimento();
    auto *movimento = dynamic_cast<frmMovimentiMagazzino *>(forms::Forms().last());
    ASSERT_EQ(int(forms::Forms().size()), prima + 1);
    ASSERT_NE(movimento, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(movimento->txtNumReg->text().trimmed(), u"2"_s);
    // The refusal depends on the caption of the open movement window: giving it the caption of an
    // evasion is enough to bring the message and leave the number of windows unchanged. The normal
    // caption is put back afterwards so that the window stops counting as an evasion.
    movimento->setCaption(u"Carico da ordine"_s);
    f->ApriMovimento();
    EXPECT_EQ(prompter.shown.last().prompt, u"Archivi bloccati dal carico ordine/scarico impegno."_s);
    EXPECT_EQ(int(forms::Forms().size()), prima + 1);
    movimento->setCaption(u"Movimenti di magazzino"_s);

    // With the table emptied, the same button must report the empty archive instead of showing a
    // grid without rows.
    TestCompany::clearTable(u"Movimenti Magazzino"_s);
    clicca(f->cmdOk);
    EXPECT_EQ(prompter.shown.last().prompt, u"Archivio movimenti magazzino vuoto."_s);
}

// The grid is filled once the rows are read, and the fill's work grows as
// its rows do: for 4,000 rows it runs at most twice the statements and
// measures at most twice the cells it does for 2,000 (no row measured or
// read again at every row). A second station, a process of its own, asked
// to save a movement as the fill reads its first row, saves (waiting for no
// more than the read, not refused), and the rows stay as read.
// Totals of the largest loads and unloads, each whole in its box: past a
// thousand million pieces and ten thousand million in value, the balance
// below zero.
TEST_F(Interrogazione, TheLargestTotalsAreWholeInTheirBoxes)
{
    // The two loads add up to 1,999,999,999.998 pieces and 19,999,999,999.98 in value. Less the
    // sale, the balances are 1,899,999,999.999 pieces and 19,899,999,999.99, so the boxes need
    // room for all these digits with their separators.
    aggiungi({.movimento = 1, .riga = 0, .articolo = "ART1", .causale = "011", .quantita = 999999999.999, .importo = 9999999999.99});
    aggiungi({.movimento = 2, .riga = 0, .articolo = "ART1", .causale = "011", .quantita = 999999999.999, .importo = 9999999999.99});
    aggiungi({.movimento = 3, .riga = 0, .articolo = "ART1", .causale = "012", .quantita = 99999999.999, .importo = 99999999.99});
    auto *f = apri<frmMovimentiArticolo>(u"frmMovimentiArticolo"_s);
    digita(f->txtCodiceArticolo, u"art1"_s);
    esci(f->txtCodiceArticolo);
    clicca(f->cmdOk);
    ASSERT_EQ(f->grdMovimenti->rowCount(), 3);
    EXPECT_TRUE(MostraIntera(*f->txtQtaCarichi, 1999999999.998, 3));
    EXPECT_TRUE(MostraIntera(*f->txtValCarichi, 19999999999.98, 2));
    EXPECT_TRUE(MostraIntera(*f->txtQtaScarichi, 99999999.999, 3));
    EXPECT_TRUE(MostraIntera(*f->txtQtaSaldo, 1999999999.998 - 99999999.999, 3));
    EXPECT_TRUE(MostraIntera(*f->txtValSaldo, 19999999999.98 - 99999999.99, 2));
}

TEST_F(Interrogazione, TheFillGrowsWithTheRowsAndAnotherStationSavesMeanwhile)
{
    // Adds the movements numbered from da + 1 to a in one transaction, so thousands of inserts do
    // not each pay for a commit. Every third row is a sale and the others are loads. The lot text
    // fills the last grid column and lets the last row be recognised.
    const auto righe = [](int da, int a) {
        modRete::InUnaTransazione([&](dao::Database &) {
            for (int i = da; i < a; ++i)
                aggiungi({.movimento = 1 + i, .riga = 0, .articolo = "ART1", .causale = i % 3 ? "011" : "012", .quantita = 1,
                          .importo = 10, .data = "2025-03-01", .lotto = "LOTTO-DI-PROVA"});
        });
    };
    righe(0, 2000);
    // The other station's row belongs to article "ALTRO", so even once stored it does not match
    // the ART1 search, and the grid must still show 4,000 rows.
    SalvataggioAltrove altra({u"INSERT INTO [Movimenti Magazzino] ([Numero Movimento], [Numero Riga], [Tipo documento], "
                              "[Codice Articolo], [Quantità]) VALUES (900000, 0, 'M', 'ALTRO', 1)"_s});

    // The cells the grid measures.
    struct MisureContate : QStyledItemDelegate {
        using QStyledItemDelegate::QStyledItemDelegate;
        // Counts each size request and passes it on unchanged, so the grid lays itself out as it
        // would with the standard delegate.
        QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
        {
            ++misurate;
            return QStyledItemDelegate::sizeHint(o, i);
        }
        // Mutable because sizeHint is const in Qt's interface, yet must count its calls.
        mutable int misurate = 0;
    };
    auto *f = apri<frmMovimentiArticolo>(u"frmMovimentiArticolo"_s);
    // The grid is the delegate's parent and so deletes it; setItemDelegate alone does not take
    // ownership.
    auto *misure = new MisureContate(f->grdMovimenti);
    f->grdMovimenti->setItemDelegate(misure);
    digita(f->txtCodiceArticolo, u"ART1"_s);
    esci(f->txtCodiceArticolo);
    struct Lavoro {
        quint64 istruzioni;
        int misurate;
    };
    // Fills the grid once and returns the work done: the increase in the program-wide statement
    // counter, and the cells measured since the reset. The events run before both are read because
    // the view may put its measuring off until it is laid out.
    const auto riempi = [&] {
        misure->misurate = 0;
        const quint64 prima = dao::DBEngine::statementsRun();
        clicca(f->cmdOk);
        QApplication::processEvents();   // laid out as shown
        return Lavoro{dao::DBEngine::statementsRun() - prima, misure->misurate};
    };
    // The first fill, of 2,000 rows, is the yardstick for the second. Both use the same window and
    // the same selection.
    const Lavoro duemila = riempi();
    ASSERT_EQ(f->grdMovimenti->rowCount(), 2000);
    righe(2000, 4000);
    bool chiesto = false;
    // The hook is set for the second fill alone and asks the other process to save when the first
    // row is read. It holds references to locals of this test, so it is cleared right after the
    // fill; left in place, it would be called with dead references by a later read.
    modRete::EventiTraLeRighe::PrimaRiga = [&] { chiesto = altra.chiedi(); };
    const Lavoro quattromila = riempi();
    modRete::EventiTraLeRighe::PrimaRiga = nullptr;
    // The locks are released before the answer is read, so the other station has no more than the
    // read itself to wait for.
    modRete::RilasciaBlocchiDB();   // the program waits for its user
    ASSERT_TRUE(chiesto);
    EXPECT_GE(altra.risposta(), 0) << "the other station's save was refused";
    ASSERT_EQ(f->grdMovimenti->rowCount(), 4000);
    EXPECT_EQ(f->grdMovimenti->item(3999, 15)->text(), u"LOTTO-DI-PROVA"_s);
    // Work in proportion to the rows doubles and passes, the small constants leaving room for
    // fixed costs. Work repeated over all rows at every row would grow about fourfold, from 2,000
    // x 2,000 to 4,000 x 4,000, and fail.
    EXPECT_LE(quattromila.istruzioni, 2 * duemila.istruzioni + 2) << duemila.istruzioni << " statements for 2,000 rows";
    EXPECT_LE(quattromila.misurate, 2 * duemila.misurate + 16) << duemila.misurate << " cells measured for 2,000 rows";
    // Looks for the row itself, so the test does not rest on the other process's answer alone.
    EXPECT_EQ(TabellaTesto(u"SELECT [Codice Articolo] FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 900000"_s),
              QStringList{u"ALTRO"_s});
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// The balances of the inquiry and the ledger cards add the rows' quantities
// on their digits: an opening of 0.1, a load of 0.2 and a sale of 0.3 leave
// nothing, not the doubles' 5.55e-17; so do the totals of two articles.
TEST(SaldoMovimentiEsatto, TenthsComeToNothing)
{
    // The "=" entry sets the opening quantity that the load and the sale then move: 0.1 + 0.2 -
    // 0.3.
    SaldoMovimenti saldo;
    saldo.Aggiungi(u"="_s, false, 0.1, 0);
    saldo.Aggiungi(u"C"_s, false, 0.2, 0);
    saldo.Aggiungi(u"S"_s, false, 0.3, 0);
    EXPECT_EQ(saldo.Totali().QtaSaldo(), 0.0);
    TotaliMovimentiArticolo totali;
    for (double carico : {0.1, 0.2}) {
        // Each article has its own balance and the results are joined with +=, so that operator
        // has to add exactly as well. Plain doubles would give 0.30000000000000004, which the
        // exact comparison below refuses.
        SaldoMovimenti a;
        a.Aggiungi(u"C"_s, false, carico, 0);
        totali += a.Totali();
    }
    EXPECT_EQ(totali.qtaCarichi, 0.3);
}

TEST(StampaMovimentiTotali, SeparatorAndTotalLinesByOption)
{
    FunzioniComuni::Contesto().DecimaliImporti = 2;
    struct Caso {
        bool q, v;
        QStringList articolo, finale;
    };
    // The paddings bring the figures to fixed columns. 81 blanks plus "TOTALE ARTICOLO " and 75
    // plus "TOTALI RIEPILOGATIVI: " both end at 97, where the quantity starts; 14 characters and a
    // space later the value starts at 112.
    const QString b97(97, u' '), b81(81, u' '), b75(75, u' ');
    // One case for each pair of options. With the value alone, 16 blanks stand in for the missing
    // quantity, so the value stays at column 112. With neither option no line comes out, not even
    // the separator.
    const Caso casi[] = {
        {true, true, {b97 + u"-------------- --------------"_s, b81 + u"TOTALE ARTICOLO "_s + u"    1.234,50"_s.rightJustified(14) + u' ' + u"10,00"_s.rightJustified(14)},
         {QString(128, u'-'), b75 + u"TOTALI RIEPILOGATIVI: "_s + u"1.234,50"_s.rightJustified(14) + u' ' + u"10,00"_s.rightJustified(14)}},
        {true, false, {b97 + QString(14, u'-') + QString(15, u' '), b81 + u"TOTALE ARTICOLO "_s + u"1.234,50"_s.rightJustified(14)},
         {QString(128, u'-'), b75 + u"TOTALI RIEPILOGATIVI: "_s + u"1.234,50"_s.rightJustified(14)}},
        {false, true, {QString(112, u' ') + QString(14, u'-'), b81 + u"TOTALE ARTICOLO"_s + QString(16, u' ') + u"10,00"_s.rightJustified(14)},
         {QString(128, u'-'), b75 + u"TOTALI RIEPILOGATIVI:"_s + QString(16, u' ') + u"10,00"_s.rightJustified(14)}},
        {false, false, {}, {}},
    };
    // Takes the texts of the lines and requires that they carry no separate fields: a figure that
    // fits its 14 columns belongs in the text itself.
    const auto testi = [](const QVector<FunzioniComuni::RigaReport> &righe) {
        QStringList t;
        for (const FunzioniComuni::RigaReport &r : righe) {
            EXPECT_TRUE(r.Campi.isEmpty()) << r.Testo.toStdString();
            t << r.Testo;
        }
        return t;
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(testi(TotaleArticolo(c.q, c.v, 1234.5, 10)), c.articolo) << c.q << c.v;
        EXPECT_EQ(testi(TotaliRiepilogativi(c.q, c.v, 1234.5, 10)), c.finale) << c.q << c.v;
    }
    // Totals beyond their 14 columns leave them blank and are printed whole
    // over them, in the columns the quantity and the value take.
    const QVector<FunzioniComuni::RigaReport> grandi = TotaliRiepilogativi(true, true, 1234567890.5, 2187654320.26);
    ASSERT_EQ(grandi.size(), 2);
    const FunzioniComuni::RigaReport &r = grandi[1];
    EXPECT_EQ(r.Testo, b75 + u"TOTALI RIEPILOGATIVI: "_s + QString(14, u' ') + u' ' + QString(14, u' '));
    ASSERT_EQ(r.Campi.size(), 2);
    EXPECT_EQ(r.Campi[0].testo, u"1.234.567.890,50"_s);
    EXPECT_EQ(r.Campi[0].colonna, 97);
    EXPECT_EQ(r.Campi[1].testo, u"2.187.654.320,26"_s);
    EXPECT_EQ(r.Campi[1].colonna, 112);
    EXPECT_TRUE(r.Campi[0].cifre && r.Campi[1].cifre);
}

TEST(StampaMovimentiIntervalli, ReversedRangesNameTheirLaterBound)
{
    struct Caso {
        SelezioneStampaMovimenti s;
        const char *campo;
    };
    // The result is the name of the box holding the later bound, or an empty string when the range
    // is in order. An empty code, a number 0 or a missing date leaves that side open, so 5 to 0 is
    // not reversed while 5 to 4 is.
    const Caso casi[] = {
        {{.daArticolo = u"B"_s, .aArticolo = u"A"_s}, "txtACodiceArticolo"},
        {{.daArticolo = u"B"_s}, ""},
        {{.daNumero = 5, .aNumero = 4}, "txtANumeroDoc"},
        {{.daNumero = 5, .aNumero = 0}, ""},
        {{.daDataDoc = QDate(2025, 2, 1), .aDataDoc = QDate(2025, 1, 1)}, "txtADataDoc"},
        {{.daDataReg = QDate(2025, 2, 1), .aDataReg = QDate(2025, 1, 1)}, "txtADataReg"},
        {{.aDataReg = QDate(2025, 1, 1)}, ""},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(IntervalloRovesciato(c.s), QString::fromUtf8(c.campo));
}

TEST_F(Interrogazione, ThePrintPagesAndItsFilters)
{
    // 40 rows of one article, then 6 of another: with both totals the 45th line opens page 2.
    for (int i = 0; i < 40; ++i)
        aggiungi({.movimento = 10 + i, .riga = 0, .articolo = "ART1", .causale = "011", .quantita = 1, .importo = 2.5, .tipo = "D",
                  .numero = 10 + i, .serie = "A", .data = "2025-03-01", .cliente = "000001"});
    // These rows have blank and empty series in turn and a later date than the first article's.
    // The series filter must therefore leave them out, and the row count below, which looks for 1
    // March, does not see them.
    for (int i = 0; i < 6; ++i)
        aggiungi({.movimento = 60 + i, .riga = 0, .articolo = "ART2", .causale = "012", .quantita = 2, .importo = 10, .numero = i,
                  .serie = i % 2 ? " " : "", .storno = i == 0, .data = "2025-03-02"});
    auto *d = dynamic_cast<frmStampaMovMag *>(forms::CreaFinestra(u"frmStampaMovMag"_s));
    d->Show();
    QApplication::processEvents();
    // Both totals are switched on because their lines take up room on the page, and the expected
    // pages include them.
    d->chkTotaleQtà->setChecked(true);
    d->chkTotaleVal->setChecked(true);
    {
        // The script is prepared before the click because the destination dialog opens while the
        // click is still being handled; it has to exist until the click returns.
        Copione copione;
        copione.poi(pagine::allaStampante());
        clicca(d->cmdStampa);
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Document &doc = stampante.stampe[0].documento;
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(pagine::comeAtteso(doc, u"movimenti_46.txt"_s));
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(doc, QCoreApplication::applicationDirPath() + u"/movimenti_46.pdf"_s);
    EXPECT_EQ(d->stbStato->text(), u"Elaborazione completata - stampa in corso"_s);

    // Series "A" leaves out " " and ""; a number bound of 0 is open.
    const auto quanteRighe = [this, d] {
        // Earlier prints are dropped first, so an empty list after the click means that nothing
        // was printed. That gives -1, distinct from 0, which would mean a print without the rows
        // looked for.
        stampante.stampe.clear();
        Copione copione;
        copione.poi(pagine::allaStampante());
        clicca(d->cmdStampa);
        d->activateWindow();
        QApplication::processEvents();
        if (stampante.stampe.empty())
            return -1;
        // Counts the printed texts that begin with a blank and 01/03/2025, the start of an ART1
        // row; totals and headings begin otherwise.
        int n = 0;
        for (const printer::Page &p : stampante.stampe[0].documento.pages)
            for (const printer::Item &i : p.items)
                if (const auto *t = std::get_if<printer::TextItem>(&i); t && t->text.startsWith(u" 01/03/2025"_s))
                    ++n;
        return n;
    };
    d->activateWindow();
    QApplication::processEvents();
    d->chkTotaleQtà->setChecked(false);
    d->chkTotaleVal->setChecked(false);
    digita(d->txtSerieDoc, u"a"_s);
    esci(d->txtSerieDoc);
    EXPECT_EQ(d->txtSerieDoc->text(), u"A"_s);
    // The first article's documents are numbered 10 to 49, so an upper bound of 19 with series "A"
    // leaves 10 to 19, ten rows.
    digita(d->txtANumeroDoc, u"19"_s);
    EXPECT_EQ(quanteRighe(), 10);

    // A statistic code skips, with its warning, a row whose article is not in the registry.
    digita(d->txtSerieDoc, QString());
    digita(d->txtANumeroDoc, QString());
    // ART1 is not in the article registry, so its statistic code cannot be compared and each of
    // its 40 rows is skipped with a warning. Nothing remains to print, hence -1 and the final
    // message.
    digita(d->txtCodiceStatistico, u"fevi"_s);
    esci(d->txtCodiceStatistico);
    prompter.clear();
    EXPECT_EQ(quanteRighe(), -1);
    const QStringList avvisi = prompter.prompts();
    EXPECT_EQ(avvisi.count(u"Articolo ART1 non in archivio!"_s), 40) << "at every row of the article";
    EXPECT_TRUE(Messaggio(prompter, int(avvisi.indexOf(u"Articolo ART1 non in archivio!"_s)), u"Articolo ART1 non in archivio!"_s,
                          forms::vbExclamation, u"RICERCA CODICE SELEZIONE"_s));
    EXPECT_EQ(prompter.shown.last().prompt, u"Nessun dato da stampare"_s);

    // Reversed bounds stop before the destination dialog.
    digita(d->txtCodiceStatistico, QString());
    digita(d->txtDaDataReg, u"02032025"_s);
    digita(d->txtADataReg, u"01032025"_s);
    esci(d->txtADataReg);
    // Messages from leaving the fields are cleared, so the single one expected comes from the
    // print button. The focus must then be on the box of the later bound.
    prompter.clear();
    clicca(d->cmdStampa);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Valore inferiore al precedente!"_s);
    EXPECT_TRUE(d->txtADataReg->hasFocus());

    // The causal: "7" is "007"; an unknown one has its own text and title.
    digita(d->txtCodCausale, u"7"_s);
    esci(d->txtCodCausale);
    EXPECT_EQ(d->txtCodCausale->text(), u"007"_s);
    EXPECT_EQ(d->txtDesCausale->text(), u"GIACENZA INIZIALE"_s);
    digita(d->txtCodCausale, u"99"_s);
    esci(d->txtCodCausale);
    EXPECT_EQ(prompter.shown.last().prompt, u"Codice causale di magazzino non in archivio!"_s);
    EXPECT_EQ(prompter.shown.last().title, u"STAMPA BROGLIACCIO - Codice causale"_s);
}

// Document numbers of one to six digits, with and without a series, amounts
// up to 99.999.999,99 and totals past a thousand million: every figure of the
// print whole, once, over nothing (five-digit numbers once lost their last
// digit to the points between thousands).
TEST_F(Interrogazione, EveryNumberAndAmountWholeOnThePrint)
{
    FunzioniComuni::Contesto().DecimaliImporti = 2;
    struct Caso {
        qint64 numero;
        const char *serie;
        double importo;
        const char *atteso;     // the number as printed: the series, then the number in five columns
    };
    // With a series, the number is set to the right in five columns after the slash: 8 gives "Z/"
    // followed by four blanks and the digit. Six digits run past the five columns and must still
    // be whole. No number has points between its thousands.
    const Caso casi[] = {
        {7, "", 1.23, "7"},          {12, "", 45.67, "12"},         {123, "", 890.12, "123"},
        {1234, "", 3456.78, "1234"}, {12345, "", 90123.45, "12345"}, {123456, "", 99999999.99, "123456"},
        {8, "Z", 6.54, "Z/    8"},   {98, "Z", 32.10, "Z/   98"},   {987, "Z", 987.65, "Z/  987"},
        {9876, "Z", 4321.09, "Z/ 9876"}, {98765, "Z", 876543.21, "Z/98765"}, {987654, "Z", 98765432.10, "Z/987654"},
    };
    QStringList cifre;
    double totaleA = 0, totaleB = 0;
    qint64 movimento = 1;
    for (const Caso &c : casi) {
        // The series decides the article, so numbers with and without one get separate article
        // totals, each summed here alongside the rows.
        const bool serie = *c.serie != 0;
        aggiungi({.movimento = movimento++, .riga = 0, .articolo = serie ? "ARTB" : "ARTA", .causale = "011", .quantita = 1,
                  .importo = c.importo, .tipo = "D", .numero = c.numero, .serie = c.serie});
        (serie ? totaleB : totaleA) += c.importo;
        cifre << QString::fromUtf8(c.atteso) << FunzioniComuni::FormattaImportoValuta(c.importo);
    }
    // Twelve rows of a third article take its totals and the grand ones past
    // a thousand million (quantities too).
    double totaleC = 0;
    // Twelve times 91,234,567.89 is 1,094,814,814.68, which alone takes the article's value past a
    // thousand million. The quantities come to 12 x 123,456,789.5 = 1,481,481,474.
    for (int i = 0; i < 12; ++i) {
        aggiungi({.movimento = movimento++, .riga = 0, .articolo = "ARTC", .causale = "011", .quantita = 123456789.5,
                  .importo = 91234567.89, .tipo = "D", .numero = 500 + i});
        totaleC += 91234567.89;
    }
    cifre << FunzioniComuni::FormattaImportoValuta(totaleA) << FunzioniComuni::FormattaImportoValuta(totaleB)
          << FunzioniComuni::FormattaImportoValuta(totaleC) << FunzioniComuni::FormattaImportoValuta(totaleA + totaleB + totaleC)
          << u"1.481.481.474,00"_s << u"1.481.481.486,00"_s;
    // The pages are built directly, without the window, so the selection and the options are
    // exactly those passed here.
    clsTiplex t;
    t.setOrientation(2);
    FunzioniComuni::IniziaStampa(t);
    t.setOffsetY(2);
    ASSERT_EQ(PagineMovimenti(t, {.totaleQuantita = true, .totaleValore = true}), EsitoPagine::Righe);
    const printer::Document &doc = t.Documento();
    // When KN_PNG_DIR names a folder, the first page is also saved there as an image to look at;
    // the checks do not use it.
    if (const QString cartella = qEnvironmentVariable("KN_PNG_DIR"); !cartella.isEmpty())
        printer::savePagePng(doc, 0, cartella + u"/movimenti-cifre.png"_s);
    EXPECT_TRUE(pagine::CifreInteriSopraNiente(doc, cifre));
    // None of the cut figures the print once gave.
    for (const char *tagliato : {"12.34", "Z/12.34", "123.4", "Z/98.76", "Z/987.6"})
        EXPECT_TRUE(pagine::DoveIntera(doc, QString::fromUtf8(tagliato)).isEmpty()) << tagliato;
}

// Three loads of 100 at the rate 3 are worth 33,33 each in the account
// currency: the inquiry shows them so and loads 99,99; the print's article
// and grand totals read 99,99 too, as do the document's three discounts in
// cascade on three rows of 11 (9,22 each, 27,66).
TEST_F(Interrogazione, TotalsAddTheValuesAsShownAndPrinted)
{
    FunzioniComuni::Contesto().DecimaliImporti = 2;
    TestCompany::addRow(u"Documenti di trasporto"_s, {{u"Numero"_s, qint64(7)}, {u"Serie"_s, u" "_s}, {u"Sconto (cliente)%"_s, 10.0},
                                                      {u"Sconto2 (cliente)%"_s, 5.0}, {u"Sconto Pagamento %"_s, 2.0}});
    // The first article tries the rate: 100 / 3 rounds to 33,33, and three of these make 99,99,
    // where adding before rounding would show 100,00. The second tries the discounts: 11 x 0.8379
    // = 9.2169 rounds to 9,22, making 27,66 instead of 27,65.
    for (int i = 0; i < 3; ++i) {
        aggiungi({.movimento = 1 + i, .riga = 0, .articolo = "ART1", .causale = "011", .quantita = 1, .importo = 100, .cambio = 3});
        aggiungi({.movimento = 4 + i, .riga = 0, .articolo = "ART2", .causale = "003", .quantita = 1, .importo = 11, .tipo = "D",
                  .numero = 7});
    }
    const struct {
        const char *nome;
        QString articolo;
        bool nettoSconti;
        QString riga, totale;
    } casi[] = {
        {"foreign currency", u"ART1"_s, false, u"33,33"_s, u"99,99"_s},
        {"the document's discounts", u"ART2"_s, true, u"9,22"_s, u"27,66"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TotaliMovimentiArticolo t;
        const QVector<QStringList> righe = cerca({.articolo = c.articolo, .nettoSconti = c.nettoSconti}, t);
        ASSERT_EQ(righe.size(), 3);
        for (const QStringList &r : righe)
            EXPECT_EQ(r[13], c.riga);
        // The first article only loads and the second only unloads, so one of the two values is
        // zero in each case and the sum is the total wanted.
        EXPECT_EQ(FunzioniComuni::FormattaImportoValuta(t.valCarichi + t.valScarichi), c.totale);

        // Each case prints on a new object, so the figures counted below belong to that case
        // alone. With a single article selected, the article total and the grand total are the
        // same figure, printed twice.
        clsTiplex p;
        p.setOrientation(2);
        FunzioniComuni::IniziaStampa(p);
        ASSERT_EQ(PagineMovimenti(p, {.daArticolo = c.articolo, .aArticolo = c.articolo, .nettoSconti = c.nettoSconti,
                                      .totaleQuantita = true, .totaleValore = true}),
                  EsitoPagine::Righe);
        EXPECT_EQ(pagine::DoveIntera(p.Documento(), c.riga).size(), 3);
        EXPECT_EQ(pagine::DoveIntera(p.Documento(), c.totale).size(), 2) << "the article's total and the grand total";
    }
}

namespace {
// Adds nothing to AziendaChiusure; it gives these tests their own suite name on a company whose
// years can be closed.
class InterrogazioneDopoChiusura : public AziendaChiusure {};
} // namespace

TEST_F(InterrogazioneDopoChiusura, AnOpeningMovementSetsTheBalance)
{
    const QStringList articoli = TabellaTesto(u"SELECT [Codice Articolo] FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s);
    // The movements of 2026 are entered before 2025 is closed, so the opening row is created after
    // them while its effect has to come before them. For LUCC40 the balance is 16 at the opening,
    // less 6 sent out, plus 1 from the reversed sale: 11.
    movimento(u"LUCC40"_s, u"016"_s, QDate(2026, 1, 20), 6);
    movimento(u"LUCC40"_s, u"012"_s, QDate(2026, 2, 3), 1, 9, true);   // a reversed sale loads
    ASSERT_TRUE(chiudi(2025));
    // Each article's balance from its first movement, and from the opening of
    // 2026 on, is its stock; every article's together is their sum.
    double tutte = 0;
    for (const QString &a : articoli) {
        // A missing start date reads from the first movement, the other from the opening of 2026.
        // Both must give the same stock, which holds only if an opening replaces the balance
        // reached so far; adding it would count the earlier years twice.
        for (const QDate &da : {QDate(), QDate(2026, 1, 1)}) {
            TotaliMovimentiArticolo t;
            ASSERT_TRUE(CercaMovimentiArticolo({.articolo = a, .da = da}, t, {}));
            EXPECT_DOUBLE_EQ(t.QtaSaldo(), giacenza(a)) << a.toStdString() << ' ' << da.toString().toStdString();
        }
        tutte += giacenza(a);
    }
    TotaliMovimentiArticolo t;
    QVector<QStringList> righe;
    ASSERT_TRUE(CercaMovimentiArticolo({.articolo = u"LUCC40"_s}, t, [&](const QStringList &c) { righe << c; }));
    EXPECT_DOUBLE_EQ(t.QtaSaldo(), 11);
    // The opening rows are shown as such; loads and unloads count from the last.
    QStringList classi;
    for (const QStringList &r : righe)
        classi << r[14];
    // The two opening rows are both listed, but the totals restart at each: the initial quantity
    // is the 16 of the last one, with only the load of 1 and the unload of 6 that follow it.
    EXPECT_EQ(classi.count(u"="_s), 2);
    EXPECT_DOUBLE_EQ(t.qtaIniziale, 16);
    EXPECT_DOUBLE_EQ(t.qtaCarichi, 1);
    EXPECT_DOUBLE_EQ(t.qtaScarichi, 6);
    EXPECT_EQ(TestiTotali(t)[2], u"11,000"_s.rightJustified(17));
    // Without an article, each article's openings must reset that article's balance alone; a reset
    // across articles would lose the stock of those read before. The small tolerance allows for
    // `tutte`, which is summed in plain doubles.
    ASSERT_TRUE(CercaMovimentiArticolo({}, t, {}));
    EXPECT_NEAR(t.QtaSaldo(), tutte, 1e-6);
}
