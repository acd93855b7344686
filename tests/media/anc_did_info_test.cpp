/*
 * Checks the table of ancillary-data identifiers and the audio tables built from it. The 256-entry
 * table describes each DID as a plain, audio-group or audio-control record, which KindOf tells
 * apart by dynamic_cast. Fixed values are checked for sample DIDs, the totals per type and the
 * layout of the four audio tables. The same goes for the Make functions that rebuild a table and
 * the look-ups that fill one record.
 */
#include "media/mx_anc_did_info.h"

#include <gtest/gtest.h>

#include <map>

using namespace Znapi;

namespace {

// The three record classes the table can hold, as told apart by KindOf.
enum class Kind { Plain, AudioGroup, AudioControl };

Kind KindOf(const MxAncDidInfo& info) {
    // Audio groups are tested first; a record matching neither class counts as plain.
    if (dynamic_cast<const MxAncDidInfoAudioGroup*>(&info)) return Kind::AudioGroup;
    if (dynamic_cast<const MxAncDidInfoAudioControl*>(&info)) return Kind::AudioControl;
    return Kind::Plain;
}

struct DidCase {
    int did;
    Kind kind;
    int type;
    // For Plain cases these stay zero and are not compared.
    int group, firstChannel, lastChannel;  // audio records only
};

// Types 4 and 3 are HD and SD audio groups and 7 and 6 HD and SD audio controls, matching the
// tables below: group 7 appears only with 4 and 7, while SD tables stop at group 3.
const DidCase kDidCases[] = {
    {0xE7, Kind::AudioGroup, 4, 0, 0, 3},     {0xFF, Kind::AudioGroup, 3, 0, 0, 3},
    {0xA4, Kind::AudioGroup, 4, 7, 28, 31},   {0xF9, Kind::AudioGroup, 3, 3, 12, 15},
    {0xA0, Kind::AudioControl, 7, 7, 28, 31}, {0xEC, Kind::AudioControl, 6, 3, 12, 15},
    {0xE3, Kind::AudioControl, 7, 0, 0, 3},   {0xEF, Kind::AudioControl, 6, 0, 0, 3},
    {0x80, Kind::Plain, 1, 0, 0, 0},          {0xFE, Kind::Plain, 0, 0, 0, 0},
    {0xFC, Kind::Plain, 0, 0, 0, 0},          {0xFA, Kind::Plain, 0, 0, 0, 0},
    {0xF8, Kind::Plain, 0, 0, 0, 0},          {0x00, Kind::Plain, 0, 0, 0, 0},
    {0x7F, Kind::Plain, 0, 0, 0, 0},          {0x81, Kind::Plain, 0, 0, 0, 0},
};

}  // namespace

TEST(AncDidInfoTable, HoldsOneEntryPerDidInOrder) {
    const MxAncDidInfoTable& table = AncDidInfoTable();
    ASSERT_EQ(table.size(), 256u);
    // The table is indexed by DID, so entry n must carry Did n.
    for (int did = 0; did < 256; ++did) EXPECT_EQ(table[did]->Did, did);
}

TEST(AncDidInfoTable, DescribesTheExampleDids) {
    const MxAncDidInfoTable& table = AncDidInfoTable();
    for (const DidCase& c : kDidCases) {
        SCOPED_TRACE(c.did);
        // at() throws on an index past the end instead of reading beyond it.
        const MxAncDidInfo& info = *table.at(c.did);
        EXPECT_EQ(KindOf(info), c.kind);
        EXPECT_EQ(info.Type, c.type);
        if (c.kind == Kind::Plain) continue;
        // Only audio records reach this cast, which gives access to the group and channel fields.
        const auto& audio = static_cast<const MxAncDidInfoAudio&>(info);
        EXPECT_EQ(audio.Group, c.group);
        EXPECT_EQ(audio.FirstChannel, c.firstChannel);
        EXPECT_EQ(audio.LastChannel, c.lastChannel);
    }
}

TEST(AncDidInfoTable, CountsEachKindOfRecord) {
    std::map<int, int> typeCounts;
    int groups = 0, controls = 0;
    for (const auto& info : AncDidInfoTable()) {
        ++typeCounts[info->Type];
        groups += KindOf(*info) == Kind::AudioGroup;
        controls += KindOf(*info) == Kind::AudioControl;
    }
    EXPECT_EQ(groups, 12);
    EXPECT_EQ(controls, 12);
    // 231 + 1 + 4 + 8 + 4 + 8 = 256 covers every DID; 4 + 8 groups and 4 + 8 controls give the 12
    // of each counted above.
    const std::map<int, int> expected = {{0, 231}, {1, 1}, {3, 4}, {4, 8}, {6, 4}, {7, 8}};
    EXPECT_EQ(typeCounts, expected);
}

TEST(AudioDidTables, GroupsFollowEachOtherFourChannelsApart) {
    // Group i holds channels 4i to 4i + 3: group 7 gives 28 to 31, as for DID 0xA4 above.
    auto check = [](const auto& table, size_t size, int type) {
        ASSERT_EQ(table.size(), size);
        for (size_t i = 0; i < table.size(); ++i) {
            SCOPED_TRACE(table[i].Did);
            EXPECT_EQ(table[i].Type, type);
            EXPECT_EQ(table[i].Group, static_cast<int>(i));
            EXPECT_EQ(table[i].FirstChannel, 4 * static_cast<int>(i));
            EXPECT_EQ(table[i].LastChannel, 4 * static_cast<int>(i) + 3);
        }
    };
    check(HdAudioControlDidTable(), 8, MxAncDidType::HdAudioControl);
    check(SdAudioControlDidTable(), 4, MxAncDidType::SdAudioControl);
    check(HdAudioGroupDidTable(), 8, MxAncDidType::HdAudioGroup);
    check(SdAudioGroupDidTable(), 4, MxAncDidType::SdAudioGroup);
}

TEST(AudioDidTables, MakeReplacesWhatTheTableHeld) {
    // Three stale records are placed first to show that Make discards them.
    MxAncAudioGroupTable groups(3, MxAncDidInfoAudioGroup(1, 0, 9, 9, 9));
    // false builds the SD table of four entries and true the HD table of eight, whatever the
    // vector held before: 3 grow to 4 here, and 20 shrink to 8 below.
    MakeAudioGroupDidTable(groups, false);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups.front().Did, 0xFF);
    EXPECT_EQ(groups.back().Did, 0xF9);

    MxAncAudioControlTable controls(20);
    MakeAudioControlDidTable(controls, true);
    ASSERT_EQ(controls.size(), 8u);
    EXPECT_EQ(controls.front().Did, 0xE3);
    EXPECT_EQ(controls[4].Did, 0xA3);
    EXPECT_EQ(controls.back().Did, 0xA0);
}

TEST(AudioDidLookUp, FindsADidOnlyInItsOwnTable) {
    MxAncDidInfoAudioGroup group;
    // true searches the HD group table, where 0xE5 is group 2; the SD table does not hold it.
    EXPECT_TRUE(LookUpAudioGroupDid(group, 0xE5, true));
    EXPECT_EQ(group.Group, 2);
    EXPECT_FALSE(LookUpAudioGroupDid(group, 0xE5, false));

    MxAncDidInfoAudioControl control;
    EXPECT_TRUE(LookUpAudioControlDid(control, 0xED, false));
    EXPECT_EQ(control.Type, MxAncDidType::SdAudioControl);
    EXPECT_FALSE(LookUpAudioControlDid(control, 0xED, true));
    // A DID from the group tables is not found by the control look-up.
    EXPECT_FALSE(LookUpAudioControlDid(control, 0xE7, true));  // an audio group DID
}

TEST(AudioDidLookUp, AMissLeavesTheRecordAsItWas) {
    MxAncDidInfoAudioGroup record(11, 22, 33, 44, 55);
    EXPECT_FALSE(LookUpAudioGroupDid(record, 0xFE, false));
    // -1 lies outside every table and is simply a miss.
    EXPECT_FALSE(LookUpAudioGroupDid(record, -1, true));
    EXPECT_EQ(record.Did, 11);
    EXPECT_EQ(record.Type, 22);
    EXPECT_EQ(record.Group, 33);
    EXPECT_EQ(record.FirstChannel, 44);
    EXPECT_EQ(record.LastChannel, 55);
}
