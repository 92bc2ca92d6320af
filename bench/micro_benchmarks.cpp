// Each benchmark runs beside its peer on the same bytes: our Blowfish and
// OpenSSL's, the archive writer and plain file writes, files made as cp makes
// them and as the conversion does, our decoding and iconv.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <openssl/blowfish.h>
#include <openssl/evp.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "backup/ArchiveWriter.h"
#include "backup/Blowfish.h"
#include "export/Md5.h"
#include "oldformat/OldFormatWriter.h"
#include "platform/BinaryFile.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "source/BodyText.h"
#include "source/ScrambledString.h"

namespace {

// Both ciphers are given sizeof kKey - 1 bytes, which leaves out the terminating zero; a different
// length on one side would mean a different key.
const char kKey[] = "plumvesterhok";
const std::u16string kDiaryKey = u"日記鍵";
const std::u16string kJapanese =
    u"今日は朝から雨が降っていたので、図書館で本を読んで過ごした。Lunch at 12:30. ｶﾀｶﾅも①②③も使う。";

// Byte i is i * 7 modulo 256, so byte 37 is 259 - 256 = 3. As 7 is odd, the pattern passes through
// all 256 values before it repeats, and each run gets the same input.
std::vector<std::uint8_t> Plaintext(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
}

void BM_Blowfish_Ours(benchmark::State& state) {
    // The schedule is made before the loop, so only block encryption is timed; the key schedule
    // has its own pair of benchmarks.
    const CBlowfish cipher(reinterpret_cast<const std::uint8_t*>(kKey), sizeof kKey - 1);
    auto bytes = Plaintext(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Encryption is in place, so each pass encrypts the result of the one before. The work per
        // block does not depend on the data, and no copy has to be timed.
        cipher.EncryptLittleEndianBlocks(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
// The sizes are whole numbers of 8-byte blocks, from a 64-byte buffer, where the cost of the call
// shows, to 1 MiB, where it vanishes. The peer must have the same list for the rows to compare.
BENCHMARK(BM_Blowfish_Ours)->Arg(64)->Arg(16 << 10)->Arg(1 << 20);

void BM_Blowfish_OpenSSL(benchmark::State& state) {
    BF_KEY key;
    BF_set_key(&key, sizeof kKey - 1, reinterpret_cast<const unsigned char*>(kKey));
    auto bytes = Plaintext(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // BF_ecb_encrypt handles a single 8-byte block per call, hence the loop. It loads the
        // halves big-endian where ours are little-endian, so the two ciphertexts differ although
        // the rounds are the same in number.
        for (std::size_t at = 0; at < bytes.size(); at += 8)
            BF_ecb_encrypt(bytes.data() + at, bytes.data() + at, &key, BF_ENCRYPT);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Blowfish_OpenSSL)->Arg(64)->Arg(16 << 10)->Arg(1 << 20);

// The digest that names every medium of a Day One archive, taken twice per medium.
void BM_Md5_Ours(benchmark::State& state) {
    const auto bytes = Plaintext(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Each pass starts a new digest, so set-up and finishing are timed along with the hashing,
        // as they are within EVP_Digest below.
        CMd5 md5;
        md5.Update(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(md5.Final());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Md5_Ours)->Arg(64 << 10)->Arg(1 << 20);

void BM_Md5_OpenSSL(benchmark::State& state) {
    const auto bytes = Plaintext(static_cast<std::size_t>(state.range(0)));
    // The buffer has room for the longest digest OpenSSL makes; MD5 fills 16 bytes of it and
    // length receives that number.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Md5_OpenSSL)->Arg(64 << 10)->Arg(1 << 20);

void BM_KeySchedule_Ours(benchmark::State& state) {
    for (auto _ : state) {
        CBlowfish cipher(reinterpret_cast<const std::uint8_t*>(kKey), sizeof kKey - 1);
        // Taking the object's address obliges the compiler to build the schedule, which nothing
        // else in the loop uses.
        benchmark::DoNotOptimize(&cipher);
    }
}
BENCHMARK(BM_KeySchedule_Ours);

void BM_KeySchedule_OpenSSL(benchmark::State& state) {
    BF_KEY key;
    for (auto _ : state) {
        // BF_set_key rebuilds the whole schedule from the key, so one BF_KEY can serve every pass
        // without carrying anything over.
        BF_set_key(&key, sizeof kKey - 1, reinterpret_cast<const unsigned char*>(kKey));
        benchmark::DoNotOptimize(&key);
    }
}
BENCHMARK(BM_KeySchedule_OpenSSL);

// The four write benchmarks share this one path. That works because they run one after another,
// each pass closing its file before the next opens it; the last file stays in the temporary
// folder.
std::u16string BenchFile() {
    return Utf8ToUtf16((std::filesystem::temp_directory_path() / "pelorin-bench-write.bin").string());
}

// Ten attachments of 200 KB: long blocks that mostly bypass the buffer.
void BM_Archive_LargeArrays(benchmark::State& state) {
    const CByteArray array(200000, 0x5A);
    const std::u16string path = BenchFile();
    for (auto _ : state) {
        CBinaryFile file;
        file.CreateForWrite(path);
        CArchiveWriter writer(file);
        for (int i = 0; i < 10; ++i) writer.WriteByteArray(array);
        // The writer is closed while the file is still open, since whatever it holds in its buffer
        // has yet to go there.
        writer.CloseWriter();
        file.Close();
    }
    // Each array counts as 200,006 bytes: its 200,000 and the six that the archive puts before
    // them as its length.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 10 * 200006);
}
BENCHMARK(BM_Archive_LargeArrays);

void BM_DirectWrite_LargeArrays(benchmark::State& state) {
    // The six bytes of the archive's length are part of this array, so both benchmarks write the
    // same amount and their rates compare directly.
    const std::vector<std::uint8_t> array(200006, 0x5A);
    const std::u16string path = BenchFile();
    for (auto _ : state) {
        CBinaryFile file;
        file.CreateForWrite(path);
        for (int i = 0; i < 10; ++i) file.Write(array.data(), array.size());
        file.Close();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 10 * 200006);
}
BENCHMARK(BM_DirectWrite_LargeArrays);

// 20,000 small items (integers and short strings), as in a day file's fields.
void BM_Archive_SmallItems(benchmark::State& state) {
    const std::u16string path = BenchFile();
    for (auto _ : state) {
        CBinaryFile file;
        file.CreateForWrite(path);
        CArchiveWriter writer(file);
        for (int i = 0; i < 10000; ++i) {
            writer.WriteInt32(i);
            writer.WriteWideString(u"日記");
        }
        writer.CloseWriter();
        file.Close();
    }
    // A round makes 12 bytes, four for the integer and eight for the two-character string with its
    // prefix, so a pass writes 120,000. Changing the string means changing this figure and the
    // peer's item.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 10000 * 12);
}
BENCHMARK(BM_Archive_SmallItems);

void BM_DirectWrite_SmallItems(benchmark::State& state) {
    const std::u16string path = BenchFile();
    const std::uint8_t item[12] = {1, 0, 0, 0, 0xFF, 0xFE, 0xFF, 2, 0xE5, 0x65, 0x18, 0x8A};
    // The 120,000 bytes are put together before the loop, so the timing holds nothing but the
    // file's creation, one write and its closing.
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 10000; ++i) all.insert(all.end(), item, item + sizeof item);
    for (auto _ : state) {
        CBinaryFile file;
        file.CreateForWrite(path);
        file.Write(all.data(), all.size());  // the same bytes in one write: the floor for any buffering
        file.Close();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 10000 * 12);
}
BENCHMARK(BM_DirectWrite_SmallItems);

// A thousand files of 12 KB, a day file's size, in a folder of their own:
// claimed under their names as cp claims them, and as the conversion makes
// them, without a name until they are whole (where the system allows; by a
// temporary name and a rename where it does not). The folder is made and
// removed outside the timing.
template <typename Make>
void CreateFiles(benchmark::State& state, Make make) {
    const std::vector<std::uint8_t> bytes(12 * 1024, 0x5A);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pelorin-bench-files";
    // The separator is added here because the loop below forms each path by appending the bare
    // name.
    const std::u16string folderText = Utf8ToUtf16(folder.string()) + kPathSeparator;
    constexpr int kFiles = 1000;
    for (auto _ : state) {
        // The folder is emptied for every pass, because CreateNew needs names that nothing holds;
        // files left from the pass before would make it fail.
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        // The handle is opened anew in each pass: one kept from the pass before would refer to the
        // folder just removed.
        CFolderHandle held;
        held.OpenPlain(folderText);
        state.ResumeTiming();
        for (int i = 0; i < kFiles; ++i) {
            const std::u16string name = Utf8ToUtf16(std::to_string(i)) + u".dat";
            CBinaryFile file;
            make(file, held, name, folderText + name);
            file.Write(bytes.data(), bytes.size());
            file.Close();
        }
    }
    // Clears away the last pass's folder; those of earlier passes went at the start of the next.
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles);
}

void BM_CreateFile_ClaimedByName(benchmark::State& state) {
    // Only the full path is used here; the folder handle and bare name are there because
    // CreateFiles calls both makers alike.
    CreateFiles(state, [](CBinaryFile& file, const CFolderHandle&, const std::u16string&, const std::u16string& path) {
        file.CreateNew(path);
    });
}
BENCHMARK(BM_CreateFile_ClaimedByName)->Unit(benchmark::kMillisecond);

void BM_CreateFile_NamedWhenWhole(benchmark::State& state) {
    CreateFiles(state, [](CBinaryFile& file, const CFolderHandle& held, const std::u16string& name,
                          const std::u16string& path) { file.CreateForWriteIn(held, name, path); });
}
BENCHMARK(BM_CreateFile_NamedWhenWhole)->Unit(benchmark::kMillisecond);

void BM_Decode_ScrambledString(benchmark::State& state) {
    const auto bytes = ScrambledStringBytes(kJapanese, kDiaryKey);
    std::u16string text;
    for (auto _ : state) {
        // Reading moves the reader forward, so every pass needs a new one at the start of the same
        // bytes.
        CByteReader reader(bytes.data(), bytes.size());
        ReadScrambledString(reader, text, kDiaryKey);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_Decode_ScrambledString);

// A 5,000-cell body: what one long day costs; items are cells.
void BM_Decode_BodyCells(benchmark::State& state) {
    OldDay day;
    // Each round adds the whole text and one pictograph, so the loop can overshoot 5,000; the
    // resize after it cuts the body to exactly that, which the offset of the body relies on.
    while (day.cells.size() < 5000) {
        AppendCells(day.cells, TextCells(kJapanese, 1));
        day.cells.push_back(PictographCell(static_cast<int>(day.cells.size() % 100)));
    }
    day.cells.resize(5000);
    const auto file = DayFileBytes(day, kDiaryKey);
    // The body is the file's tail: four bytes, then 5,000 cells of four bytes each, so it starts
    // 20,004 bytes before the end. A field written after the body, or another cell size, would put
    // the reader in the wrong place.
    const std::size_t bodyAt = file.size() - 4 - 4 * 5000;
    std::u16string body;
    for (auto _ : state) {
        body.clear();
        CByteReader reader(file.data() + bodyAt, file.size() - bodyAt);
        ReadBodyText(reader, body, kDiaryKey);
        benchmark::DoNotOptimize(body.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 5000);
}
BENCHMARK(BM_Decode_BodyCells);

void BM_CodePage_Ours(benchmark::State& state) {
    const std::string bytes = Utf16ToMultiByte(kJapanese);
    for (auto _ : state) {
        // The string is made inside the loop, so its allocation is timed; the iconv benchmark
        // writes to a buffer allocated beforehand and measures the conversion alone.
        std::u16string text = MultiByteToUtf16(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CodePage_Ours);

void BM_CodePage_IconvAlone(benchmark::State& state) {
    const std::string bytes = Utf16ToMultiByte(kJapanese);
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    // A code page 932 byte yields at most one UTF-16 unit, two bytes, so four times the input is
    // more than enough and the call cannot run out of room.
    std::vector<char> out(bytes.size() * 4);
    for (auto _ : state) {
        // A call without input puts the descriptor back in its initial state, so that no pass
        // depends on the one before.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // iconv advances both pointers and counts down both lengths, so all four are set again in
        // each pass. The cast is there because its input parameter is not const.
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        char* to = out.data();
        std::size_t outLeft = out.size();
        iconv(cd, &in, &inLeft, &to, &outLeft);
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CodePage_IconvAlone);

}  // namespace

BENCHMARK_MAIN();
