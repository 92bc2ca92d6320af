#pragma once

// What went wrong with a file (FileFailure::what): the words every report and
// the JSON output carry, the same in every language. A front end that speaks
// another language words them by these keys.
inline constexpr char kFailureCannotBeOpened[] = "cannot be opened";
inline constexpr char kFailureCannotBeRead[] = "cannot be read";
inline constexpr char kFailureCannotBeCreated[] = "cannot be created";
inline constexpr char kFailureCannotBeWritten[] = "cannot be written";
inline constexpr char kFailureCannotBeListed[] = "cannot be listed";
inline constexpr char kFailureNotFound[] = "not found";
inline constexpr char kFailureDamaged[] = "damaged";
inline constexpr char kFailureChanged[] = "changed while it was read";
inline constexpr char kFailureMonthNotEntered[] = "month folder cannot be entered";
inline constexpr char kFailureMonthLinkOutside[] = "month folder is a link leading outside the diary folder; not read";
inline constexpr char kFailureLinkOutside[] = "a link leading outside the diary folder; not read";
inline constexpr char kFailureNameRefused[] = "name refused";
inline constexpr char kFailureTooLarge[] = "too large";
inline constexpr char kFailureTooLargeForMemory[] = "too large to hold in memory";
inline constexpr char kFailureNoDayFolder[] = "the day folder is missing, or is a link and not used";
inline constexpr char kFailureExportStopped[] = "not exported: the export stopped";
