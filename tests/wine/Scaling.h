#pragma once

#include <string>

#include "Expected.h"
#include "Program.h"

// A dialog and one of its message boxes at the scaling the Wine prefix is
// set to (dpi): the dialog is laid out for it (its controls sized by the
// template's font at that scaling), the layout holds, no text is clipped; both
// are photographed, cropped to the window.
// refusal: the message a source folder without a diary is refused with.
void CheckScaling(const std::wstring& exe, const std::wstring& work, int dpi, const DialogKind& kind,
                  const DialogShape& shape, const std::wstring& refusal);
