#include "source/BodyText.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/CodePage.h"
#include "platform/LittleEndian.h"
#include "source/ScrambledString.h"

namespace {

constexpr int kPictographCodes = 100;

constexpr std::uint8_t kPictographNumbers[kPictographCodes] = {
    61,  68,  64,  65,  66,  76,  72,  81,  82,  83,   //
    80,  70,  77,  74,  85,  98,  99,  100, 101, 102,  //
    107, 108, 109, 51,  53,  22,  23,  24,  25,  55,   //
    59,  30,  34,  197, 198, 122, 123, 145, 214, 203,  //
    147, 172, 130, 131, 173, 175, 176, 177, 178, 179,  //
    79,  84,  86,  87,  88,  93,  94,  95,  96,  97,   //
    155, 156, 157, 159, 160, 188, 189, 190, 191, 192,  //
    204, 205, 206, 207, 208, 209, 210, 211, 212, 213,  //
    125, 126, 127, 137, 138, 139, 140, 141, 142, 143,  //
    215, 216, 217, 218, 219, 220, 221, 222, 223, 224,  //
};

constexpr char16_t kFirstPictograph = 0x3041;
constexpr char16_t kPictographLetter = u'L';
constexpr char16_t kFirstAttributeLetter = 0x41;
constexpr char16_t kGetaMark = 0x3013;

// Converting the character bytes is what a body spends its time on, and a diary
// uses few distinct characters: each pair of bytes is converted once per process
// and its code units kept. An entry packs up to two units, their number and a
// "filled" bit; racing threads can only store the same value.
constexpr std::uint64_t kFilled = std::uint64_t {1} << 63;
constexpr std::uint64_t kTooLong = std::uint64_t {1} << 62;  // convert every time
std::atomic<std::uint64_t> g_cellText[0x10000];

// The code units of a cell's bytes b1 (non-zero) and b2, where b2 = 0 ends
// the text after b1; exactly what the code page conversion gives for them.
// An entry with kTooLong set holds no units.
std::uint64_t CellEntry(std::uint8_t b1, std::uint8_t b2) {
    if (b1 < 0x80 && b2 < 0x80)  // ASCII is never a lead byte and maps to itself
        return kFilled | (std::uint64_t(b2 != 0 ? 2 : 1) << 32) | std::uint64_t(b1) | (std::uint64_t(b2) << 16);
    std::atomic<std::uint64_t>& slot = g_cellText[b1 << 8 | b2];
    std::uint64_t entry = slot.load(std::memory_order_relaxed);
    if (entry != 0) return entry;
    const char bytes[2] = {static_cast<char>(b1), static_cast<char>(b2)};
    const std::u16string text = MultiByteToUtf16(bytes, b2 == 0 ? 1 : 2);
    entry = kFilled;
    if (text.size() > 2) {
        entry |= kTooLong;
    } else {
        entry |= std::uint64_t(text.size()) << 32;
        for (std::size_t i = 0; i < text.size(); ++i) entry |= std::uint64_t(text[i]) << (16 * i);
    }
    slot.store(entry, std::memory_order_relaxed);
    return entry;
}

}  // namespace

int MapPictographCode(int code) {
    if (code < 0 || code >= kPictographCodes) return -1;
    return kPictographNumbers[code];
}

void ReadBodyText(CByteReader& reader, std::u16string& body, const std::u16string& key, int* unknownPictographs) {
    const CByteReader::CountedBytes counted = reader.ReadCounted(4, "body");
    std::vector<std::uint8_t> cells(counted.data, counted.data + counted.size);
    // One block: the key position runs on from one cell into the next.
    DescrambleBlock(cells.data(), static_cast<std::int64_t>(cells.size()), key);

    // Written through a pointer into room for what a cell gives as a rule (a
    // unit and its letter, or a pictograph and "L"), cut to what was written
    // at the end. Where a cell may need more (two units and a letter), the
    // room grows at once to the most that every cell left could need.
    constexpr std::size_t kUsualPerCell = 2;
    constexpr std::size_t kMostPerCell = 3;
    const std::size_t cellCount = cells.size() / 4;
    std::size_t written = body.size();
    body.resize(written + kUsualPerCell * cellCount + kMostPerCell);
    char16_t* out = body.data() + written;
    char16_t* end = body.data() + body.size();
    const auto makeRoom = [&](std::size_t cellsLeft) {
        written = static_cast<std::size_t>(out - body.data());
        body.resize(std::max(body.size(), written + kMostPerCell * cellsLeft));
        out = body.data() + written;
        end = body.data() + body.size();
    };
    for (std::size_t i = 0; i < cells.size(); i += 4) {
        if (end - out < static_cast<std::ptrdiff_t>(kMostPerCell)) makeRoom(cellCount - i / 4);
        const std::uint8_t b1 = cells[i];
        const std::uint8_t b2 = cells[i + 1];
        const unsigned attribute = LoadLE16(&cells[i + 2]);
        if (attribute < 256) {
            if (b1 != 0) {
                const std::uint64_t entry = CellEntry(b1, b2);
                if (entry & kTooLong) {
                    // Rare enough to make room again.
                    const char bytes[2] = {static_cast<char>(b1), static_cast<char>(b2)};
                    const std::u16string text = MultiByteToUtf16(bytes, b2 == 0 ? 1 : 2);
                    written = static_cast<std::size_t>(out - body.data());
                    body.resize(written);
                    body += text;
                    out = body.data() + body.size();
                    makeRoom(cellCount - i / 4);
                } else {
                    *out = static_cast<char16_t>(entry);
                    out[1] = static_cast<char16_t>(entry >> 16);
                    out += (entry >> 32) & 3;
                }
            }
            *out++ = static_cast<char16_t>(kFirstAttributeLetter + attribute);
            continue;
        }
        const int number = MapPictographCode(static_cast<int>(attribute - 256));
        if (number >= 0) {
            *out++ = static_cast<char16_t>(kFirstPictograph + number);
            *out++ = kPictographLetter;
        } else {
            // A code the successor has no pictograph for keeps a visible place
            // holder, the geta mark as plain text, instead of vanishing or
            // turning into some other pictograph.
            *out++ = kGetaMark;
            *out++ = kFirstAttributeLetter;
            if (unknownPictographs) ++*unknownPictographs;
        }
    }
    body.resize(static_cast<std::size_t>(out - body.data()));
}
