/*
 * Packs a production row into one fixed-width line, cuts the fields out of it again, and turns the
 * two chosen items into codes. Writer and reader must agree on the offsets 0, 14, 29 and 44, so a
 * width changed in one has to change in the other. The items come back as texts, so their codes
 * are found by exact wording.
 */
#include "Produzione.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "RigheLista.h"

namespace bom {

using namespace Qt::Literals::StringLiterals;

namespace {

QString campo(const QString &testo, int larghezza) { return testo.left(larghezza).leftJustified(larghezza, u' '); }

} // namespace

std::optional<QString> ComponiRigaProduzione(const RigaProduzione &r)
{
    const std::optional<QString> quantita = FunzioniComuni::NumeroEntro(r.quantita, 14);
    if (!quantita)
        return std::nullopt;
    // The item columns are 14 wide, just enough for "Costo standard" or "Prz Listino 12"; a longer
    // item would be cut and TipiForzatiRiga would no longer recognise it.
    return campo(r.codice, 13) + u' ' + quantita->rightJustified(14, u' ') + u' ' + campo(r.valorizzazione, 14) + u' '
           + campo(r.scarico, 14);
}

RigaProduzione LeggiRigaProduzione(const QString &riga)
{
    return {.codice = riga.mid(0, 13).trimmed(), .quantita = riga.mid(14, 14).trimmed(),
            .valorizzazione = riga.mid(29, 14).trimmed(), .scarico = riga.mid(44, 14).trimmed()};
}

QString TestoQuantitaProduzione(double quantita)
{
    return FunzioniComuni::FormattaDecimali(quantita, FunzioniComuni::Contesto().DecimaliQuantita);
}

double QuantitaProduzione(const QString &testo) { return ModFormattazioneCampi::ConvertiNumero(testo.trimmed()); }

TipiForzati TipiForzatiRiga(const RigaProduzione &r, const QString &fornitorePrimario)
{
    TipiForzati t;
    const int s = VociScaricoForzato().indexOf(r.scarico.trimmed());
    t.scarico = ScaricoForzato(s);
    static const QStringList fisse = {u"Invariato"_s, u"Costo standard"_s, u"Ult.costo acq."_s, u"Prezzo medio"_s,
                                      u"Forn.primario"_s};
    const QString v = r.valorizzazione.trimmed();
    const int i = fisse.indexOf(v);
    // Position 4 is taken before the table, which would give "F" whichever letter the caller
    // passed.
    if (i == 4)
        t.valorizzazione = fornitorePrimario;
    else if (i >= 0)
        t.valorizzazione = ValorizzazioneForzata(fisse, i);
    else if (v.startsWith(u"Prz Listino "_s))
        t.valorizzazione = v.mid(12, 2).trimmed();
    return t;
}

} // namespace bom
