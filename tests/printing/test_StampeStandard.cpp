// The five standard layouts the prototype ships: their preview in the
// designer and a two-page document filled through each, as recorded pages
// against the golden files, every text inside the paper.
#include "frmStampeParametriche.h"
#include "parametriche.h"

using namespace modStampeParametriche;

namespace {

// Values as the document prints give them, at the widths they give them.
QString esempio(const QString &nome, const QString &stampa)
{
    // Built once, at the first call, and consulted last, after the names whose value depends on
    // the layout and the numbered ones. The blanks inside the quotes are part of the value handed
    // to the layout, so trimming them can change the recorded pages.
    static const QHash<QString, QString> valori = {
        {"RagioneSocialeAzienda", "DIMOSTRATIVA S.R.L."},
        {"RappresentanteAzienda", "Mario Rossi"},
        {"IndirizzoAzienda", "Via Roma, 10"},
        {"LocalitàAzienda", "20121 - Milano (MI)"},
        {"PartitaIvaAzienda", "01234567890"},
        {"CodiceFiscaleAzienda", "01234567890"},
        {"TelefonoAzienda", "02 12345678"},
        {"FaxAzienda", "02 87654321"},
        {"NoteAzienda", "Capitale sociale 10.000,00 i.v."},
        {"CodiceCliente", "000123"},
        {"RagioneSociale", "FERRAMENTA BIANCHI DI BIANCHI GIUSEPPE &"},
        {"RagioneSociale2", "FIGLI S.N.C."},
        {"IndirizzoCliente", "Via Giuseppe Garibaldi, 125"},
        {"LocalitàCliente", "25121 - Brescia(BS)"},
        {"DescrizioneRecapito", "Amministrazione"},
        {"IndirizzoRecapito", "Piazza della Loggia, 1"},
        {"LocalitàRecapito", "25121 - Brescia (BS)"},
        {"DescrizioneDestinazione", "MAGAZZINO DI REZZATO"},
        {"IndirizzoDestinazione", "Via dell'Industria, 7"},
        {"LocalitàDestinazione", "25086 - Rezzato (BS)"},
        {"CausaleTrasporto", "VEN Vendita"},
        {"PartitaIvaCliente", "09876543210"},
        {"CodiceFiscaleCliente", "BNCGPP60A01B157X"},
        {"NumeroDocumento", "1234/A"},
        {"DataDocumento", "31/01/2025"},
        {"CodicePagamento", "RB60"},
        {"DesPagamento", "Ricevuta bancaria 60 gg d.f.f.m."},
        {"Pagamento", "RB60 Ricevuta bancaria 60 gg d.f.f.m."},
        {"DesMezzo", "Vettore"},
        {"Riferimento", "Vs. ordine n. 45 del 20/01/2025"},
        {"Annotazioni", "Consegna al mattino"},
        {"Valuta", "EUR Euro"},
        {"Banca", "03069/11101 INTESA SANPAOLO/FILIALE DI BRESCIA CENTRO"},
        {"Codice BIC clifor", "BCITITMM"},
        {"CodAgente", "001"},
        {"RagAgente", "VERDI LUIGI AGENTE DI"},
        {"NumeroDDT", "56/A"},
        {"DataDDT", "28/01/2025"},
        {"Porto", " 1 Franco               "},
        {"AspettoBeni", " 2 Scatole             "},
        {"TotaleColli", "      12,000"},
        {"TotalePesoLordo", "     152,500"},
        {"TotalePesoNetto", "     140,000"},
        {"TotaleVolume", "       1,250"},
        {"TotaleMerce", "   12.345,67"},
        {"NettoMerce", "   11.728,39"},
        {"TotaleDocumento", "   14.308,64"},
        {"Omaggi", "      0,00"},
        {"Acconto", "    500,00"},
        {"TotalePagare", "   13.808,64"},
        {"ScontiCliPag", "10+5+2"},
        {"SpeseTrasporto", "        25,00"},
        {"SpeseAccessorie", "       10,00"},
        {"SpeseIncasso", "         3,00"},
        {"SpeseVarie", "        38,00"},
        {"Bolli", "      2,00"},
        {"TotaleImponibile", "11.766,39"},
        {"TotaleImposta", "  2.542,25"},
        {"DatiEsenzione", "Dich. d'intento n. 12 del 10/01/2025"},
        {"OraRif", "     09.30"},
        {"DataRif", "          31/01/2025"},
        {"OraRifVettore", "     10.15"},
        {"DataRifVettore", "          31/01/2025"},
        {"CodiceVettore", "000045"},
        {"RagVettore", "TRASPORTI VELOCI S.R.L."},
        {"IndVettore", "Via dei Trasporti, 3"},
        {"LocVettore", "24100BergamoBG"},
        {"TestoLibero", "Contributo ambientale CONAI assolto ove dovuto."},
        {"TotaleQuantità", "300,000"},
    };
    // The title depends on the layout being filled, so it cannot live in the table above. A layout
    // not named here falls to the last branch, "Fattura immediata".
    if (nome == QLatin1String("TipoDocumento"))
        return stampa == QLatin1String("ORDINE")        ? QStringLiteral("Ordine a fornitore")
               : stampa == QLatin1String("IMPEGNO")     ? QStringLiteral("Impegno da cliente")
               : stampa == QLatin1String("FATTURA_ACC") ? QStringLiteral("Fattura accompagnatoria")
                                                        : QStringLiteral("Fattura immediata");
    if (nome == QLatin1String("Mezzo"))
        return stampa == QLatin1String("DDT") ? QStringLiteral("Consegna o inizio trasporto a mezzo Vettore") : QStringLiteral("Vettore");
    // The numbered VAT lines and maturities.
    static const QRegularExpression numerata(QStringLiteral("^(CIva|SpeseIva|ImponIva|PercIva|ImpostaIva|DataScad|ImpScad)(\\d+)$"));
    // The pattern is anchored at both ends and wants at least one digit, so "TotaleImposta" or a
    // bare "CIva" does not match and goes on to the table.
    const auto m = numerata.match(nome);
    if (m.hasMatch()) {
        const QString n = m.captured(2), v = m.captured(1);
        // The code is built from the line number: CIva3 gives "0" followed by 20 + 3, so "023",
        // and the VAT lines of one document carry different codes.
        if (v == QLatin1String("CIva")) return QStringLiteral("0") + QString::number(20 + n.toInt());
        if (v == QLatin1String("SpeseIva")) return QStringLiteral("    5,00");
        if (v == QLatin1String("ImponIva")) return QStringLiteral("    1.961,07");
        // The third VAT line has a long description in place of a rate, so the layouts are also
        // tried with a text much wider than "22,00" in that column.
        if (v == QLatin1String("PercIva")) return n == QLatin1String("3") ? QStringLiteral("Non imponibile art. 8 lett. c) DPR 633/72")
                                                                           : QStringLiteral("       22,00");
        if (v == QLatin1String("ImpostaIva")) return QStringLiteral("      431,44");
        // The day moves with the number: DataScad1 gives "RB al 11/03/25" and DataScad12 gives "RB
        // al 22/03/25", so the maturities can be told apart on the page.
        if (v == QLatin1String("DataScad")) return QStringLiteral("RB al %1/03/25").arg(n.toInt() + 10);
        // Of the names the pattern accepts only ImpScad is left here. A new prefix added to the
        // pattern needs its own line above, or it gets this amount.
        return QStringLiteral("2.384,77");
    }
    // A name the table does not hold gives an empty string, so a catalogue variable without a
    // sample is passed on with an empty value and no error.
    return valori.value(nome);
}

bool variabileDiCorpo(const QString &nome)
{
    // The list serves twice: it is the expected value of each placed field's CampoCorpo flag, and
    // it keeps these names out of the header and the foot when a document is filled. A new body
    // variable has to be added here for both.
    static const QStringList corpo = {"CodiceArticolo", "Descrizione", "UM", "Quantità", "Colli", "Lotto", "Contropartita",
                                      "PrezzoUnitario", "ScontiArticolo", "Civa", "Importo", "Descrizione2", "Descrizione1e2",
                                      "CodiceRiordino", "DataEvasione"};
    return corpo.contains(nome);
}

bool variabileDiTestata(const QString &nome)
{
    // The header is found by exclusion. This list holds the foot variables without a number, and a
    // name that is in no list, NumeroPagina for example, counts as a header variable.
    static const QStringList piede = {"Porto", "AspettoBeni", "TotaleColli", "TotalePesoLordo", "TotalePesoNetto",
                                      "TotaleVolume", "TotaleMerce", "NettoMerce", "TotaleDocumento", "Omaggi", "Acconto",
                                      "TotalePagare", "OraRif", "CodiceVettore", "RagVettore", "IndVettore", "LocVettore",
                                      "OraRifVettore", "DataRif", "DataRifVettore", "Mezzo", "TestoLibero", "ScontiCliPag",
                                      "SpeseTrasporto", "SpeseAccessorie", "SpeseIncasso", "DatiEsenzione", "TotaleImponibile",
                                      "TotaleImposta", "SpeseVarie", "Bolli", "TotaleQuantità", "DesMezzo"};
    // The same prefixes as in esempio(), here without captures since only the match matters. The
    // two patterns must change together, or a numbered variable would land in the header.
    static const QRegularExpression numerata(QStringLiteral("^(CIva|SpeseIva|ImponIva|PercIva|ImpostaIva|DataScad|ImpScad)\\d+$"));
    // TestoSegue is turned away here and again where the foot is filled, so the filled documents
    // give it no value from either side.
    return !variabileDiCorpo(nome) && !piede.contains(nome) && !numerata.match(nome).hasMatch() && nome != QLatin1String("TestoSegue");
}

// The body of the fixture document: 30 articles, the fifth with a second
// description on a line of its own.
QVector<ValoriVariabili> righe()
{
    // The result has 31 entries: the 30 articles plus the continuation line that follows the
    // fifth.
    QVector<ValoriVariabili> r;
    for (int i = 1; i <= 30; ++i) {
        // The article number is padded with zeros to nine digits, so i = 7 gives "ART-000000007":
        // codes have one width whatever the row.
        r << ValoriVariabili{
            {"CodiceArticolo", QStringLiteral("ART-%1").arg(i, 9, 10, QLatin1Char('0'))},
            {"Descrizione", QStringLiteral("Vite autofilettante inox %1x40").arg(i)},
            {"UM", "PZ"},
            {"Quantità", "        10,000"},
            {"Colli", "   2"},
            {"PrezzoUnitario", "       125,50"},
            {"ScontiArticolo", "10+5     "},
            {"Civa", "022"},
            {"Importo", "       1.067,00"},
            {"DataEvasione", "15/02/2025"},
            {"Lotto", QStringLiteral("L%1").arg(i)},
            {"Contropartita", "0401001"},
            {"CodiceRiordino", "F-778"},
        };
        // The continuation line carries a description and nothing else, so the columns beside it
        // have no value to print. It comes right after its article because the order of the vector
        // is the order of the rows.
        if (i == 5)
            r << ValoriVariabili{{"Descrizione", "testa svasata, confezione 100"}};
    }
    return r;
}

} // namespace

class StampeStandard : public AmbienteParametriche {
protected:
    // Reads the variable names on offer for one kind of print from the company database. A kind
    // without rows gives an empty list, which makes the membership checks that use it fail.
    static QStringList catalogo(int tipo)
    {
        QStringList nomi;
        // The kind is bound to the question mark as a parameter, and a snapshot is enough because
        // the rows are only read.
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT [NomeCampo] FROM [Stampe parametriche campi disponibili] WHERE [TipoStampa] = ?"),
            dao::dbOpenSnapshot, 0, {tipo});
        for (; !rs.Eof(); rs.MoveNext())
            nomi << rs(QStringLiteral("NomeCampo")).Value().toString();
        rs.Close();
        return nomi;
    }
};

TEST_F(StampeStandard, EveryPlacedVariableIsInItsKindsCatalogue)
{
    for (const QString &nome : NomiRiservati()) {
        const StampaParametrica s(nome);
        // The checks below read the layout's measures and fields, so a layout that is not found
        // ends the test here.
        ASSERT_TRUE(s.Esiste()) << nome.toStdString();
        // The measures are in centimetres: 29.7 by 21 is an upright A4.
        EXPECT_DOUBLE_EQ(s.AltezzaPagina, 29.7);
        EXPECT_DOUBLE_EQ(s.LarghezzaPagina, 21);
        const QStringList nomi = catalogo(s.TipoStampa);
        for (const Collocazione &c : s.Campi()) {
            EXPECT_TRUE(nomi.contains(c.Campo.NomeCampo)) << nome.toStdString() << ": " << c.Campo.NomeCampo.toStdString();
            // Compared as equality, so both mistakes show: a body variable placed as a fixed field
            // and a header or foot variable placed in the body.
            EXPECT_EQ(c.CampoCorpo, variabileDiCorpo(c.Campo.NomeCampo)) << c.Campo.NomeCampo.toStdString();
        }
    }
    EXPECT_EQ(StampaParametrica(QStringLiteral("DDT")).TipoStampa, 0);
    EXPECT_EQ(StampaParametrica(QStringLiteral("FATTURA_ACC")).TipoStampa, 1);
    EXPECT_EQ(StampaParametrica(QStringLiteral("IMPEGNO")).TipoStampa, 2);
    // Spot checks on the numbered names of kind 1, among them the sixth VAT code and the twelfth
    // maturity, plus TestoSegue, whose value the filling test leaves out.
    for (const char *n : {"CIva6", "SpeseIva1", "DataScad12", "ImpScad12", "TestoSegue"})
        EXPECT_TRUE(catalogo(1).contains(QString::fromLatin1(n))) << n;
    EXPECT_TRUE(catalogo(2).contains(QStringLiteral("CodiceRiordino")));
    EXPECT_TRUE(catalogo(0).contains(QStringLiteral("CausaleTrasporto")));
}

TEST_F(StampeStandard, ThePreviewOfEachStandardLayout)
{
    // One form serves the whole loop: it is loaded once and switched from layout to layout, so
    // something left over from the previous preview would show up as a difference from the golden
    // file.
    frmStampeParametriche f;
    f.Load();
    for (const QString &nome : NomiRiservati()) {
        f.ImpostaStampaCorrente(nome);
        // The golden file's name is the layout's name in lower case: DDT is compared with
        // golden/anteprima-ddt.txt.
        EXPECT_TRUE(pagine::UgualeAlGolden(f.DocumentoAnteprima(), QStringLiteral("golden/anteprima-") + nome.toLower() + QStringLiteral(".txt")));
        EXPECT_EQ(pagine::TestiFuoriCarta(f.DocumentoAnteprima()), QStringList()) << nome.toStdString();
    }
    f.Unload();
}

TEST_F(StampeStandard, EachStandardLayoutFilledWithADocument)
{
    for (const QString &nome : NomiRiservati()) {
        const StampaParametrica layout(nome);
        // The names come from the catalogue of the layout's kind, not from the fields placed on
        // it, so values are also supplied for variables the layout may not use.
        const QStringList nomi = catalogo(layout.TipoStampa);
        DatiDocumento dati;
        // The header is a function of the page number, so NumeroPagina can differ between the
        // pages. It captures nomi and nome by reference, which holds because Compila() runs before
        // this turn of the loop ends.
        dati.Testata = [&](int pagina) {
            ValoriVariabili v;
            for (const QString &n : nomi)
                if (variabileDiTestata(n))
                    v << ValoreVariabile{n, n == QLatin1String("NumeroPagina") ? QString::number(pagina) : esempio(n, nome)};
            return v;
        };
        dati.Righe = righe();
        // What is neither header nor body goes to the foot: the names of the foot list and the
        // numbered VAT lines and maturities.
        for (const QString &n : nomi)
            if (!variabileDiTestata(n) && !variabileDiCorpo(n) && n != QLatin1String("TestoSegue"))
                dati.Piede << ValoreVariabile{n, esempio(n, nome)};
        clsTiplex stampa;
        // Compila() returns the number of pages. The 31 rows are meant to spill onto a second one,
        // so the page change is part of what the golden files record.
        EXPECT_EQ(layout.Compila(stampa, dati), 2) << nome.toStdString();
        EXPECT_TRUE(pagine::UgualeAlGolden(stampa.Documento(), QStringLiteral("golden/") + nome.toLower() + QStringLiteral(".txt")));
        EXPECT_EQ(pagine::TestiFuoriCarta(stampa.Documento()), QStringList()) << nome.toStdString();
    }
}
