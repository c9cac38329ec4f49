// The correction of evaded quantities: the compensating rows of every
// transition (stored and new evaded quantity), their amounts with the two row
// discounts compounded, "Tutto evaso" confirmed through the window, and a
// header changed by another window since the load.
#include "FunzioniComuniMagazzino.h"
#include "VariazioneLotti.h"
#include "fixture.h"
#include "frmVarLotti.h"
#include "ModFormattazioneCampiCodici.h"
#include "modRete.h"
#include "support/FinestraDaMenu.h"
#include "support/RicercaFinta.h"
#include "support/SalvataggioAltrove.h"
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;
using vb::Currency;

namespace {

constexpr long kMovimento = 900010;

class VariazioneLotti : public MagazzinoTest {
protected:
    // A commitment (causal 006) of four rows: quantity 10, evaded 4, 0, 5, 0; price 10, discounts 10 and 5.
    void SetUp() override
    {
        MagazzinoTest::SetUp();
        TestCompany::addRow(u"Impegni da Clienti"_s, {{u"Numero"_s, qint64(12)}, {u"Serie"_s, u"B"_s}, {u"Data"_s, QDate(2025, 4, 1)},
                                                      {u"Causale Magazzino"_s, u"006"_s}});
        const double evase[] = {4, 0, 5, 0};
        for (int i = 0; i < 4; ++i)
            TestCompany::addRow(u"Movimenti Magazzino"_s,
                                {{u"Numero Movimento"_s, qint64(kMovimento)}, {u"Numero Riga"_s, i}, {u"Numero"_s, qint64(12)},
                                 {u"Serie"_s, u"B"_s}, {u"Tipo documento"_s, u"I"_s}, {u"Causale Magazzino"_s, u"006"_s},
                                 {u"Codice Articolo"_s, u"VT0435TC"_s}, {u"Descrizione articolo"_s, u"Vite"_s},
                                 {u"Unita Misura"_s, u"NR"_s}, {u"Moltiplicatore"_s, 1.0}, {u"Quantità"_s, 10.0},
                                 {u"Quantità Evasa"_s, evase[i]}, {u"Prezzo Unitario"_s, Currency(10)}, {u"1°sconto"_s, 10.0},
                                 {u"2°sconto"_s, 5.0}, {u"Importo"_s, Currency(85.5)}, {u"Codice Iva"_s, u"022"_s},
                                 {u"Numero Colli"_s, 3}});
    }
    static QStringList tabella(const QString &sql) { return TabellaTesto(sql); }
    static QStringList nuove()
    {
        return tabella(u"SELECT [Numero Riga], [Flag Storno], [Quantità], [Importo], [Causale Magazzino], [Tipo documento], "
                       "[Numero Colli] FROM [Movimenti Magazzino] WHERE [Numero Movimento] > 900010 ORDER BY [Numero Movimento]"_s);
    }
    static QStringList evase()
    {
        return tabella(u"SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 900010 ORDER BY [Numero Riga]"_s);
    }
};

} // namespace

TEST_F(VariazioneLotti, EachTransitionWritesItsCompensatingRows)
{
    frmVarLotti f;
    std::optional<DocumentoLotti> d = Localizza_Record(u"I"_s, 12, u"B"_s, f.hWnd());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->numeroMovimento, kMovimento);
    EXPECT_EQ(d->causale, u"006"_s);
    ASSERT_EQ(d->righe.size(), 4);
    const QString linea = LineaLotto(d->righe[0]).value_or(QString());
    EXPECT_EQ(linea.size(), kLarghezzaLineaLotto);
    EXPECT_EQ(linea.mid(78, 5), u"    0"_s);
    EXPECT_DOUBLE_EQ(LeggiLineaLotto(linea).evasa, 4);

    // 4 -> 6, 0 -> 5, 5 -> 0, 0 -> 0.
    QVector<RigaLotto> righe = d->righe;
    righe[0].evasa = 6;
    righe[1].evasa = 5;
    righe[2].evasa = 0;
    const long primo = FunzioniComuni::NumeroMovimentoProposto();
    ASSERT_TRUE(AggiornaQtaEvasa(f, u"I"_s, 12, u"B"_s, *d, righe));
    EXPECT_EQ(evase(), (QStringList{u"6"_s, u"5"_s, u"0"_s, u"0"_s}));
    // Price 10, discounts 10 and 5 compounded: 8.55 a unit; one fresh number a row; the evasion causal 018.
    EXPECT_EQ(nuove(), (QStringList{u"0|True|4|34,2|018|M|3"_s, u"0|False|6|51,3|018|M|3"_s, u"1|False|5|42,75|018|M|3"_s,
                                    u"2|True|5|42,75|018|M|3"_s}));
    EXPECT_EQ(FunzioniComuni::NumeroMovimentoProposto(), primo + 4);
    EXPECT_EQ(tabella(u"SELECT DISTINCT [Data Registrazione] FROM [Movimenti Magazzino] WHERE [Numero Movimento] > 900010"_s),
              QStringList{QDate::currentDate().toString(u"dd/MM/yyyy"_s)});

    // Out of range.
    for (double q : {-1.0, 10.5})
        EXPECT_FALSE(EvasaAmmessa(d->righe[0], q)) << q;
    EXPECT_TRUE(EvasaAmmessa(d->righe[0], 10));
    // A row of negative quantity: nothing evaded, and only that.
    RigaLotto reso{.articolo = u"VT0435TC"_s, .quantita = -2};
    EXPECT_TRUE(EvasaAmmessa(reso, 0));
    for (double q : {-2.0, -1.0, 1.0})
        EXPECT_FALSE(EvasaAmmessa(reso, q)) << q;
    RigaLotto descrittiva{.articolo = u"-D"_s, .descrittiva = true};
    EXPECT_FALSE(EvasaAmmessa(descrittiva, 1));
    EXPECT_TRUE(EvasaAmmessa(descrittiva, 0));
}

TEST_F(VariazioneLotti, RowsPastAGapInTheirNumbersAreLoadedAndVariedByTheirOwnNumber)
{
    // Rows 0, 1, 3, 5: the numbers 2 and 3 moved on past a gap.
    for (auto [da, a] : {std::pair{3, 5}, std::pair{2, 3}})
        FunzioniComuni::Contesto().DbAzienda.Execute(
            u"UPDATE [Movimenti Magazzino] SET [Numero Riga] = %1 WHERE [Numero Movimento] = 900010 AND [Numero Riga] = %2"_s.arg(a).arg(da));
    frmVarLotti f;
    std::optional<DocumentoLotti> d = Localizza_Record(u"I"_s, 12, u"B"_s, f.hWnd());
    ASSERT_TRUE(d);
    ASSERT_EQ(d->righe.size(), 4);
    EXPECT_EQ(d->righe[2].numeroRiga, 3);
    EXPECT_EQ(d->righe[3].numeroRiga, 5);
    EXPECT_EQ(LeggiLineaLotto(LineaLotto(d->righe[3]).value_or(QString())).numeroRiga, 5);

    QVector<RigaLotto> righe = d->righe;
    righe[3].evasa = 7;
    ASSERT_TRUE(AggiornaQtaEvasa(f, u"I"_s, 12, u"B"_s, *d, righe));
    EXPECT_EQ(evase(), (QStringList{u"4"_s, u"0"_s, u"5"_s, u"7"_s}));
    // Each row with an evaded quantity is posted again under its own number.
    EXPECT_EQ(nuove(), (QStringList{u"0|True|4|34,2|018|M|3"_s, u"0|False|4|34,2|018|M|3"_s, u"3|True|5|42,75|018|M|3"_s,
                                    u"3|False|5|42,75|018|M|3"_s, u"5|False|7|59,85|018|M|3"_s}));
}

TEST_F(VariazioneLotti, PriceTenDiscountsTenAndFiveQuantityTwoGivesSeventeenPointOne)
{
    frmVarLotti f;
    std::optional<DocumentoLotti> d = Localizza_Record(u"I"_s, 12, u"B"_s, f.hWnd());
    ASSERT_TRUE(d);
    QVector<RigaLotto> righe = {d->righe[1]};
    righe[0].evasa = 2;
    ASSERT_TRUE(AggiornaQtaEvasa(f, u"I"_s, 12, u"B"_s, *d, righe));
    EXPECT_EQ(nuove(), QStringList{u"1|False|2|17,1|018|M|3"_s});
}

TEST_F(VariazioneLotti, AHeaderChangedByAnotherWindowAsksAndNoWritesNothing)
{
    frmVarLotti f;
    std::optional<DocumentoLotti> d = Localizza_Record(u"I"_s, 12, u"B"_s, f.hWnd());
    ASSERT_TRUE(d);
    FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE [Impegni da Clienti] SET hwnd = 777 WHERE Numero = 12"_s);
    QVector<RigaLotto> righe = d->righe;
    righe[1].evasa = 3;
    prompter.clear();
    prompter.answer(forms::vbNo);
    EXPECT_FALSE(AggiornaQtaEvasa(f, u"I"_s, 12, u"B"_s, *d, righe));
    EXPECT_FALSE(prompter.shown.isEmpty());
    EXPECT_TRUE(nuove().isEmpty());
    EXPECT_EQ(evase(), (QStringList{u"4"_s, u"0"_s, u"5"_s, u"0"_s}));
}

// Another station saves the commitment (its date, and 6 evaded on row 1)
// while the load has read the header and not yet the rows. The load is one
// version: the other station's save waits for it (here it gives up), and the
// document listed is the one stored before, date and rows together.
TEST_F(VariazioneLotti, TheHeaderAndTheRowsAreLoadedAsOneVersion)
{
    SalvataggioAltrove altra({u"UPDATE [Impegni da Clienti] SET Data = #05/02/2025#, hwnd = 2002, ClientName = 'STAZIONE2' "
                              "WHERE Numero = 12"_s,
                              u"UPDATE [Movimenti Magazzino] SET [Quantità Evasa] = 6 WHERE [Numero Movimento] = 900010 "
                              "AND [Numero Riga] = 1"_s},
                             300);
    frmVarLotti f;
    int durante = -2;
    DopoLetturaTestataLotti = [&] { durante = altra.esegui(); };
    const std::optional<DocumentoLotti> d = Localizza_Record(u"I"_s, 12, u"B"_s, f.hWnd());
    DopoLetturaTestataLotti = nullptr;
    ASSERT_TRUE(d);
    EXPECT_LT(durante, 0) << "saved between the header and the rows of the load";
    EXPECT_EQ(d->data, QDate(2025, 4, 1));
    ASSERT_EQ(d->righe.size(), 4);
    EXPECT_EQ(d->righe[1].evasa, 0);
    EXPECT_GE(altra.esegui(), 0);
}

// Another window saved the commitment while its rows were listed here, and
// "Sì" lets the variation go on: a row it changed under its number (another
// row moved there, its quantity lowered) is not varied as the list showed it,
// and nothing is written; a row it left as listed is varied.
TEST_F(VariazioneLotti, ARowAnotherWindowChangedUnderItsNumberIsNotVariedAfterSi)
{
    const struct {
        const char *caso;
        const char *modifica;   // the other window's save, on row 0
        bool variata;
    } casi[] = {
        {"another article moved to its number", "[Codice Articolo] = 'VT0550TC', [Quantità] = 5, [Quantità Evasa] = 0", false},
        {"its quantity lowered below the evaded quantity typed", "[Quantità] = 3, [Quantità Evasa] = 0", false},
        {"the header alone saved again", "[Numero Colli] = 3", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        frmVarLotti f;
        std::optional<DocumentoLotti> d = Localizza_Record(u"I"_s, 12, u"B"_s, f.hWnd());
        ASSERT_TRUE(d);
        dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
        db.Execute(u"UPDATE [Impegni da Clienti] SET hwnd = 777 WHERE Numero = 12"_s);
        db.Execute(u"UPDATE [Movimenti Magazzino] SET %1 WHERE [Numero Movimento] = 900010 AND [Numero Riga] = 0"_s.arg(
            QString::fromUtf8(c.modifica)));
        const QStringList prima = evase();
        QVector<RigaLotto> righe = d->righe;
        righe[0].evasa = 6;
        prompter.clear();
        prompter.answer(forms::vbYes);
        EXPECT_EQ(AggiornaQtaEvasa(f, u"I"_s, 12, u"B"_s, *d, righe), c.variata);
        if (c.variata) {
            EXPECT_EQ(evase(), (QStringList{u"6"_s, u"0"_s, u"5"_s, u"0"_s}));
        } else {
            EXPECT_EQ(prompter.prompts().value(1), u"Impossibile variare la quantità evasa."_s);
            EXPECT_EQ(evase(), prima);
            EXPECT_TRUE(nuove().isEmpty());
        }
        // Row 0 as the commitment had it, for the next case (the last one varies it).
        db.Execute(u"UPDATE [Movimenti Magazzino] SET [Codice Articolo] = 'VT0435TC', [Quantità] = 10, [Quantità Evasa] = 4 "
                   "WHERE [Numero Movimento] = 900010 AND [Numero Riga] = 0"_s);
    }
}

TEST_F(VariazioneLotti, AMissingEvasionCausalWritesNothing)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(u"DELETE FROM [Causali Evasione] WHERE [Causale ord/imp] = '006'"_s);
    frmVarLotti f;
    std::optional<DocumentoLotti> d = Localizza_Record(u"I"_s, 12, u"B"_s, f.hWnd());
    ASSERT_TRUE(d);
    prompter.clear();
    EXPECT_FALSE(AggiornaQtaEvasa(f, u"I"_s, 12, u"B"_s, *d, d->righe));
    EXPECT_EQ(prompter.prompts(), (QStringList{u"Causale evasione 006 non trovata."_s, u"Impossibile variare la quantità evasa."_s}));
    EXPECT_TRUE(nuove().isEmpty());
}

TEST_F(VariazioneLotti, TheWindowDoubleClickVariaTuttoEvasoAndOk)
{
    frmVarLotti *f = FinestraDaMenu<frmVarLotti>(principale->Voce(u"mnuVariazioneLotti"_s));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), u"Variazione lotti di evasione"_s);
    EXPECT_EQ(f->cmbTipo->currentText(), u"Impegno da cliente"_s);
    f->txtNumeroDoc->setText(u"12"_s);
    f->txtSerie->setText(u"B"_s);
    f->lstLotti->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(f->lstLotti->count(), 4);
    EXPECT_EQ(f->txtNumMov->text(), u"900010"_s);

    // Row 1 to 11: refused; then to 2.
    f->lstLotti->setCurrentRow(1);
    f->lstLotti_DblClick();
    EXPECT_TRUE(f->txtQuantitaEvasa->isEnabled());
    f->txtQuantitaEvasa->setText(u"11"_s);
    prompter.clear();
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    EXPECT_EQ(prompter.prompts(),
              QStringList{u"Non si puo' evadere una riga ordine/impegno per una quantità maggiore di quella ordinata/impegnata (o minore di zero)."_s});
    f->txtQuantitaEvasa->setText(u"2"_s);
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(LeggiLineaLotto(f->lstLotti->item(1)->text()).evasa, 2);

    QTest::mouseClick(f->cmdTuttoEvaso, Qt::LeftButton);
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    EXPECT_EQ(evase(), (QStringList{u"10"_s, u"10"_s, u"10"_s, u"10"_s}));
    EXPECT_EQ(f->lstLotti->count(), 0);
    EXPECT_TRUE(f->cmbTipo->isEnabled());
    f->Unload();
}

// Rows stored with quantities of more decimals than the company shows now
// (its quantity decimals lowered to 0 since): OK with the lines left as
// loaded keeps every evaded quantity as stored; a row varied takes what was
// typed, the others stay; "Tutto evaso" evades each whole quantity as
// stored, not as its line rounds it.
TEST_F(VariazioneLotti, AnEvadedQuantityLeftAsShownStaysAsStored)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(
        u"UPDATE [Movimenti Magazzino] SET [Quantità] = 1.5 + [Numero Riga] * 0.75, [Quantità Evasa] = IIf([Numero Riga] = 0, 0.5, 0) "
        "WHERE [Numero Movimento] = 900010"_s);
    FunzioniComuni::Contesto().DecimaliQuantita = 0;
    const struct {
        const char *nome;
        std::function<void(frmVarLotti *)> azione;
        QStringList attese;
    } casi[] = {
        {"left as loaded", [](frmVarLotti *) {}, {u"0,5"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"row 1 varied",
         [](frmVarLotti *f) {
             f->lstLotti->setCurrentRow(1);
             f->lstLotti_DblClick();
             f->txtQuantitaEvasa->setText(u"1"_s);
             QTest::mouseClick(f->cmdVar, Qt::LeftButton);
         },
         {u"0,5"_s, u"1"_s, u"0"_s, u"0"_s}},
        {"all evaded", [](frmVarLotti *f) { QTest::mouseClick(f->cmdTuttoEvaso, Qt::LeftButton); },
         {u"1,5"_s, u"2,25"_s, u"3"_s, u"3,75"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        frmVarLotti *f = FinestraDaMenu<frmVarLotti>(principale->Voce(u"mnuVariazioneLotti"_s));
        ASSERT_NE(f, nullptr);
        f->txtNumeroDoc->setText(u"12"_s);
        f->txtSerie->setText(u"B"_s);
        f->lstLotti->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(f->lstLotti->count(), 4);
        EXPECT_DOUBLE_EQ(LeggiLineaLotto(f->lstLotti->item(0)->text()).quantita, 2);
        c.azione(f);
        prompter.clear();
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        EXPECT_EQ(prompter.prompts(), QStringList{});
        EXPECT_EQ(evase(), c.attese);
        f->Unload();
        QApplication::processEvents();
    }
}

// A commitment of six digits chosen with F4, its rows of the largest
// quantities: each line shows its quantity whole and reads it back as
// stored, a recalled row shows it whole in its box, and "Tutto evaso"
// records exactly it. A quantity its line cannot hold even without the
// points between its thousands is not listed cut: the load is refused and
// the row named.
TEST_F(VariazioneLotti, SixDigitNumbersAndTheLargestQuantitiesStayWhole)
{
    const double quantita[] = {99999999.999, 1234567890.125, 0.001};
    TestCompany::addRow(u"Impegni da Clienti"_s, {{u"Numero"_s, qint64(123456)}, {u"Serie"_s, u"B"_s}, {u"Data"_s, QDate(2025, 4, 1)},
                                                  {u"Causale Magazzino"_s, u"006"_s}});
    TestCompany::addRow(u"Impegni da Clienti"_s, {{u"Numero"_s, qint64(12345)}, {u"Serie"_s, u"B"_s}, {u"Data"_s, QDate(2025, 4, 1)},
                                                  {u"Causale Magazzino"_s, u"006"_s}});
    for (int i = 0; i < 3; ++i)
        TestCompany::addRow(u"Movimenti Magazzino"_s,
                            {{u"Numero Movimento"_s, qint64(900020)}, {u"Numero Riga"_s, i}, {u"Numero"_s, qint64(123456)},
                             {u"Serie"_s, u"B"_s}, {u"Tipo documento"_s, u"I"_s}, {u"Causale Magazzino"_s, u"006"_s},
                             {u"Codice Articolo"_s, u"VT0435TC"_s}, {u"Descrizione articolo"_s, u"Vite"_s},
                             {u"Unita Misura"_s, u"NR"_s}, {u"Moltiplicatore"_s, 1.0}, {u"Quantità"_s, quantita[i]},
                             {u"Quantità Evasa"_s, 0.0}, {u"Prezzo Unitario"_s, Currency(1)}, {u"Importo"_s, Currency(1)},
                             {u"Codice Iva"_s, u"022"_s}});
    FunzioniComuni::Contesto().DecimaliQuantita = 3;
    auto ricerca = std::make_unique<RicercaFinta>();
    ricerca->risposte = {u"123456B"_s};
    ModFormattazioneCampi::ServerRicerca = std::move(ricerca);
    frmVarLotti *f = FinestraDaMenu<frmVarLotti>(principale->Voce(u"mnuVariazioneLotti"_s));
    ASSERT_NE(f, nullptr);
    f->txtNumeroDoc->setFocus();
    QTest::keyClick(f->txtNumeroDoc, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(f->txtNumeroDoc->text(), u"123456"_s);
    EXPECT_EQ(f->txtSerie->text(), u"B"_s);
    f->lstLotti->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(f->lstLotti->count(), 3);
    EXPECT_EQ(f->txtNumMov->text(), u"900020"_s) << "the commitment chosen, not 12345";
    for (int i = 0; i < 3; ++i) {
        const QString linea = f->lstLotti->item(i)->text();
        EXPECT_EQ(linea.size(), kLarghezzaLineaLotto) << linea.toStdString();
        EXPECT_DOUBLE_EQ(LeggiLineaLotto(linea).quantita, quantita[i]) << linea.toStdString();
    }
    f->lstLotti->setCurrentRow(1);
    f->lstLotti->currentItem()->setSelected(true);
    f->lstLotti_DblClick();
    EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(f->txtQuantita->text()), quantita[1]);
    f->txtQuantitaEvasa->setText(u"0"_s);
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    QTest::mouseClick(f->cmdTuttoEvaso, Qt::LeftButton);
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    EXPECT_EQ(tabella(u"SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 900020 ORDER BY [Numero Riga]"_s),
              (QStringList{u"99999999,999"_s, u"1234567890,125"_s, u"0,001"_s}));

    // A row of a quantity no line holds: refused, named.
    FunzioniComuni::Contesto().DbAzienda.Execute(
        u"UPDATE [Movimenti Magazzino] SET [Quantità] = 1234567890123.125 WHERE [Numero Movimento] = 900020 AND [Numero Riga] = 2"_s);
    f->txtNumeroDoc->setText(u"123456"_s);
    f->txtSerie->setText(u"B"_s);
    prompter.clear();
    f->lstLotti->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(),
              QStringList{u"La riga 2 ha una quantità troppo grande per la lista: il documento non si può variare da qui."_s});
    EXPECT_EQ(f->lstLotti->count(), 0);
    EXPECT_TRUE(f->cmbTipo->isEnabled()) << "still choosing the document";
    f->Unload();
    ModFormattazioneCampi::ServerRicerca.reset();
}

// An evaded quantity typed on the row open for change and not put into its
// line by "Varia" is not dropped by OK: OK puts it there first, as "Varia"
// would; one "Varia" refuses stops OK with its message, nothing written.
TEST_F(VariazioneLotti, AQuantityTypedWithoutVariaIsConfirmedOrStopsOk)
{
    const QString fuoriRange =
        u"Non si puo' evadere una riga ordine/impegno per una quantità maggiore di quella ordinata/impegnata (o minore di zero)."_s;
    for (const auto &[quantita, domande, attese] :
         {std::tuple{u"11"_s, QStringList{fuoriRange}, QStringList{u"4"_s, u"0"_s, u"5"_s, u"0"_s}},
          std::tuple{u"2"_s, QStringList{}, QStringList{u"4"_s, u"2"_s, u"5"_s, u"0"_s}}}) {
        SCOPED_TRACE(quantita.toStdString());
        frmVarLotti *f = FinestraDaMenu<frmVarLotti>(principale->Voce(u"mnuVariazioneLotti"_s));
        ASSERT_NE(f, nullptr);
        f->txtNumeroDoc->setText(u"12"_s);
        f->txtSerie->setText(u"B"_s);
        f->lstLotti->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(f->lstLotti->count(), 4);
        const QPoint p = f->lstLotti->visualItemRect(f->lstLotti->item(1)).center();
        QTest::mouseClick(f->lstLotti->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f->lstLotti->viewport(), Qt::LeftButton, {}, p);
        ASSERT_TRUE(f->txtQuantitaEvasa->isEnabled());
        digita(f->txtQuantitaEvasa, quantita);
        prompter.clear();
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        EXPECT_EQ(prompter.prompts(), domande);
        EXPECT_EQ(evase(), attese);
        f->Unload();
    }
}
