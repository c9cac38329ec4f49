#pragma once
// A keyed collection of node objects, in the order they were added (the
// walk's pre-order). Items are numbered from 1; keys compare without letter
// case; Remove ignores an index or key that is not there.
#include "clsArticolo.h"
#include <QHash>
#include <memory>
#include <vector>

class colArticoli {
public:
    clsArticolo &Add(const QString &TipoComponente, const vb::Variant &Livello, const QString &Codice,
                     const QString &Descrizione, const QString &UM, double Quantità, const QString &Fornitore,
                     vb::Currency PrezzoUnitario, vb::Currency CostoLavorazione, const QString &TipoValorizzazione,
                     const QString &TipoScarico, const vb::Variant &RigoDiba, const vb::Variant &IndicePadre,
                     const vb::Variant &IndiceArticolo, const QString &chiave = {});
    // The node at `indice` (1 to Count) or of `chiave`; nullptr when there is none.
    clsArticolo *Item(int indice) const;
    clsArticolo *Item(const QString &chiave) const;
    int Count() const { return int(nodi_.size()); }
    void Remove(int indice);
    void Remove(const QString &chiave);

    // The nodes in collection order (NewEnum).
    auto begin() const { return nodi_.begin(); }
    auto end() const { return nodi_.end(); }

private:
    struct Voce {
        QString chiave;
        std::unique_ptr<clsArticolo> nodo;
    };
    std::vector<Voce> nodi_;
    QHash<QString, clsArticolo *> chiavi_;
};

// The value of the bill over its nodes, computed level by level from the
// deepest: each "S" node's PrezzoUnitario becomes the value of its
// components ("C": quantity x unit price; "S": their own value) plus its
// quantity x its CostoLavorazione. The root's value, 0 for no node.
double ValoreOggettiDiba(colArticoli &nodi);
