#pragma once
// One node of an exploded bill of materials held in memory (not an article
// record): what the tree editor and the production load keep of each node.
#include "currency.h"
#include "variant.h"
#include <QString>

class clsArticolo {
public:
    vb::Variant RigoDiba;           // the row in the parent's bill; 1 for the root
    vb::Variant IndicePadre;        // the parent's tree node; empty text for the root
    vb::Variant IndiceArticolo;     // this node's tree node
    QString TipoComponente;         // "S" exploded below it, "C" not
    vb::Currency CostoLavorazione;  // "S": the unit cost of its own article; "C": 0
    vb::Variant Livello;            // 0 the root
    QString TipoScarico;            // effective types (the forced ones for the root)
    QString TipoValorizzazione;
    vb::Currency PrezzoUnitario;    // "C": the unit cost; "S": the value of its subtree once computed
    QString Fornitore;
    double Quantità = 0;            // cumulated from the root's
    QString UM;
    QString Descrizione;
    QString Codice;
};
