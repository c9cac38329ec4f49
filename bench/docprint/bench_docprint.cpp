// 500 invoices of 20 rows (two VAT codes, one exempt; stamp duty; three
// maturities; a carrier) printed into one shared job as the batch print does,
// then written to PDF: (a) the standard layout on plain paper, (b) the
// user-defined "FATTURA_IMM"; against QPainter drawing the same texts, lines
// and boxes at the same places straight into a QPdfWriter. The document
// window is a stand-in that writes nothing. Three alternated rounds; prints
// the best and median times, the invoices per second and both ratios (the
// best held to the target); both PDF files must hold every page.
#include "support/Confronto.h"
#include "support/Dimostrativa.h"
#include "support/PdfDiretto.h"
#include "support/Obiettivi.h"
#include "support/Ripetizioni.h"
#include "StampaFatture.h"
#include "fonts.h"
#include "render.h"
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>

namespace {

using namespace Qt::Literals::StringLiterals;

// fattura() writes its VAT table and totals as constants worked out for twenty rows of 20,00, so a
// change to kRighe needs those figures changed too.
constexpr int kFatture = 500;
constexpr int kRighe = 20;

// Stato() and Stampa() hand out references to the members, so whatever the print changes there
// stays in this object. The checks and saves answer true at once, which leaves their cost out of
// the timings.
class Finestra : public docprint::FinestraStampa {
public:
    docprint::DocumentoInStampa doc;
    // Kept apart from doc, so replacing doc for the next invoice leaves the print state as the
    // previous one left it.
    docprint::StatoStampa stampa;
    QString DocVe() const override { return doc.DocVe; }
    QString Caption() const override { return doc.Caption; }
    DocumentiVendita::StatoDocumento &Stato() override { return doc.Stato; }
    docprint::StatoStampa &Stampa() override { return stampa; }
    bool Verifica_campi_obbligatori() override { return true; }
    bool Salva_Record() override { return true; }
    void Calcola_Scadenze() override {}
    bool Genera_Scadenziario() override { return true; }
    void Aggiorna_Stampata() override {}
    void Azzera_Campi() override {}
    void FuocoSerie(bool) override {}
    docprint::DocumentoInStampa Istantanea() override { return doc; }
};

// Only the document number depends on n; every invoice has the same texts, rows and totals, so
// each costs about the same to print.
docprint::DocumentoInStampa fattura(int n)
{
    docprint::DocumentoInStampa d;
    d.DocVe = u"FATTURA"_s;
    d.Caption = u"Fatture immediate"_s;
    d.Stato.NoPrompt = true;
    d.Stato.TipoControparte = u"C"_s;
    d.Stato.Stampato = true;
    // The amounts are ready-made texts that agree with each other: 1.602,60 less the 100,00 paid
    // on account gives 1.502,60, which is the two maturities of 751,30.
    d.Testi = {
        {"txtCodiceCliente", "000001"}, {"txtRagioneSociale", "Elettroforniture Lombarde S.p.A."},
        {"txtIndirizzo", "Viale Fulvio Testi, 223"}, {"txtCap", "20162"}, {"txtLocalità", "Milano"},
        {"txtProvincia", "MI"}, {"txtPI", "92922390965"}, {"txtCF", "92922390965"}, {"txtCodiceCausale", "001"},
        {"txtNumeroDoc", QString::number(n)}, {"txtSerie", "A"}, {"txtDataDoc", "31/01/2025"},
        {"txtCodicePagamento", "003"}, {"txtDesPagamento", "Ric. bancaria 30 gg f.m."},
        {"txtCodiceBanca", "03069"}, {"txtCodiceAgenzia", "01600"}, {"txtDescrizioneBanca", "Intesa Sanpaolo"},
        {"txtDescrizioneAgenzia", "Milano Sede"}, {"txtRagAgente", "Bianchi Roberto"},
        {"txtScontoCliente", "10"}, {"txtScontoCliente2", "5"}, {"txtSpeseDiTrasporto", "25,00"},
        {"txtBolli", "2,00"}, {"txtTotaleDocumento", "1.602,60"}, {"txtTotaleDaPagare", "1.502,60"},
        {"txtAcconto", "100,00"},
        {"txtScadenze", "CO 31/01/25 100,00      RB 28/02/25 751,30      RB 31/03/25 751,30      "},
        {"txtFlagMezzo", "2"}, {"txtCodVettore", "000001"}, {"txtRagVettore", "Cavi e Conduttori Italia S.p.A."},
        {"txtOraRif", "10.15"}, {"txtDataRif", "31/01/2025"},
    };
    for (int i = 1; i <= kRighe; ++i) {
        docprint::RigaStampa r;
        r.Codice = u"ART%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        r.Descrizione = u"Articolo di prova numero %1"_s.arg(i);
        r.UnitaMisura = u"NR"_s;
        r.Quantita = u"2"_s;
        r.Prezzo = u"10,000"_s;
        // Rows 5, 10, 15 and 20 take code 008 and the other sixteen 022, so at 20,00 a row the
        // taxable amounts are 80 and 320.
        r.CodiceIva = i % 5 == 0 ? u"008"_s : u"022"_s;
        r.Importo = u"20,00"_s;
        r.Sconto1 = i % 3 == 0 ? u"10"_s : QString();
        d.Righe << r;
    }
    // A reference, so the figures land in d itself. Row 1 holds code 22 with 320 taxable and 70.4
    // of tax (22% of 320); row 2 holds code 8 with 80 and no tax set.
    auto &t = d.Stato.TabellaIvaDocumento;
    t(1, 1) = 22; t(1, 2) = 10; t(1, 4) = 22; t(1, 5) = 70.4; t(1, 7) = 320;
    t(2, 1) = 8; t(2, 2) = 2; t(2, 7) = 80;
    // Must equal the sum of the rows: 320 + 80 = 400.
    d.Stato.TotaleMerce = 400;
    d.Stato.TotaleImponibile = 400;
    return d;
}

// The batch: one job, a new page before every invoice after the first.
printer::Document lotto(const QString &procedura, const QVector<docprint::DocumentoInStampa> &fatture)
{
    // A new printer object for each call, so pages of an earlier round never add to this job.
    clsTiplex t;
    Finestra f;
    for (int i = 0; i < fatture.size(); ++i) {
        if (i)
            t.NewPage();
        // Replaces the texts, the rows and Stato together, so nothing the print changed in the
        // previous invoice's Stato carries over.
        f.doc = fatture[i];
        docprint::StampaProcedura(procedura, f, &t);
    }
    // The job is closed before its document is taken; the result is returned by value because t
    // ends with this function.
    t.Superficie().endDoc();
    return t.Documento();
}

// The same items drawn straight with QPainter.
void diretto(const printer::Document &doc, const QString &pdf)
{
    // Dots per millimetre, about 47.24, so a 210 mm width becomes some 9921 dots. The 1200 must
    // match the resolution set on the writer, or everything is drawn at the wrong scale.
    const double mm = 1200 / 25.4;
    QPdfWriter w(pdf);
    w.setResolution(1200);
    // With no margins the painter's origin is the corner of the sheet, from which the items are
    // measured. It is set before the painter starts so that the first page has it too.
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&w);
    QHash<QString, QString> famiglie;
    for (int n = 0; n < doc.pageCount(); ++n) {
        // The writer already has its first page once painting starts; a call for page 0 would
        // leave a blank one and upset the page count.
        if (n)
            w.newPage();
        for (const printer::Item &i : doc.pages[size_t(n)].items) {
            if (const auto *t = std::get_if<printer::TextItem>(&i)) {
                // Each font name is resolved once and then found in the hash, so the lookup does
                // not weigh on every text.
                auto it = famiglie.find(t->font.name);
                if (it == famiglie.end())
                    it = famiglie.insert(t->font.name, printer::resolveFamily(t->font.name));
                QFont f(*it);
                f.setPointSizeF(t->font.size);
                f.setBold(t->font.bold);
                p.setFont(f);
                p.setPen(Qt::black);
                // drawText takes the baseline while the item gives the top of the text, hence the
                // ascent added. The metrics are made for w, since those of the screen would be in
                // another resolution.
                p.drawText(QPointF(t->x * mm, t->y * mm + QFontMetricsF(f, &w).ascent()), t->text);
            } else if (const auto *l = std::get_if<printer::LineItem>(&i)) {
                // Width 0 is Qt's cosmetic pen, one dot wide at any scale.
                p.setPen(QPen(Qt::black, 0));
                p.drawLine(QPointF(l->x1 * mm, l->y1 * mm), QPointF(l->x2 * mm, l->y2 * mm));
            } else if (const auto *b = std::get_if<printer::BoxItem>(&i)) {
                p.setPen(QPen(Qt::black, 0));
                // Set for every box because the painter keeps its brush: an empty box after a
                // filled one would otherwise be filled as well.
                p.setBrush(b->filled ? QBrush(QColor(b->fill)) : QBrush(Qt::NoBrush));
                p.drawRect(QRectF(b->rect.x() * mm, b->rect.y() * mm, b->rect.width() * mm, b->rect.height() * mm));
            }
        }
    }
    // Ends the PDF while the writer still exists; main later counts the pages from the finished
    // file.
    p.end();
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (AziendaDimostrativa(dir, 3).isEmpty())
        return 1;
    // Written before the first job, so both layouts are printed under the same company settings.
    FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE [Tabella Azienda] SET [Tipo foglio stampa fatture] = 'B', "
                                                 "[Stampare intestazione ditta] = 1"_s);
    // Built once outside the timed part, so making the sample data counts for neither side.
    QVector<docprint::DocumentoInStampa> fatture;
    for (int i = 1; i <= kFatture; ++i)
        fatture << fattura(i);

    const struct { const char *nome, *procedura; double obiettivo; } casi[] = {
        {"(a) standard su carta bianca", "Stampa_Fatture_Standard", 1.5},
        {"(b) parametrica FATTURA_IMM", "Stampa_Fatture_Parametrica", 2.0},
    };
    bench::Esiti esiti;
    for (const auto &c : casi) {
        const QString procedura = QString::fromLatin1(c.procedura);
        // An untimed run that supplies the items diretto() redraws and the page count expected of
        // both files.
        const printer::Document campione = lotto(procedura, fatture);
        const auto [stampe, dirette] = bench::Alterna(
            [&] {
                // Composed anew in each round: this side's time covers laying out the pages and
                // writing the PDF, while the QPainter side starts from items already placed.
                const printer::Document d = lotto(procedura, fatture);
                printer::writePdf(d, dir.filePath(u"motore.pdf"_s));
            },
            [&] { diretto(campione, dir.filePath(u"diretto.pdf"_s)); });
        const Cronometro::Tempi motore = stampe.migliore(), raw = dirette.migliore();
        // The times are in milliseconds, hence the factor 1000: 500 invoices in 2000 ms make 250 a
        // second.
        std::printf("%s: %d fatture, %d pagine; stampa %.0f ms (cpu %.0f, %.0f fatture/s), QPainter diretto %.0f ms "
                    "(cpu %.0f, %.0f fatture/s)\n",
                    c.nome, kFatture, campione.pageCount(), motore.wall, motore.cpu, kFatture / motore.wall * 1000, raw.wall,
                    raw.cpu, kFatture / raw.wall * 1000);
        bench::StampaSerie("  print", stampe);
        bench::StampaSerie("  QPainter", dirette);
        bench::StampaRapporto("  print / QPainter", stampe, dirette, c.obiettivo);
        // Checked inside the loop because the next layout writes over the same two files. What is
        // counted is the output of the last round.
        const int pagine = PagineDelPdf(dir.filePath(u"motore.pdf"_s));
        esiti.Confronta("  the pages of the two PDF files",
                        pagine == campione.pageCount() && pagine == PagineDelPdf(dir.filePath(u"diretto.pdf"_s)));
    }
    // The page checks of both layouts are gathered in esiti, which gives the exit code.
    return esiti.Uscita();
}
