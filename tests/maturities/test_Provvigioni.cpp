// The agents' commissions: the records (the series rule, lines past a gap
// and below 0, the save that keeps what the editor did not load and what the
// statement settled, the delete of the header shown and never of a settled
// line) and the editor driven as the user does.
#include "fixture.h"
#include "FunzioniComuniProvvigioni.h"
#include "LineaProvvigione.h"
#include "Registri.h"
#include "StampaProvvigioni.h"
#include "frmProvvigioni.h"
#include "frmSceltaPagamenti.h"
#include "support/Domande.h"
#include "support/PrompterConAzione.h"
#include "support/ProvvigioniDefinitive.h"
#include "support/StampanteRegistrata.h"
#include <QListWidget>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;
using namespace FunzioniComuni;
using vb::Currency;

namespace {

const QDate kFattura12(2025, 1, 31);

class Provvigioni : public AziendaScadenze {
protected:
    // A header of agent 000003 with lines numbered as given ("L<n>" described).
    static void commissione(long numero, const QVector<int> &righe, const QString &serie = {}, long documento = 50)
    {
        aggiungi(u"Provvigioni Testate"_s, {{u"Numero Provvigione"_s, qint64(numero)},
                                            {u"Codice Agente"_s, u"000003"_s},
                                            {u"Tipo documento"_s, u"F"_s},
                                            {u"Numero Doc"_s, qint64(documento)},
                                            {u"Serie Doc"_s, serie},
                                            {u"Data Documento"_s, QDate(2025, 6, 1)},
                                            {u"Codice Cliente"_s, u"000001"_s}});
        for (int n : righe)
            aggiungi(u"Provvigioni Righe"_s, {{u"Numero Provvigione"_s, qint64(numero)},
                                              {u"Numero Riga"_s, n},
                                              {u"Data Scadenza"_s, QDate(2025, 6, 30)},
                                              {u"imponibile"_s, 100},
                                              {u"Provvigione"_s, 5},
                                              {u"Tipo di Pagamento"_s, u"RB"_s},
                                              {u"Maturata"_s, true},
                                              {u"Stampata"_s, false},
                                              {u"Descrizione"_s, u"L%1"_s.arg(n)}});
    }
    static ChiaveProvvigione chiave50() { return {u"000003"_s, u"F"_s, 50, u""_s, QDate(2025, 6, 1)}; }
    // "<number>:<description>" of the stored lines of a header, in order.
    QStringList righeSalvate(long numero)
    {
        QStringList r;
        dao::Recordset rs = db.OpenRecordset(
            u"SELECT [Numero Riga], Descrizione, Stampata FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ? "
            "ORDER BY [Numero Riga]"_s,
            dao::dbOpenSnapshot, 0, {qint64(numero)});
        for (; !rs.Eof(); rs.MoveNext())
            r << rs(u"Numero Riga"_s).Value().toString() + u':' + rs(u"Descrizione"_s).Value().toString();
        return r;
    }

    frmProvvigioni *apri()
    {
        auto *f = static_cast<frmProvvigioni *>(forms::CreaFinestra(u"frmProvvigioni"_s));
        f->Show();
        QApplication::processEvents();
        return f;
    }
    // The key typed in and the focus on the customer, which loads the record.
    static void chiave(frmProvvigioni *f, const QString &agente, const QString &data, const QString &numero,
                       const QString &serie = {})
    {
        digita(f->txtCodAgente, agente);
        esci(f->txtCodAgente);
        digita(f->txtDataDocumento, data);
        digita(f->txtNumeroDocumento, numero);
        digita(f->txtSerie, serie);
        f->txtCodCliente->setFocus();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    static void seleziona(frmProvvigioni *f, int riga)
    {
        f->lstProvvigioni->setCurrentRow(riga);
        QApplication::processEvents();
    }
    // The lines of a header given the amounts of the examples: taxable
    // 1.000 + 100 and commission 10 + 1 for each number past 0.
    void importiPerNumero(long numero)
    {
        db.Execute(u"UPDATE [Provvigioni Righe] SET imponibile = 1000 + 100 * [Numero Riga], Provvigione = 10 + [Numero Riga] "
                   "WHERE [Numero Provvigione] = ?"_s,
                   dao::dbFailOnError, {qint64(numero)});
    }
    // "<taxable>/<commission>/<settled lines>" of the stored lines of a header.
    QString somme(long numero)
    {
        dao::Recordset rs = db.OpenRecordset(u"SELECT Sum(imponibile) AS I, Sum(Provvigione) AS P, "
                                             "Sum(IIf(Stampata, 1, 0)) AS S FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ?"_s,
                                             dao::dbOpenSnapshot, 0, {qint64(numero)});
        const QString r = rs(u"I"_s).Value().toString() + u'/' + rs(u"P"_s).Value().toString() + u'/' + rs(u"S"_s).Value().toString();
        rs.Close();
        return r;
    }
    // The definitive statement of 2025 for agent 000003; the lines printed.
    static int definitiva() { return StampaDefinitivaProvvigioni(u"000003"_s, 2025); }
    // Commission 7 (lines 0, 3 and 7, matured) loaded in the editor, then
    // settled by the definitive statement while the editor holds it.
    // `aMano`: its lines typed in an editor (an identity, not the document's
    // mark), instead of lines of an older file, which a load takes as the
    // lines of the document's print.
    void apertaESaldata(frmProvvigioni *&f, bool aMano = false)
    {
        commissione(7, {0, 3, 7});
        if (aMano)
            db.Execute(u"UPDATE [Provvigioni Righe] SET [Identità riga] = 900000 + [Numero Riga], [Riga da documento] = False "
                       "WHERE [Numero Provvigione] = 7"_s);
        importiPerNumero(7);
        f = apri();
        chiave(f, u"3"_s, u"01062025"_s, u"50"_s);
        ASSERT_EQ(f->Righe().size(), 3);
        ASSERT_EQ(definitiva(), 3);
    }
    // The header of that number deleted with its lines, as the compaction of
    // the settled commissions deletes it.
    void compattata(long numero)
    {
        db.Execute(u"DELETE FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ?"_s, dao::dbFailOnError, {qint64(numero)});
        db.Execute(u"DELETE FROM [Provvigioni Testate] WHERE [Numero Provvigione] = ?"_s, dao::dbFailOnError, {qint64(numero)});
    }
    QString totaliAgente()
    {
        dao::Recordset rs = db.OpenRecordset(u"SELECT [Imponibile provvigioni] AS I, [Provvigioni maturate] AS P FROM [Anagrafica Agenti] "
                                             "WHERE [Codice Agente] = '000003'"_s,
                                             dao::dbOpenSnapshot);
        const QString r = rs(u"I"_s).Value().toString() + u'/' + rs(u"P"_s).Value().toString();
        rs.Close();
        return r;
    }

    StampanteRegistrata stampante;
};

const QStringList kDomanda{u"Il record è stato variato da un altro utente/istanza.\rSi desidera proseguire sovrascrivendo le variazioni?"_s};

// ---------------------------------------------------------------- records

TEST_F(Provvigioni, TheKeyFindsAnEmptySeriesAndLinesPastAGapAreRead)
{
    // The demonstration's invoice 12 is stored with an empty series.
    const std::optional<TestataProvvigione> t = CercaProvvigione({u"000001"_s, u"F"_s, 12, u""_s, kFattura12});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->NumeroProvvigione, 1);
    EXPECT_TRUE(CercaProvvigione({u"000001"_s, u"F"_s, 12, u" "_s, kFattura12}));
    EXPECT_FALSE(CercaProvvigione({u"000001"_s, u"N"_s, 12, u""_s, kFattura12}));

    commissione(7, {0, 1, 3});
    const QVector<RigaProvvigione> righe = RigheProvvigione(7);
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[1].Descrizione, u"L1"_s);
    EXPECT_EQ(righe[2].Descrizione, u"L3"_s);
    EXPECT_EQ(RigheProvvigione(7, 1).size(), 1);

    // The editor's save numbers them again without the gap; read up to a
    // limit, the lines past it are kept after its own.
    for (const int limite : {3, 1}) {
        SCOPED_TRACE(limite);
        db.Execute(u"DELETE FROM [Provvigioni Righe] WHERE [Numero Provvigione] = 7"_s);
        db.Execute(u"DELETE FROM [Provvigioni Testate] WHERE [Numero Provvigione] = 7"_s);
        commissione(7, {0, 1, 3});
        const std::optional<ProvvigioneCaricata> c = CaricaProvvigione(chiave50(), 0, limite);
        ASSERT_TRUE(c);
        QVector<std::optional<qint64>> origini;
        for (const MarcaRigaProvvigione &m : c->marche)
            origini << m.Identita;
        const std::optional<ProvvigioneCaricata> salvata = SalvaProvvigione(c->testata, c->righe, origini, &*c, 0);
        ASSERT_TRUE(salvata);
        EXPECT_EQ(salvata->testata.NumeroProvvigione, 7);
        EXPECT_EQ(righeSalvate(7), (QStringList{u"0:L0"_s, u"1:L1"_s, u"2:L3"_s}));
    }
}

TEST_F(Provvigioni, TheLineOfTheListIsReadBackByColumn)
{
    RigaProvvigione r;
    r.DataScadenza = QDate(2025, 3, 31);
    r.Imponibile = Currency(1234.5);
    r.Provvigione = Currency(-61.73);
    r.TipoPagamento = u"RB"_s;
    r.NumeroEffetto = 12345;
    r.Maturata = true;
    r.Descrizione = u"Rif.agente 000001 Rossi Marc"_s;
    const QString linea = ::Provvigioni::ComponiLinea(r).value_or(QString());
    EXPECT_EQ(linea.size(), 91);
    EXPECT_EQ(linea.left(56), u"31/03/2025       1.234,50         -61,73 RB 12345 Si No "_s);
    const RigaProvvigione letta = ::Provvigioni::LeggiLinea(linea);
    EXPECT_EQ(letta.DataScadenza, r.DataScadenza);
    EXPECT_EQ(letta.Imponibile, r.Imponibile);
    EXPECT_EQ(letta.Provvigione, r.Provvigione);
    EXPECT_EQ(letta.NumeroEffetto, 12345);
    EXPECT_TRUE(letta.Maturata);
    EXPECT_FALSE(letta.Stampata);
    EXPECT_EQ(letta.Descrizione, r.Descrizione);
    RigaProvvigione vuota;
    const QString senzaData = ::Provvigioni::ComponiLinea(vuota).value_or(QString());
    EXPECT_TRUE(senzaData.startsWith(u"__/__/____"_s));
    EXPECT_FALSE(::Provvigioni::LeggiLinea(senzaData).DataScadenza.isValid());

    // An amount or a maturity number goes whole, without its thousands
    // separators when only they take it past its column, and is read back as
    // it was; one that does not fit even so gives no line, never a cut one.
    struct Caso {
        double imponibile;
        long effetto;
        const char *colonne;   // 12-25 and 45-49; nullptr: no line
    };
    const Caso casi[] = {{99999999.99, 1, "99.999.999,99|    1"}, {12345678901.23, 99999, "12345678901,23|99999"},
                         {123456789012.34, 1, nullptr}, {1, 123456, nullptr}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.imponibile);
        RigaProvvigione x = r;
        x.Imponibile = Currency(c.imponibile);
        x.NumeroEffetto = c.effetto;
        const std::optional<QString> l = ::Provvigioni::ComponiLinea(x);
        ASSERT_EQ(l.has_value(), c.colonne != nullptr);
        if (!l)
            continue;
        EXPECT_EQ(l->mid(11, 14).trimmed() + u'|' + l->mid(44, 5), QString::fromLatin1(c.colonne));
        EXPECT_EQ(::Provvigioni::LeggiLinea(*l).Imponibile, x.Imponibile);
        EXPECT_EQ(::Provvigioni::LeggiLinea(*l).NumeroEffetto, c.effetto);
    }
}

TEST_F(Provvigioni, TheDocumentsAppendLinesToTheHeaderOfTheirKey)
{
    TestataProvvigione t;
    t.Chiave = {u"000002"_s, u"F"_s, 77, u""_s, QDate(2025, 5, 2)};
    t.CodiceCliente = u"000006"_s;
    RigaProvvigione r;
    r.Descrizione = u"prima"_s;
    const long numero = AggiungiRigaProvvigione(t, r);
    EXPECT_EQ(numero, 3);   // after the demonstration's two
    r.Descrizione = u"seconda"_s;
    EXPECT_EQ(AggiungiRigaProvvigione(t, r), numero);
    EXPECT_EQ(righeSalvate(numero), (QStringList{u"0:prima"_s, u"1:seconda"_s}));
}

// ---------------------------------------------------------------- editor

TEST_F(Provvigioni, AStoredCommissionLoadsWithItsLinesAndTotals)
{
    frmProvvigioni *f = apri();
    chiave(f, u"1"_s, u"31012025"_s, u"12"_s);
    EXPECT_EQ(f->Tag(), u"DATI"_s);
    EXPECT_EQ(f->txtRagAgente->text(), u"Rossi Marco"_s);
    EXPECT_EQ(f->txtNumeroProvvigione->text(), u"1"_s);
    EXPECT_EQ(f->txtCodCliente->text(), u"000001"_s);
    ASSERT_EQ(f->Righe().size(), 3);
    EXPECT_EQ(f->Righe()[0].mid(50, 5), u"Si Si"_s);
    EXPECT_EQ(f->lblTotaleImponibile->text(), u"      3.000,00"_s);
    EXPECT_EQ(f->lblTotaleProvvigione->text(), u"        150,00"_s);
    EXPECT_FALSE(f->Modificato());
    EXPECT_TRUE(f->cmdCancella->isEnabled());
}

TEST_F(Provvigioni, ANewKeyShowsTheNextNumberAndWritesNothing)
{
    frmProvvigioni *f = apri();
    chiave(f, u"2"_s, u"01062025"_s, u"99"_s);
    EXPECT_EQ(f->txtNumeroProvvigione->text(), u"3"_s);
    EXPECT_FALSE(f->cmdCancella->isEnabled());
    EXPECT_EQ(righe(u"Provvigioni Testate"_s), 2);
    // New with an empty list refuses and saves nothing.
    clicca(f->cmdNuovo);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Inserire almeno un rigo provvigione"_s, forms::vbExclamation, u"Provvigioni"_s));
    EXPECT_EQ(righe(u"Provvigioni Testate"_s), 2);
}

TEST_F(Provvigioni, RemovingTheSecondOfThreeAndSavingRenumbers)
{
    commissione(7, {0, 1, 2});
    frmProvvigioni *f = apri();
    chiave(f, u"3"_s, u"01062025"_s, u"50"_s);
    ASSERT_EQ(f->Righe().size(), 3);
    seleziona(f, 1);
    clicca(f->cmdCanc);
    EXPECT_TRUE(f->Modificato());
    EXPECT_EQ(f->lblTotaleImponibile->text(), u"        200,00"_s);
    ASSERT_TRUE(f->Salva_Record());
    EXPECT_EQ(righeSalvate(7), (QStringList{u"0:L0"_s, u"1:L2"_s}));
    EXPECT_FALSE(f->Modificato());
}

// Lines numbered -1, 0, 1 and 2 (as a statement or an older file leaves
// them): the editor lists all four, and saving them unchanged, twice, keeps
// four lines numbered from 0 and the totals 4.200 / 42.
TEST_F(Provvigioni, ALineNumberedBelowZeroIsListedAndSavedOnce)
{
    commissione(7, {-1, 0, 1, 2});
    importiPerNumero(7);
    frmProvvigioni *f = apri();
    chiave(f, u"3"_s, u"01062025"_s, u"50"_s);
    ASSERT_EQ(f->Righe().size(), 4);
    EXPECT_EQ(f->lblTotaleImponibile->text().trimmed(), u"4.200,00"_s);
    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE(volta);
        ASSERT_TRUE(f->Salva_Record());
        EXPECT_EQ(righeSalvate(7), (QStringList{u"0:L-1"_s, u"1:L0"_s, u"2:L1"_s, u"3:L2"_s}));
        EXPECT_EQ(somme(7), u"4200/42/0"_s);
        EXPECT_EQ(f->Righe().size(), 4);
    }
}

// Commission 7 (lines 0, 3 and 7, matured) is open in the editor when the
// definitive statement settles its lines. The editor's save asks: "No"
// writes nothing; "Sì" writes its lines, settled as the statement left them.
// The next definitive statement settles nothing again: the agent's totals
// stay 4.000 / 40.
TEST_F(Provvigioni, LinesSettledWhileTheEditorHoldsThemStaySettled)
{
    frmProvvigioni *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(apertaESaldata(f));
    ASSERT_EQ(somme(7), u"4000/40/3"_s);
    ASSERT_EQ(totaliAgente(), u"4000/40"_s);

    const struct {
        int risposta;
        bool scritto;
        QStringList righe;
    } casi[] = {{forms::vbNo, false, {u"0:L0"_s, u"3:L3"_s, u"7:L7"_s}}, {forms::vbYes, true, {u"0:L0"_s, u"1:L3"_s, u"2:L7"_s}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta);
        prompter.clear();
        prompter.answer(c.risposta);
        EXPECT_EQ(f->Salva_Record(), c.scritto);
        EXPECT_EQ(prompter.prompts(), kDomanda);
        EXPECT_EQ(righeSalvate(7), c.righe);
        EXPECT_EQ(somme(7), u"4000/40/3"_s);
    }
    for (const QString &linea : f->Righe())
        EXPECT_EQ(linea.mid(53, 2), u"Si"_s) << linea.toStdString();

    prompter.clear();
    EXPECT_EQ(definitiva(), 0);
    EXPECT_EQ(totaliAgente(), u"4000/40"_s);
}

// The editor holds commission 7 of lines typed by hand; meanwhile it is
// settled by the definitive statement and deleted (a compaction of the
// settled commissions). Its save asks: "No" leaves it deleted, "Sì" writes it
// again as the editor holds it (the user chose to overwrite what was done
// meanwhile), also when its number was given since to another document's
// commission, which is left as it is. Lines of the document's print are never
// written again beside what became of them: the save is refused in words.
TEST_F(Provvigioni, ACommissionDeletedWhileTheEditorHoldsItIsWrittenAgainOnlyAfterTheQuestion)
{
    {
        frmProvvigioni *f = nullptr;
        ASSERT_NO_FATAL_FAILURE(apertaESaldata(f));
        compattata(7);
        prompter.clear();
        EXPECT_FALSE(f->Salva_Record());
        EXPECT_EQ(prompter.prompts(),
                  QStringList{u"Le righe della provvigione scritte dalla stampa del documento sono state generate di nuovo o "
                              "tolte dopo la lettura: impossibile salvare.\rRipristinare i dati e ripetere le variazioni."_s});
        EXPECT_TRUE(righeSalvate(7).isEmpty());
        f->setModificato(false);
        f->Unload();
        db.Execute(u"DELETE FROM [Provvigioni Righe] WHERE [Numero Provvigione] = 7"_s);
        db.Execute(u"DELETE FROM [Provvigioni Testate] WHERE [Numero Provvigione] = 7"_s);
    }
    // Its number given meanwhile to another document's new commission
    // (number 7 of document 51): that one is not this one moved.
    for (const bool ridato : {false, true}) {
        SCOPED_TRACE(ridato ? "number given again" : "number free");
        db.Execute(u"DELETE FROM [Provvigioni Righe] WHERE [Numero Provvigione] IN (SELECT [Numero Provvigione] "
                   "FROM [Provvigioni Testate] WHERE [Codice Agente] = '000003' AND [Numero Doc] IN (50, 51))"_s);
        db.Execute(u"DELETE FROM [Provvigioni Testate] WHERE [Codice Agente] = '000003' AND [Numero Doc] IN (50, 51)"_s);
        frmProvvigioni *f = nullptr;
        ASSERT_NO_FATAL_FAILURE(apertaESaldata(f, true));
        compattata(7);
        if (ridato)
            commissione(7, {0}, {}, 51);
        auto numeroSotto50 = [this]() -> long {
            dao::Recordset rs = db.OpenRecordset(u"SELECT [Numero Provvigione] AS N FROM [Provvigioni Testate] "
                                                 "WHERE [Codice Agente] = '000003' AND [Numero Doc] = 50"_s,
                                                 dao::dbOpenSnapshot);
            return rs.Eof() ? 0 : long(rs(u"N"_s).Value().toLongLong());
        };

        prompter.clear();
        prompter.answer(forms::vbNo);
        EXPECT_FALSE(f->Salva_Record());
        EXPECT_EQ(prompter.prompts(), kDomanda);
        EXPECT_EQ(numeroSotto50(), 0);

        prompter.clear();
        prompter.answer(forms::vbYes);
        EXPECT_TRUE(f->Salva_Record());
        EXPECT_EQ(prompter.prompts(), kDomanda);
        const long numero = numeroSotto50();
        ASSERT_NE(numero, 0);
        EXPECT_EQ(righeSalvate(numero), (QStringList{u"0:L0"_s, u"1:L3"_s, u"2:L7"_s}));
        if (ridato) {
            EXPECT_NE(numero, 7);
            EXPECT_EQ(righeSalvate(7), QStringList{u"0:L0"_s});
        }
        f->setModificato(false);
        f->Unload();
    }
}

// Two editors, A and B, hold commission 7 (lines L0, L1, ... of taxable 1.000,
// 1.100, ... and commission 10, 11, ...). B saves first: it inserted a line
// (before the first or the second), changed the taxable of one it loaded to
// 5.000 (the last or another) and numbered the lines anew (or B only
// looked). A's save asks; on "Sì" the file holds A's lines and, after them,
// only what a document's first print wrote or a statement settled since A's
// load (a line A removed too), whatever B did to it; the definitive
// statement then pays what the file holds, once.
TEST_F(Provvigioni, AfterYesToAnotherEditorsSaveTheFileHoldsThisEditorsLinesAndWhatADocumentOrAStatementAdded)
{
    // B's insert before line `prima` (taxable 10), its change to 5.000 of
    // the line described `cambiata` (-1 and empty leave either out) and its
    // save.
    const auto lavoroDiB = [](frmProvvigioni *b, int prima, const QString &cambiata) {
        if (prima >= 0) {
            seleziona(b, prima);
            b->txtDataScadenza->setText(u"15/06/2025"_s);
            b->txtImponibile->setText(u"10"_s);
            clicca(b->cmdIns);
        }
        if (!cambiata.isEmpty()) {
            const QStringList righe = b->Righe();
            int dove = -1;
            for (int i = 0; i < righe.size(); ++i)
                if (righe[i].mid(56).trimmed() == cambiata)
                    dove = i;
            ASSERT_GE(dove, 0);
            seleziona(b, dove);
            b->lstProvvigioni_DblClick();
            b->txtImponibile->setText(u"5000"_s);
            clicca(b->cmdVar);
        }
        ASSERT_TRUE(b->Salva_Record());
    };
    // A first print of invoice 50 for agent 000003: a line "fattura" of 700 / 7.
    const auto primaStampa = [] {
        TestataProvvigione t;
        t.Chiave = chiave50();
        RigaProvvigione r;
        r.DataScadenza = QDate(2025, 7, 31);
        r.Imponibile = Currency(700);
        r.Provvigione = Currency(7);
        r.TipoPagamento = u"RB"_s;
        r.Maturata = true;
        r.Descrizione = u"fattura"_s;
        ASSERT_EQ(AggiungiRigaProvvigione(t, r), 7);
    };
    enum class Quando { Mai, PrimaDiB, DopoB };
    const struct {
        const char *nome;
        QVector<int> numeri;
        int prima;
        const char *cambiata;
        Quando stampa;      // the first print's line: before B loads (B changes it), or after B's load
        bool salvaB;        // B saves (else it only looked)
        bool statement;     // the definitive statement settles after B's save
        QStringList righe;
        QString somme;      // taxable / commission / settled lines of the file
        int pagate;         // lines the next definitive statement prints
        QString agente;     // the agent's totals after it
        int toglieA = -1;   // the line A removes before its save
    } casi[] = {
        {"3 lines: insert before 0, change the last", {0, 1, 2}, 0, "L2", Quando::Mai, true, false,
         {u"0:L0"_s, u"1:L1"_s, u"2:L2"_s}, u"3300/33/0"_s, 3, u"3300/33"_s},
        {"3 lines: insert before 1, change another", {0, 1, 2}, 1, "L0", Quando::Mai, true, false,
         {u"0:L0"_s, u"1:L1"_s, u"2:L2"_s}, u"3300/33/0"_s, 3, u"3300/33"_s},
        {"2 lines: insert before 0, change the last", {0, 1}, 0, "L1", Quando::Mai, true, false, {u"0:L0"_s, u"1:L1"_s},
         u"2100/21/0"_s, 2, u"2100/21"_s},
        {"2 lines: insert before 1, change another", {0, 1}, 1, "L0", Quando::Mai, true, false, {u"0:L0"_s, u"1:L1"_s},
         u"2100/21/0"_s, 2, u"2100/21"_s},
        {"lines 0, 3, 7 saved as they were, then settled", {0, 3, 7}, -1, "", Quando::Mai, true, true,
         {u"0:L0"_s, u"1:L3"_s, u"2:L7"_s}, u"4000/40/3"_s, 0, u"4000/40"_s},
        {"a first print after B's save", {0, 1, 2}, 0, "L2", Quando::DopoB, true, false,
         {u"0:L0"_s, u"1:L1"_s, u"2:L2"_s, u"3:fattura"_s}, u"4000/40/0"_s, 4, u"4000/40"_s},
        {"a first print before B loads, changed by B", {0, 1, 2}, 0, "fattura", Quando::PrimaDiB, true, false,
         {u"0:L0"_s, u"1:L1"_s, u"2:L2"_s, u"3:fattura"_s}, u"8300/40/0"_s, 4, u"8300/40"_s},
        {"a first print while B only looked", {0, 1, 2}, -1, "", Quando::DopoB, false, false,
         {u"0:L0"_s, u"1:L1"_s, u"2:L2"_s, u"3:fattura"_s}, u"4000/40/0"_s, 4, u"4000/40"_s},
        {"B's line settled by the statement", {0, 1, 2}, 0, "", Quando::Mai, true, true,
         {u"0:L0"_s, u"1:L1"_s, u"2:L2"_s, u"3:"_s}, u"3310/33/4"_s, 0, u"3310/33"_s},
        {"a line A removed, settled meanwhile", {0, 1, 2}, -1, "", Quando::Mai, false, true,
         {u"0:L0"_s, u"1:L2"_s, u"2:L1"_s}, u"3300/33/3"_s, 0, u"3300/33"_s, 1},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        db.Execute(u"DELETE FROM [Provvigioni Righe] WHERE [Numero Provvigione] = 7"_s);
        db.Execute(u"DELETE FROM [Provvigioni Testate] WHERE [Numero Provvigione] = 7"_s);
        db.Execute(u"UPDATE [Anagrafica Agenti] SET [Imponibile provvigioni] = 0, [Provvigioni maturate] = 0 "
                   "WHERE [Codice Agente] = '000003'"_s);
        commissione(7, c.numeri);
        importiPerNumero(7);
        frmProvvigioni *a = apri();
        chiave(a, u"3"_s, u"01062025"_s, u"50"_s);
        ASSERT_EQ(a->Righe().size(), c.numeri.size());
        if (c.stampa == Quando::PrimaDiB) {
            ASSERT_NO_FATAL_FAILURE(primaStampa());
        }
        frmProvvigioni *b = apri();
        chiave(b, u"3"_s, u"01062025"_s, u"50"_s);
        if (c.salvaB) {
            ASSERT_NO_FATAL_FAILURE(lavoroDiB(b, c.prima, QString::fromLatin1(c.cambiata)));
        }
        if (c.stampa == Quando::DopoB) {
            ASSERT_NO_FATAL_FAILURE(primaStampa());
        }
        if (c.statement) {
            ASSERT_EQ(definitiva(), int(b->Righe().size()));
        }
        if (c.toglieA >= 0) {
            seleziona(a, c.toglieA);
            clicca(a->cmdCanc);
        }
        prompter.clear();
        prompter.answer(forms::vbYes);
        EXPECT_TRUE(a->Salva_Record());
        EXPECT_EQ(prompter.prompts(), kDomanda);
        EXPECT_EQ(righeSalvate(7), c.righe);
        EXPECT_EQ(somme(7), c.somme);
        // A's next save asks nothing and keeps what the file holds.
        prompter.clear();
        EXPECT_TRUE(a->Salva_Record());
        EXPECT_TRUE(prompter.prompts().isEmpty());
        EXPECT_EQ(righeSalvate(7), c.righe);
        // What the statements pay is what the file holds, each line once:
        // the settled ones before A's save, the others now.
        EXPECT_EQ(definitiva(), c.pagate);
        EXPECT_EQ(totaliAgente(), c.agente);
        EXPECT_EQ(definitiva(), 0);
        a->setModificato(false);
        a->Unload();
        b->Unload();
        QApplication::processEvents();
    }
}

// The header stamped by another window after this one loaded it, met by the
// save in its transaction: "No" writes nothing, "Sì" writes this window's
// lines.
TEST_F(Provvigioni, AHeaderStampedByAnotherWindowAsksBeforeTheSave)
{
    commissione(7, {0, 1, 2});
    frmProvvigioni *f = apri();
    chiave(f, u"3"_s, u"01062025"_s, u"50"_s);
    seleziona(f, 1);
    clicca(f->cmdCanc);
    db.Execute(u"UPDATE [Provvigioni Testate] SET hwnd = 777 WHERE [Numero Provvigione] = 7"_s);
    const QStringList domanda{u"Il record è stato variato da un altro utente/istanza.\rSi desidera proseguire sovrascrivendo le variazioni?"_s};
    prompter.clear();
    prompter.answer(forms::vbNo);
    EXPECT_FALSE(f->Salva_Record());
    EXPECT_EQ(prompter.prompts(), domanda);
    EXPECT_EQ(righeSalvate(7), (QStringList{u"0:L0"_s, u"1:L1"_s, u"2:L2"_s}));
    EXPECT_TRUE(f->Modificato());
    prompter.clear();
    prompter.answer(forms::vbYes);
    EXPECT_TRUE(f->Salva_Record());
    EXPECT_EQ(prompter.prompts(), domanda);
    EXPECT_EQ(righeSalvate(7), (QStringList{u"0:L0"_s, u"1:L2"_s}));

    // "Sì" runs the save again, seeking the codes again: the customer typed,
    // deleted while the question was read, refuses it; nothing is written.
    digita(f->txtCodCliente, u"3"_s);
    esci(f->txtCodCliente);
    ASSERT_EQ(f->txtCodCliente->text(), u"000003"_s);
    seleziona(f, 1);
    clicca(f->cmdCanc);
    db.Execute(u"UPDATE [Provvigioni Testate] SET hwnd = 777 WHERE [Numero Provvigione] = 7"_s);
    PrompterConAzione conCancellazione;
    conCancellazione.allaProssimaDomanda = [this] {
        db.Execute(u"DELETE FROM [Anagrafica Clienti] WHERE [Codice Cliente] = '000003'"_s, dao::dbFailOnError);
    };
    conCancellazione.answer(forms::vbYes);
    EXPECT_FALSE(f->Salva_Record());
    EXPECT_EQ(conCancellazione.prompts(), domanda + QStringList{u"Codice cliente non in archivio!"_s});
    EXPECT_EQ(righeSalvate(7), (QStringList{u"0:L0"_s, u"1:L2"_s}));
    const std::optional<TestataProvvigione> t = CercaProvvigione(chiave50());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->CodiceCliente, u"000001"_s);
    EXPECT_TRUE(f->Modificato());
}

TEST_F(Provvigioni, ASettledLineStaysSettledThroughAChangeAndANewLineIsNot)
{
    frmProvvigioni *f = apri();
    chiave(f, u"1"_s, u"31012025"_s, u"12"_s);
    seleziona(f, 0);
    f->lstProvvigioni_DblClick();
    EXPECT_EQ(f->txtImponibile->Text().trimmed(), u"1.000,00"_s);
    f->txtDescrizione->setText(u"cambiata"_s);
    clicca(f->cmdVar);
    EXPECT_EQ(f->Righe()[0].mid(53, 2), u"Si"_s);
    // Inserting with the first line selected puts the new line first.
    seleziona(f, 0);
    f->txtDataScadenza->setText(u"15/02/2025"_s);
    f->txtImponibile->setText(u"10"_s);
    clicca(f->cmdIns);
    ASSERT_EQ(f->Righe().size(), 4);
    EXPECT_TRUE(f->Righe()[0].startsWith(u"15/02/2025"_s));
    EXPECT_EQ(f->Righe()[0].mid(50, 5), u"Si No"_s);   // matured by default, not settled
    ASSERT_TRUE(f->Salva_Record());
    const QVector<RigaProvvigione> salvate = RigheProvvigione(1);
    ASSERT_EQ(salvate.size(), 4);
    EXPECT_FALSE(salvate[0].Stampata);
    EXPECT_TRUE(salvate[1].Stampata);
    EXPECT_EQ(salvate[1].Descrizione, u"cambiata"_s);
}

TEST_F(Provvigioni, AnInsertWithoutADateBeeps)
{
    frmProvvigioni *f = apri();
    chiave(f, u"1"_s, u"31012025"_s, u"12"_s);
    f->txtDataScadenza->setText(u"__/__/____"_s);
    clicca(f->cmdIns);
    EXPECT_EQ(f->Righe().size(), 3);
    EXPECT_TRUE(f->Modificato());
}

// A taxable amount the line's column cannot hold is refused with its
// message, at Ins and at Var; the list keeps its lines.
TEST_F(Provvigioni, AnAmountNoColumnHoldsIsRefused)
{
    frmProvvigioni *f = apri();
    chiave(f, u"1"_s, u"31012025"_s, u"12"_s);
    const QStringList prima = f->Righe();
    for (bool inserimento : {true, false}) {
        f->txtDataScadenza->setText(u"31/03/2025"_s);
        f->txtImponibile->setText(u"123456789012,34"_s);
        seleziona(f, 1);
        prompter.clear();
        clicca(inserimento ? f->cmdIns : f->cmdVar);
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, u"Errore di OVERFLOW!"_s);
        EXPECT_EQ(prompter.shown[0].title, inserimento ? f->Caption() + u" - Comando Inserimento"_s : f->Caption());
        EXPECT_EQ(f->Righe(), prima);
    }
    f->setModificato(false);
}

// Two headers under one key (as an older version left them): "Cancella"
// deletes the one shown, with its lines; the other is shown next.
TEST_F(Provvigioni, DeleteTakesOnlyTheHeaderShownWithItsLines)
{
    commissione(7, {0, 1});
    commissione(8, {0, 1, 2});   // a second header under the same key
    frmProvvigioni *f = apri();
    chiave(f, u"3"_s, u"01062025"_s, u"50"_s);
    ASSERT_EQ(f->txtNumeroProvvigione->text(), u"7"_s);
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Cancellazione dei dati dall'archivio.\rVuoi cancellare?"_s,
                          forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, u"Provvigioni"_s));
    EXPECT_TRUE(righeSalvate(7).isEmpty());
    EXPECT_EQ(righeSalvate(8), (QStringList{u"0:L0"_s, u"1:L1"_s, u"2:L2"_s}));
    EXPECT_EQ(f->Tag(), QString());
    EXPECT_TRUE(f->txtCodAgente->text().isEmpty());
    const std::optional<TestataProvvigione> resta = CercaProvvigione(chiave50());
    ASSERT_TRUE(resta);
    EXPECT_EQ(resta->NumeroProvvigione, 8);
}

// What a definitive statement paid stays on file: "Cancella" of a commission
// with a settled line, and the removal of that line from the list, are
// refused in words naming it, with no question. A line settled while the
// question of "Cancella" is read refuses the delete after "Sì". Nothing is
// deleted; the agent's next definitive statement pays nothing again.
TEST_F(Provvigioni, ASettledLineIsNeitherDeletedNorRemovedAndTheRefusalNamesIt)
{
    // Commission 1 of the demonstration: its first line settled.
    frmProvvigioni *f = apri();
    chiave(f, u"1"_s, u"31012025"_s, u"12"_s);
    ASSERT_EQ(f->Righe().size(), 3);
    prompter.clear();
    clicca(f->cmdCancella);
    EXPECT_EQ(prompter.prompts(),
              QStringList{u"Impossibile cancellare la provvigione: le righe seguenti sono state liquidate da una stampa "
                          "definitiva:\rriga 1 del 28/02/2025, provvigione 50,00\rLe righe liquidate restano in archivio "
                          "fino al compattamento delle provvigioni."_s});
    EXPECT_EQ(f->Tag(), u"DATI"_s) << "the editor keeps what it shows";
    seleziona(f, 0);
    prompter.clear();
    clicca(f->cmdCanc);
    EXPECT_EQ(prompter.prompts(), QStringList{u"La riga del 28/02/2025, provvigione 50,00, è stata liquidata da una stampa "
                                              "definitiva: impossibile cancellarla."_s});
    EXPECT_EQ(f->Righe().size(), 3);
    EXPECT_FALSE(f->Modificato());
    EXPECT_EQ(RigheProvvigione(1).size(), 3);

    // Settled while the question is read.
    commissione(7, {0, 3, 7});
    importiPerNumero(7);
    chiave(f = apri(), u"3"_s, u"01062025"_s, u"50"_s);
    ASSERT_EQ(f->Righe().size(), 3);
    PrompterConAzione saldata;
    saldata.allaProssimaDomanda = [this] { ASSERT_EQ(definitiva(), 3); };
    saldata.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_EQ(saldata.prompts(),
              (QStringList{u"Cancellazione dei dati dall'archivio.\rVuoi cancellare?"_s,
                           u"Impossibile cancellare la provvigione: le righe seguenti sono state liquidate da una stampa "
                           "definitiva:\rriga 1 del 30/06/2025, provvigione 10,00\rriga 2 del 30/06/2025, provvigione "
                           "13,00\rriga 3 del 30/06/2025, provvigione 17,00\rLe righe liquidate restano in archivio fino "
                           "al compattamento delle provvigioni."_s}));
    EXPECT_EQ(somme(7), u"4000/40/3"_s);
    EXPECT_EQ(f->Tag(), u"DATI"_s);
    EXPECT_EQ(totaliAgente(), u"4000/40"_s);
    EXPECT_EQ(definitiva(), 0);
    EXPECT_EQ(totaliAgente(), u"4000/40"_s);
}

TEST_F(Provvigioni, LinesPastTheLoadLimitSurviveASave)
{
    QVector<int> numeri;
    for (int i = 0; i < 510; ++i)
        numeri << i;
    commissione(7, numeri);
    frmProvvigioni *f = apri();
    chiave(f, u"3"_s, u"01062025"_s, u"50"_s);
    ASSERT_EQ(f->Righe().size(), 501);
    seleziona(f, 0);
    clicca(f->cmdCanc);
    ASSERT_TRUE(f->Salva_Record());
    const QStringList salvate = righeSalvate(7);
    ASSERT_EQ(salvate.size(), 509);
    EXPECT_EQ(salvate.first(), u"0:L1"_s);
    EXPECT_EQ(salvate[499], u"499:L500"_s);
    EXPECT_EQ(salvate.last(), u"508:L509"_s);
}

TEST_F(Provvigioni, PreviousAndNextWithoutAnAgentGoToTheEnds)
{
    frmProvvigioni *f = apri();
    f->txtCodAgente->setFocus();
    QApplication::processEvents();
    clicca(f->cmdPre);
    EXPECT_EQ(f->txtNumeroProvvigione->text(), u"1"_s);
    EXPECT_EQ(f->Righe().size(), 3);
    // From the first header, next goes to the second; past the end it beeps.
    clicca(f->cmdSuc);
    EXPECT_EQ(f->txtNumeroProvvigione->text(), u"2"_s);
    EXPECT_TRUE(f->optNotaCredito->isChecked());
    clicca(f->cmdSuc);
    EXPECT_EQ(f->txtNumeroProvvigione->text(), u"2"_s);

    frmProvvigioni *g = apri();
    g->txtCodAgente->setFocus();
    QApplication::processEvents();
    clicca(g->cmdSuc);
    EXPECT_EQ(g->txtNumeroProvvigione->text(), u"2"_s);
}

TEST_F(Provvigioni, SearchFillsTheKeyOfTheAgentsFirstCommission)
{
    frmProvvigioni *f = apri();
    clicca(f->cmdCerca);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Indicare l'agente per cui consultare l'archivio."_s, forms::vbExclamation,
                          u"Provvigioni"_s));
    digita(f->txtCodAgente, u"1"_s);
    esci(f->txtCodAgente);
    clicca(f->cmdCerca);
    QApplication::processEvents();
    EXPECT_EQ(f->txtNumeroDocumento->text(), u"12"_s);
    EXPECT_EQ(f->txtNumeroProvvigione->text(), u"1"_s);
}

// The commission of an invoice of six digits beside the one its first five
// digits would name: typed, its key keeps the sixth digit and loads it; a
// step away and back shows its number whole again.
TEST_F(Provvigioni, AnInvoiceOfSixDigitsKeepsItsCommission)
{
    commissione(10, {0}, {}, 123456);
    commissione(11, {0, 1}, {}, 12345);
    frmProvvigioni *f = apri();
    chiave(f, u"3"_s, u"01062025"_s, u"123456"_s);
    EXPECT_EQ(f->txtNumeroDocumento->text(), u"123456"_s);
    EXPECT_EQ(f->txtNumeroProvvigione->text(), u"10"_s);
    EXPECT_EQ(f->Righe().size(), 1);
    f->setModificato(false);
    f->txtCodAgente->setFocus();
    QApplication::processEvents();
    clicca(f->cmdPre);
    EXPECT_EQ(f->txtNumeroProvvigione->text(), u"11"_s);
    EXPECT_EQ(f->txtNumeroDocumento->text(), u"12345"_s);
    EXPECT_EQ(f->Righe().size(), 2);
    clicca(f->cmdSuc);
    EXPECT_EQ(f->txtNumeroProvvigione->text(), u"10"_s);
    EXPECT_EQ(f->txtNumeroDocumento->text(), u"123456"_s);
    EXPECT_EQ(f->Righe().size(), 1);
}

TEST_F(Provvigioni, TheWindowClosesItselfWithoutCommissionManagement)
{
    db.Execute(u"UPDATE [Tabella Azienda] SET [Gestione provvigioni] = False"_s);
    auto *f = static_cast<frmProvvigioni *>(forms::CreaFinestra(u"frmProvvigioni"_s));
    QPointer<frmProvvigioni> p(f);
    f->Show();
    forms::AttivaFiglio(f);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(Messaggio(prompter, 0, u"Gestione non abilitata in parametri azienda."_s, forms::vbExclamation,
                          u"Provvigioni"_s));
    EXPECT_FALSE(forms::Forms().contains(p.data()));
}

TEST_F(Provvigioni, ClosingWithChangesAsksYesNoCancel)
{
    frmProvvigioni *f = apri();
    chiave(f, u"1"_s, u"31012025"_s, u"12"_s);
    seleziona(f, 2);
    clicca(f->cmdCanc);
    prompter.clear();
    prompter.answer(forms::vbCancel);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].style, forms::vbQuestion | forms::vbYesNoCancel);
    prompter.answer(forms::vbYes);
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(RigheProvvigione(1).size(), 2);
}

// The commission loaded, the user clicks into each total and out again (the
// box formats what it shows as it is left): closing asks nothing; a total
// typed asks, and Sì saves it.
TEST_F(Provvigioni, ClicksIntoTheTotalsAskNothingATypedTotalIsSaved)
{
    frmProvvigioni *f = apri();
    chiave(f, u"1"_s, u"31012025"_s, u"12"_s);
    ASSERT_FALSE(f->Modificato());
    for (ValutaBox *b : {f->txtTotaleDoc, f->txtTotaleImponibile, f->txtTotaleProvvigione}) {
        SCOPED_TRACE(b->objectName().toStdString());
        QTest::mouseClick(b->txtValuta(), Qt::LeftButton);
        QTest::mouseClick(f->txtCodCliente, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(f->Modificato());
    }
    prompter.clear();
    EXPECT_TRUE(f->Unload());
    EXPECT_TRUE(prompter.shown.isEmpty());

    f = apri();
    chiave(f, u"1"_s, u"31012025"_s, u"12"_s);
    digita(f->txtTotaleDoc->txtValuta(), u"3660"_s);
    QTest::mouseClick(f->txtCodCliente, Qt::LeftButton);
    EXPECT_TRUE(f->Modificato());
    prompter.clear();
    prompter.answer(forms::vbYes);
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(prompter.shown.size(), 1);
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Totale Documento] FROM [Provvigioni Testate] WHERE [Numero Provvigione] = 1"_s, dao::dbOpenSnapshot);
    EXPECT_EQ(rs.Fields(0).Value().toDouble(), 3660);
    rs.Close();
}

TEST_F(Provvigioni, TheLinesPaymentTypeComesFromTheChoiceDialog)
{
    registries::Inizializza();
    frmProvvigioni *f = apri();
    chiave(f, u"1"_s, u"31012025"_s, u"12"_s);
    forms::QuandoModale(u"frmSceltaPagamenti"_s, [](forms::Form *d) {
        auto *scelta = static_cast<frmSceltaPagamenti *>(d);
        scelta->optTipoPagamento[3]->setChecked(true);   // "Tratta"
        scelta->cmdOk_Click();
    });
    f->txtTipoPagamento->setFocus();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(f->txtTipoPagamento->text(), u"TR"_s);
    EXPECT_EQ(f->focusWidget(), f->txtNumeroEffetto);
    EXPECT_TRUE(f->txtTipoPagamento->isEnabled());
    EXPECT_EQ(VariabiliGlobali::FormChiamantePagamento, nullptr);
}

TEST_F(Provvigioni, ANewHeaderTakesItsNumberWhenSaved)
{
    frmProvvigioni *f = apri();
    chiave(f, u"2"_s, u"01062025"_s, u"99"_s);
    ASSERT_EQ(f->txtNumeroProvvigione->text(), u"3"_s);
    // Another editor stores number 3 meanwhile.
    commissione(3, {0}, QString(), 51);
    f->txtDataScadenza->setText(u"30/06/2025"_s);
    f->txtImponibile->setText(u"100"_s);
    clicca(f->cmdIns);
    ASSERT_TRUE(f->Salva_Record());
    EXPECT_EQ(f->txtNumeroProvvigione->text(), u"4"_s);
    EXPECT_EQ(CercaProvvigione({u"000002"_s, u"F"_s, 99, QString(), QDate(2025, 6, 1)})->NumeroProvvigione, 4);
    EXPECT_EQ(righeSalvate(3), QStringList{u"0:L0"_s});
}

// Another station deletes the customer typed in a new commission, then its
// agent: each save finds the code gone in its own transaction and is refused
// as the field's check refuses an unknown code; nothing is stored.
TEST_F(Provvigioni, ACodeAnotherStationDeletedStopsTheSave)
{
    frmProvvigioni *f = apri();
    chiave(f, u"2"_s, u"01062025"_s, u"99"_s);
    digita(f->txtCodCliente, u"3"_s);
    esci(f->txtCodCliente);
    ASSERT_FALSE(f->txtRagCliente->text().isEmpty());
    f->txtDataScadenza->setText(u"30/06/2025"_s);
    f->txtImponibile->setText(u"100"_s);
    clicca(f->cmdIns);
    const struct {
        const char *cancella, *ripristina, *messaggio;
    } casi[] = {
        {"DELETE FROM [Anagrafica Clienti] WHERE [Codice Cliente] = '000003'",
         "INSERT INTO [Anagrafica Clienti] ([Codice Cliente], [Ragione Sociale]) VALUES ('000003', 'Di nuovo')",
         "Codice cliente non in archivio!"},
        {"DELETE FROM [Anagrafica Agenti] WHERE [Codice Agente] = '000002'", nullptr, "Codice agente non in archivio!"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.messaggio);
        db.Execute(QString::fromUtf8(c.cancella), dao::dbFailOnError);
        prompter.clear();
        EXPECT_FALSE(f->Salva_Record());
        EXPECT_TRUE(Messaggio(prompter, 0, QString::fromUtf8(c.messaggio), forms::vbExclamation, u"Provvigioni"_s));
        EXPECT_FALSE(CercaProvvigione({u"000002"_s, u"F"_s, 99, QString(), QDate(2025, 6, 1)}));
        if (c.ripristina)
            db.Execute(QString::fromUtf8(c.ripristina), dao::dbFailOnError);
    }
    f->Azzera_Campi();
}

} // namespace

// The company's amount decimals lowered: the lines and the header's totals
// show without their cents, and a save for a line taken away keeps the cents
// of what the user left alone, each line its own though they show alike.
TEST_F(Provvigioni, LoweringTheDecimalsRoundsNoAmountTheUserLeftAlone)
{
    commissione(7, {0, 1, 2});
    db.Execute(u"UPDATE [Provvigioni Righe] SET imponibile = 100.55 + [Numero Riga] / 100, Provvigione = 5.03, Descrizione = 'L' "
               "WHERE [Numero Provvigione] = 7"_s);
    db.Execute(u"UPDATE [Provvigioni Testate] SET [Totale Imponibile] = 301.65 WHERE [Numero Provvigione] = 7"_s);
    FunzioniComuni::Contesto().DecimaliImporti = 0;
    frmProvvigioni *f = apri();
    chiave(f, u"3"_s, u"01062025"_s, u"50"_s);
    ASSERT_EQ(f->Righe().size(), 3);
    EXPECT_EQ(f->Righe()[0], f->Righe()[2]);
    EXPECT_EQ(f->txtTotaleImponibile->Text(), u"302"_s);
    seleziona(f, 1);
    clicca(f->cmdCanc);
    ASSERT_TRUE(f->Salva_Record());
    const QVector<RigaProvvigione> salvate = RigheProvvigione(7);
    ASSERT_EQ(salvate.size(), 2);
    EXPECT_DOUBLE_EQ(salvate[0].Imponibile.toDouble(), 100.55);
    EXPECT_DOUBLE_EQ(salvate[1].Imponibile.toDouble(), 100.57);
    for (const RigaProvvigione &r : salvate)
        EXPECT_DOUBLE_EQ(r.Provvigione.toDouble(), 5.03);
    EXPECT_DOUBLE_EQ(CercaProvvigione(chiave50())->TotaleImponibile.toDouble(), 301.65);
}

// A line typed in the entry fields and not inserted is never dropped without
// a word: the save puts it into the list first (over the line it was brought
// back from, when that one was changed), the closing asks; one Ins refuses
// (no date) stops the save; a line only brought back asks nothing.
TEST_F(Provvigioni, ALineTypedWithoutInsIsSavedOrAskedFor)
{
    const QString domanda = u"I dati sono stati modificati.\rVuoi salvare?"_s;
    const QStringList salvate{u"0:L0"_s, u"1:L1"_s, u"2:L2"_s};
    const auto nuova = [](frmProvvigioni *f, const QString &data) {
        digita(f->txtDataScadenza, data);
        digita(f->txtImponibile->txtValuta(), u"100"_s);
        digita(f->txtDescrizione, u"NUOVA"_s);
    };
    const struct {
        const char *modo;
        std::function<void(frmProvvigioni *)> digitata, via;
        QList<int> risposte;
        QStringList domande, righe;
        bool aperta;
    } casi[] = {
        {"Salva", [&](frmProvvigioni *f) { nuova(f, u"30062025"_s); }, [](frmProvvigioni *f) { clicca(f->cmdNuovo); }, {}, {},
         salvate + QStringList{u"3:NUOVA"_s}, true},
        {"a line brought back and changed, Salva",
         [](frmProvvigioni *f) {
             const QPoint p = f->lstProvvigioni->visualItemRect(f->lstProvvigioni->item(1)).center();
             QTest::mouseClick(f->lstProvvigioni->viewport(), Qt::LeftButton, {}, p);
             QTest::mouseDClick(f->lstProvvigioni->viewport(), Qt::LeftButton, {}, p);
             digita(f->txtDescrizione, u"L1 BIS"_s);
         },
         [](frmProvvigioni *f) { clicca(f->cmdNuovo); }, {}, {}, {u"0:L0"_s, u"1:L1 BIS"_s, u"2:L2"_s}, true},
        {"closing, Sì", [&](frmProvvigioni *f) { nuova(f, u"30062025"_s); }, [](frmProvvigioni *f) { f->Unload(); }, {forms::vbYes},
         {domanda}, salvate + QStringList{u"3:NUOVA"_s}, false},
        {"closing, No", [&](frmProvvigioni *f) { nuova(f, u"30062025"_s); }, [](frmProvvigioni *f) { f->Unload(); }, {forms::vbNo},
         {domanda}, salvate, false},
        {"a line without its date, Salva", [&](frmProvvigioni *f) { nuova(f, QString()); },
         [](frmProvvigioni *f) {
             clicca(f->cmdNuovo);
             EXPECT_EQ(f->txtDescrizione->text(), u"NUOVA"_s) << "the line stays typed";
         },
         {}, {}, salvate, true},
        {"a line only brought back, closing",
         [](frmProvvigioni *f) {
             const QPoint p = f->lstProvvigioni->visualItemRect(f->lstProvvigioni->item(0)).center();
             QTest::mouseClick(f->lstProvvigioni->viewport(), Qt::LeftButton, {}, p);
             QTest::mouseDClick(f->lstProvvigioni->viewport(), Qt::LeftButton, {}, p);
         },
         [](frmProvvigioni *f) { f->Unload(); }, {}, {}, salvate, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.modo);
        commissione(7, {0, 1, 2});
        frmProvvigioni *f = apri();
        chiave(f, u"3"_s, u"01062025"_s, u"50"_s);
        ASSERT_EQ(f->Righe().size(), 3);
        c.digitata(f);
        EXPECT_EQ(Domande(prompter, c.risposte, [&] { c.via(f); }), c.domande);
        EXPECT_EQ(righeSalvate(7), c.righe);
        EXPECT_EQ(forms::Forms().contains(f), c.aperta);
        if (forms::Forms().contains(f)) {
            f->Azzera_campi_inserimento();
            f->setModificato(false);
            EXPECT_TRUE(f->Unload());
        }
        db.Execute(u"DELETE FROM [Provvigioni Righe] WHERE [Numero Provvigione] = 7"_s);
        db.Execute(u"DELETE FROM [Provvigioni Testate] WHERE [Numero Provvigione] = 7"_s);
    }
}

// A line typed for one commission and given up, by "Ripristina" answered
// "Sì" or by a step answered "No", goes into no commission: neither a save
// with nothing touched nor the closing (which asks nothing) writes it.
TEST_F(Provvigioni, ALineGivenUpGoesIntoNoCommission)
{
    for (const bool passo : {true, false})
        for (const bool chiudendo : {false, true}) {
            SCOPED_TRACE(std::string(passo ? "Successivo, No" : "Ripristina, Sì") + (chiudendo ? ", closing" : ", Salva"));
            commissione(7, {0, 1, 2});
            commissione(8, {0, 1}, {}, 51);
            frmProvvigioni *f = apri();
            chiave(f, u"3"_s, u"01062025"_s, u"50"_s);
            ASSERT_EQ(f->Righe().size(), 3);
            digita(f->txtDataScadenza, u"30062025"_s);
            digita(f->txtImponibile->txtValuta(), u"100"_s);
            digita(f->txtDescrizione, u"NUOVA"_s);
            ASSERT_TRUE(f->Modificato());
            if (passo) {
                EXPECT_EQ(Domande(prompter, {forms::vbNo}, [&] { clicca(f->cmdSuc); }),
                          QStringList{u"I dati sono stati modificati.\rVuoi salvare?"_s});
                EXPECT_EQ(f->txtNumeroDocumento->text(), u"51"_s);
            } else {
                EXPECT_EQ(Domande(prompter, {forms::vbYes}, [&] { clicca(f->cmdRipristina); }),
                          QStringList{u"I dati sono stati modificati.\rVuoi ripristinare?"_s});
            }
            EXPECT_TRUE(f->txtDescrizione->text().isEmpty());
            EXPECT_FALSE(f->Modificato());
            if (chiudendo) {
                EXPECT_EQ(Domande(prompter, {}, [&] { EXPECT_TRUE(f->Unload()); }), QStringList{});
            } else {
                EXPECT_EQ(Domande(prompter, {}, [&] { clicca(f->cmdNuovo); }), QStringList{});
            }
            EXPECT_EQ(righeSalvate(7), (QStringList{u"0:L0"_s, u"1:L1"_s, u"2:L2"_s}));
            EXPECT_EQ(righeSalvate(8), (QStringList{u"0:L0"_s, u"1:L1"_s}));
            if (forms::Forms().contains(f)) {
                EXPECT_TRUE(f->Unload());
            }
            db.Execute(u"DELETE FROM [Provvigioni Righe] WHERE [Numero Provvigione] IN (7, 8)"_s);
            db.Execute(u"DELETE FROM [Provvigioni Testate] WHERE [Numero Provvigione] IN (7, 8)"_s);
        }
}
