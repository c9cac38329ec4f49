/*
 * Explodes a bill of materials from the company's "Distinte basi" table and prices the articles
 * found in it. Esplodi keeps one Livello for each open bill: it reads one row of the topmost,
 * hands it to the visitor, and pushes a new level when the component has a bill of its own. A
 * level is popped when its rows end or reach the limit, and the walk ends with the stack empty.
 * CostiNodi is separate from the walk: it holds its own recordset, which visitors can query by
 * article and valuation type.
 */
#include "Esplosione.h"
#include "Contesto.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniMagazzino.h"
#include "forms.h"
#include "modRete.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include "vb.h"
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <vector>

namespace bom {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLivelloSuperato = 28;   // the runtime's "out of stack space"

QString testo(const dao::Field &f)
{
    const vb::Variant v = f.Value();
    return v.isNull() ? QString() : v.toString();
}

double numero(const dao::Field &f, double seNull = 0)
{
    const vb::Variant v = f.Value();
    return v.isNullOrEmpty() ? seNull : v.toDouble();
}

// One level of the walk: the bill, the number of the last row read (none
// yet: the walk starts at its first row) and how many were read, the
// quantity of the bill's article, the forced types its rows receive, the
// visitor's parent.
struct Livello {
    QString codice;
    std::optional<int> ultima;
    int lette;
    double moltiplicatore;
    QString valorizzazione, scarico;
    int padre;
};

// Two bill codes alike as the file compares them.
bool stessaDistinta(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return dao::sqlfunctions::compareText(x.constData(), int(x.size()), y.constData(), int(y.size())) == 0;
}

} // namespace

// Options not listed here keep the defaults of the struct. With `tipiForzati` off, any forced type
// the caller passes is dropped.
VarianteEsplosione VarianteStampa()
{
    return {.righeMassime = 1000, .saltaCodiceNull = true, .quantitaNullUno = true,
            .tipiForzati = false, .regolaN = VarianteEsplosione::RegolaN::Nessuna, .livelloMassimo = 3000,
            .radice = false, .erroreAlChiamante = true};
}

VarianteEsplosione VarianteValorizzazione()
{
    return {.righeMassime = 2000, .passaTipiEffettivi = true, .livelloMassimo = 3000};
}

VarianteEsplosione VarianteFabbisogno()
{
    return {.righeMassime = 2000, .regolaN = VarianteEsplosione::RegolaN::NodoS, .livelloMassimo = 3000};
}

VarianteEsplosione VarianteCaricoProduzione() { return {.passaTipiEffettivi = true}; }

VarianteEsplosione VarianteManipolazione() { return {}; }

EsitoEsplosione Esplodi(const QString &codice, const VarianteEsplosione &v, VisitatoreEsplosione &visitatore,
                        double quantita, const QString &valorizzazioneForzata, const QString &scaricoForzato,
                        int padreRadice)
{
    EsitoEsplosione esito;
    // An empty string means "nothing forced": each row then uses its own type.
    const QString vf = v.tipiForzati ? valorizzazioneForzata : QString();
    const QString sf = v.tipiForzati ? scaricoForzato : QString();
    // The walk's reads, and those of the visitor, share one read of the file
    // a block of rows at a time: another station saves between two blocks.
    modRete::LetturaABlocchi lettura;
    dao::Recordset rs;
    try {
        rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Distinte basi"_s, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        const dao::Field distinta = rs(u"Codice distinta"_s), numeroRiga = rs(u"Numero Riga"_s),
                         componente = rs(u"Codice componente"_s), quantitaRiga = rs(u"Quantità"_s),
                         valorizzazione = rs(u"Tipo valorizzazione"_s), scarico = rs(u"Tipo scarico"_s),
                         sfrido = rs(u"Sfrido"_s), ricarico = rs(u"Percentuale ricarico"_s);
        // An article has a bill when a row numbered 1 is stored under its code. The Seek moves
        // `rs`, so the fields of the current row must be read before this is called.
        const auto haDistinta = [&rs](const QString &articolo) {
            rs.Seek(u"="_s, {articolo.trimmed(), 1});
            return !rs.NoMatch();
        };

        std::vector<Livello> pila;
        if (v.radice) {
            const bool s = haDistinta(codice);
            const int h = visitatore.Visita({.tipo = s ? u"S"_s : u"C"_s, .livello = 0, .codice = codice, .quantita = quantita,
                                             .tipoValorizzazione = vf, .tipoScarico = sf, .riga = 1, .padre = padreRadice});
            ++esito.nodi;
            // A root without a bill is the whole explosion: one "C" node.
            if (!s) {
                rs.Close();
                modRete::RilasciaBlocchiDB();
                return esito;
            }
            pila.push_back({codice.trimmed(), std::nullopt, 0, quantita, vf, sf, h});
        } else {
            pila.push_back({codice, std::nullopt, 0, quantita, vf, sf, padreRadice});
        }

        while (!pila.empty()) {
            lettura.Riga();
            // This reference is valid only until the next push_back, which may move the stack's
            // elements, so it is taken again at each turn.
            Livello &l = pila.back();
            // Reaching the row limit is no failure: the rest of this bill is left out and the walk
            // goes on with the level above.
            if (l.lette >= v.righeMassime) {
                pila.pop_back();
                continue;
            }
            // The bill's next row in number order: the number after the last
            // one read, else (the first row, a gap, the end) the next stored.
            const bool seguente = l.ultima && *l.ultima < std::numeric_limits<int>::max();
            int riga = seguente ? *l.ultima + 1 : 0;
            if (seguente)
                rs.Seek(u"="_s, {l.codice, riga});
            if (!seguente || rs.NoMatch()) {
                if (l.ultima)
                    rs.Seek(u">"_s, {l.codice, *l.ultima});
                else
                    rs.Seek(u">="_s, {l.codice});
                // The search by order can run past the end of this bill and land on the first row
                // of another, so the code found is compared too.
                if (rs.NoMatch() || !stessaDistinta(distinta.Value().toString(), l.codice)) {
                    pila.pop_back();
                    continue;
                }
                riga = numeroRiga.Value().toInt();
            }
            // Position and count advance before the Null test below; otherwise a skipped row would
            // be read again forever.
            l.ultima = riga;
            ++l.lette;
            const vb::Variant comp = componente.Value();
            if (comp.isNull() && v.saltaCodiceNull)
                continue;
            NodoEsploso n;
            n.codice = comp.isNull() ? QString() : comp.toString();
            const vb::Variant q = quantitaRiga.Value();
            // A multiplier of 3 and a row quantity of 2.5 give 7.5, which becomes the multiplier
            // of the component's own bill.
            n.quantita = q.isNullOrEmpty() ? (v.quantitaNullUno ? 1 : 0) : l.moltiplicatore * q.toDouble();
            n.tipoValorizzazione = l.valorizzazione.isEmpty() ? testo(valorizzazione) : l.valorizzazione;
            n.tipoScarico = l.scarico.isEmpty() ? testo(scarico) : l.scarico;
            n.sfrido = testo(sfrido);
            n.ricarico = numero(ricarico);
            n.distinta = l.codice;
            n.riga = riga;
            n.padre = l.padre;
            // The stack holds one level while the exploded bill is read, so its rows are level 1.
            n.livello = int(pila.size());
            // Suppose nothing is forced and a semi-finished row has type "M". With
            // `passaTipiEffettivi` the rows of its bill are all treated as "M"; without it each
            // keeps its own type.
            const QString figliV = v.passaTipiEffettivi ? n.tipoValorizzazione : l.valorizzazione;
            const QString figliS = v.passaTipiEffettivi ? n.tipoScarico : l.scarico;

            // An "N" row is handed over but never descended into; the rule only decides which
            // letter it carries.
            if (v.regolaN != VarianteEsplosione::RegolaN::Nessuna && n.tipoScarico == u"N"_s) {
                n.tipo = v.regolaN == VarianteEsplosione::RegolaN::Foglia ? u"C"_s : u"S"_s;
                visitatore.Visita(n);
                ++esito.nodi;
                continue;
            }
            if (!haDistinta(n.codice)) {
                n.tipo = u"C"_s;
                visitatore.Visita(n);
                ++esito.nodi;
                continue;
            }
            n.tipo = u"S"_s;
            const int h = visitatore.Visita(n);
            ++esito.nodi;
            // The test comes after the visit, so the visitor already has the node that breaks the
            // limit. With a limit of 3000, a level 3001 component that has a bill ends the walk.
            if (int(pila.size()) > v.livelloMassimo)
                throw vb::Errore(kLivelloSuperato, u"Spazio nello stack esaurito"_s);
            // The component's own visit result `h` becomes the `padre` of its rows, which is how a
            // visitor can rebuild the tree.
            pila.push_back({n.codice.trimmed(), std::nullopt, 0, n.quantita, figliV, figliS, h});
        }
        rs.Close();
    } catch (const vb::Errore &e) {
        if (rs.isOpen())
            rs.Close();
        modRete::RilasciaBlocchiDB();
        if (v.erroreAlChiamante)
            throw;
        forms::Beep();
        esito.fallita = true;
        esito.errore = e.Number();
        return esito;
    } catch (const std::bad_alloc &) {
        if (rs.isOpen())
            rs.Close();
        modRete::RilasciaBlocchiDB();
        // Lack of memory becomes a vb::Errore, so a caller that asked for errors has one type to
        // catch.
        if (v.erroreAlChiamante)
            throw vb::Errore(7, u"Memoria esaurita"_s);
        forms::Beep();
        esito.fallita = true;
        esito.errore = 7;
        return esito;
    }
    modRete::RilasciaBlocchiDB();
    return esito;
}

// ---------------------------------------------------------------- unit cost

CostiNodi::CostiNodi()
    : articoli_(FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Anagrafica Articoli"_s, dao::dbOpenTable)),
      descrizione_(articoli_(u"Descrizione articolo"_s)), um_(articoli_(u"Unità di Misura"_s)),
      fornitore_(articoli_(u"Codice Fornitore 1"_s)), costoStandard_(articoli_(u"Costo Standard"_s)),
      ultimoCosto_(articoli_(u"Ultimo costo acquisto"_s)), ultimoAcquisto_(articoli_(u"Importo Ultimo Acquisto 1"_s))
{
    // Leggi seeks by article code, which needs this index selected first.
    articoli_.Index(u"PrimaryKey"_s);
}

CostiNodi::~CostiNodi()
{
    // An exception leaving a destructor would end the program, so errors while closing are
    // swallowed.
    try {
        if (articoli_.isOpen())
            articoli_.Close();
        modRete::RilasciaBlocchiDB();
    } catch (...) {
        // released with its handle
    }
}

// An unknown article comes back with `esiste` false, the placeholder texts and cost 0; no error is
// raised.
ArticoloNodo CostiNodi::Leggi(const QString &codice, const QString &tipo)
{
    ArticoloNodo a;
    const QString articolo = codice.trimmed();
    articoli_.Seek(u"="_s, {articolo});
    if (articoli_.NoMatch()) {
        a.descrizione = u"Articolo non codificato..."_s;
        a.um = u"NR"_s;
        return a;
    }
    a.esiste = true;
    a.descrizione = testo(descrizione_);
    a.um = testo(um_);
    a.fornitore = testo(fornitore_);
    if (tipo == u"S"_s) {
        a.costo = numero(costoStandard_);
    } else if (tipo == u"U"_s) {
        a.costo = numero(ultimoCosto_);
    } else if (tipo == u"M"_s) {
        const double m = FunzioniComuni::CostoMedioCarichi(articolo);
        // Rounds to the company's decimals: with 2, an average of 1.23456 becomes 123.456, then
        // 123, then 1.23.
        const double f = std::pow(10.0, FunzioniComuni::Contesto().DecimaliImporti);
        a.costo = std::round(m * f) / f;
    } else if (tipo == u"F"_s) {
        a.costo = a.fornitore.trimmed().isEmpty() ? 0 : numero(ultimoAcquisto_);
    } else {
        // The type itself is passed on as the price list code.
        a.costo = FunzioniComuni::PrezzoListino(articolo, tipo);
    }
    return a;
}

} // namespace bom
