// One request of the local-service protocol, built field by field at the
// offsets of its layout; every byte not written is zero.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/little_endian.h"
#include "device/zne_svc_protocol.h"

namespace Znapi {

class ZneRequest {
public:
    static constexpr int kLargestRequest = 304;

    explicit ZneRequest(ZneCommand command) : m_length(LayoutOf(command).requestLength) {
        Word(0, static_cast<uint32_t>(command));
    }

    ZneRequest& Word(size_t offset, uint32_t value) {
        StoreLe32(m_bytes.data() + offset, value);
        return *this;
    }
    ZneRequest& Int(size_t offset, int value) { return Word(offset, static_cast<uint32_t>(value)); }
    // The service counts from one.
    ZneRequest& Index(size_t offset, int index) {
        return Word(offset, static_cast<uint32_t>(index) + 1u);
    }
    ZneRequest& Id(size_t offset, int low, int high) {
        return Int(offset, low).Int(offset + 4, high);
    }
    ZneRequest& Byte(size_t offset, uint8_t value) {
        m_bytes[offset] = value;
        return *this;
    }
    // count bytes; the caller has checked that they fit the field.
    ZneRequest& Bytes(size_t offset, const void* data, size_t count) {
        if (count > 0) std::memcpy(m_bytes.data() + offset, data, count);
        return *this;
    }
    // A text the caller has measured (without its NUL) against the field.
    ZneRequest& Text(size_t offset, const char* text, size_t length) {
        return Bytes(offset, text, length);
    }
    // UTF-16 units, least significant byte first, up to the terminator.
    ZneRequest& WideText(size_t offset, const wchar_t* text, size_t units) {
        for (size_t i = 0; i < units && text[i] != L'\0'; ++i) {
            StoreLe16(m_bytes.data() + offset + 2 * i, static_cast<uint16_t>(text[i]));
        }
        return *this;
    }

    const uint8_t* Data() const { return m_bytes.data(); }
    int Length() const { return m_length; }

private:
    std::array<uint8_t, kLargestRequest> m_bytes{};
    int m_length;
};

}  // namespace Znapi
