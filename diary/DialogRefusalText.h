#pragma once

#include <string>

#include "diary/RunRefusal.h"

// A refusal as the dialogs show it: the message the user knows (diary/Messages.h),
// its values filled in.
std::u16string DialogRefusalText(const RunRefusal& refusal);
