#pragma once
// The bank-code server Filiax as its callers see it: the interface of its one
// class clsFiliax, shared by the program and the server library. Created
// through the server layer:
//     com::CreateObject<clsFiliax>("Filiax", "clsFiliax")
// A missing server library throws dao::DaoError 429.
#include <QString>

class clsFiliax {
public:
    virtual ~clsFiliax() = default;
    // Searches the Italian bank and branch codes of the database `NomeDBase`
    // (a banche.mdb) from `StringaIn` (the first digits of an ABI code, or
    // the first letters of a bank's name); with `ConFiltri` the filter window
    // (start text and city) comes first. Returns the branch confirmed with
    // OK as one line, "ABI CD/CAB CD bank/branch- address-city postcode
    // (province)" without the blanks inside the codes, or the empty text.
    // `TipoArch` is not used. Never throws.
    virtual QString Filiax(const QString &StringaIn, const QString &NomeDBase, const QString &TipoArch, bool ConFiltri) = 0;
};
