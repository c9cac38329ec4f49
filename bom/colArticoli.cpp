/*
 * Keeps the nodes of an exploded bill in the order they were added and rolls their costs up to the
 * root. The vector owns the nodes, while the hash only points to them under lower-case keys, so
 * whatever adds or removes a node has to keep both in step. The roll-up reads the nodes backwards
 * by number and depends on each parent standing before its components.
 */
#include "colArticoli.h"
#include <algorithm>

clsArticolo &colArticoli::Add(const QString &TipoComponente, const vb::Variant &Livello, const QString &Codice,
                              const QString &Descrizione, const QString &UM, double Quantità, const QString &Fornitore,
                              vb::Currency PrezzoUnitario, vb::Currency CostoLavorazione,
                              const QString &TipoValorizzazione, const QString &TipoScarico, const vb::Variant &RigoDiba,
                              const vb::Variant &IndicePadre, const vb::Variant &IndiceArticolo, const QString &chiave)
{
    auto n = std::make_unique<clsArticolo>();
    n->TipoComponente = TipoComponente;
    n->Livello = Livello;
    n->Codice = Codice;
    n->Descrizione = Descrizione;
    n->UM = UM;
    n->Quantità = Quantità;
    n->Fornitore = Fornitore;
    n->PrezzoUnitario = PrezzoUnitario;
    n->CostoLavorazione = CostoLavorazione;
    n->TipoValorizzazione = TipoValorizzazione;
    n->TipoScarico = TipoScarico;
    n->RigoDiba = RigoDiba;
    n->IndicePadre = IndicePadre;
    n->IndiceArticolo = IndiceArticolo;
    clsArticolo &r = *n;
    const QString k = chiave.toLower();
    if (!k.isEmpty())
        chiavi_.insert(k, &r);
    // The node lives on the heap, so `r` and the pointer in the hash stay valid when the vector
    // grows; `r` is taken earlier because the move leaves `n` empty.
    nodi_.push_back({k, std::move(n)});
    return r;
}

clsArticolo *colArticoli::Item(int indice) const
{
    return indice >= 1 && indice <= Count() ? nodi_[size_t(indice - 1)].nodo.get() : nullptr;
}

clsArticolo *colArticoli::Item(const QString &chiave) const { return chiavi_.value(chiave.toLower(), nullptr); }

void colArticoli::Remove(int indice)
{
    if (indice < 1 || indice > Count())
        return;
    const auto it = nodi_.begin() + (indice - 1);
    if (!it->chiave.isEmpty())
        chiavi_.remove(it->chiave);
    nodi_.erase(it);
}

void colArticoli::Remove(const QString &chiave)
{
    const QString k = chiave.toLower();
    if (k.isEmpty() || !chiavi_.contains(k))
        return;
    chiavi_.remove(k);
    const auto it = std::find_if(nodi_.begin(), nodi_.end(), [&](const Voce &v) { return v.chiave == k; });
    if (it != nodi_.end())
        nodi_.erase(it);
}

double ValoreOggettiDiba(colArticoli &nodi)
{
    if (nodi.Count() == 0)
        return 0;
    int massimo = 0;
    for (const auto &v : nodi)
        massimo = std::max(massimo, v.nodo->Livello.toInt());
    vb::Currency somma;
    bool aperta = false;
    for (int livello = massimo; livello >= 0; --livello) {
        // Going backwards, components come up before their parent, so the first node one level
        // higher closes the open sum. Take a root (quantity 1, processing 5) over a "C" of 2 x 3
        // and an "S" of quantity 4, processing 1, itself over a "C" of 8 x 0.5: the "S" becomes 4
        // + 4 = 8, the root 8 + 6 + 5 = 19.
        for (int i = nodi.Count(); i >= 1; --i) {
            clsArticolo &n = *nodi.Item(i);
            const int l = n.Livello.toInt();
            if (l == livello) {
                somma = somma + (n.TipoComponente == QLatin1String("C")
                                     ? vb::Currency(n.Quantità * n.PrezzoUnitario.toDouble())
                                     : n.PrezzoUnitario);
                // A node without components, met while no sum is open, keeps the price it came
                // with.
                aperta = true;
            } else if (l == livello - 1 && aperta) {
                n.PrezzoUnitario = somma + vb::Currency(n.Quantità * n.CostoLavorazione.toDouble());
                somma = vb::Currency();
                aperta = false;
            }
        }
    }
    return nodi.Item(1)->PrezzoUnitario.toDouble();
}
