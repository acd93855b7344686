// The table of contents of the ancillary-data code: two lists of entries
// whose content belongs to that code's users.
#pragma once

#include <cstdint>
#include <vector>

namespace Znapi {

struct MxAncTocEntry {
    uint32_t words[8];
};

class MxAncToc {
public:
    static constexpr size_t kReservedEntries = 4096;

    MxAncToc();
    virtual ~MxAncToc() = default;

    std::vector<MxAncTocEntry> first;
    std::vector<MxAncTocEntry> second;
};

}  // namespace Znapi
