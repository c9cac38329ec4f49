// The standard transport document, order, commitment and offer: on plain
// paper the frame with the company heading and logo on every page, on
// pre-printed forms the texts alone; the page data, the rows three
// millimetres apart from Y 83 with their page breaks, the foot on the last
// page.
#include "Pagine.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "modRete.h"
#include <QPointF>

namespace docprint {

using namespace Qt::Literals::StringLiterals;

namespace {



// A flag other than 0, 1 or 2 gives an empty string, which leaves the phrase in the frame without
// its last word.
QString mezzo(const DocumentoInStampa &d)
{
    const QString m = d.Trim(u"txtFlagMezzo"_s);
    return m == u"0"_s ? u"Cedente"_s : m == u"1"_s ? u"Cessionario"_s : m == u"2"_s ? u"Vettore"_s : QString();
}

// ---------------------------------------------------------------- the transport document

class Ddt : public Pagine {
public:
    Ddt(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &s) : Pagine(t, doc, s, 43) {}

protected:
    // Half a millimetre above the row area's bottom line, which Y 213 crossed.
    QPointF segue() const override { return {172, 212.5}; }

    // Tints and rules come first and the captions after them, so that the captions in the tinted
    // strips, such as the column titles at Y 79, lie over the colour.
    void cornice() override
    {
        logo();
        f_.font(kCourier, 8, false);
        const long c = doc_.Stato.ColoreDocumento;
        f_.tinta(106, 10, 197, 32, c);
        f_.tinta(106, 32.5, 197, 54.5, c);
        f_.riquadro(3, 55, 200, 63);
        f_.riquadro(3, 63, 200, 71);
        f_.riquadro(3, 71, 200, 79);
        f_.riquadro(3, 79, 200, 216);
        f_.linea(55, 71, 55, 79);
        f_.linea(53, 55, 53, 63);
        f_.linea(78, 55, 78, 63);
        f_.linea(160, 71, 160, 79);
        f_.linea(110, 55, 110, 63);
        f_.tinta(132, 55, 153, 63, c);
        f_.tinta(153, 55, 180, 63, c);
        f_.linea(14, 63, 14, 71);
        f_.linea(89, 63, 89, 71);
        f_.linea(136, 63, 136, 71);
        f_.tinta(3, 79, 200, 82, c);
        f_.riquadro(3, 82, 200, 216);
        // The column rules of the row area. Each column title further down starts one millimetre
        // to the right of its rule (10 and 11, 36 and 37, up to 194 and 195), so the two lists
        // have to change together.
        for (double x : {10, 36, 95, 101, 127, 152, 170, 194})
            f_.linea(x, 79, x, 216);
        f_.linea(52, 216, 52, 224);
        f_.linea(3, 224, 200, 224);
        // The same one-millimetre step ties these rules to the captions of packages, gross weight
        // and net weight at 105, 137 and 168.
        for (double x : {104, 136, 167})
            f_.linea(x, 216, x, 224);
        f_.linea(3, 234, 200, 234);
        f_.tinta(115, 224, 200, 227, c);
        f_.linea(115, 227, 115, 234);
        f_.linea(130, 227, 130, 234);
        f_.linea(156, 224, 156, 245);
        f_.tinta(156, 234, 200, 237, c);
        f_.linea(3, 242, 35, 242);
        f_.linea(35, 242, 35, 234);
        f_.tinta(3, 244, 200, 247, c);
        f_.tinta(156, 254, 200, 257, c);
        f_.tinta(156, 264, 200, 267, c);
        f_.riquadro(3, 216, 200, 274);
        f_.linea(115, 244, 115, 274);
        f_.riquadro(115, 256, 156, 265);
        f_.linea(130, 247, 130, 274);
        f_.linea(156, 244, 156, 274);
        // The carrier's box: the code, name, address and town that the foot prints from Y 250
        // downwards fall inside it, as long as its top stays at 249 and its left side at 15.
        f_.tinta(15, 249, 106, 271, c);

        f_.bold(true);
        f_.testo(106, 11, u"Cessionario"_s);
        f_.testo(106, 33, u"Luogo di destinazione"_s);
        f_.bold(false);
        f_.testo(4, 55, u"Causale di trasporto"_s);
        f_.testo(54, 55, u"Part.IVA Cli"_s);
        f_.testo(79, 55, u"Cod.Fisc.Cli."_s);
        f_.testo(111, 55, u"Cod.Cli."_s);
        f_.bold(true);
        f_.testo(133, 55, u"Nr. D.d.T."_s);
        // Size 12 is for the title alone; the size goes back to 8 straight after, because the
        // captions that follow rely on it.
        f_.size(12);
        f_.testo(4, 48, u"Documento di Trasporto (D.d.T.)"_s);
        f_.size(8);
        f_.testo(154, 55, u"Data D.d.T."_s);
        f_.bold(false);
        f_.testo(181, 55, u"Nr.Pagina"_s);
        f_.testo(4, 63, u"C.Pag."_s);
        f_.testo(15, 63, u"Descrizione Pagamento"_s);
        f_.testo(90, 63, u"Trasporto a cura del"_s);
        f_.testo(4, 71, u"Riferimento"_s);
        f_.testo(55, 71, u"Annotazioni"_s);
        f_.testo(161, 71, u"Valuta"_s);
        f_.bold(true);
        const QList<QPair<double, QString>> colonne = {
            {4, u"CD"_s},        {11, u"Cod.Articolo"_s}, {37, u"Descrizione"_s}, {96, u"UM"_s},
            {102, u"Quantità"_s}, {128, u"Prezzo Unit."_s}, {153, u"Sconto"_s},     {171, u"Importo"_s},
            {195, u"CI"_s}};
        for (const auto &[x, t] : colonne)
            f_.testo(x, 79, t);
        f_.bold(false);
        f_.testo(4, 216, u"Porto"_s);
        f_.testo(53, 216, u"Aspetto esteriore dei beni"_s);
        f_.testo(105, 216, u"N. Colli"_s);
        f_.testo(137, 216, u"Peso Lordo"_s);
        f_.testo(168, 216, u"Peso Netto"_s);
        f_.testo(4, 234, u"Volume"_s);
        // The means of transport belongs to the frame and not to the foot, so it appears wherever
        // the frame is drawn and not just on the last page.
        f_.testo(15, 228, u"Consegna o inizio trasporto a mezzo "_s + mezzo(doc_));
        f_.bold(true);
        f_.testo(116, 224, u"Ora e Data del ritiro"_s);
        f_.testo(158, 224, u"Firma del Conducente"_s);
        f_.testo(158, 234, u"Firma del Cessionario"_s);
        f_.testo(5, 244, u"Vettore: ditta,domicilio o residenza"_s);
        f_.testo(116, 244, u"Ora e data del ritiro"_s);
        // One caption for each of the three signature strips tinted above at Y 244, 254 and 264.
        for (double y : {244, 254, 264})
            f_.testo(158, y, u"Firma del Vettore"_s);
        f_.bold(false);
    }

    void datiPagina() override
    {
        f_.bold(true);
        // The heading is printed only when the setting is exactly 1; the counterparty and the
        // document's data follow in either case.
        if (s_.StampaIntestazione == 1) {
            const DatiAzienda &a = azienda_;
            // Postcode and province are read only after the test that they are present. "20100",
            // "Milano" and "MI" give "20100 - Milano (MI)"; with the town alone neither the dash
            // nor the parentheses appear.
            IntestazioneAzienda(f_, a, (a.Cap ? *a.Cap + u" - "_s : QString()) + DatiAzienda::Testo(a.Citta)
                                           + (a.Provincia ? u" ("_s + *a.Provincia + u")"_s : QString()));
        }
        // Bold is set again so that the next texts do not depend on how the heading left the font.
        f_.bold(true);
        controparteEDestinazione();
        f_.size(9);
        // The last argument is the right-hand limit and repeats the frame's rule at 53. The limits
        // 89, 136, 55 and 200 in the calls below follow the rules of their own bands in the same
        // way.
        f_.testo(4, 58, doc_.T(u"txtCodCausale"_s) + u" "_s + doc_.T(u"txtDesCausale"_s), 53);
        if (!doc_.Trim(u"txtPI"_s).isEmpty())
            f_.testo(54, 58, doc_.Trim(u"txtPI"_s));
        if (!doc_.Trim(u"txtCF"_s).isEmpty())
            f_.testo(78, 58, doc_.Trim(u"txtCF"_s));
        f_.size(10);
        // The number is kept whole and set smaller when it is long, so that it does not run into
        // the date printed from X 155.
        f_.testo(137, 58, NumeroDocumento(doc_), kFineNumero, true);
        f_.testo(155, 58, doc_.Trim(u"txtDataDoc"_s));
        f_.size(9);
        f_.testo(182, 58, QString::number(pagina_));
        f_.testo(4, 66, doc_.Trim(u"txtCodicePagamento"_s));
        f_.testo(15, 66, doc_.Trim(u"txtDesPagamento"_s), 89);
        f_.testo(96, 66, doc_.T(u"txtDesMezzo"_s), 136);
        f_.testo(4, 74, doc_.T(u"txtRif"_s), 55);
        f_.annotazione(kAnnotazioneFattura, doc_.Trim(u"txtAnnota"_s));
        if (!doc_.T(u"txtCodValuta"_s).isEmpty())
            f_.testo(162, 74, doc_.T(u"txtCodValuta"_s) + u" "_s + doc_.T(u"txtDesValuta"_s), 200);
        // The rows rely on this font: it is the last thing set for the page, after the sizes 9 and
        // 10 used above.
        f_.font(kCourier, 9, true);
    }

    // Whether prices appear comes from the print settings; the parametric version asks for the
    // counterparty's setting itself.
    void rigaArticolo(const RigaStampa &r) override { rigaConPrezzi(r, s_.StampaPrezziDDT, ScontiRiga(r)); }

    void piede() override
    {
        // The shift of the foot. The volume, at Y 237 here and at 261 on the forms, shows a shift
        // of 24 there. Calls without it keep their height on both kinds of paper, as the carrier's
        // lines do.
        const double s = scostamento_;
        f_.font(kCourier, 9, true);
        f_.testo(5, 219 + s, trasporto(u"txtCodPorto"_s, u"txtDesPorto"_s));
        f_.testo(53, 219 + s, trasporto(u"txtCodAspettoBeni"_s, u"txtDesAspettoBeni"_s));
        // The last argument of these calls is the rule to the left of the figure's cell: 104, 136
        // and 167 for this band, 3 for the volume at the sheet's left edge.
        f_.cifre(104, 219 + s, misura(u"txtNumColli"_s), 12, 104);
        f_.cifre(137, 219 + s, misura(u"txtPesoLordo"_s), 12, 136);
        f_.cifre(167, 219 + s, misura(u"txtPesoNetto"_s), 13, 167);
        f_.cifre(5, 237 + s, misura(u"txtVolume"_s), 12, 3);
        // The height of the collection date, printed once after the two branches: 229 in the upper
        // box, 252 in the carrier's box when the carrier does the transport.
        double ritiro = 229;
        // Every flag but "2" takes this branch, an empty one included. The size 8 set here also
        // applies to the date printed after the branches, while in the carrier's case that date
        // stays in size 9.
        if (doc_.Trim(u"txtFlagMezzo"_s) != u"2"_s) {
            f_.size(8);
            if (!Vuota(doc_.T(u"txtOraRif"_s)))
                f_.testo(112, 229, Destra(doc_.T(u"txtOraRif"_s), 10));
        } else {
            // The address is read only when a carrier does the transport.
            const IndirizzoVettore v = DatiIndirizzoVettore(doc_.T(u"txtCodVettore"_s));
            f_.testo(17, 250, doc_.Trim(u"txtCodVettore"_s));
            f_.testo(20, 254, doc_.Trim(u"txtRagVettore"_s));
            f_.testo(20, 258, v.Indirizzo.trimmed());
            // On the forms the volume comes down with the foot to Y 261 and
            // the town line at 262 printed over it: there it goes 2 mm lower.
            f_.testo(20, bianca_ ? 262 : 264, LocalitaVettore(doc_.T(u"txtCodVettore"_s)));
            // In size 9 the time at X 112 ran over the column line at 130:
            // a millimetre to the left keeps it in its cell.
            if (!Vuota(doc_.T(u"txtOraRif"_s)))
                f_.testo(111, 252, Destra(doc_.T(u"txtOraRif"_s), 10));
            ritiro = 252;
        }
        if (!Vuota(doc_.T(u"txtDataRif"_s)))
            f_.testo(116, ritiro, Destra(doc_.T(u"txtDataRif"_s), 20));
        // Brings the size back to 9 after the branch that lowered it to 8, so that the closing
        // text starts from the same size in both cases.
        f_.size(9);
        // The company's closing text in the strip between the carrier's
        // tinted box (to 271) and the foot's bottom line (274), left of the
        // line at 115: at Y 271 in size 9 its descenders crossed the bottom
        // line; at 270.7 it is set in the size the strip holds (8). A longer
        // one goes below the foot, across the sheet.
        chiusura(QRectF(QPointF(4, 270.7 + s), QPointF(115, 274 + s)),
                 QRectF(QPointF(4, 274 + s + kAria), QPointF(200, fondoFoglio())));
    }
};

// ---------------------------------------------------------------- orders and commitments

class OrdineImpegno : public Pagine {
public:
    OrdineImpegno(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &s)
        : Pagine(t, doc, s, 48), impegno_(doc.DocVe == u"IMPEGNO"_s)
    {
    }

protected:
    // The same X at which rigaArticolo prints the description; if one moves, the other must follow
    // to keep the texts aligned.
    double xDescrizione2() const override { return 30; }

    void cornice() override
    {
        logo();
        f_.font(kCourier, 8, false);
        const long c = doc_.Stato.ColoreDocumento;
        f_.tinta(105, 10, 197, 32, c);
        f_.tinta(105, 32.5, 197, 54.5, c);
        f_.riquadro(3, 55, 200, 63);
        f_.riquadro(3, 63, 200, 71);
        f_.riquadro(3, 71, 200, 79);
        // The row area runs down to Y 233, against 216 on the transport document, because this
        // foot is shorter.
        f_.riquadro(3, 79, 200, 233);
        f_.linea(70, 71, 70, 79);
        f_.linea(53, 55, 53, 63);
        f_.linea(78, 55, 78, 63);
        f_.linea(110, 55, 110, 63);
        f_.tinta(132, 55, 153, 63, c);
        f_.tinta(153, 55, 180, 63, c);
        f_.linea(14, 63, 14, 71);
        f_.linea(89, 63, 89, 71);
        f_.tinta(3, 79, 200, 82, c);
        f_.riquadro(3, 82, 200, 233);
        // The column rules. The titles start one millimetre to their right (29 and 30, 88 and 89),
        // except for the last, set at 183 beside the rule at 180.
        for (double x : {29, 88, 93, 116, 139, 157, 180})
            f_.linea(x, 79, x, 233);
        f_.linea(41, 233, 41, 241);
        f_.linea(3, 241, 200, 241);
        for (double x : {68, 105, 134})
            f_.linea(x, 233, x, 241);
        f_.tinta(3, 241, 200, 244, c);
        f_.tinta(161, 252, 200, 255, c);
        f_.tinta(161, 263, 200, 266, c);
        f_.riquadro(3, 233, 200, 274);
        // Two boxes side by side under the strip at 241. The left one ends at X 80, the limit that
        // the foot gives to the carrier's name, address and town.
        f_.tinta(4, 245, 80, 264, c);
        f_.tinta(83, 245, 159, 264, c);
        f_.linea(3, 265, 161, 265);
        f_.linea(161, 233, 161, 274);

        f_.t_.setFillStyle(1);
        f_.bold(true);
        f_.testo(106, 11, u"Spett.le"_s);
        f_.testo(106, 33, u"Luogo di destinazione"_s);
        f_.bold(false);
        f_.testo(4, 55, u"Trasporto a cura del"_s);
        f_.testo(54, 55, u"Part.IVA Cli"_s);
        f_.testo(79, 55, u"Cod.Fisc.Cli."_s);
        f_.testo(111, 55, u"Cod.Cli."_s);
        f_.bold(true);
        f_.size(12);
        // One frame serves both kinds of document: impegno_ changes this title, the captions of
        // number and date and the one over the second box below, and nothing of the geometry.
        f_.testo(4, 48, impegno_ ? u"IMPEGNO DA CLIENTE"_s : u"ORDINE A FORNITORE"_s);
        f_.size(8);
        f_.testo(133, 55, impegno_ ? u"Nr. Impegno"_s : u"Nr. Ordine"_s);
        f_.testo(154, 55, impegno_ ? u"Data Impegno"_s : u"Data Ordine"_s);
        f_.bold(false);
        f_.testo(181, 55, u"Nr.Pagina"_s);
        f_.testo(4, 63, u"C.Pag."_s);
        f_.testo(15, 63, u"Descrizione Pagamento"_s);
        f_.testo(90, 63, u"Banca d'Appoggio"_s);
        f_.testo(4, 71, u"Riferimenti"_s);
        f_.testo(70, 71, u" Annotazioni - Variazioni"_s);
        f_.bold(true);
        const QList<QPair<double, QString>> colonne = {
            {4, u"Cod.Articolo"_s}, {30, u"Descrizione"_s}, {89, u"UM"_s},      {94, u"Quantità"_s},
            {117, u"Prezzo U."_s},  {140, u"Sconto"_s},     {158, u"Importo"_s}, {183, u"Data Ev."_s}};
        for (const auto &[x, t] : colonne)
            f_.testo(x, 79, t);
        f_.bold(false);
        const QList<QPair<double, QString>> piede = {
            {4, u"Qta totale"_s}, {42, u"Sconto (%)"_s},    {69, u"Trasporto/Imballo"_s},
            {106, u"Varie"_s},    {135, u"Spese incasso"_s}, {162, u"Porto"_s}};
        for (const auto &[x, t] : piede)
            f_.testo(x, 233, t);
        f_.bold(true);
        f_.testo(4, 241, u"Vettore: ditta, domicilio, o residenza"_s);
        f_.testo(83, 241, impegno_ ? u"Luogo di partenza"_s : u"Luogo di destinazione"_s);
        f_.testo(162, 241, u"Totale Merce"_s);
        f_.testo(162, 252, u"Netto Merce"_s);
        f_.testo(162, 263, u"Importo Totale"_s);
        f_.bold(false);
        f_.testo(4, 266, u"Agente"_s);
        // The caption of the counter-value stands at the very bottom, from X 146. The foot stops
        // its closing text at that same X, so the two positions have to agree.
        if (doc_.Stato.StampaControvalore) {
            f_.bold(true);
            if (!DidascaliaControvalore().isEmpty())
                f_.testo(146, 274, DidascaliaControvalore());
            f_.bold(false);
        }
    }

    // Same bands as on the transport document, with the means of transport in the place of the
    // causal and the bank in the place of the carriage.
    void datiPagina() override
    {
        f_.bold(true);
        if (s_.StampaIntestazione == 1)
            IntestazioneAzienda(f_, azienda_, LocalitaAzienda(azienda_));
        f_.bold(true);
        controparteEDestinazione();
        f_.size(9);
        f_.testo(4, 58, doc_.T(u"txtDesMezzo"_s), 53);
        if (!doc_.Trim(u"txtPI"_s).isEmpty())
            f_.testo(54, 58, doc_.Trim(u"txtPI"_s));
        if (!doc_.Trim(u"txtCF"_s).isEmpty())
            f_.testo(78, 58, doc_.Trim(u"txtCF"_s));
        f_.size(10);
        f_.testo(137, 58, NumeroDocumento(doc_), kFineNumero, true);
        f_.testo(155, 58, doc_.Trim(u"txtDataDoc"_s));
        f_.size(9);
        f_.testo(182, 58, QString::number(pagina_));
        f_.testo(4, 66, doc_.Trim(u"txtCodicePagamento"_s));
        f_.testo(16, 66, doc_.Trim(u"txtDesPagamento"_s), 89);
        // The agency's code and description are read first, because each decides whether a slash
        // goes before it. Bank "1" and agency "2", described as "Banca" and "Sede", give "1/2
        // Banca/Sede"; without the agency the text is "1  Banca".
        const QString agenzia = doc_.Trim(u"txtCodiceAgenzia"_s), descrAgenzia = doc_.Trim(u"txtDescrizioneAgenzia"_s);
        f_.testo(90, 66,
                 doc_.Trim(u"txtCodiceBanca"_s) + (agenzia.isEmpty() ? QString() : u"/"_s) + agenzia + u"  "_s
                     + doc_.Trim(u"txtDescrizioneBanca"_s) + (descrAgenzia.isEmpty() ? QString() : u"/"_s) + descrAgenzia,
                 200);
        f_.testo(4, 74, doc_.T(u"txtRif"_s), 70);
        f_.annotazione(kAnnotazioneOrdine, doc_.Trim(u"txtAnnota"_s));
        f_.font(kCourier, 9, true);
    }

    void rigaArticolo(const RigaStampa &r) override
    {
        const QString codice = r.Codice.trimmed();
        // The code of a special article is not printed, but the rest of its row is, and its
        // quantity still enters the total.
        if (!FunzioniComuni::ArticoloSpeciale(codice))
            f_.testo(4, y_, codice);
        f_.testo(30, y_, r.Descrizione.trimmed());
        f_.testo(88.5, y_, r.UnitaMisura.trimmed());
        // The last argument is again the rule to the left of the figure: 93 for the quantity, 116
        // for the price, 157 for the amount.
        f_.cifre(89, y_, quantita(r), 14, 93);
        f_.cifre(114, y_, PrezzoRiga(r, valuta_), 13, 116);
        // The discounts whole before the amount's rule: smaller where long.
        f_.testo(140, y_, ScontiRiga(r).leftJustified(9, u' '), 157, true);
        f_.cifre(150.5, y_, ImportoRiga(r, valuta_), 15, 157);
        if (!Vuota(r.DataEvasione))
            f_.testo(180.5, y_, r.DataEvasione.trimmed());
        // Adds up over all the pages for the foot, which must therefore be printed after the last
        // row. The sum is not set back to zero here, so an object serves for a single print.
        totaleQuantita_ += Numero(r.Quantita);
    }

    void piede() override
    {
        const double s = scostamento_;
        f_.font(kCourier, 9, true);
        // The total is kept whole and set smaller where it would pass the rule at 41.
        f_.testo(7, 236 + s, FunzioniComuni::FormattaQuantita(totaleQuantita_, 3), 41, true);
        f_.testo(162, 236 + s, trasporto(u"txtCodPorto"_s, u"txtDesPorto"_s), 200);
        // The document's own discounts, two of the customer and one for the payment, shown as one
        // chain; those of the single rows are already printed beside the rows.
        f_.testo(43, 236 + s, CatenaSconti({doc_.T(u"txtScontoCliente"_s), doc_.T(u"txtScontoCliente2"_s),
                                            doc_.T(u"txtScontoPagamento"_s)}));
        f_.cifre(73, 236 + s, imp(doc_.N(u"txtSpeseDiTrasporto"_s)), 13, 68);
        f_.cifre(110, 236 + s, imp(doc_.N(u"txtSpeseAccessorie"_s)), 12, 105);
        f_.cifre(133, 236 + s, imp(doc_.N(u"txtSpeseDiIncasso"_s)), 13, 134);
        if (doc_.Trim(u"txtFlagMezzo"_s) == u"2"_s) {
            // On the forms the foot comes down to Y 260 while the carrier's
            // lines keep theirs: there they go 4 mm higher, the town above
            // the quantity total and the discounts.
            const double su = bianca_ ? 0 : 4;
            // With the lift of 4 the four lines go from Y 246, 250, 254 and 258 to 242, 246, 250
            // and 254, which leaves the town clear of the totals' line at 260.
            const IndirizzoVettore v = DatiIndirizzoVettore(doc_.T(u"txtCodVettore"_s));
            f_.testo(7, 246 - su, doc_.Trim(u"txtCodVettore"_s));
            f_.testo(10, 250 - su, doc_.Trim(u"txtRagVettore"_s), 80);
            f_.testo(10, 254 - su, v.Indirizzo.trimmed(), 80);
            // The dash and the parentheses are fixed parts of the text, whatever the postcode and
            // the province hold; the limit 80 is the right side of the carrier's box.
            f_.testo(10, 258 - su, v.Cap + u" - "_s + v.Localita.trimmed() + u" ("_s + v.Provincia + u")"_s, 80);
        }
        // The three totals stand ten millimetres apart, each under its own caption at Y 241, 252
        // and 263. They take the shift of the foot, unlike the carrier's lines.
        f_.cifre(166, 248 + s, imp(doc_.Stato.TotaleMerce.toDouble()), 12, 161);
        f_.cifre(166, 258 + s, imp(doc_.Stato.TotaleImponibile.toDouble()), 12, 161);
        // The larger size begins with the document's total and stays in force for the
        // counter-value printed below it.
        f_.size(10);
        f_.cifre(166, 268 + s, imp(doc_.N(u"txtTotaleDocumento"_s)), 12, 161);
        // The company's closing text in the box left of the totals, down to
        // the foot's bottom line; a longer one below the foot, left of the
        // counter-value and of its caption when they are printed there.
        double destra = 200;
        // The right limit only shrinks: 200 with nothing beside the text, 166 once the
        // counter-value is printed, 146 when its caption is there too. The caption is tested last,
        // and apart from the value, because on plain paper it is printed even when the value is
        // empty.
        if (doc_.Stato.StampaControvalore) {
            const QString cv = ControValore(doc_, doc_.N(u"txtTotaleDocumento"_s));
            if (!cv.isEmpty()) {
                f_.cifre(166, 274 + s, cv, 12, 161);
                destra = 166;
            }
            if (bianca_ && !DidascaliaControvalore().isEmpty())
                destra = 146;
        }
        // The first area ends at X 161, the left rule of the totals; the second begins just under
        // the foot's bottom line and uses the limit worked out above.
        chiusura(QRectF(QPointF(4, 270 + s), QPointF(161, 274 + s)), QRectF(QPointF(4, 274 + s + kAria), QPointF(destra, fondoFoglio())));
    }

private:
    bool impegno_ = false;
    // Starts at zero with each new object; rigaArticolo adds to it and piede prints it.
    double totaleQuantita_ = 0;
};

// ---------------------------------------------------------------- the offer

class Offerta : public Pagine {
public:
    Offerta(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &s) : Pagine(t, doc, s, 48) {}

protected:
    // The same X as the description in rigaArticolo, one millimetre further right than on orders.
    double xDescrizione2() const override { return 31; }

    // No box for the destination is drawn here, which matches datiPagina, where only the
    // counterparty is printed.
    void cornice() override
    {
        logo();
        f_.font(kCourier, 8, false);
        const long c = doc_.Stato.ColoreDocumento;
        f_.tinta(105, 10, 197, 32, c);
        f_.riquadro(3, 55, 200, 63);
        f_.riquadro(3, 63, 200, 71);
        f_.riquadro(3, 71, 200, 79);
        f_.riquadro(3, 79, 200, 233);
        f_.linea(70, 55, 70, 63);
        // The tinted cells of number and date meet at X 23 without a rule between them, so the
        // number has to end there on plain paper.
        f_.tinta(3, 55, 23, 63, c);
        f_.tinta(23, 55, 50, 63, c);
        f_.tinta(3, 79, 200, 82, c);
        f_.riquadro(3, 82, 200, 233);
        // All the values are written with decimals because the list must have a single type: a
        // mixture of whole and decimal numbers would not compile.
        for (double x : {30.0, 91.5, 97.0, 125.5, 152.0, 180.0})
            f_.linea(x, 79, x, 233);
        f_.linea(152, 233, 152, 241);
        // The foot is made of bands eight millimetres high, starting at 233, 241 and 249, with a
        // last one from 257 to 273. The captions stand at the top of each band and the foot's
        // values three millimetres lower.
        f_.riquadro(3, 233, 200, 273);
        for (double y : {241, 249, 257})
            f_.linea(3, y, 200, y);

        f_.t_.setFillStyle(1);
        f_.bold(true);
        f_.testo(106, 11, u"Spett.le"_s);
        f_.size(12);
        f_.testo(4, 48, u"OFFERTA"_s);
        f_.size(8);
        f_.bold(false);
        f_.testo(4, 55, u"Nr. Offerta"_s);
        f_.testo(24, 55, u"Data Offerta"_s);
        f_.testo(51, 55, u"Nr.Pagina"_s);
        f_.testo(4, 63, u"Oggetto"_s);
        f_.testo(4, 71, u"All'attenzione di"_s);
        f_.bold(true);
        const QList<QPair<double, QString>> colonne = {
            {4, u"Cod.Articolo"_s}, {30, u"Descrizione"_s}, {93, u"UM"_s},      {105, u"Quantità"_s},
            {134, u"Prezzo U."_s},  {159, u"Importo"_s},    {186, u"Data Ev."_s}};
        for (const auto &[x, t] : colonne)
            f_.testo(x, 79, t);
        f_.bold(false);
        f_.testo(4, 233, u"Trasporto "_s);
        f_.testo(4, 241, u"Pagamento "_s);
        f_.testo(4, 249, u"Consegna "_s);
        f_.testo(4, 257, u"Note "_s);
        f_.testo(153, 233, u"Totale"_s);
    }

    void datiPagina() override
    {
        f_.bold(true);
        if (s_.StampaIntestazione == 1)
            IntestazioneAzienda(f_, azienda_, LocalitaAzienda(azienda_));
        f_.font(kCourier, 10, true);
        // Only the counterparty is printed, as the offer has no place of destination.
        controparte();
        // The number and its series whole, smaller when longer: within their
        // tinted cell on plain paper (to 23, where the date's cell meets it
        // without a line), before the date at 26 on the forms.
        f_.testo(12, 58, NumeroDocumento(doc_), bianca_ ? 23 + kAria : 26, true);
        f_.testo(26, 58, doc_.T(u"txtDataDoc"_s));
        // The subject and the addressee, as long as the dialog takes them,
        // within their bands (to the frame's right line at 200).
        f_.nelRiquadro(5, 66, doc_.Stato.OFFOggetto, 200, 71);
        // The box ends at 79, where the column titles begin, so a long text must not go beyond it.
        f_.nelRiquadro(5, 74, doc_.Stato.OFFAttenzione, 200, 79);
        f_.size(9);
        f_.testo(55, 58, QString::number(pagina_));
        f_.font(kCourier, 9, true);
    }

    void rigaArticolo(const RigaStampa &r) override
    {
        const QString codice = r.Codice.trimmed();
        // Two separate tests on the code: this one drops quantity, price and the computed amount,
        // while the one below only drops the code itself.
        const bool descrittiva = FunzioniComuni::CodiceSpeciale(codice);
        if (!FunzioniComuni::ArticoloSpeciale(codice))
            f_.testo(4, y_, codice);
        f_.testo(31, y_, r.Descrizione.trimmed());
        f_.testo(92, y_, r.UnitaMisura.trimmed());
        // The price printed is net of the row's discounts and of the document's, which is why the
        // offer has no discount column.
        const double netto = PrezzoNettoOfferta(r, doc_);
        if (!descrittiva) {
            f_.cifre(97.5, y_, quantita(r), 14, 97);
            f_.cifre(126, y_, imp(netto, true), 13, 125.5);
        }
        if (!Vuota(r.DataEvasione))
            f_.testo(180.5, y_, r.DataEvasione.trimmed());
        const QString iva = r.CodiceIva.trimmed();
        // These VAT codes take the amount from ImportoRiga and are tested first, so such a row
        // shows an amount even when its code is a descriptive one.
        if (iva.startsWith(u'8') || iva.startsWith(u'9'))
            f_.cifre(149, y_, ImportoRiga(r, valuta_), 15, 152);
        else if (!descrittiva)
            f_.cifre(149, y_, imp(Numero(r.Quantita) * netto), 15, 152);
    }

    void piede() override
    {
        const double s = scostamento_;
        f_.font(kCourier, 9, true);
        // The single total of the offer is the taxable one, in line with row prices that already
        // have the document's discounts taken off.
        f_.cifre(155, 236 + s, imp(doc_.Stato.TotaleImponibile.toDouble()), 12, 152);
        f_.testo(5, 236 + s, trasporto(u"txtCodPorto"_s, u"txtDesPorto"_s));
        f_.testo(5, 244, doc_.Trim(u"txtCodicePagamento"_s) + u" "_s + doc_.Trim(u"txtDesPagamento"_s));
        // The delivery terms are kept within their band, whose lower rule is at 257.
        f_.nelRiquadro(5, 252, doc_.Stato.OFFConsegna, 200, 257);
    }
};

} // namespace

double PrezzoNettoOfferta(const RigaStampa &r, const DocumentoInStampa &doc)
{
    double prezzo = Numero(r.Prezzo);
    // Each discount is taken from what the previous one left, the row's two first and then the
    // document's three. A price of 100 with 10 and 5 becomes 90 and then 85.5, not 85. A zero
    // changes nothing and a negative value raises the price.
    for (const QString &sconto : {r.Sconto1, r.Sconto2, doc.T(u"txtScontoCliente"_s), doc.T(u"txtScontoCliente2"_s),
                                  doc.T(u"txtScontoPagamento"_s)})
        prezzo -= prezzo * Numero(sconto) / 100;
    // Returned without rounding, so the caller multiplies by the quantity first and the formatting
    // comes last.
    return prezzo;
}

void DisegnaDdtStandard(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &stampa)
{
    // The object lives for this one statement. stampa() is inherited from Pagine, and the class
    // supplies only the parts that differ between documents.
    Ddt(t, doc, stampa).stampa();
}

void DisegnaOrdiniImpegniStandard(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &stampa)
{
    // A new object for each print, which is what makes the quantity total start again from zero.
    OrdineImpegno(t, doc, stampa).stampa();
}

void DisegnaOffertaStandard(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &stampa)
{
    Offerta(t, doc, stampa).stampa();
}

} // namespace docprint
