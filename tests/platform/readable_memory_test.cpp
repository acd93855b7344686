/*
 * Checks ReadableBytesAt, which counts how many of the requested bytes from a start address can be
 * read before the first page that may not be. It uses a guarded buffer and pages whose protection
 * the test changes with VirtualProtect.
 */
#include "platform/readable_memory.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/win32.h"
#include "tests/support/guarded_buffer.h"

namespace {

using namespace Znapi;
using zntest::GuardedBuffer;

constexpr size_t kPage = 4096;

// Pages reserved and committed here, released at the end of the test.
class Pages {
public:
    // Reserves and commits all count pages in one call, so they are contiguous and start on a page
    // boundary; if that fails m_base is null, which the test checks through Page(0).
    explicit Pages(size_t count)
        : m_base(static_cast<uint8_t*>(
              VirtualAlloc(nullptr, count * kPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))) {}
    ~Pages() {
        if (m_base != nullptr) VirtualFree(m_base, 0, MEM_RELEASE);
    }
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;

    uint8_t* Page(size_t index) const { return m_base + index * kPage; }
    bool Protect(size_t index, DWORD protection) const {
        DWORD previous = 0;
        return VirtualProtect(Page(index), kPage, protection, &previous) != 0;
    }

private:
    uint8_t* m_base;
};

TEST(ReadableMemory, CountsTheBytesUpToTheFirstPageThatMayNotBeRead) {
    GuardedBuffer region(300);
    EXPECT_EQ(ReadableBytesAt(region.data(), 300), 300u);
    EXPECT_EQ(ReadableBytesAt(region.data(), 276), 276u) << "never more than asked for";
    // Asking for one byte past the buffer stops at the guard page, so only the buffer's 300 bytes
    // count.
    EXPECT_EQ(ReadableBytesAt(region.data(), 301), 300u) << "the guard page ends it";
    // The last byte of the buffer is readable and the next lies on the guard page, so 1 of the 2
    // bytes counts.
    EXPECT_EQ(ReadableBytesAt(region.data() + 299, 2), 1u);
    EXPECT_EQ(ReadableBytesAt(region.data(), 0), 0u);

    Pages pages(4);
    ASSERT_NE(pages.Page(0), nullptr);
    // Pages that differ in protection but may all be read count as one run.
    ASSERT_TRUE(pages.Protect(1, PAGE_READONLY));
    ASSERT_TRUE(pages.Protect(2, PAGE_EXECUTE_READ));
    // Starts 10 bytes before the end of page 0 and ends 10 bytes short of page 3, crossing
    // read-write, read-only and execute-read pages.
    uint8_t* nearEnd = pages.Page(1) - 10;
    EXPECT_EQ(ReadableBytesAt(nearEnd, 2 * kPage), 2 * kPage);
    // A guard page faults on its first touch; a no-access page always.
    ASSERT_TRUE(pages.Protect(3, PAGE_READWRITE | PAGE_GUARD));
    // From 100 bytes into page 2, the readable run ends where the guarded page 3 begins: 4096 -
    // 100 = 3996 bytes.
    EXPECT_EQ(ReadableBytesAt(pages.Page(2) + 100, kPage), kPage - 100);
    EXPECT_EQ(ReadableBytesAt(pages.Page(3), 1), 0u);
    // Page 0 is made no-access only after the run that started inside it has been measured.
    ASSERT_TRUE(pages.Protect(0, PAGE_NOACCESS));
    EXPECT_EQ(ReadableBytesAt(pages.Page(0) + 8, 16), 0u);
}

TEST(ReadableMemory, NothingIsReadableWhereNothingIsMapped) {
    EXPECT_EQ(ReadableBytesAt(nullptr, 16), 0u);
    void* reserved = VirtualAlloc(nullptr, kPage, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(reserved, nullptr);
    EXPECT_EQ(ReadableBytesAt(reserved, 16), 0u) << "reserved, never committed";
    VirtualFree(reserved, 0, MEM_RELEASE);
}

}  // namespace
