// How the installer reports a failure it detects: a message box (MB_OK) with
// the application title as caption, then the run time's normal exit with exit
// code 1.
#pragma once

[[noreturn]] void ReportFailureAndExit(const wchar_t* text);
