// The transport document on blank A5 paper: the whole frame drawn on every
// page, 24 lines a page, the closing block and the carrier on the last one.
#include "Foglio.h"
#include "FunzioniComuniFormattazione.h"

namespace docprint {

using namespace Qt::Literals::StringLiterals;

namespace {


// Prints one document in a single run: stampa() draws the frame, sends the rows through riga(),
// which changes page when one is full, and ends with chiusura() on the last page. The row counter,
// the height and the page number are shared by these methods, and cornice() has to come first on a
// page because it resets the first two.
class DdtA5 {
public:
    DdtA5(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &s)
        : f_(t), doc_(doc), s_(s), valuta_(ValutaDi(doc)), azienda_(DatiAzienda::Leggi())
    {
        // Completes the key DescrDestinazione looks up; anything but exactly "F" counts as "C".
        kind_ = doc.Stato.TipoControparte == u"F"_s ? u"F"_s : u"C"_s;
    }

    void stampa()
    {
        f_.font(kCourier, 10, true);
        // Set before cornice(), which prints it.
        pagina_ = 1;
        cornice();
        for (const RigaStampa &r : doc_.Righe) {
            riga([&] {
                const QString codice = r.Codice.trimmed();
                // The code of a special article is left out, but its description and figures still
                // print.
                if (!FunzioniComuni::ArticoloSpeciale(codice))
                    f_.testo(4, y_, codice);
                // The limits are the column lines cornice() draws: 88.2 closes the description,
                // 92.8 and 111.4 open the quantity and the price. Moving a line means changing
                // them here too.
                f_.testo(30.5, y_, r.Descrizione.trimmed(), 88.2);
                f_.testo(88.6, y_, r.UnitaMisura.trimmed());
                f_.cifre(84.43, y_, QuantitaRiga(r), 14, 92.8);
                if (s_.StampaPrezziDDT)
                    f_.cifre(105, y_, PrezzoRiga(r, valuta_), 13, 111.4);
            });
            // The second description takes a row of its own and counts among the 24, so it can
            // fall on the page after its article.
            if (!doc_.Stato.NonStampareDescrizione2 && !r.Descrizione2.trimmed().isEmpty())
                riga([&] { f_.testo(30.5, y_, r.Descrizione2.trimmed(), 88.2); });
        }
        chiusura();
    }

private:
    template <typename F> void riga(F disegna)
    {
        // Tested before drawing, so the page changes when a 25th row really exists and a document
        // of exactly 24 rows stays on one page.
        if (++contatore_ > 24) {
            f_.testo(107, 152, u" Segue --->"_s);
            f_.t_.NewPage();
            f_.font(kCourier, 10, true);
            // Raised before cornice() prints the number. The counter is then set to 1, not 0,
            // because the row that caused the change is the first of the new page.
            ++pagina_;
            cornice();
            contatore_ = 1;
        }
        // Rows start 3 below the 73 set by cornice(): the first at 76, the 24th at 145, above the
        // line at 150.
        y_ += 3;
        // Set again for each row, since cornice() leaves other sizes behind.
        f_.font(kCourier, 9, true);
        disegna();
    }

    void cornice()
    {
        contatore_ = 0;
        y_ = 73;
        // 2 draws the logo, 1 prints the company's data as text further down, and other values
        // leave the corner blank.
        if (s_.StampaIntestazione == 2)
            DisegnaLogo(f_, azienda_, 6);
        struct Linea {
            double x1, y1, x2, y2;
        };
        // The columns of the rows and of the closing band give a quantity and
        // a price of fourteen characters, the packages and a weight of ten
        // million their 6 points at least, a description of thirty its 9:
        // the description's column from 29.5 to 88.2, the unit's to 92.8,
        // the quantity's to 111.4; the packages from 34 to 54, the weight to
        // 74.
        static const Linea linee[] = {
            {74, 3, 130, 3},    {130, 3, 130, 199},  {3, 199, 130, 199},  {3, 35, 3, 199},    {3, 35, 130, 35},
            {3, 63, 130, 63},   {74, 3, 74, 35},     {67, 35, 67, 75},    {3, 72, 130, 75},   {3, 150, 130, 150},
            {3, 158, 130, 161}, {3, 189, 91, 189},   {91, 150, 91, 199},  {56, 168, 130, 168}, {3, 175, 130, 175},
            {3, 182, 130, 182}, {56, 158, 56, 189},  {34, 150, 34, 158},  {54, 150, 54, 158}, {74, 150, 74, 158},
            {91, 190, 130, 190}, {74, 18, 130, 18},  {74, 27, 130, 27},   {97, 18, 97, 27},   {29.5, 72, 29.5, 150},
            {88.2, 72, 88.2, 150}, {92.8, 72, 92.8, 150}, {111.4, 72, 111.4, 150}, {109, 27, 109, 35},
        };
        for (int i = 0; i < int(std::size(linee)); ++i) {
            const Linea &l = linee[i];
            // The bands are known by their place in the table, {3, 72, 130, 75} and {3, 158, 130,
            // 161}, given as opposite corners. An entry added before them shifts the indexes, and
            // a band would come out as a slanting line.
            if (i == 8 || i == 10)   // the two bands
                f_.tinta(l.x1, l.y1, l.x2, l.y2, doc_.Stato.ColoreDocumento);
            else
                f_.linea(l.x1, l.y1, l.x2, l.y2);
        }

        f_.bold(true);
        struct Testo {
            float size;
            double x, y;
            const char *testo;
        };
        static const Testo testi[] = {
            {12, 76, 5, "Documento"},
            {12, 76, 8.5, "Di Trasporto (D.d.t.)"},
            {6, 76, 13, "D.P.R. 472 del 14-08-1996"},
            {6, 76, 15, "D.P.R. 696 del 21-12-1996"},
            {7, 75, 18, "Numero"},
            {7, 99, 18, "Data"},
            {7, 75, 27, "A mezzo"},
            {7, 110, 27, "Pagina"},
            {7, 4, 35, "Cessionario"},
            {7, 68, 35, "Luogo di destinazione"},
            {7, 4, 63, "Causale di trasporto"},
            {7, 68, 63, "Partita Iva/Codice Fiscale"},
            {7, 5, 72, "Codice"},
            {7, 50, 72, "Descrizione"},
            {7, 89, 72, "UM"},
            {7, 93.5, 72, "Quantit\xc3\xa0"},
            {7, 115, 72, "Prezzo Un."},
            {7, 4, 150, "Aspetto dei beni"},
            {7, 35, 150, "Colli"},
            {7, 55, 150, "Peso lordo"},
            {7, 75, 150, "Porto"},
            {7, 92, 150, "Totale"},
            {7, 4, 158, "Vettore"},
            {7, 58, 158, "Ora/data ritiro"},
            {7, 108, 158, "Firme"},
            {7, 92, 182, "Firma del conducente"},   // at 181.5 the line at 182 crossed it
            {7, 92, 190, "Firma del cessionario"},
            {7, 4, 189, "Annotazioni"},
        };
        // The table holds UTF-8 bytes, hence fromUtf8 for the accented "Quantità". The size is set
        // for each text because the entries mix 12, 7 and 6.
        for (const Testo &t : testi) {
            f_.size(t.size);
            f_.testo(t.x, t.y, QString::fromUtf8(t.testo));
        }

        if (s_.StampaIntestazione == 1 && azienda_.trovata) {
            const DatiAzienda &a = azienda_;
            if (a.RagioneSociale) {
                f_.size(10);
                f_.testo(4, 5, *a.RagioneSociale);
            }
            f_.size(8);
            if (a.Indirizzo)
                f_.testo(4, 9, *a.Indirizzo);
            // Printed even when parts are missing: postcode and province bring their own dash and
            // brackets, so an absent one leaves no stray sign.
            f_.testo(4, 13, (a.Cap ? *a.Cap + u" - "_s : QString()) + DatiAzienda::Testo(a.Citta)
                                + (a.Provincia ? u" ("_s + *a.Provincia + u")"_s : QString()));
            if (a.PartitaIva && !a.PartitaIva->isEmpty())
                f_.testo(4, 17, u"P.IVA "_s + *a.PartitaIva);
            if (a.CodiceFiscale && !a.CodiceFiscale->isEmpty())
                f_.testo(4, 21, u"C.F. "_s + *a.CodiceFiscale);
            if (a.Telefono)
                f_.testo(4, 25, u"Tel. "_s + *a.Telefono);
            if (a.Fax)
                f_.testo(40, 25, u"Fax  "_s + *a.Fax);
        }

        // The counterparty and the destination, each within its box.
        f_.size(10);
        f_.testo(4, 40, doc_.T(u"txtRagioneSociale"_s), 67);
        f_.testo(4, 44, doc_.T(u"txtIndirizzo"_s), 67);
        // Tested trimmed but printed as it stands; a blank province leaves a space instead of
        // empty brackets.
        const QString provincia = doc_.T(u"txtProvincia"_s);
        f_.testo(4, 48,
                 doc_.Trim(u"txtCap"_s) + u"-"_s + doc_.T(u"txtLocalità"_s).left(20)
                     + (provincia.trimmed().isEmpty() ? u" "_s : u"("_s + provincia + u")"_s),
                 67);
        const QString dest = doc_.Trim(u"txtCodDest"_s);
        // No destination code means the goods go to the counterparty's own address, and the box
        // says so.
        if (dest.isEmpty()) {
            f_.testo(68, 40, u" idem"_s);
        } else {
            f_.testo(68, 40, DescrDestinazione(kind_, doc_.Trim(u"txtCodiceCliente"_s), dest), 130);
            f_.testo(68, 44, doc_.Trim(u"txtIndirizzoDest"_s), 130);
            f_.testo(68, 48,
                     doc_.T(u"txtCapDest"_s) + u"-"_s + doc_.T(u"txtLocalitàDest"_s).left(20) + u"("_s
                         + doc_.T(u"txtProvinciaDest"_s) + u")"_s,
                     130);
        }

        f_.size(9);
        f_.testo(4, 67, doc_.T(u"txtCodCausale"_s) + u" "_s + doc_.T(u"txtDesCausale"_s), 67);
        const QString codiciFiscali = PartitaIvaECodiceFiscale(doc_.Trim(u"txtPI"_s), doc_.Trim(u"txtCF"_s));
        if (!codiciFiscali.isEmpty())
            f_.testo(68, 67, codiciFiscali, 130);

        f_.size(10);
        // The number and its series whole left of the line at 97.
        f_.testo(80, 22, NumeroDocumento(doc_), 97, true);
        f_.testo(100, 22, doc_.Trim(u"txtDataDoc"_s));
        f_.size(9);
        // Just the current number: the total is not known while the pages are being drawn.
        f_.testo(113, 30, QString::number(pagina_));
        f_.testo(76, 30, doc_.T(u"txtDesMezzo"_s), 109);
        // Part of the frame, so the note is repeated on each page.
        f_.annotazione(kAnnotazioneDdtA5, doc_.Trim(u"txtAnnota"_s));
    }

    // Fills the closing band and the carrier's box that cornice() has already drawn, so it runs
    // once, after the last row.
    void chiusura()
    {
        f_.font(kCourier, 9, true);
        // Each value within its box of the closing band.
        f_.testo(4, 153, Destra(doc_.T(u"txtCodAspettoBeni"_s), 2) + u" "_s + Sinistra(doc_.T(u"txtDesAspettoBeni"_s), 20), 34);
        f_.cifre(30, 153, FunzioniComuni::FormattaQuantita(doc_.N(u"txtNumColli"_s), 3), 12, 34);
        f_.cifre(50, 153, FunzioniComuni::FormattaQuantita(doc_.N(u"txtPesoLordo"_s), 3), 12, 54);
        f_.testo(75, 153, Sinistra(doc_.T(u"txtDesPorto"_s), 20), 91);
        f_.cifre(105, 153, Importo(doc_.Stato.TotaleMerce.toDouble(), valuta_), 12);

        const QString ora = doc_.T(u"txtOraRif"_s), data = doc_.T(u"txtDataRif"_s);
        // Height of the pick-up time and date: 183 by default, moved up to 162, beside the
        // carrier's data, when a carrier makes the transport.
        double y = 183;
        if (doc_.Trim(u"txtFlagMezzo"_s) != u"2"_s) {
            f_.size(8);
        } else {
            // The carrier's name comes from the document, the address from the registry; if that
            // read fails the address lines are blank and printing goes on.
            const IndirizzoVettore v = DatiIndirizzoVettore(doc_.T(u"txtCodVettore"_s));
            f_.size(9);
            f_.testo(4, 162, doc_.Trim(u"txtRagVettore"_s), 56);
            f_.testo(4, 166, v.Indirizzo.trimmed(), 56);
            f_.testo(4, 170, v.Cap + u" "_s + v.Localita.trimmed() + u" "_s + v.Provincia, 56);
            y = 162;
        }
        // Vuota looks for digits, so a time or date field holding just its separators is not
        // printed.
        if (!Vuota(ora))
            f_.testo(50, y, Destra(ora, 10));
        if (!Vuota(data))
            f_.testo(52, y, Destra(data, 20));
    }

    Foglio f_;
    // Held by reference, like the settings below: both must outlive the object.
    const DocumentoInStampa &doc_;
    const StatoStampa &s_;
    ValutaDocumento valuta_;
    QString kind_;
    DatiAzienda azienda_;
    // contatore_ counts the rows on the current page, not in the document.
    int pagina_ = 1, contatore_ = 0;
    double y_ = 73;
};

} // namespace

// Two different values give "a / b". When one is blank or both are equal, a single value comes
// back, so nothing is printed twice; two blanks give an empty text, which cornice() skips.
QString PartitaIvaECodiceFiscale(const QString &partitaIva, const QString &codiceFiscale)
{
    if (partitaIva.isEmpty() || codiceFiscale.isEmpty() || partitaIva == codiceFiscale)
        return partitaIva.isEmpty() ? codiceFiscale : partitaIva;
    return partitaIva + u" / "_s + codiceFiscale;
}

void DisegnaDdtA5(clsTiplex &t, const DocumentoInStampa &doc, const StatoStampa &stampa)
{
    // The object lives for this one call, so no counter or page number passes from one document to
    // the next.
    DdtA5(t, doc, stampa).stampa();
}

} // namespace docprint
