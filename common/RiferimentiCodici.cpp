#include "RiferimentiCodici.h"

namespace FunzioniComuni {

namespace {
// The kind of counterparty a document or movement row names: an empty kind
// is a customer.
const QStringList kCliente = {QString(), QStringLiteral("C")};
const QStringList kFornitore = {QStringLiteral("F")};

// The same reference in the header of each kind of document: invoices,
// transport documents, supplier orders, customer commitments.
QVector<Riferimento> testate(const Riferimento &riferimento)
{
    QVector<Riferimento> r;
    for (const char *archivio : {"Fatture", "Documenti di trasporto", "Ordini a Fornitori", "Impegni da Clienti"}) {
        r << riferimento;
        r.last().archivio = QString::fromUtf8(archivio);
    }
    return r;
}
} // namespace

const QVector<Riferimento> &Riferimenti()
{
    static const QVector<Riferimento> tutte = [] {
        QVector<Riferimento> r;
        const auto s = [](const char *testo) { return QString::fromUtf8(testo); };
        const QString tipoCliFor = s("Tipo cli/for");

        // VAT codes: document rows and warehouse movements (a gift row names
        // "8xx" or "9xx"), the counterparty's VAT code of document headers.
        r << Riferimento{.tabellaCodici = s("Codici Iva"), .archivio = s("Movimenti Magazzino"), .campi = {s("Codice Iva")},
                         .variantiOmaggio = true};
        r << testate({.tabellaCodici = s("Codici Iva"), .campi = {s("Codice Iva Cliente")}});
        // Payment terms: document headers. Maturities keep the payment type, not the term.
        r << testate({.tabellaCodici = s("Pagamenti"), .campi = {s("Codice Pagamento")}});
        // Currencies: document headers, warehouse movements, maturities.
        r << testate({.tabellaCodici = s("Valute"), .campi = {s("Codice valuta")}});
        for (const char *archivio : {"Movimenti Magazzino", "Scadenziario"})
            r << Riferimento{.tabellaCodici = s("Valute"), .archivio = s(archivio), .campi = {s("Codice valuta")}};
        // The counterparty's bank and agency: maturities and document headers.
        r << Riferimento{.tabellaCodici = s("Banche clienti"), .archivio = s("Scadenziario"),
                         .campi = {s("Codice Banca"), s("Codice Agenzia")}};
        r << testate({.tabellaCodici = s("Banche clienti"), .campi = {s("Codice Banca"), s("Codice Agenzia")}});
        // The company bank maturities are presented to, and the bills
        // confirmed into a presentation list and not yet emitted.
        r << Riferimento{.tabellaCodici = s("Banche Azienda"), .archivio = s("Scadenziario"),
                         .campi = {s("Codice Banca presentazione"), s("Codice Agenzia presentazione")}};
        r << Riferimento{.tabellaCodici = s("Banche Azienda"), .archivio = s("Effetti da emettere"),
                         .campi = {s("Codice Banca"), s("Codice Agenzia")}};
        // Warehouse causals: movements and document rows, document headers,
        // the evasion causals, the year-end closing's causal.
        r << Riferimento{.tabellaCodici = s("Causali di Magazzino"), .archivio = s("Movimenti Magazzino"),
                         .campi = {s("Causale Magazzino")}};
        r << testate({.tabellaCodici = s("Causali di Magazzino"), .campi = {s("Causale Magazzino")}});
        for (const char *campo : {"Causale ord/imp", "Causale evasione", "Causale carico", "Causale bolla", "Causale fattura"})
            r << Riferimento{.tabellaCodici = s("Causali di Magazzino"), .archivio = s("Causali Evasione"), .campi = {s(campo)}};
        r << Riferimento{.tabellaCodici = s("Causali di Magazzino"), .archivio = s("Tabella Azienda"),
                         .campi = {s("Codice causale Cambio Eserc Comag")}};
        // Customers and suppliers: documents, movements and maturities name
        // them with their kind (an empty document kind is a customer);
        // commissions name customers. The carrier of a document is a supplier.
        r << testate({.tabellaCodici = s("Anagrafica Clienti"), .campi = {s("Codice Cliente")}, .campoTipo = tipoCliFor,
                      .tipi = kCliente});
        r << Riferimento{.tabellaCodici = s("Anagrafica Clienti"), .archivio = s("Movimenti Magazzino"), .campi = {s("Codice Cliente")},
                         .campoTipo = tipoCliFor, .tipi = kCliente};
        r << Riferimento{.tabellaCodici = s("Anagrafica Clienti"), .archivio = s("Scadenziario"), .campi = {s("Codice Cliente")},
                         .campoTipo = s("Tipo"), .tipi = {s("CL")}};
        r << Riferimento{.tabellaCodici = s("Anagrafica Clienti"), .archivio = s("Provvigioni Testate"), .campi = {s("Codice Cliente")}};
        r << testate({.tabellaCodici = s("Anagrafica Fornitori"), .campi = {s("Codice Cliente")}, .campoTipo = tipoCliFor,
                      .tipi = kFornitore});
        r << testate({.tabellaCodici = s("Anagrafica Fornitori"), .campi = {s("Cod Vettore")}});
        r << Riferimento{.tabellaCodici = s("Anagrafica Fornitori"), .archivio = s("Movimenti Magazzino"), .campi = {s("Codice Cliente")},
                         .campoTipo = tipoCliFor, .tipi = kFornitore};
        r << Riferimento{.tabellaCodici = s("Anagrafica Fornitori"), .archivio = s("Scadenziario"), .campi = {s("Codice Cliente")},
                         .campoTipo = s("Tipo"), .tipi = {s("FO")}};
        // Agents and sub-agents of document headers, commission statements.
        r << testate({.tabellaCodici = s("Anagrafica Agenti"), .campi = {s("Cod Agente")}});
        r << testate({.tabellaCodici = s("Anagrafica Agenti"), .campi = {s("Cod SubAgente")}});
        r << Riferimento{.tabellaCodici = s("Anagrafica Agenti"), .archivio = s("Provvigioni Testate"), .campi = {s("Codice Agente")}};
        // The salesperson (a common registry's code) of document headers and movements.
        r << testate({.tabellaCodici = s("Anagrafiche Comuni"), .campi = {s("Commesso")}});
        r << Riferimento{.tabellaCodici = s("Anagrafiche Comuni"), .archivio = s("Movimenti Magazzino"), .campi = {s("Commesso")}};
        // Destinations and seats: document headers name them by counterparty
        // and code, and their prints read the address by that code; a
        // maturity's "Recapito" is the seat its bill is addressed to.
        for (const char *campo : {"Codice dest", "Codice recap"})
            r << testate({.tabellaCodici = s("Destinazioni"), .campi = {tipoCliFor, s("Codice Cliente"), s(campo)}, .tipoCliFor = true});
        r << Riferimento{.tabellaCodici = s("Destinazioni"), .archivio = s("Scadenziario"), .campi = {s("Codice Cliente"), s("Codice recap")},
                         .campoTipo = s("Tipo"), .tipi = {s("CL")}, .primaParte = s("C")};
        r << Riferimento{.tabellaCodici = s("Destinazioni"), .archivio = s("Scadenziario"), .campi = {s("Codice Cliente"), s("Codice recap")},
                         .campoTipo = s("Tipo"), .tipi = {s("FO")}, .primaParte = s("F")};
        // Zones and sub-zones, price lists and the transport data of document headers.
        r << testate({.tabellaCodici = s("Zone Sottozone"), .campi = {s("Codice Zona"), s("Codice SottoZona")}});
        r << testate({.tabellaCodici = s("Anagrafica Listini"), .campi = {s("Numero Listino")}});
        for (const auto &[tipo, campo] : {std::pair{"A", "Cod Aspetto Beni"}, std::pair{"C", "Cod Causale Trasporto"},
                                          std::pair{"P", "Cod Porto"}, std::pair{"M", "Cod Mezzo"}})
            r << testate({.tabellaCodici = s("Spedizioni"), .campi = {s(campo)}, .primaParte = s(tipo)});
        // Articles and counter-accounts: movements and document rows.
        r << Riferimento{.tabellaCodici = s("Anagrafica Articoli"), .archivio = s("Movimenti Magazzino"), .campi = {s("Codice Articolo")}};
        r << Riferimento{.tabellaCodici = s("Contropartite"), .archivio = s("Movimenti Magazzino"), .campi = {s("Contropartita")}};
        return r;
    }();
    return tutte;
}

} // namespace FunzioniComuni
