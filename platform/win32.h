// The one place the platform layer includes the Windows headers, with the
// target version and the lean set pinned. Interface headers never include it.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601
#endif
#ifndef WINVER
#define WINVER 0x0601
#endif
#include <windows.h>

// IXpLog has an operation named ReportEvent; the Windows macro of that name
// would rename it in the files that see this header only.
#undef ReportEvent
