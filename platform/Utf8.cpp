#include "platform/Utf8.h"

#include <cstdint>

#include "platform/Utf16.h"
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char16_t kEscapedByteBase = 0xDC00;

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    char bytes[4];
    out.append(bytes, PutUtf8(bytes, cp));
}

void AppendUtf8Units(std::string& out, std::u16string_view units) {
    const std::size_t start = out.size();
    out.resize(start + 3 * units.size());
    char* next = out.data() + start;
    for (const char16_t unit : units) next += PutUtf8(next, unit);
    out.resize(static_cast<std::size_t>(next - out.data()));
}

namespace {

// Lone surrogates become U+FFFD; U+DC80..U+DCFF the byte it stands for when keepBytes.
std::string EncodeUtf8(std::u16string_view text, bool keepBytes) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (!IsSurrogate(unit)) {
            // A run without surrogates goes out in one encoding.
            std::size_t end = i + 1;
            while (end < text.size() && !IsSurrogate(text[end])) ++end;
            AppendUtf8Units(out, text.substr(i, end - i));
            i = end - 1;
        } else if (IsSurrogatePairAt(text, i)) {
            AppendUtf8(out, CodePointOfPair(text[i], text[i + 1]));
            ++i;
        } else if (keepBytes && IsEscapedByte(text, i)) {
            out += static_cast<char>(unit - kEscapedByteBase);
        } else {
            AppendUtf8(out, kReplacement);  // a lone surrogate
        }
    }
    return out;
}

bool HasEscapedByte(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsEscapedByte(text, i)) return true;
    }
    return false;
}

// The name's bytes, those outside ASCII as "\xHH".
void AppendBytesShown(std::string& out, std::u16string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char byte : EncodeUtf8(name, true)) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80) {
            out += byte;
            continue;
        }
        out += "\\x";
        out += kHex[value >> 4];
        out += kHex[value & 0xF];
    }
}

// The length of the valid UTF-8 sequence at text[i] and its code point; 0 when
// the bytes there are no valid sequence.
std::size_t DecodeOne(std::string_view text, std::size_t i, char32_t& cp) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    int extra = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + extra >= text.size()) return 0;
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<std::uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || IsSurrogate(cp)) return 0;
    return static_cast<std::size_t>(extra) + 1;
}

std::u16string DecodeUtf8(std::string_view text, bool escapeBytes) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const std::size_t length = DecodeOne(text, i, cp);
        if (length == 0) {
            const auto byte = static_cast<std::uint8_t>(text[i]);
            out += escapeBytes ? static_cast<char16_t>(kEscapedByteBase + byte) : static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        AppendUtf16(out, cp);
        i += length;
    }
    return out;
}

}  // namespace

bool IsEscapedByte(std::u16string_view text, std::size_t at) {
    const char16_t unit = text[at];
    if (unit < kEscapedByteBase + 0x80 || unit > kEscapedByteBase + 0xFF) return false;
    // The second half of a real pair is a character, not a byte.
    return at == 0 || !IsHighSurrogate(text[at - 1]);
}

std::string Utf16ToUtf8(std::u16string_view text) {
    if (!HasEscapedByte(text)) return EncodeUtf8(text, false);
    // A name with a byte that is not UTF-8 is shown byte for byte: the UTF-8
    // that happens to lie among its bytes is no more its text than the rest.
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(u"/\\", start);
        if (end == std::u16string_view::npos) end = text.size();
        const std::u16string_view name = text.substr(start, end - start);
        if (HasEscapedByte(name))
            AppendBytesShown(out, name);
        else
            out += EncodeUtf8(name, false);
        if (end < text.size()) out += static_cast<char>(text[end]);
        start = end + 1;
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) { return DecodeUtf8(text, false); }

std::u16string NativeBytesToUtf16(std::string_view bytes) { return DecodeUtf8(bytes, true); }

std::string Utf16ToNativeBytes(std::u16string_view text) { return EncodeUtf8(text, true); }
