#pragma once
// F4 on the number of an order or commitment to evade or correct: the
// document list (F4DocVe) of that kind, called with an empty text while the
// field shows `segnaposto`; the answer's characters 1-6 are the number (a
// number of six digits fills them) and its character 7 the series.
#include <QString>
#include <optional>

class QLineEdit;

namespace warehouse {

struct DocumentoScelto {
    QString numero;    // trimmed; empty when the list was confirmed on no row
    QString serie;
};
// Nothing when the lookup failed ("Errore non gestito, codice: " and the
// number, titled `titolo`), or when the list was closed without a choice
// (the field then shows what it showed before); the field keeps its length
// limit either way.
std::optional<DocumentoScelto> ScegliDocumento(QLineEdit &campo, const QString &tipoDocumento, const QString &titolo,
                                              const QString &segnaposto = {});

} // namespace warehouse
