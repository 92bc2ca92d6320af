#include "backup/BodyCipher.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backup/Blowfish.h"
#include "platform/CodePage.h"
#include "platform/LittleEndian.h"

namespace {

// Every day of a run uses the same key, and its schedule (521 block encryptions)
// costs as much as a long body: it is made once per key and thread.
const CBlowfish& CipherFor(const std::u16string& backupKey) {
    struct Schedule {
        std::u16string key;
        std::optional<CBlowfish> cipher;
    };
    thread_local Schedule last;
    if (!last.cipher || last.key != backupKey) {
        const std::string keyBytes = Utf16ToMultiByte(backupKey);
        last.cipher.emplace(reinterpret_cast<const std::uint8_t*>(keyBytes.data()), keyBytes.size());
        last.key = backupKey;
    }
    return *last.cipher;
}

}  // namespace

void EncryptBody(CArchiveWriter& writer, const std::u16string& body, const std::u16string& backupKey) {
    const CBlowfish& cipher = CipherFor(backupKey);

    // The text is followed by one zero unit, which is all that marks its end.
    const std::size_t covered = 2 * (body.size() + 1);
    const std::size_t length = (covered + 7) & ~std::size_t {7};
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("body text too long for a backup day file");

    std::vector<std::uint8_t> buffer(length);  // zero fill included
    StoreUtf16LE(body, buffer.data());
    cipher.EncryptLittleEndianBlocks(buffer.data(), buffer.size());

    writer.WriteInt32(static_cast<std::int32_t>(length));
    writer.WriteBytes(buffer.data(), buffer.size());
}

std::u16string DecryptBody(const std::uint8_t* ciphertext, std::size_t length, const std::u16string& backupKey) {
    if (length == 0 || length % 8 != 0)
        throw std::invalid_argument("body ciphertext of " + std::to_string(length) + " bytes is not whole blocks");
    const CBlowfish& cipher = CipherFor(backupKey);
    std::vector<std::uint8_t> plain(ciphertext, ciphertext + length);
    cipher.DecryptLittleEndianBlocks(plain.data(), plain.size());

    std::size_t units = 0;
    while (units < plain.size() / 2 && LoadLE16(plain.data() + 2 * units) != 0) ++units;
    return LoadUtf16LE(plain.data(), units);
}
