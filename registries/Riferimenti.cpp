#include "Riferimenti.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "Testi.h"
#include "modRete.h"

namespace registries {

namespace {
// The kind of counterparty a document or movement row names.
const QString kCliente = QStringLiteral("Nz([Tipo cli/for], '') = '' OR [Tipo cli/for] = 'C'");
const QString kFornitore = QStringLiteral("[Tipo cli/for] = 'F'");
} // namespace

const QVector<Riferimento> &Riferimenti()
{
    static const QVector<Riferimento> righe = {
        // Document rows and warehouse movements; a gift row names "8xx" or "9xx".
        {.tabellaCodici = QStringLiteral("Codici Iva"), .archivio = QStringLiteral("Movimenti Magazzino"),
         .campi = {QStringLiteral("Codice Iva")}, .variantiOmaggio = true},
        // Document headers. Maturities keep the payment type, not the term.
        {.tabellaCodici = QStringLiteral("Pagamenti"), .archivio = QStringLiteral("Fatture"), .campi = {QStringLiteral("Codice Pagamento")}},
        {.tabellaCodici = QStringLiteral("Pagamenti"), .archivio = QStringLiteral("Documenti di trasporto"),
         .campi = {QStringLiteral("Codice Pagamento")}},
        {.tabellaCodici = QStringLiteral("Pagamenti"), .archivio = QStringLiteral("Ordini a Fornitori"),
         .campi = {QStringLiteral("Codice Pagamento")}},
        {.tabellaCodici = QStringLiteral("Pagamenti"), .archivio = QStringLiteral("Impegni da Clienti"),
         .campi = {QStringLiteral("Codice Pagamento")}},
        // Currencies: document headers and warehouse movements.
        {.tabellaCodici = QStringLiteral("Valute"), .archivio = QStringLiteral("Fatture"), .campi = {QStringLiteral("Codice valuta")}},
        {.tabellaCodici = QStringLiteral("Valute"), .archivio = QStringLiteral("Documenti di trasporto"),
         .campi = {QStringLiteral("Codice valuta")}},
        {.tabellaCodici = QStringLiteral("Valute"), .archivio = QStringLiteral("Ordini a Fornitori"),
         .campi = {QStringLiteral("Codice valuta")}},
        {.tabellaCodici = QStringLiteral("Valute"), .archivio = QStringLiteral("Impegni da Clienti"),
         .campi = {QStringLiteral("Codice valuta")}},
        {.tabellaCodici = QStringLiteral("Valute"), .archivio = QStringLiteral("Movimenti Magazzino"),
         .campi = {QStringLiteral("Codice valuta")}},
        // Maturities keep the counterparty's bank, the company bank they are presented to and the currency.
        {.tabellaCodici = QStringLiteral("Banche clienti"), .archivio = QStringLiteral("Scadenziario"),
         .campi = {QStringLiteral("Codice Banca"), QStringLiteral("Codice Agenzia")}},
        {.tabellaCodici = QStringLiteral("Banche Azienda"), .archivio = QStringLiteral("Scadenziario"),
         .campi = {QStringLiteral("Codice Banca presentazione"), QStringLiteral("Codice Agenzia presentazione")}},
        {.tabellaCodici = QStringLiteral("Valute"), .archivio = QStringLiteral("Scadenziario"),
         .campi = {QStringLiteral("Codice valuta")}},
        // Warehouse causals: movements and document rows, the evasion causals, the year-end closing's causal.
        {.tabellaCodici = QStringLiteral("Causali di Magazzino"), .archivio = QStringLiteral("Movimenti Magazzino"),
         .campi = {QStringLiteral("Causale Magazzino")}},
        {.tabellaCodici = QStringLiteral("Causali di Magazzino"), .archivio = QStringLiteral("Causali Evasione"),
         .campi = {QStringLiteral("Causale ord/imp")}},
        {.tabellaCodici = QStringLiteral("Causali di Magazzino"), .archivio = QStringLiteral("Causali Evasione"),
         .campi = {QStringLiteral("Causale evasione")}},
        {.tabellaCodici = QStringLiteral("Causali di Magazzino"), .archivio = QStringLiteral("Causali Evasione"),
         .campi = {QStringLiteral("Causale carico")}},
        {.tabellaCodici = QStringLiteral("Causali di Magazzino"), .archivio = QStringLiteral("Causali Evasione"),
         .campi = {QStringLiteral("Causale bolla")}},
        {.tabellaCodici = QStringLiteral("Causali di Magazzino"), .archivio = QStringLiteral("Causali Evasione"),
         .campi = {QStringLiteral("Causale fattura")}},
        {.tabellaCodici = QStringLiteral("Causali di Magazzino"), .archivio = QStringLiteral("Tabella Azienda"),
         .campi = {QStringLiteral("Codice causale Cambio Eserc Comag")}},
        // Customers and suppliers: documents, movements and maturities name
        // them with their kind (an empty document kind is a customer).
        {.tabellaCodici = QStringLiteral("Anagrafica Clienti"), .archivio = QStringLiteral("Fatture"),
         .campi = {QStringLiteral("Codice Cliente")}, .condizione = kCliente},
        {.tabellaCodici = QStringLiteral("Anagrafica Clienti"), .archivio = QStringLiteral("Documenti di trasporto"),
         .campi = {QStringLiteral("Codice Cliente")}, .condizione = kCliente},
        {.tabellaCodici = QStringLiteral("Anagrafica Clienti"), .archivio = QStringLiteral("Ordini a Fornitori"),
         .campi = {QStringLiteral("Codice Cliente")}, .condizione = kCliente},
        {.tabellaCodici = QStringLiteral("Anagrafica Clienti"), .archivio = QStringLiteral("Impegni da Clienti"),
         .campi = {QStringLiteral("Codice Cliente")}, .condizione = kCliente},
        {.tabellaCodici = QStringLiteral("Anagrafica Clienti"), .archivio = QStringLiteral("Movimenti Magazzino"),
         .campi = {QStringLiteral("Codice Cliente")}, .condizione = kCliente},
        {.tabellaCodici = QStringLiteral("Anagrafica Clienti"), .archivio = QStringLiteral("Scadenziario"),
         .campi = {QStringLiteral("Codice Cliente")}, .condizione = QStringLiteral("[Tipo] = 'CL'")},
        {.tabellaCodici = QStringLiteral("Anagrafica Clienti"), .archivio = QStringLiteral("Provvigioni Testate"),
         .campi = {QStringLiteral("Codice Cliente")}},
        {.tabellaCodici = QStringLiteral("Anagrafica Fornitori"), .archivio = QStringLiteral("Fatture"),
         .campi = {QStringLiteral("Codice Cliente")}, .condizione = kFornitore},
        {.tabellaCodici = QStringLiteral("Anagrafica Fornitori"), .archivio = QStringLiteral("Documenti di trasporto"),
         .campi = {QStringLiteral("Codice Cliente")}, .condizione = kFornitore},
        {.tabellaCodici = QStringLiteral("Anagrafica Fornitori"), .archivio = QStringLiteral("Ordini a Fornitori"),
         .campi = {QStringLiteral("Codice Cliente")}, .condizione = kFornitore},
        {.tabellaCodici = QStringLiteral("Anagrafica Fornitori"), .archivio = QStringLiteral("Impegni da Clienti"),
         .campi = {QStringLiteral("Codice Cliente")}, .condizione = kFornitore},
        {.tabellaCodici = QStringLiteral("Anagrafica Fornitori"), .archivio = QStringLiteral("Movimenti Magazzino"),
         .campi = {QStringLiteral("Codice Cliente")}, .condizione = kFornitore},
        {.tabellaCodici = QStringLiteral("Anagrafica Fornitori"), .archivio = QStringLiteral("Scadenziario"),
         .campi = {QStringLiteral("Codice Cliente")}, .condizione = QStringLiteral("[Tipo] = 'FO'")},
        // Agents and sub-agents of document headers, commission statements.
        {.tabellaCodici = QStringLiteral("Anagrafica Agenti"), .archivio = QStringLiteral("Fatture"), .campi = {QStringLiteral("Cod Agente")}},
        {.tabellaCodici = QStringLiteral("Anagrafica Agenti"), .archivio = QStringLiteral("Fatture"), .campi = {QStringLiteral("Cod SubAgente")}},
        {.tabellaCodici = QStringLiteral("Anagrafica Agenti"), .archivio = QStringLiteral("Documenti di trasporto"),
         .campi = {QStringLiteral("Cod Agente")}},
        {.tabellaCodici = QStringLiteral("Anagrafica Agenti"), .archivio = QStringLiteral("Documenti di trasporto"),
         .campi = {QStringLiteral("Cod SubAgente")}},
        {.tabellaCodici = QStringLiteral("Anagrafica Agenti"), .archivio = QStringLiteral("Ordini a Fornitori"),
         .campi = {QStringLiteral("Cod Agente")}},
        {.tabellaCodici = QStringLiteral("Anagrafica Agenti"), .archivio = QStringLiteral("Ordini a Fornitori"),
         .campi = {QStringLiteral("Cod SubAgente")}},
        {.tabellaCodici = QStringLiteral("Anagrafica Agenti"), .archivio = QStringLiteral("Impegni da Clienti"),
         .campi = {QStringLiteral("Cod Agente")}},
        {.tabellaCodici = QStringLiteral("Anagrafica Agenti"), .archivio = QStringLiteral("Impegni da Clienti"),
         .campi = {QStringLiteral("Cod SubAgente")}},
        {.tabellaCodici = QStringLiteral("Anagrafica Agenti"), .archivio = QStringLiteral("Provvigioni Testate"),
         .campi = {QStringLiteral("Codice Agente")}},
        // Bills confirmed into a presentation list and not yet emitted name the company bank too.
        {.tabellaCodici = QStringLiteral("Banche Azienda"), .archivio = QStringLiteral("Effetti da emettere"),
         .campi = {QStringLiteral("Codice Banca"), QStringLiteral("Codice Agenzia")}},
    };
    static const QVector<Riferimento> tutte = [] {
        QVector<Riferimento> r = righe;
        // Destinations and seats: document headers name them by counterparty
        // and code, and their prints read the description by that code.
        for (const char *archivio : {"Fatture", "Documenti di trasporto", "Ordini a Fornitori", "Impegni da Clienti"})
            for (const char *campo : {"Codice dest", "Codice recap"})
                r << Riferimento{.tabellaCodici = QStringLiteral("Destinazioni"), .archivio = QString::fromUtf8(archivio),
                                 .campi = {QStringLiteral("Tipo cli/for"), QStringLiteral("Codice Cliente"), QString::fromUtf8(campo)},
                                 .tipoCliFor = true};
        return r;
    }();
    return tutte;
}

namespace {

bool usato(const Riferimento &r, const Chiave &chiave)
{
    QStringList condizioni;
    QVector<vb::Variant> valori;
    for (int i = 0; i < r.campi.size() && i < chiave.size(); ++i) {
        const QString campo = QLatin1Char('[') + r.campi[i] + QLatin1Char(']');
        const QString codice = chiave[i].toString().trimmed();
        if (i == 0 && r.variantiOmaggio && codice.size() == 3 && codice.startsWith(QLatin1Char('0'))) {
            condizioni << campo + QStringLiteral(" IN (?, ?, ?)");
            valori << codice << QLatin1Char('8') + codice.mid(1) << QLatin1Char('9') + codice.mid(1);
        } else if (i == 0 && r.tipoCliFor && codice == QLatin1String("C")) {
            condizioni << QStringLiteral("(Nz(%1, '') = '' OR %1 = 'C')").arg(campo);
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

bool VerificaCancellazione(const QString &tabellaCodici, const Chiave &chiave, const QString &titolo)
{
    const QString archivio = ArchivioCheUsa(tabellaCodici, chiave);
    if (archivio.isEmpty())
        return true;
    FunzioniComuni::Avviso(QString(Testi::kCodiceUtilizzato) + archivio + QLatin1Char('!'), forms::vbExclamation, titolo);
    return false;
}

} // namespace registries
