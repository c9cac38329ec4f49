// The group of numbered rows: every row loaded, past a gap too, save
// replacing the whole group in one transaction, the stamp question before
// any write, asked against the group as it stands once the write has the
// file (a group without its first row, a change made without a stamp); the
// windows' load of the header and the rows as one version while another
// station saves; and the row delete of a bill that keeps the header on row 1.
#include "fixture.h"
#include "FinestraGruppo.h"
#include "FunzioniComuniDistinte.h"
#include "GruppoRighe.h"
#include "RecordRegistro.h"
#include "frmCentriLavoro.h"
#include "frmDistinteBasi.h"
#include "modRete.h"
#include "support/Attesa.h"
#include "support/SalvataggioAltrove.h"
#include "support/StazioneCheTieneIlFile.h"
#include <QLineEdit>

using namespace bom;

namespace {

const QStringList kDomanda{QStringLiteral("Il record è stato variato da un altro utente/istanza.\r"
                                          "Si desidera proseguire sovrascrivendo le variazioni?")};

// What the next load of a group window does once it has read the header and
// before it reads the rows.
std::function<void()> g_traTestataERighe;

// A group window whose load can pause between its header and its rows.
template <class F> class FinestraConPausa : public F {
protected:
    void leggiRecord(dao::Recordset &rs) override
    {
        if (g_traTestataERighe)
            std::exchange(g_traTestataERighe, nullptr)();
        F::leggiRecord(rs);
    }
};

class Gruppi : public DibaTest {
protected:
    QStringList distinta(const QString &codice)
    {
        return righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), codice, QStringLiteral("Numero Riga"),
                     {QStringLiteral("Codice componente"), QStringLiteral("Descrizione aggiuntiva"),
                      QStringLiteral("Codice scheda lavorazione")});
    }
    // Five rows over "PROVA", the header on row 1.
    void cinqueRighe()
    {
        for (int i = 1; i <= 5; ++i)
            riga(QStringLiteral("PROVA"), i, QStringLiteral("C%1").arg(i), 1);
        esegui(QStringLiteral("UPDATE [Distinte basi] SET [Descrizione aggiuntiva] = 'TESTATA', [Codice scheda lavorazione] = 'QEM01' "
                              "WHERE [Codice distinta] = 'PROVA' AND [Numero Riga] = 1"));
    }
    // Saves `n` rows "N1".."Nn" with the header "NUOVA" on the first.
    bool salva(GruppoRighe &g, int n, int rottaA = -1, long hwnd = 77)
    {
        return g.Salva(QStringLiteral("PROVA"), n, hwnd, [&](dao::Recordset &rs, int i) {
            if (i == rottaA)
                throw dao::DaoError(3022, QStringLiteral("Valore duplicato"));
            if (i == 0)
                rs(QStringLiteral("Descrizione aggiuntiva")) = vb::Variant(QStringLiteral("NUOVA"));
            rs(QStringLiteral("Codice componente")) = vb::Variant(QStringLiteral("N%1").arg(i + 1));
        });
    }
};

} // namespace

TEST_F(Gruppi, ThreeRowsSavedOverFiveLeaveRowsOneToThreeWithTheHeaderOnRowOne)
{
    cinqueRighe();
    GruppoRighe g(GruppoDistinte());
    ASSERT_TRUE(salva(g, 3));
    EXPECT_EQ(distinta(QStringLiteral("PROVA")),
              (QStringList{QStringLiteral("1:N1|NUOVA|<Null>"), QStringLiteral("2:N2|<Null>|<Null>"), QStringLiteral("3:N3|<Null>|<Null>")}));
    QStringList letti;
    EXPECT_EQ(g.Carica(QStringLiteral("PROVA"), 0, [&](dao::Recordset &rs, int i) {
        letti << QString::number(i) + rs(QStringLiteral("Codice componente")).Value().toString();
    }), 3);
    EXPECT_EQ(letti, (QStringList{QStringLiteral("0N1"), QStringLiteral("1N2"), QStringLiteral("2N3")}));
}

TEST_F(Gruppi, AFailureAtTheSecondRowLeavesTheStoredGroupAsItWas)
{
    cinqueRighe();
    const QStringList prima = distinta(QStringLiteral("PROVA"));
    GruppoRighe g(GruppoDistinte());
    EXPECT_THROW(salva(g, 3, 1), dao::DaoError);
    EXPECT_EQ(distinta(QStringLiteral("PROVA")), prima);
    // The table works on afterwards.
    EXPECT_TRUE(salva(g, 2));
    EXPECT_EQ(distinta(QStringLiteral("PROVA")).size(), 2);
}

TEST_F(Gruppi, ARefusedStampQuestionWritesNothing)
{
    cinqueRighe();
    esegui(QStringLiteral("UPDATE [Distinte basi] SET hwnd = 5, ClientName = 'ALTRA' WHERE [Codice distinta] = 'PROVA'"));
    const QStringList prima = distinta(QStringLiteral("PROVA"));
    GruppoRighe g(GruppoDistinte());
    prompter.answer(forms::vbNo);
    EXPECT_FALSE(salva(g, 2));
    EXPECT_EQ(distinta(QStringLiteral("PROVA")), prima);
    ASSERT_EQ(prompter.shown.size(), 1);
}

// Another station loads the bill this one has loaded and saves two rows of
// its own, holding the file while this one saves three: the save waits for
// the file, finds the header stamped by the other station, writes nothing
// and asks. "No" leaves the other station's rows whole; "Sì" stores this
// one's.
TEST_F(Gruppi, AnotherStationsSaveWhileThisOneWaitsForTheFileIsAskedAbout)
{
    cinqueRighe();
    StazioneCheTieneIlFile altra([volte = 0]() mutable {
        GruppoRighe g(GruppoDistinte());
        g.Carica(QStringLiteral("PROVA"), 2002, [](dao::Recordset &, int) {});
        const QString componente = QStringLiteral("ALTRA%1-").arg(++volte);
        return g.Salva(QStringLiteral("PROVA"), 2, 2002, [&](dao::Recordset &rs, int i) {
            rs(QStringLiteral("Codice componente")) = vb::Variant(componente + QString::number(i));
        });
    });
    const struct {
        int risposta;
        bool scritto;
        QStringList attese;
    } casi[] = {{forms::vbNo, false, {QStringLiteral("1:ALTRA1-0|<Null>|<Null>"), QStringLiteral("2:ALTRA1-1|<Null>|<Null>")}},
                {forms::vbYes,
                 true,
                 {QStringLiteral("1:N1|NUOVA|<Null>"), QStringLiteral("2:N2|<Null>|<Null>"), QStringLiteral("3:N3|<Null>|<Null>")}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta);
        GruppoRighe g(GruppoDistinte());
        g.Carica(QStringLiteral("PROVA"), 77, [](dao::Recordset &, int) {});
        ASSERT_TRUE(altra.Prende());
        prompter.clear();
        prompter.answer(c.risposta);
        EXPECT_EQ(salva(g, 3), c.scritto);
        EXPECT_EQ(altra.Fine(), 0);
        EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il record è stato variato da un altro utente/istanza.\r"
                                                                 "Si desidera proseguire sovrascrivendo le variazioni?")});
        EXPECT_EQ(distinta(QStringLiteral("PROVA")), c.attese);
    }
}

TEST_F(Gruppi, LoadingReadsPastAGapAndStampsEachRow)
{
    for (int i : {0, 1, 3})
        esegui(QStringLiteral("INSERT INTO [Centri di Lavoro] ([Codice Centro], [Numero Lavorazione], [ID Lavorazione]) VALUES ('PRV', ?, ?)"),
               {i, QStringLiteral("I%1").arg(i)});
    GruppoRighe g(GruppoCentri());
    QStringList letti;
    EXPECT_EQ(g.Carica(QStringLiteral("PRV"), 42, [&](dao::Recordset &rs, int i) {
        letti << QString::number(i) + rs(QStringLiteral("ID Lavorazione")).Value().toString();
    }), 3);
    EXPECT_EQ(letti, (QStringList{QStringLiteral("0I0"), QStringLiteral("1I1"), QStringLiteral("2I3")}));
    EXPECT_EQ(righe(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), QStringLiteral("PRV"),
                    QStringLiteral("Numero Lavorazione"), {QStringLiteral("hwnd"), QStringLiteral("ClientName")}),
              (QStringList{QStringLiteral("0:42|STAZIONE1"), QStringLiteral("1:42|STAZIONE1"), QStringLiteral("3:42|STAZIONE1")}));
    EXPECT_TRUE(g.Esiste(QStringLiteral("prv")));
    EXPECT_EQ(g.Cancella(QStringLiteral("PRV")), 3);
    EXPECT_FALSE(g.Esiste(QStringLiteral("PRV")));
}

TEST_F(Gruppi, DeletingRowOneOfABillMovesItsHeaderToTheNewRowOne)
{
    cinqueRighe();
    ASSERT_TRUE(FunzioniComuni::CancellaRigaDistinta(QStringLiteral("PROVA"), 1));
    EXPECT_EQ(distinta(QStringLiteral("PROVA")),
              (QStringList{QStringLiteral("1:C2|TESTATA|QEM01"), QStringLiteral("2:C3|<Null>|<Null>"),
                           QStringLiteral("3:C4|<Null>|<Null>"), QStringLiteral("4:C5|<Null>|<Null>")}));
    // Another row leaves the header where it is.
    ASSERT_TRUE(FunzioniComuni::CancellaRigaDistinta(QStringLiteral("PROVA"), 3));
    EXPECT_EQ(distinta(QStringLiteral("PROVA")),
              (QStringList{QStringLiteral("1:C2|TESTATA|QEM01"), QStringLiteral("2:C3|<Null>|<Null>"),
                           QStringLiteral("3:C5|<Null>|<Null>")}));
}

// A group whose numbers skip one (left by a statement, an import or an older
// file), or that lacks its first row: the window of each table shows every
// row of the code, and its save keeps them all, in their order, numbered
// again from the first without a gap.
TEST_F(Gruppi, EachWindowShowsAndSavesEveryRowPastAGap)
{
    articolo(QStringLiteral("GAP-DIBA"), 1);
    articolo(QStringLiteral("GAP-ORFANA"), 1);
    struct Caso {
        const char *finestra, *codice;
        Gruppo gruppo;
        QVector<int> numeri;
        const char *campo;   // the field each row is told by
    };
    const Caso casi[] = {
        {"frmCentriLavoro", "GAP", GruppoCentri(), {0, 1, 3}, "ID Lavorazione"},
        {"frmSchedeLavorazione", "GAP", GruppoSchede(), {0, 1, 2, 5}, "Codice Centro"},
        {"frmDistinteBasi", "GAP-DIBA", GruppoDistinte(), {1, 2, 3, 4, 5, 6, 8}, "Codice componente"},
        {"frmDistinteBasi", "GAP-ORFANA", GruppoDistinte(), {2, 3}, "Codice componente"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + " " + c.codice);
        const bool centri = c.gruppo.tabella == QStringLiteral("Centri di Lavoro");
        const QString quantita = centri ? QStringLiteral("Quantità Lavorazione") : QStringLiteral("Quantità");
        QStringList attese;
        for (int i = 0; i < c.numeri.size(); ++i) {
            // Each row told by the number it was stored under, its quantity.
            const QString valore = c.gruppo.tabella == QStringLiteral("Distinte basi") ? QStringLiteral("CASS-503")
                                   : centri                                          ? QStringLiteral("I%1").arg(c.numeri[i])
                                                                                     : QStringLiteral("ASSEMB");
            esegui(QStringLiteral("INSERT INTO [%1] ([%2], [%3], [%4], [%5]) VALUES (?, ?, ?, ?)")
                       .arg(c.gruppo.tabella, c.gruppo.campoCodice, c.gruppo.campoNumero, QString::fromLatin1(c.campo), quantita),
                   {QString::fromLatin1(c.codice), c.numeri[i], valore, c.numeri[i]});
            attese << QStringLiteral("%1:%2|%3").arg(c.gruppo.primo + i).arg(valore).arg(c.numeri[i]);
        }
        const auto rilette = [&] {
            return righe(c.gruppo.tabella, c.gruppo.campoCodice, QString::fromLatin1(c.codice), c.gruppo.campoNumero,
                         {QString::fromLatin1(c.campo), quantita});
        };
        auto *f = apri<FinestraGruppo>(QString::fromLatin1(c.finestra));
        digita(f->CampoChiave(0), QString::fromLatin1(c.codice));
        esci(f->CampoChiave(0));
        EXPECT_EQ(f->Righe().size(), c.numeri.size());
        clicca(f->cmdNuovo);
        EXPECT_EQ(rilette(), attese);
        f->setModificato(false);
        f->Unload();
    }
}

// Work centre ZC1 "UNO" with lines A and B, bill ZD1 with header "UNO" and
// rows A and B. While this window's load stands between the header it has
// read and the rows (the program waiting meanwhile), another station loads
// the group as its window does and saves it as "DUE" with a third row. The
// window shows one version: the other station's save waits for the load to
// end (here it gives up). Saved once the load is over, it is asked about by
// this window's save, and "No" keeps it.
TEST_F(Gruppi, AWindowShowsItsGroupAsOneVersionAndAsksAboutASaveMadeAfterIt)
{
    articolo(QStringLiteral("ZD1"), 1);
    struct Caso {
        const char *finestra, *codice;
        Gruppo gruppo;
        const char *testata, *controllo, *riga;
    };
    const Caso casi[] = {
        {"frmCentriLavoro", "ZC1", GruppoCentri(), "Descrizione Centro", "txtDesCentro", "ID Lavorazione"},
        {"frmDistinteBasi", "ZD1", GruppoDistinte(), "Descrizione aggiuntiva", "txtDescrizioneAggiuntiva", "Codice componente"},
    };
    forms::RegistraFinestra(QStringLiteral("frmCentriLavoro"), [] { return new FinestraConPausa<frmCentriLavoro>; });
    forms::RegistraFinestra(QStringLiteral("frmDistinteBasi"), [] { return new FinestraConPausa<frmDistinteBasi>; });
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.finestra);
        const QString codice = QString::fromLatin1(c.codice), testata = QString::fromLatin1(c.testata),
                      riga = QString::fromLatin1(c.riga);
        const bool centri = c.gruppo.tabella == QStringLiteral("Centri di Lavoro");
        for (int i = 0; i < 2; ++i)
            esegui(QStringLiteral("INSERT INTO [%1] ([%2], [%3], [%4], [%5]) VALUES (?, ?, ?, ?)")
                       .arg(c.gruppo.tabella, c.gruppo.campoCodice, c.gruppo.campoNumero, testata, riga),
                   {codice, c.gruppo.primo + i, i == 0 || centri ? vb::Variant(QStringLiteral("UNO")) : vb::Variant::null(),
                    QString(QChar(u'A' + i))});
        // The other station's window: loaded, then saved with a third row.
        LavoroAltrove altra(
            [&c, codice, testata, riga, centri] {
                registries::RecordRegistro registro(c.gruppo.tabella);
                GruppoRighe gruppo(c.gruppo);
                if (!registro.Carica({codice}, 2002, [&](dao::Recordset &) { gruppo.Carica(codice, 2002, [](dao::Recordset &, int) {}); }))
                    return 2;
                return gruppo.Salva(codice, 3, 2002, [&](dao::Recordset &rs, int i) {
                    if (i == 0 || centri)
                        rs(testata) = vb::Variant(QStringLiteral("DUE"));
                    rs(riga) = vb::Variant(QString(QChar(u'A' + i)));
                }) ? 0 : 1;
            },
            300);
        int durante = -1;
        g_traTestataERighe = [&] { durante = mentreAspetta([&] { return altra.esegui(); }); };
        auto *f = apri<FinestraGruppo>(QString::fromLatin1(c.finestra));
        digita(f->CampoChiave(0), codice);
        esci(f->CampoChiave(0));
        EXPECT_NE(durante, 0) << "saved between the header and the rows of the load";
        EXPECT_EQ(f->findChild<QLineEdit *>(QString::fromLatin1(c.controllo))->text(), QStringLiteral("UNO"));
        EXPECT_EQ(f->Righe().size(), 2);

        ASSERT_EQ(altra.esegui(), 0);
        const QStringList altrui = righe(c.gruppo.tabella, c.gruppo.campoCodice, codice, c.gruppo.campoNumero, {testata, riga});
        ASSERT_EQ(altrui.size(), 3);
        prompter.clear();
        prompter.answer(forms::vbNo);
        clicca(f->cmdNuovo);
        EXPECT_EQ(prompter.prompts(), kDomanda);
        EXPECT_EQ(righe(c.gruppo.tabella, c.gruppo.campoCodice, codice, c.gruppo.campoNumero, {testata, riga}), altrui);
        f->setModificato(false);
        f->Unload();
    }
    bom::Inizializza();   // the windows as they were
}

// Work centre SEN0 stored with rows 1 and 3 only, bill SEN1 with rows 2 and
// 3 only: this window loads it, then another station changes its values in
// place, stamping the rows or not (a statement). The window's save asks:
// "No" leaves the other station's values, "Sì" writes the window's own.
TEST_F(Gruppi, AGroupWithoutItsFirstRowChangedElsewhereIsAskedAbout)
{
    articolo(QStringLiteral("SEN1"), 1);
    struct Caso {
        const char *finestra, *codice;
        Gruppo gruppo;
        const char *valore;
        QVector<int> numeri;
        bool marcata;
    };
    const Caso casi[] = {
        {"frmCentriLavoro", "SEN0", GruppoCentri(), "Costo Lavorazione", {1, 3}, true},
        {"frmCentriLavoro", "SEN0", GruppoCentri(), "Costo Lavorazione", {1, 3}, false},
        {"frmDistinteBasi", "SEN1", GruppoDistinte(), "Quantità", {2, 3}, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + (c.marcata ? " stamped" : " not stamped"));
        const QString codice = QString::fromLatin1(c.codice), valore = QString::fromUtf8(c.valore);
        const QString altro = c.gruppo.tabella == QStringLiteral("Centri di Lavoro") ? QStringLiteral("ID Lavorazione")
                                                                                    : QStringLiteral("Codice componente");
        esegui(QStringLiteral("DELETE FROM [%1] WHERE [%2] = ?").arg(c.gruppo.tabella, c.gruppo.campoCodice), {codice});
        for (int n : c.numeri)
            esegui(QStringLiteral("INSERT INTO [%1] ([%2], [%3], [%4], [%5]) VALUES (?, ?, ?, ?)")
                       .arg(c.gruppo.tabella, c.gruppo.campoCodice, c.gruppo.campoNumero, valore, altro),
                   {codice, n, 10 + n, QStringLiteral("R%1").arg(n)});
        const auto rilette = [&] { return righe(c.gruppo.tabella, c.gruppo.campoCodice, codice, c.gruppo.campoNumero, {valore}); };
        SalvataggioAltrove altra({QStringLiteral("UPDATE [%1] SET [%2] = [%2] + 1000%3 WHERE [%4] = '%5'")
                                      .arg(c.gruppo.tabella, valore,
                                           c.marcata ? QStringLiteral(", hwnd = 2002, ClientName = 'STAZIONE2'") : QString(),
                                           c.gruppo.campoCodice, codice)});
        auto *f = apri<FinestraGruppo>(QString::fromLatin1(c.finestra));
        digita(f->CampoChiave(0), codice);
        esci(f->CampoChiave(0));
        ASSERT_EQ(f->Righe().size(), 2);
        ASSERT_GE(altra.esegui(), 0);
        const QStringList altrui = rilette();
        ASSERT_EQ(altrui, (QStringList{QStringLiteral("%1:%2").arg(c.numeri[0]).arg(1010 + c.numeri[0]),
                                       QStringLiteral("%1:%2").arg(c.numeri[1]).arg(1010 + c.numeri[1])}));
        prompter.clear();
        prompter.answer(forms::vbNo);
        clicca(f->cmdNuovo);
        EXPECT_EQ(prompter.prompts(), kDomanda);
        EXPECT_EQ(rilette(), altrui);
        prompter.clear();
        prompter.answer(forms::vbYes);
        clicca(f->cmdNuovo);
        EXPECT_EQ(prompter.prompts(), kDomanda);
        EXPECT_EQ(rilette(), (QStringList{QStringLiteral("%1:%2").arg(c.gruppo.primo).arg(10 + c.numeri[0]),
                                          QStringLiteral("%1:%2").arg(c.gruppo.primo + 1).arg(10 + c.numeri[1])}));
        f->Unload();
    }
}
