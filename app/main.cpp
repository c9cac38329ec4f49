// KestroNova: the main window loads (the start-up road) and the program runs
// until it is closed.
#include "Shell.h"
#include "frmKestro.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KestroNova"));
    shell::Inizializza();
    frmKestro w;
    w.Form_Load();
    return app.exec();
}
