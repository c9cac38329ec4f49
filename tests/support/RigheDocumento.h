#pragma once
// A sales document's article row as the row fields write it: unit "NR", VAT
// code 022, the amount of the quantity at the price.
#include "FunzioniComuniFormattazione.h"
#include "RigaDocumento.h"

inline documents::RigaDocumento RigaArticolo(const QString &codice, double quantita, double prezzo)
{
    using documents::Colonna;
    documents::RigaDocumento r;
    r[Colonna::Codice] = codice;
    r[Colonna::Descrizione] = QStringLiteral("Articolo ") + codice;
    r[Colonna::UnitaMisura] = QStringLiteral("NR");
    r[Colonna::Quantita] = FunzioniComuni::FormattaQuantita(quantita);
    r[Colonna::Prezzo] = FunzioniComuni::FormattaDecimali(prezzo);
    r[Colonna::CodiceIva] = QStringLiteral("022");
    r[Colonna::Importo] = FunzioniComuni::FormattaDecimali(quantita * prezzo);
    r[Colonna::Moltiplicatore] = QStringLiteral("1");
    return r;
}
