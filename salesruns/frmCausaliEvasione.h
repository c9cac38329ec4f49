#pragma once
// The evasion causals: for each warehouse causal of supplier orders and
// customer commitments, the four warehouse causals used when they are evaded
// (the movement that lowers the ordered quantity, the load, the transport
// document and the invoice made from commitments). Table "Causali Evasione";
// the descriptions are read from "Causali di Magazzino" and never stored.
#include "FinestraRegistro.h"
#include <array>

class QLabel;
class QLineEdit;

class frmCausaliEvasione : public registries::FinestraRegistro {
public:
    frmCausaliEvasione();

    QLineEdit *txtCodice, *txtDescrizione;
    std::array<QLineEdit *, 4> txtCodCau{}, txtDesCau{};
    std::array<QLabel *, 4> lblCau{};

protected:
    void dopoCaricamento() override;
    void dopoAzzeramento() override;

private:
    // The descriptions of the order causal and of the four causals.
    void mostraDescrizioni();
    void codiceCausale_LostFocus(int i);
};
