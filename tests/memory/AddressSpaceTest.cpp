// Days whose files are larger than the address space a 32-bit Windows program
// has, converted and verified within it. On Windows the 32-bit build runs it in
// its own process, in the real 2 GB; on Linux a child's address space is
// limited instead, scaled down (a few hundred megabytes stand for the 2 GB).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "oldformat/OldFormatWriter.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempFolder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>

#include "tests/support/ChildProcess.h"
#endif

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// Three videos of a day, together more than the whole address space, and a
// day file of 3 GB: the sizes a user's diary may have.
constexpr std::uintmax_t kAttachment = 700ull << 20;
constexpr std::uintmax_t kDayFile = 3ull << 30;

std::uintmax_t AddressSpace() {
    MEMORYSTATUSEX status {};
    status.dwLength = sizeof status;
    return ::GlobalMemoryStatusEx(&status) ? status.ullTotalVirtual : 0;
}
#else
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr std::uintmax_t kAddressSpace = 384ull << 20;
constexpr std::uintmax_t kAttachment = 160ull << 20;  // three make more than the whole address space
constexpr std::uintmax_t kDayFile = 1ull << 30;
#endif

// The large files are sparse: quick to make, no room taken on the disk.
void WriteLargeDays(const OldDiaryFolder& diary) {
    diary.WriteBook();
    diary.WriteDayWithLargeAttachments(2024, 5, 1, 3, kAttachment);
    diary.WriteDayWithLongTail(2024, 5, 2, kDayFile);
    OldDay plain;
    plain.title = u"普通の日";
    plain.cells = TextCells(u"晴れ。");
    diary.WriteDay(2024, 5, 3, plain);
}

// Both commands' statuses on the first line, then everything they said.
std::string ConvertAndVerify(const fs::path& diary, const fs::path& output) {
    const CommandResult convert = Convert(diary, output);
    const CommandResult verify = Verify(diary, output);
    return std::to_string(convert.status) + " " + std::to_string(verify.status) + "\n" + convert.messages +
           convert.out + verify.out;
}

TEST(AddressSpaceTest, DaysLargerThanTheAddressSpaceConvertAndVerify) {
#ifdef _WIN32
    ASSERT_GT(3 * kAttachment, AddressSpace()) << "the day's videos must not fit in this process's address space";
#else
    if (kSanitized)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves; "
                        "scripts/test.sh runs this test in a build without it";
#endif
    TempFolder temp;
    const OldDiaryFolder diary(temp.Path() / "diary");
    WriteLargeDays(diary);
    const fs::path output = temp.Path() / "out";
    fs::create_directories(output);

#ifdef _WIN32
    const std::string result = ConvertAndVerify(diary.Root(), output);
#else
    const ChildResult child = RunInChild([&] {
        const rlimit limit {kAddressSpace, kAddressSpace};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return std::string("setrlimit failed");
        return ConvertAndVerify(diary.Root(), output);
    });
    ASSERT_TRUE(child.exitedNormally) << child.output;
    const std::string& result = child.output;
#endif
    // Both commands succeed: every day came over whole, and verify compared every byte.
    EXPECT_EQ(result.substr(0, 4), "0 0\n") << result;
    const std::uintmax_t written = fs::file_size(output / "Diary1" / "20240501.dat");
    EXPECT_GT(written, 3 * kAttachment);
    EXPECT_LT(fs::file_size(output / "Diary1" / "20240502.dat"), 4096u);
}

}  // namespace
