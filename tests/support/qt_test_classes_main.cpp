// SPDX-License-Identifier: MIT
// The main of a program of several Qt Test classes (qt_test_classes.h): `PROGRAM <TestClass>
// [Qt Test arguments...]` runs the one test class named, in the application it needs, with the
// remaining arguments (a test function, a function and data row such as
// "topLevelStateHoldsThroughAStorm:seed 1", Qt Test's options).
#include <cstdio>
#include <cstring>
#include <vector>

#include "qt_test_classes.h"

namespace {

struct QtTestClass {
    const char *name;
    QtTestRun run;
};

// Filled before main by the test files' registrations, which may run before any other
// initialisation of this file: hence a function's static, made on first use.
std::vector<QtTestClass> &Classes() {
    static std::vector<QtTestClass> classes;
    return classes;
}

void PrintClasses() {
    std::fputs("The test classes:\n", stderr);
    for (const QtTestClass &test : Classes()) std::fprintf(stderr, "    %s\n", test.name);
}

}  // namespace

QtTestRegistration::QtTestRegistration(const char *name, QtTestRun run) {
    Classes().push_back({name, run});
}

int main(int argc, char *argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s TestClass [Qt Test arguments...]\n", argv[0]);
        PrintClasses();
        return 2;
    }
    for (const QtTestClass &test : Classes()) {
        if (std::strcmp(test.name, argv[1]) != 0) continue;
        // The class's own arguments, as its program of one class would have had them: the
        // program's name, then what follows the class's name (argv[argc] stays null).
        std::vector<char *> arguments{argv[0]};
        arguments.insert(arguments.end(), argv + 2, argv + argc + 1);
        return test.run(argc - 1, arguments.data());
    }
    std::fprintf(stderr, "%s: no test class named %s\n", argv[0], argv[1]);
    PrintClasses();
    return 2;
}
