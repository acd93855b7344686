// Support for tests that run many random cases: one seed per test program,
// printed so that a failing run can be repeated (ZN_TEST_SEED=<seed>), and the
// text of the case that is running: if the case faults (a touched guard
// page, a misaligned aligned store), the text is written out and the program
// ends at once with the exception code as its exit code.
#pragma once

#include <cstdint>
#include <string>

namespace zntest {

// The seed of this test's random cases, printed once per test.
uint32_t TestSeed();

// While alive, names the running case to the crash report; a case inside
// another names both, and the outer one is named again when it ends.
class CurrentCase {
public:
    explicit CurrentCase(const std::string& description);
    ~CurrentCase();
    CurrentCase(const CurrentCase&) = delete;
    CurrentCase& operator=(const CurrentCase&) = delete;

    const std::string& description() const { return description_; }

private:
    std::string description_;
    std::string outer_;
};

}  // namespace zntest
