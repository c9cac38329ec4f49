#pragma once
// The company options a sales document works with: the stamp-duty values of
// "Importi Fissi" and the document options of "Tabella Azienda", read into
// the window's state, with the warehouse causal the type proposes.
#include "DocumentoVendita.h"
#include <optional>

namespace DocumentiVendita {

struct OpzioniLette {
    bool importiFissi = false;             // "Importi Fissi" held its record
    bool azienda = false;                  // "Tabella Azienda" held its record
    // The causal proposed for the type (empty when stored empty or Null);
    // none for a type outside the seven or without the company record.
    std::optional<QString> causale;
};

// Reads the options of a document of type `docVe` into `stato`, a Null field
// giving its default. The values of a table without its record keep what
// `stato` held. An accompanying invoice proposes "Codice causale fatture acc"
// when it holds a code, else "Codice causale fatture"; a type outside the
// seven sets no causal, colour or free text. Database errors reach the caller.
OpzioniLette LeggiOpzioni(const QString &docVe, StatoDocumento &stato);

} // namespace DocumentiVendita
