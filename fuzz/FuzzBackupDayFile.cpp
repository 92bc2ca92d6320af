// The backup day file reader over arbitrary bytes: an entry or CArchiveDamage,
// never anything else, and never more memory than the bytes could fill.
#include <string>

#include "backup/BackupDayFileReader.h"
#include "backup/BodyCipher.h"
#include "diary/Settings.h"
#include "fuzz/FuzzDriver.h"

namespace {

// 100, an empty title, 5 marks, the body length and one block, no extra
// string, and ten slots of an empty note, no data and an empty name.
constexpr std::size_t kSmallestFile = 4 + 4 + 5 * 4 + 4 + 8 + 4 + kAttachmentSlots * (4 + 2 + 4);

// Every extra string costs at least 4 bytes of the file but a whole string
// object in the entry, and the list of them may double as it grows.
constexpr std::size_t kLargestPerByte = 2 * sizeof(std::u16string) / 4;
// The list's old and new storage at once, next to everything else read.
constexpr std::size_t kHeldPerByte = 2 * kLargestPerByte;
// Damage reasons and item names.
constexpr std::size_t kSlack = 16 * 1024;

std::size_t DecodedBytes(const CDiaryEntry& entry) {
    std::size_t bytes = 2 * (entry.m_strTitle.size() + entry.m_strBody.size());
    for (const std::u16string& extra : entry.m_astrExtra) bytes += 4 + 2 * extra.size();
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        bytes += 2 * (entry.m_strAttachNote[slot].size() + entry.m_strAttachName[slot].size());
        bytes += entry.m_srcAttachData[slot].HeldBytes();
    }
    return bytes;
}

}  // namespace

FUZZ_TARGET(input) {
    static const std::u16string backupKey = ConversionSettings {}.backupKey;
    // The key schedule and the code page tables are made once, outside the watch.
    static const bool warmedUp = [] {
        const std::uint8_t block[8] = {};
        DecryptBody(block, sizeof block, backupKey);
        return true;
    }();
    (void)warmedUp;

    const std::uint8_t* data = input.RestData();
    const std::size_t size = input.TakeRest();
    CDiaryEntry entry;
    bool read = true;
    std::size_t largest = 0;
    std::size_t held = 0;
    {
        AllocationWatch watch;
        try {
            ParseBackupDayFile(data, size, backupKey, entry);
        } catch (const CArchiveDamage& damage) {
            read = false;
            FUZZ_CHECK(damage.what()[0] != '\0', "damage without a reason");
            FUZZ_CHECK(damage.Kind() >= ArchiveDamage::Truncated && damage.Kind() <= ArchiveDamage::TrailingBytes,
                       "damage of no known kind");
        }
        largest = watch.Largest();
        held = watch.PeakHeld();
    }
    FUZZ_CHECK(largest <= kSlack + kLargestPerByte * size,
               "one allocation of " + std::to_string(largest) + " bytes for " + std::to_string(size) + " bytes read");
    FUZZ_CHECK(held <= kSlack + kHeldPerByte * size,
               std::to_string(held) + " bytes held at once for " + std::to_string(size) + " bytes read");
    if (!read) return;

    FUZZ_CHECK(size >= kSmallestFile, "a file shorter than its fixed fields was read");
    FUZZ_CHECK(DecodedBytes(entry) <= size, "the entry holds more than the file");
    FUZZ_CHECK(entry.m_date.m_dValue == 0.0 && entry.m_date.m_status == DateStatus::Valid,
               "the day was changed, though the file does not hold it");
}
