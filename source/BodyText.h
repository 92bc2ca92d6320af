#pragma once

#include <string>

#include "platform/ByteReader.h"

// Reads the body cell block at the reader's position and appends the decorated text: each
// text cell as its characters and an attribute letter, each pictograph cell as
// its pictograph character and "L". Throws CDamagedData. unknownPictographs,
// when given, counts cells whose code has no pictograph.
void ReadBodyText(CByteReader& reader, std::u16string& body, const std::u16string& key,
                  int* unknownPictographs = nullptr);

// The pictograph number of a code, or -1 for a code without one.
int MapPictographCode(int code);
