#pragma once
// The sales documents: the document window and what it opens.

namespace documents {

// Registers the windows of the sales documents (forms::RegistraFinestra).
// Called once by main() and by the tests.
void Inizializza();

} // namespace documents
