#pragma once

#include <string>

// The two fixed keys spelled out, so that the tests do not take them from the
// settings they check.
inline const std::u16string kBookKey = u"KxWomeraFil";
inline const std::u16string kBackupKey = u"plumvesterhok";
