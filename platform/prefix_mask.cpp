/*
 * Fills mask bytes from the front, one prefix octet at a time.
 */
#include "platform/prefix_mask.h"

namespace Znapi {

void PrefixToMask(int prefix, bool ipv6, uint8_t* mask) {
    const int bytes = ipv6 ? kIpv6MaskBytes : kIpv4MaskBytes;
    const int bits = bytes * 8;
    const int clamped = prefix < 0 ? 0 : prefix > bits ? bits : prefix;
    for (int i = 0; i < bytes; ++i) {
        const int bitsHere = clamped - 8 * i;
        if (bitsHere >= 8) {
            mask[i] = 0xFF;
        } else if (bitsHere <= 0) {
            mask[i] = 0;
        } else {
            // Partial byte: for prefix 20 the third byte is 0xFF00 >> 4 = 0x0FF0, which truncates
            // to 0xF0.
            mask[i] = static_cast<uint8_t>(0xFF00 >> bitsHere);
        }
    }
}

}  // namespace Znapi
