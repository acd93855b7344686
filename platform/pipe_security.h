// The security of the listener's pipes: read and write for the user running
// the process and for the local system account, nothing for anyone else; the
// handle is not inherited.
#pragma once

#include <vector>

#include "platform/win32.h"

namespace Znapi {

class PipeSecurity {
public:
    PipeSecurity() = default;
    PipeSecurity(const PipeSecurity&) = delete;
    PipeSecurity& operator=(const PipeSecurity&) = delete;

    // False when the user or the descriptor cannot be had.
    bool Build();
    SECURITY_ATTRIBUTES* Attributes() { return &m_attributes; }

private:
    std::vector<BYTE> m_user;
    std::vector<BYTE> m_system;
    std::vector<BYTE> m_acl;
    SECURITY_DESCRIPTOR m_descriptor{};
    SECURITY_ATTRIBUTES m_attributes{};
};

}  // namespace Znapi
