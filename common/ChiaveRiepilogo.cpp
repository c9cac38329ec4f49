/*
 * Builds comparable keys from document header records, and compares, orders and hashes them. The
 * reader looks its fields up once, in the order of the name list, and each call then turns the
 * recordset's current record into a key. Positions in that list drive both the reading and the
 * numbering of differences, so reordering the names means changing the fixed indexes as well.
 */
#include "ChiaveRiepilogo.h"
#include "FunzioniComuniFormattazione.h"
#include "dao.h"
#include <QHash>
#include <tuple>

namespace FunzioniComuni {

const std::array<QString, ChiaveRiepilogo::NumeroValori> &ChiaveRiepilogo::NomiCampi()
{
    static const std::array<QString, NumeroValori> nomi = {
        QStringLiteral("Codice Cliente"),      QStringLiteral("Ragione Sociale"),     QStringLiteral("Codice recap"),
        QStringLiteral("Indirizzo recap"),     QStringLiteral("Partita Iva"),         QStringLiteral("Codice Pagamento"),
        QStringLiteral("Descrizione Pagamento"), QStringLiteral("Codice Banca"),      QStringLiteral("Descrizione Banca"),
        QStringLiteral("Codice Agenzia"),      QStringLiteral("Descrizione Agenzia"), QStringLiteral("Cod Agente"),
        QStringLiteral("Cod SubAgente"),       QStringLiteral("Numero Listino"),      QStringLiteral("Codice valuta"),
        QStringLiteral("Cambio"),              QStringLiteral("Sconto Pagamento %"),  QStringLiteral("Sconto (cliente)%"),
        QStringLiteral("Sconto2 (cliente)%"),  QStringLiteral("Spese di incasso"),    QStringLiteral("Bolli"),
        QStringLiteral("Scorporo iva")};
    return nomi;
}

int ChiaveRiepilogo::PrimaDifferenza(const ChiaveRiepilogo &altra) const
{
    for (int i = 0; i < 15; ++i)
        if (testi[i] != altra.testi[i])
            return i + 1;
    if (cambio != altra.cambio)
        return 16;
    // The rate sits between the texts without taking a slot in testi, so the offset grows by one
    // here: testi[14] is value 15, but testi[15] is value 17.
    for (int i = 15; i < 20; ++i)
        if (testi[i] != altra.testi[i])
            return i + 2;
    if (scorporoIva != altra.scorporoIva)
        return 22;
    return 0;
}

bool operator<(const ChiaveRiepilogo &a, const ChiaveRiepilogo &b)
{
    // All the texts come before the rate, so this order differs from the field order of
    // PrimaDifferenza.
    return std::tie(a.testi, a.cambio, a.scorporoIva) < std::tie(b.testi, b.cambio, b.scorporoIva);
}

ChiaveRiepilogo LeggiChiaveRiepilogo(const dao::Recordset &testata) { return LettoreChiaveRiepilogo(testata)(); }

LettoreChiaveRiepilogo::LettoreChiaveRiepilogo(const dao::Recordset &testata)
{
    campi_.reserve(ChiaveRiepilogo::NumeroValori);
    for (const QString &nome : ChiaveRiepilogo::NomiCampi())
        campi_.push_back(testata.Fields(nome));
}

ChiaveRiepilogo LettoreChiaveRiepilogo::operator()() const
{
    ChiaveRiepilogo k;
    int t = 0;
    for (int i = 0; i < ChiaveRiepilogo::NumeroValori; ++i) {
        const dao::Field &campo = campi_[i];
        if (i == 15) {
            const vb::Variant v = campo.Value();
            k.cambio = v.isNull() || v.isEmpty() ? 1.0 : v.toDouble();
        } else if (i == 21) {
            const vb::Variant v = campo.Value();
            k.scorporoIva = !(v.isNull() || v.isEmpty()) && v.toBool();
        } else {
            // t advances only on text values, so past the rate it lags i by one: i = 16 fills
            // testi[15].
            k.testi[t++] = FormattaCampo(campo).toString();
        }
    }
    return k;
}

size_t HashChiaveRiepilogo(const ChiaveRiepilogo &k)
{
    // Hashes the same members that equality compares, so that equal keys land in the same bucket.
    size_t h = qHash(k.cambio) ^ (k.scorporoIva ? 0x9e3779b9u : 0u);
    for (const QString &s : k.testi)
        h = h * 31 + qHash(s);
    return h;
}

} // namespace FunzioniComuni
