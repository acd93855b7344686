// The local device service's protocol: the pipe names, the command codes with
// the lengths of their requests and responses, the event message and the
// oldest service the library speaks to. Every message travels in the
// PipeMessenger framing; integers are 32-bit little-endian, an id is two
// words (low first), an index goes out as the caller's index plus one, texts
// are NUL-terminated and zero-padded to their fields.
#pragma once

#include <cstdint>

namespace Znapi {

// The service offers the request pipe; each client process offers its own
// event pipe (the placeholder is the client's process id), to which the
// service connects once the client has registered it.
constexpr char kZneRequestPipeName[] = "ZneRecvPipe";
constexpr char kZneEventPipeFormat[] = "ZnapiZneSvc_EvPipe_%d";
constexpr int kZneEventPipeNameSize = 64;

enum class ZneCommand : uint32_t {
    GetVersion = 0,
    LookupByName = 1,
    GetInfoStrings = 2,
    RegisterEventPipe = 3,
    QueryIndexed = 4,
    SetIndexedValue = 5,
    SetIndexedMode = 6,
    QueryTextByName = 7,
    SendId = 8,
    ReadNamedData = 9,
    WriteNamedData = 10,
    SendPlainCommand = 11,
};
constexpr int kZneCommandCount = 12;

struct ZneCommandLayout {
    ZneCommand command;
    int requestLength;
    int responseLength;
};

// Indexed by command code.
constexpr ZneCommandLayout kZneCommandLayouts[kZneCommandCount] = {
    {ZneCommand::GetVersion, 4, 24},
    {ZneCommand::LookupByName, 72, 24},
    {ZneCommand::GetInfoStrings, 4, 408},
    {ZneCommand::RegisterEventPipe, 136, 8},
    {ZneCommand::QueryIndexed, 24, 16},
    {ZneCommand::SetIndexedValue, 24, 8},
    {ZneCommand::SetIndexedMode, 32, 8},
    {ZneCommand::QueryTextByName, 72, 108},
    {ZneCommand::SendId, 16, 8},
    {ZneCommand::ReadNamedData, 40, 268},
    {ZneCommand::WriteNamedData, 304, 8},
    {ZneCommand::SendPlainCommand, 4, 8},
};

constexpr const ZneCommandLayout& LayoutOf(ZneCommand command) {
    return kZneCommandLayouts[static_cast<uint32_t>(command)];
}

// Response: bytes 0-3 are not examined, 4-7 hold the service's result code,
// the command's results follow.
constexpr int kZneStatusOffset = 4;
constexpr int kZneResultsOffset = 8;

// Field sizes in bytes (texts with their NUL) and in UTF-16 units.
constexpr int kZneNameField = 50;        // commands 1 and 7
constexpr int kZneShortNameField = 16;   // commands 9 and 10
constexpr int kZneDataField = 256;       // commands 9 and 10
constexpr int kZneTextField = 96;        // command 7
constexpr int kZneInfoTextUnits = 100;   // command 2, each of two texts
constexpr int kZneInfoTextSize = 100;    // the caller's buffer for one of them
constexpr int kZneEventPipeNameUnits = 64;  // command 3

// The last message on the request pipe, answered by nothing.
constexpr int32_t kZneFarewell = -1;

// The event message: kind word (0: an event), 4 bytes not examined, the
// 64-bit value, the event type, 4 bytes not examined.
constexpr int kZneEventLength = 24;
constexpr int kZneEventMinLength = 16;
constexpr int kZneEventMaxLength = 1024;
constexpr int kZneEventValueOffset = 8;
constexpr int kZneEventTypeOffset = 16;

// The oldest service spoken to: 5.2.7 (the fourth number does not count).
constexpr int kZneMinimumVersion[3] = {5, 2, 7};

}  // namespace Znapi
