#pragma once
// The sales documents: the document window and what it opens.

namespace documents {

// Registers the windows of the sales documents (forms::RegistraFinestra),
// and what fills the record of the exemption flags of the documents of a
// company file the realignment gives it to. Called once by main() and by the
// tests.
void Inizializza();

} // namespace documents
