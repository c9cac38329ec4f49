#pragma once
// Errors of the print engine and of the print services: an exception with
// the system's error number, so that a report's handler can tell the user's
// cancel (32755, silent) from a printer error.
#include <QString>
#include <stdexcept>

namespace printing {

enum NumeroErrore {
    errFileNonTrovato = 53,
    errAccessoFile = 75,
    errFontNonSupportato = 380,
    errStampante = 482,
    errAnnullatoDallUtente = 32755,     // a print dialog or page check refused by the user
};

class ErroreStampa : public std::runtime_error {
public:
    ErroreStampa(int number, const QString &description);
    int Number() const { return number_; }
    const QString &Description() const { return description_; }
    bool AnnullatoDallUtente() const { return number_ == errAnnullatoDallUtente; }

private:
    int number_;
    QString description_;
};

[[noreturn]] void SollevaErrore(int number, const QString &description = {});

} // namespace printing
