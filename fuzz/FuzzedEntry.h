#pragma once

// The layout of a round-trip fuzz input, shared by the target that unpacks it
// into a diary entry and the seed maker that packs one (fields as in
// fuzz/FuzzInput.h):
//   byte   stretch: 0xF8 + 2k + i makes item i (0 the title, 1 the data of the
//          lowest slot that has any) 0xFFFD + k units (bytes for data) long,
//          repeating what it holds, so that the widest length prefixes are
//          reached from small inputs; any other value stretches nothing. Rare,
//          as a stretched entry costs ten ordinary ones.
//   text   title
//   int32  5 marks
//   text   body
//   byte   number of extra strings (low 3 bits), then that many texts
//   byte   x2  slot mask (bit i = slot i), then for every slot in the mask:
//               text note, text name, piece data

#include <cstddef>
#include <cstdint>
#include <string>

#include "diary/DiaryEntry.h"
#include "fuzz/FuzzInput.h"

namespace fuzzentry {

inline constexpr int kMaxExtras = 7;

enum class Stretched { Title, Data };
inline constexpr std::uint8_t kNoStretch = 0;
inline constexpr std::size_t kStretchBase = 0xFFFD;

// The stretch byte for the item made 0xFFFD + extra (0-3) long.
constexpr std::uint8_t StretchByte(Stretched item, int extra) {
    return static_cast<std::uint8_t>(0xF8 + 2 * extra + static_cast<int>(item));
}

template <typename Sequence>
void Stretch(Sequence& items, std::size_t length) {
    if (items.empty()) return;
    const Sequence pattern = items;
    items.reserve(length);
    while (items.size() + pattern.size() <= length) items.insert(items.end(), pattern.begin(), pattern.end());
    items.insert(items.end(), pattern.begin(), pattern.begin() + static_cast<std::ptrdiff_t>(length - items.size()));
}

inline void Unpack(FuzzInput& input, CDiaryEntry& entry) {
    const std::uint8_t stretch = input.Byte();
    const bool any = stretch >= 0xF8;
    const auto item = static_cast<Stretched>(stretch & 1);
    const std::size_t length = kStretchBase + ((stretch >> 1) & 3);
    entry.m_strTitle = input.Text();
    if (any && item == Stretched::Title) Stretch(entry.m_strTitle, length);
    for (std::int32_t& mark : entry.m_nMark) mark = input.Int32();
    entry.m_strBody = input.Text();
    const int extras = input.Byte() & kMaxExtras;
    for (int i = 0; i < extras; ++i) entry.m_astrExtra.push_back(input.Text());
    const unsigned mask = input.Byte() | unsigned(input.Byte()) << 8;
    bool stretchData = any && item == Stretched::Data;
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        if (!(mask & (1u << slot))) continue;
        entry.m_strAttachNote[slot] = input.Text();
        entry.m_strAttachName[slot] = input.Text();
        CByteArray data = input.Piece();
        if (stretchData && !data.empty()) {
            Stretch(data, length);
            stretchData = false;
        }
        entry.m_srcAttachData[slot] = CByteSource::OfBytes(std::move(data));
    }
}

// The input that unpacks to the entry (items cut to what a piece holds),
// stretched as the stretch byte says.
inline FuzzBytes Pack(const CDiaryEntry& entry, std::uint8_t stretch = kNoStretch) {
    FuzzPacker out;
    out.Byte(stretch);
    out.Text(entry.m_strTitle);
    for (std::int32_t mark : entry.m_nMark) out.Int32(mark);
    out.Text(entry.m_strBody);
    const std::size_t extras = entry.m_astrExtra.size() < kMaxExtras ? entry.m_astrExtra.size() : kMaxExtras;
    out.Byte(static_cast<std::uint8_t>(extras));
    for (std::size_t i = 0; i < extras; ++i) out.Text(entry.m_astrExtra[i]);
    unsigned mask = 0;
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        if (!entry.m_strAttachNote[slot].empty() || !entry.m_strAttachName[slot].empty() ||
            !entry.m_srcAttachData[slot].IsEmpty())
            mask |= 1u << slot;
    }
    out.Byte(static_cast<std::uint8_t>(mask));
    out.Byte(static_cast<std::uint8_t>(mask >> 8));
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        if (!(mask & (1u << slot))) continue;
        out.Text(entry.m_strAttachNote[slot]);
        out.Text(entry.m_strAttachName[slot]);
        out.Piece(entry.m_srcAttachData[slot].ReadAll());
    }
    return out.Bytes();
}

}  // namespace fuzzentry
