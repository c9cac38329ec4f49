// The tints of the standard layouts' boxes, as the company parameters store
// them: a colour chosen in "Parametri azienda" prints as it is, the system
// colour a new company's untouched boxes store prints as the light grey the
// window shows, on the recorded page and on the page as it is drawn.
#include "ColoriMemorizzati.h"
#include "fixture.h"
#include "render.h"

namespace {

using namespace Qt::Literals::StringLiterals;

// The filled boxes of a page.
QVector<const printer::BoxItem *> riquadriPieni(const printer::Page &p)
{
    QVector<const printer::BoxItem *> r;
    for (const printer::Item &i : p.items)
        if (const auto *b = std::get_if<printer::BoxItem>(&i); b && b->filled)
            r << b;
    return r;
}

class Tinte : public StampaFatture {
protected:
    const printer::Document &stampa(const docprint::DocumentoInStampa &doc, const QString &procedura, QSizeF carta)
    {
        f.doc = doc;
        f.doc.Stato.NoPrompt = true;
        t = std::make_unique<clsTiplex>();
        t->Superficie().setPaperSize(carta);
        EXPECT_EQ(docprint::StampaProcedura(procedura, f, t.get()), docprint::Esito::Stampato) << procedura.toStdString();
        return t->Documento();
    }

    FinestraFinta f;
    std::unique_ptr<clsTiplex> t;
};

} // namespace

TEST_F(Tinte, OgniLayoutStampaLaTintaComeLaFinestraLaMostra)
{
    struct Layout {
        const char *docVe, *campo, *foglio, *procedura;
        QSizeF carta;
    };
    const Layout layout[] = {
        {"FATTURA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Standard", {210, 297}},
        {"FATTURA DIFFERITA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Standard", {210, 297}},
        {"FATTURA ACCOMPAGNATORIA", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Standard", {210, 297}},
        {"NOTA CREDITO", "Tipo foglio stampa fatture", "'B'", "Stampa_Fatture_Standard", {210, 297}},
        {"DDT", "Tipo foglio stampa DDT", "'B'", "Stampa_Ddt_Standard", {210, 297}},
        {"DDT", "Tipo foglio stampa DDT", "'5'", "Stampa_Ddt_B5", {148, 210}},
        {"ORDINE", "Tipo foglio stampa Ordini", "'B'", "Stampa_Ordini_Impegni_Standard", {210, 297}},
        {"IMPEGNO", "Tipo foglio stampa Impegni", "'B'", "Stampa_Ordini_Impegni_Standard", {210, 297}},
        {"IMPEGNO", "Tipo foglio stampa Impegni", "'B'", "Stampa_Offerte_Standard", {210, 297}},
    };
    // The light grey a new company's untouched boxes store, as the record
    // gives it back, and a colour chosen in the window.
    const qint64 tinte[] = {-2147483633, 0xFFFFC0};
    constexpr double dpi = 100;
    for (const Layout &l : layout)
        for (const qint64 tinta : tinte) {
            const QString caso = QString::fromLatin1(l.procedura) + u' ' + QLatin1String(l.docVe) + u' ' + QString::number(tinta);
            SCOPED_TRACE(caso.toStdString());
            parametro(QString::fromLatin1(l.campo), QString::fromLatin1(l.foglio));
            docprint::DocumentoInStampa d = fatturaDiProva(QString::fromLatin1(l.docVe), 3, 0);
            d.Stato.ColoreDocumento = long(tinta);
            const QColor attesa = FunzioniComuni::ColoreDisegnato(tinta);
            const printer::Document &doc = stampa(d, QString::fromLatin1(l.procedura), l.carta);
            ASSERT_GE(doc.pageCount(), 1);
            const QVector<const printer::BoxItem *> pieni = riquadriPieni(doc.pages[0]);
            ASSERT_FALSE(pieni.isEmpty());
            for (const printer::BoxItem *b : pieni)
                EXPECT_EQ(QColor::fromRgb(b->fill).name(), attesa.name()) << b->rect.x() << ", " << b->rect.y();
            // On the page as it is drawn, the largest tinted box shows the tint.
            const printer::BoxItem *grande = *std::max_element(pieni.cbegin(), pieni.cend(), [](auto *a, auto *b) {
                return a->rect.width() * a->rect.height() < b->rect.width() * b->rect.height();
            });
            const QColor vista = coloreDominante(printer::pageImage(doc, 0, dpi), grande->rect, dpi);
            EXPECT_LE(qAbs(vista.red() - attesa.red()) + qAbs(vista.green() - attesa.green()) + qAbs(vista.blue() - attesa.blue()), 6)
                << vista.name().toStdString() << " for " << attesa.name().toStdString();
            EXPECT_GT(vista.lightness(), 180) << "a tinted box is light, its texts readable";
        }
}

// Under a desktop's dark theme an untouched box still prints in the light
// grey, never the theme's dark grey behind black text.
TEST_F(Tinte, UnderADarkThemeAnUntouchedTintPrintsLight)
{
    const QPalette prima = QGuiApplication::palette();
    QGuiApplication::setPalette(QPalette(QColor(53, 53, 53), QColor(42, 42, 42)));
    parametro(u"Tipo foglio stampa fatture"_s, u"'B'"_s);
    docprint::DocumentoInStampa d = fatturaDiProva(u"FATTURA"_s, 3, 0);
    d.Stato.ColoreDocumento = -2147483633;
    const printer::Document &doc = stampa(d, u"Stampa_Fatture_Standard"_s, {210, 297});
    QGuiApplication::setPalette(prima);
    ASSERT_GE(doc.pageCount(), 1);
    const QVector<const printer::BoxItem *> pieni = riquadriPieni(doc.pages[0]);
    ASSERT_FALSE(pieni.isEmpty());
    for (const printer::BoxItem *b : pieni)
        EXPECT_EQ(QColor::fromRgb(b->fill), QColor(239, 239, 239)) << b->rect.x() << ", " << b->rect.y();
}
