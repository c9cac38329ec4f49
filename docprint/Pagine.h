#pragma once
// The page loop of the standard layouts (invoice, transport document, order
// and commitment, offer): on plain paper the frame on every page, the page
// data, rows three millimetres apart from Y 83 with " Segue --->" and a new
// page past the rows a page holds (the last page fewer where its foot comes
// up into them), the maturities the foot has no place for after their
// heading, the foot after them.
#include "Foglio.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniStampa.h"
#include <functional>
#include <QPointF>
#include <QRectF>

namespace docprint {

// What the standard layouts share: the sheet kind, the page loop and its
// breaks. A layout gives its frame, its page data, its row and its foot.
class Pagine {
public:
    Pagine(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &s, int righeBianca)
        : f_(t), doc_(doc), s_(s), valuta_(ValutaDi(doc))
    {
        bianca_ = s.TipoFoglio == QStringLiteral("B");
        righePerPagina_ = bianca_ ? righeBianca : 51;
        scostamento_ = bianca_ ? 0 : 24;
        azienda_ = DatiAzienda::Leggi();
        kind_ = doc.Stato.TipoControparte == QStringLiteral("F") ? QStringLiteral("F") : QStringLiteral("C");
    }
    virtual ~Pagine() = default;

    void stampa()
    {
        pagina_ = 1;
        f_.font(kCourier, 10, grassettoIniziale());
        inizioPagina();
        // The body's lines: the rows with their second descriptions, then the
        // maturities the foot has no place for, their heading kept with the
        // first of them.
        QVector<std::function<void()>> righe;
        for (const RigaStampa &r : doc_.Righe) {
            righe << [this, &r] { rigaArticolo(r); };
            if (!doc_.Stato.NonStampareDescrizione2 && !r.Descrizione2.trimmed().isEmpty())
                righe << [this, &r] { f_.testo(xDescrizione2(), y_, r.Descrizione2.trimmed()); };
        }
        const qsizetype intestazioneSeguito = righe.size();
        for (const RigaSeguito &r : seguito_)
            righe << [this, &r] {
                f_.testo(37, y_, r.Testo);
                if (!r.Importo.isEmpty())
                    f_.cifre(164, y_, r.Importo, 15, 170);
            };
        FunzioniComuni::PagineCorpo pagine(int(righe.size()), righePerPagina_, righeUltimaPagina());
        for (qsizetype i = 0; i < righe.size(); ++i) {
            if (pagine.NuovaPagina(int(i), i == intestazioneSeguito))
                nuovaPagina();
            base_ += 3;
            y_ = base_;
            f_.size(9);
            righe[i]();
        }
        piede();
        f_.size(9);
    }

protected:
    virtual void cornice() = 0;
    virtual void datiPagina() = 0;
    virtual void rigaArticolo(const RigaStampa &r) = 0;
    virtual void piede() = 0;
    virtual double xDescrizione2() const { return 37; }
    // Where " Segue --->" goes, before the shift of the foot: half a
    // millimetre above the row area's bottom line at 233, which Y 230 crossed.
    virtual QPointF segue() const { return {155, 229.5}; }
    virtual bool grassettoIniziale() const { return true; }
    // The lines the last page holds, when its foot comes up into the rows.
    virtual int righeUltimaPagina() const { return righePerPagina_; }

    // The row lines that end above a text at `y`: a line takes 3 mm below
    // its Y, the first is at 83.
    static int righeSopra(double y) { return int((y - 80 - 3) / 3 + 1e-9); }

    QString imp(double v, bool prezzo = false) const { return Importo(v, valuta_, prezzo); }

    void logo()
    {
        if (s_.StampaIntestazione == 2)
            DisegnaLogo(f_, azienda_, 10);
    }

    // Counterparty code, name block and destination block of the transport
    // document and the order, within their tinted boxes (to X 197).
    void controparteEDestinazione()
    {
        const QString codice = doc_.Trim(QStringLiteral("txtCodiceCliente"));
        f_.size(9);
        f_.testo(111, 58, codice);
        controparte();
        const QString dest = doc_.Trim(QStringLiteral("txtCodDest"));
        if (dest.isEmpty()) {
            f_.testo(109, 42, QStringLiteral(" idem"));
        } else {
            f_.testo(109, 38, DescrDestinazione(kind_, codice, dest), kFineControparte);
            f_.testo(109, 42, doc_.Trim(QStringLiteral("txtIndirizzoDest")), kFineControparte);
            f_.testo(109, 46,
                     doc_.T(QStringLiteral("txtCapDest")) + QStringLiteral(" - ") + doc_.Trim(QStringLiteral("txtLocalitàDest"))
                         + QStringLiteral(" (") + doc_.T(QStringLiteral("txtProvinciaDest")) + QStringLiteral(")"),
                     kFineControparte);
        }
    }

    // The counterparty's name at (109, 15), in size 10; its second name line
    // at (109, 19) when it is printed, which moves the address and the town
    // down 4 mm.
    void controparte()
    {
        f_.size(10);
        f_.testo(109, 15, doc_.T(QStringLiteral("txtRagioneSociale")), kFineControparte);
        double giu = 0;
        if (doc_.Stato.StampaSecondaRigaRagioneSociale) {
            const QString seconda = FunzioniComuni::RagioneSociale2(doc_.T(QStringLiteral("txtCodiceCliente")), kind_);
            if (!seconda.isEmpty()) {
                f_.testo(109, 19, seconda, kFineControparte);
                giu = 4;
            }
        }
        f_.testo(109, 19 + giu, doc_.T(QStringLiteral("txtIndirizzo")), kFineControparte);
        f_.testo(109, 23 + giu,
                 Localita(doc_.T(QStringLiteral("txtCap")), doc_.T(QStringLiteral("txtLocalità")), doc_.T(QStringLiteral("txtProvincia"))),
                 kFineControparte);
    }
    static constexpr double kFineControparte = 197;
    // The document number and its series at (137, 58) stay whole within
    // their tinted cell, to 153 where the date's cell meets it without a
    // line: smaller when longer.
    static constexpr double kFineNumero = 153 + 0.5;

    // The row of the invoice and of the transport document: code, description,
    // unit, quantity; with `prezzi` the price, the discounts as `sconti`
    // prints them, the VAT code and the amount.
    void rigaConPrezzi(const RigaStampa &r, bool prezzi, const QString &sconti)
    {
        const QString codice = r.Codice.trimmed();
        if (!FunzioniComuni::ArticoloSpeciale(codice))
            f_.testo(11, y_, codice);
        f_.testo(37, y_, r.Descrizione.trimmed());
        f_.testo(96, y_, r.UnitaMisura.trimmed());
        f_.cifre(99, y_, quantita(r), 14, 101);
        if (prezzi) {
            f_.cifre(126, y_, PrezzoRiga(r, valuta_), 13, 127);
            // The discounts whole before the amount's rule: smaller where long.
            f_.testo(153, y_, sconti.leftJustified(9, u' '), 170, true);
            f_.testo(194, y_, r.CodiceIva.trimmed());
            f_.cifre(164, y_, ImportoRiga(r, valuta_), 15, 170);
        }
    }

    // The company's closing text in its box; a text the box cannot hold at
    // 6 points goes to `altrimenti`, a free box lower on the sheet.
    void chiusura(const QRectF &riquadro, const QRectF &altrimenti)
    {
        const QString &testo = doc_.Stato.TestoLibero;
        const QRectF &r = f_.entra(riquadro.left(), riquadro.top(), testo, riquadro.right(), riquadro.bottom()) ? riquadro : altrimenti;
        f_.nelRiquadro(r.left(), r.top(), testo, r.right(), r.bottom());
    }
    // The sheets' bottoms: A4 plain paper, the 305 mm forms; what is left
    // between two blocks.
    static constexpr double kFondoCarta = 296.5, kFondoModuli = 304.5, kAria = 0.5;
    double fondoFoglio() const { return bianca_ ? kFondoCarta : kFondoModuli; }

    QString quantita(const RigaStampa &r) const { return QuantitaRiga(r); }
    QString trasporto(const QString &codice, const QString &descrizione) const
    {
        return Destra(doc_.T(codice), 2) + QStringLiteral(" ") + Sinistra(doc_.T(descrizione), 20);
    }
    QString misura(const QString &controllo) const { return FunzioniComuni::FormattaQuantita(doc_.N(controllo), 3); }

    Foglio f_;
    const DocumentoInStampa &doc_;
    const StatoStampa &s_;
    ValutaDocumento valuta_;
    QString kind_;
    DatiAzienda azienda_;
    bool bianca_ = true;
    int righePerPagina_ = 43;
    double scostamento_ = 0;
    int pagina_ = 1;
    double y_ = 83;
    // The lines that carry on the maturities after the rows (SeguitoScadenze),
    // in the invoice's description and amount columns.
    QVector<RigaSeguito> seguito_;

private:
    void inizioPagina()
    {
        if (bianca_)
            cornice();
        datiPagina();
        base_ = 80;
    }

    void nuovaPagina()
    {
        const QPointF p = segue();
        f_.testo(p.x(), scostamento_ + p.y(), QStringLiteral(" Segue --->"));
        f_.t_.NewPage();
        f_.t_.setScaleMode(6);
        f_.font(kCourier, 10, f_.t_.FontBold());
        ++pagina_;
        inizioPagina();
    }

    double base_ = 80;
};

} // namespace docprint
