// The day file reader, body cells included, over arbitrary bytes.
#include <string>

#include "fuzz/FuzzDriver.h"
#include "source/DayFile.h"

FUZZ_TARGET(input) {
    // The key of the seed corpus, so that mutations start from readable days.
    static const std::u16string key = u"\u65e5\u8a18\u9375";
    const std::uint8_t* data = input.RestData();
    const std::size_t size = input.TakeRest();
    DayFileFields fields;
    try {
        ParseDayFile(data, size, key, fields);
    } catch (const CDamagedData&) {
        return;
    }
    // A cell of 4 bytes yields 4 code units at most (2 characters and a letter).
    FUZZ_CHECK(fields.body.size() <= 4 * size, "more body units than stored bytes allow");
    FUZZ_CHECK(fields.unknownPictographs >= 0, "a negative count of unknown pictographs");
}
