// The standard invoice and the user-defined one: recorded pages against the
// golden files, texts inside the paper and between their column lines, page
// breaks, and the texts the layouts share (VAT summary, discounts,
// counter-value, maturities).
#include "Contesto.h"
#include "fixture.h"

namespace {

using namespace Qt::Literals::StringLiterals;

class Standard : public StampaFatture {
protected:
    // The document printed as the batch prints it, into a job of the test.
    // Pre-printed forms are longer than A4 (the page check asks 30.46 cm).
    const printer::Document &stampa(const docprint::DocumentoInStampa &doc, const QString &procedura = u"Stampa_Fatture_Standard"_s,
                                    bool moduli = false)
    {
        f.doc = doc;
        f.doc.Stato.NoPrompt = true;
        t = std::make_unique<clsTiplex>();
        if (moduli)
            t->Superficie().setPaperSize(QSizeF(215, 305));
        EXPECT_EQ(docprint::StampaProcedura(procedura, f, t.get()), docprint::Esito::Stampato);
        return t->Documento();
    }
    static const printer::TextItem *testoA(const printer::Document &d, double x, double y)
    {
        for (const printer::Item &i : d.pages[0].items)
            if (const auto *ti = std::get_if<printer::TextItem>(&i); ti && qAbs(ti->x - x) < 0.01 && qAbs(ti->y - y) < 0.01)
                return ti;
        return nullptr;
    }

    FinestraFinta f;
    std::unique_ptr<clsTiplex> t;
};

docprint::DocumentoInStampa conNote(docprint::DocumentoInStampa d)
{
    d.Stato.SpecchiettoNoteAggiuntive = true;
    d.Stato.NoteAggiuntive = u"Merce viaggiante a rischio e pericolo del committente"_s;
    d.Stato.FontNameNoteAggiuntive = u"Arial"_s;
    d.Stato.FontSizeNoteAggiuntive = 8;
    d.Stato.StampaControvalore = true;
    return d;
}

TEST_F(Standard, PagineComeAttese)
{
    struct Caso {
        const char *golden, *docVe, *foglio, *procedura;
        bool note;
    };
    const Caso casi[] = {
        {"golden/fattura_B_note.txt", "FATTURA", "'B'", "Stampa_Fatture_Standard", true},
        {"golden/accompagnatoria_B.txt", "FATTURA ACCOMPAGNATORIA", "'B'", "Stampa_Fatture_Standard", false},
        {"golden/notacredito_B.txt", "NOTA CREDITO", "'B'", "Stampa_Fatture_Standard", false},
        {"golden/fattura_P.txt", "FATTURA", "'P'", "Stampa_Fatture_Standard", false},
        {"golden/FATTURA_IMM.txt", "FATTURA", "'X'", "Stampa_Fatture_Parametrica", false},
        {"golden/FATTURA_ACC.txt", "FATTURA ACCOMPAGNATORIA", "'X'", "Stampa_Fatture_Parametrica", false},
    };
    parametro(u"Stampare intestazione ditta"_s, u"1"_s);
    for (const Caso &c : casi) {
        parametro(u"Tipo foglio stampa fatture"_s, QString::fromLatin1(c.foglio));
        // The last line of page 1 has a second description that goes to page 2.
        const bool acc = QString::fromLatin1(c.docVe) == u"FATTURA ACCOMPAGNATORIA"_s;
        const int perPagina = QLatin1String(c.foglio) == QLatin1String("'P'") ? 51 : acc ? 30 : c.note ? 39 : 43;
        docprint::DocumentoInStampa d = fatturaDiProva(QString::fromLatin1(c.docVe), perPagina + 2, perPagina);
        d.Testi[u"txtCodiceIvaCliente"_s] = u"008"_s;
        d.Stato.TabellaIvaDocumento(3, 1) = 15;   // a zero-rate code without exemption flags
        d.Stato.TabellaIvaDocumento(3, 7) = 5;
        const printer::Document &doc = stampa(c.note ? conNote(d) : d, QString::fromLatin1(c.procedura),
                                              QLatin1String(c.foglio) == QLatin1String("'P'"));
        EXPECT_EQ(doc.pageCount(), 2) << c.golden;
        EXPECT_TRUE(pagine::UgualeAlGolden(doc, QString::fromLatin1(c.golden)));
        EXPECT_EQ(pagine::TestiFuoriCarta(doc), QStringList()) << c.golden;
    }
}

TEST_F(Standard, SecondaDescrizioneRiportataDopoIlSalto)
{
    const printer::Document &doc = stampa(fatturaDiProva(u"FATTURA"_s, 45, 43));
    EXPECT_EQ(paginaDi(doc, u"Articolo di prova numero 43"_s), 1);
    EXPECT_EQ(paginaDi(doc, u"Seconda descrizione riportata"_s), 2);
    EXPECT_EQ(paginaDi(doc, u" Segue --->"_s), 1);
}

TEST_F(Standard, SaltoPaginaPerFoglioENote)
{
    struct Caso {
        const char *foglio, *docVe;
        bool note;
        int primaDellaSeconda;
    };
    const Caso casi[] = {
        {"'B'", "FATTURA", true, 40},  {"'B'", "NOTA CREDITO", false, 44},
        {"'P'", "FATTURA", false, 52}, {"'B'", "FATTURA ACCOMPAGNATORIA", true, 27},
        {"'B'", "FATTURA ACCOMPAGNATORIA", false, 31}, {"'E'", "FATTURA", false, 44},
        // On the forms the notes box and the accompanying invoice's transport
        // row take the last page's lowest lines: the rows that would end
        // there go to a page of their own.
        {"'P'", "FATTURA", true, 49}, {"'P'", "FATTURA ACCOMPAGNATORIA", false, 51},
    };
    for (const Caso &c : casi) {
        parametro(u"Tipo foglio stampa fatture"_s, QString::fromLatin1(c.foglio));
        docprint::DocumentoInStampa d = fatturaDiProva(QString::fromLatin1(c.docVe), c.primaDellaSeconda, 0);
        const printer::Document &doc = stampa(c.note ? conNote(d) : d, u"Stampa_Fatture_Standard"_s,
                                              QLatin1String(c.foglio) == QLatin1String("'P'"));
        const QString ultima = u"Articolo di prova numero %1"_s.arg(c.primaDellaSeconda);
        const QString penultima = u"Articolo di prova numero %1"_s.arg(c.primaDellaSeconda - 1);
        EXPECT_EQ(paginaDi(doc, penultima), 1) << c.foglio << c.docVe;
        EXPECT_EQ(paginaDi(doc, ultima), 2) << c.foglio << c.docVe;
        EXPECT_EQ(doc.pageCount(), 2);
    }
}

TEST_F(Standard, ColonneDelleRigheNelleLoroLinee)
{
    parametro(u"Tipo foglio stampa fatture"_s, u"'B'"_s);
    docprint::DocumentoInStampa d = fatturaDiProva(u"FATTURA"_s, 0);
    d.Righe << riga(u"ABCDEFGHIJKLM"_s, u"Descrizione lunga trenta caratt"_s.left(30), u"9999"_s, u"9999999,999"_s,
                    u"022"_s, u"999999999,99"_s);
    const printer::Document &doc = stampa(d);
    // Each text between the lines of its column, ending where its columns
    // end: the price and the amount, longer than the room right of their
    // lines at 127 and 170, set smaller.
    const struct { double linea, fine; } colonne[] = {{10, 35.8}, {36, 94.2}, {127, 150.8}, {170, 192.6}};
    for (const auto &c : colonne) {
        const printer::TextItem *ti = nullptr;
        for (const printer::TextItem *t : doc.pages[0].texts())
            if (qAbs(t->y - 83) < 1 && t->x > c.linea && t->x < c.fine - 5)
                ti = t;
        ASSERT_NE(ti, nullptr) << c.linea;
        const QRectF r = printer::itemBounds(printer::Item(*ti));
        EXPECT_NEAR(r.right(), c.fine, 0.1) << ti->text.toStdString();
        EXPECT_GT(r.left(), c.linea) << ti->text.toStdString();
    }
}

TEST_F(Standard, RiepilogoIva)
{
    struct Linea { docprint::RigaIva::Tipo tipo; const char *codice; double base; };
    struct Caso {
        const char *nome;
        QVector<std::array<double, 3>> codici;   // code, taxable, rate
        const char *bolli;
        QVector<Linea> attese;
    };
    using T = docprint::RigaIva;
    const Caso casi[] = {
        {"imponibile", {{22, 100, 22}}, "0", {{T::Imponibile, "022", 100}}},
        {"fatture esenti con bolli", {{40, 100, 0}}, "2,00", {{T::FattureEsenti, "040", 102}}},
        {"art. 8 e altre", {{8, 100, 0}, {41, 50, 0}}, "", {{T::Articolo8, "008", 100}, {T::AltreEsenzioni, "041", 50}}},
        {"senza flag", {{15, 30, 0}, {22, 100, 22}}, "0", {{T::AltreEsenzioni, "015", 30}, {T::Imponibile, "022", 100}}},
        {"bollo 015", {{22, 100, 22}}, "2", {{T::Imponibile, "022", 100}, {T::Bollo, "015", 2}}},
        {"numerate 1-3", {{22, 100, 22}, {8, 40, 0}}, "2", {{T::Imponibile, "022", 100}, {T::Articolo8, "008", 40}, {T::Bollo, "015", 2}}},
        {"omaggio 808", {{808, 10, 0}}, "x", {{T::Articolo8, "808", 10}}},
        // The stamp duty once, on the first exempt-invoice line.
        {"due codici di fatture esenti con bolli", {{40, 100, 0}, {840, 50, 0}}, "2", {{T::FattureEsenti, "040", 102}, {T::FattureEsenti, "840", 50}}},
    };
    for (const Caso &c : casi) {
        docprint::DocumentoInStampa d;
        for (int i = 0; i < c.codici.size(); ++i) {
            d.Stato.TabellaIvaDocumento(i + 1, 1) = c.codici[i][0];
            d.Stato.TabellaIvaDocumento(i + 1, 7) = c.codici[i][1];
            d.Stato.TabellaIvaDocumento(i + 1, 4) = c.codici[i][2];
            d.Stato.TabellaIvaDocumento(i + 1, 5) = c.codici[i][1] * c.codici[i][2] / 100;
        }
        d.Testi[u"txtBolli"_s] = QString::fromLatin1(c.bolli);
        const docprint::RiepilogoIva r = docprint::Riepilogo(d);
        ASSERT_EQ(r.Righe.size(), c.attese.size()) << c.nome;
        for (int i = 0; i < r.Righe.size(); ++i) {
            EXPECT_EQ(r.Righe[i].tipo, c.attese[i].tipo) << c.nome << " " << i;
            EXPECT_EQ(r.Righe[i].Codice, QString::fromLatin1(c.attese[i].codice)) << c.nome << " " << i;
            EXPECT_DOUBLE_EQ(r.Righe[i].Base, c.attese[i].base) << c.nome << " " << i;
        }
    }
    QString codice = u"122"_s;
    EXPECT_EQ(docprint::Verifica_esenzioni_iva(codice).FlagArticolo8, u"0"_s);
    EXPECT_EQ(codice, u"022"_s);
    codice = u"918"_s;
    EXPECT_EQ(docprint::Verifica_esenzioni_iva(codice).FlagArticolo8, u"1"_s);
}

// The exemption flags a document prints by, recorded with its figures: an
// invoice of 008 (art. 8) and 040 (exempt invoices) with 2,00 of stamps for
// a customer of VAT code 008 records "010" and "100" for its two lines and
// the customer's code with its art. 8 flag. "Codici Iva" then gives 008 the
// exempt invoices' flag (taking its art. 8) and takes it from 040: without
// the record the stamps move onto 008, 040 turns to "other exemptions" and
// the declaration of intent goes; with it the summary and the declaration
// print as issued. A code the record does not hold, and a customer's code
// other than the one recorded, print by today's flags. A text that is no
// such record records nothing.
TEST_F(Standard, TheExemptionFlagsRecordedWithTheFiguresKeepThePageAsIssued)
{
    using T = docprint::RigaIva;
    FunzioniComuni::TabellaIvaDocumento tab;
    const double linee[][2] = {{8, 100}, {40, 50}};   // code, taxable at rate 0
    for (int i = 0; i < 2; ++i) {
        tab(i + 1, 1) = linee[i][0];
        tab(i + 1, 7) = linee[i][1];
    }
    db.Execute(u"UPDATE [Anagrafica Clienti] SET [Numero Esenzione] = '17', [Data Esenzione] = ? "
               "WHERE [Codice Cliente] = '000001'"_s,
               0, {QDate(2003, 1, 15)});
    const QString record = docprint::TestoEsenzioniIva(tab, u"008"_s);
    EXPECT_EQ(record, u"0101000000000000081"_s);

    db.Execute(u"UPDATE [Codici Iva] SET [Flag Articolo 8] = 0, [Flag Fatture Esenti] = 1 WHERE [Codice Iva] = '008'"_s);
    db.Execute(u"UPDATE [Codici Iva] SET [Flag Fatture Esenti] = 0 WHERE [Codice Iva] = '040'"_s);
    // Each printed line: its kind, code and taxable.
    const auto righe = [&](const docprint::EsenzioniIva *esenzioni) {
        const char *tipi[] = {"imponibile", "esenti", "art8", "altre", "bollo"};
        QStringList r;
        for (const T &l : docprint::RiepilogoDi(tab, 2, {QString(), 2}, esenzioni).Righe)
            r << QString::fromLatin1(tipi[l.tipo]) + u' ' + l.Codice + u' ' + QString::number(l.Base);
        return r;
    };
    const auto dichiarazione = [](const std::optional<docprint::EsenzioniEmesse> &esenzioni, const char *codiceIva) {
        docprint::DocumentoInStampa d;
        d.Testi[u"txtCodiceIvaCliente"_s] = QString::fromLatin1(codiceIva);
        d.Testi[u"txtCodiceCliente"_s] = u"000001"_s;
        d.Esenzioni = esenzioni;
        return docprint::CercaEsenzione(d);
    };
    const QString dichiarata = u"Dich. d'intento n. 17 del 15/01/2003"_s;
    EXPECT_EQ(righe(nullptr), (QStringList{u"esenti 008 102"_s, u"altre 040 50"_s})) << "by today's flags";
    EXPECT_EQ(dichiarazione(std::nullopt, "008"), QString()) << "by today's flags";
    const std::optional<docprint::EsenzioniEmesse> emesse = docprint::LeggiEsenzioniIva(record, tab);
    ASSERT_TRUE(emesse);
    EXPECT_EQ(righe(&emesse->codici), (QStringList{u"art8 008 100"_s, u"esenti 040 52"_s})) << "as issued";
    EXPECT_EQ(dichiarazione(emesse, "008"), dichiarata) << "as issued";
    docprint::EsenzioniIva senza040 = emesse->codici;
    senza040.remove(40);
    EXPECT_EQ(righe(&senza040), (QStringList{u"art8 008 100"_s, u"altre 040 50"_s, u"bollo 015 2"_s}))
        << "040 by today's flags";
    EXPECT_EQ(dichiarazione(emesse, "040"), QString()) << "another customer's code, by today's flags";
    EXPECT_EQ(dichiarazione(emesse, "018"), dichiarata) << "another customer's code, by today's flags";

    for (const QString &testo : {QString(), u"010100000000000"_s, u"01010000000000000810"_s, u"01010000000000x0081"_s,
                                 u"010100000000000008x"_s})
        EXPECT_FALSE(docprint::LeggiEsenzioniIva(testo, tab)) << testo.toStdString();
}

// The declaration of intent recorded beside the exemption flags. A save
// records, for a page that cites one (its customer's VAT code of "Flag
// Articolo 8"), the customer's declaration as "Anagrafica Clienti" holds
// it: its code, date and number, or its code alone where the registry has
// neither; a page of another code, or of a customer the registry lacks,
// records none. Once the registry renews it (n. 3 of 10/01/2026), a page
// that records it cites it as issued, every layout alike; one that records
// none (stored before), or records it for another customer than its own,
// cites the registry's of the moment. A text that is no such record
// records nothing.
TEST_F(Standard, TheDeclarationOfIntentRecordedWithTheFlagsIsCitedAsIssued)
{
    FunzioniComuni::TabellaIvaDocumento tab;
    tab(1, 1) = 8;
    tab(1, 7) = 500;
    const auto dichiara = [&](const char *cliente, const vb::Variant &numero, const vb::Variant &data) {
        db.Execute(u"UPDATE [Anagrafica Clienti] SET [Numero Esenzione] = ?, [Data Esenzione] = ? WHERE [Codice Cliente] = ?"_s,
                   0, {numero, data, QString::fromLatin1(cliente)});
    };
    dichiara("000001", 12, QDate(2025, 1, 10));
    dichiara("000002", vb::Variant::null(), vb::Variant::null());
    const QString art8 = docprint::TestoEsenzioniIva(tab, u"008"_s), altra = docprint::TestoEsenzioniIva(tab, u"022"_s);
    ASSERT_EQ(art8.back(), u'1');
    ASSERT_EQ(altra.back(), u'0');
    const struct {
        const char *nome;
        const QString &esenzioni;
        const char *cliente;
        std::optional<QString> registrata;
    } salvataggi[] = {
        {"art. 8", art8, "000001", u"0000012025011012"_s},
        {"art. 8, the code as the field holds it", art8, "000001 ", u"0000012025011012"_s},
        {"art. 8, neither number nor date", art8, "000002", u"000002        "_s},
        {"another VAT code", altra, "000001", std::nullopt},
        {"a customer the registry lacks", art8, "999999", std::nullopt},
    };
    for (const auto &c : salvataggi)
        EXPECT_EQ(docprint::DichiarazioneDaRegistrare(c.esenzioni, QString::fromLatin1(c.cliente)), c.registrata) << c.nome;

    dichiara("000001", 3, QDate(2026, 1, 10));
    // The declaration the page of a customer of 008 cites, by the flags
    // recorded and the declaration recorded beside them, if any.
    const auto cita = [&](const char *cliente, const std::optional<QString> &registrata, const QString &procedura) {
        docprint::DocumentoInStampa d = fatturaDiProva(u"FATTURA"_s, 3, 0);
        d.Testi[u"txtCodiceIvaCliente"_s] = u"008"_s;
        d.Testi[u"txtCodiceCliente"_s] = QString::fromLatin1(cliente);
        d.Esenzioni = docprint::LeggiEsenzioniIva(art8, tab);
        if (registrata)
            d.Esenzioni->dichiarazione = docprint::LeggiDichiarazioneIntento(*registrata);
        if (procedura.isEmpty())
            return docprint::CercaEsenzione(d);
        // The text the user-defined layout prints in its variable.
        const printer::Document &pagine = stampa(d, procedura);
        for (const printer::Page &pagina : pagine.pages)
            for (const printer::TextItem *t : pagina.texts())
                if (t->text.trimmed().startsWith(u"Dich. d'intento"_s))
                    return t->text.trimmed();
        return QString();
    };
    const struct {
        const char *nome, *cliente;
        std::optional<QString> registrata;
        const char *citata;
    } stampe[] = {
        {"as issued", "000001", u"0000012025011012"_s, "Dich. d'intento n. 12 del 10/01/2025"},
        {"as issued, its closing blanks lost", "000001", u"000001"_s, "Dich. d'intento n.  del "},
        {"stored before it was recorded", "000001", std::nullopt, "Dich. d'intento n. 3 del 10/01/2026"},
        {"recorded for another customer", "000001", u"0000022025011012"_s, "Dich. d'intento n. 3 del 10/01/2026"},
        {"the customer changed since", "000002", u"0000012025011012"_s, "Dich. d'intento n.  del "},
    };
    for (const auto &c : stampe)
        EXPECT_EQ(cita(c.cliente, c.registrata, {}), QString::fromUtf8(c.citata)) << c.nome;
    for (const QString &procedura : {u"Stampa_Fatture_Standard"_s, u"Stampa_Fatture_Parametrica"_s}) {
        parametro(u"Tipo foglio stampa fatture"_s, procedura.endsWith(u"Parametrica"_s) ? u"'X'"_s : u"'B'"_s);
        EXPECT_EQ(cita("000001", u"0000012025011012"_s, procedura), u"Dich. d'intento n. 12 del 10/01/2025"_s)
            << procedura.toStdString();
    }

    const docprint::DichiarazioneIntento rinnovata{u"000001"_s, u"3"_s, QDate(2026, 1, 10)};
    EXPECT_EQ(docprint::DichiarazioneDelCliente(u"000001"_s), rinnovata);
    EXPECT_EQ(docprint::LeggiDichiarazioneIntento(docprint::TestoDichiarazioneIntento(rinnovata)), rinnovata);
    for (const QString &testo : {QString(), u"      2025011012"_s, u"0000012025131012"_s, u"00000120250110 12"_s, u"0000012025011012 "_s, u"00000120250110n. 12"_s,
                                 u"000001202501101234567890123"_s, u"000001 2025011"_s})
        EXPECT_FALSE(docprint::LeggiDichiarazioneIntento(testo)) << testo.toStdString();
}

TEST_F(Standard, CatenaDegliSconti)
{
    const struct { QStringList valori; const char *atteso; } casi[] = {
        {{"10", "5", "2"}, "10+5+2"}, {{"", "0", "3"}, "3"}, {{"10", "-5"}, "10-5"},
        {{"10", "0", "-3"}, "10-3"}, {{"2,5", ""}, "2,5"}, {{"abc", "4"}, "4"}, {{"", ""}, ""},
    };
    for (const auto &c : casi)
        EXPECT_EQ(docprint::CatenaSconti(c.valori), QString::fromLatin1(c.atteso)) << c.valori.join('/').toStdString();
}

TEST_F(Standard, ControValore)
{
    auto &ctx = FunzioniComuni::Contesto();
    const QString valuta = ctx.ValutaConto;
    const double cambio = ctx.CambioFissoLireEuro;
    ctx.CambioFissoLireEuro = 1936.27;
    docprint::DocumentoInStampa d;
    ctx.ValutaConto = u"L"_s;
    EXPECT_EQ(docprint::ControValore(d, 1936270), u"1.000,00"_s);
    ctx.ValutaConto = u"E"_s;
    EXPECT_EQ(docprint::ControValore(d, 1000), u"1.936.270"_s);
    d.Testi[u"txtCodValuta"_s] = u"USD"_s;
    EXPECT_EQ(docprint::ControValore(d, 1000), QString());
    ctx.ValutaConto = valuta;
    ctx.CambioFissoLireEuro = cambio;
}

TEST_F(Standard, DodiciScadenzeTutteSullaCarta)
{
    parametro(u"Tipo foglio stampa fatture"_s, u"'B'"_s);
    docprint::DocumentoInStampa d = fatturaDiProva(u"FATTURA"_s, 5);
    QString scadenze;
    for (int i = 1; i <= 12; ++i)
        scadenze += u"RB %1/01/26 %2"_s.arg(i, 2, 10, QLatin1Char('0')).arg(u"1.234,56"_s, -12);
    d.Testi[u"txtScadenze"_s] = scadenze;
    const printer::Document &doc = stampa(d);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(paginaDi(doc, u"RB al %1/01/26"_s.arg(i, 2, 10, QLatin1Char('0'))), 1) << i;
    EXPECT_EQ(pagine::TestiFuoriCarta(doc), QStringList());
    EXPECT_EQ(docprint::Scadenze(d).size(), 12);
}

TEST_F(Standard, VettoreEDatiMancanti)
{
    EXPECT_EQ(docprint::LocalitaVettore(u"000001"_s), u"20831 Seregno MB"_s);
    EXPECT_EQ(docprint::LocalitaVettore(u"999999"_s), QString());
    docprint::DocumentoInStampa d;
    d.Testi = {{"a", ""}, {"b", "xyz"}, {"c", "1.234,5"}};
    EXPECT_EQ(d.N(u"a"_s), 0);
    EXPECT_EQ(d.N(u"b"_s), 0);
    EXPECT_DOUBLE_EQ(d.N(u"c"_s), 1234.5);
    EXPECT_EQ(docprint::DescrDestinazione(u"C"_s, u"000001"_s, u""_s), QString());
    EXPECT_FALSE(docprint::NoStampaScadenze(u"zzz"_s));
}

} // namespace
