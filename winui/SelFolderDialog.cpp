/*
 * Shows the shell's modal folder browser and turns the chosen item into a file-system path, the
 * start folder reaching the callback through lParam.
 */
#include "winui/SelFolderDialog.h"

#include <shlobj.h>

int CSelFolderDialog::BrowseForFolder(HWND owner, const wchar_t* initialFolder) {
    IMalloc* allocator = nullptr;
    if (FAILED(::SHGetMalloc(&allocator)) || allocator == nullptr) return 2;

    BROWSEINFOW info {};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr;
    // The browser writes only the item's display name here; the full path replaces it below, so
    // m_szPath counts only when the result is 1.
    info.pszDisplayName = m_szPath;
    info.lpszTitle = L"フォルダの指定";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE;
    info.lpfn = SelectionCallback;
    // Null arrives as 0 in the callback, which then selects nothing.
    info.lParam = reinterpret_cast<LPARAM>(initialFolder);

    int result = 2;
    if (LPITEMIDLIST chosen = ::SHBrowseForFolderW(&info)) {
        result = ::SHGetPathFromIDListW(chosen, m_szPath) ? 1 : 2;
        // The returned item list belongs to the caller, whether or not it gave a path.
        allocator->Free(chosen);
    }
    allocator->Release();
    return result;
}

int CALLBACK CSelFolderDialog::SelectionCallback(HWND browser, UINT message, LPARAM, LPARAM data) {
    // Opens the browser on the folder the user chose last time.
    if (message == BFFM_INITIALIZED && data != 0) ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}
