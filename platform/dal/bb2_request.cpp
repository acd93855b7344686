/*
 * Accumulates a request's bytes in a vector and records the first failure instead of throwing.
 * That failure is either an allocation that could not be had or an append that would push the size
 * past INT_MAX. Once either flag is set, later appends are dropped, and State reports the failure
 * so that SendRead refuses the request before it reaches the driver.
 */
#include "platform/dal/bb2_request.h"

#include <climits>
#include <new>

#include "platform/little_endian.h"

namespace Znapi {
namespace {

constexpr size_t kReserved = 64;

}  // namespace

Bb2Request::Bb2Request() {
    try {
        m_bytes.reserve(kReserved);
    } catch (const std::bad_alloc&) {
        m_outOfMemory = true;
    }
}

// Delegating to the default constructor reserves first, so the command byte is the first byte
// appended.
Bb2Request::Bb2Request(uint8_t command) : Bb2Request() { U8(command); }

Bb2Request& Bb2Request::U8(uint8_t value) {
    Append(&value, 1);
    return *this;
}

Bb2Request& Bb2Request::U32(uint32_t value) {
    uint8_t bytes[4];
    StoreLe32(bytes, value);
    Append(bytes, sizeof bytes);
    return *this;
}

Bb2Request& Bb2Request::U64(uint64_t value) {
    uint8_t bytes[8];
    StoreLe64(bytes, value);
    Append(bytes, sizeof bytes);
    return *this;
}

Bb2Request& Bb2Request::Bytes(const uint8_t* bytes, size_t count) {
    if (count > 0) Append(bytes, count);
    return *this;
}

void Bb2Request::Append(const uint8_t* bytes, size_t count) {
    if (m_outOfMemory || m_tooLong) return;
    // The driver object takes the request's size as an int.
    if (count > static_cast<size_t>(INT_MAX) - m_bytes.size()) {
        m_tooLong = true;
        return;
    }
    try {
        m_bytes.insert(m_bytes.end(), bytes, bytes + count);
    } catch (const std::bad_alloc&) {
        m_outOfMemory = true;
    }
}

ResultCode Bb2Request::State() const {
    if (m_outOfMemory) return ResultOutOfMemory;
    if (m_tooLong) return ResultInvalidArg;
    return ResultOk;
}

}  // namespace Znapi
