#pragma once

#include <windows.h>

// The scaling a window is shown at, as dots per inch (96 is 100 %), and the
// system's sizes for it. Windows before 10 (version 1607) have one scaling for
// the whole screen; there these answer for that one.
UINT WindowDpi(HWND window);
int SystemMetricForDpi(int index, UINT dpi);
