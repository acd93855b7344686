// The reply records of the Bb2 driver interface and how they decode. Each
// decoder is given the bytes the device returned and refuses a reply that
// does not hold its record (ResultInternal), leaving its output alone.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bb2_description.h"
#include "platform/dal/zn_dal_device.h"
#include "platform/result_code.h"

namespace Znapi {

constexpr int kDeviceDescReplySize = kBb2DescriptionReplySize;
constexpr int kDeviceInfoReplySize = 86;
constexpr int kDeviceInfoNameMax = 64;
constexpr int kCoreListEntrySize = 18;
constexpr int kCoreListHeaderSize = 2;
// The largest core list the 16-bit count can describe.
constexpr int kCoreListMaxSize = kCoreListHeaderSize + 0xFFFF * kCoreListEntrySize;
constexpr int kEventReplySize = 9;
constexpr int kEventRecordSize = 5;  // status and event code
constexpr int kIdReplySize = 16;

// Fills desc from a description reply. A reply that reports other than one
// description is ResultInternal, with the leading fields already stored.
[[nodiscard]] ResultCode DecodeDeviceDesc(const uint8_t* reply, int size, DeviceDescRecord& desc);

[[nodiscard]] ResultCode DecodeDeviceInfo(const uint8_t* reply, int size, DeviceInfoRecord& info);

// Appends the list's entries; the count must fit the reply.
[[nodiscard]] ResultCode DecodeCoreList(const uint8_t* reply, int size,
                                        std::vector<CoreListEntry>& list);

// A reply with status 0: *code receives its event code, whatever it is.
[[nodiscard]] ResultCode DecodeEvent(const uint8_t* reply, int size, uint32_t* code);

}  // namespace Znapi
