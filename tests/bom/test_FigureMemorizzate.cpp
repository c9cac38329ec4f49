// The windows of the groups of numbered rows (bills of materials, work
// centres, work cycles) and the tree editor's component dialog on figures
// stored with more decimals than they show: a figure the user leaves as
// shown goes back as stored, one he types is stored as typed.
#include "fixture.h"
#include "BoxNumerico.h"
#include "CampiComponente.h"
#include "FinestraGruppo.h"
#include "RigheLista.h"
#include "frmComponenteDiba.h"
#include "frmManipolazioneDistinteBasi.h"
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class FigureMemorizzate : public DibaTest {
protected:
    FigureMemorizzate()
    {
        const auto &c = FunzioniComuni::Contesto();
        decimali_ = {c.DecimaliQuantita, c.DecimaliImporti};
    }
    ~FigureMemorizzate() override
    {
        FunzioniComuni::Contesto().DecimaliQuantita = decimali_.first;
        FunzioniComuni::Contesto().DecimaliImporti = decimali_.second;
    }
    // Into a box and out of it, typing nothing: the box shows its figure at its decimals.
    static void attraversa(QWidget *box)
    {
        QWidget *w = qobject_cast<BoxNumerico *>(box) ? static_cast<BoxNumerico *>(box)->txtValuta() : box;
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        esci(w);
    }
    static void digitaNumero(QWidget *box, const QString &testo)
    {
        auto *b = qobject_cast<BoxNumerico *>(box);
        digita(b ? b->txtValuta() : box, testo);
        esci(b ? b->txtValuta() : box);
    }
    std::pair<int, int> decimali_;
};

} // namespace

// Each group stored with figures the window shows rounded (the company's
// quantity and amount decimals lowered to 0 since; the quantities of a
// centre's lines and a cycle's steps have three decimals, its batch too):
// saved with only its description changed, after the header's figures were
// passed through, every figure of its rows and header stays as stored. Then
// one row's figure and the header's typed: each is stored as typed, the
// rows left as they were still as stored.
TEST_F(FigureMemorizzate, AFigureLeftAsShownStaysAsStoredOneTypedIsStoredAsTyped)
{
    struct Caso {
        const char *finestra, *tabella, *campoCodice, *campoNumero, *codice;
        const char *chiave, *descrizione, *lista;
        QStringList campi;             // the figures compared, each row's then the header's
        const char *aggiorna;          // the figures stored with more decimals
        int riga;                      // the row whose figure is typed, its box
        const char *boxRiga, *digitatoRiga;
        QStringList boxTestata;        // the header's figure boxes, each then typed "8"
        QString (*figura)(const QString &linea);   // the figure's column of a line
        const char *mostrato;                      // that row's, as its line shows it
    };
    const Caso casi[] = {
        {"frmDistinteBasi", "Distinte basi", "Codice distinta", "Numero Riga", "QE-MONO-01", "txtCodiceDistinta",
         "txtDescrizioneAggiuntiva", "lstDiba", {QStringLiteral("Quantità"), QStringLiteral("Costo fisso")},
         "UPDATE [Distinte basi] SET [Costo fisso] = 12.345 WHERE [Codice distinta] = 'QE-MONO-01' AND [Numero Riga] = 1",
         3, "txtQuantità", "3", {QStringLiteral("txtCostoFisso")},
         [](const QString &l) { return bom::LeggiRigaDistinta(l).quantita; }, "2"},
        {"frmCentriLavoro", "Centri di Lavoro", "Codice Centro", "Numero Lavorazione", "ASSEMB", "txtCodCentro", "txtDesCentro",
         "lstCentro", {QStringLiteral("Quantità Lavorazione"), QStringLiteral("Costo Lavorazione")},
         "UPDATE [Centri di Lavoro] SET [Quantità Lavorazione] = 1.23456 + [Numero Lavorazione] WHERE [Codice Centro] = 'ASSEMB'",
         1, "txtProgQuantità", "3", {}, [](const QString &l) { return bom::LeggiRigaCentro(l).quantita; }, "2,235"},
        {"frmSchedeLavorazione", "Schede di Lavorazione", "Codice Scheda", "Numero Riga", "QEM01", "txtCodLavorazione",
         "txtDesLavorazione", "lstLavorazione", {QStringLiteral("Quantità"), QStringLiteral("Costo fisso"), QStringLiteral("Lotto economico")},
         "UPDATE [Schede di Lavorazione] SET [Quantità] = 0.12345 + [Numero Riga], [Costo fisso] = IIf([Numero Riga] = 0, 7.125, "
         "Null), [Lotto economico] = IIf([Numero Riga] = 0, 2.5004, Null) WHERE [Codice Scheda] = 'QEM01'",
         1, "txtQuantitàLavorazione", "3", {QStringLiteral("txtCostoFisso"), QStringLiteral("txtLottoEconomico")},
         [](const QString &l) { return bom::LeggiRigaScheda(l).quantita; }, "1,123"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.finestra);
        auto &azienda = FunzioniComuni::Contesto();
        azienda.DecimaliQuantita = 3;
        azienda.DecimaliImporti = 2;
        esegui(QString::fromUtf8(c.aggiorna));
        const QString codice = QString::fromUtf8(c.codice);
        const auto memorizzate = [&] {
            return righe(QString::fromUtf8(c.tabella), QString::fromUtf8(c.campoCodice), codice,
                         QString::fromUtf8(c.campoNumero), c.campi);
        };
        const QStringList prima = memorizzate();
        azienda.DecimaliQuantita = 0;
        azienda.DecimaliImporti = 0;

        const auto apriGruppo = [&] {
            auto *f = apri<bom::FinestraGruppo>(QString::fromUtf8(c.finestra));
            auto *chiave = f->findChild<QLineEdit *>(QString::fromUtf8(c.chiave));
            digita(chiave, codice);
            esci(chiave);
            return f;
        };
        bom::FinestraGruppo *f = apriGruppo();
        const QStringList linee = f->Righe();
        ASSERT_GT(linee.size(), c.riga);
        EXPECT_EQ(c.figura(linee[c.riga]), QString::fromUtf8(c.mostrato));
        for (const QString &box : c.boxTestata)
            attraversa(f->findChild<QWidget *>(box));
        digita(f->findChild<QWidget *>(QString::fromUtf8(c.descrizione)), QStringLiteral("RIVISTO"));
        prompter.clear();
        clicca(f->cmdNuovo);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
        EXPECT_EQ(memorizzate(), prima);

        // Typed: a row's figure (through its entry fields and Var) and the header's.
        f = apriGruppo();
        auto *lista = f->findChild<QListWidget *>(QString::fromUtf8(c.lista));
        lista->setCurrentRow(c.riga);
        f->lista_DblClick();
        digitaNumero(f->findChild<QWidget *>(QString::fromUtf8(c.boxRiga)), QString::fromUtf8(c.digitatoRiga));
        clicca(f->cmdVar);
        for (const QString &box : c.boxTestata)
            digitaNumero(f->findChild<QWidget *>(box), QStringLiteral("8"));
        clicca(f->cmdNuovo);
        QStringList attese = prima;
        attese[c.riga] = attese[c.riga].section(u'|', 0, 0).section(u':', 0, 0) + u':' + QString::fromUtf8(c.digitatoRiga) + u'|'
                         + attese[c.riga].section(u'|', 1);
        for (int i = 0; i < c.boxTestata.size(); ++i) {
            QStringList campi = attese[0].split(u'|');
            campi[campi.size() - c.boxTestata.size() + i] = QStringLiteral("8");
            attese[0] = campi.join(u'|');
        }
        EXPECT_EQ(memorizzate(), attese);
        f->setModificato(false);
        f->Unload();
    }
}

// The tree editor's component dialog on a row stored with a quantity of more
// decimals than the company's of the moment: OK with only its scrap mark
// changed keeps the quantity as stored; a quantity typed is stored as typed.
TEST_F(FigureMemorizzate, TheComponentDialogKeepsAQuantityLeftAsShown)
{
    articolo(QStringLiteral("T-A"), 7, QStringLiteral("PRODOTTO FINITO"));
    articolo(QStringLiteral("T-B"), 10);
    riga(QStringLiteral("T-A"), 1, QStringLiteral("T-B"), 2.375);
    FunzioniComuni::Contesto().DecimaliQuantita = 1;
    const auto memorizzata = [this] {
        return righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("T-A"),
                     QStringLiteral("Numero Riga"), {QStringLiteral("Quantità"), QStringLiteral("Sfrido")});
    };
    const struct {
        const char *digitata;   // none: left as shown
        QStringList attese;
    } casi[] = {{nullptr, {QStringLiteral("1:2,375|S")}}, {"2,5", {QStringLiteral("1:2,5|S")}}};
    for (const auto &c : casi) {
        auto *f = apri<frmManipolazioneDistinteBasi>(QStringLiteral("frmManipolazioneDistinteBasi"));
        digita(f->txtCodiceDistinta, QStringLiteral("T-A"));
        esci(f->txtCodiceDistinta);
        f->trwDiba->setCurrentItem(f->NodoAlbero(2));
        clicca(f->cmdVar);
        auto *d = dynamic_cast<frmComponenteDiba *>(forms::TrovaForm(QStringLiteral("frmComponenteDiba")));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->componente->txtQuantità->Text(), QStringLiteral("2,4"));
        attraversa(d->componente->txtQuantità);
        d->componente->cmbSfrido->setCurrentIndex(1);
        if (c.digitata)
            digitaNumero(d->componente->txtQuantità, QString::fromUtf8(c.digitata));
        clicca(d->cmdOk);
        QApplication::processEvents();
        EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmComponenteDiba")), nullptr);
        EXPECT_EQ(memorizzata(), c.attese);
        f->setModificato(false);
        f->Unload();
    }
}
