/*
 * Starts through theApp and exits with 0, whatever InitInstance returns.
 */
#include <windows.h>

#include "app/PelorinApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    theApp.InitInstance();
    return 0;
}
