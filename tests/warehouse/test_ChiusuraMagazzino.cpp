// The year-end stock closing through its service on the demonstration
// company (fiscal year 2025): the change-of-year date, the checks made before
// anything is written, the balance line, the opening movements, the layers
// and the year; a failure or a killed process leaves the company file as it
// was, and a rerun equals an uninterrupted closing.
#include "ChiusuraMagazzino.h"
#include "ArchiviAzienda.h"
#include "AzzeraArchivi.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniScorte.h"
#include "GestioneAziende.h"
#include "Inventario.h"
#include "frmCausaliMagazzino.h"
#include "Movimenti.h"
#include "common/fixture.h"
#include "fixture.h"
#include "support/Processo.h"
#include "support/PrompterConAzione.h"
#include <QFile>

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Contesto;

namespace {

const QDate kOggi(2026, 3, 1);

class Chiusura : public AziendaChiusure {
protected:
    // Everything the closing may write, stamps left out.
    static QStringList stato()
    {
        QStringList s;
        s << TabellaTesto(u"SELECT * FROM [Movimenti Magazzino] ORDER BY [Numero Movimento], [Numero Riga], Numero, Serie"_s);
        s << TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s);
        s << TabellaTesto(u"SELECT [Codice Articolo], Lifo, Fifo FROM [Anagrafica Articoli] ORDER BY [Codice Articolo]"_s);
        s << TabellaTesto(u"SELECT [Anno Corrente], [Inizio anno fiscale] FROM [Tabella Azienda]"_s);
        s << TabellaTesto(u"SELECT * FROM [Riferimenti standard] ORDER BY [Nome riferimento]"_s);
        return s;
    }
    // A movement of 2026 (after the change of year).
    static void movimentoDopo() { movimento(u"VT0435TC"_s, u"015"_s, QDate(2026, 1, 10), 1000); }

    // An attempt on a closed year: true when it went through.
    struct Tentativo {
        const char *nome;
        std::function<bool()> prova;
    };
    // Each attempt refused with `rifiuto` under the movement window's
    // caption, nothing written; then another writer's posting (`altro`)
    // refused alike, the number it took given out and nothing else written.
    void rifiutati(const QString &rifiuto, const QVector<Tentativo> &tentativi, const std::function<void()> &altro)
    {
        const QStringList prima = stato();
        for (const Tentativo &t : tentativi) {
            prompter.clear();
            EXPECT_FALSE(t.prova()) << t.nome;
            EXPECT_TRUE(Messaggio(prompter, 0, rifiuto, forms::vbExclamation, u"Movimenti di magazzino"_s)) << t.nome;
            EXPECT_EQ(prompter.shown.size(), 1) << t.nome;
            EXPECT_EQ(stato(), prima) << t.nome;
        }
        const auto magazzino = [] {
            return TabellaTesto(u"SELECT * FROM [Movimenti Magazzino] ORDER BY [Numero Movimento], [Numero Riga]"_s)
                   + TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s);
        };
        const QStringList righe = magazzino();
        prompter.clear();
        EXPECT_THROW(altro(), vb::Errore);
        EXPECT_TRUE(Messaggio(prompter, 0, rifiuto, forms::vbExclamation, u"Movimentazione magazzino"_s));
        EXPECT_EQ(magazzino(), righe);
    }
};

TEST(DataCambio, TheDayBeforeTheFirstAnniversary)
{
    EXPECT_EQ(DataCambioEsercizio(QDate(2003, 1, 1)), QDate(2003, 12, 31));
    EXPECT_EQ(DataCambioEsercizio(QDate(2003, 7, 1)), QDate(2004, 6, 30));
    EXPECT_EQ(DataCambioEsercizio(QDate(2004, 3, 1)), QDate(2005, 2, 28));
    EXPECT_FALSE(DataCambioEsercizio(QDate()).isValid());
}

TEST_F(Chiusura, EveryRefusalComesBeforeAnythingIsWritten)
{
    struct Caso {
        std::function<void(DatiChiusura &)> cambia;
        QString testo, suffisso, controllo;
    };
    const Caso casi[] = {
        {[](DatiChiusura &d) { d.dataRegistrazione = {}; }, u"Campo obbligatorio"_s, u" - Data di registrazione"_s, u"txtDataRegMov"_s},
        {[](DatiChiusura &d) { d.dataRegistrazione = QDate(2025, 12, 30); }, u"Data minore della data di cambio esercizio"_s,
         u" - Data di registrazione"_s, u"txtDataRegMov"_s},
        {[](DatiChiusura &d) { d.dataDocumento = {}; }, u"Campo obbligatorio"_s, u" - Data documento per movimento"_s, u"txtDataDocMov"_s},
        {[](DatiChiusura &d) { d.dataDocumento = QDate(2025, 12, 30); }, u"Data minore della data di cambio esercizio"_s,
         u" - Data documento per movimentazione"_s, u"txtDataDocMov"_s},
        {[](DatiChiusura &d) { d.numeroDocumento = u"0"_s; }, u"Campo obbligatorio"_s, u" - Numero doc. iniziale per movimentazione"_s,
         u"txtNumDocMov"_s},
        {[](DatiChiusura &d) { d.numeroDocumento.clear(); }, u"Campo obbligatorio"_s, u" - Numero doc. iniziale per movimentazione"_s,
         u"txtNumDocMov"_s},
        {[](DatiChiusura &d) { d.causale.clear(); }, u"Campo obbligatorio"_s, u" - Codice causale"_s, u"txtCodCambioComag"_s},
        {[](DatiChiusura &d) { d.causale = u"999"_s; }, u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s, u" - Codice causale"_s,
         u"txtCodCambioComag"_s},
        // A causal that adds to the initial stock (or that leaves the loads of
        // the closed year) would count the closed year twice.
        {[](DatiChiusura &d) { d.causale = u"099"_s; },
         u"La causale 099 non puo' registrare i movimenti di saldo iniziale: deve impostare (=) quantità e valore della giacenza "
         "iniziale e azzerare (0) quantità e valori di carichi e scarichi."_s,
         u" - Codice causale"_s, u"txtCodCambioComag"_s},
        // A compaction reached the openings of the year (01/01/2025): no
        // rebuild can count what it removed.
        {[](DatiChiusura &) { AzzeraArchivi::SetDataUltimoScarico(QDate(2025, 1, 1)); },
         u"Impossibile eseguire il cambio esercizio: il compattamento dei movimenti di magazzino fino al 01/01/2025 ne ha "
         "eliminati dell'esercizio da chiudere, e i saldi ricostruiti non ne terrebbero conto."_s,
         u" - Data cambio esercizio"_s, QString()},
        // The opening movements after a movement of the new year would clear it.
        {[](DatiChiusura &d) { d.dataRegistrazione = QDate(2026, 1, 10); },
         u"Esistono movimenti registrati dal 10/01/2026: la data di registrazione dei movimenti di saldo iniziale deve precederli."_s,
         u" - Data di registrazione"_s, u"txtDataRegMov"_s},
        // A year not ended yet: the closing of 2026 asked in March 2026.
        {[](DatiChiusura &d) { d.inizioAnnoFiscale = QDate(2026, 1, 1); d.dataRegistrazione = d.dataDocumento = QDate(2027, 1, 1); },
         u"L'esercizio non e' ancora terminato: la chiusura e' possibile dal 01/01/2027."_s, u" - Data cambio esercizio"_s, QString()},
    };
    aggiungi(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, u"099"_s}, {u"Descrizione Causale"_s, u"GIACENZA INIZIALE"_s},
                                          {u"Qta Giacenza Iniziale"_s, u"+"_s}, {u"Valore Giacenza Iniziale"_s, u"+"_s}});
    movimentoDopo();
    const QStringList prima = stato();
    for (const Caso &c : casi) {
        AzzeraArchivi::SetDataUltimoScarico(QDate(2024, 12, 31));   // compactions before the openings stand in nothing's way
        DatiChiusura d = dati();
        c.cambia(d);
        const auto r = VerificaChiusura(d, kOggi);
        ASSERT_TRUE(r) << c.testo.toStdString();
        EXPECT_EQ(r->testo, c.testo);
        EXPECT_EQ(r->suffisso, c.suffisso) << c.testo.toStdString();
        EXPECT_EQ(r->controllo, c.controllo) << c.testo.toStdString();
        prompter.clear();
        EXPECT_EQ(EseguiChiusura(d, *finestra, {}, kOggi), EsitoChiusura::Rifiutata);
        EXPECT_TRUE(Messaggio(prompter, 0, c.testo, forms::vbExclamation, finestra->Caption() + c.suffisso));
    }
    EXPECT_EQ(stato(), prima);
    EXPECT_FALSE(QFile::exists(AzzeraArchivi::FileCopiaDiSicurezza()));
    // Dates equal to the change of year are accepted.
    DatiChiusura d = dati();
    d.dataRegistrazione = d.dataDocumento = QDate(2025, 12, 31);
    EXPECT_FALSE(VerificaChiusura(d, QDate(2025, 12, 31)));
}

TEST_F(Chiusura, TheBalanceLine)
{
    SaldoIniziale s{u"VT0435TC"_s, u"VITE TESTA CILINDRICA"_s, u"NR"_s, 1234.5, 617.25, 1000, 0.5};
    const auto riga = RigaSaldo(s);
    ASSERT_TRUE(riga);
    EXPECT_EQ(*riga, u"VT0435TC     VITE TESTA CILINDRICA         NR1234,5        617,25         1000          0,5           "_s);
    EXPECT_EQ(riga->size(), 102);
    const SaldoIniziale letto = LeggiRigaSaldo(*riga);
    EXPECT_EQ(letto.articolo, s.articolo);
    EXPECT_EQ(letto.unita, s.unita);
    EXPECT_DOUBLE_EQ(letto.esistenza, 1234.5);
    EXPECT_DOUBLE_EQ(letto.valore, 617.25);
    EXPECT_DOUBLE_EQ(letto.prezzoMedio, 0.5);
    // Decimals that do not fit are rounded; an integer part too long refuses.
    s.esistenza = 123456.123456789;
    EXPECT_DOUBLE_EQ(LeggiRigaSaldo(*RigaSaldo(s)).esistenza, 123456.1234568);   // 14 characters
    s.esistenza = 1e15;
    EXPECT_FALSE(RigaSaldo(s));
}

TEST_F(Chiusura, OpeningMovementsLayersAndYear)
{
    const QStringList articoli = TabellaTesto(u"SELECT [Codice Articolo] FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s);
    QHash<QString, double> allaData;
    for (const QString &a : articoli)
        allaData[a] = giacenza(a);
    movimentoDopo();
    const long movimentiPrima = TabellaTesto(u"SELECT * FROM [Movimenti Magazzino]"_s).size();

    ASSERT_EQ(EseguiChiusura(dati(), *finestra, {}, kOggi), EsitoChiusura::Completata);
    EXPECT_EQ(prompter.shown.back().prompt, u"Operazione completata."_s);
    EXPECT_TRUE(QFile::exists(AzzeraArchivi::FileCopiaDiSicurezza()));
    ASSERT_TRUE(Contesto().DbAzienda.isOpen());
    EXPECT_EQ(QFileInfo(Contesto().DbAzienda.Name()).absoluteFilePath(), QFileInfo(Contesto().FileArchivioAzienda).absoluteFilePath());

    // One opening movement per stock record at the change of year, with the
    // stock rebuilt at that date (the 2026 movement left out).
    const QStringList aperture = TabellaTesto(
        u"SELECT [Codice Articolo], Quantità, Numero, Serie, [Numero Riga], [Tipo documento], [Flag Storno], [Data Registrazione], "
        "[Data Documento], [Causale Magazzino], [Descrizione Causale], Moltiplicatore, [Scorporo iva] "
        "FROM [Movimenti Magazzino] WHERE [Causale Magazzino] = '007' AND [Data Registrazione] = #01/01/2026# "
        "ORDER BY [Codice Articolo]"_s);
    ASSERT_EQ(aperture.size(), articoli.size());
    for (int i = 0; i < aperture.size(); ++i) {
        const QStringList f = aperture[i].split(u'|');
        EXPECT_EQ(f[0], articoli[i]);
        EXPECT_DOUBLE_EQ(QString(f[1]).replace(u',', u'.').toDouble(), allaData[articoli[i]]) << articoli[i].toStdString();
        EXPECT_EQ(f.mid(2, 5).join(u'|'), u"1|A|0|M|False"_s);
        EXPECT_EQ(f[9] + f[10], u"007GIACENZA INIZIALE"_s);
    }
    EXPECT_EQ(TabellaTesto(u"SELECT DISTINCT [Numero Movimento] FROM [Movimenti Magazzino] WHERE [Causale Magazzino] = '007' "
                           "AND [Data Registrazione] = #01/01/2026#"_s)
                  .size(),
              articoli.size());
    EXPECT_EQ(TabellaTesto(u"SELECT * FROM [Movimenti Magazzino]"_s).size(), movimentiPrima + articoli.size());

    // The closed year in front of both layers.
    const QStringList lifo = TabellaTesto(u"SELECT Lifo, Fifo FROM [Anagrafica Articoli] WHERE [Codice Articolo] = 'VT0435TC'"_s);
    ASSERT_EQ(lifo.size(), 1);
    const QVector<FunzioniComuni::RecordStrato> l = FunzioniComuni::LeggiStrati(lifo[0].section(u'|', 0, 0));
    EXPECT_EQ(l[0].numeroAnno(), 2025);
    EXPECT_DOUBLE_EQ(l[0].numeroQuantita(), allaData[u"VT0435TC"_s]);
    EXPECT_EQ(l[1].anno + l[1].quantita + l[1].importo, u"2024"_s + QString(21, u' '));
    EXPECT_EQ(FunzioniComuni::LeggiStrati(lifo[0].section(u'|', 1, 1))[0].numeroAnno(), 2025);
    dao::Recordset t = Contesto().DbAzienda.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
    EXPECT_EQ(t(u"Anno Corrente"_s).Value().toInt(), 2026);
    EXPECT_EQ(t(u"Inizio anno fiscale"_s).Value().toDate(), QDate(2026, 1, 1));
    t.Close();
}

// Two programs of one user close the year of two companies at once: the
// closing of this one, waiting at its reports while the other's runs whole,
// writes the openings of the stock it rebuilt itself, not the other
// company's.
TEST_F(Chiusura, AnotherClosingMeanwhileLeavesThisOnesOpenings)
{
    auto &c = Contesto();
    const QString dim = c.FileArchivioAzienda, alt = QFileInfo(dim).absolutePath() + u"/ALTARCHI.MDB"_s;
    c.DbAzienda.Close();
    ASSERT_TRUE(QFile::copy(dim, alt));
    c.FileArchivioAzienda = alt;
    c.DbAzienda = c.WsAzienda.OpenDatabase(alt);
    movimento(u"VT0435TC"_s, u"015"_s, QDate(2025, 6, 1), 1000);
    c.DbAzienda.Close();
    AltraStazione altroProgramma([&c, alt, this] {
        c.FileArchivioAzienda = alt;
        c.CodiceAziendaAttiva = u"ALT"_s;
        c.DbAzienda = c.WsAzienda.OpenDatabase(alt);
        return EseguiChiusura(dati(), *finestra, {}, kOggi) == EsitoChiusura::Completata ? 0 : 1;
    });
    c.FileArchivioAzienda = dim;
    c.DbAzienda = c.WsAzienda.OpenDatabase(dim);
    const QStringList articoli = TabellaTesto(u"SELECT [Codice Articolo] FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s);
    QHash<QString, double> allaData;
    for (const QString &a : articoli)
        allaData[a] = giacenza(a);

    PrompterConAzione domande;
    domande.allaProssimaDomanda = [&] { EXPECT_EQ(altroProgramma.esegui(), 0) << "the other closing ran whole"; };
    ASSERT_EQ(EseguiChiusura(dati(), *finestra, {}, kOggi), EsitoChiusura::Completata);
    EXPECT_EQ(domande.shown.back().prompt, u"Operazione completata."_s);
    const QStringList aperture = TabellaTesto(u"SELECT [Codice Articolo], Quantità FROM [Movimenti Magazzino] WHERE [Causale Magazzino] = '007' "
                                              "AND [Data Registrazione] = #01/01/2026# ORDER BY [Codice Articolo]"_s);
    ASSERT_EQ(aperture.size(), articoli.size());
    for (int i = 0; i < aperture.size(); ++i) {
        EXPECT_EQ(aperture[i].section(u'|', 0, 0), articoli[i]);
        EXPECT_DOUBLE_EQ(aperture[i].section(u'|', 1).replace(u',', u'.').toDouble(), allaData[articoli[i]]) << articoli[i].toStdString();
    }
}

TEST_F(Chiusura, TwoClosingsInARowLeaveTheStockOfTheMovements)
{
    // What rebuilding the stock records and purchase data from every movement
    // in registration order gives, against what the closing left.
    const auto ricostruiti = [&] {
        const QString articoli = u"SELECT [Codice Articolo], ["_s + FunzioniComuni::CampiArticoloPostati().join(u"], ["_s)
                                 + u"] FROM [Anagrafica Articoli] ORDER BY [Codice Articolo]"_s;
        const QString contabile = u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s;
        const QStringList adesso = TabellaTesto(contabile) + TabellaTesto(articoli);
        AzzeraArchivi::Scelte scelte;
        scelte.ricostruisci = true;
        AzzeraArchivi::Esegui(AzzeraArchivi::Modo::RicostruisciMagazzino, scelte, *finestra, {});
        return std::pair{adesso, TabellaTesto(contabile) + TabellaTesto(articoli)};
    };
    QHash<QString, double> allaData;
    const auto giacenze = [&] {
        for (const QString &a : TabellaTesto(u"SELECT [Codice Articolo] FROM [Contabile Articoli]"_s))
            allaData[a] = giacenza(a);
    };
    const auto aperture = [](int anno) {
        QHash<QString, double> q;
        for (const QString &r : TabellaTesto(u"SELECT [Codice Articolo], Quantità FROM [Movimenti Magazzino] WHERE [Causale Magazzino] = '007' "
                                             "AND [Data Registrazione] = ?"_s.replace(u"?"_s, QDate(anno, 1, 1).toString(u"#MM/dd/yyyy#"_s))))
            q[r.section(u'|', 0, 0)] = r.section(u'|', 1).replace(u',', u'.').toDouble();
        return q;
    };

    giacenze();
    movimento(u"VT0435TC"_s, u"015"_s, QDate(2026, 1, 10), 1000);
    movimento(u"DA08ZN"_s, u"016"_s, QDate(2026, 1, 12), 300);
    ASSERT_EQ(EseguiChiusura(dati(), *finestra, {}, kOggi), EsitoChiusura::Completata);
    EXPECT_EQ(aperture(2026), allaData);
    EXPECT_DOUBLE_EQ(giacenza(u"VT0435TC"_s), allaData[u"VT0435TC"_s] + 1000);
    EXPECT_DOUBLE_EQ(giacenza(u"DA08ZN"_s), allaData[u"DA08ZN"_s] - 300);
    {
        const auto [adesso, rifatti] = ricostruiti();
        EXPECT_EQ(adesso, rifatti);
    }

    // The next year: more of 2026, then a movement of 2027 before its closing.
    movimento(u"VT0435TC"_s, u"016"_s, QDate(2026, 6, 1), 250);
    giacenze();
    movimento(u"VT0435TC"_s, u"015"_s, QDate(2027, 1, 4), 40);
    DatiChiusura d = dati();
    d.inizioAnnoFiscale = QDate(2026, 1, 1);
    d.numeroDocumento = u"2"_s;
    d.dataDocumento = d.dataRegistrazione = QDate(2027, 1, 1);
    ASSERT_EQ(EseguiChiusura(d, *finestra, {}, QDate(2027, 3, 1)), EsitoChiusura::Completata);
    EXPECT_EQ(aperture(2027), allaData);
    EXPECT_DOUBLE_EQ(aperture(2027)[u"VT0435TC"_s], aperture(2026)[u"VT0435TC"_s] + 1000 - 250);
    EXPECT_DOUBLE_EQ(giacenza(u"VT0435TC"_s), allaData[u"VT0435TC"_s] + 40);
    const auto [adesso, rifatti] = ricostruiti();
    EXPECT_EQ(adesso, rifatti);
}

// The rebuild posts the movements in registration order, then by movement
// number, whatever order the rows were stored in: of two loads of one day the
// one of the higher movement number is the last purchase, though stored first.
TEST_F(Chiusura, TheRebuildPostsTheRowsOfADayByTheirMovementNumber)
{
    Contesto().DbAzienda.Execute(
        u"UPDATE [Causali di Magazzino] SET [Ultimo costo acquisto] = '=' WHERE [Codice Causale] = '015'"_s);
    movimento(u"VT0435TC"_s, u"015"_s, QDate(2025, 12, 20), 1, 9.0);
    movimento(u"VT0435TC"_s, u"015"_s, QDate(2025, 12, 20), 1, 7.0);
    const QStringList numeri = TabellaTesto(
        u"SELECT [Numero Movimento] FROM [Movimenti Magazzino] WHERE [Data Registrazione] = #12/20/2025# "
        "ORDER BY [Numero Movimento]"_s);
    ASSERT_EQ(numeri.size(), 2);
    // The first stored row takes the higher number, the second the lower.
    for (const auto &[da, a] : {std::pair{numeri[0], u"-1"_s}, std::pair{numeri[1], numeri[0]}, std::pair{u"-1"_s, numeri[1]}})
        Contesto().DbAzienda.Execute(u"UPDATE [Movimenti Magazzino] SET [Numero Movimento] = "_s + a
                                     + u" WHERE [Numero Movimento] = "_s + da);
    ASSERT_EQ(EseguiChiusura(dati(), *finestra, {}, kOggi), EsitoChiusura::Completata);
    EXPECT_EQ(TabellaTesto(u"SELECT [Ultimo costo acquisto], [Penultimo costo acquisto] FROM [Anagrafica Articoli] "
                           "WHERE [Codice Articolo] = 'VT0435TC'"_s),
              QStringList{u"9|7"_s});
}

TEST_F(Chiusura, NothingIsWrittenChangedOrDeletedInAClosedYear)
{
    // A movement of the movement window: one row of VT0435TC.
    const auto salva = [&](const QDate &data, const QString &causale, double quantita, long numero = 0) {
        Movimento m;
        if (numero != 0) {
            m = *CaricaMovimento(numero, 1);
            m.righe[0].quantita = quantita;
        } else {
            m.testata.causale = causale;
            RigaMovimento r;
            r.articolo = u"VT0435TC"_s;
            r.quantita = quantita;
            r.valore = vb::Currency(5 * quantita);
            m.righe << r;
        }
        m.testata.dataRegistrazione = data;
        return SalvaMovimento(m, 1, u"Movimenti di magazzino"_s);
    };
    movimento(u"VT0435TC"_s, u"015"_s, QDate(2025, 3, 1), 30);
    const long del2025 = FunzioniComuni::NumeroMovimentoProposto() - 1;
    movimento(u"VT0435TC"_s, u"015"_s, QDate(2026, 2, 1), 10);
    ASSERT_TRUE(chiudi(2025));
    EXPECT_EQ(FunzioniComuni::DataSaldiIniziali(), QDate(2026, 1, 1));
    const double vivo = giacenza(u"VT0435TC"_s);

    // Entering, changing or deleting a movement on or before the openings'
    // day, and any other writer's posting: refused with the message, nothing
    // written.
    rifiutati(u"Esercizio di magazzino chiuso: i movimenti registrati fino al 01/01/2026, data dei saldi iniziali, "
              "non si possono inserire, variare o cancellare."_s,
              {
                  {"a load of 15/12/2025", [&] { return salva(QDate(2025, 12, 15), u"015"_s, 5) != EsitoSalvataggio::Fallito; }},
                  {"a load on the openings' day", [&] { return salva(QDate(2026, 1, 1), u"015"_s, 5) != EsitoSalvataggio::Fallito; }},
                  {"a load of 2025 changed",
                   [&] { return salva(QDate(2025, 3, 1), u"015"_s, 31, del2025) != EsitoSalvataggio::Fallito; }},
                  {"a load of 2025 moved to 2026",
                   [&] { return salva(QDate(2026, 3, 1), u"015"_s, 30, del2025) != EsitoSalvataggio::Fallito; }},
                  {"a load of 2025 deleted", [&] { return CancellaMovimento(del2025, 1, u"Movimenti di magazzino"_s); }},
              },
              [] { movimento(u"VT0435TC"_s, u"016"_s, QDate(2025, 12, 20), 5); });

    // The day after the openings is open; so is a row of a closed year that
    // changes only what the openings leave alone (an order's ordered stock).
    prompter.clear();
    EXPECT_EQ(salva(QDate(2026, 1, 2), u"015"_s, 5), EsitoSalvataggio::Salvato);
    EXPECT_EQ(salva(QDate(2025, 12, 15), u"005"_s, 7), EsitoSalvataggio::Salvato);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_DOUBLE_EQ(giacenza(u"VT0435TC"_s), vivo + 5);

    // The next closing opens the year after with the live stock.
    ASSERT_TRUE(chiudi(2026));
    EXPECT_DOUBLE_EQ(giacenza(u"VT0435TC"_s), vivo + 5);
    EXPECT_EQ(FunzioniComuni::DataSaldiIniziali(), QDate(2027, 1, 1));
}

// A movement of one row of `articolo` under `causale` (5 a unit), saved
// through the movement window's service; with `numero` that movement loaded
// and its first row changed.
EsitoSalvataggio salvaRiga(const QString &causale, const QString &articolo, const QDate &data, double quantita, long numero = 0)
{
    Movimento m;
    if (numero != 0) {
        m = *CaricaMovimento(numero, 1);
    } else {
        m.testata.causale = causale;
        m.righe << RigaMovimento{};
        m.righe[0].articolo = articolo;
    }
    m.righe[0].quantita = quantita;
    m.righe[0].valore = vb::Currency(5 * quantita);
    m.testata.dataRegistrazione = data;
    return SalvaMovimento(m, 1, u"Movimenti di magazzino"_s);
}

// What another station does: opens the company file and saves the movement
// salvaRiga saves; 0 when saved.
std::function<int()> rigaDiAltraStazione(const QString &causale, const QString &articolo, const QDate &data, double quantita)
{
    return [=] {
        auto &altra = Contesto();
        altra.DbAzienda = altra.WsAzienda.OpenDatabase(altra.FileArchivioAzienda);
        altra.NomeStazione = u"STAZIONE2"_s;
        const EsitoSalvataggio e = salvaRiga(causale, articolo, data, quantita);
        altra.DbAzienda.Close();
        return e == EsitoSalvataggio::Salvato ? 0 : 1;
    };
}

QString rifiutoArticolo(const QString &articolo, const QDate &apertura)
{
    return u"Saldo iniziale dell'articolo "_s + articolo + u" registrato il "_s + apertura.toString(u"dd/MM/yyyy"_s)
           + u": i movimenti dell'articolo registrati fino a quella data non si possono inserire, variare o cancellare."_s;
}

QString rifiutoEsercizio(const QDate &saldi)
{
    return u"Esercizio di magazzino chiuso: i movimenti registrati fino al "_s + saldi.toString(u"dd/MM/yyyy"_s)
           + u", data dei saldi iniziali, non si possono inserire, variare o cancellare."_s;
}

// An opening movement closes its own article up to its day and nothing
// else of the file, whether or not a closing recorded its date (the
// demonstration company as shipped records none; its openings of 01/01/2025
// are movement 1); a recorded date closes the whole file besides. What is
// accepted is still there after the closings: the stock each closing opens
// the next year with is the live stock.
TEST_F(Chiusura, AnOpeningClosesItsOwnArticleUpToItsDay)
{
    const QDate gen1(2025, 1, 1), mar10(2025, 3, 10), mar15(2025, 3, 15);
    struct Caso {
        const char *nome;
        std::function<bool()> prova;   // true: went through
        QString rifiuto;               // empty: accepted, without a message
    };
    const auto salvato = [](EsitoSalvataggio e) { return e == EsitoSalvataggio::Salvato; };
    const auto prova = [&](const Caso &c) {
        const QStringList prima = stato();
        prompter.clear();
        const bool passato = c.prova();
        if (c.rifiuto.isEmpty()) {
            EXPECT_TRUE(passato) << c.nome;
            EXPECT_TRUE(prompter.shown.isEmpty()) << c.nome << ": " << prompter.prompts().join(u" / "_s).toStdString();
        } else {
            EXPECT_FALSE(passato) << c.nome;
            EXPECT_EQ(prompter.prompts(), QStringList{c.rifiuto}) << c.nome;
            EXPECT_TRUE(Messaggio(prompter, 0, c.rifiuto, forms::vbExclamation, u"Movimenti di magazzino"_s)) << c.nome;
            EXPECT_EQ(stato(), prima) << c.nome;
        }
    };
    const Caso senzaData[] = {
        {"an opening of one article in the middle of the year", [&] { return salvato(salvaRiga(u"007"_s, u"VT0435TC"_s, mar15, 5)); }, {}},
        {"a sale of another article before it", [&] { return salvato(salvaRiga(u"012"_s, u"LUCC40"_s, mar10, 2)); }, {}},
        {"a load of the article before it", [&] { return salvato(salvaRiga(u"015"_s, u"VT0435TC"_s, mar10, 3)); },
         rifiutoArticolo(u"VT0435TC"_s, mar15)},
        {"a load of the article on its day", [&] { return salvato(salvaRiga(u"015"_s, u"VT0435TC"_s, mar15, 3)); },
         rifiutoArticolo(u"VT0435TC"_s, mar15)},
        {"another opening of the article on its day", [&] { return salvato(salvaRiga(u"007"_s, u"VT0435TC"_s, mar15, 7)); }, {}},
        {"an opening of the article before it", [&] { return salvato(salvaRiga(u"007"_s, u"VT0435TC"_s, mar10, 7)); },
         rifiutoArticolo(u"VT0435TC"_s, mar15)},
        {"the load of the day after", [&] { return salvato(salvaRiga(u"015"_s, u"VT0435TC"_s, mar15.addDays(1), 3)); }, {}},
        {"an order of the article before it (ordered stock only)",
         [&] { return salvato(salvaRiga(u"005"_s, u"VT0435TC"_s, mar10, 9)); }, {}},
        {"an opening of a new article on the openings' day", [&] { return salvato(salvaRiga(u"007"_s, u"CAVO-SP3M"_s, gen1, 20)); }, {}},
        {"a load of the new article on its day", [&] { return salvato(salvaRiga(u"015"_s, u"CAVO-SP3M"_s, gen1, 1)); },
         rifiutoArticolo(u"CAVO-SP3M"_s, gen1)},
        {"an opening of an article before its rows (LUCC40, last moved 10/03/2025)",
         [&] { return salvato(salvaRiga(u"007"_s, u"LUCC40"_s, gen1.addDays(1), 4)); },
         u"L'articolo LUCC40 ha movimenti registrati il 10/03/2025: il suo saldo iniziale non si puo' registrare a una data precedente."_s},
        {"the demonstration openings changed", [&] { return salvato(salvaRiga(u"007"_s, QString(), gen1, 1, 1)); },
         rifiutoArticolo(u"VT0435TC"_s, mar15)},
        {"the demonstration openings deleted", [&] { return CancellaMovimento(1, 1, u"Movimenti di magazzino"_s); },
         rifiutoArticolo(u"VT0435TC"_s, mar15)},
        {"movement 11, a sale of VT0435TC before its opening, deleted",
         [&] { return CancellaMovimento(11, 1, u"Movimenti di magazzino"_s); }, rifiutoArticolo(u"VT0435TC"_s, mar15)},
        {"movement 10, of other articles, deleted", [&] { return CancellaMovimento(10, 1, u"Movimenti di magazzino"_s); }, {}},
    };
    for (const Caso &c : senzaData)
        prova(c);
    EXPECT_FALSE(FunzioniComuni::DataSaldiIniziali().isValid());
    EXPECT_DOUBLE_EQ(giacenza(u"VT0435TC"_s), 10);   // the later opening, and the day after's load
    EXPECT_DOUBLE_EQ(giacenza(u"CAVO-SP3M"_s), 20);

    // The closing of 2025 opens 2026 with the live stock of every article.
    const auto giacenze = [] {
        QStringList g;
        for (const QString &a : TabellaTesto(u"SELECT [Codice Articolo] FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s))
            g << a + u' ' + QString::number(giacenza(a));
        return g;
    };
    const QStringList vive = giacenze();
    ASSERT_TRUE(chiudi(2025));
    EXPECT_EQ(giacenze(), vive);

    // A recorded date closes the whole file up to it; an opening of one
    // article after it closes that article alone.
    const QDate mar10b(2026, 3, 10), mar15b(2026, 3, 15), gen1b(2026, 1, 1);
    const Caso conData[] = {
        {"a load of the closed year", [&] { return salvato(salvaRiga(u"015"_s, u"CAVO-SP3M"_s, gen1b.addDays(-1), 1)); },
         rifiutoEsercizio(gen1b)},
        {"a load on the recorded day", [&] { return salvato(salvaRiga(u"015"_s, u"CAVO-SP3M"_s, gen1b, 1)); }, rifiutoEsercizio(gen1b)},
        {"an opening of one article in the middle of the year", [&] { return salvato(salvaRiga(u"007"_s, u"LUCC40"_s, mar15b, 30)); }, {}},
        {"a load of that article before it", [&] { return salvato(salvaRiga(u"015"_s, u"LUCC40"_s, mar10b, 1)); },
         rifiutoArticolo(u"LUCC40"_s, mar15b)},
        {"a load of another article before it", [&] { return salvato(salvaRiga(u"015"_s, u"CAVO-SP3M"_s, mar10b, 1)); }, {}},
    };
    for (const Caso &c : conData)
        prova(c);
    const QStringList vive2026 = giacenze();
    ASSERT_TRUE(chiudi(2026));
    EXPECT_EQ(giacenze(), vive2026);
}

// Two stations: an opening the other station saves after this one read the
// file counts at once. A load of an earlier day is refused, and the closing
// keeps the opening's stock.
TEST_F(Chiusura, AnOpeningSavedByAnotherStationCountsAtOnce)
{
    auto &c = Contesto();
    // This station has posted already (every reader of the file warm).
    ASSERT_EQ(salvaRiga(u"015"_s, u"LUCC40"_s, QDate(2025, 5, 15), 4), EsitoSalvataggio::Salvato);
    c.DbAzienda.Close();
    AltraStazione stazione(rigaDiAltraStazione(u"007"_s, u"LUCC40"_s, QDate(2025, 7, 1), 50));
    c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
    ASSERT_EQ(salvaRiga(u"015"_s, u"LUCC40"_s, QDate(2025, 5, 20), 1), EsitoSalvataggio::Salvato);
    ASSERT_EQ(stazione.esegui(), 0);
    EXPECT_DOUBLE_EQ(giacenza(u"LUCC40"_s), 50);

    const QStringList prima = stato();
    prompter.clear();
    EXPECT_EQ(salvaRiga(u"015"_s, u"LUCC40"_s, QDate(2025, 6, 15), 10), EsitoSalvataggio::Fallito);
    EXPECT_EQ(prompter.prompts(), QStringList{rifiutoArticolo(u"LUCC40"_s, QDate(2025, 7, 1))});
    EXPECT_EQ(stato(), prima);
    ASSERT_TRUE(chiudi(2025));
    EXPECT_DOUBLE_EQ(giacenza(u"LUCC40"_s), 50);
}

TEST_F(Chiusura, ValoreNormaleValuesByTheLoadsOfTheLastMonth)
{
    db.Execute(u"UPDATE [Anagrafica Articoli] SET [Qta car ultimo mese] = 4, [Val car ultimo mese] = 22 "
               "WHERE [Codice Articolo] = 'VT0435TC'"_s);
    const double esistenza = giacenza(u"VT0435TC"_s);
    ASSERT_GT(esistenza, 0);
    DatiChiusura d = dati();
    d.metodo = u"NO"_s;
    ASSERT_EQ(EseguiChiusura(d, *finestra, {}, kOggi), EsitoChiusura::Completata);
    const QStringList apertura = TabellaTesto(u"SELECT Importo FROM [Movimenti Magazzino] WHERE [Causale Magazzino] = '007' "
                                              "AND [Data Registrazione] = #01/01/2026# AND [Codice Articolo] = 'VT0435TC'"_s);
    ASSERT_EQ(apertura.size(), 1);
    EXPECT_NEAR(QString(apertura[0]).replace(u',', u'.').toDouble(), 22.0 / 4 * esistenza, 0.005);
    const QStringList articolo = TabellaTesto(u"SELECT Lifo, [Qta car ultimo mese], [Val car ultimo mese] FROM [Anagrafica Articoli] "
                                              "WHERE [Codice Articolo] = 'VT0435TC'"_s);
    ASSERT_EQ(articolo.size(), 1);
    EXPECT_NEAR(FunzioniComuni::LeggiStrati(articolo[0].section(u'|', 0, 0))[0].numeroImporto(), 22.0 / 4 * esistenza, 0.005);
    EXPECT_EQ(articolo[0].section(u'|', 1), u"4|22"_s);   // kept by the user, not rebuilt
}

TEST_F(Chiusura, AFailureAtTheThirdOpeningMovementLeavesTheFileAsItWas)
{
    movimentoDopo();
    const QStringList prima = stato();
    int n = 0;
    EXPECT_EQ(EseguiChiusura(dati(), *finestra,
                             [&](const QString &t) {
                                 if (t.startsWith(u"Scrittura movimenti di saldo iniziale"_s) && ++n == 3)
                                     throw dao::DaoError(3260, u"bloccato"_s);
                             },
                             kOggi),
              EsitoChiusura::Fallita);
    EXPECT_EQ(prompter.shown.back().prompt, u"Problemi durante la memorizzazione dei movimenti di magazzino!"_s);
    EXPECT_FALSE(prompter.prompts().contains(u"Operazione completata."_s));
    EXPECT_EQ(stato(), prima);

    // A rerun gives what an uninterrupted closing gives on a fresh company.
    ASSERT_EQ(EseguiChiusura(dati(), *finestra, {}, kOggi), EsitoChiusura::Completata);
    const QStringList ripresa = stato();
    Contesto().DbAzienda.Close();
    db = company.openDemo();
    movimentoDopo();
    ASSERT_EQ(EseguiChiusura(dati(), *finestra, {}, kOggi), EsitoChiusura::Completata);
    EXPECT_EQ(stato(), ripresa);
}

TEST_F(Chiusura, AProcessKilledMidWriteLeavesTheFileAsItWas)
{
    const QStringList prima = stato();
    Contesto().DbAzienda.Close();
    const int esito = inAltroProcesso([&] {
        Contesto().DbAzienda = Contesto().WsAzienda.OpenDatabase(Contesto().FileArchivioAzienda);
        int n = 0;
        EseguiChiusura(dati(), *finestra,
                       [&](const QString &t) {
                           if (t.startsWith(u"Aggiornamento tabella scorte"_s) && ++n == 3)
                               finisceQui();
                       },
                       kOggi);
        return 0;
    });
    EXPECT_EQ(esito, 128 + SIGKILL);
    Contesto().DbAzienda = Contesto().WsAzienda.OpenDatabase(Contesto().FileArchivioAzienda);
    EXPECT_EQ(stato(), prima);
    ASSERT_EQ(EseguiChiusura(dati(), *finestra, {}, kOggi), EsitoChiusura::Completata);
}

TEST_F(Chiusura, RefusedWhileAnotherStationHasTheFileOpen)
{
    const QStringList prima = stato();
    Contesto().DbAzienda.Close();
    AltraStazione stazione([] {
        static dao::Database aperto = dao::DBEngine::OpenDatabase(Contesto().FileArchivioAzienda);
        return aperto.isOpen() ? 1 : 0;
    });
    ASSERT_EQ(stazione.esegui(), 1);
    Contesto().DbAzienda = Contesto().WsAzienda.OpenDatabase(Contesto().FileArchivioAzienda);
    EXPECT_EQ(EseguiChiusura(dati(), *finestra, {}, kOggi), EsitoChiusura::Fallita);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Impossibile procedere: gli archivi sono bloccati da un'altro utente."_s,
                          forms::vbExclamation, u"[Kestro Nova]"_s));
    EXPECT_EQ(stato(), prima);
    EXPECT_FALSE(QFile::exists(AzzeraArchivi::FileCopiaDiSicurezza()));
}

} // namespace

namespace {

// A company made by "Nuova" from the prototype (no causal of its own), its
// causals made in "Causali di magazzino" by the keys a user types, its
// articles moved through two years and closed twice, the closed year's
// movements compacted between the closings.
class NuovaAzienda : public MagazzinoTest {
protected:
    NuovaAzienda() { finestra.setCaption(u"Cambio esercizio magazzino"_s); }

    // Company NEW made from the prototype, anew, and opened as the active
    // one; its parameters as "Parametri azienda" saves them: fiscal year 2025.
    void nuova()
    {
        auto &c = Contesto();
        c.DbAzienda.Close();
        const QString cartella = company.dir.file(u"NUOVE"_s);
        QFile::remove(GestioneAziende::FileArchivio(cartella, u"NEW"_s));
        GestioneAziende::Parametri p{u"NEW"_s, QString(), cartella + u"/"_s, u"STAZIONE1"_s, u"0"_s, u"admin"_s, QString()};
        ASSERT_TRUE(GestioneAziende::CreaArchivi(p, QString(), u"Aziende"_s));
        c.CodiceAziendaAttiva = u"NEW"_s;
        c.PercorsoArchiviAzienda = cartella;
        c.FileArchivioAzienda = GestioneAziende::FileArchivio(cartella, u"NEW"_s);
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
        c.DbAzienda.Execute(u"INSERT INTO [Tabella Azienda] ([Ragione Sociale], [Anno Corrente], [Inizio anno fiscale]) "
                            "VALUES ('NUOVA SRL', 2025, #01/01/2025#)"_s);
    }

    // A causal typed into the window: code, description, each operation
    // code clicked into and typed; saved.
    void causale(frmCausaliMagazzino *f, const QString &codice, const QString &descrizione,
                 std::initializer_list<std::pair<Operazione, const char *>> codici)
    {
        digita(f->txtCodiceCausale, codice);
        esci(f->txtCodiceCausale);
        digita(f->txtDescrizioneCausale, descrizione);
        for (const auto &[o, tasti] : codici) {
            QTest::mouseClick(f->txtOperazioni[o], Qt::LeftButton);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(tasti));
        }
        clicca(f->cmdNuovo);
    }

    // The causals typed into "Causali di magazzino" (001 the opening, 002 a
    // load that sets the last purchase and cost, 003 a sale that sets the
    // last sale) and three articles: ESAURITO, SCORTA, DECIMI.
    void causaliEArticoli()
    {
        {
            auto *f = apri<frmCausaliMagazzino>(u"frmCausaliMagazzino"_s);
            causale(f, u"1"_s, u"GIACENZA INIZIALE"_s,
                    {{QCI, "="}, {VGI, "="}, {QC, "0"}, {QAC, "0"}, {VC, "0"}, {QS, "0"}, {QAS, "0"}, {VS, "0"}});
            causale(f, u"2"_s, u"CARICO DA FORNITORE"_s,
                    {{QC, "+"}, {VC, "+"}, {QFS, "+"}, {VFS, "+"}, {DUA, "="}, {UCA, "="}});
            causale(f, u"3"_s, u"VENDITA"_s, {{QS, "+"}, {VS, "+"}, {DUV, "="}});
            f->Unload();
        }
        ASSERT_EQ(TabellaTesto(u"SELECT [Codice Causale] FROM [Causali di Magazzino] ORDER BY 1"_s),
                  (QStringList{u"001"_s, u"002"_s, u"003"_s}));
        for (const QString &a : {u"ESAURITO"_s, u"SCORTA"_s, u"DECIMI"_s})
            TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, a}, {u"Descrizione articolo"_s, a}, {u"Unità di Misura"_s, u"NR"_s}});
    }

    // The closing of fiscal year `anno` by causal 001, its openings
    // registered and dated `aperture`, on 1 March of the next year.
    EsitoChiusura chiudi(int anno, const QDate &aperture)
    {
        DatiChiusura d;
        d.inizioAnnoFiscale = QDate(anno, 1, 1);
        d.causale = u"001"_s;
        d.descrizioneCausale = u"GIACENZA INIZIALE"_s;
        d.numeroDocumento = QString::number(anno - 2024);
        d.dataDocumento = d.dataRegistrazione = aperture;
        return EseguiChiusura(d, finestra, {}, QDate(anno + 1, 3, 1));
    }

    // The stock record's quantities and values: initial stock, loads, other
    // loads, loads' value, unloads, other unloads, unloads' value.
    static QString saldi(const QString &articolo)
    {
        return TabellaTesto(u"SELECT [Quantità Giacenza Iniziale], [Valore Giacenza Iniziale], [Quantità Carichi], "
                            "[Quantità altri Carichi], [Valore Carichi], [Quantità Scarichi], [Quantità altri Scarichi], "
                            "[Valore Scarichi] FROM [Contabile Articoli] WHERE [Codice Articolo] = '"_s
                            + articolo + u"'"_s)
            .value(0);
    }
    // What the postings give besides: the last sale, and the article's
    // fiscal totals, last purchase and last two costs.
    static QString altreFigure(const QString &articolo)
    {
        return TabellaTesto(u"SELECT c.[Data Ultima Vendita], a.[Tot fiscale qta car], a.[Tot fiscale val car], "
                            "a.[Data ultimo acquisto], a.[Ultimo costo acquisto], a.[Penultimo costo acquisto] "
                            "FROM [Contabile Articoli] AS c INNER JOIN [Anagrafica Articoli] AS a ON a.[Codice Articolo] = "
                            "c.[Codice Articolo] WHERE c.[Codice Articolo] = '"_s
                            + articolo + u"'"_s)
            .value(0);
    }

    forms::Form finestra{u"frmChiusuraMagazzino"_s};
};

} // namespace

// Openings registered on the first day of the new year or on the last of
// the closed one. The prototype has no causal; the opening causal is typed
// with its zeros of loads and unloads, the only one the closing takes. An
// article sold out, one with stock, one of tenths that cancel: each opens
// 2026 at its own figures, and a 2026 load is valued at its own price. The
// movements of 2025 compacted (up to the day before the openings: a limit
// that would take them is refused in words, nothing removed), the closing of
// 2026 runs and opens 2027 with the stock of every article, keeping what the
// compacted movements had posted beyond the stock.
TEST_F(NuovaAzienda, TwoClosingsWithACompactionBetween)
{
    for (const QDate aperture : {QDate(2026, 1, 1), QDate(2025, 12, 31)}) {
        SCOPED_TRACE(aperture.toString(u"dd/MM/yyyy"_s).toStdString());
        nuova();
        ASSERT_EQ(TabellaTesto(u"SELECT * FROM [Causali di Magazzino]"_s), QStringList());
        causaliEArticoli();
        if (HasFatalFailure())
            return;

        movimento(u"ESAURITO"_s, u"002"_s, QDate(2025, 3, 10), 5, 50);
        movimento(u"ESAURITO"_s, u"003"_s, QDate(2025, 6, 20), 5, 80);
        movimento(u"SCORTA"_s, u"002"_s, QDate(2025, 3, 10), 10, 100);
        movimento(u"SCORTA"_s, u"003"_s, QDate(2025, 6, 20), 3, 45);
        movimento(u"DECIMI"_s, u"002"_s, QDate(2025, 3, 10), 0.1, 1);
        movimento(u"DECIMI"_s, u"002"_s, QDate(2025, 3, 11), 0.2, 2);
        movimento(u"DECIMI"_s, u"003"_s, QDate(2025, 6, 20), 0.3, 4);

        prompter.clear();
        ASSERT_EQ(chiudi(2025, aperture), EsitoChiusura::Completata) << prompter.prompts().join(u" / "_s).toStdString();
        // Initial stock and its value ("Prezzo medio ponderato"), all else cleared.
        EXPECT_EQ(saldi(u"ESAURITO"_s), u"0|0|0|0|0|0|0|0"_s);
        EXPECT_EQ(saldi(u"SCORTA"_s), u"7|70|0|0|0|0|0|0"_s);
        EXPECT_EQ(saldi(u"DECIMI"_s), u"0|0|0|0|0|0|0|0"_s);

        // 2026: a load of each at its own price is its average of the year.
        movimento(u"ESAURITO"_s, u"002"_s, QDate(2026, 2, 10), 1, 20);
        movimento(u"DECIMI"_s, u"002"_s, QDate(2026, 2, 10), 10, 100);
        movimento(u"SCORTA"_s, u"002"_s, QDate(2026, 2, 10), 5, 60);
        EXPECT_DOUBLE_EQ(FunzioniComuni::CostoMedioCarichi(u"ESAURITO"_s), 20);
        EXPECT_DOUBLE_EQ(FunzioniComuni::CostoMedioCarichi(u"DECIMI"_s), 10);
        const QString scorta = altreFigure(u"SCORTA"_s);
        EXPECT_EQ(scorta, u"20/06/2025|15|160|10/02/2026|12|10"_s);

        // The movements of 2025 compacted: not up to the openings' day when
        // they are registered on it.
        const QStringList movimenti = TabellaTesto(u"SELECT * FROM [Movimenti Magazzino] ORDER BY [Numero Movimento]"_s);
        QDate limite(2025, 12, 31);
        if (aperture == limite) {
            const QVector<AzzeraArchivi::Messaggio> esiti =
                AzzeraArchivi::Esegui(AzzeraArchivi::Modo::CompattaMovmag, {.limite = limite}, finestra, {});
            ASSERT_EQ(esiti.size(), 1);
            EXPECT_EQ(esiti[0].testo,
                      u"Impossibile compattare i movimenti di magazzino fino al 31/12/2025: il saldo iniziale dell'articolo "
                      "ESAURITO registrato il 31/12/2025 e i movimenti che lo seguono servono a ricostruire il magazzino e a "
                      "chiuderne l'esercizio.\rIndicare una data limite non successiva al 30/12/2025."_s);
            EXPECT_EQ(TabellaTesto(u"SELECT * FROM [Movimenti Magazzino] ORDER BY [Numero Movimento]"_s), movimenti);
            limite = QDate(2025, 12, 30);
        }
        AzzeraArchivi::Esegui(AzzeraArchivi::Modo::CompattaMovmag, {.limite = limite}, finestra, {});
        ASSERT_EQ(TabellaTesto(u"SELECT Count(*) FROM [Movimenti Magazzino] WHERE [Data Registrazione] < #12/31/2025#"_s),
                  QStringList{u"0"_s});
        EXPECT_EQ(AzzeraArchivi::GetDataUltimoScarico(), limite);

        // The closing of 2026 opens 2027 with the stock of every article.
        QStringList vive;
        for (const QString &a : {u"DECIMI"_s, u"ESAURITO"_s, u"SCORTA"_s})
            vive << a + u'|' + QString::number(FunzioniComuni::GiacenzaArticolo(a));
        prompter.clear();
        ASSERT_EQ(chiudi(2026, QDate(2027, 1, 1)), EsitoChiusura::Completata) << prompter.prompts().join(u" / "_s).toStdString();
        QStringList aperte;
        for (const QString &r : TabellaTesto(u"SELECT [Codice Articolo], Quantità FROM [Movimenti Magazzino] WHERE "
                                             "[Data Registrazione] = #01/01/2027# ORDER BY [Codice Articolo]"_s))
            aperte << r.section(u'|', 0, 0) + u'|' + QString::number(r.section(u'|', 1).replace(u',', u'.').toDouble());
        EXPECT_EQ(aperte, (QStringList{u"DECIMI|10"_s, u"ESAURITO|1"_s, u"SCORTA|12"_s}));
        EXPECT_EQ(aperte, vive);
        EXPECT_EQ(saldi(u"SCORTA"_s), u"12|130|0|0|0|0|0|0"_s);
        EXPECT_EQ(altreFigure(u"SCORTA"_s), scorta) << "what the compacted movements had posted";

        // The inventory at a date of 2026 rebuilds the articles from their
        // openings of 2026, which the compaction kept.
        ASSERT_TRUE(FunzioniComuni::CreaArchiviTemporanei());
        prompter.clear();
        EXPECT_TRUE(RicalcolaSaldiComag(QDate(2026, 6, 30), finestra)) << prompter.prompts().join(u" / "_s).toStdString();
        QStringList inventariate;
        for (const QString &a : {u"DECIMI"_s, u"ESAURITO"_s, u"SCORTA"_s})
            inventariate << a + u'|' + QString::number(FunzioniComuni::GiacenzaArticolo(a));
        EXPECT_EQ(inventariate, vive);
        EXPECT_TRUE(FunzioniComuni::ApriArchivioTemporaneo(true));
    }
}

namespace {

// Every figure postings and rebuilds write: the stock records whole, the
// articles' purchase data and layers (stamps left out).
QStringList figure()
{
    return TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s)
           + TabellaTesto(u"SELECT [Codice Articolo], ["_s + FunzioniComuni::CampiArticoloPostati().join(u"], ["_s)
                          + u"], [Qta car ultimo mese], [Val car ultimo mese], Lifo, Fifo FROM [Anagrafica Articoli] "
                            "ORDER BY [Codice Articolo]"_s);
}

// The same steps on the company file and on a copy of it made now:
// `passi(true)` (with the compactions) on the file, then `passi(false)` on
// the copy, which stays the company file; what each gave.
std::pair<QStringList, QStringList> conESenza(const std::function<QStringList(bool)> &passi)
{
    auto &c = Contesto();
    const QString file = c.FileArchivioAzienda, copia = QFileInfo(file).absolutePath() + u"/SNZARCHI.MDB"_s;
    c.DbAzienda.Close();
    QFile::remove(copia);
    EXPECT_TRUE(QFile::copy(file, copia));
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    QStringList con;
    {
        SCOPED_TRACE("with the compactions");
        con = passi(true);
    }
    c.DbAzienda.Close();
    c.FileArchivioAzienda = copia;
    c.DbAzienda = c.WsAzienda.OpenDatabase(copia);
    SCOPED_TRACE("without them");
    return {con, passi(false)};
}

// The reports of an archive operation run through its service, joined.
QString esegui(AzzeraArchivi::Modo modo, const AzzeraArchivi::Scelte &scelte, const forms::Form &finestra)
{
    QStringList testi;
    for (const AzzeraArchivi::Messaggio &m : AzzeraArchivi::Esegui(modo, scelte, finestra, {}))
        testi << m.testo;
    return testi.join(u" / "_s);
}

// "Ricostruzione magazzino": its reports.
QString ricostruisci(const forms::Form &finestra)
{
    return esegui(AzzeraArchivi::Modo::RicostruisciMagazzino, {.ricostruisci = true}, finestra);
}

// A compaction of the movements up to `limite`: its report.
QString compatta(const QDate &limite, const forms::Form &finestra)
{
    return esegui(AzzeraArchivi::Modo::CompattaMovmag, {.limite = limite}, finestra);
}

const QString kRicostruiti = u"Ricostruzione dati contabili completata con successo.\rMovimentati n. "_s;

// A supplier order ("O", causal 005) or a customer commitment ("I", 006) of
// one row, document `numero` of series "A", posted and stored as its window
// does: its movement number.
long ordine(const QString &tipo, long numero, const QString &articolo, const QDate &data, double quantita, double prezzo)
{
    const long movimento = FunzioniComuni::NuovoNumeroMovimento();
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    rs.AddNew();
    const QVector<QPair<QString, vb::Variant>> campi = {
        {u"Numero"_s, qint64(numero)},         {u"Serie"_s, u"A"_s},
        {u"Numero Riga"_s, 0},                 {u"Tipo documento"_s, tipo},
        {u"Numero Movimento"_s, qint64(movimento)}, {u"Data Registrazione"_s, data},
        {u"Data Documento"_s, data},           {u"Causale Magazzino"_s, tipo == u"O"_s ? u"005"_s : u"006"_s},
        {u"Codice Articolo"_s, articolo},      {u"Descrizione articolo"_s, articolo},
        {u"Unita Misura"_s, u"NR"_s},          {u"Moltiplicatore"_s, 1.0},
        {u"Cambio"_s, 1.0},                    {u"Quantità"_s, quantita},
        {u"Quantità Evasa"_s, 0.0},            {u"Importo"_s, vb::Currency(prezzo * quantita)},
        {u"Codice Iva"_s, u"022"_s},
    };
    for (const auto &[campo, valore] : campi)
        rs(campo) = valore;
    FunzioniComuni::RegistraMovimentoMagazzino(rs, 1);
    rs.Update();
    rs.Close();
    return movimento;
}

// A load of `quantita` from the supplier order of movement `movimento`, at
// its price, registered on `data` ("Carico da ordine").
void carico(long movimento, const QDate &data, double quantita)
{
    std::optional<Movimento> m = CaricaMovimento(movimento, 1, {.modo = ModoCaricamento::Evasione});
    ASSERT_TRUE(m);
    ASSERT_FALSE(m->righe.isEmpty());
    m->testata.dataRegistrazione = m->testata.dataDocumento = data;
    m->testata.tipoDocumento = u"M"_s;
    RigaMovimento &r = m->righe[0];
    r.valore = vb::Currency(r.valore.toDouble() / r.quantita * quantita);
    r.quantita = quantita;
    ASSERT_TRUE(SalvaEvasione(*m, movimento, u"005"_s, u"CARICO ORDINE"_s, 1, u"Carico da ordine"_s));
}

// One field or more of an article's stock record or registry.
QString contabile(const QString &articolo, const QString &campi)
{
    return TabellaTesto(u"SELECT "_s + campi + u" FROM [Contabile Articoli] WHERE [Codice Articolo] = '"_s + articolo + u"'"_s).value(0);
}
QString anagrafica(const QString &articolo, const QString &campi)
{
    return TabellaTesto(u"SELECT "_s + campi + u" FROM [Anagrafica Articoli] WHERE [Codice Articolo] = '"_s + articolo + u"'"_s).value(0);
}

} // namespace

// The demonstration company. A supplier order of 15/03/2025 for 10 of
// VT0550TC, 6 of it loaded on 20/03/2025, a commitment of 10/04/2025 for 5
// of DA08ZN, VT0435TC bought in September and sold in October; 2025 closed.
// In 2026 VT0435TC is bought under causal 011 on 20/02 at 12, then on 10/02
// at 9, sold under 012 on 25/02, then on 15/02, and 2 more loaded from the
// order. The movements up to 30/06/2025 compacted (the 77 of January and
// February, the openings of 2025 among them, and the load of March: the
// order, its evasion row and the commitment stay), the closing of 2026 and
// "Ricostruzione magazzino", then a second compaction up to 31/12/2025 (the
// purchase and sale of the autumn), a rebuild and the closing of 2027: each
// gives every figure of the stock records and the articles that the same
// steps give without the compactions. VT0435TC: last cost 12, previous 9,
// last purchase 20/02/2026, last sale 25/02/2026; VT0550TC ordered 2 / 20.
TEST_F(Chiusura, ACompactionChangesNoFigureTheClosingsAndTheRebuildsGive)
{
    const auto [con, senza] = conESenza([&](bool compattando) {
        QStringList passi;
        const auto fase = [&](const QString &nome) { passi << u"-- "_s + nome << figure(); };
        const long ordine2025 = ordine(u"O"_s, 7, u"VT0550TC"_s, QDate(2025, 3, 15), 10, 10);
        carico(ordine2025, QDate(2025, 3, 20), 6);
        ordine(u"I"_s, 8, u"DA08ZN"_s, QDate(2025, 4, 10), 5, 2);
        movimento(u"VT0435TC"_s, u"011"_s, QDate(2025, 9, 10), 4, 44);
        movimento(u"VT0435TC"_s, u"012"_s, QDate(2025, 10, 12), 2, 30);
        EXPECT_TRUE(chiudi(2025));
        movimento(u"VT0435TC"_s, u"011"_s, QDate(2026, 2, 20), 1, 12);
        movimento(u"VT0435TC"_s, u"011"_s, QDate(2026, 2, 10), 1, 9);
        movimento(u"VT0435TC"_s, u"012"_s, QDate(2026, 2, 25), 1, 20);
        movimento(u"VT0435TC"_s, u"012"_s, QDate(2026, 2, 15), 1, 20);
        carico(ordine2025, QDate(2026, 3, 5), 2);
        if (compattando) {
            EXPECT_EQ(compatta(QDate(2025, 6, 30), *finestra),
                      u"Eliminazione dei movimenti di magazzino completata con successo!\rEliminati n. 78 record"_s);
        }

        EXPECT_TRUE(chiudi(2026));
        EXPECT_EQ(anagrafica(u"VT0435TC"_s, u"[Ultimo costo acquisto], [Penultimo costo acquisto], [Data ultimo acquisto]"_s),
                  u"12|9|20/02/2026"_s);
        EXPECT_EQ(contabile(u"VT0435TC"_s, u"[Data Ultima Vendita]"_s), u"25/02/2026"_s);
        EXPECT_EQ(contabile(u"VT0550TC"_s, u"[Quantità Ordinato], [Valore Ordinato]"_s), u"2|20"_s);
        EXPECT_EQ(contabile(u"DA08ZN"_s, u"[Quantità Impegnato], [Valore Impegnato]"_s), u"5|10"_s);
        fase(u"closing of 2026"_s);
        EXPECT_TRUE(ricostruisci(*finestra).contains(kRicostruiti));
        fase(u"rebuild"_s);

        if (compattando) {
            EXPECT_EQ(compatta(QDate(2025, 12, 31), *finestra),
                      u"Eliminazione dei movimenti di magazzino completata con successo!\rEliminati n. 2 record"_s);
        }
        EXPECT_TRUE(ricostruisci(*finestra).contains(kRicostruiti));
        fase(u"rebuild after a second compaction"_s);
        EXPECT_TRUE(chiudi(2027));
        EXPECT_EQ(anagrafica(u"VT0435TC"_s, u"[Ultimo costo acquisto], [Penultimo costo acquisto], [Data ultimo acquisto]"_s),
                  u"12|9|20/02/2026"_s);
        fase(u"closing of 2027"_s);
        return passi;
    });
    EXPECT_EQ(con, senza);
}

namespace {

// A purchase of `quantita` of `articolo` for `importo` from supplier
// `fornitore` under `causale`, posted and stored as the movement window does.
void acquistoDa(const QString &fornitore, const QString &articolo, const QString &causale, const QDate &data, double quantita,
                double importo)
{
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    rs.AddNew();
    const QVector<QPair<QString, vb::Variant>> campi = {
        {u"Numero"_s, 0},
        {u"Serie"_s, QString()},
        {u"Numero Riga"_s, 0},
        {u"Tipo documento"_s, u"M"_s},
        {u"Numero Movimento"_s, qint64(FunzioniComuni::NuovoNumeroMovimento())},
        {u"Data Registrazione"_s, data},
        {u"Causale Magazzino"_s, causale},
        {u"Tipo cli/for"_s, u"F"_s},
        {u"Codice Cliente"_s, fornitore},
        {u"Codice Articolo"_s, articolo},
        {u"Quantità"_s, quantita},
        {u"Moltiplicatore"_s, 1.0},
        {u"Cambio"_s, 1.0},
        {u"Importo"_s, vb::Currency(importo)},
    };
    for (const auto &[campo, valore] : campi)
        rs(campo) = valore;
    FunzioniComuni::RegistraMovimentoMagazzino(rs, 1);
    rs.Update();
    rs.Close();
}

} // namespace

// The suppliers' slots of an article follow the suppliers it names. TA08NY
// (supplier 000005 in its first slot) bought in 2025 from 000005 and from
// 000006, which has no slot; 2025 closed and its movements up to 30/06/2025
// compacted; then the registry changes: 000007 replaces 000005 in the first
// slot (its date and amount cleared, as the suppliers' import does) and
// 000006 takes the second. A cost correction of 000006 registered in 2025 is
// keyed (a causal that moves no stock, which a closed year admits), a
// second compaction reaches the end of 2025, and 2026 brings a purchase from
// 000007. Each closing and rebuild gives the slots the same steps give
// without the compactions: the first slot what 000007 gave, the second what
// 000006 gave (not what 000005 gave the first slot before).
TEST_F(Chiusura, TheSuppliersSlotsFollowTheSuppliersTheArticleNames)
{
    aggiungi(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, u"098"_s}, {u"Descrizione Causale"_s, u"RETTIFICA COSTO"_s},
                                          {u"Controparte"_s, u"F"_s}, {u"Ultimo costo acquisto"_s, u"="_s}});
    const QString slot = u"[Codice Fornitore 1], [Data Ultimo Acquisto 1], [Importo Ultimo Acquisto 1], [Codice Fornitore 2], "
                         "[Data Ultimo Acquisto 2], [Importo Ultimo Acquisto 2]"_s;
    const auto [con, senza] = conESenza([&](bool compattando) {
        QStringList passi;
        acquistoDa(u"000005"_s, u"TA08NY"_s, u"011"_s, QDate(2025, 3, 10), 10, 30);
        acquistoDa(u"000006"_s, u"TA08NY"_s, u"011"_s, QDate(2025, 3, 12), 10, 32);
        EXPECT_TRUE(chiudi(2025));
        if (compattando) {
            EXPECT_TRUE(compatta(QDate(2025, 6, 30), *finestra).contains(u"Eliminati n. 79 record"_s));
        }
        Contesto().DbAzienda.Execute(u"UPDATE [Anagrafica Articoli] SET [Codice Fornitore 1] = '000007', [Data Ultimo Acquisto 1] = Null, "
                                     "[Importo Ultimo Acquisto 1] = 0, [Codice Fornitore 2] = '000006' WHERE [Codice Articolo] = 'TA08NY'"_s);
        acquistoDa(u"000006"_s, u"TA08NY"_s, u"098"_s, QDate(2025, 5, 2), 10, 34);
        EXPECT_TRUE(chiudi(2026));
        EXPECT_EQ(anagrafica(u"TA08NY"_s, slot), u"000007|<Null>|0|000006|12/03/2025|3,4"_s);
        passi << u"-- closing of 2026"_s << figure();
        if (compattando) {
            EXPECT_TRUE(compatta(QDate(2025, 12, 31), *finestra).contains(u"completata con successo!\rEliminati n. "_s));
        }
        acquistoDa(u"000007"_s, u"TA08NY"_s, u"011"_s, QDate(2027, 2, 1), 5, 20);
        EXPECT_TRUE(ricostruisci(*finestra).contains(kRicostruiti));
        EXPECT_EQ(anagrafica(u"TA08NY"_s, slot), u"000007|01/02/2027|4|000006|12/03/2025|3,4"_s);
        passi << u"-- rebuild"_s << figure();
        return passi;
    });
    EXPECT_EQ(con, senza);
}

// The inventory at a date of a year whose first half is compacted: 2025
// closed, VT0435TC bought in September, sold in October and bought again in
// 2026, the movements up to 30/06/2025 compacted (the openings of 2025
// among them). At the limit, at the end of 2025 and in 2026 every article is
// rebuilt from the figures recorded at the limit and the movements after
// it, as the same inventory gives without the compaction; a date before the
// limit is refused in words.
TEST_F(Chiusura, TheInventoryAtADateOfACompactedYear)
{
    const auto [con, senza] = conESenza([&](bool compattando) {
        QStringList passi;
        movimento(u"VT0435TC"_s, u"011"_s, QDate(2025, 9, 10), 4, 44);
        movimento(u"VT0435TC"_s, u"012"_s, QDate(2025, 10, 12), 2, 30);
        EXPECT_TRUE(chiudi(2025));
        movimento(u"VT0435TC"_s, u"011"_s, QDate(2026, 2, 20), 1, 12);
        if (compattando) {
            EXPECT_TRUE(compatta(QDate(2025, 6, 30), *finestra).contains(u"Eliminati n. 77 record"_s));
            EXPECT_TRUE(FunzioniComuni::CreaArchiviTemporanei());
            prompter.clear();
            EXPECT_FALSE(RicalcolaSaldiComag(QDate(2025, 6, 29), *finestra));
            EXPECT_TRUE(Messaggio(prompter, 0,
                                  u"Impossibile ricalcolare il magazzino al 29/06/2025: il compattamento dei movimenti di "
                                  "magazzino fino al 30/06/2025 ne ha eliminati, e i saldi non si possono ricalcolare a una "
                                  "data precedente."_s,
                                  forms::vbExclamation, u"Cambio esercizio magazzino"_s));
            EXPECT_TRUE(FunzioniComuni::ApriArchivioTemporaneo(true));
        }
        for (const QDate giorno : {QDate(2025, 6, 30), QDate(2025, 12, 31), QDate(2026, 2, 10)}) {
            EXPECT_TRUE(FunzioniComuni::CreaArchiviTemporanei());
            prompter.clear();
            EXPECT_TRUE(RicalcolaSaldiComag(giorno, *finestra)) << prompter.prompts().join(u" / "_s).toStdString();
            passi << u"-- "_s + giorno.toString(u"dd/MM/yyyy"_s) << figure();
            EXPECT_TRUE(FunzioniComuni::ApriArchivioTemporaneo(true));
        }
        return passi;
    });
    EXPECT_EQ(con, senza);
}

// A supplier order of 15/12/2025 for 10 of VT0435TC under causal 005
// (100,00); 2025 closed, 6 loaded from it on 15/01/2026, 2026 closed
// (ordered 4 / 40), and in 2027 the movements up to 31/12/2026 compacted:
// the order row and its evasion row stay on file. The stock record then damaged
// as a crash could leave it (ordered 99 / 990, loads 77): "Ricostruzione
// magazzino" mends every figure and says it succeeded, and the closing of
// 2027 keeps them. The order deleted afterwards (its row taken back, a
// compensating row of what was loaded, both registered before the limit)
// and the stock rebuilt: nothing ordered; then a warehouse reset. Every
// figure as the same steps give without the compaction.
TEST_F(Chiusura, ARebuildAfterACompactionMendsADamagedStockRecord)
{
    const auto [con, senza] = conESenza([&](bool compattando) {
        QStringList passi;
        const long numero = ordine(u"O"_s, 9, u"VT0435TC"_s, QDate(2025, 12, 15), 10, 10);
        EXPECT_TRUE(chiudi(2025));
        carico(numero, QDate(2026, 1, 15), 6);
        EXPECT_TRUE(chiudi(2026));
        const QString carichi = contabile(u"VT0435TC"_s, u"[Quantità Carichi]"_s);
        EXPECT_EQ(contabile(u"VT0435TC"_s, u"[Quantità Ordinato], [Valore Ordinato]"_s), u"4|40"_s);
        if (compattando) {
            EXPECT_TRUE(compatta(QDate(2026, 12, 31), *finestra).contains(u"completata con successo!\rEliminati n. "_s));
            EXPECT_EQ(TabellaTesto(u"SELECT [Tipo documento], [Causale Magazzino], [Quantità] FROM [Movimenti Magazzino] "
                                   "WHERE Numero = 9 OR [Numero Orim] = 9 ORDER BY [Causale Magazzino]"_s),
                      (QStringList{u"O|005|10"_s, u"M|017|6"_s}));
        }
        Contesto().DbAzienda.Execute(u"UPDATE [Contabile Articoli] SET [Quantità Ordinato] = 99, [Valore Ordinato] = 990, "
                                     "[Quantità Carichi] = 77 WHERE [Codice Articolo] = 'VT0435TC'"_s);
        EXPECT_TRUE(ricostruisci(*finestra).contains(kRicostruiti));
        EXPECT_EQ(contabile(u"VT0435TC"_s, u"[Quantità Ordinato], [Valore Ordinato], [Quantità Carichi]"_s), u"4|40|"_s + carichi);
        passi << figure();
        EXPECT_TRUE(chiudi(2027));
        EXPECT_EQ(contabile(u"VT0435TC"_s, u"[Quantità Ordinato], [Valore Ordinato]"_s), u"4|40"_s);
        passi << figure();
        esegui(AzzeraArchivi::Modo::AzzeraOrdini, {.azzeraOrdini = true}, *finestra);
        EXPECT_EQ(contabile(u"VT0435TC"_s, u"[Quantità Ordinato], [Valore Ordinato]"_s), u"0|0"_s);
        EXPECT_TRUE(ricostruisci(*finestra).contains(kRicostruiti));
        EXPECT_EQ(contabile(u"VT0435TC"_s, u"[Quantità Ordinato], [Valore Ordinato]"_s), u"0|0"_s);
        passi << figure();
        // A warehouse reset deletes the movements the recorded figures stand
        // for, and rebuilds from what stays.
        esegui(AzzeraArchivi::Modo::AzzeraMagazzino, {.cancellaMag = true}, *finestra);
        EXPECT_FALSE(FunzioniComuni::ProgressiviCompattati::Leggi()->Limite().isValid());
        passi << figure();
        return passi;
    });
    EXPECT_EQ(con, senza);
}

// A closing after a compaction that recorded the figures at its limit says
// nothing of them; after one of an earlier version, which recorded none, it
// keeps what the file holds of the figures the removed rows gave, as the
// rebuild does, and says so before "Operazione completata.", as the rebuild
// says it.
TEST_F(Chiusura, AClosingAfterACompactionOfAnEarlierVersionSaysWhatItKeeps)
{
    const QString nonRicostruite =
        u"Chiusura eseguita dai movimenti in archivio, ma il compattamento dei movimenti di magazzino fino al 30/06/2025 non "
        "ha registrato i progressivi dei movimenti eliminati: quantità e valori di impegnato e ordinato, data ultima vendita, "
        "totali fiscali, data e costi dell'ultimo acquisto e acquisti per fornitore non si possono ricostruire e restano "
        "quelli in archivio."_s;
    ASSERT_TRUE(chiudi(2025));
    movimento(u"VT0435TC"_s, u"011"_s, QDate(2026, 2, 20), 1, 12);
    EXPECT_EQ(compatta(QDate(2025, 6, 30), *finestra),
              u"Eliminazione dei movimenti di magazzino completata con successo!\rEliminati n. 77 record"_s);
    const QString file = Contesto().FileArchivioAzienda;
    const QString copia = file + u".prima"_s;
    Contesto().DbAzienda.Close();
    ASSERT_TRUE(QFile::copy(file, copia));
    Contesto().DbAzienda = Contesto().WsAzienda.OpenDatabase(file);

    prompter.clear();
    ASSERT_TRUE(chiudi(2026));
    EXPECT_EQ(prompter.prompts().filter(u"Chiusura eseguita"_s), QStringList());
    EXPECT_EQ(prompter.prompts().last(), u"Operazione completata."_s);

    // The same file as an earlier version leaves it: no figures recorded.
    Contesto().DbAzienda.Close();
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(copia, file));
    Contesto().DbAzienda = Contesto().WsAzienda.OpenDatabase(file);
    FunzioniComuni::DimenticaProgressiviCompattati();
    prompter.clear();
    ASSERT_TRUE(chiudi(2026));
    const QStringList detti = prompter.prompts();
    ASSERT_GE(detti.size(), 2);
    EXPECT_EQ(detti.mid(detti.size() - 2), (QStringList{nonRicostruite, u"Operazione completata."_s}));
    EXPECT_TRUE(Messaggio(prompter, int(detti.size()) - 2, nonRicostruite, forms::vbExclamation, finestra->Caption()));
}

// A company made by "Nuova", its causals typed: SCORTA loaded and sold in
// 2025, 2025 closed; in 2026 bought under 002 on 20/02 at 12, then on 10/02
// at 9, sold under 003 on 25/02, then on 15/02. The movements up to
// 30/12/2025 compacted, the closing of 2026, "Ricostruzione magazzino" and
// the inventory at 31/12/2026 (every article rebuilt from the figures at the
// limit and the movements after it) give every figure the same steps give
// without the compaction: last cost 12, previous 9, last purchase
// 20/02/2026, last sale 25/02/2026, the fiscal totals of both years. An
// inventory at a date the compaction passed is refused in words.
TEST_F(NuovaAzienda, ACompactionChangesNoFigureOfACompanyOfItsOwn)
{
    nuova();
    causaliEArticoli();
    ASSERT_FALSE(HasFatalFailure());
    movimento(u"SCORTA"_s, u"002"_s, QDate(2025, 3, 10), 10, 100);
    movimento(u"SCORTA"_s, u"003"_s, QDate(2025, 6, 20), 3, 45);
    movimento(u"DECIMI"_s, u"002"_s, QDate(2025, 3, 10), 0.1, 1);
    ASSERT_EQ(chiudi(2025, QDate(2026, 1, 1)), EsitoChiusura::Completata);
    const auto [con, senza] = conESenza([&](bool compattando) {
        QStringList passi;
        movimento(u"SCORTA"_s, u"002"_s, QDate(2026, 2, 20), 1, 12);
        movimento(u"SCORTA"_s, u"002"_s, QDate(2026, 2, 10), 1, 9);
        movimento(u"SCORTA"_s, u"003"_s, QDate(2026, 2, 25), 1, 20);
        movimento(u"SCORTA"_s, u"003"_s, QDate(2026, 2, 15), 1, 20);
        if (compattando) {
            EXPECT_TRUE(compatta(QDate(2025, 12, 30), finestra).contains(u"Eliminati n. 3 record"_s));
        }
        EXPECT_EQ(chiudi(2026, QDate(2027, 1, 1)), EsitoChiusura::Completata);
        EXPECT_EQ(altreFigure(u"SCORTA"_s), u"25/02/2026|12|121|20/02/2026|12|9"_s);
        passi << figure();
        EXPECT_TRUE(ricostruisci(finestra).contains(kRicostruiti));
        EXPECT_EQ(altreFigure(u"SCORTA"_s), u"25/02/2026|12|121|20/02/2026|12|9"_s);
        passi << figure();
        EXPECT_TRUE(FunzioniComuni::CreaArchiviTemporanei());
        if (compattando) {
            prompter.clear();
            EXPECT_FALSE(RicalcolaSaldiComag(QDate(2025, 6, 30), finestra));
            EXPECT_TRUE(Messaggio(prompter, 0,
                                  u"Impossibile ricalcolare il magazzino al 30/06/2025: il compattamento dei movimenti di "
                                  "magazzino fino al 30/12/2025 ne ha eliminati, e i saldi non si possono ricalcolare a una "
                                  "data precedente."_s,
                                  forms::vbExclamation, u"Cambio esercizio magazzino"_s));
        }
        EXPECT_TRUE(RicalcolaSaldiComag(QDate(2026, 12, 31), finestra));
        EXPECT_EQ(altreFigure(u"SCORTA"_s), u"25/02/2026|12|121|20/02/2026|12|9"_s);
        passi << figure();
        EXPECT_TRUE(FunzioniComuni::ApriArchivioTemporaneo(true));
        return passi;
    });
    EXPECT_EQ(con, senza);
}

// Another station saves, after a compaction up to 30/06/2025, a row
// registered before the limit (ordered stock of 15/03/2025, which a closed
// year admits): the figures recorded at the limit take it in the same
// transaction, and "Ricostruzione magazzino" on this station gives the
// ordered stock the live record holds.
TEST_F(Chiusura, ARowBeforeTheLimitSavedByAnotherStationIsInTheRecordedFigures)
{
    auto &c = Contesto();
    ASSERT_TRUE(chiudi(2025));
    ASSERT_TRUE(compatta(QDate(2025, 6, 30), *finestra).contains(u"Eliminati n. 77 record"_s));
    // This station has posted already (every reader of the file warm).
    ASSERT_EQ(salvaRiga(u"005"_s, u"LUCC40"_s, QDate(2026, 2, 1), 2), EsitoSalvataggio::Salvato);
    c.DbAzienda.Close();
    AltraStazione stazione(rigaDiAltraStazione(u"005"_s, u"LUCC40"_s, QDate(2025, 3, 15), 7));
    c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
    ASSERT_EQ(stazione.esegui(), 0);
    const QString ordinato = u"[Quantità Ordinato], [Valore Ordinato]"_s;
    EXPECT_EQ(contabile(u"LUCC40"_s, ordinato), u"9|45"_s);
    EXPECT_TRUE(ricostruisci(*finestra).contains(kRicostruiti));
    EXPECT_EQ(contabile(u"LUCC40"_s, ordinato), u"9|45"_s);
}

