// IO configuration of a device-access interface.
#pragma once

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

class ZnDal_IoConfig : public IInterface {
public:
    [[nodiscard]] virtual ResultCode GetIoConfig(void* config) = 0;
    [[nodiscard]] virtual ResultCode SetIoConfig(const void* config) = 0;
};

}  // namespace Znapi
