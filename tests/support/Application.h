#pragma once
// The application object the tests of windows need, created once per test
// program and never destroyed: the input devices that the key and mouse
// simulation creates must not outlive it at exit.
#include <QApplication>

inline void assicuraApplicazione()
{
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "kestronova_test";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}
