// Down-scaling to a destination Width near the top of the int range, over
// buffers far too small for it: the operation must walk the caller's lines
// in order until it runs into a guard page, writing nothing anywhere else
// (a line size that wrapped once made the staging copy overwrite the
// stack). Each run faults, so it runs in a child process of its own, which
// reports through its exit code where the fault struck.
#include <gtest/gtest.h>

#include "platform/win32.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/media/transform/transform_harness.h"
#include "tests/support/child_process.h"
#include "tests/support/guarded_buffer.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;

enum Outcome : int {
    kReturned = 70,
    kStoppedAtABuffer = 71,  // a fault in a buffer or its guard pages
    kFaultedElsewhere = 72,
    kOtherException = 73,
};

struct ScaleOperation {
    const char* name;
    void (MxTransform::*scale)(const MxPlaneDescr&, const MxPlaneDescr&);
};

const ScaleOperation kScales[] = {
    {"Scale2Uyvy8", &MxTransform::Scale2Uyvy8},   {"Scale4Uyvy8", &MxTransform::Scale4Uyvy8},
    {"Scale2Uyvy10", &MxTransform::Scale2Uyvy10}, {"Scale4Uyvy10", &MxTransform::Scale4Uyvy10},
    {"Scale2Uyvy16", &MxTransform::Scale2Uyvy16}, {"Scale4Uyvy16", &MxTransform::Scale4Uyvy16},
};

// A source large enough to run far past the stack if it were copied there,
// and a destination of one page.
constexpr size_t kSourceBytes = size_t{4} << 20;
constexpr size_t kDestinationBytes = 4096;
constexpr uintptr_t kPage = 4096;

struct Span {
    uintptr_t begin;
    uintptr_t end;
};
Span g_buffers[2];

LONG CALLBACK ReportWhereItStopped(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& e = *info->ExceptionRecord;
    if ((e.ExceptionCode & 0xC0000000) != 0xC0000000) return EXCEPTION_CONTINUE_SEARCH;
    Outcome outcome = kOtherException;
    if (e.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && e.NumberParameters >= 2) {
        const uintptr_t address = e.ExceptionInformation[1];
        outcome = kFaultedElsewhere;
        for (const Span& buffer : g_buffers) {
            if (address >= buffer.begin - kPage && address < buffer.end + kPage) {
                outcome = kStoppedAtABuffer;
            }
        }
    }
    TerminateProcess(GetCurrentProcess(), outcome);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Arguments: the operation's index in kScales, the variant's index, Width.
ZN_CHILD_SCENARIO(scale_huge_width) {
    const ScaleOperation& operation = kScales[std::stoi(arguments.at(0))];
    MxTransform& transform = *TransformVariants()[std::stoi(arguments.at(1))].transform;
    const int width = std::stoi(arguments.at(2));
    GuardedBuffer src(kSourceBytes), dst(kDestinationBytes);
    g_buffers[0] = {reinterpret_cast<uintptr_t>(src.data()),
                    reinterpret_cast<uintptr_t>(src.data()) + kSourceBytes};
    g_buffers[1] = {reinterpret_cast<uintptr_t>(dst.data()),
                    reinterpret_cast<uintptr_t>(dst.data()) + kDestinationBytes};
    AddVectoredExceptionHandler(1, ReportWhereItStopped);
    // Source lines 64 bytes apart, so that every source line starts inside
    // the buffer.
    (transform.*operation.scale)(PlaneAt(src.data(), 8, 1, 64), PlaneAt(dst.data(), width, 1));
    return kReturned;
}

class TransformScaleHugeWidth : public testing::TestWithParam<int> {};

TEST_P(TransformScaleHugeWidth, StopsAtTheEndOfTheCallersBuffers) {
    const int operation = GetParam();
    for (int v = 0; v < static_cast<int>(TransformVariants().size()); ++v) {
        if (!TransformVariants()[v].supported) continue;
        // The first Width whose group count wrapped, and the largest, the
        // latter on the portable class alone.
        std::vector<int> widths = {INT_MAX - 2};
        if (v == 0) widths.push_back(INT_MAX);
        for (int width : widths) {
            SCOPED_TRACE(testing::Message() << TransformVariants()[v].name << ", Width " << width);
            const ChildResult result = RunChildScenario(
                "scale_huge_width",
                {std::to_wstring(operation), std::to_wstring(v), std::to_wstring(width)});
            ASSERT_TRUE(result.started);
            ASSERT_FALSE(result.timedOut);
            EXPECT_TRUE(result.exitCode == kStoppedAtABuffer || result.exitCode == kReturned)
                << "exit code " << result.exitCode << " (" << kStoppedAtABuffer
                << ": a fault at the buffers, " << kFaultedElsewhere << ": a fault elsewhere, "
                << kOtherException << ": another exception)";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TransformScaleHugeWidth, testing::Range(0, 6),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(kScales[info.param].name);
                         });

}  // namespace
}  // namespace zntest
