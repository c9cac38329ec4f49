#pragma once
// The import of a supplier's article file (METEL, REMA, Ferlix) into the
// article registry and one price list: the readers that turn the file's
// lines into records or rejected lines, the run that writes them in one
// transaction (or, in a trial run, does the same and rolls it back), its
// counters, the end message and the print of the rejected lines.
#include "FunzioniComuniFile.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace articles {

enum class FormatoImport { Metel, Rema, Ferlix };

// How the lines of a file are read.
struct Lettore {
    FormatoImport formato = FormatoImport::Metel;
    QString codiceDavanti = {};   // the suffix (METEL, REMA) or prefix (Ferlix) put in front of the code
    int separatore = 124;         // Ferlix: the field separator's Windows-1252 code
};

// One record of the file.
struct RecordImport {
    QString codice;               // trimmed, upper-cased, then at most 13 characters
    QString descrizione;          // at most 30
    QString descrizione2;         // REMA and Ferlix
    double prezzo = 0;
    QString codiceFornitore;      // REMA: the supplier's own code, whole
    QString classificazione1, classificazione2, note;   // Ferlix
};

// What one line gives: nothing (the header, a blank line), a record, or the
// reason it cannot be imported with the columns (or field) that gave it and
// what they hold.
struct RigaLetta {
    enum Esito { Saltata, Letta, Scartata } esito = Saltata;
    RecordImport record = {};
    QString motivo = {};
    QString colonne = {};         // "105-113", "campo 13"; empty when the whole line is the reason
    QString contenuto = {};       // the text of those columns, trimmed
};

// The reasons a line is rejected.
namespace Motivi {
inline constexpr char kCodiceMancante[] = "Codice articolo mancante";
inline constexpr char kCodiceConApice[] = "Codice articolo con apice";
inline constexpr char kCodiceNonDigitabile[] = "Codice articolo con caratteri non validi";
inline constexpr char kCodiceOltre13[] = "Codice articolo oltre 13 caratteri";
inline constexpr char kPrezzoNonNumerico[] = "Prezzo non numerico";
inline constexpr char kMenoDi17Campi[] = "Meno di 17 campi";
} // namespace Motivi

// The lines of a Windows-1252 file, whatever their ends (FunzioniComuniFile.h).
using FunzioniComuni::RigheFile;
// The characters `da`..`a` (from 1, both included) of a line, as many as it holds.
QString Colonne(const QString &riga, int da, int a);
// Line `numero` (from 1) of a file of the reader's format.
RigaLetta LeggiRiga(const Lettore &lettore, const QString &riga, int numero);
// The Ferlix status text of field 17 (an unknown status: the field itself).
QString StatoFerlix(const QString &campo);

struct RigaScartata {
    int numero = 0;               // the line of the file, from 1
    QString motivo;
    QString testo;                // the line as read
    QString colonne = {};         // where the reason lies, and what is there (RigaLetta)
    QString contenuto = {};
};

// A run: the file, its reader and the choices of the window.
struct Importazione {
    QString file;
    Lettore lettore;
    QString listino, descrizioneListino;
    bool sovrascriviPrezzi = false, sovrascriviArticoli = false;
    bool prova = true;            // everything done, then rolled back
    QString fornitore, ragioneSocialeFornitore;
    QString codiceIva, descrizioneIva, unitaMisura, scaglione;
    bool inventario = false;
};

struct EsitoImport {
    int nuoviArticoli = 0, nuoviPrezzi = 0, prezziAggiornati = 0;
    QVector<RigaScartata> scartate;
};

// Told of every line read: its number and its text.
using AvanzamentoImport = std::function<void(int numero, const QString &riga)>;

// Reads the file and writes every record in one transaction of the company
// workspace: committed at the end of a real run, rolled back at the end of a
// trial run; any error rolls everything back and reaches the caller
// (dao::DaoError; a file that cannot be read is error 53).
EsitoImport Importa(const Importazione &importazione, const AvanzamentoImport &avanzamento = {});

// The end message: one line for each counter above 0 and for the rejected
// lines, or "Nessuna operazione effettuabile.".
QString MessaggioFine(const EsitoImport &esito, bool prova);
inline constexpr char kTitoloFine[] = "Import prezzi di listino";
inline constexpr char kImportAnnullato[] = "Import annullato: archivi invariati.";
inline constexpr char kStampareScartati[] = "Stampare l'elenco dei record scartati?";

// The rejected lines printed in the report frame (" RECORD SCARTATI") to
// the destination the user chooses, each with its reason, the columns that
// gave it and what they hold, then the line; false when nothing was delivered.
bool StampaScartati(const QVector<RigaScartata> &scartate, const QString &titolo);

} // namespace articles
