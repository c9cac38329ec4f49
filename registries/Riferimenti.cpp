/*
 * Finds out whether a code is still named by other archives, and runs the deletes that depend on
 * the answer. ArchivioCheUsa walks the table of references and has usato turn each row of the code
 * table into a one-row query; ImpedimentoUso makes a message of the archive found.
 * CancellaSeLibero runs a check and a delete in one transaction and passes what stopped them to
 * Mostra.
 */
#include "Riferimenti.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniInterfaccia.h"
#include "Testi.h"
#include "modRete.h"

namespace registries {

bool ConfermaCancellazione(const QString &titolo)
{
    return FunzioniComuni::Avviso(QString::fromUtf8(Testi::kCancellazione) + QLatin1Char('\r') + QString::fromUtf8(Testi::kVuoiCancellare),
                                  forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, titolo)
           == forms::vbYes;
}

namespace {

// Conditions and values grow in step: the values bind to the question marks by position, so a
// condition with a marker must append its value at the same moment.
bool usato(const Riferimento &r, const Chiave &chiave)
{
    // A reference of a record type holds for the codes of that type only.
    int parte = 0;
    // With `primaParte` "C" and the key {"C", "000012"}, the first field is compared with
    // "000012"; a key that starts with "F" is not covered by this reference.
    if (!r.primaParte.isEmpty()) {
        if (chiave.isEmpty() || chiave[0].toString().trimmed() != r.primaParte)
            return false;
        parte = 1;
    }
    QStringList condizioni;
    QVector<vb::Variant> valori;
    for (int i = 0; i < r.campi.size() && parte + i < chiave.size(); ++i) {
        const QString campo = QLatin1Char('[') + r.campi[i] + QLatin1Char(']');
        const QString codice = chiave[parte + i].toString().trimmed();
        // Code "022" is also looked for as "822" and "922", so a use of either variant holds the
        // base code.
        if (i == 0 && r.variantiOmaggio && codice.size() == 3 && codice.startsWith(QLatin1Char('0'))) {
            condizioni << campo + QStringLiteral(" IN (?, ?, ?)");
            valori << codice << QLatin1Char('8') + codice.mid(1) << QLatin1Char('9') + codice.mid(1);
        } else if (i == 0 && r.tipoCliFor && codice == QLatin1String("C")) {
            condizioni << QStringLiteral("(Nz(%1, '') = '' OR %1 = 'C')").arg(campo);
        } else if (i > 0 && codice.isEmpty()) {
            // The record the codes of the leading parts hang from: named by any of them.
            continue;
        } else {
            condizioni << campo + QStringLiteral(" = ?");
            valori << codice;
        }
    }
    if (!r.campoTipo.isEmpty()) {
        QStringList tipi;
        const QString campo = QLatin1Char('[') + r.campoTipo + QLatin1Char(']');
        // An empty type stands for Null as well as for the empty text, which a plain "=" would
        // miss; it binds no value.
        for (const QString &tipo : r.tipi) {
            if (tipo.isEmpty()) {
                tipi << QStringLiteral("Nz(%1, '') = ''").arg(campo);
            } else {
                tipi << campo + QStringLiteral(" = ?");
                valori << tipo;
            }
        }
        condizioni << QLatin1Char('(') + tipi.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    const QString sql = QStringLiteral("SELECT TOP 1 [") + r.campi.first() + QStringLiteral("] FROM [") + r.archivio
                        + QStringLiteral("] WHERE ") + condizioni.join(QStringLiteral(" AND "));
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot, 0, valori);
    const bool trovato = !rs.Eof();
    rs.Close();
    return trovato;
}

} // namespace

QString ArchivioCheUsa(const QString &tabellaCodici, const Chiave &chiave)
{
    QString archivio;
    // The answer is kept in a variable, not returned from the loop, so that the release below runs
    // whether or not a use was found.
    for (const Riferimento &r : Riferimenti()) {
        if (r.tabellaCodici.compare(tabellaCodici, Qt::CaseInsensitive) == 0 && usato(r, chiave)) {
            archivio = r.archivio;
            break;
        }
    }
    modRete::RilasciaBlocchiDB();
    return archivio;
}

Impedimento ImpedimentoUso(const QString &tabellaCodici, const Chiave &chiave)
{
    const QString archivio = ArchivioCheUsa(tabellaCodici, chiave);
    if (archivio.isEmpty())
        return {};
    return {.testo = QString(Testi::kCodiceUtilizzato) + archivio + QLatin1Char('!')};
}

void Mostra(const Impedimento &impedimento, const QString &titolo)
{
    FunzioniComuni::CursoreNormale();
    FunzioniComuni::Avviso(impedimento.testo, impedimento.stile, impedimento.titolo.isEmpty() ? titolo : impedimento.titolo);
}

bool CancellaSeLibero(const std::function<Impedimento()> &impedimento, const std::function<Impedimento()> &cancella,
                      const QString &titolo)
{
    // Declared outside the block so that it outlives the transaction: the message waits for the
    // user, and by then the transaction has been committed or rolled back.
    Impedimento fermo;
    {
        modRete::Transazione t;
        fermo = impedimento();
        if (!fermo)
            fermo = cancella();
        if (!fermo)
            t.Conferma();
    }
    modRete::RilasciaBlocchiDB();
    if (fermo)
        Mostra(fermo, titolo);
    return !fermo;
}

} // namespace registries
