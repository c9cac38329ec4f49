#pragma once
// The warehouse windows, registered by name for the main window's menus.
namespace warehouse {
void Inizializza();
}
