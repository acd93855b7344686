// K9VtxStructId: names one parameter or status structure of the encoder chip
// by a code of up to four characters and an instance index.
#pragma once

#include <array>
#include <cstdint>

namespace Znapi {

struct K9VtxStructId {
    int32_t id;      // the code's four bytes, the first in the most significant byte
    char code[4];    // the code, padded with NULs
    int32_t index;

    // Reads the code up to its NUL and at most four characters; a shorter
    // code is padded with NULs, a null code reads as empty.
    constexpr K9VtxStructId(const char* text, int instance)
        : id(0), code{}, index(instance) {
        for (int i = 0; text != nullptr && i < 4 && text[i] != '\0'; ++i) code[i] = text[i];
        uint32_t bytes = 0;
        for (char c : code) bytes = bytes << 8 | static_cast<uint8_t>(c);
        id = static_cast<int32_t>(bytes);
    }
};

constexpr int kNumK9VtxStructIds = 57;

// In the order the library builds them.
extern const std::array<K9VtxStructId, kNumK9VtxStructIds> kK9VtxStructIds;

}  // namespace Znapi
