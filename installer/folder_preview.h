// The folder rule shared by the directory preview and the extraction.
#pragma once

#include <string>

// Drops a trailing "RIZEDUZ" or else a trailing "RIZEDUZ\" where it is the
// folder's whole last name, after a backslash (or slash), then one trailing
// backslash. Comparisons are case-sensitive: "C:\SDK\RIZEDUZ" gives "C:\SDK",
// while "C:\SDK\MYRIZEDUZ" and "RIZEDUZ" stay as they are.
std::wstring NormaliseFolder(const std::wstring& folder);

// The directories the extraction will create under g_extractFolder, one per
// line below a heading; empty while no folder is chosen.
std::wstring BuildDirectoryPreview();
