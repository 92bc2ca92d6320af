#include "source/ScrambledString.h"

#include <algorithm>
#include <vector>

#include "platform/CodePage.h"

void DescrambleBlock(std::uint8_t* bytes, std::int64_t count, const std::u16string& key) {
    if (count <= 0 || key.empty()) return;  // an empty key XORs with its terminator, 0
    // The old program kept the key position in 16 bits, so a longer key repeats
    // after its first 65536 code units.
    const std::size_t period = std::min<std::size_t>(key.size(), 0x10000);
    std::size_t k = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        bytes[i] ^= static_cast<std::uint8_t>(key[k]);
        if (++k == period) k = 0;
    }
}

void ReadScrambledString(CByteCursor& cursor, std::u16string& target, const std::u16string& key,
                         const char* field) {
    const CByteCursor::CountedBytes counted = cursor.ReadCounted(1, field);
    std::vector<std::uint8_t> bytes(counted.data, counted.data + counted.size);
    DescrambleBlock(bytes.data(), counted.count, key);
    // Without a terminator the text is every counted byte, and not one more.
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    target = MultiByteToUtf16(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<std::size_t>(end - bytes.begin()));
}
