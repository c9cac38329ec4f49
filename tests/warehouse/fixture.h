#pragma once
// What the warehouse window tests share: the registry tests' company, main
// window, lookup server, printer and helpers, with the warehouse windows
// registered.
#include "Magazzino.h"
#include "registries/fixture.h"

class MagazzinoTest : public RegistriTest {
protected:
    MagazzinoTest()
    {
        warehouse::Inizializza();
        // The main window enables the items of the windows registered when it is made.
        delete principale;
        principale = new frmKestro;
        principale->show();
        auto &c = FunzioniComuni::Contesto();
        c.DecimaliPrezzi = 3;
        c.DecimaliQuantita = 3;
        c.NomeInstallazione = QStringLiteral("ROSSI FORNITURE SRL");
        c.PartitaIvaInstallazione = QStringLiteral("01234567890");
    }
};
