// Counts from damaged files must not make the readers ask for memory the file
// cannot fill. The global operator new of this test program records the
// largest request while a read is watched, and refuses anything huge at once so
// that a reader without its checks fails here fast instead of taking gigabytes.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "oldformat/OldFormatWriter.h"
#include "source/DayFile.h"
#include "source/DiaryBook.h"
#include "tests/support/Bytes.h"

namespace {

std::atomic<bool> g_watching {false};
std::atomic<std::size_t> g_largest {0};
constexpr std::size_t kRefuseAbove = std::size_t {64} << 20;

void* Allocate(std::size_t size) {
    if (g_watching.load(std::memory_order_relaxed)) {
        std::size_t seen = g_largest.load(std::memory_order_relaxed);
        while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {}
        if (size > kRefuseAbove) throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::u16string kDiaryKey = u"\u65e5\u8a18\u9375";
const std::u16string kBookKey = u"KxWomeraFil";

// The largest single allocation made by fn.
template <typename Fn>
std::size_t LargestAllocation(Fn fn) {
    g_largest = 0;
    g_watching = true;
    try {
        fn();
    } catch (...) {
        g_watching = false;
        throw;
    }
    g_watching = false;
    return g_largest;
}

// A count placed over a field's count, and whether reading must fail.
struct CountCase {
    const char* what;
    std::size_t offset;  // of the count
    std::size_t unit;    // bytes per counted unit
};

// Each count set to -1, to the largest 32-bit value, and to one unit more than
// the bytes left after it: all damage, none allocates more than the file could fill.
void ExpectBadCountsAllocateLittle(const Bytes& good, const std::vector<CountCase>& cases,
                                   void (*parse)(const Bytes&)) {
    // The good file reads, and the code page converter's one-time set-up is done
    // before anything is watched.
    ASSERT_NO_THROW(parse(good));
    for (const CountCase& c : cases) {
        const std::size_t left = good.size() - c.offset - 4;
        const std::int32_t pastTheEnd = static_cast<std::int32_t>(left / c.unit + 1);
        for (const std::int32_t count : {-1, INT_MAX, pastTheEnd}) {
            Bytes bytes = good;
            PutInt32(bytes, c.offset, count);
            EXPECT_THROW(LargestAllocation([&] { parse(bytes); }), CDamagedData) << c.what << " count " << count;
            EXPECT_LE(g_largest.load(), 8 * good.size()) << c.what << " count " << count;
        }
    }
}

TEST(AllocationLimitTest, TheWatchSeesALargeRequest) {
    const std::size_t largest = LargestAllocation([] { std::vector<std::uint8_t> big(1 << 20); });
    EXPECT_GE(largest, std::size_t {1} << 20);
    EXPECT_THROW(LargestAllocation([] { std::vector<std::uint8_t> huge(kRefuseAbove + 1); }), std::bad_alloc);
}

TEST(AllocationLimitTest, BadCountsInADayFileAllocateNothingLarge) {
    OldDay day;
    day.title = u"t";
    day.slots[0] = {u"a.txt", u"note"};
    day.cells = TextCells(u"body");
    const Bytes good = DayFileBytes(day, kDiaryKey);
    const std::size_t title = 4;
    const std::size_t slot0Name = title + 4 + 2 + 5 * 4;
    const std::size_t slot0Note = slot0Name + 4 + 6;
    const std::size_t body = good.size() - 4 - 4 * day.cells.size();
    const std::size_t slot9Note = body - 8 - 4 - 1;
    ExpectBadCountsAllocateLittle(good,
                                  {{"title", title, 1},
                                   {"slot 0 name", slot0Name, 1},
                                   {"slot 0 note", slot0Note, 1},
                                   {"slot 9 note", slot9Note, 1},
                                   {"body", body, 4}},
                                  [](const Bytes& bytes) {
                                      DayFileFields fields;
                                      ParseDayFile(bytes.data(), bytes.size(), kDiaryKey, fields);
                                  });
}

TEST(AllocationLimitTest, BadCountsInABookFileAllocateNothingLarge) {
    const Bytes good = BookFileBytes(kDiaryKey, kBookKey);
    const std::size_t key = 8;
    const std::size_t last = good.size() - 4 - 5;  // "memo" and its terminator
    ExpectBadCountsAllocateLittle(good, {{"diary key", key, 1}, {"book string 4", last, 1}},
                                  [](const Bytes& bytes) { ParseBookFile(bytes.data(), bytes.size(), kBookKey); });
}

}  // namespace
