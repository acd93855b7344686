// The resources of the installer program: icon, version block, manifest and
// the dialog's initialisation data, read from the executable file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "installer/framework/dialog_init_data.h"
#include "installer/resources/resource.h"
#include "platform/win32.h"
#include "tests/installer/installer_window.h"

namespace {

// Loads the installer program once per test without running it, and reads raw resource bytes out
// of it.
class ProgramResources : public testing::Test {
protected:
    // m_program is loaded by its member initializer before SetUp runs, so a failed load stops the
    // test here.
    void SetUp() override { ASSERT_NE(m_program, nullptr); }
    void TearDown() override {
        if (m_program != nullptr) FreeLibrary(m_program);
    }

    // Returns the resource's bytes, or an empty string when the type and name are not found, so
    // callers can test for emptiness.
    std::string Resource(const wchar_t* type, const wchar_t* name) const {
        HRSRC found = FindResourceW(m_program, name, type);
        if (found == nullptr) return std::string();
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(m_program, found)));
        return std::string(bytes, SizeofResource(m_program, found));
    }

    // Loaded as a data file and image resource, the module's code never runs; only its resources
    // are mapped.
    HMODULE m_program = LoadLibraryExW(zntest::InstallerProgram().c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
};

// Reads a little-endian 16-bit value: bytes 09 00 give 9.
unsigned Word(const std::string& bytes, size_t offset) {
    return static_cast<unsigned char>(bytes[offset]) |
           (static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

std::wstring VersionString(const std::vector<char>& block, const wchar_t* key) {
    void* value = nullptr;
    UINT length = 0;
    // Only the string table for the 040904b0 translation is searched; the version test checks that
    // the block declares exactly that translation.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + key;
    // A missing key and an empty value both give an empty string.
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return L"";
    return static_cast<const wchar_t*>(value);
}

}  // namespace

TEST_F(ProgramResources, IconGroupHoldsThreeSizesAtThreeDepths) {
    const std::string group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(IDR_MAINFRAME));
    // A group icon resource starts with a 6-byte header whose image count sits at offset 4.
    ASSERT_GE(group.size(), 6u);
    const unsigned count = Word(group, 4);
    // Each entry is 14 bytes, so nine images need exactly 6 + 14 * 9 = 132 bytes.
    ASSERT_EQ(group.size(), 6u + 14u * count);
    std::set<std::pair<unsigned, unsigned>> images;   // (size, bits per pixel)
    for (unsigned i = 0; i < count; ++i) {
        const size_t entry = 6 + 14 * i;
        const unsigned width = static_cast<unsigned char>(group[entry]);
        // Icon images are square, so the height byte must equal the width byte.
        EXPECT_EQ(static_cast<unsigned char>(group[entry + 1]), width);
        // Bits per pixel sit at offset 6 of an entry. The id of the image's RT_ICON resource sits
        // at offset 12 and is checked to exist on the next line.
        images.insert({width, Word(group, entry + 6)});
        EXPECT_FALSE(Resource(RT_ICON, MAKEINTRESOURCEW(Word(group, entry + 12))).empty());
    }
    // Three sizes times three depths; the set compares them regardless of their order in the
    // group.
    const std::set<std::pair<unsigned, unsigned>> expected = {
        {48, 4}, {48, 8}, {48, 32}, {32, 4}, {32, 8}, {32, 32}, {16, 4}, {16, 8}, {16, 32}};
    EXPECT_EQ(count, 9u);
    EXPECT_EQ(images, expected);
}

TEST_F(ProgramResources, VersionBlockNamesTheInstallerAndItsVersion) {
    const std::wstring program = zntest::InstallerProgram();
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each 32-bit half holds two 16-bit version parts, the high word first.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x0001000Bu);   // 1.11
    EXPECT_EQ(fixed->dwFileVersionLS, 0x000A003Cu);   // 10.60
    EXPECT_EQ(fixed->dwProductVersionMS, 0x0001000Bu);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x000A003Cu);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, 0x40004u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileSubtype, 0u);

    EXPECT_EQ(VersionString(block, L"FileDescription"), L"ZNAPI-TS Installer");
    EXPECT_EQ(VersionString(block, L"FileVersion"), L"1.11.10.60");
    EXPECT_EQ(VersionString(block, L"InternalName"), L"ZNAPI-TS.exe");
    EXPECT_EQ(VersionString(block, L"OriginalFilename"), L"ZNAPI-TS.exe");
    EXPECT_EQ(VersionString(block, L"ProductName"), L"ZNAPI-TS Installer");
    EXPECT_EQ(VersionString(block, L"ProductVersion"), L"1.11.10.60");
    EXPECT_NE(VersionString(block, L"CompanyName"), L"");

    WORD* translation = nullptr;
    // The translation value is a list of language and code-page word pairs.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // Four bytes hold exactly one pair. Its words, 0x0409 and 1200 (0x04B0), match the 040904b0
    // path that VersionString reads.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1200);
}

TEST_F(ProgramResources, ManifestAsksForCommonControls6ForThisArchitecture) {
    // Resource type 24 is RT_MANIFEST.
    const std::string manifest =
        Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));   // the process manifest
    ASSERT_GE(manifest.size(), 3u);
    // The manifest must begin with the three-byte UTF-8 byte-order mark.
    EXPECT_EQ(manifest.substr(0, 3), "\xEF\xBB\xBF") << "UTF-8 byte-order mark";
    // The expected architecture follows this test build's pointer size, so the test must be built
    // for the same architecture as the installer.
    const char* architecture = sizeof(void*) == 8 ? "processorArchitecture=\"amd64\""
                                                  : "processorArchitecture=\"x86\"";
    for (const char* part : {"name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
                             architecture, "publicKeyToken=\"6595b64144ccf1df\"",
                             "level=\"asInvoker\"", "uiAccess=\"false\"", ">true</dpiAware>"}) {
        // Each part is found by plain substring search, so its spelling and quoting must match
        // exactly, while the order of the parts does not matter.
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
}

TEST_F(ProgramResources, DialogInitialisationDataPutsTheFolderFieldIntoFolderMode) {
    const std::string data = Resource(MAKEINTRESOURCEW(kDialogInitResourceType),
                                      MAKEINTRESOURCEW(IDD_INSTALLER_DIALOG));
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    // The parsed record must agree with the raw size checked below, which pins the layout
    // independently of the parser.
    const std::vector<DialogInitRecord> records = ParseDialogInitData(bytes, data.size());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].controlId, IDC_FOLDER);
    EXPECT_EQ(records[0].message, kControlInitMessage);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(records[0].data), records[0].size),
              "<MFCEditBrowse_Mode>2</MFCEditBrowse_Mode>");
    // The string is 42 characters; with 8 bytes ahead of it and a 2-byte zero word after it, a
    // single record gives 52 bytes.
    ASSERT_EQ(data.size(), 8u + 42u + 2u) << "one record and the zero word";
    // The zero word ending the data sits right after the record, at offset 8 + 42 = 50.
    EXPECT_EQ(Word(data, 50), 0u);
}
