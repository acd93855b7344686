// Audio DIDs: (DID, group, first channel, last channel). HD groups 1 to 4 and
// 5 to 8 use two DID ranges; SD has four groups only.
#include "media/mx_anc_did_entries.h"

#include "media/mx_anc_did_info.h"

namespace Znapi {
namespace {

// Group g carries channels 4g to 4g + 3: group 2 uses DID 0xE1 and channels 8 to 11. The HD
// control DIDs count down from 0xE3 for groups 0-3 and from 0xA3 for groups 4-7.
const MxAncDidEntry kHdAudioControl[] = {
    {0xE3, 0, 0, 3},   {0xE2, 1, 4, 7},   {0xE1, 2, 8, 11},  {0xE0, 3, 12, 15},
    {0xA3, 4, 16, 19}, {0xA2, 5, 20, 23}, {0xA1, 6, 24, 27}, {0xA0, 7, 28, 31},
};

const MxAncDidEntry kSdAudioControl[] = {
    {0xEF, 0, 0, 3}, {0xEE, 1, 4, 7}, {0xED, 2, 8, 11}, {0xEC, 3, 12, 15},
};

const MxAncDidEntry kHdAudioGroup[] = {
    {0xE7, 0, 0, 3},   {0xE6, 1, 4, 7},   {0xE5, 2, 8, 11},  {0xE4, 3, 12, 15},
    {0xA7, 4, 16, 19}, {0xA6, 5, 20, 23}, {0xA5, 6, 24, 27}, {0xA4, 7, 28, 31},
};

// The SD group DIDs step down by two, from 0xFF to 0xF9, unlike the consecutive HD ones.
const MxAncDidEntry kSdAudioGroup[] = {
    {0xFF, 0, 0, 3}, {0xFD, 1, 4, 7}, {0xFB, 2, 8, 11}, {0xF9, 3, 12, 15},
};

// N comes from the array's own type, so a list's count always matches its array.
template <size_t N>
constexpr MxAncDidEntryList ListOf(int32_t type, const MxAncDidEntry (&entries)[N]) {
    return {type, entries, N};
}

}  // namespace

extern const MxAncDidEntryList kHdAudioControlDids =
    ListOf(MxAncDidType::HdAudioControl, kHdAudioControl);
extern const MxAncDidEntryList kSdAudioControlDids =
    ListOf(MxAncDidType::SdAudioControl, kSdAudioControl);
extern const MxAncDidEntryList kHdAudioGroupDids = ListOf(MxAncDidType::HdAudioGroup, kHdAudioGroup);
extern const MxAncDidEntryList kSdAudioGroupDids = ListOf(MxAncDidType::SdAudioGroup, kSdAudioGroup);

}  // namespace Znapi
