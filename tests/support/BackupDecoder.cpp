/*
 * Decodes a backup day file held in memory, from front to back, into a DecodedDay. A Reader keeps
 * the position and checks each length against the bytes left before moving on, throwing
 * DecodeError when they run short. DecodeBackupDayFile asks it for the fields in file order,
 * decrypts the body on the way, and ends by requiring that nothing remains.
 */
#include "tests/support/BackupDecoder.h"

#include <cstddef>

#include "backup/Blowfish.h"
#include "platform/CodePage.h"
#include "platform/LittleEndian.h"

namespace {

class Reader {
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}

    // The subtraction cannot wrap, because Need runs before each advance and keeps m_offset within
    // the size.
    std::size_t Remaining() const { return m_bytes.size() - m_offset; }

    std::uint64_t Unsigned(int width) {
        Need(static_cast<std::uint64_t>(width), "integer");
        std::uint64_t value = 0;
        // The lowest byte comes first, so 64 00 00 00 in hex reads as 100. The cast to unsigned
        // char keeps bytes from 0x80 up from being sign-extended over the rest.
        for (int i = 0; i < width; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_offset + i])) << (8 * i);
        m_offset += static_cast<std::size_t>(width);
        return value;
    }

    std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4))); }

    std::vector<std::uint8_t> Bytes(std::uint64_t count, const char* what) {
        Need(count, what);
        const auto* begin = reinterpret_cast<const std::uint8_t*>(m_bytes.data()) + m_offset;
        m_offset += static_cast<std::size_t>(count);
        return std::vector<std::uint8_t>(begin, begin + count);
    }

    std::u16string WideString() {
        if (Unsigned(1) != 0xFF || Unsigned(2) != 0xFFFE)
            throw DecodeError("wide string without its Unicode marker at offset " + std::to_string(m_offset));
        // The length counts 16-bit units and widens from 1 byte to 2, 4 and then 8, each time the
        // narrower field holds its escape value. A length of 300 is stored as FF 2C 01.
        std::uint64_t length = Unsigned(1);
        if (length == 0xFF) {
            length = Unsigned(2);
            if (length == 0xFFFE) throw DecodeError("second Unicode marker in a string length");
            if (length == 0xFFFF) {
                length = Unsigned(4);
                if (length == 0xFFFFFFFF) length = Unsigned(8);
            }
        }
        // Halving the remainder instead of doubling the length avoids overflow when a 64-bit
        // length is huge.
        if (length > Remaining() / 2) throw DecodeError("truncated string text");
        const std::vector<std::uint8_t> raw = Bytes(length * 2, "string text");
        return LoadUtf16LE(raw.data(), static_cast<std::size_t>(length));
    }

    std::vector<std::uint8_t> ByteArray() {
        std::uint64_t count = Unsigned(2);
        // 0xFFFF is the escape to a 4-byte count, so an array of exactly 65535 bytes needs the
        // long form as well.
        if (count == 0xFFFF) count = Unsigned(4);
        return Bytes(count, "byte array");
    }

private:
    void Need(std::uint64_t count, const char* what) const {
        if (count > Remaining())
            throw DecodeError(std::string("truncated ") + what + " at offset " + std::to_string(m_offset));
    }

    // A reference, so the string passed in must outlive the Reader.
    const std::string& m_bytes;
    std::size_t m_offset = 0;
};

}  // namespace

std::vector<std::uint8_t> DecryptBodyCiphertext(std::vector<std::uint8_t> ciphertext, const std::string& keyBytes) {
    if (ciphertext.empty() || ciphertext.size() % 8 != 0)
        throw DecodeError("ciphertext of " + std::to_string(ciphertext.size()) + " bytes is not whole blocks");
    const CBlowfish cipher(reinterpret_cast<const std::uint8_t*>(keyBytes.data()), keyBytes.size());
    for (std::size_t i = 0; i < ciphertext.size(); i += 8) {
        std::uint8_t* block = ciphertext.data() + i;
        std::uint32_t left = LoadLE32(block);
        std::uint32_t right = LoadLE32(block + 4);
        cipher.DecryptBlock(left, right);
        StoreLE32(block, left);
        StoreLE32(block + 4, right);
    }
    return ciphertext;
}

DecodedDay DecodeBackupDayFile(const std::string& bytes, const std::u16string& backupKey) {
    Reader reader(bytes);
    DecodedDay day;

    day.version = reader.Int32();
    if (day.version != 100) throw DecodeError("leading integer is " + std::to_string(day.version) + ", not 100");
    day.title = reader.WideString();
    for (std::int32_t& mark : day.marks) mark = reader.Int32();

    day.cipherLength = reader.Int32();
    // Must come before the cast below, which would turn a negative length into an enormous
    // unsigned one.
    if (day.cipherLength <= 0 || day.cipherLength % 8 != 0)
        throw DecodeError("ciphertext length " + std::to_string(day.cipherLength) + " is not a positive multiple of 8");
    day.bodyPlaintext = DecryptBodyCiphertext(reader.Bytes(static_cast<std::uint64_t>(day.cipherLength), "ciphertext"),
                                              Utf16ToMultiByte(backupKey));
    // Stops at the first zero unit; whatever follows it stays visible only in bodyPlaintext. A
    // length of 16 gives at most 8 units.
    for (std::size_t i = 0; i + 1 < day.bodyPlaintext.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(LoadLE16(day.bodyPlaintext.data() + i));
        if (unit == 0) break;
        day.body += unit;
    }

    const std::int32_t extraCount = reader.Int32();
    if (extraCount < 0) throw DecodeError("negative count of extra strings");
    // An exaggerated count ends in DecodeError, since each string uses up at least 4 bytes.
    for (std::int32_t i = 0; i < extraCount; ++i) day.extra.push_back(reader.WideString());

    for (DecodedSlot& slot : day.slots) {
        slot.note = reader.WideString();
        slot.data = reader.ByteArray();
        slot.name = reader.WideString();
    }

    if (reader.Remaining() != 0)
        throw DecodeError(std::to_string(reader.Remaining()) + " bytes after the last attachment slot");
    return day;
}
