// KestroNova: the main window loads (the start-up road) and the program runs
// until it is closed.
#include "Articoli.h"
#include "Contesto.h"
#include "Diba.h"
#include "Documenti.h"
#include "Magazzino.h"
#include "FunzioniComuniAzienda.h"
#include "Maturities.h"
#include "Printing.h"
#include "Programma.h"
#include "Registri.h"
#include "SalesRuns.h"
#include "Shell.h"
#include "frmKestro.h"
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    ApplicazioneKestroNova app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KestroNova"));
    shell::CaricaTraduzioniQt();
    // Where the program must end at once (a failed start-up, a refused login),
    // the database is closed and the process leaves without unwinding the
    // windows that are still on the screen.
    FunzioniComuni::ImpostaFineProgramma([] {
        auto &c = FunzioniComuni::Contesto();
        c.DbAzienda.Close();
        c.WsAzienda.Close();
        std::fflush(nullptr);
        _exit(0);
    });
    shell::Inizializza();
    printing::Inizializza();
    registries::Inizializza();
    articles::Inizializza();
    documents::Inizializza();
    salesruns::Inizializza();
    maturities::Inizializza();
    warehouse::Inizializza();
    bom::Inizializza();
    frmKestro w;
    w.Form_Load();
    return app.exec();
}
