#include "RiferimentiCodici.h"
#include "Contesto.h"
#include <algorithm>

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
                         .campi = {s("Codice Banca"), s("Codice Agenzia")}, .rigaDiTesta = true};
        r << testate({.tabellaCodici = s("Banche clienti"), .campi = {s("Codice Banca"), s("Codice Agenzia")}, .rigaDiTesta = true});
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
        r << testate({.tabellaCodici = s("Zone Sottozone"), .campi = {s("Codice Zona"), s("Codice SottoZona")}, .rigaDiTesta = true});
        r << testate({.tabellaCodici = s("Anagrafica Listini"), .campi = {s("Numero Listino")}});
        for (const auto &[tipo, campo] : {std::pair{"A", "Cod Aspetto Beni"}, std::pair{"C", "Cod Causale Trasporto"},
                                          std::pair{"P", "Cod Porto"}, std::pair{"M", "Cod Mezzo"}})
            r << testate({.tabellaCodici = s("Spedizioni"), .campi = {s(campo)}, .primaParte = s(tipo)});
        // Articles and counter-accounts: movements and document rows.
        r << Riferimento{.tabellaCodici = s("Anagrafica Articoli"), .archivio = s("Movimenti Magazzino"), .campi = {s("Codice Articolo")},
                         .nonCodici = {s("-D"), s("-M"), s("-F")}};
        r << Riferimento{.tabellaCodici = s("Contropartite"), .archivio = s("Movimenti Magazzino"), .campi = {s("Contropartita")}};
        return r;
    }();
    return tutte;
}

// ---------------------------------------------------------------- the codes a save names

namespace {

// An empty code, or one of zeros only (a carrier or a transport code
// cleared to "0"), names nothing.
bool nessunCodice(const QString &codice)
{
    return std::all_of(codice.cbegin(), codice.cend(), [](QChar c) { return c == u'0'; });
}

} // namespace

// A reference followed: the places of its fields among those read, and of
// its registry among those sought.
struct CodiciNominati::Seguito {
    const Riferimento *riferimento = nullptr;
    std::vector<int> campi;
    int tipo = -1;
    int registro = 0;
};

struct CodiciNominati::Legame {
    dao::Recordset rs;                              // its fields hold it anyway
    std::vector<std::optional<dao::Field>> campi;   // none: the recordset lacks it
};

namespace {
// Between the parts of a key of more than one part.
constexpr QChar kSeparatore(0x1f);
} // namespace

CodiciNominati::CodiciNominati(const QString &archivio, const QStringList &campi)
{
    const auto posto = [](QStringList &elenco, const QString &voce) {
        qsizetype i = elenco.indexOf(voce);
        if (i < 0) {
            i = elenco.size();
            elenco << voce;
        }
        return int(i);
    };
    QStringList registri;
    for (const Riferimento &r : Riferimenti()) {
        if (r.archivio.compare(archivio, Qt::CaseInsensitive) != 0 || !campi.contains(r.campi.last(), Qt::CaseInsensitive))
            continue;
        Seguito s{&r, {}, r.campoTipo.isEmpty() ? -1 : posto(campi_, r.campoTipo), posto(registri, r.tabellaCodici)};
        for (const QString &c : r.campi)
            s.campi.push_back(posto(campi_, c));
        seguiti_.push_back(std::move(s));
    }
    conosciuti_.resize(registri.size());
}

CodiciNominati::~CodiciNominati()
{
    for (dao::Recordset &rs : registri_)
        rs.Close();
}

void CodiciNominati::leggi(const dao::Recordset &rs, bool soloPresenti)
{
    // The fields of the recordset, found once for each recordset (those of
    // one closed, a source read and let go, forgotten then).
    auto legame = std::find_if(legami_.begin(), legami_.end(), [&rs](const Legame &l) { return rs.Is(l.rs.impl()); });
    if (legame == legami_.end()) {
        std::erase_if(legami_, [](const Legame &l) { return !l.rs.isOpen(); });
        Legame l{rs, {}};
        const std::optional<dao::Fields> presenti = soloPresenti ? std::optional(rs.Fields()) : std::nullopt;
        for (const QString &c : std::as_const(campi_))
            l.campi.push_back(presenti && !presenti->contains(c) ? std::nullopt : std::optional(rs(c)));
        legami_.push_back(std::move(l));
        legame = legami_.end() - 1;
    }
    valori_.resize(legame->campi.size());
    for (size_t i = 0; i < legame->campi.size(); ++i) {
        const vb::Variant v = legame->campi[i] ? legame->campi[i]->Value() : vb::Variant();
        valori_[i] = v.isNullOrEmpty() ? QString() : v.toString().trimmed();
    }

    chiavi_.resize(seguiti_.size());
    for (size_t k = 0; k < seguiti_.size(); ++k) {
        const Seguito &s = seguiti_[k];
        const Riferimento &r = *s.riferimento;
        QString &chiave = chiavi_[k];
        chiave.clear();
        if (s.tipo >= 0
            && std::none_of(r.tipi.cbegin(), r.tipi.cend(),
                            [&](const QString &t) { return t.compare(valori_[s.tipo], Qt::CaseInsensitive) == 0; }))
            continue;
        // The code is the last part; the leading ones say whose it is, or
        // (a bank's, a zone's) are a record of their own.
        QString codice = valori_[s.campi.back()];
        if (nessunCodice(codice) || r.nonCodici.contains(codice, Qt::CaseInsensitive)) {
            if (!r.rigaDiTesta || s.campi.size() < 2)
                continue;
            codice = QStringLiteral(" ");
        }
        if (r.variantiOmaggio && codice.size() == 3 && (codice[0] == u'8' || codice[0] == u'9'))
            codice = QLatin1Char('0') + codice.mid(1);
        if (s.campi.size() == 1 && r.primaParte.isEmpty()) {
            chiave = codice;
            continue;
        }
        QStringList parti;
        if (!r.primaParte.isEmpty())
            parti << r.primaParte;
        for (size_t i = 0; i + 1 < s.campi.size(); ++i) {
            QString v = valori_[s.campi[i]];
            if (i == 0 && r.tipoCliFor && v.isEmpty())
                v = QStringLiteral("C");
            if (nessunCodice(v))
                break;
            parti << v;
        }
        if (parti.size() + 1 == qsizetype(s.campi.size()) + (r.primaParte.isEmpty() ? 0 : 1))
            chiave = parti.join(kSeparatore) + kSeparatore + codice;
    }
}

void CodiciNominati::Memorizzato(const dao::Recordset &rs)
{
    leggi(rs, true);
    for (size_t k = 0; k < seguiti_.size(); ++k)
        if (!chiavi_[k].isEmpty())
            conosciuti_[size_t(seguiti_[k].registro)].insert(chiavi_[k]);
}

void CodiciNominati::Verifica(const dao::Recordset &rs, const QStringList &comeLetti)
{
    leggi(rs);
    for (size_t k = 0; k < seguiti_.size(); ++k) {
        const QString &chiave = chiavi_[k];
        if (chiave.isEmpty() || comeLetti.contains(seguiti_[k].riferimento->campi.last(), Qt::CaseInsensitive))
            continue;
        QSet<QString> &conosciuti = conosciuti_[size_t(seguiti_[k].registro)];
        if (conosciuti.contains(chiave))
            continue;
        const Riferimento &r = *seguiti_[k].riferimento;
        const QStringList parti = chiave.split(kSeparatore);
        if (!esiste(r.tabellaCodici, parti))
            throw CodiceNonInArchivio{campoMancante(r, parti), parti.last().trimmed()};
        conosciuti.insert(chiave);
    }
}

void CodiciNominati::VerificaRiga(const dao::Recordset &rs, int riga, bool nonCodificata)
{
    try {
        Verifica(rs, nonCodificata ? QStringList{QStringLiteral("Codice Articolo")} : QStringList());
    } catch (CodiceNonInArchivio &c) {
        c.riga = riga;
        const vb::Variant v = rs(c.campo).Value();
        c.codice = v.isNullOrEmpty() ? QString() : v.toString().trimmed();
        throw;
    }
}

QString RigoDelCodice(const CodiceNonInArchivio &c)
{
    if (c.riga < 0)
        return {};
    return QStringLiteral("\rRigo %1: %2").arg(c.riga + 1).arg(c.codice);
}

QString CodiciNominati::campoMancante(const Riferimento &r, const QStringList &chiave)
{
    if (!r.rigaDiTesta)
        return r.campi.last();
    // A bank's agency, a zone's sub-zone: the bank or the zone itself gone
    // is told as its own field.
    QStringList testa = chiave;
    testa.last() = QStringLiteral(" ");
    return chiave.last().trimmed().isEmpty() || !esiste(r.tabellaCodici, testa) ? r.campi.first() : r.campi.last();
}

bool CodiciNominati::esiste(const QString &tabella, const QStringList &chiave)
{
    auto registro = registri_.find(tabella);
    if (registro == registri_.end()) {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(tabella, dao::dbOpenTable);
        rs.Index(QStringLiteral("PrimaryKey"));
        registro = registri_.insert(tabella, rs);
    }
    registro->Seek(QStringLiteral("="), QVector<vb::Variant>(chiave.cbegin(), chiave.cend()));
    return !registro->NoMatch();
}

} // namespace FunzioniComuni
