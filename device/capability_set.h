// CapabilitySet: a set of capability numbers 0 to 255, the way the device
// vocabulary says what a device, a port or a capability group covers.
#pragma once

#include <cstdint>

namespace Znapi {

class CapabilitySet {
public:
    static constexpr int kNumCapabilities = 256;
    static constexpr int kNumWords = kNumCapabilities / 64;

    // The empty set.
    constexpr CapabilitySet() = default;

    // The set {capability}; a number outside 0 to 255 gives the empty set.
    constexpr explicit CapabilitySet(int capability) {
        if (IsCapabilityNumber(capability)) {
            words_[capability / 64] = uint64_t{1} << (capability % 64);
        }
    }

    friend constexpr CapabilitySet operator|(const CapabilitySet& a, const CapabilitySet& b) {
        CapabilitySet both;
        for (int i = 0; i < kNumWords; ++i) both.words_[i] = a.words_[i] | b.words_[i];
        return both;
    }

    friend constexpr bool operator==(const CapabilitySet& a, const CapabilitySet& b) {
        for (int i = 0; i < kNumWords; ++i) {
            if (a.words_[i] != b.words_[i]) return false;
        }
        return true;
    }

    friend constexpr bool operator!=(const CapabilitySet& a, const CapabilitySet& b) {
        return !(a == b);
    }

    // The smallest member, or -1 for the empty set.
    constexpr int LowestBit() const {
        for (int i = 0; i < kNumWords; ++i) {
            if (words_[i] != 0) return i * 64 + __builtin_ctzll(words_[i]);
        }
        return -1;
    }

    constexpr bool Contains(int capability) const {
        return IsCapabilityNumber(capability) &&
               (words_[capability / 64] >> (capability % 64) & 1) != 0;
    }

    // Word 0 holds capabilities 0 to 63, word 3 holds 192 to 255; any other
    // index reads as an empty word.
    constexpr uint64_t Word(int index) const {
        return index >= 0 && index < kNumWords ? words_[index] : 0;
    }

private:
    static constexpr bool IsCapabilityNumber(int n) { return n >= 0 && n < kNumCapabilities; }

    uint64_t words_[kNumWords] = {};
};

}  // namespace Znapi
