#pragma once
// The valuation methods of the inventory and of the year-end closing: the
// code kept by the windows, the number FunzioniComuni::ValorizzaArticolo
// takes, the print's heading and the option's texts.
#include <QString>
#include <QVector>

namespace warehouse {

struct MetodoInventario {
    QString codice;         // "PP", "PA", "M2", "CS", "LI", "FI", "NO"
    int numero;             // FunzioniComuni::MetodoValorizzazione
    QString intestazione;   // the print's heading after "VALORIZZAZIONE SCORTE A "
    QString totale;         // the label of its line on the totals page
    QString suggerimentoChiusura;
};

// The seven methods in the order of the totals page.
const QVector<MetodoInventario> &MetodiInventario();
// The method of a code ("VN" is taken for "NO"); "PP" for an unknown code.
const MetodoInventario &MetodoDaCodice(const QString &codice);

} // namespace warehouse
