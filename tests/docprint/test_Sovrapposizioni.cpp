// Every layout printed with the fullest documents there are (an advance and
// twelve instalments, every expense, gifts, a foreign currency, names and
// addresses as long as their fields, a destination, a mailing address, a
// carrier, the notes box, the counter-value caption and the demonstration
// company's own closing texts), with five VAT lines of every kind, with four
// rates and an exempt one beside the collection expenses, and with the stamp
// duty alone: no text covers another, no frame line crosses a text, nothing
// leaves the paper. The pre-printed forms' own positions that touch are
// listed with their reason.
#include "fixture.h"
#include "Contesto.h"
#include "DocumentoVendita.h"
#include "render.h"
#include "support/CifreIntere.h"
#include "support/Sovrapposizioni.h"
#include "support/StampePrecedenti.h"
#include "frmNote.h"
#include "modStampeParametriche.h"
#include <map>
#include <set>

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

// The advance and twelve monthly instalments.
QString scadenzeDiProva()
{
    QString scadenze = u"CO 31/01/25 10.000,00   "_s;
    for (int i = 1; i <= 12; ++i)
        scadenze += u"RB 28/%1/%2 %3"_s.arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i < 12 ? 25 : 26).arg(u"9.177,89"_s, -12);
    return scadenze;
}

// The maturities' dates as the invoices print them.
QStringList dateScadenze()
{
    QStringList date{u"31/01/25"_s};
    for (int i = 1; i <= 12; ++i)
        date << u"28/%1/%2"_s.arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i < 12 ? 25 : 26);
    return date;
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
    t[u"txtScadenze"_s] = scadenzeDiProva();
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
    // The demonstration company's closing text of the document's kind.
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT [%1] FROM [Tabella Azienda]"_s.arg(DocumentiVendita::TipoDi(docVe)->ChiaveTestoLibero));
    d.Stato.TestoLibero = rs.Fields(0).Value().toString();
    EXPECT_FALSE(d.Stato.TestoLibero.isEmpty()) << docVe.toStdString();
    d.Stato.OFFOggetto = testoDiLunghezza(u"Fornitura quadri elettrici"_s, 40);
    d.Stato.OFFAttenzione = testoDiLunghezza(u"Ing. Carlo Verdi"_s, 40);
    d.Stato.OFFConsegna = testoDiLunghezza(u"Entro 30 giorni dall'ordine"_s, 40);
    return d;
}

// The VAT summary of a document: the slots' codes and rates (0 for an exempt
// code, whose flags come from the VAT codes' table).
void riepilogoIva(docprint::DocumentoInStampa &d, std::initializer_list<std::pair<int, double>> codici)
{
    auto &iva = d.Stato.TabellaIvaDocumento;
    for (int k = 1; k <= 5; ++k)
        for (int c = 1; c <= 7; ++c)
            iva(k, c) = 0;
    int k = 0;
    for (const auto &[codice, aliquota] : codici) {
        ++k;
        iva(k, 1) = codice;
        iva(k, 2) = 14.55 * k;
        iva(k, 3) = 683.61 * k;
        iva(k, 4) = aliquota;
        iva(k, 5) = 683.61 * k * aliquota / 100;
        iva(k, 7) = 683.61 * k;
    }
}

// The amounts of the long-value documents, as the prints format them: a
// print that cuts one shows a beginning of it.
const char *const kImportiLunghi[] = {"1.000.000,00", "50.500.001,00", "11.110.000,22", "252.500.005,00", "55.550.001,10",
                                      "7.654.321,000"};

// The fullest document with every amount as long as a total gets (rows of
// 1.000.000,00 and 50.500.001,00, totals of 50.500.001,00, five VAT lines
// of 50.500.001,00, weights of 7.654.321,000), the discount chain
// 12,5+7,5+2,5 and the free texts
// (reference, annotation, the offer's subject, addressee and delivery) of
// `lunghezza` characters.
docprint::DocumentoInStampa documentoLungo(const QString &docVe, int lunghezza)
{
    docprint::DocumentoInStampa d = documentoPieno(docVe);
    d.Righe.resize(6);
    for (qsizetype i = 0; i < d.Righe.size(); ++i) {
        docprint::RigaStampa &r = d.Righe[i];
        r.CodiceIva = i % 2 ? u"010"_s : u"022"_s;
        r.Quantita = u"2000000"_s;
        r.Prezzo = u"1"_s;
        r.Sconto1.clear();
        r.Sconto2.clear();
        r.Importo = i % 2 ? u"50500001"_s : u"1000000"_s;
    }
    QHash<QString, QString> &t = d.Testi;
    t[u"txtScontoCliente"_s] = u"12,5"_s;
    t[u"txtScontoCliente2"_s] = u"7,5"_s;
    t[u"txtScontoPagamento"_s] = u"2,5"_s;
    for (const char *campo : {"txtSpeseDiTrasporto", "txtSpeseAccessorie", "txtSpeseDiIncasso", "txtSpeseVarie", "txtBolli",
                              "txtOmaggi", "txtAcconto"})
        t[QString::fromLatin1(campo)] = u"1.000.000,00"_s;
    t[u"txtTotaleDocumento"_s] = u"50.500.001,00"_s;
    t[u"txtTotaleDaPagare"_s] = u"50.500.001,00"_s;
    t[u"txtNumColli"_s] = u"2000000"_s;
    t[u"txtPesoLordo"_s] = u"7654321"_s;
    t[u"txtPesoNetto"_s] = u"7654321"_s;
    t[u"txtVolume"_s] = u"7654321"_s;
    t[u"txtRif"_s] = testoDiLunghezza(u"Vs. ordine del 12 marzo, conferma telefonica"_s, lunghezza);
    t[u"txtAnnota"_s] = testoDiLunghezza(u"Consegna al mattino, scarico con sponda idraulica"_s, lunghezza);
    auto &iva = d.Stato.TabellaIvaDocumento;
    for (int k = 1; k <= 5; ++k) {
        iva(k, 2) = 1;
        iva(k, 3) = 50500000;
        iva(k, 5) = iva(k, 4) != 0 ? 11110000.22 : 0;
        iva(k, 7) = 50500000;
    }
    d.Stato.TotaleMerce = 55550001.1;
    d.Stato.TotaleImponibile = 50500001;
    d.Stato.OFFOggetto = testoDiLunghezza(u"Fornitura e posa di quadri elettrici di distribuzione"_s, lunghezza);
    d.Stato.OFFAttenzione = testoDiLunghezza(u"Ing. Carlo Verdi, responsabile acquisti"_s, lunghezza);
    d.Stato.OFFConsegna = testoDiLunghezza(u"Entro 30 giorni lavorativi dal ricevimento dell'ordine"_s, lunghezza);
    return d;
}

// The fixture documents: the fullest one; four VAT lines (the third exempt
// under Art. 8 before two taxed ones, the last a gift with VAT) beside the
// collection expenses, with the stamp duty on a line of its own; the stamp
// duty with no exempt code; the long values with texts of 120 and of 255
// characters; notes of three lines pasted after the first row as the
// notes window pastes them.
docprint::DocumentoInStampa documentoDiProva(const QString &variante, const QString &docVe)
{
    if (variante == u"valori lunghi"_s)
        return documentoLungo(docVe, 120);
    if (variante == u"testi di 255"_s)
        return documentoLungo(docVe, 255);
    docprint::DocumentoInStampa d = documentoPieno(docVe);
    if (variante == u"pieno"_s)
        return d;
    d.Righe.resize(3);
    if (variante == u"note incollate"_s) {
        const QStringList pezzi = NoteControparte::RigheDescrittive(
            u"Verificare fido prima di evadere gli ordini\r\nSpedire con il corriere espresso\r\nsolo al mattino"_s);
        for (qsizetype i = 0; i < pezzi.size(); ++i) {
            docprint::RigaStampa descrittiva;
            descrittiva.Codice = u"-D"_s;
            descrittiva.Descrizione = pezzi[i].trimmed();
            d.Righe.insert(1 + i, descrittiva);
        }
        return d;
    }
    d.Testi[u"txtCodiceIvaCliente"_s].clear();
    if (variante == u"quattro aliquote"_s) {
        riepilogoIva(d, {{10, 10}, {8, 0}, {22, 22}, {822, 22}});
    } else {
        riepilogoIva(d, {{22, 22}});
        d.Testi[u"txtSpeseDiIncasso"_s] = u"0,00"_s;
    }
    return d;
}

// The trimmed texts of a page.
QStringList testiDi(const printer::Page &p)
{
    QStringList testi;
    for (const printer::TextItem *t : p.texts())
        testi << t->text.trimmed();
    return testi;
}

// Where a pre-printed form's own positions let two items touch.
struct ConsentitoDalModulo {
    const char *stampa;
    pagine::Consentito consentito;
};
const ConsentitoDalModulo kConsentitiDaiModuli[] = {
    {"trevasco", {".*", ".*", 41, 51, true, "the mailing address's lines are 3 mm apart for text of size 10"}},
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
                   "WHERE [Codice Cliente] = '000001'"_s.arg(via, u"Appiano Gentile"_s));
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
    for (const QString &variante :
         {u"pieno"_s, u"quattro aliquote"_s, u"bollo"_s, u"valori lunghi"_s, u"testi di 255"_s, u"note incollate"_s})
        for (const Caso &c : casi) {
            const std::string nome = variante.toStdString() + ", " + c.nome;
            parametro(QString::fromLatin1(c.campo), QString::fromLatin1(c.codice));
            // The forms of their own place a few totals left of X 0: the print
            // origin brings them onto the paper.
            FunzioniComuni::Contesto().OrigineXStampe = c.origine;
            // The personalised layout asks the destination even in a batch.
            Copione copione;
            if (QLatin1String(c.procedura) == QLatin1String("Stampa_Fatture_Personalizzata"))
                copione.poi(pagine::allaStampante());
            docprint::DocumentoInStampa documento = documentoDiProva(variante, QString::fromLatin1(c.docVe));
            documento.Testi[u"txtFlagMezzo"_s] = QString::fromLatin1(c.mezzo);
            const printer::Document &doc = stampa(std::move(documento), QString::fromLatin1(c.procedura), c.carta);
            if (variante == u"pieno"_s) {
                EXPECT_GE(doc.pageCount(), 2) << nome;
            }
            if (const QString cartella = qEnvironmentVariable("KN_PAGINE_PDF"); !cartella.isEmpty())
                printer::writePdf(doc, cartella + u"/"_s + QString::fromStdString(nome) + u".pdf"_s);
            // The pages to look at, and the last page's foot closer.
            if (const QString cartella = qEnvironmentVariable("KN_PNG_DIR"); !cartella.isEmpty()) {
                const QString base = cartella + u"/"_s + QString::fromStdString(nome);
                for (int p = 0; p < doc.pageCount(); ++p)
                    printer::savePagePng(doc, p, base + u"-"_s + QString::number(p + 1) + u".png"_s, 100);
                constexpr double kDpi = 200;
                const QImage ultima = printer::pageImage(doc, doc.pageCount() - 1, kDpi);
                const int da = int(195 / 25.4 * kDpi);
                ultima.copy(0, da, ultima.width(), ultima.height() - da).save(base + u"-piede.png"_s);
            }
            // Every maturity of an invoice is there (the beverages form has no
            // maturities box).
            if (QLatin1String(c.procedura).startsWith(QLatin1String("Stampa_Fatture_")) && QLatin1String(c.nome) != QLatin1String("bevande")) {
                for (const QString &data : dateScadenze())
                    EXPECT_EQ(paginaDi(doc, data), doc.pageCount()) << nome << " " << data.toStdString();
            }
            std::vector<pagine::Consentito> consentiti;
            for (const ConsentitoDalModulo &k : kConsentitiDaiModuli)
                if (QLatin1String(k.stampa) == QLatin1String(c.nome))
                    consentiti.push_back(k.consentito);
            const QStringList difetti = pagine::Sovrapposizioni(doc, consentiti);
            EXPECT_TRUE(difetti.isEmpty()) << nome << ":\n  " << difetti.join(u"\n  "_s).toStdString();
            if (!variante.startsWith(u"valori lunghi"_s) && !variante.startsWith(u"testi di 255"_s))
                continue;
            // Every amount whole: none printed as a beginning of itself; the
            // document's total on its last page.
            for (const printer::Page &p : doc.pages)
                for (const printer::TextItem *ti : p.texts())
                    for (const char *importo : kImportiLunghi) {
                        const QString testo = ti->text.trimmed(), intero = QString::fromLatin1(importo);
                        EXPECT_FALSE(testo.size() >= 7 && testo.size() < intero.size() && intero.startsWith(testo))
                            << nome << ": " << testo.toStdString() << " cut from " << importo;
                    }
            if (!QLatin1String(c.procedura).startsWith(QLatin1String("Stampa_Ddt"))) {
                EXPECT_TRUE(testiDi(doc.pages.back()).contains(u"50.500.001,00"_s)) << nome;
            }
        }
}

// The free texts as long as their fields take (120 and 255 characters): the
// offer's subject, addressee and delivery terms on plain paper and on the
// forms, the shipped user-defined layouts' reference and annotation: every
// word printed, each line inside its box, wrapped or set smaller as the box
// needs, never below 6 points; what a user-defined cell cannot hold at 6
// points is left out at a blank.
TEST_F(Sovrapposizioni, TestiLiberiLunghiNeiLoroRiquadri)
{
    struct Riquadro {
        QString testo;
        QRectF box;
        bool ultimaPagina = false;
        int interoFino = 255;   // the longest text the box holds whole
    };
    struct Caso {
        const char *nome, *docVe, *campo, *codice, *procedura;
        QSizeF carta;
    };
    const Caso casi[] = {
        {"offerta B", "IMPEGNO", "Tipo foglio stampa Impegni", "'B'", "Stampa_Offerte_Standard", QSizeF(210, 297)},
        {"offerta P", "IMPEGNO", "Tipo foglio stampa Impegni", "'P'", "Stampa_Offerte_Standard", QSizeF(215, 305)},
        {"ORDINE", "ORDINE", "Tipo foglio stampa Ordini", "'X'", "Stampa_Ordini_Impegni_Parametrica", QSizeF(210, 297)},
        {"IMPEGNO", "IMPEGNO", "Tipo foglio stampa Impegni", "'X'", "Stampa_Ordini_Impegni_Parametrica", QSizeF(210, 297)},
        {"FATTURA_IMM", "FATTURA", "Tipo foglio stampa fatture", "'X'", "Stampa_Fatture_Parametrica", QSizeF(210, 297)},
        {"FATTURA_ACC", "FATTURA ACCOMPAGNATORIA", "Tipo foglio stampa fatture", "'X'", "Stampa_Fatture_Parametrica", QSizeF(210, 297)},
        {"DDT", "DDT", "Tipo foglio stampa DDT", "'X'", "Stampa_Ddt_Parametrica", QSizeF(210, 297)},
    };
    for (int lunghezza : {120, 255})
        for (const Caso &c : casi) {
            const std::string nome = std::to_string(lunghezza) + ", " + c.nome;
            parametro(QString::fromLatin1(c.campo), QString::fromLatin1(c.codice));
            docprint::DocumentoInStampa d = documentoLungo(QString::fromLatin1(c.docVe), lunghezza);
            QVector<Riquadro> riquadri;
            if (QLatin1String(c.procedura) == QLatin1String("Stampa_Offerte_Standard"))
                riquadri = {{d.Stato.OFFOggetto, QRectF(QPointF(5, 66), QPointF(200, 71))},
                            {d.Stato.OFFAttenzione, QRectF(QPointF(5, 74), QPointF(200, 79))},
                            {d.Stato.OFFConsegna, QRectF(QPointF(5, 252), QPointF(200, 257)), true}};
            // The reference's row holds two lines of 133 characters at 6
            // points, as the invoices' annotation does; the annotation's
            // holds two of 144 on the orders, four of 70 on the transport
            // document, down to the closing text.
            else if (QLatin1String(c.procedura) == QLatin1String("Stampa_Ordini_Impegni_Parametrica"))
                riquadri = {{d.T(u"txtRif"_s), QRectF(QPointF(28, 90.5), QPointF(198, 96))},
                            {d.T(u"txtAnnota"_s), QRectF(QPointF(14, 271.4), QPointF(198, 277.2))}};
            else if (QLatin1String(c.procedura) == QLatin1String("Stampa_Fatture_Parametrica"))
                riquadri = {{d.T(u"txtRif"_s), QRectF(QPointF(28, 90.5), QPointF(198, 96))},
                            {d.T(u"txtAnnota"_s), QRectF(QPointF(28, 282.8), QPointF(198, 287.7))}};
            else
                riquadri = {{d.T(u"txtAnnota"_s), QRectF(QPointF(14, 271.4), QPointF(104, 281.4))}};
            const printer::Document &doc = stampa(std::move(d), QString::fromLatin1(c.procedura), c.carta);
            for (const Riquadro &r : riquadri) {
                const printer::Page &p = r.ultimaPagina ? doc.pages.back() : doc.pages.front();
                QStringList righe;
                for (const printer::TextItem *t : p.texts()) {
                    if (t->y < r.box.top() - 0.01 || t->y > r.box.bottom() || t->text.trimmed().isEmpty()
                        || !r.testo.contains(t->text.trimmed()))
                        continue;
                    righe << t->text.trimmed();
                    const QRectF inchiostro = pagine::Inchiostro(*t);
                    EXPECT_TRUE(r.box.contains(inchiostro)) << nome << ": " << t->text.toStdString();
                    EXPECT_GE(t->font.size, 6) << nome;
                }
                if (lunghezza <= r.interoFino)
                    EXPECT_EQ(righe.join(u' '), r.testo.trimmed()) << nome;
                else
                    EXPECT_TRUE(r.testo.startsWith(righe.join(u' ') + u' ')) << nome << ": " << righe.join(u' ').toStdString();
            }
            const QStringList difetti = pagine::Sovrapposizioni(doc);
            EXPECT_TRUE(difetti.isEmpty()) << nome << ":\n  " << difetti.join(u"\n  "_s).toStdString();
        }
}

// The annotation on the layouts of the program's own, as long as its field
// takes: wrapped in the cell under its caption, set smaller as the cell
// needs, never below 6 points; what the cell holds is the beginning the
// document window tells the user of (AnnotazioneStampata), all of it when
// the cell holds it.
TEST_F(Sovrapposizioni, AnnotazioneNellaSuaCellaOAvvisata)
{
    struct Caso {
        const char *nome, *docVe, *campo, *codice;
        QSizeF carta;
        QRectF cella;   // between its frame lines, below its caption
    };
    const QSizeF kA4(210, 297), kModuli(215, 305), kA5(148, 210);
    const QRectF fattura(QPointF(55, 73.5), QPointF(160, 79)), ordine(QPointF(70, 73.5), QPointF(200, 79));
    const Caso casi[] = {
        {"fattura B", "FATTURA", "Tipo foglio stampa fatture", "'B'", kA4, fattura},
        {"accompagnatoria P", "FATTURA ACCOMPAGNATORIA", "Tipo foglio stampa fatture", "'P'", kModuli, fattura},
        {"nota di credito B", "NOTA CREDITO", "Tipo foglio stampa fatture", "'B'", kA4, fattura},
        {"ddt B", "DDT", "Tipo foglio stampa DDT", "'B'", kA4, fattura},
        {"ddt P", "DDT", "Tipo foglio stampa DDT", "'P'", kModuli, fattura},
        {"ddt S", "DDT", "Tipo foglio stampa DDT", "'S'", kModuli, fattura},
        {"ddt A5", "DDT", "Tipo foglio stampa DDT", "'5'", kA5, QRectF(QPointF(3, 191.5), QPointF(91, 199))},
        {"ordine B", "ORDINE", "Tipo foglio stampa Ordini", "'B'", kA4, ordine},
        {"zorvel", "FATTURA", "Tipo foglio stampa fatture", "'G'", kModuli, QRectF(QPointF(0, 64), QPointF(205, 78))},
    };
    FunzioniComuni::Contesto().OrigineXStampe = 0;
    for (int lunghezza : {40, 120, 255})
        for (const Caso &c : casi) {
            const std::string nome = std::to_string(lunghezza) + ", " + c.nome;
            parametro(QString::fromLatin1(c.campo), QString::fromLatin1(c.codice));
            docprint::DocumentoInStampa d = documentoPieno(QString::fromLatin1(c.docVe));
            const QString annotazione =
                testoDiLunghezza(u"Consegna al mattino, scarico con sponda idraulica, citofonare al magazzino"_s, lunghezza);
            d.Testi[u"txtAnnota"_s] = annotazione;
            const qsizetype stampati = docprint::AnnotazioneStampata(QString::fromLatin1(c.docVe), annotazione);
            const printer::Document &doc =
                stampa(std::move(d), docprint::ProceduraDiDocumento(QString::fromLatin1(c.docVe)), c.carta);
            QStringList righe;
            for (const printer::TextItem *t : doc.pages.front().texts()) {
                const QRectF inchiostro = pagine::Inchiostro(*t);
                if (inchiostro.isNull() || !c.cella.intersects(inchiostro) || !annotazione.contains(t->text.trimmed()))
                    continue;
                righe << t->text.trimmed();
                EXPECT_TRUE(c.cella.contains(inchiostro)) << nome << ": " << t->text.toStdString();
                EXPECT_GE(t->font.size, 6) << nome;
            }
            EXPECT_EQ(righe.join(u' '), annotazione.left(stampati).simplified()) << nome;
            if (lunghezza <= 120 || QLatin1String(c.nome) == QLatin1String("zorvel"))
                EXPECT_EQ(stampati, annotazione.size()) << nome << " holds it whole";
            else
                EXPECT_GT(stampati, 100) << nome;
        }
}

// The total to pay of the shipped invoice (X 172, 8 points, right-aligned,
// or left-aligned by its user) given a slot shorter than the figure: it
// takes the room its line leaves, from the caption before it to the box's
// right side, and is printed whole at 6 points or more, over nothing,
// within the box.
TEST_F(Sovrapposizioni, TotaleDaPagareInteroNelloSpazioDellaRiga)
{
    parametro(u"Tipo foglio stampa fatture"_s, u"'X'"_s);
    for (const int allineamento : {2, 1})
        for (const int lunghezza : {6, 9, 13})
            for (const char *totale : {"99.999.999,99", "9.999.999.999,99"}) {
                SCOPED_TRACE(testing::Message() << "alignment " << allineamento << ", length " << lunghezza << ", " << totale);
                db.Execute(u"UPDATE [Stampe parametriche campi] SET [Allineamento] = ?, [Lunghezza] = ? "
                           "WHERE [NomeStampa] = 'FATTURA_IMM' AND [NomeCampo] = 'TotalePagare'"_s,
                           dao::dbFailOnError, {allineamento, lunghezza});
                docprint::DocumentoInStampa d = documentoPieno(u"FATTURA"_s);
                d.Testi[u"txtTotaleDaPagare"_s] = QString::fromLatin1(totale);
                const printer::Document &doc = stampa(std::move(d), u"Stampa_Fatture_Parametrica"_s, QSizeF(210, 297));
                EXPECT_TRUE(pagine::CifreInteriSopraNiente(doc, {QString::fromLatin1(totale)}));
                const QVector<const printer::TextItem *> dove = pagine::DoveIntera(doc, QString::fromLatin1(totale));
                ASSERT_EQ(dove.size(), 1);
                EXPECT_TRUE(QRectF(QPointF(122, 236), QPointF(198, 263)).contains(pagine::Inchiostro(*dove[0])));
            }
}

// A company made by the previous version holds the shipped invoice layout as
// that version left it: the reference in a cell of 52 mm beside the bank's,
// where a reference of 255 characters is cut. Brought to this version's
// layout, as the program does when it opens the company, the same invoice
// prints the reference whole on its own row, at 6 points or more; nothing
// is left to bring along after that.
TEST_F(Sovrapposizioni, RiferimentoInteroNelLayoutDellaVersionePrecedente)
{
    parametro(u"Tipo foglio stampa fatture"_s, u"'X'"_s);
    stampeprecedenti::Scrivi(db, u"FATTURA_IMM"_s);
    QString riferimento;
    const auto stampato = [&](bool aggiornata) {
        docprint::DocumentoInStampa d = documentoLungo(u"FATTURA"_s, 255);
        riferimento = d.T(u"txtRif"_s).trimmed();
        const printer::Document &doc = stampa(std::move(d), u"Stampa_Fatture_Parametrica"_s, QSizeF(210, 297));
        QStringList righe;
        for (const printer::TextItem *t : doc.pages.front().texts()) {
            if (t->y < 85 || t->y > 96 || t->text.trimmed().size() < 4 || !riferimento.contains(t->text.trimmed()))
                continue;
            righe << t->text.trimmed();
            if (aggiornata) {
                EXPECT_TRUE(QRectF(QPointF(28, 90.5), QPointF(198, 96)).contains(pagine::Inchiostro(*t))) << t->text.toStdString();
                EXPECT_GE(t->font.size, 6);
            }
        }
        return righe.join(u' ');
    };
    const QString prima = stampato(false);
    EXPECT_TRUE(riferimento.startsWith(prima) && prima.size() < 100) << prima.toStdString();
    EXPECT_TRUE(modStampeParametriche::AggiornaStampeStandard());
    EXPECT_EQ(stampato(true), riferimento);
    EXPECT_FALSE(modStampeParametriche::AggiornaStampeStandard());
}

} // namespace

namespace {

// The shipped user-defined invoices print what the customer must read: the
// currency, the discounts, every expense, the stamp duty, the gifts and the
// advance between the document's total and the total to pay, the advance and
// all twelve instalments; their totals end at one right edge. They and the
// shipped transport document print the document's annotation in the box so
// captioned, the agent in the cell so captioned and the company's closing
// text.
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
        const QStringList date = dateScadenze();
        for (qsizetype n = 0; n < date.size(); ++n)
            EXPECT_TRUE(testi.contains((n == 0 ? u"CO al "_s : u"RB al "_s) + date[n])) << docVe << " " << n;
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

namespace {

TEST_F(Sovrapposizioni, AnnotazioniEAgenteNeiLayoutUtente)
{
    const struct {
        const char *docVe, *campo, *procedura;
    } casi[] = {
        {"FATTURA", "Tipo foglio stampa fatture", "Stampa_Fatture_Parametrica"},
        {"FATTURA ACCOMPAGNATORIA", "Tipo foglio stampa fatture", "Stampa_Fatture_Parametrica"},
        {"DDT", "Tipo foglio stampa DDT", "Stampa_Ddt_Parametrica"},
    };
    for (const auto &c : casi) {
        parametro(QString::fromLatin1(c.campo), u"'X'"_s);
        docprint::DocumentoInStampa d = documentoPieno(QString::fromLatin1(c.docVe));
        const QString annotazione = d.T(u"txtAnnota"_s).trimmed(), agente = d.T(u"txtRagAgente"_s).left(21);
        const QString chiusura = d.Stato.TestoLibero;
        const printer::Document &doc = stampa(std::move(d), QString::fromLatin1(c.procedura), QSizeF(210, 297));
        // The texts and the caption of the box or cell each lies in.
        auto didascaliaSopra = [&](const printer::Page &p, const QString &testo) {
            const printer::TextItem *trovato = nullptr;
            for (const printer::TextItem *t : p.texts())
                if (t->text.trimmed() == testo)
                    trovato = t;
            if (!trovato)
                return QString();
            const printer::TextItem *didascalia = nullptr;
            for (const printer::TextItem *t : p.texts())
                if (t->font.name == u"Arial"_s && t->font.size <= 6 && t->y < trovato->y && trovato->y - t->y < 5
                    && t->x <= trovato->x + 0.01 && (!didascalia || t->x > didascalia->x))
                    didascalia = t;
            return didascalia ? didascalia->text : QString();
        };
        EXPECT_EQ(didascaliaSopra(doc.pages.front(), annotazione), u"Annotazioni"_s) << c.docVe;
        EXPECT_EQ(didascaliaSopra(doc.pages.front(), agente), u"Agente"_s) << c.docVe;
        EXPECT_EQ(paginaDi(doc, chiusura), doc.pageCount()) << c.docVe;
    }
}

} // namespace

namespace {

// `quante` maturities, each with a date and an amount of its own as long as
// the schedule holds them ("28/01/25", "1.001.111,11", ...).
struct ScadenzeLunghe {
    QString testo;
    QStringList date, importi;
};
ScadenzeLunghe scadenzeLunghe(int quante)
{
    ScadenzeLunghe s;
    for (int i = 0; i < quante; ++i) {
        const QString data = u"28/%1/%2"_s.arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(25 + i / 12);
        const int migliaia = 1 + 111 * (i + 1);
        const QString importo = u"1.%1.%2,%3"_s.arg(migliaia / 1000, 3, 10, QLatin1Char('0'))
                                    .arg(migliaia % 1000, 3, 10, QLatin1Char('0'))
                                    .arg((i * 7) % 100, 2, 10, QLatin1Char('0'));
        s.testo += u"RB %1 %2"_s.arg(data, importo.leftJustified(12));
        s.date << data;
        s.importi << importo;
    }
    return s;
}

// A closing text as long as its field (255 characters).
const QString kTestoLungo = testoDiLunghezza(
    u"Merce viaggiante a rischio e pericolo del committente; pagamenti presso la sede; foro competente Milano"_s, 255);

// Every invoice layout with maturities, through its own procedure, with 13,
// 17 and 25 maturities and the longest closing text: every maturity's date
// and amount is printed whole; the form's places take the first ones, the
// further ones follow the rows after "Segue scadenze"; nothing covers
// another text or leaves the sheet the layout prints on (A4 but for the
// standard layout's 305 mm forms); the closing text stays on the sheet.
TEST_F(Sovrapposizioni, OgniScadenzaSullaCarta)
{
    const QSizeF kA4(210, 297), kModuli(215, 305);
    struct Caso {
        const char *nome, *docVe, *codice, *procedura;
        QSizeF carta;
        int sulModulo;   // the maturities the foot holds
        float origine = 0;
        const char *mezzo = "2";
    };
    const Caso casi[] = {
        {"fattura B", "FATTURA", "'B'", "Stampa_Fatture_Standard", kA4, 27},
        {"fattura E", "FATTURA", "'E'", "Stampa_Fatture_Standard", kA4, 27},
        {"nota di credito B", "NOTA CREDITO", "'B'", "Stampa_Fatture_Standard", kA4, 27},
        {"accompagnatoria B", "FATTURA ACCOMPAGNATORIA", "'B'", "Stampa_Fatture_Standard", kA4, 20},
        {"fattura P", "FATTURA", "'P'", "Stampa_Fatture_Standard", kModuli, 6},
        {"nota di credito P", "NOTA CREDITO", "'P'", "Stampa_Fatture_Standard", kModuli, 6},
        {"accompagnatoria P", "FATTURA ACCOMPAGNATORIA", "'P'", "Stampa_Fatture_Standard", kModuli, 6},
        {"accompagnatoria P, cedente", "FATTURA ACCOMPAGNATORIA", "'P'", "Stampa_Fatture_Standard", kModuli, 6, 0, "0"},
        {"FATTURA_IMM", "FATTURA", "'X'", "Stampa_Fatture_Parametrica", kA4, 16},
        {"FATTURA_ACC", "FATTURA ACCOMPAGNATORIA", "'X'", "Stampa_Fatture_Parametrica", kA4, 16},
        {"master", "FATTURA", "'M'", "Stampa_Fatture_Master", kA4, 16, 5},
        {"personalizzata", "FATTURA", "'S'", "Stampa_Fatture_Personalizzata", kA4, 22, 5},
        {"zorvel", "FATTURA", "'G'", "Stampa_Fatture_Zorvel", kA4, 18, 5},
        {"trevasco", "FATTURA", "'K'", "Stampa_Fatture_Trevasco", kA4, 12, 5},
        {"tendaggi", "FATTURA", "'T'", "Stampa_Fatture_Tendaggi", kA4, 12, 5},
        {"tendaggi, nota di credito", "NOTA CREDITO", "'T'", "Stampa_Fatture_Tendaggi", kA4, 12, 5},
    };
    for (const int quante : {13, 17, 25})
        for (const Caso &c : casi) {
            const std::string nome = std::to_string(quante) + " scadenze, " + c.nome;
            parametro(u"Tipo foglio stampa fatture"_s, QString::fromLatin1(c.codice));
            FunzioniComuni::Contesto().OrigineXStampe = c.origine;
            Copione copione;
            if (QLatin1String(c.procedura) == QLatin1String("Stampa_Fatture_Personalizzata"))
                copione.poi(pagine::allaStampante());
            docprint::DocumentoInStampa d = documentoDiProva(u"quattro aliquote"_s, QString::fromLatin1(c.docVe));
            const ScadenzeLunghe sc = scadenzeLunghe(quante);
            d.Testi[u"txtScadenze"_s] = sc.testo;
            d.Testi[u"txtCodValuta"_s].clear();
            d.Testi[u"txtFlagMezzo"_s] = QString::fromLatin1(c.mezzo);
            d.Stato.StampaControvalore = false;
            d.Stato.TestoLibero = kTestoLungo;
            const printer::Document &doc = stampa(std::move(d), QString::fromLatin1(c.procedura), c.carta);
            if (const QString cartella = qEnvironmentVariable("KN_PNG_DIR"); !cartella.isEmpty())
                for (int p = 0; p < doc.pageCount(); ++p)
                    printer::savePagePng(doc, p, cartella + u"/"_s + QString::fromStdString(nome) + u"-"_s
                                                     + QString::number(p + 1) + u".png"_s, 100);
            // Each date and amount once, whole; those that follow the rows
            // at the X of "Segue scadenze".
            std::optional<double> xSegue;
            QStringList testi;
            QVector<double> xTesti;
            for (const printer::Page &p : doc.pages)
                for (const printer::TextItem *t : p.texts()) {
                    testi << t->text.trimmed();
                    xTesti << t->x;
                    if (t->text.trimmed() == u"Segue scadenze"_s)
                        xSegue = t->x;
                }
            int seguono = 0;
            for (int n = 0; n < quante; ++n) {
                qsizetype date = 0, importi = 0;
                for (qsizetype i = 0; i < testi.size(); ++i) {
                    if (testi[i].contains(sc.date[n])) {
                        ++date;
                        if (xSegue && qAbs(xTesti[i] - *xSegue) < 0.01)
                            ++seguono;
                    }
                    importi += testi[i] == sc.importi[n];
                }
                EXPECT_EQ(date, 1) << nome << " " << sc.date[n].toStdString();
                EXPECT_EQ(importi, 1) << nome << " " << sc.importi[n].toStdString();
            }
            EXPECT_EQ(quante - seguono, std::min(quante, c.sulModulo)) << nome;
            EXPECT_EQ(xSegue.has_value(), quante > c.sulModulo) << nome;
            // The closing text, on the layouts that print it, begins on the
            // last page.
            if (QLatin1String(c.procedura) == QLatin1String("Stampa_Fatture_Standard")
                || QLatin1String(c.procedura) == QLatin1String("Stampa_Fatture_Parametrica")) {
                EXPECT_EQ(paginaDi(doc, kTestoLungo.left(20)), doc.pageCount()) << nome;
            }
            std::vector<pagine::Consentito> consentiti;
            for (const ConsentitoDalModulo &k : kConsentitiDaiModuli)
                if (QLatin1String(c.nome).startsWith(QLatin1String(k.stampa)))
                    consentiti.push_back(k.consentito);
            const QStringList difetti = pagine::Sovrapposizioni(doc, consentiti);
            EXPECT_TRUE(difetti.isEmpty()) << nome << ":\n  " << difetti.join(u"\n  "_s).toStdString();
        }
}

} // namespace

namespace {

// Every layout through its own procedure, with what the tests below need
// of it: the paper, the print origin its form wants, the row lines its
// first page holds (on plain paper fewer with the notes box, which only the
// standard invoice has), the maturities its foot holds (0: none printed) and
// whether it prints the company's closing text.
struct Layout {
    const char *nome, *docVe, *campo, *codice, *procedura;
    QSizeF carta;
    float origine;
    int righe, righeConNote, scadenzeNelPiede;
    bool chiusura;
};
const QSizeF kCartaA4(210, 297), kCartaModuli(215, 305), kCartaA5(148, 210);
const char *const kFatture = "Tipo foglio stampa fatture";
const Layout kLayout[] = {
    {"fattura B", "FATTURA", kFatture, "'B'", "Stampa_Fatture_Standard", kCartaA4, 0, 43, 39, 27, true},
    {"nota di credito B", "NOTA CREDITO", kFatture, "'B'", "Stampa_Fatture_Standard", kCartaA4, 0, 43, 39, 27, true},
    {"accompagnatoria B", "FATTURA ACCOMPAGNATORIA", kFatture, "'B'", "Stampa_Fatture_Standard", kCartaA4, 0, 30, 26, 20, true},
    {"fattura P", "FATTURA", kFatture, "'P'", "Stampa_Fatture_Standard", kCartaModuli, 0, 51, 51, 6, true},
    {"accompagnatoria P", "FATTURA ACCOMPAGNATORIA", kFatture, "'P'", "Stampa_Fatture_Standard", kCartaModuli, 0, 51, 51, 6, true},
    {"FATTURA_IMM", "FATTURA", kFatture, "'X'", "Stampa_Fatture_Parametrica", kCartaA4, 0, 26, 0, 16, true},
    {"FATTURA_ACC", "FATTURA ACCOMPAGNATORIA", kFatture, "'X'", "Stampa_Fatture_Parametrica", kCartaA4, 0, 22, 0, 16, true},
    {"master", "FATTURA", kFatture, "'M'", "Stampa_Fatture_Master", kCartaA4, 5, 14, 0, 16, false},
    {"personalizzata", "FATTURA", kFatture, "'S'", "Stampa_Fatture_Personalizzata", kCartaA4, 5, 29, 0, 22, false},
    {"bevande", "FATTURA", kFatture, "'V'", "Stampa_Fatture_Bevande", kCartaA4, 5, 33, 0, 0, true},
    {"zorvel", "FATTURA", kFatture, "'G'", "Stampa_Fatture_Zorvel", kCartaA4, 5, 36, 0, 18, false},
    {"trevasco", "FATTURA", kFatture, "'K'", "Stampa_Fatture_Trevasco", kCartaA4, 5, 28, 0, 12, false},
    {"tendaggi", "FATTURA", kFatture, "'T'", "Stampa_Fatture_Tendaggi", kCartaA4, 5, 25, 0, 12, false},
    {"ddt B", "DDT", "Tipo foglio stampa DDT", "'B'", "Stampa_Ddt_Standard", kCartaA4, 0, 43, 0, 0, true},
    {"ddt P", "DDT", "Tipo foglio stampa DDT", "'P'", "Stampa_Ddt_Standard", kCartaModuli, 0, 51, 0, 0, true},
    {"ddt A5", "DDT", "Tipo foglio stampa DDT", "'5'", "Stampa_Ddt_B5", kCartaA5, 0, 24, 0, 0, false},
    {"DDT", "DDT", "Tipo foglio stampa DDT", "'X'", "Stampa_Ddt_Parametrica", kCartaA4, 0, 28, 0, 0, true},
    {"ordine B", "ORDINE", "Tipo foglio stampa Ordini", "'B'", "Stampa_Ordini_Impegni_Standard", kCartaA4, 0, 48, 0, 0, true},
    {"impegno P", "IMPEGNO", "Tipo foglio stampa Impegni", "'P'", "Stampa_Ordini_Impegni_Standard", kCartaModuli, 0, 51, 0, 0, true},
    {"ORDINE", "ORDINE", "Tipo foglio stampa Ordini", "'X'", "Stampa_Ordini_Impegni_Parametrica", kCartaA4, 0, 28, 0, 0, true},
    {"IMPEGNO", "IMPEGNO", "Tipo foglio stampa Impegni", "'X'", "Stampa_Ordini_Impegni_Parametrica", kCartaA4, 0, 28, 0, 0, true},
    {"offerta B", "IMPEGNO", "Tipo foglio stampa Impegni", "'B'", "Stampa_Offerte_Standard", kCartaA4, 0, 48, 0, 0, false},
    {"offerta P", "IMPEGNO", "Tipo foglio stampa Impegni", "'P'", "Stampa_Offerte_Standard", kCartaModuli, 0, 51, 0, 0, false},
};

class OgniLayout : public Sovrapposizioni {
protected:
    // The layout's print of `d`: its parameter set, its print origin, the
    // destination answered where the layout asks it.
    const printer::Document &stampaCon(const Layout &l, docprint::DocumentoInStampa d)
    {
        parametro(QString::fromLatin1(l.campo), QString::fromLatin1(l.codice));
        FunzioniComuni::Contesto().OrigineXStampe = l.origine;
        Copione copione;
        if (QLatin1String(l.procedura) == QLatin1String("Stampa_Fatture_Personalizzata"))
            copione.poi(pagine::allaStampante());
        const printer::Document &doc = stampa(std::move(d), QString::fromLatin1(l.procedura), l.carta);
        if (const QString cartella = qEnvironmentVariable("KN_PAGINE_PDF"); !cartella.isEmpty())
            printer::writePdf(doc, cartella + u"/"_s + QString::fromStdString(nome_) + u".pdf"_s);
        if (const QString cartella = qEnvironmentVariable("KN_PNG_DIR"); !cartella.isEmpty())
            for (int p = 0; p < doc.pageCount(); ++p)
                printer::savePagePng(doc, p, cartella + u"/"_s + QString::fromStdString(nome_) + u"-"_s + QString::number(p + 1)
                                                 + u".png"_s, 100);
        return doc;
    }
    // The layout's own touching pairs.
    static std::vector<pagine::Consentito> consentiti(const Layout &l)
    {
        std::vector<pagine::Consentito> c;
        for (const ConsentitoDalModulo &k : kConsentitiDaiModuli)
            if (QLatin1String(k.stampa) == QLatin1String(l.nome))
                c.push_back(k.consentito);
        return c;
    }
    void senzaDifetti(const printer::Document &doc, const Layout &l)
    {
        const QStringList difetti = pagine::Sovrapposizioni(doc, consentiti(l));
        EXPECT_TRUE(difetti.isEmpty()) << nome_ << ":\n  " << difetti.join(u"\n  "_s).toStdString();
    }
    // The fullest document with `righe` rows, no second description, and
    // `scadenze` maturities.
    static docprint::DocumentoInStampa conRighe(const Layout &l, int righe, const QString &scadenze)
    {
        docprint::DocumentoInStampa d = documentoPieno(QString::fromLatin1(l.docVe));
        const docprint::RigaStampa modello = d.Righe.front();
        d.Righe.clear();
        for (int i = 1; i <= righe; ++i) {
            docprint::RigaStampa r = modello;
            r.Codice = u"RIGA%1"_s.arg(i, 3, 10, QLatin1Char('0'));
            r.Descrizione2.clear();
            d.Righe << r;
        }
        d.Testi[u"txtScadenze"_s] = scadenze;
        return d;
    }

    std::string nome_;
};

// Documents long enough to bring the last page's rows down to the foot:
// the rows a page holds (and, on the standard invoice, one or two fewer,
// with the notes box and without). The rows end above whatever the foot
// prints; the forms' last page holds fewer when the notes box (or the
// accompanying invoice's transport row) comes up into their area. Every
// row is printed, once (on the layouts that print the article's code).
TEST_F(OgniLayout, LeRigheFinoAlPiede)
{
    const QString treScadenze = u"CO 31/01/25 10.000,00   RB 28/02/25 9.177,89    RB 31/03/25 9.177,89    "_s;
    for (const Layout &l : kLayout)
        for (const bool note : {false, true}) {
            if (note && l.righeConNote == 0)
                continue;
            const int perPagina = note ? l.righeConNote : l.righe;
            for (int righe = l.righeConNote > 0 ? perPagina - 2 : perPagina; righe <= perPagina; ++righe) {
                nome_ = std::string(l.nome) + (note ? ", note, " : ", ") + std::to_string(righe) + " righe";
                docprint::DocumentoInStampa d = conRighe(l, righe, treScadenze);
                d.Stato.SpecchiettoNoteAggiuntive = note;
                const printer::Document &doc = stampaCon(l, std::move(d));
                senzaDifetti(doc, l);
                int codici = 0;
                for (const printer::Page &p : doc.pages)
                    for (const printer::TextItem *t : p.texts())
                        codici += t->text.trimmed().startsWith(u"RIGA"_s);
                if (codici > 0) {
                    EXPECT_EQ(codici, righe) << nome_;
                }
            }
        }
}

// The texts and the numbers a user types as long as their fields take:
// the document number of six digits with its series, whole and at 6 points
// or more on every page; the company's closing text of 200 and of 255
// characters on the layouts that print it, whole, each line at 6 points or
// more; nothing over another text.
TEST_F(OgniLayout, NumeriConSerieETestiDiChiusuraLunghi)
{
    for (const int lunghezza : {200, 255})
        for (const Layout &l : kLayout) {
            nome_ = std::string(l.nome) + ", chiusura di " + std::to_string(lunghezza);
            docprint::DocumentoInStampa d = documentoPieno(QString::fromLatin1(l.docVe));
            d.Righe.resize(3);
            d.Testi[u"txtNumeroDoc"_s] = u"999999"_s;
            d.Testi[u"txtSerie"_s] = u"Z"_s;
            const QString chiusura = testoDiLunghezza(
                u"Merce viaggiante a rischio e pericolo del committente; pagamenti presso la sede; foro competente Milano"_s,
                lunghezza);
            d.Stato.TestoLibero = chiusura;
            const printer::Document &doc = stampaCon(l, std::move(d));
            senzaDifetti(doc, l);
            for (int p = 0; p < doc.pageCount(); ++p) {
                int numeri = 0;
                for (const printer::TextItem *t : doc.pages[size_t(p)].texts())
                    if (t->text.trimmed() == u"999999/Z"_s) {
                        ++numeri;
                        EXPECT_GE(t->font.size, 6) << nome_;
                    }
                EXPECT_GE(numeri, 1) << nome_ << ", pagina " << p + 1;
            }
            if (!l.chiusura)
                continue;
            // Its lines: from the one that begins it, the texts of the text
            // one under the other at the same X.
            const printer::TextItem *prima = nullptr;
            for (const printer::TextItem *t : doc.pages.back().texts())
                if (!prima && t->text.startsWith(chiusura.left(20)))
                    prima = t;
            ASSERT_NE(prima, nullptr) << nome_;
            QStringList righe;
            for (const printer::TextItem *t : doc.pages.back().texts()) {
                const QString testo = t->text.trimmed();
                if (qAbs(t->x - prima->x) > 0.01 || t->y < prima->y || t->y > prima->y + 30 || testo.isEmpty()
                    || !chiusura.contains(testo))
                    continue;
                righe << testo;
                EXPECT_GE(t->font.size, 6) << nome_ << ": " << testo.toStdString();
            }
            EXPECT_EQ(righe.join(u' '), chiusura) << nome_;
        }
}

// The maturities the foot has no place for follow the rows after their
// heading "Segue scadenze": with the rows that bring the heading to a
// page's last line (and to the line before it), the heading goes to the
// page of its first maturity.
TEST_F(OgniLayout, SegueScadenzeConLaSuaPrimaScadenza)
{
    const ScadenzeLunghe sc = scadenzeLunghe(40);
    for (const Layout &l : kLayout) {
        if (l.scadenzeNelPiede == 0)
            continue;
        for (const bool note : {false, true}) {
            if (note && l.righeConNote == 0)
                continue;
            const int perPagina = note ? l.righeConNote : l.righe;
            for (int righe : {perPagina - 1, perPagina - 2}) {
                nome_ = std::string(l.nome) + (note ? ", note, " : ", ") + std::to_string(righe) + " righe e 40 scadenze";
                docprint::DocumentoInStampa d = conRighe(l, righe, sc.testo);
                d.Stato.SpecchiettoNoteAggiuntive = note;
                d.Testi[u"txtCodValuta"_s].clear();
                d.Stato.StampaControvalore = false;
                const printer::Document &doc = stampaCon(l, std::move(d));
                const int segue = paginaDi(doc, u"Segue scadenze"_s);
                ASSERT_GT(segue, 0) << nome_;
                EXPECT_EQ(paginaDi(doc, sc.date[l.scadenzeNelPiede]), segue) << nome_;
                senzaDifetti(doc, l);
            }
        }
    }
}

// The largest values a document takes: rows of 10.000.000 at 9,99 and of
// 1 at 99.999.999,99, each for 99.999.999,99, with the discounts 12,5+7,5;
// every expense, total, VAT line and maturity as long as it gets within a
// total of 99.999.999,99; packages, weights and volume of 10.000.000; the
// chain 12,5+7,5+2,5. Each layout prints every figure at 6 points or more:
// the smallest size it uses is in the table.
TEST_F(OgniLayout, OgniCifraA6PuntiOPiu)
{
    const std::map<std::string, float> kPiuPiccola = {
        {"fattura B", 6},      {"nota di credito B", 6}, {"accompagnatoria B", 6}, {"fattura P", 6}, {"accompagnatoria P", 6},
        {"FATTURA_IMM", 6},    {"FATTURA_ACC", 6},       {"master", 6},            {"personalizzata", 6}, {"bevande", 6},
        {"zorvel", 6},         {"trevasco", 6},          {"tendaggi", 6},          {"ddt B", 7},     {"ddt P", 7},
        {"ddt A5", 6},         {"DDT", 7},               {"ordine B", 7},          {"impegno P", 7}, {"ORDINE", 7},
        {"IMPEGNO", 7},        {"offerta B", 8},         {"offerta P", 8},
    };
    for (const Layout &l : kLayout) {
        nome_ = std::string(l.nome) + ", valori massimi";
        docprint::DocumentoInStampa d = documentoPieno(QString::fromLatin1(l.docVe));
        d.Righe.resize(6);
        for (qsizetype i = 0; i < d.Righe.size(); ++i) {
            docprint::RigaStampa &r = d.Righe[i];
            r.CodiceIva = i % 2 ? u"010"_s : u"022"_s;
            r.Quantita = i % 2 ? u"1"_s : u"10000000"_s;
            r.Prezzo = i % 2 ? u"99999999,99"_s : u"9,99"_s;
            r.Importo = u"99999999,99"_s;
            r.Sconto1 = u"12,5"_s;
            r.Sconto2 = u"7,5"_s;
            r.Colli = u"9999"_s;
            r.Descrizione2.clear();
        }
        QHash<QString, QString> &t = d.Testi;
        t[u"txtCodValuta"_s].clear();
        t[u"txtScontoCliente"_s] = u"12,5"_s;
        t[u"txtScontoCliente2"_s] = u"7,5"_s;
        t[u"txtScontoPagamento"_s] = u"2,5"_s;
        for (const char *campo : {"txtSpeseDiTrasporto", "txtSpeseAccessorie", "txtSpeseDiIncasso", "txtSpeseVarie", "txtOmaggi",
                                  "txtAcconto", "txtTotaleDocumento", "txtTotaleDaPagare"})
            t[QString::fromLatin1(campo)] = u"99.999.999,99"_s;
        t[u"txtBolli"_s] = u"9.999.999,99"_s;
        for (const char *campo : {"txtNumColli", "txtPesoLordo", "txtPesoNetto", "txtVolume"})
            t[QString::fromLatin1(campo)] = u"10000000"_s;
        QString scadenze;
        for (int i = 0; i < 12; ++i)
            scadenze += u"RB %1/03/25 9.999.999,99"_s.arg(10 + i);
        t[u"txtScadenze"_s] = scadenze;
        // Five VAT lines of 17.999.999,99 (a share of 10.000.000,00), the
        // taxed ones with a tax of 17.999.999,99: with the stamp duty, a
        // taxable total of 99.999.999,94.
        auto &iva = d.Stato.TabellaIvaDocumento;
        for (int k = 1; k <= 5; ++k) {
            iva(k, 2) = 10000000;
            iva(k, 7) = 7999999.99;
            iva(k, 3) = 17999999.99;
            iva(k, 5) = iva(k, 4) != 0 ? 17999999.99 : 0;
        }
        d.Stato.TotaleMerce = 99999999.99;
        d.Stato.TotaleImponibile = 99999999.99;
        d.Stato.StampaControvalore = false;
        const printer::Document &doc = stampaCon(l, std::move(d));
        senzaDifetti(doc, l);
        // The figures: amounts, quantities, discount chains, dates, codes of
        // digits.
        static const QRegularExpression cifra(u"^[-+.,/ 0-9]*[0-9][-+.,/ 0-9]*$"_s);
        float minima = 100;
        QString quale;
        for (const printer::Page &p : doc.pages)
            for (const printer::TextItem *ti : p.texts())
                if (cifra.match(ti->text).hasMatch() && ti->font.size < minima) {
                    minima = ti->font.size;
                    quale = ti->text.trimmed();
                }
        EXPECT_GE(minima, 6) << nome_ << ": " << quale.toStdString();
        EXPECT_EQ(minima, kPiuPiccola.at(l.nome)) << nome_ << ": " << quale.toStdString();
    }
    // A row's parcels beyond what their column holds at 6 points (ten
    // million) whole, smaller: never their first four digits, another number.
    for (const Layout &l : kLayout) {
        if (QLatin1String(l.nome) != QLatin1String("DDT"))
            continue;
        docprint::DocumentoInStampa d = documentoPieno(QString::fromLatin1(l.docVe));
        d.Righe.resize(1);
        d.Righe[0].Colli = u"10000000"_s;
        const printer::Document &doc = stampaCon(l, std::move(d));
        EXPECT_EQ(pagine::DoveIntera(doc, u"10000000"_s).size(), 1);
    }
}

// A row's two discounts of two decimals, longer than the nine columns of the
// standard layouts: the chain whole, smaller before the amount's rule, over
// nothing; never its first nine characters, another discount. (The other
// layouts print one decimal, or the first discount, or none.)
TEST_F(OgniLayout, CatenaDiScontiIntera)
{
    const std::set<std::string> comeScritta = {"fattura B", "nota di credito B", "accompagnatoria B", "fattura P",
                                               "accompagnatoria P", "FATTURA_IMM", "FATTURA_ACC", "ddt B", "ddt P", "DDT",
                                               "ordine B", "impegno P", "ORDINE", "IMPEGNO"};
    for (const Layout &l : kLayout) {
        if (!comeScritta.contains(l.nome))
            continue;
        nome_ = std::string(l.nome) + ", sconti 33,33+12,75";
        docprint::DocumentoInStampa d = documentoPieno(QString::fromLatin1(l.docVe));
        d.Righe.resize(1);
        d.Righe[0].Sconto1 = u"33,33"_s;
        d.Righe[0].Sconto2 = u"12,75"_s;
        const printer::Document &doc = stampaCon(l, std::move(d));
        EXPECT_EQ(pagine::DoveIntera(doc, u"33,33+12,75"_s).size(), 1) << nome_;
        senzaDifetti(doc, l);
    }
}

} // namespace
