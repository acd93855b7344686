/*
 * Tests ParseDialogInitData, which splits a block of dialog init bytes into records, and
 * ParseEditBrowseMode, which reads a mode number from one record's text. AppendRecord builds
 * records in the layout the parser reads, which fixes both the header and the stopping rules. A
 * zero word ends the list, and so does the end of the data. A record whose data would run past the
 * end is dropped.
 */
#include "installer/framework/dialog_init_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/framework/edit_browse_ctrl.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Writes one record: the control id and message as 16-bit little-endian values, then the data size
// as a 32-bit little-endian value, then the unpadded data. The header is 8 bytes, and the byte
// casts drop any bits of id or message above 16.
void AppendRecord(Bytes& out, unsigned id, unsigned message, const std::string& data) {
    const size_t size = data.size();
    for (unsigned value : {id & 0xFF, id >> 8, message & 0xFF, message >> 8}) {
        out.push_back(static_cast<unsigned char>(value));
    }
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(size >> shift));
    out.insert(out.end(), data.begin(), data.end());
}

// Copies exactly size bytes, so the record data needs no terminator.
std::string DataOf(const DialogInitRecord& record) {
    return std::string(reinterpret_cast<const char*>(record.data), record.size);
}

// 42 bytes long, the size checked in the first test and used for firstEnd.
const char kFolderMode[] = "<MFCEditBrowse_Mode>2</MFCEditBrowse_Mode>";

}  // namespace

TEST(DialogInitData, ReadsRecordsUpToTheZeroWord) {
    Bytes data;
    AppendRecord(data, 1003, 0x037C, kFolderMode);
    AppendRecord(data, 0x1234, 0x0143, "odd");   // odd sizes need no padding
    AppendRecord(data, 7, 0x0143, "");
    // These two zero bytes end the list, so the record after them must not be read.
    data.push_back(0);
    data.push_back(0);
    AppendRecord(data, 9, 1, "after the end");

    const std::vector<DialogInitRecord> records = ParseDialogInitData(data.data(), data.size());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].controlId, 1003);
    EXPECT_EQ(records[0].message, 0x037Cu);
    EXPECT_EQ(records[0].size, 42u);
    EXPECT_EQ(DataOf(records[0]), kFolderMode);
    EXPECT_EQ(records[1].controlId, 0x1234);
    EXPECT_EQ(DataOf(records[1]), "odd");
    EXPECT_EQ(records[2].controlId, 7);
    EXPECT_EQ(records[2].size, 0u);
}

TEST(DialogInitData, DropsARecordThatDoesNotFit) {
    Bytes whole;
    AppendRecord(whole, 1003, 0x037C, kFolderMode);
    AppendRecord(whole, 1004, 0x037C, "second");
    // Every cut through the second record leaves only the first; a list
    // without its zero word is read to its end.
    const size_t firstEnd = 8 + 42;
    // Tries each size from the end of the first record to one byte short of the whole. At exactly
    // firstEnd the second record is absent; beyond it, the second record is only partly there.
    for (size_t size = firstEnd; size < whole.size(); ++size) {
        const std::vector<DialogInitRecord> records = ParseDialogInitData(whole.data(), size);
        ASSERT_EQ(records.size(), 1u) << "size " << size;
        EXPECT_EQ(DataOf(records[0]), kFolderMode);
    }
    EXPECT_EQ(ParseDialogInitData(whole.data(), whole.size()).size(), 2u);
    // A size that runs past the data.
    Bytes huge;
    AppendRecord(huge, 1003, 0x037C, "abc");
    // Bytes 4 to 7 hold the size, which was 3. Setting the lowest and highest byte gives
    // 0x7F0000FF, far more than the 3 bytes that follow, so the record is dropped and nothing is
    // left.
    huge[4] = 0xFF;
    huge[7] = 0x7F;
    EXPECT_TRUE(ParseDialogInitData(huge.data(), huge.size()).empty());
    EXPECT_TRUE(ParseDialogInitData(huge.data(), 0).empty());
}

TEST(EditBrowseMode, IsTheNumberBetweenTheModeTags) {
    struct Case {
        std::string text;
        int mode;
    };
    // Spaces outside the tags are allowed. An empty, non-numeric or six-digit value, a missing
    // closing tag, other tags or no text at all give -1.
    const Case cases[] = {
        {kFolderMode, 2},
        {"<MFCEditBrowse_Mode>0</MFCEditBrowse_Mode>", 0},
        {"<MFCEditBrowse_Mode>1</MFCEditBrowse_Mode>", 1},
        {"  <MFCEditBrowse_Mode>12</MFCEditBrowse_Mode>  ", 12},
        {"<MFCEditBrowse_Mode></MFCEditBrowse_Mode>", -1},
        {"<MFCEditBrowse_Mode>x</MFCEditBrowse_Mode>", -1},
        {"<MFCEditBrowse_Mode>2", -1},
        {"<MFCEditBrowse_Mode>123456</MFCEditBrowse_Mode>", -1},
        {"<Mode>2</Mode>", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseEditBrowseMode(reinterpret_cast<const unsigned char*>(c.text.data()),
                                      c.text.size()),
                  c.mode)
            << c.text;
    }
    // Only the given bytes are read: the closing tag cut off is no mode.
    const std::string cut = std::string(kFolderMode).substr(0, 30);
    EXPECT_EQ(ParseEditBrowseMode(reinterpret_cast<const unsigned char*>(kFolderMode), cut.size()),
              -1);
}
