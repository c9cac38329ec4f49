/*
 * Deletes, renumbers and copies the rows of bills of materials, searches them for loops, and
 * counts or expands the nodes of a tree widget. The two deletions share a wrapper that turns an
 * exception into false, while the duplication lets errors out and returns false only for a refused
 * loop. The duplication runs the loop search first, inside its own transaction, and only then
 * passes the rows through a work table. Row 1 of a bill also holds its header fields, so deleting
 * a row may have to carry them over.
 */
#include "FunzioniComuniDistinte.h"
#include "Contesto.h"
#include "LetturaRecord.h"
#include "modRete.h"
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTabellaLavoro = u"~Tmp Duplicazione Distinta"_s;

// The columns a copy carries, after "Codice distinta".
const QString kColonne = u"[Numero riga], [Descrizione aggiuntiva], [Data creazione], [Inizio validità], "
                         "[Fine validità], [Codice scheda lavorazione], [Costo fisso], [Percentuale ricarico globale], "
                         "[Codice componente], [Unità di Misura], [Quantità], [Percentuale ricarico], "
                         "[Tipo valorizzazione], [Tipo scarico], [Sfrido], [HWnd], [Progressivo rete]"_s;

// The header fields, kept on row 1 only.
const QStringList kTestata = {u"[Descrizione aggiuntiva]"_s, u"[Data creazione]"_s, u"[Inizio validità]"_s,
                              u"[Fine validità]"_s, u"[Codice scheda lavorazione]"_s, u"[Costo fisso]"_s,
                              u"[Percentuale ricarico globale]"_s};

// Runs `lavoro` in one transaction (modRete::InUnaTransazione), answering
// true when committed and false when rolled back.
template <class F> bool riuscitoInUnaTransazione(F lavoro)
{
    // Failure is known only by exception, so the statements run here need dbFailOnError; the
    // error's text is dropped. What does not derive from std::exception passes through.
    try {
        modRete::InUnaTransazione(lavoro);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

int ContaNodiSelezionati(QTreeWidget &albero)
{
    int n = 0;
    for (QTreeWidgetItemIterator it(&albero); *it; ++it)
        if ((*it)->isSelected())
            ++n;
    return n;
}

void EspandiAlbero(QTreeWidget &albero)
{
    // Climbing from each node reaches every node that has children, so leaves need no call of
    // their own.
    for (QTreeWidgetItemIterator it(&albero); *it; ++it)
        for (QTreeWidgetItem *padre = (*it)->parent(); padre; padre = padre->parent())
            padre->setExpanded(true);
}

int UltimaRigaDistinta(const QString &codice)
{
    RecordLetto r(RecordLetto::Istruzione{u"SELECT Max([Distinte basi].[Numero riga]) AS [MaxDiNumero riga] "
                                          "FROM [Distinte basi] WHERE [Distinte basi].[Codice distinta] = ?"_s,
                                          {codice}});
    // An aggregate query gives one row even for a bill without rows, with a Null maximum; the
    // default 0 covers that.
    return r.trovato() ? r.valore(u"MaxDiNumero riga"_s, 0).toInt() : 0;
}

bool CancellaRigaDistinta(const QString &codice, int riga)
{
    return riuscitoInUnaTransazione([&](dao::Database &db) {
        // The header lives on row 1: when row 1 goes, the row that becomes row 1 takes it.
        QVector<vb::Variant> testata;
        if (riga == 1) {
            // Must be read before the DELETE. The select list is kTestata in its order, so field i
            // is column i, and the assignments below rely on the same order.
            dao::Recordset rs = db.OpenRecordset(u"SELECT %1 FROM [Distinte basi] WHERE [Codice distinta] = ? AND [Numero riga] = 1"_s
                                                     .arg(kTestata.join(u", "_s)),
                                                 dao::dbOpenSnapshot, 0, {codice});
            if (!rs.Eof())
                for (int i = 0; i < kTestata.size(); ++i)
                    testata << rs.Fields(i).Value();
            rs.Close();
        }
        db.Execute(u"DELETE FROM [Distinte basi] "
                   "WHERE [Distinte basi].[Codice distinta] = ? AND [Distinte basi].[Numero riga] = ?"_s,
                   dao::dbFailOnError, {codice, riga});
        // Runs after the DELETE has freed the number: with rows 1 to 4 and row 2 deleted, 3
        // becomes 2 and 4 becomes 3.
        db.Execute(u"UPDATE [Distinte basi] SET [Numero riga] = [Numero riga] - 1 "
                   "WHERE [Distinte basi].[Numero riga] > ? AND [Distinte basi].[Codice distinta] = ?"_s,
                   dao::dbFailOnError, {riga, codice});
        // Empty unless row 1 was asked for and found. If it was the bill's only row, the UPDATE
        // matches nothing.
        if (!testata.isEmpty()) {
            QStringList assegna;
            for (const QString &c : kTestata)
                assegna << c + u" = ?"_s;
            // The code goes last because its placeholder, in the WHERE, follows those of the SET
            // list.
            testata << vb::Variant(codice);
            db.Execute(u"UPDATE [Distinte basi] SET %1 WHERE [Codice distinta] = ? AND [Numero riga] = 1"_s.arg(assegna.join(u", "_s)),
                       dao::dbFailOnError, testata);
        }
    });
}

bool CancellaDistinta(const QString &codice)
{
    return riuscitoInUnaTransazione([&](dao::Database &db) {
        db.Execute(u"DELETE FROM [Distinte basi] WHERE [Distinte basi].[Codice distinta] = ?"_s, dao::dbFailOnError,
                   {codice});
    });
}

bool FormaCiclo(const QString &distinta, const QString &componente)
{
    // Codes are compared trimmed and in upper case, so spaces or case cannot hide a loop.
    const QString bersaglio = distinta.trimmed().toUpper();
    QString primo = componente.trimmed().toUpper();
    if (primo.isEmpty())
        return false;
    if (primo == bersaglio)
        return true;
    // Every bill reachable from the component, each read once.
    QSet<QString> visti{primo};
    // Codes found but not yet read. With A containing B and B containing C, asking whether A may
    // go into C reads A, finds B, reads B, finds C and answers true.
    QVector<QString> daLeggere{primo};
    dao::Database &db = Contesto().DbAzienda;
    bool ciclo = false;
    while (!daLeggere.isEmpty() && !ciclo) {
        const QString c = daLeggere.takeLast();
        dao::Recordset rs = db.OpenRecordset(u"SELECT [Codice componente] FROM [Distinte basi] WHERE [Codice distinta] = ?"_s,
                                             dao::dbOpenSnapshot, 0, {c});
        for (; !rs.Eof() && !ciclo; rs.MoveNext()) {
            const vb::Variant v = rs.Fields(0).Value();
            const QString f = v.isNull() ? QString() : v.toString().trimmed().toUpper();
            ciclo = f == bersaglio;
            // A code is queued only the first time it is met, so the search ends even if the
            // stored bills already contain a loop.
            if (!f.isEmpty() && !visti.contains(f)) {
                visti.insert(f);
                daLeggere << f;
            }
        }
        rs.Close();
    }
    modRete::RilasciaBlocchiDB();
    return ciclo;
}

bool DuplicaDistinta(const QString &codiceOrigine, const QString &codiceNuovo)
{
    const QString colonne = u"[Codice distinta], "_s + kColonne;
    bool ciclo = false;
    // The source takes the place of the component in the check. A refusal returns normally from
    // the lambda before any write, so `ciclo` carries the answer out.
    modRete::InUnaTransazione([&](dao::Database &db) {
        // The bills as they stand once the write has the file.
        if ((ciclo = FormaCiclo(codiceNuovo, codiceOrigine)))
            return;
        const QString svuota = u"DELETE FROM [%1]"_s.arg(kTabellaLavoro);
        if (db.TableDefs().contains(kTabellaLavoro)) {
            db.Execute(svuota, dao::dbFailOnError);
            db.Execute(u"INSERT INTO [%1] ( %2 ) SELECT %2 FROM [Distinte basi] "
                       "WHERE [Distinte basi].[Codice distinta] = ?"_s.arg(kTabellaLavoro, colonne),
                       dao::dbFailOnError, {codiceOrigine});
        } else {
            // SELECT INTO creates the work table, so it serves only when the table does not exist
            // yet; otherwise the table is emptied and refilled.
            db.Execute(u"SELECT %2 INTO [%1] FROM [Distinte basi] "
                       "WHERE [Distinte basi].[Codice distinta] = ?"_s.arg(kTabellaLavoro, colonne),
                       dao::dbFailOnError, {codiceOrigine});
        }
        // Values are matched to columns by position: the new code stands first, where `colonne`
        // has "Codice distinta", and kColonne follows in the same order on both sides.
        db.Execute(u"INSERT INTO [Distinte basi] ( %2 ) SELECT ? AS NuovoCodice, %3 FROM [%1]"_s.arg(
                       kTabellaLavoro, colonne, kColonne),
                   dao::dbFailOnError, {codiceNuovo});
        db.Execute(svuota, dao::dbFailOnError);
    });
    modRete::RilasciaBlocchiDB();
    return !ciclo;
}

} // namespace FunzioniComuni
