/*
 * Helpers that build address bytes and hex text for the network tests, and the fixture's network
 * object, which is built over the fixture's system, driver and management fakes only on the first
 * call to Network.
 */
#include "tests/platform/network_fixture.h"

#include <cstdio>

#include "platform/ip_address_text.h"

namespace zntest {

const Bytes kMac = {0x00, 0x1B, 0x21, 0x80, 0xFE, 0xFF};
const Bytes kOtherMac = {0x02, 0x00, 0x00, 0x00, 0x00, 0x07};

Bytes Ipv4(uint8_t a, uint8_t b, uint8_t c, uint8_t d) { return Bytes{a, b, c, d}; }

Bytes Ipv6(const wchar_t* text) {
    Bytes bytes(16);
    EXPECT_TRUE(Znapi::ParseIpv6Text(text, bytes.data()));
    return bytes;
}

// Writes two lowercase hex digits per byte with no separators, so {0x0A, 0xFF} gives "0aff" and a
// zero count gives an empty string.
std::string HexBytes(const uint8_t* bytes, size_t count) {
    std::string text;
    char pair[3];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

std::string HexBytes(const Bytes& bytes) { return HexBytes(bytes.data(), bytes.size()); }

Znapi::XpNetworkWindows& NetworkFixture::Network() {
    if (!m_network) m_network.reset(new Znapi::XpNetworkWindows(system, driver, management));
    return *m_network;
}

}  // namespace zntest
