// The five IOCTL channels of the Bb2 driver interface: device type 0xB091,
// METHOD_OUT_DIRECT, FILE_READ_ACCESS.
#pragma once

namespace Znapi {

constexpr int IoCtlBb2Device = static_cast<int>(0xB0917526u);  // function 3401
constexpr int IoCtlBb2Core = static_cast<int>(0xB091752Au);    // function 3402
constexpr int IoCtlBb2Brp = static_cast<int>(0xB0917532u);     // function 3404
constexpr int IoCtlBb2Stream = static_cast<int>(0xB0917536u);  // function 3405
constexpr int IoCtlBb2Vpd = static_cast<int>(0xB091753Au);     // function 3406

}  // namespace Znapi
