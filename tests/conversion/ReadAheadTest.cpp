#include "conversion/ReadAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/RecordingObserver.h"

namespace {

// A reader that names each day in its entry and fails on one chosen day.
struct FakeReader {
    int failOnDay = 0;  // day of the month; 0: never
    std::atomic<int> reads {0};

    DayAccount operator()(const VariantDate& day, CDiaryEntry& entry) {
        ++reads;
        if (day.Day() == failOnDay) throw std::runtime_error("read failed");
        entry.m_strTitle = u"day " + std::u16string(1, static_cast<char16_t>(u'0' + day.Day() % 10));
        DayAccount account;
        account.day = day;
        account.outcome = day.Day() % 3 == 0 ? DayOutcome::NoDayFile : DayOutcome::Converted;
        return account;
    }
};

// What came out of the walk, day by day, as text.
std::vector<std::string> Drain(CReadAhead& ahead) {
    std::vector<std::string> days;
    ReadDay read;
    while (ahead.Next(read)) {
        std::string line = FormatDay(read.day);
        if (read.error) line += " error";
        line += " " + std::to_string(static_cast<int>(read.account.outcome)) + " " +
                std::to_string(read.entry.m_strTitle.size());
        days.push_back(line);
    }
    return days;
}

// A preparation that names its day.
struct DayBytes final : DayPreparation {
    std::vector<std::uint8_t> bytes;
    std::size_t HeldBytes() const override { return bytes.size(); }
};

// What the preparer made of each day read whole arrives with that day, on
// every thread count; a day it fails on comes with nothing and no error, so
// that the day's own turn meets the failure.
TEST(ReadAheadTest, EachDayCarriesWhatThePreparerMadeOfIt) {
    const VariantDate first = VariantDate::FromDay(2024, 1, 1);
    const VariantDate last = VariantDate::FromDay(2024, 2, 29);
    const VariantDate failing = VariantDate::FromDay(2024, 2, 4);  // a day read whole
    for (std::size_t depth : {0u, 1u, 3u, 16u}) {
        FakeReader reader;
        CReadAhead ahead([&](const VariantDate& d, CDiaryEntry& e) { return reader(d, e); }, first, last, depth,
                         [&](const ReadDay& read) -> std::unique_ptr<DayPreparation> {
                             if (FormatDay(read.day) == FormatDay(failing)) throw std::runtime_error("cannot prepare");
                             auto made = std::make_unique<DayBytes>();
                             made->bytes.assign(static_cast<std::size_t>(read.day.Day()),
                                                static_cast<std::uint8_t>(read.day.Month()));
                             return made;
                         });
        ReadDay read;
        int days = 0;
        while (ahead.Next(read)) {
            ++days;
            SCOPED_TRACE(FormatDay(read.day) + " at depth " + std::to_string(depth));
            EXPECT_FALSE(read.error);
            const bool prepared = read.account.outcome == DayOutcome::Converted &&
                                  FormatDay(read.day) != FormatDay(failing);
            ASSERT_EQ(read.prepared != nullptr, prepared);
            if (!read.prepared) continue;
            EXPECT_EQ(static_cast<const DayBytes&>(*read.prepared).bytes,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(read.day.Day()),
                                                static_cast<std::uint8_t>(read.day.Month())));
        }
        EXPECT_EQ(days, 60) << depth;
    }
}

// Both threads prepare: the writer, rather than wait for the day being
// prepared, prepares one read after it. The first preparation waits until a
// second has begun, which only another thread can begin.
TEST(ReadAheadTest, TheWriterPreparesADayWhileTheReaderPreparesAnother) {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::thread::id> preparers;
    bool overlapped = false;
    FakeReader reader;
    CReadAhead ahead([&](const VariantDate& d, CDiaryEntry& e) { return reader(d, e); },
                     VariantDate::FromDay(2024, 1, 1), VariantDate::FromDay(2024, 1, 2), 16,
                     [&](const ReadDay&) -> std::unique_ptr<DayPreparation> {
                         std::unique_lock<std::mutex> lock(mutex);
                         preparers.push_back(std::this_thread::get_id());
                         changed.notify_all();
                         if (preparers.size() == 1)
                             overlapped = changed.wait_for(lock, std::chrono::seconds(10),
                                                           [&] { return preparers.size() == 2; });
                         return std::make_unique<DayBytes>();
                     });
    ReadDay read;
    ASSERT_TRUE(ahead.Next(read));
    EXPECT_EQ(FormatDay(read.day), "2024-01-01");
    ASSERT_TRUE(ahead.Next(read));
    EXPECT_EQ(FormatDay(read.day), "2024-01-02");
    EXPECT_TRUE(read.prepared);
    EXPECT_FALSE(ahead.Next(read));
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_TRUE(overlapped);
    ASSERT_EQ(preparers.size(), 2u);
    EXPECT_NE(preparers[0], preparers[1]);
    EXPECT_TRUE(preparers[0] == std::this_thread::get_id() || preparers[1] == std::this_thread::get_id());
}

// Reading ahead must change nothing of what the days are or their order.
TEST(ReadAheadTest, GivesTheDaysInOrderAsReadingOnTheSameThreadDoes) {
    const VariantDate first = VariantDate::FromDay(2024, 2, 20);
    const VariantDate last = VariantDate::FromDay(2024, 3, 10);
    FakeReader oneThread;
    CReadAhead inline_([&](const VariantDate& d, CDiaryEntry& e) { return oneThread(d, e); }, first, last, 0);
    const std::vector<std::string> expected = Drain(inline_);
    ASSERT_EQ(expected.size(), 20u);  // 29 February included
    for (std::size_t depth : {1u, 2u, 4u, 64u}) {
        FakeReader reader;
        CReadAhead ahead([&](const VariantDate& d, CDiaryEntry& e) { return reader(d, e); }, first, last, depth);
        EXPECT_EQ(Drain(ahead), expected) << depth;
    }
}

TEST(ReadAheadTest, AnEscapingErrorArrivesInItsDaysTurnAndNothingAfterItIsRead) {
    for (std::size_t depth : {0u, 3u}) {
        FakeReader reader;
        reader.failOnDay = 5;
        CReadAhead ahead([&](const VariantDate& d, CDiaryEntry& e) { return reader(d, e); },
                         VariantDate::FromDay(2024, 1, 1), VariantDate::FromDay(2024, 1, 31), depth);
        const std::vector<std::string> days = Drain(ahead);
        ASSERT_EQ(days.size(), 5u) << depth;
        EXPECT_NE(days.back().find("2024-01-05 error"), std::string::npos) << days.back();
        EXPECT_EQ(reader.reads.load(), 5) << depth;
    }
}

TEST(ReadAheadTest, StoppingEarlyReadsAtMostTheDepthAheadAndEnds) {
    FakeReader reader;
    {
        CReadAhead ahead([&](const VariantDate& d, CDiaryEntry& e) { return reader(d, e); },
                         VariantDate::FromDay(2000, 1, 1), VariantDate::FromDay(2030, 1, 1), 3);
        ReadDay read;
        ASSERT_TRUE(ahead.Next(read));
        EXPECT_EQ(FormatDay(read.day), "2000-01-01");
    }  // the writer gives up: the reader must not walk thirty years
    EXPECT_LE(reader.reads.load(), 1 + 3 + 1);
}

// Days with large attachments are not piled up in memory however deep the walk may go.
TEST(ReadAheadTest, LargeDaysAreHeldBackByTheMemoryBudget) {
    std::atomic<int> reads {0};
    auto bigDay = [&](const VariantDate& day, CDiaryEntry& entry) {
        ++reads;
        entry.m_srcAttachData[0] = CByteSource::OfBytes(CByteArray(kReadAheadBytes * 2 / 3));
        DayAccount account;
        account.day = day;
        account.outcome = DayOutcome::Converted;
        return account;
    };
    CReadAhead ahead(bigDay, VariantDate::FromDay(2024, 1, 1), VariantDate::FromDay(2024, 1, 31), 16);
    ReadDay read;
    ASSERT_TRUE(ahead.Next(read));
    // Wait until the reader has gone as far as it may: one day queued, one waiting to be.
    for (int i = 0; i < 2000 && reads.load() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(reads.load(), 3);
    int days = 1;
    while (ahead.Next(read)) ++days;
    EXPECT_EQ(days, 31);
}

TEST(ReadAheadTest, DatesWithoutAValueAreNeverWalked) {
    FakeReader reader;
    VariantDate null;
    null.m_status = DateStatus::Null;
    CReadAhead ahead([&](const VariantDate& d, CDiaryEntry& e) { return reader(d, e); }, null, null, 2);
    EXPECT_TRUE(Drain(ahead).empty());
    EXPECT_EQ(reader.reads.load(), 0);
}

}  // namespace
