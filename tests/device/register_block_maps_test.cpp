/*
 * Checks the field and value-name maps that FindRegisterBlockMaps returns for each register block
 * kind. A parameterised suite runs every kind listed in kBlockCases through checks of counts,
 * uniqueness, field order and value entries. Plain tests then spot-check the exact contents of
 * particular blocks, compare blocks that should be alike, and confirm that kinds outside the table
 * give no maps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "device/register_block_maps.h"

using testing::ElementsAre;
using Znapi::FindRegisterBlockMaps;
using Znapi::RegisterBlockKind;
using Znapi::RegisterBlockMaps;

namespace {

// Non-alphabetical blocks must begin with exactly these four fields, in this order.
const std::vector<std::string> kBlockIdFields = {"BlockId.IdChar", "BlockId.IdIndex",
                                                 "BlockId.NumInterrupts", "BlockId.Version"};

// Expected shape of one kind: numFields is fieldNames.size() and numValueEntries is
// valueNames.size(), so kind 7 must have 27 fields and 6 value entries.
struct BlockCase {
    int kind;
    size_t numFields;
    size_t numValueEntries;
    bool alphabetical;  // block-id fields sorted among the others instead of first
};

// Kinds 15 and 18 are the only alphabetical ones and also the only ones with no value entries.
const BlockCase kBlockCases[] = {
    {1, 18, 5, false},  {2, 19, 3, false},  {3, 17, 3, false},  {4, 6, 2, false},
    {5, 6, 2, false},   {6, 14, 4, false},  {7, 27, 6, false},  {8, 8, 2, false},
    {9, 8, 2, false},   {10, 15, 3, false}, {11, 14, 3, false}, {12, 7, 2, false},
    {13, 10, 2, false}, {14, 8, 2, false},  {15, 18, 0, true},  {16, 11, 1, false},
    {17, 9, 2, false},  {18, 17, 0, true},  {19, 12, 1, false},
};

// Lets gtest name a failing parameter as, for example, "block 7" instead of dumping its bytes.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << "block " << c.kind; }

// Dereferences the lookup without a null check, so callers pass only kinds that have maps.
const RegisterBlockMaps& Block(int kind) {
    return *FindRegisterBlockMaps(static_cast<RegisterBlockKind>(kind));
}

// Linear search of valueNames by field; gives the first match's names, or an empty vector when the
// field has no entry, which makes an ElementsAre check fail.
std::vector<std::string> ValueNames(const RegisterBlockMaps& block, const std::string& field) {
    for (const auto& entry : block.valueNames) {
        if (entry.first == field) return entry.second;
    }
    return {};
}

// Fields of the value entries in stored order, for tests where that order matters.
std::vector<std::string> EntryFields(const RegisterBlockMaps& block) {
    std::vector<std::string> fields;
    for (const auto& entry : block.valueNames) fields.push_back(entry.first);
    return fields;
}

class RegisterBlock : public testing::TestWithParam<BlockCase> {
protected:
    const RegisterBlockMaps& Maps() const { return Block(GetParam().kind); }
};

}  // namespace

TEST_P(RegisterBlock, HasItsCounts) {
    EXPECT_EQ(Maps().fieldNames.size(), GetParam().numFields);
    EXPECT_EQ(Maps().valueNames.size(), GetParam().numValueEntries);
}

TEST_P(RegisterBlock, FieldNamesAreUnique) {
    std::set<std::string> seen;
    for (const auto& field : Maps().fieldNames) EXPECT_TRUE(seen.insert(field).second) << field;
}

// Alphabetical blocks need only be sorted and contain the four block-id fields anywhere; the
// others must start with them, and the ASSERT_GE keeps the begin() + 4 slice within the vector.
TEST_P(RegisterBlock, HoldsTheBlockIdFieldsInItsOrder) {
    const auto& fields = Maps().fieldNames;
    if (GetParam().alphabetical) {
        EXPECT_TRUE(std::is_sorted(fields.begin(), fields.end()));
        for (const auto& common : kBlockIdFields) {
            EXPECT_THAT(fields, testing::Contains(common));
        }
    } else {
        ASSERT_GE(fields.size(), kBlockIdFields.size());
        EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 4), kBlockIdFields);
    }
}

// Each value entry must name a field of its own block, appear once, list at least two names, and
// repeat none of them.
TEST_P(RegisterBlock, ValueEntriesNameFieldsOfTheBlock) {
    std::set<std::string> seen;
    for (const auto& entry : Maps().valueNames) {
        EXPECT_THAT(Maps().fieldNames, testing::Contains(entry.first));
        EXPECT_TRUE(seen.insert(entry.first).second) << entry.first;
        EXPECT_GE(entry.second.size(), 2u) << entry.first;
        const std::set<std::string> distinct(entry.second.begin(), entry.second.end());
        EXPECT_EQ(distinct.size(), entry.second.size()) << entry.first;
    }
}

// Only blocks that have the field are checked, so a block without Control.BlockEnable or
// Control.OperationalMode passes this test unchecked.
TEST_P(RegisterBlock, EnableAndModeValuesAreTheCommonOnes) {
    const auto& fields = Maps().fieldNames;
    if (std::find(fields.begin(), fields.end(), "Control.BlockEnable") != fields.end()) {
        EXPECT_THAT(ValueNames(Maps(), "Control.BlockEnable"), ElementsAre("DISABLED", "ENABLED"));
    }
    if (std::find(fields.begin(), fields.end(), "Control.OperationalMode") != fields.end()) {
        EXPECT_THAT(ValueNames(Maps(), "Control.OperationalMode"),
                    ElementsAre("IDLE", "STANDBY", "RUN"));
    }
}

// Names each instance after its kind, for example Block7.
INSTANTIATE_TEST_SUITE_P(Kinds, RegisterBlock, testing::ValuesIn(kBlockCases),
                         [](const testing::TestParamInfo<BlockCase>& info) {
                             return "Block" + std::to_string(info.param.kind);
                         });

// 0 and 20 sit just outside the table's kinds 1 to 19, and -1 tests a negative value cast into the
// enum.
TEST(RegisterBlockMaps, UnknownKindsHaveNoMaps) {
    EXPECT_EQ(FindRegisterBlockMaps(static_cast<RegisterBlockKind>(0)), nullptr);
    EXPECT_EQ(FindRegisterBlockMaps(static_cast<RegisterBlockKind>(20)), nullptr);
    EXPECT_EQ(FindRegisterBlockMaps(static_cast<RegisterBlockKind>(-1)), nullptr);
}

// Block 7's value entries in stored order; the three gain-correlation fields each carry NEGATIVE
// then POSITIVE.
TEST(RegisterBlockMaps, GainControlSharesTheCorrelationValues) {
    const auto& block = Block(7);
    EXPECT_THAT(EntryFields(block),
                ElementsAre("Control.BlockEnable", "Config1.GainCorrelation1",
                            "Config1.GainCorrelation2", "Control.OperationalMode",
                            "Control.GainCorrelation", "Control.SignalType"));
    for (const char* field :
         {"Config1.GainCorrelation1", "Config1.GainCorrelation2", "Control.GainCorrelation"}) {
        EXPECT_THAT(ValueNames(block, field), ElementsAre("NEGATIVE", "POSITIVE")) << field;
    }
}

TEST(RegisterBlockMaps, StreamFifoValueEntriesKeepTheirOwnOrder) {
    EXPECT_THAT(EntryFields(Block(1)),
                ElementsAre("Control.BlockEnable", "Control.OperationalMode",
                            "Config.RxTxCapability", "Control.RxOrTx",
                            "Control.RxInputFlowControl"));
    EXPECT_THAT(ValueNames(Block(1), "Config.RxTxCapability"),
                ElementsAre("RX_ONLY", "TX_ONLY", "RX_OR_TX", "RX_AND_TX"));
}

TEST(RegisterBlockMaps, SpiMasterHasOnlyItsCommand) {
    ASSERT_EQ(Block(16).valueNames.size(), 1u);
    EXPECT_EQ(Block(16).valueNames[0].first, "Control.Command");
    EXPECT_THAT(Block(16).valueNames[0].second, ElementsAre("NOP", "READ", "WRITE"));
}

TEST(RegisterBlockMaps, MonthsRunInCalendarOrder) {
    EXPECT_THAT(ValueNames(Block(19), "FirmwareBuildDate.Month"),
                ElementsAre("JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT",
                            "NOV", "DEC"));
}

// Kinds 4 and 5 hold equal maps but at different addresses.
TEST(RegisterBlockMaps, TwinBlocksAreSeparateObjects) {
    EXPECT_NE(&Block(4), &Block(5));
    EXPECT_EQ(Block(4).fieldNames, Block(5).fieldNames);
    EXPECT_EQ(Block(4).valueNames, Block(5).valueNames);
}

// Removing Control.Bypass from block 10's fields must leave exactly block 11's, with equal value
// entries.
TEST(RegisterBlockMaps, NearTwinsDifferOnlyWhereTheyShould) {
    std::vector<std::string> withBypass = Block(10).fieldNames;
    withBypass.erase(std::find(withBypass.begin(), withBypass.end(), "Control.Bypass"));
    EXPECT_EQ(withBypass, Block(11).fieldNames);
    EXPECT_EQ(Block(10).valueNames, Block(11).valueNames);

    // Block 2 has Control.CheckData and ends with UnderflowCnt, DataErrorCnt; block 3 lacks that
    // field and ends with OverflowCnt.
    std::vector<std::string> checked = Block(2).fieldNames;
    EXPECT_THAT(checked, testing::Contains("Control.CheckData"));
    EXPECT_THAT(Block(3).fieldNames, testing::Not(testing::Contains("Control.CheckData")));
    EXPECT_EQ(Block(3).fieldNames.back(), "OverflowCnt");
    EXPECT_THAT(std::vector<std::string>(checked.end() - 2, checked.end()),
                ElementsAre("UnderflowCnt", "DataErrorCnt"));
}
