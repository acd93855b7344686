// The plane descriptor, the variants' lifetime and the choice of the
// process-wide variant.
#include <gtest/gtest.h>

#include <type_traits>
#include <typeinfo>

#include "media/transform/mx_transform_instance.h"
#include "media/transform/mx_transform_variant_table.h"
#include "media/transform/mx_transform_variants.h"

namespace {

using Znapi::CpuFeatures;
using namespace Znapi::Qlx1_0;

// The defaults are a contract that callers build on: a descriptor left at
// its defaults names one line whose pitch the operation computes (-1) and
// BT.2020 colour, so a changed initialiser changes what every such caller
// gets.
TEST(TransformPlaneDescr, DefaultsDescribeOneEmptyLine) {
    const MxPlaneDescr plane;
    EXPECT_EQ(plane.Data, nullptr);
    EXPECT_EQ(plane.Width, 0);
    EXPECT_EQ(plane.NumLines, 1);
    EXPECT_EQ(plane.Pitch, -1);
    EXPECT_EQ(plane.Colorimetry, 0);
    EXPECT_TRUE(plane.Orientation);
}

CpuFeatures Features(bool ssse3, bool sse41, bool avx2) {
    CpuFeatures features;  // this processor's; only the three flags matter
    features.Ssse3 = ssse3;
    features.Sse41 = sse41;
    features.Avx2 = avx2;
    return features;
}

TEST(TransformVariantChoice, TheHighestReportedLevelWins) {
    struct Case {
        bool ssse3, sse41, avx2;
        const std::type_info& variant;
    };
    const Case cases[] = {
        {true, true, true, typeid(MxTransformAvx2)},
        {false, false, true, typeid(MxTransformAvx2)},
        {true, false, true, typeid(MxTransformAvx2)},
        {true, true, false, typeid(MxTransformSse41)},
        {false, true, false, typeid(MxTransformSse41)},
        {true, false, false, typeid(MxTransformSsse3)},
        {false, false, false, typeid(MxTransform)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "SSSE3 " << c.ssse3 << ", SSE4.1 " << c.sse41 << ", AVX2 " << c.avx2);
        MxTransform& chosen = TransformVariantFor(Features(c.ssse3, c.sse41, c.avx2));
        EXPECT_EQ(typeid(chosen), c.variant);
        // The same record gives the same object every time.
        EXPECT_EQ(&chosen, &TransformVariantFor(Features(c.ssse3, c.sse41, c.avx2)));
    }
}

// The table is built from the instruction-set levels, and RunsOn derives a
// variant's needs from its own level: this guards that derivation, the
// order of the entries and the class behind each.
TEST(TransformVariantTable, ListsEveryClassOnceWithTheSetsItsCodeNeeds) {
    struct Expected {
        const std::type_info& type;
        // Which of SSSE3, SSE4.1 and AVX2 it needs.
        bool ssse3, sse41, avx2;
    };
    const Expected expected[kTransformVariantCount] = {
        {typeid(MxTransform), false, false, false},
        {typeid(MxTransformSsse3), true, false, false},
        {typeid(MxTransformSse41), true, true, false},
        {typeid(MxTransformAvx2), true, true, true},
    };
    for (int v = 0; v < kTransformVariantCount; ++v) {
        const TransformVariantEntry& entry = TransformVariantTable[v];
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(typeid(*entry.transform), expected[v].type);
        // Runs exactly where every set it needs is reported: try each set
        // missing alone.
        EXPECT_TRUE(entry.RunsOn(Features(true, true, true)));
        EXPECT_EQ(entry.RunsOn(Features(false, true, true)), !expected[v].ssse3);
        EXPECT_EQ(entry.RunsOn(Features(true, false, true)), !expected[v].sse41);
        EXPECT_EQ(entry.RunsOn(Features(true, true, false)), !expected[v].avx2);
    }
}

TEST(TransformVariantChoice, StartUpChoseThisProcessorsVariant) {
    ASSERT_NE(MxTransformInstance.Variant(), nullptr);
    EXPECT_EQ(MxTransformInstance.Variant(), &TransformVariantFor(CpuFeatures()));
    // Only the process-wide object holds a variant.
    EXPECT_EQ(MxTransformInstance.Variant()->Variant(), nullptr);
}

TEST(TransformVariantChoice, TheExitHandlerClearsTheVariant) {
    DestroyTransformVariant();
    EXPECT_EQ(MxTransformInstance.Variant(), nullptr);
    ChooseTransformVariant();
    EXPECT_EQ(MxTransformInstance.Variant(), &TransformVariantFor(CpuFeatures()));
}

TEST(TransformVariantChoice, AVariantDestroyedThroughTheBaseRunsItsOwnDestructor) {
    static_assert(std::has_virtual_destructor<MxTransform>::value,
                  "variants are destroyed through MxTransform pointers");
    struct Probe : MxTransformAvx2 {
        explicit Probe(bool* destroyed) : destroyed(destroyed) {}
        ~Probe() override { *destroyed = true; }
        bool* destroyed;
    };
    bool destroyed = false;
    MxTransform* transform = new Probe(&destroyed);
    delete transform;
    EXPECT_TRUE(destroyed);
}

}  // namespace
