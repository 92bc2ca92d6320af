#pragma once

#include <string>

// The dialog and one of its message boxes at the scaling the Wine prefix is
// set to (dpi): the dialog is laid out for it (its controls sized by the
// template's font at that scaling), the layout holds, no text is clipped; both
// are photographed, cropped to the window.
void CheckScaling(const std::wstring& exe, const std::wstring& work, int dpi);
