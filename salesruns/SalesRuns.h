#pragma once
// Sales follow-up: the windows of the work done on the sales documents after
// they are issued.

namespace salesruns {

// Registers the folder's windows by name. Called once by main() (and by the tests).
void Inizializza();

} // namespace salesruns
