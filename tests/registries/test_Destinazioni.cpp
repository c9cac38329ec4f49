// The destinations and other seats of customers and suppliers, driven as a
// user drives them: the key in two phases (counterparty, then code), the
// kind box, the steps over the whole table, the restore, the correction of
// rows without a counterparty kind at opening, the refusal to delete a
// destination that documents name, and the listing's pages.
#include "fixture.h"
#include "frmDestinazioni.h"
#include "support/Messaggi.h"
#include "render.h"
#include "support/PagineAttese.h"
#include "vb.h"
#include "common/Testi.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

using registries::frmDestinazioni;

namespace {

using FunzioniComuni::CR;

// esegui and riga work straight on the company database, while controparte and codice drive the
// form. The tests can therefore plant rows, go through the screen, and then check what was really
// stored rather than what the boxes show.
class Destinazioni : public RegistriTest {
protected:
    // The values in parametri fill the "?" marks of the statement in order. Going past the form
    // allows rows that lack a field the form would fill in, such as a missing counterparty kind.
    static void esegui(const QString &sql, const QVector<vb::Variant> &parametri = {})
    {
        FunzioniComuni::Contesto().DbAzienda.Execute(sql, 0, parametri);
    }
    frmDestinazioni *finestra() { return apri<frmDestinazioni>(QStringLiteral("frmDestinazioni")); }
    // The name is the widget's Qt object name and must match exactly: findChild gives a null
    // pointer when no line edit has that name, and the callers use the result directly.
    static QLineEdit *campo(frmDestinazioni *f, const char *nome) { return f->findChild<QLineEdit *>(QString::fromUtf8(nome)); }
    // Phase "C": the kind and the counterparty's code, then Tab to the destination code.
    static void controparte(frmDestinazioni *f, const QString &tipo, const QString &codice)
    {
        // Any kind other than "F" selects the customer entry. The kind is set before the code is
        // left, because leaving the code starts the lookup and the same number can belong to both
        // a customer and a supplier.
        f->cmbTipoCliFor->setCurrentIndex(tipo == QLatin1String("F") ? 1 : 0);
        digita(f->CampoChiave(0), codice);
        esci(f->CampoChiave(0));
    }
    // Phase "D": the destination's code, then Tab to the description (the gate).
    static void codice(frmDestinazioni *f, const QString &dest)
    {
        digita(f->CampoChiave(1), dest);
        esci(f->CampoChiave(1));
    }
    // The key must be given as stored, with six digits for the counterparty and two for the
    // destination: "12" would not find "000012". A missing row gives "<nessuno>", so it cannot be
    // mistaken for a row whose column is empty.
    static QString riga(const QString &tipo, const QString &codice, const QString &dest, const QString &nome)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT * FROM Destinazioni WHERE [Tipo clifor] = ? AND [Codice anagrafico] = ? AND [Codice destinazione] = ?"),
            dao::dbOpenSnapshot, 0, {tipo, codice, dest});
        const QString v = rs.Eof() ? QStringLiteral("<nessuno>") : rs(nome).Value().toString();
        rs.Close();
        return v;
    }
};

} // namespace

TEST_F(Destinazioni, TheKeyIsEnteredInTwoPhases)
{
    // The supplier gets the number that customer 12 already has, so the end of the test can show
    // that equal numbers of different kinds keep separate destinations.
    esegui(QStringLiteral("INSERT INTO [Anagrafica Fornitori] ([Codice Cliente], [Ragione Sociale]) VALUES ('000012', 'Fornitore dodici')"));
    frmDestinazioni *f = finestra();
    EXPECT_EQ(f->Caption(), QStringLiteral("Destinazioni"));
    EXPECT_EQ(f->FaseChiave(), QStringLiteral("C"));
    EXPECT_EQ(principale->lblProgrammaAttivo->text(), QStringLiteral(" Destinazioni"));
    EXPECT_FALSE(f->PrimoDato()->isEnabled());

    // A customer not on file: the message, back on the code, still phase "C".
    controparte(f, QStringLiteral("C"), QStringLiteral("999"));
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Codice cliente non in archivio."), forms::vbExclamation,
                          QStringLiteral("Destinazioni - Codice anagrafico")));
    EXPECT_EQ(f->FaseChiave(), QStringLiteral("C"));
    EXPECT_EQ(QApplication::focusWidget(), f->CampoChiave(0));

    // Customer 12 exists: "000012", its name shown, phase "D" with only the destination code and the description.
    prompter.clear();
    controparte(f, QStringLiteral("C"), QStringLiteral("12"));
    EXPECT_TRUE(prompter.shown.isEmpty());
    // The typed "12" is padded to six digits in the box itself, and this padded form is the one
    // used as the key in the table.
    EXPECT_EQ(f->CampoChiave(0)->text(), QStringLiteral("000012"));
    EXPECT_EQ(f->FaseChiave(), QStringLiteral("D"));
    EXPECT_FALSE(campo(f, "txtRagioneSociale")->text().isEmpty());
    EXPECT_FALSE(f->cmbTipoCliFor->isEnabled());
    EXPECT_FALSE(f->CampoChiave(0)->isEnabled());
    EXPECT_TRUE(f->CampoChiave(1)->isEnabled());
    EXPECT_TRUE(f->PrimoDato()->isEnabled());
    // The address stays closed in phase "D" although the description is open; it opens only once a
    // destination code has been accepted, as checked below for "07".
    EXPECT_FALSE(campo(f, "txtIndirizzoDest")->isEnabled());

    // "00" is refused with a beep, back on the code.
    codice(f, QStringLiteral("0"));
    // The code is padded before it is judged, so the refused "0" is left in the box as "00". The
    // tag then shows that data mode was not entered.
    EXPECT_EQ(f->CampoChiave(1)->text(), QStringLiteral("00"));
    EXPECT_EQ(QApplication::focusWidget(), f->CampoChiave(1));
    EXPECT_NE(f->Tag(), QStringLiteral("DATI"));

    // "7" starts destination "07" (data mode); the customer's stored "01" loads.
    codice(f, QStringLiteral("7"));
    EXPECT_EQ(f->CampoChiave(1)->text(), QStringLiteral("07"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    // Destination "07" has no stored row yet, so there is nothing to delete and the button stays
    // off.
    EXPECT_FALSE(f->cmdCancella->isEnabled());
    EXPECT_TRUE(campo(f, "txtIndirizzoDest")->isEnabled());
    EXPECT_FALSE(f->cmbTipoCliFor->isEnabled());

    // cmdNuovo with nothing typed refuses (the description is mandatory); with it, saves and goes back to phase "C".
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("La DESCRIZIONE della sede/destinazione e' un campo obbligatorio."),
                          forms::vbExclamation, QStringLiteral("Destinazioni")));
    // The refusal must leave no partial row behind. The form also stays on "07", which is why the
    // description can be typed next without entering the key again.
    EXPECT_EQ(riga(QStringLiteral("C"), QStringLiteral("000012"), QStringLiteral("07"), QStringLiteral("Tipo record")),
              QStringLiteral("<nessuno>"));
    digita(f->PrimoDato(), QStringLiteral("Cantiere di Latina"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(riga(QStringLiteral("C"), QStringLiteral("000012"), QStringLiteral("07"), QStringLiteral("Descrizione destinazione")),
              QStringLiteral("Cantiere di Latina"));
    // The kind box was never touched for this record, so "D" is what a new destination gets by
    // default.
    EXPECT_EQ(riga(QStringLiteral("C"), QStringLiteral("000012"), QStringLiteral("07"), QStringLiteral("Tipo record")), QStringLiteral("D"));
    EXPECT_EQ(f->FaseChiave(), QStringLiteral("C"));
    EXPECT_TRUE(f->cmbTipoCliFor->isEnabled());
    EXPECT_TRUE(f->CampoChiave(0)->text().isEmpty());

    // Supplier 000012 keeps its own destination 01, apart from the customer's.
    controparte(f, QStringLiteral("F"), QStringLiteral("12"));
    // The name now comes from the suppliers' table, although the number typed is the same "12" as
    // before.
    EXPECT_EQ(campo(f, "txtRagioneSociale")->text(), QStringLiteral("Fornitore dodici"));
    codice(f, QStringLiteral("1"));
    EXPECT_TRUE(f->PrimoDato()->property("text").toString().isEmpty());   // the customer's "Magazzino Pomezia" is not this one
    digita(f->PrimoDato(), QStringLiteral("Deposito fornitore"));
    // "Sede diversa" from the list: the frame and label say so, the record is marked, "S" is stored.
    f->cmbTipo->setCurrentIndex(1);
    EXPECT_EQ(f->FrameSede->title(), QStringLiteral("Altra sede"));
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("lblDesDest"))->text(), QStringLiteral("Cod. sede"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(riga(QStringLiteral("F"), QStringLiteral("000012"), QStringLiteral("01"), QStringLiteral("Tipo record")), QStringLiteral("S"));
    // Saving F/000012/01 must leave C/000012/01 as it was: the two keys differ only in the
    // counterparty kind.
    EXPECT_EQ(riga(QStringLiteral("C"), QStringLiteral("000012"), QStringLiteral("01"), QStringLiteral("Descrizione destinazione")),
              QStringLiteral("Magazzino Pomezia"));
}

TEST_F(Destinazioni, AKindChosenFromTheListIsNotLostOnClose)
{
    frmDestinazioni *f = finestra();
    controparte(f, QStringLiteral("C"), QStringLiteral("1"));
    codice(f, QStringLiteral("1"));
    EXPECT_EQ(f->PrimoDato()->property("text").toString(), QStringLiteral("Magazzino Sesto San Giovanni"));
    // Loading a record also fills the kind box, and that must not count as an edit. This check
    // gives the starting point for the next one, where the list choice alone sets the flag.
    EXPECT_FALSE(f->Modificato());
    f->cmbTipo->setCurrentIndex(1);
    EXPECT_TRUE(f->Modificato());
    // The answer is prepared before Unload because the question about the unsaved change comes up
    // while the form is closing.
    prompter.answer(forms::vbYes);
    f->Unload();
    QApplication::processEvents();
    EXPECT_EQ(riga(QStringLiteral("C"), QStringLiteral("000001"), QStringLiteral("01"), QStringLiteral("Tipo record")), QStringLiteral("S"));
}

TEST_F(Destinazioni, StepsWalkTheWholeTableAndRestoreReloadsTheRow)
{
    frmDestinazioni *f = finestra();
    // An empty destination code: the last row of the table, a supplier's.
    clicca(f->cmdSuc);
    // The step also fills in the kind and the counterparty, so it works from an empty form without
    // going through the first key phase.
    EXPECT_EQ(f->cmbTipoCliFor->currentText(), QStringLiteral("Fornitore"));
    EXPECT_EQ(f->CampoChiave(0)->text(), QStringLiteral("000004"));
    EXPECT_EQ(f->CampoChiave(1)->text(), QStringLiteral("01"));
    EXPECT_EQ(f->PrimoDato()->property("text").toString(), QStringLiteral("Stabilimento di Rivoli"));
    EXPECT_EQ(f->cmbTipo->currentText(), QStringLiteral("Sede diversa"));
    EXPECT_EQ(campo(f, "txtRagioneSociale")->text(), QStringLiteral("Automazioni Torinesi S.p.A."));
    EXPECT_EQ(f->FaseChiave(), QStringLiteral("D"));
    // Back over the counterparty's boundary: the last customer row.
    clicca(f->cmdPre);
    EXPECT_EQ(f->cmbTipoCliFor->currentText(), QStringLiteral("Cliente"));
    // The order is by kind first, then by code: customer 000016 comes just before supplier 000004,
    // even though its number is higher.
    EXPECT_EQ(f->CampoChiave(0)->text(), QStringLiteral("000016"));
    EXPECT_EQ(f->PrimoDato()->property("text").toString(), QStringLiteral("Ufficio Tecnico Comunale"));
    // An edit undone by the restore (kind, counterparty and code taken into account).
    digita(f->PrimoDato(), QStringLiteral("Cambiato"));
    // The yes has to be ready before the click, since the restore asks for confirmation before it
    // drops the edit.
    prompter.answer(forms::vbYes);
    clicca(f->cmdRipristina);
    EXPECT_EQ(f->PrimoDato()->property("text").toString(), QStringLiteral("Ufficio Tecnico Comunale"));
    EXPECT_FALSE(f->Modificato());
}

TEST_F(Destinazioni, RowsWithoutAKindBecomeCustomerRowsOnceAtOpening)
{
    // The two rows lack a kind in different ways: here it is an empty string, below the column is
    // left out and so is null. In SQL a comparison with '' does not match null, so each case needs
    // its own row.
    esegui(QStringLiteral("INSERT INTO Destinazioni ([Tipo clifor], [Codice anagrafico], [Codice destinazione], [Descrizione destinazione]) "
                          "VALUES ('', '000002', '05', 'Senza tipo')"));
    esegui(QStringLiteral("INSERT INTO Destinazioni ([Codice anagrafico], [Codice destinazione], [Descrizione destinazione]) "
                          "VALUES ('000003', '05', 'Tipo nullo')"));
    frmDestinazioni *f = finestra();
    // One message covers both corrected rows. The check is an ASSERT because the next line reads
    // the first prompt.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Rettificati record senza flag tipo record."), forms::vbExclamation,
                          QStringLiteral("Destinazioni")));
    EXPECT_EQ(riga(QStringLiteral("C"), QStringLiteral("000002"), QStringLiteral("05"), QStringLiteral("Descrizione destinazione")),
              QStringLiteral("Senza tipo"));
    EXPECT_EQ(riga(QStringLiteral("C"), QStringLiteral("000003"), QStringLiteral("05"), QStringLiteral("Descrizione destinazione")),
              QStringLiteral("Tipo nullo"));
    f->Unload();
    prompter.clear();
    // The second opening finds the rows already corrected in the database, so it has nothing to
    // change and shows no message.
    f = finestra();
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Destinazioni, ADestinationOrSeatThatDocumentsNameIsNotDeleted)
{
    // These tables are emptied so that the invoice inserted below is the only document in them
    // that can hold a destination back; the two cases expected to be deleted depend on this.
    for (const char *t : {"Fatture", "Documenti di trasporto", "Ordini a Fornitori", "Impegni da Clienti"})
        esegui(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
    // An invoice to customer 1 delivered to its destination 01, sent to its seat 03 (the kind left empty).
    esegui(QStringLiteral("INSERT INTO Fatture (Numero, Serie, [Tipo cli/for], [Codice Cliente], [Codice dest], [Codice recap]) "
                          "VALUES (1, ' ', '', '000001', '01', '03')"));
    const QString usato = QStringLiteral("Non e' possibile cancellare il codice: e' utilizzato nell'archivio Fatture!");
    const QString domanda = QStringLiteral("Cancellazione dei dati dall'archivio.") + CR + QStringLiteral("Vuoi cancellare?");
    // codice is written as a user types it, without leading zeros, while dest already has its two
    // digits because it is also used to read the table.
    struct Caso {
        const char *tipo, *codice, *dest;
        bool usata;
    };
    frmDestinazioni *f = finestra();
    // The cases cover a code named as delivery destination (01), one named as postal seat (03),
    // one that the invoice does not name (02), and a supplier's code 01, which the customer's
    // invoice must not block.
    for (const Caso &c : {Caso{"C", "1", "01", true}, Caso{"C", "1", "03", true}, Caso{"C", "1", "02", false},
                          Caso{"F", "4", "01", false}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.tipo, c.codice, c.dest).toStdString());
        controparte(f, QLatin1String(c.tipo), QLatin1String(c.codice));
        codice(f, QLatin1String(c.dest));
        prompter.clear();
        if (!c.usata)
            prompter.answer(forms::vbYes);
        clicca(f->cmdCancella);
        // The whole list of prompts is compared, so a used code must show the refusal alone,
        // without the question first, and a free code must show the question alone.
        EXPECT_EQ(prompter.prompts(), QStringList{c.usata ? usato : domanda});
        const QString cod = vb::Format(qint64(QString::fromLatin1(c.codice).toInt()), QStringLiteral("000000"));
        // The row must be gone exactly when the code is free. For C/1/01 riga returns "01", so the
        // left side is false, and !usata is false too.
        EXPECT_EQ(riga(QLatin1String(c.tipo), cod, QLatin1String(c.dest), QStringLiteral("Codice destinazione")) == QLatin1String("<nessuno>"),
                  !c.usata);
        // After a refusal the record is still open, and cmdNuovo brings the form back to phase "C"
        // for the next case. After a deletion the form returns there by itself, which the check
        // below confirms.
        if (c.usata)
            clicca(f->cmdNuovo), prompter.clear();
        EXPECT_EQ(f->FaseChiave(), QStringLiteral("C"));
    }
}

// A seat named only by a maturity's "Recapito" (the address its RiBa record
// carries) is not deleted; the same code of the supplier of that number is.
TEST_F(Destinazioni, ASeatAMaturityIsSentToIsNotDeleted)
{
    // Both rows have the same number and the same code 77, so only the counterparty kind can
    // explain why one is kept and the other deleted.
    for (const char *tipo : {"C", "F"})
        esegui(QStringLiteral("INSERT INTO Destinazioni ([Tipo clifor], [Codice anagrafico], [Codice destinazione], [Tipo record], "
                              "[Descrizione destinazione], Indirizzo, [Località], CAP) VALUES (?, '000001', '77', 'S', 'SEDE RIBA', "
                              "'Via dei Bonifici 7', 'Milano', '20100')"),
               {QString::fromLatin1(tipo)});
    // The maturity is of type 'CL' and names the seat in [Codice recap]; no invoice is added, so
    // the refusal has to come from Scadenziario itself, as its message says.
    esegui(QStringLiteral("INSERT INTO Scadenziario ([Numero progressivo], Tipo, [Codice Cliente], [Codice recap], [Tipo di Effetto], "
                          "[Importo Scadenza]) VALUES (977, 'CL', '000001', '77', 'RB', 700)"));
    frmDestinazioni *f = finestra();
    controparte(f, QStringLiteral("C"), QStringLiteral("1"));
    codice(f, QStringLiteral("77"));
    clicca(f->cmdCancella);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Non e' possibile cancellare il codice: e' utilizzato nell'archivio Scadenziario!")});
    EXPECT_EQ(riga(QStringLiteral("C"), QStringLiteral("000001"), QStringLiteral("77"), QStringLiteral("Indirizzo")),
              QStringLiteral("Via dei Bonifici 7"));
    clicca(f->cmdNuovo);
    prompter.clear();
    prompter.answer(forms::vbYes);
    controparte(f, QStringLiteral("F"), QStringLiteral("1"));
    codice(f, QStringLiteral("77"));
    clicca(f->cmdCancella);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Cancellazione dei dati dall'archivio.") + CR + QStringLiteral("Vuoi cancellare?")});
    EXPECT_EQ(riga(QStringLiteral("F"), QStringLiteral("000001"), QStringLiteral("77"), QStringLiteral("Indirizzo")), QStringLiteral("<nessuno>"));
}

TEST_F(Destinazioni, TheListingSplitsARowBetweenItsTwoLines)
{
    // 36 rows: page 1 holds 35 and line 1 (with its blank line) of the 36th; page 2 opens with its line 2.
    TestCompany::clearTable(QStringLiteral("Destinazioni"));
    // The record kind goes round in threes: row 34 gets "D", row 35 an empty kind, row 36 "S". Row
    // 36 is also the only supplier row, so it sorts last and is the one split between the pages.
    for (int i = 1; i <= 36; ++i)
        TestCompany::addRow(QStringLiteral("Destinazioni"),
                            {{QStringLiteral("Tipo clifor"), i == 36 ? QStringLiteral("F") : QStringLiteral("C")},
                             {QStringLiteral("Codice anagrafico"), i == 36 ? QStringLiteral("000004") : QStringLiteral("000001")},
                             {QStringLiteral("Codice destinazione"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))},
                             {QStringLiteral("Tipo record"), i % 3 == 0 ? QStringLiteral("S") : i % 3 == 1 ? QStringLiteral("D") : QString()},
                             {QStringLiteral("Descrizione destinazione"), QStringLiteral("Destinazione di prova %1").arg(i)},
                             {QStringLiteral("Indirizzo"), QStringLiteral("Via delle Industrie, %1").arg(i)},
                             {QStringLiteral("Località"), QStringLiteral("Sesto San Giovanni")},
                             {QStringLiteral("CAP"), QStringLiteral("20099")},
                             {QStringLiteral("Provincia"), QStringLiteral("MI")},
                             {QStringLiteral("Telefono"), QStringLiteral("02 2441156")},
                             {QStringLiteral("Fax"), QStringLiteral("02 2441157")}});
    frmDestinazioni *f = finestra();
    {
        // The script that answers the print dialog must exist before the click that opens it, and
        // the inner block ends it before the results are checked.
        Copione copione;
        copione.poi(pagine::allaStampante());
        clicca(f->cmdStampa);
    }
    // This is an ASSERT because the next line takes a reference to the first print, which must
    // exist.
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Document &d = stampante.stampe.at(0).documento;
    EXPECT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(pagine::comeAtteso(d, QStringLiteral("destinazioni_36.txt")));
    // The supplier's row carries the supplier's name.
    EXPECT_NE(d.pages[0].findTextContaining(QStringLiteral("000004 Automazioni Torinesi 36    SEDE DIV. ")), nullptr);
    // The panel keeps the progress text of the last row handled, here counterparty 000004 with
    // destination 36, which shows that the run reached the end of the table.
    EXPECT_EQ(principale->Pannello(1), QStringLiteral("Elaborazione Sedi Diverse000004 36   "));
    // The PDF is written beside the test program only when the variable is set, for looking at the
    // pages by eye; it has no part in the checks above.
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(d, QCoreApplication::applicationDirPath() + QStringLiteral("/destinazioni_36.pdf"));
}
