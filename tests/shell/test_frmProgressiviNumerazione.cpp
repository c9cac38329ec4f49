// The numbering progressives window on the demonstration company, driven by
// keys and clicks: key and data mode, saving, the blank series, Null dates,
// deleting, restoring, walking the records, and New on an empty window.
#include "fixture.h"
#include "frmKestro.h"
#include "frmProgressiviNumerazione.h"
#include "modRete.h"
#include <QPushButton>
#include <QRadioButton>

using FunzioniComuni::Contesto;

namespace {

struct Progressivo {
    bool trovato = false;
    qint64 numero = 0;
    dao::Variant data;
    qint64 hwnd = 0;
};

class Progressivi : public ShellTest {
protected:
    Progressivi()
    {
        apriDemo();
        principale.show();
        f = new frmProgressiviNumerazione;
        f->Show();
        QApplication::processEvents();
    }
    ~Progressivi() override
    {
        if (f)
            f->Unload();
        QApplication::processEvents();
    }
    static Progressivo leggi(const QString &tipo, const QString &serie)
    {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT * FROM [Numerazione Progressiva] WHERE [Tipo di Documento] = ? AND Serie = ?"), 0, 0, {tipo, serie});
        Progressivo p;
        if (!rs.Eof()) {
            p.trovato = true;
            p.numero = rs(QStringLiteral("Numero Documento")).Value().toLongLong();
            p.data = rs(QStringLiteral("Data Documento")).Value();
            p.hwnd = rs(QStringLiteral("hwnd")).Value().toLongLong();
        }
        rs.Close();
        return p;
    }
    // Chooses the document and series and enters the number field, as the user does.
    void carica(int tipo, const QString &serie)
    {
        QTest::mouseClick(f->optTipoDoc[tipo], Qt::LeftButton, {}, QPoint(6, f->optTipoDoc[tipo]->height() / 2));
        digita(f->txtSerie, serie);
        f->txtNumeroDoc->setFocus();
        QApplication::processEvents();
    }

    frmKestro principale;
    QPointer<frmProgressiviNumerazione> f;
};

} // namespace

TEST_F(Progressivi, AProgressiveIsLoadedInDataModeAndWrittenByNew)
{
    EXPECT_TRUE(f->optTipoDoc[0]->isChecked());
    EXPECT_EQ(f->txtDataDoc->displayText(), QStringLiteral("__/__/____"));
    carica(0, QString());
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    for (QRadioButton *o : f->optTipoDoc)
        EXPECT_FALSE(o->isEnabled());
    EXPECT_FALSE(f->txtSerie->isEnabled());
    EXPECT_EQ(f->txtSerie->text(), QStringLiteral(" "));          // the blank series
    EXPECT_EQ(f->txtNumeroDoc->text(), QStringLiteral("0"));
    EXPECT_EQ(f->txtDataDoc->displayText(), QStringLiteral("__/__/____"));   // a Null date
    EXPECT_TRUE(f->cmdRipristina->isEnabled());
    EXPECT_EQ(principale.Pannello(1), QStringLiteral(" Digitare il numero ultimo documento emesso"));
    EXPECT_EQ(leggi(QStringLiteral("DT"), QString()).hwnd, f->hWnd());          // stamped as it was shown

    digita(f->txtNumeroDoc, QStringLiteral("12a3"));                 // digits only
    digita(f->txtDataDoc, QStringLiteral("01032025"));
    clicca(f->cmdNuovo);
    Progressivo p = leggi(QStringLiteral("DT"), QString());
    EXPECT_EQ(p.numero, 123);
    EXPECT_EQ(p.data.toDate(), QDate(2025, 3, 1));
    // Cleared, back in key mode.
    EXPECT_EQ(f->Tag(), QString());
    EXPECT_TRUE(f->optTipoDoc[0]->isChecked());
    EXPECT_TRUE(f->optTipoDoc[2]->isEnabled());
    EXPECT_TRUE(f->txtSerie->isEnabled());
    EXPECT_TRUE(f->txtNumeroDoc->text().isEmpty());
    EXPECT_FALSE(f->cmdRipristina->isEnabled());
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();

    // A series letter is made upper case; a new series is added, its empty date kept Null.
    carica(1, QStringLiteral("a"));
    EXPECT_EQ(f->txtSerie->text(), QStringLiteral("A"));
    EXPECT_TRUE(f->cmdRipristina->isEnabled());
    clicca(f->cmdNuovo);
    carica(2, QStringLiteral("b"));
    EXPECT_FALSE(f->cmdCancella->isEnabled());                      // nothing to delete yet
    digita(f->txtNumeroDoc, QStringLiteral("7"));
    clicca(f->cmdNuovo);
    p = leggi(QStringLiteral("OF"), QStringLiteral("B"));
    ASSERT_TRUE(p.trovato);
    EXPECT_EQ(p.numero, 7);
    EXPECT_TRUE(p.data.isNull());
    // Loaded again: the Null date shows empty and is written back Null.
    carica(2, QStringLiteral("B"));
    EXPECT_EQ(f->txtDataDoc->displayText(), QStringLiteral("__/__/____"));
    digita(f->txtNumeroDoc, QStringLiteral("8"));
    clicca(f->cmdNuovo);
    p = leggi(QStringLiteral("OF"), QStringLiteral("B"));
    EXPECT_EQ(p.numero, 8);
    EXPECT_TRUE(p.data.isNull());
}

TEST_F(Progressivi, NewWithNothingLoadedWritesNothing)
{
    Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Numerazione Progressiva] SET [Numero Documento] = 41 WHERE [Tipo di Documento] = 'DT'"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Campo obbligatorio o valore errato!")});
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Progressivi numerazione"));
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(leggi(QStringLiteral("DT"), QString()).numero, 41);
    QApplication::processEvents();
    EXPECT_TRUE(f->txtNumeroDoc->hasFocus());
}

TEST_F(Progressivi, AnotherWindowsChangeIsNotOverwrittenUnasked)
{
    carica(1, QString());
    // Another station shows the same progressive meanwhile.
    Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Numerazione Progressiva] SET ClientName = 'ALTRA', [Numero Documento] = 99 "
                                                "WHERE [Tipo di Documento] = 'FI' AND Serie = ''"));
    digita(f->txtNumeroDoc, QStringLiteral("5"));
    prompter.answer(forms::vbNo);
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts().size(), 1);
    EXPECT_EQ(leggi(QStringLiteral("FI"), QString()).numero, 99);
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));                     // still on the progressive
    prompter.answer(forms::vbYes);
    clicca(f->cmdNuovo);
    EXPECT_EQ(leggi(QStringLiteral("FI"), QString()).numero, 5);
}

TEST_F(Progressivi, DeletingRestoringAndWalking)
{
    const QString domandaCancella = QStringLiteral("Cancellazione dei dati dall'archivio.\rVuoi cancellare?");
    // Walking in key order: DT, FI, FI A, IC, OF.
    clicca(f->cmdSuc);                                                // an empty number: the last
    EXPECT_TRUE(f->optTipoDoc[2]->isChecked());
    prompter.clear();
    clicca(f->cmdSuc);
    EXPECT_EQ(prompter.beeps, 1);                                     // already the last
    EXPECT_TRUE(f->optTipoDoc[2]->isChecked());
    clicca(f->cmdPre);
    EXPECT_TRUE(f->optTipoDoc[3]->isChecked());
    clicca(f->cmdPre);
    EXPECT_TRUE(f->optTipoDoc[1]->isChecked());
    EXPECT_EQ(f->txtSerie->text(), QStringLiteral("A"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    EXPECT_EQ(f->txtNumeroDoc->text(), QStringLiteral("0"));

    // Deleting the progressive shown, after the question.
    prompter.clear();
    prompter.answer(forms::vbNo);
    clicca(f->cmdCancella);
    EXPECT_TRUE(leggi(QStringLiteral("FI"), QStringLiteral("A")).trovato);
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_EQ(prompter.prompts(), (QStringList{domandaCancella, domandaCancella}));
    EXPECT_FALSE(leggi(QStringLiteral("FI"), QStringLiteral("A")).trovato);
    EXPECT_EQ(f->Tag(), QString());

    // Restoring shows the progressive as stored again; one that has gone meanwhile clears the window.
    carica(3, QString());
    digita(f->txtNumeroDoc, QStringLiteral("3"));
    prompter.clear();
    clicca(f->cmdRipristina);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("I dati sono stati modificati.\rVuoi ripristinare?")});
    EXPECT_EQ(f->txtNumeroDoc->text(), QStringLiteral("0"));
    Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Numerazione Progressiva] WHERE [Tipo di Documento] = 'IC'"));
    clicca(f->cmdRipristina);
    EXPECT_TRUE(f->txtNumeroDoc->text().isEmpty());
    EXPECT_EQ(f->Tag(), QString());
}

// Closing with a number or date changed and not written asks, as the
// registry windows do: No leaves it unwritten, Yes writes it, a missing
// number keeps the window open; a progressive only looked at (the focus
// passing through its fields) closes without a question.
TEST_F(Progressivi, ClosingWithAChangeAsksWhetherToSaveIt)
{
    const QString domanda = QStringLiteral("I dati sono stati modificati.\rVuoi salvare?");
    const auto riapri = [&] {
        f = new frmProgressiviNumerazione;
        f->Show();
        QApplication::processEvents();
    };
    carica(1, QString());
    f->txtDataDoc->setFocus();
    f->txtNumeroDoc->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(f->Unload());
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();

    riapri();
    carica(1, QString());
    digita(f->txtNumeroDoc, QStringLiteral("17"));
    prompter.answer(forms::vbNo);
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(prompter.prompts(), QStringList{domanda});
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Progressivi numerazione"));
    EXPECT_EQ(leggi(QStringLiteral("FI"), QString()).numero, 0);

    riapri();
    carica(1, QString());
    digita(f->txtNumeroDoc, QString());
    prompter.clear();
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(prompter.prompts(), (QStringList{domanda, QStringLiteral("Campo obbligatorio o valore errato!")}));
    ASSERT_TRUE(f);
    digita(f->txtNumeroDoc, QStringLiteral("18"));
    digita(f->txtDataDoc, QStringLiteral("02032025"));
    EXPECT_TRUE(f->Unload());
    const Progressivo p = leggi(QStringLiteral("FI"), QString());
    EXPECT_EQ(p.numero, 18);
    EXPECT_EQ(p.data.toDate(), QDate(2025, 3, 2));
}
