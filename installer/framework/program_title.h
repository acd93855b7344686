// The program's title: its executable's file name without the extension.
#pragma once

#include <string>

std::wstring ProgramTitle();
