// An invoice after its first print, driven through the windows as the user
// drives them: the first print from the print button, the unification in the
// ledger, a correction saved, the deletion, the batch print of "Elaborazioni
// avanzate", "Varia Gen.Scad." and the print again, the tables changed and
// the reprint; then the maturities, commissions and documents stored.
#include "FunzioniComuniFormattazione.h"
#include "documents/fixture.h"
#include "AzzeraArchivi.h"
#include "FunzioniComuniScadenze.h"
#include "Maturities.h"
#include "SalesRuns.h"
#include "frmFattureGenerate.h"
#include "frmGestioneScadenze.h"
#include "frmManipolazioneDocumenti.h"
#include "frmProvvigioni.h"
#include "frmUnificaScadenze.h"
#include "modRete.h"
#include "LetturaRecord.h"
#include "shell/dialoghi.h"
#include "support/PagineRegistrate.h"
#include "support/PressioniNelTempo.h"
#include "support/ProvvigioniDefinitive.h"
#include "support/StampanteRegistrata.h"
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <functional>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;

namespace {

double valore(const QString &sql)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql);
    return rs.Eof() || rs.Fields(0).Value().isNull() ? 0 : rs.Fields(0).Value().toDouble();
}

// What the archive holds of invoice `n`.
struct Archiviato {
    int fatture, movimenti, scadenze, testateProvvigioni, righeProvvigioni;
    bool operator==(const Archiviato &) const = default;
};
Archiviato archiviato(int n)
{
    auto conta = [n](const char *sql) { return int(valore(QString::fromLatin1(sql).arg(n))); };
    return {conta("SELECT COUNT(*) FROM Fatture WHERE Numero = %1"),
            conta("SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE Numero = %1 AND [Tipo documento] = 'F'"),
            conta("SELECT COUNT(*) FROM Scadenziario WHERE [Numero Documento] = %1"),
            conta("SELECT COUNT(*) FROM [Provvigioni Testate] WHERE [Numero Doc] = %1"),
            conta("SELECT COUNT(*) FROM [Provvigioni Righe] WHERE [Numero Provvigione] IN "
                  "(SELECT [Numero Provvigione] FROM [Provvigioni Testate] WHERE [Numero Doc] = %1)")};
}
// The next print destination dialog answered with the printer.
void allaStampante()
{
    nelDialogo([](QDialog *d) {
        d->findChild<QRadioButton *>(u"optTipoStampa(0)"_s)->click();
        QTest::mouseClick(d->findChild<QPushButton *>(u"cmdOk"_s), Qt::LeftButton);
    });
}

std::ostream &operator<<(std::ostream &os, const Archiviato &a)
{
    return os << "{fatture " << a.fatture << ", movimenti " << a.movimenti << ", scadenze " << a.scadenze
              << ", provvigioni " << a.testateProvvigioni << "/" << a.righeProvvigioni << "}";
}

QVector<Scadenza> scadenzeDi(int n)
{
    QVector<Scadenza> s;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT * FROM Scadenziario WHERE [Numero Documento] = ? ORDER BY [Numero progressivo]"_s, 0, 0, {n});
    for (; !rs.Eof(); rs.MoveNext())
        s << FunzioniComuni::LeggiScadenza(rs);
    return s;
}

vb::Currency somma(const QVector<Scadenza> &s)
{
    vb::Currency t;
    for (const Scadenza &r : s)
        t += r.ImportoScadenza;
    return t;
}

class VitaFattura : public DocumentiTest {
protected:
    void SetUp() override
    {
        DocumentiTest::SetUp();
        salesruns::Inizializza();
        maturities::Inizializza();
        db.Execute(u"UPDATE [Tabella Azienda] SET [Tipo foglio stampa fatture] = 'B', [Gestione provvigioni] = True, "
                   u"[Disabilita fatture stampate] = False, [Filtri apertura scadenzario] = False"_s);
        // Totals of round figures: no discounts, expenses or stamps, no month moved.
        db.Execute(u"UPDATE [Anagrafica Clienti] SET [Sconto %] = 0, [Sconto2 %] = 0, [Addebito spese incasso] = 0, "
                   u"[Addebito bolli in fattura] = 0, [1 Mese Escluso] = 0, [2 Mese Escluso] = 0"_s);
    }

    // A new invoice typed into its window: customer (000001 unless given),
    // payment, date 31/01/2003 and one row of `importo` at VAT 022 with 5%
    // commission.
    frmDocumentiVendita *nuova(int numero, const QString &pagamento, double importo = 1000,
                               const QString &valuta = QString(), const QString &docVe = u"FATTURA"_s,
                               const QString &acconto = QString(), const QString &cliente = u"000001"_s)
    {
        frmDocumentiVendita *f = finestra(docVe);
        f->AvvisaInesistenza = false;
        chiave(f, {}, QString::number(numero));
        digita(f->txtDataDoc, u"31012003"_s, f->txtCodiceCausale);
        digita(f->txtCodiceCliente, cliente, f->txtCodiceCausale);
        digita(f->txtCodicePagamento, pagamento, f->txtCodiceCausale);
        if (!valuta.isEmpty())
            digita(f->txtCodValuta, valuta, f->txtCodiceCausale);
        riga(f, importo);
        if (!acconto.isEmpty())
            digita(f->txtAcconto->txtValuta(), acconto, f->txtCodiceCausale);
        prompter.clear();
        return f;
    }
    // The invoice window, the one the user worked in before closed.
    frmDocumentiVendita *finestra(const QString &docVe = u"FATTURA"_s)
    {
        chiudiDocumenti();
        return apri(docVe);
    }
    // The document windows closed, the main window in front again (a dialog
    // closed leaves none).
    void chiudiDocumenti()
    {
        for (forms::Form *w : forms::Forms())
            if (auto *d = dynamic_cast<frmDocumentiVendita *>(w)) {
                d->setModificato(false);
                d->Unload();
            }
        kestro().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kestro()));
    }
    static void riga(frmDocumentiVendita *f, double importo, const QString &codiceIva = u"022"_s)
    {
        entra(f->txtDescrizioneArticolo);
        f->txtCodiceArticolo->setText(u"-M"_s);
        f->txtDescrizioneArticolo->setText(u"Fornitura"_s);
        f->txtCodiceIva->setText(codiceIva);
        f->txtQuantita->setText(u"1"_s);
        f->txtPrezzoUnitario->setText(QString::number(importo, 'f', 2).replace(u'.', u','));
        f->txtPercProv->setText(u"5"_s);
        QTest::mouseClick(f->cmdIns, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The stored invoice, its key typed into a new window.
    frmDocumentiVendita *apriFattura(int numero)
    {
        frmDocumentiVendita *f = finestra();
        chiave(f, {}, QString::number(numero));
        return f;
    }
    // The print button, the printer chosen; the maturities window of a first
    // print closed as the user closes it.
    void stampa(frmDocumentiVendita *f)
    {
        forms::QuandoModale(u"frmScadenzeDocumento"_s, [](forms::Form *w) { w->Unload(); });
        allaStampante();
        QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
        QApplication::processEvents();
        forms::AnnullaQuandoModale();
    }
    void cancella(frmDocumentiVendita *f, int risposta = forms::vbYes)
    {
        prompter.clear();
        prompter.answer(risposta);
        QTest::mouseClick(f->cmdCancella, Qt::LeftButton);
        QApplication::processEvents();
    }
    void salva(frmDocumentiVendita *f)
    {
        prompter.clear();
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
    }
    // "Elaborazioni" pressed from the key of the invoice window: the list of
    // every invoice it shows.
    frmFattureGenerate *elaborazioni(frmDocumentiVendita *f)
    {
        entra(f->txtSerie);
        QTest::mouseClick(f->cmdElaborazioni, Qt::LeftButton);
        QApplication::processEvents();
        return static_cast<frmFattureGenerate *>(forms::TrovaForm(u"frmFattureGenerate"_s));
    }
    // "Manipolazioni su documenti", the invoice's line chosen, the button
    // answered.
    void manipola(int numero, QPushButton *frmManipolazioneDocumenti::*pulsante, int risposta)
    {
        kestro().Voce(u"mnuManipolazioniDocumenti"_s)->trigger();
        QApplication::processEvents();
        auto *m = static_cast<frmManipolazioneDocumenti *>(forms::TrovaForm(u"frmManipolazioneDocumenti"_s));
        ASSERT_TRUE(m);
        for (int i = 0; i < m->lstDocumenti->count(); ++i)
            if (m->lstDocumenti->item(i)->text().left(6).trimmed() == QString::number(numero)) {
                QListWidgetItem *item = m->lstDocumenti->item(i);
                m->lstDocumenti->scrollToItem(item);
                QTest::mouseClick(m->lstDocumenti->viewport(), Qt::LeftButton, {},
                                  m->lstDocumenti->visualItemRect(item).center());
            }
        prompter.clear();
        prompter.answer(risposta);
        QTest::mouseClick(m->*pulsante, Qt::LeftButton);
        QApplication::processEvents();
        m->Unload();
    }

    // "Provvigioni" from its menu item, the commission of agent 000001 (or
    // `agente`) on invoice `numero` of 31/01/2003 (or `data`) loaded.
    frmProvvigioni *provvigione(int numero, const QString &data = u"31012003"_s, const QString &agente = u"1"_s)
    {
        chiudiDocumenti();
        kestro().Voce(u"mnuProvvigioni"_s)->trigger();
        QApplication::processEvents();
        frmProvvigioni *p = nullptr;
        for (forms::Form *w : forms::Forms())
            if (auto *c = dynamic_cast<frmProvvigioni *>(w); c && c->Tag().isEmpty())
                p = c;
        if (!p)
            return nullptr;
        digita(p->txtCodAgente, agente, p->txtDataDocumento);
        digita(p->txtDataDocumento, data, p->txtNumeroDocumento);
        digita(p->txtNumeroDocumento, QString::number(numero), p->txtSerie);
        entra(p->txtCodCliente);
        return p;
    }
    // "<description>:<commission>" of the lines of agent 000001's headers on
    // invoice `numero`, and how many headers there are.
    QStringList righeProvvigione(int numero, int *testate = nullptr)
    {
        QStringList codici;
        QStringList r = provvigioniDi(numero, &codici, u"000001"_s);
        if (testate)
            *testate = int(codici.size());
        for (QString &riga : r)
            riga.remove(0, 7);
        return r;
    }
    // "<agent> <description>:<commission>" of every commission line on
    // invoice `numero` (of `agente` only, when given), by agent, header and
    // line; `testate` receives the agent of each header.
    QStringList provvigioniDi(int numero, QStringList *testate = nullptr, const QString &agente = {})
    {
        const QString diAgente = agente.isEmpty() ? QString() : u" AND t.[Codice Agente] = '%1'"_s.arg(agente);
        if (testate) {
            testate->clear();
            dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
                u"SELECT [Codice Agente] FROM [Provvigioni Testate] AS t WHERE [Numero Doc] = ?"_s + diAgente
                    + u" ORDER BY [Codice Agente], [Numero Provvigione]"_s,
                0, 0, {numero});
            for (; !rs.Eof(); rs.MoveNext())
                *testate << rs(u"Codice Agente"_s).Value().toString();
        }
        QStringList r;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT t.[Codice Agente], r.Descrizione, r.Provvigione FROM [Provvigioni Righe] AS r INNER JOIN "
            u"[Provvigioni Testate] AS t ON r.[Numero Provvigione] = t.[Numero Provvigione] WHERE t.[Numero Doc] = ?"_s
                + diAgente + u" ORDER BY t.[Codice Agente], t.[Numero Provvigione], r.[Numero Riga]"_s,
            0, 0, {numero});
        for (; !rs.Eof(); rs.MoveNext())
            r << rs(u"Codice Agente"_s).Value().toString() + u' ' + rs(u"Descrizione"_s).Value().toString() + u':'
                     + FunzioniComuni::FormattaImportoValuta(rs(u"Provvigione"_s).Value());
        return r;
    }
    // The agent and sub-agent typed into the invoice's window (an empty
    // code empties the field), the sub-agent's bracket when given.
    static void agenti(frmDocumentiVendita *f, const QString &agente, const QString &subagente,
                       const QString &scaglione = {})
    {
        digita(f->txtCodAgente, agente, f->txtRagAgente);
        if (!agente.isEmpty())
            digita(f->txtCodSubagente, subagente, f->txtRagSubagente);
        if (!scaglione.isEmpty())
            digita(f->txtScaglioneSubagente, scaglione, f->txtCodiceCausale);
    }
    // "Provvigioni maturate" of an agent, which each definitive statement raises.
    static double pagate(const QString &agente)
    {
        return valore(u"SELECT [Provvigioni maturate] FROM [Anagrafica Agenti] WHERE [Codice Agente] = '%1'"_s.arg(agente));
    }

    // A line typed into the editor and inserted: 31/03/2003, taxable 0,
    // commission `importo`.
    static void aMano(frmProvvigioni *a, const QString &descrizione, const QString &importo = u"100"_s)
    {
        a->lstProvvigioni->setCurrentRow(-1);
        a->txtDataScadenza->setText(u"31/03/2003"_s);
        a->txtImponibile->setText(u"0"_s);
        a->txtProvvigione->setText(importo);
        a->txtDescrizione->setText(descrizione);
        QTest::mouseClick(a->cmdIns, Qt::LeftButton);
    }
    // A line typed by hand into the commission of agent 000001 (or `agente`)
    // on invoice `numero` of 31/01/2003 (100,00 "premio a mano") and saved,
    // the editor closed.
    void premioAMano(int numero, const QString &agente = u"1"_s)
    {
        frmProvvigioni *a = provvigione(numero, u"31012003"_s, agente);
        ASSERT_TRUE(a);
        aMano(a, u"premio a mano"_s);
        ASSERT_TRUE(a->Salva_Record()) << prompter.prompts().join(u" | "_s);
        a->Unload();
        QApplication::processEvents();
    }
    // The editor's line `riga` brought back, described anew and changed.
    static void descrivi(frmProvvigioni *a, int riga, const QString &descrizione)
    {
        a->lstProvvigioni->setCurrentRow(riga);
        a->lstProvvigioni_DblClick();
        a->txtDescrizione->setText(descrizione);
        QTest::mouseClick(a->cmdVar, Qt::LeftButton);
    }
    // "Nuovo" in the editor, a question answered "Sì".
    void nuovoNellEditor(frmProvvigioni *a)
    {
        a->activateWindow();
        prompter.clear();
        prompter.answer(forms::vbYes);
        QTest::mouseClick(a->cmdNuovo, Qt::LeftButton);
        QApplication::processEvents();
    }
    // A field of agent 000001's header on invoice `numero`.
    QString testataProvvigione(int numero, const QString &campo)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT [%1] FROM [Provvigioni Testate] WHERE [Numero Doc] = ? AND [Codice Agente] = '000001'"_s.arg(campo), 0, 0,
            {numero});
        return rs.Eof() ? QString() : rs.Fields(0).Value().toString();
    }

    // The definitive commission statement of 2003 for agent 000001: how many
    // lines it paid.
    static int definitiva() { return StampaDefinitivaProvvigioni(u"000001"_s, 2003); }
    // "Provvigioni maturate" of agent 000001, which each definitive statement raises.
    static double pagateAgente()
    {
        return valore(u"SELECT [Provvigioni maturate] FROM [Anagrafica Agenti] WHERE [Codice Agente] = '000001'"_s);
    }
    // A compaction of "Manutenzione archivi" up to the end of 2003: the texts it reports.
    QStringList compatta(AzzeraArchivi::Modo modo)
    {
        QStringList testi;
        forms::Form finestra(u"frmAzzeraArchivi"_s);
        for (const AzzeraArchivi::Messaggio &m : AzzeraArchivi::Esegui(modo, {.limite = QDate(2003, 12, 31)}, finestra, {}))
            testi << m.testo;
        return testi;
    }

    StampanteRegistrata stampante;
};

// The refusal of an agent or sub-agent corrected on a paid commission,
// naming the agent and sub-agent to put back.
QString rifiutoAgente(const QString &agente, const QString &subagente)
{
    return u"Impossibile cambiare l'agente o il subagente del documento: le sue provvigioni sono gia' state stampate.\r"
           u"Il documento non e' stato salvato, nemmeno nelle altre variazioni: per salvarle rimettere l'agente e il "
           u"subagente di prima (agente %1, subagente %2) e salvare di nuovo."_s.arg(agente, subagente);
}

// The refusal of a sub-agent's bracket corrected on a paid commission,
// naming the bracket to put back; and of an agent or sub-agent corrected
// with the bracket, naming the three.
QString rifiutoScaglione(const QString &scaglione)
{
    return u"Impossibile cambiare lo scaglione di provvigione del subagente del documento: le sue provvigioni sono gia' "
           u"state stampate.\rIl documento non e' stato salvato, nemmeno nelle altre variazioni: per salvarle rimettere lo "
           u"scaglione del subagente di prima (%1) e salvare di nuovo."_s.arg(scaglione);
}
QString rifiutoAgenteScaglione(const QString &agente, const QString &subagente, const QString &scaglione)
{
    return u"Impossibile cambiare l'agente, il subagente o lo scaglione di provvigione del subagente del documento: le sue "
           u"provvigioni sono gia' state stampate.\rIl documento non e' stato salvato, nemmeno nelle altre variazioni: per "
           u"salvarle rimettere l'agente, il subagente e lo scaglione del subagente di prima (agente %1, subagente %2, "
           u"scaglione %3) e salvare di nuovo."_s.arg(agente, subagente, scaglione);
}

// The question before a correction takes away the commission lines of the
// print: whose they are, the lines of each agent, who is to be named again
// to have them back, and what as before to save the rest.
QString domandaTolte(const QString &diChi, const QString &elenco, const QString &chi, const QString &diPrima)
{
    return u"Salvando il documento saranno tolte le provvigioni scritte dalla sua stampa "_s + diChi + u":\r"_s + elenco
           + u"\rLe righe inserite a mano restano.\r"
             u"Per ridarle in seguito indicare di nuovo "_s
           + chi
           + u", rispondere No a \"Generato scadenze?\" con \"Varia Gen.Scad.\" in \"Manipolazioni su documenti\" e "
             u"stampare di nuovo il documento, oppure inserirle in \"Provvigioni\".\r"
             u"Rispondendo No il documento non viene salvato e le provvigioni restano: per salvare le altre variazioni "
             u"indicare di nuovo "_s
           + diPrima + u".\rVuoi togliere le provvigioni e salvare?"_s;
}
// The same for an agent or sub-agent no longer named (`chi`: "l'agente",
// "il subagente", "l'agente e il subagente").
QString domandaTolte(const QString &elenco, const QString &chi)
{
    return domandaTolte(u"per chi non e' piu' indicato"_s, elenco, chi, chi + u" di prima"_s);
}

// The message boxes of one save, answered from a queue; at the first
// question, before its answer, another station works on the file.
class MentreChiede : public forms::ScriptedPrompter {
public:
    std::function<void()> altraStazione;
    int msgBox(const QString &prompt, int style, const QString &title) override
    {
        if (altraStazione && (style & 7) == forms::vbYesNo)
            std::exchange(altraStazione, {})();
        return ScriptedPrompter::msgBox(prompt, style, title);
    }
};

const QString kRigheRiscritte =
    u"Le righe della provvigione scritte dalla stampa del documento sono state generate di nuovo o tolte dopo la "
    u"lettura: impossibile salvare.\rRipristinare i dati e ripetere le variazioni."_s;

} // namespace

// Two invoices of one receipt each, unified in the ledger: neither can go
// while the unified maturity stands for both.
TEST_F(VitaFattura, AnInvoiceWhoseMaturityWasUnifiedIsNotDeleted)
{
    for (int n : {810, 811})
        stampa(nuova(n, u"001"_s, 300));
    const QVector<Scadenza> a = scadenzeDi(810), b = scadenzeDi(811);
    ASSERT_EQ(a.size(), 1);
    ASSERT_EQ(b.size(), 1);

    kestro().Voce(u"mnuScadenzario"_s)->trigger();
    QApplication::processEvents();
    auto *registro = static_cast<frmGestioneScadenze *>(forms::TrovaForm(u"frmGestioneScadenze"_s));
    ASSERT_TRUE(registro);
    registro->vsScadenze->clearSelection();
    for (int r = 0; r < registro->Modello().rowCount(); ++r)
        if (registro->Modello().Numero(r) == a[0].NumeroProgressivo || registro->Modello().Numero(r) == b[0].NumeroProgressivo)
            registro->vsScadenze->selectionModel()->select(registro->Modello().index(r, 0),
                                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    forms::QuandoModale(u"frmUnificaScadenze"_s, [](forms::Form *w) {
        auto *d = static_cast<frmUnificaScadenze *>(w);
        d->txtDataScadenza->setFocus();
        d->txtDataScadenza->selectAll();
        QTest::keyClicks(d->txtDataScadenza, u"31032003"_s);
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    });
    prompter.answer(forms::vbYes);
    QTest::mouseClick(registro->cmdUnifica, Qt::LeftButton);
    QApplication::processEvents();
    const QVector<Scadenza> unificate = scadenzeDi(810);
    ASSERT_EQ(unificate.size(), 2) << prompter.prompts().join(u" | "_s);
    EXPECT_EQ(unificate[1].FlagUnificata, 1);
    EXPECT_EQ(unificate[1].ImportoScadenza, a[0].ImportoScadenza + b[0].ImportoScadenza);
    registro->Unload();

    for (int n : {810, 811}) {
        SCOPED_TRACE(n);
        frmDocumentiVendita *f = apriFattura(n);
        cancella(f);
        EXPECT_EQ(prompter.prompts().value(1),
                  u"Impossibile cancellare il documento: le sue scadenze sono state unificate nello scadenzario."_s);
        EXPECT_EQ(archiviato(n), (Archiviato{1, 1, n == 810 ? 2 : 1, 1, 1}));
        f->setModificato(false);
    }
    const QVector<Scadenza> restano = scadenzeDi(810) + scadenzeDi(811);
    ASSERT_EQ(restano.size(), 3);
    EXPECT_EQ(restano[1].ImportoScadenza, a[0].ImportoScadenza + b[0].ImportoScadenza);
    EXPECT_EQ(restano[2].FlagUnificata, 2);
}

// Three maturities and three commission lines of a first print (a credit
// note's with its down payment's, born paid): a date or a customer corrected
// and saved goes into them, and the deletion finds them by the header as
// stored, also when the date shown was retyped.
TEST_F(VitaFattura, ACorrectedDateOrCustomerStaysWithTheMaturitiesAndTheDeletionTakesThem)
{
    const struct Caso {
        const char *nome;
        int numero;
        bool salvata;
        QString cliente;
        QDate data;
        QString docVe = u"FATTURA"_s, acconto = {};
    } casi[] = {
        {"date corrected and saved", 720, true, u"000001"_s, QDate(2003, 2, 1)},
        {"customer corrected and saved", 721, true, u"000002"_s, QDate(2003, 1, 31)},
        {"date retyped, deleted unsaved", 722, false, u"000001"_s, QDate(2003, 1, 31)},
        {"credit note with a down payment, customer corrected", 724, true, u"000002"_s, QDate(2003, 1, 31),
         u"NOTA CREDITO"_s, u"100"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        stampa(nuova(c.numero, u"007"_s, 1000, {}, c.docVe, c.acconto));
        const int righe = c.acconto.isEmpty() ? 3 : 4;
        ASSERT_EQ(archiviato(c.numero), (Archiviato{1, 1, righe, 1, righe}));
        frmDocumentiVendita *f = apriFattura(c.numero);
        if (c.cliente != u"000001"_s)
            digita(f->txtCodiceCliente, c.cliente, f->txtCodiceCausale);
        else
            digita(f->txtDataDoc, u"01022003"_s, f->txtCodiceCausale);
        if (c.salvata) {
            salva(f);
            ASSERT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u" | "_s);
            const QVector<Scadenza> s = FunzioniComuni::ScadenzeDocumento({u"CL"_s, c.cliente, c.data, c.numero, QString()});
            ASSERT_EQ(s.size(), righe);
            for (const Scadenza &r : s)
                EXPECT_EQ(r.RagioneSociale, FunzioniComuni::TestoRecord(u"Anagrafica Clienti"_s, {c.cliente}, u"Ragione Sociale"_s));
            // The down payment stays what it was: paid, without an address for correspondence.
            if (!c.acconto.isEmpty()) {
                EXPECT_TRUE(s[0].TipoEffetto == u"CO"_s && s[0].ImportoPagato == vb::Currency(-100) && s[0].CodiceRecap.isEmpty());
            }
            EXPECT_EQ(valore(u"SELECT COUNT(*) FROM [Provvigioni Testate] WHERE [Numero Doc] = %1 AND [Codice Cliente] = '%2' "
                             u"AND [Data Documento] = #%3#"_s.arg(c.numero).arg(c.cliente, c.data.toString(u"MM/dd/yyyy"_s))),
                      1);
            f = apriFattura(c.numero);
        }
        cancella(f);
        EXPECT_EQ(archiviato(c.numero), (Archiviato{0, 0, 0, 0, 0})) << prompter.prompts().join(u" | "_s);
    }

    // A maturity in a presentation list: the correction is refused, nothing changes.
    stampa(nuova(723, u"007"_s));
    db.Execute(u"UPDATE Scadenziario SET Distinta = True WHERE [Numero progressivo] = %1"_s.arg(scadenzeDi(723)[1].NumeroProgressivo));
    frmDocumentiVendita *f = apriFattura(723);
    digita(f->txtDataDoc, u"01022003"_s, f->txtCodiceCausale);
    salva(f);
    EXPECT_EQ(prompter.prompts(), QStringList{u"Impossibile cambiare la data o il cliente del documento: le sue scadenze "
                                              u"sono in distinta, emesse, pagate o unificate."_s});
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM Fatture WHERE Numero = 723 AND Data = #01/31/2003#"_s), 1);
    EXPECT_EQ(FunzioniComuni::ScadenzeDocumento({u"CL"_s, u"000001"_s, QDate(2003, 1, 31), 723, QString()}).size(), 3);
    f->setModificato(false);
}

// "Varia Gen.Scad." answered No, then the print again: the maturities and
// commissions nothing used are replaced, not doubled; when one was paid they
// all stay and the user is told.
TEST_F(VitaFattura, AResetFirstPrintReplacesWhatNothingUsedAndNeverDoubles)
{
    const struct Caso {
        const char *nome;
        int numero;
        bool pagata;
    } casi[] = {{"nothing used", 730, false}, {"one paid", 731, true}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        stampa(nuova(c.numero, u"007"_s, 300));
        const QVector<Scadenza> prima = scadenzeDi(c.numero);
        ASSERT_EQ(prima.size(), 3);
        ASSERT_EQ(somma(prima), vb::Currency(366));
        // A note uses nothing; a payment does.
        db.Execute(u"UPDATE Scadenziario SET Note = 'sollecitata', [Importo Pagato] = %1 WHERE [Numero progressivo] = %2"_s
                       .arg(c.pagata ? 100 : 0)
                       .arg(prima[0].NumeroProgressivo));
        manipola(c.numero, &frmManipolazioneDocumenti::cmdVariaGenScad, forms::vbNo);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM Fatture WHERE Numero = %1 AND Stampata = '1'"_s.arg(c.numero)), 0);

        frmDocumentiVendita *f = apriFattura(c.numero);
        EXPECT_FALSE(f->Stampato);
        prompter.clear();
        stampa(f);
        const QVector<Scadenza> dopo = scadenzeDi(c.numero);
        ASSERT_EQ(dopo.size(), 3);
        EXPECT_EQ(somma(dopo), vb::Currency(366));
        EXPECT_EQ(archiviato(c.numero), (Archiviato{1, 1, 3, 1, 3}));
        EXPECT_EQ(dopo[0].Note, c.pagata ? u"sollecitata"_s : QString()) << "kept, or written anew";
        EXPECT_EQ(prompter.prompts().contains(u"Le scadenze gia' generate per il documento sono in distinta, emesse, "
                                              u"pagate o unificate, o le sue provvigioni sono gia' state stampate: sono "
                                              u"state mantenute e non ne sono state generate di nuove."_s),
                  c.pagata)
            << prompter.prompts().join(u" | "_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM Fatture WHERE Numero = %1 AND Stampata = '1'"_s.arg(c.numero)), 1);
    }
}

// The commission of an invoice's first print (three lines of 5,00) held in
// its editor, a line's description changed and not saved, while the invoice
// writes it again ("Varia Gen.Scad." No and the print again) or has its date
// corrected: the editor's "Nuovo" is refused in words and writes nothing, the
// file keeps one header with the invoice's three lines, each paid once.
TEST_F(VitaFattura, ACommissionHeldWhileItsInvoiceWritesItAgainIsSavedNeitherBesideNorUnderTheOldDate)
{
    const struct {
        const char *nome;
        int numero;
        bool ristampa;
        QString rifiuto;
    } casi[] = {
        {"printed again", 740, true,
         u"Le righe della provvigione scritte dalla stampa del documento sono state generate di nuovo o tolte dopo la "
         u"lettura: impossibile salvare.\rRipristinare i dati e ripetere le variazioni."_s},
        {"date corrected", 741, false,
         u"La provvigione n. %1 è stata spostata sul documento n. 741 del 01/02/2003 dopo la lettura: impossibile "
         u"salvare.\rRichiamarla con la chiave nuova."_s},
    };
    const QStringList tre{u":5,00"_s, u":5,00"_s, u":5,00"_s};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        stampa(nuova(c.numero, u"007"_s, 300));
        ASSERT_EQ(righeProvvigione(c.numero), tre);
        frmProvvigioni *a = provvigione(c.numero);
        ASSERT_TRUE(a);
        ASSERT_EQ(a->Righe().size(), 3);
        const QString numeroProvvigione = a->txtNumeroProvvigione->text();
        a->lstProvvigioni->setCurrentRow(1);
        a->lstProvvigioni_DblClick();
        a->txtDescrizione->setText(u"variata"_s);
        QTest::mouseClick(a->cmdVar, Qt::LeftButton);
        ASSERT_TRUE(a->Modificato());

        if (c.ristampa) {
            manipola(c.numero, &frmManipolazioneDocumenti::cmdVariaGenScad, forms::vbNo);
            stampa(apriFattura(c.numero));
        } else {
            frmDocumentiVendita *f = apriFattura(c.numero);
            digita(f->txtDataDoc, u"01022003"_s, f->txtCodiceCausale);
            salva(f);
            f->setModificato(false);
        }
        int testate = 0;
        ASSERT_EQ(righeProvvigione(c.numero, &testate), tre);
        ASSERT_EQ(testate, 1);

        a->activateWindow();
        prompter.clear();
        prompter.answer(forms::vbYes);
        QTest::mouseClick(a->cmdNuovo, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(prompter.prompts().contains(c.rifiuto.arg(numeroProvvigione))) << prompter.prompts().join(u" | "_s);
        EXPECT_EQ(a->Tag(), u"DATI"_s) << "the editor keeps what it shows";
        EXPECT_EQ(righeProvvigione(c.numero, &testate), tre);
        EXPECT_EQ(testate, 1);
        EXPECT_EQ(valore(u"SELECT SUM(r.Provvigione) FROM [Provvigioni Righe] AS r INNER JOIN [Provvigioni Testate] AS t "
                         u"ON r.[Numero Provvigione] = t.[Numero Provvigione] WHERE t.[Numero Doc] = %1"_s.arg(c.numero)),
                  15);
        a->setModificato(false);
        a->Unload();
        QApplication::processEvents();
    }
}

// A line typed by hand into the commission of an invoice (100,00 "premio a
// mano") stays when the invoice, its printed flag reset and a row added, is
// printed again: the print's lines are replaced, the hand-typed one is not,
// and the header takes the invoice as printed again.
TEST_F(VitaFattura, ALineTypedIntoAnInvoicesCommissionStaysThroughItsNewFirstPrint)
{
    stampa(nuova(742, u"007"_s, 300));
    frmProvvigioni *a = provvigione(742);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->Righe().size(), 3);
    a->lstProvvigioni->setCurrentRow(-1);
    a->txtDataScadenza->setText(u"31/03/2003"_s);
    a->txtImponibile->setText(u"0"_s);
    a->txtProvvigione->setText(u"100"_s);
    a->txtDescrizione->setText(u"premio a mano"_s);
    QTest::mouseClick(a->cmdIns, Qt::LeftButton);
    prompter.clear();
    ASSERT_TRUE(a->Salva_Record()) << prompter.prompts().join(u" | "_s);
    a->Unload();
    QApplication::processEvents();
    ASSERT_EQ(righeProvvigione(742), (QStringList{u":5,00"_s, u":5,00"_s, u":5,00"_s, u"premio a mano:100,00"_s}));

    manipola(742, &frmManipolazioneDocumenti::cmdVariaGenScad, forms::vbNo);
    frmDocumentiVendita *f = apriFattura(742);
    riga(f, 100);
    salva(f);
    stampa(apriFattura(742));
    int testate = 0;
    EXPECT_EQ(righeProvvigione(742, &testate),
              (QStringList{u"premio a mano:100,00"_s, u":6,67"_s, u":6,66"_s, u":6,67"_s}));
    EXPECT_EQ(testate, 1);
    EXPECT_EQ(valore(u"SELECT [Totale Provvigione] FROM [Provvigioni Testate] WHERE [Numero Doc] = 742"_s), 20);
    EXPECT_EQ(valore(u"SELECT [Totale Imponibile] FROM [Provvigioni Testate] WHERE [Numero Doc] = 742"_s), 400);
}

// An invoice's commission (three lines of 5,00 of its first print, with or
// without a line "premio a mano" of 100,00 typed and saved in the editor)
// held in the editor, a line's description changed, while the invoice has its
// customer corrected, or is deleted (its commission's number then given, or
// not, to the next invoice's commission). The deletion takes the print's
// lines only; the editor's "Nuovo" saves under the corrected customer (the
// one typed in the editor, when the user typed one), or is refused in words
// when the print's lines it holds are gone, never pointing to another
// invoice's commission.
TEST_F(VitaFattura, ACommissionHeldWhileItsInvoiceIsCorrectedOrDeletedKeepsTheCustomerAndTheHandLines)
{
    enum class Evento { Cliente, Cancellata, CancellataENumeroRidato };
    const struct Caso {
        const char *nome;
        int numero;
        bool mano;
        Evento evento;
        QString clienteDigitato;   // typed in the editor
        QString rifiuto;           // none: saved
        QStringList righe;         // the invoice's commission lines afterwards
        QString cliente;           // its header's customer
    } casi[] = {
        {"customer corrected", 750, false, Evento::Cliente, {}, {},
         {u":5,00"_s, u"variata:5,00"_s, u":5,00"_s}, u"000002"_s},
        {"customer corrected, another typed in the editor", 751, false, Evento::Cliente, u"000003"_s, {},
         {u":5,00"_s, u"variata:5,00"_s, u":5,00"_s}, u"000003"_s},
        {"customer corrected, a line typed by hand", 752, true, Evento::Cliente, {}, {},
         {u":5,00"_s, u"variata:5,00"_s, u":5,00"_s, u"premio a mano:100,00"_s}, u"000002"_s},
        {"deleted, a line typed by hand", 753, true, Evento::Cancellata, {}, kRigheRiscritte,
         {u"premio a mano:100,00"_s}, u"000001"_s},
        {"deleted", 754, false, Evento::Cancellata, {}, kRigheRiscritte, {}, {}},
        {"deleted, its number given to the next invoice's commission", 755, false, Evento::CancellataENumeroRidato, {},
         kRigheRiscritte, {}, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        stampa(nuova(c.numero, u"007"_s, 300));
        frmProvvigioni *a = provvigione(c.numero);
        ASSERT_TRUE(a);
        if (c.mano) {
            aMano(a, u"premio a mano"_s);
            prompter.clear();
            ASSERT_TRUE(a->Salva_Record()) << prompter.prompts().join(u" | "_s);
        }
        ASSERT_EQ(a->Righe().size(), c.mano ? 4 : 3);
        const QString numeroProvvigione = a->txtNumeroProvvigione->text();
        descrivi(a, 1, u"variata"_s);
        if (!c.clienteDigitato.isEmpty())
            digita(a->txtCodCliente, c.clienteDigitato, a->txtTotaleDoc);

        frmDocumentiVendita *f = apriFattura(c.numero);
        if (c.evento == Evento::Cliente) {
            digita(f->txtCodiceCliente, u"000002"_s, f->txtCodiceCausale);
            salva(f);
            ASSERT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u" | "_s);
            ASSERT_EQ(testataProvvigione(c.numero, u"Codice Cliente"_s), u"000002"_s);
        } else {
            cancella(f);
            ASSERT_EQ(archiviato(c.numero).fatture, 0) << prompter.prompts().join(u" | "_s);
            EXPECT_EQ(righeProvvigione(c.numero), c.righe) << "the deletion takes the print's lines only";
        }
        if (c.evento == Evento::CancellataENumeroRidato) {
            stampa(nuova(c.numero + 100, u"007"_s, 300));
            ASSERT_EQ(testataProvvigione(c.numero + 100, u"Numero Provvigione"_s), numeroProvvigione);
        }

        nuovoNellEditor(a);
        if (c.rifiuto.isEmpty()) {
            EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u" | "_s);
            EXPECT_EQ(a->Tag(), QString()) << "saved and cleared";
        } else {
            EXPECT_EQ(prompter.prompts(), QStringList{c.rifiuto});
            EXPECT_EQ(a->Tag(), u"DATI"_s) << "the editor keeps what it shows";
        }
        int testate = 0;
        EXPECT_EQ(righeProvvigione(c.numero, &testate), c.righe);
        EXPECT_EQ(testate, c.righe.isEmpty() ? 0 : 1);
        EXPECT_EQ(testataProvvigione(c.numero, u"Codice Cliente"_s), c.cliente);
        if (c.evento == Evento::CancellataENumeroRidato) {
            EXPECT_EQ(righeProvvigione(c.numero + 100), (QStringList{u":5,00"_s, u":5,00"_s, u":5,00"_s}));
        }
        a->setModificato(false);
        a->Unload();
        QApplication::processEvents();
    }
}

// A line typed by hand outlives its invoice, deleted; an invoice printed
// later under the same number and date (another customer, 600,00) gives the
// header its customer and totals and appends its lines. An editor that
// loaded the hand line before that print, and changes it, saves it beside
// the print's lines and leaves the header as the print wrote it, and shows
// so.
TEST_F(VitaFattura, AHandLineOutlivesItsInvoiceAndAnEditorHeldThroughTheNextPrintKeepsItsCustomerAndTotals)
{
    stampa(nuova(760, u"007"_s, 300));
    ASSERT_NO_FATAL_FAILURE(premioAMano(760));
    cancella(apriFattura(760));
    int testate = 0;
    ASSERT_EQ(righeProvvigione(760, &testate), QStringList{u"premio a mano:100,00"_s});
    ASSERT_EQ(testate, 1);

    frmProvvigioni *b = provvigione(760);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->Righe().size(), 1);
    ASSERT_EQ(b->txtCodCliente->text(), u"000001"_s);
    stampa(nuova(760, u"007"_s, 600, {}, u"FATTURA"_s, {}, u"000002"_s));
    const QStringList stampate{u":10,00"_s, u":10,00"_s, u":10,00"_s};
    ASSERT_EQ(righeProvvigione(760), QStringList{u"premio a mano:100,00"_s} + stampate);
    const QStringList testata{u"000002"_s, u"732"_s, u"600"_s, u"30"_s};
    auto testataOra = [this] {
        QStringList t;
        for (const QString &campo : {u"Codice Cliente"_s, u"Totale Documento"_s, u"Totale Imponibile"_s, u"Totale Provvigione"_s})
            t << testataProvvigione(760, campo);
        return t;
    };
    ASSERT_EQ(testataOra(), testata);

    b->activateWindow();
    descrivi(b, 0, u"premio corretto"_s);
    prompter.clear();
    ASSERT_TRUE(b->Verifica_campi_obbligatori() && b->Salva_Record()) << prompter.prompts().join(u" | "_s);
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u" | "_s);
    EXPECT_EQ(righeProvvigione(760, &testate), QStringList{u"premio corretto:100,00"_s} + stampate);
    EXPECT_EQ(testate, 1);
    EXPECT_EQ(testataOra(), testata);
    EXPECT_EQ(b->txtCodCliente->text(), u"000002"_s);
    EXPECT_EQ(b->txtTotaleProvvigione->Text(), u"30,00"_s);
    // Saved again, as it shows now.
    descrivi(b, 0, u"premio a mano"_s);
    ASSERT_TRUE(b->Salva_Record()) << prompter.prompts().join(u" | "_s);
    EXPECT_EQ(testataOra(), testata);
    b->setModificato(false);
    b->Unload();
}

// A line typed by hand into an invoice's commission, settled by the agent's
// statement, is taken neither by the invoice's deletion nor by a new first
// print: it stops neither. The invoice deleted, its hand line settled, the
// next invoice under its number and date is printed with its maturities and
// commission lines, and deleted in its turn, the print's lines with it; the
// settled line stays throughout. A settled line of the print's still stops
// the deletion.
TEST_F(VitaFattura, ASettledHandLineStopsNeitherTheDeletionNorTheFirstPrintOfAnInvoiceOfItsNumber)
{
    const auto salda = [this](int numero, const QString &righe) {
        db.Execute(u"UPDATE [Provvigioni Righe] SET Stampata = True WHERE %1 AND [Numero Provvigione] IN "
                   u"(SELECT [Numero Provvigione] FROM [Provvigioni Testate] WHERE [Numero Doc] = %2)"_s.arg(righe).arg(numero));
    };
    stampa(nuova(770, u"007"_s, 300));
    ASSERT_NO_FATAL_FAILURE(premioAMano(770));
    cancella(apriFattura(770));
    ASSERT_EQ(archiviato(770), (Archiviato{0, 0, 0, 1, 1})) << prompter.prompts().join(u" | "_s);
    salda(770, u"Descrizione = 'premio a mano'"_s);

    prompter.clear();
    stampa(nuova(770, u"007"_s, 600, {}, u"FATTURA"_s, {}, u"000002"_s));
    EXPECT_EQ(prompter.prompts(), QStringList{u"Calcolate e registrate n. 3 nuove righe provvigione."_s});
    EXPECT_EQ(archiviato(770), (Archiviato{1, 1, 3, 1, 4}));
    EXPECT_EQ(somma(scadenzeDi(770)), vb::Currency(732));
    EXPECT_EQ(righeProvvigione(770), (QStringList{u"premio a mano:100,00"_s, u":10,00"_s, u":10,00"_s, u":10,00"_s}));

    cancella(apriFattura(770));
    EXPECT_EQ(archiviato(770), (Archiviato{0, 0, 0, 1, 1})) << prompter.prompts().join(u" | "_s);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM [Provvigioni Righe] WHERE Descrizione = 'premio a mano' AND Stampata <> 0"_s), 1);

    // A line the print wrote, settled: the deletion is refused, nothing goes.
    stampa(nuova(771, u"007"_s, 300));
    salda(771, u"[Numero Riga] = 0"_s);
    cancella(apriFattura(771));
    EXPECT_EQ(prompter.prompts().value(1),
              u"Impossibile cancellare il documento: le sue provvigioni sono gia' state stampate."_s)
        << prompter.prompts().join(u" | "_s);
    EXPECT_EQ(archiviato(771), (Archiviato{1, 1, 3, 1, 3}));
}

// An invoice's commission (three lines of 5,00) paid by the agent's
// definitive statement, then taken away: deleted in its editor, or compacted
// ("COMPATTA PROVVIGIONI") while the invoice is on file. The editor's
// "Cancella" is refused in words naming the paid lines, and the compaction
// keeps them and says so; "Varia Gen.Scad." and the print again write no
// commission line, and the next definitive statement pays nothing. Once the
// invoice itself is compacted, the commission goes with the next compaction.
TEST_F(VitaFattura, APaidCommissionIsNeverPaidAgain)
{
    const struct {
        const char *nome;
        int numero;
        bool compattata;
    } casi[] = {{"deleted in the editor", 800, false}, {"compacted", 801, true}};
    const QStringList tre{u":5,00"_s, u":5,00"_s, u":5,00"_s};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        stampa(nuova(c.numero, u"007"_s, 300));
        ASSERT_EQ(righeProvvigione(c.numero), tre);
        const double prima = pagateAgente();
        ASSERT_EQ(definitiva(), 3);
        ASSERT_EQ(pagateAgente(), prima + 15);

        if (c.compattata) {
            const QStringList testi = compatta(AzzeraArchivi::Modo::CompattaProvvigioni);
            EXPECT_TRUE(std::any_of(testi.cbegin(), testi.cend(), [](const QString &t) {
                return t.startsWith(u"Mantenute n. "_s)
                       && t.endsWith(u" testate provvigioni liquidate di documenti ancora in archivio: si eliminano con il "
                                     u"compattamento successivo a quello dei documenti."_s);
            })) << testi.join(u" | "_s);
        } else {
            frmProvvigioni *a = provvigione(c.numero);
            ASSERT_TRUE(a);
            ASSERT_EQ(a->Righe().size(), 3);
            prompter.clear();
            QTest::mouseClick(a->cmdCancella, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(prompter.prompts(),
                      QStringList{u"Impossibile cancellare la provvigione: le righe seguenti sono state liquidate da una "
                                  u"stampa definitiva:\rriga 1 del 28/02/2003, provvigione 5,00\rriga 2 del 31/03/2003, "
                                  u"provvigione 5,00\rriga 3 del 30/04/2003, provvigione 5,00\rLe righe liquidate restano "
                                  u"in archivio fino al compattamento delle provvigioni."_s});
            a->setModificato(false);
            a->Unload();
            QApplication::processEvents();
        }
        ASSERT_EQ(righeProvvigione(c.numero), tre);

        manipola(c.numero, &frmManipolazioneDocumenti::cmdVariaGenScad, forms::vbNo);
        prompter.clear();
        stampa(apriFattura(c.numero));
        EXPECT_TRUE(prompter.prompts().contains(u"Le scadenze gia' generate per il documento sono in distinta, emesse, "
                                                u"pagate o unificate, o le sue provvigioni sono gia' state stampate: sono "
                                                u"state mantenute e non ne sono state generate di nuove."_s))
            << prompter.prompts().join(u" | "_s);
        int testate = 0;
        EXPECT_EQ(righeProvvigione(c.numero, &testate), tre);
        EXPECT_EQ(testate, 1);
        EXPECT_EQ(definitiva(), 0);
        EXPECT_EQ(pagateAgente(), prima + 15);
    }

    // The invoices compacted, their paid commissions go next.
    compatta(AzzeraArchivi::Modo::CompattaFatture);
    ASSERT_EQ(archiviato(801).fatture, 0);
    compatta(AzzeraArchivi::Modo::CompattaProvvigioni);
    EXPECT_EQ(archiviato(801).testateProvvigioni, 0);
    EXPECT_EQ(archiviato(801).righeProvvigioni, 0);
}

// An invoice deleted, the line typed by hand into its commission kept; its
// number keyed again under another date and printed (30,00 in three lines),
// then its date corrected back: the lines join the header already under the
// date, which takes the invoice's customer and totals; one header per key.
// An editor that held the invoice's header under the other date is refused
// in words; one that held the hand line asks before saving over the lines
// joined, and its "Cancella" is refused for the lines it never saw; an
// editor that shows the four lines deletes them.
TEST_F(VitaFattura, AnInvoiceRedatedOntoTheHeaderOfItsHandLineJoinsItsLinesThere)
{
    stampa(nuova(810, u"007"_s, 300));
    ASSERT_NO_FATAL_FAILURE(premioAMano(810));
    cancella(apriFattura(810));
    ASSERT_EQ(righeProvvigione(810), QStringList{u"premio a mano:100,00"_s});

    frmDocumentiVendita *f = nuova(810, u"007"_s, 600);
    digita(f->txtDataDoc, u"01022003"_s, f->txtCodiceCausale);
    stampa(f);
    const QStringList stampate{u":10,00"_s, u":10,00"_s, u":10,00"_s};
    ASSERT_EQ(righeProvvigione(810), QStringList{u"premio a mano:100,00"_s} + stampate);

    // Held while the invoice is redated: the hand line's header, and the invoice's.
    frmProvvigioni *a = provvigione(810);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->Righe().size(), 1);
    descrivi(a, 0, u"premio corretto"_s);
    frmProvvigioni *b = provvigione(810, u"01022003"_s);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->Righe().size(), 3);
    const QString numeroB = b->txtNumeroProvvigione->text();
    descrivi(b, 0, u"variata"_s);

    f = apriFattura(810);
    digita(f->txtDataDoc, u"31012003"_s, f->txtCodiceCausale);
    salva(f);
    ASSERT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u" | "_s);
    f->setModificato(false);
    int testate = 0;
    EXPECT_EQ(righeProvvigione(810, &testate), QStringList{u"premio a mano:100,00"_s} + stampate);
    EXPECT_EQ(testate, 1);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM [Provvigioni Testate] WHERE [Numero Doc] = 810 AND [Data Documento] = #01/31/2003#"_s), 1);
    for (const auto &[campo, atteso] : {std::pair{u"Codice Cliente"_s, u"000001"_s}, std::pair{u"Totale Documento"_s, u"732"_s},
                                        std::pair{u"Totale Imponibile"_s, u"600"_s}, std::pair{u"Totale Provvigione"_s, u"30"_s}})
        EXPECT_EQ(testataProvvigione(810, campo), atteso) << campo;

    b->activateWindow();
    prompter.clear();
    QTest::mouseClick(b->cmdNuovo, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{u"La provvigione n. %1 è stata spostata sul documento n. 810 del 31/01/2003 "
                                              u"dopo la lettura: impossibile salvare.\rRichiamarla con la chiave nuova."_s
                                                  .arg(numeroB)});

    a->activateWindow();
    prompter.clear();
    prompter.answer(forms::vbNo);
    QTest::mouseClick(a->cmdNuovo, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{u"Il record è stato variato da un altro utente/istanza.\rSi desidera "
                                              u"proseguire sovrascrivendo le variazioni?"_s});
    prompter.clear();
    QTest::mouseClick(a->cmdCancella, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{u"Alla provvigione sono state aggiunte righe dopo la lettura: impossibile "
                                              u"cancellare.\rRipristinare i dati e ripetere la cancellazione."_s});
    EXPECT_EQ(righeProvvigione(810, &testate), QStringList{u"premio a mano:100,00"_s} + stampate);
    for (frmProvvigioni *p : {a, b}) {
        p->setModificato(false);
        p->Unload();
    }
    QApplication::processEvents();

    frmProvvigioni *c = provvigione(810);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->Righe().size(), 4);
    prompter.clear();
    prompter.answer(forms::vbYes);
    QTest::mouseClick(c->cmdCancella, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{u"Cancellazione dei dati dall'archivio.\rVuoi cancellare?"_s});
    EXPECT_EQ(archiviato(810), (Archiviato{1, 1, 3, 0, 0}));
    c->Unload();
}

// The commission lines of a file of the older version (no identity, no
// mark), only looked at in the editor, are written again by a new first
// print of their invoice, as that version wrote every line again: paid once.
TEST_F(VitaFattura, AnOlderFilesLinesLookedAtAreWrittenAgainByANewFirstPrint)
{
    stampa(nuova(743, u"007"_s, 300));
    const QStringList tre{u":5,00"_s, u":5,00"_s, u":5,00"_s};
    ASSERT_EQ(righeProvvigione(743), tre);
    db.Execute(u"UPDATE [Provvigioni Righe] SET [Identità riga] = NULL, [Riga da documento] = 0 WHERE [Numero Provvigione] IN "
               u"(SELECT [Numero Provvigione] FROM [Provvigioni Testate] WHERE [Numero Doc] = 743)"_s);
    frmProvvigioni *a = provvigione(743);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->Righe().size(), 3);
    a->setModificato(false);
    a->Unload();
    QApplication::processEvents();
    manipola(743, &frmManipolazioneDocumenti::cmdVariaGenScad, forms::vbNo);
    stampa(apriFattura(743));
    int testate = 0;
    EXPECT_EQ(righeProvvigione(743, &testate), tre);
    EXPECT_EQ(testate, 1);
}

// An invoice printed at VAT 22 in three instalments, then the VAT code at 23
// or the payment at two instalments: loaded and reprinted it keeps its VAT
// table, totals and maturities; a row the user adds recomputes it.
TEST_F(VitaFattura, AnIssuedInvoiceKeepsItsRatesAndTermsWhenReloadedAndReprinted)
{
    const struct Caso {
        const char *nome;
        int numero;
        const char *variazione;
    } casi[] = {
        {"VAT code at 23%", 780, "UPDATE [Codici Iva] SET Aliquota = 22 WHERE [Codice Iva] = '022'|"
                                 "UPDATE [Codici Iva] SET Aliquota = 23 WHERE [Codice Iva] = '022'"},
        {"payment in two instalments", 781, "UPDATE Pagamenti SET [Numero Rate] = 3 WHERE [Codice Pagamento] = '007'|"
                                            "UPDATE Pagamenti SET [Numero Rate] = 2 WHERE [Codice Pagamento] = '007'"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QStringList variazione = QString::fromLatin1(c.variazione).split(u'|');
        db.Execute(variazione[0]);
        stampa(nuova(c.numero, u"007"_s));
        const QString scadenze = FunzioniComuni::TestoRecord(u"Fatture"_s, {c.numero, u" "_s}, u"Scadenze"_s);
        ASSERT_EQ(scadenze.size(), 72);
        db.Execute(variazione[1]);

        frmDocumentiVendita *f = apriFattura(c.numero);
        EXPECT_EQ(f->txtTotaleDocumento->Text(), u"1.220,00"_s);
        EXPECT_EQ(f->TabellaIvaDocumento(1, 4), 22);
        EXPECT_EQ(f->TabellaIvaDocumento(1, 5), 220);
        EXPECT_FALSE(f->Modificato());
        stampa(f);
        ASSERT_FALSE(stampante.stampe.empty());
        const QString pagina = pagine::Testo(stampante.stampe.back());
        EXPECT_TRUE(pagina.contains(u"1.220,00"_s));
        EXPECT_FALSE(pagina.contains(u"1.230,00"_s));
        EXPECT_TRUE(pagina.contains(u"| RB al 30/04/03"_s)) << "the third maturity printed";
        EXPECT_EQ(valore(u"SELECT [Totale Documento] FROM Fatture WHERE Numero = %1"_s.arg(c.numero)), 1220);
        EXPECT_EQ(FunzioniComuni::TestoRecord(u"Fatture"_s, {c.numero, u" "_s}, u"Scadenze"_s), scadenze);
        EXPECT_EQ(somma(scadenzeDi(c.numero)), vb::Currency(1220));

        // A change of the user's: the document as the tables are now.
        f = apriFattura(c.numero);
        riga(f, 100);
        EXPECT_EQ(f->txtTotaleDocumento->Text(), QLatin1String(c.numero == 780 ? "1.353,00" : "1.342,00"));
        f->setModificato(false);
        db.Execute(variazione[0]);
    }
}

// A VAT-inclusive invoice with rows at 838 (40.218,19) and 823 (6.087,84)
// and collection charges of 6,67 prints 7.253,73 and 1.098,00 of VAT; its
// stored table keeps the taxable to three decimals (32.965,730 for
// 32.965,7295), yet reloaded and printed again it shows the VAT it printed.
TEST_F(VitaFattura, AnIssuedInvoicePrintedAgainShowsTheVatItPrinted)
{
    frmDocumentiVendita *f = finestra();
    f->AvvisaInesistenza = false;
    chiave(f, {}, u"782"_s);
    digita(f->txtDataDoc, u"31012003"_s, f->txtCodiceCausale);
    digita(f->txtCodiceCliente, u"000001"_s, f->txtCodiceCausale);
    digita(f->txtCodicePagamento, u"001"_s, f->txtCodiceCausale);
    f->chkScorporoIva->setChecked(true);
    riga(f, 40218.19, u"838"_s);
    riga(f, 6087.84, u"823"_s);
    digita(f->txtSpeseDiIncasso->txtValuta(), u"6,67"_s, f->txtCodiceCausale);
    QMap<int, double> iva;   // by code
    for (int r = 1; r <= FunzioniComuni::TabellaIvaDocumento::Righe; ++r)
        if (f->TabellaIvaDocumento(r, 1) != 0)
            iva[int(f->TabellaIvaDocumento(r, 1))] = FunzioniComuni::ArrotondaDecimali(f->TabellaIvaDocumento(r, 5), 2);
    ASSERT_EQ(iva, (QMap<int, double>{{838, 7253.73}, {823, 1098}}));
    stampa(f);
    ASSERT_EQ(stampante.stampe.size(), 1u);
    EXPECT_TRUE(pagine::Testo(stampante.stampe.back()).contains(u"7.253,73"_s));

    f = apriFattura(782);
    for (int r = 1; r <= FunzioniComuni::TabellaIvaDocumento::Righe; ++r) {
        if (f->TabellaIvaDocumento(r, 1) != 0) {
            EXPECT_EQ(FunzioniComuni::ArrotondaDecimali(f->TabellaIvaDocumento(r, 5), 2), iva.value(int(f->TabellaIvaDocumento(r, 1))))
                << f->TabellaIvaDocumento(r, 1);
        }
    }
    stampa(f);
    ASSERT_EQ(stampante.stampe.size(), 2u);
    const QString pagina = pagine::Testo(stampante.stampe.back());
    EXPECT_TRUE(pagina.contains(u"7.253,73"_s));
    EXPECT_FALSE(pagina.contains(u"7.253,74"_s));
    f->setModificato(false);
}

// A maturity's collection fee in a foreign currency: 2,00 euro at the rate,
// in the currency's decimals as the instalments.
TEST_F(VitaFattura, AForeignCurrencyFeeIsRoundedToTheCurrencysDecimals)
{
    const struct Caso {
        const char *valuta;
        int numero;
        double commissione;
    } casi[] = {{"03", 740, 2.08}, {"06", 741, 323}, {"02", 742, 3873}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.valuta);
        stampa(nuova(c.numero, u"007"_s, 1000000, QString::fromLatin1(c.valuta)));
        const QVector<Scadenza> s = scadenzeDi(c.numero);
        ASSERT_EQ(s.size(), 3);
        for (const Scadenza &r : s)
            EXPECT_EQ(r.ImportoBollo, vb::Currency(c.commissione)) << r.NumeroProgressivo;
    }
}

// The question before deleting an invoice transferred to the accounting says so.
TEST_F(VitaFattura, DeletingATransferredInvoiceSaysItsRegistrationWasTransferred)
{
    const struct Caso {
        int numero;
        bool trasferita;
        QString domanda;
    } casi[] = {
        {790, false, u"Cancellazione dei dati dall'archivio.\rVuoi cancellare?"_s},
        {791, true, u"La registrazione della fattura e' gia' stata trasferita alla contabilita'.\r"
                    u"Cancellazione dei dati dall'archivio.\rVuoi cancellare?"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.numero);
        salva(nuova(c.numero, u"001"_s));
        if (c.trasferita)
            manipola(c.numero, &frmManipolazioneDocumenti::cmdVariaContabilizzata, forms::vbYes);
        frmDocumentiVendita *f = apriFattura(c.numero);
        cancella(f, forms::vbNo);
        EXPECT_EQ(prompter.prompts(), QStringList{c.domanda});
        EXPECT_EQ(archiviato(c.numero).fatture, 1);
        f->setModificato(false);
    }
}

// Three invoices listed in "Elaborazioni avanzate" and printed as one job:
// one deleted meanwhile from the same window is skipped and named, one the
// print button would not print stops the job at it; no invoice is saved that
// was not loaded, and success is told only when everything printed.
TEST_F(VitaFattura, TheBatchPrintSkipsADeletedInvoiceAndChecksWhatThePrintButtonChecks)
{
    const struct Caso {
        const char *nome;
        int primo;
        bool cancellata;       // the third deleted after the list was filled
        bool senzaPagamento;   // the second without its payment
        int pagine;
        QVector<int> stampate;
    } casi[] = {
        {"the third deleted", 760, true, false, 2, {760, 761}},
        {"the second without payment", 770, false, true, 1, {770}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        for (int n = c.primo; n < c.primo + 3; ++n)
            salva(nuova(n, u"001"_s));
        if (c.senzaPagamento)
            db.Execute(u"UPDATE Fatture SET [Codice Pagamento] = '' WHERE Numero = %1"_s.arg(c.primo + 1));
        frmDocumentiVendita *f = finestra();
        frmFattureGenerate *lista = elaborazioni(f);
        ASSERT_TRUE(lista);
        EXPECT_EQ(lista->Caption(), u"Elaborazioni avanzate "_s);
        QStringList selezionate;
        lista->lstFattureGenerate->clearSelection();
        for (int i = 0; i < lista->lstFattureGenerate->count(); ++i) {
            QListWidgetItem *item = lista->lstFattureGenerate->item(i);
            const int n = item->text().left(6).trimmed().toInt();
            if (n >= c.primo && n < c.primo + 3) {
                item->setSelected(true);
                selezionate << item->text().trimmed();
            }
        }
        ASSERT_EQ(selezionate.size(), 3);
        if (c.cancellata) {
            // Back to the invoice window, the list in front of it.
            kestro().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&kestro()));
            chiave(f, {}, QString::number(c.primo + 2));
            cancella(f);
            ASSERT_EQ(archiviato(c.primo + 2).fatture, 0);
        }

        const auto stampe = stampante.stampe.size();
        prompter.clear();
        allaStampante();
        QTest::mouseClick(lista->cmdStampaSel, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(stampante.stampe.size(), stampe + 1);
        EXPECT_EQ(stampante.stampe.back().pageCount(), c.pagine);
        const QString conteggi = u"Aggiunte n. %1 scadenze.\rAggiunte n. %1 provvigioni."_s.arg(c.stampate.size());
        const QStringList attesi =
            c.cancellata ? QStringList{u"Fatture non piu' presenti in archivio, non stampate:\r"_s + selezionate[2], conteggi}
                         : QStringList{u"Il codice pagamento e' un campo obbligatorio"_s,
                                       u"Errore non gestito.\rFattura n. "_s + selezionate[1], conteggi};
        EXPECT_EQ(prompter.prompts(), attesi);
        for (int n = c.primo; n < c.primo + 3; ++n) {
            const bool stampata = c.stampate.contains(n);
            EXPECT_EQ(valore(u"SELECT COUNT(*) FROM Fatture WHERE Numero = %1 AND Stampata = '1'"_s.arg(n)), stampata ? 1 : 0) << n;
            EXPECT_EQ(archiviato(n).scadenze, stampata ? 1 : 0) << n;
        }
        EXPECT_EQ(archiviato(c.primo + 2).fatture, c.cancellata ? 0 : 1) << "no invoice saved that was not loaded";
        lista->Unload();
        f->setModificato(false);
    }
}

// "Elaborazioni" pressed again with the list still open fills that list
// again: one list drives the invoice window, never two.
TEST_F(VitaFattura, TheListOfInvoicesIsOneWindowFilledAgain)
{
    salva(nuova(790, u"001"_s));
    frmDocumentiVendita *f = finestra();
    frmFattureGenerate *lista = elaborazioni(f);
    ASSERT_TRUE(lista);
    const int righe = lista->lstFattureGenerate->count();
    ASSERT_GT(righe, 0);
    lista->lstFattureGenerate->clear();
    kestro().activateWindow();
    EXPECT_EQ(elaborazioni(f), lista);
    int liste = 0;
    for (forms::Form *w : forms::Forms())
        liste += w->Name() == u"frmFattureGenerate"_s;
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(lista->lstFattureGenerate->count(), righe);
    EXPECT_EQ(lista->Caption(), u"Elaborazioni avanzate "_s);
    lista->Unload();
    f->setModificato(false);
}

// An invoice printed for agent 000001 (three lines of 5,00), agent 000002
// holding already a commission on it typed by hand (100,00 "premio a
// mano"), then the invoice's agent corrected to 000002 and saved: the
// three lines join agent 000002's header, which takes the invoice's customer
// and totals; agent 000001 keeps nothing. An editor that held agent
// 000001's commission is refused in words. The definitive statement pays
// agent 000002 the 15,00 with the 100,00 and agent 000001 nothing, once.
// Paid, the agent can no longer be corrected: the save is refused in words
// that say the rest was not saved either (a row added is not stored) and
// which agent to put back; nothing moves.
TEST_F(VitaFattura, AnAgentCorrectedAfterTheFirstPrintTakesItsCommissionAndIsPaidOnce)
{
    stampa(nuova(850, u"007"_s, 300));
    const QStringList stampate{u"000001 :5,00"_s, u"000001 :5,00"_s, u"000001 :5,00"_s};
    ASSERT_EQ(provvigioniDi(850), stampate);
    ASSERT_NO_FATAL_FAILURE(premioAMano(850, u"2"_s));
    frmProvvigioni *a = provvigione(850);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->Righe().size(), 3);
    const QString numeroA = a->txtNumeroProvvigione->text();
    descrivi(a, 0, u"variata"_s);

    frmDocumentiVendita *f = apriFattura(850);
    agenti(f, u"2"_s, QString());
    salva(f);
    ASSERT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u" | "_s);
    f->setModificato(false);
    QStringList testate;
    EXPECT_EQ(provvigioniDi(850, &testate),
              (QStringList{u"000002 premio a mano:100,00"_s, u"000002 :5,00"_s, u"000002 :5,00"_s, u"000002 :5,00"_s}));
    EXPECT_EQ(testate, QStringList{u"000002"_s});
    dao::Recordset t = db.OpenRecordset(u"SELECT * FROM [Provvigioni Testate] WHERE [Numero Doc] = 850"_s);
    EXPECT_EQ(t(u"Codice Cliente"_s).Value().toString(), u"000001"_s);
    EXPECT_EQ(t(u"Totale Imponibile"_s).Value().toDouble(), 300);
    EXPECT_EQ(t(u"Totale Provvigione"_s).Value().toDouble(), 15);
    t.Close();

    a->activateWindow();
    prompter.clear();
    prompter.answer(forms::vbYes);
    QTest::mouseClick(a->cmdNuovo, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(prompter.prompts().contains(u"La provvigione n. %1 è stata spostata all'agente 000002 sul documento n. 850 "
                                            u"del 31/01/2003 dopo la lettura: impossibile salvare.\rRichiamarla con la "
                                            u"chiave nuova."_s.arg(numeroA)))
        << prompter.prompts().join(u" | "_s);
    a->setModificato(false);
    a->Unload();
    QApplication::processEvents();
    EXPECT_EQ(provvigioniDi(850).size(), 4);

    const double primo = pagate(u"000001"_s), secondo = pagate(u"000002"_s);
    EXPECT_EQ(StampaDefinitivaProvvigioni(u"000001"_s, 2003), 0);
    EXPECT_EQ(StampaDefinitivaProvvigioni(u"000002"_s, 2003), 4);
    EXPECT_EQ(StampaDefinitivaProvvigioni(u"000002"_s, 2003), 0);
    EXPECT_EQ(pagate(u"000001"_s), primo);
    EXPECT_EQ(pagate(u"000002"_s), secondo + 115);

    // Paid: agent 000002 stays the invoice's and its commission's, and the
    // row added with the correction is not stored either, as the refusal says.
    f = apriFattura(850);
    agenti(f, u"3"_s, QString());
    riga(f, 50);
    salva(f);
    EXPECT_EQ(prompter.prompts(), QStringList{rifiutoAgente(u"000002"_s, u"nessuno"_s)});
    f->setModificato(false);
    EXPECT_EQ(FunzioniComuni::TestoRecord(u"Fatture"_s, {850, u" "_s}, u"Cod Agente"_s), u"000002"_s);
    EXPECT_EQ(archiviato(850).movimenti, 1);
    EXPECT_EQ(provvigioniDi(850, &testate),
              (QStringList{u"000002 premio a mano:100,00"_s, u"000002 :5,00"_s, u"000002 :5,00"_s, u"000002 :5,00"_s}));
    EXPECT_EQ(StampaDefinitivaProvvigioni(u"000003"_s, 2003), 0);
    EXPECT_EQ(pagate(u"000002"_s), secondo + 115);
}

// An invoice printed with an agent and a sub-agent (three lines of 5,00 for
// the agent, three for the sub-agent at their bracket's rate of them, naming
// the agent), then either corrected and saved: each takes the lines of the
// one they replace, the sub-agent's at their own rate, naming the agent
// now named. Agent 000001's bracket 1 is 2 %, 000002's 2,5 % (3 % at 2),
// 000003's 1 %. Once the sub-agent is paid, the sub-agent's change is
// refused in words and nothing moves.
TEST_F(VitaFattura, AnAgentOrSubAgentCorrectedAfterTheFirstPrintTakesTheLinesAtTheirOwnRate)
{
    const QString rossi = u"Rif.agente 000001 Rossi Marc"_s, nordest = u"Rif.agente 000002 Agenzia Co"_s,
                  bianchi = u"Rif.agente 000003 Bianchi La"_s;
    auto tre = [](const QString &riga) { return QStringList{riga, riga, riga}; };
    const struct Caso {
        const char *nome;
        int numero;
        QString agente, subagente;   // as printed, bracket 1
        QString agenteDopo, subagenteDopo, scaglioneDopo;
        QStringList dopo;
        bool pagata = false;
    } casi[] = {
        // First: the statement pays every line of sub-agent 000002 on file.
        {"the sub-agent paid, then replaced", 865, u"1"_s, u"2"_s, u"1"_s, u"3"_s, {},
         tre(u"000001 :5,00"_s) + tre(u"000002 "_s + rossi + u":0,13"_s), true},
        {"sub-agent replaced", 860, u"1"_s, u"2"_s, u"1"_s, u"3"_s, {},
         tre(u"000001 :5,00"_s) + tre(u"000003 "_s + rossi + u":0,05"_s)},
        {"agent replaced", 861, u"1"_s, u"2"_s, u"3"_s, u"2"_s, {},
         tre(u"000002 "_s + bianchi + u":0,13"_s) + tre(u"000003 :5,00"_s)},
        {"agent and sub-agent swapped", 862, u"1"_s, u"2"_s, u"2"_s, u"1"_s, {},
         tre(u"000001 "_s + nordest + u":0,10"_s) + tre(u"000002 :5,00"_s)},
        {"sub-agent's bracket corrected", 863, u"1"_s, u"2"_s, u"1"_s, u"2"_s, u"2"_s,
         tre(u"000001 :5,00"_s) + tre(u"000002 "_s + rossi + u":0,15"_s)},
        {"the agent their own sub-agent, the sub-agent replaced", 864, u"1"_s, u"1"_s, u"1"_s, u"3"_s, {},
         tre(u"000001 :5,00"_s) + tre(u"000003 "_s + rossi + u":0,05"_s)},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frmDocumentiVendita *f = nuova(c.numero, u"007"_s, 300);
        agenti(f, c.agente, c.subagente, u"1"_s);
        stampa(f);
        const QStringList prima = provvigioniDi(c.numero);
        ASSERT_EQ(prima.size(), 6) << prima.join(u" | "_s);
        const double pagato = pagate(u"000002"_s);
        if (c.pagata) {
            ASSERT_EQ(StampaDefinitivaProvvigioni(u"000002"_s, 2003), 3);
        }

        f = apriFattura(c.numero);
        agenti(f, c.agenteDopo, c.subagenteDopo, c.scaglioneDopo);
        salva(f);
        f->setModificato(false);
        QStringList testate;
        EXPECT_EQ(provvigioniDi(c.numero, &testate), c.dopo);
        EXPECT_EQ(testate.size(), 2) << testate.join(u" | "_s);
        if (c.pagata) {
            EXPECT_EQ(prompter.prompts(), QStringList{rifiutoAgente(u"000001"_s, u"000002"_s)});
            EXPECT_EQ(FunzioniComuni::TestoRecord(u"Fatture"_s, {c.numero, u" "_s}, u"Cod SubAgente"_s), u"000002"_s);
            EXPECT_EQ(StampaDefinitivaProvvigioni(u"000003"_s, 2003), 0);
            EXPECT_EQ(StampaDefinitivaProvvigioni(u"000002"_s, 2003), 0);
            EXPECT_EQ(pagate(u"000002"_s), pagato + 0.39) << "three lines of 0,13 as printed";
        } else {
            EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u" | "_s);
        }
    }
}

// The agent emptied on an invoice printed with one: asked first, the lines
// its print wrote go, the line typed by hand stays under the agent; named
// again, the user is told that the print's commission may have been taken
// away, and how to have it. An agent, or a sub-agent, named on an invoice
// printed without: saved, the user is told what to do, and "Varia
// Gen.Scad." No and the print again write the commission.
TEST_F(VitaFattura, AnAgentEmptiedOrNamedAfterTheFirstPrint)
{
    const QString come = u"Per generarle rispondere No a \"Generato scadenze?\" con \"Varia Gen.Scad.\" in \"Manipolazioni "
                         u"su documenti\" e stampare di nuovo il documento, oppure inserirle in \"Provvigioni\"."_s;
    const QString senzaAgente = u"L'agente indicato ora non ha provvigioni sul documento: il documento e' stato stampato "
                                u"senza agente, o le provvigioni della stampa sono state tolte.\r"_s
                                + come;
    stampa(nuova(870, u"007"_s, 300));
    ASSERT_NO_FATAL_FAILURE(premioAMano(870));
    frmDocumentiVendita *f = apriFattura(870);
    agenti(f, QString(), QString());
    prompter.clear();
    prompter.answer(forms::vbYes);
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{domandaTolte(u"- agente 000001: 3 righe, provvigione 15,00"_s, u"l'agente"_s)});
    f->setModificato(false);
    EXPECT_EQ(provvigioniDi(870), QStringList{u"000001 premio a mano:100,00"_s});
    // Named again: the notice says what may be so, the commission as it is.
    f = apriFattura(870);
    agenti(f, u"1"_s, QString());
    salva(f);
    EXPECT_EQ(prompter.prompts(), QStringList{senzaAgente});
    f->setModificato(false);
    EXPECT_EQ(provvigioniDi(870), QStringList{u"000001 premio a mano:100,00"_s});

    const struct Caso {
        const char *nome;
        int numero;
        QString agente, subagente;   // as printed
        QString avviso;
    } casi[] = {
        {"agent named", 871, {}, {}, senzaAgente},
        {"sub-agent named", 872, u"1"_s, {},
         u"Il subagente indicato ora non ha provvigioni sul documento: il documento e' stato stampato senza subagente, o "
         u"le provvigioni della stampa sono state tolte.\r"_s + come},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        f = nuova(c.numero, u"007"_s, 300);
        agenti(f, c.agente, c.subagente);
        stampa(f);
        const QStringList prima = provvigioniDi(c.numero);
        f = apriFattura(c.numero);
        agenti(f, u"1"_s, u"2"_s, u"1"_s);
        salva(f);
        EXPECT_EQ(prompter.prompts(), QStringList{c.avviso});
        f->setModificato(false);
        EXPECT_EQ(provvigioniDi(c.numero), prima);

        manipola(c.numero, &frmManipolazioneDocumenti::cmdVariaGenScad, forms::vbNo);
        stampa(apriFattura(c.numero));
        QStringList testate;
        const QString riga = u"000002 Rif.agente 000001 Rossi Marc:0,13"_s;
        EXPECT_EQ(provvigioniDi(c.numero, &testate),
                  (QStringList{u"000001 :5,00"_s, u"000001 :5,00"_s, u"000001 :5,00"_s, riga, riga, riga}));
        EXPECT_EQ(testate, (QStringList{u"000001"_s, u"000002"_s}));
    }
}

// Two corrections that change the agent beside another field, not settled:
// the customer changed to one of another agent (the window proposes that
// agent), and a credit note's agent and date changed together. The
// commission follows both at once: one header under the agent, date and
// customer now named, its lines as printed.
TEST_F(VitaFattura, AnAgentCorrectedWithTheCustomerOrTheDateTakesTheCommissionOnce)
{
    const struct Caso {
        const char *nome;
        int numero;
        QString docVe;
        QString cliente, data;   // typed in the correction, when given
        QString agente;          // typed in the correction, when given
        QString attesa;          // the header afterwards: agent, date, customer, kind
    } casi[] = {
        {"the customer of agent 000002", 880, u"FATTURA"_s, u"000006"_s, {}, {}, u"000002 31/01/2003 000006 F"_s},
        {"a credit note's agent and date", 881, u"NOTA CREDITO"_s, {}, u"28022003"_s, u"000002"_s, u"000002 28/02/2003 000001 N"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        stampa(nuova(c.numero, u"007"_s, 300, QString(), c.docVe));
        ASSERT_EQ(provvigioniDi(c.numero), (QStringList{u"000001 :5,00"_s, u"000001 :5,00"_s, u"000001 :5,00"_s}));
        frmDocumentiVendita *f = finestra(c.docVe);
        chiave(f, {}, QString::number(c.numero));
        if (!c.cliente.isEmpty())
            digita(f->txtCodiceCliente, c.cliente, f->txtCodiceCausale);
        if (!c.data.isEmpty())
            digita(f->txtDataDoc, c.data, f->txtCodiceCausale);
        if (!c.agente.isEmpty())
            agenti(f, c.agente, QString());
        salva(f);
        EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u" | "_s);
        f->setModificato(false);
        EXPECT_EQ(provvigioniDi(c.numero), (QStringList{u"000002 :5,00"_s, u"000002 :5,00"_s, u"000002 :5,00"_s}));
        QStringList testate;
        dao::Recordset t = db.OpenRecordset(u"SELECT [Codice Agente], [Data Documento], [Codice Cliente], [Tipo documento] "
                                            u"FROM [Provvigioni Testate] WHERE [Numero Doc] = ?"_s,
                                            0, 0, {c.numero});
        for (; !t.Eof(); t.MoveNext())
            testate << t.Fields(0).Value().toString() + u' ' + t.Fields(1).Value().toDate().toString(u"dd/MM/yyyy"_s) + u' '
                           + t.Fields(2).Value().toString() + u' ' + t.Fields(3).Value().toString();
        t.Close();
        EXPECT_EQ(testate, QStringList{c.attesa});
        const double primo = pagate(u"000001"_s), secondo = pagate(u"000002"_s);
        EXPECT_EQ(StampaDefinitivaProvvigioni(u"000001"_s, 2003), 0);
        EXPECT_EQ(StampaDefinitivaProvvigioni(u"000002"_s, 2003), 3);
        EXPECT_EQ(pagate(u"000001"_s), primo);
        EXPECT_NE(pagate(u"000002"_s), secondo);
    }
}

// An invoice printed for agent 000001 and sub-agent 000002 at bracket 1
// (three lines of 5,00 and three of 0,13), with a line of 100,00 typed by
// hand under agent 000001, then corrected so that neither is named any
// longer (the customer changed to 000013, whose record names no agent, or
// the agent emptied by hand), a row added. The save asks first, naming each
// agent with its lines and commission: "Sì" takes away the print's lines
// and stores the rest, the hand line staying; "No" stores nothing and leaves
// the commission as it was. Without a user to ask (the batch print's window)
// the save is refused in words. What the answer relies on is found again
// after it: a line settled meanwhile by another station refuses the save, a
// line changed meanwhile is asked about again. The next definitive statement
// pays what is left on file, once.
TEST_F(VitaFattura, ACorrectionThatTakesAwayTheCommissionAsksFirst)
{
    const QString entrambi = u"- agente 000001: 3 righe, provvigione 15,00\r- subagente 000002: 3 righe, provvigione 0,39"_s;
    const QString entrambiTolti = domandaTolte(entrambi, u"l'agente e il subagente"_s);
    const QStringList stampate{u"000001 :5,00"_s,
                               u"000001 :5,00"_s,
                               u"000001 :5,00"_s,
                               u"000001 premio a mano:100,00"_s,
                               u"000002 Rif.agente 000001 Rossi Marc:0,13"_s,
                               u"000002 Rif.agente 000001 Rossi Marc:0,13"_s,
                               u"000002 Rif.agente 000001 Rossi Marc:0,13"_s};
    // Lines of the sub-agent's commission on invoice `n`, by another station.
    const auto delSubagente = [this](int n, const QString &set, const QString &righe) {
        return [this, n, set, righe] {
            db.Execute(u"UPDATE [Provvigioni Righe] SET %1 WHERE %2 AND [Numero Provvigione] IN (SELECT [Numero "
                       u"Provvigione] FROM [Provvigioni Testate] WHERE [Numero Doc] = %3 AND [Codice Agente] = '000002')"_s
                           .arg(set, righe)
                           .arg(n));
        };
    };
    const struct Caso {
        const char *nome;
        int numero;
        QString cliente;           // typed in the correction; none: the agent emptied
        QVector<int> risposte;     // none: nobody to ask
        std::function<void()> altraStazione;
        QStringList parole;
        bool salvata;
        int pagateAgente, pagateSubagente;   // lines the next definitive statement pays
        double importoAgente, importoSubagente;
    } casi[] = {
        {"customer without an agent, Yes", 890, u"000013"_s, {forms::vbYes}, {}, {entrambiTolti}, true, 1, 0, 100, 0},
        {"customer without an agent, No", 891, u"000013"_s, {forms::vbNo}, {}, {entrambiTolti}, false, 4, 3, 115, 0.39},
        {"agent emptied, Yes", 892, {}, {forms::vbYes}, {}, {entrambiTolti}, true, 1, 0, 100, 0},
        {"agent emptied, No", 893, {}, {forms::vbNo}, {}, {entrambiTolti}, false, 4, 3, 115, 0.39},
        {"nobody to ask", 894, u"000013"_s, {}, {},
         {u"Impossibile salvare il documento senza chiedere: toglierebbe le provvigioni scritte dalla sua stampa per chi "
          u"non e' piu' indicato:\r"_s + entrambi
          + u"\rIl documento non e' stato salvato: salvarlo dalla sua finestra, che chiede prima di toglierle, o indicare di "
            u"nuovo l'agente e il subagente di prima."_s},
         false, 4, 3, 115, 0.39},
        {"the sub-agent paid by another station before the answer", 895, {}, {forms::vbYes},
         delSubagente(895, u"Stampata = True"_s, u"True"_s),
         {entrambiTolti, rifiutoAgenteScaglione(u"000001"_s, u"000002"_s, u"1"_s)}, false, 4, 0, 115, 0},
        {"a line changed by another station before the answer", 896, u"000013"_s, {forms::vbYes, forms::vbYes},
         delSubagente(896, u"Provvigione = 0.2"_s, u"[Numero Riga] = 0"_s),
         {entrambiTolti,
          domandaTolte(u"- agente 000001: 3 righe, provvigione 15,00\r- subagente 000002: 3 righe, provvigione 0,46"_s,
                       u"l'agente e il subagente"_s)},
         true, 1, 0, 100, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frmDocumentiVendita *f = nuova(c.numero, u"007"_s, 300);
        agenti(f, u"1"_s, u"2"_s, u"1"_s);
        stampa(f);
        ASSERT_NO_FATAL_FAILURE(premioAMano(c.numero));
        ASSERT_EQ(provvigioniDi(c.numero), stampate);
        const QString provvigioni = u"SELECT t.*, r.* FROM [Provvigioni Testate] AS t INNER JOIN [Provvigioni Righe] AS r "
                                    u"ON r.[Numero Provvigione] = t.[Numero Provvigione] WHERE t.[Numero Doc] = ? "
                                    u"ORDER BY t.[Numero Provvigione], r.[Numero Riga]"_s;
        const QVector<dao::Variant> prima = modRete::ContenutoDi(provvigioni, {c.numero});

        f = apriFattura(c.numero);
        if (c.cliente.isEmpty())
            agenti(f, QString(), QString());
        else
            digita(f->txtCodiceCliente, c.cliente, f->txtCodiceCausale);
        ASSERT_TRUE(f->txtCodAgente->text().isEmpty() && f->txtCodSubagente->text().isEmpty());
        riga(f, 100);
        f->NoPrompt = c.risposte.isEmpty();
        QStringList parole;
        {
            MentreChiede domande;
            for (int r : c.risposte)
                domande.answer(r);
            domande.altraStazione = c.altraStazione;
            QTest::mouseClick(f->cmdOk, Qt::LeftButton);
            QApplication::processEvents();
            parole = domande.prompts();
        }
        f->NoPrompt = false;
        f->setModificato(false);
        EXPECT_EQ(parole, c.parole);
        const QString agente = FunzioniComuni::TestoRecord(u"Fatture"_s, {c.numero, u" "_s}, u"Cod Agente"_s);
        const QString cliente = FunzioniComuni::TestoRecord(u"Fatture"_s, {c.numero, u" "_s}, u"Codice Cliente"_s);
        if (c.salvata) {
            EXPECT_EQ(agente, QString());
            EXPECT_EQ(cliente, c.cliente.isEmpty() ? u"000001"_s : c.cliente);
            EXPECT_EQ(archiviato(c.numero).movimenti, 2);
            QStringList testate;
            EXPECT_EQ(provvigioniDi(c.numero, &testate), QStringList{u"000001 premio a mano:100,00"_s});
            EXPECT_EQ(testate, QStringList{u"000001"_s});
        } else {
            EXPECT_EQ(agente, u"000001"_s);
            EXPECT_EQ(cliente, u"000001"_s);
            EXPECT_EQ(archiviato(c.numero).movimenti, 1);
            if (!c.altraStazione) {
                EXPECT_TRUE(modRete::ContenutoDi(provvigioni, {c.numero}) == prima) << "the commission exactly as it was";
            }
            EXPECT_EQ(provvigioniDi(c.numero), stampate);
        }
        const double agentePrima = pagate(u"000001"_s), subagentePrima = pagate(u"000002"_s);
        EXPECT_EQ(StampaDefinitivaProvvigioni(u"000001"_s, 2003), c.pagateAgente);
        EXPECT_EQ(StampaDefinitivaProvvigioni(u"000002"_s, 2003), c.pagateSubagente);
        EXPECT_NEAR(pagate(u"000001"_s) - agentePrima, c.importoAgente, 1e-9);
        EXPECT_NEAR(pagate(u"000002"_s) - subagentePrima, c.importoSubagente, 1e-9);
    }
}

// A printed invoice corrected to a customer without an agent, OK, then Enter
// at the question, a real message box: Enter presses its default button,
// "No", as the question takes away what the print made. Nothing is stored,
// no other message follows, and the commission stays as printed.
TEST_F(VitaFattura, EnterAtTheQuestionThatTakesAwayTheCommissionKeepsItAndStoresNothing)
{
    frmDocumentiVendita *f = nuova(897, u"007"_s, 300);
    agenti(f, u"1"_s, u"2"_s, u"1"_s);
    stampa(f);
    const QString provvigioni = u"SELECT t.*, r.* FROM [Provvigioni Testate] AS t INNER JOIN [Provvigioni Righe] AS r "
                                u"ON r.[Numero Provvigione] = t.[Numero Provvigione] WHERE t.[Numero Doc] = 897 "
                                u"ORDER BY t.[Numero Provvigione], r.[Numero Riga]"_s;
    const QVector<dao::Variant> prima = modRete::ContenutoDi(provvigioni, {});
    ASSERT_EQ(provvigioniDi(897).size(), 6);

    f = apriFattura(897);
    digita(f->txtCodiceCliente, u"000013"_s, f->txtCodiceCausale);
    ASSERT_TRUE(f->txtCodAgente->text().isEmpty());
    f->activateWindow();
    QApplication::processEvents();
    forms::Prompter *scriptato = forms::setPrompter(nullptr);
    const ulong t = 30000000;
    {
        TastiAllaModale impiegato({TastoRapido{Qt::Key_Return, {}, t + 1000}});
        ClicAlTempo(f->cmdOk, t);
        QApplication::processEvents();
        forms::setPrompter(scriptato);
        EXPECT_TRUE(impiegato.finiti()) << "the question never came";
        EXPECT_FALSE(impiegato.rimastaAperta) << "Enter left the question open";
        EXPECT_EQ(impiegato.viste, QStringList{domandaTolte(u"- agente 000001: 3 righe, provvigione 15,00\r- subagente 000002: "
                                                            u"3 righe, provvigione 0,39"_s,
                                                            u"l'agente e il subagente"_s)
                                                   .replace(u'\r', u'\n')});
        EXPECT_EQ(impiegato.chiuse, QStringList()) << "a message after the answer";
    }
    f->setModificato(false);
    EXPECT_EQ(FunzioniComuni::TestoRecord(u"Fatture"_s, {897, u" "_s}, u"Codice Cliente"_s), u"000001"_s);
    EXPECT_EQ(FunzioniComuni::TestoRecord(u"Fatture"_s, {897, u" "_s}, u"Cod Agente"_s), u"000001"_s);
    EXPECT_TRUE(modRete::ContenutoDi(provvigioni, {}) == prima) << "the commission exactly as printed";
}

// An invoice printed for agent 000001 and sub-agent 000002 at bracket 1
// (three lines of 5,00 and three of 0,13), then corrected so that only the
// sub-agent's lines go: the sub-agent emptied, or the customer changed to
// one whose record names the same agent and sub-agent at bracket 0, which
// takes the sub-agent's printed commission down to nothing. The question
// (Enter: "No") names the sub-agent, or the bracket now named, who is to be
// named again and the bracket as before; "No" stores nothing and keeps the
// 0,13 x 3, "Sì" takes the sub-agent's lines away and stores the rest, the
// agent's lines staying. The next definitive statements pay what is on file.
TEST_F(VitaFattura, ACorrectionThatTakesOnlyTheSubAgentsCommissionNamesTheSubAgentOrTheBracket)
{
    db.Execute(u"UPDATE [Anagrafica Clienti] SET [Cod Agente] = '000001', [Cod SubAgente] = '000002', "
               u"[Scaglione provvigioni subagente] = '0' WHERE [Codice Cliente] = '000002'"_s);
    const QString subagente = u"- subagente 000002: 3 righe, provvigione 0,39"_s;
    const QString azzerate =
        domandaTolte(u"che lo scaglione del subagente indicato ora (0) porta a zero"_s, subagente,
                     u"lo scaglione del subagente"_s, u"lo scaglione del subagente di prima (1)"_s);
    const QStringList agente{u"000001 :5,00"_s, u"000001 :5,00"_s, u"000001 :5,00"_s};
    const QString riga = u"000002 Rif.agente 000001 Rossi Marc:0,13"_s;
    const struct Caso {
        const char *nome;
        int numero;
        QString cliente;   // typed in the correction; none: the sub-agent emptied
        int risposta;
        QString domanda;
        bool salvata;
        int pagateSubagente;
    } casi[] = {
        {"sub-agent emptied, Yes", 900, {}, forms::vbYes, domandaTolte(subagente, u"il subagente"_s), true, 0},
        {"customer at bracket 0, No", 901, u"000002"_s, forms::vbNo, azzerate, false, 3},
        {"customer at bracket 0, Yes", 902, u"000002"_s, forms::vbYes, azzerate, true, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frmDocumentiVendita *f = nuova(c.numero, u"007"_s, 300);
        agenti(f, u"1"_s, u"2"_s, u"1"_s);
        stampa(f);
        const QStringList stampate = agente + QStringList{riga, riga, riga};
        ASSERT_EQ(provvigioniDi(c.numero), stampate);

        f = apriFattura(c.numero);
        if (c.cliente.isEmpty())
            digita(f->txtCodSubagente, QString(), f->txtRagSubagente);
        else
            digita(f->txtCodiceCliente, c.cliente, f->txtCodiceCausale);
        ASSERT_EQ(f->txtCodAgente->text(), u"000001"_s);
        prompter.clear();
        prompter.answer(c.risposta);
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        f->setModificato(false);
        EXPECT_EQ(prompter.prompts(), QStringList{c.domanda});
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].style, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2) << "No the default";
        const QString cliente = FunzioniComuni::TestoRecord(u"Fatture"_s, {c.numero, u" "_s}, u"Codice Cliente"_s);
        EXPECT_EQ(cliente, c.salvata && !c.cliente.isEmpty() ? c.cliente : u"000001"_s);
        QStringList testate;
        EXPECT_EQ(provvigioniDi(c.numero, &testate), c.salvata ? agente : stampate);
        EXPECT_EQ(testate.size(), c.salvata ? 1 : 2) << "a header left without lines goes";
        const double pagato = pagate(u"000002"_s);
        EXPECT_EQ(StampaDefinitivaProvvigioni(u"000002"_s, 2003), c.pagateSubagente);
        EXPECT_NEAR(pagate(u"000002"_s) - pagato, c.pagateSubagente * 0.13, 1e-9);
        EXPECT_EQ(StampaDefinitivaProvvigioni(u"000001"_s, 2003), 3);
    }
}

// An invoice printed for agent 000001 and sub-agent 000002 (three lines of
// 5,00 for the agent), the sub-agent's lines worth nothing as the statement
// pays them: at bracket 0 (0 %: three lines of 0,00), or at a bracket of
// 0,02 % (three lines of 0,001, stored so, printed 0,00). The sub-agent
// emptied and saved takes nothing of value away: no question, in the window
// or in a batch run, and the document is saved, the sub-agent's lines and
// header gone, the agent's lines as printed. With the agent emptied too the
// question names only the agent, and "Sì" saves at once, every line of the
// print gone. Lines of some worth are still asked about, all of them: the
// sub-agent at bracket 1 (0,13 each), or one of the lines at 0,00 changed to
// 0,01 after the print.
TEST_F(VitaFattura, ASubAgentsCommissionWorthNothingGoesWithoutAQuestion)
{
    db.Execute(u"UPDATE [Anagrafica Agenti] SET [Scaglione 3] = 0.02 WHERE [Codice Agente] = '000002'"_s);
    const QStringList agente{u"000001 :5,00"_s, u"000001 :5,00"_s, u"000001 :5,00"_s};
    const QString rossi = u"000002 Rif.agente 000001 Rossi Marc:"_s;
    const auto tre = [](const QString &riga) { return QStringList{riga, riga, riga}; };
    const QString subagenteTolto = u"- subagente 000002: 3 righe, provvigione %1"_s;
    const struct Caso {
        const char *nome;
        int numero;
        QString scaglione;      // of the sub-agent, at the print
        const char *dopoStampa;   // a statement run on the lines of the print, if any
        bool agenteTolto;       // the agent emptied too
        bool lotto;             // nobody to ask
        int risposta;
        QString domanda;        // none: nothing asked
        bool salvata;
    } casi[] = {
        {"bracket 0", 910, u"0"_s, nullptr, false, false, forms::vbNo, {}, true},
        {"lines of 0,001", 911, u"3"_s, nullptr, false, false, forms::vbNo, {}, true},
        {"bracket 0, nobody to ask", 912, u"0"_s, nullptr, false, true, forms::vbNo, {}, true},
        {"bracket 0, the agent emptied too, Yes", 913, u"0"_s, nullptr, true, false, forms::vbYes,
         domandaTolte(u"- agente 000001: 3 righe, provvigione 15,00"_s, u"l'agente"_s), true},
        {"bracket 1, No", 914, u"1"_s, nullptr, false, false, forms::vbNo,
         domandaTolte(subagenteTolto.arg(u"0,39"_s), u"il subagente"_s), false},
        {"bracket 0, a line changed to 0,01, No", 915, u"0"_s,
         "UPDATE [Provvigioni Righe] SET Provvigione = 0.01 WHERE [Numero Riga] = 0 AND [Numero Provvigione] IN (SELECT "
         "[Numero Provvigione] FROM [Provvigioni Testate] WHERE [Numero Doc] = 915 AND [Codice Agente] = '000002')",
         false, false, forms::vbNo, domandaTolte(subagenteTolto.arg(u"0,01"_s), u"il subagente"_s), false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frmDocumentiVendita *f = nuova(c.numero, u"007"_s, 300);
        agenti(f, u"1"_s, u"2"_s, c.scaglione);
        stampa(f);
        if (c.dopoStampa)
            db.Execute(QString::fromLatin1(c.dopoStampa));
        const QStringList stampate = provvigioniDi(c.numero);
        ASSERT_EQ(stampate.mid(0, 3), agente);
        ASSERT_EQ(stampate.size(), 6) << stampate.join(u" | "_s);
        if (c.scaglione == u"3"_s) {
            ASSERT_EQ(stampate.mid(3), tre(rossi + u"0,00"_s));
            ASSERT_NEAR(valore(u"SELECT SUM(r.Provvigione) FROM [Provvigioni Righe] AS r INNER JOIN [Provvigioni Testate] AS t "
                               u"ON r.[Numero Provvigione] = t.[Numero Provvigione] WHERE t.[Numero Doc] = %1 AND "
                               u"t.[Codice Agente] = '000002'"_s.arg(c.numero)),
                        0.003, 1e-9)
                << "stored below a cent, not 0";
        }

        f = apriFattura(c.numero);
        if (c.agenteTolto)
            agenti(f, QString(), QString());
        else
            digita(f->txtCodSubagente, QString(), f->txtRagSubagente);
        ASSERT_EQ(f->txtCodAgente->text(), c.agenteTolto ? QString() : u"000001"_s);
        ASSERT_TRUE(f->txtCodSubagente->text().isEmpty());
        f->NoPrompt = c.lotto;
        prompter.clear();
        prompter.answer(c.risposta);
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        f->NoPrompt = false;
        f->setModificato(false);
        EXPECT_EQ(prompter.prompts(), c.domanda.isEmpty() ? QStringList() : QStringList{c.domanda});
        EXPECT_EQ(FunzioniComuni::TestoRecord(u"Fatture"_s, {c.numero, u" "_s}, u"Cod SubAgente"_s),
                  c.salvata ? QString() : u"000002"_s);
        QStringList testate;
        const QStringList dopo = provvigioniDi(c.numero, &testate);
        if (!c.salvata) {
            EXPECT_EQ(dopo, stampate);
        } else if (c.agenteTolto) {
            EXPECT_EQ(dopo, QStringList());
            EXPECT_EQ(testate, QStringList());
        } else {
            EXPECT_EQ(dopo, agente);
            EXPECT_EQ(testate, QStringList{u"000001"_s}) << "a header left without lines goes";
        }
    }
}

// The sub-agent's commission on a printed invoice paid by a definitive
// statement; then its bracket corrected, or the sub-agent emptied (the
// window writes bracket 0, which the sub-agent typed again keeps). The save
// is refused naming what changed with its value as stored, the bracket too;
// putting back what it names saves, with no word, and nothing has moved.
TEST_F(VitaFattura, APaidSubAgentsCorrectionIsRefusedNamingTheBracketToPutBack)
{
    const QString riga = u"000002 Rif.agente 000001 Rossi Marc:0,13"_s;
    const QStringList stampate{u"000001 :5,00"_s, u"000001 :5,00"_s, u"000001 :5,00"_s, riga, riga, riga};
    const struct Caso {
        const char *nome;
        int numero;
        QString subagente, scaglione;   // typed in the correction
        QString rifiuto;
    } casi[] = {
        {"bracket corrected", 905, u"2"_s, u"2"_s, rifiutoScaglione(u"1"_s)},
        {"sub-agent emptied", 906, {}, {}, rifiutoAgenteScaglione(u"000001"_s, u"000002"_s, u"1"_s)},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frmDocumentiVendita *f = nuova(c.numero, u"007"_s, 300);
        agenti(f, u"1"_s, u"2"_s, u"1"_s);
        stampa(f);
        ASSERT_EQ(provvigioniDi(c.numero), stampate);
        ASSERT_EQ(StampaDefinitivaProvvigioni(u"000002"_s, 2003), 3);

        f = apriFattura(c.numero);
        agenti(f, u"1"_s, c.subagente, c.scaglione);
        salva(f);
        EXPECT_EQ(prompter.prompts(), QStringList{c.rifiuto});
        EXPECT_EQ(FunzioniComuni::TestoRecord(u"Fatture"_s, {c.numero, u" "_s}, u"Scaglione provvigioni subagente"_s), u"1"_s);
        EXPECT_EQ(provvigioniDi(c.numero), stampate);

        // What the refusal names, put back in the same window.
        agenti(f, u"1"_s, u"2"_s, u"1"_s);
        salva(f);
        EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u" | "_s);
        f->setModificato(false);
        EXPECT_EQ(FunzioniComuni::TestoRecord(u"Fatture"_s, {c.numero, u" "_s}, u"Cod SubAgente"_s), u"000002"_s);
        EXPECT_EQ(provvigioniDi(c.numero), stampate);
        EXPECT_EQ(StampaDefinitivaProvvigioni(u"000002"_s, 2003), 0);
    }
}
