// Days whose files are larger than the address space a 32-bit Windows program
// has, converted and verified in a process whose address space is limited
// (scaled down: a few hundred megabytes stand for the 2 GB). The 32-bit
// program cannot run on the machines that test it; its core is this one.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <sys/resource.h>

#include "oldformat/OldFormatWriter.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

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

TEST(AddressSpaceTest, DaysLargerThanTheAddressSpaceConvertAndVerify) {
    if (kSanitized)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves; "
                        "scripts/test.sh runs this test in a build without it";
    TempFolder temp;
    const OldDiaryFolder diary(temp.Path() / "diary");
    WriteLargeDays(diary);
    const fs::path output = temp.Path() / "out";
    fs::create_directories(output);

    const ChildResult child = RunInChild([&] {
        const rlimit limit {kAddressSpace, kAddressSpace};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return std::string("setrlimit failed");
        const CommandResult convert = Convert(diary.Root(), output);
        const CommandResult verify = Verify(diary.Root(), output);
        return std::to_string(convert.status) + " " + std::to_string(verify.status) + "\n" + convert.messages +
               convert.out + verify.out;
    });
    ASSERT_TRUE(child.exitedNormally) << child.output;
    // Both commands succeed: every day came over whole, and verify compared every byte.
    EXPECT_EQ(child.output.substr(0, 4), "0 0\n") << child.output;
    const std::uintmax_t written = fs::file_size(output / "Diary1" / "20240501.dat");
    EXPECT_GT(written, 3 * kAttachment);
    EXPECT_LT(fs::file_size(output / "Diary1" / "20240502.dat"), 4096u);
}

}  // namespace
