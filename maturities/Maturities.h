#pragma once
// Maturities: the windows that write, show and change the maturities of the
// documents and the bills collected through the bank.

namespace maturities {

// Registers the folder's windows by name. Called once by main() (and by the tests).
void Inizializza();

} // namespace maturities
