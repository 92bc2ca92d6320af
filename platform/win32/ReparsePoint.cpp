#include "platform/win32/ReparsePoint.h"

#include <windows.h>

bool IsLinkReparseTag(unsigned long tag) { return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT; }

bool IsLinkAt(const std::u16string& path) {
    std::u16string name = path;
    while (name.size() > 3 && (name.back() == u'\\' || name.back() == u'/')) name.pop_back();
    const DWORD attributes = ::GetFileAttributesW(reinterpret_cast<const wchar_t*>(name.c_str()));
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    // The search reports the tag of the name itself in dwReserved0.
    WIN32_FIND_DATAW data {};
    const HANDLE find = ::FindFirstFileW(reinterpret_cast<const wchar_t*>(name.c_str()), &data);
    if (find == INVALID_HANDLE_VALUE) return true;  // a reparse point that cannot be asked: take it for a link
    ::FindClose(find);
    return IsLinkReparseTag(data.dwReserved0);
}
