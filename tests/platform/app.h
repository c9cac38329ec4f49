#pragma once
// The application object the tests of the windows layer need.
#include <QApplication>

inline void assicuraApplicazione()
{
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_platform";
        static char *argv[] = {name, nullptr};
        // Never destroyed: the input devices the key and mouse simulation
        // creates must not outlive it at exit.
        new QApplication(argc, argv);
    }
}
