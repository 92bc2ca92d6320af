/*
 * Takes the program's name from the path of its executable on the first call and keeps it for the
 * life of the process; the name is empty if the path cannot be read.
 */
#include "winui/AppName.h"

#include <windows.h>

#include <vector>

namespace {

std::wstring ModuleBaseName() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD size = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (size == 0) return L"";
        // A result that fills the buffer means the path was cut short, so the buffer is doubled
        // and the path read again.
        if (size < buffer.size()) break;
        buffer.resize(buffer.size() * 2);
    }
    std::wstring name(buffer.data());
    const std::size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos) name.erase(dot);
    return name;
}

}  // namespace

const std::wstring& AppName() {
    static const std::wstring name = ModuleBaseName();
    return name;
}
