#include "platform/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <iterator>
#include <stdexcept>

#include "platform/CodePageTable.h"
#include "platform/LittleEndian.h"
#include "platform/Utf16.h"

namespace {

// "CP932" is Windows' Shift-JIS; plain "SHIFT_JIS" maps 0x81 0x60 to U+301C instead of U+FF5E.
constexpr const char* kCodePage = "CP932";

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(::iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert code page 932");
    }
    ~Converter() { ::iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts one whole sequence; false when iconv rejects any of it.
    bool Convert(const char* in, std::size_t inSize, char* out, std::size_t& outSize) {
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in);
        char* dst = out;
        std::size_t left = inSize;
        std::size_t room = outSize;
        if (::iconv(m_cd, &src, &left, &dst, &room) == static_cast<std::size_t>(-1) || left != 0) return false;
        outSize -= room;
        return true;
    }

private:
    iconv_t m_cd;
};

// One character, or kUnmapped when the bytes are not exactly one BMP character.
char16_t DecodeOne(Converter& converter, const char* bytes, std::size_t count) {
    std::uint8_t out[8];
    std::size_t size = sizeof out;
    if (!converter.Convert(bytes, count, reinterpret_cast<char*>(out), size) || size != 2)
        return CodePage932Table::kUnmapped;
    return static_cast<char16_t>(LoadLE16(out));
}

// Single bytes Windows gives a character that iconv's CP932 leaves undefined:
// 0x80 itself, and 0xA0, 0xFD..0xFF as private-use characters.
struct WindowsOnlyByte {
    unsigned char byte;
    char16_t unit;
};
constexpr WindowsOnlyByte kWindowsOnlyBytes[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3},
};

}  // namespace

void FillCodePage932Table(CodePage932Table& table) {
    Converter converter("UTF-16LE", kCodePage);
    for (int byte = 0; byte < 256; ++byte) {
        if (table.isLead[byte]) continue;
        const char in = static_cast<char>(byte);
        table.single[byte] = DecodeOne(converter, &in, 1);
    }
    for (const WindowsOnlyByte& extra : kWindowsOnlyBytes) table.single[extra.byte] = extra.unit;
    for (int lead = 0; lead < 256; ++lead) {
        if (!table.isLead[lead]) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            table.pair[(lead << 8) | trail] = DecodeOne(converter, in, 2);
        }
    }
}

std::string Utf16ToMultiByte(std::u16string_view text) {
    thread_local Converter converter(kCodePage, "UTF-16LE");
    std::string out;
    out.reserve(text.size() * 2);
    // One character at a time, so that an unmappable one becomes '?' and the rest still converts.
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t units = 1;
        if (IsSurrogatePairAt(text, i)) units = 2;
        if (text[i] < 0x80) {
            out += static_cast<char>(text[i]);
            continue;
        }
        const auto windowsOnly = std::find_if(std::begin(kWindowsOnlyBytes), std::end(kWindowsOnlyBytes),
                                              [&](const WindowsOnlyByte& extra) { return extra.unit == text[i]; });
        if (windowsOnly != std::end(kWindowsOnlyBytes)) {
            out += static_cast<char>(windowsOnly->byte);
            continue;
        }
        std::uint8_t in[4];
        StoreUtf16LE(text.substr(i, units), in);
        char encoded[8];
        std::size_t size = sizeof encoded;
        if (converter.Convert(reinterpret_cast<const char*>(in), 2 * units, encoded, size))
            out.append(encoded, size);
        else
            out += '?';
        i += units - 1;
    }
    return out;
}
