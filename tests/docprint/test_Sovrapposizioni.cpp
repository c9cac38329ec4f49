// Every layout printed with the fullest document there is (twelve
// maturities, every expense, gifts, an advance, a foreign currency, names
// and addresses as long as their fields, a destination, a mailing address,
// a carrier, the notes box and the counter-value caption): no text covers
// another, no frame line crosses a text, nothing leaves the paper. The
// pre-printed forms' own positions that touch are listed with their reason.
#include "fixture.h"
#include "Contesto.h"
#include "render.h"
#include "support/Sovrapposizioni.h"

namespace {

using namespace Qt::Literals::StringLiterals;

// A text of exactly `larghezza` characters that begins with `inizio`.
QString testoDiLunghezza(const QString &inizio, int larghezza)
{
    QString s = inizio;
    while (s.size() < larghezza)
        s += u" Lombardia"_s;
    return s.left(larghezza).trimmed().leftJustified(larghezza, u'o');
}

docprint::DocumentoInStampa documentoPieno(const QString &docVe)
{
    docprint::DocumentoInStampa d = fatturaDiProva(docVe, 0);
    d.Caption = u"Documento"_s;
    const QString nome = testoDiLunghezza(u"Elettroforniture Lombarde Riunite"_s, 40);
    const QString indirizzo = testoDiLunghezza(u"Viale Fulvio Testi"_s, 40);
    const QString localita = testoDiLunghezza(u"San Giovanni"_s, 30);
    QHash<QString, QString> &t = d.Testi;
    t[u"txtRagioneSociale"_s] = nome;
    t[u"txtIndirizzo"_s] = indirizzo;
    t[u"txtLocalità"_s] = localita;
    t[u"txtCodDest"_s] = u"09"_s;
    t[u"txtIndirizzoDest"_s] = indirizzo;
    t[u"txtCapDest"_s] = u"20099"_s;
    t[u"txtLocalitàDest"_s] = localita;
    t[u"txtProvinciaDest"_s] = u"MI"_s;
    t[u"txtCodRec"_s] = u"08"_s;
    t[u"txtIndirizzoRec"_s] = indirizzo;
    t[u"txtCapRec"_s] = u"20123"_s;
    t[u"txtLocalitàRec"_s] = localita;
    t[u"txtProvinciaRec"_s] = u"MI"_s;
    t[u"txtPI"_s] = u"92922390965"_s;
    t[u"txtCF"_s] = u"RSSMRA80A01F205X"_s;
    t[u"txtDesPagamento"_s] = testoDiLunghezza(u"Ricevuta bancaria 30/60/90"_s, 40);
    t[u"txtDescrizioneBanca"_s] = testoDiLunghezza(u"Banca Popolare"_s, 40);
    t[u"txtDescrizioneAgenzia"_s] = testoDiLunghezza(u"Milano Agenzia"_s, 40);
    t[u"txtCodAgente"_s] = u"001"_s;
    t[u"txtRagAgente"_s] = testoDiLunghezza(u"Bianchi Roberto"_s, 40);
    t[u"txtRif"_s] = testoDiLunghezza(u"Vs. ordine"_s, 40);
    t[u"txtAnnota"_s] = testoDiLunghezza(u"Consegna al mattino"_s, 40);
    t[u"txtCodValuta"_s] = u"03"_s;
    t[u"txtDesValuta"_s] = u"Dollaro USA"_s;
    t[u"txtSpeseDiTrasporto"_s] = u"1.250,00"_s;
    t[u"txtSpeseAccessorie"_s] = u"1.000,00"_s;
    t[u"txtSpeseDiIncasso"_s] = u"36,00"_s;
    t[u"txtSpeseVarie"_s] = u"1.200,00"_s;
    t[u"txtBolli"_s] = u"2,00"_s;
    t[u"txtTotaleDocumento"_s] = u"123.456,78"_s;
    t[u"txtOmaggi"_s] = u"1.500,00"_s;
    t[u"txtAcconto"_s] = u"10.000,00"_s;
    t[u"txtTotaleDaPagare"_s] = u"111.956,78"_s;
    QString scadenze = u"CO 31/01/25 10.000,00   "_s;
    for (int i = 2; i <= 12; ++i)
        scadenze += u"RB %1/%2/25 %3"_s.arg(28).arg(i, 2, 10, QLatin1Char('0')).arg(u"9.177,89"_s, -12);
    t[u"txtScadenze"_s] = scadenze;
    t[u"txtDesPorto"_s] = testoDiLunghezza(u"Franco destino"_s, 30);
    t[u"txtDesAspettoBeni"_s] = testoDiLunghezza(u"Scatole di cartone"_s, 30);
    t[u"txtNumColli"_s] = u"124"_s;
    t[u"txtPesoLordo"_s] = u"12.456,5"_s;
    t[u"txtPesoNetto"_s] = u"12.040"_s;
    t[u"txtVolume"_s] = u"34,567"_s;
    t[u"txtCodCausale"_s] = u"01"_s;
    t[u"txtDesCausale"_s] = testoDiLunghezza(u"Vendita"_s, 30);
    t[u"txtDesMezzo"_s] = testoDiLunghezza(u"Mezzo del vettore"_s, 30);
    t[u"txtFlagMezzo"_s] = u"2"_s;
    t[u"txtRagVettore"_s] = testoDiLunghezza(u"Cavi e Conduttori Italia"_s, 40);
    t[u"txtOraRif"_s] = u"10.15"_s;
    t[u"txtDataRif"_s] = u"31/01/2025"_s;
    t[u"txtCodiceIvaCliente"_s] = u"008"_s;

    // Two pages of rows with the longest code and description, two
    // discounts, gifts and second descriptions.
    for (int i = 1; i <= 60; ++i) {
        const QString iva = i % 7 == 0 ? u"822"_s : i % 11 == 0 ? u"900"_s : i % 2 ? u"022"_s : u"010"_s;
        d.Righe << riga(u"ABCDEFGHIJK%1"_s.arg(i % 100, 2, 10, QLatin1Char('0')), testoDiLunghezza(u"Articolo di prova"_s, 30),
                        u"1250"_s, u"1234,5"_s, iva, u"1543125"_s, u"12,5"_s, u"5"_s,
                        i % 5 == 0 ? testoDiLunghezza(u"Seconda descrizione"_s, 30) : QString());
        d.Righe.back().Colli = u"12"_s;
        d.Righe.back().Lotto = testoDiLunghezza(u"Lotto"_s, 35);
        d.Righe.back().DataEvasione = u"15/02/2025"_s;
    }
    auto &iva = d.Stato.TabellaIvaDocumento;
    const int codici[] = {22, 10, 8, 40, 2};
    for (int k = 1; k <= 5; ++k) {
        iva(k, 1) = codici[k - 1];
        iva(k, 2) = 1234.56;
        iva(k, 3) = 23456.78;
        iva(k, 4) = k <= 2 ? codici[k - 1] : 0;
        iva(k, 5) = k <= 2 ? 5432.1 : 0;
        iva(k, 7) = 23456.78;
    }
    d.Stato.TotaleMerce = 123456.78;
    d.Stato.TotaleImponibile = 117283.9;
    d.Stato.StampaSecondaRigaRagioneSociale = true;
    d.Stato.StampaControvalore = true;
    d.Stato.SpecchiettoNoteAggiuntive = true;
    d.Stato.TestoLibero = u"Contributo ambientale CONAI assolto ove dovuto."_s;
    d.Stato.OFFOggetto = testoDiLunghezza(u"Fornitura quadri elettrici"_s, 40);
    d.Stato.OFFAttenzione = testoDiLunghezza(u"Ing. Carlo Verdi"_s, 40);
    d.Stato.OFFConsegna = testoDiLunghezza(u"Entro 30 giorni dall'ordine"_s, 40);
    return d;
}

// Where a pre-printed form's own positions let two items touch.
struct ConsentitoDalModulo {
    const char *stampa;
    pagine::Consentito consentito;
};
const ConsentitoDalModulo kConsentitiDaiModuli[] = {
    {"impegno P", {".*", ".*", 255, 265, false,
                   "on the forms the foot moves 24 mm down while the carrier's lines keep their Y: the totals at 260 "
                   "touch the carrier's town at 258, between the carrier's address and the totals"}},
    {"zorvel", {".*", ".*", 75, 200, true, "the form's lines are 3 mm apart for text of size 10: the ascenders and "
                                           "descenders of neighbouring lines touch"}},
    {"tendaggi", {".*", ".*", 120, 200, true, "the form's lines are 3 mm apart for text of size 10: the ascenders and "
                                              "descenders of neighbouring lines touch"}},
    {"trevasco", {".*", ".*", 41, 51, true, "the mailing address's lines are 3 mm apart for text of size 10"}},
    {"trevasco", {".*", ".*", 242, 270, true,
                  "the form's VAT lines are 4 mm apart from Y 242, an exempt one 3 (Art. 15) or 6 mm (the others) "
                  "below its place: lines of different kinds meet (an Art. 15 line after an Art. 8 one prints 1 mm "
                  "below it), and the fifth line's code touches the totals at 260; the form has no further rows"}},
};

class Sovrapposizioni : public StampaFatture {
protected:
    void SetUp() override
    {
        StampaFatture::SetUp();
        origine_ = FunzioniComuni::Contesto().OrigineXStampe;
        parametro(u"Stampare intestazione ditta"_s, u"1"_s);
        const QString nome2 = testoDiLunghezza(u"Divisione impianti"_s, 40), via = testoDiLunghezza(u"Via per Cesano"_s, 30);
        db.Execute(u"UPDATE [Anagrafica Clienti] SET [Ragione Sociale 2] = '%1', [Stampa prezzi in DDT] = True "
                   "WHERE [Codice Cliente] = '000001'"_s.arg(nome2));
        db.Execute(u"UPDATE [Anagrafica Fornitori] SET [Indirizzo] = '%1', [Località] = '%2' "
                   "WHERE [Codice Cliente] = '000001'"_s.arg(via, testoDiLunghezza(u"Seregno"_s, 30)));
        for (const char *dest : {"09", "08"})
            aggiungi(u"Destinazioni"_s, {{u"Tipo clifor"_s, u"C"_s}, {u"Codice anagrafico"_s, u"000001"_s},
                                         {u"Codice destinazione"_s, QString::fromLatin1(dest)},
                                         {u"Tipo record"_s, QLatin1String(dest) == QLatin1String("09") ? u"D"_s : u"S"_s},
                                         {u"Descrizione destinazione"_s, testoDiLunghezza(u"Magazzino Sesto"_s, 30)}});
        dao::Recordset rs = db.OpenRecordset(u"SELECT [Note aggiuntive su fatture] FROM [Tabella Azienda]"_s);
        note_ = rs.Fields(0).Value().toString();
        EXPECT_TRUE(note_.contains(u"entro 8 giorni"_s));
    }
    void TearDown() override
    {
        FunzioniComuni::Contesto().OrigineXStampe = origine_;
        StampaFatture::TearDown();
    }
    const printer::Document &stampa(docprint::DocumentoInStampa doc, const QString &procedura, QSizeF carta)
    {
        f.doc = std::move(doc);
        f.doc.Stato.NoteAggiuntive = note_;
        f.doc.Stato.NoPrompt = true;
        t = std::make_unique<clsTiplex>();
        t->Superficie().setPaperSize(carta);
        // No wrapping at the margin: a text too long for its place shows
        // whole, where it runs over the others or off the paper.
        t->Superficie().setMarginRight(-1000);
        EXPECT_EQ(docprint::StampaProcedura(procedura, f, t.get()), docprint::Esito::Stampato) << procedura.toStdString();
        return t->Documento();
    }

    FinestraFinta f;
    std::unique_ptr<clsTiplex> t;
    QString note_;
    float origine_ = 0;
};

TEST_F(Sovrapposizioni, NessunTestoCopertoNeFuoriDalSuoRiquadro)
{
    const QSizeF kA4(210, 297), kModuli(215, 305), kA5(148, 210);
    struct Caso {
        const char *nome, *docVe, *campo, *codice, *procedura;
        QSizeF carta;
        float origine = 0;
        const char *mezzo = "2";   // carriage by the carrier; "0" by the sender
    };
    const Caso casi[] = {
        {"fattura B", "FATTURA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Standard", kA4},
        {"accompagnatoria B", "FATTURA ACCOMPAGNATORIA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Standard", kA4},
        {"nota di credito B", "NOTA CREDITO", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Standard", kA4},
        {"fattura P", "FATTURA", "Tipo foglio stampa fatture", "'P'", "Stampa_Fatture_Standard", kModuli},
        {"accompagnatoria P", "FATTURA ACCOMPAGNATORIA", "Tipo foglio stampa fatture", "'P'", "Stampa_Fatture_Standard", kModuli},
        {"accompagnatoria B, cedente", "FATTURA ACCOMPAGNATORIA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Standard", kA4, 0, "0"},
        {"accompagnatoria P, cedente", "FATTURA ACCOMPAGNATORIA", "Tipo foglio stampa fatture", "'P'", "Stampa_Fatture_Standard", kModuli, 0, "0"},
        {"FATTURA_IMM", "FATTURA", "Tipo foglio stampa fatture", "'X'", "Stampa_Fatture_Parametrica", kA4},
        {"FATTURA_ACC", "FATTURA ACCOMPAGNATORIA", "Tipo foglio stampa fatture", "'X'", "Stampa_Fatture_Parametrica", kA4},
        {"master", "FATTURA", "Tipo foglio stampa fatture", "'M'", "Stampa_Fatture_Master", kModuli, 5},
        {"personalizzata", "FATTURA", "Tipo foglio stampa fatture", "'S'", "Stampa_Fatture_Personalizzata", kModuli, 5},
        {"bevande", "FATTURA", "Tipo foglio stampa fatture", "'V'", "Stampa_Fatture_Bevande", kModuli, 5},
        {"zorvel", "FATTURA", "Tipo foglio stampa fatture", "'G'", "Stampa_Fatture_Zorvel", kModuli, 5},
        {"trevasco", "FATTURA", "Tipo foglio stampa fatture", "'K'", "Stampa_Fatture_Trevasco", kModuli, 5},
        {"tendaggi", "FATTURA", "Tipo foglio stampa fatture", "'T'", "Stampa_Fatture_Tendaggi", kModuli, 5},
        {"ddt B", "DDT", "Tipo foglio stampa DDT", "'B'", "Stampa_Ddt_Standard", kA4},
        {"ddt P", "DDT", "Tipo foglio stampa DDT", "'P'", "Stampa_Ddt_Standard", kModuli},
        {"ddt A5", "DDT", "Tipo foglio stampa DDT", "'5'", "Stampa_Ddt_B5", kA5},
        {"DDT", "DDT", "Tipo foglio stampa DDT", "'X'", "Stampa_Ddt_Parametrica", kA4},
        {"ordine B", "ORDINE", "Tipo foglio stampa Ordini", "'B'", "Stampa_Ordini_Impegni_Standard", kA4},
        {"impegno P", "IMPEGNO", "Tipo foglio stampa Impegni", "'P'", "Stampa_Ordini_Impegni_Standard", kModuli},
        {"ORDINE", "ORDINE", "Tipo foglio stampa Ordini", "'X'", "Stampa_Ordini_Impegni_Parametrica", kA4},
        {"IMPEGNO", "IMPEGNO", "Tipo foglio stampa Impegni", "'X'", "Stampa_Ordini_Impegni_Parametrica", kA4},
        {"offerta B", "IMPEGNO", "Tipo foglio stampa Impegni", "'B'", "Stampa_Offerte_Standard", kA4},
        {"offerta P", "IMPEGNO", "Tipo foglio stampa Impegni", "'P'", "Stampa_Offerte_Standard", kModuli},
    };
    for (const Caso &c : casi) {
        parametro(QString::fromLatin1(c.campo), QString::fromLatin1(c.codice));
        // The forms of their own place a few totals left of X 0: the print
        // origin brings them onto the paper.
        FunzioniComuni::Contesto().OrigineXStampe = c.origine;
        // The personalised layout asks the destination even in a batch.
        Copione copione;
        if (QLatin1String(c.procedura) == QLatin1String("Stampa_Fatture_Personalizzata"))
            copione.poi(pagine::allaStampante());
        docprint::DocumentoInStampa pieno = documentoPieno(QString::fromLatin1(c.docVe));
        pieno.Testi[u"txtFlagMezzo"_s] = QString::fromLatin1(c.mezzo);
        const printer::Document &doc = stampa(std::move(pieno), QString::fromLatin1(c.procedura), c.carta);
        EXPECT_GE(doc.pageCount(), 2) << c.nome;
        if (const QString cartella = qEnvironmentVariable("KN_PAGINE_PDF"); !cartella.isEmpty())
            printer::writePdf(doc, cartella + u"/"_s + QString::fromLatin1(c.nome) + u".pdf"_s);
        // Every maturity of an invoice is there (the beverages form has no
        // maturities box).
        if (QLatin1String(c.procedura).startsWith(QLatin1String("Stampa_Fatture_")) && QLatin1String(c.nome) != QLatin1String("bevande"))
            for (int mese = 1; mese <= 12; ++mese) {
                const QString data = mese == 1 ? u"31/01/25"_s : u"28/%1/25"_s.arg(mese, 2, 10, QLatin1Char('0'));
                EXPECT_EQ(paginaDi(doc, data), doc.pageCount()) << c.nome << " " << data.toStdString();
            }
        std::vector<pagine::Consentito> consentiti;
        for (const ConsentitoDalModulo &k : kConsentitiDaiModuli)
            if (QLatin1String(k.stampa) == QLatin1String(c.nome))
                consentiti.push_back(k.consentito);
        const QStringList difetti = pagine::Sovrapposizioni(doc, consentiti);
        EXPECT_TRUE(difetti.isEmpty()) << c.nome << ":\n  " << difetti.join(u"\n  "_s).toStdString();
    }
}

} // namespace

namespace {

// The shipped user-defined invoices print what the customer must read: the
// currency, the discounts, every expense, the stamp duty, the gifts and the
// advance between the document's total and the total to pay, all twelve
// maturities; their totals end at one right edge.
TEST_F(Sovrapposizioni, FattureUtenteConOgniTotale)
{
    parametro(u"Tipo foglio stampa fatture"_s, u"'X'"_s);
    for (const char *docVe : {"FATTURA", "FATTURA ACCOMPAGNATORIA"}) {
        const printer::Document &doc =
            stampa(documentoPieno(QString::fromLatin1(docVe)), u"Stampa_Fatture_Parametrica"_s, QSizeF(210, 297));
        const printer::Page &ultima = doc.pages.back();
        QStringList testi;
        for (const printer::TextItem *t : ultima.texts())
            testi << t->text.trimmed();
        for (const char *atteso : {"03 Dollaro USA", "10+5+2", "1.250,00", "1.000,00", "36,00", "1.200,00", "2,00",
                                   "1.500,00", "10.000,00", "123.456,78", "111.956,78", "Omaggi", "Acconto", "Bolli"})
            EXPECT_TRUE(testi.contains(QString::fromUtf8(atteso))) << docVe << " " << atteso;
        for (int n = 2; n <= 12; ++n)
            EXPECT_TRUE(testi.contains(u"RB al 28/%1/25"_s.arg(n, 2, 10, QLatin1Char('0')))) << docVe << " " << n;
        // The totals column: taxable, tax, document, gifts, advance, to pay.
        QVector<double> fini;
        for (const printer::TextItem *t : ultima.texts())
            if (qAbs(t->x - 172) < 0.01 && t->y > 200)
                fini << t->x + printer::textWidthMm(t->font, t->text);
        ASSERT_EQ(fini.size(), 6) << docVe;
        for (double f : fini)
            EXPECT_NEAR(f, fini[0], 0.01) << docVe;
    }
}

} // namespace
