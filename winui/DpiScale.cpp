/*
 * Answers for a window's scaling with functions that only newer Windows has, each looked up once
 * and its pointer kept, null included, and falls back to screen-wide values without them.
 */
#include "winui/DpiScale.h"

namespace {

// Looked up at run time, so that the program still starts where they are missing.
template <typename Function>
Function User32Function(const char* name) {
    // This takes no reference on the library, which suffices because the program's own window
    // calls keep user32.dll loaded.
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    return user32 == nullptr ? nullptr
                             : reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(user32, name)));
}

UINT ScreenDpi() {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = screen == nullptr ? USER_DEFAULT_SCREEN_DPI : ::GetDeviceCaps(screen, LOGPIXELSY);
    if (screen != nullptr) ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

UINT WindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    // Zero stands both for a missing function and for a window the system rejects; either way the
    // screen's value is used.
    const UINT dpi = getDpiForWindow != nullptr ? getDpiForWindow(window) : 0;
    return dpi != 0 ? dpi : ScreenDpi();
}

int SystemMetricForDpi(int index, UINT dpi) {
    using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
    static const auto getSystemMetricsForDpi = User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    if (getSystemMetricsForDpi != nullptr) return getSystemMetricsForDpi(index, dpi);
    // The dpi argument has no effect on this path.
    return ::GetSystemMetrics(index);
}
