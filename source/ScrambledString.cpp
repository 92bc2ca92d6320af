#include "source/ScrambledString.h"

#include <algorithm>
#include <vector>

#include "platform/CodePage.h"

void DescrambleBlock(std::uint8_t* bytes, std::int64_t count, const std::u16string& key) {
    if (count <= 0 || key.empty()) return;  // an empty key XORs with its terminator, 0
    // The old program kept the key position in 16 bits, so a longer key repeats
    // after its first 65536 code units.
    const std::size_t period = std::min<std::size_t>(key.size(), 0x10000);
    const auto total = static_cast<std::size_t>(count);
    constexpr std::size_t kStretch = 256;
    if (total < kStretch || period > kStretch) {
        std::size_t k = 0;
        for (std::size_t i = 0; i < total; ++i) {
            bytes[i] ^= static_cast<std::uint8_t>(key[k]);
            if (++k == period) k = 0;
        }
        return;
    }
    // Body blocks are long: the key's low bytes repeated over a whole number of
    // periods let the compiler XOR many bytes at a time.
    std::uint8_t stream[2 * kStretch];
    const std::size_t streamLength = (kStretch + period - 1) / period * period;
    for (std::size_t i = 0; i < streamLength; ++i) stream[i] = static_cast<std::uint8_t>(key[i % period]);
    for (std::size_t done = 0; done < total; done += streamLength) {
        const std::size_t length = std::min(streamLength, total - done);
        for (std::size_t i = 0; i < length; ++i) bytes[done + i] ^= stream[i];
    }
}

void ReadScrambledString(CByteReader& reader, std::u16string& target, const std::u16string& key, const char* field) {
    const CByteReader::CountedBytes counted = reader.ReadCounted(1, field);
    std::vector<std::uint8_t> bytes(counted.data, counted.data + counted.size);
    DescrambleBlock(bytes.data(), counted.count, key);
    // Without a terminator the text is every counted byte, and not one more.
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t {0});
    target = MultiByteToUtf16(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<std::size_t>(end - bytes.begin()));
}
