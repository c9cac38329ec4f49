#pragma once
// The stock of stamp-duty stamps used ("Bolli utilizzati") of a company bank,
// or of the whole company when it holds the virtual stamp authorisation: one
// row per stamp value. The bill emission adds to it too
// (FunzioniComuni::RegistraBolloUtilizzato); the keys follow the same rules:
// sought untrimmed, written trimmed, the company-wide key being a single
// blank as bank and as agency code.
#include "RecordRegistro.h"
#include "currency.h"
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace registries {

struct Bollo {
    vb::Currency valore;
    qint64 quantita = 0;
    bool operator==(const Bollo &) const = default;
};

// A row of the window: the texts typed as value and number, and the value
// as stored of a row the window loaded.
struct RigaBollo {
    QString valore, quantita;
    std::optional<vb::Currency> memorizzato = std::nullopt;
};

class BolliUtilizzati {
public:
    // The stock key of a company bank.
    static Chiave ChiaveStock(const QString &banca, const QString &agenzia, bool autorizzazioneBolli);

    // The whole stock of the key in index order (by value).
    static QVector<Bollo> Leggi(const Chiave &chiave);

    // What a save of the window's rows will write: one row per distinct
    // non-zero value, equal values added up (`sommati` gets the index of
    // each window row that was added to an earlier one; the caller warns and
    // shows the sum there). A loaded value its row shows as loaded is the
    // value as stored, whatever the decimals showing it
    // (FunzioniComuni::NumeroDaScrivere).
    static QVector<Bollo> Unisci(const QVector<RigaBollo> &righe, QVector<int> *sommati = nullptr);

    // Writes the stock of the key from the window's merged rows: the rows
    // the window loaded (`caricati`) are replaced by `nuovi`; rows the window
    // did not show (beyond the ten, or added since) stay, a value of both
    // being added up. Runs in the caller's transaction, if any.
    static void Scrivi(const Chiave &chiave, const QVector<Bollo> &caricati, const QVector<Bollo> &nuovi);
};

} // namespace registries
