// The article ledger cards: the proposal of the next period, the refusals,
// the card file of a small fixture, the marks of a definitive print only
// after printing, and the unlock.
#include "SchedeArticoli.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniStampa.h"
#include "fixture.h"
#include "frmSchedeArticoli.h"
#include "support/SalvataggioAltrove.h"
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Contesto;

namespace {

TEST(ProponiPeriodo, NextDayToTheEndOfTheFollowingMonth)
{
    const struct {
        QDate ultima, da, a;
    } casi[] = {
        {QDate(2004, 1, 31), QDate(2004, 2, 1), QDate(2004, 2, 29)},
        {QDate(2003, 12, 31), QDate(2004, 1, 1), QDate(2004, 1, 31)},
        {QDate(2004, 3, 15), QDate(2004, 3, 16), QDate(2004, 4, 30)},
        {QDate(2003, 1, 31), QDate(2003, 2, 1), QDate(2003, 2, 28)},
    };
    for (const auto &c : casi)
        EXPECT_EQ(ProponiPeriodoSchede(c.ultima), std::pair(c.da, c.a)) << c.ultima.toString().toStdString();
}

TEST(VerificaSchede, RefusalsInTheirOrder)
{
    const QString sovrapposizione = u"Attenzione. Il periodo di stampa è in sovrapposizione con la data ultima stampa."_s;
    const QDate ultima(2004, 1, 31);
    const struct {
        bool definitiva;
        QDate da, a;
        QString testo, controllo;
    } casi[] = {
        {true, {}, {}, u"Campo obbligatorio."_s, u"txtAData"_s},
        {false, QDate(2004, 1, 15), QDate(2004, 2, 10), sovrapposizione, u"txtDaData"_s},   // trial prints too
        {false, QDate(2004, 2, 10), QDate(2004, 2, 5), u"Valore inferiore al precedente."_s, u"txtAData"_s},
        {true, {}, QDate(2004, 1, 31), sovrapposizione, u"txtAData"_s},                      // "A data" on the last print
        {true, {}, QDate(2004, 1, 20), sovrapposizione, u"txtAData"_s},
    };
    for (const auto &c : casi) {
        OpzioniSchede o;
        o.definitiva = c.definitiva;
        o.daData = c.da;
        o.aData = c.a;
        o.ultimaStampa = ultima;
        const auto r = VerificaSchede(o);
        ASSERT_TRUE(r) << c.testo.toStdString();
        EXPECT_EQ(r->testo, c.testo);
        EXPECT_EQ(r->controllo, c.controllo) << c.testo.toStdString();
    }
    OpzioniSchede ok;
    ok.definitiva = true;
    ok.ultimaStampa = ultima;
    ok.aData = QDate(2004, 2, 1);
    EXPECT_FALSE(VerificaSchede(ok));
    OpzioniSchede prova;   // no dates at all: everything
    EXPECT_FALSE(VerificaSchede(prova));
}

class Schede : public MagazzinoTest {
protected:
    Schede()
    {
        TestCompany::clearTable(u"Movimenti Magazzino"_s);
        // A causal that sets the stock.
        TestCompany::addRow(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, u"090"_s}, {u"Descrizione Causale"_s, u"INVENTARIO"_s},
                                                      {u"Qta Giacenza Iniziale"_s, u"="_s}});
        riga(1, QDate(2025, 1, 5), u"015"_s, 10);                       // brought forward
        riga(2, QDate(2025, 1, 6), u"015"_s, 4, false, u"N"_s);         // left out of the brought forward
        riga(3, QDate(2025, 2, 1), u"016"_s, 3, false, {}, 12);         // unload
        riga(4, QDate(2025, 2, 2), u"015"_s, 2, true);                  // a reversed load counts as an unload
        riga(5, QDate(2025, 2, 3), u"090"_s, 50);                       // sets the stock: listed, the balance set to it
        riga(6, QDate(2025, 2, 4), u"999"_s, 60);                       // missing causal: never listed
        riga(7, QDate(2025, 2, 5), u"015"_s, 6, false, u"N"_s);         // "N" listed in the period
        riga(8, QDate(2025, 3, 1), u"015"_s, 1);                        // after the period
    }
    static void riga(qint64 movimento, const QDate &d, const QString &causale, double q, bool storno = false,
                     const QString &flag = {}, qint64 numero = 0)
    {
        TestCompany::addRow(u"Movimenti Magazzino"_s,
                            {{u"Numero"_s, numero}, {u"Serie"_s, QString()}, {u"Numero Riga"_s, 0}, {u"Tipo documento"_s, u"M"_s},
                             {u"Numero Movimento"_s, movimento}, {u"Flag Storno"_s, storno}, {u"Data Registrazione"_s, d},
                             {u"Data Documento"_s, d}, {u"Causale Magazzino"_s, causale},
                             {u"Descrizione Causale"_s, causale == u"016"_s ? u"SCARICO GENERICO"_s : u"CARICO GENERICO"_s},
                             {u"Codice Articolo"_s, u"VT0435TC"_s}, {u"Quantità"_s, q}, {u"Importo"_s, vb::Currency(q * 2.5)},
                             {u"Tipo cli/for"_s, u"C"_s}, {u"Codice Cliente"_s, u"000001"_s}, {u"Ragione Sociale"_s, u"CLIENTE UNO"_s},
                             {u"Flag Schede"_s, flag.isEmpty() ? vb::Variant() : vb::Variant(flag)}});
    }
    static QStringList segnati()
    {
        return TabellaTesto(u"SELECT [Numero Movimento] FROM [Movimenti Magazzino] WHERE [Flag Schede] = 'S' ORDER BY [Numero Movimento]"_s);
    }
    static OpzioniSchede febbraio()
    {
        OpzioniSchede o;
        o.daData = QDate(2025, 2, 1);
        o.aData = QDate(2025, 2, 28);
        o.daCodice = o.aCodice = u"VT0435TC"_s;
        return o;
    }
};

TEST_F(Schede, TheCardFileOfASmallFixture)
{
    for (const bool esistenza : {false, true}) {
        OpzioniSchede o = febbraio();
        o.stampaEsistenza = esistenza;
        o.valorizzata = esistenza;
        QVector<RigaSchede> stampate;
        ASSERT_TRUE(ScriviFileSchede(o, stampate));
        QFile f(FileSchedeGrezzo());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString testo = QString::fromUtf8(f.readAll());
        const QString nome = esistenza ? u"schede_esistenza.txt"_s : u"schede_prova.txt"_s;
        const QString attesi = QStringLiteral(KN_ATTESI) + u'/' + nome;
        if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI")) {
            QFile a(attesi);
            ASSERT_TRUE(a.open(QIODevice::WriteOnly));
            a.write(testo.toUtf8());
        }
        QFile a(attesi);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << nome.toStdString();
        EXPECT_EQ(testo, QString::fromUtf8(a.readAll())) << nome.toStdString();
        // The rows listed: 3, 4 and 7 (the period's loads and unloads) and 5,
        // which sets the stock.
        EXPECT_EQ(stampate, (QVector<RigaSchede>{{3, 0}, {4, 0}, {5, 0}, {7, 0}}));
    }
}

TEST_F(Schede, ADefinitivePrintMarksOnlyAfterPrinting)
{
    Aggiorna_Data_Ultima_Stampa_Schede(QDate(2025, 1, 31));
    OpzioniSchede o = febbraio();
    o.definitiva = true;
    o.daData = {};
    o.daCodice.clear();
    o.aCodice.clear();
    o.ultimaStampa = QDate(2025, 1, 31);
    {
        Copione copione;
        copione.poi([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        EXPECT_EQ(StampaSchede(o, u"Stampa schede articoli"_s), EsitoSchede::Annullata);
    }
    EXPECT_TRUE(segnati().isEmpty());
    EXPECT_EQ(DataUltimaStampaSchede(), QDate(2025, 1, 31));
    {
        Copione copione;
        copione.poi(allaStampante());
        EXPECT_EQ(StampaSchede(o, u"Stampa schede articoli"_s), EsitoSchede::Stampata);
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    // Rows of the period not printed yet; the "N" row is not empty: left alone.
    EXPECT_EQ(segnati(), (QStringList{u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(DataUltimaStampaSchede(), QDate(2025, 2, 28));
    // A test print before the last print is refused; one after it marks nothing.
    o = febbraio();
    o.ultimaStampa = DataUltimaStampaSchede();
    EXPECT_EQ(StampaSchede(o, u"Stampa schede articoli"_s), EsitoSchede::Rifiutata);
    o.daData = QDate(2025, 3, 1);
    o.aData = QDate(2025, 3, 31);
    {
        Copione copione;
        copione.poi(allaStampante());
        EXPECT_EQ(StampaSchede(o, u"Stampa schede articoli"_s), EsitoSchede::Stampata);
    }
    EXPECT_EQ(segnati(), (QStringList{u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(DataUltimaStampaSchede(), QDate(2025, 2, 28));
}

// Definitive prints month after month: the second brings forward the rows of
// the day the first ended on (which that one printed and marked) with every
// earlier row, so that both its balances are a test print's of its month.
TEST_F(Schede, TheNextDefinitivePrintBringsForwardTheLastPrintDay)
{
    const struct {
        const char *caso, *causale;
        double quantita, saldoFinale;
    } casi[] = {{"a load of 1 on 15/02", "015", 1, 13}, {"an unload of 2 on 15/02", "016", 2, 10}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        TestCompany::clearTable(u"Movimenti Magazzino"_s);
        riga(1, QDate(2025, 1, 10), u"015"_s, 5);
        riga(2, QDate(2025, 1, 31), u"015"_s, 7);
        riga(3, QDate(2025, 2, 15), QString::fromLatin1(c.causale), c.quantita);
        Aggiorna_Data_Ultima_Stampa_Schede(QDate(2024, 12, 31));
        const struct {
            QDate aData;
            std::pair<double, double> saldi;
        } stampe[] = {{QDate(2025, 1, 31), {0, 12}}, {QDate(2025, 2, 28), {12, c.saldoFinale}}};
        for (const auto &s : stampe) {
            OpzioniSchede o;
            o.definitiva = true;
            o.ultimaStampa = DataUltimaStampaSchede();
            o.aData = s.aData;
            Copione copione;
            copione.poi(allaStampante());
            ASSERT_EQ(StampaSchede(o, u"Stampa schede articoli"_s), EsitoSchede::Stampata);
            EXPECT_EQ(saldiDelFileSchede(FileSchedeImpaginato()).value(u"VT0435TC"_s), s.saldi) << s.aData.toString().toStdString();
        }
        EXPECT_EQ(segnati(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        OpzioniSchede prova;
        prova.daData = QDate(2025, 2, 1);
        prova.aData = QDate(2025, 2, 28);
        EXPECT_EQ(saldiSchede(prova).value(u"VT0435TC"_s), std::pair(12.0, c.saldoFinale));
    }
}

// Another station, a process of its own, writes while a definitive print
// prints (its rows read, the cards on the way to the printer): the marks and
// the last print date are written only if the cards printed are still the
// cards the file gives. Another definitive print meanwhile (the last print
// date moved on), a movement of the period saved, a printed one changed:
// nothing is marked, the date stays where it is, and the print says so; the
// next definitive print lists what the first could not. A movement after the
// period changes no card: the print is marked as usual.
TEST_F(Schede, ADefinitivePrintMarksOnlyTheCardsTheFileStillGives)
{
    const QString dataVariata = u"Data ultima stampa schede variata da un'altra stazione: archivi non aggiornati."_s;
    const QString movimentiVariati =
        u"Movimenti variati da un'altra stazione durante la stampa: archivi non aggiornati. Ripetere la stampa definitiva."_s;
    const auto nuovo = [](int movimento, const char *data) {
        return u"INSERT INTO [Movimenti Magazzino] ([Numero], [Serie], [Numero Riga], [Tipo documento], [Numero Movimento], "
               "[Flag Storno], [Data Registrazione], [Data Documento], [Causale Magazzino], [Descrizione Causale], "
               "[Codice Articolo], [Quantità]) VALUES (0, '', 0, 'M', %1, False, #%2#, #%2#, '015', 'CARICO GENERICO', "
               "'VT0435TC', 2)"_s.arg(movimento).arg(QString::fromLatin1(data));
    };
    const struct {
        const char *caso;
        QStringList altrove;
        EsitoSchede esito;
        QStringList segnati;
        QDate ultima;
        QString messaggio;
        double saldoSeguente;   // "Saldo attuale" of the next definitive print to 31/01 (0: none)
    } casi[] = {
        {"another station's definitive print to 28/02",
         {u"UPDATE [Movimenti Magazzino] SET [Flag Schede] = 'S' WHERE [Data Registrazione] <= #02/28/2025# AND [Flag Schede] IS NULL"_s,
          u"UPDATE [Tabella Azienda] SET [Data ultima stampa schede] = #02/28/2025#"_s},
         EsitoSchede::NonAggiornata, {u"1"_s, u"2"_s, u"3"_s}, QDate(2025, 2, 28), dataVariata, 0},
        {"a movement of 20/01 saved", {nuovo(4, "01/20/2025")}, EsitoSchede::NonAggiornata, {}, QDate(2024, 12, 31), movimentiVariati, 14},
        {"a printed movement changed", {u"UPDATE [Movimenti Magazzino] SET [Quantità] = 6 WHERE [Numero Movimento] = 1"_s},
         EsitoSchede::NonAggiornata, {}, QDate(2024, 12, 31), movimentiVariati, 13},
        {"a movement of 10/03 saved", {nuovo(5, "03/10/2025")}, EsitoSchede::Stampata, {u"1"_s, u"2"_s}, QDate(2025, 1, 31), {}, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        TestCompany::clearTable(u"Movimenti Magazzino"_s);
        riga(1, QDate(2025, 1, 10), u"015"_s, 5);
        riga(2, QDate(2025, 1, 31), u"015"_s, 7);
        riga(3, QDate(2025, 2, 15), u"015"_s, 1);
        Aggiorna_Data_Ultima_Stampa_Schede(QDate(2024, 12, 31));
        SalvataggioAltrove altra(c.altrove);
        prompter.clear();
        OpzioniSchede o;
        o.definitiva = true;
        o.ultimaStampa = DataUltimaStampaSchede();
        o.aData = QDate(2025, 1, 31);
        int salvata = -2;
        {
            Copione copione;
            copione.poi(allaStampante());
            EXPECT_EQ(StampaSchede(o, u"Stampa schede articoli"_s, nullptr,
                                   [&](const QString &t) {
                                       // The cards read and paginated, on the way to the printer.
                                       if (t.isEmpty() && salvata == -2) {
                                           dao::DBEngine::releaseBeforeEvents();
                                           salvata = altra.esegui();
                                       }
                                   }),
                      c.esito);
        }
        ASSERT_GE(salvata, 0) << "the other station's save was refused";
        EXPECT_EQ(stampante.stampe.size(), 1u);
        stampante.stampe.clear();
        EXPECT_EQ(segnati(), c.segnati);
        EXPECT_EQ(DataUltimaStampaSchede(), c.ultima);
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.shown.value(0).prompt.toStdString();
        } else {
            EXPECT_TRUE(Messaggio(prompter, 0, c.messaggio, forms::vbExclamation, u"Stampa schede articoli"_s));
        }
        if (c.saldoSeguente == 0)
            continue;
        // Printed again, the cards list what the file now holds and are marked.
        o.ultimaStampa = DataUltimaStampaSchede();
        Copione copione;
        copione.poi(allaStampante());
        ASSERT_EQ(StampaSchede(o, u"Stampa schede articoli"_s), EsitoSchede::Stampata);
        EXPECT_EQ(saldiDelFileSchede(FileSchedeImpaginato()).value(u"VT0435TC"_s), std::pair(0.0, c.saldoSeguente));
        EXPECT_EQ(DataUltimaStampaSchede(), QDate(2025, 1, 31));
        stampante.stampe.clear();
    }
}

// Another program of the user writes its cards while this one's are on the
// way to the printer: each prints the cards it wrote itself.
TEST_F(Schede, AnotherProgramsCardsMeanwhileLeaveThisOnesPrint)
{
    const auto attesi = saldiSchede(febbraio());
    auto &c = Contesto();
    c.DbAzienda.Close();
    AltraStazione altroProgramma([&c] {
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
        OpzioniSchede trimestre;
        trimestre.daData = QDate(2025, 1, 1);
        trimestre.aData = QDate(2025, 3, 31);
        QVector<RigaSchede> stampate;
        if (!ScriviFileSchede(trimestre, stampate))
            return 1;
        FunzioniComuni::ImpaginaReport(FileSchedeGrezzo(), FileSchedeImpaginato(), 105, IntestazioniSchede(false), PieDiPaginaSchede(), 3,
                                       true);
        return saldiDelFileSchede(FileSchedeImpaginato()).value(u"VT0435TC"_s).first == 0 ? 0 : 2;
    });
    c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
    int scritte = -1;
    Copione copione;
    copione.poi(allaStampante());
    EXPECT_EQ(StampaSchede(febbraio(), u"Stampa schede articoli"_s, nullptr,
                           [&](const QString &t) {
                               // The cards paginated, on the way to the printer.
                               if (t.isEmpty() && scritte == -1)
                                   scritte = altroProgramma.esegui();
                           }),
              EsitoSchede::Stampata);
    ASSERT_EQ(scritte, 0) << "the other program wrote its cards";
    EXPECT_EQ(stampante.stampe.size(), 1u);
    EXPECT_EQ(saldiDelFileSchede(FileSchedeImpaginato()), attesi) << "the cards printed";
}

TEST_F(Schede, TheUnlockMakesRowsPrintableAgain)
{
    TestCompany::clearTable(u"Movimenti Magazzino"_s);
    riga(1, QDate(2004, 2, 28), u"015"_s, 1, false, u"S"_s);
    riga(2, QDate(2004, 3, 1), u"015"_s, 1, false, u"S"_s);
    riga(3, QDate(2004, 4, 10), u"016"_s, 1, false, u"S"_s);
    SbloccaSchede(QDate(2004, 3, 1));
    EXPECT_EQ(segnati(), QStringList{u"1"_s});
    EXPECT_EQ(DataUltimaStampaSchede(), QDate(2004, 2, 29));
}

TEST_F(Schede, TheWindow)
{
    auto *f = dynamic_cast<frmSchedeArticoli *>(forms::CreaFinestra(u"frmSchedeArticoli"_s));
    ASSERT_TRUE(f);
    f->Show();
    QApplication::processEvents();
    EXPECT_TRUE(f->optTipo[0]->isChecked());
    EXPECT_EQ(f->txtRighePagina->text(), u"105"_s);
    // The unlock needs a date.
    clicca(f->cmdSblocca);
    EXPECT_TRUE(Messaggio(prompter, 0,
                          u"Campo obbligatorio.\rIndicare data fino a cui sbloccare la stampa definitiva sulle schede articoli."_s,
                          forms::vbExclamation, u"Stampa schede articoli"_s));
    f->txtDaData->setText(u"01/03/2004"_s);
    prompter.answer(forms::vbYes);
    clicca(f->cmdSblocca);
    EXPECT_EQ(prompter.shown[1].prompt, u"Sei sicuro di voler rendere nuovamente stampabili su schede i movimenti dalla data 01/03/2004?"_s);
    EXPECT_EQ(f->txtUltimaStampa->text(), u"29/02/2004"_s);
    // "Definitiva": the from-date shows the last print and the codes are emptied.
    f->optTipo[1]->click();
    EXPECT_EQ(f->txtDaData->text(), u"29/02/2004"_s);
    EXPECT_FALSE(f->txtDaCodiceArticolo->isEnabled());
    f->Proponi_DaData_AData();
    EXPECT_EQ(f->txtAData->text(), u"31/03/2004"_s);
    f->Unload();
}

// The window opened before another station's definitive print: its
// definitive print is refused before it prints, and the window then shows
// the date as stored, the next period starting from it.
TEST_F(Schede, TheWindowTakesUpTheDateAnotherStationMoved)
{
    Aggiorna_Data_Ultima_Stampa_Schede(QDate(2025, 1, 31));
    auto *f = dynamic_cast<frmSchedeArticoli *>(forms::CreaFinestra(u"frmSchedeArticoli"_s));
    ASSERT_TRUE(f);
    f->Show();
    QApplication::processEvents();
    f->optTipo[1]->click();
    f->Proponi_DaData_AData();
    EXPECT_EQ(f->txtAData->text(), u"28/02/2025"_s);
    // Elsewhere, meanwhile.
    Aggiorna_Data_Ultima_Stampa_Schede(QDate(2025, 2, 28));
    clicca(f->cmdStampa);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Data ultima stampa schede variata da un'altra stazione: archivi non aggiornati."_s,
                          forms::vbExclamation, u"Stampa schede articoli"_s));
    EXPECT_TRUE(stampante.stampe.empty());
    EXPECT_TRUE(segnati().isEmpty());
    EXPECT_EQ(f->txtUltimaStampa->text(), u"28/02/2025"_s);
    EXPECT_EQ(f->txtDaData->text(), u"28/02/2025"_s);
    EXPECT_EQ(DataUltimaStampaSchede(), QDate(2025, 2, 28));
    f->Unload();
}

class SchedeDopoChiusura : public AziendaChiusure {};

TEST_F(SchedeDopoChiusura, AnOpeningMovementSetsTheBalance)
{
    const QStringList articoli = TabellaTesto(u"SELECT [Codice Articolo] FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s);
    // Every card from the first movement ends at the stock: LUCC40's, at its
    // opening of 2025, 16.
    OpzioniSchede tutto;
    QHash<QString, std::pair<double, double>> saldi = saldiSchede(tutto);
    for (const QString &a : articoli)
        EXPECT_DOUBLE_EQ(saldi.value(a).second, giacenza(a)) << a.toStdString();
    EXPECT_DOUBLE_EQ(saldi.value(u"LUCC40"_s).first, 0);
    EXPECT_DOUBLE_EQ(saldi.value(u"LUCC40"_s).second, 16);

    // After the closing of 2025 and movements of 2026: the card of 2026 brings
    // forward the stock at the change of year and ends at the stock.
    QHash<QString, double> cambio;
    for (const QString &a : articoli)
        cambio[a] = giacenza(a);
    movimento(u"LUCC40"_s, u"016"_s, QDate(2026, 1, 20), 6);
    movimento(u"VT0435TC"_s, u"015"_s, QDate(2026, 2, 3), 100);
    ASSERT_TRUE(chiudi(2025));
    for (const QDate &da : {QDate(2026, 1, 1), QDate(2026, 1, 2)}) {
        OpzioniSchede o;
        o.daData = da;
        o.aData = QDate(2026, 12, 31);
        saldi = saldiSchede(o);
        // From the 2nd only the articles moved in 2026 have a card.
        EXPECT_EQ(saldi.size(), da.day() == 1 ? articoli.size() : 2);
        for (const QString &a : articoli) {
            if (!saldi.contains(a))
                continue;
            EXPECT_DOUBLE_EQ(saldi.value(a).first, cambio[a]) << a.toStdString() << ' ' << da.toString().toStdString();
            EXPECT_DOUBLE_EQ(saldi.value(a).second, giacenza(a)) << a.toStdString() << ' ' << da.toString().toStdString();
        }
    }
    EXPECT_DOUBLE_EQ(giacenza(u"LUCC40"_s), 10);
    // The whole history too: each opening takes the balance up again.
    saldi = saldiSchede(tutto);
    for (const QString &a : articoli)
        EXPECT_DOUBLE_EQ(saldi.value(a).second, giacenza(a)) << a.toStdString();
}

} // namespace
