// A whole conversion run over a source folder built from the input, checked for
// what a user relies on: every day with a day file is converted or reported by
// name, the output holds nothing else, and no attachment is read from outside
// the month folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "conversion/RunConversion.h"
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzedFolder.h"
#include "platform/Utf8.h"
#include "tests/support/RecordingObserver.h"

namespace fs = std::filesystem;

namespace {

// Files outside the month folder that a hostile name could reach.
constexpr char kCanary[] = "PELORIN-CANARY-OUTSIDE-THE-MONTH-FOLDER";

[[noreturn]] void Fail(const char* why) { FuzzFail(std::string("invariant broken: ") + why); }

// The tests' recording observer, with the checks that need each day's entry
// while it is still there.
class QuietObserver : public RecordingObserver {
public:
    std::set<int> converted;  // day of the month
    std::set<int> reported;

    void OnDayAccounted(const DayAccount& account, const CDiaryEntry& entry) override {
        RecordingObserver::OnDayAccounted(account, entry);
        if (account.outcome == DayOutcome::NoDayFile) return;
        if (account.outcome != DayOutcome::Converted) {
            if (!reported.insert(account.day.Day()).second) Fail("day reported twice");
            return;
        }
        if (!converted.insert(account.day.Day()).second) Fail("day converted twice");
        for (int slot = 0; slot < kAttachmentSlots; ++slot) {
            const CByteArray data = entry.m_srcAttachData[slot].ReadAll();
            if (entry.m_strAttachName[slot].empty()) {
                if (!data.empty()) Fail("data in a slot without a name");
                continue;
            }
            // Whatever rule found the file, what was read must be one of the month folder's files whole.
            if (!monthContents.count(std::string(data.begin(), data.end())))
                Fail("attachment read from outside the month folder");
        }
    }

    std::set<std::string> monthContents;
};

void Put(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::u16string FolderText(const fs::path& path) { return Utf8ToUtf16(path.string() + "/"); }

}  // namespace

FUZZ_TARGET(input) {
    const fuzzfolder::Pieces pieces = fuzzfolder::Unpack(input);
    const fs::path base = FuzzScratchFolder();
    const fs::path source = base / "src";
    const fs::path month = source / "200801";
    const fs::path output = base / "out";
    fs::remove_all(source);
    fs::remove_all(output);
    fs::create_directories(month);
    fs::create_directories(output);

    QuietObserver observer;
    RunRequest request;
    request.sourceFolder = FolderText(source);
    request.outputFolder = FolderText(output);
    request.firstDay = VariantDate::FromDay(2008, 1, 1);
    request.lastDay = VariantDate::FromDay(2008, 1, fuzzfolder::kDays);
    Put(source / "Rovanel.dat", pieces.piece[0]);
    std::set<int> withFile;
    for (int d = 1; d <= fuzzfolder::kDays; ++d) {
        if (!(pieces.dayMask & (1u << (d - 1)))) continue;
        char name[16];
        std::snprintf(name, sizeof name, "%02d.dat", d);
        Put(month / name, pieces.piece[d]);
        observer.monthContents.emplace(pieces.piece[d].begin(), pieces.piece[d].end());
        withFile.insert(d);
    }
    for (int a = 0; a < fuzzfolder::kAttachments; ++a) {
        // Each attachment file begins with its own name, so that no two files, and no file and the
        // canary, can have the same content.
        std::vector<std::uint8_t> content(
            fuzzfolder::kAttachmentNames[a],
            fuzzfolder::kAttachmentNames[a] + std::strlen(fuzzfolder::kAttachmentNames[a]));
        content.push_back('\n');
        const std::vector<std::uint8_t>& piece = pieces.piece[1 + fuzzfolder::kDays + a];
        content.insert(content.end(), piece.begin(), piece.end());
        Put(month / fuzzfolder::kAttachmentNames[a], content);
        observer.monthContents.emplace(content.begin(), content.end());
    }
    const std::vector<std::uint8_t> canary(kCanary, kCanary + sizeof kCanary - 1);
    for (const char* name : {"a.txt", "b.bin", "c", "01.dat", "Rovanel.dat.txt", "canary"}) Put(base / name, canary);
    Put(source / "canary", canary);

    const RunResult result = RunConversion(request, observer);
    // What stops a run is a finding, as an escaped error always was.
    if (result.error) std::rethrow_exception(result.error);
    const RunOutcome outcome = result.outcome;

    std::set<std::string> expected;
    if (outcome == RunOutcome::Completed) {
        expected = {"dnbackup.txt", "Diary1"};
        for (int d : withFile) {
            const bool converted = observer.converted.count(d) != 0;
            if (converted == (observer.reported.count(d) != 0))
                Fail("a day with a day file neither converted nor reported, or both");
            if (converted) expected.insert("Diary1/2008010" + std::to_string(d) + ".dat");
        }
        for (int d : observer.converted)
            if (!withFile.count(d)) Fail("a day without a day file converted");
        for (int d : observer.reported)
            if (!withFile.count(d)) Fail("a day without a day file reported");
    } else if (!observer.converted.empty() || !observer.reported.empty()) {
        Fail("a refused run handled days");
    }
    std::set<std::string> found;
    for (const auto& item : fs::recursive_directory_iterator(output))
        found.insert(fs::relative(item.path(), output).string());
    if (found != expected) Fail("the output folder holds something else than the converted days");

    fs::remove_all(source);
    fs::remove_all(output);
}
