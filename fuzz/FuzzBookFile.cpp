// The book file reader over arbitrary bytes: either a key or CDamagedData.
#include <string>

#include "diary/Settings.h"
#include "fuzz/FuzzDriver.h"
#include "source/DiaryBook.h"

FUZZ_TARGET(input) {
    static const std::u16string bookKey = ConversionSettings {}.bookKey;
    const std::uint8_t* data = input.RestData();
    const std::size_t size = input.TakeRest();
    try {
        const std::u16string key = ParseBookFile(data, size, bookKey);
        FUZZ_CHECK(key.size() <= size, "every key unit comes from at least one stored byte");
    } catch (const CDamagedData&) {}
}
