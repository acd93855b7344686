// Device access for devices of the Bb2 driver interface: one driver object
// and the six parts that turn calls into requests on its channels.
#pragma once

#include <functional>
#include <memory>

#include "platform/dal/zn_bb2_dal_brp.h"
#include "platform/dal/zn_bb2_dal_device.h"
#include "platform/dal/zn_bb2_dal_event.h"
#include "platform/dal/zn_bb2_dal_io_config.h"
#include "platform/dal/zn_bb2_dal_stream.h"
#include "platform/dal/zn_bb2_dal_vpd.h"
#include "platform/dal/zn_dal.h"

namespace Znapi {

class ZnBb2Dal : public IZnDal {
public:
    // Makes the (closed) driver object that an open uses; null when memory
    // runs out.
    using DriverFactory = std::function<IXpDriver*()>;

    // Opens drivers from the facade (Xp::NewDriver).
    ZnBb2Dal();
    explicit ZnBb2Dal(DriverFactory newDriver);
    ~ZnBb2Dal() override;
    ZnBb2Dal(const ZnBb2Dal&) = delete;
    ZnBb2Dal& operator=(const ZnBb2Dal&) = delete;

    [[nodiscard]] ResultCode Clone(IZnDal** clone, int mode) override;
    void Close() override;
    [[nodiscard]] ResultCode Open(const std::string& path, int mode) override;
    [[nodiscard]] ResultCode OpenByIndex(int index, int mode) override;
    [[nodiscard]] ResultCode GetId(int32_t id[4]) override;

    [[nodiscard]] ResultCode AsyncCancel(IXpAsyncIoCtl* request) override;
    [[nodiscard]] ResultCode AsyncIoCtl(IXpAsyncIoCtl* request) override;
    [[nodiscard]] ResultCode AsyncWaitAny(const std::vector<IXpAsyncIoCtl*>& requests,
                                          int* index) override;
    [[nodiscard]] ResultCode AsyncWait(IXpAsyncIoCtl* request) override;

    IXpDriver* GetDriver() override { return m_driver.get(); }
    [[nodiscard]] ResultCode GetDevicePath(std::string& path) override;
    ZnDal_Device* GetDevicePart() override { return m_device.get(); }
    ZnDal_Brp* GetBrpPart() override { return m_brp.get(); }
    ZnDal_Event* GetEventPart() override { return m_event.get(); }
    ZnDal_IoConfig* GetIoConfigPart() override { return m_ioConfig.get(); }
    ZnDal_Stream* GetStreamPart() override { return m_stream.get(); }
    ZnDal_Vpd* GetVpdPart() override { return m_vpd.get(); }

private:
    // Takes the driver and binds a full set of new parts to it.
    [[nodiscard]] ResultCode Adopt(std::unique_ptr<IXpDriver> driver);

    DriverFactory m_newDriver;
    std::unique_ptr<ZnBb2Dal_Brp> m_brp;
    std::unique_ptr<ZnBb2Dal_Device> m_device;
    std::unique_ptr<ZnBb2Dal_Event> m_event;
    std::unique_ptr<ZnBb2Dal_IoConfig> m_ioConfig;
    std::unique_ptr<ZnBb2Dal_Stream> m_stream;
    std::unique_ptr<ZnBb2Dal_Vpd> m_vpd;
    std::unique_ptr<IXpDriver> m_driver;
};

}  // namespace Znapi
