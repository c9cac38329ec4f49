// The print tests run windows: they need an application object, on the
// offscreen platform when no other is named; the program's own, so that an
// error that escapes a handler is shown as the program shows it.
#include "app/Programma.h"
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ApplicazioneKestroNova app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
