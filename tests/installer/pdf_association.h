// The .pdf association of the test prefix, pointed at a recorder: this test
// program itself, started by the shell as the child scenario "record_open",
// which writes the path it was asked to open into a file named on its
// command line. The association is
// shared by the whole prefix, so tests that change it hold the CTest resource
// lock "pdf_association".
#pragma once

#include <string>

#include "tests/support/temp_dir.h"

namespace zntest {

// A program id that names no program.
inline constexpr wchar_t kNoPdfProgram[] = L"ZnTest.NoSuchProgram";

// Points .pdf at `progId` for the life of the object.
class PdfAssociation {
public:
    explicit PdfAssociation(const std::wstring& progId);
    ~PdfAssociation();
    PdfAssociation(const PdfAssociation&) = delete;
    PdfAssociation& operator=(const PdfAssociation&) = delete;

private:
    bool m_hadOld = false;
    std::wstring m_old;
};

// Points .pdf at a recorder that writes into a file of this object's own.
class PdfRecorder {
public:
    PdfRecorder();

    // The path the recorder was started with, or "(nothing was opened)" when
    // it has not been started within ten seconds.
    std::wstring WaitForRecordedOpen() const;

private:
    TempDir m_recordDir;
    std::wstring m_recordFile;
    std::wstring m_progId;
    PdfAssociation m_association;
};

// The agreement PDF's file name, as the program writes it.
std::wstring EulaPdfName();

}  // namespace zntest
