// A descriptive row ("-D": the reference row a deferred invoice gets for
// each transport document, a commitment's or a contract's, a text pasted
// from the notes) prints its description and nothing else on every layout:
// its quantity, price and amount columns are empty in the row line and print
// empty, never as a figure of 0.
#include "fixture.h"
#include "FunzioniComuniFormattazione.h"

namespace {

using namespace Qt::Literals::StringLiterals;

const QString kRiferimento = u"Da D.d.T. n.1 del 10/01/03"_s;

class RigheDescrittive : public StampaFatture {
protected:
    void SetUp() override
    {
        StampaFatture::SetUp();
        db.Execute(u"UPDATE [Anagrafica Clienti] SET [Stampa prezzi in DDT] = True WHERE [Codice Cliente] = '000001'"_s);
    }
    const printer::Document &stampa(const docprint::DocumentoInStampa &doc, const QString &procedura, QSizeF carta)
    {
        f.doc = doc;
        f.doc.Stato.NoPrompt = true;
        t = std::make_unique<clsTiplex>();
        t->Superficie().setPaperSize(carta);
        EXPECT_EQ(docprint::StampaProcedura(procedura, f, t.get()), docprint::Esito::Stampato) << procedura.toStdString();
        return t->Documento();
    }
    // The texts printed on the line of the first text that is `testo`.
    static QStringList sullaLinea(const printer::Document &d, const QString &testo)
    {
        for (const printer::Page &p : d.pages)
            for (const printer::Item &i : p.items)
                if (const auto *ti = std::get_if<printer::TextItem>(&i); ti && ti->text.trimmed() == testo) {
                    QStringList linea;
                    for (const printer::Item &j : p.items)
                        if (const auto *tj = std::get_if<printer::TextItem>(&j);
                            tj && qAbs(tj->y - ti->y) < 1 && !tj->text.trimmed().isEmpty())
                            linea << tj->text.trimmed();
                    return linea;
                }
        return {QStringLiteral("<%1 not printed>").arg(testo)};
    }

    FinestraFinta f;
    std::unique_ptr<clsTiplex> t;
};

} // namespace

TEST_F(RigheDescrittive, StampanoLaSolaDescrizioneSuOgniLayout)
{
    struct Layout {
        const char *docVe, *campo, *foglio, *procedura;
        QSizeF carta;
    };
    const QSizeF kA4(210, 297), kModuli(215, 305), kA5(148, 210);
    const Layout layout[] = {
        {"FATTURA DIFFERITA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Standard", kA4},
        {"FATTURA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Standard", kA4},
        {"FATTURA DIFFERITA", "Tipo foglio stampa fatture", "'P'", "Stampa_Fatture_Standard", kModuli},
        {"FATTURA ACCOMPAGNATORIA", "Tipo foglio stampa fatture", "'P'", "Stampa_Fatture_Standard", kModuli},
        {"FATTURA DIFFERITA", "Tipo foglio stampa fatture", "'X'", "Stampa_Fatture_Parametrica", kA4},
        {"FATTURA", "Tipo foglio stampa fatture", "'X'", "Stampa_Fatture_Parametrica", kA4},
        {"FATTURA ACCOMPAGNATORIA", "Tipo foglio stampa fatture", "'X'", "Stampa_Fatture_Parametrica", kA4},
        {"FATTURA DIFFERITA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Master", kModuli},
        {"FATTURA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Master", kModuli},
        {"FATTURA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Personalizzata", kModuli},
        {"FATTURA DIFFERITA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Bevande", kModuli},
        {"FATTURA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Bevande", kModuli},
        {"FATTURA DIFFERITA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Tendaggi", kModuli},
        {"FATTURA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Tendaggi", kModuli},
        {"FATTURA DIFFERITA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Zorvel", kModuli},
        {"FATTURA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Trevasco", kModuli},
        {"DDT", "Tipo foglio stampa DDT", "'B'", "Stampa_Ddt_Standard", kA4},
        {"DDT", "Tipo foglio stampa DDT", "'P'", "Stampa_Ddt_Standard", kModuli},
        {"DDT", "Tipo foglio stampa DDT", "'5'", "Stampa_Ddt_B5", kA5},
        {"DDT", "Tipo foglio stampa DDT", "'X'", "Stampa_Ddt_Parametrica", kA4},
        {"ORDINE", "Tipo foglio stampa Ordini", "'B'", "Stampa_Ordini_Impegni_Standard", kA4},
        {"IMPEGNO", "Tipo foglio stampa Impegni", "'P'", "Stampa_Ordini_Impegni_Standard", kModuli},
        {"IMPEGNO", "Tipo foglio stampa Impegni", "'X'", "Stampa_Ordini_Impegni_Parametrica", kA4},
        {"IMPEGNO", "Tipo foglio stampa Impegni", "'B'", "Stampa_Offerte_Standard", kA4},
    };
    // The reference row as the window cuts its line: the code, the text,
    // every other column blank, no delivery date.
    docprint::RigaStampa descrittiva;
    descrittiva.Codice = u"-D"_s;
    descrittiva.Descrizione = kRiferimento;
    descrittiva.DataEvasione = u"__/__/____"_s;
    for (const Layout &l : layout) {
        const QString caso = QString::fromLatin1(l.procedura) + u' ' + QLatin1String(l.docVe) + u' ' + QLatin1String(l.foglio);
        SCOPED_TRACE(caso.toStdString());
        parametro(QString::fromLatin1(l.campo), QString::fromLatin1(l.foglio));
        docprint::DocumentoInStampa d = fatturaDiProva(QString::fromLatin1(l.docVe), 2, 0);
        d.Righe.prepend(descrittiva);
        // The personalised layout asks the destination even in a batch.
        Copione copione;
        if (QLatin1String(l.procedura) == QLatin1String("Stampa_Fatture_Personalizzata"))
            copione.poi(pagine::allaStampante());
        const printer::Document &doc = stampa(d, QString::fromLatin1(l.procedura), l.carta);
        ASSERT_GE(doc.pageCount(), 1);
        EXPECT_EQ(sullaLinea(doc, kRiferimento), QStringList{kRiferimento});
        // The article rows below it keep their figures.
        EXPECT_TRUE(sullaLinea(doc, u"Articolo di prova numero 1"_s).contains(FunzioniComuni::FormattaQuantita(2.0)))
            << sullaLinea(doc, u"Articolo di prova numero 1"_s).join(u" | ").toStdString();
    }
}
