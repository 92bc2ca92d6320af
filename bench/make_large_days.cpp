// Adds to a diary folder the two days whose files are large: 2019-03-10 with
// three attachments of 700 MB, and 2019-03-11 whose day file is a small day
// followed by a tail that makes it 3 GB. The large files are sparse, so they
// take no room on the disk and are quick to make.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "oldformat/OldFormatWriter.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_large_days DIARY_FOLDER\n");
        return 2;
    }
    const OldDiaryFolder diary(argv[1]);
    constexpr std::uintmax_t kVideo = 700ull << 20;
    constexpr std::uintmax_t kDayFile = 3ull << 30;

    OldDay videos;
    videos.title = u"動画の日";
    videos.cells = TextCells(u"三本の動画を撮った。");
    for (int slot = 0; slot < 3; ++slot) {
        const std::u16string name = u"video" + std::u16string(1, static_cast<char16_t>(u'1' + slot)) + u".mp4";
        videos.slots[slot] = {name, u"動画"};
        diary.WriteAttachment(2019, 3, name, {0x00, 0x00, 0x00, 0x18});
        fs::resize_file(diary.MonthFolder(2019, 3) / fs::path(name), kVideo);
    }
    diary.WriteDay(2019, 3, 10, videos);

    OldDay small;
    small.title = u"大きな日記ファイル";
    small.cells = TextCells(u"本文は短い。");
    diary.WriteDay(2019, 3, 11, small);
    fs::resize_file(diary.DayFile(2019, 3, 11), kDayFile);
    std::printf("2019-03-10: three attachments of 700 MB; 2019-03-11: a 3 GB day file\n");
    return 0;
}
