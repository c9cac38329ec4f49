/*
 * Lets the invoice print code run without a real window or printer. fatturaDiProva builds a
 * document, a test puts it in FinestraFinta::doc, and the print code reads it through the window's
 * overrides, whose calls are listed in order in `chiamate`. The StampaFatture fixture puts its own
 * `stampante` in place as the program's print service for the length of a test. paginaDi then
 * searches a printed document for a text, and coloreDominante reads a box's fill from a page
 * image. The print service and CopieStampa are global, so tests that print should derive from the
 * fixture.
 */
#pragma once
// What the tests of the invoice prints share: the demonstration company, a
// recording printer, scripted message boxes and modal windows, a fake
// document window that records the calls of the print frame, and a fixture
// invoice of two pages.
#include "StampaFatture.h"
#include "common/fixture.h"
#include "printing/aiuti.h"
#include <QPushButton>
#include <QTest>
#include "support/PagineAttese.h"
#include "support/PagineRegistrate.h"
#include "VariabiliGlobali.h"
#include "dao.h"
#include <QHash>

// Stands in for the document window. Steps that can fail return a flag the test sets beforehand,
// and they are recorded in `chiamate` even when they return false, so a test can see where the
// sequence stopped.
class FinestraFinta : public docprint::FinestraStampa {
public:
    docprint::DocumentoInStampa doc;
    docprint::StatoStampa stampa;
    bool verifica = true, salva = true;
    QStringList chiamate;

    QString DocVe() const override { return doc.DocVe; }
    QString Caption() const override { return doc.Caption; }
    // A reference into `doc`: what the print code changes in the state shows in `doc` and in later
    // snapshots. Istantanea, by contrast, hands out a copy.
    DocumentiVendita::StatoDocumento &Stato() override { return doc.Stato; }
    docprint::StatoStampa &Stampa() override { return stampa; }
    bool Verifica_campi_obbligatori() override { chiamate << QStringLiteral("Verifica"); return verifica; }
    bool Salva_Record() override { chiamate << QStringLiteral("Salva"); return salva; }
    void Calcola_Scadenze() override { chiamate << QStringLiteral("CalcolaScadenze"); }
    bool generato = true;
    bool Genera_Scadenziario() override
    {
        chiamate << QStringLiteral("Genera");
        return generato;
    }
    void Aggiorna_Stampata() override { chiamate << QStringLiteral("Stampata"); }
    void Azzera_Campi() override { chiamate << QStringLiteral("Azzera"); }
    // The argument is kept in the word recorded: "Serie" for the series alone, "SerieNumero"
    // otherwise.
    void FuocoSerie(bool soloSerie) override { chiamate << (soloSerie ? QStringLiteral("Serie") : QStringLiteral("SerieNumero")); }
    docprint::DocumentoInStampa Istantanea() override { return doc; }
};

// A row line's columns as the window cuts them.
inline docprint::RigaStampa riga(const QString &codice, const QString &descrizione, const QString &qta,
                                 const QString &prezzo, const QString &iva, const QString &importo,
                                 const QString &s1 = {}, const QString &s2 = {}, const QString &descr2 = {})
{
    // The columns are finished text and nothing is calculated: `importo` prints as given, whatever
    // quantity, price and discounts say. The unit is fixed at NR.
    docprint::RigaStampa r;
    r.Codice = codice;
    r.Descrizione = descrizione;
    r.UnitaMisura = QStringLiteral("NR");
    r.Quantita = qta;
    r.Prezzo = prezzo;
    r.CodiceIva = iva;
    r.Importo = importo;
    r.Sconto1 = s1;
    r.Sconto2 = s2;
    r.Descrizione2 = descr2;
    return r;
}

// The fixture invoice: `righe` article lines, the one at `conSeconda` (from
// 1) with a second description; a taxed and an exempt VAT code, stamp duty,
// three maturities, a carrier.
inline docprint::DocumentoInStampa fatturaDiProva(const QString &docVe, int righe = 45, int conSeconda = 43)
{
    docprint::DocumentoInStampa d;
    d.DocVe = docVe;
    d.Caption = QStringLiteral("Fatture immediate");
    d.Stato.TipoControparte = QStringLiteral("C");
    d.Stato.TestoLibero = QStringLiteral("Contributo CONAI assolto ove dovuto");
    d.Stato.ColoreDocumento = 0xFFFFC0;
    // Keyed by the names of the window's text fields. The amounts agree among themselves: 1.602,60
    // less the 100,00 paid on account is 1.502,60, which is two maturities of 751,30.
    d.Testi = {
        {"txtCodiceCliente", "000001"}, {"txtRagioneSociale", "Elettroforniture Lombarde S.p.A."},
        {"txtIndirizzo", "Viale Fulvio Testi, 223"}, {"txtCap", "20162"}, {"txtLocalità", "Milano"},
        {"txtProvincia", "MI"}, {"txtPI", "92922390965"}, {"txtCF", "92922390965"},
        {"txtCodiceIvaCliente", ""}, {"txtCodiceCausale", "001"},
        {"txtNumeroDDT", "56"}, {"txtSerieDDT", "A"}, {"txtDataDDT", "28/01/2025"},
        {"txtNumeroDoc", "123"}, {"txtSerie", "A"}, {"txtDataDoc", "31/01/2025"},
        {"txtCodicePagamento", "003"}, {"txtDesPagamento", "Ric. bancaria 30 gg f.m."},
        {"txtCodiceBanca", "03069"}, {"txtCodiceAgenzia", "01600"}, {"txtDescrizioneBanca", "Intesa Sanpaolo"},
        {"txtDescrizioneAgenzia", "Milano Sede"}, {"txtRagAgente", "Bianchi Roberto agente di commercio"},
        {"txtRif", "Vs. ordine 45"}, {"txtAnnota", "Consegna al mattino"}, {"txtCodValuta", ""},
        {"txtScontoCliente", "10"}, {"txtScontoCliente2", "5"}, {"txtScontoPagamento", "2"},
        {"txtSpeseDiTrasporto", "25,00"}, {"txtSpeseAccessorie", "10,00"}, {"txtSpeseDiIncasso", "3,00"},
        {"txtSpeseVarie", "0,00"}, {"txtBolli", "2,00"}, {"txtTotaleDocumento", "1.602,60"},
        {"txtOmaggi", "0,00"}, {"txtAcconto", "100,00"}, {"txtTotaleDaPagare", "1.502,60"},
        {"txtScadenze", "CO 31/01/25 100,00      RB 28/02/25 751,30      RB 31/03/25 751,30      "},
        {"txtCodPorto", "1"}, {"txtDesPorto", "Franco"}, {"txtCodAspettoBeni", "2"}, {"txtDesAspettoBeni", "Scatole"},
        {"txtNumColli", "12"}, {"txtPesoLordo", "152,5"}, {"txtPesoNetto", "140"}, {"txtVolume", "1,25"},
        {"txtFlagMezzo", "2"}, {"txtCodVettore", "000001"}, {"txtRagVettore", "Cavi e Conduttori Italia S.p.A."},
        {"txtOraRif", "10.15"}, {"txtDataRif", "31/01/2025"}, {"txtCodRec", ""},
    };
    for (int i = 1; i <= righe; ++i) {
        // Rows 10, 20, 30 and 40 are exempt. With 45 rows of 20,00 that makes 4 x 20 = 80 exempt
        // and 41 x 20 = 820 taxed, the figures in column 3 of the VAT table below.
        const bool esente = i % 10 == 0;
        // Multiples of 3 have a first discount and multiples of 6 a second one too, so a second
        // discount does not occur without a first. A `conSeconda` outside 1 to `righe` gives no
        // second description.
        d.Righe << riga(QStringLiteral("ART%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Articolo di prova numero %1").arg(i),
                        QStringLiteral("2"), QStringLiteral("10,000"), esente ? QStringLiteral("008") : QStringLiteral("022"),
                        QStringLiteral("20,00"), i % 3 == 0 ? QStringLiteral("10") : QString(),
                        i % 6 == 0 ? QStringLiteral("5") : QString(),
                        i == conSeconda ? QStringLiteral("Seconda descrizione riportata") : QString());
    }
    auto &t = d.Stato.TabellaIvaDocumento;
    // Fixed figures that fit the default 45 rows; another `righe` changes the lines printed but
    // not these totals. The VAT is 22% of columns 2 and 7 together: 10 + 710 = 720, hence 158,4.
    // Column 7 of both lines, 710 + 70, gives the 780 of TotaleImponibile.
    t(1, 1) = 22; t(1, 2) = 10; t(1, 3) = 820; t(1, 4) = 22; t(1, 5) = 158.4; t(1, 7) = 710;
    t(2, 1) = 8; t(2, 2) = 2; t(2, 3) = 80; t(2, 4) = 0; t(2, 5) = 0; t(2, 7) = 70;
    d.Stato.TotaleMerce = 900;
    d.Stato.TotaleImponibile = 780;
    d.TotaleImpostaIva = 158.4;
    d.TotaleSpese = 30;
    return d;
}

// The page (from 1) of the first text that contains `testo`; 0 when none.
inline int paginaDi(const printer::Document &d, const QString &testo)
{
    for (int p = 0; p < d.pageCount(); ++p)
        for (const printer::Item &i : d.pages[size_t(p)].items)
            if (const auto *ti = std::get_if<printer::TextItem>(&i); ti && ti->text.contains(testo))
                return p + 1;
    return 0;
}

// The colour most of the pixels inside `mm` have: a box's fill, its texts aside.
inline QColor coloreDominante(const QImage &pagina, const QRectF &mm, double dpi)
{
    // Millimetres to pixels: at 254 dpi there are 10 to the millimetre.
    const double pxMm = dpi / 25.4;
    // Three pixels come off each side to keep the box's border out of the count: 200 x 50 pixels
    // become 194 x 44. The box must lie inside the image, since pixel() needs valid coordinates.
    const QRect r = QRectF(mm.x() * pxMm, mm.y() * pxMm, mm.width() * pxMm, mm.height() * pxMm).toAlignedRect().adjusted(3, 3, -3, -3);
    QHash<QRgb, int> conti;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++conti[pagina.pixel(x, y)];
    // The result when nothing was counted, as for a box too small to survive the trimming: fromRgb
    // then gives black.
    QRgb migliore = 0;
    int massimo = -1;
    for (auto it = conti.cbegin(); it != conti.cend(); ++it)
        if (it.value() > massimo) {
            massimo = it.value();
            migliore = it.key();
        }
    return QColor::fromRgb(migliore);
}

class StampaFatture : public AziendaDemo {
protected:
    void SetUp() override
    {
        AziendaDemo::SetUp();
        // Keeps the service that was in place, so that TearDown can put it back before `stampante`
        // is destroyed with the fixture.
        precedente_ = printer::setPrintService(&stampante);
        // A global that an earlier test may have changed.
        VariabiliGlobali::CopieStampa = 0;
    }
    void TearDown() override
    {
        printer::setPrintService(precedente_);
        AziendaDemo::TearDown();
    }
    void parametro(const QString &campo, const QString &valore)
    {
        // `valore` goes into the statement as SQL, so a text needs its own quotes. With no WHERE,
        // the field is set in every record of the table.
        db.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET [%1] = %2").arg(campo, valore));
    }

    StampanteFinta stampante;

private:
    printer::PrintService *precedente_ = nullptr;
};
