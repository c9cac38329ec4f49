// The bill-of-materials registry driven as a user drives it: rows inserted
// before the selected one or at the end, the lists and their codes, a loop
// through the bill refused, a price list no longer there, quantities and
// mark-ups, the save replacing the bill, closing after a refused save, the
// duplication dialog.
#include "fixture.h"
#include "BoxNumerico.h"
#include "CampiComponente.h"
#include "RigheLista.h"
#include "frmDistinteBasi.h"
#include "frmDuplicaDistinta.h"
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace bom;

namespace {

class Registro : public DibaTest {
protected:
    frmDistinteBasi *distinta(const QString &codice)
    {
        auto *f = apri<frmDistinteBasi>(QStringLiteral("frmDistinteBasi"));
        digita(f->txtCodiceDistinta, codice);
        esci(f->txtCodiceDistinta);
        return f;
    }
    static QListWidget *lista(frmDistinteBasi *f) { return f->findChild<QListWidget *>(QStringLiteral("lstDiba")); }
    static QStringList codici(frmDistinteBasi *f)
    {
        QStringList c;
        for (const QString &l : f->Righe())
            c << LeggiRigaDistinta(l).componente;
        return c;
    }
    static void componente(frmDistinteBasi *f, const QString &codice, const QString &quantita)
    {
        digita(f->componente->txtCodComponente, codice);
        esci(f->componente->txtCodComponente);
        f->componente->txtQuantità->setText(quantita);
    }
    QStringList stored(const QString &codice)
    {
        return righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), codice, QStringLiteral("Numero Riga"),
                     {QStringLiteral("Codice componente"), QStringLiteral("Quantità"), QStringLiteral("Codice scheda lavorazione")});
    }
};

} // namespace

TEST_F(Registro, ABillLoadsItsRowsAsLinesOfSeventySixCharacters)
{
    frmDistinteBasi *f = distinta(QStringLiteral("qe-mono-01"));
    EXPECT_EQ(f->txtCodiceDistinta->text(), QStringLiteral("QE-MONO-01"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    ASSERT_EQ(lista(f)->count(), 6);
    EXPECT_EQ(lista(f)->item(3)->text(),
              QStringLiteral("FS17-1X15     ") + LeggiRigaDistinta(lista(f)->item(3)->text()).descrizione.leftJustified(30) +
                  QStringLiteral(" MT          1,500  0,000 M  S N"));
    EXPECT_EQ(lista(f)->item(0)->text().size(), 76);
    EXPECT_EQ(f->txtCodiceSchedaLav->text(), QStringLiteral("QEM01"));
    EXPECT_EQ(f->txtDescrizioneSchedaLav->text(), QStringLiteral("CICLO QUADRETTO MONOFASE"));
    EXPECT_TRUE(f->cmdCancella->isEnabled());
    EXPECT_FALSE(f->Modificato());
}

TEST_F(Registro, ACodeThatIsNoArticleBeepsAndLoadsNothing)
{
    for (const QString &codice : {QStringLiteral("NONESISTE"), QStringLiteral("-D"), QStringLiteral("-M")}) {
        prompter.clear();
        auto *f = distinta(codice);
        EXPECT_EQ(prompter.beeps, 1) << qPrintable(codice);
        EXPECT_NE(f->Tag(), QStringLiteral("DATI"));
        EXPECT_EQ(lista(f)->count(), 0);
        f->Unload();
    }
}

TEST_F(Registro, InsertGoesBeforeTheSelectedRowOrAtTheEnd)
{
    frmDistinteBasi *f = distinta(QStringLiteral("QE-MONO-01"));
    lista(f)->takeItem(5);   // five rows
    lista(f)->setCurrentRow(1);
    componente(f, QStringLiteral("CASS-503"), QStringLiteral("2"));
    clicca(f->cmdIns);
    EXPECT_EQ(codici(f), (QStringList{"CENTR-8M", "CASS-503", "MT-C16-1P", "DIFF-2P25", "FS17-1X15", "CAVO-SP3M"}));
    EXPECT_EQ(lista(f)->currentRow(), 1);
    EXPECT_TRUE(f->componente->txtCodComponente->text().isEmpty());
    lista(f)->setCurrentRow(5);
    componente(f, QStringLiteral("FARLED30"), QStringLiteral("1"));
    clicca(f->cmdIns);
    EXPECT_EQ(codici(f).last(), QStringLiteral("FARLED30"));
    EXPECT_EQ(codici(f).size(), 7);
    EXPECT_TRUE(f->Modificato());
    // Saved: the bill replaced, the header kept on row 1.
    clicca(f->cmdNuovo);
    const QStringList s = stored(QStringLiteral("QE-MONO-01"));
    ASSERT_EQ(s.size(), 7);
    EXPECT_EQ(s[0], QStringLiteral("1:CENTR-8M|1|QEM01"));
    EXPECT_EQ(s[1], QStringLiteral("2:CASS-503|2|<Null>"));
    EXPECT_EQ(s[6], QStringLiteral("7:FARLED30|1|<Null>"));
}

TEST_F(Registro, QuantityAndMarkUpAreChecked)
{
    frmDistinteBasi *f = distinta(QStringLiteral("QE-MONO-01"));
    for (const QString &q : {QStringLiteral("0"), QStringLiteral("-1"), QString()}) {
        prompter.clear();
        componente(f, QStringLiteral("CASS-503"), q);
        clicca(f->cmdIns);
        EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Campo obbligatorio.")});
        lista(f)->setCurrentRow(0);
        prompter.clear();
        clicca(f->cmdVar);
        EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Campo obbligatorio!")});
    }
    EXPECT_EQ(lista(f)->count(), 6);
    struct Caso {
        QString ricarico, messaggio, titolo;
    };
    for (const Caso &c : {Caso{"99,99", "", ""}, Caso{"100", "Valore errato.", ""},
                          Caso{"501", "VALORE ERRATO!", "DISTINTE BASI - Percentuale ricarico "},
                          Caso{"-1", "VALORE ERRATO!", "DISTINTE BASI - Percentuale ricarico "}}) {
        prompter.clear();
        digita(f->componente->txtPercentualeRicarico, c.ricarico);
        esci(f->componente->txtPercentualeRicarico);
        EXPECT_EQ(prompter.prompts().join(u'|'), c.messaggio) << qPrintable(c.ricarico);
        if (!c.titolo.isEmpty()) {
            EXPECT_EQ(prompter.shown[0].title, c.titolo);
        }
    }
}

TEST_F(Registro, AComponentThatWouldMakeALoopIsRefused)
{
    // QE-MONO-01 holds CAVO-SP3M: the cable cannot hold the box, nor itself.
    frmDistinteBasi *f = distinta(QStringLiteral("CAVO-SP3M"));
    for (const QString &c : {QStringLiteral("QE-MONO-01"), QStringLiteral("CAVO-SP3M")}) {
        prompter.clear();
        componente(f, c, QStringLiteral("1"));
        EXPECT_EQ(prompter.prompts(),
                  QStringList{QStringLiteral("Impossibile inserire come componente una variante della stessa distinta!")});
        EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Distinte basi - Codice componente"));
        clicca(f->cmdIns);
        EXPECT_EQ(lista(f)->count(), 2);
        lista(f)->setCurrentRow(0);
        clicca(f->cmdVar);
        EXPECT_EQ(codici(f).first(), QStringLiteral("FROR3G15"));
    }
    // "-D" passes unchecked.
    prompter.clear();
    componente(f, QStringLiteral("-D"), QStringLiteral("1"));
    clicca(f->cmdIns);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(codici(f).first(), QStringLiteral("-D"));   // before the selected row
}

TEST_F(Registro, TheThreeListsMapCodesToEntriesBothWays)
{
    const QStringList voci = VociValorizzazione();
    EXPECT_EQ(voci, (QStringList{"Costo standard", "Ultimo costo acq.", "Prezzo medio", "Costo fornitore primario", "Prz Listino 01",
                                 "Prz Listino 02", "Prz Listino 03"}));
    for (int i = 0; i < voci.size(); ++i)
        EXPECT_EQ(IndiceValorizzazione(voci, CodiceValorizzazione(voci, i)), i);
    EXPECT_EQ(IndiceValorizzazione(voci, QStringLiteral("77")), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(IndiceScarico(CodiceScarico(i)), i);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(IndiceSfrido(CodiceSfrido(i)), i);
    EXPECT_EQ(CodiceScarico(2), QStringLiteral("0"));
    // The line carries the codes the lists gave.
    const RigaDistinta r{"CASS-503", "Scatola", "NR", "2,000", "5,00", "02", "0", "S"};
    const QString l = ComponiRigaDistinta(r).value_or(QString());
    EXPECT_EQ(l.size(), 76);
    const RigaDistinta letta = LeggiRigaDistinta(l);
    EXPECT_EQ(QStringList({letta.componente, letta.um, letta.quantita, letta.ricarico, letta.valorizzazione, letta.scarico, letta.sfrido}),
              QStringList({"CASS-503", "NR", "2,000", "5,00", "02", "0", "S"}));
}

TEST_F(Registro, APriceListNoLongerThereWarnsOnDoubleClick)
{
    esegui(QStringLiteral("UPDATE [Distinte basi] SET [Tipo valorizzazione] = '77' WHERE [Codice distinta] = 'KIT-LUCE-GI' "
                          "AND [Numero Riga] = 3"));
    frmDistinteBasi *f = distinta(QStringLiteral("KIT-LUCE-GI"));
    f->componente->cmbTipoValorizzazione->setCurrentIndex(2);
    lista(f)->setCurrentRow(2);
    prompter.clear();
    f->lista_DblClick();
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Listino 77\r\rCodice listino non piu' in archivio!")});
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("DISTINTE BASI - Numero listino"));
    EXPECT_EQ(f->componente->cmbTipoValorizzazione->currentIndex(), 2);
    EXPECT_EQ(f->componente->txtCodComponente->text(), QStringLiteral("CASS-503"));
    // A row of list 01 selects its entry.
    lista(f)->setCurrentRow(0);
    f->lista_DblClick();
    EXPECT_EQ(f->componente->cmbTipoValorizzazione->currentText(), QStringLiteral("Costo standard"));
}

// KIT-LUCE-GI's row 2 (CAVO-SP3M) is valued at its last cost, article only,
// scrap: brought back, its code left by Tab, changed and saved, it keeps
// them; another article typed in its code sets the lists on their first
// entries.
TEST_F(Registro, ARowBroughtBackKeepsItsTypesThroughItsCodeUntilAnotherArticle)
{
    esegui(QStringLiteral("UPDATE [Distinte basi] SET [Tipo valorizzazione] = 'U', [Sfrido] = 'S' "
                          "WHERE [Codice distinta] = 'KIT-LUCE-GI' AND [Numero Riga] = 2"));
    frmDistinteBasi *f = distinta(QStringLiteral("KIT-LUCE-GI"));
    lista(f)->setCurrentRow(1);
    f->lista_DblClick();
    f->componente->txtCodComponente->setFocus();
    esci(f->componente->txtCodComponente);
    EXPECT_EQ(f->componente->cmbTipoValorizzazione->currentText(), QStringLiteral("Ultimo costo acq."));
    clicca(f->cmdVar);
    clicca(f->cmdNuovo);
    EXPECT_EQ(righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("KIT-LUCE-GI"),
                    QStringLiteral("Numero Riga"),
                    {QStringLiteral("Codice componente"), QStringLiteral("Tipo valorizzazione"), QStringLiteral("Tipo scarico"),
                     QStringLiteral("Sfrido")})
                  .value(1),
              QStringLiteral("2:CAVO-SP3M|U|N|S"));

    f = distinta(QStringLiteral("KIT-LUCE-GI"));
    lista(f)->setCurrentRow(1);
    f->lista_DblClick();
    digita(f->componente->txtCodComponente, QStringLiteral("FARLED30"));
    esci(f->componente->txtCodComponente);
    EXPECT_EQ(QStringList({f->componente->cmbTipoValorizzazione->currentText(), f->componente->cmbTipoScarico->currentText(),
                           f->componente->cmbSfrido->currentText()}),
              QStringList({"Costo standard", "Articolo e comp.", "No"}));
}

// KIT-LUCE-GI's row 2 (CAVO-SP3M, article only) brought back: SPINA-16A
// typed and left sets the lists on their first entries, CAVO-SP3M typed
// again brings back the row's own types, and Var keeps them; once the row
// is put back, the code of another row typed anew starts from the first
// entries.
TEST_F(Registro, ARowBackOnItsOwnArticleTakesItsTypesAgain)
{
    esegui(QStringLiteral("UPDATE [Distinte basi] SET [Tipo valorizzazione] = 'U', [Sfrido] = 'S' "
                          "WHERE [Codice distinta] = 'KIT-LUCE-GI' AND [Numero Riga] = 2"));
    frmDistinteBasi *f = distinta(QStringLiteral("KIT-LUCE-GI"));
    const auto liste = [f] {
        return QStringList({f->componente->cmbTipoValorizzazione->currentText(), f->componente->cmbTipoScarico->currentText(),
                            f->componente->cmbSfrido->currentText()});
    };
    lista(f)->setCurrentRow(1);
    f->lista_DblClick();
    digita(f->componente->txtCodComponente, QStringLiteral("SPINA-16A"));
    esci(f->componente->txtCodComponente);
    EXPECT_EQ(liste(), QStringList({"Costo standard", "Articolo e comp.", "No"}));
    digita(f->componente->txtCodComponente, QStringLiteral("CAVO-SP3M"));
    esci(f->componente->txtCodComponente);
    EXPECT_EQ(liste(), QStringList({"Ultimo costo acq.", "Solo articolo", "Si"}));
    clicca(f->cmdVar);
    EXPECT_EQ(LeggiRigaDistinta(lista(f)->item(1)->text()).valorizzazione, QStringLiteral("U"));
    EXPECT_EQ(LeggiRigaDistinta(lista(f)->item(1)->text()).scarico, QStringLiteral("N"));
    EXPECT_EQ(LeggiRigaDistinta(lista(f)->item(1)->text()).sfrido, QStringLiteral("S"));

    digita(f->componente->txtCodComponente, QStringLiteral("CAVO-SP3M"));
    esci(f->componente->txtCodComponente);
    EXPECT_EQ(liste(), QStringList({"Costo standard", "Articolo e comp.", "No"}));
}

TEST_F(Registro, ClosingAfterARefusedSaveStaysOpen)
{
    frmDistinteBasi *f = distinta(QStringLiteral("QE-MONO-01"));
    lista(f)->setCurrentRow(5);
    clicca(f->cmdCanc);
    // Another station loaded the bill since.
    esegui(QStringLiteral("UPDATE [Distinte basi] SET hwnd = 1, ClientName = 'ALTRA' WHERE [Codice distinta] = 'QE-MONO-01'"));
    prompter.clear();
    prompter.answer(forms::vbYes);   // save?
    prompter.answer(forms::vbNo);    // overwrite the other station's changes?
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(prompter.shown.size(), 2);
    EXPECT_TRUE(forms::Forms().contains(f));
    EXPECT_EQ(stored(QStringLiteral("QE-MONO-01")).size(), 6);
    // An empty list is refused before any question of the stamp.
    while (lista(f)->count())
        delete lista(f)->takeItem(0);
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Devi inserire almeno una RIGA DISTINTA")});
}

// A row's quantity stays as it was stored or typed through any save of the
// bill: whole in its column, without its thousands separators when only
// they take it past the column; a quantity typed that no column holds is
// refused at Ins and at Var.
TEST_F(Registro, AQuantityIsKeptWholeThroughEverySaveOrRefused)
{
    esegui(QStringLiteral("UPDATE [Distinte basi] SET [Quantità] = 9999999999.999 WHERE [Codice distinta] = 'QE-MONO-01' "
                          "AND [Numero Riga] = 2"));
    frmDistinteBasi *f = distinta(QStringLiteral("QE-MONO-01"));
    ASSERT_EQ(lista(f)->count(), 6);
    EXPECT_EQ(lista(f)->item(1)->text().mid(48, 14), QStringLiteral("9999999999,999"));
    struct Caso {
        const char *digitata, *colonna;   // nullptr: refused
        double salvata;
    };
    const Caso casi[] = {{"12345678901", "12345678901", 12345678901}, {"1234567,125", " 1.234.567,125", 1234567.125},
                         {"123456789012345", nullptr, 0}, {"9999999999999,5", nullptr, 0}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.digitata);
        for (bool inserimento : {true, false}) {
            const int prima = lista(f)->count();
            componente(f, QStringLiteral("CASS-503"), QString::fromLatin1(c.digitata));
            lista(f)->setCurrentRow(prima - 1);
            prompter.clear();
            clicca(inserimento ? f->cmdIns : f->cmdVar);
            const QString ultima = lista(f)->item(lista(f)->count() - 1)->text();
            if (!c.colonna) {
                ASSERT_EQ(prompter.shown.size(), 1);
                EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Errore di OVERFLOW!"));
                EXPECT_EQ(prompter.shown[0].title, inserimento ? QStringLiteral("Distinte basi - Comando Inserimento")
                                                               : QStringLiteral("Distinte basi"));
                EXPECT_EQ(lista(f)->count(), prima);
                EXPECT_NE(ultima.mid(48, 14).trimmed(), QString::fromLatin1(c.digitata));
                continue;
            }
            EXPECT_EQ(lista(f)->count(), prima + (inserimento ? 1 : 0));
            EXPECT_EQ(ultima.mid(48, 14), QString::fromLatin1(c.colonna).rightJustified(14));
        }
    }
    // The refused row still typed stops the save, told again; its code
    // emptied, the bill saves without it.
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Errore di OVERFLOW!")});
    EXPECT_EQ(stored(QStringLiteral("QE-MONO-01")).size(), 6);
    digita(f->componente->txtCodComponente, QString());
    clicca(f->cmdNuovo);
    const QStringList salvate = stored(QStringLiteral("QE-MONO-01"));
    ASSERT_EQ(salvate.size(), 8);
    EXPECT_EQ(salvate[1].section(u'|', 1, 1), QStringLiteral("9999999999,999"));
    EXPECT_EQ(salvate[6].section(u'|', 1, 1), QStringLiteral("12345678901"));
    EXPECT_EQ(salvate[7].section(u'|', 1, 1), QStringLiteral("1234567,125"));
}

// A bill whose stored quantity or mark-up its line cannot show: the bill
// loads, those columns blank, the user told the record and the field;
// nothing stored changes, and a save of the lines left as they were keeps
// the stored values.
TEST_F(Registro, AValueItsLineCannotShowIsNamedTheRestShownAndKeptOnSave)
{
    esegui(QStringLiteral("UPDATE [Distinte basi] SET [Quantità] = 1234567890123.25 WHERE [Codice distinta] = 'QE-MONO-01' "
                          "AND [Numero Riga] = 2"));
    esegui(QStringLiteral("UPDATE [Distinte basi] SET [Percentuale ricarico] = 1234567 WHERE [Codice distinta] = 'QE-MONO-01' "
                          "AND [Numero Riga] = 4"));
    const QStringList prima = memorizzati(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("QE-MONO-01"));
    prompter.clear();
    frmDistinteBasi *f = distinta(QStringLiteral("QE-MONO-01"));
    ASSERT_EQ(prompter.shown.size(), 1) << prompter.prompts().join(u'|').toStdString();
    EXPECT_TRUE(Messaggio(prompter, 0,
                          QStringLiteral("Valori che la riga non puo' mostrare nel record QE-MONO-01 2: Quantità; "
                                         "QE-MONO-01 4: Percentuale ricarico\rLe colonne sono lasciate vuote: salvando, "
                                         "una riga non variata mantiene i valori memorizzati."),
                          forms::vbExclamation, QStringLiteral("Distinte basi")));
    ASSERT_EQ(lista(f)->count(), 6);
    const RigaDistinta quantita = LeggiRigaDistinta(lista(f)->item(1)->text()), ricarico = LeggiRigaDistinta(lista(f)->item(3)->text());
    EXPECT_TRUE(quantita.quantita.isEmpty());
    EXPECT_EQ(quantita.ricarico, QStringLiteral("0,000"));
    EXPECT_EQ(ricarico.quantita, QStringLiteral("1,500"));
    EXPECT_TRUE(ricarico.ricarico.isEmpty());
    EXPECT_EQ(codici(f).size(), 6);
    EXPECT_EQ(f->txtDescrizioneSchedaLav->text(), QStringLiteral("CICLO QUADRETTO MONOFASE"));
    EXPECT_EQ(memorizzati(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("QE-MONO-01")), prima);
    f->setModificato(true);
    clicca(f->cmdNuovo);
    EXPECT_EQ(memorizzati(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("QE-MONO-01")), prima);
}

TEST_F(Registro, DeletingABillRemovesEveryRow)
{
    frmDistinteBasi *f = distinta(QStringLiteral("CAVO-SP3M"));
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_TRUE(stored(QStringLiteral("CAVO-SP3M")).isEmpty());
    EXPECT_TRUE(f->txtCodiceDistinta->isEnabled());
}

TEST_F(Registro, DuplicationRefusesAnExistingBillOrNoArticleAndLoadsTheCopy)
{
    auto *f = apri<frmDistinteBasi>(QStringLiteral("frmDistinteBasi"));
    const auto duplica = [&](const QString &da, const QString &a, bool annulla) {
        forms::QuandoModale(QStringLiteral("frmDuplicaDistinta"), [=](forms::Form *w) {
            auto *d = static_cast<frmDuplicaDistinta *>(w);
            d->txtDaCodiceArticolo->setText(da);
            d->txtACodiceArticolo->setText(a);
            d->cmdOk_Click();
            if (annulla && forms::Forms().contains(w))
                d->cmdAnnulla_Click();
        });
        clicca(f->cmdDuplicaDistinta);
    };
    struct Caso {
        QString a, messaggio;
    };
    for (const Caso &c : {Caso{"QE-MONO-01", "L'articolo scelto come nuova distinta ha già una distinta base, impossibile continuare."},
                          Caso{"NONESISTE", "L'articolo di destinazione è inesistente."}}) {
        prompter.clear();
        duplica(QStringLiteral("CAVO-SP3M"), c.a, true);
        EXPECT_EQ(prompter.prompts(), QStringList{c.messaggio});
    }
    duplica(QStringLiteral("CAVO-SP3M"), QStringLiteral("farled30"), false);
    EXPECT_EQ(f->txtCodiceDistinta->text(), QStringLiteral("FARLED30"));
    EXPECT_EQ(codici(f), (QStringList{"FROR3G15", "SPINA-16A"}));
    EXPECT_EQ(stored(QStringLiteral("FARLED30")).first(), QStringLiteral("1:FROR3G15|3|PROL3M"));
}

// QE-MONO-01 holds CENTR-8M, and CAVO-SP3M, which holds FROR3G15: duplicated
// onto either, its copy would contain itself. Each is refused after the
// dialog with the component's message under the window's caption, nothing
// is written and nothing is loaded; onto CASS-503, which it does not reach,
// it is copied and loaded.
TEST_F(Registro, DuplicationOntoACodeTheSourceReachesIsRefusedAndWritesNothing)
{
    auto *f = apri<frmDistinteBasi>(QStringLiteral("frmDistinteBasi"));
    for (const QString &a : {QStringLiteral("CENTR-8M"), QStringLiteral("FROR3G15")}) {
        SCOPED_TRACE(a.toStdString());
        prompter.clear();
        duplica(f->cmdDuplicaDistinta, QStringLiteral("QE-MONO-01"), a);
        EXPECT_EQ(prompter.prompts(),
                  QStringList{QStringLiteral("Impossibile inserire come componente una variante della stessa distinta!")});
        EXPECT_EQ(prompter.shown.value(0).title, QStringLiteral("Distinte basi"));
        EXPECT_TRUE(stored(a).isEmpty());
        EXPECT_TRUE(f->txtCodiceDistinta->text().isEmpty());
    }
    prompter.clear();
    duplica(f->cmdDuplicaDistinta, QStringLiteral("QE-MONO-01"), QStringLiteral("CASS-503"));
    EXPECT_TRUE(prompter.prompts().isEmpty());
    EXPECT_EQ(f->txtCodiceDistinta->text(), QStringLiteral("CASS-503"));
    EXPECT_EQ(codici(f).value(0), QStringLiteral("CENTR-8M"));
    EXPECT_EQ(stored(QStringLiteral("CASS-503")).size(), 6);
}

// The registry holds CAVO-SP3M; a row of NASTRO-ISO typed in it makes no
// loop when typed, but another station then puts CAVO-SP3M into NASTRO-ISO's
// bill: the save, checking in its own transaction, refuses it with the
// component's message and writes nothing. Rows left as they were loaded are
// not checked again: a loop already on file does not stop a save.
TEST_F(Registro, TheSaveRefusesARowThatMakesALoopAsTheBillsStandWhenItWrites)
{
    frmDistinteBasi *f = distinta(QStringLiteral("CAVO-SP3M"));
    const QStringList prima = stored(QStringLiteral("CAVO-SP3M"));
    componente(f, QStringLiteral("NASTRO-ISO"), QStringLiteral("1"));
    clicca(f->cmdIns);
    ASSERT_EQ(lista(f)->count(), 3);
    riga(QStringLiteral("NASTRO-ISO"), 1, QStringLiteral("CAVO-SP3M"), 1);
    prompter.clear();
    EXPECT_FALSE(f->Salva_Record());
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Impossibile inserire come componente una variante della stessa distinta!")});
    EXPECT_EQ(stored(QStringLiteral("CAVO-SP3M")), prima);
    EXPECT_EQ(lista(f)->currentRow(), 2);

    // Stored as it stands (written behind the checks): the bills are saved unchanged.
    riga(QStringLiteral("CAVO-SP3M"), 3, QStringLiteral("NASTRO-ISO"), 1);
    for (const QString &codice : {QStringLiteral("CAVO-SP3M"), QStringLiteral("NASTRO-ISO")}) {
        SCOPED_TRACE(codice.toStdString());
        f->setModificato(false);
        f->Unload();
        f = distinta(codice);
        prompter.clear();
        EXPECT_TRUE(f->Salva_Record());
        EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u'|').toStdString();
    }
}
