/*
 * Places test data between two no-access pages reserved around a committed read-write block, so an
 * access past either end of the block faults. Allocate fixes the layout from the size and
 * placement, and the constructors then fill or copy the whole accessible block. The destructor
 * releases the reservation, guard pages included.
 */
#include "tests/support/guarded_buffer.h"

#include <cstdlib>
#include <cstring>

#include "platform/win32.h"

namespace zntest {
namespace {

constexpr size_t kPage = 4096;

size_t PagesFor(size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

}  // namespace

// For atEnd the offset makes size plus offset a multiple of 16: size 5 gives offset 11, so data
// starting at 11 mod 16 ends on a 16-byte boundary.
GuardedBuffer::Placement GuardedBuffer::Flush(size_t size, bool atEnd) {
    // Page boundaries are multiples of 16: data ending at one starts at -size.
    return Placement{atEnd ? static_cast<int>((16 - size % 16) % 16) : 0, atEnd};
}

GuardedBuffer::GuardedBuffer(size_t size) : GuardedBuffer(size, Flush(size, true), 0) {}

GuardedBuffer::GuardedBuffer(size_t size, Placement placement, uint8_t canary) {
    Allocate(size, placement);
    std::memset(accessible_, canary, accessibleSize_);
}

GuardedBuffer::GuardedBuffer(const GuardedBuffer& other) {
    Allocate(other.size_, other.placement_);
    std::memcpy(accessible_, other.accessible_, accessibleSize_);
}

GuardedBuffer::GuardedBuffer(GuardedBuffer&& other) noexcept
    : base_(other.base_),
      reserved_(other.reserved_),
      accessible_(other.accessible_),
      accessibleSize_(other.accessibleSize_),
      data_(other.data_),
      size_(other.size_),
      placement_(other.placement_) {
    other.base_ = nullptr;
}

GuardedBuffer::~GuardedBuffer() {
    if (base_ != nullptr) VirtualFree(base_, 0, MEM_RELEASE);
}

void GuardedBuffer::Allocate(size_t size, Placement placement) {
    placement_ = placement;
    size_ = size;
    // The extra 16 bytes leave room for any start offset up to 15: size 5 takes one page, size
    // 4090 takes two.
    accessibleSize_ = PagesFor(size + 16);
    reserved_ = accessibleSize_ + 2 * kPage;
    // Reserved pages that are not committed fault on any access: the guards.
    base_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, reserved_, MEM_RESERVE, PAGE_NOACCESS));
    accessible_ = base_ == nullptr
                      ? nullptr
                      : static_cast<uint8_t*>(VirtualAlloc(base_ + kPage, accessibleSize_,
                                                           MEM_COMMIT, PAGE_READWRITE));
    if (accessible_ == nullptr) std::abort();
    const size_t offset = static_cast<size_t>(placement.startOffset) & 15;
    if (placement.nearEnd) {
        // These are the bytes left after the data so that its start keeps the asked offset: size 5
        // at offset 0 gives (32 - 5) % 16 = 11, so the data starts 16 bytes before the guard page.
        const size_t slackAfter = (32 - (size + offset) % 16) % 16;
        data_ = accessible_ + accessibleSize_ - slackAfter - size;
    } else {
        data_ = accessible_ + offset;
    }
}

}  // namespace zntest
