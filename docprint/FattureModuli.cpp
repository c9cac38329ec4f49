// The invoices on pre-printed forms: texts only, at the positions of the
// form's boxes. The master form; the others of the family print through it
// until their own positions are there.
#include "Layout.h"
#include "Foglio.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniStampa.h"
#include "fonts.h"
#include "vb.h"
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>

namespace docprint {

using namespace Qt::Literals::StringLiterals;

namespace {

// What the forms share: the page loop with its continuation, the writing at
// the print origin, and the blocks every form prints at its own places.
class Modulo {
public:
    struct Pagina {
        int righe = 14;              // lines a page
        double inizio = 118;         // Y before the first line
        double passo = 4;
        float size = 10;             // of the row lines: 9 on a pitch of 3 mm, where 10 reaches the next
        double xSegue = 172, ySegue = 182;
        bool segueAssoluto = true;   // the continuation without the print origin
        double xDescrizione2 = 18;
        bool descrizione2Sempre = false;   // also with "Non stampare descrizione 2"
        // The maturities the foot has places for on the form, above the
        // sheet's bottom (0: the form prints none); the further ones follow
        // the rows, their amount right-aligned in 15 at `xImporto`, the
        // rows' amount column.
        int scadenze = 0;
        double xImporto = 155;
        // Of the rows' descriptions, when smaller than the row lines': 7,5 on
        // a pitch of 3 mm, where a description's descenders end clear of the
        // accented capitals of the next row's ("CAFFÈ"), which at 9 they
        // reach; the figures keep the row lines' size and columns.
        float sizeDescrizioni = 0;
    };
    Modulo(clsTiplex &t, const DocumentoInStampa &doc, Pagina p)
        : t_(t), f_(t), doc_(doc), valuta_(ValutaDi(doc)), p_(p)
    {
        ox_ = FunzioniComuni::Contesto().OrigineXStampe;
        oy_ = FunzioniComuni::Contesto().OrigineYStampe;
        const QString v = doc.DocVe;
        fattura_ = v == u"FATTURA"_s || v == u"FATTURA ACCOMPAGNATORIA"_s || v == u"NOTA CREDITO"_s;
        kind_ = doc.Stato.TipoControparte == u"F"_s ? u"F"_s : u"C"_s;
    }
    virtual ~Modulo() = default;

    void stampa()
    {
        pagina_ = 1;
        t_.setFontBold(true);
        t_.setFontName(kCourier);
        t_.setFontSize(10);
        testata();
        y_ = p_.inizio;
        // The body's lines: the rows with their second descriptions, then the
        // maturities the foot has no place for, their heading kept with the
        // first of them.
        QVector<std::function<void()>> righe;
        for (const RigaStampa &r : doc_.Righe) {
            righe << [this, &r] { rigaArticolo(r); };
            if (fattura_ && (p_.descrizione2Sempre || !doc_.Stato.NonStampareDescrizione2)
                && !r.Descrizione2.trimmed().isEmpty())
                righe << [this, &r] { descrizione(p_.xDescrizione2, y_, r.Descrizione2.trimmed()); };
        }
        if (fattura_ && p_.scadenze > 0)
            scadenze_ = Scadenze(doc_);
        const QVector<RigaSeguito> seguito = SeguitoScadenze(scadenze_, p_.scadenze);
        const qsizetype intestazioneSeguito = righe.size();
        for (const RigaSeguito &r : seguito)
            righe << [this, &r] {
                testo(p_.xDescrizione2, y_, r.Testo);
                if (!r.Importo.isEmpty())
                    cifre(p_.xImporto, y_, r.Importo, 15);
            };
        FunzioniComuni::PagineCorpo pagine(int(righe.size()), p_.righe, p_.righe);
        for (qsizetype i = 0; i < righe.size(); ++i) {
            if (pagine.NuovaPagina(int(i), i == intestazioneSeguito))
                nuovaPagina();
            y_ += p_.passo;
            size(p_.size);
            righe[i]();
        }
        piede();
        size(10);
    }

protected:
    virtual void testata() = 0;
    virtual void rigaArticolo(const RigaStampa &r) = 0;
    virtual void piede() = 0;

    void testo(double x, double y, const QString &s) { f_.testo(x, y, s); }
    // A row's description, in the descriptions' size, on the row's baseline.
    void descrizione(double x, double y, const QString &s)
    {
        const printer::Font riga = t_.Superficie().font();
        if (p_.sizeDescrizioni > 0) {
            printer::Font piccola = riga;
            piccola.size = p_.sizeDescrizioni;
            y += printer::ascentMm(riga) - printer::ascentMm(piccola);
            size(p_.sizeDescrizioni);
        }
        testo(x, y, s);
        size(riga.size);
    }
    // Where a row's description ends, measured in the size it prints at:
    // the row's figures begin after the description as printed.
    double fineDescrizione(double x, const QString &s)
    {
        const float riga = t_.FontSize();
        if (p_.sizeDescrizioni > 0)
            size(p_.sizeDescrizioni);
        const double f = fine(x, s);
        size(riga);
        return f;
    }
    // A text kept left of `fine`, where the form's next value begins; a
    // number (`cifre`) is set smaller rather than cut.
    void testo(double x, double y, const QString &s, double fine, bool cifre = false) { f_.testo(x, y, s, fine, cifre); }
    // A number right-aligned in `colonne` characters, printed whole: smaller
    // when it is longer, or when it would reach `sinistra`, where the value
    // before it on the form ends.
    double cifre(double x, double y, const QString &s, int colonne, std::optional<double> sinistra = std::nullopt)
    {
        return f_.cifre(x, y, s, colonne, sinistra);
    }
    // A text before a number right-aligned in `colonne` from `xCifre`: the
    // text ends before the number's digits, smaller, never cut; the number
    // smaller too when the text would have no room at 6 points.
    void testoECifre(double x, double y, const QString &s, double xCifre, const QString &numero, int colonne)
    {
        f_.testoECifre(x, y, s, xCifre, numero, colonne);
    }
    double fine(double x, const QString &s) const { return f_.fine(x, s); }
    // Where the value after a number right-aligned in `colonne` characters
    // from `x` may begin, in the current font: a millimetre after their end
    // (with the half a millimetre every number keeps), so that two numbers
    // never read as one. A form whose next value begins before that keeps
    // the next one right of it.
    double dopoColonne(double x, int colonne) const { return fineColonne(x, colonne) + 1; }
    double fineColonne(double x, int colonne) const { return f_.fine(x, QString(colonne, u'0')); }
    // The row's numbers side by side after `sinistra` (cifreInFila): those
    // given (the quantity, ...), then on an invoice the price right-aligned
    // in 13 from `xPrezzo`; the last ends where its columns do, or by
    // `destra` when given.
    void cifreDellaRiga(const RigaStampa &r, QVector<Foglio::Cifra> fila, double xPrezzo, double sinistra,
                        std::optional<double> destra = std::nullopt)
    {
        if (fattura_)
            fila.append({xPrezzo, PrezzoRiga(r, valuta_), 13});
        const Foglio::Cifra &ultima = fila.back();
        cifreInFila(y_, fila, sinistra, destra.value_or(fineColonne(ultima.x, ultima.colonne)));
    }
    static QString quantita(const RigaStampa &r) { return QuantitaRiga(r); }
    // Numbers side by side, each right-aligned in its columns, not below 6
    // points while the line has room between `sinistra` and `destra`
    // (Foglio::cifreInFila).
    void cifreInFila(double y, const QVector<Foglio::Cifra> &numeri, double sinistra, double destra)
    {
        f_.cifreInFila(y, numeri, sinistra, destra);
    }
    void assoluto(double x, double y, const QString &s)
    {
        t_.setCurrentX(float(x));
        t_.setCurrentY(float(y));
        t_.DrawText(s);
    }
    void size(float s) { t_.setFontSize(s); }
    // The CONAI line: its Y without the print origin.
    void conai(double x, double y)
    {
        t_.setCurrentX(float(x + ox_));
        t_.setCurrentY(float(y));
        t_.DrawText(u"CONTRIBUTO CONAI ASSOLTO OVE DOVUTO"_s);
    }
    QString imp(double v) const { return Importo(v, valuta_); }

    void nuovaPagina()
    {
        ++pagina_;
        if (p_.segueAssoluto)
            assoluto(p_.xSegue, p_.ySegue, u" Segue --->"_s);
        else
            testo(p_.xSegue, p_.ySegue, u" Segue --->"_s);
        t_.NewPage();
        t_.setScaleMode(6);
        t_.setFontName(kCourier);
        t_.setFontSize(10);
        testata();
        y_ = p_.inizio;
    }

    // The three lines of the counterparty: name, address, town, each kept
    // within the paper's printable width.
    void cliente(double x, double y)
    {
        testo(x, y, doc_.T(u"txtRagioneSociale"_s), kFineModulo);
        testo(x, y + 4, doc_.T(u"txtIndirizzo"_s), kFineModulo);
        testo(x, y + 8, Localita(doc_.T(u"txtCap"_s), doc_.T(u"txtLocalità"_s), doc_.T(u"txtProvincia"_s)), kFineModulo);
    }
    // The three lines of the delivery destination.
    void destinazione(double x, double y)
    {
        testo(x, y, DescrDestinazione(kind_, doc_.T(u"txtCodiceCliente"_s), doc_.Trim(u"txtCodDest"_s)), kFineModulo);
        testo(x, y + 4, doc_.Trim(u"txtIndirizzoDest"_s), kFineModulo);
        testo(x, y + 8,
              doc_.T(u"txtCapDest"_s) + u" - "_s + doc_.Trim(u"txtLocalitàDest"_s) + u" ("_s
                  + doc_.T(u"txtProvinciaDest"_s) + u")"_s,
              kFineModulo);
    }
    // The right edge of what the forms print on, before the print origin.
    static constexpr double kFineModulo = 205;
    // "Recapito" and the mailing address, when the document has one: four
    // lines from `y`, `passo` apart, the first `primo` below the caption.
    void recapito(double x, double y, double primo, double passo)
    {
        const QString rec = doc_.Trim(u"txtCodRec"_s);
        if (rec.isEmpty())
            return;
        testo(x, y, u"Recapito"_s);
        testo(x, y + primo, doc_.T(u"txtCodRec"_s) + u" "_s + DescrDestinazione(kind_, doc_.T(u"txtCodiceCliente"_s), rec));
        testo(x, y + primo + passo, doc_.T(u"txtIndirizzoRec"_s));
        testo(x, y + primo + 2 * passo,
              Localita(doc_.T(u"txtCapRec"_s), doc_.T(u"txtLocalitàRec"_s), doc_.Trim(u"txtProvinciaRec"_s)));
    }
    // The bank's and the branch's descriptions.
    QString descrizioneBanca() const
    {
        const QString agenzia = doc_.Trim(u"txtDescrizioneAgenzia"_s);
        return doc_.Trim(u"txtDescrizioneBanca"_s) + (agenzia.isEmpty() ? QString() : u"/"_s + agenzia);
    }
    // The document number and its series, whole before `fine`, where the
    // form's next value begins: smaller when longer.
    void numeroDocumento(double x, double y, double fine) { testo(x, y, NumeroDocumento(doc_), fine, true); }
    QString banca() const
    {
        const QString agenzia = doc_.Trim(u"txtCodiceAgenzia"_s), descr = doc_.Trim(u"txtDescrizioneAgenzia"_s);
        return doc_.Trim(u"txtCodiceBanca"_s) + (agenzia.isEmpty() ? QString() : u"/"_s) + agenzia + u"  "_s
               + doc_.Trim(u"txtDescrizioneBanca"_s) + (descr.isEmpty() ? QString() : u"/"_s) + descr;
    }
    QString quantita(const QString &controllo) const { return FunzioniComuni::FormattaQuantita(doc_.N(controllo), 3); }
    // The VAT lines with the master's texts: amount at `xImporto`, rate or
    // exemption text at `xTesto`, tax at `xImposta`; the stamp duty is in
    // the taxable total.
    // An exemption's text ends before the taxable's digits when the
    // taxable follows it on the line (exempt lines have no tax).
    void righeIva(const RiepilogoIva &iva, double y0, double passo, double xTesto, double xImposta, double xImporto = 4)
    {
        double k = 0;
        for (const RigaIva &r : iva.Righe) {
            if (r.tipo == RigaIva::Bollo)
                continue;
            const double y = y0 + k;
            const double inizioImponibile = cifre(xImporto, y, imp(r.Base), 12);
            auto esenzione = [&](const QString &t) {
                if (xImporto > xTesto)
                    testo(xTesto, y, t, inizioImponibile);
                else
                    testo(xTesto, y, t);
            };
            switch (r.tipo) {
            case RigaIva::Imponibile:
                testo(xTesto, y, Sinistra(QLocale(QLocale::Italian).toString(r.Aliquota, 'g', 15), 12));
                cifre(xImposta, y, imp(r.Imposta), 12);
                break;
            case RigaIva::FattureEsenti: esenzione(u"Esente Art. 15"_s); break;
            case RigaIva::Articolo8: esenzione(u"Non Imp. Art. 8"_s); break;
            default: esenzione(u"Iva esente"_s); break;
            }
            k += passo;
        }
    }
    QString sconti() const
    {
        return CatenaSconti({doc_.T(u"txtScontoCliente"_s), doc_.T(u"txtScontoCliente2"_s), doc_.T(u"txtScontoPagamento"_s)});
    }
    // The customer's and payment discounts from `x`, and after them the
    // taxable total right-aligned in `colonne` at `xImponibile`: the chain
    // ends before the total's digits, both smaller when they need.
    void scontiEImponibile(double x, double y, double xImponibile, int colonne)
    {
        testoECifre(x, y, sconti(), xImponibile, imp(Riepilogo(doc_).NettoMerce), colonne);
    }

    clsTiplex &t_;
    Foglio f_;
    const DocumentoInStampa &doc_;
    ValutaDocumento valuta_;
    QString kind_;
    Pagina p_;
    double ox_ = 0, oy_ = 0;
    bool fattura_ = true;
    // The document's maturities, when the form prints them for its kind.
    QVector<Scadenza> scadenze_;
    // The first `p_.scadenze` of them, those the foot places.
    QVector<Scadenza> scadenzeNelPiede() const { return scadenze_.first(std::min<qsizetype>(scadenze_.size(), p_.scadenze)); }
    int pagina_ = 1;
    double y_ = 118;
};

class Master : public Modulo {
public:
    Master(clsTiplex &t, const DocumentoInStampa &doc)
        : Modulo(t, doc, Pagina{14, 118, 4, 10, 172, 182, true, 18, false, 16, 155})
    {
    }

protected:
    void testata() override
    {
        size(10);
        cliente(113, 62);
        if (doc_.Trim(u"txtCodDest"_s).isEmpty())
            testo(113, 83, u" idem"_s);
        else
            destinazione(113, 83);
        if (!doc_.Trim(u"txtPI"_s).isEmpty())
            testo(0, 105, doc_.Trim(u"txtPI"_s));
        if (!doc_.Trim(u"txtCF"_s).isEmpty())
            testo(25, 105, u" C.F. "_s + doc_.Trim(u"txtCF"_s));
        const QString v = doc_.DocVe;
        if (v == u"FATTURA"_s || v == u"FATTURA ACCOMPAGNATORIA"_s)
            testo(81, 105, u"Fattura"_s);
        else if (v == u"NOTA CREDITO"_s)
            testo(81, 105, u"N.Credito"_s);
        numeroDocumento(143, 105, 162);
        testo(162, 105, doc_.Trim(u"txtDataDoc"_s));
        testo(192, 105, QString::number(pagina_));
        size(9);
        testo(0, 250, doc_.Trim(u"txtCodicePagamento"_s) + u" "_s + doc_.Trim(u"txtDesPagamento"_s), 50);
        testo(0, 114, doc_.Trim(u"txtCodAgente"_s) + u" "_s + doc_.Trim(u"txtRagAgente"_s), 102);
        testo(102, 114, banca(), kFineModulo);
        size(9);
    }

    void rigaArticolo(const RigaStampa &r) override
    {
        // The code within its column, the discounts before the amount's
        // digits: smaller when longer than the form's boxes.
        const QString codice = r.Codice.trimmed();
        if (!FunzioniComuni::ArticoloSpeciale(codice))
            testo(0, y_, codice, 18);
        descrizione(18, y_, r.Descrizione.trimmed());
        testo(85, y_, r.UnitaMisura.trimmed());
        cifreDellaRiga(r, {{90, quantita(r), 14}}, 117, fine(85, r.UnitaMisura.trimmed()));
        if (!fattura_)
            return;
        testoECifre(147, y_, CatenaSconti({r.Sconto1, r.Sconto2}, u"#0.0"_s), 155, ImportoRiga(r, valuta_), 15);
        testo(191, y_, r.CodiceIva.trimmed());
    }

    void piede() override
    {
        testo(0, 208, u"CONTRIBUTO CONAI ASSOLTO OVE DOVUTO"_s);
        if (!fattura_)
            return;
        size(10);
        cifre(-5, 215, imp(doc_.Stato.TotaleMerce.toDouble()), 12);
        scontiEImponibile(23, 215, 45, 12);
        cifre(65, 215, imp(doc_.N(u"txtSpeseDiTrasporto"_s)), 13, dopoColonne(45, 12));
        cifre(115, 215, imp(doc_.N(u"txtSpeseVarie"_s)), 13);
        cifre(-3, 224, imp(doc_.N(u"txtSpeseDiIncasso"_s)), 13);

        const RiepilogoIva iva = Riepilogo(doc_);
        righeIva(iva, 224, 4, 26, 74, 47);
        cifre(50, 250, imp(iva.TotaleImponibile), 10);
        cifre(75, 250, imp(iva.TotaleImposta), 10);
        size(10);
        cifre(155, 250, imp(doc_.N(u"txtTotaleDocumento"_s)), 12);

        if (doc_.Stato.StampaControvalore) {
            const QString cv = ControValore(doc_, doc_.N(u"txtTotaleDocumento"_s));
            if (!cv.isEmpty())
                testo(142, 255, (FunzioniComuni::Contesto().ValutaConto == u"L"_s ? u"Pari a EUR "_s : u"Pari a LIT "_s) + cv);
        }

        // Maturities: four to a line of the box, more on the lines below,
        // in size 8 three millimetres apart, so that three lines (twelve
        // maturities) end above the goods row at 267 (size 10 lines 3.5 mm
        // apart touched, and the third covered that row). The 13th to the
        // 16th go on the free line between the transport data (275) and the
        // carrier (284); below the carrier the sheet ends.
        size(8);
        const QVector<Scadenza> sc = scadenzeNelPiede();
        for (int n = 0; n < sc.size(); ++n) {
            const int riga = n / 4;
            const double x = 43 * (n % 4), y = riga < 3 ? 258 + 3 * riga : 279.5;
            testo(1 + x, y, sc[n].Gruppo);
            // The amount whole before the next maturity's date, smaller
            // when it is as long as 1.000.000,00.
            testo(26 + x, y, sc[n].Importo, n % 4 == 3 ? kFineModulo : 44 + x, true);
        }

        size(9);
        if (!doc_.T(u"txtCodAspettoBeni"_s).isEmpty())
            testo(0, 267, Destra(doc_.T(u"txtCodAspettoBeni"_s), 2) + u" "_s + Sinistra(doc_.T(u"txtDesAspettoBeni"_s), 20));
        testo(52, 267, doc_.T(u"txtCodCausale"_s) + u" "_s + doc_.T(u"txtDesCausale"_s), 102);
        testo(102, 267, Destra(doc_.T(u"txtCodPorto"_s), 2) + u" "_s + Sinistra(doc_.T(u"txtDesPorto"_s), 20));
        testo(0, 275, doc_.T(u"txtDesMezzo"_s), 35);
        // Packages, weight and volume 16 and 14 mm apart, after the means of
        // transport (to 35) and before the pick-up time's digits (from 104.5).
        cifreInFila(275, {{35, quantita(u"txtNumColli"_s), 12}, {51, quantita(u"txtPesoLordo"_s), 12}, {65, quantita(u"txtVolume"_s), 12}},
                    34.5, 103);
        if (!Vuota(doc_.T(u"txtOraRif"_s)))
            testo(95, 275, Destra(doc_.T(u"txtOraRif"_s), 10));
        if (!Vuota(doc_.T(u"txtDataRif"_s)))
            testo(100, 275, Destra(doc_.T(u"txtDataRif"_s), 20));
        if (doc_.Trim(u"txtFlagMezzo"_s) == u"2"_s) {
            QString ragione, indirizzo, cap, localita, provincia;
            FunzioniComuni::DatiVettore(doc_.Trim(u"txtCodVettore"_s), ragione, indirizzo, cap, localita, provincia);
            testo(0, 284, doc_.Trim(u"txtCodVettore"_s) + u" "_s + doc_.Trim(u"txtRagVettore"_s));
            testo(0, 288, indirizzo.trimmed());
            testo(0, 292, LocalitaVettore(doc_.T(u"txtCodVettore"_s)));
        }
    }
};

// The personalised form: only an immediate invoice is an invoice here.
class Personalizzata : public Modulo {
public:
    Personalizzata(clsTiplex &t, const DocumentoInStampa &doc)
        : Modulo(t, doc, Pagina{29, 111, 3, 9, 172, 202, false, 23.5, false, 22, 165, 7.5})
    {
        fattura_ = doc.DocVe == u"FATTURA"_s;
    }

protected:
    void testata() override
    {
        size(9);
        testo(110, 90, doc_.Trim(u"txtCodiceCliente"_s));
        size(10);
        cliente(120, 60);
        if (doc_.Trim(u"txtCodDest"_s).isEmpty()) {
            cliente(120, 35);
        } else {
            size(9);
            destinazione(120, 35);
        }
        size(9);
        if (!doc_.Trim(u"txtPI"_s).isEmpty())
            testo(44, 90, doc_.Trim(u"txtPI"_s));
        if (!doc_.Trim(u"txtCF"_s).isEmpty())
            testo(74, 90, doc_.Trim(u"txtCF"_s));
        size(10);
        numeroDocumento(6, 90, 21.5);
        size(9);
        testo(21.5, 90, doc_.Trim(u"txtDataDoc"_s));
        testo(177, 90, QString::number(pagina_));
        testo(6, 104, doc_.Trim(u"txtCodicePagamento"_s) + u"     "_s + doc_.Trim(u"txtDesPagamento"_s), 95);
        testo(95, 104, banca(), kFineModulo);
        size(9);
    }

    void rigaArticolo(const RigaStampa &r) override
    {
        const QString codice = r.Codice.trimmed();
        if (!FunzioniComuni::ArticoloSpeciale(codice))
            testo(5, y_, codice, 23.5);
        descrizione(23.5, y_, r.Descrizione.trimmed());
        cifreDellaRiga(r, {{94, vb::Format(Numero(r.Colli), u"#,###"_s), 5}, {114.5, quantita(r), 14}}, 134.5,
                       fineDescrizione(23.5, r.Descrizione.trimmed()));
        if (!fattura_)
            return;
        testoECifre(161, y_, CatenaSconti({r.Sconto1, r.Sconto2}, u"#0.0"_s), 165, ImportoRiga(r, valuta_), 15);
        testo(196, y_, r.CodiceIva.trimmed());
    }

    void piede() override
    {
        if (fattura_) {
            size(9);
            cifre(6, 210, imp(doc_.Stato.TotaleMerce.toDouble()), 12);
            scontiEImponibile(51, 210, 67, 12);
            cifre(110, 210, imp(doc_.N(u"txtSpeseDiTrasporto"_s)), 13);
            cifre(140, 210, imp(doc_.N(u"txtSpeseAccessorie"_s)), 12);
            cifre(171, 210, imp(doc_.N(u"txtSpeseDiIncasso"_s)), 13);
            testo(6, 60, CercaEsenzione(doc_));

            const RiepilogoIva iva = Riepilogo(doc_);
            double k = 0, art15 = 0;
            for (const RigaIva &r : iva.Righe) {
                const double y = 222 + k;
                // The expense share and the taxable side by side after the
                // rate (at 95).
                const QString aliquota = Sinistra(QLocale(QLocale::Italian).toString(r.Aliquota, 'g', 15), 12);
                QVector<Foglio::Cifra> fila;
                if (r.tipo != RigaIva::Bollo)
                    fila.append({103, imp(r.Spese), 8});
                fila.append({122.5, imp(r.Base), 12});
                cifreInFila(y, fila, r.tipo == RigaIva::Imponibile ? fine(95, aliquota) : 95, fineColonne(122.5, 12));
                switch (r.tipo) {
                case RigaIva::Imponibile:
                    testo(95, y, aliquota);
                    cifre(175, y, imp(r.Imposta), 12);
                    break;
                case RigaIva::FattureEsenti:
                    art15 += r.Base;
                    testo(152, y, u"Esente Art. 15"_s);
                    break;
                case RigaIva::Bollo: testo(152, y, u"Esente Art. 15"_s); break;
                case RigaIva::Articolo8: testo(152, y, u"Non Imp. Art. 8"_s); break;
                default: testo(152, y, u"Iva esente"_s); break;
                }
                k += 4;
            }
            cifre(6, 243, imp(iva.TotaleImponibile), 10);
            cifre(29, 243, imp(iva.TotaleImposta), 10);
            testo(51, 243, QLocale(QLocale::Italian).toString(art15, 'g', 15));
            cifre(80, 243, imp(doc_.N(u"txtBolli"_s)), 10);
            const double dopoBolli = dopoColonne(80, 10);
            size(10);
            cifre(97, 243, imp(doc_.N(u"txtTotaleDocumento"_s)), 12, dopoBolli);
            size(9);
            cifre(126, 243, imp(doc_.N(u"txtOmaggi"_s)), 13);
            cifre(147, 243, imp(doc_.N(u"txtAcconto"_s)), 13, dopoColonne(126, 13));
            size(10);
            cifre(173, 243, imp(doc_.N(u"txtTotaleDaPagare"_s)), 12);
            size(8);
            // The form's line holds five maturities 30 mm apart (a sixth
            // would run off the paper); more are set 25 mm apart, six on the
            // form's line and the further ones eight to a line from X 6,
            // 3.5 mm between date and amount, on two lines in the free band
            // between the carrier (254) and the transport data (272): the
            // 7th to the 22nd. Below the form's line the sheet ends.
            const QVector<Scadenza> sc = scadenzeNelPiede();
            const double passo = sc.size() > 5 ? 25 : 30;
            for (int n = 0; n < sc.size(); ++n) {
                if (n < 6) {
                    testo(35 + passo * n, 285, sc[n].Gruppo);
                    testo(35 + passo * n, 289, sc[n].Importo);
                    continue;
                }
                const double x = 6 + 25 * ((n - 6) % 8), y = 258.5 + 7 * ((n - 6) / 8);
                testo(x, y, sc[n].Gruppo);
                testo(x, y + 3.5, sc[n].Importo);
            }
        }
        size(9);
        const QString mezzo = doc_.Trim(u"txtFlagMezzo"_s);
        if (mezzo == u"2"_s)
            testo(6, 254, doc_.T(u"txtCodVettore"_s) + u" "_s + doc_.T(u"txtRagVettore"_s));
        if (!Vuota(doc_.T(u"txtDataRif"_s)))
            testo(87, 272, Destra(doc_.T(u"txtDataRif"_s), 20));
        if (!Vuota(doc_.T(u"txtOraRif"_s)))
            testo(120, 272, Destra(doc_.T(u"txtOraRif"_s), 10));
        testo(6, 272, Destra(doc_.T(u"txtCodPorto"_s), 2) + u" "_s + Sinistra(doc_.T(u"txtDesPorto"_s), 20));
        testo(54, 272, Destra(doc_.T(u"txtCodAspettoBeni"_s), 2) + u" "_s + Sinistra(doc_.T(u"txtDesAspettoBeni"_s), 20));
        cifre(97, 281, quantita(u"txtNumColli"_s), 11);
        cifre(123, 281, quantita(u"txtPesoLordo"_s), 11);
        testo(6, 281, mezzo == u"0"_s ? u"Cedente"_s : mezzo == u"1"_s ? u"Cessionario"_s : mezzo == u"2"_s ? u"Vettore"_s : QString());
        testo(54, 281, doc_.T(u"txtCodCausale"_s) + u" "_s + doc_.T(u"txtDesCausale"_s), 97);
    }
};

// The beverages form: the rows also count the pieces (quantity times the
// article's multiplier).
class Bevande : public Modulo {
public:
    Bevande(clsTiplex &t, const DocumentoInStampa &doc)
        : Modulo(t, doc, Pagina{33, 65, 4, 10, 172, 209, true, 24, false, 0, 162})
    {
    }

protected:
    void testata() override
    {
        size(10);
        testo(80, 59, doc_.Trim(u"txtCodiceCliente"_s));
        cliente(125, 34);
        if (doc_.Trim(u"txtCodDest"_s).isEmpty())
            testo(6, 36, u"idem"_s);
        else
            destinazione(6, 36);
        if (!doc_.Trim(u"txtCF"_s).isEmpty())
            testo(80, 49, u"C.F. "_s + doc_.Trim(u"txtCF"_s));
        if (!doc_.Trim(u"txtPI"_s).isEmpty())
            testo(95, 59, doc_.Trim(u"txtPI"_s));
        const QString v = doc_.DocVe;
        if (v == u"FATTURA"_s || v == u"FATTURA ACCOMPAGNATORIA"_s)
            testo(137, 59, u"Fattura"_s);
        else if (v == u"NOTA CREDITO"_s)
            testo(137, 59, u"N.Credito"_s);
        numeroDocumento(182, 59, 194);
        testo(158, 59, doc_.Trim(u"txtDataDoc"_s));
        testo(194, 59, QString::number(pagina_));
        size(9);
        testo(6, 59, doc_.Trim(u"txtCodicePagamento"_s) + u"     "_s + doc_.Trim(u"txtDesPagamento"_s), 80);
        testo(122, 59, doc_.Trim(u"txtCodAgente"_s).right(4));
    }

    void rigaArticolo(const RigaStampa &r) override
    {
        const QString codice = r.Codice.trimmed();
        if (!FunzioniComuni::ArticoloSpeciale(codice))
            testo(7, y_, codice, 24);
        descrizione(24, y_, r.Descrizione.trimmed());
        testo(92, y_, r.UnitaMisura.trimmed());
        double moltiplicatore = 1;
        if (!FunzioniComuni::ArticoloSpeciale(codice) && !codice.isEmpty())
            moltiplicatore = Numero(FunzioniComuni::MoltiplicatoreArticolo(codice));
        if (moltiplicatore == 0)
            moltiplicatore = 1;
        // The quantity, the pieces and the price after the unit, before the
        // discount at 155.
        cifreDellaRiga(r, {{93, quantita(r), 9}, {109, vb::Format(Numero(r.Quantita) * moltiplicatore, u"#,###,###"_s), 9}}, 120,
                       fine(92, r.UnitaMisura.trimmed()), 155 - 1.5);
        if (!fattura_)
            return;
        testo(155, y_, CatenaSconti({r.Sconto1}, u"#0.0"_s));
        cifre(162, y_, ImportoRiga(r, valuta_), 15);
        testo(195, y_, r.CodiceIva.trimmed());
    }

    void piede() override
    {
        if (fattura_) {
            size(9);
            testo(93, 250, Destra(doc_.T(u"txtCodPorto"_s), 2) + u" "_s + Sinistra(doc_.T(u"txtDesPorto"_s), 20));
            testo(6, 250, FunzioniComuni::FormattaQuantita(doc_.N(u"txtNumColli"_s), 0));
            testo(25, 250, doc_.T(u"txtDesAspettoBeni"_s));
            testo(155, 250, doc_.T(u"txtDesCausale"_s), kFineModulo);
            size(10);
            cifre(99, 209, imp(doc_.Stato.TotaleMerce.toDouble()), 12);
            scontiEImponibile(131, 209, 175, 12);
            // The collection expenses and the sundry ones, 25 mm apart for 13
            // columns each.
            cifreInFila(225, {{125, imp(doc_.N(u"txtSpeseDiIncasso"_s)), 13}, {150, imp(doc_.N(u"txtSpeseVarie"_s)), 13}}, 124.5,
                        fineColonne(150, 13));
            const RiepilogoIva iva = Riepilogo(doc_);
            righeIva(iva, 210, 4, 40, 65);
            cifre(8, 235, imp(iva.TotaleImponibile), 10);
            cifre(68, 235, imp(iva.TotaleImposta), 10);
            cifre(173, 235, imp(doc_.N(u"txtTotaleDaPagare"_s)), 12);
            // The counter-value whatever the company option says.
            const QString cv = ControValore(doc_, doc_.N(u"txtTotaleDaPagare"_s));
            if (!cv.isEmpty()) {
                size(9);
                testo(162, 239, (FunzioniComuni::Contesto().ValutaConto == u"L"_s ? u"Pari ad EUR "_s : u"Pari ad LIT "_s) + cv,
                      kFineModulo, true);
            }
        }
        // The closing text in its band, between the last row line (at 197)
        // and the totals and the VAT lines (209 and 210): wrapped, smaller
        // where the band needs it.
        size(10);
        f_.nelRiquadro(4, 202, doc_.Stato.TestoLibero, kFineModulo, 209);
    }
};

// The curtains form: the mailing address and the transport document's
// reference; no code, unit, discounts or VAT code in the rows.
class Tendaggi : public Modulo {
public:
    Tendaggi(clsTiplex &t, const DocumentoInStampa &doc)
        : Modulo(t, doc, Pagina{25, 120, 3, 9, 169, 228, true, 37, true, 12, 162, 7.5})
    {
    }

protected:
    void testata() override
    {
        size(10);
        cliente(107, 49);
        recapito(107, 61, 4, 4);
        if (!doc_.Trim(u"txtPI"_s).isEmpty())
            testo(10, 90, u"P.I. CLIENTE "_s + doc_.Trim(u"txtPI"_s));
        numeroDocumento(10, 105, 55);
        testo(55, 105, doc_.Trim(u"txtDataDoc"_s));
        const QString serieDdt = doc_.Trim(u"txtSerieDDT"_s);
        testo(93, 105, doc_.Trim(u"txtNumeroDDT"_s) + (serieDdt.isEmpty() ? QString() : u"/"_s + serieDdt));
        if (!Vuota(doc_.T(u"txtDataDDT"_s)))
            testo(112, 105, doc_.Trim(u"txtDataDDT"_s));
        testo(155, 105, u"Pagina "_s + QString::number(pagina_));
        size(9);
        testo(10, 245, doc_.Trim(u"txtCodicePagamento"_s) + u"  "_s + doc_.Trim(u"txtDesPagamento"_s), 150);
        testo(10, 255, descrizioneBanca(), 150);
    }

    void rigaArticolo(const RigaStampa &r) override
    {
        descrizione(37, y_, r.Descrizione.trimmed());
        // Ten columns of the rows' 9 points end where nine of 10 did.
        cifre(7, y_, quantita(r), 10);
        if (!fattura_)
            return;
        cifre(137, y_, PrezzoRiga(r, valuta_), 13);
        cifre(162, y_, ImportoRiga(r, valuta_), 15);
    }

    void piede() override
    {
        const RiepilogoIva iva = Riepilogo(doc_);
        size(10);
        if (fattura_) {
            cifre(167, 263, imp(doc_.N(u"txtSpeseDiIncasso"_s)), 13);
            // Exempt lines take their place in the block with nothing printed.
            // The form's block holds three lines from Y 252 above the
            // collection expenses at 263 and the maturities at 265: a fourth
            // and a fifth line make it start 4 and 8 mm higher, below the
            // taxable total at 240.
            const auto righe = std::count_if(iva.Righe.cbegin(), iva.Righe.cend(),
                                             [](const RigaIva &r) { return r.tipo != RigaIva::Bollo; });
            double k = -4.0 * std::max<qsizetype>(0, righe - 3);
            for (const RigaIva &r : iva.Righe) {
                if (r.tipo == RigaIva::Bollo)
                    continue;
                if (r.tipo == RigaIva::Imponibile) {
                    testo(152, 252 + k, Sinistra(QLocale(QLocale::Italian).toString(r.Aliquota, 'g', 15), 12));
                    cifre(170, 252 + k, imp(r.Imposta), 12);
                }
                k += 4;
            }
        }
        const double ox = FunzioniComuni::Contesto().OrigineXStampe;
        cifre(172 - ox, 240, imp(iva.TotaleImponibile), 10);
        cifre(170 - ox, 274, imp(doc_.N(u"txtTotaleDocumento"_s)), 12);
        if (fattura_) {
            const QVector<Scadenza> sc = scadenzeNelPiede();
            // Four maturities to the line of the box; two more lines below it
            // end above the sheet's bottom.
            for (int n = 0; n < sc.size(); ++n) {
                const double x = 10 + 43 * (n % 4), dy = 10 * (n / 4);
                testo(x, 265 + dy, sc[n].Gruppo);
                testo(x, 270 + dy, sc[n].Importo);
            }
        }
    }
};

// The Zorvel form: the deferred invoice prints as the others.
class Zorvel : public Modulo {
public:
    Zorvel(clsTiplex &t, const DocumentoInStampa &doc)
        : Modulo(t, doc, Pagina{36, 75, 3, 9, 172, 202, true, 21, false, 18, 150, 7.5})
    {
        fattura_ = TipiFattura{true, true, true, true}.contiene(doc.DocVe);
    }

protected:
    void testata() override
    {
        size(10);
        testo(144, 28, doc_.Trim(u"txtCodiceCliente"_s));
        testo(104, 2, u"Spett.le"_s);
        cliente(104, 7);
        // The annotation in its band above the rows (from 78), wrapped.
        f_.annotazione(kAnnotazioneZorvel, doc_.Trim(u"txtAnnota"_s));
        if (!doc_.Trim(u"txtPI"_s).isEmpty())
            testo(114, 28, doc_.Trim(u"txtPI"_s));
        if (doc_.DocVe == u"FATTURA"_s)
            testo(123, 35, u"Fattura"_s);
        else if (doc_.DocVe == u"NOTA CREDITO"_s)
            testo(123, 35, u"N.Credito"_s);
        numeroDocumento(148, 35, 163);
        testo(163, 35, doc_.Trim(u"txtDataDoc"_s));
        testo(110, 35, QString::number(pagina_));
        size(9);
        testo(0, 48, doc_.Trim(u"txtCodicePagamento"_s) + u"     "_s + doc_.Trim(u"txtDesPagamento"_s), 118);
        testo(118, 48, banca(), kFineModulo);
    }

    void rigaArticolo(const RigaStampa &r) override
    {
        const QString codice = r.Codice.trimmed();
        if (!FunzioniComuni::ArticoloSpeciale(codice))
            testo(0, y_, codice, 21);
        descrizione(21, y_, r.Descrizione.trimmed());
        cifreDellaRiga(r, {{88, quantita(r), 14}}, 117, fineDescrizione(21, r.Descrizione.trimmed()));
        if (!fattura_)
            return;
        testoECifre(147, y_, CatenaSconti({r.Sconto1, r.Sconto2}, u"#0.0"_s), 150, ImportoRiga(r, valuta_), 15);
        testo(185, y_, r.CodiceIva.trimmed());
    }

    void piede() override
    {
        conai(0, 200);
        if (!fattura_)
            return;
        size(10);
        const RiepilogoIva iva = Riepilogo(doc_);
        if (doc_.DocVe == u"FATTURA"_s || doc_.DocVe == u"NOTA CREDITO"_s) {
            cifre(0, 209, imp(doc_.Stato.TotaleMerce.toDouble()), 12);
            cifre(45, 209, imp(iva.NettoMerce), 12);
        }
        cifre(75, 209, imp(doc_.N(u"txtSpeseDiTrasporto"_s)), 13);
        cifre(110, 209, imp(doc_.N(u"txtSpeseVarie"_s)), 13);
        testo(0, 257, CercaEsenzione(doc_));
        double k = 0, speseEsenti = 0;
        bool esenti = false;
        for (const RigaIva &r : iva.Righe) {
            if (r.tipo == RigaIva::Bollo)
                continue;
            const double y = 218 + k;
            if (!r.Codice.isEmpty())
                testo(74, y, Destra(r.Codice, 3));
            cifre(91, y, imp(r.Base), 12);
            switch (r.tipo) {
            case RigaIva::Imponibile:
                testo(121, y, Sinistra(QLocale(QLocale::Italian).toString(r.Aliquota, 'g', 15), 12));
                cifre(134, y, imp(r.Imposta), 12);
                break;
            case RigaIva::FattureEsenti: testo(121, y, u"Esente Art. 15"_s); break;
            case RigaIva::Articolo8: testo(121, y, u"Non Imp. Art. 8"_s); break;
            default: testo(121, y, u"Iva esente"_s); break;
            }
            if (r.tipo != RigaIva::Imponibile) {
                speseEsenti += r.Spese;
                esenti = true;
            }
            k += 4;
        }
        // One box holds the exempt lines' expense shares: their sum.
        if (esenti)
            cifre(75, 247, imp(speseEsenti), 8);
        cifre(3, 247, imp(iva.TotaleImponibile), 10);
        cifre(40, 247, imp(iva.TotaleImposta), 10);
        cifre(155, 247, imp(doc_.N(u"txtTotaleDocumento"_s)), 10);
        size(9);
        cifre(110, 247, imp(doc_.N(u"txtAcconto"_s)), 13);
        size(12);
        cifre(150, 259, imp(doc_.N(u"txtTotaleDaPagare"_s)), 13);
        size(10);
        // Six maturities to the line (a seventh would run off the paper);
        // two more lines below end above the sheet's bottom.
        const QVector<Scadenza> sc = scadenzeNelPiede();
        for (int n = 0; n < sc.size(); ++n) {
            const double x = 1 + 30 * (n % 6), dy = 8 * (n / 6);
            testo(x, 265 + dy, sc[n].Gruppo.left(11));
            testo(x, 269 + dy, sc[n].Importo, x + 29, true);
        }
    }
};

// The Trevasco form: no code, unit or page number; the mailing address.
class Trevasco : public Modulo {
public:
    Trevasco(clsTiplex &t, const DocumentoInStampa &doc)
        : Modulo(t, doc, Pagina{28, 95, 4, 10, 169, 217, true, 34, false, 12, 151})
    {
    }

protected:
    void testata() override
    {
        size(10);
        testo(107, 31, doc_.T(u"txtRagioneSociale"_s));
        testo(107, 34, doc_.T(u"txtIndirizzo"_s));
        testo(107, 37, Localita(doc_.T(u"txtCap"_s), doc_.T(u"txtLocalità"_s), doc_.T(u"txtProvincia"_s)));
        recapito(107, 41, 4, 3);
        if (!doc_.Trim(u"txtPI"_s).isEmpty())
            testo(65, 78, doc_.Trim(u"txtPI"_s));
        testo(128, 78, doc_.Trim(u"txtCodiceCliente"_s));
        numeroDocumento(150, 78, 170);
        testo(170, 78, doc_.Trim(u"txtDataDoc"_s));
        size(9);
        testo(13, 87, doc_.Trim(u"txtCodicePagamento"_s) + u"  "_s + doc_.Trim(u"txtDesPagamento"_s), 96);
        testo(96, 87, descrizioneBanca(), kFineModulo);
    }

    void rigaArticolo(const RigaStampa &r) override
    {
        descrizione(34, y_, r.Descrizione.trimmed());
        cifreDellaRiga(r, {{102, quantita(r), 9}}, 115, fineDescrizione(34, r.Descrizione.trimmed()));
        if (!fattura_)
            return;
        testo(147, y_, CatenaSconti({r.Sconto1}, u"#0.0"_s));
        cifre(151, y_, ImportoRiga(r, valuta_), 15);
        testo(185, y_, r.CodiceIva.trimmed());
    }

    void piede() override
    {
        const RiepilogoIva iva = Riepilogo(doc_);
        size(10);
        if (fattura_) {
            cifre(25, 232, imp(doc_.Stato.TotaleMerce.toDouble()), 12);
            scontiEImponibile(59, 232, 85, 12);
            cifre(139, 232, imp(doc_.N(u"txtSpeseVarie"_s)), 13);
            cifre(163, 232, imp(doc_.N(u"txtSpeseDiIncasso"_s)), 13, dopoColonne(139, 13));
            // The lines at the form's places: a taxed line at 242 + offset,
            // an Art. 15 one 3 mm lower, the other exemptions 6 mm lower, the
            // offset 4 mm a line. A line that would come within 4 mm of the
            // one before goes 4 mm below it; when the last would then pass
            // 256, 4 mm above the totals at 260, the lines are set evenly
            // from 242 to 256. Each line carries its code.
            QVector<const RigaIva *> righe;
            for (const RigaIva &r : iva.Righe)
                if (r.tipo != RigaIva::Bollo)
                    righe << &r;
            QVector<double> y;
            for (qsizetype i = 0; i < righe.size(); ++i) {
                const RigaIva::Tipo tipo = righe[i]->tipo;
                const double scarto = tipo == RigaIva::Imponibile ? 0 : tipo == RigaIva::FattureEsenti ? 3 : 6;
                y << (i == 0 ? 242 + scarto : std::max(242 + 4.0 * i + scarto, y.back() + 4));
            }
            const bool serrate = !y.isEmpty() && y.back() > 256;
            if (serrate)
                for (qsizetype i = 0; i < y.size(); ++i)
                    y[i] = 242 + (y.size() > 1 ? 14.0 * i / (y.size() - 1) : 0);
            double speseEsenti = 0;
            bool esenti = false, spesePresso245 = serrate;
            for (qsizetype i = 0; i < righe.size(); ++i)
                if (righe[i]->tipo == RigaIva::Imponibile && std::abs(y[i] - 245) < 3)
                    spesePresso245 = true;
            for (qsizetype i = 0; i < righe.size(); ++i) {
                const RigaIva &r = *righe[i];
                if (!r.Codice.isEmpty())
                    testo(84, y[i], Destra(r.Codice, 3));
                if (r.tipo == RigaIva::Imponibile)
                    cifre(99, y[i], imp(r.Spese), 8);
                cifre(118, y[i], imp(r.Base), 12);
                switch (r.tipo) {
                case RigaIva::Imponibile:
                    testo(153, y[i], Sinistra(QLocale(QLocale::Italian).toString(r.Aliquota, 'g', 15), 12));
                    cifre(163, y[i], imp(r.Imposta), 12);
                    break;
                case RigaIva::FattureEsenti: testo(163, y[i], u"Esente Art. 15"_s); break;
                case RigaIva::Articolo8: testo(163, y[i], u"Non Imp. Art. 8"_s); break;
                default: testo(161, y[i], u"Iva esente"_s); break;
                }
                if (r.tipo != RigaIva::Imponibile) {
                    // With a taxed line's share near the box at (99, 245),
                    // or the lines set closer, each exempt share goes on its
                    // own line.
                    if (spesePresso245)
                        cifre(99, y[i], imp(r.Spese), 8);
                    speseEsenti += r.Spese;
                    esenti = true;
                }
            }
            // One box holds the exempt lines' expense shares: their sum.
            if (esenti && !spesePresso245)
                cifre(99, 245, imp(speseEsenti), 8);
        }
        const double ox = FunzioniComuni::Contesto().OrigineXStampe;
        cifre(13 - ox, 260, imp(iva.TotaleImponibile), 10);
        cifre(37 - ox, 260, imp(iva.TotaleImposta), 10);
        size(10);
        cifre(92 - ox, 260, imp(doc_.N(u"txtTotaleDocumento"_s)), 12);
        cifre(133, 260, imp(doc_.N(u"txtAcconto"_s)), 13);
        cifre(164, 260, imp(doc_.N(u"txtTotaleDaPagare"_s)), 12);
        if (fattura_) {
            // Four maturities to the line; two more lines below end above
            // the sheet's bottom.
            const QVector<Scadenza> sc = scadenzeNelPiede();
            for (int n = 0; n < sc.size(); ++n) {
                const double x = 15 + 43 * (n % 4), dy = 9 * (n / 4);
                testo(x, 269 + dy, sc[n].Gruppo);
                testo(x, 274 + dy, sc[n].Importo);
            }
        }
    }
};

} // namespace

void DisegnaFatturaZorvel(clsTiplex &t, const DocumentoInStampa &doc) { Zorvel(t, doc).stampa(); }
void DisegnaFatturaTrevasco(clsTiplex &t, const DocumentoInStampa &doc) { Trevasco(t, doc).stampa(); }

void DisegnaFatturaBevande(clsTiplex &t, const DocumentoInStampa &doc) { Bevande(t, doc).stampa(); }
void DisegnaFatturaTendaggi(clsTiplex &t, const DocumentoInStampa &doc) { Tendaggi(t, doc).stampa(); }

void DisegnaFatturaPersonalizzata(clsTiplex &t, const DocumentoInStampa &doc)
{
    Personalizzata(t, doc).stampa();
}

void DisegnaFatturaMaster(clsTiplex &t, const DocumentoInStampa &doc)
{
    Master(t, doc).stampa();
}

} // namespace docprint
