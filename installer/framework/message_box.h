// Message boxes of the program.
#pragma once

#include "platform/win32.h"

// Shows `text` with the application's title as caption (the program's title
// when there is no application object), owned by the application's main
// window while that window exists. Returns the button pressed (IDOK, ...).
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK);
