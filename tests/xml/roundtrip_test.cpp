// Editing, writing and reading back: random edits keep the index equal to a
// fresh parse, written documents are accepted by the system's XML reader, and
// chunked reads and streamed writes give what whole loads and writes give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "platform/win32.h"
#include "tests/xml/document_generator.h"
#include "tests/xml/file_fixtures.h"
#include "tests/xml/index_check.h"
#include "tests/xml/index_compare.h"
#include "tests/xml/reference_parser.h"
#include "tests/xml/xml_view.h"
#include "xml/xml_document.h"

using namespace Znapi;

namespace {

// The names include a prefixed name, an underscore start and non-ASCII names. The values include
// characters that need escaping, "]]>", which cannot sit inside CDATA as it is, and a surrogate
// pair. Index 4 is the tab and line-break value that RandomEdit tests for.
const wchar_t* const kNames[] = {L"a", L"item", L"x:y", L"_n", L"\u00e9t\u00e9", L"\u540d"};
const wchar_t* const kValues[] = {L"", L"1", L"<&>", L"say \"hi\" it's", L"tab\tnew\nline", L"\u4e2d\u6587",
                                  L"&amp;", L"]]>", L"\xD83D\xDE00"};

// One random edit: moves, adds elements in every placement, sets attributes.
// `streaming` keeps to what a streaming write allows; `noTabsOrBreaks` leaves
// out the value with a tab and a line break.
void RandomEdit(XmlDocument& document, zntest::DocumentGenerator& random, bool allowUnended, bool streaming,
                bool noTabsOrBreaks = false) {
    // Below(6) and Below(9) must match the sizes of the two arrays. Adding an entry to either
    // array means changing the matching count here.
    const wchar_t* name = kNames[random.Below(6)];
    const wchar_t* value = kValues[random.Below(9)];
    if (noTabsOrBreaks && value == kValues[4]) value = kValues[3];
    // A streaming edit draws only cases 0 to 2, so it never calls FindElement or edits an element
    // chosen by its record.
    switch (random.Below(streaming ? 3 : 5)) {
    case 0:
    case 1: {
        static const uint32_t kFlagChoices[] = {0, AddNoLineBreaks, AddAsCData, AddSpaceBeforeSlash,
                                                AddKeepReferences, AddStartTagOnly, AddAsChild, AddBefore,
                                                AddReplaceContent};
        uint32_t flags = 0;
        // Loop runs one to three times (Below(3) gives 0 to 2), ORing in one flag choice each
        // pass. A streaming edit draws from the first five choices only, which leaves out
        // AddStartTagOnly, AddAsChild, AddBefore and AddReplaceContent.
        for (int i = random.Below(3); i >= 0; --i) flags |= kFlagChoices[random.Below(streaming ? 5 : 9)];
        if (!allowUnended || streaming) flags &= ~AddStartTagOnly;
        // For a streaming edit, an unended start tag is added separately and only one time in six,
        // so it stays rare.
        if (streaming && allowUnended && random.Below(6) == 0) flags |= AddStartTagOnly;
        // A start tag alone never carries data.
        const bool withData = !(flags & AddStartTagOnly) && random.Below(2);
        document.AddElement(name, withData ? value : nullptr, flags);
        break;
    }
    case 2:
        if (random.Below(3) == 0) {
            // Gives values from -50000 to 49999.
            document.SetIntAttribute(name, static_cast<int>(random.Below(100000)) - 50000);
        } else {
            document.SetAttribute(document.CurrentElement(), name, value, random.Below(2) ? 0u : 0x8u);
        }
        break;
    case 3:
        document.FindElement(random.Below(2) ? nullptr : name);
        break;
    default: {
        // Onto some element by its record, through a parse of the same text.
        const int32_t count = document.ElementCount();
        // Picks a record from 1 to count-1. With one element or none it picks 0, and the Element
        // check skips an empty document.
        const int32_t target = count > 1 ? 1 + static_cast<int32_t>(random.Below(count - 1)) : 0;
        if (document.Element(target)) document.SetAttribute(target, name, value, 0);
        break;
    }
    }
}

}  // namespace

// After every edit, the incrementally updated index must be consistent and equal to a fresh parse
// of the same text.
TEST(RoundTrip, RandomEditsKeepTheIndexEqualToAFreshParse) {
    const uint32_t seed = zntest::TestSeed();
    std::cout << "seed " << seed << " (set ZN_TEST_SEED to repeat)\n";
    zntest::DocumentGenerator random(seed);
    for (int run = 0; run < 60; ++run) {
        XmlDocument document;
        const std::wstring start = random.Document();
        document.SetText(start.c_str());
        document.FindElement(nullptr);
        for (int step = 0; step < 40; ++step) {
            RandomEdit(document, random, false, false);
            ASSERT_EQ(zntest::IndexFault(document), "") << zntest::Narrow(document.Text());
            XmlDocument fresh;
            fresh.SetText(document.Text().c_str());
            ASSERT_EQ(zntest::IndexDifference(fresh, document), "")
                << "run " << run << " step " << step << "\n" << zntest::Narrow(document.Text());
        }
    }
}

TEST(RoundTrip, WrittenDocumentsAreAcceptedByTheSystemReader) {
    const uint32_t seed = zntest::TestSeed();
    std::cout << "seed " << seed << " (set ZN_TEST_SEED to repeat)\n";
    // The seed is offset by one so that this test's documents differ from those of the previous
    // test under the same seed.
    zntest::DocumentGenerator random(seed + 1);
    zntest::TempDir folder;
    const std::wstring path = folder / L"written.xml";
    for (int run = 0; run < 60; ++run) {
        XmlDocument document;
        document.SetText(random.Document().c_str());
        document.FindElement(nullptr);
        // The system reader under Wine turns tab and line-break references in
        // attribute values into blanks, which a conforming reader keeps.
        for (int step = 0; step < 15; ++step) RandomEdit(document, random, false, false, true);
        // Only documents with one root can be well formed.
        XmlDocument check;
        // The edits may leave more than one root. SetText fails on such text, and the run is
        // skipped.
        if (!check.SetText(document.Text().c_str())) continue;
        ASSERT_TRUE(document.SaveFile(path.c_str())) << zntest::Narrow(document.ResultNotes());
        // The saved file's bytes are read back from disk, so the reader sees the written mark and
        // encoding.
        const zntest::ReferenceDocument reference = zntest::ReadWithReferenceParser(zntest::ReadBytes(path));
        if (!reference.available) GTEST_SKIP() << "the system XML reader is not available";
        ASSERT_TRUE(reference.wellFormed) << zntest::Narrow(reference.error) << "\n" << zntest::Narrow(document.Text());
        ASSERT_TRUE(check.FindElement(nullptr));
        // Compares a fresh parse of the text with the system reader's tree, starting from the
        // root.
        ASSERT_EQ(zntest::CompareWithReference(check, check.CurrentElement(), reference.root), "")
            << zntest::Narrow(document.Text());
    }
}

namespace {

struct EncodingCase {
    const char* name;
    uint32_t bomFlag;
    const wchar_t* declaration;  // put before the document, or null
    unsigned codePage;           // for the system to have, 0 for none
};

const EncodingCase kEncodings[] = {
    {"UTF-8 without mark", 0, nullptr, 0},
    {"UTF-8 with mark", BomUtf8, nullptr, 0},
    {"UTF-16LE", BomUtf16Le, nullptr, 0},
    {"UTF-16BE", BomUtf16Be, nullptr, 0},
    {"Shift_JIS declared", 0, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n", 932},
    {"windows-1252 declared", 0, L"<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n", 1252},
};

// A document with characters every case can hold, Japanese for the
// double-byte page.
std::wstring SampleDocument(const EncodingCase& c, zntest::DocumentGenerator& random) {
    std::wstring body = L"<root a=\"1\">\r\n  <item>";
    // Katakana is used for code page 932 and Latin text otherwise. The Japanese line is left out
    // for 1252, which cannot hold it.
    body += c.codePage == 932 ? L"\u30ab\u30d5\u30a7" : L"caf\u00e9";
    body += L" &amp; more</item>\r\n";
    if (c.codePage != 1252) body += L"  <jp>\u65e5\u672c\u8a9e\u30c6\u30ad\u30b9\u30c8</jp>\r\n";
    // Thirty elements named n0 to n99, where names may repeat. The generator advances, so each
    // case gets a different sample.
    for (int i = 0; i < 30; ++i) body += L"  <n" + std::to_wstring(random.Below(100)) + L" v='x'/>\r\n";
    body += L"</root>\r\n";
    return (c.declaration ? std::wstring(c.declaration) : std::wstring()) + body;
}

}  // namespace

TEST(RoundTrip, LoadEditWriteLoadInEachEncoding) {
    zntest::DocumentGenerator random(zntest::TestSeed());
    zntest::TempDir folder;
    for (const EncodingCase& c : kEncodings) {
        if (c.codePage && !zntest::CodePageConverts(c.codePage)) {
            std::cout << c.name << ": code page " << c.codePage << " does not convert on this system, skipped\n";
            continue;
        }
        const std::wstring path = folder / L"doc.xml";
        XmlDocument original;
        original.SetFlags(c.bomFlag);
        ASSERT_TRUE(original.SetText(SampleDocument(c, random).c_str())) << c.name;
        ASSERT_TRUE(original.SaveFile(path.c_str())) << c.name << zntest::Narrow(original.ResultNotes());

        XmlDocument loaded;
        ASSERT_TRUE(loaded.LoadFile(path.c_str())) << c.name << zntest::Narrow(loaded.ResultNotes());
        EXPECT_EQ(loaded.Text(), original.Text()) << c.name;
        // The mark detected on load must equal the mark that was saved.
        EXPECT_EQ(loaded.Flags() & kBomFlags, c.bomFlag) << c.name;
        ASSERT_TRUE(loaded.FindElement(L"root"));
        // The added text is chosen to fit the encoding: accented Latin for 1252 and kanji for the
        // others. "<2>" checks escaping in the attribute.
        ASSERT_TRUE(loaded.AddElement(L"added", c.codePage == 1252 ? L"\u00e9t\u00e9" : L"\u6f22\u5b57", AddAsChild));
        ASSERT_TRUE(loaded.SetAttribute(loaded.CurrentElement(), L"b", L"<2>", 0));
        ASSERT_TRUE(loaded.SaveFile(path.c_str())) << c.name << zntest::Narrow(loaded.ResultNotes());

        XmlDocument again;
        ASSERT_TRUE(again.LoadFile(path.c_str())) << c.name;
        EXPECT_EQ(again.Text(), loaded.Text()) << c.name;
        EXPECT_EQ(zntest::IndexDifference(loaded, again), "") << c.name;
        const std::string bytes = zntest::ReadBytes(path);
        const bool marked = bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0 ||
                            bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
        // Plain UTF-8 and the declared code pages must be written without any byte-order mark.
        EXPECT_EQ(marked, c.bomFlag != 0) << c.name;
    }
}

TEST(RoundTrip, ChunkedReadsOfTinyBlocksEqualAWholeLoad) {
    zntest::DocumentGenerator random(zntest::TestSeed());
    zntest::TempDir folder;
    const std::wstring path = folder / L"chunks.xml";
    for (const EncodingCase& c : kEncodings) {
        if (c.codePage && !zntest::CodePageConverts(c.codePage)) continue;
        XmlDocument source;
        source.SetFlags(c.bomFlag);
        source.SetText(SampleDocument(c, random).c_str());
        ASSERT_TRUE(source.SaveFile(path.c_str())) << c.name;
        XmlDocument whole;
        ASSERT_TRUE(whole.LoadFile(path.c_str())) << c.name;
        // Blocks of 1 to 3 bytes split every multibyte character and UTF-16 unit. A 100000-byte
        // block holds the whole file in one read.
        for (size_t block : {1u, 2u, 3u, 5u, 8u, 13u, 64u, 100000u}) {
            XmlDocument chunked;
            ASSERT_TRUE(chunked.LoadFileInChunks(path.c_str(), block))
                << c.name << " block " << block << "\n" << zntest::Narrow(chunked.ResultNotes());
            EXPECT_EQ(chunked.Text(), whole.Text()) << c.name << " block " << block;
            EXPECT_EQ(zntest::IndexDifference(whole, chunked), "") << c.name << " block " << block;
            EXPECT_EQ(chunked.Flags(), whole.Flags()) << c.name;
        }
    }
}

TEST(RoundTrip, ChunkedReadOfLatinTextWithoutDeclaration) {
    // The UTF-8 test settles the encoding on the first block for the rest.
    zntest::TempDir folder;
    const std::wstring path = folder / L"latin.xml";
    // With 4-byte blocks, the first fourteen blocks are ASCII. The first 0xE9, which is followed
    // by a space and so is not valid UTF-8, arrives in the fifteenth block. The chunked text must
    // still equal the whole load.
    zntest::WriteBytes(path, "\n<p>" + std::string(50, 'a') + "caf\xE9 \xE9t\xE9</p>");
    XmlDocument whole;
    ASSERT_TRUE(whole.LoadFile(path.c_str()));
    XmlDocument chunked;
    ASSERT_TRUE(chunked.LoadFileInChunks(path.c_str(), 4));
    EXPECT_EQ(chunked.Text(), whole.Text());
}

TEST(RoundTrip, StreamedWritesEqualAWholeWrite) {
    const uint32_t seed = zntest::TestSeed();
    std::cout << "seed " << seed << " (set ZN_TEST_SEED to repeat)\n";
    zntest::TempDir folder;
    const std::wstring wholePath = folder / L"whole.xml";
    const std::wstring streamPath = folder / L"stream.xml";
    for (uint32_t bom : {0u, static_cast<uint32_t>(BomUtf8), static_cast<uint32_t>(BomUtf16Le),
                         static_cast<uint32_t>(BomUtf16Be)}) {
        for (int run = 0; run < 8; ++run) {
            // Both sides build a generator from the same seed, so they make the same number of
            // edits and the same edits.
            const uint32_t runSeed = seed + run;
            XmlDocument whole;
            whole.SetFlags(bom);
            zntest::DocumentGenerator wholeRandom(runSeed);
            // Between 50 and 449 edits.
            const int steps = 50 + static_cast<int>(wholeRandom.Below(400));
            for (int step = 0; step < steps; ++step) RandomEdit(whole, wholeRandom, true, true);
            ASSERT_TRUE(whole.SaveFile(wholePath.c_str()));

            XmlDocument streamed;
            streamed.SetFlags(bom);
            ASSERT_TRUE(streamed.BeginStreamingWrite(streamPath.c_str(), false, 64));
            zntest::DocumentGenerator streamRandom(runSeed);
            const int sameSteps = 50 + static_cast<int>(streamRandom.Below(400));
            for (int step = 0; step < sameSteps; ++step) RandomEdit(streamed, streamRandom, true, true);
            // The streamed document holds less text than the whole one, which shows that text went
            // out to the file during the edits.
            EXPECT_LT(streamed.Text().size(), whole.Text().size()) << "text went out while writing";
            ASSERT_TRUE(streamed.EndStreamingWrite()) << zntest::Narrow(streamed.ResultNotes());
            // The files must match byte for byte for every mark setting.
            ASSERT_EQ(zntest::ReadBytes(streamPath), zntest::ReadBytes(wholePath)) << "seed " << runSeed << " bom " << bom;
        }
    }
}

// A UTF-7 file read in blocks of every small size is read as a whole load
// reads it: no block ends inside a character's base64 run.
TEST(RoundTrip, ChunkedReadsOfUtf7EqualAWholeLoad) {
    if (!zntest::CodePageConverts(65000)) GTEST_SKIP() << "this system has no UTF-7";
    zntest::TempDir folder;
    const std::wstring path = folder / L"utf7.xml";
    const std::wstring body =
        L"<root>\r\n  <t>caf\u00e9 \u65e5\u672c\u8a9e + \u00e9\u00e9\u00e9\u00e9\u00e9\u00e9 - x</t>\r\n</root>\r\n";
    // The declaration stays ASCII and only the body is UTF-7 encoded. The body's "+" checks the
    // literal plus sign.
    zntest::WriteBytes(path, "<?xml version=\"1.0\" encoding=\"utf-7\"?>" + zntest::Encode(body, 65000));
    XmlDocument whole;
    ASSERT_TRUE(whole.LoadFile(path.c_str())) << zntest::Narrow(whole.ResultNotes());
    ASSERT_EQ(whole.Text(), L"<?xml version=\"1.0\" encoding=\"utf-7\"?>" + body);
    for (size_t block = 1; block <= 40; ++block) {
        XmlDocument chunked;
        ASSERT_TRUE(chunked.LoadFileInChunks(path.c_str(), block))
            << "block " << block << "\n" << zntest::Narrow(chunked.ResultNotes());
        EXPECT_EQ(chunked.Text(), whole.Text()) << "block " << block;
    }
}

// Start and end tags of every form, read whole (where each lies among the
// characters read) and in chunks of every small size (where the text runs
// out inside them): the same elements, with the same tag lengths.
TEST(RoundTrip, ChunkedReadsOfLooseStartTagsIndexAsAWholeText) {
    // The pieces include tag openings, quotes, a two-byte UTF-8 "é" that small blocks split,
    // end-tag variants with spaces or capitals, and a comment.
    static const char* const kPieces[] = {"<a", "<b", " ", "\n", "x", "=", "\"", "'", ">", "/", "1", "</a>",
                                          "</b>", "\xC3\xA9", "</a >", "</ a>", "</A>", ";", "</", "<!--x-->"};
    zntest::DocumentGenerator random(zntest::TestSeed());
    zntest::TempDir folder;
    const std::wstring path = folder / L"tags.xml";
    for (int i = 0; i < 200; ++i) {
        std::string bytes = "<r>";
        const uint32_t pieces = random.Below(60);
        for (uint32_t k = 0; k < pieces; ++k) bytes += kPieces[random.Below(sizeof kPieces / sizeof kPieces[0])];
        zntest::WriteBytes(path, bytes);
        XmlDocument whole;
        // The result is not checked because the input is often ill-formed. Only agreement between
        // the whole read and the chunked reads is asserted.
        whole.LoadFile(path.c_str());
        for (size_t block : {1u, 2u, 5u}) {
            XmlDocument chunked;
            chunked.LoadFileInChunks(path.c_str(), block);
            ASSERT_EQ(chunked.Text(), whole.Text()) << bytes;
            ASSERT_EQ(zntest::IndexDifference(whole, chunked), "") << bytes << " block " << block;
        }
    }
}
