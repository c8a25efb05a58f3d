// SPDX-License-Identifier: MIT
#pragma once

// The test classes of a program that holds several Qt Test classes (ui_tests, app_tests): each
// test file registers its class under the class's name, and the program's first argument picks
// the one class to run (qt_test_classes_main.cpp).
#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include <type_traits>

// Runs one test class: makes its application, then its object, and runs its tests with the
// arguments given (argv[0] the program, then Qt Test's own). Returns Qt Test's exit status.
using QtTestRun = int (*)(int argc, char *argv[]);

// Registers a test class under `name`; called before main, by the registrations below.
struct QtTestRegistration {
    QtTestRegistration(const char *name, QtTestRun run);
};

// What QTEST_MAIN and QTEST_GUILESS_MAIN do for a program of one class: the application, then
// the test object. (Qt's macros also call a class's static initMain first; no class here has
// one, and the call is Qt's private API.)
template <typename Application, typename Test>
int RunQtTest(int argc, char *argv[]) {
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
#ifdef QT_KEYPAD_NAVIGATION
    if constexpr (std::is_same_v<Application, QApplication>) {
        QApplication::setNavigationMode(Qt::NavigationModeNone);
    }
#endif
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// In place of QTEST_MAIN: the class runs in a QApplication.
#define HOOPWEND_QT_TEST(Test) \
    static const QtTestRegistration hoopwend_qt_test_##Test(#Test, &RunQtTest<QApplication, Test>)
// In place of QTEST_GUILESS_MAIN: the class runs in a QCoreApplication.
#define HOOPWEND_QT_GUILESS_TEST(Test)                             \
    static const QtTestRegistration hoopwend_qt_test_##Test(#Test, \
                                                            &RunQtTest<QCoreApplication, Test>)
// For a class that makes its application itself, with `run`.
#define HOOPWEND_QT_TEST_RUN(Test, run) \
    static const QtTestRegistration hoopwend_qt_test_##Test(#Test, run)
