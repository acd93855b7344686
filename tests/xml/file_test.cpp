// Reading files: byte-order marks, declarations, the UTF-8 test, NULs, and
// the notes each step leaves.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "platform/win32.h"
#include "tests/xml/file_fixtures.h"
#include "tests/xml/index_check.h"
#include "xml/declared_encoding.h"
#include "xml/xml_document.h"

using namespace Znapi;

namespace {

// One fixture file: its raw bytes, the text and notes LoadFile must give, the value it must
// return, and the mark flag the document must end with.
struct LoadCase {
    const char* name;
    std::string bytes;
    std::wstring text;      // expected document text
    std::wstring notes;     // expected notes, exactly
    bool result;
    uint32_t bomFlag;
};

// Widens each byte to one wide character, which is enough for the plain ASCII notes written here.
std::wstring N(const char* note) {
    std::wstring out;
    for (const char* c = note; *c; ++c) out += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return out;
}

}  // namespace

TEST(FileLoad, FixturesGiveTheirTextAndExactNotes) {
    const std::string latin = "\n<p>caf\xE9</p>";
    // Read lengths count the file's bytes, mark included, for byte encodings, and count UTF-16
    // units after the mark for UTF-16; converted_to counts UTF-16 units. In the first case, 3 mark
    // bytes, 43 for the declaration, 3 for <a>, 2 for the é and 4 for </a> make 52 bytes, which
    // convert to 51 units.
    const LoadCase cases[] = {
        {"utf-8 mark beats the declaration",
         "\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?><a>\xC3\xA9</a>",
         L"<?xml version='1.0' encoding='ISO-8859-1'?><a>\u00e9</a>",
         N("<bom/><read encoding=\"UTF-8\" length=\"52\"/><converted_to encoding=\"UTF-16\" length=\"51\"/>"), true,
         BomUtf8},
        {"utf-16le mark", "\xFF\xFE" + zntest::Utf16Bytes(L"<a>\u00e9\u4e2d</a>", false), L"<a>\u00e9\u4e2d</a>",
         N("<bom/><read encoding=\"UTF-16LE\" length=\"9\"/>"), true, BomUtf16Le},
        {"utf-16be mark", "\xFE\xFF" + zntest::Utf16Bytes(L"<a>\u00e9\u4e2d</a>", true), L"<a>\u00e9\u4e2d</a>",
         N("<bom/><read encoding=\"UTF-16BE\" length=\"9\"/><endian_swap/>"), true, BomUtf16Be},
        {"declared iso-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9\xFF</a>",
         L"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\u00e9\u00ff</a>",
         N("<read encoding=\"ISO-8859-1\" length=\"52\"/><converted_to encoding=\"UTF-16\" length=\"52\"/>"), true, 0},
        {"starts with < : UTF-8 untested", "<a>\xC3\xA9</a>", L"<a>\u00e9</a>",
         N("<read encoding=\"UTF-8\" length=\"9\"/><converted_to encoding=\"UTF-16\" length=\"8\"/>"), true, 0},
        {"blank line then UTF-8 passes the test", "\n<a>\xC3\xA9</a>", L"\n<a>\u00e9</a>",
         N("<read encoding=\"UTF-8\" length=\"10\"/><utf8_detection/><converted_to encoding=\"UTF-16\" length=\"9\"/>"),
         true, 0},
        {"NULs are dropped", std::string("<a>x\0y\0</a>", 11), L"<a>xy</a>",
         N("<read encoding=\"UTF-8\" length=\"11\"/><nulls_removed count=\"2\"/>"
           "<converted_to encoding=\"UTF-16\" length=\"9\"/>"),
         true, 0},
        {"empty file", "", L"", N("<read encoding=\"\" length=\"0\"/>"), false, 0},
        {"declared UTF-16 in a byte file is refused", "<?xml version='1.0' encoding='UTF-16'?><a/>", L"",
         N("<read encoding=\"UTF-16\" length=\"43\"/><encoding_error encoding=\"UTF-16\"/>"), false, 0},
        {"declared UTF-32 is refused", "<?xml version='1.0' encoding='UTF-32'?><a/>", L"",
         N("<read encoding=\"UTF-32\" length=\"43\"/><encoding_error encoding=\"UTF-32\"/>"), false, 0},
        {"html meta charset",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-5\"/></head>"
         "<body>\xB0</body></html>",
         L"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-5\"/></head>"
         L"<body>\u0410</body></html>",
         N("<read encoding=\"iso-8859-5\" length=\"113\"/><converted_to encoding=\"UTF-16\" length=\"113\"/>"), true, 0},
    };
    zntest::TempDir folder;
    const std::wstring path = folder / L"fixture.xml";
    // The big-endian mark flag is set first to check that a load replaces it with the file's own
    // mark, or clears it when the file has none. The lambda also checks that no file-mode flag
    // stays set.
    const auto expectLoad = [&path](XmlDocument& document, const LoadCase& c, const char* how) {
        zntest::WriteBytes(path, c.bytes);
        document.SetFlags(BomUtf16Be);  // replaced by what the file has
        EXPECT_EQ(document.LoadFile(path.c_str()), c.result) << c.name << how;
        EXPECT_EQ(zntest::Narrow(document.Text()), zntest::Narrow(c.text)) << c.name << how;
        EXPECT_EQ(zntest::Narrow(document.ResultNotes()), zntest::Narrow(c.notes)) << c.name << how;
        EXPECT_EQ(document.Flags() & kBomFlags, c.bomFlag) << c.name << how;
        EXPECT_EQ(document.Flags() & kFileModeFlags, 0u) << c.name << how;
        EXPECT_EQ(zntest::IndexFault(document), "") << c.name << how;
    };
    for (const LoadCase& c : cases) {
        XmlDocument document;
        expectLoad(document, c, "");
    }
    // One document loading file after file reuses the memory of the last
    // text, longer or shorter, in every encoding.
    XmlDocument reused;
    // Forward order makes each case follow the one before it, so the document's memory still holds
    // a text of another length and encoding.
    for (const LoadCase& c : cases) expectLoad(reused, c, ", after the case before it");
    // Backward order makes each case also follow the one after it; i-- > 0 visits indices from the
    // last down to 0 without an unsigned wrap.
    for (size_t i = std::size(cases); i-- > 0;) expectLoad(reused, cases[i], ", after the case after it");
}

// A file without a byte-order mark that declares a wide encoding (in an XML
// declaration or an HTML meta charset) cannot be read as bytes: a chunked
// load refuses its first block, whatever the block's size, and reads nothing
// beyond the block.
namespace {

struct WideDeclaration {
    const char* name;
    std::string start;
    const wchar_t* encoding;
};

// Each start declares a wide encoding in ASCII bytes, so the file has no mark and looks like a
// byte file.
const WideDeclaration kWideDeclarations[] = {
    {"XML declaration", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>", L"UTF-16"},
    {"HTML meta charset",
     "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-16\"></head><body>", L"utf-16"},
};

// `bytes` bytes of a document that starts with the declaration.
std::string WideDeclaredFile(const WideDeclaration& declaration, size_t bytes) {
    // Pads with 'x' to the requested size; every call here asks for more bytes than the
    // declaration has.
    std::string file = declaration.start;
    file.resize(bytes, 'x');
    return file;
}

// The notes of a chunked load whose first block, of `blockBytes` as the
// reader rounds it, is refused.
std::wstring RefusedFirstBlockNotes(const WideDeclaration& declaration, size_t blockBytes) {
    // The read length is the block rounded down to a multiple of 4, plus 4: a block of 16 gives
    // 20, 200 gives 204 and 4096 gives 4100.
    return std::wstring(L"<read encoding=\"") + declaration.encoding + L"\" length=\"" +
           std::to_wstring(blockBytes / 4 * 4 + 4) + L"\"/><encoding_error encoding=\"" + declaration.encoding +
           L"\"/>";
}

}  // namespace

// Arguments: the file, the first block's bytes, the declaration's index.
// Exits 0 when the load was refused with the expected notes.
ZN_CHILD_SCENARIO(chunked_load_of_wide_declaration) {
    const WideDeclaration& declaration = kWideDeclarations[std::stoul(arguments.at(2))];
    const size_t block = std::stoul(arguments.at(1));
    XmlDocument document;
    // Exit code 2 tells the parent the load succeeded when it should have been refused; 3 below
    // means the notes or text were wrong.
    if (document.LoadFileInChunks(arguments.at(0).c_str(), block)) return 2;
    return document.ResultNotes() == RefusedFirstBlockNotes(declaration, block) && document.Text().empty() ? 0 : 3;
}

TEST(FileLoad, ChunkedLoadRefusesAWideEncodingDeclaredWithoutAMark) {
    zntest::TempDir folder;
    const std::wstring path = folder / L"wide.xml";
    for (size_t index = 0; index < sizeof kWideDeclarations / sizeof kWideDeclarations[0]; ++index) {
        const WideDeclaration& declaration = kWideDeclarations[index];
        for (size_t block : {16u, 200u, 4096u}) {
            // The file runs three blocks and seven bytes past the declaration, so the first block
            // never holds the whole file.
            zntest::WriteBytes(path, WideDeclaredFile(declaration, declaration.start.size() + 3 * block + 7));
            XmlDocument document;
            EXPECT_FALSE(document.LoadFileInChunks(path.c_str(), block)) << declaration.name << " " << block;
            EXPECT_EQ(zntest::Narrow(document.ResultNotes()),
                      zntest::Narrow(RefusedFirstBlockNotes(declaration, block)))
                << declaration.name << " " << block;
            // A refused load leaves the text empty.
            EXPECT_EQ(document.Text(), L"") << declaration.name;
        }
        // A first block of a megabyte lies in memory of its own: a read of
        // the block as twice its bytes runs into memory that is not there.
        const size_t block = 1u << 20;
        // The megabyte block runs in a child process, so a fault while reading past the block ends
        // only the child and reaches the test as a nonzero exit code.
        zntest::WriteBytes(path, WideDeclaredFile(declaration, 3 * block));
        const zntest::ChildResult child = zntest::RunChildScenario(
            "chunked_load_of_wide_declaration", {path, std::to_wstring(block), std::to_wstring(index)});
        ASSERT_TRUE(child.started);
        EXPECT_FALSE(child.timedOut);
        EXPECT_EQ(child.exitCode, 0u) << declaration.name;
    }
}

TEST(FileLoad, LatinBytesFailTheStrictUtf8TestAndUseTheAnsiPage) {
    zntest::TempDir folder;
    // "\xA9\xAE\xB1" passes a lenient decoder as one three-byte sequence.
    for (const std::string& body : {std::string("caf\xE9"), std::string("\xA9\xAE\xB1")}) {
        const std::string bytes = "\n<p>" + body + "</p>";
        zntest::WriteBytes(folder / L"latin.xml", bytes);
        XmlDocument document;
        EXPECT_TRUE(document.LoadFile((folder / L"latin.xml").c_str()));
        // The notes expect the converted length to equal the byte count, one character per byte.
        const std::wstring length = std::to_wstring(bytes.size());
        EXPECT_EQ(document.ResultNotes(), L"<read encoding=\"ANSI\" length=\"" + length +
                                              L"\"/><utf8_detection/><converted_to encoding=\"UTF-16\" length=\"" +
                                              length + L"\"/>");
        // The text depends on the system's ANSI page, so it is compared only where that page is
        // 1252, in which bytes E9, A9, AE and B1 are é, ©, ® and ±.
        if (GetACP() == 1252) {
            std::wstring expected = L"\n<p>";
            for (unsigned char c : body) expected += c == 0xE9 ? L'\u00e9' : c == 0xA9 ? L'\u00a9' : c == 0xAE ? L'\u00ae' : c == 0xB1 ? L'\u00b1' : static_cast<wchar_t>(c);
            EXPECT_EQ(document.Text(), expected + L"</p>");
        }
    }
}

TEST(FileLoad, MissingFileGivesOneFileErrorNote) {
    zntest::TempDir folder;
    XmlDocument document;
    // A text is loaded first so the test can see that a failed load empties it.
    ASSERT_TRUE(document.SetText(L"<old/>"));
    EXPECT_FALSE(document.LoadFile((folder / L"missing.xml").c_str()));
    EXPECT_EQ(document.ResultNotes(),
              L"<file_error msg=\"" + zntest::SystemMessage(ERROR_FILE_NOT_FOUND) + L"\" n=\"2\"/>");
    EXPECT_EQ(document.Text(), L"");
    // An index of one element remains after the failed load; IndexFault checks that it agrees with
    // the empty text.
    EXPECT_EQ(document.ElementCount(), 1) << "the index no longer describes the old text";
    EXPECT_EQ(zntest::IndexFault(document), "");

    // A missing folder gives ERROR_PATH_NOT_FOUND, code 3, instead.
    EXPECT_FALSE(document.LoadFile((folder / L"no-such-folder\\x.xml").c_str()));
    EXPECT_EQ(document.ResultNotes(),
              L"<file_error msg=\"" + zntest::SystemMessage(ERROR_PATH_NOT_FOUND) + L"\" n=\"3\"/>");
}

TEST(FileLoad, DeclaredEncodingSearch) {
    struct Case {
        const wchar_t* text;
        const wchar_t* encoding;
    };
    // A declaration counts only at the very start, and its keywords match in any case; an encoding
    // attribute on an element does not count. A meta charset counts only with http-equiv
    // Content-Type inside head, and spaces around = are allowed. A truncated or empty text gives
    // an empty name.
    const Case cases[] = {
        {L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a/>", L"Shift_JIS"},
        {L"<?XML version='1.0' ENCODING='utf-8'?>", L"utf-8"},
        {L"<?xml version='1.0'?><a encoding='x'/>", L""},
        {L" <?xml version='1.0' encoding='x'?>", L""},
        {L"<!-- c --><?other?>\n<!DOCTYPE html><html><head><meta http-equiv=\"Content-Type\" "
         L"content=\"text/html; charset=windows-1251\"></head></html>",
         L"windows-1251"},
        {L"<HTML><HEAD><META HTTP-EQUIV='content-type' CONTENT='text/html;charset = koi8-r'>", L"koi8-r"},
        {L"<html><head><meta name='x' content='charset=y'><meta http-equiv='Content-Type' content='text/html'>", L""},
        {L"<html><head></head><meta http-equiv='Content-Type' content='charset=x'>", L""},
        {L"<body><meta http-equiv='Content-Type' content='charset=x'>", L""},
        {L"<html><head><", L""},
        {L"", L""},
        {L"plain text", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(FindDeclaredEncoding(c.text), c.encoding) << zntest::Narrow(c.text);
}
