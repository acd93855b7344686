// Builds one request of the Bb2 driver interface: the command byte, then the
// parameters in order with no gaps, integers least significant byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/result_code.h"

namespace Znapi {

class Bb2Request {
public:
    explicit Bb2Request(uint8_t command);
    // A request without a command byte of its own (a batch of records).
    Bb2Request();

    Bb2Request& U8(uint8_t value);
    Bb2Request& U32(uint32_t value);
    Bb2Request& U64(uint64_t value);
    Bb2Request& Bytes(const uint8_t* bytes, size_t count);

    // ResultOutOfMemory when an append could not be had, ResultInvalidArg
    // when the request is too long for one driver call; else ResultOk.
    [[nodiscard]] ResultCode State() const;
    const uint8_t* Data() const { return m_bytes.data(); }
    int Size() const { return static_cast<int>(m_bytes.size()); }

private:
    void Append(const uint8_t* bytes, size_t count);

    std::vector<uint8_t> m_bytes;
    bool m_outOfMemory = false;
    bool m_tooLong = false;
};

}  // namespace Znapi
