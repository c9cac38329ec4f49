/*
 * Builds what a document row proposes when an article is chosen: its data, VAT code, price,
 * discounts, counter-account, commission and stock. ProponiArticolo does the whole job from the
 * article's record and the context `c`, calling ProponiContropartita and ProvvigioneRiga for their
 * parts. Those two and IvaFuoriMagazzino can also be used without an article record. Nothing is
 * kept between calls.
 */
#include "PropostaArticolo.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniPrezzi.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "currency.h"

namespace documents {

using namespace Qt::Literals::StringLiterals;

// Goes from the particular to the general and stops at the first account that is not blank: the
// counterparty's, the article's, the company's. An order takes cost accounts at the last two
// steps, any other document revenue accounts. The result is empty when none is set.
QString ProponiContropartita(const QString &codice, const ContestoProposta &c)
{
    const bool ordine = c.docVe == u"ORDINE"_s;
    QString conto = FunzioniComuni::ContropartitaCliFor(c.tipo, c.cliente).trimmed();
    if (conto.isEmpty() && !codice.isEmpty() && codice != u"-M"_s)
        conto = (ordine ? FunzioniComuni::ContropartitaCostoArticolo(codice)
                        : FunzioniComuni::ContropartitaRicavoArticolo(codice)).trimmed();
    if (conto.isEmpty())
        conto = (ordine ? FunzioniComuni::ContropartitaCostoAzienda() : FunzioniComuni::ContropartitaRicavoAzienda()).trimmed();
    return conto;
}

QString IvaFuoriMagazzino(const ContestoProposta &c)
{
    const QString cliente = c.ivaCliente.trimmed();
    return cliente.isEmpty() ? FunzioniComuni::IvaStandardAzienda() : cliente;
}

double ProvvigioneRiga(const ContestoProposta &c, const QString &scaglioneArticolo)
{
    // The bracket comes from the customer or from the article, by `perCliente`; the agent's
    // percentage is then looked up for it.
    return FunzioniComuni::PercProvv(c.agente, c.perCliente ? c.scaglioneCliente : scaglioneArticolo);
}

std::optional<PropostaArticolo> ProponiArticolo(const QString &codice, const ContestoProposta &c)
{
    // The article and what it proposes (last price, list, counter-account,
    // commission, stock): one read.
    dao::ReadTogether lettura(FunzioniComuni::Contesto().DbAzienda);
    PropostaArticolo p;
    // Declared outside the block because the commission needs it after the article's record is
    // closed.
    QString scaglione;
    {
        FunzioniComuni::RecordLetto articolo(u"Anagrafica Articoli"_s, {codice.trimmed()});
        if (!articolo.trovato())
            return std::nullopt;
        p.codice = articolo.testo(u"Codice Articolo"_s);
        p.descrizione = articolo.testo(u"Descrizione articolo"_s);
        p.descrizione2 = articolo.testo(u"Descrizione articolo 2"_s);
        p.unitaMisura = articolo.testo(u"Unità di Misura"_s);
        p.unitaMisura2 = articolo.testo(u"Unità di Misura 2"_s).trimmed();
        p.pesoNetto = articolo.valore(u"Peso Netto"_s, 0).toDouble();
        p.pesoLordo = articolo.valore(u"Peso Lordo"_s, 0).toDouble();
        p.volume = articolo.valore(u"Volume"_s, 0).toDouble();
        // The customer's VAT code, when there is one, wins over the article's.
        p.codiceIva = c.ivaCliente.trimmed().isEmpty() ? articolo.testo(u"Codice Iva"_s) : c.ivaCliente.trimmed();
        p.moltiplicatore = articolo.testo(u"Moltiplicatore"_s, u"0"_s);
        // A multiplier that is missing or reads as zero becomes "1", so the row is not proposed
        // with a zero factor.
        if (ModFormattazioneCampi::ConvertiNumero(p.moltiplicatore) == 0)
            p.moltiplicatore = u"1"_s;
        scaglione = articolo.valore(u"Scaglione provvigioni"_s, u"N"_s).toString();

        // The counterparty's last price, read once for the price and its
        // discounts: a last price that is not 0 is the price PrezzoDaListino
        // would give, so the list is read only without one.
        const bool ultimi = FunzioniComuni::PropostaUltimiPrezzi(c.tipo, c.cliente);
        // Stays zero when last prices are not proposed or none is on file, and zero is what sends
        // the price below to the list.
        vb::Currency ultimo;
        if (ultimi) {
            FunzioniComuni::RecordLetto u(u"Ultimi prezzi"_s, {c.tipo.left(1), c.cliente, codice.trimmed()});
            if (u.trovato()) {
                ultimo = u.valore(u"Ultimo prezzo"_s, 0).toCurrency();
                p.sconti = std::pair{ModFormattazioneCampi::ConvertiNumero(u.testo(u"Sconto 1 ultimo prezzo"_s, u"0"_s)),
                                     ModFormattazioneCampi::ConvertiNumero(u.testo(u"Sconto 2 ultimo prezzo"_s, u"0"_s))};
            } else {
                // With last prices in use, a counterparty without one gets explicit discounts of 0
                // and 0, and the list's discounts are not looked up.
                p.sconti = std::pair{0.0, 0.0};
            }
        }
        // The article's record must still be open here, as its recordset is passed on. A stored
        // last price of 0 also leads to the list, but keeps the discounts read with it.
        p.prezzo = ultimo != vb::Currency() ? ultimo.toDouble()
                                            : FunzioniComuni::PrezzoDaListino(articolo.recordset(), codice.trimmed(),
                                                                              c.listino, c.prezzoProposto, c.tipo, c.cliente);
        // List discounts are read only when last prices are not in use and the proposed price is
        // "P". If the list has no record for the article, `sconti` is left unset.
        if (!ultimi && c.prezzoProposto == u"P"_s) {
            FunzioniComuni::RecordLetto prezzo(u"Prezzi Di Listino"_s, {codice.trimmed(), c.listino.trimmed()});
            if (prezzo.trovato())
                p.sconti = std::pair{prezzo.valore(u"Sconto 1"_s, 0).toDouble(), prezzo.valore(u"Sconto 2"_s, 0).toDouble()};
        }
    }
    p.contropartita = ProponiContropartita(codice.trimmed(), c);
    if (c.gestioneProvvigioni)
        p.provvigione = ProvvigioneRiga(c, scaglione);
    // The call fills the two stock figures through its arguments, and `conGiacenza` keeps its
    // result beside them.
    p.conGiacenza = FunzioniComuni::GiacenzaEDisponibilita(codice, p.giacenza, p.disponibilita);
    return p;
}

} // namespace documents
