// The day file reader, body cells included, over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "source/DayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The key of the seed corpus, so that mutations start from readable days.
    static const std::u16string key = u"\u65e5\u8a18\u9375";
    DayFileFields fields;
    try {
        ParseDayFile(data, size, key, fields);
    } catch (const CDamagedData&) {
        return 0;
    }
    // A cell of 4 bytes never yields more than 4 code units (2 characters and a letter at most).
    if (fields.body.size() > 4 * size) std::abort();
    if (fields.unknownPictographs < 0) std::abort();
    return 0;
}
