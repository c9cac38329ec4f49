#pragma once
// The registries and code tables: their windows registered by name, so that
// the main window's menu items and the F5 of the code fields that refer to
// them open them.
namespace registries {

// Called once by main() (and by the tests).
void Inizializza();

} // namespace registries
