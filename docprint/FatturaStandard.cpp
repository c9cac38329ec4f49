// The standard invoice: the plain-paper frame with the company heading and
// logo, the page data, the rows with their page breaks and the footer; on
// pre-printed forms the same texts without the frame.
#include "Pagine.h"
#include "Contesto.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "LetturaRecord.h"
#include "modRete.h"
#include "ErroreStampa.h"
#include "fonts.h"
#include "surface.h"
#include <QImage>
#include <algorithm>
#include <QLocale>
#include <QRectF>
#include <optional>

namespace docprint {

using namespace Qt::Literals::StringLiterals;

DatiAzienda DatiAzienda::Leggi()
{
    DatiAzienda d;
    FunzioniComuni::RecordLetto a(u"Tabella Azienda"_s);
    if (a.trovato()) {
        d.trovata = true;
        auto campo = [&](const QString &nome) -> std::optional<QString> {
            const vb::Variant v = a.valore(nome);
            return v.isNullOrEmpty() ? std::nullopt : std::optional<QString>(v.toString());
        };
        d.RagioneSociale = campo(u"Ragione Sociale"_s);
        d.Rappresentante = campo(u"Rappresentante Azienda"_s);
        d.Indirizzo = campo(u"Indirizzo"_s);
        d.Cap = campo(u"CAP"_s);
        d.Citta = campo(u"Citta"_s);
        d.Provincia = campo(u"Provincia"_s);
        d.PartitaIva = campo(u"Partita Iva"_s);
        d.CodiceFiscale = campo(u"Codice Fiscale"_s);
        d.Telefono = campo(u"Telefono"_s);
        d.Fax = campo(u"Fax"_s);
        d.Note = campo(u"Note"_s);
        d.AdattaLogo = a.valore(u"Adatta dimesione logo"_s, false).toBool();
        d.XLogo = a.valore(u"X logo"_s, 0).toDouble();
        d.YLogo = a.valore(u"Y logo"_s, 0).toDouble();
    }
    modRete::RilasciaBlocchiDB();
    return d;
}

namespace {



class Standard : public Pagine {
public:
    Standard(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &s) : Pagine(t, doc, s, 43)
    {
        acc_ = doc.DocVe == u"FATTURA ACCOMPAGNATORIA"_s;
        note_ = doc.Stato.SpecchiettoNoteAggiuntive;
        if (bianca_ && acc_) {
            righePerPagina_ = note_ ? 26 : 30;
            scostamento_ = -38;
        } else if (bianca_) {
            righePerPagina_ = note_ ? 39 : 43;
        }
        scadenze_ = Scadenze(doc);
        seguito_ = SeguitoScadenze(scadenze_, blocco().posti());
    }

protected:
    // A page's last line (at 209 on plain paper, 233 on the forms) ends 2.5
    // mm below it, where an amount's comma reached it: one millimetre lower
    // clears it.
    QPointF segue() const override { return {172, 212.5}; }
    bool grassettoIniziale() const override { return false; }
    // On the forms the foot comes up into the rows' area: the notes box from
    // Y 227, the accompanying invoice's transport row at 235. The last page
    // ends its rows above them (48 and 50 lines), the pages before it hold 51.
    int righeUltimaPagina() const override
    {
        if (bianca_)
            return righePerPagina_;
        if (note_)
            return std::min(righePerPagina_, righeSopra(scostamento_ + 203));
        return acc_ ? std::min(righePerPagina_, righeSopra(kRigaTrasporto)) : righePerPagina_;
    }

private:
    double y(double normale, double accompagnatoria) const { return acc_ ? accompagnatoria : normale; }

    // ---- the plain-paper frame
    void cornice() override
    {
        if (s_.StampaIntestazione == 2)
            DisegnaLogo(f_, azienda_, 10);
        f_.font(kCourier, 8, false);
        const long c = doc_.Stato.ColoreDocumento;
        f_.tinta(105, 10, 196, 32, c);
        if (!doc_.Trim(u"txtCodRec"_s).isEmpty()) {
            f_.tinta(105, 32.5, 196, 54.5, c);
            f_.bold(true);
            f_.testo(106, 33, u"Recapito"_s);
            f_.bold(false);
            f_.size(8);
        }
        f_.riquadro(3, 55, 200, 63);
        f_.riquadro(3, 63, 200, 71);
        f_.riquadro(3, 71, 200, 79);
        f_.riquadro(3, 79, 200, y(254, 216));
        f_.linea(26, 55, 26, 63);
        f_.linea(55, 71, 55, 79);
        f_.linea(53, 55, 53, 63);
        f_.linea(78, 55, 78, 63);
        f_.linea(160, 71, 160, 79);
        f_.linea(110, 55, 110, 63);
        f_.tinta(132, 55, 153, 63, c);
        f_.tinta(153, 55, 180, 63, c);
        f_.linea(164, 63, 164, 71);
        f_.linea(84, 63, 84, 71);
        f_.tinta(3, 79, 200, 82, c);
        f_.riquadro(3, 82, 200, y(216, 178));
        f_.riquadro(3, y(262, 224), 200, y(268, 232));
        f_.riquadro(3, y(254, 216), 200, y(262, 224));
        if (note_)
            f_.linea(3, y(203, 165), 200, y(203, 165));
        const double fondoColonne = note_ ? y(203, 165) : y(216, 178);
        for (double x : {10, 36, 95, 101, 127, 152, 170, 194})
            f_.linea(x, 79, x, fondoColonne);
        for (double x : {110, 36, 66, 139, 168})
            f_.linea(x, y(216, 178), x, y(224, 186));
        f_.linea(3, y(224, 186), 200, y(224, 186));
        f_.tinta(91, y(224, 186), 200, y(227, 189), c);
        for (double x : {91, 102, 121, 148, 172})
            f_.linea(x, y(224, 186), x, y(254, 216));
        for (double x : {30, 50, 78})
            f_.linea(x, y(254, 216), x, y(262, 224));
        f_.tinta(101, y(254, 216), 127, y(262, 224), c);
        f_.linea(149, y(254, 216), 149, y(262, 224));
        f_.tinta(172, y(254, 216), 200, y(262, 224), c);
        if (acc_) {
            f_.linea(52, 232, 52, 240);
            f_.linea(3, 240, 200, 240);
            f_.linea(104, 232, 104, 240);
            f_.linea(136, 232, 136, 240);
            f_.linea(167, 232, 167, 240);
            f_.linea(3, 250, 200, 250);
            f_.tinta(115, 240, 200, 243, c);
            f_.linea(115, 243, 115, 250);
            f_.linea(130, 243, 130, 250);
            f_.linea(156, 240, 156, 261);
            f_.tinta(156, 250, 200, 253, c);
            f_.linea(3, 258, 35, 258);
            f_.linea(35, 250, 35, 258);
            f_.tinta(3, 260, 200, 263, c);
            f_.riquadro(3, 232, 200, 272);
            f_.linea(115, 260, 115, 272);
            f_.linea(130, 263, 130, 272);
            f_.linea(156, 260, 156, 272);
        }
        // The title and the captions.
        f_.bold(true);
        f_.size(12);
        f_.testo(4, 48, TitoloDocumento(doc_.DocVe));
        f_.size(8);
        f_.testo(106, 11, u"Spett.le"_s);
        f_.bold(false);

        const bool nc = doc_.DocVe == u"NOTA CREDITO"_s;
        f_.testo(4, 55, u"N. D.d.T."_s);
        f_.testo(27, 55, u"Data D.d.T."_s);
        f_.testo(54, 55, u"Part.IVA Cli"_s);
        f_.testo(79, 55, u"Cod.Fisc.Cli."_s);
        f_.testo(111, 55, u"Cod.Cli."_s);
        f_.bold(true);
        f_.testo(133, 55, nc ? u"Nr. Nota Cr."_s : u"Nr. Fattura"_s);
        f_.testo(154, 55, nc ? u"Data nota cre."_s : u"Data Fattura"_s);
        f_.bold(false);
        f_.testo(181, 55, u"Nr.Pagina"_s);

        f_.testo(acc_ ? 4 : 3, 63, u"Pagamento"_s);
        f_.testo(165, 63, u"Agente"_s);
        f_.testo(85, 63, u"Banca D'Appoggio"_s);

        f_.testo(4, 71, u"Riferimento"_s);
        if (acc_)
            f_.testo(56, 71, u"Note"_s);
        else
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

        const double yt = y(216, 178);
        f_.testo(4, yt, u"Totale Merce"_s);
        f_.testo(37, yt, u"Sconto (%)"_s);
        f_.testo(67, yt, u"Tot. netto merce"_s);
        f_.testo(111, yt, u"Trasp/Imballo"_s);
        f_.testo(140, yt, u"Accessorie"_s);
        f_.testo(169, yt, u"Spese incasso"_s);

        const double yi = y(224, 186);
        f_.bold(true);
        f_.testo(92, yi, u"C.I."_s);
        f_.testo(103, yi, u"Rip.Spese"_s);
        f_.testo(122, yi, u"Imponibile"_s);
        f_.testo(149, yi, u"% IVA o Esen."_s);
        f_.testo(173, yi, u"Importo IVA"_s);
        f_.bold(false);

        const double yf = y(254, 216);
        f_.testo(4, yf, u"Totale Impon."_s);
        f_.testo(31, yf, u"Totale IVA"_s);
        f_.testo(51, yf, u"Spese varie"_s);
        f_.testo(79, yf, u"Bolli Eff."_s);
        f_.bold(true);
        f_.testo(102, yf, u"Totale Fattura"_s);
        f_.bold(false);
        f_.testo(128, yf, u"Omaggi"_s);
        f_.testo(150, yf, u"Acconto"_s);
        f_.bold(true);
        f_.testo(acc_ ? 173 : 172, yf, u"Totale da Pagare"_s);

        const double ys = y(262, 224);
        if (doc_.Stato.StampaControvalore && !DidascaliaControvalore().isEmpty())
            f_.testo(acc_ ? 173 : 172, ys, DidascaliaControvalore());
        f_.bold(false);
        f_.testo(4, ys, u"Scadenze Effetti"_s);

        if (acc_) {
            f_.testo(4, 232, u"Porto"_s);
            f_.testo(53, 232, u"Aspetto esteriore dei beni"_s);
            f_.testo(105, 232, u"N. Colli"_s);
            f_.testo(137, 232, u"Peso Lordo"_s);
            f_.testo(168, 232, u"Peso Netto"_s);
            f_.testo(4, 250, u"Volume"_s);
            const QString mezzo = doc_.Trim(u"txtFlagMezzo"_s);
            f_.testo(15, 244, u"Consegna o inizio trasporto a mezzo "_s
                                  + (mezzo == u"0"_s   ? u"Cedente"_s
                                     : mezzo == u"1"_s ? u"Cessionario"_s
                                     : mezzo == u"2"_s ? u"Vettore"_s
                                                       : QString()));
            f_.bold(true);
            f_.testo(116, 240, u"Ora e Data del ritiro"_s);
            f_.testo(158, 240, u"Firma del Conducente"_s);
            f_.testo(158, 250, u"Firma del Cessionario"_s);
            f_.testo(5, 260, u"Vettore: ditta,domicilio o residenza"_s);
            f_.testo(116, 260, u"Ora e data del ritiro"_s);
            f_.testo(158, 260, u"Firma del Vettore"_s);
            f_.bold(false);
        }
    }

    // ---- the page data
    void datiPagina() override
    {
        f_.bold(true);
        if (s_.StampaIntestazione == 1)
            IntestazioneAzienda(f_, azienda_, LocalitaAzienda(azienda_));
        f_.font(kCourier, 9, true);
        const QString codice = doc_.Trim(u"txtCodiceCliente"_s);
        f_.testo(111, 58, codice);

        // The counterparty and the mailing address, within their tinted
        // boxes (to X 196).
        f_.size(10);
        f_.testo(109, 15, doc_.T(u"txtRagioneSociale"_s), 196);
        double giu = 0;
        if (doc_.Stato.StampaSecondaRigaRagioneSociale) {
            const QString seconda = FunzioniComuni::RagioneSociale2(doc_.T(u"txtCodiceCliente"_s), kind_);
            if (!seconda.isEmpty()) {
                f_.testo(109, 19, seconda, 196);
                giu = 4;
            }
        }
        f_.testo(109, 19 + giu, doc_.T(u"txtIndirizzo"_s), 196);
        f_.testo(109, 23 + giu, Localita(doc_.T(u"txtCap"_s), doc_.T(u"txtLocalità"_s), doc_.T(u"txtProvincia"_s)), 196);

        const QString rec = doc_.Trim(u"txtCodRec"_s);
        if (!rec.isEmpty()) {
            f_.testo(109, 37, doc_.T(u"txtCodRec"_s) + u" "_s + DescrDestinazione(kind_, codice, rec), 196);
            f_.testo(109, 41, doc_.T(u"txtIndirizzoRec"_s), 196);
            f_.testo(109, 45, Localita(doc_.T(u"txtCapRec"_s), doc_.T(u"txtLocalitàRec"_s), doc_.Trim(u"txtProvinciaRec"_s)),
                     196);
        }

        f_.size(9);
        const QString ddt = doc_.Trim(u"txtNumeroDDT"_s), serieDdt = doc_.Trim(u"txtSerieDDT"_s);
        if (!ddt.isEmpty())
            f_.testo(4, 58, ddt + (serieDdt.isEmpty() ? QString() : u"/"_s + serieDdt));
        if (!Vuota(doc_.T(u"txtDataDDT"_s)))
            f_.testo(27, 58, doc_.Trim(u"txtDataDDT"_s));
        if (!doc_.Trim(u"txtPI"_s).isEmpty())
            f_.testo(54, 58, doc_.Trim(u"txtPI"_s));
        if (!doc_.Trim(u"txtCF"_s).isEmpty())
            f_.testo(78, 58, doc_.Trim(u"txtCF"_s));
        f_.size(10);
        f_.testo(137, 58, NumeroDocumento(doc_), kFineNumero, true);
        f_.testo(155, 58, doc_.Trim(u"txtDataDoc"_s));
        f_.size(9);
        f_.testo(182, 58, QString::number(pagina_));

        // The data bands: each text within its cell.
        f_.testo(4, 66, doc_.Trim(u"txtCodicePagamento"_s) + u" "_s + doc_.Trim(u"txtDesPagamento"_s), 84);
        f_.testo(84, 66, TestoBanca(doc_), 164);
        if (!doc_.Stato.DisabilitaStampaAgente)
            f_.testo(165, 66, doc_.T(u"txtRagAgente"_s).left(21), 200);

        f_.testo(4, 74, doc_.T(u"txtRif"_s), 55);
        f_.annotazione(kAnnotazioneFattura, doc_.Trim(u"txtAnnota"_s));
        if (!doc_.Trim(u"txtCodValuta"_s).isEmpty())
            f_.testo(162, 74, doc_.T(u"txtCodValuta"_s) + u" "_s + doc_.T(u"txtDesValuta"_s), 200);
        f_.font(kCourier, 9, true);
    }

    void rigaArticolo(const RigaStampa &r) override { rigaConPrezzi(r, true, CatenaSconti({r.Sconto1, r.Sconto2})); }

    // ---- the footer

    void piede() override
    {
        const double s = scostamento_;
        if (note_) {
            // The notes box: the text kept within the frame, down to the
            // totals band; on the accompanying invoice's forms the transport
            // row comes first.
            f_.font(doc_.Stato.FontNameNoteAggiuntive, float(doc_.Stato.FontSizeNoteAggiuntive),
                    doc_.Stato.FontBoldNoteAggiuntive);
            const double fondo = acc_ && !bianca_ ? kRigaTrasporto - kAria : s + 216;
            f_.nelRiquadro(4, s + 203, doc_.Stato.NoteAggiuntive, 200, fondo);
        }
        f_.font(kCourier, 9, true);
        const RiepilogoIva iva = Riepilogo(doc_);
        f_.cifre(10, s + 219, imp(doc_.Stato.TotaleMerce.toDouble()), 12, 3);
        f_.testo(37, s + 219, CatenaSconti({doc_.T(u"txtScontoCliente"_s), doc_.T(u"txtScontoCliente2"_s),
                                            doc_.T(u"txtScontoPagamento"_s)}));
        f_.cifre(74, s + 219, imp(iva.NettoMerce), 12, 66);
        f_.cifre(111, s + 219, imp(doc_.N(u"txtSpeseDiTrasporto"_s)), 13, 110);
        f_.cifre(140, s + 219, imp(doc_.N(u"txtSpeseAccessorie"_s)), 12, 139);
        f_.cifre(169, s + 219, imp(doc_.N(u"txtSpeseDiIncasso"_s)), 13, 168);

        f_.testo(5, s + 229, CercaEsenzione(doc_));

        double k = 0;
        for (const RigaIva &r : iva.Righe) {
            const double yy = s + 229 + k;
            if (!r.Codice.isEmpty())
                f_.testo(92, yy, Destra(r.Codice, 3));
            if (r.tipo == RigaIva::Bollo) {
                f_.cifre(122, yy, imp(r.Base), 12, 121);
                // "  Esente Art. 15" at X 147 ran over the column line at
                // 172: in its cell as the exemption descriptions are.
                f_.testo(149, yy, r.Descrizione.trimmed(), 172);
            } else {
                f_.cifre(105, yy, imp(r.Spese), 8, 102);
                f_.cifre(122, yy, imp(r.Base), 12, 121);
                if (r.tipo == RigaIva::Imponibile) {
                    f_.cifre(147, yy, QLocale(QLocale::Italian).toString(r.Aliquota, 'g', 15), 12, 148);
                    f_.cifre(173, yy, imp(r.Imposta), 12, 172);
                } else {
                    // The exemption's description in its cell, right of the
                    // column line at 148.
                    f_.testo(149, yy, r.Descrizione, 172);
                }
            }
            k += 4;
        }

        f_.cifre(4, s + 257, imp(iva.TotaleImponibile), 10, 3);
        f_.cifre(30, s + 257, imp(iva.TotaleImposta), 10, 30);
        f_.cifre(51, s + 257, imp(doc_.N(u"txtSpeseVarie"_s)), 13, 50);
        f_.cifre(79, s + 257, imp(doc_.N(u"txtBolli"_s)), 10, 78);
        f_.size(10);
        f_.cifre(100, s + 257, imp(doc_.N(u"txtTotaleDocumento"_s)), 12, 101);
        f_.size(9);
        f_.cifre(129, s + 257, imp(doc_.N(u"txtOmaggi"_s)), 10, 127);
        f_.cifre(150, s + 257, imp(doc_.N(u"txtAcconto"_s)), 10, 149);
        f_.size(10);
        f_.cifre(173, s + 257, imp(doc_.N(u"txtTotaleDaPagare"_s)), 12, 172);

        if (doc_.Stato.StampaControvalore) {
            const QString cv = ControValore(doc_, doc_.N(u"txtTotaleDaPagare"_s));
            if (!cv.isEmpty())
                f_.cifre(173, s + 265, cv, 12, 172);
        }

        // Maturities and the closing text (blocco()): the text kept in its
        // box, the maturities in the places the block has; the further ones
        // have been printed after the rows.
        const Blocco b = blocco();
        chiusura(b.testo, b.altrove);
        f_.size(8);
        const qsizetype nelPiede = std::min<qsizetype>(scadenze_.size(), b.posti());
        for (qsizetype n = 0; n < nelPiede; ++n) {
            const qsizetype oltre = n - b.primi;
            const double x = oltre < 0 ? 35 + 26 * double(n) : 4 + 26 * double(oltre % 7);
            const double y = oltre < 0 ? b.yRiga : b.yAltre + 6 * double(oltre / 7);
            f_.testo(x, y, scadenze_[n].Data);
            f_.testo(x, y + 3, scadenze_[n].Importo);
        }

        if (acc_)
            trasporto();
        f_.size(9);
    }

    void trasporto()
    {
        f_.size(8);
        const double y = kRigaTrasporto;
        f_.testo(5, y, Destra(doc_.T(u"txtCodPorto"_s), 2) + u" "_s + Sinistra(doc_.T(u"txtDesPorto"_s), 20));
        f_.testo(53, y, Destra(doc_.T(u"txtCodAspettoBeni"_s), 2) + u" "_s + Sinistra(doc_.T(u"txtDesAspettoBeni"_s), 20));
        auto q = [&](const QString &c) { return FunzioniComuni::FormattaQuantita(doc_.N(c), 3); };
        f_.cifre(104, y, q(u"txtNumColli"_s), 12, 104);
        f_.cifre(137, y, q(u"txtPesoLordo"_s), 12, 136);
        f_.cifre(167, y, q(u"txtPesoNetto"_s), 13, 167);
        // On the forms the exemption line comes down with the footer to
        // (5, 253), the volume's own place: there the volume goes 2.5 mm higher.
        f_.cifre(5, bianca_ ? 253 : 250.5, q(u"txtVolume"_s), 12, 3);
        if (doc_.Trim(u"txtFlagMezzo"_s) == u"2"_s) {
            f_.testo(5, 264, doc_.Trim(u"txtCodVettore"_s) + u" "_s + doc_.Trim(u"txtRagVettore"_s));
            f_.testo(5, 268, LocalitaVettore(doc_.T(u"txtCodVettore"_s)));
        }
        const double rigaData = rigaRitiro();
        if (rigaData > 0) {
            if (!Vuota(doc_.T(u"txtOraRif"_s)))
                f_.testo(110, rigaData, Destra(doc_.T(u"txtOraRif"_s), 10));
            if (!Vuota(doc_.T(u"txtDataRif"_s)))
                f_.testo(118, rigaData, Destra(doc_.T(u"txtDataRif"_s), 20));
        }
        f_.size(9);
    }

    // The Y of the pick-up time and date on the accompanying invoice; 0
    // when they are not printed.
    double rigaRitiro() const
    {
        const QString mezzo = doc_.Trim(u"txtFlagMezzo"_s);
        // On the forms a VAT summary of four lines or more comes down over
        // the pick-up row: the row then follows its last line.
        if (mezzo == u"2"_s)
            return std::max(266.0, rigaDopoRiepilogo());
        // On the forms the totals band comes down with the footer to Y 243,
        // over the pick-up row at 245: there the row goes 1.5 mm lower.
        if (mezzo == u"0"_s || mezzo == u"1"_s)
            return bianca_ ? 245 : 246.5;
        return 0;
    }

    // The Y below the VAT summary's last line.
    double rigaDopoRiepilogo() const
    {
        if (!righeIva_)
            righeIva_ = Riepilogo(doc_).Righe.size();
        return scostamento_ + 229 + 4 * double(*righeIva_);
    }

    // Where the foot puts the maturities and the closing text. The block's
    // line at Y 262 (+ shift) holds six maturities from X 35, five when the
    // counter-value or its caption stands at X 172 beside it. The closing
    // text stays at its place, (4, 270 + shift), (4, 273) on the
    // accompanying invoice; the further maturities follow below it, seven to
    // a line from X 4, 6 mm apart, as many lines as end above the sheet's
    // bottom (297 mm plain paper, 305 mm the forms); those beyond go after
    // the rows. The closing text keeps to its box: to the sheet's bottom, or
    // one line (6 mm) when further maturities follow; on the accompanying
    // invoice's forms, where the further maturities go after the rows, it
    // ends above the final totals (Y 281) and keeps left of the VAT summary's
    // last lines and of the pick-up row when they come down to it; a text
    // that box cannot hold goes below the block's line and the counter-value
    // (Y 289, size 10), across the sheet.
    struct Blocco {
        int primi = 6;
        double yRiga = 0;
        double yAltre = 0;
        int altreRighe = 0;
        QRectF testo, altrove;
        qsizetype posti() const { return primi + 7 * altreRighe; }
    };
    Blocco blocco() const
    {
        const double s = scostamento_;
        const bool controvalore = doc_.Stato.StampaControvalore
                                  && ((bianca_ && !DidascaliaControvalore().isEmpty())
                                      || !ControValore(doc_, doc_.N(u"txtTotaleDaPagare"_s)).isEmpty());
        Blocco b;
        b.primi = controvalore ? 5 : 6;
        b.yRiga = s + 262;
        const double fondo = fondoFoglio();
        const double alto = acc_ ? 273 : s + 270;
        double destra = 200, basso = fondo;
        printer::Font otto;
        otto.name = kCourier;
        otto.size = 8;
        otto.bold = true;
        const double rigaOtto = printer::lineHeightMm(otto);
        if (acc_ && !bianca_) {
            basso = s + 257 - kAria;
            if (rigaDopoRiepilogo() > alto + kAria)
                destra = 92;
            const double ritiro = rigaRitiro();
            if (ritiro > 0 && ritiro < basso && ritiro + rigaOtto > alto)
                destra = std::min(destra, 110.0);
        } else {
            const qsizetype oltre = std::max<qsizetype>(0, scadenze_.size() - b.primi);
            b.yAltre = alto + 6;
            while (7 * b.altreRighe < oltre && b.yAltre + 6 * b.altreRighe + 3 + rigaOtto <= fondo)
                ++b.altreRighe;
            if (b.altreRighe > 0)
                basso = b.yAltre - kAria;
        }
        b.testo = QRectF(QPointF(4, alto), QPointF(destra, basso));
        b.altrove = acc_ && !bianca_ ? QRectF(QPointF(4, s + 265 + 4 + kAria), QPointF(200, fondo)) : b.testo;
        return b;
    }
    // The accompanying invoice's transport row, at its Y on both sheets.
    static constexpr double kRigaTrasporto = 235;

    bool acc_ = false, note_ = false;
    QVector<Scadenza> scadenze_;
    mutable std::optional<qsizetype> righeIva_;
};

} // namespace

void DisegnaFatturaStandard(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &stampa)
{
    Standard(t, doc, stampa).stampa();
}

} // namespace docprint
