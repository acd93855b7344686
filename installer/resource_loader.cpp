/*
 * Copies one FILE resource of the program's own module into heap memory owned by the returned
 * ResourceBytes, unscrambling the copy with the build's key when asked. Each step (find, load,
 * lock, size, allocate) that fails ends the process through ReportFailureAndExit, so a caller only
 * ever receives a complete copy.
 */
#include "installer/resource_loader.h"

#include <cstring>
#include <cwchar>
#include <new>

#include "installer/failure_report.h"
#include "installer/scramble.h"
#include "installer/temp_string.h"
#include "platform/win32.h"

ResourceBytes LoadFileResource(int id, bool unscramble) {
    // "#133" names the resource with integer id 133.
    wchar_t name[128];
    // wcsncpy leaves no terminator when the source fills all 127 units, so the next line
    // terminates the name by hand.
    wcsncpy(name, TempString(L"#%d", id).Text(), 127);
    name[127] = L'\0';

    HRSRC resource = FindResourceW(nullptr, name, L"FILE");
    if (resource == nullptr) {
        ReportFailureAndExit(TempString(L"Failed to find resource %s", name).Text());
    }
    HGLOBAL loaded = LoadResource(nullptr, resource);
    if (loaded == nullptr) {
        ReportFailureAndExit(TempString(L"Failed to load resource %s", name).Text());
    }
    const void* bytes = LockResource(loaded);
    const DWORD byteCount = SizeofResource(nullptr, resource);
    const int size = static_cast<int>(byteCount);
    if (bytes == nullptr || size <= 0) {
        ReportFailureAndExit(TempString(L"Failed to load resource %s", name).Text());
    }

    // A payload copy can be tens of megabytes: running out of memory is a
    // load failure like any other, not an exception.
    ResourceBytes copy{std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[byteCount]),
                       size};
    if (copy.data == nullptr) {
        ReportFailureAndExit(TempString(L"Failed to load resource %s", name).Text());
    }
    std::memcpy(copy.data.get(), bytes, byteCount);
    if (unscramble) {
        // Works on the copy, so the module's own resource bytes stay in their stored form.
        UnscramblePayload(copy.data.get(), byteCount, kPayloadKey);
    }
    return copy;
}
