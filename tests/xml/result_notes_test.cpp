/*
 * Tests AddResultNote, which appends a self-closing element to a notes string or updates an
 * existing one. The tests cover how flags choose attribute names, how NoteUpdate edits the first
 * note of a given name, where the size limit stops growth, and how escaping lets XmlDocument read
 * the values back. The final test also checks the note a parse writes for a stray end tag.
 */
#include "xml/result_notes.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "xml/xml_document.h"

using namespace Znapi;

// With no flags, text goes to tagname and the numbers to offset and offset2. A NoteTextIs* or
// NoteNumberIs* flag renames the attribute. When two text flags are set, type wins over encoding;
// when two number flags are set, n wins over count. A null text or kNoNumber drops the attribute,
// except under NoteNumberIsLength, where kNoNumber is written as -1.
TEST(ResultNotes, AttributeNamesFollowTheFlags) {
    struct Case {
        unsigned flags;
        const wchar_t* text;
        long long number;
        long long number2;
        const wchar_t* note;
    };
    const Case cases[] = {
        {0, nullptr, kNoNumber, kNoNumber, L"<n/>"},
        {0, L"b", 3, kNoNumber, L"<n tagname=\"b\" offset=\"3\"/>"},
        {0, L"b", 3, 7, L"<n tagname=\"b\" offset=\"3\" offset2=\"7\"/>"},
        {NoteTextIsType, L"comment", 4, kNoNumber, L"<n type=\"comment\" offset=\"4\"/>"},
        {NoteTextIsEncoding | NoteNumberIsLength, L"UTF-8", 12, kNoNumber, L"<n encoding=\"UTF-8\" length=\"12\"/>"},
        {NoteTextIsMsg | NoteNumberIsN, L"File not found.", 2, kNoNumber, L"<n msg=\"File not found.\" n=\"2\"/>"},
        {NoteNumberIsCount, nullptr, 5, kNoNumber, L"<n count=\"5\"/>"},
        {NoteNumberIsLength, nullptr, kNoNumber, kNoNumber, L"<n length=\"-1\"/>"},
        {NoteTextIsType | NoteTextIsEncoding, L"t", kNoNumber, kNoNumber, L"<n type=\"t\"/>"},
        {NoteNumberIsN | NoteNumberIsCount, nullptr, 1, kNoNumber, L"<n n=\"1\"/>"},
        {0, L"<&>\"'", 0, kNoNumber, L"<n tagname=\"&lt;&amp;&gt;&quot;&apos;\" offset=\"0\"/>"},
        {0, nullptr, 4294967295LL, kNoNumber, L"<n offset=\"4294967295\"/>"},
    };
    for (const Case& c : cases) {
        std::wstring notes = L"<x/>";
        AddResultNote(notes, c.flags, L"n", c.text, c.number, c.number2);
        EXPECT_EQ(notes, std::wstring(L"<x/>") + c.note) << zntest::Narrow(c.note);
    }
}

// Only the first "read" note changes. Its length is replaced in place, its empty encoding is
// filled in, and bom gains a count attribute it did not have.
TEST(ResultNotes, UpdateChangesTheFirstNoteOfThatName) {
    std::wstring notes = L"<bom/><read encoding=\"\" length=\"100\"/><read length=\"5\"/>";
    AddResultNote(notes, NoteUpdate | NoteNumberIsLength, L"read", nullptr, 98, kNoNumber);
    EXPECT_EQ(notes, L"<bom/><read encoding=\"\" length=\"98\"/><read length=\"5\"/>");
    AddResultNote(notes, NoteUpdate | NoteTextIsEncoding, L"read", L"UTF-8", kNoNumber, kNoNumber);
    EXPECT_EQ(notes, L"<bom/><read encoding=\"UTF-8\" length=\"98\"/><read length=\"5\"/>");
    AddResultNote(notes, NoteUpdate | NoteNumberIsCount, L"bom", nullptr, 2, kNoNumber);
    EXPECT_EQ(notes, L"<bom count=\"2\"/><read encoding=\"UTF-8\" length=\"98\"/><read length=\"5\"/>");

    const std::wstring before = notes;
    AddResultNote(notes, NoteUpdate | NoteNumberIsLength, L"write", nullptr, 1, kNoNumber);
    EXPECT_EQ(notes, before) << "a missing note is not added";
}

TEST(ResultNotes, NotesStopAtTheirLimit) {
    // The filler is 6 opening characters, 990 x's and 3 closing characters, 999 in total. One more
    // note is still accepted even though it brings the string to 1006. After that, neither a new
    // note nor an update changes the string.
    const std::wstring filler = L"<f a=\"" + std::wstring(999 - 9, L'x') + L"\"/>";
    ASSERT_EQ(filler.size(), 999u);
    std::wstring notes = filler;
    AddResultNote(notes, 0, L"kept", nullptr, kNoNumber, kNoNumber);
    EXPECT_EQ(notes, filler + L"<kept/>");
    const std::wstring full = notes;
    AddResultNote(notes, 0, L"lost", nullptr, kNoNumber, kNoNumber);
    EXPECT_EQ(notes, full);
    AddResultNote(notes, NoteUpdate | NoteNumberIsCount, L"kept", nullptr, 1, kNoNumber);
    EXPECT_EQ(notes, full);
}

// A control character, which no XML text holds as it is, is written as a
// character reference: the attribute stays, and reads back as it was.
TEST(ResultNotes, ControlCharactersInAValueAreWrittenAsReferences) {
    std::wstring notes;
    // The literal is split after \x01 because otherwise the hex escape would also take "b" as a
    // digit. The existing "&amp;" in the value is escaped again as "&amp;amp;".
    AddResultNote(notes, 0, L"lone_end_tag", L"a\x01" L"b\x1f&amp;", 3, kNoNumber);
    EXPECT_EQ(notes, L"<lone_end_tag tagname=\"a&#1;b&#31;&amp;amp;\" offset=\"3\"/>");
    XmlDocument read;
    ASSERT_TRUE(read.SetText(notes.c_str()));
    ASSERT_TRUE(read.FindElement(nullptr));
    EXPECT_EQ(read.GetAttribute(1, L"tagname"), L"a\x01" L"b\x1f&amp;");

    XmlDocument parsed;
    // Offset 3 is where "</a" begins, just after "<r>". The control character in the stray tag's
    // name is written as a character reference.
    parsed.SetText(L"<r></a\x02></r>");
    EXPECT_EQ(parsed.ResultNotes(), L"<lone_end_tag tagname=\"a&#2;\" offset=\"3\"/>");
}
