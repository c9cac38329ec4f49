#include "PropostaArticolo.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniPrezzi.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"

namespace documents {

using namespace Qt::Literals::StringLiterals;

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
    return FunzioniComuni::PercProvv(c.agente, c.perCliente ? c.scaglioneCliente : scaglioneArticolo);
}

std::optional<PropostaArticolo> ProponiArticolo(const QString &codice, const ContestoProposta &c)
{
    PropostaArticolo p;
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
        p.codiceIva = c.ivaCliente.trimmed().isEmpty() ? articolo.testo(u"Codice Iva"_s) : c.ivaCliente.trimmed();
        p.moltiplicatore = articolo.testo(u"Moltiplicatore"_s, u"0"_s);
        if (ModFormattazioneCampi::ConvertiNumero(p.moltiplicatore) == 0)
            p.moltiplicatore = u"1"_s;
        scaglione = articolo.valore(u"Scaglione provvigioni"_s, u"N"_s).toString();
        p.prezzo = FunzioniComuni::PrezzoDaListino(articolo.recordset(), codice.trimmed(), c.listino, c.prezzoProposto,
                                                  c.tipo, c.cliente);
    }
    p.contropartita = ProponiContropartita(codice.trimmed(), c);

    if (FunzioniComuni::PropostaUltimiPrezzi(c.tipo, c.cliente)) {
        p.sconti = std::pair{FunzioniComuni::Sconto1UltimoPrezzo(c.tipo, c.cliente, codice.trimmed()),
                             FunzioniComuni::Sconto2UltimoPrezzo(c.tipo, c.cliente, codice.trimmed())};
    } else if (c.prezzoProposto == u"P"_s) {
        FunzioniComuni::RecordLetto prezzo(u"Prezzi Di Listino"_s, {codice.trimmed(), c.listino.trimmed()});
        if (prezzo.trovato())
            p.sconti = std::pair{prezzo.valore(u"Sconto 1"_s, 0).toDouble(), prezzo.valore(u"Sconto 2"_s, 0).toDouble()};
    }
    if (c.gestioneProvvigioni)
        p.provvigione = ProvvigioneRiga(c, scaglione);
    p.conGiacenza = FunzioniComuni::GiacenzaEDisponibilita(codice, p.giacenza, p.disponibilita);
    return p;
}

} // namespace documents
