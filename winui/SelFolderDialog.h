#pragma once

#include <windows.h>

// The shell's folder browser, opened on a given folder.
class CSelFolderDialog {
public:
    // 1 when a folder was chosen (its path is in m_szPath); 2 when none was:
    // cancelled, no file-system path, or no shell allocator.
    int BrowseForFolder(HWND owner, const wchar_t* initialFolder);

    wchar_t m_szPath[MAX_PATH] = {};

private:
    static int CALLBACK SelectionCallback(HWND browser, UINT message, LPARAM lParam, LPARAM data);
};
