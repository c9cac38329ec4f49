// The customer ranking and the turnover charts: the periods, the amounts of
// invoices and credit notes, the ranking table, the chart's points, labels,
// title and maximum, the customer field and the chart prints.
#include "Contesto.h"
#include "Fatturato.h"
#include "GraficoFatturato.h"
#include "ModFormattazioneCampiCodici.h"
#include "frmFatturatoAzienda.h"
#include "frmFatturatoClienti.h"
#include "frmGraduatoriaClienti.h"
#include "frmKestro.h"
#include "documenti.h"
#include "stampe.h"
#include "support/RicercaFinta.h"
#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <QLocale>
#include <QLineEdit>
#include <QGraphicsScene>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <memory>
#include <tuple>
#include <QValueAxis>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives the tests a real main window, whose menu opens the windows under test, and an invoice
// table they fill through fattura(). The helpers read results back from the database and from the
// drawn charts, so the tests check what is stored and shown.
class Fatturati : public AziendaVendite {
protected:
    Fatturati()
    {
        // Emptied so that righeTabella counts just the rows written by the running test.
        TestCompany::clearTable(u"Graduatoria Clienti"_s);
        auto &c = FunzioniComuni::Contesto();
        // The chart's title takes the currency from here: "Fatturato in Euro".
        c.DescrizioneValutaConto = u"Euro"_s;
        // Shared by the whole process, so it is emptied both before and after each test: a search
        // server installed by one must not answer in another.
        ModFormattazioneCampi::ServerRicerca.reset();
        principale.show();
    }
    ~Fatturati() override { ModFormattazioneCampi::ServerRicerca.reset(); }

    // The total and the taxable amount differ by default, 100 and 80, so a computation that reads
    // the wrong one gives a visibly wrong sum. An empty name becomes "CLIENTE " and the code when
    // the row is written.
    struct Documento {
        QString cliente = u"000001"_s;
        QDate data = QDate(2025, 1, 15);
        double totale = 100;
        double imponibile = 80;
        QString tipo = u"FATTURA"_s;
        vb::Variant cambio = 1.0;
        QString tipoCliFor = u"C"_s;
        QString ragioneSociale = {};
    };
    // Each call takes the next number in series A, so any number of documents can be added without
    // two sharing number and series.
    void fattura(const Documento &d)
    {
        TestCompany::addRow(u"Fatture"_s, {{u"Numero"_s, ++numero_}, {u"Serie"_s, u"A"_s}, {u"Data"_s, d.data},
                                           {u"Tipo documento"_s, d.tipo}, {u"Tipo cli/for"_s, d.tipoCliFor},
                                           {u"Codice Cliente"_s, d.cliente},
                                           {u"Ragione Sociale"_s, d.ragioneSociale.isEmpty() ? u"CLIENTE "_s + d.cliente
                                                                                              : d.ragioneSociale},
                                           {u"Totale Documento"_s, vb::Currency(d.totale)},
                                           {u"Totale Imponibile"_s, vb::Currency(d.imponibile)}, {u"Cambio"_s, d.cambio}});
    }
    // Opens a new window of the menu item, as a child of the main window.
    template <class F> F *apri(const QString &voce)
    {
        // Opens the window as the menu does, then takes the last form in the list as the one just
        // opened.
        principale.Voce(voce)->trigger();
        QApplication::processEvents();
        F *f = dynamic_cast<F *>(forms::Forms().constLast());
        // A window of another type gives a null pointer. The check can't stop a function that
        // returns a value, so the tests assert on the pointer before they use it.
        EXPECT_NE(f, nullptr);
        return f;
    }
    static int righeTabella()
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT Count(*) AS N FROM [Graduatoria Clienti]"_s);
        const int n = rs(u"N"_s).Value().toInt();
        rs.Close();
        return n;
    }
    // The bars drawn, and the value axis's top.
    static QVector<double> barre(const GraficoFatturato *g)
    {
        // Reads the values handed to the first bar set, not the drawn sizes. Horizontal bars are
        // reversed back, so the first element is point 1 in both layouts.
        QVector<double> v;
        auto *serie = static_cast<QAbstractBarSeries *>(g->chart()->series().at(0));
        for (int i = 0; i < serie->barSets().at(0)->count(); ++i)
            v << serie->barSets().at(0)->at(i);
        // Bars across go in from the last point.
        if (serie->type() == QAbstractSeries::SeriesTypeHorizontalBar)
            std::reverse(v.begin(), v.end());
        return v;
    }
    static double cima(const GraficoFatturato *g)
    {
        for (QAbstractAxis *a : g->chart()->axes())
            if (auto *valori = qobject_cast<QValueAxis *>(a))
                return valori->max();
        // No value axis found; the tests expect positive tops, so this can't pass for one.
        return -1;
    }

    frmKestro principale;
    qint64 numero_ = 0;
};

// The texts a chart shows: every visible, non-empty text of its scene with
// its box in the scene.
struct TestoMostrato {
    QString testo;
    QRectF box;
};
// Walks all the items of the scene, so titles, axis captions and labels come out together. The box
// is in scene coordinates with any rotation applied: a label turned upright is taller than it is
// wide.
QVector<TestoMostrato> testiMostrati(const QGraphicsScene *scena)
{
    QVector<TestoMostrato> t;
    for (QGraphicsItem *i : scena->items())
        if (auto *testo = dynamic_cast<QGraphicsTextItem *>(i); testo && testo->isVisible() && !testo->toPlainText().isEmpty())
            t.append({testo->toPlainText(), testo->sceneBoundingRect()});
    return t;
}
QStringList soloTesti(const QVector<TestoMostrato> &testi)
{
    QStringList t;
    for (const TestoMostrato &m : testi)
        t << m.testo;
    return t;
}

// Every text inside the picture, whole (never elided) and apart from the
// others: text boxes carry a margin, so the ink of two texts meets only when
// their boxes overlap by more than it.
void interiESeparati(const QVector<TestoMostrato> &testi, const QRectF &vista, const std::string &dove)
{
    for (qsizetype k = 0; k < testi.size(); ++k) {
        const TestoMostrato &m = testi[k];
        EXPECT_TRUE(vista.contains(m.box)) << m.testo.toStdString() << " in " << dove;
        EXPECT_FALSE(m.testo.contains(u"..."_s) || m.testo.contains(QChar(0x2026))) << m.testo.toStdString() << " in " << dove;
        // Compares each pair once, with the texts that come before it in the list.
        for (qsizetype j = 0; j < k; ++j) {
            const QRectF comune = m.box.intersected(testi[j].box);
            // Both sides must exceed 4: boxes sharing a strip 30 wide and 3 high pass, because
            // just their margins meet, while 30 by 5 counts as one text over another.
            EXPECT_FALSE(comune.width() > 4 && comune.height() > 4)
                << m.testo.toStdString() << " over " << testi[j].testo.toStdString() << " in " << dove;
        }
    }
}

// The bars drawn, top to bottom or left to right, as their boxes in the scene:
// the rectangles of the plot narrower than half of it either way.
QVector<QRectF> rettangoliBarre(const QGraphicsScene *scena, const QRectF &area)
{
    QVector<QRectF> barre;
    for (QGraphicsItem *i : scena->items())
        if (auto *r = dynamic_cast<QGraphicsRectItem *>(i); r && r->isVisible()) {
            // Brought to scene coordinates, so bars can be compared with the plot area and with
            // the text boxes.
            const QRectF b = r->mapRectToScene(r->rect());
            // Drops the slivers of empty points and the plot's background, which is large both
            // ways. A bar that runs the whole width is kept because it is low. The 2 units around
            // the area allow for rounding and for the outline.
            if (b.width() > 1 && b.height() > 1 && (b.height() < area.height() / 2 || b.width() < area.width() / 2)
                && area.adjusted(-2, -2, 2, 2).contains(b))
                barre << b;
        }
    // By the top edge first, and by the left one just between equal tops: with bars across, the
    // first of the chart comes first.
    std::sort(barre.begin(), barre.end(),
              [](const QRectF &a, const QRectF &b) { return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left(); });
    return barre;
}

} // namespace

// Checks where the periods end, above all in February of a leap year.
TEST_F(Fatturati, TheRankingPeriodIsTheMonthOrTheYearToItsLastDay)
{
    // Each amount is twice the one before, so any sum tells which documents went into it.
    fattura({.cliente = u"000001"_s, .data = QDate(2024, 2, 29), .totale = 10});
    fattura({.cliente = u"000001"_s, .data = QDate(2024, 3, 1), .totale = 20});
    fattura({.cliente = u"000001"_s, .data = QDate(2023, 2, 28), .totale = 40});
    fattura({.cliente = u"000001"_s, .data = QDate(2023, 3, 1), .totale = 80});
    fattura({.cliente = u"000001"_s, .data = QDate(2023, 12, 31), .totale = 160});
    // Month 0 is the whole year: 2024 gives 10 + 20 = 30, 2023 gives 40 + 80 + 160 = 280. February
    // 2024 must take the 29th but not 1 March; February 2023 ends on the 28th.
    const struct { int anno, mese; double fatturato; } casi[] = {
        {2024, 2, 10}, {2023, 2, 40}, {2024, 0, 30}, {2023, 0, 280}, {2023, 12, 160},
    };
    for (const auto &c : casi) {
        const auto righe = Fatturato::ElaboraGraduatoria(c.anno, c.mese, false);
        // All the documents belong to one customer, so one row is expected; the assertion also
        // guards the access to the first element.
        ASSERT_EQ(righe.size(), 1) << c.anno << " " << c.mese;
        EXPECT_EQ(righe[0].fatturato, vb::Currency(c.fatturato)) << c.anno << " " << c.mese;
    }
    EXPECT_EQ(Fatturato::UltimoGiorno(2024, 2), QDate(2024, 2, 29));
    EXPECT_EQ(Fatturato::UltimoGiorno(2100, 2), QDate(2100, 2, 28));
}

// One customer with mixed documents, one with just a credit note and one whose code is also a
// supplier's, so each rule of the sum shows in a different row.
TEST_F(Fatturati, TheRankingAddsInvoicesLessCreditNotesOfCustomersOnly)
{
    fattura({.cliente = u"000001"_s, .totale = 100, .ragioneSociale = u"PRIMA RAGIONE SOCIALE LUNGA OLTRE TRENTA"_s});
    fattura({.cliente = u"000001"_s, .totale = 50, .cambio = 2.0});                  // 25 in the account currency
    // An exchange rate of 0 counts as 1: the credit note takes off its full 10.
    fattura({.cliente = u"000001"_s, .totale = 10, .imponibile = 8, .tipo = u"NOTA CREDITO"_s, .cambio = 0.0});
    fattura({.cliente = u"000002"_s, .totale = 30, .tipo = u"NOTA CREDITO"_s});      // only a credit note
    fattura({.cliente = u"000003"_s, .totale = 20, .tipoCliFor = u""_s});            // an empty kind is a customer
    fattura({.cliente = u"000003"_s, .totale = 999, .tipoCliFor = u"F"_s});          // a supplier of the same code
    // The last argument chooses the amount: false adds the document totals, true the taxable ones.
    auto righe = Fatturato::ElaboraGraduatoria(2025, 0, false);
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0].codiceCliente, u"000001"_s);
    // Whole for the chart; the table's field keeps its 30 characters.
    EXPECT_EQ(righe[0].ragioneSociale, u"PRIMA RAGIONE SOCIALE LUNGA OLTRE TRENTA"_s);
    EXPECT_EQ(FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
                  u"SELECT [Ragione Sociale] FROM [Graduatoria Clienti] WHERE [Codice Cliente] = '000001'"_s)
                  .Fields(0).Value().toString(),
              u"PRIMA RAGIONE SOCIALE LUNGA OL"_s);
    // 100 + 50 / 2 - 10 = 115.
    EXPECT_EQ(righe[0].fatturato, vb::Currency(115));
    // The 999 of supplier 000003 stay out although the code is the same.
    EXPECT_EQ(righe[1].fatturato, vb::Currency(20));
    EXPECT_EQ(righe[2].codiceCliente, u"000002"_s);
    EXPECT_EQ(righe[2].fatturato, vb::Currency(-30)) << "negative, and last";
    // The negative customer is stored too.
    EXPECT_EQ(righeTabella(), 3);
    righe = Fatturato::ElaboraGraduatoria(2025, 0, true);
    // The same three documents by taxable amount: 80, then 80 at exchange rate 2, less 8.
    EXPECT_EQ(righe[0].fatturato, vb::Currency(80 + 40 - 8));
    // The table missing: made again.
    FunzioniComuni::Contesto().DbAzienda.Execute(u"DROP TABLE [Graduatoria Clienti]"_s);
    // Called for its effect on the table; its result is not needed.
    Fatturato::ElaboraGraduatoria(2025, 0, false);
    EXPECT_EQ(righeTabella(), 3);
}

TEST_F(Fatturati, TheRankingWindowChartsTheFirstTwentyAndKeepsEveryCustomer)
{
    // The turnover grows with the code, so the ranking runs backwards: customer 25 first with
    // 2.500,50 and customer 6 twentieth with 600,50. The last five don't fit the chart.
    for (int i = 1; i <= 25; ++i)
        fattura({.cliente = QString::number(i).rightJustified(6, u'0'), .data = QDate(2019, 5, 2), .totale = 100.0 * i + 0.5});
    auto *f = apri<frmGraduatoriaClienti>(u"mnuGraduatoriaClienti"_s);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Caption(), u"Graduatoria Clienti"_s);
    EXPECT_EQ(f->cmbAnno->itemText(0), u"1998"_s);
    EXPECT_EQ(f->cmbAnno->currentText(), QString::number(QDate::currentDate().year())) << "the current year, listed";
    EXPECT_EQ(f->cmbMese->currentText(), u"Tutti"_s);
    // "Tutti" and the twelve months.
    EXPECT_EQ(f->cmbMese->count(), 13);
    EXPECT_EQ(principale.lblProgrammaAttivo->text(), u" Graduatoria clienti"_s);
    f->cmbAnno->setCurrentText(u"2019"_s);
    f->chkIndicaValori->setChecked(true);
    clicca(f->cmdElabora);
    // All 25 customers are in the table, whatever the chart can hold.
    EXPECT_EQ(righeTabella(), 25);
    const GraficoFatturato *g = f->grafico;
    EXPECT_EQ(g->NumeroPunti(), 20);
    EXPECT_EQ(g->Etichetta(1), u"CLIENTE 000025 - 2.500,50"_s);
    EXPECT_EQ(g->Etichetta(20), u"CLIENTE 000006 - 600,50"_s);
    EXPECT_EQ(barre(g).size(), 20);
    // The ranking draws the cents as well, where the monthly chart of a customer cuts them off.
    EXPECT_EQ(barre(g).first(), 2500.5);
    EXPECT_EQ(cima(g), 2500.5);
    EXPECT_EQ(g->chart()->title(), u"Fatturato in Euro"_s);
    // A year without invoices: twenty empty points, the table as it was.
    f->cmbAnno->setCurrentText(u"2020"_s);
    clicca(f->cmdElabora);
    // Twenty zeros rather than no bars: the points of the previous run are overwritten, not left
    // standing.
    EXPECT_EQ(barre(g), QVector<double>(20, 0));
    EXPECT_EQ(g->Etichetta(1), QString());
    EXPECT_EQ(righeTabella(), 25);
    // The VAT option changes its caption only.
    QTest::mouseClick(f->chkSoloImponibile, Qt::LeftButton);
    // Ticking changes the caption at once, but the figures wait for the next computation.
    EXPECT_EQ(f->chkSoloImponibile->text(), u"Fatturato iva esclusa"_s);
    EXPECT_EQ(barre(g), QVector<double>(20, 0));
    f->Unload();
    // Closing the window takes its name off the main window and puts the ready message back.
    EXPECT_EQ(principale.lblProgrammaAttivo->text(), u" "_s);
    EXPECT_EQ(principale.Pannello(1), u" Pronto"_s);
}

// Labels "Ragione Sociale - Fatturato" as long as they come, and the axis
// caption "Cliente", whole in the window at 1366x768 and in the picture the
// print draws (240 x 150 mm laid out at 96 dots per inch).
TEST_F(Fatturati, TheRankingLabelsAndTheAxisCaptionShowWhole)
{
    // Set before the child window opens, so that the chart is laid out for this screen size.
    principale.setGeometry(0, 0, 1366, 768);
    // Names of 30 characters (as the table keeps them) and amounts of millions.
    QStringList attese;
    // The turnover rises with i, so prepending puts the expected labels in the ranking's order,
    // "20 ..." first. The two digits in front keep the names distinct once cut to 30 characters.
    for (int i = 1; i <= 20; ++i) {
        const QString nome = u"%1 Elettroforniture Lombarde S.p.A."_s.arg(i, 2, 10, QLatin1Char('0')).left(30);
        const double totale = 1234567.89 + 1000 * i;
        fattura({.cliente = QString::number(i).rightJustified(6, u'0'), .data = QDate(2019, 5, 2), .totale = totale,
                 .ragioneSociale = nome});
        // Amounts in the Italian form: for i = 20, 1234567.89 + 20000 is written 1.254.567,89.
        attese.prepend(nome + u" - "_s + QLocale(QLocale::Italian).toString(totale, 'f', 2));
    }
    auto *f = apri<frmGraduatoriaClienti>(u"mnuGraduatoriaClienti"_s);
    ASSERT_TRUE(f);
    f->cmbAnno->setCurrentText(u"2019"_s);
    f->chkIndicaValori->setChecked(true);
    clicca(f->cmdElabora);
    QApplication::processEvents();
    // The print lays the same chart out at its own size: a chart of the same
    // points on its own, at that size.
    GraficoFatturato stampa(nullptr, u"stampa"_s, 20, u"Cliente"_s);
    // The direction, the points, the maximum and the title are copied before Ridisegna, so that
    // this chart is drawn from the same data as the window's.
    stampa.setOrizzontale(true);
    for (int p = 1; p <= 20; ++p)
        stampa.ImpostaPunto(p, f->grafico->Valore(p), f->grafico->Etichetta(p));
    stampa.setMassimo(f->grafico->Massimo());
    stampa.setTitolo(f->grafico->Titolo());
    stampa.Ridisegna();
    // 240 mm are about 907 dots at 96 per inch and 150 mm about 567.
    stampa.resize((QSizeF(240, 150) / 25.4 * 96).toSize());
    stampa.show();
    // Both charts go through the same checks; events are processed first because the layout must
    // be complete before the boxes are read.
    for (GraficoFatturato *g : {f->grafico, &stampa}) {
        QApplication::processEvents();
        const QSize dimensione = g->size();
        const QVector<TestoMostrato> testi = testiMostrati(g->scene());
        interiESeparati(testi, QRectF(QPointF(0, 0), QSizeF(dimensione)), std::to_string(dimensione.width()));
        const QStringList mostrate = soloTesti(testi);
        for (const QString &e : attese)
            EXPECT_TRUE(mostrate.contains(e)) << e.toStdString() << " at " << dimensione.width() << "x" << dimensione.height();
        // The first of the ranking at the top.
        const QGraphicsTextItem *primo = nullptr, *ultimo = nullptr;
        // Looks for the items themselves, since their position is needed and not just the text.
        // The names are distinct, so each match is a single label.
        for (QGraphicsItem *i : g->scene()->items())
            if (auto *testo = dynamic_cast<QGraphicsTextItem *>(i)) {
                if (testo->toPlainText() == attese.first())
                    primo = testo;
                if (testo->toPlainText() == attese.last())
                    ultimo = testo;
            }
        ASSERT_TRUE(primo && ultimo);
        // Scene coordinates grow downwards: the smaller top is the higher label.
        EXPECT_LT(primo->sceneBoundingRect().top(), ultimo->sceneBoundingRect().top());
        EXPECT_TRUE(mostrate.contains(u"Cliente"_s)) << mostrate.join(u'|').toStdString();
        // Pictures for the eye, saved when the variable names a folder; the outcome of the test
        // doesn't depend on them.
        if (const QString png = qEnvironmentVariable("KN_PNG_DIR"); !png.isEmpty())
            g->grab().save(png + u"/graduatoria-%1.png"_s.arg(dimensione.width()));
    }
    if (const QString png = qEnvironmentVariable("KN_PNG_DIR"); !png.isEmpty()) {
        f->grafico->Immagine(QSizeF(240, 150), 100).save(png + u"/graduatoria-stampa.png"_s);
        principale.grab().save(png + u"/graduatoria-finestra.png"_s);
    }
}

// Two customers, far fewer than the chart's twenty rows, one of them with a
// name of 40 characters: a bar for each, at the top in the ranking's order,
// as long as its turnover against the other's, beside its whole name, in the
// window and in the print; the axis caption whole before the first run too.
TEST_F(Fatturati, TheRankingDrawsABarForEachCustomerBesideItsWholeName)
{
    const QString lungo = u"Ferramenta Gatti di Gatti Paolo & C. snc"_s;
    // Guards the data of the test: the name has to be longer than the 30 characters the table
    // keeps, or a cut label would not show.
    ASSERT_EQ(lungo.size(), 40);
    // With the 3 of the next document the customer reaches 1.002,99, so the first bar is a sum and
    // not a single invoice.
    fattura({.cliente = u"000001"_s, .data = QDate(2024, 3, 10), .totale = 999.99, .ragioneSociale = lungo});
    fattura({.cliente = u"000001"_s, .data = QDate(2024, 4, 10), .totale = 3, .ragioneSociale = lungo});
    fattura({.cliente = u"000002"_s, .data = QDate(2024, 5, 10), .totale = 250.75, .ragioneSociale = u"Bianchi SRL"_s});
    principale.setGeometry(0, 0, 1366, 768);
    auto *f = apri<frmGraduatoriaClienti>(u"mnuGraduatoriaClienti"_s);
    ASSERT_TRUE(f);
    QApplication::processEvents();
    // Empty, the chart already stands as it will when filled: rows across,
    // "Cliente" beside them.
    EXPECT_EQ(f->grafico->chart()->series().at(0)->type(), QAbstractSeries::SeriesTypeHorizontalBar);
    // Read before any computation: the caption has to be there although no point has a name yet.
    QStringList prima = soloTesti(testiMostrati(f->grafico->scene()));
    EXPECT_TRUE(prima.contains(u"Cliente"_s)) << prima.join(u'|').toStdString();
    interiESeparati(testiMostrati(f->grafico->scene()), QRectF(QPointF(0, 0), QSizeF(f->grafico->size())), "before");
    if (const QString png = qEnvironmentVariable("KN_PNG_DIR"); !png.isEmpty())
        f->grafico->grab().save(png + u"/graduatoria-prima.png"_s);

    f->cmbAnno->setCurrentText(u"2024"_s);
    clicca(f->cmdElabora);
    QApplication::processEvents();
    // The label's source is the computed row, which keeps the 40 characters, and not the shortened
    // field of the table.
    EXPECT_EQ(Fatturato::ElaboraGraduatoria(2024, 0, false).first().ragioneSociale, lungo);
    struct Vista {
        std::string nome;
        const QGraphicsScene *scena;
        QRectF area, tutta;
    };
    // The test owns this scene and the views below just point into it, so it has to live until the
    // loop ends.
    const std::unique_ptr<QGraphicsScene> stampa = f->grafico->ScenaStampa(f->Pagina().immagine);
    const QChart *grafico = f->grafico->chart();
    // The print scene holds a chart of its own, laid out for the paper; its plot area is needed,
    // not that of the window.
    const QChart *graficoStampa = nullptr;
    for (QGraphicsItem *i : stampa->items())
        if (auto *c = dynamic_cast<QChart *>(i))
            graficoStampa = c;
    ASSERT_TRUE(graficoStampa);
    // The plot areas are in the coordinates of their charts and are compared directly with scene
    // boxes, which holds as long as the chart stands at the origin of its scene.
    const Vista viste[] = {
        {"window", f->grafico->scene(), grafico->plotArea(), QRectF(QPointF(0, 0), QSizeF(f->grafico->size()))},
        {"print", stampa.get(), graficoStampa->plotArea(), QRectF(QPointF(0, 0), f->Pagina().immagine / 25.4 * 96)},
    };
    for (const Vista &v : viste) {
        SCOPED_TRACE(v.nome);
        const QVector<QRectF> barre = rettangoliBarre(v.scena, v.area);
        // Two, although the chart has twenty rows: empty points draw nothing wide enough to be
        // taken for a bar.
        ASSERT_EQ(barre.size(), 2);
        // Across from the axis, the first at the top, lengths 1.002,99 : 250,75.
        EXPECT_NEAR(barre[0].left(), v.area.left(), 1.5);
        // 1002.99 / 250.75 is practically 4, so the tolerance of 0.04 is one part in a hundred.
        EXPECT_NEAR(barre[0].width() / barre[1].width(), 1002.99 / 250.75, 0.04);
        EXPECT_NEAR(barre[0].width(), v.area.width(), 1.5) << "the largest reaches the axis maximum";
        // With twenty rows the second starts about one twentieth of the way down, well within the
        // first fifth; bars spread over the whole height would fail here.
        EXPECT_LT(barre[1].top(), v.area.top() + v.area.height() / 5) << "the two rows at the top";
        const QVector<TestoMostrato> testi = testiMostrati(v.scena);
        interiESeparati(testi, v.tutta, v.nome);
        for (const auto &[nome, barra] : {std::pair{lungo, barre[0]}, std::pair{u"Bianchi SRL"_s, barre[1]}}) {
            // Compared as a whole text: with the values not ticked the label is the bare name. The
            // assertion that follows stops the test before a missing label is dereferenced.
            const auto t = std::find_if(testi.cbegin(), testi.cend(), [&](const TestoMostrato &m) { return m.testo == nome; });
            ASSERT_NE(t, testi.cend()) << nome.toStdString();
            // On the same line as its bar, centre against centre, and ending where the bar begins,
            // give or take 2 units.
            EXPECT_NEAR(t->box.center().y(), barra.center().y(), 2) << nome.toStdString() << " beside its bar";
            EXPECT_LT(t->box.right(), barra.left() + 2);
        }
    }
    if (const QString png = qEnvironmentVariable("KN_PNG_DIR"); !png.isEmpty()) {
        f->grafico->grab().save(png + u"/graduatoria-due-clienti.png"_s);
        f->grafico->Immagine(f->Pagina().immagine, 100).save(png + u"/graduatoria-due-clienti-stampa.png"_s);
    }
}

// "Indica valori fatturato" not ticked: the twelve month names whole and
// apart under their bars, from the window's opening, in the window at the
// size it opens with and in the print, for the company and for one customer.
TEST_F(Fatturati, TheTwelveMonthNamesShowWholeAndApartInTheWindowAndThePrint)
{
    scriviSoggetto(u"C"_s, u"000045"_s, u"ROSSI SPA"_s);
    // Four months with turnover and eight without: the empty ones must show their names as well.
    for (int mese : {1, 3, 6, 12})
        fattura({.cliente = u"000045"_s, .data = QDate(2024, mese, 10), .totale = 1000.0 * mese});
    QStringList mesi;
    for (int m = 1; m <= 12; ++m)
        mesi << Fatturato::NomeMese(m);
    // Company and customer windows share their base class, so one body covers both, apart from the
    // customer code.
    for (const QString &voce : {u"mnuFatturatoAzienda"_s, u"mnuFatturatoPerClienti"_s}) {
        SCOPED_TRACE(voce.toStdString());
        principale.Voce(voce)->trigger();
        QApplication::processEvents();
        auto *f = dynamic_cast<FinestraFatturato *>(forms::Forms().constLast());
        ASSERT_TRUE(f);
        // As it opens, before any computation: the names and "Mese" whole.
        const QVector<TestoMostrato> prima = testiMostrati(f->grafico->scene());
        EXPECT_TRUE(soloTesti(prima).contains(u"Mese"_s)) << soloTesti(prima).join(u'|').toStdString();
        EXPECT_TRUE(soloTesti(prima).contains(u"Dicembre"_s)) << soloTesti(prima).join(u'|').toStdString();
        interiESeparati(prima, QRectF(QPointF(0, 0), QSizeF(f->grafico->size())), "opening");
        f->cmbAnno->setCurrentText(u"2024"_s);
        // Just the customer window has this box; "45" stands for code 000045.
        if (auto *k = dynamic_cast<frmFatturatoClienti *>(f))
            digita(k->txtCodiceCliente, u"45"_s);
        // With values in the labels the texts would be longer than the bare names looked for
        // below.
        ASSERT_FALSE(f->chkIndicaValori->isChecked());
        clicca(f->cmdElabora);
        // As it opens, and widened until the names stand across.
        f->grafico->resize(1300, 500);
        QApplication::processEvents();
        QVector<TestoMostrato> attraverso;
        // Wider than tall means written across; a name turned upright at this size is left out and
        // makes the count fall short of 12.
        for (const TestoMostrato &t : testiMostrati(f->grafico->scene()))
            if (mesi.contains(t.testo) && t.box.width() > t.box.height())
                attraverso << t;
        EXPECT_EQ(attraverso.size(), 12) << soloTesti(attraverso).join(u'|').toStdString();
        interiESeparati(attraverso, QRectF(0, 0, 1300, 500), "wide window");
        // Back to the small size before the print scene is made and the window is measured again.
        f->grafico->resize(571, 367);
        QApplication::processEvents();
        const std::unique_ptr<QGraphicsScene> stampa = f->grafico->ScenaStampa(f->Pagina().immagine);
        // Window and print differ in scene and in limits, so each is paired with its own
        // rectangle: the chart's size on screen, the picture's millimetres at 96 dots per inch on
        // paper.
        for (const auto &[dove, scena, vista] :
             {std::tuple{std::string("window"), static_cast<const QGraphicsScene *>(f->grafico->scene()),
                         QRectF(0, 0, 571, 367)},
              std::tuple{std::string("print"), static_cast<const QGraphicsScene *>(stampa.get()),
                         QRectF(QPointF(0, 0), f->Pagina().immagine / 25.4 * 96)}}) {
            QVector<TestoMostrato> nomi;
            for (const TestoMostrato &t : testiMostrati(scena))
                if (mesi.contains(t.testo))
                    nomi << t;
            // Twelve in all and, below, each name present: together they mean that each month is
            // written exactly once.
            EXPECT_EQ(soloTesti(nomi).size(), 12) << dove << ": " << soloTesti(nomi).join(u'|').toStdString();
            for (const QString &m : mesi)
                EXPECT_TRUE(soloTesti(nomi).contains(m)) << m.toStdString() << " in " << dove;
            interiESeparati(nomi, vista, dove);
        }
        if (const QString png = qEnvironmentVariable("KN_PNG_DIR"); !png.isEmpty()) {
            f->grafico->grab().save(png + u'/' + voce + u"-finestra.png"_s);
            f->grafico->Immagine(f->Pagina().immagine, 100).save(png + u'/' + voce + u"-stampa.png"_s);
        }
        // Closed before the next menu item, so no window of this pass stays open behind the next.
        f->Unload();
    }
}

// The monthly sums for the company and for one customer, and the maximum that comes with them for
// the chart's axis.
TEST_F(Fatturati, TheMonthlyTurnoverKeepsThePeakAndCountsTheLeapDay)
{
    // January rises to 1000 and falls to 600 with the credit note. The sum of the month is 600,
    // but the maximum remembers the 1000 reached on the way.
    fattura({.data = QDate(2024, 1, 10), .totale = 1000});
    fattura({.data = QDate(2024, 1, 20), .totale = 400, .tipo = u"NOTA CREDITO"_s});
    fattura({.data = QDate(2024, 2, 29), .totale = 300});
    fattura({.cliente = u"000002"_s, .data = QDate(2024, 3, 1), .totale = 50, .tipoCliFor = u"F"_s});
    // Without a customer the documents are not filtered by kind either, so the supplier's 50 enter
    // March.
    Fatturato::FatturatoMensile f = Fatturato::ElaboraFatturato(2024, std::nullopt, false);
    EXPECT_EQ(f.mesi[0], vb::Currency(600));
    EXPECT_EQ(f.mesi[1], vb::Currency(300));
    EXPECT_EQ(f.mesi[2], vb::Currency(50)) << "the company keeps every document";
    EXPECT_EQ(f.massimo, vb::Currency(1000));
    // With a customer given the kind counts: the code matches, but the document is a supplier's.
    f = Fatturato::ElaboraFatturato(2024, u"000002"_s, false);
    EXPECT_EQ(f.mesi[2], vb::Currency(0)) << "a supplier's document is no customer's turnover";
    // A month below zero leaves the maximum at 0.
    fattura({.cliente = u"000009"_s, .data = QDate(2024, 5, 1), .totale = 70, .tipo = u"NOTA CREDITO"_s});
    f = Fatturato::ElaboraFatturato(2024, u"000009"_s, false);
    EXPECT_EQ(f.mesi[4], vb::Currency(-70));
    // The maximum starts from 0, so a year with negative months alone doesn't push it below.
    EXPECT_EQ(f.massimo, vb::Currency(0));
}

// The bars and the axis drop the cents, while the labels keep them.
TEST_F(Fatturati, TheCustomerChartDrawsWholeAmountsAndLabelsTheTotals)
{
    scriviSoggetto(u"C"_s, u"000045"_s, u"ROSSI SPA"_s);
    fattura({.cliente = u"000045"_s, .data = QDate(2023, 1, 31), .totale = 1250.75});
    fattura({.cliente = u"000045"_s, .data = QDate(2023, 7, 1), .totale = 10.25});
    auto *f = apri<frmFatturatoClienti>(u"mnuFatturatoPerClienti"_s);
    ASSERT_TRUE(f);
    attiva(f);
    EXPECT_EQ(principale.lblProgrammaAttivo->text(), u" Fatturato clienti"_s);
    f->cmbAnno->setCurrentText(u"2023"_s);
    // An empty customer: twelve zeros.
    clicca(f->cmdElabora);
    // No customer chosen is no error: the months are drawn empty, and their labels are the bare
    // names because the values are not ticked yet.
    EXPECT_EQ(barre(f->grafico), QVector<double>(12, 0));
    EXPECT_EQ(f->grafico->Etichetta(1), u"Gennaio"_s);
    digita(f->txtCodiceCliente, u"45"_s);
    f->chkIndicaValori->setChecked(true);
    clicca(f->cmdElabora);
    // The code typed as "45" is completed to six digits and the name filled in, without leaving
    // the field by hand.
    EXPECT_EQ(f->txtCodiceCliente->text(), u"000045"_s);
    EXPECT_EQ(f->txtRagioneSociale->text(), u"ROSSI SPA"_s);
    const QVector<double> v = barre(f->grafico);
    // Cut, not rounded: 1250.75 would round to 1251.
    EXPECT_EQ(v[0], 1250);
    EXPECT_EQ(v[6], 10);
    // The axis stops at the whole amount as well, so the tallest bar still reaches the top.
    EXPECT_EQ(cima(f->grafico), 1250);
    EXPECT_EQ(f->grafico->Etichetta(1), u"Gennaio  1.250,75"_s);
    // A ticked label shows its amount even when it is zero.
    EXPECT_EQ(f->grafico->Etichetta(2), u"Febbraio  0,00"_s);
    EXPECT_EQ(f->grafico->Etichetta(12), u"Dicembre  0,00"_s);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// The value axis writes its numbers in the Italian form, before the first
// run and after it.
TEST_F(Fatturati, TheValueAxisWritesItsNumbersInTheItalianForm)
{
    fattura({.data = QDate(2023, 3, 10), .totale = 12500});
    auto *f = apri<frmFatturatoAzienda>(u"mnuFatturatoAzienda"_s);
    ASSERT_TRUE(f);
    // Gives the chart the same size at each call, so both readings have the same room for their
    // numbers. It collects hidden texts too, which is enough to look for the form of a number.
    const auto etichette = [f] {
        f->grafico->resize(800, 500);
        QApplication::processEvents();
        QStringList t;
        for (QGraphicsItem *i : f->grafico->scene()->items())
            if (auto *testo = dynamic_cast<QGraphicsTextItem *>(i))
                t << testo->toPlainText();
        return t;
    };
    QStringList mostrate = etichette();
    // The empty chart's axis goes up to 1, in steps that need decimals.
    EXPECT_TRUE(mostrate.contains(u"1,00"_s) && mostrate.contains(u"0,50"_s)) << mostrate.join(u'|').toStdString();
    EXPECT_FALSE(mostrate.contains(u"1.00"_s));
    f->cmbAnno->setCurrentText(u"2023"_s);
    clicca(f->cmdElabora);
    mostrate = etichette();
    // The filled axis has whole numbers with a dot between the thousands, and its top is the
    // turnover itself.
    EXPECT_TRUE(mostrate.contains(u"12.500"_s)) << mostrate.join(u'|').toStdString();
}

TEST_F(Fatturati, TheCustomerFieldRefusesAnUnknownCodeAndOpensTheList)
{
    scriviSoggetto(u"C"_s, u"000045"_s, u"ROSSI SPA"_s);
    // Set up before the window opens, with a single answer ready: the customer the list will
    // return for F4.
    RicercaFinta &ricerca = InstallaRicercaFinta({u"000045"_s});
    auto *f = apri<frmFatturatoClienti>(u"mnuFatturatoPerClienti"_s);
    ASSERT_TRUE(f);
    attiva(f);
    digita(f->txtCodiceCliente, u"7"_s);
    // The hint appears as long as the field has the focus, so it is read before Tab leaves it.
    EXPECT_EQ(principale.Pannello(1), u" Digitare il Codice del Cliente. (F4 = Lista)"_s);
    // Leaving the field starts the check of the code, 7 not being on file.
    QTest::keyClick(f->txtCodiceCliente, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"CODICE CLIENTE non in archivio!"_s);
    EXPECT_EQ(prompter.shown[0].style, forms::vbCritical);
    EXPECT_EQ(prompter.shown[0].title, u"Attenzione!"_s);
    // The refusal brings the focus back, which lets F4 be pressed at once in the same field.
    EXPECT_EQ(QApplication::focusWidget(), f->txtCodiceCliente);
    EXPECT_EQ(f->txtRagioneSociale->text(), QString());
    QTest::keyClick(f->txtCodiceCliente, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(f->txtCodiceCliente->text(), u"000045"_s);
    EXPECT_EQ(f->txtRagioneSociale->text(), u"ROSSI SPA"_s);
    // One call, for customers: the refused code didn't open the list by itself.
    ASSERT_EQ(ricerca.chiamate.size(), 1);
    EXPECT_EQ(ricerca.chiamate[0].tipo, u"C"_s);
    // Moving the mouse over the label is enough to mark the window; no click takes place.
    QTest::mouseMove(f->lblCodiceCliente);
    QApplication::processEvents();
    EXPECT_EQ(f->Tag(), u"LOCK VALIDATION"_s);
}

// Prints the three charts through a recording printer and compares fonts, positions and picture
// sizes with the table below, in millimetres.
TEST_F(Fatturati, TheChartPrintsPlaceTheirTextsAndTheChart)
{
    StampanteRegistrata stampante;
    // What differs from print to print: the line under the title with its font size, and the size
    // of the chart's picture. The rest of the page is checked with the same numbers for all three.
    const struct {
        QString voce, titolo, riga;
        double punti;
        QSizeF immagine;
    } casi[] = {
        {u"mnuGraduatoriaClienti"_s, u"GRADUATORIA CLIENTI"_s, u"ANNO: 2025   MESE: Marzo"_s, 15, {240, 150}},
        {u"mnuFatturatoPerClienti"_s, u"FATTURATO CLIENTI"_s, u"CLIENTE: 000045 ROSSI SPA   ANNO: 2025"_s, 12, {160, 120}},
        {u"mnuFatturatoAzienda"_s, u"FATTURATO AZIENDA"_s, u"ANNO: 2025"_s, 20, {180, 120}},
    };
    scriviSoggetto(u"C"_s, u"000045"_s, u"ROSSI SPA"_s);
    const char *const nomi[] = {"ROSSI SPA", "BIANCHI SRL", "VERDI SNC", "NERI E FIGLI", "GIALLI SAS"};
    // The turnover falls from the first name to the last in each month: in March ROSSI SPA has
    // 5000 + 111 and GIALLI SAS 1000 + 111, so the ranking follows the order of the names.
    for (int i = 0; i < 5; ++i)
        for (int mese = 1; mese <= 12; ++mese)
            fattura({.cliente = QString::number(45 + i).rightJustified(6, u'0'), .data = QDate(2025, mese, 10),
                     .totale = 1000.0 * (5 - i) + 37 * mese, .ragioneSociale = QString::fromLatin1(nomi[i])});
    for (const auto &c : casi) {
        principale.Voce(c.voce)->trigger();
        QApplication::processEvents();
        auto *f = dynamic_cast<FinestraFatturato *>(forms::Forms().constLast());
        ASSERT_TRUE(f);
        f->cmbAnno->setCurrentText(u"2025"_s);
        // The month exists in the ranking window alone; the customer's code and name in the
        // customer window alone.
        if (auto *g = dynamic_cast<frmGraduatoriaClienti *>(f))
            g->cmbMese->setCurrentText(u"Marzo"_s);
        if (auto *k = dynamic_cast<frmFatturatoClienti *>(f)) {
            // Code and name are written directly, without passing through the field's check; the
            // line under the title expects both.
            k->txtCodiceCliente->setText(u"000045"_s);
            k->txtRagioneSociale->setText(u"ROSSI SPA"_s);
        }
        f->chkIndicaValori->setChecked(true);
        clicca(f->cmdElabora);
        prompter.clear();
        prompter.answer(forms::vbYes);   // the ranking's page turned to landscape
        // Emptied at each pass, so the single print expected is the one of this window.
        stampante.stampe.clear();
        scegliStampante();
        clicca(f->cmdStampaGrafico);
        QApplication::processEvents();
        ASSERT_EQ(stampante.stampe.size(), 1) << c.voce.toStdString();
        const printer::Document &d = stampante.stampe[0];
        ASSERT_EQ(d.pageCount(), 1);
        const printer::Page &p = d.pages[0];
        const printer::TextItem *titolo = p.findText(c.titolo);
        ASSERT_NE(titolo, nullptr);
        // Each position is its own place plus the same shift, 7 across and 5 down, here and for
        // the bar and the picture below.
        EXPECT_DOUBLE_EQ(titolo->x, 10 + 7);
        EXPECT_DOUBLE_EQ(titolo->y, 5 + 5);
        EXPECT_EQ(titolo->font.size, 28);
        EXPECT_TRUE(titolo->font.bold);
        const printer::TextItem *riga = p.findText(c.riga);
        ASSERT_NE(riga, nullptr) << c.riga.toStdString();
        EXPECT_DOUBLE_EQ(riga->x, 10 + 7);
        EXPECT_GT(riga->y, titolo->y);
        EXPECT_EQ(riga->font.size, c.punti);
        const printer::BoxItem *barra = nullptr;
        const printer::PictureItem *grafico = nullptr;
        // Finds the last box and the last picture on the page; the assertion that follows needs
        // both to exist.
        for (const printer::Item &it : p.items) {
            if (auto *b = std::get_if<printer::BoxItem>(&it))
                barra = b;
            if (auto *i = std::get_if<printer::PictureItem>(&it))
                grafico = i;
        }
        ASSERT_TRUE(barra && grafico);
        EXPECT_TRUE(barra->filled);
        EXPECT_EQ(barra->rect, QRectF(10 + 7, 30 + 5, 180, 2));
        // The picture item holds an index into the document's pictures. Its pixels follow from the
        // width on paper: 240 mm are 240 / 25.4 * 300, rounded to 2835.
        EXPECT_EQ(grafico->rect, QRectF(QPointF(5 + 7, 40 + 5), c.immagine));
        // Drawn for the print at 300 dots per inch.
        EXPECT_EQ(d.pictures.at(grafico->picture).width(), qRound(c.immagine.width() / 25.4 * 300));
        const bool graduatoria = c.voce == u"mnuGraduatoriaClienti"_s;
        EXPECT_EQ(p.orientation(), graduatoria ? printer::Orientation::Landscape : printer::Orientation::Portrait);
        // Just the ranking asks about turning the page, and the Yes given above makes it
        // landscape; the other two print upright without a question.
        EXPECT_EQ(prompter.shown.size(), graduatoria ? 1 : 0);
        // The ranking page is compared as a whole with its recorded text; the other two can be
        // saved as pictures when the folder is given.
        if (graduatoria)
            confrontaGolden(d, 0, u"graduatoria_clienti.txt"_s);
        else if (const QString png = qEnvironmentVariable("KN_PNG_DIR"); !png.isEmpty())
            printer::savePagePng(d, 0, png + u'/' + c.voce + u".png"_s);
        // Closed so that the next pass starts with this window gone from the list of forms.
        f->Unload();
    }
}
