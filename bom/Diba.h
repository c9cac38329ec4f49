#pragma once

namespace bom {

// Registers the windows of the bills of materials and production.
void Inizializza();

} // namespace bom
