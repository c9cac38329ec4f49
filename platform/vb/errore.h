#pragma once
// A runtime error: the number and the description that the language's error
// object carries, so that a handler tests the number. The engine layer raises
// the same kind with its own numbers (dao::DaoError is this type).
#include <QString>
#include <stdexcept>

namespace vb {

enum NumeroErroreRuntime {
    errOverflow = 6,
    errDivisionePerZero = 11,
    errTipoNonCorrispondente = 13,
};

class Errore : public std::runtime_error {
public:
    Errore(int number, const QString &description);
    int Number() const { return number_; }
    const QString &Description() const { return description_; }
private:
    int number_;
    QString description_;
};

// The runtime's own errors, with their descriptions ("Overflow", ...).
[[noreturn]] void SollevaErrore(int number);

} // namespace vb
