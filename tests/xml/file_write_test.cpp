// Writing files: encodings, marks and notes, refusals that leave the target
// as it was, and streaming writes.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "platform/win32.h"
#include "tests/xml/file_fixtures.h"
#include "xml/xml_document.h"

using namespace Znapi;

TEST(FileWrite, EncodingMarkAndNotes) {
    struct Case {
        const char* name;
        uint32_t bomFlag;
        std::wstring text;
        std::string bytes;
        std::wstring notes;
    };
    const std::wstring body = L"<a>\u00e9\u4e2d</a>";
    // The write note counts bytes for byte encodings and UTF-16 units for UTF-16, while
    // converted_from counts UTF-16 units. For UTF-8, 3 for <a>, 2 for é, 3 for the CJK character
    // and 4 for </a> give 12 bytes from 9 units. UTF-16 is written without a conversion note, and
    // big-endian adds an endian_swap note.
    const Case cases[] = {
        {"UTF-8 by default", 0, body, "<a>\xC3\xA9\xE4\xB8\xAD</a>",
         L"<converted_from encoding=\"UTF-16\" length=\"9\"/><write encoding=\"UTF-8\" length=\"12\"/>"},
        {"UTF-8 mark", BomUtf8, body, "\xEF\xBB\xBF<a>\xC3\xA9\xE4\xB8\xAD</a>",
         L"<bom/><converted_from encoding=\"UTF-16\" length=\"9\"/><write encoding=\"UTF-8\" length=\"12\"/>"},
        {"UTF-16LE", BomUtf16Le, body, "\xFF\xFE" + zntest::Utf16Bytes(body, false),
         L"<bom/><write encoding=\"UTF-16LE\" length=\"9\"/>"},
        {"UTF-16BE", BomUtf16Be, body, "\xFE\xFF" + zntest::Utf16Bytes(body, true),
         L"<bom/><endian_swap/><write encoding=\"UTF-16BE\" length=\"9\"/>"},
        {"declared ISO-8859-1", 0, L"<?xml version='1.0' encoding='ISO-8859-1'?><a>\u00e9</a>",
         "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>",
         L"<converted_from encoding=\"UTF-16\" length=\"51\"/><write encoding=\"ISO-8859-1\" length=\"51\"/>"},
        {"empty text", 0, L"", "", L"<write encoding=\"\" length=\"0\"/>"},
    };
    zntest::TempDir folder;
    for (const Case& c : cases) {
        const std::wstring path = folder / L"out.xml";
        XmlDocument document;
        // The mark flag chooses UTF-8 with a mark or a UTF-16 byte order; 0 leaves UTF-8 without a
        // mark unless the text declares another encoding.
        document.SetFlags(c.bomFlag);
        document.SetText(c.text.c_str());
        // The notes are printed when saving fails, to show which step refused.
        ASSERT_TRUE(document.SaveFile(path.c_str())) << c.name << zntest::Narrow(document.ResultNotes());
        EXPECT_EQ(zntest::ReadBytes(path), c.bytes) << c.name;
        EXPECT_EQ(zntest::Narrow(document.ResultNotes()), zntest::Narrow(c.notes)) << c.name;
        // Saving, including the big-endian byte swap, leaves the document's text as it was.
        EXPECT_EQ(document.Text(), c.text) << c.name << ": saving keeps the text";
    }
}

TEST(FileWrite, LossesAndUnwritableEncodingsAreRefusedAndTheTargetKept) {
    struct Case {
        const char* name;
        std::wstring text;
        std::wstring notes;
        unsigned codePage;  // the system must have it; 0 for none
    };
    // A character the page lacks, a look-alike best-fit replacement such as é in code page 932,
    // and an unpaired surrogate each count as a loss. An unknown encoding or a markless UTF-16
    // declaration is refused before any conversion, so no converted_from note appears.
    const Case cases[] = {
        {"character without a form", L"<?xml version='1.0' encoding='windows-1252'?><a>\u4e2d</a>",
         L"<converted_from encoding=\"UTF-16\" length=\"53\"/><conversion_loss/>", 1252},
        {"look-alike replacement", L"<?xml version='1.0' encoding='Shift_JIS'?><a>caf\u00e9</a>",
         L"<converted_from encoding=\"UTF-16\" length=\"53\"/><conversion_loss/>", 932},
        {"unpaired surrogate in UTF-8", L"<a>\xD800</a>",
         L"<converted_from encoding=\"UTF-16\" length=\"8\"/><conversion_loss/>", 0},
        {"unknown encoding", L"<?xml version='1.0' encoding='no-such'?><a/>", L"<encoding_error encoding=\"no-such\"/>",
         0},
        {"UTF-16 without a mark", L"<?xml version='1.0' encoding='UTF-16'?><a/>",
         L"<encoding_error encoding=\"UTF-16\"/>", 0},
    };
    zntest::TempDir folder;
    const std::wstring path = folder / L"kept.xml";
    for (const Case& c : cases) {
        // A case whose page the system cannot convert would fail for another reason, so it is
        // skipped with a printed line.
        if (c.codePage && !zntest::CodePageConverts(c.codePage)) {
            std::cout << c.name << ": code page " << c.codePage << " does not convert on this system, skipped\n";
            continue;
        }
        // The target is rewritten each round, so every case starts from the same old content.
        zntest::WriteBytes(path, "old content");
        XmlDocument document;
        document.SetText(c.text.c_str());
        EXPECT_FALSE(document.SaveFile(path.c_str())) << c.name;
        EXPECT_EQ(zntest::Narrow(document.ResultNotes()), zntest::Narrow(c.notes)) << c.name;
        EXPECT_EQ(zntest::ReadBytes(path), "old content") << c.name;
        // A single file in the folder shows that no temporary file was left beside the target.
        EXPECT_EQ(zntest::ListFilesRecursively(folder.Path()).size(), 1u) << c.name << ": no temporary file stays";
    }
}

TEST(FileWrite, PageTheSystemLacksIsRefused) {
    // Takes the first candidate page the system cannot convert, checks that page and returns. If
    // every candidate converts, there is nothing to test.
    for (const auto& page : {std::make_pair(L"x-ia5", 20105u), std::make_pair(L"x-europa", 29001u),
                             std::make_pair(L"x-iscii-de", 57002u)}) {
        if (zntest::CodePageConverts(page.second)) continue;
        zntest::TempDir folder;
        XmlDocument document;
        const std::wstring text = std::wstring(L"<?xml version='1.0' encoding='") + page.first + L"'?><a/>";
        document.SetText(text.c_str());
        EXPECT_FALSE(document.SaveFile((folder / L"x.xml").c_str()));
        EXPECT_EQ(document.ResultNotes(), std::wstring(L"<encoding_error encoding=\"") + page.first + L"\"/>");
        // The save is refused before writing, so the target is never created.
        EXPECT_FALSE(zntest::FileExists(folder / L"x.xml"));
        return;
    }
    GTEST_SKIP() << "this system converts every candidate page";
}

TEST(FileWrite, MissingFolderGivesAFileErrorNote) {
    zntest::TempDir folder;
    XmlDocument document;
    document.SetText(L"<a/>");
    EXPECT_FALSE(document.SaveFile((folder / L"no-such-folder\\out.xml").c_str()));
    // The new content is written beside the target first; the system names
    // the missing folder so.
    EXPECT_EQ(document.ResultNotes(),
              L"<file_error msg=\"" + zntest::SystemMessage(ERROR_PATH_NOT_FOUND) + L"\" n=\"3\"/>");
}

TEST(FileWrite, LoadAndSaveAreRefusedWhileStreaming) {
    zntest::TempDir folder;
    XmlDocument document;
    ASSERT_TRUE(document.BeginStreamingWrite((folder / L"s.xml").c_str(), false));
    // While a streaming write is open, the following are refused: whole-document saves and loads,
    // text changes, a second stream, searches, and insertions other than AddStartTagOnly.
    EXPECT_FALSE(document.SaveFile((folder / L"other.xml").c_str()));
    EXPECT_FALSE(document.LoadFile((folder / L"s.xml").c_str()));
    EXPECT_FALSE(document.SetText(L"<a/>"));
    EXPECT_FALSE(document.BeginStreamingWrite((folder / L"t.xml").c_str(), false));
    ASSERT_TRUE(document.AddElement(L"a", nullptr, AddStartTagOnly));
    EXPECT_FALSE(document.AddElement(L"b", nullptr, AddAsChild));
    EXPECT_FALSE(document.AddElement(L"b", nullptr, AddBefore));
    EXPECT_FALSE(document.AddElement(L"b", nullptr, AddReplaceContent));
    EXPECT_FALSE(document.FindElement(nullptr));
    ASSERT_TRUE(document.EndStreamingWrite());
    EXPECT_FALSE(document.EndStreamingWrite());
    // Only the start tag was written, followed by a line break because AddNoLineBreaks was not
    // given.
    EXPECT_EQ(zntest::ReadBytes(folder / L"s.xml"), "<a>\r\n");
    EXPECT_TRUE(document.SetText(L"<a/>")) << "an ordinary document again";
}

TEST(FileWrite, ReleasingAStreamingDocumentFinishesTheFile) {
    zntest::TempDir folder;
    const std::wstring path = folder / L"released.xml";
    {
        XmlDocument document;
        // No EndStreamingWrite is called; releasing the document at the closing brace must write
        // out all 50 items.
        ASSERT_TRUE(document.BeginStreamingWrite(path.c_str(), false, 16));
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(document.AddElement(L"item", std::to_wstring(i).c_str(), AddNoLineBreaks));
            // SetIntAttribute applies to the element just added, as the expected n attributes
            // show.
            ASSERT_TRUE(document.SetIntAttribute(L"n", i));
        }
    }
    std::string expected;
    // With AddNoLineBreaks the items follow one another on a single line.
    for (int i = 0; i < 50; ++i) expected += "<item n=\"" + std::to_string(i) + "\">" + std::to_string(i) + "</item>";
    EXPECT_EQ(zntest::ReadBytes(path), expected);
}

TEST(FileWrite, StreamingAppendAddsToAnExistingFileWithoutAMark) {
    zntest::TempDir folder;
    const std::wstring path = folder / L"log.xml";
    zntest::WriteBytes(path, "\xEF\xBB\xBF<log>");
    XmlDocument document;
    document.SetFlags(BomUtf8);
    // Appending to a file that already has bytes writes no mark even with BomUtf8 set, so no bom
    // note appears.
    ASSERT_TRUE(document.BeginStreamingWrite(path.c_str(), true));
    EXPECT_EQ(document.ResultNotes(), L"") << "no mark written to a file that has bytes";
    ASSERT_TRUE(document.AddElement(L"entry", L"\u00e9", AddNoLineBreaks));
    ASSERT_TRUE(document.EndStreamingWrite());
    // The é is written as UTF-8 after the existing mark and start tag.
    EXPECT_EQ(zntest::ReadBytes(path), "\xEF\xBB\xBF<log><entry>\xC3\xA9</entry>");
}

TEST(FileWrite, StreamingWriteThatCannotOpenGivesTheFileError) {
    zntest::TempDir folder;
    XmlDocument document;
    EXPECT_FALSE(document.BeginStreamingWrite((folder / L"missing\\s.xml").c_str(), false));
    EXPECT_EQ(document.ResultNotes(),
              L"<file_error msg=\"" + zntest::SystemMessage(ERROR_PATH_NOT_FOUND) + L"\" n=\"3\"/>");
    // A failed start leaves the document ordinary, so SetText works.
    EXPECT_TRUE(document.SetText(L"<a/>"));
}

TEST(FileLoad, ChunkedLoadOfAMissingFile) {
    zntest::TempDir folder;
    XmlDocument document;
    EXPECT_FALSE(document.LoadFileInChunks((folder / L"missing.xml").c_str(), 16));
    EXPECT_EQ(document.ResultNotes(),
              L"<file_error msg=\"" + zntest::SystemMessage(ERROR_FILE_NOT_FOUND) + L"\" n=\"2\"/>");
    // As with LoadFile, a failed chunked load leaves an index of one element.
    EXPECT_EQ(document.ElementCount(), 1);
}

// The replacement is written beside the target under a name as long as the
// target's own folder needs, in plain and in "\\?\" form.
TEST(FileWrite, FoldersLongerThanMaxPathAreWrittenTo) {
    zntest::TempDir folder;
    std::wstring deep = folder.Path();
    while (deep.size() <= MAX_PATH + 40) {
        deep += L"\\" + std::wstring(50, L'd');
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr));
    }
    for (const std::wstring& path : {deep + L"\\plain.xml", L"\\\\?\\" + deep + L"\\prefixed.xml"}) {
        XmlDocument document;
        document.SetText(L"<a>\u00e9</a>");
        ASSERT_TRUE(document.SaveFile(path.c_str())) << zntest::Narrow(document.ResultNotes());
        ASSERT_TRUE(document.BeginStreamingWrite((path + L".streamed").c_str(), false));
        ASSERT_TRUE(document.AddElement(L"a", L"\u00e9", AddNoLineBreaks));
        ASSERT_TRUE(document.EndStreamingWrite()) << zntest::Narrow(document.ResultNotes());
    }
    for (const wchar_t* name : {L"plain.xml", L"prefixed.xml", L"plain.xml.streamed", L"prefixed.xml.streamed"}) {
        // Files are read back through the prefixed form, which reaches paths longer than MAX_PATH.
        EXPECT_EQ(zntest::ReadBytes(L"\\\\?\\" + deep + L"\\" + name), "<a>\xC3\xA9</a>") << zntest::Narrow(name);
    }
    // Exactly the four written files remain.
    EXPECT_EQ(zntest::ListFilesRecursively(L"\\\\?\\" + deep).size(), 4u) << "no temporary file stays";
}

// A document is written in the encoding a reader of the file will take: the
// one its declaration (or HTML meta charset) names where a reader looks, in
// the first 1024 bytes, and UTF-8 where the declaration stands later.
TEST(FileWrite, WrittenInTheEncodingTheReaderWillTake) {
    struct Case {
        const char* name;
        std::wstring text;
        std::string startOfFile;  // how the bytes begin
    };
    // The 1100 spaces push what follows past the first 1024 bytes, where a reader no longer looks
    // for a declaration.
    const std::wstring later(1100, L' ');
    const std::wstring meta =
        L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">";
    // Only the first case checks its whole file, with é as a single ISO-8859-1 byte; the others
    // check that the file begins with the plain ASCII shown.
    const Case cases[] = {
        {"XML declaration at the start", L"<?xml version='1.0' encoding='iso-8859-1'?><a>\u00e9</a>",
         "<?xml version='1.0' encoding='iso-8859-1'?><a>\xE9</a>"},
        {"XML declaration ending late", L"<?xml version='1.0'" + later + L"encoding='iso-8859-1'?><a>\u00e9</a>",
         "<?xml version='1.0'"},
        {"HTML meta in the first look", L"<html><head>" + meta + L"</head><body>\u00e9</body></html>",
         "<html><head><meta"},
        {"HTML meta after the first look", L"<html><head><!--" + later + L"-->" + meta + L"</head><body>\u00e9</body></html>",
         "<html><head><!--"},
    };
    zntest::TempDir folder;
    const std::wstring path = folder / L"agree.xml";
    for (const Case& c : cases) {
        XmlDocument saved;
        saved.SetText(c.text.c_str());
        ASSERT_TRUE(saved.SaveFile(path.c_str())) << c.name << zntest::Narrow(saved.ResultNotes());
        // compare returns 0 when the file starts with exactly those bytes.
        EXPECT_EQ(zntest::ReadBytes(path).compare(0, c.startOfFile.size(), c.startOfFile), 0) << c.name;
        XmlDocument loaded;
        loaded.LoadFile(path.c_str());
        // Loading whole and in 16-byte chunks must both give the saved text back. That holds only
        // if the save used the encoding the reader chooses.
        EXPECT_EQ(loaded.Text(), c.text) << c.name << ": " << zntest::Narrow(loaded.ResultNotes());
        XmlDocument chunked;
        chunked.LoadFileInChunks(path.c_str(), 16);
        EXPECT_EQ(chunked.Text(), c.text) << c.name;
    }
}

// UTF-7 text is not written: its declaration would itself be encoded, so no
// reader could find it again. Nothing is written and the target stays.
TEST(FileWrite, Utf7IsRefused) {
    zntest::TempDir folder;
    const std::wstring path = folder / L"utf7.xml";
    zntest::WriteBytes(path, "old content");
    XmlDocument document;
    document.SetText(L"<?xml version=\"1.0\" encoding=\"utf-7\"?><a>\u00e9</a>");
    // The save is refused before writing, so the old content stays and no temporary file is left.
    EXPECT_FALSE(document.SaveFile(path.c_str()));
    EXPECT_EQ(document.ResultNotes(), L"<encoding_error encoding=\"utf-7\"/>");
    EXPECT_EQ(zntest::ReadBytes(path), "old content");
    EXPECT_EQ(zntest::ListFilesRecursively(folder.Path()).size(), 1u);
}
