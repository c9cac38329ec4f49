// The work centres and work cycles windows driven as a user drives them:
// lines entered with their checks, saved as a renumbered group, a cycle step
// whose centre line is gone, stepping across groups.
#include "fixture.h"
#include "BoxNumerico.h"
#include "frmCentriLavoro.h"
#include "frmSchedeLavorazione.h"
#include "support/Domande.h"
#include <QListWidget>
#include <QPushButton>

namespace {

// Both windows are driven through their own widgets. A code is typed and its field is then left
// before the tests expect the stored lines in the list, so digita and esci on a code field go
// together.
class CentriSchede : public DibaTest {
protected:
    // Serves stored and new centres alike: with a stored code the list comes back filled, with a
    // new one it starts empty. The code may be typed in small letters; the window shows it in
    // capitals.
    frmCentriLavoro *centri(const QString &codice)
    {
        auto *f = apri<frmCentriLavoro>(QStringLiteral("frmCentriLavoro"));
        digita(f->txtCodCentro, codice);
        esci(f->txtCodCentro);
        return f;
    }
    // Sets the cost with setText on the whole control, while the tests about typed numbers go
    // through its inner field, txtValuta(). An insertion can be refused, so callers that depend on
    // the line check the count of the list.
    static void lavorazione(frmCentriLavoro *f, const QString &id, const QString &tipo, const QString &costo)
    {
        digita(f->txtNumCentro, id);
        digita(f->txtTipoCentro, tipo);
        f->txtCostoCentro->setText(costo);
        clicca(f->cmdIns);
    }
    // Finds the list by its Qt object name. findChild gives nullptr for a name no child has, and
    // the callers use the result at once, so the name must match the window's exactly.
    static QListWidget *lista(QWidget *f, const char *nome) { return f->findChild<QListWidget *>(QLatin1String(nome)); }
    // Reads the table, not the window, in the order of the row numbers. A line comes back as
    // "0:A|REPARTO NUOVO|12,5": row number, ID, the centre's description, cost with a decimal
    // comma.
    QStringList centro(const QString &codice)
    {
        return righe(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), codice, QStringLiteral("Numero Lavorazione"),
                     {QStringLiteral("ID Lavorazione"), QStringLiteral("Descrizione Centro"), QStringLiteral("Costo Lavorazione")});
    }
};

} // namespace

TEST_F(CentriSchede, AnIdUsedTwiceInACentreIsRefused)
{
    frmCentriLavoro *f = centri(QStringLiteral("nuovo"));
    EXPECT_EQ(f->txtCodCentro->text(), QStringLiteral("NUOVO"));
    // Nothing is stored under this code yet, so there is nothing to delete.
    EXPECT_FALSE(f->cmdCancella->isEnabled());
    digita(f->txtDesCentro, QStringLiteral("REPARTO NUOVO"));
    lavorazione(f, QStringLiteral("a"), QStringLiteral("Taglio"), QStringLiteral("12,5"));
    ASSERT_EQ(lista(f, "lstCentro")->count(), 1);
    // The ID was typed as "a" and stands in capitals. It takes the first three columns, blanks
    // included, and the type starts at the fourth: "A", two blanks, "Tagli".
    EXPECT_EQ(lista(f, "lstCentro")->item(0)->text().left(8), QStringLiteral("A  Tagli"));
    prompter.clear();
    // The ID typed as "A" clashes with the one first typed as "a": the two count as the same. The
    // other fields differ, so the ID alone decides the refusal.
    lavorazione(f, QStringLiteral("A"), QStringLiteral("Altro"), QStringLiteral("1"));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("ID già utilizzato.")});
    EXPECT_EQ(lista(f, "lstCentro")->count(), 1);
    prompter.clear();
    // An empty ID is refused with a message of its own, not with the one for duplicates.
    digita(f->txtNumCentro, QString());
    clicca(f->cmdIns);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Campo obbligatorio!")});
}

// A save rewrites the group from the list and numbers it from zero. With A removed, B goes from
// row 1 to row 0, and no old row 1 may stay behind it.
TEST_F(CentriSchede, ACentreSavedRemovedOfItsFirstLineKeepsOneRowNumberedZero)
{
    frmCentriLavoro *f = centri(QStringLiteral("NUOVO"));
    digita(f->txtDesCentro, QStringLiteral("REPARTO NUOVO"));
    lavorazione(f, QStringLiteral("A"), QStringLiteral("Taglio"), QStringLiteral("12,5"));
    lavorazione(f, QStringLiteral("B"), QStringLiteral("Piega"), QStringLiteral("7"));
    // cmdNuovo is the save: the rows are in the table as soon as it returns. The window stays
    // open, and the next code is typed into it.
    clicca(f->cmdNuovo);
    EXPECT_EQ(centro(QStringLiteral("NUOVO")),
              (QStringList{QStringLiteral("0:A|REPARTO NUOVO|12,5"), QStringLiteral("1:B|REPARTO NUOVO|7")}));
    digita(f->txtCodCentro, QStringLiteral("NUOVO"));
    esci(f->txtCodCentro);
    ASSERT_EQ(lista(f, "lstCentro")->count(), 2);
    // cmdCanc removes the current line of the list, so the row is selected first. The table
    // changes only with the save that follows.
    lista(f, "lstCentro")->setCurrentRow(0);
    clicca(f->cmdCanc);
    clicca(f->cmdNuovo);
    EXPECT_EQ(centro(QStringLiteral("NUOVO")), QStringList{QStringLiteral("0:B|REPARTO NUOVO|7")});
    // A centre without lines is not saved.
    digita(f->txtCodCentro, QStringLiteral("NUOVO"));
    esci(f->txtCodCentro);
    lista(f, "lstCentro")->setCurrentRow(0);
    clicca(f->cmdCanc);
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Inserire almeno un rigo nella tabella")});
    // The refused save leaves B's row stored. Emptying the list is therefore no way to delete a
    // centre; cmdCancella is.
    EXPECT_EQ(centro(QStringLiteral("NUOVO")).size(), 1);
}

// A centre deleted from its window and typed again there is a new centre:
// its save asks nothing (nobody's change stands to be overwritten).
TEST_F(CentriSchede, ACentreDeletedAndTypedAgainIsSavedWithoutAQuestion)
{
    frmCentriLavoro *f = centri(QStringLiteral("NUOVO"));
    digita(f->txtDesCentro, QStringLiteral("REPARTO NUOVO"));
    lavorazione(f, QStringLiteral("A"), QStringLiteral("Taglio"), QStringLiteral("12,5"));
    clicca(f->cmdNuovo);
    digita(f->txtCodCentro, QStringLiteral("NUOVO"));
    esci(f->txtCodCentro);
    ASSERT_EQ(lista(f, "lstCentro")->count(), 1);
    prompter.clear();
    // The answer is prepared before the click, because the deletion asks for its confirmation
    // while the click is being handled.
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    // Were the rows still there, the rest would test the loading of a stored centre instead of a
    // new one, so the test stops here.
    ASSERT_TRUE(centro(QStringLiteral("NUOVO")).isEmpty());
    digita(f->txtCodCentro, QStringLiteral("NUOVO"));
    esci(f->txtCodCentro);
    EXPECT_EQ(lista(f, "lstCentro")->count(), 0);
    digita(f->txtDesCentro, QStringLiteral("REPARTO RIFATTO"));
    lavorazione(f, QStringLiteral("B"), QStringLiteral("Piega"), QStringLiteral("7"));
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u'/').toStdString();
    EXPECT_EQ(centro(QStringLiteral("NUOVO")), QStringList{QStringLiteral("0:B|REPARTO RIFATTO|7")});
}

// A cost or a quantity typed into a centre's line goes into the list and the
// file as typed, without its thousands separators when only they take it
// past its column, or is refused: never cut to the first characters of its
// text. One that a statement stored too long for the column refuses the load.
TEST_F(CentriSchede, ATypedCostOrQuantityIsStoredWholeOrRefused)
{
    // salvati holds the cost and the quantity as righe joins them, without the row number; it is
    // nullptr where the line is refused.
    struct Caso {
        const char *costo, *quantita;
        const char *colonne;   // 35-63 of the line; nullptr: refused
        const char *salvati;
    };
    // The cost has 14 columns (35-48), then a blank, then 14 for the quantity (50-63).
    // "123456789012,34" has 15 characters and is refused; "12345678901,23" has exactly 14 and goes
    // in without separators, which would make it 17. "99999999999999" also fills its 14, so no
    // decimals are added, while 1234,5 has room for "1.234,50".
    const Caso casi[] = {
        {"123456789012,34", "1", nullptr, nullptr},
        {"12,5", "1234567890123,5", nullptr, nullptr},
        {"12345678901,23", "1234567890,5", "12345678901,23 1234567890,500", "12345678901,23|1234567890,5"},
        {"99999999999999", "2", "99999999999999          2,000", "99999999999999|2"},
        {"1234,5", "0", "      1.234,50          0,000", "1234,5|0"},
    };
    int n = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.costo) + " / " + c.quantita);
        // Each case has its own code, OVF1 to OVF5, so that none loads the rows another one saved.
        const QString codice = QStringLiteral("OVF%1").arg(++n);
        frmCentriLavoro *f = centri(codice);
        digita(f->txtDesCentro, QStringLiteral("CENTRO ") + codice);
        digita(f->txtNumCentro, QStringLiteral("A"));
        digita(f->txtTipoCentro, QStringLiteral("Taglio"));
        // Typed into the inner field as a user would, since what is tested is the path from the
        // typed text to the list.
        digita(f->txtCostoCentro->txtValuta(), QString::fromLatin1(c.costo));
        digita(f->txtProgQuantità->txtValuta(), QString::fromLatin1(c.quantita));
        prompter.clear();
        clicca(f->cmdIns);
        if (!c.colonne) {
            ASSERT_EQ(prompter.shown.size(), 1);
            EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Errore di OVERFLOW!"));
            EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Centri di lavoro - Comando Inserimento"));
            EXPECT_EQ(lista(f, "lstCentro")->count(), 0);
            f->setModificato(false);
            f->Unload();
            continue;
        }
        ASSERT_EQ(lista(f, "lstCentro")->count(), 1) << prompter.prompts().join(u'|').toStdString();
        // mid counts from zero, so 34 is column 35, where the cost begins. The whole rest of the
        // line is compared, blanks included, so a number shifted by one column fails too.
        EXPECT_EQ(lista(f, "lstCentro")->item(0)->text().mid(34), QString::fromLatin1(c.colonne));
        clicca(f->cmdNuovo);
        EXPECT_EQ(righe(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), codice, QStringLiteral("Numero Lavorazione"),
                        {QStringLiteral("Costo Lavorazione"), QStringLiteral("Quantità Lavorazione")}),
                  QStringList{QStringLiteral("0:") + QString::fromLatin1(c.salvati)});
        // Loaded and saved again, the numbers stay.
        digita(f->txtCodCentro, codice);
        // This time the line is built from the stored numbers and not from typed text. Only the
        // description is changed before the save, so a digit lost on the way from the table to the
        // list and back would show here.
        esci(f->txtCodCentro);
        digita(f->txtDesCentro, QStringLiteral("RIVISTO"));
        clicca(f->cmdNuovo);
        EXPECT_EQ(righe(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), codice, QStringLiteral("Numero Lavorazione"),
                        {QStringLiteral("Costo Lavorazione"), QStringLiteral("Quantità Lavorazione")}),
                  QStringList{QStringLiteral("0:") + QString::fromLatin1(c.salvati)});
        f->Unload();
    }
}

// A centre whose stored cost its line cannot show (a double the column
// holds, 17 characters as a number): the centre loads, the line leaves the
// cost blank, the user is told the record and the field; nothing stored
// changes, and a save keeps the stored cost of the line left as it was and
// writes the one typed into a line changed. The cycle that shows that cost,
// and a step of its own whose quantity its line cannot show, the same.
TEST_F(CentriSchede, AValueItsLineCannotShowIsNamedTheRestShownAndNothingStoredChanged)
{
    // Written out, the cost takes 17 characters (123456789,1234567) and the quantity 16
    // (1234567890123,25), against the 14 columns each has in a line.
    const double grande = 123456789.1234567, quantita = 1234567890123.25;
    // Inserted by statement, since the window would refuse such a cost. The wide value stands in
    // the middle row, so the rows before and after it show that the others still load.
    for (const auto &[n, id, costo] : {std::tuple{0, "I0", 10.5}, std::tuple{1, "I1", grande}, std::tuple{2, "I2", 7.25}})
        esegui(QStringLiteral("INSERT INTO [Centri di Lavoro] ([Codice Centro], [Numero Lavorazione], [Descrizione Centro], "
                              "[Unità di Misura], [ID Lavorazione], [Tipo Lavorazione], [Costo Lavorazione], "
                              "[Quantità Lavorazione]) VALUES ('BIG', ?, 'CENTRO GRANDE', 'HH', ?, 'LAVORO', ?, 1)"),
               {n, QString::fromLatin1(id), costo});
    const QString avviso = QStringLiteral("Le colonne sono lasciate vuote: salvando, una riga non variata mantiene i valori "
                                          "memorizzati.");
    // memorizzati writes numbers with 17 significant digits, enough to tell any two doubles apart,
    // so even a change in the last digit of the stored cost would be seen.
    const QStringList prima = memorizzati(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), QStringLiteral("BIG"));
    prompter.clear();
    frmCentriLavoro *f = centri(QStringLiteral("BIG"));
    ASSERT_EQ(prompter.shown.size(), 1) << prompter.prompts().join(u'|').toStdString();
    // The record is named by its code and its stored row number, which starts at zero: "BIG 1" is
    // the second line of the list.
    EXPECT_TRUE(Messaggio(prompter, 0,
                          QStringLiteral("Valori che la riga non puo' mostrare nel record BIG 1: Costo Lavorazione\r") + avviso,
                          forms::vbExclamation, QStringLiteral("Centri di lavoro")));
    EXPECT_EQ(f->txtDesCentro->text(), QStringLiteral("CENTRO GRANDE"));
    QListWidget *l = lista(f, "lstCentro");
    ASSERT_EQ(l->count(), 3);
    EXPECT_EQ(l->item(0)->text().mid(34), QStringLiteral("        10,500          1,000"));
    // The blank cost keeps its width, so the quantity stays in its own columns.
    EXPECT_EQ(l->item(1)->text(), QStringLiteral("I1 LAVORO                                                 1,000"));
    EXPECT_EQ(l->item(2)->text().mid(34), QStringLiteral("         7,250          1,000"));
    // Leaving a value blank on loading does not count as a change by the user.
    EXPECT_FALSE(f->Modificato());
    EXPECT_EQ(memorizzati(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), QStringLiteral("BIG")), prima);

    // Saved with another description: the cost not shown stays as stored.
    digita(f->txtDesCentro, QStringLiteral("CENTRO RIVISTO"));
    clicca(f->cmdNuovo);
    // Gives the description of each row, not its cost; the costs are compared through memorizzati
    // below.
    const auto costi = [this] {
        return righe(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), QStringLiteral("BIG"),
                     QStringLiteral("Numero Lavorazione"), {QStringLiteral("Descrizione Centro")});
    };
    EXPECT_EQ(costi(), (QStringList{QStringLiteral("0:CENTRO RIVISTO"), QStringLiteral("1:CENTRO RIVISTO"),
                                    QStringLiteral("2:CENTRO RIVISTO")}));
    // The expected rows are the first snapshot with only the description replaced, so any other
    // field the save touched, the hidden cost above all, makes the comparison fail.
    QStringList attesi = prima;
    attesi.replaceInStrings(QStringLiteral("CENTRO GRANDE"), QStringLiteral("CENTRO RIVISTO"));
    EXPECT_EQ(memorizzati(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), QStringLiteral("BIG")), attesi);

    // The cycle: a step of I1 (the centre's cost it cannot show) and a step
    // whose own quantity its line cannot show.
    for (const auto &[n, id, q] : {std::tuple{0, "I0", 2.0}, std::tuple{1, "I1", 3.0}, std::tuple{2, "I2", quantita}})
        esegui(QStringLiteral("INSERT INTO [Schede di Lavorazione] ([Codice Scheda], [Numero Riga], [Descrizione Scheda], "
                              "[Codice Centro], [ID Lavorazione], [Quantità]) VALUES ('CICLO', ?, ?, 'BIG', ?, ?)"),
               {n, n == 0 ? vb::Variant(QStringLiteral("CICLO GRANDE")) : vb::Variant::null(), QString::fromLatin1(id), q});
    // Taken before the cycle's window opens. Only row 0 carries the description of the cycle; in
    // the other rows it is Null.
    const QStringList ciclo = memorizzati(QStringLiteral("Schede di Lavorazione"), QStringLiteral("Codice Scheda"), QStringLiteral("CICLO"));
    f->Unload();
    prompter.clear();
    auto *s = apri<frmSchedeLavorazione>(QStringLiteral("frmSchedeLavorazione"));
    digita(s->txtCodLavorazione, QStringLiteral("CICLO"));
    esci(s->txtCodLavorazione);
    ASSERT_EQ(prompter.shown.size(), 1) << prompter.prompts().join(u'|').toStdString();
    // One message names both records. The cost of step 1 comes from the centre's line I1, while
    // the quantity of step 2 is stored in the cycle itself.
    EXPECT_TRUE(Messaggio(prompter, 0,
                          QStringLiteral("Valori che la riga non puo' mostrare nel record CICLO 1: Costo Lavorazione; "
                                         "CICLO 2: Quantità\r") + avviso,
                          forms::vbExclamation, QStringLiteral("Scheda di lavorazione")));
    EXPECT_EQ(s->txtDesLavorazione->text(), QStringLiteral("CICLO GRANDE"));
    l = lista(s, "lstLavorazione");
    ASSERT_EQ(l->count(), 3);
    // In a cycle's line the cost starts at column 45, ten further on than in a centre's line; the
    // widths of the two numbers are the same.
    EXPECT_EQ(l->item(0)->text().mid(44), QStringLiteral("        10,500          2,000"));
    EXPECT_EQ(l->item(1)->text().mid(44), QStringLiteral("                        3,000"));
    EXPECT_EQ(l->item(2)->text().mid(44), QStringLiteral("         7,250               "));
    EXPECT_EQ(memorizzati(QStringLiteral("Schede di Lavorazione"), QStringLiteral("Codice Scheda"), QStringLiteral("CICLO")), ciclo);
    digita(s->txtDesLavorazione, QStringLiteral("CICLO RIVISTO"));
    clicca(s->cmdNuovo);
    EXPECT_EQ(righe(QStringLiteral("Schede di Lavorazione"), QStringLiteral("Codice Scheda"), QStringLiteral("CICLO"),
                    QStringLiteral("Numero Riga"), {QStringLiteral("Descrizione Scheda"), QStringLiteral("ID Lavorazione")}),
              (QStringList{QStringLiteral("0:CICLO RIVISTO|I0"), QStringLiteral("1:<Null>|I1"), QStringLiteral("2:<Null>|I2")}));
    // (The header's empty fields are written as the save writes them.)
    const QStringList passi = memorizzati(QStringLiteral("Schede di Lavorazione"), QStringLiteral("Codice Scheda"), QStringLiteral("CICLO"));
    ASSERT_EQ(passi.size(), 3);
    // Rows 1 and 2 must match the snapshot to the last digit, the quantity that could not be shown
    // included. Row 0 received the new description, so only its end is checked.
    EXPECT_EQ(passi.mid(1), ciclo.mid(1));
    EXPECT_TRUE(passi[0].endsWith(QStringLiteral("|BIG|I0|2"))) << passi[0].toStdString();
    s->Unload();

    // A line changed by the user writes what it was given.
    f = centri(QStringLiteral("BIG"));
    l = lista(f, "lstCentro");
    // The handler is called directly, so the line is made both current and selected beforehand, as
    // a click would leave it.
    l->setCurrentRow(1);
    l->item(1)->setSelected(true);
    f->lista_DblClick();
    // The entry field is filled with the blank of the line, not with a shortened number that could
    // be saved by mistake.
    EXPECT_TRUE(f->txtCostoCentro->Text().trimmed().isEmpty());
    digita(f->txtCostoCentro->txtValuta(), QStringLiteral("12"));
    // cmdVar puts the entry fields over the line brought back. That line now counts as changed, so
    // the save writes 12 instead of keeping the stored cost.
    clicca(f->cmdVar);
    clicca(f->cmdNuovo);
    EXPECT_EQ(righe(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), QStringLiteral("BIG"),
                    QStringLiteral("Numero Lavorazione"), {QStringLiteral("ID Lavorazione"), QStringLiteral("Costo Lavorazione")}),
              (QStringList{QStringLiteral("0:I0|10,5"), QStringLiteral("1:I1|12"), QStringLiteral("2:I2|7,25")}));
}

// The test data hold ASSEMB as the first centre and IMBALL as the last. The beeps are counted over
// the whole test: the total of 2 after the second refused step shows that the step from IMBALL to
// ASSEMB made no sound.
TEST_F(CentriSchede, SteppingPastEitherEndBeepsAndKeepsTheGroup)
{
    frmCentriLavoro *f = centri(QStringLiteral("IMBALL"));
    ASSERT_EQ(lista(f, "lstCentro")->count(), 2);
    prompter.clear();
    clicca(f->cmdSuc);
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(f->txtCodCentro->text(), QStringLiteral("IMBALL"));
    clicca(f->cmdPre);
    EXPECT_EQ(f->txtCodCentro->text(), QStringLiteral("ASSEMB"));
    EXPECT_EQ(lista(f, "lstCentro")->count(), 3);
    EXPECT_EQ(f->txtDesCentro->text(), QStringLiteral("REPARTO ASSEMBLAGGIO"));
    clicca(f->cmdPre);
    EXPECT_EQ(prompter.beeps, 2);
    EXPECT_EQ(f->txtCodCentro->text(), QStringLiteral("ASSEMB"));
    clicca(f->cmdSuc);
    EXPECT_EQ(f->txtCodCentro->text(), QStringLiteral("IMBALL"));
}

TEST_F(CentriSchede, AStepWhoseCentreLineWasDeletedLoadsBlankAndSavesUnchanged)
{
    // Leaves step 1 of the cycle QEM01 pointing to a centre line that no longer exists.
    esegui(QStringLiteral("DELETE FROM [Centri di Lavoro] WHERE [Codice Centro] = 'ASSEMB' AND [ID Lavorazione] = 'CB'"));
    auto *f = apri<frmSchedeLavorazione>(QStringLiteral("frmSchedeLavorazione"));
    digita(f->txtCodLavorazione, QStringLiteral("QEM01"));
    esci(f->txtCodLavorazione);
    QListWidget *l = lista(f, "lstLavorazione");
    ASSERT_EQ(l->count(), 4);
    EXPECT_EQ(l->item(0)->text(),
              QStringLiteral("ASSEMB REPARTO ASSEMBLAGGIO           OR MO         28,000          0,500"));
    // What the step stores itself is still shown: centre, ID and quantity. The description and the
    // cost are read from the centre's line, so they are blank.
    EXPECT_EQ(l->item(1)->text(),
              QStringLiteral("ASSEMB                                   CB                         0,750"));
    EXPECT_EQ(f->txtDataCreazione->text(), QStringLiteral("11/11/2024"));
    // A date that is Null in the table shows as the empty mask, and the save must write it back as
    // Null, not as a date.
    EXPECT_EQ(f->txtDataFineValidità->displayText(), QStringLiteral("__/__/____"));
    digita(f->txtDesLavorazione, QStringLiteral("CICLO RIVISTO"));
    clicca(f->cmdNuovo);
    // Step 1 keeps its centre and its ID, CB, though they lead nowhere now: the save does not drop
    // or blank a step it cannot resolve.
    EXPECT_EQ(righe(QStringLiteral("Schede di Lavorazione"), QStringLiteral("Codice Scheda"), QStringLiteral("QEM01"),
                    QStringLiteral("Numero Riga"),
                    {QStringLiteral("Descrizione Scheda"), QStringLiteral("Codice Centro"), QStringLiteral("ID Lavorazione"),
                     QStringLiteral("Quantità"), QStringLiteral("Fine validità")}),
              (QStringList{QStringLiteral("0:CICLO RIVISTO|ASSEMB|MO|0,5|<Null>"), QStringLiteral("1:<Null>|ASSEMB|CB|0,75|<Null>"),
                           QStringLiteral("2:<Null>|ASSEMB|CO|0,25|<Null>"), QStringLiteral("3:<Null>|IMBALL|IM|0,1|<Null>")}));
}

TEST_F(CentriSchede, AStepTakesItsCentreAndCostFromTheCentreLine)
{
    auto *f = apri<frmSchedeLavorazione>(QStringLiteral("frmSchedeLavorazione"));
    digita(f->txtCodLavorazione, QStringLiteral("NUOVA"));
    esci(f->txtCodLavorazione);
    digita(f->txtCodCentro, QStringLiteral("assemb"));
    esci(f->txtCodCentro);
    EXPECT_EQ(f->txtDesCentro->text(), QStringLiteral("REPARTO ASSEMBLAGGIO"));
    // The ID is looked up within the centre typed before it, again without regard to capitals, and
    // the cost of that line, 35, is brought in.
    digita(f->txtIDLavorazione, QStringLiteral("co"));
    esci(f->txtIDLavorazione);
    EXPECT_EQ(f->txtCostoLavorazione->text(), QStringLiteral("35,000"));
    prompter.clear();
    digita(f->txtIDLavorazione, QStringLiteral("ZZ"));
    esci(f->txtIDLavorazione);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Non in archivio.")});
    // The 35,000 of the ID found before must go, or the unknown ID would keep a cost that belongs
    // to another line.
    EXPECT_TRUE(f->txtCostoLavorazione->text().isEmpty());
    // The wrong ID is emptied and the prompts cleared first, so that the only message left to
    // compare is the one about the centre.
    digita(f->txtIDLavorazione, QString());
    prompter.clear();
    digita(f->txtCodCentro, QStringLiteral("NOCEN"));
    esci(f->txtCodCentro);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Codice non in archivio!")});
}

// A line typed in the entry fields and not inserted is never dropped without
// a word: the save puts it into the list first (over the line it was brought
// back from, when that one was changed), the closing and the steps ask; one
// the line's checks refuse stops the save; a line only brought back asks
// nothing.
TEST_F(CentriSchede, ALineTypedWithoutInsIsSavedOrAskedFor)
{
    const QString domanda = QStringLiteral("I dati sono stati modificati.\rVuoi salvare?");
    // The rows every case starts from; the statements at the end of the loop bring them back.
    const QStringList stored{QStringLiteral("0:IM|REPARTO IMBALLAGGIO|22"), QStringLiteral("1:ET|REPARTO IMBALLAGGIO|20")};
    // Fills the entry fields and stops there: cmdIns is not pressed, which is the situation under
    // test.
    const auto nuova = [](frmCentriLavoro *f, const QString &id) {
        digita(f->txtNumCentro, id);
        digita(f->txtTipoCentro, QStringLiteral("Pallet"));
        digita(f->txtCostoCentro->txtValuta(), QStringLiteral("15"));
    };
    // Real mouse events on the viewport, whose coordinates visualItemRect uses: a click to select
    // the line, then the double click that brings it back.
    const auto richiama = [](frmCentriLavoro *f, int riga) {
        QListWidget *l = lista(f, "lstCentro");
        const QPoint p = l->visualItemRect(l->item(riga)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
    };
    // digitata leaves a line in the entry fields and via is the way out of it. domande lists the
    // prompts expected meanwhile, and salvate the rows of IMBALL afterwards.
    const struct {
        const char *modo;
        std::function<void(frmCentriLavoro *)> digitata, via;
        QList<int> risposte;
        QStringList domande, salvate;
    } casi[] = {
        {"Salva", [&](frmCentriLavoro *f) { nuova(f, QStringLiteral("PA")); }, [](frmCentriLavoro *f) { clicca(f->cmdNuovo); }, {}, {},
         stored + QStringList{QStringLiteral("2:PA|REPARTO IMBALLAGGIO|15")}},
        {"a line brought back and changed, Salva",
         [&](frmCentriLavoro *f) {
             // Row 1 is brought back and its cost changed. The save must put it over its own line,
             // giving 25 in row 1, and not add a third row.
             richiama(f, 1);
             digita(f->txtCostoCentro->txtValuta(), QStringLiteral("25"));
         },
         [](frmCentriLavoro *f) { clicca(f->cmdNuovo); }, {}, {},
         {stored[0], QStringLiteral("1:ET|REPARTO IMBALLAGGIO|25")}},
        {"closing, Sì", [&](frmCentriLavoro *f) { nuova(f, QStringLiteral("PA")); }, [](frmCentriLavoro *f) { f->Unload(); },
         {forms::vbYes}, {domanda}, stored + QStringList{QStringLiteral("2:PA|REPARTO IMBALLAGGIO|15")}},
        {"closing, No", [&](frmCentriLavoro *f) { nuova(f, QStringLiteral("PA")); }, [](frmCentriLavoro *f) { f->Unload(); },
         {forms::vbNo}, {domanda}, stored},
        {"the previous centre, Sì", [&](frmCentriLavoro *f) { nuova(f, QStringLiteral("PA")); },
         [](frmCentriLavoro *f) {
             clicca(f->cmdPre);
             EXPECT_EQ(f->txtCodCentro->text(), QStringLiteral("ASSEMB"));
         },
         {forms::vbYes}, {domanda}, stored + QStringList{QStringLiteral("2:PA|REPARTO IMBALLAGGIO|15")}},
        {"an ID already used, Salva", [&](frmCentriLavoro *f) { nuova(f, QStringLiteral("IM")); },
         [](frmCentriLavoro *f) {
             clicca(f->cmdNuovo);
             // The refusal is the only prompt, and neither the list nor the typed line is lost, so
             // the user can correct the ID.
             EXPECT_EQ(f->txtNumCentro->text(), QStringLiteral("IM")) << "the line stays typed";
         },
         {}, {QStringLiteral("ID già utilizzato.")}, stored},
        {"a line only brought back, closing", [&](frmCentriLavoro *f) { richiama(f, 0); }, [](frmCentriLavoro *f) { f->Unload(); }, {},
         {}, stored},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.modo);
        frmCentriLavoro *f = centri(QStringLiteral("IMBALL"));
        ASSERT_EQ(lista(f, "lstCentro")->count(), 2);
        c.digitata(f);
        EXPECT_EQ(Domande(prompter, c.risposte, [&] { c.via(f); }), c.domande);
        // Read before the clean-up below, so that it shows what the way out itself stored.
        EXPECT_EQ(centro(QStringLiteral("IMBALL")), c.salvate);
        // A window still open closes without saving: the line typed given up.
        if (forms::Forms().contains(f)) {
            // The cases that end with Unload have closed the window already, so f is only looked
            // up among the open ones before it is used. Both steps are needed: a line left in the
            // entry fields makes the closing ask, just as a change does.
            f->txtNumCentro->clear();
            f->setModificato(false);
            EXPECT_TRUE(f->Unload());
        }
        // Removes the row PA that some cases add and puts back the cost of 20 that one changes to
        // 25; the next case asserts two lines and compares with stored.
        esegui(QStringLiteral("DELETE FROM [Centri di Lavoro] WHERE [Codice Centro] = 'IMBALL' AND [Numero Lavorazione] > 1"));
        esegui(QStringLiteral("UPDATE [Centri di Lavoro] SET [Costo Lavorazione] = 20 WHERE [Codice Centro] = 'IMBALL' AND "
                              "[Numero Lavorazione] = 1"));
    }
}

// A line brought back from one centre and changed, then given up at the step
// to another centre whose list holds the very same line in the same place:
// the step empties the entry fields, so the save there writes that centre as
// it was loaded, and the line typed for the first centre nowhere.
TEST_F(CentriSchede, ALineBroughtBackIsNeverPutOverAnotherCentresLineInItsPlace)
{
    // GEMELL comes between ASSEMB and IMBALL in the order of the codes, so one step back from
    // IMBALL lands on it. Its lines are copied from IMBALL and differ only in the centre's code.
    esegui(QStringLiteral("INSERT INTO [Centri di Lavoro] ([Codice Centro], [Numero Lavorazione], [Descrizione Centro], "
                          "[Unità di Misura], [ID Lavorazione], [Tipo Lavorazione], [Costo Lavorazione], [Quantità Lavorazione]) "
                          "SELECT 'GEMELL', [Numero Lavorazione], [Descrizione Centro], [Unità di Misura], [ID Lavorazione], "
                          "[Tipo Lavorazione], [Costo Lavorazione], [Quantità Lavorazione] FROM [Centri di Lavoro] "
                          "WHERE [Codice Centro] = 'IMBALL'"));
    const QStringList gemello = centro(QStringLiteral("GEMELL"));
    ASSERT_EQ(gemello.size(), 2);
    frmCentriLavoro *f = centri(QStringLiteral("IMBALL"));
    QListWidget *l = lista(f, "lstCentro");
    const QString riga1 = l->item(1)->text();
    const QPoint p = l->visualItemRect(l->item(1)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
    digita(f->txtCostoCentro->txtValuta(), QStringLiteral("25"));
    Domande(prompter, {forms::vbNo}, [&] { clicca(f->cmdPre); });
    ASSERT_EQ(f->txtCodCentro->text(), QStringLiteral("GEMELL"));
    // The premise of the test: text and position are equal in the two centres, so neither could
    // tell the window that the line brought back belonged to the other.
    ASSERT_EQ(l->item(1)->text(), riga1) << "the same line in the same place";
    EXPECT_TRUE(f->txtNumCentro->text().isEmpty());
    // No question and no refusal: with the entry fields empty, the save has no pending line to put
    // into the list.
    EXPECT_EQ(Domande(prompter, {}, [&] { clicca(f->cmdNuovo); }), QStringList{});
    EXPECT_EQ(centro(QStringLiteral("GEMELL")), gemello);
    // The 25 given up with the answer No did not reach its own centre either; the stored cost is
    // still 20.
    EXPECT_EQ(centro(QStringLiteral("IMBALL")).value(1), QStringLiteral("1:ET|REPARTO IMBALLAGGIO|20"));
    f->txtNumCentro->clear();
    f->setModificato(false);
    EXPECT_TRUE(f->Unload());
}
