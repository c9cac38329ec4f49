// The agents' listing: both layouts against golden page texts (a record
// split over two pages, no owner line on a one-page listing), the ranges of
// code and of name (compared as the name index orders), the calculation
// column, and the agents window's print button opening the dialog.
#include "fixture.h"
#include "frmAgenti.h"
#include "frmStampaAgenti.h"
#include "render.h"
#include "support/Messaggi.h"
#include "support/PagineAttese.h"
#include "support/CifreIntere.h"
#include <QComboBox>
#include <QRegularExpression>

using namespace registries;

namespace {

class StampaAgenti : public RegistriTest {
protected:
    static void agenti(const QStringList &nomi)
    {
        TestCompany::clearTable(QStringLiteral("Anagrafica Agenti"));
        for (int i = 1; i <= nomi.size(); ++i)
            TestCompany::addRow(QStringLiteral("Anagrafica Agenti"),
                                {{QStringLiteral("Codice Agente"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))},
                                 {QStringLiteral("Ragione Sociale"), nomi[i - 1]},
                                 {QStringLiteral("Indirizzo"), QStringLiteral("Via Verdi, %1").arg(i)},
                                 {QStringLiteral("Telefono"), QStringLiteral("02 555%1").arg(i)},
                                 {QStringLiteral("CAP"), QStringLiteral("20100")},
                                 {QStringLiteral("Località"), QStringLiteral("Milano")},
                                 {QStringLiteral("Provincia"), QStringLiteral("MI")},
                                 {QStringLiteral("Codice Fiscale"), QStringLiteral("VRDGPP80A01F205X")},
                                 {QStringLiteral("Partita Iva"), QStringLiteral("0123456789%1").arg(i % 10)},
                                 {QStringLiteral("Codice Selezione"), QStringLiteral("S%1").arg(i % 10)},
                                 {QStringLiteral("Calcolo provvigione"), i % 3 == 0 ? QStringLiteral("X") : i % 3 == 1 ? QStringLiteral("A") : QStringLiteral("C")},
                                 {QStringLiteral("Imponibile provvigioni"), 1000.5 * i},
                                 {QStringLiteral("Provvigioni maturate"), 50.25 * i},
                                 {QStringLiteral("Budget 1"), 20000},
                                 {QStringLiteral("Budget 2"), 30000},
                                 {QStringLiteral("Scaglione 0"), 1.5}, {QStringLiteral("Scaglione 4"), 3},
                                 {QStringLiteral("Scaglione 5"), 3.5}, {QStringLiteral("Scaglione 9"), 6}});
    }
    static QStringList numerati(int n)
    {
        QStringList r;
        for (int i = 1; i <= n; ++i)
            r << QStringLiteral("Agente di prova %1").arg(i, 2, 10, QLatin1Char('0'));
        return r;
    }
    frmStampaAgenti *dialogo()
    {
        auto *f = dynamic_cast<frmStampaAgenti *>(forms::CreaFinestra(QStringLiteral("frmStampaAgenti")));
        f->Show();
        QApplication::processEvents();
        return f;
    }
    const printer::Document *stampa(frmStampaAgenti *f)
    {
        stampante.stampe.clear();
        {
            Copione copione;
            copione.poi(pagine::allaStampante());
            clicca(f->cmdStampa);
        }
        return stampante.stampe.empty() ? nullptr : &stampante.stampe.at(0).documento;
    }
    // The agent codes printed at the start of a line, in order.
    static QStringList codici(const printer::Document &d)
    {
        static const QRegularExpression codice(QStringLiteral("^(\\d{6}) "));
        QStringList r;
        for (const printer::Page &p : d.pages)
            for (const printer::TextItem *t : p.texts())
                if (auto m = codice.match(t->text); m.hasMatch())
                    r << m.captured(1);
        return r;
    }
};

} // namespace

TEST_F(StampaAgenti, BothLayoutsSplitARecordOverTwoPages)
{
    struct Caso {
        int tipo, agenti;
        const char *file;
    };
    for (const Caso &c : {Caso{0, 36, "agenti_anagrafica_36.txt"}, Caso{1, 24, "agenti_valori_24.txt"}}) {
        SCOPED_TRACE(c.file);
        agenti(numerati(c.agenti));
        frmStampaAgenti *f = dialogo();
        f->cmbTipo->setCurrentIndex(c.tipo);
        const printer::Document *d = stampa(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->pageCount(), 2);
        EXPECT_TRUE(pagine::comeAtteso(*d, QLatin1String(c.file)));
        EXPECT_NE(d->pages[0].findTextContaining(QStringLiteral("ELABORATA PRESSO: ")), nullptr);
        EXPECT_EQ(d->pages[1].findTextContaining(QStringLiteral("ELABORATA PRESSO: ")), nullptr);
        EXPECT_EQ(f->stbStato->text(), QStringLiteral("Elaborazione completata."));
        if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
            printer::writePdf(*d, QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(c.file) + QStringLiteral(".pdf"));
        f->Unload();
    }
}

TEST_F(StampaAgenti, ARangeOfCodesOrOfNames)
{
    agenti(numerati(25) << QStringLiteral("MILANO") << QStringLiteral("MILANI") << QStringLiteral("MILANO NORD")
                        << QStringLiteral("Milanesi Srl") << QStringLiteral("MILAN"));
    frmStampaAgenti *f = dialogo();
    EXPECT_EQ(f->Caption(), QStringLiteral("Stampa dati agenti"));
    // "12" becomes "000012" on leaving.
    digita(f->txtDaCod, QStringLiteral("12"));
    esci(f->txtDaCod);
    EXPECT_EQ(f->txtDaCod->text(), QStringLiteral("000012"));
    f->txtDaCod->setText(QStringLiteral("000010"));
    f->txtACod->setText(QStringLiteral("000020"));
    const printer::Document *d = stampa(f);
    ASSERT_NE(d, nullptr);
    QStringList attesi;
    for (int i = 10; i <= 20; ++i)
        attesi << QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
    EXPECT_EQ(codici(*d), attesi);
    // First above last: nothing, and the document discarded.
    f->txtDaCod->setText(QStringLiteral("000020"));
    f->txtACod->setText(QStringLiteral("000010"));
    prompter.clear();
    EXPECT_EQ(stampa(f), nullptr);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Nessun dato da stampare"), forms::vbExclamation, QStringLiteral("Stampa dati agenti")));
    // The name order clears the codes; "MILAN*" up to "MILANO", letter case aside: MILANO NORD is beyond it.
    f->optOrdinamento[1]->click();
    EXPECT_TRUE(f->txtDaCod->text().isEmpty());
    EXPECT_FALSE(f->txtDaCod->isEnabled());
    EXPECT_TRUE(f->txtDaRagSoc->isEnabled());
    f->txtDaRagSoc->setText(QStringLiteral("milana"));
    f->txtARagSoc->setText(QStringLiteral("MILANO  "));
    d = stampa(f);
    ASSERT_NE(d, nullptr);
    QStringList nomi = codici(*d);
    std::sort(nomi.begin(), nomi.end());
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("000026"), QStringLiteral("000027"), QStringLiteral("000029")}));
    EXPECT_TRUE(NomeNelIntervallo(QStringLiteral("Milano"), QString(), QStringLiteral("MILANO")));
    EXPECT_FALSE(NomeNelIntervallo(QStringLiteral("MILANO NORD"), QString(), QStringLiteral("MILANO")));
    // Back to the code order: the names are cleared.
    f->optOrdinamento[0]->click();
    EXPECT_TRUE(f->txtDaRagSoc->text().isEmpty());
    EXPECT_FALSE(f->txtARagSoc->isEnabled());
}

TEST_F(StampaAgenti, ACalculationOtherThanArticleOrCustomerPrintsBlank)
{
    agenti(numerati(3));
    frmStampaAgenti *f = dialogo();
    for (int tipo : {0, 1}) {
        f->cmbTipo->setCurrentIndex(tipo);
        const printer::Document *d = stampa(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->pageCount(), 1);
        EXPECT_EQ(d->pages[0].findTextContaining(QStringLiteral("ELABORATA PRESSO: ")), nullptr);
        QStringList calcoli;
        for (const printer::TextItem *t : d->pages[0].texts())
            if (t->text.contains(QStringLiteral("PER ARTICOLO")) || t->text.contains(QStringLiteral("PER CLIENTE")))
                calcoli << t->text.mid(tipo == 0 ? 0 : 7, 6);
        EXPECT_EQ(calcoli.size(), 2) << tipo;   // agents 1 ("A") and 2 ("C"); agent 3 ("X") blank
    }
}

// The brackets' rates longer than their five columns, printed whole over
// nothing: at 6 points or more wherever their line leaves them room (a
// shorter rate's leading blanks after them, the end of the line), a blank
// kept beside what the line prints; only rates packed between rates as long
// as themselves are set smaller.
TEST_F(StampaAgenti, TheBracketsRatesAreWholeAtSixPointsOrMoreWhereTheirLineHasRoom)
{
    const struct {
        const char *caso;
        bool alterni;               // long rates with short ones between them, or every rate long
        QVector<int> seiPunti;      // the brackets at 6 points or more
    } casi[] = {
        {"a short rate after each long one", true, {0, 2, 4, 6, 8}},
        {"every rate long", false, {4, 9}},   // the last of each line
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.caso);
        agenti(numerati(1));
        QString valori;
        for (int i = 0; i < 10; ++i)
            valori += QStringLiteral(", [Scaglione %1] = %2").arg(i).arg(k.alterni && i % 2 ? QStringLiteral("2.5") : QStringLiteral("1234.5"));
        FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Anagrafica Agenti] SET ") + valori.mid(2));
        frmStampaAgenti *f = dialogo();
        f->cmbTipo->setCurrentIndex(1);
        const printer::Document *d = stampa(f);
        ASSERT_NE(d, nullptr);
        // In the order of the brackets: the second line's, then the third's,
        // each line by its baseline (a smaller text keeps the line's).
        QVector<const printer::TextItem *> dove = pagine::DoveIntera(*d, QStringLiteral("1.234,50"));
        const auto riga = [](const printer::TextItem *t) { return qRound((t->y + printer::ascentMm(t->font)) * 10); };
        std::sort(dove.begin(), dove.end(), [&](const auto *a, const auto *b) { return std::pair(riga(a), a->x) < std::pair(riga(b), b->x); });
        const int lunghe = k.alterni ? 5 : 10;
        ASSERT_EQ(dove.size(), lunghe);
        for (int n = 0; n < lunghe; ++n) {
            const int scaglione = k.alterni ? 2 * n : n;
            if (k.seiPunti.contains(scaglione)) {
                EXPECT_GE(dove[n]->font.size, 6) << "bracket " << scaglione;
            }
        }
        EXPECT_EQ(pagine::Sovrapposizioni(*d), QStringList());
        f->Unload();
    }
}

TEST_F(StampaAgenti, TheAgentsPrintButtonOpensTheDialog)
{
    auto *r = apri<frmAgenti>(QStringLiteral("frmAgenti"));
    EXPECT_TRUE(r->cmdStampa->isEnabled());
    QString caption;
    forms::QuandoModale(QStringLiteral("frmStampaAgenti"), [&](forms::Form *w) {
        caption = w->Caption();
        w->Unload();
    });
    clicca(r->cmdStampa);
    EXPECT_EQ(caption, QStringLiteral("Stampa dati agenti"));
}
