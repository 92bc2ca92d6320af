#include "app/PelorinApp.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "app/PelorinDlg.h"

CPelorinApp theApp;

bool CPelorinApp::InitInstance() {
    INITCOMMONCONTROLSEX controls {};
    controls.dwSize = 8;
    controls.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);
    // The date picker is not among the Windows 95 classes; the dialog needs it registered too.
    controls.dwICC = ICC_DATE_CLASSES;
    ::InitCommonControlsEx(&controls);
    // The folder browser's new style needs a single-threaded apartment.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    {
        CPelorinDlg dialog;
        dialog.DoModal();
    }

    if (SUCCEEDED(com)) ::CoUninitialize();
    return false;
}
