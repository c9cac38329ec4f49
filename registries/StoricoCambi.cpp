/*
 * Reads, saves and deletes the exchange rates of a date through table-type recordsets. Rows are
 * reached by seeking the date and then the currency code, the order of the primary key.
 * CaricaCambi stamps the rows it reads with the window's handle, and SalvaCambi looks at those
 * stamps before it writes. Each function that touches the database opens its own recordset, closes
 * it and then releases the locks, so no cursor is shared between calls.
 */
#include "StoricoCambi.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "modRete.h"
#include "vb.h"

namespace registries {

namespace {

const QString kStorico = QStringLiteral("Storico cambi");
const QString kData = QStringLiteral("Data di cambio");
const QString kCodice = QStringLiteral("Codice valuta");
const QString kCambio = QStringLiteral("Cambio");

dao::Recordset apriStoricoCambi(const QString &tabella, const QString &indice = QStringLiteral("PrimaryKey"))
{
    // Index and Seek work on table-type recordsets only, and the index must be set before the
    // first Seek; it also decides the order of the Move calls.
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(tabella, dao::dbOpenTable);
    rs.Index(indice);
    return rs;
}

} // namespace

QVector<Valuta> ValuteInOrdine()
{
    QVector<Valuta> v;
    dao::Recordset rs = apriStoricoCambi(QStringLiteral("Valute"));
    if (!rs.Eof())
        rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext())
        v.append({FunzioniComuni::FormattaCampo(rs(kCodice)).toString(),
                  FunzioniComuni::FormattaCampo(rs(QStringLiteral("Simbolo valuta"))).toString(),
                  FunzioniComuni::FormattaCampo(rs(QStringLiteral("Descrizione Valuta"))).toString()});
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return v;
}

QVector<std::optional<double>> CaricaCambi(const QDate &data, const QStringList &codici, long hwnd)
{
    // One entry for each code, in the order of `codici`, so the caller can pair them by position.
    // A missing row and a Null rate both give no value, but only the existing row is stamped.
    QVector<std::optional<double>> cambi;
    dao::Recordset rs = apriStoricoCambi(kStorico);
    // The rates read and stamped in one transaction: the rows stamped are the rows read.
    modRete::Transazione lettura;
    for (const QString &c : codici) {
        rs.Seek(QStringLiteral("="), {data, c.trimmed()});
        if (rs.NoMatch()) {
            cambi << std::nullopt;
            continue;
        }
        const vb::Variant v = rs(kCambio).Value();
        cambi << (v.isNull() ? std::optional<double>() : v.toDouble());
        modRete::MarcaRecord(rs, hwnd);
    }
    lettura.Conferma();
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return cambi;
}

int CambioNonNumerico(const QVector<CambioValuta> &righe)
{
    // The row's currency code is not looked at: a bad rate counts even on a row that has no code.
    for (int i = 0; i < righe.size(); ++i) {
        const QString cambio = righe[i].cambio.trimmed();
        double numero = 0;
        if (!cambio.isEmpty() && !vb::TryCDbl(vb::Variant(cambio), numero))
            return i;
    }
    return -1;
}

bool SalvaCambi(const QDate &data, const QVector<CambioValuta> &righe, long hwnd)
{
    // Checked before the table is opened, so that a bad rate in the last row cannot stop a save
    // that has already written the first ones.
    if (CambioNonNumerico(righe) >= 0)
        throw dao::DaoError(13, QStringLiteral("Tipo non corrispondente"));
    dao::Recordset rs = apriStoricoCambi(kStorico);
    modRete::ScritturaMarcata marca(hwnd);
    bool scritto = false;
    try {
        // `variata` lives inside the lambda because the write may be run again after the user's
        // answer, and each run must judge the stamps afresh.
        scritto = marca.Esegui([&] {
            // The rows' stamps as they stand once the write has the file:
            // nothing is written while one is another's that the user has not
            // agreed to overwrite (what is compared is every row of the date).
            bool variata = false;
            // A first pass only looks, and one foreign stamp is enough to end it; writing starts
            // when every row has been checked.
            for (const CambioValuta &r : righe) {
                if (r.codice.trimmed().isEmpty())
                    continue;
                rs.Seek(QStringLiteral("="), {data, r.codice.trimmed()});
                if (!rs.NoMatch() && marca.MarcaAltrui(rs)) {
                    variata = true;
                    break;
                }
            }
            if (!marca.Libera(variata, [&] {
                    return modRete::ContenutoDi(QStringLiteral("SELECT * FROM [Storico cambi] WHERE [Data di cambio] = ? ORDER BY [Codice valuta]"),
                                                {data});
                }))
                return;
            for (const CambioValuta &r : righe) {
                const QString codice = r.codice.trimmed();
                if (codice.isEmpty())
                    continue;
                // The seek decides between append and edit: NoMatch is passed on as the flag for a
                // new record.
                rs.Seek(QStringLiteral("="), {data, codice});
                modRete::ScriviMarcato(rs, rs.NoMatch(), hwnd, [&](dao::Recordset &w) {
                    w(kData) = data;
                    w(kCodice) = codice;
                    w(kCambio) = ModFormattazioneCampi::ConvertiNumero(r.cambio);
                });
            }
        });
    } catch (...) {
        rs.Close();
        modRete::RilasciaBlocchiDB();
        throw;
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return scritto;
}

void CancellaCambi(const QDate &data)
{
    modRete::Transazione t;
    dao::Recordset rs = apriStoricoCambi(kStorico, QStringLiteral("Key Data"));
    // After a delete there is no current record, so the date is sought again until nothing
    // matches: three currencies on a date take four seeks.
    for (rs.Seek(QStringLiteral("="), {data}); !rs.NoMatch(); rs.Seek(QStringLiteral("="), {data}))
        rs.Delete();
    rs.Close();
    t.Conferma();
    modRete::RilasciaBlocchiDB();
}

std::optional<QDate> DataEstrema(bool ultima)
{
    dao::Recordset rs = apriStoricoCambi(kStorico);
    std::optional<QDate> d;
    // The key begins with the date, so its first and last records hold the extreme dates; an empty
    // table is left out because a Move on it would fail.
    if (!rs.Eof()) {
        ultima ? rs.MoveLast() : rs.MoveFirst();
        d = rs(kData).Value().toDate();
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return d;
}

} // namespace registries
