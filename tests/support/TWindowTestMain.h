#pragma once

#include "TApplicationTitle.h"

#include <QApplication>
#include <QTest>

// Runs a QtTest class the way the program starts: offscreen unless a
// platform is asked for, and titled after the executable's name.
#define TULVO_WINDOW_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication application(argc, argv);                                                      \
        QApplication::setApplicationName(                                                          \
            TApplicationTitle::FromExecutablePath(QApplication::applicationFilePath()));           \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
