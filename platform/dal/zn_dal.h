// Access to one device behind a driver interface: open, clone, identify,
// overlapped requests, and the parts that carry the command vocabulary.
// Operations on a closed object answer ResultNotInitialised (the part
// getters null).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dal/zn_dal_brp.h"
#include "platform/dal/zn_dal_device.h"
#include "platform/dal/zn_dal_event.h"
#include "platform/dal/zn_dal_io_config.h"
#include "platform/dal/zn_dal_stream.h"
#include "platform/dal/zn_dal_vpd.h"
#include "platform/interface.h"
#include "platform/result_code.h"
#include "platform/xp_async_io_ctl.h"
#include "platform/xp_driver.h"

namespace Znapi {

class IZnDal : public IInterface {
public:
    // A new object on the same device, reopened in mode. On success *clone
    // (whose earlier object is deleted) receives it; on failure *clone is
    // left alone. *clone must not hold this object.
    [[nodiscard]] virtual ResultCode Clone(IZnDal** clone, int mode) = 0;
    virtual void Close() = 0;
    // Mode 0: synchronous requests only; mode 1: overlapped requests too.
    [[nodiscard]] virtual ResultCode Open(const std::string& path, int mode) = 0;
    [[nodiscard]] virtual ResultCode OpenByIndex(int index, int mode) = 0;
    // The device's identity; all four values -1 when it cannot be read.
    [[nodiscard]] virtual ResultCode GetId(int32_t id[4]) = 0;

    // The driver object's overlapped requests. A wait returns the finished
    // request's own result (ResultAborted after AsyncCancel, the driver's
    // status when it failed it); a request that failed keeps no reply bytes.
    [[nodiscard]] virtual ResultCode AsyncCancel(IXpAsyncIoCtl* request) = 0;
    [[nodiscard]] virtual ResultCode AsyncIoCtl(IXpAsyncIoCtl* request) = 0;
    [[nodiscard]] virtual ResultCode AsyncWaitAny(const std::vector<IXpAsyncIoCtl*>& requests,
                                                  int* index) = 0;
    [[nodiscard]] virtual ResultCode AsyncWait(IXpAsyncIoCtl* request) = 0;

    // Not owned by the caller; null while closed.
    virtual IXpDriver* GetDriver() = 0;
    // ResultInternal while closed.
    [[nodiscard]] virtual ResultCode GetDevicePath(std::string& path) = 0;
    virtual ZnDal_Device* GetDevicePart() = 0;
    virtual ZnDal_Brp* GetBrpPart() = 0;
    virtual ZnDal_Event* GetEventPart() = 0;
    virtual ZnDal_IoConfig* GetIoConfigPart() = 0;
    virtual ZnDal_Stream* GetStreamPart() = 0;
    virtual ZnDal_Vpd* GetVpdPart() = 0;
};

}  // namespace Znapi
