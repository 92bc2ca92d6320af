#include "winui/DialogProgram.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

void RunDialogProgram(const std::function<void()>& showDialog) {
    INITCOMMONCONTROLSEX controls {};
    controls.dwSize = 8;
    controls.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);
    // The date picker is not among the Windows 95 classes; the dialog needs it registered too.
    controls.dwICC = ICC_DATE_CLASSES;
    ::InitCommonControlsEx(&controls);
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    showDialog();
    if (SUCCEEDED(com)) ::CoUninitialize();
}
