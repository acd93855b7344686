// The description request of the Bb2 driver interface: the device access
// reads the whole record, the device monitor only the serial that names the
// device.
#pragma once

#include <cstdint>

#include "platform/bb2_channels.h"

namespace Znapi {

// Request [0x02] on IoCtlBb2Device; 57-byte reply: the number of
// descriptions at 0 (1 from a device that answers), serial (64-bit) at 1.
constexpr uint8_t kBb2DescriptionCommand = 0x02;
constexpr int kBb2DescriptionReplySize = 57;
constexpr int kBb2DescriptionCountOffset = 0;
constexpr int kBb2DescriptionSerialOffset = 1;

}  // namespace Znapi
