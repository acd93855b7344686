// How the installer reports a failure it detects: a message box with the
// application title, then the run time's normal exit with exit code 1.
#pragma once

// The application title: the executable's file name without its extension.
const wchar_t* ApplicationTitle();

[[noreturn]] void ReportFailureAndExit(const wchar_t* text);
