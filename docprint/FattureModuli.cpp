// The invoices on pre-printed forms: texts only, at the positions of the
// form's boxes. The master form; the others of the family print through it
// until their own positions are there.
#include "Layout.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "vb.h"
#include <QLocale>

namespace docprint {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCourier = u"Courier New"_s;

double numero(const QString &t)
{
    DocumentoInStampa d;
    d.Testi.insert(u"x"_s, t);
    return d.N(u"x"_s);
}

class Master {
public:
    Master(clsTiplex &t, const DocumentoInStampa &doc) : t_(t), doc_(doc), valuta_(doc.T(u"txtCodValuta"_s))
    {
        ox_ = FunzioniComuni::Contesto().OrigineXStampe;
        oy_ = FunzioniComuni::Contesto().OrigineYStampe;
        const QString v = doc.DocVe;
        fattura_ = v == u"FATTURA"_s || v == u"FATTURA ACCOMPAGNATORIA"_s || v == u"NOTA CREDITO"_s;
        kind_ = doc.Stato.TipoControparte == u"F"_s ? u"F"_s : u"C"_s;
    }

    void stampa()
    {
        pagina_ = 1;
        t_.setFontBold(true);
        t_.setFontName(kCourier);
        t_.setFontSize(10);
        testata();
        contatore_ = 0;
        y_ = 118;
        for (const RigaStampa &r : doc_.Righe) {
            riga();
            rigaArticolo(r);
            if (fattura_ && !doc_.Stato.NonStampareDescrizione2 && !r.Descrizione2.trimmed().isEmpty()) {
                riga();
                testo(18, y_, r.Descrizione2.trimmed());
            }
        }
        piede();
        size(10);
    }

private:
    void testo(double x, double y, const QString &s)
    {
        t_.setCurrentX(float(x + ox_));
        t_.setCurrentY(float(y + oy_));
        t_.DrawText(s);
    }
    void assoluto(double x, double y, const QString &s)
    {
        t_.setCurrentX(float(x));
        t_.setCurrentY(float(y));
        t_.DrawText(s);
    }
    void size(float s) { t_.setFontSize(s); }
    QString imp(double v) const { return Importo(v, valuta_); }

    void riga()
    {
        if (++contatore_ > 14) {
            contatore_ = 1;
            ++pagina_;
            assoluto(172, 182, u" Segue --->"_s);
            t_.NewPage();
            t_.setScaleMode(6);
            t_.setFontName(kCourier);
            t_.setFontSize(10);
            testata();
            y_ = 118;
        }
        y_ += 4;
        size(10);
    }

    void testata()
    {
        size(10);
        testo(113, 62, doc_.T(u"txtRagioneSociale"_s));
        testo(113, 66, doc_.T(u"txtIndirizzo"_s));
        testo(113, 70, Localita(doc_.T(u"txtCap"_s), doc_.T(u"txtLocalità"_s), doc_.T(u"txtProvincia"_s)));
        const QString dest = doc_.Trim(u"txtCodDest"_s);
        if (dest.isEmpty()) {
            testo(113, 83, u" idem"_s);
        } else {
            testo(113, 83, DescrDestinazione(kind_, doc_.T(u"txtCodiceCliente"_s), dest));
            testo(113, 87, doc_.Trim(u"txtIndirizzoDest"_s));
            testo(113, 91, doc_.T(u"txtCapDest"_s) + u" - "_s + doc_.Trim(u"txtLocalitàDest"_s) + u" ("_s
                               + doc_.T(u"txtProvinciaDest"_s) + u")"_s);
        }
        if (!doc_.Trim(u"txtPI"_s).isEmpty())
            testo(0, 105, doc_.Trim(u"txtPI"_s));
        if (!doc_.Trim(u"txtCF"_s).isEmpty())
            testo(25, 105, u" C.F. "_s + doc_.Trim(u"txtCF"_s));
        const QString v = doc_.DocVe;
        if (v == u"FATTURA"_s || v == u"FATTURA ACCOMPAGNATORIA"_s)
            testo(81, 105, u"Fattura"_s);
        else if (v == u"NOTA CREDITO"_s)
            testo(81, 105, u"N.Credito"_s);
        const QString serie = doc_.Trim(u"txtSerie"_s);
        testo(143, 105, doc_.Trim(u"txtNumeroDoc"_s) + (serie.isEmpty() ? QString() : u"/"_s + serie));
        testo(162, 105, doc_.Trim(u"txtDataDoc"_s));
        testo(192, 105, QString::number(pagina_));
        size(9);
        testo(0, 250, doc_.Trim(u"txtCodicePagamento"_s) + u" "_s + doc_.Trim(u"txtDesPagamento"_s));
        testo(0, 114, doc_.Trim(u"txtCodAgente"_s) + u" "_s + doc_.Trim(u"txtRagAgente"_s));
        const QString agenzia = doc_.Trim(u"txtCodiceAgenzia"_s), descr = doc_.Trim(u"txtDescrizioneAgenzia"_s);
        testo(102, 114, doc_.Trim(u"txtCodiceBanca"_s) + (agenzia.isEmpty() ? QString() : u"/"_s) + agenzia + u"  "_s
                            + doc_.Trim(u"txtDescrizioneBanca"_s) + (descr.isEmpty() ? QString() : u"/"_s) + descr);
        size(9);
    }

    void rigaArticolo(const RigaStampa &r)
    {
        const QString codice = r.Codice.trimmed();
        if (!FunzioniComuni::ArticoloSpeciale(codice))
            testo(0, y_, codice);
        testo(18, y_, r.Descrizione.trimmed());
        testo(85, y_, r.UnitaMisura.trimmed());
        testo(90, y_, Destra(FunzioniComuni::FormattaQuantita(numero(r.Quantita)), 14));
        if (!fattura_)
            return;
        testo(117, y_, Destra(Importo(numero(r.Prezzo), valuta_, true), 13));
        testo(147, y_, CatenaSconti({r.Sconto1, r.Sconto2}, u"#0.0"_s));
        testo(155, y_, Destra(ImportoRiga(r, valuta_), 15));
        testo(191, y_, r.CodiceIva.trimmed());
    }

    void piede()
    {
        testo(0, 208, u"CONTRIBUTO CONAI ASSOLTO OVE DOVUTO"_s);
        if (!fattura_)
            return;
        size(10);
        testo(-5, 215, Destra(imp(doc_.Stato.TotaleMerce.toDouble()), 12));
        testo(23, 215, CatenaSconti({doc_.T(u"txtScontoCliente"_s), doc_.T(u"txtScontoCliente2"_s),
                                     doc_.T(u"txtScontoPagamento"_s)}));
        testo(45, 215, Destra(imp(doc_.Stato.TotaleImponibile.toDouble()), 12));
        testo(65, 215, Destra(imp(doc_.N(u"txtSpeseDiTrasporto"_s)), 13));
        testo(115, 215, Destra(imp(doc_.N(u"txtSpeseVarie"_s)), 13));
        testo(-3, 224, Destra(imp(doc_.N(u"txtSpeseDiIncasso"_s)), 13));

        const RiepilogoIva iva = Riepilogo(doc_);
        double k = 0;
        for (const RigaIva &r : iva.Righe) {
            if (r.tipo == RigaIva::Bollo)
                continue;   // the taxable total holds the stamp duty
            const double y = 224 + k;
            testo(47, y, Destra(imp(r.Base), 12));
            switch (r.tipo) {
            case RigaIva::Imponibile:
                testo(26, y, Sinistra(QLocale(QLocale::Italian).toString(r.Aliquota, 'g', 15), 12));
                testo(74, y, Destra(imp(r.Imposta), 12));
                break;
            case RigaIva::FattureEsenti: testo(26, y, u"Esente Art. 15"_s); break;
            case RigaIva::Articolo8: testo(26, y, u"Non Imp. Art. 8"_s); break;
            default: testo(26, y, u"Iva esente"_s); break;
            }
            k += 4;
        }
        testo(50, 250, Destra(imp(iva.TotaleImponibile), 10));
        testo(75, 250, Destra(imp(iva.TotaleImposta), 10));
        size(10);
        testo(155, 250, Destra(imp(doc_.N(u"txtTotaleDocumento"_s)), 12));

        if (doc_.Stato.StampaControvalore) {
            const QString cv = ControValore(doc_, doc_.N(u"txtTotaleDocumento"_s));
            if (!cv.isEmpty())
                testo(142, 255, (FunzioniComuni::Contesto().ValutaConto == u"L"_s ? u"Pari a EUR "_s : u"Pari a LIT "_s) + cv);
        }

        // Maturities: four to a line of the box, more on the lines below.
        const QVector<Scadenza> sc = Scadenze(doc_);
        for (int n = 0; n < sc.size(); ++n) {
            const double x = 43 * (n % 4), y = 258 + 3.5 * (n / 4);
            testo(1 + x, y, sc[n].Gruppo);
            testo(26 + x, y, sc[n].Importo);
        }

        size(9);
        if (!doc_.T(u"txtCodAspettoBeni"_s).isEmpty())
            testo(0, 267, Destra(doc_.T(u"txtCodAspettoBeni"_s), 2) + u" "_s + Sinistra(doc_.T(u"txtDesAspettoBeni"_s), 20));
        testo(52, 267, doc_.T(u"txtCodCausale"_s) + u" "_s + doc_.T(u"txtDesCausale"_s));
        testo(102, 267, Destra(doc_.T(u"txtCodPorto"_s), 2) + u" "_s + Sinistra(doc_.T(u"txtDesPorto"_s), 20));
        testo(0, 275, doc_.T(u"txtDesMezzo"_s));
        auto q = [&](const QString &c) { return Destra(FunzioniComuni::FormattaQuantita(doc_.N(c), 3), 12); };
        testo(35, 275, q(u"txtNumColli"_s));
        testo(51, 275, q(u"txtPesoLordo"_s));
        testo(65, 275, q(u"txtVolume"_s));
        const QString ora = doc_.Trim(u"txtOraRif"_s), data = doc_.Trim(u"txtDataRif"_s);
        if (!ora.isEmpty() && ora != u"__.__"_s)
            testo(95, 275, Destra(ora, 10));
        if (!data.isEmpty() && data != u"__/__/____"_s)
            testo(100, 275, Destra(data, 20));
        if (doc_.Trim(u"txtFlagMezzo"_s) == u"2"_s) {
            QString ragione, indirizzo, cap, localita, provincia;
            FunzioniComuni::DatiVettore(doc_.Trim(u"txtCodVettore"_s), ragione, indirizzo, cap, localita, provincia);
            testo(0, 284, doc_.Trim(u"txtCodVettore"_s) + u" "_s + doc_.Trim(u"txtRagVettore"_s));
            testo(0, 288, indirizzo.trimmed());
            testo(0, 292, LocalitaVettore(doc_.T(u"txtCodVettore"_s)));
        }
    }

    clsTiplex &t_;
    const DocumentoInStampa &doc_;
    QString valuta_, kind_;
    double ox_ = 0, oy_ = 0;
    bool fattura_ = true;
    int pagina_ = 1, contatore_ = 0;
    double y_ = 118;
};

} // namespace

void DisegnaFatturaMaster(clsTiplex &t, const DocumentoInStampa &doc)
{
    Master(t, doc).stampa();
}

} // namespace docprint
