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
