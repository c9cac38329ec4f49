#pragma once
// What leaving the article code of a document row proposes, apart from the
// window: the article's descriptions, units and unit measures, price,
// discounts, VAT code, multiplier, commission, counter-account and stock.
#include <QString>
#include <optional>

namespace documents {

// The document and header values the proposal depends on.
struct ContestoProposta {
    QString docVe;
    QString tipo;              // counterparty kind letter, "C" or "F"
    QString cliente;           // txtCodiceCliente
    QString listino;           // txtNumeroListino
    QString prezzoProposto;    // the causal's "N", "U", "P"
    QString ivaCliente;        // txtCodiceIvaCliente
    bool gestioneProvvigioni = false;
    bool perCliente = false;   // commission "per cliente", else "per articolo"
    QString agente;            // txtCodAgente
    QString scaglioneCliente;  // txtScaglioneProvv
};

struct PropostaArticolo {
    QString codice, descrizione, descrizione2, unitaMisura, unitaMisura2;
    double pesoNetto = 0, pesoLordo = 0, volume = 0;
    double prezzo = 0;
    // The two discounts; none: the fields keep what they hold.
    std::optional<std::pair<double, double>> sconti;
    QString codiceIva;
    QString moltiplicatore;    // "1" for 0 or none
    std::optional<double> provvigione;
    QString contropartita;
    bool conGiacenza = false;  // the article has a stock record
    double giacenza = 0, disponibilita = 0;
};

// The proposal for an article code ("-F" included); none when the article
// does not exist. Database errors reach the caller.
std::optional<PropostaArticolo> ProponiArticolo(const QString &codice, const ContestoProposta &c);

// The counter-account of a row: the counterparty's own, else the article's
// revenue account (its cost account for "ORDINE"), else the company's.
QString ProponiContropartita(const QString &codice, const ContestoProposta &c);

// The VAT code of a row outside the warehouse ("-M"): the customer's, else
// the company standard code.
QString IvaFuoriMagazzino(const ContestoProposta &c);

// The commission percentage for the row, by article bracket or customer bracket.
double ProvvigioneRiga(const ContestoProposta &c, const QString &scaglioneArticolo);

} // namespace documents
