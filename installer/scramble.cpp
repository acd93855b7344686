/*
 * Undoes and applies the pairwise scrambling of scramble.h, in place.
 */
#include "installer/scramble.h"

#include <utility>

void UnscramblePayload(unsigned char* data, size_t size, PayloadKey key) {
    // The exclusive or comes before the exchange here, the reverse of ScramblePayload: stored 0x12
    // 0x34 with key 0x01 0x02 gives 0x36 0x13; sizes 0 and 1 change nothing.
    for (size_t offset = 0; offset + 1 < size; offset += 2) {
        const unsigned char first = data[offset] ^ key.first;
        const unsigned char second = data[offset + 1] ^ key.second;
        data[offset] = second;
        data[offset + 1] = first;
    }
}

void ScramblePayload(unsigned char* data, size_t size, PayloadKey key) {
    for (size_t offset = 0; offset + 1 < size; offset += 2) {
        std::swap(data[offset], data[offset + 1]);
        data[offset] ^= key.first;
        data[offset + 1] ^= key.second;
    }
}
