/*
 * Gives the windows their small services. The cursor, status-bar, folder, program and document
 * functions pass the request on to the forms and sistema layers, adding little more than the
 * wording or a prefix. The functions on database structure walk the engine's collections by index
 * and compare names themselves, so a missing object is an ordinary outcome and not an error.
 * CaricaUtenti reads the user table to its end and closes it before it touches the widget.
 */
#include "FunzioniComuniInterfaccia.h"
#include "Contesto.h"
#include "modRete.h"
#include "dao.h"
#include "forms.h"
#include "prompter.h"
#include "sistema.h"
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>

namespace FunzioniComuni {

void CursoreAttesa() { forms::setMousePointer(forms::vbHourglass); }
void CursoreNormale() { forms::setMousePointer(forms::vbDefault); }

void MessaggioStato(const QString &testo, bool attesa)
{
    forms::FinestraPrincipale *m = forms::finestraPrincipale();
    // Without a main window the message is dropped, so code that runs before or without it can
    // call this freely.
    if (!m)
        return;
    m->GestisciScoll();
    // The empty text is tested first: with it "Pronto" appears even when `attesa` is true.
    m->ScriviPannello(1, testo.isEmpty() ? QStringLiteral("Pronto") : attesa ? testo + QStringLiteral(", attendere...") : testo);
}

QString SfogliaCartelle(const QString &cartellaIniziale, QWidget *owner, const QString &titolo)
{
    return sistema::ScegliCartella(cartellaIniziale, owner, titolo);
}

bool EseguiEAttendi(const QString &comando, int)
{
    return sistema::EseguiEAttendi(comando);
}

void ApriDocumento(QWidget *, const QString &percorso) { sistema::ApriFile(percorso); }
void ApriSitoWeb(QWidget *, const QString &indirizzo) { sistema::ApriIndirizzo(indirizzo); }
void ApriEmail(QWidget *, const QString &indirizzo) { sistema::ApriIndirizzo(QStringLiteral("mailto:") + indirizzo); }

void AvvisoImportazione(const QString &titolo)
{
    // An import window may be loading under the hourglass: the box is shown with the normal
    // pointer, then the pointer found on entry comes back, whatever it was.
    const int before = forms::mousePointer();
    forms::setMousePointer(forms::vbDefault);
    forms::Beep();
    forms::MsgBox(QStringLiteral("Prima di utilizzare il seguente programma si consiglia di eseguire le copie degli archivi."),
                  forms::vbQuestion | forms::vbOKOnly, titolo);
    forms::setMousePointer(before);
}

void CancellaFile(const QString &percorso)
{
    const QString p = QDir::fromNativeSeparators(percorso);
    // A folder or a missing path is not a file and ends here without an error; only a failed
    // removal throws.
    if (!QFileInfo(p).isFile())
        return;
    if (!QFile::remove(p))
        throw dao::DaoError(75, QStringLiteral("Errore di accesso al percorso/file"));
}

namespace {
// Deletes the first object of that name in a collection of definitions.
template <class Definizioni>
void eliminaPrimo(Definizioni defs, const QString &nome)
{
    // The match is exact, blanks included, whereas EsisteTabella trims both names. Deleting shifts
    // the later indexes, so the loop must end at once and not go on with i.
    for (int i = 0; i < defs.Count(); ++i)
        if (defs[i].Name() == nome) {
            defs.Delete(defs[i].Name());
            return;
        }
}
} // namespace

void EliminaQuery(dao::Database &db, const QString &nome) { eliminaPrimo(db.QueryDefs(), nome); }
void EliminaTabella(dao::Database &db, const QString &nome) { eliminaPrimo(db.TableDefs(), nome); }

bool EsisteTabella(dao::Database &db, const QString &nome)
{
    const QString cercato = nome.trimmed();
    dao::TableDefs t = db.TableDefs();
    for (int i = 0; i < t.Count(); ++i)
        if (t[i].Name().trimmed() == cercato)
            return true;
    return false;
}

void CaricaUtenti(QWidget *lista)
{
    // The fixed first entry means the list is never empty, so selecting entry 0 below is valid
    // even with no users stored.
    QStringList nomi{QStringLiteral("Supervisore")};
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(QStringLiteral("Tabella utenti"), dao::dbOpenTable);
    rs.Index(QStringLiteral("PrimaryKey"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString n = rs(QStringLiteral("UserName")).Value().toString();
        // A stored "Supervisore" is skipped because it already heads the list; it would otherwise
        // appear twice.
        if (!n.isEmpty() && n != QLatin1String("Supervisore"))
            nomi << n;
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    if (auto *cb = qobject_cast<QComboBox *>(lista)) {
        cb->clear();
        cb->addItems(nomi);
        cb->setCurrentIndex(0);
    } else if (auto *lw = qobject_cast<QListWidget *>(lista)) {
        lw->clear();
        lw->addItems(nomi);
        lw->setCurrentRow(0);
    }
}

} // namespace FunzioniComuni
