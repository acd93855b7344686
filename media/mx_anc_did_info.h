// What each ancillary-data identifier (DID) of a serial digital video stream
// carries: embedded audio of an audio group, audio control, the deletion
// marker, or anything else. The tables are built once at start-up and only
// read afterwards, so readers need no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Znapi {

namespace MxAncDidType {
constexpr int32_t Other = 0;
constexpr int32_t MarkedForDeletion = 1;  // DID 0x80
constexpr int32_t SdAudioGroup = 3;
constexpr int32_t HdAudioGroup = 4;
constexpr int32_t SdAudioControl = 6;
constexpr int32_t HdAudioControl = 7;
}  // namespace MxAncDidType

class MxAncDidInfo {
public:
    MxAncDidInfo() = default;
    MxAncDidInfo(int32_t did, int32_t type) : Did(did), Type(type) {}
    virtual ~MxAncDidInfo() = default;

    int32_t Did = 0;   // 0 to 255
    int32_t Type = 0;  // an MxAncDidType value
};

// The part shared by the two kinds of audio packet: the audio group they
// belong to (0 to 7) and the four channels it carries, counted from 0.
class MxAncDidInfoAudio : public MxAncDidInfo {
public:
    MxAncDidInfoAudio() = default;
    MxAncDidInfoAudio(int32_t did, int32_t type, int32_t group, int32_t firstChannel,
                      int32_t lastChannel)
        : MxAncDidInfo(did, type), Group(group), FirstChannel(firstChannel),
          LastChannel(lastChannel) {}

    int32_t Group = 0;
    int32_t FirstChannel = 0;
    int32_t LastChannel = 0;
};

class MxAncDidInfoAudioGroup : public MxAncDidInfoAudio {
public:
    using MxAncDidInfoAudio::MxAncDidInfoAudio;
};

class MxAncDidInfoAudioControl : public MxAncDidInfoAudio {
public:
    using MxAncDidInfoAudio::MxAncDidInfoAudio;
};

using MxAncAudioGroupTable = std::vector<MxAncDidInfoAudioGroup>;
using MxAncAudioControlTable = std::vector<MxAncDidInfoAudioControl>;
using MxAncDidInfoTable = std::vector<std::unique_ptr<MxAncDidInfo>>;

// Replace the contents of `table` with the high-definition (hd) or
// standard-definition entries, in their fixed order.
void MakeAudioControlDidTable(MxAncAudioControlTable& table, bool hd);
void MakeAudioGroupDidTable(MxAncAudioGroupTable& table, bool hd);

// Search the process-wide HD or SD table for `did`. When found, the entry is
// copied into `record` and the result is true; otherwise `record` is left as
// it was.
bool LookUpAudioControlDid(MxAncDidInfoAudioControl& record, int32_t did, bool hd);
bool LookUpAudioGroupDid(MxAncDidInfoAudioGroup& record, int32_t did, bool hd);

// Appends one record for each DID from 0 to 255, in order: an audio group
// record (HD first, then SD), else an audio control record, else a plain one.
void BuildAncDidInfoTable(MxAncDidInfoTable& table);

// The process-wide tables.
const MxAncAudioGroupTable& SdAudioGroupDidTable();
const MxAncAudioGroupTable& HdAudioGroupDidTable();
const MxAncAudioControlTable& SdAudioControlDidTable();
const MxAncAudioControlTable& HdAudioControlDidTable();
const MxAncDidInfoTable& AncDidInfoTable();  // 256 entries, entry i for DID i

}  // namespace Znapi
