#pragma once

#include <optional>
#include <string>

#include "diary/RunRefusal.h"

// The output folder as export takes it: new (made now) or empty; the refusal
// when it is neither (OutputNotCreated, OutputIsFile, OutputNotListed: it
// cannot be known empty, OutputInUse).
std::optional<RunRefusal> PrepareExportOutput(const std::u16string& folder);

// Removes everything in the output folder of an export that stopped before its
// end, the folder itself kept: it was new or empty when the export began, so
// all it holds is the export's. Nothing is removed through a link (a link goes
// itself). Returns the first file or folder that could not be removed; empty
// when the folder is empty again.
std::u16string EmptyExportOutput(const std::u16string& folder);
