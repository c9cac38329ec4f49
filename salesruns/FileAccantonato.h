#pragma once
// A file written aside and put in place of the previous one only when it is
// complete: the work file is made beside the target; putting it in place
// keeps the previous file until the change is confirmed, so that it can be
// given back.
#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

class FileAccantonato {
public:
    explicit FileAccantonato(const QString &percorso);   // "/" or "\"
    ~FileAccantonato();                                  // removes the work file when not put in place

    bool Apri();
    bool Scrivi(const QByteArray &dati);
    bool Chiudi();
    // The work file in place of the target; the previous file set aside.
    bool Sostituisci();
    // The previous file back (none: the target removed), after Sostituisci.
    // A previous file that cannot be put back stays beside the target.
    void Ripristina();
    // The previous file dropped.
    void Conferma();

    const QString &Percorso() const { return percorso_; }
    // The system's description of the last failure.
    const QString &Errore() const { return errore_; }

private:
    bool fallito(const QString &errore);
    QString percorso_;
    QTemporaryFile lavoro_;
    QString precedente_;          // the previous file set aside, or empty
    bool sostituito_ = false;
    QString errore_;
};
