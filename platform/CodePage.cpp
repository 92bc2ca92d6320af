/*
 * Decodes code page 932 text to UTF-16 by table lookup, with ASCII bytes passed through directly.
 * The table is built on the first byte of 0x80 or above, then shared by later calls.
 */
#include "platform/CodePage.h"

#include <memory>

#include "platform/CodePageTable.h"

namespace {

// What Windows substitutes for a byte sequence that code page 932 does not define.
constexpr char16_t kInvalidSequence = 0x30FB;

bool IsTrailByte(unsigned char byte) { return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC); }

}  // namespace

const CodePage932Table& GetCodePage932Table() {
    // Initialization of a local static runs once even when several threads arrive together.
    static const std::unique_ptr<CodePage932Table> table = [] {
        auto filled = std::make_unique<CodePage932Table>();
        for (int b = 0; b < 256; ++b) {
            filled->isLead[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
            filled->single[b] = CodePage932Table::kUnmapped;
        }
        // Everything starts as unmapped, so a code the converter leaves alone is later decoded as
        // U+30FB.
        for (auto& unit : filled->pair) unit = CodePage932Table::kUnmapped;
        FillCodePage932Table(*filled);
        return filled;
    }();
    return *table;
}

std::u16string MultiByteToUtf16(const char* bytes, std::size_t count) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    std::u16string out;
    // Each byte yields at most one unit, so this is enough.
    out.reserve(count);
    const CodePage932Table* table = nullptr;
    std::size_t i = 0;
    while (i < count) {
        const unsigned char byte = in[i];
        if (byte < 0x80) {  // the ASCII range is the same in code page 932
            out += static_cast<char16_t>(byte);
            ++i;
            continue;
        }
        if (table == nullptr) table = &GetCodePage932Table();
        if (table->isLead[byte]) {
            if (i + 1 < count && IsTrailByte(in[i + 1])) {
                const char16_t unit = table->pair[(byte << 8) | in[i + 1]];
                out += unit == CodePage932Table::kUnmapped ? kInvalidSequence : unit;
                i += 2;
            } else {
                // Only the lead byte is consumed, and the next one is decoded afresh: 0x81 0x20
                // gives U+30FB and then a space.
                out += kInvalidSequence;
                ++i;
            }
            continue;
        }
        const char16_t unit = table->single[byte];
        out += unit == CodePage932Table::kUnmapped ? kInvalidSequence : unit;
        ++i;
    }
    return out;
}
