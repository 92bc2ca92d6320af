/*
 * Shows the export dialog as the whole program and ignores its result.
 */
#include <windows.h>

#include "exportapp/ExportDlg.h"
#include "winui/DialogProgram.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    RunDialogProgram([] {
        CExportDlg dialog;
        dialog.DoModal();
    });
    return 0;
}
