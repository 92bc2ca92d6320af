/*
 * Finds the files of a diary folder by looking names up in folder listings, and opens them for
 * reading. The diary folder itself is listed once, by the constructor, while a single month
 * listing is kept at a time and replaced when Month() is called for another month. Lookups of day
 * files and attachments search whichever month was listed last, so Month() has to come first. A
 * located file carries the key of its month, which lets Open() choose between the month folder
 * held open and a path whose real location is checked after opening.
 */
#include "source/SourceFolder.h"

#include <cstdio>
#include <utility>

#include "platform/Ascii.h"
#include "platform/FailureWhat.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

// The real path is computed from m_strText, not from the parameter, which has been moved from by
// then. This depends on m_strText being declared before m_strRealPath.
CSourceFolder::CSourceFolder(std::u16string folderText)
    : m_strText(std::move(folderText)), m_strRealPath(RealPath(m_strText)) {
    m_topNames.Load(m_strText);
    for (const FolderEntry& entry : m_topNames.Entries()) {
        if (entry.isDirectory && LooksLikeMonthFolder(entry.name))
            m_lookalikes.push_back({m_strText + entry.name, LookalikeName::Kind::MonthFolder});
        // A month's name on a file: its days would be missing from the range without a word.
        if (!entry.isDirectory && MonthIndexOfFolderName(entry.name) >= 0)
            m_lookalikes.push_back({m_strText + entry.name, LookalikeName::Kind::MonthFile});
    }
}

// Leaves the list empty, so a name is handed out once. m_monthsNoted stays as it is, so listing
// the same month again later adds nothing.
std::vector<LookalikeName> CSourceFolder::TakeLookalikes() { return std::exchange(m_lookalikes, {}); }

namespace {

std::size_t LeadingDigits(std::u16string_view name) {
    std::size_t count = 0;
    while (count < name.size() && name[count] >= u'0' && name[count] <= u'9') ++count;
    return count;
}

}  // namespace

bool LooksLikeMonthFolder(const std::u16string& name) {
    if (MonthIndexOfFolderName(name) >= 0) return false;
    // "202413" is no month, since 13 is out of range, but its six leading digits make it a
    // lookalike here.
    const std::size_t year = LeadingDigits(name);
    if (year >= 5) return true;  // "202401 - コピー", "202413", "20241"
    // The size test also guards the access to name[4] and the substring from 5: "2024-" has five
    // characters and stops here.
    if (year != 4 || name.size() < 6) return false;
    // "2024-01", "2024_1", "2024.01", "2024 01"
    return std::u16string_view(u"-_. ").find(name[4]) != std::u16string_view::npos &&
           LeadingDigits(std::u16string_view(name).substr(5)) >= 1;
}

bool LooksLikeDayFile(const std::u16string& name, int year, int month) {
    if (name.size() < 5 || FoldAsciiCase(name.substr(name.size() - 4)) != u".dat") return false;
    const std::u16string stem = name.substr(0, name.size() - 4);
    if (LeadingDigits(stem) == 0) return false;
    // What the converter reads, in any letter case, is a day file indeed.
    const int dayNumber = stem.size() == 2 && LeadingDigits(stem) == 2 ? AsciiDigitsValue(stem) : -1;
    // -1 covers stems that are not two digits, such as "1" or "05a", and skips the date check.
    // "30" in February reaches FromDay and is a lookalike because no such date exists.
    return dayNumber < 1 || VariantDate::FromDay(year, month, dayNumber).m_status != DateStatus::Valid;
}

void CSourceFolder::NoteLookalikeDayFiles(const VariantDate& day) {
    for (const FolderEntry& entry : m_monthNames.Entries()) {
        if (!entry.isDirectory && LooksLikeDayFile(entry.name, day.Year(), day.Month()))
            m_lookalikes.push_back({m_monthNames.Prefix() + entry.name, LookalikeName::Kind::DayFile});
    }
}

std::u16string CSourceFolder::BookFilePath() const { return Locate(m_topNames, kBookFileName).path; }

std::vector<std::u16string> CSourceFolder::BookNamesPassedOver() const {
    return Locate(m_topNames, kBookFileName).passedOver;
}

std::u16string MonthFolderPath(const std::u16string& sourceFolder, const VariantDate& day) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d%02d", day.Year(), day.Month());
    return sourceFolder + AsciiToUtf16(name) + kPathSeparator;
}

int MonthIndexOfFolderName(const std::u16string& name) {
    if (name.size() != 6) return -1;
    const int value = AsciiDigitsValue(name);
    if (value < 0) return -1;
    const int year = value / 100;
    const int month = value % 100;
    if (year < 100 || month < 1 || month > 12) return -1;
    // Numbers months without gaps across the turn of the year: "202312" gives 2023 * 12 + 11 =
    // 24287 and "202401" gives 24288.
    return year * 12 + month - 1;
}

std::u16string DayFileName(const VariantDate& day) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.dat", day.Day());
    return AsciiToUtf16(name);
}

int DayNumberOfFileName(const std::u16string& name) {
    // The extension is compared with its letter case: "07.dat" gives 7, "07.DAT" gives -1.
    if (name.size() != 6 || name.compare(2, 4, u".dat") != 0) return -1;
    return AsciiDigitsValue(std::u16string_view(name).substr(0, 2));
}

CSourceFolder::MonthState CSourceFolder::Month(const VariantDate& day, FileFailure& failure) {
    // March 2024 gives 202403. An invalid date with -1 fields gives -101, which differs from the
    // initial -1, so even a first call with one goes through the listing.
    const int key = day.Year() * 100 + day.Month();
    if (key != m_nMonthKey) {
        m_nMonthKey = key;
        m_monthFailure = {};
        const std::u16string folder = MonthFolderPath(day);
        // Reports name the folder itself, without the separator the paths are built on.
        const std::u16string named = folder.substr(0, folder.size() - 1);
        // The handle of the previous month must go before the outcome is known: the Missing and
        // Unreadable cases don't open a new one, and Open() would otherwise search the wrong
        // folder.
        m_monthFolder.Close();
        switch (m_monthNames.Load(folder)) {
        case CFolderNames::State::Missing:
        case CFolderNames::State::NotLoaded: m_monthState = MonthState::Missing; break;
        case CFolderNames::State::Unreadable:
            m_monthState = MonthState::Unreadable;
            m_monthFailure = FailureFromOs(named, kFailureMonthNotEntered, m_monthNames.OsError());
            break;
        case CFolderNames::State::Listed:
            m_monthState = MonthState::Listed;
            // The folder held is the one checked; without its real path it is not held.
            std::u16string realPath;
            if (m_monthFolder.Open(folder)) realPath = m_monthFolder.FinalPath();
            if (realPath.empty()) {
                m_monthFolder.Close();
                // With the handle closed, files of this month are opened by path, and the real
                // path for the check below is looked up by name instead.
                realPath = RealPath(folder);
            }
            if (LeadsOutside(realPath)) {
                m_monthFolder.Close();
                m_monthState = MonthState::Unreadable;
                m_monthFailure = {named, kFailureMonthLinkOutside, "", ""};
            } else if (m_monthsNoted.insert(key).second) {
                // A month listed again (a range checked before the walk) is not noted twice.
                NoteLookalikeDayFiles(day);
            }
            break;
        }
    }
    // Filled from the stored failure, so repeated calls for an unreadable month report the same
    // reason without listing it again. For other states failure is left untouched.
    if (m_monthState == MonthState::Unreadable) failure = m_monthFailure;
    return m_monthState;
}

// Only the day number takes part in the name; the month comes from the listing currently loaded.
CSourceFolder::Located CSourceFolder::DayFile(const VariantDate& day) const {
    return Locate(m_monthNames, DayFileName(day));
}

CSourceFolder::Located CSourceFolder::Attachment(const VariantDate&, const std::u16string& name) const {
    return Locate(m_monthNames, name);
}

CSourceFolder::Located CSourceFolder::Locate(const CFolderNames& names, const std::u16string& name) const {
    const CFolderNames::Match match = names.Find(name);
    Located located;
    located.path = names.Prefix() + match.name;
    located.name = match.name;
    located.listed = match.listed;
    located.plainFile = match.listed && !match.isLink && !match.isDirectory;
    // Stamped with the current month even for names found in the diary folder's own listing.
    located.monthKey = m_nMonthKey;
    located.form = match.form;
    for (const std::u16string& other : match.others) located.passedOver.push_back(names.Prefix() + other);
    return located;
}

bool CSourceFolder::LeadsOutside(const std::u16string& realPath) const {
    // Without the folder's own real path there is nothing to hold a path against.
    if (m_strRealPath.empty() || realPath.empty()) return false;
    return !IsInsideFolder(realPath, m_strRealPath);
}

CSourceFolder::OpenResult CSourceFolder::Open(const Located& located, CBinaryFile& file, FileFailure& failure) const {
    // The key is compared because a Located may outlive its month: after Month() has moved from
    // March to April, "05.dat" opened through the held folder would be April's file.
    if (located.plainFile && located.monthKey == m_nMonthKey && m_monthState == MonthState::Listed) {
        switch (file.OpenForReadIn(m_monthFolder, located.name, located.path)) {
        case InFolderOpen::Opened: return OpenResult::Opened;
        case InFolderOpen::NotFound: return OpenResult::Missing;
        case InFolderOpen::Failed:
            failure = FailureFromOs(located.path, kFailureCannotBeOpened, file.OpenOsError());
            return OpenResult::Unreadable;
        case InFolderOpen::NotHere: break;  // a link now stands there, or the folder is not held
        }
    }
    return Open(located.path, file, failure);
}

CSourceFolder::OpenResult CSourceFolder::Open(const std::u16string& path, CBinaryFile& file,
                                              FileFailure& failure) const {
    if (!file.OpenForRead(path)) {
        if (file.OpenError() == FileErrorCause::FileNotFound) return OpenResult::Missing;
        failure = FailureFromOs(path, kFailureCannotBeOpened, file.OpenOsError());
        return OpenResult::Unreadable;
    }
    // The check follows the opening and asks the open file for its path, so what is checked is
    // what will be read, even if the name is redirected in between.
    if (LeadsOutside(file.FinalPath())) {
        file.Abort();
        failure = {path, kFailureLinkOutside, "", ""};
        return OpenResult::LinkOutside;
    }
    return OpenResult::Opened;
}
