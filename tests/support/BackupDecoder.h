#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Reads a backup day file back, written independently of the writer: the tests'
// proof that the bytes mean what they should.

class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DecodedSlot {
    std::u16string note;
    std::vector<std::uint8_t> data;
    std::u16string name;
};

struct DecodedDay {
    std::int32_t version = 0;  // always 100
    std::u16string title;
    std::int32_t marks[5] = {};  // as stored: element 0 first
    std::int32_t cipherLength = 0;
    std::u16string body;                      // decrypted, up to the first zero unit
    std::vector<std::uint8_t> bodyPlaintext;  // all cipherLength decrypted bytes
    std::vector<std::u16string> extra;
    DecodedSlot slots[10];
};

// Decrypts a body ciphertext: Blowfish ECB under the key bytes, each 32-bit half
// of a block little-endian. Throws DecodeError unless the length is a positive
// multiple of 8.
std::vector<std::uint8_t> DecryptBodyCiphertext(std::vector<std::uint8_t> ciphertext, const std::string& keyBytes);

// Throws DecodeError when the bytes are not a complete backup day file.
DecodedDay DecodeBackupDayFile(const std::string& bytes, const std::u16string& backupKey = u"plumvesterhok");
