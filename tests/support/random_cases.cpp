#include "tests/support/random_cases.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win32.h"

namespace zntest {
namespace {

std::string& RunningCase() {
    static std::string text;
    return text;
}

// A fault inside a case is the case's failure: name the case and end the
// program at once, rather than wait for a debugger to take over.
LONG CALLBACK ReportFault(EXCEPTION_POINTERS* info) {
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    if ((code & 0xC0000000) == 0xC0000000 && !RunningCase().empty()) {
        std::fprintf(stderr, "Exception 0x%08lx in %s\n", static_cast<unsigned long>(code),
                     RunningCase().c_str());
        std::fflush(stderr);
        std::fflush(stdout);
        TerminateProcess(GetCurrentProcess(), code);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

uint32_t TestSeed() {
    static const uint32_t seed = [] {
        if (const char* text = std::getenv("ZN_TEST_SEED")) {
            return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
        }
        return static_cast<uint32_t>(GetTickCount64() * 2654435761u ^ GetCurrentProcessId());
    }();
    std::printf("Random cases from seed %u (set ZN_TEST_SEED=%u to repeat them)\n", seed, seed);
    return seed;
}

CurrentCase::CurrentCase(const std::string& description) : description_(description), outer_(RunningCase()) {
    static const bool installed = AddVectoredExceptionHandler(1, ReportFault) != nullptr;
    (void)installed;
    RunningCase() = outer_.empty() ? description : outer_ + ": " + description;
}

CurrentCase::~CurrentCase() { RunningCase() = outer_; }

}  // namespace zntest
