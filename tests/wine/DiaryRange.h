#pragma once

#include <string>

// The dates the dialog takes from the diary chosen, through the folder browser
// or however its text is set; the two ranges it refuses before writing
// anything; and a conversion with the dates as the diary gave them. firstDay
// and lastDay are the diary's first and last day that has a day file
// (YYYY-MM-DD).
void CheckRangeFromDiary(const std::wstring& exe, const std::wstring& work, const std::wstring& firstDay,
                         const std::wstring& lastDay);

// A diary under Program Files that the old program wrote partly into the
// user's virtual store (work\store-lower and work\store-upper, laid out there by
// the driver), converted through the dialog as the old program saw it.
void CheckVirtualStore(const std::wstring& exe, const std::wstring& work);
