// Root of every platform and device-access interface: an owner deletes any
// object through the interface it was given.
#pragma once

namespace Znapi {

class IInterface {
public:
    virtual ~IInterface() = default;

protected:
    IInterface() = default;
    IInterface(const IInterface&) = default;
    IInterface& operator=(const IInterface&) = default;
};

}  // namespace Znapi
