// The movement window as a user drives it: opened from the menu (the evasion
// items disabled until it closes), a number above the next free one brought
// back with the message, a causal looked up with F4 and an unknown one
// refused, the counterparty and its discounts, a row entered by its code and
// Enter, saved with Ok; loaded again, its value is the stored amount and an
// unchanged save stores the same amount; deleted with the question.
#include "BoxNumerico.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniMagazzino.h"
#include "ModFormattazioneCampi.h"
#include "RigaMovimento.h"
#include "fixture.h"
#include "frmMovimentiMagazzino.h"
#include "support/CifreInVista.h"
#include "support/Domande.h"
#include "support/FinestraDaMenu.h"
#include "support/PressioniNelTempo.h"
#include "support/Processo.h"
#include "support/SalvataggioAltrove.h"
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include "support/FuocoAltrove.h"

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;

namespace {

class FinestraMovimenti : public MagazzinoTest {
protected:
    frmMovimentiMagazzino *daMenu()
    {
        return FinestraDaMenu<frmMovimentiMagazzino>(principale->Voce(u"mnuMovimentiMagazzino"_s));
    }
    // From the menu, the main window active, a new movement of causal 015
    // ("CARICO GENERICO") with its number confirmed.
    frmMovimentiMagazzino *caricoGenerico()
    {
        frmMovimentiMagazzino *f = daMenu();
        if (!f)
            return nullptr;
        principale->activateWindow();
        if (!QTest::qWaitForWindowActive(principale))
            return nullptr;
        scrivi(f->txtNumReg, f->txtNumReg->text(), f->txtDataRegistrazione);
        scrivi(f->txtCodiceCausale, u"15"_s, f->txtNumeroDocumento);
        return f;
    }
    // A row of one piece of the article, by its code and Enter.
    static void riga(frmMovimentiMagazzino *f, const QString &articolo)
    {
        entra(f->txtCodiceArticolo);
        QTest::keyClicks(f->txtCodiceArticolo, articolo);
        QTest::keyClick(f->txtCodiceArticolo, Qt::Key_Return);
        QApplication::processEvents();
    }
    static void entra(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Typed as the user types: all selected, the keys, out into `poi`, or with Tab when there is none.
    static void scrivi(QLineEdit *campo, const QString &testo, QWidget *poi)
    {
        entra(campo);
        campo->selectAll();
        if (testo.isEmpty())
            QTest::keyClick(campo, Qt::Key_Delete);
        else
            QTest::keyClicks(campo, testo);
        if (poi) {
            entra(poi);
            return;
        }
        QTest::keyClick(campo, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Supplier order 7/A of 000001 (causal 005, header discount 10 %): two lines of 10, the first with 4 evaded.
    static void ordine()
    {
        TestCompany::addRow(u"Ordini a Fornitori"_s, {{u"Numero"_s, qint64(7)}, {u"Serie"_s, u"A"_s}, {u"Data"_s, QDate(2025, 2, 1)},
                                                      {u"Causale Magazzino"_s, u"005"_s}, {u"Sconto (cliente)%"_s, 10.0},
                                                      {u"Tipo cli/for"_s, u"F"_s}, {u"Codice Cliente"_s, u"000001"_s}});
        for (int i = 0; i < 2; ++i)
            TestCompany::addRow(u"Movimenti Magazzino"_s,
                                {{u"Numero Movimento"_s, qint64(900001)}, {u"Numero Riga"_s, i}, {u"Numero"_s, qint64(7)},
                                 {u"Serie"_s, u"A"_s}, {u"Tipo documento"_s, u"O"_s}, {u"Causale Magazzino"_s, u"005"_s},
                                 {u"Codice Articolo"_s, i ? u"VT0550TC"_s : u"VT0435TC"_s}, {u"Unita Misura"_s, u"NR"_s},
                                 {u"Moltiplicatore"_s, 1.0}, {u"Quantità"_s, 10.0}, {u"Quantità Evasa"_s, i ? 0.0 : 4.0},
                                 {u"Importo"_s, vb::Currency(100)}, {u"Codice Iva"_s, u"022"_s}});
    }
    frmMovimentiMagazzino *caricoDaOrdine()
    {
        const QList<forms::Form *> prima = forms::Forms();
        principale->Voce(u"mnuCaricoOrdine"_s)->trigger();
        QApplication::processEvents();
        frmMovimentiMagazzino *f = nullptr;
        for (forms::Form *g : forms::Forms())
            if (!prima.contains(g))
                f = dynamic_cast<frmMovimentiMagazzino *>(g);
        return f;
    }
    // "Carico da ordine" on order 7 A, its rows loaded.
    frmMovimentiMagazzino *ordineCaricato()
    {
        frmMovimentiMagazzino *f = caricoDaOrdine();
        if (!f)
            return nullptr;
        entra(f->txtNumeroOrdine);
        f->txtNumeroOrdine->setText(u"7"_s);
        f->txtSerieOrdine->setText(u"A"_s);
        entra(f->txtCodiceCausale);
        return f;
    }
    static long movimentiInArchivio()
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT COUNT(*) AS N FROM [Movimenti Magazzino]"_s, dao::dbOpenSnapshot);
        const long n = long(rs(u"N"_s).Value().toDouble());
        rs.Close();
        return n;
    }
    static QString importi(long numero)
    {
        QStringList r;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = ? ORDER BY [Numero Riga]"_s, dao::dbOpenSnapshot, 0,
            {qint64(numero)});
        for (; !rs.Eof(); rs.MoveNext())
            r << rs(u"Codice Articolo"_s).Value().toString() + u' ' + QString::number(rs(u"Quantità"_s).Value().toDouble()) + u' '
                     + QString::number(rs(u"Importo"_s).Value().toCurrency().toDouble());
        rs.Close();
        return r.join(u" / "_s);
    }
};

} // namespace

TEST_F(FinestraMovimenti, AMovementEnteredSavedLoadedAndDeleted)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE [Tabella Azienda] SET [Richiedi quantità per barcode] = False"_s);
    frmMovimentiMagazzino *f = daMenu();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(principale->Voce(u"mnuCaricoOrdine"_s)->isEnabled());
    EXPECT_FALSE(principale->Voce(u"mnuScaricoImpegno"_s)->isEnabled());
    EXPECT_TRUE(f->txtNumReg->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    const long prossimo = FunzioniComuni::NumeroMovimentoProposto();
    EXPECT_EQ(f->txtNumReg->text(), QString::number(prossimo));
    EXPECT_FALSE(f->fraEvasioni->isVisible());
    EXPECT_TRUE(f->lblValoreIn->text().startsWith(u"Totale in "_s));
    EXPECT_TRUE(f->cmdVisMovimenti->isEnabled());

    // A number beyond the next free one.
    scrivi(f->txtNumReg, QString::number(prossimo + 7), f->txtDataRegistrazione);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0,
                          u"Il numero di movimento deve essere progressivo all'ultimo numero inserito.\rIl nuovo numero di movimento è "_s
                              + QString::number(prossimo),
                          forms::vbExclamation, u"Movimenti di magazzino"_s));
    EXPECT_EQ(f->txtNumReg->text(), QString::number(prossimo));
    EXPECT_EQ(f->lblNuovo->text(), u"Nuovo"_s);
    EXPECT_EQ(f->txtDataRegistrazione->text(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    EXPECT_EQ(f->txtDesDocumento->text(), u"Movimento generico"_s);

    // An unknown causal, then F4 on the causal field.
    scrivi(f->txtCodiceCausale, u"777"_s, f->txtNumeroDocumento);
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_TRUE(Messaggio(prompter, 1, u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s, forms::vbExclamation,
                          u"MOVIMENTI DI MAGAZZINO - Codice causale"_s));
    EXPECT_TRUE(f->txtCodiceCausale->hasFocus());
    ricerca->risposte << u"012"_s;
    QTest::keyClick(f->txtCodiceCausale, Qt::Key_F4);
    QApplication::processEvents();
    ASSERT_FALSE(ricerca->chiamate.isEmpty());
    EXPECT_EQ(ricerca->chiamate.last().metodo, u"F4CauMag"_s);
    EXPECT_EQ(f->txtDescrizioneCausale->text(), u"VENDITA"_s);
    EXPECT_EQ(f->lblCliFor->text(), u"Cliente"_s);
    EXPECT_TRUE(f->txtCodiceCliente->isEnabled());

    // F5 opens the causals' own window.
    {
        const int finestre = int(forms::Forms().size());
        QTest::keyClick(f->txtCodiceCausale, Qt::Key_F5);
        QApplication::processEvents();
        ASSERT_EQ(int(forms::Forms().size()), finestre + 1);
        forms::Form *causali = forms::Forms().last();
        EXPECT_EQ(causali->objectName(), u"frmCausaliMagazzino"_s);
        causali->Unload();
        QApplication::processEvents();
        entra(f->txtCodiceCausale);
    }

    // The counterparty with its discounts.
    scrivi(f->txtCodiceCliente, u"1"_s, f->txtCodCommesso);
    EXPECT_EQ(f->txtCodiceCliente->text(), u"000001"_s);
    EXPECT_EQ(f->txtRagioneSociale->text(), u"Elettroforniture Lombarde S.p.A."_s);
    EXPECT_EQ(f->txtScontoCliente->text(), u"5,00"_s);
    EXPECT_EQ(f->txtScontoCliente2->text(), u"2,00"_s);
    // A discount out of range.
    scrivi(f->txtScontoPagamento, u"120"_s, f->txtSpese);
    EXPECT_TRUE(Messaggio(prompter, int(prompter.shown.size()) - 1, u"VALORE ERRATO!"_s, forms::vbExclamation,
                          u"Movimenti di magazzino - Sconto pagamento"_s));
    scrivi(f->txtScontoPagamento, QString(), f->txtSpese);

    // A row by its code and Enter: one piece at once; Ok stays off while a code is typed.
    entra(f->txtCodiceArticolo);
    QTest::keyClicks(f->txtCodiceArticolo, u"TA10MT"_s);
    EXPECT_FALSE(f->cmdOk->isEnabled());
    QTest::keyClick(f->txtCodiceArticolo, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(f->lstMovimenti->count(), 1) << principale->Pannello(1).toStdString() << " / " << prompter.prompts().join(u" / "_s).toStdString()
                                           << " / " << f->txtCodiceArticolo->text().toStdString() << f->txtCodiceArticolo->isEnabled();
    EXPECT_TRUE(f->cmdOk->isEnabled());
    const RigaMovimento r = LeggiRiga(f->lstMovimenti->item(0)->text());
    EXPECT_EQ(r.articolo, u"TA10MT"_s);
    EXPECT_DOUBLE_EQ(r.quantita, 1);
    EXPECT_EQ(f->txtQuantitaTotale->text(), u"1,000"_s);
    EXPECT_TRUE(f->txtCodiceArticolo->text().isEmpty());
    const double valoreRiga = r.valore.toDouble();

    // With "Richiedi quantità per barcode" the quantity waits, "1,000" selected.
    FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE [Tabella Azienda] SET [Richiedi quantità per barcode] = True"_s);
    {
        frmMovimentiMagazzino *g = daMenu();
        ASSERT_NE(g, nullptr);
        scrivi(g->txtNumReg, QString::number(prossimo), g->txtDataRegistrazione);
        scrivi(g->txtCodiceCausale, u"15"_s, g->txtNumeroDocumento);
        entra(g->txtCodiceArticolo);
        QTest::keyClicks(g->txtCodiceArticolo, u"TA10MT"_s);
        QTest::keyClick(g->txtCodiceArticolo, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(g->lstMovimenti->count(), 0);
        EXPECT_EQ(g->txtQuantita->Text(), u"1,000"_s);
        EXPECT_TRUE(g->txtQuantita->txtValuta()->hasFocus());
        QTest::keyClicks(g->txtQuantita->txtValuta(), u"3"_s);
        QTest::keyClick(g->txtQuantita->txtValuta(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(g->lstMovimenti->count(), 1);
        EXPECT_DOUBLE_EQ(LeggiRiga(g->lstMovimenti->item(0)->text()).quantita, 3);
        g->setModificato(false);
        g->Unload();
    }

    // An unknown article only speaks in the status bar.
    entra(f->txtCodiceArticolo);
    QTest::keyClicks(f->txtCodiceArticolo, u"NONCE"_s);
    QTest::keyClick(f->txtCodiceArticolo, Qt::Key_Return);
    EXPECT_EQ(principale->Pannello(1), u"Articolo inesistente."_s);
    f->txtCodiceArticolo->clear();

    const int messaggi = int(prompter.shown.size());
    clicca(f->cmdOk);
    EXPECT_EQ(prompter.shown.size(), messaggi) << prompter.prompts().join(u" / "_s).toStdString();
    EXPECT_EQ(importi(prossimo), u"TA10MT 1 "_s + QString::number(valoreRiga));
    EXPECT_TRUE(f->txtNumReg->isEnabled());
    EXPECT_EQ(f->lstMovimenti->count(), 0);

    // Loaded again: the stored amount shown, discounts not applied twice; an unchanged save keeps it.
    scrivi(f->txtNumReg, QString::number(prossimo), f->txtDataRegistrazione);
    EXPECT_TRUE(f->lblNuovo->text().isEmpty());
    ASSERT_EQ(f->lstMovimenti->count(), 1);
    EXPECT_DOUBLE_EQ(LeggiRiga(f->lstMovimenti->item(0)->text()).valore.toDouble(), valoreRiga);
    EXPECT_TRUE(f->cmdCancella->isEnabled());
    EXPECT_EQ(f->txtScontoCliente->text(), u"5,00"_s);
    // Opening the line gives back the price that makes the same value.
    f->lstMovimenti->setCurrentRow(0);
    f->lstMovimenti_DblClick();
    f->AggiornaValore();
    EXPECT_DOUBLE_EQ(vb::Currency(ModFormattazioneCampi::ConvertiNumero(f->txtValore->Text())).toDouble(), valoreRiga);
    f->Azzera_campi_inserimento();
    clicca(f->cmdOk);
    EXPECT_EQ(importi(prossimo), u"TA10MT 1 "_s + QString::number(valoreRiga));

    // Deleted after the question.
    scrivi(f->txtNumReg, QString::number(prossimo), f->txtDataRegistrazione);
    entra(f->txtCodiceCausale);
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_TRUE(importi(prossimo).isEmpty());

    f->Unload();
    QApplication::processEvents();
    EXPECT_TRUE(principale->Voce(u"mnuCaricoOrdine"_s)->isEnabled());
}

// Two stations on one company file: the number the window proposed for a new
// movement is taken meanwhile by a movement the other station saves.
// Confirming it makes a new movement under the next free number, said in the
// status bar, instead of loading the other one, and the user's row is saved
// there; that number typed on purpose loads the other station's movement.
TEST_F(FinestraMovimenti, AProposedNumberTakenByAnotherStationGivesTheNextFreeOne)
{
    auto &c = FunzioniComuni::Contesto();
    c.DbAzienda.Execute(u"UPDATE [Tabella Azienda] SET [Richiedi quantità per barcode] = False"_s);
    c.DbAzienda.Close();
    // The other station saves a load of 4 VT0435TC each time it is asked.
    AltraStazione stazione([] {
        auto &altra = FunzioniComuni::Contesto();
        static dao::Database db = altra.WsAzienda.OpenDatabase(altra.FileArchivioAzienda);
        altra.DbAzienda = db;
        altra.NomeStazione = u"STAZIONE2"_s;
        Movimento m;
        m.testata.causale = u"015"_s;
        m.testata.dataRegistrazione = QDate(2025, 6, 10);
        m.righe << RigaMovimento{};
        m.righe[0].articolo = u"VT0435TC"_s;
        m.righe[0].quantita = 4;
        m.righe[0].valore = vb::Currency(20);
        return SalvaMovimento(m, 7, u"Movimenti di magazzino"_s) == EsitoSalvataggio::Salvato ? int(m.testata.numero) : -2;
    });
    c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
    frmMovimentiMagazzino *f = daMenu();
    ASSERT_NE(f, nullptr);
    const long proposto = f->txtNumReg->text().toLong();
    ASSERT_EQ(proposto, FunzioniComuni::NumeroMovimentoProposto());
    ASSERT_EQ(stazione.esegui(), proposto);
    ASSERT_EQ(importi(proposto), u"VT0435TC 4 20"_s);

    // The proposed number confirmed with Tab.
    esci(f->txtNumReg);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" / "_s).toStdString();
    EXPECT_EQ(f->txtNumReg->text(), QString::number(proposto + 1));
    EXPECT_EQ(f->lblNuovo->text(), u"Nuovo"_s);
    EXPECT_EQ(f->lstMovimenti->count(), 0);
    EXPECT_EQ(principale->Pannello(1), u" Il numero di movimento "_s + QString::number(proposto)
                                           + u" è stato usato da un altro utente/istanza: il nuovo numero di movimento è "_s
                                           + QString::number(proposto + 1));

    // The user's row goes into a movement of its own.
    scrivi(f->txtCodiceCausale, u"15"_s, f->txtNumeroDocumento);
    riga(f, u"TA10MT"_s);
    ASSERT_EQ(f->lstMovimenti->count(), 1);
    clicca(f->cmdOk);
    EXPECT_EQ(importi(proposto), u"VT0435TC 4 20"_s);
    EXPECT_TRUE(importi(proposto + 1).startsWith(u"TA10MT 1 "_s)) << importi(proposto + 1).toStdString();

    // The other station's number typed on purpose loads its movement.
    scrivi(f->txtNumReg, QString::number(proposto), f->txtDataRegistrazione);
    EXPECT_TRUE(f->lblNuovo->text().isEmpty());
    ASSERT_EQ(f->lstMovimenti->count(), 1);
    EXPECT_EQ(LeggiRiga(f->lstMovimenti->item(0)->text()).articolo, u"VT0435TC"_s);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" / "_s).toStdString();
    f->Unload();
}

TEST_F(FinestraMovimenti, DocumentRowsAreShownButNotChanged)
{
    // Two rows of an invoice under a movement number of their own.
    const long numero = FunzioniComuni::NumeroMovimentoProposto();
    for (int riga : {0, 1})
        TestCompany::addRow(u"Movimenti Magazzino"_s,
                            {{u"Numero Movimento"_s, qint64(numero)}, {u"Numero Riga"_s, riga}, {u"Tipo documento"_s, u"F"_s},
                             {u"Numero"_s, qint64(88)}, {u"Causale Magazzino"_s, u"001"_s}, {u"Codice Articolo"_s, u"DA08ZN"_s},
                             {u"Quantità"_s, 10.0}, {u"Importo"_s, vb::Currency(4)}, {u"Flag Storno"_s, false}});
    frmMovimentiMagazzino *f = daMenu();
    scrivi(f->txtNumReg, QString::number(numero), f->txtDataRegistrazione);
    EXPECT_GT(f->lstMovimenti->count(), 0);
    EXPECT_EQ(f->txtDesDocumento->text(), u"Fattura"_s);
    entra(f->txtCodiceCausale);
    prompter.clear();
    clicca(f->cmdOk);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Documento con testata.\rPer eseguire variazioni utilizzare il programma relativo."_s,
                          forms::vbExclamation, u"Movimenti di magazzino"_s));
    clicca(f->cmdCancella);
    EXPECT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[1].prompt, prompter.shown[0].prompt);
}

TEST_F(FinestraMovimenti, AnOrderChosenWithF4IsLoadedEvadedAndTheWindowCloses)
{
    ordine();
    frmMovimentiMagazzino *f = caricoDaOrdine();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(frmMovimentiMagazzino::EvasioneAperta());
    EXPECT_EQ(f->Caption(), u"Carico da ordine"_s);
    EXPECT_TRUE(f->fraEvasioni->isVisible());
    EXPECT_FALSE(principale->Voce(u"mnuScaricoImpegno"_s)->isEnabled());
    EXPECT_FALSE(principale->Voce(u"mnuMovimentiMagazzino"_s)->isEnabled());
    EXPECT_FALSE(f->cmdPulisci->isVisible());

    // An unknown order is named and keeps the focus from the next field.
    entra(f->txtNumeroOrdine);
    f->txtNumeroOrdine->setText(u"8"_s);
    f->txtSerieOrdine->setText(u"A"_s);
    prompter.clear();
    entra(f->txtCodiceCausale);
    EXPECT_EQ(prompter.prompts(), QStringList{u"Ordine/Impegno non trovato"_s});
    EXPECT_TRUE(f->txtNumeroOrdine->hasFocus());

    // F4 on the order number.
    entra(f->txtNumeroOrdine);
    ricerca->risposte << u"    7 A  01/02/2025"_s;
    QTest::keyClick(f->txtNumeroOrdine, Qt::Key_F4);
    ASSERT_FALSE(ricerca->chiamate.isEmpty());
    EXPECT_EQ(ricerca->chiamate.last().metodo, u"F4DocVe"_s);
    EXPECT_EQ(f->txtNumeroOrdine->text(), u"7"_s);
    EXPECT_EQ(f->txtSerieOrdine->text(), u"A"_s);
    entra(f->txtCodiceCausale);
    ASSERT_EQ(f->lstMovimenti->count(), 2);
    const RigaMovimento r0 = LeggiRiga(f->lstMovimenti->item(0)->text());
    EXPECT_DOUBLE_EQ(r0.quantita, 6);
    EXPECT_EQ(r0.valore, vb::Currency(54));   // 100 less 10% x 6 / 10
    EXPECT_EQ(f->txtCodiceCausale->text().trimmed(), u"011"_s);
    EXPECT_EQ(f->txtDataOrdine->text(), u"01/02/2025"_s);

    QPointer<frmMovimentiMagazzino> aperta(f);
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(aperta.isNull() || !aperta->isVisible());
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 900001 ORDER BY [Numero Riga]"_s,
        dao::dbOpenSnapshot);
    QStringList evase;
    for (; !rs.Eof(); rs.MoveNext())
        evase << rs(u"Quantità Evasa"_s).Value().toString();
    rs.Close();
    EXPECT_EQ(evase, (QStringList{u"10"_s, u"10"_s}));
    EXPECT_TRUE(principale->Voce(u"mnuCaricoOrdine"_s)->isEnabled());
    EXPECT_FALSE(frmMovimentiMagazzino::EvasioneAperta());
}

TEST_F(FinestraMovimenti, ClosingALoadedOrderWithYesStoresAPlainMovementAndEvadesNothing)
{
    ordine();
    frmMovimentiMagazzino *f = ordineCaricato();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->lstMovimenti->count(), 2);
    const long numero = f->txtNumReg->text().toLong();
    const QStringList prima = TabellaTesto(u"SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 900001"_s);
    f->setModificato(true);
    prompter.clear();
    prompter.answer(forms::vbYes);
    f->Unload();
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{u"I dati sono stati modificati.\rVuoi salvare?"_s});
    EXPECT_EQ(TabellaTesto(u"SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 900001"_s), prima);
    EXPECT_EQ(TabellaTesto(u"SELECT [Causale Magazzino], [Codice Articolo], [Quantità], [Numero Orim] FROM [Movimenti Magazzino] "
                           "WHERE [Numero Movimento] = %1 ORDER BY [Numero Riga]"_s.arg(numero)),
              (QStringList{u"011|VT0435TC|6|7"_s, u"011|VT0550TC|10|7"_s}));
    EXPECT_EQ(TabellaTesto(u"SELECT [Numero Movimento] FROM [Movimenti Magazzino] WHERE [Numero Movimento] > %1"_s.arg(numero)),
              QStringList());
}

// "Carico da ordine" opens at the series, beside its label "Serie", the
// number after it beside "Ordine num.": each box stands right after the
// label that names it. A number that names no order keeps the focus from the
// next field, not from the series (its other half), nor from "Esci".
TEST_F(FinestraMovimenti, AnUnknownOrderNumberTrapsNeitherTheSeriesNorTheExit)
{
    ordine();
    frmMovimentiMagazzino *f = caricoDaOrdine();
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(f->txtSerieOrdine->hasFocus());
    // The box whose left edge comes first after the label's right edge.
    const auto accanto = [f](const QLabel *etichetta) -> QWidget * {
        QWidget *primo = nullptr;
        for (QLineEdit *e : f->fraEvasioni->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
            if (e->geometry().left() > etichetta->geometry().right()
                && (!primo || e->geometry().left() < primo->geometry().left()))
                primo = e;
        return primo;
    };
    const auto *numero = f->fraEvasioni->findChild<QLabel *>(u"lblNumeroOrdine"_s);
    const auto *serie = f->fraEvasioni->findChild<QLabel *>(u"lblSerieOrdine"_s);
    ASSERT_NE(numero, nullptr);
    ASSERT_NE(serie, nullptr) << "the series has a label of its own";
    EXPECT_EQ(numero->text(), u"Ordine num."_s);
    EXPECT_EQ(serie->text(), u"Serie"_s);
    EXPECT_EQ(accanto(numero), f->txtNumeroOrdine);
    EXPECT_EQ(accanto(serie), f->txtSerieOrdine);

    // The user's keys: a series, Tab, a number that names no order, Tab.
    QTest::keyClicks(f->txtSerieOrdine, u"B"_s);
    QTest::keyClick(f->txtSerieOrdine, Qt::Key_Tab);
    EXPECT_TRUE(f->txtNumeroOrdine->hasFocus());
    QTest::keyClicks(f->txtNumeroOrdine, u"7"_s);
    prompter.clear();
    QTest::keyClick(f->txtNumeroOrdine, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{u"Ordine/Impegno non trovato"_s});
    EXPECT_TRUE(f->txtNumeroOrdine->hasFocus());
    // A click on the series is not refused: the series is mended there.
    prompter.clear();
    QTest::mouseClick(f->txtSerieOrdine, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(f->txtSerieOrdine->hasFocus());
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s);
    f->txtSerieOrdine->selectAll();
    QTest::keyClicks(f->txtSerieOrdine, u"A"_s);
    QTest::keyClick(f->txtSerieOrdine, Qt::Key_Tab);
    QTest::keyClick(f->txtNumeroOrdine, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(f->lstMovimenti->count(), 2);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s);
    f->setModificato(false);
    f->Unload();
    QApplication::processEvents();

    // Again, a number that names no order: "Esci" closes the window.
    QPointer<frmMovimentiMagazzino> g = caricoDaOrdine();
    ASSERT_FALSE(g.isNull());
    entra(g->txtNumeroOrdine);
    QTest::keyClicks(g->txtNumeroOrdine, u"99"_s);
    prompter.clear();
    QTest::mouseClick(g->cmdEsci, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(g.isNull() || !g->isVisible());
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s);
}

// Leaving the causal empty names the field and keeps the focus there, so
// that the code typed next lands in it; clearing the movement is not refused.
TEST_F(FinestraMovimenti, AnEmptyCausalIsNamedAndKeepsTheFocus)
{
    frmMovimentiMagazzino *f = daMenu();
    ASSERT_NE(f, nullptr);
    scrivi(f->txtNumReg, f->txtNumReg->text(), f->txtDataRegistrazione);
    entra(f->txtCodiceCausale);
    prompter.clear();
    QTest::keyClick(f->txtCodiceCausale, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, u"La causale di magazzino e' un campo obbligatorio."_s, forms::vbExclamation,
                          u"Movimenti di magazzino"_s));
    EXPECT_TRUE(f->txtCodiceCausale->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), u"15"_s);
    EXPECT_EQ(f->txtCodiceCausale->text(), u"15"_s);
    f->txtCodiceCausale->clear();
    prompter.clear();
    prompter.answer(forms::vbYes);
    QTest::mouseClick(f->cmdPulisci, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{u"I dati sono stati modificati.\rVuoi pulire la videata senza salvare?"_s});
    EXPECT_TRUE(f->txtNumReg->hasFocus());
}

// Closing with "Esci" leaves the field as it is; answering Yes to the save
// question runs the field's check first, and a field that refuses keeps the
// window open on it with nothing saved. No closes without the check.
TEST_F(FinestraMovimenti, ASaveOnClosingChecksTheFieldLeftFirst)
{
    QPointer<frmMovimentiMagazzino> f = daMenu();
    ASSERT_FALSE(f.isNull());
    const int movimenti = movimentiInArchivio();
    scrivi(f->txtNumReg, f->txtNumReg->text(), f->txtDataRegistrazione);
    entra(f->txtCodiceCausale);
    QTest::keyClicks(f->txtCodiceCausale, u"999"_s);
    f->setModificato(true);
    prompter.clear();
    prompter.answer(forms::vbYes);
    QTest::mouseClick(f->cmdEsci, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(prompter.prompts(), (QStringList{u"I dati sono stati modificati.\rVuoi salvare?"_s,
                                               u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s}));
    EXPECT_TRUE(f->txtCodiceCausale->hasFocus());
    EXPECT_EQ(movimentiInArchivio(), movimenti);
    prompter.clear();
    prompter.answer(forms::vbNo);
    QTest::mouseClick(f->cmdEsci, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(f.isNull() || !f->isVisible());
    EXPECT_EQ(prompter.prompts(), QStringList{u"I dati sono stati modificati.\rVuoi salvare?"_s});
    EXPECT_EQ(movimentiInArchivio(), movimenti);
}

// The unit list of an article with a second unit shows each unit's price as
// the price box does: a click gives the box the very price the list shows.
TEST_F(FinestraMovimenti, TheUnitListGivesBackThePriceItShows)
{
    auto &db = FunzioniComuni::Contesto().DbAzienda;
    db.Execute(u"INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione articolo], [Unità di Misura], "
               "[Unità di Misura 2], [Moltiplicatore], [Codice Iva]) VALUES ('UM2', 'DUE UNITA', 'CF', 'NR', 12, '022')"_s);
    db.Execute(u"INSERT INTO [Prezzi Di Listino] ([Codice Articolo], [Numero Listino], [Prezzo]) VALUES ('UM2', '02', 1234.5)"_s);
    frmMovimentiMagazzino *f = daMenu();
    ASSERT_NE(f, nullptr);
    scrivi(f->txtNumReg, f->txtNumReg->text(), f->txtDataRegistrazione);
    scrivi(f->txtCodiceCausale, u"12"_s, f->txtNumeroDocumento);
    ASSERT_TRUE(f->txtNumeroListino->isEnabled());
    scrivi(f->txtNumeroListino, u"2"_s, f->txtCodiceArticolo);
    scrivi(f->txtCodiceArticolo, u"UM2"_s, f->txtQuantita->txtValuta());
    ASSERT_EQ(f->lstUnitaMisura->count(), 2) << prompter.prompts().join(u" | "_s);
    const struct {
        const char *unita, *prezzo;
        double valore;
    } attesi[] = {{"CF", "1.234,500", 1234.5}, {"NR", "102,875", 102.875}};
    for (int r = 0; r < 2; ++r) {
        const QString voce = f->lstUnitaMisura->item(r)->text();
        EXPECT_EQ(voce.mid(17, 13).trimmed(), QString::fromLatin1(attesi[r].prezzo)) << voce;
        f->lstUnitaMisura->setCurrentRow(r);
        QApplication::processEvents();
        EXPECT_EQ(f->txtUnitaMisura->text(), QString::fromLatin1(attesi[r].unita));
        EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(f->txtPrezzoUnitario->Text()), attesi[r].valore);
    }
    f->setModificato(false);
}

// The largest figures of the window, each whole in its box or list line:
// the article's stock and availability past a hundred million and below
// zero, a second unit whose multiplier and price are longer than their
// columns (a click takes back the very texts shown), and the totals of a
// stored movement past ten thousand million.
// The row buttons stay where the mouse found them whatever the stock fields
// and their labels show: nothing yet, an article's unit with its stock,
// nothing for an article with no stock yet, a row added.
TEST_F(FinestraMovimenti, TheRowButtonsKeepTheirPlaceWhateverTheStockShows)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(u"DELETE FROM [Contabile Articoli] WHERE [Codice Articolo] = 'VT0550TC'"_s);
    frmMovimentiMagazzino *f = caricoGenerico();
    ASSERT_NE(f, nullptr);
    // Each button's place beside the article code, which the view scrolls with it.
    const auto posti = [f] {
        QApplication::processEvents();
        QStringList r;
        const QPoint codice = f->txtCodiceArticolo->mapTo(f, QPoint(0, 0));
        for (QWidget *b : {static_cast<QWidget *>(f->cmdIns), static_cast<QWidget *>(f->cmdVar), static_cast<QWidget *>(f->cmdCanc)}) {
            const QPoint p = b->mapTo(f, QPoint(0, 0)) - codice;
            r << u"%1,%2 %3x%4"_s.arg(p.x()).arg(p.y()).arg(b->width()).arg(b->height());
        }
        return r;
    };
    const QStringList prima = posti();
    for (const char *articolo : {"BU0825ZN", "VT0550TC"}) {
        SCOPED_TRACE(articolo);
        scrivi(f->txtCodiceArticolo, QString::fromLatin1(articolo), f->txtQuantita->txtValuta());
        EXPECT_EQ(f->lblEsi->text().isEmpty(), QLatin1String(articolo) == QLatin1String("VT0550TC"));
        EXPECT_EQ(posti(), prima);
        f->txtQuantita->setText(u"1"_s);
        QTest::mouseClick(f->cmdIns, Qt::LeftButton);
        EXPECT_EQ(posti(), prima);
    }
    EXPECT_EQ(f->lstMovimenti->count(), 2);
    f->setModificato(false);
}

TEST_F(FinestraMovimenti, TheStockUnitsAndTotalsShowTheirFiguresWhole)
{
    auto &db = FunzioniComuni::Contesto().DbAzienda;
    db.Execute(u"INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione articolo], [Unità di Misura], "
               "[Unità di Misura 2], [Moltiplicatore], [Codice Iva]) VALUES ('UM2', 'DUE UNITA', 'CF', 'NR', 1234567.125, '022')"_s);
    db.Execute(u"INSERT INTO [Prezzi Di Listino] ([Codice Articolo], [Numero Listino], [Prezzo]) VALUES ('UM2', '02', 99999999.99)"_s);
    TestCompany::addRow(u"Contabile Articoli"_s, {{u"Codice Articolo"_s, u"UM2"_s}});
    frmMovimentiMagazzino *f = daMenu();
    ASSERT_NE(f, nullptr);
    scrivi(f->txtNumReg, f->txtNumReg->text(), f->txtDataRegistrazione);
    scrivi(f->txtCodiceCausale, u"12"_s, f->txtNumeroDocumento);
    scrivi(f->txtNumeroListino, u"2"_s, f->txtCodiceArticolo);
    for (const double esistenza : {99999999.99, -99999999.99, 1234567890.12}) {
        SCOPED_TRACE(esistenza);
        db.Execute(u"UPDATE [Contabile Articoli] SET [Quantità Giacenza Iniziale] = ?, [Quantità Impegnato] = 1.5, "
                   "[Quantità Ordinato] = 0 WHERE [Codice Articolo] = 'UM2'"_s,
                   0, {esistenza});
        scrivi(f->txtCodiceArticolo, u"UM2"_s, f->txtQuantita->txtValuta());
        EXPECT_TRUE(MostraIntera(*f->txtEsistenza, esistenza, 2));
        EXPECT_TRUE(MostraIntera(*f->txtDisponibilita, esistenza - 1.5, 2));
    }
    ASSERT_EQ(f->lstUnitaMisura->count(), 2);
    const QString prezzo2 = FunzioniComuni::FormattaImportoValuta(99999999.99 / 1234567.125, QString(), true);
    const struct {
        const char *unita, *moltiplicatore;
        QString prezzo;
    } attesi[] = {{"CF", "1", FunzioniComuni::FormattaImportoValuta(99999999.99, QString(), true)},
                  {"NR", "1.234.567,125", prezzo2}};
    for (int r = 0; r < 2; ++r) {
        const QString voce = f->lstUnitaMisura->item(r)->text();
        EXPECT_TRUE(voce.contains(QString::fromLatin1(attesi[r].moltiplicatore) + u' ')) << voce.toStdString();
        EXPECT_TRUE(voce.contains(attesi[r].prezzo)) << voce.toStdString();
        f->lstUnitaMisura->setCurrentRow(r);
        QApplication::processEvents();
        EXPECT_EQ(f->txtUnitaMisura->text(), QString::fromLatin1(attesi[r].unita));
        EXPECT_EQ(f->txtPrezzoUnitario->Text(), attesi[r].prezzo);
    }
    f->setModificato(false);
    f->Unload();
    QApplication::processEvents();

    // Two rows of 999.999.999,999 pieces worth 9.999.999.999,99 each.
    const long numero = FunzioniComuni::NumeroMovimentoProposto();
    for (int riga : {0, 1})
        TestCompany::addRow(u"Movimenti Magazzino"_s,
                            {{u"Numero Movimento"_s, qint64(numero)}, {u"Numero Riga"_s, riga}, {u"Tipo documento"_s, u"M"_s},
                             {u"Causale Magazzino"_s, u"015"_s}, {u"Data Registrazione"_s, QDate(2025, 3, 10)},
                             {u"Codice Articolo"_s, u"DA08ZN"_s}, {u"Quantità"_s, 999999999.999},
                             {u"Importo"_s, vb::Currency(9999999999.99)}, {u"Flag Storno"_s, false}});
    f = daMenu();
    ASSERT_NE(f, nullptr);
    scrivi(f->txtNumReg, QString::number(numero), f->txtDataRegistrazione);
    ASSERT_EQ(f->lstMovimenti->count(), 2);
    EXPECT_TRUE(MostraIntera(*f->txtQuantitaTotale, 1999999999.998, 3));
    EXPECT_TRUE(MostraIntera(*f->txtValoreTotale, 19999999999.98, 2));
    EXPECT_TRUE(MostraIntera(*f->txtValoreTotaleConto, 19999999999.98, 2));
    f->setModificato(false);
}

namespace {

// A click on the close box of a child window's title bar.
void cliccaChiusura(QMdiSubWindow *sw)
{
    QStyleOptionTitleBar o;
    o.initFrom(sw);
    o.subControls = QStyle::SC_All;
    o.titleBarFlags = sw->windowFlags();
    o.titleBarState = int(sw->windowState());
    o.text = sw->windowTitle();
    o.rect = QRect(0, 0, sw->width(), sw->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sw));
    const QRect chiusura = sw->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarCloseButton, sw);
    QTest::mouseClick(sw, Qt::LeftButton, {}, chiusura.center());
}

} // namespace

// The causal typed and not left, the window closed by its close box, by
// "Esci" or by Ctrl+F4 while the save question takes the focus as it does
// on a screen with a window manager: Yes checks the causal first, which
// refuses it; the window stays open on it and nothing is stored. A new
// movement without rows is said to store nothing, and the window stays.
TEST_F(FinestraMovimenti, ClosingWithAnUnknownCausalTypedSavesNothing)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE [Tabella Azienda] SET [Richiedi quantità per barcode] = False"_s);
    const long movimenti = movimentiInArchivio();
    const auto conta099 = [] {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT COUNT(*) AS N FROM [Movimenti Magazzino] WHERE [Causale Magazzino] = '099'"_s, dao::dbOpenSnapshot);
        const long n = long(rs(u"N"_s).Value().toDouble());
        rs.Close();
        return n;
    };
    const struct {
        const char *come;
        std::function<void(frmMovimentiMagazzino *)> chiudi;
    } modi[] = {
        {"close box", [](frmMovimentiMagazzino *f) { cliccaChiusura(qobject_cast<QMdiSubWindow *>(f->parentWidget())); }},
        {"Esci", [](frmMovimentiMagazzino *f) { QTest::mouseClick(f->cmdEsci, Qt::LeftButton); }},
        {"Ctrl+F4", [](frmMovimentiMagazzino *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier); }},
    };
    for (const auto &m : modi) {
        SCOPED_TRACE(m.come);
        QPointer<frmMovimentiMagazzino> f = caricoGenerico();
        ASSERT_FALSE(f.isNull());
        entra(f->txtCodiceArticolo);
        QTest::keyClicks(f->txtCodiceArticolo, u"VT0550TC"_s);
        QTest::keyClick(f->txtCodiceArticolo, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(f->lstMovimenti->count(), 1) << prompter.prompts().join(u" / "_s).toStdString();
        // Into the causal by the mouse, 099 typed over it, no Tab.
        QTest::mouseClick(f->txtCodiceCausale, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(f->txtCodiceCausale->hasFocus());
        f->txtCodiceCausale->selectAll();
        QTest::keyClicks(f->txtCodiceCausale, u"099"_s);
        {
            PrompterCheRubaIlFuoco domande;
            domande.answer(forms::vbYes);
            m.chiudi(f);
            QApplication::processEvents();
            ASSERT_FALSE(f.isNull());
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(domande.prompts(), (QStringList{u"I dati sono stati modificati.\rVuoi salvare?"_s,
                                                      u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s}));
            EXPECT_EQ(movimentiInArchivio(), movimenti);
            EXPECT_EQ(conta099(), 0);
            EXPECT_EQ(f->focusWidget(), f->txtCodiceCausale);
        }
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }

    // No row, a causal that asks for no quantity: Yes says so and keeps the window.
    FunzioniComuni::Contesto().DbAzienda.Execute(
        u"UPDATE [Causali di Magazzino] SET [Quantità Obbligatoria] = 0 WHERE [Codice Causale] = '015'"_s);
    QPointer<frmMovimentiMagazzino> f = caricoGenerico();
    ASSERT_FALSE(f.isNull());
    f->setModificato(true);
    PrompterCheRubaIlFuoco domande;
    domande.answer(forms::vbYes);
    QTest::mouseClick(f->cmdEsci, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(domande.prompts(), (QStringList{u"I dati sono stati modificati.\rVuoi salvare?"_s,
                                              u"Nessuna riga inserita: il movimento non viene salvato."_s}));
    EXPECT_EQ(movimentiInArchivio(), movimenti);
    f->setModificato(false);
}
// Ok with a causal not on file typed over a loaded movement's (movement 2,
// three rows of 011): pressed and released around the refusal, or reached
// by its access key, it saves nothing, and the focus stays on the causal.
// The save service refuses such a causal, for a new movement and a loaded
// one, whatever window or batch calls it.
TEST_F(FinestraMovimenti, AMovementIsNeverSavedWithACausalNotOnFile)
{
    const auto magazzino = [] {
        return TabellaTesto(u"SELECT * FROM [Movimenti Magazzino] ORDER BY [Numero Movimento], [Numero Riga]"_s)
               + TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s);
    };
    const QStringList prima = magazzino();
    const QStringList rifiuto{u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s};
    const struct {
        const char *come;
        std::function<void(frmMovimentiMagazzino *)> ok;
    } modi[] = {
        {"pressed and released around the message",
         [](frmMovimentiMagazzino *f) {
             QTest::mousePress(f->cmdOk, Qt::LeftButton);
             QApplication::processEvents();
             QTest::mouseRelease(f->cmdOk, Qt::LeftButton);
         }},
        {"its access key", [](frmMovimentiMagazzino *f) { QTest::keyClick(f->txtCodiceCausale, Qt::Key_O, Qt::AltModifier); }},
    };
    for (const auto &m : modi) {
        SCOPED_TRACE(m.come);
        QPointer<frmMovimentiMagazzino> f = daMenu();
        ASSERT_FALSE(f.isNull());
        scrivi(f->txtNumReg, u"2"_s, f->txtDataRegistrazione);
        ASSERT_EQ(f->lstMovimenti->count(), 3);
        entra(f->txtCodiceCausale);
        ASSERT_EQ(f->txtCodiceCausale->text(), u"011"_s);
        f->txtCodiceCausale->selectAll();
        QTest::keyClicks(f->txtCodiceCausale, u"099"_s);
        {
            PrompterCheRubaIlFuoco domande;
            m.ok(f);
            QApplication::processEvents();
            ASSERT_FALSE(f.isNull());
            EXPECT_EQ(domande.prompts(), rifiuto);
            EXPECT_EQ(magazzino(), prima);
            EXPECT_EQ(f->focusWidget(), f->txtCodiceCausale);
            EXPECT_EQ(f->lstMovimenti->count(), 3);
        }
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }

    for (const long numero : {0L, 2L}) {
        Movimento m;
        if (numero != 0) {
            m = *CaricaMovimento(numero, 1);
        } else {
            m.testata.dataRegistrazione = QDate(2025, 3, 3);
            m.righe << RigaMovimento{};
            m.righe[0].articolo = u"VT0550TC"_s;
            m.righe[0].quantita = 1;
        }
        m.testata.causale = u"099"_s;
        prompter.clear();
        EXPECT_EQ(SalvaMovimento(m, 1, u"Movimenti di magazzino"_s), EsitoSalvataggio::Fallito) << numero;
        EXPECT_EQ(prompter.prompts(), rifiuto) << numero;
        EXPECT_EQ(magazzino(), prima) << numero;
    }
}

// The pointer brought onto the close box while the refusal of an unknown
// causal holds the window: the first click on the close box asks to save.
TEST_F(FinestraMovimenti, TheFirstClickOnTheCloseBoxAfterARefusalAsksToSave)
{
    QPointer<frmMovimentiMagazzino> f = caricoGenerico();
    ASSERT_FALSE(f.isNull());
    entra(f->txtCodiceCausale);
    f->txtCodiceCausale->selectAll();
    QTest::keyClicks(f->txtCodiceCausale, u"099"_s);
    auto *sw = qobject_cast<QMdiSubWindow *>(f->parentWidget());
    PrompterCheRubaIlFuoco domande;
    domande.mentre = [sw] { QTest::mouseMove(sw, QPoint(sw->width() - 10, 8)); };
    QTest::keyClick(f->txtCodiceCausale, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(domande.prompts(), QStringList{u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s});
    domande.clear();
    domande.mentre = nullptr;
    domande.answer(forms::vbCancel);
    cliccaChiusura(sw);
    QApplication::processEvents();
    EXPECT_EQ(domande.prompts(), QStringList{u"I dati sono stati modificati.\rVuoi salvare?"_s});
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());
    f->setModificato(false);
}

// A stored movement whose causal is no longer on file, loaded while its
// refusal takes the focus as on a screen with a window manager: the causal
// has the focus and, alone, the focus colour; the registration date left
// for it does not keep it.
TEST_F(FinestraMovimenti, AMovementWithAnUnknownCausalLoadsWithOnlyTheCausalInTheFocusColour)
{
    TestCompany::addRow(u"Movimenti Magazzino"_s,
                        {{u"Numero Movimento"_s, qint64(17)}, {u"Numero Riga"_s, 0}, {u"Tipo documento"_s, u"M"_s},
                         {u"Causale Magazzino"_s, u"099"_s}, {u"Data Registrazione"_s, QDate(2025, 3, 3)},
                         {u"Codice Articolo"_s, u"VT0550TC"_s}, {u"Unita Misura"_s, u"NR"_s}, {u"Moltiplicatore"_s, 1.0},
                         {u"Quantità"_s, 1.0}, {u"Importo"_s, vb::Currency(10)}, {u"Codice Iva"_s, u"022"_s}});
    QPointer<frmMovimentiMagazzino> f = daMenu();
    ASSERT_FALSE(f.isNull());
    principale->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principale));
    entra(f->txtNumReg);
    f->txtNumReg->selectAll();
    QTest::keyClicks(f->txtNumReg, u"17"_s);
    PrompterCheRubaIlFuoco domande;
    QTest::keyClick(f->txtNumReg, Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(domande.prompts().contains(u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s)) << domande.prompts().join(u" | "_s).toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->txtCodiceCausale);
    EXPECT_EQ(CampiColoreFocus(f), QStringList{u"txtCodiceCausale"_s});
    f->setModificato(false);
}

// The boxes that show the enabled colour while disabled.
QStringList BianchiDisabilitati(const QWidget *f)
{
    namespace mfc = ModFormattazioneCampi;
    QStringList r;
    for (QLineEdit *e : f->findChildren<QLineEdit *>())
        if (!e->isEnabled() && e->isVisible() && mfc::ColoreSfondo(*e) == mfc::ColoreAbilitato())
            r << e->objectName();
    return r;
}

// The rate is enabled by the currency's check: Tab from a currency typed
// lands on it. A customer whose record brings a currency leaves the focus
// where Tab from the customer goes.
TEST_F(FinestraMovimenti, TabFromACurrencyTypedLandsOnTheRate)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE [Anagrafica Clienti] SET [Codice valuta] = '04' WHERE [Codice Cliente] = '000002'"_s);
    frmMovimentiMagazzino *f = caricoGenerico();
    ASSERT_NE(f, nullptr);
    scrivi(f->txtCodiceCausale, u"12"_s, f->txtNumeroDocumento);
    ASSERT_TRUE(f->txtCodiceCliente->isEnabled());
    QWidget *cambio = f->txtCambio->txtValuta();
    scrivi(f->txtCodiceCliente, u"2"_s, nullptr);
    ASSERT_EQ(f->txtCodValuta->text(), u"04"_s);
    EXPECT_FALSE(cambio->hasFocus()) << "the customer's currency took the focus";
    scrivi(f->txtCodValuta, u"03"_s, nullptr);
    EXPECT_TRUE(cambio->hasFocus());
    f->setModificato(false);
}

// Key mode, fresh and with a new movement's number left: the window clears
// its header and runs the leave checks of the counterparty and of the
// currency on their disabled boxes; they keep the colour of a disabled box,
// as every disabled box does. Loaded, a stored movement in dollars shows its
// currency white once the data are entered.
TEST_F(FinestraMovimenti, TheDisabledCurrencyInKeyModeIsNotPaintedAsEnabled)
{
    namespace mfc = ModFormattazioneCampi;
    frmMovimentiMagazzino *f = daMenu();
    ASSERT_NE(f, nullptr);
    principale->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principale));
    ASSERT_FALSE(f->txtCodValuta->isEnabled());
    EXPECT_EQ(BianchiDisabilitati(f), QStringList{}) << "fresh";
    scrivi(f->txtNumReg, f->txtNumReg->text(), f->txtDataRegistrazione);
    ASSERT_FALSE(f->txtCodValuta->isEnabled());
    EXPECT_NE(mfc::ColoreSfondo(*f->txtCodValuta), mfc::ColoreAbilitato());
    EXPECT_EQ(BianchiDisabilitati(f), QStringList{}) << "a new movement";
    f->setModificato(false);
    f->Unload();
    QApplication::processEvents();

    TestCompany::addRow(u"Movimenti Magazzino"_s,
                        {{u"Numero Movimento"_s, qint64(17)}, {u"Numero Riga"_s, 0}, {u"Tipo documento"_s, u"M"_s},
                         {u"Causale Magazzino"_s, u"015"_s}, {u"Data Registrazione"_s, QDate(2025, 3, 3)},
                         {u"Codice valuta"_s, u"03"_s}, {u"Cambio"_s, 1.0393}, {u"Codice Articolo"_s, u"VT0550TC"_s},
                         {u"Unita Misura"_s, u"NR"_s}, {u"Moltiplicatore"_s, 1.0}, {u"Quantità"_s, 1.0},
                         {u"Importo"_s, vb::Currency(10)}, {u"Codice Iva"_s, u"022"_s}});
    f = daMenu();
    ASSERT_NE(f, nullptr);
    principale->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principale));
    scrivi(f->txtNumReg, u"17"_s, f->txtDataRegistrazione);
    ASSERT_EQ(f->txtCodValuta->text(), u"03"_s);
    ASSERT_TRUE(f->txtCodValuta->isEnabled());
    EXPECT_EQ(mfc::ColoreSfondo(*f->txtCodValuta), mfc::ColoreAbilitato());
    EXPECT_EQ(BianchiDisabilitati(f), QStringList{}) << "a stored movement";
    f->setModificato(false);
}

// A stored movement loaded after the company's amount and quantity decimals
// were lowered: its rows show rounded, and a save for another field keeps
// their stored figures, as it keeps the exchange rate.
TEST_F(FinestraMovimenti, LoweringTheDecimalsRoundsNoRowTheUserLeftAlone)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE [Tabella Azienda] SET [Richiedi quantità per barcode] = False"_s);
    frmMovimentiMagazzino *f = caricoGenerico();
    ASSERT_NE(f, nullptr);
    const long numero = long(ModFormattazioneCampi::ConvertiNumero(f->txtNumReg->text()));
    riga(f, u"TA10MT"_s);
    ASSERT_EQ(f->lstMovimenti->count(), 1);
    clicca(f->cmdOk);
    FunzioniComuni::Contesto().DbAzienda.Execute(
        u"UPDATE [Movimenti Magazzino] SET [Importo] = 123.456, [Quantità] = 1.5, [Cambio] = 1.23456789 WHERE [Numero Movimento] = ?"_s,
        dao::dbFailOnError, {qint64(numero)});

    auto &c = FunzioniComuni::Contesto();
    c.DecimaliImporti = 0;
    c.DecimaliQuantita = 0;
    c.DecimaliCambi = 2;
    scrivi(f->txtNumReg, QString::number(numero), f->txtDataRegistrazione);
    ASSERT_EQ(f->lstMovimenti->count(), 1);
    const RigaMovimento mostrata = LeggiRiga(f->lstMovimenti->item(0)->text());
    EXPECT_DOUBLE_EQ(mostrata.valore.toDouble(), 123);
    EXPECT_DOUBLE_EQ(mostrata.quantita, 2);
    scrivi(f->txtNumeroDocumento, u"9"_s, f->txtSerie);
    clicca(f->cmdOk);
    EXPECT_EQ(importi(numero), u"TA10MT 1.5 123.456"_s);
    EXPECT_EQ(TabellaTesto(u"SELECT Cambio, Numero FROM [Movimenti Magazzino] WHERE [Numero Movimento] = "_s + QString::number(numero)),
              QStringList{u"1,23456789|9"_s});
}

// The stamp a window leaves on the rows it shows names the window and the
// station that last showed them; it is no lock. Movement 5 loaded, changed
// and closed without saving: another station writes its rows at once, the
// window open and closed alike; a window that loads the movement again
// stamps it anew and saves it without asking to overwrite.
TEST_F(FinestraMovimenti, ClosingWithoutSavingLeavesNoLockAndNoStampInTheWay)
{
    FunzioniComuni::ContestoAzienda &c = FunzioniComuni::Contesto();
    const QString file = c.FileArchivioAzienda;
    c.DbAzienda.Close();
    AltraStazione stazione(salvataggioCronometrato(
        file, u"UPDATE [Movimenti Magazzino] SET [Descrizione articolo 2] = 'ALTRA' WHERE [Numero Movimento] = 5"_s, 200));
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    const auto carica = [this] {
        frmMovimentiMagazzino *f = daMenu();
        scrivi(f->txtNumReg, u"5"_s, f->txtDataRegistrazione);
        return f;
    };
    QPointer<frmMovimentiMagazzino> f = carica();
    ASSERT_GT(f->lstMovimenti->count(), 0);
    scrivi(f->txtNumeroDocumento, u"77"_s, f->txtSerie);
    ASSERT_TRUE(f->Modificato());
    EXPECT_GE(stazione.esegui(), 0) << "the window open";
    prompter.clear();
    prompter.answer(forms::vbNo);
    f->Unload();
    QApplication::processEvents();
    EXPECT_TRUE(f.isNull() || !f->isVisible());
    EXPECT_EQ(prompter.prompts(), QStringList{u"I dati sono stati modificati.\rVuoi salvare?"_s});
    EXPECT_GE(stazione.esegui(), 0) << "the window closed";
    EXPECT_EQ(TabellaTesto(u"SELECT DISTINCT [Descrizione articolo 2], ClientName AS Stazione FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 5"_s),
              QStringList{u"ALTRA|STAZIONE1"_s});

    f = carica();
    scrivi(f->txtNumeroDocumento, u"78"_s, f->txtSerie);
    prompter.clear();
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{});
    EXPECT_EQ(TabellaTesto(u"SELECT DISTINCT Numero FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 5"_s), QStringList{u"78"_s});
}

// An order whose first row has 5,5 pieces left to evade, loaded after the
// company lowered its quantity decimals to 0: the line shows 6, and the load
// confirmed as shown takes the 5,5 left, as the evasion does.
TEST_F(FinestraMovimenti, AnOrderRowLeftAsShownIsLoadedForWhatIsLeft)
{
    ordine();
    FunzioniComuni::Contesto().DbAzienda.Execute(
        u"UPDATE [Movimenti Magazzino] SET [Quantità Evasa] = 4.5 WHERE [Numero Movimento] = 900001 AND [Numero Riga] = 0"_s);
    FunzioniComuni::Contesto().DecimaliQuantita = 0;
    frmMovimentiMagazzino *f = ordineCaricato();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->lstMovimenti->count(), 2);
    EXPECT_DOUBLE_EQ(LeggiRiga(f->lstMovimenti->item(0)->text()).quantita, 6);
    const long numero = f->txtNumReg->text().toLong();
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(TabellaTesto(u"SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 900001 ORDER BY [Numero Riga]"_s),
              (QStringList{u"10"_s, u"10"_s}));
    EXPECT_EQ(TabellaTesto(u"SELECT [Quantità], Importo FROM [Movimenti Magazzino] WHERE [Numero Movimento] = %1 ORDER BY [Numero Riga]"_s
                               .arg(numero)),
              (QStringList{u"5,5|49,5"_s, u"10|90"_s}));
}

// A row typed in the entry and not inserted is never dropped by the closing:
// it asks, and "Sì" puts the row into the list first (over the row it was
// brought back from, when that one was changed) and saves; "No" leaves the
// movement as stored; a row only brought back asks nothing.
TEST_F(FinestraMovimenti, ClosingWithARowTypedAsksAndSavesIt)
{
    const QString domanda = u"I dati sono stati modificati.\rVuoi salvare?"_s;
    const QStringList prima = importi(5).split(u" / "_s);
    ASSERT_FALSE(prima.isEmpty());
    const struct {
        const char *modo;
        bool richiamata;
        QString quantita;   // typed ("" : nothing)
        QList<int> risposte;
        QStringList domande;
        std::function<void(const QStringList &)> controlla;
    } casi[] = {
        {"a new row, Sì", false, u"2"_s, {forms::vbYes}, {domanda},
         [&](const QStringList &dopo) {
             ASSERT_EQ(dopo.size(), prima.size() + 1);
             EXPECT_TRUE(dopo.last().startsWith(u"TA10MT 2 "_s)) << dopo.last().toStdString();
         }},
        {"a new row, No", false, u"2"_s, {forms::vbNo}, {domanda}, [&](const QStringList &dopo) { EXPECT_EQ(dopo, prima); }},
        {"a row only brought back", true, QString(), {}, {}, [&](const QStringList &dopo) { EXPECT_EQ(dopo, prima); }},
        // Last: the stored row changed for good.
        {"a row brought back and changed, Sì", true, u"9"_s, {forms::vbYes}, {domanda},
         [&](const QStringList &dopo) {
             ASSERT_EQ(dopo.size(), prima.size());
             EXPECT_EQ(dopo[0].section(u' ', 1, 1), u"9"_s);
             EXPECT_EQ(dopo.mid(1), prima.mid(1));
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.modo);
        frmMovimentiMagazzino *f = daMenu();
        ASSERT_NE(f, nullptr);
        scrivi(f->txtNumReg, u"5"_s, f->txtDataRegistrazione);
        ASSERT_EQ(f->lstMovimenti->count(), prima.size());
        if (c.richiamata) {
            const QPoint p = f->lstMovimenti->visualItemRect(f->lstMovimenti->item(0)).center();
            QTest::mouseClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
            ASSERT_FALSE(f->txtCodiceArticolo->text().isEmpty());
        } else {
            scrivi(f->txtCodiceArticolo, u"TA10MT"_s, f->txtQuantita->txtValuta());
        }
        if (!c.quantita.isEmpty()) {
            entra(f->txtQuantita->txtValuta());
            f->txtQuantita->txtValuta()->selectAll();
            QTest::keyClicks(f->txtQuantita->txtValuta(), c.quantita);
        }
        QPointer<frmMovimentiMagazzino> aperta = f;
        EXPECT_EQ(Domande(prompter, c.risposte,
                          [&] {
                              f->Unload();
                              QApplication::processEvents();
                          }),
                  c.domande);
        EXPECT_TRUE(aperta.isNull() || !aperta->isVisible());
        c.controlla(importi(5).split(u" / "_s));
        // The next case starts from the rows as stored.
        FunzioniComuni::Contesto().DbAzienda.Execute(u"DELETE FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 5 AND [Numero Riga] >= ?"_s,
                                                     dao::dbFailOnError, {int(prima.size())});
    }
}

// Every field a movement row is made of counts as typing over a row brought
// back, the description and the unit as much as the figures: "Esci" asks,
// "Sì" stores the row as typed, "No" keeps it as stored.
TEST_F(FinestraMovimenti, EveryFieldOfARowBroughtBackCountsAsTyping)
{
    const QString domanda = u"I dati sono stati modificati.\rVuoi salvare?"_s;
    const auto riga0 = [] {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 6 AND [Numero Riga] = 0"_s, dao::dbOpenSnapshot);
        QStringList r;
        for (const char *c : {"Descrizione articolo", "Unita Misura", "Descrizione articolo 2", "Lotto", "Codice Iva", "Quantità"})
            r << rs(QString::fromUtf8(c)).Value().toString();
        rs.Close();
        return r;
    };
    const QStringList memorizzata = riga0();
    ASSERT_EQ(memorizzata.value(0), u"Lampadina LED E27 10W"_s);
    const auto accoda = [](QLineEdit *e, const QString &t) {
        entra(e);
        e->end(false);
        QTest::keyClicks(e, t);
    };
    const struct {
        const char *campo;
        std::function<void(frmMovimentiMagazzino *)> digita;
        int risposta;
        QStringList salvata;
    } casi[] = {
        {"the description", [&](auto *f) { accoda(f->txtDescrizioneArticolo, u" XYZ"_s); }, forms::vbNo, memorizzata},
        {"the unit", [&](auto *f) { scrivi(f->txtUnitaMisura, u"PZ"_s, f->txtQuantita->txtValuta()); }, forms::vbNo, memorizzata},
        {"the second description", [&](auto *f) { accoda(f->txtDescrizioneArticolo2, u"BIS"_s); }, forms::vbNo, memorizzata},
        {"the lot", [&](auto *f) { accoda(f->txtLotto, u"L1"_s); }, forms::vbNo, memorizzata},
        {"the quantity", [&](auto *f) { scrivi(f->txtQuantita->txtValuta(), u"13"_s, f->txtLotto); }, forms::vbNo, memorizzata},
        {"the description, Sì", [&](auto *f) { accoda(f->txtDescrizioneArticolo, u" XYZ"_s); }, forms::vbYes,
         QStringList{u"Lampadina LED E27 10W XYZ"_s} + memorizzata.mid(1)},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo);
        frmMovimentiMagazzino *f = daMenu();
        ASSERT_NE(f, nullptr);
        scrivi(f->txtNumReg, u"6"_s, f->txtDataRegistrazione);
        ASSERT_GT(f->lstMovimenti->count(), 0);
        const QPoint p = f->lstMovimenti->visualItemRect(f->lstMovimenti->item(0)).center();
        QTest::mouseClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
        ASSERT_EQ(f->txtDescrizioneArticolo->text(), memorizzata.value(0));
        c.digita(f);
        QPointer<frmMovimentiMagazzino> aperta = f;
        EXPECT_EQ(Domande(prompter, {c.risposta},
                          [&] {
                              f->Unload();
                              QApplication::processEvents();
                          }),
                  QStringList{domanda});
        EXPECT_TRUE(aperta.isNull() || !aperta->isVisible());
        EXPECT_EQ(riga0(), c.salvata);
    }
}

// A document date the causal leaves optional, typed in part: the save
// refuses it as no date, the focus on it, rather than storing no date.
TEST_F(FinestraMovimenti, AnOptionalDocumentDateTypedInPartIsRefused)
{
    frmMovimentiMagazzino *f = daMenu();
    ASSERT_NE(f, nullptr);
    scrivi(f->txtNumReg, f->txtNumReg->text(), f->txtDataRegistrazione);
    scrivi(f->txtCodiceCausale, u"012"_s, f->txtNumeroDocumento);
    scrivi(f->txtCodiceCliente, u"1"_s, f->txtCodCommesso);
    entra(f->txtDataDocumento);
    QTest::keyClicks(f->txtDataDocumento, u"3"_s);
    prompter.clear();
    EXPECT_FALSE(f->Verifica_campi_obbligatori());
    EXPECT_EQ(prompter.prompts(), QStringList{u"Data non valida."_s});
    QApplication::processEvents();
    EXPECT_TRUE(f->txtDataDocumento->hasFocus());
    f->setModificato(false);
}

// A row chosen in the list by the arrows opens with Return as a double
// click opens it, in a plain movement (two rows typed) and in "Carico da
// ordine" (order 7 A loaded): the entry holds that row, the focus on its
// quantity, and Var puts it back changed over that very row.
TEST_F(FinestraMovimenti, ARowChosenByTheArrowsOpensWithReturnAsByADoubleClick)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE [Tabella Azienda] SET [Richiedi quantità per barcode] = False"_s);
    ordine();
    for (const bool evasione : {false, true}) {
        SCOPED_TRACE(evasione ? "Carico da ordine" : "Movimenti di magazzino");
        frmMovimentiMagazzino *f = nullptr;
        if (evasione) {
            f = ordineCaricato();
        } else {
            f = caricoGenerico();
            ASSERT_NE(f, nullptr);
            riga(f, u"VT0435TC"_s);
            riga(f, u"VT0550TC"_s);
        }
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->lstMovimenti->count(), 2);
        const QString seconda = f->lstMovimenti->item(1)->text();
        f->lstMovimenti->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(f->lstMovimenti, Qt::Key_Home);
        QTest::keyClick(f->lstMovimenti, Qt::Key_Down);
        prompter.clear();
        QTest::keyClick(f->lstMovimenti, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" / "_s).toStdString();
        EXPECT_EQ(f->txtCodiceArticolo->text(), u"VT0550TC"_s);
        EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(f->txtQuantita->Text()), LeggiRiga(seconda).quantita);
        EXPECT_TRUE(f->txtQuantita->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), u"2"_s);
        QTest::mouseClick(f->cmdVar, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(f->lstMovimenti->count(), 2);
        EXPECT_EQ(LeggiRiga(f->lstMovimenti->item(1)->text()).articolo.trimmed(), u"VT0550TC"_s);
        EXPECT_DOUBLE_EQ(LeggiRiga(f->lstMovimenti->item(1)->text()).quantita, 2);
        EXPECT_EQ(LeggiRiga(f->lstMovimenti->item(1)->text()).numeroOrigine, LeggiRiga(seconda).numeroOrigine);
        EXPECT_EQ(LeggiRiga(f->lstMovimenti->item(0)->text()).articolo.trimmed(), u"VT0435TC"_s);
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// The latest closing's openings recorded a month ago: a registration date up
// to their day is refused as the field is left, before any row, with the
// save's own message, the focus kept on the date; a later one goes on. With
// the causal chosen the date is judged as the save judges it: refused under
// a causal that moves the stock, taken under one that moves only the
// ordered quantities. A stored movement of the closed year, loaded with its
// own date, is shown without a word.
TEST_F(FinestraMovimenti, ADateOfAClosedYearIsRefusedAsTheFieldIsLeft)
{
    const QDate saldi = QDate::currentDate().addDays(-30);
    FunzioniComuni::ImpostaDataSaldiIniziali(saldi);
    const QString chiuso = u"Esercizio di magazzino chiuso: i movimenti registrati fino al "_s + saldi.toString(u"dd/MM/yyyy"_s)
                           + u", data dei saldi iniziali, non si possono inserire, variare o cancellare."_s;
    frmMovimentiMagazzino *f = daMenu();
    ASSERT_NE(f, nullptr);
    // The date typed and Tab: whether it was refused, the focus kept on it.
    const auto rifiutata = [&](const QDate &d) {
        prompter.clear();
        scrivi(f->txtDataRegistrazione, d.toString(u"ddMMyyyy"_s), nullptr);
        const bool rifiuto = !prompter.shown.isEmpty();
        if (rifiuto) {
            EXPECT_EQ(prompter.shown.size(), 1) << prompter.prompts().join(u'|').toStdString();
            EXPECT_TRUE(Messaggio(prompter, 0, chiuso, forms::vbExclamation, u"Movimenti di magazzino"_s));
        }
        EXPECT_EQ(f->txtDataRegistrazione->hasFocus(), rifiuto);
        return rifiuto;
    };
    const struct {
        const char *caso;
        QString causale;        // typed before the date
        QDate data;
        bool rifiutata;
    } casi[] = {
        {"no causal yet, the openings' day", QString(), saldi, true},
        {"no causal yet, a year before", QString(), saldi.addYears(-1), true},
        {"no causal yet, the day after", QString(), saldi.addDays(1), false},
        {"a causal that loads the stock", u"15"_s, saldi.addDays(-1), true},
        {"a causal that loads the stock, the day after", u"15"_s, saldi.addDays(1), false},
        {"a causal of the ordered quantities", u"5"_s, saldi.addDays(-1), false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // A new movement, from its number.
        QTest::mouseClick(f->cmdPulisci, Qt::LeftButton);
        scrivi(f->txtNumReg, f->txtNumReg->text(), f->txtDataRegistrazione);
        if (!c.causale.isEmpty())
            scrivi(f->txtCodiceCausale, c.causale, f->txtDataRegistrazione);
        EXPECT_EQ(rifiutata(c.data), c.rifiutata);
        EXPECT_EQ(f->lstMovimenti->count(), 0);
        // A date of the open year goes on.
        if (c.rifiutata) {
            EXPECT_FALSE(rifiutata(QDate::currentDate()));
        }
    }
    f->setModificato(false);
    f->Unload();

    // Movement 900002, one row of causal 015 registered before the openings.
    TestCompany::addRow(u"Movimenti Magazzino"_s,
                        {{u"Numero Movimento"_s, qint64(900002)}, {u"Numero Riga"_s, 0}, {u"Tipo documento"_s, u"M"_s},
                         {u"Causale Magazzino"_s, u"015"_s}, {u"Data Registrazione"_s, saldi.addDays(-10)},
                         {u"Codice Articolo"_s, u"VT0435TC"_s}, {u"Unita Misura"_s, u"NR"_s}, {u"Moltiplicatore"_s, 1.0},
                         {u"Quantità"_s, 1.0}, {u"Importo"_s, vb::Currency(10)}});
    f = daMenu();
    ASSERT_NE(f, nullptr);
    prompter.clear();
    scrivi(f->txtNumReg, u"900002"_s, f->txtDataRegistrazione);
    QApplication::processEvents();
    EXPECT_EQ(f->lstMovimenti->count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->txtCodiceCausale);
    EXPECT_EQ(prompter.prompts(), QStringList());
}

// A load that nets a return (causal 011, supplier 000001): FS17-1X25 10 x 2
// and -2 x 2, saved, "Valore Carichi" 73,50 + 16. The movement recalled, the
// -2 row opened by a double click comes back with the price that gives its
// value; its lot changed alone, Var and Ok store it as it was. Opened again,
// its quantity reached by Tab and typed over with "-3" (keys as the window
// system sends them) keeps the sign, and the value follows the figures typed.
TEST_F(FinestraMovimenti, ANegativeRowOpenedForVariationKeepsItsValue)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE [Tabella Azienda] SET [Abilita Lotto] = True"_s);
    const auto valoreCarichi = [] {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT [Valore Carichi] FROM [Contabile Articoli] WHERE [Codice Articolo] = 'FS17-1X25'"_s, dao::dbOpenSnapshot);
        const double v = rs(u"Valore Carichi"_s).Value().toDouble();
        rs.Close();
        return v;
    };
    ASSERT_DOUBLE_EQ(valoreCarichi(), 73.5);
    frmMovimentiMagazzino *f = daMenu();
    ASSERT_NE(f, nullptr);
    principale->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principale));
    const long numero = f->txtNumReg->text().toLong();
    scrivi(f->txtNumReg, QString::number(numero), f->txtDataRegistrazione);
    scrivi(f->txtCodiceCausale, u"011"_s, f->txtNumeroDocumento);
    scrivi(f->txtCodiceCliente, u"1"_s, f->txtCodCommesso);
    ASSERT_EQ(f->lblCliFor->text(), u"Fornit."_s);
    scrivi(f->txtNumeroDocumento, u"45"_s, f->txtDataDocumento);
    QTest::keyClicks(f->txtDataDocumento, QDate::currentDate().toString(u"ddMMyyyy"_s));
    entra(f->txtCodiceArticolo);
    for (const char *quantita : {"10", "-2"}) {
        scrivi(f->txtCodiceArticolo, u"FS17-1X25"_s, f->txtQuantita->txtValuta());
        scrivi(f->txtQuantita->txtValuta(), QString::fromUtf8(quantita), f->txtPrezzoUnitario->txtValuta());
        scrivi(f->txtPrezzoUnitario->txtValuta(), u"2"_s, f->txtLotto);
        clicca(f->cmdIns);
    }
    ASSERT_EQ(f->lstMovimenti->count(), 2) << prompter.prompts().join(u" / "_s).toStdString();
    clicca(f->cmdOk);
    ASSERT_EQ(importi(numero), u"FS17-1X25 10 20 / FS17-1X25 -2 -4"_s) << prompter.prompts().join(u" / "_s).toStdString();
    EXPECT_DOUBLE_EQ(valoreCarichi(), 89.5);

    const auto apriRiga = [&](int riga) {
        const QPoint p = f->lstMovimenti->visualItemRect(f->lstMovimenti->item(riga)).center();
        QTest::mouseClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    };
    scrivi(f->txtNumReg, QString::number(numero), f->txtDataRegistrazione);
    ASSERT_EQ(f->lstMovimenti->count(), 2);
    apriRiga(1);
    EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(f->txtPrezzoUnitario->Text()), 2);
    scrivi(f->txtLotto, u"RESO1"_s, f->txtCodiceIva);
    clicca(f->cmdVar);
    EXPECT_EQ(LeggiRiga(f->lstMovimenti->item(1)->text()).lotto, u"RESO1"_s);
    clicca(f->cmdOk);
    EXPECT_EQ(importi(numero), u"FS17-1X25 10 20 / FS17-1X25 -2 -4"_s);
    EXPECT_DOUBLE_EQ(valoreCarichi(), 89.5);

    scrivi(f->txtNumReg, QString::number(numero), f->txtDataRegistrazione);
    apriRiga(1);
    ASSERT_TRUE(f->txtQuantita->txtValuta()->hasFocus());
    // Back to the description and on by Tab to the quantity, its text selected.
    entra(f->txtUnitaMisura);
    static ulong tempo = 93000000;
    ScriviAllaFinestra(u"\t"_s, tempo);
    ASSERT_TRUE(f->txtQuantita->txtValuta()->hasFocus());
    ASSERT_EQ(f->txtQuantita->SelLength(), f->txtQuantita->Text().size());
    ScriviAllaFinestra(u"-3\t"_s, tempo);
    EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(f->txtQuantita->Text()), -3);
    clicca(f->cmdVar);
    const RigaMovimento varia = LeggiRiga(f->lstMovimenti->item(1)->text());
    EXPECT_DOUBLE_EQ(varia.quantita, -3);
    EXPECT_DOUBLE_EQ(varia.valore.toDouble(), -6);
    EXPECT_EQ(varia.lotto, u"RESO1"_s);
    clicca(f->cmdOk);
    EXPECT_EQ(importi(numero), u"FS17-1X25 10 20 / FS17-1X25 -3 -6"_s);
    EXPECT_DOUBLE_EQ(valoreCarichi(), 87.5);
    EXPECT_EQ(prompter.beeps, 0);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" / "_s).toStdString();
}

// A row whose value no price of the company's decimals gives back (1,00 for
// 300 pieces, typed by hand and put in with Ins), opened and passed through
// by Tab to Var, keeps its value; a figure typed afresh works it out again.
TEST_F(FinestraMovimenti, ARowOpenedAndVariedUnchangedKeepsAValueItsPriceCannotGiveBack)
{
    frmMovimentiMagazzino *f = caricoGenerico();
    ASSERT_NE(f, nullptr);
    scrivi(f->txtCodiceArticolo, u"VT0435TC"_s, f->txtQuantita->txtValuta());
    scrivi(f->txtQuantita->txtValuta(), u"300"_s, f->txtValore->txtValuta());
    f->txtValore->txtValuta()->selectAll();
    QTest::keyClicks(f->txtValore->txtValuta(), u"1"_s);
    clicca(f->cmdIns);
    ASSERT_EQ(f->lstMovimenti->count(), 1);
    ASSERT_DOUBLE_EQ(LeggiRiga(f->lstMovimenti->item(0)->text()).valore.toDouble(), 1);

    const QPoint p = f->lstMovimenti->visualItemRect(f->lstMovimenti->item(0)).center();
    QTest::mouseClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
    ASSERT_TRUE(f->txtQuantita->txtValuta()->hasFocus());
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(f->txtValore->Text()), 1);
    clicca(f->cmdVar);
    EXPECT_DOUBLE_EQ(LeggiRiga(f->lstMovimenti->item(0)->text()).valore.toDouble(), 1);
    EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(f->txtValoreTotale->text()), 1);

    QTest::mouseClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
    scrivi(f->txtQuantita->txtValuta(), u"600"_s, f->txtPrezzoUnitario->txtValuta());
    const double prezzo = ModFormattazioneCampi::ConvertiNumero(f->txtPrezzoUnitario->Text());
    clicca(f->cmdVar);
    EXPECT_DOUBLE_EQ(LeggiRiga(f->lstMovimenti->item(0)->text()).valore.toDouble(), std::round(600 * prezzo * 100) / 100);
    f->setModificato(false);
}
