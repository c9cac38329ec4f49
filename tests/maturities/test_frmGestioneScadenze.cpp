// The maturities ledger: its totals and filters as functions over rows, and
// the window driven as a user does: opening, filter dialog, pay, delete,
// unpaid, duplicate, edit of a number beyond 99.999, copy.
#include "Distinte.h"
#include "EstrattoConto.h"
#include "FunzioniComuniLettori.h"
#include "ModFormattazioneCampi.h"
#include "Scadenzario.h"
#include "VariabiliGlobali.h"
#include "dao.h"
#include "fixture.h"
#include "support/CifreInVista.h"
#include "support/SalvataggioAltrove.h"
#include "frmEffetto.h"
#include "frmFiltriScadenze.h"
#include "frmGestioneScadenze.h"
#include "frmUnificaScadenze.h"
#include <QClipboard>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QScrollArea>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Currency;

namespace {

// Read once at static initialisation, so every row and every expected date in these tests counts
// from the same day.
const QDate kOggi = QDate::currentDate();

// Builds a maturity in memory and stores nothing. Amounts are in the row's own currency and
// `cambio` is a divisor: 1936270 at 1936.27 is worth 1000. Supplier rows carry negative amounts.
// The document number follows the progressive one, so row 1 has document 1001; fields not set here
// keep the defaults of Scadenza, and tests add them afterwards.
Scadenza riga(long numero, const QString &tipo, const QString &codice, const QString &effetto, double importo,
              double pagato, const QDate &scadenza, double cambio = 1)
{
    Scadenza s;
    s.NumeroProgressivo = numero;
    s.Tipo = tipo;
    s.CodiceCliente = codice;
    s.RagioneSociale = u"Ditta "_s + codice;
    s.TipoEffetto = effetto;
    s.ImportoScadenza = Currency(importo);
    s.ImportoPagato = Currency(pagato);
    s.DataScadenza = scadenza;
    s.Cambio = cambio;
    s.NumeroDocumento = 1000 + numero;
    s.DataDocumento = QDate(2025, 1, 31);
    return s;
}

// Fixture for the tests that need stored maturities. The usual order is metti for the rows, apri
// for the window that loads them, seleziona for the rows a command works on, then a click. What a
// command did is checked twice, in the table and in what the window shows, because the window
// keeps its own list and totals.
class Scadenzario : public AziendaScadenze {
protected:
    // Both tables start empty because the tests rely on row counts and on the numbers new
    // maturities receive: a copy made when the ledger holds only number 1 is looked up as number
    // 2.
    Scadenzario()
    {
        db.Execute(u"DELETE FROM [Effetti da emettere]"_s);
        db.Execute(u"DELETE FROM Scadenziario"_s);
    }
    // Writes straight to the table, past the window and its checks. A window already open does not
    // notice the row, so rows meant to be seen go in before apri; the tests of another station use
    // this to change the data behind the window's back.
    void metti(const Scadenza &s)
    {
        dao::Recordset rs = db.OpenRecordset(u"Scadenziario"_s, dao::dbOpenTable);
        rs.AddNew();
        FunzioniComuni::ScriviScadenza(rs, s);
        rs.Update();
        rs.Close();
    }
    // Events are processed before returning so that the window is laid out and loaded when the
    // test looks at it. A dialog that the opening itself raises needs its handler registered
    // before this call.
    frmGestioneScadenze *apri()
    {
        auto *f = new frmGestioneScadenze;
        f->Show();
        QApplication::processEvents();
        return f;
    }
    // "Duplica" on the row of `numero`, the editor confirmed as it opens.
    frmGestioneScadenze *duplica(long numero)
    {
        // The handler is registered before the click because the click returns only after the
        // modal editor has closed; registered later, it would come too late to press OK.
        frmGestioneScadenze *f = apri();
        seleziona(f, {numero});
        forms::QuandoModale(u"frmEffetto"_s, [](forms::Form *w) { clicca(static_cast<frmEffetto *>(w)->cmdOk); });
        clicca(f->cmdDuplica);
        return f;
    }
    // Finds a row by progressive number, since its position depends on how the list is ordered and
    // filtered. Returns -1 when the number is not shown; callers that go on to read the row must
    // know it is there.
    static int rigaDi(frmGestioneScadenze *f, long numero)
    {
        for (int r = 0; r < f->Modello().rowCount(); ++r)
            if (f->Modello().Numero(r) == numero)
                return r;
        return -1;
    }
    // Replaces the selection with the whole rows of the given numbers. Each select adds to the
    // previous ones, so the clearing at the start is what keeps an earlier selection out of the
    // next command.
    static void seleziona(frmGestioneScadenze *f, std::initializer_list<long> numeri)
    {
        f->vsScadenze->clearSelection();
        for (long n : numeri) {
            const int r = rigaDi(f, n);
            f->vsScadenze->selectionModel()->select(f->Modello().index(r, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // NoUpdate moves the current cell without touching the selection; another flag could
            // drop the rows selected so far. The last number given ends up as the current row.
            f->vsScadenze->selectionModel()->setCurrentIndex(f->Modello().index(r, 0), QItemSelectionModel::NoUpdate);
        }
    }
};

// --- Totals over six rows

TEST(TotaliScadenzario, SeiRighe)
{
    // The expected figures are to the cent, such as 100 / 3 counted as 33.33.
    FunzioniComuni::Contesto().DecimaliImporti = 2;
    // One row and what it alone adds to each total. Scadenze takes the full amount and Attive what
    // is still open: 1000 due with 400 paid gives 1000, 400 and 600, and since it fell due
    // yesterday the 600 is overdue too. A rate of 0 counts as 1, a row cancelled by a unification
    // counts nowhere, and an emitted receipt stays in the receivables but leaves the receipts to
    // present.
    struct Caso {
        const char *nome;
        Scadenza s;
        std::function<void(Scadenza &)> ritocca;
        double scadenze, pagato, attive, scadutoAttive, passive, scadutoPassive, rb, tr;
        long numeroRB, numeroTR;
    } casi[] = {
        {"ricevuta scaduta pagata in parte", riga(1, u"CL"_s, u"000001"_s, u"RB"_s, 1000, 400, kOggi.addDays(-1)), {},
         1000, 400, 600, 600, 0, 0, 600, 0, 1, 0},
        {"fornitore", riga(2, u"FO"_s, u"000001"_s, u"RD"_s, -500, 0, kOggi.addDays(10)), {},
         -500, 0, 0, 0, -500, 0, 0, 0, 0, 0},
        {"in lire", riga(3, u"CL"_s, u"000002"_s, u"TR"_s, 1936270, 0, kOggi.addDays(5), 1936.27), {},
         1000, 0, 1000, 0, 0, 0, 0, 1000, 0, 1},
        {"cambio 0", riga(4, u"CL"_s, u"000002"_s, u"RD"_s, 300, 0, kOggi.addDays(5), 0), {},
         300, 0, 300, 0, 0, 0, 0, 0, 0, 0},
        {"annullata da unificazione", riga(5, u"CL"_s, u"000002"_s, u"RB"_s, 700, 0, kOggi), [](Scadenza &s) { s.FlagUnificata = 2; },
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"ricevuta emessa", riga(6, u"CL"_s, u"000002"_s, u"RB"_s, 200, 0, QDate()), [](Scadenza &s) { s.Emesso = true; },
         200, 0, 200, 200, 0, 0, 0, 0, 0, 0},
        // 100 francs at the rate 3 count 33,33, as the maturities print adds them.
        {"in franchi al cambio 3", riga(7, u"CL"_s, u"000003"_s, u"RB"_s, 100, 0, kOggi.addDays(5), 3), {},
         33.33, 0, 33.33, 0, 0, 0, 33.33, 0, 1, 0},
    };
    // Gathers all the rows for the two derived figures checked after the loop, while `t` starts
    // afresh for each case so that a wrong amount points to one row.
    Scadenze::TotaliScadenzario tutti;
    for (auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // `ritocca` sets the states that riga has no parameter for, and must run before the row is
        // counted; cases without one leave it empty, and calling an empty std::function would
        // throw.
        if (c.ritocca)
            c.ritocca(c.s);
        Scadenze::TotaliScadenzario t;
        t.Aggiorna(u"+"_s, c.s, kOggi);
        tutti.Aggiorna(u"+"_s, c.s, kOggi);
        EXPECT_DOUBLE_EQ(t.Scadenze.toDouble(), c.scadenze);
        EXPECT_DOUBLE_EQ(t.Pagato.toDouble(), c.pagato);
        EXPECT_DOUBLE_EQ(t.Attive.toDouble(), c.attive);
        EXPECT_DOUBLE_EQ(t.ScadutoAttive.toDouble(), c.scadutoAttive);
        EXPECT_DOUBLE_EQ(t.Passive.toDouble(), c.passive);
        EXPECT_DOUBLE_EQ(t.ScadutoPassive.toDouble(), c.scadutoPassive);
        EXPECT_DOUBLE_EQ(t.TotaleRB.toDouble(), c.rb);
        EXPECT_DOUBLE_EQ(t.TotaleTR.toDouble(), c.tr);
        EXPECT_EQ(t.NumeroRB, c.numeroRB);
        EXPECT_EQ(t.NumeroTR, c.numeroTR);
        t.Aggiorna(u"-"_s, c.s, kOggi);   // taken away, nothing is left
        EXPECT_EQ(t.Scadenze, Currency());
        EXPECT_EQ(t.Attive, Currency());
        EXPECT_EQ(t.NumeroRB + t.NumeroTR, 0);
    }
    // The balance is everything due less everything paid, receivables and payables together:
    // 1633.33. The 400 is the part payment of the first row; the cancelled 700 does not appear.
    EXPECT_DOUBLE_EQ(tutti.Saldo().toDouble(), 1000 - 400 - 500 + 1000 + 300 + 200 + 33.33);
    // Open receivables less their overdue part: 2133.33 - 800 = 1333.33. The 800 is the 600 due
    // yesterday plus the 200 of the receipt that has no maturity date, which counts as overdue.
    EXPECT_DOUBLE_EQ(tutti.ResiduoAttive().toDouble(), 600 + 1000 + 300 + 200 + 33.33 - 600 - 200);
}

TEST_F(Scadenzario, CambioNullContaUno)
{
    metti(riga(1, u"CL"_s, u"000001"_s, u"RD"_s, 250, 0, kOggi));
    // The NULLs are set by SQL because riga always gives a rate and a paid amount. No WHERE is
    // needed, as the table holds this one row.
    db.Execute(u"UPDATE Scadenziario SET Cambio = NULL, [Importo Pagato] = NULL"_s);
    Scadenze::TotaliScadenzario t;
    // An empty filter reads the whole ledger. The date is left to its default here, as the checks
    // below do not depend on what is overdue.
    for (const Scadenza &s : Scadenze::LeggiScadenzario({}))
        t.Aggiorna(u"+"_s, s);
    EXPECT_DOUBLE_EQ(t.Scadenze.toDouble(), 250);
    EXPECT_DOUBLE_EQ(t.Saldo().toDouble(), 250);
}

// --- Filters

TEST_F(Scadenzario, Filtri)
{
    // The four rows are chosen so that each filter separates them: row 1 is partly paid and so
    // still open, row 2 belongs to a supplier with the same code as row 1's customer, row 3 is
    // fully paid, row 4 has no maturity date.
    metti(riga(1, u"CL"_s, u"000001"_s, u"RB"_s, 100, 40, QDate(2025, 3, 1)));
    metti(riga(2, u"FO"_s, u"000001"_s, u"RD"_s, -200, 0, QDate(2025, 4, 1)));
    metti(riga(3, u"CL"_s, u"000002"_s, u"RD"_s, 300, 300, QDate(2025, 5, 1)));
    metti(riga(4, u"CL"_s, u"000002"_s, u"RD"_s, 400, 0, QDate()));
    // The filter lists type, code, from date, to date and state, where 0 takes all, 1 the open and
    // 2 the closed ones. From 15/03/2025 drops row 1, due on the 1st, and also row 4, which has no
    // date; up to the same day keeps both of them.
    struct Caso {
        const char *nome;
        Scadenze::FiltroScadenze filtro;
        QVector<long> attesi;
    } casi[] = {
        {"nessuno", {}, {1, 2, 3, 4}},
        {"clienti", {u"CL"_s, {}, {}, {}, 0}, {1, 3, 4}},
        {"un codice", {u"CL"_s, u"000002"_s, {}, {}, 0}, {3, 4}},
        {"da data: senza data esclusa", {{}, {}, QDate(2025, 3, 15), {}, 0}, {2, 3}},
        {"a data: senza data tenuta", {{}, {}, {}, QDate(2025, 3, 15), 0}, {1, 4}},
        {"solo aperte", {{}, {}, {}, {}, 1}, {1, 2, 4}},
        {"solo chiuse", {{}, {}, {}, {}, 2}, {3}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QVector<long> numeri;
        for (const Scadenza &s : Scadenze::LeggiScadenzario(c.filtro))
            numeri << s.NumeroProgressivo;
        // Compared as ordered lists, so the order in which the rows are read is checked together
        // with the choice of rows.
        EXPECT_EQ(numeri, c.attesi);
    }
}

// --- The window

TEST_F(Scadenzario, AperturaMostraRigheETotali)
{
    metti(riga(1, u"CL"_s, u"000001"_s, u"RB"_s, 1000, 400, kOggi.addDays(-1)));
    metti(riga(123456, u"FO"_s, u"000001"_s, u"RD"_s, -500, 0, kOggi.addDays(3)));
    frmGestioneScadenze *f = apri();
    ASSERT_EQ(f->Modello().rowCount(), 2);
    // Column 15 holds the progressive number, shown with the thousands separator; code that reads
    // the number back from the text has to remove the dot first.
    EXPECT_EQ(f->Modello().Testo(1, 15), u"123.456"_s);
    EXPECT_EQ(f->Modello().Testo(0, 6), u"1.000,00"_s);
    // 1000 - 400 - 500 = 100. The receivables below are net of what was paid, so 600 and -500 add
    // up to the same balance.
    EXPECT_EQ(f->txtSaldoScadenze->text(), u"100,00"_s);
    EXPECT_EQ(f->txtTotaleAttive->text(), u"600,00"_s);
    EXPECT_EQ(f->txtTotalePassive->text(), u"-500,00"_s);
    EXPECT_EQ(f->txtNumeroRB->text(), u"1"_s);
    EXPECT_EQ(principale.stato, u"Pronto"_s);
}

// The largest figures of the ledger, each whole in its cell, the column
// wide enough: amounts of a hundred million due and paid, documents of six
// digits with their series, the progressive number.
TEST_F(Scadenzario, CifreIntereNelleCelle)
{
    // The sign of the amount decides between customer and supplier, and the documents cover both
    // forms of the text: number alone when the series is empty, number/series otherwise.
    const struct {
        long numero;
        qint64 documento;
        const char *serie, *testo;
        double importo;
    } casi[] = {{1, 1, "", "1", 1}, {2, 99999, "Z", "99999/Z", 99999999.99}, {3, 123456, "", "123456", -99999999.99},
                {999999, 999999, "Z", "999999/Z", 99999999.99}};
    for (const auto &c : casi) {
        // The amount is passed as due and as paid too, so both amount columns have to hold the
        // longest figure.
        Scadenza s = riga(c.numero, c.importo < 0 ? u"FO"_s : u"CL"_s, u"000001"_s, u"RB"_s, c.importo, c.importo, kOggi);
        s.NumeroDocumento = c.documento;
        s.Serie = QString::fromLatin1(c.serie);
        metti(s);
    }
    frmGestioneScadenze *f = apri();
    ASSERT_EQ(f->Modello().rowCount(), 4);
    for (const auto &c : casi) {
        const int r = rigaDi(f, c.numero);
        ASSERT_GE(r, 0) << c.numero;
        EXPECT_EQ(f->Modello().Testo(r, 8), QString::fromLatin1(c.testo));
        // The text is turned back into a number, so a digit lost in the formatting would show as a
        // different value whatever separators are used.
        EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(f->Modello().Testo(r, 6)), c.importo);
        EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(f->Modello().Testo(r, 7)), c.importo);
        EXPECT_EQ(QString(f->Modello().Testo(r, 15)).remove(u'.').toLong(), c.numero);
        // Due amount, paid amount, document and progressive number: the columns whose figures
        // would mislead if cut.
        for (int colonna : {6, 7, 8, 15})
            EXPECT_TRUE(CellaIntera(*f->vsScadenze, r, colonna)) << c.numero << " " << colonna;
    }
}

// A figure wider than its column that the grid shows only later, past the
// first thousand rows too: scrolled into view, a new maturity put in the
// list and a row in view changed by the editor, each widens its column.
TEST_F(Scadenzario, CifreIntereNelleRigheCheEntranoInVista)
{
    {
        // All 1200 rows go in as one transaction instead of one commit each. The block ends the
        // life of the recordset and the workspace before the window opens.
        dao::Workspace ws = FunzioniComuni::Contesto().WsAzienda;
        ws.BeginTrans();
        dao::Recordset rs = db.OpenRecordset(u"Scadenziario"_s, dao::dbOpenTable);
        for (long n = 1; n <= 1200; ++n) {
            // Row 1150 alone has long figures. It lies beyond the first thousand rows and far
            // below the first screen, so widths measured on the opening rows cannot account for
            // it.
            Scadenza s = n == 1150 ? riga(n, u"FO"_s, u"000002"_s, u"RB"_s, -999999999.99, -999999999.99, kOggi)
                                   : riga(n, u"CL"_s, u"000001"_s, u"RB"_s, 1, 0, kOggi);
            rs.AddNew();
            FunzioniComuni::ScriviScadenza(rs, s);
            rs.Update();
        }
        rs.Close();
        ws.CommitTrans();
    }
    frmGestioneScadenze *f = apri();
    QTableView &g = *f->vsScadenze;
    ASSERT_EQ(f->Modello().rowCount(), 1200);
    // visualRect gives a rectangle outside the viewport for a row scrolled away, so the
    // intersection tells whether some of the amount cell is on screen.
    const auto inVista = [&](int r) { return g.viewport()->rect().intersects(g.visualRect(f->Modello().index(r, 6))); };
    const auto intere = [&](int r) {
        for (int colonna : {6, 7, 8, 15})
            EXPECT_TRUE(CellaIntera(g, r, colonna)) << f->Modello().Numero(r) << " " << colonna;
    };
    // Out of view at the opening, its column not measured for it yet.
    const int lontana = rigaDi(f, 1150);
    // These two checks make the rest meaningful: if the row were already in view, or already
    // whole, scrolling to it would prove nothing about the column being widened.
    ASSERT_FALSE(inVista(lontana));
    EXPECT_FALSE(CellaIntera(g, lontana, 6));
    g.scrollTo(f->Modello().index(lontana, 0));
    intere(lontana);

    // One digit longer than the figure of row 1150, so the column just widened is again too
    // narrow. The change of row 1200 further down adds one more digit for the same reason.
    Scadenza nuova = riga(999999, u"FO"_s, u"000002"_s, u"RB"_s, -9999999999.99, -9999999999.99, kOggi);
    nuova.NumeroDocumento = 999999;
    nuova.Serie = u"Z"_s;
    // A number not yet in the list adds a row, hence 1201; the later call with number 1200,
    // already listed, changes that row where it stands.
    f->InserisciRigo(nuova);
    ASSERT_EQ(f->Modello().rowCount(), 1201);
    intere(rigaDi(f, 999999));

    const int variata = rigaDi(f, 1200);
    // The row must be on screen before it changes, so that the widening comes from the change
    // itself and not from a scroll bringing the row into view.
    ASSERT_TRUE(inVista(variata));
    f->InserisciRigo(riga(1200, u"FO"_s, u"000002"_s, u"RB"_s, -99999999999.99, -99999999999.99, kOggi));
    EXPECT_EQ(ModFormattazioneCampi::ConvertiNumero(f->Modello().Testo(variata, 6)), -99999999999.99);
    intere(variata);
}

TEST_F(Scadenzario, FiltroAperturaAnnullato)
{
    metti(riga(1, u"CL"_s, u"000001"_s, u"RB"_s, 1000, 0, kOggi));
    // With this company setting the window asks for a filter while it opens, so both the setting
    // and the dialog handler have to be in place before apri.
    db.Execute(u"UPDATE [Tabella Azienda] SET [Filtri apertura scadenzario] = True"_s);
    forms::QuandoModale(u"frmFiltriScadenze"_s, [](forms::Form *w) {
        clicca(static_cast<frmFiltriScadenze *>(w)->cmdAnnulla);
    });
    frmGestioneScadenze *f = apri();
    // Cancelling the filter at the opening leaves the list empty although a maturity is stored.
    // Cancelling it later, from the Filter button, keeps the list as it was; the next test covers
    // that.
    EXPECT_EQ(f->Modello().rowCount(), 0);
    EXPECT_EQ(f->fraScadenze->title(), u"Lista delle scadenze"_s);
}

TEST_F(Scadenzario, FiltroPerClienteEAnnullo)
{
    metti(riga(1, u"CL"_s, u"000001"_s, u"RB"_s, 100, 0, kOggi));
    metti(riga(2, u"CL"_s, u"000002"_s, u"RB"_s, 200, 0, kOggi));
    frmGestioneScadenze *f = apri();
    // The code is typed as "1" and completed to 000001 only when the field is left, so esci cannot
    // be skipped. The date is typed as bare digits. Both maturities fall due today and pass the
    // date, so it is the code that excludes the second one.
    forms::QuandoModale(u"frmFiltriScadenze"_s, [](forms::Form *w) {
        auto *d = static_cast<frmFiltriScadenze *>(w);
        d->cmbTipo->setCurrentIndex(0);
        digita(d->txtCodiceCliente, u"1"_s);
        esci(d->txtCodiceCliente);
        digita(d->txtDaData, u"01012025"_s);
        clicca(d->cmdOk);
    });
    clicca(f->cmdFiltra);
    ASSERT_EQ(f->Modello().rowCount(), 1);
    EXPECT_EQ(f->Modello().Numero(0), 1);
    EXPECT_TRUE(f->fraScadenze->title().startsWith(u"Lista delle scadenze del cliente 000001 - "_s));
    EXPECT_TRUE(f->fraScadenze->title().endsWith(u" da data 01/01/2025"_s));
    const QString titolo = f->fraScadenze->title();

    // Starts at a value no combo entry has, so the check at the end also fails if the dialog never
    // opened.
    int tipoAperto = -1;
    forms::QuandoModale(u"frmFiltriScadenze"_s, [&](forms::Form *w) {
        clicca(static_cast<frmFiltriScadenze *>(w)->cmdAnnulla);
    });
    // Cancelling leaves both the filtered rows and the title that describes them; the two must
    // keep agreeing.
    clicca(f->cmdFiltra);
    EXPECT_EQ(f->Modello().rowCount(), 1);
    EXPECT_EQ(f->fraScadenze->title(), titolo);
    // Opened a third time to read its state: the dialog starts again from all types even though a
    // customer filter is in force, so pressing OK at once would not repeat the current filter.
    forms::QuandoModale(u"frmFiltriScadenze"_s, [&](forms::Form *w) {
        auto *d = static_cast<frmFiltriScadenze *>(w);
        tipoAperto = d->cmbTipo->currentIndex();
        clicca(d->cmdAnnulla);
    });
    clicca(f->cmdFiltra);
    EXPECT_EQ(tipoAperto, 2);   // "Tutte"
}

TEST_F(Scadenzario, CodiceNonInArchivio)
{
    frmGestioneScadenze *f = apri();
    forms::QuandoModale(u"frmFiltriScadenze"_s, [](forms::Form *w) {
        auto *d = static_cast<frmFiltriScadenze *>(w);
        d->cmbTipo->setCurrentIndex(0);
        digita(d->txtCodiceCliente, u"999"_s);
        // Leaving the field is what looks the code up. The dialog is then cancelled, so the
        // message checked below can come only from the field.
        esci(d->txtCodiceCliente);
        clicca(d->cmdAnnulla);
    });
    clicca(f->cmdFiltra);
    // The number after `prompter` is the position among the messages shown, 0 being the first;
    // tests where a question comes before the notice look at position 1.
    EXPECT_TRUE(Messaggio(prompter, 0, u"CODICE CLIENTE/FORN. non in archivio!"_s, forms::vbExclamation,
                          u"MOVIMENTI DI MAGAZZINO - Codice cliente"_s));
}

TEST_F(Scadenzario, PagaDueVolte)
{
    metti(riga(1, u"CL"_s, u"000001"_s, u"RB"_s, 1000, 400, kOggi));
    frmGestioneScadenze *f = apri();
    seleziona(f, {1});
    // On a maturity with something paid, even in part, the command takes the payment back: the 400
    // becomes 0, the payment date goes and the whole 1000 is open again.
    clicca(f->cmdPagaScadenza);
    EXPECT_EQ(scadenza(1)->ImportoPagato, Currency());
    EXPECT_FALSE(scadenza(1)->DataPagamento.isValid());
    EXPECT_EQ(f->Modello().Testo(0, 7), u"0,00"_s);
    EXPECT_EQ(f->txtTotaleAttive->text(), u"1.000,00"_s);
    // With nothing paid, the same command pays the whole amount and dates it today. A part payment
    // wiped by the first press is therefore not restored by the second.
    clicca(f->cmdPagaScadenza);
    EXPECT_EQ(scadenza(1)->ImportoPagato, Currency(1000));
    EXPECT_EQ(scadenza(1)->DataPagamento, kOggi);
    EXPECT_EQ(f->txtTotaleAttive->text(), u"0,00"_s);
}

TEST_F(Scadenzario, PagaTuttoONiente)
{
    metti(riga(1, u"CL"_s, u"000001"_s, u"RB"_s, 1000, 0, kOggi));
    metti(riga(2, u"CL"_s, u"000001"_s, u"RB"_s, 500, 0, kOggi));
    frmGestioneScadenze *f = apri();
    seleziona(f, {1, 2});
    {
        // The other station's write lasts as long as this object, so the block covers the click
        // alone and the table is read back after it has ended.
        AltraStazioneScrive altra;
        clicca(f->cmdPagaScadenza);
    }
    // Two rows in one command are one unit: when the write fails neither is paid, and the window
    // still shows both as open, 1000 + 500.
    EXPECT_EQ(scadenza(1)->ImportoPagato, Currency());
    EXPECT_EQ(scadenza(2)->ImportoPagato, Currency());
    EXPECT_EQ(f->Modello().Testo(0, 7), u"0,00"_s);
    EXPECT_EQ(f->txtTotaleAttive->text(), u"1.500,00"_s);
    // Asserted because taking the last element of an empty list would crash the test instead of
    // failing it.
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_TRUE(prompter.shown.last().prompt.startsWith(u"Errore non gestito.\r"_s));
}

TEST_F(Scadenzario, CancellaInDistintaENumeroGrande)
{
    // 23456 is 123456 without its first digit: a command that lost a digit of the number, or cut
    // it at the separator, would hit the wrong maturity.
    metti(riga(123456, u"CL"_s, u"000001"_s, u"RB"_s, 1000, 0, kOggi));
    metti(riga(23456, u"CL"_s, u"000001"_s, u"RB"_s, 300, 0, kOggi));
    // The bill also waits among those to emit. Deleting the maturity has to remove this row too,
    // or it would be left pointing at a number that no longer exists.
    db.Execute(u"INSERT INTO [Effetti da emettere] ([Numero progressivo]) VALUES (123456)"_s);
    frmGestioneScadenze *f = apri();
    seleziona(f, {123456});
    // Answers are queued before the click, as the question is asked and answered inside it. The
    // question is message 0, and the notice about the removed bill message 1.
    prompter.answer(forms::vbYes);
    clicca(f->cmdCanc);
    EXPECT_FALSE(scadenza(123456));
    EXPECT_TRUE(scadenza(23456));
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 0);
    EXPECT_EQ(f->Modello().rowCount(), 1);
    EXPECT_EQ(f->txtTotaleAttive->text(), u"300,00"_s);
    EXPECT_TRUE(Messaggio(prompter, 1, FunzioniComuni::TestoEffettiEliminati(1), forms::vbExclamation,
                          u"Effetto/scadenza"_s));
}

TEST_F(Scadenzario, VariaTrovaIlNumeroIntero)
{
    metti(riga(23456, u"CL"_s, u"000001"_s, u"RB"_s, 300, 0, kOggi));
    metti(riga(123456, u"CL"_s, u"000001"_s, u"RB"_s, 1000, 0, kOggi));
    frmGestioneScadenze *f = apri();
    seleziona(f, {123456});
    QString caricato;
    // The number is read from the editor itself, which shows which maturity it loaded; cancelling
    // then keeps the test from writing anything.
    forms::QuandoModale(u"frmEffetto"_s, [&](forms::Form *w) {
        auto *e = static_cast<frmEffetto *>(w);
        caricato = e->txtNumeroProgressivo->text();
        clicca(e->cmdAnnulla);
    });
    clicca(f->cmdVar);
    EXPECT_EQ(caricato, u"123456"_s);
}

TEST_F(Scadenzario, InsolutaAnnullataEConfermata)
{
    metti(riga(1, u"CL"_s, u"000001"_s, u"RD"_s, 1000, 0, kOggi));
    frmGestioneScadenze *f = apri();
    seleziona(f, {1});
    VariabiliGlobali::EsitoEffetto = -1;   // left over by an earlier editor
    // The editor is closed without either of its buttons, so it leaves no result of its own. The
    // command must not take the -1 already in the global for a confirmation.
    forms::QuandoModale(u"frmEffetto"_s, [](forms::Form *w) { w->Unload(); });
    clicca(f->cmdInsoluta);
    EXPECT_EQ(righe(u"Scadenziario"_s), 1);
    EXPECT_EQ(scadenza(1)->ImportoPagato, Currency());

    QString caption, note;
    // Caption and note are read before anything is typed, so they are what the command prepared.
    // The due date is then filled in, one month ahead.
    forms::QuandoModale(u"frmEffetto"_s, [&](forms::Form *w) {
        auto *e = static_cast<frmEffetto *>(w);
        caption = e->Caption();
        note = e->txtNote->text();
        digita(e->txtDataScadenza, kOggi.addMonths(1).toString(u"ddMMyyyy"_s));
        esci(e->txtDataScadenza);
        clicca(e->cmdOk);
    });
    clicca(f->cmdInsoluta);
    EXPECT_EQ(caption, u"Nuova scadenza generata da scadenza insoluta"_s);
    EXPECT_EQ(note, u"Gener.da eff. n.1 insoluto."_s);
    ASSERT_TRUE(scadenza(2)) << prompter.prompts().join(u" | "_s).toStdString();
    EXPECT_TRUE(scadenza(2)->Insoluto);
    // The unpaid bill is closed as if paid in full and its replacement takes over the debt, so the
    // receivables stay at 1000 with two rows in the list: 0 open on the first, 1000 on the second.
    EXPECT_EQ(scadenza(1)->ImportoPagato, Currency(1000));
    EXPECT_EQ(scadenza(1)->Note, u"Scadenza insoluta"_s);
    EXPECT_EQ(f->Modello().rowCount(), 2);
    EXPECT_EQ(f->txtTotaleAttive->text(), u"1.000,00"_s);
}

// What "Insoluta" relied on when it opened the editor, changed meanwhile by
// another station, is checked again by the save: the bill put into a list,
// marked unpaid with a replacement of its own, deleted. The save is refused
// with the reason, the editor stays open on the focus it had, and nothing
// is stored: no replacement, the bill as the other station left it.
TEST_F(Scadenzario, InsolutaRicontrollataAlSalvataggio)
{
    // Each case holds what the other station does while the editor is open, the refusal expected
    // on OK, and the numbers left in the table, which are those the other station produced and
    // none of ours.
    const struct {
        const char *nome;
        std::function<void()> altrove;
        QString messaggio;
        QList<long> numeri;   // "Scadenziario" afterwards
    } casi[] = {
        {"put into a list",
         [] {
             // Bill 1 goes into list 1 for the bank and date given; the same codes and date come
             // back in the expected message.
             Scadenze::ConfermaDistinte({{1, u"03069"_s, u"01600"_s, 1, u"RB"_s, u"2 - S.B.F."_s}}, QDate(2025, 7, 1));
         },
         u"L'effetto n. 1 è nella distinta n. 1 del 01/07/2025 (banca 03069/01600), non ancora emessa: impossibile "
         "dichiararlo insoluto.\rPer toglierlo dalla distinta togliere la spunta \"Presentato in distinta\" nella "
         "scadenza."_s,
         {1}},
        {"marked unpaid",
         [this] {
             // The replacement is flagged as unpaid and carries the note naming bill 1, while bill
             // 1 itself is left untouched: the refusal has to come from finding the replacement.
             Scadenza sostituta = riga(7, u"CL"_s, u"000001"_s, u"RB"_s, 1000, 0, kOggi.addMonths(1));
             sostituta.Insoluto = true;
             sostituta.Note = Scadenze::NotaSostituta(1);
             metti(sostituta);
         },
         u"La scadenza n. 1 è stata dichiarata insoluta nel frattempo: ripetere il comando per generarne un'altra."_s,
         {1, 7}},
        {"deleted", [this] { db.Execute(u"DELETE FROM Scadenziario WHERE [Numero progressivo] = 1"_s); },
         u"La scadenza n. 1 non è più in archivio, impossibile continuare."_s, {}},
        {"unified with another",
         [this] {
             // Unification deletes nothing: bills 1 and 8 stay, marked as cancelled, and the new
             // one takes the next number, hence 1, 8 and 9.
             metti(riga(8, u"CL"_s, u"000001"_s, u"RB"_s, 500, 0, kOggi));
             ASSERT_TRUE(Scadenze::UnificaScadenze({1, 8}, u"RB"_s, kOggi.addMonths(2)).rifiuto.isEmpty());
         },
         u"La scadenza n. 1 risulta annullata da una precedente unificazione, impossibile continuare."_s, {1, 8, 9}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Every case starts from empty tables and no messages, because the numbers and the message
        // positions checked below count from the beginning.
        prompter.clear();
        db.Execute(u"DELETE FROM [Effetti da emettere]"_s);
        db.Execute(u"DELETE FROM Scadenziario"_s);
        metti(riga(1, u"CL"_s, u"000001"_s, u"RB"_s, 1000, 0, kOggi));
        frmGestioneScadenze *f = apri();
        seleziona(f, {1});
        bool aperto = false;
        QString focus;
        forms::QuandoModale(u"frmEffetto"_s, [&](forms::Form *w) {
            auto *e = static_cast<frmEffetto *>(w);
            digita(e->txtDataScadenza, kOggi.addMonths(1).toString(u"ddMMyyyy"_s));
            esci(e->txtDataScadenza);
            // The order matters: the command has already accepted the bill and opened the editor,
            // so a change made at this point can be caught only by the check at the save.
            c.altrove();
            clicca(e->cmdOk);
            // Visibility and focus are read between OK and Cancel. The Cancel is needed in any
            // case, since a refused save keeps the editor open and the click that opened it would
            // never return.
            aperto = e->isVisible();
            focus = fuoco();
            clicca(e->cmdAnnulla);
        });
        clicca(f->cmdInsoluta);
        EXPECT_TRUE(Messaggio(prompter, 0, c.messaggio, forms::vbExclamation, u"Gestione Scadenze"_s));
        EXPECT_TRUE(aperto);
        EXPECT_EQ(focus, u"cmdOk"_s);
        QList<long> numeri;
        for (dao::Recordset rs = db.OpenRecordset(u"SELECT [Numero progressivo] FROM Scadenziario ORDER BY 1"_s);
             !rs.Eof(); rs.MoveNext())
            numeri << long(rs(u"Numero progressivo"_s).Value().toLongLong());
        EXPECT_EQ(numeri, c.numeri);
        // In the deleted case there is no bill 1 and the block is skipped; in the others the bill
        // must show no trace of the refused command.
        if (const std::optional<Scadenza> s = scadenza(1)) {
            EXPECT_EQ(s->ImportoPagato, Currency());
            EXPECT_TRUE(s->Note.isEmpty());
            EXPECT_FALSE(s->Insoluto);
        }
        // The window does not reload what the other station wrote: it still lists its single row
        // and the same total.
        EXPECT_EQ(f->Modello().rowCount(), 1);
        EXPECT_EQ(f->txtTotaleAttive->text(), u"1.000,00"_s);
        f->Unload();
    }
}

// "Insoluta" on each state of a bank receipt: an ordinary one and one a
// unification wrote open the editor of the new bill, which is still to
// present ("Emesso/Stampato" and "Generato da insoluto" greyed); one a
// unification cancelled (it asks nothing: its replacement does) and one
// waiting in a list are refused in words, and nothing opens or changes.
TEST_F(Scadenzario, InsolutaSuOgniStatoDiUnEffetto)
{
    // The flag is 0 for an ordinary bill, 1 for one written by a unification and 2 for one
    // cancelled by it. An empty refusal means that the editor has to open.
    const struct {
        const char *nome;
        int flag;
        bool inDistinta;
        QString rifiuto;
    } casi[] = {
        {"ordinary", 0, false, {}},
        {"made by a unification", 1, false, {}},
        {"cancelled by a unification", 2, false,
         u"La scadenza n. 1 risulta annullata da una precedente unificazione, impossibile continuare."_s},
        {"in a list", 0, true,
         u"L'effetto n. 1 è nella distinta n. 1 del 01/07/2025 (banca 03069/01600), non ancora emessa: impossibile "
         "dichiararlo insoluto.\rPer toglierlo dalla distinta togliere la spunta \"Presentato in distinta\" nella "
         "scadenza."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        prompter.clear();
        db.Execute(u"DELETE FROM [Effetti da emettere]"_s);
        db.Execute(u"DELETE FROM Scadenziario"_s);
        Scadenza s = riga(1, u"CL"_s, u"000001"_s, u"RB"_s, 1000, 0, kOggi);
        s.FlagUnificata = c.flag;
        metti(s);
        // The list is made after the bill is stored, as it refers to it by number, and before the
        // window loads it.
        if (c.inDistinta)
            Scadenze::ConfermaDistinte({{1, u"03069"_s, u"01600"_s, 1, u"RB"_s, u"2 - S.B.F."_s}}, QDate(2025, 7, 1));
        frmGestioneScadenze *f = apri();
        seleziona(f, {1});
        // The two check boxes start as enabled, so finding them greyed proves that the handler ran
        // and read them from the editor.
        bool aperto = false, emesso = true, insoluto = true;
        forms::QuandoModale(u"frmEffetto"_s, [&](forms::Form *w) {
            auto *e = static_cast<frmEffetto *>(w);
            aperto = true;
            emesso = e->chkEffEmesso->isEnabled();
            insoluto = e->chkEffInsoluto->isEnabled();
            clicca(e->cmdAnnulla);
        });
        clicca(f->cmdInsoluta);
        EXPECT_EQ(aperto, c.rifiuto.isEmpty());
        if (c.rifiuto.isEmpty()) {
            EXPECT_FALSE(emesso);
            EXPECT_FALSE(insoluto);
            EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u" | "_s).toStdString();
        } else {
            EXPECT_TRUE(Messaggio(prompter, 0, c.rifiuto, forms::vbExclamation, u"Gestione Scadenze"_s));
        }
        EXPECT_EQ(righe(u"Scadenziario"_s), 1);
        EXPECT_EQ(scadenza(1)->ImportoPagato, Currency());
        EXPECT_EQ(scadenza(1)->FlagUnificata, c.flag);
        f->Unload();
    }
}

TEST_F(Scadenzario, DuplicaUgualeInOgniCampo)
{
    Scadenza s = riga(1, u"CL"_s, u"000001"_s, u"RD"_s, 1000, 0, kOggi);
    s.Note = u"nota"_s;
    metti(s);
    frmGestioneScadenze *f = duplica(1);
    // The copy takes the number after the original's. If it is missing, the messages shown by the
    // program are printed, as they usually tell why the save was refused.
    ASSERT_TRUE(scadenza(2)) << prompter.prompts().join(u" | "_s).toStdString();
    Scadenza copia = *scadenza(2), originale = *scadenza(1);
    copia.NumeroProgressivo = originale.NumeroProgressivo;
    EXPECT_EQ(copia.ImportoScadenza, originale.ImportoScadenza);
    EXPECT_EQ(copia.DataScadenza, originale.DataScadenza);
    EXPECT_EQ(copia.CodiceCliente, originale.CodiceCliente);
    EXPECT_EQ(copia.Note, originale.Note);
    EXPECT_EQ(copia.NumeroDocumento, originale.NumeroDocumento);
    EXPECT_EQ(f->Modello().rowCount(), 2);
}

// "Duplica" of a bill that a presentation list holds, emitted or not, or of
// a remittance already printed: the copy is a bill no list holds, still to
// present and to emit, its presentation data empty; a bank bill outside a
// list unpaid. A list takes it, the ledger counts it among the receipts to
// present. Every other field is the original's.
TEST_F(Scadenzario, DuplicaDiUnEffettoPresentatoNonPresentatoNeEmesso)
{
    // `pagatoCopia` differs from `pagato` in the closed receipt only: its 1000 was paid through
    // the list, and a copy that belongs to no list must start open.
    const struct {
        const char *caso, *tipo;
        bool emesso;
        double pagato, pagatoCopia;
    } casi[] = {
        {"ricevuta in distinta", "RB", false, 0, 0},
        {"ricevuta emessa e chiusa", "RB", true, 1000, 0},
        {"rimessa diretta stampata", "RD", true, 0, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        db.Execute(u"DELETE FROM Scadenziario"_s);
        Scadenza s = riga(1, u"CL"_s, u"000001"_s, QString::fromLatin1(c.tipo), 1000, c.pagato, kOggi);
        s.Note = u"nota"_s;
        // Only the bank receipts are put in a list and get presentation data; the direct
        // remittance is just marked as emitted.
        s.Distinta = QString::fromLatin1(c.tipo) == u"RB"_s;
        if (s.Distinta) {
            s.TipoPresentazione = u"SB"_s;
            s.CodiceBancaPresentazione = u"00001"_s;
            s.CodiceAgenziaPresentazione = u"00001"_s;
            s.DataPresentazione = kOggi;
            s.ProgressivoDistinta = 7;
            if (c.pagato != 0)
                s.DataPagamento = kOggi;
        }
        s.Emesso = c.emesso;
        metti(s);
        frmGestioneScadenze *f = duplica(1);
        ASSERT_TRUE(scadenza(2)) << prompter.prompts().join(u" | "_s).toStdString();
        const Scadenza copia = *scadenza(2), originale = *scadenza(1);
        EXPECT_FALSE(copia.Distinta);
        EXPECT_FALSE(copia.Emesso);
        EXPECT_FALSE(copia.ProgressivoDistinta);
        EXPECT_TRUE(copia.TipoPresentazione.isEmpty());
        EXPECT_TRUE(copia.CodiceBancaPresentazione.isEmpty());
        EXPECT_FALSE(copia.DataPresentazione.isValid());
        EXPECT_EQ(copia.ImportoPagato, Currency(c.pagatoCopia));
        EXPECT_EQ(copia.ImportoScadenza, originale.ImportoScadenza);
        EXPECT_EQ(copia.DataScadenza, originale.DataScadenza);
        EXPECT_EQ(copia.Note, originale.Note);
        // The original as it was.
        EXPECT_EQ(originale.Distinta, s.Distinta);
        EXPECT_EQ(originale.Emesso, c.emesso);
        EXPECT_EQ(originale.ProgressivoDistinta, s.ProgressivoDistinta);
        if (QString::fromLatin1(c.tipo) == u"RB"_s) {
            // Asks which receipts a new list could take. The original already belongs to one, so
            // the copy, number 2, has to be the only one offered.
            QList<long> offerti;
            for (const Scadenze::EffettoSelezionabile &e : Scadenze::EffettiSelezionabili(u"RB"_s, {}, {}))
                offerti << e.numero;
            EXPECT_EQ(offerti, QList<long>{2});
            // The counter leaves out emitted receipts but not those merely waiting in a list:
            // original and copy make 2 when the original is not emitted, otherwise the copy alone
            // makes 1.
            EXPECT_EQ(f->txtNumeroRB->text().trimmed(), c.emesso ? u"1"_s : u"2"_s);
        }
        f->Unload();
    }
}

TEST_F(Scadenzario, CopiaDueRighe)
{
    metti(riga(1, u"CL"_s, u"000001"_s, u"RB"_s, 1000, 0, QDate(2025, 3, 1)));
    metti(riga(2, u"FO"_s, u"000002"_s, u"RD"_s, -5, 0, QDate(2025, 4, 1)));
    frmGestioneScadenze *f = apri();
    seleziona(f, {1, 2});
    clicca(f->cmdCopia);
    const QString copiato = QApplication::clipboard()->text();
    // Rows are separated by a carriage return and cells by tabs, with no separator after the last
    // row, so two rows split into exactly two pieces.
    const QStringList righe = copiato.split(u'\r');
    ASSERT_EQ(righe.size(), 2);
    EXPECT_TRUE(righe[0].startsWith(u"RB\tCL\t000001\tDitta 000001\t01/03/2025\t"_s)) << righe[0].toStdString();
    EXPECT_TRUE(righe[1].endsWith(u"\t2"_s));
    // Fifteen tabs make sixteen cells, columns 0 to 15; the progressive number is the last, which
    // is why the second row ends with its 2.
    EXPECT_EQ(righe[0].count(u'\t'), 15);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Le celle selezionate sono state copiate nella clipboard"_s,
                          forms::vbExclamation, u"Gestione Scadenze"_s));
}

// The list's frame and grid follow a wide window and stop at their design
// width in a narrow one, where the background panel scrolls.
TEST_F(Scadenzario, LarghezzeDellaListaSeguonoLaFinestra)
{
    // Widths are in units of fifteen to the pixel. The frame takes the given width less 505 and
    // the grid less 750, but not below 9255 and 9135: 9435 would give 8930 and 8685, so the
    // minimums apply, while 12000 gives 11495 and 11250.
    EXPECT_EQ(frmGestioneScadenze::Larghezze(9435), std::make_pair(9255, 9135));
    EXPECT_EQ(frmGestioneScadenze::Larghezze(12000), std::make_pair(11495, 11250));
    frmGestioneScadenze *f = apri();
    f->resize(1200, 600);
    QApplication::processEvents();
    // 1200 pixels are 18000 units; less 100 and 505 that is 17395, or 1159 whole pixels. The grid
    // comes to 17150, or 1143.
    EXPECT_EQ(f->fraScadenze->width(), (1200 * 15 - 100 - 505) / 15);
    EXPECT_EQ(f->vsScadenze->width(), (1200 * 15 - 100 - 750) / 15);
    f->resize(500, 600);
    QApplication::processEvents();
    // At 500 pixels the frame stops at 9255 / 15 = 617, wider than the window, so the content has
    // to be wider than the viewport for the panel to scroll.
    EXPECT_EQ(f->fraScadenze->width(), 9255 / 15);
    EXPECT_GT(f->vsSfondo->widget()->width(), f->vsSfondo->viewport()->width());
}

// A row written in place of another keeps its place; a new one goes last.
TEST_F(Scadenzario, RigoGrigliaAlSuoPosto)
{
    metti(riga(1, u"CL"_s, u"000001"_s, u"RB"_s, 1000, 0, kOggi));
    metti(riga(2, u"CL"_s, u"000001"_s, u"RB"_s, 200, 0, kOggi));
    frmGestioneScadenze *f = apri();
    // Given a position, the row is written over the one there; the next call, without a position,
    // appends. The list goes from 1, 2 to 7, 2, 8.
    f->Aggiungi_rigo_griglia(riga(7, u"FO"_s, u"000002"_s, u"RD"_s, -5, 0, kOggi), 0, true);
    f->Aggiungi_rigo_griglia(riga(8, u"FO"_s, u"000002"_s, u"RD"_s, -6, 0, kOggi));
    ASSERT_EQ(f->Modello().rowCount(), 3);
    EXPECT_EQ(f->Modello().Numero(0), 7);
    EXPECT_EQ(f->Modello().Numero(2), 8);
    EXPECT_EQ(f->vsScadenze->selectionModel()->selectedRows().size(), 1);
    // The row written in place ends up as the single selected one, and appending another
    // afterwards does not move the selection.
    EXPECT_EQ(f->vsScadenze->selectionModel()->selectedRows().first().row(), 0);
}

} // namespace

// --- Unification

namespace {

// Fixture for merging several maturities into one. The command asks for confirmation and then
// opens a window for the new due date, so a test queues the answer and registers the handler
// before clicking.
class Unificazione : public Scadenzario {
protected:
    // Makes maturities that agree in customer, type, bank, branch and currency, which is what
    // allows them to be unified; a test that wants a refusal changes one of these or a state.
    Scadenza pari(long numero, double importo, double pagato, long documento)
    {
        Scadenza s = riga(numero, u"CL"_s, u"000001"_s, u"RB"_s, importo, pagato, kOggi);
        s.CodiceBanca = u"03069"_s;
        s.CodiceAgenzia = u"01600"_s;
        s.NumeroDocumento = documento;
        return s;
    }
    // Registers the reply to the date window for the next time it opens, so it is called before
    // each click on the command.
    void conData()
    {
        forms::QuandoModale(u"frmUnificaScadenze"_s, [](forms::Form *w) {
            auto *d = static_cast<frmUnificaScadenze *>(w);
            digita(d->txtDataScadenza, u"31122026"_s);
            clicca(d->cmdOk);
        });
    }
};

TEST_F(Unificazione, Rifiuti)
{
    // These refusals are checked on rows in memory, without table or window. `ritocca` gets both
    // rows, because some cases turn on which of the two is at fault and some on a difference
    // between them.
    struct Caso {
        const char *nome;
        std::function<void(Scadenza &, Scadenza &)> ritocca;
        const char *messaggio;
    } casi[] = {
        {"pagata", [](Scadenza &, Scadenza &b) { b.ImportoPagato = b.ImportoScadenza; },
         "Almeno una scadenza risulta totalmente pagata, impossibile continuare."},
        {"in distinta", [](Scadenza &a, Scadenza &) { a.Distinta = true; },
         "Almeno una scadenza risulta già presentata in distinta, impossibile continuare."},
        {"emessa", [](Scadenza &a, Scadenza &) { a.Emesso = true; },
         "Almeno una scadenza risulta essere un effetto già emesso, impossibile continuare."},
        {"sospesa", [](Scadenza &a, Scadenza &) { a.Sospeso = true; },
         "Almeno una scadenza risulta sospesa, impossibile continuare."},
        {"contabilizzata", [](Scadenza &a, Scadenza &) { a.Contabilizzato = true; },
         "Almeno una scadenza risulta già contabilizzata, impossibile continuare."},
        {"annullata", [](Scadenza &a, Scadenza &) { a.FlagUnificata = 2; },
         "Almeno una scadenza risulta annullata da una precedente unificazione, impossibile continuare."},
        {"prima condizione della prima riga", [](Scadenza &a, Scadenza &b) { a.Sospeso = true; a.Emesso = true; b.Distinta = true; },
         "Almeno una scadenza risulta essere un effetto già emesso, impossibile continuare."},
        {"altra agenzia", [](Scadenza &, Scadenza &b) { b.CodiceAgenzia = u"01601"_s; },
         "Le scadenze selezionate non hanno dati di testata comuni quindi non sono unificabili."},
        {"altra valuta", [](Scadenza &, Scadenza &b) { b.CodiceValuta = u"02"_s; },
         "Le scadenze selezionate non hanno dati di testata comuni quindi non sono unificabili."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Scadenza a = pari(1, 400, 0, 1), b = pari(2, 200, 0, 2);
        c.ritocca(a, b);
        EXPECT_EQ(Scadenze::RifiutoUnificazione({a, b}), QString::fromUtf8(c.messaggio));
    }
    // A part payment is no obstacle, as only a fully paid maturity is refused; an empty text means
    // that the unification may go ahead.
    EXPECT_EQ(Scadenze::RifiutoUnificazione({pari(1, 400, 100, 1), pari(2, 200, 0, 2)}), QString());
}

TEST_F(Unificazione, SommaDegliAperti)
{
    metti(pari(1, 400, 100, 1001));
    metti(pari(2, 200, 0, 1002));
    frmGestioneScadenze *f = apri();
    const QString attive = f->txtTotaleAttive->text();
    seleziona(f, {1, 2});
    conData();
    prompter.answer(forms::vbYes);
    clicca(f->cmdUnifica);
    ASSERT_TRUE(scadenza(3)) << prompter.prompts().join(u" | "_s).toStdString();
    const Scadenza n = *scadenza(3);
    // What is still open is added, not the original amounts: 400 - 100 + 200 = 500. The new bill
    // starts with nothing paid.
    EXPECT_EQ(n.ImportoScadenza, Currency(500));
    EXPECT_EQ(n.ImportoPagato, Currency());
    EXPECT_EQ(n.FlagUnificata, 1);
    // Each document number is followed by a comma and a space, the last one included.
    EXPECT_EQ(n.Descrizione, u"FAT. 1001, 1002, "_s);
    EXPECT_EQ(n.DataScadenza, QDate(2026, 12, 31));
    EXPECT_EQ(n.TipoEffetto, u"RB"_s);
    EXPECT_EQ(scadenza(1)->FlagUnificata, 2);
    EXPECT_EQ(scadenza(2)->FlagUnificata, 2);
    // Column 14 marks the unification: "A" on the rows it cancelled, "x" on the row it made.
    EXPECT_EQ(f->Modello().Testo(rigaDi(f, 1), 14), u"A"_s);
    EXPECT_EQ(f->Modello().Testo(rigaDi(f, 3), 14), u"x"_s);
    // Cancelled rows no longer count and the new one stands for their 300 + 200, so the total must
    // not move.
    EXPECT_EQ(f->txtTotaleAttive->text(), attive);
}

TEST_F(Unificazione, QuattroDocumentiTagliati)
{
    for (long i = 1; i <= 4; ++i)
        metti(pari(i, 100, 0, 1000 + i));
    frmGestioneScadenze *f = apri();
    seleziona(f, {1, 2, 3, 4});
    conData();
    prompter.answer(forms::vbYes);
    clicca(f->cmdUnifica);
    ASSERT_TRUE(scadenza(5));
    EXPECT_EQ(scadenza(5)->Descrizione, u"FAT. 1001, 1002, 100"_s);   // cut inside the third number
    // The whole text would take 5 + 4 × 6 = 29 characters, but the description holds 20: 5 for the
    // prefix, 6 for each of the first two numbers, 3 left for the third.
    EXPECT_EQ(scadenza(5)->Descrizione.size(), 20);
}

TEST_F(Unificazione, ChiudiEUnaRigaSola)
{
    metti(pari(1, 400, 0, 1));
    metti(pari(2, 200, 0, 2));
    frmGestioneScadenze *f = apri();
    seleziona(f, {1});
    // With one row selected the request to select rows is the first message, before any
    // confirmation.
    clicca(f->cmdUnifica);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Selezionare le righe delle scadenze da unificare."_s, forms::vbExclamation,
                          u"Gestione Scadenze"_s));
    seleziona(f, {1, 2});
    forms::QuandoModale(u"frmUnificaScadenze"_s, [](forms::Form *w) {
        clicca(static_cast<frmUnificaScadenze *>(w)->cmdChiudi);
    });
    // The confirmation is given and the date window then closed without OK, so this checks that
    // the second step alone is enough to give up.
    prompter.answer(forms::vbYes);
    clicca(f->cmdUnifica);
    EXPECT_EQ(righe(u"Scadenziario"_s), 2);
    EXPECT_EQ(scadenza(1)->FlagUnificata, 0);
}

// Another station deletes both selected maturities while the data window is
// open: OK says they are no longer on file, writes nothing and adds no row
// to the ledger, whose totals stay. Pressed again on the rows it still
// shows, the command says the same before the data window.
TEST_F(Unificazione, CancellateNelFrattempo)
{
    metti(pari(1, 400, 0, 1001));
    metti(pari(2, 200, 0, 1002));
    SalvataggioAltrove cancella(QStringList{u"DELETE FROM Scadenziario WHERE [Numero progressivo] IN (1, 2)"_s});
    // Taken again from the context once the helper exists, so that the test reads through the same
    // database as the window.
    db = FunzioniComuni::Contesto().DbAzienda;
    frmGestioneScadenze *f = apri();
    const QString attive = f->txtTotaleAttive->text();
    const QString kNonInArchivio = u"Le scadenze selezionate non sono più in archivio, impossibile continuare."_s;
    seleziona(f, {1, 2});
    forms::QuandoModale(u"frmUnificaScadenze"_s, [&](forms::Form *w) {
        auto *d = static_cast<frmUnificaScadenze *>(w);
        digita(d->txtDataScadenza, u"31122026"_s);
        // Runs after the date is typed and before OK, when the command has already found both rows
        // on file.
        EXPECT_GE(cancella.esegui(), 0) << "the other station's delete";
        clicca(d->cmdOk);
    });
    prompter.answer(forms::vbYes);
    clicca(f->cmdUnifica);
    // Drops a handler the command may not have used, so that it cannot answer a dialog opened
    // later.
    forms::AnnullaQuandoModale();
    // The confirmation question and the refusal, nothing else.
    ASSERT_EQ(prompter.shown.size(), 2) << prompter.prompts().join(u" | "_s).toStdString();
    EXPECT_TRUE(Messaggio(prompter, 1, kNonInArchivio, forms::vbExclamation, u"Gestione Scadenze"_s));
    EXPECT_EQ(righe(u"Scadenziario"_s), 0);
    EXPECT_EQ(f->Modello().rowCount(), 2);
    EXPECT_EQ(f->Modello().Testo(rigaDi(f, 1), 14), QString());
    EXPECT_EQ(f->txtTotaleAttive->text(), attive);

    bool aperta = false;
    // The window is not expected this time. The handler records it if it does open and closes it,
    // so that a wrong behaviour fails the test instead of blocking it.
    forms::QuandoModale(u"frmUnificaScadenze"_s, [&aperta](forms::Form *w) {
        aperta = true;
        w->Unload();
    });
    // Restarts the message positions, so that the second attempt again has the question at 0 and
    // the refusal at 1.
    prompter.clear();
    prompter.answer(forms::vbYes);
    seleziona(f, {1, 2});
    clicca(f->cmdUnifica);
    forms::AnnullaQuandoModale();
    EXPECT_FALSE(aperta);
    ASSERT_EQ(prompter.shown.size(), 2) << prompter.prompts().join(u" | "_s).toStdString();
    EXPECT_TRUE(Messaggio(prompter, 1, kNonInArchivio, forms::vbExclamation, u"Gestione Scadenze"_s));
    EXPECT_EQ(f->Modello().rowCount(), 2);
}

TEST_F(Unificazione, GuastoDopoIlPrimoFlag)
{
    metti(pari(1, 400, 0, 1));
    metti(pari(2, 200, 0, 2));
    frmGestioneScadenze *f = apri();
    const QString attive = f->txtTotaleAttive->text();
    seleziona(f, {1, 2});
    conData();
    prompter.answer(forms::vbYes);
    // Makes the unification fail with a database error in the middle of its writing. What was
    // already written must be undone: both flags back to 0, no new row, list and total as before.
    Scadenze::PrimaDiScrivereUnificazione = [] { throw dao::DaoError(3022, u"guasto"_s); };
    clicca(f->cmdUnifica);
    // The hook is global, so it has to be removed before any other test unifies.
    Scadenze::PrimaDiScrivereUnificazione = nullptr;
    EXPECT_EQ(righe(u"Scadenziario"_s), 2);
    EXPECT_EQ(scadenza(1)->FlagUnificata, 0);
    EXPECT_EQ(f->Modello().Testo(rigaDi(f, 1), 14), QString());
    EXPECT_EQ(f->Modello().rowCount(), 2);
    EXPECT_EQ(f->txtTotaleAttive->text(), attive);
    EXPECT_TRUE(prompter.shown.last().prompt.startsWith(u"Errore non gestito. Codice: 3022"_s));
}

} // namespace

// A maturity made by keyboard alone: the list is one stop of Tab, Alt+N
// opens the editor, Tab walks it, Enter saves; Alt+P pays the new maturity.
TEST_F(Scadenzario, UnaScadenzaFattaDaTastiera)
{
    metti(riga(1, u"CL"_s, u"000001"_s, u"RD"_s, 1000, 0, kOggi));
    metti(riga(2, u"CL"_s, u"000001"_s, u"RD"_s, 500, 0, kOggi));
    frmGestioneScadenze *f = apri();
    f->vsScadenze->setFocus();
    f->vsScadenze->setCurrentIndex(f->Modello().index(0, 0));
    // A table view normally uses Tab to move to the next cell. Here the key must leave the list,
    // with the current cell still where it was.
    QTest::keyClick(f->vsScadenze, Qt::Key_Tab);
    EXPECT_FALSE(f->vsScadenze->hasFocus()) << "Tab walked into the next cell";
    EXPECT_EQ(f->vsScadenze->currentIndex().row(), 0);
    EXPECT_EQ(f->vsScadenze->currentIndex().column(), 0);

    // Tab until the field, then its keys.
    const auto scrivi = [](frmEffetto *e, QWidget *campo, const QString &testo) {
        // Stops at the field or at a widget inside it, since a composite field gives the focus to
        // a child. The limit of 40 steps ends the search when Tab never gets there.
        for (int i = 0; i < 40 && QApplication::focusWidget() != campo && !campo->isAncestorOf(QApplication::focusWidget()); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        ASSERT_TRUE(QApplication::focusWidget() == campo || campo->isAncestorOf(QApplication::focusWidget()))
            << campo->objectName() << " not reached from " << e->focusWidget()->objectName();
        QTest::keyClicks(QApplication::focusWidget(), testo);
    };
    bool aperto = false;
    forms::QuandoModale(u"frmEffetto"_s, [&](forms::Form *w) {
        auto *e = static_cast<frmEffetto *>(w);
        aperto = true;
        QApplication::processEvents();
        scrivi(e, e->txtCodiceCliente, u"1"_s);
        scrivi(e, e->txtNumeroDocumento, u"77"_s);
        scrivi(e, e->txtDataDocumento, u"31012025"_s);
        scrivi(e, e->txtImportoDocumento, u"250"_s);
        scrivi(e, e->txtDataScadenza, u"28022025"_s);
        scrivi(e, e->txtImportoScadenza, u"250"_s);
        // With no text to type, this only walks to the OK button, which the Enter that follows
        // then presses.
        scrivi(e, e->cmdOk, QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        // A refused save would leave the editor open and the key press that opened it waiting for
        // ever; unloading it turns that into a failure that shows the messages.
        if (forms::TrovaForm(u"frmEffetto"_s)) {
            ADD_FAILURE() << "the editor is still open: " << prompter.prompts().join(u" | "_s).toStdString();
            e->Unload();
        }
    });
    // Sent to whichever widget Tab led to, so the shortcut has to work from outside the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_TRUE(aperto);
    EXPECT_EQ(righe(u"Scadenziario"_s), 3) << prompter.prompts().join(u" | "_s);
    EXPECT_EQ(f->Modello().rowCount(), 3);
    std::optional<Scadenza> nuova;
    // The new maturity is found by its document number, 77, without assuming its progressive
    // number, known only to be above the 2 already stored.
    for (long n = 3; n < 100 && !nuova; ++n)
        if (auto s = scadenza(n); s && s->NumeroDocumento == 77)
            nuova = s;
    ASSERT_TRUE(nuova);
    EXPECT_EQ(nuova->CodiceCliente, u"000001"_s);
    EXPECT_EQ(nuova->ImportoScadenza, Currency(250));
    EXPECT_EQ(nuova->DataScadenza, QDate(2025, 2, 28));

    // Alt+P pays the maturity the list stands on.
    seleziona(f, {nuova->NumeroProgressivo});
    f->window()->activateWindow();   // as the window manager does when the editor closes
    QApplication::processEvents();
    f->vsScadenze->setFocus();
    QTest::keyClick(f->vsScadenze, Qt::Key_P, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(scadenza(nuova->NumeroProgressivo)->ImportoPagato, Currency(250)) << prompter.prompts().join(u" | "_s);
}

// Bills of one foreign currency printed at different rates, unified from the
// ledger: the new bill asks what they asked, at a rate that keeps it in the
// account currency as each converted at its own, so that the counterparty's
// open balance, the ledger's balance and its receivables and payables
// together, the bills to present and the statement's balance stay as they
// were. The first bill's rate stands when it already keeps them (one rate,
// no rounding between them); no rate keeps a sum of nothing in the currency
// against something in the account currency: refused, nothing written.
TEST_F(Unificazione, BillsAtOtherRatesKeepEveryBalance)
{
    // The rate says how many units make one of the account currency, so a bill is worth its open
    // amount divided by `cambio`.
    struct Bill {
        double importo, pagato, cambio;
    };
    // In the yen case 666.67 + 651.53 = 1318.20 for 210760 yen, a rate near 159.88. With the
    // credit note, 625 - 261.44 = 363.56 for 63398 yen needs about 174.38, outside both original
    // rates. Even equal rates may not do: 100 yen at 150 is 0.67, twice 1.34, while 200 yen is
    // 1.33. 300 and 150 give 2 + 1 = 3, so 150 stands.
    struct Caso {
        const char *nome;
        QString valuta;
        Bill a, b;
        double cambioNuovo;   // 0: one the sums make, not the first bill's
    } casi[] = {
        {"yen at 150 and 170", u"06"_s, {100000, 0, 150}, {110760, 0, 170}, 0},
        {"dollars at 1,20 and 0,95, the first partly paid", u"03"_s, {1000, 250, 1.20}, {615.37, 0, 0.95}, 0},
        {"yen invoice at 160 and credit note at 140", u"06"_s, {100000, 0, 160}, {-36602, 0, 140}, 0},
        {"yen at one rate whose conversions round apart", u"06"_s, {100, 0, 150}, {100, 0, 150}, 0},
        {"yen at one rate that keeps them", u"06"_s, {300, 0, 150}, {150, 0, 150}, 150},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        db.Execute(u"DELETE FROM Scadenziario"_s);
        prompter.clear();
        int n = 0;
        for (const Bill &b : {c.a, c.b}) {
            ++n;
            Scadenza s = pari(n, b.importo, b.pagato, 1000 + n);
            s.CodiceValuta = c.valuta;
            s.Cambio = b.cambio;
            metti(s);
        }
        // The same debt seen by separate routes: the open balance and the statement are calculated
        // outside the window, the other figures are read from its fields.
        struct Saldi {
            Currency aperto, statement;
            QString saldo, attivePiuPassive, ricevute;
        };
        frmGestioneScadenze *f = apri();
        const auto saldi = [&] {
            const auto importo = [](const QLineEdit *t) { return ModFormattazioneCampi::ConvertiNumero(t->text()); };
            // Receivables and payables are added before comparing because a merge of an invoice
            // and a credit note may change how the amount is split between the two.
            return Saldi{FunzioniComuni::SaldoScadenze(u"000001"_s, u"C"_s),
                         EstrattoConto::CaricaEstrattoConto({u"CL"_s, u"000001"_s}).Saldo, f->txtSaldoScadenze->text(),
                         QString::number(importo(f->txtTotaleAttive) + importo(f->txtTotalePassive), 'f', 2),
                         f->txtTotaleRB->text()};
        };
        const Saldi prima = saldi();
        seleziona(f, {1, 2});
        conData();
        prompter.answer(forms::vbYes);
        clicca(f->cmdUnifica);
        ASSERT_TRUE(scadenza(3)) << prompter.prompts().join(u" | "_s).toStdString();
        const Scadenza nuova = *scadenza(3);
        // Only the first bill is ever partly paid in these cases, so its payment is the only one
        // taken off: 1000 - 250 + 615.37 = 1365.37.
        EXPECT_EQ(nuova.ImportoScadenza, Currency(c.a.importo - c.a.pagato + c.b.importo));
        EXPECT_EQ(nuova.CodiceValuta, c.valuta);
        // Where the rate has to be worked out, the balances compared below judge it; a fixed value
        // is expected only when the first bill's rate is kept.
        if (c.cambioNuovo != 0) {
            EXPECT_EQ(nuova.Cambio, c.cambioNuovo);
        }
        const Saldi dopo = saldi();
        EXPECT_EQ(dopo.aperto.toDouble(), prima.aperto.toDouble());
        EXPECT_EQ(dopo.statement.toDouble(), prima.statement.toDouble());
        EXPECT_EQ(dopo.saldo, prima.saldo);
        EXPECT_EQ(dopo.attivePiuPassive, prima.attivePiuPassive);
        // Left out for the credit note, where only the overall balances are required to match.
        if (c.b.importo > 0) {
            EXPECT_EQ(dopo.ricevute, prima.ricevute);
        }
        // Loaded again, the ledger gives what the command left.
        frmGestioneScadenze *g = apri();
        EXPECT_EQ(g->txtSaldoScadenze->text(), prima.saldo);
        f->Unload();
        g->Unload();
    }

    // Nothing left in yen against 6,25 euro less: no rate keeps it.
    db.Execute(u"DELETE FROM Scadenziario"_s);
    prompter.clear();
    int n = 0;
    // 7000 / 160 = 43.75 and 7000 / 140 = 50, a difference of 6.25, while the amounts in yen
    // cancel out. Zero divided by any rate is zero, so no new bill could carry the 6.25.
    for (const Bill &b : {Bill{7000, 0, 160}, Bill{-7000, 0, 140}}) {
        ++n;
        Scadenza s = pari(n, b.importo, b.pagato, 1000 + n);
        s.CodiceValuta = u"06"_s;
        s.Cambio = b.cambio;
        metti(s);
    }
    frmGestioneScadenze *f = apri();
    seleziona(f, {1, 2});
    prompter.answer(forms::vbYes);
    // The refusal is expected before the date window. Should the window open all the same, this
    // closes it so that the test goes on to fail at the message check.
    forms::QuandoModale(u"frmUnificaScadenze"_s, [](forms::Form *w) { clicca(static_cast<frmUnificaScadenze *>(w)->cmdChiudi); });
    clicca(f->cmdUnifica);
    forms::AnnullaQuandoModale();
    ASSERT_EQ(prompter.shown.size(), 2) << prompter.prompts().join(u" | "_s).toStdString();
    EXPECT_TRUE(Messaggio(prompter, 1,
                          u"Le scadenze selezionate hanno cambi diversi e nessun cambio della nuova scadenza ne manterrebbe il "
                          "controvalore, quindi non sono unificabili."_s,
                          forms::vbExclamation, u"Gestione Scadenze"_s));
    // Both bills are still there and unmarked, so the refusal came before anything was written.
    EXPECT_EQ(righe(u"Scadenziario"_s), 2);
    EXPECT_EQ(scadenza(1)->FlagUnificata, 0);
}
