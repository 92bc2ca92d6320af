#pragma once

#include "Expected.h"
#include "Program.h"

// A dialog as it opens: caption, styles, controls with their texts and
// styles in tab order, every control on the grid of dialog units the template
// gives, the dialog centred, the focus on the first button, the folder texts
// empty and both pickers on today.
void CheckLayout(const Program& program, const DialogShape& shape = kConversionShape);
