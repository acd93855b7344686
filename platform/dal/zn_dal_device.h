// The device as a whole: its description, information, core list and blocks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

// The device's description. 16-bit values are sign-extended, 8-bit values
// zero-extended; the names say which reply bytes they come from.
struct DeviceDescRecord {
    int Valid = -1;  // 1 after a successful read
    int Word19 = 0;
    std::string Name;
    int Word15 = 0;
    int Word17 = 0;
    int Word12 = 0;
    uint64_t Serial = 0;
    int Byte11 = 0;
    int Word9 = 0;
    int Word21 = 0;
    int Byte23 = 0;
    int Kind24 = 0;  // 0 to 3, or -1 for any other value
};

struct DeviceInfoRecord {
    int Int0 = 0;
    int Int4 = 0;
    int Int8 = 0;
    bool Flag12 = false;
    int Int13 = 0;
    int Kind17 = 0;    // 0 to 3, or -1 for any other value
    std::string Name;  // at most 64 characters
};

// One entry of the core list, from its 18 wire bytes (16-bit values
// sign-extended, 8-bit values zero-extended).
struct CoreListEntry {
    int Word0 = 0;
    int Byte2 = 0;
    int Word3 = 0;
    int Word5 = 0;
    int Byte7 = 0;
    int Word8 = 0;
    int Int10 = 0;
    int Int14 = 0;
};

struct CoreReadRequest {
    uint32_t A = 0;
    uint8_t B = 0;
    uint8_t C = 0;
    uint32_t D = 0;
    uint64_t Length = 0;  // bytes to read: at most the largest int
};

// One entry of the entry list: five values of one byte each (-128 to 255).
using EntryListEntry = std::array<int32_t, 5>;

class ZnDal_Device : public IInterface {
public:
    static constexpr size_t kMaxEntryListEntries = 16;

    // Appends the device's core list to list.
    [[nodiscard]] virtual ResultCode GetCoreList(std::vector<CoreListEntry>& list) = 0;
    // ResultInternal when the device does not report exactly one description.
    [[nodiscard]] virtual ResultCode GetDeviceDesc(DeviceDescRecord& desc) = 0;
    [[nodiscard]] virtual ResultCode GetDeviceInfo(DeviceInfoRecord& info) = 0;
    [[nodiscard]] virtual ResultCode Command0(uint32_t value) = 0;
    // Carries the guard that the driver checks before it acts on this command.
    [[nodiscard]] virtual ResultCode GuardedCommand6(uint8_t selector, uint32_t value) = 0;
    // Replaces block's content with the item's bytes.
    [[nodiscard]] virtual ResultCode ReadBlock(uint32_t item, std::vector<uint8_t>& block) = 0;
    // Replaces data's content with request.Length bytes.
    [[nodiscard]] virtual ResultCode ReadCore(const CoreReadRequest& request,
                                              std::vector<uint8_t>& data) = 0;
    // At most kMaxEntryListEntries entries.
    [[nodiscard]] virtual ResultCode SetEntryList(const std::vector<EntryListEntry>& entries) = 0;
    [[nodiscard]] virtual ResultCode Command11(uint32_t value) = 0;
};

}  // namespace Znapi
