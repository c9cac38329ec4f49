// The emission of bills: paper bills in bands of three to a sheet with
// their cutting marks, the company name's size, pre-printed forms, the
// lira counter-value, the most bills to print, a vanished maturity, another
// station's emission, and the window: its operations, the date check, a
// failed print that marks nothing, the stamps a definitive print of bills of
// exchange counts, the direct remittances the ledger closed left out of their
// print, and the RiBa run through the diskette dialog into a folder.
#include "fixture.h"
#include "cartelle.h"
#include "CartelleRiba.h"
#include "CampiScadenze.h"
#include "EmissioneEffetti.h"
#include "EstrattoConto.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniStampa.h"
#include "Shell.h"
#include "clsTiplex.h"
#include "document.h"
#include "Distinte.h"
#include "frmEffetto.h"
#include "frmEmissioneEffetti.h"
#include "frmGestioneScadenze.h"
#include "frmRIBA.h"
#include "frmTiplexDestinazioneStampa.h"
#include "frmUnificaScadenze.h"
#include "shell/dialoghi.h"
#include "support/CifreIntere.h"
#include "support/PagineRegistrate.h"
#include "support/Sovrapposizioni.h"
#include "support/PagineStampa.h"
#include "support/Processo.h"
#include "support/SalvataggioAltrove.h"
#include "support/StampanteRegistrata.h"
#include "maturities/Testi.h"
#include "ModFormattazioneCampi.h"
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QDir>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using vb::Currency;

namespace {

class Emissione : public AziendaScadenze {
protected:
    Emissione()
    {
        auto &c = FunzioniComuni::Contesto();
        c.ValutaConto = u"E"_s;
        c.SimboloValutaConto = u"€"_s;
        c.CodiceValutaEuro = u"01"_s;
        c.CambioFissoLireEuro = 1936.27;
        db.Execute(u"UPDATE [Tabella Azienda] SET [Chiudi effetti emessi] = False, [Effetti per pagina] = 3, "
                   "[Tipo foglio stampa effetti] = 'B'"_s);
    }
    // A maturity of customer `cliente` of that kind.
    void scadenza(long numero, const QString &tipo, const QString &cliente = u"000001"_s, double importo = 100)
    {
        aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, qlonglong(numero)}, {u"Tipo"_s, u"CL"_s},
                                     {u"Codice Cliente"_s, cliente}, {u"Ragione Sociale"_s, u"Cliente "_s + cliente},
                                     {u"Codice Banca"_s, u"03069"_s}, {u"Codice Agenzia"_s, u"01600"_s},
                                     {u"Tipo di Effetto"_s, tipo}, {u"Importo Scadenza"_s, importo},
                                     {u"Numero Documento"_s, 7}, {u"Data Documento"_s, QDate(2025, 5, 2)},
                                     {u"Importo Documento"_s, importo}, {u"Data Scadenza"_s, QDate(2025, 6, 30)},
                                     {u"Codice valuta"_s, u"01"_s}, {u"Cambio"_s, 1}, {u"Distinta"_s, tipo != u"RD"_s},
                                     {u"Emesso"_s, false}, {u"Sospeso"_s, false}});
    }
    // A queued bill of list `distinta` at the demonstration company's bank.
    void inCoda(long distinta, long numero, const QString &tipo = u"RB"_s)
    {
        aggiungi(u"Effetti da emettere"_s, {{u"Numero Distinta"_s, qlonglong(distinta)}, {u"Codice Banca"_s, u"03069"_s},
                                            {u"Codice Agenzia"_s, u"01600"_s}, {u"Numero progressivo"_s, qlonglong(numero)},
                                            {u"Tipo effetto"_s, tipo}, {u"Tipo presentazione"_s, u"2 - S.B.F."_s}});
    }
    static Scadenze::FoglioEffetti foglio()
    {
        return {Scadenze::LeggiOpzioniEmissione(), Scadenze::LeggiAziendaEffetti(), QDate(2025, 6, 1)};
    }
    // Prints on a recorded document, as the window does before it ends it.
    Scadenze::EsitoCarta stampa(clsTiplex &s, const Scadenze::FiltroEffetti &f)
    {
        FunzioniComuni::IniziaStampa(s);
        return Scadenze::StampaEffettiCarta(s, f, foglio());
    }
    bool emesso(long numero) { return scadenza(numero)->Emesso; }
    static int tratteggi(const printer::Page &p)
    {
        int n = 0;
        for (const printer::Item &item : p.items)
            if (const auto *l = std::get_if<printer::LineItem>(&item); l && l->pen.style != printer::PenStyle::Solid)
                ++n;
        return n;
    }
    static const printer::TextItem *testo(const printer::Page &p, const QString &t)
    {
        for (const printer::TextItem *i : p.texts())
            if (i->text == t)
                return i;
        return nullptr;
    }
    using AziendaScadenze::scadenza;
};

TEST_F(Emissione, SetteRicevuteTreAFoglio)
{
    db.Execute(u"DELETE FROM [Effetti da emettere]"_s);
    for (int i = 0; i < 7; ++i) {
        scadenza(1000 + i, u"RB"_s);
        inCoda(5, 1000 + i);
    }
    clsTiplex s;
    const Scadenze::EsitoCarta esito = stampa(s, {u"RB"_s, {}, u"03069"_s, u"01600"_s, 0});
    ASSERT_EQ(esito.stampati.size(), 7);
    const printer::Document &d = s.Documento();
    ASSERT_EQ(d.pageCount(), 3);
    // The cutting mark under the first and second bill of every sheet.
    EXPECT_EQ(tratteggi(d.pages[0]), 2);
    EXPECT_EQ(tratteggi(d.pages[1]), 2);
    EXPECT_EQ(tratteggi(d.pages[2]), 1);
    int ricevute = 0;
    for (const auto &p : d.pages)
        for (const printer::TextItem *t : p.texts())
            ricevute += t->text == u"RICEVUTA N."_s;
    EXPECT_EQ(ricevute, 7);
    // The second band of a sheet starts 96 mm below the first.
    const printer::Page &p = d.pages[0];
    QVector<double> y;
    for (const printer::TextItem *t : p.texts())
        if (t->text == u"RICEVUTA N."_s)
            y << t->y;
    ASSERT_EQ(y.size(), 3);
    EXPECT_NEAR(y[1] - y[0], 96, 0.01);
    EXPECT_TRUE(testo(p, u"Riceviamo la somma di €"_s));
    const QVector<const printer::TextItem *> testi = p.texts();
    EXPECT_EQ(std::count_if(testi.begin(), testi.end(),
                            [](const printer::TextItem *t) { return t->text.startsWith(u"03069/01600 "_s); }),
              3);
    EXPECT_TRUE(pagine::TestiFuoriCarta(d).isEmpty()) << pagine::TestiFuoriCarta(d).join(u" | "_s).toStdString();
    disegnaPagine(d, u"ricevute"_s);
}

TEST_F(Emissione, GrandezzaDellaRagioneSociale)
{
    const struct {
        int lunghezza;
        float size;
    } casi[] = {{19, 10}, {20, 9}, {30, 9}, {31, 7}};
    Scadenze::EffettoCarta e;
    e.tipo = u"TR"_s;
    e.effetto.numero = 4;
    for (const auto &c : casi) {
        Scadenze::FoglioEffetti f = foglio();
        f.azienda.ragioneSociale = QString(c.lunghezza, u'R');
        clsTiplex s;
        FunzioniComuni::IniziaStampa(s);
        Scadenze::DisegnaEffetto(s, f, e, 0);
        const printer::Page &p = s.Documento().pages[0];
        int volte = 0;
        for (const printer::TextItem *t : p.texts())
            if (t->text == f.azienda.ragioneSociale) {
                ++volte;
                EXPECT_EQ(t->font.size, c.size) << c.lunghezza;
                EXPECT_TRUE(t->font.bold);
            }
        EXPECT_EQ(volte, 2) << "a bill of exchange carries the name twice";
    }
}

// The invoice's reference of one to six digits, with and without a series,
// amounts up to 99.999.999,99, on the three kinds of bill on plain paper:
// every figure whole, once, over nothing ("Ns fat.n. 9999 del" once ran over
// the invoice's date).
TEST_F(Emissione, RiferimentiEImportiInteri)
{
    struct Caso {
        long numero;
        const char *serie;
        double importo;
    };
    const Caso casi[] = {{7, "", 1.23},       {99, "Z", 45.67},      {9999, "", 3456.78},
                         {9999, "Z", 90123.45}, {99999, "", 876543.21}, {999999, "Z", 99999999.99}};
    for (const char *tipo : {"TR", "RD", "RB"})
        for (const Caso &c : casi) {
            const std::string nome = std::string(tipo) + " " + std::to_string(c.numero) + c.serie;
            Scadenze::EffettoCarta e;
            e.tipo = QString::fromLatin1(tipo);
            e.effetto.numero = 123456;
            e.effetto.numeroDocumento = c.numero;
            e.effetto.serie = QString::fromLatin1(c.serie);
            e.effetto.dataDocumento = QDate(2025, 5, 2);
            e.effetto.scadenza = QDate(2025, 6, 30);
            e.effetto.importo = Currency(c.importo / 2);
            e.effetto.importoDocumento = Currency(c.importo);
            e.effetto.ragioneSociale = u"Cliente 000001"_s;
            clsTiplex s;
            FunzioniComuni::IniziaStampa(s);
            Scadenze::DisegnaEffetto(s, foglio(), e, 0);
            const printer::Document &d = s.Documento();
            const QString riferimento = QString::number(c.numero) + (*c.serie ? u"/"_s + QString::fromLatin1(c.serie) : QString());
            const QStringList cifre{riferimento, FunzioniComuni::FormattaImportoValuta(c.importo),
                                    FunzioniComuni::FormattaImportoValuta(c.importo / 2)};
            // What the bill's own geometry sets, figures apart (page millimetres,
            // the offsets added): the company's lines 3 mm apart in the name's
            // size (the address's comma grazes the town), the receipt's currency
            // symbol printed by the frame and again by the data, the amount in
            // words on the line 3 mm below it.
            static const pagine::Consentito geometria[] = {
                {"Via dell'Industria, 12", "20126 - Milano \\(MI\\)", 0, 30, true, "the company block's spacing"},
                {"€", "€", 10, 12, false, "the symbol of a receipt's frame and of its data"},
                {"[A-Za-z ]+", "linea", 27, 29, false, "the amount in words over its line"}};
            EXPECT_TRUE(pagine::CifreInteriSopraNiente(d, cifre, geometria)) << nome;
            if (c.numero == 999999)
                disegnaPagine(d, u"effetto "_s + e.tipo);
        }
}

TEST_F(Emissione, ModuliPrestampatiEControvaloreInLire)
{
    scadenza(1000, u"RD"_s, u"000002"_s, 100);
    db.Execute(u"UPDATE [Tabella Azienda] SET [Tipo foglio stampa effetti] = 'P'"_s);
    clsTiplex s;
    const Scadenze::EsitoCarta esito = stampa(s, {u"RD"_s, u"000002"_s, {}, {}, 0});
    ASSERT_EQ(esito.stampati.size(), 1);
    const printer::Page &p = s.Documento().pages[0];
    EXPECT_FALSE(testo(p, u"FIRMA"_s));
    EXPECT_FALSE(testo(p, u"NOME ED INDIRIZZO DEL DEBITORE"_s));
    for (const printer::Item &item : p.items)
        EXPECT_FALSE(std::holds_alternative<printer::BoxItem>(item));
    EXPECT_TRUE(testo(p, u"Pari a LIT 193.627"_s));
    EXPECT_TRUE(testo(p, u"Cliente 000002"_s));
    EXPECT_TRUE(testo(p, u"Al  30/06/2025   pagherete  per  questa  rimessa diretta"_s));
    EXPECT_TRUE(testo(p, u"(n. 1000)"_s));
}

TEST_F(Emissione, DueDelleCinqueRimesseEmesse)
{
    for (int i = 0; i < 5; ++i)
        scadenza(1004 - i, u"RD"_s, u"000002"_s);     // stored out of order
    const long prima = Scadenze::ContaRimesseDaEmettere();
    clsTiplex s;
    const Scadenze::FiltroEffetti f{u"RD"_s, u"000002"_s, {}, {}, 2};
    const Scadenze::EsitoCarta esito = stampa(s, f);
    ASSERT_EQ(esito.stampati.size(), 2);
    EXPECT_EQ(esito.stampati[0].numero, 1000);
    EXPECT_EQ(esito.stampati[1].numero, 1001);
    EXPECT_EQ(s.Documento().pageCount(), 1);
    EXPECT_TRUE(Scadenze::SegnaEffettiEmessi(f, esito).isEmpty());
    EXPECT_TRUE(emesso(1000));
    EXPECT_TRUE(emesso(1001));
    EXPECT_FALSE(emesso(1002));
    EXPECT_EQ(Scadenze::ContaRimesseDaEmettere(), prima - 2);
}

// A remittance another station closes as unpaid between the print and the
// marking is not marked emitted, and is named; the one printed with it is.
TEST_F(Emissione, RimessaChiusaAltroveDopoLaStampa)
{
    scadenza(1000, u"RD"_s, u"000002"_s);
    scadenza(1001, u"RD"_s, u"000002"_s);
    const long prima = Scadenze::ContaRimesseDaEmettere();
    clsTiplex s;
    const Scadenze::FiltroEffetti f{u"RD"_s, u"000002"_s, {}, {}, 0};
    const Scadenze::EsitoCarta esito = stampa(s, f);
    ASSERT_EQ(esito.stampati.size(), 2);
    db.Execute(u"UPDATE Scadenziario SET [Importo Pagato] = [Importo Scadenza], Note = 'Scadenza insoluta' "
               "WHERE [Numero progressivo] = 1001"_s);
    EXPECT_EQ(Scadenze::SegnaEffettiEmessi(f, esito),
              QString::fromUtf8(Scadenze::Testi::kEffettiVariati) + u"\rEffetto n. 1001"_s);
    EXPECT_TRUE(emesso(1000));
    EXPECT_FALSE(emesso(1001));
    EXPECT_EQ(Scadenze::ContaRimesseDaEmettere(), prima - 2);
}

TEST_F(Emissione, ScadenzaSparitaEEmissioneAltrove)
{
    scadenza(1000, u"TR"_s);
    scadenza(1001, u"TR"_s);
    inCoda(5, 1000, u"TR"_s);
    inCoda(5, 999, u"TR"_s);      // its maturity is gone
    inCoda(5, 1001, u"TR"_s);
    const Scadenze::FiltroEffetti f{u"TR"_s, {}, {}, {}, 0};
    {
        // Another station emits 1001 between the print and the marking:
        // nothing is marked and the queue stays.
        clsTiplex s;
        const Scadenze::EsitoCarta esito = stampa(s, f);
        ASSERT_EQ(esito.stampati.size(), 2);
        ASSERT_EQ(esito.mancanti.size(), 1);
        EXPECT_EQ(esito.mancanti[0].numero, 999);
        db.Execute(u"UPDATE Scadenziario SET Emesso = True WHERE [Numero progressivo] = 1001"_s);
        EXPECT_EQ(Scadenze::SegnaEffettiEmessi(f, esito), u"Effetto n. 1001 già emesso.\rNessun effetto è stato aggiornato."_s);
        EXPECT_FALSE(emesso(1000));
        EXPECT_EQ(righe(u"Effetti da emettere"_s), 4);
        db.Execute(u"UPDATE Scadenziario SET Emesso = False WHERE [Numero progressivo] = 1001"_s);
    }
    clsTiplex s;
    const Scadenze::EsitoCarta esito = stampa(s, f);
    EXPECT_TRUE(Scadenze::SegnaEffettiEmessi(f, esito).isEmpty());
    EXPECT_TRUE(emesso(1000));
    EXPECT_TRUE(emesso(1001));
    // The vanished maturity's row went with the others; the demonstration list stays.
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 1);
}

// Another station, a process of its own, raises a queued bill from 100 to
// 150 while the receipts print, at the moment the test chooses: before the
// print reads it, the bill is printed at 150 and emitted paid at 150; after,
// when the paper says 100, that bill is left queued and not emitted, and
// named; the other bills are emitted either way.
TEST_F(Emissione, UnEffettoVariatoAltroveDuranteLaStampaEmessoSoloComeStampato)
{
    const auto alza = [](int numero) {
        return QStringList{u"UPDATE Scadenziario SET [Importo Scadenza] = 150 WHERE [Numero progressivo] = %1"_s.arg(numero)};
    };
    SalvataggioAltrove alza1000(alza(1000)), alza1001(alza(1001));
    db = FunzioniComuni::Contesto().DbAzienda;
    db.Execute(u"UPDATE [Tabella Azienda] SET [Chiudi effetti emessi] = True"_s);
    const struct {
        AltraStazione &altra;   // raises its bill as the print reports bill 1000 (read and drawn)
        QStringList emessi;     // "number paid"
        QString avviso;
    } casi[] = {
        {alza1001, {u"1000 100"_s, u"1001 150"_s, u"1002 100"_s}, {}},
        {alza1000, {u"1001 100"_s, u"1002 100"_s}, QString::fromUtf8(Scadenze::Testi::kEffettiVariati) + u"\rEffetto n. 1000"_s},
    };
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.emessi.join(u", "_s).toStdString());
        db.Execute(u"DELETE FROM [Effetti da emettere]"_s);
        db.Execute(u"DELETE FROM Scadenziario WHERE [Numero progressivo] >= 1000"_s);
        for (long n : {1000L, 1001L, 1002L}) {
            scadenza(n, u"RB"_s);
            inCoda(5, n);
        }
        const Scadenze::FiltroEffetti f{u"RB"_s, {}, {}, {}, 0};
        clsTiplex s;
        FunzioniComuni::IniziaStampa(s);
        int salvata = -2;
        const Scadenze::EsitoCarta esito = Scadenze::StampaEffettiCarta(s, f, foglio(), [&](const QString &t) {
            // The print's read of the file let go, as a repaint with its events would.
            if (t == u"Stampa R.B. n. 1000"_s) {
                dao::DBEngine::releaseBeforeEvents();
                salvata = caso.altra.esegui();
            }
        });
        ASSERT_GE(salvata, 0) << "the other station's save was refused";
        ASSERT_EQ(esito.stampati.size(), 3);
        EXPECT_EQ(esito.stampati[1].effetto.importo, vb::Currency(caso.avviso.isEmpty() ? 150 : 100));
        EXPECT_EQ(Scadenze::SegnaEffettiEmessi(f, esito), caso.avviso);
        QStringList emessi;
        for (long n : {1000L, 1001L, 1002L})
            if (emesso(n))
                emessi << QString::number(n) + u' ' + scadenza(n)->ImportoPagato.toPlainString();
        EXPECT_EQ(emessi, caso.emessi);
        EXPECT_EQ(righe(u"Effetti da emettere"_s), 3 - caso.emessi.size());
    }
}

TEST_F(Emissione, ValutaDiversaDaQuellaDiConto)
{
    EXPECT_FALSE(Scadenze::ValutaEstera(u""_s));
    EXPECT_FALSE(Scadenze::ValutaEstera(u"01"_s));
    EXPECT_TRUE(Scadenze::ValutaEstera(u"05"_s));
    EXPECT_FALSE(Scadenze::EffettiValutaDiversa(u"RB"_s, {}, {}));
    db.Execute(u"UPDATE Scadenziario SET [Codice valuta] = '05' WHERE [Numero progressivo] = 2"_s);
    EXPECT_TRUE(Scadenze::EffettiValutaDiversa(u"RB"_s, {}, {}));
    EXPECT_TRUE(Scadenze::EffettiValutaDiversa(u"RB"_s, u"03069"_s, u"01600"_s));
    EXPECT_FALSE(Scadenze::EffettiValutaDiversa(u"RB"_s, u"02008"_s, u"11204"_s));
    EXPECT_FALSE(Scadenze::EffettiValutaDiversa(u"TR"_s, {}, {}));
}

// ---------------------------------------------------------------- the window

class StampanteGuasta : public StampanteRegistrata {
public:
    Result print(const printer::Document &, int, int, bool, QWidget *) override { return Result::Failed; }
};

class FinestraEmissione : public Emissione {
protected:
    frmEmissioneEffetti *apri()
    {
        auto *f = new frmEmissioneEffetti;
        f->Load();
        f->Show();
        QApplication::processEvents();
        return f;
    }
    static void allaStampante()
    {
        nelDialogo([](QDialog *d) {
            auto *dest = qobject_cast<frmTiplexDestinazioneStampa *>(d);
            ASSERT_TRUE(dest);
            dest->optTipoStampa[0]->setChecked(true);
            dest->cmdOk->click();
        });
    }
};

TEST_F(FinestraEmissione, OperazioniContatoriEData)
{
    frmEmissioneEffetti *f = apri();
    EXPECT_TRUE(f->optStampaRicevute->isChecked());
    EXPECT_EQ(f->txtTipo->text(), u"RB"_s);
    EXPECT_EQ(f->txtRicevuteDaEm->text(), u"1"_s);
    EXPECT_EQ(f->txtTratteDaEm->text(), u"0"_s);
    EXPECT_EQ(f->txtRimessaDaEm->text(), u"3"_s);    // 5, 7 and 8
    const struct {
        QRadioButton *opzione;
        const char *tipo;
        bool massimo, cliente, caselle;
    } casi[] = {{f->optStampaRimesse, "RD", true, true, false},
                {f->optStampaRiba, "RB", false, false, true},
                {f->optStampaTratte, "TR", true, false, false},
                {f->optStampaRicevute, "RB", true, false, false}};
    for (const auto &c : casi) {
        f->txtMaxEffetti->setText(u"4"_s);
        clicca(c.opzione);
        EXPECT_EQ(f->txtTipo->text(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(f->txtMaxEffetti->isEnabled(), c.massimo);
        EXPECT_EQ(f->txtMaxEffetti->text().isEmpty(), !c.massimo);
        EXPECT_EQ(f->txtCodiceCliente->isEnabled(), c.cliente);
        EXPECT_EQ(f->lblCodiceCliente->isEnabled(), c.cliente);
        EXPECT_EQ(f->chkSenzaSeparatori->isEnabled(), c.caselle);
        EXPECT_EQ(f->chkFormInternetBanking->isEnabled(), c.caselle);
    }
    // The date proposed on entry, then emptied by the user.
    EXPECT_EQ(Scadenze::DataCampo(*f->txtDataEmissione), QDate::currentDate());
    f->txtDataEmissione->clear();
    f->cmdStampa_Click();
    EXPECT_TRUE(Messaggio(prompter, 0, u"Campo obbligatorio!"_s, forms::vbExclamation,
                          u"EMISSIONE EFFETTI - Comando stampa"_s));
    EXPECT_EQ(fuoco(), u"txtDataEmissione"_s);
}

TEST_F(FinestraEmissione, UnaStampaFallitaNonSegnaNulla)
{
    StampanteGuasta guasta;
    frmEmissioneEffetti *f = apri();
    f->txtDataEmissione->setText(u"01/06/2025"_s);
    f->cmbTipoStampa->setCurrentIndex(1);
    allaStampante();
    f->cmdStampa_Click();
    EXPECT_TRUE(Messaggio(prompter, 0, u"Errore sulla stampante!"_s, forms::vbExclamation, u"Emissione effetti"_s));
    EXPECT_FALSE(emesso(2));
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 1);

    // Delivered, the definitive run marks it and empties the queue.
    StampanteRegistrata buona;
    allaStampante();
    f->cmdStampa_Click();
    ASSERT_EQ(buona.stampe.size(), 1);
    EXPECT_TRUE(emesso(2));
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 0);
    EXPECT_EQ(f->txtRicevuteDaEm->text(), u"0"_s);
    EXPECT_EQ(f->pannello->text(), u"Operazione completata"_s);
    // Nothing left: the queue is empty.
    prompter.clear();
    allaStampante();
    f->cmdStampa_Click();
    EXPECT_TRUE(Messaggio(prompter, 0, u"Non sono presenti effetti del tipo selezionato da emettere!"_s,
                          forms::vbExclamation, u"Emissione effetti"_s));
}

// Bills of exchange carrying stamps printed on paper from the window: the
// test print counts none; the definitive one counts one stamp of each bill's
// value (none for the bill without) under the presentation bank, or, with
// the virtual stamp authorisation, under the company's one stock.
TEST_F(FinestraEmissione, LeTratteDefinitiveContanoIBolliQuelleDiProvaNo)
{
    // "bank/branch value" and the stamps used, one a row.
    using Scorta = QMap<QString, qint64>;
    const auto scorta = [&] {
        Scorta s;
        dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM [Bolli utilizzati]"_s);
        for (; !rs.Eof(); rs.MoveNext())
            s[rs(u"Codice Banca"_s).Value().toString().trimmed() + u'/' + rs(u"Codice Agenzia"_s).Value().toString().trimmed()
              + u' ' + rs(u"Valore bollo"_s).Value().toCurrency().toPlainString()] += rs(u"Qta bollo"_s).Value().toLongLong();
        rs.Close();
        return s;
    };
    const auto elenco = [](const Scorta &s) {
        QStringList r;
        for (auto i = s.cbegin(); i != s.cend(); ++i)
            r << i.key() + u": "_s + QString::number(i.value());
        return r;
    };
    for (bool autorizzazione : {false, true}) {
        SCOPED_TRACE(autorizzazione ? "the company's one stock" : "the presentation bank's stock");
        db.Execute(u"UPDATE [Tabella Azienda] SET [Autorizzazione bolli] = ?"_s, dao::dbFailOnError, {autorizzazione});
        db.Execute(u"DELETE FROM [Effetti da emettere] WHERE [Tipo effetto] = 'TR'"_s);
        db.Execute(u"DELETE FROM Scadenziario WHERE [Numero progressivo] >= 1000"_s);
        const double bolli[] = {2, 2, 0, 1.5};
        for (int i = 0; i < 4; ++i) {
            scadenza(1000 + i, u"TR"_s);
            db.Execute(u"UPDATE Scadenziario SET [Importo Bollo] = ? WHERE [Numero progressivo] = ?"_s, dao::dbFailOnError,
                       {bolli[i], qlonglong(1000 + i)});
            inCoda(5, 1000 + i, u"TR"_s);
        }
        const Scorta prima = scorta();
        frmEmissioneEffetti *f = apri();
        f->txtDataEmissione->setText(u"01/06/2025"_s);
        clicca(f->optStampaTratte);
        StampanteRegistrata stampante;
        allaStampante();
        f->cmdStampa_Click();
        ASSERT_EQ(stampante.stampe.size(), 1);
        EXPECT_EQ(elenco(scorta()), elenco(prima));
        EXPECT_FALSE(emesso(1000));

        f->cmbTipoStampa->setCurrentIndex(1);
        allaStampante();
        f->cmdStampa_Click();
        ASSERT_EQ(stampante.stampe.size(), 2);
        for (long n : {1000L, 1001L, 1002L, 1003L})
            EXPECT_TRUE(emesso(n)) << n;
        Scorta attesa = prima;
        const QString stock = autorizzazione ? u"/ "_s : u"03069/01600 "_s;
        attesa[stock + Currency(2).toPlainString()] += 2;
        attesa[stock + Currency(1.5).toPlainString()] += 1;
        EXPECT_EQ(elenco(scorta()), elenco(attesa));
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
        f->Unload();
    }
}

// Direct remittances of 000001 worked in the ledger as the clerk does, then
// printed by "Stampa Rim. Dirette", a test run and a definitive one: each
// remittance still to send is printed once, the one closed by "Insoluta" no
// more beside its replacement, nor one paid in full or cancelled by a
// unification beside the unified one; a remittance paid in part is still
// owed and goes. The window's counter says as much, the definitive run marks
// just what it printed, and a third run finds nothing.
TEST_F(FinestraEmissione, RimesseChiuseNelloScadenzarioNonSiStampano)
{
    const struct {
        const char *nome;
        QList<long> righe;                              // selected in the ledger
        QPushButton *frmGestioneScadenze::*comando;     // none: the remittances as they are
        const char *finestra, *campo;                   // the window the command opens: this field typed, OK
        QString testo;
        double pagato;                                  // of remittance 1 afterwards
        QList<long> stampate;
    } casi[] = {
        {"open", {}, nullptr, nullptr, nullptr, {}, 0, {1, 2}},
        {"\"Insoluta\": the replacement only", {1}, &frmGestioneScadenze::cmdInsoluta, "frmEffetto", "txtDataScadenza",
         u"31072025"_s, 36.87, {2, 3}},
        {"paid", {1}, &frmGestioneScadenze::cmdPagaScadenza, nullptr, nullptr, {}, 36.87, {2}},
        {"paid in part", {1}, &frmGestioneScadenze::cmdVar, "frmEffetto", "txtImportoPagato", u"10"_s, 10, {1, 2}},
        {"unified: the new one only", {1, 2}, &frmGestioneScadenze::cmdUnifica, "frmUnificaScadenze",
         "txtDataScadenza", u"31072025"_s, 0, {3}},
    };
    StampanteRegistrata stampante;
    // The numbers on the remittances of the last print.
    const auto stampate = [&] {
        QList<long> n;
        static const QRegularExpression numero(u"^\\(n\\. (\\d+)\\)$"_s);
        for (const printer::Page &p : stampante.stampe.last().pages)
            for (const printer::TextItem *t : p.texts())
                if (const QRegularExpressionMatch m = numero.match(t->text); m.hasMatch())
                    n << m.captured(1).toLong();
        return n;
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        prompter.clear();
        stampante.stampe.clear();
        db.Execute(u"DELETE FROM [Effetti da emettere]"_s);
        db.Execute(u"DELETE FROM Scadenziario"_s);
        scadenza(1, u"RD"_s, u"000001"_s, 36.87);
        scadenza(2, u"RD"_s, u"000001"_s, 20);

        auto *ledger = new frmGestioneScadenze;
        ledger->Show();
        QApplication::processEvents();
        if (c.comando) {
            ledger->vsScadenze->clearSelection();
            for (long n : c.righe)
                for (int r = 0; r < ledger->Modello().rowCount(); ++r)
                    if (ledger->Modello().Numero(r) == n) {
                        ledger->vsScadenze->selectionModel()->select(
                            ledger->Modello().index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
                        ledger->vsScadenze->selectionModel()->setCurrentIndex(ledger->Modello().index(r, 0),
                                                                              QItemSelectionModel::NoUpdate);
                    }
            if (c.finestra)
                forms::QuandoModale(QString::fromLatin1(c.finestra), [&c](forms::Form *w) {
                    auto *campo = w->findChild<QWidget *>(QString::fromLatin1(c.campo));
                    digita(campo, c.testo);
                    esci(campo);
                    clicca(w->findChild<QPushButton *>(u"cmdOk"_s));
                });
            prompter.answer(forms::vbYes);      // "Procedo con la unificazione?"
            clicca(ledger->*c.comando);
        }
        EXPECT_EQ(scadenza(1)->ImportoPagato, Currency(c.pagato)) << prompter.prompts().join(u" | "_s).toStdString();
        forms::AnnullaQuandoModale();
        ledger->Unload();
        prompter.clear();

        frmEmissioneEffetti *f = apri();
        clicca(f->optStampaRimesse);
        f->txtDataEmissione->setText(u"01/06/2025"_s);
        EXPECT_EQ(f->txtRimessaDaEm->text(), QString::number(c.stampate.size()));
        for (bool definitiva : {false, true}) {
            SCOPED_TRACE(definitiva ? "definitive" : "test");
            f->cmbTipoStampa->setCurrentIndex(definitiva ? 1 : 0);
            allaStampante();
            f->cmdStampa_Click();
            ASSERT_EQ(stampante.stampe.size(), definitiva ? 2 : 1) << prompter.prompts().join(u" | "_s).toStdString();
            EXPECT_EQ(stampate(), c.stampate);
            for (long n : {1L, 2L, 3L})
                EXPECT_EQ(scadenza(n) && emesso(n), definitiva && c.stampate.contains(n)) << n;
        }
        EXPECT_EQ(f->txtRimessaDaEm->text(), u"0"_s);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s).toStdString();
        allaStampante();
        f->cmdStampa_Click();
        EXPECT_EQ(stampante.stampe.size(), 2);
        EXPECT_TRUE(Messaggio(prompter, 0, u"Nessun dato da stampare."_s, forms::vbExclamation, u"Emissione effetti"_s));
        f->Unload();
    }
}

// The window with a program folder of its own, whose "A:" folder is there.
class FinestraEmissioneRiba : public FinestraEmissione {
protected:
    FinestraEmissioneRiba()
    {
        QDir().mkpath(a);
        ScriviCartelleRiba(programma.path(), a, programma.filePath(u"B"_s));
    }
    // A definitive emission of the queued bills of that kind through the
    // window, the bank receipts (of up to four lists) into an emptied "A:",
    // the bills of exchange to the printer; the status it ends with.
    QString emettiDefinitiva(const QString &tipo)
    {
        frmEmissioneEffetti *f = apri();
        clicca(tipo == u"RB"_s ? f->optStampaRiba : f->optStampaTratte);
        f->txtDataEmissione->setText(u"01/06/2025"_s);
        f->cmbTipoStampa->setCurrentIndex(1);
        if (tipo == u"RB"_s) {
            QDir(a).removeRecursively();
            QDir().mkpath(a);
            for (int lista = 0; lista < 4; ++lista)
                forms::QuandoModale(u"frmRIBA"_s, [](forms::Form *d) { static_cast<frmRIBA *>(d)->cmdOk_Click(); });
        } else {
            allaStampante();
        }
        f->cmdStampa_Click();
        forms::AnnullaQuandoModale();
        const QString esito = f->pannello->text();
        f->Unload();
        return esito;
    }
    QTemporaryDir programma;
    CartellaProgramma cp{programma.path()};
    const QString a = programma.filePath(u"A"_s);
};

TEST_F(FinestraEmissioneRiba, FileRibaNellaCartellaScelta)
{
    frmEmissioneEffetti *f = apri();
    clicca(f->optStampaRiba);
    f->txtDataEmissione->setText(u"01/06/2025"_s);
    f->cmbTipoStampa->setCurrentIndex(1);
    // Closing the diskette dialog stops the run: no file, nothing marked.
    forms::QuandoModale(u"frmRIBA"_s, [](forms::Form *d) { d->Unload(); });
    f->cmdStampa_Click();
    EXPECT_TRUE(QDir(a).isEmpty());
    EXPECT_FALSE(emesso(2));

    QString descrizione;
    forms::QuandoModale(u"frmRIBA"_s, [&descrizione](forms::Form *d) {
        auto *r = static_cast<frmRIBA *>(d);
        descrizione = r->lblDesAggiuntiva->text();
        r->cmdOk_Click();
    });
    f->cmdStampa_Click();
    EXPECT_EQ(descrizione, u"Distinta n. 2"_s);
    EXPECT_TRUE(QFileInfo::exists(a + u"/RIB00002.001"_s)) << prompter.prompts().join(u" | "_s).toStdString();
    EXPECT_TRUE(emesso(2));
    EXPECT_EQ(f->txtRicevuteDaEm->text(), u"0"_s);
    EXPECT_EQ(f->pannello->text(), u"Emissione completata"_s);

    // A second run finds nothing to emit and writes nothing.
    prompter.clear();
    f->cmdStampa_Click();
    EXPECT_TRUE(Messaggio(prompter, 0, u"Non vi sono effetti da emettere!"_s, forms::vbExclamation,
                          u"Emissione effetti"_s));
}

// A run that stops before every list is written never says it completed:
// the diskette dialog closed, a bill of the list already emitted.
TEST_F(FinestraEmissioneRiba, UnaEmissioneFermataNonSiDiceCompletata)
{
    const struct {
        const char *nome;
        std::function<void()> prepara;
        std::function<void(forms::Form *)> dialogo;
    } casi[] = {
        {"no place chosen", [] {}, [](forms::Form *d) { d->Unload(); }},
        {"a bill already emitted", [this] { db.Execute(u"UPDATE Scadenziario SET Emesso = True WHERE [Numero progressivo] = 2"_s); },
         [](forms::Form *d) { static_cast<frmRIBA *>(d)->cmdOk_Click(); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        frmEmissioneEffetti *f = apri();
        clicca(f->optStampaRiba);
        f->txtDataEmissione->setText(u"01/06/2025"_s);
        f->cmbTipoStampa->setCurrentIndex(1);
        forms::QuandoModale(u"frmRIBA"_s, c.dialogo);
        f->cmdStampa_Click();
        EXPECT_TRUE(QDir(a).isEmpty());
        EXPECT_EQ(righe(u"Effetti da emettere"_s), 1);
        EXPECT_EQ(f->pannello->text(), u"Emissione interrotta"_s);
        f->Unload();
    }
}

// A bank receipt and a bill of exchange emitted definitively, then unpaid:
// "Insoluta" in the ledger re-issues each not emitted and out of any list
// (its list's number and presentation data too), the ledger counts it among
// those to present, and listed again it is emitted definitively.
TEST_F(FinestraEmissioneRiba, UnEffettoInsolutoRiemessoSiPresentaESiEmette)
{
    scadenza(60, u"TR"_s, u"000001"_s, 300);
    inCoda(3, 60, u"TR"_s);
    db.Execute(u"UPDATE Scadenziario SET [Progressivo Distinta] = 3, [Tipo presentazione] = 'SB', [Codice Banca presentazione] = "
               "'03069', [Codice Agenzia presentazione] = '01600', [Data presentazione] = #05/10/2025# "
               "WHERE [Numero progressivo] = 60"_s);
    StampanteRegistrata stampante;
    const struct {
        const char *nome;
        long numero;
        QString tipo;
        QString importo, fine;
    } casi[] = {
        {"bank receipt", 2, u"RB"_s, u"1.220,00"_s, u"Emissione completata"_s},
        {"bill of exchange", 60, u"TR"_s, u"300,00"_s, u"Operazione completata"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(emettiDefinitiva(c.tipo), c.fine);
        ASSERT_TRUE(emesso(c.numero));

        auto *ledger = new frmGestioneScadenze;
        ledger->Show();
        QApplication::processEvents();
        QLineEdit *totale = c.tipo == u"RB"_s ? ledger->txtTotaleRB : ledger->txtTotaleTR;
        QLineEdit *numero = c.tipo == u"RB"_s ? ledger->txtNumeroRB : ledger->txtNumeroTR;
        const double totalePrima = ModFormattazioneCampi::ConvertiNumero(totale->text());
        const int numeroPrima = numero->text().toInt();
        for (int r = 0; r < ledger->Modello().rowCount(); ++r)
            if (ledger->Modello().Numero(r) == c.numero)
                ledger->vsScadenze->selectionModel()->setCurrentIndex(ledger->Modello().index(r, 0),
                                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        bool emessoAperto = true, emessoAttivo = true, inDistinta = true;
        forms::QuandoModale(u"frmEffetto"_s, [&](forms::Form *w) {
            auto *e = static_cast<frmEffetto *>(w);
            emessoAperto = e->chkEffEmesso->isChecked();
            emessoAttivo = e->chkEffEmesso->isEnabled();
            inDistinta = e->chkInDistinta->isChecked();
            digita(e->txtDataScadenza, u"31072025"_s);
            esci(e->txtDataScadenza);
            clicca(e->cmdOk);
        });
        clicca(ledger->cmdInsoluta);
        EXPECT_FALSE(emessoAperto);
        EXPECT_FALSE(emessoAttivo);
        EXPECT_FALSE(inDistinta);
        const long nuova = long(db.OpenRecordset(u"SELECT Max([Numero progressivo]) AS N FROM Scadenziario"_s)(u"N"_s).Value().toLongLong());
        ASSERT_NE(nuova, c.numero);
        const std::optional<FunzioniComuni::Scadenza> s = FunzioniComuni::CercaScadenza(nuova);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->Insoluto);
        EXPECT_FALSE(s->Emesso);
        EXPECT_FALSE(s->Distinta);
        EXPECT_FALSE(s->ProgressivoDistinta) << *s->ProgressivoDistinta;
        EXPECT_TRUE(s->TipoPresentazione.isEmpty());
        EXPECT_FALSE(s->DataPresentazione.isValid());
        EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(totale->text()),
                         totalePrima + ModFormattazioneCampi::ConvertiNumero(c.importo));
        EXPECT_EQ(numero->text().toInt(), numeroPrima + 1);
        ledger->Unload();

        Scadenze::ConfermaDistinte({{nuova, u"03069"_s, u"01600"_s, 1, c.tipo, u"2 - S.B.F."_s}}, QDate(2025, 7, 1));
        prompter.clear();
        EXPECT_EQ(emettiDefinitiva(c.tipo), c.fine);
        EXPECT_TRUE(emesso(nuova)) << prompter.prompts().join(u" | "_s).toStdString();
        EXPECT_TRUE(db.OpenRecordset(u"SELECT * FROM [Effetti da emettere] WHERE [Numero progressivo] = ?"_s, dao::dbOpenSnapshot, 0,
                                     {qlonglong(nuova)})
                        .Eof());
    }
}

// "Insoluta" in the ledger on a bill of 36,87 in each of its states, as the
// clerk works it (the due date typed, the question answered): what is stored,
// what waits in the queue, the bills the ledger counts to present (as the
// command leaves its totals and as a new load gives them) and the statement
// of account; then every bill the selection offers goes into a list and the
// next definitive emission sends each bill once, never one closed as unpaid
// beside its replacement.
TEST_F(FinestraEmissioneRiba, InsolutaInOgniStatoDellEffetto)
{
    enum Prima { Libero, Presentato, Emesso, GiaInsoluto };
    const struct {
        const char *nome;
        QString tipo;
        Prima prima;
        bool chiudi;               // "Chiudi effetti emessi"
        int risposta;              // to the question about a bill marked unpaid before; 0: none asked
        bool chiusa;               // the bill closed as unpaid
        int sostitute;             // maturities generated from it, afterwards
        QList<long> coda;          // the queue afterwards
        int daPresentare;          // the ledger's receipts (bills of exchange) to present
        QList<long> emessi;        // what the next definitive emission sends
    } casi[] = {
        {"not in a list", u"RB"_s, Libero, false, 0, true, 1, {}, 1, {2}},
        {"in a list, not emitted", u"RB"_s, Presentato, false, 0, false, 0, {1}, 1, {1}},
        {"in a list, not emitted, paid at the confirmation", u"RB"_s, Presentato, true, 0, false, 0, {1}, 0, {1}},
        {"emitted", u"RB"_s, Emesso, false, 0, true, 1, {}, 1, {2}},
        {"printed bill of exchange", u"TR"_s, Emesso, false, 0, true, 1, {}, 1, {2}},
        {"already replaced, No", u"RB"_s, GiaInsoluto, false, forms::vbNo, true, 1, {}, 1, {2}},
        {"already replaced, Yes", u"RB"_s, GiaInsoluto, false, forms::vbYes, true, 2, {}, 2, {2, 3}},
        {"emitted and paid with \"Chiudi effetti emessi\"", u"RB"_s, Emesso, true, 0, true, 1, {}, 1, {2}},
    };
    StampanteRegistrata stampante;
    const auto numeri = [this](const QString &sql) {
        QList<long> n;
        for (dao::Recordset rs = db.OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
            n << long(rs(u"N"_s).Value().toLongLong());
        return n;
    };
    // Everything the selection offers of that kind into one list.
    const auto tuttiInDistinta = [](const QString &tipo) {
        QVector<Scadenze::EffettoScelto> scelti;
        for (const Scadenze::EffettoSelezionabile &e : Scadenze::EffettiSelezionabili(tipo, {}, {}))
            scelti.append({e.numero, u"03069"_s, u"01600"_s, 1, tipo, u"2 - S.B.F."_s});
        Scadenze::ConfermaDistinte(scelti, QDate(2025, 7, 1));
    };
    // The bills the last definitive emission sent: record 51 of the bank
    // files, the number printed on each bill of exchange.
    const auto inviati = [&](const QString &tipo) {
        QList<long> n;
        if (tipo == u"RB"_s) {
            for (const QFileInfo &fi : QDir(a).entryInfoList(QDir::Files)) {
                QFile file(fi.filePath());
                EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                for (const QByteArray &record : file.readAll().split('\n'))
                    if (record.startsWith(" 51"))
                        n << record.mid(10, 10).toLong();
            }
        } else if (!stampante.stampe.isEmpty()) {
            static const QRegularExpression numero(u"^\\(n\\. (\\d+)\\)$"_s);
            for (const printer::Page &p : stampante.stampe.last().pages)
                for (const printer::TextItem *t : p.texts())
                    if (const QRegularExpressionMatch m = numero.match(t->text); m.hasMatch())
                        n << m.captured(1).toLong();
        }
        std::sort(n.begin(), n.end());
        return n;
    };
    const auto scadenzario = [] {
        auto *ledger = new frmGestioneScadenze;
        ledger->Show();
        QApplication::processEvents();
        return ledger;
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        prompter.clear();
        db.Execute(u"DELETE FROM [Effetti da emettere]"_s);
        db.Execute(u"DELETE FROM Scadenziario"_s);
        db.Execute(u"UPDATE [Tabella Azienda] SET [Chiudi effetti emessi] = "_s + (c.chiudi ? u"True"_s : u"False"_s));
        scadenza(1, c.tipo, u"000001"_s, 36.87);
        db.Execute(u"UPDATE Scadenziario SET Distinta = False"_s);
        if (c.prima == Presentato || c.prima == Emesso)
            tuttiInDistinta(c.tipo);
        if (c.prima == Emesso) {
            ASSERT_EQ(emettiDefinitiva(c.tipo), c.tipo == u"RB"_s ? u"Emissione completata"_s : u"Operazione completata"_s);
        }

        frmGestioneScadenze *ledger = scadenzario();
        const auto insoluta = [&] {
            for (int r = 0; r < ledger->Modello().rowCount(); ++r)
                if (ledger->Modello().Numero(r) == 1)
                    ledger->vsScadenze->selectionModel()->setCurrentIndex(
                        ledger->Modello().index(r, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            forms::QuandoModale(u"frmEffetto"_s, [](forms::Form *w) {
                auto *e = static_cast<frmEffetto *>(w);
                digita(e->txtDataScadenza, u"31072025"_s);
                esci(e->txtDataScadenza);
                clicca(e->cmdOk);
            });
            clicca(ledger->cmdInsoluta);
            forms::AnnullaQuandoModale();
        };
        if (c.prima == GiaInsoluto) {
            insoluta();
            ASSERT_TRUE(FunzioniComuni::CercaScadenza(2));
            prompter.clear();
            prompter.answer(c.risposta);
        }
        insoluta();

        if (c.prima == Presentato) {
            EXPECT_TRUE(Messaggio(prompter, 0,
                                  u"L'effetto n. 1 è nella distinta n. 1 del 01/07/2025 (banca 03069/01600), non ancora "
                                  "emessa: impossibile dichiararlo insoluto.\rPer toglierlo dalla distinta togliere la "
                                  "spunta \"Presentato in distinta\" nella scadenza."_s,
                                  forms::vbExclamation, u"Gestione Scadenze"_s));
        } else if (c.risposta) {
            EXPECT_TRUE(Messaggio(prompter, 0,
                                  u"La scadenza n. 1 risulta già insoluta (generata la scadenza n. 2).\rGenerare "
                                  "un'altra scadenza?"_s,
                                  forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2,
                                  u"Gestione Scadenze - Insoluta"_s));
        } else {
            EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s).toStdString();
        }
        const FunzioniComuni::Scadenza originale = *FunzioniComuni::CercaScadenza(1);
        EXPECT_EQ(originale.Note == u"Scadenza insoluta"_s, c.chiusa);
        EXPECT_EQ(originale.ImportoPagato, c.chiusa || c.chiudi ? Currency(36.87) : Currency());
        const QList<long> sostitute = numeri(u"SELECT [Numero progressivo] AS N FROM Scadenziario WHERE Insoluto = True"_s);
        EXPECT_EQ(sostitute.size(), c.sostitute);
        for (long n : sostitute) {
            const FunzioniComuni::Scadenza s = *FunzioniComuni::CercaScadenza(n);
            EXPECT_EQ(s.Note, u"Gener.da eff. n.1 insoluto."_s);
            EXPECT_EQ(s.ImportoScadenza, Currency(36.87));
            EXPECT_EQ(s.ImportoPagato, Currency());
            EXPECT_EQ(s.DataScadenza, QDate(2025, 7, 31));
            EXPECT_FALSE(s.Distinta || s.Emesso);
        }
        EXPECT_EQ(numeri(u"SELECT [Numero progressivo] AS N FROM [Effetti da emettere] ORDER BY 1"_s), c.coda);
        for (bool ricaricato : {false, true}) {
            SCOPED_TRACE(ricaricato ? "loaded again" : "after the command");
            if (ricaricato)
                ledger = scadenzario();
            QLineEdit *numero = c.tipo == u"RB"_s ? ledger->txtNumeroRB : ledger->txtNumeroTR;
            QLineEdit *totale = c.tipo == u"RB"_s ? ledger->txtTotaleRB : ledger->txtTotaleTR;
            EXPECT_EQ(numero->text().trimmed(), QString::number(c.daPresentare));
            EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(totale->text()), 36.87 * c.daPresentare);
            ledger->Unload();
        }
        const EstrattoConto::Estratto estratto = EstrattoConto::CaricaEstrattoConto({u"CL"_s, u"000001"_s});
        int daInsoluto = 0;
        for (const QStringList &r : estratto.Righe)
            daInsoluto += r.value(0).endsWith(u" da insol."_s);
        EXPECT_EQ(daInsoluto, c.sostitute);
        EXPECT_EQ(estratto.Saldo, Currency(36.87 * c.daPresentare));

        tuttiInDistinta(c.tipo);
        stampante.stampe.clear();
        emettiDefinitiva(c.tipo);
        EXPECT_EQ(inviati(c.tipo), c.emessi);
        EXPECT_EQ(numeri(u"SELECT [Numero progressivo] AS N FROM [Effetti da emettere]"_s), QList<long>{});
    }
}

// The " IB" header to begin with; the box's last choice kept in
// KestroNova.ini, found again by the next window and used for the file.
TEST_F(FinestraEmissioneRiba, IntestazioneIBRicordata)
{
    const QString ini = programma.filePath(u"KestroNova.ini"_s);
    auto emetti = [&](frmEmissioneEffetti *f) {
        f->txtDataEmissione->setText(u"01/06/2025"_s);
        forms::QuandoModale(u"frmRIBA"_s, [](forms::Form *d) { static_cast<frmRIBA *>(d)->cmdOk_Click(); });
        f->cmdStampa_Click();
        QFile file(a + u"/RIB00002.001"_s);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << prompter.prompts().join(u" | "_s).toStdString();
        const QByteArray testa = file.read(8);
        file.remove();
        return testa;
    };
    auto premi = [](QCheckBox *c) {
        QTest::keyClick(c, Qt::Key_Space);
        QApplication::processEvents();
    };

    frmEmissioneEffetti *f = apri();
    clicca(f->optStampaRiba);
    EXPECT_TRUE(f->chkFormInternetBanking->isChecked());
    EXPECT_EQ(emetti(f), " IBA7K2M");
    premi(f->chkFormInternetBanking);
    EXPECT_FALSE(f->chkFormInternetBanking->isChecked());
    EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, u"RibaInternetBanking"_s, true), u"0"_s);
    EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, u"CartellaRibaA"_s, true), a);
    f->Unload();

    f = apri();
    clicca(f->optStampaRiba);
    EXPECT_FALSE(f->chkFormInternetBanking->isChecked());
    EXPECT_EQ(emetti(f), " RBA7K2M");
    premi(f->chkFormInternetBanking);
    EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, u"RibaInternetBanking"_s, true), u"1"_s);
    f->Unload();
    EXPECT_TRUE(apri()->chkFormInternetBanking->isChecked());
}

TEST_F(FinestraEmissione, EffettiInValutaRifiutati)
{
    db.Execute(u"UPDATE Scadenziario SET [Codice valuta] = '05' WHERE [Numero progressivo] = 2"_s);
    frmEmissioneEffetti *f = apri();
    clicca(f->optStampaRiba);
    f->txtDataEmissione->setText(u"01/06/2025"_s);
    f->cmdStampa_Click();
    EXPECT_TRUE(Messaggio(prompter, 0,
                          u"Presenti effetti in valuta.\rPer gli effetti in valuta il tipo di emissione non può essere "
                          "Emissione RIBA su dischetto."_s,
                          forms::vbExclamation, u"Emissione effetti"_s));
    EXPECT_EQ(prompter.shown.size(), 1);
}

} // namespace
