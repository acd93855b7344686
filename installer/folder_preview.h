// The folder rule shared by the directory preview and the extraction.
#pragma once

#include <string>

// Drops a trailing "RIZEDUZ" (when the folder is longer than 7 characters) or
// else a trailing "RIZEDUZ\" (when longer than 8), then one trailing
// backslash. Comparisons are case-sensitive.
std::wstring NormaliseFolder(const std::wstring& folder);

// The directories the extraction will create under g_extractFolder, one per
// line below a heading; empty while no folder is chosen.
std::wstring BuildDirectoryPreview();
