#pragma once
// The list of the archive's cities, each once, from the text typed on.
#include "FinestraFiliax.h"

class QListWidget;
class QPushButton;

class frmRicercaCittà : public FinestraFiliax {
public:
    frmRicercaCittà();

    QListWidget *lstRicerca;
    QPushButton *cmdOk, *cmdCancel;

    void setStringaIniziale(const QString &testo) { stringaIniziale_ = testo.trimmed(); }
    QString TipoArchivio;
    // The chosen city; empty until OK.
    QString StringaFinale;

    bool CaricaDati();

protected:
    void Form_Load() override;

private:
    void conferma();

    QString stringaIniziale_;
};

// Opens the city list and gives the city chosen, or the empty text.
class clsRiceCity {
public:
    QString F4Città(const QString &StringaIniziale, const QString &NomeDB, const QString &TipoArchivio);
};
