/*
 * Turns a list of produced quantities into stock movements. CaricaProduzione checks the date for
 * both causals, then for each row has NodiProduzione refill one shared node list and hands that
 * list to ScriviMovimentiCarico. The list holds one article at a time, so its nodes must be
 * written before the next explosion. Failures are gathered per article in EsitoCarico, from which
 * MessaggioFineCarico builds the closing text.
 */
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
    // The visitor appends to the caller's list through a reference, so the list must outlive it.
    explicit Nodi(colArticoli &nodi) : nodi_(nodi) {}
    int Visita(const NodoEsploso &n) override
    {
        // The produced article's own cost is that of a price list without number.
        const QString tipo = n.livello == 0 ? QString() : n.tipoValorizzazione;
        const ArticoloNodo a = costi_.Leggi(n.codice, tipo);
        // The cost goes into one of two amounts and the other stays zero: an "S" node gets it in
        // the second, any other kind in the first.
        const bool s = n.tipo == u"S"_s;
        // Positions count from 1 and also make the key: the third node gets index 3 and key
        // "3Key".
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

// The fields of a movement row the load writes, in the order of CampoCarico.
enum class CampoCarico {
    Causale, DescrizioneCausale, NumeroMovimento, NumeroRiga, Numero, Serie, TipoDocumento, FlagStorno, DataRegistrazione,
    DataDocumento, TipoCliFor, CodiceCliente, RagioneSociale, CodiceValuta, Descrizione2, CodiceIva, SerieOrim, Cambio,
    Commesso, CodiceArticolo, Descrizione, UnitaMisura, Quantita, Moltiplicatore, ScorporoIva, NumeroOrim, RigaOrim,
    Importo, PrezzoUnitario,
};
// Entry n names the field for the enumerator of value n: Quantita is 22, and so is "Quantità".
// Nothing checks this at compile time, so a field added to one list must go in the same place in
// the other, or values land in the wrong columns.
constexpr const char16_t *kCampiCarico[] = {
    u"Causale Magazzino", u"Descrizione Causale", u"Numero Movimento", u"Numero Riga", u"Numero", u"Serie", u"Tipo documento",
    u"Flag Storno", u"Data Registrazione", u"Data Documento", u"Tipo cli/for", u"Codice Cliente", u"Ragione Sociale",
    u"Codice valuta", u"Descrizione articolo 2", u"Codice Iva", u"Serie Orim", u"Cambio", u"Commesso", u"Codice Articolo",
    u"Descrizione articolo", u"Unita Misura", u"Quantità", u"Moltiplicatore", u"Scorporo iva", u"Numero Orim", u"Riga Orim",
    u"Importo", u"Prezzo Unitario",
};

} // namespace

EsitoEsplosione NodiProduzione(const QString &codice, double quantita, const TipiForzati &tipi, colArticoli &nodi)
{
    // Removing from the end keeps the remaining positions valid while the loop runs.
    for (int i = nodi.Count(); i >= 1; --i)
        nodi.Remove(i);
    EsitoEsplosione esito;
    try {
        Nodi v(nodi);
        esito = Esplodi(codice, VarianteCaricoProduzione(), v, quantita, tipi.valorizzazione, tipi.scarico);
    } catch (const dao::DaoError &e) {
        // A database error becomes a failed result like the walk's own, so callers have only
        // fallita to test. The nodes collected so far stay in the list and must not be used.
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
    // The root is the first node. If it is not "S" the article has no bill, and the function
    // leaves before a table or transaction is opened.
    if (nodi.Count() == 0 || nodi.Item(1)->TipoComponente != u"S"_s)
        return 0;
    const QString descrizioneCarico = FunzioniComuni::DescrizioneCausale(t.causaleCarico);
    const QString descrizioneScarico = FunzioniComuni::DescrizioneCausale(t.causaleScarico);
    // An empty or non-numeric document number converts to 0.
    const qint64 numeroDocumento = t.numeroDocumento.trimmed().toLongLong();
    FunzioniComuni::PostingSenzaMessaggi silenzio;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    // The fields are looked up by name once and reused for each row; their order must stay that of
    // CampoCarico, which indexes them.
    std::vector<dao::Field> campi;
    for (const char16_t *nome : kCampiCarico)
        campi.push_back(rs(QString::fromUtf16(nome)));
    const FunzioniComuni::MovimentazioneInMemoria::Righe postati(rs);
    int scritte = 0;
    try {
        // Declared inside the try, so on an exception it is destroyed before the handler below
        // closes the table.
        modRete::Transazione transazione;
        // The causals and the date of the openings read once for the rows.
        FunzioniComuni::PostingInUnaTransazione unaLettura;
        // Writes one movement under a number of its own. For a root P holding semi-finished M,
        // itself made of C1 and C2, the load has P and M as rows 0 and 1, and the unload has M, C1
        // and C2 as rows 0 to 2: five rows. The unload leaves out the produced article by code,
        // not by position.
        const auto movimento = [&](const QString &causale, const QString &descrizione, bool carico) {
            const long numero = FunzioniComuni::NuovoNumeroMovimento();
            int riga = 0;
            for (const auto &voce : nodi) {
                const clsArticolo &n = *voce.nodo;
                if (carico ? n.TipoComponente != u"S"_s : n.Codice.trimmed() == codice.trimmed())
                    continue;
                // For a "C" node PrezzoUnitario is a price per unit: 4 pieces at 2.50 give 10. For
                // other kinds it is already the whole amount, and the unit price written below is
                // derived from it: 120 over 4 pieces gives 30. A zero quantity gets a unit price
                // of zero instead of a division.
                const vb::Currency importo = n.TipoComponente == u"C"_s ? vb::Currency(n.PrezzoUnitario.toDouble() * n.Quantità)
                                                                        : n.PrezzoUnitario;
                rs.AddNew();
                using enum CampoCarico;
                const auto set = [&campi](CampoCarico c, const vb::Variant &v) { campi[size_t(c)] = v; };
                set(Causale, causale);
                set(DescrizioneCausale, descrizione);
                set(NumeroMovimento, qint64(numero));
                set(NumeroRiga, riga);
                set(Numero, numeroDocumento);
                set(Serie, t.serie);
                set(TipoDocumento, u"M"_s);
                set(FlagStorno, false);
                set(DataRegistrazione, data(t.dataRegistrazione));
                set(DataDocumento, data(t.dataDocumento));
                for (const CampoCarico vuoto : {TipoCliFor, CodiceCliente, RagioneSociale, CodiceValuta, Descrizione2, CodiceIva, SerieOrim})
                    set(vuoto, QString());
                set(Cambio, 1.0);
                set(Commesso, t.commesso);
                set(CodiceArticolo, n.Codice.trimmed());
                set(Descrizione, n.Descrizione.left(30));
                set(UnitaMisura, n.UM.left(2));
                set(Quantita, n.Quantità);
                set(Moltiplicatore, 1.0);
                set(ScorporoIva, false);
                set(NumeroOrim, qint64(0));
                set(RigaOrim, 0);
                set(Importo, importo);
                set(PrezzoUnitario, n.Quantità != 0 ? vb::Currency(importo.toDouble() / n.Quantità) : vb::Currency());
                // Posting comes before Update, while the new row is still pending, so a refused
                // posting leaves a row that the handler has to cancel.
                FunzioniComuni::RegistraMovimentoMagazzino(postati, hwnd);
                rs.Update();
                // Counted only for rows written, so skipped nodes leave no gaps in the numbering.
                ++riga;
                ++scritte;
            }
        };
        // The load goes first, so a semi-finished node enters stock before the second movement
        // takes it out.
        movimento(t.causaleCarico, descrizioneCarico, true);
        movimento(t.causaleScarico, descrizioneScarico, false);
        transazione.Conferma();
    } catch (...) {
        // A pending row is cancelled before the table is closed. The exception then goes on
        // unchanged, so the caller can choose the message.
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
    // Both causals are tested before any row is handled. Each article is confirmed on its own, so
    // a refusal found later would leave the earlier articles already loaded.
    for (const QString &causale : {t.causaleCarico, t.causaleScarico})
        if (const QString rifiuto = FunzioniComuni::RifiutoEsercizioChiuso(registrazione, causale); !rifiuto.isEmpty()) {
            FunzioniComuni::Avviso(rifiuto, forms::vbExclamation, titolo);
            e.rifiutato = true;
            return e;
        }
    colArticoli nodi;
    for (const RigaProduzione &r : righe) {
        // The callback is optional, and calling an empty std::function would throw.
        if (stato)
            stato(u"Esplosione articolo "_s + r.codice);
        const EsitoEsplosione esito = NodiProduzione(r.codice, QuantitaProduzione(r.quantita), TipiForzatiRiga(r, u"F"_s), nodi);
        if (esito.fallita) {
            // Part of a bill is no production: nothing is written for it.
            e.nonCaricati << r.codice;
            continue;
        }
        try {
            // The count grows only when the call returns, so an article that throws adds nothing.
            // One without a bill adds 0 and is not listed as failed.
            e.movimenti += ScriviMovimentiCarico(r.codice, nodi, t, hwnd);
        } catch (...) {
            // A refusal with a text of its own (a row of a closed year or
            // before its article's opening, the file held by another
            // station): told as it is; the article is not loaded.
            if (FunzioniComuni::AvvisoBlocco(titolo)) {
                e.nonCaricati << r.codice;
                continue;
            }
            // Reached only when AvvisoBlocco answered false. The exception ends here, so the
            // remaining articles are still processed.
            FunzioniComuni::Avviso(u"Errore durante la movimentazione del magazzino."_s, forms::vbExclamation);
            FunzioniComuni::Avviso(u"Problemi durante la memorizzazione dei movimenti di carico/scarico."_s,
                                   forms::vbExclamation, titolo);
            e.nonCaricati << r.codice;
        }
    }
    return e;
}

// Only nonCaricati decides the wording: 5 rows with A1 and B2 failed give "Creati n. 5 movimenti
// di carico/scarico." and, on a new line, "Articoli non caricati: A1, B2". rifiutato is not looked
// at, so a caller must test it first.
QString MessaggioFineCarico(const EsitoCarico &e)
{
    const QString creati = QString::number(e.movimenti) + u" movimenti di carico/scarico."_s;
    if (e.nonCaricati.isEmpty())
        return u"Elaborazione completata con successo. Creati n. "_s + creati;
    return u"Elaborazione completata con errori. Creati n. "_s + creati + u'\r' + u"Articoli non caricati: "_s
           + e.nonCaricati.join(u", "_s);
}

} // namespace bom
