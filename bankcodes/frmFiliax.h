#pragma once
// The search window of the bank-code server: the banks on the left (by name
// or by ABI code, from the start text, only those with a branch in the
// filter's city), the current bank's branches on the right; OK builds the
// result line from the two current rows.
#include "FinestraFiliax.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmFiliax : public FinestraFiliax {
public:
    frmFiliax();

    QLabel *Label1, *lblSportelli, *lblMessaggi;
    QTableWidget *grdBanche, *grdAgenzie;
    QCheckBox *chkPerDesBanca, *chkPerCittà;
    QPushButton *cmdOk;

    // Set before the window is shown.
    void setStringaIniziale(const QString &testo);
    void setFiltroCittà(const QString &citta);
    // The result line after OK, empty otherwise.
    QString StringaFinale;

    bool CaricaBanche(const QString &prefissoCodice, const QString &prefissoNome);
    bool CaricaAgenzie(const QString &abi);
    bool IsIntoCity(const QString &abi, const QString &citta);
    void cmdOk_Click();

protected:
    void Form_Load() override;

private:
    void svuotaGriglie();
    void cambioRigaBanca();
    void impostaColonneBanche();
    // The grids as wide as their columns, the window centred again when it grows.
    void adattaAlleColonne();
    // The grid's blank last row, left by the load when it added rows, goes.
    static void togliRigaVuota(QTableWidget *g, int aggiunte);
    static void aggiungi(QTableWidget *g, const QStringList &celle);

    QString prefissoCodice_, prefissoNome_, filtroCittà_;
};
