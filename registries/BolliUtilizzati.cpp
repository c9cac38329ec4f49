/*
 * Keeps a table of stamp quantities, one row per key pair and value. A window's rows pass through
 * Unisci, which turns the typed texts into distinct values with their quantities. The result goes
 * to Scrivi together with the rows loaded earlier, so that just those are replaced. The class
 * holds no state between calls: the two methods that use the table open their own recordset on the
 * index they need.
 */
#include "BolliUtilizzati.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "modRete.h"

namespace registries {

namespace {

const QString kTabellaBolliUtilizzati = QStringLiteral("Bolli utilizzati");

dao::Recordset apri(const QString &indice)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(kTabellaBolliUtilizzati, dao::dbOpenTable);
    rs.Index(indice);
    return rs;
}

// Ends the scan in Leggi: a seek for ">=" can land on the row of another key. Both sides are
// trimmed, so the single blank of the company-wide key matches an empty stored code.
bool dellaChiave(const dao::Recordset &rs, const Chiave &chiave)
{
    return rs(QStringLiteral("Codice Banca")).Value().toString().trimmed() == chiave[0].toString().trimmed()
           && rs(QStringLiteral("Codice Agenzia")).Value().toString().trimmed() == chiave[1].toString().trimmed();
}

} // namespace

Chiave BolliUtilizzati::ChiaveStock(const QString &banca, const QString &agenzia, bool autorizzazioneBolli)
{
    if (autorizzazioneBolli)
        return {QStringLiteral(" "), QStringLiteral(" ")};
    return {banca, agenzia};
}

QVector<Bollo> BolliUtilizzati::Leggi(const Chiave &chiave)
{
    QVector<Bollo> bolli;
    dao::Recordset rs = apri(QStringLiteral("PrimaryKey"));
    if (!rs.Eof()) {
        rs.Seek(QStringLiteral(">="), {chiave[0], chiave[1]});
        for (; !rs.NoMatch() && !rs.Eof() && dellaChiave(rs, chiave); rs.MoveNext())
            bolli.append({FunzioniComuni::ValoreCampo(rs(QStringLiteral("Valore bollo")), 0).toCurrency(),
                          FunzioniComuni::ValoreCampo(rs(QStringLiteral("Qta bollo")), 0).toLongLong()});
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return bolli;
}

QVector<Bollo> BolliUtilizzati::Unisci(const QVector<RigaBollo> &righe, QVector<int> *sommati)
{
    QVector<Bollo> uniti;
    for (int i = 0; i < righe.size(); ++i) {
        const RigaBollo &r = righe[i];
        const vb::Currency v(r.memorizzato
                                 ? FunzioniComuni::NumeroDaScrivere(r.valore.trimmed(), r.memorizzato->toDouble()).toDouble()
                                 : ModFormattazioneCampi::ConvertiNumero(r.valore));
        const auto q = qint64(ModFormattazioneCampi::ConvertiNumero(r.quantita));
        if (v == vb::Currency())
            continue;   // a row without a value is dropped
        // Rows of 5.00 x 3, 2.00 x 1 and 5.00 x 4 give 5.00 x 7 and 2.00 x 1, with index 2 in
        // `sommati`.
        auto it = std::find_if(uniti.begin(), uniti.end(), [v](const Bollo &b) { return b.valore == v; });
        if (it == uniti.end()) {
            uniti.append({v, q});
            continue;
        }
        it->quantita += q;
        if (sommati)
            *sommati << i;
    }
    return uniti;
}

void BolliUtilizzati::Scrivi(const Chiave &chiave, const QVector<Bollo> &caricati, const QVector<Bollo> &nuovi)
{
    // One transaction, confirmed after the last row, because between the two loops the stock lacks
    // the loaded rows.
    modRete::Transazione t;
    dao::Recordset rs = apri(QStringLiteral("Key Valore"));
    // The loaded rows must go first: a value loaded with 10 and saved with 12 comes back as 12,
    // while left in place it would be added to and give 22.
    for (const Bollo &b : caricati) {
        rs.Seek(QStringLiteral("="), {chiave[0], chiave[1], b.valore});
        if (!rs.NoMatch())
            rs.Delete();
    }
    for (const Bollo &b : nuovi) {
        rs.Seek(QStringLiteral("="), {chiave[0], chiave[1], b.valore});
        const bool c = !rs.NoMatch();
        // A row still found here was not among the loaded ones, so its quantity is kept: 4 stored
        // and 3 new give 7.
        const qint64 presenti = c ? FunzioniComuni::ValoreCampo(rs(QStringLiteral("Qta bollo")), 0).toLongLong() : 0;
        c ? rs.Edit() : rs.AddNew();
        rs(QStringLiteral("Codice Banca")) = chiave[0].toString().trimmed();
        rs(QStringLiteral("Codice Agenzia")) = chiave[1].toString().trimmed();
        rs(QStringLiteral("Valore bollo")) = b.valore;
        rs(QStringLiteral("Qta bollo")) = presenti + b.quantita;
        rs.Update();
    }
    rs.Close();
    t.Conferma();
}

} // namespace registries
