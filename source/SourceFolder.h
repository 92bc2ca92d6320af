#pragma once

#include <set>
#include <string>
#include <vector>

#include "diary/DayAccount.h"
#include "diary/VariantDate.h"
#include "platform/BinaryFile.h"
#include "platform/FileFailure.h"
#include "platform/FolderNames.h"

inline constexpr char16_t kBookFileName[] = u"Rovanel.dat";

// The month folder of a day: folder text + "YYYYMM" + separator; an invalid
// date prints its -1 fields as they are.
std::u16string MonthFolderPath(const std::u16string& sourceFolder, const VariantDate& day);
// year * 12 + month - 1 of a month folder name "YYYYMM" (year 100 or later), or -1.
int MonthIndexOfFolderName(const std::u16string& name);

// The name of a day's file in its month folder: "DD.dat".
std::u16string DayFileName(const VariantDate& day);
// The day of the month a day file name "DD.dat" stands for, or -1; 00 and days
// past the month's end are left to the caller.
int DayNumberOfFileName(const std::u16string& name);

// The old program's data folder, as the converter finds things in it: names
// regardless of ASCII letter case (as Windows finds them), each month folder
// listed once, and nothing read through a link that leads outside the folder.
class CSourceFolder {
public:
    explicit CSourceFolder(std::u16string folderText);
    CSourceFolder(const CSourceFolder&) = delete;
    CSourceFolder& operator=(const CSourceFolder&) = delete;

    // The folder text as given, ending with a separator (or empty: the working folder).
    const std::u16string& Text() const { return m_strText; }

    // The book file as found: "Rovanel.dat" in any letter case.
    std::u16string BookFilePath() const;
    // Other names of the book file, passed over.
    std::vector<std::u16string> BookNamesPassedOver() const;

    enum class MonthState { Missing, Listed, Unreadable };
    // The state of the day's month folder; Unreadable fills failure.
    MonthState Month(const VariantDate& day, FileFailure& failure);
    std::u16string MonthFolderPath(const VariantDate& day) const { return ::MonthFolderPath(m_strText, day); }

    struct Located {
        std::u16string path;
        std::u16string name;                     // the name on disk, in the month folder
        bool listed = false;                     // the name is in its folder's listing
        bool plainFile = false;                  // listed as a file, neither a link nor a folder
        int monthKey = -1;                       // the month whose listing found it
        NameForm form = NameForm::Exact;         // how the name on disk was found
        std::vector<std::u16string> passedOver;  // paths of other names of that form
    };
    // The day's file "DD.dat" and an attachment in the day's month folder.
    // Call Month() for the day first.
    Located DayFile(const VariantDate& day) const;
    Located Attachment(const VariantDate& day, const std::u16string& name) const;

    // The lookalikes noticed since the last call: the diary folder's at the
    // first call, each month folder's once it has been listed by Month().
    std::vector<LookalikeName> TakeLookalikes();

    enum class OpenResult { Opened, Missing, Unreadable, LinkOutside };
    // Opens a file of this folder for reading. Missing: no such file;
    // Unreadable and LinkOutside fill failure (the file is then closed).
    OpenResult Open(const std::u16string& path, CBinaryFile& file, FileFailure& failure) const;
    // Open of a name located in the month folder: one listed as a plain file
    // is opened through the month folder held open, which was found inside
    // the diary folder, never through a link, so no real path is looked up.
    OpenResult Open(const Located& located, CBinaryFile& file, FileFailure& failure) const;

private:
    Located Locate(const CFolderNames& names, const std::u16string& name) const;
    bool LeadsOutside(const std::u16string& realPath) const;
    void NoteLookalikeDayFiles(const VariantDate& day);

    std::u16string m_strText;
    std::u16string m_strRealPath;  // every link resolved; empty when it cannot be found
    CFolderNames m_topNames;
    // The month folder last asked for: days are walked in order.
    int m_nMonthKey = -1;
    MonthState m_monthState = MonthState::Missing;
    FileFailure m_monthFailure;
    CFolderNames m_monthNames;
    CFolderHandle m_monthFolder;              // the listed month folder, held where the system can
    std::vector<LookalikeName> m_lookalikes;  // noticed, not yet taken
    std::set<int> m_monthsNoted;              // YYYYMM of the months whose lookalikes were noticed
};

// True when a folder of the diary folder named so looks like a month folder
// but is not one: "202401 - コピー" (a copy made by Windows), "2024-01", "202413".
bool LooksLikeMonthFolder(const std::u16string& name);
// True when a file of a month folder named so looks like a day file but is not
// a day of that month: "1.dat", "32.dat", "00.dat", "30.dat" in February.
bool LooksLikeDayFile(const std::u16string& name, int year, int month);
