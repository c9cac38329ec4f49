#pragma once
// The one class of the bank-code server: the filter window (when asked),
// then the search window, and the line of the branch confirmed.
#include "common/clsFiliax.h"

class FiliaxServer : public clsFiliax {
public:
    QString Filiax(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArch, bool ConFiltri) override;
};
