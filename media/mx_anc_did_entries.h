// The audio DIDs as data: one list per packet kind and definition.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Znapi {

struct MxAncDidEntry {
    int32_t did;
    int32_t group;
    int32_t firstChannel;
    int32_t lastChannel;
};

struct MxAncDidEntryList {
    int32_t type;  // the MxAncDidType of every entry
    const MxAncDidEntry* entries;
    size_t count;
};

extern const MxAncDidEntryList kHdAudioControlDids;
extern const MxAncDidEntryList kSdAudioControlDids;
extern const MxAncDidEntryList kHdAudioGroupDids;
extern const MxAncDidEntryList kSdAudioGroupDids;

}  // namespace Znapi
