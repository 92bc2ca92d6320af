/*
 * Builds the main dialog on the stack, inside the callback given to RunDialogProgram.
 */
#include "app/PelorinApp.h"

#include "app/PelorinDlg.h"
#include "winui/DialogProgram.h"

CPelorinApp theApp;

bool CPelorinApp::InitInstance() {
    RunDialogProgram([] {
        CPelorinDlg dialog;
        dialog.DoModal();
    });
    return false;
}
