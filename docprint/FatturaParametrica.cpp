// The invoice printed through a user-defined layout: the layout named by the
// causal (else "FATTURA_ACC" / "FATTURA_IMM") filled with the document's
// variables.
#include "Layout.h"
#include "Avvisi.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "modStampeParametriche.h"
#include "prompter.h"
#include <QLocale>
#include <QSet>

namespace docprint {

using namespace Qt::Literals::StringLiterals;
using modStampeParametriche::ValoriVariabili;

namespace {



// Postcode, " - " (three blanks without a postcode), town and "(province)".
QString localitaCliente(const QString &cap, const QString &localita, const QString &provincia)
{
    // Only the postcode is trimmed for printing; the trimmed province just decides whether the
    // brackets appear, and the town goes in as it stands. "00100", "Roma" and "RM" give "00100 -
    // Roma(RM)"; with no province a single blank follows the town.
    const QString c = cap.trimmed(), pr = provincia.trimmed();
    return c + (c.isEmpty() ? u"   "_s : u" - "_s) + localita + (pr.isEmpty() ? u" "_s : u"("_s + provincia + u")"_s);
}

} // namespace

// Builds the header values of one page as pairs of variable name and text. The names are the keys
// a layout's fields refer to, so renaming one here would leave existing layouts without its value.
// Of the values, only "NumeroPagina" depends on `pagina`.
ValoriVariabili TestataParametrica(const DocumentoInStampa &d, const DatiAzienda &a, int pagina)
{
    // Anything other than "F" counts as "C", an empty type included. The second name line and the
    // two address descriptions are looked up with this kind.
    const QString kind = d.Stato.TipoControparte == u"F"_s ? u"F"_s : u"C"_s;
    const QString codice = d.Trim(u"txtCodiceCliente"_s);
    const QString serieDdt = d.Trim(u"txtSerieDDT"_s);
    const QString capDest = d.T(u"txtCapDest"_s);
    // Company fields are optional, unset where the record holds null or an empty value, so each
    // one goes through Testo before it is joined to other text.
    auto t = [](const std::optional<QString> &v) { return DatiAzienda::Testo(v); };
    ValoriVariabili v = {
        {u"RagioneSocialeAzienda"_s, t(a.RagioneSociale)},
        {u"RappresentanteAzienda"_s, t(a.Rappresentante)},
        {u"IndirizzoAzienda"_s, t(a.Indirizzo)},
        {u"LocalitàAzienda"_s, t(a.Cap) + u" - "_s + t(a.Citta) + u" ("_s + t(a.Provincia) + u")"_s},
        {u"PartitaIvaAzienda"_s, t(a.PartitaIva)},
        {u"CodiceFiscaleAzienda"_s, t(a.CodiceFiscale)},
        {u"TelefonoAzienda"_s, t(a.Telefono)},
        {u"FaxAzienda"_s, t(a.Fax)},
        {u"NoteAzienda"_s, t(a.Note)},
        {u"CodiceCliente"_s, codice},
        {u"RagioneSociale"_s, d.T(u"txtRagioneSociale"_s)},
        {u"RagioneSociale2"_s, FunzioniComuni::RagioneSociale2(d.T(u"txtCodiceCliente"_s), kind)},
        {u"IndirizzoCliente"_s, d.T(u"txtIndirizzo"_s)},
        {u"LocalitàCliente"_s, localitaCliente(d.T(u"txtCap"_s), d.T(u"txtLocalità"_s), d.T(u"txtProvincia"_s))},
        {u"DescrizioneRecapito"_s, DescrDestinazione(kind, codice, d.T(u"txtCodRec"_s))},
        {u"IndirizzoRecapito"_s, d.T(u"txtIndirizzoRec"_s)},
        {u"LocalitàRecapito"_s, localitaCliente(d.T(u"txtCapRec"_s), d.T(u"txtLocalitàRec"_s), d.Trim(u"txtProvinciaRec"_s))},
        {u"DescrizioneDestinazione"_s, DescrDestinazione(kind, codice, d.T(u"txtCodDest"_s))},
        {u"IndirizzoDestinazione"_s, d.Trim(u"txtIndirizzoDest"_s)},
        {u"LocalitàDestinazione"_s, capDest + (capDest.trimmed().isEmpty() ? u"   "_s : u" - "_s)
                                        + d.Trim(u"txtLocalitàDest"_s) + u" ("_s + d.T(u"txtProvinciaDest"_s) + u")"_s},
        {u"NumeroDDT"_s, d.Trim(u"txtNumeroDDT"_s) + (serieDdt.isEmpty() ? QString() : u"/"_s + serieDdt)},
        {u"DataDDT"_s, Vuota(d.T(u"txtDataDDT"_s)) ? QString() : d.Trim(u"txtDataDDT"_s)},
        {u"PartitaIvaCliente"_s, d.Trim(u"txtPI"_s)},
        {u"CodiceFiscaleCliente"_s, d.Trim(u"txtCF"_s)},
        {u"TipoDocumento"_s, TitoloDocumento(d.DocVe)},
        {u"NumeroDocumento"_s, NumeroDocumento(d)},
        {u"DataDocumento"_s, d.Trim(u"txtDataDoc"_s)},
        {u"NumeroPagina"_s, QString::number(pagina)},
        {u"Pagamento"_s, d.Trim(u"txtCodicePagamento"_s) + u" "_s + d.Trim(u"txtDesPagamento"_s)},
        {u"Banca"_s, TestoBanca(d)},
        {u"Codice BIC clifor"_s, FunzioniComuni::CodiceBIC(d.Trim(u"txtCodiceBanca"_s), d.Trim(u"txtCodiceAgenzia"_s))},
        {u"RagAgente"_s, d.T(u"txtRagAgente"_s).left(21)},
        {u"Riferimento"_s, d.T(u"txtRif"_s)},
        {u"Annotazioni"_s, d.T(u"txtAnnota"_s)},
    };
    // Without a currency code the variable is left out of the list altogether, not added with an
    // empty text.
    if (!d.Trim(u"txtCodValuta"_s).isEmpty())
        v.append({u"Valuta"_s, d.T(u"txtCodValuta"_s) + u" "_s + d.T(u"txtDesValuta"_s)});
    return v;
}

// Builds the footer values from the snapshot: totals, VAT summary, maturities and transport data.
// Amounts share the document's currency format through `imp`, and the number given to DestraIntera
// is the width of the field.
ValoriVariabili PiedeParametrica(const DocumentoInStampa &d)
{
    const ValutaDocumento valuta = ValutaDi(d);
    auto imp = [&](double v) { return Importo(v, valuta); };
    const RiepilogoIva iva = Riepilogo(d);
    ValoriVariabili v = {
        {u"TotaleMerce"_s, DestraIntera(imp(d.Stato.TotaleMerce.toDouble()), 12)},
        {u"ScontiCliPag"_s, CatenaSconti({d.T(u"txtScontoCliente"_s), d.T(u"txtScontoCliente2"_s),
                                          d.T(u"txtScontoPagamento"_s)})},
        {u"NettoMerce"_s, DestraIntera(imp(iva.NettoMerce), 12)},
        {u"SpeseTrasporto"_s, DestraIntera(imp(d.N(u"txtSpeseDiTrasporto"_s)), 13)},
        {u"SpeseAccessorie"_s, DestraIntera(imp(d.N(u"txtSpeseAccessorie"_s)), 12)},
        {u"SpeseIncasso"_s, DestraIntera(imp(d.N(u"txtSpeseDiIncasso"_s)), 13)},
        {u"DatiEsenzione"_s, CercaEsenzione(d)},
    };
    // The counter gives the lines of the VAT summary their suffix, from 1: the third line fills
    // "CIva3", "ImponIva3" and "PercIva3". It advances on stamp lines and on lines without a code
    // too, so the variables of one line keep the same number.
    int n = 0;
    for (const RigaIva &r : iva.Righe) {
        const QString k = QString::number(++n);
        if (!r.Codice.isEmpty())
            v.append({u"CIva"_s + k, Destra(r.Codice, 3)});
        // A stamp line has a base and a description but no share of expenses and no tax, so it
        // ends here and the variables for those two stay unset.
        if (r.tipo == RigaIva::Bollo) {
            v.append({u"ImponIva"_s + k, DestraIntera(imp(r.Base), 12)});
            v.append({u"PercIva"_s + k, r.Descrizione});
            continue;
        }
        v.append({u"SpeseIva"_s + k, DestraIntera(imp(r.Spese), 8)});
        v.append({u"ImponIva"_s + k, DestraIntera(imp(r.Base), 12)});
        // "PercIva" serves two uses: the rate on a taxable line, the description of the exemption
        // on the others. The rate is written in Italian form without trailing zeros, so 22 gives
        // "22" and 5.5 gives "5,5"; only a taxable line gets "ImpostaIva".
        if (r.tipo == RigaIva::Imponibile) {
            v.append({u"PercIva"_s + k, DestraIntera(QLocale(QLocale::Italian).toString(r.Aliquota, 'g', 15), 12)});
            v.append({u"ImpostaIva"_s + k, DestraIntera(imp(r.Imposta), 12)});
        } else {
            v.append({u"PercIva"_s + k, r.Descrizione});
        }
    }
    v.append({u"TotaleImponibile"_s, imp(iva.TotaleImponibile)});
    v.append({u"TotaleImposta"_s, DestraIntera(imp(iva.TotaleImposta), 10)});
    v.append({u"SpeseVarie"_s, DestraIntera(imp(d.N(u"txtSpeseVarie"_s)), 13)});
    v.append({u"Bolli"_s, DestraIntera(imp(d.N(u"txtBolli"_s)), 10)});
    v.append({u"TotaleDocumento"_s, DestraIntera(imp(d.N(u"txtTotaleDocumento"_s)), 12)});
    v.append({u"Omaggi"_s, DestraIntera(imp(d.N(u"txtOmaggi"_s)), 10)});
    v.append({u"Acconto"_s, DestraIntera(imp(d.N(u"txtAcconto"_s)), 10)});
    v.append({u"TotalePagare"_s, DestraIntera(imp(d.N(u"txtTotaleDaPagare"_s)), 12)});
    v.append({u"TestoLibero"_s, d.Stato.TestoLibero});
    // Every maturity is offered here, numbered from 1, whether or not the layout has a place for
    // it. DisegnaFatturaParametrica repeats this numbering to find those left without a place, so
    // the two must stay in step.
    const QVector<Scadenza> sc = Scadenze(d);
    for (int i = 0; i < sc.size(); ++i) {
        v.append({u"DataScad"_s + QString::number(i + 1), sc[i].Data});
        v.append({u"ImpScad"_s + QString::number(i + 1), sc[i].Importo});
    }
    v.append({u"Porto"_s, Destra(d.T(u"txtCodPorto"_s), 2) + u" "_s + Sinistra(d.T(u"txtDesPorto"_s), 20)});
    v.append({u"AspettoBeni"_s, Destra(d.T(u"txtCodAspettoBeni"_s), 2) + u" "_s + Sinistra(d.T(u"txtDesAspettoBeni"_s), 20)});
    // Quantities are read through N, so an empty control counts as 0 and is formatted like any
    // other number.
    auto q = [&](const QString &c) { return DestraIntera(FunzioniComuni::FormattaQuantita(d.N(c), 3), 12); };
    v.append({u"TotaleColli"_s, q(u"txtNumColli"_s)});
    v.append({u"TotalePesoLordo"_s, q(u"txtPesoLordo"_s)});
    v.append({u"TotalePesoNetto"_s, q(u"txtPesoNetto"_s)});
    v.append({u"TotaleVolume"_s, q(u"txtVolume"_s)});
    // The flag gives the text of "Mezzo" and, further down, decides which variables carry the
    // pick-up time and date. A value other than 0, 1 or 2 prints an empty text and no pick-up
    // data.
    const QString mezzo = d.Trim(u"txtFlagMezzo"_s);
    v.append({u"Mezzo"_s, mezzo == u"0"_s   ? u"Cedente"_s
                          : mezzo == u"1"_s ? u"Cessionario"_s
                          : mezzo == u"2"_s ? u"Vettore"_s
                                            : QString()});
    // A time or date that Vuota takes as blank becomes an empty string, which the checks below use
    // to leave its variable out.
    const QString ora = Vuota(d.T(u"txtOraRif"_s)) ? QString() : Destra(d.T(u"txtOraRif"_s), 10);
    const QString data = Vuota(d.T(u"txtDataRif"_s)) ? QString() : Destra(d.T(u"txtDataRif"_s), 20);
    if (mezzo == u"0"_s || mezzo == u"1"_s) {
        if (!ora.isEmpty())
            v.append({u"OraRif"_s, ora});
        // The carrier's case uses names of its own, "OraRifVettore" and "DataRifVettore", so a
        // layout can place the pick-up data elsewhere when a carrier does the transport.
        if (!data.isEmpty())
            v.append({u"DataRif"_s, data});
    } else if (mezzo == u"2"_s) {
        QString ragione, indirizzo, cap, localita, provincia;
        // Of the values this call fills in, only the address is used: the carrier's name comes
        // from the document's own text and the town line from LocalitaVettore.
        FunzioniComuni::DatiVettore(d.Trim(u"txtCodVettore"_s), ragione, indirizzo, cap, localita, provincia);
        v.append({u"CodiceVettore"_s, d.Trim(u"txtCodVettore"_s)});
        v.append({u"RagVettore"_s, d.Trim(u"txtRagVettore"_s)});
        v.append({u"IndVettore"_s, indirizzo.trimmed()});
        v.append({u"LocVettore"_s, LocalitaVettore(d.T(u"txtCodVettore"_s))});
        if (!ora.isEmpty())
            v.append({u"OraRifVettore"_s, ora});
        if (!data.isEmpty())
            v.append({u"DataRifVettore"_s, data});
    }
    return v;
}

// Turns one document row into layout variables. With `prezzi` false the price, discounts, VAT code
// and amount are left out, while the quantity stays. The caller passes the discount chain already
// composed.
ValoriVariabili RigaParametrica(const RigaStampa &r, const ValutaDocumento &valuta, bool prezzi, const QString &sconti)
{
    const QString codice = r.Codice.trimmed();
    ValoriVariabili riga;
    // A special article prints its row without the code; the other variables are filled as usual.
    if (!FunzioniComuni::ArticoloSpeciale(codice))
        riga.append({u"CodiceArticolo"_s, codice});
    riga.append({u"Descrizione"_s, r.Descrizione.trimmed()});
    riga.append({u"UM"_s, r.UnitaMisura.trimmed()});
    riga.append({u"Quantità"_s, DestraIntera(QuantitaRiga(r), 14)});
    if (prezzi) {
        riga.append({u"PrezzoUnitario"_s, DestraIntera(PrezzoRiga(r, valuta), 13)});
        // The discounts whole: the layout's cell sets a long chain smaller.
        riga.append({u"ScontiArticolo"_s, sconti.leftJustified(9, u' ')});
        riga.append({u"Civa"_s, r.CodiceIva.trimmed()});
    }
    riga.append({u"Lotto"_s, r.Lotto.trimmed()});
    riga.append({u"Contropartita"_s, r.Contropartita.trimmed()});
    if (prezzi)
        riga.append({u"Importo"_s, DestraIntera(ImportoRiga(r, valuta), 15)});
    // The second description is offered alone and joined to the first, whatever
    // NonStampareDescrizione2 says: that flag governs only the separate line added by
    // AggiungiRigheParametriche.
    riga.append({u"Descrizione2"_s, r.Descrizione2.trimmed()});
    riga.append({u"Descrizione1e2"_s, r.Descrizione.trimmed() + u" "_s + r.Descrizione2.trimmed()});
    return riga;
}

// Appends the document's rows to `dati`, each built by `riga`, so the caller decides what a row
// shows. A second description becomes a further row holding just "Descrizione": three rows, one of
// them with a second description, give four entries.
void AggiungiRigheParametriche(modStampeParametriche::DatiDocumento &dati, const DocumentoInStampa &d,
                               const std::function<ValoriVariabili(const RigaStampa &)> &riga)
{
    for (const RigaStampa &r : d.Righe) {
        dati.Righe << riga(r);
        if (!d.Stato.NonStampareDescrizione2 && !r.Descrizione2.trimmed().isEmpty())
            dati.Righe << ValoriVariabili{{u"Descrizione"_s, r.Descrizione2.trimmed()}};
    }
}

bool PreparaFatturaParametrica(FinestraStampa &f, Preparato &p)
{
    // This snapshot serves only to read the causal's code; the drawing function is handed its own.
    const DocumentoInStampa d = f.Istantanea();
    const QString riservato = f.DocVe() == u"FATTURA ACCOMPAGNATORIA"_s ? u"FATTURA_ACC"_s : u"FATTURA_IMM"_s;
    return PreparaParametrica(f, p, d.T(u"txtCodiceCausale"_s), riservato, 0.4);
}

// Finds the layout and sets the page size in `p`. When the layout does not exist the user is told
// and the result is false, with `p` left untouched, so a caller must not go on to draw.
bool PreparaParametrica(FinestraStampa &f, Preparato &p, const QString &causale, const QString &riservato,
                        double marginePagina)
{
    QString nome = FunzioniComuni::StampaParametricaCausale(causale.trimmed()).trimmed();
    // A causal that names no layout falls back on the reserved name. A causal that names one that
    // does not exist gets no such fallback and ends in the message below.
    if (nome.isEmpty())
        nome = riservato;
    auto layout = std::make_shared<modStampeParametriche::StampaParametrica>(nome);
    if (!layout->Esiste()) {
        FunzioniComuni::Avviso(u"La stampa parametrica '"_s + nome + u"' è inesistente."_s, forms::vbCritical,
                               f.Caption());
        return false;
    }
    // The height always loses 0.4, while the width loses the margin chosen by the caller.
    p.altezza = layout->AltezzaPagina - 0.4;
    p.larghezza = layout->LarghezzaPagina - marginePagina;
    // The shared pointer keeps the layout alive after this function returns, since the drawing
    // compiles the same object.
    p.parametrica = layout;
    return true;
}

// Gathers header, rows and footer, then lets the layout draw them. It needs a `p` for which
// PreparaParametrica returned true, because the layout pointer is used without a check.
void DisegnaFatturaParametrica(clsTiplex &t, const DocumentoInStampa &d, const Preparato &p)
{
    const ValutaDocumento valuta = ValutaDi(d);
    modStampeParametriche::DatiDocumento dati;
    // The header is a function because the page number changes from page to page. It holds `d` by
    // reference, so the document must outlive Compila, and each call reads the company record
    // again.
    dati.Testata = [&d](int pagina) { return TestataParametrica(d, DatiAzienda::Leggi(), pagina); };
    AggiungiRigheParametriche(dati, d, [&](const RigaStampa &r) {
        return RigaParametrica(r, valuta, true, CatenaSconti({r.Sconto1, r.Sconto2}));
    });
    // A maturity whose "DataScad" and "ImpScad" the layout does not place
    // both follows the rows, as a line of "Descrizione" and "Importo".
    QSet<QString> posti;
    for (const modStampeParametriche::Collocazione &c : p.parametrica->Campi())
        posti.insert(c.Campo.NomeCampo);
    QVector<Scadenza> senzaPosto;
    const QVector<Scadenza> scadenze = Scadenze(d);
    for (qsizetype n = 0; n < scadenze.size(); ++n) {
        const QString k = QString::number(n + 1);
        // One missing field is enough: with "DataScad2" placed but not "ImpScad2", the second
        // maturity goes after the rows as well, so that its amount is printed.
        if (!posti.contains(u"DataScad"_s + k) || !posti.contains(u"ImpScad"_s + k))
            senzaPosto << scadenze[n];
    }
    // The second argument is the number of maturities that already have a place, as the standard
    // invoice passes it. It is 0 here because the list holds only those without one.
    const QVector<RigaSeguito> seguito = SeguitoScadenze(senzaPosto, 0);
    // Taken before the loop below appends anything, so it is the index of the first line that
    // follows the rows: with 12 entries already in, it is 12.
    if (!seguito.isEmpty())
        dati.Intestazione = dati.Righe.size();
    for (const RigaSeguito &r : seguito) {
        ValoriVariabili riga{{u"Descrizione"_s, r.Testo}};
        // A line of this block without an amount carries its text alone.
        if (!r.Importo.isEmpty())
            riga.append({u"Importo"_s, DestraIntera(r.Importo, 15)});
        dati.Righe << riga;
    }
    dati.Piede = PiedeParametrica(d);
    // Compiling comes last, once the header function, the complete rows and the footer are in
    // `dati`.
    p.parametrica->Compila(t, dati);
}

} // namespace docprint
