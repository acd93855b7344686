// The one way into the Windows headers for every file of the project, with the
// target version and the lean set pinned. Interface headers of the library never
// include it.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
// The build defines the same pins (zn_build_options), so that the run time's
// own headers, read before this one, see them too.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601
#endif
#ifndef WINVER
#define WINVER 0x0601
#endif
#if _WIN32_WINNT != 0x0601 || WINVER != 0x0601
#error "The Windows version is pinned to 7 (0x0601) for every file"
#endif
#include <windows.h>

// IXpLog has an operation named ReportEvent; the Windows macro of that name
// would rename it in the files that see this header only.
#undef ReportEvent
