// The members of a CapabilitySet in ascending order, for tests that compare
// sets with lists.
#pragma once

#include <vector>

#include "device/capability_set.h"

inline std::vector<int> SetMembers(const Znapi::CapabilitySet& set) {
    std::vector<int> members;
    for (int n = 0; n < Znapi::CapabilitySet::kNumCapabilities; ++n) {
        if (set.Contains(n)) members.push_back(n);
    }
    return members;
}
