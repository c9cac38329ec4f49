#pragma once
// The printing subsystem's windows, registered by name for the main window's menu.
namespace printing {

// Registers "frmStampeParametriche" (the designer of the user-defined layouts).
void Inizializza();

} // namespace printing
