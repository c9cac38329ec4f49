/*
 * Turns the engine's error numbers into Italian descriptions and throws them as DaoError. A number
 * is looked up in a fixed table of templates, the arguments fill the template's "|" marks in
 * order, and the finished text travels in the exception beside the number. Lock errors take a path
 * of their own, because their wording depends on whether the holding station is known. The two
 * predicates at the end sort failures: one tests a system error number, the other recognises an
 * exception by the text built here.
 */
#include "daoerror.h"
#include <QHash>
#include <cerrno>
#include <sqlcipher/sqlite3.h>

namespace dao {

namespace {
// Built on the first call and kept for the life of the process. The values are pointers to string
// literals, so looking one up copies no text and the pointer stays valid.
const QHash<int, const char *> &messages()
{
    // Each number may appear once, since the hash keeps one text per key; the order of the entries
    // does not matter. The count and order of the "|" marks are a contract with the callers'
    // argument lists.
    static const QHash<int, const char *> m = {
        {3000, "Errore riservato (|)."},
        {3010, "La tabella '|' esiste già."},
        {3012, "L'oggetto '|' esiste già."},
        {3015, "'|' non è un indice in questa tabella."},
        {3019, "Operazione non valida senza un indice corrente."},
        {3020, "Update o CancelUpdate senza AddNew o Edit."},
        {3021, "Nessun record corrente."},
        {3022, "Le modifiche richieste alla tabella non sono state apportate perché creerebbero valori duplicati "
               "nell'indice, nella chiave primaria o nella relazione. Modificare i dati nel campo o nei campi che "
               "contengono dati duplicati, rimuovere l'indice o ridefinirlo per consentire voci duplicate e riprovare."},
        {3024, "Impossibile trovare il file '|'."},
        {3026, "Spazio su disco insufficiente."},
        {3027, "Impossibile aggiornare. Database o oggetto di sola lettura."},
        {3031, "Password non valida."},
        {3033, "Non si dispone delle autorizzazioni necessarie per utilizzare l'oggetto '|'."},
        {3034, "Si è tentato di eseguire un'operazione CommitTrans o Rollback senza aver prima eseguito BeginTrans."},
        {3044, "'|' non è un percorso valido. Verificare che il nome del percorso sia stato digitato correttamente e "
               "che si sia connessi al server in cui risiede il file."},
        {3045, "Impossibile utilizzare '|'; file già in uso."},
        {3049, "Impossibile aprire il database '|'. Potrebbe non essere un database riconosciuto dall'applicazione "
               "o il file potrebbe essere danneggiato."},
        {3061, "Parametri insufficienti. Previsto |."},
        {3065, "Impossibile eseguire una query di selezione."},
        {3075, "Errore di sintassi nell'espressione '|'."},
        {3078, "Impossibile trovare la tabella o la query di input '|'. Verificare che esista e che il nome sia "
               "stato digitato correttamente."},
        {3163, "Il campo è troppo piccolo per accettare la quantità di dati che si è tentato di aggiungere. "
               "Provare a inserire o incollare una quantità inferiore di dati."},
        {3167, "Il record è stato eliminato."},
        {3204, "Database già esistente."},
        {3211, "Impossibile bloccare la tabella '|'; è attualmente in uso da un altro utente o processo."},
        {3219, "Operazione non valida."},
        {3251, "Operazione non supportata per questo tipo di oggetto."},
        {3260, "Impossibile aggiornare. Attualmente bloccato dall'utente '|'."},
        {3261, "Tabella '|' bloccata in modo esclusivo dall'utente '|'."},
        {3264, "Nessun campo definito. Impossibile aggiungere l'oggetto TableDef o Index."},
        {3265, "Elemento non trovato in questo insieme: '|'."},
        {3280, "Impossibile eliminare un campo che fa parte di un indice o è necessario al sistema."},
        {3314, "Il campo '|' non può contenere un valore Null poiché la proprietà Required per questo campo è "
               "impostata a True. Immettere un valore nel campo."},
        {3315, "Il campo '|' non può essere una stringa di lunghezza zero."},
        {3343, "Formato di database '|' non riconosciuto."},
        {3346, "Il numero dei valori della query e quello dei campi di destinazione non coincidono."},
        {3356, "Il database '|' è già aperto in modo esclusivo da un altro utente."},
        {3360, "Query troppo complessa: troppi livelli di parentesi, funzioni o sottoquery annidate."},
        {3191, "Impossibile definire il campo più di una volta."},
        {3159, "Segnalibro non valido."},
        {3420, "Oggetto non valido o non più impostato."},
        {3426, "Operazione annullata da un'operazione associata."},
        {3421, "Errore di conversione del tipo di dati."},
        {3464, "Tipo di dati non corrispondente nell'espressione criterio."},
    };
    return m;
}
} // namespace

// Arguments are used strictly by position: 3261 with {"Clienti", "PC2"} gives "Tabella 'Clienti'
// bloccata in modo esclusivo dall'utente 'PC2'." Arguments beyond the last mark are ignored.
QString errorDescription(int number, const QStringList &args)
{
    const char *m = messages().value(number, "Errore riservato (|).");
    // Decoded before the loop, so that an accented letter, two bytes in UTF-8, is copied as one
    // character.
    QString text = QString::fromUtf8(m);
    QString out;
    int next = 0;
    // Only the template is scanned, so a "|" inside an argument is kept as it is. With no argument
    // left a mark becomes empty, except that 3000 shows its own number.
    for (QChar c : text) {
        if (c == QLatin1Char('|'))
            out += next < args.size() ? args[next++] : (number == 3000 ? QString::number(number) : QString());
        else
            out += c;
    }
    return out;
}

void raise(int number, const QStringList &args) { throw DaoError(number, errorDescription(number, args)); }

void raiseLocked(int number, const QString &table, const QString &holder)
{
    // The list follows the marks of each template: 3261 names the table and then the holder, 3260
    // the holder alone. raise does not return, so the lines below run only when the holder is
    // empty.
    if (!holder.isEmpty())
        raise(number, number == errTableLocked ? QStringList{table, holder} : QStringList{holder});
    // The listed templates would read "dall'utente ''" without a name, so these texts are written
    // out here. The number stays the same for handlers that test it.
    if (number == errTableLocked)
        throw DaoError(number, QStringLiteral("Tabella '%1' bloccata in modo esclusivo da un'altra stazione.").arg(table));
    throw DaoError(number, QStringLiteral("Impossibile aggiornare. Attualmente bloccato da un'altra stazione."));
}

// Works on the value passed in and does not read errno itself, so the caller must take errno
// before another call changes it.
bool isDiskFull(int systemError) { return systemError == ENOSPC || systemError == EDQUOT; }

bool isDiskIoError(const DaoError &e)
{
    // The number alone is not enough, since 3000 is also the reserved error for other causes. The
    // expected text is rebuilt through the same template, "Errore riservato (disk I/O error).",
    // and must match exactly: extra context in the argument makes this false.
    return e.Number() == 3000 && e.Description() == errorDescription(3000, {QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR))});
}

} // namespace dao
