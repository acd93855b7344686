// Test buffers fenced by no-access pages, so that code touching a byte before
// or after its buffer faults at once instead of passing unseen.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zntest {

class GuardedBuffer {
public:
    // Where the data lies between the two guard pages: `startOffset` (0 to 15)
    // is the data's address modulo 16. With `nearEnd` the data ends less than
    // 16 bytes before the trailing guard page (exactly at it when the offset
    // allows), otherwise it starts `startOffset` bytes after the leading one.
    struct Placement {
        int startOffset = 0;
        bool nearEnd = true;
    };

    // The placement whose data touches the trailing (nearEnd) or the leading
    // guard page exactly.
    static Placement Flush(size_t size, bool atEnd);

    // Zero-filled data that ends exactly at the trailing guard page.
    explicit GuardedBuffer(size_t size);
    // Data placed as asked, every accessible byte (data and the bytes around
    // it) set to `canary`.
    GuardedBuffer(size_t size, Placement placement, uint8_t canary);
    GuardedBuffer(const GuardedBuffer& other);  // same placement and bytes
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;
    GuardedBuffer(GuardedBuffer&& other) noexcept;
    ~GuardedBuffer();

    uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

    // Every accessible byte, data and the canary bytes around it.
    const uint8_t* accessible() const { return accessible_; }
    size_t accessibleSize() const { return accessibleSize_; }
    ptrdiff_t dataOffset() const { return data_ - accessible_; }

private:
    void Allocate(size_t size, Placement placement);

    uint8_t* base_ = nullptr;
    size_t reserved_ = 0;
    uint8_t* accessible_ = nullptr;
    size_t accessibleSize_ = 0;
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    Placement placement_;
};

}  // namespace zntest
