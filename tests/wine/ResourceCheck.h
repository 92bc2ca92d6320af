#pragma once

#include <string>

// Checks the compiled resources of an executable without running it: dialog
// 100 byte for byte against the table, icon 128 and the manifest.
void CheckResources(const std::wstring& exePath, const std::wstring& architecture);
