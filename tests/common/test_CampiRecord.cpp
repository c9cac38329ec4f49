// The field table of the record windows: each kind of field read from a
// record, written back, cleared, given its default and checked when
// mandatory; and the window of one record without a key, which keeps Save
// disabled when the record could not be read.
#include "Campo.h"
#include "FigureMemorizzate.h"
#include "FinestraRecordUnico.h"
#include "FunzioniComuniFormattazione.h"
#include "fixture.h"
#include "forms.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPushButton>

using namespace FunzioniComuni;

namespace {

class CampiRecord : public AziendaDemo {
protected:
    static QString valore(const QString &sql)
    {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot);
        const vb::Variant v = rs.Fields(0).Value();
        rs.Close();
        return v.isNull() ? QStringLiteral("<Null>") : v.toString();
    }
};

const QVector<Campo> kPagamento = {
    {.controllo = "txtCodice", .campo = "Codice Pagamento", .tipo = TipoCampo::Maiuscolo, .chiave = true},
    {.controllo = "txtDescrizione", .campo = "Descrizione Pagamento", .obbligatorio = "Descrizione obbligatoria."},
    {.controllo = "txtTipo", .campo = "Tipo Pagamento", .tipo = TipoCampo::TestoRifilato, .predefinito = "RD"},
    {.controllo = "txtSconto", .campo = "Sconto pagamento", .tipo = TipoCampo::Numero},
    {.controllo = "chkDisattiva", .campo = "Disattiva stampa scadenze", .tipo = TipoCampo::Flag01, .etichetta = "Disattiva",
     .predefinito = "1"},
    {.controllo = "txtData", .campo = "Data Diversa Inizio", .tipo = TipoCampo::Data},
    {.controllo = "cmbInizio", .campo = "Giorno Fisso", .tipo = TipoCampo::IndiceCombo, .obbligatorio = "Giorno obbligatorio.",
     .voci = {"zero", "uno", "due"}},
    {.controllo = "txtSegno", .predefinito = "D"},   // shown only, a fixed text when blank
};

// A window of the one record of "Importi Fissi", one of whose fields the
// table does not have.
class frmProvaUnico : public FinestraRecordUnico {
public:
    frmProvaUnico()
        : FinestraRecordUnico(QStringLiteral("frmProvaUnico"), QStringLiteral("Importi"), QStringLiteral(" Prova"), QString(),
                              QStringLiteral("Importi Fissi"))
    {
        ImpostaCampi({{.controllo = "txtFino(1)", .campo = "Fino a 1", .tipo = TipoCampo::Numero},
                      {.controllo = "txtFino(9)", .campo = "Fino a 9", .tipo = TipoCampo::Numero}});
    }
};

} // namespace

TEST_F(CampiRecord, EachKindOfFieldTravelsBetweenRecordAndControl)
{
    QWidget finestra;
    for (const Campo &c : kPagamento)
        CreaControllo(&finestra, c);
    TabellaCampi campi(&finestra, kPagamento);
    const auto testo = [&](const char *nome) { return finestra.findChild<QLineEdit *>(QLatin1String(nome)); };
    auto *flag = finestra.findChild<QCheckBox *>(QStringLiteral("chkDisattiva"));
    auto *lista = finestra.findChild<QComboBox *>(QStringLiteral("cmbInizio"));
    ASSERT_TRUE(testo("txtData") && flag && lista);
    EXPECT_EQ(TestoControllo(*testo("txtData")), QStringLiteral("__/__/____"));

    db.Execute(QStringLiteral("UPDATE [Pagamenti] SET [Sconto pagamento] = 2.5, [Disattiva stampa scadenze] = 1, "
                              "[Data Diversa Inizio] = #03/15/2025#, [Giorno Fisso] = 2 WHERE [Codice Pagamento] = '012'"));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("Pagamenti"), dao::dbOpenTable);
    rs.Index(QStringLiteral("PrimaryKey"));
    rs.Seek(QStringLiteral("="), {QStringLiteral("012")});
    campi.Leggi(rs);
    EXPECT_EQ(testo("txtCodice")->text(), QString());   // keys only when asked
    EXPECT_EQ(testo("txtDescrizione")->text(), QStringLiteral("Bonifico anticipato sconto 2%"));
    EXPECT_EQ(testo("txtSconto")->text(), QStringLiteral("2,50"));
    EXPECT_TRUE(flag->isChecked());
    EXPECT_EQ(testo("txtData")->text(), QStringLiteral("15/03/2025"));
    EXPECT_EQ(lista->currentIndex(), 2);
    campi.Leggi(rs, true);
    EXPECT_EQ(testo("txtCodice")->text(), QStringLiteral("012"));
    // A text the window shows later, once its own reads have not replaced it.
    testo("txtDescrizione")->setText(QStringLiteral("prima"));
    QHash<QString, QString> rinviati{{QStringLiteral("txtDescrizione"), QString()}};
    campi.Leggi(rs, false, &rinviati);
    EXPECT_EQ(testo("txtDescrizione")->text(), QStringLiteral("prima"));
    EXPECT_EQ(rinviati.value(QStringLiteral("txtDescrizione")), QStringLiteral("Bonifico anticipato sconto 2%"));
    EXPECT_EQ(testo("txtSconto")->text(), QStringLiteral("2,50"));

    // Written back: as typed, trimmed, upper case, numbers, flags, dates, list indexes.
    testo("txtCodice")->setText(QStringLiteral(" 9a "));
    testo("txtDescrizione")->setText(QStringLiteral(" Nuovo "));
    testo("txtTipo")->setText(QStringLiteral(" BO "));
    testo("txtSconto")->setText(QString());
    flag->setChecked(false);
    testo("txtData")->clear();
    lista->setCurrentIndex(1);
    rs.AddNew();
    campi.Scrivi(rs);
    rs.Update();
    rs.Close();
    const QString dove = QStringLiteral(" FROM [Pagamenti] WHERE [Codice Pagamento] = '9A'");
    EXPECT_EQ(valore(QStringLiteral("SELECT [Descrizione Pagamento]") + dove), QStringLiteral(" Nuovo "));
    EXPECT_EQ(valore(QStringLiteral("SELECT [Tipo Pagamento]") + dove), QStringLiteral("BO"));
    EXPECT_EQ(valore(QStringLiteral("SELECT [Sconto pagamento]") + dove), QStringLiteral("0"));
    EXPECT_EQ(valore(QStringLiteral("SELECT [Disattiva stampa scadenze]") + dove), QStringLiteral("0"));
    EXPECT_EQ(valore(QStringLiteral("SELECT [Data Diversa Inizio]") + dove), QStringLiteral("<Null>"));
    EXPECT_EQ(valore(QStringLiteral("SELECT [Giorno Fisso]") + dove), QStringLiteral("1"));

    // Cleared, then a new record's defaults; the mandatory fields in order.
    testo("txtSegno")->setText(QStringLiteral("A"));
    campi.Azzera();
    EXPECT_EQ(testo("txtCodice")->text(), QStringLiteral(" 9a "));
    EXPECT_EQ(testo("txtDescrizione")->text(), QString());
    EXPECT_EQ(testo("txtSegno")->text(), QStringLiteral("D"));
    EXPECT_EQ(lista->currentIndex(), 0);
    campi.Predefiniti();
    EXPECT_EQ(testo("txtTipo")->text(), QStringLiteral("RD"));
    EXPECT_TRUE(flag->isChecked());
    EXPECT_FALSE(campi.VerificaObbligatori(QStringLiteral("Pagamenti")));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Descrizione obbligatoria.")});
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Pagamenti"));
    testo("txtDescrizione")->setText(QStringLiteral(" "));   // a blank is something: compared as typed
    EXPECT_TRUE(campi.VerificaObbligatori(QStringLiteral("Pagamenti")));

    // Every bound control but the key reports the changes the user makes
    // (while a key or click of his runs); what the program writes into them
    // meanwhile, or while a field is left, is no change of his.
    int modifiche = 0;
    campi.AllaModifica(&finestra, [&modifiche] { ++modifiche; });
    const auto cambia = [&](const QString &tipo, bool spunta, int indice, const QString &data) {
        testo("txtCodice")->setText(tipo);
        testo("txtTipo")->setText(tipo);
        flag->setChecked(spunta);
        lista->setCurrentIndex(indice);
        testo("txtData")->setText(data);
    };
    cambia(QStringLiteral("CO"), false, 2, QStringLiteral("01012025"));
    EXPECT_EQ(modifiche, 0);
    {
        const forms::AzioneDellUtente utente;
        cambia(QStringLiteral("RB"), true, 1, QStringLiteral("02012025"));
    }
    EXPECT_EQ(modifiche, 4);
    {
        const forms::AzioneDellUtente utente;
        const forms::CambioDiFuoco uscita;
        cambia(QStringLiteral("BO"), false, 0, QStringLiteral("03012025"));
    }
    EXPECT_EQ(modifiche, 4);
}

// One field table read from, and written into, recordsets that hold its
// fields in other places (the table, a statement with its columns the other
// way round, the table opened again): each is read and written where its
// fields stand; one without a field fails on it, as the engine does.
TEST_F(CampiRecord, EachRecordsetIsReadAndWrittenWhereItsFieldsStand)
{
    QWidget finestra;
    for (const Campo &c : kPagamento)
        CreaControllo(&finestra, c);
    TabellaCampi campi(&finestra, kPagamento);
    const auto mostrato = [&] {
        QStringList t;
        for (const Campo &c : kPagamento)
            if (!c.campo.isEmpty())
                t << TestoControllo(*campi.Controllo(c));
        return t.join(u'|');
    };
    db.Execute(QStringLiteral("UPDATE [Pagamenti] SET [Sconto pagamento] = 2.5, [Disattiva stampa scadenze] = 1, "
                              "[Data Diversa Inizio] = #03/15/2025#, [Giorno Fisso] = 2 WHERE [Codice Pagamento] = '012'"));
    const QString rovescio = QStringLiteral("SELECT [Giorno Fisso], [Data Diversa Inizio], [Disattiva stampa scadenze], [Sconto pagamento], "
                                            "[Tipo Pagamento], [Descrizione Pagamento], [Codice Pagamento] FROM [Pagamenti] "
                                            "WHERE [Codice Pagamento] = ?");
    const auto apri = [&](bool tabella, const QString &codice) {
        if (!tabella)
            return db.OpenRecordset(rovescio, dao::dbOpenDynaset, 0, {codice});
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("Pagamenti"), dao::dbOpenTable);
        rs.Index(QStringLiteral("PrimaryKey"));
        rs.Seek(QStringLiteral("="), {codice});
        return rs;
    };
    const struct {
        bool tabella;
        const char *codice, *mostrato, *descrizione;
    } casi[] = {
        {true, "012", "012|Bonifico anticipato sconto 2%|BO|2,50|1|15/03/2025|2", "Letto dalla tabella"},
        {false, "003", "003|Ric. bancaria 30 gg f.m.|RB|0,00|0|__/__/____|0", "Letto al rovescio"},
        {false, "012", "012|Letto dalla tabella|BO|2,50|1|15/03/2025|2", "Letto al rovescio"},
        {true, "003", "003|Letto al rovescio|RB|0,00|0|__/__/____|0", "Di nuovo dalla tabella"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.tabella ? "table " : "statement ") + c.codice);
        dao::Recordset rs = apri(c.tabella, QString::fromLatin1(c.codice));
        campi.Leggi(rs, true);
        EXPECT_EQ(mostrato(), QString::fromUtf8(c.mostrato));
        // Written back with a new description: every other field as it was.
        finestra.findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->setText(QString::fromUtf8(c.descrizione));
        rs.Edit();
        campi.Scrivi(rs);
        rs.Update();
        rs.Close();
        rs = apri(true, QString::fromLatin1(c.codice));
        campi.Leggi(rs, true);
        EXPECT_EQ(mostrato().section(u'|', 2), QString::fromUtf8(c.mostrato).section(u'|', 2));
        EXPECT_EQ(finestra.findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->text(), QString::fromUtf8(c.descrizione));
        rs.Close();
    }

    // A recordset without one of the fields: the rows before it are read, then the engine's error.
    finestra.findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->clear();
    dao::Recordset senza = db.OpenRecordset(QStringLiteral("SELECT [Codice Pagamento], [Descrizione Pagamento], [Sconto pagamento] "
                                                           "FROM [Pagamenti] WHERE [Codice Pagamento] = '012'"),
                                            dao::dbOpenSnapshot);
    try {
        campi.Leggi(senza, true);
        ADD_FAILURE() << "read without its fields";
    } catch (const dao::DaoError &e) {
        EXPECT_EQ(e.Number(), 3265);
    }
    EXPECT_EQ(finestra.findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->text(), QStringLiteral("Letto al rovescio"));
    senza.Close();
}

// A box is written unless it shows the text already and holds nothing the
// user typed: left as it is, it keeps its caret; written, it shows the text
// from its end and no longer counts as typed in. A masked box emptied shows
// its separators: showing them alone, it is empty already.
TEST_F(CampiRecord, ABoxIsWrittenOnlyWhenItsTextOrTheUsersTypingSaysSo)
{
    const char *data = "99/99/9999;_";
    const struct {
        const char *maschera;
        const char *mostrato;
        bool digitato;
        const char *nuovo;
        bool scritto;
    } casi[] = {{nullptr, "ROSSI", false, "ROSSI", false}, {nullptr, "ROSSI", true, "ROSSI", true},
                {nullptr, "ROSSI", false, "ROSSI ", true}, {nullptr, "", false, "", false}, {nullptr, "ROSSI", false, "", true},
                {data, "", false, "", false}, {data, "", true, "", true}, {data, "01/02/2020", false, "", true},
                {data, "01/02/2020", false, "01/02/2020", false}, {data, "", false, "01/02/2020", true},
                {data, "01/0", false, "", true}, {"AAA;_", "", false, "", false}, {"AAA;_", "AB", false, "", true}};
    for (const auto &c : casi) {
        QLineEdit e, atteso;
        if (c.maschera) {
            e.setInputMask(QString::fromUtf8(c.maschera));
            atteso.setInputMask(QString::fromUtf8(c.maschera));
        }
        e.setText(QString::fromUtf8(c.mostrato));
        e.setCursorPosition(0);
        e.setModified(c.digitato);
        atteso.setText(QString::fromUtf8(c.nuovo));
        ScriviSeDiverso(e, QString::fromUtf8(c.nuovo));
        const QString caso =
            QStringLiteral("'%1' '%2' typed %3 -> '%4'").arg(c.maschera ? c.maschera : "").arg(c.mostrato).arg(c.digitato).arg(c.nuovo);
        EXPECT_EQ(e.text(), atteso.text()) << qPrintable(caso);
        EXPECT_EQ(e.isModified(), c.digitato && !c.scritto) << qPrintable(caso);
        EXPECT_EQ(e.cursorPosition(), c.scritto ? atteso.cursorPosition() : 0) << qPrintable(caso);
    }
}

// A number shown with fewer decimals than it has (the company's decimals
// lowered since it was stored) goes back as stored while the box shows it as
// it was shown; what the user typed goes as typed.
TEST_F(CampiRecord, ANumberLeftAsShownIsWrittenBackAsStored)
{
    const struct { const char *testo; vb::Variant memorizzato; double atteso; } casi[] = {
        {"26.141", 26140.55, 26140.55},        // shown without decimals
        {"26.140,55", 26140.55, 26140.55},
        {"26.140", 26140.55, 26140},           // typed
        {"26.140,50", 26140.55, 26140.5},
        {"0", 0.4, 0.4},
        {"", 0.4, 0},                          // emptied
        {"-1.234,6", -1234.56, -1234.56},
        {"12,35", 12.345, 12.345},
        {"5", vb::Variant::null(), 5},
        {"5", vb::Variant(QStringLiteral("5,4")), 5},
    };
    for (const auto &c : casi)
        EXPECT_EQ(NumeroDaScrivere(QString::fromUtf8(c.testo), c.memorizzato).toDouble(), c.atteso) << c.testo;

    // Through the table, into the record being saved, once the company's
    // amount decimals went from 2 to 0: the amount left as shown stays, the
    // one typed is written as typed.
    db.Execute(QStringLiteral("UPDATE [Pagamenti] SET [Spese incasso] = 26140.55 WHERE [Codice Pagamento] = '012'"));
    Contesto().DecimaliImporti = 0;
    const QVector<Campo> spese = {{.controllo = "txtSpese", .campo = "Spese incasso", .tipo = TipoCampo::Numero}};
    QWidget finestra;
    auto *box = static_cast<QLineEdit *>(CreaControllo(&finestra, spese[0]));
    TabellaCampi campi(&finestra, spese);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("Pagamenti"), dao::dbOpenTable);
    rs.Index(QStringLiteral("PrimaryKey"));
    rs.Seek(QStringLiteral("="), {QStringLiteral("012")});
    campi.Leggi(rs);
    EXPECT_EQ(box->text(), QStringLiteral("26.141"));
    for (const auto &[testo, atteso] : {std::pair{"26.141", "26140,55"}, std::pair{"26.140", "26140"}}) {
        box->setText(QString::fromUtf8(testo));
        rs.Edit();
        campi.Scrivi(rs);
        rs.Update();
        EXPECT_EQ(valore(QStringLiteral("SELECT [Spese incasso] FROM [Pagamenti] WHERE [Codice Pagamento] = '012'")), QString::fromUtf8(atteso))
            << testo;
    }
    rs.Close();
}

// What a window keeps of the figures it loaded. A list line: the stored row
// while the item shows the line it was loaded with, none once changed (back
// to the very line, it is the stored row again), nor once forgotten. A box:
// the figure loaded while it shows it as loaded, at whatever decimals; the
// box's number once typed over, and for a box the load did not fill.
TEST_F(CampiRecord, AFigureLeftAsLoadedIsTheStoredOne)
{
    QListWidgetItem riga(QStringLiteral("VT0435TC          2"));
    EXPECT_FALSE(RigaMemorizzata(riga).isValid()) << "a line typed";
    TieniRigaMemorizzata(riga, 1.5);
    EXPECT_EQ(RigaMemorizzata(riga), QVariant(1.5));
    riga.setText(QStringLiteral("VT0435TC          3"));
    EXPECT_FALSE(LasciataComeCaricata(riga));
    EXPECT_FALSE(RigaMemorizzata(riga).isValid());
    riga.setText(QStringLiteral("VT0435TC          2"));
    EXPECT_EQ(RigaMemorizzata(riga), QVariant(1.5));
    DimenticaRigaMemorizzata(riga);
    EXPECT_FALSE(RigaMemorizzata(riga).isValid());

    QWidget finestra;
    auto *caricato = new QLineEdit(&finestra), *digitato = new QLineEdit(&finestra), *altro = new QLineEdit(&finestra);
    FigureCaricate figure;
    figure.Tieni(caricato, 1.4567);
    figure.Tieni(digitato, 2.5);
    const struct {
        const char *caricato, *digitato, *altro;
        double attesi[3];
        bool arrotondate;
    } casi[] = {
        {"1,457", "2,5", "7,25", {1.4567, 2.5, 7.25}, true},
        {"1", "4", "", {1.4567, 4, 0}, true},
        {"1,4567", "2,50", "-1", {1.4567, 2.5, -1}, false},
        {"", "2,4", "0", {0, 2.4, 0}, true},
    };
    for (const auto &c : casi) {
        caricato->setText(QString::fromUtf8(c.caricato));
        digitato->setText(QString::fromUtf8(c.digitato));
        altro->setText(QString::fromUtf8(c.altro));
        SCOPED_TRACE(c.caricato);
        EXPECT_EQ(figure.Numero(caricato), c.attesi[0]);
        EXPECT_EQ(figure.Numero(digitato), c.attesi[1]);
        EXPECT_EQ(figure.Numero(altro), c.attesi[2]);
        EXPECT_EQ(figure.Arrotondate(), c.arrotondate);
    }
    EXPECT_EQ(figure.Memorizzata(caricato), 1.4567);
    EXPECT_FALSE(figure.Memorizzata(altro));
    figure.Svuota();
    caricato->setText(QStringLiteral("1"));
    EXPECT_EQ(figure.Numero(caricato), 1);
}

TEST_F(CampiRecord, ARecordThatCannotBeReadIsNotSavedBack)
{
    auto *f = new frmProvaUnico;
    f->Localizza_Record();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Errore non gestito. Codice: 3265"));
    EXPECT_FALSE(f->cmdSalva->isEnabled());
    f->findChild<QLineEdit *>(QStringLiteral("txtFino(1)"))->setText(QStringLiteral("1,00"));
    f->cmdSalva_Click();
    EXPECT_EQ(valore(QStringLiteral("SELECT [Fino a 1] FROM [Importi Fissi]")), QStringLiteral("77,47"));
    prompter.answer(forms::vbNo);
    f->Unload();
}
