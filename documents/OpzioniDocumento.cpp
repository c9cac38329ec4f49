/*
 * Fills the window's state from two company tables, first the fixed amounts and then the document
 * options. The two reads are independent: a missing record leaves its part of the state untouched,
 * and the flags in the result tell the caller which part was read. The causal is returned in the
 * result instead of being put in the state.
 */
#include "OpzioniDocumento.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniImportiFissi.h"
#include "FunzioniComuniLettori.h"
#include "LetturaRecord.h"

namespace DocumentiVendita {

using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

bool flag(const FunzioniComuni::RecordLetto &r, const QString &campo) { return r.valore(campo, false).toBool(); }
QString testo(const FunzioniComuni::RecordLetto &r, const QString &campo) { return r.valore(campo, QString()).toString(); }

} // namespace

OpzioniLette LeggiOpzioni(const QString &docVe, StatoDocumento &stato)
{
    OpzioniLette letto;

    FunzioniComuni::ImportiFissi importi;
    if (FunzioniComuni::LeggiImportiFissi(importi)) {
        letto.importiFissi = true;
        // Row 0 holds the upper limits and row 1 the amounts, paired by the same index.
        for (int i = 0; i < FunzioniComuni::ImportiFissi::Scaglioni; ++i) {
            stato.ScaglioniBolli[0][i] = importi.FinoA[i];
            stato.ScaglioniBolli[1][i] = importi.Importo[i];
        }
        stato.ImportoMinimoFattura = importi.ImportoMinimoFattura;
        stato.BolloFatturaEsente = importi.BolloFatturaEsente;
        stato.BolloTrattaItaliana = importi.BolloTrattaItaliana;
        stato.BolloTrattaEstera = importi.BolloTrattaEstera;
        stato.ArrotondamentoBolloTratta = importi.ArrotondamentoBolloTratta;
        stato.ValoreMinimoBolloTratta = importi.ValoreMinimoBolloTratta;
    }

    FunzioniComuni::RecordLetto a(u"Tabella Azienda"_s);
    // The fixed amounts read above stay in `stato` and `importiFissi` keeps its value; only the
    // company options and the causal are missing from the result.
    if (!a.trovato())
        return letto;
    letto.azienda = true;

    // For a type outside the table `causale` stays without a value, which differs from the empty
    // text of a type whose code is blank. The options after this block are read for every type.
    if (const TipoDocumento *tipo = TipoDi(docVe)) {
        QString causale = testo(a, tipo->ChiaveCausale);
        // Only an invoice type with a causal field of its own falls back on the general invoice
        // code, and a code of blanks counts as empty. Other documents keep their empty causal.
        if (tipo->ChiaveCausale != ChiaveCausaleFatture && tipo->Fattura() && causale.trimmed().isEmpty())
            causale = testo(a, ChiaveCausaleFatture);
        letto.causale = causale;
        stato.TestoLibero = testo(a, tipo->ChiaveTestoLibero);
        stato.ColoreDocumento = long(a.valore(tipo->ChiaveColore, qlonglong(0xFFFFC0)).toLongLong());
    }

    stato.DisabilitaFattureStampate = flag(a, u"Disabilita fatture stampate"_s);
    stato.AbilitaImporti = flag(a, u"Abilita importi in DocVe"_s);
    stato.GestioneProvvigioni = flag(a, u"Gestione provvigioni"_s);
    stato.DisabilitaDescrizione2 = flag(a, u"Disabilita descrizione 2"_s);
    stato.NonStampareDescrizione2 = flag(a, u"Non stampare descrizione 2"_s);
    stato.AbilitaLotto = flag(a, u"Abilita Lotto"_s);
    stato.AbilitaContropartite = flag(a, u"Abilita contropartite docven"_s);
    stato.NoRiferimentiDdt = flag(a, u"No riferimenti ddt su fatture differite"_s);
    stato.StampaControvalore = flag(a, u"Stampa controvalore lire/euro"_s);
    stato.DisabilitaStampaAgente = flag(a, u"Disabilita stampa agente su DocVe"_s);
    stato.CodiceIvaStandard = testo(a, u"Codice Iva Standard"_s);
    // The rate is looked up through a copy, so the code kept in `stato` stays as read whatever the
    // call does to its argument.
    QString codice = stato.CodiceIvaStandard;
    // This rate is kept as text, "22" for 22, while the one for collection charges below is kept
    // as a number.
    stato.AliquotaIvaStandard = QString::number(FunzioniComuni::AliquotaIva(codice));
    stato.CodiceIvaSpeseIncasso = testo(a, u"Codice Iva Spese Incasso"_s);
    codice = stato.CodiceIvaSpeseIncasso;
    stato.AliquotaIvaSpeseIncasso = FunzioniComuni::AliquotaIva(codice);
    stato.CodiceIvaArt15 = testo(a, u"Codice Iva Art 15"_s);
    stato.AvvisaInesistenza = flag(a, u"Avvisa per inesistenza"_s);
    stato.RichiediQuantitaBarcode = flag(a, u"Richiedi quantità per barcode"_s);
    // A numeric field used as a switch: any value other than 0 turns the box on.
    stato.SpecchiettoNoteAggiuntive = a.valore(u"Specchietto note aggiuntive su fatture"_s, 0).toDouble() != 0;
    stato.NoteAggiuntive = testo(a, u"Note aggiuntive su fatture"_s);
    stato.FontNameNoteAggiuntive = a.valore(u"Fontname note aggiuntive su fatture"_s, u"Arial"_s).toString();
    // The conversion to int drops decimals, so a stored 8.5 gives size 8.
    stato.FontSizeNoteAggiuntive = int(a.valore(u"Fontsize note aggiuntive su fatture"_s, 8).toDouble());
    stato.FontBoldNoteAggiuntive = flag(a, u"Fontbold note aggiuntive su fatture"_s);
    stato.StampaSecondaRigaRagioneSociale = flag(a, u"Stampa seconda riga ragione sociale"_s);
    return letto;
}

} // namespace DocumentiVendita
