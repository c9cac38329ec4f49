// The movement list: the filter rule on a small file (the statement and the
// row-by-row rule list the same rows), the line layout, an empty archive,
// and the filter dialog and the list driven from the movement window.
#include "ListaMovimenti.h"
#include "fixture.h"
#include "frmFiltriMovimenti.h"
#include "frmListaMovimenti.h"
#include "frmMovimentiMagazzino.h"
#include <QAction>
#include <QComboBox>
#include <QListWidget>

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;

namespace {

// One movement, both as riempi stores it and as ammessi rebuilds it, so the statement and the
// row-by-row rule are judged on the same data. An invalid date or an empty optional means the
// field is left out, which is not the same as an empty value: movement 4 has an empty series,
// movement 5 has none.
struct RigaAttesaLista {
    int movimento;
    QDate registrazione, documento;
    std::optional<int> numero;
    std::optional<QString> serie;
    const char *tipo, *articolo, *causale, *cliente;
    bool storno = false;
};

// Listed in the order of the registration date: 3 (none), 6, 1, 2, 4, 5.
const RigaAttesaLista kRighe[] = {
    {1, QDate(2025, 3, 10), QDate(2025, 3, 1), 10, u"A"_s, "M", "ART1", "015", ""},
    {2, QDate(2025, 3, 11), QDate(), 11, u"A"_s, "F", "ART2", "013", "000001"},
    {3, QDate(), QDate(2025, 3, 5), 12, u"B"_s, "D", "ART1", "015", "000002"},
    {4, QDate(2025, 3, 12), QDate(2025, 3, 1), 5, u""_s, "M", "ART3", "016", ""},
    {5, QDate(2025, 3, 12), QDate(), std::nullopt, std::nullopt, "O", "ART2", "005", "000003"},
    {6, QDate(2025, 3, 9), QDate(2025, 3, 2), 9, u"A"_s, "I", "ART3", "013", "000001", true},
};

// The table starts empty and a test that wants the six movements calls riempi itself; the empty
// archive test depends on this.
class ListaMovimenti : public MagazzinoTest {
protected:
    ListaMovimenti()
    {
        FunzioniComuni::Contesto().DbAzienda.Execute(u"DELETE FROM [Movimenti Magazzino]"_s);
        // The filter dialog writes Filtri, so a filter set by one test would otherwise carry over
        // into the next.
        Filtri = FiltroMovimenti{};
    }
    static void riempi()
    {
        for (const RigaAttesaLista &r : kRighe) {
            // Fields that every row has; the four that may be missing are appended below only when
            // the row gives them.
            QVector<QPair<QString, vb::Variant>> campi = {
                {u"Numero Movimento"_s, qint64(r.movimento)}, {u"Numero Riga"_s, 0}, {u"Tipo documento"_s, QString::fromUtf8(r.tipo)},
                {u"Codice Articolo"_s, QString::fromUtf8(r.articolo)}, {u"Causale Magazzino"_s, QString::fromUtf8(r.causale)},
                {u"Codice Cliente"_s, QString::fromUtf8(r.cliente)}, {u"Flag Storno"_s, r.storno}};
            if (r.registrazione.isValid())
                campi.append({u"Data Registrazione"_s, r.registrazione});
            if (r.documento.isValid())
                campi.append({u"Data Documento"_s, r.documento});
            // Tests for presence, not for zero: movement 5 must have no number at all, since the
            // case "number = 0" checks that a missing one is found as zero.
            if (r.numero)
                campi.append({u"Numero"_s, qint64(*r.numero)});
            if (r.serie)
                campi.append({u"Serie"_s, *r.serie});
            TestCompany::addRow(u"Movimenti Magazzino"_s, campi);
        }
    }
    // The movements listed through the statement.
    static QList<long> elencati(const FiltroMovimenti &f)
    {
        QList<long> r;
        CaricaMovimenti(FunzioniComuni::Contesto().DbAzienda, f, [&r](const QString &linea) {
            // The number is read back from the formatted line, so these tests also need
            // LineaMovimento to keep it at the start of the line.
            r << NumeroDaLinea(linea);
            return true;
        });
        return r;
    }
    // The movements the row-by-row rule admits, in the list's order.
    static QList<long> ammessi(const FiltroMovimenti &f)
    {
        QList<long> r;
        // RigaAmmessa judges one row and sorts nothing, so the order is written out here: 3
        // without a date, then 6, 1, 2 by date, then 4 and 5, which share 12/03, by number. A row
        // added to kRighe must be added here too.
        for (int m : {3, 6, 1, 2, 4, 5}) {
            // Works only while movement n sits at index n - 1 of kRighe.
            const RigaAttesaLista &x = kRighe[m - 1];
            RigaListaMovimenti riga;
            riga.numeroMovimento = qint64(x.movimento);
            riga.dataRegistrazione = x.registrazione.isValid() ? vb::Variant(x.registrazione) : vb::Variant::null();
            riga.dataDocumento = x.documento.isValid() ? vb::Variant(x.documento) : vb::Variant::null();
            riga.numero = x.numero ? vb::Variant(qint64(*x.numero)) : vb::Variant::null();
            // A missing series becomes an empty string, so movement 5 meets the empty series
            // filter just as movement 4 does.
            riga.serie = x.serie.value_or(QString());
            riga.tipoDocumento = QString::fromUtf8(x.tipo);
            riga.articolo = QString::fromUtf8(x.articolo);
            riga.causale = QString::fromUtf8(x.causale);
            riga.cliente = QString::fromUtf8(x.cliente);
            if (RigaAmmessa(f, riga))
                r << m;
        }
        return r;
    }
};

// Starts from a filter that restricts nothing, as the case "all" proves by listing all six rows,
// and lets the caller change only the fields its case is about. The four initial values go by
// position, so they depend on the order of the members in FiltroMovimenti.
FiltroMovimenti filtro(std::function<void(FiltroMovimenti &)> imposta)
{
    FiltroMovimenti f{u"T"_s, u"Tu"_s, u"Tu"_s, u"Tu"_s};
    imposta(f);
    return f;
}

} // namespace

TEST_F(ListaMovimenti, TheStatementListsTheRowsTheRuleAdmits)
{
    riempi();
    struct Caso {
        const char *nome;
        FiltroMovimenti f;
        QList<long> attesi;
    };
    const QDate d11(2025, 3, 11), d12(2025, 3, 12);
    // The expected rows sit on the boundaries. "Document < 02/03" lists 1 and 4, dated 01/03, and
    // 2 and 5, whose missing date counts as zero, but not 6, dated 02/03 itself. "Number > 10
    // series A" lists only 2 (11/A): 1 is exactly 10/A, and 3 is 12 in series B. "Number < 6" with
    // the empty series takes 4 (number 5) and 5 (no number, so zero).
    const Caso casi[] = {
        {"all", filtro([](auto &) {}), {3, 6, 1, 2, 4, 5}},
        {"kind F", filtro([](auto &f) { f.FiltroTipoMovimento = u"F"_s; }), {2}},
        {"registration = 12/03", filtro([&](auto &f) { f.OperatoreDataRegistrazione = u"Ug"_s, f.FiltroDataRegistrazione = d12; }), {4, 5}},
        {"registration > 11/03 strict", filtro([&](auto &f) { f.OperatoreDataRegistrazione = u"Ma"_s, f.FiltroDataRegistrazione = d11; }), {4, 5}},
        {"registration < 11/03 strict, none counts as zero",
         filtro([&](auto &f) { f.OperatoreDataRegistrazione = u"Mi"_s, f.FiltroDataRegistrazione = d11; }), {3, 6, 1}},
        {"registration = empty date", filtro([](auto &f) { f.OperatoreDataRegistrazione = u"Ug"_s; }), {3}},
        {"registration > empty date", filtro([](auto &f) { f.OperatoreDataRegistrazione = u"Ma"_s; }), {6, 1, 2, 4, 5}},
        {"document = empty date", filtro([](auto &f) { f.OperatoreDataDocumento = u"Ug"_s; }), {2, 5}},
        {"document < 02/03", filtro([](auto &f) { f.OperatoreDataDocumento = u"Mi"_s, f.FiltroDataDocumento = QDate(2025, 3, 2); }), {1, 2, 4, 5}},
        {"number > 10 series A", filtro([](auto &f) { f.OperatoreNumeroDocumento = u"Ma"_s, f.FiltroNumeroDocumento = 10, f.FiltroSerie = u"A"_s; }), {2}},
        {"number = 12 series A", filtro([](auto &f) { f.OperatoreNumeroDocumento = u"Ug"_s, f.FiltroNumeroDocumento = 12, f.FiltroSerie = u"A"_s; }), {}},
        {"number < 6 empty series", filtro([](auto &f) { f.OperatoreNumeroDocumento = u"Mi"_s, f.FiltroNumeroDocumento = 6; }), {4, 5}},
        {"number = 0 empty series", filtro([](auto &f) { f.OperatoreNumeroDocumento = u"Ug"_s; }), {5}},
        {"article", filtro([](auto &f) { f.FiltroArticolo = u"ART1"_s; }), {3, 1}},
        {"unknown article", filtro([](auto &f) { f.FiltroArticolo = u"NESSUNO"_s; }), {}},
        {"causal", filtro([](auto &f) { f.FiltroCausale = u"013"_s; }), {6, 2}},
        {"counterparty and kind", filtro([](auto &f) { f.FiltroCliFor = u"000001"_s, f.FiltroTipoMovimento = u"I"_s; }), {6}},
    };
    for (const Caso &c : casi) {
        // Both ways are compared with the written list rather than with each other, so a mistake
        // they share still fails and the message tells which one strayed.
        EXPECT_EQ(elencati(c.f), c.attesi) << c.nome;
        EXPECT_EQ(ammessi(c.f), c.attesi) << c.nome;
    }
}

TEST_F(ListaMovimenti, LineLayout)
{
    RigaListaMovimenti r;
    r.numeroMovimento = qint64(4711);
    r.dataRegistrazione = QDate(2025, 3, 9);
    r.numero = qint64(123);
    r.serie = u"B"_s;
    r.tipoDocumento = u"M"_s;
    r.storno = true;
    r.articolo = u"VT0435TC"_s;
    r.causale = u"013"_s;
    r.descrizioneCausale = u"RESO DA CLIENTE A MAGAZZINO"_s;
    r.ragioneSociale = u"FERRAMENTA BIANCHI E FIGLI SNC"_s;
    r.cliente = u"000001"_s;
    const QString l = LineaMovimento(r);
    // Number in columns 0-9, date from 10, document from 19, kind at 25, reversal mark at 27,
    // article from 29, causal from 43. The description shows its first 15 characters and the name
    // its first 20, which keeps the counterparty code at 84 and the line at 90.
    EXPECT_EQ(l, u"4711      09/03/25 123/B M X VT0435TC      013 RESO DA CLIENTE FERRAMENTA BIANCHI E 000001"_s);
    EXPECT_EQ(l.size(), 90);
    EXPECT_EQ(l.mid(19, 5), u"123/B"_s);
    EXPECT_EQ(l.at(27), u'X');
    EXPECT_EQ(NumeroDaLinea(l), 4711);
    // Without a series the slash goes too, and the document is padded back to five characters; a
    // Null date leaves eight blanks. The columns after them therefore stay in place.
    r.serie.clear();
    r.storno = false;
    r.dataRegistrazione = vb::Variant::null();
    const QString m = LineaMovimento(r);
    EXPECT_EQ(m.mid(10, 8), u"        "_s);
    EXPECT_EQ(m.mid(19, 5), u"123  "_s);
    EXPECT_EQ(m.at(27), u' ');
    // An empty line gives 0 rather than an error; an empty line is what the movement window holds
    // when nothing was chosen.
    EXPECT_EQ(NumeroDaLinea(QString()), 0);
}

// A document of more than five characters, a number of up to nine digits
// with its series, is shown whole: the fields after it move right by what
// it lacks, the movement's number stays where the caller reads it.
TEST_F(ListaMovimenti, ALongDocumentIsWholeAndTheRestMovesOn)
{
    const struct {
        qint64 numero;
        const char *serie, *documento;
    } casi[] = {{12345, "", "12345"}, {1234, "Z", "1234/Z"}, {123456, "", "123456"}, {123456, "Z", "123456/Z"},
                {999999999, "Z", "999999999/Z"}};
    for (const auto &c : casi) {
        RigaListaMovimenti r;
        r.numeroMovimento = qint64(999999999);
        r.numero = c.numero;
        r.serie = QString::fromLatin1(c.serie);
        r.tipoDocumento = u"D"_s;
        r.storno = true;
        r.articolo = u"VT0435TC"_s;
        r.cliente = u"000001"_s;
        const QString l = LineaMovimento(r);
        const QString documento = QString::fromLatin1(c.documento);
        // How far the later fields move: 12345 fills the five columns and gives 0, 1234/Z gives 1,
        // and 999999999/Z has eleven characters and gives 6, so that line is 96 long with the kind
        // at 31 instead of 25.
        const int oltre = std::max(0, int(documento.size()) - 5);
        SCOPED_TRACE(l.toStdString());
        EXPECT_EQ(l.mid(19, 5 + oltre).trimmed(), documento);
        EXPECT_EQ(l.size(), 90 + oltre);
        EXPECT_EQ(l.mid(25 + oltre, 3), u"D X"_s);
        EXPECT_EQ(l.mid(29 + oltre, 13).trimmed(), u"VT0435TC"_s);
        EXPECT_TRUE(l.endsWith(u"000001"_s));
        // Nine digits still fit in the first ten columns, which come before the document and so
        // never move.
        EXPECT_EQ(NumeroDaLinea(l), 999999999);
    }
}

TEST_F(ListaMovimenti, EmptyArchiveAndTheErrorMessages)
{
    FiltroMovimenti f = filtro([](auto &) {});
    auto &db = FunzioniComuni::Contesto().DbAzienda;
    // Must run before riempi: a table without rows gives ArchivioVuoto, while rows that the filter
    // all rejects give Vuota, as the next check shows.
    EXPECT_EQ(CaricaMovimenti(db, f, [](const QString &) { return true; }), EsitoLista::ArchivioVuoto);
    riempi();
    f.FiltroArticolo = u"NESSUNO"_s;
    EXPECT_EQ(CaricaMovimenti(db, f, [](const QString &) { return true; }), EsitoLista::Vuota);
    EXPECT_EQ(MessaggioErroreLista(3021), u"Errore: Nessun record corrente!\rCodice errore = 3021"_s);
    EXPECT_EQ(MessaggioErroreLista(94), u"Errore: campi obbligatori inmpostati a NULL\rCodice errore = 94"_s);
    EXPECT_EQ(MessaggioErroreLista(7), u"Memoria esaurita!\r\rVisualizzazione parziale dei dati!"_s);
    // A code without a text of its own yields just the code line.
    EXPECT_EQ(MessaggioErroreLista(3000), u"Codice errore = 3000"_s);
}

TEST_F(ListaMovimenti, FromTheMovementWindowFilterListAndChoice)
{
    riempi();
    principale->Voce(u"mnuMovimentiMagazzino"_s)->trigger();
    QApplication::processEvents();
    auto *f = dynamic_cast<frmMovimentiMagazzino *>(forms::TrovaForm(u"frmMovimentiMagazzino"_s));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->cmdVisMovimenti->isEnabled());
    const QString numeroIniziale = f->txtNumReg->text();

    // Cancel in the filter dialog opens no list.
    bool listaAperta = false;
    // Handlers for the modal windows are set before the click that opens them, because the click
    // does not return until the window closes.
    forms::QuandoModale(u"frmFiltriMovimenti"_s, [](forms::Form *w) {
        QTest::mouseClick(static_cast<frmFiltriMovimenti *>(w)->cmdAnnulla, Qt::LeftButton);
    });
    // Should the list open after all, this records it and closes it, so the test fails on the
    // check below instead of waiting on an open window.
    forms::QuandoModale(u"frmListaMovimenti"_s, [&](forms::Form *w) {
        listaAperta = true;
        w->Unload();
    });
    QTest::mouseClick(f->cmdVisMovimenti, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(listaAperta);
    EXPECT_TRUE(Filtri.Annullato());
    // No list opened, so its handler is still waiting; left in place, it could unload the list the
    // next part needs.
    forms::AnnullaQuandoModale();

    // F4 on the number: an unknown causal refused in the dialog, then the
    // registration date "Maggiore di" 10/03/2025; the list shows 2, 4, 5;
    // Filtra then Cancel keeps them; the line of 4 chosen with a double click.
    QStringList righe, righeDopoFiltra;
    forms::QuandoModale(u"frmFiltriMovimenti"_s, [&](forms::Form *w) {
        auto *d = static_cast<frmFiltriMovimenti *>(w);
        EXPECT_FALSE(d->txtDataRegistrazioneRif->isEnabled());
        d->txtCodiceCausale->setFocus();
        QApplication::processEvents();
        // Empties the record of messages so that the count of one below covers this refusal alone.
        prompter.clear();
        QTest::keyClicks(d->txtCodiceCausale, u"777"_s);
        // The code is checked when the focus leaves its field, hence the move to another field and
        // the turn of events before looking at the message.
        d->txtCliFor->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, u"Codice causale di magazzino non in archivio!"_s);
        EXPECT_EQ(prompter.shown[0].title, u"STAMPA BROGLIACCIO - Codice causale"_s);
        d->txtCodiceCausale->clear();
        d->cmbDataRegistrazione->setCurrentIndex(2);
        // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the signal
        // is sent by hand; the reference date is enabled in response to it.
        emit d->cmbDataRegistrazione->activated(2);
        QApplication::processEvents();
        EXPECT_TRUE(d->txtDataRegistrazioneRif->isEnabled());
        d->txtDataRegistrazioneRif->setText(u"10/03/2025"_s);
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    });
    forms::QuandoModale(u"frmListaMovimenti"_s, [&](forms::Form *w) {
        auto *l = static_cast<frmListaMovimenti *>(w);
        EXPECT_EQ(l->lblTestataMovimenti->text(), kTestataListaMovimenti);
        // The texts are copied while the list is open, since its items cannot be relied on once
        // the window has closed.
        for (int i = 0; i < l->lstRicerca->count(); ++i)
            righe << l->lstRicerca->item(i)->text();
        // Set from inside the list's own handler because Filtra opens the filter dialog a second
        // time, on top of the list.
        forms::QuandoModale(u"frmFiltriMovimenti"_s, [](forms::Form *d) {
            QTest::mouseClick(static_cast<frmFiltriMovimenti *>(d)->cmdAnnulla, Qt::LeftButton);
        });
        QTest::mouseClick(l->cmdFiltra, Qt::LeftButton);
        QApplication::processEvents();
        for (int i = 0; i < l->lstRicerca->count(); ++i)
            righeDopoFiltra << l->lstRicerca->item(i)->text();
        l->lstRicerca->setCurrentRow(1);
        // Item views take mouse events on their viewport, and visualItemRect gives its rectangle
        // in viewport coordinates. Row 1 is the second line, movement 4.
        QTest::mouseDClick(l->lstRicerca->viewport(), Qt::LeftButton, {},
                           l->lstRicerca->visualItemRect(l->lstRicerca->item(1)).center());
    });
    f->txtNumReg->setFocus();
    QApplication::processEvents();
    QTest::keyClick(f->txtNumReg, Qt::Key_F4);
    QApplication::processEvents();
    // Stops the test here if the count is wrong, as the next lines index righe directly. Movement
    // 1, dated 10/03 itself, is left out because the comparison is strict.
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(NumeroDaLinea(righe[0]), 2);
    EXPECT_EQ(NumeroDaLinea(righe[1]), 4);
    EXPECT_EQ(NumeroDaLinea(righe[2]), 5);
    EXPECT_EQ(righeDopoFiltra, righe);
    EXPECT_EQ(Filtri.OperatoreDataRegistrazione, u"Ma"_s);
    EXPECT_EQ(NumeroDaLinea(f->codice_movimento_cercato), 4);
    EXPECT_EQ(f->txtNumReg->text(), u"4"_s);
    EXPECT_EQ(f->focusWidget(), f->txtNumReg);
    // The list's link to its calling window must be cleared once the choice has been handed back.
    EXPECT_EQ(FormChiamanteLista, nullptr);

    // A choice of no line leaves the window as it was.
    f->txtNumReg->setText(numeroIniziale);
    forms::QuandoModale(u"frmFiltriMovimenti"_s, [](forms::Form *w) {
        QTest::mouseClick(static_cast<frmFiltriMovimenti *>(w)->cmdOk, Qt::LeftButton);
    });
    forms::QuandoModale(u"frmListaMovimenti"_s, [](forms::Form *w) {
        // Confirms without selecting a line first, unlike the double click above.
        QTest::mouseClick(static_cast<frmListaMovimenti *>(w)->cmdOk, Qt::LeftButton);
    });
    QTest::mouseClick(f->cmdVisMovimenti, Qt::LeftButton);
    QApplication::processEvents();
    // Also shows that the line of movement 4, chosen earlier, does not linger and get taken as the
    // new choice.
    EXPECT_TRUE(f->codice_movimento_cercato.isEmpty());
    EXPECT_EQ(f->txtNumReg->text(), numeroIniziale);
}
