#include "installer/extract_folder.h"

std::wstring g_extractFolder;
