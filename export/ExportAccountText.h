#pragma once

#include <cstddef>
#include <string>

#include "export/ExportRun.h"

// The account of an export as the dialog shows it at the end, in Japanese:
// the days exported with their attachments, then the days, months and files
// that did not come over or came over changed, each count on a line of its
// own, and at most maxLines lines of what they were (the rest counted).
std::u16string ExportAccountText(const ExportResult& result, std::size_t maxLines = 10);
