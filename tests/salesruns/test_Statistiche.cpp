// The statistics work table: which movement rows each kind takes, the VAT
// taken out, the signs of returns, agent, zone and discounts for sales, the
// selection code, the steps reported, a build that fails or runs again, and
// two processes building at once.
#include "statistiche.h"
#include "FunzioniComuniArchivi.h"
#include "daoerror.h"
#include "support/Processo.h"
#include <QDir>
#include <QFileInfo>
#include <csignal>

using namespace statistiche;

namespace {

class CompilaStatistiche : public AziendaStatistiche {
protected:
    CompilaStatistiche()
    {
        causale(u"001"_s, 1, u""_s, u"+"_s);            // sale
        causale(u"002"_s, 1, u""_s, u"-"_s);            // customer return
        causale(u"003"_s, 1, u"+"_s, u""_s);            // purchase
        causale(u"004"_s, 1, u"-"_s, u""_s);            // return to a supplier
        causale(u"005"_s, 0, u""_s, u"+"_s);            // no statistics
        causale(u"006"_s, vb::Variant::null(), u""_s, u"+"_s);
        causale(u"007"_s, 1, u"+"_s, u"+"_s);           // loads and unloads
        testata({u"Documenti di trasporto"_s, 10, u"A"_s, u"000007"_s, u"AGENTE SETTE"_s, u"NO"_s, u"001"_s, 10, 5, 2});
        testata({u"Documenti di trasporto"_s, 11, u" "_s, u"000008"_s, u"AGENTE OTTO"_s, u"NO"_s, u""_s, 0, 0, 0});
        testata({u"Fatture"_s, 20, u" "_s, u"000009"_s, u"AGENTE NOVE"_s, u"SU"_s, u""_s, 0, 0, 0});
        Riga r;
        r = {.movimento = 1, .tipo = u"D"_s, .numero = 10, .serie = u"A"_s};
        movimento(r);
        r = {.movimento = 2, .tipo = u"F"_s, .numero = 20, .importo = 120, .scorporo = true};
        movimento(r);
        r.riga = 1;
        r.iva = u"099"_s;                                   // not in "Codici Iva"
        movimento(r);
        r = {.movimento = 3, .articolo = u"ART2"_s, .importo = 10.556};
        movimento(r);
        for (int i = 0; i < 3; ++i) {
            r = {.movimento = 4, .riga = i, .articolo = QStringList{u"-D"_s, u"-M"_s, u"-F"_s}[i]};
            movimento(r);
        }
        r = {.movimento = 5, .tipo = u"D"_s, .numero = 11, .causale = u"002"_s, .quantita = 2, .importo = 50};
        movimento(r);
        r = {.movimento = 6, .causale = u"005"_s};
        movimento(r);
        r = {.movimento = 7, .causale = u"006"_s};
        movimento(r);
        r = {.movimento = 8, .causale = u"003"_s, .importo = 33.3333};
        movimento(r);
        r = {.movimento = 9, .causale = u"004"_s, .quantita = 3, .importo = 30};
        movimento(r);
        r = {.movimento = 1234, .tipo = u"D"_s, .numero = 10, .serie = u"A"_s, .causale = u"007"_s};
        movimento(r);
    }
};

} // namespace

TEST_F(CompilaStatistiche, SalesTakeTheUnloadingCausalsWithVatOutSignsAgentZoneAndDiscounts)
{
    QStringList passi;
    Statistiche::CompilaStatistiche(Statistiche::Tipo::Vendite, [&](const QString &t) { passi << t; });
    const QVector<Statistica> righe = lette();
    const struct {
        qint64 movimento;
        QString articolo;
        double quantita, importo;
        QString agente, zona, sottozona, selezione;
    } attese[] = {
        {1, u"ART1"_s, 1, 83.79, u"000007"_s, u"NO"_s, u"001"_s, u"ST1"_s},       // 100 less 10, 5 and 2 %
        {2, u"ART1"_s, 1, 100, u"000009"_s, u"SU"_s, u""_s, u"ST1"_s},            // 120 with 20 % VAT in it
        {2, u"ART1"_s, 1, 120, u"000009"_s, u"SU"_s, u""_s, u"ST1"_s},            // an unknown VAT code keeps the amount
        {3, u"ART2"_s, 1, 10.56, u""_s, u""_s, u""_s, u""_s},                     // a movement: only rounded
        {4, u"-M"_s, 1, 100, u""_s, u""_s, u""_s, u""_s},
        {4, u"-F"_s, 1, 100, u""_s, u""_s, u""_s, u""_s},
        {5, u"ART1"_s, -2, -50, u"000008"_s, u"NO"_s, u""_s, u"ST1"_s},           // a customer return
        {1234, u"ART1"_s, 1, 83.79, u"000007"_s, u"NO"_s, u"001"_s, u"ST1"_s},    // loads and unloads
    };
    ASSERT_EQ(righe.size(), std::size(attese));
    for (size_t i = 0; i < std::size(attese); ++i) {
        const auto &a = attese[i];
        const Statistica &r = righe[qsizetype(i)];
        EXPECT_EQ(r.movimento, a.movimento) << i;
        EXPECT_EQ(r.articolo, a.articolo) << i;
        EXPECT_EQ(r.quantita, a.quantita) << i;
        EXPECT_EQ(r.importo, vb::Currency(a.importo)) << i << " " << r.importo.toDouble();
        EXPECT_EQ(r.agente, a.agente) << i;
        EXPECT_EQ(r.zona, a.zona) << i;
        EXPECT_EQ(r.sottozona, a.sottozona) << i;
        EXPECT_EQ(r.selezione, a.selezione) << i;
    }
    EXPECT_EQ(passi.mid(0, 7), (QStringList{u"Azzeramento tabella Statistiche"_s,
                                             u"Individuazione delle chiavi movimenti di magazzino"_s,
                                             u"Compilazione della tabella Statistiche"_s, u"Eliminazione articoli -D"_s,
                                             u"Inserimento dei dati aggiuntivi dai D.d.T."_s,
                                             u"Inserimento dei dati aggiuntivi dalle fatture"_s,
                                             u"Rettifica segni delle quantità"_s}));
    EXPECT_TRUE(passi.contains(u"Scorporati gli sconti cliente N.Movim.:1.234"_s));
    EXPECT_EQ(passi.last(), QString()) << "the panel emptied at the end";
}

TEST_F(CompilaStatistiche, PurchasesTakeTheLoadingCausalsWithoutAgentZoneOrDiscounts)
{
    QStringList passi;
    Statistiche::CompilaStatistiche(Statistiche::Tipo::Acquisti, [&](const QString &t) { passi << t; });
    const QVector<Statistica> righe = lette();
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0].movimento, 8);
    EXPECT_EQ(righe[0].importo, vb::Currency(33.3333)) << "not rounded";
    EXPECT_EQ(righe[1].movimento, 9);
    EXPECT_EQ(righe[1].quantita, -3);
    EXPECT_EQ(righe[1].importo, vb::Currency(-30));
    EXPECT_EQ(righe[2].movimento, 1234);
    EXPECT_EQ(righe[2].importo, vb::Currency(100)) << "no document discounts";
    for (const Statistica &r : righe)
        EXPECT_TRUE(r.agente.isEmpty() && r.zona.isEmpty() && r.sottozona.isEmpty()) << r.movimento;
    EXPECT_EQ(passi.mid(4), (QStringList{u"Rettifica segni delle quantità dell'acquistato"_s, QString()}));
}

TEST_F(CompilaStatistiche, ASecondBuildReplacesTheFirstAndAFailedOneLeavesIt)
{
    Statistiche::CompilaStatistiche(Statistiche::Tipo::Vendite);
    ASSERT_EQ(lette().size(), 8);
    db.Execute(u"DELETE FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 1234"_s);
    Statistiche::CompilaStatistiche(Statistiche::Tipo::Vendite);
    ASSERT_EQ(lette().size(), 7);
    // The invoices' table gone: the build stops, and the table is as it was.
    db.Execute(u"DROP TABLE Fatture"_s);
    EXPECT_THROW(Statistiche::CompilaStatistiche(Statistiche::Tipo::Vendite), dao::DaoError);
    EXPECT_EQ(lette().size(), 7);
    EXPECT_EQ(lette()[0].importo, vb::Currency(83.79));
}

// Two copies of the program of one user on one computer build the sales
// statistics at once, each on the copy of the company file it made (the
// second made after a movement went): no error, each its own rows, and each
// copy gone with its reopening of the company file. The copy of a process
// killed while it held it goes when the next copy is made.
TEST_F(CompilaStatistiche, TwoProcessesBuildAtOnceEachOnACopyOfItsOwn)
{
    qputenv("XDG_CACHE_HOME", QFile::encodeName(company.dir.file(u"cache"_s)));
    const QString cartella = QFileInfo(FunzioniComuni::FileArchivioTemporaneo()).absolutePath();
    const auto copie = [&] { return QDir(cartella).entryList({u"~KESTROOLD*"_s}, QDir::Files | QDir::Hidden); };
    auto &c = FunzioniComuni::Contesto();
    int copiata[2], vai[2];
    ASSERT_EQ(::pipe(copiata), 0);
    ASSERT_EQ(::pipe(vai), 0);
    // A process of its own: its copy made, then, told to, its build; the rows it counted.
    const auto altroProcesso = [&](bool costruisce) {
        c.DbAzienda.Close();
        const pid_t pid = processo::figlio([&] {
            c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
            if (!FunzioniComuni::CreaArchiviTemporanei())
                return 90;
            char k = 1;
            if (::write(copiata[1], &k, 1) != 1 || ::read(vai[0], &k, 1) != 1 || !costruisce)
                return 91;
            Statistiche::CompilaStatistiche(Statistiche::Tipo::Vendite);
            const int n = int(lette().size());
            return FunzioniComuni::ApriArchivioTemporaneo(true) && prompter.shown.isEmpty() ? n : 92;
        });
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
        char k = 0;
        EXPECT_EQ(::read(copiata[0], &k, 1), 1);
        return pid;
    };

    const pid_t altro = altroProcesso(true);
    c.DbAzienda.Execute(u"DELETE FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 1234"_s);
    ASSERT_TRUE(FunzioniComuni::CreaArchiviTemporanei());
    EXPECT_EQ(copie().filter(u".MDB"_s).size(), 2);
    char k = 1;
    ASSERT_EQ(::write(vai[1], &k, 1), 1);
    Statistiche::CompilaStatistiche(Statistiche::Tipo::Vendite);
    EXPECT_EQ(lette().size(), 7);
    EXPECT_TRUE(FunzioniComuni::ApriArchivioTemporaneo(true));
    EXPECT_EQ(processo::esito(altro), 8);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(copie(), QStringList());
    EXPECT_TRUE(lette().isEmpty()) << "the company file's work table is untouched";

    const pid_t ucciso = altroProcesso(false);
    ::kill(ucciso, SIGKILL);
    EXPECT_EQ(processo::esito(ucciso), 128 + SIGKILL);
    ASSERT_FALSE(copie().isEmpty());
    ASSERT_TRUE(FunzioniComuni::CreaArchiviTemporanei());
    const QString propria = QFileInfo(FunzioniComuni::FileArchivioTemporaneo()).completeBaseName();
    for (const QString &f : copie())
        EXPECT_TRUE(f.startsWith(propria)) << f.toStdString();
    EXPECT_TRUE(FunzioniComuni::ApriArchivioTemporaneo(true));
    EXPECT_EQ(copie(), QStringList());
    for (int fd : {copiata[0], copiata[1], vai[0], vai[1]})
        ::close(fd);
}
