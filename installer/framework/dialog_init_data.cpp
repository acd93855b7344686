/*
 * Parses the packed little-endian records of dialog initialisation data and sends each one to its
 * control as a message. Parsing stops at a zero control id, at a header cut short, or at a byte
 * count that runs past the end; the records before that point are kept.
 */
#include "installer/framework/dialog_init_data.h"

#include <cstring>

namespace {

constexpr size_t kRecordHeaderSize = 8;

// The low byte comes first; two words give a little-endian DWORD.
unsigned ReadWord(const unsigned char* bytes) { return bytes[0] | (bytes[1] << 8); }

size_t ReadDword(const unsigned char* bytes) {
    return static_cast<size_t>(ReadWord(bytes)) | (static_cast<size_t>(ReadWord(bytes + 2)) << 16);
}

}  // namespace

std::vector<DialogInitRecord> ParseDialogInitData(const unsigned char* data, size_t size) {
    std::vector<DialogInitRecord> records;
    size_t offset = 0;
    // size - offset cannot underflow, because offset only ever becomes bytesStart + byteCount,
    // which the check below keeps within size.
    while (size - offset >= 2) {
        const unsigned controlId = ReadWord(data + offset);
        // A zero id ends the list even when bytes remain after it.
        if (controlId == 0) break;
        if (size - offset < kRecordHeaderSize) break;
        const size_t byteCount = ReadDword(data + offset + 4);
        const size_t bytesStart = offset + kRecordHeaderSize;
        // The count is compared with the bytes that remain instead of being added to bytesStart,
        // so a huge count cannot overflow. Example: with size 20 and a count of 4, the bytes span
        // 8 to 11, offset becomes 12, and 8 bytes remain for another header.
        if (byteCount > size - bytesStart) break;
        records.push_back({static_cast<int>(controlId), ReadWord(data + offset + 2),
                           data + bytesStart, byteCount});
        offset = bytesStart + byteCount;
    }
    return records;
}

void SendDialogInitData(HWND dialog, HINSTANCE module, UINT templateId) {
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(templateId),
                                     MAKEINTRESOURCEW(kDialogInitResourceType));
    if (resource == nullptr) return;
    HGLOBAL loaded = LoadResource(module, resource);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    // A resource that cannot be locked sends nothing.
    if (bytes == nullptr) return;
    for (const DialogInitRecord& record :
         ParseDialogInitData(bytes, SizeofResource(module, resource))) {
        // The record's byte count goes as wParam and a pointer into the locked resource goes as
        // lParam.
        SendDlgItemMessageW(dialog, record.controlId, record.message, record.size,
                            reinterpret_cast<LPARAM>(record.data));
    }
}
