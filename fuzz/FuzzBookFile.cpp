// The book file reader over arbitrary bytes: either a key or CDamagedData.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "diary/Settings.h"
#include "source/DiaryBook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::u16string bookKey = ConversionSettings{}.bookKey;
    try {
        const std::u16string key = ParseBookFile(data, size, bookKey);
        // Every key unit comes from at least one stored byte.
        if (key.size() > size) std::abort();
    } catch (const CDamagedData&) {
    }
    return 0;
}
