#pragma once
// The journal and the customers file of a transfer, put in place as one unit
// with the documents' marks.
//
// Both files are written whole beside their targets ("<file>~nuovo"), then a
// record of the pair ("<company database>~elaborazione") names the two files
// and the documents whose marks the run sets (those not marked before it);
// the marks are committed, and only then are the two files renamed over
// their targets and the record removed. Every step is on the disk before the
// next begins. A run stopped anywhere leaves either the previous files and
// no new marks, or the record of the pair: the next run finds it and
// finishes the pair when its marks were committed (or one file already
// renamed), and undoes it otherwise, as it does a pair that set no mark.
#include <QString>
#include <QVector>
#include <memory>

namespace sistema {
class FileNuovo;
}

namespace ElaborazioneFatture {

// A document whose mark a pair sets, as "Fatture" keys it.
struct DocumentoDellaCoppia {
    qint64 numero = 0;
    QString serie;   // trimmed
};

class CoppiaFileContabili {
public:
    CoppiaFileContabili(const QString &giornale, const QString &clienti);   // "/" or "\"
    // The work files removed, unless the pair has been recorded.
    ~CoppiaFileContabili();
    CoppiaFileContabili(const CoppiaFileContabili &) = delete;
    CoppiaFileContabili &operator=(const CoppiaFileContabili &) = delete;

    bool Apri();
    bool ScriviGiornale(const QByteArray &dati);
    bool ScriviClienti(const QByteArray &dati);
    // Both files complete beside their targets, then the record of the pair
    // with the documents whose marks go with it.
    bool Prepara(const QVector<DocumentoDellaCoppia> &documenti);
    // Once the marks are committed: both files in place, the record removed.
    // On a failure the record stays, for the next run to finish the pair.
    bool Sostituisci();
    // Before the marks are committed (or when committing failed): the work
    // files and the record removed, the previous files untouched.
    void Annulla();

    // The file a failure concerns, and the system's description of it.
    const QString &FileInErrore() const { return fileInErrore_; }
    const QString &Errore() const { return errore_; }

private:
    bool fallito(const QString &file, int errore);
    QString giornale_, clienti_;
    std::unique_ptr<sistema::FileNuovo> lavoroGiornale_, lavoroClienti_;
    bool registrata_ = false;
    QString fileInErrore_, errore_;
};

// The record of a pair: the company database's file + "~elaborazione".
QString FileRegistroCoppia();
// The file a target's complete work file is kept in until it is put in place:
// beside the file the target's name stands for (a link's target).
QString FileNuovoDi(const QString &destinazione);

// What the start of a run found of a pair left by a stopped run.
struct Ripresa {
    enum Esito { Nessuna, Completata, Annullata, Fallita } esito = Nessuna;
    QString giornale, clienti;   // the pair's files
    QString fileInErrore, errore;
};
// Finishes or undoes the pair whose record a stopped run left (see above).
// The marks are read from "Fatture"; database errors reach the caller.
Ripresa RiprendiCoppia();

} // namespace ElaborazioneFatture
