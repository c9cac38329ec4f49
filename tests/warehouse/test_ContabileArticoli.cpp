// The stock record: its figures as a table, the window as a user drives it
// (an article without a stock record, the save of both records in one
// transaction, stepping over stock records only) and its print.
#include "BoxNumerico.h"
#include "ContabileArticoli.h"
#include "ModFormattazioneCampi.h"
#include "fixture.h"
#include "frmContabileArticoli.h"
#include "frmStampaContabile.h"
#include "render.h"
#include "support/PagineAttese.h"
#include "daoerror.h"
#include <QLineEdit>
#include <random>

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;

TEST(ContabileArticoli, FiguresFromTheProgressives)
{
    struct Caso {
        const char *nome;
        ProgressiviArticolo p;
        FigureArticolo atteso;
    };
    const Caso casi[] = {
        {"existence and availability", {.qgi = 10, .qc = 5, .qac = 2, .qs = 4, .qas = 1, .qi = 3, .qo = 6},
         {.esistenza = 12, .disponibilita = 15}},
        {"averages, mark-up and margin",
         {.qgi = 10, .vgi = 100, .qc = 5, .qac = 0, .vc = 50, .qs = 5, .vs = 60},
         {.esistenza = 10, .disponibilita = 10, .prezzoMedioVendita = 12, .prezzoMedioCarico = 10, .ricarico = 2, .percRicarico = 20,
          .percMargine = 100.0 * 2 / 12, .valorePrezzoMedio = 100}},
        {"other loads weigh in the load price, not their value", {.qgi = 0, .qc = 4, .qac = 4, .vc = 80},
         {.esistenza = 8, .disponibilita = 8, .prezzoMedioCarico = 10, .ricarico = -10, .percRicarico = -100, .valorePrezzoMedio = 80}},
        {"ordered and committed averages", {.qi = 4, .vi = 10, .qo = 8, .vo = 12},
         {.esistenza = 0, .disponibilita = 4, .valMedioOrdinato = 1.5, .valMedioImpegnato = 2.5}},
        {"all zero: no division", {}, {}},
        {"unloads beyond stock: negative quantities divide nothing", {.qgi = -5, .vgi = 10, .qs = -2, .vs = 8},
         {.esistenza = -3, .disponibilita = -3}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const FigureArticolo f = calcoli_articolo(c.p);
        EXPECT_DOUBLE_EQ(f.esistenza, c.atteso.esistenza);
        EXPECT_DOUBLE_EQ(f.disponibilita, c.atteso.disponibilita);
        EXPECT_DOUBLE_EQ(f.prezzoMedioVendita, c.atteso.prezzoMedioVendita);
        EXPECT_DOUBLE_EQ(f.prezzoMedioCarico, c.atteso.prezzoMedioCarico);
        EXPECT_DOUBLE_EQ(f.ricarico, c.atteso.ricarico);
        EXPECT_DOUBLE_EQ(f.percRicarico, c.atteso.percRicarico);
        EXPECT_DOUBLE_EQ(f.percMargine, c.atteso.percMargine);
        EXPECT_DOUBLE_EQ(f.valMedioOrdinato, c.atteso.valMedioOrdinato);
        EXPECT_DOUBLE_EQ(f.valMedioImpegnato, c.atteso.valMedioImpegnato);
        EXPECT_DOUBLE_EQ(f.valorePrezzoMedio.toDouble(), c.atteso.valorePrezzoMedio.toDouble());
    }
    // The values at the average load price as amounts worked out whole: a
    // half of the fourth decimal away from zero; beyond the amount's range (a
    // result, a value stored before writes were checked) or quantities beyond
    // 10^20, the product of the doubles.
    const struct {
        const char *nome;
        ProgressiviArticolo p;
        vb::Variant esistenza, disponibilita;
    } valori[] = {
        {"halves", {.qgi = 3, .vgi = vb::Currency::fromRaw(1), .qs = 1.5, .qi = 6}, vb::Currency::fromRaw(1), vb::Currency::fromRaw(-2)},
        {"quantities by their shown digits", {.qgi = 0.3, .vgi = vb::Currency::fromRaw(3), .qs = 0.1, .qas = 0.05},
         vb::Currency::fromRaw(2), vb::Currency::fromRaw(2)},
        {"beyond the amount", {.qgi = 1e15, .vgi = vb::Currency(900000000000000LL), .qs = -1e15}, 1.8e15, 1.8e15},
        {"a loads' value that is no amount", {.qgi = 4, .vgi = 1e18, .qs = 2}, 5e17, 5e17},
        {"beyond 10^20", {.qgi = std::ldexp(1.0, 70), .vgi = vb::Currency(1024), .qo = std::ldexp(1.0, 70)}, 1024.0, 2048.0},
    };
    for (const auto &c : valori) {
        SCOPED_TRACE(c.nome);
        const FigureArticolo f = calcoli_articolo(c.p);
        EXPECT_EQ(f.valorePrezzoMedio, c.esistenza) << f.valorePrezzoMedio.toString().toStdString();
        EXPECT_EQ(f.valoreDisponibilita, c.disponibilita) << f.valoreDisponibilita.toString().toStdString();
    }
    EXPECT_EQ(calcoli_articolo({.qgi = 0.3, .qs = 0.1, .qas = 0.05}).esistenza, 0.15);   // not 0.15000000000000002

    EXPECT_EQ(TestoFigura(1234.5), u"        1.234,500"_s);
    EXPECT_EQ(TestoPercentuale(100.0 * 2 / 12), u"  16,67"_s);
    EXPECT_EQ(TestoPercentuale(0), u"   0,00"_s);
}

// The values at the average load price against the exact quotient of whole
// numbers, rounded once (halves away from zero) at the decimals shown: two
// in the print (the company's amount decimals), three in the window. Records
// of whole quantities up to a thousand and values in cents drawn from a
// fixed seed, and the two of a rounding twice: 2.500 x 2 / 101 =
// 49,50495... and 1.234,50 x 11 / 101 = 134,450495...
TEST(ContabileArticoli, TheValueAtTheAverageLoadPriceIsTheExactQuotientRoundedOnce)
{
    struct Record {
        long long qgi, qc, qs, centesimiGiacenza, centesimiCarichi;
    };
    QVector<Record> records{{101, 0, 99, 250000, 0}, {101, 0, 90, 123450, 0}};
    std::mt19937 caso(10223);
    for (int i = 0; i < 3000; ++i) {
        const long long qgi = std::uniform_int_distribution<long long>(1, 999)(caso);
        const long long qc = std::uniform_int_distribution<long long>(0, 99)(caso);
        records.append({qgi, qc, std::uniform_int_distribution<long long>(0, qgi + qc)(caso),
                        std::uniform_int_distribution<long long>(0, 9999999)(caso),
                        std::uniform_int_distribution<long long>(0, 999999)(caso)});
    }
    const auto esatto = [](const Record &r, int decimali) {
        long long passo = 1;
        for (int i = decimali; i < 4; ++i)
            passo *= 10;
        const long long numeratore = (r.centesimiGiacenza + r.centesimiCarichi) * 100 * (r.qgi + r.qc - r.qs);
        const long long denominatore = (r.qgi + r.qc) * passo;
        const long long q = numeratore / denominatore, resto = numeratore % denominatore;
        return (2 * resto >= denominatore ? q + 1 : q) * passo;
    };
    int sbagliati = 0;
    for (const Record &r : records) {
        const ProgressiviArticolo p{.qgi = double(r.qgi), .vgi = vb::Currency::fromRaw(r.centesimiGiacenza * 100),
                                    .qc = double(r.qc), .vc = vb::Currency::fromRaw(r.centesimiCarichi * 100),
                                    .qs = double(r.qs)};
        for (int decimali : {2, 3}) {
            const vb::Variant v = calcoli_articolo(p, decimali).valorePrezzoMedio;
            if (v.toCurrency().raw() != esatto(r, decimali) && ++sbagliati <= 5)
                ADD_FAILURE() << r.qgi << " + " << r.qc << " - " << r.qs << ", " << r.centesimiGiacenza << " + "
                              << r.centesimiCarichi << " cents at " << decimali << " decimals: "
                              << v.toString().toStdString() << ", not " << esatto(r, decimali);
        }
    }
    EXPECT_EQ(sbagliati, 0);
    const ProgressiviArticolo stampa{.qgi = 101, .vgi = vb::Currency(2500), .qs = 99};
    EXPECT_EQ(vb::Format(calcoli_articolo(stampa, 2).valorePrezzoMedio, u"#,##0.00"_s), u"49,50"_s);
    const ProgressiviArticolo finestra{.qgi = 101, .vgi = vb::Currency(1234.5), .qs = 90};
    EXPECT_EQ(TestoFigura(calcoli_articolo(finestra, kDecimaliFigure).valorePrezzoMedio).trimmed(), u"134,450"_s);
}

namespace {

class Contabile : public MagazzinoTest {
protected:
    frmContabileArticoli *finestra()
    {
        auto *f = apri<frmContabileArticoli>(u"frmContabileArticoli"_s);
        prompter.clear();
        return f;
    }
    void carica(frmContabileArticoli *f, const QString &codice)
    {
        digita(f->txtCodiceArticolo, codice);
        esci(f->txtCodiceArticolo);
    }
    static void scriviBox(BoxNumerico *b, const QString &testo)
    {
        QLineEdit *e = b->findChild<QLineEdit *>();
        digita(e, testo);
        esci(e);
    }
    // Each box typed and left, as the user fills it.
    static void scriviProgressivi(std::initializer_list<std::pair<BoxNumerico *, const char *>> progressivi)
    {
        for (const auto &[box, testo] : progressivi)
            scriviBox(box, QString::fromLatin1(testo));
    }
    // The lines the print makes of the stored stock record of `codice`.
    static QVector<FunzioniComuni::RigaReport> righeStampa(const QString &codice)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Contabile Articoli"_s, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        rs.Seek(u"="_s, {codice});
        if (rs.NoMatch())
            return {};
        const QVector<FunzioniComuni::RigaReport> righe = RigheContabile(rs);
        rs.Close();
        return righe;
    }
    static QString stock(const QString &codice, const QString &nome)
    {
        return campo(u"Contabile Articoli"_s, codice, nome, u"Codice Articolo"_s);
    }
    static QString articolo(const QString &codice, const QString &nome)
    {
        return campo(u"Anagrafica Articoli"_s, codice, nome, u"Codice Articolo"_s);
    }
};

} // namespace

TEST_F(Contabile, ARecordShowsItsFiguresAndAnAdditionalCodeLoadsItsArticle)
{
    auto *f = finestra();
    carica(f, u"8001234501211"_s);   // a bar code of FS17-1X15
    EXPECT_EQ(f->txtCodiceArticolo->text(), u"FS17-1X15"_s);
    EXPECT_EQ(f->txtDescrizioneArticolo->text(), u"Cavo FS17 1x1,5 mmq"_s);
    // 850 + 500 - 50 on hand; loads 136 + 77,5 over 1350; sales 11 over 50.
    EXPECT_EQ(f->txtQuantitàEsistenza->text(), u"1300"_s);
    EXPECT_EQ(f->txtPrzMedioCarico->text(), TestoFigura((136 + 77.5) / 1350));
    EXPECT_EQ(f->txtPrzMedioVendita->text(), TestoFigura(0.22));
    EXPECT_EQ(f->txtDataUltimaVendita->text(), u"21/01/2025"_s);
    EXPECT_TRUE(f->cmdCancella->isEnabled());
    EXPECT_FALSE(f->Modificato());

    // A changed box changes the figures when it is left and marks the record.
    scriviBox(f->txtQuantitàImpegnato, u"100"_s);
    EXPECT_EQ(f->txtQuantitàDisponibilità->text(), u"1200"_s);
    EXPECT_TRUE(f->Modificato());
    clicca(f->cmdNuovo);
    EXPECT_EQ(stock(u"FS17-1X15"_s, u"Quantità Impegnato"_s), u"100"_s);
    EXPECT_EQ(stock(u"FS17-1X15"_s, u"Quantità Disponibilità"_s), u"1200"_s);
    EXPECT_EQ(stock(u"FS17-1X15"_s, u"Quantità Esistenza"_s), u"1300"_s);

    // An unknown article.
    carica(f, u"NESSUNO"_s);
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_TRUE(Messaggio(prompter, int(prompter.shown.size()) - 1, u"Articolo non trovato o Archivio vuoto."_s, forms::vbInformation,
                          u"CONTABILE ARTICOLI - Codice articolo"_s));
    EXPECT_TRUE(f->txtCodiceArticolo->isEnabled());
}

TEST_F(Contabile, AnArticleWithoutStockRecordStartsFromZerosAndItsOwnReorderData)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(u"DELETE FROM [Contabile Articoli] WHERE [Codice Articolo] = 'TA08NY'"_s);
    auto *f = finestra();
    carica(f, u"FS17-1X15"_s);   // a record with figures shown first
    EXPECT_EQ(f->txtQuantitàEsistenza->text(), u"1300"_s);
    f->txtCodiceArticolo->setEnabled(true);
    carica(f, u"ta08ny"_s);
    EXPECT_EQ(f->txtCodiceArticolo->text(), u"TA08NY"_s);
    EXPECT_EQ(f->txtDescrizioneArticolo->text(), u"Tassello nylon 8 mm"_s);
    EXPECT_EQ(f->txtQuantitàCarichi->Text(), u"0,000"_s);
    EXPECT_EQ(f->txtValoreScarichi->Text(), u"0,00"_s);
    EXPECT_EQ(f->txtQuantitàEsistenza->text(), u"0"_s);
    EXPECT_EQ(f->txtDataUltimaVendita->displayText(), u"__/__/____"_s);
    EXPECT_EQ(f->txtLottoMinimoRiordino->Text(), u"10,000"_s);
    EXPECT_EQ(f->txtScortaMassima->Text(), u"40,000"_s);
    EXPECT_EQ(f->txtDataUltimoAcquisto->text(), u"22/11/2024"_s);
    EXPECT_FALSE(f->cmdCancella->isEnabled());

    scriviBox(f->txtQuantitàGiacenzaIniziale, u"7"_s);
    clicca(f->cmdNuovo);
    EXPECT_EQ(stock(u"TA08NY"_s, u"Quantità Giacenza Iniziale"_s), u"7"_s);
    EXPECT_EQ(stock(u"TA08NY"_s, u"Quantità Carichi"_s), u"0"_s);
    EXPECT_EQ(stock(u"TA08NY"_s, u"Quantità Esistenza"_s), u"7"_s);
    EXPECT_EQ(stock(u"TA08NY"_s, u"Descrizione articolo"_s), u"Tassello nylon 8 mm"_s);
    EXPECT_EQ(stock(u"TA08NY"_s, u"Data Ultima Vendita"_s), u"<Null>"_s);
    EXPECT_EQ(articolo(u"TA08NY"_s, u"Lotto Riordino"_s), u"10"_s);
    EXPECT_EQ(articolo(u"TA08NY"_s, u"Scorta Massima"_s), u"40"_s);
}

TEST_F(Contabile, AFailedArticleUpdateLeavesBothRecordsAsTheyWere)
{
    auto *f = finestra();
    carica(f, u"DA08ZN"_s);
    scriviBox(f->txtQuantitàCarichi, u"50"_s);
    scriviBox(f->txtScortaMinima, u"999"_s);
    ImpostaGuastoRiordino([] { throw dao::DaoError(3027, u"Impossibile aggiornare."_s); });
    clicca(f->cmdNuovo);
    ImpostaGuastoRiordino({});
    EXPECT_EQ(stock(u"DA08ZN"_s, u"Quantità Carichi"_s), u"0"_s);
    EXPECT_EQ(articolo(u"DA08ZN"_s, u"Scorta Minima"_s), u"500"_s);
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown.last().prompt, u"Errore non gestito. Codice: 3027"_s);
    EXPECT_TRUE(f->Modificato());

    // Saved again without the fault: both records together.
    clicca(f->cmdNuovo);
    EXPECT_EQ(stock(u"DA08ZN"_s, u"Quantità Carichi"_s), u"50"_s);
    EXPECT_EQ(articolo(u"DA08ZN"_s, u"Scorta Minima"_s), u"999"_s);
}

TEST_F(Contabile, SteppingGoesOverStockRecordsOnly)
{
    // DA08ZN follows CUCIT-246 among the articles; DA08ZN has no stock record now.
    FunzioniComuni::Contesto().DbAzienda.Execute(u"DELETE FROM [Contabile Articoli] WHERE [Codice Articolo] = 'DA08ZN'"_s);
    auto *f = finestra();
    carica(f, u"CUCIT-246"_s);
    clicca(f->cmdSuc);
    EXPECT_EQ(f->txtCodiceArticolo->text(), u"DEV-1P10A"_s);
    clicca(f->cmdPre);
    EXPECT_EQ(f->txtCodiceArticolo->text(), u"CUCIT-246"_s);
}

TEST_F(Contabile, ThePrintRunsAStockRecordOverTwoPages)
{
    // Fifteen records of five lines: the fifteenth record's third line is the 73rd.
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Codice Articolo] FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s, dao::dbOpenSnapshot);
    QStringList codici;
    for (; !rs.Eof(); rs.MoveNext())
        codici << rs(u"Codice Articolo"_s).Value().toString();
    rs.Close();
    ASSERT_GE(codici.size(), 16);
    auto *f = finestra();
    QString caption;
    forms::QuandoModale(u"frmStampaContabile"_s, [&](forms::Form *w) {
        caption = w->Caption();
        w->Unload();
    });
    clicca(f->cmdStampa);
    EXPECT_EQ(caption, u"Stampa contabile articoli"_s);

    auto *d = dynamic_cast<frmStampaContabile *>(forms::CreaFinestra(u"frmStampaContabile"_s));
    d->Show();
    d->activateWindow();
    QApplication::processEvents();
    digita(d->txtDaCodiceArticolo, codici[0].toLower());
    esci(d->txtDaCodiceArticolo);
    EXPECT_EQ(d->txtDaDescrizioneArticolo->text().isEmpty(), false);
    digita(d->txtACodiceArticolo, codici[14]);
    esci(d->txtACodiceArticolo);
    {
        Copione copione;
        copione.poi(pagine::allaStampante());
        clicca(d->cmdStampa);
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Document &doc = stampante.stampe[0].documento;
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(pagine::comeAtteso(doc, u"contabile_15.txt"_s));
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(doc, QCoreApplication::applicationDirPath() + u"/contabile_15.pdf"_s);
    EXPECT_EQ(d->stbStato->text(), u"Elaborazione articolo: "_s + codici[14]);

    // A reversed range prints nothing; an empty table has its own text.
    d->activateWindow();
    QApplication::processEvents();
    digita(d->txtDaCodiceArticolo, codici[5]);
    digita(d->txtACodiceArticolo, codici[1]);
    esci(d->txtACodiceArticolo);
    {
        Copione copione;
        copione.poi(pagine::allaStampante());
        clicca(d->cmdStampa);
    }
    EXPECT_EQ(prompter.shown.last().prompt, u"Nessun dato da stampare"_s);
    TestCompany::clearTable(u"Contabile Articoli"_s);
    {
        Copione copione;
        copione.poi(pagine::allaStampante());
        clicca(d->cmdStampa);
    }
    EXPECT_EQ(prompter.shown.last().prompt, u"Nessun dato da stampare."_s);
    EXPECT_EQ(prompter.shown.last().title, u"Stampa contabile articoli"_s);
    EXPECT_EQ(stampante.stampe.size(), 1u);
}

// After movements posted (loads, unloads, a commitment, an order), the print
// shows each article's existence and availability as the window does, though
// the stored "Quantità Esistenza" and "Quantità Disponibilità" are as posting
// left them; their values at the average load price, as the window's "Val. a
// prz medio".
TEST_F(Contabile, ThePrintShowsExistenceAndAvailabilityAsTheWindow)
{
    movimento(u"ACCEND-ECO"_s, u"015"_s, QDate(2025, 3, 3), 5);
    movimento(u"ACCEND-ECO"_s, u"016"_s, QDate(2025, 3, 4), 3);
    movimento(u"ACCEND-ECO"_s, u"006"_s, QDate(2025, 3, 5), 4);
    movimento(u"ACCEND-ECO"_s, u"005"_s, QDate(2025, 3, 6), 10);
    movimento(u"BLOCCO-A4Q"_s, u"006"_s, QDate(2025, 3, 5), 50);
    const QStringList articoli{u"ACCEND-ECO"_s, u"BLOCCO-A4Q"_s};
    for (const QString &a : articoli)
        EXPECT_NE(stock(a, u"Quantità Esistenza"_s).toDouble(), FunzioniComuni::GiacenzaArticolo(a)) << "stale as posting leaves it";

    auto *f = finestra();
    QHash<QString, QVector<double>> finestraMostra;
    for (const QString &a : articoli) {
        f->txtCodiceArticolo->setEnabled(true);
        carica(f, a);
        finestraMostra[a] = {ModFormattazioneCampi::ConvertiNumero(f->txtQuantitàEsistenza->text()), ModFormattazioneCampi::ConvertiNumero(f->txtValorePrezzoMedio->text()),
                             ModFormattazioneCampi::ConvertiNumero(f->txtQuantitàDisponibilità->text())};
    }
    EXPECT_EQ(finestraMostra[u"ACCEND-ECO"_s][0], 42);
    EXPECT_EQ(finestraMostra[u"ACCEND-ECO"_s][2], 48);
    EXPECT_EQ(finestraMostra[u"BLOCCO-A4Q"_s][2], -5);

    {
        Copione copione;
        copione.poi(pagine::allaStampante());
        ASSERT_TRUE(StampaContabile(articoli[0], articoli[1], u"Stampa contabile articoli"_s));
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const auto testi = stampante.stampe[0].documento.pages[0].texts();
    for (const QString &a : articoli) {
        qsizetype i = 0;
        while (i < testi.size() && !testi[i]->text.startsWith(a))
            ++i;
        ASSERT_LT(i + 3, testi.size()) << a.toStdString();
        const QStringList riga4 = testi[i + 3]->text.split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(riga4.size(), 4) << testi[i + 3]->text.toStdString();   // no last sale: its column blank
        const QVector<double> &w = finestraMostra[a];
        EXPECT_EQ(ModFormattazioneCampi::ConvertiNumero(riga4[0]), w[0]) << a.toStdString();
        EXPECT_NEAR(ModFormattazioneCampi::ConvertiNumero(riga4[1]), w[1], 0.005) << a.toStdString();
        EXPECT_EQ(ModFormattazioneCampi::ConvertiNumero(riga4[2]), w[2]) << a.toStdString();
        EXPECT_NEAR(ModFormattazioneCampi::ConvertiNumero(riga4[3]), w[1] / w[0] * w[2], 0.005) << a.toStdString();
    }
}

// The window and the print of one record whose value at the average load
// price a second rounding would carry a cent (a tenth of a cent) up.
TEST_F(Contabile, TheWindowAndThePrintRoundTheValueAtTheAverageLoadPriceOnce)
{
    auto *f = finestra();
    carica(f, u"ACCEND-ECO"_s);
    scriviProgressivi({{f->txtQuantitàGiacenzaIniziale, "101"}, {f->txtValoreGiacenzaIniziale, "1234,5"},
                       {f->txtQuantitàCarichi, "0"}, {f->txtAltriCarichi, "0"}, {f->txtValoreCarichi, "0"},
                       {f->txtQuantitàScarichi, "90"}, {f->txtAltriScarichi, "0"}, {f->txtQuantitàImpegnato, "0"},
                       {f->txtQuantitàOrdinato, "0"}});
    EXPECT_EQ(f->txtValorePrezzoMedio->text().trimmed(), u"134,450"_s);

    FunzioniComuni::Contesto().DbAzienda.Execute(
        u"UPDATE [Contabile Articoli] SET [Quantità Giacenza Iniziale] = 101, [Valore Giacenza Iniziale] = 2500, "
        "[Quantità Carichi] = 0, [Quantità altri Carichi] = 0, [Valore Carichi] = 0, [Quantità Scarichi] = 99, "
        "[Quantità altri Scarichi] = 0, [Quantità Impegnato] = 0, [Quantità Ordinato] = 0 "
        "WHERE [Codice Articolo] = 'ACCEND-ECO'"_s);
    const QVector<FunzioniComuni::RigaReport> righe = righeStampa(u"ACCEND-ECO"_s);
    ASSERT_EQ(righe.size(), 5);
    EXPECT_EQ(righe[3].Testo.split(u' ', Qt::SkipEmptyParts).mid(0, 4),
              QStringList({u"2,000"_s, u"49,50"_s, u"2,000"_s, u"49,50"_s}))
        << righe[3].Testo.toStdString();
    f->setModificato(false);
}

// Progressives whose values at the average load price pass 10^13: the
// window saves them, its "Val. a prz medio" and the print's fourth line show
// them to the cent. With V = -84,25 + 99.999.999,99 = 99.999.915,74 loaded
// over Q = 559,8 - 67,125 = 492,675 and existence E = Q - 123.456.789,125 =
// -123.456.296,45, V x E / Q = -25.058.343.213.218,5744 (a product of doubles
// gives ...218,578, fifteen digits ...218,6); availability D = E -
// 99.999.999,99 + 123.456.789,125 = -99.999.507,315, V x D / Q =
// -20.297.239.164.848,0512.
TEST_F(Contabile, ThePrintShowsLargeValuesToTheCent)
{
    auto *f = finestra();
    carica(f, u"ACCEND-ECO"_s);
    scriviProgressivi({
        {f->txtQuantitàGiacenzaIniziale, "559,8"},  {f->txtValoreGiacenzaIniziale, "-84,25"},
        {f->txtQuantitàCarichi, "0"},               {f->txtAltriCarichi, "-67,125"},
        {f->txtValoreCarichi, "99999999,99"},       {f->txtQuantitàScarichi, "123456789,125"},
        {f->txtAltriScarichi, "0"},                 {f->txtValoreScarichi, "123456789,13"},
        {f->txtQuantitàImpegnato, "99999999,99"},   {f->txtValoreImpegnato, "0"},
        {f->txtQuantitàOrdinato, "123456789,125"},  {f->txtValoreOrdinato, "-23"},
    });
    EXPECT_EQ(f->txtQuantitàEsistenza->text(), u"-123456296,45"_s);
    EXPECT_EQ(f->txtQuantitàDisponibilità->text(), u"-99999507,315"_s);
    EXPECT_EQ(f->txtValorePrezzoMedio->text(), u"-25.058.343.213.218,574"_s);
    clicca(f->cmdNuovo);
    EXPECT_EQ(stock(u"ACCEND-ECO"_s, u"Valore Carichi"_s), u"99999999,99"_s);

    // The figures the comment works out, on decimals held in long doubles.
    const long double v = 99999915.74L, q = 492.675L, e = -123456296.45L, d = -99999507.315L;
    EXPECT_EQ(std::llroundl(v * e / q * 100), -2505834321321857LL);
    EXPECT_EQ(std::llroundl(v * d / q * 100), -2029723916484805LL);
    // The figures of the record's lines, each line's in the order of their
    // columns: in the line's text, or printed whole over its blanks.
    const QVector<FunzioniComuni::RigaReport> righe = righeStampa(u"ACCEND-ECO"_s);
    ASSERT_EQ(righe.size(), 5);
    QStringList cifre, intere;
    for (int r = 1; r <= 3; ++r) {
        QMap<qsizetype, QString> perColonna;
        const QString &t = righe[r].Testo;
        for (qsizetype c = 0; c < t.size(); ++c)
            if (t[c] != u' ' && (c == 0 || t[c - 1] == u' '))
                perColonna.insert(c, t.mid(c, t.indexOf(u' ', c) < 0 ? -1 : t.indexOf(u' ', c) - c));
        for (const FunzioniComuni::CampoRiga &campo : righe[r].Campi) {
            perColonna.insert(campo.colonna, campo.testo.trimmed());
            intere << campo.testo.trimmed();
        }
        cifre << perColonna.values();
    }
    EXPECT_EQ(cifre, QStringList({u"559,800"_s, u"-84,25"_s, u"0,000"_s, u"-67,125"_s, u"99.999.999,99"_s, u"123.456.789,125"_s,
                                  u"0,000"_s, u"123.456.789,13"_s, u"99.999.999,990"_s, u"0,00"_s, u"123.456.789,125"_s, u"-23,00"_s,
                                  u"-123.456.296,450"_s, u"-25.058.343.213.218,57"_s, u"-99.999.507,315"_s, u"-20.297.239.164.848,05"_s}));

    // The print: the figures longer than their columns printed whole.
    {
        Copione copione;
        copione.poi(pagine::allaStampante());
        ASSERT_TRUE(StampaContabile(u"ACCEND-ECO"_s, u"ACCEND-ECO"_s, u"Stampa contabile articoli"_s));
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    QStringList stampati;
    for (const printer::TextItem *testo : stampante.stampe[0].documento.pages[0].texts())
        stampati << testo->text.trimmed();
    ASSERT_FALSE(intere.isEmpty());
    for (const QString &cifra : std::as_const(intere))
        EXPECT_TRUE(stampati.contains(cifra)) << cifra.toStdString();
}

TEST_F(Contabile, TheFiscalYearStartIsCheckedAtOpening)
{
    struct Caso {
        const char *nome;
        QDate inizio;
        const char *avviso;
    };
    const Caso casi[] = {
        {"missing", QDate(), "Dato mancante! Devi inserire l'inizio anno fiscale in parametri azienda"},
        {"after today", QDate::currentDate().addDays(1),
         "Attenzione: la data corrente e' inferiore a quella di inizio anno fiscale impostata in PARAMETRI AZIENDA"},
        {"in the past", QDate(2025, 1, 1), nullptr},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE [Tabella Azienda] SET [Inizio anno fiscale] = ?"_s, 0,
                                                     {c.inizio.isValid() ? vb::Variant(c.inizio) : vb::Variant()});
        prompter.clear();
        auto *f = apri<frmContabileArticoli>(u"frmContabileArticoli"_s);
        if (c.avviso) {
            ASSERT_EQ(prompter.shown.size(), 1);
            EXPECT_TRUE(Messaggio(prompter, 0, QString::fromUtf8(c.avviso), forms::vbExclamation, u"Contabile Articoli"_s));
        } else {
            EXPECT_TRUE(prompter.shown.isEmpty());
        }
        f->Unload();
    }
}

// A stock record and its article's reorder data stored with more decimals
// than the company shows now (quantity and amount decimals lowered to 0
// since). Saved with only the ordered quantity typed, every figure left as
// shown stays as stored, and existence and availability are those of the
// stored progressives; an initial stock and a minimum stock typed are stored
// as typed, the figures derived from them.
TEST_F(Contabile, FiguresLeftAsShownStayAsStoredAndDeriveTheExistence)
{
    dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
    db.Execute(u"UPDATE [Contabile Articoli] SET [Quantità Giacenza Iniziale] = 10.4, [Valore Giacenza Iniziale] = 20.125, "
               "[Quantità Carichi] = 2.25, [Quantità altri Carichi] = 0, [Quantità Scarichi] = 0, [Quantità altri Scarichi] = 0, "
               "[Quantità Impegnato] = 0.5, [Quantità Ordinato] = 0 WHERE [Codice Articolo] = 'DA08ZN'"_s);
    db.Execute(u"UPDATE [Anagrafica Articoli] SET [Lotto Riordino] = 2.5, [Scorta Minima] = 1.25, [Scorta Massima] = 7.75 "
               "WHERE [Codice Articolo] = 'DA08ZN'"_s);
    FunzioniComuni::Contesto().DecimaliQuantita = 0;
    FunzioniComuni::Contesto().DecimaliImporti = 0;
    const auto memorizzati = [] {
        QStringList v;
        for (const char *c : {"Quantità Giacenza Iniziale", "Valore Giacenza Iniziale", "Quantità Carichi", "Quantità Impegnato",
                              "Quantità Ordinato", "Quantità Esistenza", "Quantità Disponibilità"})
            v << stock(u"DA08ZN"_s, QString::fromUtf8(c));
        for (const char *c : {"Lotto Riordino", "Scorta Minima", "Scorta Massima"})
            v << articolo(u"DA08ZN"_s, QString::fromUtf8(c));
        return v.join(u' ');
    };
    const struct {
        const char *esistenza;                     // as the window shows it once loaded
        std::vector<std::pair<BoxNumerico *frmContabileArticoli::*, const char *>> digitati;
        const char *attesi;
    } casi[] = {
        {"12,65", {{&frmContabileArticoli::txtQuantitàOrdinato, "5"}}, "10,4 20,125 2,25 0,5 5 12,65 17,15 2,5 1,25 7,75"},
        {"12,65", {{&frmContabileArticoli::txtQuantitàGiacenzaIniziale, "11"}, {&frmContabileArticoli::txtScortaMinima, "3"}},
         "11 20,125 2,25 0,5 5 13,25 17,75 2,5 3 7,75"},
    };
    for (const auto &c : casi) {
        auto *f = finestra();
        carica(f, u"DA08ZN"_s);
        EXPECT_EQ(f->txtQuantitàGiacenzaIniziale->Text(), u"10"_s);
        EXPECT_EQ(f->txtQuantitàEsistenza->text(), QString::fromLatin1(c.esistenza));
        for (const auto &[box, testo] : c.digitati)
            scriviBox(f->*box, QString::fromLatin1(testo));
        clicca(f->cmdNuovo);
        EXPECT_EQ(memorizzati(), QString::fromLatin1(c.attesi));
        f->setModificato(false);
        f->Unload();
    }
}
