// The inventory at a date: the private copy brought back to the date, the
// seven methods' totals, the summary pages and their notes, the code range,
// and the window working on the copy only.
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniValorizzazione.h"
#include "Inventario.h"
#include "fixture.h"
#include "frmInventario.h"
#include <QLineEdit>
#include "render.h"
#include "clsShowRecordset.h"
#include <QTableWidget>
#include <QTimer>

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Contesto;

namespace {

class Inventario : public MagazzinoTest {
protected:
    // A load (by default of causal 015, "CARICO GENERICO", at 3 a unit)
    // posted as the movement window does.
    static void carico(const QString &articolo, double q, const QDate &d, const QString &causale = u"015"_s, double costo = 3)
    {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
        rs.AddNew();
        rs(u"Numero"_s) = 0;
        rs(u"Numero Riga"_s) = 0;
        rs(u"Tipo documento"_s) = u"M"_s;
        rs(u"Numero Movimento"_s) = qint64(FunzioniComuni::NuovoNumeroMovimento());
        rs(u"Data Registrazione"_s) = d;
        rs(u"Causale Magazzino"_s) = causale;
        rs(u"Codice Articolo"_s) = articolo;
        rs(u"Quantità"_s) = q;
        rs(u"Moltiplicatore"_s) = 1.0;
        rs(u"Importo"_s) = vb::Currency(q * costo);
        FunzioniComuni::RegistraMovimentoMagazzino(rs, 1);
        rs.Update();
        rs.Close();
    }
    static double giacenza(const QString &a) { return FunzioniComuni::GiacenzaArticolo(a); }
    // The article lines of a summary page (after the heading's six lines).
    static QStringList righeArticoli(const PaginaStampa &p)
    {
        QStringList r;
        for (int i = 6; i < p.size(); ++i)
            if (p[i].testo.size() > 13 && !p[i].testo.startsWith(u' ') && !p[i].testo.startsWith(u'-'))
                r << p[i].testo;
        return r;
    }
};

TEST_F(Inventario, TheSameDayStaysTheNextDayIsTakenBack)
{
    const double prima = giacenza(u"VT0435TC"_s);
    carico(u"VT0435TC"_s, 10, QDate(2025, 12, 10));
    carico(u"VT0435TC"_s, 5, QDate(2025, 12, 11));
    ASSERT_DOUBLE_EQ(giacenza(u"VT0435TC"_s), prima + 15);
    forms::Form finestra(u"frmInventario"_s);
    QStringList stati;
    ASSERT_TRUE(RicalcolaSaldiComag(QDate(2025, 12, 10), finestra, [&](const QString &t, int) { stati << t; }));
    EXPECT_DOUBLE_EQ(giacenza(u"VT0435TC"_s), prima + 10);
    EXPECT_EQ(stati.first(), u"Ricalcolo dati contabili alla data specificata"_s);
    EXPECT_TRUE(stati.contains(u"Situazione al: 11/12/2025"_s));
    EXPECT_EQ(stati.last(), u"Ricalcolo completato"_s);
}

TEST_F(Inventario, TheLastTwoCostsAreThoseUpToTheDate)
{
    // Purchases from a supplier (causal 011 sets the last cost): two before the
    // date, two after it, the later ones cheaper.
    const struct {
        QDate data;
        double quantita, costo;
    } acquisti[] = {{QDate(2025, 9, 10), 60, 28.88}, {QDate(2025, 9, 20), 40, 18.40},
                    {QDate(2025, 10, 5), 30, 13.34}, {QDate(2025, 10, 15), 20, 11.22}};
    for (const auto &a : acquisti)
        carico(u"VT0435TC"_s, a.quantita, a.data, u"011"_s, a.costo);
    forms::Form finestra(u"frmInventario"_s);
    ASSERT_TRUE(RicalcolaSaldiComag(QDate(2025, 9, 30), finestra));
    const QStringList costi = TabellaTesto(u"SELECT [Ultimo costo acquisto], [Penultimo costo acquisto] FROM [Anagrafica Articoli] "
                                           "WHERE [Codice Articolo] = 'VT0435TC'"_s);
    ASSERT_EQ(costi.size(), 1);
    EXPECT_DOUBLE_EQ(costi[0].section(u'|', 0, 0).replace(u',', u'.').toDouble(), 18.40);
    EXPECT_DOUBLE_EQ(costi[0].section(u'|', 1, 1).replace(u',', u'.').toDouble(), 28.88);
    const double esistenza = giacenza(u"VT0435TC"_s);
    EXPECT_NEAR(FunzioniComuni::ValorizzaArticolo(u"VT0435TC"_s, FunzioniComuni::MaggioreUltimi2Costi).toDouble(), 28.88 * esistenza,
                0.005);
}

TEST_F(Inventario, AReversalThatFailsStopsAndTakesEverythingBack)
{
    // The reversal of the 12/12 load would take the stock value below its range.
    TestCompany::addRow(u"Contabile Articoli"_s, {{u"Codice Articolo"_s, u"ROTTO"_s}, {u"Descrizione articolo"_s, u"ROTTO"_s},
                                                  {u"Valore Carichi"_s, vb::Currency::fromRaw(-9223372036854000000LL)}});
    TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"ROTTO"_s}, {u"Descrizione articolo"_s, u"ROTTO"_s}});
    TestCompany::addRow(u"Movimenti Magazzino"_s,
                        {{u"Numero"_s, 0}, {u"Numero Riga"_s, 0}, {u"Tipo documento"_s, u"M"_s}, {u"Numero Movimento"_s, 900001},
                         {u"Data Registrazione"_s, QDate(2025, 12, 12)}, {u"Causale Magazzino"_s, u"011"_s},
                         {u"Codice Articolo"_s, u"ROTTO"_s}, {u"Quantità"_s, 1.0}, {u"Moltiplicatore"_s, 1.0},
                         {u"Importo"_s, vb::Currency(1000000)}});
    carico(u"VT0435TC"_s, 5, QDate(2025, 12, 20));
    const QStringList prima = TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s);
    forms::Form finestra(u"frmInventario"_s);
    finestra.setCaption(u"Inventario di magazzino"_s);
    EXPECT_FALSE(RicalcolaSaldiComag(QDate(2025, 12, 1), finestra));
    EXPECT_TRUE(Messaggio(prompter, int(prompter.shown.size()) - 1, u"Errore durante la generazione degli storni del 12/12/2025"_s,
                          forms::vbExclamation, u"Inventario di magazzino"_s));
    EXPECT_EQ(TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s), prima);
    EXPECT_EQ(TabellaTesto(u"SELECT [Flag Storno] FROM [Movimenti Magazzino] WHERE [Data Registrazione] > #12/01/2025#"_s),
              (QStringList{u"<Null>"_s, u"<Null>"_s}));   // no flag toggled
}

TEST_F(Inventario, TheSevenTotalsAreTheSumsOfTheValuation)
{
    // Stock records with a positive stock of articles kept in the inventory.
    std::array<double, 7> attesi{};
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Contabile Articoli].* FROM [Contabile Articoli] INNER JOIN [Anagrafica Articoli] ON "
        "[Contabile Articoli].[Codice Articolo] = [Anagrafica Articoli].[Codice Articolo] "
        "WHERE [Anagrafica Articoli].[Flag su inventario] <> False OR [Anagrafica Articoli].[Flag su inventario] IS NULL"_s,
        dao::dbOpenSnapshot);
    int articoli = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString c = rs(u"Codice Articolo"_s).Value().toString();
        if (giacenza(c) <= 0)
            continue;
        ++articoli;
        for (int i = 0; i < 7; ++i)
            attesi[i] += FunzioniComuni::ValorizzaArticolo(c, MetodiInventario()[i].numero).toDouble();
    }
    rs.Close();
    const StampaInventarioDati d = PagineInventario({});
    EXPECT_EQ(d.articoli, articoli);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(d.totali[i], attesi[i], 1e-6) << MetodiInventario()[i].codice.toStdString();
    // The totals page: heading, "TOTALI GLOBALI" and one line per method.
    const PaginaStampa &totali = d.pagine.last();
    ASSERT_EQ(totali.size(), 6 + 3 + 7);
    EXPECT_EQ(totali[7].testo, u"TOTALI GLOBALI"_s);
    EXPECT_EQ(totali[9].testo, QString(14, u' ') + u"VALORE INVENTARIALE A PREZZO MEDIO PONDERATO ................:"_s + u"   "_s
                                    + FunzioniComuni::FormattaImportoValuta(attesi[0]).rightJustified(15));
    EXPECT_TRUE(totali[15].testo.contains(u"VALORE INVENTARIALE A VALORE NORMALE"_s));
}

TEST_F(Inventario, SummaryPagesOf42LinesWithTheirNotes)
{
    FiltriInventario f;
    f.articoliZero = true;
    f.dataInventario = u"31/12/2025"_s;
    const StampaInventarioDati d = PagineInventario(f);
    ASSERT_GT(d.articoli, 42);
    ASSERT_GE(d.pagine.size(), 3);
    const PaginaStampa &p1 = d.pagine[0];
    EXPECT_EQ(p1[0].testo, QString(128, u'='));
    EXPECT_TRUE(p1[1].grassetto);
    EXPECT_TRUE(p1[1].testo.endsWith(u"Data: 31/12/2025         Pag.    1 ==="_s)) << p1[1].testo.toStdString();
    EXPECT_EQ(p1[3].testo, u"Codice        Descrizione                    Gr.Mer UM      Esistenza  Valore invent. Valore Unitario Note"_s);
    EXPECT_EQ(p1[5].testo, u"VALORIZZAZIONE SCORTE A PREZZO MEDIO DI CARICO PONDERATO"_s);
    EXPECT_EQ(p1.size(), 6 + 42 + 3);
    EXPECT_EQ(p1.last().testo, u" * = Valorizzazione articolo non valida ai fini fiscali"_s);
    // The second page opens with its heading and an empty line.
    EXPECT_TRUE(d.pagine[1][1].testo.endsWith(u"Pag.    2 ==="_s));
    EXPECT_EQ(d.pagine[1][6].testo, QString());
    // Articles with no stock carry the note; every line has 128 columns at most.
    int note = 0;
    for (const PaginaStampa &p : d.pagine)
        for (const RigaStampa &r : p) {
            EXPECT_LE(r.testo.size(), 128);
            if (r.testo.size() > 100 && r.testo.mid(102).startsWith(u" * "_s))
                ++note;
        }
    EXPECT_GT(note, 0);
    // Without marks: neither notes nor the closing lines.
    f.senzaSegnalazioni = true;
    const StampaInventarioDati s = PagineInventario(f);
    EXPECT_EQ(s.pagine[0].size(), 6 + 42);
    for (const PaginaStampa &p : s.pagine)
        for (const RigaStampa &r : p)
            EXPECT_FALSE(r.testo.contains(u" * "_s)) << r.testo.toStdString();
}

TEST_F(Inventario, AnEmptyToCodeIsOpen)
{
    FiltriInventario f;
    f.articoliZero = true;
    f.daCodice = u"P"_s;
    QStringList codici;
    for (const PaginaStampa &p : PagineInventario(f).pagine)
        for (const QString &r : righeArticoli(p))
            codici << r.left(13).trimmed();
    codici.removeAll(u"TOTALI GLOBAL"_s);
    ASSERT_FALSE(codici.isEmpty());
    for (const QString &c : codici)
        EXPECT_GE(c, u"P"_s);
    const QStringList tutti = TabellaTesto(u"SELECT [Codice Articolo] FROM [Anagrafica Articoli] WHERE [Codice Articolo] >= 'P' "
                                           "ORDER BY [Codice Articolo]"_s);
    EXPECT_EQ(codici, tutti);
}

TEST_F(Inventario, TheWindowWorksOnTheCopyAndLocksTheDate)
{
    carico(u"VT0435TC"_s, 7, QDate(2026, 1, 10));
    const QStringList prima = TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s);
    auto *f = dynamic_cast<frmInventario *>(forms::CreaFinestra(u"frmInventario"_s));
    ASSERT_TRUE(f);
    f->Load();
    EXPECT_NE(QFileInfo(Contesto().DbAzienda.Name()).absoluteFilePath(), QFileInfo(Contesto().FileArchivioAzienda).absoluteFilePath());
    // No date: refused, nothing computed.
    f->txtDataInventario->setText(u"__/__/____"_s);
    clicca(f->cmdStampa);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Data obbligatoria!"_s);
    EXPECT_EQ(prompter.shown[0].style, forms::vbOKOnly);
    EXPECT_TRUE(f->txtDataInventario->isEnabled());
    // A to-code lower than the from-code is refused after the date is fixed.
    f->txtDataInventario->setText(u"31/12/2025"_s);
    f->txtDaCodiceArticolo->setText(u"Z"_s);
    f->txtACodiceArticolo->setText(u"A"_s);
    clicca(f->cmdStampa);
    EXPECT_TRUE(Messaggio(prompter, 1, u"Valore inferiore al precedente!"_s, forms::vbExclamation,
                          u"Inventario di magazzino - a codice articolo"_s));
    EXPECT_FALSE(f->txtDataInventario->isEnabled());
    // The copy is at the date: the 2026 load is taken back there.
    EXPECT_NE(TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s), prima);
    // The print of the range to the printer.
    f->txtDaCodiceArticolo->setText(u"A"_s);
    f->txtACodiceArticolo->clear();
    {
        Copione copione;
        copione.poi(allaStampante());
        clicca(f->cmdStampa);
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    EXPECT_GE(stampante.stampe[0].documento.pageCount(), 2);
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(stampante.stampe[0].documento, QCoreApplication::applicationDirPath() + u"/inventario.pdf"_s);
    // The view: the list of the work table with its total, closed by the user.
    QString testo;
    int righe = 0;
    QTimer::singleShot(0, [&] {
        for (forms::Form *w : forms::Forms())
            if (auto *e = dynamic_cast<frmShowRecordset *>(w)) {
                testo = e->Testo();
                righe = e->grdElenco->rowCount();
                e->cmdChiudi_Click();
            }
    });
    f->txtDaCodiceArticolo->clear();
    clicca(f->cmdVisualizza);
    EXPECT_TRUE(testo.startsWith(u"Valore inventariale totale: "_s)) << testo.toStdString();
    EXPECT_GT(righe, 0);
    f->Unload();
    QApplication::processEvents();
    EXPECT_EQ(QFileInfo(Contesto().DbAzienda.Name()).absoluteFilePath(), QFileInfo(Contesto().FileArchivioAzienda).absoluteFilePath());
    EXPECT_EQ(TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s), prima);
}

} // namespace
