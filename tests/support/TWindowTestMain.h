#pragma once

#include "TApplicationTitle.h"
#include "TToolkitTexts.h"

#include <QApplication>
#include <QTest>

// Runs a QtTest class the way the program starts: offscreen unless a
// platform is asked for, titled after the executable's name, with the
// toolkit's texts in Russian.
#define TULVO_WINDOW_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication application(argc, argv);                                                      \
        QApplication::setApplicationName(                                                          \
            TApplicationTitle::FromExecutablePath(TApplicationTitle::ExecutablePath()));           \
        TToolkitTexts::InstallRussian(application, TToolkitTexts::Directory());                    \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
