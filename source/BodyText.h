#pragma once

#include <string>

#include "source/ByteCursor.h"

// Reads the body cell block at the cursor and appends the decorated text: each
// text cell as its characters and an attribute letter, each pictograph cell as
// its pictograph character and "L". Throws CDamagedData. unknownPictographs,
// when given, counts cells whose code has no pictograph.
void ReadBodyText(CByteCursor& cursor, std::u16string& body, const std::u16string& key,
                  int* unknownPictographs = nullptr);

// The pictograph number of a code, or -1 for a code without one.
int MapPictographCode(int code);
