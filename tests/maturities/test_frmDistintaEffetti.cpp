// Planning presentation lists: the planning line read back by its columns,
// the residues of the demonstration company's free bills, the queue's base,
// the checks before a line goes in, the renumbering of the lines, and Tab
// along the rows of the kinds of bill.
#include "Distinte.h"
#include "Scadenzario.h"
#include "dao.h"
#include "fixture.h"
#include "support/CifreInVista.h"
#include "ModFormattazioneCampi.h"
#include "frmDistintaEffetti.h"
#include "frmKestro.h"
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using vb::Currency;

namespace {

TEST(RigaPiano, ColonneEDiNuovoICampi)
{
    Scadenze::PianoDistinta p;
    p.numero = u"00003"_s;
    p.banca = u"03069"_s;
    p.agenzia = u"01600"_s;
    p.descrizione = u"Intesa Sanpaolo - Milano Sede"_s;
    p.massimo[0] = u"1.500,00"_s;
    p.dataLimite[0] = u"30/04/2025"_s;
    p.dataLimite[1] = p.dataLimite[2] = u"__/__/____"_s;
    p.presentazione = 1;
    const QString riga = Scadenze::RigaPiano(p);
    ASSERT_EQ(riga.size(), 138);
    EXPECT_EQ(riga.mid(0, 5), u"00003"_s);
    EXPECT_EQ(riga.mid(6, 11), u"03069/01600"_s);
    EXPECT_EQ(riga.mid(18, 40).trimmed(), p.descrizione);
    EXPECT_EQ(riga.mid(59, 14), u"1.500,00      "_s);
    EXPECT_EQ(riga.mid(74, 10), u"30/04/2025"_s);
    EXPECT_EQ(riga.mid(100, 10), u"__/__/____"_s);
    EXPECT_EQ(riga.mid(137, 1), u"1"_s);
    const Scadenze::PianoDistinta letto = Scadenze::LeggiRigaPiano(riga);
    EXPECT_EQ(letto.banca, p.banca);
    EXPECT_EQ(letto.agenzia, p.agenzia);
    EXPECT_EQ(letto.descrizione, p.descrizione);
    EXPECT_EQ(letto.massimo[0], p.massimo[0]);
    EXPECT_EQ(letto.dataLimite[0], p.dataLimite[0]);
    EXPECT_EQ(letto.presentazione, 1);
    // A description longer than its columns is cut, the rest stays in place.
    p.descrizione = QString(50, u'X');
    EXPECT_EQ(Scadenze::RigaPiano(p).mid(59, 8), u"1.500,00"_s);
}

class Piano : public AziendaScadenze {
protected:
    frmDistintaEffetti *apri()
    {
        auto *f = new frmDistintaEffetti;
        f->Load();
        f->Show();
        QApplication::processEvents();
        return f;
    }
    // A line for the company bank 03069/01600 with a maximum for bank receipts.
    static void compila(frmDistintaEffetti *f, const QString &massimo)
    {
        f->txtCodiceBanca->setText(u"03069"_s);
        f->txtCodiceAgenzia->setText(u"01600"_s);
        f->txtMaxRicevute->setText(massimo);
        f->txtDataRicevute->setText(u"30/06/2025"_s);
    }
};

// Bank receipts 3 (1.220) and 11 (976) are free; 1 and 2 are listed, 9 and
// 10 cancelled by a unification. Bill of exchange 4 (2.500). No bank notice.
TEST_F(Piano, ResiduiDellaDimostrativa)
{
    frmDistintaEffetti *f = apri();
    EXPECT_EQ(f->txtResRicevute->text().trimmed(), u"2.196,00"_s);
    EXPECT_EQ(f->txtResTratte->text().trimmed(), u"2.500,00"_s);
    EXPECT_EQ(f->txtResAvvisi->text(), u"            0,00"_s);
    EXPECT_FALSE(f->cmdPassaAvvisi->isEnabled());
    EXPECT_FALSE(f->txtMaxAvvisi->isEnabled());
    EXPECT_TRUE(f->txtMaxRicevute->isEnabled());

    compila(f, u"1.000,00"_s);
    clicca(f->cmdIns);
    EXPECT_EQ(f->txtResRicevute->text().trimmed(), u"1.196,00"_s);
    compila(f, u"5.000,00"_s);
    clicca(f->cmdIns);
    EXPECT_EQ(f->txtResRicevute->text().trimmed(), u"0,00"_s);
    EXPECT_FALSE(f->cmdPassaRB->isEnabled());
    // A suspended bill leaves the residue too.
    db.Execute(u"UPDATE Scadenziario SET Sospeso = True WHERE [Numero progressivo] = 4"_s);
    f->CalcolaResidui();
    EXPECT_EQ(f->txtResTratte->text().trimmed(), u"0,00"_s);
}

TEST_F(Piano, ControlliPrimaDellaRiga)
{
    frmDistintaEffetti *f = apri();
    clicca(f->cmdIns);
    f->txtCodiceBanca->setText(u"03069"_s);
    clicca(f->cmdIns);
    f->txtCodiceAgenzia->setText(u"01600"_s);
    f->txtMaxTratte->setText(u"100"_s);
    clicca(f->cmdIns);
    const QString tratte = fuoco();
    f->txtMaxTratte->setText(QString());
    clicca(f->cmdIns);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Il CODICE BANCA e' un campo obbligatorio."_s, forms::vbExclamation,
                          u"DISTINTA EFFETTI"_s));
    EXPECT_TRUE(Messaggio(prompter, 1, u"Il CODICE AGENZIA e' un campo obbligatorio."_s, forms::vbExclamation,
                          u"DISTINTA EFFETTI"_s));
    EXPECT_TRUE(Messaggio(prompter, 2, u"Campo obbligatorio!"_s, forms::vbExclamation, u"DISTINTA EFFETTI"_s));
    EXPECT_EQ(tratte, u"txtDataTratte"_s);
    EXPECT_TRUE(Messaggio(prompter, 3, u"Devi impostare almeno un importo!"_s, forms::vbExclamation,
                          u"DISTINTA EFFETTI"_s));
    EXPECT_EQ(f->lstBanche->count(), 0);
    // The entry emptied (a list typed there would be planned first).
    f->PulisciCampiDistinta();
    clicca(f->cmdOk);
    EXPECT_TRUE(Messaggio(prompter, 4, u"Si deve impostare almeno una distinta!"_s, forms::vbExclamation,
                          u"DISTINTA EFFETTI - Comando OK"_s));
}

TEST_F(Piano, InserimentoSopraLaPrimaRinumera)
{
    frmDistintaEffetti *f = apri();
    for (const QString &m : {u"100"_s, u"200"_s, u"300"_s}) {
        compila(f, m);
        clicca(f->cmdIns);
    }
    ASSERT_EQ(f->lstBanche->count(), 3);
    EXPECT_EQ(f->lstBanche->currentRow(), 2);
    f->lstBanche->setCurrentRow(0);
    compila(f, u"50"_s);
    clicca(f->cmdIns);
    ASSERT_EQ(f->lstBanche->count(), 4);
    EXPECT_EQ(f->lstBanche->currentRow(), 0);
    const char *const attese[4][2] = {{"00001", "50"}, {"00002", "100"}, {"00003", "200"}, {"00004", "300"}};
    for (int i = 0; i < 4; ++i) {
        const Scadenze::PianoDistinta p = Scadenze::LeggiRigaPiano(f->lstBanche->item(i)->text());
        EXPECT_EQ(p.numero, QString::fromLatin1(attese[i][0]));
        EXPECT_EQ(ModFormattazioneCampi::ConvertiNumero(p.massimo[0]), QString::fromLatin1(attese[i][1]).toDouble());
    }
    // A double-click loads the line back, a change replaces it, a delete renumbers.
    f->lstBanche->setCurrentRow(1);
    f->lstBanche_DblClick();
    EXPECT_EQ(f->txtNumeroDistinta->text(), u"00002"_s);
    EXPECT_EQ(f->txtDescrizioneBanca->text(), QString());
    f->txtMaxRicevute->setText(u"150"_s);
    clicca(f->cmdVar);
    EXPECT_EQ(ModFormattazioneCampi::ConvertiNumero(Scadenze::LeggiRigaPiano(f->lstBanche->item(1)->text()).massimo[0]), 150);
    f->lstBanche->setCurrentRow(0);
    clicca(f->cmdCanc);
    ASSERT_EQ(f->lstBanche->count(), 3);
    EXPECT_EQ(Scadenze::LeggiRigaPiano(f->lstBanche->item(2)->text()).numero, u"00003"_s);
}

// The largest maximum amounts go into the planning line whole and come back
// as typed: a hundred million as it is, ten thousand million without the
// points between its thousands; an amount the line cannot hold even so is
// refused. The residues of the largest free bills show whole in their boxes.
TEST_F(Piano, GliImportiPiuGrandiInteriNellaRigaENeiResidui)
{
    db.Execute(u"UPDATE Scadenziario SET [Importo Scadenza] = 99999999.99, Cambio = 1 WHERE [Numero progressivo] = 3"_s);
    db.Execute(u"UPDATE Scadenziario SET [Importo Scadenza] = 9999999999.99, Cambio = 1 WHERE [Numero progressivo] = 4"_s);
    frmDistintaEffetti *f = apri();
    EXPECT_TRUE(MostraIntera(*f->txtResRicevute, 99999999.99 + 976, 2));
    EXPECT_TRUE(MostraIntera(*f->txtResTratte, 9999999999.99, 2));
    const struct {
        const char *massimo;
        double valore;
    } casi[] = {{"99.999.999,99", 99999999.99}, {"9.999.999.999,99", 9999999999.99}, {"99.999.999.999,99", 99999999999.99}};
    for (const auto &c : casi) {
        compila(f, QString::fromLatin1(c.massimo));
        clicca(f->cmdIns);
    }
    ASSERT_EQ(f->lstBanche->count(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString riga = f->lstBanche->item(i)->text();
        EXPECT_EQ(riga.size(), 138);
        EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(Scadenze::LeggiRigaPiano(riga).massimo[0]), casi[i].valore);
    }
    prompter.clear();
    compila(f, u"999.999.999.999,99"_s);
    clicca(f->cmdIns);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Errore di OVERFLOW!"_s, forms::vbExclamation, u"DISTINTA EFFETTI"_s));
    EXPECT_EQ(f->lstBanche->count(), 3);
}

// The due-date limits left empty are "__/__/____" in the planning line, as
// the fields show them, and come back empty on a double-click.
TEST_F(Piano, LimitiVuotiNellaRiga)
{
    frmDistintaEffetti *f = apri();
    compila(f, u"100"_s);
    ASSERT_EQ(f->txtDataTratte->text(), u"//"_s);
    clicca(f->cmdIns);
    ASSERT_EQ(f->lstBanche->count(), 1);
    const QString riga = f->lstBanche->item(0)->text();
    EXPECT_EQ(riga.mid(74, 10), u"30/06/2025"_s);
    EXPECT_EQ(riga.mid(100, 10), u"__/__/____"_s);
    EXPECT_EQ(riga.mid(126, 10), u"__/__/____"_s);
    f->lstBanche->setCurrentRow(0);
    f->lstBanche_DblClick();
    EXPECT_EQ(f->txtDataRicevute->text(), u"30/06/2025"_s);
    EXPECT_EQ(f->txtDataTratte->text(), u"//"_s);
}

// The base is the highest list number still queued: list 2 of the
// demonstration company, then 7 once a list 7 waits too.
TEST_F(Piano, BaseSopraLaPiuAltaInCoda)
{
    EXPECT_EQ(Scadenze::BaseNumeroDistinta(), 2);
    aggiungi(u"Effetti da emettere"_s, {{u"Numero Distinta"_s, 7}, {u"Numero progressivo"_s, 3}});
    aggiungi(u"Effetti da emettere"_s, {{u"Numero Distinta"_s, 5}, {u"Numero progressivo"_s, 4}});
    EXPECT_EQ(Scadenze::BaseNumeroDistinta(), 7);
    db.Execute(u"DELETE FROM [Effetti da emettere]"_s);
    EXPECT_EQ(Scadenze::BaseNumeroDistinta(), 0);
}

// A list typed in the entry fields and not inserted is planned by OK
// before the bills are chosen, as Ins would plan it; one Ins refuses (a
// maximum without its date) stops OK with Ins's message.
TEST_F(Piano, UnaDistintaDigitataSenzaInsEntraNelPianoAllOk)
{
    for (const QString &data : {QString(), u"30062025"_s}) {
        SCOPED_TRACE(data.toStdString());
        frmDistintaEffetti *f = apri();
        digita(f->txtCodiceBanca, u"03069"_s);
        esci(f->txtCodiceBanca);
        digita(f->txtCodiceAgenzia, u"01600"_s);
        esci(f->txtCodiceAgenzia);
        digita(f->txtMaxRicevute->txtValuta(), u"1000"_s);
        if (!data.isEmpty())
            digita(f->txtDataRicevute, data);
        QStringList pianificate;
        bool scelta = false;
        forms::QuandoModale(u"frmSelezioneEffetti"_s, [&](forms::Form *w) {
            scelta = true;
            pianificate = f->Righe();
            w->Unload();
        });
        prompter.clear();
        clicca(f->cmdOk);
        if (data.isEmpty()) {
            EXPECT_EQ(prompter.prompts(), QStringList{u"Campo obbligatorio!"_s});
            EXPECT_FALSE(scelta);
            EXPECT_EQ(f->txtCodiceBanca->text(), u"03069"_s) << "the list stays typed";
        } else {
            EXPECT_TRUE(scelta);
            ASSERT_EQ(pianificate.size(), 1);
            const Scadenze::PianoDistinta p = Scadenze::LeggiRigaPiano(pianificate[0]);
            EXPECT_EQ(p.banca, u"03069"_s);
            EXPECT_EQ(ModFormattazioneCampi::ConvertiNumero(p.massimo[0]), 1000);
            EXPECT_EQ(p.dataLimite[0], u"30/06/2025"_s);
        }
        forms::AnnullaQuandoModale();
        f->Unload();
    }
}

} // namespace

// --- Choosing the bills and confirming the lists

namespace {

class Selezione : public AziendaScadenze {
protected:
    Selezione() { db.Execute(u"UPDATE [Tabella Azienda] SET [Chiudi effetti emessi] = False"_s); }
    static QList<long> numeri(const QVector<Scadenze::EffettoSelezionabile> &righe)
    {
        QList<long> n;
        for (const auto &r : righe)
            n << r.numero;
        return n;
    }
    static Scadenze::EffettoScelto scelto(long numero, int posizione, const QString &tipo)
    {
        return {numero, u"03069"_s, u"01600"_s, posizione, tipo, u"2 - S.B.F."_s};
    }
    QString queue() const
    {
        QStringList r;
        dao::Recordset rs = const_cast<dao::Database &>(db).OpenRecordset(
            u"SELECT * FROM [Effetti da emettere] ORDER BY [Numero Distinta], [Numero progressivo]"_s);
        for (; !rs.Eof(); rs.MoveNext())
            r << u"%1:%2:%3"_s.arg(rs(u"Numero Distinta"_s).Value().toString(),
                                   rs(u"Numero progressivo"_s).Value().toString(),
                                   rs(u"Tipo effetto"_s).Value().toString());
        return r.join(u' ');
    }
};

// Bank receipts 3 and 11 are free; 1 and 2 are listed, 9 and 10 cancelled
// by the unification that made 11. A suspended bill, a supplier's and one
// without an amount are not offered; a number above 99.999 is carried whole.
TEST_F(Selezione, QualiEffettiSiPossonoScegliere)
{
    EXPECT_EQ(numeri(Scadenze::EffettiSelezionabili(u"RB"_s, {}, {})), (QList<long>{3, 11}));
    EXPECT_EQ(numeri(Scadenze::EffettiSelezionabili(u"RB"_s, QDate(2025, 4, 29), {})), QList<long>{});
    EXPECT_EQ(numeri(Scadenze::EffettiSelezionabili(u"RB"_s, {}, {3})), QList<long>{11});
    EXPECT_EQ(numeri(Scadenze::EffettiSelezionabili(u"TR"_s, {}, {})), QList<long>{4});
    db.Execute(u"UPDATE Scadenziario SET Sospeso = True WHERE [Numero progressivo] = 4"_s);
    EXPECT_EQ(numeri(Scadenze::EffettiSelezionabili(u"TR"_s, {}, {})), QList<long>{});
    db.Execute(u"UPDATE Scadenziario SET [Numero progressivo] = 123456 WHERE [Numero progressivo] = 11"_s);
    db.Execute(u"UPDATE Scadenziario SET Tipo = 'FO' WHERE [Numero progressivo] = 3"_s);
    const auto righe = Scadenze::EffettiSelezionabili(u"RB"_s, {}, {});
    ASSERT_EQ(numeri(righe), QList<long>{123456});
    EXPECT_TRUE(righe[0].riga.startsWith(u"123456 000003 Ferramenta Gatti"_s)) << righe[0].riga;
    EXPECT_EQ(righe[0].importoConto, Currency(976));
    db.Execute(u"UPDATE Scadenziario SET [Importo Scadenza] = 0 WHERE [Numero progressivo] = 123456"_s);
    EXPECT_TRUE(Scadenze::EffettiSelezionabili(u"RB"_s, {}, {}).isEmpty());
}

// A bill of 0 or less as the bank file would carry it (0, less than half a
// cent, a credit note's negative receipt) never goes into a list: left out of the
// selection and named; one that drops to 0 after it was chosen is refused
// at the confirmation.
TEST_F(Selezione, UnEffettoDiZeroONegativoRestaFuori)
{
    db.Execute(u"UPDATE Scadenziario SET [Importo Scadenza] = 0 WHERE [Numero progressivo] = 3"_s);
    db.Execute(u"UPDATE Scadenziario SET [Importo Scadenza] = 0.004 WHERE [Numero progressivo] = 11"_s);
    aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, 50}, {u"Tipo"_s, u"CL"_s}, {u"Codice Cliente"_s, u"000001"_s},
                                 {u"Ragione Sociale"_s, u"Nota di credito"_s}, {u"Tipo di Effetto"_s, u"RB"_s},
                                 {u"Importo Scadenza"_s, -0.01}, {u"Data Scadenza"_s, QDate(2025, 6, 30)},
                                 {u"Codice valuta"_s, u"01"_s}, {u"Cambio"_s, 1}});
    aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, 51}, {u"Tipo"_s, u"CL"_s}, {u"Codice Cliente"_s, u"000001"_s},
                                 {u"Ragione Sociale"_s, u"Dieci euro"_s}, {u"Tipo di Effetto"_s, u"RB"_s},
                                 {u"Importo Scadenza"_s, 10}, {u"Data Scadenza"_s, QDate(2025, 6, 30)},
                                 {u"Codice valuta"_s, u"01"_s}, {u"Cambio"_s, 1}});
    QVector<Scadenze::EffettoSelezionabile> esclusi;
    EXPECT_EQ(numeri(Scadenze::EffettiSelezionabili(u"RB"_s, {}, {}, &esclusi)), QList<long>{51});
    QList<long> fuori = numeri(esclusi);
    std::sort(fuori.begin(), fuori.end());
    EXPECT_EQ(fuori, (QList<long>{3, 11, 50}));
    const QStringList avviso = Scadenze::AvvisoEffettiEsclusi(esclusi).split(u'\r');
    ASSERT_EQ(avviso.size(), 4);
    EXPECT_EQ(avviso[0], u"Effetti esclusi dalla distinta perché di importo nullo o negativo:"_s);
    EXPECT_TRUE(avviso.last().startsWith(u"50    000001 Nota di credito"_s)) << avviso.last().toStdString();
    EXPECT_TRUE(avviso.last().contains(u"-0,01"_s)) << avviso.last().toStdString();

    const QString prima = queue();
    EXPECT_THROW(Scadenze::ConfermaDistinte({scelto(51, 1, u"RB"_s), scelto(3, 1, u"RB"_s)}, {}),
                 Scadenze::RifiutoConferma);
    EXPECT_EQ(queue(), prima);
    EXPECT_FALSE(scadenza(51)->Distinta);
}

// A bank receipt paid in full outside any list (by the ledger's pay
// command, or closed by its "Insoluta") has nothing left to present: the
// residue leaves it out, the selection does not offer it, the confirmation
// refuses it. Paid again (back to unpaid), it is offered again.
TEST_F(Selezione, UnEffettoPagatoNonSiPresenta)
{
    const Currency residuo = Scadenze::CalcolaResidui({}).residuo[0];
    Scadenze::PagaScadenze({3});
    EXPECT_EQ(Scadenze::CalcolaResidui({}).residuo[0], residuo - Currency(1220));
    EXPECT_EQ(numeri(Scadenze::EffettiSelezionabili(u"RB"_s, {}, {})), QList<long>{11});
    const QString prima = queue();
    EXPECT_THROW(Scadenze::ConfermaDistinte({scelto(3, 1, u"RB"_s)}, {}), Scadenze::RifiutoConferma);
    EXPECT_EQ(queue(), prima);
    Scadenze::PagaScadenze({3});
    EXPECT_EQ(Scadenze::CalcolaResidui({}).residuo[0], residuo);
    EXPECT_EQ(numeri(Scadenze::EffettiSelezionabili(u"RB"_s, {}, {})), (QList<long>{3, 11}));
}

TEST_F(Selezione, LaRigaDelleColonne)
{
    const auto righe = Scadenze::EffettiSelezionabili(u"RB"_s, {}, {});
    ASSERT_FALSE(righe.isEmpty());
    const QString &r = righe[0].riga;
    EXPECT_EQ(r.size(), 88);
    EXPECT_EQ(r.mid(0, 5), u"3    "_s);
    EXPECT_EQ(r.mid(6, 6), u"000001"_s);
    EXPECT_EQ(r.mid(39, 11), u"03069/01600"_s);
    EXPECT_EQ(r.mid(51, 14), u"      1.220,00"_s);
    EXPECT_EQ(r.mid(66, 10), u"30/04/2025"_s);
    EXPECT_EQ(Scadenze::VoceScelta(scelto(123456, 2, u"RB"_s)), u"123456030690160000002RB2 - S.B.F.     "_s);
    EXPECT_EQ(Scadenze::VoceScelta(scelto(3, 2, u"RB"_s)), u"3    030690160000002RB2 - S.B.F.     "_s);
}

// Two lists: the sequence goes on from the highest stored (2), the queue's
// numbers from the highest queued (2).
TEST_F(Selezione, ConfermaDefinitiva)
{
    Scadenze::ConfermaDistinte({scelto(3, 1, u"RB"_s), scelto(11, 1, u"RB"_s), scelto(4, 2, u"TR"_s)},
                               QDate(2025, 5, 2));
    EXPECT_EQ(queue(), u"2:2:RB 3:3:RB 3:11:RB 4:4:TR"_s);
    for (long n : {3L, 11L, 4L}) {
        const auto s = scadenza(n);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->Distinta);
        EXPECT_EQ(s->TipoPresentazione, u"SB"_s);
        EXPECT_EQ(s->DataPresentazione, QDate(2025, 5, 2));
        EXPECT_EQ(s->ProgressivoDistinta.value_or(0), n == 4 ? 4 : 3);
        EXPECT_EQ(s->ImportoPagato, Currency());
    }
}

TEST_F(Selezione, ChiudiEffettiEmessiPagaAllaConferma)
{
    db.Execute(u"UPDATE [Tabella Azienda] SET [Chiudi effetti emessi] = True"_s);
    Scadenze::ConfermaDistinte({scelto(3, 1, u"RB"_s)}, {}, QDate(2025, 5, 3));
    const auto s = scadenza(3);
    EXPECT_EQ(s->ImportoPagato, Currency(1220));
    EXPECT_EQ(s->DataPagamento, QDate(2025, 5, 3));
    EXPECT_FALSE(s->DataPresentazione.isValid());
}

// Another station listed bill 4 meanwhile; a failure after the first bill:
// nothing of the confirmation stays.
TEST_F(Selezione, NienteScrittoSeUnEffettoNonEPiuLibero)
{
    const QString prima = queue();
    db.Execute(u"UPDATE Scadenziario SET Distinta = True WHERE [Numero progressivo] = 4"_s);
    EXPECT_THROW(Scadenze::ConfermaDistinte({scelto(3, 1, u"RB"_s), scelto(4, 2, u"TR"_s)}, {}),
                 Scadenze::RifiutoConferma);
    EXPECT_EQ(queue(), prima);
    EXPECT_FALSE(scadenza(3)->Distinta);

    Scadenze::DopoOgniEffettoConfermato = [] { throw dao::DaoError(3260, u"bloccato"_s); };
    EXPECT_THROW(Scadenze::ConfermaDistinte({scelto(3, 1, u"RB"_s), scelto(11, 1, u"RB"_s)}, {}), dao::DaoError);
    Scadenze::DopoOgniEffettoConfermato = nullptr;
    EXPECT_EQ(queue(), prima);
    EXPECT_FALSE(scadenza(3)->Distinta);
}

} // namespace

// --- The selection window and the report of the lists

#include "FunzioniComuniStampa.h"
#include "StampaDistinte.h"
#include "clsTiplex.h"
#include "document.h"
#include "frmSelezioneEffetti.h"
#include "support/PagineStampa.h"
#include <QComboBox>

namespace {

class FinestraSelezione : public Selezione {
protected:
    // The report of one list of `quanti` bills of that kind, amount and
    // currency, numbered from 1000: its pages' texts.
    QList<QStringList> stampaLista(int quanti, const QString &tipo, double importo, const QString &valuta, double cambio)
    {
        QVector<Scadenze::EffettoScelto> scelti;
        for (int i = 0; i < quanti; ++i) {
            aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, 1000 + i}, {u"Tipo"_s, u"CL"_s},
                                         {u"Codice Cliente"_s, u"000001"_s}, {u"Ragione Sociale"_s, u"Cliente"_s},
                                         {u"Tipo di Effetto"_s, tipo}, {u"Importo Scadenza"_s, importo},
                                         {u"Data Scadenza"_s, QDate(2025, 6, 30)}, {u"Codice valuta"_s, valuta},
                                         {u"Cambio"_s, cambio}});
            scelti.append(scelto(1000 + i, 1, tipo));
        }
        clsTiplex stampante;
        stampante.setOrientation(2);   // landscape, as the window's page check leaves it
        FunzioniComuni::IniziaStampa(stampante);
        Scadenze::StampaDistinte(stampante, scelti);
        return TestiPagine(stampante.Documento());
    }
    // A planning window with one list of bank receipts up to `massimo`.
    frmDistintaEffetti *piano(const QString &massimo)
    {
        auto *p = new frmDistintaEffetti;
        p->Load();
        Scadenze::PianoDistinta riga;
        riga.banca = u"03069"_s;
        riga.agenzia = u"01600"_s;
        riga.massimo[0] = massimo;
        riga.dataLimite[0] = riga.dataLimite[1] = riga.dataLimite[2] = u"__/__/____"_s;
        p->lstBanche->addItems(Scadenze::RinumeraPiano({Scadenze::RigaPiano(riga)}));
        return p;
    }
    static void clicca(QListWidget *l, int riga)
    {
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(riga)).center());
        QApplication::processEvents();
    }
};

TEST_F(FinestraSelezione, IlMassimoDecideCosaSiConferma)
{
    frmDistintaEffetti *p = piano(u"1.000,00"_s);
    auto *s = new frmSelezioneEffetti(p);
    s->Load();
    s->Show();
    QApplication::processEvents();
    EXPECT_EQ(s->lblTipoEffetti->text(), u"RICEVUTE BANCARIE"_s);
    EXPECT_EQ(s->txtPresentazione->text(), u"2 - S.B.F."_s);
    ASSERT_EQ(s->lstEffetti->count(), 2);
    clicca(s->lstEffetti, 0);   // 1.220 past the maximum
    EXPECT_TRUE(Messaggio(prompter, 0, u"Superato l'importo limite."_s, forms::vbExclamation, u"SELEZIONE EFFETTI"_s));
    EXPECT_FALSE(s->cmdProssimaDistinta->isEnabled());
    clicca(s->lstEffetti, 0);
    clicca(s->lstEffetti, 1);   // 976 within it
    EXPECT_TRUE(s->cmdProssimaDistinta->isEnabled());
    EXPECT_EQ(s->txtTotaleImporto->text(), u"976,00"_s);
    // "Seleziona tutto" goes past the maximum without a word; the step then refuses.
    s->cmdSelezionaTutto->click();
    EXPECT_EQ(prompter.shown.size(), 1);
    s->cmdProssimaDistinta->click();
    EXPECT_TRUE(Messaggio(prompter, 1, u"Superato l'importo limite."_s, forms::vbExclamation, u"SELEZIONE EFFETTI"_s));
    EXPECT_TRUE(s->Scelti().isEmpty());
    s->cmdDeselezionaTutto->click();
    clicca(s->lstEffetti, 1);
    s->cmdProssimaDistinta->click();
    ASSERT_EQ(s->Scelti().size(), 1);
    EXPECT_EQ(s->Scelti()[0].numero, 11);
    EXPECT_EQ(s->Scelti()[0].tipo, u"RB"_s);
    EXPECT_TRUE(s->cmdOk->isEnabled());
    EXPECT_FALSE(s->cmdProssimaDistinta->isEnabled());
}

// The window names the bills it leaves out for their amount.
TEST_F(FinestraSelezione, GliEffettiEsclusiSonoElencati)
{
    db.Execute(u"UPDATE Scadenziario SET [Importo Scadenza] = 0 WHERE [Numero progressivo] = 11"_s);
    frmDistintaEffetti *p = piano(u"1.000,00"_s);
    auto *s = new frmSelezioneEffetti(p);
    s->Load();
    s->Show();
    QApplication::processEvents();
    ASSERT_EQ(s->lstEffetti->count(), 1);
    EXPECT_TRUE(s->lstEffetti->item(0)->text().startsWith(u"3 "_s));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].title, u"SELEZIONE EFFETTI"_s);
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_TRUE(prompter.shown[0].prompt.startsWith(
        u"Effetti esclusi dalla distinta perché di importo nullo o negativo:\r11 "_s))
        << prompter.shown[0].prompt.toStdString();
}

// 35 bills of one list: 34 lines, "Segue---->", the 35th on the next page
// with the total.
TEST_F(FinestraSelezione, TrentacinqueEffettiSuDuePagine)
{
    const QList<QStringList> pagine = stampaLista(35, u"RB"_s, 10, u"01"_s, 1);
    ASSERT_EQ(pagine.size(), 2);
    auto righeEffetti = [](const QStringList &p) {
        return std::count_if(p.begin(), p.end(), [](const QString &t) { return t.endsWith(u"Ric.Banc."_s); });
    };
    EXPECT_EQ(righeEffetti(pagine[0]), 34);
    EXPECT_TRUE(pagine[0].contains(u"Segue---->"_s));
    EXPECT_EQ(righeEffetti(pagine[1]), 1);
    EXPECT_EQ(pagine[1].last(), u"Totale:          350,00"_s);
    EXPECT_TRUE(pagine[1].filter(u"Ric.Banc."_s).first().startsWith(u"    35    1034   Cliente"_s));
}

// Three bills of 100 francs at the rate 3: the list's total in the account
// currency adds each at 33,33.
TEST_F(FinestraSelezione, IlTotaleSommaOgniEffettoInValutaContoAiSuoiDecimali)
{
    const QList<QStringList> pagine = stampaLista(3, u"TR"_s, 100, u"05"_s, 3);
    ASSERT_EQ(pagine.size(), 1);
    EXPECT_EQ(pagine[0].last(), u"Totale:           99,99"_s);
}

// The window's total is the sum of the amounts its lines show: three
// receipts of 100 at the rate 3 show 33,33 each and make 99,99, which a
// maximum of 99,99 takes (not 100,00, past it).
TEST_F(FinestraSelezione, IlTotaleDellaFinestraSommaGliImportiMostrati)
{
    for (int i = 0; i < 3; ++i)
        aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, 1000 + i}, {u"Tipo"_s, u"CL"_s}, {u"Codice Cliente"_s, u"000001"_s},
                                     {u"Ragione Sociale"_s, u"Cliente"_s}, {u"Tipo di Effetto"_s, u"RB"_s},
                                     {u"Importo Scadenza"_s, 100}, {u"Data Scadenza"_s, QDate(2025, 6, 30)},
                                     {u"Codice valuta"_s, u"05"_s}, {u"Cambio"_s, 3}});
    frmDistintaEffetti *p = piano(u"99,99"_s);
    auto *s = new frmSelezioneEffetti(p);
    s->Load();
    s->Show();
    QApplication::processEvents();
    int scelte = 0;
    for (int r = 0; r < s->lstEffetti->count(); ++r)
        if (s->lstEffetti->item(r)->text().startsWith(u"10"_s)) {
            EXPECT_EQ(s->lstEffetti->item(r)->text().mid(51, 14), u"         33,33"_s);
            clicca(s->lstEffetti, r);
            ++scelte;
        }
    ASSERT_EQ(scelte, 3);
    EXPECT_EQ(s->txtTotaleImporto->text(), u"99,99"_s);
    for (const auto &m : prompter.shown)
        EXPECT_NE(m.prompt, u"Superato l'importo limite."_s);
    EXPECT_TRUE(s->cmdProssimaDistinta->isEnabled());
}
} // namespace

// Each heading of the grid of limits stands over its column's fields.
TEST_F(Piano, IntestazioniSopraLeColonne)
{
    frmDistintaEffetti *f = apri();
    const struct {
        const char *testo;
        QWidget *campo;
    } colonne[] = {{"Importo max.", f->txtMaxRicevute}, {"Data limite", f->txtDataRicevute}, {"Residui", f->txtResRicevute}};
    for (const auto &c : colonne) {
        QLabel *intestazione = nullptr;
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->text() == QString::fromLatin1(c.testo))
                intestazione = l;
        ASSERT_TRUE(intestazione) << c.testo;
        const QRect t = intestazione->geometry(), campo = c.campo->geometry();
        EXPECT_LT(t.bottom(), campo.top()) << c.testo;
        EXPECT_TRUE(t.left() >= campo.left() - 2 && t.left() < campo.right()) << c.testo << " at " << t.left() << ", field "
                                                                               << campo.left() << "-" << campo.right();
    }
}

// Opened from its menu item, the window takes Tab along each row of the
// kinds of bill: a maximum, then its date limit, then the next row's maximum.
TEST_F(Piano, TabGoesAlongEachRowOfTheKindsOfBill)
{
    principale.hide();
    auto kestro = std::make_unique<frmKestro>();
    kestro->show();
    QApplication::processEvents();
    QStringList giro;
    QStringList valori;
    forms::QuandoModale(u"frmDistintaEffetti"_s, [&](forms::Form *d) {
        auto *f = static_cast<frmDistintaEffetti *>(d);
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        QTest::mouseClick(f->txtMaxRicevute->txtValuta(), Qt::LeftButton);
        QApplication::processEvents();
        giro << fuoco();
        for (const QString &testo : {u"100000"_s, u"31012027"_s, u"500"_s, u"28022027"_s}) {
            QTest::keyClicks(QApplication::focusWidget(), testo);
            esci(f);
            giro << fuoco();
        }
        valori << f->txtMaxRicevute->Text() << f->txtDataRicevute->text() << f->txtMaxTratte->Text() << f->txtDataTratte->text();
        d->Unload();
    });
    kestro->Voce(u"mnuDistintaEffetti"_s)->trigger();
    forms::AnnullaQuandoModale();
    // The notices have no free bill in the demonstration company: their row is closed.
    EXPECT_EQ(giro, (QStringList{u"txtMaxRicevute"_s, u"txtDataRicevute"_s, u"txtMaxTratte"_s, u"txtDataTratte"_s, u"cmdPassaRB"_s}));
    EXPECT_EQ(valori, (QStringList{u"100.000,00"_s, u"31/01/2027"_s, u"500,00"_s, u"28/02/2027"_s}));
    kestro.reset();
    forms::ImpostaFinestraPrincipale(&principale);
}

// A click anywhere in an empty date puts the caret at its start: the date
// typed then fills the field from its first digit.
TEST_F(Piano, UnClicNellaDataVuotaPartedallInizio)
{
    frmDistintaEffetti *f = apri();
    QLineEdit *data = f->txtDataRicevute;
    data->setText(QString());
    QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(data->width() - 8, data->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(data->hasFocus());
    EXPECT_EQ(data->cursorPosition(), 0);
    QTest::keyClicks(data, u"14122026"_s);
    EXPECT_EQ(data->text(), u"14/12/2026"_s);
}
