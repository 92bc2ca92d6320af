#pragma once

#include <string>
#include <vector>

#include "diary/DiaryEntry.h"

// One item in which a backup day differs from its source day.
struct EntryDifference {
    // "title", "mark 1" to "mark 5" (in the backup file's order), "body",
    // "extra strings", "slot N note", "slot N bytes", "slot N name".
    std::string item;
    std::string detail;  // both sides, or where they part
};

// Compares every item that a backup day file holds; m_date is not compared.
std::vector<EntryDifference> CompareEntries(const CDiaryEntry& source, const CDiaryEntry& backup);
