/*
 * Checks that the element table grows by filling its current segment plus at most one more per
 * Grow call, never shrinks, keeps record contents across growth, and keeps the addresses of
 * records in a full segment. Fill stamps each record's start with its own index, so ExpectFilled
 * can find any record lost when the table grows.
 */
#include "xml/element_table.h"

#include <gtest/gtest.h>

using namespace Znapi;

namespace {

void Fill(ElementTable& table, int32_t from, int32_t to) {
    for (int32_t i = from; i < to; ++i) table[i].start = i;
}

void ExpectFilled(const ElementTable& table, int32_t to) {
    for (int32_t i = 0; i < to; ++i) {
        // Stops at the first mismatch, so one lost segment gives one failure instead of thousands.
        if (table[i].start != i) {
            ADD_FAILURE() << "record " << i << " lost";
            return;
        }
    }
}

}  // namespace

TEST(ElementTable, GrowsByAtMostOneSegmentAndKeepsRecords) {
    constexpr int32_t kSegment = ElementTable::kSegmentRecords;
    ElementTable table;
    EXPECT_EQ(table.Size(), 0);
    ASSERT_TRUE(table.Grow(100));
    EXPECT_EQ(table.Size(), 100);
    Fill(table, 0, 100);
    ASSERT_TRUE(table.Grow(150));
    EXPECT_EQ(table.Size(), 150);
    ExpectFilled(table, 100);
    Fill(table, 100, 150);

    // Far beyond: one more segment only, the previous one filled up.
    ASSERT_TRUE(table.Grow(5 * kSegment));
    // From 150 records the first segment is filled and a second one added, giving 2 * kSegment
    // rather than 5 * kSegment.
    EXPECT_EQ(table.Size(), 2 * kSegment);
    ExpectFilled(table, 150);
    Fill(table, 0, 2 * kSegment);
    // Records of a full segment stay where they are.
    const ElementRecord* const inFullSegment = &table[kSegment - 1];
    ASSERT_TRUE(table.Grow(2 * kSegment + 10));
    EXPECT_EQ(&table[kSegment - 1], inFullSegment);
    EXPECT_EQ(table.Size(), 2 * kSegment + 10);
    ExpectFilled(table, 2 * kSegment);

    // Many segments: the segment-pointer array grows too.
    while (table.Size() < 20 * kSegment) ASSERT_TRUE(table.Grow(20 * kSegment));
    EXPECT_EQ(table.Size(), 20 * kSegment);
    ExpectFilled(table, 2 * kSegment);
    EXPECT_TRUE(table.Grow(10)) << "never shrinks";
    EXPECT_EQ(table.Size(), 20 * kSegment);

    table.Clear();
    EXPECT_EQ(table.Size(), 0);
}

TEST(ElementTable, EmptyTableGrowsOverASegmentBoundary) {
    ElementTable table;
    ASSERT_TRUE(table.Grow(ElementTable::kSegmentRecords + 5));
    EXPECT_EQ(table.Size(), ElementTable::kSegmentRecords + 5);
    Fill(table, 0, table.Size());
    ExpectFilled(table, table.Size());
}
