#pragma once
// "Graduatoria Clienti": the customers ranked by the turnover of a year or of
// one of its months, the first 20 charted, every customer kept in the table
// "Graduatoria Clienti".
#include "FinestraFatturato.h"

class frmGraduatoriaClienti : public FinestraFatturato {
public:
    frmGraduatoriaClienti();

    QComboBox *cmbMese;
    // The month chosen, 1 to 12; 0 for "Tutti".
    int Mese() const;

    void ElaboraGraduatoria();
    PaginaGrafico Pagina() const override;

protected:
    void Form_Load() override;
    void Elabora() override { ElaboraGraduatoria(); }
};
