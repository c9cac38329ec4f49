#pragma once
// One-field readers of articles, additional codes, price lists and list
// prices, last prices, bills of materials, work centres and document headers,
// read as the readers of the code tables read (FunzioniComuniLettori.h).
#include "currency.h"
#include "variant.h"
#include <QString>

namespace FunzioniComuni {

// --- Articles ("Anagrafica Articoli", by the trimmed article code)

bool EsisteArticolo(const QString &articolo);
QString DescrizioneArticolo(const QString &articolo);
QString DescrizioneArticolo2(const QString &articolo);
QString UnitaMisuraArticolo(const QString &articolo);
QString LineaArticolo(const QString &articolo);
// The group, " / " when the group is not empty, and the sub-group ("01 / 05").
QString GruppoArticolo(const QString &articolo);
// "Costo Standard" as stored (0 when Null); the empty text for an article
// that does not exist, which the price windows show as an empty amount.
vb::Variant CostoStandard(const QString &articolo);
double RicaricoStandard(const QString &articolo);
// "Moltiplicatore" as display text; "1" when it is 0 or empty, or the
// article does not exist.
QString MoltiplicatoreArticolo(const QString &articolo);
QString ContropartitaRicavoArticolo(const QString &articolo);
QString ContropartitaCostoArticolo(const QString &articolo);
// The supplier's own code of the article: "Codice Articolo Fornitore n" of
// the first of "Codice Fornitore 1" to "4" equal to the supplier's code.
QString CodiciFornitoreArticolo(const QString &articolo, const QString &fornitore);

// --- Additional codes ("Codici Aggiuntivi")

// The code, trimmed and upper-cased, is some article's additional code.
bool EsisteCodiceAggiuntivo(const QString &codice);
// The first additional code of that type ("Tipo Codice" 1 to 9) of the
// article (taken untrimmed), in row order; empty when it has none.
QString PrimoCodiceAggiuntivo(const QString &articolo, int tipoCodice);

// --- Price lists ("Anagrafica Listini") and list prices ("Prezzi Di Listino")

bool EsisteListino(const QString &listino);
QString DescrizioneListino(const QString &listino);      // sought untrimmed
QString ValutaListino(const QString &listino);
QString ValutaDelListino(const QString &listino);        // sought untrimmed; empty for an empty list number
bool ListinoIvaInclusa(const QString &listino);          // "Flag Prezzo Iva Inclusa" is 1
double PrezzoListino(const QString &articolo, const QString &listino);
// The list's discounts: 0 unless the price proposal (the causal's "Prezzo
// proposto") is "P" and the counterparty does not propose its last prices.
double Sconto1Listino(const QString &articolo, const QString &listino, const QString &prezzoProposto,
                      const QString &tipo, const QString &codice);
double Sconto2Listino(const QString &articolo, const QString &listino, const QString &prezzoProposto,
                      const QString &tipo, const QString &codice);

// --- Last prices ("Ultimi prezzi", by the first letter of the kind, the
// counterparty and the article, codes untrimmed). Prices come back as stored,
// discounts with their two decimals; 0 when there is no row.

vb::Currency UltimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo);
vb::Currency PenultimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo);
double Sconto1UltimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo);
double Sconto2UltimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo);
double Sconto1PenultimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo);
double Sconto2PenultimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo);
// The date as "dd/mm/yyyy", empty when the row has none; the number 0 when
// there is no row.
vb::Variant DataUltimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo);
vb::Variant DataPenultimoPrezzo(const QString &tipo, const QString &codice, const QString &articolo);

// --- Bills of materials ("Distinte basi": row 1 of the trimmed bill code)

bool EsisteDistinta(const QString &articolo);
QString DescrizioneAggiuntivaDistinta(const QString &articolo);

// --- Work centres ("Centri di Lavoro", on "Key Lavorazioni" by the trimmed
// centre code and the "ID Lavorazione" of a work-cycle row)

QString DescrizioneCentro(const QString &centro, const QString &idLavorazione);
QString UnitaMisuraCentro(const QString &centro, const QString &idLavorazione);
QString TipoLavorazioneCentro(const QString &centro, const QString &idLavorazione);
QString CostoLavorazione(const QString &centro, const QString &idLavorazione);

// --- Document headers, by number and series
// Letters: "D" transport documents, "F" invoices, "O" supplier orders, "I"
// customer commitments. Types: "DDT", "FATTURA", "ORDINE", "IMPEGNO". A
// letter or type a reader does not take gives the missing answer. An empty
// series is sought, and left in the caller's variable, as one blank.

bool EsisteFattura(const vb::Variant &numero, const QString &serie);   // series as passed
bool EsisteDocumento(const vb::Variant &numero, QString &serie, const QString &lettera);
QString DataDocumento(const vb::Variant &numero, QString &serie, const QString &lettera);
QString NumeroDocControparteOrdine(const vb::Variant &numero, QString &serie, const QString &lettera);   // "O", "I"
QString DataDocControparteOrdine(const vb::Variant &numero, QString &serie, const QString &lettera);     // "O", "I"
QString NumeroDocControparte(const QString &tipo, const vb::Variant &numero, QString &serie);   // "ORDINE", "IMPEGNO"
QString DataDocControparte(const QString &tipo, const vb::Variant &numero, QString &serie);     // "ORDINE", "IMPEGNO"
// "Tipo cli/for", "Codice Cliente" and "Ragione Sociale" joined by one blank.
QString RiferimentoDocumento(const QString &tipo, const vb::Variant &numero, QString &serie);

} // namespace FunzioniComuni
