// The requests that name a device of the classes A, B and C by its serial,
// and the class-A requests that find the sub-device it belongs to (a Bb2
// device names itself in its description, bb2_description.h). All are
// METHOD_OUT_DIRECT with FILE_READ_ACCESS; integers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Znapi {

// No request; 40-byte reply, serial (64-bit) at 32.
constexpr int IoCtlAGetDevInfo = static_cast<int>(0xB02C7076u);      // 0xB02C, 3101
// 92-byte request below; 328-byte reply whose content is not used: success
// says that the device has sub-devices.
constexpr int IoCtlAGetProperty = static_cast<int>(0xB02C7132u);     // 0xB02C, 3148
// Request int32 0, int32 1; 16-byte reply: the address of the region in the
// calling process at 8 (pointer-sized; its low 32 bits in a 32-bit process).
constexpr int IoCtlAMapShared = static_cast<int>(0xB02C7086u);       // 0xB02C, 3105
// Request int32 0, int32 1; no reply.
constexpr int IoCtlAUnmapShared = static_cast<int>(0xB02C708Au);     // 0xB02C, 3106
// Request int32 0, -1, -1, -1; 104-byte reply, serial (64-bit) at 16.
constexpr int IoCtlBGetDevInfo = static_cast<int>(0xAFC86EE6u);      // 0xAFC8, 3001
// No request; 40-byte reply, serial (64-bit) at 32.
constexpr int IoCtlCGetDevInfo = static_cast<int>(0xB1BC76B6u);      // 0xB1BC, 3501

constexpr int kAGetDevInfoReplySize = 40;
constexpr int kAGetDevInfoSerialOffset = 32;
constexpr int kBGetDevInfoRequestSize = 16;
constexpr int kBGetDevInfoReplySize = 104;
constexpr int kBGetDevInfoSerialOffset = 16;
constexpr int kCGetDevInfoReplySize = 40;
constexpr int kCGetDevInfoSerialOffset = 32;

constexpr int kAGetPropertyRequestSize = 92;
// Where the property request's fields lie: little-endian int32 words before
// and after the property's name, zero where not named here. Their meanings
// are the driver's; their places and values are fixed.
constexpr int kAPropertyLeadOffset = 0;
constexpr int kAPropertyFirstKeyOffset = 16;
constexpr int kAPropertySecondKeyOffset = 20;
constexpr int kAPropertyNameOffset = 24;
constexpr int kAPropertyNameSize = 16;  // with its terminating zero
constexpr int kAPropertyFirstParameterOffset = 76;
constexpr int kAPropertySecondParameterOffset = 80;
constexpr int kAPropertyThirdParameterOffset = 84;

constexpr int kAGetPropertyReplySize = 328;
constexpr int kAMapRequestSize = 8;
constexpr int kAMapReplySize = 16;
constexpr int kAMapAddressOffset = 8;

// The shared region: the device type at 256 says where the sub-device
// identifier lies (high word first).
constexpr int kRegionTypeOffset = 256;
constexpr int kRegionIdOffset = 260;
constexpr int kRegionLateIdOffset = 268;
// Two of the maker's device types keep the identifier at the later place.
constexpr uint32_t kRegionLateIdTypes[2] = {2152, 2154};
// The bytes of the region that are read.
constexpr size_t kRegionBytesRead = kRegionLateIdOffset + 8;

// The 92-byte property request that asks for the sub-device port map.
void BuildAGetPropertyRequest(uint8_t request[kAGetPropertyRequestSize]);

}  // namespace Znapi
