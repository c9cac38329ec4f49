#include "Riferimenti.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniInterfaccia.h"
#include "Testi.h"
#include "modRete.h"

namespace registries {

namespace {
// The kind of counterparty a document or movement row names.
const QString kCliente = QStringLiteral("Nz([Tipo cli/for], '') = '' OR [Tipo cli/for] = 'C'");
const QString kFornitore = QStringLiteral("[Tipo cli/for] = 'F'");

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
        r << testate({.tabellaCodici = s("Anagrafica Clienti"), .campi = {s("Codice Cliente")}, .condizione = kCliente});
        r << Riferimento{.tabellaCodici = s("Anagrafica Clienti"), .archivio = s("Movimenti Magazzino"), .campi = {s("Codice Cliente")},
                         .condizione = kCliente};
        r << Riferimento{.tabellaCodici = s("Anagrafica Clienti"), .archivio = s("Scadenziario"), .campi = {s("Codice Cliente")},
                         .condizione = s("[Tipo] = 'CL'")};
        r << Riferimento{.tabellaCodici = s("Anagrafica Clienti"), .archivio = s("Provvigioni Testate"), .campi = {s("Codice Cliente")}};
        r << testate({.tabellaCodici = s("Anagrafica Fornitori"), .campi = {s("Codice Cliente")}, .condizione = kFornitore});
        r << testate({.tabellaCodici = s("Anagrafica Fornitori"), .campi = {s("Cod Vettore")}});
        r << Riferimento{.tabellaCodici = s("Anagrafica Fornitori"), .archivio = s("Movimenti Magazzino"), .campi = {s("Codice Cliente")},
                         .condizione = kFornitore};
        r << Riferimento{.tabellaCodici = s("Anagrafica Fornitori"), .archivio = s("Scadenziario"), .campi = {s("Codice Cliente")},
                         .condizione = s("[Tipo] = 'FO'")};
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
            r << testate({.tabellaCodici = s("Destinazioni"), .campi = {s("Tipo cli/for"), s("Codice Cliente"), s(campo)}, .tipoCliFor = true});
        r << Riferimento{.tabellaCodici = s("Destinazioni"), .archivio = s("Scadenziario"), .campi = {s("Codice Cliente"), s("Codice recap")},
                         .condizione = s("[Tipo] = 'CL'"), .primaParte = s("C")};
        r << Riferimento{.tabellaCodici = s("Destinazioni"), .archivio = s("Scadenziario"), .campi = {s("Codice Cliente"), s("Codice recap")},
                         .condizione = s("[Tipo] = 'FO'"), .primaParte = s("F")};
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

namespace {

bool usato(const Riferimento &r, const Chiave &chiave)
{
    // A reference of a record type holds for the codes of that type only.
    int parte = 0;
    if (!r.primaParte.isEmpty()) {
        if (chiave.isEmpty() || chiave[0].toString().trimmed() != r.primaParte)
            return false;
        parte = 1;
    }
    QStringList condizioni;
    QVector<vb::Variant> valori;
    for (int i = 0; i < r.campi.size() && parte + i < chiave.size(); ++i) {
        const QString campo = QLatin1Char('[') + r.campi[i] + QLatin1Char(']');
        const QString codice = chiave[parte + i].toString().trimmed();
        if (i == 0 && r.variantiOmaggio && codice.size() == 3 && codice.startsWith(QLatin1Char('0'))) {
            condizioni << campo + QStringLiteral(" IN (?, ?, ?)");
            valori << codice << QLatin1Char('8') + codice.mid(1) << QLatin1Char('9') + codice.mid(1);
        } else if (i == 0 && r.tipoCliFor && codice == QLatin1String("C")) {
            condizioni << QStringLiteral("(Nz(%1, '') = '' OR %1 = 'C')").arg(campo);
        } else if (i > 0 && codice.isEmpty()) {
            // The record the codes of the leading parts hang from: named by any of them.
            continue;
        } else {
            condizioni << campo + QStringLiteral(" = ?");
            valori << codice;
        }
    }
    if (!r.condizione.isEmpty())
        condizioni << QLatin1Char('(') + r.condizione + QLatin1Char(')');
    const QString sql = QStringLiteral("SELECT TOP 1 [") + r.campi.first() + QStringLiteral("] FROM [") + r.archivio
                        + QStringLiteral("] WHERE ") + condizioni.join(QStringLiteral(" AND "));
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot, 0, valori);
    const bool trovato = !rs.Eof();
    rs.Close();
    return trovato;
}

} // namespace

QString ArchivioCheUsa(const QString &tabellaCodici, const Chiave &chiave)
{
    QString archivio;
    for (const Riferimento &r : Riferimenti()) {
        if (r.tabellaCodici.compare(tabellaCodici, Qt::CaseInsensitive) == 0 && usato(r, chiave)) {
            archivio = r.archivio;
            break;
        }
    }
    modRete::RilasciaBlocchiDB();
    return archivio;
}

Impedimento ImpedimentoUso(const QString &tabellaCodici, const Chiave &chiave)
{
    const QString archivio = ArchivioCheUsa(tabellaCodici, chiave);
    if (archivio.isEmpty())
        return {};
    return {.testo = QString(Testi::kCodiceUtilizzato) + archivio + QLatin1Char('!')};
}

void Mostra(const Impedimento &impedimento, const QString &titolo)
{
    FunzioniComuni::CursoreNormale();
    FunzioniComuni::Avviso(impedimento.testo, impedimento.stile, impedimento.titolo.isEmpty() ? titolo : impedimento.titolo);
}

bool CancellaSeLibero(const std::function<Impedimento()> &impedimento, const std::function<Impedimento()> &cancella,
                      const QString &titolo)
{
    Impedimento fermo;
    {
        modRete::Transazione t;
        fermo = impedimento();
        if (!fermo)
            fermo = cancella();
        if (!fermo)
            t.Conferma();
    }
    modRete::RilasciaBlocchiDB();
    if (fermo)
        Mostra(fermo, titolo);
    return !fermo;
}

} // namespace registries
