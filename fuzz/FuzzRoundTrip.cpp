// An entry built from the input, written by the backup writer, read back by the
// backup reader and by the tests' own decoder: every item must come back as it
// was written. The body comes back up to its first zero unit, which is all
// that marks its end; the cipher's padding behind it must be zeros.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "backup/BackupDayFile.h"
#include "backup/BackupDayFileReader.h"
#include "diary/Settings.h"
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzedEntry.h"
#include "platform/Utf8.h"
#include "tests/support/BackupDecoder.h"

namespace fs = std::filesystem;

namespace {

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names the slot and item in a failure message, as in "slot 3 note differs".
std::string Slot(int slot, const char* item) { return "slot " + std::to_string(slot) + " " + item + " differs"; }

}  // namespace

// The key, day and folder are made on the first input and kept for the process, so each input
// writes the same file path. The entry goes through writer, reader and decoder in turn, and the
// first difference aborts.
FUZZ_TARGET(input) {
    static const std::u16string backupKey = ConversionSettings {}.backupKey;
    static const VariantDate day = VariantDate::FromDay(2008, 1, 21);
    static const fs::path folder = [] {
        const fs::path made = FuzzScratchFolder() / "Diary1";
        fs::create_directories(made);
        return made;
    }();
    // The trailing slash is needed because the path built from this text is compared below with
    // folder / "20080121.dat".
    static const std::u16string folderText = Utf8ToUtf16(folder.string() + "/");

    CDiaryEntry written;
    fuzzentry::Unpack(input, written);
    FileFailure failure;
    FUZZ_CHECK(WriteDayFile(written, folderText, day, backupKey, &failure) == DayWriteResult::Written,
               "not written: " + failure.Text());

    // The name is spelled out by hand from the fixed day, so a change in how BackupDayFilePath
    // names files shows up here.
    const fs::path file = folder / "20080121.dat";
    FUZZ_CHECK(Utf8ToUtf16(file.string()) == BackupDayFilePath(folderText, day), "the day file has another name");
    int filesInFolder = 0;
    for (const auto& item : fs::directory_iterator(folder)) {
        (void)item;
        ++filesInFolder;
    }
    // Catches anything extra the writer leaves beside the day file. It relies on the removal at
    // the end of the previous input.
    FUZZ_CHECK(filesInFolder == 1, "the day folder holds something besides the day file");

    // A fresh entry, so that a value the reader fails to set cannot match by being left over from
    // the written one.
    CDiaryEntry read;
    FileFailure readFailure;
    const BackupReadResult result = ReadBackupDayFile(BackupDayFilePath(folderText, day), backupKey, read, readFailure);
    FUZZ_CHECK(result == BackupReadResult::Read, "the reader refuses what the writer wrote: " + readFailure.Text());

    // Without a zero unit, find gives npos and substr keeps the whole body. A body of a, b, zero,
    // c is expected back as a, b.
    const std::u16string body = written.m_strBody.substr(0, written.m_strBody.find(u'\0'));
    FUZZ_CHECK(read.m_strTitle == written.m_strTitle, "title differs");
    for (int i = 0; i < kMarkCount; ++i) FUZZ_CHECK(read.m_nMark[i] == written.m_nMark[i], "mark differs");
    FUZZ_CHECK(read.m_strBody == body, "body differs");
    FUZZ_CHECK(read.m_astrExtra == written.m_astrExtra, "extra strings differ");
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        FUZZ_CHECK(read.m_strAttachNote[slot] == written.m_strAttachNote[slot], Slot(slot, "note"));
        // Compares the bytes the two sources deliver, since the written and the read data may be
        // held in different ways.
        FUZZ_CHECK(read.m_srcAttachData[slot].ReadAll() == written.m_srcAttachData[slot].ReadAll(), Slot(slot, "data"));
        FUZZ_CHECK(read.m_strAttachName[slot] == written.m_strAttachName[slot], Slot(slot, "name"));
    }

    // A second reading, written independently of the writer, agrees item by item.
    DecodedDay decoded;
    try {
        decoded = DecodeBackupDayFile(FileBytes(file), backupKey);
    } catch (const DecodeError& error) {
        // Caught here only to say which reader refused; FuzzFail does not return, so decoded is
        // filled in below.
        FuzzFail(std::string("the tests' decoder refuses what the writer wrote: ") + error.what());
    }
    FUZZ_CHECK(decoded.title == written.m_strTitle, "decoder: title differs");
    for (int i = 0; i < kMarkCount; ++i) FUZZ_CHECK(decoded.marks[i] == written.m_nMark[i], "decoder: mark differs");
    FUZZ_CHECK(decoded.body == body, "decoder: body differs");
    FUZZ_CHECK(decoded.extra == written.m_astrExtra, "decoder: extra strings differ");
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        FUZZ_CHECK(decoded.slots[slot].note == written.m_strAttachNote[slot], "decoder: " + Slot(slot, "note"));
        FUZZ_CHECK(decoded.slots[slot].data == written.m_srcAttachData[slot].ReadAll(),
                   "decoder: " + Slot(slot, "data"));
        FUZZ_CHECK(decoded.slots[slot].name == written.m_strAttachName[slot], "decoder: " + Slot(slot, "name"));
    }

    // The whole body, its zero unit, and zeros up to the next multiple of 8.
    const std::size_t covered = 2 * (written.m_strBody.size() + 1);
    // The sign is tested first, since a negative length would become huge in the cast. An empty
    // body covers 2 bytes and takes 8; 3 units cover 8 and take 8; 4 units cover 10 and take 16.
    FUZZ_CHECK(decoded.cipherLength >= 0 && static_cast<std::size_t>(decoded.cipherLength) == (covered + 7) / 8 * 8,
               "the body block is not the body and its zero unit padded to 8 bytes");
    // Compares against the whole written body, including units behind a first zero that the
    // readers drop. Units are stored low byte first: byte 5 is the high byte of unit 2. Past the
    // body's end each byte must be zero, which covers both the end mark and the padding.
    for (std::size_t i = 0; i < decoded.bodyPlaintext.size(); ++i) {
        const std::size_t unit = i / 2;
        const char16_t expected = unit < written.m_strBody.size() ? written.m_strBody[unit] : u'\0';
        const std::uint8_t byte = static_cast<std::uint8_t>(i % 2 == 0 ? expected : expected >> 8);
        FUZZ_CHECK(decoded.bodyPlaintext[i] == byte, "the decrypted body block differs at byte " + std::to_string(i));
    }
    // Leaves the shared folder empty for the next input, whose file count would otherwise include
    // this one.
    fs::remove(file);
}
