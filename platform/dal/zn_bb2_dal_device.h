/*
 * Declares ZnBb2Dal_Device, the Bb2 form of the device part, with one override for each
 * ZnDal_Device operation. The driver pointer it keeps is stored as given, and the class never
 * creates or deletes it.
 */
#pragma once

#include "platform/dal/zn_dal_device.h"
#include "platform/xp_driver.h"

namespace Znapi {

class ZnBb2Dal_Device : public ZnDal_Device {
public:
    // The largest block ReadBlock takes from a device.
    static constexpr int kMaxBlockSize = 64 * 1024 * 1024;

    explicit ZnBb2Dal_Device(IXpDriver* driver) : m_driver(driver) {}

    [[nodiscard]] ResultCode GetCoreList(std::vector<CoreListEntry>& list) override;
    [[nodiscard]] ResultCode GetDeviceDesc(DeviceDescRecord& desc) override;
    [[nodiscard]] ResultCode GetDeviceInfo(DeviceInfoRecord& info) override;
    [[nodiscard]] ResultCode Command0(uint32_t value) override;
    [[nodiscard]] ResultCode GuardedCommand6(uint8_t selector, uint32_t value) override;
    // kMaxBlockSize works out to 64 × 1024 × 1024 = 67,108,864 bytes.
    [[nodiscard]] ResultCode ReadBlock(uint32_t item, std::vector<uint8_t>& block) override;
    [[nodiscard]] ResultCode ReadCore(const CoreReadRequest& request,
                                      std::vector<uint8_t>& data) override;
    [[nodiscard]] ResultCode SetEntryList(const std::vector<EntryListEntry>& entries) override;
    [[nodiscard]] ResultCode Command11(uint32_t value) override;

private:
    IXpDriver* m_driver;  // owned by the ZnBb2Dal
};

}  // namespace Znapi
