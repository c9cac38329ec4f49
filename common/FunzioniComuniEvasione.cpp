#include "FunzioniComuniEvasione.h"
#include "Contesto.h"
#include "dao.h"
#include <algorithm>
#include <cmath>

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

double moltiplicatoreEvasione(double m) { return m == 0 ? 1 : m; }

// Evaded quantities are kept to the millionth: a quantity converted into the
// origin unit and back leaves no trace of the division.
double arrotondaEvasa(double quantita) { return std::round(quantita * 1e6) / 1e6; }

double numeroRigaOrigine(const dao::Field &f)
{
    const Variant v = f.Value();
    return v.isNull() ? 0 : v.toDouble();
}

QString testoRigaOrigine(const dao::Field &f)
{
    const Variant v = f.Value();
    return v.isNull() ? QString() : v.toString();
}

// The evaded quantity moved by `origine` (in the origin row's unit), kept
// between 0 and the row's quantity; the part that moved, converted back into
// the line's unit (the line's own quantity when all of it moved).
double sposta(RigheDaEvadere::Riga &r, double quantita, double moltiplicatoreRiga, double origine)
{
    const double aperta = std::max(0.0, r.quantita - r.evasa), evasa = std::max(0.0, r.evasa);
    const double mossa = origine >= 0 ? std::min(origine, aperta) : std::max(origine, -evasa);
    if (mossa == 0)
        return 0;
    r.evasa = arrotondaEvasa(r.evasa + mossa);
    r.variata = true;
    return mossa == origine ? quantita : mossa * moltiplicatoreEvasione(moltiplicatoreRiga) / moltiplicatoreEvasione(r.moltiplicatore);
}

} // namespace

double QuantitaEvasaDaRiga(double quantitaRiga, double moltiplicatoreRiga, double moltiplicatoreOrigine)
{
    return quantitaRiga * moltiplicatoreEvasione(moltiplicatoreOrigine) / moltiplicatoreEvasione(moltiplicatoreRiga);
}

int IdentitaRigaOrdine(qint64 numero, const QString &serie, int numeroRiga, qint64 numeroOrim, const QString &serieOrim,
                       int rigaOrim)
{
    return numeroOrim == numero && serieOrim.trimmed() == serie.trimmed() ? rigaOrim : numeroRiga;
}

RigheDaEvadere::Documento &RigheDaEvadere::documento(const QString &tipoDocumento, qint64 numero, const QString &serie)
{
    const QString chiave = tipoDocumento + u'|' + QString::number(numero) + u'|' + serie.trimmed();
    auto it = documenti_.find(chiave);
    if (it != documenti_.end())
        return *it;
    Documento d;
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Numero Movimento], [Numero Riga], [Numero Orim], [Serie Orim], [Riga Orim], [Codice Articolo], "
        "[Quantità], [Quantità Evasa], Moltiplicatore, [Causale Magazzino] FROM [Movimenti Magazzino] "
        "WHERE Numero = ? AND Serie = ? AND [Tipo documento] = ? ORDER BY [Numero Riga]"_s,
        dao::dbOpenForwardOnly, 0, {numero, serie.trimmed(), tipoDocumento});
    const dao::Field movimento = rs(u"Numero Movimento"_s), numeroRiga = rs(u"Numero Riga"_s),
                     numeroOrim = rs(u"Numero Orim"_s), serieOrim = rs(u"Serie Orim"_s), rigaOrim = rs(u"Riga Orim"_s),
                     articolo = rs(u"Codice Articolo"_s), quantita = rs(u"Quantità"_s), evasa = rs(u"Quantità Evasa"_s),
                     molt = rs(u"Moltiplicatore"_s), causale = rs(u"Causale Magazzino"_s);
    // The rows 0, 1, ... up to the first missing number, as the document is loaded.
    for (int k = 0; !rs.Eof(); rs.MoveNext()) {
        const int n = int(numeroRigaOrigine(numeroRiga));
        if (n < k)
            continue;
        if (n > k)
            break;
        if (k == 0)
            d.causale = testoRigaOrigine(causale).trimmed();
        Riga r;
        r.movimento = qint64(numeroRigaOrigine(movimento));
        r.numeroRiga = n;
        r.identita = IdentitaRigaOrdine(numero, serie, n, qint64(numeroRigaOrigine(numeroOrim)), testoRigaOrigine(serieOrim),
                                        int(numeroRigaOrigine(rigaOrim)));
        r.articolo = testoRigaOrigine(articolo).trimmed();
        r.quantita = numeroRigaOrigine(quantita);
        r.evasa = numeroRigaOrigine(evasa);
        r.moltiplicatore = numeroRigaOrigine(molt);
        d.righe.push_back(r);
        ++k;
    }
    rs.Close();
    return *documenti_.insert(chiave, d);
}

RigheDaEvadere::Riga *RigheDaEvadere::Trova(const QString &tipoDocumento, qint64 numero, const QString &serie, int identita,
                                            const QString &articolo)
{
    for (Riga &r : documento(tipoDocumento, numero, serie).righe)
        if (r.identita == identita)
            return r.articolo.compare(articolo.trimmed(), Qt::CaseInsensitive) == 0 ? &r : nullptr;
    return nullptr;
}

QString RigheDaEvadere::Causale(const QString &tipoDocumento, qint64 numero, const QString &serie)
{
    return documento(tipoDocumento, numero, serie).causale;
}

double RigheDaEvadere::Evadi(Riga &riga, double quantita, double moltiplicatore)
{
    return sposta(riga, quantita, moltiplicatore, QuantitaEvasaDaRiga(quantita, moltiplicatore, riga.moltiplicatore));
}

double RigheDaEvadere::Restituisci(Riga &riga, double quantita, double moltiplicatore)
{
    return -sposta(riga, -quantita, moltiplicatore, -QuantitaEvasaDaRiga(quantita, moltiplicatore, riga.moltiplicatore));
}

void RigheDaEvadere::Scrivi()
{
    dao::Database &db = Contesto().DbAzienda;
    for (Documento &d : documenti_)
        for (Riga &r : d.righe)
            if (r.variata) {
                db.Execute(u"UPDATE [Movimenti Magazzino] SET [Quantità Evasa] = ? WHERE [Numero Movimento] = ? "
                           "AND [Numero Riga] = ?"_s,
                           dao::dbFailOnError, {r.evasa, r.movimento, r.numeroRiga});
                r.variata = false;
            }
}

} // namespace FunzioniComuni
