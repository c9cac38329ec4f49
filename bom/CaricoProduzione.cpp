#include "CaricoProduzione.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniMagazzino.h"
#include "modRete.h"
#include "vb.h"

namespace bom {

using namespace Qt::Literals::StringLiterals;

namespace {

// The visitor: one node object per node, with the unit cost of its type (a
// semi-finished node keeps its article's own cost for the roll-up).
class Nodi : public VisitatoreEsplosione {
public:
    explicit Nodi(colArticoli &nodi) : nodi_(nodi) {}
    int Visita(const NodoEsploso &n) override
    {
        // The produced article's own cost is that of a price list without number.
        const QString tipo = n.livello == 0 ? QString() : n.tipoValorizzazione;
        const ArticoloNodo a = costi_.Leggi(n.codice, tipo);
        const bool s = n.tipo == u"S"_s;
        const int indice = nodi_.Count() + 1;
        nodi_.Add(n.tipo, n.livello, n.codice, a.descrizione, a.um, n.quantita, a.fornitore,
                  s ? vb::Currency() : vb::Currency(a.costo), s ? vb::Currency(a.costo) : vb::Currency(),
                  n.livello == 0 ? QString() : n.tipoValorizzazione, n.livello == 0 ? QString() : n.tipoScarico, n.riga,
                  n.livello == 0 ? vb::Variant(QString()) : vb::Variant(n.padre), indice, QString::number(indice) + u"Key"_s);
        return indice;
    }

private:
    colArticoli &nodi_;
    CostiNodi costi_;
};

vb::Variant data(const QDate &d) { return d.isValid() ? vb::Variant(d) : vb::Variant(QDate::currentDate()); }

} // namespace

EsitoEsplosione NodiProduzione(const QString &codice, double quantita, const TipiForzati &tipi, colArticoli &nodi)
{
    for (int i = nodi.Count(); i >= 1; --i)
        nodi.Remove(i);
    EsitoEsplosione esito;
    try {
        Nodi v(nodi);
        esito = Esplodi(codice, VarianteCaricoProduzione(), v, quantita, tipi.valorizzazione, tipi.scarico);
    } catch (const dao::DaoError &e) {
        esito = {.fallita = true, .errore = e.Number(), .nodi = nodi.Count()};
    }
    if (esito.fallita)
        return esito;
    try {
        ValoreOggettiDiba(nodi);
    } catch (const vb::Errore &e) {
        // Amounts past what a value holds: no value to write.
        esito.fallita = true;
        esito.errore = e.Number();
    }
    return esito;
}

int ScriviMovimentiCarico(const QString &codice, const colArticoli &nodi, const TestataProduzione &t, long hwnd)
{
    if (nodi.Count() == 0 || nodi.Item(1)->TipoComponente != u"S"_s)
        return 0;
    const QString descrizioneCarico = FunzioniComuni::DescrizioneCausale(t.causaleCarico);
    const QString descrizioneScarico = FunzioniComuni::DescrizioneCausale(t.causaleScarico);
    const qint64 numeroDocumento = t.numeroDocumento.trimmed().toLongLong();
    FunzioniComuni::PostingSenzaMessaggi silenzio;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    int scritte = 0;
    try {
        modRete::Transazione transazione;
        const auto movimento = [&](const QString &causale, const QString &descrizione, bool carico) {
            const long numero = FunzioniComuni::NuovoNumeroMovimento();
            int riga = 0;
            for (const auto &voce : nodi) {
                const clsArticolo &n = *voce.nodo;
                if (carico ? n.TipoComponente != u"S"_s : n.Codice.trimmed() == codice.trimmed())
                    continue;
                const vb::Currency importo = n.TipoComponente == u"C"_s ? vb::Currency(n.PrezzoUnitario.toDouble() * n.Quantità)
                                                                        : n.PrezzoUnitario;
                rs.AddNew();
                auto set = [&rs](const QString &campo, const vb::Variant &v) { rs(campo) = v; };
                set(u"Causale Magazzino"_s, causale);
                set(u"Descrizione Causale"_s, descrizione);
                set(u"Numero Movimento"_s, qint64(numero));
                set(u"Numero Riga"_s, riga);
                set(u"Numero"_s, numeroDocumento);
                set(u"Serie"_s, t.serie);
                set(u"Tipo documento"_s, u"M"_s);
                set(u"Flag Storno"_s, false);
                set(u"Data Registrazione"_s, data(t.dataRegistrazione));
                set(u"Data Documento"_s, data(t.dataDocumento));
                for (const QString &vuoto : {u"Tipo cli/for"_s, u"Codice Cliente"_s, u"Ragione Sociale"_s, u"Codice valuta"_s,
                                             u"Descrizione articolo 2"_s, u"Codice Iva"_s, u"Serie Orim"_s})
                    set(vuoto, QString());
                set(u"Cambio"_s, 1.0);
                set(u"Commesso"_s, t.commesso);
                set(u"Codice Articolo"_s, n.Codice.trimmed());
                set(u"Descrizione articolo"_s, n.Descrizione.left(30));
                set(u"Unita Misura"_s, n.UM.left(2));
                set(u"Quantità"_s, n.Quantità);
                set(u"Moltiplicatore"_s, 1.0);
                set(u"Scorporo iva"_s, false);
                set(u"Numero Orim"_s, qint64(0));
                set(u"Riga Orim"_s, 0);
                set(u"Importo"_s, importo);
                set(u"Prezzo Unitario"_s, n.Quantità != 0 ? vb::Currency(importo.toDouble() / n.Quantità) : vb::Currency());
                FunzioniComuni::RegistraMovimentoMagazzino(rs, hwnd);
                rs.Update();
                ++riga;
                ++scritte;
            }
        };
        movimento(t.causaleCarico, descrizioneCarico, true);
        movimento(t.causaleScarico, descrizioneScarico, false);
        transazione.Conferma();
    } catch (...) {
        if (rs.isOpen()) {
            if (rs.EditMode() != dao::dbEditNone)
                rs.CancelUpdate();
            rs.Close();
        }
        modRete::RilasciaBlocchiDB();
        throw;
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return scritte;
}

EsitoCarico CaricaProduzione(const QVector<RigaProduzione> &righe, const TestataProduzione &t, long hwnd,
                             const QString &titolo, const std::function<void(const QString &)> &stato)
{
    EsitoCarico e;
    const QDate registrazione = t.dataRegistrazione.isValid() ? t.dataRegistrazione : QDate::currentDate();
    for (const QString &causale : {t.causaleCarico, t.causaleScarico})
        if (const QString rifiuto = FunzioniComuni::RifiutoEsercizioChiuso(registrazione, causale); !rifiuto.isEmpty()) {
            FunzioniComuni::Avviso(rifiuto, forms::vbExclamation, titolo);
            e.rifiutato = true;
            return e;
        }
    colArticoli nodi;
    for (const RigaProduzione &r : righe) {
        if (stato)
            stato(u"Esplosione articolo "_s + r.codice);
        const EsitoEsplosione esito = NodiProduzione(r.codice, QuantitaProduzione(r.quantita), TipiForzatiRiga(r, u"F"_s), nodi);
        if (esito.fallita) {
            // Part of a bill is no production: nothing is written for it.
            e.nonCaricati << r.codice;
            continue;
        }
        try {
            e.movimenti += ScriviMovimentiCarico(r.codice, nodi, t, hwnd);
        } catch (...) {
            // A refusal with a text of its own (a row of a closed year or
            // before its article's opening, the file held by another
            // station): told as it is; the article is not loaded.
            if (FunzioniComuni::AvvisoBlocco(titolo)) {
                e.nonCaricati << r.codice;
                continue;
            }
            FunzioniComuni::Avviso(u"Errore durante la movimentazione del magazzino."_s, forms::vbExclamation);
            FunzioniComuni::Avviso(u"Problemi durante la memorizzazione dei movimenti di carico/scarico."_s,
                                   forms::vbExclamation, titolo);
            e.nonCaricati << r.codice;
        }
    }
    return e;
}

QString MessaggioFineCarico(const EsitoCarico &e)
{
    const QString creati = QString::number(e.movimenti) + u" movimenti di carico/scarico."_s;
    if (e.nonCaricati.isEmpty())
        return u"Elaborazione completata con successo. Creati n. "_s + creati;
    return u"Elaborazione completata con errori. Creati n. "_s + creati + u'\r' + u"Articoli non caricati: "_s
           + e.nonCaricati.join(u", "_s);
}

} // namespace bom
