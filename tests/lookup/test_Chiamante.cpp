// The program's side: F4 in a code field opens the list through the server
// the program keeps, on the active company's database and with its password.
#include "Contesto.h"
#include "ModFormattazioneCampiCodici.h"
#include "fixture.h"
#include <QVBoxLayout>

namespace MFC = ModFormattazioneCampi;

class Chiamante : public LookupTest {
protected:
    ~Chiamante() override
    {
        MFC::ServerRicerca.reset();
        FunzioniComuni::Contesto() = FunzioniComuni::ContestoAzienda();
    }
};

TEST_F(Chiamante, F4InACodeFieldListsTheArchiveOfAProtectedCompany)
{
    const QString protetto = dir.file(QStringLiteral("PROARCHI.MDB"));
    db.Close();
    dao::DBEngine::CompactDatabase(file, protetto, QStringLiteral(";PWD=Segreta1"));
    FunzioniComuni::ContestoAzienda &c = FunzioniComuni::Contesto();
    c.FileArchivioAzienda = protetto;
    c.PasswordDatabase = QStringLiteral("Segreta1");
    c.DbAzienda = dao::DBEngine::OpenDatabase(protetto, false, false, QStringLiteral(";PWD=Segreta1"));

    forms::Form finestra(QStringLiteral("frmProva"));
    auto *txtPagamento = new QLineEdit(&finestra);
    txtPagamento->setObjectName(QStringLiteral("txtPagamento"));
    auto *txtAltro = new QLineEdit(&finestra);
    auto *l = new QVBoxLayout(&finestra);
    l->addWidget(txtPagamento);
    l->addWidget(txtAltro);
    MFC::CampoCodice codice;
    codice.campo = txtPagamento;
    codice.ricerca = MFC::Metodo(&clsRicerca::F4Pagamenti);
    codice.numerico = true;
    MFC::ImpostaCampoCodice(codice);
    finestra.Show();
    attiva(&finestra);

    // F4 on the typed digits, then a description typed and the field left.
    txtPagamento->setFocus();
    QTest::keyClicks(txtPagamento, QStringLiteral("01"));
    allaLista(scegli(QStringLiteral("015")));
    QTest::keyClick(txtPagamento, Qt::Key_F4);
    EXPECT_EQ(txtPagamento->text(), QStringLiteral("015"));
    EXPECT_EQ(lista.titolo, QStringLiteral("Ricerca pagamenti"));
    EXPECT_EQ(lista.righe.size(), 10);
    attiva(&finestra);
    digita(txtPagamento, QStringLiteral("contra"));
    allaLista(scegli(QStringLiteral("015")));
    txtAltro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(txtPagamento->text(), QStringLiteral("015"));
    EXPECT_EQ(lista.colonna(1), QStringList{QStringLiteral("Contrassegno")});
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    c.DbAzienda.Close();
}

// The list closed without a choice (Escape, "Annulla", its close box) tells
// the program so, and the code field keeps its code and its check does not
// run; confirmed on no row, the field takes the empty text and is checked.
// The articles' list comes after its filter dialog, and is told the same.
TEST_F(Chiamante, AListClosedWithoutAChoiceLeavesTheCodeFieldAsItWas)
{
    FunzioniComuni::ContestoAzienda &c = FunzioniComuni::Contesto();
    c.FileArchivioAzienda = file;
    c.DbAzienda = db;
    forms::Form finestra(QStringLiteral("frmProva"));
    auto *txtPagamento = new QLineEdit(&finestra);
    txtPagamento->setObjectName(QStringLiteral("txtPagamento"));
    auto *l = new QVBoxLayout(&finestra);
    l->addWidget(txtPagamento);
    int controlli = 0;
    MFC::CampoCodice codice;
    codice.campo = txtPagamento;
    codice.ricerca = MFC::Metodo(&clsRicerca::F4Pagamenti);
    codice.numerico = true;
    codice.convalida = [&controlli] { ++controlli; };
    MFC::ImpostaCampoCodice(codice);
    finestra.Show();
    attiva(&finestra);
    txtPagamento->setFocus();

    const struct {
        const char *come;
        std::function<void(QWidget *)> chiudi;
    } chiusure[] = {
        {"Escape", [](QWidget *f) { premi(griglia(f), Qt::Key_Escape); }},
        {"Annulla", [](QWidget *f) { clicca(f, "cmdAnnulla"); }},
        {"the close box", [](QWidget *f) { f->close(); }},
    };
    for (const auto &k : chiusure) {
        SCOPED_TRACE(k.come);
        txtPagamento->setText(QStringLiteral("015"));
        allaLista(k.chiudi);
        QTest::keyClick(txtPagamento, Qt::Key_F4);
        attiva(&finestra);
        EXPECT_TRUE(lista.mostrata);
        EXPECT_TRUE(MFC::ServerRicerca->ListaChiusa());
        EXPECT_EQ(txtPagamento->text(), QStringLiteral("015"));
        EXPECT_EQ(controlli, 0);
        lista = {};
    }
    allaLista([](QWidget *f) {
        clicIntestazione(f, 1);
        clicca(f, "cmdOk");
    });
    QTest::keyClick(txtPagamento, Qt::Key_F4);
    attiva(&finestra);
    EXPECT_FALSE(MFC::ServerRicerca->ListaChiusa());
    EXPECT_EQ(txtPagamento->text(), QString()) << "OK on no row";
    EXPECT_EQ(controlli, 1);

    // The articles: the filter dialog confirmed, then the list closed.
    alDialogo(QStringLiteral("frmFiltro"), [](forms::Form *f) { clicca(f, "cmdOk"); });
    allaLista();
    EXPECT_EQ(MFC::ServerRicerca->F4Articoli(QString(), file, QString()), QString());
    EXPECT_TRUE(MFC::ServerRicerca->ListaChiusa());
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    c.DbAzienda = {};
}
