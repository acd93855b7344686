// The target folder chosen in the dialog, read by the preview and the
// extraction.
#pragma once

#include <string>

extern std::wstring g_extractFolder;
