// This driver interface has no IO configuration requests.
#pragma once

#include "platform/dal/zn_dal_io_config.h"
#include "platform/xp_driver.h"

namespace Znapi {

class ZnBb2Dal_IoConfig : public ZnDal_IoConfig {
public:
    explicit ZnBb2Dal_IoConfig(IXpDriver* driver) : m_driver(driver) {}

    [[nodiscard]] ResultCode GetIoConfig(void*) override { return ResultNotImplemented; }
    [[nodiscard]] ResultCode SetIoConfig(const void*) override { return ResultNotImplemented; }

private:
    [[maybe_unused]] IXpDriver* m_driver;  // owned by the ZnBb2Dal
};

}  // namespace Znapi
