#pragma once
// The 22 header values that must be equal for source documents (transport
// documents, commitments) to be joined into one summary document. Values
// 1-15 and 17-21 are taken as the common field formatter shows them (so
// numbers compare at the decimals of their display form; Null reads as the
// empty text); "Cambio" (16) and "Scorporo iva" (22) as stored, Null reading
// 1 and no.
#include "dao.h"
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace FunzioniComuni {

struct ChiaveRiepilogo {
    static constexpr int NumeroValori = 22;
    // The fields in the order compared; "Cambio" is the 16th, "Scorporo iva" the 22nd.
    static const std::array<QString, NumeroValori> &NomiCampi();

    std::array<QString, 20> testi;   // values 1-15 and 17-21, display texts
    double cambio = 1;               // value 16
    bool scorporoIva = false;        // value 22

    // The number (1-22) of the first value that differs, in the order of the
    // fields; 0 when all are equal.
    int PrimaDifferenza(const ChiaveRiepilogo &altra) const;
    friend bool operator==(const ChiaveRiepilogo &a, const ChiaveRiepilogo &b) { return a.PrimaDifferenza(b) == 0; }
    // An order of keys (for indexes); equal keys are neither before the other.
    friend bool operator<(const ChiaveRiepilogo &a, const ChiaveRiepilogo &b);
};

// The key of the current record of a document header recordset (any table
// with these 22 fields). Database errors reach the caller.
ChiaveRiepilogo LeggiChiaveRiepilogo(const dao::Recordset &testata);

// The same for a walk over many records: the 22 fields are found once, and
// each call reads the recordset's current record.
class LettoreChiaveRiepilogo {
public:
    explicit LettoreChiaveRiepilogo(const dao::Recordset &testata);
    ChiaveRiepilogo operator()() const;

private:
    std::vector<dao::Field> campi_;
};

size_t HashChiaveRiepilogo(const ChiaveRiepilogo &chiave);

} // namespace FunzioniComuni

template <>
struct std::hash<FunzioniComuni::ChiaveRiepilogo> {
    size_t operator()(const FunzioniComuni::ChiaveRiepilogo &k) const { return FunzioniComuni::HashChiaveRiepilogo(k); }
};
