#pragma once
// Codes one archive names of another: a document names its customer, its
// payment, its agent; a movement row its article and its VAT code. One table
// lists, for each code table, the archives and fields that refer to its key;
// a registry's delete asks it which archives still name a code
// (registries/Riferimenti.h).
#include <QString>
#include <QStringList>
#include <QVector>

namespace FunzioniComuni {

struct Riferimento {
    QString tabellaCodici = {};     // the code table ("Codici Iva")
    QString archivio = {};          // the table that names its codes ("Movimenti Magazzino")
    // Its fields, one for each part of the key, in the key's order (after
    // `primaParte` when there is one). A blank key part after the first is
    // the record every code of the leading parts hangs from (a bank's row,
    // a zone's): the archive names it with any value of that field.
    QStringList campi = {};
    // Only the archive's rows whose field `campoTipo` holds one of `tipi`
    // name the code (an empty text stands for an empty or Null field too);
    // every row when there is no such field.
    QString campoTipo = {};
    QStringList tipi = {};
    // The reference holds only for codes whose first key part (a record
    // type) is this one, which the archive's field does not hold.
    QString primaParte = {};
    // VAT codes: the rows of gifts name the code "0xx" as "8xx" or "9xx".
    bool variantiOmaggio = false;
    // The first part of the key is a counterparty kind: a customer ("C") is
    // also named by an empty kind.
    bool tipoCliFor = false;
};

const QVector<Riferimento> &Riferimenti();

} // namespace FunzioniComuni
