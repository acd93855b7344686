// The library's one event watcher, built at start-up with all its parts and
// not started: no thread runs and no window, pipe or device is opened until
// a user of the library calls Start.
#pragma once

#include "device/zn_global_event_watcher.h"

namespace Znapi {

ZnGlobalEventWatcher& GetGlobalEventWatcher();

}  // namespace Znapi
