#pragma once
// The barcode readers with memory: the settings file "barcode.ini", the
// command string of the Uniterminal B30, the receive step both import buttons
// perform (the warehouse movement window's and the sales documents') and the
// lines of the received file "Unitermi.txt".
// The terminal itself is reached through sistema::B30XferRx (platform/system/
// terminale.h), a file-based stand-in on this platform.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class QListWidget;
class QListWidgetItem;

namespace FunzioniComuni {

// Keys of "barcode.ini".
inline const QString kIniLettorePredefinito = QStringLiteral("Lettore barcode predefinito");
inline const QString kIniComB30 = QStringLiteral("COM Uniterminal B30");
inline const QString kIniBaudB30 = QStringLiteral("BAUD Uniterminal B30");
inline const QString kIniIdB30 = QStringLiteral("ID Terminale Uniterminal B30");
inline const QString kIniComandoB30 = QStringLiteral("Stringa comando Uniterminal B30");
// Our own: the stand-in's drop file (default: "B30deposito.txt" in the
// program folder).
inline const QString kIniDepositoB30 = QStringLiteral("File deposito Uniterminal B30");

// The program folder + "/barcode.ini", and + "/Unitermi.txt".
QString FileBarcodeIni();
QString FileUnitermi();

// The speeds of the terminal's settings window, by index 0..3.
QString BaudB30(int indice);

// The terminal identifier as "barcode.ini" and the command string keep it,
// from the text of its settings field: the whole number the text reads as
// (empty: 0), as a plain number. Digits too many for a whole number are kept
// as typed (leading zeros dropped), never written as another number; nothing
// but digits (and a minus) goes into the command.
QString IdTerminaleB30(const QString &testo);

// "p=<porta+1>,b=<baud>,i=<id>,f=unitermi.txt,path=<cartella>" (no blanks, no
// trailing "/" added). `indicePorta` 0..3 for Com 1..Com 4; `id` as
// IdTerminaleB30 gives it.
QString ComandoUniterminalB30(int indicePorta, const QString &baud, const QString &id, const QString &cartella);

// The warning for a return code of the receive call; empty for 0 and -2100
// (which ends silently).
QString MessaggioRicezione(int codice);

// The receive step: reads the default reader (only the Uniterminal B30, "0",
// goes on; any other value or none does nothing), deletes the old
// "Unitermi.txt", calls the terminal with the stored command string. True
// when the file has been received and can be read; otherwise false, after
// the beep and the warning of the return code titled `titolo`.
bool RiceviDaTerminale(const QString &titolo);

// One line of "Unitermi.txt": the code read (characters 1-30, trimmed, cut to
// 25) and the quantity (characters 48-50; blanks or no number give 0; at most
// 999).
struct RigaTerminale {
    QString codice;
    double quantita = 0;
};
RigaTerminale LeggiRigaTerminale(const QString &riga);
// The lines of the received file (Windows-1252; CR LF, CR or LF) whose code is
// not empty, in the file's order; `ok` false when the file cannot be read.
QVector<RigaTerminale> LeggiFileTerminale(const QString &percorso, bool *ok = nullptr);

// A reading of a code the article registry does not hold makes a row all
// the same ("Articolo non codificato."), named by the code as read. Its list
// item keeps that code: the save stores the row under it and seeks it in no
// registry, while the row still names it (NonCodificata). A code the registry
// held when its row was made and another station deleted since is still
// refused by the save.
void SegnaNonCodificata(QListWidgetItem &voce, const QString &codice);
// The row the item shows, whose article code is `codice`, is a reading of
// that code the registry did not hold.
bool NonCodificata(const QListWidgetItem &voce, const QString &codice);

// The rows an import adds to a window's row list, each as the window's row
// insertion adds a typed one, held back while the readings go in and put into
// the list together when they end (Chiudi, at the latest when the object
// goes): the list is laid out once, not once a reading. With no line
// selected, or the last one, the rows are appended in their order and the
// last one is selected; with another line selected each takes that line's
// place in turn, so that they stand above it in the reverse of their order,
// the last one received selected. Nothing reads the list meanwhile.
class RigheImportate {
public:
    explicit RigheImportate(QListWidget &lista);
    ~RigheImportate();
    RigheImportate(const RigheImportate &) = delete;
    RigheImportate &operator=(const RigheImportate &) = delete;
    // `selezionata`: the line the window's insertion takes as selected (-1 none).
    void Aggiungi(const QString &linea, int selezionata);
    // The row added last is a reading of `codice`, not in the registry (SegnaNonCodificata).
    void UltimaNonCodificata(const QString &codice);
    // The rows held back.
    qsizetype Trattenute() const { return righe_.size(); }
    void Chiudi();

private:
    QListWidget &lista_;
    QStringList righe_;
    QHash<qsizetype, QString> nonCodificate_;   // by the rows' places in righe_
    int posizione_ = -1;   // where they go: -1 after the last line
};

} // namespace FunzioniComuni
