#pragma once

#include <string>

// Checks the compiled resources of an executable without running it: icon
// 128, the manifest and, for the conversion dialog, dialog 100 byte for byte
// against the table (the export dialog sets its texts as it opens, where its
// layout test reads them).
void CheckResources(const std::wstring& exePath, const std::wstring& architecture, bool conversionTemplate);
