// Program entry until the dialog application takes it over.
#include "installer/win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
