/*
 * Checks every encoder-chip descriptor listed in kK9VtxClasses with one parameterized suite, then
 * spot-checks fields of three classes. A field's flags decide its place: exactly 5 marks one of
 * the three header fields, otherwise bit 1 marks a parameter and bit 2 a status field. Parameters
 * share one structure with the header, while status fields have their own, so offsets must be
 * unique within each. The kind of a field fixes how its minimum, maximum and value list are read,
 * which Accepts applies to concrete values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "device/k9vtx_descriptors.h"
#include "tests/device/k9vtx_classes.h"

using testing::ElementsAre;
using Znapi::K9VtxFieldDescr;
using Znapi::K9VtxStructDescrBase;

namespace {

// Whether a value passes the field's range or list, reading the range of an
// unsigned field as unsigned 32-bit values.
bool Accepts(const K9VtxFieldDescr& field, int64_t value) {
    switch (field.kind) {
        case Znapi::K9VtxUnsignedRange:
            // Both limits are reinterpreted as unsigned 32-bit values and compared in 64 bits, so
            // a maximum of -1 stands for 4294967295 and a negative value never passes.
            return value >= static_cast<uint32_t>(field.minimum) &&
                   value <= static_cast<uint32_t>(field.maximum);
        case Znapi::K9VtxSignedRange:
            return value >= field.minimum && value <= field.maximum;
        case Znapi::K9VtxBoolean:
            return value == 0 || value == 1;
        default:
            // Any other kind is treated as a value list and searched linearly.
            for (int i = 0; i < field.numValues; ++i) {
                if (field.values[i] == value) return true;
            }
            return false;
    }
}

const K9VtxFieldDescr& Field(const K9VtxStructDescrBase& descr, const std::string& name) {
    for (int i = 0; i < descr.NumFields(); ++i) {
        if (name == descr.FieldNames()[i]) return descr.FieldDescrs()[i];
    }
    // The failure is recorded and field 0 is returned, so the caller still has a reference to
    // read.
    ADD_FAILURE() << "no field " << name;
    return descr.FieldDescrs()[0];
}

// Copies the value list into a vector so that matchers can compare it.
std::vector<int32_t> Values(const K9VtxFieldDescr& field) {
    return std::vector<int32_t>(field.values, field.values + field.numValues);
}

bool IsHeader(const K9VtxFieldDescr& f) { return f.flags == 5; }
// Header flags 5 have bit 1 set too, so the header must be excluded explicitly.
bool IsParam(const K9VtxFieldDescr& f) { return (f.flags & 1) != 0 && !IsHeader(f); }
bool IsStatus(const K9VtxFieldDescr& f) { return (f.flags & 2) != 0; }

class K9VtxDescriptor : public testing::TestWithParam<K9VtxClass> {
protected:
    const K9VtxStructDescrBase& Descr() const { return *GetParam().descr; }
    const K9VtxFieldDescr& At(int i) const { return Descr().FieldDescrs()[i]; }
};

}  // namespace

TEST_P(K9VtxDescriptor, HasTheStructuresCounts) {
    EXPECT_EQ(Descr().NumFields(), GetParam().numFields);
    EXPECT_EQ(Descr().NumParams(), GetParam().numParams);
    EXPECT_EQ(Descr().NumStatus(), GetParam().numStatus);
    // Three header fields, then parameters, then status fields, with nothing else.
    EXPECT_EQ(Descr().NumFields(), 3 + Descr().NumParams() + Descr().NumStatus());
}

TEST_P(K9VtxDescriptor, StartsWithTheCommonHeader) {
    const char* const names[] = {"ID", "INDEX", "SIZE"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(Descr().FieldNames()[i], names[i]);
        // The header offsets are 0, 4 and 8.
        EXPECT_EQ(At(i).offset, 4 * i);
        EXPECT_EQ(At(i).flags, 5);
        EXPECT_EQ(At(i).kind, Znapi::K9VtxUnsignedRange);
        EXPECT_EQ(At(i).minimum, 0);
        EXPECT_EQ(At(i).maximum, 0);
    }
}

TEST_P(K9VtxDescriptor, ListsHeaderThenParametersThenStatus) {
    int params = 0;
    int status = 0;
    for (int i = 3; i < Descr().NumFields(); ++i) {
        if (IsParam(At(i))) {
            // Once a status field has appeared, a later parameter fails, which enforces the order.
            EXPECT_EQ(status, 0) << Descr().FieldNames()[i] << " follows a status field";
            ++params;
        } else {
            // Every field after the header that is not a parameter must be a status field.
            EXPECT_TRUE(IsStatus(At(i))) << Descr().FieldNames()[i];
            ++status;
        }
    }
    EXPECT_EQ(params, Descr().NumParams());
    EXPECT_EQ(status, Descr().NumStatus());
}

TEST_P(K9VtxDescriptor, FlagsNameOneStructureAndOneParameterClass) {
    for (int i = 0; i < Descr().NumFields(); ++i) {
        // 5 is the header, 6 a status field, and 9, 17 and 33 parameters; any other value fails.
        EXPECT_THAT(At(i).flags, testing::AnyOf(5, 6, 9, 17, 33)) << Descr().FieldNames()[i];
    }
}

TEST_P(K9VtxDescriptor, OffsetsAreUniqueWordsWithinEachStructure) {
    std::set<int32_t> paramOffsets;
    std::set<int32_t> statusOffsets;
    for (int i = 0; i < Descr().NumFields(); ++i) {
        const K9VtxFieldDescr& field = At(i);
        EXPECT_EQ(field.offset % 4, 0) << Descr().FieldNames()[i];
        EXPECT_GE(field.offset, 0) << Descr().FieldNames()[i];
        // Header fields are not status fields, so they join the parameter offsets, and parameters
        // cannot reuse 0, 4 or 8. Status offsets start afresh, as K9VtxAudEnc's NUM_SAMPS at 4
        // shows.
        auto& offsets = IsStatus(field) ? statusOffsets : paramOffsets;
        EXPECT_TRUE(offsets.insert(field.offset).second) << Descr().FieldNames()[i];
    }
}

TEST_P(K9VtxDescriptor, KindsMatchTheirRangesAndValueLists) {
    for (int i = 0; i < Descr().NumFields(); ++i) {
        const K9VtxFieldDescr& field = At(i);
        SCOPED_TRACE(Descr().FieldNames()[i]);
        // A value list exists exactly for enumerated fields, and its pointer is non-null exactly
        // when it has entries.
        EXPECT_EQ(field.numValues > 0, field.kind == Znapi::K9VtxEnumerated);
        EXPECT_EQ(field.values != nullptr, field.numValues > 0);
        switch (field.kind) {
            case Znapi::K9VtxUnsignedRange:
                EXPECT_LE(static_cast<uint32_t>(field.minimum),
                          static_cast<uint32_t>(field.maximum));
                break;
            case Znapi::K9VtxSignedRange:
                EXPECT_LE(field.minimum, field.maximum);
                break;
            case Znapi::K9VtxBoolean:
                EXPECT_EQ(field.minimum, 0);
                EXPECT_EQ(field.maximum, 1);
                break;
            case Znapi::K9VtxEnumerated:
                EXPECT_EQ(field.minimum, 0);
                EXPECT_EQ(field.maximum, 0);
                break;
            default:
                ADD_FAILURE() << "kind " << field.kind;
        }
        if (!IsParam(field)) {
            // Header and status fields are unsigned with a maximum of 0.
            EXPECT_EQ(field.kind, Znapi::K9VtxUnsignedRange);
            EXPECT_EQ(field.maximum, 0);
        }
    }
}

TEST_P(K9VtxDescriptor, NamesAreUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < Descr().NumFields(); ++i) {
        ASSERT_NE(Descr().FieldNames()[i], nullptr);
        EXPECT_TRUE(seen.insert(Descr().FieldNames()[i]).second) << Descr().FieldNames()[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, K9VtxDescriptor, testing::ValuesIn(kK9VtxClasses),
                         [](const testing::TestParamInfo<K9VtxClass>& info) {
                             return std::string(info.param.name);
                         });

TEST(K9VtxAudEnc, EncoderTypeAllowsItsList) {
    EXPECT_THAT(Values(Field(Znapi::kK9VtxAudEnc, "ENCODER_TYPE")),
                ElementsAre(0, 1, 2, 3, 7, 14, 15, 17));
    EXPECT_THAT(Values(Field(Znapi::kK9VtxAudEnc, "BITRATE")),
                ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 15, 18));
}

TEST(K9VtxAudEnc, AudioDelayRangeHoldsItsEnds) {
    const K9VtxFieldDescr& delay = Field(Znapi::kK9VtxAudEnc, "AUDIO_DELAY");
    // The signed range includes both ends, -100 and 400.
    EXPECT_TRUE(Accepts(delay, -100));
    EXPECT_TRUE(Accepts(delay, 400));
    EXPECT_FALSE(Accepts(delay, -101));
    EXPECT_FALSE(Accepts(delay, 401));
}

TEST(K9VtxAudEnc, StatusFieldsLieInTheStatusStructure) {
    EXPECT_EQ(Field(Znapi::kK9VtxAudEnc, "NUM_SAMPS").offset, 4);
    EXPECT_EQ(Field(Znapi::kK9VtxAudEnc, "NUM_SAMPS").flags, 6);
    EXPECT_EQ(Field(Znapi::kK9VtxAudEnc, "NUM_FRAMES").offset, 8);
}

TEST(K9VtxVidCap, PtsOffsetLowAcceptsEveryUnsignedValue) {
    const K9VtxFieldDescr& low = Field(Znapi::kK9VtxVidCap, "PTS_OFFSET_L");
    // A maximum of -1 read as unsigned admits every 32-bit unsigned value, while -1 itself,
    // compared as a 64-bit signed value, stays out.
    EXPECT_EQ(low.maximum, -1);
    EXPECT_TRUE(Accepts(low, 0));
    EXPECT_TRUE(Accepts(low, 0x80000000u));
    EXPECT_TRUE(Accepts(low, 4294967295u));
    EXPECT_FALSE(Accepts(low, -1));
}

TEST(K9VtxVidCap, StatusStructureRunsFromOffset0To92) {
    std::vector<int32_t> offsets;
    for (int i = 0; i < Znapi::kK9VtxVidCap.NumFields(); ++i) {
        const K9VtxFieldDescr& field = Znapi::kK9VtxVidCap.FieldDescrs()[i];
        if (IsStatus(field)) offsets.push_back(field.offset);
    }
    ASSERT_EQ(offsets.size(), 24u);
    // The 24 status fields fill consecutive words from 0 to 92.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(offsets[i], 4 * i);
}

TEST(K9VtxVidEnc, ProfileAndLevelKeepTheirRepeats) {
    EXPECT_THAT(Values(Field(Znapi::kK9VtxVidEnc, "PROFILE")),
                ElementsAre(0, 3, 4, 6, 7, 0, 3, 4, 5));
    EXPECT_THAT(Values(Field(Znapi::kK9VtxVidEnc, "LEVEL")),
                ElementsAre(0, 30, 31, 32, 40, 41, 0, 2, 4, 5, 6, 8));
}
