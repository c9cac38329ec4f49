#pragma once
// The valuation methods of the inventory and of the year-end closing: the
// code kept by the windows, the number FunzioniComuni::ValorizzaArticolo
// takes, the print's heading and the option's texts.
#include "CampiSelezione.h"
#include "FunzioniComuniValorizzazione.h"
#include <QDate>
#include <QString>
#include <QVector>

namespace dao { class Recordset; }
class QLineEdit;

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

// The valuation data of an article from its stock record (none: all zero)
// and its registry record (none: no costs, no layers), the recordsets
// standing on them.
FunzioniComuni::DatiValorizzazione DatiValorizzazione(const dao::Recordset *stock, const dao::Recordset *articolo);

// The date fields of the year-end windows: "__/__/____" for no date (also
// the zero date 30/12/1899 an empty date field of the archives holds), and
// the date a field shows (invalid when none).
QString TestoDataCampo(const QDate &data);

} // namespace warehouse
