// The service's commands: each request laid out byte by byte, each response
// checked for its length (and its texts and counts for their fields) before
// anything of it reaches the caller.
#include <cstring>

#include "platform/little_endian.h"
#include "device/zne_request.h"
#include "device/zne_svc_client.h"
#include "platform/xp_functions.h"

namespace Znapi {
namespace {

// Measures a caller's name against a field of fieldSize bytes, NUL included,
// reading no further than the field: false when it does not fit.
bool NameFits(const char* name, int fieldSize, size_t* length) {
    *length = strnlen(name, static_cast<size_t>(fieldSize));
    // strnlen stops at fieldSize, so a name that fills the whole field without a NUL is never read
    // past. A length of fieldSize or more means no room is left for the terminator. For example,
    // with a 16-byte field, 15 characters fit and 16 do not. An empty name fits with length 0.
    return *length < static_cast<size_t>(fieldSize);
}

// A text field of the response whose content ends within the field.
bool TerminatedWithin(const uint8_t* field, size_t size) {
    // Without a NUL inside the field, the later strnlen would stop at the field's end and there
    // would be no terminator to copy.
    return std::memchr(field, 0, size) != nullptr;
}

// A UTF-16 field of the response as wide text; false without a terminator.
bool LoadWideText(const uint8_t* field, wchar_t (&text)[kZneInfoTextUnits]) {
    // Unit i is read little-endian from byte 2*i. Reading stops at the first NUL, so units after
    // it are left unset. If all 100 units are read without a NUL, the result is false.
    for (int i = 0; i < kZneInfoTextUnits; ++i) {
        text[i] = static_cast<wchar_t>(LoadLe16(field + 2 * i));
        if (text[i] == L'\0') return true;
    }
    return false;
}

// Commands 1 and 7 lay out a name, three values and an index alike.
ZneRequest NameAndValues(ZneCommand command, const char* name, size_t nameLength, int first,
                         int second, int third, int index) {
    // The name takes bytes 4 to 53 (kZneNameField is 50). The three values go at 56, 60 and 64,
    // and the index at 68. That gives the 72-byte request that commands 1 and 7 list in
    // kZneCommandLayouts.
    ZneRequest request(command);
    request.Text(4, name, nameLength)
        .Int(56, first)
        .Int(60, second)
        .Int(64, third)
        .Index(68, index);
    return request;
}

}  // namespace

// This method checks MaySend where the others check IsConnected.
ResultCode ZneSvcClient::GetVersion(int* major, int* minor, int* build, int* fourth) {
    if (!MaySend()) return ResultNotInitialised;
    if (major == nullptr || minor == nullptr || build == nullptr || fourth == nullptr) {
        return ResultInvalidArg;
    }
    ZneResponse response;
    const ResultCode exchanged = Exchange(ZneRequest(ZneCommand::GetVersion), &response);
    // Only a failed exchange stops here. A service error still fills the outputs below, and then
    // comes back as response.status.
    if (exchanged != ResultOk) return exchanged;
    const uint8_t* bytes = response.Bytes();
    *major = LoadLeI32(bytes + 8);
    *minor = LoadLeI32(bytes + 12);
    *build = LoadLeI32(bytes + 16);
    *fourth = LoadLeI32(bytes + 20);
    // The four words sit at 8, 12, 16 and 20, which ends exactly at the 24-byte response.
    return response.status;
}

ResultCode ZneSvcClient::LookupByName(const char* name, int value1, int value2, int value3,
                                      int index, int* result64, int* resultA, int* resultB) {
    if (!IsConnected()) return ResultNotInitialised;
    if (name == nullptr || result64 == nullptr || resultA == nullptr || resultB == nullptr) {
        return ResultInvalidArg;
    }
    size_t nameLength = 0;
    if (!NameFits(name, kZneNameField, &nameLength)) return ResultBufTooSmall;
    const ZneRequest request =
        NameAndValues(ZneCommand::LookupByName, name, nameLength, value1, value2, value3, index);
    ZneResponse response;
    const ResultCode exchanged = Exchange(request, &response);
    if (exchanged != ResultOk) return exchanged;
    const uint8_t* bytes = response.Bytes();
    // result64 must point at two ints, which receive the words at 8 and 12.
    result64[0] = LoadLeI32(bytes + 8);
    result64[1] = LoadLeI32(bytes + 12);
    *resultA = LoadLeI32(bytes + 16);
    *resultB = LoadLeI32(bytes + 20);
    return response.status;
}

ResultCode ZneSvcClient::GetInfoStrings(char* text1, char* text2) {
    if (!IsConnected()) return ResultNotInitialised;
    if (text1 == nullptr || text2 == nullptr) return ResultInvalidArg;
    ZneResponse response;
    const ResultCode exchanged = Exchange(ZneRequest(ZneCommand::GetInfoStrings), &response);
    if (exchanged != ResultOk) return exchanged;
    wchar_t wide1[kZneInfoTextUnits];
    wchar_t wide2[kZneInfoTextUnits];
    const uint8_t* bytes = response.Bytes();
    // The first text takes bytes 8 to 207 and the second bytes 208 to 407, ending at the 408-byte
    // response. If either text lacks a terminator, nothing is written to the caller's buffers.
    if (!LoadWideText(bytes + 8, wide1) ||
        !LoadWideText(bytes + 8 + 2 * kZneInfoTextUnits, wide2)) {
        return ResultSystemError;
    }
    // A text that does not fit is cut to the buffer, terminated.
    static_cast<void>(XpWideToNarrow(text1, wide1, kZneInfoTextSize));
    static_cast<void>(XpWideToNarrow(text2, wide2, kZneInfoTextSize));
    return response.status;
}

ResultCode ZneSvcClient::QueryIndexed(const int* value, int idLow, int idHigh, int index,
                                      int* result1, int* result2) {
    if (!IsConnected()) return ResultNotInitialised;
    if (value == nullptr || result1 == nullptr || result2 == nullptr) return ResultInvalidArg;
    ZneRequest request(ZneCommand::QueryIndexed);
    // The value goes at 4, the two-word id at 8 to 15 and the index at 16, making the 24-byte
    // request.
    request.Int(4, *value).Id(8, idLow, idHigh).Index(16, index);

    ZneResponse response;
    const ResultCode exchanged = Exchange(request, &response);
    if (exchanged != ResultOk) return exchanged;
    *result1 = LoadLeI32(response.Bytes() + 8);
    *result2 = LoadLeI32(response.Bytes() + 12);
    return response.status;
}

ResultCode ZneSvcClient::SetIndexedValue(int idLow, int idHigh, int index, int value) {
    if (!IsConnected()) return ResultNotInitialised;
    ZneRequest request(ZneCommand::SetIndexedValue);
    // The id goes at 8 to 15, the index at 16 and the value at 20, making 24 bytes. Bytes 4 to 7
    // keep whatever ZneRequest's constructor put there.
    request.Id(8, idLow, idHigh).Index(16, index).Int(20, value);
    return SendForStatus(request);
}

ResultCode ZneSvcClient::SetIndexedMode(int idLow, int idHigh, int index, int mode, int value) {
    if (!IsConnected()) return ResultNotInitialised;
    // Modes 1 to 3 go out zero-based: mode 3 is written as 2 at offset 24 of the 32-byte request.
    if (mode < 1 || mode > 3) return ResultNotSupported;
    ZneRequest request(ZneCommand::SetIndexedMode);
    request.Id(8, idLow, idHigh).Index(16, index).Int(20, value).Int(24, mode - 1);
    return SendForStatus(request);
}

ResultCode ZneSvcClient::QueryTextByName(int value1, int value2, int value3, const char* name,
                                         int index, char* text, int* textSize, int* resultValue) {
    if (!IsConnected()) return ResultNotInitialised;
    // text may be null only when *textSize is 0 or less, which asks for the length alone.
    if (name == nullptr || textSize == nullptr || resultValue == nullptr ||
        (text == nullptr && *textSize > 0)) {
        return ResultInvalidArg;
    }
    size_t nameLength = 0;
    if (!NameFits(name, kZneNameField, &nameLength)) return ResultBufTooSmall;
    const int capacity = *textSize;
    *textSize = 0;
    // The service takes the second and third values the other way round here.
    const ZneRequest request =
        NameAndValues(ZneCommand::QueryTextByName, name, nameLength, value1, value3, value2, index);
    ZneResponse response;
    const ResultCode exchanged = Exchange(request, &response);
    if (exchanged != ResultOk) return exchanged;
    const uint8_t* bytes = response.Bytes();
    const uint8_t* field = bytes + 12;
    // The text field spans bytes 12 to 107, which ends at the 108-byte response.
    if (!TerminatedWithin(field, kZneTextField)) return ResultSystemError;
    *resultValue = LoadLeI32(bytes + 8);
    // resultValue is written even when the service reports an error. The text is only examined on
    // success.
    ZN_RETURN_IF_ERROR(response.status);
    const int length =
        static_cast<int>(strnlen(reinterpret_cast<const char*>(field), kZneTextField));
    *textSize = length;
    // The buffer must also hold the NUL. For a 10-character text, a capacity of 10 returns
    // ResultBufTooSmall with *textSize set to 10, and a capacity of 11 copies 11 bytes. A
    // length-only call therefore learns the length through ResultBufTooSmall.
    if (capacity <= length) return ResultBufTooSmall;
    std::memcpy(text, field, static_cast<size_t>(length) + 1);
    return response.status;
}

ResultCode ZneSvcClient::SendId(int idLow, int idHigh) {
    if (!IsConnected()) return ResultNotInitialised;
    ZneRequest request(ZneCommand::SendId);
    request.Id(8, idLow, idHigh);
    return SendForStatus(request);
}

ResultCode ZneSvcClient::ReadNamedData(int idLow, int idHigh, int value, const char* name,
                                       void* data, int* dataSize) {
    if (!IsConnected()) return ResultNotInitialised;
    if (name == nullptr || data == nullptr || dataSize == nullptr) return ResultInvalidArg;
    size_t nameLength = 0;
    // The name takes bytes 16 to 31 and the value goes at 32, making the 40-byte request.
    if (!NameFits(name, kZneShortNameField, &nameLength)) return ResultBufTooSmall;
    ZneRequest request(ZneCommand::ReadNamedData);
    request.Id(8, idLow, idHigh).Text(16, name, nameLength).Int(32, value);

    ZneResponse response;
    const ResultCode exchanged = Exchange(request, &response);
    if (exchanged != ResultOk) return exchanged;
    const uint8_t* bytes = response.Bytes();
    // Taken unsigned: a count of -1 is a count far too large, not a small one.
    const uint32_t count = LoadLe32(bytes + 8);
    // Data sits at bytes 12 to 267 of the 268-byte response, so at most 256 bytes can be counted.
    if (count > static_cast<uint32_t>(kZneDataField)) return ResultSystemError;
    const int capacity = *dataSize;  // 0: the caller's buffer holds 256 bytes
    // This check comes before the status check. A service error with an oversized count reports
    // ResultBufTooSmall and leaves *dataSize untouched, as ResultSystemError does too.
    if (capacity != 0 && capacity < static_cast<int>(count)) return ResultBufTooSmall;
    if (IsError(response.status)) {
        *dataSize = 0;
        return response.status;
    }
    // Only count bytes are copied, so a zero count copies nothing.
    std::memcpy(data, bytes + 12, count);
    *dataSize = static_cast<int>(count);
    return response.status;
}

ResultCode ZneSvcClient::WriteNamedData(int idLow, int idHigh, int value, bool flag,
                                        const char* name, const void* data, unsigned dataSize) {
    if (!IsConnected()) return ResultNotInitialised;
    // Null data is accepted only with a size of 0.
    if (name == nullptr || (data == nullptr && dataSize > 0)) return ResultInvalidArg;
    size_t nameLength = 0;
    if (!NameFits(name, kZneShortNameField, &nameLength)) return ResultBufTooSmall;
    if (dataSize > static_cast<unsigned>(kZneDataField)) return ResultBufTooSmall;
    ZneRequest request(ZneCommand::WriteNamedData);
    // The id goes at 8, the name at 16, the value at 32, the size word at 36, the data at 40 to
    // 295 and the flag byte at 296, within the 304-byte request.
    request.Id(8, idLow, idHigh)
        .Text(16, name, nameLength)
        .Int(32, value)
        .Word(36, dataSize)
        .Bytes(40, data, dataSize)
        .Byte(296, flag ? 1 : 0);
    return SendForStatus(request);
}

ResultCode ZneSvcClient::SendPlainCommand() {
    if (!IsConnected()) return ResultNotInitialised;
    // Only the command code is sent; the service's status is the whole result.
    return SendForStatus(ZneRequest(ZneCommand::SendPlainCommand));
}

}  // namespace Znapi
