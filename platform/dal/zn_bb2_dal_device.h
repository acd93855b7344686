#pragma once

#include "platform/dal/zn_dal_device.h"
#include "platform/xp_driver.h"

namespace Znapi {

class ZnBb2Dal_Device : public ZnDal_Device {
public:
    // The largest block ReadBlock takes from a device.
    static constexpr int kMaxBlockSize = 64 * 1024 * 1024;

    explicit ZnBb2Dal_Device(IXpDriver* driver) : m_driver(driver) {}

    ResultCode GetCoreList(std::vector<CoreListEntry>& list) override;
    ResultCode GetDeviceDesc(DeviceDescRecord& desc) override;
    ResultCode GetDeviceInfo(DeviceInfoRecord& info) override;
    ResultCode Command0(uint32_t value) override;
    ResultCode GuardedCommand6(uint8_t selector, uint32_t value) override;
    ResultCode ReadBlock(uint32_t item, std::vector<uint8_t>& block) override;
    ResultCode ReadCore(const CoreReadRequest& request, std::vector<uint8_t>& data) override;
    ResultCode SetEntryList(const std::vector<EntryListEntry>& entries) override;
    ResultCode Command11(uint32_t value) override;

private:
    IXpDriver* m_driver;  // owned by the ZnBb2Dal
};

}  // namespace Znapi
