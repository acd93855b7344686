// Entry point of every test program: runs a child scenario when started as a
// child (see child_process.h), otherwise the tests.
#include <gtest/gtest.h>

#include "tests/support/child_process.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    if (zntest::RunChildScenarioFromCommandLine(&exitCode)) return exitCode;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
