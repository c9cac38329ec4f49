#pragma once
// The articles and price lists: the article registry with its prices, the
// price-list registry, the price picker, the prices of an article by list,
// the additional codes, the product lines and the merchandise groups.
namespace articles {

// Registers the windows of the subsystem by name (the "&Magazzino" items and F5).
void Inizializza();

} // namespace articles
