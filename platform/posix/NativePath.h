#pragma once

#include <string>

#include "platform/Utf8.h"

// A path of the core in the bytes the POSIX calls take, and back: the bytes a
// name has on disk, whatever they are.
inline std::string NativePath(const std::u16string& path) { return Utf16ToNativeBytes(path); }
inline std::u16string FromNativePath(std::string_view native) { return NativeBytesToUtf16(native); }
