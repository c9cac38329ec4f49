#pragma once
// The print of the additional codes, of every article or of a range of
// articles (both ends included).
#include "Listato.h"
#include "forms.h"

class QLineEdit;
class QPushButton;

class frmStampaCodAgg : public forms::Form {
public:
    frmStampaCodAgg();

    QLineEdit *txtDaCodiceArticolo, *txtACodiceArticolo, *txtDaDescrizioneArticolo, *txtADescrizioneArticolo;
    QPushButton *cmdStampa, *cmdEsci;

    // The listing of the codes of the articles from `da` to `a` (empty: no bound).
    static registries::Listato ListatoCodici(const QString &da, const QString &a);
    void cmdStampa_Click();

protected:
    void Form_Load() override;

private:
    void esci(QLineEdit *codice, QLineEdit *descrizione, bool da);
};
