// The transport document, the order and the commitment through a
// user-defined layout: the layout named by the causal, else "DDT", "ORDINE"
// or "IMPEGNO", filled with the document's variables.
#include "Layout.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"

namespace docprint {

using namespace Qt::Literals::StringLiterals;
using modStampeParametriche::ValoriVariabili;

namespace {



// The value of a variable already in the list is replaced; a new one is added.
void imposta(ValoriVariabili &v, const QString &nome, const QString &valore)
{
    // Only the first entry with this name is changed and the search ends there; the entry keeps
    // its place, so the order of the list does not change.
    for (auto &x : v)
        if (x.NomeCampo == nome) {
            x.Valore = valore;
            return;
        }
    v.append({nome, valore});
}

// Postcode as typed, " - " (three blanks without one), town trimmed, a blank,
// "(province)" (a blank without one).
QString localitaDestinazione(const DocumentoInStampa &d)
{
    // The trimmed postcode serves the emptiness test alone. "20100", "Milano" and "MI" give "20100
    // - Milano (MI)"; with all three empty the result is five blanks, so it is never an empty
    // string.
    const QString cap = d.T(u"txtCapDest"_s), provincia = d.Trim(u"txtProvinciaDest"_s);
    return cap + (cap.trimmed().isEmpty() ? u"   "_s : u" - "_s) + d.Trim(u"txtLocalitàDest"_s) + u" "_s
           + (provincia.isEmpty() ? u" "_s : u"("_s + provincia + u")"_s);
}

// Any value other than "F", the empty one included, counts as "C", so the lookups by kind receive
// one of two letters.
QString kindDi(const DocumentoInStampa &d) { return d.Stato.TipoControparte == u"F"_s ? u"F"_s : u"C"_s; }

// ---------------------------------------------------------------- the transport document

ValoriVariabili testataDdt(const DocumentoInStampa &d, const DatiAzienda &a, int pagina)
{
    // The company's lines and the counterparty's are the invoice's.
    const ValoriVariabili fattura = TestataParametrica(d, a, pagina);
    // Takes the invoice's variables up to, but not including, "DescrizioneRecapito", and so
    // depends on the order in which TestataParametrica lists them. A variable moved ahead of that
    // name would come through here as well, and twice if it is also appended below; without that
    // name the whole invoice list would be taken.
    ValoriVariabili v;
    for (const auto &x : fattura) {
        if (x.NomeCampo == u"DescrizioneRecapito"_s)
            break;
        v.append(x);
    }
    const QString codice = d.Trim(u"txtCodiceCliente"_s), dest = d.Trim(u"txtCodDest"_s);
    // Without a destination code neither the description nor the town is added, and the address
    // alone reads " Idem".
    if (!dest.isEmpty())
        v.append({u"DescrizioneDestinazione"_s, DescrDestinazione(kindDi(d), codice, dest)});
    v.append({u"IndirizzoDestinazione"_s, dest.isEmpty() ? u" Idem"_s : d.Trim(u"txtIndirizzoDest"_s)});
    if (!dest.isEmpty())
        v.append({u"LocalitàDestinazione"_s, localitaDestinazione(d)});
    v.append({u"CausaleTrasporto"_s, d.T(u"txtCodCausale"_s) + u" "_s + d.T(u"txtDesCausale"_s)});
    v.append({u"PartitaIvaCliente"_s, d.Trim(u"txtPI"_s)});
    v.append({u"CodiceFiscaleCliente"_s, d.Trim(u"txtCF"_s)});
    v.append({u"NumeroDocumento"_s, NumeroDocumento(d)});
    v.append({u"DataDocumento"_s, d.Trim(u"txtDataDoc"_s)});
    v.append({u"NumeroPagina"_s, QString::number(pagina)});
    v.append({u"CodicePagamento"_s, d.Trim(u"txtCodicePagamento"_s)});
    v.append({u"DesPagamento"_s, d.Trim(u"txtDesPagamento"_s)});
    v.append({u"DesMezzo"_s, d.T(u"txtDesMezzo"_s)});
    v.append({u"Riferimento"_s, d.T(u"txtRif"_s)});
    v.append({u"Annotazioni"_s, d.T(u"txtAnnota"_s)});
    // With a blank currency code the variable is left out of the list altogether, whereas a blank
    // reference or note is still added with its text as it stands.
    if (!d.Trim(u"txtCodValuta"_s).isEmpty())
        v.append({u"Valuta"_s, d.T(u"txtCodValuta"_s) + u" "_s + d.T(u"txtDesValuta"_s)});
    v.append({u"Banca"_s, TestoBanca(d)});
    v.append({u"Codice BIC clifor"_s, FunzioniComuni::CodiceBIC(d.Trim(u"txtCodiceBanca"_s), d.Trim(u"txtCodiceAgenzia"_s))});
    v.append({u"CodAgente"_s, d.T(u"txtCodAgente"_s)});
    v.append({u"RagAgente"_s, d.T(u"txtRagAgente"_s)});
    return v;
}

ValoriVariabili piedeDdt(const DocumentoInStampa &d)
{
    const ValutaDocumento valuta = ValutaDi(d);
    auto imp = [&](double x, int n) { return DestraIntera(Importo(x, valuta), n); };
    auto q = [&](const QString &c) { return DestraIntera(FunzioniComuni::FormattaQuantita(d.N(c), 3), 12); };
    // These entries are present for every document, whatever their value; the time, the date and
    // the carrier's data further down are added only when the document has them.
    ValoriVariabili v = {
        {u"Porto"_s, Destra(d.T(u"txtCodPorto"_s), 2) + u" "_s + Sinistra(d.T(u"txtDesPorto"_s), 20)},
        {u"AspettoBeni"_s, Destra(d.T(u"txtCodAspettoBeni"_s), 2) + u" "_s + Sinistra(d.T(u"txtDesAspettoBeni"_s), 20)},
        {u"TotaleColli"_s, q(u"txtNumColli"_s)},
        {u"TotalePesoLordo"_s, q(u"txtPesoLordo"_s)},
        {u"TotalePesoNetto"_s, q(u"txtPesoNetto"_s)},
        {u"TotaleVolume"_s, q(u"txtVolume"_s)},
        {u"TotaleMerce"_s, imp(d.Stato.TotaleMerce.toDouble(), 12)},
        {u"NettoMerce"_s, imp(d.Stato.TotaleImponibile.toDouble(), 12)},
        {u"TotaleDocumento"_s, imp(d.N(u"txtTotaleDocumento"_s), 12)},
        {u"Omaggi"_s, imp(d.N(u"txtOmaggi"_s), 10)},
        {u"Acconto"_s, imp(d.N(u"txtAcconto"_s), 10)},
        {u"TotalePagare"_s, imp(d.N(u"txtTotaleDaPagare"_s), 12)},
    };
    const QString flag = d.Trim(u"txtFlagMezzo"_s);
    const bool vettore = flag == u"2"_s;
    // An empty string marks a time that is not filled in. Both places below test it, so neither
    // "OraRif" nor "OraRifVettore" is then added.
    const QString ora = Vuota(d.T(u"txtOraRif"_s)) ? QString() : Destra(d.T(u"txtOraRif"_s), 10);
    if (!vettore && !ora.isEmpty())
        v.append({u"OraRif"_s, ora});
    // Only flag "2" brings in the carrier's variables. The time and date of collection then go
    // under names of their own, so a layout can place them apart from those of the other cases.
    if (vettore) {
        const IndirizzoVettore iv = DatiIndirizzoVettore(d.T(u"txtCodVettore"_s));
        v.append({u"CodiceVettore"_s, d.Trim(u"txtCodVettore"_s)});
        v.append({u"RagVettore"_s, d.Trim(u"txtRagVettore"_s)});
        v.append({u"IndVettore"_s, iv.Indirizzo.trimmed()});
        v.append({u"LocVettore"_s, LocalitaVettore(d.T(u"txtCodVettore"_s))});
        if (!ora.isEmpty())
            v.append({u"OraRifVettore"_s, ora});
    }
    if (!Vuota(d.T(u"txtDataRif"_s)))
        v.append({vettore ? u"DataRifVettore"_s : u"DataRif"_s, Destra(d.T(u"txtDataRif"_s), 20)});
    // Added for every flag. "1" gives "Consegna o inizio trasporto a mezzo Cessionario"; a flag
    // outside 0, 1 and 2 leaves the phrase ending in its blank.
    v.append({u"Mezzo"_s, u"Consegna o inizio trasporto a mezzo "_s
                              + (flag == u"0"_s   ? u"Cedente"_s
                                 : flag == u"1"_s ? u"Cessionario"_s
                                 : vettore        ? u"Vettore"_s
                                                  : QString())});
    v.append({u"TestoLibero"_s, d.Stato.TestoLibero});
    return v;
}

} // namespace

bool PreparaDdtParametrica(FinestraStampa &f, Preparato &p)
{
    return PreparaParametrica(f, p, f.Istantanea().T(u"txtCodiceCausale"_s), u"DDT"_s, 1.7);
}

// p.parametrica must already hold the prepared layout, since it is used here directly. All the
// data is gathered first and handed over in the single call of Compila at the end.
void DisegnaDdtParametrica(clsTiplex &t, const DocumentoInStampa &d, const StatoStampa &, const Preparato &p)
{
    const ValutaDocumento valuta = ValutaDi(d);
    // The counterparty's "Stampa prezzi in DDT", asked once for the print.
    const QString codice = d.Trim(u"txtCodiceCliente"_s);
    // An empty counterparty code skips the lookup and prints no prices.
    const bool prezzi = !codice.isEmpty() && FunzioniComuni::StampaPrezziInDDT(kindDi(d), codice);
    modStampeParametriche::DatiDocumento dati;
    // The header is a function of the page number, since "NumeroPagina" changes from page to page.
    // It holds the document by reference, so the document must outlive the filling of the layout.
    dati.Testata = [&d](int pagina) { return testataDdt(d, DatiAzienda::Leggi(), pagina); };
    AggiungiRigheParametriche(dati, d, [&](const RigaStampa &r) {
        ValoriVariabili v = RigaParametrica(r, valuta, prezzi, ScontiRiga(r));
        // The packages become the fifth variable of the row. The position is valid only while
        // RigaParametrica returns at least four entries.
        v.insert(4, {u"Colli"_s, DestraIntera(FunzioniComuni::FormattaCodice(vb::Variant(Numero(r.Colli))), 4)});
        return v;
    });
    // Unlike the header, the foot is computed once, before the layout is filled.
    dati.Piede = piedeDdt(d);
    p.parametrica->Compila(t, dati);
}

// ---------------------------------------------------------------- orders and commitments

bool PreparaOrdiniImpegniParametrica(FinestraStampa &f, Preparato &p)
{
    // Any document kind other than "IMPEGNO" falls back on the order's layout.
    return PreparaParametrica(f, p, f.Istantanea().T(u"txtCodiceCausale"_s),
                              f.DocVe() == u"IMPEGNO"_s ? u"IMPEGNO"_s : u"ORDINE"_s, 0.4);
}

void DisegnaOrdiniImpegniParametrica(clsTiplex &t, const DocumentoInStampa &d, const Preparato &p)
{
    const ValutaDocumento valuta = ValutaDi(d);
    const bool fornitore = d.Stato.TipoControparte == u"F"_s;
    const QString tipo = d.DocVe == u"IMPEGNO"_s ? u"Impegno da cliente"_s : u"Ordine a fornitore"_s;
    modStampeParametriche::DatiDocumento dati;
    // The title is captured by copy and the document by reference, so only the document has to
    // outlive this function object.
    dati.Testata = [&d, tipo](int pagina) {
        ValoriVariabili v = TestataParametrica(d, DatiAzienda::Leggi(), pagina);
        // The invoice's header is taken whole here, so these two names may already be in it:
        // replacing the value avoids a second entry with the same name.
        imposta(v, u"TipoDocumento"_s, tipo);
        imposta(v, u"LocalitàDestinazione"_s, localitaDestinazione(d));
        return v;
    };
    // Grows as the callback below handles each row and is read for "TotaleQuantità", so the rows
    // must have been processed before the foot is built.
    double totaleQuantita = 0;
    AggiungiRigheParametriche(dati, d, [&](const RigaStampa &r) {
        // Prices are always asked for here; the counterparty's setting consulted for the transport
        // document plays no part.
        ValoriVariabili v = RigaParametrica(r, valuta, true, ScontiRiga(r));
        // Only a supplier's document carries the reorder code, looked up by article and supplier.
        if (fornitore)
            v.append({u"CodiceRiordino"_s,
                      FunzioniComuni::CodiciFornitoreArticolo(r.Codice.trimmed(), d.T(u"txtCodiceCliente"_s))});
        if (!Vuota(r.DataEvasione))
            v.append({u"DataEvasione"_s, r.DataEvasione.trimmed()});
        totaleQuantita += Numero(r.Quantita);
        return v;
    });
    ValoriVariabili piede = PiedeParametrica(d);
    // The foot's "Mezzo" becomes "DesMezzo" here, or is dropped when its value is empty. Removing
    // an element inside the loop does not upset the index, because the loop ends right after the
    // first match.
    for (qsizetype i = 0; i < piede.size(); ++i)
        if (piede[i].NomeCampo == u"Mezzo"_s) {
            if (piede[i].Valore.isEmpty())
                piede.remove(i);
            else
                piede[i].NomeCampo = u"DesMezzo"_s;
            break;
        }
    piede.prepend({u"TotaleQuantità"_s, FunzioniComuni::FormattaQuantita(totaleQuantita)});
    dati.Piede = piede;
    p.parametrica->Compila(t, dati);
}

} // namespace docprint
