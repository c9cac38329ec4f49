#pragma once
// The filter window of the bank-code server: an ABI code or a bank's name,
// and a city (checked against the archive when left; a city not there opens
// the city list).
#include "dao.h"
#include "forms.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmFiltroFiliax : public forms::Form {
public:
    frmFiltroFiliax();

    QLineEdit *txtCodice, *txtCittà;
    QPushButton *cmdOk;
    QLabel *lblMessaggi;

    void setFiltroIniziale(const QString &testo);
    QString NomeDB;
    // Empty until OK.
    QString FiltroFin, FiltroCittà;

    bool FoundCity(const QString &citta);
    bool ApriArchivi();
    void SbloccaDB();
    void cmdOk_Click();

protected:
    void Form_Load() override;

private:
    dao::Database db_;
    bool aperto_ = false;
};
