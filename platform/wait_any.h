// Waiting for the first of any number of handles, beyond the system's limit
// of MAXIMUM_WAIT_OBJECTS for one wait.
#pragma once

#include <vector>

#include "platform/win32.h"

namespace Znapi {

// Waits without time limit until one handle is signalled and stores the
// lowest signalled position; false when a wait fails. Beyond the limit each
// handle is watched once, so a handle, once signalled, must stay signalled
// until the wait returns (manual-reset events).
bool WaitForAnyHandle(const std::vector<HANDLE>& handles, size_t* position);

}  // namespace Znapi
