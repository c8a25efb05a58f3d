// SPDX-License-Identifier: MIT
#pragma once

// The test classes of ui_tests, one program for all the Qt Test classes of the window layer:
// each test file registers its class under the class's name, and the program's first argument
// picks the one class to run (ui_tests_main.cpp).
#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include <type_traits>

// Runs one test class: makes its application, then its object, and runs its tests with the
// arguments given (argv[0] the program, then Qt Test's own). Returns Qt Test's exit status.
using UiTestRun = int (*)(int argc, char *argv[]);

// Registers a test class under `name`; called before main, by the registrations below.
struct UiTestRegistration {
    UiTestRegistration(const char *name, UiTestRun run);
};

// What QTEST_MAIN and QTEST_GUILESS_MAIN do for a program of one class: the class's initMain
// if it has one, then the application, then the test object.
template <typename Application, typename Test>
int RunUiTest(int argc, char *argv[]) {
    QTest::Internal::callInitMain<Test>();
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
#define HOOPWEND_UI_TEST(Test) \
    static const UiTestRegistration hoopwend_ui_test_##Test(#Test, &RunUiTest<QApplication, Test>)
// In place of QTEST_GUILESS_MAIN: the class runs in a QCoreApplication.
#define HOOPWEND_UI_GUILESS_TEST(Test)                             \
    static const UiTestRegistration hoopwend_ui_test_##Test(#Test, \
                                                            &RunUiTest<QCoreApplication, Test>)
// For a class that makes its application itself, with `run`.
#define HOOPWEND_UI_TEST_RUN(Test, run) \
    static const UiTestRegistration hoopwend_ui_test_##Test(#Test, run)
