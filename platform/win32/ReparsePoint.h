#pragma once

#include <string>

// Only symbolic links and junctions lead elsewhere; other reparse points (cloud
// placeholders, deduplicated files) are the files themselves and stay usable.
bool IsLinkReparseTag(unsigned long tag);
// True when the name itself (not what it leads to) is a symbolic link or junction.
bool IsLinkAt(const std::u16string& path);
